/*
 * Edits the materials of a soil collection as a grid with one row per material and one column per
 * parameter. FillTable copies the collection into originals_ and fills the rows from there; each
 * row's hidden identifier is an index into originals_. CheckTable goes the other way: it rebuilds
 * each material from its original plus the cells, checks the names, and only then replaces the
 * contents of the collection. Edits, row commands, pasting and matching therefore end in
 * CheckTable, and whatever renumbers originals_ must rewrite the identifiers too. Choosing a
 * module only changes which columns are visible.
 */
#include "MKSoilTableDlg.h"
#include "MKCommandTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "MKCharacters.h"
#include "MKMatchMaterialDlg.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKSoilSingletons.h"
#include "MKSoilUIStrings.h"
#include "MKStressCurve.h"
#include "MKStressCurveList.h"
#include "MKStrings.h"
#include "MKWindowUtils.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

const TKSoilParameters& Parameters()
{
    return SoilParameters();
}

std::string WithoutAmpersands(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// The tool button's picture: two materials with an arrow between them.
QIcon MatchIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(1, 3, 5, 10, QColor(220, 190, 90));
    p.fillRect(10, 3, 5, 10, QColor(120, 160, 200));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(1, 3, 5, 10);
    p.drawRect(10, 3, 5, 10);
    p.drawLine(6, 8, 10, 8);
    return QIcon(pixmap);
}

bool SameName(const std::string& a, const std::string& b)
{
    // Outer blanks and letter case do not count, so " Clay" and "clay" are one name.
    return SameNameIgnoringCase(Trim(a), Trim(b));
}

// Names in order ignoring letter case.
bool NameBefore(const std::string& a, const std::string& b)
{
    return CompareNamesIgnoringCase(a, b) < 0;
}

}  // namespace

TKSoilTableDlg::TKSoilTableDlg(QWidget* parent) : TKTableDlg(parent)
{
    setObjectName("KSoilTableDlg");
    for (int code = 0; code < kSoilModuleCount; ++code) AllowedModules.insert(code);
    SetRowNumberColumn(true);
    AutoWidth = false;
    StretchEnabled = false;
    SetMaxRows(10000);
    SetMinRows(0);
    SetEditButtonsVisible(true);
    SetCopyWithHeadersVisible(true);

    toolPanel_ = new QWidget(ClientPanel());
    toolPanel_->setObjectName("ToolPanel");
    auto* tools = new QHBoxLayout(toolPanel_);
    tools->setContentsMargins(4, 4, 4, 4);
    filterLabel_ = new QLabel(toolPanel_);
    filterLabel_->setObjectName("FilterForLabel");
    moduleCombo_ = new QComboBox(toolPanel_);
    moduleCombo_->setObjectName("SoilModuleComboBox");
    moduleCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    filterLabel_->setBuddy(moduleCombo_);
    tools->addWidget(filterLabel_);
    tools->addWidget(moduleCombo_);
    tools->addStretch(1);
    if (auto* main = qobject_cast<QVBoxLayout*>(ClientPanel()->layout())) main->insertWidget(0, toolPanel_);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so code that
    // sets the entry calls ApplyModule itself. Exceptions are caught here because they must not
    // pass through Qt's event loop.
    connect(moduleCombo_, &QComboBox::activated, this, [this] {
        try {
            ApplyModule();
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    });

    TableToolbar()->addSeparator();
    matchMaterial_ = TableToolbar()->addAction(MatchIcon(), QString());
    matchMaterial_->setObjectName("MatchMaterialToolButton");
    TKCommandTable::Own(this).Add(matchMaterial_, "SoilTableMatchMaterial", TKPageEffect::None, [this] {
        try {
            MatchMaterial();
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    });
    connect(TableTopGrid(), &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Qt counts rows and columns from 0, the grid from 1, hence the + 1 on both.
        if (colorColumn_ < 1 || index.column() + 1 != colorColumn_ || IsReadOnly()) return;
        const int row = index.row() + 1;
        TColor colour = 0;
        GetCellColor(colorColumn_, row, colour);
        // Red is in the lowest byte of the colour, then green, then blue: 255 is pure red. The
        // cell holds the value as a decimal number.
        const QColor chosen = QColorDialog::getColor(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF),
                                                            int((colour >> 16) & 0xFF)),
                                                     this, QString(), QColorDialog::DontUseNativeDialog);
        if (!chosen.isValid()) return;
        const TColor value = RGBColor(chosen.red(), chosen.green(), chosen.blue());
        Grid().SetCell(colorColumn_, row, std::to_string(value));
        RefreshCell(colorColumn_, row);
        try {
            // A mistake elsewhere in the table must not undo the colour: it stays in the cell and
            // reaches the collection with the next check that succeeds.
            CheckTable();
        } catch (const EKTableError&) {
        }
        Changed();
    });

    // The order matters: BuildColumns takes its parameter names from definition_, which
    // SetupDefinition has to fill first.
    FillModuleCombo();
    moduleCombo_->setCurrentIndex(moduleCombo_->count() > 0 ? 0 : -1);
    SetupDefinition();
    BuildColumns();
    resize(900, 420);
}

TKSoilTableDlg::~TKSoilTableDlg() = default;

// ---- Columns ---------------------------------------------------------------------------------------

void TKSoilTableDlg::SetupDefinition()
{
    // The columns are built from the parameters of module 0. The other modules only show or hide
    // these columns, so a parameter missing here never gets one.
    definition_.Clear();
    definition_.AddModule(0);
}

