// The plain-text output: the character grid, without pictures, headers or footers.
#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKReportText.h"
#include "PyloraReportRoads.h"
#include "PyloraTest.h"
#include "ReportTestBuilder.h"

#include <algorithm>
#include <set>

using namespace pylora::testing;

namespace {

// Set PYLORA_UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate change.
void CompareWithGolden(const std::string& actual, const std::string& name)
{
    const auto golden = DataDir() / name;
    if (std::getenv("PYLORA_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << actual;
        GTEST_SKIP() << "golden file rewritten: " << golden;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_TRUE(ReadAll(golden) == actual) << "differs from " << golden;
}

} // namespace

TEST(TextExport, SampleReportMatchesTheGoldenFile)
{
    const TReportPages report = BuildSampleReport();
    TempDir dir;
    const auto file = dir / "sample.txt";
    WriteReportText(report, file);
    const std::string text = ReadAll(file);
    CompareWithGolden(text, "TextExport_sample.txt");
    // One form feed between pages, CR LF line ends only.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\f')), report.Pages.size() - 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
}

TEST(TextExport, HoldsNoPicturesHeadersOrFooters)
{
    const TReportPages report = BuildSampleReport();
    const std::string text = RenderReportText(report);
    for (const char* decoration : {"Page 2", "16-12-2026", "sample       "})
        EXPECT_EQ(text.find(decoration), std::string::npos) << decoration;
    EXPECT_NE(text.find("Table of Contents"), std::string::npos);
    // Nothing but printable Windows-1252, blanks and line ends: no picture bytes.
    for (unsigned char c : text)
        EXPECT_TRUE(c >= 0x20 || c == '\r' || c == '\n' || c == '\f') << int(c);
}

TEST(TextExport, PlacesRunsOnTheGrid)
{
    SampleReportBuilder b(false);
    b.NewPage();
    TReportPage& page = b.Page();
    page.Items.clear();
    auto run = [&](double xInch, double yInch, const std::string& text) {
        TReportTextItem t;
        t.X = b.Report.MarginLeft + xInch * 72;
        t.Y = b.Report.MarginTop + yInch * 72;
        t.Text = text;
        t.Width = TextWidth(text, TFontFace::Regular, 9);
        page.Items.emplace_back(t);
        return t;
    };
    run(0, 0.25, "A");  // baseline 2 lines down: row 1
    run(1, 0.25, "B");  // 1 inch right: column 12
    run(0, 1.125, "C"); // 9 rows down: row 8
    auto first = run(2, 1.125, "bold");
    run(2 + first.Width / 72, 1.125, "+italic"); // touching: no gap
    run(2.3, 1.125, "overlap");                  // starts inside the run before: kept apart
    run(0, 1.125, "é€");
    const std::string text = RenderReportText(b.Report);
    const std::string page2 = text.substr(text.find('\f') + 1);
    EXPECT_EQ(page2, "\r\n"
                     "A           B\r\n"
                     "\r\n\r\n\r\n\r\n\r\n\r\n"
                     "C \xE9\x80                    bold+italic overlap\r\n");
}

namespace {

std::vector<std::vector<std::string>> TextPages(const std::string& text)
{
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (char c : text) {
        if (c == '\f') {
            pages.emplace_back();
        } else if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pages.back().push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) pages.back().push_back(line);
    return pages;
}

} // namespace

// The text file is the report laid out on the text's own grid of 12 characters and 8 lines per
// inch: a table's columns stand at the same place in every row however long the names before
// them (a name wraps within its column, none runs into the next), no figure or choice is cut,
// and the contents give each section the page, counted by form feeds, that holds its title.
TEST(TextExport, TheReportOnItsOwnGridWithContentsTrueToItsPages)
{
    reporttest::TEnglish english;
    reporttest::TTestReport report;
    TKReportSettings settings;
    settings.HasTOCPageNumbers = true;
    report.SetReportSettings(&settings);
    TempDir dir;
    TestDoc::InputFileName(report) = (dir / "Grid.pli").string();
    TestDoc::ExportMode(report) = 1;
    report.AddFormats = [](TKReportFormatList& f) {
        TKReportFormat* t = f.AddNewFormat(-1);
        t->Id = "Piles";
        t->AddColumn(kJustifyCenter, kJustifyLeft, 4.0, 30.0, 1.0, 10, 0);
        t->AddColumn(kJustifyCenter, kJustifyRight, kPositionAfterPrevious, 16.0, 1.0, 10, 0);
        t->AddColumn(kJustifyCenter, kJustifyCenter, kPositionAfterPrevious, 16.0, 1.0, 10, 0);
    };
    std::vector<std::string> rows, filler;
    for (int i = 0; i < 90; ++i) {
        rows.push_back("\tPile " + std::to_string(i) + (i % 3 == 0 ? " with a name longer than its column" : "") +
                       "\t" + std::to_string(1000000 + i) + ".125\tStandaard");
        filler.push_back("\tLine " + std::to_string(i));
    }
    report.SampleSections = {
        {1, "Intro", "Introduction", kSectionTextLines, "", {}, filler},
        {2, "Table", "Piles of the plan", kSectionTable, "Piles", {"\tName\tLoad\tChoice"}, rows},
        {1, "End", "Closing chapter", kSectionTextLines, "", {}, {"\tLast"}},
    };
    const std::string file = ForExport(report).ExportToFile();
    const std::string text = ReadAll(file);
    const auto pages = TextPages(text);
    ASSERT_GE(pages.size(), 4u);

    // Every figure and choice whole, each column at one place on every page.
    int figures = 0;
    std::set<std::size_t> figureEnds, choiceStarts;
    for (const auto& page : pages)
        for (const std::string& line : page) {
            EXPECT_EQ(line.find(".."), std::string::npos) << line;
            const std::size_t figure = line.find(".125");
            if (figure == std::string::npos) continue;
            ++figures;
            figureEnds.insert(figure);
            choiceStarts.insert(line.find("Standaard"));
        }
    EXPECT_EQ(figures, 90);
    EXPECT_EQ(figureEnds.size(), 1u);
    EXPECT_EQ(choiceStarts.size(), 1u);
    EXPECT_EQ(choiceStarts.count(std::string::npos), 0u);

    // The contents: "2.1 Piles of the plan    4" and so on, each title on its page.
    const std::vector<std::string> titles = {"1 Table of Contents", "2 Introduction", "2.1 Piles of the plan",
                                             "3 Closing chapter"};
    int listed = 0;
    for (const std::string& line : pages[1]) {
        for (const std::string& title : titles) {
            const std::size_t at = line.find(title);
            // An entry: the title, then its page (the heading "1 Table of Contents" has none).
            if (at == std::string::npos || line.find_first_not_of(' ') != at || line.size() == at + title.size())
                continue;
            const int page = std::stoi(line.substr(line.find_last_of(' ') + 1));
            ++listed;
            ASSERT_GE(page, 1);
            ASSERT_LE(page, static_cast<int>(pages.size()));
            const auto& on = pages[static_cast<std::size_t>(page - 1)];
            EXPECT_TRUE(std::any_of(on.begin(), on.end(), [&](const std::string& l) {
                const std::size_t first = l.find_first_not_of(' ');
                return first != std::string::npos && l.substr(first) == title; // the heading itself
            })) << title << " not on page " << page;
        }
    }
    std::string contents;
    for (const std::string& line : pages[1])
        contents += line + "\n";
    EXPECT_EQ(listed, 4) << contents;
}

// A line of cells whose label runs past its column on the grid and whose value is too long for
// the rest of the line: the value follows the label and wraps under itself, not to the margin.
TEST(TextExport, ALongValueWrapsUnderItsColumn)
{
    reporttest::TEnglish english;
    reporttest::TTestReport report;
    TempDir dir;
    TestDoc::InputFileName(report) = (dir / "Wrap.pli").string();
    TestDoc::ExportMode(report) = 1;
    report.AddFormats = [](TKReportFormatList& f) {
        TKReportFormat* t = f.AddNewFormat(-1);
        t->Id = "Parameters";
        t->AddColumn(kJustifyLeft, kJustifyLeft, 4.0, 90.0, 1.0, 10, 0);
        t->AddColumn(kJustifyLeft, kJustifyLeft, kPositionAfterPrevious, 60.0, 1.0, 10, 0);
    };
    const std::string label = "Pile type for shaft friction factor (alpha;t) sand/gravel :";
    report.SampleSections = {
        {1,
         "Types",
         "Pile Types",
         kSectionTextLines,
         "Parameters",
         {},
         {"\t" + label + "\tPrefabricated concrete pile of the standard kind"}},
    };
    const std::string text = ReadAll(ForExport(report).ExportToFile());
    std::vector<std::string> lines;
    for (const auto& page : TextPages(text))
        lines.insert(lines.end(), page.begin(), page.end());
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& l) { return l.find(label) != std::string::npos; });
    ASSERT_NE(first, lines.end()) << text;
    const std::size_t value = first->find("Prefabricated");
    ASSERT_NE(value, std::string::npos) << *first;
    EXPECT_GT(value, first->find(label) + label.size()) << *first;
    // The lines that follow until a blank one: each under the value, together the value whole.
    std::string whole = first->substr(value);
    int continued = 0;
    for (auto l = first + 1; l != lines.end() && l->find_first_not_of(' ') != std::string::npos; ++l) {
        EXPECT_EQ(l->find_first_not_of(' '), value) << *first << "\n" << *l;
        whole += " " + l->substr(l->find_first_not_of(' '));
        ++continued;
    }
    EXPECT_GE(continued, 1);
    EXPECT_EQ(whole, "Prefabricated concrete pile of the standard kind");
}
