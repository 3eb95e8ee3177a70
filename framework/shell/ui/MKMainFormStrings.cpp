// The texts of MKMainFormStrings.h.
#include "MKMainFormStrings.h"

// Holds the fixed texts of the main window and its dialogs: menu entries, toolbar hints, file
// dialog titles and filters, messages and option labels. A menu entry is a pair of five-string
// lists, the caption first and the longer hint second; a plain text is one list of five. The
// position in a list selects the language: for most entries the first string is Dutch and the
// other four repeat the English, so a new text must fill the slots in that same order. Other
// source files refer to these constants by name, as the print commands do with SKNoPrinter. A
// const at namespace scope is private to its source file unless declared extern beforehand, so the
// include above has to stay.
const TKMenuText SKFileMenu{{"Bestand", "File", "File", "File", "File"},
    {"", "", "", "", ""}};
// Caption and hint are matched by position: slot 0 gives "Afsluiten" with "Programma afsluiten",
// slot 1 gives "Exit" with "Exit this application". A string left out in the middle of a list
// would move the later ones one slot forward and pair captions with the wrong hints.
const TKMenuText SKFileExitItem{{"Afsluiten", "Exit", "Exit", "Exit", "Exit"},
    {"Programma afsluiten", "Exit this application", "Exit this application", "Exit this application", "Exit this application"}};
// A top-level menu only opens its list of items and has no action to describe, so its five hints
// are empty strings. They are still written out to keep the second list as long as the first.
const TKMenuText SKToolsMenu{{"Extra", "Tools", "Tools", "Tools", "Tools"},
    {"", "", "", "", ""}};
// The three dots follow the usual desktop convention: the item opens a dialog that asks for more
// before anything changes. Keep them in all five captions when the wording changes. The dialog
// title SKOptionsCaption has the same words without the dots.
const TKMenuText SKToolsOptionsItem{{"Programma-opties...", "Program Options...", "Program Options...", "Program Options...", "Program Options..."},
    {"Programma-opties wijzigen", "Change program options", "Change program options", "Change program options", "Change program options"}};
const TKMenuText SKHelpMenu{{"Help", "Help", "Help", "Help", "Help"},
    {"", "", "", "", ""}};
const TKMenuText SKHelpManualItem{{"Handleiding", "Manual", "Manual", "Manual", "Manual"},
    {"De handleiding tonen", "Display the manual", "Display the manual", "Display the manual", "Display the manual"}};
// If the report cannot be opened, SKVerificationReportFailed is the matching message, so the
// document should be called the same in both texts.
const TKMenuText SKHelpVerificationReportItem{{"Verificatierapport", "Verification Report", "Verification Report", "Verification Report", "Verification Report"},
    {"Het verificatierapport tonen", "Display the verification report", "Display the verification report", "Display the verification report", "Display the verification report"}};
const TKMenuText SKHelpWebsiteItem{{"Quenlar Software Website", "Quenlar Software Website", "Quenlar Software Website", "Quenlar Software Website", "Quenlar Software Website"},
    {"Opent uw webbrowser op de Quenlar software website.", "Opens your web browser and points it to the Quenlar software website.", "Opens your web browser and points it to the Quenlar software website.", "Opens your web browser and points it to the Quenlar software website.", "Opens your web browser and points it to the Quenlar software website."}};
const TKMenuText SKHelpSupportItem{{"Ondersteuning...", "Support...", "Support...", "Support...", "Support..."},
    {"Ondersteuningsinformatie tonen", "Show support information", "Show support information", "Show support information", "Show support information"}};
const TKMenuText SKHelpAboutItem{{"Info", "About", "About", "About", "About"},
    {"Programma-informatie tonen", "Show program information", "Show program information", "Show program information", "Show program information"}};
const TKMenuText SKFileNewItem{{"Nieuw", "New", "New", "New", "New"},
    {"Een nieuw bestand maken", "Create a new file", "Create a new file", "Create a new file", "Create a new file"}};
const TKMenuText SKFileOpenItem{{"Openen...", "Open...", "Open...", "Open...", "Open..."},
    {"Een bestaand bestand openen", "Open an existing file", "Open an existing file", "Open an existing file", "Open an existing file"}};
