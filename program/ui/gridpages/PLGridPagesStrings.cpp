/*
 * Holds the texts the grid pages show, each as a constant with five language slots, the first for
 * Dutch and the second for English. The load page picks its text through UIText and adds the units
 * itself. A constant here gets external linkage only from its extern declaration in the header, so
 * a new text needs an entry in both. Static objects in other files must not read these texts while
 * they are being set up, because the order of that set-up between files is not fixed.
 */
#include "PLGridPagesStrings.h"

namespace {
// For texts that read the same whatever language is chosen, such as "OK" or the name of the table
// in the standard.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
// Only the first slot gets the Dutch text; the other four share the English one. "Annuleren" and
// "Cancel" thus give one Dutch and four English entries.
TSL Two(const char* Dutch, const char* English)
{
    return TSL{Dutch, English, English, English, English};
}
} // namespace

const TSL SPLGridStartAt = Two("Beginnen bij", "Start at");
const TSL SPLGridRelative = Two("Relatief t.o.v. profiel:", "Set relative to profile:");
const TSL SPLGridDistance = Two("Hart-op-hart afstand", "Center to center distance");
const TSL SPLGridNumber = Two("Aantal palen", "Number of piles");
const TSL SPLGridXDirection = Two("In X-richting", "In X direction");
const TSL SPLGridYDirection = Two("In Y-richting", "In Y direction");
const TSL SPLGridParameters = Two("Parameters", "Parameters");
const TSL SPLGridPileHead = Two("Paalkopniveau", "Pile head level");
const TSL SPLGridSurcharge = Two("Bovenbelasting", "Surcharge");
const TSL SPLGridDesignLoad = Two("Rekenwaarde belasting op paal", "Design value of load on pile");
const TSL SPLGridAlternating = Two("Wisselende representatieve belastingen gebruiken", "Use alternating representative loads");
const TSL SPLGridRepresentative = Two("Representatieve belastingen", "Representative loads");
const TSL SPLGridMaxLoad = Two("Maximale belasting op paal", "Maximum load on pile");
const TSL SPLGridMinLoad = Two("Minimale belasting op paal", "Minimum load on pile");
const TSL SPLGridLoadNote = Two("(Trekbelastingen zijn positief, drukkrachten negatief)",
                                "(Tension loads are positive, compressive forces are negative)");
const TSL SPLGridReplace = Two("Huidige paalposities vervangen door het palenraster",
                               "Use pile grid to replace current pile positions");
const TSL SPLGridCaption = Two("Palenraster", "Pile Grid");
// The %s stands for text filled in later, so each language needs it exactly once.
const TSL SPLGridCaptionFormat = Two("Palenraster %s", "Pile Grid %s");
const TSL SPLGridTensionModel = Two("Trek palen (EC7-NL)", "Tension Piles (EC7-NL)");
const TSL SPLGridEditAll = Two("Eigenschappen van alle posities bewerken", "Edit properties for all positions");
// Ends in a blank after the equals sign, so that a number can be put straight behind it.
const TSL SPLGridLocation = Two("Locatie: X = ", "Location: X = ");

const TSL SPLPilePropertiesCaption = Two("Paaleigenschappen", "Pile Properties");
const TSL SPLPositionsCaption = Two("Posities", "Positions");
const TSL SPLGenerateGridHintBP = Two("Palenraster genereren", "Generate pile grid");
// The bar parts a short hint from a longer one, and both languages need it. The tension pile hints
// below are constants of their own, as their wording differs in places.
const TSL SPLEditAllHintBP = Two("Alle paaleigenschappen bewerken|Eigenschappen van alle posities bewerken",
                                 "Edit all pile properties|Edit properties for all postions");
const TSL SPLGenerateGridHintTP = Two("Palenraster genereren", "Generate Pile Grid");
const TSL SPLEditAllHintTP = Two("Alle paaleigenschappen bewerken|Paaleigenschappen van alle posities bewerken",
                                 "Edit all pile properties|Edit pile properties for all positions");
// Each \r breaks the line, so the text put in for %s stands on a line of its own between the two
// sentences.
const TSL SPLGridSettingsNotRead =
    Two("De instellingen van het palenraster konden niet worden gelezen:\r%s\rHet palenraster begint met de "
        "standaardinstellingen.",
        "The pile grid settings could not be read:\r%s\rThe pile grid starts from the default settings.");
