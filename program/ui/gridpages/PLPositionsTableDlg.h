// The foundation plan of the shallow-foundation model: one row per footing with its name, X, Y,
// the matching type, angle, matching load and profile and the nearby slope. The four lists are
// taken from the project each time the page is loaded or activated, so that items added elsewhere
// appear; a name that matches no item stores no reference. An empty number cell is refused.
#pragma once

#include "PLGridPage.h"

class TPLPositionsTableDlg : public TPLGridPage {
public:
    explicit TPLPositionsTableDlg(QWidget* Parent = nullptr);

    void FillTable() override;
    void InitNewRow() override;
    void SetLanguageTexts() override;
    // The drop-down lists filled again from the project.
    void FormActivate();

protected:
    void StoreTable() override;
    void ShowCurrentCell() override;
    void CellEdited(int Column, int Row) override;
    void changeEvent(QEvent* Event) override;
};
