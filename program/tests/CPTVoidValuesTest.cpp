// CPTs whose columns declare void values ("no measurement") on some rows, from the GEF file to
// the design results: a void row is left out or bridged, never calculated as a measurement.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "MKCPTData.h"
#include "MKScriptedUserInterface.h"
#include "MPLDumpFile.h"
#include "PLCPTImport.h"
#include "PLCalculationControl.h"
#include "PLDataModule.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

// A GEF CPT of columns 1 to 4 (no pore pressure) under a ground level of -0.80: qc 10 MPa and
// friction 0.05 MPa on every measured row, sampled every 0.1 m to 14 m depth. With Voids, the
// friction of the rows from 3.0 to 4.0 m and the friction number from 6.0 to 6.5 m are the
// columns' void values, one row has a void depth and one a void qc.
std::string GEF(const std::string& Name, bool Voids)
{
    std::ostringstream f;
    f << "#GEFID= 1, 1, 0\r\n"
         "#FILEOWNER= Pylora tests\r\n"
         "#FILEDATE= 2026, 12, 17\r\n"
         "#PROJECTID= CPT, 4713\r\n"
         "#COMPANYID= Pylora, 1, 31\r\n"
         "#TESTID= "
      << Name
      << "\r\n"
         "#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n"
         "#COLUMN= 4\r\n"
         "#COLUMNINFO= 1, m, sondeerlengte, 1\r\n"
         "#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
         "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n"
         "#COLUMNINFO= 4, %, wrijvingsgetal, 4\r\n"
         "#COLUMNVOID= 1, 9.87E+08\r\n"
         "#COLUMNVOID= 2, 9.87E+08\r\n"
         "#COLUMNVOID= 3, 9.87E+08\r\n"
         "#COLUMNVOID= 4, 999.9\r\n"
         "#ZID= 31000, -0.80, 0.01\r\n"
         "#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n"
         "#COLUMNSEPARATOR= ;\r\n"
         "#RECORDSEPARATOR= !\r\n"
         "#EOH=\r\n";
    for (int j = 0; j <= 140; ++j) {
        const double depth = 0.1 * j;
        char depthText[32];
        const auto end = std::to_chars(depthText, depthText + sizeof depthText, depth, std::chars_format::fixed, 3).ptr;
        std::string d(depthText, end), qc = "10.000", fs = "0.050", rf = "0.50";
        if (Voids) {
            if (j >= 30 && j <= 40) fs = "9.87E+08";
            if (j >= 60 && j <= 65) rf = "999.9";
            if (j == 20) d = "9.87E+08";
            if (j == 50) qc = "9.87E+08";
        }
        f << d << ";" << qc << ";" << fs << ";" << rf << ";!\r\n";
    }
    return f.str();
}

class CPTVoidValues : public ::testing::Test {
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
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
    }
    TPLGlobals& Project() { return *core_.Project(); }
    // Imports the files and puts their profiles among the calculated ones.
    void ImportAndSelect(const std::vector<std::string>& Files)
    {
        TPLDataModule module(&ui_);
        module.SetProject(&Project());
        TPLCPTImport import(Project(), ui_);
        const int before = Project().Profiles->Count();
        ASSERT_EQ(import.ImportCPTs(module, Files), static_cast<int>(Files.size()))
            << ::testing::PrintToString(ui_.Texts());
        TPLCalcControlBPandTP& control = *Project().CalcControl;
        for (int i = before; i < Project().Profiles->Count(); ++i) {
            TKObject* entry = control.UnselectedProfiles->FindByName(Project().Profiles->GetItem(i)->GetName());
            ASSERT_TRUE(entry);
            std::unique_ptr<TKObject> taken = control.UnselectedProfiles->RemoveItem(entry);
            control.SelectedProfiles->AddItem(
                std::unique_ptr<TPLGeometry1DWithCPT>(static_cast<TPLGeometry1DWithCPT*>(taken.release())));
        }
    }
    fs::path Write(const std::string& Name, bool Voids)
    {
        const fs::path file = root_ / (Name + ".gef");
        std::ofstream(file, std::ios::binary) << GEF(Name, Voids);
        return file;
    }

    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    fs::path root_;
    TKScriptedUserInterface ui_;
    TPLMainFormCore core_{ui_};
};

// The design results per CPT name: every pile type's and level's record, in order.
std::map<std::string, std::vector<PrelResultRec>> ResultsByCPT(const TPLDumpFile& D)
{
    std::map<std::string, std::vector<PrelResultRec>> by;
    for (int p = 1; p <= D.PileTypeCount; ++p)
        for (int l = 1; l <= D.LevelCount; ++l)
            for (int k = 1; k <= D.PrelIndiResult(p, l, 1).RowCount; ++k) {
                const PrelResultRec& r = D.PrelIndiResult(p, l, k);
                by[r.CPTName].push_back(r);
            }
    return by;
}

} // namespace

TEST_F(CPTVoidValues, VoidRowsAreNoMeasurementFromTheFileToTheDesignResults)
{
    // The same CPT twice: once with void rows, once measured throughout. With constant qc and
    // friction, leaving out the void depth and qc rows and bridging the void friction rows give
    // the clean CPT's resistances exactly.
    ImportAndSelect({Write("VOIDS", true).string(), Write("CLEAN", false).string()});
    const int n = Project().Profiles->Count();
    const TKCPTData& voids = *Project().Profiles->GetCPT(n - 2);
    const TKCPTData& clean = *Project().Profiles->GetCPT(n - 1);
    ASSERT_EQ(voids.GetName(), "VOIDS");
    EXPECT_EQ(voids.GetRowCount(), clean.GetRowCount() - 2); // the void depth and qc rows
    EXPECT_EQ(voids.GetColumnCount(), 5);
    EXPECT_FALSE(voids.WaterPressurePresent);
    // The friction number of a row with void friction is no measurement either.
    const int row = voids.RowIndexAtLevel(-0.8 - 3.5 + 0.001);
    ASSERT_GT(row, 0);
    EXPECT_FALSE(TKCPTData::IsValidValue(voids.GetFriction(row), voids.FrictionVoid));
    // One pile tip for both (the default tip depends on the row count).
    for (int i : {n - 2, n - 1})
        Project().Profiles->GetProfile(i)->SetPileTipLevel(-10.0);
    Project().SyncCalcControlProfiles();
    // The trajectory within the depth of the two short CPTs: a run refuses one below them.
    Project().CalcControl->TrajectoryEnd = -13.0;

    const TPLRunOutcome run = core_.RunCalculation();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    TPLDumpFile dump;
    dump.FileName = (root_ / "Site.pld").string();
    ASSERT_TRUE(dump.ReadResults()) << dump.GetErrorMessage();
    const auto by = ResultsByCPT(dump);
    ASSERT_EQ(by.count("VOIDS"), 1u);
    ASSERT_EQ(by.count("CLEAN"), 1u);
    const std::vector<PrelResultRec>& a = by.at("VOIDS");
    const std::vector<PrelResultRec>& b = by.at("CLEAN");
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].PileTypeName + " at " + a[i].LevelText);
        EXPECT_EQ(a[i].Rb, b[i].Rb);
        EXPECT_EQ(a[i].Rs, b[i].Rs);
        EXPECT_EQ(a[i].RcCalMax, b[i].RcCalMax);
        EXPECT_EQ(a[i].RcD, b[i].RcD);
        EXPECT_GE(a[i].Rs, 0);
        EXPECT_GE(a[i].RcD, 0);
        // 0.05 MPa over at most 15 m of a shaft of a few metres' perimeter.
        EXPECT_LT(a[i].Rs, 10000);
    }
}
