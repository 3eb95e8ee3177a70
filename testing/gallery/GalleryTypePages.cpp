// The type editors with a type of the example projects: a bearing-pile type, one made a
// user-defined pile type on an enlarged base, a tension-pile type and a shallow foundation type.
#include <QObject>

#include "MKScriptedUserInterface.h"
#include "PLBearingPileTypeList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLTypeBPDlg.h"
#include "PLTypeSFDlg.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PyloraGallery.h"

namespace {

// The program's objects and one opened example, owned by the window that shows them.
class TTypeExample : public QObject {
public:
    explicit TTypeExample(const char* Example) { core.OpenProject(pylora::gallery::ExampleFile(Example).string()); }
    TPLGlobals* Project() const { return core.Project(); }
    TPLProgramStartup modules;
    TKScriptedUserInterface ui;
    TPLMainFormCore core{ui};
};

template <class Dlg>
QWidget* Editor(const char* Example, int Model, const std::function<TPLBearingPileType*(TPLGlobals&)>& Pick)
{
    auto* example = new TTypeExample(Example);
    auto* dlg = new Dlg;
    example->setParent(dlg);
    TPLGlobals* p = example->Project();
    dlg->BindToProject(p, p ? Pick(*p) : nullptr, ModelFromDigit(Model));
    dlg->resize(980, 620);
    return dlg;
}

} // namespace

PYLORA_GALLERY_WINDOW(TPLTypeBPDlg)
{
    return Editor<TPLTypeBPDlg>("BearingPiles.pli", 0,
                                [](TPLGlobals& p) { return &p.BearingPileTypes->GetType(1); });
}

PYLORA_GALLERY_WINDOW(TPLTypeBPDlgUserDefined)
{
    return Editor<TPLTypeBPDlg>("BearingPiles.pli", 0, [](TPLGlobals& p) {
        TPLBearingPileType& t = p.BearingPileTypes->GetType(2);
        t.Shape = psRoundEnl;
        t.RoundEnlBaseDiameter = 0.6;
        t.RoundEnlPileDiameter = 0.4;
        t.RoundEnlBaseHeight = 0.5;
        t.PileType = 25;
        t.PileClassPileType = 27;
        t.PileClassFactor = 0.65;
        t.Material = pmUserDefined;
        t.ElasticityModulus = 3.0e7;
        t.SlipLayer = slBitumen;
        t.OverruleS = true;
        t.FactorS = 0.9;
        return &t;
    });
}

PYLORA_GALLERY_WINDOW(TPLTypeBPDlgTension)
{
    return Editor<TPLTypeBPDlg>("TensionPiles.pli", 1, [](TPLGlobals& p) {
        TPLBearingPileType& t = p.TensionPileTypes->GetType(0);
        return &t;
    });
}

PYLORA_GALLERY_WINDOW(TPLTypeSFDlg)
{
    return Editor<TPLTypeSFDlg>("ShallowFoundations.pli", 2,
                                [](TPLGlobals& p) { return &p.ShallowFoundationTypes->GetType(0); });
}
