// The main road of each model through the main window, step by step: each picture is the main
// window (or the report preview) as the road leaves it after the step its name tells.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QProgressBar>
#include <QtGlobal>

#include "MKDialogUserInterface.h"
#include "MKReportPreviewDlg.h"
#include "MKWaitDlg.h"
#include "PLEndToEndRoad.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProductPages.h"
#include "PyloraGallery.h"

namespace {

namespace fs = std::filesystem;

enum TStep : int {
    kOpenedExample = 1,
    kImportedProfiles,
    kEditedType,
    kPositions,
    kLoads,
    kCalculationOptions,
    kCalculated,
    kReportPreview,
    kReopened,
};

// The stand-in kernel of this build.
std::string StandinKernel()
{
    const fs::path build = fs::path(PYLORA_GALLERY_DIR).parent_path();
    for (const fs::path& f : {build / "kernel" / "standin" / "libZentraFoundationCalc.so",
                              build / "windows" / "libZentraFoundationCalc.so"})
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

// A new main window walked up to and including Last; a step that fails is told and ends the walk.
TPLEndToEndMainForm* Walk(TPLEndToEndModel Model, TStep Last, TKReportPreviewDlg** Preview = nullptr)
{
    static const bool registered = [] {
        RegisterProductPages();
        return true;
    }();
    (void)registered;
    auto* form = new TPLEndToEndMainForm(Model, StandinKernel());
    form->show();
    TPLEndToEndMainForm::Settle();
    try {
        form->OpenExample();
        if (Last >= kImportedProfiles) {
            const int first = form->Project().Profiles->Count();
            form->ImportCPTFiles(GEFFiles());
            form->CompleteUndeterminedLayers(first);
        }
        if (Last >= kEditedType) form->AddAndEditType();
        if (Last >= kPositions) form->PlacePositions();
        if (Last >= kLoads) form->AddLoad();
        if (Last >= kCalculationOptions) form->SetCalculationOptions();
        if (Last >= kCalculated) {
            const TPLRunOutcome run = form->CalculateProject();
            if (run.Failed) qWarning("The calculation failed: %s", run.ErrorText.c_str());
            // The calculation node shows what the run left.
            form->SelectNode("Calculation");
        }
        if (Last >= kReportPreview && Preview) *Preview = form->PreviewReport();
        if (Last >= kReopened) {
            form->SaveCloseReopen("Walked");
            form->SelectNode("Profiles");
        }
    } catch (const Exception& e) {
        qWarning("The road of %s stopped: %s", EndToEndModelName(Model).c_str(), e.what());
    }
    return form;
}

// The preview alone is pictured; the main window behind it goes with it.
QWidget* PreviewOf(TPLEndToEndModel Model)
{
    TKReportPreviewDlg* preview = nullptr;
    TPLEndToEndMainForm* form = Walk(Model, kReportPreview, &preview);
    if (!preview) return form;
    QObject::connect(preview, &QObject::destroyed, [form] { delete form; });
    return preview;
}

// The wait window as the run showed it: its caption and the last progress the run reported.
QWidget* WaitWindowOf(TPLEndToEndModel Model)
{
    TPLEndToEndMainForm* form = Walk(Model, kCalculated);
    auto* wait = new TKWaitDlg(nullptr);
    wait->setWindowTitle(QString::fromStdString(form->WaitCaption));
    wait->CalculationProgressBar->setValue(std::max(form->WaitProgress, 0));
    delete form;
    return wait;
}

constexpr auto kBP = TPLEndToEndModel::BearingPiles;
constexpr auto kTP = TPLEndToEndModel::TensionPiles;
constexpr auto kSF = TPLEndToEndModel::ShallowFoundations;

} // namespace

PYLORA_GALLERY_WINDOW(EndToEndBearingPiles01OpenedExample) { return Walk(kBP, kOpenedExample); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles02ImportedProfiles) { return Walk(kBP, kImportedProfiles); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles03EditedPileType) { return Walk(kBP, kEditedType); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles04PileGrid) { return Walk(kBP, kPositions); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles06CalculationOptions) { return Walk(kBP, kCalculationOptions); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles07CalculationProgress) { return WaitWindowOf(kBP); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles08ReportPreview) { return PreviewOf(kBP); }
PYLORA_GALLERY_WINDOW(EndToEndBearingPiles09Reopened) { return Walk(kBP, kReopened); }

PYLORA_GALLERY_WINDOW(EndToEndTensionPiles01OpenedExample) { return Walk(kTP, kOpenedExample); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles02ImportedProfiles) { return Walk(kTP, kImportedProfiles); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles03EditedPileType) { return Walk(kTP, kEditedType); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles04PileGrid) { return Walk(kTP, kPositions); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles07CalculationProgress) { return WaitWindowOf(kTP); }
PYLORA_GALLERY_WINDOW(EndToEndTensionPiles08ReportPreview) { return PreviewOf(kTP); }

PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations01OpenedExample) { return Walk(kSF, kOpenedExample); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations02ImportedProfiles) { return Walk(kSF, kImportedProfiles); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations03EditedFoundationType) { return Walk(kSF, kEditedType); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations04Positions) { return Walk(kSF, kPositions); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations05Loads) { return Walk(kSF, kLoads); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations07CalculationProgress) { return WaitWindowOf(kSF); }
PYLORA_GALLERY_WINDOW(EndToEndShallowFoundations08ReportPreview) { return PreviewOf(kSF); }
