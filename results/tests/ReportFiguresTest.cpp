// The report's figures and names as an engineer reads them: every value the program accepts
// whole with its decimals, articles of the standard never turned into decimals, the project's
// name short enough for the footer, and the band of a report on view naming what changed.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKProjectSettings.h"
#include "MKReportDumpFile.h"
#include "MKReportSettings.h"
#include "MPLReportBasis.h"
#include "MPLReportInputWriters.h"
#include "MPLReportWriter.h"

namespace {

// Holds the report's text helpers to tables of inputs and exact expected strings, then checks how
// a saved report basis is compared with the current settings. The formatting and naming tests need
// no project, only a decimal separator in force where numbers are printed. The basis test works on
// global state: the project settings, the report settings and two language cells. It takes a
// basis, changes one setting, asks for the difference and undoes the change, so each case starts
// from the same state.
TEST(ReportFigures, EveryAcceptedValuePrintsWholeWithItsDecimals)
{
    const TDecimalSeparatorScope point('.');
    struct Case {
        // P and D go to both formatters, though in a different order: Fixed takes them before the
        // value, ReportFixed after it. D sets the decimals; P does not cap the digits, as
        // 999999.995 with P 6 must give seven digits before the point.
        int P, D;
        double Value;
        const char* Text;
    } cases[] = {
        {8, 2, 10000000.00, "10000000.00"},  // the largest load the load page accepts
        {8, 2, 9999999.99, "9999999.99"},
        {8, 2, 1234567.89, "1234567.89"},    // a load in the middle
        {8, 2, 99999999.99, "99999999.99"},  // the largest position
        {8, 2, 12345678.91, "12345678.91"},
        {8, 2, -99999999.99, "-99999999.99"},
        {6, 2, 123456.78, "123456.78"},      // Rt;d
        {6, 2, 12345.67, "12345.67"},
        {6, 2, 999999.995, "1000000.00"},    // rounds up into one more digit
        {6, 2, -12.5, "-12.50"},
        {6, 2, 0.004, "0.00"},
        {9, 3, 0.0125, "0.013"},
        {6, 4, 0.5, "0.5000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fixed(c.P, c.D, c.Value), c.Text) << c.Value;
        EXPECT_EQ(ReportFixed(c.Value, c.P, c.D), c.Text) << c.Value;
    }
    // Made while the point's scope is still alive; the two end in reverse order when the test
    // returns.
    const TDecimalSeparatorScope comma(',');
    EXPECT_EQ(Fixed(8, 2, 99999999.99), "99999999,99");
}

TEST(ReportFigures, ArticlesOfTheStandardKeepTheirPoint)
{
    // Only a measured value may change: one text holds both kinds, where 6.4(c) stays and 0.05 m
    // becomes 0,05 m.
    struct Case {
        const char* Text;
        const char* WithComma;
    } cases[] = {
        {"placement depth (NEN 9997-1+C2:2017 6.4(c))", "placement depth (NEN 9997-1+C2:2017 6.4(c))"},
        {"see NEN 9997-1+C2:2017 6.4 for it", "see NEN 9997-1+C2:2017 6.4 for it"},
        {"article 6.4(c) and 0.05 m", "article 6.4(c) and 0,05 m"},
        {"6.5.2.2 and A.3.3.2", "6.5.2.2 and A.3.3.2"},
        {"a depth of 0.50 m", "a depth of 0,50 m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDecimalSeparator(c.Text, ','), c.WithComma);
}

TEST(ReportFigures, TheFootersProjectNameIsShortenedToFortyCharacters)
{
    // 103 letters exceed the limit of 40, so 37 stay and three dots fill the rest; folder and
    // extension are dropped first.
    const std::string name103(103, 'W');
    EXPECT_EQ(ReportFileNameText("/projects/" + name103 + ".pli"), std::string(37, 'W') + "...");
    // 255 bytes of two-byte letters: cut between characters, never inside one.
    std::string wide;
    // Stops at 254 bytes, 127 letters, and the x below makes 255. A cut after 37 bytes would split
    // the 19th letter, so the expected text counts 37 letters, which are 74 bytes.
    while (wide.size() + 2 <= 255)
        wide += "\xC3\xA9"; // e acute
    wide += "x";
    const std::string cut = ReportFileNameText("/p/" + wide + ".pli");
    std::string expected;
    for (int i = 0; i < 37; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(cut, expected + "...");
    EXPECT_EQ(ReportFileNameText("/folder/BearingPiles.pli"), "BearingPiles");
    // Exactly 40 characters is the limit itself and stays whole, without dots.
    EXPECT_EQ(ReportFileNameText(std::string(40, 'a') + ".pli"), std::string(40, 'a'));
}

class ReportBasisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Remembers whether the settings were made here, so that TearDown frees only those and
        // leaves settings that already existed.
        created_ = !HasProjectSettings();
        if (created_) CreateProjectSettings();
        saved_ = GetOutputLanguage();
    }
    void TearDown() override
    {
        SetOutputLanguageCell(saved_);
        if (created_) FreeProjectSettings();
    }
    bool created_ = false;
    int saved_ = 0;
};

TEST_F(ReportBasisTest, TheBandNamesTheFieldThatChangedAndNothingElse)
{
    const int interfaceLanguage = GetInterfaceLanguage();
    // The field names expected below are English, so the interface language is fixed before any
    // difference is asked for.
    SetInterfaceLanguageCell(lnEnglish);
    const TPLReportBasis made = CurrentReportBasis();
    EXPECT_EQ(ReportBasisDifference(made, CurrentReportBasis()), "");
    // The titles are the input's: the input's own band covers them.
    ProjectSettings().Title1 = "Another title";
    EXPECT_EQ(ReportBasisDifference(made, CurrentReportBasis()), "");

    struct Case {
        const char* Field;
        std::function<void()> Change;
        std::function<void()> Undo;
    };
    const std::string drawnBy = ProjectSettings().DrawnBy;
    const int language = GetOutputLanguage();
    const double left = ProjectSettings().GetPageMarginLeft(2);
    const int plotOrientation = ProjectSettings().GetPageOrientation(1);
    const bool hadSettings = HasGlobalReportSettings();
    // The second basis is taken after this, so the creation of the report settings cannot count as
    // a difference in the cases below.
    if (!hadSettings) CreateGlobalReportSettings();
    TKReportSettings& report = GlobalReportSettings();
    const int start = report.StartPageNumber;
    const bool total = report.IsTotalContentSelected;
    const TPLReportBasis withReport = CurrentReportBasis();
    // The lambdas hold references to the locals above and to the report settings, so they may run
    // only while both exist.
    const Case cases[] = {
        {"Drawn By", [] { ProjectSettings().DrawnBy += "x"; }, [&] { ProjectSettings().DrawnBy = drawnBy; }},
        {"Output language", [&] { SetOutputLanguageCell(language == lnDutch ? lnEnglish : lnDutch); },
         [&] { SetOutputLanguageCell(language); }},
        {"Page setup of reports: left margin", [&] { ProjectSettings().SetPageMarginLeft(2, left + 5); },
         [&] { ProjectSettings().SetPageMarginLeft(2, left); }},
        {"Report options: start page number", [&] { report.StartPageNumber = start + 4; },
         [&] { report.StartPageNumber = start; }},
        {"Report selection",
         [&] {
             // Two members change together, yet a single name must come back for them.
             report.IsTotalContentSelected = false;
             report.DeselectionList.push_back("InputData");
         },
         [&] {
             report.DeselectionList.pop_back();
             report.IsTotalContentSelected = total;
         }},
    };
    // The plots' page setup is no setting of the report.
    ProjectSettings().SetPageOrientation(1, 1 - plotOrientation);
    EXPECT_EQ(ReportBasisDifference(withReport, CurrentReportBasis()), "");
    ProjectSettings().SetPageOrientation(1, plotOrientation);
    for (const Case& c : cases) {
        c.Change();
        const std::string field = ReportBasisDifference(withReport, CurrentReportBasis());
        EXPECT_EQ(field, c.Field);
        // The band's sentence must carry the field's name in double quotes.
        EXPECT_NE(ReportBasisStaleText(field).find(std::string("\"") + c.Field + "\""), std::string::npos);
        c.Undo();
        // An empty difference proves the undo complete; a leftover change could otherwise be named
        // in the next case.
        EXPECT_EQ(ReportBasisDifference(withReport, CurrentReportBasis()), "") << c.Field;
    }
    // Comes after the last use of report and of the cases, which refer to the settings freed here.
    if (!hadSettings) FreeGlobalReportSettings();
    SetInterfaceLanguageCell(interfaceLanguage);
}

} // namespace
