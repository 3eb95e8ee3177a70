/*
 * Defines the fixed interface texts of the framed drawing window and its dialogs: messages, action
 * captions, the export-complete dialog, print preview, the print dialog and page setup. Two small
 * helpers turn one or two string literals into a multi-language TSL value, and the constants are
 * built through them at namespace scope. Nothing here picks a language or fills in a placeholder;
 * that is left to the code using a text. The texts are plain ASCII, so their bytes read the same
 * as Latin-1 or UTF-8.
 */
#include "MKFrameUIStrings.h"

namespace {
// Dutch and English; German, French and the spare slot as English.
TSL NlEn(const char* nl, const char* en)
{
    // The slots are positional: Dutch goes first and English fills the other four. NlEn("Wijzig",
    // "Edit") therefore gives "Wijzig" in slot 0 and "Edit" in slots 1 to 4. Swapped arguments
    // would still compile.
    return TSL{nl, en, en, en, en};
}
// For texts that read the same in each language, Dutch included, such as "X:".
TSL En(const char* en)
{
    return TSL{en, en, en, en, en};
}
} // namespace

// The two literals are joined by the compiler, so the space after "setup" has to stay.
const TSL SKFrNoPrinter = En("No printer attached. Before you can perform printer-related tasks, such as page setup "
                             "or printing a document, you need to install a printer.");
const TSL SKFrNoPrinterShort = En("No printer attached");
// One sentence runs from this text into the next, and neither carries a space or line break at the
// join, so whoever combines them has to supply a separator and keep the order.
const TSL SKFrMarginsLine1 = NlEn("Kantlijnen passen niet in het bedrukbare gedeelte van de",
                                  "Margins do not fit inside the printable area of the");
const TSL SKFrMarginsLine2 = NlEn("geselecteerde printer. Wilt u de kantlijnen automatisch aanpassen ?",
                                  "selected printer. Do you want to adjust the margins automatically ?");
const TSL SKFrMarginsLine3 = NlEn("(Gebruik \"Bestand - Pagina-instelling\" om de kantlijnen blijvend te wijzigen)",
                                  "(Use \"File - Page Setup\" to change margins permanently)");
// Both languages hold exactly one %s, so the same single argument fits whichever is chosen:
// plot.wmf gives Could not create "plot.wmf"; File not written. A new translation has to keep that
// count.
const TSL SKFrNotWritten = NlEn("Bestand \"%s\" kan niet worden gemaakt", "Could not create \"%s\"; File not written");
const TSL SKFrPrintFailed = NlEn("Afdrukken op \"%s\" kon niet worden gestart.", "Printing on \"%s\" could not be started.");
const TSL SKFrEdit = NlEn("Wijzig", "Edit");
const TSL SKFrTools = NlEn("Extra", "Tools");
const TSL SKFrExportTo = NlEn("Exporteren", "Export To");
// Description and pattern are separated by a bar. Qt's file dialogs expect the form "Windows Meta
// Files (*.wmf)", so the text needs converting before it is given to one.
const TSL SKFrWmfFilter = En("Windows Meta Files|*.wmf");
const TSL SKFrPreview = NlEn("Afdrukvoorbeeld...", "Print Preview...");
const TSL SKFrPrint = NlEn("Afdrukken...", "Print...");
const TSL SKFrCopy = NlEn("Kopieer naar klembord", "Copy to Clipboard");
const TSL SKFrExportWmf = NlEn("Exporteer naar WMF...", "Export to WMF...");
const TSL SKFrCollapse = NlEn("Inklappen", "Collapse");
const TSL SKFrExpand = NlEn("Uitklappen", "Expand");

const TSL SKEcCaption = NlEn("Export voltooid", "Export complete");
const TSL SKEcLabel = NlEn("Bestand is geexporteerd:", "Successfully exported file:");
const TSL SKEcOpen = NlEn("Openen", "Open");
const TSL SKEcOpenFolder = NlEn("Open map", "Open Folder");
const TSL SKEcClose = NlEn("Sluiten", "Close");

const TSL SKPpCaption = NlEn("Afdrukvoorbeeld", "Print Preview");
const TSL SKPpPrint = NlEn("Afdrukken", "Print");
const TSL SKPpPageSetup = NlEn("Pagina-instelling", "Page setup");
const TSL SKPpZoomIn = NlEn("Zoom in", "Zoom in");
const TSL SKPpZoomOut = NlEn("Zoom uit", "Zoom out");
const TSL SKPpTotalPage = NlEn("Zoom totale pagina", "View total page");
const TSL SKPpPageWidth = NlEn("Zoom pagina breedte", "Zoom page width");

