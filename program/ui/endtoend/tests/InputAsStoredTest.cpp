// Looking at the input changes none of it, through the main window on copies of the bearing-pile
// example: the calculation page over a trajectory that reaches below the profiles keeps the stored
// values and says what a fit would make of them until Fit is pressed; every excavation level the
// excavation page accepts leaves a trajectory and the calculation page as stored; the excavation
// level an open chooses counts as a change; a table inside a page that refuses keeps the page's
// own list on its item, as the tree stays on the page.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "EndToEndOpenedExample.h"
#include "PyloraTest.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKGlobals.h"
#include "MKTextFile.h"
#include "PLCPTViewRules.h"
#include "PLCalcControlBPandTPDlg.h"
#include "PLCalculationControl.h"
#include "PLCalculationForm.h"
#include "PLEndToEndRoad.h"
#include "PLExcavationForm.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProductPages.h"
#include "PLProjectTreeViewForm.h"
#include "PLQcReductionTableDlg.h"

namespace fs = std::filesystem;

namespace {

using M = TPLEndToEndModel;

void SettleAll() { TPLEndToEndMainForm::Settle(); }

using pylora::testing::ReadAll;

// The example's file with each From replaced by its To (each must be there).
void Rewrite(const fs::path& File, const std::vector<std::pair<std::string, std::string>>& Changes)
{
    std::string text = ReadAll(File);
    for (const auto& [from, to] : Changes) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    std::ofstream(File, std::ios::binary) << text;
}

// A level as the pages show it, with the separator in force.
std::string Level(double Value) { return FloatToStrF(Value, ffFixed, 8, 2, GetDecimalSeparator()); }
// A number typed with the separator in force.
QString Num(std::string Text)
{
    for (char& c : Text)
        if (c == '.') c = GetDecimalSeparator();
    return QString::fromStdString(Text);
}

// The main window on a model's example (the bearing-pile one unless told); File > Open answers
// with its file.
class TWindow : public TPLEndToEndMainForm {
public:
    explicit TWindow(M Model = M::BearingPiles) : TPLEndToEndMainForm(Model, PYLORA_STANDIN_KERNEL)
    {
        show();
        SettleAll();
        OpenExample();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        SettleAll();
        Boxes().Requests.clear();
    }
    std::string AskOpenFileName() override { return PliFile().string(); }
    fs::path PliFile() const { return Folder() / (EndToEndModelName(Model()) + ".pli"); }
    // The input file the project would write now, from its data marker on (the lines above it
    // name the file and the time of the save).
    std::string WouldWrite() const
    {
        TKTextWriter image = TKTextWriter::ToMemory(Globals().InputFileName);
        EXPECT_TRUE(Core().WriteInputFileTo(image));
        return DataPart(image.Text());
    }
    // The versions of the external libraries the file names are those of the program that wrote
    // it: they are left out too.
    static std::string DataPart(const std::string& Text)
    {
        const std::size_t marker = Text.find("BEGINNING OF DATA");
        const std::size_t line = marker == std::string::npos ? 0 : Text.rfind('\n', marker);
        std::string data = line == std::string::npos ? Text : Text.substr(line + 1);
        const std::string open = "[VERSION EXTERNALS]\r\n", close = "[END OF VERSION EXTERNALS]";
        if (const std::size_t from = data.find(open), to = data.find(close);
            from != std::string::npos && to != std::string::npos && to > from)
            data.erase(from + open.size(), to - from - open.size());
        return data;
    }
    TPLProjectTreeViewForm& Tree() const { return *ProjectTree(); }
    QTreeWidgetItem* Node(const std::string& Caption) const { return Tree().FindNode(Caption); }
    std::string Selected() const { return TPLProjectTreeViewForm::Caption(Tree().SelectedNode()); }
    template <class TPage> TPage* Page() const
    {
        return InputForm() ? dynamic_cast<TPage*>(InputForm()->CurrentPage()) : nullptr;
    }
    TPLCalcControlBPandTPDlg* CalculationControl() const
    {
        auto* page = Page<TPLCalculationForm>();
        return page ? page->CalcControlBPandTPDlg : nullptr;
    }
    std::vector<std::string> Messages() const { return Boxes().Messages(); }
};

void Click(TWindow& W, QTreeWidgetItem* Node)
{
    ASSERT_TRUE(Node);
    QTreeWidget* view = W.Tree().ProjectTreeView();
    view->scrollToItem(Node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(Node).center());
    SettleAll();
}

void ClickRow(QListWidget* List, int Row)
{
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(Row)).center());
    SettleAll();
}

