// A layer set drawn as a vertical column: one filled rectangle per layer in its colour (grey layers
// hatched), the outline around the column; a greyed set as grey boundary lines only. And the
// pattern geometry of the borehole columns: the hatch steps and the line count of the lined cells.
#pragma once

class TKGraphSurface;
class TKLayers;

void DrawLayerColumn(TKGraphSurface& g, TKLayers& layers);
// The step of the diagonal hatches of a cell of height h and width w with the aspect factor t:
// vertical (horizontal = true) or horizontal.
double GetHatchStep(bool horizontal, double aspect, double height, double width);
// The number of horizontal lines every 0.1 in a lined cell of height h (the first at its bottom).
int LinedCellLineCount(double height);
// The lined cell pattern (kind 3): the rectangle, then the lines every 0.1 from the bottom.
void DrawLinedCell(TKGraphSurface& g, double x, double bottom, double width, double height);
