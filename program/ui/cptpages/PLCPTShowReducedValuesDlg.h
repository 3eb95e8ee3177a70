// "Reduced CPT Values": the qc values that the CPT view reduced for an excavation, read-only:
// level, qc and reduced qc from the first row at or below the excavation level (the first valid
// row without an excavation).
#pragma once

#include "MKTableDlg.h"

class TKCPTData;

class TPLCPTShowReducedValuesDlg : public TKTableDlg {
public:
    explicit TPLCPTShowReducedValuesDlg(QWidget* parent = nullptr);

    // The reduced copy of the CPT view (not owned).
    void SetCPT(const TKCPTData* CPT);
    void FormShow() override;
    void FillTable() override;
    // The first row of the copy that the table lists (1-based).
    static int FirstListedRow(const TKCPTData& CPT);

private:
    const TKCPTData* cpt_ = nullptr;
};
