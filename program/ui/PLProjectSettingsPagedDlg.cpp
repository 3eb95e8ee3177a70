/*
 * Adds three pages of check boxes and radio buttons to the framework's settings dialog and copies
 * their values to and from three shared graph settings objects. The constructor builds the
 * controls, FormShow fills them from the objects, and OkButtonClick writes them back once the base
 * class has accepted the dialog. The check boxes are found by object name, so the names given at
 * construction must match those used by both copying methods. While no graph settings exist,
 * neither method copies anything.
 */
#include "PLProjectSettingsPagedDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKProjectSettings.h"
#include "PLGraphSettings.h"

namespace {

// Group needs a layout already, which the helper Group() installs. Name becomes the object name,
// the key by which Check finds the box later.
QCheckBox* AddCheck(QGroupBox* Group, const char* Name, const char* Caption, const char* Hint = nullptr)
{
    auto* c = new QCheckBox(Caption, Group);
    c->setObjectName(Name);
    if (Hint) {
        // Short and long hint, separated by "|": the tool tip shows the long one.
        const std::string hint(Hint);
        // For "Display pile numbers|Display pile numbers in the main graph" the bar is at 20: the
        // status tip takes the first 20 characters and the tool tip starts at 21. Without a bar
        // both show the whole hint, because substr(0, npos) takes everything.
        const std::size_t bar = hint.find('|');
        c->setToolTip(QString::fromStdString(bar == std::string::npos ? hint : hint.substr(bar + 1)));
        c->setStatusTip(QString::fromStdString(hint.substr(0, bar)));
    }
    Group->layout()->addWidget(c);
    return c;
}

QGroupBox* Group(const char* Caption, QWidget* Parent)
{
    auto* g = new QGroupBox(Caption, Parent);
    // Constructing the layout with g as parent installs it, so AddCheck can reach it through
    // layout() and the constructor's casts to QVBoxLayout hold.
    new QVBoxLayout(g);
    return g;
}

// The process's project settings; a window opened before they exist edits settings of its own.
TKProjectSettings& CurrentProjectSettings()
{
    if (HasProjectSettings()) return ProjectSettings();
    // Being static, this object outlives the call that returns a reference to it, and later
    // callers get the same one.
    static TKProjectSettings own;
    return own;
}

} // namespace

TPLProjectSettingsPagedDlg::TPLProjectSettingsPagedDlg(QWidget* parent)
    : TPLProjectSettingsPagedDlg(CurrentProjectSettings(), parent)
{
}

TPLProjectSettingsPagedDlg::TPLProjectSettingsPagedDlg(TKProjectSettings& Settings, QWidget* parent)
    : TKProjectSettingsPagedDlg(Settings, parent)
{
    // Each tab added below takes the next free index, and TPage counts on that order: 1, 2 and 3
    // after the base class's page 0.
    QTabWidget* tabs = Pages;
    tabs->setObjectName("PageControl");

    auto* top = new QWidget(tabs);
    auto* topLayout = new QHBoxLayout(top);
    QGroupBox* view = Group("View", top);
    AddCheck(view, "MainPileNumberingCheckBox", "Pile numbers",
             "Display pile numbers|Display pile numbers in the main graph");
    AddCheck(view, "MainCPTTitlesCheckBox", "CPT titles", "Display CPT titles|Display CPT titles in the main graph");
    AddCheck(view, "MainRulersCheckBox", "Rulers");
    AddCheck(view, "MainLargeCursorCheckBox", "Large cursor");
    AddCheck(view, "MainInfoBarCheckBox", "Info bar");
    AddCheck(view, "MainLegendCheckBox", "Legend");
    QGroupBox* grid = Group("Grid", top);
    AddCheck(grid, "MainGridCheckBox", "Show grid");
    AddCheck(grid, "MainSnapToGridCheckBox", "Snap to grid");
    static_cast<QVBoxLayout*>(view->layout())->addStretch(1);
    static_cast<QVBoxLayout*>(grid->layout())->addStretch(1);
    topLayout->addWidget(view);
    topLayout->addWidget(grid);
    tabs->addTab(top, "Top View Foundation");

    auto* load = new QWidget(tabs);
    auto* loadLayout = new QHBoxLayout(load);
    loadView_ = Group("View", load);
    AddCheck(loadView_, "LoadRulersCheckBox", "Rulers");
    AddCheck(loadView_, "LoadLargeCursorCheckBox", "Large cursor");
    AddCheck(loadView_, "LoadInfoBarCheckBox", "Info bar");
    static_cast<QVBoxLayout*>(loadView_->layout())->addStretch(1);
    loadGrid_ = Group("Grid", load);
    AddCheck(loadGrid_, "LoadGridCheckBox", "Show grid");
    AddCheck(loadGrid_, "LoadSnapToGridCheckBox", "Snap to grid");
    // The group is hidden but its boxes still exist, so the grid and snap values pass through them
    // unchanged from FormShow to OkButtonClick.
    loadGrid_->hide();
    loadLayout->addWidget(loadView_);
    loadLayout->addWidget(loadGrid_);
    tabs->addTab(load, "Load Settlement Curve");

    auto* cpt = new QWidget(tabs);
    auto* cptLayout = new QVBoxLayout(cpt);
    auto* names = new QGroupBox("Show materials in profile using", cpt);
    names->setObjectName("UserDefinedMaterialNamesRadioGroup");
    auto* namesLayout = new QVBoxLayout(names);
    // Radio buttons with the same parent exclude each other, so reading userNames_ alone is enough
    // on OK.
    userNames_ = new QRadioButton("User defined names", names);
    nenTypes_ = new QRadioButton("Types as defined in NEN table", names);
    namesLayout->addWidget(userNames_);
    namesLayout->addWidget(nenTypes_);
    cptLayout->addWidget(names);
    cptLayout->addStretch(1);
    tabs->addTab(cpt, "View CPT/Profile ");

    SaveAsDefaultCheckBox->setObjectName("SaveAsDefaultCheckBox");
    // The page is hidden and not removed, which would shift the other pages down and break the
    // TPage numbers.
    tabs->setTabVisible(Identification, false);
    resize(480, 320);
}

