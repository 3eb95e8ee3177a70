// The outputs of a report laid out by the engine from a built document: a sample with every
// kind of section over more than ten pages, exported through the document as PDF, RTF and
// text and read back by the real readers.
#include "ExportReaders.h"
#include "MKReportDecoration.h"
#include "MKReportErrors.h"
#include "MKReportRtf.h"
#include "PyloraReportRoads.h"
#include "PyloraTest.h"
#include "ReportTestBuilder.h"

using namespace pylora::testing;
using namespace reporttest;

namespace {

// The fixture builds the same long report before each test. SetUp fills the identification, the
// table format and the sample sections; a test may then change the settings or callbacks and lay
// the report out, either through TestDoc::RenderPages to look at pages or through ForExport to
// write a file. Changes must come before that call, because the layout works from the state it
// finds then.
class ExportEngine : public ::testing::Test {
protected:
    // Members are built in declaration order, so this one exists before the report and outlives
    // it. The tests compare message texts in English unless they switch the language themselves.
    TEnglish english;
    TTestReport report;
    TKReportSettings settings;

    void SetUp() override
    {
        // The report gets the address of the settings, so the member must live as long as the
        // report is used. This also lets a test change a setting after SetUp and still see it in
        // the pages.
        report.SetReportSettings(&settings);
        report.Identification.CompanyName1 = "Geo Consult";
        report.Identification.CompanyName2 = "B.V.";
        report.Identification.Logo = RgbPicture(90, 30);
        // Both table sections below name this format "Grid". The 5 matches the five cells in the
        // header row and in each data row, so a new column needs a change in all three places.
        report.AddFormats = [](TKReportFormatList& f) { AddTableFormat(f, "Grid", 5, 30.0); };
        std::vector<std::string> rows;
        // Row 1 reads CPT-1, -11.00, 507, 801, ok; row 160 reads CPT-160, -16.00, 1620, 960, ok.
        // The last name is looked up in the exports, so a table cut short before its final row is
        // noticed.
        for (int i = 1; i <= 160; ++i)
            rows.push_back("\tCPT-" + std::to_string(i) + "\t-" + std::to_string(10 + i % 7) + ".00\t" +
                           std::to_string(500 + 7 * i) + "\t<b>" + std::to_string(800 + i) +
                           "</b>\t<r>ok</r>");
        std::vector<std::string> lines;
        for (int i = 1; i <= 40; ++i)
            lines.push_back("Pile tip level\t-12.50 m NAP <i>clay</i> <u>under</u> <s>struck</s> " +
                            std::to_string(i));
        std::vector<std::string> memo(6,
                                      "The bearing capacity follows from the cone resistance along the pile "
                                      "shaft and at the pile tip; this memo line is long enough to wrap "
                                      "at the right edge of the body more than once.");
        // The fields are filled by position, so the empty braces keep the later ones in place:
        // table header sixth, lines or rows seventh, memo eighth, picture ninth.
        report.SampleSections.push_back({1, "Ch1", "Input", kSectionHeading});
        report.SampleSections.push_back({2, "Text", "Pile data", kSectionTextLines, "", {}, lines});
        report.SampleSections.push_back({2,
                                         "Table",
                                         "Results per CPT",
                                         kSectionTable,
                                         "Grid",
                                         {"\tCPT\tLevel\tRb;max\tRc;cal\tCheck"},
                                         rows});
        report.SampleSections.push_back({1, "Ch2", "Remarks", kSectionHeading});
        report.SampleSections.push_back({2, "Memo", "Notes", kSectionMemo, "", {}, {}, memo});
        report.SampleSections.push_back(
            {2, "Pic", "Load-settlement curve", kSectionPicture, "", {}, {}, {}, RgbPicture(800, 400)});
        report.SampleSections.push_back({1, "Ch3", "Appendix", kSectionHeading});
        // The same rows once more give 320 data rows in total, which helps the report over the ten
        // pages the first test asserts.
        report.SampleSections.push_back({2,
                                         "Table2",
                                         "All CPTs again",
                                         kSectionTable,
                                         "Grid",
                                         {"\tCPT\tLevel\tRb;max\tRc;cal\tCheck"},
                                         rows});
    }
};

} // namespace

