// Layout of built reports into pages: page breaks, repeated table headers, keep-lines, the
// table of contents with page numbers, pictures, shortened cells and the page geometry.
#include "PyloraReportRoads.h"
#include "PyloraTest.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "MKFontMetrics.h"
#include "MKReportStyledText.h"
#include "MKReportText.h"
#include "ReportTestBuilder.h"

namespace {

using namespace reporttest;

constexpr double kPtTol = 1e-6; // points

std::vector<std::string> Rows(const std::string& prefix, int n, const std::string& extra = "")
{
    std::vector<std::string> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back("\t" + prefix + " " + std::to_string(i) + extra);
    return rows;
}

class LayoutTest : public ::testing::Test {
protected:
    TEnglish english;
    TTestReport report;
    TKReportSettings settings;
    void SetUp() override { report.SetReportSettings(&settings); }
};

TEST_F(LayoutTest, TableOverAPageRepeatsItsHeader)
{
    report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Grid", 3, 30.0); };
    report.SampleSections.push_back({2,
                                     "Loads",
                                     "Loads",
                                     kSectionTable,
                                     "Grid",
                                     {"\tName\tValue\tUnit"},
                                     Rows("load", 150, "\t12.5\tkN")});
    const TReportPages pages = TestDoc::RenderPages(report);
    const auto rows = FindTexts(pages, [](const std::string& s) { return s.rfind("load ", 0) == 0; });
    ASSERT_EQ(rows.size(), 150u);
    const int first = rows.front().Page, last = rows.back().Page;
    ASSERT_GE(last - first, 1) << "the table should need two pages";
    for (int p = first; p <= last; ++p) {
        const auto headers = FindTexts(pages, [](const std::string& s) { return s == "Name"; });
        const auto onPage =
            std::count_if(headers.begin(), headers.end(), [&](const TFound& f) { return f.Page == p; });
        EXPECT_EQ(onPage, 1) << "page " << p;
        const TFound header =
            *std::find_if(headers.begin(), headers.end(), [&](const TFound& f) { return f.Page == p; });
        const auto firstRow =
            std::find_if(rows.begin(), rows.end(), [&](const TFound& f) { return f.Page == p; });
        EXPECT_LT(header.Item->Y, firstRow->Item->Y) << "page " << p;
        // The row right below the header is one line lower.
        EXPECT_NEAR(firstRow->Item->Y - header.Item->Y, pages.LineHeight, kPtTol);
    }
    // Every row lies inside the body.
    for (const TFound& r : rows)
        EXPECT_LE(r.Item->Y + 9.0 * kFontDescent, pages.Body.Y + pages.Body.Height + kPtTol);
    EXPECT_EQ(FindText(pages, "End of Report").Page, static_cast<int>(pages.Pages.size()) - 1);
}

// The number of lines left at a baseline, counted the way the body is filled.
int LinesLeftAt(const TReportPages& pages, double baseline)
{
    const double bottom = pages.Body.Y + pages.Body.Height - 9.0 * kFontDescent;
    if (baseline > bottom + kPtTol) return 0;
    return static_cast<int>(std::floor((bottom - baseline) / pages.LineHeight + 1e-6)) + 1;
}

TEST_F(LayoutTest, KeepLinesStartsTheSectionOnANewPage)
{
    report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Grid", 2, 30.0); };
    // Fill the first content page so that a given number of lines is left, then a table with
    // KeepLines 4: it moves to the next page exactly when no more than four lines are left.
    bool sawBreak = false, sawStay = false;
    for (int filler = 40; filler < 75; ++filler) {
        TTestReport r;
        r.SetReportSettings(&settings);
        r.AddFormats = report.AddFormats;
        r.SampleSections.push_back(
            {2, "Fill", "Filler", kSectionTextLines, "TextFormatId", {}, Rows("fill", filler)});
        r.SampleSections.push_back(
            {2, "Table", "Table", kSectionTable, "Grid", {"\tA\tB"}, Rows("row", 3), {}, {}, 4});
        const TReportPages pages = TestDoc::RenderPages(r);
        const auto fill = FindTexts(pages, [](const std::string& s) { return s.rfind("fill ", 0) == 0; });
        const TFound title = FindText(pages, "1.2 Table");
        ASSERT_NE(title.Page, -1);
        const TFound lastFill = fill.back();
        if (lastFill.Page != fill.front().Page) break; // the filler itself ran over
        const int left = LinesLeftAt(pages, lastFill.Item->Y + pages.LineHeight);
        if (left <= 4 && left > 0) {
            EXPECT_EQ(title.Page, lastFill.Page + 1) << left << " lines left";
            sawBreak = true;
        } else if (left > 4) {
            EXPECT_EQ(title.Page, lastFill.Page) << left << " lines left";
            sawStay = sawStay || left == 5;
        }
    }
    EXPECT_TRUE(sawBreak);
    EXPECT_TRUE(sawStay);
}

// A block of text lines over a page break: neither its first line alone at the foot of a page
// nor its last line alone at the head of the next ("-interval [m] : 0.50" of the model options).
TEST_F(LayoutTest, NoLineOfABlockStandsAloneAcrossAPageBreak)
{
    bool sawLastMoved = false;
    for (int filler = 40; filler < 80; ++filler) {
        TTestReport r;
        r.SetReportSettings(&settings);
        std::vector<std::string> para = Rows("para", 5);
        para.push_back("  ");
        r.SampleSections.push_back(
            {2, "Fill", "Filler", kSectionTextLines, "TextFormatId", {}, Rows("fill", filler)});
        r.SampleSections.push_back({2, "Para", "Options", kSectionTextLines, "TextFormatId", {}, para});
        const TReportPages pages = TestDoc::RenderPages(r);
        const auto lines = FindTexts(pages, [](const std::string& s) { return s.rfind("para ", 0) == 0; });
        ASSERT_EQ(lines.size(), 5u);
        SCOPED_TRACE("filler " + std::to_string(filler));
        EXPECT_EQ(lines[0].Page, lines[1].Page) << "the first line alone at the foot of a page";
        EXPECT_EQ(lines[3].Page, lines[4].Page) << "the last line alone at the head of a page";
        sawLastMoved = sawLastMoved || (lines[2].Page != lines[3].Page);
    }
    EXPECT_TRUE(sawLastMoved) << "no filler put the break inside the block";
}

TEST_F(LayoutTest, ChaptersStartNewPagesButNotRightAtTheTop)
{
    report.SampleSections.push_back(
        {2, "Intro", "Introduction", kSectionTextLines, "TextFormatId", {}, Rows("intro", 3)});
    report.SampleSections.push_back(
        {1, "Piles", "Piles", kSectionTextLines, "TextFormatId", {}, Rows("pile", 3)});
    report.SampleSections.push_back(
        {2, "Forced", "Forced", kSectionTextLines, "TextFormatId", {}, Rows("forced", 2), {}, {}, 4, true});
    const TReportPages pages = TestDoc::RenderPages(report);
    ASSERT_TRUE(pages.Pages[0].IsFrontPage);
    EXPECT_FALSE(pages.Pages[0].Decorated);
    // The table of contents is a level-1 section at the top of the first content page: no
    // extra page before it.
    EXPECT_EQ(FindTitle(pages, "1 Table of Contents").Page, 1);
    EXPECT_EQ(FindText(pages, "1.1 Introduction").Page, 1);
    EXPECT_EQ(FindTitle(pages, "2 Piles").Page, 2);
    EXPECT_EQ(FindText(pages, "2.1 Forced").Page, 3); // page break before
    EXPECT_EQ(pages.Pages[2].PageNumber, 3);
}

TEST_F(LayoutTest, TableOfContentsListsSelectedTitledSectionsWithTheirPages)
{
    report.SampleSections.push_back({2, "A", "Alpha", kSectionTextLines, "TextFormatId", {}, Rows("a", 2)});
    report.SampleSections.push_back({3, "A1", "", kSectionTextLines, "TextFormatId", {}, Rows("a-more", 2)});
    report.SampleSections.push_back({2, "B", "Beta", kSectionTextLines, "TextFormatId", {}, Rows("b", 2)});
    report.SampleSections.push_back({3, "B1", "", kSectionTextLines, "TextFormatId", {}, Rows("b-more", 2)});
    report.SampleSections.push_back({1, "C", "Gamma", kSectionTextLines, "TextFormatId", {}, Rows("c", 2)});
    settings.DeselectionList = {"b"};
    settings.StartPageNumber = 5;
    const TReportPages pages = TestDoc::RenderPages(report);
    // Printed: the table of contents and Alpha on page 2 (+4), Gamma on page 3 (+4).
    EXPECT_EQ(FindTitle(pages, "2 Gamma").Page, 2);
    const auto toc =
        FindTexts(pages, [](const std::string& s) { return s.find("Alpha") != std::string::npos; });
    ASSERT_EQ(toc.size(), 2u); // the table of contents line and the title
    EXPECT_EQ(toc[0].Item->Text, "    1.1 Alpha");
    EXPECT_TRUE(
        FindTexts(pages, [](const std::string& s) { return s.find("Beta") != std::string::npos; }).empty());
    EXPECT_EQ(FindText(pages, "b-more 0").Page, -1); // the continuation goes with its section
    EXPECT_NE(FindText(pages, "a-more 0").Page, -1);
    // Page numbers of the first pass, right-aligned in the second column.
    const TFound gammaLine = FindTitle(pages, "2 Gamma");
    const auto numbers = FindTexts(pages, [](const std::string& s) { return s == "6" || s == "7"; });
    ASSERT_EQ(numbers.size(), 3u); // table of contents, Alpha, Gamma
    EXPECT_EQ(numbers[0].Item->Text, "6");
    EXPECT_EQ(numbers[1].Item->Text, "6");
    EXPECT_EQ(numbers[2].Item->Text, "7");
    EXPECT_EQ(pages.Pages[gammaLine.Page].PageNumber, 7);
    const double right = pages.Body.X + (2.0 + 140.0 + 20.0 - 2.0) * kPointsPerMM;
    EXPECT_NEAR(numbers[2].Item->X + numbers[2].Item->Width, right, kPtTol);

    // Without page numbers: one pass, no numbers.
    TTestReport plain;
    plain.SampleSections = report.SampleSections;
    TKReportSettings noNumbers;
    noNumbers.HasTOCPageNumbers = false;
    plain.SetReportSettings(&noNumbers);
    const TReportPages second = TestDoc::RenderPages(plain);
    EXPECT_TRUE(FindTexts(second, [](const std::string& s) { return s == "2" || s == "3"; }).empty());
    EXPECT_LT(plain.Prepared, report.Prepared);
}

TEST_F(LayoutTest, PictureIsFittedToItsBox)
{
    TSampleSection sample{2, "Pic", "Top view", kSectionPicture};
    sample.Picture = RgbPicture(800, 400);
    report.SampleSections.push_back(sample);
    TSampleSection tall{2, "Tall", "Profile", kSectionPicture};
    tall.Picture = RgbPicture(100, 400);
    report.SampleSections.push_back(tall);
    const TReportPages pages = TestDoc::RenderPages(report);
    std::vector<TReportPictureItem> boxes;
    for (const TReportPage& page : pages.Pages)
        for (const TReportItem& item : page.Items)
            if (const auto* p = std::get_if<TReportPictureItem>(&item)) boxes.push_back(*p);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].Box.Width, 6.0 * kPointsPerInch, kPtTol);
    EXPECT_NEAR(boxes[0].Box.Height, 3.0 * kPointsPerInch, kPtTol);
    EXPECT_NEAR(boxes[1].Box.Width, 1.5 * kPointsPerInch, kPtTol);
    EXPECT_NEAR(boxes[1].Box.Height, 6.0 * kPointsPerInch, kPtTol);
    EXPECT_EQ(pages.Pictures[static_cast<std::size_t>(boxes[0].Picture)].Width, 800);
    // The tall picture does not fit under the first one: it starts a new page, inside the body.
    const TFound second = FindText(pages, "1.2 Profile");
    EXPECT_EQ(second.Page, FindText(pages, "1.1 Top view").Page + 1);
    EXPECT_LE(boxes[1].Box.Y + boxes[1].Box.Height, pages.Body.Y + pages.Body.Height + kPtTol);
}

