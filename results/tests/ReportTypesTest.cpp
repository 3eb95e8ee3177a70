// The foundation types and the foundation plan of the report's input chapter.
#include <algorithm>

#include "PLBearingPileType.h"
#include "PLCalculationOptions.h"
#include "PLPositionList.h"
#include "PLTypeSFList.h"
#include "ReportWriterTestSupport.h"

namespace {

using writertest::Cells;
using writertest::Report;

// Matches whole rows only: tabs, colons and trailing spaces count, so a fragment of a row is not
// found.
bool Has(const std::vector<std::string>& Rows, const std::string& Line)
{
    return std::find(Rows.begin(), Rows.end(), Line) != Rows.end();
}

// Checks the factor twice: first the formatter on bare loads, then the plan table, where the
// position's flag and the overruling option also decide what is printed.
TEST(ReportPlanSections, GammaVarOfAlternatingLoads)
{
    // The expected texts fit 1 + 0.25 * (Max - Min) / Max, capped at 1.50: loads 100 and 20 give 1
    // + 0.25 * 0.8 = 1.20, while 100 and -300 would give 2.00 and stop at the cap. A maximum of
    // zero would be a division by zero, hence "n.a.".
    struct Case {
        double Max, Min;
        const char* Text;
    } cases[] = {
        {100.0, -100.0, "1.50"}, // 1.25 + 0.25, at the limit
        {100.0, -300.0, "1.50"}, // limited
        {100.0, 20.0, "1.20"},
        {0.0, -50.0, "n.a."}, // no quotient without a maximum force
    };
    for (const Case& c : cases)
        EXPECT_EQ(GammaVarText(c.Max, c.Min, lnEnglish), c.Text) << c.Max << " / " << c.Min;

    Report r(1);
    TPLPosition& p = r.G->TensionPilePositions->GetPosition(0);
    p.UseAlternatingLoads = true;
    p.MaxForce = 100.0;
    p.MinForce = -100.0;
    auto cells = Cells(r.Lines(WriteFoundationPlanTable).Rows[0]);
    // Stops here on a short row, since cells 7 and 8 are read next.
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[7], "True");
    EXPECT_EQ(cells[8], "1.50");
    // A position without alternating loads shows the neutral factor 1.00, not "n.a.".
    r.G->TensionPilePositions->GetPosition(1).UseAlternatingLoads = false;
    EXPECT_EQ(Cells(r.Lines(WriteFoundationPlanTable).Rows[1])[8], "1.00");
    // The overruling option wins over the position: UseAlternatingLoads is still true for the
    // first pile, yet its row now reads "False" and "n.a.".
    r.G->CalculationOptions->IsGammaVarOverruled = true;
    cells = Cells(r.Lines(WriteFoundationPlanTable).Rows[0]);
    EXPECT_EQ(cells[7], "False");
    EXPECT_EQ(cells[8], "n.a.");
    EXPECT_EQ(r.Lines(WriteFoundationPlanComment).Rows.back(), "Note 2: See OVERRULED PARAMETERS for gamma;var");
}

TEST(ReportPlanSections, PlanCountsAndCollaboratingPiles)
{
    Report r(0);
    // With rigidity 0 each pile counts alone, so 1 is printed; with rigidity 1 all 9 piles of the
    // plan collaborate.
    r.G->CalculationOptions->SuperstructureRigidity = 0;
    auto rows = r.Lines(WriteFoundationPlanText).Rows;
    EXPECT_EQ(rows[0], "Number of piles :\t\t9");
    EXPECT_EQ(rows[1], "Number of collaborating piles* :\t\t1");
    r.G->CalculationOptions->SuperstructureRigidity = 1;
    EXPECT_EQ(r.Lines(WriteFoundationPlanText).Rows[1], "Number of collaborating piles* :\t\t9");
    // Only the model changes and the piles stay in the project, so the empty result shows that the
    // writer goes by the model.
    r.G->FoundationModel->Model = TPLModel::ShallowFoundations;
    EXPECT_TRUE(r.Lines(WriteFoundationPlanText).Rows.empty());
}

TEST(ReportPlanSections, ShallowFoundationPlanAndTypes)
{
    Report r(2);
    // Five positions sharing two types: one type row each, in the order of first use.
    TPLPositionSFList& list = *r.G->ShallowFoundationPositions;
    // Starts at 2 because the report already holds two positions. The index i % 2 gives F3 and F5
    // the first type and F4 the second, so types repeat without being neighbours.
    for (int i = 2; i < 5; ++i) {
        list.AddNew(-1);
        TPLPosition& p = list.GetPosition(i);
        p.SetName("F" + std::to_string(i + 1));
        p.SetFoundationType(&r.G->ShallowFoundationTypes->GetType(i % 2));
    }
    const auto types = r.Lines(WriteFoundationTypeDataTable);
    ASSERT_EQ(types.Rows.size(), 2u);
    EXPECT_EQ(types.Rows[0], "\tFooting 3.0 x 3.0\tRectangular elem.\t3.00\t3.00\tn.a.\tPrefab");
    EXPECT_EQ(types.Rows[1], "\tStrip 0.8\tStrip\t0.80\tn.a.\tn.a.\tPrefab");
    const auto plan = r.Lines(WriteFoundationPlanTable);
    ASSERT_EQ(plan.Rows.size(), 5u);
    EXPECT_EQ(plan.Rows[0],
              "\t1: F1\t6.00\t5.00\t0.00\tFooting 3.0 x 3.0\tCPT-01\tColumn load\tNone");
}

