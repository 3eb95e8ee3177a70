// The 26 soil descriptions of NEN 9997-1 Table 2.b with their characteristic values for the
// project's calculation model (the shallow-foundation model also shows c, f-undr, Cc and Ca).
// The user selects rows (click, Ctrl+click, Shift+click, "Select All", "Invert Selection"); OK
// adds one material per selected row to the target collection, named by the row and made unique,
// then calls the opener's notification.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "MKTableDlg.h"
#include "PLFoundationModel.h"

class QLabel;
class TKNEN9997TableCharacValuesSoilProperties;
class TKSoilList;

class TPLNEN9997TableDlg : public TKTableDlg {
public:
    explicit TPLNEN9997TableDlg(QWidget* Parent = nullptr);
    ~TPLNEN9997TableDlg() override;

    TKSoilList* Target = nullptr;
    TPLModel Model = TPLModel::BearingPiles;
    std::function<void()> OnAdded;
    // The table file (empty: the default one).
    std::string TableFileName;

    void FillTable() override;
    void FormShow() override;
    void OkButtonClick() override;
    void SetLanguageTexts() override;

    // Selected rows (from 1), in order.
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& Rows);
    void SelectAllItemClick();
    void InvertSelectionItemClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // A left click on data row Row (from 1): Ctrl toggles the row and makes it the anchor; Shift
    // selects the rows from the anchor to Row and nothing else; a plain click selects Row alone
    // and makes it the anchor.
    void RowClicked(int Row, Qt::KeyboardModifiers Modifiers);

    QLabel* header_ = nullptr;
    int anchor_ = 1;
    QAction* selectAll_ = nullptr;
    QAction* invert_ = nullptr;
};
