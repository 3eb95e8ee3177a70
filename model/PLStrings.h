// The product's five-language texts used by the foundation model, and the section markers of
// the results dump. Each text is a TSL (0 Dutch, 1 English, 2 German, 3 French, 4 spare);
// choose a slot with UIText / OutputText (MKLanguage.h).
#pragma once

#include "MKLanguage.h"

// Model names (slot by the interface language).
extern const TSL SPLModelBearingPiles;
extern const TSL SPLModelTensionPiles;
extern const TSL SPLModelShallowFoundations;
extern const TSL SPLModelNone;

// A read message: the soil profile (%s) saved with a CPT name (%s) that is not the name of the
// CPT at its place in the CPT list (%s), with which it is paired.
extern const TSL SPLProfileCPTNameDiffers;

// Calculation-type names (input report table).
extern const TSL SPLCalcTypeVerification;
extern const TSL SPLCalcTypePreliminaryDesign;
extern const TSL SPLCalcTypeIndication;
extern const TSL SPLCalcTypeFixedLevels;
extern const TSL SPLCalcTypeNetBearingCapacity;
extern const TSL SPLCalcTypeDesignCalculation;
extern const TSL SPLCalcTypeCompleteCalculation;

// Reading the project input file.
extern const TSL SPLRequiredBlocksMissing;
extern const TSL SPLOldKsiNotUsed;
extern const TSL SPLOldGammaMbNotUsed;
extern const TSL SPLZeroRotationReplaced;
extern const TSL SPLPositionNameShortened;
extern const TSL SPLUserRuleLeftOut;
extern const TSL SPLUserRulesLeftOut;
extern const TSL SPLNameNotStorable;

// Section markers of the results dump.
inline constexpr const char* NENPileResultsStr = "[NEN PILE RESULTS]";
inline constexpr const char* EndOfNENPileResultsStr = "[END OF NEN PILE RESULTS]";
inline constexpr const char* CPTSStr = "[CPTS]";
inline constexpr const char* EndOfCPTSStr = "[END OF CPTS]";
inline constexpr const char* MaxShaftAndPointStr = "[MAX SHAFT AND POINT]";
inline constexpr const char* EndOfMaxShaftAndPointStr = "[END OF MAX SHAFT AND POINT]";
inline constexpr const char* PileStr = "[PILE]";
inline constexpr const char* EndOfPileStr = "[END OF PILE]";
inline constexpr const char* IterationResultsStr = "[ITERATION RESULTS]";
inline constexpr const char* EndOfIterationResultsStr = "[END OF ITERATION RESULTS]";
inline constexpr const char* IterationStr = "[ITERATION]";
inline constexpr const char* EndOfIterationStr = "[END OF ITERATION]";
inline constexpr const char* FixedResultsStr = "[FIXED RESULTS]";
inline constexpr const char* EndOfFixedResultsStr = "[END OF FIXED RESULTS]";
inline constexpr const char* NetResultsStr = "[NET RESULTS]";
inline constexpr const char* EndOfNetResultsStr = "[END OF NET RESULTS]";
inline constexpr const char* NENAveragePileFactorsStr = "[NEN AVERAGE PILE FACTORS]";
inline constexpr const char* EndOfNENAveragePileFactorsStr = "[END OF NEN AVERAGE PILE FACTORS]";
inline constexpr const char* GlobalNENResultsStr = "[GLOBAL NEN RESULTS]";
inline constexpr const char* EndOfGlobalNENResultsStr = "[END OF GLOBAL NEN RESULTS]";
inline constexpr const char* NENShallowFoundationResultsStr = "[NEN SHALLOW FOUNDATION RESULTS]";
inline constexpr const char* EndOfNENShallowFoundationResultsStr = "[END OF NEN SHALLOW FOUNDATION RESULTS]";
inline constexpr const char* DemandsNENENStr = "[DEMANDS NEN-EN]";
inline constexpr const char* EndOfDemandsNENENStr = "[END OF DEMANDS NEN-EN]";
