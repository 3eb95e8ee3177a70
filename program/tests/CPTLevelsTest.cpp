// The levels a CPT file gives reach its profile as the file gives them: the surface, the phreatic
// and excavation levels and the summary of the import, for files written from the GEF grammar
// with the ground above and below 0, more layers than a profile takes, the interpretation not
// copied, a copy cut inside a scan or at a line end, an inclined CPT with void corrected depths,
// a water level of nought and a pre-excavation the scans do not follow.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKScriptedUserInterface.h"
#include "MKSoilSingletons.h"
#include "PLCPTImport.h"
#include "PLDataModule.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProgramSettings.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTolerance = 1e-6;

// A GEF CPT file: alternating sand (qc 12 MPa, fs 0.06 MPa) and clay (0.6 MPa, 0.03 MPa) zones of
// Zone m, scanned every 0.02 m from the ground down to Zones x Zone m.
struct TGefSite {
    std::string Name;
    double Ground = 0.0;
    int Zones = 4;
    double Zone = 1.0;
    // Inclined: a fourth column of corrected depths, the length times Cosine; the scans from
    // VoidFrom to VoidTo (1-based) have none (the column's void).
    double Cosine = 1.0;
    int VoidFrom = 0, VoidTo = -1;
    std::string Water = {};         // measurement variable 14 ('' for none)
    std::string PreExcavation = {}; // measurement variable 13 ('' for none)
    // The copy ends CutAfter scans in: inside the next scan (after its second value), or at the
    // line end after it; 0: the whole file.
    int CutAfter = 0;
    bool CutInsideScan = false;

    int Scans() const { return static_cast<int>(std::lround(Zones * Zone / 0.02)) + 1; }
    double Length(int Scan) const { return 0.02 * (Scan - 1); }
    bool Sand(int Scan) const { return static_cast<int>(Length(Scan) / Zone + 1e-9) % 2 == 0; }

    std::string Text() const
    {
        const bool inclined = Cosine != 1.0;
        std::string f = "#GEFID= 1, 1, 0\r\n#FILEOWNER= Tests\r\n#FILEDATE= 2026, 12, 25\r\n#PROJECTID= CPT, 97\r\n"
                        "#COMPANYID= Tests, 1, 31\r\n#TESTID= " +
                        Name + "\r\n#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n#COLUMN= " + (inclined ? "4" : "3") +
                        "\r\n#COLUMNINFO= 1, m, sondeerlengte, 1\r\n#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
                        "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n";
        if (inclined) f += "#COLUMNINFO= 4, m, gecorrigeerde diepte, 11\r\n#COLUMNVOID= 4, -9999\r\n";
        f += "#ZID= 31000, " + FloatToStrFPoint(Ground, ffFixed, 15, 3) +
             ", 0.01\r\n#XYID= 31000, 155000.00, 463000.00, 0.01, 0.01\r\n";
        if (!Water.empty()) f += "#MEASUREMENTVAR= 14, " + Water + "\r\n";
        if (!PreExcavation.empty()) f += "#MEASUREMENTVAR= 13, " + PreExcavation + "\r\n";
        f += "#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n#LASTSCAN= " + std::to_string(Scans()) +
             "\r\n#EOH=\r\n";
        for (int s = 1; s <= Scans(); ++s) {
            const std::string length = FloatToStrFPoint(Length(s), ffFixed, 15, 2);
            const std::string qc = Sand(s) ? "12.000" : "0.600";
            if (CutAfter > 0 && s == CutAfter + 1) {
                if (CutInsideScan) f += length + " " + qc;
                break;
            }
            f += length + " " + qc + " " + (Sand(s) ? "0.060" : "0.030");
            if (inclined)
                f += s >= VoidFrom && s <= VoidTo ? " -9999" : " " + FloatToStrFPoint(Length(s) * Cosine, ffFixed, 15, 4);
            f += "\r\n";
        }
        return f;
    }
};

std::string Level(double Value)
{
    return FloatToStrFPoint(Value, ffFixed, 15, 3);
}

bool Has(const std::vector<std::string>& Lines, const std::string& Text)
{
    return std::any_of(Lines.begin(), Lines.end(), [&](const std::string& l) { return l.find(Text) != std::string::npos; });
}

class CPTLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_ = dynamic_cast<TPLProgramSettings*>(&ProgramSettings());
        ASSERT_TRUE(settings_);
        automaticCopy_ = settings_->AutomaticCopyOfInterpretation;
    }
    void TearDown() override
    {
        if (settings_) settings_->AutomaticCopyOfInterpretation = automaticCopy_;
    }
    // Imports Site into a new bearing-pile project of its own; the number of profiles added.
    int Import(const TGefSite& Site, bool AutomaticCopy = true)
    {
        settings_->AutomaticCopyOfInterpretation = AutomaticCopy;
        project_ = std::make_unique<TPLGlobals>();
        project_->SoilList = &SoilCollection();
        project_->FoundationModel->Model = TPLModel::BearingPiles;
        const fs::path file = dir_ / (Site.Name + ".gef");
        std::ofstream(file, std::ios::binary) << Site.Text();
        TPLDataModule module(&ui_);
        module.SetProject(project_.get());
        TPLCPTImport import(*project_, ui_);
        const int added = import.ImportCPTs(module, {file.string()});
        summary_ = import.LastSummary;
        return added;
    }
    TPLGeometry1D& Profile() { return *project_->Profiles->GetProfile(0); }
    const TKCPTData& CPT() { return *project_->Profiles->GetCPT(0); }

    TPLProgramStartup modules_;
    TKScriptedUserInterface ui_;
    pylora::testing::TempDir dir_;
    std::unique_ptr<TPLGlobals> project_;
    std::vector<std::string> summary_;
    TPLProgramSettings* settings_ = nullptr;
    bool automaticCopy_ = true;
};

} // namespace

