// The tension-pile (CUR) sections of the results dump: info tables name each combination of CPT,
// pile type and pile group, result tables refer to the info rows by position; the reader
// rebuilds the arrays addressed as [CPT][pile type][pile group][level].
#include <algorithm>

#include "MKTextFile.h"
#include "MPLDumpFile.h"
#include "MPLDumpReading.h"
#include "MPLDumpSection.h"

using namespace dumpread;

namespace {

const char* const kEndPrel = "[END OF PRELIMINARY DESIGN RESULTS]";

// The result arrays are addressed from 1, so a dimension needs one element more than its count: 3
// groups give length 4, with element 0 left unused.
std::size_t Len(std::int32_t count)
{
    return static_cast<std::size_t>(count) + 1;
}

// Works in two passes, since the second dimension is known only once the largest group has been
// counted. Rows (1, A), (2, B), (1, C) with 2 groups give lengths 3 by 3, with A at [1, 1], C at
// [1, 2] and B at [2, 1].
void DistributePileGroups(CURPileGroupsAr& Target, std::int32_t GroupCount, const TPileGroupArray& Rows)
{
    std::vector<std::vector<std::string>> members(Len(GroupCount));
    std::size_t largest = 0;
    for (const TPileGroupRec& r : Rows) {
        // The number comes from the file and indexes members on the next line, so it has to be
        // checked first.
        CheckIndex(r.GroupNumber, 1, GroupCount, "The pile group number");
        auto& list = members[static_cast<std::size_t>(r.GroupNumber)];
        list.push_back(r.PileName);
        largest = std::max(largest, list.size());
    }
    Target.SetLengths({Len(GroupCount), largest + 1});
    for (std::size_t g = 1; g < members.size(); ++g)
        for (std::size_t m = 0; m < members[g].size(); ++m) {
            CURPileGroupsRec& e = Target.At(g, m + 1);
            // The group's size is repeated in each of its entries. A group without rows gets no
            // entry written, so its size is not set here.
            e.PileCount = static_cast<std::int32_t>(members[g].size());
            e.PileName = members[g][m];
        }
}

void DistributeAlpha(TensionCURAlpha_tUsedAr& Target, std::int32_t CPTCount, const TResultInfoKsiArray& Info,
                     std::int32_t GroupCount, std::int32_t PileTypeCount)
{
    // The dimensions run CPT, pile type, pile group, which is not the order of the parameters.
    // With 2 CPTs, 3 pile types and 1 group the lengths are 3, 4 and 2.
    Target.SetLengths({Len(CPTCount), Len(PileTypeCount), Len(GroupCount)});
    for (const TResultInfoKsiRec& i : Info) {
        // When two info rows name the same combination, the later row overwrites the earlier one.
        AlphaTUsedRec& e = Target.At(i.CPTIndex, i.PileTypeIndex, i.PileGroupIndex);
        e.AlphaTOverall = i.AlphaTOverall;
        e.AlphaTSandGravel = i.AlphaTSandGravel;
        e.AlphaTClayPeatLoam = i.AlphaTClayPeatLoam;
    }
}

void DistributeKsiResults(TensionCURResultsAr& Target, std::int32_t CPTCount, const TResultInfoKsiArray& Info,
                          const TResultKsiArray& Rows, std::int32_t GroupCount, std::int32_t PileTypeCount)
{
    // The info row with the most levels sets the level dimension for all combinations. If the rows
    // hold no levels, levels stays 0 and the check below rejects each result row.
    std::int32_t levels = 0;
    for (const TResultInfoKsiRec& i : Info)
        levels = std::max(levels, i.LevelCount);
    Target.SetLengths({Len(CPTCount), Len(PileTypeCount), Len(GroupCount), Len(levels)});
    for (const ResultKsiRec& r : Rows) {
        // InfoRef is the 1-based position of a row in the info table, not its Number column.
        // Reference 1 therefore reads Info[0], and reordering Info would attach results to the
        // wrong combination.
        CheckIndex(r.InfoRef, 1, static_cast<long long>(Info.size()), "The info reference");
        // The limit is the largest level count of the whole table, not that of the row referred
        // to. With info rows of 3 and 5 levels, level 5 is accepted for both.
        CheckIndex(r.LevelIndex, 1, levels, "The level index");
        const TResultInfoKsiRec& i = Info[static_cast<std::size_t>(r.InfoRef) - 1];
        TensionCURResultsRec& e = Target.At(i.CPTIndex, i.PileTypeIndex, i.PileGroupIndex, r.LevelIndex);
        // The info row's texts and level count are copied into each level's record, so a view can
        // read one record without the info table.
        e.InfoText1 = i.InfoText1;
        e.InfoText2 = i.InfoText2;
        e.LevelCount = i.LevelCount;
        // Values is used from index 1. Values[5] has no field here, so ResultValue5 to
        // ResultValue7 take Values[6] to Values[8]; the numbers in the names are not the indexes.
        e.Level = r.Values[1];
        e.RtD = r.Values[2];
        e.RtSoilWeightD = r.Values[3];
        e.PileWeight = r.Values[4];
        e.ResultValue5 = r.Values[6];
        e.ResultValue6 = r.Values[7];
        e.ResultValue7 = r.Values[8];
    }
}

// Same method as DistributeKsiResults, but without a CPT dimension: a record is addressed by pile
// type, pile group and level. LevelMax returns the largest level count of the info rows, even when
// there are no result rows.
void DistributeOverall(TensionCURResultsOverallAr& Target, std::int32_t PileTypeCount, std::int32_t& LevelMax,
                       const TResultInfoOverallArray& InfoRows, const TResultOverallArray& Rows,
                       std::int32_t GroupCount)
{
    std::int32_t levels = 0;
    for (const TResultInfoOverallRec& i : InfoRows)
        levels = std::max(levels, i.LevelCount);
    LevelMax = levels;
    Target.SetLengths({Len(PileTypeCount), Len(GroupCount), Len(levels)});
    for (const TResultOverallRec& r : Rows) {
        CheckIndex(r.InfoRef, 1, static_cast<long long>(InfoRows.size()), "The info reference");
        CheckIndex(r.LevelIndex, 1, levels, "The level index");
        const TResultInfoOverallRec& i = InfoRows[static_cast<std::size_t>(r.InfoRef) - 1];
        TensionCURResultsOverallRec& e = Target.At(i.PileTypeIndex, i.PileGroupIndex, r.LevelIndex);
        e.PileTypeName = i.PileTypeName;
        e.LevelCount = i.LevelCount;
        e.KsiUsedText = r.KsiUsedText;
        // Here the values map one to one, without the gap of the Ksi tables: Values[1] to
        // Values[7] all have a field.
        e.Level = r.Values[1];
        e.RtDMin = r.Values[2];
        e.RtDAvg = r.Values[3];
        e.RtD = r.Values[4];
        e.OverallValue5 = r.Values[5];
        e.OverallValue6 = r.Values[6];
        e.OverallValue7 = r.Values[7];
    }
}

// A combination index of an info row: 1..the count of the section header.
void CheckCombination(std::int32_t index, std::int32_t count, const char* what)
{
    CheckIndex(index, 1, count, what);
}

} // namespace