const TSL SPLGridSettingsNotWritten = Two("De instellingen van het palenraster konden niet worden opgeslagen:\r%s",
                                          "The pile grid settings could not be saved:\r%s");

const TSL SPLSlopeCaption = Two("Talud", "Slope");
const TSL SPLSlopeNote = Two("Opmerking: het talud ligt altijd langs de lengte van het funderingselement.",
                             "Note: the slope is always situated along the length of the foundation element.");
const TSL SPLLoadsCaption = Two("Belastingen", "Loads");
const TSL SPLLoadStripNote = Two("Opmerking: voor strokenfunderingen worden de belastingen per m1 opgegeven.",
                                 "Note: For strip foundations, the loads are to be given per m1.");
const TSL SPLVerticalLoad = Two("Verticale belasting", "Vertical load");
const TSL SPLHorizontalLoad = Two("Horizontale belasting", "Horizontal load");
// The load page reads its texts as UTF-8, so this file has to be saved that way for the ë to show.
// Units are left out, as the page adds " [m]" itself.
const TSL SPLEccentricityW = Two("Initiële excentriciteit langs de breedteas (Ew)",
                                 "Initial eccentricity along latitudinal axis (Ew)");
const TSL SPLEccentricityL = Two("Initiële excentriciteit langs de lengteas (El)",
                                 "Initial eccentricity along longitudinal axis (El)");
const TSL SPLEccentricityH = Two("Initiële excentriciteit t.o.v. funderingsniveau (Eh)",
                                 "Initial eccentricity to foundation level (Eh)");
// Carries no unit despite its name: the load page adds " [kN]" for the heading and leaves it out
// of the names for messages.
const TSL SPLDesignLoadKN = Two("Rekenwaarde", "Design load");
const TSL SPLKappa = Two("Hoek tussen belasting en lengteas (kappa)", "Angle between load and longitudinal axis (kappa)");
// The limit state texts label the rows and also end the names used in messages, as in "Vertical
// load: Design load, Limit state EQU/STR/GEO".
const TSL SPLLoadLimitStateULS{"Grenstoestand EQU/STR/GEO", "Limit state EQU/STR/GEO", "", "", "Limit state EQU/STR/GEO"};
const TSL SPLLoadLimitStateSLS{"Bruikbaarheidsgrenstoestand", "Serviceability limit state", "", "",
                           "Serviceability limit state"};

const TSL SPLMaterialsCaption = Two("Materialen", "Materials");
const TSL SPLAddFromNEN = Same("Add from NEN 9997-1");
const TSL SPLShow = Two("Toon", "Show");
const TSL SPLAllMaterials = Two("Alle materialen", "All materials");
const TSL SPLUsedMaterials = Two("Alleen gebruikte materialen", "Used materials only");
const TSL SPLResetStandard = Two("Standaardmaterialen herstellen", "Reset standard materials");
const TSL SPLResetStandardHint = Two("De parameterwaarden van alle standaardmaterialen voor het huidige model herstellen",
                                     "Reset the parameter values of all the standard materials for the current model");
// The doubled \r leaves an empty line between the warning and the question.
const TSL SPLResetQuestion = Two("Dit wijzigt de parameterwaarden van alle standaardmaterialen.\r\rWeet u zeker dat u "
                                 "wilt doorgaan?",
                                 "This will change the parameter values of all the standard materials.\r\rAre you "
                                 "sure you want to continue?");
const TSL SPLFilterFor = Two("Filter voor", "Filter for");
const TSL SPLNENCaption = Same("NEN 9997-1 Table 2.b");
const TSL SPLNENHeader = Two("Selecteer materia(a)l(en) en druk op OK om toe te voegen",
                             "Select material(s) and press OK to add");
const TSL SPLSelectAll = Two("&Alles selecteren", "Select &All");
const TSL SPLInvertSelection = Two("Selectie &omkeren", "&Invert Selection");
const TSL SPLOk = Same("OK");
const TSL SPLCancel = Two("Annuleren", "Cancel");
