/*
 * Builds the plain-text window around a TKTextLinesView, which holds the text as a line source
 * that is replaced as a whole. Loading puts a file source or lines in memory into it; printing
 * takes a full copy of the lines, while exporting reads them in batches. The clipboard commands
 * work through the view's selection. Failures of loading, copying, printing and exporting end in a
 * message here and are not thrown on to the caller for the exceptions caught.
 */
#include "MKFileLimits.h"
#include "MKCommandTable.h"
#include "MKTextView.h"

#include <filesystem>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QVBoxLayout>

#include "MKFrameForm.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKPrintReport.h"
#include "MKWindowUtils.h"
#include "MKProjectSettings.h"
#include "MKReportUIStrings.h"
#include "MKTextFile.h"
#include "MKTextLines.h"
#include "MKTextLinesView.h"
#include "MKNumbers.h"
#include "MKProjectFiles.h"

// Shared by all windows. When set, it takes the place of the file dialog in ExportActionExecute.
std::function<std::string(const std::string&)> TKTextView::ExportDialogHook;

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TKTextView::TKTextView(QWidget* owner)
    : TKForm(owner), HeaderFont(QStringLiteral("Liberation Sans"), 10), FooterFont(QStringLiteral("Liberation Sans"), 10)
{
    setObjectName("KTextView");
    setWindowFlag(Qt::Window);
    // Closing the window deletes it, so a pointer kept by a caller is not valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    ArrowNavigation = false;
    edit_ = new TKTextLinesView(this);
    edit_->setObjectName("RichEdit");
    // TKTextLinesView gives each character the same width, so its font must be a fixed-pitch one.
    // The style hint asks for such a font where the named one is not installed.
    QFont mono(QStringLiteral("Liberation Mono"), 8);
    mono.setStyleHint(QFont::Monospace);
    edit_->setFont(mono);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);

    popup_ = new QMenu(this);
    cut_ = popup_->addAction(Q(UIText(SKTvCut)));
    cut_->setObjectName("CutItem");
    copy_ = popup_->addAction(Q(UIText(SKTvCopy)));
    copy_->setObjectName("CopyItem");
    paste_ = popup_->addAction(Q(UIText(SKTvPaste)));
    paste_->setObjectName("PasteItem");
    TKCommandTable& commands = TKCommandTable::Own(this);
    // The text is read-only: Cut and Paste are never shown (PopupMenuPopup).
    commands.Add(cut_, "TextCut", TKPageEffect::None, [] {});
    commands.Add(copy_, "TextCopy", TKPageEffect::None, [this] { CopySelection(); });
    commands.Add(paste_, "TextPaste", TKPageEffect::None, [] {});
    edit_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The items are brought up to date with the selection before the menu opens, and the point is
    // turned from the view's coordinates into the screen's.
    connect(edit_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenuPopup();
        popup_->popup(edit_->mapToGlobal(at));
    });

    HeaderText = OutputText(SKTvHeaderText);
    FooterText = OutputText(SKTvFooterText);
    resize(760, 560);
}

TKTextView::~TKTextView() = default;

void TKTextView::AfterShow()
{
    TKForm::AfterShow();
    if (FillClientArea) FillOwnerClientArea();
}

void TKTextView::Clear()
{
    edit_->SetSource(nullptr);
}

// The limit is shown in units of 2^20 bytes: kMaxClipboardBytes shifted by 20 is 256.
void TKTextView::CopySelection()
{
    if (!edit_->Copy())
        ShowMessageDialog(FormatPoint(UIText(SKTvClipboardTooLarge),
                                      {static_cast<int>(TKTextLinesView::kMaxClipboardBytes >> 20)}),
                          TMsgDlgType::mtError, mbOK);
}

// Clears first, so a file that cannot be loaded leaves an empty view. LoadFileLines called by
// itself keeps the text shown before.
bool TKTextView::LoadFile(const std::string& fileName)
{
    Clear();
    return LoadFileLines(fileName);
}

// The source is opened completely before the view or fileName_ is touched, so both keep their old
// state on failure. An empty name or an absent file returns false without a message and with an
// empty loadError_.
bool TKTextView::LoadFileLines(const std::string& fileName)
{
    loadError_.clear();
    if (fileName.empty()) return false;
    std::unique_ptr<TKFileTextLines> lines;
    try {
        lines = TKFileTextLines::OpenIfExists(fileName, FileKind);
        if (!lines) return false;
    } catch (const ETextFileError& e) {
        // Refused (too large for its kind, no regular file, a link not followed) or unreadable:
        // said at once, and nothing of it is shown.
        loadError_ = e.what();
        ShowMessageDialog(loadError_, TMsgDlgType::mtError, mbOK);
        return false;
    }
    fileName_ = fileName;
    // The view becomes the owner of the source; lines is null from here on.
    edit_->SetSource(std::move(lines));
    return true;
}