void ChooseFromMenu(TWindow& W, QMenu* Menu, QAction* Item)
{
    QMenuBar* bar = W.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([Menu] { return Menu->isVisible(); }, 2000)) << "the menu did not open";
    ASSERT_TRUE(Item->isVisible() && Item->isEnabled()) << Item->objectName().toStdString();
    QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Item).center());
    SettleAll();
}

// Types Text into the edit as a user does (a click into it, the old text selected), then Tab.
void TypeAndTab(TNumEdit* Edit, const std::string& Text)
{
    Edit->setFocus(Qt::MouseFocusReason);
    Edit->selectAll();
    QTest::keyClicks(Edit, QString::fromStdString(Text));
    QTest::keyClick(Edit, Qt::Key_Tab);
    SettleAll();
}

struct TTrajectory {
    double Begin, End, Interval;
};
TTrajectory Stored(const TPLGlobals& Project)
{
    const auto& c = *Project.CalcControl;
    return {c.TrajectoryBegin, c.TrajectoryEnd, c.TrajectoryInterval};
}

class InputAsStored : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
};

} // namespace

// The stored end at -30 m, below what the CPTs allow: the page shows -30, stores nothing, says
// what a fit would make of it; Start refuses it as a batch run does; Fit takes the fit and says
// what each value was and became.
TEST_F(InputAsStored, TheCalculationPageOverATooDeepTrajectoryChangesNothingUntilFit)
{
    TWindow w;
    Rewrite(w.PliFile(), {{"  -18.00 : Trajectory end", "  -30.00 : Trajectory end"}});
    ChooseFromMenu(w, w.FileMenu, w.FileOpenItem);
    ASSERT_DOUBLE_EQ(Stored(w.Project()).End, -30.0);
    const std::string file = ReadAll(w.PliFile());

    Click(w, w.Node("Calculation"));
    TPLCalcControlBPandTPDlg* d = w.CalculationControl();
    ASSERT_TRUE(d);
    const TPLTrajectoryEdits fitted = d->FittedEdits();
    ASSERT_GT(fitted.End, -30.0);
    EXPECT_DOUBLE_EQ(d->TrajectEndNumEdit->Value(), -30.0);
    EXPECT_DOUBLE_EQ(Stored(w.Project()).End, -30.0);
    ASSERT_TRUE(d->TrajectoryFitLabel->isVisible());
    ASSERT_TRUE(d->FitTrajectoryButton->isVisible());
    const std::string said = d->TrajectoryFitLabel->text().toStdString();
    EXPECT_NE(said.find("end " + Level(-30.0) + " would become " + Level(fitted.End)), std::string::npos) << said;
    EXPECT_TRUE(w.Messages().empty()) << ::testing::PrintToString(w.Messages());
    // Another page and back: still nothing stored, nothing to save.
    Click(w, w.Node("Excavation"));
    Click(w, w.Node("Calculation"));
    EXPECT_DOUBLE_EQ(Stored(w.Project()).End, -30.0);
    EXPECT_FALSE(w.Core().IsProjectModified());

    // Start refuses the stored trajectory, as the batch run does.
    d = w.CalculationControl();
    ASSERT_TRUE(d);
    QTest::mouseClick(d->StartDesignButton, Qt::LeftButton);
    SettleAll();
    ASSERT_EQ(w.Messages().size(), 1u) << ::testing::PrintToString(w.Messages());
    EXPECT_NE(w.Messages()[0].find("too deep"), std::string::npos) << w.Messages()[0];
    EXPECT_DOUBLE_EQ(Stored(w.Project()).End, -30.0);
    EXPECT_EQ(ReadAll(w.PliFile()), file);

    // Fit: the edits and the project take the fit, and the page says what was and became.
    QTest::mouseClick(d->FitTrajectoryButton, Qt::LeftButton);
    SettleAll();
    EXPECT_DOUBLE_EQ(d->TrajectEndNumEdit->Value(), fitted.End);
    EXPECT_DOUBLE_EQ(Stored(w.Project()).End, fitted.End);
    EXPECT_FALSE(d->FitTrajectoryButton->isVisible());
    const std::string done = d->TrajectoryFitLabel->text().toStdString();
    EXPECT_NE(done.find("end " + Level(-30.0) + " became " + Level(fitted.End)), std::string::npos) << done;
    EXPECT_TRUE(w.Core().IsProjectModified());
}

