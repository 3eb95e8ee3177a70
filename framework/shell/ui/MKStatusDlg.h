// "Processing Report Content": shown application-modal while a report output reads its results,
// prepares its content and lays its pages out, with the step ("One moment, please ...") and Abort
// (also Escape), the work's Cancel command (MKProgramWork.h). The report document asks CheckAbort
// at every section; Abort is pressed once (the button is then disabled).
#pragma once

#include <QCursor>

#include "MKDialog.h"

class QLabel;
class QPushButton;

class TKStatusDlg : public TKDialog {
public:
    explicit TKStatusDlg(QWidget* parent = nullptr);
    ~TKStatusDlg() override;

    QLabel* StatusText = nullptr;
    QPushButton* AbortButton = nullptr;

    void SetLanguageTexts() override;
    void FormShow() override;
    void AbortButtonClick();
    // Processes pending events; Abort = the abort flag, which is then cleared.
    void CheckAbort(bool& Abort);
    bool AbortRequested() const { return abort_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    bool abort_ = false;
    bool cursorSaved_ = false;
};
