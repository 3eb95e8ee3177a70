// Leaving a page that refuses its input, through the main window as a user works on a copy of the
// bearing-pile example: X typed on CPT-01's layers page and 99999 as layer 1's top, either stored
// (Return, the box answered) or still in the cell's editor; then each command that leaves the page,
// changes the project or closes it, by its menu, key or tool button. Each shows one box and stops:
// the page keeps what was typed, the project and its file stay as they were, the File menu opens.
// Mended, the command runs, and a save question sees the X typed. Ctrl+W in the program as it
// starts on a project file starts the wizard.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "EndToEndOpenedExample.h"
#include "PyloraTest.h"
#include "MKGeometry1DTableDlg.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "PLEndToEndRoad.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DInputGraph.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLocationMapDlg.h"
#include "PLModelDlg.h"
#include "PLProductPages.h"
#include "PLProjectSettingsPagedDlg.h"
#include "PLProjectTreeViewForm.h"
#include "PyloraMessageBoxes.h"

namespace fs = std::filesystem;

namespace {

using M = TPLEndToEndModel;

void SettleAll() { TPLEndToEndMainForm::Settle(); }

using pylora::testing::ReadAll;

// The main window on the bearing-pile example; the open dialog answers OpenAnswer (and counts).
class TWindow : public TPLEndToEndMainForm {
public:
    TWindow() : TPLEndToEndMainForm(M::BearingPiles, PYLORA_STANDIN_KERNEL)
    {
        show();
        SettleAll();
        OpenExample();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        SettleAll();
        OpenAnswer = PliFile().string();
    }
    std::string AskOpenFileName() override
    {
        ++OpenDialogs;
        return OpenAnswer;
    }
    fs::path PliFile() const { return Folder() / "BearingPiles.pli"; }
    TPLGlobals* ProjectRoot() const { return ProductCore().Project(); }
    // Which root is open, by the core's count: a root read or made in place of a freed one may
    // lie at the freed one's address.
    std::uint64_t Generation() const { return Core().ProjectGeneration(); }
    TPLProjectTreeViewForm& Tree() const { return *ProjectTree(); }
    std::string Selected() const { return TPLProjectTreeViewForm::Caption(Tree().SelectedNode()); }
    std::string Current() const { return TPLProjectTreeViewForm::Caption(Tree().ProjectTreeView()->currentItem()); }
    QTreeWidgetItem* Node(const std::string& Caption, const std::string& Parent = {}) const
    {
        return Parent.empty() ? Tree().FindNode(Caption) : Tree().FindChild(Tree().FindNode(Parent), Caption);
    }
    TPLGeometry1DInputGraph* LayersPage() const
    {
        return InputForm() ? dynamic_cast<TPLGeometry1DInputGraph*>(InputForm()->CurrentPage()) : nullptr;
    }

    int OpenDialogs = 0;
    std::string OpenAnswer;
};

// A left click on the node's text.
void Click(TWindow& W, QTreeWidgetItem* Node)
{
    QTreeWidget* view = W.Tree().ProjectTreeView();
    view->scrollToItem(Node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(Node).center());
    SettleAll();
}

// The menu opened from the menu bar with the mouse, then Item clicked in it.
void ChooseFromMenu(TWindow& W, QMenu* Menu, QAction* Item)
{
    QMenuBar* bar = W.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([Menu] { return Menu->isVisible(); }, 2000)) << "the menu did not open";
    ASSERT_TRUE(Item->isVisible() && Item->isEnabled()) << Item->objectName().toStdString();
    QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Item).center());
    SettleAll();
}

// The File menu opened and closed again (under AddressSanitizer a menu that reaches a freed
// project ends the test).
void OpenAndCloseFileMenu(TWindow& W)
{
    QMenuBar* bar = W.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(W.FileMenu->menuAction()).center());
    EXPECT_TRUE(QTest::qWaitFor([&W] { return W.FileMenu->isVisible(); }, 2000));
    QTest::keyClick(W.FileMenu, Qt::Key_Escape);
    SettleAll();
    EXPECT_FALSE(W.FileMenu->isVisible());
    // The offscreen platform leaves the activation with the closed menu; a window system gives
    // it back to the window.
    W.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&W));
    SettleAll();
}

void ClickToolButton(TWindow& W, QAction* Button)
{
    auto* button = qobject_cast<QToolButton*>(W.MainToolbar->widgetForAction(Button));
    ASSERT_TRUE(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 3, button->height() / 2));
    SettleAll();
}

