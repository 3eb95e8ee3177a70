// The "Materials" page: the project's soil collection as a table of the foundation module's
// parameters, with a filter for the program's four modules, the standard materials of the
// NEN 9997 table (their names cannot be edited, they cannot be deleted), "Add from NEN 9997-1",
// a choice between all materials and the materials the profiles use, and "Reset standard
// materials" for the current model. A renamed material is renamed in the profiles; a material
// that profiles use cannot be deleted ("Material %s is in use by %d profile(s).").
#pragma once

#include <string>
#include <vector>

#include "PLGridPage.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TPLNEN9997TableDlg;

class TPLSoilTableDlg : public TPLGridPage {
public:
    explicit TPLSoilTableDlg(QWidget* Parent = nullptr);

    void BindToProject(TPLGlobals* Project, TKObject* Item, int Model) override;
    void FillTable() override;
    void SetLanguageTexts() override;
    void UpdateToolButtons() override;
    void AddRow() override;
    void InsertRowAt(int Row) override;
    void DeleteRows() override;
    void InitNewRow() override;

    // 0 all materials, 1 the materials the profiles use.
    int ShowMode() const { return showMode_; }
    void SetShowMode(int Mode);
    // Filter entries 1..4 stand for modules 7..10.
    void SetModuleByModel(int Model);
    int FilterModule() const;
    void SetFilterModule(int Module);
    // The standard materials for the model that the collection lacks are added.
    void AddMissingStandardMaterials();
    bool SelectionHasStandardMaterial() const;
    // The used material among the rows to delete; false when none is used.
    bool IsMaterialInUse(std::string& Name, int& Count) const;

    void NEN9997ButtonClick();
    void AdaptMaterialsForModelButtonClick();
    // Runs the NEN table dialog modally (tests answer it in place).
    std::function<int(TPLNEN9997TableDlg&)> RunDialog;

    QPushButton* NEN9997Button = nullptr;
    QPushButton* AdaptMaterialsForModelButton = nullptr;
    QRadioButton* AllMaterialsRadio = nullptr;
    QRadioButton* UsedMaterialsRadio = nullptr;
    QComboBox* SoilModuleComboBox = nullptr;

protected:
    void StoreTable() override;
    void ShowCurrentCell() override;
    void CellEdited(int Column, int Row) override;

private:
    void ApplyShowMode();
    void ApplyModule();
    std::vector<int> RowsToDelete() const;

    std::vector<std::string> standardNames_;
    int showMode_ = 0;
    int module_ = 8;
    QLabel* filterLabel_ = nullptr;
    QGroupBox* showGroup_ = nullptr;
};
