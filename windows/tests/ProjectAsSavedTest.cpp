// The project a run calculates is the project its file holds: imported CPT values keep the file's
// decimals, the calculation control's profile copies follow the profiles, a run that saves an
// untitled project logs under the new name, and an empty project number reads back empty.
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "MKCPTData.h"
#include "MKFixedReadBack.h"
#include "MKGlobals.h"
#include "MKProgramSettings.h"
#include "MKProjectSettings.h"
#include "MKScriptedUserInterface.h"
#include "MKSoilList.h"
#include "MPLReportExport.h"
#include "PLCPTImport.h"
#include "PLCalculationControl.h"
#include "PLDataModule.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGlobalsXMLSerializer.h"
#include "PLMainFormCore.h"
#include "PLProgramSettings.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& File)
{
    std::ifstream in(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A GEF CPT whose values carry more decimals than a project file keeps: qc with four (0.0017 is
// 0.002 in the file), friction, pore pressure and friction number with seven, a ground level and
// coordinates with four.
const char* const kFineGEF = "#GEFID= 1, 1, 0\r\n"
                             "#FILEOWNER= Pylora tests\r\n"
                             "#FILEDATE= 2026, 12, 17\r\n"
                             "#PROJECTID= CPT, 4712\r\n"
                             "#COMPANYID= Pylora, 1, 31\r\n"
                             "#TESTID= FINE\r\n"
                             "#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n"
                             "#COLUMN= 5\r\n"
                             "#COLUMNINFO= 1, m, sondeerlengte, 1\r\n"
                             "#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
                             "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n"
                             "#COLUMNINFO= 4, %, wrijvingsgetal, 4\r\n"
                             "#COLUMNINFO= 5, MPa, waterspanning u2, 6\r\n"
                             "#COLUMNVOID= 2, -9999\r\n"
                             "#COLUMNVOID= 3, -9999\r\n"
                             "#COLUMNVOID= 4, -9999\r\n"
                             "#COLUMNVOID= 5, -9999\r\n"
                             "#XYID= 31000, 155000.1234, 463000.5678, 0.01, 0.01\r\n"
                             "#ZID= 31000, 1.2345, 0.01\r\n"
                             "#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n"
                             "#COLUMNSEPARATOR= ;\r\n"
                             "#RECORDSEPARATOR= !\r\n"
                             "#EOH=\r\n"
                             "0.0000;0.0017;0.0000123;0.7235471;0.0012345;!\r\n"
                             "0.5004;1.2345;0.0123456;1.0000501;0.0234567;!\r\n"
                             "1.0006;2.3456;0.0234567;1.0000499;0.0345678;!\r\n"
                             "2.0004;0.4567;0.0045678;1.0001234;0.0456789;!\r\n"
                             "4.0005;8.7654;0.0876543;1.0000005;0.0567891;!\r\n"
                             "8.0001;12.3456;0.1234567;1.0000001;0.0678912;!\r\n"
                             "12.0002;15.4321;0.1543219;1.0000002;0.0789123;!\r\n";

void ExpectSameCPT(const TKCPTData& Memory, const TKCPTData& File)
{
    ASSERT_EQ(Memory.GetColumnCount(), File.GetColumnCount());
    ASSERT_EQ(Memory.GetRowCount(), File.GetRowCount());
    for (int r = 1; r <= Memory.GetRowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Memory.GetLevel(r), File.GetLevel(r));
        EXPECT_EQ(Memory.GetQc(r), File.GetQc(r));
        EXPECT_EQ(Memory.GetFriction(r), File.GetFriction(r));
        EXPECT_EQ(Memory.GetWaterPressure(r), File.GetWaterPressure(r));
        EXPECT_EQ(Memory.GetFrictionNumber(r), File.GetFrictionNumber(r));
    }
    const std::pair<const char*, double TKCPTData::*> header[] = {
        {"XWorld", &TKCPTData::XWorld},         {"YWorld", &TKCPTData::YWorld},
        {"GroundLevel", &TKCPTData::GroundLevel}, {"WaterLevel", &TKCPTData::WaterLevel},
        {"PreExcavation", &TKCPTData::PreExcavation}, {"XLocal", &TKCPTData::XLocal},
        {"YLocal", &TKCPTData::YLocal},         {"DepthRange", &TKCPTData::DepthRange},
        {"QcVoid", &TKCPTData::QcVoid},         {"FrictionVoid", &TKCPTData::FrictionVoid},
    };
    for (const auto& [name, field] : header)
        EXPECT_EQ(Memory.*field, File.*field) << name;
}

// The kernel's input document without its time of creation, and without the one value the
// project file does not hold at all: the GEF's text of the fixed horizontal level.
std::string KernelDocument(TPLGlobals& Project)
{
    TPLGlobalsXMLSerializer builder;
    builder.SetGlobals(&Project);
    builder.SetBaseFileName("/data/case");
    builder.IsWriteDumpfile = true;
    std::string text;
    builder.BuildXml(text);
    return std::regex_replace(text, std::regex("(Created|FixedHorizontalLevelText)=\"[^\"]*\""), "");
}

// The levels of a profile: every layer's top, then its bottom.
std::vector<double> Levels(const TPLGeometry1D& Profile)
{
    std::vector<double> levels;
    for (int i = 0; i < Profile.GetLayerCount(); ++i) levels.push_back(Profile.GetTopLevel(i));
    levels.push_back(Profile.GetBottomLevel());
    return levels;
}

// The report lines that name the project number and identification.
std::vector<std::string> IdentificationLines(const std::string& Report)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Report.size()) {
        std::size_t end = Report.find('\n', start);
        if (end == std::string::npos) end = Report.size();
        std::string line = Report.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find("Number of project") != std::string::npos ||
            line.find("Project identification") != std::string::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The [RUN IDENTIFICATION] section of a results dump's input echo.
std::string RunIdentification(const std::string& Dump)
{
    const std::size_t begin = Dump.find("[RUN IDENTIFICATION]");
    const std::size_t end = Dump.find("[END OF RUN IDENTIFICATION]");
    return begin == std::string::npos || end == std::string::npos || end < begin ? std::string()
                                                                                  : Dump.substr(begin, end - begin);
}

// The main window core whose Save As dialog answers with a chosen name.
class TNamingCore : public TPLMainFormCore {
public:
    using TPLMainFormCore::TPLMainFormCore;
    std::string SaveAsName;
    std::string AskSaveFileName(const std::string&) override { return SaveAsName; }
};

class ProjectAsSaved : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::canonical(dir_.path());
        fs::copy_file(pylora::testing::SourceDir() / "examples" / "BearingPiles.pli", root_ / "Site.pli");
        core_.KernelLibraryPath = PYLORA_STANDIN_KERNEL;
        ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    }
    void TearDown() override
    {
        ::unsetenv("PYLORA_STANDIN_FAULT");
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
    }
    TPLGlobals& Project() { return *core_.Project(); }

    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    fs::path root_;
    TKScriptedUserInterface ui_;
    TNamingCore core_{ui_};
};

} // namespace

