// The project settings: the ".pls" keys with the crossed margin keys, the defaults of missing
// values (file and settings store), page numbers, the date text and the ini file's round trip.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <locale.h>

#include <gtest/gtest.h>

#include "MKProjectSettings.h"
#include "MKRegistry.h"
#include "MKReportDate.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

namespace {

// An absolute margin in millimetres: rounding in the last digits of a double near 30 is some 1e-15
// to 1e-14, so a value that went through text or the settings store still passes, while a real
// change of a margin does not.
constexpr double kMarginTolerance = 1e-12; // [mm]

// Compares the six values of one page through the getters. The margins are given as left, right,
// top, bottom of the page itself, not by the crossed key names: 10, 10, 30, 10 means a top margin
// of 30.
void ExpectPage(const TKProjectSettings& s, int page, int axes, int orientation, double left, double right,
                double top, double bottom)
{
    // A failure below reports a line of this helper, so the trace is what tells which page was
    // wrong.
    SCOPED_TRACE(page);
    EXPECT_EQ(s.GetPagePrintAxes(page), axes);
    EXPECT_EQ(s.GetPageOrientation(page), orientation);
    EXPECT_NEAR(s.GetPageMarginLeft(page), left, kMarginTolerance);
    EXPECT_NEAR(s.GetPageMarginRight(page), right, kMarginTolerance);
    EXPECT_NEAR(s.GetPageMarginTop(page), top, kMarginTolerance);
    EXPECT_NEAR(s.GetPageMarginBottom(page), bottom, kMarginTolerance);
}

// The registry test needs the process identity for its key.
struct VersionInfoGuard {
    VersionInfoGuard()
    {
        // An identity that already exists is left alone, and `created` stays false, so the
        // destructor frees only what this guard made. The test can then run alone or after others
        // that set up the identity.
        if (!HasVersionInfo()) {
            CreateVersionInfo();
            created = true;
        }
    }
    ~VersionInfoGuard()
    {
        if (created) FreeVersionInfo();
    }
    bool created = false;
};

} // namespace

TEST(ProjectSettings, DefaultsAndMissingSections)
{
    TKProjectSettings s;
    // The wide margin goes with the orientation: orientation 1 has its 30 at the top, orientation
    // 0 has it at the left. Page 1 starts with orientation 1, page 2 with 0.
    ExpectPage(s, 1, 0, 1, 10, 10, 30, 10);
    ExpectPage(s, 2, 0, 0, 30, 10, 10, 10);
    EXPECT_TRUE(s.UseCurrentDate);
    // A new object has an empty text here; the "-" appears only after a read that finds no value,
    // so the two states can be told apart.
    EXPECT_EQ(s.ProjectId, "");

    // A file without [Frame] and [Page]: the frame texts are "-", the pages their defaults.
    s.SetPageMarginLeft(1, 99);
    // Title1 takes no part in this read and must come through unchanged, whereas the margin of 99
    // set just before has to fall back to 10.
    s.Title1 = "kept";
    s.ReadFromIni(TKProjectIniFile::FromText("[Report]\r\nLanguage=1\r\n"));
    EXPECT_EQ(s.ProjectId, "-");
    EXPECT_EQ(s.AnnexNum, "-");
    EXPECT_EQ(s.DrawnBy, "-");
    EXPECT_EQ(s.DateStamp, "-");
    EXPECT_TRUE(s.UseCurrentDate);
    EXPECT_EQ(s.Title1, "kept");
    ExpectPage(s, 1, 0, 1, 10, 10, 30, 10);
    ExpectPage(s, 2, 0, 0, 30, 10, 10, 10);

    // A missing file gives the same.
    pylora::testing::TempDir dir;
    TKProjectSettings m;
    // Starts from a text other than "-", so the check shows that reading a missing file really
    // replaces it.
    m.ProjectId = "x";
    m.ReadFromFile(dir / "none.pls");
    EXPECT_EQ(m.ProjectId, "-");
}

// Both orientations are the reverse of the built-in ones and most margins are missing. The
// defaults must come from the orientation just read: page 1 gets its 30 at the left, page 2 at the
// top. Reading a margin before its page's orientation would give the defaults of the other layout.
TEST(ProjectSettings, OrientationReadFirstDecidesTheMarginDefaults)
{
    TKProjectSettings s;
    s.ReadFromIni(TKProjectIniFile::FromText("[Page]\r\nPageOrientation01=0\r\nPageOrientation02=1\r\n"
                                             "PageMarginBottom02=abc\r\n"));
    ExpectPage(s, 1, 0, 0, 30, 10, 10, 10);
    ExpectPage(s, 2, 0, 1, 10, 10, 30, 10); // a value that is no number reads as the default
}

