// The slopes beside shallow foundations: one row per slope with its name, berm width B, slope
// length L and slope height H, and beside the table a drawing of a slope with the three
// dimensions. Storing keeps every footing on the slope it referred to, under the slope's new
// number; a footing whose slope was deleted refers to none and the user is told so.
#pragma once

#include "PLGridPage.h"

class QLabel;

class TPLSlopeTableDlg : public TPLGridPage {
public:
    explicit TPLSlopeTableDlg(QWidget* Parent = nullptr);

    void FillTable() override;
    void InitNewRow() override;
    void AddRow() override;
    void InsertRowAt(int Row) override;
    void SetLanguageTexts() override;

protected:
    void StoreTable() override;
    void ShowCurrentCell() override;
    void CellEdited(int Column, int Row) override;

private:
    QLabel* note_ = nullptr;
};
