// CPTs into profiles: the import dialog's limit, the import of chosen files with its warnings,
// the completion of new profiles from their CPTs in the three models, the layer limit, and the
// adjustment of a profile after its CPT was edited.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "MKCPTClassification.h"
#include "MKCPTDataList.h"
#include "MKCPTLayers.h"
#include "MKScriptedUserInterface.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PLCPTData.h"
#include "PLCPTImport.h"
#include "PLCalculationControl.h"
#include "PLDataModule.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;
using pylora::testing::DataDir;
using pylora::testing::TempDir;

namespace {

constexpr double kLevelTolerance = 1e-6;

// A CPT of Zones zones of ZoneThickness m, alternating sand (qc 12 MPa, 0.5 %) and clay
// (0.6 MPa, 5 %), sampled every 0.02 m from Ground down; with Tail the last zone is loam-like
// (3 MPa, 2 %).
std::unique_ptr<TKCPTData> ZonedCPT(const std::string& Name, int Zones, double ZoneThickness, double Ground = 0.0,
                                    bool Tail = false)
{
    auto cpt = std::make_unique<TKCPTData>();
    cpt->SetName(Name);
    cpt->SetColumnCount(3);
    cpt->GroundLevel = Ground;
    const int rows = static_cast<int>(std::lround(Zones * ZoneThickness / 0.02));
    for (int j = 0; j <= rows; ++j) {
        const double depth = 0.02 * j;
        const int zone = static_cast<int>(depth / ZoneThickness + 1e-9);
        const bool sand = zone % 2 == 0;
        if (Tail && zone >= Zones - 1) {
            cpt->AddRow(Ground - depth, 3.0, 0.06, 0.0, 0.0);
            continue;
        }
        const double qc = sand ? 12.0 : 0.6;
        cpt->AddRow(Ground - depth, qc, qc * (sand ? 0.005 : 0.05), 0.0, 0.0);
    }
    return cpt;
}

// The layers the completion takes for a CPT: the same interpretation, done here.
int InterpretedLayerCount(const TKCPTData& CPT)
{
    auto copy = TKCPTData::CreateCopy(&CPT);
    if (!TPLCPTData::HasDenseSampling(*copy)) TPLCPTData::FillSamplingGaps(*copy);
    copy->BuildAveragedLayers(copy->DepthRange);
    TKCPTLayers layers;
    layers.CPT = copy.get();
    TKCPTClassification& c = CPTClassification();
    c.SetMethod(c.DefaultMethod);
    std::vector<std::string> names;
    c.InterpretCPTCollectSoilNames(*copy, layers, names);
    return layers.GetLayerCount();
}

class CPTImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        project_.SoilList = &SoilCollection();
        dm_.SetProject(&project_);
    }
    void SetModel(int Model) { project_.FoundationModel->Model = static_cast<std::uint8_t>(Model); }
    TPLGeometry1D& Profile(int I) { return *project_.Profiles->GetProfile(I); }
    // Adds the CPTs as profiles (the data module's step) and completes them.
    void AddAndComplete(std::vector<std::unique_ptr<TKCPTData>> CPTs)
    {
        const int before = project_.Profiles->Count();
        TKCPTDataList list;
        for (auto& cpt : CPTs)
            list.AddItem(std::move(cpt));
        dm_.AddProfilesFromCPTs(list);
        import_.CreateProfilesFromCPTs(before);
    }

    TPLProgramStartup modules_;
    TKScriptedUserInterface ui_;
    TPLGlobals project_;
    TPLDataModule dm_{&ui_};
    TPLCPTImport import_{project_, ui_};
    TempDir dir_;
};

} // namespace

TEST_F(CPTImport, TheDialogRefusesMoreThan350CPTs)
{
    const std::string son = (DataDir() / "two.son").string(); // its count line says 2
    const std::string gef = (DataDir() / "site_a.gef").string();
    EXPECT_EQ(TPLCPTImport::TooManyCPTsText(348, {son}), "");
    EXPECT_EQ(TPLCPTImport::TooManyCPTsText(349, {son}),
              "The selected 1 file contains 2 CPT's.\rImporting the file would result into a total of 351 CPT's, "
              "where 350 is the maximum.");
    EXPECT_EQ(TPLCPTImport::TooManyCPTsText(349, {gef, gef}),
              "The selected 2 files contain 2 CPT's.\rImporting the files would result into a total of 351 CPT's, "
              "where 350 is the maximum.");
    EXPECT_EQ(TPLCPTImport::TooManyCPTsText(349, {gef, (dir_ / "notes.txt").string()}), "");
    // A ".son" file too short for its count line counts nothing here (its import reports it).
    const fs::path shortSon = dir_ / "short.son";
    std::ofstream(shortSon) << "SON\r\n";
    EXPECT_EQ(TPLCPTImport::TooManyCPTsText(350, {shortSon.string()}), "");
    const TPLFileRequest request = TPLCPTImport::ImportDialogRequest();
    EXPECT_EQ(request.Title, "Import CPTs from file");
    EXPECT_EQ(request.Filter, "CPT, GEF, NENGEO (*.son)|*.cpt; *.gef; *.son; ");
    EXPECT_TRUE(request.MultiSelect);

    for (int i = 0; i < 349; ++i)
        project_.Profiles->AddNew(-1);
    EXPECT_FALSE(import_.CPTOpenDialogCanClose({son}));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Warning);
    EXPECT_TRUE(import_.CPTOpenDialogCanClose({gef}));
    EXPECT_EQ(ui_.Messages().size(), 1u);
}

