// Every command of the started main window against a page that refuses its input. The commands
// are taken from the program itself: each menu of the menu bar, each tool button, each key of the
// window and each item of the tree's context menu on every kind of node, found in the window
// after it opened a copy of the bearing-pile example, each one a command of the window's command
// table. For each: CPT-01's layers page holds X = 5 and a refused top of layer 1, first stored in
// the cell (Return, the box answered), then still in the cell's editor; the command either stops
// with one box and the page keeps what was typed, or is one the table marks as leaving the page as
// it is, and the page's text stays as it was. Mended, the command runs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include "EndToEndOpenedExample.h"
#include "PyloraTest.h"
#include "MKCommandTable.h"
#include "MKGeometry1DTableDlg.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKProjectSettingsPagedDlg.h"
#include "MKReportTextViews.h"
#include "PLEndToEndRoad.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DInputGraph.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLFoundationModel.h"
#include "PLInputForm.h"
#include "PLProductPages.h"
#include "PLProjectTreeViewForm.h"
#include "PLSoilTableDlg.h"
#include "MKSoil.h"
#include "MKSoilList.h"

namespace fs = std::filesystem;

namespace {

using M = TPLEndToEndModel;
constexpr int kTop = TKGeometry1DTableDlg::kTopColumn;

void Settle() { TPLEndToEndMainForm::Settle(); }

using pylora::testing::ReadAll;

// Every modal dialog other than a message box that opens is named and cancelled.
class TDialogWatch {
public:
    TDialogWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == last_.data() || dialog->findChild<QLabel*>("MessageLabel")) return;
            last_ = dialog;
            Seen.push_back(dialog->metaObject()->className());
            dialog->reject();
        });
        timer_.start(5);
    }
    std::vector<std::string> Seen;

private:
    QTimer timer_;
    QPointer<QDialog> last_;
};

// The commands the dispatcher was asked to run, and whether each ran.
class TCommandWatch {
public:
    TCommandWatch()
    {
        TKCommandTable::Observer = [this](const std::string& Id, TKPageEffect, bool Ran) {
            (Ran ? RanIds : StoppedIds).push_back(Id);
        };
    }
    ~TCommandWatch() { TKCommandTable::Observer = nullptr; }
    bool Ran(const std::string& Id) const { return std::count(RanIds.begin(), RanIds.end(), Id) > 0; }
    void Clear()
    {
        RanIds.clear();
        StoppedIds.clear();
    }
    std::vector<std::string> RanIds, StoppedIds;
};

// The main window on the bearing-pile example, every file dialog cancelled.
class TWindow : public TPLEndToEndMainForm {
public:
    TWindow() : TPLEndToEndMainForm(M::BearingPiles, PYLORA_STANDIN_KERNEL)
    {
        previousHook_ = FileDialogHook;
        FileDialogHook = [](const TPLFileRequest&) { return std::vector<std::string>{}; };
        show();
        Settle();
        OpenExample();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        Settle();
    }
    ~TWindow() override { FileDialogHook = previousHook_; }
    std::string AskOpenFileName() override { return {}; }
    std::string AskSaveFileName(const std::string&) override { return {}; }
    fs::path PliFile() const { return Folder() / "BearingPiles.pli"; }
    fs::path PlsFile() const { return Folder() / "BearingPiles.pls"; }
    TPLProjectTreeViewForm& Tree() const { return *ProjectTree(); }
    std::string Selected() const { return TPLProjectTreeViewForm::Caption(Tree().SelectedNode()); }
    QTreeWidgetItem* Node(const std::string& Caption, const std::string& Parent = {}) const
    {
        return Parent.empty() ? Tree().FindNode(Caption) : Tree().FindChild(Tree().FindNode(Parent), Caption);
    }
    TPLGeometry1DInputGraph* LayersPage() const
    {
        return InputForm() ? dynamic_cast<TPLGeometry1DInputGraph*>(InputForm()->CurrentPage()) : nullptr;
    }
    std::string TopCell() const
    {
        return LayersPage() && LayersPage()->Table() ? LayersPage()->Table()->Grid().Cell(kTop, 1) : std::string();
    }
    // What layer 1's top shows: the cell's open editor, else the cell.
    std::string ShownTop() const
    {
        if (LayersPage() && LayersPage()->Table())
            for (QWidget* e : LayersPage()->Table()->TableTopGrid()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (auto* line = qobject_cast<QLineEdit*>(e); line && line->isVisible()) return line->text().toStdString();
        return TopCell();
    }
    double StoredTop() const { return ProductCore().Project()->Profiles->GetProfile(0)->GetTopLevel(0); }
    double StoredX() const { return ProductCore().Project()->Profiles->GetProfile(0)->X; }

private:
    TFileDialogHook previousHook_;
};

void Click(TWindow& W, QTreeWidgetItem* Node)
{
    QTreeWidget* view = W.Tree().ProjectTreeView();
    view->scrollToItem(Node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(Node).center());
    Settle();
}

// A key where the focus is (the cell's editor while it is open).
void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = {})
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_TRUE(target) << "no window has the focus";
    QTest::keyClick(target, K, Modifiers);
    Settle();
}

// The page of CPT-01 with X = 5 and Value as layer 1's top: stored in the cell (Return, its box
// answered), else left in the cell's open editor.
void TypeRefusedValue(TWindow& W, const QString& Value, bool Stored)
{
    TPLGeometry1DInputGraph* page = W.LayersPage();
    ASSERT_TRUE(page && page->Table());
    if (page->XNumEdit->text().toStdString().rfind('5', 0) != 0) {
        page->XNumEdit->setFocus(Qt::MouseFocusReason);
        page->XNumEdit->selectAll();
        QTest::keyClicks(page->XNumEdit, "5");
        QTest::keyClick(page->XNumEdit, Qt::Key_Tab);
    }
    ASSERT_TRUE(TypeIntoCell(*page->Table(), kTop, 1, Value));
    if (Stored) {
        W.Boxes().Requests.clear();
        Key(Qt::Key_Return);
        ASSERT_EQ(W.Boxes().Messages().size(), 1u) << ::testing::PrintToString(W.Boxes().Messages());
    }
    W.Boxes().Requests.clear();
}

// ---- The commands of the window, found in it ----------------------------------------------------

