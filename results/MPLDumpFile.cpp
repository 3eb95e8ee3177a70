/*
 * Writes the frame of the results dump and reads its result sections back into the object's
 * arrays. Both reading entries meet in ReadResultsOpenedBy, which clears old results, opens the
 * file, reads the version block and passes each line starting with "[" to DispatchSection. That
 * picks a section reader by the marker's position in a table. Readers share DumpFileVersion,
 * ResultKind and the first error message; a false result ends the loop. The accessors and summary
 * builders work on what the last reading left.
 */
#include "MPLDumpFile.h"

#include <algorithm>
#include <new>

#include "MKCompanyData.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKNumbers.h"
#include "PLKernelOptions.h"
#include "MKUtils.h"
#include "MPLDumpReading.h"
#include "PLCalculationOptions.h"
#include "PLGlobals.h"

using namespace dumpread;

// The order is part of the logic: the text at index 0 becomes entry 1 in SectionMarkers, and
// DispatchSection switches on that number. Moving a text sends its section to another reader.
const std::array<const char*, kDumpSectionMarkerCount> kDumpSectionMarkers = {
    "[PRELIMINARY DESIGN RESULTS]", "[VERIFICATION RESULTS]",
    "[VERIFICATION RESULTS TP]",    "[VERIFICATION RESULTS SF]",
    "[CALCULATION WARNINGS]",       "[VERIFICATION DESIGN RESULTS]",
    "[RESULTS AT CPT TEST LEVEL]",  "[CALCULATION OPTIONS]",
    "[FOOTNOTE WARNINGS]",          "[CALCULATION PARAMETERS TENSION PILES]",
};

namespace {

// One column more than the CPT limit, so that a CPT index counted from 1 is used as it stands.
constexpr std::size_t kPrelColumns = kDumpMaxCPTs + 1;

} // namespace

std::size_t TPLDumpFile::PrelIndex(int I, int J)
{
    // Checked while the numbers are still signed; a negative one would turn into a huge index in
    // the conversion below.
    if (I < 1 || I > kDumpMaxPileTypes || J < 1 || J > kDumpMaxCPTs)
        throw EDumpRangeError("Result index [" + std::to_string(I) + ", " + std::to_string(J) +
                              "] is outside [1..100, 1..350]");
    return static_cast<std::size_t>(I) * kPrelColumns + static_cast<std::size_t>(J);
}

// Gives NENAlphaS and NENAlphaP the same slot for a pile type and CPT, with the bounds check of
// PrelIndex.
std::size_t NENIndex(int I, int K)
{
    return TPLDumpFile::PrelIndex(I, K);
}

TPLDumpFile::TPLDumpFile()
{
    // Must exist from the start: DispatchSection reads into it without testing the pointer.
    CalculationOptions = std::make_unique<TPLCalculationOptions>();
    Init();
}

TPLDumpFile::~TPLDumpFile() = default;

void TPLDumpFile::Init()
{
    // Has to come first, because the base Init empties FileName. Without an input file name it
    // stays empty, and Open refuses until the caller sets one.
    TKDumpFile::Init();
    if (HasGlobals() && !Globals().GetInputFileName().empty()) FileName = Globals().GetDumpFileName();
}

// ---- Writing ---------------------------------------------------------------------------------

void TPLDumpFile::WriteHeader()
{
    const std::string product = DumpProductName();
    // A CompanyName set on this object wins, even an empty one; next comes the global company
    // data, and failing that an empty text.
    const std::string company =
        CompanyName ? *CompanyName : (HasCompanyData() ? CompanyData().GetCompanyName() : std::string());
    WriteFileHeader(Writer(), FileName, FormatPoint("%s DUMP FILE", {product}), company, product,
                    DumpProductVersion());
}

void TPLDumpFile::WriteInputEcho(TPLDumpInputEcho& Echo)
{
    TKTextWriter& F = Writer();
    F.WriteLine("[DUMPFILE]");
    Echo.WriteInputFile(F);
}

void TPLDumpFile::WriteInputEcho(TPLGlobals& Project)
{
    TPLProjectInputEcho echo(Project);
    WriteInputEcho(echo);
}

// The project is tested before anything is written, so a missing one adds no "[DUMPFILE]" line.
void TPLDumpFile::WriteInputEcho()
{
    if (!GlobalProjectRoot) throw EDumpFileError("No project is open to write into \"" + FileName + "\"");
    WriteInputEcho(*GlobalProjectRoot);
}

void TPLProjectInputEcho::WriteInputFile(TKTextWriter& F)
{
    project_.WriteInputData(F);
}

