/*
 * Moves the piles, the foundation plan and the slopes of a project between their lists and
 * editable text grids, and holds the rules for the columns, cells and rows of those grids. A setup
 * function lays out the columns, a fill function writes one row per item, and a store function
 * checks the grid and puts new items in place of the old ones. Each store builds its whole set of
 * new items before it empties the list, so a refused table leaves the project as it was. Positions
 * refer to slopes by number, which is why storing the slopes also rewrites those numbers.
 */
#include "PLGridPageRules.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "MKNumbers.h"
#include "MKUtils.h"
#include "PLBearingPileType.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLParameters.h"
#include "PLPileGrid.h"
#include "PLPositionList.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"

// These texts are also the cell values of the alternating-loads column, which is read back by
// comparing with them. The interface language must therefore stay the same between filling a grid
// and storing it.
const TSL SPLYes{"Ja", "Yes", "Ja", "Oui", "Yes"};
const TSL SPLNo{"Nee", "No", "Nein", "Non", "No"};
const TSL SPLNone{"Geen", "None", "None", "None", "None"};
const TSL SPLNewSlope{"Nieuw talud", "New Slope", "New Slope", "New Slope", "New Slope"};
// The first %s takes the slope's name and the second the position's. StoreSlopeGrid passes them in
// that order, so a translation has to keep it.
const TSL SPLSlopeReferenceLost{
    "Talud \"%s\" is verwijderd: positie %s heeft geen nabij talud meer.",
    "Slope \"%s\" was deleted: position %s has no nearby slope any more.",
    "Slope \"%s\" was deleted: position %s has no nearby slope any more.",
    "Slope \"%s\" was deleted: position %s has no nearby slope any more.",
    "Slope \"%s\" was deleted: position %s has no nearby slope any more."};
// The texts end with a space because TooManyPilesMessage appends the number and a full stop
// directly.
const TSL SPLTooManyPiles{"Te veel palen! Het maximum aantal toegestane palen is ",
                          "Too many piles! The maximum number of piles allowed is ",
                          "Too many piles! The maximum number of piles allowed is ",
                          "Too many piles! The maximum number of piles allowed is ",
                          "Too many piles! The maximum number of piles allowed is "};

namespace {

constexpr int kNameLength = count_limits::PositionNameCharacters.Max;

const TKParameters& P()
{
    return ProductParameters();
}

// The trim matters because the result goes straight into a cell, where padding from the formatter
// would become part of the text.
std::string Formatted(const char* Parameter, double Value)
{
    return Trim(P().FormatValue(Parameter, Value));
}

// A numeric column from a product parameter: heading "caption [unit]" on two lines.
void NumberColumn(TKTableGrid& Grid, int Column, const char* Parameter, int Language, const std::string& Suffix = {})
{
    Grid.SetColumnFromParameter(Column, P(), Parameter, false, false, false, false);
    // The suffix goes between the caption and the unit, so a slope's berm width gets its caption,
    // then " (B)", then the unit.
    Grid.Column(Column).Caption =
        ColumnHeadingText(P().GetDisplayCaption(Parameter, Language) + Suffix, P().GetUnit(Parameter, Language), 2);
}

// A drop-down column whose heading comes from a product parameter (its limits unused).
void ListColumn(TKTableGrid& Grid, int Column, const char* Parameter, int Language)
{
    // The column starts with an empty list; the names are filled in later by
    // RefreshFoundationPlanLists, since they change with the project while the heading does not.
    Grid.SetComboColumn(Column, {});
    Grid.Column(Column).EmptyAllowed = true;
    Grid.Column(Column).Caption =
        ColumnHeadingText(P().GetDisplayCaption(Parameter, Language), P().GetUnit(Parameter, Language), 2);
}

void NameColumn(TKTableGrid& Grid, int Language)
{
    Grid.SetTextColumn(1, 10, false, false, false, false);
    Grid.Column(1).MaxLength = kNameLength;
    Grid.Column(1).Caption = Language == lnDutch ? "Naam" : "Name";
    Grid.NameColumn = 1;
}

// The cell checked silently (a value beyond the range becomes the bound), then its number.
double CellValue(TKTableGrid& Grid, int Column, int Row)
{
    // The check must come first because it can rewrite the cell. With an upper bound of 100, a
    // typed 250 becomes 100 here and GetCellFloat then reads 100, so the grid and the stored item
    // agree.
    Grid.CheckCellValue(Column, Row, true);
    return Grid.GetCellFloat(Column, Row);
}

// An empty number cell is refused (it would be stored as a number nobody typed).
void CheckNumbersPresent(TKTableGrid& Grid, std::initializer_list<int> Columns)
{
    for (int r = 1; r <= Grid.RowCount(); ++r)
        for (int c : Columns)
            if (Trim(Grid.Cell(c, r)).empty()) {
                // The cell's place is recorded before the throw, so that whoever catches the error
                // can find it; the scan stops at the first empty cell, row by row.
                Grid.FailedColumn = c;
                Grid.FailedRow = r;
                throw EKTableError(UIText(SKTableEmptyCells));
            }
}

// Gives an empty text for a missing list as well as for a number the list does not hold, so
// callers need only one test for "no item".
std::string NameOf(const TKList* List, int Number)
{
    const TKObject* item = List ? List->FindByIndex(Number) : nullptr;
    return item ? item->GetName() : std::string();
}

std::vector<std::string> NamesOf(const TKList* List)
{
    std::vector<std::string> names;
    if (List)
        for (const auto& item : List->Items())
            names.push_back(item->GetName());
    return names;
}

} // namespace

