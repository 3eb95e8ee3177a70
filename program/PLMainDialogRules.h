// The rules of the main window's small dialogs, for the dialogs and the tests: the model choice
// and its question about the standard materials, the rows and text of the excavation-level
// choice.
#pragma once

#include <string>
#include <vector>
#include "PLFoundationModel.h"


class TPLGlobals;

// "Bearing Piles (EC7-NL)", "Tension Piles (EC7-NL)", "Shallow Foundations (EC7-NL)" ('' else).
std::string ModelDisplayName(TPLModel Model);
// The question is asked only between bearing piles and one of the other two models, in either
// direction, and never in the wizard.
bool ModelChangeAsksAboutMaterials(TPLModel OldModel, TPLModel NewModel, bool Wizard);
std::string ModelChangeQuestion();

// The information text of "Select Excavation Level".
std::string ExcavationLevelInfoText(const std::string& Product, const std::string& Version);
// One row per profile: name, surface (the first layer's top), depth (surface minus excavation
// level) and the excavation level, formatted by the product parameters.
struct TPLExcavationLevelRow {
    std::string Name, Surface, Depth, Level;
    double ExcavationLevel = 0;
};
std::vector<TPLExcavationLevelRow> ExcavationLevelRows(const TPLGlobals& Project);


// Shown when the table of characteristic soil values is missing; the program then ends.
std::string MissingTableFileMessage(const std::string& FileName);
