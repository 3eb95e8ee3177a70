/*
 * Shows the project's soil collection as a table limited to foundation parameters, and protects
 * the materials that the standard table supplies. Binding a project attaches its collection, picks
 * the filter for the model and adds missing standard materials. Filling then locks the names of
 * those materials, and that lock is what the delete checks read later. CheckTable stores the rows
 * and passes renames on to the profiles; it runs before the actions that rebuild the table or
 * change the collection, since filling again would drop edits not yet stored. The show mode only
 * hides rows in the view, so the hidden ones remain in the grid.
 */
#include "PLSoilTableDlg.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

#include "MKCommandTable.h"
#include "MKMessageDialog.h"
#include "MKSoil.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilParameters.h"
#include "MKSoilSingletons.h"
#include "MKTableGrid.h"
#include "MKUtils.h"
#include "MKWindowUtils.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGridPage.h"
#include "PLGridPagesStrings.h"
#include "PLMaterialsTableRules.h"
#include "PLNEN9997TableDlg.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// The kinds of parameter for which StoreRowInSoil lets an empty or "N.A." cell keep the old value.
bool IsNumber(TParameterValueType Type)
{
    return Type == ptFixed || Type == ptExponent || Type == ptGeneral;
}

} // namespace

TPLSoilTableDlg::TPLSoilTableDlg(QWidget* Parent) : TKSoilTableDlg(Parent)
{
    setObjectName("PLSoilTableDlg");
    EmbedTableAsPage(*this);
    // Empty cells are let through because StoreRowInSoil gives them a meaning: the material keeps
    // its value. An empty soil type is still refused there.
    Grid().CheckEmptyCells = false;
    // The foundation module's parameters under the program's four filters (the base dialog set
    // up all modules before this part existed).
    AllowedModules = {7, 8, 9, 10};
    FillModuleCombo();
    SetupDefinition();
    BuildColumns();
    SetModuleByModel(TPLModel::BearingPiles);

    auto* tools = qobject_cast<QHBoxLayout*>(ToolPanel()->layout());
    showGroup_ = new QGroupBox(ToolPanel());
    showGroup_->setObjectName("ShowMaterialsRadioGroup");
    auto* radios = new QHBoxLayout(showGroup_);
    radios->setContentsMargins(6, 2, 6, 2);
    AllMaterialsRadio = new QRadioButton(showGroup_);
    UsedMaterialsRadio = new QRadioButton(showGroup_);
    AllMaterialsRadio->setChecked(true);
    radios->addWidget(AllMaterialsRadio);
    radios->addWidget(UsedMaterialsRadio);
    NEN9997Button = new QPushButton(ToolPanel());
    NEN9997Button->setObjectName("NEN9997Button");
    AdaptMaterialsForModelButton = new QPushButton(ToolPanel());
    AdaptMaterialsForModelButton->setObjectName("AdaptMaterialsForModelButton");
    if (tools) {
        // Before the panel's closing stretch.
        const int at = std::max(0, tools->count() - 1);
        // If the layout holds 6 items with the stretch last, at is 5: the group and the two
        // buttons take places 5, 6 and 7, and the stretch moves to 8.
        tools->insertWidget(at, showGroup_);
        tools->insertWidget(at + 1, NEN9997Button);
        tools->insertWidget(at + 2, AdaptMaterialsForModelButton);
    }
    // One connection serves both radios: they exclude each other within the group box, so choosing
    // either one toggles this one.
    connect(UsedMaterialsRadio, &QRadioButton::toggled, this, [this](bool On) { SetShowMode(On ? 1 : 0); });
    // The page's buttons that change the materials are commands of its own table.
    TKCommandTable::Own(this).Add(NEN9997Button, "SoilTableNEN9997Button", TKPageEffect::None, [this] { NEN9997ButtonClick(); });
    TKCommandTable::Own(this).Add(AdaptMaterialsForModelButton, "SoilTableAdaptMaterialsForModelButton", TKPageEffect::None,
                                  [this] { AdaptMaterialsForModelButtonClick(); });
    // The view forgets hidden rows whenever the table is redrawn.
    connect(TableTopGrid()->model(), &QAbstractItemModel::modelReset, this, [this] { ApplyRowFilter(); });
    RunDialog = [](TPLNEN9997TableDlg& Dialog) { return Dialog.exec(); };
    // Last, when the radios and buttons that receive the texts exist.
    SetLanguageTexts();
}

TPLSoilTableDlg::~TPLSoilTableDlg()
{
    // Without this, a model reset while the base class is being destroyed would call
    // ApplyRowFilter on members that are already gone.
    disconnect(TableTopGrid()->model(), nullptr, this, nullptr);
}

