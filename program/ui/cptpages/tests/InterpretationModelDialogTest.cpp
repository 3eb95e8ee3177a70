// The CPT interpretation model dialog opened as an engineer opens it: the bearing-pile example in
// the main window, the Tools menu clicked open and its item clicked. At its opening size the rule
// list shows every rule of each rule set and the point table every point of each rule, nothing is
// cut, and on a small screen the dialog stays within the screen.
//
// These tests run on two offscreen screens, a 1920 x 1080 monitor (the primary one) and a 1366 x 768
// laptop beside it (tests/data/two-screens.json, given to the platform by the ctest entry
// pylora_cptpages_interpretation_dialog); elsewhere they are skipped.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "MKCPTClassification.h"
#include "MKCPTClassificationSettingsListDlg.h"
#include "MKCPTSoilType.h"
#include "MKCPTSoilTypeList.h"
#include "MKCPTSoilTypeTableDlg.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "PLCPTClassificationMethodDialog.h"
#include "PLCPTPages.h"
#include "PLMainForm.h"
#include "PLMainFormCore.h"
#include "PyloraLanguage.h"
#include "PyloraLayoutCheck.h"
#include "PyloraTest.h"
#include "PyloraWindowsTest.h"

namespace {

using pylora::testing::Settle;

QScreen* ScreenNamed(const char* Name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == Name) return s;
    return nullptr;
}

// The rows of a list that lie outside its view (scrolled away or cut at its foot).
std::vector<std::string> HiddenListRows(const QListWidget& List)
{
    std::vector<std::string> out;
    const QRect view = List.viewport()->rect();
    for (int i = 0; i < List.count(); ++i)
        if (!view.contains(List.visualItemRect(List.item(i))))
            out.push_back(List.item(i)->text().toStdString());
    if (List.verticalScrollBar()->maximum() > 0) out.push_back("the list scrolls");
    return out;
}

// The rows of a table that lie outside its view.
std::vector<std::string> HiddenTableRows(const QTableView& Table)
{
    std::vector<std::string> out;
    const int rows = Table.model() ? Table.model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        const int top = Table.rowViewportPosition(r);
        if (top < 0 || top + Table.rowHeight(r) > Table.viewport()->height())
            out.push_back("point " + std::to_string(r + 1));
    }
    if (Table.verticalScrollBar()->maximum() > 0) out.push_back("the table scrolls");
    return out;
}

// A user-defined rule set larger than any built-in one, its rules of up to Points points: parallel
// borderlines that rise, each a quarter of a decade of qc below the one before.
void SetLargeUserRules(int Rules, int Points)
{
    TKCPTSoilTypeList& user = CPTClassification().UserRules();
    user.ClearRules();
    for (int k = 0; k < Rules; ++k) {
        TKCPTSoilType& rule = *user.GetRule(user.AddNewRule(-1));
        rule.SetName("Own rule " + std::to_string(k + 1));
        rule.SoilName = "Clay, clean, stiff";
        rule.PointsCount = 2 + k % (Points - 1);
        for (int i = 1; i <= rule.PointsCount; ++i) {
            const double f = 10.0 * (i - 1) / (rule.PointsCount - 1);
            rule.SetPoint(1, i, f);
            rule.SetPoint(2, i, 50.0 * std::pow(10.0, 0.4 * f - 0.25 * k));
        }
    }
}

class InterpretationModelOnTwoScreens : public pylora::testing::TMainFormTest {
protected:
    void SetUp() override
    {
        monitor_ = ScreenNamed("Monitor");
        laptop_ = ScreenNamed("Laptop");
        if (!monitor_ || !laptop_)
            GTEST_SKIP() << "needs the screens of tests/data/two-screens.json (ctest "
                            "pylora_cptpages_interpretation_dialog)";
        TMainFormTest::SetUp();
        CopyExample("BearingPiles.pli");
        RegisterCPTPages();
    }
    void TearDown() override
    {
        if (!monitor_ || !laptop_) return;
        TMainFormTest::TearDown();
    }

