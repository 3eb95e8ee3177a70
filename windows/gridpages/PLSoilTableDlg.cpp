/*
 * Shows the project's soil collection in an editable grid and writes the edits back to it.
 * FillTable loads the grid from the collection, and StoreTable stores the grid and then fills it
 * again, because a row refers to its soil by position in the collection. Switching the module only
 * changes the presentation of the loaded rows, while switching between all and used materials
 * reloads them. Grid rows and columns count from 1 and the Qt view's indexes from 0, so code that
 * crosses between the two adds or subtracts 1. A locked name cell is what marks a row as a
 * standard material.
 */
#include "PLSoilTableDlg.h"

#include <set>

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKTableGrid.h"
#include "MKUtils.h"
#include "MKWindowUtils.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGridPagesStrings.h"
#include "PLMaterialsTableRules.h"
#include "PLNEN9997TableDlg.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// A Windows colour value ($00BBGGRR) as a Qt colour.
QColor FromColorRef(int Value)
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF);
}

// Inverse of FromColorRef for the three colour bytes; the alpha of the Qt colour is dropped.
int ToColorRef(const QColor& C)
{
    return C.red() | (C.green() << 8) | (C.blue() << 16);
}

// The colour column: the cell is painted in its material's colour; a double click chooses another.
class TPLColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        int value = 0;
        TryStrToInt(Index.data(Qt::DisplayRole).toString().toStdString(), value);
        // The view uses one painter for many cells, so the pen set here must not leak into the
        // next one.
        Painter->save();
        Painter->fillRect(Option.rect.adjusted(2, 2, -2, -2), FromColorRef(value));
        Painter->setPen(Option.palette.color(QPalette::Mid));
        // An outline drawn with a one-pixel pen reaches one pixel past its rectangle at the right
        // and bottom, hence -3 where the fill has -2.
        Painter->drawRect(Option.rect.adjusted(2, 2, -3, -3));
        Painter->restore();
    }
    // Without an editor a double click cannot open the raw number for typing; the handler
    // connected in the constructor opens the colour dialog instead.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

} // namespace

TPLSoilTableDlg::TPLSoilTableDlg(QWidget* Parent) : TPLGridPage(Parent)
{
    setObjectName("PLSoilTableDlg");
    SetupMaterialColumns(Grid(), GetInterfaceLanguage());

    auto* tools = new QWidget(ClientPanel());
    tools->setObjectName("ToolPanel");
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins(4, 4, 4, 4);
    filterLabel_ = new QLabel(tools);
    SoilModuleComboBox = new QComboBox(tools);
    SoilModuleComboBox->setObjectName("SoilModuleComboBox");
    filterLabel_->setBuddy(SoilModuleComboBox);
    row->addWidget(filterLabel_);
    row->addWidget(SoilModuleComboBox);
    showGroup_ = new QGroupBox(tools);
    showGroup_->setObjectName("ShowMaterialsRadioGroup");
    auto* radios = new QHBoxLayout(showGroup_);
    radios->setContentsMargins(6, 2, 6, 2);
    AllMaterialsRadio = new QRadioButton(showGroup_);
    UsedMaterialsRadio = new QRadioButton(showGroup_);
    // Matches the initial showMode_ of 0, and is set before the toggled signal is connected so
    // that it starts no reload.
    AllMaterialsRadio->setChecked(true);
    radios->addWidget(AllMaterialsRadio);
    radios->addWidget(UsedMaterialsRadio);
    row->addWidget(showGroup_);
    NEN9997Button = new QPushButton(tools);
    NEN9997Button->setObjectName("NEN9997Button");
    AdaptMaterialsForModelButton = new QPushButton(tools);
    AdaptMaterialsForModelButton->setObjectName("AdaptMaterialsForModelButton");
    row->addWidget(NEN9997Button);
    row->addWidget(AdaptMaterialsForModelButton);
    row->addStretch(1);
    // Index 0 puts the tool panel above whatever the client panel already holds.
    if (auto* box = qobject_cast<QVBoxLayout*>(ClientPanel()->layout()))
        box->insertWidget(0, tools);

    // Each entry carries its module number as item data and gets its caption later from
    // SetLanguageTexts. SetFilterModule relies on this order: the entry's index is the module
    // number minus 7.
    for (int m = 7; m <= 10; ++m)
        SoilModuleComboBox->addItem(QString(), m);
    // The activated signal comes from the user's choice only, so the setCurrentIndex call in
    // SetFilterModule does not end up here.
    connect(SoilModuleComboBox, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        // A failed check is reported but does not stop the switch, since ApplyModule keeps the
        // rows that are in the grid.
        try {
            CheckTable();
        } catch (const EKTableError& e) {
            TKWindowUtils::ShowException(e);
        }
        module_ = SoilModuleComboBox->currentData().toInt();
        ApplyModule();
    });
    // The two radio buttons exclude each other, so listening to one of them covers both choices.
    connect(UsedMaterialsRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (!Loading())
            SetShowMode(on ? 1 : 0);
    });
    connect(NEN9997Button, &QPushButton::clicked, this, [this] { NEN9997ButtonClick(); });
    connect(AdaptMaterialsForModelButton, &QPushButton::clicked, this, [this] { AdaptMaterialsForModelButtonClick(); });

    const int colour = MaterialColumn("SoilColor");
    // The view does not take ownership of a delegate; making the view its parent gets it deleted
    // along with the view.
    TableTopGrid()->setItemDelegateForColumn(colour - 1, new TPLColourDelegate(TableTopGrid()));
    connect(TableTopGrid(), &QAbstractItemView::doubleClicked, this, [this, colour](const QModelIndex& i) {
        if (i.column() != colour - 1)
            return;
        int value = 0;
        TryStrToInt(Grid().Cell(colour, i.row() + 1), value);
        const QColor chosen = QColorDialog::getColor(FromColorRef(value), this);
        // Cancelling the dialog returns an invalid colour, and the cell then keeps its value.
        if (chosen.isValid()) {
            // The colour goes into the cell as decimal text, the form the delegate parses: pure
            // green becomes "65280".
            Grid().SetCell(colour, i.row() + 1, std::to_string(ToColorRef(chosen)));
            RowChanged(i.row() + 1);
        }
    });
    RunDialog = [](TPLNEN9997TableDlg& Dialog) { return Dialog.exec(); };
    // Has to come last, as it sets texts on the widgets created above.
    SetLanguageTexts();
}

