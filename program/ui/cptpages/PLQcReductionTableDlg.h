// The qc reduction per layer of one profile, as a table embedded in the excavation page: the
// layer's top level (read-only) and its reduction of cone resistance in percent. Every accepted
// cell edit is stored into the profile at once and announced through OnChange.
#pragma once

#include <functional>

#include "MKItemRef.h"
#include "MKTableDlg.h"

class TPLGeometry1D;

class TPLQcReductionTableDlg : public TKTableDlg {
public:
    explicit TPLQcReductionTableDlg(QWidget* parent = nullptr);

    // The table holds the profile by a reference that knows when it is freed: a table whose
    // profile went shows no rows and stores nothing.
    void SetProfile(TPLGeometry1D* Profile);
    TPLGeometry1D* Profile() const { return profile_.Get(); }
    // The table filled again from the profile.
    void Reload();

    void FillTable() override;
    // The table's checks, then every row into the profile (numbers clamped to their columns).
    void CheckTable() override;
    void FormToData() override;

    std::function<void(TKTableDlg& Sender)> OnChange;

private:
    void CellEdited();
    TKItemRef<TPLGeometry1D> profile_;
    bool storing_ = false;
};
