// The project properties of the product's drawings: the framework's project properties dialog
// with the pages "Top View Foundation", "Load Settlement Curve" and "View CPT/Profile ", which
// edit the shared graph settings objects (the framework's "Identification" page is never shown
// here). With "Save as default" checked, OK
// also stores the object of the page on view in the settings store.
#pragma once

#include "MKProjectSettingsPagedDlg.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;
class TKProjectSettings;

class TPLProjectSettingsPagedDlg : public TKProjectSettingsPagedDlg {
public:
    enum TPage : int { Identification = 0, TopViewFoundation = 1, LoadSettlementCurve = 2, ViewCPTProfile = 3 };

    // The framework's dialog on the project's settings (its identification page stays hidden).
    explicit TPLProjectSettingsPagedDlg(TKProjectSettings& Settings, QWidget* parent = nullptr);
    // The same on the process's project settings (the graph windows open it so).
    explicit TPLProjectSettingsPagedDlg(QWidget* parent = nullptr);

    // -1: the first visible page.
    void SetInitialPage(int Page) { StartPage = Page; }
    void HidePage(int Page);
    void FormShow() override;
    void OkButtonClick() override;

    QTabWidget* PageControl() const { return Pages; }
    QCheckBox* Check(const char* Name) const;
    QRadioButton* UserDefinedNamesButton() const { return userNames_; }
    QRadioButton* NenTypesButton() const { return nenTypes_; }

private:
    QGroupBox* loadView_ = nullptr;
    QGroupBox* loadGrid_ = nullptr;
    QRadioButton* userNames_ = nullptr;
    QRadioButton* nenTypes_ = nullptr;
};
