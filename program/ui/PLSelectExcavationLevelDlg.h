// "Select Excavation Level": a file of an older version holds one excavation level per profile;
// the user picks the one level every profile takes. It cannot be cancelled.
#pragma once

#include <optional>

#include "MKDialog.h"
#include "PLMainDialogRules.h"

class QLabel;
class QTreeWidget;
class TPLGlobals;

class TPLSelectExcavationLevelDlg : public TKDialog {
public:
    explicit TPLSelectExcavationLevelDlg(TPLGlobals& Project, QWidget* parent = nullptr);

    void OkButtonClick() override;
    // The level of the selected row (the first row's until the user chooses another).
    std::optional<double> SelectedLevel() const;
    QTreeWidget* ProfileListBox() const { return list_; }
    QLabel* HelpText() const { return help_; }

protected:
    void reject() override {}

private:
    TPLGlobals& project_;
    std::vector<TPLExcavationLevelRow> rows_;
    QTreeWidget* list_ = nullptr;
    QLabel* help_ = nullptr;
};