void TKSoilTableDlg::FillModuleCombo()
{
    const QSignalBlocker block(moduleCombo_);
    moduleCombo_->clear();
    const int language = GetInterfaceLanguage() == 0 ? 0 : 1;
    for (int code = 0; code < kSoilModuleCount; ++code) {
        // Code 1 gets no entry, and codes that are not allowed are left out. Position and code
        // therefore differ (with codes 0 and 2 allowed, entry 1 is code 2), so each entry carries
        // its code as item data.
        if (code == 1 || !AllowedModules.count(code)) continue;
        moduleCombo_->addItem(Q(SoilModuleInfo(code).Caption(language)), code);
    }
}

int TKSoilTableDlg::ModuleCodeOfEntry(int entry) const
{
    if (entry < 0 || entry >= moduleCombo_->count()) return -1;
    return moduleCombo_->itemData(entry).toInt();
}

int TKSoilTableDlg::ColumnOf(const std::string& parameter) const
{
    // Gives the grid column, counted from 1, or -1 when the parameter has no column; callers test
    // for > 0.
    for (std::size_t i = 0; i < parameterNames_.size(); ++i)
        if (parameterNames_[i] == parameter) return static_cast<int>(i) + kFirstParameterColumn;
    return -1;
}

void TKSoilTableDlg::BuildColumns()
{
    const TKSoilParameters& parameters = Parameters();
    parameterNames_.clear();
    for (const std::string& name : definition_.Names())
        if (!(HideHiddenParameters && parameters.IsHidden(name))) parameterNames_.push_back(name);
    TKTableGrid& g = Grid();
    // Built afresh: a column of an earlier build (a check box, a list) must not lend its kind to
    // the parameter that now has its place.
    g.SetColumnCount(0);
    // Two columns stand before the parameters: the row number and the hidden identifier.
    g.SetColumnCount(static_cast<int>(parameterNames_.size()) + 2);
    g.Column(1).ReadOnly = true;
    g.SetIntColumn(kIdentifierColumn, 10, -2147483647, 2147483647, false, false, false, true);
    g.Column(kIdentifierColumn).Caption = UIText(SSoilTableIdentifier);
    g.Column(kIdentifierColumn).Visible = false;
    colorColumn_ = -1;
    g.NameColumn = -1;
    const int language = GetInterfaceLanguage();
    for (std::size_t i = 0; i < parameterNames_.size(); ++i) {
        const std::string& name = parameterNames_[i];
        const int c = static_cast<int>(i) + kFirstParameterColumn;
        const TParameterValueType type = parameters.GetValueType(name);
        switch (type) {
        case ptInteger:
        case ptFixed:
        case ptExponent:
        case ptGeneral:
            // The name and the colour are never set up as number columns; both get their own
            // treatment further down.
            if (name != "SoilName" && name != "SoilColor")
                g.SetColumnFromParameter(c, parameters, name, false, false, false, false);
            break;
        case ptBoolean: g.SetCheckColumn(c); break;
        case ptString:
            g.SetColumnFromParameter(c, parameters, name, false, false, false, false);
            if (name == "SoilName") {
                g.NameColumn = c;
                g.Column(c).MaxLength = 25;
            }
            break;
        case ptEnumeration: {
            std::vector<std::string> items;
            if (const TParameterSetInfoType* info = parameters.GetSetInfo(name))
                for (const auto& item : info->Items) items.push_back(UIText(item.Captions));
            g.SetComboColumn(c, items);
            break;
        }
        }
        // Replaces the column kind set by value type above. The curve names are taken over at this
        // moment, so a later change in StressCurves shows only after the columns are built again.
        // The first item stands for no curve.
        if (name == "SoilStressTableName") {
            std::vector<std::string> items{UIText(SSoilTableNone)};
            if (StressCurves)
                for (int k = 0; k < StressCurves->Count(); ++k) items.push_back(StressCurves->GetItem(k)->GetName());
            g.SetComboColumn(c, items);
        }
        // The cell holds a number but shows a colour through GetCellColor. It is read-only because
        // the value changes by clicking, not typing. The heading is a no-break space, and the
        // usual caption and unit are skipped.
        if (name == "SoilColor") {
            colorColumn_ = c;
            g.Column(c).ReadOnly = true;
            g.Column(c).Mask = TKColumnMask::None;
            SetColumnHeading(c, "\xc2\xa0", "", 3, 40, 4);
            continue;
        }
        const std::string caption = WithoutAmpersands(parameters.GetCaption(name, language));
        const std::string unit = parameters.GetUnit(name, language);
        // Text columns are 8 to 25 characters wide and the others 4 to 12: a text width of 40
        // becomes 25, a number width of 2 becomes 4.
        const int digits = type == ptString ? std::min(25, std::max(8, parameters.GetWidth(name)))
                                            : std::clamp(parameters.GetWidth(name), 4, 12);
        SetColumnHeading(c, caption, unit, digits, type == ptEnumeration ? 80 : 50, 4);
    }
    RefreshTable();
}

void TKSoilTableDlg::SelectModuleParameters(int moduleCode)
{
    // A temporary definition supplies the names, so definition_, and with it the columns and the
    // stored parameters, stays as it is. Module 1 is treated as module 0.
    TKSoilDefinition module;
    module.AddModule(static_cast<std::uint8_t>(moduleCode == 1 ? 0 : moduleCode));
    visibleParameters_.clear();
    for (const std::string& name : module.Names())
        if (!(HideHiddenParameters && Parameters().IsHidden(name))) visibleParameters_.push_back(name);
}

