// The main window as a user meets it on the examples: what is typed reaches the project and stays
// there across a model change, the location map command, an opened example counts as unchanged,
// and the tool bar, the Results menu, the caption and the menus as the menu-state rule gives them.
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "MKNumbers.h"
#include "MKNumEdit.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "PLCPTData.h"
#include "PLEndToEndRoad.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DInputGraph.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLocationMapDlg.h"
#include "PLMainGraph.h"
#include "PLMaterialsTableRules.h"
#include "PLModelDlg.h"
#include "PLPositionList.h"
#include "PLProductPages.h"
#include "PLProjectTreeViewForm.h"
#include "PLSoilTableDlg.h"

namespace {

using M = TPLEndToEndModel;

void SettleAll() { TPLEndToEndMainForm::Settle(); }

class MainWindow : public ::testing::Test {
protected:
    // Runs once for the suite, before its first test, so the product pages are registered before
    // any test builds a main form.
    static void SetUpTestSuite() { RegisterProductPages(); }
};

// Answers the first modal dialog of class TDialog that shows (from the event loop).
template <class TDialog, class TAnswer>
bool AnswerWhileRunning(TAnswer Answer, const std::function<void()>& Run)
{
    QTimer timer;
    bool answered = false;
    timer.setInterval(10);
    // The captures by reference hold because Run and SettleAll finish inside this function, and
    // the local timer takes its connection with it on return.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<TDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            // Stopped before the answer, since the clicks in it can process events and a further
            // tick would answer the same dialog twice.
            timer.stop();
            answered = true;
            Answer(*dialog);
            return;
        }
    });
    // Has to run before Run: a modal dialog blocks there in its own event loop, and only a timer
    // already started can reach it.
    timer.start();
    Run();
    SettleAll();
    return answered;
}

// Choice is a pointer to a member function, so a caller can name the model's radio button before
// any dialog exists; it is resolved on the dialog that opens.
void ChooseModel(TPLEndToEndMainForm& Form, QRadioButton* (TPLModelDlg::*Choice)() const)
{
    // Queued before the command is triggered, because the question comes up while trigger() is
    // still running.
    Form.Boxes().Answers.push_back(6); // Yes: adapt the standard materials
    const bool answered = AnswerWhileRunning<TPLModelDlg>(
        [&](TPLModelDlg& Dialog) {
            QRadioButton* radio = (Dialog.*Choice)();
            // A radio button reacts only over its indicator and label. In a button stretched by
            // its layout the centre, which mouseClick takes by default, can lie beside them, hence
            // a point 6 pixels from the left at half height.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
            QTest::mouseClick(Dialog.OkButton(), Qt::LeftButton);
        },
        [&] { Form.ProjectModelItem->trigger(); });
    EXPECT_TRUE(answered);
    // An answer left unused would otherwise be given to a later, unrelated question.
    Form.Boxes().Answers.clear();
}

// Types a number as the user does, with the program's decimal separator.
void TypeInto(QLineEdit* Edit, const QString& Number)
{
    QTest::mouseClick(Edit, Qt::LeftButton);
    // With the old text selected the first key replaces it; without this the digits would be added
    // to what the field holds.
    Edit->selectAll();
    // Where the separator is a comma, "123.5" is typed as "123,5".
    QTest::keyClicks(Edit, QString(Number).replace('.', QChar(GetDecimalSeparator())));
}

double Value(const TKSoil& Soil, const char* Name) { return Soil.GetValueByName(Name, false); }

} // namespace

