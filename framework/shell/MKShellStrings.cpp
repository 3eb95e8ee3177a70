/*
 * Defines the shell's user-visible texts as constants with five language slots. Most go through
 * Same, which puts one text in every slot; those with real translations list their slots one by
 * one.
 */
#include "MKShellStrings.h"

namespace {
// A text that is the same in every slot.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
} // namespace

// The quotes around %s belong to the text, so a caller passes the bare name.
const TSL SKSaveChanges{"Wijzigingen in \"%s\" opslaan?", "Save changes to \"%s\"?", "Save changes to \"%s\"?",
                        "Save changes to \"%s\"?", "Save changes to \"%s\"?"};
const TSL SKReplaceFile = Same("%s already exists. Do you want to replace it?");
const TSL SKFileDoesNotExist = Same("File %s does not exist.");
const TSL SKSettingsFileNotRead =
    Same("The project's settings file could not be read (%s): the project keeps the default print and graph "
         "settings.");
// The trailing space is part of the text, so a sentence appended to it needs no separator.
const TSL SKNewerVersion = Same("The input file was made with a more recent version of this program. ");
const TSL SKOpenAnyway = Same("Do you want to open it anyway?");
const TSL SKUnexpectedReadError = Same("Unexpected error reading ");
const TSL SKOutdatedResults =
    Same("The input data has been changed and a recalculation may be needed. Do you want to continue?");
const TSL SKReportOptionsTogether = Same(
    "Error: Report options '/rt' and '/rp' cannot be used simultaneously. Please remove one of them.");
const TSL SKInternalBatchFlag = Same("Internal ewrror: can set IsBatchProcessing only to False");
// Takes two values by position, first the folder and then the extension; a translation has to keep
// that order.
const TSL SKNoBatchFiles = Same("Could not find any file in folder %s with extension %s.");
const TSL SKDirectoryNotWritable = Same("The specified directory \"%s\" is not writable.");
const TSL SKBatchProgressCaption = Same("%s Batch Processing Progress");
const TSL SKBatchProcessingFolder = Same("Batch processing files in folder: ");
const TSL SKBatchAbortQuestion = Same("Do you want to abort the batch processing? The processing will be "
                                      "aborted during, or after, the current calculation.");
// The fourth slot differs, so Same cannot be used here.
const TSL SKNewProjectName{"Project", "Project", "Project", "Projet", "Project"};
