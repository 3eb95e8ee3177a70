// "Edit CPT Values": the measured rows and the ground level of a profile's CPT in a grid. The
// dialog edits a copy of the CPT and gives its rows and ground level to the CPT only when it
// ends with OK; Cancel, also after a refused OK, leaves the CPT as it was.
//
//   TPLCPTEditDlg dialog(parent);
//   dialog.SetCPT(item.CPT.get());
//   if (dialog.exec() == mrOk) ...          // the CPT holds the edited rows
#pragma once

#include <memory>

#include "MKTableDlg.h"

class QLabel;
class QWidget;
class TCustomNumEdit;
class TKCPTData;

class TPLCPTEditDlg : public TKTableDlg {
public:
    explicit TPLCPTEditDlg(QWidget* parent = nullptr);
    ~TPLCPTEditDlg() override;

    void SetCPT(TKCPTData* CPT);
    TKCPTData* CPT() const { return cpt_; }
    // The copy the table is written into before OK.
    const TKCPTData* EditedCPT() const { return copy_.get(); }

    void FormShow() override;
    void FillTable() override;
    // The table's checks, then the table written into the copy.
    void CheckTable() override;
    // The table's validation, then the ground level against the first row.
    bool ValidateInput() override;
    void OkButtonClick() override;

    QWidget* GroundLevelPanel = nullptr;
    TCustomNumEdit* GroundLevelNumEdit = nullptr;

    // Grid columns of the CPT's data columns (0 when the CPT has no such column).
    int LevelColumn() const { return 2; }
    int QcColumn() const { return 3; }
    int FrictionColumn() const;
    int WaterPressureColumn() const;
    int FrictionNumberColumn() const;

private:
    void BuildColumns();
    TKCPTData* cpt_ = nullptr;
    std::unique_ptr<TKCPTData> copy_;
    QLabel* groundLabel_ = nullptr;
    QLabel* groundUnit_ = nullptr;
};
