// The start-up object of the non-visual singletons: order of creation and of freeing.
#include "ClassificationTestSupport.h"
#include "MKBortekDefinition.h"
#include "MKCPTClassification.h"
#include "MKFileVersion.h"
#include "MKGeometryParameters.h"
#include "MKGeometrySettings.h"
#include "MKGlobals.h"
#include "MKMailBinding.h"
#include "MKManual.h"
#include "MKPrinterList.h"
#include "MKProgramSettings.h"
#include "MKSiteDataStartup.h"
#include "MKSoilList.h"
#include "MKSondixParameters.h"
#include "MKVersionInfo.h"

using namespace classification_test;

namespace {

// Redirects the settings folders to a temporary directory for each test and undoes that
// afterwards. The tests need a process in which none of the singletons exists yet, as they check
// which ones a start-up object makes and frees.
class SiteDataStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKSettingsStore::SetFolders(store_.path(), store_.path() / "machine");
        // Singletons left by other tests would spoil the recorded states, so the test is skipped.
        // GoogleTest still runs TearDown after a skip, so the folders are reset in that case too.
        if (SoilSingletonsCreated() || HasGlobals() || HasVersionInfo())
            GTEST_SKIP() << "process-wide objects exist already in this test program";
    }
    void TearDown() override
    {
        // The observer may hold a reference to a local variable of the test body, which is gone by
        // now, so it must not stay registered.
        TKSiteDataStartup::SetObserver(nullptr);
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    // Which of the singletons exist, in the start-up order.
    static std::vector<bool> Existing()
    {
        // The position of each flag has to match the position of its step in StepNames, because
        // the order test uses one index for both.
        return {HasVersionInfo(),          HasProgramFileVersion(),     HasGlobals(),
                HasWinPrinter(),           HasProgramSettings(),        HasManual(),
                SoilSingletonsCreated(),   HasCPTClassification(),      SondixParametersCreated(),
                GeometryParametersCreated(), BortekDefinition != nullptr, HasGeometrySettings(),
                TextPrinter(),             HasMailBinding()};
    }
    // The text printer the options make (the report windows' in the program).
    static bool& TextPrinter()
    {
        // One flag serves all tests. It returns to false only through FreeTextPrinter, so it also
        // shows whether the start-up object called that on its way out.
        static bool made = false;
        return made;
    }
    static TKSiteDataStartupOptions Options(std::string table = ShippedTable())
    {
        TKSiteDataStartupOptions o{std::move(table)};
        o.CreateTextPrinter = [] { TextPrinter() = true; };
        o.FreeTextPrinter = [] { TextPrinter() = false; };
        return o;
    }
    // As a member it outlives TearDown, which points the settings away from this directory first.
    pylora::testing::TempDir store_;
};

