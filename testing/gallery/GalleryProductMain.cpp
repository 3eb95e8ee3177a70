// The product's main-window pieces with the example projects open: the project tree, the item
// list panel, the input editor with the description page and a profile's layers page, and the
// small dialogs of the main window.
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeWidget>

#include "MKCommandLine.h"
#include "MKLocationMap.h"
#include "MKProgramSettings.h"
#include "MKProjectSettings.h"
#include "MKScriptedUserInterface.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLocationMapDlg.h"
#include "PLMainForm.h"
#include "PLMainFormCore.h"
#include "PLModelDlg.h"
#include "PLProgramOptionsDlg.h"
#include "PLProgramSettings.h"
#include "PLProgramStartup.h"
#include "PLProjectSettingsPagedDlg.h"
#include "PLProjectTreeViewForm.h"
#include "PLSelectExcavationLevelDlg.h"
#include "PLToolboxForm.h"
#include "PLTreeActions.h"
#include "PyloraGallery.h"

namespace {

// The program's objects and one opened example, owned by the window that shows them.
class TExampleHolder : public QObject {
public:
    // A null name opens nothing. The program's objects exist all the same, which is enough for
    // windows that need no project.
    explicit TExampleHolder(const char* Example)
    {
        if (Example)
            core.OpenProject(pylora::gallery::ExampleFile(Example).string());
    }
    TPLGlobals* Project() const { return core.Project(); }
    TPLProgramStartup modules;
    TKScriptedUserInterface ui;
    TPLMainFormCore core{ui};
    // Kept here and not as a local of the window's factory, because the location map dialog is
    // built on this very object.
    TKLocationMap map;
};

// Makes the holder a Qt child of the window, so that the project is deleted with the window, after
// the derived window's own destructor has run.
template <class W>
W* Own(W* Window, TExampleHolder* Holder)
{
    Holder->setParent(Window);
    return Window;
}

// The left panel's tree and the input editor beside it, as the main window shows them.
QWidget* ProjectWindow(const char* Example, const std::function<void(TPLProjectTreeViewForm&)>& Select)
{
    // The tree and the editor are children of the splitter, the actions link them, and the holder
    // supplies the project. The callbacks have to be set before Connect and RebuildTree, since
    // those work through the actions.
    auto* holder = new TExampleHolder(Example);
    auto* window = new QSplitter;
    window->setWindowTitle(QString("Pylora - ") + Example);
    auto* tree = new TPLProjectTreeViewForm(window);
    auto* input = new TPLInputForm(window);
    // Makes the editor an ordinary child widget, so that it sits in the splitter and does not open
    // as a window of its own.
    input->setWindowFlags(Qt::Widget);
    auto* actions = new TPLTreeActions(*tree);
    // The actions are no child of the window, so they are deleted by hand. Qt emits destroyed
    // before it deletes the children, so the tree that the actions refer to still exists at that
    // moment.
    QObject::connect(window, &QObject::destroyed, [actions] { delete actions; });
    actions->Project = [holder] { return holder->Project(); };
    actions->HasInputFile = [holder] { return holder->core.ProjectOpen; };
    // Both callbacks return the one editor: it exists from the start, so there is nothing to
    // create on demand.
    actions->EnsureInputForm = [input] { return input; };
    actions->InputForm = [input] { return input; };
    actions->InputFormActive = [] { return true; };
    actions->Connect();
    actions->RebuildTree();
    window->addWidget(tree);
    window->addWidget(input);
    // The sizes follow the order in which the widgets were added, tree then editor, and add up to
    // the window width of 860.
    window->setSizes({220, 640});
    window->resize(860, 560);
    // Selecting comes last, when the tree has its nodes and its signals are connected, so that the
    // editor can follow the selection.
    Select(*tree);
    return Own(window, holder);
}

void SelectProfile(TPLProjectTreeViewForm& Tree)
{
    QTreeWidgetItem* profiles = Tree.FindNode("Profiles");
    // Takes the first profile. Without profiles it falls back to the Profiles node itself, which
    // is null when the tree has no such node.
    Tree.SelectNode(profiles && profiles->childCount() ? profiles->child(0) : profiles);
}

namespace fs = std::filesystem;

// The program's objects and a copy of one example in a temporary folder, for one window's life.
struct TProgramWithExample {
    explicit TProgramWithExample(const char* Example)
    {
        std::string templ = (fs::temp_directory_path() / "pylora-gallery-XXXXXX").string();
        // The name is completed in the buffer itself. Folder stays empty when the call fails, and
        // the destructor then removes nothing.
        if (::mkdtemp(templ.data())) Folder = templ;
        File = (Folder / Example).string();
        // The window opens this copy, so the example stays as it is even if the program saves.
        fs::copy_file(pylora::gallery::ExampleFile(Example), File);
        // Set here because this struct is built before the main form, which can then read the
        // settings in its constructor.
        ProgramSettings().IsEulaAccepted = true;
        ProgramSettings().ProjectOnStartup = 0;
        ProgramSettings().ShowTitlepanel = true;
        ProgramSettings().WindowWidth = 0;
    }
    ~TProgramWithExample()
    {
        // A failed removal ends up in ec and does not throw from the destructor.
        std::error_code ec;
        if (!Folder.empty()) fs::remove_all(Folder, ec);
    }
    TPLProgramStartup Modules;
    fs::path Folder;
    std::string File;
};

// The product's main window with an example open from its command line.
class ExampleProductMainForm : private TProgramWithExample, public TPLMainForm {
public:
    explicit ExampleProductMainForm(const char* Example, const char* Node)
        : TProgramWithExample(Example), TPLMainForm(TKCommandLine({File})), node_(Node)
    {
        resize(1000, 660);
    }
    void OpenStartupProject() override
    {
        TPLMainForm::OpenStartupProject();
        // The tree has the project's nodes only after the base class has opened it. A null node
        // keeps the selection as the program leaves it.
        if (node_) ProjectTree()->SelectNodeByCaption(node_);
    }
    void TerminateApplication(int) override {}

private:
    // The pointer is kept and the text is not copied; the callers below pass string literals or
    // null.
    const char* node_;
};

// A new project with the CPT of a GEF file imported, as the wizard leaves it on the profile's
// layers page (the materials toolbox open below the tree).
class ImportedProductMainForm : private TProgramWithExample, public TPLMainForm {
public:
    // The command line is empty, so no project is named on it. The base class is used here for its
    // settings, and its copy of the example stays unopened.
    ImportedProductMainForm() : TProgramWithExample("BearingPiles.pli"), TPLMainForm(TKCommandLine(std::vector<std::string>{}))
    {
        resize(1000, 660);
    }
    // The base class version is not called: a new project takes the place of the startup project,
    // and without one there is nothing to import into.
    void OpenStartupProject() override
    {
        if (!Core().FileNew()) return;
        // Two steps up, from the file to the examples folder and from there to the source folder,
        // then down to the test data.
        const fs::path gef = pylora::gallery::ExampleFile("BearingPiles.pli").parent_path().parent_path() /
                             "program" / "tests" / "data" / "site_a.gef";
        // Answers the import's request for files without a dialog, which would wait for a user.
        // The path is captured by value, and the hook is cleared right after the import so that
        // later requests are not answered with this file.
        FileDialogHook = [gef](const TPLFileRequest&) { return std::vector<std::string>{gef.string()}; };
        ImportCPTs();
        FileDialogHook = nullptr;
        // The tree must be rebuilt before the lookup below, or the imported profile might not be
        // among its nodes yet.
        TreeActions().RebuildTree();
        if (QTreeWidgetItem* profiles = ProjectTree()->FindNode("Profiles"); profiles && profiles->childCount())
            ProjectTree()->SelectNode(profiles->child(0));
    }
    void TerminateApplication(int) override {}
};

// A new project after an import of three files, one of them no CPT: the import's summary in
// the log window.
class ImportSummaryMainForm : private TProgramWithExample, public TPLMainForm {
public:
    ImportSummaryMainForm() : TProgramWithExample("BearingPiles.pli"), TPLMainForm(TKCommandLine(std::vector<std::string>{}))
    {
        resize(1000, 660);
    }
    // Starts from a new project, like the form above, but leaves the window as the import leaves
    // it, because the summary is what the picture is for.
    void OpenStartupProject() override
    {
        if (!Core().FileNew()) return;
        const fs::path data = pylora::gallery::ExampleFile("BearingPiles.pli").parent_path().parent_path() /
                              "program" / "tests" / "data";
        const fs::path notes = fs::temp_directory_path() / "pylora-gallery-notes.gef";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the import reads it. Its content, not its name, makes it the file without a
        // CPT.
        std::ofstream(notes, std::ios::binary) << "no CPT here\r\n";
        const std::vector<std::string> files = {(data / "site_a.gef").string(), (data / "site_a_again.gef").string(),
                                                notes.string()};
        // All three files are handed over in one answer, so that they are imported together and
        // share one summary.
        FileDialogHook = [files](const TPLFileRequest&) { return files; };
        ImportCPTs();
        FileDialogHook = nullptr;
        std::error_code ec;
        // Removed once the import has read it; a failure to remove is ignored.
        fs::remove(notes, ec);
    }
    void TerminateApplication(int) override {}
};

} // namespace

