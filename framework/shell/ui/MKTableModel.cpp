/*
 * Feeds the cells of a TKTableGrid to a Qt table view and supplies the view's cell editors and
 * tool bar icons. The grid holds the only copy of the data: the model reads it on demand and
 * writes edits straight back. An edit travels from the editor through the delegate's setModelData
 * to the model's setData, which stores the text, has the dialog check it, then notifies the view
 * and updates the tool buttons. The dialog also decides cell colours, hints and the read-only
 * state. Code that changes the grid directly has to call CellChanged or Reset, or the view keeps
 * showing the old contents.
 */
#include "MKTableModel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "MKNumbers.h"
#include "MKTableDlg.h"
#include "MKTableGrid.h"

TKTableModel::TKTableModel(TKTableDlg& dialog, TKTableGrid& grid) : dialog_(dialog), grid_(grid) {}

int TKTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children, so only the root
    // reports rows.
    return parent.isValid() ? 0 : grid_.RowCount();
}

int TKTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.ColumnCount();
}

QVariant TKTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // Qt counts from 0 and the grid from 1: model cell (0, 0) is grid column 1, row 1.
    const int c = index.column() + 1, r = index.row() + 1;
    const auto& column = grid_.Column(c);
    const bool check = column.ControlType == TKControlType::Check;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A check column gives no text in either role, or its "0" or "1" would appear beside the
        // box. For a coloured cell only DisplayRole is emptied; EditRole still returns the text,
        // so an editor opens with the real value.
        if (check) return {};
        // A cell with a colour of its own shows the colour only.
        if (TColor color = 0; role == Qt::DisplayRole && dialog_.GetCellColor(c, r, color)) return {};
        return QString::fromStdString(grid_.Cell(c, r));
    case Qt::CheckStateRole:
        if (!check) return {};
        {
            int v = 0;
            // Any nonzero integer counts as checked; an empty or non-numeric cell shows as
            // unchecked.
            return TryStrToInt(grid_.Cell(c, r), v) && v != 0 ? Qt::Checked : Qt::Unchecked;
        }
    case Qt::TextAlignmentRole:
        if (column.Mask != TKColumnMask::None) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole: {
        const std::string hint = dialog_.GetCellHint(c, r);
        if (hint.empty()) return {};
        return QString::fromStdString(hint);
    }
    case Qt::BackgroundRole:
        // The colour has red in its lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. It
        // is tried first, so a cell's own colour wins over the button shade of locked cells.
        if (TColor color = 0; dialog_.GetCellColor(c, r, color))
            return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
        // The dialog's read-only mode is not tested here, so it blocks editing through flags()
        // without shading the cells.
        if (!grid_.IsCellEditable(c, r) || (grid_.RowNumberColumn && c == 1))
            return dialog_.palette().color(QPalette::Button);
        return {};
    default: return {};
    }
}

bool TKTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid()) return false;
    const int c = index.column() + 1, r = index.row() + 1;
    // A click on a check box stores "1" or "0" and skips the dialog's end-of-edit check, which
    // only text edits go through.
    if (role == Qt::CheckStateRole) {
        grid_.SetCell(c, r, value.toInt() == Qt::Checked ? "1" : "0");
    } else if (role == Qt::EditRole) {
        grid_.SetCell(c, r, value.toString().toStdString());
        // The value must already be in the grid here, as the dialog is given only the cell's
        // position. The result is true even for a refused value; the dialog keeps that state in
        // CellEditRefused.
        dialog_.TableTopGridEndCellEdit(c, r);
    } else {
        return false;
    }
    // Sent after the check, so that the view repaints with whatever text the check and the mask
    // left in the cell.
    CellChanged(c, r);
    dialog_.UpdateToolButtons();
    return true;
}

QVariant TKTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers, and a horizontal section beyond the last column, fall through to the plain
    // number, counted from 1.
    if (orientation == Qt::Horizontal && section < grid_.ColumnCount())
        return QString::fromStdString(grid_.Column(section + 1).Caption);
    return QString::number(section + 1);
}

Qt::ItemFlags TKTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const int c = index.column() + 1, r = index.row() + 1;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const bool editable = !dialog_.IsReadOnly() && grid_.IsCellEditable(c, r) && !(grid_.RowNumberColumn && c == 1);
    // Check columns become checkable instead of editable, so the view toggles the box and opens no
    // text editor over it.
    if (editable) f |= grid_.Column(c).ControlType == TKControlType::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

void TKTableModel::Reset()
{
    // Nothing happens between the two calls because the grid has already changed. The view then
    // rereads everything and loses its selection and current cell, which the caller must restore
    // if needed.
    beginResetModel();
    endResetModel();
}

void TKTableModel::CellChanged(int column, int row)
{
    const QModelIndex i = index(row - 1, column - 1);
    emit dataChanged(i, i);
}

// ---- The delegate ----------------------------------------------------------------------------

namespace {

// The keypad's decimal key types the program's separator in a cell.
class TKCellEditFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the keypad's key is replaced; a period or comma from the main keyboard goes to the
        // line edit as typed.
        if (!(key->modifiers() & Qt::KeypadModifier) || (key->key() != Qt::Key_Period && key->key() != Qt::Key_Comma))
            return false;
        // insert() replaces any selected text and still obeys the validator, so a second separator
        // is rejected. Returning true stops the original key from being typed as well.
        if (auto* edit = dynamic_cast<QLineEdit*>(watched)) edit->insert(QString(QChar::fromLatin1(GetDecimalSeparator())));
        return true;
    }
};