// The stored names of the right and top margins are exchanged: PageMarginTop holds the right
// margin and PageMarginRight the top one. Reading and writing must both cross them, or existing
// files would change their layout.
TEST(ProjectSettings, CrossedMarginKeys)
{
    TKProjectSettings s;
    // Section and keys are in lower case or mixed case, so this also fixes that the lookup ignores
    // case. The 15 under the "top" key arrives as the right margin.
    s.ReadFromIni(TKProjectIniFile::FromText("[page]\r\npagemargintop01=15\r\nPageMarginRight01=22.5\r\n"));
    EXPECT_DOUBLE_EQ(s.GetPageMarginRight(1), 15);
    EXPECT_DOUBLE_EQ(s.GetPageMarginTop(1), 22.5);

    TKProjectSettings w;
    w.ProjectId = "P-12";
    w.AnnexNum = "3";
    w.DrawnBy = "J\xC3\xA9r\xC3\xB4me";
    w.DateStamp = "16-12-2026";
    w.UseCurrentDate = false;
    w.SetPagePrintAxes(1, 2);
    // The top margin of 25 comes out below as PageMarginRight02=25 and the right margin of 12.5 as
    // PageMarginTop02=12.5. On page 1 the untouched top margin of 30 lands under
    // PageMarginRight01.
    w.SetPageMarginTop(2, 25);
    w.SetPageMarginRight(2, 12.5);
    TKProjectIniFile ini = TKProjectIniFile::FromText("");
    w.WriteToIni(ini);
    // Comparing the whole text fixes the order of sections and keys, the CRLF line ends, the blank
    // line after each section, the flag as 0 and numbers without trailing zeros (10, not 10.0).
    EXPECT_EQ(ini.Text(), "[Frame]\r\n"
                          "ProjectId=P-12\r\n"
                          "AnnexNum=3\r\n"
                          "DrawnBy=J\xC3\xA9r\xC3\xB4me\r\n"
                          "DateStamp=16-12-2026\r\n"
                          "UseCurrentDate=0\r\n"
                          "\r\n"
                          "[Page]\r\n"
                          "PagePrintAxes01=2\r\n"
                          "PageOrientation01=1\r\n"
                          "PageMarginLeft01=10\r\n"
                          "PageMarginRight01=30\r\n"
                          "PageMarginTop01=10\r\n"
                          "PageMarginBottom01=10\r\n"
                          "PagePrintAxes02=0\r\n"
                          "PageOrientation02=0\r\n"
                          "PageMarginLeft02=30\r\n"
                          "PageMarginRight02=25\r\n"
                          "PageMarginTop02=12.5\r\n"
                          "PageMarginBottom02=10\r\n"
                          "\r\n");
}

TEST(ProjectSettings, FileRoundTripKeepsOtherSections)
{
    pylora::testing::TempDir dir;
    const auto file = dir / "Case 1.pls";
    // The file starts with a section and a remark that the settings do not own, has an old
    // ProjectId to be replaced, and has no [Page] section, which the write must add.
    WriteAll(file, "[Report]\r\nLanguage=0\r\n; a remark\r\n\r\n[Frame]\r\nProjectId=old\r\n");
    TKProjectSettings s;
    s.ProjectId = "Quay wall, Caf\xC3\xA9";
    // Setting the orientation does not move the margins: page 1 keeps its top margin of 30, as the
    // values read back show. Only a read with missing margins derives them from the orientation.
    s.SetPageOrientation(1, 0);
    s.SetPageMarginLeft(1, 27.25);
    s.SetPageMarginBottom(2, 15);
    {
        TKProjectIniFile ini(file);
        s.WriteToIni(ini);
        // WriteToIni changes the ini object in memory; the file on disk changes only with
        // UpdateFile.
        ini.UpdateFile();
    }
    const std::string bytes = ReadAll(file);
    EXPECT_NE(bytes.find("ProjectId=Quay wall, Caf\xE9\r\n"), std::string::npos); // Windows-1252 on disk
    // rfind with position 0 can match only at the start, so this asks whether the file still
    // begins with the foreign section, its remark included.
    EXPECT_EQ(bytes.rfind("[Report]\r\nLanguage=0\r\n; a remark\r\n", 0), 0u);

    TKProjectSettings back;
    back.ReadFromFile(file);
    EXPECT_EQ(back.ProjectId, s.ProjectId);
    ExpectPage(back, 1, 0, 0, 27.25, 10, 30, 10);
    ExpectPage(back, 2, 0, 0, 30, 10, 10, 15);
    TKProjectIniFile again(file);
    // Writing values just read must give the same text again, so opening and saving a project
    // without a change does not alter its contents.
    back.WriteToIni(again);
    EXPECT_EQ(again.Text(), TKProjectIniFile(file).Text());
    EXPECT_EQ(again.ReadInteger("Report", "Language", -1), 0);
}