// Each excavation level typed on the page: a level that leaves no trajectory is refused with the
// level that does proposed; every level the page takes leaves one, and the calculation page shown
// after it keeps the stored trajectory (saying what a fit would change).
TEST_F(InputAsStored, EveryExcavationLevelThePageTakesLeavesATrajectoryAndTheCalculationPageAsStored)
{
    TWindow w;
    Click(w, w.Node("Excavation"));
    auto* page = w.Page<TPLExcavationForm>();
    ASSERT_TRUE(page);
    const double oldProposal = CorrectedExcavationLevel(page->LowestLevel());
    const struct {
        std::string Typed;
        bool Refused;
    } cases[] = {{"-40", true}, {Level(oldProposal), true}, {"-3", false}, {Level(-0.5), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Click(w, w.Node("Excavation"));
        page = w.Page<TPLExcavationForm>();
        ASSERT_TRUE(page);
        const TTrajectory before = Stored(w.Project());
        w.Boxes().Requests.clear();
        TypeAndTab(page->ExcavationDepthNumEdit, c.Typed);
        if (c.Refused) {
            ASSERT_EQ(w.Messages().size(), 1u) << ::testing::PrintToString(w.Messages());
            EXPECT_NE(w.Messages()[0].find("leaves no trajectory"), std::string::npos) << w.Messages()[0];
            // The proposal, taken as it stands.
            EXPECT_GT(page->ExcavationDepthNumEdit->Value(), oldProposal);
            page->ExcavationDepthNumEdit->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(page->ExcavationDepthNumEdit, Qt::Key_Tab);
            SettleAll();
            EXPECT_EQ(w.Messages().size(), 1u) << ::testing::PrintToString(w.Messages());
        } else {
            EXPECT_TRUE(w.Messages().empty()) << ::testing::PrintToString(w.Messages());
        }
        const double level = page->ExcavationDepthNumEdit->Value();
        for (int i = 0; i < w.Project().Profiles->Count(); ++i)
            EXPECT_DOUBLE_EQ(w.Project().Profiles->GetProfile(i)->ExcavationLevel, level) << i;

        Click(w, w.Node("Calculation"));
        TPLCalcControlBPandTPDlg* d = w.CalculationControl();
        ASSERT_TRUE(d);
        const TTrajectory after = Stored(w.Project());
        EXPECT_DOUBLE_EQ(after.Begin, before.Begin);
        EXPECT_DOUBLE_EQ(after.End, before.End);
        EXPECT_DOUBLE_EQ(after.Interval, before.Interval);
        EXPECT_DOUBLE_EQ(d->TrajectBeginNumEdit->Value(), before.Begin);
        EXPECT_DOUBLE_EQ(d->TrajectEndNumEdit->Value(), before.End);
        // The fit the page offers is a trajectory: its begin lies above its end.
        const TPLTrajectoryEdits fitted = d->FittedEdits();
        EXPECT_GT(fitted.Begin, fitted.End);
        if (d->TrajectoryFitLabel->isVisible()) {
            const std::string said = d->TrajectoryFitLabel->text().toStdString();
            EXPECT_NE(said.find("begin " + Level(before.Begin) + " would become " + Level(fitted.Begin)),
                      std::string::npos)
                << said;
        }
        EXPECT_TRUE(w.Messages().size() <= 1u) << ::testing::PrintToString(w.Messages());
    }
}

// A file whose profiles have different excavation levels: the open asks which one, sets it in
// every profile and counts that as a change; Close asks to save, No leaves the file as it was.
TEST_F(InputAsStored, TheExcavationLevelAnOpenChoosesCountsAsAChangeAndCloseAsks)
{
    TWindow w;
    // The second profile's level differs.
    {
        std::string text = ReadAll(w.PliFile());
        const std::string line = "      -0.500 : Excavation level [m]";
        const std::size_t first = text.find(line);
        ASSERT_NE(first, std::string::npos);
        const std::size_t second = text.find(line, first + line.size());
        ASSERT_NE(second, std::string::npos);
        text.replace(second, line.size(), "      -2.500 : Excavation level [m]");
        std::ofstream(w.PliFile(), std::ios::binary) << text;
    }
    const std::string file = ReadAll(w.PliFile());
    // The choice: the second row (CPT-02's level) clicked and OK.
    std::vector<std::string> dialogs;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "SelectExcavationLevelDlg") return;
        dialogs.push_back(dialog->windowTitle().toStdString());
        auto* list = dialog->findChild<QTreeWidget*>("ProfileListBox");
        if (list && list->topLevelItemCount() > 1)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(1)).center());
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove('&') == "OK") {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        dialog->accept();
    });
    timer.start(5);
    ChooseFromMenu(w, w.FileMenu, w.FileOpenItem);
    timer.stop();
    ASSERT_EQ(dialogs, std::vector<std::string>{"Select Excavation Level"});
    ASSERT_TRUE(w.Core().ProjectOpen);
    for (int i = 0; i < w.Project().Profiles->Count(); ++i)
        EXPECT_DOUBLE_EQ(w.Project().Profiles->GetProfile(i)->ExcavationLevel, -2.5) << i;
    EXPECT_TRUE(w.Core().IsProjectModified());

    w.Boxes().Requests.clear();
    w.Boxes().Answers = {int(mrNo)};
    ChooseFromMenu(w, w.FileMenu, w.FileCloseItem);
    ASSERT_EQ(w.Messages().size(), 1u) << ::testing::PrintToString(w.Messages());
    EXPECT_EQ(w.Messages()[0].rfind("Save changes to", 0), 0u) << w.Messages()[0];
    EXPECT_FALSE(w.Core().ProjectOpen);
    EXPECT_EQ(ReadAll(w.PliFile()), file);
}

