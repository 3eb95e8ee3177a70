/*
 * Defines the texts of the chart window and its data table, each as five entries: the Dutch text
 * first, then the same English text four times. The header must stay included here, because its
 * extern declarations give these constants external linkage; a const at namespace scope would
 * otherwise be local to this file. The order of the entries is significant, so a translation
 * replaces the text at its own position.
 */
#include "UIChartFormStrings.h"

const TSL SKChartFormCaption{"Grafiek", "Chart", "Chart", "Chart", "Chart"};
const TSL SKChartSelect{"Selecteer", "Select", "Select", "Select", "Select"};
const TSL SKChartPan{"Schuiven", "Pan", "Pan", "Pan", "Pan"};
const TSL SKChartZoomIn{"Zoom in", "Zoom In", "Zoom In", "Zoom In", "Zoom In"};
const TSL SKChartZoomOut{"Zoom uit", "Zoom Out", "Zoom Out", "Zoom Out", "Zoom Out"};
const TSL SKChartZoomArea{"Zoom gebied", "Zoom Area", "Zoom Area", "Zoom Area", "Zoom Area"};
const TSL SKChartZoomUndo{"Zoom terug", "Zoom Undo", "Zoom Undo", "Zoom Undo", "Zoom Undo"};
const TSL SKChartZoomLimits{"Zoom totaal", "Zoom Limits", "Zoom Limits", "Zoom Limits", "Zoom Limits"};
// The hints are separate from the captions above, since the wording can differ: the tool captioned
// "Select" has the hint "Show values".
const TSL SKChartHintSelect{"Toon waarden", "Show values", "Show values", "Show values", "Show values"};
const TSL SKChartHintPan{"Schuiven", "Pan", "Pan", "Pan", "Pan"};
const TSL SKChartHintZoomIn{"Zoom in", "Zoom in", "Zoom in", "Zoom in", "Zoom in"};
const TSL SKChartHintZoomOut{"Zoom uit", "Zoom out", "Zoom out", "Zoom out", "Zoom out"};
const TSL SKChartHintZoomArea{"Zoom rechthoek", "Zoom rectangle", "Zoom rectangle", "Zoom rectangle",
                              "Zoom rectangle"};
const TSL SKChartHintZoomUndo{"Zoom ongedaan maken", "Undo zoom", "Undo zoom", "Undo zoom", "Undo zoom"};
const TSL SKChartHintZoomLimits{"Zoom op totaal gebied", "Zoom limits", "Zoom limits", "Zoom limits",
                                "Zoom limits"};
const TSL SKChartViewPreferences{"&Weergave voorkeuren...", "&View Preferences...", "&View Preferences...",
                                 "&View Preferences...", "&View Preferences..."};
// The ampersand marks the menu's access key. English uses the i here because "View Preferences"
// already has the V.
const TSL SKChartViewData{"&Toon gegevens...", "V&iew Data...", "V&iew Data...", "V&iew Data...", "V&iew Data..."};
const TSL SKChartLine1{"Lijn 1", "Line 1", "Line 1", "Line 1", "Line 1"};
const TSL SKChartTableCaption{"Grafiek waarden", "Chart Data", "Chart Data", "Chart Data", "Chart Data"};
const TSL SKChartTableMultiLine{"Meerdere regels", "Multi-line", "Multi-line", "Multi-line", "Multi-line"};
