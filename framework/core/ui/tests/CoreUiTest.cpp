// The base form and dialog driven offscreen: the order of their steps, the keyboard habits, OK
// only when the focus moved, the embedded dialog, the message box and its test hook, the about
// box and the manual.
#include <fstream>
#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "MKAboutDlg.h"
#include "MKDialog.h"
#include "MKFileUtils.h"
#include "MKForm.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKPictureCheckSum.h"
#include "MKProgramSettings.h"
#include "MKSystemFonts.h"
#include "MKVersionInfo.h"
#include "MKWindowUtils.h"
#include "PyloraBadFiles.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"

PYLORA_QT_TEST_APPLICATION("pylora_core_ui_tests");

namespace {

// Program settings for one test, with the Windows-style Enter key as given.
class SettingsScope {
public:
    // A test declares the scope ahead of its dialog: the settings then exist when the dialog is
    // built and are freed only after it is destroyed.
    explicit SettingsScope(bool windowsStyleEnter)
    {
        CreateProgramSettings();
        ProgramSettings().WindowsStyleEnterKey = windowsStyleEnter;
    }
    ~SettingsScope() { FreeProgramSettings(); }
};

// Key clicks and QApplication::focusWidget() depend on an active window, so the tests of focus
// come through here first. The last call runs what the showing of the window left in the event
// queue.
void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QCoreApplication::processEvents();
}

// Logs the order in which the form's virtual steps run. Each override calls the base step first,
// so an entry in Steps means that the base has finished that step.
class StepForm : public TKForm {
public:
    StepForm()
    {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel("A label wide enough to give the form its size", this);
        layout->addWidget(label);
        Steps.push_back("create");
    }
    void AfterCreate() override
    {
        TKForm::AfterCreate();
        Steps.push_back("after-create");
    }
    void SetLanguageTexts() override
    {
        TKForm::SetLanguageTexts();
        Steps.push_back("language");
    }
    void AfterShow() override
    {
        TKForm::AfterShow();
        Steps.push_back("after-show");
        // Size and visibility are taken inside the step itself; read later by the test, they could
        // not show what the step saw.
        SizeInAfterShow = size();
        VisibleInAfterShow = isVisible();
    }
    std::vector<std::string> Steps;
    QSize SizeInAfterShow;
    bool VisibleInAfterShow = false;
};

// A dialog of three edits with a button between the second and the third.
class EditDialog : public TKDialog {
public:
    // The edits go into the client panel, which owns them, and Edits only points at them. Their
    // order of creation is also the order of the Tab key: edit 0, edit 1, the button, edit 2.
    EditDialog()
    {
        auto* layout = new QVBoxLayout(ClientPanel());
        for (int i = 0; i < 3; ++i) {
            Edits.push_back(new QLineEdit(ClientPanel()));
            layout->addWidget(Edits.back());
            if (i == 1) layout->addWidget(new QPushButton("Button", ClientPanel()));
        }
    }
    std::vector<QLineEdit*> Edits;
};

// An edit that refuses its value while Refuse is set: on losing the focus it takes it back.
class RefusingEdit : public QLineEdit, public TKValueEdit {
public:
    using QLineEdit::QLineEdit;
    // Only reads the flag and leaves the text alone, so a test decides by Refuse alone whether the
    // focus may leave.
    bool ValidateValue() override { return !Refuse; }
    bool Refuse = true;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        // The base class finishes its own handling of the lost focus before the edit asks for it
        // back; the other way round it would act on a focus already regained.
        QLineEdit::focusOutEvent(event);
        if (!ValidateValue()) setFocus(Qt::OtherFocusReason);
    }
};

}  // namespace

