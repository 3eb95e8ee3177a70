// CPTs into profiles: the import dialog's limit, the import of chosen files with its warnings,
// the completion of new profiles from their CPTs in the three models, the layer limit, and the
// adjustment of a profile after its CPT was edited.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MKCPTClassification.h"
#include "MKCPTDataList.h"
#include "MKCPTLayers.h"
#include "MKScriptedUserInterface.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTempFiles.h"
#include "PLCPTData.h"
#include "PLCPTImport.h"
#include "PLCalculationControl.h"
#include "PLDataModule.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProgramSettings.h"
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
    void SetModel(int Model) { project_.FoundationModel->Model = ModelFromDigit(Model); }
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

// A ".cpt" of 348 CPTs into a project of 3 profiles gave 351 profiles, as the dialog counts such a
// file as one CPT; a CPT of more rows than the validation allows was taken and refused only at
// the next calculation or save. Both are refused where they enter, the limit named.
TEST_F(CPTImport, CountsOverTheProjectsLimitsAreRefusedWhereTheyEnter)
{
    const std::string three = (DataDir() / "three.cpt").string();
    for (int i = 0; i < count_limits::ProjectCPTs.Max - 2; ++i)
        project_.Profiles->AddNew(-1);
    EXPECT_EQ(TPLCPTImport::TooManyCPTsText(project_.Profiles->Count(), {three}), ""); // it counts the file as one
    TPLCPTFileReport report;
    EXPECT_EQ(dm_.ImportCPTFile(three, report), 0);
    EXPECT_TRUE(report.Refused);
    EXPECT_EQ(report.Reasons, std::vector<std::string>{
                                  "Adding 3 CPT's would give the project 351 CPT's, where 350 is the maximum."});
    EXPECT_EQ(project_.Profiles->Count(), 348);
    // The tree's import of one file says the limit, not that the file is damaged.
    EXPECT_EQ(dm_.ImportCPTFile(three), 0);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Warning);
    EXPECT_EQ(ui_.Messages()[0].Text, "The CPT's of the selected file (" + three +
                                          ") are not added to the project.\rAdding 3 CPT's would give the project "
                                          "351 CPT's, where 350 is the maximum.");
    project_.Profiles->DeleteItem(0);
    EXPECT_EQ(dm_.ImportCPTFile(three, report), 3);
    EXPECT_FALSE(report.Refused);
    ASSERT_EQ(project_.Profiles->Count(), 350);
    // No new empty profile beyond the limit either.
    EXPECT_EQ(import_.AddEmptyProfile(dm_), nullptr);
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_EQ(ui_.Messages().back().Text,
              "Adding 1 CPT's would give the project 351 CPT's, where 350 is the maximum.");
    project_.Profiles->ClearAll();

    // Rows: ZonedCPT samples every 0.02 m, so 499.98 m give 25,000 rows.
    const int most = count_limits::ConeMeasurements.Max;
    for (const auto& [depth, rows] : {std::pair{499.98, most}, std::pair{500.0, most + 1}}) {
        TKCPTDataList list;
        list.AddItem(ZonedCPT("Long", 1, depth));
        ASSERT_EQ(list.GetCPT(0)->GetRowCount(), rows);
        const bool taken = rows <= most;
        EXPECT_EQ(dm_.AddProfilesFromCPTs(list), taken ? 1 : 0);
        EXPECT_EQ(dm_.LastRefusal, taken ? std::string()
                                         : "CPT 'Long': The number of cone measurements of a CPT (25001) is over its "
                                           "limit of 25000.");
    }
    ASSERT_EQ(project_.Profiles->Count(), 1);
    EXPECT_EQ(project_.Profiles->GetItem(0)->CPT->GetRowCount(), most);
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
    ASSERT_EQ(Profile(1).GetLayerCount(), 1); // its default layer only
    // No box stops the completion: the remark says why the layer is Undetermined and what to do.
    EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());
    const std::string bottom = FloatToStrFPoint(Profile(1).GetBottomLevel(), ffFixed, 15, 3);
    std::vector<std::string> remarks;
    for (const auto& [index, remark] : import_.ProfileRemarks)
        if (index == 1 && remark.find("is Undetermined") != std::string::npos) remarks.push_back(remark);
    EXPECT_EQ(remarks, std::vector<std::string>{
                           "Profile Many: layer 1 (0.000 m to " + bottom +
                           " m) is Undetermined: the number of layers of its CPT's interpretation, 101 at the "
                           "minimum layer thickness of 0.100 m, is too large to perform a calculation (at most 100), "
                           "so the profile keeps this layer of its own. Please reduce the number of layers by "
                           "increasing the minimum layer thickness beside the CPT on the profile's tab Layers (Soil > "
                           "Profiles)."});
}

