// The user-visible texts of the data module, the CPT import into profiles, the pile-type file
// and the location-map side file (five language slots).
#pragma once

#include "MKLanguage.h"

// ---- data module ----
extern const TSL SPLEmptyNamesNotAllowed;    // "Empty names are not allowed"
extern const TSL SPLNewProfileName;          // "New Profile"
extern const TSL SPLCPTImportError;          // "The selected file (%s) is aborted, invalid or does not contain CPTS's."
extern const TSL SPLNoCPTsAdded;             // "There are no CPTS's added to the list."
extern const TSL SPLNotACPTFileKind;         // the extension is none of the CPT files'
extern const TSL SPLCPTImportRemarks;        // "The file %s was imported with these remarks:"
extern const TSL SPLRowsLeftOut;             // "CPT %s: rows without a valid level or qc left out: %d."
extern const TSL SPLRowsAtRepeatedLevel; // "CPT %s: %d scans at the level of the scan above ..."
extern const TSL SPLRowsAboveLevel;      // "CPT %s: %d scans above the level of the scan before them ..."
extern const TSL SPLAndMore;                 // " and %d more"
extern const TSL SPLProfileRenamed;          // "CPT %s became the profile %s: a profile of that name exists."
extern const TSL SPLPileTypeRenamed;         // "The pile type %s is imported as %s: the list has a type of that name."
extern const TSL SPLPileTypeImportRemarks;   // "The pile types of %s were imported with these remarks:"
extern const TSL SPLPileTypeFilter;          // "Pile type file (*.plp)|*.plp"
extern const TSL SPLFileCouldNotBeRead;      // "File could not be read."
extern const TSL SPLFileCouldNotBeSaved;     // "File could not be saved."
// ---- pile-type file ----
extern const TSL SPLPileTypeFileTitle;       // "PILE TYPE FILE FOR %s"
extern const TSL SPLErrorWritingPileTypeFile; // "Error writing pile type file"
extern const TSL SPLPileTypeFileCorrupted;   // "Pile type file not found or corrupted"
extern const TSL SPLPileTypeLimitQuestion;   // "Importing all %d file types from %s would result ..."
// ---- CPT import into profiles ----
extern const TSL SPLImportCPTsTitle;         // "Import CPTs from file"
extern const TSL SPLCPTFileFilter;           // "CPT, GEF, NENGEO (*.son)|*.cpt; *.gef; *.son; "
extern const TSL SPLTooManyCPTs;             // "The selected %d file%s contain%s %d CPT's.\r..."
extern const TSL SPLFilesWithoutCPT;         // "%d of the selected  files do not contain a valid CPT and are not imported."
extern const TSL SPLFileWithoutCPT;          // "The selected file (%s) does not contain a valid CPT."
extern const TSL SPLFilesWithoutAnyCPT;      // "The selected %d files do not contain any valid CPT's."
extern const TSL SPLTooManyLayers;           // "For CPT %s :\rThe number of layers is too large ..."
// ---- location map ----
extern const TSL SPLLeftSmallerThanRight;    // "Left must be smaller than Right."
extern const TSL SPLBottomSmallerThanTop;    // "Bottom must be smaller than Top."
extern const TSL SPLSideFileBad;             // "The co-ordinate file %s holds fewer than four numbers ..."

// The summary of a CPT import and its remarks on levels.
extern const TSL SPLImportSummaryCaption;         // "CPT Import"
extern const TSL SPLImportSummaryHead;            // "%d of the %d selected files imported, %d profiles added."
extern const TSL SPLImportSummaryImported;        // "%s: imported as %s."
extern const TSL SPLImportSummaryRefused;         // "%s: not imported."
extern const TSL SPLImportSummaryReason;          // "    Reason: %s"
extern const TSL SPLImportSummaryRemark;          // "    %s"
extern const TSL SPLImportSummaryPlaceholders;    // "    %d header records hold "-" ..."
extern const TSL SPLRemarkNoGroundLevel;          // "Profile %s: the file gives no ground level; ..."
extern const TSL SPLRemarkNoCoordinates;          // "Profile %s: the file gives no coordinates; ..."
extern const TSL SPLRemarkWaterLevelAsDepth;      // "Profile %s: the file's water level is named a depth ..."
extern const TSL SPLRemarkSamplingGaps;           // "Profile %s: %d gaps between scans wider than ..."
extern const TSL SPLRemarkGap;                    // "%s m to %s m (%s m)"
extern const TSL SPLRemarkPhreaticAboveGround;    // "Profile %s: the water level of the file, %s m, lies above ..."
extern const TSL SPLRemarkUndeterminedLayer;      // "Profile %s: layer %d (%s m to %s m) is Undetermined: ..."
extern const TSL SPLRemarkExcavationAboveSurfaces; // "The excavation level of every profile is now %s m, ..."
