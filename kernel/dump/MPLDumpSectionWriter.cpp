/*
 * Turns filled result records into the text sections of the results dump. Each section method
 * writes an opening marker, its values and a closing marker straight to the shared text writer, so
 * the order of calls is the order in the file. Larger sections are put together from common blocks
 * for levels, pile factors, summaries and tables. The file version given at construction decides
 * whether some lines are written at all. Many values carry no label and are known only by their
 * position, so a line added, dropped or moved changes the format.
 */
#include "MPLDumpSectionWriter.h"

#include <algorithm>
#include <charconv>

#include "MKFileBlock.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MPKCalculationWarnings.h"
#include "MPLFootNoteWarnings.h"

namespace {

// Several kinds of result share these markers. The number on the line after the opening marker
// tells them apart: 1 for levels, 2 for iteration, 3 for fixed and 4 for net results, while the
// tension section writes its own Kind there.
const char* const kPrel = "[PRELIMINARY DESIGN RESULTS]";
const char* const kEndPrel = "[END OF PRELIMINARY DESIGN RESULTS]";
const char* const kVerificationDesign = "[VERIFICATION DESIGN RESULTS]";
const char* const kEndVerificationDesign = "[END OF VERIFICATION DESIGN RESULTS]";

// The separator depends on the text built so far, not on the word's position. An empty word at the
// start therefore leaves no trace, while one in the middle leaves two spaces in a row.
std::string Join(const std::vector<std::string>& words)
{
    std::string s;
    for (const std::string& w : words) {
        if (!s.empty()) s += ' ';
        s += w;
    }
    return s;
}

std::string Int(std::int64_t v)
{
    return std::to_string(v);
}

} // namespace

TPLDumpSectionWriter::TPLDumpSectionWriter(TKTextWriter& F, int FileVersion)
    : F_(F), fileVersion_(FileVersion)
{
}

// Without a precision argument, to_chars gives the shortest text that reads back as exactly the
// same double, with a decimal point whatever the locale. 0.1 becomes "0.1" and 5.0 becomes "5",
// but 1000000.0 becomes "1e+06", so a reader must accept exponents. The shortest form of a double
// fits easily in 64 characters, which is why the error code is not looked at.
std::string TPLDumpSectionWriter::NumberText(double Value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, Value);
    return std::string(buf, r.ptr);
}

std::string TPLDumpSectionWriter::QuotedText(const std::string& Text)
{
    return TKUtils::QuoteEscaped(Text);
}

void TPLDumpSectionWriter::WriteLine(const std::string& Line)
{
    F_.WriteLine(Line);
}

void TPLDumpSectionWriter::WriteInteger(std::int64_t Value)
{
    F_.WriteLine(Int(Value));
}

void TPLDumpSectionWriter::WriteNumber(double Value)
{
    F_.WriteLine(NumberText(Value));
}

void TPLDumpSectionWriter::WriteFlag(bool Value)
{
    F_.WriteLine(Value ? "1" : "0");
}

// An empty Marker gives a table without a marker line. Each entry of Rows is a complete line
// already joined with spaces, and its words must follow the order of Columns.
void TPLDumpSectionWriter::WriteTable(const std::string& Marker, const std::vector<std::string>& Columns,
                                      const std::vector<std::string>& Rows)
{
    if (!Marker.empty()) F_.WriteLine(Marker);
    TKFileBlock::WriteTableBlock(F_, Columns, Rows);
    // The blank line follows only a table that has rows.
    if (!Rows.empty()) F_.WriteLine();
}

// ---- Bearing-pile design results ---------------------------------------------------------------

void TPLDumpSectionWriter::WriteNENFactors(const std::vector<TPLDumpNENFactorRow>& Rows)
{
    std::vector<std::string> rows;
    // The CPT name is quoted and comes last, after the numeric words, as in the other tables that
    // carry a CPT name.
    for (const TPLDumpNENFactorRow& r : Rows)
        rows.push_back(Join({Int(r.CPTIndex), NumberText(r.AlphaSSandGravel),
                             NumberText(r.AlphaSClayLoamPeat), NumberText(r.AlphaP), QuotedText(r.CPTName)}));
    WriteTable("[NEN AVERAGE PILE FACTORS]",
               {"CPT", "Alpha_s sand/gravel", "Alpha_s clay/loam/peat", "Alpha_p", "CPT name"}, rows);
}