// A key where the focus is (the cell's editor while it is open).
void Key(QWidget& W, Qt::Key K, Qt::KeyboardModifiers Modifiers = {})
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &W;
    QTest::keyClick(target, K, Modifiers);
    SettleAll();
}

// A right click on the node, then the item of this caption in the tree's context menu (closed
// without a choice when the menu does not offer it).
void ChooseFromContextMenu(TWindow& W, QTreeWidgetItem* Node, const QString& Caption)
{
    QTreeWidget* view = W.Tree().ProjectTreeView();
    const QPoint at = view->visualItemRect(Node).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &menuEvent);
    SettleAll();
    QMenu* menu = W.Tree().ContextPopupMenu();
    if (!menu->isVisible()) return;
    for (QAction* item : menu->actions())
        if (item->isVisible() && item->text() == Caption) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            SettleAll();
            return;
        }
    menu->close();
    SettleAll();
}

// Every modal dialog other than a message box that opens is named and cancelled.
class TDialogWatch {
public:
    TDialogWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == last_.data() || dialog->findChild<QLabel*>("MessageLabel")) return;
            last_ = dialog;
            Seen.push_back(dynamic_cast<TPLModelDlg*>(dialog)                   ? "Model"
                           : dynamic_cast<TPLProjectSettingsPagedDlg*>(dialog) ? "Properties"
                           : dynamic_cast<TPLLocationMapDlg*>(dialog)          ? "Location Map"
                                                                                : dialog->metaObject()->className());
            dialog->reject();
        });
        timer_.start(5);
    }
    bool Saw(const std::string& Name) const { return std::find(Seen.begin(), Seen.end(), Name) != Seen.end(); }
    std::vector<std::string> Seen;

private:
    QTimer timer_;
    QPointer<QDialog> last_;
};

// What stood before a command, and what it met.
struct TState {
    std::uint64_t Generation = 0;
    std::string File;
    int FileRequests = 0;
    const TDialogWatch* Dialogs = nullptr;
};

struct TCommand {
    const char* Name;
    std::function<void(TWindow&)> Run;
    // Whether the command did what it does.
    std::function<bool(TWindow&, const TState&)> Ran;
    // It closes the project or the program: its save question sees what was typed.
    bool Closes = false;
};

bool Replaced(TWindow& W, const TState& S) { return W.ProjectRoot() && W.Generation() != S.Generation; }
bool Saved(TWindow& W, const TState& S) { return ReadAll(W.PliFile()) != S.File; }
bool OnCalculation(TWindow& W, const TState&)
{
    return W.Selected() == "Calculation" && W.Current() == "Calculation" && W.InputForm() &&
           W.InputForm()->CurrentKind() == TPLInputPageKind::Calculation;
}
bool Closed(TWindow& W, const TState&) { return !W.isVisible(); }