// An open whose read repaired a value (a position name too long, shortened) says so and counts
// the repair as a change: Close asks to save, No leaves the file as it was.
TEST_F(InputAsStored, AValueTheReadRepairedCountsAsAChangeAndCloseAsks)
{
    TWindow w;
    {
        std::string text = ReadAll(w.PliFile());
        const std::string name = "640.00 '1'";
        const std::size_t at = text.find(name, text.find("[POSITIONS - BEARING PILES]"));
        ASSERT_NE(at, std::string::npos);
        text.replace(at, name.size(), "640.00 'Corner pile 1'");
        std::ofstream(w.PliFile(), std::ios::binary) << text;
    }
    const std::string file = ReadAll(w.PliFile());
    w.Boxes().Requests.clear();
    ChooseFromMenu(w, w.FileMenu, w.FileOpenItem);
    ASSERT_TRUE(w.Core().ProjectOpen);
    bool said = false;
    for (const std::string& m : w.Messages())
        said = said || m.find("has been shortened") != std::string::npos;
    EXPECT_TRUE(said) << ::testing::PrintToString(w.Messages());
    EXPECT_TRUE(w.Core().IsProjectModified());

    w.Boxes().Requests.clear();
    w.Boxes().Answers = {int(mrNo)};
    ChooseFromMenu(w, w.FileMenu, w.FileCloseItem);
    ASSERT_EQ(w.Messages().size(), 1u) << ::testing::PrintToString(w.Messages());
    EXPECT_EQ(w.Messages()[0].rfind("Save changes to", 0), 0u) << w.Messages()[0];
    EXPECT_EQ(ReadAll(w.PliFile()), file);
}

