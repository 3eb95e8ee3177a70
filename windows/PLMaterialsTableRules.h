// The rules of the materials table on plain table cells: one row per material of the project's
// soil collection (the "Undetermined" material gets none), one column per parameter of the
// program's foundation module, the module filter, the standard materials of the NEN 9997 table
// whose names cannot be edited, which materials the profiles use, and storing the rows back.
//
// Storing changes the materials in place (a material keeps every parameter the table does not
// show), adds the new rows as new materials, and, in the "all materials" view, removes the
// materials whose row was deleted. A renamed material is renamed in every profile layer. Every row
// is checked before anything changes: a failure raises EKTableError and the collection stays.
#pragma once

#include <string>
#include <vector>

#include "MKLanguage.h"
#include "MKTableGrid.h"

class TKSoil;
class TKSoilList;
class TPLGeometry1DWithCPTList;

// Grid column 1: the material's place in the collection when the table was filled (empty for a
// new row); the parameter columns follow in the foundation module's order.
inline constexpr int kMaterialIdentityColumn = 1;

extern const TSL SPLMaterialNotApplicable; // "N.A."
extern const TSL SPLMaterialInUse; // "Material %s is in use by %d profile(s)."
extern const TSL SPLEmptySoilType; // "Empty soiltype is not allowed."
extern const TSL SPLRowWord;       // "row "

// The foundation module's parameters (module 7), in column order.
const std::vector<std::string>& MaterialParameters();
int MaterialColumn(const std::string& Parameter); // the grid column, 0 for none
// The filter entries stand for modules 7 to 10; the module a project's model shows first.
int MaterialModuleOfModel(int Model);

void SetupMaterialColumns(TKTableGrid& Grid, int Language);
// Only the parameters of Module visible (7 all of them).
void ShowMaterialModule(TKTableGrid& Grid, int Module);
// The soil type names the table offers (not Tertiaryclay and Clayey Sand).
std::vector<std::string> OfferedSoilTypeNames();

// How many profiles have a layer of the material (by name, letter case ignored).
int CountProfilesUsing(const TPLGeometry1DWithCPTList* Profiles, const std::string& Name);
// "Material 'Name' is in use by n profile(s)."
std::string MaterialInUseMessage(const std::string& Name, int Count);

// One row per material in name order, "Undetermined" left out; UsedOnly: only the materials the
// profiles use. Standard names' name cells are read-only.
void FillMaterialGrid(TKTableGrid& Grid, const TKSoilList& Soils, const TPLGeometry1DWithCPTList* Profiles,
                      bool UsedOnly, const std::vector<std::string>& StandardNames);
// The cells of Row from a soil (the identity cell untouched).
void FillMaterialRow(TKTableGrid& Grid, int Row, const TKSoil& Soil);
// The D50 cell follows the soil type cell ("N.A." for types above sand); the maximum cone
// resistance cell is editable unless its type is "Standard".
void UpdateMaterialRowCells(TKTableGrid& Grid, int Row);
// A row added by the user starts as no material of the collection.
void MarkMaterialRowNew(TKTableGrid& Grid, int Row);
// The checks (names; a soil type that is not offered: "Empty soiltype is not allowed.(row n)"),
// then the collection changed as the comment above says. DeleteMissing: materials without a row
// go (not "Undetermined").
void StoreMaterialGrid(TKTableGrid& Grid, TKSoilList& Soils, TPLGeometry1DWithCPTList* Profiles, bool DeleteMissing);
