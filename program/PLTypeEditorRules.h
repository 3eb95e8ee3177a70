// The rules of the two type editors without their windows: which shape each picture stands for,
// which pile types a shape offers and how a list position maps to a pile type code, the
// dimension rows of each shape with their edit formats and unit conversions, the dimension
// checks, the standard factors the pile type editor shows, what the bearing and tension sides
// show and enable, and the program-defined type name.
//
//   const int tag = ShapeTagOfPileShape(type.Shape);
//   combo.items = PileTypeListCodes(tag, tension);        // after "Select type..."
//   type.PileType = PileTypeCodeOfListIndex(tag, tension, combo.index);
//   std::string message = CheckPileTypeInput(type.Shape, type.PileType, values, labels).Message;
#pragma once

#include <array>
#include <string>
#include <vector>

#include "MKLanguage.h"
#include "MKNumEditRules.h"

class TKList;
class TPLBearingPileType;
class TPLGlobals;

// ---- Shape pictures of the pile type editor ----------------------------------------------------------
inline constexpr int kPileShapeTagCount = 11;
// The pile shape a picture stands for (tag 2: "Section", in a tension-pile project "User
// defined"); -1 outside 0..10.
int PileShapeOfTag(int Tag, bool TensionPiles);
// The picture of a shape; the user-defined shape (11) shows on the section's picture; -1 outside.
int ShapeTagOfPileShape(int Shape);
// The pictures in reading order of their grid of three columns (row by row).
const std::array<int, kPileShapeTagCount>& ShapeTagGridOrder();

// ---- The pile type list of a shape -------------------------------------------------------------------
// The codes after "Select type..." in list order: the shape's own codes, then 25 and 26.
std::vector<int> PileTypeListCodes(int Tag, bool TensionPiles);
// Index 0 ("Select type...") and any index beyond the list: 27; otherwise the code at Index.
int PileTypeCodeOfListIndex(int Tag, bool TensionPiles, int Index);
// The list position showing Code; 0 ("Select type...") when the list does not hold it.
int ListIndexOfPileTypeCode(int Tag, bool TensionPiles, int Code);

// The factor lists of the bearing side: the pile types 0..24 in code order, then "User defined".
inline constexpr int kFactorListUserIndex = 25;
// The list position of a factor pile type (25..27 and beyond: "User defined").
int FactorListIndexOfCode(int Code);
// The pile type a factor list position stands for ("User defined": 27).
int FactorCodeOfListIndex(int Index);

// ---- Dimension rows ----------------------------------------------------------------------------------
inline constexpr int kDimensionRowCount = 5;

struct TPLDimensionRow {
    bool Used = false;
    bool Enabled = true;
    const TSL* Caption = nullptr;
    const TSL* Unit = nullptr;
    // The numeric edit's format (fixed point, precision 12, minimum 0).
    int MaxDigit = 3;
    double MaxValue = 100;
};
using TPLDimensionRows = std::array<TPLDimensionRow, kDimensionRowCount>;
using TPLDimensionValues = std::array<double, kDimensionRowCount>;

// The rows of a pile shape (unused rows have Used false).
TPLDimensionRows PileDimensionRows(int Shape);
// The values the rows show, in the rows' units (wall thickness and H-shape thicknesses in mm).
TPLDimensionValues GetPileDimensions(const TPLBearingPileType& Type, int Shape);
// Stores the rows of a shape into the type's fields of that shape (mm back to m, the hollow
// shapes' internal diameter from the wall thickness); the lost tip's base height is never stored.
void SetPileDimensions(TPLBearingPileType& Type, int Shape, const TPLDimensionValues& Values);

// The rows of a shallow-foundation shape (0 round, 1 rectangular, 2 strip).
TPLDimensionRows FoundationDimensionRows(int Shape);
TPLDimensionValues GetFoundationDimensions(const TPLBearingPileType& Type, int Shape);
void SetFoundationDimensions(TPLBearingPileType& Type, int Shape, const TPLDimensionValues& Values);

// ---- Checks ------------------------------------------------------------------------------------------
// '' when Large > Small (HalfOf: Small [mm] < Large [m] x 1000 / 2), else the message naming
// both by their labels: the accelerator '&' dropped, the larger one's first letter in lower case.
std::string DimensionCheckMessage(double Small, double Large, const std::string& SmallLabel,
                                  const std::string& LargeLabel, bool HalfOf);

// The first fault of a pile type's input: Row is the dimension row (0-based) to focus, or -1 for
// the pile type list; an empty Message when all is well.
struct TPLInputFault {
    int Row = -1;
    std::string Message;
    bool Failed() const { return !Message.empty(); }
};
// The dimension checks of the shape in order, then the pile type list (code 27 is "Select type...").
// Labels are the row captions as the window shows them.
TPLInputFault CheckPileTypeInput(int Shape, int PileTypeCode, const TPLDimensionValues& Values,
                                 const std::array<std::string, kDimensionRowCount>& Labels);

// ---- Standard factors --------------------------------------------------------------------------------
// The standard execution factor alpha_s sand/gravel of a pile type code (0 outside 0..24).
double StandardAlphaS(int Code);
// The standard pile class factor alpha_p of a pile type code: the base value times 0.7, or the
// base value with UsePre2016; 1.0 for the codes 11, 12 and 13 when the CPT was made before and
// after the installation (time order 6). 0 outside 0..24.
double StandardAlphaP(int Code, bool UsePre2016, int TimeOrderType);
// The time order of the CPT of the project's first profile; -1 without profiles or CPT.
int FirstProfileTimeOrder(const TPLGlobals* Project);

// ---- What the sides show ------------------------------------------------------------------------------
struct TPLBearingSideState {
    bool FactorListsEnabled = false; // sand, clay, tip, curve and material lists (codes 25, 26)
    bool UserOptionsVisible = false; // "As Prefab", "Reduce qc;III by ", its edit and unit
    bool SandUser = false, ClayUser = false, TipUser = false, MaterialUser = false, SlipUser = false;
    bool Pre2016Enabled = true;
};
TPLBearingSideState GetBearingSideState(const TPLBearingPileType& Type);

struct TPLTensionSideState {
    bool SandUser = false; // tension pile types 25 and 26
    bool ClayUser = false;
    bool MaterialUser = false;
    bool FillingVisible = false; // the closed hollow shape
    bool FillingEnabled = false; // ... with tension pile type 1
};
TPLTensionSideState GetTensionSideState(const TPLBearingPileType& Type);

// ---- The program-defined name --------------------------------------------------------------------------
// The name the type gets in List for Wanted: when Wanted differs from the type's name without
// its number suffix, Wanted made unique among the other items of the list (" (n)"); otherwise
// the type's present name.
std::string MakeTypeNameUnique(TKList& List, TPLBearingPileType& Type, const std::string& Wanted);
// The label a program-defined name follows: the pile shape label, or for a shallow foundation
// the foundation shape label.
std::string ProgramDefinedTypeLabel(const TPLBearingPileType& Type, bool ShallowFoundation);
// When the type's name is program-defined: the label made unique through the type's unique-name
// event (without one: MakeTypeNameUnique in List, when given), then passed to its name-changed
// event (without one the type takes the name itself). True when the name changed.
bool RenameProgramDefinedType(TPLBearingPileType& Type, bool ShallowFoundation, TKList* List);

// The value a read-only factor field shows: fixed with Decimals, the program's decimal separator.
std::string FactorText(double Value, int Decimals);