TEST_F(ProjectAsSaved, ImportedCPTValuesAreHeldAsTheFileHoldsThem)
{
    const fs::path gef = root_ / "fine.gef";
    std::ofstream(gef, std::ios::binary) << kFineGEF;
    TPLDataModule module(&ui_);
    module.SetProject(&Project());
    TPLCPTImport import(Project(), ui_);
    const int before = Project().Profiles->Count();
    ASSERT_EQ(import.ImportCPTs(module, {gef.string()}), 1) << ::testing::PrintToString(ui_.Texts());
    const std::string name = Project().Profiles->GetItem(before)->GetName();
    TPLCalcControlBPandTP& control = *Project().CalcControl;
    if (TKObject* entry = control.UnselectedProfiles->FindByName(name)) {
        std::unique_ptr<TKObject> taken = control.UnselectedProfiles->RemoveItem(entry);
        control.SelectedProfiles->AddItem(
            std::unique_ptr<TPLGeometry1DWithCPT>(static_cast<TPLGeometry1DWithCPT*>(taken.release())));
    }
    ASSERT_TRUE(control.SelectedProfiles->FindByName(name));

    const std::unique_ptr<TKCPTData> memory = TKCPTData::CreateCopy(Project().Profiles->GetItem(before)->CPT.get());
    EXPECT_EQ(memory->GetQc(1), 0.002);
    EXPECT_EQ(memory->GroundLevel, 1.235); // the file keeps three decimals (half to even at 1.2345)
    const std::string document = KernelDocument(Project());

    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Saved").string()));
    ASSERT_TRUE(core_.OpenProject((root_ / "Saved.pli").string()));
    const TPLGeometry1DWithCPT* reread = Project().Profiles->GetItem(before);
    ASSERT_TRUE(reread);
    ASSERT_EQ(reread->GetName(), name);
    ExpectSameCPT(*memory, *reread->CPT);
    EXPECT_EQ(KernelDocument(Project()), document);
}

