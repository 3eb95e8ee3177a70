// While the program works it does only that: during a calculation (the stand-in kernel stretched
// by its hang switch), an import of many CPT files and a report output, every command of the
// started window's table, every push button of the page, the tree and the program's keys reach
// nothing but the work's own Cancel; the work's results go to the project that started it, whole,
// under its own name; its windows stay shown with their step through every phase; and when it
// ends the window that shows the result is the active one.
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
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "EndToEndOpenedExample.h"
#include "MKCommandTable.h"
#include "MKDialogUserInterface.h"
#include "MKExtDlgs.h"
#include "MKFrameForm.h"
#include "MKGlobals.h"
#include "MKProgramWork.h"
#include "MKReportOutputs.h"
#include "MKReportPreviewDlg.h"
#include "MKReportStatusForm.h"
#include "MKReportViewForm.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKStatusDlg.h"
#include "MKWaitDlg.h"
#include "PLCalcControlBPandTPDlg.h"
#include "PLCalcControlSFDlg.h"
#include "PLCalculationControl.h"
#include "PLCalculationForm.h"
#include "PLDefaultForm.h"
#include "PLDesignResultsDlg.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLMainFormCore.h"
#include "PLProductPages.h"
#include "PyloraTest.h"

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
    for (const auto& entry : fs::directory_iterator(Folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Once, as soon as Ready holds from within the program's own event processing (the work's abort
// query), Act runs there.
void WhenReady(QObject* Context, std::function<bool()> Ready, std::function<void()> Act, int IntervalMs = 20)
{
    auto* timer = new QTimer(Context);
    timer->setInterval(IntervalMs);
    QObject::connect(timer, &QTimer::timeout, Context,
                     [timer, Ready = std::move(Ready), Act = std::move(Act)] {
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
    for (const TKCommandTable::TCommand& c : w.Commands().Commands())
        ids.push_back(c.Id);
    EXPECT_GT(ids.size(), 40u);
    for (const std::string& id : ids)
        EXPECT_FALSE(w.Commands().Run(id)) << id;
    for (QAction* a : w.findChildren<QAction*>())
        if (TKCommandTable::Lookup(a)) a->trigger();
    if (Page)
        for (QAbstractButton* b : Page->findChildren<QAbstractButton*>())
            if (b->isVisible() && (qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b))) {
                QTest::mouseClick(b, Qt::LeftButton);
                b->click(); // a press that came through by another road: the dispatcher's
            }
    O.Click(O.Node("Profiles"));
    for (const auto& [key, modifiers] :
         std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_N, Qt::ControlModifier},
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

// The work's windows as the program shows them: every paint of a step's text (the wait window's
// phase, "Processing Report Content"'s step, the page status) with whether its window was shown,
// and at each turn of the program's event processing whether one of them was shown.
class TWorkWindowsWatch : public QObject {
public:
    struct TPaint {
        std::string Window, Text;
        bool Shown = false;
    };
    TWorkWindowsWatch()
    {
        qApp->installEventFilter(this);
        QObject::connect(&turns_, &QTimer::timeout, this, [this] { Turns.push_back(AnyShown()); });
        turns_.start(5);
    }
    ~TWorkWindowsWatch() override { qApp->removeEventFilter(this); }
    TWorkWindowsWatch(const TWorkWindowsWatch&) = delete;
    TWorkWindowsWatch& operator=(const TWorkWindowsWatch&) = delete;

    // The texts painted in Window, in order, each once (a page's text over again is one paint).
    std::vector<std::string> Painted(const std::string& Window) const
    {
        std::vector<std::string> texts;
        for (const TPaint& p : Paints)
            if (p.Window == Window && (texts.empty() || texts.back() != p.Text)) texts.push_back(p.Text);
        return texts;
    }
    // Whether a work window was shown at every turn from the first one that showed one to the last.
    bool ShownThroughout() const
    {
        const auto first = std::find(Turns.begin(), Turns.end(), true);
        const auto last = std::find(Turns.rbegin(), Turns.rend(), true).base();
        return first != Turns.end() && std::find(first, last, false) == last;
    }
    std::vector<TPaint> Paints;
    std::vector<bool> Turns;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Paint || !Watched->isWidgetType()) return false;
        const QWidget* window = static_cast<QWidget*>(Watched)->window();
        const char* kind = nullptr;
        const QLabel* step = nullptr;
        if (const auto* wait = dynamic_cast<const TKWaitDlg*>(window)) {
            kind = "wait";
            step = wait->PhaseLabel;
        } else if (const auto* status = dynamic_cast<const TKStatusDlg*>(window)) {
            kind = "status";
            step = status->StatusText;
        } else if (const auto* pages = dynamic_cast<const TKReportStatusForm*>(window)) {
            kind = "pages";
            step = pages->StatusLabel;
        }
        if (Watched == step && !step->text().isEmpty())
            Paints.push_back({kind, step->text().toStdString(), window->isVisible()});
        return false;
    }

private:
    static bool AnyShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (dynamic_cast<TKWaitDlg*>(w) || dynamic_cast<TKStatusDlg*>(w))) return true;
        return false;
    }
    QTimer turns_;
};

