// The report document: preparation, refusals with the system's messages, page texts, the
// results dump header, exports and the results-window form.
#include "PyloraReportRoads.h"
#include "PyloraTest.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include "MKCalculation.h"
#include "MKReportDate.h"
#include "ReportTestBuilder.h"

namespace {

using namespace reporttest;

// Rows count from 0, so Rows(2) gives "row 0" and "row 1", and the last of Rows(400) is "row 399".
// The leading tab is part of each line.
std::vector<std::string> Rows(int n)
{
    std::vector<std::string> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back("\trow " + std::to_string(i));
    return rows;
}

// A results dump holding only its header, calculated on Date.
void WriteDumpHeader(const std::filesystem::path& Dump, const std::string& Date)
{
    // Binary mode keeps the CRLF pairs exactly as written, whatever the platform does with text
    // files.
    std::ofstream out(Dump, std::ios::binary);
    out << "Pylora results\r\n"
        << std::string(78, '=') << "\r\nCOMPANY    : Test\r\n\r\n"
        << "DATE       : " << Date << "\r\nTIME       : 10:11:12\r\nFILENAME   : case.pli\r\n"
        << "CREATED BY : Pylora version 19.1.2.30\r\n"
        << "==========================    BEGINNING OF DATA     ==========================\r\n";
}

// Every test starts with two text sections, A and B, of two rows each. The report is given a
// pointer to `settings`, so a test can change the settings between two renderings without handing
// them over again.
class ReportDocument : public ::testing::Test {
protected:
    TEnglish english;
    TTestReport report;
    TKReportSettings settings;
    void SetUp() override
    {
        report.SetReportSettings(&settings);
        report.SampleSections.push_back({2, "A", "Alpha", kSectionTextLines, "TextFormatId", {}, Rows(2)});
        report.SampleSections.push_back({2, "B", "Beta", kSectionTextLines, "TextFormatId", {}, Rows(2)});
    }
    // Runs f and returns the message of an exception of type E. Another type is not caught and
    // fails the test, and a run without an exception gives "(no failure)", which matches none of
    // the expected messages and so shows up clearly in the comparison.
    template <class E> std::string MessageOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const E& e) {
            return e.Message();
        }
        return "(no failure)";
    }
};

TEST_F(ReportDocument, Refusals)
{
    const std::string noContents =
        "No contents have been selected for the Report yet. Please make a selection via "
        "menu item Results/Report Selection";
    // Every section deselected (the table of contents included).
    settings.IsTotalContentSelected = false;
    // The lower-case "b" has to match section B: identifiers in the deselection list are compared
    // without regard to case. The table of contents is an entry of its own, and leaving it in is
    // enough for a report, as the next step shows.
    settings.DeselectionList = {"TableOfContentsId", "A", "b"};
    EXPECT_EQ(MessageOf<EReportError>([&] { TestDoc::RenderPages(report); }), noContents);
    settings.DeselectionList = {"A", "B"}; // only the table of contents is left
    EXPECT_NO_THROW(TestDoc::RenderPages(report));

    // A selection walk that finds nothing at all.
    settings.DeselectionList.clear();
    TKReportDataModule dm;
    TKReportSectionList empty;
    // Lays out an empty section list directly, without a document around it. The data module must
    // refuse it with the same message as a report whose sections were all deselected.
    dm.Sections = &empty;
    EXPECT_EQ(MessageOf<EReportError>([&] { dm.LayOut(); }), noContents);

    // Numbers that are not unique.
    report.SampleSections.push_back({2, "C", "Gamma", kSectionTextLines});
    report.AddFormats = [](TKReportFormatList&) {};
    TTestReport twice;
    twice.SetReportSettings(&settings);
    twice.SampleSections = report.SampleSections;
    twice.AddFormats = [&](TKReportFormatList&) {};
    // Gives the section at index 2 the number 1.1 once the build has numbered them all. That the
    // rendering then fails shows that the numbers are checked after OnBuildEnd, so a hook cannot
    // slip a bad number past the check.
    twice.OnBuildEnd = [](TKReportDumpFile& d) { d.Sections.GetSection(2)->Numbering.SetNumber("1.1"); };
    EXPECT_EQ(
        MessageOf<EReportDumpFileError>([&] { TestDoc::RenderPages(twice); }),
        "Paragraph numbers of report are not unique, or may not be in logical order (e.g. level 3 after "
        "level 1)");

    // Overlapping merged header cells end the layout.
    TTestReport merged;
    merged.SetReportSettings(&settings);
    merged.AddFormats = [](TKReportFormatList& f) {
        AddTableFormat(f, "M", 6, 20.0);
        // The two ranges, 1 to 3 and 3 to 5, share column 3; one shared column is enough to be
        // refused.
        f.FindFormat("M")->AddMergedCells(1, 3, 0, 0, kJustifyLeft);
        f.FindFormat("M")->AddMergedCells(3, 5, 0, 0, kJustifyLeft);
    };
    merged.SampleSections.push_back({2, "T", "Table", kSectionTable, "M", {"\ta\tb\tc"}, Rows(1)});
    EXPECT_EQ(MessageOf<EReportFormatError>([&] { TestDoc::RenderPages(merged); }),
              "Overlapping merged columns in ReportFormat");
}