enum class TRoute { Menu, ToolButton, PopupItem, Key, TreeMenu, Program };

struct TTrigger {
    TRoute Route;
    std::string Name;        // how the test names it
    std::string Holder;      // the menu's object name (Menu, PopupItem), the node's caption (TreeMenu)
    std::string HolderParent; // the node's parent's caption (TreeMenu)
    std::string Action;      // the action's (or button's) object name
    QKeySequence Keys;
};

// Actions of Qt's own or of no command: the child windows' system menus (Qt's window commands),
// the tool bars' view toggles, the menus' own actions, widget actions, separators, an edit's
// editing actions.
bool IsCommandAction(const QMainWindow& Window, QAction* A)
{
    if (A->isSeparator() || A->menu() || qobject_cast<QWidgetAction*>(A)) return false;
    for (QToolBar* bar : Window.findChildren<QToolBar*>())
        if (A == bar->toggleViewAction()) return false;
    for (QObject* o = A->parent(); o; o = o->parent()) {
        if (qobject_cast<QMdiSubWindow*>(o) || qobject_cast<QLineEdit*>(o)) return false;
        if (o == &Window) break;
    }
    return true;
}

QMenu* FindMenu(QMainWindow& W, const std::string& Name)
{
    return W.findChild<QMenu*>(QString::fromStdString(Name));
}

QAction* FindAction(QWidget& Within, const std::string& Name)
{
    for (QAction* a : Within.findChildren<QAction*>(QString::fromStdString(Name))) return a;
    return nullptr;
}

std::string NodeKindName(const TPLTreeNodeRef& Ref, bool Item)
{
    return Item ? "an item of " + Ref.ParentCaption : Ref.Caption;
}

// The triggers of the window W as it stands.
std::vector<TTrigger> FindTriggers(TWindow& W)
{
    std::vector<TTrigger> out;
    std::set<const QAction*> reached;
    std::function<void(QMenu*)> walk = [&](QMenu* Menu) {
        for (QAction* a : Menu->actions()) {
            if (a->menu()) {
                walk(a->menu());
                continue;
            }
            if (!IsCommandAction(W, a)) continue;
            out.push_back({TRoute::Menu, Menu->objectName().toStdString() + " > " + a->objectName().toStdString(),
                           Menu->objectName().toStdString(), {}, a->objectName().toStdString(), {}});
            reached.insert(a);
        }
    };
    for (QAction* top : W.menuBar()->actions())
        if (top->menu() && top->isVisible()) walk(top->menu());
    for (QAction* a : W.MainToolbar->actions()) {
        if (!IsCommandAction(W, a) || !qobject_cast<QToolButton*>(W.MainToolbar->widgetForAction(a))) continue;
        out.push_back({TRoute::ToolButton, "tool bar > " + a->objectName().toStdString(), {}, {},
                       a->objectName().toStdString(), {}});
        reached.insert(a);
    }
    for (QToolButton* b : W.MainToolbar->findChildren<QToolButton*>())
        if (b->property(TKCommandTable::kCommandProperty).isValid())
            out.push_back({TRoute::ToolButton, "tool bar > " + b->objectName().toStdString(), {}, {},
                           b->objectName().toStdString(), {}});
    if (W.NewPopupMenu)
        for (QAction* a : W.NewPopupMenu->actions())
            if (IsCommandAction(W, a))
                out.push_back({TRoute::PopupItem, "New button's menu > " + a->objectName().toStdString(),
                               W.NewPopupMenu->objectName().toStdString(), {}, a->objectName().toStdString(), {}});
    // The window's keys: every action of the window with a key that the window hears.
    for (QAction* a : W.findChildren<QAction*>()) {
        if (!IsCommandAction(W, a) || a->shortcut().isEmpty() || a->shortcutContext() == Qt::WidgetShortcut) continue;
        const QObjectList holders = a->associatedObjects();
        const bool heard = std::any_of(holders.begin(), holders.end(), [&](QObject* o) {
            auto* menu = qobject_cast<QMenu*>(o);
            return o == &W || o == W.MainToolbar || (menu && W.menuBar()->actions().contains(menu->menuAction()));
        });
        if (!heard) continue;
        out.push_back({TRoute::Key, a->shortcut().toString().toStdString() + " (" + a->objectName().toStdString() + ")",
                       {}, {}, a->objectName().toStdString(), a->shortcut()});
        reached.insert(a);
    }
    // The window's actions that no menu, button or key reaches: the program reaches them (the
    // tree's result nodes, the run).
    for (QAction* a : W.actions())
        if (IsCommandAction(W, a) && !reached.count(a) && a->shortcut().isEmpty())
            out.push_back({TRoute::Program, "program > " + a->objectName().toStdString(), {}, {},
                           a->objectName().toStdString(), {}});
    // The tree's context menu on one node of every kind.
    std::set<std::string> kinds;
    QTreeWidget* view = W.Tree().ProjectTreeView();
    std::vector<QTreeWidgetItem*> nodes;
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* N) {
        nodes.push_back(N);
        for (int i = 0; i < N->childCount(); ++i) collect(N->child(i));
    };
    for (int i = 0; i < view->topLevelItemCount(); ++i) collect(view->topLevelItem(i));
    for (QTreeWidgetItem* node : nodes) {
        const TPLTreeNodeRef ref = TPLProjectTreeViewForm::RefOf(node);
        // A list's items are one kind: the nodes under a group node that are no group themselves.
        const bool item = node->parent() && node->childCount() == 0 && IsGroupNode(TPLProjectTreeViewForm::RefOf(node->parent()));
        const std::string kind = NodeKindName(ref, item);
        if (!kinds.insert(kind).second) continue;
        for (const TPLTreeMenuItem& entry : TreeContextMenu(&ref, W.ProductCore().Project()->FoundationModel->GetModel())) {
            if (!entry.Visible) continue;
            for (QAction* a : W.Tree().ContextPopupMenu()->actions())
                if (a->text().toStdString() == entry.Caption)
                    out.push_back({TRoute::TreeMenu, "tree (" + kind + ") > " + a->objectName().toStdString(),
                                   ref.Caption, node->parent() ? ref.ParentCaption : std::string(),
                                   a->objectName().toStdString(), {}});
        }
    }
    return out;
}

bool RunTriggerOnce(TWindow& W, const TTrigger& T);

