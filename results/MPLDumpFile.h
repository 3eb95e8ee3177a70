// The ".pld" results dump of a calculation.
//
// Around a calculation the program writes the frame:
//
//   auto dump = std::make_unique<TPLDumpFile>();
//   dump->FileName = globals.GetDumpFileName();
//   dump->Open(TKDumpOpenMode::Rewrite);
//   dump->WriteHeader();
//   dump->WriteInputEcho(project);          // "[DUMPFILE]" and the project input text
//   dump->Close();
//   ... the kernel appends its result sections (TPLDumpSectionWriter) ...
//   dump->WriteEndMarker();                 // also after a failed or aborted run
//
// Every result view reads it once:
//
//   auto dump = std::make_unique<TPLDumpFile>();     // several megabytes: always on the heap
//   if (dump->ReadResults()) ... dump->ResultKind, dump->GetLevelResult(1, rec) ...
//   else ... dump->GetErrorMessage() ...
//
// ReadResults returns false for a file that cannot be read and for a result section that does
// not match its grammar (what was read before stays); the header check raises EDumpFileError.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKCommonDumpFile.h"
#include "MKFileVersion.h"
#include "MPKCalculationWarnings.h"
#include "MPLDumpArrays.h"
#include "MPLDumpModel.h"
#include "MPLDumpRecords.h"
#include "MPLFootNoteWarnings.h"

class TPLCalculationOptions;
class TPLGlobals;
struct TPLEchoTitleBlock;

// The section markers of the dump, in dispatch order.
inline constexpr int kDumpSectionMarkerCount = 10;
extern const std::array<const char*, kDumpSectionMarkerCount> kDumpSectionMarkers;

// The index of [I, K] in NENAlphaS and NENAlphaP (I pile type 1..100, K CPT 1..350).
std::size_t NENIndex(int I, int K);

class TPLDumpFile : public TKDumpFile {
public:
    TPLDumpFile();
    ~TPLDumpFile() override;

    // TKDumpFile's defaults, then FileName = the current input file's base name + ".pld"
    // (empty without process globals or input file).
    void Init() override;

    // ---- Writing the frame -------------------------------------------------------------------
    // The header's COMPANY line; without a value the process-wide company data's name.
    std::optional<std::string> CompanyName;
    // The nine header lines, to the file opened for rewriting.
    void WriteHeader();
    // "[DUMPFILE]" and the project input text: of Project, of the open project
    // (GlobalProjectRoot; EDumpFileError when none is open), or of any other echo.
    void WriteInputEcho(TPLGlobals& Project);
    void WriteInputEcho();
    void WriteInputEcho(TPLDumpInputEcho& Echo);
    // Opens the file for appending when it is not open, writes "[END OF DUMPFILE]" and closes it.
    void WriteEndMarker();

    // ---- Reading -----------------------------------------------------------------------------
    // Reads the whole file; true when every section met was read. EDumpFileError (header check)
    // reaches the caller; every other failure gives false with GetErrorMessage() set.
    bool ReadResults();
    // Called after each section read (also by ReadResultsFrom): a turn for the caller's wait
    // window while a large dump is read. None: no call.
    std::function<void()> OnSectionRead;
    // The same from the dump's text already read (the file is not opened again); the text is
    // taken over and freed at the end. EchoEnd, when given, is where the input echo that the
    // caller has read ends: the echo is not passed over again (its lines hold no results).
    bool ReadResultsFrom(TKTextReader&& Text, std::optional<TKTextReader::Mark> EchoEnd = std::nullopt);
    // Empties every dynamic result array.
    void ClearResults();
    // Why the last ReadResults returned false ('' after success).
    const std::string& GetErrorMessage() const { return errorMessage_; }

    // Reads the input echo of this dump (FileName) into Root, a fresh private project root
    // whose soil list the caller provides; false with Root.ReadErrorText on failure. The open
    // project's shared state (title block, user-defined classification rules) stays as it was;
    // EchoTitles, when given, receives the title block of the echo.
    static bool ReadInputEcho(const std::string& FileName, TPLGlobals& Root, TPLEchoTitleBlock* EchoTitles = nullptr);

