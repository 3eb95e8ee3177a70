/*
 * Owns the single registry of limits, formats and texts for the two CPT tip quantities. Initialize
 * must run before SondixParameters is called, and a reference taken from it ends with Finalize.
 */
#include "MKSondixParameters.h"

#include <memory>

#include "MKCPTParameterStrings.h"

namespace {

std::unique_ptr<TKSondixParameters>& Instance()
{
    static std::unique_ptr<TKSondixParameters> instance;
    return instance;
}

} // namespace

TKSondixParameters::TKSondixParameters() = default;
TKSondixParameters::~TKSondixParameters() = default;

void TKSondixParameters::RegisterSondixParameters()
{
    Add("FrictionRatio", "0.0", "10.0", "0.1", "7.3f");
    Add("CPTResistance", "0.001", "100000000.0", "10.0", "12.3f");
    SetTexts("FrictionRatio", SFrictionRatioCaption, SFrictionRatioUnit, SFrictionRatioDescription);
    SetTexts("CPTResistance", SCPTResistanceCaption, SCPTResistanceUnit, SCPTResistanceDescription);
}

void InitializeSondixParameters()
{
    if (Instance()) throw ESondixParametersError("The CPT tip parameter definitions exist already");
    // The registry is filled while still local and published last, so an error during registration
    // leaves no half-filled instance and a later call can try again.
    auto registry = std::make_unique<TKSondixParameters>();
    registry->RegisterSondixParameters();
    Instance() = std::move(registry);
}

void FinalizeSondixParameters() noexcept
{
    Instance().reset();
}

bool SondixParametersCreated()
{
    return Instance() != nullptr;
}

TKSondixParameters& SondixParameters()
{
    if (!Instance()) throw ESondixParametersError("The CPT tip parameter definitions have not been created");
    return *Instance();
}
