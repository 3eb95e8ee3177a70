// The parameter definitions of the two quantities of a CPT classification borderline point:
// the friction ratio ("FrictionRatio", %) and the cone resistance ("CPTResistance", MPa). The
// rule table, the rules chart and the settings editor take their headings, formats and limits
// from the one process-wide instance:
//
//   InitializeSondixParameters();                       // start-up, in the framework's order
//   SondixParameters().FormatValue("FrictionRatio", 2.5) // "2.500"
//   FinalizeSondixParameters();                         // shutdown
#pragma once

#include "MKException.h"
#include "MKParameters.h"

// The instance asked for while it does not exist, or created twice.
PYLORA_EXCEPTION(ESondixParametersError, Exception);

class TKSondixParameters : public TKParameters {
public:
    TKSondixParameters();
    ~TKSondixParameters() override;
    // Registers "FrictionRatio" and "CPTResistance" and sets their texts.
    void RegisterSondixParameters();
};

// Creates and fills the process-wide instance (module initialisation).
void InitializeSondixParameters();
// Frees it and clears the reference (module finalisation); nothing when it does not exist.
void FinalizeSondixParameters() noexcept;
bool SondixParametersCreated();
// The process-wide instance; ESondixParametersError when it does not exist.
TKSondixParameters& SondixParameters();