void TPLSoilTableDlg::SetLanguageTexts()
{
    TPLGridPage::SetLanguageTexts();
    setWindowTitle(Q(UIText(SPLMaterialsCaption)));
    filterLabel_->setText(Q(UIText(SPLFilterFor)));
    for (int i = 0; i < SoilModuleComboBox->count(); ++i)
        SoilModuleComboBox->setItemText(
            i, SoilModuleInfo(SoilModuleComboBox->itemData(i).toInt()).Caption(GetInterfaceLanguage()));
    showGroup_->setTitle(Q(UIText(SPLShow)));
    AllMaterialsRadio->setText(Q(UIText(SPLAllMaterials)));
    UsedMaterialsRadio->setText(Q(UIText(SPLUsedMaterials)));
    NEN9997Button->setText(Q(UIText(SPLAddFromNEN)));
    AdaptMaterialsForModelButton->setText(Q(UIText(SPLResetStandard)));
    AdaptMaterialsForModelButton->setToolTip(Q(UIText(SPLResetStandardHint)));
}

void TPLSoilTableDlg::BindToProject(TPLGlobals* Project, TKObject* Item, int Model)
{
    // Compared before the base class takes over the new project. Binding the same project again
    // keeps the user's filter and adds no materials, even if the model differs.
    const bool changed = Project != project_;
    TPLGridPage::BindToProject(Project, Item, Model);
    if (Project && changed) {
        SetModuleByModel(Model);
        AddMissingStandardMaterials();
    }
}

void TPLSoilTableDlg::SetModuleByModel(int Model)
{
    SetFilterModule(MaterialModuleOfModel(Model));
}

int TPLSoilTableDlg::FilterModule() const
{
    return module_;
}

// Takes a module number, not a list index; anything outside 7..10 becomes 8. Module 9, for
// example, selects index 2. The grid itself follows at the next FillTable or ApplyModule.
void TPLSoilTableDlg::SetFilterModule(int Module)
{
    module_ = Module >= 7 && Module <= 10 ? Module : 8;
    SoilModuleComboBox->setCurrentIndex(module_ - 7);
}