TEST_F(CPTImport, OneMultiCPTFileGivesThreeCompletedBearingProfiles)
{
    SetModel(0);
    ASSERT_EQ(import_.ImportCPTs(dm_, {(DataDir() / "three.cpt").string()}), 3);
    EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());
    const double grounds[] = {0.8, 0.2, 0.5};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TPLGeometry1D& p = Profile(i);
        ASSERT_GE(p.GetLayerCount(), 2); // sand over clay
        EXPECT_NEAR(p.GetTopLevel(0), grounds[i], kLevelTolerance);
        EXPECT_NE(p.GetMaterialName(0), TKSoilList::UndeterminedSoilName());
        EXPECT_NEAR(p.PileTipLevel, project_.Profiles->GetCPT(i)->GetDefaultPileTipLevel(), kLevelTolerance);
        EXPECT_NEAR(p.BottomNegativeSkinFriction, grounds[i], kLevelTolerance);
        EXPECT_NEAR(p.TopPositiveSkinFriction, p.PileTipLevel, kLevelTolerance);
        // One common excavation level: the highest surface of the new profiles.
        EXPECT_NEAR(p.ExcavationLevel, 0.8, kLevelTolerance);
        // Every layer material is in the project's soils.
        for (int k = 0; k < p.GetLayerCount(); ++k)
            EXPECT_NE(SoilCollection().FindSoil(p.GetMaterialName(k)), nullptr) << p.GetMaterialName(k);
    }
    // The CPT's water level, else the surface - 0.5 m.
    EXPECT_NEAR(Profile(0).PhreaticLevel, 0.3, kLevelTolerance);
    EXPECT_NEAR(Profile(1).PhreaticLevel, -0.3, kLevelTolerance);
    EXPECT_NEAR(Profile(2).PhreaticLevel, -1.2, kLevelTolerance);
    // Position from the CPT (world X, or the local X of a CPT without one).
    EXPECT_NEAR(Profile(2).X, 100.0, kLevelTolerance);
    EXPECT_NEAR(Profile(2).Y, 200.0, kLevelTolerance);
    EXPECT_NEAR(Profile(0).X, 7.0, kLevelTolerance);
    EXPECT_NEAR(Profile(0).XCoordinate, 7.0, kLevelTolerance);
    // New profiles wait in the calculation control's unselected list.
    EXPECT_EQ(project_.CalcControl->UnselectedProfiles->Count(), 3);

    // A later import: every profile, old and new, gets the first profile's excavation level.
    Profile(0).SetExcavationLevel(-0.25);
    ASSERT_EQ(import_.ImportCPTs(dm_, {(DataDir() / "two.son").string()}), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Profile(i).ExcavationLevel, -0.25, kLevelTolerance) << i;
    EXPECT_EQ(project_.CalcControl->UnselectedProfiles->Count(), 5);
}

TEST_F(CPTImport, TensionZoneAndShallowFoundations)
{
    SetModel(1);
    AddAndComplete([] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("T1", 4, 1.0, 1.5));
        v.push_back(ZonedCPT("T2", 4, 1.0, 0.5));
        return v;
    }());
    // Excavation level 1.5 (the highest surface): the ground level - 1 is the smaller.
    EXPECT_NEAR(Profile(0).ExcavationLevel, 1.5, kLevelTolerance);
    EXPECT_NEAR(Profile(0).TopTensionZone, 0.5, kLevelTolerance);
    EXPECT_NEAR(Profile(1).TopTensionZone, -0.5, kLevelTolerance);
    Profile(0).SetExcavationLevel(-3.0);
    AddAndComplete([] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("T3", 4, 1.0, 0.0));
        return v;
    }());
    EXPECT_NEAR(Profile(2).TopTensionZone, -4.0, kLevelTolerance); // excavation - 1
    EXPECT_NEAR(Profile(1).ExcavationLevel, -3.0, kLevelTolerance);

    SetModel(2);
    AddAndComplete([] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("S1", 4, 1.0, 0.0));
        return v;
    }());
    EXPECT_NEAR(Profile(3).TopTensionZone, 0.0, kLevelTolerance); // untouched
    EXPECT_NEAR(Profile(3).BottomNegativeSkinFriction, 0.0, kLevelTolerance);
}

