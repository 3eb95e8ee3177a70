// Writes the result sections of the ".pld" results dump in the layout TPLDumpFile reads: what
// the calculation kernel appends between the input echo and the end marker.
//
//   TKTextWriter F = TKTextWriter::AppendFile(dumpName);   // after the frame was written
//   TPLDumpSectionWriter w(F, 1024);                        // the dump's file version
//   w.WritePreliminaryDesignLevels(levels);
//   w.WriteCalculationWarnings(warnings);
//   F.Commit();
//
// Layout rules: one value per line where the reader takes one, several values of one step on
// one line separated by blanks, integers without a decimal point, reals in their shortest form
// that reads back as the same double, "." as decimal separator. Table blocks carry one column
// name per field; after the "[END OF TABLE]" of a table with rows one filler line follows (a
// table without rows ends at its count line, and its "[END OF TABLE]" is that filler). Lines the
// reader skips are labels that never begin with "[".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MPLDumpRecords.h"

class TKTextWriter;
class TPKCalculationWarnings;
class TPLFootNoteWarnings;

// The version of the product's line in the "[VERSION]" block that this writer's layout matches
// by default.
inline constexpr int kDumpCurrentFileVersion = 1024;

struct TPLDumpNENFactorRow {
    std::int32_t CPTIndex = 0;
    double AlphaSSandGravel = 0.0;
    double AlphaSClayLoamPeat = 0.0;
    double AlphaP = 0.0;
    std::string CPTName;
};

struct TPLDumpEC7Parameters {
    double Xi3 = 0.0;
    double Xi4 = 0.0;
    double GammaB = 0.0;
    double GammaS = 0.0;
    bool Xi3Used = false;
};

// Sub-blocks that may follow the results of a pile type (or a verification).
struct TPLDumpPileFactors {
    std::vector<TPLDumpNENFactorRow> NENFactors; // written when not empty
    std::optional<TPLDumpEC7Parameters> EC7;
};

// Design results per pile-tip level (result kind 0). Levels[0] is level 1; entries
// 1..CPTCount of each level's Forces are written. The factors follow the last level's forces.
struct TPLDumpDesignLevels {
    std::string PileTypeName;
    std::vector<ResultRecBP> Levels;
    TPLDumpPileFactors Factors;
};

// One row of the iteration, fixed or net results. LevelIndex is written for iteration rows
// only; fixed rows leave out RcNetD (the reader computes it), net rows RcCalMax, RcD and FnsfK.
struct TPLDumpPrelRow {
    std::int32_t LevelIndex = 0;
    std::int32_t CPTIndex = 0;
    std::string LevelText;
    std::int32_t Rb = 0;
    std::int32_t Rs = 0;
    std::int32_t RcCalMax = 0;
    std::int32_t RcD = 0;
    std::int32_t FnsfK = 0;
    std::int32_t FnsfD = 0;
    std::int32_t RcNetD = 0;
    double GroundLevel = 0.0;
    std::string CPTName;
};

// One "[PILE]" block with its table and sub-blocks.
struct TPLDumpPrelPile {
    TPileIntroRec Intro;
    std::vector<TPLDumpPrelRow> Rows;
    TPLDumpPileFactors Factors;
};

// Iteration (LevelCount used), fixed or net results.
struct TPLDumpPrelSection {
    std::int32_t PileTypeCount = 0;
    std::int32_t LevelCount = 0;
    std::int32_t RowCount = 0;
    std::vector<TPLDumpPrelPile> Piles;
};

struct TPLDumpTensionParameters {
    double Xi3 = 0.0;
    double Xi4 = 0.0;
    double GammaSt = 0.0;
};

// Tension-pile (CUR) results, result kinds 6 to 8 (n = 7, 8, 9). Empty tables are left out;
// the tables are written in the order of the members.
struct TPLDumpTensionSection {
    std::int32_t Kind = 7;
    std::int32_t CPTCount = 0;
    std::int32_t PileTypeCount = 0;
    std::int32_t PileGroupCount = 0;
    TPileGroupArray PileGroups;
    TResultInfoKsiArray InfoKsi;
    TResultKsiArray ResultsKsi3;
    TResultKsiArray ResultsKsi4;
    TResultInfoOverallArray InfoOverall;
    TResultOverallArray Overall;
    std::optional<TPLDumpTensionParameters> Parameters;
};