// Runs the trigger as a user does; false when the window offers it not (hidden, disabled). The
// window is active again after it (the offscreen platform leaves the activation with a closed
// dialog or menu; a window system gives it back).
bool RunTrigger(TWindow& W, const TTrigger& T)
{
    const bool offered = RunTriggerOnce(W, T);
    if (W.isVisible() && !QApplication::activeModalWidget()) {
        W.activateWindow();
        if (!QTest::qWaitForWindowActive(&W)) ADD_FAILURE() << "the window is not active again";
        Settle();
    }
    return offered;
}

bool RunTriggerOnce(TWindow& W, const TTrigger& T)
{
    switch (T.Route) {
    case TRoute::Menu: {
        QMenu* menu = FindMenu(W, T.Holder);
        QAction* item = menu ? FindAction(W, T.Action) : nullptr;
        if (!menu || !item) return false;
        // A menu of a menu: the menu bar's menu that holds it opens first.
        QMenu* top = menu;
        while (!W.menuBar()->actions().contains(top->menuAction())) {
            QMenu* parent = nullptr;
            for (QMenu* m : W.findChildren<QMenu*>())
                if (m->actions().contains(top->menuAction())) parent = m;
            if (!parent) return false;
            top = parent;
        }
        if (!top->menuAction()->isVisible() || !top->isEnabled()) return false;
        QMenuBar* bar = W.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top->menuAction()).center());
        if (!QTest::qWaitFor([top] { return top->isVisible(); }, 2000)) return false;
        if (menu != top) {
            QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(menu->menuAction()).center());
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) return false;
        }
        if (!item->isVisible() || !item->isEnabled()) {
            top->close();
            Settle();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        Settle();
        return true;
    }
    case TRoute::ToolButton: {
        QToolButton* button = nullptr;
        if (QAction* a = FindAction(W, T.Action)) button = qobject_cast<QToolButton*>(W.MainToolbar->widgetForAction(a));
        if (!button) button = W.MainToolbar->findChild<QToolButton*>(QString::fromStdString(T.Action));
        if (!button || !button->isVisible() || !button->isEnabled()) return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 3, button->height() / 2));
        Settle();
        return true;
    }
    case TRoute::PopupItem: {
        QAction* item = FindAction(W, T.Action);
        if (!item || !item->isEnabled()) return false;
        W.NewPopupMenu->popup(W.mapToGlobal(QPoint(40, 40)));
        if (!QTest::qWaitFor([&W] { return W.NewPopupMenu->isVisible(); }, 2000)) return false;
        QTest::mouseClick(W.NewPopupMenu, Qt::LeftButton, {}, W.NewPopupMenu->actionGeometry(item).center());
        Settle();
        return true;
    }
    case TRoute::Key: {
        QAction* a = FindAction(W, T.Action);
        if (!a || !a->isEnabled()) return false;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &W;
        QTest::keySequence(target, T.Keys);
        Settle();
        return true;
    }
    case TRoute::Program: {
        QAction* a = FindAction(W, T.Action);
        if (!a || !a->isEnabled()) return false;
        a->trigger();
        Settle();
        return true;
    }
    case TRoute::TreeMenu: {
        QTreeWidgetItem* node = W.Node(T.Holder, T.HolderParent);
        if (!node) return false;
        QTreeWidget* view = W.Tree().ProjectTreeView();
        view->scrollToItem(node);
        const QPoint at = view->visualItemRect(node).center();
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
        Settle();
        // The right press asks to leave the page (for this node or another): refused, it said
        // why and the gesture ends there.
        if (W.Tree().SelectedNode() != node || !W.Boxes().Messages().empty()) return true;
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menuEvent);
        Settle();
        QMenu* menu = W.Tree().ContextPopupMenu();
        QAction* item = FindAction(*menu, T.Action);
        if (!menu->isVisible() || !item || !item->isVisible() || !item->isEnabled()) {
            menu->close();
            Settle();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        Settle();
        return true;
    }
    }
    return false;
}

const TKCommandTable::TCommand* CommandOf(TWindow& W, const TTrigger& T)
{
    QObject* trigger = nullptr;
    if (T.Route == TRoute::TreeMenu)
        trigger = FindAction(*W.Tree().ContextPopupMenu(), T.Action);
    else if (QAction* a = FindAction(W, T.Action))
        trigger = a;
    else
        trigger = W.MainToolbar->findChild<QToolButton*>(QString::fromStdString(T.Action));
    return TKCommandTable::Lookup(trigger);
}

class CommandsOfTheWindow : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
};

constexpr int kShards = 8;

} // namespace

// Every action of the window is a command of its table: none is connected around it.
TEST(CommandTable, EveryActionOfTheStartedWindowIsACommandOfItsTable)
{
    RegisterProductPages();
    TWindow w;
    Click(w, w.Node("CPT-01", "Profiles"));
    ASSERT_TRUE(w.LayersPage());
    std::vector<std::string> unbound;
    for (QAction* a : w.findChildren<QAction*>())
        if (IsCommandAction(w, a) && !TKCommandTable::Lookup(a))
            unbound.push_back(a->objectName().toStdString() + " \"" + a->text().toStdString() + "\" in " +
                              (a->parent() ? a->parent()->metaObject()->className() : "?"));
    for (QToolButton* b : w.findChildren<QToolButton*>())
        if (!b->defaultAction() && !b->menu() && !TKCommandTable::Lookup(b) && !qobject_cast<QTabBar*>(b->parentWidget()) &&
            b->objectName() != "qt_toolbar_ext_button" && !b->objectName().startsWith("qt_"))
            unbound.push_back("button " + b->objectName().toStdString());
    EXPECT_TRUE(unbound.empty()) << ::testing::PrintToString(unbound);
    // Every trigger the window offers reaches a command.
    const std::vector<TTrigger> triggers = FindTriggers(w);
    EXPECT_GT(triggers.size(), 40u);
    for (const TTrigger& t : triggers) EXPECT_TRUE(CommandOf(w, t)) << t.Name;
}

