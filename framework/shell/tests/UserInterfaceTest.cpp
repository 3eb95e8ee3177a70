// The user-interface interface's two core implementations: the scripted fake that tests use
// and the batch implementation that logs.
#include <sstream>

#include <gtest/gtest.h>

#include "MKBatchUserInterface.h"
#include "MKException.h"
#include "MKScriptedUserInterface.h"

TEST(ScriptedUserInterface, AnswersFromTheScriptThenDefaultsAndRecordsInOrder)
{
    TKScriptedUserInterface ui;
    ui.ScriptAnswer(TKAnswer::No);
    // A message takes nothing from the script: the answer No is still there for the question that
    // follows.
    ui.ShowWarning("first");
    EXPECT_EQ(ui.Ask("save?", TKMessageKind::Confirmation, TKAnswers::YesNoCancel, TKAnswer::Yes), TKAnswer::No);
    EXPECT_EQ(ui.UnscriptedQuestions(), 0);
    // The script is used up, so the question gets its own default, Yes, and is counted as
    // unscripted.
    EXPECT_EQ(ui.Ask("again?", TKMessageKind::Warning, TKAnswers::YesNo, TKAnswer::Yes), TKAnswer::Yes);
    EXPECT_EQ(ui.UnscriptedQuestions(), 1);

    // Texts holds messages and questions together in the order they came, whereas Questions holds
    // the two questions only.
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"first", "save?", "again?"}));
    ASSERT_EQ(ui.Questions().size(), 2u);
    EXPECT_EQ(ui.Questions()[0].Answer, TKAnswer::No);
    EXPECT_EQ(ui.Questions()[0].Answers, TKAnswers::YesNoCancel);
    EXPECT_EQ(ui.Messages()[0].MessageKind, TKMessageKind::Warning);
}

TEST(ScriptedUserInterface, AScriptedAnswerTheQuestionDoesNotOfferIsAFaultOfTheTest)
{
    TKScriptedUserInterface ui;
    ui.ScriptAnswer(TKAnswer::Cancel);
    // Cancel is not among Yes and No. The call must throw and not quietly fall back on the
    // default.
    EXPECT_THROW(ui.Ask("continue?", TKMessageKind::Warning, TKAnswers::YesNo, TKAnswer::No), Exception);
}

TEST(ScriptedUserInterface, CancelAndAbortFromTheNthQueryOn)
{
    TKScriptedUserInterface ui;
    // The count includes the query itself: with 3, the first two queries give false, and the third
    // and later ones true. With 1, the first query already gives true.
    ui.CancelWaitAfterQueries(3);
    ui.AbortBatchAfterQueries(1);
    ui.BeginWait("Calculating, please wait");
    EXPECT_TRUE(ui.IsWaitShown());
    EXPECT_FALSE(ui.IsWaitCancelled());
    EXPECT_FALSE(ui.IsWaitCancelled());
    EXPECT_TRUE(ui.IsWaitCancelled());
    EXPECT_TRUE(ui.IsWaitCancelled());
    ui.EndWait();
    EXPECT_FALSE(ui.IsWaitShown());
    EXPECT_TRUE(ui.IsBatchAbortRequested());
}

TEST(UserInterfaceScope, InstallsAndPutsBackThePreviousOne)
{
    TKScriptedUserInterface outer, inner;
    {
        TKUserInterfaceScope a(outer);
        {
            TKUserInterfaceScope b(inner);
            EXPECT_EQ(&UserInterface(), &inner);
        }
        EXPECT_EQ(&UserInterface(), &outer);
    }
    // Holds only if no interface was installed before the test; the outer scope then puts back
    // none, and asking for one throws.
    EXPECT_FALSE(HasUserInterface());
    EXPECT_THROW(UserInterface(), Exception);
}

TEST(BatchUserInterface, LogsMessagesAnswersDefaultsAndWritesProgressOnlyWhenShown)
{
    std::ostringstream out;
    std::atomic<bool> abort{false};
    // The interface keeps the flag's address, so a change to it shows in the next query. The flag
    // and the stream are declared first and thus outlive the interface.
    TKBatchUserInterface ui(out, &abort);
    EXPECT_FALSE(ui.IsInteractive());
    ui.ShowError("bad");
    EXPECT_EQ(ui.Ask("Continue?", TKMessageKind::Warning, TKAnswers::YesNo, TKAnswer::No), TKAnswer::No);
    ui.SetBatchFile("ignored.pli", 0); // no progress shown yet
    ui.BeginBatchProgress("Progress", "/data", 2);
    // The file index counts from zero, while the log counts from one: index 0 of 2 is written as
    // [1/2].
    ui.SetBatchFile("a.pli", 0);
    ui.AddBatchLogLine("Succeeded: a.pli");
    EXPECT_EQ(out.str(), "Error: bad\nWarning: Continue? [No]\nBatch processing files in folder: /data\n"
                         "[1/2] a.pli\nSucceeded: a.pli\n");
    EXPECT_FALSE(ui.IsBatchAbortRequested());
    abort = true;
    EXPECT_TRUE(ui.IsBatchAbortRequested());
    // The one flag answers both questions, so an abort of the batch also cancels a running
    // calculation's wait.
    EXPECT_TRUE(ui.IsWaitCancelled());
}
