/*
 * Draws a fixed picture from made-up data, so that each run gives the same result. Two synthetic
 * CPTs are filled by FillSampleCPT and drawn as curves and frame, followed by three pile shapes
 * and one rectangular footing. The view is set first, since everything after it is placed in its
 * coordinates.
 */
#include "UIGraphSamples.h"

#include <cmath>

#include "MKCPTData.h"
#include "MKCPTDrawing.h"
#include "MKGraphSurface.h"
#include "PLBearingPileType.h"
#include "PLTypeDrawing.h"

namespace {

void FillSampleCPT(TKCPTData& c, double x, double phase)
{
    c.GroundLevel = 0.6;
    // Makes 121 rows from level 0.5 down to -11.5. The wave keeps qc between 2 and 14, so the
    // division for the friction number never meets zero; below row 90 a ramp adds up to 24. With
    // phase 0 the first row has qc 8 and fs 0.08, giving 1.
    for (int i = 0; i <= 120; ++i) {
        const double level = 0.5 - i * 0.1;
        const double qc = 2 + 6 * (1 + std::sin(i * 0.21 + phase)) + (i > 90 ? (i - 90) * 0.8 : 0);
        const double fs = 0.02 + 0.03 * (1 + std::cos(i * 0.13 + phase));
        c.AddRow(level, qc, fs, 0, fs / qc * 100);
    }
    c.LocalXCrossSection = x;
    c.GraphWidth = 6;
    c.GraphLeftWidth = 3;
    c.FrictionNumberDirection = -1;
    c.GraphBorderWidth = 1;
}

}  // namespace

void DrawGraphSample(TKGraphSurface& g)
{
    g.SetDeformOn(true);
    g.SetViewOnly({-2, -13, 34, 2.5});
    g.Limits = g.View();
    TKCPTData a, b;
    FillSampleCPT(a, 3, 0);
    FillSampleCPT(b, 14, 1.3);
    b.Selected = true;
    for (TKCPTData* c : {&a, &b}) {
        DrawCPTQcLine(g, *c, 30);
        DrawCPTFrictionNumberLine(g, *c, 10);
        DrawCPTFrame(g, *c);
    }
    g.TextAlign = taCenter | taBaseline;
    g.Text("CPT 1", 3, 1);
    g.Text("CPT 2", 14, 1);

    const struct {
        int Shape;
        double A, B;
        const char* Name;
    } types[] = {{psRound, 0.4, 0, "Round 400"}, {psRect, 0.35, 0.35, "Rect 350"}, {psHollow, 0.5, 0.3, "Tube 500"}};
    double x = 25;
    for (const auto& t : types) {
        TPLBearingPileType type;
        type.Kind = tkBearingPile;
        type.Shape = static_cast<std::uint8_t>(t.Shape);
        type.RoundDiameter = t.A;
        type.RectWidth = t.A;
        type.RectLength = t.A;
        type.HollowExternalDiameter = t.A;
        type.HollowInternalDiameter = t.B;
        DrawFoundationType(g, type, true, t.Name, x, -3, 0, nullptr, false);
        // The three piles stand at 25, 28.5 and 32, inside the view's right edge at 34.
        x += 3.5;
    }
    TPLBearingPileType footing;
    footing.Kind = tkShallowFoundation;
    footing.FoundationShape = fsRect;
    footing.FoundationWidth = 2;
    footing.FoundationLength = 3;
    footing.SetName("Footing");
    DrawFoundationType(g, footing, true, "", 28.5, -9, 30, nullptr, false);
}
