// Batch runs of the product on copies of the shipped examples, through the stand-in kernel: the
// results dump and its frame, the project log of each kind of failure, Batch.log and the exit
// code, and the files a failure leaves behind.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKNumbers.h"
#include "MKScriptedUserInterface.h"
#include "MKTempFiles.h"
#include "MPLDumpFile.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

using pylora::testing::ExampleFile;
using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

namespace fs = std::filesystem;

namespace {


// Sets PYLORA_STANDIN_FAULT for the scope.
class FaultScope {
public:
    explicit FaultScope(const char* Faults)
    {
        if (Faults && *Faults) ::setenv("PYLORA_STANDIN_FAULT", Faults, 1);
    }
    ~FaultScope() { ::unsetenv("PYLORA_STANDIN_FAULT"); }
};

class ProductBatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::canonical(dir_.path());
        saved_ = fs::current_path();
        ui_.SetInteractive(false);
    }
    void TearDown() override
    {
        fs::current_path(saved_);
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
    }
    int Run(std::vector<std::string> Args)
    {
        TPLMainFormCore core(ui_);
        core.KernelLibraryPath = PYLORA_STANDIN_KERNEL;
        core.ParseCommandLine(TKCommandLine(std::move(Args)));
        core.RunBatchMode();
        lastBatchLog_ = core.BatchLog.Lines;
        return core.ExitCode;
    }
    std::vector<std::string> BatchLog() const
    {
        return fs::exists(root_ / "Batch.log") ? ReadTextLines((root_ / "Batch.log").string())
                                               : std::vector<std::string>{};
    }

    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    fs::path root_, saved_;
    TKScriptedUserInterface ui_;
    std::vector<std::string> lastBatchLog_;
};

} // namespace