// The euro sign has a code in Windows-1252, the Greek pi has none, and one such character is
// enough to refuse the write. WriteToIni still accepts the text; the error comes from UpdateFile,
// before the old file is touched.
TEST(ProjectSettings, WritingAnUnstorableTextLeavesTheFile)
{
    pylora::testing::TempDir dir;
    const auto file = dir / "a.pls";
    WriteAll(file, "[Frame]\r\nProjectId=old\r\n");
    TKProjectSettings s;
    s.DrawnBy = "\xE2\x82\xAC ok, \xCF\x80 not";
    TKProjectIniFile ini(file);
    s.WriteToIni(ini);
    EXPECT_THROW(ini.UpdateFile(), ETextFileEncodingError);
    EXPECT_EQ(ReadAll(file), "[Frame]\r\nProjectId=old\r\n");
}

// Pages count from 1, so 0 is refused just as 3 and -1 are, by getters and setters alike.
TEST(ProjectSettings, PageNumbersOutsideOneAndTwo)
{
    TKProjectSettings s;
    EXPECT_THROW(s.GetPageMarginLeft(0), EKProjectSettingsError);
    EXPECT_THROW(s.SetPageOrientation(3, 1), EKProjectSettingsError);
    EXPECT_THROW(s.GetPagePrintAxes(-1), EKProjectSettingsError);
}

TEST(ProjectSettings, RegistryCopyOfThePageLayouts)
{
    VersionInfoGuard version;
    const std::string key = TKProjectSettings::RegistryKey();
    EXPECT_EQ(key, "Software\\Quenlar\\" + VersionInfo().GetProductName() + "\\Project settings");
    {
        TKRegistry reg;
        // Removes what an earlier run may have left, because the next step depends on the key
        // being absent.
        reg.DeleteKey(key);
    }
    // No key: nothing changes.
    TKProjectSettings s;
    s.SetPageMarginLeft(1, 44);
    s.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(s.GetPageMarginLeft(1), 44);

    // A key with only PageOrientation01: the other values take their defaults, not 0.
    {
        // A single value is stored, so every other one must be worked out. Orientation 0 turns
        // page 1 to a left margin of 30 and a top of 10, as it does when an ini file is read.
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        reg.WriteInteger("PageOrientation01", 0);
        reg.CloseKey();
    }
    TKProjectSettings d;
    d.LoadDefaults();
    ExpectPage(d, 1, 0, 0, 30, 10, 10, 10);
    ExpectPage(d, 2, 0, 0, 30, 10, 10, 10);

    // Written and read back, with the crossed names.
    TKProjectSettings w;
    w.SetPagePrintAxes(2, 5);
    w.SetPageMarginTop(1, 33.3);
    w.SetPageMarginRight(1, 11.1);
    w.WriteToRegistry();
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(key));
        // The store uses the same crossed names as the file: the top margin of 33.3 lies under
        // PageMarginRight01, the right margin of 11.1 under PageMarginTop01.
        EXPECT_DOUBLE_EQ(reg.ReadFloat("PageMarginRight01"), 33.3);
        EXPECT_DOUBLE_EQ(reg.ReadFloat("PageMarginTop01"), 11.1);
        EXPECT_EQ(reg.ReadInteger("PagePrintAxes02"), 5);
    }
    TKProjectSettings r;
    r.Reset();
    r.LoadDefaults();
    ExpectPage(r, 1, 0, 1, 10, 11.1, 33.3, 10);
    ExpectPage(r, 2, 5, 0, 30, 10, 10, 10);
    TKRegistry reg;
    // The key would outlive the process, so it is removed again at the end.
    reg.DeleteKey(key);
}

TEST(ProjectSettings, DateText)
{
    TKProjectSettings s;
    s.UseCurrentDate = false;
    s.DateStamp = "1 March 2026";
    EXPECT_EQ(s.GetDateText(), "1 March 2026");
    s.UseCurrentDate = true;
    const std::string today = s.GetDateText();
    EXPECT_FALSE(today.empty());
    s.UseCurrentDate = false;
    s.DateStamp.clear();
    EXPECT_EQ(s.GetDateText(), today); // an empty stamp shows today's date as well
    // The report's one short date: the cover prints the same text.
    EXPECT_EQ(today, ReportShortDateToday());
}

