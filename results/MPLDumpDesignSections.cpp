// The bearing-pile design sections of the results dump: the design results per pile-tip level
// and the preliminary-design tables (iteration, fixed and net results), with the average pile
// factors and the Eurocode 7 parameters that may stand inside them.
#include <new>

#include "MKTextFile.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLDumpReading.h"

#include "MPLDumpSection.h"

using namespace dumpread;

namespace {

const char* const kEndPrel = "[END OF PRELIMINARY DESIGN RESULTS]";
const char* const kEndVerificationDesign = "[END OF VERIFICATION DESIGN RESULTS]";
const char* const kEndIteration = "[END OF ITERATION]";
const char* const kNENFactors = "[NEN AVERAGE PILE FACTORS]";
const char* const kEC7Parameters = "[CALCULATION PARAMETERS BEARING PILES EC 7]";

// The settlement text without the '=' and everything after it.
std::string CutAtEquals(std::string s)
{
    const std::size_t eq = s.find('=');
    if (eq != std::string::npos) s.erase(eq);
    return s;
}

// Zero is accepted, so an empty table passes. Call it before a count sizes an array or bounds a
// loop.
void CheckCount(std::int32_t count, std::int32_t max, const char* what)
{
    CheckIndex(count, 0, max, what);
}

} // namespace

// Every reader below catches its own failures and reports false; the message says where.
bool TPLDumpFile::ReadDesignLevels(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, "the design results per pile-tip level", ReadDesignLevelsBody(F))
}

// Reads by position: a level count and the pile type's name, then one block per level. Each block
// must be consumed up to its end marker, or the next level would start on the wrong line.
void TPLDumpFile::ReadDesignLevelsBody(TKTextReader& F)
{
    const std::int32_t count = F.ReadlnInteger();
    CheckCount(count, kDumpMaxLevels, "The number of levels");
    // Stored only after the check, so a refused count leaves the old LevelCount in place.
    LevelCount = count;
    PileTypeName = F.ReadLine();
    for (int i = 1; i <= count; ++i) {
        ResultRecBP& r = LevelResults[static_cast<std::size_t>(i)];
        // The first three lines of a level block are passed over without being looked at.
        for (int k = 0; k < 3; ++k)
            F.ReadLine();
        r.Level = F.ReadlnDouble();
        r.MaxBearingCapacity = F.ReadlnInteger();
        r.SettlementSTRGEO = CutAtEquals(F.ReadLine());
        r.SettlementSLS = CutAtEquals(F.ReadLine());
        // The three flags share one line: ReadInteger stays on it and ReadlnInteger finishes it. A
        // value other than 1 counts as not passed.
        r.EQUPassed = F.ReadInteger() == 1;
        r.STRGEOPassed = F.ReadInteger() == 1;
        r.SLSPassed = F.ReadlnInteger() == 1;
        F.ReadLine();
        const std::int32_t cpts = F.ReadlnInteger();
        CheckCount(cpts, kDumpMaxCPTs, "The number of CPTs of a level");
        r.CPTCount = cpts;
        for (int j = 1; j <= cpts; ++j) {
            ResForceRec& f = r.Forces[static_cast<std::size_t>(j)];
            f.NameLS1B = Trim(F.ReadLine());
            f.RsdLS1B = F.ReadDouble();
            f.RbdLS1B = F.ReadDouble();
            f.RcdLS1B = F.ReadlnDouble();
            // From version 1008 on, a flag line follows each CPT. Reading it from an older dump
            // would take the next CPT's name line and shift everything after it.
            if (DumpFileVersion >= 1008) f.Xi3Used = F.ReadlnInteger() == 1;
        }
        // A second pass over the same CPTs, in the same order, fills the LS2 fields of the records
        // the first pass began. In newer dumps its Xi3Used replaces the value read with LS1B.
        for (int j = 1; j <= cpts; ++j) {
            ResForceRec& f = r.Forces[static_cast<std::size_t>(j)];
            f.NameLS2 = Trim(F.ReadLine());
            f.RsdLS2 = F.ReadDouble();
            f.RbdLS2 = F.ReadDouble();
            f.RcdLS2 = F.ReadlnDouble();
            if (DumpFileVersion >= 1008) f.Xi3Used = F.ReadlnInteger() == 1;
        }
        bool ended = false;
        // Lines that are neither an end marker nor a known heading are skipped. The end of the
        // file also ends the loop, so a last level without its marker is accepted.
        while (!ended && !F.Eof()) {
            const std::string line = F.ReadLine();
            // DispatchSection uses this reader for both the preliminary and the verification
            // design section, so the closing line of either must end a level.
            if (SameText(line, kEndPrel) || SameText(line, kEndVerificationDesign) ||
                SameText(line, kEndIteration))
                ended = true;
            else if (SameTextTrimmed(line, kNENFactors)) {
                // This layout names a single pile type, so its factors go under index 1; a later
                // level's table overwrites the same CPTs.
                if (!ReadNENAverageFactors(F, 1))
                    throw EDumpFormatError("the average pile factors do not match");
            } else if (SameTextTrimmed(line, kEC7Parameters)) {
                if (!ReadEC7Parameters(F)) throw EDumpFormatError("the Eurocode 7 parameters do not match");
            }
        }
    }
}