TEST_F(ProductBatch, ExamplesAreCalculatedWithTheDumpFrameAroundTheKernelsSections)
{
    for (const char* name : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"})
        fs::copy_file(ExampleFile(name), root_ / name);
    EXPECT_EQ(Run({"/b", root_.string()}), 0);
    EXPECT_EQ(BatchLog(), (std::vector<std::string>{"Succeeded: BearingPiles.pli", "Succeeded: ShallowFoundations.pli",
                                                    "Succeeded: TensionPiles.pli"}));
    for (const char* base : {"BearingPiles", "TensionPiles", "ShallowFoundations"}) {
        SCOPED_TRACE(base);
        const std::string dump = ReadAll(root_ / (std::string(base) + ".pld"));
        const std::vector<std::string> lines = ReadTextLines((root_ / (std::string(base) + ".pld")).string());
        ASSERT_GT(lines.size(), 12u);
        EXPECT_EQ(lines[0], "Pylora DUMP FILE");
        EXPECT_EQ(lines[9], "[DUMPFILE]");
        EXPECT_EQ(lines.back(), "[END OF DUMPFILE]");
        const auto echoEnd = dump.find("[END OF INPUT DATA]");
        ASSERT_NE(echoEnd, std::string::npos);
        EXPECT_NE(dump.find("[CALCULATION WARNINGS]", echoEnd), std::string::npos);
        // The dump reads back: its echo carries the program's version block.
        auto results = std::make_unique<TPLDumpFile>();
        results->FileName = (root_ / (std::string(base) + ".pld")).string();
        EXPECT_TRUE(results->ReadResults()) << results->GetErrorMessage();
        // The batch calculates without saving: the project file is the one copied in.
        EXPECT_EQ(ReadAll(root_ / (std::string(base) + ".pli")), ReadAll(ExampleFile((std::string(base) + ".pli").c_str())));
    }
    EXPECT_TRUE(ui_.Messages().empty());
}

namespace {

struct Failure {
    const char* name;
    const char* faults; // PYLORA_STANDIN_FAULT
    std::function<std::string(const fs::path&)> makeInput; // returns the argument
    int exitCode;
    std::vector<std::string> batchLog;
    std::vector<std::string> logHas; // texts the project log holds, in this order
};

std::string CopyExample(const fs::path& Dir, const char* Name, const char* As)
{
    fs::copy_file(ExampleFile(Name), Dir / As);
    return (Dir / As).string();
}

const Failure kFailures[] = {
    {"KernelValidationError", "validate-error",
     [](const fs::path& d) { return CopyExample(d, "BearingPiles.pli", "Case.pli"); }, -8,
     {"Failed: Case.pli, see Case.log"},
     {"ERRORS:", "The next errors were encountered: ", "an error requested through PYLORA_STANDIN_FAULT."}},
    {"KernelRunError", "run-error", [](const fs::path& d) { return CopyExample(d, "TensionPiles.pli", "Case.pli"); },
     -8, {"Failed: Case.pli, see Case.log"}, {"ERRORS:", "a run failure requested through PYLORA_STANDIN_FAULT."}},
    {"KernelAbort", "abort", [](const fs::path& d) { return CopyExample(d, "BearingPiles.pli", "Case.pli"); }, -8,
     {"Failed: Case.pli, see Case.log"}, {"ERRORS:", "abort"}},
    {"KernelWarning", "run-warning", [](const fs::path& d) { return CopyExample(d, "BearingPiles.pli", "Case.pli"); },
     0, {"Succeeded with warnings/errors: Case.pli, see Case.log"},
     {"WARNINGS/ERRORS IN REPORT:", "There are warnings, see Report."}},
    {"UnreadableInput", "",
     [](const fs::path& d) {
         std::string text = ReadAll(ExampleFile("BearingPiles.pli"));
         text.resize(text.size() / 3); // cut in the middle of a section
         WriteAll(d / "Case.pli", text);
         return (d / "Case.pli").string();
     },
     -6, {"Failed: Case.pli, see Case.log"}, {"ERRORS:"}},
    {"OtherExtension", "", [](const fs::path& d) { return CopyExample(d, "BearingPiles.pli", "Case.txt"); }, -6,
     {"Failed: Case.txt, see Case.log"}, {"ERRORS:", "The selected inputfile Case.txt could not be read."}},
    {"BelgianModel", "",
     [](const fs::path& d) {
         std::string text = ReadAll(ExampleFile("BearingPiles.pli"));
         const auto model = text.find("[MODEL]");
         const auto value = text.find("\n", model) + 1;
         text[value] = '3';
         WriteAll(d / "Case.pli", text);
         return (d / "Case.pli").string();
     },
     -6, {"Failed: Case.pli, see Case.log"}, {"ERRORS:"}},
};

class ProductBatchFailure : public ProductBatch, public ::testing::WithParamInterface<Failure> {};

} // namespace

TEST_P(ProductBatchFailure, LogsTheTextsSetsTheExitCodeAndLeavesNoResults)
{
    const Failure& f = GetParam();
    const std::string arg = f.makeInput(root_);
    // Results of an earlier run that must not survive a failed one.
    WriteAll(root_ / "Case.pld", "old");
    WriteAll(root_ / "Case.plo", "old");
    WriteAll(root_ / "Case.plr", "old");
    FaultScope faults(f.faults);
    EXPECT_EQ(Run({"/b", arg}), f.exitCode);
    EXPECT_EQ(BatchLog(), f.batchLog);
    ASSERT_TRUE(fs::exists(root_ / "Case.log"));
    const std::string log = ReadAll(root_ / "Case.log");
    std::size_t at = 0;
    for (const std::string& text : f.logHas) {
        const std::size_t found = log.find(text, at);
        EXPECT_NE(found, std::string::npos) << "\"" << text << "\" after position " << at << " in\n" << log;
        if (found != std::string::npos) at = found + text.size();
    }
    if (f.exitCode == -8) {
        for (const char* ext : {".pld", ".plo", ".plr"})
            EXPECT_FALSE(fs::exists(root_ / (std::string("Case") + ext))) << ext;
    }
    if (f.exitCode == 0) {
        EXPECT_NE(ReadAll(root_ / "Case.pld").find("[END OF DUMPFILE]"), std::string::npos);
    }
    EXPECT_TRUE(ui_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductBatchFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductBatch, AnAbortDuringTheSecondOfFiveStopsTheRun)
{
    for (int i = 1; i <= 5; ++i)
        fs::copy_file(ExampleFile("ShallowFoundations.pli"), root_ / ("F" + std::to_string(i) + ".pli"));
    ui_.AbortBatchDuringFile(1);
    EXPECT_EQ(Run({"/b", "/p", root_.string()}), -8);
    EXPECT_EQ(BatchLog(), (std::vector<std::string>{"Succeeded: F1.pli", "Failed: F2.pli, see F2.log",
                                                    "Batch calculation aborted by user"}));
    EXPECT_TRUE(fs::exists(root_ / "F1.pld"));
    EXPECT_FALSE(fs::exists(root_ / "F2.pld"));
    EXPECT_FALSE(fs::exists(root_ / "F3.pld"));
    EXPECT_NE(ReadAll(root_ / "F2.log").find("ERRORS:"), std::string::npos);
}

TEST_F(ProductBatch, AKernelThatCannotBeLoadedFailsEachFileAndLeavesNoHalfDump)
{
    fs::copy_file(ExampleFile("BearingPiles.pli"), root_ / "Case.pli");
    TPLMainFormCore core(ui_);
    core.KernelLibraryPath = (root_ / "no-such-kernel.so").string();
    core.ParseCommandLine(TKCommandLine({"/b", root_.string()}));
    core.RunBatchMode();
    EXPECT_EQ(core.ExitCode, -8);
    EXPECT_EQ(BatchLog(), (std::vector<std::string>{"Failed: Case.pli, see Case.log"}));
    EXPECT_FALSE(fs::exists(root_ / "Case.pld"));
    EXPECT_NE(ReadAll(root_ / "Case.log").find("no-such-kernel.so"), std::string::npos);
}

// A kernel whose version information never answers (asked before the run) is ended at the time
// limit: the project fails with the reason in its log and its line in Batch.log, exit code -8,
// and nothing of the run stays beside the project (no hidden dump, no lock); earlier results of
// a failed run go.
TEST_F(ProductBatch, AVersionExportThatNeverAnswersFailsTheProjectAtItsLimit)
{
    fs::copy_file(ExampleFile("BearingPiles.pli"), root_ / "Case.pli");
    WriteAll(root_ / "Case.pld", "old");
    FaultScope faults("version-hang");
    SetKernelAnswerMilliseconds(300);
    const int code = Run({"/b", root_.string()});
    SetKernelAnswerMilliseconds(0);
    EXPECT_EQ(code, -8);
    EXPECT_EQ(BatchLog(), (std::vector<std::string>{"Failed: Case.pli, see Case.log"}));
    EXPECT_NE(ReadAll(root_ / "Case.log").find(" did not answer its version information within "), std::string::npos)
        << ReadAll(root_ / "Case.log");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(root_))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Batch.log", "Case.log", "Case.pli"}));
}

TEST_F(ProductBatch, ACPTRenamedAgainstItsProfileIsPairedByPlaceWithAWarningInTheLogAndTheReport)
{
    // The second CPT renamed in the file: its profile was saved with the old name.
    std::string text = ReadAll(ExampleFile("BearingPiles.pli"));
    const std::size_t first = text.find("[CPTNAME]");
    const std::size_t second = text.find("[CPTNAME]", first + 1);
    ASSERT_NE(second, std::string::npos);
    const std::size_t name = text.find("CPT-02", second);
    ASSERT_EQ(name, text.find_first_not_of("\r\n", second + 9));
    text.replace(name, 6, "CPT-2B");
    WriteAll(root_ / "Renamed.pli", text);
    EXPECT_EQ(Run({"/b", "/rt", (root_ / "Renamed.pli").string()}), 0);
    EXPECT_EQ(BatchLog(),
              (std::vector<std::string>{"Succeeded with warnings/errors: Renamed.pli, see Renamed.log"}));
    const std::string warning =
        "was saved with CPT 'CPT-02', but the CPT at its place in the [CPT LIST]-block is "
        "'CPT-2B': the profile is paired with that CPT.";
    EXPECT_NE(ReadAll(root_ / "Renamed.log").find(warning), std::string::npos)
        << ReadAll(root_ / "Renamed.log");
    // The report's remarks carry it too (the text export wraps its lines: read as one line).
    std::string report;
    for (const std::string& line : ReadTextLines((root_ / "Renamed.txt").string()))
        report += line + " ";
    const std::size_t contents = report.find("Remarks");
    const std::size_t remarks = report.find("Remarks", contents + 1);
    ASSERT_NE(remarks, std::string::npos) << report.substr(0, 2000);
    const std::size_t at = report.find(warning, remarks);
    EXPECT_NE(at, std::string::npos) << report.substr(remarks, 3000);
    EXPECT_EQ(report.find("Calculation Parameters", remarks), report.find("Calculation Parameters", at));
}

namespace {

int faultCountdown = 0;
std::string faultFolder;

// A full disk at the countdown's file operation in the project's folder (a removal needs no room).
int FullDiskAtStep(TKFileStep Step, const fs::path& Path)
{
    if (Step == TKFileStep::Remove || Path.string().rfind(faultFolder, 0) != 0) return 0;
    return --faultCountdown == 0 ? ENOSPC : 0;
}

} // namespace

// A recalculation whose writing fails (a full disk) at each file operation in turn: the earlier
// results of the unchanged project stay byte for byte, with nothing of the run beside them, and the
// log says they were kept; or the run got through and the new results stand whole.
TEST_F(ProductBatch, AWriteFailureAtAnyStepKeepsTheEarlierResults)
{
    fs::create_directory(root_ / "p");
    fs::copy_file(ExampleFile("BearingPiles.pli"), root_ / "p" / "Case.pli");
    ASSERT_EQ(Run({"/b", "/rt", (root_ / "p").string()}), 0);
    const std::string dump = ReadAll(root_ / "p" / "Case.pld"), report = ReadAll(root_ / "p" / "Case.txt");
    int kept = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        WriteAll(root_ / "p" / "Case.pld", dump);
        WriteAll(root_ / "p" / "Case.txt", report);
        fs::remove(root_ / "p" / "Case.log");
        faultFolder = (root_ / "p").string() + "/";
        faultCountdown = step;
        SetFileStepHook(FullDiskAtStep);
        const int code = Run({"/b", "/rt", (root_ / "p").string()});
        SetFileStepHook(nullptr);
        const bool reached = faultCountdown <= 0;
        std::vector<std::string> hidden;
        for (const auto& e : fs::directory_iterator(root_ / "p"))
            if (e.path().filename().string()[0] == '.') hidden.push_back(e.path().filename().string());
        EXPECT_EQ(hidden, std::vector<std::string>{});
        if (code == 0) {
            EXPECT_TRUE(IsDumpFileComplete((root_ / "p" / "Case.pld").string()));
            EXPECT_NE(ReadAll(root_ / "p" / "Case.pld"), dump);
            EXPECT_NE(ReadAll(root_ / "p" / "Case.txt"), report);
        } else if (ReadAll(root_ / "p" / "Case.pld") == dump) {
            EXPECT_EQ(ReadAll(root_ / "p" / "Case.txt"), report);
            const std::string log = ReadAll(root_ / "p" / "Case.log");
            // (a log that could not be written itself says nothing)
            if (!log.empty()) {
                EXPECT_NE(log.find("The earlier results of this project were kept: Case.pld, Case.txt."),
                          std::string::npos)
                    << log;
                EXPECT_EQ(log.find("were removed"), std::string::npos) << log;
            }
            ++kept;
        } else {
            // Failed after the new results stood (writing the log or Batch.log): they are whole.
            EXPECT_TRUE(IsDumpFileComplete((root_ / "p" / "Case.pld").string()))
                << ReadAll(root_ / "p" / "Case.log") << ::testing::PrintToString(lastBatchLog_);
            EXPECT_NE(ReadAll(root_ / "p" / "Case.txt"), report);
        }
        if (!reached) break;
        ASSERT_LT(step, 300);
    }
    EXPECT_GT(kept, 5);
}

