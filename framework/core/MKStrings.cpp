/*
 * Defines the framework's captions and messages as constants, and finds the text that names a
 * language by its slot number. A text's place in the braces is its language, so the commas carry
 * meaning: adjacent literals join, and a lost comma would merge two languages and move the later
 * ones a slot down. A "%s" is the place for a value, so the marks must agree in number and order
 * in the five texts. The header has to be included here, because its extern declarations give
 * these constants external linkage.
 */
#include "MKStrings.h"

// Language names (slot order), shown in the current interface language
const TSL SKLanguageDutch{"Nederlands", "Dutch", "Niederländisch", "Néerlandais", "Dutch"};
// The slot is the language the word is written in, not the language it names: slot 3, French,
// holds "Anglais" here.
const TSL SKLanguageEnglish{"Engels", "English", "Engels", "Anglais", "English"};
const TSL SKLanguageGerman{"Duits", "German", "Deutsch", "Allemand", "German"};
const TSL SKLanguageFrench{"Frans", "French", "Französisch ", "Français", "French"};
// Names the spare slot 4, so that a list of the languages has a text for that index too.
const TSL SKLanguageNotUsed{"Niet gebruikt", "Not used", "Nicht benutzt", "Non utilisé", "Not used"};

// Model objects and lists
const TSL SKNew{"Nieuw", "New", "New", "Nouveau", "New"};
const TSL SKInputFileReadError{"InputFile ReadError", "InputFile ReadError", "InputFile ReadError",
                               "InputFile ReadError", "InputFile ReadError"};
const TSL SKInputFileWriteError{"InputFile WriteError", "InputFile WriteError", "InputFile WriteError",
                                "InputFile WriteError", "InputFile WriteError"};
// Takes the name that is already in use: with "Clay" it reads: Rename not possible because name
// "Clay" already exists. The escaped quotes are part of the text and show where the name begins
// and ends.
const TSL SKRenameNameExists{"Rename not possible because name \"%s\" already exists.",
                             "Rename not possible because name \"%s\" already exists.",
                             "Rename not possible because name \"%s\" already exists.",
                             "Rename not possible because name \"%s\" already exists.",
                             "Rename not possible because name \"%s\" already exists."};

// Calculations
const TSL SKCalculationAborted{"Berekening afgebroken door de gebruiker", "Calculation aborted by user",
                               "Calculation aborted by user", "Calcul interrompu par l'utilisateur",
                               "Calculation aborted by user"};

// File version block
const TSL SKVersionBlockMissing{
    "The input file can't be read because the required version information block [VERSION] is missing.",
    "The input file can't be read because the required version information block [VERSION] is missing.",
    "The input file can't be read because the required version information block [VERSION] is missing.",
    "The input file can't be read because the required version information block [VERSION] is missing.",
    "The input file can't be read because the required version information block [VERSION] is missing."};
// The mark stands for what the file should have been made for, not for the name of the file as in
// the two texts below.
const TSL SKVersionWrongModule{"The file is not a correct file for %s or the version info is incorrect.",
                               "The file is not a correct file for %s or the version info is incorrect.",
                               "The file is not a correct file for %s or the version info is incorrect.",
                               "The file is not a correct file for %s or the version info is incorrect.",
                               "The file is not a correct file for %s or the version info is incorrect."};
// The two literals of a language are joined with nothing between them; the blank before the first
// one's closing quote keeps the words apart, as in "worden " and "ingelezen".
const TSL SKVersionOtherApplication{
    "Het invoerbestand \"%s\" is afkomstig van een andere applicatie. Alleen de geometriegegevens worden "
    "ingelezen. Alle data die specifiek bij de andere applicatie hoort gaat verloren.",
    "The input file \"%s\" is from another application. Only the geometry data will be read. Any data "
    "specific to the other application will be lost.",
    "The input file \"%s\" is from another application. Only the geometry data will be read. Any data "
    "specific to the other application will be lost.",
    "Le fichier d'entrée \"%s\" provient d'une autre application. Seules les données géométriques seront "
    "lues. Toutes les données propres à l'autre application seront perdues.",
    "The input file \"%s\" is from another application. Only the geometry data will be read. Any data "
    "specific to the other application will be lost."};