// A refusing page against each command: stopped with one box (or left as typed by a command that
// leaves the page as it is), then run once the page is mended.
TEST_P(CommandsOfTheWindow, EachCommandStopsAtARefusingPageOrLeavesItAsTypedAndRunsOnceItIsMended)
{
    std::vector<TTrigger> triggers;
    {
        TWindow probe;
        triggers = FindTriggers(probe);
    }
    int ran = 0;
    for (std::size_t index = 0; index < triggers.size(); ++index) {
        if (static_cast<int>(index % kShards) != GetParam()) continue;
        const TTrigger& t = triggers[index];
        SCOPED_TRACE(t.Name);
        std::printf("command: %s\n", t.Name.c_str());
        std::fflush(stdout);
        TWindow w;
        TCommandWatch commands;
        Click(w, w.Node("CPT-01", "Profiles"));
        TPLGeometry1DInputGraph* page = w.LayersPage();
        ASSERT_TRUE(page);
        const TKCommandTable::TCommand* command = CommandOf(w, t);
        ASSERT_TRUE(command);
        const std::string id = command->Id;
        const TKPageEffect effect = command->Effect;
        const std::uint64_t generation = w.Core().ProjectGeneration();
        const double x = w.StoredX(), top = w.StoredTop();
        const std::string file = ReadAll(w.PliFile());
        // The tree's right press asks the page before its menu comes.
        const bool reachesOtherNode = t.Route == TRoute::TreeMenu;

        bool offered = true;
        for (const bool stored : {true, false}) {
            SCOPED_TRACE(stored ? "the refused value stored in the cell" : "the refused value in the cell's editor");
            const QString value = stored ? "99999" : "88888";
            TypeRefusedValue(w, value, stored);
            commands.Clear();
            TDialogWatch dialogs;
            offered = RunTrigger(w, t);
            if (!offered) break;
            ASSERT_TRUE(w.isVisible());
            EXPECT_EQ(w.Core().ProjectGeneration(), generation);
            EXPECT_EQ(w.LayersPage(), page);
            EXPECT_EQ(w.Selected(), "CPT-01");
            EXPECT_NE(w.ShownTop().find(value.toStdString()), std::string::npos) << w.ShownTop();
            EXPECT_EQ(page->XNumEdit->text().toStdString().rfind('5', 0), 0u) << page->XNumEdit->text().toStdString();
            EXPECT_DOUBLE_EQ(w.StoredX(), x);
            EXPECT_DOUBLE_EQ(w.StoredTop(), top);
            EXPECT_TRUE(ReadAll(w.PliFile()) == file) << "the input file was written";
            if (effect == TKPageEffect::None && !reachesOtherNode) {
                EXPECT_TRUE(commands.Ran(id)) << ::testing::PrintToString(commands.StoppedIds);
            } else {
                const std::vector<std::string> boxes = w.Boxes().Messages();
                ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes) << " stopped: "
                                            << ::testing::PrintToString(commands.StoppedIds) << " ran: "
                                            << ::testing::PrintToString(commands.RanIds);
                EXPECT_NE(boxes[0].find("The value " + value.toStdString()), std::string::npos) << boxes[0];
                EXPECT_FALSE(commands.Ran(id)) << PageEffectName(effect);
                EXPECT_TRUE(dialogs.Seen.empty()) << ::testing::PrintToString(dialogs.Seen);
            }
        }
        if (!offered) {
            // What the window does not offer in this state (a disabled item) is still a command.
            continue;
        }
        // Mended: the command runs.
        ASSERT_TRUE(TypeIntoCell(*page->Table(), kTop, 1, "-0.50"));
        Key(Qt::Key_Return);
        w.Boxes().Requests.clear();
        commands.Clear();
        {
            TDialogWatch dialogs;
            ASSERT_TRUE(RunTrigger(w, t));
        }
        EXPECT_TRUE(commands.Ran(id)) << ::testing::PrintToString(commands.StoppedIds) << " "
                                      << ::testing::PrintToString(w.Boxes().Messages());
        ++ran;
    }
    EXPECT_GT(ran, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, CommandsOfTheWindow, ::testing::Range(0, kShards));

namespace {

// Answers the first modal dialog of class D that shows (while this lives).
template <class D>
class TAnswer {
public:
    explicit TAnswer(std::function<void(D&)> Answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, Answer] {
            auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer_.stop();
            Answered = true;
            Answer(*dialog);
        });
        timer_.start(10);
    }
    bool Answered = false;

private:
    QTimer timer_;
};

TTrigger MenuItem(const char* Menu, const char* Item) { return {TRoute::Menu, Item, Menu, {}, Item, {}}; }

// The "Input File" window among the child windows, null when it is not open.
TKViewInputFileForm* InputFileWindow(TWindow& W)
{
    for (TKForm* f : W.ChildForms())
        if (auto* v = dynamic_cast<TKViewInputFileForm*>(f)) return v;
    return nullptr;
}

// The Window menu's item that brings the child window of this form forward.
TTrigger WindowItemOf(TWindow& W, QWidget* Form)
{
    const QList<QMdiSubWindow*> subs = W.MdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < subs.size() && i < 9; ++i)
        if (subs[i]->widget() == Form) return MenuItem("WindowMenu", W.WindowItems[i]->objectName().toStdString().c_str());
    return {};
}

} // namespace