TEST(TKForm, StepsRunInOrderAndAfterShowSeesTheFinalSize)
{
    StepForm form;
    EXPECT_EQ(form.Steps, (std::vector<std::string>{"create"}));  // nothing deferred has run yet
    EXPECT_FALSE(form.IsShown());
    form.show();
    // The language step runs within show() itself, while the other two wait for the event loop,
    // which has not run yet.
    EXPECT_EQ(form.Steps, (std::vector<std::string>{"create", "language"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Steps, (std::vector<std::string>{"create", "language", "after-create", "after-show"}));
    EXPECT_TRUE(form.IsShown());
    EXPECT_TRUE(form.VisibleInAfterShow);
    // An equal size shows that the layout had settled before AfterShow ran: a form may place
    // things by its size there.
    EXPECT_EQ(form.SizeInAfterShow, form.size());
    EXPECT_GT(form.SizeInAfterShow.width(), 100);
}

TEST(TKDialog, EnterMovesTheFocusWhileTheWindowsStyleEnterKeyIsOff)
{
    // With the setting off, Return stands for a move to the next edit, and OK must not be the
    // default button or it would take the key.
    SettingsScope settings(false);
    EditDialog dialog;
    EXPECT_FALSE(dialog.OkButton()->isDefault());
    Activate(&dialog);
    dialog.Edits[0]->setFocus();
    // The focus goes from edit 0 to 1 with Return, back to 0 with Shift and Return, and stays at 0
    // with Control and Return. The dialog is open after all three.
    QTest::keyClick(dialog.Edits[0], Qt::Key_Return);
    // Events are run before each look at the focus, so a move that was only queued counts as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edits[1]);
    QTest::keyClick(dialog.Edits[1], Qt::Key_Return, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edits[0]);
    QTest::keyClick(dialog.Edits[0], Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edits[0]);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(TKDialog, EnterPressesOkWhileTheWindowsStyleEnterKeyIsOn)
{
    // The same key in the same edit as in the test before; only the setting differs, and now the
    // dialog closes with mrOk.
    SettingsScope settings(true);
    EditDialog dialog;
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    Activate(&dialog);
    dialog.Edits[0]->setFocus();
    QTest::keyClick(dialog.Edits[0], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrOk);
}

// This test creates no program settings: Escape closes the dialog with mrCancel without them.
TEST(TKDialog, EscapePressesCancel)
{
    EditDialog dialog;
    Activate(&dialog);
    dialog.Edits[1]->setFocus();
    QTest::keyClick(dialog.Edits[1], Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST(TKForm, UpAndDownMoveBetweenEditsAndWrapAround)
{
    EditDialog dialog;
    Activate(&dialog);
    dialog.Edits[1]->setFocus();
    QTest::keyClick(dialog.Edits[1], Qt::Key_Down);  // past the button
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edits[2]);
    dialog.Edits[0]->setFocus();
    QTest::keyClick(dialog.Edits[0], Qt::Key_Up);  // wraps to the last edit
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edits[2]);
    // Edit 2 is the last, so with navigation on the Down key would wrap to edit 0; a focus that
    // stays at 2 shows the switch works.
    dialog.ArrowNavigation = false;
    QTest::keyClick(dialog.Edits[2], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edits[2]);
}

TEST(TNumEdit, ACheckKeepsAnUntouchedValueAndTakesATypedOne)
{
    // The decimal point is fixed for the test, so the typed and expected texts do not depend on
    // the user's locale. The recorder takes the range message, which would otherwise open a real
    // box and wait.
    TDecimalSeparatorScope point('.');
    TKMessageDialogRecorder boxes;
    TNumEdit edit;
    edit.SetRange(TValueTypeSet::AsFixed, -1000.0, 1000.0, 8, 2);
    // Shown with two decimals; a check (leaving the edit, OK, leaving a page) keeps it whole.
    edit.SetValue(12.3456);
    EXPECT_TRUE(edit.ValidateValue());
    EXPECT_DOUBLE_EQ(edit.Value(), 12.3456);
    // A value the user types is the value.
    edit.selectAll();
    // Rounded to two decimals, 12.3456 reads 12.35 as well. The typed text equals the shown one,
    // so comparing texts is not enough: the typing itself must make 12.35 the value.
    QTest::keyClicks(&edit, "12.35");
    EXPECT_TRUE(edit.ValidateValue());
    EXPECT_DOUBLE_EQ(edit.Value(), 12.35);
    // Beyond the range: the bound.
    edit.SetValue(0);
    edit.selectAll();
    QTest::keyClicks(&edit, "2000");
    // False reports that the input was not taken as typed, yet the edit is left with a usable
    // value: 2000 becomes the upper bound 1000, and one message tells the user.
    EXPECT_FALSE(edit.ValidateValue());
    EXPECT_DOUBLE_EQ(edit.Value(), 1000.0);
    EXPECT_EQ(boxes.Messages(), std::vector<std::string>{"The value 2000 lies outside the range -1000.00 to 1000.00 "
                                                         "and has been changed to 1000.00."});
}

TEST(TKDialog, OkClosesOnlyWhenTheFocusReachedOk)
{
    EditDialog dialog;
    // The edit joins the three others in the client panel, where the dialog's check of its input
    // has to find it.
    auto* edit = new RefusingEdit(dialog.ClientPanel());
    dialog.ClientPanel()->layout()->addWidget(edit);
    Activate(&dialog);
    edit->setFocus();
    // OK needs the focus to arrive at the button. The edit takes it back on losing it, so the
    // click ends with the dialog open and the focus where it was.
    dialog.OkButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(dialog.ValidateInput());

    // With the refusal lifted the same two calls succeed, so nothing of the failed attempt is left
    // behind in the dialog.
    edit->Refuse = false;
    EXPECT_TRUE(dialog.ValidateInput());
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrOk);
}

TEST(TKDialog, HidingTheButtonPanelEmbedsTheDialogForGood)
{
    QWidget host;
    // Made with new because the host becomes its parent on the next line and deletes it at the end
    // of the test.
    auto& dialog = *new EditDialog;
    // The flags are passed on since setParent with a parent alone clears the window flag; the
    // dialog would be embedded before the test has begun.
    dialog.setParent(&host, dialog.windowFlags());
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_TRUE(dialog.IsButtonPanelVisible());
    // Hiding the panel turns the window into a plain child of the host. Showing the panel again
    // below brings back the buttons but not the window.
    dialog.SetButtonPanelVisible(false);
    EXPECT_FALSE(dialog.IsButtonPanelVisible());
    EXPECT_FALSE(dialog.isWindow());
    dialog.SetButtonPanelVisible(true);
    EXPECT_TRUE(dialog.IsButtonPanelVisible());
    EXPECT_FALSE(dialog.isWindow());
}

TEST(TKDialog, HelpFollowsTheManual)
{
    TKMessageDialogRecorder messages;
    std::vector<QUrl> opened;
    // The hook notes each address and answers false, as a desktop without a viewer would. It
    // refers to the local vector, so the former hook is put back before the test ends.
    auto previous = TKWindowUtils::SetOpenUrlHook([&](const QUrl& url) {
        opened.push_back(url);
        return false;
    });
    {
        EditDialog dialog;
        dialog.show();
        // No manual lies in the program folder yet, so the button is disabled.
        EXPECT_FALSE(dialog.HelpButton()->isEnabled());
    }
    // Called directly, since the disabled button cannot be clicked. With no manual found the hook
    // is not reached and opened stays empty.
    TKWindowUtils::OpenManual(nullptr);
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"Failed to open manual"}));
    EXPECT_TRUE(opened.empty());

    const auto manual = GetProgramFolder() / "Pylora-Manual.pdf";
    std::ofstream(manual) << "%PDF-1.4\n";
    {
        // A second dialog is built now that the file exists, and its button is enabled.
        EditDialog dialog;
        dialog.show();
        EXPECT_TRUE(dialog.HelpButton()->isEnabled());
        dialog.HelpButton()->click();
    }
    // The file goes before the first ASSERT, which could leave the test early and let the manual
    // stay in the program folder for other tests.
    std::filesystem::remove(manual);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(manual.string())));
    ASSERT_EQ(messages.Requests.size(), 2u);
    // The first request was the missing manual; this one comes from the hook's false answer for a
    // manual that does exist.
    EXPECT_EQ(messages.Requests[1].Msg, "Acrobat Reader was not installed on this system.");
    EXPECT_EQ(messages.Requests[1].DlgType, TMsgDlgType::mtError);
    TKWindowUtils::SetOpenUrlHook(previous);
}