TEST_F(CPTImport, FilesWithoutCPTsAreReportedInOneSummary)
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
        std::string Head; // the summary's first line; '' for no summary
    };
    const Case cases[] = {
        {"one good, one bad", {good, badSon.string()}, 1, "1 of the 2 selected files imported, 1 profiles added."},
        {"one bad .son", {badSon.string()}, 0, "0 of the 1 selected files imported, 0 profiles added."},
        {"one bad .gef", {badGef.string()}, 0, "0 of the 1 selected files imported, 0 profiles added."},
        {"two bad", {badGef.string(), badSon.string()}, 0, "0 of the 2 selected files imported, 0 profiles added."},
        {"cancelled", {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ui_.Clear();
        const int before = project_.Profiles->Count();
        EXPECT_EQ(import_.ImportCPTs(dm_, c.Files), c.Added);
        EXPECT_EQ(project_.Profiles->Count(), before + c.Added);
        // No message box: one summary window at most.
        EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());
        const auto logs = ui_.RequestsOf(TKUIRequestKind::ShowLog);
        ASSERT_EQ(logs.size(), c.Head.empty() ? 0u : 1u);
        if (c.Head.empty()) continue;
        EXPECT_EQ(logs[0].Text, "CPT Import");
        ASSERT_FALSE(logs[0].Lines.empty());
        EXPECT_EQ(logs[0].Lines[0], c.Head);
        EXPECT_EQ(logs[0].Lines, import_.LastSummary);
        // Every refused file is named, its reason on the line after it.
        for (const std::string& file : c.Files) {
            if (file == good) continue;
            const std::string name = fs::path(file).filename().string() + ": not imported.";
            const auto at = std::find(logs[0].Lines.begin(), logs[0].Lines.end(), name);
            ASSERT_NE(at, logs[0].Lines.end()) << ::testing::PrintToString(logs[0].Lines);
            ASSERT_NE(at + 1, logs[0].Lines.end());
            EXPECT_EQ((at + 1)->rfind("    Reason: ", 0), 0u) << *(at + 1);
        }
    }
}

namespace {

// What a hand-written register GEF file holds besides its scans.
struct TRegisterFile {
    std::string Name;
    std::string ZID;        // '' for none: no ground level
    std::string WaterLevel; // the water level record ('' for none)
    std::string XYID = "31000, 155000.00, 463000.00, 0.01, 0.01"; // '' for none: no position
    bool Gap = false;       // no scans from 3.50 m to 4.50 m depth
    bool RepeatLast = false; // the last scan once more at the same depth
    std::string LevelReference = "maaiveld, vast horizontaal vlak"; // measurement text 9
    std::string WaterDepth = {};                                    // measurement variable 15 ('' for none)
    double FirstScan = 0.0;                                         // the depth of the first scan
    // A friction-number column, and rows that cannot be right: qc -0.00076 MPa at 1.00 m, fs
    // 2 MPa against qc 1 MPa at 1.50 and 1.52 m, fs -0.005 MPa at 2.00 m, a friction number 0.000
    // beside fs 0.014 MPa and qc 1 MPa at 4.00 m.
    bool Implausible = false;
};

// A GEF CPT as the national register exports it: "-" for what was not determined (a measurement
// variable's value, the start time), with the ground level, water level and position of File and
// a peat zone from 2 to 3 m depth (qc 0.3 MPa, 12 %), scans every 0.02 m down to 6 m.
std::string RegisterGEF(const TRegisterFile& File)
{
    std::string f = "#GEFID= 1, 1, 0\r\n"
                    "#FILEOWNER= Register\r\n"
                    "#FILEDATE= 2026, 12, 17\r\n"
                    "#PROJECTID= CPT, 4714\r\n"
                    "#COMPANYID= Register, 1, 31\r\n"
                    "#TESTID= " +
                    File.Name +
                    "\r\n"
                    "#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n"
                    "#COLUMN= " +
                    std::string(File.Implausible ? "4" : "3") +
                    "\r\n"
                    "#COLUMNINFO= 1, m, sondeerlengte, 1\r\n"
                    "#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
                    "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n"
                    "#COLUMNVOID= 1, -999999\r\n"
                    "#COLUMNVOID= 2, -999999\r\n"
                    "#COLUMNVOID= 3, -999999\r\n";
    if (File.Implausible) f += "#COLUMNINFO= 4, %, wrijvingsgetal, 4\r\n#COLUMNVOID= 4, -999999\r\n";
    if (!File.ZID.empty()) f += "#ZID= " + File.ZID + "\r\n";
    if (!File.XYID.empty()) f += "#XYID= " + File.XYID + "\r\n";
    if (!File.WaterLevel.empty()) f += "#MEASUREMENTVAR= " + File.WaterLevel + "\r\n";
    if (!File.WaterDepth.empty()) f += "#MEASUREMENTVAR= " + File.WaterDepth + "\r\n";
    f += "#MEASUREMENTTEXT= 9, " + File.LevelReference +
         "\r\n"
         "#MEASUREMENTVAR= 24, -, MPa, nulpunt conus\r\n"
         "#MEASUREMENTVAR= 25, -, MPa, nulpunt wrijving\r\n"
         "#STARTTIME= -, -, -\r\n"
         "#COLUMNSEPARATOR= ;\r\n"
         "#RECORDSEPARATOR= !\r\n"
         "#EOH=\r\n";
    std::string scan;
    for (int j = 0; j <= 300; ++j) {
        const double depth = 0.02 * j;
        if (File.Gap && j > 175 && j < 225) continue;
        if (depth < File.FirstScan - 1e-9) continue;
        const bool peat = depth >= 2.0 && depth < 3.0;
        double qc = peat ? 0.3 : 8.0, friction = peat ? 0.036 : 0.08;
        std::string number = FloatToStrFPoint(100.0 * friction / qc, ffFixed, 15, 3);
        if (File.Implausible) {
            if (j == 50) qc = -0.00076;
            if (j == 100) {
                friction = -0.005;
                number = FloatToStrFPoint(100.0 * friction / qc, ffFixed, 15, 3);
            }
            if (j == 75 || j == 76) {
                qc = 1.0;
                friction = 2.0;
                number = "200.000";
            }
            if (j == 200) {
                qc = 1.0;
                friction = 0.014;
                number = "0.000";
            }
        }
        scan = FloatToStrFPoint(depth, ffFixed, 15, 2) + ";" + FloatToStrFPoint(qc, ffFixed, 15, 5) + ";" +
               FloatToStrFPoint(friction, ffFixed, 15, 3) + ";" + (File.Implausible ? number + ";" : "") +
               "!\r\n";
        f += scan;
    }
    if (File.RepeatLast) f += scan;
    return f;
}

// The summary lines from the line that starts with Start to the next empty line.
std::vector<std::string> Part(const std::vector<std::string>& Lines, const std::string& Start)
{
    auto at = std::find_if(Lines.begin(), Lines.end(), [&](const std::string& l) { return l.rfind(Start, 0) == 0; });
    auto end = std::find(at, Lines.end(), std::string());
    return {at, end};
}

bool Has(const std::vector<std::string>& Lines, const std::string& Text)
{
    return std::any_of(Lines.begin(), Lines.end(), [&](const std::string& l) { return l.find(Text) != std::string::npos; });
}

} // namespace

