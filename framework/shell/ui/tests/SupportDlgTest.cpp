// The support dialog driven offscreen: its report, the support mail handed to the desktop, the
// saved report and Enter on the text pages.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKSupportDlg.h"
#include "MKSupportReport.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"

// The test application is set up by ShellUiTest.cpp of the same test program.

namespace fs = std::filesystem;
using pylora::testing::TempDir;

namespace {

// English texts, hooks that record instead of opening windows or the desktop.
class SupportFixture : public ::testing::Test {
protected:
    // The initialiser list reads the language before the body changes it, so language_ holds what
    // the destructor must put back.
    SupportFixture() : language_(GetInterfaceLanguage())
    {
        SetInterfaceLanguageCell(lnEnglish);
        // The hooks are static and shared by the tests of this program, while the lambda captures
        // this fixture; the destructor therefore has to clear them before the object is gone.
        TKSupportDlg::OpenUrlHook = [this](const QUrl& u) {
            opened.push_back(u);
            return desktopTakesUrls;
        };
        // Stands in for the user: notes what the confirmation shows first, then sets the tick,
        // then answers with mailAnswer.
        TKSupportDlg::MailDialogHook = [this](TKSupportMailDlg& d) {
            mailBoxEnabled = d.OpenFileLocationCheckBox()->isEnabled();
            memo = d.SupportMemo()->toPlainText();
            d.OpenFileLocationCheckBox()->setChecked(tickLocation);
            return mailAnswer;
        };
        // With no delay, the test that waits for the folder address needs only a few turns of the
        // event loop.
        TKSupportDlg::LocationDelay = 0;
    }
    ~SupportFixture() override
    {
        // SaveFileNameHook is set by a single test, with references to its locals, but is cleared
        // here for every test so that no later one can call it.
        TKSupportDlg::OpenUrlHook = nullptr;
        TKSupportDlg::MailDialogHook = nullptr;
        TKSupportDlg::SaveFileNameHook = nullptr;
        TKSupportDlg::LocationDelay = 2000;
        SetInterfaceLanguageCell(language_);
    }
    void Show(TKSupportDlg& d)
    {
        d.show();
        QCoreApplication::processEvents();
    }

    // Addresses in the order the dialog opened them: the mail address first, then the folder when
    // asked for.
    std::vector<QUrl> opened;
    bool desktopTakesUrls = true;
    // Starts as true so that a false reading can only come from MailDialogHook having run.
    bool mailBoxEnabled = true;
    bool tickLocation = false;
    int mailAnswer = mrOk;
    QString memo;
    TKMessageDialogRecorder messages;

private:
    int language_;
};

// Reads in binary mode, because the tests compare the exact "\r\n" line ends; a file that cannot
// be opened gives an empty string.
std::string Bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(SupportFixture, ShowsReportAndProblemPageAddressesOnlyWithConsent)
{
    TKSupportDlg d;
    // Set before Show, because the report is read right afterwards without any further refresh.
    d.OnGetSupportFiles = [](std::vector<std::string>& files) { files.push_back("/opt/pylora/libZentraFoundationCalc.so"); };
    Show(d);
    EXPECT_EQ(d.windowTitle(), "Support");
    EXPECT_EQ(d.SupportPageControl()->currentIndex(), 1);
    EXPECT_TRUE(d.ProblemEdit()->hasFocus());
    EXPECT_EQ(d.OkButton()->text(), "Close");
    const QString text = d.SysInfoEdit()->toPlainText();
    EXPECT_TRUE(text.startsWith("[General information ---"));
    // The line breaks and leading spaces in the searched texts pin the indentation as well as the
    // words.
    EXPECT_TRUE(text.contains("\n    Linux kernel\n"));
    EXPECT_TRUE(text.contains("\n  /opt/pylora/libZentraFoundationCalc.so\n"));
    EXPECT_TRUE(text.contains("\n  Qt\n    File version = " + QString(qVersion())));
    EXPECT_FALSE(text.contains("[MAC"));
    d.MacAddressCheckBox()->setChecked(true);
    // Ticking the box must be enough to renew the report; the edit is read again because text is a
    // copy from before the tick.
    EXPECT_TRUE(d.SysInfoEdit()->toPlainText().contains("[MAC address")) << d.SysInfoEdit()->toPlainText().toStdString();
}

// A QDialog normally lets Enter press its default button, so the text page has to take the key
// first.
TEST_F(SupportFixture, EnterTypesALineBreakAndKeepsTheDialogOpen)
{
    TKSupportDlg d;
    Show(d);
    d.activateWindow();
    // Without an active window the edit cannot hold the keyboard focus, and the checks below would
    // mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.ProblemEdit()->setFocus();
    QTest::keyClicks(d.ProblemEdit(), "one");
    QTest::keyClick(d.ProblemEdit(), Qt::Key_Return);
    QTest::keyClicks(d.ProblemEdit(), "two");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.ProblemLines(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(SupportFixture, SendOpensAnEncodedMailAddress)
{
    TKSupportDlg d;
    d.SupportAddress = "support@quenlar.example";
    Show(d);
    // Contains '&', '=' and a line break, which have a meaning of their own in a mailto address
    // and must arrive as plain text.
    d.ProblemEdit()->setPlainText("pile sinks&cc=x@evil.example\nBcc: y@evil.example");
    d.SendToButton()->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(mailBoxEnabled);  // no input file
    EXPECT_TRUE(memo.startsWith("This support report will be sent to \"support@quenlar.example\". If you press <OK>"));
    const QUrl& url = opened[0];
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "support@quenlar.example");
    // Stays encoded until the items are split; decoding first would turn the text's "&cc=" into a
    // third item next to Subject and Body.
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded).toStdString(), SupportMailSubject());
    std::string expected;
    // Joins the lines with "\r\n" between them and none at the end: "a" and "b" become "a\r\nb".
    for (const auto& l : SupportMailBody(d.ReportLines(), d.ProblemLines()))
        expected += (expected.empty() ? "" : "\r\n") + l;
    EXPECT_EQ(query.queryItemValue("Body", QUrl::FullyDecoded).toStdString(), expected);
    EXPECT_TRUE(query.queryItemValue("Body", QUrl::FullyDecoded).contains("pile sinks&cc=x@evil.example\r\nBcc:"));

