/*
 * Draws the plan of a project's foundation with its CPTs and excavation lines, and works out the
 * limits, count texts and legend that go with it. DrawnModel tells the model, and small helpers
 * turn it into the matching position and type lists, or null where there are none. DrawTopView
 * sends pile models through DrawPiles, which gives positions their type before drawing them, and
 * draws footings directly. Drawing also writes to the project's own objects: position types, CPT
 * colours and, in the legend, edge pile marks.
 */
#include "PLTopViewDrawing.h"

#include <optional>
#include <algorithm>

#include "MKGraphSettings.h"
#include "MKGraphSurface.h"
#include "MKGraphSurfaceSymbols.h"
#include "MKLocationMap.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLResultWindowStrings.h"
#include "PLTypeDrawing.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

namespace {

// The model of the drawn project; none for a project without a model.
std::optional<TPLModel> DrawnModel(const TPLGlobals& P)
{
    if (!P.FoundationModel) return std::nullopt;
    return P.FoundationModel->GetModel();
}

// The first profile when its qc reduction follows Begemann (an excavation next to the group).
const TPLGeometry1D* ExcavationProfile(const TPLGlobals& P)
{
    // Only the first profile decides; the reduction type of later profiles has no influence on the
    // excavation lines or the limits.
    if (!P.Profiles || P.Profiles->Count() == 0) return nullptr;
    const TPLGeometry1D* first = P.Profiles->GetProfile(0);
    return first && first->QcReductionType == 1 ? first : nullptr;
}

// Null stands for a footing project, a project without a model and a missing list alike, so
// callers need one test. The const on P does not cover the list: it is returned writable, and the
// legend relies on that to update the edge pile marks.
TPLPositionPilesList* PilePositions(const TPLGlobals& P, std::optional<TPLModel> Model)
{
    return Model == TPLModel::BearingPiles ? P.BearingPilePositions.get() : Model == TPLModel::TensionPiles ? P.TensionPilePositions.get() : nullptr;
}

TPLTypeListBase* PileTypes(const TPLGlobals& P, std::optional<TPLModel> Model)
{
    if (Model == TPLModel::BearingPiles) return P.BearingPileTypes.get();
    if (Model == TPLModel::TensionPiles) return P.TensionPileTypes.get();
    return nullptr;
}

// Each pile type list keeps its own choice for the top view, so changing the model also changes
// the chosen type. A missing list gives -1, the same as no choice.
int MainGraphIndex(const TPLGlobals& P, std::optional<TPLModel> Model)
{
    if (Model == TPLModel::BearingPiles && P.BearingPileTypes) return P.BearingPileTypes->MainGraphType;
    if (Model == TPLModel::TensionPiles && P.TensionPileTypes) return P.TensionPileTypes->MainGraphType;
    return -1;
}

// The type chosen for the top view, null when none (or an index outside the list).
TPLBearingPileType* ChosenType(const TPLGlobals& P, std::optional<TPLModel> Model)
{
    const TPLTypeListBase* types = PileTypes(P, Model);
    const int index = MainGraphIndex(P, Model);
    // The stored index may no longer fit the list: with three types 0 to 2 are accepted, while -1
    // and 3 give null.
    if (!types || index < 0 || index >= types->Count()) return nullptr;
    return &types->GetType(index);
}

// Uses the same conditions as DrawCPTLocations, so the legend has a CPT row exactly when a symbol
// is drawn; keep the two in step.
bool AnyCPTDrawn(const TPLGlobals& P)
{
    if (!P.Profiles || !P.Profiles->DrawCPTLocations) return false;
    for (int i = 0; i < P.Profiles->Count(); ++i)
        if (P.Profiles->GetCPT(i)) return true;
    return false;
}

// A footing counts only when it has both a type and a load; one such footing is enough for the
// legend's load row.
bool AnyLoadDrawn(const TPLGlobals& P)
{
    if (!P.ShallowFoundationPositions) return false;
    for (int i = 0; i < P.ShallowFoundationPositions->Count(); ++i) {
        const TPLPosition& f = P.ShallowFoundationPositions->GetPosition(i);
        if (f.GetFoundationType() && f.GetLoad()) return true;
    }
    return false;
}

void DrawPiles(TKGraphSurface& G, TPLGlobals& P, TPLModel Model, const TPLTopViewStyle& Style)
{
    TPLPositionPilesList* positions = PilePositions(P, Model);
    const TPLBearingPileType* type = ChosenType(P, Model);
    // The chosen type replaces the type of every position in the project itself, not just in the
    // picture, and must be set before DrawPositions runs.
    if (positions && type)
        for (int i = positions->Count() - 1; i >= 0; --i)
            positions->GetPosition(i).SetFoundationType(type);
    // With no type chosen but all positions wanted, only positions without a type receive the
    // first one of the list; the others keep theirs.
    if (positions && !type && Style.AllPositions)
        if (const TPLTypeListBase* types = PileTypes(P, Model); types && types->Count() > 0)
            for (int i = 0; i < positions->Count(); ++i)
                if (!positions->GetPosition(i).GetFoundationType())
                    positions->GetPosition(i).SetFoundationType(&types->GetType(0));
    // Tension piles stay invisible on screen until a type is chosen.
    if (positions && (Model == TPLModel::BearingPiles || type || Style.AllPositions))
        positions->DrawPositions(G, PositionNamesShown(Style), PositionColour(Style.Emphasis), Model);
    // CPTs and excavation lines do not depend on the test above, so they are drawn even while
    // tension piles stay hidden.
    DrawCPTLocations(G, P, Style);
    DrawExcavation(G, P, PositionColour(Style.Emphasis));
}

} // namespace

