// Boreholes on the graph surface: the plain column (the layer column, with a text above it),
// the patterned column of a borehole read from a GEF-BORE file (each layer split across the
// column into its soil components, each filled with the black-and-white pattern of its kind),
// and the borehole list with its level scale.
//
//   DrawBoringList(g, list, false);   // level scale (when ShowLevelScale), then every borehole
#pragma once

#include <string>

class TKBoring;
class TKBoringDataList;
class TKGraphSurface;

// The plain column, then Text above it (grey when greyed, red when highlighted).
void DrawBoringWithText(TKGraphSurface& g, TKBoring& boring, const std::string& text);
// DrawBoringWithText with the borehole's label of LabelKind.
void DrawBoringPlain(TKGraphSurface& g, TKBoring& boring, int labelKind);
// The patterned column between the levels TopLimit and BottomLimit; layers not thicker than
// MinThickness get no patterns. Line width, pen colour and the borehole's outline settings are
// put back afterwards.
void DrawBoringPatterned(TKGraphSurface& g, TKBoring& boring, double topLimit, double bottomLimit,
                         double minThickness);
// DrawBoringPatterned, then the label of LabelKind above TopLimit.
void DrawBoringPatternedWithLabel(TKGraphSurface& g, TKBoring& boring, int labelKind, double topLimit,
                                  double bottomLimit, double minThickness);
// One cell of a patterned column: the rectangle (left, bottom, width, height), filled with the
// pattern of Kind. NoSample: a layer without sample (kind 0 then draws nothing).
void DrawBoringPatternCell(TKGraphSurface& g, const TKBoring& boring, int kind, double left, double bottom,
                           double width, double height, bool noSample);

// Only when the list's DrawingEnabled: the level scale, then every borehole greyed or not: a
// borehole read from a GEF-BORE file patterned between its top and bottom, another plain.
void DrawBoringList(TKGraphSurface& g, TKBoringDataList& list, bool greyed);
// Only when the list's ShowLevelScale and a borehole has layers: a vertical line at the middle
// of the world limits from the lowest to the highest level, with ticks and their levels.
void DrawBoringLevelScale(TKGraphSurface& g, const TKBoringDataList& list);
