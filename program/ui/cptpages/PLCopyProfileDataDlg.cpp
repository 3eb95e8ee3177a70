/*
 * Offers the profiles of a project by name and turns the marked names back into profile items. The
 * caller sets Profiles, Current, Direction and Selection before the dialog runs. FormShow then
 * fills the list and takes the selection mode from Direction, and OkButtonClick looks up each
 * marked name and appends the item found. The list holds only names, so the profiles must keep
 * their names while the dialog is open.
 */
#include "PLCopyProfileDataDlg.h"
#include "MKCommandTable.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "PLGeometry1DWithCPTList.h"

TPLCopyProfileDataDlg::TPLCopyProfileDataDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("CopyProfileDataDlg");
    setWindowTitle("Additional Data - Copy Profiles");
    resize(251, 296);
    auto* layout = new QVBoxLayout(ClientPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    ProfilesGroupBox = new QGroupBox("Profiles", ClientPanel());
    auto* box = new QVBoxLayout(ProfilesGroupBox);
    ProfilesListBox = new QListWidget(ProfilesGroupBox);
    ProfilesListBox->setObjectName("ProfilesListBox");
    ProfilesListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    box->addWidget(ProfilesListBox);
    layout->addWidget(ProfilesGroupBox);
    SelectPopupMenu = new QMenu(this);
    SelectPopupMenu->setObjectName("SelectPopupMenu");
    SelectAllItem = SelectPopupMenu->addAction("Select &All");
    SelectAllItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The action is also added to the list itself below, so with this context Ctrl+A works while
    // the list has the focus, without the menu being open.
    SelectAllItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    InvertSelectionItem = SelectPopupMenu->addAction("&Invert Selection");
    ProfilesListBox->addAction(SelectAllItem);
    TKCommandTable::Own(this).Add(SelectAllItem, "CopyProfileDataSelectAllItem", TKPageEffect::None, [this] { SelectAllItemClick(); });
    TKCommandTable::Own(this).Add(InvertSelectionItem, "CopyProfileDataInvertSelectionItem", TKPageEffect::None, [this] { InvertSelectionItemClick(); });
    connect(ProfilesListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { SelectPopupMenu->popup(ProfilesListBox->mapToGlobal(at)); });
}

void TPLCopyProfileDataDlg::FormShow()
{
    TKDialog::FormShow();
    ProfilesListBox->clear();
    if (Profiles)
        for (int i = 0; i < Profiles->Count(); ++i) {
            const TPLGeometry1DWithCPT* item = Profiles->GetItem(i);
            if (item && item != Current)
                ProfilesListBox->addItem(QString::fromStdString(item->GetName()));
        }
    if (Direction == 1) {
        setWindowTitle("Additional Data - Copy from Profiles");
        ProfilesListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        setWindowTitle("Additional Data - Copy to Profiles");
        ProfilesListBox->setSelectionMode(QAbstractItemView::MultiSelection);
        // Copying to others starts with every listed profile marked. The mode has to be set first,
        // because selectAll does nothing in single selection, the mode a new list has.
        ProfilesListBox->selectAll();
    }
}

void TPLCopyProfileDataDlg::SelectAllItemClick()
{
    if (ProfilesListBox->selectionMode() == QAbstractItemView::SingleSelection)
        return;
    ProfilesListBox->selectAll();
}

void TPLCopyProfileDataDlg::InvertSelectionItemClick()
{
    // With A, B and C listed for copying to and only A marked, B and C are marked afterwards.
    for (int i = 0; i < ProfilesListBox->count(); ++i) {
        QListWidgetItem* item = ProfilesListBox->item(i);
        item->setSelected(!item->isSelected());
    }
}

void TPLCopyProfileDataDlg::OkButtonClick()
{
    // The base call comes first because ModalResult is read right after it; without mrOk,
    // Selection stays untouched. Items are appended to what Selection already holds.
    TKDialog::OkButtonClick();
    if (ModalResult() != mrOk || !Profiles || !Selection)
        return;
    for (int i = 0; i < ProfilesListBox->count(); ++i) {
        QListWidgetItem* entry = ProfilesListBox->item(i);
        if (!entry->isSelected())
            continue;
        if (TPLGeometry1DWithCPT* item = Profiles->FindProfileItem(entry->text().toStdString()))
            Selection->push_back(item);
    }
}