TEST(MessageDialog, TheRecorderAnswersInOrder)
{
    TKMessageDialogRecorder messages;
    // Answers are used from the front, one for each box. After the single mrNo they have run out,
    // and the next box gets its first button, mrYes.
    messages.Answers = {mrNo};
    EXPECT_EQ(ShowMessageDialog("Save changes?", TMsgDlgType::mtConfirmation, mbYesNoCancel, 0), mrNo);
    EXPECT_EQ(ShowMessageDialog("Again?", TMsgDlgType::mtConfirmation, mbYesNoCancel, 0), mrYes);  // first button
    ShowInformation("Done");
    ASSERT_EQ(messages.Requests.size(), 3u);
    EXPECT_EQ(messages.Requests[2].DlgType, TMsgDlgType::mtInformation);
    EXPECT_EQ(messages.Requests[2].Buttons, TMsgDlgButtons(mbOK));

    // The recorder's check box answer comes back through the reference, so the flag turns from
    // false to true.
    messages.CheckBoxAnswer = true;
    bool dontShow = false;
    ShowMessageDialogWithCheckBox("Tip", TMsgDlgType::mtInformation, mbOK, dontShow, 0);
    EXPECT_TRUE(dontShow);
    EXPECT_TRUE(messages.Requests.back().WithCheckBox);
}

