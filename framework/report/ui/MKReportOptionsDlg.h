// "Report Options": start page number, the page text in the footer, the date, and the
// program setting that warns when a report is too wide for the paper.
#pragma once

#include "MKDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TKReportSettings;
class TNumEdit;

class TKReportOptionsDlg : public TKDialog {
public:
    explicit TKReportOptionsDlg(QWidget* parent = nullptr);
    ~TKReportOptionsDlg() override;

    TKReportSettings* ReportSettings = nullptr;

    void SetLanguageTexts() override;
    void FormShow() override;
    void OkButtonClick() override;
    void UpdatePageText();

    TNumEdit* StartPageNumEdit() const { return startPage_; }
    QLineEdit* PageTextEdit() const { return pageText_; }
    QLabel* PageTextLabel() const { return pageTextLabel_; }
    QCheckBox* IsPageTextUserDefinedCheckBox() const { return userDefined_; }
    QCheckBox* IsShowDateCheckBox() const { return showDate_; }
    QCheckBox* IsShowReportTooWideWarningCheckbox() const { return tooWide_; }

protected:
    // Where a derived dialog adds its controls, below the base dialog's.
    QVBoxLayout* ExtraLayout() const { return extra_; }

private:
    QLabel* startPageLabel_ = nullptr;
    TNumEdit* startPage_ = nullptr;
    QGroupBox* pageTextGroup_ = nullptr;
    QLabel* pageTextLabel_ = nullptr;
    QLineEdit* pageText_ = nullptr;
    QCheckBox* userDefined_ = nullptr;
    QCheckBox* showDate_ = nullptr;
    QCheckBox* tooWide_ = nullptr;
    QVBoxLayout* extra_ = nullptr;
};
