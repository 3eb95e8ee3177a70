// The pile-grid settings file and the generated grid.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "MKSoilSingletons.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPileGrid.h"
#include "PLPositionList.h"
#include "PyloraTest.h"

namespace {

std::string ReadText(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(PileGrid, SettingsFileRoundTrip)
{
    pylora::testing::TempDir dir;
    TPLAddMatrix m;
    m.StartX = -5.25;
    m.StartY = 12;
    m.DistanceX = 1.8;
    m.NumberX = 4;
    m.NumberY = 3;
    m.PileHead = -0.75;
    m.SuperLoad = 10;
    m.LoadGT1 = 1200;
    m.LoadGT2 = 950.5;
    m.Replace = true;
    m.MaxLoad = 300;
    m.MinLoad = -40;
    m.UseAlternatingLoads = false;
    m.UseRelative = true;
    m.RelativeProfile = "CPT 2, north";
    std::string error;
    m.WriteSettings((dir / "project").string(), error);
    ASSERT_EQ(error, "");
    const std::string text = ReadText(dir / "project.plm");
    EXPECT_EQ(text.substr(0, 19), "[Matrix settings]\r\n");
    EXPECT_NE(text.find("\r\n           3 : NumberX\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n 1 : with Replace\r\n"), std::string::npos);
    EXPECT_NE(
        text.find(
            "\r\n  0 : Do not use Alternating Loads\r\n  1 : Use Relative position\r\nCPT 2, north\r\n"),
        std::string::npos);

    TPLAddMatrix back;
    back.ReadSettings((dir / "project.pli").string(), error);
    ASSERT_EQ(error, "");
    EXPECT_DOUBLE_EQ(back.StartX, -5.25);
    EXPECT_EQ(back.NumberX, 4);
    EXPECT_EQ(back.NumberY, 3);
    EXPECT_DOUBLE_EQ(back.LoadGT2, 950.5);
    EXPECT_TRUE(back.Replace);
    EXPECT_DOUBLE_EQ(back.MinLoad, -40);
    EXPECT_FALSE(back.UseAlternatingLoads);
    EXPECT_TRUE(back.UseRelative);
    EXPECT_EQ(back.RelativeProfile, "CPT 2, north");
    back.WriteSettings((dir / "again").string(), error);
    EXPECT_EQ(ReadText(dir / "again.plm"), text);
}

TEST(PileGrid, OldTwelveLineFileAndMissingFile)
{
    pylora::testing::TempDir dir;
    TPLAddMatrix m;
    std::string error;
    m.WriteSettings((dir / "p").string(), error);
    std::string text = ReadText(dir / "p.plm");
    std::size_t at = 0;
    for (int line = 0; line < 12; ++line)
        at = text.find("\r\n", at) + 2;
    std::ofstream(dir / "old.plm", std::ios::binary) << text.substr(0, at);
    TPLAddMatrix old;
    old.MaxLoad = 5;
    old.RelativeProfile = "x";
    old.ReadSettings((dir / "old.plm").string(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(old.MaxLoad, 0.0);
    EXPECT_FALSE(old.UseAlternatingLoads);
    EXPECT_FALSE(old.UseRelative);
    EXPECT_EQ(old.RelativeProfile, "");

    TPLAddMatrix untouched;
    untouched.NumberX = 7;
    untouched.ReadSettings((dir / "none.pli").string(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(untouched.NumberX, 7);

    std::ofstream(dir / "bad.plm", std::ios::binary) << "[Matrix settings]\r\n  abc : StartX\r\n";
    TPLAddMatrix bad;
    bad.ReadSettings((dir / "bad.plm").string(), error);
    EXPECT_NE(error, "");
    EXPECT_EQ(bad.DistanceX, 1.0); // nothing half-read

    // Refused, naming the line, and nothing taken: counts the grid dialog cannot hold (no
    // allocation from them), numbers that are no finite numbers, and a newer file cut after
    // line 12 (only an older file ends there).
    const std::string full = ReadText(dir / "p.plm");
    auto replaceLine = [&](int line, const std::string& with) {
        std::size_t from = 0;
        for (int k = 1; k < line; ++k)
            from = full.find("\r\n", from) + 2;
        return full.substr(0, from) + with + full.substr(full.find("\r\n", from));
    };
    struct Refused {
        const char* Why;
        std::string Text;
        const char* Where;
    } const refused[] = {
        {"huge count", replaceLine(6, "  2000000000 : NumberX"), "line 6"},
        {"no piles", replaceLine(7, "           0 : NumberX"), "line 7"},
        {"not finite", replaceLine(8, "         inf : PileHead"), "line 8"},
        {"cut newer file", full.substr(0, full.find("\r\n", full.find(": MaxLoad")) + 2), "line 14"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.Why);
        std::ofstream(dir / "refused.plm", std::ios::binary | std::ios::trunc) << r.Text;
        TPLAddMatrix taken;
        taken.StartX = 3.5;
        taken.ReadSettings((dir / "refused").string(), error);
        EXPECT_NE(error.find(r.Where), std::string::npos) << error;
        EXPECT_EQ(taken.StartX, 3.5);
        EXPECT_EQ(taken.NumberX, 1);
    }

    TPLAddMatrix unwritable;
    unwritable.WriteSettings((dir / "no such folder" / "p").string(), error);
    EXPECT_NE(error, "");
}

TEST(PileGrid, StartFromProfilesAndGeneration)
{
    TKSoilStartup soilModules;
    TPLGlobals project;
    project.Profiles->AddNew(-1);
    project.Profiles->AddNew(-1);
    project.Profiles->GetItem(0)->SetName("A");
    project.Profiles->GetCPT(0)->XLocal = 100;
    project.Profiles->GetCPT(0)->YLocal = 80;
    project.Profiles->GetCPT(1)->XLocal = 120;
    project.Profiles->GetCPT(1)->YLocal = 50;
    project.Profiles->GetProfile(0)->X = 100;
    project.Profiles->GetProfile(0)->Y = 80;
    TPLAddMatrix m;
    m.SetStartFromProfiles(&project);
    EXPECT_DOUBLE_EQ(m.StartX, 95);
    EXPECT_DOUBLE_EQ(m.StartY, 45);

    m.StartX = 1;
    m.StartY = 2;
    m.DistanceX = 3;
    m.DistanceY = 4;
    m.NumberX = 2;
    m.NumberY = 3;
    m.PileHead = -1.5;
    m.MaxLoad = 250;
    m.UseRelative = true;
    m.RelativeProfile = "gone"; // no such profile: offset (0, 0)
    TPLPositionPilesList& piles = *project.TensionPilePositions;
    piles.AddNew(-1);
    piles.GetPosition(0).SetName("4");
    EXPECT_EQ(m.Generate(piles, *project.Profiles, true), 6);
    ASSERT_EQ(piles.Count(), 7);
    EXPECT_EQ(piles.GetPosition(1).GetName(), "5");
    EXPECT_DOUBLE_EQ(piles.GetPosition(1).X, 1);
    EXPECT_DOUBLE_EQ(piles.GetPosition(3).Y, 10); // i = 0, j = 2
    EXPECT_DOUBLE_EQ(piles.GetPosition(4).X, 4);  // i = 1, j = 0
    EXPECT_DOUBLE_EQ(piles.GetPosition(6).MaxForce, 250);
    EXPECT_TRUE(piles.GetPosition(6).UseAlternatingLoads);

    m.RelativeProfile = "a"; // letter case ignored
    m.Replace = true;
    m.Generate(piles, *project.Profiles, false);
    ASSERT_EQ(piles.Count(), 6);
    EXPECT_DOUBLE_EQ(piles.GetPosition(0).X, 101);
    EXPECT_DOUBLE_EQ(piles.GetPosition(0).Y, 82);
    EXPECT_EQ(piles.GetPosition(0).GetName(), "1");
}
