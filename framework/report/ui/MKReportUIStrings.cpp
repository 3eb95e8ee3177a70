/*
 * Holds the wording of the report windows and dialogs, one constant per text with a slot for each
 * of five languages. The slots run Dutch, English, German, French and a spare one, and small
 * helpers put the English words where a translation is not given, so no slot stays empty. There is
 * no logic beyond that: a window takes a constant and asks for the string to show, as
 * MKReportViewForm.cpp does through UIText. The constants are built by function calls, possibly at
 * program start, so global objects of other files should not read them in their constructors.
 */
#include "MKReportUIStrings.h"

namespace {
// Dutch and English; German, French and the spare slot as English.
TSL NlEn(const char* nl, const char* en)
{
    // The order of the slots is fixed by TSL: NlEn("Sluiten", "Close") gives Sluiten, Close,
    // Close, Close, Close.
    return TSL{nl, en, en, en, en};
}
TSL NlEnFr(const char* nl, const char* en, const char* fr)
{
    // French goes into the fourth slot, not the third: "Inhoud", "Contents", "Contenu" gives
    // Inhoud, Contents, Contents, Contenu, Contents.
    return TSL{nl, en, en, fr, en};
}
TSL En(const char* en)
{
    // For texts that read the same in every language, and for those shown in English to everyone.
    return TSL{en, en, en, en, en};
}
} // namespace

const TSL SKRvCaption = NlEn("Rapport", "Report");
const TSL SKRvClose = NlEn("Sluiten", "Close");
// The key is written out in the text. The shortcut itself is set on the close action in
// MKReportViewForm.cpp, so a change has to be made in both places.
const TSL SKRvCloseHint = NlEn("Rapport sluiten (Ctrl+F4)", "Close the report (Ctrl+F4)");
const TSL SKRvPage = NlEn("Blz.", "Page");
// A translation may move the %d but has to keep exactly one, as the number is put in its place.
const TSL SKRvOfPages = NlEn("van %d", "of %d");
// Dutch users see these tool button texts in English as well; a Dutch wording needs NlEn, with the
// Dutch text first.
const TSL SKRvZoomIn = En("Zoom in");
const TSL SKRvZoomOut = En("Zoom out");
const TSL SKRvZoomPage = En("Zoom full page");
const TSL SKRvZoomPageWidth = En("Zoom page width");
const TSL SKRvFirstPage = En("Move to first page");
const TSL SKRvPreviousPage = En("Move to previous page");
const TSL SKRvNextPage = En("Move to next page");
const TSL SKRvLastPage = En("Move to last page");
const TSL SKRsCaption = NlEn("Rapportstatus", "Report Status");
const TSL SKRsCancel = NlEn("Annuleren", "Cancel");
// The marker %p stands in both languages where the page number belongs. In printf formatting %p
// means a pointer, so this text does not suit a plain integer format call.
const TSL SKRsGeneratingPage = NlEn("Pagina %p wordt gemaakt", "Generating page %p");
const TSL SKRsPrintingPage = NlEn("Pagina %p wordt afgedrukt", "Printing page %p");
const TSL SKPvCaption = NlEn("Afdrukvoorbeeld", "Print Preview");
// Only the word, without a number marker, unlike SKRvOfPages.
const TSL SKPvOf = NlEn("van", "of");
const TSL SKPvGoToPage = NlEn("Ga naar pagina", "Go to Page");
const TSL SKPvEnterPage = NlEn("Pagina om naar toe te gaan:", "Enter page to move to:");
// The letter after & is the mnemonic. The four menu titles use F, P, Z and H; a new title needs a
// letter that is still free.
const TSL SKPvMenuFile = En("&File");
const TSL SKPvMenuPage = En("&Page");
const TSL SKPvMenuZoom = En("&Zoom");
const TSL SKPvMenuHelp = En("&Help");
const TSL SKPvSaveAs = En("&Save As");
const TSL SKPvSaveAsHint = En("Save report");
const TSL SKPvExit = En("E&xit");
const TSL SKPvExitHint = En("Exit viewer");
const TSL SKPvOpen = En("&Open");
const TSL SKPvOpenHint = En("Open another report");
// The page commands use F, P, N, L and G as mnemonics, all different.
const TSL SKPvFirst = En("&First");
const TSL SKPvPrevious = En("&Previous");
const TSL SKPvNext = En("&Next");
const TSL SKPvLast = En("&Last");
const TSL SKPvGoToPageItem = En("&Go to Page #");
const TSL SKPvGoToPageHint = En("Go to specified page");
// The four zoom commands use I, O, W and P, so the mnemonic is not always the first letter.
const TSL SKPvZoomIn = En("Zoom &In");
const TSL SKPvZoomInHint = En("Zoom In (+)");
const TSL SKPvZoomOut = En("Zoom &Out");
const TSL SKPvZoomOutHint = En("Zoom Out (-)");
const TSL SKPvFitWidth = En("Fit to Page &Width");
const TSL SKPvFitWidthHint = En("Zoom to fit page width");
const TSL SKPvFitPage = En("Fit to &Page");
const TSL SKPvFitPageHint = En("Zoom to fit page");
const TSL SKPvAbout = En("&About");
const TSL SKPvAboutHint = En("Displays about box");
// Description and pattern are separated by a bar. Only the description is translated; the pattern
// after the bar has to stay the same in each language.
const TSL SKPvSnapshotFilter = NlEn("Rapport snapshot bestanden (*.ndr)|*.ndr", "Report Snapshot Files (*.ndr)|*.ndr");
const TSL SKPvOpenTitle = NlEn("Open bestand", "Open File");
const TSL SKPvSaveTitle = NlEn("Bewaar bestand", "Save File");