TEST_F(ProjectAsSaved, AProfileKeepsItsLevelsThroughSaveAndReopen)
{
    // The file holds the layers' tops but no bottom: the bottom of an imported profile (its CPT's,
    // -10.766 here) must come back from the file as it was, with or without the interpreted
    // layers, and the same for the profiles the project already had.
    const fs::path gef = root_ / "fine.gef";
    std::ofstream(gef, std::ios::binary) << kFineGEF;
    auto* settings = dynamic_cast<TPLProgramSettings*>(&ProgramSettings());
    ASSERT_TRUE(settings);
    const bool automaticCopy = settings->AutomaticCopyOfInterpretation;
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "interpreted layers" : "no interpretation copied");
        settings->AutomaticCopyOfInterpretation = copy;
        ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
        TPLDataModule module(&ui_);
        module.SetProject(&Project());
        TPLCPTImport import(Project(), ui_);
        const int imported = Project().Profiles->Count();
        ASSERT_EQ(import.ImportCPTs(module, {gef.string()}), 1) << ::testing::PrintToString(ui_.Texts());
        const TPLGeometry1DWithCPT& item = *Project().Profiles->GetItem(imported);
        EXPECT_EQ(item.Profile->GetBottomLevel(), item.CPT->GetBottomLevel());
        EXPECT_NEAR(item.Profile->GetBottomLevel(), -10.766, 1e-9);

        std::vector<std::vector<double>> before;
        for (int i = 0; i < Project().Profiles->Count(); ++i) before.push_back(Levels(*Project().Profiles->GetProfile(i)));
        ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Levels").string()));
        ASSERT_TRUE(core_.OpenProject((root_ / "Levels.pli").string()));
        ASSERT_EQ(Project().Profiles->Count(), static_cast<int>(before.size()));
        for (int i = 0; i < Project().Profiles->Count(); ++i) {
            SCOPED_TRACE(Project().Profiles->GetItem(i)->GetName());
            EXPECT_EQ(Levels(*Project().Profiles->GetProfile(i)), before[static_cast<std::size_t>(i)]);
        }
        // The calculation control's copies read with the same bottoms.
        for (TPLGeometry1DWithCPTList* list :
             {Project().CalcControl->SelectedProfiles.get(), Project().CalcControl->UnselectedProfiles.get()})
            for (int i = 0; i < list->Count(); ++i) {
                const TPLGeometry1DWithCPT* model = Project().Profiles->FindProfileItem(list->GetItem(i)->GetName());
                ASSERT_TRUE(model);
                EXPECT_EQ(list->GetProfile(i)->GetBottomLevel(), model->Profile->GetBottomLevel());
            }
    }
    settings->AutomaticCopyOfInterpretation = automaticCopy;
}