// What an import made of a selection: the summary, and every profile with its layers and its
// CPT's rows.
std::vector<std::string> ImportedAs(const std::vector<std::string>& Files, int ReadAheadThreads, int& Added)
{
    TKScriptedUserInterface ui;
    TPLGlobals project;
    project.SoilList = &SoilCollection();
    TPLDataModule module(&ui);
    module.SetProject(&project);
    TPLCPTImport import(project, ui);
    import.ReadAheadThreads = ReadAheadThreads;
    Added = import.ImportCPTs(module, Files);
    std::vector<std::string> made = import.LastSummary;
    for (int i = 0; i < project.Profiles->Count(); ++i) {
        const TPLGeometry1DWithCPT& item = *project.Profiles->GetItem(i);
        std::string line = item.GetName() + ":";
        for (int l = 0; l < item.Profile->GetLayerCount(); ++l)
            line += " " + item.Profile->GetMaterialName(l) + "@" +
                    FloatToStrFPoint(item.Profile->GetTopLevel(l), ffFixed, 15, 6);
        made.push_back(line);
        std::string rows = "rows " + std::to_string(item.CPT->GetRowCount()) + ":";
        for (int r = 1; r <= item.CPT->GetRowCount(); ++r)
            rows += " " + FloatToStrFPoint(item.CPT->GetLevel(r), ffFixed, 17, 9) + "/" +
                    FloatToStrFPoint(item.CPT->GetQc(r), ffFixed, 17, 9);
        made.push_back(rows);
    }
    made.push_back("messages " + ::testing::PrintToString(ui.Texts()));
    return made;
}

