// The bearing-pile design result tables of the report, from result sections written by hand from
// the dump grammar: header and row lines cell by cell, the missing-level note, the design summary,
// the CPT cell and the report settings' CPT numbering.
#include "MPLReportResultSections.h"
#include "PyloraReportRoads.h"
#include "MPLReportSettings.h"
#include "MPLReportWriter.h"
#include "MKNumbers.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "ReportDocumentTestSupport.h"

using namespace reportdoc;

namespace {

// Net bearing capacity of PileTypes types and two CPTs; type 1's second CPT has no correct level.
Lines NetResults(int PileTypes)
{
    // After the title come the kind of results, the number of pile types and the number of CPTs.
    // Kind 4 goes with the sub type 4 that the tests pass to Build. The first argument of Table
    // equals the number of fields in each of its rows, here 8, so a field added to a row has to be
    // counted there too.
    Lines l = {"[PRELIMINARY DESIGN RESULTS]", "4", std::to_string(PileTypes), "2"};
    // The type number goes into two forces so that a table read from the wrong type shows: type 2
    // gives 1002 and 1652 in its first row. Each first row keeps Rb;d + Rs;d - Fnsf;d = Rc;net;d,
    // as in 1001 + 800 - 150 = 1651.
    for (int p = 1; p <= PileTypes; ++p)
        l = l + Pile("Type " + std::to_string(p)) + Lines{"[NET RESULTS]"} +
            Table(8, {"1 -14.50 " + std::to_string(1000 + p) + " 800 150 " + std::to_string(1650 + p) + " 0.40 'CPT-01'",
                      "2 " + std::string(p == 1 ? "*******" : "-15.00") + " 900 700 100 1500 0.35 'CPT-02'"});
    return l + Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};
}

// Fixed levels of PileTypes types, one CPT row each.
Lines FixedResults(int PileTypes)
{
    // Kind 3 rows have ten fields and no net capacity. The summary has to derive it from Rc;d, the
    // sixth field, and Fnsf;d, the eighth.
    Lines l = {"[PRELIMINARY DESIGN RESULTS]", "3", std::to_string(PileTypes), "1"};
    for (int p = 1; p <= PileTypes; ++p)
        l = l + Pile("Type " + std::to_string(p)) + Lines{"[FIXED RESULTS]"} +
            Table(10, {"1 -12.00 1200 800 2000 " + std::to_string(1500 + p) + " 90 150 0.50 'CPT-01'"});
    return l + Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};
}

// Each row starts with a level index and a CPT index, which differ in the second and third rows,
// so a mix-up of the two is visible. The tenth field is the net force: 250 - 30 = 220 in the first
// row.
const Lines kIterationResults = Lines{"[PRELIMINARY DESIGN RESULTS]", "2", "1", "2", "2"} + Pile("Prefab") +
                                Lines{"[ITERATION RESULTS]"} +
                                Table(12, {"1 1 -12.00 100 200 300 250 20 30 220 0.40 'CPT-01'",
                                           "2 1 -13.00 110 210 320 260 21 31 229 0.40 'CPT-01'",
                                           "1 2 -12.00 120 220 340 270 22 32 238 0.35 'CPT-02'",
                                           "2 2 -13.00 130 230 360 280 23 33 247 0.35 'CPT-02'"}) +
                                Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};

// Two pile tip levels with the forces of two CPTs (the flag after each force line: xi3 used).
const Lines kDesignLevels = {
    "[PRELIMINARY DESIGN RESULTS]", "1", "2", "Type A",
    "label", "label", "label", "-12.00", "1500", "11.2 = mm", "8.1", "1 1 0", "label", "2",
    "CPT-01", "400.5 1100.25 1500.75", "1", "CPT-02", "380 1000 1380", "0",
    "CPT-01", "300.125 900 1200.125", "1", "CPT-02", "280 800 1080", "0",
    "[END OF PRELIMINARY DESIGN RESULTS]",
    "label", "label", "label", "-13.00", "1650", "12.5", "9", "0 1 1", "label", "2",
    "CPT-01", "410 1150 1560", "1", "CPT-02", "390 1050 1440", "0",
    "CPT-01", "310 950 1260", "1", "CPT-02", "290 850 1140", "0",
    "[END OF PRELIMINARY DESIGN RESULTS]"};

