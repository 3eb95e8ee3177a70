// The shallow foundation type editor: the shape (round, rectangular or strip), its dimensions
// (each shape keeps its own) and the execution (prefab or cast in place) of one foundation type
// of a shallow-foundation project. Beside the shape pictures the type is drawn at its dimensions.
#pragma once

#include <array>

#include "PLTypeDlg.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class TNumEdit;
class TPLTypeShapeView;

class TPLTypeSFDlg : public TPLTypeDlg {
public:
    explicit TPLTypeSFDlg(QWidget* parent = nullptr);
    ~TPLTypeSFDlg() override;

    void FormShow() override;
    void DataToForm() override;
    void FormToData() override;

    // "Shape" was clicked: the type takes the shape and shows its stored dimensions (what was
    // typed in the edits is not stored first).
    void ShapeSFRadioGroupClick();
    void ImageClick(TPLShapePanel* Panel) override;

    int SelectedShape() const;
    QRadioButton* ShapeButton(int Shape) const { return shapeButtons_[static_cast<std::size_t>(Shape)]; }
    QRadioButton* TypeButton(int Kind) const { return typeButtons_[static_cast<std::size_t>(Kind)]; }
    TNumEdit* Meas1SFNumEdit() const { return edits_[0]; }
    TNumEdit* Meas2SFNumEdit() const { return edits_[1]; }
    QLabel* Meas1SFLabel() const { return labels_[0]; }
    QLabel* Meas2SFLabel() const { return labels_[1]; }
    TPLTypeShapeView* Preview() const { return preview_; }

private:
    void ShowRows(int Shape);
    void UpdatePreview();

    QGroupBox* shapeGroup_ = nullptr;
    QGroupBox* typeGroup_ = nullptr;
    QButtonGroup* shapeRadio_ = nullptr;
    QButtonGroup* typeRadio_ = nullptr;
    std::array<QRadioButton*, 3> shapeButtons_{};
    std::array<QRadioButton*, 2> typeButtons_{};
    std::array<QLabel*, 2> labels_{};
    std::array<TNumEdit*, 2> edits_{};
    std::array<QLabel*, 2> units_{};
    TPLTypeShapeView* preview_ = nullptr;
};
