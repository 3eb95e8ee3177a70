// The load-settlement curve window: no results, a limit state that cannot be drawn, the drawing
// of a limit state (its texts, the frame, the curve) and the limits it zooms to.
#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>

#include <filesystem>

#include "MKGraphSurface.h"
#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKPageFrame.h"
#include "MKPrinterHelper.h"
#include "PLBearingPileType.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLProgramStartup.h"
#include "PyloraReaders.h"
#include "PyloraTest.h"
#include "UIPrintDialog.h"

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

std::vector<std::string> Texts(const TKGraphSurface& G)
{
    std::vector<std::string> t;
    for (const TKPrimitive& p : G.Primitives())
        if (p.Kind == TKPrimitiveKind::Text) t.push_back(p.Text);
    return t;
}

bool Has(const std::vector<std::string>& Texts, const std::string& Part)
{
    for (const std::string& t : Texts)
        if (t.find(Part) != std::string::npos) return true;
    return false;
}

// A square pile of 0.4 m (Deq about 0.45 m): GEO drawable, SLS above the total resistance.
TPLCurveResults Results(double RsMax)
{
    TPLCurveResults r;
    auto type = std::make_shared<TPLBearingPileType>();
    type->Shape = psRect;
    type->RectWidth = 0.4;
    type->RectLength = 0.4;
    type->SetName("Rect 400");
    r.PileType = type;
    r.Deq = 0.4;
    r.GEO = {900.0, 1200.0, RsMax, 500.0, 0.012};
    r.SLS = {2400.0, 1200.0, RsMax, 1200.0, 99.0};
    r.PileNameGEO = "7";
    r.CPTNameGEO = "CPT-01";
    return r;
}

class CurveWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        language_ = GetOutputLanguage();
        SetOutputLanguageCell(lnEnglish);
    }
    void TearDown() override { SetOutputLanguageCell(language_); }
    TPLProgramStartup modules_;
    TKMessageDialogRecorder boxes_;
    int language_ = 0;
};

} // namespace

TEST_F(CurveWindow, WithoutResultsItSaysSoAndCloses)
{
    auto* w = new TPLLoadSettlementCurveGraph;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->DumpFileName = "/nonexistent/case.pld";
    QPointer<TPLLoadSettlementCurveGraph> alive(w);
    w->show();
    Settle();
    ASSERT_EQ(boxes_.Messages().size(), 1u);
    EXPECT_EQ(boxes_.Messages()[0], "No results available to draw!\rPerform a complete verification calculation first.");
    EXPECT_TRUE(alive.isNull());
}

TEST_F(CurveWindow, DrawsTheGEOCurveAndRefusesTheSLSOne)
{
    TPLLoadSettlementCurveGraph w;
    w.SetResults(Results(800.0));
    w.resize(800, 600);
    w.show();
    Settle();
    EXPECT_TRUE(boxes_.Requests.empty());
    EXPECT_TRUE(w.GT1Button->isChecked());
    // f = 0.25 (Rb + Rs); settlement to 100 mm for Deq 0.4.
    const TKGraphSettings& s = w.ActiveSettings();
    EXPECT_DOUBLE_EQ(s.LimitLeft, -(800.0 + 500.0));
    EXPECT_DOUBLE_EQ(s.LimitRight, 1200.0 + 500.0);
    EXPECT_DOUBLE_EQ(s.LimitBottom, -100.0);
    EXPECT_DOUBLE_EQ(s.LimitTop, 0.0);

    const TKGraphSurface g = w.RecordOutput(QSize(800, 600));
    const std::vector<std::string> t = Texts(g);
    EXPECT_TRUE(Has(t, "Load / Settlement Curve : Limit state STR/GEO, Non-rigid superstructure"));
    EXPECT_TRUE(Has(t, "Pile 7 CPT CPT-01, decisive case"));
    EXPECT_TRUE(Has(t, "Rs;i;d [kN]"));
    EXPECT_FALSE(Has(t, "pile tip level ="));  // a design calculation has none
    EXPECT_EQ(w.ProjectLabel1->text().toStdString(), "Fc;tot;i;d = 900.0 kN    sb = 12.0 mm");
    EXPECT_EQ(w.ProjectLabel2->text().toStdString(), "Rs;i;d = 400.0 kN   Rb;i;d = 500.0 kN");
    // The curve reaches both maxima: a shaft point at -RsMax and a tip point at RbMax.
    bool shaft = false, tip = false;
    for (const TKPrimitive& p : g.Primitives()) {
        if (p.Kind != TKPrimitiveKind::Polyline || p.State.LineWidth != 2) continue;
        for (std::uint32_t i = 0; i < p.Count; ++i) {
            const TKWorldPoint q = g.Points()[p.First + i];
            shaft = shaft || std::abs(q.X + 800.0) < 1e-6;
            tip = tip || std::abs(q.X - 1200.0) < 1e-6;
        }
    }
    EXPECT_TRUE(shaft);
    EXPECT_TRUE(tip);
    // The force grid at round values: 200, 400, ... for RbMax 1200, RsMax 800, with the maxima.
    for (const char* label : {"200", "400", "600", "1000", "800", "1200"}) EXPECT_TRUE(Has(t, label)) << label;
    EXPECT_FALSE(Has(t, "240"));

    // SLS: the load exceeds the resistance; the warning, and GEO stays.
    w.GT2Button->trigger();
    ASSERT_EQ(boxes_.Messages().size(), 1u);
    EXPECT_NE(boxes_.Messages()[0].find("(SLS) is not possible!"), std::string::npos);
    EXPECT_EQ(w.LimitState, 1);
    EXPECT_FALSE(w.GT2Button->isChecked());
}

