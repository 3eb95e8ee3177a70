// The CPT view in its three kinds and the profile pages with the example projects open: the
// excavation page in the input editor beside the project tree, the construction sequence page,
// the CPT value tables and the copy profile data dialog.
#include <functional>

#include <QHBoxLayout>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "MKCPTClassification.h"
#include "MKNumEdit.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKScriptedUserInterface.h"
#include "MKUserInterface.h"
#include "PLCPTClassificationMethodDialog.h"
#include "PLCPTEditDlg.h"
#include "PLCPTForm.h"
#include "PLCPTShowReducedValuesDlg.h"
#include "PLCPTViewDlg.h"
#include "PLCopyProfileDataDlg.h"
#include "PLExcavationForm.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLSummaryPressuresPage.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLProjectTreeViewForm.h"
#include "PLTreeActions.h"
#include "PyloraGallery.h"

namespace {

// The program's objects and one opened example, owned by the window that shows them.
class TCPTExample : public QObject {
public:
    // Runs after the members below are built, so the project opens in a core that already has its
    // modules and user interface.
    explicit TCPTExample(const char* Example) { core.OpenProject(pylora::gallery::ExampleFile(Example).string()); }
    TPLGlobals& Project() const { return *core.Project(); }
    // Index must be an existing profile: the pointer is dereferenced unchecked, and the reference
    // lasts no longer than this object.
    TPLGeometry1DWithCPT& Item(int Index) const { return *Project().Profiles->GetItem(Index); }
    // Declaration order matters: scope and core both take ui by reference, so ui is built before
    // them and destroyed after them.
    TPLProgramStartup modules;
    TKScriptedUserInterface ui;
    TKUserInterfaceScope scope{ui};
    TPLMainFormCore core{ui};
};

// Ties the example's life to the window by making it a QObject child. Call it last: Qt deletes
// children in the order they were added, so widgets added earlier go while the project they point
// to still exists.
template <class W> W* Own(W* Window, TCPTExample* Example)
{
    Example->setParent(Window);
    return Window;
}

// Kind is 0 for the profile, 1 for the pressures and 2 for the excavation. The view shows the
// first profile; Prepare may change it in memory beforehand.
QWidget* CPTView(const char* Example, int Kind, const std::function<void(TPLGeometry1DWithCPT&)>& Prepare = {})
{
    auto* example = new TCPTExample(Example);
    TPLGeometry1DWithCPT& item = example->Item(0);
    // An empty std::function would throw when called.
    if (Prepare)
        Prepare(item);
    auto* view = new TPLCPTViewDlg(nullptr, example->Project().Profiles.get());
    view->setWindowFlags(Qt::Window);
    view->SetProject(&example->Project());
    view->SetViewKind(Kind);
    view->SetProfileItem(&item);
    view->resize(672, 776);
    return Own(view, example);
}

// The project tree and the input editor beside it, as the main window shows them.
QWidget* ProjectWindow(const char* Example, const char* Node, const std::function<void(TPLGlobals&)>& Prepare = {})
{
    auto* example = new TCPTExample(Example);
    // Changes come before the tree and the editor exist, so both start from the changed project.
    if (Prepare)
        Prepare(example->Project());
    auto* window = new QSplitter;
    window->setWindowTitle(QString("Pylora - ") + Example);
    auto* tree = new TPLProjectTreeViewForm(window);
    auto* input = new TPLInputForm(window);
    // As a plain child widget the editor stays inside the splitter instead of opening as a window
    // of its own.
    input->setWindowFlags(Qt::Widget);
    input->SetProject(&example->Project());
    auto* actions = new TPLTreeActions(*tree);
    // The actions get no parent here. Qt emits destroyed before it deletes the children, so they
    // go while the tree and the example they refer to still live.
    QObject::connect(window, &QObject::destroyed, [actions] { delete actions; });
    actions->Project = [example] { return &example->Project(); };
    actions->HasInputFile = [] { return true; };
    // The editor exists already, so both callbacks return the same one and none is created on
    // demand.
    actions->EnsureInputForm = [input] { return input; };
    actions->InputForm = [input] { return input; };
    actions->InputFormActive = [] { return true; };
    actions->Connect();
    actions->RebuildTree();
    // The order of adding gives the tree the left pane, and setSizes follows it: 220 + 900 = 1120,
    // the window's width, from which the splitter handle also takes its share.
    window->addWidget(tree);
    window->addWidget(input);
    window->setSizes({220, 900});
    window->resize(1120, 720);
    // Comes last: the node must be in the rebuilt tree and the actions connected for the selection
    // to reach the editor.
    tree->SelectNodeByCaption(Node);
    return Own(window, example);
}

} // namespace

PYLORA_GALLERY_WINDOW(TPLCPTViewDlgProfile) { return CPTView("BearingPiles.pli", 0); }

PYLORA_GALLERY_WINDOW(TPLCPTViewDlgPressures) { return CPTView("BearingPiles.pli", 1); }