void TKSoilTableDlg::SetColumnVisibility()
{
    for (std::size_t i = 0; i < parameterNames_.size(); ++i) {
        const bool visible = std::find(visibleParameters_.begin(), visibleParameters_.end(), parameterNames_[i]) !=
                             visibleParameters_.end();
        SetColumnVisible(static_cast<int>(i) + kFirstParameterColumn, visible);
    }
    // The identifier stays hidden whatever the module, since the rows are tied to their materials
    // through it.
    SetColumnVisible(kIdentifierColumn, false);
    AdjustHeadingHeights();
}

void TKSoilTableDlg::AdjustHeadingHeights()
{
    // Gives the visible headings the same number of lines. The first pass finds the largest number
    // of filled lines, the second pads or trims each caption to it. With three lines wanted,
    // "Cohesion" over "[kN/m2]" gets an empty line between the two.
    TKTableGrid& g = Grid();
    // Empty lines are kept as parts, so joining the parts again gives the same caption; an empty
    // caption gives one empty part.
    auto lines = [](const std::string& caption) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = caption.find('\n', start);
            parts.push_back(caption.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return parts;
    };
    std::size_t n = 1;
    for (int c = kFirstParameterColumn; c <= g.ColumnCount(); ++c) {
        if (!g.Column(c).Visible) continue;
        std::size_t filled = 0;
        for (const std::string& line : lines(g.Column(c).Caption))
            if (!Trim(line).empty()) ++filled;
        n = std::max(n, filled);
    }
    for (int c = kFirstParameterColumn; c <= g.ColumnCount(); ++c) {
        if (!g.Column(c).Visible) continue;
        std::vector<std::string> parts = lines(g.Column(c).Caption);
        while (parts.size() < n) {
            // The unit stays on the bottom line.
            if (parts.size() > 1 && Trim(parts.back()).rfind("[", 0) == 0) parts.insert(parts.end() - 1, "");
            else parts.push_back("");
        }
        // Takes out padding from an earlier call when the headings now need fewer lines. Only
        // blank lines just above the bottom one go, so no text is lost.
        while (parts.size() > n && parts.size() >= 2 && Trim(parts[parts.size() - 2]).empty())
            parts.erase(parts.end() - 2);
        std::string caption;
        for (std::size_t k = 0; k < parts.size(); ++k) caption += (k ? "\n" : "") + parts[k];
        g.Column(c).Caption = caption;
    }
    RefreshTable();
}

int TKSoilTableDlg::GetSoilModuleIndex()
{
    // Counted from 1, so 0 means that no entry is chosen. FormShow takes the 1 off again when it
    // restores the choice.
    ModuleIndex = moduleCombo_->currentIndex() + 1;
    return ModuleIndex;
}

void TKSoilTableDlg::ApplyModule()
{
    // Must come first: FillTable below rebuilds the rows from the collection, and edits not yet
    // stored would be lost. If the check throws, the columns and rows stay as they are.
    CheckTable();
    SelectModuleParameters(ModuleCodeOfEntry(moduleCombo_->currentIndex()));
    GetSoilModuleIndex();
    SetColumnVisibility();
    FillTable();
    RefreshTable();
    UpdateToolButtons();
    // The name column as wide as its longest name.
    if (Grid().NameColumn > 0) {
        const QFontMetrics metrics = TableTopGrid()->fontMetrics();
        // Starts from the present width, so the column only grows here. The 16 pixels leave room
        // beside the text.
        int width = Grid().Column(Grid().NameColumn).Width;
        for (int r = 1; r <= Grid().RowCount(); ++r)
            width = std::max(width, metrics.horizontalAdvance(Q(Grid().Cell(Grid().NameColumn, r))) + 16);
        SetColumnWidth(Grid().NameColumn, width);
    }
}

// ---- Cells and soils --------------------------------------------------------------------------------

void TKSoilTableDlg::SetCellFromSoilValue(int row, int column, double value, const std::string& name)
{
    // Writes a parameter's number as cell text by its value type; GetCellSoilValue is the way
    // back, and a change to one usually needs the same change in the other.
    const TKSoilParameters& parameters = Parameters();
    TKTableGrid& g = Grid();
    switch (parameters.GetValueType(name)) {
    case ptFixed:
    case ptExponent:
    case ptGeneral: g.SetCell(column, row, Trim(parameters.FormatValue(name, value))); break;
    case ptBoolean: g.SetCell(column, row, value > 0 ? "1" : "0"); break;
    case ptEnumeration: {
        std::string text;
        // The stored number counts from 0, the item values from 1: a stored 0 shows the item with
        // value 1. A number without an item gives an empty cell.
        if (const TParameterSetInfoType* info = parameters.GetSetInfo(name))
            for (const auto& item : info->Items)
                if (item.Value == static_cast<int>(std::trunc(value)) + 1) text = UIText(item.Captions);
        g.SetCell(column, row, text);
        break;
    }
    case ptInteger:
        g.SetCell(column, row, std::to_string(static_cast<long long>(std::trunc(value))));
        break;
    case ptString: break;
    }
}

