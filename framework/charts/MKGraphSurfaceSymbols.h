// Symbols of the graph surface's shape list drawn where a drawing needs them.
#pragma once

#include <string>

#include "UIChartTypes.h"

class TKGraphSurface;

// Where the label of a symbol stands: centred above it (its baseline 0.6 symbol heights above
// the point) or centred below it (its top 0.6 symbol heights below the point).
enum class TKSymbolLabel { Above, Below };

// The "CPT" symbol at (x, y) in Color, red when Selected, with Label above or below it when not
// empty (TextAlign then stays as the label was drawn). Line width and colours are put back.
void DrawCPTSymbolAt(TKGraphSurface& g, double x, double y, bool selected, TColor color, const std::string& label,
                     TKSymbolLabel place = TKSymbolLabel::Above);