// A picture box larger than the paper is drawn scaled to the body; the start of its section
// tests that box, so the title and the picture stand on one page, the picture below the title.
TEST_F(LayoutTest, OversizedPictureStaysWithItsTitle)
{
    report.SampleSections.push_back(
        {2, "Text", "Before", kSectionTextLines, "TextFormatId", {}, {"\tA line before the picture"}});
    TSampleSection big{2, "Big", "Site plan", kSectionPicture};
    big.Picture = RgbPicture(500, 800);
    big.PictureWidth = 50.0;
    big.PictureHeight = 80.0;
    big.ScalePicture = false;
    report.SampleSections.push_back(big);
    const TReportPages pages = TestDoc::RenderPages(report);
    int picturePage = -1;
    TReportPictureItem box;
    for (std::size_t p = 0; p < pages.Pages.size(); ++p)
        for (const TReportItem& item : pages.Pages[p].Items)
            if (const auto* pic = std::get_if<TReportPictureItem>(&item)) {
                picturePage = static_cast<int>(p);
                box = *pic;
            }
    ASSERT_NE(picturePage, -1);
    const TFound title = FindTitle(pages, "1.2 Site plan");
    ASSERT_NE(title.Page, -1);
    EXPECT_EQ(title.Page, picturePage);
    EXPECT_EQ(FindText(pages, "A line before the picture").Page + 1, picturePage);
    EXPECT_GT(box.Box.Y, title.Item->Y); // below its title
    EXPECT_LE(box.Box.Y + box.Box.Height, pages.Body.Y + pages.Body.Height + kPtTol);
    EXPECT_LE(box.Box.Width, pages.Body.Width + kPtTol);
    EXPECT_NEAR(box.Box.Width / box.Box.Height, 50.0 / 80.0, 1e-9); // the box's own shape
    EXPECT_GT(box.Box.Height, 0.8 * pages.Body.Height);
}

