/*
 * Builds ordered lists of soil parameter names from fixed tables, chosen by module code, and
 * answers where a name stands in such a list. AddModule masks the code, expands the collective
 * codes 0 and 15 into calls to itself, and otherwise feeds the names from ModuleNames one by one
 * to AddName. AddName fills a vector with the names in order and a map from lower-case name to
 * vector position, which must grow together. IndexOf reads the map, and TKSoil relies on it to
 * decide which parameters to write. The order of AddModule calls matters, since a name keeps the
 * place it first got.
 */
#include "MKSoilDefinition.h"

#include <span>
#include <stdexcept>

#include "MKUtils.h"

namespace {

// The row index is the module code, so rows cannot be reordered or inserted without changing what
// each code means to SoilModuleInfo; row 7 has to stay the one that kSoilModuleFoundation selects.
// A surplus row does not compile, but a missing one would leave null text pointers at the end.
const TSSoilModuleInfo kModules[kSoilModuleCount] = {
    {"All", "Alle", "All"},
    {"Geometry", "Geometrie", "Geometry"},
    {"Wandix", "Wandrel", "Wandrel"},
    {"Zakix", "Zakform", "Zakform"},
    {"Talusix", "Talusor", "Talusor"},
    {"Floix", "Floix", "Floix"},
    {"Kolvix", "Conduvar", "Conduvar"},
    {"Pylorix", "Pylora Alle", "Pylora All"},
    {"PylorixBP", "Pylora Funderingen op palen (EC7-NL)", "Pylora Bearing Piles (EC7-NL)"},
    {"PylorixTPCUR", "Pylora Trekpalen (NEN-EN)", "Pylora Tension Piles (EC7-NL)"},
    {"PylorixSF", "Pylora Funderingen op staal(EC7-NL)", "Pylora Shallow Foundations (EC7-NL)"},
    {"Vorlix", "Vorlix", "Vorlix"},
    {"Proevix", "Proevix Alle", "Proevix All"},
    {"Brenix", "Brenix", "Brenix"},
    {"ZentraSondix", "ZentraSondix", "ZentraSondix"},
    {"Heltor", "Heltor All", "Heltor All"},
    {"HeltorStability", "Heltor Stability", "Heltor Stability"},
    {"HeltorPipingSellmeijer", "Heltor Piping (Sellmeijer)", "Heltor Piping (Sellmeijer)"},
};

// The parameter lists of the modules, in their order. A few lists repeat a name; the repeat adds
// nothing.
// clang-format off
const char* const kModule1[] = {
    "SoilColor", "SoilName", "SoilSoilType",
};
// The order here is the order of positions when this module is added to an empty definition, and
// so of the lines in GetParameterSummary: SoilSoilType gets position 1 and SoilName 2, the other
// way round from kModule1.
const char* const kModule2[] = {
    "SoilColor", "SoilSoilType", "SoilName", "SoilGrainType", "SoilGamDry", "SoilGamWet",
    "SoilCohesion", "SoilPhi", "SoilDelta", "SoilIsDeltaAngleAutomaticallyCalculated", "SoilOCR",
    "SoilStdCohesion", "SoilStdPhi", "SoilDistCohesion", "SoilDistPhi", "SoilUseMenard",
    "SoilUseBrinchHansen", "SoilShellFactor", "SoilLa", "SoilLn", "SoilLp", "SoilLambdaType",
    "SoilLam1", "SoilLam2", "SoilLam3", "SoilEModMenard", "SoilKb0", "SoilKb1", "SoilKb2", "SoilKb3",
    "SoilKb4", "SoilKo0", "SoilKo1", "SoilKo2", "SoilKo3", "SoilKo4", "SoilCurKb1", "SoilCurKb2",
    "SoilCurKb3", "SoilCurKo1", "SoilCurKo2", "SoilCurKo3", "SoilHorizontalBehaviourType",
    "SoilElasticity", "SoilDefaultElasticity", "SoilRelativeDensity", "SoilPermeabKx",
};
// SoilDistdPc has the same extra d in the field table. WriteParameterLine compares the two
// spellings through Contains, which ignores case but not letters, so changing one alone would drop
// the line from the block.
const char* const kModule3[] = {
    "SoilColor", "SoilName", "SoilGamDry", "SoilGamWet", "SoilInitialVoidRatio",
    "SoilPreconIsotacheType", "SoilPreconKoppejanType", "SoilUseEquivalentAge", "SoilEquivalentAge",
    "SoilPc", "SoilOCR", "SoilPOP", "SoilDrained", "SoilApAsApproximationByCpCs",
    "SoilSecondarySwellingReduced", "SoilSecondarySwellingFactor", "SoilUnloadingStressRatio", "SoilCv",
    "SoilPermeabilityVer", "SoilPermeabilityHorFactor", "SoilStorageType",
    "SoilPermeabilityStrainModulus", "SoilPermeabilityHor", "SoilPermHorAsFactor", "SoilPermType",
    "SoilPermeabilityStrainFactor", "SoilCp", "SoilCp1", "SoilCs", "SoilCs1", "SoilAp", "SoilAsec",
    "SoilCar", "SoilCa", "SoilCompRatio", "SoilRRatio", "SoilCRatio", "SoilSRatio", "SoilCrIndex",
    "SoilCcIndex", "SoilCswIndex", "SoilPriCompIndex", "SoilSecCompIndex", "SoilSecCompRate",
    "SoilUseProbDefaults", "SoilStdGamDry", "SoilStdGamWet", "SoilStdCv", "SoilStdPc",
    "SoilStdPriCompIndex", "SoilStdSecCompIndex", "SoilStdSecCompRate", "SoilStdOCR",
    "SoilStdPermeabilityVer", "SoilStdPOP", "SoilStdPermeabilityHor", "SoilStdPermeabilityHorFactor",
    "SoilStdInitialVoidRatio", "SoilStdPermeabilityStrainFactor", "SoilStdPermeabilityStrainModulus",
    "SoilStdLimitStress", "SoilStdCp", "SoilStdCp1", "SoilStdCs", "SoilStdCs1", "SoilStdAp",
    "SoilStdAsec", "SoilStdCar", "SoilStdCa", "SoilStdRRatio", "SoilStdCRatio", "SoilStdSRatio",
    "SoilStdCrIndex", "SoilStdCcIndex", "SoilStdCswIndex", "SoilDistGamDry", "SoilDistGamWet",
    "SoilDistCv", "SoilDistdPc", "SoilDistPriCompIndex", "SoilDistSecCompIndex", "SoilDistSecCompRate",
    "SoilDistOCR", "SoilDistPermeabilityVer", "SoilDistPOP", "SoilDistPermeabilityHor",
    "SoilDistPermeabilityHorFactor", "SoilDistInitialVoidRatio", "SoilDistPermeabilityStrainFactor",
    "SoilDistPermeabilityStrainModulus", "SoilDistLimitStress", "SoilDistCp", "SoilDistCp1",
    "SoilDistCs", "SoilDistCs1", "SoilDistAp", "SoilDistAsec", "SoilDistCar", "SoilDistCa",
    "SoilDistRRatio", "SoilDistCRatio", "SoilDistSRatio", "SoilDistCrIndex", "SoilDistCcIndex",
    "SoilDistCswIndex", "SoilCorCpCp1", "SoilCorCsCp1", "SoilCorCs1Cp1", "SoilCorApCp1",
    "SoilCorASecCp1", "SoilCorCrIndexCcIndex", "SoilCorRRatioCRatio", "SoilCorCaCcIndexOrCRatio",
    "SoilCorPriCompIndexSecCompIndex", "SoilCorSecCompRateSecCompIndex", "SoilHorizontalBehaviourType",
    "SoilElasticity", "SoilDefaultElasticity",
};
const char* const kModule4[] = {
    "SoilColor", "SoilName", "SoilGamDry", "SoilGamWet", "SoilRestSlope", "SoilCohesion", "SoilPhi",
    "SoilDilatancy", "SoilRatioCuPc", "SoilStrengthIncreaseExponent", "SoilCuTop", "SoilCuBottom",
    "SoilCuGradient", "SoilStressTableName", "SoilStressTableNr", "SoilBondStressTableName",
    "SoilBondStressTableNr", "SoilMatStrengthType", "SoilProbInputValues", "SoilUseProbDefaults",
    "SoilPOP", "SoilPc", "SoilXCoorSoilPc", "SoilYCoorSoilPc", "SoilIsPopCalculated",
    "SoilIsOCRCalculated", "SoilPOPTop", "SoilPOPBottom", "SoilAdditionalFactorLEM",
    "SoilRatioCuPcPassive", "SoilRatioCuPcActive", "SoilCuPassiveTop", "SoilCuPassiveBottom",
    "SoilCuActiveTop", "SoilCuActiveBottom", "SoilUniformRatioCuPc", "SoilUniformCu",
    "SoilDesignPartialCohesion", "SoilDesignStdCohesion", "SoilDesignPartialPhi", "SoilDesignStdPhi",
    "SoilDesignPartialStressTable", "SoilDesignStdStressTable", "SoilDesignPartialRatioCuPc",
    "SoilDesignStdRatioCuPc", "SoilDesignPartialCu", "SoilDesignStdCu", "SoilDesignPartialPOP",
    "SoilDesignStdPOP", "SoilDesignPartialRRatio", "SoilDesignStdRRatio", "SoilSoilGroup",
    "SoilHorFluctScaleCoh", "SoilVertFluctScaleCoh", "SoilNumberOfTestsCoh", "SoilVarianceRatioCoh",
    "SoilHorFluctScalePhi", "SoilVertFluctScalePhi", "SoilNumberOfTestsPhi", "SoilVarianceRatioPhi",
    "SoilUseSoilType", "SoilSoilType", "SoilRRatio", "SoilRheologicalCoefficient",
    "SoilBondStressTableName", "SoilIsAquifer", "SoilStdCohesion", "SoilStdPhi", "SoilStdRatioCuPc",
    "SoilStdRatioCuPcPassive", "SoilStdRatioCuPcActive", "SoilStdCu", "SoilStdCuTop",
    "SoilStdCuGradient", "SoilStdPn", "SoilStdPOP", "SoilDistCohesion", "SoilDistPhi",
    "SoilDistStressTable", "SoilDistRatioCuPc", "SoilDistRatioCuPcPassive", "SoilDistRatioCuPcActive",
    "SoilDistCu", "SoilDistCuTop", "SoilDistCuGradient", "SoilDistPn", "SoilDistPOP",
    "SoilCorrelationCPhi",
};
const char* const kModule5[] = {
    "SoilColor", "SoilName", "SoilPermeabKx", "SoilPermeabKy", "SoilGamWet", "SoilPorosity",
    "SoilDiameterD70", "SoilWhitesConstant", "SoilBeddingAngle",
};
// Where a parameter has Low and High variants they follow it directly, which keeps the three
// together in the summary when this list is added to an empty definition.
const char* const kModule6[] = {
    "SoilColor", "SoilName", "SoilGamDry", "SoilGamDryLow", "SoilGamDryHigh", "SoilGamWet",
    "SoilGamWetLow", "SoilGamWetHigh", "SoilCohesion", "SoilCohesionLow", "SoilCohesionHigh", "SoilPhi",
    "SoilPhiLow", "SoilPhiHigh", "SoilCuTop", "SoilCuTopLow", "SoilCuTopHigh", "SoilCuBottom",
    "SoilCuBottomLow", "SoilCuBottomHigh", "SoilAdhesion", "SoilUseEmod100", "SoilSoilType",
    "SoilEModSoil100", "SoilEModSoil100Low", "SoilEModSoil100High", "SoilEModSoil", "SoilEModSoilLow",
    "SoilEModSoilHigh", "SoilEModSoilBottom", "SoilEModSoilBottomLow", "SoilEModSoilBottomHigh",
    "SoilDelta", "SoilNu", "SoilUseLowAndHighValues",
};
// Holds exactly the names of kModule8, kModule9 and kModule10 together, so adding 8, 9 or 10 after
// 7 changes nothing. A name put into one of those lists but not here would be absent for a soil
// defined by AddFoundationModule alone.
const char* const kModule7[] = {
    "SoilColor", "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet", "SoilPhi", "SoilCohesion",
    "SoilCu", "SoilCcIndex", "SoilCa", "SoilInitialVoidRatio", "SoilDiameterD50",
    "SoilMaxConeResistType", "SoilMaxConeResist", "SoilUseTension", "SoilMinVoidRatio",
    "SoilMaxVoidRatio",
};
const char* const kModule8[] = {
    "SoilColor", "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet", "SoilPhi", "SoilDiameterD50",
};
const char* const kModule9[] = {
    "SoilColor", "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet", "SoilPhi", "SoilDiameterD50",
    "SoilMaxConeResistType", "SoilMaxConeResist", "SoilUseTension", "SoilMinVoidRatio",
    "SoilMaxVoidRatio",
};
const char* const kModule10[] = {
    "SoilColor", "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet", "SoilPhi", "SoilCohesion",
    "SoilCu", "SoilCcIndex", "SoilCa", "SoilInitialVoidRatio",
};
const char* const kModule11[] = {
    "SoilColor", "SoilName", "SoilGamDry", "SoilGamWet", "SoilSecCompIndex", "SoilCcIndex",
    "SoilSoilType", "SoilPhi", "SoilDiameterD50",
};
const char* const kModule12[] = {
    "SoilSelected", "SoilSoilType", "SoilColor", "SoilName", "SoilGamDry", "SoilGamWet", "SoilCohesion",
    "SoilStdCohesion", "SoilHorFluctScaleCoh", "SoilVertFluctScaleCoh", "SoilNumberOfTestsCoh",
    "SoilPhi", "SoilStdPhi", "SoilHorFluctScalePhi", "SoilVertFluctScalePhi", "SoilNumberOfTestsPhi",
    "SoilRatioCuPc", "SoilStdRatioCuPc", "SoilStrengthIncreaseExponent", "SoilPOP", "SoilStdPOP",
    "SoilCuTop", "SoilCuBottom", "SoilStdCu", "SoilStdCuTop", "SoilCuGradient", "SoilStdCuGradient",
    "SoilC", "SoilStdC", "SoilCp", "SoilStdCp", "SoilCp1", "SoilStdCp1", "SoilCs", "SoilStdCs",
    "SoilCs1", "SoilStdCs1", "SoilCv", "SoilStdCv", "SoilPc", "SoilStdPc",
};
const char* const kModule13[] = {
    "SoilColor", "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet", "SoilOCR",
    "SoilPreconIsotacheType", "SoilPOP", "SoilDrained", "SoilMatType", "SoilCv",
    "SoilPermeabilityHorFactor", "SoilPermHorAsFactor", "SoilPriCompIndex", "SoilSecCompIndex",
    "SoilSecCompRate", "SoilHorizontalBehaviourType", "SoilEModSoil", "SoilCohesion", "SoilPhi",
    "SoilDiameterD50",
};
// SoilName is left out of the summary, so this module alone gives at most three lines and its
// short summary is never cut.
const char* const kModule14[] = {
    "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet",
};
// On an empty definition SoilMatStrengthType takes position 9 and its second mention is ignored,
// so SoilProbInputValues after it gets 14, the next free position.
const char* const kModule16[] = {
    "SoilColor", "SoilName", "SoilExcessPorePressure", "SoilPorePressureFactor", "SoilGamDry",
    "SoilGamOvenDry", "SoilGamWet", "SoilCohesion", "SoilPhi", "SoilMatStrengthType",
    "SoilStressTableName", "SoilStressTableNr", "SoilBondStressTableName", "SoilBondStressTableNr",
    "SoilMatStrengthType", "SoilProbInputValues", "SoilUseProbDefaults", "SoilStdCohesion",
    "SoilStdPhi", "SoilStdPn", "SoilStdPOP", "SoilDistCohesion", "SoilDistPhi", "SoilDistStressTable",
    "SoilDistPn", "SoilDistPOP", "SoilCorrelationCPhi", "SoilPOP", "SoilDesignPartialCohesion",
    "SoilDesignStdCohesion", "SoilDesignPartialPhi", "SoilDesignStdPhi", "SoilDesignPartialStressTable",
    "SoilDesignStdStressTable", "SoilDesignPartialPOP", "SoilDesignStdPOP", "SoilDesignPartialRRatio",
    "SoilDesignStdRRatio", "SoilSoilGroup", "SoilUseSoilType", "SoilSoilType", "SoilRRatio",
    "SoilBondStressTableName", "SoilIsAquifer", "SoilTrafficLoadDegreeOfConsolidation",
};
// After module 16, as code 15 adds it, four of these sixteen names are already present: SoilColor,
// SoilName, SoilIsAquifer and SoilSoilType. The other twelve are appended.
const char* const kModule17[] = {
    "SoilColor", "SoilName", "SoilPermeabKx", "SoilStdPermeabKx", "SoilDistPermeabKx",
    "SoilDiameterD70", "SoilStdDiameterD70", "SoilDistDiameterD70", "SoilWhitesConstant",
    "SoilStdWhitesConstant", "SoilDistWhitesConstant", "SoilBeddingAngle", "SoilStdBeddingAngle",
    "SoilDistBeddingAngle", "SoilIsAquifer", "SoilSoilType",
};
// clang-format on

std::span<const char* const> ModuleNames(int code)
{
    // The spans view arrays with static lifetime, so they stay valid after the return. Each list
    // needs its own case here, or AddModule cannot reach it.
    switch (code) {
    case 1:
        return kModule1;
    case 2:
        return kModule2;
    case 3:
        return kModule3;
    case 4:
        return kModule4;
    case 5:
        return kModule5;
    case 6:
        return kModule6;
    case 7:
        return kModule7;
    case 8:
        return kModule8;
    case 9:
        return kModule9;
    case 10:
        return kModule10;
    case 11:
        return kModule11;
    case 12:
        return kModule12;
    case 13:
        return kModule13;
    case 14:
        return kModule14;
    case 16:
        return kModule16;
    case 17:
        return kModule17;
    // Codes 18 to 127 end here and give an empty span, so the loop in AddModule adds nothing for
    // them. Codes 0 and 15 have no list either, but AddModule deals with them before it calls
    // this.
    default:
        return {};
    }
}

} // namespace