const TCommand kCommands[] = {
    {"FileNew", [](TWindow& W) { ChooseFromMenu(W, W.FileMenu, W.FileNewItem); }, Replaced},
    {"NewButton", [](TWindow& W) { ClickToolButton(W, W.NewButton); }, Replaced},
    {"FileOpen", [](TWindow& W) { ChooseFromMenu(W, W.FileMenu, W.FileOpenItem); },
     [](TWindow& W, const TState& S) { return W.OpenDialogs > 0 && Replaced(W, S); }},
    {"RecentFile", [](TWindow& W) { ChooseFromMenu(W, W.FileMenu, W.FileMRUItems[0]); }, Replaced},
    {"FileClose", [](TWindow& W) { ChooseFromMenu(W, W.FileMenu, W.FileCloseItem); },
     [](TWindow& W, const TState&) { return !W.Core().ProjectOpen; }, true},
    {"FileExit", [](TWindow& W) { ChooseFromMenu(W, W.FileMenu, W.FileExitItem); }, Closed, true},
    {"WindowClose", [](TWindow& W) { W.close(); SettleAll(); }, Closed, true},
    // The input editor's own close (Ctrl+F4) closes the project.
    {"EditorClose", [](TWindow& W) { Key(W, Qt::Key_F4, Qt::ControlModifier); },
     [](TWindow& W, const TState&) { return !W.Core().ProjectOpen && !W.InputForm(); }, true},
    {"FileSave", [](TWindow& W) { ChooseFromMenu(W, W.FileMenu, W.FileSaveItem); }, Saved},
    {"SaveButton", [](TWindow& W) { ClickToolButton(W, W.SaveButton); }, Saved},
    {"FileSaveAs", [](TWindow& W) { ChooseFromMenu(W, W.FileMenu, W.FileSaveAsItem); }, Saved},
    {"CalculationStart", [](TWindow& W) { ChooseFromMenu(W, W.CalculationMenu, W.CalculationStartItem); },
     OnCalculation},
    {"F9", [](TWindow& W) { Key(W, Qt::Key_F9); }, OnCalculation},
    {"CalculateButton", [](TWindow& W) { ClickToolButton(W, W.CalculateButton); }, OnCalculation},
    {"ProjectModel", [](TWindow& W) { ChooseFromMenu(W, W.ProjectMenu, W.ProjectModelItem); },
     [](TWindow&, const TState& S) { return S.Dialogs->Saw("Model"); }},
    {"ProjectProperties", [](TWindow& W) { ChooseFromMenu(W, W.ProjectMenu, W.ProjectPropertiesItem); },
     [](TWindow&, const TState& S) { return S.Dialogs->Saw("Properties"); }},
    {"PropertiesButton", [](TWindow& W) { ClickToolButton(W, W.PropertiesButton); },
     [](TWindow&, const TState& S) { return S.Dialogs->Saw("Properties"); }},
    {"LocationMap", [](TWindow& W) { ChooseFromMenu(W, W.ProjectMenu, W.LocationMap1); },
     [](TWindow&, const TState& S) { return S.Dialogs->Saw("Location Map"); }},
    {"CPTInterpretationModel",
     [](TWindow& W) { ChooseFromMenu(W, W.ToolsMenu, W.CPTClassificationParametersItem); },
     [](TWindow&, const TState& S) { return !S.Dialogs->Seen.empty(); }},
    {"ImportCPTs", [](TWindow& W) { ChooseFromContextMenu(W, W.Node("Profiles"), "&Import"); },
     [](TWindow&, const TState& S) { return S.FileRequests > 0; }},
    {"NewWizard", [](TWindow& W) { ChooseFromMenu(W, W.FileMenu, W.NewWizardItem); },
     [](TWindow& W, const TState& S) { return Replaced(W, S) && S.Dialogs->Saw("Model"); }},
    {"CtrlW", [](TWindow& W) { Key(W, Qt::Key_W, Qt::ControlModifier); },
     [](TWindow& W, const TState& S) { return Replaced(W, S) && S.Dialogs->Saw("Model"); }},
    {"TreeClick", [](TWindow& W) { Click(W, W.Node("CPT-02", "Profiles")); },
     [](TWindow& W, const TState&) { return W.Selected() == "CPT-02" && W.Current() == "CPT-02"; }},
};

class LeavingAPage : public ::testing::TestWithParam<TCommand> {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
    void SetUp() override
    {
        previousHook_ = TPLMainForm::FileDialogHook;
        // Every file dialog is counted and cancelled.
        TPLMainForm::FileDialogHook = [this](const TPLFileRequest&) {
            ++fileRequests_;
            return std::vector<std::string>{};
        };
    }
    void TearDown() override { TPLMainForm::FileDialogHook = previousHook_; }
    int fileRequests_ = 0;

private:
    TPLMainForm::TFileDialogHook previousHook_;
};

} // namespace

