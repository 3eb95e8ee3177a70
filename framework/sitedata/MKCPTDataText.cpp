// The CPT text block: tagged items ("[GROUNDLEVEL]", value line, "[END OF GROUNDLEVEL]") as the
// project file and multi-CPT files hold them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "MKCPTData.h"
#include "MKCountLimits.h"
#include "MKFileBlock.h"
#include "MKFixedReadBack.h"
#include "MKNumbers.h"
#include "MKStorableText.h"
#include "MKUtils.h"

namespace {

// Takes a plain char and compares it with ASCII digits, so neither the locale nor the sign of char
// matters, as they would with std::isdigit.
bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// The tags of the block, in the order the reader compares them.
enum TCPTTag : int {
    // The values count up from 0 and index kTags, so a new tag goes to the same place in both
    // lists. The numbers themselves never reach a file; only the tag texts do.
    tgCPTName,
    tgMeasuredData,
    // The old row layout: its rows follow the tag as bare numbers, with the counts given earlier
    // by the two tags below, and it has no end line.
    tgOldMeasuredData,
    tgNMeasuredData,
    tgNColumns,
    tgVoidDepth,
    tgVoidConeResistance,
    tgVoidPoreWaterPressure,
    tgVoidSleeveFriction,
    tgVoidFrictionNumber,
    tgVoidEquivalentQc,
    tgGroundLevel,
    tgGroundLevelAccuracy,
    tgGroundLevelWasMeasured,
    tgProjectId,
    tgProjectNumber,
    tgProjectSubNumber,
    tgGEFVersion,
    tgProcedureCode,
    tgObjectId,
    tgStartDate,
    tgStartTime,
    tgLevelText,
    tgCompanyId,
    tgFileDate,
    tgFileOwner,
    tgXWorld,
    tgXWorldAccuracy,
    tgYWorld,
    tgYWorldAccuracy,
    tgXLocal,
    tgYLocal,
    tgWaterLevel,
    tgPreExcavation,
    tgClientName,
    tgProjectName,
    tgLocationName,
    tgExcavationType,
    tgPileInstallType,
    tgTimeOrderType,
    tgCPTType,
    tgUsageConeValue,
    tgGraphMaxPercentage,
    tgLocalXCrossSection,
    tgXYCoordinateSystem,
    tgGraphWidth,
    tgGraphLineWidth,
    tgGraphBorderWidth,
    tgGraphBorderColor,
    tgGraphFrictionColor,
    tgGraphQcColor,
    tgGraphPlaneColor,
    tgGraphFitForSize,
    tgGraphFitSymbolForSize,
    tgGraphSymbolSize,
    tgInterpretationModel,
    tgInterpretationModelStressDependent,
    tgDepthRange,
    // The four terminators stay together at the end: HasEndLine takes every tag from here on as
    // one without an end line.
    tgNextOfNumberOfCPTs,
    tgEndOfNumberOfCPTs,
    tgNext,
    tgEnd,
    // Not a tag but their number: it sizes kTags, and ReadNextTag adds it to tell end lines from
    // tags.
    tgTagCount
};

// One text for each value of TCPTTag, in the same order. The array's size is fixed by the enum, so
// a text left out still compiles and shifts the ones after it to the wrong tag.
constexpr std::array<std::string_view, tgTagCount> kTags = {
    "[CPTNAME]",
    "[MEASURED DATA]",
    "[MEASUREDDATA]",
    "[NMEASUREDDATA]",
    "[NCOLUMNS]",
    "[VOID VALUE DEPTH]",
    "[VOID VALUE CONE RESISTANCE]",
    "[VOID VALUE PORE WATER PRESSURE]",
    "[VOID VALUE SLEEVE FRICTION]",
    "[VOID VALUE FRICTION NUMBER]",
    "[VOID VALUE EQUIVALENT ELECTRONIC QC]",
    "[GROUNDLEVEL]",
    "[GROUNDLEVEL ACCURACY]",
    "[GROUNDLEVEL WAS MEASURED]",
    "[PROJECTID]",
    "[PROJECT NUMBER]",
    "[PROJECT SUBNUMBER]",
    "[GEF VERSION]",
    "[PROCEDURECODE]",
    "[ObjectID]",
    "[STARTDATE]",
    "[STARTTIME]",
    "[LEVELTEXT]",
    "[COMPANYID]",
    "[FILEDATE]",
    "[FILEOWNER]",
    "[XWORLD]",
    "[XWORLD ACCURACY]",
    "[YWORLD]",
    "[YWORLD ACCURACY]",
    "[XLOCAL]",
    "[YLOCAL]",
    "[WATERLEVEL]",
    "[PRE EXCAVATION]",
    "[CLIENT NAME]",
    "[PROJECT NAME]",
    "[LOCATION NAME]",
    "[EXCAVATION TYPE]",
    "[PILEINSTALL TYPE]",
    "[TIMEORDER TYPE]",
    "[CPT TYPE]",
    "[USAGE CONE VALUE]",
    "[GRAPH MAX PERCENTAGE]",
    "[LOCAL X CROSSSECTION]",
    "[XY COORDINATE SYSTEM]",
    "[GRAPH WIDTH]",
    "[GRAPH LINEWIDTH]",
    "[GRAPH BORDERWIDTH]",
    "[GRAPH BORDERCOLOR]",
    "[GRAPH FRICTIONCOLOR]",
    "[GRAPH QCCOLOR]",
    "[GRAPH PLANE COLOR]",
    "[GRAPH FIT FOR SIZE]",
    "[GRAPH FIT SYMBOL FOR SIZE]",
    "[GRAPH SYMBOL SIZE]",
    "[INTERPRETATION MODEL]",
    "[INTERPRETATION MODEL STRESSDEPENDENT]",
    "[DEPTHRANGE]",
    "[NEXT OF NUMBER OF CPTS]",
    "[END OF NUMBER OF CPTS]",
    "[NEXT]",
    "[END]",
};

// Tells which tags are closed by an "[END OF ...]" line. The three tags of the old row layout and
// the four terminators stand alone.
bool HasEndLine(int tag)
{
    return tag != tgOldMeasuredData && tag != tgNMeasuredData && tag != tgNColumns &&
           tag < tgNextOfNumberOfCPTs;
}

// Drops the tag's opening bracket and puts the new start before the rest: "[GROUNDLEVEL]" gives
// "[END OF GROUNDLEVEL]". The writer and the tag table both use it, so what is written is also
// recognised.
std::string EndLine(int tag)
{
    return "[END OF " + std::string(kTags[static_cast<std::size_t>(tag)].substr(1));
}

// The full table: the tags, then their end lines (recognised and passed over). The value is
// the tag's id, or -1 - id for an end line.
struct TTagEntry {
    std::string Text;
    // The offset of one in the end line's value matters for tgCPTName, which is 0: a bare minus
    // sign would give its end line the same id as the tag.
    int Id;
};

// Built at the first call and shared by all reads after it; C++ runs the initialisation of a local
// static once, even with several threads. Callers get a const reference, so the table does not
// change once made.
const std::vector<TTagEntry>& TagTable()
{
    static const std::vector<TTagEntry> table = [] {
        std::vector<TTagEntry> t;
        for (int i = 0; i < tgTagCount; ++i)
            t.push_back({std::string(kTags[static_cast<std::size_t>(i)]), i});
        for (int i = 0; i < tgTagCount; ++i)
            if (HasEndLine(i)) t.push_back({EndLine(i), -1 - i});
        return t;
    }();
    return table;
}

// The largest row count accepted from a count line of the old row layout.
constexpr int kMaxCPTRows = count_limits::CPTFileRows.Max;

// The index is TimeOrderType and the number in front is the index plus one. The reader uses only
// that number, so the words can be odd without harm, but the order must stay.
constexpr std::array<std::string_view, 7> kTimeOrderTexts = {
    "1 : CPT - Excavation - Install",  "2 : Install - CPT - Excavation", "3 : Excavation - CPT - Install",
    "4 : Excavation - Install - CPT",  "5 : Install - Excavation - CPT", "6 : CPT - Install - Excavation",
    "7 : CPT Befor and after Install",
};

// Writes one tagged item as three lines: tag, value and end line. It is for tags with an end line
// only, as it writes one without asking HasEndLine.
void WriteItem(TKTextWriter& F, int tag, std::string_view value)
{
    F.WriteLine(kTags[static_cast<std::size_t>(tag)]);
    try {
        F.WriteLine(value);
    } catch (const ETextFileEncodingError& e) {
        // The encoding error is raised again with the tag in front, so that the user learns which
        // field holds the text. The tag line has gone out by then, so the block is left
        // unfinished.
        throw ETextFileEncodingError(std::string(kTags[static_cast<std::size_t>(tag)]) + ": " + e.what());
    }
    F.WriteLine(EndLine(tag));
}

std::string Real(double value, int decimals)
{
    return StrReal(value, 15, decimals);
}

// Right-aligns a whole number with blanks: 50 in a width of 4 becomes two blanks and "50". A
// longer number is not cut: 12345 in a width of 4 stays "12345".
std::string Width(int value, int width)
{
    std::string s = IntToStr(value);
    return s.size() < static_cast<std::size_t>(width)
               ? std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s
               : s;
}

} // namespace