// A heading never ends a page: a heading without lines of its own goes to the next page with
// the picture or the table (header and first row) that follows it, a titled table with its
// header and first row, whatever the room the text before them leaves.
TEST_F(LayoutTest, HeadingsStayWithWhatFollowsThem)
{
    report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Grid", 2, 30.0); };
    for (int fill = 30; fill <= 62; ++fill) {
        SCOPED_TRACE(fill);
        report.SampleSections.clear();
        report.SampleSections.push_back({2, "Fill", "Fill", kSectionTextLines, "", {}, Rows("filler", fill)});
        report.SampleSections.push_back({3, "Head", "View of the plan", kSectionTextLines, "", {}, {}, {}, {}, 0});
        TSampleSection picture{4, "Pic", "", kSectionPicture};
        picture.Picture = RgbPicture(600, 300);
        picture.KeepLines = 0;
        report.SampleSections.push_back(picture);
        report.SampleSections.push_back({2, "Table", "Loads", kSectionTable, "Grid", {"\tName\tValue", "\t\t[kN]"},
                                         Rows("load", 3, "\t1"), {}, {}, 0});
        const TReportPages pages = TestDoc::RenderPages(report);
        int picturePage = -1;
        for (std::size_t p = 0; p < pages.Pages.size(); ++p)
            for (const TReportItem& item : pages.Pages[p].Items)
                if (std::get_if<TReportPictureItem>(&item)) picturePage = static_cast<int>(p);
        const TFound head = FindTitle(pages, "1.1.1 View of the plan");
        ASSERT_NE(head.Page, -1);
        EXPECT_EQ(head.Page, picturePage);
        const TFound table = FindTitle(pages, "1.2 Loads");
        ASSERT_NE(table.Page, -1);
        EXPECT_EQ(table.Page, FindText(pages, "Name").Page);
        EXPECT_EQ(table.Page, FindText(pages, "load 0").Page);
    }
}