PYLORA_GALLERY_WINDOW(TPLMainFormImportedCPT) { return new ImportedProductMainForm; }

PYLORA_GALLERY_WINDOW(TPLMainFormImportSummary) { return new ImportSummaryMainForm; }

PYLORA_GALLERY_WINDOW(TPLMainForm) { return new ExampleProductMainForm("BearingPiles.pli", nullptr); }

PYLORA_GALLERY_WINDOW(TPLMainFormTensionPiles)
{
    return new ExampleProductMainForm("TensionPiles.pli", "Pile Types");
}

PYLORA_GALLERY_WINDOW(TPLMainFormShallowFoundations)
{
    return new ExampleProductMainForm("ShallowFoundations.pli", "Description");
}

PYLORA_GALLERY_WINDOW(ProductMainBearingPiles)
{
    return ProjectWindow("BearingPiles.pli", [](TPLProjectTreeViewForm& t) { t.SelectNodeByCaption("Description"); });
}

PYLORA_GALLERY_WINDOW(ProductMainTensionPiles)
{
    return ProjectWindow("TensionPiles.pli", [](TPLProjectTreeViewForm& t) { t.SelectNodeByCaption("Pile Types"); });
}

PYLORA_GALLERY_WINDOW(ProductMainShallowFoundations)
{
    return ProjectWindow("ShallowFoundations.pli", [](TPLProjectTreeViewForm& t) { t.SelectNodeByCaption("Loads"); });
}

