// The pictures of the type editors, drawn at the type's own proportions: a pile type as a side
// view (the shaft cut short above a break line, the base as entered) beside its plan, which is
// the foundation type drawing of the top view; a shallow foundation type as its plan.
//
//   TKGraphSurface g;  g.SetCanvasSize(220, 180);  g.SetDeformOn(false);
//   DrawTypeShapePicture(g, type, type.Shape, false);   // sets the limits and zooms to them
#pragma once

#include "MKGraphSurface.h"

class TPLBearingPileType;

// Draws the picture of Shape (a pile shape, or with ShallowFoundation a foundation shape) with
// the type's dimensions of that shape; the surface's limits are set around it and zoomed to. A
// shape without usable dimensions (zero, negative or not finite) is drawn at its example sizes.
void DrawTypeShapePicture(TKGraphSurface& g, const TPLBearingPileType& Type, int Shape, bool ShallowFoundation);

// A type with typical dimensions of a shape, for the pictures of the shape buttons (the
// tapered shape's increase exaggerated so that it shows).
TPLBearingPileType ExampleTypeOfShape(int Shape, bool ShallowFoundation);
