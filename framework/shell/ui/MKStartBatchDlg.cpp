/*
 * Lets the user pick the folder for a batch run and writes the choice back to the program
 * settings. The constructor fills the controls from those settings, browsing or typing changes
 * only the edit field, and OkButtonClick is where the settings are changed, after the folder has
 * passed its check. The settings object is held by reference, so it must outlive the dialog.
 */
#include "MKStartBatchDlg.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "MKDialogTypes.h"
#include "MKMainFormStrings.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKUtils.h"
#include "MKWindowPlacement.h"

namespace fs = std::filesystem;

std::function<std::string(const std::string&, const std::string&)> TKStartBatchDlg::BrowseHook;

namespace {

// Drops slashes of both kinds from the end but keeps at least one character: "/data/in//" becomes
// "/data/in", while "/" and an empty text come back unchanged.
std::string WithoutTrailingSlash(std::string Folder)
{
    while (Folder.size() > 1 && (Folder.back() == '/' || Folder.back() == '\\'))
        Folder.pop_back();
    return Folder;
}

} // namespace

TKStartBatchDlg::TKStartBatchDlg(TKProgramSettings& Settings, QWidget* parent) : TKDialog(parent), settings_(Settings)
{
    setObjectName("StartBatchDlg");
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout(ClientPanel());
    DescriptionMemo = new QPlainTextEdit(ClientPanel());
    DescriptionMemo->setReadOnly(true);
    DescriptionMemo->setFrameShape(QFrame::NoFrame);
    DescriptionMemo->setFocusPolicy(Qt::NoFocus);
    DescriptionMemo->viewport()->setAutoFillBackground(false);
    // Room for three lines of text plus 8 pixels: a line spacing of 16 gives 56.
    DescriptionMemo->setFixedHeight(DescriptionMemo->fontMetrics().lineSpacing() * 3 + 8);
    auto* label = new QLabel(ClientPanel());
    label->setObjectName("FolderLabel");
    DirectoryComboBox = new QComboBox(ClientPanel());
    DirectoryComboBox->setEditable(true);
    // Typed text must not enter the list by itself, because OkButtonClick takes the items of the
    // list as the history.
    DirectoryComboBox->setInsertPolicy(QComboBox::NoInsert);
    DirectoryComboBox->setMinimumWidth(380);
    DirectoryComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setBuddy(DirectoryComboBox);
    BrowseButton = new QPushButton("...", ClientPanel());
    BrowseButton->setObjectName("BrowseButton");
    BrowseButton->setFixedWidth(BrowseButton->fontMetrics().horizontalAdvance("...") + 24);
    IncludeSubFoldersCheckBox = new QCheckBox(ClientPanel());
    grid->addWidget(DescriptionMemo, 0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(DirectoryComboBox, 1, 1);
    grid->addWidget(BrowseButton, 1, 2);
    grid->addWidget(IncludeSubFoldersCheckBox, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    IncludeSubFoldersCheckBox->setChecked(settings_.RecursiveBatch);
    for (const std::string& folder : settings_.BatchDirectories)
        DirectoryComboBox->addItem(QString::fromStdString(folder));
    // Set after the items are added, since the first item added to an empty combo box becomes its
    // current text. Without a stored folder the current directory is proposed; the error code
    // keeps a failure there from throwing and leaves the field empty.
    std::string start = settings_.BatchDirectory;
    if (start.empty()) {
        std::error_code ec;
        start = fs::current_path(ec).string();
    }
    DirectoryComboBox->setEditText(QString::fromStdString(start));
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    SetLanguageTexts();
    adjustSize();
    CenterWindowOnScreen(this);
}

TKStartBatchDlg::~TKStartBatchDlg() = default;

void TKStartBatchDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    // A call that comes before the constructor has made the controls has nothing to label yet.
    if (!DirectoryComboBox) return;
    // The caption takes one argument; it is given as empty text here, and trimming removes a blank
    // left at either end.
    setWindowTitle(QString::fromStdString(FormatPoint(UIText(SKStartBatchCaption), {std::string()})).trimmed());
    IncludeSubFoldersCheckBox->setText(QString::fromStdString(UIText(SKIncludeSubfolders)));
    if (auto* label = findChild<QLabel*>("FolderLabel")) label->setText(QString::fromStdString(UIText(SKBatchFolderLabel)));
}

// Gives the text as it stands in the edit field, with its trailing slashes; callers that need the
// bare folder strip them.
std::string TKStartBatchDlg::GetFolder() const
{
    return DirectoryComboBox->currentText().toStdString();
}

bool TKStartBatchDlg::GetIncludeSubfolders() const
{
    return IncludeSubFoldersCheckBox->isChecked();
}

void TKStartBatchDlg::ClearDescription()
{
    DescriptionMemo->clear();
}

void TKStartBatchDlg::AddDescriptionLine(const std::string& Line)
{
    DescriptionMemo->appendPlainText(QString::fromStdString(Line));
}

void TKStartBatchDlg::BrowseButtonClick()
{
    const std::string title = UIText(SKSelectBatchFolder);
    const std::string start = WithoutTrailingSlash(GetFolder());
    const std::string chosen =
        BrowseHook ? BrowseHook(title, start)
                   : QFileDialog::getExistingDirectory(this, QString::fromStdString(title), QString::fromStdString(start))
                         .toStdString();
    // An empty answer means the browser was cancelled, and the typed folder stays.
    if (!chosen.empty()) DirectoryComboBox->setEditText(QString::fromStdString(chosen));
}

void TKStartBatchDlg::OkButtonClick()
{
    // The dialog closes only through the checks below.
    OkButton()->setFocus(Qt::OtherFocusReason);
    // If the focus did not reach the button in the active window, the click is dropped before
    // anything is checked. An inactive window is let through, as it cannot be expected to hold the
    // focus.
    if (QApplication::focusWidget() != OkButton() && isActiveWindow()) return;
    const std::string typed = GetFolder();
    const std::string folder = WithoutTrailingSlash(typed);
    // With the error code a path that cannot be examined counts as no directory instead of
    // throwing. The message shows the text as typed, and the settings are still untouched at this
    // point.
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        ShowMessageDialog(FormatPoint(UIText(SKBatchFolderMissing), {typed}), TMsgDlgType::mtError, mbOK);
        return;
    }
    settings_.RecursiveBatch = GetIncludeSubfolders();
    std::vector<std::string> history;
    for (int i = 0; i < DirectoryComboBox->count(); ++i)
        history.push_back(DirectoryComboBox->itemText(i).toStdString());
    // A folder already in the list, compared by SameTextAscii, keeps its place; it is not moved to
    // the front.
    const bool known = std::any_of(history.begin(), history.end(),
                                   [&](const std::string& h) { return SameTextAscii(h, folder); });
    if (!known) {
        history.insert(history.begin(), folder);
        // At most nine: the entry at position nine goes (the oldest stays at the end).
        if (history.size() > 9) history.erase(history.begin() + 8);
    }
    settings_.BatchDirectories = history;
    settings_.BatchDirectory = folder;
    SetModalResult(mrOk);
}