// File > Send To after a change of the project's settings that the user then declines: the copy
// it hands on holds the change, the project's settings file on disk never does.
TEST(CommandTable, SendToHandsOnACopyAndADeclinedEditNeverReachesTheSettingsFile)
{
    RegisterProductPages();
    TWindow w;
    const bool plsBefore = fs::exists(w.PlsFile());
    const std::string pls = plsBefore ? ReadAll(w.PlsFile()) : std::string();
    const std::string pli = ReadAll(w.PliFile());
    {
        TAnswer<TKProjectSettingsPagedDlg> answer([](TKProjectSettingsPagedDlg& Dialog) {
            Dialog.DrawnByEdit->setFocus(Qt::MouseFocusReason);
            Dialog.DrawnByEdit->selectAll();
            QTest::keyClicks(Dialog.DrawnByEdit, "EDIT NOT SAVED");
            QTest::mouseClick(Dialog.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        });
        ASSERT_TRUE(RunTrigger(w, MenuItem("ProjectMenu", "ProjectPropertiesItem")));
        ASSERT_TRUE(answer.Answered);
    }
    w.Boxes().Requests.clear();
    ASSERT_TRUE(RunTrigger(w, MenuItem("FileMenu", "FileSendToItem")));
    const std::vector<std::string> boxes = w.Boxes().Messages();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    const fs::path copy = boxes[0];
    ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
    EXPECT_NE(copy.parent_path(), w.Folder());
    EXPECT_NE(ReadAll(copy).find("EDIT NOT SAVED"), std::string::npos);
    EXPECT_EQ(fs::exists(w.PlsFile()), plsBefore);
    if (plsBefore) {
        EXPECT_EQ(ReadAll(w.PlsFile()), pls);
    }
    fs::remove_all(copy.parent_path());

    // File > Close, "No" to the save question: neither file holds the change.
    TKMessageDialogHook previous = SetMessageDialogHook([](TKMessageRequest& Request) {
        return Request.Msg.rfind("Save changes", 0) == 0 ? int(mrNo) : int(mrOk);
    });
    const bool ran = RunTrigger(w, MenuItem("FileMenu", "FileCloseItem"));
    SetMessageDialogHook(std::move(previous));
    ASSERT_TRUE(ran);
    EXPECT_FALSE(w.Core().ProjectOpen);
    EXPECT_EQ(fs::exists(w.PlsFile()), plsBefore);
    if (plsBefore) {
        EXPECT_EQ(ReadAll(w.PlsFile()), pls);
    }
    EXPECT_TRUE(ReadAll(w.PliFile()) == pli) << "the input file was written";
}

// Project > View Input File, the Window menu and File > Save from the input file window ask the
// page: a refused value stops each with one box and stays as typed; mended, each runs.
TEST(CommandTable, ViewInputFileTheWindowMenuAndSaveFromTheInputFileWindowAskThePage)
{
    RegisterProductPages();
    TWindow w;
    TCommandWatch commands;
    Click(w, w.Node("CPT-01", "Profiles"));
    TPLGeometry1DInputGraph* page = w.LayersPage();
    ASSERT_TRUE(page);
    const std::string pli = ReadAll(w.PliFile());
    const double top = w.StoredTop();

    TypeRefusedValue(w, "77777", true);
    ASSERT_TRUE(RunTrigger(w, MenuItem("ProjectMenu", "ProjectViewInputFileItem")));
    EXPECT_EQ(w.Boxes().Messages().size(), 1u) << ::testing::PrintToString(w.Boxes().Messages());
    EXPECT_FALSE(InputFileWindow(w));
    EXPECT_NE(w.TopCell().find("77777"), std::string::npos) << w.TopCell();

    // Mended: the input file window opens over the page, and the Window menu leads back to it.
    ASSERT_TRUE(TypeIntoCell(*page->Table(), kTop, 1, "-0.50"));
    Key(Qt::Key_Return);
    w.Boxes().Requests.clear();
    ASSERT_TRUE(RunTrigger(w, MenuItem("ProjectMenu", "ProjectViewInputFileItem")));
    TKViewInputFileForm* view = InputFileWindow(w);
    ASSERT_TRUE(view);
    EXPECT_EQ(w.ActiveChildForm(), view);
    EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
    ASSERT_TRUE(RunTrigger(w, WindowItemOf(w, w.InputForm())));
    EXPECT_EQ(w.ActiveChildForm(), w.InputForm());
    EXPECT_EQ(w.LayersPage(), page);
    EXPECT_EQ(page->XNumEdit->text().toStdString().rfind('5', 0), 0u);

    // The round trip over a refused value: the Window menu stops, the value stays as typed.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored in the cell" : "in the cell's editor");
        TypeRefusedValue(w, "66666", stored);
        commands.Clear();
        ASSERT_TRUE(RunTrigger(w, WindowItemOf(w, view)));
        EXPECT_EQ(w.Boxes().Messages().size(), 1u) << ::testing::PrintToString(w.Boxes().Messages());
        EXPECT_EQ(w.ActiveChildForm(), w.InputForm());
        EXPECT_NE(w.TopCell().find("66666"), std::string::npos) << w.TopCell();
        EXPECT_DOUBLE_EQ(w.StoredTop(), top);
    }

    // The input file window brought forward by no command at all (as a window system may): the
    // page is asked then, says no with one box and comes back to the front with its value; File >
    // Save stops at the same refusal with one box; nothing is written.
    w.Boxes().Requests.clear();
    commands.Clear();
    w.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(view->parentWidget()));
    Settle();
    EXPECT_EQ(w.Boxes().Messages().size(), 1u) << ::testing::PrintToString(w.Boxes().Messages());
    EXPECT_EQ(commands.StoppedIds, std::vector<std::string>{"ActivateChild"});
    EXPECT_EQ(w.ActiveChildForm(), w.InputForm());
    EXPECT_NE(w.ShownTop().find("66666"), std::string::npos) << w.ShownTop();
    w.Boxes().Requests.clear();
    ASSERT_TRUE(RunTrigger(w, MenuItem("FileMenu", "FileSaveItem")));
    EXPECT_EQ(w.Boxes().Messages().size(), 1u) << ::testing::PrintToString(w.Boxes().Messages());
    EXPECT_TRUE(ReadAll(w.PliFile()) == pli) << "the input file was written";
    EXPECT_EQ(w.ActiveChildForm(), w.InputForm());
    EXPECT_NE(w.ShownTop().find("66666"), std::string::npos) << w.ShownTop();

    // Back on the page, mended; File > Save from the input file window goes through the gate,
    // which stores what the page holds before the file is written.
    ASSERT_TRUE(TypeIntoCell(*page->Table(), kTop, 1, "-0.50"));
    Key(Qt::Key_Return);
    ASSERT_TRUE(RunTrigger(w, WindowItemOf(w, view)));
    ASSERT_EQ(w.ActiveChildForm(), view);
    w.Boxes().Requests.clear();
    commands.Clear();
    ASSERT_TRUE(RunTrigger(w, MenuItem("FileMenu", "FileSaveItem")));
    EXPECT_TRUE(commands.Ran("FileSave"));
    EXPECT_DOUBLE_EQ(w.StoredX(), 5.0);
    EXPECT_NE(ReadAll(w.PliFile()).find("5.00 : X coordinate"), std::string::npos);
}

