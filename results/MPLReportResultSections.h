// The results chapter of the report: its title, the choice of its sections, their table formats
// and the writers of their lines.
//
// Builders append formats and sections to the report while it is built; writers fill the buffers
// of one section when it is rendered (MPLReportWriter.h for the line layout).
#pragma once

#include <string>
#include "PLFoundationModel.h"

class TPLDumpFile;
class TPLReportDumpFile;
struct TPLReportWriter;
struct TVerificationSFResults;

// The second half of the results chapter's title by model, main and sub calculation type in
// language Language ("" for an unknown model).
std::string GetResultsTitle(TPLModel Model, int MainType, int SubType, int Language);

// ---- Builders -----------------------------------------------------------------------------------
// Called last by the build: the result sections by model, calculation type and result kind.
void AddResultSections(TPLReportDumpFile& R);
void AddVerificationDesignSections(TPLReportDumpFile& R);
void AddPrelIndiResultSections(TPLReportDumpFile& R);
void AddPrelBearCapResultSections(TPLReportDumpFile& R);
void AddPrelNetBearResultSections(TPLReportDumpFile& R);
void AddDesignSummarySections(TPLReportDumpFile& R);
// The tension-pile result tree (result kinds 6, 7 and 8).
void AddTensionResultSections(TPLReportDumpFile& R);
// A complete verification of piles and every shallow-foundation run: the verification formats,
// the shallow-foundation design results, the limit-state sections and the additional information.
void AddLimitStateSections(TPLReportDumpFile& R);
// "Additional Information" and, for bearing piles, the shaft-and-tip tables.
void AddAdditionalInformationSections(TPLReportDumpFile& R);

// ---- Writers of the bearing-pile design results ---------------------------------------------------
void WriteVerifDesignOverview(TPLReportWriter& W);    // "VerifDesignOverviewTableSection"
void WriteVerifDesignLimitState1b(TPLReportWriter& W); // "VerifDesignLimitState1bTableSection"
void WriteVerifDesignLimitState2(TPLReportWriter& W);  // "VerifDesignLimitState2TableSection"
void WritePrelIndiResultTable(TPLReportWriter& W, int N);    // "PrelIndiResultTableSection" + N
void WritePrelBearCapResultTable(TPLReportWriter& W, int N); // "PrelBearCapResultTableSection" + N
// "PrelNetBearResultTableSection" + N; MissingLevel: a row had no correct pile tip level.
void WritePrelNetBearResultTable(TPLReportWriter& W, int N, bool& MissingLevel);
// The line appended after a net-bearing table with a missing pile tip level.
std::string MissingPileTipLevelNote(int Language);
void WriteNetBearingComment(TPLReportWriter& W);    // the "* Rc;net;d = ..." comment sections
void WriteDesignSummaryTable(TPLReportWriter& W, int N); // "DesignSummaryResultTableSection" + N
void WriteDesignSummaryLine(TPLReportWriter& W);         // "DesignSummaryResultSection"

// ---- Writers of the other result sections -------------------------------------------------------
// Each returns whether Id is one of its sections (and then has filled the buffers).
// Tension piles: the overall, ksi3, alpha and text tables of pile group G and type N.
bool WriteTensionResultSection(TPLReportWriter& W, const std::string& Id);
// "VerificationOfLimitState1ASection", "...1BSection", "...2Section".
bool WriteLimitStateSection(TPLReportWriter& W, const std::string& Id);
// The shallow-foundation verification tables and texts and the design results.
bool WriteShallowFoundationSection(TPLReportWriter& W, const std::string& Id);
// Whether a CPT and level of pile type N and pile group I (0-based) takes more than 50 % of its
// tension from cohesive layers.
bool HasCohesiveLayerExcess(const TPLDumpFile& D, int N, int I);
// The settlement spread of the first Count elements: s1 + s2 of limit state STR/GEO for Selector
// 1, of the serviceability limit state otherwise; within when the largest difference is at most
// 50 % of the smallest settlement.
void GetSettlementSpread(const TVerificationSFResults& SF, int Selector, int Count, bool& WithinSpread,
                         double& Average, double& Maximum, double& Minimum);
// Errors, remarks, pile factors, the per-type calculation texts, the additional information and
// the shaft-and-tip tables.
bool WriteInformationSection(TPLReportWriter& W, const std::string& Id);
