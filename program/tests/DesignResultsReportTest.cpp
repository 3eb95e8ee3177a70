// The design results text report from results dumps written by hand from the dump grammar: the
// reports of kinds 0 to 3 and 6 in both languages against golden files (tabs shown as "|", the
// attributes of each line before it), the red switching, the filter, the name cell and the pile
// name lines. PYLORA_WRITE_GOLDEN=1 rewrites the golden files after an intended change.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKSoilSingletons.h"
#include "MKVersionInfo.h"
#include "MPLDumpFile.h"
#include "PLDesignResultsReport.h"
#include "PLGlobals.h"
#include "PLProgramStartup.h"
#include "PyloraDumpLines.h"
#include "PyloraGolden.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

using namespace pylora::testing::dump;

// Kind 0: two pile tip levels with the forces of two CPTs; the second level fails SLS.
const Lines kVerificationDesign = {
    "[PRELIMINARY DESIGN RESULTS]", "1", "2", "Prefab 290",
    "label", "label", "label", "-12.00", "1500", "11.2", "8.1", "1 1 1", "label", "2",
    "CPT-01", "400.5 1100.25 1500.75", "1", "CPT-02 with a long name", "380 1000 1380", "0",
    "CPT-01", "300.125 900 1200.125", "1", "CPT-02 with a long name", "280 800 1080", "0",
    "[END OF PRELIMINARY DESIGN RESULTS]",
    "label", "label", "label", "-13.00", "1650", "12.5", "9", "1 1 0", "label", "2",
    "CPT-01", "410 1150 1560", "1", "CPT-02 with a long name", "390 1050 1440", "0",
    "CPT-01", "310 950 1260", "1", "CPT-02 with a long name", "290 850 1140", "0",
    "[END OF PRELIMINARY DESIGN RESULTS]"};

// Kind 1: one pile type, two levels of two CPTs.
const Lines kIteration = Lines{"[PRELIMINARY DESIGN RESULTS]", "2", "1", "2", "2"} + Pile("Prefab 290") +
                         Lines{"[ITERATION RESULTS]"} +
                         Table(12, {"1 1 -12.00 100 200 300 250 20 30 220 0.40 'CPT-01'",
                                    "2 1 -13.00 110 210 320 260 21 31 229 0.40 'CPT-01'",
                                    "1 2 -12.00 120 220 340 270 22 32 238 0.35 'CPT-02'",
                                    "2 2 -13.00 130 230 360 280 23 33 247 0.35 'CPT-02'"}) +
                         Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};

// Kind 2: fixed pile tip levels of two pile types.
Lines FixedLevels()
{
    Lines l = {"[PRELIMINARY DESIGN RESULTS]", "3", "2", "2"};
    for (int p = 1; p <= 2; ++p)
        l = l + Pile("Type " + std::to_string(p)) + Lines{"[FIXED RESULTS]"} +
            Table(10, {"1 -12.00 1200 800 2000 " + std::to_string(1500 + p) + " 90 150 0.50 'CPT-01'",
                       "2 -12.00 1100 700 1800 " + std::to_string(1400 + p) + " 80 140 0.45 'CPT-02'"});
    return l + Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};
}

// Kind 3: net bearing capacity; the second CPT has no valid level.
const Lines kNetCapacity = Lines{"[PRELIMINARY DESIGN RESULTS]", "4", "1", "2"} + Pile("Prefab 290") +
                           Lines{"[NET RESULTS]"} +
                           Table(8, {"1 -14.50 1001 800 150 1651 0.40 'CPT-01'",
                                     "2 ******* 900 700 100 1500 0.35 'CPT-02'"}) +
                           Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};

