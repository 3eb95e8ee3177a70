// The "Materials" page: the project's soil collection in the framework's soil table (rows in name
// order, a colour column, the module filter, whole materials copied and pasted as a soil
// collection, "Match material"), narrowed to the program: the foundation module's parameters and
// its four filters, the standard materials of the NEN 9997 table (their names cannot be edited,
// they cannot be deleted), "Add from NEN 9997-1", a choice between all materials and the materials
// the profiles use, and "Reset standard materials" for the current model. A material renamed in
// the table is renamed in the profiles' layers when the table is stored; a material that profiles
// use cannot be deleted ("Material %s is in use by %d profile(s).").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MKSoilTableDlg.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TPLGlobals;
class TPLNEN9997TableDlg;

class TPLSoilTableDlg : public TKSoilTableDlg, public TPLInputPageBinding {
public:
    explicit TPLSoilTableDlg(QWidget* Parent = nullptr);
    ~TPLSoilTableDlg() override;

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    TPLGlobals* Project() const { return project_; }

    // 0 all materials, 1 only the materials the profiles use (the other rows hidden).
    int ShowMode() const { return showMode_; }
    void SetShowMode(int Mode);
    // Filter entries 1..4 stand for modules 7..10; a model shows 8, 9 or 10 first.
    void SetModuleByModel(TPLModel Model);
    int FilterModule() const;
    // The standard materials for the model that the collection lacks are added.
    void AddMissingStandardMaterials();
    // A row of the selection (or the current row) holds a standard material.
    bool SelectionHasStandardMaterial() const;
    // Some profile has a layer of the collection's material of that name.
    bool IsMaterialUsed(const std::string& Name) const;

    void NEN9997ButtonClick();
    void AdaptMaterialsForModelButtonClick();
    // Runs the NEN table dialog modally (tests answer it in place).
    std::function<int(TPLNEN9997TableDlg&)> RunDialog;

    QPushButton* NEN9997Button = nullptr;
    QPushButton* AdaptMaterialsForModelButton = nullptr;
    QRadioButton* AllMaterialsRadio = nullptr;
    QRadioButton* UsedMaterialsRadio = nullptr;

    // ---- The soil table narrowed ---------------------------------------------------------------
    void SetupDefinition() override;
    // The first row to delete (the whole rows selected, else the current one) whose material
    // profiles use, under the name the collection knows it by.
    bool FindMaterialInUse(std::string& Name, int& Count) override;
    // A cell left empty or "N.A." keeps the material's value; a soil type the table does not
    // offer is refused ("Empty soiltype is not allowed.(row n)").
    void StoreRowInSoil(TKSoil& Soil, int Row) override;
    void FillRowFromSoil(const TKSoil& Soil, int Row) override;
    void FillTable() override;
    // Stored, then the profiles' layers follow the renamed materials.
    void CheckTable() override;
    void DataToForm() override;
    void FormToData() override;
    void FormShow() override;
    void SetLanguageTexts() override;
    void UpdateToolButtons() override;
    void DeleteRows() override;
    void TableTopGridEndCellEdit(int Column, int Row) override;

private:
    void MarkStandardMaterials();
    void ApplyRowFilter();
    // The D50 cell follows the soil type ("N.A." above sand); the maximum cone resistance is
    // editable unless its type is "Standard".
    void ApplyRowCellRules(int Row);
    std::vector<int> RowsToDelete() const;

    TPLGlobals* project_ = nullptr;
    TPLModel model_ = TPLModel::BearingPiles;
    std::vector<std::string> standardNames_;
    int showMode_ = 0;
    QGroupBox* showGroup_ = nullptr;
};
