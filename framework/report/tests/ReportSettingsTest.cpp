// Report settings in the project settings file, and the report string table.
#include "PyloraTest.h"

#include <fstream>

#include "ExportReaders.h"
#include "MKIniFile.h"
#include "MKReportParameters.h"
#include "MKReportSettings.h"
#include "MKReportStrings.h"
#include "ReportTestBuilder.h"

using pylora::testing::WriteAll;

namespace {

// Each case writes a whole settings file and reads it into an object that already holds other
// values. The checks can therefore tell a value taken from the file, a fixed fallback and a value
// left as it was from each other.
TEST(ReportSettings, ReadsTheReportSection)
{
    reporttest::TEnglish english;
    pylora::testing::TempDir dir;
    struct Case {
        const char* body;
        std::vector<std::string> deselected;
        int startPage;
    };
    const Case cases[] = {
        // All content selected: leftover deselection keys are not read.
        {"IsTotalContentSelected=1\r\nDeselection0000=A\r\nStartPageNumber=3\r\n", {}, 3},
        // A gap in the indexes ends the list.
        {"IsTotalContentSelected=0\r\nDeselection0000=A\r\nDeselection0002=C\r\n", {"A"}, 1},
        {"IsTotalContentSelected=0\r\nDeselection0000=A\r\nDeselection0001=B\r\n", {"A", "B"}, 1},
    };
    for (const Case& c : cases) {
        const auto file = dir / "case.pls";
        // The Report section comes second, so the reader has to find it by name. The two keys
        // after the body are the same in every case and show that reading goes on past the
        // deselection keys.
        WriteAll(file, std::string("[Frame]\r\nX=1\r\n[Report]\r\n") + c.body +
                           "PageText=Blad\r\nIsShowDate=0\r\n");
        TKReportSettings s;
        s.StartPageNumber = 9; // a missing key reads 1, not the current value
        // No case has selection keys in its file, so this entry must be gone after the read rather
        // than survive from before.
        s.SelectionList = {"old"};
        s.ReadFromFile("Report", file.string());
        EXPECT_EQ(s.DeselectionList, c.deselected) << c.body;
        EXPECT_EQ(s.StartPageNumber, c.startPage) << c.body;
        EXPECT_TRUE(s.SelectionList.empty());
        EXPECT_EQ(s.PageText, "Blad");
        EXPECT_FALSE(s.IsShowDate);
        EXPECT_TRUE(s.HasTOCPageNumbers); // missing: the current value
    }
}

// A start page the report options dialog would not take is clamped on read as the dialog clamps
// it, so that no page prints a number below the first or the same number as the page before.
TEST(ReportSettings, AStartPageOutsideTheDialogsRangeIsClampedOnRead)
{
    reporttest::TEnglish english;
    pylora::testing::TempDir dir;
    // The limits are pinned to numbers first, because the expected values in the table below are
    // written out and hold only for 0 to 999999.
    const TKStartPageNumberRange range = StartPageNumberRange();
    EXPECT_EQ(range.Minimum, 0);
    EXPECT_EQ(range.Maximum, 999999);
    struct Case {
        const char* value;
        int startPage;
    };
    // Both ends of the 32-bit range still read as numbers and are clamped, to 0 and 999999. The
    // value 99999999999 does not fit, so like "seven" it counts as no number and gives 1, not the
    // maximum.
    const Case cases[] = {
        {"-5", 0},      {"0", 0},           {"7", 7}, {"999999", 999999}, {"1000000", 999999},
        {"2147483647", 999999}, {"-2147483648", 0}, {"99999999999", 1}, {"seven", 1},
    };
    for (const Case& c : cases) {
        const auto file = dir / "case.pls";
        WriteAll(file, std::string("[Report]\r\nStartPageNumber=") + c.value + "\r\n");
        TKReportSettings s;
        s.ReadFromFile("Report", file.string());
        EXPECT_EQ(s.StartPageNumber, c.startPage) << c.value;
    }
}

TEST(ReportSettings, WritesTheSectionAnew)
{
    // English is set before the settings object is made, since the expected section below holds
    // the page text "Page" without the test assigning it. The former languages return when the
    // test ends.
    reporttest::TEnglish english;
    pylora::testing::TempDir dir;
    const auto file = dir / "case.pls";
    // The Page section must survive the write, while the key Obsolete must go because its section
    // is replaced, not merged.
    WriteAll(file, "[Page]\r\nPageMarginTop=15\r\n[Report]\r\nObsolete=1\r\n");
    TKReportSettings s;
    s.IsTotalContentSelected = false;
    s.DeselectionList = {"Piles", "Loads"};
    // Only the choice is set here. The text expected below still has 300 and 100, although
    // PdfPicturePreset answers 150 and 70 for 1, so writing does not apply the preset.
    s.PDFPictureQuality = 1;
    s.WriteToFile("Report", file.string());
    const std::string text = pylora::testing::ReadAll(file);
    EXPECT_NE(text.find("[Page]\r\nPageMarginTop=15\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Obsolete"), std::string::npos);
    // One unbroken string pins the order of the keys, the line ends, booleans as 0 and 1, and the
    // four-digit indexes counting from 0000. A key added in between has to be added here too.
    EXPECT_NE(
        text.find("PDFPictureQuality=1\r\nPDFImageResolution=300\r\nPDFImageQuality=100\r\n"
                  "HasTOCPageNumbers=1\r\nIsTotalContentSelected=0\r\nStartPageNumber=1\r\nPageText=Page\r\n"
                  "IsUserDefinedPageText=0\r\nIsShowDate=1\r\nIsUseCompression=0\r\n"
                  "Deselection0000=Piles\r\nDeselection0001=Loads\r\n"),
        std::string::npos)
        << text;
    TKReportSettings back;
    back.ReadFromFile("Report", file.string());
    EXPECT_EQ(back.DeselectionList, s.DeselectionList);
    EXPECT_EQ(back.PDFPictureQuality, 1);

    // With everything selected no deselection keys are written, and the old ones go.
    s.IsTotalContentSelected = true;
    // DeselectionList still holds Piles and Loads, so it is the flag alone that keeps them out of
    // the file.
    s.WriteToFile("Report", file.string());
    EXPECT_EQ(pylora::testing::ReadAll(file).find("Deselection"), std::string::npos);
}

TEST(ReportSettings, StringTableAndPresets)
{
    struct Case {
        int row, slot;
        const char* text;
    };
    // The spare language slot still gives a text, and row 19 is a valid row whose text is empty,
    // unlike row 32 below, which throws.
    const Case cases[] = {
        {kRsTableOfContents, lnDutch, "Inhoudsopgave"},
        {kRsTableOfContents, lnGerman, "Inhaltsverzeichnis"},
        {kRsEndOfReport, lnFrench, "Fin du rapport"},
        {kRsPage, lnSpare, "Page"},
        {kRsFilterRtf, lnEnglish, "|Richt Text Format files (*.rtf)|*.rtf"},
        {19, lnEnglish, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportStringTable(c.row, c.slot), c.text) << c.row;
    // Each call has one index out of range, so the exception type tells whether the row or the
    // language was refused.
    EXPECT_THROW(ReportStringTable(32, 1), EReportRangeError);
    EXPECT_THROW(ReportStringTable(0, 5), ELanguageRangeError);
    int resolution = 0, quality = 0;
    EXPECT_TRUE(PdfPicturePreset(1, resolution, quality));
    EXPECT_EQ(resolution, 150);
    EXPECT_EQ(quality, 70);
    // An index without a preset is reported by the result. What the two outputs hold then is not
    // checked, so this test gives callers no ground to rely on them.
    EXPECT_FALSE(PdfPicturePreset(3, resolution, quality));
}

} // namespace

#include "MKReportParameters.h"

namespace {

TEST(ReportSettings, StartPageNumberDefinition)
{
    CreateGlobalReportParameters();
    const TKReportParameters& p = GlobalReportParameters();
    EXPECT_EQ(p.GetMinimumInteger("StartPageNumber"), 0);
    // The parameter's own maximum is wider than the 999999 of StartPageNumberRange, so a value
    // such as 1000000 lies within this definition and is still clamped when settings are read.
    EXPECT_EQ(p.GetMaximumInteger("StartPageNumber"), 2147483647);
    EXPECT_EQ(p.GetDefaultInteger("StartPageNumber"), 1);
    EXPECT_EQ(p.GetValueType("StartPageNumber"), ptInteger);
    // The reference p is not used after this call, and the accessor must then throw instead of
    // handing out the old instance.
    FreeGlobalReportParameters();
    EXPECT_THROW(GlobalReportParameters(), EParameterError);
}

} // namespace

namespace {

TEST(ReportSettings, ProcessWideInstance)
{
    // Freeing first gives a known start, whatever an earlier test in the same process left behind.
    FreeGlobalReportSettings();
    EXPECT_FALSE(HasGlobalReportSettings());
    EXPECT_THROW(GlobalReportSettings(), Exception);
    CreateGlobalReportSettings();
    // The value differs from the usual 1, so a second create call that replaced the instance would
    // show.
    GlobalReportSettings().StartPageNumber = 4;
    CreateGlobalReportSettings(); // a second call keeps the instance
    EXPECT_EQ(GlobalReportSettings().StartPageNumber, 4);
    FreeGlobalReportSettings();
}

} // namespace