bool TPLDumpFile::ReadNENAverageFactors(TKTextReader& F, int PileTypeIndex)
{
    PYLORA_DUMP_SECTION(F, kNENFactors, ReadNENAverageFactorsBody(F, PileTypeIndex))
}

// Each row holds the CPT index, the sand and gravel factor, the clay, loam and peat factor, and
// the alpha P factor. Rows may come in any order, and a repeated CPT index replaces the earlier
// values.
void TPLDumpFile::ReadNENAverageFactorsBody(TKTextReader& F, int PileTypeIndex)
{
    CheckIndex(PileTypeIndex, 1, kDumpMaxPileTypes, "The pile-type index");
    std::vector<std::string> rows;
    ReadTable(F, rows);
    for (const std::string& text : rows) {
        const TRow row = SplitRow(text);
        const std::int32_t k = WordInt(row, 0);
        CheckIndex(k, 1, kDumpMaxCPTs, "The CPT index");
        // All words are converted before anything is stored, so a row that fails leaves its own
        // entry untouched; rows before it stay stored.
        const double sand = WordFloat(row, 1);
        const double clay = WordFloat(row, 2);
        const double alphaP = WordFloat(row, 3);
        const std::size_t at = NENIndex(PileTypeIndex, k);
        NENAlphaS[at].AlphaSSandGravel = sand;
        NENAlphaS[at].AlphaSClayLoamPeat = clay;
        NENAlphaP[at] = alphaP;
    }
}

bool TPLDumpFile::ReadEC7Parameters(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, kEC7Parameters, ReadEC7ParametersBody(F))
}

// The five values are known by their order alone; the line after them is read and dropped.
void TPLDumpFile::ReadEC7ParametersBody(TKTextReader& F)
{
    EC7Xi3 = ReadValueFloat(F);
    EC7Xi4 = ReadValueFloat(F);
    EC7GammaB = ReadValueFloat(F);
    EC7GammaS = ReadValueFloat(F);
    EC7Xi3Used = ReadValueInt(F) == 1;
    F.ReadLine();
}

// Three counts come first: pile types, levels, CPTs. They are checked before PrelIndiResults is
// sized, one longer per dimension because indices start at 1. For 2 types, 3 levels and 10 CPTs
// the lengths are 3, 4 and 11, and slot 0 of each stays unused.
bool TPLDumpFile::ReadIterationSection(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, "the iteration results", {
        const std::int32_t pileTypes = F.ReadlnInteger();
        const std::int32_t levels = F.ReadlnInteger();
        const std::int32_t rows = F.ReadlnInteger();
        CheckCount(pileTypes, kDumpMaxPileTypes, "The number of pile types");
        CheckCount(levels, kDumpMaxLevels, "The number of levels");
        CheckCount(rows, kDumpMaxCPTs, "The number of CPTs");
        PileTypeCount = pileTypes;
        LevelCount = levels;
        PrelIndiResults.SetLengths({static_cast<std::size_t>(pileTypes) + 1,
                                    static_cast<std::size_t>(levels) + 1,
                                    static_cast<std::size_t>(rows) + 1});
        ReadPrelSectionBody(F, 2, rows);
    })
}

// Unlike the iteration section this one gives no level count, so LevelCount is left alone and the
// rows go into the table behind PrelResult, by pile type and CPT.
bool TPLDumpFile::ReadFixedOrNetSection(TKTextReader& F, bool Net)
{
    PYLORA_DUMP_SECTION(F, Net ? "the net bearing capacity results" : "the fixed results", {
        const std::int32_t pileTypes = F.ReadlnInteger();
        const std::int32_t rows = F.ReadlnInteger();
        CheckCount(pileTypes, kDumpMaxPileTypes, "The number of pile types");
        CheckCount(rows, kDumpMaxCPTs, "The number of CPTs");
        PileTypeCount = pileTypes;
        ReadPrelSectionBody(F, Net ? 4 : 3, rows);
    })
}

