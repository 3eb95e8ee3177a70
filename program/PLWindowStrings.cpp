/*
 * Defines the main window's messages and menu captions, each with one English wording in all five
 * language slots; the header must be included first, because its extern declarations make these
 * constants visible to other files.
 */
#include "PLWindowStrings.h"

namespace {
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
} // namespace

const TSL SPLEmptyName = Same("Empty names are not allowed");
const TSL SPLAddProfilesFirst = Same("Please add Profiles first.");
const TSL SPLAddPileTypesFirst = Same("Please add Pile Types first.");
const TSL SPLLastPileType = Same("At least one pile type is required so this cannot be deleted.");
const TSL SPLProfileInPlan = Same("The selected profile is being used in the foundation plan so it cannot be deleted.");
const TSL SPLTypeInPlan = Same("The selected type is being used in the foundation plan so it cannot be deleted.");
const TSL SPLLoadInPlan = Same("The selected load is being used in the foundation plan so it cannot be deleted.");
const TSL SPLNoItems = Same("No items available");
// Two carriage returns set the question apart from the statement.
const TSL SPLWizardNeedsCPT =
    Same("To continue this wizard, you must select at least one valid cpt.\r\rDo you want to import a (other) cpt?");
// The placeholder takes the file's name, and the escaped quotes around it are shown.
const TSL SPLPileTypeFileInvalid =
    Same("The pile type file \"%s\" is not valid. It is from another application or it is too old. When you want "
         "to read an old file you can use version 17.1 and save it with a different name.");
// An ampersand marks the next letter as the item's access key: x in "E&xport", E in "&Edit CPT
// Values". "Properties" has none.
const TSL SPLMenuView = Same("&View");
const TSL SPLMenuNew = Same("&New");
const TSL SPLMenuImport = Same("&Import");
const TSL SPLMenuExport = Same("E&xport");
const TSL SPLMenuProperties = Same("Properties");
const TSL SPLMenuDelete = Same("&Delete");
const TSL SPLMenuRename = Same("&Rename");
const TSL SPLMenuEditCPTValues = Same("&Edit CPT Values");
const TSL SPLMenuCopy = Same("&Copy");
