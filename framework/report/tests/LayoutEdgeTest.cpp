// Layout at the edges of the body and of the numbers: more cells than tab stops, columns beyond
// the paper, long table-of-contents and section titles, and start page numbers near the largest
// int.
#include "PyloraReportRoads.h"
#include "PyloraTest.h"

#include <climits>

#include "MKReportParameters.h"
#include "MKFontMetrics.h"
#include "MKReportDecoration.h"
#include "ReportTestBuilder.h"

namespace {

using namespace reporttest;

constexpr double kPtTol = 1e-6;

class LayoutEdgeTest : public ::testing::Test {
protected:
    TEnglish english;
    TTestReport report;
    TKReportSettings settings;
    void SetUp() override { report.SetReportSettings(&settings); }
};

double BodyRight(const TReportPages& pages)
{
    return pages.Body.X + pages.Body.Width;
}

// Every text run, line and box of the content pages ends inside the body.
void ExpectInsideBody(const TReportPages& pages)
{
    const double right = BodyRight(pages) + kPtTol;
    for (const TReportPage& page : pages.Pages) {
        if (page.IsFrontPage) continue;
        for (const TReportItem& item : page.Items) {
            if (const auto* t = std::get_if<TReportTextItem>(&item)) {
                EXPECT_LE(t->X + t->Width, right) << "\"" << t->Text << "\" at " << t->X;
            } else if (const auto* l = std::get_if<TReportLineItem>(&item)) {
                EXPECT_LE(std::max(l->X1, l->X2), right) << "line at " << l->X1;
            } else if (const auto* b = std::get_if<TReportBoxItem>(&item)) {
                EXPECT_LE(b->Box.X + b->Box.Width, right) << "box at " << b->Box.X;
            }
        }
    }
}

// The runs of the content pages in the order they were laid out, joined by blanks.
std::string ContentText(const TReportPages& pages)
{
    std::string text;
    for (const TReportPage& page : pages.Pages) {
        if (page.IsFrontPage) continue;
        for (const TReportItem& item : page.Items)
            if (const auto* t = std::get_if<TReportTextItem>(&item)) text += t->Text + " ";
    }
    return text;
}

TEST_F(LayoutEdgeTest, CellsBeyondTheTabStopsStayInsideTheBody)
{
    report.AddFormats = [](TKReportFormatList& f) {
        AddTableFormat(f, "Two", 2, 30.0);
        AddTableFormat(f, "Wide", 3, 80.0); // 244 mm: the last column lies partly beyond the body
        f.GetFormat(f.Count() - 1)->GridStyle = 1;
    };
    // Text lines in the one-stop text format with more tabs than it has stops.
    report.SampleSections.push_back({2,
                                     "Text",
                                     "Text",
                                     kSectionTextLines,
                                     "TextFormatId",
                                     {},
                                     {"\t\tSecond tab stop line",
                                      "\tFirst\tSecond tab stop with a long text that runs on\tThird cell"}});
    report.SampleSections.push_back({2,
                                     "Short",
                                     "Short table",
                                     kSectionTable,
                                     "Two",
                                     {"\tA\tB"},
                                     {"\ta\tb\tthird cell beyond the two columns of this table format, with a "
                                      "text that is long enough to run over the edge\tfourth"}});
    report.SampleSections.push_back({2,
                                     "Wide",
                                     "Wide table",
                                     kSectionTable,
                                     "Wide",
                                     {"\tLeft\tMiddle\tRight"},
                                     {"\tl\tm\tright cell text that is far too long", "\tl2\tm2\tr"}});
    const TReportPages pages = TestDoc::RenderPages(report);
    ExpectInsideBody(pages);

    // No text is lost: a line with more leading tabs than stops starts at the last stop, and
    // cells beyond the stops that do not fit beside them are wrapped onto the lines below.
    const TFound second = FindText(pages, "Second tab stop line");
    ASSERT_NE(second.Page, -1);
    EXPECT_NEAR(second.Item->X, FindText(pages, "First").Item->X, kPtTol);
    const std::string text = ContentText(pages);
    for (const char* whole : {"Second tab stop with a long text that runs on", "Third cell",
                              "third cell beyond the two columns of this table format, with a text that is "
                              "long enough to run over the edge",
                              "fourth"})
        EXPECT_NE(text.find(whole), std::string::npos) << whole << " in: " << text;
    // A cell of its own column that runs over the body's edge wraps below as well: never cut.
    std::string words;
    for (const TFound& t : FindTexts(pages, [](const std::string&) { return true; })) {
        EXPECT_FALSE(t.Item->Text.ends_with("...")) << t.Item->Text;
        words += t.Item->Text + " ";
    }
    for (const char* word : {"right", "cell", "text", "that", "is", "far", "too", "long"})
        EXPECT_NE(words.find(std::string(" ") + word + " "), std::string::npos) << word << " in: " << words;
    EXPECT_NE(FindText(pages, "r").Page, -1);

    // The wide table's boxes end at the body's right edge, closed by a line there.
    const TFound l2 = FindText(pages, "l2");
    ASSERT_NE(l2.Page, -1);
    bool closed = false;
    for (const TReportItem& item : pages.Pages[static_cast<size_t>(l2.Page)].Items)
        if (const auto* l = std::get_if<TReportLineItem>(&item))
            closed = closed || (std::abs(l->X1 - BodyRight(pages)) < kPtTol && l->X1 == l->X2);
    EXPECT_TRUE(closed);
}

TEST_F(LayoutEdgeTest, CellsThatFitAreLaidOutAsBefore)
{
    report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Two", 2, 30.0); };
    report.SampleSections.push_back(
        {2, "Short", "Short table", kSectionTable, "Two", {"\tA\tB"}, {"\tleft\tright", "\tx\ty\textra"}});
    const TReportPages pages = TestDoc::RenderPages(report);
    const double left = pages.Body.X + 4 * kPointsPerMM;
    EXPECT_NEAR(FindText(pages, "left").Item->X, left + 1 * kPointsPerMM, kPtTol);
    EXPECT_NEAR(FindText(pages, "right").Item->X, left + 31 * kPointsPerMM, kPtTol);
    // A cell without a tab stop that fits starts where the last column ends.
    EXPECT_NEAR(FindText(pages, "extra").Item->X, left + 60 * kPointsPerMM, kPtTol);
}

TEST_F(LayoutEdgeTest, LongTableOfContentsTitlesWrapAndKeepTheirPageNumbersClear)
{
    settings.HasTOCPageNumbers = true;
    settings.StartPageNumber = 7;
    const std::string title = "Verification of the bearing capacity of every pile of the foundation plan "
                              "with the load combinations of the ultimate and the serviceability limit states";
    report.SampleSections.push_back({2, "Long", title, kSectionTextLines, "TextFormatId", {}, {"\tbody"}});
    report.SampleSections.push_back({2, "After", "After", kSectionTextLines, "TextFormatId", {}, {"\tmore"}});
    const TReportPages pages = TestDoc::RenderPages(report);
    ExpectInsideBody(pages);

    // The table of contents is on the first content page; its title runs hold "1.1".
    const TReportPage& toc = pages.Pages[1];
    std::vector<const TReportTextItem*> lines;
    for (const TReportItem& item : toc.Items)
        if (const auto* t = std::get_if<TReportTextItem>(&item)) lines.push_back(t);
    auto at = std::find_if(lines.begin(), lines.end(), [](const TReportTextItem* t) {
        return t->Text.find("1.1 Verification") != std::string::npos;
    });
    ASSERT_NE(at, lines.end());
    // The wrapped title: continuation lines hang under the title's first word, one line apart.
    const std::size_t textStart = (*at)->Text.find("1.1 ") + 4;
    const double textX = (*at)->X + TextWidth((*at)->Text.substr(0, textStart), TFontFace::Regular, 9.0);
    std::string joined = (*at)->Text.substr(textStart);
    const TReportTextItem* last = *at;
    const TReportTextItem* number = nullptr;
    int titleLines = 1;
    for (auto it = at + 1; it != lines.end(); ++it) {
        if ((*it)->Text == "8") {
            number = *it;
            break;
        }
        EXPECT_NEAR((*it)->X, textX, kPtTol);
        EXPECT_NEAR((*it)->Y - last->Y, pages.LineHeight, kPtTol);
        joined += " " + (*it)->Text;
        last = *it;
        ++titleLines;
    }
    EXPECT_EQ(joined, title);
    ASSERT_NE(number, nullptr);
    EXPECT_GE(titleLines, 2);
    // The page number shares the title's last line and starts right of every title run.
    EXPECT_NEAR(number->Y, last->Y, kPtTol);
    for (auto it = at; *it != number; ++it)
        EXPECT_LT((*it)->X + (*it)->Width, number->X) << (*it)->Text;
}

TEST_F(LayoutEdgeTest, SectionTitlesWiderThanTheBodyAreWrapped)
{
    const std::string title = "A section title that is much wider than the body of the page, so that it has "
                              "to be wrapped onto a second and perhaps a third line of the heading font";
    report.SampleSections.push_back({1, "Long", title, kSectionTextLines, "TextFormatId", {}, {"\tbody text"}});
    const TReportPages pages = TestDoc::RenderPages(report);
    ExpectInsideBody(pages);
    const TFound first = FindTexts(pages, [](const std::string& s) { return s.rfind("2 A section", 0) == 0; }).back();
    ASSERT_NE(first.Item, nullptr);
    EXPECT_EQ(first.Item->Font.Size, 12.0);
    std::string joined = first.Item->Text.substr(2);
    double y = first.Item->Y;
    const TFound body = FindText(pages, "body text");
    for (const TReportItem& item : pages.Pages[static_cast<size_t>(first.Page)].Items) {
        const auto* t = std::get_if<TReportTextItem>(&item);
        if (!t || t->Y <= first.Item->Y || t->Y >= body.Item->Y || t->Font.Size != 12.0) continue;
        EXPECT_NEAR(t->X, first.Item->X + TextWidth("2 ", TFontFace::Bold, 12.0), kPtTol);
        EXPECT_NEAR(t->Y - y, 12.0 * kFontLineSpacing, kPtTol);
        y = t->Y;
        joined += " " + t->Text;
    }
    EXPECT_EQ(joined, title);
    EXPECT_GT(y, first.Item->Y);
    EXPECT_GT(body.Item->Y, y); // the body follows the whole title
}

TEST(LayoutPageNumbers, PrintedNumbersStopAtTheLargestInt)
{
    struct Case {
        int WriterPage, Start, Expected;
    } cases[] = {
        {1, 1, 1},
        {3, 5, 7},
        {1, 0, 0},
        {2, INT_MAX, INT_MAX},
        {1, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {1, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedPageNumberOf(c.WriterPage, c.Start), c.Expected) << c.WriterPage << " " << c.Start;
}

// A start page beyond what the report options take (set in memory, or read from an old settings
// file) is clamped to the largest the dialog takes: every page then has a number of its own.
TEST_F(LayoutEdgeTest, AStartPageNumberBeyondTheDialogsRangeNumbersEveryPageOnItsOwn)
{
    settings.HasTOCPageNumbers = true;
    settings.StartPageNumber = INT_MAX;
    report.SampleSections.push_back({1, "One", "One", kSectionTextLines, "TextFormatId", {}, {"\tone"}});
    report.SampleSections.push_back({1, "Two", "Two", kSectionTextLines, "TextFormatId", {}, {"\ttwo"}});
    const TReportPages pages = TestDoc::RenderPages(report);
    ASSERT_GE(pages.Pages.size(), 4u);
    const int first = StartPageNumberRange().Maximum;
    for (std::size_t p = 0; p < pages.Pages.size(); ++p)
        EXPECT_EQ(pages.Pages[p].PageNumber, first + static_cast<int>(p)) << p;
    const TKPageDecoration deco = BuildPageDecoration(pages, pages.Pages.back());
    bool found = false;
    for (const TReportItem& item : deco.Items)
        if (const auto* t = std::get_if<TReportTextItem>(&item); t && t->Text.rfind("Page", 0) == 0) {
            EXPECT_EQ(t->Text, "Page " + std::to_string(first + static_cast<int>(pages.Pages.size()) - 1));
            found = true;
        }
    EXPECT_TRUE(found);
}

} // namespace
