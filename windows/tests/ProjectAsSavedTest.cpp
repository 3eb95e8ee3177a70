// The project a run calculates is the project its file holds: imported CPT values keep the file's
// decimals, the calculation control's profile copies follow the profiles, a run that saves an
// untitled project logs under the new name, and an empty project number reads back empty.
#include <algorithm>
#include <cmath>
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
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLMainFormCore.h"
#include "PLProgramSettings.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;

namespace fs = std::filesystem;

namespace {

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
            if (model != 0) Project().FoundationModel->SetModel(ModelFromDigit(model));
            TPLDataModule module(&ui_);
            module.SetProject(&Project());
            TPLCPTImport import(Project(), ui_);
            ASSERT_EQ(import.ImportCPTs(module, {gef.string()}), 1) << ::testing::PrintToString(ui_.Texts());
            EXPECT_TRUE(import.ProjectRemarks.empty()) << ::testing::PrintToString(import.ProjectRemarks);

            // The levels against the ground level and surface the project holds, before and after
            // the project is saved and opened again.
            auto levels = [&, measured = measured](const char* When) {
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
    EXPECT_NE(ReadAll(root_ / "Renamed.log").find("The next errors were encountered: "), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ / "Renamed.pld"));
    EXPECT_TRUE(IsDumpFileComplete((root_ / "Named.pld").string())); // the other name's results stay
}