void TPLDumpSectionWriter::WriteEC7Parameters(const TPLDumpEC7Parameters& P)
{
    F_.WriteLine("[CALCULATION PARAMETERS BEARING PILES EC 7]");
    F_.WriteLine("Xi3 = " + NumberText(P.Xi3));
    F_.WriteLine("Xi4 = " + NumberText(P.Xi4));
    F_.WriteLine("Gamma_b = " + NumberText(P.GammaB));
    F_.WriteLine("Gamma_s = " + NumberText(P.GammaS));
    F_.WriteLine(std::string("Xi3 used = ") + (P.Xi3Used ? "1" : "0"));
    F_.WriteLine("[END OF CALCULATION PARAMETERS BEARING PILES EC 7]");
}

// Both parts are optional: an empty factor list or an absent EC7 record leaves out its whole
// block, markers included.
void TPLDumpSectionWriter::WritePileFactors(const TPLDumpPileFactors& Factors)
{
    if (!Factors.NENFactors.empty()) WriteNENFactors(Factors.NENFactors);
    if (Factors.EC7) WriteEC7Parameters(*Factors.EC7);
}

// Writes the number of levels and the pile type name, then one block per level. Inside a block the
// CPTs are gone through twice, first for the LS1B forces and then for the LS2 forces, so the two
// limit states form separate runs of lines.
void TPLDumpSectionWriter::WriteLevels(const TPLDumpDesignLevels& Data)
{
    F_.WriteLine(Int(static_cast<std::int64_t>(Data.Levels.size())));
    F_.WriteLine(Data.PileTypeName);
    // From version 1008 a CPT takes three lines per limit state instead of two: name, forces and
    // the xi3 flag. With 2 CPTs, each run grows from 4 lines to 6.
    const bool flags = fileVersion_ >= 1008;
    for (std::size_t i = 0; i < Data.Levels.size(); ++i) {
        const ResultRecBP& r = Data.Levels[i];
        F_.WriteLine("Pile-tip level " + Int(static_cast<std::int64_t>(i) + 1));
        F_.WriteLine("Level, max. bearing capacity, settlements STR/GEO and SLS");
        F_.WriteLine("--------");
        WriteNumber(r.Level);
        WriteInteger(r.MaxBearingCapacity);
        F_.WriteLine(r.SettlementSTRGEO);
        F_.WriteLine(r.SettlementSLS);
        F_.WriteLine(Join({r.EQUPassed ? "1" : "0", r.STRGEOPassed ? "1" : "0", r.SLSPassed ? "1" : "0"}));
        F_.WriteLine("Number of CPTs");
        WriteInteger(r.CPTCount);
        // Forces is numbered from 1 and has room for kDumpMaxCPTs entries after the empty element
        // 0. The second condition keeps a larger count from running past the array.
        for (int j = 1; j <= r.CPTCount && j <= kDumpMaxCPTs; ++j) {
            const ResForceRec& f = r.Forces[static_cast<std::size_t>(j)];
            F_.WriteLine(f.NameLS1B);
            F_.WriteLine(Join({NumberText(f.RsdLS1B), NumberText(f.RbdLS1B), NumberText(f.RcdLS1B)}));
            if (flags) WriteFlag(f.Xi3Used);
        }
        for (int j = 1; j <= r.CPTCount && j <= kDumpMaxCPTs; ++j) {
            const ResForceRec& f = r.Forces[static_cast<std::size_t>(j)];
            F_.WriteLine(f.NameLS2);
            F_.WriteLine(Join({NumberText(f.RsdLS2), NumberText(f.RbdLS2), NumberText(f.RcdLS2)}));
            // The record has one Xi3Used per CPT, so this repeats the value written in the LS1B
            // run.
            if (flags) WriteFlag(f.Xi3Used);
        }
        // The factors are written once, inside the last level's block and ahead of its end marker.
        // With no levels they are not written.
        if (i + 1 == Data.Levels.size()) WritePileFactors(Data.Factors);
        F_.WriteLine("[END OF ITERATION]");
    }
}

void TPLDumpSectionWriter::WritePreliminaryDesignLevels(const TPLDumpDesignLevels& Data)
{
    F_.WriteLine(kPrel);
    F_.WriteLine("1");
    WriteLevels(Data);
    F_.WriteLine(kEndPrel);
}