QString MaskPattern(TKColumnMask mask)
{
    const QString sep = QRegularExpression::escape(QString(QChar::fromLatin1(GetDecimalSeparator())));
    // Either separator is accepted while typing: the cell check reads both.
    const QString anySep = "[" + sep + (sep == "." ? "," : "\\.") + "]";
    // Every part is optional, so that a half-typed value is never blocked: "-" passes as Int and
    // "1e-" as Expo. A text that passes is therefore not necessarily a number, and the cell check
    // must still decide that.
    switch (mask) {
    case TKColumnMask::Float: return "[+-]?\\d*" + anySep + "?\\d*";
    case TKColumnMask::Int: return "[+-]?\\d*";
    case TKColumnMask::Expo: return "[+-]?\\d*" + anySep + "?\\d*([eE][+-]?\\d*)?";
    case TKColumnMask::None: break;
    }
    return {};
}

}  // namespace

TKTableDelegate::TKTableDelegate(TKTableGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

QWidget* TKTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto& column = grid_.Column(index.column() + 1);
    if (column.ButtonType == TKButtonType::Combo) {
        auto* combo = new QComboBox(parent);
        for (const auto& item : column.ComboItems) combo->addItem(QString::fromStdString(item));
        // The list opens tall enough for all its items; the lower bound of 1 covers a column
        // without items.
        combo->setMaxVisibleItems(std::max(1, static_cast<int>(column.ComboItems.size())));
        return combo;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // A MaxLength of 0 or less leaves Qt's own default limit in place.
    if (column.MaxLength > 0) edit->setMaxLength(column.MaxLength);
    if (column.Mask != TKColumnMask::None && !column.IsTextColumn) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The validator and the key filter are children of the line edit and are deleted with it
        // when the editor closes.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(MaskPattern(column.Mask)), edit));
        edit->installEventFilter(new TKCellEditFilter(edit));
    }
    (void)option;
    return edit;
}

void TKTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = dynamic_cast<QComboBox*>(editor)) {
        const int i = combo->findText(text);
        // A text missing from the list, such as that of an empty cell, selects the first item, and
        // ending the edit then stores that item.
        combo->setCurrentIndex(i >= 0 ? i : 0);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TKTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = dynamic_cast<QComboBox*>(editor)) {
        // Going through setData with EditRole, rather than writing to the grid, is what triggers
        // the dialog's cell check.
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    if (auto* edit = dynamic_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// ---- Tool icons ------------------------------------------------------------------------------

QIcon TableToolIcon(TKTableIcon kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor frame(70, 70, 70), fill(255, 255, 255), mark(30, 120, 30), cross(190, 30, 30);
    // Three table rows with tops at y = 1, 6 and 11, each five pixels high with its outline, so
    // the last ends on the pixmap's bottom line, 15. The row at the given index is tinted.
    auto rows = [&](int highlighted) {
        for (int i = 0; i < 3; ++i) {
            p.setPen(frame);
            p.setBrush(i == highlighted ? QColor(255, 230, 140) : fill);
            p.drawRect(1, 1 + i * 5, 10, 4);
        }
    };
    auto plus = [&](int x, int y) {
        p.setPen(QPen(mark, 2));
        p.drawLine(x - 3, y, x + 3, y);
        p.drawLine(x, y - 3, x, y + 3);
    };
    auto sheet = [&](int x, int y) {
        p.setPen(frame);
        p.setBrush(fill);
        p.drawRect(x, y, 8, 10);
        p.drawLine(x + 2, y + 3, x + 6, y + 3);
        p.drawLine(x + 2, y + 6, x + 6, y + 6);
    };
    switch (kind) {
    case TKTableIcon::InsertRow: rows(1); plus(13, 8); break;
    case TKTableIcon::AddRow: rows(2); plus(13, 13); break;
    case TKTableIcon::DeleteRow:
        rows(1);
        p.setPen(QPen(cross, 2));
        p.drawLine(10, 5, 15, 10);
        p.drawLine(15, 5, 10, 10);
        break;
    case TKTableIcon::Cut:
        p.setPen(QPen(frame, 1));
        p.drawLine(4, 1, 10, 10);
        p.drawLine(11, 1, 5, 10);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(1, 10, 5, 5);
        p.drawEllipse(9, 10, 5, 5);
        break;
    // Drawing order matters: the second sheet is filled and covers the corner of the first.
    case TKTableIcon::Copy: sheet(1, 1); sheet(6, 5); break;
    case TKTableIcon::CopyWithHeaders:
        sheet(1, 1);
        sheet(6, 5);
        // The header band covers y = 5 to 7 of the front sheet, just above its first text line at
        // y = 8.
        p.fillRect(6, 5, 9, 3, QColor(40, 90, 170));
        break;
    case TKTableIcon::Paste:
        p.setPen(frame);
        p.setBrush(QColor(200, 160, 100));
        p.drawRect(1, 2, 10, 13);
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(4, 0, 4, 3);
        sheet(7, 5);
        break;
    }
    return QIcon(pixmap);
}
