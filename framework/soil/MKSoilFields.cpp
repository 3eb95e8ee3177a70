/*
 * Ties the names of soil parameters to the members of TKSoilFields that hold them, so that a field
 * can be written or looked up by its text name. Each table row carries a name, a kind and one
 * pointer to member; the overloads of F choose the kind from the member's type. SoilLineFields
 * hands out the main table in order, as TKSoil::WriteToFile needs it. The three public Find
 * functions search maps that MakeMap builds from the tables on first use, and which differ in
 * whether text fields and alternative names are included. An unknown name gives a null pointer.
 */
#include "MKSoilFields.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// The compiler picks the overload by the member's exact type, since pointers to members of
// different types do not convert into each other. The table rows therefore need not state a kind,
// and changing a field's type in TKSoilFields changes the kind of its row on the next build. A
// member of a type that none of the five overloads takes, such as float, does not compile.
constexpr TSoilField F(const char* name, double TKSoilFields::*m)
{
    // One of the five pointers is set and the rest are null, in the order double, boolean,
    // enumeration, integer, text. Code that uses a row, such as FieldValue, has to look at Kind
    // first. A pointer put in the wrong place would not compile, but a wrong Kind would, and
    // FieldValue would then follow a null member pointer.
    return {name, TSoilFieldKind::Double, m, nullptr, nullptr, nullptr, nullptr};
}
// A flag has a kind of its own, so FieldValue reads it through BooleanField and hands it on still
// typed as a bool.
constexpr TSoilField F(const char* name, bool TKSoilFields::*m)
{
    return {name, TSoilFieldKind::Boolean, nullptr, m, nullptr, nullptr, nullptr};
}
// Enumerations are recognised by their storage type: any std::int8_t member gets this kind. A
// plain small number kept in an std::int8_t would be treated as an enumeration too, and would need
// another storage type to avoid that.
constexpr TSoilField F(const char* name, std::int8_t TKSoilFields::*m)
{
    return {name, TSoilFieldKind::Enumeration, nullptr, nullptr, m, nullptr, nullptr};
}
// Takes whole numbers of 32 bits. FieldValue passes them on unchanged and widens the 8-bit
// enumerations to this same type, so in a line value the two kinds can be told apart only by the
// parameter name that goes with them.
constexpr TSoilField F(const char* name, std::int32_t TKSoilFields::*m)
{
    return {name, TSoilFieldKind::Integer, nullptr, nullptr, nullptr, m, nullptr};
}
// The kind matters beyond the type here: MakeMap can leave Text rows out of a map, and FieldValue
// cuts the text before it is written. A new text field also needs its own branch in
// TKSoil::ReadFromFile, because the general branch there converts the value to a number.
constexpr TSoilField F(const char* name, std::string TKSoilFields::*m)
{
    return {name, TSoilFieldKind::Text, nullptr, nullptr, nullptr, nullptr, m};
}

