// Every section kind written by the section writer and read back by the dump reader with the
// fields that were written.
#include <functional>

#include "DumpTestSupport.h"
#include "MPKCalculationWarnings.h"
#include "MPLFootNoteWarnings.h"

using namespace dumptest;

namespace {

// The writer puts reals in their shortest round-trip form: they read back bit for bit.
constexpr double kRoundTrip = 0.0;

// Compares the levels read with those given to the writer. With flags false the dump is of a
// version that does not carry the Xi3 flags, and each Xi3Used must then read as false whatever the
// sample holds.
void ExpectLevels(const TPLDumpFile& d, const TPLDumpDesignLevels& w, bool flags)
{
    // A failed ASSERT leaves only this helper, not the calling test. It has to come before the
    // loop, which uses the count read to index the written vector.
    ASSERT_EQ(d.LevelCount, static_cast<int>(w.Levels.size()));
    EXPECT_EQ(d.PileTypeName, w.PileTypeName);
    for (int i = 1; i <= d.LevelCount; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        ResultRecBP r;
        d.GetLevelResult(i, r);
        // The reader numbers levels from 1 while the written vector starts at 0, so level 1 is
        // compared with element 0.
        const ResultRecBP& e = w.Levels[static_cast<std::size_t>(i) - 1];
        EXPECT_NEAR(r.Level, e.Level, kRoundTrip);
        EXPECT_EQ(r.MaxBearingCapacity, e.MaxBearingCapacity);
        EXPECT_EQ(r.SettlementSTRGEO, e.SettlementSTRGEO);
        EXPECT_EQ(r.SettlementSLS, e.SettlementSLS);
        EXPECT_EQ(r.EQUPassed, e.EQUPassed);
        EXPECT_EQ(r.STRGEOPassed, e.STRGEOPassed);
        EXPECT_EQ(r.SLSPassed, e.SLSPassed);
        // The count must match before the loop, because it bounds the access to both Forces
        // arrays. Those are used from index 1, like the CPT numbers.
        ASSERT_EQ(r.CPTCount, e.CPTCount);
        for (int j = 1; j <= r.CPTCount; ++j) {
            const ResForceRec& a = r.Forces[static_cast<std::size_t>(j)];
            const ResForceRec& b = e.Forces[static_cast<std::size_t>(j)];
            EXPECT_EQ(a.NameLS1B, b.NameLS1B);
            EXPECT_NEAR(a.RsdLS1B, b.RsdLS1B, kRoundTrip);
            EXPECT_NEAR(a.RbdLS1B, b.RbdLS1B, kRoundTrip);
            EXPECT_NEAR(a.RcdLS1B, b.RcdLS1B, kRoundTrip);
            EXPECT_EQ(a.NameLS2, b.NameLS2);
            EXPECT_NEAR(a.RsdLS2, b.RsdLS2, kRoundTrip);
            EXPECT_NEAR(a.RbdLS2, b.RbdLS2, kRoundTrip);
            EXPECT_NEAR(a.RcdLS2, b.RcdLS2, kRoundTrip);
            EXPECT_EQ(a.Xi3Used, flags && b.Xi3Used);
        }
    }
}

// Looks the factors up through the reader's getters by pile type and CPT number, so it also checks
// that each row was stored under the right pair of indices.
void ExpectFactors(const TPLDumpFile& d, int pileType, const TPLDumpPileFactors& f)
{
    for (const TPLDumpNENFactorRow& r : f.NENFactors) {
        NENAlphaSRec s;
        d.GetNENAlphaS(pileType, r.CPTIndex, s);
        EXPECT_NEAR(s.AlphaSSandGravel, r.AlphaSSandGravel, kRoundTrip);
        EXPECT_NEAR(s.AlphaSClayLoamPeat, r.AlphaSClayLoamPeat, kRoundTrip);
        EXPECT_NEAR(d.GetNENAlphaP(pileType, r.CPTIndex), r.AlphaP, kRoundTrip);
    }
    // The EC7 factors are optional in the sample. When they are absent nothing is compared here,
    // so this does not prove that the reader's values stayed at their defaults.
    if (f.EC7) {
        EXPECT_NEAR(d.EC7Xi3, f.EC7->Xi3, kRoundTrip);
        EXPECT_NEAR(d.EC7Xi4, f.EC7->Xi4, kRoundTrip);
        EXPECT_NEAR(d.EC7GammaB, f.EC7->GammaB, kRoundTrip);
        EXPECT_NEAR(d.EC7GammaS, f.EC7->GammaS, kRoundTrip);
        EXPECT_EQ(d.EC7Xi3Used, f.EC7->Xi3Used);
    }
}

// Serves the three result kinds: 2 for iteration, 3 for fixed and 4 for net. It walks the rows
// that were written, not all the places the counts allow, so a sample may leave rows out.
void ExpectPrel(const TPLDumpFile& d, const TPLDumpPrelSection& s, int kind)
{
    ASSERT_EQ(d.PileTypeCount, s.PileTypeCount);
    // Only iteration results are stored per level, so the level count is compared for kind 2
    // alone.
    if (kind == 2) {
        ASSERT_EQ(d.LevelCount, s.LevelCount);
    }
    for (int p = 1; p <= s.PileTypeCount; ++p) {
        const TPLDumpPrelPile& pile = s.Piles[static_cast<std::size_t>(p) - 1];
        for (const TPLDumpPrelRow& w : pile.Rows) {
            SCOPED_TRACE("pile " + std::to_string(p) + " CPT " + std::to_string(w.CPTIndex));
            PrelResultRec r;
            // Iteration rows need the level index as well as pile type and CPT. For the other
            // kinds the level is not part of the key.
            if (kind == 2)
                d.GetPrelIndiResult(p, w.LevelIndex, w.CPTIndex, r);
            else
                d.GetPrelResult(p, w.CPTIndex, r);
            // The getter gathers one record from several places: the row count from the section,
            // the name, beta and shape factor from the pile type's intro, and the rest from the
            // row.
            EXPECT_EQ(r.RowCount, s.RowCount);
            EXPECT_EQ(r.PileTypeName, pile.Intro.PileTypeName);
            EXPECT_NEAR(r.Beta, pile.Intro.Beta, kRoundTrip);
            EXPECT_NEAR(r.ShapeFactorS, pile.Intro.ShapeFactorS, kRoundTrip);
            EXPECT_EQ(r.CPTName, w.CPTName);
            EXPECT_NEAR(r.GroundLevel, w.GroundLevel, kRoundTrip);
            EXPECT_EQ(r.LevelText, w.LevelText);
            EXPECT_EQ(r.Rb, w.Rb);
            EXPECT_EQ(r.Rs, w.Rs);
            EXPECT_EQ(r.FnsfD, w.FnsfD);
            // For fixed results the net value is expected to be derived from the others, Rc;d less
            // Fnsf;d, so the RcNetD in the sample row is not used. For kinds 2 and 4 it must come
            // back as written.
            EXPECT_EQ(r.RcNetD, kind == 3 ? w.RcD - w.FnsfD : w.RcNetD);
            EXPECT_EQ(r.RcCalMax, w.RcCalMax);
            EXPECT_EQ(r.RcD, w.RcD);
            EXPECT_EQ(r.FnsfK, w.FnsfK);
        }
        ExpectFactors(d, p, pile.Factors);
        // The name must lead back to the same one-based index, so the pile types in a sample need
        // distinct names.
        EXPECT_EQ(d.FindPileTypeIndex(pile.Intro.PileTypeName), p);
    }
}

// Follows the tension section's references: the result rows hold no CPT, pile type or group
// themselves but point to an info row, and the reader must have stored them under that row's
// indices.
void ExpectTension(const TPLDumpFile& d, const TPLDumpTensionSection& t)
{
    // The reader's kind is one lower than the number in the section: kind 7 gives ResultKind 6.
    EXPECT_EQ(d.ResultKind, t.Kind - 1);
    EXPECT_EQ(d.TensionCPTCount, t.CPTCount);
    EXPECT_EQ(d.PileTypeCount, t.PileTypeCount);
    EXPECT_EQ(d.PileGroupCount, t.PileGroupCount);
    // Group 1 has three members, group 2 one: the second length is 4.
    EXPECT_EQ(d.PileGroups.Length(1), 4u);
    CURPileGroupsRec g;
    // The arguments are the group and then the member, both from 1. PileCount is that of the whole
    // group, so the third member of group 1 reports 3.
    d.GetCURPileGroup(1, 3, g);
    EXPECT_EQ(g.PileCount, 3);
    EXPECT_EQ(g.PileName, "P3");
    d.GetCURPileGroup(2, 1, g);
    EXPECT_EQ(g.PileCount, 1);
    EXPECT_EQ(g.PileName, "P9");
    // Group 2 has no second member, but the place lies within the array because group 1 is larger.
    // The getter must then overwrite g with an empty record; the count of 1 from the call before
    // must not remain.
    d.GetCURPileGroup(2, 2, g);
    EXPECT_EQ(g.PileCount, 0);
    EXPECT_EQ(d.PileGroupsC.At(1, 2).PileName, "P2");
    for (const TResultInfoKsiRec& i : t.InfoKsi) {
        AlphaTUsedRec a;
        d.GetTensionCURAlphaUsed(i.CPTIndex, i.PileTypeIndex, i.PileGroupIndex, a);
        EXPECT_NEAR(a.AlphaTOverall, i.AlphaTOverall, kRoundTrip);
        EXPECT_NEAR(a.AlphaTSandGravel, i.AlphaTSandGravel, kRoundTrip);
        EXPECT_NEAR(a.AlphaTClayPeatLoam, i.AlphaTClayPeatLoam, kRoundTrip);
    }
    for (const ResultKsiRec& r : t.ResultsKsi3) {
        // InfoRef counts from 1 while the vector starts at 0. An InfoRef of 0 would index out of
        // bounds, so samples need a valid reference in each row.
        const TResultInfoKsiRec& i = t.InfoKsi[static_cast<std::size_t>(r.InfoRef) - 1];
        TensionCURResultsRec e;
        d.GetTensionCURResult(i.CPTIndex, i.PileTypeIndex, i.PileGroupIndex, r.LevelIndex, e);
        EXPECT_EQ(e.InfoText1, i.InfoText1);
        EXPECT_EQ(e.InfoText2, i.InfoText2);
        EXPECT_EQ(e.LevelCount, i.LevelCount);
        EXPECT_NEAR(e.Level, r.Values[1], kRoundTrip);
        EXPECT_NEAR(e.RtD, r.Values[2], kRoundTrip);
        EXPECT_NEAR(e.RtSoilWeightD, r.Values[3], kRoundTrip);
        EXPECT_NEAR(e.PileWeight, r.Values[4], kRoundTrip);
        // The numbering shifts here: after Values[4] the next one compared is Values[6], which
        // belongs to ResultValue5. Values[5] is not checked by this helper.
        EXPECT_NEAR(e.ResultValue5, r.Values[6], kRoundTrip);
        EXPECT_NEAR(e.ResultValue6, r.Values[7], kRoundTrip);
        EXPECT_NEAR(e.ResultValue7, r.Values[8], kRoundTrip);
    }
    // The ksi4 results are only sampled: the second written row must stand at CPT 1, pile type 1,
    // group 1, level 2. The row is element 1 because the written vector starts at 0.
    EXPECT_NEAR(d.TensionResultsKsi4.At(1, 1, 1, 2).RtD, t.ResultsKsi4[1].Values[2], kRoundTrip);
    for (const TResultOverallRec& r : t.Overall) {
        const TResultInfoOverallRec& i = t.InfoOverall[static_cast<std::size_t>(r.InfoRef) - 1];
        TensionCURResultsOverallRec e;
        // Overall results have no CPT in their key, only pile type, group and level. Their seven
        // values map one to one onto the fields, without the shift of the ksi3 rows.
        d.GetTensionCUROverallResult(i.PileTypeIndex, i.PileGroupIndex, r.LevelIndex, e);
        EXPECT_EQ(e.PileTypeName, i.PileTypeName);
        EXPECT_EQ(e.LevelCount, i.LevelCount);
        EXPECT_EQ(e.KsiUsedText, r.KsiUsedText);
        EXPECT_NEAR(e.Level, r.Values[1], kRoundTrip);
        EXPECT_NEAR(e.RtDMin, r.Values[2], kRoundTrip);
        EXPECT_NEAR(e.RtDAvg, r.Values[3], kRoundTrip);
        EXPECT_NEAR(e.RtD, r.Values[4], kRoundTrip);
        EXPECT_NEAR(e.OverallValue5, r.Values[5], kRoundTrip);
        EXPECT_NEAR(e.OverallValue6, r.Values[6], kRoundTrip);
        EXPECT_NEAR(e.OverallValue7, r.Values[7], kRoundTrip);
    }
    EXPECT_EQ(d.LevelCount, 2); // the largest level count of the overall-info rows
    EXPECT_EQ(d.FindPileTypeIndex("Tube 300"), 1);
    // Parameters is dereferenced without a test, so a tension sample passed to this helper must
    // have it set.
    EXPECT_NEAR(d.TensionXi3, t.Parameters->Xi3, kRoundTrip);
    EXPECT_NEAR(d.TensionXi4, t.Parameters->Xi4, kRoundTrip);
    EXPECT_NEAR(d.TensionGammaSt, t.Parameters->GammaSt, kRoundTrip);
}

// Compares the summary shared by the pile, tension and SF verifications. The arguments are the
// record read and then the one written; the order matters because of the last two checks.
void ExpectSummary(const VerificationSummaryRec& a, const VerificationSummaryRec& b)
{
    EXPECT_NEAR(a.SdSTRGEO, b.SdSTRGEO, kRoundTrip);
    EXPECT_NEAR(a.SdSLS, b.SdSLS, kRoundTrip);
    EXPECT_NEAR(a.RotationSTRGEO, b.RotationSTRGEO, kRoundTrip);
    EXPECT_NEAR(a.RotationSLS, b.RotationSLS, kRoundTrip);
    EXPECT_NEAR(a.SreqSTRGEO, b.SreqSTRGEO, kRoundTrip);
    EXPECT_NEAR(a.SreqSLS, b.SreqSLS, kRoundTrip);
    EXPECT_EQ(a.SumCode1, b.SumCode1);
    EXPECT_EQ(a.RotationReqSTRGEO, b.RotationReqSTRGEO);
    EXPECT_EQ(a.SumCode2, b.SumCode2);
    EXPECT_EQ(a.RotationReqSLS, b.RotationReqSLS);
    // The maximum rotations are checked against zero, not against b: reading is expected to leave
    // them unset even if the written record held something.
    EXPECT_EQ(a.MaxRotationSTRGEO, 0.0);
    EXPECT_EQ(a.MaxRotationSLS, 0.0);
}

// Compares the part of the results that a pile verification and a verification with design have in
// common. The summary and VerifReal1 are left out, so a caller that needs the summary has to
// compare it itself.
void ExpectPileBlock(const TPLDumpFile& d, const TPLDumpPileVerification& p)
{
    const TVerificationResults& a = d.VerificationResults;
    const TVerificationResults& b = p.Results;
    EXPECT_EQ(a.RigidityCode, b.RigidityCode);
    EXPECT_EQ(a.VerifInt2, b.VerifInt2);
    EXPECT_EQ(a.VerifInt3, b.VerifInt3);
    // The number of CPT rows comes from the sample, since the results read are compared row by row
    // from index 1.
    for (int r = 1; r <= p.SondCount; ++r) {
        const auto at = static_cast<std::size_t>(r);
        EXPECT_EQ(a.SondResults[at].CPTName, b.SondResults[at].CPTName);
        EXPECT_EQ(a.SondResults[at].SondInt, b.SondResults[at].SondInt);
        for (std::size_t k = 1; k <= 5; ++k)
            EXPECT_NEAR(a.SondResults[at].SondValues[k], b.SondResults[at].SondValues[k], kRoundTrip);
        EXPECT_NEAR(a.ShaftLS1B[at], b.ShaftLS1B[at], kRoundTrip);
        EXPECT_NEAR(a.PointLS1B[at], b.PointLS1B[at], kRoundTrip);
        EXPECT_NEAR(a.ShaftLS2[at], b.ShaftLS2[at], kRoundTrip);
        EXPECT_NEAR(a.PointLS2[at], b.PointLS2[at], kRoundTrip);
    }
    EXPECT_NEAR(a.Beta, b.Beta, kRoundTrip);
    EXPECT_NEAR(a.ShapeFactorS, b.ShapeFactorS, kRoundTrip);
    EXPECT_NEAR(a.VerifReal2, b.VerifReal2, kRoundTrip);
    EXPECT_NEAR(a.VerifReal3, b.VerifReal3, kRoundTrip);
    // Here and in the next line whole containers are compared with exact equality. This works
    // because the reals come back bit for bit, and it covers elements that were never filled as
    // well.
    EXPECT_EQ(a.GoverningIndices, b.GoverningIndices);
    EXPECT_EQ(a.GoverningValues, b.GoverningValues);
    EXPECT_EQ(a.NegSkinFriction, b.NegSkinFriction);
}

// Compares the complete SF results: the summary, three parallel arrays per foundation, single
// values, the checks and a list of rows.
void ExpectSF(const TVerificationSFResults& a, const TVerificationSFResults& b)
{
    ExpectSummary(a.Summary, b.Summary);
    // Foundations, FoundationFlags and FundResults share one index from 1 to this count, so a
    // difference in the count must stop the helper before the loop.
    ASSERT_EQ(a.FoundationCount, b.FoundationCount);
    for (int i = 1; i <= a.FoundationCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(a.Foundations[at].Code1, b.Foundations[at].Code1);
        EXPECT_EQ(a.Foundations[at].Code2, b.Foundations[at].Code2);
        EXPECT_EQ(a.Foundations[at].Flag1, b.Foundations[at].Flag1);
        EXPECT_EQ(a.Foundations[at].Flag2, b.Foundations[at].Flag2);
        EXPECT_EQ(a.Foundations[at].Values, b.Foundations[at].Values);
        EXPECT_EQ(a.FoundationFlags[at], b.FoundationFlags[at]);
        EXPECT_EQ(a.FundResults[at].FundInts, b.FundResults[at].FundInts);
        EXPECT_NEAR(a.FundResults[at].FundReal1, b.FundResults[at].FundReal1, kRoundTrip);
        EXPECT_NEAR(a.FundResults[at].FundReal2, b.FundResults[at].FundReal2, kRoundTrip);
        EXPECT_EQ(a.FundResults[at].FundFlag, b.FundResults[at].FundFlag);
        EXPECT_EQ(a.FundResults[at].FundKind, b.FundResults[at].FundKind);
        EXPECT_EQ(a.FundResults[at].FundKindValues, b.FundResults[at].FundKindValues);
    }
    EXPECT_NEAR(a.MinRotationSTRGEO, b.MinRotationSTRGEO, kRoundTrip);
    EXPECT_NEAR(a.MinRotationSLS, b.MinRotationSLS, kRoundTrip);
    EXPECT_EQ(a.SFInts, b.SFInts);
    EXPECT_EQ(a.SFText1, b.SFText1);
    EXPECT_EQ(a.SFText2, b.SFText2);
    EXPECT_EQ(a.SFFlag1, b.SFFlag1);
    EXPECT_EQ(a.SFCode1, b.SFCode1);
    EXPECT_EQ(a.SFInt9, b.SFInt9);
    EXPECT_EQ(a.SFFlag2, b.SFFlag2);
    EXPECT_EQ(a.SFFlag3, b.SFFlag3);
    EXPECT_NEAR(a.SFReal3, b.SFReal3, kRoundTrip);
    EXPECT_EQ(a.SFFlag4, b.SFFlag4);
    // The checks are a fixed set numbered 1 to 7. The value is compared even for a check that does
    // not apply, so the dump must carry both parts.
    for (std::size_t k = 1; k <= 7; ++k) {
        EXPECT_EQ(a.SFChecks[k].Applies, b.SFChecks[k].Applies);
        EXPECT_NEAR(a.SFChecks[k].Value, b.SFChecks[k].Value, kRoundTrip);
    }
    // Like the foundations, the rows are used from index 1 and the count has to agree before they
    // are indexed.
    ASSERT_EQ(a.SFRowCount, b.SFRowCount);
    for (int i = 1; i <= a.SFRowCount; ++i) {
        EXPECT_EQ(a.SFRows[static_cast<std::size_t>(i)].RowInt, b.SFRows[static_cast<std::size_t>(i)].RowInt);
        EXPECT_EQ(a.SFRows[static_cast<std::size_t>(i)].RowValues,
                  b.SFRows[static_cast<std::size_t>(i)].RowValues);
    }
}

// A mix of set and unset flags: InstallationFactorAbove1 and PlacementDepthTooDeep stay false
// beside neighbours that are true, so a reader that mixes up two lines is noticed.
TPKCalculationWarnings SampleWarnings()
{
    TPKCalculationWarnings w;
    w.InstallationFactorAbove10 = true;
    w.CPTDepthInsufficient = true;
    // The plan warnings are an integer, not a flag. The sum of 20 would be lost if the reader only
    // accepted 1 here, as it does for the flags.
    w.CPTPlanWarnings = 16 + 4;
    w.KernelWarning2 = true;
    w.KernelWarning5 = true;
    w.PlacementDepthTooShallow = true;
    w.CompressibleLayersInPositiveZone = true;
    w.KernelWarning6 = true;
    return w;
}

TPLFootNoteWarnings SampleFootNotes()
{
    TPLFootNoteWarnings f;
    // The count is set first because the two assignments below index into Items.
    f.SetCount(2);
    // The values are the table 7c flag for note C, the flag for note D and the largest diameter.
    // The two entries have opposite flags, so swapped fields or swapped entries show up.
    f.Items[0] = {true, false, 0.45};
    f.Items[1] = {false, true, 0.0};
    return f;
}

// One round trip: write fills a dump of the given version and check looks at what the reader made
// of it. The name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores only.
struct Case {
    const char* name;
    int version;
    std::function<void(TPLDumpSectionWriter&)> write;
    std::function<void(const TPLDumpFile&)> check;
};

// The table is built on the first call and then kept, so it does not depend on the order in which
// static objects are set up. The samples are created anew in write and in check, which requires
// the sample functions to give the same data each time.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"DesignLevels", 1024, [](auto& w) { w.WritePreliminaryDesignLevels(SampleDesignLevels(3, 4)); },
         [](const TPLDumpFile& d) {
             // As for tension, the kind read is one lower than the kind written: design levels
             // give 0, iteration 1, fixed 2, net 3 and the kind without data 4.
             EXPECT_EQ(d.ResultKind, 0);
             ExpectLevels(d, SampleDesignLevels(3, 4), true);
             ExpectFactors(d, 1, SampleDesignLevels(3, 4).Factors);
         }},
        {"DesignLevelsWithoutFlags", 1007,
         [](auto& w) { w.WritePreliminaryDesignLevels(SampleDesignLevels(2, 3)); },
         [](const TPLDumpFile& d) { ExpectLevels(d, SampleDesignLevels(2, 3), false); }},
        {"Iteration", 1024, [](auto& w) { w.WriteIterationSection(SamplePrel(2)); },
         [](const TPLDumpFile& d) {
             EXPECT_EQ(d.ResultKind, 1);
             ExpectPrel(d, SamplePrel(2), 2);
         }},
        {"Fixed", 1024, [](auto& w) { w.WriteFixedSection(SamplePrel(3)); },
         [](const TPLDumpFile& d) {
             EXPECT_EQ(d.ResultKind, 2);
             ExpectPrel(d, SamplePrel(3), 3);
             PrelResultRec r;
             d.GetPrelResult(1, 1, r);
             EXPECT_EQ(r.RcNetD, 1050); // Rc;d 1200 - Fnsf;d 150
         }},
        {"Net", 1024, [](auto& w) { w.WriteNetSection(SamplePrel(4)); },
         [](const TPLDumpFile& d) {
             EXPECT_EQ(d.ResultKind, 3);
             ExpectPrel(d, SamplePrel(4), 4);
         }},
        {"NoData", 1024, [](auto& w) { w.WritePreliminaryDesignKind(5); },
         [](const TPLDumpFile& d) {
             // Only the kind is written, without results. The reader must accept that, report kind
             // 5 as 4 and leave the level count at zero.
             EXPECT_EQ(d.ResultKind, 4);
             EXPECT_EQ(d.LevelCount, 0);
         }},
        {"Tension7", 1024, [](auto& w) { w.WriteTensionSection(SampleTension(7)); },
         [](const TPLDumpFile& d) { ExpectTension(d, SampleTension(7)); }},
        {"Tension8", 1024, [](auto& w) { w.WriteTensionSection(SampleTension(8)); },
         [](const TPLDumpFile& d) { ExpectTension(d, SampleTension(8)); }},
        {"Tension9", 1024, [](auto& w) { w.WriteTensionSection(SampleTension(9)); },
         [](const TPLDumpFile& d) { ExpectTension(d, SampleTension(9)); }},
        {"TensionParametersOwnSection", 1024,
         [](auto& w) {
             // The tension section already brings its own parameters, and the separate section
             // sets the same three fields. The order of the two writes matters: turned round, the
             // sample's parameters would remain.
             w.WriteTensionSection(SampleTension(7));
             w.WriteTensionParameters({1.25, 1.15, 1.4});
         },
         [](const TPLDumpFile& d) {
             // The later reading wins.
             EXPECT_NEAR(d.TensionXi3, 1.25, kRoundTrip);
             EXPECT_NEAR(d.TensionXi4, 1.15, kRoundTrip);
             EXPECT_NEAR(d.TensionGammaSt, 1.4, kRoundTrip);
         }},
        {"PileVerification", 1024, [](auto& w) { w.WritePileVerification(SamplePileVerification(3)); },
         [](const TPLDumpFile& d) {
             // The summary is compared here because ExpectPileBlock does not include it.
             ExpectSummary(d.VerificationResults.Summary, SamplePileVerification(3).Results.Summary);
             ExpectPileBlock(d, SamplePileVerification(3));
             ExpectFactors(d, 1, SamplePileVerification(3).Factors);
         }},
        {"TensionVerification", 1024,
         [](auto& w) { w.WriteTensionVerification(SampleTensionVerification()); },
         [](const TPLDumpFile& d) {
             const TVerificationResults e = SampleTensionVerification();
             const TVerificationResults& a = d.VerificationResults;
             ExpectSummary(a.Summary, e.Summary);
             EXPECT_EQ(a.RigidityCode, 7); // SumCode1 1: the section's own integer
             // VerifReal1 is compared in this case only; the check for pile verifications passes
             // over it.
             EXPECT_NEAR(a.VerifReal1, e.VerifReal1, kRoundTrip);
             EXPECT_NEAR(a.VerifReal2, e.VerifReal2, kRoundTrip);
             EXPECT_NEAR(a.VerifReal3, e.VerifReal3, kRoundTrip);
             EXPECT_EQ(a.GoverningIndices, e.GoverningIndices);
             EXPECT_EQ(a.GoverningValues, e.GoverningValues);
         }},
        {"TensionVerificationRigidityKept", 1024,
         [](auto& w) {
             // The same sample with SumCode1 at 0 instead of 1. The section's own integer is then
             // not taken over, so RigidityCode reads 1 and not the 7 of the case before.
             TVerificationResults v = SampleTensionVerification();
             v.Summary.SumCode1 = 0;
             w.WriteTensionVerification(v);
         },
         [](const TPLDumpFile& d) { EXPECT_EQ(d.VerificationResults.RigidityCode, 1); }},
        {"SFVerification", 1024, [](auto& w) { w.WriteSFVerification(SampleSFVerification()); },
         [](const TPLDumpFile& d) { ExpectSF(d.VerificationSFResults, SampleSFVerification()); }},
        {"VerificationDesign", 1024,
         [](auto& w) {
             // One section carries both halves, the design levels and the pile verification. Each
             // half is checked with the helper that also serves its separate section.
             w.WriteVerificationDesign(SampleDesignLevels(2, 3, false), SamplePileVerification(3));
         },
         [](const TPLDumpFile& d) {
             EXPECT_EQ(d.ResultKind, 0);
             ExpectLevels(d, SampleDesignLevels(2, 3, false), true);
             ExpectPileBlock(d, SamplePileVerification(3));
         }},
        {"VerificationDesignOtherKind", 1024, [](auto& w) { w.WriteVerificationDesignKind(2); },
         [](const TPLDumpFile& d) {
             // Only the kind is written, so kind 2 gives ResultKind 1 and there are no levels to
             // read.
             EXPECT_EQ(d.ResultKind, 1);
             EXPECT_EQ(d.LevelCount, 0);
         }},
        {"CPTTestLevel1008", 1008,
         [](auto& w) {
             // The values are the two levels, the variation, whether the variation is acceptable,
             // and the count. The next case writes the same record as version 1007.
             w.WriteCPTTestLevel({-18.5, -19.25, 0.12, true, 7});
         },
         [](const TPLDumpFile& d) {
             EXPECT_NEAR(d.CPTTestLevelValue1, -18.5, kRoundTrip);
             EXPECT_NEAR(d.CPTTestLevelValue2, -19.25, kRoundTrip);
             EXPECT_NEAR(d.CPTTestLevelVariation, 0.12, kRoundTrip);
             EXPECT_TRUE(d.CPTTestLevelVariationOk);
             EXPECT_EQ(d.CPTTestLevelCount, 7);
         }},
        {"CPTTestLevel1007", 1007,
         [](auto& w) {
             w.WriteCPTTestLevel({-18.5, -19.25, 0.12, true, 7});
         },
         [](const TPLDumpFile& d) {
             EXPECT_NEAR(d.CPTTestLevelValue1, -18.5, kRoundTrip);
             EXPECT_NEAR(d.CPTTestLevelValue2, -19.25, kRoundTrip);
             // Version 1007 holds only the two levels. The written 0.12, true and 7 must not
             // appear, and the reader keeps zero and false for them.
             EXPECT_EQ(d.CPTTestLevelVariation, 0.0);
             EXPECT_FALSE(d.CPTTestLevelVariationOk);
             EXPECT_EQ(d.CPTTestLevelCount, 0);
         }},
        {"FootNotes", 1024, [](auto& w) { w.WriteFootNoteWarnings(SampleFootNotes()); },
         [](const TPLDumpFile& d) {
             // An ASSERT in a lambda leaves only the lambda, which is enough here to keep the
             // lines below from indexing missing entries.
             ASSERT_EQ(d.FootNoteWarnings.Count, 2);
             EXPECT_TRUE(d.FootNoteWarnings.Items[0].WarningFootNoteCTable7c);
             EXPECT_FALSE(d.FootNoteWarnings.Items[0].WarningFootNoteDTable7c);
             EXPECT_NEAR(d.FootNoteWarnings.Items[0].MaxDiameterAllowed, 0.45, kRoundTrip);
             EXPECT_FALSE(d.FootNoteWarnings.Items[1].WarningFootNoteCTable7c);
             EXPECT_TRUE(d.FootNoteWarnings.Items[1].WarningFootNoteDTable7c);
         }},
        {"Warnings1024", 1024, [](auto& w) { w.WriteCalculationWarnings(SampleWarnings()); },
         [](const TPLDumpFile& d) {
             // Version 1024 carries all the flags set in SampleWarnings, and those the sample left
             // unset must read false.
             const TPKCalculationWarnings& w = d.CalculationWarnings;
             EXPECT_TRUE(w.InstallationFactorAbove10);
             EXPECT_FALSE(w.InstallationFactorAbove1);
             EXPECT_TRUE(w.CPTDepthInsufficient);
             EXPECT_EQ(w.CPTPlanWarnings, 20);
             EXPECT_TRUE(w.KernelWarning2);
             EXPECT_TRUE(w.KernelWarning5);
             EXPECT_FALSE(w.PlacementDepthTooDeep);
             EXPECT_TRUE(w.PlacementDepthTooShallow);
             EXPECT_TRUE(w.CompressibleLayersInPositiveZone);
             EXPECT_TRUE(w.KernelWarning6);
         }},
        {"Warnings1012", 1012, [](auto& w) { w.WriteCalculationWarnings(SampleWarnings()); },
         [](const TPLDumpFile& d) {
             const TPKCalculationWarnings& w = d.CalculationWarnings;
             // The same sample in an older version. Both kernel warnings were set before writing,
             // so false below shows that the reader keeps its defaults for lines the version does
             // not have.
             EXPECT_TRUE(w.CPTDepthInsufficient);
             EXPECT_EQ(w.CPTPlanWarnings, 20);
             EXPECT_FALSE(w.KernelWarning5); // not in a 1012 file
             EXPECT_FALSE(w.KernelWarning6);
         }},
    };
    return cases;
}

