// Framed printing of the chart and graph windows: a chart window printed into a PDF file inside
// the page frame (qpdf, pdftotext), its preview, the no-printer message, and the graph windows'
// print frame around the drawing.
#include <filesystem>

#include <QPainter>
#include <QPrinter>
#include <QToolButton>

#include "MKMessageDialog.h"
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
    TKProjectSettings settings;
    settings.Title1 = "Pile P-12 settlement";
    settings.ProjectId = "P-2031";
    CurveForm form;
    form.PageSettings = &settings;
    form.resize(600, 400);
    form.show();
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

TEST(FramedPrinting, ChartWindowWithoutAPrinter)
{
    TKPrinterHelper::SetPrinterCheck([] { return false; });
    TKMessageDialogRecorder recorder;
    CurveForm form;
    form.PrintActionExecute();
    form.PreviewActionExecute();
    TKPrinterHelper::SetPrinterCheck(nullptr);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0].rfind("No printer attached. Before you can perform printer-related tasks", 0), 0u);
}

TEST(FramedPrinting, GraphPrintFrameLeavesTheDrawingAnAreaInsideThePage)
{
    TKProjectSettings settings;
    settings.Title1 = "Profile";
    TKGraphForm form;
    form.PageSettings = &settings;
    QImage page(1169, 827, QImage::Format_RGB32);  // A4 landscape at 100 dpi
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::gray);
    QPainter p(&page);
    const QRectF all(0, 0, 1169, 827);
    const QRectF area = FramedGraphPrint()(p, all, form);
    p.end();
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
    }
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
                         // page fit max(30 / 0.254, 15 / 0.127) = 118.1: the round scale 1 : 200
                         Case{1, 0, 50.8, 25.4}, Case{3, -1, 30, 15}}) {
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
    form.PaintOutputPage(p, QRectF(0, 0, 1000, 700));
    p.end();
    EXPECT_NEAR(form.LastView.Right - form.LastView.Left, 1000 / 100.0 * 0.0254 * 500, 1e-6);
    form.PrintScaleMode = 0;
}

}  // namespace
