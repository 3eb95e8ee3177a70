// Framed printing of the chart and graph windows: a chart window printed into a PDF file inside
// the page frame (qpdf, pdftotext), its preview, the no-printer message, and the graph windows'
// print frame around the drawing.
#include <algorithm>
#include <filesystem>
#include <functional>

#include <QPainter>
#include <QPrinter>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "MKFrameForm.h"
#include "MKMessageDialog.h"
#include "MKMetafile.h"
#include "MKNiceScales.h"
#include "MKPageFrame.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "PyloraReaders.h"
#include "PyloraTest.h"
#include "UIChartForm.h"
#include "UIFramedPrinting.h"
#include "UIGraphForm.h"
#include "UIPrintDialog.h"

namespace {

bool Have(const std::string& program)
{
    int status = 0;
    pylora::testing::RunCommand("command -v " + program + " >/dev/null 2>&1", status);
    return status == 0;
}

class CurveForm : public TKChartForm {
public:
    CurveForm()
    {
        TUIChart& c = Chart1->Chart();
        c.SetIdAbscissa("Load [kN]");
        c.SetIdOrdinate("Settlement [mm]");
        c.MoveTo(0, 0);
        for (int i = 1; i < 20; ++i) c.LineTo(i * 100.0, i * i * 0.1);
        ZoomChartToLimits(1);
    }
    void SetLanguageTexts() override
    {
        TKChartForm::SetLanguageTexts();
        setWindowTitle("Load-settlement curve");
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

// The curve window shown with a project's title block.
struct ShownCurveForm {
    TKProjectSettings Settings;
    CurveForm Form;
    ShownCurveForm()
    {
        Settings.Title1 = "Pile P-12 settlement";
        Settings.ProjectId = "P-2031";
        Form.PageSettings = &Settings;
        Form.resize(600, 400);
        Form.show();
    }
};

struct PdfPrinter {
    QPrinter printer{QPrinter::HighResolution};
    QPrinter* previous;
    explicit PdfPrinter(const std::filesystem::path& file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
        previous = TKPrinterHelper::SetPrinter(&printer);
    }
    ~PdfPrinter() { TKPrinterHelper::SetPrinter(previous); }
};

TEST(FramedPrinting, ChartWindowPrintsItsChartsInsideTheFrame)
{
    pylora::testing::TempDir dir;
    const auto file = dir.path() / "chart.pdf";
    PdfPrinter pdf(file);
    ShownCurveForm shown;
    CurveForm& form = shown.Form;
    int printDialogs = 0;
    TUIPrintDialog::TExecHook saved = TUIPrintDialog::SetExecHook([&](QDialog&) {
        ++printDialogs;
        return int(QDialog::Accepted);
    });
    form.PrintActionExecute();
    TUIPrintDialog::SetExecHook(std::move(saved));
    EXPECT_EQ(printDialogs, 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    if (const char* keep = std::getenv("PYLORA_KEEP_PDF")) std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    int status = 0;
    if (Have("qpdf")) {
        pylora::testing::RunCommand("qpdf --check '" + file.string() + "' >/dev/null 2>&1", status);
        EXPECT_EQ(status, 0);
    }
    if (Have("pdftotext")) {
        const std::string text = pylora::testing::RunCommand("pdftotext '" + file.string() + "' - 2>/dev/null", status);
        for (const char* s : {"Load-settlement curve", "Pile P-12 settlement", "P-2031", "Load [kN]"})
            EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    }

    // The preview shows the same frame; printing from it is offered.
    bool printOffered = false;
    auto previous = TKChartForm::SetPreviewHook([&](QDialog& d) {
        auto& preview = static_cast<TKPrintPreviewFrameDlg&>(d);
        preview.show();
        printOffered = preview.PrintSpeedButton->isEnabled();
        preview.close();
        return int(QDialog::Rejected);
    });
    form.PreviewActionExecute();
    TKChartForm::SetPreviewHook(std::move(previous));
    EXPECT_TRUE(printOffered);
}

// File > Export of a chart window writes the framed sheet as the print gives it, in vector and
// text records: the frame, the title block's texts and the chart, no picture of the sheet.
TEST(FramedPrinting, ChartWindowExportsItsFramedSheetAsVectors)
{
    pylora::testing::TempDir dir;
    PdfPrinter pdf(dir.path() / "unused.pdf");
    const auto file = dir.path() / "chart.wmf";
    ShownCurveForm shown;
    CurveForm& form = shown.Form;
    TKFrameForm::TFileNameHook savedName = TKFrameForm::SetFileNameHook([&](const std::string&) { return file.string(); });
    int completed = 0;
    auto savedPreview = TKChartForm::SetPreviewHook([&](QDialog&) {
        ++completed;
        return int(QDialog::Accepted);
    });
    form.ExportActionExecute();
    TKChartForm::SetPreviewHook(std::move(savedPreview));
    TKFrameForm::SetFileNameHook(std::move(savedName));
    EXPECT_EQ(completed, 1);
    const std::string bytes = pylora::testing::ReadAll(file);
    ASSERT_TRUE(IsMetafile(bytes.data(), bytes.size()));
    const TKMetafilePicture picture = ReadMetafile(bytes.data(), bytes.size());
    std::vector<std::string> texts;
    int lines = 0, bitmaps = 0;
    for (const TKMetafileCommand& c : picture.Commands) {
        if (c.Kind == TKMetafileCommandKind::Text) texts.push_back(c.Text);
        lines += c.Kind == TKMetafileCommandKind::Lines;
        bitmaps += c.Kind == TKMetafileCommandKind::Bitmap;
    }
    EXPECT_EQ(bitmaps, 0);
    EXPECT_GT(lines, 20); // the frame, the title block's cells, the axes, the curve
    for (const char* s : {"Load-settlement curve", "Pile P-12 settlement", "P-2031", "Load [kN]"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(s)), texts.end()) << s;
    EXPECT_LT(bytes.size(), 1000000u);
    if (Have("wmf2svg")) {
        int status = 0;
        const auto svg = dir.path() / "chart.svg";
        const std::string out = pylora::testing::RunCommand("wmf2svg -o '" + svg.string() + "' '" + file.string() + "' 2>&1", status);
        EXPECT_EQ(status, 0) << out;
        const std::string text = pylora::testing::ReadAll(svg);
        EXPECT_NE(text.find("Pile P-12 settlement"), std::string::npos);
        EXPECT_NE(text.find("<polyline"), std::string::npos);
        EXPECT_EQ(text.find("<image"), std::string::npos);
    }
}

TEST(FramedPrinting, GraphSheetLeavesTheDrawingAnAreaInsideThePage)
{
    TKProjectSettings settings;
    settings.Title1 = "Profile";
    settings.SetPageMarginLeft(1, 0);
    settings.SetPageMarginRight(1, 0);
    settings.SetPageMarginTop(1, 0);
    settings.SetPageMarginBottom(1, 0);
    TKGraphForm form;
    form.PageSettings = &settings;
    QImage page(1169, 827, QImage::Format_RGB32);  // A4 landscape at 100 dpi
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::gray);
    const QRectF all(0, 0, 1169, 827);
    QRectF area;
    {
        QPainter p(&page);
        TKPageFrame frame;
        form.PrepareOutputFrame(frame);
        frame.OnDrawContent = [&](QPainter&, const QRectF& a) { area = a; };
        frame.Draw(p, all);
    }
    EXPECT_TRUE(all.contains(area));
    EXPECT_LT(area.height(), all.height() * 0.85);  // the title block takes the bottom
    EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));  // the frame whitens its page
    EXPECT_LT(page.pixelColor(0, 400).lightness(), 60);       // its border runs along the page
}

// A graph of 30 m x 15 m in view.
class PlanGraph : public TKGraphForm {
public:
    int Paints = 0;
    TKWorldRect LastView;
    void CalculateLimits() override { Limits = {0, 0, 30, 15}; }
    void DrawingAreaPaint(TKGraphSurface& g) override
    {
        TKGraphForm::DrawingAreaPaint(g);
        ++Paints;
        LastView = g.View();
        if (&g != &Surface()) LastOutputView = g.View();
    }
    TKWorldRect LastOutputView;
};

TEST(FramedPrinting, GraphScalesChooseTheWorldOnPaper)
{
    PlanGraph form;
    form.resize(600, 400);
    form.show();
    form.SetView(TKWorldRect{0, 0, 30, 15});
    // A drawing area of 1000 x 500 pixels at 100 dpi is 0.254 m x 0.127 m of paper.
    const QRectF inner(0, 0, 1000, 500);
    struct Case {
        int mode;
        double scale;
        double width, height;  // of the world shown [m]
    };
    for (const Case c : {Case{0, 0, 30, 15}, Case{3, 100, 25.4, 12.7}, Case{3, 500, 127, 63.5},
                         // page fit max(30 / 0.254, 15 / 0.127) = 118.1: the round scale 1 : 125
                         Case{1, 0, 31.75, 15.875}, Case{3, -1, 30, 15}}) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.scale));
        form.PrintScaleMode = c.mode;
        form.PrintScaleX = form.PrintScaleY = c.scale;
        const TKWorldRect v = form.OutputView(inner, 100, 100);
        EXPECT_NEAR(v.Right - v.Left, c.width, 1e-9);
        EXPECT_NEAR(v.Bottom - v.Top, c.height, 1e-9);
        EXPECT_NEAR((v.Left + v.Right) / 2, 15, 1e-9);  // around the view's centre
    }
    EXPECT_NEAR(form.PageFitScale(inner, 100, 100), 15 / 0.127, 1e-9);

    // Printed at 1 : 500 the recording shows that world rectangle.
    form.PrintScaleMode = 3;
    form.PrintScaleX = form.PrintScaleY = 500;
    QImage page(1000, 700, QImage::Format_RGB32);
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::white);
    QPainter p(&page);
    form.PaintOutputDrawing(p, QRectF(0, 0, 1000, 700));
    p.end();
    EXPECT_NEAR(form.LastView.Right - form.LastView.Left, 1000 / 100.0 * 0.0254 * 500, 1e-6);
    form.PrintScaleMode = 0;
}