void TPLSoilTableDlg::SetupDefinition()
{
    Definition().Clear();
    Definition().AddFoundationModule();
}

void TPLSoilTableDlg::SetLanguageTexts()
{
    TKSoilTableDlg::SetLanguageTexts();
    setWindowTitle(Q(UIText(SPLMaterialsCaption)));
    FilterForLabel()->setText(Q(UIText(SPLFilterFor)));
    QComboBox* filter = SoilModuleComboBox();
    // Only the captions change. The module code stays in each entry's data, so the selection and
    // the lookup in SetModuleByModel do not depend on the language.
    for (int i = 0; i < filter->count(); ++i)
        filter->setItemText(i, Q(SoilModuleInfo(filter->itemData(i).toInt()).Caption(GetInterfaceLanguage())));
    if (!showGroup_)
        return;
    showGroup_->setTitle(Q(UIText(SPLShow)));
    AllMaterialsRadio->setText(Q(UIText(SPLAllMaterials)));
    UsedMaterialsRadio->setText(Q(UIText(SPLUsedMaterials)));
    NEN9997Button->setText(Q(UIText(SPLAddFromNEN)));
    AdaptMaterialsForModelButton->setText(Q(UIText(SPLResetStandard)));
    AdaptMaterialsForModelButton->setToolTip(Q(UIText(SPLResetStandardHint)));
}

// ---- The project ------------------------------------------------------------------------------------

void TPLSoilTableDlg::BindToProject(TPLGlobals* Project, TKObject*, TPLModel Model)
{
    // Both comparisons are made before the members are overwritten. A new project clears the rows
    // and attaches its collection, the same project under another model only changes filter and
    // materials, and the same pair again does nothing.
    const bool changed = Project != project_;
    const bool modelChanged = Model != model_;
    project_ = Project;
    model_ = Model;
    if (!changed) {
        // The same project under another model: the new model's filter and columns, and its
        // standard materials that the project lacks.
        if (modelChanged && Project) {
            SetModuleByModel(Model);
            AddMissingStandardMaterials();
        }
        return;
    }
    // The rows of the project shown before never reach this one's collection.
    SoilList = nullptr;
    FillTable();
    // Attached only after the fill above has run without a collection.
    SoilList = Project ? Project->SoilList : nullptr;
    if (Project) {
        SetModuleByModel(Model);
        AddMissingStandardMaterials();
    }
}

void TPLSoilTableDlg::SetModuleByModel(TPLModel Model)
{
    // findData counts from 0 while ModuleIndex counts from 1, so entry 1 gives ModuleIndex 2. A
    // model without an entry gives -1, which becomes ModuleIndex 0 and a combo with nothing
    // selected.
    const int entry = SoilModuleComboBox()->findData(MaterialModuleOfModel(Model));
    ModuleIndex = entry + 1;
    SoilModuleComboBox()->setCurrentIndex(entry);
}

int TPLSoilTableDlg::FilterModule() const
{
    // A code outside 7 to 10 falls back to 8, the module that bearing piles use.
    const int module = ModuleCodeOfEntry(SoilModuleComboBox()->currentIndex());
    return module >= 7 && module <= 10 ? module : 8;
}

