// A ".cpt" file (the project's CPTs imported into a new project) and a ".plr" file (the project
// beside it, as a new one) open by every road of the main window: the command line, File > Open,
// a recent file and a file dropped on the window; each project is named with ".pli".
#include <filesystem>
#include <fstream>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PyloraFileDialogs.h"
#include "PyloraTest.h"
#include "PyloraWindowsTest.h"

namespace fs = std::filesystem;

namespace {

using pylora::testing::Settle;

// The product's main window with a command line of its own and an open dialog that answers.
class TOpeningForm : public TPLMainForm {
public:
    // Args stands for the program's command line. Left out, it gives a plain start; the command
    // line tests pass a file in it instead.
    explicit TOpeningForm(std::vector<std::string> Args = {}) : TPLMainForm(TKCommandLine(std::move(Args))) {}
    // Does nothing, so a start that asks for the program's end cannot stop the test process.
    void TerminateApplication(int) override {}
    bool ShowAgreement() override { return true; }
    bool IsAnotherInstanceRunning() override { return false; }
    std::string AskOpenFileName() override { return OpenName; }
    std::string OpenName;
};

// The fixture puts the files into root_, and the tests open them there through a TOpeningForm.
class OpenCPTFile : public pylora::testing::TMainFormTest {
protected:
    void SetUp() override
    {
        // The base's SetUp goes first, as the copies below are written into its root_.
        TMainFormTest::SetUp();
        // copy_file throws when the target exists, so this relies on a root_ without an earlier
        // three.cpt.
        fs::copy_file(pylora::testing::SourceDir() / "program" / "tests" / "data" / "three.cpt",
                      root_ / "three.cpt");
        CopyExample("BearingPiles.pli", "Site.pli");
        // The ".plr" gets one line and no project data, so the profiles expected for it must come
        // from the Site.pli beside it. The temporary stream is closed at the end of the statement,
        // before a form reads the file.
        std::ofstream(root_ / "Site.plr") << "Intermediate results\r\n";
    }
    // The project the form has open: named File's base with ".pli", new, with Profiles profiles.
    void ExpectOpened(TOpeningForm& Form, const fs::path& File, int Profiles, const TKMessageDialogRecorder& Boxes)
    {
        SCOPED_TRACE(File.filename().string());
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the next
        // road.
        ASSERT_TRUE(Form.Core().ProjectOpen) << ::testing::PrintToString(Boxes.Messages());
        // replace_extension changes a copy: three.cpt must have become three.pli.
        EXPECT_EQ(Globals().InputFileName, fs::path(File).replace_extension(".pli").string());
        // For Site.plr this holds although a Site.pli is on disk: the project counts as new, not
        // as that file opened.
        EXPECT_TRUE(Globals().IsNewFile);
        ASSERT_TRUE(Form.ProductCore().Project());
        EXPECT_EQ(Form.ProductCore().Project()->Profiles->Count(), Profiles);
        // "[VERSION]" is text from inside a file (the export test below looks for it there), so a
        // message holding it would be showing file contents.
        for (const std::string& text : Boxes.Messages()) EXPECT_EQ(text.find("[VERSION]"), std::string::npos) << text;
    }
    int SiteProfiles()
    {
        TOpeningForm form;
        form.show();
        Settle();
        // EXPECT and not ASSERT, as a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
        return form.ProductCore().Project()->Profiles->Count();
    }
};

} // namespace