// The parameter FileName hides the member of the same name: the file read is the one passed in.
bool TPLDumpFile::ReadInputEcho(const std::string& FileName, TPLGlobals& Root, TPLEchoTitleBlock* EchoTitles)
{
    return Root.ReadPrivateInputFileNamed(FileName, EchoTitles);
}

void TPLDumpFile::WriteEndMarker()
{
    // An object that is already writing adds the marker to its current content; a closed one
    // appends to the file on disk. One open for reading fails in Writer().
    if (!IsOpen) Open(TKDumpOpenMode::Append);
    Writer().WriteLine("[END OF DUMPFILE]");
    Close();
}

// ---- Reading ---------------------------------------------------------------------------------

void TPLDumpFile::ClearResults()
{
    // Clear also sets the lengths to 0, so until a section sizes an array again InRange answers
    // false and At throws.
    PrelIndiResults.Clear();
    TensionResultsKsi3.Clear();
    TensionResultsKsi4.Clear();
    PileGroups.Clear();
    PileGroupsB.Clear();
    PileGroupsC.Clear();
    TensionOverallResults.Clear();
    AlphaUsed.Clear();
    AlphaUsedB.Clear();
}

bool TPLDumpFile::Fail(const TKTextReader& F, const std::string& Section, const std::string& Message)
{
    // The first message is kept: the innermost reader reports first and knows the place best,
    // while callers passing the failure on would only blur it.
    if (errorMessage_.empty())
        errorMessage_ = "Error reading " + Section + " (" + F.Where() + "): " + Message;
    return false;
}

bool TPLDumpFile::ReadResults()
{
    return ReadResultsOpenedBy([this] { Open(TKDumpOpenMode::Read); });
}

bool TPLDumpFile::ReadResultsFrom(TKTextReader&& Text, std::optional<TKTextReader::Mark> EchoEnd)
{
    // The lambda refers to Text and runs before this call returns, so the reference stays valid.
    return ReadResultsOpenedBy([&] { OpenReader(std::move(Text)); }, EchoEnd);
}

// An EDumpFileError from opening reaches the caller as an exception. Other failures to open, and
// those met while reading, give false with the text in errorMessage_.
bool TPLDumpFile::ReadResultsOpenedBy(const std::function<void()>& OpenIt, std::optional<TKTextReader::Mark> EchoEnd)
{
    ClearResults();
    // DispatchSection only ever sets this to true, so each reading has to start from false.
    CalculatedWithStandin = false;
    errorMessage_.clear();
    bool result = true;
    for (int i = 0; i < kDumpSectionMarkerCount; ++i)
        SectionMarkers[static_cast<std::size_t>(i) + 1] = kDumpSectionMarkers[static_cast<std::size_t>(i)];

    try {
        OpenIt();
    } catch (const EDumpFileError&) {
        throw;
    } catch (const std::exception& e) {
        errorMessage_ = e.what();
        return false;
    }

    TKTextReader& F = Reader();
    try {
        VersionBlock.ReadFromFile(F);
        // Must be known before the first section, since readers use it to decide which lines to
        // expect.
        DumpFileVersion = VersionBlock.GetVersion(DumpProductName());
        // The echo that was read already is passed over at once (most of a large dump: its CPTs'
        // rows); else every line of it is, and only one that begins with "[" is taken out.
        if (EchoEnd && EchoEnd->Pos > F.Tell().Pos) F.Seek(*EchoEnd);
        while (result && !F.Eof()) {
            const std::string_view line = TrimView(F.ReadLineView());
            if (!line.empty() && line[0] == '[') {
                // The line is copied from the view because the section reader goes on reading.
                // OnSectionRead is also called after a section that failed or that no reader
                // claims.
                result = DispatchSection(F, std::string(line));
                if (OnSectionRead) OnSectionRead();
            }
        }
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, its base class, to give a fixed text. Fail keeps an
        // earlier message if there is one.
        result = Fail(F, "the results dump", "not enough memory");
    } catch (const std::exception& e) {
        result = Fail(F, "the results dump", e.what());
    }
    try {
        Close();
    } catch (const std::exception&) {
        // Closing a file that was only read cannot lose anything.
    }
    // Sections whose outcome does not count may have noted a failure.
    if (result) errorMessage_.clear();
    return result;
}