// Kind must be 2, 3 or 4. It picks the marker and headings in the switch and the words of each row
// further down, and the two have to agree: 12 columns for 2, 10 for 3 and 8 for 4. Another value
// would put the net headings above rows laid out as for 3. The counts at the top are copied from
// Data, not derived from Piles.
void TPLDumpSectionWriter::WritePrelSection(const TPLDumpPrelSection& Data, int Kind)
{
    F_.WriteLine(kPrel);
    WriteInteger(Kind);
    WriteInteger(Data.PileTypeCount);
    if (Kind == 2) WriteInteger(Data.LevelCount);
    WriteInteger(Data.RowCount);
    std::vector<std::string> columns;
    const char* marker = nullptr;
    switch (Kind) {
    case 2:
        marker = "[ITERATION RESULTS]";
        columns = {"Level index", "CPT",     "Level",  "Rb;cal;max", "Rs;cal;max",   "Rc;cal;max",
                   "Rc;d",        "F;nsf;k", "Fnsf;d", "Rc;net;d",   "Ground level", "CPT name"};
        break;
    case 3:
        marker = "[FIXED RESULTS]";
        columns = {"CPT",  "Level",   "Rb;cal;max", "Rs;cal;max",   "Rc;cal;max",
                   "Rc;d", "F;nsf;k", "Fnsf;d",     "Ground level", "CPT name"};
        break;
    default:
        marker = "[NET RESULTS]";
        columns = {"CPT", "Level", "Rb;d", "Rs;d", "Fnsf;d", "Rc;net;d", "Ground level", "CPT name"};
        break;
    }
    for (const TPLDumpPrelPile& pile : Data.Piles) {
        F_.WriteLine("[PILE]");
        F_.WriteLine("Pile type = " + pile.Intro.PileTypeName);
        F_.WriteLine("Beta = " + NumberText(pile.Intro.Beta));
        F_.WriteLine("s = " + NumberText(pile.Intro.ShapeFactorS));
        std::vector<std::string> rows;
        for (const TPLDumpPrelRow& r : pile.Rows) {
            std::vector<std::string> w;
            if (Kind == 2) w.push_back(Int(r.LevelIndex));
            w.push_back(Int(r.CPTIndex));
            // LevelText goes in unquoted, so it has to be a single word for the later columns to
            // stay in place.
            w.push_back(r.LevelText);
            w.push_back(Int(r.Rb));
            w.push_back(Int(r.Rs));
            // Net rows go from the two capacities straight to FnsfD and RcNetD. The other kinds
            // carry the intermediate values, and of those only iteration rows end them with
            // RcNetD.
            if (Kind == 4) {
                w.push_back(Int(r.FnsfD));
                w.push_back(Int(r.RcNetD));
            } else {
                w.push_back(Int(r.RcCalMax));
                w.push_back(Int(r.RcD));
                w.push_back(Int(r.FnsfK));
                w.push_back(Int(r.FnsfD));
                if (Kind == 2) w.push_back(Int(r.RcNetD));
            }
            w.push_back(NumberText(r.GroundLevel));
            w.push_back(QuotedText(r.CPTName));
            rows.push_back(Join(w));
        }
        WriteTable(marker, columns, rows);
        WritePileFactors(pile.Factors);
        F_.WriteLine("[END OF PILE]");
    }
    F_.WriteLine(kEndPrel);
}

void TPLDumpSectionWriter::WriteIterationSection(const TPLDumpPrelSection& Data)
{
    WritePrelSection(Data, 2);
}

void TPLDumpSectionWriter::WriteFixedSection(const TPLDumpPrelSection& Data)
{
    WritePrelSection(Data, 3);
}

void TPLDumpSectionWriter::WriteNetSection(const TPLDumpPrelSection& Data)
{
    WritePrelSection(Data, 4);
}

// Writes a section that holds its kind number and no results.
void TPLDumpSectionWriter::WritePreliminaryDesignKind(int N)
{
    F_.WriteLine(kPrel);
    WriteInteger(N);
    F_.WriteLine(kEndPrel);
}

