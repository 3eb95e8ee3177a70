// Page decoration: header and footer code lines, logo, rules, page frame and watermark.
#include <cmath>

#include "ExportSampleReport.h"
#include "MKFontMetrics.h"
#include "MKReportDecoration.h"
#include "PyloraTest.h"

using namespace pylora::testing;

namespace {

// Positions are sums and products of doubles, so they are compared within a tiny tolerance and not
// for equality.
constexpr double kPosTol = 1e-9; // points

// Each field has a text of its own, so a code that picks the wrong field shows up in the
// comparison.
TReportDecoration Values()
{
    TReportDecoration d;
    d.FileNameText = "Foundation A";
    d.ProgramText = "Pylora 1.0";
    d.DateText = "16-12-2026";
    d.TimeText = "13:14:15";
    d.ReportDateText = "01-02-2026";
    d.Title1 = "Bridge";
    d.Title2 = "North abutment";
    d.Title3 = "Phase 2";
    d.CompanyText = "Geo Consult B.V.";
    return d;
}

// Keeps the order in which the items were built; the tests below rely on it when they pick texts
// by index.
std::vector<TReportTextItem> Texts(const TKPageDecoration& deco)
{
    std::vector<TReportTextItem> out;
    for (const TReportItem& item : deco.Items)
        if (auto* t = std::get_if<TReportTextItem>(&item)) out.push_back(*t);
    return out;
}

// The items are copied, so the result stays valid when the decoration passed in is a temporary, as
// in the rule tests. T must be one of the item types a TReportItem can hold.
template <class T> std::vector<T> ItemsOf(const TKPageDecoration& deco)
{
    std::vector<T> out;
    for (const TReportItem& item : deco.Items)
        if (auto* t = std::get_if<T>(&item)) out.push_back(*t);
    return out;
}

// A decorated page of the sample layout with the given header and footer lines.
TReportPages Report(std::vector<std::string> header, std::vector<std::string> footer)
{
    SampleReportBuilder b(true);
    b.NewPage();
    // The number 7 is what %PAGE% must print in the tests; it is set on the last page, while the
    // first one serves as the front page.
    b.Report.Pages.back().PageNumber = 7;
    TReportDecoration& d = b.Report.Decoration;
    // The logo index and the baselines belong to the sample layout. They are saved here because
    // assigning Values() replaces the whole decoration, and put back after it.
    const int logo = d.LogoPicture;
    const auto hb = d.HeaderBaselines, fb = d.FooterBaselines;
    d = Values();
    d.LogoPicture = logo;
    d.HeaderLines = std::move(header);
    d.FooterLines = std::move(footer);
    d.HeaderBaselines = hb;
    d.FooterBaselines = fb;
    return b.Report;
}

} // namespace

TEST(Decoration, SplitsLinesAtTheMarkers)
{
    struct Case {
        const char* Line;
        TKHeaderFooterParts Parts;
    } cases[] = {
        {"A@CB@RC", {"A", "B", "C"}},
        {"@COnly centred", {"", "Only centred", ""}},
        {"Left@RRight", {"Left", "", "Right"}},
        {"No markers", {"No markers", "", ""}},
        {"@C@R", {"", "", ""}},
        {"mail@@Company", {"mail@@Company", "", ""}}, // "@@" is an escaped "@", no marker
        {"a@Cb@Cc@Rd", {"a", "b@Cc", "d"}},
        {"", {"", "", ""}},
    };
    // Only the first @C divides a line: "a@Cb@Cc@Rd" gives "a", "b@Cc" and "d", so the second @C
    // stays in the centre part as text. A line without markers is all left part.
    for (const Case& c : cases)
        EXPECT_EQ(SplitHeaderFooterLine(c.Line), c.Parts) << c.Line;
}

TEST(Decoration, ExpandsTheCodes)
{
    TReportDecoration d = Values();
    struct Case {
        const char* Part;
        bool ShowDate;
        const char* Expected;
    } cases[] = {
        {"Page %PAGE%", true, "Page 7"},
        {"%FILENAME% - %PROGRAM%", true, "Foundation A - Pylora 1.0"},
        {"%TITLE1%/%TITLE2%/%TITLE3%", true, "Bridge/North abutment/Phase 2"},
        {"%COMPANY%", true, "Geo Consult B.V."},
        {"x%NONE%y", true, "xy"},
        {"info@@quenlar.nl", true, "info@quenlar.nl"},
        {"%DATE% %TIME%", true, "16-12-2026 13:14:15"},
        {"%DATETIME%", true, "16-12-2026 13:14:15"},
        {"%REPORTDATE%", true, "01-02-2026"},
        // With dates switched off the date codes stay as they are; the others still expand.
        {"%DATE%|%TIME%|%DATETIME%|%REPORTDATE%|%PAGE%", false, "%DATE%|%TIME%|%DATETIME%|%REPORTDATE%|7"},
        {"%PAGE%%PAGE% 100%", true, "77 100%"},
    };
    // An unknown code between percent signs vanishes, so "x%NONE%y" becomes "xy", but a single
    // percent sign stays: "%PAGE%%PAGE% 100%" on page 7 gives "77 100%". ShowDate is set for each
    // case, since the cases share one decoration.
    for (const Case& c : cases) {
        d.ShowDate = c.ShowDate;
        EXPECT_EQ(ExpandDecorationCodes(c.Part, d, 7), c.Expected) << c.Part;
    }
    // A value that holds a code is printed as it stands, not expanded again.
    d.FileNameText = "plan %PAGE% @@";
    // The "@@" inside the value also stays doubled, although in the line itself it would become a
    // single "@".
    EXPECT_EQ(ExpandDecorationCodes("%FILENAME%", d, 3), "plan %PAGE% @@");
}

