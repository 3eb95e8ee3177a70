// The pile-grid dialogs: a copy of the pile-grid settings edited in one of two modes. Grid mode
// (caption "Pile Grid") sets where a regular grid of piles starts, its distances and counts and
// the properties of the new piles; edit-all mode ("Edit properties for all positions") shows only
// the properties, which the caller then gives to every pile. TPLAddMatrixCURDlg is the tension
// pile twin, with representative loads in place of the surcharge.
//
// OK refuses a grid that would give more than 200 piles with the rows the table has (none in
// edit-all mode or with "replace"): "Too many piles! The maximum number of piles allowed is 200."
//
//   TPLAddMatrixDlg dlg(this, project.Profiles.get(), true, rows, &settings);
//   if (dlg.exec() == QDialog::Accepted) settings.Assign(&dlg.GetSettings());
#pragma once

#include <vector>

#include "MKDialog.h"
#include "PLPileGrid.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TNumEdit;
class TPLGeometry1DWithCPTList;

class TPLAddMatrixDlg : public TKDialog {
public:
    // Settings (when given) win over the start the profiles suggest.
    TPLAddMatrixDlg(QWidget* Owner, const TPLGeometry1DWithCPTList* Profiles, bool GridMode, int RowCount,
                    const TPLAddMatrix* Settings);
    ~TPLAddMatrixDlg() override;

    const TPLAddMatrix& GetSettings() const { return settings_; }
    bool IsGridMode() const { return gridMode_; }
    bool IsTensionPiles() const { return tension_; }

    // The controls' values (the pile counts rounded; written counts limited to the edit's maximum).
    double GetStartX() const;
    double GetStartY() const;
    double GetDistanceX() const;
    double GetDistanceY() const;
    int GetNumberX() const;
    int GetNumberY() const;
    double GetPileHead() const;
    double GetSurcharge() const;
    double GetLoadULS() const;
    double GetLoadSLS() const;
    double GetMaxForce() const;
    double GetMinForce() const;
    bool GetReplace() const;
    bool GetUseRelative() const;
    bool GetUseAlternatingLoads() const;
    void SetNumberX(int Value);
    void SetNumberY(int Value);
    void SetReplace(bool Value);
    void SetUseRelative(bool Value);
    void SetUseAlternatingLoads(bool Value);

    TNumEdit* StartXNumEdit = nullptr;
    TNumEdit* StartYNumEdit = nullptr;
    QCheckBox* UseRelativeCheckBox = nullptr;
    QComboBox* RelativeProfileComboBox = nullptr;
    QLineEdit* InfoCoordinatesEdit = nullptr;
    TNumEdit* DistanceXNumEdit = nullptr;
    TNumEdit* DistanceYNumEdit = nullptr;
    TNumEdit* NumberXNumEdit = nullptr;
    TNumEdit* NumberYNumEdit = nullptr;
    TNumEdit* PileHeadNumEdit = nullptr;
    TNumEdit* PNulNumEdit = nullptr;
    TNumEdit* Fsd1NumEdit = nullptr;
    TNumEdit* Fsd2NumEdit = nullptr;
    QCheckBox* UseAlternatingLoadsCheckBox = nullptr;
    QGroupBox* RepresentativeLoadsGroupBox = nullptr;
    TNumEdit* MaxForceNumEdit = nullptr;
    TNumEdit* MinForceNumEdit = nullptr;
    QCheckBox* ReplaceCheckBox = nullptr;

    void FormShow() override;
    void OkButtonClick() override;
    void SetLanguageTexts() override;

protected:
    TPLAddMatrixDlg(QWidget* Owner, const TPLGeometry1DWithCPTList* Profiles, bool GridMode, int RowCount,
                    const TPLAddMatrix* Settings, bool TensionPiles);

private:
    void Build();
    void SetupEdits();
    void SettingsToForm();
    void FormToSettings();
    void UpdateRelativeInfo();
    void UpdateLoadControls();
    void RelativeProfileComboBoxClick();

    TPLAddMatrix settings_;
    const TPLGeometry1DWithCPTList* profiles_ = nullptr;
    bool gridMode_ = true;
    bool tension_ = false;
    int rowCount_ = 0;
    int relativeIndex_ = -1;
    QGroupBox* startGroup_ = nullptr;
    QGroupBox* distanceGroup_ = nullptr;
    QGroupBox* numberGroup_ = nullptr;
    QGroupBox* parametersGroup_ = nullptr;
    QGroupBox* loadGroup_ = nullptr;
    QLabel* pileHeadLabel_ = nullptr;
    QLabel* surchargeLabel_ = nullptr;
    QLabel* uls_ = nullptr;
    QLabel* sls_ = nullptr;
    QLabel* maxLabel_ = nullptr;
    QLabel* minLabel_ = nullptr;
    QLabel* note_ = nullptr;
    bool filling_ = false;
    std::vector<TNumEdit*> edits_;
};

class TPLAddMatrixCURDlg : public TPLAddMatrixDlg {
public:
    TPLAddMatrixCURDlg(QWidget* Owner, const TPLGeometry1DWithCPTList* Profiles, bool GridMode, int RowCount,
                       const TPLAddMatrix* Settings)
        : TPLAddMatrixDlg(Owner, Profiles, GridMode, RowCount, Settings, true)
    {
    }
};