TColor PositionColour(int Emphasis)
{
    return Emphasis == kEmphasisPlan || Emphasis == kEmphasisBoth ? clBlack : kTopViewGrey;
}

TColor CPTColour(int Emphasis)
{
    return Emphasis == kEmphasisCPTs || Emphasis == kEmphasisBoth ? clBlack : kTopViewGrey;
}

// Names need the same emphasis that makes the positions black, so a greyed plan loses its
// numbering even when numbering is switched on.
bool PositionNamesShown(const TPLTopViewStyle& Style)
{
    return (Style.Emphasis == kEmphasisPlan || Style.Emphasis == kEmphasisBoth) && Style.PileNumberingOn;
}

bool CPTNamesShown(const TPLTopViewStyle& Style)
{
    return (Style.Emphasis == kEmphasisCPTs || Style.Emphasis == kEmphasisBoth) && Style.CPTTitlesOn;
}

void DrawTopView(TKGraphSurface& G, TPLGlobals& P, const TPLTopViewStyle& Style)
{
    // A project without a model takes the case of whatever ModelFromDigit makes of -1; the limits
    // and count texts have no such substitute.
    switch (DrawnModel(P).value_or(ModelFromDigit(-1))) {
    case TPLModel::BearingPiles: DrawPiles(G, P, TPLModel::BearingPiles, Style); break;
    case TPLModel::TensionPiles: DrawPiles(G, P, TPLModel::TensionPiles, Style); break;
    case TPLModel::ShallowFoundations:
        if (P.ShallowFoundationPositions)
            P.ShallowFoundationPositions->DrawPositions(G, PositionNamesShown(Style), PositionColour(Style.Emphasis));
        DrawCPTLocations(G, P, Style);
        break;
    default: break;
    }
}

void DrawCPTLocations(TKGraphSurface& G, TPLGlobals& P, const TPLTopViewStyle& Style)
{
    if (!P.Profiles || !P.Profiles->DrawCPTLocations) return;
    const TColor colour = CPTColour(Style.Emphasis);
    const bool names = CPTNamesShown(Style);
    for (int i = 0; i < P.Profiles->Count(); ++i) {
        TPLCPTData* cpt = P.Profiles->GetCPT(i);
        // A profile can be without a CPT, so the number of symbols may be lower than the number of
        // profiles.
        if (!cpt) continue;
        if (cpt->TopView) cpt->TopView->Color = colour;
        DrawCPTSymbolAt(G, cpt->XLocal, cpt->YLocal, cpt->Selected, colour, names ? cpt->GetName() : std::string(),
                        TKSymbolLabel::Below);
    }
    // The CPTs keep black as their own colour whatever the picture drew them in.
    for (int i = 0; i < P.Profiles->Count(); ++i)
        if (TPLCPTData* cpt = P.Profiles->GetCPT(i); cpt && cpt->TopView) cpt->TopView->Color = clBlack;
}

// Draws a vertical line on either side of the pile group and a dash-dot axis midway. With limits x
// 0 to 10 and y 0 to 6, d = 0.4 and e = 2, xL is 1.2 and xR 8.8, so the sides stand at -0.8 and
// 10.8, the axis at 5, and all run from y -2 to 8.
void DrawExcavation(TKGraphSurface& G, const TPLGlobals& P, TColor Colour)
{
    const std::optional<TPLModel> model = DrawnModel(P);
    const TPLGeometry1D* profile = ExcavationProfile(P);
    const TPLPositionPilesList* positions = PilePositions(P, model);
    // A footing plan ends here too, since PilePositions has no list for it.
    if (!profile || !positions || positions->Count() == 0) return;
    // The diameter of the first position serves for both sides, whatever the other piles measure.
    const double d = positions->GetPosition(0).GetEquivalentBaseDiameter();
    const double e = profile->DistanceEdgePileToExcavation;
    const double xL = positions->GetMinX() + 1 + d / 2;
    const double xR = positions->GetMaxX() - 1 - d / 2;
    const double yB = positions->GetMinY();
    const double yT = positions->GetMaxY();
    // The pen is saved here and put back at the end, otherwise later drawing on this surface would
    // inherit the colour, width and dash-dot style.
    const TColor pen = G.ColorCanvasForeground;
    const int width = G.LineWidth;
    const int style = G.LineStyle;
    G.ColorCanvasForeground = Colour;
    G.LineWidth = 3;
    G.MoveTo(xL - e, yB - e);
    G.LineTo(xL - e, yT + e);
    G.MoveTo(xR + e, yB - e);
    G.LineTo(xR + e, yT + e);
    G.LineWidth = 1;
    G.LineStyle = 3; // dash-dot
    G.MoveTo((xL + xR) / 2, yB - e);
    G.LineTo((xL + xR) / 2, yT + e);
    G.ColorCanvasForeground = pen;
    G.LineWidth = width;
    G.LineStyle = style;
}

