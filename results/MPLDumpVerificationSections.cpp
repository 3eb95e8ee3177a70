// The verification sections of the results dump: bearing piles, tension piles and shallow
// foundations, and the pile-verification block after the design part of a verification with
// design. Values are positional, one per line.
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLDumpReading.h"
#include "MPLDumpSection.h"

using namespace dumpread;

namespace {

// Going through the unsigned type makes the cut well defined for negative values too: only the
// lowest eight bits stay, so 258 becomes 2 and -1 becomes 255.
std::uint8_t LowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

// Only the number 1 counts as true; 0, but also -1 or 2, reads as false. The line is consumed
// either way.
bool ReadBool(TKTextReader& F)
{
    return F.ReadlnInteger() == 1;
}

// The dropped lines are not checked. Since values are found by their position alone, the count
// must match the file exactly or each later value lands in the wrong field.
void SkipLines(TKTextReader& F, int count)
{
    for (int i = 0; i < count; ++i)
        F.ReadLine();
}

// The first Length characters (not bytes) of a UTF-8 text.
std::string CutToCharacters(const std::string& s, std::size_t length)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A byte of the form 10xxxxxx continues a character, so only the other bytes start one and
        // are counted.
        if ((static_cast<unsigned char>(s[i]) & 0xC0u) != 0x80u) {
            // The cut falls where the first surplus character starts, never inside one. With
            // length 1, the three bytes of "é1" give chars 1 after the first byte, skip the second
            // and cut at index 2, which keeps both bytes of "é".
            if (chars == length) return s.substr(0, i);
            ++chars;
        }
    }
    // A text of at most the given number of characters comes back whole.
    return s;
}

} // namespace

// Takes six lines: one dropped, four numbers, one dropped. The numbers go straight into the
// caller's record, so those read before a failure stay in it.
bool TPLDumpFile::ReadSummaryBlock1(TKTextReader& F, VerificationSummaryRec& Summary)
{
    PYLORA_DUMP_SECTION(F, "the settlement summary (part 1)", {
        F.ReadLine();
        Summary.SdSTRGEO = F.ReadlnDouble();
        Summary.SdSLS = F.ReadlnDouble();
        Summary.RotationSTRGEO = F.ReadlnDouble();
        Summary.RotationSLS = F.ReadlnDouble();
        F.ReadLine();
    })
}

// Follows part 1 directly and takes eight lines. The two required rotations are read as integers
// here, while the rotations of part 1 are read as decimals. SumCode1 matters beyond this record:
// the tension section uses it to choose its rigidity code.
bool TPLDumpFile::ReadSummaryBlock2(TKTextReader& F, VerificationSummaryRec& Summary)
{
    PYLORA_DUMP_SECTION(F, "the settlement summary (part 2)", {
        F.ReadLine();
        Summary.SreqSTRGEO = F.ReadlnDouble();
        Summary.SreqSLS = F.ReadlnDouble();
        Summary.SumCode1 = LowByte(F.ReadlnInteger());
        Summary.RotationReqSTRGEO = F.ReadlnInteger();
        Summary.SumCode2 = LowByte(F.ReadlnInteger());
        Summary.RotationReqSLS = F.ReadlnInteger();
        F.ReadLine();
    })
}

void TPLDumpFile::ReadSondTable(TKTextReader& F)
{
    std::vector<std::string> rows;
    ReadTable(F, rows);
    // The size is tested before anything is stored, so a table that is too long leaves SondResults
    // untouched.
    if (rows.size() > static_cast<std::size_t>(kDumpMaxCPTs))
        throw EDumpFormatError("the CPT table holds " + std::to_string(rows.size()) +
                               " rows, at most 350 allowed");
    TVerificationResults& v = VerificationResults;
    // Rows count from 0 and results from 1, so the first row goes to SondResults[1]. Entries past
    // the last row are not reset here.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TRow row = SplitRow(rows[r]);
        VerificationSondRec rec;
        rec.SondInt = WordInt(row, 0);
        // Word 0 is the integer, so words 1 to 5 go to the value slots with the same numbers. The
        // name is found separately, as the first quoted text of the row.
        for (std::size_t k = 1; k <= 5; ++k)
            rec.SondValues[k] = WordFloat(row, k);
        rec.CPTName = QuotedText(row, 0);
        v.SondResults[r + 1] = std::move(rec);
    }
}

// Spreads the rows over four arrays by label and CPT index, so their order in the file does not
// matter. A row with index 3, label GT2 and the values 120.5 and 480 sets ShaftLS2[3] to 120.5 and
// PointLS2[3] to 480. If a label and index occur twice, the later row wins.
void TPLDumpFile::ReadLimitStateTable(TKTextReader& F)
{
    std::vector<std::string> rows;
    ReadTable(F, rows);
    TVerificationResults& v = VerificationResults;
    for (const std::string& text : rows) {
        const TRow row = SplitRow(text);
        const std::int32_t k = WordInt(row, 0);
        const std::string& label = WordText(row, 1);
        const bool ls1b = label == "GT1B";
        const bool ls2 = label == "GT2";
        // Rows with another label are passed over before their index is checked, so that index may
        // lie outside the range.
        if (!ls1b && !ls2) continue;
        CheckIndex(k, 1, kDumpMaxCPTs, "The CPT index");
        const double shaft = WordFloat(row, 2);
        const double point = WordFloat(row, 3);
        const auto at = static_cast<std::size_t>(k);
        (ls1b ? v.ShaftLS1B : v.ShaftLS2)[at] = shaft;
        (ls1b ? v.PointLS1B : v.PointLS2)[at] = point;
    }
}