TEST(ReportDate, OneShortDateFollowsTheUsersLocaleElseTheCoversForm)
{
    // The environment of the process as it was, put back at the end.
    struct Saved {
        // The optional keeps a variable that was not set apart from one set to an empty text; the
        // first must be unset again, not set to "". The value is copied because the pointer from
        // getenv may become invalid once setenv runs.
        const char* Name;
        std::optional<std::string> Value;
    } saved[] = {{"LC_ALL", {}}, {"LC_TIME", {}}, {"LANG", {}}};
    for (Saved& v : saved)
        if (const char* value = std::getenv(v.Name)) v.Value = value;
    // A probe only: newlocale returns null when the locale is not installed, and the rows marked
    // NeedsDutch are then passed over.
    const locale_t nl = ::newlocale(LC_TIME_MASK, "nl_NL.UTF-8", static_cast<locale_t>(nullptr));
    const bool dutch = nl != static_cast<locale_t>(nullptr);
    if (dutch) ::freelocale(nl);
    std::tm day{};
    day.tm_mday = 17;
    // Months count from 0 and years from 1900, so 11 is December and the date is 17 December 2026.
    day.tm_mon = 11;
    day.tm_year = 2026 - 1900;
    // A null pointer stands for a variable that is not set. The rows follow the usual precedence
    // of LC_ALL over LC_TIME over LANG; C, POSIX, an unknown name and no name at all give the
    // fixed form with four year digits, while the Dutch locale gives two.
    struct Case {
        const char* LcAll;
        const char* LcTime;
        const char* Lang;
        bool Follow;
        bool NeedsDutch;
        const char* Date;
    } const cases[] = {
        {"C", nullptr, nullptr, true, false, "17-12-2026"},
        {"POSIX", nullptr, nullptr, true, false, "17-12-2026"},
        {"C.UTF-8", nullptr, nullptr, true, false, "17-12-2026"},
        {nullptr, nullptr, nullptr, true, false, "17-12-2026"},
        {"no_SUCH.locale", nullptr, nullptr, true, false, "17-12-2026"},
        {"nl_NL.UTF-8", nullptr, nullptr, true, true, "17-12-26"},
        {nullptr, "nl_NL.UTF-8", "C", true, true, "17-12-26"},
        {nullptr, nullptr, "nl_NL.UTF-8", true, true, "17-12-26"},
        {"C", "nl_NL.UTF-8", nullptr, true, false, "17-12-2026"}, // LC_ALL wins
        {"nl_NL.UTF-8", nullptr, nullptr, false, false, "17-12-2026"}, // a batch run: the fixed form
    };
    for (const Case& c : cases) {
        if (c.NeedsDutch && !dutch) continue;
        auto set = [](const char* Name, const char* Value) {
            if (Value)
                ::setenv(Name, Value, 1);
            else
                ::unsetenv(Name);
        };
        set("LC_ALL", c.LcAll);
        set("LC_TIME", c.LcTime);
        set("LANG", c.Lang);
        SetReportDatesFollowLocale(c.Follow);
        EXPECT_EQ(ReportShortDate(day), c.Date) << (c.LcAll ? c.LcAll : "-") << " " << (c.LcTime ? c.LcTime : "-");
    }
    // Both the switch and the environment belong to the whole process and are put back before the
    // skip below, since GTEST_SKIP returns from the test at once.
    SetReportDatesFollowLocale(true);
    for (const Saved& v : saved)
        if (v.Value)
            ::setenv(v.Name, v.Value->c_str(), 1);
        else
            ::unsetenv(v.Name);
    if (!dutch) GTEST_SKIP() << "the locale nl_NL.UTF-8 is not installed: its cases were left out";
}

TEST(ProjectSettings, GlobalInstanceAndAssign)
{
    CreateProjectSettings();
    ProjectSettings().SetPagePrintAxes(1, 4);
    ProjectSettings().Title2 = "Second";
    TKProjectSettings kept;
    // Assign must make a copy: the global value goes to 0 on the next line, and `kept` has to hold
    // 4 still for ReplaceProjectSettings to bring it back.
    kept.Assign(ProjectSettings());
    ProjectSettings().SetPagePrintAxes(1, 0);
    ReplaceProjectSettings(kept);
    EXPECT_EQ(ProjectSettings().GetPagePrintAxes(1), 4);
    EXPECT_EQ(ProjectSettings().Title2, "Second");
    FreeProjectSettings();
    EXPECT_FALSE(HasProjectSettings());
    // Once freed, the accessor throws instead of creating a new instance; HasProjectSettings is
    // the way to ask first.
    EXPECT_THROW(ProjectSettings(), Exception);
}