// ---- writing ---------------------------------------------------------------------------------

bool TKCPTData::WriteToTextFile(TKTextWriter& F)
{
    // Emptied at the start, so that a text found here after a False result belongs to this call
    // and not to an earlier one.
    WriteError.clear();
    try {
        // The parts report trouble by raising, not by their result, which is True whenever they
        // return. That is why the results are not looked at here; a part that came to return False
        // would go unnoticed.
        WriteHeaderPart(F);
        WriteLocationPart(F);
        WriteGraphPart(F);
        WriteDataPart(F);
        return true;
    } catch (const ETextFileWriteError&) {
        // The file failed (a full disk), not the CPT: its message names the file.
        throw;
    } catch (const std::exception& e) {
        WriteError = "CPT \"" + GetName() + "\": " + e.what();
        return false;
    }
}

// Changes in place each free text of the CPT that the block cannot hold as it is, and adds one
// message for each text changed. The imports call it before the CPT joins the list, so that a
// later write does not stop on such a text.
void TKCPTData::MakeTextsStorable(const std::string& Source, std::vector<std::string>& Messages)
{
    // The name is reached through GetName and SetName, so it is changed in a copy and set back
    // only when it differs; the other texts are changed where they stand.
    std::string name = GetName();
    if (MakeStorable(name)) {
        SetName(name);
        Messages.push_back(StorableTextMessage(kTags[tgCPTName], Source));
    }
    // Pairs each text with the tag it is written under, which the message then names. These are
    // the free texts of WriteHeaderPart and WriteLocationPart; a new text item there needs an
    // entry here too.
    const std::pair<int, std::string*> fields[] = {
        {tgProjectName, &ProjectName},   {tgProjectId, &ProjectId},
        {tgProjectNumber, &ProjectNumber}, {tgProjectSubNumber, &ProjectSubNumber},
        {tgLocationName, &LocationName}, {tgClientName, &ClientName},
        {tgCompanyId, &CompanyId},       {tgFileDate, &FileDate},
        {tgFileOwner, &FileOwner},       {tgGEFVersion, &GEFVersion},
        {tgProcedureCode, &ProcedureCode}, {tgStartDate, &StartDate},
        {tgStartTime, &StartTime},       {tgXYCoordinateSystem, &XYCoordinateSystem},
        {tgLevelText, &OwnLevelText},
    };
    for (const auto& [tag, text] : fields)
        if (MakeStorable(*text)) Messages.push_back(StorableTextMessage(kTags[static_cast<std::size_t>(tag)], Source));
}