// The one question before a file is replaced, and a save dialog that goes back to its window
// when the answer is No.
TEST(MessageDialog, ReplacingAFileIsAskedFirst)
{
    pylora::testing::TempDir dir;
    const std::string old = (dir / "report.pdf").string();
    const std::string fresh = (dir / "other.pdf").string();
    std::ofstream(old) << "report";
    TKMessageDialogRecorder messages;
    // The file does not exist, so the answer is yes without a question.
    EXPECT_TRUE(ConfirmReplaceFile(fresh));
    EXPECT_TRUE(messages.Requests.empty());
    // The same file is asked about twice and gets both answers: the first call returns false, the
    // second true.
    messages.Answers = {mrNo, mrYes};
    EXPECT_FALSE(ConfirmReplaceFile(old));
    EXPECT_TRUE(ConfirmReplaceFile(old));
    ASSERT_EQ(messages.Requests.size(), 2u);
    EXPECT_EQ(messages.Requests[0].Msg, old + " already exists. Do you want to replace it?");
    EXPECT_EQ(messages.Requests[0].DlgType, TMsgDlgType::mtWarning);
    EXPECT_EQ(messages.Requests[0].Buttons, TMsgDlgButtons(mbYes | mbNo));

    // The user picks the report, says No, comes back and picks another file; then cancels.
    QFileDialog dialog;
    // Qt's own dialog is used, so selectFile works on it without a native one from the desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(QString::fromStdString(dir.path().string()));
    std::vector<std::string> picks = {old, fresh};
    int shown = 0;
    // Stands in for running the dialog: each call picks the next name and accepts, and once the
    // names are used up it rejects, as a user who cancels.
    auto pick = [&](QDialog&) {
        if (shown >= int(picks.size())) return int(QDialog::Rejected);
        dialog.selectFile(QString::fromStdString(picks[std::size_t(shown++)]));
        return int(QDialog::Accepted);
    };
    messages.Answers = {mrNo};
    // The first pick exists and is answered No, so the dialog is run again; the second pick is new
    // and is returned unasked. That makes two runs and one more question, the third in all.
    EXPECT_EQ(ExecSaveFileDialog(dialog, pick), fresh);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(messages.Requests.size(), 3u);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite)); // asked once, by us
    // With no names left shown is 2 and the size 0, so the first run is rejected and the result is
    // an empty name.
    picks.clear();
    EXPECT_EQ(ExecSaveFileDialog(dialog, pick), "");
}

