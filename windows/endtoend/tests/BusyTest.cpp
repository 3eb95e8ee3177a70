// While the program works it does only that: during a calculation (the stand-in kernel stretched
// by its hang switch) and during a report output, every command of the started window's table,
// every push button of the page, the tree and the program's keys reach nothing but the work's own
// Cancel; the work's results go to the project that started it, whole, under its own name; and
// when it ends the window that shows the result is the active one.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "EndToEndOpenedExample.h"
#include "MKCommandTable.h"
#include "MKDialogUserInterface.h"
#include "MKGlobals.h"
#include "MKProgramWork.h"
#include "MKReportViewForm.h"
#include "MKReportOutputs.h"
#include "MKReportPreviewDlg.h"
#include "MKStatusDlg.h"
#include "MKWaitDlg.h"
#include "PLCalcControlBPandTPDlg.h"
#include "PLCalculationForm.h"
#include "PLDesignResultsDlg.h"
#include "PLCalculationControl.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProductPages.h"

namespace fs = std::filesystem;

namespace {

using M = TPLEndToEndModel;

class TFaults {
public:
    explicit TFaults(const char* Faults) { ::setenv("PYLORA_STANDIN_FAULT", Faults, 1); }
    ~TFaults() { ::unsetenv("PYLORA_STANDIN_FAULT"); }
};

// The commands the dispatcher was asked to run, and which of them ran.
class TCommandWatch {
public:
    TCommandWatch()
    {
        TKCommandTable::Observer = [this](const std::string& Id, TKPageEffect, bool Ran) {
            (Ran ? RanIds : StoppedIds).push_back(Id);
        };
    }
    ~TCommandWatch() { TKCommandTable::Observer = nullptr; }
    std::vector<std::string> RanIds, StoppedIds;
};

// Every file of the folder, by name.
std::set<std::string> FilesIn(const fs::path& Folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder)) names.insert(entry.path().filename().string());
    return names;
}

// Once, as soon as Ready holds from within the program's own event processing (the work's abort
// query), Act runs there.
void WhenReady(QObject* Context, std::function<bool()> Ready, std::function<void()> Act)
{
    auto* timer = new QTimer(Context);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, Context, [timer, Ready = std::move(Ready), Act = std::move(Act)] {
        if (!Ready()) return;
        timer->stop();
        timer->deleteLater();
        Act();
    });
    timer->start();
}

// Everything a user or the program could ask while the work runs: each command of the window's
// table by its dispatcher, each action bound to one, each visible push button of the page, a
// click on another tree node, the program's keys and the window's close.
void AskEverything(TOpenedExample& O, QWidget* Page)
{
    TPLEndToEndMainForm& w = O.Form;
    std::vector<std::string> ids;
    for (const TKCommandTable::TCommand& c : w.Commands().Commands()) ids.push_back(c.Id);
    EXPECT_GT(ids.size(), 40u);
    for (const std::string& id : ids) EXPECT_FALSE(w.Commands().Run(id)) << id;
    for (QAction* a : w.findChildren<QAction*>())
        if (TKCommandTable::Lookup(a)) a->trigger();
    if (Page)
        for (QPushButton* b : Page->findChildren<QPushButton*>())
            if (b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                b->click(); // a press that came through by another road: the dispatcher's
            }
    O.Click(O.Node("Profiles"));
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_N, Qt::ControlModifier},
             {Qt::Key_O, Qt::ControlModifier},
             {Qt::Key_S, Qt::ControlModifier},
             {Qt::Key_F9, Qt::NoModifier},
             {Qt::Key_W, Qt::ControlModifier},
             {Qt::Key_F4, Qt::AltModifier}}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keyClick(target, key, modifiers);
        QTest::keyClick(&w, key, modifiers);
    }
    w.close();
}

class Busy : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
};

} // namespace

