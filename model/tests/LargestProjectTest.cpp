// The largest project the validation lets through: 350 profiles whose CPTs hold 25,000 rows in
// all five columns. It validates, the program's own writer saves it, and it opens again: the
// reader's limit lies above every project file the writer makes. (About 630 MB go to a temporary
// folder; CTest runs this test as a test of its own, beside the others.)
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "PLFileLimits.h"
#include "PLProjectValidation.h"
#include "PyloraTest.h"
#include "RoundTripProjects.h"

namespace {

// A CPT of Rows rows in five columns, falling by 1 mm from the ground level.
void FillWideCPT(TKCPTData& CPT, int Rows)
{
    CPT.ClearRows();
    CPT.SetColumnCount(5);
    CPT.FrictionPresent = true;
    for (int i = 0; i < Rows; ++i) {
        const double level = CPT.GroundLevel - 0.001 * i;
        CPT.AddRow(level, 12.345, 0.123456, 0.054321, 1.000001);
    }
}

} // namespace

TEST(LargestProject, TheLargestLegalProjectIsSavedAndOpenedAgain)
{
    SetInterfaceLanguageCell(lnEnglish);
    TKSoilStartup soilModules;
    pylora::testing::TempDir dir;
    const std::string file = (dir / "largest.pli").string();
    {
        TKSoilList soils;
        auto project = roundtrip::MakeProject(0, soils);
        TKCPTData wide;
        wide.Assign(*project->Profiles->GetItem(0)->CPT);
        FillWideCPT(wide, kMaxConeMeasurements);
        for (int i = project->Profiles->Count(); i < kMaxProjectProfiles; ++i)
            roundtrip::AddProfile(*project, "CPT-" + std::to_string(i + 1), 5.0 * (i % 20), 5.0 * (i / 20), -22.5,
                                  i % 3);
        for (int i = 0; i < project->Profiles->Count(); ++i) {
            TKCPTData& cpt = *project->Profiles->GetItem(i)->CPT;
            const std::string name = cpt.GetName();
            const double x = cpt.XLocal, y = cpt.YLocal;
            cpt.Assign(wide);
            cpt.SetName(name);
            cpt.XLocal = x;
            cpt.YLocal = y;
        }
        ASSERT_EQ(project->Profiles->Count(), kMaxProjectCPTs);
        std::string messages;
        EXPECT_TRUE(ValidateProject(*project, std::string(), messages)) << messages;

        ASSERT_TRUE(project->WriteInputFileNamed(file)) << project->WriteErrorText << ": " << project->WriteErrorDetail;
        const std::uint64_t size = std::filesystem::file_size(file);
        // The rows alone are the derivation's 656,250,000 bytes; the file lies below the reader's limit.
        EXPECT_GT(size, std::uint64_t(kMaxProjectCPTs) * kMaxConeMeasurements * project_file_limits::kCPTRowBytes);
        EXPECT_LE(size, kMaxProjectFileBytes);
    }

    TKSoilList& shared = SoilCollection();
    shared.SetSoilDefinition(roundtrip::FoundationDefinition());
    std::string error;
    auto read = TPLGlobals::ReadProjectFile(file, shared, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->Profiles->Count(), kMaxProjectProfiles);
    const TKCPTData& cpt = *read->Profiles->GetItem(kMaxProjectProfiles - 1)->CPT;
    EXPECT_EQ(cpt.GetName(), "CPT-350");
    ASSERT_EQ(cpt.GetRowCount(), kMaxConeMeasurements);
    EXPECT_EQ(cpt.GetColumnCount(), 5);
    EXPECT_NEAR(cpt.GetLevel(kMaxConeMeasurements), cpt.GroundLevel - 0.001 * (kMaxConeMeasurements - 1), 5e-4);
    EXPECT_NEAR(cpt.GetRow(kMaxConeMeasurements).FrictionNumber, 1.000001, 1e-6);
    std::string messages;
    EXPECT_TRUE(ValidateProject(*read, std::string(), messages)) << messages;
}
