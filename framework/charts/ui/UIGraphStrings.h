// The five-language texts of the graph window: mode texts, button hints, menu captions, the
// ruler, the location map and the drawing outputs. "%s" marks where a name goes (FormatSep).
#pragma once

#include "MKLanguage.h"

// Mode texts of the info bar, modes 1 to 6.
extern const TSL SKGraphModeEdit;
extern const TSL SKGraphModePan;
extern const TSL SKGraphModeZoomIn;
extern const TSL SKGraphModeZoomOut;
extern const TSL SKGraphModeZoomRect;
extern const TSL SKGraphModeDistance;

// Button captions and hints.
extern const TSL SKGraphEditCaption;
extern const TSL SKGraphPanCaption;
extern const TSL SKGraphZoomInCaption;
extern const TSL SKGraphZoomOutCaption;
extern const TSL SKGraphZoomAreaCaption;
extern const TSL SKGraphZoomUndoCaption;
extern const TSL SKGraphZoomLimitsCaption;
extern const TSL SKGraphEditHint;
extern const TSL SKGraphPanHint;
extern const TSL SKGraphZoomInHint;
extern const TSL SKGraphZoomOutHint;
extern const TSL SKGraphZoomAreaHint;
extern const TSL SKGraphZoomUndoHint;
extern const TSL SKGraphZoomLimitsHint;
extern const TSL SKGraphDistanceHint;
extern const TSL SKGraphSameScaleHint;  // two %s: the axis names
extern const TSL SKGraphEditGroup;
extern const TSL SKGraphToolsGroup;

// Pop-up menu.
extern const TSL SKGraphProperties;
extern const TSL SKGraphDelete;
extern const TSL SKGraphViewPreferences;

// Ruler and location map.
extern const TSL SKGraphDistance;           // "Distance = " before the number
extern const TSL SKGraphDistanceCaption;    // the hidden static text
extern const TSL SKGraphMapNotFound;        // %s: the file name in single quotes
extern const TSL SKGraphMapUnreadable;      // %s: the file name in single quotes

// Outputs.
extern const TSL SKGraphExportTitle;
extern const TSL SKGraphExportWmfTitle;
extern const TSL SKGraphFilterWmf;
extern const TSL SKGraphFilterEmf;
extern const TSL SKGraphFilterDxf;
extern const TSL SKGraphFilterAll;
extern const TSL SKGraphNotWritten;         // %s: the file name
extern const TSL SKGraphPrintAxesTab;
extern const TSL SKGraphPrintAxes[6];       // 0 no axes .. 5 axes bottom
extern const TSL SKGraphPrintScale;         // before the scale of a printed drawing
