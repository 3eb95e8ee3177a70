// The layer table of one soil profile: one row per layer with its top level, its material and
// its pore-pressure data, and under the grid an edit for the bottom level.
//
//   auto* table = new TKGeometry1DTableDlg(parentWidget);
//   table->SetButtonPanelVisible(false);           // embedded: no frame, no OK / Cancel
//   table->SetSoilList(&project.Soils());          // the materials offered (not owned; sorted copy shown)
//   table->SetProfile(&profile);                   // the profile edited (not owned)
//   table->ApplyEditsToProfile = true;             // stand-alone: every edit goes into the profile
//   table->OnChanged = [&] { page.SetModified(); };
//   layout->addWidget(table); table->show();
//   table->DataToForm();                           // the grid shows the profile
//   ...
//   if (table->ValidateInput()) table->FormToData();   // order check, then the grid into the profile
//
// Every change the user makes is reported at once through the five notifications (the graphical
// profile editor listens to them and changes the profile itself, with an undo state per change).
// A window that embeds the table without such a listener sets ApplyEditsToProfile: the table then
// applies each change to the profile itself. OnChanged follows every change either way.
//
// Grid columns: 1 row number, 2 the material's colour, 3 top level [m], 4 material, 5 and 6 the
// excess pore pressures at top and bottom [kN/m2], 7 OCR [-]. The first tab "Materials" shows
// columns 3 and 4; the second tab "Pore Pressure and OCR" (SetShowPorePressureTab) columns 5 to 7.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MKTableDlg.h"

class QLabel;
class QWidget;
class TKGeometry1DBase;
class TKSoilList;
class TNumEdit;

class TKGeometry1DTableDlg : public TKTableDlg {
public:
    static constexpr int kSwatchColumn = 2;
    static constexpr int kTopColumn = 3;
    static constexpr int kMaterialColumn = 4;
    static constexpr int kPorePressureTopColumn = 5;
    static constexpr int kPorePressureBottomColumn = 6;
    static constexpr int kOCRColumn = 7;

    explicit TKGeometry1DTableDlg(QWidget* parent = nullptr);
    ~TKGeometry1DTableDlg() override;

    // ---- Binding ----------------------------------------------------------------------------------
    void SetProfile(TKGeometry1DBase* profile) { profile_ = profile; }
    TKGeometry1DBase* Profile() const { return profile_; }
    // The soils whose names the material column offers (not owned; may be null). The collection
    // keeps its order: the drop-down shows the names sorted.
    void SetSoilList(TKSoilList* list) { soilList_ = list; }
    TKSoilList* SoilList() const { return soilList_; }
    void SetShowPorePressureTab(bool on);
    bool ShowPorePressureTab() const { return showPorePressureTab_; }
    void SetBottomPanelVisible(bool on);
    bool BottomPanelVisible() const;
    // Decimals of the levels (3 after construction).
    void SetDecimals(int decimals);
    int Decimals() const { return decimals_; }
    // The edits go into the profile at once (for a window without a listener of its own).
    bool ApplyEditsToProfile = false;

    // ---- Notifications (layer and boundary indexes from 0; boundary index = layer count is the
    // bottom) ------------------------------------------------------------------------------------
    std::function<void(TKGeometry1DTableDlg&, int layer)> OnLayerSelected;
    std::function<void(TKGeometry1DTableDlg&, int layer, const std::string& material)> OnMaterialChanged;
    std::function<void(TKGeometry1DTableDlg&, int boundary, double level)> OnBoundaryChanged;
    std::function<void(TKGeometry1DTableDlg&, int layer)> OnLayerDeleted;
    std::function<void(TKGeometry1DTableDlg&, int layer, const std::string& material, double top,
                       double porePressureTop, double porePressureBottom, double ocr)>
        OnLayerInserted;
    // After every change of the user (any of the above but the selection, and the pore-pressure
    // and OCR cells).
    std::function<void()> OnChanged;

    // ---- Operations from the owner (no notification) --------------------------------------------
    // Row Index + 1 becomes current, unless Index < 0 or a failed order check asked to be left alone.
    void SelectLayer(int index);
    // Level into the top cell of row Index + 1; Index >= row count sets the bottom-level edit.
    void SetTopInTable(int index, double level);
    void SetRowMaterial(int index, const std::string& name);
    // A row for a layer the owner inserted at Index (Index = row count appends).
    void InsertTableRow(int index, const std::string& material, double top, double porePressureTop,
                        double porePressureBottom, double ocr);
    // The order of the tops and the bottom; EKTableError (after focusing the offending place)
    // "Each layer boundary should have a lower level than the boundary above it.(Layer n)" or
    // "Each layer boundary should be above the bottom level.". With the bottom panel hidden a
    // bottom at or above the last top silently becomes that top - 1.
    void CheckLayerOrder();
    // The next order check on leaving the table is skipped once.
    void SuppressNextOrderCheck() { skipOrderCheck_ = true; }
    bool OrderCheckSuppressed() const { return skipOrderCheck_; }

    // The material that a drop of the materials tool box or a drag-and-drop service item sets:
    // refused (false) on the row-number column and outside the rows.
    bool CanDropMaterial(int column, int row) const;
    bool DropMaterial(int column, int row, const std::string& name);

    QLabel* BottomLevelLabel() const { return bottomLabel_; }
    TNumEdit* BottomLevelEdit() const { return bottomEdit_; }
    QWidget* BottomPanel() const { return bottomPanel_; }
    // The default material of new rows (the first soil by name, else "Undetermined").
    const std::string& DefaultMaterial() const { return defaultMaterial_; }
    double BottomLevelValue() const;

    // ---- Overrides --------------------------------------------------------------------------------
    void AfterShow() override;
    void SetLanguageTexts() override;
    void DataToForm() override;
    void FormToData() override;
    bool ValidateInput() override;
    void AddRow() override;
    void InsertRow() override;
    void PasteAt(int column, int row) override;
    void UpdateToolButtons() override;
    void FillTable() override;
    void CheckTable() override;
    void BeforeDeleteRows(const std::vector<int>& rows) override;
    void TableTopGridEndCellEdit(int column, int row) override;
    bool GetCellColor(int column, int row, TColor& color) const override;
    std::string GetCellHint(int column, int row) const override;
    void FormShow() override;
    virtual void FillMaterialList();
    virtual void SetupColumns();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColumnVisibility();
    void RebuildTabs();
    void BottomEditDone();
    void FocusChanged(QWidget* old, QWidget* now);
    void StoreGridInProfile();
    double CellLevel(int column, int row) const;
    std::string FormatLevel(double level) const;
    std::string FormatValue(double value) const;
    void Changed();
    void CurrentCellMoved();

    TKGeometry1DBase* profile_ = nullptr;
    TKSoilList* soilList_ = nullptr;
    std::string defaultMaterial_;
    int decimals_ = 3;
    bool showPorePressureTab_ = false;
    bool skipOrderCheck_ = false;
    bool filling_ = false;
    int lastSelectedRow_ = 0;
    QWidget* bottomPanel_ = nullptr;
    QLabel* bottomLabel_ = nullptr;
    TNumEdit* bottomEdit_ = nullptr;
};
