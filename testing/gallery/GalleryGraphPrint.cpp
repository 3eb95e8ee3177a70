// Printing graph and chart windows: the print dialog of the top view (its rulers and round
// scales), the frame previews of the top view and of the load-settlement curve (the curve's label
// lines in the title block), the second sheet of a chart whose legend did not fit the first, and
// the load-rise curve of the tension-pile example verified by the stand-in kernel.
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <QCoreApplication>
#include <QDialog>
#include <QObject>

#include "MKPageFrame.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "MKScriptedUserInterface.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLMainFormCore.h"
#include "PLMainGraph.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLProgramStartup.h"
#include "PLTypeTPList.h"
#include "GalleryCurveResults.h"
#include "PyloraGallery.h"
#include "UIChartControl.h"
#include "UIChartForm.h"
#include "UIFramedPrinting.h"
#include "UIPrintDialog.h"

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The program's objects with the bearing-pile example opened, the windows drawn from it and the
// frame a preview shows, all owned by the window the gallery pictures.
class TExample : public QObject {
public:
    TExample() { Core.OpenProject(pylora::gallery::ExampleFile("BearingPiles.pli").string()); }
    TPLProgramStartup Modules;
    TKScriptedUserInterface Ui;
    TPLMainFormCore Core{Ui};
    TKPageFrame Frame;
};

// A window shown once, so that its drawing has a view, then hidden inside the gallery's window.
void ShowOnce(QWidget& w)
{
    w.show();
    Settle();
    w.hide();
}

TPLMainGraph* TopView(TExample& e)
{
    auto* v = new TPLMainGraph;
    v->resize(900, 600);
    TPLGlobals* p = e.Core.Project();
    v->BindToProject(p, nullptr, p && p->FoundationModel ? p->FoundationModel->GetModel() : TPLModel::BearingPiles);
    ShowOnce(*v);
    return v;
}

TPLLoadSettlementCurveGraph* Curve(TExample& e)
{
    auto* c = new TPLLoadSettlementCurveGraph;
    const TPLCurveResults r = GalleryCurveResults(e.Core.Project());
    c->SetResults(r);
    c->resize(900, 640);
    ShowOnce(*c);
    return c;
}

// The frame preview of a graph window; the window and the example go with the preview.
QWidget* FramePreview(TExample* e, TKGraphForm* form)
{
    form->PrepareOutputFrame(e->Frame);
    auto* dlg = new TKPrintPreviewFrameDlg;
    dlg->Settings = &form->OutputSettings();
    dlg->FrameControl = &e->Frame;
    dlg->OnPrint = [](TKPrintPreviewDlg&) {};
    form->setParent(dlg);
    form->hide();
    e->setParent(dlg);
    return dlg;
}

// A chart window whose legend of 48 piles is too long for one sheet.
class TLongLegendChart : public TKChartForm {
public:
    TLongLegendChart()
    {
        TUIChart& c = Chart1->Chart();
        c.SetCaption("Pile head settlement");
        c.SetIdAbscissa("Load [kN]");
        c.SetIdOrdinate("Settlement [mm]");
        c.SetLegend(lpBottom);
        c.SetLegendAutoFit(true);
        c.SetLegendColumns(3);
        c.SetLegendCount(48);
        for (int i = 1; i <= 48; ++i) {
            c.SetLegendText(i, "Pile P" + std::to_string(i) + " at CPT " + std::to_string(100 + i));
            c.MoveTo(0, 0);
            for (int k = 1; k <= 10; ++k) c.LineTo(k * 200.0, k * k * (0.2 + 0.01 * i));
        }
        setWindowTitle("Pile head settlement");
    }
    void ZoomChartToLimits(int n) override
    {
        TUIChart& c = Chart(n)->Chart();
        c.SetRangeLoX(0);
        c.SetRangeHiX(2000);
        c.SetRangeLoY(0);
        c.SetRangeHiY(40);
    }
};

} // namespace

PYLORA_GALLERY_WINDOW(TopViewPrintDialog)
{
    auto* e = new TExample;
    TPLMainGraph* view = TopView(*e);
    view->PreparePrintDialog();
    QDialog* dlg = view->PrintDialog().CreateWindow();
    view->setParent(dlg);
    view->hide();
    e->setParent(dlg);
    return dlg;
}