void TPLSoilTableDlg::AddMissingStandardMaterials()
{
    if (!project_ || !project_->SoilList)
        return;
    try {
        TKSoilList standard;
        // The flag picks the value column of the standard table: false for bearing piles, true for
        // the other models. The soils go into a temporary list first, so that only the missing
        // ones are taken over and values the user changed in existing materials stay.
        TKSoilNenTableHelper::AddTableSoils(standard, model_ != TPLModel::BearingPiles);
        project_->SoilList->AddMissingSoils(standard);
        TKSoilNenTableHelper::GetStandardSoilNames(standardNames_);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

bool TPLSoilTableDlg::IsMaterialUsed(const std::string& Name) const
{
    // The name must be in the collection as well as in a profile; a layer naming a material that
    // the collection lacks does not count.
    return project_ && project_->SoilList && project_->SoilList->FindSoil(Name) &&
           CountProfilesUsing(project_->Profiles.get(), Name) > 0;
}

// ---- Filling and storing -------------------------------------------------------------------------

void TPLSoilTableDlg::DataToForm()
{
    // The parameters of the chosen module and the column visibility are settled before the base
    // fills the table.
    SelectModuleParameters(FilterModule());
    SetColumnVisibility();
    TKSoilTableDlg::DataToForm();
    UpdateToolButtons();
}

void TPLSoilTableDlg::FormToData()
{
    try {
        TKSoilTableDlg::FormToData();
    } catch (const EKTableError&) {
        // Shown by ValidateInput, which the host runs first; the collection keeps what it had.
    }
}

void TPLSoilTableDlg::FormShow()
{
    TKSoilTableDlg::FormShow();
    // Only this radio's signal is connected, so blocking it alone lets both radios be set without
    // starting SetShowMode.
    const QSignalBlocker block(UsedMaterialsRadio);
    UsedMaterialsRadio->setChecked(showMode_ == 1);
    AllMaterialsRadio->setChecked(showMode_ == 0);
    UpdateToolButtons();
}

void TPLSoilTableDlg::FillTable()
{
    TKSoilTableDlg::FillTable();
    // The order matters: marking sets the name locks and redraws the table, the filter then hides
    // rows again, and the buttons are last because they depend on the locks and the current row.
    MarkStandardMaterials();
    ApplyRowFilter();
    UpdateToolButtons();
}

void TPLSoilTableDlg::FillRowFromSoil(const TKSoil& Soil, int Row)
{
    TKSoilTableDlg::FillRowFromSoil(Soil, Row);
    ApplyRowCellRules(Row);
}

void TPLSoilTableDlg::StoreRowInSoil(TKSoil& Soil, int Row)
{
    // The base overwrites the soil, so its old values are copied first. If a number cell is empty
    // and the material holds 30, the base reads nothing and the loop below puts the 30 back; a
    // cell that said "N.A." also gets that text back.
    const std::unique_ptr<TKSoil> before = TKSoil::CreateCopy(&Soil);
    // The number cells left empty or "N.A.": the base reads them as nothing (and empties "N.A.").
    const TKSoilParameters& parameters = SoilParameters();
    std::vector<std::pair<std::string, bool>> kept;  // name, "N.A."
    for (const std::string& name : ParameterNames()) {
        const std::string cell = Trim(Grid().Cell(ColumnOf(name), Row));
        if (IsNumber(parameters.GetValueType(name)) && (cell.empty() || cell == UIText(SPLMaterialNotApplicable)))
            kept.emplace_back(name, !cell.empty());
    }
    TKSoilTableDlg::StoreRowInSoil(Soil, Row);
    for (const auto& [name, notApplicable] : kept) {
        Soil.SetValueByName(name, 9999, before->GetValueByName(name, false));
        if (notApplicable)
            Grid().SetCell(ColumnOf(name), Row, UIText(SPLMaterialNotApplicable));
    }
    // The table offers Gravel, Sand, Loam, Sandy loam, Clay and Peat: Tertiaryclay and Clayey Sand
    // show as an empty cell.
    const int type = ColumnOf("SoilSoilType");
    if (type > 0) {
        const double code = GetCellSoilValue(Row, type, "SoilSoilType");
        // A code below 0 means no type was recognised, and 5 and 7 are the types that the table
        // does not offer. The failing cell is noted in the grid before the exception leaves; for
        // row 4 the message ends in "(row 4)".
        if (code < 0 || code == 5 || code == 7) {
            Grid().FailedColumn = type;
            Grid().FailedRow = Row;
            throw EKTableError(UIText(SPLEmptySoilType) + "(" + UIText(SPLRowWord) + std::to_string(Row) + ")");
        }
    }
}

void TPLSoilTableDlg::CheckTable()
{
    // The renames the rows hold, by the names the collection knows its materials by.
    std::vector<std::pair<std::string, std::string>> renames;
    // Renames must be collected before the base stores the rows, because afterwards the collection
    // knows only the new names. A row with "Site clay" in the collection and "Dike clay" in its
    // cell gives one pair; a row without a material in the collection gives none.
    const bool storing = IsFilledFromSoilList();
    if (storing && Grid().NameColumn > 0)
        for (int r = 1; r <= Grid().RowCount(); ++r) {
            const TKSoil* material = CollectionMaterialOfRow(r);
            const std::string name = Trim(Grid().Cell(Grid().NameColumn, r));
            if (material && material->GetName() != name)
                renames.emplace_back(material->GetName(), name);
        }
    // If this throws, the profiles keep their old names, in step with the collection.
    TKSoilTableDlg::CheckTable();
    if (storing && project_)
        RenameMaterialsInProfiles(project_->Profiles.get(), renames);
}

// ---- Rows ------------------------------------------------------------------------------------------

void TPLSoilTableDlg::MarkStandardMaterials()
{
    const int name = Grid().NameColumn;
    if (name < 1)
        return;
    for (int r = 1; r <= Grid().RowCount(); ++r) {
        const std::string& material = Grid().Cell(name, r);
        const bool standard = std::any_of(standardNames_.begin(), standardNames_.end(),
                                          [&](const std::string& s) { return SameNameIgnoringCase(s, material); });
        // This lock is also the mark of a standard material: SelectionHasStandardMaterial asks
        // only whether the name cell is editable. Names are compared without regard to case.
        Grid().SetCellEditable(name, r, !standard);
    }
    RefreshTable();
}

void TPLSoilTableDlg::ApplyRowCellRules(int Row)
{
    const int type = ColumnOf("SoilSoilType"), d50 = ColumnOf("SoilDiameterD50");
    if (type > 0 && d50 > 0) {
        const double code = GetCellSoilValue(Row, type, "SoilSoilType");
        // Codes 0 and 1 are the only types with a D50. Changing a row from Sand to Clay writes
        // "N.A." over its number; changing it back finds "N.A." and puts in the default of a fresh
        // soil, not the earlier number. A number already in the cell of such a type is left alone.
        const bool grains = code == 0 || code == 1;
        if (!grains) {
            Grid().SetCell(d50, Row, UIText(SPLMaterialNotApplicable));
        } else if (Grid().Cell(d50, Row) == UIText(SPLMaterialNotApplicable)) {
            const TKSoil fresh;
            Grid().SetCell(d50, Row, Trim(SoilParameters().FormatValue("SoilDiameterD50", fresh.SoilDiameterD50)));
        }
        Grid().SetCellEditable(d50, Row, grains);
    }
    const int coneType = ColumnOf("SoilMaxConeResistType"), cone = ColumnOf("SoilMaxConeResist");
    // Type 0 locks the maximum cone resistance; its value stays in the cell.
    if (coneType > 0 && cone > 0)
        Grid().SetCellEditable(cone, Row, GetCellSoilValue(Row, coneType, "SoilMaxConeResistType") != 0);
}

void TPLSoilTableDlg::TableTopGridEndCellEdit(int Column, int Row)
{
    if (Row >= 1 && Row <= Grid().RowCount() &&
        (Column == ColumnOf("SoilSoilType") || Column == ColumnOf("SoilMaxConeResistType"))) {
        // Editing either type can change or lock a neighbouring cell, so the rules run and those
        // cells are redrawn before the base handles the edit.
        ApplyRowCellRules(Row);
        for (const char* name : {"SoilDiameterD50", "SoilMaxConeResist"})
            if (ColumnOf(name) > 0)
                RefreshCell(ColumnOf(name), Row);
    }
    TKSoilTableDlg::TableTopGridEndCellEdit(Column, Row);
}

void TPLSoilTableDlg::ApplyRowFilter()
{
    QTableView* view = TableTopGrid();
    const int name = Grid().NameColumn;
    int firstShown = 0;
    for (int r = 1; r <= Grid().RowCount(); ++r) {
        // Grid rows count from 1 and view rows from 0. With materials 2 and 4 of 5 in use, view
        // rows 0, 2 and 4 are hidden, and a current row 3 moves to row 2. If no row is left
        // showing, the current cell stays where it is.
        const bool hidden = showMode_ == 1 && name > 0 && !IsMaterialUsed(Trim(Grid().Cell(name, r)));
        view->setRowHidden(r - 1, hidden);
        if (!hidden && firstShown == 0)
            firstShown = r;
    }
    const int current = CurrentRow();
    if (current > 0 && view->isRowHidden(current - 1) && firstShown > 0)
        SetCurrentCell(std::max(CurrentColumn(), Grid().GetFirstDataColumn()), firstShown);
}

void TPLSoilTableDlg::SetShowMode(int Mode)
{
    if (Mode == showMode_)
        return;
    try {
        // Stored first for two reasons: FillTable below rebuilds the rows from the collection, and
        // the filter looks names up there, so a name not yet stored would count as unused.
        CheckTable();
    } catch (const EKTableError& e) {
        TKWindowUtils::ShowException(e);
        // The switch is refused, so the radios go back to the mode still in force.
        const QSignalBlocker block(UsedMaterialsRadio);
        UsedMaterialsRadio->setChecked(showMode_ == 1);
        AllMaterialsRadio->setChecked(showMode_ == 0);
        return;
    }
    showMode_ = Mode;
    {
        // Brings the radios in line when the mode was set from code and not by a click.
        const QSignalBlocker block(UsedMaterialsRadio);
        UsedMaterialsRadio->setChecked(showMode_ == 1);
        AllMaterialsRadio->setChecked(showMode_ == 0);
    }
    // Painting is held back so that the refilled table does not appear before its rows are
    // filtered.
    TableTopGrid()->setUpdatesEnabled(false);
    FillTable();
    TableTopGrid()->setUpdatesEnabled(true);
}

// The rows of every selected cell, else the current row.
std::vector<int> TPLSoilTableDlg::RowsToDelete() const
{
    // A set, because several selected cells may share a row: cells in rows 5, 2 and 2 give 2 and
    // 5, in rising order.
    std::set<int> rows;
    for (const QModelIndex& i : TableTopGrid()->selectionModel()->selectedIndexes())
        rows.insert(i.row() + 1);
    if (rows.empty() && CurrentRow() > 0)
        rows.insert(CurrentRow());
    return {rows.begin(), rows.end()};
}

bool TPLSoilTableDlg::SelectionHasStandardMaterial() const
{
    const int name = Grid().NameColumn;
    if (Grid().RowCount() == 0 || name < 1)
        return false;
    for (int r : RowsToDelete())
        if (r <= Grid().RowCount() && !Grid().IsCellEditable(name, r))
            return true;
    return false;
}

bool TPLSoilTableDlg::FindMaterialInUse(std::string& Name, int& Count)
{
    const int name = Grid().NameColumn;
    if (!project_ || name < 1)
        return false;
    for (int r : SelectedRows()) {
        if (r > Grid().RowCount())
            continue;
        // The cell may hold a name being typed: the material as the collection names it.
        const TKSoil* material = CollectionMaterialOfRow(r);
        // Usage is counted by the collection's name, since the profiles still hold it until the
        // table is stored. If "Site clay" is in 2 profiles and its cell now reads "Dike clay", the
        // result is Name "Dike clay" and Count 2. A row not yet in the collection is looked up by
        // its cell.
        const int count =
            CountProfilesUsing(project_->Profiles.get(), material ? material->GetName() : Trim(Grid().Cell(name, r)));
        if (count > 0) {
            Name = Trim(Grid().Cell(name, r));
            Count = count;
            return true;
        }
    }
    return false;
}

void TPLSoilTableDlg::DeleteRows()
{
    // One standard material in the selection stops the whole deletion, including the user's own
    // materials selected with it. The test is repeated here because a call may come without the
    // action that UpdateToolButtons disables.
    if (SelectionHasStandardMaterial())
        return;
    TKSoilTableDlg::DeleteRows();
}

void TPLSoilTableDlg::UpdateToolButtons()
{
    // The base sets the actions first; the code below only switches them off, so an action that
    // the base disabled stays disabled.
    TKSoilTableDlg::UpdateToolButtons();
    if (!NEN9997Button)
        return;
    const bool all = showMode_ == 0;
    if (!all) {
        AddRowAction()->setEnabled(false);
        InsertRowAction()->setEnabled(false);
        PasteAction()->setEnabled(false);
    }
    if (!all || SelectionHasStandardMaterial()) {
        DeleteRowAction()->setEnabled(false);
        CutAction()->setEnabled(false);
    }
    NEN9997Button->setEnabled(all);
}

// ---- The NEN 9997 table ------------------------------------------------------------------------------

void TPLSoilTableDlg::NEN9997ButtonClick()
{
    if (!project_ || !project_->SoilList)
        return;
    try {
        // Edits are stored before the dialog opens, because DataToForm refills the table from the
        // collection once materials are added. If a row is refused, the dialog does not open.
        CheckTable();
    } catch (const EKTableError& e) {
        TKWindowUtils::ShowException(e);
        return;
    }
    TPLNEN9997TableDlg dialog(this);
    dialog.Target = project_->SoilList;
    dialog.Model = model_;
    dialog.OnAdded = [this] { DataToForm(); };
    RunDialog(dialog);
}

void TPLSoilTableDlg::AdaptMaterialsForModelButtonClick()
{
    if (!project_ || !project_->SoilList)
        return;
    if (ShowMessageDialog(UIText(SPLResetQuestion), TMsgDlgType::mtWarning, mbYes | mbNo, 0) != mrYes)
        return;
    try {
        CheckTable();
        // Writes straight into the project's collection, unlike AddMissingStandardMaterials:
        // existing standard materials get the table's values for the model again, which is why the
        // user is asked first.
        TKSoilNenTableHelper::AddTableSoils(*project_->SoilList, model_ != TPLModel::BearingPiles);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
    DataToForm();
}
