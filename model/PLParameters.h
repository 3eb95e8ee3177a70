// The product parameter table: names, limits, defaults, formats, captions and units of the
// values the product's table dialogs edit (positions, profiles, slopes, CPT rows).
//
//   CreateProductParameters();                          // at start-up, after the framework core
//   ProductParameters().GetCaption("MatchingType", 1);  // "Matching type"
//   FreeProductParameters();                            // at shut-down
#pragma once

#include "MKParameters.h"

class TPLParameters : public TKParameters {
public:
    TPLParameters() = default;
    // Registers the 32 rows in their fixed order with their texts.
    void Fill();
};

// The process-wide table: created and filled by CreateProductParameters, freed by
// FreeProductParameters; ProductParameters() raises Exception while it does not exist.
void CreateProductParameters();
void FreeProductParameters();
bool HasProductParameters();
TPLParameters& ProductParameters();