double TKSoilTableDlg::GetCellSoilValue(int row, int column, const std::string& name)
{
    const TKSoilParameters& parameters = Parameters();
    TKTableGrid& g = Grid();
    // The cell of SoilFUndrained is read with the value type and items of SoilCu.
    const std::string typed = name == "SoilFUndrained" ? "SoilCu" : name;
    switch (parameters.GetValueType(typed)) {
    case ptFixed:
    case ptExponent:
    case ptGeneral:
        // A value that fails the check does not stop the reading here; the number is taken from
        // the cell after the attempt.
        try {
            g.CheckCellValue(column, row, true);
        } catch (const EKTableError&) {
        }
        return g.GetCellFloat(column, row);
    case ptBoolean: return Trim(g.Cell(column, row)) == "1" ? 1.0 : 0.0;
    case ptEnumeration:
        // Items are found by their caption in the current language, and the value goes back to
        // counting from 0. Text that fits no item gives -1.
        if (const TParameterSetInfoType* info = parameters.GetSetInfo(typed))
            for (const auto& item : info->Items)
                if (UIText(item.Captions) == g.Cell(column, row)) return item.Value - 1.0;
        return -1.0;
    case ptInteger: {
        long long v = 0;
        double d = 0;
        // Goes through a floating-point number, so "3.0" is accepted and "3.7" becomes 3. Text
        // that is no number gives 0.
        if (TryStrToFloatAnySeparator(Trim(g.Cell(column, row)), d)) v = static_cast<long long>(d);
        return static_cast<double>(v);
    }
    case ptString: break;
    }
    return 0.0;
}

void TKSoilTableDlg::FillRowFromSoil(const TKSoil& soil, int row)
{
    // While this is set, TableTopGridEndCellEdit returns at once, so filling cells is not taken
    // for editing by the user.
    filling_ = true;
    for (std::size_t i = 0; i < parameterNames_.size(); ++i) {
        const std::string& name = parameterNames_[i];
        const int c = static_cast<int>(i) + kFirstParameterColumn;
        if (name == "SoilName") {
            Grid().SetCell(c, row, soil.GetName());
            // For materials from originals_ the index is their place there. SoilOfRow needs it to
            // find the material again.
            Grid().SetCell(kIdentifierColumn, row, std::to_string(soil.GetIndex()));
        } else if (name == "SoilStressTableName") {
            Grid().SetCell(c, row, soil.SoilStressTableName.empty() ? UIText(SSoilTableNone) : soil.SoilStressTableName);
        } else if (Parameters().GetValueType(name) != ptString) {
            // Text parameters other than the name and the stress table name are skipped; they
            // survive through the copy that SoilOfRow makes.
            SetCellFromSoilValue(row, c, soil.GetValueByName(name, false), name);
        }
    }
    filling_ = false;
}

void TKSoilTableDlg::StoreRowInSoil(TKSoil& soil, int row)
{
    // Overwrites just the parameters that have a column, hidden columns included. The soil should
    // therefore come from SoilOfRow, so that it already carries the rest.
    for (std::size_t i = 0; i < parameterNames_.size(); ++i) {
        const std::string& name = parameterNames_[i];
        const int c = static_cast<int>(i) + kFirstParameterColumn;
        if (name == "SoilName") {
            soil.SetName(Trim(Grid().Cell(c, row)));
            int index = -1;
            TryStrToInt(Grid().Cell(kIdentifierColumn, row), index);
            soil.SetIndex(index);
        } else if (name == "SoilStressTableName") {
            std::string text = Grid().Cell(c, row);
            // The cell text for no table is stored as an empty name, the reverse of
            // FillRowFromSoil. A longer name is cut to 25 characters.
            if (text == UIText(SSoilTableNone)) text.clear();
            soil.SoilStressTableName = LeftCharacters(text, 25);
        } else if (Parameters().GetValueType(name) != ptString) {
            soil.SetValueByName(name, 9999, GetCellSoilValue(row, c, name));
        }
    }
}

// The material of a row with everything the table does not show: the one it was filled from, or
// a new one.
std::unique_ptr<TKSoil> TKSoilTableDlg::SoilOfRow(int row) const
{
    // The identifier may point at a material of the collection or at a pasted one, as both are in
    // originals_. InitRow writes -1, which leads to a new material.
    int id = -1;
    TryStrToInt(Grid().Cell(kIdentifierColumn, row), id);
    std::unique_ptr<TKSoil> soil =
        id >= 0 && id < static_cast<int>(originals_.size()) ? TKSoil::CreateCopy(originals_[static_cast<std::size_t>(id)].get())
                                                             : std::make_unique<TKSoil>();
    soil->SetDefinition(&definition_);
    return soil;
}

void TKSoilTableDlg::InitRow(int row)
{
    // Sets the start values of a new material: fixed texts for the name and stress table, the
    // parameter's default for the others, 0 when the default is no number.
    const TKSoilParameters& parameters = Parameters();
    for (std::size_t i = 0; i < parameterNames_.size(); ++i) {
        const std::string& name = parameterNames_[i];
        const int c = static_cast<int>(i) + kFirstParameterColumn;
        if (name == "SoilName") Grid().SetCell(c, row, UIText(SSoilTableNewSoil));
        else if (name == "SoilStressTableName") Grid().SetCell(c, row, UIText(SSoilTableNone));
        else if (parameters.GetValueType(name) != ptString) {
            double value = 0;
            TryStrToFloatAnySeparator(parameters.GetDefault(name), value);
            SetCellFromSoilValue(row, c, value, name);
        }
    }
    // Marks the row as having no original. CheckTable puts such materials last and then gives the
    // row a real identifier.
    Grid().SetCell(kIdentifierColumn, row, "-1");
}

void TKSoilTableDlg::InitNewRow()
{
    InitRow(Grid().RowCount());
}

bool TKSoilTableDlg::GetCellColor(int column, int row, TColor& color) const
{
    // False means that the cell has no colour of its own. A colour cell without a readable number
    // counts as white.
    if (column != colorColumn_ || colorColumn_ < 1 || row < 1 || row > Grid().RowCount()) return false;
    double value = 0;
    if (!TryStrToFloatAnySeparator(Trim(Grid().Cell(column, row)), value)) value = 0xFFFFFF;
    color = static_cast<TColor>(static_cast<long long>(value));
    return true;
}

