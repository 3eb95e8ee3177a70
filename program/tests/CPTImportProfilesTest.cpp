// What the CPT import makes of GEF files, held bit for bit against golden files: every imported
// CPT's rows and header values, every profile's layers, levels and position, the calculation
// control's copies and the import's summary. Sampled CPTs of every kind the completion treats on
// its own way (a regular sampling, gaps to fill, a dense sampling, void, repeated and rising
// scans, implausible rows, a stored friction number) in the bearing and tension pile models, and
// the real files of the shared test data.
#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKScriptedUserInterface.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PLCPTData.h"
#include "PLCPTImport.h"
#include "PLCalculationControl.h"
#include "PLDataModule.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProgramStartup.h"
#include "PyloraGolden.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;
using pylora::testing::TempDir;

namespace {

// A number as its shortest text that reads back to the same double.
std::string Exact(double Value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, Value);
    return std::string(buf, r.ptr);
}

// FNV-1a over the bits of every value of the rows: any change of any value shows.
std::string RowsDigest(const TKCPTData& CPT)
{
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](double v) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
        for (int b = 0; b < 8; ++b, bits >>= 8) {
            h ^= bits & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (int i = 1; i <= CPT.GetRowCount(); ++i) {
        const TCPTRec& r = CPT.GetRow(i);
        for (double v : {r.Level, r.Qc, r.Friction, r.WaterPressure, r.FrictionNumber}) add(v);
    }
    char buf[17];
    const auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
    return std::string(buf, r.ptr);
}

void DumpCPT(const TKCPTData& CPT, std::string& Out)
{
    Out += "  CPT " + CPT.GetName() + ": " + std::to_string(CPT.GetRowCount()) + " rows, columns " +
           std::to_string(CPT.GetColumnCount()) + ", digest " + RowsDigest(CPT) + "\n";
    if (CPT.GetRowCount() > 0)
        Out += "    first " + Exact(CPT.GetLevel(1)) + " " + Exact(CPT.GetQc(1)) + ", last " +
               Exact(CPT.GetLevel(CPT.GetRowCount())) + " " + Exact(CPT.GetQc(CPT.GetRowCount())) + "\n";
    Out += "    ground " + Exact(CPT.GroundLevel) + ", water " + Exact(CPT.WaterLevel) + ", x " + Exact(CPT.XWorld) +
           ", y " + Exact(CPT.YWorld) + ", local " + Exact(CPT.XLocal) + " " + Exact(CPT.YLocal) + ", depth range " +
           Exact(CPT.DepthRange) + "\n";
}

void DumpProfile(const TPLGeometry1D& P, std::string& Out)
{
    Out += "  profile " + P.GetName() + ": x " + Exact(P.X) + ", y " + Exact(P.Y) + ", coordinates " +
           Exact(P.XCoordinate) + " " + Exact(P.YCoordinate) + "\n";
    Out += "    phreatic " + Exact(P.PhreaticLevel) + ", pile tip " + Exact(P.PileTipLevel) + ", excavation " +
           Exact(P.ExcavationLevel) + ", negative skin friction to " + Exact(P.BottomNegativeSkinFriction) +
           ", positive from " + Exact(P.TopPositiveSkinFriction) + ", tension zone top " + Exact(P.TopTensionZone) +
           "\n";
    Out += "    " + std::to_string(P.GetLayerCount()) + " layers, bottom " + Exact(P.GetBottomLevel()) + "\n";
    for (int l = 0; l < P.GetLayerCount(); ++l)
        Out += "    " + Exact(P.GetTopLevel(l)) + " " + P.GetMaterialName(l) + "\n";
}

// Every layer of the project's profiles and of their copies in the calculation control holds the
// soil its material name finds in the collection.
void ExpectMaterialsFound(const TPLGlobals& Project)
{
    for (const TPLGeometry1DWithCPTList* list : {Project.Profiles.get(), Project.CalcControl->UnselectedProfiles.get()})
        for (int i = 0; i < list->Count(); ++i) {
            const TPLGeometry1D& p = *list->GetProfile(i);
            for (int l = 0; l < p.GetLayerCount(); ++l)
                EXPECT_EQ(p.LayerData[static_cast<std::size_t>(l)].Material,
                          Project.SoilList->FindSoil(p.GetMaterialName(l)))
                    << p.GetName() << " layer " << l + 1 << " " << p.GetMaterialName(l);
        }
}