// ---- Pile tables -----------------------------------------------------------------------------

void SetupPileColumns(TKTableGrid& Grid, bool TensionPiles, int Language)
{
    // Both kinds of pile share the first four columns (name, X, Y and head level), and the bp
    // constants address them in tension grids too. The bp and tp numbering must therefore agree up
    // to the head level; the columns differ only after it.
    Grid.SetColumnCount(TensionPiles ? int{tpCount} : int{bpCount});
    NameColumn(Grid, Language);
    NumberColumn(Grid, bpX, "X", Language);
    NumberColumn(Grid, bpY, "Y", Language);
    NumberColumn(Grid, bpPileHead, "PileHeadLevel", Language);
    if (TensionPiles) {
        Grid.SetComboColumn(tpAlternating, {UIText(SPLYes), UIText(SPLNo)});
        Grid.Column(tpAlternating).Caption = P().GetDisplayCaption("UseAlternatingLoads", Language);
        NumberColumn(Grid, tpMaxForce, "MaxForce", Language);
        NumberColumn(Grid, tpMinForce, "MinForce", Language);
        NumberColumn(Grid, tpLoadULS, "LimitState1a1b", Language);
        NumberColumn(Grid, tpLoadSLS, "LimitState2", Language);
    } else {
        NumberColumn(Grid, bpSurcharge, "Surcharge", Language);
        NumberColumn(Grid, bpLoadULS, "LimitState1a1b", Language);
        NumberColumn(Grid, bpLoadSLS, "LimitState2", Language);
    }
    Grid.CheckEmptyCells = true;
}

// Rewrites the whole grid, one row per position: list places count from 0 and rows from 1, so
// position 0 lands in row 1.
void FillPileGrid(TKTableGrid& Grid, const TPLPositionPilesList& Positions, bool TensionPiles)
{
    Grid.SetRowCount(Positions.Count());
    for (int i = 0; i < Positions.Count(); ++i) {
        const TPLPosition& p = Positions.GetPosition(i);
        const int r = i + 1;
        Grid.SetCell(bpName, r, p.GetName());
        Grid.SetCell(bpX, r, Formatted("X", p.X));
        Grid.SetCell(bpY, r, Formatted("Y", p.Y));
        Grid.SetCell(bpPileHead, r, Formatted("PileHeadLevel", p.PileHeadLevel));
        if (TensionPiles) {
            Grid.SetCell(tpAlternating, r, UIText(p.UseAlternatingLoads ? SPLYes : SPLNo));
            Grid.SetCell(tpMaxForce, r, Formatted("MaxForce", p.MaxForce));
            Grid.SetCell(tpMinForce, r, Formatted("MinForce", p.MinForce));
            Grid.SetCell(tpLoadULS, r, Formatted("LimitState1a1b", p.DesignLoadULS));
            Grid.SetCell(tpLoadSLS, r, Formatted("LimitState2", p.DesignLoadSLS));
            // Comes after the yes/no cell has been written, because that cell decides whether the
            // two force cells can be edited.
            UpdateAlternatingCells(Grid, r);
        } else {
            Grid.SetCell(bpSurcharge, r, Formatted("Surcharge", p.Surcharge));
            Grid.SetCell(bpLoadULS, r, Formatted("LimitState1a1b", p.DesignLoadULS));
            Grid.SetCell(bpLoadSLS, r, Formatted("LimitState2", p.DesignLoadSLS));
        }
    }
}

