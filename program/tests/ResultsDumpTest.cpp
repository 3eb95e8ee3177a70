// A run that does not end leaves no results behind, and a results dump without its end marker
// counts as no results: the kernel's refused Load, a kernel library that cannot be loaded, and
// a dump cut off after its head.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "MKGlobals.h"
#include "MKScriptedUserInterface.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLMainFormCore.h"
#include "PLMenuState.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

namespace fs = std::filesystem;

namespace {

// Gives each test a project in its own folder and a kernel library whose failures can be chosen
// through an environment variable. The tests then compare what is on disk with what the core says
// about its results.
class ResultsDump : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::canonical(dir_.path());
        // The copy is renamed to "Site", and the result files take over that stem. AnyResultFile
        // relies on it.
        fs::copy_file(pylora::testing::SourceDir() / "examples" / "BearingPiles.pli", root_ / "Site.pli");
        core_.KernelLibraryPath = PYLORA_STANDIN_KERNEL;
        ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    }
    void TearDown() override
    {
        ::unsetenv("PYLORA_STANDIN_FAULT");
        // The environment variable and the loaded library belong to the whole process and not to
        // this fixture. Without this clean-up a fault set in one test would reach the next.
        // TearDown also runs after a failed ASSERT, so the clean-up belongs here and not at the
        // end of a test.
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
    }
    // True as soon as one of the three files exists, so EXPECT_FALSE on it demands that all of
    // them are gone.
    bool AnyResultFile() const
    {
        for (const char* ext : {".pld", ".plo", ".plr"})
            if (fs::exists(root_ / (std::string("Site") + ext))) return true;
        return false;
    }

    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    fs::path root_;
    TKScriptedUserInterface ui_;
    TPLMainFormCore core_{ui_};
};

} // namespace

TEST_F(ResultsDump, ARefusedLoadLeavesNoResultsBehind)
{
    // First a good run: its results must go too, not stay as if they were the new ones.
    ASSERT_FALSE(core_.RunCalculation().Failed);
    // Makes sure there is something to lose. Without results from a good run the checks in the
    // loop would hold even if nothing were ever removed.
    ASSERT_TRUE(core_.AreResultsAvailable());
    for (const char* fault : {"load", "load-data"}) {
        // Adds the fault's name to each failure message, since both faults run through the same
        // checks.
        SCOPED_TRACE(fault);
        ::setenv("PYLORA_STANDIN_FAULT", fault, 1);
        // The error must reach the caller as the wrapper's own exception type, and the results
        // must be gone by the time it does.
        EXPECT_THROW(core_.RunCalculation(), EPLFoundationCalcDllWrapper);
        EXPECT_FALSE(AnyResultFile());
        EXPECT_FALSE(core_.AreResultsAvailable());
        EXPECT_FALSE(core_.IsReportAvailable());
        const TPLAvailability a = GetAvailability(core_);
        // The dump file itself is gone here. A dump that is merely cut off is a different state,
        // with DumpExists true, which a later test covers.
        EXPECT_FALSE(a.DumpExists);
        EXPECT_FALSE(a.ResultsAvailable);
        EXPECT_FALSE(ComputeMenuState(a).LoadSettlementCurve);
        // Each start of the wait display must have its end, also when the run leaves by an
        // exception. A missing end would leave the user interface waiting.
        EXPECT_EQ(ui_.RequestsOf(TKUIRequestKind::WaitBegin).size(), ui_.RequestsOf(TKUIRequestKind::WaitEnd).size());
    }
    ::unsetenv("PYLORA_STANDIN_FAULT");
    // The same core must be able to calculate again once the fault is cleared, so a failed run may
    // not leave it in a state that blocks the next.
    ASSERT_FALSE(core_.RunCalculation().Failed);
    EXPECT_TRUE(core_.AreResultsAvailable());
}

TEST_F(ResultsDump, AKernelLibraryThatCannotBeLoadedLeavesNoResultsBehind)
{
    core_.KernelLibraryPath = (root_ / "no-kernel.so").string();
    // Any exception will do, because this test is about what is left on disk. No run came before
    // it, so it shows that the failed attempt itself writes no result files.
    EXPECT_ANY_THROW(core_.RunCalculation());
    EXPECT_FALSE(AnyResultFile());
    EXPECT_FALSE(core_.AreResultsAvailable());
}

