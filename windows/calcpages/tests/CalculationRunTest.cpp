// The calculation page in the product's main window, end to end offscreen: each example is opened,
// Start is pressed on its calculation page, the stand-in kernel runs, and the results dump is
// complete with the result nodes available; Cancel in the wait window during a run leaves no
// results and logs the abort.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKProgramSettings.h"
#include "MKWaitDlg.h"
#include "PLCalcControlBPandTPDlg.h"
#include "PLCalcControlSFDlg.h"
#include "PLCalculationForm.h"
#include "PLCalculationPages.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLInputForm.h"
#include "PLMainFormCore.h"
#include "PLMenuState.h"
#include "PLProjectTreeViewForm.h"
#include "PyloraWindowsTest.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

using pylora::testing::Settle;
using TestMainForm = pylora::testing::TTestMainForm;

std::string ReadAll(const fs::path& File)
{
    std::ifstream in(File, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CalculationRun : public pylora::testing::TMainFormTest {
protected:
    void SetUp() override
    {
        TMainFormTest::SetUp();
        ProgramSettings().SaveOnCalculation = 0;
        RegisterCalculationPages();
    }
    void TearDown() override
    {
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
        TMainFormTest::TearDown();
    }
    // Opens a copy of the example and shows its calculation page; the page's Start button.
    QPushButton* OpenCalculationPage(TestMainForm& Form, const std::string& Example)
    {
        CopyExample(Example);
        Form.ProductCore().KernelLibraryPath = PYLORA_STANDIN_KERNEL;
        if (!Form.Core().OpenProject((root_ / Example).string())) return nullptr;
        Settle();
        Form.ProjectTree()->SelectCalculation();
        Settle();
        auto* page = Form.InputForm() ? dynamic_cast<TPLCalculationForm*>(Form.InputForm()->CurrentPage()) : nullptr;
        if (!page) return nullptr;
        return page->Model() == 2 ? page->CalcControlSFDlg->StartButton : page->CalcControlBPandTPDlg->StartDesignButton;
    }
};

TEST_F(CalculationRun, StartOnEachExampleCalculatesIt)
{
    for (const char* example : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        SCOPED_TRACE(example);
        TKMessageDialogRecorder boxes;
        TestMainForm form;
        form.show();
        Settle();
        QPushButton* start = OpenCalculationPage(form, example);
        ASSERT_TRUE(start);
        EXPECT_FALSE(form.ProductCore().AreResultsAvailable());
        start->click();
        Settle();
        for (const TKMessageRequest& r : boxes.Requests)
            EXPECT_NE(r.DlgType, TMsgDlgType::mtError) << r.Msg;
        const std::string dump = Globals().GetDumpFileName();
        EXPECT_TRUE(IsDumpFileComplete(dump)) << dump;
        EXPECT_NE(ReadAll(dump).find("[DUMPFILE]"), std::string::npos);
        EXPECT_FALSE(fs::exists(Globals().GetLogFileName())) << ReadAll(Globals().GetLogFileName());
        EXPECT_TRUE(form.ProductCore().AreResultsAvailable());
        const TPLAvailability a = GetAvailability(form.ProductCore());
        EXPECT_EQ(DecideResultNode(TPLResultNode::Report, a, ComputeMenuState(a)).Action,
                  TPLResultNodeAction::OpenReport);
        EXPECT_TRUE(form.Core().CloseProject());
        Settle();
    }
}

TEST_F(CalculationRun, CancelDuringTheRunLeavesNoResults)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Settle();
    QPushButton* start = OpenCalculationPage(form, "BearingPiles.pli");
    ASSERT_TRUE(start);
    // A first run leaves results that the cancelled one must remove.
    start->click();
    Settle();
    ASSERT_TRUE(form.ProductCore().AreResultsAvailable());

    // Cancel is pressed as soon as the wait window shows; the kernel asks at its next abort query.
    int waitSeen = 0;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* wait = dynamic_cast<TKWaitDlg*>(w); wait && wait->isVisible() && !wait->Cancelled) {
                ++waitSeen;
                wait->CancelButton->click();
            }
    });
    cancel.start(0);
    start->click();
    cancel.stop();
    Settle();
    EXPECT_EQ(waitSeen, 1);
    EXPECT_FALSE(fs::exists(Globals().GetDumpFileName()));
    EXPECT_FALSE(form.ProductCore().AreResultsAvailable());
    const std::string log = ReadAll(Globals().GetLogFileName());
    EXPECT_NE(log.find("abort"), std::string::npos) << log;
    bool shown = false;
    for (const TKMessageRequest& r : boxes.Requests)
        shown = shown || (r.DlgType == TMsgDlgType::mtError && r.Msg.find("abort") != std::string::npos);
    EXPECT_TRUE(shown) << "the abort is shown as an error";
    const TPLAvailability a = GetAvailability(form.ProductCore());
    EXPECT_NE(DecideResultNode(TPLResultNode::Report, a, ComputeMenuState(a)).Action, TPLResultNodeAction::OpenReport);
    EXPECT_TRUE(form.Core().CloseProject());
    Settle();
}

} // namespace