const TSSoilModuleInfo& SoilModuleInfo(int code)
{
    // Checked on both sides because the array index below would not be: code 18 throws with the
    // text "soil module code 18 out of range".
    if (code < 0 || code >= kSoilModuleCount)
        throw std::out_of_range("soil module code " + std::to_string(code) + " out of range");
    return kModules[code];
}

// Lower-cases the name and looks it up in the map, which avoids a scan through hundreds of names.
// The result is a valid index into names_ because AddName fills both together.
int TKSoilDefinition::IndexOf(std::string_view name) const
{
    const auto found = positions_.find(LowerCaseAscii(name));
    return found == positions_.end() ? -1 : found->second;
}

void TKSoilDefinition::AddName(std::string_view name)
{
    // The size is taken before the append, so it is the index the new name is about to get. When
    // the key exists, try_emplace leaves its position alone and reports false: after "SoilPhi",
    // adding "SOILPHI" changes nothing and Name still returns the first spelling.
    if (positions_.try_emplace(LowerCaseAscii(name), static_cast<int>(names_.size())).second)
        names_.emplace_back(name);
}

void TKSoilDefinition::AddModule(std::uint8_t code)
{
    // Drops the top bit: 0x87 is treated as 7, and 0x80 as 0, which adds every module.
    const int module = code & 0x7F;
    if (module == 0) {
        // Added first to give these seven the positions 0 to 6 in an empty definition. From the
        // lists alone SoilIsAquifer would come only with module 4 and SoilGamOvenDry with module
        // 16.
        for (const char* name : {"SoilColor", "SoilName", "SoilSoilType", "SoilIsAquifer", "SoilGamDry",
                                 "SoilGamWet", "SoilGamOvenDry"})
            AddName(name);
        // Starts at 1, since a call with 0 would recurse without end. Module 15 already brings in
        // 16 and 17, whose own turns then add nothing.
        for (int m = 1; m < kSoilModuleCount; ++m)
            AddModule(static_cast<std::uint8_t>(m));
        return;
    }
    // Code 15 has no list of its own; its names are those of 16 followed by what 17 adds.
    if (module == 15) {
        AddModule(16);
        AddModule(17);
        return;
    }
    for (const char* name : ModuleNames(module))
        AddName(name);
}