// The order of the items is the writer's choice: the reader takes a tag wherever it stands. The
// name goes first so that an error further on in the block can already name the CPT.
bool TKCPTData::WriteHeaderPart(TKTextWriter& F)
{
    WriteItem(F, tgCPTName, GetName());
    WriteItem(F, tgProjectName, ProjectName);
    WriteItem(F, tgProjectId, ProjectId);
    WriteItem(F, tgProjectNumber, ProjectNumber);
    WriteItem(F, tgProjectSubNumber, ProjectSubNumber);
    WriteItem(F, tgLocationName, LocationName);
    WriteItem(F, tgClientName, ClientName);
    WriteItem(F, tgCompanyId, CompanyId);
    WriteItem(F, tgFileDate, FileDate);
    WriteItem(F, tgFileOwner, FileOwner);
    WriteItem(F, tgGEFVersion, GEFVersion);
    WriteItem(F, tgProcedureCode, ProcedureCode);
    WriteItem(F, tgObjectId, IntToStr(ObjectId));
    WriteItem(F, tgStartDate, StartDate);
    WriteItem(F, tgStartTime, StartTime);
    // A value out of range is written as the default, so that the block always reads back.
    WriteItem(F, tgExcavationType, ExcavationType == 1 ? "2 : After" : "1 : Before");
    // The bound is checked before the text is picked: a TimeOrderType of 2 writes the text that
    // starts with 3, which reads back as 2, while a value of 7 or more falls back to the first
    // text.
    WriteItem(F, tgTimeOrderType,
              kTimeOrderTexts[TimeOrderType < kTimeOrderTexts.size() ? TimeOrderType : 0]);
    WriteItem(F, tgCPTType, IsElectric ? "1 : Electronic CPT" : "0 : Mechanical CPT");
    WriteItem(F, tgUsageConeValue,
              EquivalentQcWanted ? "1 : Equivalent qc required" : "0 : Mechanical qc required");
    return true;
}

// The decimals given here are repeated in RoundToStoredDecimals: three for places and levels, five
// for accuracies. A change in one needs the same change in the other, or the rounded CPT no longer
// equals the one read back.
bool TKCPTData::WriteLocationPart(TKTextWriter& F)
{
    WriteItem(F, tgXYCoordinateSystem, XYCoordinateSystem);
    WriteItem(F, tgXWorld, Real(XWorld, 3));
    WriteItem(F, tgXWorldAccuracy, Real(XWorldAccuracy, 5));
    WriteItem(F, tgYWorld, Real(YWorld, 3));
    WriteItem(F, tgYWorldAccuracy, Real(YWorldAccuracy, 5));
    WriteItem(F, tgGroundLevel, Real(GroundLevel, 3));
    WriteItem(F, tgGroundLevelAccuracy, Real(GroundLevelAccuracy, 5));
    // The digit is the field itself, which holds the opposite of what the tag asks: 1 stands for
    // not measured. The word after it answers the tag, hence "1 : False".
    WriteItem(F, tgGroundLevelWasMeasured, GroundLevelNotMeasured ? "1 : False" : "0 : True");
    WriteItem(F, tgLevelText, OwnLevelText);
    WriteItem(F, tgPreExcavation, Real(PreExcavation, 3));
    WriteItem(F, tgWaterLevel, Real(WaterLevel, 3));
    WriteItem(F, tgXLocal, Real(XLocal, 3));
    WriteItem(F, tgYLocal, Real(YLocal, 3));
    WriteItem(F, tgLocalXCrossSection, Real(LocalXCrossSection, 3));
    WriteItem(F, tgInterpretationModel, IntToStr(InterpretationModel));
    WriteItem(F, tgInterpretationModelStressDependent,
              IsInterpretationModelStressDependent ? "1 : True" : "0 : False");
    WriteItem(F, tgDepthRange, Real(DepthRange, 3));
    return true;
}