// A heading without lines of its own, or with blank lines only, stays with the first text after
// it, here the header and first row of the untitled table that follows, at every fill of the page
// before, also when that table keeps its first lines together (KeepLines).
TEST_F(LayoutTest, AHeadingWithOnlyBlankLinesStaysWithTheTableAfterIt)
{
    report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Grid", 2, 30.0); };
    for (int fill = 40; fill <= 75; ++fill)
      for (const int keep : {0, 4})
      for (const std::vector<std::string>& own : {std::vector<std::string>{}, std::vector<std::string>{" ", ""}}) {
        SCOPED_TRACE(testing::Message() << fill << " " << keep << " " << own.size());
        report.SampleSections.clear();
        report.SampleSections.push_back({2, "Fill", "Fill", kSectionTextLines, "", {}, Rows("filler", fill)});
        report.SampleSections.push_back({3, "Head", "Summary", kSectionTextLines, "", {}, own, {}, {}, 0});
        report.SampleSections.push_back({3, "Table", "", kSectionTable, "Grid", {"\tName\tValue", "\t\t[kN]", "\tx\ty"},
                                         Rows("load", 3, "\t1"), {}, {}, keep});
        const TReportPages pages = TestDoc::RenderPages(report);
        const TFound head = FindTitle(pages, "1.1.1 Summary");
        ASSERT_NE(head.Page, -1);
        EXPECT_EQ(head.Page, FindText(pages, "Name").Page);
        EXPECT_EQ(head.Page, FindText(pages, "load 0").Page);
    }
}

// A table's header never ends a page, whatever the fill of the page before it: the header goes
// to the next page with its first row. A row wrapped onto several lines keeps them on one page.
TEST_F(LayoutTest, ATableHeaderStaysWithItsFirstRowAndARowWithItsLines)
{
    // As wide as the body: a name column has no room to take.
    report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Grid", 2, 82.0); };
    for (int fill = 30; fill <= 100; ++fill) { // every place on a page
        SCOPED_TRACE(fill);
        report.SampleSections.clear();
        report.SampleSections.push_back({2, "Fill", "Fill", kSectionTextLines, "", {}, Rows("filler", fill)});
        std::vector<std::string> rows = Rows("load", 3, "\t1");
        // The first row's name wraps onto three lines in its column.
        rows.front() = "\tfirst" + std::string(30, ' ') + "second third fourth fifth sixth" + std::string(60, ' ') + "seventh\t1";
        report.SampleSections.push_back(
            {3, "Table", "", kSectionTable, "Grid", {"\tName\tValue", "\t\t[kN]"}, rows, {}, {}, 0}); // no KeepLines
        const TReportPages pages = TestDoc::RenderPages(report);
        const TFound header = FindText(pages, "Name"), unit = FindText(pages, "[kN]");
        const auto firstLine = FindTexts(pages, [](const std::string& t) { return t.starts_with("first"); });
        const auto lastLine = FindTexts(pages, [](const std::string& t) { return t.ends_with("seventh"); });
        ASSERT_NE(header.Page, -1);
        ASSERT_EQ(firstLine.size(), 1u);
        ASSERT_EQ(lastLine.size(), 1u);
        const TFound first = firstLine.front(), last = lastLine.front();
        EXPECT_GT(last.Item->Y, first.Item->Y); // wrapped
        EXPECT_EQ(header.Page, unit.Page);
        EXPECT_EQ(header.Page, first.Page);
        EXPECT_EQ(first.Page, last.Page);
    }
}