const TSL SKSelCaption = NlEnFr("Rapport Selectie", "Report Selection", "Selection du rapport");
const TSL SKSelContents = NlEnFr("Inhoud", "Contents", "Contenu");
const TSL SKSelOptions = NlEnFr("Opties", "Options", "Options");
const TSL SKSelTocPageNumbers = NlEn("Paginanummers in inhoudsopgave (vertraagt aanmaken van rapport)",
                                     "Page numbers in Table of Contents (slows down report generation)");
// Accented letters stand directly in the literals. QString::fromStdString, through which the
// report window passes its texts, reads UTF-8, so this file must be saved and compiled as UTF-8.
const TSL SKSelSelectAll = NlEnFr("Selecteer Alles", "Select All", "Tout Sélectionner");
const TSL SKSelDeselectAll = NlEnFr("Deselecteer Alles", "Deselect All", "Tout Desélectionner");
const TSL SKOptCaption = NlEnFr("Rapport Opties", "Report Options", "Options du rapport");
const TSL SKOptStartPage = NlEn("Pagina start nummer", "Page start number");
const TSL SKOptPageText = NlEn("Tekst", "Text");
const TSL SKOptPageTextGroup = NlEn("Pagina tekst in voettekst", "Page text in footer");
const TSL SKOptUserDefined = NlEn("Gebruikerswaarde", "User defined");
const TSL SKOptShowDate = NlEn("Toon datum", "Show date");
const TSL SKOptTooWideWarning = En("Show warning when report is too wide to fit in print area");
const TSL SKExpCaption = NlEnFr("Export Opties", "Export Options", "Options Exporter");
const TSL SKExpPdfTab = En("Adobe PDF");
const TSL SKExpPictureQuality = NlEnFr("Kwaliteit plaatjes", "Picture quality", "Qualité des images");
const TSL SKExpHigh = NlEnFr("Hoog", "High", "Haute");
const TSL SKExpMedium = NlEnFr("Gemiddeld", "Medium", "Moyenne");
const TSL SKExpLow = NlEnFr("Laag", "Low", "Basse");
const TSL SKExpUserDefined = NlEnFr("Gebruikerswaarden", "User defined", "Défini par utilisateur");
const TSL SKExpResolution = NlEnFr("Resolutie", "Resolution", "Résolution");
// The units keep their brackets and are the same in all five slots.
const TSL SKExpResolutionUnit = En("[dpi]");
const TSL SKExpQuality = NlEnFr("Kwaliteit", "Quality", "Qualité");
const TSL SKExpQualityUnit = En("[%]");
const TSL SKExpCompression = NlEnFr("Compressie toepassen", "Use compression", "Use compression");