// Holds one project, its settings and the report built from them. A test calls Build once and then
// reads sections with SectionText, which writes the text of a section from the report as it stands
// at that moment.
class ReportResults : public ReportTest {
protected:
    // Main and Sub choose the calculation and with it the sections the report gets. They have to
    // suit the kind of results in Results, since the two are given separately.
    void Build(int Main, int Sub, const Lines& Results)
    {
        project_ = Project(0, Main, Sub);
        // The input file and the settings must both be in place before BuildReport, which reads
        // the results and lays out the section tree.
        TestDoc::InputFileName(report_) = WriteDump(*project_, Results);
        report_.SetReportSettings(&settings_);
        report_.BuildReport();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so the report is finished in that case too,
        // before the base fixture cleans up. A test that has already called FinishReport itself
        // gets a second call here, which must do no harm.
        report_.FinishReport();
        ReportTest::TearDown();
    }
    std::unique_ptr<TPLGlobals> project_;
    // The report gets a pointer to these settings, so they are declared before it: members are
    // destroyed in reverse order, and the settings outlive the report.
    TPLReportSettings settings_;
    TPLReportDumpFile report_;
};

// Type 1 has no level at CPT-02 while type 2 has one there, so one dump covers the row with stars,
// the row without them and the summary that joins both types.
TEST_F(ReportResults, NetBearingCapacityTablesAndSummary)
{
    Build(0, 4, NetResults(2));
    // SectionText marks header lines with H and row lines with R, and puts a bar before each cell.
    // The ground level, seventh in the dump row, moves to the third column, and the CPT's number
    // and name share the first cell.
    EXPECT_EQ(SectionText(report_, "PrelNetBearResultTableSection0"),
              "H|Number/Name|Level|Groundlevel|Rb;d|Rs;d|Fnsf;d|Rc;net;d\n"
              "H|CPT|[m R.L.]|[m R.L.]|[kN]|[kN]|[kN]|[kN]\n"
              "R|1:CPT-01|-14.50|0.40|1001|800|150|1651\n"
              "R|2:CPT-02|*******|0.35|900|700|100|1500\n"
              "R  ******* : No correct Pile Tip Level found, the displayed forces are calculated at the deepest level.\n");
    // The note belongs to the table with the missing level only.
    EXPECT_EQ(SectionText(report_, "PrelNetBearResultTableSection1"),
              "H|Number/Name|Level|Groundlevel|Rb;d|Rs;d|Fnsf;d|Rc;net;d\n"
              "H|CPT|[m R.L.]|[m R.L.]|[kN]|[kN]|[kN]|[kN]\n"
              "R|1:CPT-01|-14.50|0.40|1002|800|150|1652\n"
              "R|2:CPT-02|-15.00|0.35|900|700|100|1500\n");
    EXPECT_EQ(SectionText(report_, "PrelNetBearResultTableCommentSection1"), "R* Rc;net;d = Rc;d - Fnsf;d\n");
    EXPECT_EQ(SectionText(report_, "DesignSummaryResultSection"), "RRequired Net Bearing Capacity [kN] :||||900\n");
    // The summary level of CPT-02 comes from the type that found one.
    EXPECT_EQ(SectionText(report_, "DesignSummaryResultTableSection0"),
              "H|Number/Name|Groundlevel|Level|Type 1         |Type 2         \n"
              "H|CPT|[m R.L.]|[m R.L.]|Rc;net;d [kN]|Rc;net;d [kN]\n"
              "R|1:CPT-01|0.40|-14.50|1651.00|1652.00\n"
              "R|2:CPT-02|0.35|-15.00|1500.00|1500.00\n");
    EXPECT_EQ(SectionText(report_, "DesignSummaryResultTableCommentSection0"), "R* Rc;net;d = Rc;d - Fnsf;d\n");

    // Identifiers compare ignoring case.
    TKReportSection lower;
    lower.Id = "prelnetbearresulttablesection1";
    // This section is made by hand and not taken from the tree, so PrepareSection has to find the
    // table by its Id and Kind alone.
    lower.Kind = kSectionTable;
    EXPECT_EQ(report_.PrepareSection(lower), 2);

    // With the numbering off the CPTs are named only.
    settings_.UseNumberingForCPTs = false;
    // The report is not built again here. The changed setting shows because the cell texts are
    // made when the section is prepared, through the pointer given in Build.
    const std::string plain = SectionText(report_, "PrelNetBearResultTableSection1");
    EXPECT_NE(plain.find("H|Name|Level|"), std::string::npos) << plain;
    EXPECT_NE(plain.find("R|CPT-01|-14.50|"), std::string::npos) << plain;
}

