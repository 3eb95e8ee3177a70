// The writers of the report's input chapter, rule by rule, on small projects made for a rule.
#include "MKNumbers.h"
#include "MKSoil.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLPositionList.h"
#include "PLSlopes.h"
#include "ReportWriterTestSupport.h"

namespace {

using writertest::Cells;
using writertest::Report;

// The report language is Dutch here, yet the model name is expected in English: it follows the
// interface language, while the labels of the general data follow r.Language.
TEST(ReportProjectSections, ModelIsNamedInTheInterfaceLanguage)
{
    Report r(2);
    r.Language = lnDutch;
    const auto l = r.Lines(WriteGeneralInputData);
    // A wrong row count ends the test at this ASSERT, so the indexing after it cannot run past the
    // end of the rows.
    ASSERT_EQ(l.Rows.size(), 1u);
    EXPECT_EQ(l.Rows[0], "Model\t\t\t\t\tShallow Foundations (EC7-NL)");
    const auto d = r.Lines(WriteGeneralReportData);
    ASSERT_EQ(d.Rows.size(), 8u);
    EXPECT_EQ(d.Rows[0], "Geotechnisch adviseur :\t\t\t\t\tGeotechniek Adviesbureau Noord");
    EXPECT_EQ(d.Rows[7], "Locatie project :\t\t\t\t\tHavenkwartier, kavel 12");
}

// The number of rows follows the superstructure: rigid (1) gives four, non-rigid (0) gives six,
// because a rotation line is added for each of the two limit states.
TEST(ReportProjectSections, RequirementsByRigidity)
{
    Report r(0);
    r.G->MainCalculationType = 1;
    TPLCalculationOptions& o = *r.G->CalculationOptions;
    o.SuperstructureRigidity = 1;
    EXPECT_EQ(r.Lines(WriteRequirements).Rows.size(), 4u);
    o.SuperstructureRigidity = 0;
    // The option holds the denominator of the rotation: 100 comes out as "1 / 100" in row 2.
    o.ReciprocalRotationULS = 100;
    o.ReciprocalRotationSLS = 0; // no rotation to print: no division, a defined text
    const auto l = r.Lines(WriteRequirements);
    ASSERT_EQ(l.Rows.size(), 6u);
    EXPECT_EQ(l.Rows[1], "Maximum allowed settlement in [m] :\t\t\t\t\t\t\t0.150");
    EXPECT_EQ(l.Rows[2], "Maximum allowed (relative) rotation :\t\t\t\t\t\t\t1 / 100");
    EXPECT_EQ(l.Rows[5], "Maximum allowed (relative) rotation :\t\t\t\t\t\t\tn.a.");
    r.G->FoundationModel->Model = TPLModel::ShallowFoundations; // one tab more for shallow foundations
    EXPECT_EQ(r.Lines(WriteRequirements).Rows[1], "Maximum allowed settlement in [m] :\t\t\t\t\t\t\t\t0.150");
}

// With no overrule flag set the section is one sentence. The two flags set here replace it with
// one line each, and the values get two decimals, so 1.1 becomes 1.10.
TEST(ReportProjectSections, OverruledParameters)
{
    Report r(0);
    EXPECT_EQ(r.Lines(WriteOverruledParameters).Rows,
              std::vector<std::string>{"All parameters according to standard."});
    TPLCalculationOptions& o = *r.G->CalculationOptions;
    o.IsXi4Overruled = true;
    o.Xi4 = 1.1;
    o.IsQbMaxOverruled = true;
    o.QbMax = 12.5;
    const auto l = r.Lines(WriteOverruledParameters);
    // The comparison is exact, down to the number of tabs and the space after the colon of the
    // Qb;max line.
    EXPECT_EQ(l.Rows, (std::vector<std::string>{"User defined Factor xi4 [-] :\t\t\t\t\t\t\t\t1.10",
                                                "User defined Qb;max [MPa] : \t\t\t\t\t\t\t\t12.50"}));
    // Another model's overrules do not count.
    r.G->FoundationModel->Model = TPLModel::ShallowFoundations;
    // Both flags are still set, so the fall from two rows to one comes from the change of model
    // alone.
    EXPECT_EQ(r.Lines(WriteOverruledParameters).Rows.size(), 1u);
}

// One project is written first as a verification and then as a design, because the trajectory
// belongs to the design and must stay out of the verification.
TEST(ReportProjectSections, ModelOptionsOfTensionPiles)
{
    Report r(1);
    r.G->MainCalculationType = 1;
    r.G->SubCalculationType = 1;
    r.G->CalcControl->TensionPileTypeNumber = 999; // matches no type
    auto rows = r.Lines(WriteModelOptions).Rows;
    EXPECT_EQ(rows[0], "Selected pile types :");
    EXPECT_EQ(rows[1], "\t-n.a.");
    // All rows are searched, not one index, so a trajectory line at any place in the section fails
    // the test.
    for (const auto& row : rows)
        EXPECT_EQ(row.find("Trajectory"), std::string::npos) << row;
    r.G->MainCalculationType = 0;
    r.G->SubCalculationType = 4;
    r.G->CalcControl->NetBearingCapacity = 1200;
    rows = r.Lines(WriteModelOptions).Rows;
    // The block is counted back from the end, so the number of lines that the options before it
    // take does not matter. This needs at least seven rows.
    const std::vector<std::string> tail(rows.end() - 7, rows.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Trajectory", "\t-begin [m] :\t\t-8.00", "\t-end [m] :\t\t-18.00",
                                              "\t-interval [m] :\t\t0.50", "", "Net bearing capacity [kN] :\t\t\t\t1200",
                                              ""}));
}