void UpdateAlternatingCells(TKTableGrid& Grid, int Row)
{
    // A grid with fewer columns than the tension layout has no alternating-loads cells, and a row
    // outside the table is ignored, so callers need not test either.
    if (Grid.ColumnCount() < tpCount || Row < 1 || Row > Grid.RowCount())
        return;
    // Only the "No" text locks the force cells; another text, an empty cell included, leaves them
    // open for typing. The forces themselves are kept while locked.
    const bool on = Grid.Cell(tpAlternating, Row) != UIText(SPLNo);
    Grid.SetCellEditable(tpMaxForce, Row, on);
    Grid.SetCellEditable(tpMinForce, Row, on);
}

void ApplyPileNameRule(TKTableGrid& Grid, int FirstRow, int LastRow, bool TensionPiles)
{
    // The range is cut to the rows that exist, so a caller may pass a block that reaches past the
    // end: rows 3 to 12 of a table with 8 rows are handled as 3 to 8.
    for (int r = std::max(FirstRow, 1); r <= std::min(LastRow, Grid.RowCount()); ++r) {
        Grid.MakeIdUnique(bpName, r);
        if (TensionPiles)
            UpdateAlternatingCells(Grid, r);
    }
}

int DeleteEmptyPileRows(TKTableGrid& Grid)
{
    int deleted = 0;
    // Runs from the last row up, because deleting a row moves the ones below it and a downward
    // loop would skip the row that slides into the gap.
    for (int r = Grid.RowCount(); r >= 1; --r) {
        bool empty = true;
        // Drop-down cells do not count as content: a yes/no cell can hold a choice in a row where
        // nothing was typed. A single non-blank cell in another column keeps the row.
        for (int c = 1; c <= Grid.ColumnCount() && empty; ++c)
            if (Grid.Column(c).ButtonType != TKButtonType::Combo && !Trim(Grid.Cell(c, r)).empty())
                empty = false;
        if (empty) {
            Grid.DeleteRow(r);
            ++deleted;
        }
    }
    return deleted;
}

// Replaces the whole list with new positions made from the rows. A field without a column for this
// kind of pile starts at the default of a new TPLPosition instead of keeping its old value, so a
// field that has to survive an edit needs a column or must be carried over here.
void StorePileGrid(TKTableGrid& Grid, TPLPositionPilesList& Positions, TPLGlobals* Owner, bool TensionPiles)
{
    // Blank rows go first, because the pile tables refuse empty cells and one unused row at the
    // end would otherwise make CheckTable refuse the table.
    DeleteEmptyPileRows(Grid);
    Grid.CheckTable();
    std::vector<std::unique_ptr<TPLPosition>> rows;
    for (int r = 1; r <= Grid.RowCount(); ++r) {
        auto p = std::make_unique<TPLPosition>();
        p->Owner = Owner;
        p->SetName(Trim(Grid.Cell(bpName, r)));
        // The typed coordinates go into both pairs, X with Y and FoundationX with FoundationY; the
        // foundation plan shows only the second pair.
        p->X = p->FoundationX = CellValue(Grid, bpX, r);
        p->Y = p->FoundationY = CellValue(Grid, bpY, r);
        p->PileHeadLevel = CellValue(Grid, bpPileHead, r);
        if (TensionPiles) {
            p->UseAlternatingLoads = Grid.Cell(tpAlternating, r) == UIText(SPLYes);
            p->MinForce = CellValue(Grid, tpMinForce, r);
            p->MaxForce = CellValue(Grid, tpMaxForce, r);
            p->DesignLoadULS = CellValue(Grid, tpLoadULS, r);
            p->DesignLoadSLS = CellValue(Grid, tpLoadSLS, r);
        } else {
            p->Surcharge = CellValue(Grid, bpSurcharge, r);
            p->DesignLoadULS = CellValue(Grid, bpLoadULS, r);
            p->DesignLoadSLS = CellValue(Grid, bpLoadSLS, r);
        }
        rows.push_back(std::move(p));
    }
    // No cell is read after this point, so a row that could not be read has already stopped the
    // store while the old positions were still there.
    Positions.FreeAllItems();
    for (auto& p : rows) {
        const int at = Positions.AddItem(std::move(p));
        // Each position's index is its place in the list, so the numbering follows the row order
        // from 0.
        Positions.GetPosition(at).SetIndex(at);
    }
}

