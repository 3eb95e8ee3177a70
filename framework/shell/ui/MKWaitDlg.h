// "Calculating, please wait": the wait window of an interactive calculation, on top and centred
// on the screen, with a progress bar, an "Iteration" label and Cancel (also Escape). The
// calculation runs on the window's thread and asks the cancelled flag from its abort callback.
#pragma once

#include "MKForm.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TKWaitDlg : public TKForm {
public:
    explicit TKWaitDlg(QWidget* parent = nullptr);
    ~TKWaitDlg() override;

    QProgressBar* CalculationProgressBar = nullptr;
    QLabel* IterationLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    bool Cancelled = false;

    void SetLanguageTexts() override;
    void CancelButtonClick();

protected:
    void reject() override;
};
