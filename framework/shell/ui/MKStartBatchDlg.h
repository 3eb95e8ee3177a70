// "Start Batch Processing": the folder of a batch run started with "/b" alone, with its
// history (the last nine folders), "Include subfolders" and the main window's explanation
// lines. It edits the preferences "Batch directory", "Batch directory list" and "Recursive
// batch" of the program settings it is given. OK refuses a folder that does not exist.
#pragma once

#include <functional>
#include <string>

#include "MKDialog.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TKProgramSettings;

class TKStartBatchDlg : public TKDialog {
public:
    TKStartBatchDlg(TKProgramSettings& Settings, QWidget* parent = nullptr);
    ~TKStartBatchDlg() override;

    QComboBox* DirectoryComboBox = nullptr;
    QPushButton* BrowseButton = nullptr;
    QCheckBox* IncludeSubFoldersCheckBox = nullptr;
    QPlainTextEdit* DescriptionMemo = nullptr;

    void SetLanguageTexts() override;
    void OkButtonClick() override;
    void BrowseButtonClick();
    std::string GetFolder() const;
    bool GetIncludeSubfolders() const;
    void ClearDescription();
    void AddDescriptionLine(const std::string& Line);

    // The folder browser (tests answer instead): the chosen folder, '' when cancelled.
    static std::function<std::string(const std::string& Title, const std::string& Start)> BrowseHook;

private:
    TKProgramSettings& settings_;
};