class Busy : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
};

// An import of many CPT files through the main window, as the user starts it: the Profiles node's
// item list, its Import button, the files chosen in the import dialog (the tests' hook answers for
// it). The files are copies of a real GEF file of many rows, so that the import takes a while.
class TManyCPTFiles {
public:
    static constexpr int kCopies = 40;

    explicit TManyCPTFiles(const fs::path& Folder)
    {
        const fs::path gef = pylora::testing::SharedDir() / "testdata/gef/pygef/cpt3.gef";
        const fs::path into = Folder / "many-gef";
        fs::create_directories(into);
        for (int i = 1; i <= kCopies; ++i) {
            const fs::path copy = into / ("copy-" + std::to_string(100 + i).substr(1) + ".gef");
            fs::copy_file(gef, copy, fs::copy_options::overwrite_existing);
            Files.push_back(copy.string());
        }
        TPLMainForm::FileDialogHook = [this](const TPLFileRequest&) { return Files; };
    }
    ~TManyCPTFiles() { TPLMainForm::FileDialogHook = nullptr; }
    TManyCPTFiles(const TManyCPTFiles&) = delete;
    TManyCPTFiles& operator=(const TManyCPTFiles&) = delete;

    // The item list of the Profiles node, shown.
    static TPLDefaultForm* ItemList(TOpenedExample& O)
    {
        O.Click(O.Node("Profiles"));
        TPLDefaultForm* list = O.Form.InputForm() ? O.Form.InputForm()->ItemList() : nullptr;
        return list && list->isVisible() && !list->ImportSpeedButton()->isHidden() ? list : nullptr;
    }

    std::vector<std::string> Files;
};

// The wait window's phase text as shown now ('' without the window).
std::string PhaseText(TPLEndToEndMainForm& W)
{
    TKWaitDlg* wait = W.DialogUI().WaitWindow();
    return wait ? wait->PhaseLabel->text().toStdString() : std::string();
}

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
    EXPECT_TRUE(commands.RanIds.empty() ||
                commands.RanIds == std::vector<std::string>{"CalculationPageStart"})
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
                const std::string command =
                    std::string("xdotool key --clearmodifiers ") + keys + " >/dev/null 2>&1";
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
    EXPECT_TRUE(commands.RanIds.empty() ||
                commands.RanIds == std::vector<std::string>{"CalculationPageStart"})
        << ::testing::PrintToString(commands.RanIds);
    EXPECT_EQ(w.Core().ProjectGeneration(), generation);
    EXPECT_TRUE(IsDumpFileComplete((w.Folder() / "BearingPiles.pld").string()));
    EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
}