namespace {

// A left click as the window system gives it: the mouse moved to the point At of Widget, then
// pressed and released there, on the main window's own window, from where the widget under it
// gets it (with the focus).
void MouseClick(TWindow& W, QWidget* Widget, QPoint At)
{
    const QPoint at = Widget->mapTo(&W, At);
    QTest::mouseMove(W.windowHandle(), at);
    QTest::mouseClick(W.windowHandle(), Qt::LeftButton, {}, at);
    Settle();
}

QMdiSubWindow* ChildWindowOf(QWidget* Form) { return qobject_cast<QMdiSubWindow*>(Form->parentWidget()); }

// Whether the focus lies in the input editor.
bool FocusInTheEditor(TWindow& W)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && W.InputForm() && W.InputForm()->isAncestorOf(focus);
}

} // namespace

// The input file window beside the layers page, brought forward by the mouse on its
// frame or on its contents, or closed by its frame's close button: a refused value, stored or in
// the cell's editor, keeps the page in front with its value and the focus, and one box, and the
// other window stays as it was; mended, the input file window comes forward (or closes).
TEST(CommandTable, AnotherChildWindowByTheMouseAsksThePageFirst)
{
    RegisterProductPages();
    TWindow w;
    TCommandWatch commands;
    Click(w, w.Node("CPT-01", "Profiles"));
    TPLGeometry1DInputGraph* page = w.LayersPage();
    ASSERT_TRUE(page);
    QMdiSubWindow* editorWindow = ChildWindowOf(w.InputForm());
    ASSERT_TRUE(editorWindow);
    TKViewInputFileForm* view = nullptr;
    QMdiSubWindow* viewWindow = nullptr;
    const double top = w.StoredTop();
    // The title bar's middle, or its close button, in the child window's own coordinates.
    auto titleBar = [&](bool CloseButton) {
        QStyleOptionTitleBar bar;
        bar.initFrom(viewWindow);
        bar.rect = QRect(0, 0, viewWindow->width(),
                         viewWindow->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, viewWindow));
        bar.titleBarFlags = viewWindow->windowFlags();
        bar.subControls = QStyle::SC_All;
        if (!CloseButton) return QPoint(bar.rect.width() / 3, bar.rect.height() / 2);
        return viewWindow->style()
            ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, viewWindow)
            .center();
    };
    struct TRoad {
        const char* Name;
        std::function<void()> Click;
        bool Closes;
    };
    const TRoad roads[] = {
        {"its frame", [&] { MouseClick(w, viewWindow, titleBar(false)); }, false},
        {"its contents", [&] { MouseClick(w, view, view->rect().center()); }, false},
        {"its close button", [&] { MouseClick(w, viewWindow, titleBar(true)); }, true},
    };
    for (const TRoad& road : roads) {
        for (const bool stored : {true, false}) {
            SCOPED_TRACE(std::string("the input file window by ") + road.Name +
                         (stored ? ", the refused value stored" : ", the refused value in the cell's editor"));
            // The input file window beside the page, each on its half of the area, the page in front.
            if (!InputFileWindow(w)) {
                ASSERT_TRUE(RunTrigger(w, MenuItem("ProjectMenu", "ProjectViewInputFileItem")));
            }
            view = InputFileWindow(w);
            ASSERT_TRUE(view);
            viewWindow = ChildWindowOf(view);
            const QSize area = w.MdiArea()->viewport()->size();
            editorWindow->showNormal();
            viewWindow->showNormal();
            viewWindow->setGeometry(0, 0, area.width() / 2, area.height());
            editorWindow->setGeometry(area.width() / 2, 0, area.width() - area.width() / 2, area.height());
            ASSERT_TRUE(RunTrigger(w, WindowItemOf(w, w.InputForm())));
            ASSERT_EQ(w.MdiArea()->activeSubWindow(), editorWindow);
            const QString value = stored ? "99999" : "88888";
            TypeRefusedValue(w, value, stored);
            commands.Clear();
            road.Click();
            const std::vector<std::string> boxes = w.Boxes().Messages();
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_NE(boxes[0].find("The value " + value.toStdString()), std::string::npos) << boxes[0];
            EXPECT_FALSE(commands.Ran("ActivateChild")) << ::testing::PrintToString(commands.RanIds);
            EXPECT_EQ(w.MdiArea()->activeSubWindow(), editorWindow);
            EXPECT_EQ(InputFileWindow(w), view);
            EXPECT_NE(w.ShownTop().find(value.toStdString()), std::string::npos) << w.ShownTop();
            EXPECT_TRUE(FocusInTheEditor(w));
            EXPECT_DOUBLE_EQ(w.StoredTop(), top);

            ASSERT_TRUE(TypeIntoCell(*page->Table(), kTop, 1, "-0.50"));
            Key(Qt::Key_Return);
            w.Boxes().Requests.clear();
            road.Click();
            EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
            EXPECT_TRUE(commands.Ran("ActivateChild"));
            if (road.Closes) {
                // The press that brought the window forward may end there (the button was
                // highlighted before it came forward); the next one closes it.
                if (InputFileWindow(w)) {
                    EXPECT_EQ(w.MdiArea()->activeSubWindow(), viewWindow);
                    road.Click();
                }
                EXPECT_FALSE(InputFileWindow(w));
            } else
                EXPECT_EQ(w.MdiArea()->activeSubWindow(), viewWindow);
            EXPECT_DOUBLE_EQ(w.StoredX(), 5.0);
        }
    }
}

namespace {

// The input file window opened, then the materials table in front of it (a page without tabs of
// its own): the page, its column of dry weights and both child windows.
struct TMaterialsBesideTheInputFile {
    TPLSoilTableDlg* Page = nullptr;
    QMdiSubWindow* EditorWindow = nullptr;
    QMdiSubWindow* ViewWindow = nullptr;
    int Column = 0;
};

void OpenMaterialsBesideTheInputFile(TWindow& W, TMaterialsBesideTheInputFile& Open)
{
    ASSERT_TRUE(RunTrigger(W, MenuItem("ProjectMenu", "ProjectViewInputFileItem")));
    TKViewInputFileForm* view = InputFileWindow(W);
    ASSERT_TRUE(view);
    Click(W, W.Node("Materials"));
    Open.Page = W.InputForm() ? dynamic_cast<TPLSoilTableDlg*>(W.InputForm()->CurrentPage()) : nullptr;
    ASSERT_TRUE(Open.Page);
    ASSERT_FALSE(W.InputForm()->MainPageControl()->isVisible());
    Open.EditorWindow = ChildWindowOf(W.InputForm());
    Open.ViewWindow = ChildWindowOf(view);
    ASSERT_EQ(W.MdiArea()->activeSubWindow(), Open.EditorWindow);
    Open.Column = Open.Page->ColumnOf("SoilGamDry");
}

} // namespace