TEST_F(CPTImport, FilesReadAheadOnOtherThreadsImportAsFilesReadInTurn)
{
    // A selection of every kind: good and refused GEF files, a multi-CPT file, a file that is
    // no CPT file, one that does not exist, and a GEF file chosen twice.
    std::vector<std::string> files;
    for (const TRegisterFile& f :
         {TRegisterFile{"ONE", "31000, -2.96, 0.01", "14, 0.000, m, grondwaterstand"},
          TRegisterFile{"TWO", "31000, -1.00, 0.01", ""},
          TRegisterFile{"GAP", "31000, -1.20, 0.01", "", "31000, 155000.00, 463000.00, 0.01, 0.01", true},
          TRegisterFile{"ROWS",
                        "31000, -1.50, 0.01",
                        "",
                        "31000, 155000.00, 463000.00, 0.01, 0.01",
                        false,
                        false,
                        "maaiveld, vast horizontaal vlak",
                        {},
                        0.0,
                        true}}) {
        const fs::path file = dir_ / (f.Name + ".gef");
        std::ofstream(file, std::ios::binary) << RegisterGEF(f);
        files.push_back(file.string());
    }
    const fs::path bad = dir_ / "bad.gef";
    std::ofstream(bad) << "#GEFID= 1, 1, 0\r\n";
    const fs::path text = dir_ / "notes.txt";
    std::ofstream(text) << "no CPT\n";
    files.insert(files.begin() + 1, bad.string());
    files.insert(files.begin() + 3, (DataDir() / "three.cpt").string());
    files.push_back(text.string());
    files.push_back((dir_ / "missing.gef").string());
    files.push_back(files.front());
    int added = 0;
    const std::vector<std::string> inTurn = ImportedAs(files, 0, added);
    ASSERT_EQ(added, 8) << ::testing::PrintToString(inTurn);
    for (const int threads : {1, 3, 4, 8})
        for (int round = 0; round < 3; ++round) {
            int again = 0;
            EXPECT_EQ(ImportedAs(files, threads, again), inTurn) << threads << " threads";
            EXPECT_EQ(again, added);
        }
}

TEST_F(CPTImport, TheSummaryTellsEveryAssumptionWithItsProfileAndValues)
{
    SetModel(0);
    const std::string placed = "31000, 155000.00, 463000.00, 0.01, 0.01";
    const TRegisterFile files[] = {
        {"PHREATIC", "31000, -2.96, 0.01", "14, 0.000, m, grondwaterstand"},
        {"DEPTH", "31000, -1.00, 0.01", "14, 0.35, m, DIEPTE GRONDWATER"},
        {"HIGH", "31000, 7.26, 0.01", ""},
        {"NOLEVEL", "", ""},
        {"NOPLACE", "31000, -1.50, 0.01", "", ""},
        {"GAP", "31000, -1.20, 0.01", "", placed, true},
        {"REPEATED", "31000, -1.10, 0.01", "", placed, false, true},
    };
    std::vector<std::string> names;
    for (const TRegisterFile& f : files) {
        const fs::path file = dir_ / (f.Name + ".gef");
        std::ofstream(file, std::ios::binary) << RegisterGEF(f);
        names.push_back(file.string());
    }
    ASSERT_EQ(import_.ImportCPTs(dm_, names), 7) << ::testing::PrintToString(ui_.Texts());
    EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());
    ASSERT_EQ(ui_.RequestsOf(TKUIRequestKind::ShowLog).size(), 1u);
    const std::vector<std::string>& lines = import_.LastSummary;
    SCOPED_TRACE(::testing::PrintToString(lines));
    EXPECT_EQ(lines.front(), "7 of the 7 selected files imported, 7 profiles added.");
    // One line per file.
    for (const TRegisterFile& f : files)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), f.Name + ".gef: imported as " + f.Name + "."), 1) << f.Name;

    // A water level above the ground stays as the file gives it; the user is told.
    EXPECT_NEAR(Profile(0).PhreaticLevel, 0.0, kLevelTolerance);
    const std::vector<std::string> phreatic = Part(lines, "PHREATIC.gef: imported as PHREATIC.");
    ASSERT_FALSE(phreatic.empty());
    EXPECT_TRUE(Has(phreatic, "Profile PHREATIC: the water level of the file, 0.000 m, lies above the ground level "
                              "-2.960 m; it is the phreatic level."));
    // The register's placeholders: counted in one line, not listed.
    EXPECT_TRUE(Has(phreatic, "    3 header records hold \"-\" (not determined) and are left out."));
    EXPECT_FALSE(Has(lines, "'-, -, -'"));
    // A water level named a depth lies that far below the ground: -1.00 - 0.35.
    EXPECT_NEAR(project_.Profiles->GetCPT(1)->WaterLevel, -1.35, kLevelTolerance);
    EXPECT_NEAR(Profile(1).PhreaticLevel, -1.35, kLevelTolerance);
    const std::vector<std::string> depth = Part(lines, "DEPTH.gef");
    EXPECT_TRUE(Has(depth, "Profile DEPTH: the file's water level is named a depth (\"DIEPTE GRONDWATER\", 0.35 m) "
                           "and is taken as a depth below the ground level -1.000 m: the phreatic level is -1.350 m."));
    EXPECT_FALSE(Has(depth, "lies above the ground level"));
    EXPECT_TRUE(Has(Part(lines, "NOLEVEL.gef"), "Profile NOLEVEL: the file gives no ground level; its levels are the "
                                                "depths below 0.000 m."));
    // Without a water level the phreatic level is assumed 0.50 m below the surface, and said so.
    EXPECT_NEAR(Profile(2).PhreaticLevel, 6.76, kLevelTolerance);
    EXPECT_TRUE(Has(Part(lines, "HIGH.gef"),
                    "Profile HIGH: the file gives no water level; the phreatic level is "
                    "assumed at 6.760 m, 0.50 m below the surface 7.260 m."));
    EXPECT_FALSE(Has(Part(lines, "PHREATIC.gef"), "assumed"));
    // No position: the profile stands at the origin.
    EXPECT_TRUE(Has(Part(lines, "NOPLACE.gef"), "Profile NOPLACE: the file gives no coordinates; the profile stands at "
                                                "X, Y = 0.000, 0.000 m."));
    EXPECT_FALSE(Has(Part(lines, "HIGH.gef"), "coordinates"));
    // A gap in the scans from 3.50 to 4.50 m depth, filled for the interpretation.
    EXPECT_TRUE(Has(Part(lines, "GAP.gef"), "Profile GAP: 1 gaps between scans wider than the classification's sampling "
                                            "of 0.020 m are filled by interpolation for the interpretation; the "
                                            "widest: -4.700 m to -5.700 m (1.000 m)."));
    EXPECT_FALSE(Has(Part(lines, "HIGH.gef"), "gaps between scans"));
    // A scan repeated at the last level keeps its first scan, so that the levels fall strictly.
    EXPECT_TRUE(Has(Part(lines, "REPEATED.gef"), "CPT REPEATED: 1 scans at the level of the scan above them are left "
                                                 "out (the first scan of a level is kept): -7.100 m."));
    const TKCPTData& repeated = *project_.Profiles->GetCPT(6);
    EXPECT_EQ(repeated.GetRowCount(), 301);
    for (int r = 2; r <= repeated.GetRowCount(); ++r)
        ASSERT_LT(repeated.GetLevel(r), repeated.GetLevel(r - 1)) << r;

    // The peat zone lies below every borderline of the rule: an Undetermined layer between the
    // others, named with its levels, so that a material can be assigned before calculating.
    const TPLGeometry1D& high = Profile(2);
    int undetermined = -1;
    for (int l = 1; l + 1 < high.GetLayerCount(); ++l)
        if (high.GetMaterialName(l) == "Undetermined") undetermined = l;
    ASSERT_GE(undetermined, 1);
    const std::string layer = "Profile HIGH: layer " + std::to_string(undetermined + 1) + " (" +
                              FloatToStrFPoint(high.GetTopLevel(undetermined), ffFixed, 15, 3) + " m to " +
                              FloatToStrFPoint(high.GetTopLevel(undetermined + 1), ffFixed, 15, 3) +
                              " m) is Undetermined";
    EXPECT_TRUE(Has(Part(lines, "HIGH.gef"), layer));

    // The excavation level taken from the highest surface lies above the other profiles.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(Profile(i).ExcavationLevel, 7.26, kLevelTolerance) << i;
    EXPECT_TRUE(Has(lines, "The excavation level of every profile is now 7.260 m, above the surface of 6 of the 7 "
                           "profiles (it is the surface of HIGH)."));
}