// Copies one row into the settings that ApplySettingsToAll can spread over the other piles. The
// numbers are read as they stand, without the range check of CellValue, and a row outside the
// table leaves the settings unchanged. WithDesignLoads matters only for tension piles; bearing
// piles hand over their design loads either way.
void TakeRowIntoSettings(const TKTableGrid& Grid, int Row, bool TensionPiles, bool WithDesignLoads,
                         TPLAddMatrix& Settings)
{
    if (Row < 1 || Row > Grid.RowCount())
        return;
    Settings.PileHead = Grid.GetCellFloat(bpPileHead, Row);
    if (TensionPiles) {
        Settings.UseAlternatingLoads = Grid.Cell(tpAlternating, Row) == UIText(SPLYes);
        Settings.MaxLoad = Grid.GetCellFloat(tpMaxForce, Row);
        Settings.MinLoad = Grid.GetCellFloat(tpMinForce, Row);
        if (WithDesignLoads) {
            Settings.LoadGT1 = Grid.GetCellFloat(tpLoadULS, Row);
            Settings.LoadGT2 = Grid.GetCellFloat(tpLoadSLS, Row);
        }
    } else {
        Settings.SuperLoad = Grid.GetCellFloat(bpSurcharge, Row);
        Settings.LoadGT1 = Grid.GetCellFloat(bpLoadULS, Row);
        Settings.LoadGT2 = Grid.GetCellFloat(bpLoadSLS, Row);
    }
}

// Overwrites the head level, both design loads and the fields of the given kind in every position;
// names and coordinates stay. The design loads are written for tension piles too, so the settings
// must hold meaningful ones even when TakeRowIntoSettings was told to leave them out.
void ApplySettingsToAll(TPLPositionPilesList& Positions, const TPLAddMatrix& Settings, bool TensionPiles)
{
    for (int i = 0; i < Positions.Count(); ++i) {
        TPLPosition& p = Positions.GetPosition(i);
        p.PileHeadLevel = Settings.PileHead;
        p.DesignLoadULS = Settings.LoadGT1;
        p.DesignLoadSLS = Settings.LoadGT2;
        if (TensionPiles) {
            p.UseAlternatingLoads = Settings.UseAlternatingLoads;
            p.MaxForce = Settings.MaxLoad;
            p.MinForce = Settings.MinLoad;
        } else {
            p.Surcharge = Settings.SuperLoad;
        }
    }
}

bool PileGridTooLarge(const TPLAddMatrix& Settings, int ExistingRows, bool GridMode)
{
    // The edit-all mode adds no piles; its counts are hidden and could not be corrected there.
    if (!GridMode)
        return false;
    // Existing rows count only when the new grid is added to them. A grid of 40 by 25 beside 30
    // existing piles gives 1000 + 30 = 1030; with Replace it gives 1000. Negative counts are taken
    // as 0.
    const std::int64_t existing = Settings.Replace ? 0 : std::max(ExistingRows, 0);
    // The product is formed in 64 bits: 100000 by 100000 is 10000000000, more than a 32-bit int
    // can hold, and a wrapped result could pass the test. A total equal to the maximum is still
    // allowed.
    const std::int64_t grid = std::int64_t{std::max(Settings.NumberX, 0)} * std::max(Settings.NumberY, 0);
    return grid + existing > kMaxPileGridPiles;
}

std::string TooManyPilesMessage()
{
    return UIText(SPLTooManyPiles) + std::to_string(kMaxPileGridPiles) + ".";
}

// ---- Foundation plan -------------------------------------------------------------------------

