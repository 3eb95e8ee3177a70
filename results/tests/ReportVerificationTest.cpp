// The limit-state and shallow-foundation texts and tables, from verification results set field by
// field: verdict tolerances, the Sreq notes, the Sd cap, the settlement spread and the rotations.
#include <algorithm>

#include "MPLReportResultSections.h"
#include "MPLReportWriter.h"
#include "PLCalculationOptions.h"
#include "ReportDocumentTestSupport.h"

using namespace reportdoc;

namespace {

// A test calls Make for a project and a fresh results object, sets result fields directly, then
// calls Write for a section. No calculation runs, so a value can sit exactly on a limit.
class ReportVerification : public ReportTest {
protected:
    void Make(int Model, int Main, int Sub)
    {
        project_ = Project(Model, Main, Sub);
        results_ = std::make_unique<TPLDumpFile>();
    }
    std::string Write(const std::string& Id)
    {
        // One test writes several sections, so both lists are emptied first; otherwise the rows of
        // the previous section would lead the next text.
        header_.clear();
        rows_.clear();
        TPLReportWriter w{*project_, *results_, header_, rows_, report_, GetOutputLanguage(), true};
        // The shallow-foundation writer is tried only when the limit-state writer does not know
        // Id; an Id that neither knows fails the test instead of passing as empty text.
        const bool known = WriteLimitStateSection(w, Id) || WriteShallowFoundationSection(w, Id);
        EXPECT_TRUE(known) << Id;
        std::string out;
        for (const auto& l : rows_)
            out += l + "\n";
        // Tabs become bars so that empty cells can be seen in the expected strings; a row that
        // starts with a tab therefore starts with a bar.
        std::replace(out.begin(), out.end(), '\t', '|');
        return out;
    }
    std::unique_ptr<TPLGlobals> project_;
    std::unique_ptr<TPLDumpFile> results_;
    TPLReportDumpFile report_;
    std::vector<std::string> header_, rows_;
};

TEST_F(ReportVerification, ShallowFoundationVerdictTolerances)
{
    Make(2, 1, 1);
    TVerificationSFResults& sf = results_->VerificationSFResults;
    sf.FoundationCount = 2;
    // The load vd may exceed the resistance rd by 0.001 and still pass; an excess of 0.0011 fails.
    struct Case {
        double rd, vd;
        const char* verdict;
    } cases[] = {{100.0, 100.001, "  PASSED    "}, {100.0, 100.0011, "  FAILED    "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vd);
        for (int e = 1; e <= 2; ++e) {
            // Foundations are numbered from 1, so entry 0 is not filled.
            SFFoundationResultRec& f = sf.Foundations[static_cast<std::size_t>(e)];
            // Code1 1 prints as "Case A"; 0 prints as "NONE" and leaves the cells after the unit
            // empty.
            f.Code1 = e == 1 ? 1 : 0;
            // The resistances and loads of the vertical and horizontal checks all get the same
            // pair, so one case drives the verdict of the three tables.
            f.Values[8] = f.Values[10] = f.Values[12] = c.rd;
            f.Values[9] = f.Values[11] = f.Values[13] = c.vd;
            f.Values[14] = f.Values[15] = c.rd;
            f.Values[16] = c.vd;
        }
        const std::string undrained = Write("SFVerticalBearingCapUndrainedTableSection");
        // Element 1 in case A without squeeze: n.a. for the squeeze cells; element 2 has no case.
        // With a strip in the plan a unit column follows the case: the strip's forces per metre.
        EXPECT_EQ(undrained, "|F1|Case A |[kN]|" + Fixed(11, 2, c.vd) + "|100.00|n.a.|n.a.|n.a.|" +
                                 c.verdict + "\n|S1|NONE|[kN/m]||||||\n");
        EXPECT_NE(Write("SFVerticalBearingCapDrainedTableSection").find(c.verdict), std::string::npos);
        // At two decimals both loads read 100.00, so the verdict is what tells the two cases
        // apart.
        const std::string horizontal = Write("SFHorizontalBearingCapTableSection");
        EXPECT_NE(horizontal.find("|S1|[kN/m]|" + Fixed(9, 2, c.vd) + "|100.00|100.00|n.a.|" + c.verdict),
                  std::string::npos)
            << horizontal;
        // The text section has content only when the horizontal check fails; with a pass it is
        // empty.
        const bool note = !Write("SFHorizontalBearingCapTextSection").empty();
        EXPECT_EQ(note, std::string(c.verdict) == "  FAILED    ");
    }
}

TEST_F(ReportVerification, SettlementVerdictsAtATenthOfAMillimetre)
{
    Make(2, 1, 1);
    TVerificationSFResults& sf = results_->VerificationSFResults;
    sf.FoundationCount = 1;
    sf.Summary.SreqSTRGEO = 0.1;
    // f refers into the results, so a later change to it shows in the next Write.
    SFFoundationResultRec& f = sf.Foundations[1];
    f.Values[17] = 0.08;
    f.Values[18] = 0.05;
    f.Values[19] = 0.0201; // s1 + s2 exceeds Sreq by 0.0001: passes; s1;gd + s2 well within
    EXPECT_EQ(Write("SF1BCheckSettlementTableSection"), "|F1|0.080|0.050|0.020|  PASSED    |  PASSED    \n");
    // 0.08 + 0.02011 = 0.10011 exceeds Sreq by 0.00011 and fails, while 0.05 + 0.02011 = 0.07011
    // still passes. The printed cells stay the same, as 0.02011 also rounds to 0.020.
    f.Values[19] = 0.02011;
    EXPECT_EQ(Write("SF1BCheckSettlementTableSection"), "|F1|0.080|0.050|0.020|  FAILED    |  PASSED    \n");
}

// Within the spread: every settlement within half the average of the average.
TEST(ReportSettlementSpread, WithinHalfTheAverage)
{
    struct Case {
        double s[3];
        bool within;
    };
    // With three zeros both bounds are 0, so a settlement equal to its bound has to count as
    // within.
    const Case cases[] = {
        {{0.10, 0.10, 0.16}, true},  // average 0.12: 0.06 .. 0.18
        {{0.10, 0.10, 0.18}, true},  // average 0.126..: up to 0.19
        {{0.10, 0.10, 0.25}, false}, // average 0.15: the largest above 0.225
        {{0.02, 0.10, 0.12}, false}, // average 0.08: the smallest below 0.04
        {{0.00, 0.00, 0.00}, true},
    };
    for (const Case& c : cases) {
        auto sf = std::make_unique<TVerificationSFResults>();
        for (int e = 1; e <= 3; ++e)
            sf->Foundations[static_cast<std::size_t>(e)].Values[17] = c.s[e - 1];
        // Starts as the opposite of the expected answer, so a call that left it unset would fail
        // the check.
        bool within = !c.within;
        double average = 0, maximum = 0, minimum = 0;
        // Foundations 1 up to and including 3 take part, the same ones the loop filled.
        GetSettlementSpread(*sf, 1, 3, within, average, maximum, minimum);
        EXPECT_EQ(within, c.within) << c.s[0] << " " << c.s[1] << " " << c.s[2];
        EXPECT_NEAR(average, (c.s[0] + c.s[1] + c.s[2]) / 3, 1e-12);
        EXPECT_DOUBLE_EQ(maximum, std::max({c.s[0], c.s[1], c.s[2]}));
        EXPECT_DOUBLE_EQ(minimum, std::min({c.s[0], c.s[1], c.s[2]}));
    }
}

TEST_F(ReportVerification, PileLimitStateTexts)
{
    Make(0, 1, 1);
    project_->CalculationOptions->SuperstructureRigidity = 0;
    TVerificationResults& v = results_->VerificationResults;
    v.RigidityCode = 1;
    // A load equal to the resistance meets the requirement. There is no 0.001 margin as in the
    // shallow-foundation tables: 800.0001 against 800 below is already not met.
    v.VerifReal2 = 800.0;
    v.VerifReal3 = 800.0;
    v.NegSkinFriction[3] = 12.4;
    // 0.0001 still counts as no negative skin friction, even with 12.4 in the entry before it. At
    // 0.00011 the text gives the range instead, in whole kN: 12 to 0.
    v.NegSkinFriction[4] = 0.0001;
    const std::string equ = Write("VerificationOfLimitState1ASection");
    EXPECT_NE(equ.find("Fc;d =||800.000 [kN]\nRc;d =||800.000 [kN]\n\nThe requirements of limit state EQU are met"),
              std::string::npos)
        << equ;
    EXPECT_NE(equ.find("negative skin friction does not occur at all."), std::string::npos);
    v.VerifReal2 = 800.0001;
    v.NegSkinFriction[4] = 0.00011;
    const std::string equ2 = Write("VerificationOfLimitState1ASection");
    EXPECT_NE(equ2.find("are NOT met"), std::string::npos);
    EXPECT_NE(equ2.find("vary from 12 [kN] to 0 [kN] per pile."), std::string::npos) << equ2;

    VerificationSummaryRec& s = v.Summary;
    // An Sd of 150 m is printed as 99.000, the largest value the text shows, and is still judged
    // against Sreq.
    s.SdSTRGEO = 150.0;
    s.SreqSTRGEO = 0.15;
    s.SdSLS = 0.02;
    // 0.10 differs from the imposed 0.05 m, which brings up the note on a user-defined Sreq.
    s.SreqSLS = 0.10;
    // Rotations are held as the denominator of 1 / n, so a larger number is a smaller rotation. 1
    // / 250 stays within the required 1 / 100 but exceeds the 1 / 300 of the serviceability state,
    // hence met in one text and not met in the other.
    s.RotationSTRGEO = 250.4;
    s.RotationReqSTRGEO = 100;
    s.RotationSLS = 250.4;
    s.RotationReqSLS = 300;
    const std::string str = Write("VerificationOfLimitState1BSection");
    EXPECT_NE(str.find("Sd   =||99.000 [m]\nSreq =||0.150 [m]\n\n\nThe settlement requirements of limit state STR/GEO "
                       "are NOT met"),
              std::string::npos)
        << str;
    EXPECT_NE(str.find("1 / 250 [--]"), std::string::npos) << str;
    EXPECT_NE(str.find("rotation requirements of limit state STR/GEO are met"), std::string::npos);
    const std::string sls = Write("VerificationOfLimitState2Section");
    EXPECT_NE(sls.find("Sreq =||0.100 [m]\n\nNote: The user-defined Sreq differs from the imposed value (0.05 m)"),
              std::string::npos)
        << sls;
    EXPECT_NE(sls.find("The rotation requirements of the Serviceability Limit State are NOT met"), std::string::npos);

    // The results stay as they are; changing the project's option alone brings in the sentence on
    // a rigid superstructure.
    project_->CalculationOptions->SuperstructureRigidity = 1;
    EXPECT_NE(Write("VerificationOfLimitState1BSection").find("As the superstructure was indicated to be rigid"),
              std::string::npos);
}

TEST_F(ReportVerification, ShallowFoundationTextsTakeTheirOwnSreq)
{
    Make(2, 1, 1);
    results_->VerificationSFResults.Summary.SreqSTRGEO = 0.15;
    results_->VerificationSFResults.Summary.SreqSLS = 0.05;
    // If the section read the pile summary, it would print 0.000 instead of 0.150.
    results_->VerificationResults.Summary.SreqSTRGEO = 0.0; // a shallow-foundation run fills no pile summary
    EXPECT_EQ(Write("VerificationOfLimitState1BSection"),
              "Required by NEN 9997-1+C2:2017 art. 2.4.9: Sd <= Sreq.\nSreq = 0.150 [m] Sd = s1;d + s2;d\n");
    const std::string sls = Write("VerificationOfLimitState2Section");
    EXPECT_NE(sls.find("Seq = 0.050   Sd = s1;d + s2;d\n"), std::string::npos) << sls;
    // Sreq equals the imposed 0.05 m here, so no note follows.
    EXPECT_EQ(sls.find("Note:"), std::string::npos);
}

} // namespace

