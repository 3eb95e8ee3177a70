// The main road of each model through the main window (TPLEndToEndMainForm), step by step: each
// picture is the main window (or the report preview, or the wait window) as the road leaves it
// after the step its name tells.
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QtGlobal>

#include "MKDialogUserInterface.h"
#include "MKReportPreviewDlg.h"
#include "MKWaitDlg.h"
#include "PLBearingPileType.h"
#include "PLEndToEndRoad.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PyloraGallery.h"

namespace {

namespace fs = std::filesystem;

enum TStep : int {
    kOpenedExample = 1,
    kImportedProfiles,
    kLayers,
    kEditedType,
    kLoads,
    kPositions,
    kCalculationOptions,
    kCalculated,
    kDesignResults,
    kLoadSettlementCurve,
    kReportPreview,
    kReopened,
};

// The stand-in kernel of this build.
std::string StandinKernel()
{
    const fs::path build = fs::path(PYLORA_GALLERY_DIR).parent_path();
    for (const fs::path& f : {build / "kernel" / "standin" / "libZentraFoundationCalc.so",
                              build / "program" / "libZentraFoundationCalc.so"})
        if (fs::exists(f)) return f.string();
    return {};
}

std::vector<std::string> GEFFiles()
{
    std::vector<std::string> files;
    for (const char* name : {"cpt.gef", "cpt2.gef"}) {
        const fs::path f = fs::path(PYLORA_SHARED_DIR) / "testdata" / "gef" / "pygef" / name;
        if (fs::exists(f)) files.push_back(f.string());
    }
    return files;
}

// One walk of the road per model, advanced step by step as the gallery asks for the pictures in
// their order (a step asked for again, or out of order, starts a new walk): the road is walked
// once per model, not once per picture.
struct TWalker {
    std::unique_ptr<TPLEndToEndMainForm> Form;
    int Done = 0;
    bool Stopped = false;
    int FirstProfile = 0;
    std::vector<std::string> Imported;
    std::string Type;
};

std::array<TWalker, 3>& Walkers()
{
    static std::array<TWalker, 3> walkers;
    static const bool cleanup = [] {
        // The windows go before the application does, also when the gallery stops early.
        qAddPostRoutine([] {
            for (TWalker& w : Walkers())
                w = TWalker{};
        });
        return true;
    }();
    (void)cleanup;
    return walkers;
}

void RunStep(TPLEndToEndModel Model, TWalker& W, int Step)
{
    TPLEndToEndMainForm& form = *W.Form;
    const bool piles = Model != TPLEndToEndModel::ShallowFoundations;
    switch (Step) {
    case kOpenedExample: form.OpenExample(); break;
    case kImportedProfiles:
        W.FirstProfile = form.Project().Profiles->Count();
        form.ImportCPTFiles(GEFFiles());
        for (int i = W.FirstProfile; i < form.Project().Profiles->Count(); ++i)
            W.Imported.push_back(form.Project().Profiles->GetItem(i)->GetName());
        break;
    case kLayers: form.CompleteUndeterminedLayers(W.FirstProfile); break;
    case kEditedType: W.Type = form.AddAndEditType().GetName(); break;
    case kLoads: form.AddLoad(); break;
    case kPositions: form.PlacePositions(); break;
    case kCalculationOptions: form.SetCalculationOptions(W.Imported, W.Type); break;
    case kCalculated: {
        const TPLRunOutcome run = form.CalculateProject();
        if (run.Failed) qWarning("The calculation failed: %s", run.ErrorText.c_str());
        break;
    }
    case kDesignResults:
        if (piles) form.OpenDesignResults();
        break;
    case kLoadSettlementCurve:
        if (Model == TPLEndToEndModel::BearingPiles) {
            form.ChooseVerification(W.Type);
            const TPLRunOutcome run = form.CalculateProject();
            if (run.Failed) qWarning("The verification failed: %s", run.ErrorText.c_str());
            form.OpenLoadSettlementCurve();
        }
        break;
    case kReportPreview: break;
    case kReopened:
        form.SaveCloseReopen("Walked");
        form.SelectNode("Profiles");
        break;
    }
}

// The main window of the model's walk after the step Last; a step that fails is told and ends
// the walk (the later pictures show where it stopped).
TPLEndToEndMainForm& WalkTo(TPLEndToEndModel Model, TStep Last)
{
    TWalker& w = Walkers()[static_cast<std::size_t>(Model)];
    if (!w.Form || w.Done >= Last) {
        w = TWalker{};
        w.Form = std::make_unique<TPLEndToEndMainForm>(Model, StandinKernel());
        w.Form->show();
        TPLEndToEndMainForm::Settle();
    }
    for (int step = w.Done + 1; step <= Last && !w.Stopped; ++step) {
        try {
            RunStep(Model, w, step);
        } catch (const Exception& e) {
            qWarning("The road of %s stopped: %s", EndToEndModelName(Model).c_str(), e.what());
            w.Stopped = true;
        }
    }
    w.Done = Last;
    TPLEndToEndMainForm::Settle();
    return *w.Form;
}

// The main window as the walk leaves it after Last, pictured into a window of its own (the walk
// goes on with the main window). Final: the model's walk ends with this picture.
QWidget* Walk(TPLEndToEndModel Model, TStep Last, bool Final = false)
{
    const QPixmap picture = WalkTo(Model, Last).grab();
    auto* shown = new QLabel;
    shown->setPixmap(picture);
    shown->setFixedSize(picture.size());
    if (Final) Walkers()[static_cast<std::size_t>(Model)] = TWalker{};
    return shown;
}

// The report of the walk after its calculation, in the print preview.
QWidget* PreviewOf(TPLEndToEndModel Model)
{
    return WalkTo(Model, kReportPreview).PreviewReport();
}

// The wait window as the run showed it: its caption and the last progress the run reported.
QWidget* WaitWindowOf(TPLEndToEndModel Model)
{
    TPLEndToEndMainForm& form = WalkTo(Model, kCalculated);
    auto* wait = new TKWaitDlg(nullptr);
    wait->setWindowTitle(QString::fromStdString(form.WaitCaption));
    wait->CalculationProgressBar->setValue(std::max(form.WaitProgress, 0));
    return wait;
}

constexpr auto kBP = TPLEndToEndModel::BearingPiles;
constexpr auto kTP = TPLEndToEndModel::TensionPiles;
constexpr auto kSF = TPLEndToEndModel::ShallowFoundations;

} // namespace