TEST_F(ReportResults, NetBearingSummaryWithoutAnyLevelShowsStars)
{
    // With a single type there is no other one to lend its level to the summary, unlike in the
    // test above, where CPT-02 took -15.00 from type 2.
    Lines l = {"[PRELIMINARY DESIGN RESULTS]", "4", "1", "1"};
    l = l + Pile("Only") + Lines{"[NET RESULTS]"} + Table(8, {"1 ******* 900 700 100 1500 0.35 'CPT-01'"}) +
        Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};
    Build(0, 4, l);
    const std::string summary = SectionText(report_, "DesignSummaryResultTableSection0");
    // The stars of the summary are its own eight, not the seven of the dump. The capacity is still
    // printed beside them.
    EXPECT_NE(summary.find("R|1:CPT-01|0.35|********|1500.00\n"), std::string::npos) << summary;
}

TEST_F(ReportResults, FixedLevelsWithFivePileTypes)
{
    // Five is the smallest number of types that needs a second summary table.
    Build(0, 3, FixedResults(5));
    // Table sections count from 0, so section 4 belongs to Type 5, whose Rc;d is 1500 + 5 = 1505.
    EXPECT_EQ(SectionText(report_, "PrelBearCapResultTableSection4"),
              "H|Number/Name|Level|Groundlevel|Rb;cal;max|Rs;cal;max|Rc;cal;max|Rc;d|F;nsf;k|Fnsf;d\n"
              "H|CPT|[m R.L.]|[m R.L.]|[kN]|[kN]|[kN]|[kN]|[kN]|[kN]\n"
              "R|1:CPT-01|-12.00|0.50|1200|800|2000|1505|90|150\n");
    EXPECT_EQ(report_.Sections.FindById("PrelBearCapResultTableSection4")->Title, "Results for pile type : Type 5");
    // Four types to a table: 3 fixed columns and 4, then 1, type columns.
    const TKReportFormat* first = report_.Formats.FindFormat("DesignSummaryResultTableFormat0");
    const TKReportFormat* second = report_.Formats.FindFormat("DesignSummaryResultTableFormat1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->ColumnCount(), 7);
    EXPECT_EQ(second->ColumnCount(), 4);
    // The fifth type fills the second table alone, and no empty third table may follow.
    EXPECT_EQ(report_.Formats.FindFormat("DesignSummaryResultTableFormat2"), nullptr);
    // The net capacity is worked out from the fixed results: 1505 - 150 = 1355, with the design
    // value Fnsf;d and not the 90 of F;nsf;k. The type name in the heading is padded with spaces
    // to 15 characters, which the expected text has to keep.
    EXPECT_EQ(SectionText(report_, "DesignSummaryResultTableSection1"),
              "H|Number/Name|Groundlevel|Level|Type 5         \n"
              "H|CPT|[m R.L.]|[m R.L.]|Rc;net;d [kN]\n"
              "R|1:CPT-01|0.50|-12.00|1355.00\n");
    // No required-capacity line outside sub type 4.
    EXPECT_EQ(SectionText(report_, "DesignSummaryResultSection"), "");
    EXPECT_EQ(report_.Sections.FindById("PrelNetBearResultTableCommentSection0"), nullptr);
}

TEST_F(ReportResults, IndicationTableGroupsLevelsByCPT)
{
    Build(0, 2, kIterationResults);
    // The number before the name agrees with the second field of the dump row, not the first: the
    // row starting "2 1" becomes 1:CPT-01. The ground level has no column here and appears in the
    // summary instead.
    EXPECT_EQ(SectionText(report_, "PrelIndiResultTableSection0"),
              "H|Number/Name|Level|Rb;cal;max|Rs;cal;max|Rc;cal;max|Rc;d|F;nsf;k|Fnsf;d|Rc;net;d\n"
              "H|CPT|[m R.L.]|[kN]|[kN]|[kN]|[kN]|[kN]|[kN]|[kN]\n"
              "R|1:CPT-01|-12.00|100|200|300|250|20|30|220\n"
              "R|1:CPT-01|-13.00|110|210|320|260|21|31|229\n"
              "R|2:CPT-02|-12.00|120|220|340|270|22|32|238\n"
              "R|2:CPT-02|-13.00|130|230|360|280|23|33|247\n");
    EXPECT_EQ(report_.Sections.FindById("PrelIndiResultTableSection0")->Title,
              "Results Bearing Forces for Pile type : Prefab");
    EXPECT_EQ(SectionText(report_, "PrelIndiResultTableCommentsSection0"), "R* Rc;net;d = Rc;d - Fnsf;d\n");
    // With several levels per CPT the summary has a row for each pair of CPT and level, so two
    // CPTs at two levels give four rows.
    EXPECT_EQ(SectionText(report_, "DesignSummaryResultTableSection0"),
              "H|Number/Name|Groundlevel|Level|Prefab         \n"
              "H|CPT|[m R.L.]|[m R.L.]|Rc;net;d [kN]\n"
              "R|1:CPT-01|0.40|-12.00|220.00\n"
              "R|1:CPT-01|0.40|-13.00|229.00\n"
              "R|2:CPT-02|0.35|-12.00|238.00\n"
              "R|2:CPT-02|0.35|-13.00|247.00\n");
}

TEST_F(ReportResults, VerificationDesignTables)
{
    Build(1, 0, kDesignLevels);
    // The three flags of a level become the limits in the order EQU, STR/GEO, SLS: "1 1 0" gives
    // Passed, Passed, Failed. From "11.2 = mm" the text before the equals sign is kept with its
    // trailing space, hence the cell "11.2 ".
    EXPECT_EQ(SectionText(report_, "VerifDesignOverviewTableSection"),
              "H|Level|Max Bearing Cap.|sd STR/GEO|sd SLS|Limit|Limit|Limit\n"
              "H|[m R.L.]|[kN]|[mm]|[mm]|EQU|STR/GEO|SLS\n"
              "R|-12.00|1500|11.2 |8.1|Passed|Passed|Failed\n"
              "R|-13.00|1650|12.5|9|Failed|Passed|Passed\n");
    // The dump goes level by level, the table CPT by CPT, so the rows are regrouped. Limit state
    // 1b takes the first pair of CPTs of each level. A flag of 1 after the forces gives Ksi3 and 0
    // gives Ksi4.
    EXPECT_EQ(SectionText(report_, "VerifDesignLimitState1bTableSection"),
              "H|Number/Name|Level|Rs;d|Rb;d|Rc;d|Used xi\n"
              "H|CPT|[m R.L.]|[kN]|[kN]|[kN]|\n"
              "R|1:CPT-01|-12.00|400.500|1100.250|1500.750|Ksi3\n"
              "R|1:CPT-01|-13.00|410.000|1150.000|1560.000|Ksi3\n"
              "R|2:CPT-02|-12.00|380.000|1000.000|1380.000|Ksi4\n"
              "R|2:CPT-02|-13.00|390.000|1050.000|1440.000|Ksi4\n");
    // Limit state 2 takes the second pair of CPTs of each level. The value 300.125 shows that
    // three decimals survive.
    EXPECT_EQ(SectionText(report_, "VerifDesignLimitState2TableSection"),
              "H|Number/Name|Level|Rs;d|Rb;d|Rc;d|Used xi\n"
              "H|CPT|[m R.L.]|[kN]|[kN]|[kN]|\n"
              "R|1:CPT-01|-12.00|300.125|900.000|1200.125|Ksi3\n"
              "R|1:CPT-01|-13.00|310.000|950.000|1260.000|Ksi3\n"
              "R|2:CPT-02|-12.00|280.000|800.000|1080.000|Ksi4\n"
              "R|2:CPT-02|-13.00|290.000|850.000|1140.000|Ksi4\n");
    // The forces heading has no writer; the chapter has no design summary.
    EXPECT_EQ(SectionText(report_, "VerifDesignResultForcesSection"), "");
    EXPECT_EQ(report_.Sections.FindById("DesignSummaryResultSection"), nullptr);
}

TEST_F(ReportResults, VerificationDesignOnlyForTheDesignSubType)
{
    // The results are those of the test above; the sub type alone differs, so it decides that the
    // design tables stay out while the Results chapter remains.
    Build(1, 2, kDesignLevels);
    EXPECT_EQ(report_.Sections.FindById("VerifDesignOverviewTableSection"), nullptr);
    EXPECT_NE(report_.Sections.FindById("Results"), nullptr);
}

TEST_F(ReportResults, DutchTitlesKeepTheEnglishModelName)
{
    // The language is set before Build because the titles checked below are stored in the section
    // tree when it is built.
    SetOutputLanguageCell(lnDutch);
    // One type is enough for the note about the missing level, since type 1 is the one without a
    // level at CPT-02.
    Build(0, 4, NetResults(1));
    EXPECT_EQ(report_.Sections.FindById("Results")->Title,
              "Bearing Piles (EC7-NL): Resultaten van de optie Voorontwerp-PPN's en netto draagkracht");
    const std::string table = SectionText(report_, "PrelNetBearResultTableSection0");
    // Cuts the table at its first line end to compare just the upper header line, where the Dutch
    // names stand.
    EXPECT_EQ(table.substr(0, table.find('\n')), "H|Nummer/Naam|PPN|Maaiveld|Rb;d|Rs;d|Fnk;d|Rc;net;d");
    EXPECT_NE(table.find("R  ******* : Geen correct PPN gevonden, weergegeven krachten berekend bij diepste niveau "
                         "traject.\n"),
              std::string::npos);
}

TEST(ReportCells, CPTCellHoldsTheWholeName)
{
    // The whole name (a name too wide for its column wraps within its cell when laid out), with
    // the numbering the number and ":" before it.
    struct Case {
        bool numbering;
        // Counts from 0, while the cell shows it from 1: 9 gives "10:". Without the numbering it
        // does not appear in the cell.
        int number;
        const char* name;
        const char* cell;
    } cases[] = {
        {false, 0, "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {false, 0, "CPT000000063044", "CPT000000063044"},
        {false, 0, "CPT 1", "CPT 1"},
        {true, 0, "CPT", "1:CPT"},
        {true, 9, "ABCDEFGHI", "10:ABCDEFGHI"},
        {true, 0, "CPT000000063044", "1:CPT000000063044"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CPTCellText(c.numbering, c.number, c.name), c.cell);
    }
}

TEST(ReportCells, FixedNotation)
{
    EXPECT_EQ(Fixed(6, 2, -14.5), "-14.50");
    // The text has 8 characters for a width of 9, so the result is not padded to the width.
    EXPECT_EQ(Fixed(9, 3, 1100.25), "1100.250");
    // A value equal to the mark means that there is no level, so the given stars replace it.
    EXPECT_EQ(LevelOrStars(999998.999, 999998.999, "********"), "********");
    // A level just below the mark prints whole, never rounded into the mark's value.
    EXPECT_EQ(LevelOrStars(999998.99, 999998.999, "********"), "999998.99");
    // Not-a-number compares unequal to everything, the mark included, so an equality test alone
    // would let it through as a level.
    EXPECT_EQ(LevelOrStars(std::nan(""), 999998.999, "***"), "***");
    // The separator holds until the end of the scope, so the checks that expect a full stop have
    // to come before this line.
    TDecimalSeparatorScope comma(',');
    EXPECT_EQ(Fixed(6, 2, -14.5), "-14,50");
}

} // namespace

namespace {

// The pile-factor table takes alpha_p from the dump, or the user's where the type has one of its own.
TEST_F(ReportResults, PileFactorTableShowsTheUsersOwnAlphaP)
{
    // Both passes use the same dump and the same factor of 0.55; only the mark that makes it the
    // user's own value changes.
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own alpha_p" : "alpha_p of the type's code");
        // A fresh project each time, so that no mark of the first pass is left in the second.
        project_ = Project(0, 0, 3);
        auto mark = [own](TPLBearingPileType& T) {
            T.PileType = kPileTypeUserVibrating; // a type of its own: its alpha_p may be given or by code
            T.PileClassPileType = own ? kPileTypeUserValue : 0;
            T.PileClassFactor = 0.55;
        };
        // The types are marked in the project's list and in the list of selected types, so the
        // outcome does not depend on which of the two the report reads. This has to happen before
        // the dump is written from the project.
        for (int i = 0; i < project_->BearingPileTypes->Count(); ++i)
            mark(project_->BearingPileTypes->GetType(i));
        // The list of selected types may be absent.
        if (project_->CalcControl->SelectedBearingPileTypes)
            for (int i = 0; i < project_->CalcControl->SelectedBearingPileTypes->Count(); ++i)
                mark(project_->CalcControl->SelectedBearingPileTypes->GetType(i));
        Lines results = {"[PRELIMINARY DESIGN RESULTS]", "3", "1", "1"};
        results = results + Pile("Type 1") + Lines{"[FIXED RESULTS]"} +
                  Table(10, {"1 -12.00 1200 800 2000 1500 90 150 0.50 'CPT-01'"}) +
                  Lines{"[NEN AVERAGE PILE FACTORS]"} + Table(5, {"1 0.01 0.006 0.7 'CPT-01'"}) +
                  Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};
        TestDoc::InputFileName(report_) = WriteDump(*project_, results);
        report_.SetReportSettings(&settings_);
        report_.BuildReport();
        const std::string t = SectionText(report_, "PileFactorsByPileTableSection0");
        // Alpha_p is the last cell of the row, with four decimals: 0.5500 from the type or 0.7000
        // from the dump. In the first pass the type holds 0.55 as well, so finding 0.7000 proves
        // that an unmarked factor is ignored.
        EXPECT_NE(t.find(own ? "|0.5500\n" : "|0.7000\n"), std::string::npos) << t;
        // The next pass replaces the project and the dump, so the report has to let go of them
        // first.
        report_.FinishReport();
    }
}

} // namespace
