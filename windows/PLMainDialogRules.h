// The rules of the main window's small dialogs, for the dialogs and the tests: the model choice
// and its question about the standard materials, the rows and text of the excavation-level
// choice, the checks of the location map.
#pragma once

#include <string>
#include <vector>

#include "MKException.h"

PYLORA_EXCEPTION(EPLSideFileError, Exception);

class TPLGlobals;

// "Bearing Piles (EC7-NL)", "Tension Piles (EC7-NL)", "Shallow Foundations (EC7-NL)" ('' else).
std::string ModelDisplayName(int Model);
// The question is asked only between bearing piles and one of the other two models, in either
// direction, and never in the wizard.
bool ModelChangeAsksAboutMaterials(int OldModel, int NewModel, bool Wizard);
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

// The location map dialog's checks at OK (with a picture): the messages, in order; none means
// the map may be stored.
std::vector<std::string> LocationMapErrors(const std::string& FileName, double Left, double Right, double Bottom,
                                           double Top);

// The location map's side file beside a picture (its name with the extension ".vmx"): four
// numbers separated by blanks or line breaks, "." as decimal separator: left, bottom, right,
// top [m]; anything after them is ignored. False when there is no side file; EPLSideFileError
// naming the file when it holds fewer than four numbers or a text that is no number.
struct TPLSideFileEdges {
    double Left = 0, Bottom = 0, Right = 0, Top = 0;
};
bool ReadLocationMapSideFile(const std::string& PictureFile, TPLSideFileEdges& Edges);
