// The product's report options: the CPT numbering check box.
#include <QApplication>
#include <QCheckBox>

#include "MPLReportOptionsDlg.h"
#include "MPLReportSettings.h"
#include "PyloraQtTest.h"

PYLORA_QT_TEST_APPLICATION("pylora_results_ui_tests");

TEST(ProductReportOptions, TheCheckBoxTurnsCptNumberingOffOnlyOnOk)
{
    TPLReportSettings settings;
    EXPECT_TRUE(settings.UseNumberingForCPTs); // a fresh installation numbers the CPTs
    {
        // The first dialog is cancelled with the box cleared, and the setting must stay true.
        TPLReportOptionsDlg dlg;
        dlg.SetProductSettings(&settings);
        dlg.show();
        // Lets pending events run, so the dialog has loaded its box before the test reads or
        // changes it.
        QApplication::processEvents();
        EXPECT_EQ(dlg.UseNumberingForCPTsCheckBox()->text().toStdString(), "Use numbering for CPTs");
        EXPECT_TRUE(dlg.UseNumberingForCPTsCheckBox()->isChecked());
        dlg.UseNumberingForCPTsCheckBox()->setChecked(false);
        dlg.CancelButtonClick();
    }
    EXPECT_TRUE(settings.UseNumberingForCPTs);
    // A second dialog on the same settings makes the same change, but OK stores it.
    TPLReportOptionsDlg dlg;
    dlg.SetProductSettings(&settings);
    dlg.show();
    QApplication::processEvents();
    dlg.UseNumberingForCPTsCheckBox()->setChecked(false);
    dlg.OkButtonClick();
    EXPECT_FALSE(settings.UseNumberingForCPTs);
}
