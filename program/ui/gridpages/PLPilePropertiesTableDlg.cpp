/*
 * Edits the project's bearing or tension pile list in a grid, with tension_ choosing the list, the
 * columns and the dialog variant. FillTable carries the list to the grid and StoreTable carries it
 * back. The two tool buttons take another path: they check the table, copy a row's values into
 * settings_, run the dialog, change the list directly and reload the page. settings_ lasts between
 * dialogs and is loaded again when another project is bound.
 */
#include "PLPilePropertiesTableDlg.h"
#include "MKCommandTable.h"

#include <memory>

#include <QAction>
#include <QTableView>

#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKTableGrid.h"
#include "MKWindowUtils.h"
#include "PLAddMatrixDlg.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGridPageRules.h"
#include "PLGridPagesStrings.h"
#include "PLPositionList.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// "short|long": the tool tip shows the short hint, the status line the long one.
void SetHint(QAction* Action, const std::string& Hint)
{
    // "Grid|Make piles" gives the tool tip "Grid" and the status text "Make piles". Without a bar
    // both show the whole hint, as substr up to npos takes everything.
    const auto bar = Hint.find('|');
    Action->setToolTip(Q(Hint.substr(0, bar)));
    Action->setStatusTip(Q(bar == std::string::npos ? Hint : Hint.substr(bar + 1)));
}

} // namespace

TPLPilePropertiesTableBase::TPLPilePropertiesTableBase(QWidget* Parent, bool TensionPiles)
    : TPLGridPage(Parent), tension_(TensionPiles)
{
    setObjectName(TensionPiles ? "PLPilePropertiesTPCURTableDlg" : "PLPilePropertiesBPTableDlg");
    generate_ = AddToolButton(DrawnIcon(0), "GeneratePileGridButton");
    properties_ = AddToolButton(DrawnIcon(1), "PilepropertiesButton");
    TKCommandTable::Own(this).Add(generate_, "PilePropertiesGenerate", TKPageEffect::None, [this] { GeneratePileGridButtonClick(); });
    TKCommandTable::Own(this).Add(properties_, "PilePropertiesProperties", TKPageEffect::None, [this] { PilepropertiesButtonClick(); });
    SetupPileColumns(Grid(), tension_, GetInterfaceLanguage());
    // Replaceable from outside; both tool buttons run their dialog through it.
    RunDialog = [](TPLAddMatrixDlg& Dialog) { return Dialog.exec(); };
    SetLanguageTexts();
}

void TPLPilePropertiesTableBase::SetLanguageTexts()
{
    TPLGridPage::SetLanguageTexts();
    setWindowTitle(Q(UIText(SPLPilePropertiesCaption)));
    SetHint(generate_, UIText(tension_ ? SPLGenerateGridHintTP : SPLGenerateGridHintBP));
    SetHint(properties_, UIText(tension_ ? SPLEditAllHintTP : SPLEditAllHintBP));
}

// Null without a project, which callers must check. The project keeps ownership of the list.
TPLPositionPilesList* TPLPilePropertiesTableBase::Positions() const
{
    if (!project_)
        return nullptr;
    return tension_ ? project_->TensionPilePositions.get() : project_->BearingPilePositions.get();
}

// Callers take an empty result as "no file" and skip reading or writing without a warning.
std::string TPLPilePropertiesTableBase::SettingsFile() const
{
    if (!HasGlobals() || Globals().GetInputFileName().empty())
        return {};
    return Globals().GetBaseFileName();
}

void TPLPilePropertiesTableBase::BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model)
{
    TPLGridPage::BindToProject(Project, Item, Model);
    // Binding the same project again keeps the settings changed by earlier dialogs.
    if (Project && Project != settingsOf_) {
        // The grid starts 5 m before the CPTs unless the project's settings file says otherwise.
        settingsOf_ = Project;
        // The order matters: defaults first, then the start position from the profiles, then the
        // file, whose values take precedence over both.
        settings_.SetDefaults();
        settings_.SetStartFromProfiles(Project);
        std::string error;
        if (const std::string file = SettingsFile(); !file.empty())
            settings_.ReadSettings(file, error);
        // A settings file that is refused leaves the defaults: the user hears why.
        if (!error.empty())
            ShowMessageDialog(FormatPoint(UIText(SPLGridSettingsNotRead), {error}), TMsgDlgType::mtWarning, mbOK, 0);
    }
}

void TPLPilePropertiesTableBase::FillTable()
{
    // Done at each fill, so the columns follow the current interface language.
    SetupPileColumns(Grid(), tension_, GetInterfaceLanguage());
    TPLPositionPilesList* list = Positions();
    if (!list) {
        Grid().SetRowCount(0);
        return;
    }
    // A pile table always shows at least one pile.
    if (list->Empty()) {
        list->AddDefaultPosition(*project_->Profiles);
        list->GetPosition(0).Owner = project_;
    }
    FillPileGrid(Grid(), *list, tension_);
    const int w = 100;
    SetColumnWidth(bpName, w);
    FitColumn(bpX, 2 * w / 3);
    FitColumn(bpY, 2 * w / 3);
    // Integer widths: 2 * 100 / 3 is 66, and the tension columns up to tpMinForce get 50.
    for (int c = bpPileHead; c <= Grid().ColumnCount(); ++c)
        FitColumn(c, tension_ && c <= tpMinForce ? w / 2 : 2 * w / 3);
}

