// The shell's dialogs offscreen: program options, project properties, Start Batch, the status
// window and the splash screen.
#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include "MKCommandLine.h"
#include "MKMessageDialog.h"
#include "MKProgramOptionsDlg.h"
#include "MKProgramSettings.h"
#include "MKProjectSettings.h"
#include "MKProjectSettingsPagedDlg.h"
#include "MKSplashScreen.h"
#include "MKStartBatchDlg.h"
#include "MKStatusDlg.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

// Drives the shell's dialogs with mouse clicks, typed keys and direct calls, then compares the
// outcome with the settings object each dialog was given. The usual course is to fill the
// settings, build the dialog on them, call Activate so that the window is shown and can take keys,
// and then act. Messages land in a recorder and the folder choice goes to a hook, so the code runs
// on without anyone answering. A failed wait in Activate ends only Activate: the failure is
// recorded and the calling test carries on.
void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QCoreApplication::processEvents();
}

} // namespace

TEST(ProgramOptionsDlg, ShowsAndStoresThePreferences)
{
    TKProgramSettings s;
    // Everything is switched off before index 1 is switched on, so each list holds exactly one
    // language whatever the defaults were.
    s.SetAllInterfaceLanguagesEnabled(false);
    s.SetInterfaceLanguageEnabled(1, true);
    s.SetAllOutputLanguagesEnabled(false);
    s.SetOutputLanguageEnabled(1, true);
    s.ShowTitlepanel = false;
    s.ProjectOnStartup = 1;
    s.SaveCurrentDirAsWorkingDir = true;
    TKProgramOptionsDlg dlg(s);
    Activate(&dlg);
    // Only English for both: no Language page.
    EXPECT_FALSE(dlg.IsLanguagePageShown());
    EXPECT_FALSE(dlg.Pages->isTabVisible(3));
    EXPECT_TRUE(dlg.LastUsedProjectRadio->isChecked());
    EXPECT_FALSE(dlg.WorkingDirectoryEdit->isEnabled());
    EXPECT_FALSE(dlg.HaltOnWarningsCheckBox->isVisibleTo(&dlg));
    dlg.TitlePanelCheckBox->setChecked(true);
    dlg.NoProjectRadio->setChecked(true);
    dlg.AlwaysSaveAsRadio->setChecked(true);
    dlg.EnterNextRadio->setChecked(true);
    // OK closes the dialog and the four choices come back through s: the title panel as true,
    // NoProjectRadio as 0, AlwaysSaveAsRadio as 1 and EnterNextRadio as false.
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(s.ShowTitlepanel);
    EXPECT_EQ(s.ProjectOnStartup, 0);
    EXPECT_EQ(s.SaveOnCalculation, 1);
    EXPECT_FALSE(s.WindowsStyleEnterKey);
}

TEST(ProgramOptionsDlg, AStartupValueOutsideTheRangeChecksNoButtonAndTwoLanguagesShowThePage)
{
    TKProgramSettings s;
    // 7 belongs to none of the three startup buttons; the dialog then leaves them all unchecked
    // instead of falling back to one of them.
    s.ProjectOnStartup = 7;
    s.SetOutputLanguageEnabled(0, true);
    s.SetOutputLanguageEnabled(1, true);
    TKProgramOptionsDlg dlg(s);
    Activate(&dlg);
    EXPECT_FALSE(dlg.NewProjectRadio->isChecked() || dlg.LastUsedProjectRadio->isChecked() ||
                 dlg.NoProjectRadio->isChecked());
    EXPECT_TRUE(dlg.IsLanguagePageShown());
    EXPECT_GE(dlg.OutputComboBox->count(), 2);
}

TEST(ProgramOptionsDlg, WorkingDirectoryThatDoesNotExist)
{
    TKProgramSettings s;
    s.SaveCurrentDirAsWorkingDir = false;
    s.WorkingDirectory = "/no/such/folder/here";
    TKProgramOptionsDlg dlg(s);
    Activate(&dlg);
    TKMessageDialogRecorder boxes;
    // Leaving for Cancel or "..." asks nothing.
    EXPECT_TRUE(dlg.WorkingDirectoryEditExit(dlg.CancelButton()));
    EXPECT_TRUE(dlg.WorkingDirectoryEditExit(dlg.BrowseButton));
    EXPECT_TRUE(boxes.Requests.empty());
    // Leaving for another control: the message, the focus stays.
    EXPECT_FALSE(dlg.WorkingDirectoryEditExit(dlg.SaveLastUsedCheckBox));
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Msg, "The folder '/no/such/folder/here' does not exist.");
}