// ---- Filling and storing --------------------------------------------------------------------------------

void TKSoilTableDlg::FillTable()
{
    // Starts from nothing: originals_, the "Undetermined" copy and the rows are all rebuilt from
    // SoilList, and pasted materials not yet stored are dropped. Without a collection the table is
    // empty.
    TKTableGrid& g = Grid();
    originals_.clear();
    collectionCount_ = 0;
    undetermined_.reset();
    hadUndetermined_ = false;
    filledList_ = SoilList;
    if (!SoilList) {
        g.SetRowCount(0);
        RefreshTable();
        return;
    }
    // The rows in name order; the collection keeps its own, so that showing the table changes
    // nothing in the project.
    const std::string undetermined = TKSoilList::UndeterminedSoilName();
    std::vector<const TKSoil*> shown;
    for (int i = 0; i < SoilList->Count(); ++i) {
        const TKSoil& soil = SoilList->GetSoil(i);
        // The copy is made before "Undetermined" is sorted out, so that an index in originals_
        // equals the place in the collection. Skipping it here would shift the identifiers behind
        // it.
        originals_.push_back(TKSoil::CreateCopy(&soil));
        originals_.back()->SetIndex(i);
        if (SameNameIgnoringCase(soil.GetName(), undetermined)) {
            hadUndetermined_ = true;
            undetermined_ = TKSoil::CreateCopy(&soil);
            undeterminedPlace_ = static_cast<std::size_t>(i);
            continue;
        }
        // The pointers stay valid while originals_ grows, because they point at the soils and not
        // at the vector's elements.
        shown.push_back(originals_.back().get());
    }
    // Materials from here on in originals_ come from pasting and are not yet in the collection.
    collectionCount_ = originals_.size();
    // Names that differ only in letter case keep their order from the collection.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const TKSoil* a, const TKSoil* b) { return NameBefore(a->GetName(), b->GetName()); });
    g.SetRowCount(static_cast<int>(shown.size()));
    for (std::size_t r = 0; r < shown.size(); ++r) FillRowFromSoil(*shown[r], static_cast<int>(r) + 1);
    RefreshTable();
    NumberRows();
}

const TKSoil* TKSoilTableDlg::CollectionMaterialOfRow(int row) const
{
    int id = -1;
    // Null for a new row (identifier -1) and for a pasted one (identifier from collectionCount_
    // upwards) until CheckTable has stored them.
    if (row < 1 || row > Grid().RowCount() || !TryStrToInt(Grid().Cell(kIdentifierColumn, row), id)) return nullptr;
    return id >= 0 && static_cast<std::size_t>(id) < collectionCount_ ? originals_[static_cast<std::size_t>(id)].get()
                                                                       : nullptr;
}

void TKSoilTableDlg::CheckTable()
{
    TKTableDlg::CheckTable();
    // Only into the collection the rows came from: an unfilled table, or one filled from another
    // collection, would replace its materials.
    if (!IsFilledFromSoilList()) return;
    struct TRowSoil {
        std::size_t Place;  // in the collection; new materials after all others, in row order
        int Row;
        std::unique_ptr<TKSoil> Soil;
    };
    // The rows are first read into separate soils. The collection stays untouched until the names
    // have passed, so a throw on the way leaves it whole.
    std::vector<TRowSoil> soils;
    for (int r = 1; r <= Grid().RowCount(); ++r) {
        int id = -1;
        TryStrToInt(Grid().Cell(kIdentifierColumn, r), id);
        std::unique_ptr<TKSoil> soil = SoilOfRow(r);
        StoreRowInSoil(*soil, r);
        // A new row gets the largest possible place, which sorts it behind the collection's
        // materials and the pasted ones.
        soils.push_back({id >= 0 ? static_cast<std::size_t>(id) : std::numeric_limits<std::size_t>::max(), r,
                         std::move(soil)});
    }
    // A row without a name, or two of one name (letter case ignored, "Undetermined" counted),
    // would leave a material out: refused before the collection changes.
    const TKTableGrid& g = Grid();
    // Messages use the column number the user sees, which leaves out hidden columns; FailedColumn
    // below takes the grid's own number.
    const int column = g.NameColumn > 0 ? g.GetVisibleColumnNumber(g.NameColumn) : 0;
    for (std::size_t i = 0; i < soils.size(); ++i) {
        const std::string name = Trim(soils[i].Soil->GetName());
        std::string message;
        if (name.empty()) message = FormatPoint(UIText(SSoilTableEmptyName), {column, soils[i].Row});
        else if (hadUndetermined_ && SameName(name, TKSoilList::UndeterminedSoilName()))
            message = FormatPoint(UIText(SSoilTableDuplicateName), {name, column, soils[i].Row});
        // Comparing with the earlier rows is enough, since each pair comes up once. The message
        // names the earlier row, while FailedRow marks the later one.
        for (std::size_t j = 0; j < i && message.empty(); ++j)
            if (SameName(name, soils[j].Soil->GetName()))
                message = FormatPoint(UIText(SSoilTableDuplicateName), {name, column, soils[j].Row});
        if (!message.empty()) {
            Grid().FailedColumn = g.NameColumn;
            Grid().FailedRow = soils[i].Row;
            throw EKTableError(message);
        }
    }
    // The rows stand in name order, so this brings back the order of the collection. With B at
    // place 0 and A at place 1, the rows show A, B but B is stored first. New materials share one
    // place, and the stable sort keeps them in row order.
    std::stable_sort(soils.begin(), soils.end(), [](const TRowSoil& a, const TRowSoil& b) { return a.Place < b.Place; });
    // "Undetermined" had no row: it comes back, as it was, where it stood; when it stood last it
    // stays last, behind the new materials.
    const bool undetermined = hadUndetermined_ && undetermined_;
    // Counts the remaining materials that stood before it. In A, "Undetermined", B its place is 1:
    // one material lies before it, so it goes in at 1. If A was deleted the count is 0 and it
    // comes first.
    std::size_t undeterminedAt = soils.size();
    if (undetermined && undeterminedPlace_ + 1 < collectionCount_)
        undeterminedAt = static_cast<std::size_t>(std::count_if(
            soils.begin(), soils.end(), [this](const TRowSoil& s) { return s.Place < undeterminedPlace_; }));
    // From here on the old contents are gone, so every check that can refuse the table belongs
    // above this line. Pointers into the old collection must not be used afterwards.
    SoilList->FreeAllItems();
    originals_.clear();
    auto addUndetermined = [&] {
        // Its place is noted anew, because the next CheckTable works from the new order without a
        // FillTable in between.
        undeterminedPlace_ = originals_.size();
        originals_.push_back(TKSoil::CreateCopy(undetermined_.get()));
        originals_.back()->SetIndex(static_cast<int>(undeterminedPlace_));
        SoilList->Add(TKSoil::CreateCopy(undetermined_.get()));
    };
    for (std::size_t k = 0; k < soils.size(); ++k) {
        if (undetermined && k == undeterminedAt) addUndetermined();
        const std::size_t index = originals_.size();
        // originals_ gets its own copy and the row its new identifier before the soil goes to the
        // list. This keeps originals_, the collection and the identifiers in step.
        originals_.push_back(TKSoil::CreateCopy(soils[k].Soil.get()));
        originals_.back()->SetIndex(static_cast<int>(index));
        Grid().SetCell(kIdentifierColumn, soils[k].Row, std::to_string(index));
        SoilList->AddSoil(soils[k].Soil);
    }
    if (undetermined && undeterminedAt == soils.size()) addUndetermined();
    collectionCount_ = originals_.size();
}