bool TPLDumpFile::DispatchSection(TKTextReader& F, const std::string& Line)
{
    if (SameTextTrimmed(Line, kDumpKernelSection)) {
        // Which kernel calculated: a line "StandIn=1" marks a stand-in.
        while (!F.Eof()) {
            const std::string line = Trim(F.ReadLine());
            if (SameTextTrimmed(line, kDumpKernelSectionEnd)) break;
            if (SameTextTrimmed(line, "StandIn=1")) CalculatedWithStandin = true;
        }
        return true;
    }
    int entry = 0;
    for (int i = 1; i <= kDumpSectionMarkerCount; ++i)
        if (SameTextTrimmed(SectionMarkers[static_cast<std::size_t>(i)], Line)) {
            entry = i;
            break;
        }
    // An unknown heading is no error: its lines pass through the main loop one by one until the
    // next line with a bracket.
    if (entry == 0) return true;

    const std::string section = SectionMarkers[static_cast<std::size_t>(entry)];
    bool result = true;
    try {
        switch (entry) {
        case 1: {
            const std::int32_t n = F.ReadlnInteger();
            // ResultKind counts from 0, the file from 1: an iteration section has 2 in the file
            // and 1 here, and tension kinds 7 to 9 become 6 to 8. FindPileTypeIndex relies on
            // these shifted values.
            ResultKind = static_cast<std::uint8_t>(n - 1);
            switch (n) {
            case 1:
                result = ReadDesignLevels(F);
                break;
            case 2:
                result = ReadIterationSection(F);
                break;
            case 3:
                result = ReadFixedOrNetSection(F, false);
                break;
            case 4:
                result = ReadFixedOrNetSection(F, true);
                break;
            case 5:
                break;
            case 6:
                result = Fail(F, section, "result kind 6 is not supported");
                break;
            case 7:
            case 8:
            case 9:
                result = ReadTensionSection(F);
                break;
            default:
                break;
            }
            break;
        }
        case 2:
            result = ReadPileVerificationSection(F);
            break;
        case 3:
            result = ReadTensionVerificationSection(F);
            break;
        case 4:
            result = ReadSFVerificationSection(F);
            break;
        case 5:
            // This reader returns nothing, so only an exception can make its section fail.
            CalculationWarnings.ReadFromDumpFile(F, DumpFileVersion);
            break;
        case 6: {
            const std::int32_t n = F.ReadlnInteger();
            ResultKind = static_cast<std::uint8_t>(n - 1);
            if (n == 1) {
                result = ReadDesignLevels(F);
                // The verification block follows directly on the design levels, so it is read only
                // when they ended at the right place.
                if (result) result = ReadPileVerificationBlock(F);
            }
            break;
        }
        case 7:
            result = ReadCPTTestLevel(F);
            break;
        case 8:
            CalculationOptions->ReadFromFile(F, DumpFileVersion);
            break;
        case 9:
            ReadFootNoteWarnings(F);
            break;
        case 10:
            result = ReadTensionParameters(F);
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        result = Fail(F, section, "not enough memory");
    } catch (const std::exception& e) {
        result = Fail(F, section, e.what());
    }
    // Covers a reader that returned false without a message, so that a failed reading has a text
    // to show.
    if (!result && errorMessage_.empty()) Fail(F, section, "the section does not match its layout");
    return result;
}

// ---- Accessors -------------------------------------------------------------------------------

std::int32_t TPLDumpFile::FindPileTypeIndex(const std::string& Name) const
{
    // ResultKind tells which array holds the names, and the first record of each pile type is
    // compared exactly, including case. With equal names the lowest index wins; -1 means not
    // found.
    for (std::int32_t i = 1; i <= PileTypeCount; ++i) {
        switch (ResultKind) {
        case 1:
            // At would throw outside the lengths, so the range is tested first.
            if (PrelIndiResults.InRange(i, 1, 1) && PrelIndiResults.At(i, 1, 1).PileTypeName == Name)
                return i;
            break;
        case 2:
        case 3:
            if (i <= kDumpMaxPileTypes && PrelResult(i, 1).PileTypeName == Name) return i;
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            if (TensionOverallResults.InRange(i, 1, 1) &&
                TensionOverallResults.At(i, 1, 1).PileTypeName == Name)
                return i;
            break;
        default:
            return -1;
        }
    }
    return -1;
}

const ResultRecBP& TPLDumpFile::LevelResult(int Level) const
{
    if (Level < 1 || Level > kDumpMaxLevels)
        throw EDumpRangeError("Level " + std::to_string(Level) + " is outside 1..151");
    return LevelResults[static_cast<std::size_t>(Level)];
}

void TPLDumpFile::GetLevelResult(int Level, ResultRecBP& Rec) const
{
    Rec = LevelResult(Level);
}

void TPLDumpFile::GetPrelResult(int I, int J, PrelResultRec& Rec) const
{
    Rec = PrelResult(I, J);
}

void TPLDumpFile::GetPrelIndiResult(int I, int J, int K, PrelResultRec& Rec) const
{
    Rec = PrelIndiResults.At(I, J, K);
}

void TPLDumpFile::GetNENAlphaS(int I, int K, NENAlphaSRec& Rec) const
{
    Rec = NENAlphaS[NENIndex(I, K)];
}

double TPLDumpFile::GetNENAlphaP(int I, int K) const
{
    return NENAlphaP[NENIndex(I, K)];
}

// Reads the Ksi3 array, not the Ksi4 one. An index outside the lengths raises EDumpRangeError; an
// element inside them that was never written gives a default record.
void TPLDumpFile::GetTensionCURResult(int I, int J, int K, int L, TensionCURResultsRec& Rec) const
{
    Rec = TensionResultsKsi3.At(I, J, K, L);
}

void TPLDumpFile::GetTensionCUROverallResult(int I, int J, int K, TensionCURResultsOverallRec& Rec) const
{
    Rec = TensionOverallResults.At(I, J, K);
}

void TPLDumpFile::GetCURPileGroup(int I, int J, CURPileGroupsRec& Rec) const
{
    Rec = PileGroups.At(I, J);
}

void TPLDumpFile::GetTensionCURAlphaUsed(int I, int J, int K, AlphaTUsedRec& Rec) const
{
    Rec = AlphaUsed.At(I, J, K);
}

namespace {

// Fills one summary row from one result record (the last pile type's name and levels win).
void AddToSummary(TResultsSummaryRec& row, const PrelResultRec& e, int p)
{
    row.CPTName = Trim(e.CPTName);
    double level = 0.0;
    // A level text that is no number leaves the row's level as it was.
    if (TryStrToFloatAnySeparator(e.LevelText, level)) row.Level = level;
    row.GroundLevel = e.GroundLevel;
    row.RcNetD[static_cast<std::size_t>(p)] = e.RcNetD;
    row.PileTypeNames[static_cast<std::size_t>(p)] = e.PileTypeName;
}

// One slot more than the last pile type, so that p is used as index directly: lastPile 3 gives
// slots 0 to 3. Slots that no record fills keep 0 and an empty name.
TResultsSummaryRec NewSummaryRow(int lastPile)
{
    TResultsSummaryRec row;
    row.Level = 999999.0;
    row.PileTypeNames.resize(static_cast<std::size_t>(lastPile) + 1);
    row.RcNetD.resize(static_cast<std::size_t>(lastPile) + 1, 0);
    return row;
}

} // namespace

void TPLDumpFile::BuildFixedResultsSummary(int FirstPile, int LastPile, TResultsSummaryAr& Summary) const
{
    Summary.clear();
    if (PileTypeCount < FirstPile || FirstPile < 1) return;
    LastPile = std::min({LastPile, kDumpMaxPileTypes, kDumpMaxSummaryPileTypes});
    // The number of CPTs comes from the first pile type's first record; the clamp keeps j inside
    // the bounds of PrelResult.
    const int n = std::clamp(PrelResult(FirstPile, 1).RowCount, 0, kDumpMaxCPTs);
    Summary.reserve(static_cast<std::size_t>(n));
    for (int j = 1; j <= n; ++j) {
        // A negative LastPile would become a huge size in NewSummaryRow.
        TResultsSummaryRec row = NewSummaryRow(std::max(LastPile, 0));
        for (int p = FirstPile; p <= LastPile; ++p)
            AddToSummary(row, PrelResult(p, j), p);
        Summary.push_back(std::move(row));
    }
}

void TPLDumpFile::BuildIterationResultsSummary(int FirstPile, int LastPile, bool SizeOnly,
                                               TResultsSummaryAr& Summary) const
{
    Summary.clear();
    // After ClearResults the lengths are 0, so this also returns an empty summary when no
    // iteration section was read.
    if (PileTypeCount < FirstPile || FirstPile < 1 || !PrelIndiResults.InRange(FirstPile, 1, 1)) return;
    const int n = PrelIndiResults.At(FirstPile, 1, 1).RowCount;
    const int levels = LevelCount;
    if (n <= 0 || levels <= 0) return;
    LastPile = std::min({LastPile, PileTypeCount, kDumpMaxSummaryPileTypes});
    if (SizeOnly) {
        // Gives only the number of rows, each with default content: 10 CPTs and 3 levels make 30.
        Summary.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(levels));
        return;
    }
    Summary.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(levels));
    // CPTs run outside and levels inside, so a CPT's levels lie together: with 5 levels, CPT 2 at
    // level 3 is row 1 * 5 + 2 = 7, counted from 0.
    for (int r = 1; r <= n; ++r)
        for (int lv = 1; lv <= levels; ++lv) {
            TResultsSummaryRec row = NewSummaryRow(std::max(LastPile, 0));
            for (int p = FirstPile; p <= LastPile; ++p)
                if (PrelIndiResults.InRange(p, lv, r)) AddToSummary(row, PrelIndiResults.At(p, lv, r), p);
            Summary.push_back(std::move(row));
        }
}