TEST(ProjectSettingsPagedDlg, EmptyDateStampShowsAndStoresToday)
{
    TKProjectSettings p;
    // With the current date off and no stamp stored, the dialog fills in today's date, and OK
    // writes that text to the project.
    p.UseCurrentDate = false;
    p.DateStamp.clear();
    p.Title1 = "Harbour road";
    TKProjectSettingsPagedDlg dlg(p);
    dlg.StartPage = 0;
    Activate(&dlg);
    const std::string today = TKProjectSettingsPagedDlg::TodayText();
    EXPECT_EQ(dlg.DateEdit->text().toStdString(), today);
    EXPECT_TRUE(dlg.DateEdit->isEnabled());
    EXPECT_EQ(dlg.Title1Edit->text().toStdString(), "Harbour road");
    // Annex ID takes at most seven characters.
    dlg.AnnexIdEdit->setFocus();
    // Nine keys are sent and the last two, H and I, are dropped.
    QTest::keyClicks(dlg.AnnexIdEdit, "ABCDEFGHI");
    EXPECT_EQ(dlg.AnnexIdEdit->text().toStdString(), "ABCDEFG");
    // "Use current date" on disables the edit; off again shows the stored stamp.
    QTest::mouseClick(dlg.DateUseCurrentCheckBox, Qt::LeftButton);
    EXPECT_FALSE(dlg.DateEdit->isEnabled());
    QTest::mouseClick(dlg.DateUseCurrentCheckBox, Qt::LeftButton);
    EXPECT_TRUE(dlg.DateEdit->isEnabled());
    // After two clicks the check box is off again, so OK stores the date text and leaves
    // UseCurrentDate false.
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(p.DateStamp, today);
    EXPECT_FALSE(p.UseCurrentDate);
    EXPECT_EQ(p.AnnexNum, "ABCDEFG");
}

TEST(StartBatchDlg, HistoryAndMissingFolder)
{
    pylora::testing::TempDir dir;
    TKProgramSettings s;
    // Fills the history with /old/1 to /old/9, the same nine entries in length that it has after
    // one more folder goes in.
    for (int i = 1; i <= 9; ++i)
        s.BatchDirectories.push_back("/old/" + std::to_string(i));
    TKStartBatchDlg dlg(s);
    Activate(&dlg);
    TKMessageDialogRecorder boxes;
    dlg.DirectoryComboBox->setEditText("/no/such/batch/folder");
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    // A missing folder gives one message and keeps the dialog open, so the same dialog serves for
    // the second try.
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Msg, "Folder '/no/such/batch/folder' does not exist.");

    const std::string folder = dir.path().string();
    // The slash at the end is dropped on storing: both BatchDirectory and the history get the bare
    // path.
    dlg.DirectoryComboBox->setEditText(QString::fromStdString(folder + "/"));
    dlg.IncludeSubFoldersCheckBox->setChecked(true);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(s.BatchDirectory, folder);
    EXPECT_TRUE(s.RecursiveBatch);
    // Nine old folders and the new one: the ninth position goes, the oldest stays.
    ASSERT_EQ(s.BatchDirectories.size(), 9u);
    EXPECT_EQ(s.BatchDirectories.front(), folder);
    EXPECT_EQ(s.BatchDirectories.back(), "/old/9");
    EXPECT_EQ(std::count(s.BatchDirectories.begin(), s.BatchDirectories.end(), "/old/8"), 0);
}

TEST(StartBatchDlg, BrowseTakesTheChosenFolder)
{
    TKProgramSettings s;
    s.BatchDirectory = "/data/site/";
    TKStartBatchDlg dlg(s);
    std::string asked;
    // The hook stands in for the folder picker and notes what it was asked; the start folder
    // reaches it as /data/site, without the stored slash.
    TKStartBatchDlg::BrowseHook = [&](const std::string& Title, const std::string& Start) {
        asked = Title + "|" + Start;
        return std::string("/data/other");
    };
    dlg.BrowseButtonClick();
    // BrowseHook is static and this lambda refers to a local string, so it is cleared before the
    // test ends.
    TKStartBatchDlg::BrowseHook = nullptr;
    EXPECT_EQ(asked, "Select folder for batch processing|/data/site");
    EXPECT_EQ(dlg.GetFolder(), "/data/other");
}

