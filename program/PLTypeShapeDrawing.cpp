/*
 * Draws a type as a small picture scaled from its own dimensions. For a pile, the fields of the
 * requested shape are first reduced to a common side view; if its widths cannot be drawn, the
 * whole type is replaced by an example and reduced again. The world limits are then set and zoomed
 * to, and only after that are the side view and, to its right, the plan drawn. A shallow
 * foundation takes a shorter path with the plan alone. Limits and drawing compute the same
 * proportions separately, so the two must be changed together.
 */
#include "PLTypeShapeDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "PLBearingPileType.h"
#include "PLTypeDrawing.h"
#include "PLTypeEditorRules.h"

namespace {

// Refuses NaN, infinities, zero, negatives and anything from 1000 up, so the scale is never
// derived from such a value: 0.4 passes, 0 and 1000 do not.
bool Usable(double v)
{
    return std::isfinite(v) && v > 0 && v < 1000;
}

// The side view of a pile: the outline from the head down, symmetric about x = 0.
struct TSideView {
    double Shaft = 0;      // width of the shaft at its foot
    double ShaftTop = 0;   // width at the head (tapered piles)
    double Base = 0;       // width of the base
    double BaseHeight = 0; // height of the enlarged part
    double Inner = 0;      // hollow piles: inner width
    bool Hollow = false, OpenEnded = false, Dashed = false, LostTip = false, HShaped = false;
    double Web = 0;        // H-shape: web thickness
};

// Reads only the fields that belong to Shape, which may differ from the shape stored in t. An
// unknown shape leaves the widths at zero, which IsDrawable refuses.
TSideView SideViewOf(const TPLBearingPileType& t, int Shape)
{
    TSideView s;
    switch (Shape) {
    case psRound: s.Shaft = s.Base = t.RoundDiameter; break;
    case psRect: s.Shaft = s.Base = t.RectWidth; break;
    case psSection: s.Shaft = s.Base = t.SectionWidth; break;
    case psRoundEnl:
        s.Shaft = t.RoundEnlPileDiameter;
        s.Base = t.RoundEnlBaseDiameter;
        s.BaseHeight = t.RoundEnlBaseHeight;
        break;
    case psDrivenBase:
        s.Shaft = t.DrivenBasePileDiameter;
        s.Base = t.DrivenBaseBaseDiameter;
        s.BaseHeight = t.DrivenBaseBaseHeight;
        break;
    case psLostTip:
        s.Shaft = t.LostTipPileDiameter;
        s.Base = t.LostTipBaseDiameter;
        s.LostTip = true;
        break;
    case psRectEnl:
        s.Shaft = t.RectEnlShaftWidth;
        s.Base = t.RectEnlBaseWidth;
        s.BaseHeight = t.RectEnlBaseHeight;
        break;
    case psTaper: s.Shaft = s.Base = t.TaperDiameter; break;
    case psHollow:
    case psHolOpen: {
        const bool open = Shape == psHolOpen;
        // The wall is not stored; it follows from the outer and inner widths, here taken from the
        // open or the closed pile's own fields.
        s.Shaft = s.Base = open ? t.HolOpenExternalDiameter : t.HollowExternalDiameter;
        s.Inner = open ? t.HolOpenInternalDiameter : t.HollowInternalDiameter;
        s.Hollow = true;
        s.OpenEnded = open;
        break;
    }
    case psHShaped:
        s.Shaft = s.Base = t.HShapedWidth;
        s.Web = t.HShapedWebThickness;
        s.HShaped = true;
        break;
    case psUser:
        // The diameter of the circle with the entered circumference: 1.2 gives about 0.38. The
        // entered area plays no part.
        s.Shaft = s.Base = t.UserCircumference / 3.14159265358979;
        s.Dashed = true;
        break;
    default: break;
    }
    s.ShaftTop = s.Shaft;
    return s;
}

// Only the two widths decide. Other dimensions that are unusable get a fallback or are left out
// while drawing, so they do not discard the user's type.
bool IsDrawable(const TSideView& s)
{
    return Usable(s.Shaft) && Usable(s.Base);
}

void DrawPileSide(TKGraphSurface& g, const TPLBearingPileType& t, int Shape, TSideView s)
{
    // The larger width is the unit for the other proportions, so small and large piles give
    // pictures of the same build.
    const double b = std::max(s.Shaft, s.Base);
    const double length = 3.5 * b;
    // The increase counts per unit of drawn length: 0.25 wide with 0.08 gives 0.25 + 0.08 * 0.875
    // = 0.32 at the head. The cap keeps the head within four times the foot's width.
    if (Shape == psTaper && std::isfinite(t.TaperIncrease) && t.TaperIncrease > 0)
        s.ShaftTop = s.Shaft + std::min(t.TaperIncrease * length, 3 * s.Shaft);
    double baseHeight = 0;
    // Stays zero unless the base is wider than the shaft. With shaft 0.4, base 0.6 and height 0.45
    // the foot lies at -2.1 and the tip at -2.55; an unusable height would become 0.09.
    if (s.Base > s.Shaft) baseHeight = Usable(s.BaseHeight) ? std::min(s.BaseHeight, 3 * b) : 0.15 * b;
    const double foot = -length;                 // the foot of the shaft
    const double bottom = foot - baseHeight;     // the pile tip
    const double zig = 0.06 * b;

    g.ColorCanvasForeground = t.ForegroundColor;
    g.ColorCanvasBackground = t.BackgroundColor;
    g.LineWidth = 2;
    g.LineStyle = s.Dashed ? lsDash : lsSolid;
    // The outline: the break line at the head, down the right side, the base, up the left side.
    std::vector<TKWorldPoint> outline = {
        {-s.ShaftTop / 2, 0}, {-s.ShaftTop / 6, zig}, {s.ShaftTop / 6, -zig}, {s.ShaftTop / 2, 0}, {s.Shaft / 2, foot},
    };
    if (baseHeight > 0) {
        // The enlarged base: widening over a third of its height (straight for a rectangular base).
        const double widen = Shape == psRectEnl ? 0 : baseHeight / 3;
        outline.push_back({s.Base / 2, foot - widen});
        outline.push_back({s.Base / 2, bottom});
        outline.push_back({-s.Base / 2, bottom});
        outline.push_back({-s.Base / 2, foot - widen});
    } else if (s.LostTip) {
        // The lost tip: a plate of the base diameter and a point below it.
        const double plate = 0.1 * b, point = 0.3 * s.Base;
        outline.push_back({s.Base / 2, foot});
        outline.push_back({s.Base / 2, foot - plate});
        outline.push_back({0, foot - plate - point});
        outline.push_back({-s.Base / 2, foot - plate});
        outline.push_back({-s.Base / 2, foot});
    } else {
        outline.push_back({-s.Shaft / 2, foot});
    }
    // The left side is not added as a point: it is the edge from here back to the first point at
    // the head.
    outline.push_back({-s.Shaft / 2, foot});
    g.Polygon(outline);

    g.LineWidth = 1;
    if (s.Hollow) {
        // The bore behind the wall (hidden lines); a closed pile ends on its base plate.
        const double inner = std::clamp(Usable(s.Inner) ? s.Inner : 0.0, 0.0, s.Shaft);
        g.LineStyle = lsDash;
        // For 0.4 outside and 0.32 inside the plate is min(0.032, 0.088) = 0.032 thick. The second
        // term thins the plate for thin walls, yet keeps it above zero when the wall vanishes.
        const double end = s.OpenEnded ? foot : foot + std::min(0.08 * b, (s.Shaft - inner) + 0.02 * b);
        for (double x : {-inner / 2, inner / 2}) {
            g.MoveTo(x, 0);
            g.LineTo(x, end);
        }
        if (!s.OpenEnded) {
            g.MoveTo(-inner / 2, end);
            g.LineTo(inner / 2, end);
        }
    }
    if (s.HShaped && Usable(s.Web)) {
        // The web behind the flange.
        const double web = std::min(s.Web, s.Shaft);
        g.LineStyle = lsDash;
        for (double x : {-web / 2, web / 2}) {
            g.MoveTo(x, 0);
            g.LineTo(x, foot);
        }
    }
    // The hidden lines may have left the dashed style on; it is reset so that the plan drawn next
    // does not inherit it.
    g.LineStyle = lsSolid;
}

} // namespace

