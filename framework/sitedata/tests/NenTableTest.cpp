// The table of characteristic soil values: the file grammar, its errors and the shipped file.
#include <cmath>
#include <cstdlib>

#include "ClassificationTestSupport.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"

using namespace classification_test;
using TTable = TKNEN9997TableCharacValuesSoilProperties;

namespace {

// Checks the table of soil values from file to lookup. A table reads its file while it is
// constructed, so syntax errors appear there as exceptions, while an absent file only leaves
// TableRead false. Values are then fetched by five indices: main type, sub type, consistency,
// column (0 or 1) and parameter, with -1.0 for a value that was not given. The tests write small
// files for the grammar and use the shipped file for reference values, and also cover soil names
// and the search by cohesion and phi.
constexpr double kValueTolerance = 1e-12;

class NenTable : public Fixture {};

TEST_F(NenTable, HeaderOnlyFileIsReadWithEveryValueUndefined)
{
    const std::string file = WriteTableFile(Temp("header.dat"), {});
    const TTable table(file);
    EXPECT_TRUE(table.TableRead);
    EXPECT_EQ(table.FileName, file);
    EXPECT_EQ(table.ErrorPrefix, "Error reading " + file);
    // The assertion stops at the first wrong value, so that a broken table gives one failure and
    // not one for every cell.
    for (int m = 0; m < TTable::kMainCount; ++m)
        for (int s = 0; s < TTable::kSubCount; ++s)
            for (int k = 0; k < TTable::kConsistencyCount; ++k)
                for (int c = 0; c < 2; ++c)
                    for (int p = 0; p < TTable::kParameterCount; ++p)
                        ASSERT_EQ(table.GetValue(m, s, k, c, p), -1.0);
}

TEST_F(NenTable, LaterLineOverwritesEarlierIgnoringLetterCase)
{
    // The second sand line names the same cell and parameter in other case and with extra blanks,
    // so its 31 and 33 replace 30 and 32. Comments and empty lines are skipped.
    const std::string file = WriteTableFile(Temp("t.dat"), {"# comment", "", "Sand Clean Moderate Phi 30 32",
                                                            "  sand CLEAN moderate phi   31   33  ",
                                                            "Gravel VerySilty Loose E 4.5e1 46"});
    const TTable table(file);
    ASSERT_TRUE(table.TableRead);
    EXPECT_NEAR(table.GetValue(1, 2, 1, 0, TTable::tpPhi), 31.0, kValueTolerance);
    EXPECT_NEAR(table.GetValue(1, 2, 1, 1, TTable::tpPhi), 33.0, kValueTolerance);
    // The exponent form 4.5e1 is accepted as 45.
    EXPECT_NEAR(table.GetValue(0, 1, 0, 0, TTable::tpE), 45.0, kValueTolerance);
    // Giving phi does not define the other parameters of that cell.
    EXPECT_EQ(table.GetValue(1, 2, 1, 0, TTable::tpGamDry), -1.0);
}

TEST_F(NenTable, MissingFileIsNoErrorAndLeavesTheTableUnread)
{
    const std::string file = Temp("absent.dat").string();
    const TTable table(file);
    EXPECT_FALSE(table.TableRead);
    // The name is kept although nothing was read, so a caller can still report it.
    EXPECT_EQ(table.FileName, file);
    EXPECT_EQ(table.GetValue(1, 2, 1, 0, TTable::tpPhi), -1.0);
}

TEST_F(NenTable, DefaultFileIsFoundInTheDataFolderIgnoringLetterCase)
{
    const std::filesystem::path folder = Temp("data");
    std::filesystem::create_directories(folder);
    // The case differs from the standard name NEN6740Table1.dat on purpose; the name found must be
    // the one on disk.
    const std::string file = WriteTableFile(folder / "nen6740table1.DAT", {"Sand Clean Moderate Phi 30 32"});
    const char* old = std::getenv("PYLORA_DATA_DIR");
    // Copied before setenv, which may invalidate the text that getenv points to. The pointer
    // itself is kept only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    ::setenv("PYLORA_DATA_DIR", folder.c_str(), 1);
    // Both lookups must run while the variable points at the test folder; the checks wait until it
    // is restored.
    const std::string found = TTable::DefaultFileName();
    const TTable table;
    if (old)
        ::setenv("PYLORA_DATA_DIR", saved.c_str(), 1);
    else
        ::unsetenv("PYLORA_DATA_DIR");
    EXPECT_EQ(found, file);
    EXPECT_EQ(table.FileName, file);
    EXPECT_TRUE(table.TableRead);
    // With no file to find, the standard name in that folder is returned, not an empty one.
    EXPECT_EQ(TTable::FindTableFile(Temp("nowhere")), (Temp("nowhere") / "NEN6740Table1.dat").string());
}

TEST_F(NenTable, MalformedLinesRaiseTheErrorWithFileLineAndCause)
{
    struct Case {
        const char* Line;
        const char* Cause; // empty: the error prefix
    };
    // A decimal comma and trailing characters make a number invalid, and an absent second value is
    // reported as the empty text ''.
    const Case cases[] = {
        {"Sand Clean Moderate Density 1 2", "Unknown parameter: Density"},
        {"Sand Clean Moderate Phi 32,5 32.5", "'32,5' is not a valid floating point value"},
        {"Sand Clean Moderate Phi 32.5 3x", "'3x' is not a valid floating point value"},
        {"Sand Clean Moderate Phi 32.5", "'' is not a valid floating point value"},
        {"Rock Clean Moderate Phi 30 30", ""},
        {"Sand Dirty Moderate Phi 30 30", ""},
        {"Sand Clean Soft Phi 30 30", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const std::string file =
            WriteTableFile(Temp("bad.dat"), {"# first", "Sand Clean Loose Phi 30 30", c.Line});
        // For an unknown soil word the cause is the prefix once more, so the message then holds
        // "Error reading" and the file name twice.
        const std::string cause = *c.Cause ? c.Cause : "Error reading " + file;
        try {
            const TTable table(file);
            ADD_FAILURE() << "no error";
        } catch (const ETable1Error& e) {
            // The bad line is the third after the header, and comment lines count too, hence
            // kHeaderLines + 3.
            EXPECT_EQ(e.Message(), "Error reading " + file + "\r\nLine " + std::to_string(kHeaderLines + 3) +
                                       "\r\n" + cause);
        }
    }
}

TEST_F(NenTable, ShippedFileHoldsTheReferenceValues)
{
    const TTable table(ShippedTable());
    ASSERT_TRUE(table.TableRead) << table.FileName;
    struct Case {
        int Main, Sub, Consistency, Parameter;
        double First, Second;
    };
    // NEN 9997-1 Table 2.b: low and high characteristic values.
    const Case cases[] = {
        {1, 2, 1, TTable::tpPhi, 32.5, 32.5},    // sand, clean, moderate
        {1, 2, 2, TTable::tpGamDry, 19, 20},     // sand, clean, stiff
        {1, 2, 2, TTable::tpE, 75, 110},         //
        {3, 2, 3, TTable::tpFundrained, 25, 25}, // clay, clean, weak
        {3, 2, 2, TTable::tpCc, 0.0920, 0.0767}, // clay, clean, stiff
        {4, 6, 3, TTable::tpGamWet, 10, 12},     // peat, not preloaded, weak
        {4, 7, 1, TTable::tpCohesion, 2.5, 5},   // peat, moderate preloaded, moderate
        {2, 3, 2, TTable::tpCs, 1900, 2500},     // loam, slightly sandy, stiff
        {0, 1, 2, TTable::tpGamWet, 22, 22.5},   // gravel, very silty, stiff
        {3, 4, 2, TTable::tpCp, 25, 140},        // clay, very sandy, stiff
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TTable::StandardSoilName(c.Main, c.Sub, c.Consistency) + " " +
                     TTable::GetParameterKeyword(c.Parameter));
        EXPECT_NEAR(table.GetValue(c.Main, c.Sub, c.Consistency, 0, c.Parameter), c.First, kValueTolerance);
        EXPECT_NEAR(table.GetValue(c.Main, c.Sub, c.Consistency, 1, c.Parameter), c.Second, kValueTolerance);
    }
    // Not in the table: C's and f_undr of sand, and the bedding constant.
    EXPECT_EQ(table.GetValue(1, 2, 1, 0, TTable::tpCs), -1.0);
    EXPECT_EQ(table.GetValue(1, 2, 1, 0, TTable::tpFundrained), -1.0);
    EXPECT_EQ(table.GetValue(1, 2, 1, 0, TTable::tpBeddingCon), -1.0);
    // The 26 soil descriptions of the table, and every soil the built-in rules name.
    int cells = 0;
    for (int m = 0; m < TTable::kMainCount; ++m)
        for (int s = 0; s < TTable::kSubCount; ++s)
            for (int k = 0; k < TTable::kConsistencyCount; ++k)
                cells += table.CellDefined(m, s, k, 0) ? 1 : 0;
    EXPECT_EQ(cells, 26);
    for (const std::string& name : table.ClassificationSoilNames) {
        int m = 0, s = 0, k = 0;
        bool found = false;
        // Finding a match ends all three loops. The name must match and the cell must hold values,
        // so a name that can be built but has no data still fails.
        for (m = 0; m < TTable::kMainCount && !found; ++m)
            for (s = 0; s < TTable::kSubCount && !found; ++s)
                for (k = 0; k < TTable::kConsistencyCount && !found; ++k)
                    found = TTable::StandardSoilName(m, s, k) == name && table.CellDefined(m, s, k, 0);
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(NenTable, ReferenceRelationsHoldInTheShippedFile)
{
    const TTable table(ShippedTable());
    ASSERT_TRUE(table.TableRead);
    // Cc = 2.3 / Cp within the rounding to 4 decimals, and Csw = Cc / 3, for every defined cell.
    for (int m = 0; m < TTable::kMainCount; ++m)
        for (int s = 0; s < TTable::kSubCount; ++s)
            for (int k = 0; k < TTable::kConsistencyCount; ++k)
                for (int c = 0; c < 2; ++c) {
                    const double cp = table.GetValue(m, s, k, c, TTable::tpCp);
                    // An undefined Cp is -1, for which the relation would ask for a Cc of -2.3.
                    if (cp == -1.0) continue;
                    SCOPED_TRACE(TTable::StandardSoilName(m, s, k) + " column " + std::to_string(c));
                    const double cc = table.GetValue(m, s, k, c, TTable::tpCc);
                    // Rounding to 4 decimals is off by 0.00005 at most: 2.3 / 30 = 0.07667 is
                    // stored as 0.0767, a difference of 0.00003.
                    EXPECT_NEAR(cc, 2.3 / cp, 0.00006);
                    EXPECT_NEAR(table.GetValue(m, s, k, c, TTable::tpCsw), cc / 3.0, 0.00011);
                }
}

TEST(NenTableNames, ClassificationNamesAndDescriptions)
{
    const auto& names = TTable::DefaultClassificationSoilNames();
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(names[0], "Gravel, sl sil, moderate");
    EXPECT_EQ(names[11], "Clay, organ, weak");
    EXPECT_EQ(names[12], "Peat, mod pl, moderate");
    EXPECT_EQ(names[17], "Peat, not pl, weak");
    EXPECT_EQ(TTable::MainTypeToSoilType(4), 4);
    EXPECT_EQ(TTable::MainTypeToSoilType(7), 0);

    // Starting from -1 shows that the 0 expected for "loose" was really set by the parser.
    int m = -1, s = -1, k = -1;
    TTable::ParseSoilDescription("sand , very silty,LOOSE", m, s, k);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(k, 0);
    struct Case {
        const char* Text;
        const char* Message;
    };
    // A part left out is looked up as empty text, so the last message ends after the colon. These
    // messages carry no file or line, as no file is being read.
    const Case bad[] = {
        {"Rock, clean, loose", "Unknown main soil type: Rock"},
        {"Sand, dirty, loose", "Unknown sub soil type: dirty"},
        {"Sand, clean, soft", "Unknown consistency type: soft"},
        {"Sand", "Unknown sub soil type: "},
    };
    for (const Case& c : bad) {
        try {
            TTable::ParseSoilDescription(c.Text, m, s, k);
            ADD_FAILURE() << c.Text;
        } catch (const ETable1Error& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST_F(NenTable, CohesionPhiMatchesKeepTheNearestCells)
{
    const std::string file =
        WriteTableFile(Temp("m.dat"), {"Sand Clean Loose Cohesion 0 0", "Sand Clean Loose Phi 30 30",
                                       "Sand Clean Moderate Cohesion 0 0",
                                       "Sand Clean Moderate Phi 32.5 32.5", "Clay Clean Weak Cohesion 5 5",
                                       "Clay Clean Weak Phi 31 31", "Sand Clean Stiff Phi 31 31"});
    const TTable table(file);
    // Loose sand is 1 degree off and moderate sand 1.5. Weak clay has phi 31 exactly but its
    // cohesion is 5 off, and stiff sand, also 31, has no cohesion in the file.
    EXPECT_EQ(table.FindCohesionPhiMatches(0, 0.0, 31.0), std::vector<std::string>{"Sand, clean, loose"});
    // Cohesion weighs before phi: clay is 1 off in cohesion and 11 in phi, loose sand 4 and 10,
    // and clay is chosen.
    EXPECT_EQ(table.FindCohesionPhiMatches(0, 4.0, 20.0), std::vector<std::string>{"Clay, clean, weak"});
    // 31.25 lies 1.25 from both 30 and 32.5, so both cells are kept.
    EXPECT_EQ(table.FindCohesionPhiMatches(0, 0.0, 31.25),
              (std::vector<std::string>{"Sand, clean, loose", "Sand, clean, moderate"}));
    // A table that was not read gives an empty list, not an error.
    const TTable absent(Temp("none.dat").string());
    EXPECT_TRUE(absent.FindCohesionPhiMatches(0, 0.0, 30.0).empty());
}

} // namespace