// Gathers what CalculateTopViewLimits needs without drawing anything. The CPTs take part whether
// or not DrawCPTLocations is on, so switching them off does not change the extents.
TPLTopViewExtents GetTopViewExtents(const TPLGlobals& P, const TKGraphSettings& S, bool IncludeLocationMap)
{
    TPLTopViewExtents e;
    e.Fallback = {S.LimitLeft, S.LimitRight, S.LimitBottom, S.LimitTop};
    if (const TPLGeometry1D* profile = ExcavationProfile(P)) e.Extra = profile->DistanceEdgePileToExcavation;
    const std::optional<TPLModel> model = DrawnModel(P);
    // Every model's plan shows the CPTs of the profiles, so they take part in every model's
    // limits: a footing plan bounded by its footings alone would leave them out of view.
    const int profileCount = model.has_value() && P.Profiles ? P.Profiles->Count() : 0;
    for (int i = 0; i < profileCount; ++i)
        if (const TPLCPTData* cpt = P.Profiles->GetCPT(i)) e.CPTs.push_back({cpt->XLocal, cpt->YLocal});
    // The rectangle starts reversed, left 1e9 and right -1e9, which marks it as empty: taking the
    // minimum and maximum with a point at 5 would give 5 on both sides. It stays so when there are
    // no piles or footings.
    e.Items = {1e9, -1e9, 1e9, -1e9};
    if (model == TPLModel::BearingPiles || model == TPLModel::TensionPiles) {
        const TPLPositionPilesList* positions = PilePositions(P, model);
        const int positionCount = positions ? positions->Count() : 0;
        e.HasItems = positionCount > 0 || profileCount > 0;
        if (positionCount > 0)
            e.Items = {positions->GetMinX(), positions->GetMaxX(), positions->GetMinY(), positions->GetMaxY()};
    } else if (model == TPLModel::ShallowFoundations) {
        // No excavation next to a footing plan.
        e.Extra = 0.0;
        const TPLPositionSFList* f = P.ShallowFoundationPositions.get();
        // A list with footings still counts as empty when its limits come out reversed, such as
        // 1e9 and -1e9.
        const bool footings = f && f->Count() > 0 && f->GetMinX() <= f->GetMaxX();
        e.HasItems = footings || profileCount > 0;
        if (footings) e.Items = {f->GetMinX(), f->GetMaxX(), f->GetMinY(), f->GetMaxY()};
    }
    if (IncludeLocationMap && P.LocationMap) {
        std::string name = P.LocationMap->FileName;
        // Strips leading blanks; for a name of blanks only, find_first_not_of gives npos and the
        // whole name is erased, so no map is taken.
        name.erase(0, name.find_first_not_of(" \t"));
        if (!name.empty()) {
            const TKLocationMap& m = *P.LocationMap;
            // The map's sides may be stored in either order: Top 2 with Bottom 8 and Top 8 with
            // Bottom 2 both give 2 and 8.
            e.Map = TPLPlanRect{std::min(m.Left, m.Right), std::max(m.Left, m.Right), std::min(m.Top, m.Bottom),
                                std::max(m.Top, m.Bottom)};
        }
    }
    return e;
}

TPLPlanRect GetTopViewLimits(const TPLGlobals& P, const TKGraphSettings& S, bool IncludeLocationMap)
{
    return CalculateTopViewLimits(GetTopViewExtents(P, S, IncludeLocationMap));
}

