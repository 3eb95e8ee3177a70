// The hidden Soil and Foundations menus of the main window: their items, short cuts and hints,
// enabled with a project, and each item visible for the models it belongs to.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include "MKMessageDialog.h"
#include "PyloraWindowsTest.h"

namespace {

class HiddenMenus : public pylora::testing::TMainFormTest {};

// The item table is checked once, before any project is open. The same window then opens the three
// examples in turn, so visibility has to switch while the window lives: Loads is off for the two
// pile examples and on for ShallowFoundations.pli.
TEST_F(HiddenMenus, SoilAndFoundationsItemsShowByModelInMenusThatStayHidden)
{
    for (const char* e : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"})
        CopyExample(e);
    TKMessageDialogRecorder boxes;
    pylora::testing::TTestMainForm form;
    form.show();
    QCoreApplication::processEvents();
    ASSERT_NE(form.SoilMenu, nullptr);
    ASSERT_NE(form.FoundationsMenu, nullptr);
    struct Item {
        QAction* Action;
        const char* Caption;
        const char* Hint;
        // An empty sequence marks an item without a short cut. It equals what QAction::shortcut()
        // returns for such an action, so one comparison serves every row.
        QKeySequence Keys;
    } const items[] = {
        {form.SoilCPTsItem, "&CPTs...", "Add/edit CPT's", {}},
        {form.SoilMaterialsItem, "Ma&terials...", "Add/edit materials", QKeySequence("Ctrl+T")},
        {form.SoilProfilesItem, "Prof&iles...", "Add/edit profiles", QKeySequence("Ctrl+I")},
        {form.SoilSlopesItem, "Sl&opes...", "Add/edit slopes", {}},
        {form.FoundationsTypesItem, "T&ypes...", "Add/edit foundation types", QKeySequence("Ctrl+Y")},
        {form.FoundationsLoadsItem, "&Loads...", "Add/edit loads", {}},
        {form.FoundationsPositionsItem, "&Pile Properties...", "Add/edit positions of foundation elements", {}},
    };
    for (const Item& i : items) {
        // This has to be an assertion that ends the test, because the next lines dereference the
        // pointer.
        ASSERT_NE(i.Action, nullptr) << i.Caption;
        EXPECT_EQ(i.Action->text().toStdString(), i.Caption);
        EXPECT_EQ(i.Action->statusTip().toStdString(), i.Hint) << i.Caption;
        EXPECT_EQ(i.Action->shortcut(), i.Keys) << i.Caption;
    }
    // A menu's place in the menu bar hangs on its menuAction, not on its items. The items below
    // can therefore report visible while the menu itself stays hidden, and the two are checked
    // apart.
    EXPECT_FALSE(form.SoilMenu->menuAction()->isVisible());
    EXPECT_FALSE(form.FoundationsMenu->menuAction()->isVisible());
    EXPECT_FALSE(form.SoilMenu->isEnabled()) << "no project";

    struct Case {
        const char* Example;
        bool CPTs, Slopes, Loads;
    } const cases[] = {
        {"BearingPiles.pli", true, false, false},
        {"TensionPiles.pli", true, false, false},
        {"ShallowFoundations.pli", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Example);
        ASSERT_TRUE(form.Core().OpenProject((root_ / c.Example).string()));
        QCoreApplication::processEvents();
        form.UpdateMenuState();
        EXPECT_TRUE(form.SoilMenu->isEnabled());
        EXPECT_TRUE(form.FoundationsMenu->isEnabled());
        EXPECT_EQ(form.SoilCPTsItem->isVisible(), c.CPTs);
        EXPECT_TRUE(form.SoilMaterialsItem->isVisible());
        EXPECT_TRUE(form.SoilProfilesItem->isVisible());
        EXPECT_EQ(form.SoilSlopesItem->isVisible(), c.Slopes);
        EXPECT_TRUE(form.FoundationsTypesItem->isVisible());
        EXPECT_EQ(form.FoundationsLoadsItem->isVisible(), c.Loads);
        EXPECT_TRUE(form.FoundationsPositionsItem->isVisible());
        EXPECT_FALSE(form.SoilMenu->menuAction()->isVisible());
        // Closing in each round lets the next example start without a project, so no item state
        // rests on two projects being open one after the other.
        ASSERT_TRUE(form.Core().CloseProject());
    }
}

} // namespace