// Nothing in a table is shortened and no figure or word is split. A column narrower than its
// widest figure, choice or word takes the room the body has beside the table, a name column
// then what it needs to stand on one line; a table wider than the body even so is laid out
// smaller, its font and columns alike, every cell inside the body; on the character grid of the
// text output, which cannot be made smaller, it runs past the body instead. Every character is
// printed, each figure as one run.
TEST_F(LayoutTest, OverWideCellsWidenTheirColumnOrTheTableIsLaidOutSmaller)
{
    const std::string longName = "Extraordinarily long pile type name";
    const std::string figure = "123456789012345678901234";
    struct Case {
        double gap; // where a fourth column stands beyond the first three (0: none)
        bool grid;
    };
    for (const Case c : {Case{0.0, false}, Case{200.0, false}, Case{200.0, true}}) {
        SCOPED_TRACE(testing::Message() << c.gap << " " << c.grid);
        const double gap = c.gap;
        report.AddFormats = [gap](TKReportFormatList& f) {
            TKReportFormat* n = f.AddNewFormat(-1);
            n->Id = "Narrow";
            n->AddColumn(kJustifyCenter, kJustifyLeft, 4.0, 20.0, 1.0, 10, 0);
            n->AddColumn(kJustifyCenter, kJustifyRight, kPositionAfterPrevious, 20.0, 1.0, 10, 0);
            n->AddColumn(kJustifyCenter, kJustifyCenter, kPositionAfterPrevious, 12.0, 1.0, 10, 0);
            if (gap > 0.0) n->AddColumn(kJustifyCenter, kJustifyLeft, gap, 10.0, 1.0, 10, 0);
        };
        report.SampleSections.clear();
        report.SampleSections.push_back({2, "T", "Cells", kSectionTable, "Narrow", {"\tA\tB\tC\tHeadingword"},
                                         {"\t<b>" + longName + "</b>\t" + figure + "\t<r>Standaard</r>\tlast",
                                          "\tnext\t1\tx"}});
        std::optional<TKCharacterGridScope> grid; // as the text export lays out
        if (c.grid) grid.emplace(kPointsPerInch / kTextCharsPerInch, kPointsPerInch / kTextLinesPerInch);
        const TReportPages pages = TestDoc::RenderPages(report);
        grid.reset();
        const auto texts = FindTexts(pages, [](const std::string&) { return true; });
        for (const TFound& t : texts)
            EXPECT_FALSE(t.Item->Text.ends_with("..")) << t.Item->Text;
        // The name: every letter in order, in bold, split at blanks only.
        const auto parts = FindTexts(pages, [&](const std::string& s) { return s.size() >= 4 && longName.find(s) != std::string::npos; });
        ASSERT_GE(parts.size(), 1u);
        std::string whole;
        for (const TFound& part : parts) {
            EXPECT_TRUE(part.Item->Font.Bold);
            whole += (whole.empty() ? "" : " ") + part.Item->Text;
        }
        EXPECT_EQ(whole, longName);
        // The figure and the choice whole, on the row's first line, in their order and style.
        const TFound whole24 = FindText(pages, figure);
        const TFound choice = FindText(pages, "Standaard");
        ASSERT_NE(whole24.Page, -1);
        ASSERT_NE(choice.Page, -1);
        EXPECT_EQ(choice.Item->Font.Color, kReportRed);
        EXPECT_EQ(whole24.Item->Y, parts.front().Item->Y);
        EXPECT_EQ(choice.Item->Y, parts.front().Item->Y);
        EXPECT_GT(whole24.Item->X, parts.front().Item->X + parts.front().Item->Width);
        EXPECT_GT(choice.Item->X, whole24.Item->X + whole24.Item->Width);
        const double bodyRight = pages.Body.X + pages.Body.Width;
        const double size = whole24.Item->Font.Size;
        if (gap == 0.0) {
            // Room beside the table: the name on one line, at the body's size.
            EXPECT_EQ(parts.size(), 1u);
            EXPECT_EQ(size, 9.0);
        } else if (!c.grid) {
            // Wider than the body: smaller, the whole table inside the body.
            EXPECT_LT(size, 9.0);
            for (const TFound& t : texts)
                EXPECT_LE(t.Item->X + t.Item->Width, bodyRight + 0.1 * kPointsPerMM) << t.Item->Text;
            EXPECT_EQ(FindText(pages, "next").Item->Font.Size, size);
        } else {
            // On the grid the row runs past the body, its last cell on the row's line.
            const TFound last = FindText(pages, "last");
            ASSERT_NE(last.Page, -1);
            EXPECT_EQ(last.Item->Y, parts.front().Item->Y);
            EXPECT_GT(last.Item->X, bodyRight);
        }
    }

    // The shortening itself: tags stay where they were, a closing tag beyond the cut goes last.
    const std::string fitted = FitCellToRoom(
        "<i>abcdefghij</i>", TextWidth("abc...", TFontFace::Regular, 9.0), TFontFace::Regular, 9.0);
    EXPECT_EQ(fitted, "<i>abc...</i>");
    EXPECT_EQ(FitCellToRoom("<u>short</u>", 100.0, TFontFace::Regular, 9.0), "<u>short</u>");

    // A name padded with blanks is measured without them: it is not shortened when the name
    // itself fits, and a name too long is cut over its letters, not over the blanks.
    const double name = TextWidth("CPT-01", TFontFace::Regular, 9.0);
    EXPECT_EQ(FitCellToRoom("CPT-01        ", name, TFontFace::Regular, 9.0), "CPT-01");
    EXPECT_EQ(FitCellToRoom("CPT-01  ", 100.0, TFontFace::Regular, 9.0), "CPT-01  ");
    EXPECT_EQ(FitCellToRoom("abcdefghij    ", TextWidth("abc...", TFontFace::Regular, 9.0),
                            TFontFace::Regular, 9.0),
              "abc...");
}