// Searches the descendants at every depth, so boxes on hidden pages are found too. An unknown name
// gives null.
QCheckBox* TPLProjectSettingsPagedDlg::Check(const char* Name) const
{
    return findChild<QCheckBox*>(Name);
}

// Takes only the tab away: the page's values are still loaded and written back. Call it before
// FormShow, which looks for a visible page to start on.
void TPLProjectSettingsPagedDlg::HidePage(int Page)
{
    Pages->setTabVisible(Page, false);
}

void TPLProjectSettingsPagedDlg::FormShow()
{
    TKProjectSettingsPagedDlg::FormShow();
    if (HasProductGraphSettings()) {
        const TPLGraphSettings& t = PlanGraphSettings();
        Check("MainPileNumberingCheckBox")->setChecked(t.PileNumberingOn);
        Check("MainCPTTitlesCheckBox")->setChecked(t.CPTTitlesOn);
        Check("MainRulersCheckBox")->setChecked(t.GetRulers());
        Check("MainLargeCursorCheckBox")->setChecked(t.Cursor);
        Check("MainInfoBarCheckBox")->setChecked(t.InfoBar);
        Check("MainLegendCheckBox")->setChecked(t.LegendOn);
        Check("MainGridCheckBox")->setChecked(t.Grid);
        Check("MainSnapToGridCheckBox")->setChecked(t.Snap);
        const TPLGraphSettings& l = LoadSettlementGraphSettings();
        Check("LoadRulersCheckBox")->setChecked(l.GetRulers());
        Check("LoadLargeCursorCheckBox")->setChecked(l.Cursor);
        Check("LoadInfoBarCheckBox")->setChecked(l.InfoBar);
        Check("LoadGridCheckBox")->setChecked(l.Grid);
        Check("LoadSnapToGridCheckBox")->setChecked(l.Snap);
        const bool user = CPTProfileGraphSettings().UserDefinedMaterialNamesOn;
        // Both buttons are set because Qt ignores unchecking the checked button of an exclusive
        // group. If user is false, it is the second call that clears the first button.
        userNames_->setChecked(user);
        nenTypes_->setChecked(!user);
    }
    // isHidden reports the explicit hide() even while the page itself is not on screen, which a
    // test of isVisible could not tell apart.
    if (loadGrid_->isHidden())
        loadView_->setMinimumWidth(441);
    Pages->setTabVisible(Identification, false);
    int page = StartPage;
    // With StartPage -1 and page 0 hidden, the loop stops at page 1. A start page that is hidden
    // or out of range falls back in the same way. If no page is visible, page ends at count() and
    // nothing is selected.
    if (page < 0 || !Pages->isTabVisible(page))
        for (page = 0; page < Pages->count() && !Pages->isTabVisible(page); ++page) {
        }
    if (page < Pages->count())
        SelectPage(page);
}

void TPLProjectSettingsPagedDlg::OkButtonClick()
{
    TKProjectSettingsPagedDlg::OkButtonClick();
    // The base class decides whether OK goes through; on any other result the graph settings stay
    // untouched.
    if (result() != mrOk)
        return;
    if (HasProductGraphSettings()) {
        TPLGraphSettings& t = PlanGraphSettings();
        t.PileNumberingOn = Check("MainPileNumberingCheckBox")->isChecked();
        t.CPTTitlesOn = Check("MainCPTTitlesCheckBox")->isChecked();
        t.SetRulers(Check("MainRulersCheckBox")->isChecked());
        t.Cursor = Check("MainLargeCursorCheckBox")->isChecked();
        t.InfoBar = Check("MainInfoBarCheckBox")->isChecked();
        t.LegendOn = Check("MainLegendCheckBox")->isChecked();
        t.Grid = Check("MainGridCheckBox")->isChecked();
        t.Snap = Check("MainSnapToGridCheckBox")->isChecked();
        TPLGraphSettings& l = LoadSettlementGraphSettings();
        l.SetRulers(Check("LoadRulersCheckBox")->isChecked());
        l.Cursor = Check("LoadLargeCursorCheckBox")->isChecked();
        l.InfoBar = Check("LoadInfoBarCheckBox")->isChecked();
        l.Grid = Check("LoadGridCheckBox")->isChecked();
        l.Snap = Check("LoadSnapToGridCheckBox")->isChecked();
        CPTProfileGraphSettings().UserDefinedMaterialNamesOn = userNames_->isChecked();
        // Comes after the assignments, so the stored object already holds the new values. The
        // objects of the other pages change in memory only.
        if (SaveAsDefault()) {
            switch (Pages->currentIndex()) {
            case TopViewFoundation: t.SaveToRegistry(); break;
            case LoadSettlementCurve: l.SaveToRegistry(); break;
            case ViewCPTProfile: CPTProfileGraphSettings().SaveToRegistry(); break;
            default: break;
            }
        }
    }
}
