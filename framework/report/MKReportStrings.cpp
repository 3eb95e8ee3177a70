/*
 * Looks up the report engine's fixed texts, held in five language slots, and returns one as a
 * std::string. There are two constant tables, one indexed by row number and one by message value,
 * and each has its own lookup function that checks both indexes before reading. Placeholders such
 * as %s and %d come back unfilled, so formatting is left to the caller. The tables are constant
 * and no state is kept between calls, so lookups may come in any order.
 */
#include "MKReportStrings.h"

#include "MKReportErrors.h"

namespace {

using TReportTexts = std::array<const char*, 5>;

// Lets the slot check stand inside an index expression: the slot comes back unchanged once
// CheckLanguage has returned, and an exception from the check leaves before the array is read.
// Both lookups use it, so they share one slot rule.
int CheckedSlot(int slot)
{
    CheckLanguage(slot);
    return slot;
}

// Dutch, English, German, French, spare (English).
const TReportTexts kTable[32] = {
    {"Inhoudsopgave", "Table of Contents", "Inhaltsverzeichnis", "Sommaire", "Table of Contents"},
    {"Quenlar", "Quenlar", "Quenlar", "Quenlar", "Quenlar"},
    {"Pagina", "Page", "Seite", "Page", "Page"},
    {"Inhoud van het Rapport", "Report Content", "Inhalt des Reports", "Contenu du rapport",
     "Report Content"},
    {"Pagina", "Page", "Seite", "Page", "Page"},
    {"Plaatje", "Picture", "Bild", "Image", "Picture"},
    {"Rapport voor %s", "Report for %s", "Rapport f\xC3\xBCr %s", "Rapport pour %s", "Report for %s"},
    {"Ontwikkeld door %s", "Developed by %s", "Entwickelt durch %s", "D\xC3\xA9velopp\xC3\xA9 par %s",
     "Developed by %s"},
    {"Bedrijfsnaam:", "Company:", "Betrieb:", "Nom de la compagnie:", "Company:"},
    {"Datum van rapport:", "Date of report:", "Datum von rapport:", "Date du rapport:", "Date of report:"},
    {"Tijd van rapport:", "Time of report:", "Zeit von rapport:", "Heure du rapport:", "Time of report:"},
    {"Rapport met versie:", "Report with version:", "Bericht mit Version:", "Rapport avec version:",
     "Report with version:"},
    {"Datum van berekening:", "Date of calculation:", "Datum von berechnung:", "Date du calcul:",
     "Date of calculation:"},
    {"Tijd van berekening:", "Time of calculation:", "Zeit von berechnung:", "Heure du calcul:",
     "Time of calculation:"},
    {"Berekend met versie:", "Calculated with version:", "Berechnet mit Version:",
     "Calcul\xC3\xA9 avec version:", "Calculated with version:"},
    {"Bestandsnaam:", "File name:", "Dateiname:", "Nom du fichier:", "File name:"},
    {"Einde Rapport", "End of Report", "Ende des Berichts", "Fin du rapport", "End of Report"},
    {"Projectbeschrijving:", "Project identification:", "Projektbezeichnung:", "Nom du projet:",
     "Project identification:"},
    {"Er is geen rapportinhoud geselecteerd. Maak een selectie via menu-item Resultaten/Rapport Selectie",
     "No contents have been selected for the Report yet. Please make a selection via menu item "
     "Results/Report Selection",
     "No contents have been selected for the Report yet. Please make a selection via menu item "
     "Results/Report Selection",
     "Aucun contenu n'a encore \xC3\xA9t\xC3\xA9 s\xC3\xA9lectionn\xC3\xA9 pour le Rapport. Faites une "
     "s\xC3\xA9lection via le menu R\xC3\xA9sultats/Selection du Rapport",
     "No contents have been selected for the Report yet. Please make a selection via menu item "
     "Results/Report Selection"},
    {"", "", "", "", ""},
    {"", "", "", "", ""},
    {"", "", "", "", ""},
    {"Geheugen reserveren in klembord mislukt", "Memory allocation for clipboard failed",
     "Memory allocation for clipboard failed",
     "L'allocation de la m\xC3\xA9moire pour le presse-papiers a \xC3\xA9\x63hou\xC3\xA9",
     "Memory allocation for clipboard failed"},
    {"Export bestandsformaat onbekend", "Unknown export format", "Unknown export format",
     "Format d'exportation inconnu", "Unknown export format"},
    {"Exporteer Rapport", "Export Report", "Export Report", "Exporter le rapport", "Export Report"},
    {"|Adobe PDF bestanden (*.pdf)|*.pdf", "|Adobe PDF files (*.pdf)|*.pdf", "|Adobe PDF files (*.pdf)|*.pdf",
     "|Fichiers Adobe PDF (*.pdf)|*.pdf", "|Adobe PDF files (*.pdf)|*.pdf"},
    {"", "", "", "", ""},
    {"|ASCII Tekst bestanden (*.txt)|*.txt", "|ASCII Text files (*.txt)|*.txt",
     "|ASCII Text files (*.txt)|*.txt", "|Fichiers ASCII Text (*.txt)|*.txt",
     "|ASCII Text files (*.txt)|*.txt"},
    {"", "", "", "", ""},
    {"|Richt Text Formaat bestanden (*.rtf)|*.rtf", "|Richt Text Format files (*.rtf)|*.rtf",
     "|Richt Text Format files (*.rtf)|*.rtf", "|Fichiers Rich Text Format (*.rtf)|*.rtf",
     "|Richt Text Format files (*.rtf)|*.rtf"},
    {"", "", "", "", ""},
    {"|Alle bestanden (*.*)|*.*", "|All files (*.*)|*.*", "|All files (*.*)|*.*",
     "|Tous les fichiers (*.*)|*.*", "|All files (*.*)|*.*"},
};

// The next three messages have English text only. Naming them lets a message row repeat one
// pointer in all five slots, so that no slot is left null. Here the first %d takes the available
// width and the second the required width; a translation must keep that order, since the arguments
// are matched by position.
const char* const kEnglishPaperWidth =
    "Available paper width (%d mm) is not enough for required print width (%d mm).";
const char* const kEnglishNoPrinter =
    "No printer attached. Before you can perform printer-related tasks, such as page setup or printing a "
    "document, you need to install a printer.";
const char* const kEnglishNotUnique = "Paragraph numbers of report are not unique, or may not be in logical "
                                      "order (e.g. level 3 after level 1)";

// Rows stand in the order of TReportMessage, whose value is the index. A new message needs an
// enumerator, a row at the same place and a larger bound. A bound raised without its row would
// leave null pointers there, and building a std::string from a null pointer is undefined
// behaviour.
const TReportTexts kMessages[9] = {
    {"0 is geen geldig paragraaf nummer", "0 is not a legal paragraph number",
     "0 is not a legal paragraph number", "0 n'est pas un num\xC3\xA9ro de paragraphe valable",
     "0 is not a legal paragraph number"},
    {"Paragraaf nummer bevat verkeerde letter", "Illegal character in paragraph number",
     "Illegal character in paragraph number", "Caract\xC3\xA8re invalide dans le paragraphe num\xC3\xA9ro",
     "Illegal character in paragraph number"},
    {"Rapport generatie afgebroken door de gebruiker", "Generation of report aborted by user",
     "Generation of report aborted by user", "Rapport interrompu par l'utilisateur",
     "Generation of report aborted by user"},
    {kEnglishPaperWidth, kEnglishPaperWidth, kEnglishPaperWidth, kEnglishPaperWidth, kEnglishPaperWidth},
    {kEnglishNoPrinter, kEnglishNoPrinter, kEnglishNoPrinter, kEnglishNoPrinter, kEnglishNoPrinter},
    {kEnglishNotUnique, kEnglishNotUnique, kEnglishNotUnique, kEnglishNotUnique, kEnglishNotUnique},
    {"Overlapping merged columns in ReportFormat", "Overlapping merged columns in ReportFormat",
     "Overlapping merged columns in ReportFormat", "Overlapping merged columns in ReportFormat",
     "Overlapping merged columns in ReportFormat"},
    {"Result could not be read.", "Result could not be read.", "Result could not be read.",
     "Result could not be read.", "Result could not be read."},
    {"Fout bij het schrijven van het uitvoerbestand", "OutputFile Write Error", "OutputFile Write Error",
     "OutputFile Write Error", "OutputFile Write Error"},
};

} // namespace