void TPLDumpSectionWriter::WriteVerificationDesignKind(int N)
{
    F_.WriteLine(kVerificationDesign);
    WriteInteger(N);
    F_.WriteLine(kEndVerificationDesign);
}

// ---- Tension-pile results ----------------------------------------------------------------------

void TPLDumpSectionWriter::WriteTensionParameters(const TPLDumpTensionParameters& Data)
{
    // These three values have no labels, unlike the EC 7 block for bearing piles, so their order
    // is what identifies them.
    F_.WriteLine("[CALCULATION PARAMETERS TENSION PILES]");
    WriteNumber(Data.Xi3);
    WriteNumber(Data.Xi4);
    WriteNumber(Data.GammaSt);
    F_.WriteLine("[END OF CALCULATION PARAMETERS TENSION PILES]");
}

// Writes the kind and three counts, then up to six tables in a fixed order. A table whose list is
// empty is left out together with its marker, so a reader has to go by the markers and not by a
// number of tables.
void TPLDumpSectionWriter::WriteTensionSection(const TPLDumpTensionSection& Data)
{
    F_.WriteLine(kPrel);
    WriteInteger(Data.Kind);
    WriteInteger(Data.CPTCount);
    WriteInteger(Data.PileTypeCount);
    WriteInteger(Data.PileGroupCount);
    if (!Data.PileGroups.empty()) {
        std::vector<std::string> rows;
        for (const TPileGroupRec& r : Data.PileGroups)
            rows.push_back(Int(r.GroupNumber) + " " + QuotedText(r.PileName));
        WriteTable("[PILE GROUPS]", {"Group", "Pile name"}, rows);
    }
    if (!Data.InfoKsi.empty()) {
        std::vector<std::string> rows;
        for (const TResultInfoKsiRec& r : Data.InfoKsi)
            rows.push_back(
                Join({Int(r.Number), Int(r.CPTIndex), Int(r.PileTypeIndex), Int(r.PileGroupIndex),
                      Int(r.LevelCount), NumberText(r.AlphaTOverall), NumberText(r.AlphaTSandGravel),
                      NumberText(r.AlphaTClayPeatLoam), QuotedText(r.InfoText1), QuotedText(r.InfoText2)}));
        WriteTable("[RESULT INFO KSI]",
                   {"Number", "CPT", "Pile type", "Pile group", "Levels", "Alpha_t", "Alpha_t sand/gravel",
                    "Alpha_t clay/peat/loam", "Info", "Pile type name"},
                   rows);
    }
    const std::vector<std::string> ksiColumns = {"Info",       "Level index", "Level",   "Rt;d",
                                                 "Rt;kluit;d", "Pile weight", "Value 5", "Value 6",
                                                 "Value 7",    "Value 8"};
    // Both ksi tables have the same layout and differ only in list and marker.
    for (int which = 3; which <= 4; ++which) {
        const TResultKsiArray& list = which == 3 ? Data.ResultsKsi3 : Data.ResultsKsi4;
        if (list.empty()) continue;
        std::vector<std::string> rows;
        for (const ResultKsiRec& r : list) {
            std::vector<std::string> w = {Int(r.InfoRef), Int(r.LevelIndex)};
            // Values is numbered from 1, so element 0 is passed over. Two index words and eight
            // values fill the ten ksi columns.
            for (std::size_t v = 1; v <= 8; ++v)
                w.push_back(NumberText(r.Values[v]));
            rows.push_back(Join(w));
        }
        WriteTable(which == 3 ? "[RESULTS BASED ON KSI3]" : "[RESULTS BASED ON KSI4]", ksiColumns, rows);
    }
    if (!Data.InfoOverall.empty()) {
        std::vector<std::string> rows;
        for (const TResultInfoOverallRec& r : Data.InfoOverall)
            rows.push_back(Join({Int(r.Number), Int(r.PileTypeIndex), Int(r.PileGroupIndex),
                                 Int(r.LevelCount), QuotedText(r.PileTypeName)}));
        WriteTable("[RESULT INFO OVERALL]", {"Number", "Pile type", "Pile group", "Levels", "Pile type name"},
                   rows);
    }
    if (!Data.Overall.empty()) {
        std::vector<std::string> rows;
        for (const TResultOverallRec& r : Data.Overall) {
            std::vector<std::string> w = {Int(r.InfoRef), Int(r.LevelIndex)};
            // One value fewer than in the ksi tables, since the ksi text takes the tenth column.
            for (std::size_t v = 1; v <= 7; ++v)
                w.push_back(NumberText(r.Values[v]));
            w.push_back(r.KsiUsedText);
            rows.push_back(Join(w));
        }
        WriteTable("[OVERALL RESULTS]",
                   {"Info", "Level index", "Level", "Rt;d;min", "Rt;d;avg", "Rt;d", "Value 5", "Value 6",
                    "Value 7", "Ksi used"},
                   rows);
    }
    // The parameters are nested in the section, so they must precede its end marker.
    if (Data.Parameters) WriteTensionParameters(*Data.Parameters);
    F_.WriteLine(kEndPrel);
}