// One mark, for the file's name. The version numbers are plain text in the five slots, so a change
// to the advice has to be made five times.
const TSL SKVersionFileNotValid{"The input file \"%s\" is not valid. It might be from another application or "
                                "it is too old. When you want to read an old file you can use version 17.1 "
                                "(if not available use 16.x) and save it with a different name.",
                                "The input file \"%s\" is not valid. It might be from another application or "
                                "it is too old. When you want to read an old file you can use version 17.1 "
                                "(if not available use 16.x) and save it with a different name.",
                                "The input file \"%s\" is not valid. It might be from another application or "
                                "it is too old. When you want to read an old file you can use version 17.1 "
                                "(if not available use 16.x) and save it with a different name.",
                                "The input file \"%s\" is not valid. It might be from another application or "
                                "it is too old. When you want to read an old file you can use version 17.1 "
                                "(if not available use 16.x) and save it with a different name.",
                                "The input file \"%s\" is not valid. It might be from another application or "
                                "it is too old. When you want to read an old file you can use version 17.1 "
                                "(if not available use 16.x) and save it with a different name."};
// Ends in a colon and a blank, so that a detail can be appended; without the blank the two would
// run together. [VERSION] is the block's name in the file and so stays untranslated.
const TSL SKVersionBlockIncorrect{"The required version information block [VERSION] is incorrect: ",
                                  "The required version information block [VERSION] is incorrect: ",
                                  "The required version information block [VERSION] is incorrect: ",
                                  "The required version information block [VERSION] is incorrect: ",
                                  "The required version information block [VERSION] is incorrect: "};

// Release stages
const TSL SKStageDevelopment{"Ontwikkel", "Development", "Development", "Développement", "Development"};
// Reads "Evaluatie" in slot 0 and "Evaluation" in the others, so code that must tell stages apart
// cannot rely on the shown text.
const TSL SKStageEvaluation{"Evaluatie", "Evaluation", "Evaluation", "Evaluation", "Evaluation"};
const TSL SKStagePreAlpha{"Pre-Alpha", "Pre-Alpha", "Pre-Alpha", "Pré-Alpha", "Pre-Alpha"};
const TSL SKStageAlpha{"Alpha", "Alpha", "Alpha", "Alpha", "Alpha"};

// Libraries and controls
const TSL SKDllVersionRequired{"Versie %s of hoger van %s nodig, terwijl versie %s is geïnstalleerd",
                               "Version %s or higher of %s required, while version %s is installed",
                               "Version %s or higher of %s required, while version %s is installed",
                               "Version %s or higher of %s required, while version %s is installed",
                               "Version %s or higher of %s required, while version %s is installed"};
// The library text above takes the wanted version, the library and the installed version, in that
// order. This one has no marks: the control's name is part of the text.
const TSL SKUIFrameNotInstalled{"UIFrame component niet geïnstalleerd", "UIFrame control not installed",
                                "UIFrame control not installed", "UIFrame n'est pas installé",
                                "UIFrame control not installed"};
const TSL SKUIFrameTooOld{"Deze applicatie heeft een nieuwere versie van UIFrame nodig",
                          "This application needs a newer version of the UIFrame control",
                          "This application needs a newer version of the UIFrame control",
                          "Cette application a besoin d'une version plus récente de UIFrame",
                          "This application needs a newer version of the UIFrame control"};
const TSL SKUIGraphNotInstalled{"UIGraph component niet geïnstalleerd", "UIGraph control not installed",
                                "UIGraph control not installed", "UIGraph n'est pas installé",
                                "UIGraph control not installed"};
const TSL SKUIGraphTooOld{"Deze applicatie heeft een nieuwere versie van UIGraph nodig",
                          "This application needs a newer version of the UIGraph control",
                          "This application needs a newer version of the UIGraph control",
                          "Cette application a besoin d'une version plus récente de UIGraph",
                          "This application needs a newer version of the UIGraph control"};

// Checking whether a file can be written
const TSL SKFilenameEmpty{"Filename is empty.", "Filename is empty.", "Filename is empty.",
                          "Le nom du fichier est vide.", "Filename is empty."};