// The whole outcome of an import into Project.
std::string Outcome(const TPLGlobals& Project, const TPLCPTImport& Import, int Added)
{
    std::string out = "added " + std::to_string(Added) + "\n";
    for (int i = 0; i < Project.Profiles->Count(); ++i) {
        DumpCPT(*Project.Profiles->GetCPT(i), out);
        DumpProfile(*Project.Profiles->GetProfile(i), out);
    }
    const TPLGeometry1DWithCPTList& calc = *Project.CalcControl->UnselectedProfiles;
    out += "unselected in the calculation control: " + std::to_string(calc.Count()) + "\n";
    for (int i = 0; i < calc.Count(); ++i) {
        const TPLGeometry1DWithCPT& item = *calc.GetItem(i);
        const TPLGeometry1DWithCPT& own = *Project.Profiles->GetItem(i);
        // The copies are the project's profiles: told only where they are not.
        std::string mine, copy;
        DumpCPT(*own.CPT, mine);
        DumpProfile(*own.Profile, mine);
        DumpCPT(*item.CPT, copy);
        DumpProfile(*item.Profile, copy);
        out += "  " + item.GetName() + (copy == mine ? " as the profile\n" : " differs:\n" + copy);
    }
    out += "summary:\n";
    for (const std::string& line : Import.LastSummary) out += "  " + line + "\n";
    return out;
}

// A sampled CPT file: penetration length, qc, sleeve friction and pore pressure (with FrictionNumber
// a fifth column of friction numbers); sand and clay zones, a row every Step m.
struct TSampled {
    std::string Name;
    double Step = 0.02;
    int Rows = 600;
    double GapFrom = -1.0, GapTo = -1.0;  // depths without scans
    bool Voids = false;                   // void qc and friction in some rows
    bool Repeated = false;                // a scan repeated at the level of the one above (mm)
    bool Rising = false;                  // a scan above the one before it
    bool Implausible = false;             // negative friction, friction above qc
    bool FrictionNumber = false;          // a column of friction numbers
    bool Water = false;                   // a water level in the header
};

std::string SampledGEF(const TSampled& S, int Number)
{
    const int columns = S.FrictionNumber ? 5 : 4;
    std::string text = "#GEFID= 1, 1, 0\r\n#FILEOWNER= test\r\n#FILEDATE= 2026, 12, 16\r\n"
                       "#PROJECTID= CPT, 1\r\n#COMPANYID= Pylora, 1, 31\r\n#TESTID= " +
                       S.Name + "\r\n#REPORTCODE= GEF-CPT-Report, 1, 1, 2, -\r\n#COLUMN= " + std::to_string(columns) +
                       "\r\n#COLUMNINFO= 1, m, sondeerlengte, 1\r\n#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
                       "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n#COLUMNINFO= 4, MPa, waterspanning u2, 6\r\n";
    if (S.FrictionNumber) text += "#COLUMNINFO= 5, %, wrijvingsgetal, 4\r\n";
    text += "#COLUMNVOID= 2, -9999\r\n#COLUMNVOID= 3, -9999\r\n#COLUMNVOID= 4, -9999\r\n";
    if (S.FrictionNumber) text += "#COLUMNVOID= 5, -9999\r\n";
    char buf[64];
    auto put = [&](double v, int decimals) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        text.append(buf, r.ptr);
    };
    text += "#COLUMNSEPARATOR= ;\r\n#RECORDSEPARATOR= !\r\n#ZID= 31000, ";
    put(1.25 - 0.37 * Number, 2);
    text += ", 0.01\r\n#XYID= 31000, " + std::to_string(100000 + 7 * Number) + ".00, " +
            std::to_string(400000 + 3 * Number) + ".00\r\n";
    if (S.Water) text += "#MEASUREMENTVAR= 14, -0.85, m, grondwaterstand\r\n";
    text += "#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n#EOH=\r\n";
    double depth = 0.0;
    for (int i = 0; i < S.Rows; ++i, depth += S.Step) {
        if (depth > S.GapFrom && depth < S.GapTo) continue;
        const int zone = static_cast<int>(depth / (1.1 + (Number % 5) * 0.35));
        const bool sand = zone % 3 != 1;
        double qc = (sand ? 8.0 + zone : 0.55) + (i % 17) * 0.043;
        double fs = qc * (sand ? 0.0061 : 0.047);
        double d = depth;
        if (S.Voids && i % 97 == 40) qc = -9999;
        if (S.Voids && i % 89 == 30) fs = -9999;
        if (S.Repeated && i % 151 == 75) d = depth - S.Step + 0.0004;
        if (S.Rising && i == S.Rows / 2) d = depth - 3 * S.Step;
        if (S.Implausible && i % 113 == 60) fs = -0.012;
        if (S.Implausible && i % 131 == 70) fs = qc * 1.5;
        put(d, 3);
        text += ';';
        put(qc, 4);
        text += ';';
        put(fs, 5);
        text += ';';
        put(0.01 + (i % 13) * 0.0017, 5);
        if (S.FrictionNumber) {
            text += ';';
            put(qc > 0 && fs > -9999 ? fs / qc * 100.0 : -9999.0, 3);
        }
        text += ";!\r\n";
    }
    return text;
}