TEST_F(LayoutTest, StyleTagsBecomeRunAttributes)
{
    report.SampleSections.push_back({2,
                                     "S",
                                     "Styles",
                                     kSectionTextLines,
                                     "TextFormatId",
                                     {},
                                     {"\tplain <b>bold <i>both</i></b> <u>under</u> <s>struck</s> <r>red"}});
    const TReportPages pages = TestDoc::RenderPages(report);
    struct Case {
        const char* text;
        bool bold, italic, underline, strike;
        TReportColor color;
    };
    const Case cases[] = {
        {"plain ", false, false, false, false, kReportBlack},
        {"bold ", true, false, false, false, kReportBlack},
        {"both", true, true, false, false, kReportBlack},
        {"under", false, false, true, false, kReportBlack},
        {"struck", false, false, false, true, kReportBlack},
        {"red", false, false, false, false, kReportRed},
    };
    double x = -1.0;
    for (const Case& c : cases) {
        const TFound f = FindText(pages, c.text);
        ASSERT_NE(f.Page, -1) << c.text;
        const TReportFont& font = f.Item->Font;
        EXPECT_EQ(font.Bold, c.bold) << c.text;
        EXPECT_EQ(font.Italic, c.italic) << c.text;
        EXPECT_EQ(font.Underline, c.underline) << c.text;
        EXPECT_EQ(font.StrikeOut, c.strike) << c.text;
        EXPECT_EQ(font.Color, c.color) << c.text;
        EXPECT_GT(f.Item->X, x) << c.text;
        x = f.Item->X;
    }
    // The unclosed red tag ends with the line's section: the next title is black.
    EXPECT_EQ(FindText(pages, "End of Report").Item->Font.Color, kReportBlack);
}

TEST_F(LayoutTest, MergedHeaderCellsAreBoxedAsOneCell)
{
    report.AddFormats = [](TKReportFormatList& f) {
        AddTableFormat(f, "Merged", 5, 20.0);
        f.FindFormat("Merged")->AddMergedCells(1, 3, 0, 0, kJustifyCenter);
    };
    report.SampleSections.push_back({2,
                                     "T",
                                     "Merged",
                                     kSectionTable,
                                     "Merged",
                                     {"\tPile\tResistance\tTip", "\t\tqc\tfs\tRc\tUnit"},
                                     Rows("r", 2)});
    const TReportPages pages = TestDoc::RenderPages(report);
    const TFound top = FindText(pages, "Resistance");
    const TFound second = FindText(pages, "qc");
    ASSERT_NE(top.Page, -1);
    const double x0 = pages.Body.X + 4.0 * kPointsPerMM, mm20 = 20.0 * kPointsPerMM;
    // The merged cell is centred over columns 1 to 3.
    EXPECT_NEAR(top.Item->X + top.Item->Width / 2.0, x0 + mm20 + 1.5 * mm20, kPtTol);
    const double boundary = top.Item->Y + 9.0 * kFontDescent; // between header lines 0 and 1
    auto horizontalAt = [&](double y, double from, double to) {
        for (const TReportItem& item : pages.Pages[static_cast<std::size_t>(top.Page)].Items)
            if (const auto* l = std::get_if<TReportLineItem>(&item))
                if (std::abs(l->Y1 - y) < 1e-6 && std::abs(l->Y2 - y) < 1e-6 &&
                    std::abs(l->X1 - from) < 1e-6 && std::abs(l->X2 - to) < 1e-6)
                    return true;
        return false;
    };
    EXPECT_TRUE(horizontalAt(boundary, x0 + mm20, x0 + 4 * mm20)); // merged: bottom line
    EXPECT_FALSE(horizontalAt(boundary, x0, x0 + mm20));           // column 0: open below line 0
    const double secondTop = second.Item->Y - pages.LineHeight + 9.0 * kFontDescent;
    EXPECT_NEAR(secondTop, boundary, kPtTol);
    EXPECT_TRUE(
        horizontalAt(top.Item->Y - pages.LineHeight + 9.0 * kFontDescent, x0, x0 + mm20)); // top of column 0
}