TEST_F(ExportEngine, SampleReportThroughTheDocumentPassesTheReaders)
{
    // The skip returns from the test body, so these checks stand before the work that needs the
    // programs.
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    PYLORA_REQUIRE_PROGRAM("pdftoppm");
    PYLORA_REQUIRE_PROGRAM("unrtf");
    TestDoc::WatermarkKind(report) = 2;
    // This layout is kept only for its page count, which is compared below with the number of
    // rendered images. The files themselves come from the separate ExportToFile calls.
    const TReportPages pages = TestDoc::RenderPages(report);
    ASSERT_GE(pages.Pages.size(), 10u);
    TempDir dir;
    // The upper-case name is a PDF as well.
    ASSERT_EQ(ForExport(report).ExportToFile((dir / "sample.PDF").string()), (dir / "sample.PDF").string());
    ForExport(report).ExportToFile((dir / "sample.rtf").string());
    ForExport(report).ExportToFile((dir / "sample.txt").string());

    // qpdf returns a non-zero code for warnings as well as for errors, so a PDF that is merely
    // repairable fails here too.
    const CommandResult check = RunCommand("qpdf --check " + Quoted(dir / "sample.PDF"));
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
    ASSERT_EQ(RunCommand("pdftotext -layout " + Quoted(dir / "sample.PDF") + " " + Quoted(dir / "pdf.txt"))
                  .ExitCode,
              0);
    // The images get a folder of their own, because every entry in it is counted as a page. It
    // must exist first, since pdftoppm does not create it.
    std::filesystem::create_directory(dir / "png");
    const CommandResult render =
        RunCommand("pdftoppm -r 50 -png " + Quoted(dir / "sample.PDF") + " " + Quoted(dir / "png" / "p"));
    EXPECT_EQ(render.ExitCode, 0) << render.Output;
    EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir / "png"), {})),
              pages.Pages.size());
    // unrtf can write the pictures it extracts into the working directory, so it runs inside the
    // temporary folder.
    const CommandResult rtf =
        RunCommand("cd " + Quoted(dir.path()) + " && unrtf --text " + Quoted(dir / "sample.rtf"));
    EXPECT_EQ(rtf.ExitCode, 0) << rtf.Output;

    // Each text has its white space reduced to single blanks, so that a phrase such as "End of
    // Report" is still found when a reader breaks it over two lines.
    const std::string pdfText = NormalisedText(dir / "pdf.txt");
    const std::string rtfText = Collapse(rtf.Output);
    const std::string txtText = Collapse(ReadAll(dir / "sample.txt"));
    for (const std::string* text : {&pdfText, &rtfText, &txtText})
        for (const char* expected :
             {"Table of Contents", "Results per CPT", "CPT-160", "Load-settlement curve", "End of Report"})
            EXPECT_NE(text->find(expected), std::string::npos) << expected;
    // Header and footer only in the PDF; the watermark under its content.
    EXPECT_NE(pdfText.find("Geo Consult B.V."), std::string::npos);
    EXPECT_NE(pdfText.find("Page 3"), std::string::npos);
    EXPECT_EQ(txtText.find("Page 3"), std::string::npos);
    EXPECT_EQ(rtfText.find("Page 3"), std::string::npos);
    EXPECT_NE(rtfText.find("DEVELOPMENT VERSION"), std::string::npos); // the watermark as text
    // The text export holds no picture bytes; the RTF holds the picture.
    for (unsigned char c : ReadAll(dir / "sample.txt"))
        ASSERT_TRUE(c >= 0x20 || c == '\r' || c == '\n' || c == '\f');
    // This looks in the raw file, because the control word that marks PNG data does not survive
    // the conversion to text.
    EXPECT_NE(ReadAll(dir / "sample.rtf").find("\\pngblip"), std::string::npos);
}

TEST_F(ExportEngine, UnknownExtensionWritesNothing)
{
    TempDir dir;
    try {
        ForExport(report).ExportToFile((dir / "sample.doc").string());
        ADD_FAILURE() << "no error";
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), "Unknown export format");
    }
    // The count covers the whole folder, so a leftover temporary file under another name would
    // fail the test too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// An export over a file that is read-only is refused with the write error and leaves the file,
// its mode and the folder as they were; the document still reports the output finished.
TEST_F(ExportEngine, ExportOverAReadOnlyFileIsRefusedAndKeepsTheFile)
{
    TempDir dir;
    int finished = 0, afterRender = 0;
    report.OnFinished = [&](TKReportDumpFile&) { ++finished; };
    report.OnAfterRender = [&](TKReportDumpFile&) { ++afterRender; };
    for (const char* name : {"old.pdf", "old.rtf", "old.txt"}) {
        const auto file = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the mode changes and the export starts.
        std::ofstream(file, std::ios::binary) << "the old report";
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        try {
            ForExport(report).ExportToFile(file.string());
            ADD_FAILURE() << name << ": no error";
        } catch (const EReportFileError& e) {
            // A result of 0 from rfind with start 0 means the message begins with this text; the
            // path is checked separately because it differs for each file.
            EXPECT_EQ(e.Message().rfind("OutputFile Write Error\n", 0), 0u) << e.Message();
            EXPECT_NE(e.Message().find(file.string()), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadAll(file), "the old report") << name;
        EXPECT_EQ(std::filesystem::status(file).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
    // The counters are read here, before the further exports below can raise them: one call of
    // each callback per refused file.
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(afterRender, 3);
    // A folder of the export's name is refused the same way.
    std::filesystem::create_directory(dir / "folder.pdf");
    EXPECT_THROW(ForExport(report).ExportToFile((dir / "folder.pdf").string()), EReportFileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.pdf"));
    // In Dutch the message is the Dutch one.
    SetInterfaceLanguageCell(lnDutch);
    // The old.txt from the loop is still read-only, so the same refusal occurs and only the
    // language differs.
    try {
        ForExport(report).ExportToFile((dir / "old.txt").string());
        ADD_FAILURE() << "no error";
    } catch (const EReportFileError& e) {
        EXPECT_EQ(e.Message().rfind("Fout bij het schrijven van het uitvoerbestand\n", 0), 0u) << e.Message();
    }
}

// Footer codes with the dates switched off, and the logo in the header, as the engine lays
// them out and the decoration draws them.
TEST_F(ExportEngine, DefaultHeaderAndFooterWithoutDates)
{
    settings.IsShowDate = false;
    const TReportPages pages = TestDoc::RenderPages(report);
    // The assertion protects the access to index 2, the third page, in the next statement.
    ASSERT_GE(pages.Pages.size(), 3u);
    const TKPageDecoration deco = BuildPageDecoration(pages, pages.Pages[2]);
    std::vector<std::string> texts;
    int logos = 0;
    for (const TReportItem& item : deco.Items) {
        if (const auto* t = std::get_if<TReportTextItem>(&item)) texts.push_back(t->Text);
        if (std::holds_alternative<TReportPictureItem>(item)) ++logos;
    }
    EXPECT_EQ(logos, 1);
    // The expected number comes from the page itself, not from its index, so the check holds
    // whatever number the engine gave it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Page " + std::to_string(pages.Pages[2].PageNumber)),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Project One"), texts.end());
    for (const std::string& t : texts)
        EXPECT_EQ(t.find("16-12-2026"), std::string::npos) << t;
}