const TSL SKDirectoryDoesNotExist{"Directory \"%s\" does not exist.", "Directory \"%s\" does not exist.",
                                  "Directory \"%s\" does not exist.", "Le répertoire \"%s\" n'existe pas.",
                                  "Directory \"%s\" does not exist."};
const TSL SKDriveIsCdRom{"Drive \"%s\" is CD-Rom drive", "Drive \"%s\" is CD-Rom drive",
                         "Drive \"%s\" is CD-Rom drive", "Le lecteur \"%s\" est un lecteur CD-Rom",
                         "Drive \"%s\" is CD-Rom drive"};
// A heading that ends in a colon and is completed by the kinds of file below. With "a.txt" and the
// read-only text it reads: File "a.txt" is: A Read-only file.
const TSL SKFileIs{
    "File \"%s\" is:", "File \"%s\" is:", "File \"%s\" is:", "Le fichier \"%s\" est:", "File \"%s\" is:"};
// A file can be hidden and a system file at once, so the kinds are separate texts that can be
// listed together under the heading.
const TSL SKReadOnlyFile{"A Read-only file", "A Read-only file", "A Read-only file", "A Read-only file",
                         "A Read-only file"};
const TSL SKHiddenFile{"A Hidden file", "A Hidden file", "A Hidden file", "A Hidden file", "A Hidden file"};
const TSL SKSystemFile{"A System file", "A System file", "A System file", "A System file", "A System file"};
const TSL SKDirectoryFile{"A Directory file", "A Directory file", "A Directory file", "A Directory file",
                          "A Directory file"};
const TSL SKDriveIsNetwork{"Drive \"%s\" is a network drive.", "Drive \"%s\" is a network drive.",
                           "Drive \"%s\" is a network drive.", "Drive \"%s\" is a network drive.",
                           "Drive \"%s\" is a network drive."};
const TSL SKNoWritePermission{
    "Possibly you don't have write permission.", "Possibly you don't have write permission.",
    "Possibly you don't have write permission.", "Possibly you don't have write permission.",
    "Possibly you don't have write permission."};
const TSL SKUnableToWriteFile{"Unable to write file %s.", "Unable to write file %s.",
                              "Unable to write file %s.", "Unable to write file %s.",
                              "Unable to write file %s."};

// Dialog buttons
const TSL SKButtonOK{"OK", "OK", "OK", "OK", "OK"};
// The length depends on the language: "Annuleren" has nine letters and "Cancel" six, so a button
// needs room for the longest.
const TSL SKButtonCancel{"Annuleren", "Cancel", "Cancel", "Annuler", "Cancel"};
const TSL SKButtonHelp{"Help", "Help", "Help", "Aide", "Help"};

// About box and manual
const TSL SKAboutCaption{"%s Info", "About %s", "About %s", "A propos de %s", "About %s"};
const TSL SKManualOpenFailed{"Fout bij het openen van de handleiding", "Failed to open manual",
                             "Failed to open manual", "Failed to open manual", "Failed to open manual"};
const TSL SKPdfReaderMissing{
    "Acrobat Reader is niet geïnstalleerd op dit systeem.",
    "Acrobat Reader was not installed on this system.", "Acrobat Reader was not installed on this system.",
    "Acrobat Reader was not installed on this system.", "Acrobat Reader was not installed on this system."};

// The index is the slot of the language to be named; the result still holds that name in five
// languages, from which the caller picks one. Index 2 gives SKLanguageGerman, whose slot 0 is
// "Duits" and slot 3 "Allemand". The reference is to a constant of this file and stays valid while
// the program runs.
const TSL& LanguageNameText(int index)
{
    // The entries must stand in slot order, since the index is used as the position. std::array
    // rejects too many entries but fills missing ones with null pointers, so a larger
    // kLanguageCount needs a new entry here.
    static const std::array<const TSL*, kLanguageCount> names = {
        &SKLanguageDutch, &SKLanguageEnglish, &SKLanguageGerman, &SKLanguageFrench, &SKLanguageNotUsed};
    // Has to come before the lookup: operator[] does not check its range, and the cast would turn
    // a negative index such as -1 into a huge position.
    CheckLanguage(index);
    return *names[static_cast<std::size_t>(index)];
}