// clang-format off
const TSoilField kLineFields[] = {
    F("SoilColor", &TKSoilFields::SoilColor),
    F("SoilSoilType", &TKSoilFields::SoilSoilType),
    F("SoilUseSoilType", &TKSoilFields::SoilUseSoilType),
    F("SoilGrainType", &TKSoilFields::SoilGrainType),
    F("SoilExcessPorePressure", &TKSoilFields::SoilExcessPorePressure),
    F("SoilPorePressureFactor", &TKSoilFields::SoilPorePressureFactor),
    F("SoilSelected", &TKSoilFields::SoilSelected),
    F("SoilGamDry", &TKSoilFields::SoilGamDry),
    F("SoilGamDryLow", &TKSoilFields::SoilGamDryLow),
    F("SoilGamDryHigh", &TKSoilFields::SoilGamDryHigh),
    F("SoilGamOvenDry", &TKSoilFields::SoilGamOvenDry),
    F("SoilGamWet", &TKSoilFields::SoilGamWet),
    F("SoilGamWetLow", &TKSoilFields::SoilGamWetLow),
    F("SoilGamWetHigh", &TKSoilFields::SoilGamWetHigh),
    F("SoilInitialVoidRatio", &TKSoilFields::SoilInitialVoidRatio),
    F("SoilPorosity", &TKSoilFields::SoilPorosity),
    F("SoilMinPorosity", &TKSoilFields::SoilMinPorosity),
    F("SoilMaxPorosity", &TKSoilFields::SoilMaxPorosity),
    F("SoilRestSlope", &TKSoilFields::SoilRestSlope),
    F("SoilCapillaryHeight", &TKSoilFields::SoilCapillaryHeight),
    F("SoilDiameterD15", &TKSoilFields::SoilDiameterD15),
    F("SoilDiameterD50", &TKSoilFields::SoilDiameterD50),
    F("SoilDiameterD60", &TKSoilFields::SoilDiameterD60),
    F("SoilDiameterD70", &TKSoilFields::SoilDiameterD70),
    F("SoilMinVoidRatio", &TKSoilFields::SoilMinVoidRatio),
    F("SoilMaxVoidRatio", &TKSoilFields::SoilMaxVoidRatio),
    F("SoilRelativeDensity", &TKSoilFields::SoilRelativeDensity),
    F("SoilEModSoil", &TKSoilFields::SoilEModSoil),
    F("SoilEModSoilLow", &TKSoilFields::SoilEModSoilLow),
    F("SoilEModSoilHigh", &TKSoilFields::SoilEModSoilHigh),
    F("SoilEModSoilBottom", &TKSoilFields::SoilEModSoilBottom),
    F("SoilEModSoilBottomLow", &TKSoilFields::SoilEModSoilBottomLow),
    F("SoilEModSoilBottomHigh", &TKSoilFields::SoilEModSoilBottomHigh),
    F("SoilEModMenard", &TKSoilFields::SoilEModMenard),
    F("SoilNu", &TKSoilFields::SoilNu),
    F("SoilEModSoil100", &TKSoilFields::SoilEModSoil100),
    F("SoilEModSoil100Low", &TKSoilFields::SoilEModSoil100Low),
    F("SoilEModSoil100High", &TKSoilFields::SoilEModSoil100High),
    F("SoilCohesion", &TKSoilFields::SoilCohesion),
    F("SoilCohesionLow", &TKSoilFields::SoilCohesionLow),
    F("SoilCohesionHigh", &TKSoilFields::SoilCohesionHigh),
    F("SoilAdhesion", &TKSoilFields::SoilAdhesion),
    F("SoilPhi", &TKSoilFields::SoilPhi),
    F("SoilPhiLow", &TKSoilFields::SoilPhiLow),
    F("SoilPhiHigh", &TKSoilFields::SoilPhiHigh),
    F("SoilDilatancy", &TKSoilFields::SoilDilatancy),
    F("SoilDelta", &TKSoilFields::SoilDelta),
    F("SoilIsDeltaAngleAutomaticallyCalculated", &TKSoilFields::SoilIsDeltaAngleAutomaticallyCalculated),
    F("SoilCu", &TKSoilFields::SoilCu),
    F("SoilCuTop", &TKSoilFields::SoilCuTop),
    F("SoilCuTopLow", &TKSoilFields::SoilCuTopLow),
    F("SoilCuTopHigh", &TKSoilFields::SoilCuTopHigh),
    F("SoilCuBottom", &TKSoilFields::SoilCuBottom),
    F("SoilCuBottomLow", &TKSoilFields::SoilCuBottomLow),
    F("SoilCuBottomHigh", &TKSoilFields::SoilCuBottomHigh),
    F("SoilCuGradient", &TKSoilFields::SoilCuGradient),
    F("SoilCuBearingCapacityFactor", &TKSoilFields::SoilCuBearingCapacityFactor),
    F("SoilStressTableName", &TKSoilFields::SoilStressTableName),
    F("SoilBondStressTableName", &TKSoilFields::SoilBondStressTableName),
    F("SoilMatStrengthType", &TKSoilFields::SoilMatStrengthType),
    F("SoilProbInputValues", &TKSoilFields::SoilProbInputValues),
    F("SoilRatioCuPc", &TKSoilFields::SoilRatioCuPc),
    F("SoilStrengthIncreaseExponent", &TKSoilFields::SoilStrengthIncreaseExponent),
    F("SoilMaxConeResistType", &TKSoilFields::SoilMaxConeResistType),
    F("SoilMaxConeResist", &TKSoilFields::SoilMaxConeResist),
    F("SoilUseTension", &TKSoilFields::SoilUseTension),
    F("SoilPOPTop", &TKSoilFields::SoilPOPTop),
    F("SoilPOPBottom", &TKSoilFields::SoilPOPBottom),
    F("SoilAdditionalFactorLEM", &TKSoilFields::SoilAdditionalFactorLEM),
    F("SoilUseLowAndHighValues", &TKSoilFields::SoilUseLowAndHighValues),
    F("SoilUseEmod100", &TKSoilFields::SoilUseEmod100),
    F("SoilTrafficLoadDegreeOfConsolidation", &TKSoilFields::SoilTrafficLoadDegreeOfConsolidation),
    F("SoilPreconsolidationType", &TKSoilFields::SoilPreconsolidationType),
    F("SoilPreconIsotacheType", &TKSoilFields::SoilPreconIsotacheType),
    F("SoilPreconKoppejanType", &TKSoilFields::SoilPreconKoppejanType),
    F("SoilUseEquivalentAge", &TKSoilFields::SoilUseEquivalentAge),
    F("SoilEquivalentAge", &TKSoilFields::SoilEquivalentAge),
    F("SoilPc", &TKSoilFields::SoilPc),
    F("SoilOCR", &TKSoilFields::SoilOCR),
    F("SoilPOP", &TKSoilFields::SoilPOP),
    F("SoilK0", &TKSoilFields::SoilK0),
    F("SoilLimitStress", &TKSoilFields::SoilLimitStress),
    F("SoilDrained", &TKSoilFields::SoilDrained),
    F("SoilApAsApproximationByCpCs", &TKSoilFields::SoilApAsApproximationByCpCs),
    F("SoilRheologicalCoefficient", &TKSoilFields::SoilRheologicalCoefficient),
    F("SoilSecondarySwellingReduced", &TKSoilFields::SoilSecondarySwellingReduced),
    F("SoilSecondarySwellingFactor", &TKSoilFields::SoilSecondarySwellingFactor),
    F("SoilUnloadingStressRatio", &TKSoilFields::SoilUnloadingStressRatio),
    F("SoilXCoorSoilPc", &TKSoilFields::SoilXCoorSoilPc),
    F("SoilYCoorSoilPc", &TKSoilFields::SoilYCoorSoilPc),
    F("SoilIsPopCalculated", &TKSoilFields::SoilIsPopCalculated),
    F("SoilIsOCRCalculated", &TKSoilFields::SoilIsOCRCalculated),
    F("SoilPermeabKx", &TKSoilFields::SoilPermeabKx),
    F("SoilPermeabKy", &TKSoilFields::SoilPermeabKy),
    F("SoilCv", &TKSoilFields::SoilCv),
    F("SoilPermeabilityVer", &TKSoilFields::SoilPermeabilityVer),
    F("SoilPermeabilityHor", &TKSoilFields::SoilPermeabilityHor),
    F("SoilPermeabilityHorFactor", &TKSoilFields::SoilPermeabilityHorFactor),
    F("SoilPermHorAsFactor", &TKSoilFields::SoilPermHorAsFactor),
    F("SoilPermType", &TKSoilFields::SoilPermType),
    F("SoilStorageType", &TKSoilFields::SoilStorageType),
    F("SoilPermeabilityStrainFactor", &TKSoilFields::SoilPermeabilityStrainFactor),
    F("SoilPermeabilityStrainModulus", &TKSoilFields::SoilPermeabilityStrainModulus),
    F("SoilIsAquifer", &TKSoilFields::SoilIsAquifer),
    F("SoilBeddingAngle", &TKSoilFields::SoilBeddingAngle),
    F("SoilWhitesConstant", &TKSoilFields::SoilWhitesConstant),
    F("SoilUseProbDefaults", &TKSoilFields::SoilUseProbDefaults),
    F("SoilStdCohesion", &TKSoilFields::SoilStdCohesion),
    F("SoilStdPhi", &TKSoilFields::SoilStdPhi),
    F("SoilStdRatioCuPc", &TKSoilFields::SoilStdRatioCuPc),
    F("SoilStdRatioCuPcPassive", &TKSoilFields::SoilStdRatioCuPcPassive),
    F("SoilStdRatioCuPcActive", &TKSoilFields::SoilStdRatioCuPcActive),
    F("SoilStdCu", &TKSoilFields::SoilStdCu),
    F("SoilStdCuTop", &TKSoilFields::SoilStdCuTop),
    F("SoilStdCuGradient", &TKSoilFields::SoilStdCuGradient),
    F("SoilStdPn", &TKSoilFields::SoilStdPn),
    F("SoilDistCohesion", &TKSoilFields::SoilDistCohesion),
    F("SoilDistPhi", &TKSoilFields::SoilDistPhi),
    F("SoilDistStressTable", &TKSoilFields::SoilDistStressTable),
    F("SoilDistRatioCuPc", &TKSoilFields::SoilDistRatioCuPc),
    F("SoilDistRatioCuPcPassive", &TKSoilFields::SoilDistRatioCuPcPassive),
    F("SoilDistRatioCuPcActive", &TKSoilFields::SoilDistRatioCuPcActive),
    F("SoilDistCu", &TKSoilFields::SoilDistCu),
    F("SoilDistCuTop", &TKSoilFields::SoilDistCuTop),
    F("SoilDistCuGradient", &TKSoilFields::SoilDistCuGradient),
    F("SoilDistPn", &TKSoilFields::SoilDistPn),
    F("SoilCorrelationCPhi", &TKSoilFields::SoilCorrelationCPhi),
    F("SoilRatioCuPcPassive", &TKSoilFields::SoilRatioCuPcPassive),
    F("SoilRatioCuPcActive", &TKSoilFields::SoilRatioCuPcActive),
    F("SoilCuPassiveTop", &TKSoilFields::SoilCuPassiveTop),
    F("SoilCuPassiveBottom", &TKSoilFields::SoilCuPassiveBottom),
    F("SoilCuActiveTop", &TKSoilFields::SoilCuActiveTop),
    F("SoilCuActiveBottom", &TKSoilFields::SoilCuActiveBottom),
    F("SoilUniformRatioCuPc", &TKSoilFields::SoilUniformRatioCuPc),
    F("SoilUniformCu", &TKSoilFields::SoilUniformCu),
    F("SoilDesignPartialCohesion", &TKSoilFields::SoilDesignPartialCohesion),
    F("SoilDesignStdCohesion", &TKSoilFields::SoilDesignStdCohesion),
    F("SoilDesignPartialPhi", &TKSoilFields::SoilDesignPartialPhi),
    F("SoilDesignStdPhi", &TKSoilFields::SoilDesignStdPhi),
    F("SoilDesignPartialStressTable", &TKSoilFields::SoilDesignPartialStressTable),
    F("SoilDesignStdStressTable", &TKSoilFields::SoilDesignStdStressTable),
    F("SoilDesignPartialRatioCuPc", &TKSoilFields::SoilDesignPartialRatioCuPc),
    F("SoilDesignStdRatioCuPc", &TKSoilFields::SoilDesignStdRatioCuPc),
    F("SoilDesignPartialCu", &TKSoilFields::SoilDesignPartialCu),
    F("SoilDesignStdCu", &TKSoilFields::SoilDesignStdCu),
    F("SoilDesignPartialPOP", &TKSoilFields::SoilDesignPartialPOP),
    F("SoilDesignStdPOP", &TKSoilFields::SoilDesignStdPOP),
    F("SoilDesignPartialRRatio", &TKSoilFields::SoilDesignPartialRRatio),
    F("SoilDesignStdRRatio", &TKSoilFields::SoilDesignStdRRatio),
    F("SoilDistribution", &TKSoilFields::SoilDistribution),
    F("SoilSoilGroup", &TKSoilFields::SoilSoilGroup),
    F("SoilStdGamDry", &TKSoilFields::SoilStdGamDry),
    F("SoilStdGamWet", &TKSoilFields::SoilStdGamWet),
    F("SoilStdCv", &TKSoilFields::SoilStdCv),
    F("SoilStdPc", &TKSoilFields::SoilStdPc),
    F("SoilStdPriCompIndex", &TKSoilFields::SoilStdPriCompIndex),
    F("SoilStdSecCompIndex", &TKSoilFields::SoilStdSecCompIndex),
    F("SoilStdSecCompRate", &TKSoilFields::SoilStdSecCompRate),
    F("SoilStdOCR", &TKSoilFields::SoilStdOCR),
    F("SoilStdPermeabilityVer", &TKSoilFields::SoilStdPermeabilityVer),
    F("SoilStdPOP", &TKSoilFields::SoilStdPOP),
    F("SoilStdPermeabilityHor", &TKSoilFields::SoilStdPermeabilityHor),
    F("SoilStdPermeabilityHorFactor", &TKSoilFields::SoilStdPermeabilityHorFactor),
    F("SoilStdPorosity", &TKSoilFields::SoilStdPorosity),
    F("SoilStdCapillaryHeight", &TKSoilFields::SoilStdCapillaryHeight),
    F("SoilStdInitialVoidRatio", &TKSoilFields::SoilStdInitialVoidRatio),
    F("SoilStdPermeabilityStrainFactor", &TKSoilFields::SoilStdPermeabilityStrainFactor),
    F("SoilStdPermeabilityStrainModulus", &TKSoilFields::SoilStdPermeabilityStrainModulus),
    F("SoilStdLimitStress", &TKSoilFields::SoilStdLimitStress),
    F("SoilStdC", &TKSoilFields::SoilStdC),
    F("SoilStdCp", &TKSoilFields::SoilStdCp),
    F("SoilStdCp1", &TKSoilFields::SoilStdCp1),
    F("SoilStdCs", &TKSoilFields::SoilStdCs),
    F("SoilStdCs1", &TKSoilFields::SoilStdCs1),
    F("SoilStdAp", &TKSoilFields::SoilStdAp),
    F("SoilStdAsec", &TKSoilFields::SoilStdAsec),
    F("SoilStdCar", &TKSoilFields::SoilStdCar),
    F("SoilStdCa", &TKSoilFields::SoilStdCa),
    F("SoilStdRRatio", &TKSoilFields::SoilStdRRatio),
    F("SoilStdCRatio", &TKSoilFields::SoilStdCRatio),
    F("SoilStdSRatio", &TKSoilFields::SoilStdSRatio),
    F("SoilStdCrIndex", &TKSoilFields::SoilStdCrIndex),
    F("SoilStdCcIndex", &TKSoilFields::SoilStdCcIndex),
    F("SoilStdCswIndex", &TKSoilFields::SoilStdCswIndex),
    F("SoilDistGamDry", &TKSoilFields::SoilDistGamDry),
    F("SoilDistGamWet", &TKSoilFields::SoilDistGamWet),
    F("SoilDistCv", &TKSoilFields::SoilDistCv),
    F("SoilDistdPc", &TKSoilFields::SoilDistdPc),
    F("SoilDistPriCompIndex", &TKSoilFields::SoilDistPriCompIndex),
    F("SoilDistSecCompIndex", &TKSoilFields::SoilDistSecCompIndex),
    F("SoilDistSecCompRate", &TKSoilFields::SoilDistSecCompRate),
    F("SoilDistOCR", &TKSoilFields::SoilDistOCR),
    F("SoilDistPermeabilityVer", &TKSoilFields::SoilDistPermeabilityVer),
    F("SoilDistPOP", &TKSoilFields::SoilDistPOP),
    F("SoilDistPermeabilityHor", &TKSoilFields::SoilDistPermeabilityHor),
    F("SoilDistPermeabilityHorFactor", &TKSoilFields::SoilDistPermeabilityHorFactor),
    F("SoilDistPorosity", &TKSoilFields::SoilDistPorosity),
    F("SoilDistCapillaryHeight", &TKSoilFields::SoilDistCapillaryHeight),
    F("SoilDistInitialVoidRatio", &TKSoilFields::SoilDistInitialVoidRatio),
    F("SoilDistPermeabilityStrainFactor", &TKSoilFields::SoilDistPermeabilityStrainFactor),
    F("SoilDistPermeabilityStrainModulus", &TKSoilFields::SoilDistPermeabilityStrainModulus),
    F("SoilDistLimitStress", &TKSoilFields::SoilDistLimitStress),
    F("SoilDistCp", &TKSoilFields::SoilDistCp),
    F("SoilDistCp1", &TKSoilFields::SoilDistCp1),
    F("SoilDistCs", &TKSoilFields::SoilDistCs),
    F("SoilDistCs1", &TKSoilFields::SoilDistCs1),
    F("SoilDistAp", &TKSoilFields::SoilDistAp),
    F("SoilDistAsec", &TKSoilFields::SoilDistAsec),
    F("SoilDistCar", &TKSoilFields::SoilDistCar),
    F("SoilDistCa", &TKSoilFields::SoilDistCa),
    F("SoilDistRRatio", &TKSoilFields::SoilDistRRatio),
    F("SoilDistCRatio", &TKSoilFields::SoilDistCRatio),
    F("SoilDistSRatio", &TKSoilFields::SoilDistSRatio),
    F("SoilDistCrIndex", &TKSoilFields::SoilDistCrIndex),
    F("SoilDistCcIndex", &TKSoilFields::SoilDistCcIndex),
    F("SoilDistCswIndex", &TKSoilFields::SoilDistCswIndex),
    F("SoilCorCpCp1", &TKSoilFields::SoilCorCpCp1),
    F("SoilCorCsCp1", &TKSoilFields::SoilCorCsCp1),
    F("SoilCorCs1Cp1", &TKSoilFields::SoilCorCs1Cp1),
    F("SoilCorApCp1", &TKSoilFields::SoilCorApCp1),
    F("SoilCorASecCp1", &TKSoilFields::SoilCorASecCp1),
    F("SoilCorCrIndexCcIndex", &TKSoilFields::SoilCorCrIndexCcIndex),
    F("SoilCorRRatioCRatio", &TKSoilFields::SoilCorRRatioCRatio),
    F("SoilCorCaCcIndexOrCRatio", &TKSoilFields::SoilCorCaCcIndexOrCRatio),
    F("SoilCorPriCompIndexSecCompIndex", &TKSoilFields::SoilCorPriCompIndexSecCompIndex),
    F("SoilCorSecCompRateSecCompIndex", &TKSoilFields::SoilCorSecCompRateSecCompIndex),
    F("SoilHorFluctScaleCoh", &TKSoilFields::SoilHorFluctScaleCoh),
    F("SoilVertFluctScaleCoh", &TKSoilFields::SoilVertFluctScaleCoh),
    F("SoilNumberOfTestsCoh", &TKSoilFields::SoilNumberOfTestsCoh),
    F("SoilVarianceRatioCoh", &TKSoilFields::SoilVarianceRatioCoh),
    F("SoilHorFluctScalePhi", &TKSoilFields::SoilHorFluctScalePhi),
    F("SoilVertFluctScalePhi", &TKSoilFields::SoilVertFluctScalePhi),
    F("SoilNumberOfTestsPhi", &TKSoilFields::SoilNumberOfTestsPhi),
    F("SoilVarianceRatioPhi", &TKSoilFields::SoilVarianceRatioPhi),
    F("SoilC", &TKSoilFields::SoilC),
    F("SoilCp", &TKSoilFields::SoilCp),
    F("SoilCp1", &TKSoilFields::SoilCp1),
    F("SoilCs", &TKSoilFields::SoilCs),
    F("SoilCs1", &TKSoilFields::SoilCs1),
    F("SoilAp", &TKSoilFields::SoilAp),
    F("SoilAsec", &TKSoilFields::SoilAsec),
    F("SoilCar", &TKSoilFields::SoilCar),
    F("SoilCa", &TKSoilFields::SoilCa),
    F("SoilCompRatio", &TKSoilFields::SoilCompRatio),
    F("SoilRRatio", &TKSoilFields::SoilRRatio),
    F("SoilCRatio", &TKSoilFields::SoilCRatio),
    F("SoilSRatio", &TKSoilFields::SoilSRatio),
    F("SoilCrIndex", &TKSoilFields::SoilCrIndex),
    F("SoilCcIndex", &TKSoilFields::SoilCcIndex),
    F("SoilCswIndex", &TKSoilFields::SoilCswIndex),
    F("SoilPriCompIndex", &TKSoilFields::SoilPriCompIndex),
    F("SoilSecCompIndex", &TKSoilFields::SoilSecCompIndex),
    F("SoilSecCompRate", &TKSoilFields::SoilSecCompRate),
    F("SoilLa", &TKSoilFields::SoilLa),
    F("SoilLn", &TKSoilFields::SoilLn),
    F("SoilLp", &TKSoilFields::SoilLp),
    F("SoilUseFormulas", &TKSoilFields::SoilUseFormulas),
    F("SoilUseMenard", &TKSoilFields::SoilUseMenard),
    F("SoilUseBrinchHansen", &TKSoilFields::SoilUseBrinchHansen),
    F("SoilShellFactor", &TKSoilFields::SoilShellFactor),
    F("SoilLambdaType", &TKSoilFields::SoilLambdaType),
    F("SoilLam1", &TKSoilFields::SoilLam1),
    F("SoilLam2", &TKSoilFields::SoilLam2),
    F("SoilLam3", &TKSoilFields::SoilLam3),
    F("SoilKb0", &TKSoilFields::SoilKb0),
    F("SoilKb1", &TKSoilFields::SoilKb1),
    F("SoilKb2", &TKSoilFields::SoilKb2),
    F("SoilKb3", &TKSoilFields::SoilKb3),
    F("SoilKb4", &TKSoilFields::SoilKb4),
    F("SoilKo0", &TKSoilFields::SoilKo0),
    F("SoilKo1", &TKSoilFields::SoilKo1),
    F("SoilKo2", &TKSoilFields::SoilKo2),
    F("SoilKo3", &TKSoilFields::SoilKo3),
    F("SoilKo4", &TKSoilFields::SoilKo4),
    F("SoilCurKb1", &TKSoilFields::SoilCurKb1),
    F("SoilCurKb2", &TKSoilFields::SoilCurKb2),
    F("SoilCurKb3", &TKSoilFields::SoilCurKb3),
    F("SoilCurKo1", &TKSoilFields::SoilCurKo1),
    F("SoilCurKo2", &TKSoilFields::SoilCurKo2),
    F("SoilCurKo3", &TKSoilFields::SoilCurKo3),
    F("SoilHorizontalBehaviourType", &TKSoilFields::SoilHorizontalBehaviourType),
    F("SoilElasticity", &TKSoilFields::SoilElasticity),
    F("SoilDefaultElasticity", &TKSoilFields::SoilDefaultElasticity),
    F("SoilDistDiameterD70", &TKSoilFields::SoilDistDiameterD70),
    F("SoilStdDiameterD70", &TKSoilFields::SoilStdDiameterD70),
    F("SoilDistPermeabKx", &TKSoilFields::SoilDistPermeabKx),
    F("SoilStdPermeabKx", &TKSoilFields::SoilStdPermeabKx),
    F("SoilDistWhitesConstant", &TKSoilFields::SoilDistWhitesConstant),
    F("SoilStdWhitesConstant", &TKSoilFields::SoilStdWhitesConstant),
    F("SoilDistBeddingAngle", &TKSoilFields::SoilDistBeddingAngle),
    F("SoilStdBeddingAngle", &TKSoilFields::SoilStdBeddingAngle),
};

