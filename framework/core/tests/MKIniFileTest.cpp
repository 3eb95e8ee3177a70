// The ini file of the project settings: reading values with their defaults, keeping comments and
// foreign lines, and writing that never leaves a damaged file behind.
#include "MKIniFile.h"

#include <fstream>
#include <iterator>

#include "MKTextFile.h"
#include "PyloraTest.h"

namespace {

using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

using pylora::testing::TempDir;

constexpr double kValueTol = 1e-12;

TEST(MKIniFile, ReadsValuesIgnoringCaseWithTheirDefaults)
{
    const TKIniFile ini = TKIniFile::FromText("[Report]\nStart=3\nstart=4\nText=  Blad  \nBad=1x\n"
                                              "Neg=-12\nHalf=2.5\nOn=1\nOff=0\n[page]\nMargin=7\n");
    EXPECT_EQ(ini.ReadInteger("REPORT", "START", 0), 4); // the last of duplicate keys counts
    EXPECT_EQ(ini.ReadString("Report", "Text", "-"), "Blad");
    EXPECT_EQ(ini.ReadString("Report", "Missing", "-"), "-");
    EXPECT_EQ(ini.ReadInteger("Report", "Bad", 9), 9);
    EXPECT_EQ(ini.ReadInteger("Report", "Neg", 0), -12);
    EXPECT_NEAR(ini.ReadFloat("Report", "Half", 0), 2.5, kValueTol);
    EXPECT_NEAR(ini.ReadFloat("Report", "Text", 1.5), 1.5, kValueTol);
    EXPECT_TRUE(ini.ReadBool("Report", "On", false));
    EXPECT_FALSE(ini.ReadBool("Report", "Off", true));
    EXPECT_TRUE(ini.ReadBool("Report", "Bad", true));
    EXPECT_EQ(ini.ReadInteger("Page", "margin", 0), 7);
    EXPECT_TRUE(ini.SectionExists("PAGE"));
    EXPECT_FALSE(ini.ValueExists("Page", "Start"));
}

TEST(MKIniFile, KeepsCommentsAndForeignLinesWhereTheyStand)
{
    TKIniFile ini = TKIniFile::FromText("; made by hand\r\n[Frame]\r\n; a remark\r\nProjectId=old\r\n"
                                        "no pair here\r\n[Report]\r\nLanguage=0\r\n");
    ini.WriteString("frame", "ProjectId", "new");
    ini.WriteFloat("Frame", "Margin", 12.5);
    ini.EraseSection("REPORT");
    ini.WriteBool("Report", "IsShowDate", true);
    EXPECT_EQ(ini.Text(), "; made by hand\r\n[Frame]\r\n; a remark\r\nProjectId=new\r\nno pair here\r\n"
                          "Margin=12.5\r\n\r\n[Report]\r\nIsShowDate=1\r\n\r\n");
    // Comment lines are no keys.
    EXPECT_FALSE(ini.ValueExists("Frame", "; a remark"));
}

TEST(MKIniFile, WritesTheFileOrLeavesItUntouched)
{
    TempDir dir;
    const auto file = dir / "case.pls";
    EXPECT_EQ(TKIniFile(file).Text(), ""); // a missing file is an empty ini file
    WriteAll(file, "[Frame]\r\nProjectId=old\r\n");
    {
        TKIniFile ini(file);
        ini.WriteString("Frame", "DrawnBy", "J\xC3\xA9r\xC3\xB4me \xE2\x82\xAC");
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadAll(file), "[Frame]\r\nProjectId=old\r\nDrawnBy=J\xE9r\xF4me \x80\r\n\r\n");
    EXPECT_EQ(TKIniFile(file).ReadString("Frame", "DrawnBy", ""), "J\xC3\xA9r\xC3\xB4me \xE2\x82\xAC");

    // A text Windows-1252 cannot hold is refused; the file keeps its old content.
    const std::string before = ReadAll(file);
    TKIniFile ini(file);
    ini.WriteString("Report", "PageText", "\xCF\x80");
    EXPECT_THROW(ini.UpdateFile(), ETextFileEncodingError);
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

} // namespace
