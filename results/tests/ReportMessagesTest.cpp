// The errors-and-warnings and remarks lists of the report.
#include <algorithm>

#include "MKNumbers.h"
#include "MPLReportMessageLists.h"
#include "PLBearingPileType.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLPositionList.h"
#include "PLTypeTPList.h"
#include "ReportWriterTestSupport.h"

namespace {

using writertest::Report;

// Compares whole lines, so one differing character or space counts as absent. The tests use it
// where the place of a line in the list is not what they check.
bool Has(const std::vector<std::string>& Rows, const std::string& Line)
{
    return std::find(Rows.begin(), Rows.end(), Line) != Rows.end();
}

// The class follows from Delta as a share of Mean. A share of 30% gives 25 m, 40% gives 20 m, 45%
// and 50% give 15 m; a limit belongs to the class below it, so 50.01% already gives 0, no class.
// With both Almere rules 60% still gives 10 m. A Delta and Mean of zero must give 25 m without a
// division by zero.
TEST(ReportMessages, CPTDistanceClass)
{
    struct Case {
        double Delta, Mean;
        bool Almere;
        // The expected distance in metres, or 0 when the share falls in no class.
        int D;
    } cases[] = {
        {45, 100, false, 15}, {60, 100, true, 10}, {60, 100, false, 0}, {30, 100, false, 25},
        {0, 0, false, 25},    {40, 100, false, 20}, {50, 100, false, 15}, {50.01, 100, false, 0},
    };
    // The one flag of the case switches both Almere rules together; the line after the loop covers
    // one rule without the other.
    for (const Case& c : cases)
        EXPECT_EQ(CPTDistanceClass(c.Delta, c.Mean, c.Almere, c.Almere), c.D) << c.Delta << "/" << c.Mean;
    EXPECT_EQ(CPTDistanceClass(60, 100, true, false), 0); // both Almere rules are needed
}

// Each case leads through CPTDistanceClass to the printed text: 45 of 100 gives 15 m, 60 of 100
// gives 10 m with the Almere rules and an extra line naming them, and 60 without them gives class
// 0 and no distance lines at all. The 18.03 m comes from the CPT positions of the support project.
TEST(ReportMessages, CPTDistanceRemarks)
{
    struct Case {
        double Delta;
        bool Almere;
        std::vector<std::string> Lines; // after the survey paragraph
    } cases[] = {
        {45, false,
         {" ",
          "Performing the check on NEN 9997-1+C2:2017 art. 3.2.3, the average distance between the different "
          "CPT's used for this check is 15 m.",
          "In the plan, the average distance from each CPT used for this check to its nearest other CPT is 18.03 m.",
          "The requirements set by NEN 9997-1+C2:2017 art. 3.2.3 are met."}},
        {60, true,
         {" ",
          "Performing the check on NEN 9997-1+C2:2017 art. 3.2.3, the average distance between the different "
          "CPT's used for this check is 10 m.",
          "This is the distance as prescribed by the extra Almere rule.",
          "In the plan, the average distance from each CPT used for this check to its nearest other CPT is 18.03 m.",
          "The requirements set by NEN 9997-1+C2:2017 art. 3.2.3 are met."}},
        {60, false, {}},
    };
    for (const Case& c : cases) {
        Report r(0);
        r.G->MainCalculationType = 1;
        r.G->ReadFileVersion = 1007; // no variation lines
        r.G->CalculationOptions->UseAlmereRules = c.Almere;
        r.G->CalculationOptions->UseExtraAlmereRules = c.Almere;
        r.Dump->CPTTestLevelValue1 = c.Delta;
        r.Dump->CPTTestLevelValue2 = 100;
        TPLReportMessages m;
        AddBearingPileRemarks(r.Source(), m);
        // The first remark is the survey paragraph and is skipped. The range needs at least that
        // one remark, as begin() + 1 would otherwise lie past the end.
        EXPECT_EQ(std::vector<std::string>(m.Remarks.begin() + 1, m.Remarks.end()), c.Lines) << c.Delta;
    }
}

// File version 1008 is the first to bring the variation lines, and a verification is needed for
// them: the same project as a design keeps four remarks.
TEST(ReportMessages, VariationLinesFromVersion1008)
{
    Report r(0);
    r.G->MainCalculationType = 1;
    r.Dump->CPTTestLevelValue1 = 60; // no distance lines
    r.Dump->CPTTestLevelValue2 = 100;
    // The variation is stored as a fraction and printed as a percentage, 0.1534 as 15.34%. The
    // flag below it, not this number, is set by hand to say that the check failed.
    r.Dump->CPTTestLevelVariation = 0.1534;
    r.Dump->CPTTestLevelVariationOk = false;
    r.G->ReadFileVersion = 1008;
    TPLReportMessages m;
    AddBearingPileRemarks(r.Source(), m);
    ASSERT_EQ(m.Remarks.size(), 5u);
    EXPECT_EQ(m.Remarks[2], "The requirements set by NEN 9997-1+C2:2017 art. A.3.3.3 are not met. The variation "
                            "(15.34%) is too large (> 12%).");
    // The messages go to a new object, so that the count below holds the remarks of the design
    // alone.
    TPLReportMessages design;
    r.G->MainCalculationType = 0;
    AddBearingPileRemarks(r.Source(), design);
    EXPECT_EQ(design.Remarks.size(), 4u); // survey, blank, the two single-pile notes
}

// The warnings come as bits that add up. Bit 2 reports too few CPT's, and bits 1 and 4 together
// give the lines on coinciding CPT's and on their distance; these come with a heading and a
// closing blank line. Bit 16 adds its own paragraph and blank line without either, so 2 | 16 ends
// with two blank lines.
TEST(ReportMessages, CPTRequirementBits)
{
    struct Case {
        int Bits;
        std::vector<std::string> Lines;
    };
    const std::string limited =
        "Warning : From the somewhat limited test performed by this program it appears that not all piles are "
        "positioned within the prescribed area of the CPT's. It is possible that the foundation plan (piles and "
        "CPT's) do comply with this requirement. In this case that should be checked by the user itself.";
    const std::string heading =
        "The CPT's do not meet the requirements set by NEN 9997-1+C2:2017 art. 3.2.3 because :";
    const Case cases[] = {
        {0, {}},
        {16, {limited, " "}}, // no heading, no closing blank line
        {2 | 16, {heading, "- minimal two CPT's are required.", limited, " ", " "}},
        {1 | 4, {heading, "- two or more CPT's coincide (are at the same position)",
                 "- the maximum allowed center to center distance for CPT's is exceeded.", " "}},
    };
    for (const Case& c : cases) {
        Report r(0);
        r.Dump->CalculationWarnings.CPTPlanWarnings = c.Bits;
        TPLReportMessages m;
        AddCPTRequirementLines(r.Source(), m);
        EXPECT_EQ(m.ErrorsAndWarnings, c.Lines) << c.Bits;
        // Bit 16 alone must raise this flag too, although it gives no heading.
        EXPECT_EQ(m.HasCalculationWarnings, c.Bits > 0) << c.Bits;
    }
    Report r(0);
    // Bit 32 brings the two test level values into the list with two decimals, followed by the
    // line that declares the results invalid.
    r.Dump->CalculationWarnings.CPTPlanWarnings = 32;
    r.Dump->CPTTestLevelValue1 = 812.5;
    r.Dump->CPTTestLevelValue2 = 1400;
    TPLReportMessages m;
    AddCPTRequirementLines(r.Source(), m);
    ASSERT_EQ(m.ErrorsAndWarnings.size(), 6u);
    EXPECT_EQ(m.ErrorsAndWarnings[2], "- Delta Rc;cal;max = 812.50 kN  Rc;cal;max;gem = 1400.00 kN");
    EXPECT_EQ(m.ErrorsAndWarnings[4], "ALL THE RESULTS OF THIS CALCULATION ARE INVALID.");
}

// A share of 10 in 100 gives class 25 m, which would end in the remark that the requirements are
// met. Bit 16 casts doubt on that, so this remark must go while the distance itself is still
// reported.
TEST(ReportMessages, CPTWarningsSilenceTheRequirementsMetRemark)
{
    Report r(0);
    r.G->MainCalculationType = 1;
    r.G->SubCalculationType = 1;
    r.G->ReadFileVersion = 1007;
    r.Dump->CalculationWarnings.CPTPlanWarnings = 16;
    r.Dump->CPTTestLevelValue1 = 10;
    r.Dump->CPTTestLevelValue2 = 100;
    TPLReportMessages m;
    // Both lists are filled through the collecting function, because the remark depends on a
    // warning; AddBearingPileRemarks by itself would not fill the warnings.
    CollectReportMessages(r.Source(), m);
    EXPECT_TRUE(m.HasCalculationWarnings);
    EXPECT_FALSE(Has(m.Remarks, "The requirements set by NEN 9997-1+C2:2017 art. 3.2.3 are met."));
    EXPECT_TRUE(Has(m.Remarks, "Performing the check on NEN 9997-1+C2:2017 art. 3.2.3, the average distance between "
                               "the different CPT's used for this check is 25 m."));
}

// The flags alone bring the warnings, without any value set. The lines have a fixed order, ksi3
// before gamma;var, whatever the order in which the flags are set here.
TEST(ReportMessages, UserDefinedFactorsInDutch)
{
    Report r(1);
    r.Language = lnDutch;
    r.G->CalculationOptions->IsGammaVarOverruled = true;
    r.G->CalculationOptions->IsXi3Overruled = true;
    TPLReportMessages m;
    AddUserDefinedFactorWarnings(r.Source(), m);
    EXPECT_EQ(m.ErrorsAndWarnings,
              (std::vector<std::string>{
                  "Waarschuwing : De ksi3 (NEN 9997-1+C2:2017) is door de gebruiker zelf opgegeven. Een onderbouwing "
                  "van de van de NORM afwijkende waarde dient te worden bijgevoegd.",
                  "Waarschuwing : De gamma;var (NEN 9997-1+C2:2017) is door de gebruiker zelf opgegeven. Een "
                  "onderbouwing van de van de NORM afwijkende waarde dient te worden bijgevoegd."}));
}

// A pile type gets its heading only together with a warning below it. Type 0 warns through its
// shape and type 1 through its foot note, so both ways to a heading are covered before the case
// with neither.
TEST(ReportMessages, PileTypeWarningsKeepNoLoneHeading)
{
    Report r(0);
    r.G->SubCalculationType = 2; // the selected types
    TPLBearingPileType& first = r.G->CalcControl->SelectedBearingPileTypes->GetType(0);
    first.Shape = psRect;
    // The sides 0.2 and 0.4 have a ratio of 0.5, which is warned about; the 0.25 used further down
    // gives 0.8, which is not.
    first.RectWidth = 0.2;
    first.RectLength = 0.4;
    r.Dump->FootNoteWarnings.SetCount(2);
    // Foot notes go with the selected types by index, so item 1 must end up under the heading of
    // type 1.
    r.Dump->FootNoteWarnings.Items[1].WarningFootNoteDTable7c = true;
    r.Dump->FootNoteWarnings.Items[1].MaxDiameterAllowed = 0.5;
    TDecimalSeparatorScope comma(','); // the diameter with the report's separator, as all its numbers
    TPLReportMessages m;
    AddPileTypeWarnings(r.Source(), m);
    const std::string h0 = "Pile Type " + first.GetName() + ": ";
    const std::string h1 = "Pile Type " + r.G->CalcControl->SelectedBearingPileTypes->GetType(1).GetName() + ": ";
    ASSERT_EQ(m.ErrorsAndWarnings.size(), 6u);
    EXPECT_EQ(m.ErrorsAndWarnings[0], h0);
    EXPECT_EQ(m.ErrorsAndWarnings[1].substr(0, 40), "Warning : the ratio between the smallest");
    EXPECT_EQ(m.ErrorsAndWarnings[2], h1);
    EXPECT_EQ(m.ErrorsAndWarnings[3], "Warning : for this pile type, the (equivalent) diameter should not exceed 0,500 m!");
    EXPECT_EQ(m.ErrorsAndWarnings[5], "");

    // Without checks and foot notes nothing is left behind.
    first.RectLength = 0.25;
    r.Dump->FootNoteWarnings.SetCount(0);
    TPLReportMessages none;
    AddPileTypeWarnings(r.Source(), none);
    EXPECT_TRUE(none.ErrorsAndWarnings.empty());
}

// The length is the pile head level minus the tip level, checked against a minimum of 7 m. Three
// states follow: long piles, short piles and no piles.
TEST(ReportMessages, TensionPileWarnings)
{
    Report r(1);
    r.G->MainCalculationType = 1;
    r.G->SubCalculationType = 1;
    // The verification type: a low-vibration code would always warn; take a vibrating one.
    TPLBearingPileType& t = r.G->TensionPileTypes->GetType(0);
    t.TensionPileType = 0;
    t.Kind = tkTensionPile;
    r.G->CalcControl->SetTensionPileType(&t);
    // The checks below mean nothing without a chosen type, so the test stops here if the control
    // does not give it back.
    ASSERT_NE(r.G->CalcControl->GetTensionPileType(), nullptr);
    TPLReportMessages m;
    AddTensionPileWarnings(r.Source(), m);
    // Head -1, tips -14: Lmin = 13 m, no length warnings; the unit weight decides alone.
    for (const auto& line : m.ErrorsAndWarnings)
        EXPECT_EQ(line.find("length of the"), std::string::npos) << line;
    // The pile material must outweigh water by more than 1e-5 for the list to be empty. That
    // weight belongs to the support project, so the expectation holds under this condition.
    if (t.GetUnitWeightPileMaterial() > 1e-5 + r.G->CalculationOptions->UnitWeightWater) {
        EXPECT_TRUE(m.ErrorsAndWarnings.empty()); // no lone heading
    }

    // A pile of 6 m: shortest-pile warning and the closing line.
    for (int i = 0; i < r.G->TensionPilePositions->Count(); ++i)
        r.G->TensionPilePositions->GetPosition(i).PileHeadLevel = -8.0;
    TPLReportMessages short6;
    AddTensionPileWarnings(r.Source(), short6);
    // A heading, at least one warning and the closing line make three or more; the count is left
    // open for a warning on the unit weight.
    ASSERT_GE(short6.ErrorsAndWarnings.size(), 3u);
    EXPECT_TRUE(Has(short6.ErrorsAndWarnings,
                    "The length of the (shortest) pile is less then the required minimum value of 7 meters."));
    EXPECT_EQ(short6.ErrorsAndWarnings.back(),
              "When reviewing the following results, warnings listed above should be considered.");

    // Without positions there is no pile length, and no division anywhere.
    r.G->TensionPilePositions->ClearAll();
    TPLReportMessages empty;
    AddTensionPileWarnings(r.Source(), empty);
    EXPECT_FALSE(Has(empty.ErrorsAndWarnings,
                     "The length of the (shortest) pile is less then the required minimum value of 7 meters."));
}

// The checks come in a fixed order: the shape of the element, the eccentricity of its load, then
// the placement depth.
TEST(ReportMessages, ShallowFoundationChecks)
{
    Report r(2);
    TPLBearingPileType& footing = r.G->ShallowFoundationTypes->GetType(0); // 3.0 x 3.0 at F1
    footing.FoundationLength = 1.5;                                        // shorter than wide
    TPLLoad& column = r.G->Loads->GetLoad(0);
    // Half the width of 3.0 is 1.5, and 1.7 lies beyond it. The value is negative to show that the
    // size counts, whatever the sign.
    column.EccentricityLatitudinalULS = -1.7; // beyond the edge on the minus side
    r.Dump->CalculationWarnings.PlacementDepthTooShallow = true;
    TPLReportMessages m;
    AddShallowFoundationChecks(r.Source(), m);
    const auto& w = m.ErrorsAndWarnings;
    // The list may hold more lines than those compared here, so this sets a lower limit for the
    // indexing.
    ASSERT_GE(w.size(), 5u);
    EXPECT_EQ(w[0], "At element F1 the length is smaller than the width which can cause strange results!");
    EXPECT_EQ(w[1], "At element F1 half the width of the element is smaller than the eccentricity in that direction "
                    "for ULS (EQU/STR/GEO). This means that the vertical load is positioned next to the element, "
                    "not on it. This can cause strange results! ");
    // Placement depth -1.2 under a surface at 0: both elements lie 0.6 m deep or more, so no element
    // is named and the placeholder goes.
    EXPECT_EQ(w[2], "The placement depth of the element does not comply with NEN 9997-1+C2:2017 6.4(c). This level "
                    "should be at least 0.6 m below the surface level. Note: for elements placed alongside other "
                    "buildings, this demand is 0.8 m.");
    EXPECT_EQ(w[3], "");
    // Under a surface at 0 this is 0.4 m deep, less than the required 0.6 m, so the text now names
    // element F1 where the placeholder was dropped before.
    r.G->Profiles->GetProfile(0)->PlacementDepth = -0.4;
    TPLReportMessages named;
    AddShallowFoundationChecks(r.Source(), named);
    EXPECT_TRUE(Has(named.ErrorsAndWarnings,
                    "The placement depth of the element F1 does not comply with NEN 9997-1+C2:2017 6.4(c). This "
                    "level should be at least 0.6 m below the surface level. Note: for elements placed alongside "
                    "other buildings, this demand is 0.8 m."));
}

TEST(ReportMessages, TensionShareOfCohesiveLayers)
{
    Report r(1);
    r.G->MainCalculationType = 1;
    // Version 1007 keeps the variation lines out, and 60 of 100 below keeps the distance lines
    // out, so they do not mix with the remarks on tension.
    r.G->ReadFileVersion = 1007;
    r.Dump->CPTTestLevelValue1 = 60;
    r.Dump->CPTTestLevelValue2 = 100;
    // This share is already a percentage, unlike the variation at test level: 62.5 is printed as
    // 62.50% and lies above the limit of 50%.
    r.Dump->VerificationResults.VerifReal1 = 62.5;
    TPLReportMessages m;
    AddTensionPileRemarks(r.Source(), m);
    EXPECT_TRUE(Has(m.Remarks, "The (maximum) share of tension derived from cohesive layers (62.50%) in the total "
                               "tension is larger than 50% which is not allowed. This calculation and its result "
                               "are INVALID."));
    // The remark on the top angle closes the list even after the one that declares the result
    // invalid. The space at its end is part of the text compared.
    EXPECT_EQ(m.Remarks.back(),
              "When calculating the max. mobilized soil weight, the topangle is used according to NEN 9997-1+C2:2017. ");
}

} // namespace