TEST_F(CPTImport, TheSummaryNamesAssumedPhreaticLevelsImplausibleRowsThinLayersAndCPTsFarApart)
{
    SetModel(0);
    const std::string here = "31000, 155000.00, 463000.00, 0.01, 0.01";
    const TRegisterFile files[] = {
        // No water level, the first scan 0.02 m below the ground.
        {"DRY", "31000, -1.00, 0.01", "", here, false, false, "maaiveld, vast horizontaal vlak", "", 0.02},
        // Made in open water: levels from the bed, 2.41 m of water above it.
        {"BED", "31000, -2.41, 0.01", "", here, false, false, "waterbodem, vast horizontaal vlak",
         "15, 2.41, m, waterdiepte"},
        // A water level, rows that cannot be right, and 9.4 km from the others.
        {"ODD", "31000, -1.00, 0.01", "14, -1.80, m, grondwaterstand",
         "31000, 164400.00, 463000.00, 0.01, 0.01", false, false, "maaiveld, vast horizontaal vlak", "", 0.0,
         true},
    };
    std::vector<std::string> names;
    for (const TRegisterFile& f : files) {
        const fs::path file = dir_ / (f.Name + ".gef");
        std::ofstream(file, std::ios::binary) << RegisterGEF(f);
        names.push_back(file.string());
    }
    ASSERT_EQ(import_.ImportCPTs(dm_, names), 3) << ::testing::PrintToString(ui_.Texts());
    const std::vector<std::string>& lines = import_.LastSummary;
    SCOPED_TRACE(::testing::PrintToString(lines));

    // The assumed phreatic level, with what it rests on; in open water that is the bed.
    EXPECT_NEAR(Profile(0).PhreaticLevel, -1.5, kLevelTolerance);
    EXPECT_TRUE(Has(Part(lines, "DRY.gef"),
                    "Profile DRY: the file gives no water level; the phreatic level is assumed "
                    "at -1.500 m, 0.50 m below the surface -1.000 m."));
    EXPECT_NEAR(Profile(1).PhreaticLevel, -2.91, kLevelTolerance);
    EXPECT_TRUE(Has(
        Part(lines, "BED.gef"),
        "Profile BED: the CPT was made in open water (its levels refer to \"waterbodem\"; the file gives a "
        "water depth of 2.410 m: the water's surface at 0.000 m) and the file gives no water level; the "
        "phreatic level is assumed at -2.910 m, 0.50 m below the bed -2.410 m, as for a dry site, while "
        "the water stands above the bed."));
    EXPECT_FALSE(Has(Part(lines, "ODD.gef"), "assumed"));
    EXPECT_NEAR(Profile(2).PhreaticLevel, -1.8, kLevelTolerance);

    // Implausible rows are counted with their levels, and kept.
    const std::vector<std::string> odd = Part(lines, "ODD.gef");
    EXPECT_TRUE(
        Has(odd, "CPT ODD: 1 rows with a negative qc, at -2.000 m; they are kept as the file gives them."));
    EXPECT_TRUE(
        Has(odd, "CPT ODD: 2 rows with a friction above their qc, from -2.500 m to -2.520 m; they are kept"));
    EXPECT_TRUE(Has(odd, "CPT ODD: 1 rows with a friction number that contradicts their qc and friction"));
    EXPECT_TRUE(Has(odd,
                    "), at -5.000 m; they are kept as the file gives them and the interpretation takes the "
                    "file's friction number."));
    EXPECT_TRUE(Has(odd,
                    "CPT ODD: 1 rows with a negative friction, at -3.000 m; they are kept as the file gives "
                    "them."));
    EXPECT_FALSE(Has(Part(lines, "DRY.gef"), "rows with"));
    const TKCPTData& cpt = *project_.Profiles->GetCPT(2);
    const int negative = cpt.RowIndexAtLevel(-2.0 - 1e-6);
    ASSERT_GT(negative, 0);
    EXPECT_LT(cpt.GetQc(negative), 0.0);

    // The interpretation's own layer above the first scan is named with its thickness.
    const TPLGeometry1D& dry = Profile(0);
    ASSERT_GE(dry.GetLayerCount(), 2);
    EXPECT_NEAR(dry.GetTopLevel(0) - dry.GetTopLevel(1), 0.02, kLevelTolerance);
    EXPECT_TRUE(
        Has(Part(lines, "DRY.gef"), "Profile DRY: layer 1 (-1.000 m to -1.020 m) is 0.020 m thick, thinner "
                                    "than the CPT's minimum layer thickness of 0.100 m: the interpretation "
                                    "gives the span from the ground level to the first scan a layer of its "
                                    "own, with the material of the layer below it (" +
                                        dry.GetMaterialName(1) + ")."));
    EXPECT_FALSE(Has(Part(lines, "BED.gef"), "thinner than"));

    // The Undetermined layers of the import in one line with what they need.
    int undetermined = 0;
    for (int i = 0; i < 3; ++i)
        for (int l = 0; l < Profile(i).GetLayerCount(); ++l)
            if (Profile(i).GetMaterialName(l) == "Undetermined") ++undetermined;
    ASSERT_GT(undetermined, 0);
    EXPECT_TRUE(Has(lines, std::to_string(undetermined) +
                               " layers of 3 profiles are Undetermined: the project cannot "
                               "be calculated until each of them has a material."));

    // A CPT far from the others of the import, against the distance the CPT plan check allows.
    EXPECT_TRUE(Has(lines,
                    "CPT ODD lies 9400.000 m from the nearest other CPT of this import (DRY), further than "
                    "the 25 m the CPT plan check of a verification allows between CPTs."));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("from the nearest other CPT") != std::string::npos;
                            }),
              1);
    // Not the wizard: no pile.
    EXPECT_FALSE(Has(lines, "The wizard places pile"));
}