TEST_F(ProjectAsSaved, AnEmptyProjectNumberReadsBackEmptyWithOrWithoutTheSettingsFile)
{
    ProjectSettings().ProjectId.clear();
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Empty").string()));
    ASSERT_FALSE(core_.RunCalculation().Failed);
    const std::vector<std::string> window =
        IdentificationLines(ReadAll(ExportCalculationReport((root_ / "Empty.pli").string(), kReportExportText)));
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
        EXPECT_EQ(RunIdentification(ReadAll(folder / "Empty.pld")), RunIdentification(ReadAll(root_ / "Empty.pld")));
        EXPECT_EQ(IdentificationLines(
                      ReadAll(ExportCalculationReport((folder / "Empty.pli").string(), kReportExportText))),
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
    EXPECT_NE(ReadAll(root_ / "Versioned.pli").find(block), std::string::npos);
    ASSERT_FALSE(core_.RunCalculation().Failed);
    EXPECT_NE(ReadAll(root_ / "Versioned.pld").find(block), std::string::npos);

    // A library that is not there has no version: the block is empty and the save goes on.
    core_.KernelLibraryPath = (root_ / "no-such-kernel.so").string();
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Unversioned").string()));
    EXPECT_NE(ReadAll(root_ / "Unversioned.pli").find("[VERSION EXTERNALS]\r\n[END OF VERSION EXTERNALS]\r\n"),
              std::string::npos);
}

namespace {

// Moves the profile Name into the calculation control's selection (the kernel document carries the
// selected ones).
void Select(TPLGlobals& Project, const std::string& Name)
{
    TPLCalcControlBPandTP& control = *Project.CalcControl;
    if (TKObject* entry = control.UnselectedProfiles->FindByName(Name)) {
        std::unique_ptr<TKObject> taken = control.UnselectedProfiles->RemoveItem(entry);
        control.SelectedProfiles->AddItem(
            std::unique_ptr<TPLGeometry1DWithCPT>(static_cast<TPLGeometry1DWithCPT*>(taken.release())));
    }
}

} // namespace

// A ".SON" CPT with friction in some rows keeps every measured friction through the import, a save
// and a reopen, and the rows without one are void and said.
TEST_F(ProjectAsSaved, ASONCPTKeepsItsFrictionWhereARowHasNone)
{
    const fs::path son = root_ / "rows.son";
    std::ofstream(son, std::ios::binary)
        << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n2\r\n"
           "x\r\nLASTROW\r\n0.0\r\n0\r\n4\r\n-1.0 2.0 0.10\r\n-2.0 3.0 0.20\r\n-3.0 4.0 0.30\r\n-4.0 5.0\r\n"
           "x\r\nMIDROW\r\n0.0\r\n0\r\n4\r\n-1.0 2.0 0.10\r\n-2.0 3.0\r\n-3.0 4.0 0.30\r\n-4.0 5.0 0.40\r\n";
    TPLDataModule module(&ui_);
    module.SetProject(&Project());
    TPLCPTImport import(Project(), ui_);
    const int before = Project().Profiles->Count();
    ASSERT_EQ(import.ImportCPTs(module, {son.string()}), 2) << ::testing::PrintToString(ui_.Texts());
    SCOPED_TRACE(::testing::PrintToString(import.LastSummary));
    auto has = [&](const std::string& Text) {
        return std::any_of(import.LastSummary.begin(), import.LastSummary.end(),
                           [&](const std::string& l) { return l.find(Text) != std::string::npos; });
    };
    EXPECT_TRUE(has("CPT section 1 (LASTROW): 1 of 4 rows have no friction (first: row 4); their friction is void."));
    EXPECT_TRUE(has("CPT section 2 (MIDROW): 1 of 4 rows have no friction (first: row 2); their friction is void."));
    Select(Project(), "LASTROW");
    Select(Project(), "MIDROW");
    const double v = CPTVoidValue;
    const std::vector<std::vector<double>> friction = {{0.1, 0.2, 0.3, v}, {0.1, v, 0.3, 0.4}};
    auto check = [&](const char* When) {
        SCOPED_TRACE(When);
        for (int k = 0; k < 2; ++k) {
            const TKCPTData& cpt = *Project().Profiles->GetCPT(before + k);
            SCOPED_TRACE(cpt.GetName());
            EXPECT_TRUE(cpt.HasFriction());
            EXPECT_EQ(cpt.GetColumnCount(), 3);
            ASSERT_EQ(cpt.GetRowCount(), 4);
            for (int r = 1; r <= 4; ++r)
                EXPECT_EQ(cpt.GetFriction(r), friction[static_cast<std::size_t>(k)][static_cast<std::size_t>(r - 1)]) << r;
        }
    };
    check("imported");
    const std::unique_ptr<TKCPTData> memory = TKCPTData::CreateCopy(Project().Profiles->GetItem(before)->CPT.get());
    const std::string document = KernelDocument(Project());
    EXPECT_NE(document.find("Value=\"Friction\""), std::string::npos);
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Rows").string()));
    ASSERT_TRUE(core_.OpenProject((root_ / "Rows.pli").string()));
    check("saved and opened again");
    ExpectSameCPT(*memory, *Project().Profiles->GetItem(before)->CPT);
    EXPECT_EQ(KernelDocument(Project()), document);
}

// A CPT shortened to the top of its profile's last layer, and an imported CPT's profile with the
// file's coordinates: the profile, and the kernel document, are the same after a save and reopen.
TEST_F(ProjectAsSaved, AProfileCutAtALayerTopAndAnImportedProfileReadBackAsTheyWere)
{
    const fs::path gef = root_ / "fine.gef";
    std::ofstream(gef, std::ios::binary) << kFineGEF;
    TPLDataModule module(&ui_);
    module.SetProject(&Project());
    TPLCPTImport import(Project(), ui_);
    const int imported = Project().Profiles->Count();
    ASSERT_EQ(import.ImportCPTs(module, {gef.string()}), 1) << ::testing::PrintToString(ui_.Texts());
    Select(Project(), Project().Profiles->GetItem(imported)->GetName());
    const TPLGeometry1D& placed = *Project().Profiles->GetProfile(imported);
    EXPECT_EQ(placed.XCoordinate, placed.X);
    EXPECT_EQ(placed.YCoordinate, placed.Y);
    EXPECT_NEAR(placed.X, 155000.12, 1e-9); // the file keeps two decimals

    TPLGeometry1DWithCPT& item = *Project().Profiles->GetItem(0);
    Select(Project(), item.GetName());
    TPLGeometry1D& p = *item.Profile;
    const int layers = p.GetLayerCount();
    ASSERT_GE(layers, 2);
    const double top = p.GetTopLevel(layers - 1);
    TKCPTData& cpt = *item.CPT;
    const double G = cpt.GetLevel(1), B = cpt.GetBottomLevel();
    while (cpt.GetRowCount() > 2 && cpt.GetLevel(cpt.GetRowCount()) < top - 1e-9)
        cpt.DeleteRow(cpt.GetRowCount());
    if (std::fabs(cpt.GetBottomLevel() - top) > 1e-9)
        cpt.AddRow(top, cpt.GetQc(cpt.GetRowCount()), cpt.GetFriction(cpt.GetRowCount()), cpt.WaterPressureVoid,
                   cpt.FrictionNumberVoid);
    ASSERT_EQ(cpt.GetBottomLevel(), top);
    import.AdjustProfileToEditedCPT(item, G, B);
    // The layer the cut reaches has no thickness left: it goes, and the bottom is the CPT's.
    EXPECT_EQ(p.GetLayerCount(), layers - 1);
    EXPECT_EQ(p.GetBottomLevel(), top);
    EXPECT_GT(p.GetTopLevel(p.GetLayerCount() - 1), p.GetBottomLevel());

    std::vector<std::vector<double>> before;
    for (int i = 0; i < Project().Profiles->Count(); ++i) before.push_back(Levels(*Project().Profiles->GetProfile(i)));
    const std::string document = KernelDocument(Project());
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Cut").string()));
    ASSERT_TRUE(core_.OpenProject((root_ / "Cut.pli").string()));
    for (int i = 0; i < Project().Profiles->Count(); ++i) {
        SCOPED_TRACE(Project().Profiles->GetItem(i)->GetName());
        EXPECT_EQ(Levels(*Project().Profiles->GetProfile(i)), before[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Project().Profiles->GetProfile(i)->XCoordinate, Project().Profiles->GetProfile(i)->X);
    }
    EXPECT_EQ(KernelDocument(Project()), document);
}

// Every value of the kernel document is the same before a save and after a reopen, for each
// example and calculation type, with the values a file once kept only for some types set: the
// CPT test level, and a bearing pile's loads for tension.
TEST_F(ProjectAsSaved, TheKernelDocumentIsTheSameAfterASaveAndReopenForEveryExampleAndType)
{
    struct Case {
        const char* Example;
        std::uint8_t Main, Sub;
    };
    const Case cases[] = {
        {"BearingPiles.pli", 0, 2}, {"BearingPiles.pli", 0, 3}, {"BearingPiles.pli", 0, 4},
        {"BearingPiles.pli", 0, 8}, {"BearingPiles.pli", 1, 1}, {"BearingPiles.pli", 1, 0},
        {"TensionPiles.pli", 0, 2}, {"TensionPiles.pli", 1, 1}, {"ShallowFoundations.pli", 0, 2},
        {"ShallowFoundations.pli", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Example) + " " + std::to_string(c.Main) + "/" + std::to_string(c.Sub));
        const fs::path copy = root_ / c.Example;
        fs::copy_file(pylora::testing::SourceDir() / "examples" / c.Example, copy, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(core_.OpenProject(copy.string()));
        TPLGlobals& project = Project();
        project.MainCalculationType = c.Main;
        project.SubCalculationType = c.Sub;
        project.CalcControl->CPTTestLevel = -14.568;
        for (TPLPositionPilesList* plan : {project.BearingPilePositions.get(), project.TensionPilePositions.get()})
            for (int i = 0; i < plan->Count(); ++i) {
                TPLPosition& position = plan->GetPosition(i);
                position.MinForce = -20.0 - i;
                position.MaxForce = 35.5 + i;
                position.UseAlternatingLoads = true;
            }
        const std::string document = KernelDocument(project);
        const fs::path saved = root_ / (fs::path(c.Example).stem().string() + std::to_string(c.Main) + std::to_string(c.Sub));
        ASSERT_TRUE(core_.SaveProjectFileAs(saved.string()));
        ASSERT_TRUE(core_.OpenProject(saved.string() + ".pli"));
        EXPECT_EQ(Project().CalcControl->CPTTestLevel, -14.568);
        EXPECT_EQ(KernelDocument(Project()), document);
    }
}

// A ".cpt" file opened as a project becomes a new project of its CPTs named with ".pli"; a ".plr"
// (intermediate results) opens the project beside it as a new one, and says why when there is none.
TEST_F(ProjectAsSaved, ACPTFileOrIntermediateResultsOpenAsANewProject)
{
    fs::copy_file(pylora::testing::DataDir() / "three.cpt", root_ / "three.cpt");
    ASSERT_TRUE(core_.OpenProject((root_ / "three.cpt").string())) << ::testing::PrintToString(ui_.Texts());
    EXPECT_EQ(Globals().InputFileName, (root_ / "three.pli").string());
    EXPECT_TRUE(Globals().IsNewFile);
    ASSERT_EQ(Project().Profiles->Count(), 3);
    EXPECT_GT(Project().Profiles->GetProfile(0)->GetLayerCount(), 1); // completed as the tree's Import does
    EXPECT_EQ(Project().CalcControl->SelectedProfiles->Count() + Project().CalcControl->UnselectedProfiles->Count(), 3);
    for (const std::string& text : ui_.Texts()) EXPECT_EQ(text.find("[VERSION]"), std::string::npos) << text;
    // Saving asks for the name, and writes a project file beside the CPT file.
    core_.SaveAsName = (root_ / "three.pli").string();
    ASSERT_TRUE(core_.SaveProjectFile());
    EXPECT_TRUE(fs::exists(root_ / "three.pli"));
    EXPECT_FALSE(Globals().IsNewFile);

    std::ofstream(root_ / "Site.plr") << "Intermediate results\r\n";
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.plr").string()));
    EXPECT_EQ(Globals().InputFileName, (root_ / "Site.pli").string());
    EXPECT_TRUE(Globals().IsNewFile);
    EXPECT_GT(Project().Profiles->Count(), 0);

    std::ofstream(root_ / "Alone.plr") << "Intermediate results\r\n";
    const std::size_t shown = ui_.Messages().size();
    EXPECT_FALSE(core_.OpenProject((root_ / "Alone.plr").string()));
    ASSERT_GT(ui_.Messages().size(), shown);
    EXPECT_NE(ui_.Messages().back().Text.find("Alone.plr holds the intermediate results of a calculation"),
              std::string::npos)
        << ui_.Messages().back().Text;
    // A file that holds no CPT is refused with the import's reason, and no project stays open.
    std::ofstream(root_ / "empty.cpt") << "nothing\r\n";
    EXPECT_FALSE(core_.OpenProject((root_ / "empty.cpt").string()));
    EXPECT_NE(ui_.Messages().back().Text.find("No CPT of empty.cpt could be imported"), std::string::npos)
        << ui_.Messages().back().Text;
}