bool TKCPTData::WriteGraphPart(TKTextWriter& F)
{
    WriteItem(F, tgGraphMaxPercentage, Width(GraphMaxPercentage, 4));
    WriteItem(F, tgGraphWidth, Real(GraphWidth, 3));
    WriteItem(F, tgGraphLineWidth, Width(GraphLineWidth, 4));
    WriteItem(F, tgGraphBorderWidth, Width(GraphBorderWidth, 4));
    // Colours go out as signed 32-bit numbers, so one with its top bit set is written as a
    // negative number; the reader casts it back to a TColor.
    WriteItem(F, tgGraphBorderColor, Width(static_cast<std::int32_t>(BorderColor), 15));
    WriteItem(F, tgGraphFrictionColor, Width(static_cast<std::int32_t>(FrictionColor), 15));
    WriteItem(F, tgGraphQcColor, Width(static_cast<std::int32_t>(QcColor), 15));
    WriteItem(F, tgGraphPlaneColor, Width(static_cast<std::int32_t>(PlaneColor), 15));
    // For the two fit items 0 stands for True, the reverse of the stress dependent item above. The
    // reader tests for 0 accordingly, so the digits must not be swapped to match the others.
    WriteItem(F, tgGraphFitForSize, FitForSize ? "0 : True" : "1 : False");
    WriteItem(F, tgGraphFitSymbolForSize, FitSymbolForSize ? "0 : True" : "1 : False");
    WriteItem(F, tgGraphSymbolSize, Real(SymbolSize, 3));
    return true;
}

// The void values are written before the rows, so that the reader already has this CPT's own when
// it starts each row from VoidRow.
bool TKCPTData::WriteDataPart(TKTextWriter& F)
{
    WriteItem(F, tgVoidDepth, Real(LevelVoid, 3));
    WriteItem(F, tgVoidConeResistance, Real(QcVoid, 3));
    WriteItem(F, tgVoidPoreWaterPressure, Real(WaterPressureVoid, 6));
    WriteItem(F, tgVoidSleeveFriction, Real(FrictionVoid, 6));
    WriteItem(F, tgVoidFrictionNumber, Real(FrictionNumberVoid, 6));
    WriteItem(F, tgVoidEquivalentQc, Real(EquivalentQcVoid, 6));
    WriteMeasuredData(F);
    return true;
}

void TKCPTData::WriteMeasuredData(TKTextWriter& F)
{
    if (F.IsFingerprint()) {
        // The rows as their digest: equal rows are written alike (the columns' decimals are fixed).
        F.WriteLine(kTags[tgMeasuredData]);
        // The counts stand beside the digest so that two CPTs with a different number of columns
        // or rows also differ in this line. It is no table and is not meant to be read back as
        // one.
        F.WriteLine(std::to_string(ColumnCount_) + " " + std::to_string(RowCount_) + " " +
                    std::to_string(RowsDigest()));
        F.WriteLine(EndLine(tgMeasuredData));
        return;
    }
    // The names are for the file's human reader; on reading, only their number counts, as it
    // becomes ColumnCount_. The columns are taken by position, so a column can be added only at
    // the end.
    std::vector<std::string> columns = {"z", "qc"};
    if (ColumnCount_ >= 3) columns.push_back("rw");
    if (ColumnCount_ >= 4) columns.push_back("ws");
    if (ColumnCount_ == 5) columns.push_back("GEFFrict");
    // The rows are made a run at a time as they are written: their text is never held whole.
    const int columnCount = ColumnCount_;
    // Writes Count rows from First into the buffer at p and returns the place after the last
    // character. First counts from 0 and GetRow from 1, so a run that starts at 0 begins with
    // GetRow(1).
    const auto rows = [this, columnCount](std::size_t First, std::size_t Count, char* p) {
        for (std::size_t i = First; i < First + Count; ++i) {
            const TCPTRec& r = GetRow(static_cast<int>(i) + 1);
            // Level and qc get 12 places and three decimals, the other columns 15 and six;
            // RoundToStoredDecimals uses the same pairs. The blank between fields is written
            // apart, so that numbers filling their whole width still read as two words.
            p = FormatFixedPointWidthOf<12, 3>(p, r.Level);
            *p++ = ' ';
            p = FormatFixedPointWidthOf<12, 3>(p, r.Qc);
            if (columnCount >= 3) {
                *p++ = ' ';
                p = FormatFixedPointWidthOf<15, 6>(p, r.Friction);
            }
            if (columnCount >= 4) {
                *p++ = ' ';
                p = FormatFixedPointWidthOf<15, 6>(p, r.WaterPressure);
            }
            if (columnCount == 5) {
                *p++ = ' ';
                p = FormatFixedPointWidthOf<15, 6>(p, r.FrictionNumber);
            }
            *p++ = '\r';
            *p++ = '\n';
        }
        return p;
    };
    // The longest row: five fields of at most kFixedFieldRoom characters, their blanks and CR LF.
    constexpr std::size_t kRowRoom = 5 * (kFixedFieldRoom + 1) + 2;
    F.WriteLine(kTags[tgMeasuredData]);
    // A negative row count is raised to 0 before the cast; as a std::size_t it would become a huge
    // number of rows.
    TKFileBlock::WriteTableBlockRuns(F, columns, static_cast<std::size_t>(std::max(RowCount_, 0)), kRowRoom,
                                     rows);
    F.WriteLine(EndLine(tgMeasuredData));
}