PYLORA_GALLERY_WINDOW(ProductMainProfilePage)
{
    // Opens the page of the first profile, whereas the window below selects the Profiles node
    // itself and so gets the list of profiles.
    return ProjectWindow("BearingPiles.pli", SelectProfile);
}

PYLORA_GALLERY_WINDOW(ProductMainItemListProfiles)
{
    return ProjectWindow("BearingPiles.pli", [](TPLProjectTreeViewForm& t) { t.SelectNodeByCaption("Profiles"); });
}

PYLORA_GALLERY_WINDOW(TPLProjectTreeViewFormNoProject)
{
    // Built before the tree even though no project is opened, so that the program's objects exist
    // when the tree is constructed.
    auto* holder = new TExampleHolder(nullptr);
    auto* tree = new TPLProjectTreeViewForm;
    tree->resize(220, 300);
    return Own(tree, holder);
}

PYLORA_GALLERY_WINDOW(TPLModelDlg)
{
    auto* holder = new TExampleHolder("BearingPiles.pli");
    // The dialog takes the project's own foundation model by reference, so the example must have
    // opened and the holder must live as long as the dialog.
    return Own(new TPLModelDlg(*holder->Project()->FoundationModel, false), holder);
}

PYLORA_GALLERY_WINDOW(TPLSelectExcavationLevelDlg)
{
    auto* holder = new TExampleHolder("BearingPiles.pli");
    return Own(new TPLSelectExcavationLevelDlg(*holder->Project()), holder);
}

PYLORA_GALLERY_WINDOW(TPLToolboxForm)
{
    auto* holder = new TExampleHolder("BearingPiles.pli");
    auto* toolbox = new TPLToolboxForm;
    toolbox->SetSoilList(holder->Project()->SoilList);
    // Fills the toolbox from the soil list, so the list has to be set first.
    toolbox->FillMaterials();
    toolbox->resize(200, 260);
    return Own(toolbox, holder);
}

PYLORA_GALLERY_WINDOW(TPLProgramOptionsDlg)
{
    auto* holder = new TExampleHolder(nullptr);
    auto* dlg = new TPLProgramOptionsDlg(ProgramSettings());
    // The accessor returns the general settings type. The cast finds the product's settings behind
    // it and gives null if the object is of another type.
    dlg->SetProgramSettings(dynamic_cast<TPLProgramSettings*>(&ProgramSettings()));
    return Own(dlg, holder);
}

PYLORA_GALLERY_WINDOW(TPLLocationMapDlg)
{
    auto* holder = new TExampleHolder(nullptr);
    holder->map.FileName = "Site plan.jpg";
    // The map spans 155400 - 155000 = 400 across and 463300 - 463000 = 300 up, so Left stays below
    // Right and Bottom below Top.
    holder->map.Left = 155000;
    holder->map.Right = 155400;
    holder->map.Bottom = 463000;
    holder->map.Top = 463300;
    return Own(new TPLLocationMapDlg(holder->map), holder);
}

PYLORA_GALLERY_WINDOW(TPLProjectSettingsPagedDlg)
{
    auto* holder = new TExampleHolder("BearingPiles.pli");
    // Comes after the holder, so the settings are fetched with the example already open.
    auto* dlg = new TPLProjectSettingsPagedDlg(ProjectSettings());
    dlg->SetInitialPage(TPLProjectSettingsPagedDlg::TopViewFoundation);
    return Own(dlg, holder);
}

PYLORA_GALLERY_WINDOW(TPLProjectSettingsPagedDlgCPT)
{
    auto* holder = new TExampleHolder("BearingPiles.pli");
    auto* dlg = new TPLProjectSettingsPagedDlg(ProjectSettings());
    // Two pages are hidden before the initial page is chosen, and the chosen one is not among
    // them.
    dlg->HidePage(TPLProjectSettingsPagedDlg::TopViewFoundation);
    dlg->HidePage(TPLProjectSettingsPagedDlg::LoadSettlementCurve);
    dlg->SetInitialPage(TPLProjectSettingsPagedDlg::ViewCPTProfile);
    return Own(dlg, holder);
}