TEST_F(CPTImport, ARealFileWithARepeatedLastScanIsTakenAsItsEditorAcceptsIt)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    SetModel(0);
    // cpt2.gef with its last scan once more, as a register export ends.
    std::ifstream in(pylora::testing::SharedDir() / "testdata/gef/pygef/cpt2.gef", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::string last = text.substr(text.rfind('\n') + 1);
    const fs::path file = dir_ / "CPT000000063044.gef";
    std::ofstream(file, std::ios::binary) << text << "\n" << last << "\n";
    ASSERT_EQ(import_.ImportCPTs(dm_, {file.string()}), 1) << ::testing::PrintToString(ui_.Texts());
    const TKCPTData& cpt = *project_.Profiles->GetCPT(0);
    for (int r = 2; r <= cpt.GetRowCount(); ++r)
        ASSERT_LT(cpt.GetLevel(r), cpt.GetLevel(r - 1)) << r;
    const std::string level = FloatToStrFPoint(cpt.GetBottomLevel(), ffFixed, 15, 3);
    EXPECT_TRUE(Has(import_.LastSummary, ": 1 scans at the level of the scan above them are left out (the first scan "
                                         "of a level is kept): " + level + " m."))
        << ::testing::PrintToString(import_.LastSummary);
}

// A scan that lies 1 cm above the one before it (the penetration length went back), twice: the
// import leaves such scans out and says so, as it does with a repeated level, so that the CPT
// it takes is one whose levels fall strictly, as its editor requires.
TEST_F(CPTImport, AScanThatRisesIsLeftOutAndTold)
{
    SetModel(0);
    std::string gef = "#GEFID= 1, 1, 0\r\n"
                      "#FILEOWNER= Register\r\n"
                      "#FILEDATE= 2026, 12, 17\r\n"
                      "#PROJECTID= CPT, 4715\r\n"
                      "#COMPANYID= Register, 1, 31\r\n"
                      "#TESTID= RISING\r\n"
                      "#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n"
                      "#COLUMN= 3\r\n"
                      "#COLUMNINFO= 1, m, sondeerlengte, 1\r\n"
                      "#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
                      "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n"
                      "#ZID= 31000, -1.00, 0.01\r\n"
                      "#XYID= 31000, 155000.00, 463000.00, 0.01, 0.01\r\n"
                      "#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n"
                      "#COLUMNSEPARATOR= ;\r\n"
                      "#RECORDSEPARATOR= !\r\n"
                      "#EOH=\r\n";
    // Every 2 cm down to 2 m, with 0.49 m after 0.50 m and 1.29 m after 1.30 m.
    int scans = 0;
    for (int cm = 0; cm <= 200; cm += 2) {
        gef += FloatToStrFPoint(cm / 100.0, ffFixed, 15, 2) + ";8.000;0.080;!\r\n";
        ++scans;
        if (cm == 50 || cm == 130) gef += FloatToStrFPoint((cm - 1) / 100.0, ffFixed, 15, 2) + ";7.500;0.070;!\r\n";
    }
    const fs::path file = dir_ / "RISING.gef";
    std::ofstream(file, std::ios::binary) << gef;
    ASSERT_EQ(import_.ImportCPTs(dm_, {file.string()}), 1) << ::testing::PrintToString(import_.LastSummary);
    const TKCPTData& cpt = *project_.Profiles->GetCPT(0);
    EXPECT_EQ(cpt.GetRowCount(), scans);
    for (int r = 2; r <= cpt.GetRowCount(); ++r)
        ASSERT_LT(cpt.GetLevel(r), cpt.GetLevel(r - 1)) << r;
    EXPECT_TRUE(Has(import_.LastSummary, "CPT RISING: 2 scans above the level of the scan before them are left out "
                                         "(the levels of a CPT fall from scan to scan): -1.490 m, -2.290 m."))
        << ::testing::PrintToString(import_.LastSummary);
    EXPECT_FALSE(Has(import_.LastSummary, "at the level of the scan above them"));
}