// Gives every number the value it would have after a write and a read of the block, without making
// the text: a GroundLevel of 1.23456 becomes 1.235. LevelsRounded is the caller's word that
// RoundLevels has already run, which spares the rounding of most levels.
void TKCPTData::RoundToStoredDecimals(bool LevelsRounded)
{
    // Real writes with 18 significant digits at most.
    auto item = [](double& v, int decimals) { v = FixedReadBack(v, 18, decimals); };
    // From here on each line repeats the decimals of one Real call in the location, graph and data
    // parts. A new number written there needs its line here.
    item(XWorld, 3);
    item(XWorldAccuracy, 5);
    item(YWorld, 3);
    item(YWorldAccuracy, 5);
    item(GroundLevel, 3);
    item(GroundLevelAccuracy, 5);
    item(PreExcavation, 3);
    item(WaterLevel, 3);
    item(XLocal, 3);
    item(YLocal, 3);
    item(LocalXCrossSection, 3);
    item(DepthRange, 3);
    item(GraphWidth, 3);
    item(SymbolSize, 3);
    item(LevelVoid, 3);
    item(QcVoid, 3);
    item(WaterPressureVoid, 6);
    item(FrictionVoid, 6);
    item(FrictionNumberVoid, 6);
    item(EquivalentQcVoid, 6);
    // The rows as WriteMeasuredData writes them; a column it leaves out reads back void.
    auto level = [](double& v) { v = FixedReadBack(v, 12, 3); };
    auto column = [](double& v) { v = FixedReadBack(v, 15, 6); };
    // The same column tests as in WriteMeasuredData: friction from three columns on, pore pressure
    // from four, and the friction number only with exactly five.
    const bool friction = ColumnCount_ >= 3, water = ColumnCount_ >= 4, number = ColumnCount_ == 5;
    // Neighbouring fields that round alike are rounded two at a time.
    static_assert(offsetof(TCPTRec, Qc) == offsetof(TCPTRec, Level) + sizeof(double) &&
                  offsetof(TCPTRec, WaterPressure) == offsetof(TCPTRec, Friction) + sizeof(double));
    // Rows are counted from 1 in Rows_, as in the other loops over it; element 0 is not a row.
    for (int i = 1; i <= RowCount_; ++i) {
        const TCPTRec& stored = Rows_[static_cast<std::size_t>(i)];
        // The rounding works on a copy, so that the stored row can be compared with it before
        // anything is written. The range test below is negated as a whole, so a level that is NaN,
        // for which both comparisons fail, is not taken as already rounded.
        TCPTRec r = stored;
        // A level RoundLevels rounded is N / 1000 correctly rounded, |N| < 10^8, which the text
        // with three decimals gives back as it is.
        if (!LevelsRounded || !(r.Level > -kRoundedLevelLimit && r.Level < kRoundedLevelLimit))
            FixedReadBackPair(&r.Level, 12, 3);
        else
            level(r.Qc);
        // With both columns present the neighbouring fields go as a pair; otherwise each is
        // handled alone, and a column the table would leave out gets its void value.
        if (friction && water) {
            FixedReadBackPair(&r.Friction, 15, 6);
        } else {
            if (friction)
                column(r.Friction);
            else
                r.Friction = FrictionVoid;
            if (water)
                column(r.WaterPressure);
            else
                r.WaterPressure = WaterPressureVoid;
        }
        if (number)
            column(r.FrictionNumber);
        else
            r.FrictionNumber = FrictionNumberVoid;
        // A row that keeps its bits leaves a shared array shared.
        if (std::memcmp(&r, &stored, sizeof r) != 0) Rows_.Edit()[static_cast<std::size_t>(i)] = r;
    }
}

// ---- reading ---------------------------------------------------------------------------------

void TKCPTData::InitMissingTags(int Version)
{
    // Lists the tags that every block must hold. ReadFromTextFile strikes off each one it reads,
    // and what is left at the end makes the read fail and is shown to the user.
    MissingTags = {std::string(kTags[tgCPTName]), std::string(kTags[tgExcavationType]),
                   std::string(kTags[tgTimeOrderType]), std::string(kTags[tgGroundLevel]),
                   std::string(kTags[tgPreExcavation])};
    // Above version 1011 the measured data must come as a table. The old row layout does not
    // strike off this tag, so it does not satisfy a newer version.
    if (Version > 1011) MissingTags.emplace_back(kTags[tgMeasuredData]);
}

// Strikes a tag off the list of those still to come. A tag met twice finds nothing the second
// time, and the call then changes nothing.
void TKCPTData::TagFound(const std::string& Tag)
{
    for (auto it = MissingTags.begin(); it != MissingTags.end(); ++it)
        if (*it == Tag) {
            MissingTags.erase(it);
            // Leaves at once, because erasing from the vector makes the loop's iterator invalid.
            return;
        }
}

// Reads one line and returns its tag, tgTagCount plus the tag for an end line, or -1 for any other
// line. With 62 tags, "[GROUNDLEVEL]" gives 11; its end line is stored as -12 and comes back as 62
// + 11 = 73, which no case of the reader's switch matches.
int TKCPTData::ReadNextTag(TKTextReader& F)
{
    std::string line;
    try {
        if (F.Eof()) return -1;
        line = F.ReadLine();
    } catch (const ETextFileError&) {
        return -1;
    }
    // Blank lines are common between items and cannot match, so they skip the search of the table.
    if (line.empty()) return -1;
    for (const TTagEntry& e : TagTable())
        if (SameTextAscii(line, e.Text)) return e.Id >= 0 ? e.Id : tgTagCount + (-1 - e.Id);
    return -1;
}