PYLORA_GALLERY_WINDOW(TopViewPrintPreview)
{
    auto* e = new TExample;
    return FramePreview(e, TopView(*e));
}

PYLORA_GALLERY_WINDOW(LoadSettlementCurvePrintPreview)
{
    auto* e = new TExample;
    return FramePreview(e, Curve(*e));
}

// The frame and the chart of the second sheet, owned by the preview (the chart window shown
// without a screen: charts render only while shown).
class TSecondSheet : public QObject {
public:
    TKPageFrame Frame;
    std::unique_ptr<TLongLegendChart> Chart = std::make_unique<TLongLegendChart>();
    std::shared_ptr<TKChartSheets> Sheets;
};

PYLORA_GALLERY_WINDOW(ChartLegendSecondSheet)
{
    auto* sheet = new TSecondSheet;
    sheet->Chart->setAttribute(Qt::WA_DontShowOnScreen);
    sheet->Chart->resize(700, 500);
    sheet->Chart->show();
    Settle();
    PrepareFrameForPrinting(sheet->Frame, TKProjectSettings());
    sheet->Frame.Legend1Text = "Pile head settlement";
    sheet->Sheets = std::make_shared<TKChartSheets>(TKChartSheets::Of(*sheet->Chart));
    TKChartSheets::InstallInto(sheet->Sheets, sheet->Frame);
    // The first sheet drawn once off screen, so that the preview shows the second.
    (void)FramePicture(sheet->Frame, 297, 210, 600);
    sheet->Sheets->Next();
    auto* dlg = new TKPrintPreviewFrameDlg;
    dlg->FrameControl = &sheet->Frame;
    sheet->setParent(dlg);
    return dlg;
}

namespace {

// The tension-pile example verified with the stand-in kernel in a folder of its own; the folder
// goes with the holder.
class TTensionVerification : public QObject {
public:
    TTensionVerification()
    {
        namespace fs = std::filesystem;
        std::string folderName = (fs::temp_directory_path() / "pylora-gallery-XXXXXX").string();
        if (::mkdtemp(folderName.data())) Folder = folderName;
        const fs::path kernel = fs::path(pylora::gallery::GalleryDir()).parent_path() / "kernel" / "standin" /
                                "libZentraFoundationCalc.so";
        if (Folder.empty() || !fs::exists(kernel)) return;
        fs::copy_file(pylora::gallery::ExampleFile("TensionPiles.pli"), Folder / "TensionPiles.pli");
        Core.KernelLibraryPath = kernel.string();
        if (!Core.OpenProject((Folder / "TensionPiles.pli").string())) return;
        TPLGlobals& p = *Core.Project();
        p.MainCalculationType = 1;
        p.SubCalculationType = 1;
        if (!p.CalcControl->GetTensionPileType() && p.TensionPileTypes && p.TensionPileTypes->Count() > 0)
            p.CalcControl->SetTensionPileType(&p.TensionPileTypes->GetType(0));
        // The example's largest tension exceeds the design tension capacity of a pile, which
        // leaves limit state STR/GEO without a curve: the picture shows a plan whose piles carry
        // their tension.
        for (int i = 0; p.TensionPilePositions && i < p.TensionPilePositions->Count(); ++i)
            p.TensionPilePositions->GetPosition(i).MaxForce *= 0.3;
        Core.RunCalculation();
    }
    ~TTensionVerification() override
    {
        // No windows: nothing can refuse; the project goes either way.
        if (!Core.CloseProject()) Core.ClearProjectData();
        UnloadKernelLibrary();
        std::error_code ec;
        if (!Folder.empty()) std::filesystem::remove_all(Folder, ec);
    }
    TPLProgramStartup Modules;
    TKScriptedUserInterface Ui;
    TPLMainFormCore Core{Ui};
    std::filesystem::path Folder;
};

} // namespace

PYLORA_GALLERY_WINDOW(LoadRiseCurveTensionPiles)
{
    auto* holder = new TTensionVerification;
    auto* w = new TPLLoadSettlementCurveGraph;
    holder->setParent(w);
    w->DumpFileName = (holder->Folder / "TensionPiles.pld").string();
    w->resize(900, 640);
    return w;
}