// Kind 6: one pile type, one group of 12 piles, two CPTs at two levels; CPT-02's second level
// takes 62.5 % from cohesive layers, CPT-01's second level has none.
const Lines kTension =
    Lines{"[PRELIMINARY DESIGN RESULTS]", "7", "2", "1", "1", "[PILE GROUPS]"} +
    Table(2, {"1 '1'", "1 '2'", "1 '3'", "1 '4'", "1 '5'", "1 '6'", "1 '7'", "1 '8'", "1 '9'", "1 '10'", "1 '11'",
              "1 '12'"}) +
    Lines{"[RESULT INFO KSI]"} +
    Table(10, {"1 1 1 1 2 1.25 1.40 0.90 'CPT-01' 'Prefab 400'", "2 2 1 1 2 1.20 1.35 0.95 'CPT-02' 'Prefab 400'"}) +
    Lines{"[RESULTS BASED ON KSI3]"} +
    Table(10, {"1 1 -12.50 380.5 412.25 24.0 0 12.5 0.612 0.598", "1 2 999999 0 0 0 0 0 0 0",
               "2 1 -12.50 350 400 24 0 40 0.5 0.5", "2 2 -13.50 420 450 26 0 62.5 0.55 0.56"}) +
    Lines{"[RESULT INFO OVERALL]"} + Table(5, {"1 1 1 2 'Prefab 400'"}) + Lines{"[OVERALL RESULTS]"} +
    Table(10, {"1 1 -12.50 380.5 400.0 24.0 0 0.612 0.598 ksi3", "1 2 -13.50 420.0 440.0 25.0 0 0.55 0.56 ksi4"}) +
    Lines{"[CALCULATION PARAMETERS TENSION PILES]", "1.39", "1.39", "1.35", "[END OF PRELIMINARY DESIGN RESULTS]"};

// One character is 6 pixels wide: "Nummer/Naam\t" and "Number/Name\t" are 72 pixels.
int Measure(const std::string& Text, int)
{
    return static_cast<int>(Text.size()) * 6;
}

class DesignResultsReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasVersionInfo()) {
            CreateVersionInfo();
            createdVersion_ = true;
        }
    }
    void TearDown() override
    {
        SetOutputLanguageCell(savedLanguage_);
        if (createdVersion_) FreeVersionInfo();
    }

    // The dump of Results beside a copy of Example, read back.
    std::unique_ptr<TPLDumpFile> Dump(const char* Example, const Lines& Results)
    {
        const fs::path input = dir_.path() / ("case" + std::to_string(++cases_) + ".pli");
        fs::copy_file(pylora::testing::SourceDir() / "examples" / Example, input);
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(input.string(), SoilCollection(), error);
        EXPECT_TRUE(project) << error;
        auto dump = std::make_unique<TPLDumpFile>();
        dump->FileName = (dir_.path() / input.stem()).string() + ".pld";
        WriteResultsDump(*dump, *project, Results);
        EXPECT_TRUE(dump->ReadResults()) << dump->GetErrorMessage();
        SetDecimalSeparator('.'); // reading a project takes the user's separator again
        return dump;
    }

    static std::string Shown(const std::vector<TPLReportViewLine>& Report)
    {
        std::string out;
        for (const TPLReportViewLine& l : Report) {
            std::string text = l.Text;
            std::replace(text.begin(), text.end(), '\t', '|');
            out += std::string(l.Bold ? "B" : "-") + std::to_string(l.PointSize) + (l.Red ? "R " : "  ") + text + "\n";
        }
        return out;
    }

    static TPLDesignResultsReport Report(const TPLDumpFile& Dump, int Language)
    {
        TPLDesignResultsReport r(Dump, Language, Measure);
        r.ProductName = "Pylora";
        r.FileVersion = "1.0.0.0";
        r.InputBaseName = "case";
        r.DateText = "17-12-2026";
        return r;
    }

    TPLProgramStartup modules_;
    // Numbers follow the user's decimal separator; the expected texts are written with ".".
    TDecimalSeparatorScope point_{'.'};
    pylora::testing::TempDir dir_;
    int cases_ = 0;
    int savedLanguage_ = GetOutputLanguage();
    bool createdVersion_ = false;
};

