// Whole-project validation and the trajectory check against the profiles and the pile plan.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLProjectValidation.h"
#include "PyloraTest.h"
#include "RoundTripProjects.h"

namespace {

// Builds a complete project for each test, with the interface in English because the messages are
// compared as text. Tests change the project freely, since the next one starts from a new fixture.
class ProjectValidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetInterfaceLanguage();
        SetInterfaceLanguageCell(lnEnglish);
        project_ = roundtrip::MakeProject(0, soils_);
    }
    void TearDown() override { SetInterfaceLanguageCell(saved_); }

    // Runs the check on the project's own profiles and returns the message. The last argument is a
    // diameter of 0, which removes the margins that depend on it, so the bounds are plain levels.
    std::string Trajectory(double Begin, double End, double Interval)
    {
        std::string msg;
        project_->CheckTrajectory(*project_->Profiles, msg, Begin, End, Interval, 0.0);
        return msg;
    }

    TKSoilStartup soilModules_;
    TKSoilList soils_;
    // Declared after soils_, and so destroyed before the soil list that the project was made with.
    std::unique_ptr<TPLGlobals> project_;
    int saved_ = 0;
};

// Takes the first item each time, because removing it moves the next one to the front. The items
// keep their order and end up in To; From is left empty.
void MoveAll(TKList& From, TKList& To)
{
    while (!From.Empty())
        To.AddItem(From.RemoveItem(From.GetItem(0)));
}

} // namespace

TEST_F(ProjectValidation, RigidSuperstructureNeedsTwoPiles)
{
    project_->MainCalculationType = 1;
    project_->CalculationOptions->SuperstructureRigidity = 1;
    std::string m;
    project_->CheckRigidSuperstructure(m);
    EXPECT_EQ(m, "");
    // Removes the second position until one is left, one fewer than a rigid superstructure needs.
    while (project_->BearingPilePositions->Count() > 1)
        project_->BearingPilePositions->RemoveAndFreeItem(project_->BearingPilePositions->GetItem(1));
    project_->CheckRigidSuperstructure(m);
    EXPECT_EQ(m, "In order to use a rigid superstructure, at least two piles are needed in the pile plan.\r");
    project_->MainCalculationType = 0;
    project_->CheckRigidSuperstructure(m);
    // There is still one pile, but with calculation type 0 the rule does not apply. The earlier
    // message is gone too, so the check clears m itself.
    EXPECT_EQ(m, "");
}

TEST_F(ProjectValidation, TrajectoryRules)
{
    // With a zero diameter and piles whose heads lie at -1 m the bounds are the profiles' ground
    // (-0.5), the pile heads (-1) and the CPT bottoms (deepest of the shallowest: -21).
    struct Case {
        // Each row breaks one rule. An end equal to the begin is refused as well. From -10 to
        // -10.1 at 0.25 m is 0.4 of an interval, less than one. A begin of -0.8 is below the
        // ground at -0.5 but above the pile heads at -1, so the heads decide.
        double Begin, End, Interval;
        const char* Expected; // a part of the message; "" for none
    } cases[] = {
        {-1.0, -21.0, 0.2, ""}, // 20 / 0.2 + 1 = 101 levels
        {-10.0, -10.0, 0.25, "The end of the trajectory lies above the beginning."},
        {-0.8, -10.0, 0.25, "This allowed maximum level for begin is -1.00 m."},
        {-2.0, -21.5, 0.25, "This allowed minimum level for end is -21.00 m."},
        {-10.0, -10.1, 0.25, "is (less than) 1.\rPlease decrease the interval"},
        {-1.0, -20.0, 0.005, "Trajectory interval (0.005 m) is outside its limits (0.01 - 1000)"},
        {-1.0, -20.0, 0.0, "Trajectory interval (0 m) is outside its limits"},
        {-1.0, -20.0, -1.0, "Trajectory interval (-1 m) is outside its limits"},
    };
    for (const Case& c : cases) {
        const std::string msg = Trajectory(c.Begin, c.End, c.Interval);
        // The empty text needs its own branch: find("") succeeds on any string, so the other check
        // would accept every message.
        if (c.Expected[0] == '\0')
            EXPECT_EQ(msg, "") << c.Begin << " " << c.End << " " << c.Interval;
        else
            EXPECT_NE(msg.find(c.Expected), std::string::npos) << msg;
    }
}

TEST_F(ProjectValidation, AtMost151Levels)
{
    // Deep enough CPTs for a trajectory of 30 m.
    for (int i = 0; i < project_->Profiles->Count(); ++i) {
        TKCPTData& cpt = *project_->Profiles->GetCPT(i);
        // An extra row at -40 takes the CPTs far below -30, so the depth rule cannot answer before
        // the count does.
        cpt.AddRowLevelQc(-40.0, 30.0);
    }
    project_->BearingPilePositions->GetPosition(0).PileHeadLevel = 0.0;
    // Pile heads at 5 and, below, ground and excavation at 1 allow a begin at 0.
    for (int i = 0; i < project_->BearingPilePositions->Count(); ++i)
        project_->BearingPilePositions->GetPosition(i).PileHeadLevel = 5.0;
    for (int i = 0; i < project_->Profiles->Count(); ++i) {
        project_->Profiles->GetProfile(i)->SetTopLevel(0, 1.0);
        project_->Profiles->GetProfile(i)->ExcavationLevel = 1.0;
    }
    // 30 / 0.2 + 1 = 151 levels, exactly the limit. At 0.19 there would be almost 158 intervals,
    // too many; the advised 0.20 is 30 / 150.
    EXPECT_EQ(Trajectory(0.0, -30.0, 0.2), ""); // 151 levels
    const std::string msg = Trajectory(0.0, -30.0, 0.19);
    EXPECT_EQ(msg,
              "The number of iterations to be performed with the given trajectory is too large.\rAllowed "
              "number of intervals is 151\rPlease increase the interval (to at least 0.20) or change "
              "begin/end values.");
}

