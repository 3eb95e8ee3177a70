/*
 * Defines the graph window's texts as constants, each built from a Dutch and an English wording.
 * The header's extern declarations give these const objects external linkage; without the include
 * they would be private to this source file and other users would not link.
 */
#include "UIGraphStrings.h"

namespace {

// Dutch takes the first of the five language slots and English fills the other four, so a further
// translation needs its own argument here. This is an ordinary function, so static initialisers in
// other source files must not count on these texts being ready.
TSL Row(const char* dutch, const char* english)
{
    return TSL{dutch, english, english, english, english};
}

}  // namespace

const TSL SKGraphModeEdit = Row("Wijzigen", "Edit");
const TSL SKGraphModePan = Row("Schuiven", "Pan");
const TSL SKGraphModeZoomIn = Row("Zoom in", "Zoom in");
const TSL SKGraphModeZoomOut = Row("Zoom uit", "Zoom out");
const TSL SKGraphModeZoomRect = Row("Zoom rechthoek", "Zoom rectangle");
const TSL SKGraphModeDistance = Row("Meet afstand", "Measure distance");

// Captions and hints are separate constants even where the words agree, so one can change without
// the other: the area button is "Zoom Area" but its hint is "Zoom rectangle".
const TSL SKGraphEditCaption = Row("Wijzigen", "Edit");
const TSL SKGraphPanCaption = Row("Schuiven", "Pan");
const TSL SKGraphZoomInCaption = Row("Zoom in", "Zoom In");
const TSL SKGraphZoomOutCaption = Row("Zoom uit", "Zoom Out");
const TSL SKGraphZoomAreaCaption = Row("Zoom gebied", "Zoom Area");
const TSL SKGraphZoomUndoCaption = Row("Zoom terug", "Zoom Undo");
const TSL SKGraphZoomLimitsCaption = Row("Zoom totaal", "Zoom Limits");
const TSL SKGraphEditHint = Row("Wijzigen", "Edit");
const TSL SKGraphPanHint = Row("Schuiven", "Pan");
const TSL SKGraphZoomInHint = Row("Zoom in", "Zoom in");
const TSL SKGraphZoomOutHint = Row("Zoom uit", "Zoom out");
const TSL SKGraphZoomAreaHint = Row("Zoom rechthoek", "Zoom rectangle");
const TSL SKGraphZoomUndoHint = Row("Zoom ongedaan maken", "Undo zoom");
const TSL SKGraphZoomLimitsHint = Row("Zoom totaal gebied", "Zoom limits");
const TSL SKGraphDistanceHint = Row("Meet de afstand tussen twee punten", "Measure the distance between two points");
// Both wordings need the same two %s, since the axis names are filled in whichever language is
// chosen.
const TSL SKGraphSameScaleHint = Row("Zelfde schaal voor %s en %s as", "Same scale for %s and %s axis");
const TSL SKGraphEditGroup = Row("Wijzigen", "Edit");
const TSL SKGraphToolsGroup = Row("Beeld", "View");

const TSL SKGraphProperties = Row("Eigenschappen...", "Properties...");
const TSL SKGraphDelete = Row("Verwijderen", "Delete");
const TSL SKGraphViewPreferences = Row("Beeldinstellingen...", "View Preferences...");

// The trailing space is part of the text, as the number follows directly.
const TSL SKGraphDistance = Row("Afstand = ", "Distance = ");
const TSL SKGraphDistanceCaption = Row("Afstand", "Distance");
const TSL SKGraphMapNotFound = Row("Kaartbestand %s is niet gevonden.", "Location map file %s was not found.");
const TSL SKGraphMapUnreadable = Row("Kaartbestand %s kan niet worden gelezen.", "Location map file %s could not be read.");

const TSL SKGraphExportTitle = Row("Exporteren", "Export To");
const TSL SKGraphExportWmfTitle = Row("Exporteren naar WMF", "Export to WMF");
const TSL SKGraphFilterWmf = Row("Windows Meta Files (*.wmf)", "Windows Meta Files (*.wmf)");
const TSL SKGraphFilterEmf = Row("Enhanced Meta Files (*.wmf)", "Enhanced Meta Files (*.wmf)");
const TSL SKGraphFilterDxf = Row("Drawing Exchange Files Autocad 14 (*.dxf)", "Drawing Exchange Files Autocad 14 (*.dxf)");
const TSL SKGraphFilterAll = Row("Alle bestanden (*.*)", "All files (*.*)");
// The quotes are in the text itself, so the bare file name goes in, unlike the map messages above.
const TSL SKGraphNotWritten = Row("Bestand \"%s\" kan niet worden gemaakt", "Could not create \"%s\"; File not written");
const TSL SKGraphPrintAxesTab = Row("Linealen", "Axes");
const TSL SKGraphPrintScale = Row("Schaal", "Scale");
// The position is the meaning: index 0 is no axes and index 3 is the left axis only. Inserting a
// row in the middle would shift the texts after it.
const TSL SKGraphPrintAxes[6] = {
    Row("Geen linealen", "No axes"),          Row("Linealen boven-links", "Axes top-left"),
    Row("Linealen onder-links", "Axes bottom-left"), Row("Lineaal links", "Axes left"),
    Row("Lineaal boven", "Axes top"),         Row("Lineaal onder", "Axes bottom"),
};