// ---- Verification results ----------------------------------------------------------------------

void TPLDumpSectionWriter::WriteSummary1(const VerificationSummaryRec& S)
{
    F_.WriteLine("Settlements Sd STR/GEO and SLS, reciprocal rotations STR/GEO and SLS");
    WriteNumber(S.SdSTRGEO);
    WriteNumber(S.SdSLS);
    WriteNumber(S.RotationSTRGEO);
    WriteNumber(S.RotationSLS);
    F_.WriteLine("--------");
}

// Each code stands directly before the required rotation of the same limit state, STR/GEO first
// and then SLS.
void TPLDumpSectionWriter::WriteSummary2(const VerificationSummaryRec& S)
{
    F_.WriteLine("Required settlements and rotations");
    WriteNumber(S.SreqSTRGEO);
    WriteNumber(S.SreqSLS);
    WriteInteger(S.SumCode1);
    WriteInteger(S.RotationReqSTRGEO);
    WriteInteger(S.SumCode2);
    WriteInteger(S.RotationReqSLS);
    F_.WriteLine("--------");
}

// Writes the body shared by the verification design section and the pile verification section,
// without markers or summaries of its own. VerifReal1 is not part of it; the tension section does
// write that value.
void TPLDumpSectionWriter::WritePileVerificationBlock(const TPLDumpPileVerification& Data)
{
    const TVerificationResults& v = Data.Results;
    F_.WriteLine("Rigidity and counts");
    WriteInteger(v.RigidityCode);
    WriteInteger(v.VerifInt2);
    WriteInteger(v.VerifInt3);
    std::vector<std::string> rows;
    // SondCount comes from the caller because the results array has a fixed size and does not tell
    // how many entries are filled.
    for (int r = 1; r <= Data.SondCount && r <= kDumpMaxCPTs; ++r) {
        const VerificationSondRec& s = v.SondResults[static_cast<std::size_t>(r)];
        std::vector<std::string> w = {Int(s.SondInt)};
        for (std::size_t k = 1; k <= 5; ++k)
            w.push_back(NumberText(s.SondValues[k]));
        w.push_back(QuotedText(s.CPTName));
        rows.push_back(Join(w));
    }
    WriteTable("CPT results", {"Code", "Value 1", "Value 2", "Value 3", "Value 4", "Value 5", "CPT name"},
               rows);
    // From here to the next table come 28 unlabelled lines: 4 numbers, 8 indices and 16 values.
    WriteNumber(v.Beta);
    WriteNumber(v.ShapeFactorS);
    WriteNumber(v.VerifReal2);
    WriteNumber(v.VerifReal3);
    for (std::size_t i = 1; i <= 8; ++i)
        WriteInteger(v.GoverningIndices[i]);
    for (std::size_t i = 1; i <= 16; ++i)
        WriteNumber(v.GoverningValues[i]);
    // The vector still holds the CPT rows, which would otherwise be repeated in the capacity
    // table.
    rows.clear();
    // Each CPT gives two neighbouring rows, GT1B and then GT2, under the same number. A
    // LimitStateCount of 3 therefore makes 6 rows.
    for (int k = 1; k <= Data.LimitStateCount && k <= kDumpMaxCPTs; ++k) {
        const auto at = static_cast<std::size_t>(k);
        rows.push_back(Join({Int(k), "GT1B", NumberText(v.ShaftLS1B[at]), NumberText(v.PointLS1B[at])}));
        rows.push_back(Join({Int(k), "GT2", NumberText(v.ShaftLS2[at]), NumberText(v.PointLS2[at])}));
    }
    WriteTable("Design bearing capacities per CPT", {"CPT", "Limit state", "Rs;d", "Rb;d"}, rows);
    for (std::size_t i = 1; i <= 4; ++i)
        WriteNumber(v.NegSkinFriction[i]);
}