void TKSoilTableDlg::DataToForm()
{
    TKTableDlg::DataToForm();
    FillTable();
}

void TKSoilTableDlg::FormToData()
{
    TKTableDlg::FormToData();
    // Unlike the calls after an edit, this one lets a table error through, so the caller learns
    // that the data was not stored.
    CheckTable();
}

void TKSoilTableDlg::FormShow()
{
    TKTableDlg::FormShow();
    // ModuleIndex counts from 1 and may come from outside, so it is limited to the entries
    // present: 0 gives the first entry, and 9 with five entries gives the last.
    const int entry = std::clamp(ModuleIndex - 1, 0, std::max(0, moduleCombo_->count() - 1));
    moduleCombo_->setCurrentIndex(entry);
    try {
        ApplyModule();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
    // The second argument is 0 for showing the dialog and 1 for a change of the data, as sent by
    // Changed.
    if (OnChanged) OnChanged(*this, 0);
    AdjustHeadingHeights();
}

void TKSoilTableDlg::SetLanguageTexts()
{
    TKTableDlg::SetLanguageTexts();
    setWindowTitle(Q(UIText(SSoilTableCaption)));
    filterLabel_->setText(Q(UIText(SSoilTableFilterFor)));
    matchMaterial_->setToolTip(Q(UIText(SSoilTableMatchMaterial)));
}

void TKSoilTableDlg::Changed()
{
    if (OnChanged) OnChanged(*this, 1);
}

// ---- Names ------------------------------------------------------------------------------------------------

bool TKSoilTableDlg::CheckCurrentName()
{
    // Rows that are about to go need no valid name, so a blank or double name cannot hold up the
    // deletion.
    if (deleting_) return true;
    const TKTableGrid& g = Grid();
    const int row = CurrentRow(), column = g.NameColumn;
    if (row < 1 || column < 1) return true;
    const std::string name = Trim(g.Cell(column, row));
    std::string message;
    if (name.empty()) {
        message = FormatPoint(UIText(SSoilTableEmptyName), {g.GetVisibleColumnNumber(column), row});
    } else {
        // Looks at the other rows up to the first clash, and the message gives that row's number.
        for (int i = 1; i <= g.RowCount() && message.empty(); ++i)
            if (i != row && SameName(g.Cell(column, i), name))
                message = FormatPoint(UIText(SSoilTableDuplicateName), {name, g.GetVisibleColumnNumber(column), i});
    }
    if (message.empty()) return true;
    ShowMessageDialog(message, TMsgDlgType::mtWarning, mbOK, 0);
    return false;
}

void TKSoilTableDlg::TableTopGridEndCellEdit(int column, int row)
{
    if (filling_) return;
    if (column != Grid().NameColumn) {
        TKTableDlg::TableTopGridEndCellEdit(column, row);
    } else {
        int id = -1;
        TryStrToInt(Grid().Cell(kIdentifierColumn, row), id);
        // originals_ still holds the name as last stored, since CheckTable has not run for this
        // edit. It is what the cell goes back to when the new name is refused.
        const std::string oldName = id >= 0 && id < static_cast<int>(originals_.size())
                                        ? originals_[static_cast<std::size_t>(id)]->GetName()
                                        : UIText(SSoilTableNewSoil);
        // CheckCurrentName looks at the current row, which may have moved on when the edit ended.
        SetCurrentCell(column, row);
        if (!CheckCurrentName()) {
            Grid().SetCell(column, row, oldName);
            RefreshCell(column, row);
            return;
        }
        try {
            // Runs before CheckTable, so the collection still has the old name at this point. An
            // EKTableError from here refuses the new name. The row is passed counted from 0.
            MaterialRenamed(row - 1, Trim(Grid().Cell(column, row)));
        } catch (const EKTableError& e) {
            Grid().SetCell(column, row, oldName);
            RefreshCell(column, row);
            ShowMessageDialog(e.what(), TMsgDlgType::mtWarning, mbOK, 0);
            return;
        }
    }
    try {
        CheckTable();
    } catch (const EKTableError&) {
        // Reported when the dialog is left.
    }
    Changed();
}

// ---- Rows -----------------------------------------------------------------------------------------------

void TKSoilTableDlg::DeleteBlankCurrentRow()
{
    const int row = CurrentRow();
    if (row < 1) return;
    // The identifier counts as content, so a row set up by InitRow is not blank: it holds at least
    // "-1".
    for (int c = kIdentifierColumn; c <= Grid().ColumnCount(); ++c)
        if (!Trim(Grid().Cell(c, row)).empty()) return;
    Grid().DeleteRow(row);
    RefreshTable();
    NumberRows();
}

void TKSoilTableDlg::AddRow()
{
    DeleteBlankCurrentRow();
    if (CurrentColumn() == Grid().NameColumn && !CheckCurrentName()) return;
    const int current = CurrentRow();
    // Taken before the base class adds the row, as the current row may change with that. The new
    // material gets the colour of the row the user was in.
    const std::string colour = current > 0 && colorColumn_ > 0 ? Grid().Cell(colorColumn_, current) : std::string();
    TKTableDlg::AddRow();
    const int row = Grid().RowCount();
    InitRow(row);
    if (!colour.empty()) Grid().SetCell(colorColumn_, row, colour);
    // Several new rows start with the same name. Without this CheckTable below would refuse the
    // second one as a duplicate.
    if (Grid().NameColumn > 0) Grid().MakeNameUnique(Grid().NameColumn, row);
    RefreshTable();
    NumberRows();
    SetCurrentCell(std::max(CurrentColumn(), Grid().GetFirstDataColumn()), row);
    CheckTable();
    Changed();
}

void TKSoilTableDlg::InsertRow()
{
    DeleteBlankCurrentRow();
    if (CurrentColumn() == Grid().NameColumn && !CheckCurrentName()) return;
    const int row = CurrentRow();
    if (row < 1) return;
    TKTableDlg::InsertRow();
    // The new material stands above the current one.
    const std::string colour = colorColumn_ > 0 ? Grid().Cell(colorColumn_, row) : std::string();
    InitRow(row);
    if (!colour.empty()) Grid().SetCell(colorColumn_, row, colour);
    if (Grid().NameColumn > 0) Grid().MakeNameUnique(Grid().NameColumn, row);
    RefreshTable();
    NumberRows();
    CheckTable();
    Changed();
}

std::vector<int> TKSoilTableDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : TableTopGrid()->selectionModel()->selectedRows()) rows.push_back(i.row() + 1);
    // Qt gives the rows in no fixed order; sorting makes copies follow the table. When no whole
    // row is selected, the current row stands in for the selection.
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && CurrentRow() > 0) rows.push_back(CurrentRow());
    return rows;
}

