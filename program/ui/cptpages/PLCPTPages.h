// The CPT view and the profile pages: CPT view and value tables, excavation, interpretation and construction sequence, layers, copy profile data.
// RegisterCPTPages() installs them in the input editor and the main window; the program calls it once at
// start-up (through RegisterProductPages).
#pragma once

#include "PLFoundationModel.h"

class QWidget;
class TKSoilList;
class TPLGeometry1DWithCPT;

void RegisterCPTPages();

// The modal "Edit CPT Values" dialog on the item's CPT; true when it ended with OK (the CPT then
// holds the edited rows), false after Cancel (the CPT as it was).
bool EditCPTValuesOfProfile(TPLGeometry1DWithCPT& Item, QWidget* Parent);

// The menu command "CPT Interpretation Model ...": the standard materials of the table join Soils
// (the first value column unless Model is 0, bearing piles), the dialog edits the classification's
// user-defined rules, its method, default method and stress-dependent flag, and after OK they are
// taken over and the two preferences stored. True after OK (the caller marks the project modified).
bool EditCPTInterpretationModel(QWidget* Parent, TKSoilList& Soils, TPLModel Model);
