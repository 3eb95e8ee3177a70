// The grid pages in the input editor with the example projects open (pile tables, foundation
// plan, slopes, a load, materials), the pile-grid dialogs in both modes and the NEN 9997-1
// Table 2.b dialog.
#include <functional>

#include <QObject>

#include "MKScriptedUserInterface.h"
#include "PLAddMatrixDlg.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoads.h"
#include "PLMainFormCore.h"
#include "PLNEN9997TableDlg.h"
#include "PLPileGrid.h"
#include "PLProgramStartup.h"
#include "PLSlopes.h"
#include "PyloraGallery.h"

namespace {

// The program's objects and one opened example, owned by the window that shows them.
class TGridExample : public QObject {
public:
    // The body runs after the members below have been built in the order they are declared. The
    // core is constructed from ui, so ui must stay declared before it, and destruction goes the
    // other way, core first.
    explicit TGridExample(const char* Example) { core.OpenProject(pylora::gallery::ExampleFile(Example).string()); }
    TPLGlobals* Project() const { return core.Project(); }
    TPLProgramStartup modules;
    TKScriptedUserInterface ui;
    TPLMainFormCore core{ui};
};

// The holder becomes a Qt child of the window. A widget deletes its children in the QWidget
// destructor, after the destructor of the derived window has run, so the project is still there
// while the window takes itself down. The window comes back with its own type, so the call can
// close a return statement.
template <class W> W* Own(W* Window, TGridExample* Holder)
{
    Holder->setParent(Window);
    return Window;
}

// The input editor showing one page of an example.
QWidget* InputPage(const char* Example, const char* Caption, const std::function<void(TPLInputForm&, TPLGlobals&)>& Show,
                   int Width = 860, int Height = 420)
{
    auto* holder = new TGridExample(Example);
    auto* input = new TPLInputForm;
    input->SetProject(holder->Project());
    input->setWindowTitle(Caption);
    input->resize(Width, Height);
    // The page is shown last, when the editor has its project and its size. The project is
    // dereferenced here, so the example must have opened.
    Show(*input, *holder->Project());
    return Own(input, holder);
}

// Shared by the three pile-grid dialogs, so that their pictures differ by mode and model and not
// by the numbers: 3 by 2 piles, 2.0 and 1.5 apart, starting at (10, 20).
TPLAddMatrix GridSettings()
{
    TPLAddMatrix s;
    s.StartX = 10;
    s.StartY = 20;
    s.DistanceX = 2.0;
    s.DistanceY = 1.5;
    s.NumberX = 3;
    s.NumberY = 2;
    s.PileHead = -1.0;
    s.LoadGT1 = 600;
    s.LoadGT2 = 450;
    return s;
}

} // namespace

PYLORA_GALLERY_WINDOW(TPLPilePropertiesBPTableDlg)
{
    return InputPage("BearingPiles.pli", "Foundation Plan - Pile Properties",
                     [](TPLInputForm& f, TPLGlobals&) { f.ShowPileProperties(TPLModel::BearingPiles); });
}

PYLORA_GALLERY_WINDOW(TPLPilePropertiesTPCURTableDlg)
{
    // The wider 980 replaces the default width of 860; the height keeps its default of 420.
    return InputPage("TensionPiles.pli", "Foundation Plan - Pile Properties",
                     [](TPLInputForm& f, TPLGlobals&) { f.ShowPileProperties(TPLModel::TensionPiles); }, 980);
}

PYLORA_GALLERY_WINDOW(TPLPositionsTableDlg)
{
    return InputPage("ShallowFoundations.pli", "Foundation Plan",
                     [](TPLInputForm& f, TPLGlobals&) { f.ShowFoundationPlan(); });
}

