// The calculation control: defaults, the "[PRELIMINARY DESIGN]" body for designs and
// verifications, validation by calculation type and keeping the lists in step with the model.
#include <string>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKList.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "RoundTripProjects.h"

namespace {

// Runs the calculation control of a small generated project through writing, reading, validation
// and changes of the model. SetUp switches the interface to English, because the tests compare
// message texts literally, and TearDown puts the earlier language back for the tests that follow.
// WrittenAndRead sends the control through text in memory into a fresh object, which looks up its
// profiles and pile types in the same project. Tests choose the checks that apply by setting the
// model and calculation types on the project, not on the control.
class Control : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetInterfaceLanguage();
        SetInterfaceLanguageCell(lnEnglish);
        project_ = roundtrip::MakeProject(0, soils_);
        // The tests below expect the type at index 2 to be written with the number 2.
        project_->BearingPileTypes->Renumber();
    }
    void TearDown() override { SetInterfaceLanguageCell(saved_); }

    // The control written and read back into a fresh control of the same project.
    std::unique_ptr<TPLCalcControlBPandTP> WrittenAndRead(std::string* Text = nullptr)
    {
        TKTextWriter w = TKTextWriter::ToMemory();
        project_->CalcControl->WriteToFile(w);
        if (Text) *Text = w.Text();
        TKTextReader r = TKTextReader::FromString(w.Text());
        auto back = std::make_unique<TPLCalcControlBPandTP>();
        back->ReadFromFile(r, project_.get(), 1024);
        return back;
    }

    // Members are destroyed in reverse order, so the project goes before the soil list it was made
    // with, and the soil modules go last.
    TKSoilStartup soilModules_;
    TKSoilList soils_;
    std::unique_ptr<TPLGlobals> project_;
    int saved_ = 0;
};

} // namespace

TEST(ControlDefaults, NewControl)
{
    // The default end lies below the begin, as levels fall along the trajectory. The type number
    // -1 means that no type is chosen.
    TPLCalcControlBPandTP c;
    EXPECT_EQ(c.TrajectoryBegin, 0.0);
    EXPECT_EQ(c.TrajectoryEnd, -1.0);
    EXPECT_EQ(c.TrajectoryInterval, 0.25);
    EXPECT_EQ(c.NetBearingCapacity, 0);
    EXPECT_TRUE(c.SelectedProfiles->Empty());
    EXPECT_EQ(c.BearingPileTypeNumber, -1);
    EXPECT_EQ(c.TensionPileTypeNumber, -1);
}

TEST_F(Control, DesignSelectionRoundTrip)
{
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    c.SelectedProfiles->RemoveAndFreeItem(c.SelectedProfiles->GetItem(1)); // two of three profiles
    // The selection starts as Rect 250x250 and Rect 290x290, so removing its first item leaves
    // only the second.
    c.SelectedBearingPileTypes->RemoveAndFreeItem(
        &c.SelectedBearingPileTypes->GetType(0)); // one of four types
    std::string text;
    auto back = WrittenAndRead(&text);
    EXPECT_NE(text.find("  -12.00 : Trajectory begin [m]\r\n"), std::string::npos) << text;
    // The numbers are positions in the project's profile list, counted from 0, so the removed
    // CPT-02 leaves a gap between 0 and 2.
    EXPECT_NE(text.find("2 : Number of Profiles selected for calculation\r\n0 : CPT-01\r\n2 : CPT-03\r\n"),
              std::string::npos);
    ASSERT_EQ(back->SelectedProfiles->Count(), 2);
    EXPECT_EQ(back->SelectedProfiles->GetItem(1)->GetName(), "CPT-03");
    // Reading places what the selection leaves out in the unselected lists: 3 - 1 - 1 = 1 profile
    // here, and 4 - 1 = 3 pile types below.
    ASSERT_EQ(back->UnselectedProfiles->Count(), 1);
    EXPECT_EQ(back->UnselectedProfiles->GetItem(0)->GetName(), "CPT-02");
    ASSERT_EQ(back->SelectedBearingPileTypes->Count(), 1);
    EXPECT_EQ(back->SelectedBearingPileTypes->GetType(0).GetName(), "Rect 290x290");
    EXPECT_EQ(back->UnselectedBearingPileTypes->Count(), 3);
    EXPECT_NEAR(back->TrajectoryEnd, -18.0, 1e-9);
}