TEST_F(ReportDocument, AbortAndWidthWarning)
{
    int asked = 0;
    // The first question is answered with no and the second with yes, so the abort arrives when
    // the work is already under way, not before it starts.
    report.OnAbortQuery = [&](TKReportDumpFile&, bool& abort) { abort = ++asked == 2; };
    // Both closing callbacks have to run on an abort too, since whoever listens to them relies on
    // them to end what was begun.
    bool finished = false, afterRender = false;
    report.OnFinished = [&](TKReportDumpFile&) { finished = true; };
    report.OnAfterRender = [&](TKReportDumpFile&) { afterRender = true; };
    EXPECT_EQ(MessageOf<EKCalculationAbort>([&] { TestDoc::RenderPages(report); }),
              "Generation of report aborted by user");
    EXPECT_TRUE(finished);
    EXPECT_TRUE(afterRender);
    // Taking the callback away leaves the width warning as the only possible source of the next
    // abort.
    report.OnAbortQuery = nullptr;

    // A table wider than the paper: the warning names both widths; answering "abort" aborts.
    report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Wide", 8, 25.0); }; // 204 mm
    report.SampleSections.push_back({2, "W", "Wide", kSectionTable, "Wide", {"\ta"}, Rows(1)});
    std::string message;
    bool abort = true;
    // The callback reads `abort` by reference, so the same handler says "abort" in the first run
    // and "go on" after the variable is set to false below.
    report.OnWidthWarning = [&](TKReportDumpFile&, const std::string& m, bool& a) {
        message = m;
        a = abort;
    };
    EXPECT_EQ(MessageOf<EKCalculationAbort>([&] { TestDoc::RenderPages(report); }),
              "Generation of report aborted by user");
    EXPECT_EQ(message, "Available paper width (180 mm) is not enough for required print width (204 mm).");
    abort = false;
    EXPECT_NO_THROW(TestDoc::RenderPages(report));
    // Landscape paper is wide enough; batch exports never ask.
    message.clear();
    TestDoc::PageSetup(report).Orientation = 1;
    EXPECT_NO_THROW(TestDoc::RenderPages(report));
    EXPECT_EQ(message, "");
}

TEST_F(ReportDocument, FooterTextsFollowTheSettings)
{
    std::vector<std::string> footer;
    // Copies the footer lines as they stand at the end of the build; further down they are
    // compared with what the finished pages carry, so nothing may change them in between.
    report.OnBuildEnd = [&](TKReportDumpFile& d) { footer = d.DataModule->FooterLines; };
    struct Case {
        bool showDate, userText;
        const char* pageText;
        const char* expected;
    };
    // Without the date the file name moves to the front and the @C part falls away, so the line
    // does not begin with an empty field. "Blad" is given in all three cases but replaces "Page"
    // only where the user's own text is switched on.
    const Case cases[] = {
        {true, false, "Blad", "%REPORTDATE%@C%FILENAME%@RPage %PAGE%"},
        {false, false, "Blad", "%FILENAME%@RPage %PAGE%"},
        {true, true, "Blad", "%REPORTDATE%@C%FILENAME%@RBlad %PAGE%"},
    };
    for (const Case& c : cases) {
        settings.IsShowDate = c.showDate;
        settings.IsUserDefinedPageText = c.userText;
        settings.PageText = c.pageText;
        const TReportPages pages = TestDoc::RenderPages(report);
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_EQ(footer[0], c.expected);
        EXPECT_EQ(pages.Decoration.FooterLines, footer);
        EXPECT_EQ(pages.Decoration.HeaderLines, std::vector<std::string>{"%LOGO%@C%COMPANY%@R%PROGRAM%"});
        EXPECT_EQ(pages.Decoration.ShowDate, c.showDate);
        // FindText gives page 0 for a text on the first page and -1 for one it does not find. The
        // comparison therefore demands the line on the first page when the date is shown and its
        // absence from that page when it is not.
        EXPECT_EQ(FindText(pages, "Date of report:").Page == 0, c.showDate);
    }
}

