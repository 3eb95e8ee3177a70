// "Project Properties" (Project menu): the title-block data of the open project (titles 1 to
// 3, date or "Use current date", drawn by, project ID, annex ID of at most 7 characters) on the
// "Identification" page, and "Save as default" below the pages. A product adds pages of its
// own (PageSelected runs when SelectPage shows one). OK stores only when it really has the focus.
#pragma once

#include "MKDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TKProjectSettings;

class TKProjectSettingsPagedDlg : public TKDialog {
public:
    TKProjectSettingsPagedDlg(TKProjectSettings& Settings, QWidget* parent = nullptr);
    ~TKProjectSettingsPagedDlg() override;

    QTabWidget* Pages = nullptr;
    QWidget* IdentificationPage = nullptr;
    QLineEdit* Title1Edit = nullptr;
    QLineEdit* Title2Edit = nullptr;
    QLineEdit* Title3Edit = nullptr;
    QLineEdit* DateEdit = nullptr;
    QCheckBox* DateUseCurrentCheckBox = nullptr;
    QLineEdit* DrawnByEdit = nullptr;
    QLineEdit* ProjectIdEdit = nullptr;
    QLineEdit* AnnexIdEdit = nullptr;
    QCheckBox* SaveAsDefaultCheckBox = nullptr;
    // The page shown first (-1: the first).
    int StartPage = -1;

    void SetLanguageTexts() override;
    void FormShow() override;
    void OkButtonClick() override;
    void DateUseCurrentCheckBoxClick();
    virtual void PageSelected() {}
    virtual void SelectPage(int Index);
    bool SaveAsDefault() const;
    // Today's date as the title block shows it.
    static std::string TodayText();

private:
    TKProjectSettings& settings_;
};