// A run that hangs for a while: nothing asked during it runs, the project stays open and on its
// page, no second run starts inside it; afterwards its dump is whole, under its own name beside
// its input, and no other file was written.
TEST_F(Busy, NothingButTheRunDuringARunAndItsResultsAreItsProjectsWhole)
{
    TOpenedExample o(M::BearingPiles);
    TPLEndToEndMainForm& w = o.Form;
    TPLCalculationForm* page = w.ShowCalculationPage();
    ASSERT_TRUE(page);
    QPushButton* start = page->CalcControlBPandTPDlg->StartDesignButton;
    const std::uint64_t generation = w.Core().ProjectGeneration();
    const std::string input = Globals().InputFileName;
    const std::size_t selected = w.Project().CalcControl->SelectedProfiles->Count();
    const std::set<std::string> before = FilesIn(w.Folder());
    const std::set<std::string> startFolder = FilesIn(fs::current_path());
    w.Boxes().Requests.clear();

    TFaults faults("hang:2500");
    TCommandWatch commands;
    bool asked = false;
    WhenReady(
        &w, [&] { return w.DialogUI().WaitWindow() && w.DialogUI().WaitWindow()->isVisible(); },
        [&] {
            asked = true;
            TKWaitDlg* wait = w.DialogUI().WaitWindow();
            EXPECT_EQ(wait->windowModality(), Qt::ApplicationModal);
            ASSERT_TRUE(TKProgramWork::IsBusy());
            EXPECT_EQ(TKProgramWork::Current()->Project(), input);
            AskEverything(o, page);
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(wait->isVisible());
            EXPECT_EQ(w.Core().ProjectGeneration(), generation);
            EXPECT_EQ(Globals().InputFileName, input);
            EXPECT_EQ(w.Project().CalcControl->SelectedProfiles->Count(), selected);
            EXPECT_EQ(o.Selected(), "Calculation");
            EXPECT_EQ(w.InputForm()->CurrentPage(), page);
        });
    QTest::mouseClick(start, Qt::LeftButton);
    TPLEndToEndMainForm::Settle();
    ASSERT_TRUE(asked) << "the run ended before anything was asked";
    EXPECT_FALSE(TKProgramWork::IsBusy());
    EXPECT_TRUE(commands.RanIds.empty() || commands.RanIds == std::vector<std::string>{"CalculationPageStart"})
        << ::testing::PrintToString(commands.RanIds);
    EXPECT_GT(commands.StoppedIds.size(), 40u);
    EXPECT_NE(std::find(commands.StoppedIds.begin(), commands.StoppedIds.end(), "CalculationPageStart"),
              commands.StoppedIds.end());
    EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());

    // The results: the project's own, whole, beside its input; nothing written anywhere else.
    EXPECT_EQ(w.Core().ProjectGeneration(), generation);
    const fs::path dump = w.Folder() / "BearingPiles.pld";
    EXPECT_TRUE(IsDumpFileComplete(dump.string()));
    EXPECT_TRUE(HasDesignResults(dump.string()));
    {
        std::ifstream in(dump);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("[DUMPFILE]"), std::string::npos);
        EXPECT_NE(text.find("BearingPiles.pld"), std::string::npos);
    }
    for (const std::string& name : FilesIn(w.Folder())) {
        if (!before.count(name)) {
            EXPECT_EQ(name.rfind("BearingPiles.", 0), 0u) << name;
        }
    }
    if (fs::current_path() != w.Folder()) {
        EXPECT_EQ(FilesIn(fs::current_path()), startFolder);
    }
    // The window that shows the results is the active one.
    EXPECT_TRUE(w.isActiveWindow() || QApplication::activeWindow() == &w);
    TPLDesignResultsDlg* results = w.ResultWindow<TPLDesignResultsDlg>();
    ASSERT_TRUE(results);
    EXPECT_EQ(w.ActiveChildForm(), results);
    EXPECT_FALSE(w.DialogUI().WaitWindow()->isVisible());
}

// Cancel in the wait window still stops a run that hangs (it would otherwise run to its end).
TEST_F(Busy, CancelStopsAHangingRun)
{
    TOpenedExample o(M::BearingPiles);
    TPLEndToEndMainForm& w = o.Form;
    TPLCalculationForm* page = w.ShowCalculationPage();
    ASSERT_TRUE(page);
    TFaults faults("hang");
    TCommandWatch commands;
    WhenReady(
        &w, [&] { return w.DialogUI().WaitWindow() && w.DialogUI().WaitWindow()->isVisible(); },
        [&] { QTest::mouseClick(w.DialogUI().WaitWindow()->CancelButton, Qt::LeftButton); });
    QTest::mouseClick(page->CalcControlBPandTPDlg->StartDesignButton, Qt::LeftButton);
    TPLEndToEndMainForm::Settle();
    EXPECT_NE(std::find(commands.RanIds.begin(), commands.RanIds.end(), TKProgramWork::kCancelCommand),
              commands.RanIds.end());
    const std::vector<std::string> boxes = w.Boxes().Messages();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].find("Calculation aborted by user"), std::string::npos) << boxes[0];
    EXPECT_FALSE(IsDumpFileComplete((w.Folder() / "BearingPiles.pld").string()));
    EXPECT_FALSE(TKProgramWork::IsBusy());
}