TEST_F(ProjectAsSaved, LevelsTakenFromAnImportedCPTReadBackAsTheLevelsTheyComeFrom)
{
    // A new project's first CPT sets the excavation level at its surface, the tension zone a
    // metre below its ground level and the negative skin friction down to its surface; a ground
    // level to the millimetre (-0.824 as measured, 1.2345 kept as 1.235) must give those levels to
    // the millimetre too, not rounded to centimetres above the ground they come from.
    const std::pair<const char*, double> grounds[] = {{"-0.824", -0.824}, {"1.2345", 1.2345}};
    for (const auto& [ground, measured] : grounds) {
        std::string text = kFineGEF;
        text.replace(text.find("1.2345, 0.01"), 6, ground);
        const fs::path gef = root_ / "ground.gef";
        std::ofstream(gef, std::ios::binary) << text;
        for (const int model : {0, 1}) {
            SCOPED_TRACE(std::string(ground) + (model == 0 ? " bearing piles" : " tension piles"));
            ASSERT_TRUE(core_.FileNew());
            if (model != 0) Project().FoundationModel->SetModel(static_cast<std::uint8_t>(model));
            TPLDataModule module(&ui_);
            module.SetProject(&Project());
            TPLCPTImport import(Project(), ui_);
            ASSERT_EQ(import.ImportCPTs(module, {gef.string()}), 1) << ::testing::PrintToString(ui_.Texts());
            EXPECT_TRUE(import.ProjectRemarks.empty()) << ::testing::PrintToString(import.ProjectRemarks);

            // The levels against the ground level and surface the project holds, before and after
            // the project is saved and opened again.
            auto levels = [&](const char* When) {
                SCOPED_TRACE(When);
                const TPLGeometry1D& p = *Project().Profiles->GetProfile(0);
                const TKCPTData& cpt = *Project().Profiles->GetCPT(0);
                const double stored = FixedReadBack(measured, 18, 3);
                EXPECT_EQ(cpt.GroundLevel, stored);
                EXPECT_GT(p.GetLayerCount(), 0);
                const double surface = p.GetTopLevel(0);
                EXPECT_EQ(surface, stored);
                EXPECT_EQ(p.ExcavationLevel, surface);
                EXPECT_LE(p.PhreaticLevel, surface);
                EXPECT_LT(p.PileTipLevel, surface);
                if (model == 0) {
                    EXPECT_EQ(p.BottomNegativeSkinFriction, surface);
                    EXPECT_EQ(p.TopPositiveSkinFriction, p.PileTipLevel);
                } else {
                    EXPECT_EQ(p.TopTensionZone, FixedReadBack(stored - 1.0, 18, 3));
                }
                return std::vector<double>{
                    p.ExcavationLevel,         p.PhreaticLevel, p.PileTipLevel, p.BottomNegativeSkinFriction,
                    p.TopPositiveSkinFriction, p.TopTensionZone};
            };
            const std::vector<double> before = levels("as imported");
            const fs::path file = root_ / ("Ground" + std::to_string(model));
            ASSERT_TRUE(core_.SaveProjectFileAs(file.string()));
            ASSERT_TRUE(core_.OpenProject(file.string() + ".pli"));
            EXPECT_EQ(levels("saved and opened again"), before);
        }
    }
}

TEST_F(ProjectAsSaved, TheRunValidatesAndCalculatesTheProjectsOwnProfiles)
{
    TPLGeometry1DWithCPTList& profiles = *Project().Profiles;
    TPLCalcControlBPandTP& control = *Project().CalcControl;
    ASSERT_GE(profiles.Count(), 1);
    const std::string name = profiles.GetItem(0)->GetName();
    ASSERT_TRUE(control.SelectedProfiles->FindByName(name));
    TPLGeometry1D& profile = *profiles.GetProfile(0);
    const std::string material = profile.GetMaterialName(0);
    const std::string undetermined = TKSoilList::UndeterminedSoilName();

    // The calculation control's copy was made while the layer was undetermined (as after an
    // import); the engineer then gives it a material on the profile itself.
    profile.SetMaterialName(0, undetermined);
    Project().SyncCalcControlProfiles();
    profile.SetMaterialName(0, material);
    TPLRunOutcome run = core_.RunCalculation();
    EXPECT_FALSE(run.Failed) << run.ErrorText;
    EXPECT_TRUE(core_.AreResultsAvailable());

    // And the other way: a layer undetermined on the profile is refused, whatever the copy says.
    profile.SetMaterialName(0, undetermined);
    run = core_.RunCalculation();
    EXPECT_TRUE(run.ValidationFailed);
    EXPECT_NE(run.ErrorText.find(undetermined), std::string::npos) << run.ErrorText;
    EXPECT_NE(run.ErrorText.find(name), std::string::npos) << run.ErrorText;
}

