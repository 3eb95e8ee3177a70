// The calculation page of the three models with the example projects open, a verification of
// bearing piles, and the additional profile data page of each model.
#include <filesystem>

#include <unistd.h>

#include <QObject>
#include <QSize>

#include "MKCommandLine.h"
#include "MKProgramSettings.h"
#include "PLMainForm.h"
#include "PLProjectTreeViewForm.h"

#include "MKScriptedUserInterface.h"
#include "PLCalculationForm.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLSoilProfilesForm.h"
#include "PyloraGallery.h"

namespace {

// The program's objects and one opened example, owned by the window that shows them.
class TCalculationExample : public QObject {
public:
    explicit TCalculationExample(const char* Example)
    {
        // The members below are built before this body runs, so the project is opened into a
        // finished core.
        core.OpenProject(pylora::gallery::ExampleFile(Example).string());
    }
    TPLGlobals* Project() const { return core.Project(); }
    // The order of these three members matters: core keeps to the ui it is given, so ui must be
    // declared before it, and destruction runs the other way round, core first and modules last.
    TPLProgramStartup modules;
    TKScriptedUserInterface ui;
    TPLMainFormCore core{ui};
};

// A negative MainType leaves the calculation type stored in the example as it is, and SubType is
// then ignored. With a MainType of 0 or more both are overwritten, so pass both: a SubType left at
// -1 would be stored as 255.
QWidget* CalculationPage(const char* Example, int MainType = -1, int SubType = -1)
{
    auto* example = new TCalculationExample(Example);
    TPLGlobals* p = example->Project();
    // Set before DataToForm, so that the page is filled from the changed types.
    if (MainType >= 0) {
        p->MainCalculationType = static_cast<std::uint8_t>(MainType);
        p->SubCalculationType = static_cast<std::uint8_t>(SubType);
    }
    auto* form = new TPLCalculationForm;
    form->BindToProject(p, nullptr, TPLModel::BearingPiles);
    form->DataToForm();
    form->resize(900, 640);
    // The form becomes the owner. Qt deletes children in the base destructor, after the form's own
    // destructor has run, so the project outlives the page bound to it.
    example->setParent(form);
    return form;
}

QWidget* ProfilePage(const char* Example)
{
    auto* example = new TCalculationExample(Example);
    TPLGlobals* p = example->Project();
    auto* form = new TPLSoilProfilesForm;
    // The page shows the first profile of the example. A project without a foundation model is
    // shown as bearing piles.
    form->BindToProject(p, p->Profiles->GetItem(0), p->FoundationModel ? p->FoundationModel->GetModel() : TPLModel::BearingPiles);
    form->DataToForm();
    form->resize(760, 560);
    example->setParent(form);
    return form;
}

namespace fs = std::filesystem;

// The program's objects and a copy of one example in a temporary folder, for one window's life.
struct TCalculationProgram {
    explicit TCalculationProgram(const char* Example)
    {
        std::string templ = (fs::temp_directory_path() / "pylora-gallery-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in the string itself, hence the writable
        // buffer. Folder is set only on success.
        if (::mkdtemp(templ.data())) Folder = templ;
        File = (Folder / Example).string();
        fs::copy_file(pylora::gallery::ExampleFile(Example), File);
        ProgramSettings().IsEulaAccepted = true;
        ProgramSettings().ProjectOnStartup = 0;
        ProgramSettings().WindowWidth = 0;
    }
    ~TCalculationProgram()
    {
        // With an error code remove_all reports a failure without throwing a filesystem error,
        // which must not leave a destructor.
        std::error_code ec;
        if (!Folder.empty()) fs::remove_all(Folder, ec);
    }
    TPLProgramStartup Modules;
    fs::path Folder;
    std::string File;
};

// The main window with the example's calculation page on view.
class CalculationMainForm : private TCalculationProgram, public TPLMainForm {
public:
    // Bases are built in the order of the class head, so the copy exists and the settings are in
    // place before TPLMainForm starts with File. The folder is removed after the main window is
    // gone.
    explicit CalculationMainForm(const char* Example, QSize Size = QSize(1100, 760))
        : TCalculationProgram(Example), TPLMainForm(TKCommandLine({File})), size_(Size)
    {
        resize(Size);
    }
    void OpenStartupProject() override
    {
        // At its size, whatever placement the settings store holds.
        setWindowState(Qt::WindowNoState);
        resize(size_);
        TPLMainForm::OpenStartupProject();
        // Selecting comes after the base call, which has the project to open first.
        ProjectTree()->SelectCalculation();
    }
    void TerminateApplication(int) override {}

private:
    QSize size_;
};

} // namespace

PYLORA_GALLERY_WINDOW(TPLMainFormCalculationPage) { return new CalculationMainForm("BearingPiles.pli"); }
PYLORA_GALLERY_WINDOW(TPLMainFormCalculationPage800x600)
{
    return new CalculationMainForm("BearingPiles.pli", QSize(800, 600));
}

PYLORA_GALLERY_WINDOW(TPLCalculationFormBearingPiles) { return CalculationPage("BearingPiles.pli"); }
PYLORA_GALLERY_WINDOW(TPLCalculationFormVerification) { return CalculationPage("BearingPiles.pli", 1, 0); }
PYLORA_GALLERY_WINDOW(TPLCalculationFormTensionPiles) { return CalculationPage("TensionPiles.pli"); }
PYLORA_GALLERY_WINDOW(TPLCalculationFormShallowFoundations) { return CalculationPage("ShallowFoundations.pli"); }
PYLORA_GALLERY_WINDOW(TPLSoilProfilesFormBearingPiles) { return ProfilePage("BearingPiles.pli"); }
PYLORA_GALLERY_WINDOW(TPLSoilProfilesFormTensionPiles) { return ProfilePage("TensionPiles.pli"); }
PYLORA_GALLERY_WINDOW(TPLSoilProfilesFormShallowFoundations) { return ProfilePage("ShallowFoundations.pli"); }