TEST(LayoutGeometry, HeaderAndFooterHeightsFromTheirLineCounts)
{
    TEnglish english;
    const double lineMM = 9.0 * kFontLineSpacing / kPointsPerMM;
    struct Case {
        int headerLines, footerLines;
        bool headerOn, footerOn;
        double headerMM, footerMM;
    };
    const Case cases[] = {
        {1, 1, true, true, 10.0, 2 * lineMM}, // the header has a 10 mm minimum
        {3, 2, true, true, 4 * lineMM, 3 * lineMM},
        {0, 0, true, true, 10.0, lineMM},
        {2, 2, false, false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        TTestReport report;
        report.SampleSections.push_back({2, "A", "A", kSectionTextLines, "TextFormatId", {}, Rows("a", 1)});
        // Header and footer lines set on the data module once the document has built it.
        report.OnBuildEnd = [&](TKReportDumpFile& d) {
            d.DataModule->HeaderOn = c.headerOn;
            d.DataModule->FooterOn = c.footerOn;
            d.DataModule->HeaderLines.assign(static_cast<std::size_t>(c.headerLines), "%PROGRAM%");
            d.DataModule->FooterLines.assign(static_cast<std::size_t>(c.footerLines), "%PAGE%");
        };
        const TReportPages pages = TestDoc::RenderPages(report);
        EXPECT_NEAR(pages.HeaderArea.Height, c.headerMM * kPointsPerMM, kPtTol) << c.headerLines;
        EXPECT_NEAR(pages.FooterArea.Height, c.footerMM * kPointsPerMM, kPtTol) << c.footerLines;
        // Default margins 20, 10 + 5, 15, 15 mm and the 5 mm gap under the header.
        EXPECT_NEAR(pages.Body.X, 20.0 * kPointsPerMM, kPtTol);
        EXPECT_NEAR(pages.Body.Width, (210.0 - 35.0) * kPointsPerMM, kPtTol);
        EXPECT_NEAR(pages.Body.Y, (15.0 + c.headerMM + 5.0) * kPointsPerMM, kPtTol);
        EXPECT_NEAR(pages.Body.Y + pages.Body.Height, (297.0 - 15.0 - c.footerMM) * kPointsPerMM, kPtTol);
        EXPECT_EQ(pages.Decoration.HeaderBaselines.size(), static_cast<std::size_t>(c.headerLines));
        if (c.headerLines > 0) { // the last header line sits 0.1 inch above the body
            EXPECT_NEAR(pages.Decoration.HeaderBaselines.back(), pages.Body.Y - 7.2, kPtTol);
        }
    }
}

} // namespace

namespace {

using namespace reporttest;

TEST(LayoutWrapping, MemosAndLongTextLinesWrapToTheBody)
{
    TEnglish english;
    TTestReport report;
    std::string memo;
    for (int i = 0; i < 60; ++i)
        memo += "word" + std::to_string(i) + " ";
    const std::string longLine = "\t<b>Long</b> " + memo + "\r";
    report.SampleSections.push_back(
        {2, "M", "Memo", kSectionMemo, "TextFormatId", {}, {}, {memo, "", "short"}});
    report.SampleSections.push_back({2, "L", "Long", kSectionTextLines, "TextFormatId", {}, {longLine}});
    const TReportPages pages = TestDoc::RenderPages(report);
    const double right = pages.Body.X + pages.Body.Width;
    const auto words =
        FindTexts(pages, [](const std::string& s) { return s.find("word") != std::string::npos; });
    ASSERT_GE(words.size(), 4u); // both texts need more than one line
    for (const TFound& w : words) {
        EXPECT_LE(w.Item->X + w.Item->Width, right + 1e-6) << w.Item->Text;
        EXPECT_EQ(w.Item->Text.find('<'), std::string::npos); // tags are not printed
        EXPECT_EQ(w.Item->Text.find('\r'), std::string::npos);
    }
    // The memo starts at the first tab stop (4 mm); its empty line keeps a blank line.
    EXPECT_NEAR(words.front().Item->X, pages.Body.X + 4.0 * kPointsPerMM, 1e-6);
    const TFound shortLine = FindText(pages, "short");
    const TFound lastMemo = *std::find_if(words.rbegin(), words.rend(),
                                          [&](const TFound& f) { return f.Item->Y < shortLine.Item->Y; });
    EXPECT_NEAR(shortLine.Item->Y - lastMemo.Item->Y, 2.0 * pages.LineHeight, 1e-6);
}

TEST(LayoutFrontPage, CompanyLinesOnlyWithNames)
{
    TEnglish english;
    TTestReport report;
    report.SampleSections.push_back({2, "A", "A", kSectionTextLines, "TextFormatId", {}, {"\ta"}});
    TReportPages pages = TestDoc::RenderPages(report);
    EXPECT_EQ(FindText(pages, "Company:").Page, -1);
    report.Identification.CompanyName2 = "Foundations Ltd";
    report.Identification.ProjectTitles = {"Quay wall", "", "Phase 2"};
    pages = TestDoc::RenderPages(report);
    const TFound label = FindText(pages, "Company:");
    const TFound name = FindText(pages, "Foundations Ltd");
    ASSERT_EQ(label.Page, 0);
    EXPECT_NEAR(name.Item->Y, label.Item->Y, 1e-6);
    EXPECT_NEAR(name.Item->X - label.Item->X, 1.4 * kPointsPerInch, 1e-6);
    const TFound project = FindText(pages, "Project identification:");
    EXPECT_NEAR(FindText(pages, "Phase 2").Item->Y - project.Item->Y, 2.0 * pages.LineHeight, 1e-6);
    EXPECT_EQ(pages.Decoration.CompanyText, " Foundations Ltd");
}

} // namespace