TEST_F(DesignResultsReport, EveryKindInBothLanguages)
{
    struct Case {
        const char* name;
        const char* example;
        Lines results;
        std::uint8_t kind;
    } cases[] = {{"0", "BearingPiles.pli", kVerificationDesign, 0},
                 {"1", "BearingPiles.pli", kIteration, 1},
                 {"2", "BearingPiles.pli", FixedLevels(), 2},
                 {"3", "BearingPiles.pli", kNetCapacity, 3},
                 {"6", "TensionPiles.pli", kTension, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dump = Dump(c.example, c.results);
        ASSERT_EQ(dump->ResultKind, c.kind);
        for (int language : {lnEnglish, lnDutch}) {
            SetOutputLanguageCell(language);
            std::string text;
            // Both orders (the tension report in both of its choices).
            for (int variant = 0; variant < (c.kind == 6 ? 4 : 2); ++variant) {
                TPLDesignResultsReport r = Report(*dump, language);
                r.OrderByCPT = variant % 2 == 1;
                r.Indicative = variant >= 2;
                text += std::string("######## ") + (r.OrderByCPT ? "by CPT" : "by depth") +
                        (c.kind == 6 ? (r.Indicative ? ", indicative" : ", Eurocode 7") : "") + "\n" +
                        Shown(r.Build());
            }
            pylora::testing::ExpectGolden(text, std::string("DesignResults-") + c.name + (language == lnEnglish ? "-en" : "-nl") +
                                   ".txt");
        }
    }
}

namespace {

std::vector<std::string> Split(const std::string& Text)
{
    std::vector<std::string> cells(1);
    for (char c : Text) {
        if (c == '\t')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// A measure like a proportional font's: capitals and headings' letters wider than digits, 9 pt
// wider than 8 pt, so that a heading such as "Max Bearing Cap." runs far past its values.
double FontLike(const std::string& Text, const TPLReportViewLine& Line)
{
    double w = 0;
    for (char c : Text)
        w += std::isupper(static_cast<unsigned char>(c))   ? 9
             : std::isdigit(static_cast<unsigned char>(c)) ? 5
                                                           : 7;
    return w * Line.PointSize / 8.0 * (Line.Bold ? 1.1 : 1.0);
}

} // namespace

// Every table of every kind, both orders and both languages, laid out on the tab positions the
// window gives its view: no text reaches the next cell, each heading of the first heading line
// stands over the value of its column in every row, and every other heading or unit over some
// value.
TEST_F(DesignResultsReport, TablesStandInColumnsWhateverTheWidthOfTheirTexts)
{
    struct Case {
        const char* example;
        Lines results;
    } cases[] = {{"BearingPiles.pli", kVerificationDesign},
                 {"BearingPiles.pli", kIteration},
                 {"BearingPiles.pli", FixedLevels()},
                 {"BearingPiles.pli", kNetCapacity},
                 {"TensionPiles.pli", kTension}};
    constexpr double kGap = 10;
    int tables = 0;
    for (const Case& c : cases) {
        auto dump = Dump(c.example, c.results);
        for (int language : {lnEnglish, lnDutch})
            for (int variant = 0; variant < (dump->ResultKind == 6 ? 4 : 2); ++variant) {
                SCOPED_TRACE("kind " + std::to_string(dump->ResultKind) +
                             (language == lnEnglish ? " en" : " nl") + " variant " + std::to_string(variant));
                TPLDesignResultsReport r = Report(*dump, language);
                r.OrderByCPT = variant % 2 == 1;
                r.Indicative = variant >= 2;
                const std::vector<TPLReportViewLine> lines = r.Build();
                const std::vector<std::vector<double>> tabs = ReportTabPositions(lines, FontLike, kGap);
                ASSERT_EQ(tabs.size(), lines.size());
                // Each cell's left edge, as a view advances a tab to the next position.
                std::vector<std::vector<double>> x(lines.size());
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const std::vector<std::string> cells = Split(lines[i].Text);
                    ASSERT_EQ(tabs[i].size() + 1, cells.size()) << lines[i].Text;
                    x[i].push_back(0);
                    for (double t : tabs[i])
                        x[i].push_back(t);
                    for (std::size_t k = 0; k + 1 < cells.size(); ++k) {
                        EXPECT_LT(x[i][k], x[i][k + 1]) << lines[i].Text;
                        if (!cells[k].empty()) {
                            EXPECT_LE(x[i][k] + FontLike(cells[k], lines[i]) + kGap, x[i][k + 1] + 1e-9)
                                << cells[k] << " in " << lines[i].Text;
                        }
                    }
                }
                const auto isDashes = [&](std::size_t i) {
                    return !lines[i].Text.empty() &&
                           lines[i].Text.find_first_not_of('-') == std::string::npos;
                };
                const auto texts = [&](std::size_t i) {
                    std::vector<std::pair<std::string, double>> t;
                    const std::vector<std::string> cells = Split(lines[i].Text);
                    for (std::size_t k = 0; k < cells.size(); ++k)
                        if (!cells[k].empty()) t.emplace_back(cells[k], x[i][k]);
                    return t;
                };
                // A table: dashes, its heading lines, dashes, its rows (lines with tabs).
                for (std::size_t open = 0; open < lines.size(); ++open) {
                    if (!isDashes(open)) continue;
                    std::size_t close = open + 1;
                    while (close < lines.size() && !isDashes(close) &&
                           lines[close].Text.find('\t') != std::string::npos)
                        ++close;
                    if (close == open + 1 || close == lines.size() || !isDashes(close)) continue;
                    std::vector<std::size_t> rows;
                    for (std::size_t i = close + 1;
                         i < lines.size() && lines[i].Text.find('\t') != std::string::npos; ++i)
                        rows.push_back(i);
                    if (rows.empty()) continue;
                    ++tables;
                    std::set<double> valueColumns;
                    const auto first = texts(open + 1);
                    for (std::size_t row : rows) {
                        const auto values = texts(row);
                        ASSERT_EQ(values.size(), first.size())
                            << lines[open + 1].Text << " / " << lines[row].Text;
                        for (std::size_t k = 0; k < values.size(); ++k) {
                            EXPECT_DOUBLE_EQ(values[k].second, first[k].second)
                                << values[k].first << " under " << first[k].first;
                            valueColumns.insert(values[k].second);
                        }
                    }
                    for (std::size_t h = open + 2; h < close; ++h)
                        for (const auto& [text, at] : texts(h))
                            EXPECT_TRUE(valueColumns.count(at)) << text << " in " << lines[h].Text;
                    open = close;
                }
            }
    }
    EXPECT_GE(tables, 30);
}

// The first red line of a report that holds text ("" when none).
std::string FirstRed(const std::vector<TPLReportViewLine>& Report)
{
    for (const TPLReportViewLine& l : Report)
        if (l.Red && !l.Text.empty()) return l.Text;
    return {};
}

TEST_F(DesignResultsReport, RedStaysOnFromTheFirstMarkedRow)
{
    auto verification = Dump("BearingPiles.pli", kVerificationDesign);
    std::vector<TPLReportViewLine> lines = Report(*verification, lnEnglish).Build();
    EXPECT_EQ(FirstRed(lines), "-13.00\t1650\t\t12.5\t9\tPASSED\tPASSED\tFAILED");
    EXPECT_TRUE(lines.back().Red);

    // A failing level outside the filter adds no row but still turns the rest red.
    TPLDesignResultsReport filtered = Report(*verification, lnEnglish);
    filtered.FilterOn = true;
    filtered.LowerLimit = 1100;
    filtered.UpperLimit = 1450;
    lines = filtered.Build();
    const std::string shown = Shown(lines);
    EXPECT_EQ(shown.find("1650"), std::string::npos);
    EXPECT_EQ(shown.find("|1500|"), std::string::npos);
    // The failing level lies outside: no row, but red from there on.
    EXPECT_EQ(FirstRed(lines), "Results Forces");
    // Force rows are chosen by Rc;d of their own limit state: of STR/GEO 1380 and 1440, of SLS
    // 1200.125, 1260 and 1140.
    for (const char* in : {"1380.000", "1440.000", "1200.125", "1260.000", "1140.000"})
        EXPECT_NE(shown.find(in), std::string::npos) << in;
    for (const char* out : {"1500.750", "1560.000", "1080.000"})
        EXPECT_EQ(shown.find(out), std::string::npos) << out;

    auto net = Dump("BearingPiles.pli", kNetCapacity);
    EXPECT_EQ(FirstRed(Report(*net, lnEnglish).Build()).substr(0, 16), "CPT-02\t\t*******\t");

    auto tension = Dump("TensionPiles.pli", kTension);
    TPLDesignResultsReport indicative = Report(*tension, lnEnglish);
    indicative.Indicative = true;
    lines = indicative.Build();
    EXPECT_EQ(FirstRed(lines).substr(0, 6), "******") << "a level without result is red before the cohesive one";
    EXPECT_TRUE(indicative.CohesiveWarning);
    EXPECT_NE(Shown(lines).find("Cohesive layers percentages of 50 % or more"), std::string::npos);
}

TEST_F(DesignResultsReport, NumbersInTheUsersDecimalSeparator)
{
    auto dump = Dump("BearingPiles.pli", kNetCapacity);
    const TDecimalSeparatorScope comma(',');
    EXPECT_NE(Shown(Report(*dump, lnDutch).Build()).find("CPT-01||-14.50|0,40||1001"), std::string::npos)
        << "the level text as stored, the ground level with the user's separator";
}

TEST_F(DesignResultsReport, CohesiveNoteOnlyAboveFiftyPercentByMoreThanATolerance)
{
    Lines results = kTension;
    for (std::string& l : results) {
        if (l == "2 2 -13.50 420 450 26 0 62.5 0.55 0.56") l = "2 2 -13.50 420 450 26 0 50.001 0.55 0.56";
        if (l == "1 2 999999 0 0 0 0 0 0 0") l = "1 2 -13.50 400 420 25 0 30 0.6 0.6";
    }
    auto dump = Dump("TensionPiles.pli", results);
    TPLDesignResultsReport r = Report(*dump, lnEnglish);
    r.Indicative = true;
    const std::vector<TPLReportViewLine> lines = r.Build();
    EXPECT_FALSE(r.CohesiveWarning);
    EXPECT_EQ(FirstRed(lines), "");
    EXPECT_EQ(Shown(lines).find("Cohesive layers percentages"), std::string::npos);
}

// Two register CPTs whose names differ only at their end ("CPT000000217393", "...394"): every
// row of the window's text names its CPT apart, in every kind that has a name column.
TEST_F(DesignResultsReport, RegisterCptsThatDifferAtTheirEndAreToldApart)
{
    auto rename = [](Lines Results) {
        for (std::string& l : Results) {
            for (const auto& [from, to] : {std::pair<std::string, std::string>{"CPT-01", "CPT000000217393"},
                                           {"CPT-02 with a long name", "CPT000000217394"},
                                           {"CPT-02", "CPT000000217394"}}) {
                for (std::size_t at = l.find(from); at != std::string::npos; at = l.find(from, at + to.size()))
                    l.replace(at, from.size(), to);
            }
        }
        return Results;
    };
    struct Case {
        const char* name;
        const char* example;
        Lines results;
    } cases[] = {{"verification", "BearingPiles.pli", rename(kVerificationDesign)},
                 {"iteration", "BearingPiles.pli", rename(kIteration)},
                 {"net capacity", "BearingPiles.pli", rename(kNetCapacity)},
                 {"tension", "TensionPiles.pli", rename(kTension)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dump = Dump(c.example, c.results);
        TPLDesignResultsReport r = Report(*dump, lnEnglish);
        r.Indicative = true; // the tension report's per-CPT results
        const std::string shown = Shown(r.Build());
        EXPECT_EQ(shown.find("CPT0000002.."), std::string::npos) << shown;
        EXPECT_NE(shown.find("217393"), std::string::npos) << shown;
        EXPECT_NE(shown.find("217394"), std::string::npos) << shown;
    }
    // A name of its own keeps the usual cut.
    auto dump = Dump("TensionPiles.pli", kTension);
    EXPECT_EQ(Report(*dump, lnEnglish).NameCell("CPT-02 with a long name"), "CPT-02 wit..");
}

TEST_F(DesignResultsReport, NameCellAndPileNameLines)
{
    auto dump = Dump("TensionPiles.pli", kTension);
    const TPLDesignResultsReport r = Report(*dump, lnEnglish);
    struct Case {
        const char* name;
        const char* cell;
    } cases[] = {{"CPT-01", "CPT-01\t"},                 // 36 px: narrower than the column, a tab
                 {"CPT-01-abcde", "CPT-01-abcde"},      // 72 px: not narrower than 72 - 2
                 {"CPT-01-abcd", "CPT-01-abcd\t"},      // 66 px
                 {"CPT-02 with a long name", "CPT-02 wit.."}, {"  A  ", "A\t"}};
    for (const Case& c : cases)
        EXPECT_EQ(r.NameCell(c.name), c.cell) << c.name;

    // 12 piles: 10 and 2 a line in the report, four lines of 3 in "Piles in this group".
    const Lines ten = TPLDesignResultsReport::PileNameLines(*dump, 1, 10);
    ASSERT_EQ(ten.size(), 2u);
    EXPECT_EQ(ten[0], "1\t2\t3\t4\t5\t6\t7\t8\t9\t10");
    EXPECT_EQ(ten[1], "11\t12");
    EXPECT_EQ(TPLDesignResultsReport::PileNameLines(*dump, 1, 3).size(), 4u);
    EXPECT_EQ(TPLDesignResultsReport::PileNameLines(*dump, 1, 12).size(), 1u);
}

} // namespace
