// The errors-and-warnings and remarks lists of the calculation report, collected while the
// report is built from the project root and the results read back from the dump.
//
//   TPLReportMessages messages;
//   CollectReportMessages(source, messages);   // the collectors of the source's model, in order
//   messages.ErrorsAndWarnings, messages.Remarks, messages.HasCalculationWarnings
//
// An empty line is a line holding the empty string; a blank line holds one blank.
#pragma once

#include <string>
#include <vector>

#include "MPLReportInputWriters.h"

class TPLDumpFile;

struct TPLReportMessages {
    std::vector<std::string> ErrorsAndWarnings;
    std::vector<std::string> Remarks;
    // Set by the warning collectors when the kernel reported CPT warnings; the remarks read it.
    bool HasCalculationWarnings = false;
};

// Every collector of the model of Source, in the report's order (model 0: user-defined factors,
// pile-type warnings, general bearing-pile warnings, bearing-pile remarks; model 1: user-defined
// factors, tension-pile warnings, tension-pile remarks; model 2: user-defined factors, element
// sides, eccentricities, placement depth, kernel warnings); then, in every model, the pairings by
// place. Without results only the checks of the input run.
void CollectReportMessages(const TPLReportSource& Source, TPLReportMessages& Messages);

// The collectors one by one (each appends to Messages).
void AddUserDefinedFactorWarnings(const TPLReportSource& Source, TPLReportMessages& Messages);
void AddCPTRequirementLines(const TPLReportSource& Source, TPLReportMessages& Messages);
void AddPileTypeWarnings(const TPLReportSource& Source, TPLReportMessages& Messages);
void AddBearingPileWarnings(const TPLReportSource& Source, TPLReportMessages& Messages);
void AddTensionPileWarnings(const TPLReportSource& Source, TPLReportMessages& Messages);
void AddBearingPileRemarks(const TPLReportSource& Source, TPLReportMessages& Messages);
void AddTensionPileRemarks(const TPLReportSource& Source, TPLReportMessages& Messages);
void AddShallowFoundationChecks(const TPLReportSource& Source, TPLReportMessages& Messages);
// The profiles the project's read paired by place with a CPT of another name than they were saved
// with (remarks, in every model).
void AddPairingRemarks(const TPLReportSource& Source, TPLReportMessages& Messages);

// The foot-note lines of the pile type at 1-based Position of the dump's foot-note list (nothing
// for a position outside it): foot note c (when FootNoteC), foot note d, each followed by its
// invalidity note when InvalidityNote. Returns the number of lines added.
int AddFootNoteLines(const TPLDumpFile& Results, int Position, bool FootNoteC, bool InvalidityNote, int Language,
                     std::vector<std::string>& Lines);

// The average CPT distance D [m] of the art. 3.2.3 check from Delta Rc;cal;max and its mean:
// 25, 20, 15 by the classes of Delta / mean (compared without dividing), else 10 with both
// Almere rules, else 0.
int CPTDistanceClass(double Delta, double Mean, bool AlmereRules, bool ExtraAlmereRule);