bool TKSoilTableDlg::WholeRowsSelected() const
{
    return !TableTopGrid()->selectionModel()->selectedRows().isEmpty();
}

bool TKSoilTableDlg::FindMaterialInUse(std::string& name, int& profiles)
{
    // Without a hook or a name column nothing counts as in use. On true, name and profiles
    // describe the first material found; on false they have no meaning for the caller.
    if (!FindMaterialInUseHook || Grid().NameColumn < 1) return false;
    for (int row : SelectedRows()) {
        name = Trim(Grid().Cell(Grid().NameColumn, row));
        profiles = 0;
        if (FindMaterialInUseHook(name, profiles)) return true;
    }
    return false;
}

bool TKSoilTableDlg::CanDeleteRow(int row)
{
    const std::string name = Grid().NameColumn > 0 ? Trim(Grid().Cell(Grid().NameColumn, row)) : std::string();
    // Set before the tests, so the text is ready whichever of them refuses the row.
    DeleteRefusalMessage = FormatPoint(UIText(SSoilTableCannotDelete), {name});
    if (OnCanDeleteMaterial && !OnCanDeleteMaterial(*this, name)) return false;
    for (const std::string& used : MaterialsInUse)
        if (SameName(used, name)) return false;
    return true;
}

void TKSoilTableDlg::DeleteRows()
{
    // Clears the flag on each way out, including the early return and an exception. Left set, it
    // would switch off the name check for good.
    struct Deleting {
        bool& flag;
        explicit Deleting(bool& f) : flag(f) { flag = true; }
        ~Deleting() { flag = false; }
    } deleting(deleting_);
    std::string name;
    int profiles = 0;
    // The whole selection is looked at before anything goes: one material in use keeps all the
    // selected rows.
    if (FindMaterialInUse(name, profiles)) {
        ShowMessageDialog(FormatPoint(UIText(SSoilTableInUse), {"'" + name + "'", profiles}), TMsgDlgType::mtWarning,
                          mbOK, 0);
        return;
    }
    TKTableDlg::DeleteRows();
    CheckTable();
    Changed();
}

// ---- Clipboard -------------------------------------------------------------------------------------------