class CPTImportProfiles : public ::testing::Test {
protected:
    // The files imported into a fresh project of Model; its outcome.
    std::string Import(int Model, const std::vector<std::string>& Files)
    {
        TPLGlobals project;
        project.SoilList = &SoilCollection();
        project.FoundationModel->Model = ModelFromDigit(Model);
        TPLDataModule module(&ui_);
        module.SetProject(&project);
        TPLCPTImport import(project, ui_);
        const int added = import.ImportCPTs(module, Files);
        ExpectMaterialsFound(project);
        return Outcome(project, import, added);
    }

    TPLProgramStartup modules_;
    TKScriptedUserInterface ui_;
    TempDir dir_;
};

} // namespace

TEST_F(CPTImportProfiles, SampledFilesOfEveryKind)
{
    const TSampled kinds[] = {
        {.Name = "REGULAR"},
        {.Name = "GAPS", .Step = 0.03, .Rows = 500, .GapFrom = 3.2, .GapTo = 4.1},
        {.Name = "DENSE", .Step = 0.01, .Rows = 900, .Water = true},
        {.Name = "IRREGULAR", .Step = 0.027, .Rows = 450, .Voids = true, .Repeated = true},
        {.Name = "RISING", .Rising = true, .Implausible = true, .Water = true},
        {.Name = "NUMBERS", .Step = 0.025, .Rows = 520, .GapFrom = 6.0, .GapTo = 6.3, .FrictionNumber = true},
    };
    std::vector<std::string> files;
    for (int i = 0; i < static_cast<int>(std::size(kinds)); ++i) {
        const fs::path file = dir_ / (kinds[i].Name + ".gef");
        std::ofstream(file, std::ios::binary) << SampledGEF(kinds[i], i);
        files.push_back(file.string());
    }
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        std::string out = Import(model, files);
        // The folder's name varies from run to run.
        for (std::size_t at; (at = out.find(dir_.path().string())) != std::string::npos;)
            out.replace(at, dir_.path().string().size(), "<dir>");
        pylora::testing::ExpectGolden(out, "cpt-import-sampled-" + std::to_string(model) + ".txt");
    }
}

TEST_F(CPTImportProfiles, RealFiles)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    std::vector<std::string> files;
    for (const char* name : {"cpt.gef", "cpt2.gef", "cpt3.gef", "cpt4.gef", "example.gef", "cpt_voids.gef",
                             "cpt_class_high.gef", "cpt_pre_excavated.gef", "cpt5_height_system_00001.gef"})
        files.push_back((pylora::testing::SharedDir() / "testdata/gef/pygef" / name).string());
    std::string out = Import(0, files);
    const std::string shared = (pylora::testing::SharedDir() / "testdata/gef/pygef").string();
    for (std::size_t at; (at = out.find(shared)) != std::string::npos;) out.replace(at, shared.size(), "<shared>");
    pylora::testing::ExpectGolden(out, "cpt-import-real.txt");
}