// The fixture holds no state; it only ties the parameter type Case to the test below.
class DumpSectionRoundTrip : public ::testing::TestWithParam<Case> {};

// The common path of each case: write one dump at the case's version, read it with a new reader,
// check version and error text, then hand the reader to the case's own check.
TEST_P(DumpSectionRoundTrip, ReadsWhatWasWritten)
{
    const Case& c = GetParam();
    DumpFile f;
    f.Write(c.version, [&](TPLDumpSectionWriter& w) { c.write(w); });
    bool ok = false;
    auto d = f.Read(ok);
    // The checks use the counts and arrays read, so they may only run after a successful read. The
    // reader's message is shown if it fails.
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    EXPECT_EQ(d->DumpFileVersion, c.version);
    EXPECT_EQ(d->GetErrorMessage(), "");
    c.check(*d);
}

// Uses the case's own name as the test suffix in place of a number, so a failing section can be
// recognised and run on its own.
INSTANTIATE_TEST_SUITE_P(AllSections, DumpSectionRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// All sections in one dump, in the order a verification with design writes them.
TEST(DumpSections, SeveralSectionsInOneDump)
{
    DumpFile f;
    f.Write(1024, [](TPLDumpSectionWriter& w) {
        // The sections follow one another in one file, so each must be read up to its own end and
        // no further. A section that stops early or runs on would spoil the next one.
        w.WriteCalculationWarnings(SampleWarnings());
        w.WriteVerificationDesign(SampleDesignLevels(2, 3, false), SamplePileVerification(3));
        w.WriteFootNoteWarnings(SampleFootNotes());
        w.WriteCPTTestLevel({-18.5, -19.25, 0.12, false, 3});
    });
    bool ok = false;
    auto d = f.Read(ok);
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    ExpectLevels(*d, SampleDesignLevels(2, 3, false), true);
    EXPECT_EQ(d->CalculationWarnings.CPTPlanWarnings, 20);
    EXPECT_EQ(d->FootNoteWarnings.Count, 2);
    // The test level stands last, so its count of 3 also shows that the three sections before it
    // were read past correctly.
    EXPECT_EQ(d->CPTTestLevelCount, 3);
}

// Projects at the legal extremes: 20 pile types x 151 levels x 350 CPTs of iteration results
// and 100 CPTs x 10 pile types x 20 groups x 61 levels of tension results.
TEST(DumpSections, LargeLegalProjectsAreRead)
{
    // The counts span 20 x 151 x 350 = 1,057,000 places, but only one row per pile type is
    // written. This tests the legal bounds and not the reading of a large file.
    TPLDumpPrelSection prel;
    prel.PileTypeCount = 20;
    prel.LevelCount = 151;
    prel.RowCount = 350;
    for (int p = 1; p <= 20; ++p) {
        TPLDumpPrelPile pile;
        pile.Intro = {"Type " + std::to_string(p), 1.0, 1.0};
        TPLDumpPrelRow r;
        // The row sits at the last level and the last CPT, so an array sized one too small would
        // fail here, as all indices count from 1.
        r.LevelIndex = 151;
        r.CPTIndex = 350;
        r.LevelText = "-30.00";
        r.Rb = p;
        r.CPTName = "CPT-350";
        pile.Rows.push_back(r);
        prel.Piles.push_back(pile);
    }
    // The tension counts span 100 x 10 x 20 x 61 = 1,220,000 places, again with a single row in
    // the far corner.
    TPLDumpTensionSection t;
    t.Kind = 7;
    t.CPTCount = 100;
    t.PileTypeCount = 10;
    t.PileGroupCount = 20;
    // Only the last group has a member. It becomes member 1 of group 20, and the groups before it
    // stay empty.
    t.PileGroups = {{20, "P20"}};
    // CPT 100, pile type 10 and group 20 with 61 levels, followed by the alpha factors. The result
    // row below reaches these indices through InfoRef 1.
    t.InfoKsi = {{1, 100, 10, 20, 61, 1.4, 1.0, 0.7, "CPT 100 group 20", "Type 10"}};
    ResultKsiRec k;
    k.InfoRef = 1;
    k.LevelIndex = 61;
    // Values[2] is read back as RtD, as in ExpectTension. In the overall row further down the same
    // quantity is Values[4].
    k.Values[2] = 321.5;
    t.ResultsKsi3 = {k};
    t.ResultsKsi4 = {k};
    t.InfoOverall = {{1, 10, 20, 61, "Type 10"}};
    TResultOverallRec o;
    o.InfoRef = 1;
    o.LevelIndex = 61;
    o.Values[4] = 654.25;
    o.KsiUsedText = "ksi3";
    t.Overall = {o};
    // Each section goes into a dump of its own, so the counts of one cannot hide a fault in
    // reading the other.
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "iteration" : "tension");
        DumpFile f;
        f.Write(1024, [&](TPLDumpSectionWriter& w) {
            if (which == 0)
                w.WriteIterationSection(prel);
            else
                w.WriteTensionSection(t);
        });
        bool ok = false;
        auto d = f.Read(ok);
        ASSERT_TRUE(ok) << d->GetErrorMessage();
        if (which == 0) {
            // Read through the direct accessors with the highest index in each dimension. Rb was
            // set to the pile type number, so 20 also shows that the rows were not mixed up
            // between pile types.
            EXPECT_EQ(d->PrelIndiResult(20, 151, 350).Rb, 20);
            EXPECT_EQ(d->PrelIndiResult(1, 151, 350).CPTName, "CPT-350");
            // This place is within the counts but was never written: it must read as zero and not
            // raise a range error.
            EXPECT_EQ(d->PrelIndiResult(1, 1, 1).Rb, 0);
        } else {
            EXPECT_EQ(d->TensionCURResult(100, 10, 20, 61).RtD, 321.5);
            EXPECT_EQ(d->TensionCUROverallResult(10, 20, 61).RtD, 654.25);
            EXPECT_EQ(d->CURPileGroup(20, 1).PileName, "P20");
            EXPECT_EQ(d->TensionCURAlphaUsed(100, 10, 20).AlphaTOverall, 1.4);
        }
    }
}