const TSL SKTvExport = NlEn("Exporteren", "Export");
// In Dutch the mnemonic is the n, because the K belongs to the copy text below; English has t, C
// and P.
const TSL SKTvCut = NlEn("K&nippen", "Cu&t");
const TSL SKTvCopy = NlEn("&Kopiëren", "&Copy");
const TSL SKTvPaste = NlEn("&Plakken", "&Paste");
const TSL SKTvPrint = NlEn("Afdrukken", "Print");
// Here the pattern stands in parentheses only, the form Qt's own file dialogs read, without the
// bar of SKPvSnapshotFilter.
const TSL SKTvTextFilter = NlEn("Tekstbestand (*.txt)", "Text file (*.txt)");
const TSL SKTvWriteError = NlEn("Fout bij het schrijven van het uitvoerbestand", "OutputFile Write Error");
// The %d takes a whole number of megabytes and has to stay in both texts.
const TSL SKTvClipboardTooLarge = NlEn("De tekst is te groot voor het klembord (meer dan %d MB): exporteer hem naar een bestand.",
                                      "The text is too large for the clipboard (more than %d MB): export it to a file instead.");
// Nothing here is a word to translate: the five slots are equal, and the names between percent
// signs and the @R must stay exactly as written.
const TSL SKTvHeaderText{"%PROGRAM%@R%COMPANY%", "%PROGRAM%@R%COMPANY%", "%PROGRAM%@R%COMPANY%",
                         "%PROGRAM%@R%COMPANY%", "%PROGRAM%@R%COMPANY%"};
// Written out slot by slot because the German text differs from the English, which none of the
// helpers allows. Only the word for page changes; the markers around it are the same everywhere.
const TSL SKTvFooterText{"%REPORTDATE%@RPagina %PAGE%", "%REPORTDATE%@RPage %PAGE%",
                         "%REPORTDATE%@RSeite %PAGE%", "%REPORTDATE%@RPage %PAGE%",
                         "%REPORTDATE%@RPage %PAGE%"};
const TSL SKTvDumpFile = NlEnFr("Dumpbestand", "Dump File", "Fichier Dump");
const TSL SKTvReport = NlEnFr("Rapport", "Report", "Rapport");
const TSL SKTvInputFile = NlEnFr("Invoerbestand", "Input File", "Fichier de données d'entrée");
const TSL SKTvProgramInfo = NlEn("Programma informatie", "Program Info");
const TSL SKTvOk = En("OK");
const TSL SKTvLogMessages = NlEn("Logberichten", "Log Messages");
const TSL SKEulaCaption = NlEn("Eind gebruikersovereenkomst", "End User License Agreement");
// A text that is split over lines, as here, still has one argument per language; the comma
// separates Dutch from English.
const TSL SKEulaAccept = NlEn("Ik heb de gebruiksvoorwaarden gelezen en geaccepteerd",
                              "I have read the license agreement and I agree");
const TSL SKEulaCancel = NlEn("Annuleren", "Cancel");
const TSL SKEulaPrint = NlEn("Afdrukken...", "Print...");

const TSL SKFdOptions = NlEn("Opties...", "Options...");
// Uses the bar form again, with description first and pattern second.
const TSL SKFdAllFiles = NlEn("Alle bestanden (*.*)|*.*", "All files (*.*)|*.*");
const TSL SKFdPreview = NlEn("Voorbeeld", "Preview");
const TSL SKFdNone = NlEn("(Geen)", "(None)");
const TSL SKFdInvalidProject = NlEn("Ongeldig project", "Invalid project");