// The causes of an Undetermined layer that its CPT's rows do not show: the option that copies no
// interpretation, a CPT too short to interpret, a classification that cannot interpret (which also
// ends the completion); none of them stops it with a box, except where no import runs.
TEST_F(CPTImport, CausesBesideTheRowsAreToldAndNoBoxStopsTheCompletion)
{
    SetModel(0);
    auto* settings = dynamic_cast<TPLProgramSettings*>(&ProgramSettings());
    ASSERT_TRUE(settings);
    const bool copy = settings->AutomaticCopyOfInterpretation;
    settings->AutomaticCopyOfInterpretation = false;
    AddAndComplete([] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("OFF", 4, 1.0));
        return v;
    }());
    settings->AutomaticCopyOfInterpretation = copy;
    AddAndComplete([] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("SHORT", 1, 0.08)); // five scans within one interval of 0.1 m
        return v;
    }());
    // Method 5 has no rules: the classification refuses the first CPT.
    TKCPTClassification& c = CPTClassification();
    const std::uint8_t method = c.DefaultMethod;
    c.DefaultMethod = 5;
    AddAndComplete([] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("FIRST", 4, 1.0));
        v.push_back(ZonedCPT("SECOND", 4, 1.0));
        return v;
    }());
    const std::vector<std::string> stopped = import_.ProjectRemarks;
    const std::string stopMessage = import_.StopMessage;
    EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());
    // The tree's New is no import: its box says it at once.
    import_.AddEmptyProfile(dm_);
    c.DefaultMethod = method;

    EXPECT_EQ(stopMessage, "The CPT Classification Parameters are empty.");
    EXPECT_TRUE(Has(stopped, "The interpretation of the CPTs stopped at profile FIRST, which and the 1 profiles "
                             "after it have no layers from their CPTs: The CPT Classification Parameters are "
                             "empty."))
        << ::testing::PrintToString(stopped);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Error);
    EXPECT_EQ(ui_.Messages()[0].Text, "The CPT Classification Parameters are empty.");

    std::vector<std::string> undetermined;
    for (const auto& [index, remark] : import_.ProfileRemarks)
        if (remark.find(" is Undetermined: ") != std::string::npos) undetermined.push_back(remark);
    EXPECT_TRUE(Has(undetermined, "Profile OFF: layer 1 (0.000 m to -4.000 m) is Undetermined: the program option "
                                  "\"Automatic copy of interpretation to profile\" is off"))
        << ::testing::PrintToString(undetermined);
    EXPECT_TRUE(Has(undetermined, "Profile SHORT: layer 1 (0.000 m to -0.080 m) is Undetermined: its CPT spans "
                                  "0.080 m, less than the two intervals of its minimum layer thickness (0.100 m)"))
        << ::testing::PrintToString(undetermined);
}

