// The plain-text window: a read-only text area in a fixed-pitch font that shows a text file or
// a list of lines (a file through its line index: only the lines in view are read, so that a
// file of any size its kind accepts opens at once and holds only its index), prints them (GlobalPrintReport, with header and footer), copies them to the
// clipboard and exports them to a text file. The report text views, the log messages and the
// license agreement derive from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QFont>

#include "MKFileLimits.h"
#include "MKForm.h"

class QAction;
class QMenu;
class TKTextLinesView;

class TKTextView : public TKForm {
public:
    explicit TKTextView(QWidget* owner = nullptr);
    ~TKTextView() override;

    bool FillClientArea = true;
    QFont HeaderFont;
    QFont FooterFont;
    std::string HeaderText;
    std::string FooterText;
    bool RuleUnderHeader = true;
    bool RuleAboveFooter = true;

    // What the view reads its file as: its limit and whether a link is followed.
    TKFileKind FileKind = file_kinds::Text;

    // Clears the view and loads the file (of FileKind, through the opener); false when it does
    // not exist (the view stays empty) or is refused: the refusal, which names the limit or what
    // the name is instead of a file, is shown in a message and kept in LoadError().
    bool LoadFile(const std::string& fileName);
    void LoadLines(const std::vector<std::string>& lines);
    void Clear();
    bool LoadFileLines(const std::string& fileName);
    void AddLines(const std::vector<std::string>& lines);
    void SetWordWrap(bool value);
    bool WordWrap() const { return wordWrap_; }
    const std::string& LoadedFileName() const { return fileName_; }
    // Why the last file was not loaded; '' when it was, or when there was none.
    const std::string& LoadError() const { return loadError_; }
    // Every line shown (a test's or a small view's look at them; a file view reads them all).
    std::vector<std::string> Lines() const;
    std::uint64_t LineCount() const;

    bool CanCopyToClipboard() override { return true; }
    bool CanPrint() override { return true; }
    bool CanExport() override { return true; }

    void AfterShow() override;
    virtual void PrintActionExecute();
    virtual void ExportClipboardActionExecute();
    virtual void ExportActionExecute();
    // Writes the lines to `fileName` (through a temporary file), as they are read from the view's
    // file; shows "OutputFile Write Error" and returns false when that fails.
    bool ExportTo(const std::string& fileName);
    void PopupMenuPopup();

    TKTextLinesView* RichEdit() const { return edit_; }
    QAction* CutItem() const { return cut_; }
    QAction* CopyItem() const { return copy_; }
    QAction* PasteItem() const { return paste_; }

    // For tests: the export save dialog (empty: cancelled).
    static std::function<std::string(const std::string& proposed)> ExportDialogHook;

private:
    // Copies the selection; a message when it is too large for the clipboard.
    void CopySelection();
    TKTextLinesView* edit_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    std::string fileName_;
    std::string loadError_;
    bool wordWrap_ = false;
};

// The project log.
class TKLogMessagesForm : public TKTextView {
public:
    explicit TKLogMessagesForm(QWidget* owner = nullptr);
    void SetLanguageTexts() override;
};