TEST_F(ProjectAsSaved, ARunThatSavesUnderANewNameLogsAndKeepsResultsUnderThatName)
{
    // The program saves with Save As before every run; an old log lies beside the first name.
    ProgramSettings().SaveOnCalculation = 1;
    core_.SaveAsName = (root_ / "Named.pli").string();
    std::ofstream(root_ / "Site.log") << "An earlier run's errors\r\n";

    Project().CalcControl->SetTrajectoryInterval(Project().CalcControl->TrajectoryInterval * 2);
    TPLRunOutcome run = core_.RunCalculation();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    EXPECT_EQ(Globals().InputFileName, (root_ / "Named.pli").string());
    EXPECT_TRUE(core_.AreResultsAvailable());
    EXPECT_TRUE(IsDumpFileComplete((root_ / "Named.pld").string()));
    EXPECT_TRUE(ui_.RequestsOf(TKUIRequestKind::ShowLog).empty());

    // A kernel error of the next renaming run is logged and shown under the run's name.
    core_.SaveAsName = (root_ / "Renamed.pli").string();
    Project().CalcControl->SetTrajectoryInterval(Project().CalcControl->TrajectoryInterval / 2);
    ::setenv("PYLORA_STANDIN_FAULT", "validate-error", 1);
    run = core_.RunCalculation();
    EXPECT_TRUE(run.Failed);
    const auto logs = ui_.RequestsOf(TKUIRequestKind::ShowLog);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].FileName, (root_ / "Renamed.log").string());
    EXPECT_NE(ReadFile(root_ / "Renamed.log").find("The next errors were encountered: "), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ / "Renamed.pld"));
    EXPECT_TRUE(IsDumpFileComplete((root_ / "Named.pld").string())); // the other name's results stay
}

TEST_F(ProjectAsSaved, AnEmptyProjectNumberReadsBackEmptyWithOrWithoutTheSettingsFile)
{
    ProjectSettings().ProjectId.clear();
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Empty").string()));
    ASSERT_FALSE(core_.RunCalculation().Failed);
    const std::vector<std::string> window =
        IdentificationLines(ReadFile(ExportCalculationReport((root_ / "Empty.pli").string(), kReportExportText)));
    ASSERT_FALSE(window.empty());

    // The input file alone (as a batch run on a copy gets it), and with its settings file; a
    // number the settings file holds stands.
    const fs::path alone = root_ / "alone";
    const fs::path both = root_ / "both";
    for (const fs::path& folder : {alone, both}) {
        fs::create_directories(folder);
        fs::copy_file(root_ / "Empty.pli", folder / "Empty.pli");
    }
    fs::copy_file(root_ / "Empty.pls", both / "Empty.pls");
    for (const fs::path& folder : {alone, both}) {
        SCOPED_TRACE(folder.filename().string());
        ProjectSettings().ProjectId = "stale";
        ASSERT_TRUE(core_.OpenProject((folder / "Empty.pli").string()));
        EXPECT_EQ(ProjectSettings().ProjectId, "");
        ASSERT_FALSE(core_.RunCalculation().Failed);
        EXPECT_EQ(RunIdentification(ReadFile(folder / "Empty.pld")), RunIdentification(ReadFile(root_ / "Empty.pld")));
        EXPECT_EQ(IdentificationLines(
                      ReadFile(ExportCalculationReport((folder / "Empty.pli").string(), kReportExportText))),
                  window);
    }

    // A number in the input file reaches a project opened without its settings file.
    ProjectSettings().ProjectId = "P-4711";
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Numbered").string()));
    fs::create_directories(root_ / "numbered");
    fs::copy_file(root_ / "Numbered.pli", root_ / "numbered" / "Numbered.pli");
    ProjectSettings().ProjectId.clear();
    ASSERT_TRUE(core_.OpenProject((root_ / "numbered" / "Numbered.pli").string()));
    EXPECT_EQ(ProjectSettings().ProjectId, "P-4711");
}

// The externals version block of a saved project and of its results dump's input echo names the
// kernel library this program loads, with that library's file version.
TEST_F(ProjectAsSaved, ASavedProjectAndItsResultsNameTheKernelsVersion)
{
    const std::string block = "[VERSION EXTERNALS]\r\nZentraFoundationCalc.dll=1.0.0.0\r\n[END OF VERSION EXTERNALS]\r\n";
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Versioned").string()));
    EXPECT_NE(ReadFile(root_ / "Versioned.pli").find(block), std::string::npos);
    ASSERT_FALSE(core_.RunCalculation().Failed);
    EXPECT_NE(ReadFile(root_ / "Versioned.pld").find(block), std::string::npos);

    // A library that is not there has no version: the block is empty and the save goes on.
    core_.KernelLibraryPath = (root_ / "no-such-kernel.so").string();
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Unversioned").string()));
    EXPECT_NE(ReadFile(root_ / "Unversioned.pli").find("[VERSION EXTERNALS]\r\n[END OF VERSION EXTERNALS]\r\n"),
              std::string::npos);
}
