// The main window's page setup command: the no-printer message, and the project's two page
// layouts edited through the page setup dialog (OK modifies the project, Cancel changes nothing).
#include <QLineEdit>
#include <QTabBar>

#include "MKGlobals.h"
#include "MKMainForm.h"
#include "MKMessageDialog.h"
#include "MKPageSetupDlg.h"
#include "MKProgramSettings.h"
#include "MKProjectSettings.h"
#include "MKVersionInfo.h"
#include "MKFileVersion.h"

#include <gtest/gtest.h>

namespace {

// Runs the page setup command on a main form whose printer answer is a plain flag, with a hook
// taking the place of the dialog's modal loop. Modules creates the global objects the form and the
// settings calls work on, so it is built before the form and outlives it. A recorder catches the
// message, and the project's margin and Modified flag show what each run of the dialog kept.
class PageSetupForm : public TKMainForm {
public:
    PageSetupForm() : TKMainForm(TKCommandLine(), TKMainForm::MakeCore<TKMainFormCore>()) {}
    bool IsPrinterAvailable() override { return Printer; }
    bool Printer = true;
};

struct Modules {
    Modules()
    {
        CreateVersionInfo();
        CreateProgramFileVersion();
        CreateGlobals();
        CreateProgramSettings();
        CreateProjectSettings();
    }
    // Frees in the reverse order of creation.
    ~Modules()
    {
        FreeProjectSettings();
        FreeProgramSettings();
        FreeGlobals();
        FreeProgramFileVersion();
        FreeVersionInfo();
    }
};

TEST(PageSetupCommand, NoPrinterMessageAndTheTwoPages)
{
    Modules modules;
    PageSetupForm form;
    TKMessageDialogRecorder recorder;
    form.Printer = false;
    form.ShowPageSetup();
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].rfind("No printer attached. Before you can perform printer-related tasks", 0), 0u);

    form.Printer = true;
    Globals().SetModified(false);
    int shown = 0;
    auto saved = TKPageSetupDialog::SetExecHook([&](QDialog& d) {
        auto& w = static_cast<TKPageSetupWindow&>(d);
        ++shown;
        EXPECT_EQ(w.PageTabs->count(), 2);
        // The accepted run enters 21 and the cancelled one 99, so a later margin of 21 shows that
        // Cancel dropped its edit.
        w.LeftEdit->setText(shown == 1 ? "21" : "99");
        if (shown == 1) {
            w.accept();
            return w.result();
        }
        return int(QDialog::Rejected);
    });
    form.ShowPageSetup();
    EXPECT_DOUBLE_EQ(ProjectSettings().GetPageMarginLeft(1), 21);
    EXPECT_TRUE(Globals().Modified);
    Globals().SetModified(false);
    form.ShowPageSetup();
    // The hook refers to the local counter, so the earlier hook goes back before that local ends.
    TKPageSetupDialog::SetExecHook(std::move(saved));
    EXPECT_EQ(shown, 2);
    EXPECT_DOUBLE_EQ(ProjectSettings().GetPageMarginLeft(1), 21);
    EXPECT_FALSE(Globals().Modified);
}

}  // namespace
