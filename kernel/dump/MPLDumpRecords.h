// The result records of the ".pld" results dump: what the section readers fill and what the
// section writer writes.
//
// Arrays numbered from 1 in the file are stored with one extra element in front, so that
// element i is the i-th one of the file and element 0 stays empty (std::array<T, N + 1>).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The largest counts the dump holds.
inline constexpr int kDumpMaxLevels = 151;
inline constexpr int kDumpMaxCPTs = 350;
inline constexpr int kDumpMaxPileTypes = 100;
inline constexpr int kDumpMaxFoundations = 200;
// Pile groups of the tension-pile results.
inline constexpr int kDumpMaxPileGroups = 200;
// Summary rows hold one entry per pile type up to this index.
inline constexpr int kDumpMaxSummaryPileTypes = 200;
// The largest index space of a dynamic result array: above the product of the largest counts
// of any array (CPTs x pile types x groups x levels of the tension results), a guard against
// overflow only, since an array takes memory for the elements written alone.
inline constexpr std::size_t kDumpMaxArrayElements = std::size_t{1} << 32;

// ---- Bearing-pile design results ---------------------------------------------------------------

// Design forces of one CPT at one pile-tip level.
struct ResForceRec {
    std::string NameLS1B;
    double RsdLS1B = 0.0;
    double RbdLS1B = 0.0;
    double RcdLS1B = 0.0;
    std::string NameLS2;
    double RsdLS2 = 0.0;
    double RbdLS2 = 0.0;
    double RcdLS2 = 0.0;
    bool Xi3Used = false; // true: xi3 was used for this CPT, false: xi4
};
using ResForceAr = std::array<ResForceRec, kDumpMaxCPTs + 1>;

// The design results at one pile-tip level.
struct ResultRecBP {
    double Level = 0.0;                  // [m R.L.]
    std::int32_t MaxBearingCapacity = 0; // [kN]
    std::string SettlementSTRGEO;        // [mm] as text
    std::string SettlementSLS;           // [mm] as text
    bool EQUPassed = false;
    bool STRGEOPassed = false;
    bool SLSPassed = false;
    std::int32_t CPTCount = 0; // entries 1..CPTCount of Forces
    ResForceAr Forces{};
};

// The "[PILE]" block of a pile type.
struct TPileIntroRec {
    std::string PileTypeName;
    double Beta = 0.0;
    double ShapeFactorS = 0.0;
};

// One pile type and CPT (for iteration results also one level).
struct PrelResultRec {
    std::int32_t RowCount = 0;
    std::string PileTypeName;
    double Beta = 0.0;
    double ShapeFactorS = 0.0;
    std::string CPTName;
    double GroundLevel = 0.0;
    std::string LevelText;
    std::int32_t Rb = 0;
    std::int32_t Rs = 0;
    std::int32_t FnsfD = 0;
    std::int32_t RcNetD = 0;
    std::int32_t RcCalMax = 0;
    std::int32_t RcD = 0;
    std::int32_t FnsfK = 0;
};

struct NENAlphaSRec {
    double AlphaSSandGravel = 0.0;
    double AlphaSClayLoamPeat = 0.0;
};

// A summary row of the fixed or iteration results. PileTypeNames and RcNetD hold one entry per
// pile type, index 1..the last pile type of the summary (index 0 stays empty).
struct TResultsSummaryRec {
    std::string CPTName;
    double GroundLevel = 0.0;
    double Level = 0.0; // 999999.0 when no numeric level was found
    std::vector<std::string> PileTypeNames;
    std::vector<std::int32_t> RcNetD;
};
using TResultsSummaryAr = std::vector<TResultsSummaryRec>;

// ---- Tension-pile (CUR) results ----------------------------------------------------------------

// Rows of the tension tables as they stand in the file.
struct TPileGroupRec {
    std::int32_t GroupNumber = 0;
    std::string PileName;
};
struct TResultInfoKsiRec {
    std::int32_t Number = 0;
    std::int32_t CPTIndex = 0;
    std::int32_t PileTypeIndex = 0;
    std::int32_t PileGroupIndex = 0;
    std::int32_t LevelCount = 0;
    double AlphaTOverall = 0.0;
    double AlphaTSandGravel = 0.0;
    double AlphaTClayPeatLoam = 0.0;
    std::string InfoText1;
    std::string InfoText2;
};
struct ResultKsiRec {
    std::int32_t InfoRef = 0; // 1-based row of the info table
    std::int32_t LevelIndex = 0;
    std::array<double, 9> Values{}; // 1..8
};
struct TResultInfoOverallRec {
    std::int32_t Number = 0;
    std::int32_t PileTypeIndex = 0;
    std::int32_t PileGroupIndex = 0;
    std::int32_t LevelCount = 0;
    std::string PileTypeName;
};
struct TResultOverallRec {
    std::int32_t InfoRef = 0;
    std::int32_t LevelIndex = 0;
    std::array<double, 8> Values{}; // 1..7
    std::string KsiUsedText;
};
using TPileGroupArray = std::vector<TPileGroupRec>;
using TResultInfoKsiArray = std::vector<TResultInfoKsiRec>;
using TResultKsiArray = std::vector<ResultKsiRec>;
using TResultInfoOverallArray = std::vector<TResultInfoOverallRec>;
using TResultOverallArray = std::vector<TResultOverallRec>;

