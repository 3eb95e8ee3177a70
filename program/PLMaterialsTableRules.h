// The rules of the materials table that need no window: which module a project's model shows
// first, which materials the profiles use, and renaming materials in the profiles' layers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "MKLanguage.h"
#include "PLFoundationModel.h"

class TPLGeometry1DWithCPTList;

extern const TSL SPLMaterialNotApplicable; // "N.A."
extern const TSL SPLEmptySoilType;         // "Empty soiltype is not allowed."
extern const TSL SPLRowWord;               // "row "

// The filter entries stand for modules 7 to 10; the module a project's model shows first.
int MaterialModuleOfModel(TPLModel Model);

// How many profiles have a layer of the material (by name, letter case ignored).
int CountProfilesUsing(const TPLGeometry1DWithCPTList* Profiles, const std::string& Name);

// Every layer of a material named by the first of a pair gets the second name. The renames take
// effect together: two materials that swapped their names keep their layers apart.
void RenameMaterialsInProfiles(TPLGeometry1DWithCPTList* Profiles,
                               const std::vector<std::pair<std::string, std::string>>& Renames);
