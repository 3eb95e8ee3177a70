/*
 * Defines the message and name texts as rows with one slot per language, mostly built by two
 * helpers that decide what the slots without a translation hold. The header must stay included
 * here: a const object at namespace scope is local to its source file unless an extern declaration
 * comes before it, and other files would then fail to link. The texts with %s or %d are format
 * strings, so the number, order and type of their placeholders are part of the contract with the
 * code that fills them in.
 */
#include "PLStrings.h"

namespace {
// A row whose every slot holds the same text.
TSL Same(const char* text)
{
    // The text is repeated in the Dutch slot too, so the choice of language makes no difference.
    return {text, text, text, text, text};
}
// A row with its own Dutch text and the English text in the other slots.
TSL DutchEnglish(const char* dutch, const char* english)
{
    // Slots 1 to 4 share the English text, so a German or French choice shows English.
    return {dutch, english, english, english, english};
}
} // namespace

const TSL SPLModelBearingPiles = DutchEnglish("Druk palen (EC7-NL)", "Bearing Piles (EC7-NL)");
const TSL SPLModelTensionPiles = DutchEnglish("Trek palen (EC7-NL)", "Tension Piles (EC7-NL)");
const TSL SPLModelShallowFoundations =
    DutchEnglish("Fundering op staal (EC7-NL)", "Shallow Foundations (EC7-NL)");
const TSL SPLModelNone = Same("None");
// Both languages take the names in the same order: profile, saved CPT, CPT at that place. With P1,
// A and B the message says that P1 was saved with A but is now paired with B.
const TSL SPLProfileCPTNameDiffers =
    DutchEnglish("Grondprofiel '%s' is opgeslagen met sondering '%s', maar op zijn plaats in het [CPT LIST]-blok staat "
                 "sondering '%s': het profiel is aan die sondering gekoppeld.",
                 "Soil profile '%s' was saved with CPT '%s', but the CPT at its place in the [CPT LIST]-block is "
                 "'%s': the profile is paired with that CPT.");

// The calculation types read the same in every language slot.
const TSL SPLCalcTypeVerification = Same("Verification");
const TSL SPLCalcTypePreliminaryDesign = Same("Preliminary design");
const TSL SPLCalcTypeIndication = Same("Indication bearing capacity");
const TSL SPLCalcTypeFixedLevels = Same("Bearing capacity at fixed pile tip levels");
const TSL SPLCalcTypeNetBearingCapacity = Same("Pile tip levels and net bearing capacity");
const TSL SPLCalcTypeDesignCalculation = Same("Design calculation");
const TSL SPLCalcTypeCompleteCalculation = Same("Complete calculation");

// The text ends in a colon because the names of the blocks are meant to follow it.
const TSL SPLRequiredBlocksMissing =
    Same("The input file can't be read because the following required blocks are missing:");

// Written out by slot instead of through DutchEnglish, so slots 2 to 4 do not repeat the English
// text.
const TSL SPLOldKsiNotUsed = {
    "De oude overruled ksi waarde kan niet worden gebruikt daar ksi is vervangen door ksi3 en ksi4.",
    "The old overruled ksi value will not be used anymore as ksi is replaced by ksi3 and ksi4.", "", "", ""};

// Neighbouring literals join into one string; a comma put between two of them would shift the
// English text to another slot.
const TSL SPLOldGammaMbNotUsed = {"De oude overruled Gamma_mb (model waarde kan niet worden gebruikt daar "
                                  "Gamma_mb is vervangen door Gamma_b en "
                                  "Gamma_s.",
                                  "The old overruled Gamma_mb value will not be used anymore as Gamma_mb is "
                                  "replaced by Gamma_b and Gamma_s.",
                                  "", "", ""};

// %s: the limit state ("STR/GEO" or "serv."), %d: the reciprocal used instead.
const TSL SPLZeroRotationReplaced = DutchEnglish(
    "Calculation options: de toegestane rotatie (%s) was 0 en is vervangen door de standaardwaarde 1:%d.",
    "Calculation options: the allowed rotation (%s) was 0 and has been replaced by the default 1:%d.");

// %s: old name, %s: new name.
const TSL SPLPositionNameShortened =
    DutchEnglish("De naam van positie \"%s\" is ingekort tot \"%s\" (ten hoogste 10 tekens).",
                 "The name of position \"%s\" has been shortened to \"%s\" (at most 10 characters).");

// %s: the rule's name, %s: the section, %s: why.
const TSL SPLUserRuleLeftOut =
    DutchEnglish("De classificatieregel \"%s\" van het %s-blok is weggelaten: %s Corrigeer de gebruikersdefinitie "
                 "onder Tools > CPT Interpretation Model.",
                 "The classification rule \"%s\" of the %s-block is left out: %s Correct the user defined method "
                 "in Tools > CPT Interpretation Model.");
// %s: the section, %s: why.
const TSL SPLUserRulesLeftOut =
    DutchEnglish("Het %s-blok is weggelaten, de gebruikersdefinitie van de CPT-interpretatie is leeg: %s",
                 "The %s-block is left out, the user defined CPT interpretation method is empty: %s");

// %s: what is named, %s: the character.
const TSL SPLNameNotStorable =
    DutchEnglish("%s bevat het teken %s, dat niet in het invoerbestand kan worden opgeslagen.",
                 "%s holds the character %s, which cannot be stored in the input file.");
