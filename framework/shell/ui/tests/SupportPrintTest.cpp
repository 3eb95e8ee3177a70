// The support request text is printed by the plain-text page printer with the support
// report's header and footer.
#include <QPrinter>

#include "MKLanguage.h"
#include "MKPrintReport.h"
#include "MKSupportDlg.h"
#include "PyloraTest.h"

TEST(SupportPrint, HeaderFooterRulesAndPrintDialog)
{
    const int saved = GetOutputLanguage();
    TKPrintReport pr;
    SetOutputLanguageCell(lnEnglish);
    TKSupportDlg::ConfigureSupportPrint(pr);
    EXPECT_EQ(pr.HeaderText, "%PROGRAM%@R%COMPANY%");
    EXPECT_EQ(pr.FooterText, "%DATE%@RPage %PAGE%");
    EXPECT_TRUE(pr.RuleUnderHeader);
    EXPECT_TRUE(pr.RuleAboveFooter);
    EXPECT_TRUE(pr.UsePrintDialog);
    SetOutputLanguageCell(lnDutch);
    TKSupportDlg::ConfigureSupportPrint(pr);
    EXPECT_EQ(pr.FooterText, "%DATE%@RPagina %PAGE%");
    SetOutputLanguageCell(saved);

    // A cancelled print dialog prints nothing and says so.
    bool asked = false;
    TKPrintReport::PrintDialogHook = [&](QPrinter&) {
        asked = true;
        return false;
    };
    EXPECT_FALSE(pr.Print(nullptr, {"line"}));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(pr.Drawn.empty());
    TKPrintReport::PrintDialogHook = nullptr;
}
