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

// Opens in binary mode so that the \r\n line ends reach the comparisons unchanged on every
// platform. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Writes a filled record, checks parts of the text literally, reads it into a fresh record and
// writes that one again. The final comparison of both texts covers the fields that have no check
// of their own, such as StartY and SuperLoad.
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
    // The name goes in without an extension and the file appears as project.plm.
    m.WriteSettings((dir / "project").string(), error);
    ASSERT_EQ(error, "");
    const std::string text = ReadText(dir / "project.plm");
    // 19 characters are the 17 of the header and its \r\n, so the header must be the very start of
    // the file.
    EXPECT_EQ(text.substr(0, 19), "[Matrix settings]\r\n");
    // The 3 is NumberY, not the 4 of NumberX: the line that holds NumberY carries the label
    // NumberX too. The number is right-aligned in 12 characters, and the pattern includes the line
    // ends so that only a whole line matches.
    EXPECT_NE(text.find("\r\n           3 : NumberX\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n 1 : with Replace\r\n"), std::string::npos);
    // These three lines must follow one another. The profile name stands bare on the last line,
    // without the " : label" of the lines above, so its comma and space have to come through as
    // they are.
    EXPECT_NE(
        text.find(
            "\r\n  0 : Do not use Alternating Loads\r\n  1 : Use Relative position\r\nCPT 2, north\r\n"),
        std::string::npos);

    TPLAddMatrix back;
    // The record is read under the name project.pli although project.plm was written: ReadSettings
    // replaces the extension. Other tests pass a bare name or the .plm name itself.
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
    // Preset to values other than the defaults, so the checks below tell a reader that resets what
    // the old layout lacks from one that leaves it alone.
    old.MaxLoad = 5;
    old.RelativeProfile = "x";
    old.ReadSettings((dir / "old.plm").string(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(old.MaxLoad, 0.0);
    EXPECT_FALSE(old.UseAlternatingLoads);
    EXPECT_FALSE(old.UseRelative);
    EXPECT_EQ(old.RelativeProfile, "");

    // A missing settings file is no error: the message is empty and the record keeps what it had,
    // here NumberX 7.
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
    // allocation from them), numbers that are no finite numbers, a line that is there and holds
    // no number.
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
        {"no number", replaceLine(14, "        -1,x : MinLoad (CUR)"), "line 14"},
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

    // The folder is not created on the way: the write fails, and the failure comes back in error,
    // not as an exception.
    TPLAddMatrix unwritable;
    unwritable.WriteSettings((dir / "no such folder" / "p").string(), error);
    EXPECT_NE(error, "");
}

// A newer file cut among lines 13 to 17 keeps the lines it holds; the missing ones read as in an
// older file. A file of 16 lines (its empty last line lost) is a whole file without a profile.
TEST(PileGrid, AFileCutAfterLineTwelveKeepsWhatItHolds)
{
    pylora::testing::TempDir dir;
    TPLAddMatrix m;
    m.StartX = -12.5;
    m.NumberX = 4;
    m.NumberY = 3;
    m.LoadGT1 = 850;
    m.MaxLoad = 450;
    m.MinLoad = -50;
    m.UseAlternatingLoads = true;
    m.UseRelative = true;
    m.RelativeProfile = "CPT 7";
    std::string error;
    m.WriteSettings((dir / "p").string(), error);
    ASSERT_EQ(error, "");
    const std::string full = ReadText(dir / "p.plm");
    // Gives the first count lines of the full text. Without lastLineEnd the two characters of the
    // last \r\n are dropped as well, so the last line ends at the end of the file.
    auto firstLines = [&](int count, bool lastLineEnd) {
        std::size_t at = 0;
        for (int line = 0; line < count; ++line)
            at = full.find("\r\n", at) + 2;
        return full.substr(0, lastLineEnd ? at : at - 2);
    };
    struct Case {
        int Lines;
        double MaxLoad, MinLoad;
        bool Alternating, Relative;
        const char* Profile;
    } const cases[] = {
        {13, 450, 0, false, false, ""},
        {14, 450, -50, false, false, ""},
        {15, 450, -50, true, false, ""},
        {16, 450, -50, true, true, ""},
        {17, 450, -50, true, true, "CPT 7"},
    };
    for (const Case& c : cases)
        for (const bool lineEnd : {true, false}) {
            SCOPED_TRACE(std::to_string(c.Lines) + (lineEnd ? " lines" : " lines, the last without its end"));
            std::ofstream(dir / "cut.plm", std::ios::binary | std::ios::trunc) << firstLines(c.Lines, lineEnd);
            TPLAddMatrix read;
            read.ReadSettings((dir / "cut").string(), error);
            EXPECT_EQ(error, "");
            EXPECT_EQ(read.StartX, -12.5);
            EXPECT_EQ(read.NumberX, 4);
            EXPECT_EQ(read.NumberY, 3);
            EXPECT_EQ(read.LoadGT1, 850);
            EXPECT_EQ(read.MaxLoad, c.MaxLoad);
            EXPECT_EQ(read.MinLoad, c.MinLoad);
            EXPECT_EQ(read.UseAlternatingLoads, c.Alternating);
            EXPECT_EQ(read.UseRelative, c.Relative);
            EXPECT_EQ(read.RelativeProfile, c.Profile);
        }

    // Without a relative profile the last line is empty; a file that lost it is read whole.
    m.UseRelative = false;
    m.RelativeProfile.clear();
    m.WriteSettings((dir / "p").string(), error);
    std::string text = ReadText(dir / "p.plm");
    ASSERT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    std::ofstream(dir / "sixteen.plm", std::ios::binary) << text.substr(0, text.size() - 2);
    TPLAddMatrix sixteen;
    sixteen.ReadSettings((dir / "sixteen").string(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(sixteen.MinLoad, -50);
    EXPECT_TRUE(sixteen.UseAlternatingLoads);
    EXPECT_EQ(sixteen.RelativeProfile, "");
}

// Covers the start corner taken from the CPTs, then two generations into the same pile list: the
// first appends, the second replaces and shifts the grid by the position of a profile.
TEST(PileGrid, StartFromProfilesAndGeneration)
{
    // Declared before project, so it is destroyed after it.
    TKSoilStartup soilModules;
    TPLGlobals project;
    project.Profiles->AddNew(-1);
    project.Profiles->AddNew(-1);
    project.Profiles->GetItem(0)->SetName("A");
    project.Profiles->GetCPT(0)->XLocal = 100;
    project.Profiles->GetCPT(0)->YLocal = 80;
    project.Profiles->GetCPT(1)->XLocal = 120;
    project.Profiles->GetCPT(1)->YLocal = 50;
    // Profile 0 gets the same 100, 80 as its CPT; this is the offset that the grid relative to "A"
    // has further down.
    project.Profiles->GetProfile(0)->X = 100;
    project.Profiles->GetProfile(0)->Y = 80;
    TPLAddMatrix m;
    m.SetStartFromProfiles(&project);
    // The smallest X, 100, and the smallest Y, 50, each less 5. They come from different CPTs, so
    // the start is the corner of the area around both and not a point near one of them.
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
    // One pile named "4" is in the list beforehand. The generated piles come after it and go on
    // numbering from it, hence "5" for the first.
    piles.AddNew(-1);
    piles.GetPosition(0).SetName("4");
    EXPECT_EQ(m.Generate(piles, *project.Profiles, true), 6);
    ASSERT_EQ(piles.Count(), 7);
    EXPECT_EQ(piles.GetPosition(1).GetName(), "5");
    EXPECT_DOUBLE_EQ(piles.GetPosition(1).X, 1);
    // Y runs fastest: a generated pile is at index 1 + i * 3 + j, the 1 being the pile already
    // there. Index 3 has Y = 2 + 2 * 4 = 10; index 4 is the first of the next X, 1 + 3 = 4.
    EXPECT_DOUBLE_EQ(piles.GetPosition(3).Y, 10); // i = 0, j = 2
    EXPECT_DOUBLE_EQ(piles.GetPosition(4).X, 4);  // i = 1, j = 0
    EXPECT_DOUBLE_EQ(piles.GetPosition(6).MaxForce, 250);
    EXPECT_TRUE(piles.GetPosition(6).UseAlternatingLoads);

    m.RelativeProfile = "a"; // letter case ignored
    // Replace empties the list first: of the seven piles none stays, six new ones are made, and
    // the names start at "1" again.
    m.Replace = true;
    m.Generate(piles, *project.Profiles, false);
    ASSERT_EQ(piles.Count(), 6);
    // The offset of profile A is added to the start: 100 + 1 and 80 + 2.
    EXPECT_DOUBLE_EQ(piles.GetPosition(0).X, 101);
    EXPECT_DOUBLE_EQ(piles.GetPosition(0).Y, 82);
    EXPECT_EQ(piles.GetPosition(0).GetName(), "1");
}
