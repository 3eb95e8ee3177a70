// The calculation page's rules without a window: the trajectory fit on showing, the CPT test-level
// messages, the main and sub type state, and moving highlighted list entries.
#include <filesystem>

#include <gtest/gtest.h>

#include "MKNumbers.h"
#include "MKSoilSingletons.h"
#include "PLCalculationControl.h"
#include "PLCalculationPageRules.h"
#include "PLGlobals.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

namespace {

// Begin moves down and end moves up to a whole metre, so both stay inside the allowed range: a
// highest level of -2.3 gives -3, a lowest of -24.6 gives -24. The CPT test level is moved the
// same way, but only in the verification cases of model 0.
TEST(CalculationPageRules, FitTrajectory)
{
    struct Case {
        const char* what;
        int model, main, sub;
        double highest, lowest;
        // Both hold begin, end, interval and CPT test level, in that order.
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
        // The fit changes its argument in place, so it works on a copy of the constant case.
        TPLTrajectoryEdits e = c.in;
        FitTrajectory(c.model, c.main, c.sub, c.highest, c.lowest, e);
        EXPECT_DOUBLE_EQ(e.Begin, c.out.Begin);
        EXPECT_DOUBLE_EQ(e.End, c.out.End);
        // From 0 to -50, 0.25 gives 200 intervals and so 201 levels; 0.4 gives 125 intervals and
        // 126 levels. The tolerance allows for rounding in the widened value.
        EXPECT_NEAR(e.Interval, c.out.Interval, 1e-12);
        EXPECT_DOUBLE_EQ(e.CPTTestLevel, c.out.CPTTestLevel);
    }
}

TEST(CalculationPageRules, StartRefusesWhatTheFitLeaves)
{
    // Begin 0, end -37.65, interval 0.25: the fit leaves it (151 levels by truncation), the check of
    // Start counts 152 with the nearest integer and proposes an interval of at least 0.25.
    TPLProgramStartup modules;
    const std::filesystem::path file = pylora::testing::SourceDir() / "examples" / "BearingPiles.pli";
    std::string error;
    auto project = TPLGlobals::ReadProjectFile(file.string(), SoilCollection(), error);
    ASSERT_TRUE(project) << error;
    // The search below expects "0.25" with a point, whatever separator is otherwise set.
    const TDecimalSeparatorScope point('.');
    std::string message;
    project->CheckTrajectory(*project->CalcControl->SelectedProfiles, message, 0.0, -37.65, 0.25, -1e9);
    EXPECT_NE(message.find("0.25"), std::string::npos) << message;
    // Text left from the first call must not reach the second search.
    message.clear();
    // 37.5 / 0.25 is exactly 150 intervals, so truncating and rounding both count 151 levels and
    // the limit is not reported.
    project->CheckTrajectory(*project->CalcControl->SelectedProfiles, message, 0.0, -37.5, 0.25, -1e9);
    EXPECT_EQ(message.find("151"), std::string::npos) << message;
}

// Both limits are themselves allowed and give an empty message; one centimetre above the highest
// is already refused.
TEST(CalculationPageRules, CPTTestLevelMessages)
{
    const TDecimalSeparatorScope point('.');
    EXPECT_EQ(CheckCPTTestLevelMessage(-2.3, -2.3, -20.0), "");
    EXPECT_EQ(CheckCPTTestLevelMessage(-20.0, -2.3, -20.0), "");
    EXPECT_EQ(CheckCPTTestLevelMessage(-2.29, -2.3, -20.0),
              "The CPT test level is too high (at -2.29 m).\rThe maximum allowed level is -2.30 m.");
    EXPECT_EQ(CheckCPTTestLevelMessage(-20.5, -2.3, -20.0),
              "The CPT test level is too deep (at -20.50 m).\rThe minimum allowed level is -20.00 m.");
    // The highest level, -12, lies below the lowest, -10, so no level can fit. This is reported
    // ahead of "too high", although -5 is above both.
    EXPECT_EQ(CheckCPTTestLevelMessage(-5.0, -12.0, -10.0).substr(0, 41), "A valid CPT test level is not possible. E");
}

// Each main type remembers its own sub type, so switching away and back loses neither choice.
TEST(CalculationPageRules, MainTypeRestoresItsSubType)
{
    // Preliminary "Pile tip levels and net bearing capacity", verification, back: restored.
    TPLCalculationTypeState s(0, 3);
    EXPECT_FALSE(s.TrajectoryEnabled());
    s.SetMainType(1);
    EXPECT_EQ(s.SubType(), 0) << "a project loaded in preliminary design shows Complete calculation first";
    EXPECT_TRUE(s.TrajectoryEnabled());
    EXPECT_TRUE(s.CPTTestLevelEnabled());
    s.SetSubType(1);
    EXPECT_FALSE(s.TrajectoryEnabled());
    s.SetMainType(0);
    EXPECT_EQ(s.SubType(), 3);
    s.SetMainType(1);
    EXPECT_EQ(s.SubType(), 1);
    s.SetMainType(0);
    // Sub type 4 uses the trajectory, unlike 3, while the CPT test level stays off in preliminary
    // design.
    s.SetSubType(4);
    EXPECT_TRUE(s.NetBearingCapacityEnabled());
    EXPECT_TRUE(s.TrajectoryEnabled());
    EXPECT_FALSE(s.CPTTestLevelEnabled());
}

TEST(CalculationPageRules, HighlightedEntriesMoveFromTheLastOne)
{
    std::vector<std::string> available = {"P1", "P2", "P3", "P4"}, selected = {"P0"};
    // Indices count from 0. Index 3 (P4) goes first and then index 1 (P2), so a removal never
    // shifts an index still to be handled; each is appended behind P0.
    MoveHighlighted(available, selected, {1, 3});
    EXPECT_EQ(selected, (std::vector<std::string>{"P0", "P4", "P2"}));
    EXPECT_EQ(available, (std::vector<std::string>{"P1", "P3"}));
    // Both indices fall outside the two remaining entries and are ignored.
    MoveHighlighted(available, selected, {7, -1});
    EXPECT_EQ(available.size(), 2u);
}

} // namespace