namespace {

std::string Repeated(const std::string& Part, std::size_t Bytes)
{
    std::string s;
    while (s.size() + Part.size() <= Bytes)
        s += Part;
    return s;
}

std::vector<std::string> HiddenFiles(const fs::path& Folder)
{
    std::vector<std::string> hidden;
    for (const auto& e : fs::directory_iterator(Folder))
        if (e.path().filename().string()[0] == '.') hidden.push_back(e.path().filename().string());
    return hidden;
}

} // namespace

// Names of any length up to the file system's limit, of several-byte letters, with dots: each
// project is calculated into results of its own, with either report kind, and nothing hidden is
// left beside them.
TEST_F(ProductBatch, ProjectsOfAnyNameGetResultsOfTheirOwn)
{
    const std::string multibyte = Repeated("\xc3\xa9\xe2\x82\xac", 251); // é€, 250 bytes
    const std::vector<std::string> names{"x", "a.b.c", Repeated("n", 120), Repeated("n", 250) + "a",
                                         Repeated("n", 250) + "b", multibyte};
    fs::create_directory(root_ / "p");
    for (const std::string& n : names)
        fs::copy_file(ExampleFile("BearingPiles.pli"), root_ / "p" / (n + ".pli"));
    for (const char* option : {"/rp", "/rt"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(Run({"/b", option, (root_ / "p").string()}), 0);
        for (const std::string& n : names) {
            SCOPED_TRACE(std::to_string(n.size() + 4) + " bytes");
            EXPECT_TRUE(IsDumpFileComplete((root_ / "p" / (n + ".pld")).string()));
            EXPECT_TRUE(fs::exists(root_ / "p" / (n + (option == std::string("/rp") ? ".pdf" : ".txt"))));
            EXPECT_NE(std::find(lastBatchLog_.begin(), lastBatchLog_.end(), "Succeeded: " + n + ".pli"),
                      lastBatchLog_.end());
        }
        // A report of the other kind stays while it is of the input as it stands; one older than
        // the input goes with the results it was made of.
        if (option == std::string("/rt")) {
            EXPECT_TRUE(fs::exists(root_ / "p" / "x.pdf"));
            EXPECT_FALSE(fs::exists(root_ / "p" / "a.b.c.pdf"));
        } else {
            fs::remove(root_ / "p" / "a.b.c.pli");
            fs::copy_file(ExampleFile("BearingPiles.pli"), root_ / "p" / "a.b.c.pli");
        }
        EXPECT_EQ(HiddenFiles(root_ / "p"), std::vector<std::string>{});
    }
}

// Two inputs whose results would be one set (names that differ in letter case only) are both
// refused, each naming the other; neither gets or loses results.
TEST_F(ProductBatch, InputsThatWouldShareResultsAreRefused)
{
    fs::create_directory(root_ / "p");
    fs::copy_file(ExampleFile("BearingPiles.pli"), root_ / "p" / "A.pli");
    fs::copy_file(ExampleFile("TensionPiles.pli"), root_ / "p" / "A.PLI");
    fs::copy_file(ExampleFile("BearingPiles.pli"), root_ / "p" / "B.pli");
    EXPECT_EQ(Run({"/b", "/rt", (root_ / "p").string()}), -8);
    for (const std::string& name : {std::string("A.PLI"), std::string("A.pli")}) {
        const std::string other = name == "A.pli" ? "A.PLI" : "A.pli";
        EXPECT_NE(std::find(lastBatchLog_.begin(), lastBatchLog_.end(),
                            "Failed: " + name + ": The projects " + name + " and " + other +
                                " would share their results (A.pld): the project is not calculated. Rename one "
                                "of them."),
                  lastBatchLog_.end())
            << ::testing::PrintToString(lastBatchLog_);
    }
    EXPECT_FALSE(fs::exists(root_ / "p" / "A.pld"));
    EXPECT_FALSE(fs::exists(root_ / "p" / "A.txt"));
    EXPECT_TRUE(IsDumpFileComplete((root_ / "p" / "B.pld").string()));
}

// A Batch.log that has grown past 16 MiB keeps its last lines, says that the oldest were
// dropped, and takes the run's lines after them within its limit.
TEST_F(ProductBatch, ABatchLogPastItsLimitSaysItsOldestLinesWereDropped)
{
    fs::create_directory(root_ / "p");
    fs::copy_file(ExampleFile("BearingPiles.pli"), root_ / "p" / "a.pli");
    {
        std::string line = "Succeeded: " + Repeated("o", 80) + ".pli\r\n";
        std::ofstream out(root_ / "p" / "Batch.log", std::ios::binary);
        std::size_t bytes = 0;
        for (; bytes + line.size() + 64 <= (std::size_t(16) << 20); bytes += line.size())
            out << line;
        const std::string last = "Succeeded: newest.pli\r\n";
        out << std::string((std::size_t(16) << 20) + 1 - bytes - last.size() - 2, 'z') << "\r\n" << last;
    }
    ASSERT_EQ(fs::file_size(root_ / "p" / "Batch.log"), (std::size_t(16) << 20) + 1);
    EXPECT_EQ(Run({"/b", (root_ / "p").string()}), 0);
    const std::vector<std::string> kept = ReadTextLines((root_ / "p" / "Batch.log").string());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), "(The oldest lines of this log were dropped: it had grown past 16 MiB.)");
    EXPECT_NE(std::find(kept.begin(), kept.end(), "Succeeded: newest.pli"), kept.end());
    EXPECT_EQ(kept.back(), "Succeeded: a.pli");
    EXPECT_LE(fs::file_size(root_ / "p" / "Batch.log"), std::size_t(1) << 20 | 4096);
}

