// The texts of the site-data windows, in the five language slots.
#pragma once

#include "MKLanguage.h"

// Profile table.
extern const TSL SGeo1DTopLevel;
// A const at namespace scope is local to its source file unless it is declared extern. The source
// file includes this header, so its definitions take external linkage from these lines.
extern const TSL SGeo1DMaterial;
extern const TSL SGeo1DPorePressureTop;
extern const TSL SGeo1DPorePressureBottom;
extern const TSL SGeo1DOCR;
extern const TSL SGeo1DTabMaterials;
extern const TSL SGeo1DTabPorePressure;
extern const TSL SGeo1DBottomLevel;
extern const TSL SGeo1DOrderError;
extern const TSL SGeo1DLayer;
extern const TSL SGeo1DBottomError;

// Graphical profile editor.
extern const TSL SGeo1DPhreaticLevel;
extern const TSL SGeo1DDefinePhreaticLevel;
extern const TSL SGeo1DUndo;
extern const TSL SGeo1DRedo;
extern const TSL SGeo1DUndoAll;
extern const TSL SGeo1DAddBoundary;
// Has a %f for the thickness in metres and must be formatted before it is shown.
extern const TSL SGeo1DLayerThickness;
extern const TSL SGeo1DLevel;

// Profile editor beside a CPT.
extern const TSL SCPTGeo1DCaption;
extern const TSL SCPTGeo1DSelectedCPT;
extern const TSL SCPTGeo1DGeometry;
extern const TSL SCPTGeo1DCPTBoring;
extern const TSL SCPTGeo1DCPTRule;
extern const TSL SCPTGeo1DMinThickness;
extern const TSL SCPTGeo1DRuleHint;
extern const TSL SCPTGeo1DThicknessHint;
// Indexed by method number, 0 to 4; the size must match the definition.
extern const TSL SCPTGeo1DModelNames[5];

// Rule table, chart and classification dialogs.
extern const TSL SSoilRules;
// Has a quoted %s for the method name.
extern const TSL SSoilRulesForMethod;
extern const TSL SClassSelectedModel;
extern const TSL SClassCopyToUser;
extern const TSL SClassCopyToUserHint;
extern const TSL SClassRuleName;
extern const TSL SClassSoilName;
extern const TSL SClassUpperLimit;
extern const TSL SClassUpdateChart;
extern const TSL SClassParametersCaption;
// Also indexed 0 to 4, with index 4 for the user-defined rules.
extern const TSL SClassModelNames[5];
extern const TSL SClassMethodCaption;
extern const TSL SClassSettingsGroup;
extern const TSL SClassInterpretationGroup;
extern const TSL SClassDefaultModel;
extern const TSL SClassPrintChart;
extern const TSL SClassNoPrinter;