TEST_F(SiteDataStartup, CreatesInOrderAndFreesInReverse)
{
    const std::vector<std::string> steps = TKSiteDataStartup::StepNames();
    // Guards the loops below, which index the step names and the recorded states with the same
    // number.
    ASSERT_EQ(steps.size(), Existing().size());
    struct TEvent {
        std::string Step;
        bool Created;
        std::vector<bool> State;
    };
    std::vector<TEvent> events;
    // Takes a snapshot at each notification, which comes after the step has been made or freed. It
    // is registered before the start-up object is built so that the first step is recorded as
    // well.
    TKSiteDataStartup::SetObserver([&](const std::string& step, bool created) {
        events.push_back({step, created, Existing()});
    });
    {
        TKSiteDataStartup startup(Options());
        EXPECT_TRUE(CPTClassification().TableFound);
        EXPECT_TRUE(WinPrinter().Printers.empty());
        // No mail library on this system: mail goes through "mailto:".
        EXPECT_FALSE(MailBinding().MapiAvailable);
        EXPECT_TRUE(MailBinding().MailtoAvailable);
        EXPECT_EQ(CPTClassification().GetRuleList(0).Count(), 14);
        EXPECT_TRUE(SoilCollection().Empty());
        EXPECT_EQ(GeometrySettings().SettlementFactor, 1000);  // with its defaults
        // The refused second object must also notify nobody: the count of 2 * n events below would
        // be exceeded otherwise.
        EXPECT_THROW(TKSiteDataStartup second, ESiteDataStartupError);
    }
    const std::size_t n = steps.size();
    // The inner block has ended, so the start-up object is destroyed and the events of freeing are
    // in the list behind those of creation.
    ASSERT_EQ(events.size(), 2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // Creation: steps 0..i exist, the later ones not yet.
        const TEvent& c = events[i];
        EXPECT_EQ(c.Step, steps[i]);
        EXPECT_TRUE(c.Created);
        for (std::size_t k = 0; k < n; ++k)
            EXPECT_EQ(c.State[k], k <= i) << steps[i] << " / " << steps[k];
        // Freeing, last first: after freeing step n-1-i the steps before it still exist.
        const TEvent& f = events[n + i];
        // With 14 steps and i = 0, freed is 13: the last step is gone and steps 0 to 12 still
        // exist. With i = 13 nothing is left.
        const std::size_t freed = n - 1 - i;
        EXPECT_EQ(f.Step, steps[freed]);
        EXPECT_FALSE(f.Created);
        for (std::size_t k = 0; k < n; ++k)
            EXPECT_EQ(f.State[k], k < freed) << steps[freed] << " / " << steps[k];
    }
    EXPECT_EQ(steps.front(), "version information");
    EXPECT_EQ(steps[3], "printer list");
    EXPECT_EQ(steps[5], "manual look-up");
    EXPECT_EQ(steps[7], "CPT classification");
    EXPECT_EQ(steps[12], "text printer");
    EXPECT_EQ(steps.back(), "mail binding");
    for (bool exists : Existing())
        EXPECT_FALSE(exists);
}

TEST_F(SiteDataStartup, UnreadableTableFileStartsWithTheTableMissing)
{
    struct Case {
        const char* What;
        std::vector<std::string> Lines; // empty with Write false: no file
        bool Write;
        bool ErrorText;
    };
    // A missing file gives no line number in the error text, whereas a file that can be opened but
    // not understood names the offending line.
    const Case cases[] = {
        {"missing", {}, false, false},
        {"malformed", {"Sand Clean Moderate Phi 3,5 3.5"}, true, true},
        {"unknown keyword", {"Sand Clean Moderate Density 1 1"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new directory for each case keeps a file written for one case from being found by
        // another.
        pylora::testing::TempDir dir;
        const std::filesystem::path file = dir / "NEN6740Table1.dat";
        if (c.Write) WriteTableFile(file, c.Lines);
        // Lives for one pass of the loop only, since the next pass could not build its own while
        // this one exists. An unreadable table must not make the constructor throw.
        TKSiteDataStartup startup(TKSiteDataStartupOptions{file.string()});
        const TKCPTClassification& engine = CPTClassification();
        EXPECT_FALSE(engine.TableFound);
        EXPECT_EQ(engine.TableFileName, file.string());
        EXPECT_EQ(engine.TableError.find("Line 10") != std::string::npos, c.ErrorText) << engine.TableError;
        // The built-in rules do not depend on the file.
        EXPECT_EQ(engine.GetRuleList(0).GetRule(13)->SoilName, "Peat, not pl, weak");
    }
}

TEST_F(SiteDataStartup, ASecondStartupObjectIsRefusedAndChangesNothing)
{
    TKSiteDataStartup first(Options());
    // The constructor has to fail before it makes or frees anything; the singletons checked below
    // belong to the first object.
    EXPECT_THROW(TKSiteDataStartup(TKSiteDataStartupOptions{}), ESiteDataStartupError);
    EXPECT_TRUE(HasCPTClassification());
    EXPECT_TRUE(HasVersionInfo());
    EXPECT_TRUE(TextPrinter());
}

TEST_F(SiteDataStartup, WithoutATextPrinterTheOtherStepsAreMadeAndFreed)
{
    {
        // Both text printer functions are left unset here. The start-up must pass over that step
        // without calling them and still make the mail binding, which comes after it.
        TKSiteDataStartup startup(TKSiteDataStartupOptions{ShippedTable()});
        EXPECT_FALSE(TextPrinter());
        EXPECT_TRUE(HasMailBinding());
        EXPECT_TRUE(HasManual());
    }
    for (bool exists : Existing())
        EXPECT_FALSE(exists);
}

} // namespace