struct CURPileGroupsRec {
    std::int32_t PileCount = 0; // members of the group
    std::string PileName;
};
struct AlphaTUsedRec {
    double AlphaTOverall = 0.0;
    double AlphaTSandGravel = 0.0;
    double AlphaTClayPeatLoam = 0.0;
};
struct TensionCURResultsRec {
    std::string InfoText1;
    std::string InfoText2; // the pile-type name
    std::int32_t LevelCount = 0;
    double Level = 0.0; // >= 999999.0: no level found
    double RtD = 0.0;
    double RtSoilWeightD = 0.0;
    double PileWeight = 0.0;
    double ResultValue5 = 0.0;
    double ResultValue6 = 0.0;
    double ResultValue7 = 0.0;
};
struct TensionCURResultsOverallRec {
    std::string PileTypeName;
    std::int32_t LevelCount = 0;
    double Level = 0.0;
    double RtDMin = 0.0;
    double RtDAvg = 0.0;
    std::string KsiUsedText;
    double RtD = 0.0;
    double OverallValue5 = 0.0;
    double OverallValue6 = 0.0;
    double OverallValue7 = 0.0;
};

// ---- Verification results ----------------------------------------------------------------------

struct VerificationSummaryRec {
    double SdSTRGEO = 0.0;
    double MaxRotationSTRGEO = 0.0; // filled by no section
    double SdSLS = 0.0;
    double MaxRotationSLS = 0.0; // filled by no section
    double SreqSTRGEO = 0.0;
    double SreqSLS = 0.0;
    std::uint8_t SumCode1 = 0;
    std::int32_t RotationReqSTRGEO = 0;
    std::uint8_t SumCode2 = 0;
    std::int32_t RotationReqSLS = 0;
    double RotationSTRGEO = 0.0;
    double RotationSLS = 0.0;
};

struct VerificationSondRec {
    std::string CPTName;
    std::int32_t SondInt = 0;
    std::array<double, 6> SondValues{}; // 1..5
};

// The calculation layer of the foundation model has a SondRec record of its own; the dump's
// per-CPT verification record has a name of its own so that both can be seen together.

struct TNENPGLOResults {
    std::int32_t RigidityCode = 0;
    std::int32_t VerifInt2 = 0;
    std::int32_t VerifInt3 = 0;
    std::array<VerificationSondRec, kDumpMaxCPTs + 1> SondResults{};
    double Beta = 0.0;
    double ShapeFactorS = 0.0;
    double VerifReal1 = 0.0;
    double VerifReal2 = 0.0;
    double VerifReal3 = 0.0;
    std::array<std::int32_t, 9> GoverningIndices{}; // 1..8
    std::array<double, 17> GoverningValues{};       // 1..16
    std::array<double, kDumpMaxCPTs + 1> ShaftLS1B{};
    std::array<double, kDumpMaxCPTs + 1> PointLS1B{};
    std::array<double, kDumpMaxCPTs + 1> ShaftLS2{};
    std::array<double, kDumpMaxCPTs + 1> PointLS2{};
    std::array<double, 5> NegSkinFriction{}; // 1..4
};

struct TVerificationResults : TNENPGLOResults {
    VerificationSummaryRec Summary;
};

struct SFFoundationResultRec {
    std::uint8_t Code1 = 0;
    std::uint8_t Code2 = 0;
    bool Flag1 = false;
    bool Flag2 = false;
    std::array<double, 23> Values{}; // 1..22
};

struct FundRec {
    std::string FundName;                   // not filled by the dump
    std::array<std::int32_t, 5> FundInts{}; // 1..4
    double FundReal1 = 0.0;
    double FundReal2 = 0.0;
    bool FundFlag = false;
    std::uint8_t FundKind = 0;              // 0 circular, 1 rectangular, 2 strip
    std::array<double, 4> FundKindValues{}; // 1..3
};

struct SFRowRec {
    std::int32_t RowInt = 0;
    std::array<double, 12> RowValues{}; // 1..11
};

struct SFCheckRec {
    bool Applies = false;
    double Value = 0.0;
};

// The texts of the shallow-foundation results hold at most this many characters.
inline constexpr std::size_t kSFTextLength = 45;

struct TNENSGLOResults {
    std::int32_t FoundationCount = 0;
    std::array<SFFoundationResultRec, kDumpMaxFoundations + 1> Foundations{};
    double MinRotationSTRGEO = 0.0;
    double MinRotationSLS = 0.0;
    std::array<std::int32_t, 9> SFInts{}; // 1..8
    std::string SFText1;
    std::string SFText2;
    bool SFFlag1 = false;
    std::uint8_t SFCode1 = 0;
    std::int32_t SFInt9 = 0;
    bool SFFlag2 = false;
    bool SFFlag3 = false;
    double SFReal3 = 0.0;
    bool SFFlag4 = false;
    std::array<SFCheckRec, 8> SFChecks{}; // 1..7
    std::array<bool, kDumpMaxFoundations + 1> FoundationFlags{};
    std::array<FundRec, kDumpMaxFoundations + 1> FundResults{};
    std::array<SFRowRec, kDumpMaxFoundations + 1> SFRows{};
    std::int32_t SFRowCount = 0;
};

struct TVerificationSFResults : TNENSGLOResults {
    VerificationSummaryRec Summary;
};
