// A sample drawing on the graph surface for the gallery and the picture tests: two CPT columns with
// their qc and friction-number lines, and a row of foundation types with labels.
#pragma once

class TKGraphSurface;

void DrawGraphSample(TKGraphSurface& g);