// The standard soils are built in a temporary list first, so that only the ones the collection
// lacks are merged into it. The names collected at the end go to FillMaterialGrid at each fill. An
// exception is shown to the user and ends the step, leaving standardNames_ as it was if it came
// before the last call.
void TPLSoilTableDlg::AddMissingStandardMaterials()
{
    if (!project_ || !project_->SoilList)
        return;
    try {
        TKSoilList standard;
        TKSoilNenTableHelper::AddTableSoils(standard, model_ != 0);
        project_->SoilList->AddMissingSoils(standard);
        TKSoilNenTableHelper::GetStandardSoilNames(standardNames_);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TPLSoilTableDlg::FillTable()
{
    SetupMaterialColumns(Grid(), GetInterfaceLanguage());
    if (!project_ || !project_->SoilList) {
        // Without a project or a collection the page shows its columns and no rows.
        Grid().SetRowCount(0);
        return;
    }
    FillMaterialGrid(Grid(), *project_->SoilList, project_->Profiles.get(), showMode_ == 1, standardNames_);
    ShowMaterialModule(Grid(), module_);
    // Widths are set after filling, because fitting depends on the cell contents. The colour
    // column gets a fixed width, as its number is never drawn as text.
    for (int c = 2; c <= Grid().ColumnCount(); ++c)
        if (c == MaterialColumn("SoilColor"))
            SetColumnWidth(c, 32);
        else
            FitColumn(c, 60);
}

void TPLSoilTableDlg::ApplyModule()
{
    ShowMaterialModule(Grid(), module_);
    Redraw();
}

// Changing the mode reloads the rows, so the table is checked first and a failed check keeps the
// old mode. The early return also ends the repeated call that arises when ApplyShowMode sets the
// radio buttons.
void TPLSoilTableDlg::SetShowMode(int Mode)
{
    if (Mode == showMode_)
        return;
    try {
        CheckTable();
    } catch (const EKTableError& e) {
        TKWindowUtils::ShowException(e);
        return;
    }
    showMode_ = Mode;
    ApplyShowMode();
}

void TPLSoilTableDlg::ApplyShowMode()
{
    // Both calls are needed: Qt ignores unchecking the checked button of an exclusive pair, so
    // going back to mode 0 takes effect only when the other button is checked.
    UsedMaterialsRadio->setChecked(showMode_ == 1);
    AllMaterialsRadio->setChecked(showMode_ == 0);
    // Painting is held back during the reload so that no half-filled table is shown.
    TableTopGrid()->setUpdatesEnabled(false);
    DataToForm();
    TableTopGrid()->setUpdatesEnabled(true);
    UpdateToolButtons();
}

void TPLSoilTableDlg::StoreTable()
{
    if (!project_->SoilList)
        return;
    // The last argument is true only when the grid lists all materials; in mode 1 its rows are
    // just a part of the collection.
    StoreMaterialGrid(Grid(), *project_->SoilList, project_->Profiles.get(), showMode_ == 0);
    // The identities are places in the collection, which storing may have changed.
    const int row = CurrentRow(), column = CurrentColumn();
    FillMaterialGrid(Grid(), *project_->SoilList, project_->Profiles.get(), showMode_ == 1, standardNames_);
    Redraw();
    // The refill can leave fewer rows than before, in which case the old position is not restored.
    if (row > 0 && row <= Grid().RowCount())
        SetCurrentCell(column, row);
}

// Names are made unique when the current cell changes, but only where the name can be edited, so a
// standard material keeps its name.
void TPLSoilTableDlg::ShowCurrentCell()
{
    const int row = CurrentRow();
    const int name = MaterialColumn("SoilName");
    if (Grid().IsCellEditable(name, row))
        Grid().MakeNameUnique(name, row);
    RowChanged(row);
}

// The name is made unique and the row's cells are updated before RowChanged reports the row, so
// that it is reported in its final state.
void TPLSoilTableDlg::CellEdited(int Column, int Row)
{
    if (Column == MaterialColumn("SoilName"))
        Grid().MakeNameUnique(Column, Row);
    UpdateMaterialRowCells(Grid(), Row);
    RowChanged(Row);
}

// Fills row 1 with the values of a default soil, which makes it the first row of a table that had
// none.
void TPLSoilTableDlg::InitNewRow()
{
    TKSoil fresh;
    fresh.SetName("New Soil");
    FillMaterialRow(Grid(), 1, fresh);
    MarkMaterialRowNew(Grid(), 1);
}

void TPLSoilTableDlg::AddRow()
{
    TPLGridPage::AddRow();
    const int row = Grid().RowCount();
    MarkMaterialRowNew(Grid(), row);
    // The name is unlocked because SelectionHasStandardMaterial takes a locked name for a standard
    // material, and the new row could then not be deleted.
    Grid().SetCellEditable(MaterialColumn("SoilName"), row, true);
    Grid().MakeNameUnique(MaterialColumn("SoilName"), row);
    RowChanged(row);
}

void TPLSoilTableDlg::InsertRowAt(int Row)
{
    TPLGridPage::InsertRowAt(Row);
    MarkMaterialRowNew(Grid(), Row + 1);
    Grid().SetCellEditable(MaterialColumn("SoilName"), Row + 1, true);
    Grid().MakeNameUnique(MaterialColumn("SoilName"), Row + 1);
    Redraw();
}

// Gives grid rows in ascending order, each once however many of its cells are selected: cells in
// view rows 2, 0 and 2 give {1, 3}. Without a selection the current row counts; without either the
// result is empty.
std::vector<int> TPLSoilTableDlg::RowsToDelete() const
{
    std::set<int> rows;
    for (const QModelIndex& i : TableTopGrid()->selectionModel()->selectedIndexes())
        rows.insert(i.row() + 1);
    if (rows.empty() && CurrentRow() > 0)
        rows.insert(CurrentRow());
    return {rows.begin(), rows.end()};
}

bool TPLSoilTableDlg::SelectionHasStandardMaterial() const
{
    if (Grid().RowCount() == 0)
        return false;
    const int name = MaterialColumn("SoilName");
    for (int r : RowsToDelete())
        if (r <= Grid().RowCount() && !Grid().IsCellEditable(name, r))
            return true;
    return false;
}

// Reports the lowest used row and stops there. Name and Count are left unchanged when the result
// is false.
bool TPLSoilTableDlg::IsMaterialInUse(std::string& Name, int& Count) const
{
    if (!project_)
        return false;
    const int name = MaterialColumn("SoilName");
    for (int r : RowsToDelete()) {
        if (r > Grid().RowCount())
            continue;
        // The material as the collection names it (the cell may hold a name being typed).
        std::string material = Grid().Cell(name, r);
        int source = -1;
        // The identity cell holds a zero-based place in the collection. If it is no number or out
        // of range, as a row without a stored soil may have, the name in the cell is used.
        if (TryStrToInt(Grid().Cell(kMaterialIdentityColumn, r), source) && project_->SoilList && source >= 0 &&
            source < project_->SoilList->Count())
            material = project_->SoilList->GetSoil(source).GetName();
        const int count = CountProfilesUsing(project_->Profiles.get(), material);
        if (count > 0) {
            // The message shows the name the user sees in the table, even if the count was made
            // with the stored one.
            Name = Grid().Cell(name, r);
            Count = count;
            return true;
        }
    }
    return false;
}

void TPLSoilTableDlg::DeleteRows()
{
    std::string name;
    int count = 0;
    // Use by profiles is tested first because it explains itself in a message; a selection with a
    // standard material is refused silently.
    if (IsMaterialInUse(name, count)) {
        ShowMessageDialog(MaterialInUseMessage(name, count), TMsgDlgType::mtWarning, mbOK, 0);
        return;
    }
    if (SelectionHasStandardMaterial())
        return;
    TPLGridPage::DeleteRows();
}

void TPLSoilTableDlg::UpdateToolButtons()
{
    // The base class sets the general state first; the code below only takes actions away, so the
    // order matters.
    TPLGridPage::UpdateToolButtons();
    // The button is null until the constructor has created it, so an earlier call stops here.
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

void TPLSoilTableDlg::NEN9997ButtonClick()
{
    if (!project_ || !project_->SoilList)
        return;
    try {
        // Adding soils reloads the form from the collection, so the table has to pass its check
        // before the dialog opens.
        CheckTable();
    } catch (const EKTableError& e) {
        TKWindowUtils::ShowException(e);
        return;
    }
    TPLNEN9997TableDlg dialog(this);
    dialog.Target = project_->SoilList;
    dialog.Model = model_;
    // Runs while the dialog is still open, so added materials appear in the table at once.
    dialog.OnAdded = [this] {
        DataToForm();
        UpdateToolButtons();
    };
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
        // Works on the project's own collection, unlike AddMissingStandardMaterials, which merges
        // from a temporary list.
        TKSoilNenTableHelper::AddTableSoils(*project_->SoilList, model_ != 0);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
    // Also reached after an exception, so the table shows what the collection holds by then.
    DataToForm();
}