TEST_F(ReportDocument, CalculationDateFromTheResultsDump)
{
    pylora::testing::TempDir dir;
    const auto dump = dir / "case.pld";
    WriteDumpHeader(dump, "3-4-2025");
    report.ResultsDumpFileName = dump.string();
    // Date, time and program version all come from the header of the dump; the file holds nothing
    // else, so the cover needs no results data.
    TReportPages pages = TestDoc::RenderPages(report);
    EXPECT_EQ(FindText(pages, "3-4-2025").Page, 0);
    EXPECT_EQ(FindText(pages, "10:11:12").Page, 0);
    EXPECT_EQ(FindText(pages, "19.1.2.30").Page, 0);
    // The switch that hides the report's own date hides the calculation's date as well.
    settings.IsShowDate = false;
    pages = TestDoc::RenderPages(report);
    EXPECT_EQ(FindText(pages, "3-4-2025").Page, -1);

    // A dump that is named but does not exist stops the report; it is not quietly left without its
    // calculation date.
    report.ResultsDumpFileName = (dir / "missing.pld").string();
    EXPECT_THROW(TestDoc::RenderPages(report), EReportDumpFileError);
}

// The cover shows the calculation's date in the form of the report's own date: the header's
// fixed day-month-year becomes the user's short date, as "Date of report:" is.
TEST_F(ReportDocument, CalculationDateTakesTheReportsDateForm)
{
    pylora::testing::TempDir dir;
    const auto dump = dir / "case.pld";
    WriteDumpHeader(dump, "03-04-2025");
    report.ResultsDumpFileName = dump.string();
    const char* saved = std::getenv("LC_ALL");
    // The text is copied before setenv, which may invalidate the pointer from getenv. Afterwards
    // `saved` serves only to tell whether the variable was set at all.
    const std::string before = saved ? saved : "";
    ::setenv("LC_ALL", "nl_NL.UTF-8", 1);
    std::tm day{};
    day.tm_mday = 3;
    day.tm_mon = 3;
    // Years count from 1900 and months from 0: 125 is 2025 and month 3 is April, the same day as
    // the 03-04-2025 in the dump.
    day.tm_year = 125;
    day.tm_hour = 12;
    // The expected text comes from the function that formats the report's own date, so the test
    // holds whether or not the Dutch locale is installed.
    const std::string expected = ReportShortDate(day);
    const TReportPages pages = TestDoc::RenderPages(report);
    if (saved)
        ::setenv("LC_ALL", before.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    EXPECT_EQ(FindText(pages, expected).Page, 0) << expected;
    // Without the locale both forms are the same text and there is nothing to rule out. Where they
    // differ, the header's form must be gone from the pages, not merely joined by the new one.
    if (expected != "03-04-2025") {
        EXPECT_EQ(FindText(pages, "03-04-2025").Page, -1);
    }
}

// Every output takes the preparation of its own road, once: a document that was not prepared,
// or was prepared for another output, or whose preparation an earlier output took, is refused
// before anything is built or written, and the refusal says which output it was.
TEST_F(ReportDocument, AnOutputRefusesADocumentNotPreparedForItsRoad)
{
    pylora::testing::TempDir dir;
    TestDoc::InputFileName(report) = (dir / "Case 1.pli").string();
    // Printing and previewing are refused when there is no printer; saying there is one leaves the
    // preparation as the only reason for a refusal here.
    report.Outputs.PrinterAvailable = [] { return true; };
    // Counts the outputs that really reached their receiver. An export leaves a file instead, so
    // it does not add to the count.
    int shown = 0;
    report.Outputs.Preview = [&](TReportPageProvider&) { ++shown; };
    report.Outputs.Print = [&](const TReportPageSource&, const TKPdfExportSettings&) { ++shown; };
    report.Outputs.ShowInResultsWindow = [&](TReportPageProvider&, const std::string&, int) { ++shown; };
    report.Outputs.CopyToClipboard = [&](const TReportPageSource&) { ++shown; };
    const std::string pdf = (dir / "out.pdf").string();
    // Own is a road the output accepts, Other a valid road that belongs to a different output.
    // Output is the wording the refusal must contain.
    struct TCase {
        std::string Output;
        std::function<void()> Run;
        TReportRoad Own;
        TReportRoad Other;
    };
    const std::vector<TCase> cases = {
        {"export", [&] { report.ExportToFile(pdf); }, TReportRoad::BatchPdf, TReportRoad::DesktopPrint},
        {"printing", [&] { report.Print(); }, TReportRoad::DesktopPrint, TReportRoad::DesktopExport},
        {"the print preview", [&] { report.Preview(); }, TReportRoad::DesktopPreview,
         TReportRoad::DesktopPrint},
        {"the results window", [&] { report.ShowInResultsWindow("A", "Results"); },
         TReportRoad::ResultsWindow, TReportRoad::DesktopPreview},
        {"the clipboard", [&] { report.CopyToClipboard(); }, TReportRoad::DesktopClipboard,
         TReportRoad::ResultsWindow},
        // The preview's pages held whole (a preview its caller shows).
        {"the print preview", [&] { shown += report.PreviewPages().Pages.empty() ? 0 : 1; },
         TReportRoad::DesktopPreview, TReportRoad::DesktopExport},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Output);
        const int before = shown;
        // In the first round nothing was ever prepared; in later rounds the previous case has used
        // up its preparation. Both must give the short message, without the remark on another
        // output.
        EXPECT_EQ(MessageOf<EReportError>(c.Run), "The report was not prepared for " + c.Output);
        PrepareReportForOutput(report, c.Other);
        EXPECT_EQ(MessageOf<EReportError>(c.Run),
                  "The report was not prepared for " + c.Output + " (it was prepared for another output)");
        EXPECT_EQ(shown, before);
        EXPECT_FALSE(std::filesystem::exists(pdf));
        // Prepared for its own road it runs, and takes the preparation with it.
        PrepareReportForOutput(report, c.Own);
        EXPECT_EQ(report.PreparedRoad(), c.Own);
        c.Run();
        EXPECT_FALSE(report.PreparedRoad().has_value());
        // A second run straight after a successful one is refused with the short message, so a
        // used preparation counts as none, not as one for another output.
        EXPECT_EQ(MessageOf<EReportError>(c.Run), "The report was not prepared for " + c.Output);
        // Only the export leaves this file, and remove accepts a path that does not exist. Without
        // it, a later round would find the file and fail its check that a refusal writes nothing.
        std::filesystem::remove(pdf);
    }
    // Six cases ran, and all but the export add one each.
    EXPECT_EQ(shown, 5);
}