// The pile factors come from Levels here and sit inside its last level; Block.Factors is not
// written.
void TPLDumpSectionWriter::WriteVerificationDesign(const TPLDumpDesignLevels& Levels,
                                                   const TPLDumpPileVerification& Block)
{
    F_.WriteLine(kVerificationDesign);
    F_.WriteLine("1");
    WriteLevels(Levels);
    WritePileVerificationBlock(Block);
    F_.WriteLine(kEndVerificationDesign);
}

void TPLDumpSectionWriter::WritePileVerification(const TPLDumpPileVerification& Data)
{
    F_.WriteLine("[VERIFICATION RESULTS]");
    WriteSummary1(Data.Results.Summary);
    WriteSummary2(Data.Results.Summary);
    WritePileVerificationBlock(Data);
    // There are no level blocks in this section, so the factors follow the verification block
    // directly.
    WritePileFactors(Data.Factors);
    F_.WriteLine("[END OF VERIFICATION RESULTS]");
}

// Uses the same result record as the pile verification but writes all three VerifReal values and
// no CPT tables. The 16 governing values are split into two headed groups, 1 to 8 and 9 to 16.
void TPLDumpSectionWriter::WriteTensionVerification(const TVerificationResults& v)
{
    F_.WriteLine("[VERIFICATION RESULTS TP]");
    WriteSummary1(v.Summary);
    WriteSummary2(v.Summary);
    F_.WriteLine("Rigidity");
    WriteInteger(v.RigidityCode);
    WriteNumber(v.VerifReal1);
    WriteNumber(v.VerifReal2);
    WriteNumber(v.VerifReal3);
    F_.WriteLine("Governing piles");
    F_.WriteLine("--------");
    for (std::size_t i = 1; i <= 8; ++i)
        WriteInteger(v.GoverningIndices[i]);
    F_.WriteLine("Governing values (1)");
    F_.WriteLine("--------");
    for (std::size_t i = 1; i <= 8; ++i)
        WriteNumber(v.GoverningValues[i]);
    F_.WriteLine("Governing values (2)");
    F_.WriteLine("--------");
    for (std::size_t i = 9; i <= 16; ++i)
        WriteNumber(v.GoverningValues[i]);
    F_.WriteLine("[END OF VERIFICATION RESULTS TP]");
}