// Reads the block in its fixed order and returns whether the three integers at its head are
// positive. The two callers treat that answer differently: ReadPileVerificationBlock fails on
// false, ReadPileVerificationSection ignores it.
bool TPLDumpFile::ReadPileVerificationBlockBody(TKTextReader& F)
{
    TVerificationResults& v = VerificationResults;
    F.ReadLine();
    v.RigidityCode = F.ReadlnInteger();
    v.VerifInt2 = F.ReadlnInteger();
    v.VerifInt3 = F.ReadlnInteger();
    ReadSondTable(F);
    v.Beta = F.ReadlnDouble();
    v.ShapeFactorS = F.ReadlnDouble();
    v.VerifReal2 = F.ReadlnDouble();
    v.VerifReal3 = F.ReadlnDouble();
    for (std::size_t i = 1; i <= 8; ++i)
        v.GoverningIndices[i] = F.ReadlnInteger();
    for (std::size_t i = 1; i <= 16; ++i)
        v.GoverningValues[i] = F.ReadlnDouble();
    ReadLimitStateTable(F);
    for (std::size_t i = 1; i <= 4; ++i)
        v.NegSkinFriction[i] = F.ReadlnDouble();
    // The head is judged only after the whole block is consumed, so the reader stands behind the
    // block whatever the answer is.
    return v.RigidityCode > 0 && v.VerifInt2 > 0 && v.VerifInt3 > 0;
}

// The strict use of the block body: a head with a zero or negative number fails here, although its
// lines have been read.
bool TPLDumpFile::ReadPileVerificationBlock(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, "the pile verification block", {
        if (!ReadPileVerificationBlockBody(F))
            return Fail(F, "the pile verification block",
                        "the rigidity code and the two counts of the block head must be positive");
    })
}

// Reads both summary parts, the block and then the optional subsections up to the end marker. The
// summary is read into a copy that is stored back before the result is tested, so fields read
// ahead of a failure are kept.
bool TPLDumpFile::ReadPileVerificationSection(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, "[VERIFICATION RESULTS]", {
        TVerificationResults& v = VerificationResults;
        VerificationSummaryRec work = v.Summary;
        const bool part1 = ReadSummaryBlock1(F, work);
        v.Summary = work;
        if (!part1) return false;
        const bool part2 = ReadSummaryBlock2(F, work);
        v.Summary = work;
        if (!part2) return false;
        // A block head that is not positive does not fail this section; a malformed block does
        // (its exception ends up here).
        ReadPileVerificationBlockBody(F);
        while (!F.Eof()) {
            // From here on the section is searched by heading instead of by position. Lines that
            // match no heading are dropped, and the end of the file stops the search just as the
            // end marker does.
            const std::string line = F.ReadLine();
            if (SameTextTrimmed(line, "[END OF VERIFICATION RESULTS]")) break;
            if (SameTextTrimmed(line, "[NEN AVERAGE PILE FACTORS]")) {
                // The subsection reader continues on the line after the heading just read. If it
                // fails, the whole section fails.
                if (!ReadNENAverageFactors(F, 1)) return false;
            } else if (SameTextTrimmed(line, "[CALCULATION PARAMETERS BEARING PILES EC 7]")) {
                if (!ReadEC7Parameters(F)) return false;
            }
        }
    })
}

// Differs from the bearing pile section in having no CPT or limit state table and no search for
// headings. The integer after the summary is always read to keep the position, but replaces the
// default rigidity code 1 only when SumCode1 is 1: with the integer 3, SumCode1 1 gives code 3 and
// SumCode1 0 gives code 1. The sixteen governing values come in two groups of eight, with two
// dropped lines before each.
bool TPLDumpFile::ReadTensionVerificationSection(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, "[VERIFICATION RESULTS TP]", {
        TVerificationResults& v = VerificationResults;
        VerificationSummaryRec work = v.Summary;
        const bool part1 = ReadSummaryBlock1(F, work);
        v.Summary = work;
        if (!part1) return false;
        const bool part2 = ReadSummaryBlock2(F, work);
        v.Summary = work;
        if (!part2) return false;
        v.RigidityCode = 1;
        F.ReadLine();
        const std::int32_t n = F.ReadlnInteger();
        if (v.Summary.SumCode1 == 1) v.RigidityCode = n;
        v.VerifReal1 = F.ReadlnDouble();
        v.VerifReal2 = F.ReadlnDouble();
        v.VerifReal3 = F.ReadlnDouble();
        SkipLines(F, 2);
        for (std::size_t i = 1; i <= 8; ++i)
            v.GoverningIndices[i] = F.ReadlnInteger();
        SkipLines(F, 2);
        for (std::size_t i = 1; i <= 8; ++i)
            v.GoverningValues[i] = F.ReadlnDouble();
        SkipLines(F, 2);
        for (std::size_t i = 9; i <= 16; ++i)
            v.GoverningValues[i] = F.ReadlnDouble();
        F.ReadLine();
    })
}