// A report output owns the program from the read of its results to its last page: its status
// window (application-modal) shows, and nothing asked meanwhile runs. After the tree's Report
// node the report window is the active one: Print Preview Active Window previews the report.
TEST_F(Busy, AReportOutputOwnsTheProgramAndItsWindowIsTheActiveOne)
{
    TOpenedExample o(M::BearingPiles);
    TPLEndToEndMainForm& w = o.Form;
    ASSERT_FALSE(w.CalculateProject().Failed);
    TPLEndToEndMainForm::Settle();
    w.Boxes().Requests.clear();
    const std::uint64_t generation = w.Core().ProjectGeneration();

    TCommandWatch commands;
    bool asked = false;
    WhenReady(
        &w, [&] { return w.StatusWindow() && w.StatusWindow()->isVisible(); },
        [&] {
            asked = true;
            EXPECT_EQ(w.StatusWindow()->windowModality(), Qt::ApplicationModal);
            EXPECT_TRUE(TKProgramWork::IsBusy());
            AskEverything(o, nullptr);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.Core().ProjectGeneration(), generation);
        });
    o.Click(o.Node("Report", "Results"));
    TPLEndToEndMainForm::Settle();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(commands.RanIds.empty()) << ::testing::PrintToString(commands.RanIds);
    EXPECT_FALSE(TKProgramWork::IsBusy());
    TKReportViewForm* view = FindReportViewForm(&w);
    ASSERT_TRUE(view);
    EXPECT_EQ(w.ActiveChildForm(), view);

    // Print Preview Active Window: the report's preview.
    int previews = 0;
    ReportPreviewShowHook = [&](TKReportPreviewDlg&) { ++previews; };
    w.FilePreviewActiveWindowItem->trigger();
    TPLEndToEndMainForm::Settle();
    ReportPreviewShowHook = nullptr;
    EXPECT_EQ(previews, 1) << ::testing::PrintToString(w.Boxes().Messages());
}

// The program's keys from the X server's keyboard during a run (testing/run-under-xvfb; skipped on
// any other platform): Ctrl+N, Ctrl+O, Ctrl+S, F9, Ctrl+W and Alt+F4 reach no command, the project
// stays open, and the run's results are its own.
TEST_F(Busy, TheKeysFromTheXKeyboardDuringARunReachNothing)
{
    if (QGuiApplication::platformName() != "xcb" || !std::getenv("PYLORA_X_DISPLAY"))
        GTEST_SKIP() << "needs the X11 platform on a virtual display (testing/run-under-xvfb)";
    TOpenedExample o(M::BearingPiles);
    TPLEndToEndMainForm& w = o.Form;
    TPLCalculationForm* page = w.ShowCalculationPage();
    ASSERT_TRUE(page);
    const std::uint64_t generation = w.Core().ProjectGeneration();
    w.Boxes().Requests.clear();
    TFaults faults("hang:4000");
    TCommandWatch commands;
    bool typed = false;
    WhenReady(
        &w, [&] { return w.DialogUI().WaitWindow() && w.DialogUI().WaitWindow()->isVisible(); },
        [&] {
            for (const char* keys : {"ctrl+n", "ctrl+o", "ctrl+s", "F9", "ctrl+w", "alt+F4"}) {
                const std::string command = std::string("xdotool key --clearmodifiers ") + keys + " >/dev/null 2>&1";
                EXPECT_EQ(std::system(command.c_str()), 0) << keys;
            }
            QTest::qWait(300);
            typed = true;
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.Core().ProjectGeneration(), generation);
        });
    QTest::mouseClick(page->CalcControlBPandTPDlg->StartDesignButton, Qt::LeftButton);
    TPLEndToEndMainForm::Settle();
    ASSERT_TRUE(typed);
    EXPECT_TRUE(commands.RanIds.empty() || commands.RanIds == std::vector<std::string>{"CalculationPageStart"})
        << ::testing::PrintToString(commands.RanIds);
    EXPECT_EQ(w.Core().ProjectGeneration(), generation);
    EXPECT_TRUE(IsDumpFileComplete((w.Folder() / "BearingPiles.pld").string()));
    EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
}