// Fills the sizes of all pile shapes whatever Shape is, so a new pile shape needs its sizes added
// here or its fallback has nothing to draw. The foundation branch returns before any pile size is
// set.
TPLBearingPileType ExampleTypeOfShape(int Shape, bool ShallowFoundation)
{
    TPLBearingPileType t;
    if (ShallowFoundation) {
        t.Kind = tkShallowFoundation;
        t.FoundationShape = static_cast<std::uint8_t>(Shape);
        t.FoundationDiameter = 2.0;
        t.FoundationWidth = 2.0;
        t.FoundationLength = 3.0;
        t.StripWidth = 1.0;
        return t;
    }
    t.Kind = tkBearingPile;
    t.Shape = static_cast<std::uint8_t>(Shape);
    t.RoundDiameter = 0.4;
    t.RectWidth = t.RectLength = 0.3;
    t.SectionWidth = t.SectionLength = 0.3;
    t.RoundEnlBaseDiameter = 0.6;
    t.RoundEnlPileDiameter = 0.4;
    t.RoundEnlBaseHeight = 0.45;
    t.DrivenBaseBaseDiameter = 0.65;
    t.DrivenBasePileDiameter = 0.4;
    t.DrivenBaseBaseHeight = 0.55;
    t.LostTipBaseDiameter = 0.55;
    t.LostTipPileDiameter = 0.35;
    t.RectEnlBaseWidth = t.RectEnlBaseLength = 0.55;
    t.RectEnlBaseHeight = 0.35;
    t.RectEnlShaftWidth = t.RectEnlShaftLength = 0.3;
    t.TaperDiameter = 0.25;
    t.TaperIncrease = 0.08;
    t.HollowExternalDiameter = t.HolOpenExternalDiameter = 0.4;
    t.HollowInternalDiameter = t.HolOpenInternalDiameter = 0.32;
    t.HShapedHeight = 0.3;
    t.HShapedWidth = 0.3;
    t.HShapedWebThickness = 0.02;
    t.HShapedFlangeThickness = 0.03;
    t.UserCircumference = 1.2;
    t.UserArea = 0.1;
    return t;
}