// For each command: a refused cell stored (Return, the box answered) and a refused value still in
// the cell's editor; the command shows one box and stops; mended, it runs.
TEST_P(LeavingAPage, TheCommandStopsAtARefusingPageAndRunsOnceItIsMended)
{
    const TCommand& command = GetParam();
    for (const bool editorOpen : {false, true}) {
        SCOPED_TRACE(editorOpen ? "the cell's editor open on 99999" : "99999 stored in the cell");
        TWindow w;
        TKMessageDialogRecorder& boxes = w.Boxes();
        Click(w, w.Node("CPT-01", "Profiles"));
        TPLGeometry1DInputGraph* page = w.LayersPage();
        ASSERT_TRUE(page && page->Table());
        TPLGlobals* project = w.ProjectRoot();
        const std::uint64_t generation = w.Generation();
        const double x = project->Profiles->GetProfile(0)->X;
        const double top = project->Profiles->GetProfile(0)->GetTopLevel(0);
        ASSERT_NE(x, 5.0);
        page->XNumEdit->setFocus(Qt::MouseFocusReason);
        page->XNumEdit->selectAll();
        QTest::keyClicks(page->XNumEdit, "5");
        QTest::keyClick(page->XNumEdit, Qt::Key_Tab);
        ASSERT_TRUE(TypeIntoCell(*page->Table(), TKGeometry1DTableDlg::kTopColumn, 1, "99999"));
        if (!editorOpen) {
            Key(w, Qt::Key_Return);
            ASSERT_EQ(boxes.Messages().size(), 1u) << ::testing::PrintToString(boxes.Messages());
        }
        boxes.Requests.clear();
        const int files = fileRequests_;
        TState before{generation, ReadAll(w.PliFile()), 0, nullptr};
        {
            TDialogWatch dialogs;
            command.Run(w);
            before.Dialogs = &dialogs;
            before.FileRequests = fileRequests_ - files;
            EXPECT_FALSE(command.Ran(w, before));
            EXPECT_TRUE(dialogs.Seen.empty()) << ::testing::PrintToString(dialogs.Seen);
        }
        // One box, the page's.
        ASSERT_EQ(boxes.Messages().size(), 1u) << ::testing::PrintToString(boxes.Messages());
        EXPECT_NE(boxes.Messages()[0].find("The value 99999"), std::string::npos) << boxes.Messages()[0];
        EXPECT_EQ(before.FileRequests, 0);
        EXPECT_EQ(w.OpenDialogs, 0);
        // The page, in front, keeps what was typed; the project and its file are as they were.
        ASSERT_TRUE(w.isVisible());
        ASSERT_TRUE(w.Core().ProjectOpen);
        ASSERT_EQ(w.Generation(), generation);
        ASSERT_EQ(w.LayersPage(), page);
        EXPECT_EQ(w.ActiveChildForm(), w.InputForm());
        EXPECT_EQ(w.Selected(), "CPT-01");
        EXPECT_EQ(w.Current(), "CPT-01");
        EXPECT_NE(page->Table()->Grid().Cell(TKGeometry1DTableDlg::kTopColumn, 1).find("99999"), std::string::npos);
        EXPECT_EQ(page->XNumEdit->text().toStdString().find('5'), 0u) << page->XNumEdit->text().toStdString();
        EXPECT_DOUBLE_EQ(project->Profiles->GetProfile(0)->X, x);
        EXPECT_DOUBLE_EQ(project->Profiles->GetProfile(0)->GetTopLevel(0), top);
        EXPECT_EQ(ReadAll(w.PliFile()), before.File);
        // The File menu opens (the page stays, and says nothing more).
        OpenAndCloseFileMenu(w);
        EXPECT_EQ(boxes.Messages().size(), 1u) << ::testing::PrintToString(boxes.Messages());

        // Mended: the command runs, and a save question it asks sees the X typed.
        ASSERT_TRUE(TypeIntoCell(*page->Table(), TKGeometry1DTableDlg::kTopColumn, 1, "-0.50"));
        Key(w, Qt::Key_Return);
        boxes.Requests.clear();
        std::vector<double> xAtQuestion;
        std::vector<std::string> asked;
        TKMessageDialogHook recorder = SetMessageDialogHook([&](TKMessageRequest& Request) {
            asked.push_back(Request.Msg);
            if (Request.Msg.rfind("Save changes to", 0) == 0) {
                xAtQuestion.push_back(w.ProjectRoot() ? w.ProjectRoot()->Profiles->GetProfile(0)->X : 0.0);
                return int(mrYes);
            }
            return int(mrOk);
        });
        const int filesBefore = fileRequests_;
        {
            TDialogWatch dialogs;
            command.Run(w);
            SettleAll();
            before.Dialogs = &dialogs;
            before.FileRequests = fileRequests_ - filesBefore;
            EXPECT_TRUE(command.Ran(w, before)) << ::testing::PrintToString(dialogs.Seen) << " "
                                                << ::testing::PrintToString(asked);
        }
        SetMessageDialogHook(std::move(recorder));
        if (command.Closes) {
            ASSERT_EQ(xAtQuestion.size(), 1u);
        }
        for (double asked : xAtQuestion)
            EXPECT_DOUBLE_EQ(asked, 5.0);
        if (w.isVisible()) OpenAndCloseFileMenu(w);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LeavingAPage, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<TCommand>& Info) { return std::string(Info.param.Name); });