// A round grid value just short of a maximum leaves the maximum's label alone: 700 gives way to
// Rb;max 705 as 300 gives way to Rs;max 305.
TEST_F(CurveWindow, ARoundLabelNearAMaximumGivesWay)
{
    TPLCurveResults r = Results(305.0);
    r.GEO = {900.0, 705.0, 305.0, 500.0, 0.012};
    TPLLoadSettlementCurveGraph w;
    w.SetResults(r);
    w.resize(800, 600);
    w.show();
    Settle();
    const std::vector<std::string> t = Texts(w.RecordOutput(QSize(800, 600)));
    // The tip side: 100 .. 600 and 705; the shaft side: 100, 200 and 305 (300 only on the tip side).
    for (const char* label : {"600", "705", "305", "300"}) EXPECT_EQ(std::count(t.begin(), t.end(), label), 1) << label;
    EXPECT_EQ(std::count(t.begin(), t.end(), "700"), 0);
}

// The force labels along the top keep two characters of room between them, a maximum
// just past a round value included (1062 beside 1000).
TEST_F(CurveWindow, TheForceLabelsAlongTheTopDoNotTouch)
{
    struct Case {
        double Rs, Rb;
    } const cases[] = {{400.0, 327.0}, {327.0, 705.0}, {0.0, 1062.0}, {0.0, 1272.0}, {100.0, 1496.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Rs) + " " + std::to_string(c.Rb));
        TPLCurveResults r = Results(c.Rs);
        r.GEO = {900.0, c.Rs + c.Rb, c.Rs, c.Rb, 0.012};
        TPLLoadSettlementCurveGraph w;
        w.SetResults(r);
        w.resize(800, 600);
        w.show();
        Settle();
        const TKGraphSurface& g = w.RecordOutput(QSize(800, 600));
        std::vector<std::pair<double, double>> spans;
        for (const TKPrimitive& p : g.Primitives()) {
            if (p.Kind != TKPrimitiveKind::Text || p.Text.empty() ||
                p.Text.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const TKWorldPoint at = g.Points()[p.First];
            if (std::abs(at.Y) > 1e-9) continue; // the settlement labels
            const double width = g.TextWidth(p.Text);
            const int align = p.State.Align & taHorizontalMask;
            const double left = align == taCenter ? at.X - width / 2 : align == taRight ? at.X - width : at.X;
            spans.emplace_back(left, left + width);
        }
        std::sort(spans.begin(), spans.end());
        ASSERT_GE(spans.size(), 4u);
        for (std::size_t k = 1; k < spans.size(); ++k)
            EXPECT_GE(spans[k].first - spans[k - 1].second, g.TextWidth("XX") - 1e-9) << k;
    }
}

TEST(LoadSettlementForceGrid, StepsOfOneTwoOrFive)
{
    const double cases[][2] = {{554, 100}, {1200, 200}, {1000, 200}, {30, 5}, {3, 1}, {0, 1}, {-5, 1}, {7000, 1000}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LoadSettlementForceStep(c[0]), c[1]) << c[0];
}