const TKMenuText SKFileSaveItem{{"Opslaan", "Save", "Save", "Save", "Save"},
    {"Huidig bestand opslaan", "Save current file", "Save current file", "Save current file", "Save current file"}};
// The hint stresses the new name because that is the difference from SKFileSaveItem, which writes
// to the current file. SKSaveDialogTitle repeats this caption without the dots.
const TKMenuText SKFileSaveAsItem{{"Opslaan als...", "Save As...", "Save As...", "Save As...", "Save As..."},
    {"Huidig bestand onder een nieuwe naam opslaan", "Save current file under a new name", "Save current file under a new name", "Save current file under a new name", "Save current file under a new name"}};
// This closes the project file, as the hint says, and not a window. SKClose further down has the
// same words but is a separate text, so the two can be changed independently.
const TKMenuText SKFileCloseItem{{"Sluiten", "Close", "Close", "Close", "Close"},
    {"Huidig bestand sluiten", "Close current file", "Close current file", "Close current file", "Close current file"}};
// The command commits pending edits first and stops if that fails. A report view is copied through
// the report document; a frame window, a text view or another window with output support copies
// itself, tried in that order, and for other windows nothing happens. The ë lies outside ASCII, so
// the encoding in which this source is saved and compiled matters: Qt's fromStdString reads UTF-8.
const TKMenuText SKFileCopyActiveWindowToClipboardItem{{"Actief venster naar klembord kopiëren", "Copy Active Window to Clipboard", "Copy Active Window to Clipboard", "Copy Active Window to Clipboard", "Copy Active Window to Clipboard"},
    {"De inhoud van het actieve venster naar het klembord kopiëren", "Copy the contents of the active window to the clipboard", "Copy the contents of the active window to the clipboard", "Copy the contents of the active window to the clipboard", "Copy the contents of the active window to the clipboard"}};
// HandleFileExport asks the active window itself to export, trying frame window, text view and
// other output windows in turn. It has no branch for the report document, which is exported by the
// separate command below.
const TKMenuText SKFileExportItem{{"Actief venster exporteren...", "Export Active Window...", "Export Active Window...", "Export Active Window...", "Export Active Window..."},
    {"De inhoud van het actieve venster als DXF- of WMF-bestand opslaan", "Save the contents of the active window as DXF or WMF file", "Save the contents of the active window as DXF or WMF file", "Save the contents of the active window as DXF or WMF file", "Save the contents of the active window as DXF or WMF file"}};
// The export runs with the status window showing and the main window disabled. ExportToFile
// returns the name of the written file; an empty name means that there is nothing to announce, so
// the completion message is skipped. That message comes after the work has ended, when the main
// window takes input again.
const TKMenuText SKFileExportReportItem{{"Rapport exporteren...", "Export Report...", "Export Report...", "Export Report...", "Export Report..."},
    {"Rapport in standaardformaten opslaan", "Save report in standard formats", "Save report in standard formats", "Save report in standard formats", "Save report in standard formats"}};
// Page Setup needs a printer and shows SKNoPrinter without one. Accepting the dialog marks the
// project as modified, but the flag for outdated results is saved before that and put back
// afterwards, since paper size and margins do not change calculated results.
const TKMenuText SKFilePageSetupItem{{"Pagina-instelling...", "Page Setup...", "Page Setup...", "Page Setup...", "Page Setup..."},
    {"Papierformaat of marges wijzigen", "Change the paper size or margins", "Change the paper size or margins", "Change the paper size or margins", "Change the paper size or margins"}};
// The click runs HandleFilePrintSetup and then the printer dialog within one RunCommand. Without a
// printer the dialog is replaced by the SKNoPrinter message. Printing to a file is switched off in
// that dialog.
const TKMenuText SKFilePrintSetupItem{{"Printerinstelling...", "Print Setup...", "Print Setup...", "Print Setup...", "Print Setup..."},
    {"Printerinstelling wijzigen", "Change printer setup", "Change printer setup", "Change printer setup", "Change printer setup"}};