bool TPLDumpFile::ReadTensionSection(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, "the tension-pile results", ReadTensionSectionBody(F))
}

void TPLDumpFile::ReadTensionSectionBody(TKTextReader& F)
{
    // The section starts with three bare count lines in this fixed order, before the first marker.
    const std::int32_t cpts = F.ReadlnInteger();
    const std::int32_t pileTypes = F.ReadlnInteger();
    const std::int32_t groups = F.ReadlnInteger();
    // The counts size the arrays and bound the indexes below, so they are checked before the
    // members are set; a bad header leaves the three members as they were. Zero is allowed, but
    // then a row that names such an index is rejected.
    CheckIndex(cpts, 0, kDumpMaxCPTs, "The number of CPTs");
    CheckIndex(pileTypes, 0, kDumpMaxPileTypes, "The number of pile types");
    CheckIndex(groups, 0, kDumpMaxPileGroups, "The number of pile groups");
    TensionCPTCount = cpts;
    PileTypeCount = pileTypes;
    PileGroupCount = groups;

    // The info rows are kept for the whole section because result tables that come later refer to
    // them.
    TResultInfoKsiArray infoKsi;
    TResultInfoOverallArray infoOverall;
    std::vector<std::string> rows;
    // Tables are recognised by their marker and unknown lines are skipped. The order matters only
    // between an info table and its results. A file that ends before the closing marker is not an
    // error here.
    while (!F.Eof()) {
        const std::string line = F.ReadLine();
        if (SameTextTrimmed(line, kEndPrel)) break;
        if (SameTextTrimmed(line, "[PILE GROUPS]")) {
            ReadTable(F, rows);
            TPileGroupArray groupRows;
            for (const std::string& text : rows) {
                const TRow row = SplitRow(text);
                groupRows.push_back({WordInt(row, 0), QuotedText(row, 0)});
            }
            // The three group arrays are filled from the same rows and so hold equal content after
            // reading.
            DistributePileGroups(PileGroups, groups, groupRows);
            DistributePileGroups(PileGroupsB, groups, groupRows);
            DistributePileGroups(PileGroupsC, groups, groupRows);
        } else if (SameTextTrimmed(line, "[RESULT INFO KSI]")) {
            ReadTable(F, rows);
            // A second info table replaces the first. Appending would shift the positions, and
            // references counted from its first row would hit old rows.
            infoKsi.clear();
            for (const std::string& text : rows) {
                const TRow row = SplitRow(text);
                TResultInfoKsiRec r;
                r.Number = WordInt(row, 0);
                r.CPTIndex = WordInt(row, 1);
                r.PileTypeIndex = WordInt(row, 2);
                r.PileGroupIndex = WordInt(row, 3);
                r.LevelCount = WordInt(row, 4);
                r.AlphaTOverall = WordFloat(row, 5);
                r.AlphaTSandGravel = WordFloat(row, 6);
                r.AlphaTClayPeatLoam = WordFloat(row, 7);
                r.InfoText1 = QuotedText(row, 0);
                r.InfoText2 = QuotedText(row, 1);
                // The combination is checked here, once per info row, so the distributing
                // functions can use the three indexes without checking them again.
                CheckCombination(r.CPTIndex, cpts, "The CPT index");
                CheckCombination(r.PileTypeIndex, pileTypes, "The pile-type index");
                CheckCombination(r.PileGroupIndex, groups, "The pile-group index");
                CheckIndex(r.LevelCount, 0, kDumpMaxLevels, "The number of levels");
                infoKsi.push_back(std::move(r));
            }
            // The alpha values stand in the info rows themselves, so both arrays are filled at
            // once and do not wait for a result table.
            DistributeAlpha(AlphaUsed, cpts, infoKsi, groups, pileTypes);
            DistributeAlpha(AlphaUsedB, cpts, infoKsi, groups, pileTypes);
        } else if (SameTextTrimmed(line, "[RESULTS BASED ON KSI3]") ||
                   SameTextTrimmed(line, "[RESULTS BASED ON KSI4]")) {
            // Both tables have the same layout and use the same info rows; the marker only selects
            // the target array.
            const bool ksi3 = SameTextTrimmed(line, "[RESULTS BASED ON KSI3]");
            ReadTable(F, rows);
            // The test is on the rows, so an info table that was read but held 0 rows raises this
            // too.
            if (infoKsi.empty())
                throw EDumpFormatError("a result table before its info table [RESULT INFO KSI]");
            TResultKsiArray results;
            for (const std::string& text : rows) {
                const TRow row = SplitRow(text);
                ResultKsiRec r;
                r.InfoRef = WordInt(row, 0);
                r.LevelIndex = WordInt(row, 1);
                // Words 0 and 1 are the reference and the level, so value v stands in word v + 1:
                // Values[1] comes from word 2 and Values[8] from word 9. A row with fewer than 10
                // words fails.
                for (std::size_t v = 1; v <= 8; ++v)
                    r.Values[v] = WordFloat(row, v + 1);
                results.push_back(r);
            }
            DistributeKsiResults(ksi3 ? TensionResultsKsi3 : TensionResultsKsi4, cpts, infoKsi, results,
                                 groups, pileTypes);
        } else if (SameTextTrimmed(line, "[RESULT INFO OVERALL]")) {
            ReadTable(F, rows);
            infoOverall.clear();
            for (const std::string& text : rows) {
                const TRow row = SplitRow(text);
                TResultInfoOverallRec r;
                r.Number = WordInt(row, 0);
                r.PileTypeIndex = WordInt(row, 1);
                r.PileGroupIndex = WordInt(row, 2);
                r.LevelCount = WordInt(row, 3);
                r.PileTypeName = QuotedText(row, 0);
                CheckCombination(r.PileTypeIndex, pileTypes, "The pile-type index");
                CheckCombination(r.PileGroupIndex, groups, "The pile-group index");
                CheckIndex(r.LevelCount, 0, kDumpMaxLevels, "The number of levels");
                infoOverall.push_back(std::move(r));
            }
        } else if (SameTextTrimmed(line, "[OVERALL RESULTS]")) {
            ReadTable(F, rows);
            if (infoOverall.empty())
                throw EDumpFormatError("a result table before its info table [RESULT INFO OVERALL]");
            TResultOverallArray results;
            for (const std::string& text : rows) {
                const TRow row = SplitRow(text);
                TResultOverallRec r;
                r.InfoRef = WordInt(row, 0);
                r.LevelIndex = WordInt(row, 1);
                // One value fewer than in the Ksi tables: Values[1] to Values[7] come from words 2
                // to 8, which leaves word 9 for the text below.
                for (std::size_t v = 1; v <= 7; ++v)
                    r.Values[v] = WordFloat(row, v + 1);
                // This text is an unquoted word, so it must be present and cannot contain blanks.
                r.KsiUsedText = WordText(row, 9);
                results.push_back(std::move(r));
            }
            std::int32_t levelMax = 0;
            DistributeOverall(TensionOverallResults, pileTypes, levelMax, infoOverall, results, groups);
            // LevelCount is a member shared with other readers and views; here it becomes the
            // largest level count of the overall info rows. The Ksi tables do not change it.
            LevelCount = levelMax;
        } else if (SameTextTrimmed(line, "[CALCULATION PARAMETERS TENSION PILES]")) {
            // The inner reader has already recorded its failure, and Fail keeps the first one. The
            // exception only makes the whole section return false; its own text does not replace
            // the recorded message.
            if (!ReadTensionParameters(F)) throw EDumpFormatError("the tension-pile parameters do not match");
        }
    }
}

// Reads three bare lines in fixed order. If one fails, the values assigned before it stay, and
// ReadTensionSectionBody stops the section.
bool TPLDumpFile::ReadTensionParameters(TKTextReader& F)
{
    PYLORA_DUMP_SECTION(F, "the tension-pile calculation parameters", {
        TensionXi3 = F.ReadlnDouble();
        TensionXi4 = F.ReadlnDouble();
        TensionGammaSt = F.ReadlnDouble();
    })
}