void GetTopViewCountTexts(const TPLGlobals& P, std::string& Label1, std::string& Label2)
{
    const std::optional<TPLModel> model = DrawnModel(P);
    // Both labels are cleared first, so a footing project leaves Label2 empty and a project
    // without a model leaves both empty instead of showing old text.
    Label1.clear();
    Label2.clear();
    if (model == TPLModel::BearingPiles || model == TPLModel::TensionPiles) {
        const TPLPositionPilesList* positions = PilePositions(P, model);
        Label1 = UIText(SPLNumberOfPiles) + std::to_string(positions ? positions->Count() : 0);
        Label2 = UIText(SPLNumberOfCPTs) + std::to_string(P.Profiles ? P.Profiles->Count() : 0);
    } else if (model == TPLModel::ShallowFoundations) {
        Label1 = UIText(SPLNumberOfElements) +
                 std::to_string(P.ShallowFoundationTypes ? P.ShallowFoundationTypes->Count() : 0);
    }
}

// Lays out rows of a symbol with its text to the right. The pen colour is put back after each
// symbol, but the font and text alignment stay changed on return, so the caller must set its own.
void DrawTopViewLegend(TKGraphSurface& G, const TPLGlobals& P)
{
    const std::optional<TPLModel> model = DrawnModel(P);
    G.TextAlign = taLeft | taBottom;
    G.FontDraw.Name = "Arial";
    G.FontDraw.Size = 10;
    G.FontDraw.Bold = false;
    const double x0 = G.TextWidth("W");
    const double x1 = x0 + G.TextWidth("WWWW");
    // The heading is measured at size 10 and s at size 8, so each measurement must follow its own
    // font setting. With s = 12 each row moves y by 18 and centres its symbol 6 before the text's
    // bottom line.
    double y = 1.5 * G.TextHeight("Legend");
    G.Text(UIText(SPLLegend), x0, y);
    G.FontDraw.Size = 8;
    const double s = G.TextHeight("Wq");
    // Symbols are centred in the column before the texts: with W 10 wide and WWWW 40, x0 is 10, x1
    // is 50 and cx is 30.
    const double cx = (x0 + x1) / 2;
    const TColor pen = G.ColorCanvasForeground;
    // A legend names only what the plan shows: a row for edge piles and one for middle piles only
    // when there are such piles, the load point only when a footing carries a load, the CPT only
    // when CPTs are drawn.
    TPLPositionPilesList* piles = PilePositions(P, model);
    bool edgePiles = false, middlePiles = false;
    if (piles && model == TPLModel::BearingPiles) {
        // The marks are renewed before they are read, since positions may have moved since the
        // last update.
        piles->UpdateEdgePiles();
        for (int i = 0; i < piles->Count(); ++i) (piles->GetPosition(i).IsEdgePile ? edgePiles : middlePiles) = true;
    } else if (piles) {
        // Tension piles are not split into edge and middle; edgePiles then just means that there
        // are piles, and their single row shows the plain type name.
        edgePiles = piles->Count() > 0;
    }
    if (model == TPLModel::BearingPiles || model == TPLModel::TensionPiles) {
        TPLBearingPileType* type = ChosenType(P, model);
        if (type && (edgePiles || middlePiles)) {
            // The type is the project's own object and is recoloured for each row, so its colour
            // is kept here and restored after the rows.
            const TColor typeColour = type->ForegroundColor;
            if (edgePiles) {
                y += 1.5 * s;
                type->ForegroundColor = clBlack;
                DrawFoundationType(G, *type, false, "", cx, y - 0.5 * s, 0.0, nullptr, false);
                // Drawing the symbol may change pen and alignment, so both are set again before
                // the row's text.
                G.ColorCanvasForeground = pen;
                G.TextAlign = taLeft | taBottom;
                G.Text(model == TPLModel::BearingPiles ? type->GetName() + " (" + UIText(SPLEdgePile) + ")" : type->GetName(), x1, y);
            }
            if (model == TPLModel::BearingPiles && middlePiles) {
                y += 1.5 * s;
                type->ForegroundColor = kEnclosedPileColor;
                DrawFoundationType(G, *type, false, "", cx, y - 0.5 * s, 0.0, nullptr, false);
                G.ColorCanvasForeground = pen;
                G.TextAlign = taLeft | taBottom;
                G.Text(type->GetName() + " (" + UIText(SPLMiddlePile) + ")", x1, y);
            }
            type->ForegroundColor = typeColour;
        }
    } else if (model == TPLModel::ShallowFoundations && AnyLoadDrawn(P)) {
        y += 1.5 * s;
        DrawLoadPoint(G, cx, y - 0.5 * s);
        G.ColorCanvasForeground = pen;
        G.TextAlign = taLeft | taBottom;
        G.Text(UIText(SPLLoadWord), x1, y);
    }
    // The CPT row comes last and applies to every model, even when no pile type is chosen.
    if (!AnyCPTDrawn(P)) return;
    // One and a half rows: the CPT symbol is taller than a text line.
    y += 1.5 * s;
    DrawCPTSymbolAt(G, cx, y - 0.5 * s, false, clBlack, std::string());
    G.ColorCanvasForeground = pen;
    G.TextAlign = taLeft | taBottom;
    G.Text("CPT", x1, y);
}