// The first line has a centre part only and the second has all three, which makes four texts:
// index 0 is the centred line, and 1 to 3 are left, centre and right of the second. Empty parts
// must not produce items.
TEST(Decoration, PartsAreAlignedLeftCentredAndRight)
{
    const TReportPages r = Report({"@CCentre only", "L %PAGE%@CC@RR"}, {});
    const TKPageDecoration deco = BuildPageDecoration(r, r.Pages.back());
    const auto texts = Texts(deco);
    ASSERT_EQ(texts.size(), 4u);
    const TReportRect& body = r.Body;
    EXPECT_EQ(texts[0].Text, "Centre only");
    // A centred text has its middle on the middle of the body, so half its width is added to its
    // left edge.
    EXPECT_NEAR(texts[0].X + texts[0].Width / 2, body.X + body.Width / 2, kPosTol);
    EXPECT_EQ(texts[1].Text, "L 7");
    EXPECT_NEAR(texts[1].X, body.X, kPosTol);
    EXPECT_NEAR(texts[3].X + texts[3].Width, body.X + body.Width, kPosTol);
    // The right alignment above holds only as well as the measured width, so the width itself is
    // checked against the bold 9 point font.
    EXPECT_NEAR(texts[3].Width, TextWidth("R", TFontFace::Bold, 9.0), kPosTol);
    // Header lines on their baselines, in the header font.
    EXPECT_NEAR(texts[0].Y, r.Decoration.HeaderBaselines[0], kPosTol);
    EXPECT_TRUE(texts[0].Font.Bold);
}

TEST(Decoration, LogoPartDrawsTheLogoInsteadOfText)
{
    const TReportPages r = Report({"%LOGO%@C%COMPANY%@R%LOGO%"}, {"%LOGO%@RPage %PAGE%"});
    const TKPageDecoration deco = BuildPageDecoration(r, r.Pages.back());
    const auto pics = ItemsOf<TReportPictureItem>(deco);
    // Two logos in the header and one in the footer, in that order; the indexes below depend on
    // it.
    ASSERT_EQ(pics.size(), 3u);
    const TReportPicture& logo = r.Pictures[static_cast<size_t>(r.Decoration.LogoPicture)];
    // The cast keeps the division from being done in whole numbers, which would cut off the
    // fraction of the ratio.
    const double ratio = static_cast<double>(logo.Width) / logo.Height;
    // Header, left: at the left margin, header-area high, bottom edge on the body's top.
    EXPECT_NEAR(pics[0].Box.X, r.Body.X, kPosTol);
    EXPECT_NEAR(pics[0].Box.Height, r.HeaderArea.Height, kPosTol);
    EXPECT_NEAR(pics[0].Box.Y + pics[0].Box.Height, r.Body.Y, kPosTol);
    EXPECT_NEAR(pics[0].Box.Width, pics[0].Box.Height * ratio, kPosTol);
    // Header, right: ends at the body's right edge.
    EXPECT_NEAR(pics[1].Box.X + pics[1].Box.Width, r.Body.X + r.Body.Width, kPosTol);
    // Footer: footer-area high, bottom edge at the bottom of the footer area.
    EXPECT_NEAR(pics[2].Box.Height, r.FooterArea.Height, kPosTol);
    EXPECT_NEAR(pics[2].Box.Y + pics[2].Box.Height, r.FooterArea.Y + r.FooterArea.Height, kPosTol);
    const auto texts = Texts(deco);
    // Only the company name and the page number are left as text; the loop below makes sure that
    // no logo code was printed beside its picture.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "Geo Consult B.V.");
    EXPECT_EQ(texts[1].Text, "Page 7");
    for (const auto& t : texts)
        EXPECT_EQ(t.Text.find("LOGO"), std::string::npos);
}

TEST(Decoration, WithoutLogoALogoPartPrintsNothing)
{
    TReportPages r = Report({"%LOGO%@RX"}, {});
    // An index of -1 means that the report has no logo picture. The logo part then leaves neither
    // a picture nor its code, and the right part is still printed.
    r.Decoration.LogoPicture = -1;
    const TKPageDecoration deco = BuildPageDecoration(r, r.Pages.back());
    EXPECT_TRUE(ItemsOf<TReportPictureItem>(deco).empty());
    ASSERT_EQ(Texts(deco).size(), 1u);
    EXPECT_EQ(Texts(deco)[0].Text, "X");
}