    // ---- The results -------------------------------------------------------------------------
    TKFileVersion VersionBlock;
    // The calculation options read back from the input echo.
    std::unique_ptr<TPLCalculationOptions> CalculationOptions;
    std::array<std::string, kDumpSectionMarkerCount + 1> SectionMarkers; // 1..10
    std::int32_t LevelCount = 0;
    TDumpFixedArray<ResultRecBP, kDumpMaxLevels + 1> LevelResults; // [1..151]
    std::int32_t PileTypeCount = 0;
    // [1..100, 1..350], see PrelResult()
    TDumpFixedArray<PrelResultRec, (kDumpMaxPileTypes + 1) * (kDumpMaxCPTs + 1)> PrelResults;
    PrelIndiResultAr PrelIndiResults; // [pile type][level][CPT]
    std::int32_t TensionCPTCount = 0;
    TensionCURResultsAr TensionResultsKsi3;
    TensionCURResultsAr TensionResultsKsi4;
    CURPileGroupsAr PileGroups;
    CURPileGroupsAr PileGroupsB;
    CURPileGroupsAr PileGroupsC;
    TensionCURResultsOverallAr TensionOverallResults;
    std::int32_t PileGroupCount = 0;
    TensionCURAlpha_tUsedAr AlphaUsed;
    TensionCURAlpha_tUsedAr AlphaUsedB;
    std::uint8_t ResultKind = 0;
    std::unique_ptr<TVerificationResults> VerificationResultsPtr = std::make_unique<TVerificationResults>();
    std::unique_ptr<TVerificationSFResults> VerificationSFResultsPtr =
        std::make_unique<TVerificationSFResults>();
    TVerificationResults& VerificationResults = *VerificationResultsPtr;
    TVerificationSFResults& VerificationSFResults = *VerificationSFResultsPtr;
    // [1..100, 1..350], see NENIndex()
    TDumpFixedArray<NENAlphaSRec, (kDumpMaxPileTypes + 1) * (kDumpMaxCPTs + 1)> NENAlphaS;
    TDumpFixedArray<double, (kDumpMaxPileTypes + 1) * (kDumpMaxCPTs + 1)> NENAlphaP;
    TPKCalculationWarnings CalculationWarnings;
    double CPTTestLevelValue1 = 0.0;
    double CPTTestLevelValue2 = 0.0;
    double CPTTestLevelVariation = 0.0;
    std::int32_t CPTTestLevelCount = 0;
    bool CPTTestLevelVariationOk = false;
    std::string PileTypeName;
    std::int32_t DumpFileVersion = -1;
    double EC7Xi3 = 0.0;
    double EC7Xi4 = 0.0;
    double EC7GammaB = 0.0;
    double EC7GammaS = 0.0;
    bool EC7Xi3Used = false;
    double TensionXi3 = 0.0;
    double TensionXi4 = 0.0;
    double TensionGammaSt = 0.0;
    TPLFootNoteWarnings FootNoteWarnings;
    // The results come from a stand-in calculation kernel ("[CALCULATION KERNEL]" says so): every
    // view of them must say so too.
    bool CalculatedWithStandin = false;