TEST_F(MainWindow, AModelChangeWithTheMaterialsPageOpenKeepsTheAdaptedStandardMaterials)
{
    TPLEndToEndMainForm form(M::BearingPiles, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    form.SelectNode("Materials");
    auto* page = dynamic_cast<TPLSoilTableDlg*>(form.InputForm()->CurrentPage());
    ASSERT_TRUE(page);
    ChooseModel(form, &TPLModelDlg::ShallowFoundationsNLRadioButton);
    ASSERT_EQ(form.Project().FoundationModel->GetModel(), TPLModel::ShallowFoundations);
    // Every standard material holds the table's values for shallow foundations.
    TKSoilList table;
    TKSoilNenTableHelper::AddTableSoils(table, true);
    const TKSoilList& soils = *form.Project().SoilList;
    // Counts the materials compared, since a loop over an empty table would pass without checking
    // one. The check below the loop asks for at least 11.
    int compared = 0;
    for (int i = 0; i < table.Count(); ++i) {
        const TKSoil& standard = table.GetSoil(i);
        // Looked up by name, so the order of the project's list does not matter and materials that
        // are not in the table are left out of the comparison.
        const TKSoil* soil = soils.FindSoil(standard.GetName());
        ASSERT_TRUE(soil) << standard.GetName();
        SCOPED_TRACE(standard.GetName());
        for (const char* name : {"SoilPhi", "SoilGamDry", "SoilGamWet", "SoilCohesion"})
            EXPECT_DOUBLE_EQ(Value(*soil, name), Value(standard, name)) << name;
        ++compared;
    }
    EXPECT_GT(compared, 10);
    // The page shown again filters the materials of the new model.
    form.SelectNode("Materials");
    // The same page object is expected back. This is asserted before the pointer taken ahead of
    // the model change is used again.
    ASSERT_EQ(form.InputForm()->CurrentPage(), page);
    EXPECT_EQ(page->FilterModule(), MaterialModuleOfModel(TPLModel::ShallowFoundations));
}

TEST_F(MainWindow, XAndYTypedOnTheLayersPagePlaceTheCPT)
{
    TPLEndToEndMainForm form(M::BearingPiles, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    TPLGlobals& p = form.Project();
    form.SelectNode(p.Profiles->GetItem(0)->GetName(), "Profiles");
    auto* layers = dynamic_cast<TPLGeometry1DInputGraph*>(form.InputForm()->CurrentPage());
    ASSERT_TRUE(layers);
    form.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the window system does not
    // grant it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // X and Y differ in size and sign, so a swap of the two would show. Both are exact in binary,
    // which suits the comparison of doubles.
    TypeInto(layers->XNumEdit, "123.5");
    TypeInto(layers->YNumEdit, "-45.25");
    // Leaving the page stores it.
    form.SelectNode("Description");
    EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(0)->X, 123.5);
    ASSERT_TRUE(p.Profiles->GetCPT(0));
    // X is held by the profile and by its CPT, and both must have followed the edit.
    EXPECT_DOUBLE_EQ(p.Profiles->GetCPT(0)->XLocal, 123.5);
    EXPECT_DOUBLE_EQ(p.Profiles->GetCPT(0)->YLocal, -45.25);
}

TEST_F(MainWindow, LocationMapFromTheProjectMenuShowsTheTopViewAfterOK)
{
    TPLEndToEndMainForm form(M::BearingPiles, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    form.SelectNode("Description");
    // Cancel goes first: it must leave the Description page as it was. After OK the form stands on
    // the top view, and Cancel's expectation could no longer hold.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const bool answered = AnswerWhileRunning<TPLLocationMapDlg>(
            [&](TPLLocationMapDlg& Dialog) {
                if (ok) QTest::mouseClick(Dialog.OkButton(), Qt::LeftButton);
                else QTest::mouseClick(Dialog.CancelButton(), Qt::LeftButton);
            },
            [&] { form.LocationMap1->trigger(); });
        // Without this, a command that opens no dialog would pass the Cancel round, where nothing
        // is expected to change.
        ASSERT_TRUE(answered);
        EXPECT_EQ(form.InputForm()->CurrentKind(), ok ? TPLInputPageKind::TopView : TPLInputPageKind::Description);
        EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()),
                  ok ? "Top View Foundation" : "Description");
    }
}

TEST_F(MainWindow, AnExampleWithoutASettingsFileIsUnchangedWhenItOpens)
{
    for (const M model : {M::BearingPiles, M::TensionPiles, M::ShallowFoundations}) {
        SCOPED_TRACE(EndToEndModelName(model));
        // Built inside the loop, so each model gets a fresh form and the previous one is destroyed
        // first.
        TPLEndToEndMainForm form(model, PYLORA_STANDIN_KERNEL);
        form.show();
        SettleAll();
        ASSERT_NO_THROW(form.OpenExample());
        EXPECT_EQ(form.InputForm()->CurrentKind(), TPLInputPageKind::TopView);
        EXPECT_FALSE(form.Core().IsProjectModified());
    }
}