// An import of several CPT files owns the program as a run does: its wait window (application
// modal, the file being read named above the bar, which moves per file) shows, and nothing asked
// meanwhile runs, the Import button pressed again included; the project stays open, and after the
// import it holds every file's profile.
TEST_F(Busy, NothingButTheImportDuringAnImportOfSeveralFiles)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    TOpenedExample o(M::BearingPiles);
    TPLEndToEndMainForm& w = o.Form;
    TManyCPTFiles many(w.Folder());
    TPLDefaultForm* list = TManyCPTFiles::ItemList(o);
    ASSERT_TRUE(list);
    TPLGlobals& p = w.Project();
    const int before = p.Profiles->Count();
    const std::uint64_t generation = w.Core().ProjectGeneration();
    const std::string input = Globals().InputFileName;
    w.Boxes().Requests.clear();

    TCommandWatch commands;
    bool asked = false;
    std::vector<int> bar;
    std::vector<std::string> phases;
    // The bar and the phase text as the program shows them, from its own event processing.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &w, [&] {
        TKWaitDlg* wait = w.DialogUI().WaitWindow();
        if (!wait || !wait->isVisible()) return;
        bar.push_back(wait->CalculationProgressBar->value());
        phases.push_back(PhaseText(w));
    });
    watch.start(5);
    WhenReady(
        &w, [&] { return w.DialogUI().WaitWindow() && w.DialogUI().WaitWindow()->isVisible(); },
        [&] {
            asked = true;
            TKWaitDlg* wait = w.DialogUI().WaitWindow();
            EXPECT_EQ(wait->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(wait->windowTitle().toStdString(), "Importing CPTs, please wait");
            EXPECT_FALSE(wait->IterationLabel->isVisible());
            ASSERT_TRUE(TKProgramWork::IsBusy());
            EXPECT_EQ(TKProgramWork::Current()->Kind(), TKWorkKind::Import);
            EXPECT_EQ(TKProgramWork::Current()->Project(), input);
            AskEverything(o, list);
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(wait->isVisible());
            EXPECT_EQ(w.Core().ProjectGeneration(), generation);
            EXPECT_EQ(Globals().InputFileName, input);
            EXPECT_EQ(o.Selected(), "Profiles");
        });
    QTest::mouseClick(list->ImportSpeedButton(), Qt::LeftButton);
    TPLEndToEndMainForm::Settle();
    watch.stop();
    ASSERT_TRUE(asked) << "the import ended before anything was asked";
    EXPECT_FALSE(TKProgramWork::IsBusy());
    EXPECT_FALSE(w.DialogUI().WaitWindow()->isVisible());
    EXPECT_EQ(commands.RanIds, std::vector<std::string>{"ItemListImport"})
        << ::testing::PrintToString(commands.RanIds);
    EXPECT_GT(commands.StoppedIds.size(), 40u);
    EXPECT_NE(std::find(commands.StoppedIds.begin(), commands.StoppedIds.end(), "ItemListImport"),
              commands.StoppedIds.end());
    EXPECT_EQ(w.Core().ProjectGeneration(), generation);
    EXPECT_EQ(Globals().InputFileName, input);
    // One import, whole: every file a profile, the tree names them all.
    EXPECT_EQ(p.Profiles->Count(), before + TManyCPTFiles::kCopies)
        << ::testing::PrintToString(w.Boxes().Messages());
    EXPECT_EQ(o.Node("Profiles")->childCount(), p.Profiles->Count());
    // The bar moved with the files and never back; the phase text named the files read.
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << ::testing::PrintToString(bar);
    EXPECT_LT(bar.front(), bar.back());
    const std::string last = "Reading copy-" + std::to_string(100 + TManyCPTFiles::kCopies).substr(1) +
                             ".gef (file " + std::to_string(TManyCPTFiles::kCopies) + " of " +
                             std::to_string(TManyCPTFiles::kCopies) + ")";
    EXPECT_TRUE(std::any_of(phases.begin(), phases.end(), [](const std::string& t) {
        return t.rfind("Reading copy-", 0) == 0;
    })) << ::testing::PrintToString(phases);
    EXPECT_EQ(PhaseText(w).rfind("Completing the profiles from their CPTs", 0), 0u)
        << PhaseText(w) << " / " << last;
}

