// The main window with an example project open (its input file in a child window), the program
// options and project properties dialogs, the Start Batch dialog, the batch progress window
// during a run, and the wait and status windows.
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTimer>
#include <QTabWidget>

#include "MKCommandLine.h"
#include "MKMainForm.h"
#include "MKProgramOptionsDlg.h"
#include "MKProgramSettings.h"
#include "MKProgressDlg.h"
#include "MKProjectSettings.h"
#include "MKProjectSettingsPagedDlg.h"
#include "MKSplashScreen.h"
#include "MKStartBatchDlg.h"
#include "MKStatusDlg.h"
#include "MKWaitDlg.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PyloraGallery.h"

namespace fs = std::filesystem;

namespace {

// A fresh temporary folder, removed with the object.
class TTempFolder {
public:
    TTempFolder()
    {
        std::string templ = (fs::temp_directory_path() / "pylora-gallery-XXXXXX").string();
        // mkdtemp writes the final name into the buffer it is given, so templ holds the real
        // folder afterwards. On failure path_ stays empty.
        if (::mkdtemp(templ.data())) path_ = templ;
    }
    ~TTempFolder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& Name) const { return path_ / Name; }

private:
    fs::path path_;
};

// The process-wide objects of the program and a copy of the example, for one window's life.
struct TProgram {
    // Works on a copy, so whatever the program writes beside or into the project does not touch
    // the example. Modules and Folder are built before this body runs, and the settings are in
    // place before the main form, the next base class, is constructed.
    TProgram()
    {
        fs::copy_file(pylora::gallery::ExampleFile("BearingPiles.pli"), Folder / "BearingPiles.pli");
        ProgramSettings().IsEulaAccepted = true;
        ProgramSettings().ProjectOnStartup = 0;
        ProgramSettings().ShowTitlepanel = true;
        ProgramSettings().WindowWidth = 0;
    }
    TPLProgramStartup Modules;
    TTempFolder Folder;
};

// The order of the bases matters. TProgram comes first, so the folder and the copied file exist
// when the command line for TKMainForm is put together; on destruction the form goes first and the
// folder after it.
class ExampleMainForm : private TProgram, public TKMainForm {
public:
    ExampleMainForm()
        : TKMainForm(TKCommandLine({(Folder / "BearingPiles.pli").string()}), TKMainForm::MakeCore<TPLMainFormCore>())
    {
        resize(980, 640);
    }
    // The base class opens the project named on the command line, and then its input file is
    // opened in a child window.
    void OpenStartupProject() override
    {
        TKMainForm::OpenStartupProject();
        HandleProjectViewInputFile();
        // Calling front() on an empty list is undefined, so the size is set only when a child
        // window did open.
        if (!MdiArea()->subWindowList().isEmpty()) MdiArea()->subWindowList().front()->resize(640, 380);
        // Comes last, so that the menus reflect the child window just opened.
        UpdateMenuState();
    }
    // Does nothing, so that this window cannot end the process in which the other windows are
    // still to be built.
    void TerminateApplication(int) override {}
};

// A dialog whose settings object lives with it.
template <class Dialog, class Settings>
class WithSettings : private std::unique_ptr<Settings>, public Dialog {
public:
    // The settings sit in a base class, not in a member, because bases are built in the order
    // listed and members after them: the dialog needs the object in its own constructor. The
    // dialog is given *this->get() since s is empty once moved from. On destruction the dialog
    // goes before its settings.
    explicit WithSettings(std::unique_ptr<Settings> s)
        : std::unique_ptr<Settings>(std::move(s)), Dialog(*this->get())
    {
    }
};

std::unique_ptr<TKProgramSettings> ExampleSettings()
{
    auto s = std::make_unique<TKProgramSettings>();
    s->WorkingDirectory = "/home/engineer/projects";
    s->SaveCurrentDirAsWorkingDir = false;
    // The same folder as the first entry of the list below.
    s->BatchDirectory = "/home/engineer/projects/site-north";
    s->BatchDirectories = {"/home/engineer/projects/site-north", "/home/engineer/projects/site-south"};
    s->RecursiveBatch = true;
    return s;
}

} // namespace

PYLORA_GALLERY_WINDOW(TKMainForm) { return new ExampleMainForm; }

PYLORA_GALLERY_WINDOW(TKProgramOptionsDlg)
{
    return new WithSettings<TKProgramOptionsDlg, TKProgramSettings>(ExampleSettings());
}

// The options on their General page.
class OptionsGeneralPage : public WithSettings<TKProgramOptionsDlg, TKProgramSettings> {
public:
    OptionsGeneralPage() : WithSettings(ExampleSettings()) {}
    // The page is switched after the base class has done its own step, so that step cannot undo
    // the choice. Indexes start at 0, so 1 is the second tab.
    void AfterShow() override
    {
        WithSettings::AfterShow();
        Pages->setCurrentIndex(1);
    }
};

PYLORA_GALLERY_WINDOW(TKProgramOptionsDlgGeneral) { return new OptionsGeneralPage; }

PYLORA_GALLERY_WINDOW(TKProjectSettingsPagedDlg)
{
    auto s = std::make_unique<TKProjectSettings>();
    s->Title1 = "Distribution centre, Harbour road";
    s->Title2 = "Bearing piles, design after NEN 9997-1";
    s->Title3 = "Pylora BearingPiles";
    s->DrawnBy = "J. Engineer";
    s->ProjectId = "P-2026-014";
    s->AnnexNum = "B3";
    // A fixed date in place of the current one, so that the picture does not change from day to
    // day.
    s->UseCurrentDate = false;
    s->DateStamp = "12-11-2026";
    return new WithSettings<TKProjectSettingsPagedDlg, TKProjectSettings>(std::move(s));
}

PYLORA_GALLERY_WINDOW(TKStartBatchDlg)
{
    auto* d = new WithSettings<TKStartBatchDlg, TKProgramSettings>(ExampleSettings());
    d->setWindowTitle("Pylora Start Batch Processing");
    d->AddDescriptionLine("You are going to start batch processing. Please select a folder.");
    d->AddDescriptionLine("All the Pylora files (*.pli) in that folder will be calculated.");
    return d;
}

PYLORA_GALLERY_WINDOW(TKProgressDlg)
{
    auto* p = new TKProgressDlg;
    p->SetCaption("Pylora Batch Processing Progress");
    p->SetFileCount(4);
    p->SetCurrentFileName("ShallowFoundation.pli");
    p->AddLogLine("Batch processing files in folder: ");
    p->AddLogLine("/home/engineer/projects/site-north");
    p->AddLogLine("");
    p->AddLogLine("Succeeded: BearingPiles.pli");
    p->AddLogLine("Succeeded: NegativeSkinFriction.pli");
    // Agrees with the log above: two of the four files are done, and the current file is the
    // third.
    p->SetMajorPosition(2);
    p->SetMinorPosition(45);
    return p;
}

PYLORA_GALLERY_WINDOW(TKWaitDlg)
{
    auto* w = new TKWaitDlg;
    w->CalculationProgressBar->setValue(60);
    return w;
}

PYLORA_GALLERY_WINDOW(TKStatusDlg) { return new TKStatusDlg; }

PYLORA_GALLERY_WINDOW(TKSplashScreen)
{
    auto* splash = new TKSplashScreen(TKCommandLine({"/NS"}));
    // Stopped straight after construction, before events are processed, so the timer cannot act on
    // the splash screen while it is being pictured.
    splash->MainTimer->stop();
    return splash;
}

