// "Match Material": the soil types of the table of characteristic soil values whose cohesion and
// friction angle come closest to those of one material; OK writes the chosen type's values into
// the material (the caller takes them over only when CopyChosen()).
//
//   TKMatchMaterialDlg dialog(owner);
//   dialog.SetSoil(std::move(soil));              // name, "SoilCohesion" and "SoilPhi" are read
//   if (dialog.exec() == QDialog::Accepted && dialog.CopyChosen()) use(dialog.Soil());
#pragma once

#include <memory>
#include <string>

#include "MKDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TKSoil;

class TKMatchMaterialDlg : public TKDialog {
public:
    explicit TKMatchMaterialDlg(QWidget* parent = nullptr);
    ~TKMatchMaterialDlg() override;

    // The material to match; the dialog owns it.
    void SetSoil(std::unique_ptr<TKSoil> soil);
    TKSoil* Soil() const { return soil_.get(); }
    // The table file read (empty: the default table file).
    std::string TableFileName;
    bool CopyChosen() const;

    void FormShow() override;
    void OkButtonClick() override;

    QLabel* CPhiLabel = nullptr;
    QLabel* NENTable1SoiltypeLabel = nullptr;
    QComboBox* NENTable1SoiltypeComboBox = nullptr;
    QGroupBox* CopyGroupBox = nullptr;
    QRadioButton* CopyParametersRadioButton = nullptr;
    QRadioButton* KeepParametersRadioButton = nullptr;

private:
    std::unique_ptr<TKSoil> soil_;
};