// Cancel in the import's wait window, while a file is read and while the profiles are completed:
// the import stops there and adds nothing (no profile, no material, no summary beside the
// project); the project is as it was before.
TEST_F(Busy, CancelStopsAnImportOfSeveralFilesAndItAddsNothing)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    for (const char* phase : {"Reading copy-", "Completing the profiles"}) {
        SCOPED_TRACE(phase);
        TOpenedExample o(M::BearingPiles);
        TPLEndToEndMainForm& w = o.Form;
        TManyCPTFiles many(w.Folder());
        TPLDefaultForm* list = TManyCPTFiles::ItemList(o);
        ASSERT_TRUE(list);
        TPLGlobals& p = w.Project();
        const int before = p.Profiles->Count();
        // A standard material no profile uses is gone from the project: the completion adds the
        // standard materials again.
        std::vector<std::string> standard;
        TKSoilNenTableHelper::GetStandardSoilNames(standard);
        const int materials = p.SoilList->Count();
        for (int i = 0; i < p.SoilList->Count(); ++i) {
            const TKSoil& soil = p.SoilList->GetSoil(i);
            if (std::find(standard.begin(), standard.end(), soil.GetName()) != standard.end() &&
                soil.GetName() != TKSoilList::UndeterminedSoilName() &&
                p.Profiles->CountProfilesUsingMaterial(soil) == 0) {
                p.SoilList->DeleteItem(i);
                break;
            }
        }
        const int soils = p.SoilList->Count();
        ASSERT_EQ(soils, materials - 1);
        const int unselected = p.CalcControl->UnselectedProfiles->Count();
        const bool modified = Globals().Modified;
        const std::set<std::string> files = FilesIn(w.Folder());
        w.Boxes().Requests.clear();
        TCommandWatch commands;
        std::string cancelledAt;
        WhenReady(
            &w, [&] { return PhaseText(w).rfind(phase, 0) == 0 && w.DialogUI().WaitWindow()->isVisible(); },
            [&] {
                cancelledAt = PhaseText(w);
                QTest::mouseClick(w.DialogUI().WaitWindow()->CancelButton, Qt::LeftButton);
            },
            0);
        QTest::mouseClick(list->ImportSpeedButton(), Qt::LeftButton);
        TPLEndToEndMainForm::Settle();
        ASSERT_FALSE(cancelledAt.empty()) << "the import ended before its Cancel";
        EXPECT_NE(std::find(commands.RanIds.begin(), commands.RanIds.end(), TKProgramWork::kCancelCommand),
                  commands.RanIds.end());
        EXPECT_FALSE(TKProgramWork::IsBusy());
        EXPECT_FALSE(w.DialogUI().WaitWindow()->isVisible());
        // It stopped where it was cancelled: no later file read, no later profile completed.
        EXPECT_EQ(PhaseText(w), cancelledAt);
        const std::string count = std::to_string(TManyCPTFiles::kCopies);
        EXPECT_EQ(cancelledAt.find(count + " of " + count + ")"), std::string::npos) << cancelledAt;
        // Nothing of it stands.
        EXPECT_EQ(p.Profiles->Count(), before);
        EXPECT_EQ(p.SoilList->Count(), soils);
        EXPECT_EQ(p.CalcControl->UnselectedProfiles->Count(), unselected);
        EXPECT_EQ(o.Node("Profiles")->childCount(), before);
        EXPECT_EQ(Globals().Modified, modified);
        EXPECT_EQ(FilesIn(w.Folder()), files);
        EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
        EXPECT_TRUE(w.isVisible());
    }
}