// The manual qc reduction of CPT-01 with layer 1's percentage cleared and 40 and 35.5 typed in
// layers 2 and 3: leaving by the page's own profile list, as by the tree, says why once and stays
// with CPT-01 and what was typed; mended, the list moves and CPT-01 keeps every percentage.
TEST_F(InputAsStored, TheQcReductionTableThatRefusesKeepsThePageListAndTheTreeOnItsProfile)
{
    for (const bool byTree : {false, true}) {
        SCOPED_TRACE(byTree ? "the tree's Calculation" : "the page's CPT-02");
        TWindow w;
        Click(w, w.Node("Excavation"));
        auto* page = w.Page<TPLExcavationForm>();
        ASSERT_TRUE(page);
        QTest::mouseClick(page->QcReductionManualRadioButton, Qt::LeftButton);
        SettleAll();
        TPLQcReductionTableDlg* table = page->QcReductionTable();
        ASSERT_TRUE(table && table->isVisible());
        ASSERT_GE(table->Grid().RowCount(), 3);
        TPLGeometry1D& first = *w.Project().Profiles->GetProfile(0);
        const double firstLayer = first.GetQcReduction(0);

        QLineEdit* editor = TypeIntoCell(*table, 2, 1, "");
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        for (const auto& [row, text] : {std::pair<int, QString>{2, "40"}, {3, Num("35.5")}}) {
            editor = TypeIntoCell(*table, 2, row, text);
            ASSERT_TRUE(editor);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        SettleAll();
        w.Boxes().Requests.clear();

        if (byTree)
            Click(w, w.Node("Calculation"));
        else
            ClickRow(page->ProfilesListBox, 1);
        ASSERT_EQ(w.Messages().size(), 1u) << ::testing::PrintToString(w.Messages());
        ASSERT_EQ(w.Page<TPLExcavationForm>(), page);
        EXPECT_EQ(w.Selected(), "Excavation");
        EXPECT_EQ(page->ProfilesListBox->currentRow(), 0);
        EXPECT_EQ(table->Profile(), &first);
        EXPECT_EQ(table->Grid().Cell(2, 1), "");
        EXPECT_DOUBLE_EQ(table->Grid().GetCellFloat(2, 2), 40.0);
        EXPECT_DOUBLE_EQ(table->Grid().GetCellFloat(2, 3), 35.5);
        EXPECT_DOUBLE_EQ(first.GetQcReduction(0), firstLayer);

        // Mended: the list moves, and back on CPT-01 every percentage is there.
        editor = TypeIntoCell(*table, 2, 1, "10");
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        SettleAll();
        ClickRow(page->ProfilesListBox, 1);
        EXPECT_EQ(page->ProfilesListBox->currentRow(), 1);
        EXPECT_EQ(table->Profile(), w.Project().Profiles->GetProfile(1));
        ClickRow(page->ProfilesListBox, 0);
        EXPECT_EQ(w.Messages().size(), 1u) << ::testing::PrintToString(w.Messages());
        EXPECT_DOUBLE_EQ(first.GetQcReduction(0), 10.0);
        EXPECT_DOUBLE_EQ(first.GetQcReduction(1), 40.0);
        EXPECT_DOUBLE_EQ(first.GetQcReduction(2), 35.5);
        EXPECT_DOUBLE_EQ(table->Grid().GetCellFloat(2, 2), 40.0);
        if (byTree) {
            Click(w, w.Node("Calculation"));
            EXPECT_EQ(w.Selected(), "Calculation");
        }
    }
}

namespace {

// The first line where B differs from A, for a message ('' when they are equal).
std::string FirstDifference(const std::string& A, const std::string& B)
{
    if (A == B) return {};
    std::size_t at = 0;
    while (at < A.size() && at < B.size() && A[at] == B[at]) ++at;
    const std::size_t start = A.rfind('\n', at);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return "was \"" + A.substr(from, A.find('\r', from) - from) + "\", now \"" +
           B.substr(from, B.find('\r', from) - from) + "\"";
}

std::string Quoted(const fs::path& Path) { return "'" + Path.string() + "'"; }

bool AskedToSave(const std::vector<std::string>& Messages)
{
    for (const std::string& m : Messages)
        if (m.rfind("Save changes", 0) == 0) return true;
    return false;
}

} // namespace

// A verification of bearing piles whose project names no pile type: the calculation page shows none
// chosen and says so beside the list, leaving it stores none, Close asks nothing and the file stays
// as it was; Start refuses the verification, and so does a batch run of the same file.
TEST_F(InputAsStored, AVerificationWithoutAPileTypeIsShownAsItStandsAndStartRefusesIt)
{
    TWindow w;
    {
        // The example as a verification without its pile type, written by the model itself.
        TPLGlobals& p = w.Project();
        p.MainCalculationType = 1;
        p.SubCalculationType = 0;
        p.CalcControl->SetBearingPileType(nullptr);
        ASSERT_TRUE(p.WriteInputFileNamed(w.PliFile().string()));
    }
    const TKMessageDialogHook previous = SetMessageDialogHook([](TKMessageRequest& Request) {
        return Request.Msg.rfind("Save changes", 0) == 0 ? int(mrNo) : int(mrOk);
    });
    ChooseFromMenu(w, w.FileMenu, w.FileOpenItem);
    SetMessageDialogHook(previous);
    const std::string file = ReadAll(w.PliFile());
    ASSERT_NE(file.find("-1 : No pile type selected"), std::string::npos);
    ASSERT_EQ(w.Project().MainCalculationType, 1);
    ASSERT_EQ(w.Project().CalcControl->GetBearingPileType(), nullptr);
    w.Boxes().Requests.clear();

    Click(w, w.Node("Calculation"));
    TPLCalcControlBPandTPDlg* d = w.CalculationControl();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->PileTypeComboBox->currentIndex(), -1);
    EXPECT_GT(d->PileTypeComboBox->count(), 0);
    EXPECT_TRUE(d->VerificationTypeLabel->isVisible());
    EXPECT_EQ(d->VerificationTypeLabel->text().toStdString(), "Please choose a pile type for the verification.");
    Click(w, w.Node("Description"));
    EXPECT_EQ(w.Project().CalcControl->GetBearingPileType(), nullptr);
    EXPECT_FALSE(w.Core().IsProjectModified());
    EXPECT_EQ(FirstDifference(TWindow::DataPart(file), w.WouldWrite()), "");
    EXPECT_TRUE(w.Messages().empty()) << ::testing::PrintToString(w.Messages());

    // Start refuses, and nothing is calculated.
    Click(w, w.Node("Calculation"));
    d = w.CalculationControl();
    ASSERT_TRUE(d);
    QTest::mouseClick(d->StartDesignButton, Qt::LeftButton);
    SettleAll();
    ASSERT_EQ(w.Messages().size(), 1u) << ::testing::PrintToString(w.Messages());
    EXPECT_EQ(w.Messages()[0], "Please choose a pile type for the verification.");
    EXPECT_FALSE(fs::exists(w.Folder() / "BearingPiles.pld"));
    EXPECT_EQ(w.Project().CalcControl->GetBearingPileType(), nullptr);

    // The batch run of the same file refuses it too, and its log says why.
    const fs::path batch = w.Folder() / "batch";
    fs::create_directories(batch / "settings");
    fs::copy_file(w.PliFile(), batch / "BearingPiles.pli");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY PYLORA_SETTINGS_DIR=" + Quoted(batch / "settings") +
                                " " + Quoted(PYLORA_PROGRAM) + " /b " + Quoted(batch / "BearingPiles.pli") +
                                " >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(batch / "BearingPiles.pld"));
    EXPECT_NE(ReadAll(batch / "BearingPiles.log").find("A piletype has to be selected"), std::string::npos)
        << ReadAll(batch / "BearingPiles.log");

    // Close asks nothing; the file is the one opened.
    w.Boxes().Requests.clear();
    ChooseFromMenu(w, w.FileMenu, w.FileCloseItem);
    EXPECT_FALSE(w.Core().ProjectOpen);
    EXPECT_FALSE(AskedToSave(w.Messages())) << ::testing::PrintToString(w.Messages());
    EXPECT_TRUE(ReadAll(w.PliFile()) == file) << "the input file was written";
}