namespace {

using namespace reporttest;

TEST(LayoutExtremes, HeaderLongerThanAPageAndTinyColumnsStillEnd)
{
    TEnglish english;
    TTestReport report;
    report.AddFormats = [](TKReportFormatList& f) {
        AddTableFormat(f, "Grid", 2, 30.0);
        AddTableFormat(f, "Tiny", 2, 1.0); // narrower than its margins
    };
    std::vector<std::string> header;
    for (int i = 0; i < 100; ++i)
        header.push_back("\th" + std::to_string(i));
    std::vector<std::string> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back("\tr" + std::to_string(i));
    report.SampleSections.push_back({2, "Long", "Long header", kSectionTable, "Grid", header, rows});
    report.SampleSections.push_back({2, "Tiny", "Tiny", kSectionTable, "Tiny", {"\ta"}, {"\tabcdef\tghi"}});
    const TReportPages pages = TestDoc::RenderPages(report);
    // The header is repeated after every page break of the rows, without repeating itself.
    const auto lastHeader = FindTexts(pages, [](const std::string& s) { return s == "h99"; });
    EXPECT_GE(lastHeader.size(), 2u);
    EXPECT_NE(FindText(pages, "r99").Page, -1);
    // Columns narrower than their margins take room beside the table: the cells print whole.
    EXPECT_NE(FindText(pages, "abcdef").Page, -1);
    EXPECT_NE(FindText(pages, "ghi").Page, -1);
    EXPECT_NE(FindText(pages, "End of Report").Page, -1);
}

} // namespace

namespace {

using namespace reporttest;

TEST(LayoutGrid, BoxLinesOfBodyRowsByGridStyle)
{
    TEnglish english;
    // Expected lines per column of the (last) body row: L left, R right, T top, B bottom.
    struct Case {
        bool gridLines;
        int style;
        const char* columns[3];
    };
    const Case cases[] = {
        {true, 1, {"LRTB", "LRTB", "LRTB"}},
        {true, 2, {"LRB", "LRB", "LRB"}},
        {true, 3, {"LTB", "TB", "RTB"}},
        {true, 0, {"LB", "B", "RB"}},
        {false, 1, {"", "", ""}},
    };
    for (const Case& c : cases) {
        TTestReport report;
        report.AddFormats = [&](TKReportFormatList& f) {
            AddTableFormat(f, "G", 3, 20.0);
            f.FindFormat("G")->GridLines = c.gridLines;
            f.FindFormat("G")->GridStyle = static_cast<unsigned char>(c.style);
            f.FindFormat("G")->HeaderBoxLines = false; // no header line on the row's top edge
        };
        report.SampleSections.push_back(
            {2, "T", "Grid", kSectionTable, "G", {"\th1\th2\th3"}, {"\tx\ty\tz"}});
        const TReportPages pages = TestDoc::RenderPages(report);
        const TFound x = FindText(pages, "x");
        ASSERT_NE(x.Page, -1);
        const double top = x.Item->Y - pages.LineHeight + 9.0 * kFontDescent,
                     bottom = x.Item->Y + 9.0 * kFontDescent;
        auto has = [&](double x1, double y1, double x2, double y2) {
            for (const TReportItem& item : pages.Pages[static_cast<std::size_t>(x.Page)].Items)
                if (const auto* l = std::get_if<TReportLineItem>(&item))
                    if (std::abs(l->X1 - x1) < 1e-6 && std::abs(l->Y1 - y1) < 1e-6 &&
                        std::abs(l->X2 - x2) < 1e-6 && std::abs(l->Y2 - y2) < 1e-6)
                        return true;
            return false;
        };
        for (int col = 0; col < 3; ++col) {
            const double left = pages.Body.X + (4.0 + 20.0 * col) * kPointsPerMM,
                         right = left + 20.0 * kPointsPerMM;
            std::string found;
            if (has(left, top, left, bottom)) found += 'L';
            if (has(right, top, right, bottom)) found += 'R';
            if (has(left, top, right, top)) found += 'T';
            if (has(left, bottom, right, bottom)) found += 'B';
            EXPECT_EQ(found, c.columns[col]) << "style " << c.style << " column " << col;
        }
    }
}

TEST(LayoutGrid, OneLineHeaderCellsHaveAllFourLines)
{
    TEnglish english;
    TTestReport report;
    report.AddFormats = [](TKReportFormatList& f) {
        AddTableFormat(f, "G", 2, 20.0);
        f.FindFormat("G")->GridLines = false;
    };
    report.SampleSections.push_back({2, "T", "Grid", kSectionTable, "G", {"\th1\th2"}, {"\tx\ty"}});
    const TReportPages pages = TestDoc::RenderPages(report);
    const TFound h = FindText(pages, "h1");
    int lines = 0;
    for (const TReportItem& item : pages.Pages[static_cast<std::size_t>(h.Page)].Items)
        if (const auto* l = std::get_if<TReportLineItem>(&item))
            if (l->Y1 <= h.Item->Y + 3.0 && std::max(l->Y1, l->Y2) >= h.Item->Y - 10.0) ++lines;
    EXPECT_EQ(lines, 8); // two cells, four lines each; the body rows have none
}

} // namespace