    // The bearing-pile example open in the main window at Window (on the screen that holds it),
    // the Tools menu clicked open and its interpretation model item clicked; Inspect sees the
    // dialog as it opens, then Cancel is clicked. False when no dialog came.
    bool OpenThroughToolsMenu(const QRect& Window,
                              const std::function<void(TPLCPTClassificationMethodDialog&)>& Inspect)
    {
        TKMessageDialogRecorder boxes;
        pylora::testing::TTestMainForm form;
        form.show();
        Settle();
        // Where the engineer put it.
        form.setGeometry(Window);
        Settle();
        EXPECT_EQ(form.screen(), QGuiApplication::screenAt(Window.center()));
        EXPECT_TRUE(form.Core().OpenProject((root_ / "BearingPiles.pli").string()));
        Settle();
        if (HasCPTClassification() && userRules_ > 0) SetLargeUserRules(userRules_, userPoints_);

        bool seen = false;
        auto* timer = new QTimer(&form);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* dialog = dynamic_cast<TPLCPTClassificationMethodDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer->stop();
            Settle();
            seen = true;
            Inspect(*dialog);
            QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
        });
        timer->start(10);

        QMenuBar* bar = form.menuBar();
        QMenu* tools = form.ToolsMenu;
        QAction* item = form.CPTClassificationParametersItem;
        EXPECT_NE(tools, nullptr);
        EXPECT_NE(item, nullptr);
        if (!tools || !item) return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitFor([tools] { return tools->isVisible(); }, 2000))
            << "the Tools menu did not open";
        EXPECT_TRUE(item->isEnabled());
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(item).center());
        Settle();
        delete timer;
        EXPECT_TRUE(boxes.Requests.empty()) << ::testing::PrintToString(boxes.Messages());
        Globals().SetModified(false);
        EXPECT_TRUE(form.Core().CloseProject());
        return seen;
    }

    // Each rule set chosen in the dialog's model list by keyboard, each of its rules clicked in the
    // rule list; Check sees the dialog at every rule set.
    static void EveryRuleSet(TPLCPTClassificationMethodDialog& Dialog,
                             const std::function<void(TKCPTClassificationSettingsListDlg&, int)>& Check)
    {
        TKCPTClassificationSettingsListDlg& editor = *Dialog.Editor();
        QComboBox* models = editor.ModelComboBox;
        models->setFocus();
        QTest::keyClick(models, Qt::Key_Home);
        for (int model = 0; model <= TKCPTClassification::kUserDefined; ++model) {
            if (model > 0) QTest::keyClick(models, Qt::Key_Down);
            Settle();
            ASSERT_EQ(models->currentIndex(), model);
            ASSERT_EQ(editor.Model, model);
            Check(editor, model);
        }
    }

    QScreen* monitor_ = nullptr;
    QScreen* laptop_ = nullptr;
    int userRules_ = 0;
    int userPoints_ = 2;
};

