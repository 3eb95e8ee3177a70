// The RTF and text exports written as the pages come: the same bytes as the whole-report
// writers, and a failed write that leaves the old file and no temporary files.
#include <cerrno>

#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKReportErrors.h"
#include "MKReportExport.h"
#include "MKReportRtf.h"
#include "MKReportText.h"
#include "MKTempFiles.h"
#include "PyloraTest.h"

using namespace pylora::testing;
namespace fs = std::filesystem;

namespace {

// The sample report's pages `copies` times over: big enough that the RTF body passes through
// its temporary file in several pieces.
TReportPages LongReport(int copies)
{
    TReportPages report = BuildSampleReport();
    const std::vector<TReportPage> pages = report.Pages;
    for (int k = 1; k < copies; ++k)
        report.Pages.insert(report.Pages.end(), pages.begin(), pages.end());
    return report;
}

// A text run on page `page` (0-based).
void AddText(TReportPages& report, size_t page, const std::string& text)
{
    TReportTextItem t;
    t.Text = text;
    t.X = report.Body.X;
    t.Y = report.Body.Y + report.Body.Height - 20;
    t.Width = 60;
    t.Font = TReportFont{6, 9.0, false};
    report.Pages.at(page).Items.emplace_back(t);
}

// The export as the menus run it: the layout hands the pages over one at a time.
void Stream(TKExportFormat format, const TReportPages& report, const fs::path& file)
{
    StreamReportExport(format, file, {}, [&report](TReportPageSink& sink) {
        TReportPages head = report;
        head.Pages.clear();
        for (const TReportPage& page : report.Pages)
            sink.AddPage(head, page);
        return head;
    });
}

std::vector<std::string> FilesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Write steps from the `failAfter`-th on fail with `err`; creating a temporary file fails with
// `createErr` (0: it works).
int gWrites = 0;
int gFailAfter = 0;
int gWriteErr = 0;
int gCreateErr = 0;
int FaultyDisk(TKFileStep step, const fs::path&)
{
    if (step == TKFileStep::CreateTemp) return gCreateErr;
    if (step == TKFileStep::Write && gWriteErr && ++gWrites > gFailAfter) return gWriteErr;
    return 0;
}
void BreakDisk(int failAfter, int writeErr, int createErr)
{
    gWrites = 0;
    gFailAfter = failAfter;
    gWriteErr = writeErr;
    gCreateErr = createErr;
    SetFileStepHook(FaultyDisk);
}

struct HookReset {
    ~HookReset() { SetFileStepHook(nullptr); }
};

} // namespace

TEST(StreamExport, FilesEqualTheWholeReportWriters)
{
    const std::string phi = "\xCF\x86"; // Greek phi: no place in Windows-1252
    struct Case {
        const char* Name;
        int GreekPage;       // -1 none
        const char* Notice;
    } cases[] = {
        {"Windows-1252 throughout", -1, ""},
        {"a Greek letter on a late page", 30, ""},
        {"a Greek letter in the notice", -1, "Resultaten \xCF\x86"},
        {"a Windows-1252 notice", -1, "R\xC3\xA9sultats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TReportPages report = LongReport(8);
        report.Decoration.Notice = c.Notice;
        if (c.GreekPage >= 0) AddText(report, static_cast<size_t>(c.GreekPage), "tan " + phi + " = 0,5");
        TempDir dir;
        const fs::path rtf = dir / "report.rtf", txt = dir / "report.txt";
        Stream(TKExportFormat::Rtf, report, rtf);
        Stream(TKExportFormat::Text, report, txt);
        const std::string wholeRtf = RenderReportRtf(report), wholeText = RenderReportText(report);
        // Tables and pictures make it long enough to pass the body's file in pieces.
        ASSERT_GT(wholeRtf.size(), 3u << 20);
        EXPECT_TRUE(ReadAll(rtf) == wholeRtf);
        EXPECT_TRUE(ReadAll(txt) == wholeText);
        const bool utf8 = c.GreekPage >= 0 || std::string(c.Notice).find(phi) != std::string::npos;
        EXPECT_EQ(wholeText.rfind("\xEF\xBB\xBF", 0) == 0, utf8);
        EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"report.rtf", "report.txt"}));
    }
    // A report without pages.
    TReportPages empty = BuildSampleReport();
    empty.Pages.clear();
    empty.Decoration.Notice = "Resultaten " + phi;
    TempDir dir;
    Stream(TKExportFormat::Rtf, empty, dir / "empty.rtf");
    Stream(TKExportFormat::Text, empty, dir / "empty.txt");
    EXPECT_EQ(ReadAll(dir / "empty.rtf"), RenderReportRtf(empty));
    EXPECT_EQ(ReadAll(dir / "empty.txt"), "\xEF\xBB\xBF");
}

// A full disk or a folder that takes no files, at the start or halfway: the error the
// whole-report writer gives, the old file as it was, and no temporary file left behind.
TEST(StreamExport, AFailedWriteKeepsTheOldFile)
{
    HookReset reset;
    TReportPages report = LongReport(8);
    AddText(report, 40, "\xCF\x86");
    struct Case {
        const char* Name;
        int FailAfter, WriteErr, CreateErr;
    } cases[] = {
        {"disk full at once", 0, ENOSPC, 0},
        {"disk full halfway", 3, ENOSPC, 0},
        {"folder refuses files", 0, 0, EACCES},
    };
    for (TKExportFormat format : {TKExportFormat::Rtf, TKExportFormat::Text}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (format == TKExportFormat::Rtf ? " (RTF)" : " (text)"));
            TempDir dir;
            const fs::path file = dir / (format == TKExportFormat::Rtf ? "report.rtf" : "report.txt");
            std::ofstream(file, std::ios::binary) << "old";
            // What the whole-report writer says when every write fails.
            std::string expected;
            BreakDisk(0, c.WriteErr, c.CreateErr);
            try {
                WriteReportExport(report, format, file, {});
            } catch (const EReportFileError& e) {
                expected = e.what();
            }
            ASSERT_FALSE(expected.empty());
            BreakDisk(c.FailAfter, c.WriteErr, c.CreateErr);
            std::string said;
            try {
                Stream(format, report, file);
            } catch (const EReportFileError& e) {
                said = e.what();
            }
            SetFileStepHook(nullptr);
            EXPECT_EQ(said, expected);
            if (c.FailAfter > 0) {
                EXPECT_GT(gWrites, c.FailAfter); // it failed halfway indeed
            }
            EXPECT_TRUE(ReadAll(file) == "old");
            EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{file.filename().string()});
        }
    }
}