// Writes the foundations in two passes, first the results per element and, after the values for
// the whole plan, the dimensions from FundResults. Both passes use the single count written at the
// top.
void TPLDumpSectionWriter::WriteSFVerification(const TVerificationSFResults& v)
{
    F_.WriteLine("[VERIFICATION RESULTS SF]");
    WriteSummary1(v.Summary);
    WriteSummary2(v.Summary);
    F_.WriteLine("Foundation elements");
    // The limited count is also the one written, so it matches the number of elements that follow:
    // 250 becomes 200 and -1 becomes 0.
    const int count = v.FoundationCount < 0 ? 0 : std::min(v.FoundationCount, kDumpMaxFoundations);
    WriteInteger(count);
    for (int i = 1; i <= count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const SFFoundationResultRec& e = v.Foundations[at];
        F_.WriteLine("Element " + Int(i));
        WriteInteger(e.Code1);
        WriteInteger(e.Code2);
        WriteFlag(e.Flag1);
        WriteFlag(e.Flag2);
        for (std::size_t k = 1; k <= 22; ++k)
            WriteNumber(e.Values[k]);
        WriteFlag(v.FoundationFlags[at]);
        F_.WriteLine("--------");
    }
    WriteNumber(v.MinRotationSTRGEO);
    WriteNumber(v.MinRotationSLS);
    for (std::size_t k = 1; k <= 8; ++k)
        WriteInteger(v.SFInts[k]);
    // The texts are unquoted and each has a line to itself.
    F_.WriteLine(v.SFText1);
    F_.WriteLine(v.SFText2);
    WriteFlag(v.SFFlag1);
    WriteInteger(v.SFCode1);
    WriteInteger(v.SFInt9);
    WriteFlag(v.SFFlag2);
    WriteFlag(v.SFFlag3);
    WriteNumber(v.SFReal3);
    WriteFlag(v.SFFlag4);
    // The value is written even when the check does not apply, so the seven checks take 14 lines
    // in every case.
    for (std::size_t k = 1; k <= 7; ++k) {
        WriteFlag(v.SFChecks[k].Applies);
        WriteNumber(v.SFChecks[k].Value);
    }
    for (int i = 1; i <= count; ++i) {
        const FundRec& f = v.FundResults[static_cast<std::size_t>(i)];
        for (std::size_t k = 1; k <= 4; ++k)
            WriteInteger(f.FundInts[k]);
        WriteNumber(f.FundReal1);
        WriteNumber(f.FundReal2);
        WriteFlag(f.FundFlag);
        WriteInteger(f.FundKind);
        // The kind line comes first because it decides how many values follow: 1 for circular, 3
        // for rectangular, 2 for strip and none for another kind. A rectangular foundation thus
        // takes 8 fixed lines and 3 values, 11 in all.
        const int values = f.FundKind == 0 ? 1 : f.FundKind == 1 ? 3 : f.FundKind == 2 ? 2 : 0;
        for (int k = 1; k <= values; ++k)
            WriteNumber(f.FundKindValues[static_cast<std::size_t>(k)]);
    }
    // These rows have a count of their own, limited in the same way, which may differ from the
    // number of foundations. Each row takes 12 lines.
    const int rows = v.SFRowCount < 0 ? 0 : std::min(v.SFRowCount, kDumpMaxFoundations);
    WriteInteger(rows);
    for (int i = 1; i <= rows; ++i) {
        const SFRowRec& r = v.SFRows[static_cast<std::size_t>(i)];
        WriteInteger(r.RowInt);
        for (std::size_t k = 1; k <= 11; ++k)
            WriteNumber(r.RowValues[k]);
    }
    F_.WriteLine("[END OF VERIFICATION RESULTS SF]");
}

// ---- Warnings, foot notes and the CPT test level -----------------------------------------------

void TPLDumpSectionWriter::WriteCalculationWarnings(const TPKCalculationWarnings& Data)
{
    F_.WriteLine("[CALCULATION WARNINGS]");
    // The record writes only the bare lines between the markers, and needs the file version to
    // choose them.
    Data.WriteToDumpFile(F_, fileVersion_);
    F_.WriteLine("[END OF CALCULATION WARNINGS]");
}

void TPLDumpSectionWriter::WriteFootNoteWarnings(const TPLFootNoteWarnings& Data)
{
    F_.WriteLine("[FOOTNOTE WARNINGS]");
    for (std::size_t b = 0; b < Data.Items.size(); ++b) {
        const TFootNoteRec& e = Data.Items[b];
        F_.WriteLine("[PILE TYPE]");
        // The number is the item's position plus one, so the order of Items must be that of the
        // pile types.
        F_.WriteLine("PileTypeNumber=" + Int(static_cast<std::int64_t>(b) + 1));
        F_.WriteLine(std::string("WarningFootNoteCTable7c=") + (e.WarningFootNoteCTable7c ? "1" : "0"));
        F_.WriteLine(std::string("WarningFootNoteDTable7c=") + (e.WarningFootNoteDTable7c ? "1" : "0"));
        F_.WriteLine("MaxDiameterAllowed=" + NumberText(e.MaxDiameterAllowed));
        F_.WriteLine("[END OF PILE TYPE]");
    }
    F_.WriteLine("[END OF FOOTNOTE WARNINGS]");
}

void TPLDumpSectionWriter::WriteCPTTestLevel(const TPLDumpCPTTestLevel& Data)
{
    F_.WriteLine("[RESULTS AT CPT TEST LEVEL]");
    WriteNumber(Data.Value1);
    WriteNumber(Data.Value2);
    // Versions before 1008 have only the first two values, so the section is either two or five
    // lines long between its markers.
    if (fileVersion_ >= 1008) {
        WriteNumber(Data.Variation);
        WriteFlag(Data.VariationOk);
        WriteInteger(Data.Count);
    }
    F_.WriteLine("[END OF RESULTS AT CPT TEST LEVEL]");
}
