// The user-visible texts of the product's main window and its tree (five language slots; the
// interface runs in English).
#pragma once

#include "MKLanguage.h"

extern const TSL SPLEmptyName;              // "Empty names are not allowed"
extern const TSL SPLAddProfilesFirst;       // "Please add Profiles first."
extern const TSL SPLAddPileTypesFirst;      // "Please add Pile Types first."
extern const TSL SPLLastPileType;           // "At least one pile type is required so this cannot be deleted."
extern const TSL SPLProfileInPlan;          // "The selected profile is being used in the foundation plan ..."
extern const TSL SPLTypeInPlan;             // "The selected type is being used in the foundation plan ..."
extern const TSL SPLLoadInPlan;             // "The selected load is being used in the foundation plan ..."
extern const TSL SPLNoItems;                // "No items available"
extern const TSL SPLWizardNeedsCPT;         // "To continue this wizard, you must select at least one valid cpt. ..."
extern const TSL SPLPileTypeFileInvalid;    // "The pile type file \"%s\" is not valid. ..."
extern const TSL SPLMenuView, SPLMenuNew, SPLMenuImport, SPLMenuExport, SPLMenuProperties, SPLMenuDelete,
    SPLMenuRename, SPLMenuEditCPTValues, SPLMenuCopy;