// The pile-verification block: the CPT table rows 1..SondCount of Results.SondResults, the
// limit-state table rows 1..LimitStateCount of the GT1B and GT2 arrays.
struct TPLDumpPileVerification {
    TVerificationResults Results;
    std::int32_t SondCount = 0;
    std::int32_t LimitStateCount = 0;
    TPLDumpPileFactors Factors; // inside "[VERIFICATION RESULTS]" only
};

struct TPLDumpCPTTestLevel {
    double Value1 = 0.0;
    double Value2 = 0.0;
    double Variation = 0.0;
    bool VariationOk = false;
    std::int32_t Count = 0;
};

class TPLDumpSectionWriter {
public:
    explicit TPLDumpSectionWriter(TKTextWriter& F, int FileVersion = kDumpCurrentFileVersion);

    int GetFileVersion() const { return fileVersion_; }

    // "[PRELIMINARY DESIGN RESULTS]" with n = 1.
    void WritePreliminaryDesignLevels(const TPLDumpDesignLevels& Data);
    // "[PRELIMINARY DESIGN RESULTS]" with n = 2, 3 and 4.
    void WriteIterationSection(const TPLDumpPrelSection& Data);
    void WriteFixedSection(const TPLDumpPrelSection& Data);
    void WriteNetSection(const TPLDumpPrelSection& Data);
    // "[PRELIMINARY DESIGN RESULTS]" with n = 7, 8 or 9 (Data.Kind).
    void WriteTensionSection(const TPLDumpTensionSection& Data);
    // A "[PRELIMINARY DESIGN RESULTS]" or "[VERIFICATION DESIGN RESULTS]" section of n alone
    // (n = 5: no data follows).
    void WritePreliminaryDesignKind(int N);
    void WriteVerificationDesignKind(int N);
    // "[VERIFICATION DESIGN RESULTS]" with n = 1: the levels, then the pile-verification block.
    void WriteVerificationDesign(const TPLDumpDesignLevels& Levels, const TPLDumpPileVerification& Block);
    // "[VERIFICATION RESULTS]", "[VERIFICATION RESULTS TP]", "[VERIFICATION RESULTS SF]".
    void WritePileVerification(const TPLDumpPileVerification& Data);
    void WriteTensionVerification(const TVerificationResults& Data);
    void WriteSFVerification(const TVerificationSFResults& Data);
    // "[CALCULATION WARNINGS]", "[FOOTNOTE WARNINGS]", "[RESULTS AT CPT TEST LEVEL]".
    void WriteCalculationWarnings(const TPKCalculationWarnings& Data);
    void WriteFootNoteWarnings(const TPLFootNoteWarnings& Data);
    void WriteCPTTestLevel(const TPLDumpCPTTestLevel& Data);
    // "[CALCULATION PARAMETERS TENSION PILES]" as a section of its own.
    void WriteTensionParameters(const TPLDumpTensionParameters& Data);

    // Building blocks, for sections put together by hand.
    // Marker, the table block and (when Rows is not empty) the filler line.
    void WriteTable(const std::string& Marker, const std::vector<std::string>& Columns,
                    const std::vector<std::string>& Rows);
    void WriteLine(const std::string& Line);
    void WriteInteger(std::int64_t Value);
    void WriteNumber(double Value);

    // The shortest text that reads back as the same double, "." as separator.
    static std::string NumberText(double Value);
    // A text as the quoted field of a table row.
    static std::string QuotedText(const std::string& Text);

private:
    void WriteLevels(const TPLDumpDesignLevels& Data);
    void WritePileFactors(const TPLDumpPileFactors& Factors);
    void WriteNENFactors(const std::vector<TPLDumpNENFactorRow>& Rows);
    void WriteEC7Parameters(const TPLDumpEC7Parameters& P);
    void WritePrelSection(const TPLDumpPrelSection& Data, int Kind);
    void WriteSummary1(const VerificationSummaryRec& S);
    void WriteSummary2(const VerificationSummaryRec& S);
    void WritePileVerificationBlock(const TPLDumpPileVerification& Data);
    void WriteFlag(bool Value);

    TKTextWriter& F_;
    int fileVersion_;
};