// Older names that a few parameter lines were written with; they set the same fields.
const TSoilField kAlternativeFields[] = {
    F("xCoorSoilPc", &TKSoilFields::SoilXCoorSoilPc),
    F("yCoorSoilPc", &TKSoilFields::SoilYCoorSoilPc),
    F("IsPopCalculated", &TKSoilFields::SoilIsPopCalculated),
    F("IsOCRCalculated", &TKSoilFields::SoilIsOCRCalculated),
    F("ApAsApproximationByCpCs", &TKSoilFields::SoilApAsApproximationByCpCs),
    F("SecondarySwellingReduced", &TKSoilFields::SoilSecondarySwellingReduced),
    F("SecondarySwellingFactor", &TKSoilFields::SoilSecondarySwellingFactor),
    F("UnloadingStressRatio", &TKSoilFields::SoilUnloadingStressRatio),
    F("SoilHorizontalBehaviour", &TKSoilFields::SoilHorizontalBehaviourType),
};
// clang-format on

using TFieldMap = std::unordered_map<std::string_view, const TSoilField*>;

// Builds one lookup map from the two tables. The non-text rows of kLineFields go in whatever the
// arguments are; lineFields adds the Text rows as well, and alternatives adds the rows of
// kAlternativeFields. The combinations in use are (true, false) for lines, (false, true) for
// values and (false, false) for readable fields.
TFieldMap MakeMap(bool lineFields, bool alternatives)
{
    // Keys are views of the names in the tables and values point at the table rows, so no row or
    // name is copied. This works because both tables live as long as the program; rows built in a
    // local container could not be entered here.
    TFieldMap map;
    // The loop variable has to be a reference: &f is then the address of the row in the table,
    // whereas a copy would leave the entries pointing at objects that are gone after their turn.
    // With lineFields false, the row of SoilStressTableName is passed over and the one of
    // SoilCohesion is entered.
    for (const TSoilField& f : kLineFields)
        if (lineFields || f.Kind != TSoilFieldKind::Text) map.emplace(f.Name, &f);
    // These rows come second, and emplace does not replace an existing key, so if an alternative
    // name ever equalled a main name the main row would win. As the tables stand, no names
    // coincide. "xCoorSoilPc" and "SoilXCoorSoilPc" are thus two entries for two rows that hold
    // the same member pointer.
    if (alternatives)
        for (const TSoilField& f : kAlternativeFields)
            map.emplace(f.Name, &f);
    // The entries refer to the tables and not to this local map, so they stay valid after it is
    // returned.
    return map;
}