void SetupFoundationPlanColumns(TKTableGrid& Grid, const TPLGlobals& Project, int Language)
{
    Grid.SetColumnCount(fpCount);
    NameColumn(Grid, Language);
    NumberColumn(Grid, fpX, "X", Language);
    NumberColumn(Grid, fpY, "Y", Language);
    ListColumn(Grid, fpType, "MatchingType", Language);
    NumberColumn(Grid, fpAngle, "Angle", Language);
    ListColumn(Grid, fpLoad, "MatchingLoad", Language);
    ListColumn(Grid, fpProfile, "MatchingProfile", Language);
    ListColumn(Grid, fpSlope, "NearbySlope", Language);
    // List cells may stay blank in this table, so the grid's own check for empty cells is off and
    // StoreFoundationPlanGrid tests the three number columns itself.
    Grid.CheckEmptyCells = false;
    RefreshFoundationPlanLists(Grid, Project);
}

// Has to run again whenever types, loads, profiles or slopes are added, removed or renamed, since
// the lists hold copies of the names. A grid whose columns are not set up yet is left alone.
void RefreshFoundationPlanLists(TKTableGrid& Grid, const TPLGlobals& Project)
{
    if (Grid.ColumnCount() < fpCount)
        return;
    Grid.Column(fpType).ComboItems = NamesOf(Project.ShallowFoundationTypes.get());
    Grid.Column(fpLoad).ComboItems = NamesOf(Project.Loads.get());
    Grid.Column(fpProfile).ComboItems = NamesOf(Project.Profiles.get());
    // The slope list gets "None" as an extra last entry, so that a position can give up its slope;
    // the other three lists offer only existing items.
    std::vector<std::string> slopes = NamesOf(Project.Slopes.get());
    slopes.push_back(UIText(SPLNone));
    Grid.Column(fpSlope).ComboItems = std::move(slopes);
}

void FillFoundationPlanGrid(TKTableGrid& Grid, const TPLGlobals& Project)
{
    const TPLPositionSFList& list = *Project.ShallowFoundationPositions;
    Grid.SetRowCount(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const TPLPosition& p = list.GetPosition(i);
        const int r = i + 1;
        Grid.SetCell(fpName, r, p.GetName());
        // This table works on FoundationX and FoundationY, not on the X and Y of the pile tables.
        Grid.SetCell(fpX, r, Formatted("X", p.FoundationX));
        Grid.SetCell(fpY, r, Formatted("Y", p.FoundationY));
        Grid.SetCell(fpType, r, NameOf(Project.ShallowFoundationTypes.get(), p.FoundationTypeNumber));
        Grid.SetCell(fpAngle, r, Formatted("Angle", p.Angle));
        Grid.SetCell(fpLoad, r, NameOf(Project.Loads.get(), p.LoadNumber));
        Grid.SetCell(fpProfile, r, NameOf(Project.Profiles.get(), p.ProfileNumber));
        // A position whose slope number finds no slope shows the "None" text instead of a blank
        // cell, matching the extra entry of the drop-down list.
        const std::string slope = NameOf(Project.Slopes.get(), p.SlopeNumber);
        Grid.SetCell(fpSlope, r, slope.empty() ? UIText(SPLNone) : slope);
    }
}

void InitFoundationPlanRow(TKTableGrid& Grid, int Row)
{
    if (Row < 1 || Row > Grid.RowCount() || Grid.ColumnCount() < fpCount)
        return;
    // Puts the first entry of a column's list into the new row; with an empty list the cell is
    // left as it is. The lists must therefore be refreshed before a row is initialised.
    auto first = [&](int Column) {
        const auto& items = Grid.Column(Column).ComboItems;
        if (!items.empty())
            Grid.SetCell(Column, Row, items.front());
    };
    Grid.SetCell(fpName, Row, "1");
    Grid.SetCell(fpX, Row, Formatted("X", P().GetDefaultFloat("X")));
    Grid.SetCell(fpY, Row, Formatted("Y", P().GetDefaultFloat("Y")));
    first(fpType);
    Grid.SetCell(fpAngle, Row, Formatted("Angle", P().GetDefaultFloat("Angle")));
    first(fpLoad);
    first(fpProfile);
    // A slope already present in the row is kept, unlike the other cells, which are overwritten.
    if (Grid.Cell(fpSlope, Row).empty())
        Grid.SetCell(fpSlope, Row, UIText(SPLNone));
}

