// The qc reduction per layer of one profile, as a table embedded in the excavation page: the
// layer's top level (read-only) and its reduction of cone resistance in percent. Every accepted
// cell edit is stored into the profile at once and announced through OnChange.
#pragma once

#include <functional>

#include "MKTableDlg.h"

class TPLGeometry1D;

class TPLQcReductionTableDlg : public TKTableDlg {
public:
    explicit TPLQcReductionTableDlg(QWidget* parent = nullptr);

    void SetProfile(TPLGeometry1D* Profile) { profile_ = Profile; }
    TPLGeometry1D* Profile() const { return profile_; }
    // The table filled again from the profile.
    void Reload();

    void FillTable() override;
    // The table's checks, then every row into the profile (numbers clamped to their columns).
    void CheckTable() override;
    void FormToData() override;

    std::function<void(TKTableDlg& Sender)> OnChange;

private:
    void CellEdited();
    TPLGeometry1D* profile_ = nullptr;
    bool storing_ = false;
};
