// The plain-text output: the character grid, without pictures, headers or footers.
#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKReportText.h"
#include "PyloraTest.h"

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
    EXPECT_TRUE(ReadBytes(golden) == actual) << "differs from " << golden;
}

} // namespace

TEST(TextExport, SampleReportMatchesTheGoldenFile)
{
    const TReportPages report = BuildSampleReport();
    TempDir dir;
    const auto file = dir / "sample.txt";
    WriteReportText(report, file);
    const std::string text = ReadBytes(file);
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