// Turns a missing key into a null pointer, so the three public functions share one rule for
// unknown names and their callers have to test the result before using it. The comparison is
// exact: "soilphi" does not find "SoilPhi", although TKSoilDefinition::Contains would accept it.
const TSoilField* Find(const TFieldMap& map, std::string_view name)
{
    // The search leaves the map unchanged, where operator[] would insert a missing name. The key
    // type is a view, so no string has to be built for the lookup.
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

} // namespace

// The span covers the static table itself, so it stays valid and can be walked many times. Its
// order is the order of the parameter lines in a written soil block, so moving a row moves its
// line: the SoilColor row gives the first parameter line when the definition holds that name.
// SoilName has no row, so no parameter line comes from this table for it, though the module lists
// name it.
std::span<const TSoilField> SoilLineFields()
{
    return kLineFields;
}

// Finds the rows of the main table, text included, under their main names.
// "SoilBondStressTableName" returns its Text row, while the alternative "IsPopCalculated" returns
// null. Since a row of any kind can come back, the caller has to go by Kind, as FieldValue does.
const TSoilField* FindSoilLineField(std::string_view name)
{
    // Built on the first call and kept; the language makes this initialisation run once even when
    // several threads call together. Later calls only read the map, so they need no lock. Each of
    // the three functions holds a map of its own because the sets of names differ.
    static const TFieldMap map = MakeMap(true, false);
    return Find(map, name);
}

// Finds non-text fields and also accepts the alternative names: "SoilHorizontalBehaviour" and
// "SoilHorizontalBehaviourType" lead to the same member. A Text row is never returned, so
// "SoilStressTableName" gives null here although FindSoilLineField knows it. A row found by an
// alternative name carries that name in Name, not the main one.
const TSoilField* FindSoilValueField(std::string_view name)
{
    // The second argument brings in the alternative names; a new one needs just a row in
    // kAlternativeFields to be found here.
    static const TFieldMap map = MakeMap(false, true);
    return Find(map, name);
}

// Finds non-text fields by their main names only. It is the strictest of the three: a name found
// here is found by the other two as well, while "UnloadingStressRatio" succeeds only in
// FindSoilValueField and a text name only in FindSoilLineField.
const TSoilField* FindSoilReadableField(std::string_view name)
{
    // The three maps point into the same tables, so the rows they return for one main name have
    // the same address.
    static const TFieldMap map = MakeMap(false, false);
    return Find(map, name);
}