    // ---- Accessors (EDumpRangeError outside the arrays) ---------------------------------------
    // The 1-based pile-type index whose name equals Name (case-sensitive) in the results of
    // ResultKind; -1 when none.
    std::int32_t FindPileTypeIndex(const std::string& Name) const;
    // The records in place (a level record holds 351 CPT entries: read it without a copy). A
    // reference stays valid until the dump is read again or cleared.
    const ResultRecBP& LevelResult(int Level) const;
    const PrelResultRec& PrelIndiResult(int I, int J, int K) const { return PrelIndiResults.At(I, J, K); }
    const NENAlphaSRec& NENAlphaSResult(int I, int K) const { return NENAlphaS[NENIndex(I, K)]; }
    const TensionCURResultsRec& TensionCURResult(int I, int J, int K, int L) const
    {
        return TensionResultsKsi3.At(I, J, K, L);
    }
    const TensionCURResultsOverallRec& TensionCUROverallResult(int I, int J, int K) const
    {
        return TensionOverallResults.At(I, J, K);
    }
    const CURPileGroupsRec& CURPileGroup(int I, int J) const { return PileGroups.At(I, J); }
    const AlphaTUsedRec& TensionCURAlphaUsed(int I, int J, int K) const { return AlphaUsed.At(I, J, K); }
    // The same records copied into Rec.
    void GetLevelResult(int Level, ResultRecBP& Rec) const;
    void GetPrelResult(int I, int J, PrelResultRec& Rec) const;
    void GetPrelIndiResult(int I, int J, int K, PrelResultRec& Rec) const;
    void GetNENAlphaS(int I, int K, NENAlphaSRec& Rec) const;
    double GetNENAlphaP(int I, int K) const;
    void GetTensionCURResult(int I, int J, int K, int L, TensionCURResultsRec& Rec) const;
    void GetTensionCUROverallResult(int I, int J, int K, TensionCURResultsOverallRec& Rec) const;
    void GetCURPileGroup(int I, int J, CURPileGroupsRec& Rec) const;
    void GetTensionCURAlphaUsed(int I, int J, int K, AlphaTUsedRec& Rec) const;
    void BuildFixedResultsSummary(int FirstPile, int LastPile, TResultsSummaryAr& Summary) const;
    void BuildIterationResultsSummary(int FirstPile, int LastPile, bool SizeOnly,
                                      TResultsSummaryAr& Summary) const;

    // Element [I, J] of the fixed arrays (I pile type 1..100, J CPT 1..350).
    PrelResultRec& PrelResult(int I, int J) { return PrelResults[PrelIndex(I, J)]; }
    const PrelResultRec& PrelResult(int I, int J) const { return PrelResults[PrelIndex(I, J)]; }
    static std::size_t PrelIndex(int I, int J);

private:
    bool ReadResultsOpenedBy(const std::function<void()>& OpenIt,
                             std::optional<TKTextReader::Mark> EchoEnd = std::nullopt);
    bool DispatchSection(TKTextReader& F, const std::string& Line);

    // Bearing-pile design results.
    bool ReadDesignLevels(TKTextReader& F);
    bool ReadIterationSection(TKTextReader& F);
    bool ReadFixedOrNetSection(TKTextReader& F, bool Net);
    bool ReadNENAverageFactors(TKTextReader& F, int PileTypeIndex);
    bool ReadEC7Parameters(TKTextReader& F);
    void ReadDesignLevelsBody(TKTextReader& F);
    void ReadPrelSectionBody(TKTextReader& F, int Kind, int RowCount);
    void ReadNENAverageFactorsBody(TKTextReader& F, int PileTypeIndex);
    void ReadEC7ParametersBody(TKTextReader& F);

    // Tension-pile results.
    bool ReadTensionSection(TKTextReader& F);
    bool ReadTensionParameters(TKTextReader& F);
    void ReadTensionSectionBody(TKTextReader& F);

    // Verification results.
    bool ReadPileVerificationSection(TKTextReader& F);
    bool ReadTensionVerificationSection(TKTextReader& F);
    bool ReadSFVerificationSection(TKTextReader& F);
    bool ReadPileVerificationBlock(TKTextReader& F);
    bool ReadPileVerificationBlockBody(TKTextReader& F);
    bool ReadSummaryBlock1(TKTextReader& F, VerificationSummaryRec& Summary);
    bool ReadSummaryBlock2(TKTextReader& F, VerificationSummaryRec& Summary);
    void ReadSondTable(TKTextReader& F);
    void ReadLimitStateTable(TKTextReader& F);
    bool ReadSFFoundations(TKTextReader& F);
    void ReadSFFoundationsBody(TKTextReader& F);

    // Warnings, foot notes and the CPT test level.
    bool ReadFootNoteWarnings(TKTextReader& F);
    bool ReadFootNotePileType(TKTextReader& F, int Block);
    bool ReadCPTTestLevel(TKTextReader& F);

    // Records why a reader failed (the first failure wins) and returns false.
    bool Fail(const TKTextReader& F, const std::string& Section, const std::string& Message);

    std::string errorMessage_;
};


