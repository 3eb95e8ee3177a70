// A foundation type drawn in the top view of the foundation plan: the footprint of a pile (with the
// minimum screen sizes that keep small piles visible and the caps of the overview) or of a shallow
// foundation (round, rectangular or strip, turned by its angle, with the load point), and the
// label. The surface's colours, line width and line style are put back afterwards.
#pragma once

#include <array>
#include <string>

#include "MKGraphSurface.h"

class TPLBearingPileType;
class TPLLoad;

void DrawFoundationType(TKGraphSurface& g, const TPLBearingPileType& type, bool showLabel, const std::string& label,
                        double x, double y, double angle, const TPLLoad* load, bool limitSize);
// The load marker: a dot of 6 pixels filled green.
void DrawLoadPoint(TKGraphSurface& g, double x, double y);
// The text, losing leading characters behind "..." until it fits maxWidth (world units; <= 0: no limit).
std::string FitLabelToWidth(const TKGraphSurface& g, std::string text, double maxWidth);
// The four corner offsets of a rectangle of width w (along X) and length l (along Y at angle 0),
// turned clockwise by `angle` degrees; zero offsets for a degenerate rectangle.
std::array<TKWorldPoint, 4> GetTurnedCorners(double angle, double length, double width);
// The box around a shallow-foundation footprint is the model's GetFoundationBounds (PLPositionList.h).
