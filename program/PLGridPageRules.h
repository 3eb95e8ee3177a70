// The rules of the grid pages (pile positions, foundation plan, slopes) on the cells of a table,
// without a window: the columns with their ranges from the product parameter table, filling the
// cells from the model, the rule a new or pasted row follows, and storing the cells back.
//
// Storing checks every row before it touches the model: a table that fails a check raises
// EKTableError (the failing cell in Grid.FailedColumn / FailedRow) and leaves the list as it was.
//
//   TKTableGrid grid;
//   SetupPileColumns(grid, false, lnEnglish);
//   FillPileGrid(grid, *project.BearingPilePositions, false);
//   ...the user edits...
//   StorePileGrid(grid, *project.BearingPilePositions, &project, false);
#pragma once

#include <string>
#include <vector>

#include "MKLanguage.h"
#include "MKTableGrid.h"
#include "PLCountLimits.h"

class TPLAddMatrix;
class TPLGlobals;
class TPLPositionPilesList;
class TPLSlopeList;

// Columns of the bearing-pile table.
enum TPLBearingPileColumn : int { bpName = 1, bpX, bpY, bpPileHead, bpSurcharge, bpLoadULS, bpLoadSLS, bpCount = bpLoadSLS };
// Columns of the tension-pile table.
enum TPLTensionPileColumn : int {
    tpName = 1, tpX, tpY, tpPileHead, tpAlternating, tpMaxForce, tpMinForce, tpLoadULS, tpLoadSLS, tpCount = tpLoadSLS
};
// Columns of the foundation plan.
enum TPLFoundationPlanColumn : int {
    fpName = 1, fpX, fpY, fpType, fpAngle, fpLoad, fpProfile, fpSlope, fpCount = fpSlope
};
// Columns of the slope table; the hidden last one holds the number of the slope a row came from
// (empty for a row that is new).
enum TPLSlopeColumn : int { slName = 1, slBermWidth, slLength, slHeight, slIdentity, slCount = slIdentity };

// The most positions a pile table takes from the pile-grid dialog.
inline constexpr int kMaxPileGridPiles = count_limits::PlanPositions.Max;

extern const TSL SPLYes;                 // "Yes"
extern const TSL SPLNo;                  // "No"
extern const TSL SPLNone;                // "None"
extern const TSL SPLNewSlope;            // "New Slope"
extern const TSL SPLSlopeReferenceLost;  // "Slope \"%s\" was deleted: position %s has no nearby slope any more."
extern const TSL SPLTooManyPiles;        // "Too many piles! The maximum number of piles allowed is "

// ---- Pile tables -----------------------------------------------------------------------------
void SetupPileColumns(TKTableGrid& Grid, bool TensionPiles, int Language);
void FillPileGrid(TKTableGrid& Grid, const TPLPositionPilesList& Positions, bool TensionPiles);
// Tension piles: the maximum and minimum load of Row are editable only while its column 5 reads
// "Yes".
void UpdateAlternatingCells(TKTableGrid& Grid, int Row);
// Rows FirstRow..LastRow get names that are whole numbers no other row has (tension piles: and
// the state of their load cells).
void ApplyPileNameRule(TKTableGrid& Grid, int FirstRow, int LastRow, bool TensionPiles);
// Rows whose cells are all empty (drop-down cells not counted: a blank or cut row keeps the
// choice of its list) are deleted, from the last upwards. The number of rows deleted.
int DeleteEmptyPileRows(TKTableGrid& Grid);
// DeleteEmptyPileRows, the table checks, then the list is rebuilt from the rows (a number out of
// a column's range refuses the store). Owner becomes every position's owner.
void StorePileGrid(TKTableGrid& Grid, TPLPositionPilesList& Positions, TPLGlobals* Owner, bool TensionPiles);
// The values of Row that the pile-grid settings carry: the pile head level, surcharge (bearing
// piles) or alternating flag and the representative loads (tension piles), and, with
// WithDesignLoads or for bearing piles, the two design loads.
void TakeRowIntoSettings(const TKTableGrid& Grid, int Row, bool TensionPiles, bool WithDesignLoads,
                         TPLAddMatrix& Settings);
// The properties of the settings given to every position.
void ApplySettingsToAll(TPLPositionPilesList& Positions, const TPLAddMatrix& Settings, bool TensionPiles);
// Whether a grid of the settings would give more than kMaxPileGridPiles positions beside
// ExistingRows (which count as none with Replace). Never in the edit-all mode, which adds no piles.
bool PileGridTooLarge(const TPLAddMatrix& Settings, int ExistingRows, bool GridMode);
std::string TooManyPilesMessage();

// ---- Foundation plan -------------------------------------------------------------------------
void SetupFoundationPlanColumns(TKTableGrid& Grid, const TPLGlobals& Project, int Language);
// The drop-down lists from the project's current types, loads, profiles and slopes ("None" last).
void RefreshFoundationPlanLists(TKTableGrid& Grid, const TPLGlobals& Project);
void FillFoundationPlanGrid(TKTableGrid& Grid, const TPLGlobals& Project);
// The lone first row: "1", the default X and Y, the first type, load and profile, angle 0.
void InitFoundationPlanRow(TKTableGrid& Grid, int Row);
// The checks (names; an empty number cell is refused with "Empty cells are not allowed."), then
// the list rebuilt: a drop-down cell naming nothing stores no reference (-1).
void StoreFoundationPlanGrid(TKTableGrid& Grid, TPLGlobals& Project);

// ---- Slopes ----------------------------------------------------------------------------------
void SetupSlopeColumns(TKTableGrid& Grid, int Language);
void FillSlopeGrid(TKTableGrid& Grid, const TPLSlopeList& Slopes);
// The lone first row: "New Slope" and the three defaults.
void InitSlopeRow(TKTableGrid& Grid, int Row);
// A row made by the user (added, inserted, copied) stands for no slope that exists yet.
void MarkSlopeRowNew(TKTableGrid& Grid, int Row);
// The checks, then the slopes rebuilt and numbered by their row (from 0). Every foundation
// position keeps the slope it referred to, now under that slope's new number; a position whose
// slope has no row any more refers to none, and a line of Messages says so.
void StoreSlopeGrid(TKTableGrid& Grid, TPLGlobals& Project, std::vector<std::string>& Messages);