void TKCPTData::ReadMeasuredTable(TKTextReader& F, int Version)
{
    // The rows are views into the reader's text: read where they stand, without a copy each.
    const TKTextReader::TKeepViews keep(F);
    std::vector<std::string> columns;
    std::vector<std::string_view> rows;
    // Kept for the error path: a bad row sends the reader back here to read the table a second
    // time.
    const TKTextReader::Mark start = F.Tell();
    // The scan for the table ends with the section, so that a damaged "[TABLE]" line does not
    // take the rows of the next CPT.
    TKFileBlock::ReadTableBlock(F, columns, rows, Version < 1024, nullptr, EndLine(tgMeasuredData));
    // The table's own heading decides the number of columns; a "[NCOLUMNS]" item read before is
    // overruled.
    ColumnCount_ = static_cast<int>(columns.size());
    SetRowCount(static_cast<int>(rows.size()));
    // Taken after SetRowCount has given the array its size, and once for the whole table, so that
    // the loop writes straight into it without asking for the editable array at each row.
    TCPTRecArr& stored = Rows_.Edit();
    // Declared outside the try, so that the handler still knows at which row the reading stopped.
    std::size_t k = 0;
    try {
        for (; k < rows.size(); ++k) {
            // The first five blank-separated words of the row (runs of blanks count as one).
            std::array<std::string_view, 5> words;
            std::size_t count = 0;
            std::string_view rest = rows[k];
            while (count < words.size()) {
                std::size_t b = rest.find_first_not_of(' ');
                if (b == std::string_view::npos) break;
                rest.remove_prefix(b);
                // The last word has no blank after it: find then gives npos, and the smaller of
                // the two is the end of the text.
                std::size_t e = std::min(rest.find(' '), rest.size());
                words[count++] = rest.substr(0, e);
                rest.remove_prefix(e);
            }
            auto word = [&](std::size_t w) -> double {
                // A row with fewer words than the table has columns is an error and not a void
                // value: two words in a table of three columns fail at index 2. Words after the
                // fifth are not looked at.
                if (w >= count) throw EConvertError("List index out of bounds (" + std::to_string(w) + ")");
                // "." is tried first; StrToFloatAnySeparator gives the same value for such a text
                // and also takes ",". A plain number ("-1.25", "3e-2") is converted where it stands.
                const std::string_view t = words[w];
                // Skips a minus sign for the test that follows, which asks for a digit or a point
                // with a digit. That keeps words such as "inf" and "nan", which std::from_chars
                // would accept, out of the quick way.
                const std::size_t d = !t.empty() && t[0] == '-' ? 1 : 0;
                if (d < t.size() &&
                    (IsDigitChar(t[d]) || (t[d] == '.' && d + 1 < t.size() && IsDigitChar(t[d + 1])))) {
                    double v = 0.0;
                    // The number must fill the whole word. In "1,25" the conversion stops at the
                    // comma after 1, so the value is dropped and the slower conversions below get
                    // the word.
                    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
                    if (ec == std::errc() && end == t.data() + t.size() && std::isfinite(v)) return v;
                }
                if (std::optional<double> v = ParseFloatExact(words[w], '.')) return *v;
                return StrToFloatAnySeparator(words[w]);
            };
            // Each row starts as a void row, so the fields for which the table has no column stay
            // void.
            TCPTRec r = VoidRow();
            r.Level = word(0);
            r.Qc = word(1);
            if (ColumnCount_ >= 3) r.Friction = word(2);
            if (ColumnCount_ >= 4) r.WaterPressure = word(3);
            if (ColumnCount_ == 5) r.FrictionNumber = word(4);
            stored[k + 1] = r;
        }
    } catch (const std::exception& e) {
        // Where the row stands: the table is read once more, now with the places of its rows
        // (made only here, as a large table's places cost more than its numbers).
        std::string where;
        // The second reading only adds the place to the message. If it fails as well, its error is
        // dropped and the first one is still reported, without a place.
        try {
            F.Seek(start);
            std::vector<std::string> places;
            TKFileBlock::ReadTableBlock(F, columns, rows, Version < 1024, &places, EndLine(tgMeasuredData));
            if (k < places.size()) where = " (" + places[k] + ")";
        } catch (const std::exception&) {
        }
        // k counts from 0 and the message from 1: a failure at k = 2 is reported as row 3.
        throw EConvertError(std::string(e.what()) + " in row " + std::to_string(k + 1) + where);
    }
}

// Reads RowCount_ rows of ColumnCount_ numbers, so "[NMEASUREDDATA]" and "[NCOLUMNS]" must come
// before the rows. When they do not, the counts the CPT already had are used.
void TKCPTData::ReadOldRows(TKTextReader& F)
{
    for (int i = 1; i <= RowCount_; ++i) {
        TCPTRec r = VoidRow();
        r.Level = F.ReadDouble();
        r.Qc = F.ReadDouble();
        if (ColumnCount_ >= 3) r.Friction = F.ReadDouble();
        if (ColumnCount_ >= 4) r.WaterPressure = F.ReadDouble();
        if (ColumnCount_ == 5) r.FrictionNumber = F.ReadDouble();
        // Whatever is left on the line after the wanted numbers is passed over, so the next row
        // starts on a line of its own.
        F.SkipLine();
        Rows_.Edit()[static_cast<std::size_t>(i)] = r;
    }
}