TEST_F(ReportDocument, ExportsByExtension)
{
    pylora::testing::TempDir dir;
    TestDoc::InputFileName(report) = (dir / "Case 1.pli").string();
    // With mode 1 or 2 and no name given, the file gets the input file's name and folder with the
    // extension of the mode: "Case 1.pli" gives "Case 1.txt" or "Case 1.pdf".
    TestDoc::ExportMode(report) = 1; // batch text export
    // An output uses up its preparation, so the report goes through ForExport again before every
    // single export in this test.
    const std::string text = ForExport(report).ExportToFile();
    EXPECT_EQ(text, (dir / "Case 1.txt").string());
    EXPECT_TRUE(std::filesystem::exists(text));
    TestDoc::ExportMode(report) = 2;
    EXPECT_EQ(ForExport(report).ExportToFile(), (dir / "Case 1.pdf").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "Case 1.pdf"));

    TestDoc::ExportMode(report) = 0;
    // With mode 0 the extension decides the format. "PDF" in capitals is accepted, and the name
    // comes back as it was spelled.
    EXPECT_EQ(ForExport(report).ExportToFile((dir / "Upper.PDF").string()), (dir / "Upper.PDF").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "Upper.PDF"));
    EXPECT_EQ(MessageOf<EReportError>([&] { ForExport(report).ExportToFile((dir / "x.doc").string()); }),
              "Unknown export format");
    // An unknown extension must be refused before the file is created, so no empty file is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.doc"));
    // Interactive export without a dialog answer writes nothing.
    report.Outputs.ChooseExportFile = [](std::string&) { return false; };
    // An empty name is how a cancelled export is reported; it is not an exception.
    EXPECT_EQ(ForExport(report).ExportToFile(), "");
    // The export options chosen in the save dialog go back into the settings.
    report.Outputs.ChooseExportFile = [&](std::string& name) {
        // These four go into the data module, not into the settings; the export has to carry them
        // over, which the checks below follow up. The compression flag has another name on each
        // side: PDFCompression here, IsUseCompression in the settings.
        report.DataModule->PDFPictureQuality = 3;
        report.DataModule->PDFImageQuality = 40;
        report.DataModule->PDFImageResolution = 96;
        report.DataModule->PDFCompression = true;
        // The proposed name arrives without an extension, so adding ".pdf" to "Case 1 report"
        // gives the full path expected below.
        name += ".pdf";
        return true;
    };
    // The name proposed is one the project's next run does not replace or remove.
    EXPECT_EQ(ForExport(report).ExportToFile(), (dir / "Case 1 report.pdf").string());
    EXPECT_EQ(settings.PDFPictureQuality, 3);
    EXPECT_EQ(settings.PDFImageQuality, 40);
    EXPECT_EQ(settings.PDFImageResolution, 96);
    EXPECT_TRUE(settings.IsUseCompression);
    // Batch exports never ask about the paper width.
    report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Wide", 8, 25.0); };
    // This table is 204 mm wide, enough to raise the warning on the portrait paper in an
    // interactive run; the batch export has to pass over it in silence.
    report.SampleSections.push_back({2, "W", "Wide", kSectionTable, "Wide", {"\ta"}, Rows(1)});
    bool asked = false;
    report.OnWidthWarning = [&](TKReportDumpFile&, const std::string&, bool&) { asked = true; };
    TestDoc::ExportMode(report) = 2;
    ForExport(report).ExportToFile();
    EXPECT_FALSE(asked);
    TestDoc::ExportMode(report) = 0;
    // A missing printer does not stop an export, only printing and previewing.
    EXPECT_EQ(
        MessageOf<EReportDumpFileError>([&] { ForOutput(report, TReportRoad::DesktopPreview).Preview(); }),
        "No printer attached. Before you can perform printer-related tasks, such as page setup or printing "
        "a document, you need to install a printer.");
}

