/*
 * Holds the user-visible texts of the soil table and the material match dialog as constants with
 * five language slots each. Two local helpers fill the slots, so a text is written once or twice
 * instead of five times. A constant used from another source file needs an extern declaration
 * visible here, because namespace-scope const objects otherwise have internal linkage.
 */
#include "MKSoilUIStrings.h"

namespace {

TSL All(const char* text)
{
    return {text, text, text, text, text};
}

// Dutch goes in the first slot only; the other four fall back to English.
TSL NE(const char* dutch, const char* english)
{
    return {dutch, english, english, english, english};
}

}  // namespace

const TSL SSoilTableCaption = NE("Materiaaleigenschappen", "Material properties");
const TSL SSoilTableFilterFor = NE("Filter voor", "Filter For");
const TSL SSoilTableIdentifier = All("Identifier");
const TSL SSoilTableNewSoil = All("New Soil");
const TSL SSoilTableNone = All("<None>");
const TSL SSoilTableMatchMaterial = NE("Vergelijk materiaal", "Match material");
const TSL SSoilTableSelectRow = NE("Selecteer eerst een rij.", "Please select row first.");
// Both languages put %s before %d, so one argument order (name, count) serves either.
const TSL SSoilTableInUse = NE("Materiaal %s wordt gebruikt door %d profiel(en).", "Material %s is in use by %d profile(s).");
const TSL SSoilTableCannotDelete = NE("Kan materiaal \"%s\" niet verwijderen, omdat het in een geometrie wordt gebruikt.",
                                      "Cannot delete soil material \"%s\", because it is used in a geometry.");
const TSL SSoilTableEmptyName = NE("Naam mag niet leeg zijn in kolom %d rij %d.", "Name may not be empty in column %d row %d.");
// Takes name, column, row, in that order; the empty-name text takes only column and row.
const TSL SSoilTableDuplicateName = All("Names must be unique. Name '%s' already exists in column %d row %d.");

// The match dialog speaks English only.
const TSL SMatchCaption = All("Match Material");
// Both placeholders are %s, so the numbers must already be formatted as text.
const TSL SMatchCohesionPhi = All("This material has a cohesion of %s kN/m2 and a friction angle of %s degrees.");
const TSL SMatchSoilType = All("When matched with NEN 9997-1, table 1, the most likely soiltype is: ");
const TSL SMatchCopy = All("Copy the NEN parameters only to this material");
const TSL SMatchKeep = All("Keep the current parameters for this material");