void TPLPilePropertiesTableBase::StoreTable()
{
    TPLPositionPilesList* list = Positions();
    if (!list)
        return;
    StorePileGrid(Grid(), *list, project_, tension_);
    // Needs the positions just stored, so it must follow StorePileGrid. Tension piles skip it.
    if (!tension_)
        list->UpdateEdgePiles();
}

int TPLPilePropertiesTableBase::DropEmptyRows()
{
    return DeleteEmptyPileRows(Grid());
}

void TPLPilePropertiesTableBase::ShowCurrentCell()
{
    const int row = CurrentRow();
    // A range of one row: the naming rule is applied to the row the user is on.
    ApplyPileNameRule(Grid(), row, row, tension_);
    RowChanged(row);
}

void TPLPilePropertiesTableBase::CellEdited(int Column, int Row)
{
    if (Column == bpName)
        Grid().MakeIdUnique(bpName, Row);
    // tpAlternating is a column of the tension table only, so tension_ is tested first.
    if (tension_ && Column == tpAlternating)
        UpdateAlternatingCells(Grid(), Row);
    RowChanged(Row);
}

void TPLPilePropertiesTableBase::Paste()
{
    const TBlock block = GetSelectionRect();
    // Read before the paste alters the grid. A block selected upwards from row 7 to row 4 starts
    // at 4; without a current row the start is 1. Three pasted rows from row 4 then give the range
    // 4 to 6.
    const int first = HasSelection() ? std::min(block.FirstRow, block.LastRow) : std::max(CurrentRow(), 1);
    TPLGridPage::Paste();
    ApplyPileNameRule(Grid(), first, first + PastedRowCount - 1, tension_);
    Redraw();
}

// False stops the calling command. A table error is shown to the user here; other exceptions pass
// on to the caller.
bool TPLPilePropertiesTableBase::StoreForDialog()
{
    try {
        CheckTable();
    } catch (const EKTableError& e) {
        TKWindowUtils::ShowException(e);
        return false;
    }
    return true;
}

// Needs a bound project; both callers make sure of it through Positions. The dialog's choices are
// copied to settings_ only after acceptance, and while the dialog still exists, since chosen
// refers to its data.
int TPLPilePropertiesTableBase::RunPileGridDialog(bool GridMode)
{
    std::unique_ptr<TPLAddMatrixDlg> dialog;
    const TPLGeometry1DWithCPTList* profiles = project_->Profiles.get();
    if (tension_)
        dialog = std::make_unique<TPLAddMatrixCURDlg>(this, profiles, GridMode, Grid().RowCount(), &settings_);
    else
        dialog = std::make_unique<TPLAddMatrixDlg>(this, profiles, GridMode, Grid().RowCount(), &settings_);
    const int result = RunDialog(*dialog);
    if (result != QDialog::Accepted)
        return result;
    const TPLAddMatrix& chosen = dialog->GetSettings();
    if (GridMode) {
        // Grid mode takes over everything, including the layout of the grid.
        settings_.Assign(&chosen);
    } else {
        // Only the properties: the grid's own settings (and "replace") stay.
        settings_.PileHead = chosen.PileHead;
        settings_.SuperLoad = chosen.SuperLoad;
        settings_.LoadGT1 = chosen.LoadGT1;
        settings_.LoadGT2 = chosen.LoadGT2;
        settings_.UseAlternatingLoads = chosen.UseAlternatingLoads;
        settings_.MaxLoad = chosen.MaxLoad;
        settings_.MinLoad = chosen.MinLoad;
    }
    return result;
}

// The pile list is untouched until the dialog is accepted. Afterwards the settings are written,
// the piles made, the project set as their owner and the page reloaded, in that order.
void TPLPilePropertiesTableBase::GeneratePileGridButtonClick()
{
    TPLPositionPilesList* list = Positions();
    if (!list || !StoreForDialog())
        return;
    // The grid proposes the values of the table's last row, where new piles are appended.
    TakeRowIntoSettings(Grid(), Grid().RowCount(), tension_, false, settings_);
    if (RunPileGridDialog(true) != QDialog::Accepted)
        return;
    std::string error;
    if (const std::string file = SettingsFile(); !file.empty())
        settings_.WriteSettings(file, error);
    // The grid is made all the same; the settings file keeps what it held.
    if (!error.empty())
        ShowMessageDialog(FormatPoint(UIText(SPLGridSettingsNotWritten), {error}), TMsgDlgType::mtWarning, mbOK, 0);
    settings_.Generate(*list, *project_->Profiles, tension_);
    // Must follow Generate, which adds piles without being given their owner.
    list->SetOwner(project_);
    if (HasGlobals())
        Globals().SetModified(true);
    DataToForm();
}

// Writes the accepted properties to every pile in the list. Unlike the grid command it does not
// write the settings file.
void TPLPilePropertiesTableBase::PilepropertiesButtonClick()
{
    TPLPositionPilesList* list = Positions();
    if (!list || !StoreForDialog())
        return;
    // Proposes the values of the current row, or of the last row when none is current.
    const int row = CurrentRow() > 0 ? CurrentRow() : Grid().RowCount();
    TakeRowIntoSettings(Grid(), row, tension_, true, settings_);
    if (RunPileGridDialog(false) != QDialog::Accepted)
        return;
    ApplySettingsToAll(*list, settings_, tension_);
    if (HasGlobals())
        Globals().SetModified(true);
    DataToForm();
}
