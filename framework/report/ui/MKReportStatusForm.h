// "Report Status": a small window, not modal, shown while an interactive output lays the report
// out ("Generating page 3") and while the printer output prints it ("Printing page 3"); it goes
// when the step is over. The report outputs of the windows (ConnectReportOutputs) drive it; batch
// runs connect no windows and show none. At every step the window paints and takes its clicks
// (the work runs on between the pages); its Cancel, also Escape, stops the output at the next
// page: the step then answers false and the output ends as an aborted one.
//
//   ShowReportStatusStep(mainWindow, TReportStatusStep::Generating, 1);   // shown
//   if (!ShowReportStatusStep(mainWindow, TReportStatusStep::Generating, 2)) ... // cancelled
//   ShowReportStatusStep(mainWindow, TReportStatusStep::Done, 0);         // gone
#pragma once

#include <string>

#include "MKForm.h"
#include "MKReportDumpFile.h"

class QLabel;
class QPushButton;

class TKReportStatusForm : public TKForm {
public:
    static constexpr const char* kComponentName = "KReportStatusForm";

    explicit TKReportStatusForm(QWidget* parent = nullptr);
    ~TKReportStatusForm() override;

    // The text for a step and page ("Generating page 3"; empty for Done).
    static std::string StatusText(TReportStatusStep Step, int Page);
    // Shows the step's text and lets the window paint and take a click on Cancel (events are
    // processed; not again from within an event handled there).
    void ShowStep(TReportStatusStep Step, int Page);
    void SetLanguageTexts() override;
    // Cancel (the button or Escape): the output stops at its next page. Once only: the button is
    // then disabled.
    void Cancel();
    bool Cancelled() const { return cancelled_; }
    bool FormKeyDown(QKeyEvent* event) override;

    QLabel* StatusLabel = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool cancelled_ = false;
};

// The status window of Owner for a step: made and shown on the first step, its text replaced on
// the next, released on Done. False when the user cancelled the output in the window (the window
// stays until Done). Never throws.
bool ShowReportStatusStep(QWidget* Owner, TReportStatusStep Step, int Page);
// The status window Owner shows (null when none).
TKReportStatusForm* FindReportStatusForm(QWidget* Owner);