PYLORA_GALLERY_WINDOW(TPLSlopeTableDlg)
{
    return InputPage("ShallowFoundations.pli", "Slopes", [](TPLInputForm& f, TPLGlobals& p) {
        // Each row holds berm width, slope length and slope height, so the first slope gets 1.5,
        // 4.0 and 2.0.
        const double values[][3] = {{1.5, 4.0, 2.0}, {0.0, 6.0, 3.0}};
        const char* names[] = {"Ditch north", "Canal bank"};
        for (int i = 0; i < 2; ++i) {
            p.Slopes->AddNew(-1);
            // The new slope is fetched as the last item, Count() - 1, which relies on AddNew(-1)
            // putting it at the end of the list.
            TPLSlope& s = p.Slopes->GetSlope(p.Slopes->Count() - 1);
            s.SetName(names[i]);
            s.BermWidth = values[i][0];
            s.SlopeLength = values[i][1];
            s.SlopeHeight = values[i][2];
        }
        // Renumbered once, after both slopes are in and before the page reads them.
        p.Slopes->Renumber();
        f.ShowSlopes();
    });
}

PYLORA_GALLERY_WINDOW(TPLLoadDlg)
{
    return InputPage("ShallowFoundations.pli", "Loads", [](TPLInputForm& f, TPLGlobals& p) {
        if (p.Loads->Empty())
            p.Loads->AddNew(-1);
        // Item 0 must exist, which is why a load is added above when the example has none.
        f.ShowLoad(&p.Loads->GetLoad(0));
    }, 900, 400);
}

PYLORA_GALLERY_WINDOW(TPLSoilTableDlg)
{
    return InputPage("BearingPiles.pli", "Soil - Materials", [](TPLInputForm& f, TPLGlobals&) { f.ShowMaterials(); },
                     1000, 520);
}

PYLORA_GALLERY_WINDOW(TPLSoilTableDlgShallowFoundations)
{
    return InputPage("ShallowFoundations.pli", "Soil - Materials",
                     [](TPLInputForm& f, TPLGlobals&) { f.ShowMaterials(); }, 1100, 520);
}

PYLORA_GALLERY_WINDOW(TPLAddMatrixDlg)
{
    auto* holder = new TGridExample("BearingPiles.pli");
    // A local: the address passed below is good until this function returns, while the profile
    // list belongs to the project and lives as long as the holder.
    const TPLAddMatrix s = GridSettings();
    return Own(new TPLAddMatrixDlg(nullptr, holder->Project()->Profiles.get(), true, 2, &s), holder);
}

PYLORA_GALLERY_WINDOW(TPLAddMatrixDlgEditAll)
{
    auto* holder = new TGridExample("BearingPiles.pli");
    const TPLAddMatrix s = GridSettings();
    // The false is the one difference from the dialog above; it selects the mode for editing
    // existing piles.
    return Own(new TPLAddMatrixDlg(nullptr, holder->Project()->Profiles.get(), false, 2, &s), holder);
}

PYLORA_GALLERY_WINDOW(TPLAddMatrixCURDlg)
{
    auto* holder = new TGridExample("TensionPiles.pli");
    TPLAddMatrix s = GridSettings();
    s.UseRelative = true;
    s.MaxLoad = 150;
    s.MinLoad = -40;
    // The relative level needs the name of a profile. The first one is taken, and with an empty
    // list the field keeps its default.
    if (!holder->Project()->Profiles->Empty())
        s.RelativeProfile = holder->Project()->Profiles->GetItem(0)->GetName();
    return Own(new TPLAddMatrixCURDlg(nullptr, holder->Project()->Profiles.get(), true, 4, &s), holder);
}

PYLORA_GALLERY_WINDOW(TPLNEN9997TableDlg)
{
    auto* holder = new TGridExample("ShallowFoundations.pli");
    auto* dlg = new TPLNEN9997TableDlg;
    // The dialog works on the soil list of the opened project, so the holder has to live as long
    // as the dialog does.
    dlg->Target = holder->Project()->SoilList;
    dlg->Model = TPLModel::ShallowFoundations;
    return Own(dlg, holder);
}

PYLORA_GALLERY_WINDOW(TPLNEN9997TableDlgBearingPiles)
{
    auto* holder = new TGridExample("BearingPiles.pli");
    auto* dlg = new TPLNEN9997TableDlg;
    dlg->Target = holder->Project()->SoilList;
    dlg->Model = TPLModel::BearingPiles;
    return Own(dlg, holder);
}