// Chains three readers that each report their own failure. After the first failure the later ones
// are not called, because the reader no longer stands at a known line.
bool TPLDumpFile::ReadSFVerificationSection(TKTextReader& F)
{
    TVerificationSFResults& v = VerificationSFResults;
    VerificationSummaryRec work = v.Summary;
    bool result = ReadSummaryBlock1(F, work);
    v.Summary = work;
    if (result) {
        result = ReadSummaryBlock2(F, work);
        v.Summary = work;
    }
    if (result) result = ReadSFFoundations(F);
    return result;
}

// The body returns nothing and signals trouble by exception; this wrapper gives the caller a bool
// instead.
bool TPLDumpFile::ReadSFFoundations(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, "the shallow-foundation results", ReadSFFoundationsBody(F))
}

void TPLDumpFile::ReadSFFoundationsBody(TKTextReader& F)
{
    TVerificationSFResults& v = VerificationSFResults;
    F.ReadLine();
    const std::int32_t count = F.ReadlnInteger();
    // The check comes before the count is stored or used to index the arrays. Zero is allowed and
    // skips both loops over the elements.
    CheckIndex(count, 0, kDumpMaxFoundations, "The number of foundation elements");
    v.FoundationCount = count;
    // Each element takes 29 lines: a dropped line, two codes, two flags, 22 values, one more flag
    // and a dropped line. Two elements therefore take 58.
    for (int i = 1; i <= count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        F.ReadLine();
        SFFoundationResultRec& e = v.Foundations[at];
        e.Code1 = LowByte(F.ReadlnInteger());
        e.Code2 = LowByte(F.ReadlnInteger());
        e.Flag1 = ReadBool(F);
        e.Flag2 = ReadBool(F);
        for (std::size_t k = 1; k <= 22; ++k)
            e.Values[k] = F.ReadlnDouble();
        v.FoundationFlags[at] = ReadBool(F);
        F.ReadLine();
    }
    v.MinRotationSTRGEO = F.ReadlnDouble();
    v.MinRotationSLS = F.ReadlnDouble();
    for (std::size_t k = 1; k <= 8; ++k)
        v.SFInts[k] = F.ReadlnInteger();
    // These two lines are taken as raw text and limited in characters, so accented letters do not
    // shorten them.
    v.SFText1 = CutToCharacters(F.ReadLine(), kSFTextLength);
    v.SFText2 = CutToCharacters(F.ReadLine(), kSFTextLength);
    v.SFFlag1 = ReadBool(F);
    v.SFCode1 = LowByte(F.ReadlnInteger());
    v.SFInt9 = F.ReadlnInteger();
    v.SFFlag2 = ReadBool(F);
    v.SFFlag3 = ReadBool(F);
    v.SFReal3 = F.ReadlnDouble();
    v.SFFlag4 = ReadBool(F);
    // The value line is present even for a check that does not apply, so it is read regardless of
    // the flag.
    for (std::size_t k = 1; k <= 7; ++k) {
        v.SFChecks[k].Applies = ReadBool(F);
        v.SFChecks[k].Value = F.ReadlnDouble();
    }
    // A second pass over the same elements, whose further results come after the general values.
    // It relies on the count read at the top.
    for (int i = 1; i <= count; ++i) {
        FundRec& f = v.FundResults[static_cast<std::size_t>(i)];
        for (std::size_t k = 1; k <= 4; ++k)
            f.FundInts[k] = F.ReadlnInteger();
        f.FundReal1 = F.ReadlnDouble();
        f.FundReal2 = F.ReadlnDouble();
        f.FundFlag = ReadBool(F);
        f.FundKind = LowByte(F.ReadlnInteger());
        // The kind decides how many value lines follow: one for 0, three for 1, two for 2 and none
        // for any other. An element of kind 1 thus takes 8 + 3 = 11 lines. A wrong number here
        // would shift all that is read after it.
        const int values = f.FundKind == 0 ? 1 : f.FundKind == 1 ? 3 : f.FundKind == 2 ? 2 : 0;
        for (int k = 1; k <= values; ++k)
            f.FundKindValues[static_cast<std::size_t>(k)] = F.ReadlnDouble();
    }
    const std::int32_t rows = F.ReadlnInteger();
    // The load results have their own count, independent of the number of elements but held to the
    // same limit. Each takes 12 lines, an integer and eleven values.
    CheckIndex(rows, 0, kDumpMaxFoundations, "The number of load results");
    v.SFRowCount = rows;
    for (int i = 1; i <= rows; ++i) {
        SFRowRec& r = v.SFRows[static_cast<std::size_t>(i)];
        r.RowInt = F.ReadlnInteger();
        for (std::size_t k = 1; k <= 11; ++k)
            r.RowValues[k] = F.ReadlnDouble();
    }
}