// Every page of the tree of each example, shown in turn by a click on its node (every node the
// tree holds, of every kind): the project is not modified, the input file it would write is the
// one opened, and Close asks nothing.
TEST_F(InputAsStored, EveryPageOfTheTreeShownInTurnChangesNothing)
{
    for (const M model : {M::BearingPiles, M::TensionPiles, M::ShallowFoundations}) {
        SCOPED_TRACE(EndToEndModelName(model));
        TWindow w(model);
        const std::string file = ReadAll(w.PliFile());
        const std::string opened = TWindow::DataPart(file);
        ASSERT_EQ(FirstDifference(opened, w.WouldWrite()), "") << "the project as opened writes another file";
        ASSERT_FALSE(w.Core().IsProjectModified());
        // The tree's nodes, by their captions from the top.
        QTreeWidget* view = w.Tree().ProjectTreeView();
        view->expandAll();
        std::vector<std::vector<std::string>> paths;
        std::function<void(QTreeWidgetItem*, std::vector<std::string>)> collect = [&](QTreeWidgetItem* N,
                                                                                       std::vector<std::string> Path) {
            Path.push_back(TPLProjectTreeViewForm::Caption(N));
            paths.push_back(Path);
            for (int i = 0; i < N->childCount(); ++i) collect(N->child(i), Path);
        };
        for (int i = 0; i < view->topLevelItemCount(); ++i) collect(view->topLevelItem(i), {});
        ASSERT_GT(paths.size(), 10u);
        auto find = [&](const std::vector<std::string>& Path) -> QTreeWidgetItem* {
            QTreeWidgetItem* node = nullptr;
            for (const std::string& caption : Path) {
                QTreeWidgetItem* next = nullptr;
                const int n = node ? node->childCount() : view->topLevelItemCount();
                for (int i = 0; i < n && !next; ++i) {
                    QTreeWidgetItem* c = node ? node->child(i) : view->topLevelItem(i);
                    if (TPLProjectTreeViewForm::Caption(c) == caption) next = c;
                }
                if (!next) return nullptr;
                node = next;
            }
            return node;
        };
        // Each page shown, then left for the next: what changed is named by the page shown last.
        std::vector<std::string> changed;
        std::string before = opened;
        int shown = 0;
        for (const std::vector<std::string>& path : paths) {
            QTreeWidgetItem* node = find(path);
            if (!node) continue;
            Click(w, node);
            ++shown;
            const std::string now = w.WouldWrite();
            std::string name;
            for (const std::string& caption : path) name += (name.empty() ? "" : " > ") + caption;
            if (now != before) changed.push_back("input after " + name + ": " + FirstDifference(before, now));
            if (w.Core().IsProjectModified()) changed.push_back("modified after " + name);
            before = now;
        }
        EXPECT_EQ(shown, static_cast<int>(paths.size()));
        Click(w, find(paths.front()));
        EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);
        EXPECT_FALSE(w.Core().IsProjectModified());
        EXPECT_EQ(FirstDifference(opened, w.WouldWrite()), "");
        w.Boxes().Requests.clear();
        ChooseFromMenu(w, w.FileMenu, w.FileCloseItem);
        EXPECT_FALSE(w.Core().ProjectOpen);
        EXPECT_FALSE(AskedToSave(w.Messages())) << ::testing::PrintToString(w.Messages());
        EXPECT_TRUE(ReadAll(w.PliFile()) == file) << "the input file was written";
    }
}

