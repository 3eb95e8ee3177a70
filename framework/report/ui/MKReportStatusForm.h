// "Report Status": a small window, not modal, shown while an interactive output lays the report
// out ("Generating page 3") and while the printer output prints it ("Printing page 3"); it goes
// when the step is over. The report outputs of the windows (ConnectReportOutputs) drive it; batch
// runs connect no windows and show none.
//
//   ShowReportStatusStep(mainWindow, TReportStatusStep::Generating, 1);   // shown
//   ShowReportStatusStep(mainWindow, TReportStatusStep::Done, 0);         // gone
#pragma once

#include <string>

#include "MKForm.h"
#include "MKReportDumpFile.h"

class QLabel;

class TKReportStatusForm : public TKForm {
public:
    static constexpr const char* kComponentName = "KReportStatusForm";

    explicit TKReportStatusForm(QWidget* parent = nullptr);
    ~TKReportStatusForm() override;

    // The text for a step and page ("Generating page 3"; empty for Done).
    static std::string StatusText(TReportStatusStep Step, int Page);
    // Shows the step's text and paints it at once.
    void ShowStep(TReportStatusStep Step, int Page);
    void SetLanguageTexts() override;

    QLabel* StatusLabel = nullptr;
};

// The status window of Owner for a step: made and shown on the first step, its text replaced on
// the next, released on Done. Never throws.
void ShowReportStatusStep(QWidget* Owner, TReportStatusStep Step, int Page);
// The status window Owner shows (null when none).
TKReportStatusForm* FindReportStatusForm(QWidget* Owner);