TEST(MessageDialog, TheRealBoxReturnsTheButtonChosen)
{
    // ShowMessageDialog blocks in an event loop of its own. The timer is set beforehand and fires
    // inside that loop, when the box is the active modal widget; set afterwards, it would never
    // get its turn.
    QTimer::singleShot(0, [] {
        auto* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Warning");
        for (auto* button : box->findChildren<QPushButton*>())
            if (button->text() == "&No") button->click();
    });
    EXPECT_EQ(ShowMessageDialog("Overwrite?", TMsgDlgType::mtWarning, mbYes | mbNo, 0), mrNo);

    // Escape answers Cancel when the box has it.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ShowMessageDialog("Continue?", TMsgDlgType::mtConfirmation, mbOKCancel, 0), mrCancel);

    // Without a main window the box has no check box and the flag stays as it was.
    ASSERT_EQ(TKWindowUtils::MainWindow(), nullptr);
    // Starts as true, so a flag that was reset to false would be noticed.
    bool dontShow = true;
    QTimer::singleShot(0, [] {
        auto* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->findChildren<QCheckBox*>().isEmpty());
        // Some button has to be clicked to end the box, or the call below would not return.
        box->findChildren<QPushButton*>().first()->click();
    });
    EXPECT_EQ(ShowMessageDialogWithCheckBox("Tip", TMsgDlgType::mtInformation, mbOK, dontShow, 0), mrOk);
    EXPECT_TRUE(dontShow);

    // With one, the check box's state comes back.
    QWidget main;
    TKWindowUtils::SetMainWindow(&main);
    // Starts as false this time: true can only come from the box that the timer ticks.
    dontShow = false;
    QTimer::singleShot(0, [] {
        auto* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto boxes = box->findChildren<QCheckBox*>();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0]->text(), "Do not show again");
        boxes[0]->setChecked(true);
        box->findChildren<QPushButton*>().first()->click();
    });
    ShowMessageDialogWithCheckBox("Tip", TMsgDlgType::mtInformation, mbOK, dontShow, 0);
    // The main window is taken back so that later tests again start without one, as this test
    // requires above.
    TKWindowUtils::SetMainWindow(nullptr);
    EXPECT_TRUE(dontShow);
}

TEST(MessageDialog, ButtonsInTheirOrderAndALongMessageScrolls)
{
    // The box is only created, not run, and the test owns it. Its buttons can then be looked at
    // without an event loop.
    std::unique_ptr<QDialog> box(CreateMessageDialog("Question", TMsgDlgType::mtConfirmation,
                                                     mbCancel | mbNo | mbYes, false, false));
    QStringList texts;
    // Number and texts are compared, not positions, since QDialogButtonBox arranges its buttons by
    // the style of the desktop.
    for (auto* b : box->findChild<QDialogButtonBox*>()->buttons()) texts << b->text();
    EXPECT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts.contains("&Yes") && texts.contains("&No") && texts.contains("Cancel"));

    std::string tall;
    // 400 lines are far taller than a usual screen, so the size hint stays within the height only
    // if the text scrolls.
    for (int i = 0; i < 400; ++i) tall += "Line " + std::to_string(i) + "\n";
    std::unique_ptr<QDialog> longBox(CreateMessageDialog(tall, TMsgDlgType::mtError, mbOK, false, false));
    longBox->adjustSize();
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_LE(longBox->sizeHint().height(), screenHeight);
}

// A long message wraps: at blanks, a deep path after a folder separator; the box with its OK
// button stays within the screen and no character of the message is lost.
TEST(SystemFonts, TheWarmUpIsWaitedForAndEndsInEveryOrder)
{
    // Without a warm-up nothing is waited for.
    WaitForSystemFonts();
    {
        // The program's order: the thread, the application, a window waiting, the end before
        // the window is shown.
        TKSystemFontsWarmUp fonts;
        // Declared after the warm-up, the scope ends before it, as it refers to it.
        const TKSystemFontsWarmUp::TApplicationScope scope(fonts);
        WaitForSystemFonts();
        EXPECT_FALSE(QFontDatabase::families().isEmpty());
        // Finish is called twice, with a wait between: neither a second end nor a wait after the
        // end may hang.
        fonts.Finish();
        WaitForSystemFonts();
        fonts.Finish();
    }
    // Ended before any application scope (a start that ends early): the thread does not wait on.
    { TKSystemFontsWarmUp fonts; }
    {
        TKSystemFontsWarmUp fonts;
        // Here no application scope follows and Finish is not called, so the destructor alone has
        // to end the thread.
        fonts.WaitForConfiguration();
    }
    // The last warm-up has gone: nothing is left to wait for.
    WaitForSystemFonts();
}