TEST_F(OpenCPTFile, ByTheCommandLineFileOpenARecentFileAndADrop)
{
    const int site = SiteProfiles();
    // With no profiles in Site.pli, a ".plr" opened as an empty project would pass too.
    ASSERT_GT(site, 0);
    const std::pair<fs::path, int> files[] = {{root_ / "three.cpt", 3}, {root_ / "Site.plr", site}};
    for (const auto& [file, profiles] : files) {
        SCOPED_TRACE(file.filename().string());
        {
            SCOPED_TRACE("command line");
            // Declared before the form and so destroyed after it: messages shown while the form
            // closes still find the recorder. Each road has its own pair, so neither an open
            // project nor a message carries over.
            TKMessageDialogRecorder boxes;
            TOpeningForm form({file.string()});
            form.show();
            Settle();
            ExpectOpened(form, file, profiles, boxes);
        }
        {
            SCOPED_TRACE("File > Open");
            TKMessageDialogRecorder boxes;
            TOpeningForm form;
            form.show();
            Settle();
            form.OpenName = file.string();
            form.FileOpenItem->trigger();
            Settle();
            ExpectOpened(form, file, profiles, boxes);
        }
        {
            SCOPED_TRACE("recent file");
            TKMessageDialogRecorder boxes;
            TOpeningForm form;
            form.show();
            Settle();
            // Put in front so that it becomes item 0. The list is changed directly, so the menu
            // must be updated before its first item is triggered.
            form.Core().RecentFiles.insert(form.Core().RecentFiles.begin(), file.string());
            form.UpdateRecentFilesMenu();
            form.FileMRUItems[0]->trigger();
            Settle();
            ExpectOpened(form, file, profiles, boxes);
        }
        {
            SCOPED_TRACE("drop");
            TKMessageDialogRecorder boxes;
            TOpeningForm form;
            form.show();
            Settle();
            // The two events keep a pointer to this data and do not own it, so it must outlive
            // both.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
            // The drag enters the window first, as a person's drag does; then the file is dropped.
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            // sendEvent delivers at once and takes no ownership, which is why the events can live
            // on the stack.
            QCoreApplication::sendEvent(&form, &enter);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&form, &drop);
            Settle();
            ExpectOpened(form, file, profiles, boxes);
        }
    }
}

TEST_F(OpenCPTFile, AMissingProjectSaysItDoesNotExist)
{
    const std::string missing = (root_ / "Nothere.pli").string();
    const std::string expected = "File '" + missing + "' does not exist.";
    {
        SCOPED_TRACE("command line");
        TKMessageDialogRecorder boxes;
        TOpeningForm form({"/NS", missing});
        form.show();
        Settle();
        // Passes with no project open and also with another one open; what may not happen is that
        // the missing file becomes the open project.
        EXPECT_FALSE(form.Core().ProjectOpen && Globals().InputFileName == missing);
        // The whole list is compared, so the message must come exactly once and alone.
        EXPECT_EQ(boxes.Messages(), std::vector<std::string>{expected});
    }
    {
        SCOPED_TRACE("recent file moved away");
        TKMessageDialogRecorder boxes;
        TOpeningForm form;
        form.show();
        Settle();
        form.Core().RecentFiles.insert(form.Core().RecentFiles.begin(), missing);
        form.UpdateRecentFilesMenu();
        form.FileMRUItems[0]->trigger();
        Settle();
        EXPECT_NE(Globals().InputFileName, missing);
        EXPECT_EQ(boxes.Messages(), std::vector<std::string>{expected});
    }
}

TEST_F(OpenCPTFile, PileTypesExportedToATypedNameAreWrittenUnderTheNameAsked)
{
    TKMessageDialogRecorder boxes;
    TOpeningForm form;
    form.show();
    Settle();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    // An earlier "a.txt.plp": the question names it, as it is the file replaced.
    std::ofstream(root_ / "a.txt.plp") << "earlier";
    boxes.Answers = {mrYes};
    // Set up before the export starts, as the dialog it has to answer opens inside
    // ExportPileTypes.
    const auto seen = pylora::testing::AnswerFileDialog("", "a.txt", QString::fromStdString(root_.string()));
    form.ExportPileTypes();
    ASSERT_TRUE(seen->Answered);
    EXPECT_EQ(boxes.Messages(),
              std::vector<std::string>{(root_ / "a.txt.plp").string() + " already exists. Do you want to replace it?"});
    // The extension is added to the typed name, not put in place of ".txt": "a.txt" gives
    // "a.txt.plp" and no file "a.txt".
    EXPECT_FALSE(fs::exists(root_ / "a.txt"));
    std::ifstream in(root_ / "a.txt.plp", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // rfind with position 0 tests the start of the text alone; a result other than 0 shows that
    // the earlier contents were replaced and not added to.
    EXPECT_NE(text.rfind("earlier", 0), 0u);
    EXPECT_NE(text.find("[VERSION]"), std::string::npos) << text.substr(0, 200);

    // A name typed without an extension gets ".plp", asked nothing when new.
    boxes.Requests.clear();
    const auto again = pylora::testing::AnswerFileDialog("", "types", QString::fromStdString(root_.string()));
    form.ExportPileTypes();
    ASSERT_TRUE(again->Answered);
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(boxes.Messages());
    EXPECT_TRUE(fs::exists(root_ / "types.plp"));
}
