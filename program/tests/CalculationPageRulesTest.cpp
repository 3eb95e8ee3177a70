// The calculation page's rules without a window: the trajectory fit on showing, the CPT test-level
// messages, the main and sub type state, and moving highlighted list entries.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "MKNumbers.h"
#include "MKSoilSingletons.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLCalculationPageRules.h"
#include "PLGlobals.h"
#include "PLProgramStartup.h"
#include "PLTypeTPList.h"
#include "PyloraTest.h"

namespace {

// FitTrajectory changes the edits in place. The rows show limits rounded to whole metres inside
// the allowed range: a highest begin of -2.3 gives -3, a lowest end of -24.6 gives -24. Values
// already inside their limits stay as typed.
TEST(CalculationPageRules, FitTrajectory)
{
    // The edits are listed as begin, end, interval and CPT test level. In the first row 50 / 0.25
    // is 200 intervals, so 201 levels, more than the 151 that pass; with 0.4 there are 125
    // intervals. With -37.65 the quotient 150.6 is cut to 150, which still counts as 151 levels.
    struct Case {
        const char* what;
        int model, main, sub;
        double highest, lowest;
        TPLTrajectoryEdits in, out;
    } cases[] = {
        {"201 levels widen the interval to 0.4", 0, 0, 2, 10, -60, {0, -50, 0.25, 0}, {0, -50, 0.4, 0}},
        {"exactly 151 levels stay", 0, 0, 2, 10, -60, {0, -37.5, 0.25, 0}, {0, -37.5, 0.25, 0}},
        {"150.6 intervals truncate to 151 levels", 0, 0, 2, 10, -60, {0, -37.65, 0.25, 0}, {0, -37.65, 0.25, 0}},
        {"a begin above -2.3 becomes -3", 0, 0, 2, -2.3, -60, {0, -20, 0.5, 0}, {-3, -20, 0.5, 0}},
        {"an end below the lowest allowed", 0, 0, 4, 10, -24.6, {-5, -30, 0.5, 0}, {-5, -24, 0.5, 0}},
        {"an end not below the begin", 1, 0, 2, -3.2, -20.4, {-1, -2, 0.5, 0}, {-4, -20, 0.5, 0}},
        {"sub type 3 leaves begin and end", 0, 0, 3, -2.3, -20, {0, -30, 0.5, 0}, {0, -30, 0.5, 0}},
        {"verification keeps the CPT test level inside", 0, 1, 1, -2.3, -20, {0, -30, 0.5, 5}, {0, -30, 0.5, -3}},
        {"a test level below the lowest end", 0, 1, 0, -2.3, -20.7, {-3, -18, 0.5, -25}, {-3, -18, 0.5, -20}},
        {"tension piles have no test level to fit", 1, 1, 2, -2.3, -20, {0, -30, 0.5, 5}, {0, -30, 0.5, 5}},
        {"an interval of 0 is left to the check", 0, 0, 2, 10, -60, {0, -10, 0, 0}, {0, -10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fit works on a copy, so the row keeps its input for comparison with the expected
        // output.
        TPLTrajectoryEdits e = c.in;
        FitTrajectory(ModelFromDigit(c.model), c.main, c.sub, c.highest, c.lowest, e);
        EXPECT_DOUBLE_EQ(e.Begin, c.out.Begin);
        EXPECT_DOUBLE_EQ(e.End, c.out.End);
        // 0.4 has no exact binary form, so the interval gets a small tolerance, while the
        // whole-metre levels are compared almost exactly.
        EXPECT_NEAR(e.Interval, c.out.Interval, 1e-12);
        EXPECT_DOUBLE_EQ(e.CPTTestLevel, c.out.CPTTestLevel);
    }
}

// The fit and the check of Start count levels differently, so edits that the fit leaves alone can
// still be refused. Both sides of that border are tried here with the same interval.
TEST(CalculationPageRules, StartRefusesWhatTheFitLeaves)
{
    // Begin 0, end -37.65, interval 0.25: the fit leaves it (151 levels by truncation), the check of
    // Start counts 152 with the nearest integer and proposes an interval of at least 0.25.
    TPLProgramStartup modules;
    const std::filesystem::path file = pylora::testing::SourceDir() / "examples" / "BearingPiles.pli";
    std::string error;
    auto project = TPLGlobals::ReadProjectFile(file.string(), SoilCollection(), error);
    ASSERT_TRUE(project) << error;
    const TDecimalSeparatorScope point('.');
    std::string message;
    // The last argument is the pile diameter; -1e9 lifts the limits of begin and end, so only the
    // number of levels can be refused. 37.65 / 0.25 is 150.6, rounded to 151 intervals and thus
    // 152 levels.
    project->CheckTrajectory(*project->CalcControl->SelectedProfiles, message, 0.0, -37.65, 0.25, -1e9);
    EXPECT_NE(message.find("0.25"), std::string::npos) << message;
    // Cleared so that the next search sees only what the second call writes.
    message.clear();
    // 37.5 / 0.25 is exactly 150 intervals, so both ways of counting give 151 levels and no
    // complaint about the number is expected.
    project->CheckTrajectory(*project->CalcControl->SelectedProfiles, message, 0.0, -37.5, 0.25, -1e9);
    EXPECT_EQ(message.find("151"), std::string::npos) << message;
}

// Both limits belong to the allowed range, so a level equal to either gives an empty text, which
// means accepted.
TEST(CalculationPageRules, CPTTestLevelMessages)
{
    // The expected texts hold numbers with a decimal point, so the separator is fixed while the
    // test runs.
    const TDecimalSeparatorScope point('.');
    EXPECT_EQ(CheckCPTTestLevelMessage(-2.3, -2.3, -20.0), "");
    EXPECT_EQ(CheckCPTTestLevelMessage(-20.0, -2.3, -20.0), "");
    // One hundredth above the limit is already refused. Levels are written with two decimals, so
    // -2.3 appears as -2.30, and \r separates the two sentences.
    EXPECT_EQ(CheckCPTTestLevelMessage(-2.29, -2.3, -20.0),
              "The CPT test level is too high (at -2.29 m).\rThe maximum allowed level is -2.30 m.");
    EXPECT_EQ(CheckCPTTestLevelMessage(-20.5, -2.3, -20.0),
              "The CPT test level is too deep (at -20.50 m).\rThe minimum allowed level is -20.00 m.");
    // The highest allowed level, -12, lies below the lowest, -10, so no level can fit. This is
    // reported instead of "too high", although -5 is above -12 as well.
    EXPECT_EQ(CheckCPTTestLevelMessage(-5.0, -12.0, -10.0).substr(0, 41), "A valid CPT test level is not possible. E");
}

// The state keeps one sub type for each main type. Changing the main type brings back the sub type
// last used there, or a default if that main type has not been shown yet.
TEST(CalculationPageRules, MainTypeRestoresItsSubType)
{
    // Preliminary "Pile tip levels and net bearing capacity", verification, back: restored.
    TPLCalculationTypeState s(0, 4);
    EXPECT_TRUE(s.NetBearingCapacityEnabled());
    s.SetMainType(1);
    EXPECT_EQ(s.SubType(), 1) << "a project loaded in preliminary design shows Complete calculation first";
    EXPECT_FALSE(s.TrajectoryEnabled());
    EXPECT_TRUE(s.CPTTestLevelEnabled());
    // Of the two verification sub types used here, 0 has a trajectory and 1 has none. The choice
    // of 0 must also survive the round trip through preliminary design below.
    s.SetSubType(0);
    EXPECT_TRUE(s.TrajectoryEnabled());
    s.SetMainType(0);
    EXPECT_EQ(s.SubType(), 4);
    EXPECT_FALSE(s.CPTTestLevelEnabled());
    s.SetMainType(1);
    EXPECT_EQ(s.SubType(), 0);
    s.SetMainType(0);
    // Sub type 3 works with fixed pile tip levels, so the trajectory is off; net bearing capacity,
    // on for sub type 4, is off here too.
    s.SetSubType(3);
    EXPECT_FALSE(s.TrajectoryEnabled());
    EXPECT_FALSE(s.NetBearingCapacityEnabled());

    // A project loaded in verification: preliminary design starts on "Indication bearing capacity".
    TPLCalculationTypeState v(1, 0);
    v.SetMainType(0);
    EXPECT_EQ(v.SubType(), 2);
    v.SetMainType(1);
    EXPECT_EQ(v.SubType(), 0);

    // Tension piles have no verification entries: a verification is sub type 2, with the trajectory
    // off and the CPT test level on.
    TPLCalculationTypeState t(0, 4, false);
    t.SetMainType(1);
    EXPECT_EQ(t.SubType(), 2);
    EXPECT_FALSE(t.TrajectoryEnabled());
    EXPECT_TRUE(t.CPTTestLevelEnabled());
    t.SetMainType(0);
    EXPECT_EQ(t.SubType(), 4);
    // The constructor applies the same rule: a stored verification sub type of 1 becomes 2 without
    // any call of SetMainType.
    EXPECT_EQ(TPLCalculationTypeState(1, 1, false).SubType(), 2);
}

// Design entries count from 0 and their sub types from 2, so entry 2 is sub type 4. Entry -1 means
// that nothing is chosen and gives sub type 2 in both groups.
TEST(CalculationPageRules, RadioEntriesAndSubTypes)
{
    EXPECT_EQ(DesignSubTypeOfEntry(-1), 2);
    EXPECT_EQ(DesignSubTypeOfEntry(0), 2);
    EXPECT_EQ(DesignSubTypeOfEntry(1), 3);
    EXPECT_EQ(DesignSubTypeOfEntry(2), 4);
    EXPECT_EQ(VerificationSubTypeOfEntry(-1), 2);
    EXPECT_EQ(VerificationSubTypeOfEntry(1), 1);
    EXPECT_EQ(EntryOfSubType(0, 4), 2);
    // A sub type without an entry in its group gives -1, so no button is selected. Sub type 2 in
    // verification does the same, which matches the -1 to 2 conversion above.
    EXPECT_EQ(EntryOfSubType(0, 1), -1);
    EXPECT_EQ(EntryOfSubType(1, 1), 1);
    EXPECT_EQ(EntryOfSubType(1, 2), -1);
}

// Moving starts at the highest position because each removal shifts the entries behind it. If P2
// at 1 went first, position 3 would no longer exist in the remaining three entries.
TEST(CalculationPageRules, HighlightedEntriesMoveFromTheLastOne)
{
    std::vector<std::string> available = {"P1", "P2", "P3", "P4"}, selected = {"P0"};
    MoveHighlighted(available, selected, {1, 3});
    EXPECT_EQ(selected, (std::vector<std::string>{"P0", "P4", "P2"}));
    EXPECT_EQ(available, (std::vector<std::string>{"P1", "P3"}));
    // Positions outside the list are skipped; neither 7 nor -1 may remove an entry.
    MoveHighlighted(available, selected, {7, -1});
    EXPECT_EQ(available.size(), 2u);
}

// Each entry is turned into its stored main and sub type and back again, and must return
// unchanged. The options enabled for it are checked in the same pass.
TEST(CalculationPageRules, ShallowFoundationCalculationAndUnits)
{
    struct Case {
        TPLShallowCalculation entry;
        int main, sub;
        bool loadFactor, keepLength, fivePercent;
    } cases[] = {
        {scOptimizeDimensions, 0, 5, false, true, true},
        {scMaximizeVerticalLoads, 0, 6, true, false, true},
        {scVerification, 1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        // 9 is no expected value, so a type that the call fails to write shows up as a mismatch.
        std::uint8_t main = 9, sub = 9;
        ShallowCalculationTypes(c.entry, main, sub);
        EXPECT_EQ(main, c.main);
        EXPECT_EQ(sub, c.sub);
        EXPECT_EQ(ShallowCalculationOf(main, sub), c.entry);
        const TPLShallowOptionsEnabling e = ShallowOptionsEnabling(c.entry);
        EXPECT_EQ(e.LoadFactor, c.loadFactor);
        EXPECT_EQ(e.KeepLength, c.keepLength);
        EXPECT_EQ(e.FivePercent, c.fivePercent);
    }
    // A pile model's stored types select "Optimize Dimensions".
    EXPECT_EQ(ShallowCalculationOf(0, 2), scOptimizeDimensions);
    EXPECT_EQ(ShallowCalculationOf(1, 0), scVerification);

    // A stored factor below 0.5, including the 0 of a factor never set, is shown as 0.8333; 0.5
    // itself is kept.
    EXPECT_DOUBLE_EQ(ShownLoadFactor(0.0), 0.8333);
    EXPECT_DOUBLE_EQ(ShownLoadFactor(0.4999), 0.8333);
    EXPECT_DOUBLE_EQ(ShownLoadFactor(0.5), 0.5);
    EXPECT_DOUBLE_EQ(ShownLoadFactor(0.833), 0.833);

    // Settlements are stored in metres and shown in whole millimetres: 0.1234 m is 123.4 mm and
    // shows as 123. Going back gives 0.123, so the fourth decimal is lost.
    EXPECT_EQ(SettlementToMillimetres(0.1234), 123.0);
    EXPECT_EQ(SettlementToMillimetres(0.15), 150.0);
    EXPECT_DOUBLE_EQ(MillimetresToSettlement(SettlementToMillimetres(0.1234)), 0.123);
    EXPECT_DOUBLE_EQ(MillimetresToSettlement(122.5), 0.122) << "halves go to the even neighbour";
    // 1e308 times 1000 exceeds the range of a double and becomes infinity, which must pass through
    // without an exception.
    EXPECT_TRUE(std::isinf(SettlementToMillimetres(1e308))) << "no edit holds it; the load does not fail";
}

// Reads the bearing pile example afresh for every test, so a test may change the model or empty
// its lists without affecting another.
class CalculationStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        modules_ = std::make_unique<TPLProgramStartup>();
        const std::filesystem::path file = pylora::testing::SourceDir() / "examples" / "BearingPiles.pli";
        std::string error;
        project_ = TPLGlobals::ReadProjectFile(file.string(), SoilCollection(), error);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use project_
        // without checking it.
        ASSERT_TRUE(project_) << error;
    }
    // Declared before project_ so that it is destroyed after it.
    std::unique_ptr<TPLProgramStartup> modules_;
    std::unique_ptr<TPLGlobals> project_;
};

// CheckStartMessage takes the main type, the sub type, the position of the pile type (-1 for none)
// and the edits. An empty text means that the calculation may start.
TEST_F(CalculationStart, WhatStartChecks)
{
    const TDecimalSeparatorScope point('.');
    TPLGlobals& p = *project_;
    const TPLTrajectoryLimits l = GetTrajectoryLimits(p, 0);
    ASSERT_GT(l.HighestBegin, l.LowestEnd);
    ASSERT_GT(l.Diameter, 0.0);
    // Both ends are whole metres inside the limits whatever the example holds: a highest begin of
    // -2.3 gives trunc(-3.3) = -3, and a lowest end of -20.4 gives -20 + 1 = -19.
    const double top = std::trunc(l.HighestBegin - 1.0), bottom = std::trunc(l.LowestEnd) + 1.0;
    const TPLTrajectoryEdits good{top, bottom, 0.5, 0};

    // Preliminary design: the trajectory is checked, except with fixed pile tip levels.
    EXPECT_EQ(CheckStartMessage(p, 0, 2, -1, good), "");
    TPLTrajectoryEdits high = good;
    high.Begin = l.HighestBegin + 0.5;
    EXPECT_EQ(CheckStartMessage(p, 0, 4, -1, high).substr(0, 44), "The beginning of the trajectory is too high.");
    // The same edits that sub type 4 refuses pass here, because sub type 3 does not use the
    // trajectory.
    EXPECT_EQ(CheckStartMessage(p, 0, 3, -1, high), "");
    TPLTrajectoryEdits reversed = good;
    std::swap(reversed.Begin, reversed.End);
    EXPECT_EQ(CheckStartMessage(p, 0, 2, -1, reversed).substr(0, 50), "The end of the trajectory lies above the beginning");

    // Verification: without a pile type nothing starts; with one the trajectory (sub type 0) and
    // the CPT test level with that type's diameter.
    EXPECT_EQ(CheckStartMessage(p, 1, 0, -1, good), "Please choose a pile type for the verification.");
    // Verification takes its limits from the chosen pile type alone, so they are computed again
    // and may differ from those of the selected list in l.
    const double d = p.BearingPileTypes->GetType(0).GetEquivalentBaseDiameter();
    const TPLTrajectoryLimits v = GetTrajectoryLimitsFor(p, d);
    TPLTrajectoryEdits level = good;
    level.CPTTestLevel = v.HighestBegin;
    EXPECT_EQ(CheckStartMessage(p, 1, 1, 0, level), "") << "a level equal to the highest begin passes";
    level.CPTTestLevel = v.HighestBegin + 0.01;
    EXPECT_EQ(CheckStartMessage(p, 1, 1, 0, level).substr(0, 34), "The CPT test level is too high (at");
    level.CPTTestLevel = v.LowestEnd - 0.01;
    EXPECT_EQ(CheckStartMessage(p, 1, 1, 0, level).substr(0, 34), "The CPT test level is too deep (at");
    // The begin is too high but the test level is allowed, so the two calls below differ only in
    // whether the sub type has a trajectory.
    level = high;
    level.CPTTestLevel = v.HighestBegin;
    EXPECT_EQ(CheckStartMessage(p, 1, 0, 0, level).substr(0, 44), "The beginning of the trajectory is too high.");
    EXPECT_EQ(CheckStartMessage(p, 1, 1, 0, level), "") << "a complete calculation has no trajectory";

    // Every pile type moved to the available list: the diameter of the empty list (-1e9) lifts the
    // limits, only the 151 levels remain.
    MoveAllItems(*p.CalcControl->SelectedBearingPileTypes, *p.CalcControl->UnselectedBearingPileTypes);
    EXPECT_EQ(GetTrajectoryLimits(p, 0).Diameter, -1e9);
    // From 1000 to -1000 in steps of 20 gives 101 levels, which passes even with these extreme
    // ends. The next call has 201 levels and is refused.
    EXPECT_EQ(CheckStartMessage(p, 0, 2, -1, {1e3, -1e3, 20, 0}), "");
    EXPECT_EQ(CheckStartMessage(p, 0, 2, -1, {0, -50, 0.25, 0}).substr(0, 62),
              "The number of iterations to be performed with the given trajec");
}

// An empty result of TrajectoryCheckDiameter means that no trajectory is checked; a value, even 0,
// means that it is checked with that diameter.
TEST_F(CalculationStart, TensionPilesCheckTheTestLevelOnly)
{
    const TDecimalSeparatorScope point('.');
    TPLGlobals& p = *project_;
    // The example holds bearing piles, so the model is switched in memory and the file stays as it
    // is.
    p.FoundationModel->Model = TPLModel::TensionPiles;
    EXPECT_FALSE(TrajectoryCheckDiameter(p, 1, 2, -1).has_value());
    EXPECT_FALSE(TrajectoryCheckDiameter(p, 0, 3, -1).has_value());
    EXPECT_EQ(*TrajectoryCheckDiameter(p, 0, 2, -1), 0.0);
    const TPLTrajectoryLimits l = GetTrajectoryLimits(p, 1);
    EXPECT_EQ(l.Diameter, 0.0);
    // The calls below choose the pile type at position 0, which must exist.
    ASSERT_GT(p.TensionPileTypes->Count(), 0);
    // The begin, 5, lies below the end, 10. A trajectory check would refuse that, so an empty text
    // proves that it is skipped.
    EXPECT_EQ(CheckStartMessage(p, 1, 2, 0, {5, 10, 0.25, l.HighestBegin}), "") << "no trajectory check";
    EXPECT_NE(CheckStartMessage(p, 1, 2, 0, {5, 10, 0.25, l.HighestBegin + 1}), "");
    // A verification without its pile type is refused, as for bearing piles and in a batch run.
    EXPECT_EQ(CheckStartMessage(p, 1, 2, -1, {5, 10, 0.25, l.HighestBegin}),
              "Please choose a pile type for the verification.");
}

// The highlighted positions come in descending order here and in ascending order in the string
// version; both must move the last entry first.
TEST(CalculationPageRules, ModelListsMoveFromTheLastHighlighted)
{
    TPLGeometry1DWithCPTList available, selected;
    for (const char* name : {"P1", "P2", "P3", "P4"}) {
        available.AddNew(-1);
        available.GetItem(available.Count() - 1)->SetName(name);
    }
    MoveHighlightedItems(available, selected, {3, 1});
    ASSERT_EQ(selected.Count(), 2);
    EXPECT_EQ(selected.GetItem(0)->GetName(), "P4");
    EXPECT_EQ(selected.GetItem(1)->GetName(), "P2");
    EXPECT_EQ(selected.GetItem(0)->GetIndex(), 3) << "an item keeps its number";
    // The remaining P1 and P3 are added behind P4 and P2 in their own order, so P3 ends at
    // position 3.
    MoveAllItems(available, selected);
    EXPECT_TRUE(available.Empty());
    EXPECT_EQ(selected.GetItem(3)->GetName(), "P3");
}

// Two files of the same name are made, one beside the project and one in the current directory, to
// show which of them the deletion reaches.
TEST(CalculationPageRules, StaleTestKofGoesOnlyFromTheProjectFolder)
{
    pylora::testing::TempDir dir;
    const std::filesystem::path project = dir.path() / "site" / "Site.pli";
    std::filesystem::create_directories(project.parent_path());
    const auto touch = [](const std::filesystem::path& p) { std::ofstream(p) << "x"; };
    touch(project.parent_path() / "TestKof.txt");
    touch(dir.path() / "TestKof.txt");
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The current directory holds a TestKof.txt of its own, so a path wrongly resolved against it
    // would delete that file.
    std::filesystem::current_path(dir.path());
    EXPECT_TRUE(DeleteStaleTestKof(project.string()));
    EXPECT_FALSE(DeleteStaleTestKof(project.string()));
    // An empty project name has no folder. It must not be taken for the current directory, where a
    // file is waiting.
    EXPECT_FALSE(DeleteStaleTestKof(""));
    // The current directory belongs to the whole process, so it is restored for later tests and
    // before the temporary folder is removed.
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(std::filesystem::exists(project.parent_path() / "TestKof.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "TestKof.txt")) << "the current directory is left alone";
}

} // namespace