// Ctrl+Tab and Ctrl+Shift+Tab on a page without tabs of its own (the materials table) are the next
// and the previous child window, commands of the window's table: a refused cell, stored or in its
// editor, stops them with one box and the page keeps its value and the focus; Escape puts the
// stored value back, and the key brings the input file window forward.
TEST(CommandTable, CtrlTabOnAPageWithoutTabsIsTheNextWindowAndAsksThePageFirst)
{
    RegisterProductPages();
    TWindow w;
    TCommandWatch commands;
    TMaterialsBesideTheInputFile open;
    ASSERT_NO_FATAL_FAILURE(OpenMaterialsBesideTheInputFile(w, open));
    TPLSoilTableDlg* page = open.Page;
    QMdiSubWindow* editorWindow = open.EditorWindow;
    QMdiSubWindow* viewWindow = open.ViewWindow;
    const int column = open.Column;
    ASSERT_GT(column, 0);
    const std::string held = page->Grid().Cell(column, 4);
    const std::string material = page->Grid().Cell(page->Grid().NameColumn, 4);
    const double weight = w.ProductCore().Project()->SoilList->FindSoil(material)->SoilGamDry;
    auto shown = [&] {
        for (QWidget* e : page->TableTopGrid()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (auto* line = qobject_cast<QLineEdit*>(e); line && line->isVisible()) return line->text().toStdString();
        return page->Grid().Cell(column, 4);
    };
    struct TKey {
        Qt::KeyboardModifiers Modifiers;
        const char* Command;
    };
    for (const TKey& key : {TKey{Qt::ControlModifier, "WindowNext"}, TKey{Qt::ControlModifier | Qt::ShiftModifier, "WindowPrevious"}}) {
        for (const bool stored : {true, false}) {
            SCOPED_TRACE(std::string(key.Command) + (stored ? ", the refused value stored" : ", in the cell's editor"));
            ASSERT_EQ(w.MdiArea()->activeSubWindow(), editorWindow);
            ASSERT_TRUE(TypeIntoCell(*page, column, 4, "-3"));
            if (stored) {
                Key(Qt::Key_Return);
                ASSERT_EQ(w.Boxes().Messages().size(), 1u) << ::testing::PrintToString(w.Boxes().Messages());
            }
            w.Boxes().Requests.clear();
            commands.Clear();
            Key(Qt::Key_Tab, key.Modifiers);
            const std::vector<std::string> boxes = w.Boxes().Messages();
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes) << " ran: " << ::testing::PrintToString(commands.RanIds);
            EXPECT_NE(boxes[0].find("The value -3"), std::string::npos) << boxes[0];
            EXPECT_EQ(commands.StoppedIds, std::vector<std::string>{key.Command});
            EXPECT_EQ(w.MdiArea()->activeSubWindow(), editorWindow);
            EXPECT_EQ(shown(), "-3");
            EXPECT_TRUE(FocusInTheEditor(w));
            EXPECT_DOUBLE_EQ(w.ProductCore().Project()->SoilList->FindSoil(material)->SoilGamDry, weight);

            page->TableTopGrid()->setFocus(Qt::MouseFocusReason);
            Key(Qt::Key_Escape);
            ASSERT_EQ(page->Grid().Cell(column, 4), held);
            w.Boxes().Requests.clear();
            commands.Clear();
            Key(Qt::Key_Tab, key.Modifiers);
            EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
            EXPECT_TRUE(commands.Ran(key.Command));
            EXPECT_EQ(w.MdiArea()->activeSubWindow(), viewWindow);
            // Back by the same key: two windows, the other one is the next and the previous.
            Key(Qt::Key_Tab, key.Modifiers);
            EXPECT_EQ(w.MdiArea()->activeSubWindow(), editorWindow);
            EXPECT_EQ(w.InputForm()->CurrentPage(), page);
        }
    }
}

// The layers page's own tabs, by the mouse and by Ctrl+Tab: a refused value keeps its tab in
// front with one box; mended, the tab changes.
TEST(CommandTable, TheProfilesOwnTabsAskThePageBeforeTheySwitch)
{
    RegisterProductPages();
    for (const bool mouse : {true, false}) {
        for (const bool stored : {true, false}) {
            SCOPED_TRACE(std::string(mouse ? "by the mouse" : "by Ctrl+Tab") + (stored ? ", stored" : ", in the editor"));
            TWindow w;
            Click(w, w.Node("CPT-01", "Profiles"));
            TPLGeometry1DInputGraph* page = w.LayersPage();
            ASSERT_TRUE(page);
            QTabWidget* tabs = w.InputForm()->MainPageControl();
            ASSERT_TRUE(tabs->isVisible());
            ASSERT_EQ(tabs->currentIndex(), 0);
            auto change = [&] {
                if (mouse) {
                    QTabBar* bar = tabs->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
                    Settle();
                } else {
                    // Where the focus is: the cell's editor, or the table after Return.
                    Key(Qt::Key_Tab, Qt::ControlModifier);
                }
            };
            TypeRefusedValue(w, "99999", stored);
            change();
            EXPECT_EQ(w.Boxes().Messages().size(), 1u) << ::testing::PrintToString(w.Boxes().Messages());
            EXPECT_EQ(tabs->currentIndex(), 0);
            EXPECT_EQ(w.LayersPage(), page);
            EXPECT_NE(w.TopCell().find("99999"), std::string::npos) << w.TopCell();
            EXPECT_EQ(page->XNumEdit->text().toStdString().rfind('5', 0), 0u);

            ASSERT_TRUE(TypeIntoCell(*page->Table(), kTop, 1, "-0.50"));
            Key(Qt::Key_Return);
            w.Boxes().Requests.clear();
            change();
            EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
            EXPECT_EQ(tabs->currentIndex(), 1);
            EXPECT_DOUBLE_EQ(w.StoredX(), 5.0);
        }
    }
}

