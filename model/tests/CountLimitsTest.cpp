// The counts of a project at their limits and one over: what the model holds is saved, opened
// again and taken by the calculation layer whole; one more is refused where it enters, with the
// limit named.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "PLCalcLayers.h"
#include "PLCalculationControl.h"
#include "PLCountLimits.h"
#include "PLProjectValidation.h"
#include "PLQcReduction.h"
#include "PyloraTest.h"
#include "RoundTripProjects.h"

namespace {

class CountLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInterfaceLanguageCell(lnEnglish);
        SoilCollection().SetSoilDefinition(roundtrip::FoundationDefinition());
    }
    std::unique_ptr<TPLGlobals> Reopen(TPLGlobals& Project)
    {
        const std::string file = (dir / "limits.pli").string();
        EXPECT_TRUE(Project.WriteInputFileNamed(file)) << Project.WriteErrorText;
        std::string error;
        auto read = TPLGlobals::ReadProjectFile(file, SoilCollection(), error);
        EXPECT_TRUE(read) << error;
        return read;
    }

    TKSoilStartup soilModules;
    pylora::testing::TempDir dir;
    TKSoilList soils;
};

// Count layers falling by 0.1 m from the profile's top, every one of the first layer's soil.
void SetLayers(TPLGeometry1D& Profile, int Count)
{
    const double top = Profile.GetTopLevel(0);
    const std::string soil = Profile.GetMaterialName(0);
    Profile.SetLayerCount(Count);
    for (int k = 0; k < Count; ++k) {
        Profile.SetTopLevel(k, top - 0.1 * k);
        Profile.SetMaterialName(k, soil);
    }
    Profile.SetBottomLevel(top - 0.1 * Count);
    Profile.RefreshLayerMaterials();
}

} // namespace

// A profile of 501 layers was saved and then could not be opened; one of 103 to 500 layers lost
// its reduced-qc line in the CPT view, as the calculation record held 102.
TEST_F(CountLimits, AProfileHoldsWhatItsFileAndTheCalculationRecordTakeBack)
{
    const int most = count_limits::ProfileLayers.Max;
    auto project = roundtrip::MakeProject(0, soils);
    TPLGeometry1D& profile = *project->Profiles->GetItem(0)->Profile;
    SetLayers(profile, most);

    TPKGlobalsBP globals;
    EXPECT_NO_THROW(TPKCalculationContainerSupport::FillCPTRecord(TPLModel::BearingPiles, profile, globals.NewCPTRecord(1), 0, false));
    EXPECT_EQ(globals.GetCPTRecord(1).LayerCount, most);

    auto read = Reopen(*project);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Profiles->GetItem(0)->Profile->GetLayerCount(), most);

    const std::string over = "The number of layers of a profile (501) is over its limit of 500.";
    try {
        profile.SetLayerCount(most + 1);
        ADD_FAILURE() << "501 layers were taken";
    } catch (const EGeometryRangeError& e) {
        EXPECT_EQ(e.what(), over);
    }
    EXPECT_THROW(profile.InsertLayer(0, profile.GetMaterialName(0), profile.GetTopLevel(0) + 1.0, 0, 0, 1),
                 EGeometryRangeError);
    EXPECT_EQ(profile.GetLayerCount(), most);
    // The calculation itself takes at most 100: the validation says so before a run.
    std::string messages;
    profile.Validate(TPLModel::BearingPiles, messages);
    EXPECT_NE(messages.find("Number of Layers (500 ) is outside its limits (1 - 100)"), std::string::npos) << messages;
}

// A project of 351 profiles of which only a few take part in the calculation passed the validation.
TEST_F(CountLimits, EveryProfileOfTheProjectCountsSelectedOrNot)
{
    auto project = roundtrip::MakeProject(0, soils);
    const int selected = project->CalcControl->SelectedProfiles->Count();
    ASSERT_GT(selected, 0);
    for (int i = project->Profiles->Count(); i < count_limits::ProjectProfiles.Max; ++i)
        roundtrip::AddProfile(*project, "CPT-" + std::to_string(i + 1), 5.0 * (i % 20), 5.0 * (i / 20), -22.5, 0);
    std::string messages;
    const std::string over = "Number of profiles in the project (351 )";
    ValidateProject(*project, std::string(), messages);
    EXPECT_EQ(messages.find("Number of profiles in the project"), std::string::npos) << messages;
    roundtrip::AddProfile(*project, "CPT-351", 0.0, 100.0, -22.5, 0);
    ASSERT_EQ(project->CalcControl->SelectedProfiles->Count(), selected);
    EXPECT_FALSE(ValidateProject(*project, std::string(), messages));
    EXPECT_NE(messages.find(over + " is outside its limits (0 - 350)"), std::string::npos) << messages;
}
