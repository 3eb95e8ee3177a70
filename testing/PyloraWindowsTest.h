// Fixtures of the product's window tests: the program's modules on a private settings store and a
// private folder with copies of the shipped examples, and either the project tree driving the input
// editor as the main window does, or the main window itself.
//
//   class CPTPages : public pylora::testing::TTreeInputTest {
//   protected:
//       CPTPages() : TTreeInputTest({"BearingPiles.pli"}) {}
//       void SetUp() override { TTreeInputTest::SetUp(); RegisterCPTPages(); }
//   };
//   TEST_F(CPTPages, ...) { Open("BearingPiles.pli"); tree_.SelectNode(Node("Excavation")); ... }
//
// The tests reach the fixture's parts by their member names (core_, tree_, input_, boxes_, root_).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QSize>

#include <gtest/gtest.h>

#include "MKCommandLine.h"
#include "MKMessageDialog.h"
#include "MKProgramSettings.h"
#include "MKScriptedUserInterface.h"
#include "MKSettingsStore.h"
#include "MKShellStartup.h"
#include "MKUserInterface.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLMainForm.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLProjectTreeViewForm.h"
#include "PLTreeActions.h"
#include "PyloraTest.h"

namespace pylora::testing {

// Lets the posted events of the windows run (after-create and after-show steps, deferred repaints).
inline void Settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The product's modules and main window core on a private settings store and folder (root_) that
// holds copies of the given shipped examples; message boxes are recorded (boxes_), questions of the
// core answered by a scripted user interface (ui_).
class TExampleProjectTest : public ::testing::Test {
protected:
    explicit TExampleProjectTest(std::vector<std::string> Examples) : examples_(std::move(Examples)) {}

    void SetUp() override
    {
        TKSettingsStore::SetFolders(dir_.path() / "user", dir_.path() / "machine");
        root_ = std::filesystem::canonical(dir_.path());
        for (const std::string& e : examples_)
            std::filesystem::copy_file(SourceDir() / "examples" / e, root_ / e);
    }
    void TearDown() override
    {
        delete input_;
        input_ = nullptr;
        TPLInputForm::ResetPageFactories();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    TPLGlobals& Project() { return *core_.Project(); }

    TPLProgramStartup modules_;
    TempDir dir_;
    std::filesystem::path root_;
    TKScriptedUserInterface ui_;
    TKUserInterfaceScope scope_{ui_};
    TPLMainFormCore core_{ui_};
    // The input editor; the fixture frees it.
    TPLInputForm* input_ = nullptr;
    TKMessageDialogRecorder boxes_;

private:
    std::vector<std::string> examples_;
};

// The project tree (tree_) with its actions (actions_) opening the one input editor (input_), of
// InputSize when given, as the main window does.
class TTreeInputTest : public TExampleProjectTest {
protected:
    explicit TTreeInputTest(std::vector<std::string> Examples, QSize InputSize = QSize())
        : TExampleProjectTest(std::move(Examples)), inputSize_(InputSize)
    {
    }

    void SetUp() override
    {
        TExampleProjectTest::SetUp();
        actions_.Project = [this] { return core_.Project(); };
        actions_.HasInputFile = [this] { return core_.ProjectOpen; };
        actions_.EnsureInputForm = [this] {
            if (!input_) input_ = new TPLInputForm;
            if (inputSize_.isValid()) input_->resize(inputSize_);
            input_->show();
            return input_;
        };
        actions_.InputForm = [this] { return input_; };
        actions_.InputFormActive = [] { return true; };
        actions_.Connect();
        tree_.show();
    }
    // Opens a project (a name in root_, or a path) and shows it in the tree; closing the project
    // before closes the input editor, as the main window's child windows close.
    void Open(const std::filesystem::path& File)
    {
        delete input_;
        input_ = nullptr;
        ASSERT_TRUE(core_.OpenProject((root_ / File).string()));
        actions_.RebuildTree();
    }
    QTreeWidgetItem* Node(const std::string& Caption) { return tree_.FindNode(Caption); }

    TPLProjectTreeViewForm tree_;
    TPLTreeActions actions_{tree_};

private:
    QSize inputSize_;
};

// The product's main window with nothing that waits on the user or ends the process.
class TTestMainForm : public TPLMainForm {
public:
    TTestMainForm() : TPLMainForm(TKCommandLine(std::vector<std::string>{})) {}
    void TerminateApplication(int) override { Terminated = true; }
    bool ShowAgreement() override { return true; }
    bool IsAnotherInstanceRunning() override { return false; }
    bool Terminated = false;
};

// The modules of the program and of the shell for main windows made by the test, on a private
// settings store and folder (root_): the licence accepted, no project opened at start-up.
class TMainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKSettingsStore::SetFolders(dir_.path() / "user", dir_.path() / "machine");
        root_ = std::filesystem::canonical(dir_.path());
        modules_ = std::make_unique<TPLProgramStartup>();
        shell_ = std::make_unique<TKShellStartup>();
        ProgramSettings().IsEulaAccepted = true;
        ProgramSettings().ProjectOnStartup = 0;
    }
    void TearDown() override
    {
        TPLInputForm::ResetPageFactories();
        shell_.reset();
        modules_.reset();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    // A copy of a shipped example in root_ (under As when given); its path.
    std::filesystem::path CopyExample(const std::string& Example, const std::string& As = {})
    {
        const std::filesystem::path to = root_ / (As.empty() ? Example : As);
        std::filesystem::copy_file(SourceDir() / "examples" / Example, to,
                                   std::filesystem::copy_options::overwrite_existing);
        return to;
    }

    TempDir dir_;
    std::filesystem::path root_;
    std::unique_ptr<TPLProgramStartup> modules_;
    std::unique_ptr<TKShellStartup> shell_;
};

}  // namespace pylora::testing
