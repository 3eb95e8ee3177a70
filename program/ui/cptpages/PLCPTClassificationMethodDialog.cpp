/*
 * Adapts the general CPT classification dialog to this program's list of interpretation choices
 * and fits its window to the rules. Showing the dialog turns the pair DefaultModelIndex and
 * StressDependent into an entry of the combo box, and an accepted OK turns the entry back into the
 * pair. The first showing also enlarges the window until the longest rule list and the largest
 * point table fit, as far as the screen allows.
 */
#include "PLCPTClassificationMethodDialog.h"

#include <algorithm>
#include <vector>

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>

#include "MKCPTClassification.h"
#include "MKCPTClassificationSettingsListDlg.h"
#include "MKCPTSoilType.h"
#include "MKCPTSoilTypeList.h"
#include "MKCPTSoilTypeTableDlg.h"
#include "MKDialogTypes.h"
#include "PLInterpretationChoices.h"

namespace {

// The rule sets the editor can show: the one on view, the user-defined one as the editor holds
// it and the built-in ones.
std::vector<const TKCPTSoilTypeList*> RuleSets(const TKCPTClassificationSettingsListDlg& Editor)
{
    // The pointers are borrowed and meant for immediate use. A set may occur twice, which does not
    // matter when looking for a maximum.
    std::vector<const TKCPTSoilTypeList*> sets{&Editor.GetRules(), &Editor.PendingUserRules()};
    if (HasCPTClassification())
        for (int model = 0; model < TKCPTClassification::kUserDefined; ++model)
            sets.push_back(&CPTClassification().GetRuleList(model));
    return sets;
}

} // namespace

TPLCPTClassificationMethodDialog::TPLCPTClassificationMethodDialog(QWidget* parent)
    : TKCPTClassificationMethodDialog(parent)
{
    setObjectName("PLCPTClassificationMethodDialog");
    FillDefaultModels();
}

void TPLCPTClassificationMethodDialog::FillDefaultModels()
{
    // Clearing and refilling would otherwise report index changes that no user made.
    const QSignalBlocker block(DefaultModelComboBox);
    // The position survives the refill, including -1 for no choice.
    const int current = DefaultModelComboBox->currentIndex();
    DefaultModelComboBox->clear();
    for (const char* text : kInterpretationChoiceTexts)
        DefaultModelComboBox->addItem(text);
    DefaultModelComboBox->setCurrentIndex(current);
}

void TPLCPTClassificationMethodDialog::SetLanguageTexts()
{
    TKCPTClassificationMethodDialog::SetLanguageTexts();
    setWindowTitle("CPT Interpretation Model ");
    FillDefaultModels();
}

void TPLCPTClassificationMethodDialog::FormShow()
{
    TKCPTClassificationMethodDialog::FormShow();
    FillDefaultModels();
    // A pair without a matching choice gives a negative entry and is shown as the first one.
    const int entry = InterpretationChoiceOfModel(DefaultModelIndex, StressDependent);
    DefaultModelComboBox->setCurrentIndex(entry < 0 ? 0 : entry);
    // Fitted once, so a size the user chooses later is kept.
    if (!fitted_) {
        fitted_ = true;
        FitRulesInView();
    }
}

int TPLCPTClassificationMethodDialog::MostRules() const
{
    int most = 0;
    for (const TKCPTSoilTypeList* set : RuleSets(*Editor()))
        most = std::max(most, set->Count());
    return most;
}

int TPLCPTClassificationMethodDialog::MostPoints() const
{
    // A rule of fewer than two points shows the two corners of the chart.
    int most = 2;
    for (const TKCPTSoilTypeList* set : RuleSets(*Editor()))
        for (int i = 0; i < set->Count(); ++i)
            if (const TKCPTSoilType* rule = set->GetRule(i))
                most = std::max(most, std::min(static_cast<int>(rule->PointsCount), TKCPTSoilType::kMaxPoints));
    return most;
}

int TPLCPTClassificationMethodDialog::MissingRuleRows() const
{
    const QListWidget* list = Editor()->TabListBox();
    // An empty list has no row to measure, so the height is estimated from the font.
    const int ruleRow = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().lineSpacing() + 2;
    const int forRules = MostRules() * ruleRow - list->viewport()->height();
    const QTableView* table = Editor()->Table()->TableTopGrid();
    // For example, 12 points at 24 pixels in a viewport of 200 lack 88.
    const int forPoints =
        MostPoints() * table->verticalHeader()->defaultSectionSize() - table->viewport()->height();
    // The larger shortage counts, not the sum; zero means that both fit.
    return std::max({0, forRules, forPoints});
}

void TPLCPTClassificationMethodDialog::FitRulesInView()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* shownOn = owner && owner->screen() ? owner->screen() : screen();
    if (!shownOn) shownOn = QGuiApplication::primaryScreen();
    if (!shownOn) return;
    const QRect free = shownOn->availableGeometry();
    // resize() excludes the window frame, so the frame's share is taken off the free screen area.
    const QSize frame = frameGeometry().size() - size();
    const int highest = std::max(minimumHeight(), free.height() - frame.height());
    const int widest = std::max(minimumWidth(), free.width() - frame.width());
    resize(std::min(width(), widest), std::min(height(), highest));
    // The list and the table share the extra height with the chart, so a step may not be enough.
    for (int step = 0; step < 8; ++step) {
        // Brings the viewport heights up to date with the last resize before they are measured.
        if (layout()) layout()->activate();
        const int missing = MissingRuleRows();
        if (missing <= 0 || height() >= highest) break;
        resize(width(), std::min(highest, height() + missing));
    }
    // Over the owner as a dialog opens, but whole on the free area of the screen.
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(owner ? owner->frameGeometry().center() : free.center());
    // QRect::right() is one less than left plus width, hence the + 1. In a free area from 0 to
    // 999, a window 400 wide goes no further right than 600. If it is too wide, the left edge
    // wins.
    placed.moveLeft(std::max(free.left(), std::min(placed.left(), free.right() + 1 - placed.width())));
    placed.moveTop(std::max(free.top(), std::min(placed.top(), free.bottom() + 1 - placed.height())));
    move(placed.topLeft());
}

void TPLCPTClassificationMethodDialog::OkButtonClick()
{
    // Kept before the base class handles OK, as that may change both values.
    const int model = DefaultModelIndex;
    const bool stress = StressDependent;
    const int entry = DefaultModelComboBox->currentIndex();
    TKCPTClassificationMethodDialog::OkButtonClick();
    if (ModalResult() != mrOk) {
        // A refused OK leaves the caller's values as they were.
        DefaultModelIndex = model;
        StressDependent = stress;
        return;
    }
    int chosen = 0;
    bool flag = false;
    // No entry counts as the first, matching what FormShow displays.
    ModelOfInterpretationChoice(entry < 0 ? 0 : entry, chosen, flag);
    DefaultModelIndex = chosen;
    StressDependent = flag;
}