// Kind 0 draws nothing, 1 one thin line, 2 two thin lines and 3 one thick line.
TEST(Decoration, RulesOfTheFourKinds)
{
    struct Case {
        int Kind;
        size_t Lines;
        double Pen;
    } cases[] = {{0, 0, 0}, {1, 1, 0.5}, {2, 2, 0.5}, {3, 1, 2.0}};
    for (const Case& c : cases) {
        TReportPages r = Report({"H"}, {"F"});
        r.Decoration.HeaderRule = c.Kind;
        // Switched off so that the lines counted can only come from the header.
        r.Decoration.FooterRule = 0;
        const auto lines = ItemsOf<TReportLineItem>(BuildPageDecoration(r, r.Pages.back()));
        // Stops the test on a wrong count, before lines[0] and lines[1] are read below.
        ASSERT_EQ(lines.size(), c.Lines) << c.Kind;
        for (const auto& l : lines) {
            EXPECT_NEAR(l.PenWidth, c.Pen, kPosTol);
            EXPECT_NEAR(l.X1, r.Body.X, kPosTol);
            EXPECT_NEAR(l.X2, r.Body.X + r.Body.Width, kPosTol);
        }
        if (c.Lines > 0) {
            EXPECT_NEAR(lines[0].Y1, r.Body.Y, kPosTol);
        }
        if (c.Lines == 2) {
            // The two lines of a double rule lie half a millimetre apart, converted to points
            // because the page is measured in points.
            EXPECT_NEAR(lines[1].Y1 - lines[0].Y1, 0.5 * kPointsPerMM, kPosTol);
        }
    }
    TReportPages r = Report({}, {"F"});
    r.Decoration.HeaderRule = 0;
    r.Decoration.FooterRule = 2;
    const auto lines = ItemsOf<TReportLineItem>(BuildPageDecoration(r, r.Pages.back()));
    ASSERT_EQ(lines.size(), 2u);
    // The first footer line lies on the bottom edge of the body and the second below it, as Y
    // grows down the page.
    EXPECT_NEAR(lines[0].Y1, r.Body.Y + r.Body.Height, kPosTol);
    EXPECT_GT(lines[1].Y1, lines[0].Y1);
}

TEST(Decoration, FrameWatermarkAndTheFrontPage)
{
    TReportPages r = Report({"H"}, {"F"});
    r.Decoration.PageFrame = true;
    r.Decoration.WatermarkKind = 5;
    const TKPageDecoration deco = BuildPageDecoration(r, r.Pages.back());
    const auto boxes = ItemsOf<TReportBoxItem>(deco);
    // The frame is three separate boxes, in the order header, body, footer, and not one box around
    // the page.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].Box, r.HeaderArea);
    EXPECT_EQ(boxes[1].Box, r.Body);
    EXPECT_EQ(boxes[2].Box, r.FooterArea);
    ASSERT_TRUE(deco.Watermark.On);
    EXPECT_EQ(deco.Watermark.Text, "EVALUATION VERSION");
    EXPECT_EQ(deco.Watermark.Area, r.Body);
    // It fills the body along its diagonal.
    EXPECT_NEAR(deco.Watermark.TextWidth, 0.85 * std::hypot(r.Body.Width, r.Body.Height), 1e-6);
    EXPECT_NEAR(deco.Watermark.Angle, std::atan2(r.Body.Height, r.Body.Width) * 180 / M_PI, 1e-9);
    // The front page carries no frame, header or footer, but the watermark all the same.
    const TKPageDecoration front = BuildPageDecoration(r, r.Pages.front());
    EXPECT_TRUE(front.Items.empty());
    ASSERT_TRUE(front.Watermark.On);
    EXPECT_EQ(front.Watermark.Text, deco.Watermark.Text);
    EXPECT_EQ(front.Watermark.Area, r.Body);
    // Kinds 0 and 1 carry no watermark, and neither does 6, which lies beyond the last kind with a
    // text.
    for (int kind : {0, 1, 6}) {
        r.Decoration.WatermarkKind = kind;
        EXPECT_FALSE(BuildPageDecoration(r, r.Pages.back()).Watermark.On) << kind;
        EXPECT_FALSE(BuildPageDecoration(r, r.Pages.front()).Watermark.On) << kind;
    }
    EXPECT_EQ(WatermarkText(2), "DEVELOPMENT VERSION");
    EXPECT_EQ(WatermarkText(3), "PRE-ALPHA VERSION");
    EXPECT_EQ(WatermarkText(4), "ALPHA VERSION");
}

TEST(Decoration, HeaderAndFooterSwitchedOff)
{
    TReportPages r = Report({"H"}, {"F"});
    r.Decoration.HeaderOn = false;
    r.Decoration.FooterOn = false;
    // Both rules are asked for on purpose: with header and footer off, their rules must disappear
    // together with the texts.
    r.Decoration.HeaderRule = r.Decoration.FooterRule = 1;
    EXPECT_TRUE(BuildPageDecoration(r, r.Pages.back()).Items.empty());
}