TEST_F(ResultsDump, ADumpWithoutItsEndMarkerIsNoResults)
{
    ASSERT_FALSE(core_.RunCalculation().Failed);
    const fs::path dump = root_ / "Site.pld";
    const std::string whole = ReadAll(dump);
    // Searched from the end, so that the position is that of the closing marker even if the same
    // text occurred earlier in the dump.
    const std::size_t marker = whole.rfind("[END OF DUMPFILE]");
    ASSERT_NE(marker, std::string::npos);
    // Both ways of asking must say yes before the dump is damaged. Otherwise the refusals below
    // would prove nothing.
    ASSERT_TRUE(core_.AreResultsAvailable());
    ASSERT_TRUE(GetAvailability(core_).ResultsAvailable);

    // Cut off half-way, as a run that stopped leaves it.
    WriteAll(dump, whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(core_.AreResultsAvailable());
    EXPECT_FALSE(core_.IsReportAvailable());
    TPLAvailability a = GetAvailability(core_);
    // The file is there but does not count. The two flags must stay separate, because a dump that
    // exists without valid results is reported as not current.
    EXPECT_TRUE(a.DumpExists);
    EXPECT_FALSE(a.ResultsAvailable);
    const TPLMenuState m = ComputeMenuState(a);
    EXPECT_FALSE(m.LoadSettlementCurve);
    EXPECT_FALSE(m.Report);
    EXPECT_EQ(DecideResultNode(TPLResultNode::LoadSettlementCurve, a, m).Action, TPLResultNodeAction::NotCurrent);

    // All but the marker line.
    WriteAll(dump, whole.substr(0, marker));
    // Everything up to the marker is intact here, so the missing marker alone is enough to reject
    // the dump.
    EXPECT_FALSE(core_.AreResultsAvailable());
    WriteAll(dump, whole);
    // Putting the same bytes back makes the results available again. The answer therefore follows
    // the file as it is now, and an earlier refusal is not remembered.
    EXPECT_TRUE(core_.AreResultsAvailable());
    EXPECT_TRUE(core_.IsReportAvailable());
}

TEST(DumpFileComplete, TheMarkerMustBeTheLastLine)
{
    pylora::testing::TempDir dir;
    const fs::path file = dir.path() / "Case.pld";
    const std::string head = "PYLORA DUMP FILE\r\n[VERIFICATION RESULTS TP]\r\n1.5\r\n";
    struct Case {
        const char* name;
        std::string text;
        bool complete;
    };
    // The marker must stand alone on the last line that is not blank, with either kind of line
    // break or none. The 300 letters before the marker would fool a check that looks at just the
    // last few bytes, and the thousand line breaks make the marker follow a long run of blank
    // lines.
    const Case cases[] = {
        {"marker with CRLF", head + "[END OF DUMPFILE]\r\n", true},
        {"marker with LF", "x\n[END OF DUMPFILE]\n", true},
        {"marker without a line break", head + "[END OF DUMPFILE]", true},
        {"marker then blank lines", head + "[END OF DUMPFILE]\r\n\r\n  \r\n", true},
        {"only the marker", "[END OF DUMPFILE]\r\n", true},
        {"no marker", head, false},
        {"empty", "", false},
        {"marker not the last line", head + "[END OF DUMPFILE]\r\nmore\r\n", false},
        {"marker inside a line", head + "x[END OF DUMPFILE]\r\n", false},
        {"cut marker", head + "[END OF DUMP", false},
        {"marker after a long last line", std::string(300, 'a') + "[END OF DUMPFILE]\r\n", false},
        {"marker after many lines", head + std::string(1000, '\n') + "[END OF DUMPFILE]\r\n", true},
    };
    for (const Case& c : cases) {
        WriteAll(file, c.text);
        EXPECT_EQ(IsDumpFileComplete(file.string()), c.complete) << c.name;
    }
    // A file that is missing or is a folder is simply not complete. The function must answer false
    // here and not throw.
    EXPECT_FALSE(IsDumpFileComplete((dir.path() / "none.pld").string()));
    EXPECT_FALSE(IsDumpFileComplete(dir.path().string())); // a folder
    EXPECT_FALSE(IsDumpFileComplete(""));
}