// The changes go to the project's own list and not to the selected profiles. Clearing that list
// takes away the whole section, heading included, although the test leaves the selection alone.
TEST(ReportProjectSections, ExcavationUsesTheProjectsFirstProfile)
{
    Report r(0);
    // Code 1 is printed as Begemann; the soil table tests below use code 2 for a manual reduction.
    r.G->Profiles->GetProfile(0)->QcReductionType = 1;
    r.G->Profiles->GetProfile(0)->DistanceEdgePileToExcavation = 3.25;
    const auto l = r.Lines(WriteExcavationData);
    ASSERT_EQ(l.Rows.size(), 3u);
    EXPECT_EQ(l.Rows[1], "Reduction model :\t\tBegemann");
    EXPECT_EQ(l.Rows[2], "Distance edge pile to excavation boundary [m] :\t\t3.25");
    r.G->Profiles->ClearAll();
    EXPECT_TRUE(r.Lines(WriteExcavationData).Rows.empty());
}

TEST(ReportProjectSections, ShallowFoundationOptionsOfADesign)
{
    Report r(2);
    r.G->SubCalculationType = 6;
    // This factor gets four decimals. With the two decimals of most other values it would read
    // 0.83.
    r.G->CalculationOptions->LoadFactorULSToSLS = 0.8333;
    const auto rows = r.Lines(WriteCalculationOptions).Rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2], "Load factor Ultimate limit state / Serviceability limit state :\t\t\t\t\t\t\t0.8333");
    EXPECT_EQ(rows[3], "Use the 20% limit to determine the settlement.");
}

// With nothing selected the count lines still appear, with 0, but the table must drop its header
// together with its rows.
TEST(ReportCptSections, NoSelectedProfile)
{
    Report r(0);
    r.G->CalcControl->SelectedProfiles->ClearAll();
    EXPECT_EQ(r.Lines(WriteGeneralCptDataText).Rows, std::vector<std::string>{"Number of CPT's :\t\t\t\t\t0"});
    const auto table = r.Lines(WriteGeneralCptDataTable);
    EXPECT_TRUE(table.Header.empty());
    EXPECT_TRUE(table.Rows.empty());
    EXPECT_EQ(r.Lines(WriteSoilDataCount).Rows[0], "Number of soil profiles (= number of CPT's) :\t\t\t\t\t0");
    // Index 0 names no profile here, and the writer must then leave the lines empty. The lambda
    // fixes the index, since Lines takes a writer with two parameters, the source and the lines.
    EXPECT_TRUE(r.Lines([](const TPLReportSource& s, TPLReportLines& l) { WriteSoilDataText(s, 0, l); }).Rows.empty());
}

