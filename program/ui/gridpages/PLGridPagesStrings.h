// The user-visible texts of the grid pages and the pile-grid dialogs (five language slots).
#pragma once

#include "MKLanguage.h"

// Pile-grid dialogs.
extern const TSL SPLGridStartAt, SPLGridRelative, SPLGridDistance, SPLGridNumber, SPLGridXDirection,
    SPLGridYDirection, SPLGridParameters, SPLGridPileHead, SPLGridSurcharge, SPLGridDesignLoad,
    SPLGridAlternating, SPLGridRepresentative, SPLGridMaxLoad, SPLGridMinLoad, SPLGridLoadNote, SPLGridReplace,
    SPLGridCaption, SPLGridCaptionFormat, SPLGridTensionModel, SPLGridEditAll, SPLGridLocation;
// Position tables.
extern const TSL SPLPilePropertiesCaption, SPLPositionsCaption, SPLGenerateGridHintBP, SPLEditAllHintBP,
    SPLGenerateGridHintTP, SPLEditAllHintTP, SPLGridSettingsNotRead, SPLGridSettingsNotWritten;
// Slope table and load page.
extern const TSL SPLSlopeCaption, SPLSlopeNote, SPLLoadsCaption, SPLLoadStripNote, SPLVerticalLoad,
    SPLHorizontalLoad, SPLEccentricityW, SPLEccentricityL, SPLEccentricityH, SPLDesignLoadKN, SPLKappa,
    SPLLoadLimitStateULS, SPLLoadLimitStateSLS;
// Materials and the NEN 9997-1 table.
extern const TSL SPLMaterialsCaption, SPLAddFromNEN, SPLShow, SPLAllMaterials, SPLUsedMaterials, SPLResetStandard,
    SPLResetStandardHint, SPLResetQuestion, SPLFilterFor, SPLNENCaption, SPLNENHeader, SPLSelectAll, SPLInvertSelection, SPLOk, SPLCancel;
