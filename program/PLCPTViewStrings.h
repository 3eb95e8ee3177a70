// The texts of the CPT view's drawing (in the output language).
#pragma once

#include "MKLanguage.h"

// The extern here also matters to the definitions: a const at namespace scope has internal linkage
// unless an earlier declaration says extern. PLCPTViewStrings.cpp must therefore keep including
// this header, and a new text needs a line in both files, or users of it fail to link.
extern const TSL SPLViewQcAxis;
extern const TSL SPLViewPorePressureAxis;
extern const TSL SPLViewUnitKNm3;
extern const TSL SPLViewUnitWeight;
extern const TSL SPLViewProfileCannotBeShown;
extern const TSL SPLViewLegendPTL;
extern const TSL SPLViewLegendEL;
extern const TSL SPLViewDepthAxis;
extern const TSL SPLViewEffectiveStress;
extern const TSL SPLViewWet;
extern const TSL SPLViewSafeMethod;
extern const TSL SPLViewManualMethod;
extern const TSL SPLViewBegemannMethod;
extern const TSL SPLViewDry;
extern const TSL SPLViewDeg;
extern const TSL SPLViewStressUnit;
extern const TSL SPLViewTZ;
extern const TSL SPLViewLegendTZ;
extern const TSL SPLViewAlphaSQc;
extern const TSL SPLViewReducedQc;
extern const TSL SPLViewProfileTitle;
extern const TSL SPLViewTipTooDeep;
extern const TSL SPLViewPhi;
extern const TSL SPLViewPTL;
extern const TSL SPLViewPSFZ;
extern const TSL SPLViewLegendPSFZ;
extern const TSL SPLViewPL;
extern const TSL SPLViewLegendPL;
extern const TSL SPLViewNoMaterials;
extern const TSL SPLViewNSFZ;
extern const TSL SPLViewLegendNSFZ;
extern const TSL SPLViewMaterial;
extern const TSL SPLViewCPTMissing;
extern const TSL SPLViewQcReductionNote;
extern const TSL SPLViewGroundLevel;
extern const TSL SPLViewFL;
extern const TSL SPLViewLegendFL;
extern const TSL SPLViewEL;
// First piece of the hint line. The other hint pieces start with "; ", so they can be appended in
// turn after the depth, and one can be left out without leaving a loose separator.
extern const TSL SPLViewHintDepth;
extern const TSL SPLViewCPTNotDrawn;
extern const TSL SPLViewCPTNotDrawn2;
extern const TSL SPLViewHintQcRed;
extern const TSL SPLViewHintQc;
extern const TSL SPLViewHintPorePressure;
extern const TSL SPLViewTotalStress;
extern const TSL SPLViewPorePressure;
extern const TSL SPLViewInitialEffectiveStress;
extern const TSL SPLViewNotDecreasing;