PYLORA_GALLERY_WINDOW(TPLCPTViewDlgExcavation)
{
    return CPTView("BearingPiles.pli", 2, [](TPLGeometry1DWithCPT& Item) {
        Item.Profile->ExcavationLevel = -3.0;
        Item.Profile->QcReductionType = 1;
        Item.Profile->DistanceEdgePileToExcavation = 2.0;
    });
}

PYLORA_GALLERY_WINDOW(TPLCPTViewDlgTensionPiles) { return CPTView("TensionPiles.pli", 0); }

PYLORA_GALLERY_WINDOW(TPLCPTViewDlgShallowFoundations) { return CPTView("ShallowFoundations.pli", 0); }

PYLORA_GALLERY_WINDOW(TPLExcavationForm)
{
    return ProjectWindow("BearingPiles.pli", "Excavation");
}

PYLORA_GALLERY_WINDOW(TPLExcavationFormManual)
{
    return ProjectWindow("BearingPiles.pli", "Excavation", [](TPLGlobals& Project) {
        // Changes each profile, not just the first. With five layers the reductions become 20, 20,
        // 10, 10, 10.
        for (int i = 0; i < Project.Profiles->Count(); ++i) {
            TPLGeometry1D& p = *Project.Profiles->GetProfile(i);
            p.ExcavationLevel = -3.0;
            p.QcReductionType = 2;
            for (int k = 0; k < p.GetLayerCount(); ++k)
                p.SetQcReduction(k, k < 2 ? 20.0 : 10.0);
        }
    });
}

PYLORA_GALLERY_WINDOW(TPLCPTForm) { return ProjectWindow("BearingPiles.pli", "Construction Sequence"); }

PYLORA_GALLERY_WINDOW(TPLCPTEditDlg)
{
    auto* example = new TCPTExample("BearingPiles.pli");
    auto* dialog = new TPLCPTEditDlg;
    TPLGeometry1DWithCPT& item = example->Item(0);
    // With level 1 at -0.5 the ground level becomes -0.3. It is set before SetCPT so that the
    // dialog receives the changed CPT.
    item.CPT->GroundLevel = item.CPT->GetLevel(1) + 0.2; // shows the ground-level panel
    dialog->SetCPT(item.CPT.get());
    return Own(dialog, example);
}

PYLORA_GALLERY_WINDOW(TPLCPTShowReducedValuesDlg)
{
    auto* example = new TCPTExample("BearingPiles.pli");
    TPLGeometry1DWithCPT& item = example->Item(0);
    item.Profile->ExcavationLevel = -3.0;
    // This view is never shown; it serves to work out the reduced CPT for the dialog.
    auto* view = new TPLCPTViewDlg(nullptr, example->Project().Profiles.get());
    view->SetProject(&example->Project());
    view->SetViewKind(2);
    view->SetProfileItem(&item);
    view->RefreshExcavationView();
    auto* dialog = new TPLCPTShowReducedValuesDlg;
    // The pointer stays owned by the view's drawing, so the view must live as long as the dialog
    // uses it.
    dialog->SetCPT(view->Drawing().ReducedCPT.get());
    // Parenting the view before Own also lets it go before the example.
    view->setParent(dialog);
    // Without an explicit hide, the child would appear together with the dialog.
    view->hide();
    return Own(dialog, example);
}

PYLORA_GALLERY_WINDOW(TPLCopyProfileDataDlg)
{
    auto* example = new TCPTExample("BearingPiles.pli");
    auto* dialog = new TPLCopyProfileDataDlg;
    dialog->Profiles = example->Project().Profiles.get();
    // The current profile is an element of the list given above, and both stay owned by the
    // example.
    dialog->Current = &example->Item(0);
    return Own(dialog, example);
}

PYLORA_GALLERY_WINDOW(TPLGeometry1DInputGraph) { return ProjectWindow("BearingPiles.pli", "CPT-01"); }

PYLORA_GALLERY_WINDOW(TPLGeometry1DInputGraphTensionPiles) { return ProjectWindow("TensionPiles.pli", "CPT-01"); }

PYLORA_GALLERY_WINDOW(TPLCPTClassificationMethodDialog)
{
    auto* example = new TCPTExample("BearingPiles.pli");
    auto* dialog = new TPLCPTClassificationMethodDialog;
    // The rules come from CPTClassification(), not from the opened project, and are passed by
    // address.
    dialog->Rules = &CPTClassification().UserRules();
    dialog->DefaultModelIndex = 0;
    dialog->StressDependent = true;
    // Names keep the order of the soil list, so position i names soil i.
    for (int i = 0; i < example->Project().SoilList->Count(); ++i)
        dialog->SoilNames.push_back(example->Project().SoilList->GetSoil(i).GetName());
    return Own(dialog, example);
}

PYLORA_GALLERY_WINDOW(TPLSummaryPressuresPage)
{
    // Index 2 is the third tab. The zero timer fires once the event loop runs, and having the
    // editor as its context cancels it if the editor is deleted first.
    QWidget* window = ProjectWindow("BearingPiles.pli", "CPT-01");
    // The tab is chosen once the window is on the screen, as a user does.
    if (auto* input = window->findChild<TPLInputForm*>())
        QTimer::singleShot(0, input, [input] { input->MainPageControl()->setCurrentIndex(2); });
    return window;
}