    // Cancel in the confirmation sends nothing.
    mailAnswer = mrCancel;
    d.SendToButton()->click();
    // The list still holds the address of the first click, so a size of 1 means the second click
    // added nothing.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SupportFixture, SendWithProjectFileOpensItsFolderWhenAsked)
{
    TempDir temp;
    const fs::path project = temp / "paal.pli";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // dialog gets its name.
    std::ofstream(project) << "x";
    TKSupportDlg d;
    d.InputFileName = project.string();
    Show(d);
    tickLocation = true;
    d.SendToButton()->click();
    EXPECT_TRUE(mailBoxEnabled);
    // Runs the event loop until the second address arrives, for about half a second at most (100
    // waits of 5 ms).
    for (int i = 0; i < 100 && opened.size() < 2; ++i)
        QTest::qWait(5);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(fs::path(opened[1].toLocalFile().toStdString()), temp.path());
}

TEST_F(SupportFixture, WithoutMailProgramTheReportIsSavedAndTheUserTold)
{
    TempDir temp;
    const char* home = std::getenv("HOME");
    // Copied into a string, since the pointer from getenv may no longer be valid after setenv.
    const std::string keepHome = home ? home : "";
    ::setenv("HOME", temp.path().c_str(), 1);
    fs::create_directory(temp / "Documents");
    desktopTakesUrls = false;
    TKSupportDlg d;
    Show(d);
    d.ProblemEdit()->setPlainText("no mail here");
    d.SendToButton()->click();
    ::setenv("HOME", keepHome.c_str(), 1);
    // HOME is already restored here, so a failing ASSERT cannot leave the temporary folder set for
    // later tests.
    ASSERT_EQ(messages.Requests.size(), 1u);
    // rfind with position 0 gives 0 only when the message starts with this text.
    EXPECT_EQ(messages.Requests[0].Msg.rfind("No mail program could be opened.", 0), 0u) << messages.Requests[0].Msg;
    bool found = false;
    // Searches the whole temporary home, so the test does not depend on the folder or file name
    // chosen, only on the message naming that path.
    for (const auto& e : fs::recursive_directory_iterator(temp.path()))
        if (e.path().extension() == ".txt") {
            found = true;
            EXPECT_NE(messages.Requests[0].Msg.find(e.path().string()), std::string::npos);
            EXPECT_NE(Bytes(e.path()).find("no mail here\r\n[End of report"), std::string::npos);
        }
    // Without this check the test would pass when no .txt file was written, as the loop would
    // check nothing.
    EXPECT_TRUE(found);
}

TEST_F(SupportFixture, SaveWritesTheFileOrShowsTheWriteError)
{
    TempDir temp;
    TKSupportDlg d;
    Show(d);
    std::string proposed;
    fs::path target = temp / "report";
    // Captures target by reference, so assigning a new path further down changes the answer for
    // the second save.
    TKSupportDlg::SaveFileNameHook = [&](const std::string& p) {
        proposed = p;
        return target.string();
    };
    d.SaveButton()->click();
    EXPECT_EQ(proposed.substr(proposed.size() - 12), " Support.txt");
    // The hook answered "report" without an extension; the dialog has to add ".txt".
    const std::string saved = Bytes(temp / "report.txt");
    EXPECT_EQ(saved.rfind("[General information", 0), 0u);
    EXPECT_NE(saved.find("\r\n[Program Settings"), std::string::npos);
    const std::string end = "\r\n[End of report -------------------------------------------------]\r\n";
    // Guards the subtraction in the next check, which would wrap around for a file shorter than
    // the end line.
    ASSERT_GT(saved.size(), end.size());
    EXPECT_EQ(saved.substr(saved.size() - end.size()), end);
    EXPECT_TRUE(messages.Requests.empty());

    // The folder "missing" is never created, so opening the file for writing fails.
    target = temp / "missing" / "report.txt";
    d.SaveButton()->click();
    ASSERT_EQ(messages.Requests.size(), 1u);
    EXPECT_EQ(messages.Requests[0].Msg.rfind("OutputFile WriteError", 0), 0u);
    EXPECT_EQ(messages.Requests[0].DlgType, TMsgDlgType::mtError);
}
