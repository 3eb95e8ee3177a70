// The result windows with the example projects: the top view of the foundation plan of each
// example.
#include <memory>

#include <QObject>
#include <QTimer>

#include "MKScriptedUserInterface.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLMainGraph.h"
#include "PLProgramStartup.h"
#include "GalleryCurveResults.h"
#include "PyloraGallery.h"

namespace {

// The program's objects and one opened example, owned by the window that shows them.
class TResultHolder : public QObject {
public:
    explicit TResultHolder(const char* Example) { core.OpenProject(pylora::gallery::ExampleFile(Example).string()); }
    TPLGlobals* Project() const { return core.Project(); }
    TPLProgramStartup modules;
    TKScriptedUserInterface ui;
    TPLMainFormCore core{ui};
};

QWidget* TopView(const char* Example)
{
    auto* holder = new TResultHolder(Example);
    auto* view = new TPLMainGraph;
    holder->setParent(view);
    view->resize(900, 600);
    TPLGlobals* p = holder->Project();
    view->BindToProject(p, nullptr, p && p->FoundationModel ? p->FoundationModel->GetModel() : TPLModel::BearingPiles);
    return view;
}

} // namespace

PYLORA_GALLERY_WINDOW(TopViewBearingPiles) { return TopView("BearingPiles.pli"); }
PYLORA_GALLERY_WINDOW(TopViewTensionPiles) { return TopView("TensionPiles.pli"); }
PYLORA_GALLERY_WINDOW(TopViewShallowFoundations) { return TopView("ShallowFoundations.pli"); }

// ---- The windows of calculated results ----

#include <filesystem>
#include <unistd.h>

#include <QTabWidget>

#include "PLDesignResultsDlg.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLLoadSettlementCurveGraph.h"

namespace {

namespace fs = std::filesystem;

// An example calculated with the stand-in kernel in a folder of its own (the examples stay as
// they are); the folder goes with the holder.
class TCalculatedHolder : public QObject {
public:
    explicit TCalculatedHolder(const char* Example)
    {
        std::string templ = (fs::temp_directory_path() / "pylora-gallery-XXXXXX").string();
        if (::mkdtemp(templ.data())) folder = templ;
        const fs::path kernel = fs::path(pylora::gallery::GalleryDir()).parent_path() / "kernel" / "standin" /
                                "libZentraFoundationCalc.so";
        if (folder.empty() || !fs::exists(kernel)) return;
        fs::copy_file(pylora::gallery::ExampleFile(Example), folder / Example);
        core.KernelLibraryPath = kernel.string();
        if (core.OpenProject((folder / Example).string())) Calculated = !core.RunCalculation().Failed;
    }
    ~TCalculatedHolder() override
    {
        // No windows: nothing can refuse; the project goes either way.
        if (!core.CloseProject()) core.ClearProjectData();
        UnloadKernelLibrary();
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
    TPLProgramStartup modules;
    TKScriptedUserInterface ui;
    TPLMainFormCore core{ui};
    fs::path folder;
    bool Calculated = false;
};

QWidget* DesignResults(bool Chart)
{
    auto* holder = new TCalculatedHolder("BearingPiles.pli");
    auto* w = new TPLDesignResultsDlg;
    holder->setParent(w);
    w->resize(980, 640);
    if (!Chart) {
        // The text page is shown after the window opened on the chart.
        QTimer::singleShot(0, w, [w] { w->DesignResultsPageControl->setCurrentWidget(w->TextTabSheet); });
    }
    return w;
}

} // namespace

PYLORA_GALLERY_WINDOW(DesignResultsChart) { return DesignResults(true); }
PYLORA_GALLERY_WINDOW(DesignResultsText) { return DesignResults(false); }

PYLORA_GALLERY_WINDOW(LoadSettlementCurve)
{
    auto* holder = new TResultHolder("BearingPiles.pli");
    auto* w = new TPLLoadSettlementCurveGraph;
    holder->setParent(w);
    const TPLCurveResults r = GalleryCurveResults(holder->Project());
    w->SetResults(r);
    w->resize(900, 640);
    return w;
}

// ---- The report's pictures ----

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include "PLGeometry1DWithCPTList.h"
#include "MKReportPainter.h"
#include "PLReportPictures.h"

namespace {

// The pictures the report of a calculated example holds: the two top views and the first soil
// profile's picture, at their size in the report (half their pixels).
QWidget* ReportPictures(const char* Example)
{
    auto* holder = new TCalculatedHolder(Example);
    auto* w = new QWidget;
    holder->setParent(w);
    auto* grid = new QGridLayout(w);
    TPLGlobals* p = holder->core.Project();
    if (!p) return w;
    std::vector<std::string> ids{kTopViewPlanId, kTopViewCPTsId};
    if (p->Profiles && p->Profiles->Count() > 0)
        ids.push_back(std::string(kSoilDataPictureId) + p->Profiles->GetItem(0)->GetName());
    int column = 0;
    for (const std::string& id : ids) {
        std::unique_ptr<TPLGlobals> copy = TPLGlobals::CreateCopy(p);
        TReportPicture picture;
        if (copy) AnswerPictureRequest(*copy, picture, id);
        const QImage image = ReportPictureToImage(picture);
        auto* label = new QLabel;
        label->setFrameShape(QFrame::Box);
        if (!image.isNull())
            label->setPixmap(QPixmap::fromImage(image.scaledToWidth(image.width() / 2, Qt::SmoothTransformation)));
        grid->addWidget(new QLabel(QString::fromStdString(id)), 0, column);
        grid->addWidget(label, 1, column++);
    }
    return w;
}

} // namespace

PYLORA_GALLERY_WINDOW(ReportPicturesBearingPiles) { return ReportPictures("BearingPiles.pli"); }
PYLORA_GALLERY_WINDOW(ReportPicturesTensionPiles) { return ReportPictures("TensionPiles.pli"); }
PYLORA_GALLERY_WINDOW(ReportPicturesShallowFoundations) { return ReportPictures("ShallowFoundations.pli"); }