namespace {

// Tension results of one CPT, one pile type, one group and one level with the given share of
// cohesive layers.
std::unique_ptr<TPLDumpFile> TensionResults(double CohesiveShare)
{
    auto d = std::make_unique<TPLDumpFile>();
    d->TensionCPTCount = 1;
    d->PileTypeCount = 1;
    d->PileGroupCount = 1;
    d->LevelCount = 1;
    // Indices start at 1, so one entry per dimension needs length 2.
    d->TensionResultsKsi3.SetLengths({2, 2, 2, 2});
    TensionCURResultsRec& r = d->TensionResultsKsi3.At(1, 1, 1, 1);
    r.LevelCount = 1;
    // This level stands for a missing one and is printed as asterisks.
    r.Level = 999999.0;
    r.ResultValue5 = CohesiveShare;
    return d;
}

TEST(ReportTension, CohesiveLayerExcessAboveFiftyPercent)
{
    // The limit is 50 per cent with a margin of 0.001. The two zeros count from 0 and select the
    // entry stored at index 1.
    EXPECT_FALSE(HasCohesiveLayerExcess(*TensionResults(50.001), 0, 0));
    EXPECT_TRUE(HasCohesiveLayerExcess(*TensionResults(50.0011), 0, 0));
}

TEST_F(ReportVerification, TensionKsi3TableMarksMissingLevels)
{
    Make(1, 0, 2);
    // Replaces the empty results from Make, and has to come before the writer is given *results_.
    results_ = TensionResults(12.5);
    header_.clear();
    rows_.clear();
    // Write does not try the tension sections, so the writer is set up here and the rows keep
    // their tabs.
    TPLReportWriter w{*project_, *results_, header_, rows_, report_, lnEnglish, false};
    ASSERT_TRUE(WriteTensionResultSection(w, "TensionCURResultKsi3TableSection0-0"));
    ASSERT_EQ(rows_.size(), 1u);
    EXPECT_EQ(rows_[0], "\tCPT-01\t******\t0.00\t0.00\t0.00\t12.50");
    EXPECT_EQ(header_[0], "\tName\tLevel\tRt;d\tMax. mobilized\tPile weight\tTension from");
}

} // namespace
