// The texts of the errors, warnings and remarks lists of the calculation report (Dutch and
// English slots). SRMPlacementDepthDeep and SRMPlacementDepthShallow take one %s (the element
// name); SRMCohesiveShare1 one %s (the share in percent).
#pragma once

#include "MKLanguage.h"


// User-defined factors.
extern const TSL SRMUserDefinedTail;
// The extern matters: a namespace-scope const has internal linkage by default, so a definition
// compiled without this header or its own extern stays private to its file, and the link fails for
// every file that uses the name.
extern const TSL SRMFactorXi3;
extern const TSL SRMFactorXi4;
extern const TSL SRMFactorGammaB;
extern const TSL SRMFactorGammaS;
extern const TSL SRMFactorGammaFnk;
extern const TSL SRMPileGroupArea;
extern const TSL SRMFactorEeaGem;
extern const TSL SRMFactorQbMax;
extern const TSL SRMFactorQczaLow;
extern const TSL SRMFactorQczaHigh;
extern const TSL SRMFactorGammaSt;
extern const TSL SRMFactorGammaVar;
extern const TSL SRMFactorGammaGamma;
extern const TSL SRMFactorGammaGULS;
extern const TSL SRMFactorGammaCoh;
extern const TSL SRMFactorGammaPhi;
extern const TSL SRMFactorGammaFundr;
extern const TSL SRMFactorGammaGSLS;
extern const TSL SRMFactorGammaCc;
extern const TSL SRMFactorGammaCa;

// CPT requirements.
extern const TSL SRMCPTRequirementsHeading;
extern const TSL SRMCPTsCoincide;
extern const TSL SRMTwoCPTsRequired;
extern const TSL SRMCPTDistanceExceeded;
extern const TSL SRMPilesOutsideArea;
extern const TSL SRMLimitedTest;
extern const TSL SRMCapacityDiffers;
extern const TSL SRMAllResultsInvalid;

// General bearing-pile warnings.
extern const TSL SRMWarningPrefix;
extern const TSL SRMCPTDepth;
extern const TSL SRMCompressibleConcerns;
// Numbered texts are separate objects, and nothing here joins or orders them. Code that needs
// several names each one, so adding or removing a piece means changing its users as well.
extern const TSL SRMCompressible1;
extern const TSL SRMCompressible2;
extern const TSL SRMCompressible3;
extern const TSL SRMSoilProfile;
extern const TSL SRMPositiveZoneAboveBase;
extern const TSL SRMPileHeadBelowSurface1;
extern const TSL SRMPileHeadBelowSurface2;
extern const TSL SRMAugerNotReduced;
extern const TSL SRMAugerRecalculate;
extern const TSL SRMAugerCheckCPTs;

// Pile-type warnings.
extern const TSL SRMPileTypeHeading;
extern const TSL SRMSideRatio;
extern const TSL SRMFactorBeta;
extern const TSL SRMFactorS;
extern const TSL SRMFootNoteC;
extern const TSL SRMFootNoteCInvalid;
extern const TSL SRMFootNoteD1;
extern const TSL SRMFootNoteD2;
extern const TSL SRMFootNoteDInvalid;

// Tension-pile warnings.
extern const TSL SRMAtPileType;
// C++ fixes no order between the dynamic initialisers of different source files. Read these texts
// from inside functions; a static object elsewhere that copies one at start-up may find it not yet
// built.
extern const TSL SRMAreaCircumference1;
extern const TSL SRMAreaCircumference2;
extern const TSL SRMUnitWeightBelowWater;
extern const TSL SRMUnitWeightZero;
extern const TSL SRMLowVibrationReduction;
extern const TSL SRMLengthOverDiameter;
extern const TSL SRMF1Above10;
extern const TSL SRMF1Above1;
extern const TSL SRMSoilProfileTP;
extern const TSL SRMSurchargeAtExcavation;
extern const TSL SRMShortestPile;
extern const TSL SRMLongestPile;
extern const TSL SRMConsiderWarnings;

// Shallow-foundation checks.
extern const TSL SRMAtElement;
extern const TSL SRMLengthBelowWidth;
extern const TSL SRMHalfWidth;
extern const TSL SRMHalfLength;
extern const TSL SRMWidthULS;
extern const TSL SRMWidthSLS;
extern const TSL SRMLengthULS;
extern const TSL SRMLengthSLS;
extern const TSL SRMNextToElement;
// The %s belongs in both language slots, exactly once in each. The caller passes the same single
// argument whichever language is chosen, so a slot with none loses the element name and a slot
// with two asks for an argument that is not there.
extern const TSL SRMPlacementDepthDeep;
extern const TSL SRMPlacementDepthDeepRule;
// Same contract as the deep variant: one %s per slot, filled with the element name. The rule texts
// beside these two take no argument.
extern const TSL SRMPlacementDepthShallow;
extern const TSL SRMPlacementDepthShallowRule;
extern const TSL SRMPlacementDepthNeighbour;
extern const TSL SRMInputNotCompliant;
extern const TSL SRMResultsIndicative;
extern const TSL SRMKernelWarnings;

// Remarks.
extern const TSL SRMSurveyRemark;
extern const TSL SRMCPTDistance1;
extern const TSL SRMCPTDistance2;
extern const TSL SRMMeasuredCPTDistance1;
extern const TSL SRMExtraAlmereDistance;
extern const TSL SRMRequirementsMet;
extern const TSL SRMVariationOk1;
extern const TSL SRMVariationOk2;
extern const TSL SRMVariationNotOk1;
extern const TSL SRMVariationNotOk2;
extern const TSL SRMVariationNotOk3;
extern const TSL SRMVariationNotOk4;
extern const TSL SRMSinglePile1;
extern const TSL SRMSinglePile2;
// The %s receives the share as ready text, not as a number. In a printf-style format a percent
// sign meant literally has to be doubled, or it starts another placeholder.
extern const TSL SRMCohesiveShare1;
extern const TSL SRMCohesiveShare2;
extern const TSL SRMTopAngle;
extern const TSL SRMDeltaRc;
extern const TSL SRMMeanRc;
