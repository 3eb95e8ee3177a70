// Page identity between the document and its windows: positions inside, printed numbers
// shown; and the progress notifications of the printer outputs without a printer.
#include "PyloraReportRoads.h"
#include "PyloraTest.h"

#include "MKReportPagePositions.h"
#include "ReportTestBuilder.h"

namespace {

using namespace reporttest;

// Makes pages that carry nothing but consecutive printed numbers, which is all the conversions
// below need.
TReportPages PagesNumberedFrom(int first, int count)
{
    TReportPages pages;
    for (int i = 0; i < count; ++i) {
        TReportPage page;
        page.PageNumber = first + i;
        pages.Pages.push_back(page);
    }
    return pages;
}

TEST(ReportPagePositions, ConvertBetweenPositionsAndPrintedNumbers)
{
    const TReportPages four = PagesNumberedFrom(7, 4); // printed 7, 8, 9, 10
    struct Case {
        int printed;
        int position;
    };
    // A position counts from 1, so printed 8 in a report starting at 7 is 8 - 7 + 1 = 2. Numbers
    // before the first page give position 1, and numbers past the last give position 4.
    for (const Case& c : {Case{7, 1}, Case{8, 2}, Case{10, 4}, Case{1, 1}, Case{6, 1}, Case{11, 4}, Case{99999, 4}})
        EXPECT_EQ(PagePositionOfNumber(four, c.printed), c.position) << c.printed;
    EXPECT_EQ(PrintedPageNumberAt(four, 1), 7);
    EXPECT_EQ(PrintedPageNumberAt(four, 4), 10);
    EXPECT_EQ(PrintedPageNumberAt(four, 0), 7);  // clamped
    EXPECT_EQ(PrintedPageNumberAt(four, 12), 10);
    EXPECT_EQ(ClampPagePosition(four, -3), 1);
    // Without pages there is nothing to clamp to, and the result is 0, which is no valid position.
    const TReportPages none;
    EXPECT_EQ(PagePositionOfNumber(none, 1), 0);
    EXPECT_EQ(PrintedPageNumberAt(none, 1), 0);
    EXPECT_EQ(ClampPagePosition(none, 1), 0);
}

// Two sections of 80 rows each make the report long enough for the second to begin after page 1.
// The report works on the fixture's own settings object, so a test can change a setting between
// two outputs, and what an export changes can be read back from it.
class ReportWindowOutputs : public ::testing::Test {
protected:
    TEnglish english;
    TTestReport report;
    TKReportSettings settings;
    void SetUp() override
    {
        report.SetReportSettings(&settings);
        std::vector<std::string> rows;
        for (int i = 0; i < 80; ++i)
            rows.push_back("\trow " + std::to_string(i));
        report.SampleSections.push_back({1, "A", "Alpha", kSectionTextLines, "TextFormatId", {}, rows});
        report.SampleSections.push_back({1, "B", "Beta", kSectionTextLines, "TextFormatId", {}, rows});
    }
};

TEST_F(ReportWindowOutputs, ResultsWindowOpensAtThePositionOfTheSectionWhateverTheStartNumber)
{
    int atOne = 0;
    report.Outputs.ShowInResultsWindow = [&](TReportPageProvider&, const std::string&, int p) { atOne = p; };
    ForOutput(report, TReportRoad::ResultsWindow).ShowInResultsWindow("B", "Results");
    // If B began on page 1, the comparison of the two runs would say little.
    ASSERT_GT(atOne, 1);

    settings.StartPageNumber = 5;
    int position = 0;
    TReportPages shown;
    report.Outputs.ShowInResultsWindow = [&](TReportPageProvider& pages, const std::string&, int p) {
        position = p;
        // The outline is copied because it is examined after the callback has returned.
        shown = pages.Outline();
    };
    ForOutput(report, TReportRoad::ResultsWindow).ShowInResultsWindow("B", "Results");
    EXPECT_EQ(position, atOne);
    // PrintedPageNumberAt clamps, so a position past the end would still yield a number; the range
    // has to be checked first.
    ASSERT_LE(position, static_cast<int>(shown.Pages.size()));
    // Numbering from 5 prints position p as p + 4, so position 3 would show 7.
    EXPECT_EQ(PrintedPageNumberAt(shown, position), atOne + 4);
}

TEST_F(ReportWindowOutputs, PrintAndPreviewWithoutPrinterStillFinish)
{
    report.Outputs.PrinterAvailable = [] { return false; };
    report.Outputs.Print = [](const TReportPageSource&, const TKPdfExportSettings&) { FAIL() << "printed without a printer"; };
    report.Outputs.Preview = [](TReportPageProvider&) { FAIL() << "previewed without a printer"; };
    for (const auto& output : {std::function<void()>([&] { ForOutput(report, TReportRoad::DesktopPrint).Print(); }),
                               std::function<void()>([&] { ForOutput(report, TReportRoad::DesktopPreview).Preview(); })}) {
        // Counted anew for each output, as both must call each hook exactly once even though they
        // end in an exception.
        int finished = 0, afterRender = 0;
        // Both outputs use the same report, so the flag left by the first is cleared before the
        // second.
        report.Finished = false;
        report.OnFinished = [&](TKReportDumpFile&) { ++finished; };
        report.OnAfterRender = [&](TKReportDumpFile&) { ++afterRender; };
        EXPECT_THROW(output(), EReportDumpFileError);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(afterRender, 1);
    }
}

TEST_F(ReportWindowOutputs, TheStatusCountsThePagesLaidOutAndEndsBeforeThePreviewShows)
{
    std::vector<std::pair<TReportStatusStep, int>> steps;
    report.Outputs.ReportStatus = [&](TReportStatusStep step, int page) { steps.emplace_back(step, page); };
    report.Outputs.PrinterAvailable = [] { return true; };
    std::size_t shownPages = 0, stepsWhenShown = 0;
    report.Outputs.Preview = [&](TReportPageProvider& pages) {
        shownPages = pages.Outline().Pages.size();
        // Compared with the final count below, this shows that no status step arrives during the
        // preview or after it.
        stepsWhenShown = steps.size();
    };
    ForOutput(report, TReportRoad::DesktopPreview).Preview();
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(stepsWhenShown, steps.size()) << "the status is over when the preview shows";
    EXPECT_EQ(steps.back(), std::make_pair(TReportStatusStep::Done, 0));
    // Each pass counts its pages from 1; the last pass ends at the page count.
    int last = 0;
    // The loop stops before the last entry, which is Done. Pages 1, 2, 3, 1, 2, 3 pass as two
    // passes, while 1, 3 fails because a page was skipped.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        EXPECT_EQ(steps[i].first, TReportStatusStep::Generating);
        EXPECT_TRUE(steps[i].second == last + 1 || steps[i].second == 1) << i;
        last = steps[i].second;
    }
    EXPECT_EQ(std::size_t(last), shownPages);

