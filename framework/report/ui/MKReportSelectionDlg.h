// "Report Selection": which sections the report holds, and whether the table of contents
// shows page numbers. The sections are built when the dialog is shown and freed when it closes.
#pragma once

#include "MKDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class TKReportDumpFile;
class TKReportSettings;
class TKReportTreeView;

class TKReportSelectionDlg : public TKDialog {
public:
    explicit TKReportSelectionDlg(QWidget* parent = nullptr);
    ~TKReportSelectionDlg() override;

    // Set by the main window before showing.
    TKReportDumpFile* Document = nullptr;
    TKReportSettings* ReportSettings = nullptr;
    bool LoadFailed = false;

    void SetLanguageTexts() override;
    void FormShow() override;
    void FormClose() override;
    void OkButtonClick() override;
    void SelectAllButtonClick();
    void DeselectAllButtonClick();
    void EnableControls();

    TKReportTreeView* ReportTree() const { return tree_; }
    QCheckBox* TOCPageNumbersCheckBox() const { return tocPages_; }
    QPushButton* SelectAllButton() const { return selectAll_; }
    QPushButton* DeselectAllButton() const { return deselectAll_; }

protected:
    void done(int result) override;

private:
    void EndSelection();
    TKReportTreeView* tree_ = nullptr;
    QGroupBox* selectionGroup_ = nullptr;
    QGroupBox* optionsGroup_ = nullptr;
    QCheckBox* tocPages_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* deselectAll_ = nullptr;
    bool built_ = false;
};