TEST(DumpSections, SummariesOfFixedAndIterationResults)
{
    DumpFile f;
    f.Write(1024, [](TPLDumpSectionWriter& w) { w.WriteFixedSection(SamplePrel(3)); });
    bool ok = false;
    auto d = f.Read(ok);
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    // One vector serves all the calls below, so each call must replace the earlier content instead
    // of adding to it.
    TResultsSummaryAr s;
    d->BuildFixedResultsSummary(1, 2, s);
    // One row per CPT, from index 0, with the pile types side by side in each row. RcNetD and
    // PileTypeNames are indexed by pile type from 1, so RcNetD[1] is the derived 1200 - 150 = 1050
    // of type 1.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].CPTName, "CPT-1");
    EXPECT_EQ(s[0].Level, -16.5);
    // Pile type 2 has no numeric level for CPT 2; pile type 1's level stands.
    EXPECT_EQ(s[1].Level, -16.5);
    EXPECT_EQ(s[1].RcNetD[1], 1050);
    EXPECT_EQ(s[1].PileTypeNames[2], "Type 2");
    d->BuildFixedResultsSummary(3, 3, s);
    // Nothing in the sample matches 3 to 3. The vector must come back empty, without the two rows
    // of the previous call.
    EXPECT_TRUE(s.empty());

    // The same DumpFile is written again with another section, and a new reader replaces the old
    // one.
    f.Write(1024, [](TPLDumpSectionWriter& w) { w.WriteIterationSection(SamplePrel(2)); });
    d = f.Read(ok);
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    d->BuildIterationResultsSummary(1, 2, true, s);
    // Two CPTs with two levels each give four rows. With the flag true only the number of rows is
    // checked, not their order.
    EXPECT_EQ(s.size(), 4u);
    d->BuildIterationResultsSummary(1, 2, false, s);
    ASSERT_EQ(s.size(), 4u);
    // With the flag false the rows run by CPT and then by level: elements 0 and 1 belong to CPT 1,
    // elements 2 and 3 to CPT 2.
    EXPECT_EQ(s[1].Level, -17.5); // CPT 1, level 2
    EXPECT_EQ(s[2].CPTName, "CPT-2");
}

} // namespace

