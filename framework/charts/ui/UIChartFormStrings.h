// The texts of the chart window and the chart data table.
#pragma once

#include "MKLanguage.h"

extern const TSL SKChartFormCaption;
extern const TSL SKChartSelect, SKChartPan, SKChartZoomIn, SKChartZoomOut, SKChartZoomArea, SKChartZoomUndo,
    SKChartZoomLimits;
extern const TSL SKChartHintSelect, SKChartHintPan, SKChartHintZoomIn, SKChartHintZoomOut, SKChartHintZoomArea,
    SKChartHintZoomUndo, SKChartHintZoomLimits;
extern const TSL SKChartViewPreferences, SKChartViewData;
extern const TSL SKChartLine1;
extern const TSL SKChartTableCaption, SKChartTableMultiLine;
