// "CPT Interpretation Model " of the product: the framework's classification settings dialog,
// whose list of default models also offers the stress-dependent NEN rule as an entry of its own.
// The caller fills DefaultModelIndex (0..4) and StressDependent before showing and reads both
// after OK; Cancel leaves them as they were.
//
// The dialog opens tall enough that the rule list shows every rule of the largest rule set and
// the point table every point of the rule with the most, as far as the screen's free area
// allows; the list and the table take the room the user gives the dialog beyond that.
#pragma once

#include "MKCPTClassificationMethodDialog.h"

class TPLCPTClassificationMethodDialog : public TKCPTClassificationMethodDialog {
public:
    explicit TPLCPTClassificationMethodDialog(QWidget* parent = nullptr);

    bool StressDependent = false;

    void SetLanguageTexts() override;
    void FormShow() override;
    void OkButtonClick() override;

    // The most rules of one rule set and the most points of one rule, over the five rule sets
    // the dialog can show (the built-in ones and the user-defined one as the editor holds it).
    int MostRules() const;
    int MostPoints() const;

private:
    void FillDefaultModels();
    // Grows the dialog until the rule list and the point table show all their rows, within the
    // free area of the screen it opens on, and places it there whole.
    void FitRulesInView();
    // How many pixels the rule list and the point table lack to show all their rows.
    int MissingRuleRows() const;
    bool fitted_ = false;
};