PYLORA_GALLERY_WINDOW(EndToEndBearingPiles01OpenedExample) { return Walk(kBP, kOpenedExample); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles02ImportedProfiles) { return Walk(kBP, kImportedProfiles); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles03CompletedLayers) { return Walk(kBP, kLayers); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles04EditedPileType) { return Walk(kBP, kEditedType); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles06PileGrid) { return Walk(kBP, kPositions); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles07CalculationOptions) { return Walk(kBP, kCalculationOptions); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles08CalculationProgress) { return WaitWindowOf(kBP); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles09DesignResults) { return Walk(kBP, kDesignResults); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles10LoadSettlementCurve) { return Walk(kBP, kLoadSettlementCurve); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles11ReportPreview) { return PreviewOf(kBP); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles12Reopened) { return Walk(kBP, kReopened, true); }

PYLORA_GALLERY_WINDOW(EndToEndTensionPiles01OpenedExample) { return Walk(kTP, kOpenedExample); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles02ImportedProfiles) { return Walk(kTP, kImportedProfiles); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles03CompletedLayers) { return Walk(kTP, kLayers); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles04EditedPileType) { return Walk(kTP, kEditedType); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles06PileGrid) { return Walk(kTP, kPositions); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles07CalculationOptions) { return Walk(kTP, kCalculationOptions); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles08CalculationProgress) { return WaitWindowOf(kTP); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles09DesignResults) { return Walk(kTP, kDesignResults); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles11ReportPreview) { return PreviewOf(kTP); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles12Reopened) { return Walk(kTP, kReopened, true); }

PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations01OpenedExample) { return Walk(kSF, kOpenedExample); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations02ImportedProfiles) { return Walk(kSF, kImportedProfiles); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations03CompletedLayers) { return Walk(kSF, kLayers); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations04EditedFoundationType) { return Walk(kSF, kEditedType); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations05Loads) { return Walk(kSF, kLoads); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations06Positions) { return Walk(kSF, kPositions); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations07CalculationOptions) { return Walk(kSF, kCalculationOptions); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations08CalculationProgress) { return WaitWindowOf(kSF); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations11ReportPreview) { return PreviewOf(kSF); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations12Reopened) { return Walk(kSF, kReopened, true); }
