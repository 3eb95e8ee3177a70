// The calculation page in the product's main window, end to end offscreen: each example is opened,
// Start is pressed on its calculation page, the stand-in kernel runs, and the results dump is
// complete with the result nodes available; Cancel in the wait window during a run leaves no
// results and logs the abort.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKProgramSettings.h"
#include "MKWaitDlg.h"
#include "PLCalcControlBPandTPDlg.h"
#include "PLCalculationControl.h"
#include "PLCalcControlSFDlg.h"
#include "PLCalculationForm.h"
#include "PLCalculationPages.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLMainFormCore.h"
#include "PLMenuState.h"
#include "PLProjectTreeViewForm.h"
#include "PLProjectValidation.h"
#include "MKNumEdit.h"
#include "PyloraWindowsTest.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;

namespace fs = std::filesystem;

namespace {

using pylora::testing::Settle;
using TestMainForm = pylora::testing::TTestMainForm;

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
        return page->Model() == TPLModel::ShallowFoundations ? page->CalcControlSFDlg->StartButton : page->CalcControlBPandTPDlg->StartDesignButton;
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

// A trajectory of 181 levels (-12 to -30 m at 0.10 m) through the page as an engineer meets it:
// Fit on the page fits it to what the CPTs allow, Start calculates that, and the dump holds
// every level the report names (the echo's begin down to its end), none fewer.
TEST_F(CalculationRun, ATrajectoryOfTooManyLevelsIsFittedAndCalculatedWhole)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Settle();
    CopyExample("BearingPiles.pli");
    {
        std::string text = ReadAll(root_ / "BearingPiles.pli");
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"  -18.00 : Trajectory end", "  -30.00 : Trajectory end"},
                                       {"    0.50 : Trajectory interval", "    0.10 : Trajectory interval"}}) {
            ASSERT_NE(text.find(from), std::string::npos);
            text.replace(text.find(from), from.size(), to);
        }
        std::ofstream(root_ / "Site.pli", std::ios::binary) << text;
    }
    fs::rename(root_ / "BearingPiles.pli", root_ / "Unused.pli");
    form.ProductCore().KernelLibraryPath = PYLORA_STANDIN_KERNEL;
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    form.ProjectTree()->SelectCalculation();
    Settle();
    auto* page = dynamic_cast<TPLCalculationForm*>(form.InputForm()->CurrentPage());
    ASSERT_NE(page, nullptr);
    TPLCalcControlBPandTPDlg& d = *page->CalcControlBPandTPDlg;
    // Showing changes nothing and says what a fit would change; Fit takes it.
    EXPECT_DOUBLE_EQ(d.TrajectEndNumEdit->Value(), -30.0);
    EXPECT_DOUBLE_EQ(form.ProductCore().Project()->CalcControl->TrajectoryEnd, -30.0);
    ASSERT_TRUE(d.FitTrajectoryButton->isVisible());
    EXPECT_NE(d.TrajectoryFitLabel->text().toStdString().find("end -30"), std::string::npos)
        << d.TrajectoryFitLabel->text().toStdString();
    QTest::mouseClick(d.FitTrajectoryButton, Qt::LeftButton);
    Settle();
    const double begin = d.TrajectBeginNumEdit->Value(), end = d.TrajectEndNumEdit->Value(),
                 interval = d.TrajectIntervalNumEdit->Value();
    EXPECT_GT(end, -30.0) << "the end below the CPTs is not fitted";
    EXPECT_DOUBLE_EQ(form.ProductCore().Project()->CalcControl->TrajectoryEnd, end);
    EXPECT_LE(TrajectoryLevelCount(begin, end, interval), 151);
    d.StartDesignButton->click();
    Settle();
    for (const TKMessageRequest& r : boxes.Requests)
        EXPECT_NE(r.DlgType, TMsgDlgType::mtError) << r.Msg;
    ASSERT_TRUE(IsDumpFileComplete(Globals().GetDumpFileName()));
    // The levels of the first profile's results in the dump: "<level number> 1 <level> ...".
    std::istringstream dump(ReadAll(Globals().GetDumpFileName()));
    std::string line;
    int levels = 0;
    double lowest = 0.0;
    bool echoed = false;
    while (std::getline(dump, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find(" : Trajectory end [m]") != std::string::npos)
            echoed = std::abs(std::stod(line) - end) < 1e-9;
        std::istringstream row(line);
        int number = 0, profile = 0;
        double level = 0.0;
        if (line.find("'CPT-01'") != std::string::npos && (row >> number >> profile >> level) && profile == 1 &&
            number > levels) {
            levels = number;
            lowest = level;
        }
    }
    EXPECT_TRUE(echoed) << "the dump's echo holds another end than the page";
    EXPECT_EQ(levels, TrajectoryLevelCount(begin, end, interval));
    EXPECT_NEAR(lowest, end, 1e-6);
    EXPECT_TRUE(form.Core().CloseProject());
    Settle();
}

} // namespace

// Start stays under the mouse while the note on the trajectory and its Fit button come and go:
// a trajectory that a fit would change (the note and Fit), Fit (the note of what changed), the
// fitted end typed again (neither), an end of -30 typed again (both).
TEST_F(CalculationRun, StartStaysWhereItIsWhileTheTrajectoryNoteComesAndGoes)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.resize(1100, 760);
    form.show();
    Settle();
    CopyExample("BearingPiles.pli", "Site.pli");
    {
        std::string text = ReadAll(root_ / "Site.pli");
        const std::string from = "  -18.00 : Trajectory end";
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), "  -30.00 : Trajectory end");
        std::ofstream(root_ / "Site.pli", std::ios::binary | std::ios::trunc) << text;
    }
    form.ProductCore().KernelLibraryPath = PYLORA_STANDIN_KERNEL;
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    form.ProjectTree()->SelectCalculation();
    Settle();
    auto* page = dynamic_cast<TPLCalculationForm*>(form.InputForm()->CurrentPage());
    ASSERT_NE(page, nullptr);
    TPLCalcControlBPandTPDlg& d = *page->CalcControlBPandTPDlg;
    const auto startAt = [&] {
        Settle();
        return QRect(d.StartDesignButton->mapTo(&d, QPoint(0, 0)), d.StartDesignButton->size());
    };
    const auto typeEnd = [&](const QString& Text) {
        d.TrajectEndNumEdit->setFocus();
        QTest::keyClick(d.TrajectEndNumEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.TrajectEndNumEdit, Text);
        QTest::keyClick(d.TrajectEndNumEdit, Qt::Key_Tab);
    };
    ASSERT_TRUE(d.TrajectoryFitLabel->isVisible());
    ASSERT_TRUE(d.FitTrajectoryButton->isVisible());
    const QRect start = startAt();
    QTest::mouseClick(d.FitTrajectoryButton, Qt::LeftButton);
    EXPECT_EQ(startAt(), start) << "after Fit";
    EXPECT_FALSE(d.FitTrajectoryButton->isVisible());
    const QString fitted = d.TrajectEndNumEdit->text();
    typeEnd(fitted);
    EXPECT_EQ(startAt(), start) << "without the note";
    EXPECT_FALSE(d.TrajectoryFitLabel->isVisible());
    typeEnd("-30");
    EXPECT_EQ(startAt(), start) << "with the note again";
    EXPECT_TRUE(d.FitTrajectoryButton->isVisible());
    EXPECT_TRUE(boxes.Requests.empty());
    EXPECT_TRUE(form.Core().CloseProject());
    Settle();
}