// This command turns printing from the preview on before it opens the preview, for a frame window
// or another output window. When the report view is active, the whole report is previewed instead.
const TKMenuText SKFilePreviewActiveWindowItem{{"Afdrukvoorbeeld actief venster", "Print Preview Active Window", "Print Preview Active Window", "Print Preview Active Window", "Print Preview Active Window"},
    {"Afdrukvoorbeeld van het actieve venster tonen", "Show print preview of active window", "Show print preview of active window", "Show print preview of active window", "Show print preview of active window"}};
// This command turns printing from the preview off first, because the print dialog of a frame
// window can itself open a preview. That preview goes through PreviewActiveWindow, which leaves
// the setting alone, so it cannot lead back into a second print dialog. An active report view
// prints the whole report instead.
const TKMenuText SKFilePrintActiveWindowItem{{"Actief venster afdrukken...", "Print Active Window...", "Print Active Window...", "Print Active Window...", "Print Active Window..."},
    {"Actief venster afdrukken", "Print active window", "Print active window", "Print active window", "Print active window"}};
// Does nothing without a report document. The document is prepared while the status window shows,
// and that window is gone before the preview opens, because the user may read the preview for as
// long as he likes and the main window must not stay disabled meanwhile.
const TKMenuText SKFilePrintPreviewReportItem{{"Afdrukvoorbeeld rapport", "Print Preview Report", "Print Preview Report", "Print Preview Report", "Print Preview Report"},
    {"Afdrukvoorbeeld van het rapport tonen", "Show print preview of the report", "Show print preview of the report", "Show print preview of the report", "Show print preview of the report"}};
// Works like the report preview: preparation runs under the status window, and the print dialog
// opens only after that work has ended. If the work is refused, for instance, neither preparation
// nor dialog follows.
const TKMenuText SKFilePrintReportItem{{"Rapport afdrukken...", "Print Report...", "Print Report...", "Print Report...", "Print Report..."},
    {"Het rapport afdrukken", "Print the report", "Print the report", "Print the report", "Print the report"}};
const TKMenuText SKProjectMenu{{"Project", "Project", "Project", "Project", "Project"},
    {"", "", "", "", ""}};
// The toolbar has its own text for this command, SKPropertiesButtonHint, whose second half repeats
// this hint. Change both together.
const TKMenuText SKProjectPropertiesItem{{"Eigenschappen...", "Properties...", "Properties...", "Properties...", "Properties..."},
    {"Projecteigenschappen wijzigen", "Change project properties", "Change project properties", "Change project properties", "Change project properties"}};
const TKMenuText SKProjectViewInputFileItem{{"Invoerbestand bekijken", "View Input File", "View Input File", "View Input File", "View Input File"},
    {"Inhoud van het invoerbestand bekijken", "View contents of input file", "View contents of input file", "View contents of input file", "View contents of input file"}};
const TKMenuText SKWindowMenu{{"Venster", "Window", "Window", "Window", "Window"},
    {"", "", "", "", ""}};
const TKMenuText SKWindowTileItem{{"Naast elkaar", "Tile", "Tile", "Tile", "Tile"},
    {"Alle vensters naast elkaar", "Tile all windows", "Tile all windows", "Tile all windows", "Tile all windows"}};
const TKMenuText SKWindowCascadeItem{{"Trapsgewijs", "Cascade", "Cascade", "Cascade", "Cascade"},
    {"Alle vensters trapsgewijs", "Cascade all windows", "Cascade all windows", "Cascade all windows", "Cascade all windows"}};
// The caption says all, but the hint narrows it to minimized windows; Tile and Cascade above are
// the entries that speak of all windows.
const TKMenuText SKWindowArrangeItem{{"Alles schikken", "Arrange All", "Arrange All", "Arrange All", "Arrange All"},
    {"Geminimaliseerde vensters schikken", "Arrange minimized windows", "Arrange minimized windows", "Arrange minimized windows", "Arrange minimized windows"}};
const TKMenuText SKHelpLogMessagesItem{{"Logmeldingen", "Log Messages", "Log Messages", "Log Messages", "Log Messages"},
    {"Logmeldingen bekijken", "View log messages", "View log messages", "View log messages", "View log messages"}};