// Profiles of different excavation levels in a batch run: the first profile's level for every
// profile, said in the project's log; the run goes on.
TEST_F(ProductBatch, DifferentExcavationLevelsTakeTheFirstAndTheLogSaysSo)
{
    std::string text = ReadAll(ExampleFile("BearingPiles.pli"));
    const std::string line = "      -0.500 : Excavation level [m]";
    const std::size_t second = text.find(line, text.find(line) + line.size());
    ASSERT_NE(second, std::string::npos);
    text.replace(second, line.size(), "      -2.500 : Excavation level [m]");
    std::ofstream(root_ / "Case.pli", std::ios::binary) << text;
    EXPECT_EQ(Run({"/b", root_.string()}), 0);
    ASSERT_EQ(BatchLog().size(), 1u);
    EXPECT_EQ(BatchLog()[0], "Succeeded with warnings/errors: Case.pli, see Case.log");
    const std::string log = ReadAll(root_ / "Case.log");
    EXPECT_NE(log.find("different excavation levels; the level of the first profile, " +
                       FloatToStrF(-0.5, ffFixed, 8, 2, GetDecimalSeparator()) + " m, is taken for every profile"),
              std::string::npos)
        << log;
}

namespace {

// Every occurrence of From in Text replaced by To.
std::string ReplacedAll(std::string Text, const std::string& From, const std::string& To)
{
    for (std::size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
        Text.replace(at, From.size(), To);
    return Text;
}

// The words of the first line of Lines at or after From whose first two words are First and Second
// (decimal commas read as points).
std::vector<std::string> RowWords(const std::vector<std::string>& Lines, std::size_t From, const std::string& First,
                                  const std::string& Second)
{
    for (std::size_t i = From; i < Lines.size(); ++i) {
        std::vector<std::string> words;
        std::istringstream in(Lines[i]);
        for (std::string w; in >> w;) {
            std::replace(w.begin(), w.end(), ',', '.'); // the decimal separator of the locale
            words.push_back(w);
        }
        if (words.size() >= 2 && words[0] == First && words[1] == Second) return words;
    }
    return {};
}

} // namespace

TEST_F(ProductBatch, ASandyLoamLayerPrintsItsInputsInTheReportsLayerTables)
{
    // The first layer of every profile made sandy loam, with a manual qc reduction.
    for (const char* base : {"BearingPiles", "TensionPiles"}) {
        std::string text = ReadAll(ExampleFile((std::string(base) + ".pli").c_str()));
        text = ReplacedAll(text, "Material = Clay, clean, weak", "Material = Loam, ve san, stiff");
        text = ReplacedAll(text, "           0 : Reduction type of cone resistance = Standard",
                           "           2 : Reduction type of cone resistance = Manual");
        text = ReplacedAll(text, "        0.00 : Reduction of cone resistance [%]",
                           "       12.34 : Reduction of cone resistance [%]");
        // The material as the NEN table adds it: soil type 6.
        const std::size_t soil = text.find("[SOIL]", text.find("[SOIL COLLECTION]"));
        const std::size_t material = text.find("Loam, ve san, stiff", soil);
        const std::size_t type = text.find("SoilSoilType=", material);
        ASSERT_NE(type, std::string::npos);
        text.replace(type, 14, "SoilSoilType=6");
        WriteAll(root_ / (std::string(base) + ".pli"), text);
    }
    ASSERT_EQ(Run({"/b", "/rt", root_.string()}), 0) << ::testing::PrintToString(lastBatchLog_);

    // Bearing piles: unit weights, phi, the soil name, no median and the reduction used.
    const std::vector<std::string> bearing = ReadTextLines((root_ / "BearingPiles.txt").string());
    std::size_t table = 0;
    while (table < bearing.size() && bearing[table].find("qc-reduc.") == std::string::npos)
        ++table;
    ASSERT_LT(table, bearing.size());
    EXPECT_EQ(RowWords(bearing, table, "1", "-0.500"),
              (std::vector<std::string>{"1", "-0.500", "20.00", "20.00", "35.00", "S.", "loam", "--", "12.3"}));

    // Tension piles: the first table's unit weights, void ratios, empty median and cone
    // resistance; the second's phi and the reduction.
    const std::vector<std::string> tension = ReadTextLines((root_ / "TensionPiles.txt").string());
    std::size_t first = 0;
    while (first < tension.size() && tension[first].find("Min. Void") == std::string::npos)
        ++first;
    ASSERT_LT(first, tension.size());
    const std::vector<std::string> row1 = RowWords(tension, first, "1", "-0.500");
    ASSERT_GE(row1.size(), 10u) << ::testing::PrintToString(row1);
    EXPECT_EQ(std::vector<std::string>(row1.begin(), row1.begin() + 4), (std::vector<std::string>{"1", "-0.500", "S.", "loam"}));
    EXPECT_EQ(row1.back(), "Standard") << ::testing::PrintToString(row1);
    std::size_t second = first;
    while (second < tension.size() && tension[second].find("Addit. PP") == std::string::npos)
        ++second;
    ASSERT_LT(second, tension.size());
    const std::vector<std::string> row2 = RowWords(tension, second, "1", "-0.500");
    ASSERT_GE(row2.size(), 6u) << ::testing::PrintToString(row2);
    EXPECT_EQ(row2[2] + " " + row2[3], "S. loam");
    EXPECT_EQ(row2[5], "12.34");
}
