// What a report section writer reads and where it writes, and the conventions every writer
// shares.
//
// A line of a table header or a table row is a sequence of cells, each introduced by one TAB
// ("\t" before the first cell too): the piece before the first TAB goes to the left margin, the
// k-th piece after it to the k-th column of the section's format. Text sections put their lines
// in the row buffer the same way.
//
//   void WriteSomething(TPLReportWriter& W)
//   {
//       W.Header.push_back(Cells({W.Text(SHeading), "[kN]"}));
//       W.Rows.push_back(Cells({W.CPTCell(profile), Fixed(9, 3, value)}));
//   }
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "MKLanguage.h"
#include "MPLReportInputWriters.h"
#include "PLFoundationModel.h"

class TPLDumpFile;
class TPLGlobals;
class TPLGeometry1D;
class TPLReportDumpFile;

struct TPLReportWriter {
    const TPLGlobals& Globals;  // the project as calculated (the dump's input echo)
    const TPLDumpFile& Results; // the result sections of the dump
    std::vector<std::string>& Header;
    std::vector<std::string>& Rows;
    TPLReportDumpFile& Report;
    int Language = lnEnglish;        // the report (output) language slot
    bool UseNumberingForCPTs = true; // the report settings' CPT numbering

    // The slot of the report language, its numbers with the report's decimal separator.
    std::string Text(const TSL& T) const;

    // "Name", or "Number/Name" with the numbering on.
    std::string CPTColumnHeading() const;
    // The CPT cell: the name fitted into 12 characters; with the numbering on, Number + 1, ":"
    // and the name fitted together.
    std::string CPTCellText(int Number, const std::string& Name) const;
    // The cell of result entry K (from 1): item K-1 of the calculation control's selected
    // profiles (an empty cell when there is none).
    std::string ResultCPTCell(int K) const;
    // "PASSED" for flag 1, "FAILED" otherwise (Dutch "GOED", "FOUT").
    std::string VerdictText(int Flag) const;
    // The verdict with only its first letter upper case (Passed, Failed).
    std::string CapitalisedVerdict(int Flag) const;

    // What the input-chapter writers read: the same project, results and language.
    TPLReportSource Source() const;
    // Runs an input-chapter writer and appends its lines to the buffers.
    template <class F> void Run(F&& Write)
    {
        TPLReportLines lines;
        Write(Source(), lines);
        Header.insert(Header.end(), lines.Header.begin(), lines.Header.end());
        Rows.insert(Rows.end(), lines.Rows.begin(), lines.Rows.end());
    }

    // Model, main and sub calculation type of the calculated project.
    TPLModel Model() const;
    int MainType() const;
    int SubType() const;
};

// The CPT cell of a CPT numbered Number (from 0) and named Name: the name fitted into 12
// characters, or with Numbering Number + 1, ":" and the name fitted together.
std::string CPTCellText(bool Numbering, int Number, const std::string& Name);

// "\t" + each cell.
std::string Cells(std::initializer_list<std::string_view> Cells);
void AppendCell(std::string& Line, std::string_view Cell);

// The report's figure: Value in fixed notation with D decimals and the decimal separator in
// force. Every figure the program accepts prints whole with its decimals: P is the least number
// of significant digits, and a wider integer part widens it (the largest load, 10000000.00 kN,
// prints so, a position of 99999999.99 m too). Only a value of 16 or more integer digits, which
// no input reaches, takes the exponent form.
std::string Fixed(int P, int D, double Value);
// A level that is a missing-level mark (at or above Limit) as Stars, else fixed(P, D).
std::string LevelOrStars(double Value, double Limit, const std::string& Stars, int P = 6, int D = 2);
// An integer in plain decimal.
std::string IntText(std::int64_t Value);