TEST_F(CurveWindow, WithoutShaftResistanceNoShaftArrow)
{
    TPLLoadSettlementCurveGraph w;
    w.SetResults(Results(0.0));
    w.resize(800, 600);
    w.show();
    Settle();
    const std::vector<std::string> t = Texts(w.RecordOutput(QSize(800, 600)));
    EXPECT_FALSE(Has(t, "Rs;i;d [kN]"));
    EXPECT_TRUE(Has(t, "Rb;i;d [kN]"));
}

// A tension pile: the shaft alone carries the load; the rise curve, one "0" at the axis.
TEST_F(CurveWindow, TensionPileDrawsTheLoadRiseCurveOfItsShaft)
{
    TPLCurveResults r = Results(380.0);
    r.TensionPile = true;
    r.GEO = {380.0, 0.0, 380.0, 0.0, 0.022};
    TPLLoadSettlementCurveGraph w;
    w.SetResults(r);
    w.resize(800, 600);
    w.show();
    Settle();
    const std::vector<std::string> t = Texts(w.RecordOutput(QSize(800, 600)));
    EXPECT_TRUE(Has(t, "Load / Rise Curve : Limit state STR/GEO"));
    EXPECT_TRUE(Has(t, "380"));
    EXPECT_EQ(std::count(t.begin(), t.end(), std::string("0")), 1);
    EXPECT_EQ(w.ProjectLabel2->text().toStdString(), "Rs;i;d = 380.0 kN   Rb;i;d = 0.0 kN");
}

TEST_F(CurveWindow, PrintedSheetCarriesTheLabelLinesAndIsFittedToThePage)
{
    TPLLoadSettlementCurveGraph w;
    w.SetResults(Results(800.0));
    w.resize(800, 600);
    w.show();
    Settle();
    // The title block's second title line is the two label lines.
    TKPageFrame frame;
    w.PrepareOutputFrame(frame);
    EXPECT_EQ(frame.Texts.Text21b, "Fc;tot;i;d = 900.0 kN    sb = 12.0 mm  Rs;i;d = 400.0 kN   Rb;i;d = 500.0 kN");

    pylora::testing::TempDir dir;
    const auto file = dir.path() / "curve.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    QPrinter* previous = TKPrinterHelper::SetPrinter(&printer);
    bool scalingOffered = true, pageFit = false;
    const TUIPrintDialog::TExecHook saved = TUIPrintDialog::SetExecHook([&](QDialog& d) {
        auto& dlg = dynamic_cast<TUIPrintDialogWindow&>(d);
        scalingOffered = dlg.ManualRadio->isEnabled();
        pageFit = dlg.PageFitRadio->isChecked();
        return int(QDialog::Accepted);
    });
    w.PrintActionExecute();
    TUIPrintDialog::SetExecHook(saved);
    TKPrinterHelper::SetPrinter(previous);
    EXPECT_TRUE(boxes_.Requests.empty());
    EXPECT_FALSE(scalingOffered);
    EXPECT_TRUE(pageFit);
    EXPECT_FALSE(w.Printing);
    ASSERT_TRUE(std::filesystem::exists(file));
    int status = 0;
    pylora::testing::RunCommand("command -v pdftotext >/dev/null 2>&1", status);
    if (status != 0) GTEST_SKIP() << "pdftotext missing";
    const std::string text = pylora::testing::RunCommand("pdftotext '" + file.string() + "' - 2>/dev/null", status);
    for (const char* t : {"Load / Settlement Curve", "Fc;tot;i;d = 900.0 kN", "Rb;i;d = 500.0 kN"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// Results of a stand-in kernel say so in the window and in the drawing every output is made of;
// others do not.
TEST_F(CurveWindow, StandinResultsCarryTheNoticeInWindowAndDrawing)
{
    const std::string notice = "Calculated with the stand-in kernel: not a design calculation";
    for (const bool standin : {true, false}) {
        TPLLoadSettlementCurveGraph w;
        TPLCurveResults r = Results(800.0);
        r.Standin = standin;
        w.SetResults(r);
        w.resize(800, 600);
        w.show();
        Settle();
        EXPECT_EQ(w.StandinNoticeLabel->isVisible(), standin);
        EXPECT_EQ(Has(Texts(w.RecordOutput(QSize(800, 600))), notice), standin);
    }
}
