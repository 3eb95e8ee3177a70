// The borderline points of one classification rule as a two-column grid: friction ratio [%] and
// cone resistance [MPa], both strictly increasing from row to row, 2 to 10 rows. Every edited
// cell goes into the rule at once; leaving the grid with a valid table stores all rows in the
// rule and calls OnChange.
//
//   auto* table = new TKCPTSoilTypeTableDlg(panel);   // embedded: no frame, no buttons
//   table->SetRule(&rules.GetRule(2));                // not owned; null shows an empty table
//   table->OnChange = [&](TKCPTSoilTypeTableDlg&) { chart->DrawRules(); };
#pragma once

#include <functional>

#include "MKTableDlg.h"

class TKCPTSoilType;

class TKCPTSoilTypeTableDlg : public TKTableDlg {
public:
    explicit TKCPTSoilTypeTableDlg(QWidget* parent = nullptr);
    ~TKCPTSoilTypeTableDlg() override;

    void SetRule(TKCPTSoilType* rule);
    TKCPTSoilType* Rule() const { return rule_; }
    // The result of the last copy-back into the rule.
    bool TableValid = true;
    std::function<void(TKCPTSoilTypeTableDlg&)> OnChange;

    void FillTable() override;
    // The table checks, then the rows into the rule; a table error is shown and clears TableValid.
    void CheckTable() override;
    // Whether the table as it stands passes its checks; nothing is said or stored.
    bool Passes();
    void TableTopGridEndCellEdit(int column, int row) override;
    void AddRow() override;
    void FormShow() override;
    void AfterShow() override;
    // Leaving the grid: a blank current row goes, the rows are checked and stored, then OnChange;
    // a table that is not valid keeps the focus.
    void GridLeft();

private:
    void SetupColumns();
    // The width a column's heading needs.
    int HeadingWidth(int column) const;
    // The grid never gets smaller than its two headings side by side over three rows, so that
    // both columns and more than the two rows of a new rule show without scrolling.
    void KeepRowsAndColumnsInView();
    void FocusChanged(QWidget* old, QWidget* now);
    TKCPTSoilType* rule_ = nullptr;
};