// Turns the names chosen in the lists back into references to the project's items. Names are the
// only link here, so the drop-down lists must be up to date with the project when the grid is
// stored; a text that matches no item is passed on as a null reference.
void StoreFoundationPlanGrid(TKTableGrid& Grid, TPLGlobals& Project)
{
    Grid.CheckTable();
    CheckNumbersPresent(Grid, {fpX, fpY, fpAngle});
    auto find = [](const TKList* List, const std::string& Name) -> const TKObject* {
        return List ? List->FindByName(Trim(Name)) : nullptr;
    };
    std::vector<std::unique_ptr<TPLPosition>> rows;
    for (int r = 1; r <= Grid.RowCount(); ++r) {
        auto p = std::make_unique<TPLPosition>();
        // The owner is set before the references are assigned, so that the position already
        // belongs to its project when its type, load, profile and slope are set.
        p->Owner = &Project;
        p->SetName(Trim(Grid.Cell(fpName, r)));
        p->FoundationX = CellValue(Grid, fpX, r);
        p->FoundationY = CellValue(Grid, fpY, r);
        p->SetFoundationType(
            dynamic_cast<const TPLBearingPileType*>(find(Project.ShallowFoundationTypes.get(), Grid.Cell(fpType, r))));
        p->Angle = CellValue(Grid, fpAngle, r);
        p->SetLoad(dynamic_cast<const TPLLoad*>(find(Project.Loads.get(), Grid.Cell(fpLoad, r))));
        p->SetProfile(dynamic_cast<const TPLGeometry1DWithCPT*>(find(Project.Profiles.get(), Grid.Cell(fpProfile, r))));
        p->SetSlope(dynamic_cast<const TPLSlope*>(find(Project.Slopes.get(), Grid.Cell(fpSlope, r))));
        rows.push_back(std::move(p));
    }
    TPLPositionSFList& list = *Project.ShallowFoundationPositions;
    // The old positions go only after each row has been converted; the new ones are then numbered
    // by their place, as in StorePileGrid.
    list.FreeAllItems();
    for (auto& p : rows) {
        const int at = list.AddItem(std::move(p));
        list.GetPosition(at).SetIndex(at);
    }
}

// ---- Slopes ----------------------------------------------------------------------------------

void SetupSlopeColumns(TKTableGrid& Grid, int Language)
{
    Grid.SetColumnCount(slCount);
    NameColumn(Grid, Language);
    // Replaces the length limit that NameColumn has just set for position names, so it has to stay
    // after that call.
    Grid.Column(slName).MaxLength = 0;
    NumberColumn(Grid, slBermWidth, "BermWidth", Language, " (B)");
    NumberColumn(Grid, slLength, "SlopeLength", Language, " (L)");
    NumberColumn(Grid, slHeight, "SlopeHeight", Language, " (H)");
    Grid.SetTextColumn(slIdentity, 10, false, false, false, true);
    // The hidden column carries the number of the slope a row was filled from. It travels with the
    // row when others are deleted or the name is edited, which a row number or a name could not
    // do.
    Grid.Column(slIdentity).Visible = false;
    Grid.Column(slIdentity).Caption = "Identifier";
    Grid.CheckEmptyCells = true;
}

void FillSlopeGrid(TKTableGrid& Grid, const TPLSlopeList& Slopes)
{
    Grid.SetRowCount(Slopes.Count());
    for (int i = 0; i < Slopes.Count(); ++i) {
        const TPLSlope& s = Slopes.GetSlope(i);
        const int r = i + 1;
        Grid.SetCell(slName, r, s.GetName());
        Grid.SetCell(slBermWidth, r, Formatted("BermWidth", s.BermWidth));
        Grid.SetCell(slLength, r, Formatted("SlopeLength", s.SlopeLength));
        Grid.SetCell(slHeight, r, Formatted("SlopeHeight", s.SlopeHeight));
        // The number written here is valid only until the slopes are stored, because
        // StoreSlopeGrid numbers them anew; the grid has to be filled again before a second store.
        Grid.SetCell(slIdentity, r, std::to_string(s.GetIndex()));
    }
}