// A report output cancelled from its status windows while it lays its pages out, after every
// command was asked and refused: File > Export Report to a PDF file (from "Processing Report
// Content"'s Abort and from the page status window's Cancel) and the tree's Report node (the
// report window's layout, and the writing of that window's file after it). It stops there: the
// file under the export's name is the earlier one, no file of it is left beside the project nor in
// the temporary folder, no report window opens; the project stays open.
TEST_F(Busy, CancelStopsAReportOutputAndNothingOfItStands)
{
    struct TCase {
        const char* Name;
        bool Export;
        bool FromPageStatus;    // else the status window's Abort
        bool AsWritten = false; // once the pages are laid out, as the window's file is written
    };
    for (const TCase& c :
         {TCase{"export, Abort", true, false}, TCase{"export, page status Cancel", true, true},
          TCase{"report window, Abort", false, false},
          TCase{"report window, page status Cancel", false, true},
          TCase{"report window, Abort as its file is written", false, false, true}}) {
        SCOPED_TRACE(c.Name);
        TOpenedExample o(M::BearingPiles);
        TPLEndToEndMainForm& w = o.Form;
        ASSERT_FALSE(w.CalculateProject().Failed);
        TPLEndToEndMainForm::Settle();
        // An earlier export stands under the name chosen: the cancelled one leaves it as it was.
        const fs::path target = w.Folder() / "Cancelled.pdf";
        const std::string earlier = "%PDF-1.4 an earlier export\n";
        std::ofstream(target, std::ios::binary) << earlier;
        const std::set<std::string> files = FilesIn(w.Folder());
        const std::uint64_t generation = w.Core().ProjectGeneration();
        w.Boxes().Requests.clear();
        TKOpenDialog::ExecuteHook = [&](TKOpenDialog& d) {
            d.FileName = target.string();
            return true;
        };
        std::vector<std::string> completed;
        const TKExportCompleteForm::TExecHook complete = TKExportCompleteForm::SetExecHook([&](QDialog& d) {
            completed.push_back(dynamic_cast<TKExportCompleteForm&>(d).ExportedFileName);
            return int(QDialog::Accepted);
        });

        // The report window's files, in the temporary folder.
        const std::string ours = "pylora-report-" + std::to_string(QCoreApplication::applicationPid()) + "-";
        const auto snapshots = [&] {
            std::set<std::string> names;
            for (const auto& e : fs::directory_iterator(QDir::tempPath().toStdString()))
                if (e.path().filename().string().find(ours) != std::string::npos)
                    names.insert(e.path().filename().string());
            return names;
        };
        const std::set<std::string> snapshotsBefore = snapshots();

        TCommandWatch commands;
        std::string cancelledAt;
        bool laidOut = false, sawPages = false;
        if (c.AsWritten) {
            // The pages laid out (their status window gone again), the status window's next turn
            // comes from the window's file as it is written.
            WhenReady(
                &w,
                [&] {
                    if (FindReportStatusForm(&w)) sawPages = true;
                    return sawPages && !FindReportStatusForm(&w) && w.StatusWindow() &&
                           w.StatusWindow()->isVisible();
                },
                [&] {
                    EXPECT_TRUE(TKProgramWork::IsBusy());
                    EXPECT_EQ(FindReportViewForm(&w), nullptr);
                    AskEverything(o, nullptr);
                    laidOut = true;
                    cancelledAt = "the window's file";
                    QTest::mouseClick(w.StatusWindow()->AbortButton, Qt::LeftButton);
                },
                0);
        }
        // From the report's second page on: its layout has begun and goes on. Asked at every
        // turn of the events, as the layout of a small report is quick.
        if (!c.AsWritten)
            WhenReady(
                &w,
                [&] {
                    TKReportStatusForm* pages = FindReportStatusForm(&w);
                    return pages && pages->isVisible() &&
                           pages->StatusLabel->text().startsWith("Generating page ") &&
                           pages->StatusLabel->text() != "Generating page 1" && w.StatusWindow() &&
                           w.StatusWindow()->isVisible();
                },
                [&] {
                    EXPECT_TRUE(TKProgramWork::IsBusy());
                    EXPECT_EQ(w.StatusWindow()->windowModality(), Qt::ApplicationModal);
                    AskEverything(o, nullptr);
                    EXPECT_TRUE(w.isVisible());
                    EXPECT_EQ(w.Core().ProjectGeneration(), generation);
                    TKReportStatusForm* pages = FindReportStatusForm(&w);
                    ASSERT_TRUE(pages);
                    cancelledAt = pages->StatusLabel->text().toStdString();
                    QTest::mouseClick(c.FromPageStatus ? pages->CancelButton : w.StatusWindow()->AbortButton,
                                      Qt::LeftButton);
                },
                0);
        if (c.Export)
            w.FileExportReportItem->trigger();
        else
            o.Click(o.Node("Report", "Results"));
        TPLEndToEndMainForm::Settle();
        TKOpenDialog::ExecuteHook = nullptr;
        TKExportCompleteForm::SetExecHook(complete);
        ASSERT_FALSE(cancelledAt.empty()) << "the output ended before its Cancel";
        EXPECT_EQ(laidOut, c.AsWritten);
        EXPECT_FALSE(TKProgramWork::IsBusy());
        // What ran: the export's command (the tree's node is none) and the Cancel, nothing asked
        // in between.
        std::vector<std::string> ran{TKProgramWork::kCancelCommand};
        if (c.Export) ran.insert(ran.begin(), "FileExportReport");
        EXPECT_EQ(commands.RanIds, ran);
        EXPECT_GT(commands.StoppedIds.size(), 40u);
        // It stopped: no export completed, no report window, nothing written beside the project.
        EXPECT_TRUE(completed.empty()) << ::testing::PrintToString(completed);
        EXPECT_EQ(pylora::testing::ReadAll(target), earlier);
        EXPECT_EQ(FilesIn(w.Folder()), files);
        EXPECT_EQ(snapshots(), snapshotsBefore);
        EXPECT_EQ(FindReportViewForm(&w), nullptr);
        EXPECT_EQ(FindReportStatusForm(&w), nullptr);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(w.Core().ProjectGeneration(), generation);
        std::vector<std::string> said{"Generation of report aborted by user"};
        if (c.Export)
            said.insert(said.begin(), target.string() + " already exists. Do you want to replace it?");
        EXPECT_EQ(w.Boxes().Messages(), said);
    }
}