// Escape in a cell whose value was refused puts the stored value back, as the keyboard gives it.
TEST(CommandTable, EscapeInARefusedCellPutsTheStoredValueBack)
{
    RegisterProductPages();
    TWindow w;
    Click(w, w.Node("CPT-01", "Profiles"));
    TPLGeometry1DInputGraph* page = w.LayersPage();
    ASSERT_TRUE(page);
    const std::string stored = w.TopCell();
    TypeRefusedValue(w, "99999", true);
    ASSERT_NE(w.TopCell().find("99999"), std::string::npos);
    Key(Qt::Key_Escape);
    EXPECT_EQ(w.TopCell(), stored);
    EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
    // Nothing is refused any more: a command runs.
    ASSERT_TRUE(RunTrigger(w, MenuItem("CalculationMenu", "CalculationStartItem")));
    EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
    EXPECT_EQ(w.Selected(), "Calculation");
}

namespace {

// Types Keys (xdotool's names) on the X server's keyboard, into the window that has the focus.
bool XKeys(const std::string& Keys)
{
    const std::string command = "xdotool key --clearmodifiers " + Keys + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace

// F9, Ctrl+W, Ctrl+Tab and Escape with the focus in the cell's editor, as the X server's keyboard
// gives them to the window (testing/run-under-xvfb; skipped on any other platform): F9, Ctrl+W and
// Ctrl+Tab stop with one box and the typed value stays; Escape puts the stored value back. Mended,
// F9, Ctrl+W and Ctrl+Tab run.
TEST(KeyboardInTheCell, F9CtrlWAndEscapeFromTheXKeyboard)
{
    if (QGuiApplication::platformName() != "xcb" || !std::getenv("PYLORA_X_DISPLAY"))
        GTEST_SKIP() << "needs the X11 platform on a virtual display (testing/run-under-xvfb)";
    RegisterProductPages();
    struct TCase {
        const char* Keys;
        const char* Command; // the command the key reaches
    };
    for (const TCase& c : {TCase{"F9", "CalculationStart"}, TCase{"ctrl+w", "NewWizard"}, TCase{"ctrl+Tab", "WindowNext"}}) {
        SCOPED_TRACE(c.Keys);
        TWindow w;
        TCommandWatch commands;
        Click(w, w.Node("CPT-01", "Profiles"));
        TPLGeometry1DInputGraph* page = w.LayersPage();
        ASSERT_TRUE(page);
        const std::uint64_t generation = w.Core().ProjectGeneration();
        TypeRefusedValue(w, "99999", false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "the cell's editor has the focus";
        {
            TDialogWatch dialogs;
            ASSERT_TRUE(XKeys(c.Keys));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Boxes().Messages().empty(); }, 10000));
            Settle();
            EXPECT_TRUE(dialogs.Seen.empty()) << ::testing::PrintToString(dialogs.Seen);
        }
        EXPECT_EQ(w.Boxes().Messages().size(), 1u) << ::testing::PrintToString(w.Boxes().Messages());
        EXPECT_FALSE(commands.Ran(c.Command));
        EXPECT_EQ(w.Core().ProjectGeneration(), generation);
        EXPECT_EQ(w.LayersPage(), page);
        EXPECT_NE(w.TopCell().find("99999"), std::string::npos) << w.TopCell();

        // Escape in the refused cell: the stored value comes back, and the key now runs.
        page->Table()->TableTopGrid()->setFocus(Qt::MouseFocusReason);
        Settle();
        w.Boxes().Requests.clear();
        ASSERT_TRUE(XKeys("Escape"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.TopCell().find("99999") == std::string::npos; }, 10000)) << w.TopCell();
        EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
        commands.Clear();
        {
            TDialogWatch dialogs;
            ASSERT_TRUE(XKeys(c.Keys));
            EXPECT_TRUE(QTest::qWaitFor([&] { return commands.Ran(c.Command); }, 10000))
                << ::testing::PrintToString(commands.StoppedIds) << ::testing::PrintToString(w.Boxes().Messages());
            Settle();
        }
    }
}

// Ctrl+Tab from the X server's keyboard on a page without tabs of its own (the materials table,
// the input file window behind it), a refused value in the cell's editor: the MDI area's own
// switching never runs, the command stops with one box and the value stays; Escape puts the
// stored value back, and Ctrl+Tab brings the other window forward.
TEST(KeyboardInTheCell, CtrlTabOnTheMaterialsTableFromTheXKeyboard)
{
    if (QGuiApplication::platformName() != "xcb" || !std::getenv("PYLORA_X_DISPLAY"))
        GTEST_SKIP() << "needs the X11 platform on a virtual display (testing/run-under-xvfb)";
    RegisterProductPages();
    TWindow w;
    TCommandWatch commands;
    TMaterialsBesideTheInputFile open;
    ASSERT_NO_FATAL_FAILURE(OpenMaterialsBesideTheInputFile(w, open));
    TPLSoilTableDlg* page = open.Page;
    QMdiSubWindow* editorWindow = open.EditorWindow;
    const int column = open.Column;
    ASSERT_GT(column, 0);
    const std::string held = page->Grid().Cell(column, 4);
    ASSERT_TRUE(TypeIntoCell(*page, column, 4, "-3"));
    w.Boxes().Requests.clear();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "the cell's editor has the focus";
    commands.Clear();
    ASSERT_TRUE(XKeys("ctrl+Tab"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Boxes().Messages().empty(); }, 10000));
    Settle();
    ASSERT_EQ(w.Boxes().Messages().size(), 1u) << ::testing::PrintToString(w.Boxes().Messages());
    EXPECT_NE(w.Boxes().Messages()[0].find("The value -3"), std::string::npos) << w.Boxes().Messages()[0];
    EXPECT_EQ(commands.StoppedIds, std::vector<std::string>{"WindowNext"});
    EXPECT_EQ(w.MdiArea()->activeSubWindow(), editorWindow);
    EXPECT_EQ(page->Grid().Cell(column, 4), "-3");

    page->TableTopGrid()->setFocus(Qt::MouseFocusReason);
    Settle();
    w.Boxes().Requests.clear();
    ASSERT_TRUE(XKeys("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->Grid().Cell(column, 4) == held; }, 10000));
    commands.Clear();
    ASSERT_TRUE(XKeys("ctrl+Tab"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.MdiArea()->activeSubWindow() == open.ViewWindow; }, 10000));
    EXPECT_TRUE(commands.Ran("WindowNext"));
    EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
}
