// A child window of the main window that shows a text file read-only ("View Input File"),
// in a fixed-pitch font; its whole text can be copied to the clipboard (File > Copy Active
// Window to Clipboard).
#pragma once

#include <string>
#include <vector>

#include "MKChildWindowOutput.h"
#include "MKForm.h"

class QPlainTextEdit;

class TKFileTextForm : public TKForm, public TKChildWindowOutput {
public:
    explicit TKFileTextForm(QWidget* parent = nullptr);
    ~TKFileTextForm() override;

    // Reads FileName (UTF-8 or Windows-1252); a file that cannot be read shows why.
    void LoadFile(const std::string& FileName);
    // Shows Lines (the file name stays as it was).
    void SetLines(const std::vector<std::string>& Lines);
    const std::string& FileName() const { return fileName_; }
    QPlainTextEdit* TextEdit() const { return text_; }

    bool CanCopyToClipboard() override { return true; }
    void ExportClipboardActionExecute() override;

private:
    QPlainTextEdit* text_ = nullptr;
    std::string fileName_;
};