TEST(ReportTypeSections, PileDimensions)
{
    struct Case {
        int Shape;
        std::vector<std::string> Lines;
    };
    // One type carries the sizes of all three shapes at once, so the Shape set in the loop alone
    // decides which lines appear.
    TPLBearingPileType t;
    t.HollowExternalDiameter = 0.5;
    // The wall is half the difference of the diameters, in millimetres: (0.5 - 0.46) / 2 = 0.02 m,
    // printed as 20.0.
    t.HollowInternalDiameter = 0.46;
    t.LostTipBaseDiameter = 0.45;
    t.LostTipPileDiameter = 0.38;
    // Width is deliberately the larger side here: the report must order the sides by size, not by
    // field.
    t.RectWidth = 0.4;
    t.RectLength = 0.3;
    const Case cases[] = {
        {psHollow, {"\tDiameter at tip [m] :\t\t\t\t\t\t\t0.500", "\tWall thickness [mm] :\t\t\t\t\t\t\t20.0"}},
        {psLostTip,
         {"\tDiameter at tip [m] :\t\t\t\t\t\t\t0.450", "\tDiameter shaft [m] :\t\t\t\t\t\t\t0.380",
          "\tEffective heigth enlarged base [m] :\t\t\t\t\t\t\t0.000"}},
        {psRect, {"\tSmallest side pile tip [m] :\t\t\t\t\t\t\t0.300", "\tLargest side pile tip [m] :\t\t\t\t\t\t\t0.400"}},
    };
    Report r(0);
    for (const Case& c : cases) {
        t.Shape = static_cast<std::uint8_t>(c.Shape);
        TPLReportLines l;
        WritePileDimensions(r.Source(), t, l);
        // The two extra rows are the spacer and the heading. This must be an assertion that stops
        // the test, because begin() + 2 below needs at least two rows.
        ASSERT_EQ(l.Rows.size(), c.Lines.size() + 2) << c.Shape;
        EXPECT_EQ(l.Rows[0], "  ");
        EXPECT_EQ(l.Rows[1], "Pile dimensions :");
        EXPECT_EQ(std::vector<std::string>(l.Rows.begin() + 2, l.Rows.end()), c.Lines) << c.Shape;
    }
}

TEST(ReportTypeSections, UserDefinedBearingPile)
{
    Report r(0);
    TPLBearingPileType t;
    t.SetName("Eigen");
    t.PileType = kPileTypeUserVibrating;
    t.UserDefinedAsOverig = false;
    // This choice makes the sand factor below count as the user's own value, which is why the
    // report asks for evidence.
    t.SandExecutionPileType = kPileTypeUserValue;
    t.SandExecutionFactor = 0.0125;
    // Kind 0 takes the clay factor from the table, so the report cites table 7.d instead of
    // printing a number.
    t.ClayExecutionKind = 0;
    t.PileClassPileType = 3;
    t.Material = pmUserDefined;
    t.ElasticityModulus = 3.0e7;
    t.Shape = psRound;
    t.RoundDiameter = 0.4;
    TPLReportLines l;
    WritePerTypeText(r.Source(), t, TPLModel::BearingPiles, false, l);
    const auto& rows = l.Rows;
    EXPECT_TRUE(Has(rows, "Note: This user defined pile type is considered to be of a in place formed type."));
    EXPECT_TRUE(Has(rows, "alpha_s  Sand :\t\t\t\t\t\t\t\t0.0125"));
    EXPECT_TRUE(Has(rows, "Evidence to support chosen alpha_s should be provided."));
    EXPECT_TRUE(Has(rows, "alpha_s clay/loam/peat according to table 7.d, art. 7.6.2.3 (i)"));
    EXPECT_TRUE(Has(rows, "Youngs modulus pile in [kN/m2] :\t\t\t\t\t\t\t\t3.00000000000E+07"));
    EXPECT_TRUE(Has(rows, "beta (Shape factor) according to figure 7.i, NEN 9997-1+C2:2017. "));
    EXPECT_EQ(rows.back(), "  ");

    // A standard pile type has none of the user-defined block.
    t.PileType = 0;
    // A fresh list is needed: the rows of the first run would still contain the evidence line.
    TPLReportLines standard;
    WritePerTypeText(r.Source(), t, TPLModel::BearingPiles, false, standard);
    EXPECT_FALSE(Has(standard.Rows, "Evidence to support chosen alpha_s should be provided."));
}

TEST(ReportTypeSections, FootNoteOfTheTypesResultPosition)
{
    Report r(1);
    r.G->MainCalculationType = 1;
    r.G->SubCalculationType = 1;
    // The list must be sized before its first item is filled.
    r.Dump->FootNoteWarnings.SetCount(1);
    // The warnings come from these results, not from the type's own dimensions: 0.45 returns as
    // the 0.450 m limit in the second warning.
    r.Dump->FootNoteWarnings.Items[0] = {true, true, 0.45};
    TPLReportLines l;
    WritePerTypeText(r.Source(), r.G->TensionPileTypes->GetType(0), TPLModel::TensionPiles, false, l);
    EXPECT_TRUE(Has(l.Rows, "Warning : for this pile type, the diameter at base should not exceed the pile diameter "
                            "by more than 50 mm!"));
    EXPECT_TRUE(Has(l.Rows, "Warning : for this pile type, the (equivalent) diameter should not exceed 0.450 m!"));
    // Both warnings may appear without the line that declares the results invalid.
    EXPECT_FALSE(Has(l.Rows, "This means that all results for this pile type are in fact invalid (see footnote d, "
                             "table 7.c)."));
}

} // namespace