// Which kernel calculated: only "StandIn=1" marks the results as a stand-in's; the section is
// read past wherever it stands and the kernel's sections after it are read as ever.
TEST(DumpSections, TheKernelSectionMarksAStandinOnly)
{
    // This local Case hides the one used for the round trips, which has different fields.
    struct Case {
        const char* line;
        bool standin;
    };
    // The line varies while the Name line before it stays, so the second case holds the key twice
    // and must still read without error. "StandIn=0" shows that the value counts and not just the
    // presence of the key.
    for (const Case& c : {Case{"StandIn=1", true}, Case{"Name=Some kernel", false}, Case{"StandIn=0", false}}) {
        DumpFile f;
        f.Write(1024, [&](TPLDumpSectionWriter& w) {
            w.WriteLine("[CALCULATION KERNEL]");
            w.WriteLine("Name=Some kernel");
            w.WriteLine(c.line);
            w.WriteLine("[END OF CALCULATION KERNEL]");
            w.WriteCPTTestLevel({-18.5, -19.25, 0.12, false, 3});
        });
        bool ok = false;
        auto d = f.Read(ok);
        ASSERT_TRUE(ok) << d->GetErrorMessage();
        EXPECT_EQ(d->CalculatedWithStandin, c.standin) << c.line;
        // The test level stands after the kernel section, so the count of 3 proves that reading
        // went on past its end line.
        EXPECT_EQ(d->CPTTestLevelCount, 3);
    }
}
