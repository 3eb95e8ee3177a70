// The pile tables of the input editor, one row per pile position: TPLPilePropertiesBPTableDlg
// (bearing piles: name, X, Y, pile head level, surcharge, the two design loads) and
// TPLPilePropertiesTPCURTableDlg (tension piles: the surcharge replaced by the alternating-loads
// choice with the maximum and minimum loads). Both show at least one pile, give every row a whole
// number as name that no other row has, refuse empty cells, and have two more tool buttons:
// "Generate Pile Grid" (the pile-grid dialog appends or replaces a regular grid of piles, its
// settings kept in the project's ".plm" file) and "Pile Properties" (the same properties for
// every pile).
#pragma once

#include <functional>

#include "PLGridPage.h"
#include "PLPileGrid.h"
#include "PLFoundationModel.h"

class TPLAddMatrixDlg;
class TPLPositionPilesList;

class TPLPilePropertiesTableBase : public TPLGridPage {
public:
    TPLPilePropertiesTableBase(QWidget* Parent, bool TensionPiles);

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    void FillTable() override;
    void Paste() override;
    void SetLanguageTexts() override;

    void GeneratePileGridButtonClick();
    void PilepropertiesButtonClick();

    TPLPositionPilesList* Positions() const;
    const TPLAddMatrix& Settings() const { return settings_; }
    QAction* GeneratePileGridButton() const { return generate_; }
    QAction* PilePropertiesButton() const { return properties_; }
    bool IsTensionPiles() const { return tension_; }

    // Runs a pile-grid dialog modally (tests answer it in place); the modal result.
    std::function<int(TPLAddMatrixDlg&)> RunDialog;

protected:
    void StoreTable() override;
    int DropEmptyRows() override;
    void ShowCurrentCell() override;
    void CellEdited(int Column, int Row) override;

private:
    // The ".plm" file beside the project; empty without a project file.
    std::string SettingsFile() const;
    bool StoreForDialog();
    int RunPileGridDialog(bool GridMode);

    bool tension_;
    TPLAddMatrix settings_;
    TPLGlobals* settingsOf_ = nullptr;
    QAction* generate_ = nullptr;
    QAction* properties_ = nullptr;
};

class TPLPilePropertiesBPTableDlg : public TPLPilePropertiesTableBase {
public:
    explicit TPLPilePropertiesBPTableDlg(QWidget* Parent = nullptr) : TPLPilePropertiesTableBase(Parent, false) {}
};

class TPLPilePropertiesTPCURTableDlg : public TPLPilePropertiesTableBase {
public:
    explicit TPLPilePropertiesTPCURTableDlg(QWidget* Parent = nullptr) : TPLPilePropertiesTableBase(Parent, true) {}
};
