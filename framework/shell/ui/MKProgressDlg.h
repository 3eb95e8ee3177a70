// The batch progress window: how many files are done ("Processed: 2 of 5 files."), the current
// file and the progress of its calculation, a running log, and Abort; Close appears when the
// last file is done or after an abort. One instance per process, made by the main window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MKForm.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TKProgressDlg : public TKForm {
public:
    explicit TKProgressDlg(QWidget* parent = nullptr);
    ~TKProgressDlg() override;

    QWidget* ProgressBarPanel = nullptr;
    QWidget* MajorProgressPanel = nullptr;
    QLabel* MajorProgressbarLabel = nullptr;
    QProgressBar* MajorProgressBar = nullptr;
    QWidget* MinorProgressPanel = nullptr;
    QLabel* MinorProgressbarLabel = nullptr;
    QProgressBar* MinorProgressBar = nullptr;
    QPlainTextEdit* LogRichEdit = nullptr;
    QWidget* ButtonPanel = nullptr;
    QPushButton* AbortButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // Called by Abort with the abort flag, which it may set (it asks the user).
    std::function<void(bool& Abort)> OnAbort;
    bool AbortFlag = false;

    void SetLanguageTexts() override;
    void FormShow() override;
    virtual void SetMajorPosition(int Value);
    virtual void SetMinorPosition(int Value);
    virtual void SetPositions(double Major, double Minor);
    virtual void AddLogLine(const std::string& Line);
    virtual void AddLogLines(const std::vector<std::string>& Lines);
    void ShowCloseButton();
    void SetCurrentFileName(const std::string& Name) { currentFile_ = Name; }
    int GetMinorMax() const;
    void SetFileCount(int Value);
    void SetMajorVisible(bool Value);
    void SetMinorVisible(bool Value);
    void AbortButtonClick();
    void CloseButtonClick();
    // Starts a new run: flag cleared, Abort enabled, Close hidden, log emptied.
    void Reset();
    // The caption of the run ("Pylora Batch Processing Progress"); '' keeps the design caption.
    void SetCaption(const std::string& Caption);

private:
    void UpdateLabels();
    std::string currentFile_;
    std::string caption_;
};