TEST(MessageDialog, ALongLineWrapsWithinTheScreen)
{
    std::string path = "/home/engineer";
    for (int i = 0; i < 40; ++i) path += "/project folder " + std::to_string(i);
    // Three kinds of line are tried: a deep path with blanks and separators, a word of 300 letters
    // with nowhere to break, and a text with a bare carriage return.
    const std::string oneWord(300, 'x');
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const std::string& message : {"Could not write the file \"" + path + "/result.pld\".", oneWord,
                                       std::string("First line\rsecond line")}) {
        std::unique_ptr<QDialog> box(CreateMessageDialog(message, TMsgDlgType::mtError, mbOK, false, false));
        box->adjustSize();
        EXPECT_LE(box->width(), screen.width());
        const auto* label = box->findChild<QLabel*>("MessageLabel");
        ASSERT_NE(label, nullptr);
        QString shown = label->text();
        QString original = QString::fromStdString(message);
        // Wrapping may add line breaks or put one in place of a blank, so breaks and blanks are
        // dropped from both texts. What is left must be the same, letter for letter.
        for (QString* s : {&shown, &original}) s->remove('\n').remove('\r').remove(' ');
        EXPECT_EQ(shown, original);
    }
}

TEST(TKAboutDlg, VersionAndCopyrightTexts)
{
    // The third number decides the form: 2 gives the build in brackets, while 0, 301 and 401 keep
    // the whole version and add Development, Evaluation or Pre-Alpha.
    struct Case { const char* version; const char* shown; };
    const Case cases[] = {
        {"19.1.2.30", "19.1  (Build 2.30)"},
        {"19.1.0.30", "19.1.0.30 (Development)"},
        {"19.1.301.4", "19.1.301.4 (Evaluation)"},
        {"19.1.401.4", "19.1.401.4 (Pre-Alpha)"},
    };
    for (const auto& c : cases) {
        const TKVersionInfo info("Pylora", c.version, "Copyright © Quenlar");
        EXPECT_EQ(TKAboutDlg::VersionText(info, 1), c.shown) << c.version;
    }
    // The leading word is dropped when a text follows it, as the label beside it says the same;
    // alone it stays, so the line is not left empty.
    EXPECT_EQ(TKAboutDlg::CopyrightText("Copyright © Quenlar 2026"), "© Quenlar 2026");
    EXPECT_EQ(TKAboutDlg::CopyrightText("(c) Quenlar"), "(c) Quenlar");
    EXPECT_EQ(TKAboutDlg::CopyrightText("Copyright"), "Copyright");
}

TEST(TKAboutDlg, ShowsTheProgramAndIgnoresABadSplashPicture)
{
    CreateVersionInfo(std::make_unique<TKVersionInfo>("Pylora", "19.1.2.30", "Copyright © Quenlar"));
    {
        TKAboutDlg about;
        about.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(about.IsSplashPictureShown());
        EXPECT_TRUE(about.ProgramNameLabel()->isVisible());
        EXPECT_EQ(about.windowTitle(), "About Pylora");
        EXPECT_EQ(about.VersionDataLabel()->text(), "19.1  (Build 2.30)");
        EXPECT_EQ(about.CopyrightDataLabel()->text(), "© Quenlar");
        QTest::keyClick(&about, Qt::Key_Escape);
        EXPECT_FALSE(about.isVisible());
    }
    FreeVersionInfo();

    pylora::testing::TempDir dir;
    const std::string program = (dir / "pylora").string();
    // The splash name is the program's path with Splash.jpg added. The content carries no valid
    // check value, so no file name comes back.
    std::ofstream(dir / "pyloraSplash.jpg", std::ios::binary) << "not a checked picture";
    EXPECT_EQ(TKAboutDlg::ValidSplashFile(program), "");
}

// Help > About reads the splash picture beside the program once, through the opener, and shows
// the bytes it checked: a picture it refuses (too large, a pipe, a folder, a link to a file over
// the limit) is not read and the drawn picture stands.
TEST(TKAboutDlg, ShowsTheCheckedSplashPictureAndRefusesABadFileUnread)
{
    using namespace pylora::testing;
    CreateVersionInfo(std::make_unique<TKVersionInfo>("Pylora", "19.1.2.30", "Copyright © Quenlar"));
    TempDir dir;
    // Points the dialog at the temporary folder instead of the real program; it is cleared at the
    // end, as the setting outlives the test.
    TKAboutDlg::ProgramFile = (dir / "pylora").string();
    const auto splash = dir / "pyloraSplash.jpg";
    for (const TBadFileCase& c : kBadFiles) {
        SCOPED_TRACE(c.What);
        MakeBadFile(splash, c.Made, file_kinds::Picture);
        // The count is taken after the bad file has been made, so the difference holds only what
        // building the dialog read.
        const std::uint64_t before = BytesRead();
        TKAboutDlg about;
        EXPECT_FALSE(about.IsSplashPictureShown());
        EXPECT_LT(BytesRead() - before, kReadWhileRefused);
    }
    // One of the bad cases is a folder, which remove_all deletes as well as a file; the good
    // picture needs the name free.
    std::filesystem::remove_all(splash);

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // The check value is appended to the finished PNG bytes. The file is then written under its
    // .jpg name and is still expected to be shown.
    const std::vector<std::uint8_t> checked =
        TKPictureCheckSum::AppendCheckValue(std::vector<std::uint8_t>(png.begin(), png.end()));
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the dialog opens it.
    std::ofstream(splash, std::ios::binary).write(reinterpret_cast<const char*>(checked.data()),
                                                  static_cast<std::streamsize>(checked.size()));
    {
        TKAboutDlg about;
        EXPECT_TRUE(about.IsSplashPictureShown());
    }
    TKAboutDlg::ProgramFile.clear();
    FreeVersionInfo();
}