// The row is checked before the slot, so a call with both out of range raises the row error. Row
// 16 in slot 2 gives "Ende des Berichts". Rows 19 to 21, 26, 28 and 30 pass the check and give an
// empty string.
std::string ReportStringTable(int row, int slot)
{
    // The limit 31 is written out in the test and again in the error text, so a change to the size
    // of kTable has to be carried into both.
    if (row < 0 || row > 31)
        throw EReportRangeError("Report string table row " + std::to_string(row) + " out of range 0..31");
    // The characters are copied into a new string that belongs to the caller. Accented letters are
    // stored as UTF-8 bytes, so the length in bytes can exceed the number of characters.
    return kTable[row][CheckedSlot(slot)];
}

// Same scheme as the row lookup, on the message table. For kReportMsgWriteError slot 0 gives the
// Dutch text and slots 1 to 4 give the same English one.
std::string ReportText(TReportMessage message, int slot)
{
    // An enum with int as its underlying type can carry any int through a cast, so the value is
    // range-checked like a plain number.
    const int index = static_cast<int>(message);
    // The upper limit is taken from the array itself and follows its bound; the cast keeps the
    // comparison between signed values.
    if (index < 0 || index >= static_cast<int>(std::size(kMessages)))
        throw EReportRangeError("Report message " + std::to_string(index) + " out of range");
    return kMessages[index][CheckedSlot(slot)];
}