TEST_F(CPTImport, MoreThanAHundredLayersAreNotTaken)
{
    // Find the zone counts that interpret into exactly 100 and 101 layers.
    struct TShape {
        int Zones = 0;
        bool Tail = false;
    };
    TShape shape100, shape101;
    for (int zones = 30; zones <= 40; ++zones)
        for (bool tail : {false, true}) {
            const int n = InterpretedLayerCount(*ZonedCPT("Z", zones, 0.3, 0.0, tail));
            if (n == 100) shape100 = {zones, tail};
            if (n == 101) shape101 = {zones, tail};
        }
    ASSERT_TRUE(shape100.Zones && shape101.Zones) << "no zone count gives 100 and 101 layers";
    SetModel(0);
    AddAndComplete([&] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("Hundred", shape100.Zones, 0.3, 0.0, shape100.Tail));
        v.push_back(ZonedCPT("Many", shape101.Zones, 0.3, 0.0, shape101.Tail));
        return v;
    }());
    EXPECT_EQ(Profile(0).GetLayerCount(), 100);
    EXPECT_EQ(Profile(1).GetLayerCount(), 1); // its default layer only
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Warning);
    EXPECT_EQ(ui_.Messages()[0].Text,
              "For CPT Many :\rThe number of layers is too large to perform a calculation.\r\rPlease reduce the "
              "number of layers by increasing the minimum layer \rthickness (See tab Layers for this CPT/Profile "
              "at Soil|Profiles).");
}

TEST_F(CPTImport, FilesWithoutCPTsAreReported)
{
    const fs::path badSon = dir_ / "bad.son";
    std::ofstream(badSon) << "short\r\n";
    const fs::path badGef = dir_ / "bad.gef";
    std::ofstream(badGef) << "#GEFID= 1, 1, 0\r\n";
    const std::string good = (DataDir() / "site_a.gef").string();
    struct Case {
        const char* What;
        std::vector<std::string> Files;
        int Added;
        std::string LastText; // the last message
        std::size_t Messages;
    };
    const Case cases[] = {
        {"one good, one bad", {good, badSon.string()}, 1,
         "1 of the selected  files do not contain a valid CPT and are not imported.", 2},
        {"one bad .son", {badSon.string()}, 0,
         "The selected file (" + badSon.string() + ") does not contain a valid CPT.", 2},
        {"one bad .gef: the import error alone", {badGef.string()}, 0, "", 1},
        {"two bad", {badGef.string(), badSon.string()}, 0, "The selected 2 files do not contain any valid CPT's.", 3},
        {"cancelled", {}, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ui_.Clear();
        const int before = project_.Profiles->Count();
        EXPECT_EQ(import_.ImportCPTs(dm_, c.Files), c.Added);
        EXPECT_EQ(project_.Profiles->Count(), before + c.Added);
        ASSERT_EQ(ui_.Messages().size(), c.Messages) << ::testing::PrintToString(ui_.Texts());
        if (!c.LastText.empty()) {
            EXPECT_EQ(ui_.Messages().back().Text, c.LastText);
        } else if (c.Messages > 0) {
            EXPECT_EQ(ui_.Messages().back().Text.rfind("The selected file (" + badGef.string() + ") is aborted", 0),
                      0u);
        }
    }
}

TEST_F(CPTImport, EmptyProfileIsCompletedFromItsPlaceholder)
{
    SetModel(0);
    TPLGeometry1DWithCPT* item = import_.AddEmptyProfile(dm_);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetName(), "New Profile");
    EXPECT_GE(item->Profile->GetLayerCount(), 1);
    EXPECT_NEAR(item->Profile->GetTopLevel(0), 0.0, kLevelTolerance);
    EXPECT_NEAR(item->Profile->PhreaticLevel, -0.5, kLevelTolerance);
    EXPECT_EQ(project_.CalcControl->UnselectedProfiles->Count(), 1);
}