void DrawTypeShapePicture(TKGraphSurface& g, const TPLBearingPileType& Type, int Shape, bool ShallowFoundation)
{
    g.SetDeformOn(false);
    if (ShallowFoundation) {
        // Works on a copy, so forcing the kind and shape and clearing the selection leaves the
        // caller's type alone.
        TPLBearingPileType t = Type;
        t.Kind = tkShallowFoundation;
        t.FoundationShape = static_cast<std::uint8_t>(Shape);
        t.Selected = false;
        const TPLDimensionValues v = GetFoundationDimensions(t, Shape);
        // The second dimension counts for a rectangle only. One unusable value replaces the whole
        // copy, colours included: a width of 5 with length 0 is drawn as the 2 by 3 example.
        const bool usable = Usable(v[0]) && (Shape != fsRect || Usable(v[1]));
        if (!usable) t = ExampleTypeOfShape(Shape, true);
        const double w = Shape == fsRound ? t.FoundationDiameter : Shape == fsRect ? t.FoundationWidth : t.StripWidth;
        // A strip has no length of its own, so a piece 2.5 times its width is shown.
        const double l = Shape == fsRound ? w : Shape == fsRect ? t.FoundationLength : 2.5 * w;
        const double m = 0.15 * std::max(w, l);
        // The strip's dashed end lines reach half its width beyond either edge.
        const double side = Shape == fsStrip ? 1.2 * w : w / 2 + m;
        // The limits go in as left, right, upper, lower. A strip 1.0 wide gets 1.2 to each side,
        // leaving 0.2 beyond its end lines.
        g.SetWorldLimits(-side, side, l / 2 + m, -l / 2 - m);
        g.ZoomLimits();
        DrawFoundationType(g, t, false, std::string(), 0, 0, 0, nullptr, false);
        return;
    }
    TPLBearingPileType t = Type;
    t.Kind = tkBearingPile;
    t.Shape = static_cast<std::uint8_t>(Shape);
    t.Selected = false;
    TSideView side = SideViewOf(t, Shape);
    if (!IsDrawable(side)) {
        t = ExampleTypeOfShape(Shape, false);
        side = SideViewOf(t, Shape);
    }
    const double b = std::max(side.Shaft, side.Base);
    double plan = b;
    if (Shape == psRect || Shape == psSection || Shape == psRectEnl || Shape == psHShaped) {
        const double l = Shape == psRect ? t.RectLength
                         : Shape == psSection ? t.SectionLength
                         : Shape == psRectEnl ? t.RectEnlBaseLength
                                              : t.HShapedHeight;
        // Leaves room for the longer side of the plan: 0.3 by 0.5 gives 0.5. The cap keeps a very
        // long section from shrinking the side view to a sliver.
        if (Usable(l)) plan = std::max(plan, std::min(l, 4 * b));
    }
    // Repeats the depth rule of DrawPileSide; if the two drift apart, the base can fall outside
    // the limits.
    double baseHeight = side.Base > side.Shaft && Usable(side.BaseHeight) ? std::min(side.BaseHeight, 3 * b) : 0.15 * b;
    if (side.LostTip) baseHeight = 0.1 * b + 0.3 * side.Base;
    const double height = 3.5 * b + baseHeight;
    const double m = 0.2 * b;
    // Leaves a gap of 0.6 b between pile and plan. With b and plan both 0.6 the centre is 0.3 +
    // 0.36 + 0.3 = 0.96.
    const double planX = b / 2 + 0.6 * b + plan / 2;
    // The extra 0.1 b at the top covers the break line, which rises 0.06 b above the head. The
    // lower limit follows the deeper of the side view and the plan.
    g.SetWorldLimits(-b / 2 - m, planX + plan / 2 + m, 0.1 * b + m, -std::max(height, plan) - m);
    g.ZoomLimits();
    DrawPileSide(g, t, Shape, side);
    if (Shape == psUser) {
        // The plan of a user-defined section: the circle of its circumference, dashed (the top
        // view's symbol has a fixed screen size).
        g.ColorCanvasForeground = t.ForegroundColor;
        g.ColorCanvasBackground = t.BackgroundColor;
        g.LineWidth = 2;
        g.LineStyle = lsDash;
        // For this shape plan equals b, so the circle hangs from head level, y = 0, down to -b.
        g.Ellipse(planX - b / 2, -plan / 2 + b / 2, planX + b / 2, -plan / 2 - b / 2);
        g.LineStyle = lsSolid;
        return;
    }
    // The plan, as the top view draws the type.
    DrawFoundationType(g, t, false, std::string(), planX, -plan / 2, 0, nullptr, false);
}
