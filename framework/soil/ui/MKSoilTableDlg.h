// "Material properties": a soil collection as a table, one row per material (in name order) and
// one column per soil parameter, filtered to the parameters of one soil module. Every row
// operation, filter change and OK stores the table back into the collection, so the collection
// always mirrors the table; parameters without a column keep their values, the materials keep
// their places in the collection (new ones are appended, before "Undetermined" when it stood
// last) and "Undetermined", which gets no row, keeps its place. The table stores only into the
// collection it was filled from.
//
//   TKSoilTableDlg dialog(owner);
//   dialog.SoilList = &project.Soils;              // not owned
//   dialog.StressCurves = &StressCurveList();      // offered in "SoilStressTableName"
//   dialog.MaterialsInUse = {"Clay"};              // may not be deleted
//   dialog.FindMaterialInUse = [&](std::string& name, int& profiles) { ... };
//   dialog.exec();
//
// Whole rows copy as a "[SOIL COLLECTION]" block; such a block pastes as new rows at the end,
// their names made unique with " (n)". "Match material" proposes the values of the table of
// characteristic soil values for the current row.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MKSoilDefinition.h"
#include "MKTableDlg.h"

class QComboBox;
class QLabel;
class TKMatchMaterialDlg;
class TKSoil;
class TKSoilList;
class TKStressCurveList;

class TKSoilTableDlg : public TKTableDlg {
public:
    static constexpr int kIdentifierColumn = 2;
    static constexpr int kFirstParameterColumn = 3;

    explicit TKSoilTableDlg(QWidget* parent = nullptr);
    ~TKSoilTableDlg() override;

    // ---- Set by the owner ------------------------------------------------------------------------
    TKSoilList* SoilList = nullptr;
    const TKStressCurveList* StressCurves = nullptr;
    int ModuleIndex = 1;                         // filter entry shown first (from 1)
    std::set<int> AllowedModules;                // all 18 after construction; code 1 is never offered
    bool HideHiddenParameters = true;
    bool ColorsAsNumbers = false;
    std::vector<std::string> MaterialsInUse;     // may not be deleted
    std::function<bool(TKSoilTableDlg&, const std::string& name)> OnCanDeleteMaterial;
    std::function<void(TKSoilTableDlg&, int flag)> OnChanged;  // 0 shown, 1 changed
    // A material of the selected rows in use by profiles (name and count set): refused deletion.
    std::function<bool(std::string& name, int& profiles)> FindMaterialInUseHook;
    // Runs the match dialog (tests answer it); null: exec().
    std::function<int(TKMatchMaterialDlg&)> RunMatchDialog;
    // The table file the match dialog reads (empty: the default table file).
    std::string TableFileName;

    // ---- State ---------------------------------------------------------------------------------
    const std::vector<std::string>& ParameterNames() const { return parameterNames_; }
    const std::vector<std::string>& VisibleParameters() const { return visibleParameters_; }
    int ColumnOf(const std::string& parameter) const;  // -1 when it has no column
    int ColorColumn() const { return colorColumn_; }
    bool HadUndetermined() const { return hadUndetermined_; }
    QComboBox* SoilModuleComboBox() const { return moduleCombo_; }
    QAction* MatchMaterialToolButton() const { return matchMaterial_; }

    // ---- Operations ------------------------------------------------------------------------------
    virtual void BuildColumns();
    virtual void FillModuleCombo();
    virtual void ApplyModule();
    virtual void SetupDefinition();
    virtual void MaterialRenamed(int /*index*/, const std::string& /*newName*/) {}
    virtual bool FindMaterialInUse(std::string& name, int& profiles);
    virtual void SetColumnVisibility();
    virtual void StoreRowInSoil(TKSoil& soil, int row);
    virtual void FillRowFromSoil(const TKSoil& soil, int row);
    void SetCellFromSoilValue(int row, int column, double value, const std::string& name);
    double GetCellSoilValue(int row, int column, const std::string& name);
    void SelectModuleParameters(int moduleCode);
    void AdjustHeadingHeights();
    int GetSoilModuleIndex();
    bool CheckCurrentName();
    void DeleteBlankCurrentRow();
    void CopyRowsAsSoilCollection();
    void PasteSoilCollection(const std::string& text);
    void MatchMaterial();
    // The module code of a filter entry (-1 for none).
    int ModuleCodeOfEntry(int entry) const;

    // ---- Overrides -------------------------------------------------------------------------------
    void SetLanguageTexts() override;
    void DataToForm() override;
    void FormToData() override;
    void FormShow() override;
    void AddRow() override;
    void InsertRow() override;
    void DeleteRows() override;
    bool CanDeleteRow(int row) override;
    void InitNewRow() override;
    void FillTable() override;
    void CheckTable() override;
    void CopyToClipboard(const TBlock& block, bool withHeadings) override;
    void Paste() override;
    // Whole rows: copied as a soil collection, then deleted unless a material is in use.
    void Cut() override;
    void GetCellText(int row, int column, std::string& text) const override;
    void SetCellText(int row, int column, const std::string& text) override;
    void TableTopGridEndCellEdit(int column, int row) override;
    bool GetCellColor(int column, int row, TColor& color) const override;

protected:
    TKSoilDefinition& Definition() { return definition_; }
    QWidget* ToolPanel() const { return toolPanel_; }
    QLabel* FilterForLabel() const { return filterLabel_; }
    // The whole rows selected, else the current row.
    std::vector<int> SelectedRows() const;
    // The material of the collection a row was filled from, as it was then; null for a new or a
    // pasted row.
    const TKSoil* CollectionMaterialOfRow(int row) const;
    // The table was filled from SoilList (storing it changes that collection).
    bool IsFilledFromSoilList() const { return SoilList && filledList_ == SoilList; }

private:
    bool WholeRowsSelected() const;
    void InitRow(int row);
    void Changed();
    std::unique_ptr<TKSoil> SoilOfRow(int row) const;

    TKSoilDefinition definition_;
    std::vector<std::string> parameterNames_;
    std::vector<std::string> visibleParameters_;
    // The materials as they were when the table was last filled or stored, by their identifier:
    // the first collectionCount_ are the collection's in its order, then the pasted ones.
    std::vector<std::unique_ptr<TKSoil>> originals_;
    std::size_t collectionCount_ = 0;
    const TKSoilList* filledList_ = nullptr;
    std::unique_ptr<TKSoil> undetermined_;
    std::size_t undeterminedPlace_ = 0;  // its place in the collection (and in originals_)
    int colorColumn_ = -1;
    bool hadUndetermined_ = false;
    bool deleting_ = false;
    bool filling_ = false;
    std::string oldName_;
    QWidget* toolPanel_ = nullptr;
    QLabel* filterLabel_ = nullptr;
    QComboBox* moduleCombo_ = nullptr;
    QAction* matchMaterial_ = nullptr;
};