void TKTextView::LoadLines(const std::vector<std::string>& lines)
{
    Clear();
    AddLines(lines);
}

// Puts the old and new lines together in a new source in memory. Text from a file is thereby read
// in whole, each call copies all the lines, and SetSource moves the caret and the top back to the
// start.
void TKTextView::AddLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> all = Lines();
    all.insert(all.end(), lines.begin(), lines.end());
    edit_->SetSource(std::make_unique<TKMemoryTextLines>(std::move(all)));
}

std::uint64_t TKTextView::LineCount() const
{
    return edit_->LineCount();
}

// Reads the whole text into memory, which for a large file takes far more than the view itself;
// ExportTo therefore goes by batches.
std::vector<std::string> TKTextView::Lines() const
{
    TKTextLines* source = edit_->Source();
    if (!source) return {};
    return source->Lines(0, static_cast<std::size_t>(source->Count()));
}

void TKTextView::SetWordWrap(bool value)
{
    wordWrap_ = value;
    edit_->SetWordWrap(value);
}

// Fills the shared print report before printing. Without a project its orientation and margins
// stay as they were last set.
void TKTextView::PrintActionExecute()
{
    TKPrintReport& pr = GlobalPrintReport();
    if (HasProjectSettings()) {
        const TKProjectSettings& ps = ProjectSettings();
        pr.Orientation = ps.GetPageOrientation(2);
        pr.MarginLeft = ps.GetPageMarginLeft(2);
        pr.MarginRight = ps.GetPageMarginRight(2);
        pr.MarginTop = ps.GetPageMarginTop(2);
        pr.MarginBottom = ps.GetPageMarginBottom(2);
    }
    pr.PrintTitle = fileName_;
    pr.UsePrintDialog = true;
    pr.HeaderFont = HeaderFont;
    pr.FooterFont = FooterFont;
    pr.HeaderText = HeaderText;
    pr.FooterText = FooterText;
    pr.RuleUnderHeader = RuleUnderHeader;
    pr.RuleAboveFooter = RuleAboveFooter;
    // Lines() is inside the try as well, so an error while the source is read is shown like one
    // from printing.
    try {
        pr.Print(this, Lines());
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

// The selection serves as the means of copying: whatever was selected before is lost, and the
// caret is left at the end of the text.
void TKTextView::ExportClipboardActionExecute()
{
    edit_->SelectAll();
    CopySelection();
    edit_->ClearSelection();
}

// Commit comes after the last line, so an exception while reading or writing skips it.
bool TKTextView::ExportTo(const std::string& fileName)
{
    try {
        TKTextWriter w = TKTextWriter::CreateFile(fileName, TKEncodingPolicy::Replace);
        // A batch of lines at a time from the view's file.
        if (TKTextLines* source = edit_->Source())
            for (std::uint64_t at = 0; at < source->Count();) {
                const std::vector<std::string> batch = source->Lines(at, 4096);
                // A source that returns nothing before its count is reached ends the loop, which
                // otherwise would not advance.
                if (batch.empty()) break;
                for (const std::string& l : batch)
                    w.WriteLine(l);
                // Advances by the lines received, which may be fewer than asked for.
                at += batch.size();
            }
        w.Commit();
    } catch (const Exception&) {
        ShowMessageDialog(UIText(SKTvWriteError), TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

void TKTextView::ExportActionExecute()
{
    std::string proposed;
    if (HasGlobals()) {
        std::filesystem::path p(Globals().GetInputFileName());
        // The input file's name without its extension: "run.dat" proposes "run", to which the
        // dialog adds its txt suffix.
        proposed = p.replace_extension().string();
    }
    std::string name;
    if (ExportDialogHook) {
        name = ExportDialogHook(proposed);
        // The hook skips the dialog, so the question about replacing a file is asked here.
        if (!ConfirmReplaceFile(name)) return;
    } else {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setNameFilter(Q(UIText(SKTvTextFilter)));
        dialog.selectFile(Q(proposed));
        name = ExecSaveFileDialog(dialog);
    }
    if (name.empty()) return;
    if (ExportTo(name)) ShowExportComplete(this, name);
}

// Called before the menu is shown. Copy is enabled by the selection, whereas Cut and Paste are
// hidden whatever the selection is.
void TKTextView::PopupMenuPopup()
{
    const bool selected = edit_->HasSelection();
    cut_->setEnabled(selected);
    copy_->setEnabled(selected);
    cut_->setVisible(false);
    paste_->setVisible(false);
}

TKLogMessagesForm::TKLogMessagesForm(QWidget* owner) : TKTextView(owner)
{
    setObjectName("KLogMessagesForm");
    // FileKind is read when a file is opened, so it has to be set before the first load.
    FileKind = file_kinds::Log;
    // A message (an import summary's advice) is read whole at the window's width.
    SetWordWrap(true);
}

void TKLogMessagesForm::SetLanguageTexts()
{
    TKTextView::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKTvLogMessages)));
}