    // A layout stopped by the user still ends the status; a batch export shows none.
    steps.clear();
    report.OnAbortQuery = [](TKReportDumpFile&, bool& abort) { abort = true; };
    EXPECT_ANY_THROW(ForOutput(report, TReportRoad::DesktopPreview).Preview());
    // The hook has to go before the batch export, which would otherwise be told to stop as well.
    report.OnAbortQuery = nullptr;
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), std::make_pair(TReportStatusStep::Done, 0));
    steps.clear();
    const auto dir = std::filesystem::temp_directory_path() / "pylora-report-status";
    std::filesystem::create_directories(dir);
    TestDoc::InputFileName(report) = (dir / "Batch.pli").string();
    TestDoc::ExportMode(report) = 2;
    EXPECT_FALSE(ForExport(report).ExportToFile().empty());
    // The status callback is still attached, so an empty list means the export did not call it.
    EXPECT_TRUE(steps.empty());
    std::filesystem::remove_all(dir);
}

TEST_F(ReportWindowOutputs, ExportDialogSeesAndChangesThePdfOptionsOfItsExport)
{
    settings.PDFPictureQuality = 1;
    settings.PDFImageResolution = 150;
    settings.PDFImageQuality = 70;
    const auto dir = std::filesystem::temp_directory_path() / "pylora-report-pdf-options";
    std::filesystem::create_directories(dir);
    TKPdfExportSettings seen;
    // The dialog callback runs after the options are loaded from the settings and before the
    // export uses the name it fills in; returning true accepts that name.
    report.Outputs.ChooseExportFile = [&](std::string& name) {
        seen = report.PdfExportOptions();
        // Starting from the options just read keeps the fields that are not changed here.
        TKPdfExportSettings low = seen;
        low.PictureQuality = 2;
        low.ImageResolution = 75;
        low.ImageQuality = 40;
        low.Compression = true;
        report.SetPdfExportOptions(low);
        name = (dir / "out.pdf").string();
        return true;
    };
    EXPECT_EQ(ForExport(report).ExportToFile(), (dir / "out.pdf").string());
    EXPECT_EQ(seen.ImageResolution, 150);
    EXPECT_EQ(seen.ImageQuality, 70);
    // The changed options outlive the export in the settings.
    EXPECT_EQ(settings.PDFPictureQuality, 2);
    EXPECT_EQ(settings.PDFImageResolution, 75);
    EXPECT_EQ(settings.PDFImageQuality, 40);
    EXPECT_TRUE(settings.IsUseCompression);

    // A format the data module does not offer is refused.
    report.Outputs.ChooseExportFile = [&](std::string& name) {
        // The format is switched off while the dialog is open, so the refusal must come from a
        // check made after the name is chosen.
        report.DataModule->ExportFormats.Rtf = false;
        name = (dir / "out.rtf").string();
        return true;
    };
    EXPECT_THROW(ForExport(report).ExportToFile(), EReportError);
    // The refusal comes before any file is left under the chosen name.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.rtf"));
    std::filesystem::remove_all(dir);
}

} // namespace