// A report of many pages goes to its file page by page as it is laid out; the file holds every
// page of the report.
TEST_F(ReportDocument, ExportOfALongReportHoldsEveryPage)
{
    // The shell's result is 0 only when both tools are found; otherwise the test is skipped, since
    // the pages of the finished file could not be counted.
    if (std::system("command -v pdfinfo >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdfinfo and pdftotext are needed";
    pylora::testing::TempDir dir;
    report.SampleSections.push_back({1, "C", "Gamma", kSectionTextLines, "TextFormatId", {}, Rows(400)});
    report.SampleSections.push_back({1, "D", "Delta", kSectionTextLines, "TextFormatId", {}, Rows(300)});
    TestDoc::InputFileName(report) = (dir / "Long.pli").string();
    TestDoc::ExportMode(report) = 2;
    // Renders the same report in memory first, to have a page count against which the file can be
    // held.
    const TReportPages pages = TestDoc::RenderPages(report);
    // Makes sure the report is long enough to say something about writing page by page; a change
    // in layout that made it short would otherwise go unnoticed.
    ASSERT_GE(pages.Pages.size(), 10u);
    ASSERT_EQ(ForExport(report).ExportToFile(), (dir / "Long.pdf").string());
    const std::string info = (dir / "info.txt").string();
    // The single quotes keep a path with spaces together as one argument for the shell.
    ASSERT_EQ(std::system(("pdfinfo '" + (dir / "Long.pdf").string() + "' > '" + info + "'").c_str()), 0);
    std::ifstream in(info);
    std::string line, count;
    while (std::getline(in, line))
        if (line.rfind("Pages:", 0) == 0) count = line.substr(line.find_first_not_of(' ', 6));
    EXPECT_EQ(count, std::to_string(pages.Pages.size()));
    const std::string text = (dir / "text.txt").string();
    ASSERT_EQ(std::system(("pdftotext -layout '" + (dir / "Long.pdf").string() + "' '" + text + "'").c_str()), 0);
    std::ifstream t(text);
    const std::string all((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>());
    // "row 399" is the last row of Gamma, counted from 0, and "End of Report" closes the document,
    // so a file that breaks off early fails here even if its page count were right.
    for (const char* expected : {"row 399", "row 299", "End of Report", "Delta"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
}

TEST_F(ReportDocument, ResultsWindowFormHasNoHeaderAndTheSameBody)
{
    const TReportPages normal = TestDoc::RenderPages(report);
    const TReportPages snapshot = TestDoc::RenderSnapshotPages(report);
    EXPECT_FALSE(snapshot.Decoration.HeaderOn);
    EXPECT_FALSE(snapshot.Decoration.FooterOn);
    // The body moves to 4 mm from the left, converted to points, but keeps its width and height.
    // Equal sizes keep the page breaks where they are, so both forms have the same number of
    // pages.
    EXPECT_NEAR(snapshot.Body.X, 4.0 * kPointsPerMM, 1e-6);
    EXPECT_NEAR(snapshot.Body.Width, normal.Body.Width, 1e-6);
    EXPECT_NEAR(snapshot.Body.Height, normal.Body.Height, 1e-6);
    EXPECT_EQ(snapshot.Pages.size(), normal.Pages.size());
    int page = 0;
    // Starts from 0, so a callback that never runs cannot pass for the expected page 2, the place
    // where section B is to be shown.
    report.Outputs.ShowInResultsWindow = [&](TReportPageProvider&, const std::string&, int p) { page = p; };
    ForOutput(report, TReportRoad::ResultsWindow).ShowInResultsWindow("B", "Results");
    EXPECT_EQ(page, 2);
}

} // namespace

namespace {

// A report whose section "B" fails while the report is laid out.
class TFailingReport : public reporttest::TTestReport {
public:
    // Section A is prepared normally before B fails, so the failure comes in the middle of the
    // layout with part of the work done.
    int PrepareSection(const TKReportSection& section) override
    {
        if (section.Id == "B") throw EReportError("section B cannot be prepared");
        return TTestReport::PrepareSection(section);
    }
    void FinishReport() override
    {
        // Counted before the base class does its work, so a call is recorded even if that work
        // should throw.
        ++Finishes;
        TTestReport::FinishReport();
    }
    int Finishes = 0;
};

// Two attempts on the same object show that a failed run leaves nothing behind for the next. After
// each one the data module is gone, the sections are empty, and FinishReport and OnAfterRender
// have run exactly once more.
TEST(ReportDocumentFailure, AnOutputThatFailsWhileRenderingIsFinishedAsASuccessfulOneIs)
{
    reporttest::TEnglish english;
    TFailingReport report;
    TKReportSettings settings;
    report.SetReportSettings(&settings);
    report.SampleSections.push_back({2, "A", "Alpha", kSectionTextLines, "TextFormatId", {}, {"\trow"}});
    report.SampleSections.push_back({2, "B", "Beta", kSectionTextLines, "TextFormatId", {}, {"\trow"}});
    int afterRender = 0;
    report.OnAfterRender = [&](TKReportDumpFile&) { ++afterRender; };
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_THROW(TestDoc::RenderPages(report), EReportError);
        EXPECT_EQ(report.Finishes, attempt);
        EXPECT_EQ(report.DataModule, nullptr);
        EXPECT_EQ(report.Sections.Count(), 0);
        EXPECT_EQ(afterRender, attempt);
    }
    // Without the failing section the same report renders.
    report.SampleSections.pop_back();
    EXPECT_FALSE(TestDoc::RenderPages(report).Pages.empty());
}



// Building the report for the selection tree, laying it out and exporting it leave the project's
// PDF options as the user chose them: outputs that only look at the report change nothing.
TEST_F(ReportDocument, OutputsLeaveThePdfOptionsOfTheSettingsAlone)
{
    // Four values are chosen so that a step that overwrote any of them with something else would
    // show; the settings object is shared by all the steps below.
    settings.PDFPictureQuality = 2;
    settings.PDFImageQuality = 55;
    settings.PDFImageResolution = 150;
    settings.IsUseCompression = true;
    // Run after each step, with the step's name in the message, so a failure tells which one
    // changed the options. Only an answer in the save dialog may do that, and none is given here.
    auto expectChosen = [&](const char* after) {
        EXPECT_EQ(settings.PDFPictureQuality, 2) << after;
        EXPECT_EQ(settings.PDFImageQuality, 55) << after;
        EXPECT_EQ(settings.PDFImageResolution, 150) << after;
        EXPECT_TRUE(settings.IsUseCompression) << after;
    };
    report.FillSelectionTree();
    // Closes the selection begun on the line before, and the options are checked only after both,
    // so a write at either end is caught.
    report.EndSelection();
    expectChosen("the selection tree");
    TestDoc::RenderPages(report);
    expectChosen("the pages");
    TestDoc::RenderSnapshotPages(report);
    expectChosen("the results window's pages");
}

// A report whose picture sections ask for their drawing, as the product's do.
class TDrawingReport : public TTestReport {
public:
    int PrepareSection(const TKReportSection& section) override
    {
        // The base class does the normal work and its number of lines is returned unchanged;
        // asking for the picture is an addition that does not alter the layout.
        const int lines = TTestReport::PrepareSection(section);
        if (section.Kind == kSectionPicture) PreparePicture(Picture, section.Id);
        return lines;
    }
};

// The desktop's export asks for its file before the report is built (nothing is read for a
// cancelled export), and its text file draws no picture, as the batch's text does not.
TEST(ReportExportRoad, TheFileIsChosenFirstAndATextFileDrawsNoPicture)
{
    TEnglish english;
    TKReportSettings settings;
    TDrawingReport report;
    report.SetReportSettings(&settings);
    pylora::testing::TempDir dir;
    TestDoc::InputFileName(report) = (dir / "Case.pli").string();
    report.SampleSections.push_back({2, "A", "Alpha", kSectionTextLines, "TextFormatId", {}, Rows(2)});
    // The one section with a picture. It gives the drawing count something to measure; with text
    // sections only, all three formats would count 0.
    report.SampleSections.push_back({2, "P", "Plan", kSectionPicture, "", {}, {}, {}, RgbPicture(40, 20)});
    int drawn = 0;
    report.OnPictureRequest = [&](TKReportDumpFile&, TReportPicture& picture, const std::string&) {
        ++drawn;
        picture = RgbPicture(40, 20);
    };
    int builds = 0;
    report.OnBuildStart = [&](TKReportDumpFile&) { ++builds; };

    // Keeps "the dialog was not shown" (-1) apart from "the dialog came before any build" (0); a
    // counter starting at 0 could not do that.
    int buildsAtDialog = -1;
    std::string chosen;
    report.Outputs.ChooseExportFile = [&](std::string& name) {
        buildsAtDialog = builds;
        // An empty `chosen` plays the user who cancels; the first export below relies on it.
        if (chosen.empty()) return false;
        name = chosen;
        return true;
    };
    EXPECT_EQ(ForExport(report).ExportToFile(), "");
    EXPECT_EQ(buildsAtDialog, 0);
    EXPECT_EQ(builds, 0);
    // After the cancelled dialog neither a build nor the preparation of a section may have begun.
    EXPECT_EQ(report.Prepared, 0);

    struct TCase {
        const char* File;
        bool Draws;
    };
    for (const TCase& c : {TCase{"out.txt", false}, TCase{"out.pdf", true}, TCase{"out.rtf", true}}) {
        chosen = (dir / c.File).string();
        // Everything is reset for each file, -1 included, so a dialog left out in a later round is
        // noticed and the counts belong to this export alone.
        drawn = builds = 0;
        buildsAtDialog = -1;
        EXPECT_EQ(ForExport(report).ExportToFile(), chosen) << c.File;
        EXPECT_EQ(buildsAtDialog, 0) << c.File;
        // Exactly one build per export: the dialog must not lead to a build of its own besides the
        // one for the file.
        EXPECT_EQ(builds, 1) << c.File;
        // Only whether the picture was drawn is fixed, not how often, so a format that asks for it
        // more than once still passes.
        EXPECT_EQ(drawn > 0, c.Draws) << c.File;
        EXPECT_TRUE(std::filesystem::exists(chosen)) << c.File;
    }
}

} // namespace