TEST(StatusDlg, AbortIsPressedOnce)
{
    TKStatusDlg dlg;
    Activate(&dlg);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Processing Report Content");
    EXPECT_FALSE(dlg.ButtonPanel()->isVisible());
    bool abort = false;
    dlg.CheckAbort(abort);
    EXPECT_FALSE(abort);
    QTest::mouseClick(dlg.AbortButton, Qt::LeftButton);
    EXPECT_FALSE(dlg.AbortButton->isEnabled());
    // The first click disabled the button, so this one does nothing and there is still a single
    // abort to report.
    QTest::mouseClick(dlg.AbortButton, Qt::LeftButton);
    dlg.CheckAbort(abort);
    EXPECT_TRUE(abort);
    // CheckAbort writes its argument both ways: abort goes in as true from the call before and
    // comes out false.
    dlg.CheckAbort(abort);
    EXPECT_FALSE(abort); // the flag was taken once
}

TEST(SplashScreen, SuppressedHiddenAndClosedByItsTimer)
{
    {
        // The splash is created with new because it is gone after its timer has fired; the
        // QPointer lets the test see that without touching a dead object. /NS keeps it hidden, yet
        // the timer still runs.
        auto* splash = new TKSplashScreen(TKCommandLine({"/NS"}));
        QPointer<TKSplashScreen> alive(splash);
        EXPECT_FALSE(splash->isVisible());
        EXPECT_TRUE(splash->MainTimer->isActive());
        EXPECT_EQ(splash->MainTimer->interval(), 2500);
        EXPECT_FALSE(splash->PictureFromFile()); // no splash picture beside the test
        // The splash itself is hidden, so isVisibleTo asks whether the label would show along with
        // it.
        EXPECT_TRUE(splash->ProgramNameLabel->isVisibleTo(splash));
        splash->TimerElapsed();
        // Deferred deletions are normally carried out by a running event loop; there is none here,
        // so they are sent by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
    EXPECT_TRUE(TKSplashScreen::IsSplashSuppressed(TKCommandLine({"/b", "/data"})));
    EXPECT_FALSE(TKSplashScreen::IsSplashSuppressed(TKCommandLine({"/data/Site.pli"})));
    {
        auto* splash = new TKSplashScreen(TKCommandLine());
        EXPECT_TRUE(splash->isVisible());
        // A hidden splash screen is measured when it is first shown: the same size and place.
        auto* hidden = new TKSplashScreen(TKCommandLine({"/NS"}));
        hidden->show();
        EXPECT_EQ(hidden->geometry(), splash->geometry());
        EXPECT_EQ(hidden->ProgramNameLabel->size(), splash->ProgramNameLabel->size());
        delete hidden;
        // The key hides the splash but leaves the object alive, so ClosedByKey can still be read
        // and the test deletes it itself.
        QTest::keyClick(splash, Qt::Key_Space);
        EXPECT_TRUE(splash->ClosedByKey);
        EXPECT_FALSE(splash->isVisible());
        delete splash;
    }
}

TEST(StartBatchDlg, AFolderTypedAtOnceIsTheFolderOfTheRun)
{
    // Two different folders that both exist: neither is a missing folder, and the result tells the
    // typed one from the proposed one.
    pylora::testing::TempDir proposed, typed;
    for (const bool windowsStyle : {true, false}) {
        SCOPED_TRACE(windowsStyle ? "Enter presses OK" : "Enter moves on");
        // What Enter does follows the global program settings, not s, which is the same in both
        // rounds. Each round therefore installs its own global object and keeps the previous one
        // to put back.
        auto settings = std::make_unique<TKProgramSettings>();
        settings->WindowsStyleEnterKey = windowsStyle;
        auto previous = ReplaceProgramSettings(std::move(settings));
        TKProgramSettings s;
        s.BatchDirectory = proposed.path().string();
        {
            TKStartBatchDlg dlg(s);
            Activate(&dlg);
            // The folder takes the keys at once; OK, Cancel and Help come after it.
            QWidget* focus = QApplication::focusWidget();
            // The focus may be on the combo box or on a child such as its line edit, so both are
            // accepted.
            ASSERT_TRUE(focus && (focus == dlg.DirectoryComboBox || dlg.DirectoryComboBox->isAncestorOf(focus)))
                << (focus ? focus->objectName().toStdString() : "no focus");
            // Ctrl+A selects the proposed path, so the typed one replaces it instead of being
            // inserted into it.
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus, QString::fromStdString(typed.path().string()));
            // The focus is looked up again, so Return goes to whichever widget holds it after the
            // typing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            if (windowsStyle) {
                EXPECT_EQ(dlg.result(), QDialog::Accepted);
                EXPECT_EQ(s.BatchDirectory, typed.path().string());
            } else {
                // Enter in the first edit moves to the next control; the folder stays as typed.
                EXPECT_TRUE(dlg.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), dlg.BrowseButton);
                EXPECT_EQ(dlg.GetFolder(), typed.path().string());
            }
        }
        ReplaceProgramSettings(std::move(previous));
    }
}