// On the monitor: every rule of every rule set and every point of every rule on view without
// scrolling, also where the user's own rule set is the largest; nothing cut; the dialog within
// the monitor; the list takes the height the user adds.
TEST_F(InterpretationModelOnTwoScreens, OnTheMonitorEveryRuleAndPointIsOnViewAtTheOpeningSize)
{
    for (const int userRules : {0, 18}) {
        userRules_ = userRules;
        userPoints_ = 6;
        std::vector<std::string> faults;
        std::vector<int> shownRules;
        QSize opened;
        const bool seen =
            OpenThroughToolsMenu(QRect(100, 80, 1100, 760), [&](TPLCPTClassificationMethodDialog& d) {
                opened = d.size();
                EXPECT_TRUE(monitor_->availableGeometry().contains(d.frameGeometry()))
                    << d.frameGeometry().x() << "," << d.frameGeometry().y() << " "
                    << d.frameGeometry().width() << "x" << d.frameGeometry().height();
                EXPECT_EQ(d.MostRules(), userRules > 14 ? userRules : 14)
                    << "the built-in NEN rule has 14 rules";
                EXPECT_EQ(d.MostPoints(), userRules > 0 ? 6 : 3)
                    << "the CUR rule's borderlines have 3 points";
                EveryRuleSet(d, [&](TKCPTClassificationSettingsListDlg& editor, int model) {
                    const std::string set = editor.ModelComboBox->currentText().toStdString() + ": ";
                    QListWidget* list = editor.TabListBox();
                    const TKCPTSoilTypeList& rules = model == TKCPTClassification::kUserDefined
                                                         ? editor.PendingUserRules()
                                                         : CPTClassification().GetRuleList(model);
                    EXPECT_EQ(list->count(), rules.Count()) << set;
                    shownRules.push_back(list->count());
                    for (const std::string& r : HiddenListRows(*list))
                        faults.push_back(set + "rule " + r + " off view");
                    for (int i = 0; i < list->count(); ++i) {
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                          list->visualItemRect(list->item(i)).center());
                        Settle();
                        const QTableView& table = *editor.Table()->TableTopGrid();
                        EXPECT_EQ(table.model()->rowCount(),
                                  std::max(2, static_cast<int>(rules.GetRule(i)->PointsCount)))
                            << set << i;
                        for (const std::string& row : HiddenTableRows(table))
                            faults.push_back(set + list->item(i)->text().toStdString() + ": " + row +
                                             " off view");
                    }
                    for (const std::string& c : pylora::testing::ClippedControls(d))
                        faults.push_back(set + c);
                    for (const std::string& c : pylora::testing::TablesWithHiddenColumns(d))
                        faults.push_back(set + c);
                });
                // A taller dialog gives the rule list more room.
                const int before = d.Editor()->TabListBox()->viewport()->height();
                d.resize(d.width(), d.height() + 120);
                Settle();
                EXPECT_GT(d.Editor()->TabListBox()->viewport()->height(), before + 40);
            });
        ASSERT_TRUE(seen) << "no dialog came from the Tools menu";
        EXPECT_EQ(faults, std::vector<std::string>{})
            << userRules << " own rules, opened at " << opened.width() << "x" << opened.height();
        EXPECT_EQ(shownRules, (std::vector<int>{14, 6, 3, 3, userRules}));
    }
}

// On the laptop beside it, with a user-defined rule set of 24 rules: the dialog opens over the main
// window and takes the laptop's height, whole within the screen, nothing cut in either language; what does
// not fit the list scrolls.
TEST_F(InterpretationModelOnTwoScreens, OnASmallScreenTheDialogStaysWithinTheScreen)
{
    const QRect laptop = laptop_->availableGeometry();
    userRules_ = 24;
    userPoints_ = 10;
    for (const int language : {lnEnglish, lnDutch}) {
        pylora::testing::InterfaceLanguage scope(language);
        std::vector<std::string> faults;
        const bool seen = OpenThroughToolsMenu(laptop, [&](TPLCPTClassificationMethodDialog& d) {
            EXPECT_EQ(d.screen(), laptop_);
            const QRect frame = d.frameGeometry();
            EXPECT_TRUE(laptop.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            EXPECT_EQ(frame.height(), laptop.height()) << "the rules want more than the laptop's height";
            EveryRuleSet(d, [&](TKCPTClassificationSettingsListDlg& editor, int) {
                const std::string set = editor.ModelComboBox->currentText().toStdString() + ": ";
                for (const std::string& c : pylora::testing::ClippedControls(d))
                    faults.push_back(set + c);
                for (const std::string& c : pylora::testing::TablesWithHiddenColumns(d))
                    faults.push_back(set + c);
            });
        });
        ASSERT_TRUE(seen) << "no dialog came from the Tools menu";
        EXPECT_EQ(faults, std::vector<std::string>{}) << (language == lnDutch ? "Dutch" : "English");
    }
}

} // namespace