// The surface is the file's ground whether the profile takes the interpretation or keeps a layer
// of its own; the phreatic level assumed below it and the excavation level at it say the numbers.
TEST_F(CPTLevels, TheSurfaceIsTheFilesGroundWithOrWithoutTheInterpretation)
{
    struct Case {
        const char* What;
        TGefSite Site;
        bool AutomaticCopy;
        bool OwnLayer; // the profile keeps a layer of its own
        const char* Why;   // the summary's cause for that layer
    };
    const Case cases[] = {
        {"ground above 0", {"HIGH", 2.07}, true, false, ""},
        {"ground below 0", {"LOW", -2.41}, true, false, ""},
        {"too many layers", {"MANY", 2.07, 60, 0.3}, true, true, "is too large to perform a calculation"},
        {"not copied, ground above 0", {"OFFHIGH", 3.31}, false, true, "\"Automatic copy of interpretation"},
        {"not copied, ground below 0", {"OFFLOW", -1.12}, false, true, "\"Automatic copy of interpretation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_EQ(Import(c.Site, c.AutomaticCopy), 1) << ::testing::PrintToString(ui_.Texts());
        SCOPED_TRACE(::testing::PrintToString(summary_));
        const double ground = c.Site.Ground, bottom = ground - c.Site.Zones * c.Site.Zone;
        const TPLGeometry1D& p = Profile();
        EXPECT_NEAR(p.GetTopLevel(0), ground, kTolerance);
        EXPECT_NEAR(p.GetBottomLevel(), bottom, kTolerance);
        EXPECT_EQ(p.GetLayerCount() == 1, c.OwnLayer);
        EXPECT_NEAR(p.PhreaticLevel, ground - 0.5, kTolerance);
        EXPECT_NEAR(p.ExcavationLevel, ground, kTolerance);
        EXPECT_LT(p.PileTipLevel, ground);
        EXPECT_TRUE(Has(summary_, "Profile " + c.Site.Name + ": the file gives no water level; the phreatic level is "
                                  "assumed at " + Level(ground - 0.5) + " m, 0.50 m below the surface " + Level(ground) +
                                  " m."));
        if (c.OwnLayer) {
            EXPECT_TRUE(Has(summary_, "Profile " + c.Site.Name + ": layer 1 (" + Level(ground) + " m to " + Level(bottom) +
                                      " m) is Undetermined"));
        }
        if (*c.Why) {
            EXPECT_TRUE(Has(summary_, c.Why));
        }
        EXPECT_FALSE(Has(summary_, "0.000 m")) << "a level of the layer's defaults";
    }
}

// What the reader met and what the import assumed: each told once with the file's numbers, and
// no scan the file holds whole is lost.
TEST_F(CPTLevels, CutInclinedWaterAndPreExcavationAreToldWithTheFilesNumbers)
{
    TGefSite cutInside{"CUTSCAN", 1.5};
    cutInside.CutAfter = 120;
    cutInside.CutInsideScan = true;
    TGefSite cutAtLineEnd = cutInside;
    cutAtLineEnd.Name = "CUTLINE";
    cutAtLineEnd.CutInsideScan = false;
    // Inclined: the corrected depth is 0.98 of the length, and void from 3.00 to 3.08 m; the
    // scans there take the offset of their nearest neighbours (0.060 and 0.062 m).
    TGefSite inclined{"INCLINED", 0.5};
    inclined.Cosine = 0.98;
    inclined.VoidFrom = 151;
    inclined.VoidTo = 155;
    TGefSite zeroWater{"ZEROWATER", 7.26};
    zeroWater.Water = "0.000, m, grondwaterstand";
    TGefSite excavated{"EXCAVATED", 0.111};
    excavated.PreExcavation = "2.000, m, voorgegraven diepte";
    struct Case {
        TGefSite Site;
        int Rows;
        std::vector<std::string> Says;
        std::vector<std::string> Never;
    };
    const Case cases[] = {
        {cutInside,
         120,
         {"The file ends inside scan 121, which holds 2 of the 3 values #COLUMN= announces: the file may have been "
          "cut short; scan 121 is left out and the 120 complete scans before it are read.",
          "#LASTSCAN= says 201 scans, but the data block holds 120 complete ones; the file may have been cut short"},
         {"not imported", "Error"}},
        {cutAtLineEnd,
         120,
         {"#LASTSCAN= says 201 scans, but the data block holds 120; the file may have been cut short"},
         {"not imported", "Error", "ends inside"}},
        {inclined,
         201,
         {"5 scans without a corrected depth (column 4) take their levels from their penetration length (column 1) "
          "less the offset of the nearest scan with both (length less corrected depth, 0.060 m to 0.062 m), from "
          "-2.440 m to -2.518 m."},
         {"above the level of the scan", "gaps between scans"}},
        {zeroWater,
         201,
         {"Profile ZEROWATER: the file's water level is 0.000 m (measurement variable 14), the value files give "
          "where none was measured; it is taken as the phreatic level 0.000 m, 7.260 m below the surface 7.260 m."},
         {"assumed at"}},
        {excavated,
         201,
         {"Profile EXCAVATED: the file gives a pre-excavated depth of 2.000 m (measurement variable 13), down to "
          "-1.889 m, but its scans start at 0.111 m;"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Site.Name);
        ASSERT_EQ(Import(c.Site), 1) << ::testing::PrintToString(ui_.Texts());
        SCOPED_TRACE(::testing::PrintToString(summary_));
        EXPECT_EQ(CPT().GetRowCount(), c.Rows);
        for (const std::string& line : c.Says) EXPECT_TRUE(Has(summary_, line)) << line;
        for (const std::string& line : c.Never) EXPECT_FALSE(Has(summary_, line)) << line;
        // The levels of the rows fall strictly, the first at the ground, the surface there too.
        EXPECT_NEAR(CPT().GetLevel(1), c.Site.Ground, kTolerance);
        for (int r = 2; r <= CPT().GetRowCount(); ++r) ASSERT_LT(CPT().GetLevel(r), CPT().GetLevel(r - 1)) << r;
        EXPECT_NEAR(Profile().GetTopLevel(0), c.Site.Ground, kTolerance);
        EXPECT_NEAR(Profile().ExcavationLevel, c.Site.Ground, kTolerance);
    }
    // The pre-excavation line counts the layers the scans above its bottom made.
    ASSERT_EQ(Import(excavated), 1);
    int above = 0;
    for (int l = 0; l < Profile().GetLayerCount(); ++l)
        if (Profile().GetTopLevel(l) > -1.889 + 0.0005) ++above;
    EXPECT_GE(above, 2);
    EXPECT_TRUE(Has(summary_, "the " + std::to_string(above) + " layers above -1.889 m come from scans where the file "
                              "says the ground was excavated"))
        << ::testing::PrintToString(summary_);
    // Inclined: the scans without a corrected depth lie between their neighbours.
    ASSERT_EQ(Import(inclined), 1);
    for (int s = 150; s <= 156; ++s) {
        const double offset = s <= 153 ? 0.02 * 149 * 0.02 : 0.02 * 155 * 0.02;
        const double depth = s >= 151 && s <= 155 ? 0.02 * (s - 1) - offset : 0.02 * (s - 1) * 0.98;
        EXPECT_NEAR(CPT().GetLevel(s), std::round((0.5 - depth) * 1000.0) / 1000.0, 0.0011) << s;
    }
}