// The wording depends on the code, and whether there is a line at all depends on the model too:
// code 6 has a text for model 0 but none for model 1, and code 0 has none for model 2.
TEST(ReportCptSections, TimeOrderByModel)
{
    struct Case {
        int Model;
        int Code;
        const char* Line; // nullptr: no time-order line
    } cases[] = {
        {0, 0, "Timing of CPT's :\t\t\t\t\tCPT - Excavation - Install"},
        {1, 5, "Timing of CPT's :\t\t\t\t\tCPT - Install - Excavation"},
        {0, 6, "Timing of CPT's :\t\t\t\t\tboth before and after pile installation"},
        {1, 6, nullptr},
        {0, 7, nullptr},
        {2, 0, nullptr},
    };
    for (const Case& c : cases) {
        // A new project for each case keeps the codes of the case before from playing a part.
        Report r(c.Model);
        // The project's list and the selection both get the code, so the result does not hang on
        // which of the two the writer reads.
        for (auto* list : {r.G->Profiles.get(), r.G->CalcControl->SelectedProfiles.get()})
            for (int i = 0; i < list->Count(); ++i)
                list->GetCPT(i)->TimeOrderType = static_cast<std::uint8_t>(c.Code);
        const auto rows = r.Lines(WriteGeneralCptDataText).Rows;
        // Row 0 is the number of CPT's, so a time-order line makes two rows and its absence leaves
        // one.
        if (c.Line) {
            ASSERT_EQ(rows.size(), 2u) << c.Model << "/" << c.Code;
            EXPECT_EQ(rows[1], c.Line);
        } else {
            EXPECT_EQ(rows.size(), 1u) << c.Model << "/" << c.Code;
        }
    }
}

TEST(ReportCptSections, LongCptNameStandsWhole)
{
    Report r(1);
    r.G->CalcControl->SelectedProfiles->GetCPT(0)->SetName("CPT-Noordkade15");
    const auto l = r.Lines(WriteGeneralCptDataTable);
    ASSERT_EQ(l.Header.size(), 3u);
    EXPECT_EQ(l.Header[0], "\tName\tX-coor-\tY-coor-");
    EXPECT_EQ(l.Rows[0], "\tCPT-Noordkade15\t0.00\t0.00");
    // A row starts with a tab, so cell 0 is empty and the name stands in cell 1.
    EXPECT_EQ(Cells(l.Rows[1])[1], "CPT-02");
}

TEST(ReportSoilSections, UnknownSoilTypeGivesEmptyCellsAndTheNextLayerIsUnaffected)
{
    Report r(0);
    TPLGeometry1D& p = *r.G->CalcControl->SelectedProfiles->GetProfile(0);
    // The code is changed in the soil itself, found through the material name of layer 0, as the
    // table takes the type from the soil and not from the layer.
    TKSoil* first = r.Soils.FindSoil(p.GetMaterialName(0));
    ASSERT_NE(first, nullptr);
    const int code = first->SoilSoilType;
    first->SoilSoilType = 5; // no name in the layer tables
    const auto l = r.Lines([](const TPLReportSource& s, TPLReportLines& x) { WriteSoilDataTable(s, 0, x); });
    // The code is put back before the assertions, because a failing ASSERT leaves the test at once
    // and would skip the restore. The rows are already text by now and do not change with it.
    first->SoilSoilType = static_cast<std::int8_t>(code);
    ASSERT_EQ(static_cast<int>(l.Rows.size()), p.GetLayerCount());
    const auto c0 = Cells(l.Rows[0]);
    // The unknown type leaves its cell empty but does not drop it, so the columns stay in line.
    ASSERT_EQ(c0.size(), 7u);
    EXPECT_EQ(c0[6], "");
    const auto c1 = Cells(l.Rows[1]);
    // This needs layer 1 to have another soil than layer 0; the same soil would have carried code
    // 5 too.
    EXPECT_FALSE(c1[6].empty());
}

