// A one-dimensional soil profile drawn on the graph surface: its layers filled in their material
// colours (the others faded when one layer is highlighted), the material names, the boundaries,
// the column sides and bottom, and the phreatic level as a dashed blue line. The pixel rectangles
// a window invalidates after an edit come from the same geometry.
#pragma once

class TKGraphSurface;
class TKGeometry1D;

// HighlightedLayer -1 draws every layer in full colour.
void DrawProfile(TKGraphSurface& g, const TKGeometry1D& profile, bool showLabels, int highlightedLayer);

// A rectangle in window pixels (the surface's origin offsets added).
struct TKPixelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};
// One layer (index = layer count: down to the bottom of the canvas; negative: empty).
TKPixelRect ProfileLayerRect(const TKGraphSurface& g, const TKGeometry1D& profile, int layerIndex);
TKPixelRect ProfileLevelBandRect(const TKGraphSurface& g, const TKGeometry1D& profile, double levelA, double levelB);
TKPixelRect ProfilePhreaticLineRect(const TKGraphSurface& g, const TKGeometry1D& profile);