void TKSoilTableDlg::CopyRowsAsSoilCollection()
{
    TKSoilList soils;
    soils.SetSoilDefinition(&definition_);
    for (int row : SelectedRows()) {
        // The full material goes to the clipboard, with the cells on top of its original, so
        // pasting also brings back what the table does not show.
        std::unique_ptr<TKSoil> soil = SoilOfRow(row);
        StoreRowInSoil(*soil, row);
        soils.Add(std::move(soil));
    }
    QGuiApplication::clipboard()->setText(Q(soils.WriteToText(TKSoilList::GetSoilVersion())));
}

void TKSoilTableDlg::CopyToClipboard(const TBlock& block, bool withHeadings)
{
    // Whole rows go out as a soil collection, which Paste recognises. Part of the table, a copy
    // with headings, or ColorsAsNumbers takes the base class's way.
    if (WholeRowsSelected() && !ColorsAsNumbers && !withHeadings) {
        CopyRowsAsSoilCollection();
        return;
    }
    TKTableDlg::CopyToClipboard(block, withHeadings);
}

void TKSoilTableDlg::Cut()
{
    if (!WholeRowsSelected() || ColorsAsNumbers) {
        TKTableDlg::Cut();
        return;
    }
    // Copying has to come first, as the rows are read from the grid that DeleteRows then changes.
    CopyRowsAsSoilCollection();
    DeleteRows();
}

void TKSoilTableDlg::Paste()
{
    DeleteBlankCurrentRow();
    if (CurrentColumn() == Grid().NameColumn && !CheckCurrentName()) return;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // The first line decides: a soil collection is read as materials, other text goes to the base
    // class as cells. Both kinds of line end are handled, and text without one is compared whole.
    const std::string first = Trim(text.substr(0, text.find_first_of("\r\n")));
    if (first == "[SOIL COLLECTION]") PasteSoilCollection(text);
    else TKTableDlg::Paste();
    try {
        CheckTable();
    } catch (const EKTableError&) {
    }
    Changed();
}

void TKSoilTableDlg::PasteSoilCollection(const std::string& text)
{
    TKSoilList soils;
    soils.SetSoilDefinition(&definition_);
    // Nothing has been added yet, so text that cannot be read leaves the table as it was.
    if (!soils.ReadFromText(text, TKSoilList::GetSoilVersion())) return;
    TKTableGrid& g = Grid();
    for (int i = 0; i < soils.Count(); ++i) {
        // Once the table is full, the rest of the pasted materials is left out.
        if (g.RowCount() >= MaxRows()) break;
        const int row = g.RowCount() + 1;
        g.SetRowCount(row);
        // The pasted material keeps also what the table does not show.
        originals_.push_back(TKSoil::CreateCopy(&soils.GetSoil(i)));
        // The identifier continues behind the existing ones: with three originals the first pasted
        // material gets 3. CheckTable then finds it through SoilOfRow like any other.
        originals_.back()->SetIndex(static_cast<int>(originals_.size()) - 1);
        FillRowFromSoil(*originals_.back(), row);
        // A pasted name that is already in the table is changed instead of refused, so pasting a
        // copied row beside its source works.
        if (g.NameColumn > 0) g.MakeNameUnique(g.NameColumn, row);
    }
    RefreshTable();
    NumberRows();
    if (g.RowCount() > 0) SetCurrentCell(std::max(g.NameColumn, g.GetFirstDataColumn()), g.RowCount());
}

void TKSoilTableDlg::GetCellText(int row, int column, std::string& text) const
{
    TKTableDlg::GetCellText(row, column, text);
}

void TKSoilTableDlg::SetCellText(int row, int column, const std::string& text)
{
    TKTableDlg::SetCellText(row, column, text);
    // The column comes in as the number the user sees and is turned into the grid's own before it
    // is compared with NameColumn.
    const int c = Grid().GetColumnOfVisibleNumber(column);
    if (c == Grid().NameColumn && row >= 1 && row <= Grid().RowCount()) Grid().MakeNameUnique(c, row);
}

// ---- Match material ----------------------------------------------------------------------------------------

void TKSoilTableDlg::MatchMaterial()
{
    // Stores open edits first and brings the identifiers up to date. If the table has a mistake
    // this throws, and the dialog does not open.
    CheckTable();
    const int row = CurrentRow();
    if (row < 1) {
        ShowMessageDialog(UIText(SSoilTableSelectRow), TMsgDlgType::mtWarning, mbOK, 0);
        return;
    }
    // The whole material of the row: what the match does not set keeps its value.
    std::unique_ptr<TKSoil> soil = SoilOfRow(row);
    StoreRowInSoil(*soil, row);
    const int cohesion = ColumnOf("SoilCohesion"), phi = ColumnOf("SoilPhi");
    // The two values the dialog searches with come straight from the cells, provided the
    // parameters have a column.
    if (cohesion > 0) soil->SoilCohesion = Grid().GetCellFloat(cohesion, row);
    if (phi > 0) soil->SoilPhi = Grid().GetCellFloat(phi, row);
    TKMatchMaterialDlg dialog(this);
    dialog.TableFileName = TableFileName;
    dialog.SetSoil(std::move(soil));
    // A function set in RunMatchDialog takes the place of the modal loop and returns the same kind
    // of result.
    const int result = RunMatchDialog ? RunMatchDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted || !dialog.CopyChosen()) return;
    // StoreRowInSoil gave the soil the row's identifier as its index, so filling the row writes
    // the same identifier back and the row keeps its original.
    FillRowFromSoil(*dialog.Soil(), row);
    RefreshTable();
    CheckTable();
    Changed();
}
