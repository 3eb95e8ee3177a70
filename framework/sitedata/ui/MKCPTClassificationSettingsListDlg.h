// The classification settings editor: a method chooser, the rules of the method, the soil name
// and the borderline points of the selected rule and the chart of all its borderlines. The four
// built-in methods can be viewed and copied into the user-defined method, which alone can be
// edited. Borderlines that do not rise or that cross keep the user where the input is.
//
// The user-defined rules the editor builds (by "Copy to User Defined", by editing method 4 and
// switching away) go into the classification only when ApplyRules runs (the method dialog's
// OK); until then they are the editor's own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MKListDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TKCPTSoilTypeChart;
class TKCPTSoilTypeList;
class TKCPTSoilTypeTableDlg;

class TKCPTClassificationSettingsListDlg : public TKListDialog {
public:
    explicit TKCPTClassificationSettingsListDlg(QWidget* parent = nullptr);
    ~TKCPTClassificationSettingsListDlg() override;

    int Model = 0;        // the method shown, 0..4
    bool ReadOnly = false;

    TKCPTSoilTypeList& GetRules() const { return *rules_; }
    void SetRules(const TKCPTSoilTypeList* source);
    // The user-defined rules as the editor holds them (the classification's until changed here).
    const TKCPTSoilTypeList& PendingUserRules() const { return *userRules_; }
    void SetSoilNames(const std::vector<std::string>* names);
    void SelectSoilName(const std::string& name);

    // ---- Handlers ---------------------------------------------------------------------------
    void ModelComboBoxChange();
    void CopyToUserDefinedButtonClick();
    void UpdateChartButtonClick();
    // The soil name chosen goes to the rule the table shows.
    void SoilNameComboBoxExit();
    void RulesChanged();
    void UpdateChart();
    // Every rule rises and no borderlines cross.
    bool ValidateRules() const;
    void CopyToUserRules();
    // The borderline check, then the user-defined rules into the classification and the store.
    bool ApplyRules();
    void WriteRulesToRegistry();
    void ShowBorderlineMessage();

    // ---- Overrides ------------------------------------------------------------------------------
    void SetLanguageTexts() override;
    // Only the user-defined method can be changed, and only when the dialog is not view-only.
    bool IsListEditable() const override;
    void DataToForm() override;
    void FormToData() override;
    void FormShow() override;
    void ShowSelectedName() override;
    void UpdateNameEdit() override;
    // The rule shown is left only with a table that passes its checks (the table said why when
    // its grid was left).
    bool CanLeaveItem() override;

    // ---- Components -----------------------------------------------------------------------------
    QWidget* SondixParametersPanel = nullptr;
    QLabel* ModelLabel = nullptr;
    QComboBox* ModelComboBox = nullptr;
    QPushButton* CopyToUserDefinedButton = nullptr;
    QLabel* SoilNameLabel = nullptr;
    QComboBox* SoilNameComboBox = nullptr;
    QGroupBox* UpperLimitGroup = nullptr;
    QPushButton* UpdateChartButton = nullptr;
    QWidget* SondixChartPanel = nullptr;
    TKCPTSoilTypeTableDlg* Table() const { return table_; }
    TKCPTSoilTypeChart* Chart() const { return chart_; }

private:
    void ShowModel(int model);
    void LoadMethod(int model);
    void Guarded(const std::function<void()>& action);

    std::unique_ptr<TKCPTSoilTypeList> rules_;
    std::unique_ptr<TKCPTSoilTypeList> userRules_;
    TKCPTSoilTypeTableDlg* table_ = nullptr;
    TKCPTSoilTypeChart* chart_ = nullptr;
    int shownRule_ = -1;
};