TEST_F(MainWindow, ToolBarResultsMenuCaptionAndMenusFollowTheProject)
{
    TPLEndToEndMainForm form(M::BearingPiles, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    // The tool bar: New drops down New and New Wizard...; Calculate follows Properties.
    auto* newButton = qobject_cast<QToolButton*>(form.MainToolbar->widgetForAction(form.NewButton));
    ASSERT_TRUE(newButton && newButton->menu());
    // In this mode the arrow opens the menu while the button itself still triggers its own action.
    EXPECT_EQ(newButton->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_EQ(newButton->menu()->actions().size(), 2);
    EXPECT_EQ(newButton->menu()->actions()[0]->text(), "New");
    EXPECT_EQ(newButton->menu()->defaultAction(), newButton->menu()->actions()[0]);
    EXPECT_EQ(newButton->menu()->actions()[1]->text(), "New Wizard...");
    ASSERT_TRUE(form.CalculateButton);
    EXPECT_EQ(form.CalculateButton->statusTip(), "Open calculation window");
    const QList<QAction*> bar = form.MainToolbar->actions();
    // indexOf gives -1 for an action that is not in the bar, so a missing Calculate button fails
    // here and a missing Help button fails the next check.
    EXPECT_GT(bar.indexOf(form.CalculateButton), bar.indexOf(form.PropertiesButton));
    EXPECT_LT(bar.indexOf(form.CalculateButton), bar.indexOf(form.HelpButton));
    EXPECT_FALSE(form.CalculateButton->isEnabled()) << "no project";
    EXPECT_FALSE(form.WindowMenu->isEnabled());

    // The Results menu's four result items: not in the menu, with their hints; Ctrl+R on the
    // report.
    auto* resultsMenu = form.findChild<QMenu*>("ResultsMenu");
    ASSERT_TRUE(resultsMenu);
    const std::vector<std::pair<const char*, const char*>> items = {
        {"ResultsLoadSettlementCurveItem", "Show load-settlement curve"},
        {"ResultsDesignItem", "Show design results"},
        {"ResultsIntermediateItem", "Show intermediate results"},
        {"ResultsReportItem", "Show report"}};
    for (const auto& [name, hint] : items) {
        // Searched under the form and not in the menu, as the items must exist without being
        // listed there.
        auto* item = form.findChild<QAction*>(name);
        ASSERT_TRUE(item) << name;
        EXPECT_FALSE(resultsMenu->actions().contains(item)) << name;
        EXPECT_EQ(item->statusTip().toStdString(), hint);
    }
    EXPECT_EQ(form.findChild<QAction*>("ResultsReportItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));

    ASSERT_NO_THROW(form.OpenExample());
    EXPECT_TRUE(form.CalculateButton->isEnabled());
    EXPECT_TRUE(form.WindowMenu->isEnabled());
    EXPECT_FALSE(form.FileMenu->actions().contains(form.FileCopyActiveWindowToClipboardItem));
    EXPECT_FALSE(form.HelpLogMessagesItem->isEnabled()) << "no project log yet";
    // The name is searched with the space and both asterisks around it, so the bare name elsewhere
    // in the caption is not enough.
    EXPECT_NE(form.windowTitle().toStdString().find(" *" + TPLFoundationModel::ModelName(TPLModel::BearingPiles) + "*"), std::string::npos)
        << form.windowTitle().toStdString();
    // Ctrl+R without results opens nothing.
    form.activateWindow();
    // Shortcuts are matched only in the active window; otherwise the key press would do nothing
    // and the check after it would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    SettleAll();
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()), "Top View Foundation");
    // The Calculate button opens the calculation page.
    QTest::mouseClick(form.MainToolbar->widgetForAction(form.CalculateButton), Qt::LeftButton);
    SettleAll();
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()), "Calculation");
    EXPECT_EQ(form.InputForm()->CurrentKind(), TPLInputPageKind::Calculation);

    // Another model: its name in the caption.
    ChooseModel(form, &TPLModelDlg::ShallowFoundationsNLRadioButton);
    EXPECT_NE(form.windowTitle().toStdString().find(" *" + TPLFoundationModel::ModelName(TPLModel::ShallowFoundations) + "*"), std::string::npos)
        << form.windowTitle().toStdString();
}

TEST_F(MainWindow, TheTopViewDropsAPileNameWhenItIsShownAgain)
{
    TPLEndToEndMainForm form(M::BearingPiles, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    auto* view = dynamic_cast<TPLMainGraph*>(form.InputForm()->CurrentPage());
    ASSERT_TRUE(view);
    const TPLPositionPilesList& piles = *form.Project().BearingPilePositions;
    ASSERT_GT(piles.Count(), 0);
    const TPLPosition& pile = *dynamic_cast<const TPLPosition*>(piles.GetItem(0));
    // The pile's own coordinates are passed in, which saves working out where the pile is drawn.
    view->ShowPositionHint(QPoint(10, 10), pile.X, pile.Y);
    // The hint must be seen first, or its absence at the end would mean nothing.
    ASSERT_TRUE(view->ToolTipText->isVisible()) << "a pile's name over the pile";
    form.SelectNode("Description");
    // isVisible() is also false for a child of a hidden page, so the view has to be on show again
    // before the label is checked.
    form.SelectNode("Top View Foundation");
    EXPECT_FALSE(view->ToolTipText->isVisible());
    // Empty text shows that the name was dropped and not merely hidden.
    EXPECT_TRUE(view->ToolTipText->text().isEmpty());
}