// The line loop of the iteration (Kind 2), fixed (3) and net (4) sections.
void TPLDumpFile::ReadPrelSectionBody(TKTextReader& F, int Kind, int RowCount)
{
    const char* const tableMarker = Kind == 2   ? "[ITERATION RESULTS]"
                                    : Kind == 3 ? "[FIXED RESULTS]"
                                                : "[NET RESULTS]";
    // Number of the current pile block; 0 means that no [PILE] line has been met yet.
    int p = 0;
    // Kept outside the loop because the values of a [PILE] block apply to the result tables that
    // follow it, until the next such block.
    TPileIntroRec intro;
    while (!F.Eof()) {
        const std::string line = F.ReadLine();
        if (SameTextTrimmed(line, kEndPrel)) break;
        if (SameTextTrimmed(line, "[PILE]")) {
            ++p;
            // Refuses a block beyond the announced number before its values are read.
            CheckIndex(p, 1, PileTypeCount, "The pile block");
            intro.PileTypeName = ReadValue(F);
            intro.Beta = ReadValueFloat(F);
            intro.ShapeFactorS = ReadValueFloat(F);
        } else if (SameTextTrimmed(line, tableMarker)) {
            std::vector<std::string> rows;
            ReadTable(F, rows);
            for (const std::string& text : rows) {
                const TRow row = SplitRow(text);
                CheckIndex(p, 1, PileTypeCount, "A result row before its pile block: pile-type index");
                PrelResultRec rec;
                // Running column number, since the layouts differ. The CPT index is column 1 for
                // Kind 2, after the level, but column 0 for Kinds 3 and 4; the ground level ends
                // up in column 10, 8 or 6 for Kinds 2, 3 and 4. The order of the reads below is
                // therefore the file's column order.
                std::size_t w = 0;
                std::int32_t level = 0;
                if (Kind == 2) {
                    level = WordInt(row, w++);
                    CheckIndex(level, 1, LevelCount, "The level index");
                }
                const std::int32_t cpt = WordInt(row, w++);
                CheckIndex(cpt, 1, RowCount, "The CPT index");
                rec.LevelText = WordText(row, w++);
                rec.Rb = WordInt(row, w++);
                rec.Rs = WordInt(row, w++);
                if (Kind == 4) {
                    rec.FnsfD = WordInt(row, w++);
                    rec.RcNetD = WordInt(row, w++);
                } else {
                    rec.RcCalMax = WordInt(row, w++);
                    rec.RcD = WordInt(row, w++);
                    rec.FnsfK = WordInt(row, w++);
                    rec.FnsfD = WordInt(row, w++);
                    // The fixed table has no net column, so the value is worked out: RcD 900 with
                    // FnsfD 150 gives 750.
                    if (Kind == 2)
                        rec.RcNetD = WordInt(row, w++);
                    else
                        rec.RcNetD = rec.RcD - rec.FnsfD;
                }
                rec.GroundLevel = WordFloat(row, w++);
                // The name is fetched by its own index among the quoted texts and does not move w.
                rec.CPTName = QuotedText(row, 0);
                // Stored in each record because the summary builders take the number of CPTs from
                // the first pile type's first record.
                rec.RowCount = RowCount;
                rec.PileTypeName = intro.PileTypeName;
                rec.Beta = intro.Beta;
                rec.ShapeFactorS = intro.ShapeFactorS;
                if (Kind == 2)
                    PrelIndiResults.At(p, level, cpt) = std::move(rec);
                else
                    PrelResult(p, cpt) = std::move(rec);
            }
        } else if (SameTextTrimmed(line, kNENFactors)) {
            // Filed under the current pile block. Before the first block p is 0, which the factor
            // reader refuses.
            if (!ReadNENAverageFactors(F, p)) throw EDumpFormatError("the average pile factors do not match");
        } else if (SameTextTrimmed(line, kEC7Parameters)) {
            if (!ReadEC7Parameters(F)) throw EDumpFormatError("the Eurocode 7 parameters do not match");
        }
    }
    // Too many blocks were refused above, so this catches too few, as when the file ends early.
    if (p != PileTypeCount)
        throw EDumpFormatError("the section holds " + std::to_string(p) + " pile blocks, " +
                               std::to_string(PileTypeCount) + " expected");
}
