/*
 * Defines the fixed texts of the support report, its request text and its mail subject as language
 * tables of five slots. The helpers Same and NlEn fill those slots, so the tables below differ
 * just in wording. Indents, brackets, colons and equals signs belong to the texts themselves,
 * which lets a value follow directly. A constant at namespace scope is private to its source file
 * unless declared extern beforehand, so the include at the top has to stay for other files to link
 * to these names.
 */
#include "MKSupportStrings.h"

namespace {
// For a text that reads alike in each language; the one pointer is repeated so that no slot is
// left empty.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
// Dutch in slot 0, English in every other slot.
TSL NlEn(const char* Dutch, const char* English)
{
    // A translation for one of the last three slots cannot be passed through here; such a text
    // needs its own five-part initialiser.
    return TSL{Dutch, English, English, English, English};
}
} // namespace

// A heading is stored complete with its dashes and nothing here pads it, so a changed word needs
// its dashes adjusted by hand.
const TSL SKSupHdrGeneral = NlEn("[Algemene informatie ---------------------------------------------]",
                                 "[General information ---------------------------------------------]");
const TSL SKSupHdrCompany = NlEn("[Bedrijfsgegevens ------------------------------------------------]",
                                 "[Company data ----------------------------------------------------]");
const TSL SKSupHdrProject = NlEn("[Huidige project gegevens ----------------------------------------]",
                                 "[Current project data --------------------------------------------]");
const TSL SKSupHdrSystem = NlEn("[Windows informatie ----------------------------------------------]",
                                "[Windows information ---------------------------------------------]");
const TSL SKSupHdrDisplay = NlEn("[Beeldscherminformatie -------------------------------------------]",
                                 "[Display information ---------------------------------------------]");
const TSL SKSupHdrPrinter = NlEn("[Printerinformatie -----------------------------------------------]",
                                 "[Printer information ---------------------------------------------]");
const TSL SKSupHdrProgramFiles = NlEn("[Programma bestandsversies ---------------------------------------]",
                                      "[Program file versions -------------------------------------------]");
const TSL SKSupHdrSystemFiles = NlEn("[Systeem bestandsversies ---------------------------------------]",
                                     "[System fileversions -------------------------------------------]");
const TSL SKSupHdrMacAddress = NlEn("[MAC-adres -----------------------------------------------------]",
                                    "[MAC address ---------------------------------------------------]");
const TSL SKSupHdrMacAddresses = NlEn("[MAC-adressen --------------------------------------------------]",
                                      "[MAC addresses -------------------------------------------------]");
const TSL SKSupHdrRegistry = Same("[Registry Strings ----------------------------------------------]");
const TSL SKSupHdrSettings = NlEn("[Programma-instellingen-----------------------------------------]",
                                  "[Program Settings ----------------------------------------------]");
const TSL SKSupHdrProblem = NlEn("[Probleembeschrijving ------------------------------------------]",
                                 "[Problem description -------------------------------------------]");
// Closes both the request text and the saved report.
const TSL SKSupEndOfReport = NlEn("[Einde rapport -------------------------------------------------]",
                                  "[End of report -------------------------------------------------]");
// Four spaces of indent, against two for the date and disk lines, place the version beneath the
// line of the file it belongs to.
const TSL SKSupFileVersion = NlEn("    Bestandsversie = ", "    File version = ");
const TSL SKSupProductVersion = NlEn("    Productversie = ", "    Product version = ");
const TSL SKSupDate = NlEn("  Datum: ", "  Date: ");
const TSL SKSupTime = NlEn("  Tijd: ", "  Time: ");
// The %s stands inside the sentence, so this text must be formatted with the folder first; the
// size then follows the equals sign.
const TSL SKSupTotalDisk = NlEn("  Totale schijfruimte van %s = ", "  Total diskspace of %s = ");
const TSL SKSupFreeDisk = NlEn("  Vrije schijfruimte van %s = ", "  Free diskspace of %s = ");
const TSL SKSupNoSystemInfo = NlEn("Systeeminformatie niet leesbaar", "Unable to read system info");
const TSL SKSupNoDisplay = NlEn("  Geen beeldscherm", "  No display");
const TSL SKSupNoPrinters = NlEn("Geen printers geinstalleerd", "No printers installed");
const TSL SKSupRequestTitle = NlEn("Quenlar Systems Support Aanvraag voor %s", "Quenlar Systems Support Request for %s");
// Ends in a space because the product name and version come directly after it.
const TSL SKSupMailSubject = NlEn("Supportaanvraag voor ", "Supportrequest for ");
// Carries no colon: the reason is joined on as "OutputFile WriteError: <reason>".
const TSL SKSupWriteError = NlEn("Fout bij schrijven uitvoerbestand", "OutputFile WriteError");