namespace {

std::vector<std::string> gQtWarnings;

void RecordQtWarning(QtMsgType Type, const QMessageLogContext&, const QString& Text)
{
    if (Type == QtWarningMsg) gQtWarnings.push_back(Text.toStdString());
}

} // namespace

// The program as it starts on a project file (its command line, its deferred start-up): with the
// project open and its input editor on view, Ctrl+W starts the New Wizard. No other action holds
// the key (the editor's window closes with Ctrl+F4 alone), and Qt meets no ambiguous short cut.
TEST(ProgramStart, CtrlWStartsTheWizardOnTheProjectTheProgramOpened)
{
    RegisterProductPages();
    TPLEndToEndMainForm form(M::BearingPiles, PYLORA_STANDIN_KERNEL, {"BearingPiles.pli"});
    fs::copy_file(fs::path(PYLORA_SOURCE_DIR) / "examples" / "BearingPiles.pli", form.Folder() / "BearingPiles.pli");
    form.show();
    SettleAll();
    ASSERT_TRUE(form.Core().ProjectOpen);
    ASSERT_TRUE(form.InputForm());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    SettleAll();

    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (QWidget* widget : QApplication::allWidgets())
        for (QAction* action : widget->actions()) {
            if (action == form.NewWizardItem) continue;
            EXPECT_FALSE(action->shortcuts().contains(ctrlW))
                << widget->metaObject()->className() << ": " << action->text().toStdString();
        }
    auto* sub = qobject_cast<QMdiSubWindow*>(form.InputForm()->parentWidget());
    ASSERT_TRUE(sub);
    for (QAction* action : sub->actions())
        for (const QKeySequence& key : action->shortcuts())
            EXPECT_TRUE(key == QKeySequence(Qt::CTRL | Qt::Key_F4) || !closeKeys.contains(key))
                << action->text().toStdString() << ": " << key.toString().toStdString();

    gQtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordQtWarning);
    TDialogWatch dialogs;
    Key(form, Qt::Key_W, Qt::ControlModifier);
    SettleAll();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(dialogs.Saw("Model")) << ::testing::PrintToString(dialogs.Seen);
    for (const std::string& warning : gQtWarnings)
        EXPECT_EQ(warning.find("Ambiguous"), std::string::npos) << warning;
}

// Real boxes, which take the focus from the cell's editor while they show: F9 and File > Close
// with 99999 still in the editor show one box each and stop; the tree and the page stay.
TEST(LeavingAPageWithRealBoxes, AnOpenCellEditorGivesOneRealBoxAndTheCommandStops)
{
    RegisterProductPages();
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "File > Close" : "F9");
        TWindow w;
        Click(w, w.Node("CPT-01", "Profiles"));
        TPLGeometry1DInputGraph* page = w.LayersPage();
        ASSERT_TRUE(page && page->Table());
        const std::uint64_t generation = w.Generation();
        const std::string file = ReadAll(w.PliFile());
        ASSERT_TRUE(TypeIntoCell(*page->Table(), TKGeometry1DTableDlg::kTopColumn, 1, "99999"));
        TKMessageDialogHook recorder = SetMessageDialogHook(nullptr);
        std::vector<std::string> shown;
        {
            pylora::testing::RealMessageBoxes boxes;
            if (close)
                ChooseFromMenu(w, w.FileMenu, w.FileCloseItem);
            else
                Key(w, Qt::Key_F9);
            SettleAll();
            shown = boxes.Texts;
        }
        SetMessageDialogHook(std::move(recorder));
        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        EXPECT_NE(shown[0].find("The value 99999"), std::string::npos) << shown[0];
        EXPECT_TRUE(w.Core().ProjectOpen);
        EXPECT_EQ(w.Generation(), generation);
        EXPECT_EQ(w.LayersPage(), page);
        EXPECT_EQ(w.Selected(), "CPT-01");
        EXPECT_EQ(w.Current(), "CPT-01");
        EXPECT_NE(page->Table()->Grid().Cell(TKGeometry1DTableDlg::kTopColumn, 1).find("99999"), std::string::npos);
        EXPECT_EQ(ReadAll(w.PliFile()), file);
        EXPECT_TRUE(w.Boxes().Requests.empty());
    }
}
