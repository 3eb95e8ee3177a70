// The item model and the delegate of the table dialog's grid (inside this library only).
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class TKTableDlg;
class TKTableGrid;

// The cells of a TKTableGrid for a QTableView: column c of the grid is model column c - 1, row r
// model row r - 1. A check column shows a check box; a finished edit runs the dialog's cell check.
class TKTableModel : public QAbstractTableModel {
public:
    TKTableModel(TKTableDlg& dialog, TKTableGrid& grid);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void Reset();
    void CellChanged(int column, int row);

private:
    TKTableDlg& dialog_;
    TKTableGrid& grid_;
};

// Editors by column kind: a line edit that accepts what the column's mask allows (the keypad's
// decimal key types the program's separator), a drop-down list for combo columns.
class TKTableDelegate : public QStyledItemDelegate {
public:
    TKTableDelegate(TKTableGrid& grid, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TKTableGrid& grid_;
};

// The tool bar's pictures, drawn here.
enum class TKTableIcon { InsertRow, AddRow, DeleteRow, Cut, Copy, CopyWithHeaders, Paste };
QIcon TableToolIcon(TKTableIcon kind);
