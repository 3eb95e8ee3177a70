/*
 * Checks that a calculation object counts errors and warnings and passes its events to optional
 * handlers, that an abort handler's answer becomes an exception, and that the abort text follows
 * the interface language. The first two tests use only their own local object. The language is
 * shared state reached through free functions, so the last test saves it first and puts it back at
 * the end.
 */
#include "MKCalculation.h"

#include <vector>

#include "MKLanguage.h"
#include "PyloraTest.h"

namespace {

TEST(MKCalculation, CountsWithAndWithoutHandlers)
{
    TKCalculation calc;
    calc.DoError("e1"); // no handler: still counted
    calc.DoWarning("w1");
    calc.DoMessage("m");
    calc.DoProgress();
    calc.DoNotify();
    EXPECT_EQ(calc.ErrorCount, 1);
    EXPECT_EQ(calc.WarningCount, 1);

    std::vector<std::string> seen;
    calc.OnError = [&](TKCalculation& s, const std::string& t) {
        EXPECT_EQ(&s, &calc);
        // The "e1" raised without a handler was counted too, so "e2" makes two.
        EXPECT_EQ(s.ErrorCount, 2); // counted before the handler runs
        seen.push_back("E:" + t);
    };
    calc.OnWarning = [&](TKCalculation&, const std::string& t) { seen.push_back("W:" + t); };
    calc.OnMessage = [&](TKCalculation&, const std::string& t) { seen.push_back("M:" + t); };
    calc.OnProgress = [&](TKCalculation&, int a, int b) {
        seen.push_back("P:" + std::to_string(a) + "/" + std::to_string(b));
    };
    calc.OnNotify = [&](TKCalculation&) { seen.push_back("N"); };
    // DoProgress takes no arguments: the handler gets these two fields, hence "P:3/10" below.
    calc.ProgressValue1 = 3;
    calc.ProgressValue2 = 10;
    calc.DoError("e2");
    calc.DoWarning("w2");
    calc.DoMessage("m2");
    calc.DoProgress();
    calc.DoNotify();
    EXPECT_EQ(seen, (std::vector<std::string>{"E:e2", "W:w2", "M:m2", "P:3/10", "N"}));
    calc.ResetCounters();
    // Before the reset the sum was 2 + 2 + 3 + 10 = 17.
    EXPECT_EQ(calc.ErrorCount + calc.WarningCount + calc.ProgressValue1 + calc.ProgressValue2, 0);
}

TEST(MKCalculation, CancelQuestion)
{
    TKCalculation calc;
    EXPECT_NO_THROW(calc.CheckAbort()); // without a handler nothing happens
    // Captured by reference, so one handler first declines and later agrees to abort.
    bool answer = false;
    int asked = 0;
    calc.OnAbortQuery = [&](TKCalculation&, bool& abort) {
        ++asked;
        abort = answer;
    };
    EXPECT_NO_THROW(calc.CheckAbort());
    answer = true;
    EXPECT_THROW(calc.CheckAbort(), EKCalculationAbort);
    EXPECT_EQ(asked, 2);
}

TEST(MKCalculation, AbortMessageFollowsTheInterfaceLanguage)
{
    const int saved = GetInterfaceLanguage();
    struct Case {
        int language;
        const char* text;
    };
    const Case cases[] = {{lnDutch, "Berekening afgebroken door de gebruiker"},
                          {lnEnglish, "Calculation aborted by user"},
                          {lnGerman, "Calculation aborted by user"},
                          {lnFrench, "Calcul interrompu par l'utilisateur"},
                          {lnSpare, "Calculation aborted by user"}};
    for (const Case& c : cases) {
        SetInterfaceLanguageCell(c.language);
        EXPECT_EQ(EKCalculationAbort().Message(), c.text);
    }
    // The loop uses EXPECT, not ASSERT, so a wrong text still lets this line restore the language.
    SetInterfaceLanguageCell(saved);
}

} // namespace
