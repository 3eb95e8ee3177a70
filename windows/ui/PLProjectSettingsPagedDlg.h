// The project properties of the product's drawings: the pages "Top View Foundation", "Load
// Settlement Curve" and "View CPT/Profile " edit the shared graph settings objects (the
// framework's "Identification" page is never shown here). With "Save as default" checked, OK
// also stores the object of the page on view in the settings store.
#pragma once

#include "MKDialog.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;

class TPLProjectSettingsPagedDlg : public TKDialog {
public:
    enum TPage : int { Identification = 0, TopViewFoundation = 1, LoadSettlementCurve = 2, ViewCPTProfile = 3 };

    explicit TPLProjectSettingsPagedDlg(QWidget* parent = nullptr);

    // -1: the first visible page.
    void SetInitialPage(int Page) { initialPage_ = Page; }
    void HidePage(int Page);
    void FormShow() override;
    void OkButtonClick() override;

    QTabWidget* PageControl() const { return tabs_; }
    QCheckBox* SaveAsDefaultCheckBox() const { return saveAsDefault_; }
    QCheckBox* Check(const char* Name) const;
    QRadioButton* UserDefinedNamesButton() const { return userNames_; }
    QRadioButton* NenTypesButton() const { return nenTypes_; }

private:
    QTabWidget* tabs_ = nullptr;
    QCheckBox* saveAsDefault_ = nullptr;
    QGroupBox* loadView_ = nullptr;
    QGroupBox* loadGrid_ = nullptr;
    QRadioButton* userNames_ = nullptr;
    QRadioButton* nenTypes_ = nullptr;
    int initialPage_ = -1;
};