const TSL SKPdCaption = NlEn("Afdrukken", "Print");
const TSL SKPdPrinter = NlEn("Printer", "Printer");
// In Qt labels and buttons the ampersand marks the next letter as the keyboard shortcut. It is
// placed per language because the letter has to occur in the word: "Pa&gina's" and "Pa&ges" share
// g, while "&van:" and "&from:" differ.
const TSL SKPdName = NlEn("&Naam:", "&Name:");
const TSL SKPdProperties = NlEn("&Eigenschappen", "&Properties");
const TSL SKPdStatus = NlEn("Status:", "Status:");
const TSL SKPdType = NlEn("Type:", "Type:");
const TSL SKPdWhere = NlEn("Locatie:", "Where:");
const TSL SKPdComment = NlEn("Opmerking:", "Comment:");
const TSL SKPdPrintToFile = NlEn("Afdrukken naar &bestand", "Print to fi&le");
const TSL SKPdPrintRange = NlEn("Afdrukbereik", "Print range");
const TSL SKPdAll = NlEn("&Alles", "&All");
const TSL SKPdPages = NlEn("Pa&gina's", "Pa&ges");
const TSL SKPdFrom = NlEn("&van:", "&from:");
const TSL SKPdTo = NlEn("&tot:", "&to:");
const TSL SKPdSelection = NlEn("&Selectie", "&Selection");
const TSL SKPdCopies = NlEn("Exemplaren", "Copies");
const TSL SKPdNumberOfCopies = NlEn("Aantal &exemplaren:", "Number of &copies:");
const TSL SKPdCollate = NlEn("S&orteren", "C&ollate");
const TSL SKPdScaling = NlEn("Schaal", "Scaling");
const TSL SKPdPageFit = NlEn("Passend op &pagina", "Page &Fit");
const TSL SKPdNiceScales = NlEn("Ronde s&chalen passend", "Nice S&cales Fit");
const TSL SKPdManual = NlEn("&Handmatig", "&Manual");
const TSL SKPdX = En("X:");
const TSL SKPdY = En("Y:");
const TSL SKPdPrintableItems = NlEn("Af te drukken onderdelen", "Printable items");
const TSL SKPdRulers = NlEn("Linialen", "Rulers");
const TSL SKPdDisableRaster = NlEn("&Rasterlijnen niet afdrukken", "&Disable rastergrid printing");
const TSL SKPdPreview = NlEn("&Voorbeeld", "Pre&view");
const TSL SKPdReady = NlEn("Gereed", "Ready");
const TSL SKPdFileOutput = NlEn("PDF-bestand", "PDF file");
const TSL SKPdOutputFile = NlEn("Uitvoerbestand:", "Output file:");

const TSL SKPsCaption = NlEn("Pagina-instelling", "Page Setup");
// Among the English SKPs texts each marked letter occurs once. That is why Portrait uses o and
// Landscape a: P belongs to the printer button and L to the left margin. Check the whole group
// before moving a mark.
const TSL SKPsPrintAxes = NlEn("Afdrukken a&ssen:", "Print a&xes:");
const TSL SKPsPaper = NlEn("Papier", "Paper");
const TSL SKPsSize = NlEn("&Formaat:", "Si&ze:");
const TSL SKPsSource = NlEn("&Bron:", "&Source:");
const TSL SKPsOrientation = NlEn("Afdrukstand", "Orientation");
const TSL SKPsPortrait = NlEn("&Staand", "P&ortrait");
const TSL SKPsLandscape = NlEn("&Liggend", "L&andscape");
const TSL SKPsMargins = NlEn("Marges (millimeters)", "Margins (millimeters)");
const TSL SKPsLeft = NlEn("&Links:", "&Left:");
const TSL SKPsRight = NlEn("&Rechts:", "&Right:");
const TSL SKPsTop = NlEn("Bo&venkant:", "&Top:");
const TSL SKPsBottom = NlEn("&Onderkant:", "&Bottom:");
const TSL SKPsAutofit = NlEn("Pass&en", "A&utofit");
const TSL SKPsSaveAsDefault = NlEn("&Opslaan als standaard", "Sa&ve as default");
const TSL SKPsPrinterButton = En("&Printer...");
const TSL SKPsCancel = NlEn("Annuleren", "Cancel");
const TSL SKPsSample = NlEn("Voorbeeld", "Sample");
const TSL SKPsAutomatic = NlEn("Automatisch selecteren", "Automatically select");
// The order of the arguments matters: first the margin's name, then the text entered, as in The
// left margin "abc" is not a number. The margin labels above contain an ampersand and a colon,
// which would show up in the message if inserted unchanged.
const TSL SKPsBadMargin = NlEn("De kantlijn %s \"%s\" is geen getal.", "The %s margin \"%s\" is not a number.");

const TSL SKPsPlots = NlEn("Tekeningen", "Plots");
const TSL SKPsReports = NlEn("Rapporten", "Reports");
// The axes choices cover none, one edge (left, top or bottom) and two corners, both on the left.
const TSL SKPsAxesNone = NlEn("Geen assen", "No axes");
const TSL SKPsAxesTopLeft = NlEn("Assen boven-links", "Axes top-left");
const TSL SKPsAxesBottomLeft = NlEn("Assen onder-links", "Axes bottom-left");
const TSL SKPsAxesLeft = NlEn("Assen links", "Axes left");
const TSL SKPsAxesTop = NlEn("Assen boven", "Axes top");
const TSL SKPsAxesBottom = NlEn("Assen onder", "Axes bottom");
