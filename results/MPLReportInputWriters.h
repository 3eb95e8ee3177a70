// The writers of the input chapter of the calculation report: each fills the table-header and
// row lines of one section from the report's private project root (read back from the results
// dump) in the report language. Cells are separated by tab characters; the piece before the
// first tab goes to the left margin, the k-th piece after it to the k-th column of the format.
//
//   TPLReportSource source{globals, &dump, GetOutputLanguage(), &projectSettings};
//   TPLReportLines lines;
//   WriteSoilDataTable(source, 0, lines);     // lines.Header: 3 rows, lines.Rows: one per layer
#pragma once

#include <cstddef>
#include <string>
#include <vector>
#include "PLFoundationModel.h"

class TPLGlobals;
class TPLDumpFile;
class TPLBearingPileType;
class TPLGeometry1DWithCPTList;
class TKProjectSettings;

// What the writers read.
struct TPLReportSource {
    const TPLGlobals& Globals;
    const TPLDumpFile* Results = nullptr;           // the results of the dump; null: none read
    int Language = 1;                               // the report language slot (0 Dutch, 1 English)
    const TKProjectSettings* ProjectSettings = nullptr; // title lines and project number
};

// What a writer fills: the table-header lines (tables only) and the row lines.
struct TPLReportLines {
    std::vector<std::string> Header;
    std::vector<std::string> Rows;
};

// The report's figure (Fixed of MPLReportWriter.h): fixed point with Digits decimals, whole,
// with the process decimal separator.
std::string ReportFixed(double Value, int Precision, int Digits);

// A fixed text with the decimal point of its numbers ("0.05 m") replaced by Separator. Dotted
// sequences of more than two numbers (article numbers such as "6.5.2.2") stay as they are, and
// so do the articles of the standard ("NEN 9997-1+C2:2017 6.4(c)").
std::string WithDecimalSeparator(const std::string& Text, char Separator);

// The profiles of the report: the project's for shallow foundations, the calculation control's
// selected profiles for pile models (never null).
const TPLGeometry1DWithCPTList& ReportProfileList(const TPLGlobals& Globals);

// ---- Project, model and options ----------------------------------------------------------------
void WriteGeneralInputData(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteGeneralReportData(const TPLReportSource& Source, TPLReportLines& Lines);
// Model 0, 1 or 2: the application area paragraph of that model.
void WriteApplicationArea(const TPLReportSource& Source, TPLModel Model, TPLReportLines& Lines);
void WriteSuperstructure(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteExcavationData(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteOptionalParameters(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteModelOptions(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteTotalisedLoads(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteRequirements(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteOverruledParameters(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteCalculationOptions(const TPLReportSource& Source, TPLReportLines& Lines);

// ---- CPTs and soils --------------------------------------------------------------------------
void WriteGeneralCptDataText(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteGeneralCptDataTable(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteSoilDataCount(const TPLReportSource& Source, TPLReportLines& Lines);
// Profile n of ReportProfileList (nothing outside the list).
void WriteSoilDataText(const TPLReportSource& Source, int Profile, TPLReportLines& Lines);
void WriteSoilDataTable(const TPLReportSource& Source, int Profile, TPLReportLines& Lines);
void WriteSoilDataTable2(const TPLReportSource& Source, int Profile, TPLReportLines& Lines);
// Whether the layer tables carry the qc reduction column: the first profile's reduction type is
// manual (2 or higher); the formats and every profile's table follow it. False without profiles.
bool ReportShowsQcReductionColumn(const TPLGlobals& Globals);
// The soil-type name of a layer table ("" for a code the table does not name).
std::string ReportSoilTypeName(int SoilType, int Language);

// ---- Foundation types and plan ---------------------------------------------------------------
void WriteFoundationTypeDataText(const TPLReportSource& Source, TPLReportLines& Lines);
// The block of a pile type of the model (0 bearing piles, 1 tension piles); WithResults adds the
// calculated beta and s and the invalidity notes of the results chapter.
void WritePerTypeText(const TPLReportSource& Source, const TPLBearingPileType& Type, TPLModel Model, bool WithResults,
                      TPLReportLines& Lines);
// Type i of the project's bearing-pile (model 0) or tension-pile (model 1) types, without results.
void WritePerTypeTextOfIndex(const TPLReportSource& Source, int Index, TPLReportLines& Lines);
void WritePileDimensions(const TPLReportSource& Source, const TPLBearingPileType& Type, TPLReportLines& Lines);
void WriteFoundationTypeDataTable(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteFoundationPlanText(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteFoundationPlanTable(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteFoundationPlanTable2(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteFoundationPlanComment(const TPLReportSource& Source, TPLReportLines& Lines);
// The gamma;var cell of a tension-pile position that uses alternating loads.
std::string GammaVarText(double MaxForce, double MinForce, int Language);

// ---- Shallow-foundation loads and slopes ------------------------------------------------------
// Whether a foundation element of the plan is a strip, whose loads and forces are per metre.
bool PlanHasStrips(const TPLGlobals& Globals);
// The unit of the forces of element E (from 1): "[kN/m]" for a strip, "[kN]" otherwise.
std::string ElementForceUnit(const TPLGlobals& Globals, int E);
// Inserts a unit column into a table's lines before cell At (cell 0 stands before the first tab,
// cell 1 is the first column): its heading Title on the first header line, and the units of the
// header's last line in the cells Forces (numbered before the insertion) move into the rows, which
// take Units[r] each.
void InsertUnitColumn(std::vector<std::string>& Header, std::vector<std::string>& Rows, std::size_t At,
                      const std::vector<std::size_t>& Forces, const std::string& Title,
                      const std::vector<std::string>& Units);
void WriteSFVerticalLoadsTable(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteSFHorizontalLoadsTable(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteSFSlopeTable(const TPLReportSource& Source, TPLReportLines& Lines);
void WriteSFSlopeComment(const TPLReportSource& Source, TPLReportLines& Lines);
