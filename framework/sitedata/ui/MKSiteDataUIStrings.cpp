/*
 * Holds the wording of the site-data windows as namespace-scope constants, each with five entries,
 * one per language slot. The first slot is Dutch and the fourth is the one that carries French
 * where a French text exists. Two local helpers build the common cases: one text for all slots, or
 * Dutch plus English for the rest. The constants are built during static initialisation, so a
 * static initialiser in another source file can't count on them being ready.
 */
#include "MKSiteDataUIStrings.h"

namespace {

// For terms that read the same in each language: the one text is repeated in all five slots, so
// whichever slot is chosen gives it.
TSL All(const char* text)
{
    return {text, text, text, text, text};
}

// Dutch goes in the first slot and English in the other four. NE("Laag", "Layer") gives Laag,
// Layer, Layer, Layer, Layer, so the French slot shows English too. A text with its own French has
// to be written out in full.
TSL NE(const char* dutch, const char* english)
{
    return {dutch, english, english, english, english};
}

}  // namespace

// This header and the next three have French in the fourth slot, which NE can't express.
const TSL SGeo1DTopLevel{"Boven-@kant", "Top@ level", "Top@ level", "Niveau@ haut", "Top@ level"};
// The accented letter is given as its two UTF-8 bytes. A hex escape runs on over following hex
// digits; here the r ends it. Before a letter from a to f the literal would have to be split.
const TSL SGeo1DMaterial{"Materiaal", "Material", "Material", "Mat\xc3\xa9riau", "Material"};
const TSL SGeo1DPorePressureTop{"Ad. waterspanning@ boven", "Ad. pore pr.@ at top", "Ad. pore pr.@ at top",
                                "Pres. int. add.@ en haut", "Ad. pore pr.@ at top"};
const TSL SGeo1DPorePressureBottom{"Ad. waterspanning@ onder", "Ad. pore pr.@ at bottom", "Ad. pore pr.@ at bottom",
                                   "Pres. int. add.@ en bas", "Ad. pore pr.@ at bottom"};
const TSL SGeo1DOCR = All("OCR");
const TSL SGeo1DTabMaterials = NE("Materialen", "Materials");
const TSL SGeo1DTabPorePressure = NE("Waterspanning en OCR", "Pore Pressure and OCR");
const TSL SGeo1DBottomLevel = NE("Onderkant", "Bottom level");
// The layer number is not part of this text: the table's message puts it in brackets straight
// after the full stop.
const TSL SGeo1DOrderError = NE("Elke laagscheiding moet een lager niveau hebben dan de laagscheiding erboven.",
                                "Each layer boundary should have a lower level than the boundary above it.");
const TSL SGeo1DLayer = NE("Laag", "Layer");
const TSL SGeo1DBottomError = NE("Elke laagscheiding moet een niveau hoger dan de onderkant hebben.",
                                 "Each layer boundary should be above the bottom level.");

const TSL SGeo1DPhreaticLevel = NE("Freatisch niveau", "Phreatic level");
const TSL SGeo1DDefinePhreaticLevel = NE("Freatisch niveau defini\xc3\xabren", "Define phreatic level");
const TSL SGeo1DUndo = NE("Ongedaan maken", "Undo");
const TSL SGeo1DRedo = NE("Opnieuw", "Redo");
const TSL SGeo1DUndoAll = NE("Alle wijzigingen ongedaan maken", "Undo All Changes");
const TSL SGeo1DAddBoundary = NE("Laagscheiding toevoegen", "Add boundary");
// Both languages carry one %f, so the same single argument fits whichever slot is formatted.
const TSL SGeo1DLayerThickness = NE("Laagdikte: %f m.", "Layer thickness: %f m.");
// The closing space separates the label from a value put after it.
const TSL SGeo1DLevel = NE("Niveau: ", "Level: ");

const TSL SCPTGeo1DCaption = All("Geometry 1D Input");
const TSL SCPTGeo1DSelectedCPT = NE("Geselecteerde sondering/boring", "Selected CPT/Boring");
const TSL SCPTGeo1DGeometry = All("1D-Geometry");
const TSL SCPTGeo1DCPTBoring = NE("Sondering/boring", "CPT/Boring");
const TSL SCPTGeo1DCPTRule = NE("Sondeerregel", "CPT Rule");
const TSL SCPTGeo1DMinThickness = NE("Min. laagdikte", "Min. layer thickness");
const TSL SCPTGeo1DRuleHint = NE("Kies de interpretatieregels", "Select interpretation rules");
const TSL SCPTGeo1DThicknessHint = NE("Bepaalt de vereiste minimale dikte van de te genereren lagen",
                                      "Determines the required minimum thickness for layers to be generated");
// The order is that of the method numbers, from 0 for the NEN rule to 4 for the user's own rules.
const TSL SCPTGeo1DModelNames[5] = {NE("NEN regel", "NEN rule"), NE("CUR regel", "CUR rule"),
                                    NE("3-typen regel", "3-type rule"), NE("Alleen qc regel", "Qc only rule"),
                                    NE("Gebruikersregel", "User defined rule")};

const TSL SSoilRules = NE("Grondregels", "Soil rules");
const TSL SSoilRulesForMethod = NE("Grondregels voor methode \"%s\"", "Soil rules for method \"%s\"");
const TSL SClassSelectedModel = NE("Geselecteerd interpretatiemodel", "Selected interpretation model");
const TSL SClassCopyToUser = NE("Kopieer naar gebruiker", "Copy to User Defined");
// Built with All, so the Dutch slot holds English as well. The line breaks are \r characters
// inside the text.
const TSL SClassCopyToUserHint = All("The user may refer to a few example rules. \rThey are not editable, but may be "
                                     "copied to\rthe user defined list as outset. ");
const TSL SClassRuleName = NE("Regelnaam", "Rule name");
const TSL SClassSoilName = NE("Grondnaam", "Soil name");
const TSL SClassUpperLimit = NE("Bovenste classificatiegrens", "Upper classification limit");
const TSL SClassUpdateChart = NE("Grafiek bijwerken", "Update Chart");
const TSL SClassParametersCaption = All("CPT Classification Parameters");
// Same order as SCPTGeo1DModelNames but with its own wording at indexes 3 and 4, so a change in
// one array doesn't reach the other.
const TSL SClassModelNames[5] = {NE("NEN regel", "NEN rule"), NE("CUR regel", "CUR rule"),
                                 NE("3-typen regel", "3-type rule"), NE("Alleen qc regel", "qc only rule"),
                                 NE("Gebruiker", "User defined")};
const TSL SClassMethodCaption = All("CPT Interpretation Model");
const TSL SClassSettingsGroup = NE("Classificatie-instellingen", "Classification settings");
const TSL SClassInterpretationGroup = NE("Interpretatie-instellingen", "Interpretation settings");
const TSL SClassDefaultModel = NE("Geselecteerd standaardmodel", "Selected default model");
const TSL SClassPrintChart = NE("Grafiek afdrukken...", "Print Chart...");
// The dialog test compares the message with this English text literally.
const TSL SClassNoPrinter = NE("Geen printer aangesloten", "No printer attached");