TEST_F(Control, VerificationWithoutTypeAndItsChecks)
{
    project_->MainCalculationType = 1;
    project_->SubCalculationType = 1;
    std::string text;
    auto back = WrittenAndRead(&text);
    EXPECT_NE(text.find("   -1 : No pile type selected\r\n"), std::string::npos) << text;
    EXPECT_EQ(back->BearingPileTypeNumber, -1);
    // The control read back is a separate object; it is given its owner before Validate, which
    // depends on the project's calculation types.
    back->Owner = project_.get();
    std::string m;
    back->Validate(m);
    EXPECT_EQ(m, "VERIFICATION\rA piletype has to be selected\r\r");

    project_->CalcControl->SetBearingPileType(&project_->BearingPileTypes->GetType(2));
    back = WrittenAndRead(&text);
    EXPECT_NE(text.find("    2 : Pile type = Rect 290x290\r\n"), std::string::npos) << text;
    // Comparing addresses shows that the number read is resolved to the project's own type and not
    // to a copy.
    EXPECT_EQ(back->GetBearingPileType(), &project_->BearingPileTypes->GetType(2));

    // A tension-pile verification does not check the trajectory.
    project_->FoundationModel->Model = TPLModel::TensionPiles;
    project_->SubCalculationType = 0;
    // The interval lies below its minimum of 0.01 m. The same control is validated under both
    // models, so the missing and the present message differ only because of the model.
    project_->CalcControl->TrajectoryInterval = 0.005;
    project_->CalcControl->SetTensionPileType(&project_->TensionPileTypes->GetType(0));
    project_->CalcControl->Validate(m);
    EXPECT_EQ(m.find("Trajectory"), std::string::npos) << m;
    project_->FoundationModel->Model = TPLModel::BearingPiles;
    project_->CalcControl->Validate(m);
    EXPECT_NE(m.find("Trajectory interval (0.005 m) is outside its limits (0.01 - 1000)"), std::string::npos)
        << m;
}

TEST_F(Control, DesignChecksBySubType)
{
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    // Both values are out of limits from the start: sub type 3 has to ignore them, sub type 4 has
    // to report them.
    c.TrajectoryInterval = 0.005;
    c.NetBearingCapacity = -5;
    std::string m;
    project_->SubCalculationType = 3;
    c.Validate(m);
    EXPECT_EQ(m, "") << m;
    project_->SubCalculationType = 4;
    c.Validate(m);
    EXPECT_NE(m.find("Trajectory interval"), std::string::npos);
    EXPECT_NE(m.find("Net bearing capacity (-5 kN) is outside its limits (0 - 10000000)"), std::string::npos)
        << m;
    // rfind from position 0 can match only at the start, so this tests that the heading comes
    // first.
    EXPECT_EQ(m.rfind("PRELIMINARY DESIGN\r", 0), 0u);
    c.SelectedProfiles->FreeAllItems();
    c.SelectedBearingPileTypes->FreeAllItems();
    project_->SubCalculationType = 3;
    // The trajectory interval and net capacity are still wrong here, so the exact comparison shows
    // that sub type 3 reports the empty selections alone. It also shows that Validate replaces the
    // text m held from the call before.
    c.Validate(m);
    EXPECT_EQ(m, "PRELIMINARY DESIGN\rAt least one CPT has to be selected!\rAt least one pile type has to be "
                 "selected!\r\r");
}

TEST_F(Control, ListsFollowTheModel)
{
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    c.AddMissingTypes();
    // Two selected and two unselected types make up the four of the model, so none is missing or
    // listed twice.
    EXPECT_EQ(c.SelectedBearingPileTypes->Count() + c.UnselectedBearingPileTypes->Count(), 4);
    // The type chosen for verification is the one removed next, so that its number has to fall
    // back to -1.
    c.SetBearingPileType(&project_->BearingPileTypes->GetType(1));
    // The selected type "Rect 250x250" leaves the model.
    project_->BearingPileTypes->RemoveAndFreeItem(&project_->BearingPileTypes->GetType(1));
    project_->Profiles->RemoveAndFreeItem(project_->Profiles->GetItem(2));
    // One call has to bring the selected types from 2 to 1, the selected profiles from 3 to 2, and
    // the verification choice back to none.
    c.RemoveObsoleteItems();
    EXPECT_EQ(c.SelectedBearingPileTypes->Count(), 1);
    EXPECT_EQ(c.SelectedBearingPileTypes->GetType(0).GetName(), "Rect 290x290");
    EXPECT_EQ(c.BearingPileTypeNumber, -1);
    EXPECT_EQ(c.SelectedProfiles->Count(), 2);

    // The unselected list holds "Rect 320x320": it refuses and renames nothing.
    EXPECT_THROW(c.RenameTypes("Rect 290x290", "Rect 320x320"), EKList);
    ASSERT_EQ(c.UnselectedBearingPileTypes->Count(), 2);
    EXPECT_EQ(c.UnselectedBearingPileTypes->GetType(0).GetName(), "Rect 220x220");
    EXPECT_EQ(c.UnselectedBearingPileTypes->GetType(1).GetName(), "Rect 320x320");
    c.RenameProfiles("CPT-01", "North");
    // The new name is read through the profile that the selected item refers to.
    EXPECT_EQ(c.SelectedProfiles->GetItem(0)->Profile->GetName(), "North");
}