// The two soil tables print the same reduction differently: 12.5 has one decimal in
// WriteSoilDataTable and two in WriteSoilDataTable2, where the column also stands in the middle
// instead of at the end.
TEST(ReportSoilSections, ManualQcReductionAddsAColumn)
{
    {
        Report r(0);
        TPLGeometry1D& p = *r.G->CalcControl->SelectedProfiles->GetProfile(0);
        p.QcReductionType = 2;
        p.SetQcReduction(0, 12.5);
        const auto l = r.Lines([](const TPLReportSource& s, TPLReportLines& x) { WriteSoilDataTable(s, 0, x); });
        EXPECT_EQ(Cells(l.Header[0]).back(), "qc-reduc.");
        const auto cells = Cells(l.Rows[0]);
        if (!cells[6].empty()) {
            EXPECT_EQ(cells.back(), "12.5");
        }
    }
    {
        Report r(1);
        r.Language = lnDutch;
        TPLGeometry1D& p = *r.G->CalcControl->SelectedProfiles->GetProfile(0);
        p.QcReductionType = 2;
        p.SetQcReduction(0, 12.5);
        const auto l = r.Lines([](const TPLReportSource& s, TPLReportLines& x) { WriteSoilDataTable2(s, 0, x); });
        EXPECT_EQ(l.Header[0], "\tNummer\tBovenkant\tGrond-\tPhi\tqc-reduc-\tExtra WS\tExtra WS\tOCR\tGebruik");
        EXPECT_EQ(l.Header[2], "\t\t[m R.N.]\t\t[deg]\t[%]\t[kN/m2]\t[kN/m2]\t[-]\tberek.");
        const auto cells = Cells(l.Rows[0]);
        // Ten cells are the empty one before the first tab and nine columns; without the reduction
        // column there are nine cells, as the last check of this block expects.
        ASSERT_EQ(cells.size(), 10u);
        EXPECT_EQ(cells[5], "12.50");
        // The column follows the first profile: a standard profile after it shows "--".
        const auto second = r.Lines([](const TPLReportSource& s, TPLReportLines& x) { WriteSoilDataTable2(s, 1, x); });
        EXPECT_EQ(Cells(second.Header[0])[5], "qc-reduc-");
        EXPECT_EQ(Cells(second.Rows[0])[5], "--");
        // A manual profile after a standard first one gets no column: the format has none.
        p.QcReductionType = 0;
        r.G->CalcControl->SelectedProfiles->GetProfile(1)->QcReductionType = 2;
        const auto none = r.Lines([](const TPLReportSource& s, TPLReportLines& x) { WriteSoilDataTable2(s, 1, x); });
        EXPECT_EQ(Cells(none.Rows[0]).size(), 9u);
    }
}

TEST(ReportSoilSections, DecimalSeparatorInForce)
{
    // The separator must be in force before the writer runs, because the numbers become text
    // there. A whole number such as the 3 below shows no separator.
    TDecimalSeparatorScope comma(',');
    Report r(2);
    const auto l = r.Lines([](const TPLReportSource& s, TPLReportLines& x) { WriteSoilDataText(s, 0, x); });
    EXPECT_EQ(l.Rows[2], "Phreatic level in [m. reference level] :\t\t-1,00");
    EXPECT_EQ(l.Rows[4], "Concentration value according to Frohlich  [-] = \t\t3");
}

TEST(ReportLoadSections, LoadNamesAndSigns)
{
    Report r(2);
    TPLLoad& load = r.G->Loads->GetLoad(0);
    load.SetName("Load abcd efghijklmno"); // printed whole
    // The minus sign must reach the table: the eccentricity is printed as -0.25, not as its size.
    load.EccentricityLatitudinalULS = -0.25;
    const auto l = r.Lines(WriteSFVerticalLoadsTable);
    ASSERT_EQ(l.Header.size(), 3u);
    // The plan has a strip: a unit column follows the name, per metre for the strip's wall load.
    EXPECT_EQ(l.Rows[0], "\tLoad abcd efghijklmno\t[kN]\t-0.25\t0.00\t350.00\t0.00\t0.00\t280.00");
    EXPECT_EQ(Cells(r.Lines(WriteSFHorizontalLoadsTable).Rows[1]), (std::vector<std::string>{
                                                                      "", "Wall load", "[kN/m]", "0.00", "0.00", "0.00",
                                                                      "0.00", "90.00"}));
    // Without loads the header has to go as well, so that no empty table is left in the report.
    r.G->Loads->ClearAll();
    EXPECT_TRUE(r.Lines(WriteSFVerticalLoadsTable).Header.empty());
}

TEST(ReportLoadSections, Slopes)
{
    Report r(2);
    EXPECT_TRUE(r.Lines(WriteSFSlopeTable).Rows.empty());
    // The table was empty before this call, so the new slope is item 0.
    r.G->Slopes->AddNew(-1);
    TPLSlope& s = r.G->Slopes->GetSlope(0);
    s.SetName("Talud noord");
    s.BermWidth = 1.5;
    s.SlopeLength = 4.0;
    s.SlopeHeight = 2.0;
    // The project was built before the language changes; the writers look at the language when
    // they run.
    r.Language = lnDutch;
    const auto l = r.Lines(WriteSFSlopeTable);
    EXPECT_EQ(l.Header[0], "\tTalud\tBerm\tTalud\tHelling");
    EXPECT_EQ(l.Rows, std::vector<std::string>{"\tTalud noord\t1.50\t4.00\t2.00"});
    EXPECT_EQ(r.Lines(WriteSFSlopeComment).Rows[0],
              "NB: Het talud loopt altijd evenwijdig aan lange zijde van het funderingselement.");
}

} // namespace