void InitSlopeRow(TKTableGrid& Grid, int Row)
{
    if (Row < 1 || Row > Grid.RowCount())
        return;
    Grid.SetCell(slName, Row, UIText(SPLNewSlope));
    Grid.SetCell(slBermWidth, Row, Formatted("BermWidth", P().GetDefaultFloat("BermWidth")));
    Grid.SetCell(slLength, Row, Formatted("SlopeLength", P().GetDefaultFloat("SlopeLength")));
    Grid.SetCell(slHeight, Row, Formatted("SlopeHeight", P().GetDefaultFloat("SlopeHeight")));
    // The row may have held another slope's identity, and positions of that slope would otherwise
    // follow the new row.
    MarkSlopeRowNew(Grid, Row);
}

// For a row that was inserted or copied: it must not claim the slope whose number it carries.
void MarkSlopeRowNew(TKTableGrid& Grid, int Row)
{
    if (Row >= 1 && Row <= Grid.RowCount() && Grid.ColumnCount() >= slIdentity)
        Grid.SetCell(slIdentity, Row, "");
}

// Replaces the slopes but keeps the positions, moving each reference to the new number of the same
// slope. With slopes 0, 1 and 2 and the row of 1 deleted, the remaining rows carry 0 and 2 and get
// the numbers 0 and 1. A position on slope 2 then points to 1, while one on slope 1 gets -1 and
// adds a line to Messages.
void StoreSlopeGrid(TKTableGrid& Grid, TPLGlobals& Project, std::vector<std::string>& Messages)
{
    Grid.CheckTable();
    TPLSlopeList& slopes = *Project.Slopes;
    // The slope each row came from, by its number; a number only once (a copy is a new slope).
    std::map<int, int> rowOfSlope; // old number -> new number (the row, from 0)
    std::vector<std::unique_ptr<TPLSlope>> rows;
    for (int r = 1; r <= Grid.RowCount(); ++r) {
        auto s = std::make_unique<TPLSlope>();
        s->SetName(Trim(Grid.Cell(slName, r)));
        s->BermWidth = CellValue(Grid, slBermWidth, r);
        s->SlopeLength = CellValue(Grid, slLength, r);
        s->SlopeHeight = CellValue(Grid, slHeight, r);
        int old = -1;
        // Only a number that still finds a slope counts as an identity. emplace keeps the first
        // row for a number, so if two rows carry 2, positions follow the upper one.
        if (TryStrToInt(Trim(Grid.Cell(slIdentity, r)), old) && old >= 0 && slopes.FindByIndex(old))
            rowOfSlope.emplace(old, r - 1);
        rows.push_back(std::move(s));
    }
    // The positions' slopes by identity, before the old slopes go.
    TPLPositionSFList& positions = *Project.ShallowFoundationPositions;
    // Starts at -1, meaning no slope, for each position; the result is kept apart so that the old
    // numbers stay readable until the list is replaced.
    std::vector<int> newNumbers(static_cast<std::size_t>(positions.Count()), -1);
    for (int i = 0; i < positions.Count(); ++i) {
        const TPLPosition& p = positions.GetPosition(i);
        if (p.SlopeNumber < 0)
            continue;
        const auto found = rowOfSlope.find(p.SlopeNumber);
        if (found != rowOfSlope.end()) {
            newNumbers[static_cast<std::size_t>(i)] = found->second;
        } else if (const TKObject* gone = slopes.FindByIndex(p.SlopeNumber)) {
            // The message needs the old slope's name, which is available only while the old list
            // still exists.
            Messages.push_back(FormatPoint(UIText(SPLSlopeReferenceLost), {gone->GetName(), p.GetName()}));
        }
    }
    slopes.FreeAllItems();
    for (auto& s : rows)
        slopes.AddItem(std::move(s));
    // Gives the slopes the numbers that rowOfSlope has assumed, counted from 0 in row order;
    // adding the slopes in another order would send positions to the wrong one.
    slopes.Renumber();
    for (int i = 0; i < positions.Count(); ++i) {
        TPLPosition& p = positions.GetPosition(i);
        // The number is set first and the references are refreshed after it, once the new slopes
        // are in place, because the old slope objects are gone by now. A position without an owner
        // only gets its number.
        p.SlopeNumber = newNumbers[static_cast<std::size_t>(i)];
        if (p.Owner)
            p.UpdateReferences();
    }
}