std::string PdfText(const std::filesystem::path& file, int page = 0)
{
    int status = 0;
    const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : std::string();
    return pylora::testing::RunCommand("pdftotext" + pages + " '" + file.string() + "' - 2>/dev/null", status);
}

int PdfPages(const std::filesystem::path& file)
{
    int status = 0;
    const std::string out = pylora::testing::RunCommand("qpdf --show-npages '" + file.string() + "' 2>/dev/null", status);
    return status == 0 ? std::atoi(out.c_str()) : -1;
}

TEST(FramedPrinting, GraphWindowPrintsThroughTheProgramsPrintDialogInTheFrame)
{
    pylora::testing::TempDir dir;
    const auto file = dir.path() / "plan.pdf";
    PdfPrinter pdf(file);
    TKProjectSettings settings;
    settings.Title1 = "Foundation plan Block A";
    settings.ProjectId = "P-2031";
    settings.SetPagePrintAxes(1, 2);
    PlanGraph form;
    form.PageSettings = &settings;
    form.resize(600, 400);
    form.show();
    form.SetView(TKWorldRect{0, 0, 30, 15});
    const TKWorldRect limits = form.Surface().Limits;
    double chosen = 0;
    int items = 0, selectedItem = -1, scales = 0;
    bool pageFit = false, previewOffered = false;
    TUIPrintDialog::TExecHook saved = TUIPrintDialog::SetExecHook([&](QDialog& d) {
        auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
        items = w.PrintableItemsCombo->count();
        selectedItem = w.PrintableItemsCombo->currentIndex();
        pageFit = w.PageFitRadio->isChecked();
        previewOffered = w.PreviewButton->isEnabled();
        scales = w.ScaleXCombo->count();
        // Manual: each axis at its first round scale that holds the view.
        w.ManualRadio->click();
        chosen = form.PrintDialog().ScaleX.at(std::size_t(w.ScaleXCombo->currentIndex()));
        form.Paints = 0;
        return int(QDialog::Accepted);
    });
    form.PrintActionExecute();
    TUIPrintDialog::SetExecHook(std::move(saved));
    EXPECT_EQ(items, 6);          // the six ruler choices
    EXPECT_EQ(selectedItem, 2);   // page 1's print axes
    EXPECT_TRUE(pageFit);         // the dialog starts at page fit
    EXPECT_TRUE(previewOffered);
    EXPECT_EQ(scales, 10);
    ASSERT_GT(chosen, 0);
    // The drawing went on paper at 1 : chosen: the world printed is the view or a little more,
    // over less paper than the sheet's width.
    EXPECT_GT(form.Paints, 0);
    const double world = form.LastOutputView.Right - form.LastOutputView.Left;
    EXPECT_GE(world, 30 - 1e-6);
    EXPECT_LT(world / chosen, 0.297);
    EXPECT_GT(world / chosen, 0.15);
    // The choice held for that print only; the limits are back.
    EXPECT_EQ(form.PrintScaleMode, 0);
    EXPECT_EQ(form.PrintAxes(), 2);
    EXPECT_EQ(form.Surface().Limits, limits);
    ASSERT_TRUE(std::filesystem::exists(file));
    if (Have("pdftotext")) {
        const std::string text = PdfText(file);
        for (const char* t : {"Foundation plan Block A", "P-2031"}) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
}

// A plan, metres both ways: "Manual" offers one scale for both axes (the round scale at which the
// view fits both ways), so that the plan prints undistorted, and the sheet states its scale.
TEST(FramedPrinting, APlanPrintsAtOneScaleForBothAxesAndStatesIt)
{
    pylora::testing::TempDir dir;
    TKProjectSettings settings;
    settings.SetPageOrientation(1, 1);
    for (const bool plan : {false, true}) {
        SCOPED_TRACE(plan ? "a plan" : "axes of their own");
        const auto file = dir.path() / (plan ? "plan.pdf" : "graph.pdf");
        PdfPrinter pdf(file);
        PlanGraph form;
        form.AxesShareUnit = plan;
        form.PageSettings = &settings;
        form.resize(600, 200);
        form.show();
        form.Surface().SetDeformOn(false);
        form.SetView(TKWorldRect{0, 0, 30, 5});
        double x = 0, y = 0;
        TUIPrintDialog::TExecHook saved = TUIPrintDialog::SetExecHook([&](QDialog& d) {
            auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
            w.ManualRadio->click();
            x = form.PrintDialog().ScaleX.at(std::size_t(w.ScaleXCombo->currentIndex()));
            y = form.PrintDialog().ScaleY.at(std::size_t(w.ScaleYCombo->currentIndex()));
            return int(QDialog::Accepted);
        });
        form.PrintActionExecute();
        TUIPrintDialog::SetExecHook(std::move(saved));
        const TUIPrintDialog& dialog = form.PrintDialog();
        ASSERT_GT(x, 0);
        if (plan) {
            EXPECT_EQ(x, y);
            EXPECT_GE(x, std::max(dialog.PageFitScaleX, dialog.PageFitScaleY));
        } else {
            EXPECT_NE(x, y); // this view is far wider than the paper is
        }
        // The printed world has the paper's proportions at that scale.
        const TKWorldRect v = form.LastOutputView;
        EXPECT_GT(v.Right - v.Left, 0);
        ASSERT_TRUE(std::filesystem::exists(file));
        if (Have("pdftotext")) {
            const std::string text = PdfText(file);
            EXPECT_EQ(text.find(ScaleText(x)) != std::string::npos, plan) << text;
        }
        if (!plan) continue;
        // Fitted to the page the plan keeps its proportions: one scale, whatever the window's.
        // (The dialog proposes the file it printed to before.)
        const auto fitted = file;
        std::filesystem::remove(fitted);
        saved = TUIPrintDialog::SetExecHook([&](QDialog& d) {
            dynamic_cast<TUIPrintDialogWindow&>(d).PageFitRadio->click();
            return int(QDialog::Accepted);
        });
        form.PrintActionExecute();
        TUIPrintDialog::SetExecHook(std::move(saved));
        if (Have("pdftotext")) {
            const std::string text = PdfText(fitted);
            EXPECT_NE(text.find(" 1 : "), std::string::npos) << text;
            EXPECT_EQ(text.find("X 1 : "), std::string::npos) << text;
        }
    }
    const std::string one = TKGraphForm::OutputScaleText(200, 200.4); // within half a percent: one scale
    EXPECT_EQ(one.substr(one.find(' ') + 1), "1 : 200");
    EXPECT_NE(TKGraphForm::OutputScaleText(150, 90).find("X 1 : 150, Y 1 : 90"), std::string::npos);
}

TEST(FramedPrinting, ThePrintDialogsPreviewShowsTheFramePreviewWhichOffersPrinting)
{
    pylora::testing::TempDir dir;
    const auto file = dir.path() / "plan.pdf";
    PdfPrinter pdf(file);
    PlanGraph form;
    form.resize(600, 400);
    form.show();
    int previews = 0, printDialogs = 0;
    bool printFromPreview = false, nestedPreviewButton = true;
    const TKGraphForm::TDialogHook savedPreview = TKGraphForm::SetDialogHook([&](QDialog& d) {
        auto& preview = dynamic_cast<TKPrintPreviewFrameDlg&>(d);
        ++previews;
        EXPECT_TRUE(form.IsPreviewing());
        preview.show();
        printFromPreview = preview.PrintSpeedButton->isEnabled();
        preview.PrintSpeedButton->click();  // the print dialog again, without its Preview button
        preview.close();
        return int(QDialog::Rejected);
    });
    TUIPrintDialog::TExecHook savedPrint = TUIPrintDialog::SetExecHook([&](QDialog& d) {
        auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
        if (++printDialogs == 1) {
            w.PreviewButton->click();
            return int(QDialog::Rejected);
        }
        nestedPreviewButton = w.PreviewButton->isEnabled();
        return int(QDialog::Rejected);
    });
    form.PrintActionExecute();
    TUIPrintDialog::SetExecHook(std::move(savedPrint));
    TKGraphForm::SetDialogHook(savedPreview);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(printDialogs, 2);
    EXPECT_TRUE(printFromPreview);
    EXPECT_FALSE(nestedPreviewButton);
    EXPECT_FALSE(form.IsPreviewing());
    EXPECT_FALSE(std::filesystem::exists(file));  // both dialogs cancelled: nothing printed
}

// Without an installed printer the chart and the graph window print to the PDF file the print
// dialog offers and show their previews; nothing says "No printer attached".
TEST(FramedPrinting, ChartAndGraphWindowsPrintWithoutAnInstalledPrinter)
{
    TKPrinterHelper::SetPrinterCheck([] { return false; });
    TKMessageDialogRecorder recorder;
    pylora::testing::TempDir dir;
    std::filesystem::path pdf;
    bool offered = false;
    TUIPrintDialog::TExecHook saved = TUIPrintDialog::SetExecHook([&](QDialog& d) {
        auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
        offered = w.PrintToFileCheck->isChecked() && !w.OutputFileEdit->text().isEmpty();
        w.OutputFileEdit->setText(QString::fromStdString(pdf.string()));
        return int(QDialog::Accepted);
    });
    int previews = 0;
    auto preview = [&](QDialog& d) {
        previews += dynamic_cast<TKPrintPreviewFrameDlg*>(&d) != nullptr;
        return int(QDialog::Rejected);
    };
    auto chartPreview = TKChartForm::SetPreviewHook(preview);
    auto graphPreview = TKGraphForm::SetDialogHook(preview);
    CurveForm chart;
    PlanGraph graph;
    graph.resize(500, 400);
    graph.show();
    struct Window {
        const char* name;
        std::function<void()> print, preview;
    } const windows[] = {
        {"chart", [&] { chart.PrintActionExecute(); }, [&] { chart.PreviewActionExecute(); }},
        {"graph", [&] { graph.PrintActionExecute(); }, [&] { graph.PreviewActionExecute(); }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        offered = false;
        pdf = dir.path() / (std::string(w.name) + ".pdf");
        w.print();
        EXPECT_TRUE(offered);
        EXPECT_EQ(pylora::testing::ReadAll(pdf).substr(0, 5), "%PDF-");
        const int before = previews;
        w.preview();
        EXPECT_EQ(previews, before + 1);
    }
    TKGraphForm::SetDialogHook(std::move(graphPreview));
    TKChartForm::SetPreviewHook(std::move(chartPreview));
    TUIPrintDialog::SetExecHook(std::move(saved));
    TKPrinterHelper::SetPrinterCheck(nullptr);
    EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();
}

// A chart whose legend of 60 entries cannot stand on one sheet.
class LongLegendForm : public CurveForm {
public:
    LongLegendForm()
    {
        TUIChart& c = Chart1->Chart();
        c.SetLegend(lpBottom);
        c.SetLegendAutoFit(true);
        c.SetLegendColumns(2);
        c.SetLegendCount(60);
        for (int i = 1; i <= 60; ++i) c.SetLegendText(i, "Pile " + std::to_string(i) + " at CPT " + std::to_string(100 + i));
    }
};

TEST(FramedPrinting, ALegendThatDoesNotFitGoesOnToASecondSheet)
{
    pylora::testing::TempDir dir;
    const auto file = dir.path() / "legend.pdf";
    PdfPrinter pdf(file);
    TKProjectSettings settings;
    settings.Title1 = "Pile group settlement";
    LongLegendForm form;
    form.PageSettings = &settings;
    form.resize(600, 400);
    form.show();
    TUIPrintDialog::TExecHook saved = TUIPrintDialog::SetExecHook([](QDialog&) { return int(QDialog::Accepted); });
    form.PrintActionExecute();
    TUIPrintDialog::SetExecHook(std::move(saved));
    ASSERT_TRUE(std::filesystem::exists(file));
    if (!Have("qpdf") || !Have("pdftotext")) GTEST_SKIP() << "qpdf or pdftotext missing";
    EXPECT_EQ(PdfPages(file), 2);
    const std::string first = PdfText(file, 1), second = PdfText(file, 2);
    // The first sheet: the chart with the first entries; the second: the rest, framed alike.
    EXPECT_NE(first.find("Load [kN]"), std::string::npos);
    EXPECT_NE(first.find("Pile 1 at CPT 101"), std::string::npos);
    EXPECT_EQ(first.find("Pile 60 at CPT 160"), std::string::npos) << first;
    EXPECT_NE(second.find("Pile 60 at CPT 160"), std::string::npos) << second;
    EXPECT_EQ(second.find("Pile 1 at CPT 101"), std::string::npos);
    EXPECT_EQ(second.find("Load [kN]"), std::string::npos);
    EXPECT_NE(second.find("Pile group settlement"), std::string::npos);
    // Every entry is on one of the two sheets.
    for (int i = 1; i <= 60; ++i) {
        const std::string entry = "Pile " + std::to_string(i) + " at CPT " + std::to_string(100 + i);
        EXPECT_NE((first + second).find(entry), std::string::npos) << entry;
    }
}

}  // namespace
