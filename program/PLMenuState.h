// What the main window enables and shows, and what a result node of the project tree does, as
// plain functions of the project's state, so that the window and the tests read one rule.
//
//   TPLAvailability a = GetAvailability(core);
//   TPLMenuState m = ComputeMenuState(a);               // menu items and their captions
//   TPLResultNodeDecision d = DecideResultNode(TPLResultNode::Design, a, m);
#pragma once

#include <optional>
#include <string>
#include "PLFoundationModel.h"

class TPLMainFormCore;

// The facts the rules are made of.
struct TPLAvailability {
    bool ProjectOpen = false;
    std::optional<TPLModel> Model;    // none while no project is open
    bool ResultsAvailable = false;    // the results dump exists and was written by this version
    bool IntermediatePresent = false; // results available and a non-empty ".plr"
    bool LogPresent = false;          // a non-empty project log
    bool DumpExists = false;          // the results dump exists (any version)
    bool DesignResults = false;       // the dump holds design results (HasDesignResults)
};

TPLAvailability GetAvailability(TPLMainFormCore& Core);

struct TPLMenuState {
    bool SoilMenu = false;
    bool CPTsVisible = false;
    bool MaterialsVisible = false;
    bool ProfilesVisible = false;
    bool SlopesVisible = false;
    bool FoundationsMenu = false;
    bool TypesVisible = false;
    bool PilePropertiesVisible = false;
    bool LoadsVisible = false;
    bool CalculationMenu = false; // and the Calculate tool button
    bool ResultsMenu = false;
    bool LoadSettlementCurve = false;
    bool Design = false;
    bool Intermediate = false;
    bool Report = false; // also "Report Selection..." and "Report Options..."
    bool CPTInterpretationModel = false;
    bool LogMessages = false;
    bool WindowMenu = false;
    std::string ModelNameText; // shown in the caption; '' without a project
};

TPLMenuState ComputeMenuState(const TPLAvailability& A);

enum class TPLResultNode { LoadSettlementCurve, Design, Intermediate, Report };

enum class TPLResultNodeAction {
    OpenLoadSettlementCurve,
    OpenDesign,
    OpenIntermediate,
    OpenReport,
    Information,   // show Text
    NotCurrent,    // "The results are not current and cannot be used. Please recalculate this project."
};

struct TPLResultNodeDecision {
    TPLResultNodeAction Action = TPLResultNodeAction::Information;
    std::string Text;
};

TPLResultNodeDecision DecideResultNode(TPLResultNode Node, const TPLAvailability& A, const TPLMenuState& M);