// What a run validates (a batch run too, which shows no calculation page): the stored trajectory
// is counted and checked as Start checks it, once, with the count and the limit.
TEST_F(ProjectValidation, TheStoredTrajectoryIsCheckedAsStartChecksIt)
{
    for (int i = 0; i < project_->Profiles->Count(); ++i)
        project_->Profiles->GetCPT(i)->AddRowLevelQc(-40.0, 30.0);
    for (int i = 0; i < project_->BearingPilePositions->Count(); ++i)
        project_->BearingPilePositions->GetPosition(i).PileHeadLevel = 5.0;
    for (int i = 0; i < project_->Profiles->Count(); ++i) {
        project_->Profiles->GetProfile(i)->SetTopLevel(0, 1.0);
        project_->Profiles->GetProfile(i)->ExcavationLevel = 1.0;
    }
    // The control's profile lists have to match the project before profiles are moved from
    // unselected to selected.
    project_->SyncCalcControlProfiles();
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    if (c.SelectedProfiles->Empty()) MoveAll(*c.UnselectedProfiles, *c.SelectedProfiles);
    if (c.SelectedBearingPileTypes->Empty()) MoveAll(*c.UnselectedBearingPileTypes, *c.SelectedBearingPileTypes);
    project_->MainCalculationType = 0;
    // Taken after the pile types are selected, since the diameter comes from the selected list and
    // determines the highest begin allowed.
    const double diameter = c.SelectedBearingPileTypes->GetMaxEquivalentDiameter();
    struct Case {
        int SubType;
        // The depth of -45 at 0.5 m gives 91 levels, so it fails on depth and not on the count.
        // The row with sub type 3 breaks both rules and must still give no message.
        double End, Interval; // the end below the begin
        // 20 / 0.125 + 1 = 161 levels. The advised interval is 20 / 150 = 0.133, rounded up to
        // 0.14, because rounding down to 0.13 would still give too many.
        const char* Expected; // a part of the messages; "" for none
    } cases[] = {
        {2, -20.0, 0.2, ""},
        {2, -20.0, 0.125, " m at 0.125 m) has 161 levels, more than the 151 allowed: increase the interval (to "
                          "at least 0.14 m)\r"},
        {4, -20.0, 0.1, "has 201 levels, more than the 151 allowed"},
        {2, -45.0, 0.5, "TRAJECTORY\rThe end of the trajectory is too deep."},
        {2, 0.5, 0.5, "TRAJECTORY\rThe end of the trajectory lies above the beginning."},
        {3, -45.0, 0.1, ""}, // fixed pile tip levels use no trajectory
    };
    for (const Case& k : cases) {
        project_->SubCalculationType = static_cast<std::uint8_t>(k.SubType);
        c.TrajectoryBegin = std::min(0.0, CalcMaxTrajectoryBegin(TPLModel::BearingPiles, *project_->Profiles, false, diameter,
                                                                 project_->GetLowestPileHeadLevel(TPLModel::BearingPiles)));
        // Rounding down can only lower the begin, so it stays within the allowed maximum: -1.25
        // would become -2.
        c.TrajectoryBegin = std::floor(c.TrajectoryBegin); // the highest whole metre allowed
        // The end moves with the begin, so the number of levels depends on the case alone and not
        // on the pile diameter.
        c.TrajectoryEnd = k.End + c.TrajectoryBegin;
        c.TrajectoryInterval = k.Interval;
        const std::string messages = CollectValidationMessages(*project_);
        // Adds the full messages to any failure in this pass of the loop.
        SCOPED_TRACE(messages);
        if (k.Expected[0] == '\0') {
            EXPECT_EQ(messages, "") << k.SubType << " " << k.End << " " << k.Interval;
        } else {
            EXPECT_NE(messages.find(k.Expected), std::string::npos);
            // Said once: the page's own too-many message does not follow the count.
            EXPECT_EQ(messages.find("number of iterations"), std::string::npos);
        }
    }
}

TEST_F(ProjectValidation, ValidProjectWritesNoLog)
{
    pylora::testing::TempDir dir;
    std::string messages;
    EXPECT_TRUE(ValidateProject(*project_, (dir / "p.log").string(), messages)) << messages;
    // A valid project leaves no file behind; the same path is used again below, where the failing
    // project must create it.
    EXPECT_FALSE(std::filesystem::exists(dir / "p.log"));
    // Makes the otherwise valid project fail on its model, so the messages start with that
    // heading.
    project_->FoundationModel->Model = ModelFromDigit(7);
    EXPECT_FALSE(ValidateProject(*project_, (dir / "p.log").string(), messages));
    EXPECT_EQ(messages.rfind("MODEL\r", 0), 0u) << messages;
    EXPECT_TRUE(std::filesystem::exists(dir / "p.log"));
}
