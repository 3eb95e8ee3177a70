// The user-visible texts of the two type editors (pile types and shallow foundation types), five
// language slots; the interface runs in English.
#pragma once

#include "MKLanguage.h"

// ---- Messages ----
extern const TSL SPLMustBeSmallerThan;     // "%s must be smaller than %s."
extern const TSL SPLMustBeSmallerThanHalf; // "%s must be smaller than half of %s."
extern const TSL SPLMinimumDiameter300;    // "The (outer) diameter for this pile type must be at least 300 mm"
extern const TSL SPLPileTypeMustBeSelected; // "A pile type must be selected."
extern const TSL SPLNoLongerInNEN;         // the hint of pile type 8

// ---- Captions of the pile type editor ----
extern const TSL SPLTypesCaption;          // "Types"
extern const TSL SPLPileShapeGroup;        // "Pile shape"
extern const TSL SPLDimensionsGroup;       // "Dimensions"
extern const TSL SPLPileTypeGroup;         // "Pile type"
extern const TSL SPLSelectType;            // "Select type..."
extern const TSL SPLUsePre2016;            // "Use Pre 2016"
extern const TSL SPLAsPrefab;              // "As Prefab"
extern const TSL SPLReduceQc3By;           // "Reduce qc;III by "
extern const TSL SPLAccordingToStandard;   // "According to the standard"
extern const TSL SPLUserDefined;           // "User defined"
extern const TSL SPLNotApplicable;         // "N.A."
extern const TSL SPLAlphaSSand;            // "αs sand/gravel"
extern const TSL SPLAlphaSClay;            // "αs clay/loam/peat"
extern const TSL SPLAlphaP;                // "αp"
extern const TSL SPLAlphaTSand;            // "αt sand/gravel"
extern const TSL SPLAlphaTClay;            // "αt clay/loam/peat"
extern const TSL SPLLoadSettlementCurve;   // "Load-settlement curve"
extern const TSL SPLMaterial;              // "Material"
extern const TSL SPLYoungsModulus;         // "Young's modulus"
extern const TSL SPLSlipLayer;             // "Slip layer"
extern const TSL SPLRepresentativeAdhesion; // "Representative adhesion"
extern const TSL SPLOverrulePileFactors;   // "Overrule pile factors"
extern const TSL SPLFactorS;               // "Pile tip cross section factor (s)"
extern const TSL SPLFactorBeta;            // "Pile tip shape factor"
extern const TSL SPLUnitWeightPile;        // "Unit weight pile material"
extern const TSL SPLUnitWeightFilling;     // "Unit weight filling material"
extern const TSL SPLNoteRtd;               // the note under the tension side
extern const TSL SPLConcrete, SPLSteel, SPLTimber, SPLWood;
extern const TSL SPLSlipNone, SPLSlipSynthetic, SPLSlipBentonite, SPLSlipBitumen;

// ---- Dimension captions and units ----
extern const TSL SPLDimDiameterDeq, SPLDimBaseWidthA, SPLDimBaseLengthB, SPLDimBaseDiameterDeq,
    SPLDimPileDiameterDeq, SPLDimBaseHeightH, SPLDimBaseWidthAv, SPLDimBaseLengthBv, SPLDimShaftWidthAs,
    SPLDimShaftLengthBs, SPLDimTipDiameterDeq, SPLDimIncreaseDiameter, SPLDimExternalDiameterDeq,
    SPLDimWallThicknessT, SPLDimHeightH, SPLDimWidthW, SPLDimWebTw, SPLDimFlangeTf, SPLDimCircumferenceC,
    SPLDimCrossSectionCS;
extern const TSL SPLUnitM, SPLUnitMPerM, SPLUnitMm, SPLUnitM2, SPLUnitDash, SPLUnitKNm2, SPLUnitKNm3, SPLUnitPercent;

// ---- The shallow foundation type editor ----
extern const TSL SPLShapeGroup;            // "Shape"
extern const TSL SPLTypeGroup;             // "Type"
extern const TSL SPLPlanGroup;             // "Plan"
extern const TSL SPLRound, SPLRectangular, SPLStrip;
extern const TSL SPLPrefab, SPLCastInPlace;
extern const TSL SPLDimDiameterD, SPLDimWidthWSF, SPLDimLengthL;
