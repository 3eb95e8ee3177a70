// The user-visible texts of the shell core (five language slots; the interface runs in English).
#pragma once

#include "MKLanguage.h"

extern const TSL SKSaveChanges;             // "Save changes to \"%s\"?"
extern const TSL SKReplaceFile;             // "%s already exists. Do you want to replace it?"
extern const TSL SKFileDoesNotExist;        // "File %s does not exist."
extern const TSL SKSettingsFileNotRead;     // "The project's settings file could not be read (%s): ..."
extern const TSL SKNewerVersion;            // "The input file was made with a more recent version ..."
extern const TSL SKOpenAnyway;              // "Do you want to open it anyway?"
extern const TSL SKUnexpectedReadError;     // "Unexpected error reading "
extern const TSL SKOutdatedResults;         // "The input data has been changed ..."
extern const TSL SKReportOptionsTogether;   // "Error: Report options '/rt' and '/rp' ..."
extern const TSL SKInternalBatchFlag;       // "Internal ewrror: can set IsBatchProcessing only to False"
extern const TSL SKNoBatchFiles;            // "Could not find any file in folder %s with extension %s."
extern const TSL SKDirectoryNotWritable;    // "The specified directory \"%s\" is not writable."
extern const TSL SKBatchProgressCaption;    // "%s Batch Processing Progress"
extern const TSL SKBatchProcessingFolder;   // "Batch processing files in folder: "
extern const TSL SKBatchAbortQuestion;      // "Do you want to abort the batch processing? ..."
extern const TSL SKNewProjectName;          // "Project"