TEST_F(CPTImport, AdjustingToAnEditedCPT)
{
    SetModel(0);
    AddAndComplete([] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("E", 5, 2.0, 0.0)); // 0 .. -10 m: sand, clay, sand, clay, sand
        v.push_back(ZonedCPT("F", 5, 2.0, 0.0));
        return v;
    }());
    TPLGeometry1DWithCPT& item = *project_.Profiles->GetItem(0);
    TPLGeometry1D& p = *item.Profile;
    p.SetLayerCount(4);
    const double tops[] = {0.0, -2.0, -5.0, -8.0};
    for (int i = 0; i < 4; ++i)
        p.SetTopLevel(i, tops[i]);
    p.SetBottomLevel(-10.0);
    p.SetExcavationLevel(0.0);
    p.SetBottomNegativeSkinFriction(0.0);
    p.PhreaticLevel = -0.5;
    p.SetPileTipLevel(-9.5);
    p.SetTopPositiveSkinFriction(-9.5);

    // The bottom raised to -6: the layer below it goes, the others stay; levels that followed the
    // old values follow the new ones.
    TKCPTData& cpt = *item.CPT;
    double G = cpt.GetLevel(1), B = cpt.GetBottomLevel();
    while (cpt.GetBottomLevel() < -6.0 + 1e-9)
        cpt.DeleteRow(cpt.GetRowCount());
    import_.AdjustProfileToEditedCPT(item, G, B);
    ASSERT_EQ(p.GetLayerCount(), 3);
    EXPECT_NEAR(p.GetBottomLevel(), cpt.GetBottomLevel(), kLevelTolerance);
    EXPECT_NEAR(p.GetTopLevel(2), -5.0, kLevelTolerance);
    EXPECT_NEAR(p.TopPositiveSkinFriction, cpt.GetDefaultPileTipLevel(), kLevelTolerance);
    EXPECT_NEAR(p.PileTipLevel, cpt.GetDefaultPileTipLevel(), kLevelTolerance);

    // Raised far above every layer top but the first: the first layer is never cut.
    G = cpt.GetLevel(1);
    B = cpt.GetBottomLevel();
    while (cpt.GetBottomLevel() < -1.0)
        cpt.DeleteRow(cpt.GetRowCount());
    import_.AdjustProfileToEditedCPT(item, G, B);
    ASSERT_EQ(p.GetLayerCount(), 1);
    EXPECT_NEAR(p.GetTopLevel(0), 0.0, kLevelTolerance);

    // The top raised to 1.0: first layer, skin friction, phreatic level and the excavation
    // levels of every profile (they were at the old ground level) follow.
    G = cpt.GetLevel(1);
    B = cpt.GetBottomLevel();
    cpt.InsertRow(1, 1.0, 5.0, 0.05, 0.0, 0.0);
    cpt.GroundLevel = 1.0;
    import_.AdjustProfileToEditedCPT(item, G, B);
    EXPECT_NEAR(p.GetTopLevel(0), 1.0, kLevelTolerance);
    EXPECT_NEAR(p.BottomNegativeSkinFriction, 1.0, kLevelTolerance);
    EXPECT_NEAR(p.PhreaticLevel, 0.5, kLevelTolerance);
    EXPECT_NEAR(Profile(0).ExcavationLevel, 1.0, kLevelTolerance);
    EXPECT_NEAR(Profile(1).ExcavationLevel, 1.0, kLevelTolerance);

    // An unchanged CPT changes nothing.
    const double tip = p.PileTipLevel;
    import_.AdjustProfileToEditedCPT(item, cpt.GetLevel(1), cpt.GetBottomLevel());
    EXPECT_NEAR(p.PileTipLevel, tip, kLevelTolerance);
    EXPECT_NEAR(p.GetTopLevel(0), 1.0, kLevelTolerance);
}

TEST_F(CPTImport, RealGEFFilesBecomeLayeredProfiles)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    SetModel(0);
    std::vector<std::string> files;
    for (const char* name : {"cpt.gef", "cpt2.gef", "cpt4.gef", "example.gef"})
        files.push_back((pylora::testing::SharedDir() / "testdata/gef/pygef" / name).string());
    const int added = import_.ImportCPTs(dm_, files);
    ASSERT_EQ(added, 4) << ::testing::PrintToString(ui_.Texts());
    for (int i = 0; i < added; ++i) {
        SCOPED_TRACE(files[static_cast<std::size_t>(i)]);
        TPLGeometry1D& p = Profile(i);
        EXPECT_GE(p.GetLayerCount(), 2);
        EXPECT_LE(p.GetLayerCount(), TPLCPTImport::kMaxInterpretedLayers);
        EXPECT_TRUE(p.AreLayersDescending());
        EXPECT_LT(p.PileTipLevel, p.GetTopLevel(0));
        EXPECT_GT(p.PileTipLevel, p.GetBottomLevel() - kLevelTolerance);
    }
}