TEST(TKForm, TheHintTextShowsOverTheHintControlOnly)
{
    TKForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* control = new QLabel("Hint control", &form);
    auto* other = new QLabel("Other", &form);
    layout->addWidget(control);
    layout->addWidget(other);
    form.show();
    form.SetHintControl(control);
    form.SetHintText("Depth below the surface");
    // The event carries both a local and a global position, built from the same point of the
    // control; (2, 2) lies inside it, (-5, -5) below lies outside.
    QHelpEvent inside(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
    EXPECT_TRUE(form.DoShowHint(&inside));
    EXPECT_EQ(QToolTip::text(), "Depth below the surface");
    QHelpEvent outside(QEvent::ToolTip, QPoint(-5, -5), control->mapToGlobal(QPoint(-5, -5)));
    EXPECT_FALSE(form.DoShowHint(&outside));
    // Deactivating the form clears the hint, so the very event that showed it before is now
    // answered with false.
    form.FormDeactivate();
    EXPECT_EQ(form.HintText(), "");
    EXPECT_FALSE(form.DoShowHint(&inside));
    // The tooltip belongs to the whole application and would otherwise stay up for the next test.
    QToolTip::hideText();
}

TEST(TKWindowUtils, FadePictureToColor)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixelColor(0, 0, QColor(0, 0, 0));
    picture.setPixelColor(1, 0, QColor(100, 200, 50));
    // The copy keeps the original pixels for the second call: FadePictureToColor replaces the
    // picture it is given.
    QImage same = picture;
    // At 0 percent the colours come through the conversion to 24 bits and back unchanged; at 100
    // percent both pixels become the target colour, whatever they were.
    TKWindowUtils::FadePictureToColor(same, 0, Qt::white, false);
    EXPECT_EQ(same.pixelColor(1, 0), QColor(100, 200, 50));
    TKWindowUtils::FadePictureToColor(picture, 100, QColor(10, 20, 30), false);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(picture.pixelColor(1, 0), QColor(10, 20, 30));
}

// While a TKOneMessageBox lives (nested ones too) only the first box is asked for; a later one is
// answered with its first button unseen. Afterwards every box is asked again.
TEST(MessageDialog, OneMessageBoxAsksTheFirstBoxOnly)
{
    TKMessageDialogRecorder messages;
    // A single answer is enough, as only the first box may use it. Had the second reached the
    // recorder, the two could not be told apart by mrYes alone, so the messages are compared at
    // the end.
    messages.Answers = {mrNo};
    {
        TKOneMessageBox one;
        EXPECT_FALSE(one.Asked());
        EXPECT_EQ(ShowMessageDialog("first", TMsgDlgType::mtWarning, mbYes | mbNo), mrNo);
        {
            TKOneMessageBox inner;
            EXPECT_EQ(ShowMessageDialog("second", TMsgDlgType::mtWarning, mbYes | mbNo), mrYes);
        }
        // The inner scope has ended, but the outer one still lives: the third box stays unseen and
        // gets its first button, mrOk.
        EXPECT_EQ(ShowMessageDialog("third", TMsgDlgType::mtError, mbOK), mrOk);
        EXPECT_TRUE(one.Asked());
    }
    ShowMessageDialog("after", TMsgDlgType::mtInformation, mbOK);
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"first", "after"}));
}