// The wait window of a run and the status windows of the report stay shown through every step of
// the work on each example, each step painted with its text while its window shows, up to the
// window that shows the results.
TEST_F(Busy, TheWorkWindowsStayShownWithTheirStepThroughEveryPhase)
{
    for (M model : {M::BearingPiles, M::TensionPiles, M::ShallowFoundations}) {
        SCOPED_TRACE(static_cast<int>(model));
        TOpenedExample o(model);
        TPLEndToEndMainForm& w = o.Form;
        TPLCalculationForm* page = w.ShowCalculationPage();
        ASSERT_TRUE(page);
        QPushButton* start = model == M::ShallowFoundations ? page->CalcControlSFDlg->StartButton
                                                            : page->CalcControlBPandTPDlg->StartDesignButton;
        {
            TWorkWindowsWatch watch;
            QTest::mouseClick(start, Qt::LeftButton);
            TPLEndToEndMainForm::Settle();
            EXPECT_TRUE(w.Boxes().Messages().empty()) << ::testing::PrintToString(w.Boxes().Messages());
            const std::vector<std::string> phases = watch.Painted("wait");
            std::vector<std::string> expected{
                "Checking the project", "Writing the input",  "Preparing the calculation",
                "Checking the input",   "Calculating",        "Reading the calculation's answer",
                "Storing the results",  "Reading the results"};
            // A model whose results are the report lays it out within the run, under both windows.
            if (model == M::ShallowFoundations) {
                EXPECT_EQ(watch.Painted("status"),
                          (std::vector<std::string>{"One moment, please ...", "Reading the results",
                                                    "Laying out the report pages"}));
            }
            EXPECT_EQ(phases, expected);
            for (const TWorkWindowsWatch::TPaint& p : watch.Paints)
                EXPECT_TRUE(p.Shown) << p.Window << ": " << p.Text;
            EXPECT_TRUE(watch.ShownThroughout());
        }
        if (FindReportViewForm(&w)) continue; // the run showed the report
        TWorkWindowsWatch watch;
        o.Click(o.Node("Report", "Results"));
        TPLEndToEndMainForm::Settle();
        ASSERT_NE(FindReportViewForm(&w), nullptr);
        EXPECT_EQ(watch.Painted("status"),
                  (std::vector<std::string>{"One moment, please ...", "Reading the results",
                                            "Laying out the report pages"}));
        const std::vector<std::string> pages = watch.Painted("pages");
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front(), "Generating page 1");
        for (const TWorkWindowsWatch::TPaint& p : watch.Paints)
            EXPECT_TRUE(p.Shown) << p.Window << ": " << p.Text;
        EXPECT_TRUE(watch.ShownThroughout());
    }
}

// The same keys from the X keyboard during an import of several CPT files: nothing runs but the
// import, which adds every file's profile.
TEST_F(Busy, TheKeysFromTheXKeyboardDuringAnImportReachNothing)
{
    if (QGuiApplication::platformName() != "xcb" || !std::getenv("PYLORA_X_DISPLAY"))
        GTEST_SKIP() << "needs the X11 platform on a virtual display (testing/run-under-xvfb)";
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    TOpenedExample o(M::BearingPiles);
    TPLEndToEndMainForm& w = o.Form;
    TManyCPTFiles many(w.Folder());
    TPLDefaultForm* list = TManyCPTFiles::ItemList(o);
    ASSERT_TRUE(list);
    const int before = w.Project().Profiles->Count();
    const std::uint64_t generation = w.Core().ProjectGeneration();
    w.Boxes().Requests.clear();
    TCommandWatch commands;
    bool typed = false;
    WhenReady(
        &w, [&] { return w.DialogUI().WaitWindow() && w.DialogUI().WaitWindow()->isVisible(); },
        [&] {
            for (const char* keys : {"ctrl+n", "ctrl+o", "ctrl+s", "F9", "ctrl+w", "alt+F4"}) {
                const std::string command =
                    std::string("xdotool key --clearmodifiers ") + keys + " >/dev/null 2>&1";
                EXPECT_EQ(std::system(command.c_str()), 0) << keys;
            }
            QTest::qWait(300);
            typed = true;
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.Core().ProjectGeneration(), generation);
        });
    QTest::mouseClick(list->ImportSpeedButton(), Qt::LeftButton);
    TPLEndToEndMainForm::Settle();
    ASSERT_TRUE(typed);
    EXPECT_EQ(commands.RanIds, std::vector<std::string>{"ItemListImport"})
        << ::testing::PrintToString(commands.RanIds);
    EXPECT_EQ(w.Core().ProjectGeneration(), generation);
    EXPECT_EQ(w.Project().Profiles->Count(), before + TManyCPTFiles::kCopies);
}
