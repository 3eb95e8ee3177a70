/*
 * Lets the user tick the sections of a report in a tree and choose page numbers for the table of
 * contents. Showing the dialog makes Document fill the tree through a borrowed callback, then the
 * marks are set from ReportSettings; accepting it writes the choice back there. built_ records
 * that Document holds a selection still to be ended, and FormClose, done and the destructor all
 * pass through EndSelection to end it. Document and ReportSettings are not owned: they are set
 * before showing, must stay valid while the dialog is open, and either may be null.
 */
#include "MKReportSelectionDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKMessageDialog.h"
#include "MKReportDumpFile.h"
#include "MKReportSettings.h"
#include "MKReportTreeView.h"
#include "MKReportUIStrings.h"

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

TKReportSelectionDlg::TKReportSelectionDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("KReportSelectionDlg");
    auto* main = new QHBoxLayout(ClientPanel());
    main->setContentsMargins(0, 0, 0, 0);
    selectionGroup_ = new QGroupBox(ClientPanel());
    selectionGroup_->setObjectName("SelectionGroupBox");
    auto* sel = new QVBoxLayout(selectionGroup_);
    tree_ = new TKReportTreeView(selectionGroup_);
    sel->addWidget(tree_, 1);
    auto* extra = new QHBoxLayout;
    tocPages_ = new QCheckBox(selectionGroup_);
    tocPages_->setObjectName("TOCPageNumbersCheckBox");
    selectAll_ = new QPushButton(selectionGroup_);
    selectAll_->setObjectName("SelectAllButton");
    deselectAll_ = new QPushButton(selectionGroup_);
    deselectAll_->setObjectName("DeselectAllButton");
    // In a dialog, Enter presses a focused auto-default button, so without this Enter on either
    // button would change the marks instead of accepting the dialog.
    for (QPushButton* b : {selectAll_, deselectAll_})
        b->setAutoDefault(false);
    extra->addWidget(tocPages_, 1);
    extra->addWidget(selectAll_);
    extra->addWidget(deselectAll_);
    sel->addLayout(extra);
    main->addWidget(selectionGroup_, 1);
    optionsGroup_ = new QGroupBox(ClientPanel());
    optionsGroup_->setObjectName("OptionsGroupBox");
    optionsGroup_->hide();
    main->addWidget(optionsGroup_);
    resize(620, 520);

    // A tick changed in the tree can be that of the table of contents, which decides whether the
    // page number box is enabled.
    connect(tree_, &QTreeWidget::itemChanged, this, [this] { EnableControls(); });
    connect(selectAll_, &QPushButton::clicked, this, [this] { SelectAllButtonClick(); });
    connect(deselectAll_, &QPushButton::clicked, this, [this] { DeselectAllButtonClick(); });
}

TKReportSelectionDlg::~TKReportSelectionDlg()
{
    // Covers a dialog destroyed without having been closed; after a normal close built_ is already
    // false and nothing happens.
    EndSelection();
}

void TKReportSelectionDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKSelCaption)));
    selectionGroup_->setTitle(Q(UIText(SKSelContents)));
    optionsGroup_->setTitle(Q(UIText(SKSelOptions)));
    tocPages_->setText(Q(UIText(SKSelTocPageNumbers)));
    selectAll_->setText(Q(UIText(SKSelSelectAll)));
    deselectAll_->setText(Q(UIText(SKSelDeselectAll)));
}

void TKReportSelectionDlg::FormShow()
{
    TKDialog::FormShow();
    optionsGroup_->hide();
    LoadFailed = false;
    if (Document) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Built with settings that filter nothing, so every section is offered.
        TKReportSettings unfiltered;
        // Both the settings and the callback are borrowed for the fill only. They must be put back
        // before this block ends: unfiltered is a local, and the callback captures this dialog, so
        // Document would otherwise keep references that outlive their targets.
        TKReportSettings* previous = Document->GetReportSettings();
        auto previousFill = Document->Outputs.FillSelectionTree;
        try {
            Document->SetReportSettings(&unfiltered);
            Document->Outputs.FillSelectionTree = [this](const TKReportSectionList& sections,
                                                         const std::string& caption) {
                tree_->FillTree(sections, caption);
            };
            built_ = true;
            Document->FillSelectionTree();
            DisableOwnerForm(true);
            // Without ReportSettings an empty deselection list is passed.
            tree_->SetCheckStates(ReportSettings ? ReportSettings->DeselectionList : std::vector<std::string>{});
            tree_->expandAll();
            if (tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(0));
        } catch (const Exception& e) {
            LoadFailed = true;
            built_ = false;
            // The cursor overrides form a stack. The wait cursor is swapped for an arrow while the
            // message is open, so exactly one override is left for the restore after the catch, as
            // on the path without an error.
            QGuiApplication::restoreOverrideCursor();
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            ShowMessageDialog(e.Message(), TMsgDlgType::mtError, mbOK);
            // Rejecting waits for the event loop, so the rest of FormShow, including the restoring
            // of Document, runs first. Having this as context drops the call if the dialog is
            // destroyed before then.
            QTimer::singleShot(0, this, [this] { reject(); });
        }
        Document->Outputs.FillSelectionTree = previousFill;
        Document->SetReportSettings(previous);
        QGuiApplication::restoreOverrideCursor();
    }
    tocPages_->setChecked(ReportSettings && ReportSettings->HasTOCPageNumbers);
    EnableControls();
    tree_->setFocus();
}

void TKReportSelectionDlg::SelectAllButtonClick()
{
    tree_->SetAllChecked(true);
    EnableControls();
}

void TKReportSelectionDlg::DeselectAllButtonClick()
{
    tree_->SetAllChecked(false);
    EnableControls();
}

void TKReportSelectionDlg::EnableControls()
{
    // The box is usable only with a fully checked contents node; a missing or partially checked
    // node disables it. Its tick is kept while disabled, and OkButtonClick stores that tick as it
    // stands.
    tocPages_->setEnabled(tree_->TocNode && tree_->TocNode->checkState(0) == Qt::Checked);
}

void TKReportSelectionDlg::OkButtonClick()
{
    TKDialog::OkButtonClick();
    // The base class decides the result first; with anything but mrOk the settings stay as they
    // were.
    if (ModalResult() != mrOk || !ReportSettings) return;
    ReportSettings->DeselectionList = tree_->GetDeselected();
    ReportSettings->HasTOCPageNumbers = tocPages_->isChecked();
    ReportSettings->IsTotalContentSelected = false;
    // A full selection is stored as an empty list plus the flag, so it names no sections. The flag
    // is reset above because an earlier full selection may have left it true.
    if (tree_->IsAllChecked()) {
        ReportSettings->DeselectionList.clear();
        ReportSettings->IsTotalContentSelected = true;
    }
}

void TKReportSelectionDlg::EndSelection()
{
    // Clearing built_ makes repeated calls harmless, so done followed by FormClose ends the
    // selection once.
    if (built_ && Document && !LoadFailed) Document->EndSelection();
    built_ = false;
}

void TKReportSelectionDlg::FormClose()
{
    TKDialog::FormClose();
    EndSelection();
    DisableOwnerForm(false);
}

void TKReportSelectionDlg::done(int result)
{
    // OK and Cancel close without a close event: the selection ends here as well.
    EndSelection();
    DisableOwnerForm(false);
    TKDialog::done(result);
}
