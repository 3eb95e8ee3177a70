// The pieces both options pages of the calculation page share: the rigidity of the
// superstructure with the allowed settlements and rotations ("Transformation" or "Deformation"),
// and the rows of the overrule parameters (a check box that switches a user value on instead of
// the value of the standard, the symbol, the value edit and its unit).
#pragma once

#include <QString>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;
class TNumEdit;
class TPLCalculationOptions;
class TPLRadioGroup;

// The rigidity radio group and the "Transformation" group box with the two settlements [mm] and
// the two reciprocal rotations, in the page's units.
struct TPLLimitingStateControls {
    TPLRadioGroup* RigidityRadioGroup = nullptr;
    QGroupBox* LimitingStateGroupBox = nullptr;
    TNumEdit* WReq1NumEdit = nullptr;
    TNumEdit* WReq2NumEdit = nullptr;
    TNumEdit* BetaReq1NumEdit = nullptr;
    TNumEdit* BetaReq2NumEdit = nullptr;

    void Create(QWidget* Parent);
    void SetEditRanges();
    // Settlements in metres shown as whole millimetres; rotations as they are.
    void DataToForm(const TPLCalculationOptions& Options);
    // The millimetres rounded to whole ones, divided by 1000.
    void FormToData(TPLCalculationOptions& Options) const;
};

// One row of an overrule group: check box, symbol, edit and unit in columns 0..3 of Grid.
struct TPLOverruleRow {
    QCheckBox* Box = nullptr;
    QLabel* Symbol = nullptr;
    TNumEdit* Edit = nullptr;
    QLabel* Unit = nullptr;

    // BoxText: the plain words before the symbol ("Factor"); SymbolHtml and UnitHtml rich text
    // ("&xi;<sub>3</sub>", "[m<sup>2</sup>]"). Column: the grid column of the check box (a second
    // set of rows stands beside the first).
    void Create(QGridLayout* Grid, int Row, const char* BoxName, const QString& BoxText, const QString& SymbolHtml,
                const char* EditName, const QString& UnitHtml, int Column = 0);
    // The box enables its edit and unit.
    void UpdateEnabling() const;
    void Load(bool Overruled, double Value) const;
    void Store(bool& Overruled, double& Value) const;
};