// A CPT without friction over part of its depth: the Undetermined layer there is told with that
// cause, the layers around it are classified.
TEST_F(CPTImport, AStretchWithoutFrictionIsToldAsTheCauseOfItsLayer)
{
    SetModel(0);
    AddAndComplete([] {
        std::vector<std::unique_ptr<TKCPTData>> v;
        v.push_back(ZonedCPT("PART", 1, 6.0)); // sand down to -6 m
        TKCPTData& cpt = *v.back();
        for (int r = 1; r <= cpt.GetRowCount(); ++r)
            if (cpt.GetLevel(r) < -2.0 && cpt.GetLevel(r) > -3.5) cpt.SetFriction(r, cpt.FrictionVoid);
        return v;
    }());
    std::vector<std::string> undetermined;
    for (const auto& [index, remark] : import_.ProfileRemarks)
        if (remark.find(" is Undetermined: ") != std::string::npos) undetermined.push_back(remark);
    ASSERT_EQ(undetermined.size(), 1u) << ::testing::PrintToString(import_.ProfileRemarks);
    // The layer reaches a little past the stretch (to the averaged intervals' boundaries), where
    // the scans have their friction: most of its scans have none.
    EXPECT_NE(undetermined[0].find("Profile PART: layer 2 (-2.000 m to -3.600 m) is Undetermined: its CPT has a "
                                   "friction at only 7 of its 81 scans there, too few for the interpretation rule "
                                   "\"NEN rule\", which needs the friction ratio."),
              std::string::npos)
        << undetermined[0];
    const TPLGeometry1D& p = Profile(0);
    EXPECT_NE(p.GetMaterialName(0), "Undetermined");
    EXPECT_NE(p.GetMaterialName(p.GetLayerCount() - 1), "Undetermined");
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

namespace {

// Ends the process just before the import summary is renamed into place.
int KillBeforeTheSummarysRename(TKFileStep Step, const fs::path& Path)
{
    if (Step == TKFileStep::Rename && Path.filename() == "Site.import.log") ::_exit(9);
    return 0;
}

} // namespace

// An import whose summary file was being written when the program was killed: the next summary
// of that project takes the killed one's temporary file away.
TEST(CPTImportSummary, AKilledSummaryLeavesNothingAfterTheNext)
{
    TempDir dir;
    const fs::path project = dir / "Site.pli";
    std::ofstream(project) << "project\n";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetFileStepHook(KillBeforeTheSummarysRename);
        TPLCPTImport::WriteSummaryFile(project.string(), {"killed"});
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    EXPECT_EQ(TPLCPTImport::WriteSummaryFile(project.string(), {"later"}), (dir / "Site.import.log").string());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Site.import.log", "Site.pli"}));
}

// The New Wizard's trajectory lies within the levels Start allows, whenever one fits: whole metres
// one below the highest begin where they fit, else whole metres or centimetres inside the limits.
TEST(CPTImportWizard, TheWizardsTrajectoryIsOneStartAccepts)
{
    struct Case {
        double MaxBegin, MinEnd;
        bool Fits;
        double Begin, End;
    } const cases[] = {
        {-3.40, -20.70, true, -4.0, -20.0},  // the first rule
        {-1.50, -1.90, true, -1.50, -1.90},  // trunc gives -2 and -1: only centimetres fit
        {-2.00, -3.60, true, -2.0, -3.0},    // whole metres inside the limits
        {-6.40, -1.20, false, -7.0, -1.0},   // deeper begin than end: nothing fits
        {-2.00, -2.00, false, -3.0, -2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.MaxBegin) + " " + std::to_string(c.MinEnd));
        double begin = 0.0, end = 0.0;
        EXPECT_EQ(TPLCPTImport::WizardTrajectory(c.MaxBegin, c.MinEnd, begin, end), c.Fits);
        EXPECT_NEAR(begin, c.Begin, 1e-9);
        EXPECT_NEAR(end, c.End, 1e-9);
        if (c.Fits) {
            EXPECT_GT(begin, end);
            EXPECT_LE(begin, c.MaxBegin + 1e-9);
            EXPECT_GE(end, c.MinEnd - 1e-9);
        }
    }
}