bool TKCPTData::ReadFromTextFile(TKTextReader& F, int Version)
{
    InitMissingTags(Version);
    // Only the results of the read are reset here. The CPT's own values stay as they are until a
    // tag replaces them.
    LastError.clear();
    EndedAtTerminator = false;
    DataRead = false;
    NameRead = false;
    // Kept apart from the member until the end: when the read raises, DataRead stays False even if
    // the rows had been read by then.
    bool dataRead = false;
    // Declared outside the try so that the handler can name the item that was being read.
    int tag = -1;
    auto found = [this](int t) { TagFound(std::string(kTags[static_cast<std::size_t>(t)])); };
    try {
        bool done = false;
        // The end of the text ends the loop without an error. The caller tells this case from a
        // block closed by its terminator through EndedAtTerminator.
        while (!done && !F.Eof()) {
            tag = ReadNextTag(F);
            switch (tag) {
            case tgCPTName:
                TKObject::SetName(F.ReadLine());
                // Set after the name line is read: if that line cannot be read, the error text
                // must not use the name left from an earlier block.
                NameRead = true;
                found(tag);
                break;
            // A text item is the whole line after its tag. Those without a call of found are
            // optional: leaving them out does not make the read fail.
            case tgProjectId:
                ProjectId = F.ReadLine();
                break;
            case tgProjectNumber:
                ProjectNumber = F.ReadLine();
                break;
            case tgProjectSubNumber:
                ProjectSubNumber = F.ReadLine();
                break;
            case tgGEFVersion:
                GEFVersion = F.ReadLine();
                break;
            case tgProcedureCode:
                ProcedureCode = F.ReadLine();
                break;
            case tgStartDate:
                StartDate = F.ReadLine();
                break;
            case tgStartTime:
                StartTime = F.ReadLine();
                break;
            case tgLevelText:
                OwnLevelText = F.ReadLine();
                break;
            case tgCompanyId:
                CompanyId = F.ReadLine();
                break;
            case tgFileDate:
                FileDate = F.ReadLine();
                break;
            case tgFileOwner:
                FileOwner = F.ReadLine();
                break;
            case tgClientName:
                ClientName = F.ReadLine();
                break;
            case tgProjectName:
                ProjectName = F.ReadLine();
                break;
            case tgLocationName:
                LocationName = F.ReadLine();
                break;
            case tgXYCoordinateSystem:
                XYCoordinateSystem = F.ReadLine();
                break;

            case tgObjectId:
                ObjectId = F.ReadlnInteger();
                break;
            case tgGraphMaxPercentage:
                GraphMaxPercentage = F.ReadlnInteger();
                break;
            case tgGraphLineWidth:
                GraphLineWidth = F.ReadlnInteger();
                break;
            case tgGraphBorderWidth:
                GraphBorderWidth = F.ReadlnInteger();
                break;
            case tgGraphBorderColor:
                BorderColor = static_cast<TColor>(F.ReadlnInteger());
                break;
            case tgGraphFrictionColor:
                FrictionColor = static_cast<TColor>(F.ReadlnInteger());
                break;
            case tgGraphQcColor:
                QcColor = static_cast<TColor>(F.ReadlnInteger());
                break;
            case tgGraphPlaneColor:
                PlaneColor = static_cast<TColor>(F.ReadlnInteger());
                break;

            case tgVoidDepth:
                LevelVoid = F.ReadlnDouble();
                break;
            case tgVoidConeResistance:
                QcVoid = F.ReadlnDouble();
                break;
            case tgVoidPoreWaterPressure:
                WaterPressureVoid = F.ReadlnDouble();
                break;
            case tgVoidSleeveFriction:
                FrictionVoid = F.ReadlnDouble();
                break;
            case tgVoidFrictionNumber:
                FrictionNumberVoid = F.ReadlnDouble();
                break;
            case tgVoidEquivalentQc:
                EquivalentQcVoid = F.ReadlnDouble();
                break;
            case tgGroundLevelAccuracy:
                GroundLevelAccuracy = F.ReadlnDouble();
                break;
            case tgXWorld:
                XWorld = F.ReadlnDouble();
                break;
            case tgXWorldAccuracy:
                XWorldAccuracy = F.ReadlnDouble();
                break;
            case tgYWorld:
                YWorld = F.ReadlnDouble();
                break;
            case tgYWorldAccuracy:
                YWorldAccuracy = F.ReadlnDouble();
                break;
            case tgXLocal:
                XLocal = F.ReadlnDouble();
                break;
            case tgYLocal:
                YLocal = F.ReadlnDouble();
                break;
            case tgWaterLevel:
                WaterLevel = F.ReadlnDouble();
                break;
            case tgLocalXCrossSection:
                LocalXCrossSection = F.ReadlnDouble();
                break;
            case tgGraphWidth:
                GraphWidth = F.ReadlnDouble();
                break;
            case tgGraphSymbolSize:
                SymbolSize = F.ReadlnDouble();
                break;
            case tgDepthRange:
                DepthRange = F.ReadlnDouble();
                break;

            case tgGroundLevel:
                GroundLevel = F.ReadlnDouble();
                // Marked as found only after its value is read, so a ground level that cannot be
                // read is not counted as present.
                found(tag);
                break;
            case tgPreExcavation:
                PreExcavation = F.ReadlnDouble();
                found(tag);
                break;
            case tgExcavationType: {
                int n = F.ReadlnInteger();
                // The file counts from 1 and the field from 0: "2 : After" is stored as 1, which
                // the writer turns back into the same text. Another number leaves the field as it
                // was, yet the tag still counts as found.
                if (n == 1 || n == 2) ExcavationType = static_cast<std::uint8_t>(n - 1);
                found(tag);
                break;
            }
            case tgPileInstallType: {
                int n = F.ReadlnInteger();
                if (n >= 1 && n <= 3) PileInstallType = static_cast<std::uint8_t>(n - 1);
                break;
            }
            case tgTimeOrderType: {
                int n = F.ReadlnInteger();
                // The seven numbers match the seven entries of kTimeOrderTexts; an eighth text
                // needs this bound raised too.
                if (n >= 1 && n <= 7) TimeOrderType = static_cast<std::uint8_t>(n - 1);
                found(tag);
                break;
            }
            case tgGroundLevelWasMeasured: {
                int n = F.ReadlnInteger();
                if (n == 0 || n == 1) GroundLevelNotMeasured = n == 1;
                break;
            }
            case tgGraphFitForSize: {
                int n = F.ReadlnInteger();
                // Here 0 means True, as WriteGraphPart writes it; a number other than 0 or 1
                // leaves the flag as it was.
                if (n == 0 || n == 1) FitForSize = n == 0;
                break;
            }
            case tgGraphFitSymbolForSize: {
                int n = F.ReadlnInteger();
                if (n == 0 || n == 1) FitSymbolForSize = n == 0;
                break;
            }
            case tgCPTType:
                IsElectric = F.ReadlnInteger() == 1;
                break;
            case tgUsageConeValue:
                EquivalentQcWanted = F.ReadlnInteger() == 1;
                break;
            case tgInterpretationModel:
                // Keeps the lowest eight bits, as the field is one byte wide: 258 is stored as 2.
                InterpretationModel = static_cast<std::uint8_t>(F.ReadlnInteger() & 0xFF);
                break;
            case tgInterpretationModelStressDependent:
                IsInterpretationModelStressDependent = F.ReadlnInteger() == 1;
                break;
            case tgMeasuredData:
                ReadMeasuredTable(F, Version);
                found(tag);
                dataRead = true;
                break;
            case tgNMeasuredData: {
                int n = F.ReadlnInteger();
                // Checked before SetRowCount, so that a damaged count is refused with a message
                // and no rows are made for it.
                if (n < 0 || n > kMaxCPTRows)
                    throw EConvertError("Number of rows " + std::to_string(n) + " out of range 0.." +
                                        std::to_string(kMaxCPTRows));
                SetRowCount(n);
                break;
            }
            case tgNColumns: {
                // The place is noted before the number is read, because reading moves on to the
                // next line and the message would then point past the bad one.
                const std::string where = F.Where();
                ColumnCount_ = F.ReadlnInteger();
                // The read stops here; said, so that it does not fail without a reason.
                if (ColumnCount_ < 2 || ColumnCount_ > 5)
                    throw EConvertError("Number of columns " + std::to_string(ColumnCount_) +
                                        " out of range 2..5 (" + where + ")");
                break;
            }
            case tgOldMeasuredData:
                // No call of found here: the rows count as data for the caller, but not as the
                // table that newer versions ask for.
                ReadOldRows(F);
                dataRead = true;
                break;
            case tgNextOfNumberOfCPTs:
            case tgEndOfNumberOfCPTs:
            case tgNext:
            case tgEnd:
                done = true;
                // The terminator line has been read by now, so the reader stands at the start of
                // the next CPT's block.
                EndedAtTerminator = true;
                break;
            default:
                // Lines that are no tag are passed over one by one, so an item this reader does
                // not know is skipped with its value and end line.
                break; // no tag, or an end line
            }
        }
    } catch (const std::exception& e) {
        // When the last line read was no tag or an end line, tag is -1 or at least tgTagCount and
        // must not index kTags; the error then speaks of "CPT".
        std::string block =
            tag >= 0 && tag < tgTagCount ? std::string(kTags[static_cast<std::size_t>(tag)]) : "CPT";
        // A project holds many CPTs: the error names the one it is in once its name is known.
        LastError = TKFileBlock::GetReadErrorMessage(block, NameRead ? "CPT '" + GetName() + "': " + e.what()
                                                                     : std::string(e.what()));
        return false;
    }
    // The block keeps no flag of its own for the pore pressure column: it is there when the
    // column holds a measured value (a column of void values stands for none).
    WaterPressurePresent = false;
    // Stops at the first measured value, so a filled column costs one test. With fewer than four
    // columns the loop does not run and the flag stays False.
    for (int i = 1; i <= RowCount_ && ColumnCount_ >= 4 && !WaterPressurePresent; ++i)
        WaterPressurePresent =
            IsValidValue(Rows_[static_cast<std::size_t>(i)].WaterPressure, WaterPressureVoid);
    DataRead = dataRead;
    // Only a CPT read with all its required tags is offered; an incomplete one is about to be
    // refused.
    if (MissingTags.empty()) TCPTRowDonor::Offer(*this);
    // A False from here leaves LastError empty, unlike one from the handler above: the reason is
    // then in MissingTags, which ReadCPTBlock passes on as messages.
    return MissingTags.empty();
}