// The button hints hold two texts in one string, split by a vertical bar: a short name before it
// and a full sentence after it. A translation has to keep exactly one bar, and neither half can
// contain a bar of its own.
const TSL SKHelpButtonHint{"Help|De help tonen", "Help|Display the help", "Help|Display the help", "Help|Display the help", "Help|Display the help"};
// This hint has no bar, so there is no separate long sentence; code that splits hints has to
// accept a string with one part only.
const TSL SKHelpWebsiteButtonHint{"Quenlar software website", "Quenlar software website", "Quenlar software website", "Quenlar software website", "Quenlar software website"};
// The part after the bar is the hint of SKFileNewItem word for word, in Dutch and in English:
// "New|Create a new file" against "Create a new file". The Open and Save hints below match their
// menu items in the same way, so reword them in pairs.
const TSL SKNewButtonHint{"Nieuw|Een nieuw bestand maken", "New|Create a new file", "New|Create a new file", "New|Create a new file", "New|Create a new file"};
const TSL SKOpenButtonHint{"Openen|Een bestaand bestand openen", "Open|Open an existing file", "Open|Open an existing file", "Open|Open an existing file", "Open|Open an existing file"};
const TSL SKSaveButtonHint{"Opslaan|Huidig bestand opslaan", "Save|Save current file", "Save|Save current file", "Save|Save current file", "Save|Save current file"};
const TSL SKPreviewWindowButtonHint{"Afdrukvoorbeeld actief venster|Afdrukvoorbeeld van het actieve venster tonen", "Print preview active window|Show print preview of active window", "Print preview active window|Show print preview of active window", "Print preview active window|Show print preview of active window", "Print preview active window|Show print preview of active window"};
// Both halves are the same on purpose of form: the short name already says everything, yet the bar
// is kept so that the string has the same two parts as its neighbours.
const TSL SKPrintWindowButtonHint{"Actief venster afdrukken|Actief venster afdrukken", "Print active window|Print active window", "Print active window|Print active window", "Print active window|Print active window", "Print active window|Print active window"};
const TSL SKPropertiesButtonHint{"Projecteigenschappen|Projecteigenschappen wijzigen", "Project properties|Change project properties", "Project properties|Change project properties", "Project properties|Change project properties", "Project properties|Change project properties"};
// Dialog titles leave out the dots of the menu captions, since the dialog they announce is already
// open.
const TSL SKOpenDialogTitle{"Openen", "Open", "Open", "Open", "Open"};
const TSL SKSaveDialogTitle{"Opslaan als", "Save As", "Save As", "Save As", "Save As"};
const TSL SKAboutItemCaption{"&Info ", "&About ", "&About ", "&About ", "&About "};
// The first %s takes the name of the file type and the second its suffix, in that order in every
// language. With "Demo" and ".dmo" the result is "Demo files (*.dmo)". The star is part of the
// text but the dot is not, so the suffix has to bring its own dot. Qt file dialogs read the
// pattern from the parentheses, so these must survive translation.
const TSL SKProjectFilesFilter{"%s bestanden (*%s)", "%s files (*%s)", "%s files (*%s)", "%s files (*%s)", "%s files (*%s)"};
// A bare star also matches names without an extension. The parentheses are again the part that a
// Qt file dialog uses as the pattern.
const TSL SKAllFilesFilter{"Alle bestanden (*)", "All files (*)", "All files (*)", "All files (*)", "All files (*)"};
// Worded so that yes means go on. A rewording that turns the question round would reverse the
// meaning of the buttons.
const TSL SKAnotherInstance{"Er draait al een ander exemplaar van dit programma. Wilt u doorgaan?", "Another instance of this application is already running. Do you want to continue?", "Another instance of this application is already running. Do you want to continue?", "Another instance of this application is already running. Do you want to continue?", "Another instance of this application is already running. Do you want to continue?"};
const TSL SKWebsiteFailed{"Openen van Quenlar Systems mislukt", "Failed to open Quenlar Systems", "Failed to open Quenlar Systems", "Failed to open Quenlar Systems", "Failed to open Quenlar Systems"};
const TSL SKVerificationReportFailed{"Openen van het verificatierapport mislukt", "Failed to open verification report", "Failed to open verification report", "Failed to open verification report", "Failed to open verification report"};
const TSL SKNoPdfViewer{"Acrobat Reader was not installed on this system.", "Acrobat Reader was not installed on this system.", "Acrobat Reader was not installed on this system.", "Acrobat Reader was not installed on this system.", "Acrobat Reader was not installed on this system."};
// The numbers are fixed in the text. A4 is 210 mm wide in portrait, so margins of 30 and 10 mm
// leave 210 - 30 - 10 = 170 mm for printing; the advice helps only where the report fits in that
// width. ConfirmReportPrintArea does not name this text itself but asks GetPrintAreaAdvice for
// advice on the actual message.
const TSL SKPrintAreaHint{"Printing on A4 with left margin = 30 mm and right margin = 10 mm can resolve this (see File-Page Setup-Report).", "Printing on A4 with left margin = 30 mm and right margin = 10 mm can resolve this (see File-Page Setup-Report).", "Printing on A4 with left margin = 30 mm and right margin = 10 mm can resolve this (see File-Page Setup-Report).", "Printing on A4 with left margin = 30 mm and right margin = 10 mm can resolve this (see File-Page Setup-Report).", "Printing on A4 with left margin = 30 mm and right margin = 10 mm can resolve this (see File-Page Setup-Report)."};
// The last line of the print area warning, after the message and the advice, each on a line of its
// own. It is asked with Yes and No: only No sets Abort, so the wording must keep Yes as the answer
// that continues. The check box in the same message can switch off later warnings, whichever
// button is pressed.
const TSL SKPrintAreaQuestion{"Do you still want to continue generating the report?", "Do you still want to continue generating the report?", "Do you still want to continue generating the report?", "Do you still want to continue generating the report?", "Do you still want to continue generating the report?"};
// Shown as an error with only an OK button by both the printer setup and the page setup command,
// which then return without opening their dialog. That is why the text speaks of printer-related
// tasks in general and names page setup as an example.
const TSL SKNoPrinter{"No printer attached. Before you can perform printer-related tasks, such as page setup or printing a document, you need to install a printer.", "No printer attached. Before you can perform printer-related tasks, such as page setup or printing a document, you need to install a printer.", "No printer attached. Before you can perform printer-related tasks, such as page setup or printing a document, you need to install a printer.", "No printer attached. Before you can perform printer-related tasks, such as page setup or printing a document, you need to install a printer.", "No printer attached. Before you can perform printer-related tasks, such as page setup or printing a document, you need to install a printer."};
// The three notices state the release stage in a full message, and the labels after them give the
// same stage in a few capitals. The stage is named twice in each notice, so a rename has to change
// both places and the label.
const TSL SKPreAlphaNotice{"This is a Pre-alpha version. The intended functionality in this version has not yet been fully implemented, nor fully tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Pre-alpha versions in consultations.", "This is a Pre-alpha version. The intended functionality in this version has not yet been fully implemented, nor fully tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Pre-alpha versions in consultations.", "This is a Pre-alpha version. The intended functionality in this version has not yet been fully implemented, nor fully tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Pre-alpha versions in consultations.", "This is a Pre-alpha version. The intended functionality in this version has not yet been fully implemented, nor fully tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Pre-alpha versions in consultations.", "This is a Pre-alpha version. The intended functionality in this version has not yet been fully implemented, nor fully tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Pre-alpha versions in consultations."};
const TSL SKAlphaNotice{"This is an Alpha version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Alpha versions in consultations.", "This is an Alpha version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Alpha versions in consultations.", "This is an Alpha version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Alpha versions in consultations.", "This is an Alpha version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Alpha versions in consultations.", "This is an Alpha version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes only. Do not use Alpha versions in consultations."};
const TSL SKEvaluationNotice{"This is an Evaluation version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes within Quenlar only. Do not use Evaluation versions in consultations.", "This is an Evaluation version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes within Quenlar only. Do not use Evaluation versions in consultations.", "This is an Evaluation version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes within Quenlar only. Do not use Evaluation versions in consultations.", "This is an Evaluation version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes within Quenlar only. Do not use Evaluation versions in consultations.", "This is an Evaluation version. This version has not been tested, so it may contain bugs. This version is meant for evaluation purposes within Quenlar only. Do not use Evaluation versions in consultations."};
const TSL SKPreAlphaLabel{"PRE-ALPHA VERSION", "PRE-ALPHA VERSION", "PRE-ALPHA VERSION", "PRE-ALPHA VERSION", "PRE-ALPHA VERSION"};
const TSL SKAlphaLabel{"ALPHA VERSION", "ALPHA VERSION", "ALPHA VERSION", "ALPHA VERSION", "ALPHA VERSION"};
const TSL SKEvaluationLabel{"EVALUATION VERSION", "EVALUATION VERSION", "EVALUATION VERSION", "EVALUATION VERSION", "EVALUATION VERSION"};
// Unlike the other three stages, this one has a label but no notice among these texts.
const TSL SKDevelopmentLabel{"DEVELOPMENT VERSION", "DEVELOPMENT VERSION", "DEVELOPMENT VERSION", "DEVELOPMENT VERSION", "DEVELOPMENT VERSION"};
const TSL SKStartBatchLine1{"U gaat batchverwerking starten. Kies een map.", "You are going to start batch processing. Please select a folder.", "You are going to start batch processing. Please select a folder.", "You are going to start batch processing. Please select a folder.", "You are going to start batch processing. Please select a folder."};
// Continues SKStartBatchLine1: "that folder" is the one the first line asks for, so the two lines
// only make sense together and in this order. The placeholders are the same pair as in
// SKProjectFilesFilter, name and then suffix: "Demo" and ".dmo" give "All the Demo files (*.dmo)
// in that folder will be calculated."
const TSL SKStartBatchLine2{"Alle %s bestanden (*%s) in die map worden berekend.", "All the %s files (*%s) in that folder will be calculated.", "All the %s files (*%s) in that folder will be calculated.", "All the %s files (*%s) in that folder will be calculated.", "All the %s files (*%s) in that folder will be calculated."};
const TSL SKWaitCaption{"Bezig met rekenen, even geduld", "Calculating, please wait", "Calculating, please wait", "Calculating, please wait", "Calculating, please wait"};
// The bare word, with no placeholder and no space at the end; code that shows a count has to add
// the separator itself.
const TSL SKWaitIteration{"Iteratie", "Iteration", "Iteration", "Iteration", "Iteration"};
const TSL SKCancel{"Annuleren", "Cancel", "Cancel", "Cancel", "Cancel"};
const TSL SKStatusCaption{"Rapportinhoud wordt verwerkt", "Processing Report Content", "Processing Report Content", "Processing Report Content", "Processing Report Content"};
// A general waiting text that names no step. The steps of a report output, such as "Reading the
// results", are literals passed to SetReportStatusText, so they are not changed here.
const TSL SKStatusText{"Een moment geduld ...", "One moment, please ...", "One moment, please ...", "One moment, please ...", "One moment, please ..."};
// Kept apart from SKCancel, with its own word in Dutch as well: a report output in progress is
// aborted, and the report document learns of it by asking the status window through its abort
// query while it works.
const TSL SKAbort{"Afbreken", "Abort", "Abort", "Abort", "Abort"};
const TSL SKClose{"Sluiten", "Close", "Close", "Close", "Close"};
const TSL SKProgressCaption{"Voortgang", "Progress", "Progress", "Progress", "Progress"};
// Takes two integers, the number done first and the total second; 3 and 12 give "Processed: 3 of
// 12 files." Plain %d placeholders are filled in order, so a translation that needs the total
// first cannot simply swap the words.
const TSL SKProgressProcessed{"Verwerkt: %d van %d bestanden.", "Processed: %d of %d files.", "Processed: %d of %d files.", "Processed: %d of %d files.", "Processed: %d of %d files."};
// Ends in a space because the file name follows directly.
const TSL SKProgressCurrentFile{"Huidig bestand: ", "Current file: ", "Current file: ", "Current file: ", "Current file: "};
const TSL SKLogCaption{"Logmeldingen", "Log Messages", "Log Messages", "Log Messages", "Log Messages"};
// The placeholder stands at the very front, so an empty name would leave a caption that starts
// with a space.
const TSL SKStartBatchCaption{"%s Batchverwerking starten", "%s Start Batch Processing", "%s Start Batch Processing", "%s Start Batch Processing", "%s Start Batch Processing"};
const TSL SKIncludeSubfolders{"Inclusief submappen", "Include subfolders", "Include subfolders", "Include subfolders", "Include subfolders"};
const TSL SKSelectBatchFolder{"Kies een map voor batchverwerking", "Select folder for batch processing", "Select folder for batch processing", "Select folder for batch processing", "Select folder for batch processing"};
// The quotes show where the path begins and ends, which makes spaces at either end visible.
// SKOptionsFolderMissing says nearly the same for the working directory but is a text of its own.
const TSL SKBatchFolderMissing{"Map '%s' bestaat niet.", "Folder '%s' does not exist.", "Folder '%s' does not exist.", "Folder '%s' does not exist.", "Folder '%s' does not exist."};
const TSL SKBatchFolderLabel{"Map:", "Folder:", "Folder:", "Folder:", "Folder:"};
const TSL SKOptionsCaption{"Programma-opties", "Program Options", "Program Options", "Program Options", "Program Options"};
const TSL SKOptionsView{"Weergave", "View", "View", "View", "View"};
const TSL SKOptionsStatusBar{"Statusbalk", "Status bar", "Status bar", "Status bar", "Status bar"};
const TSL SKOptionsToolbar{"Werkbalk", "Toolbar", "Toolbar", "Toolbar", "Toolbar"};
const TSL SKOptionsTitlePanel{"Titelpaneel", "Title panel", "Title panel", "Title panel", "Title panel"};
const TSL SKOptionsGeneral{"Algemeen", "General", "General", "General", "General"};
// A heading that its choices complete: "Startup with" is followed by a new project, the last used
// project or no project. The choices must stay phrases that fit after it.
const TSL SKOptionsStartupWith{"Opstarten met", "Startup with", "Startup with", "Startup with", "Startup with"};
const TSL SKOptionsNewProject{"Nieuw project", "New project", "New project", "New project", "New project"};
const TSL SKOptionsLastUsedProject{"Laatst gebruikte project", "Last used project", "Last used project", "Last used project", "Last used project"};
const TSL SKOptionsNoProject{"Geen project", "No project", "No project", "No project", "No project"};
// Heading for the two choices below. They differ as the Save and Save As menu items do: one writes
// to the current file, the other saves under a new name.
const TSL SKOptionsSaveOnCalculation{"Opslaan bij berekenen", "Save on Calculation", "Save on Calculation", "Save on Calculation", "Save on Calculation"};
const TSL SKOptionsAlwaysSave{"Altijd opslaan", "Always Save", "Always Save", "Always Save", "Always Save"};
const TSL SKOptionsAlwaysSaveAs{"Altijd opslaan als", "Always Save As", "Always Save As", "Always Save As", "Always Save As"};
const TSL SKOptionsHaltOnWarnings{"Stoppen bij waarschuwingen", "Halt on warnings", "Halt on warnings", "Halt on warnings", "Halt on warnings"};
// The heading and either choice below form one sentence. The Dutch "om" calls for an infinitive
// with "te", which is why the choices read "in te drukken" and "te gaan"; translate the three
// together.
const TSL SKOptionsEnterKey{"Enter-toets gebruiken om", "Use Enter key to", "Use Enter key to", "Use Enter key to", "Use Enter key to"};
const TSL SKOptionsEnterDefault{"De standaardknop in te drukken (Windows-stijl)", "Press the default button (Windows-style)", "Press the default button (Windows-style)", "Press the default button (Windows-style)", "Press the default button (Windows-style)"};
const TSL SKOptionsEnterNext{"Naar het volgende veld te gaan (DOS-stijl)", "Set focus to the next control (DOS-style)", "Set focus to the next control (DOS-style)", "Set focus to the next control (DOS-style)", "Set focus to the next control (DOS-style)"};
const TSL SKOptionsLocations{"Locaties", "Locations", "Locations", "Locations", "Locations"};
const TSL SKOptionsWorkingDirectory{"Werkmap", "Working directory", "Working directory", "Working directory", "Working directory"};
// Concerns where the working directory comes from: with this choice the folder last used takes the
// place of one entered by hand.
const TSL SKOptionsSaveLastUsed{"Laatst gebruikte huidige map als werkmap bewaren", "Save last used current directory as working directory", "Save last used current directory as working directory", "Save last used current directory as working directory", "Save last used current directory as working directory"};
const TSL SKOptionsSelectWorkingDirectory{"Kies de werkmap", "Select working directory", "Select working directory", "Select working directory", "Select working directory"};
const TSL SKOptionsFolderMissing{"De map '%s' bestaat niet.", "The folder '%s' does not exist.", "The folder '%s' does not exist.", "The folder '%s' does not exist.", "The folder '%s' does not exist."};
const TSL SKOptionsLanguage{"Taal", "Language", "Language", "Language", "Language"};
// Window texts and output have separate language settings, so a user can work in Dutch windows and
// still produce English output. Keep the two labels clearly distinct.
const TSL SKOptionsInterfaceLanguage{"Taal van de vensters", "Interface language", "Interface language", "Interface language", "Interface language"};
const TSL SKOptionsOutputLanguage{"Taal van de uitvoer", "Output language", "Output language", "Output language", "Output language"};
const TSL SKPropertiesCaption{"Projecteigenschappen", "Project Properties", "Project Properties", "Project Properties", "Project Properties"};
const TSL SKPropertiesIdentification{"Identificatie", "Identification", "Identification", "Identification", "Identification"};
const TSL SKPropertiesSaveAsDefault{"Als standaard bewaren", "Save as default", "Save as default", "Save as default", "Save as default"};
const TSL SKPropertiesTitle1{"Titel 1", "Title 1", "Title 1", "Title 1", "Title 1"};
const TSL SKPropertiesTitle2{"Titel 2", "Title 2", "Title 2", "Title 2", "Title 2"};
const TSL SKPropertiesTitle3{"Title 3", "Title 3", "Title 3", "Title 3", "Title 3"};
const TSL SKPropertiesDate{"Datum", "Date", "Date", "Date", "Date"};
const TSL SKPropertiesDrawnBy{"Getekend door", "Drawn by", "Drawn by", "Drawn by", "Drawn by"};
const TSL SKPropertiesProjectId{"Project-ID", "Project ID", "Project ID", "Project ID", "Project ID"};
const TSL SKPropertiesAnnexId{"Bijlage-ID", "Annex ID", "Annex ID", "Annex ID", "Annex ID"};
const TSL SKPropertiesUseCurrentDate{"Huidige datum gebruiken", "Use current date", "Use current date", "Use current date", "Use current date"};
// The space at the end separates the word from the version that follows it.
const TSL SKSplashVersion{"Versie ", "Version ", "Version ", "Version ", "Version "};
// Ends without a space or colon, so the name of the holder needs its own line or a separator added
// by the code that shows it.
const TSL SKSplashRegisteredTo{"Deze versie is geregistreerd op naam van", "This version is registered to", "This version is registered to", "This version is registered to", "This version is registered to"};
const TSL SKSplashWarranty{"Dit programma wordt geleverd zonder enige garantie, binnen de voorwaarden van de meegeleverde licentie. Controleer elke uitkomst voordat u hem gebruikt.", "This program is supplied without any warranty, under the terms of the licence supplied with it. Check every result before you use it.", "This program is supplied without any warranty, under the terms of the licence supplied with it. Check every result before you use it.", "This program is supplied without any warranty, under the terms of the licence supplied with it. Check every result before you use it.", "This program is supplied without any warranty, under the terms of the licence supplied with it. Check every result before you use it."};
