// "Calculating, please wait": the wait window of an interactive calculation, application-modal,
// on top and centred, with the step the run is at, a progress bar, an "Iteration" label and
// Cancel (also Escape), the work's Cancel command (MKProgramWork.h). The calculation runs on the
// window's thread and asks the cancelled flag from its abort callback.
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
    QLabel* PhaseLabel = nullptr;
    QLabel* IterationLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    bool Cancelled = false;

    void SetLanguageTexts() override;
    void CancelButtonClick();

protected:
    void reject() override;
};
