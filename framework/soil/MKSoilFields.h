// The parameter fields of a soil material, each named after its soil parameter, and the table
// that reaches them by name. TKSoil derives from TKSoilFields; copying the struct copies every
// parameter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Enumerations hold their option code minus 1; booleans 0 or 1; SoilColor a Windows colour value.
struct TKSoilFields {
    // Empty braces on every member start a new struct with numbers at 0, flags false and texts
    // empty, so any other default has to be assigned by the code that creates the soil. For this
    // colour, 0 is black.
    std::int32_t SoilColor{};
    // An option with code 1 is held as 0 and one with code 3 as 2. The zero start therefore means
    // the option with code 1, not "nothing chosen".
    std::int8_t SoilSoilType{};
    bool SoilUseSoilType{};
    std::int8_t SoilGrainType{};
    double SoilExcessPorePressure{}, SoilPorePressureFactor{};
    bool SoilSelected{};
    // The Low and High members are independent of the plain one: nothing in this struct keeps Low
    // below High or rejects a value outside its limits.
    double SoilGamDry{}, SoilGamDryLow{}, SoilGamDryHigh{}, SoilGamOvenDry{}, SoilGamWet{}, SoilGamWetLow{},
        SoilGamWetHigh{}, SoilInitialVoidRatio{}, SoilPorosity{}, SoilMinPorosity{}, SoilMaxPorosity{};
    std::int8_t SoilRestSlope{};
    double SoilCapillaryHeight{}, SoilDiameterD15{}, SoilDiameterD50{}, SoilDiameterD60{}, SoilDiameterD70{},
        SoilMinVoidRatio{}, SoilMaxVoidRatio{}, SoilRelativeDensity{}, SoilEModSoil{}, SoilEModSoilLow{},
        SoilEModSoilHigh{}, SoilEModSoilBottom{}, SoilEModSoilBottomLow{}, SoilEModSoilBottomHigh{},
        SoilEModMenard{}, SoilNu{}, SoilEModSoil100{}, SoilEModSoil100Low{}, SoilEModSoil100High{},
        SoilCohesion{}, SoilCohesionLow{}, SoilCohesionHigh{}, SoilAdhesion{}, SoilPhi{}, SoilPhiLow{},
        SoilPhiHigh{}, SoilDilatancy{}, SoilDelta{};
    // A stored flag only: switching it leaves SoilDelta as it is, so a new angle needs its own
    // assignment.
    bool SoilIsDeltaAngleAutomaticallyCalculated{};
    double SoilCu{}, SoilCuTop{}, SoilCuTopLow{}, SoilCuTopHigh{}, SoilCuBottom{}, SoilCuBottomLow{},
        SoilCuBottomHigh{}, SoilCuGradient{}, SoilCuBearingCapacityFactor{};
    // The only members that are not plain numbers or flags. Because of them the struct must be
    // copied by assignment or copy construction, never with memcpy.
    std::string SoilStressTableName{}, SoilBondStressTableName{};
    std::int8_t SoilMatStrengthType{}, SoilProbInputValues{};
    double SoilRatioCuPc{}, SoilStrengthIncreaseExponent{};
    std::int8_t SoilMaxConeResistType{};
    double SoilMaxConeResist{};
    bool SoilUseTension{};
    double SoilPOPTop{}, SoilPOPBottom{}, SoilAdditionalFactorLEM{};
    bool SoilUseLowAndHighValues{}, SoilUseEmod100{};
    double SoilTrafficLoadDegreeOfConsolidation{};
    std::int8_t SoilPreconsolidationType{}, SoilPreconIsotacheType{}, SoilPreconKoppejanType{};
    bool SoilUseEquivalentAge{};
    double SoilEquivalentAge{}, SoilPc{}, SoilOCR{}, SoilPOP{}, SoilK0{}, SoilLimitStress{};
    bool SoilDrained{}, SoilApAsApproximationByCpCs{};
    double SoilRheologicalCoefficient{};
    bool SoilSecondarySwellingReduced{};
    double SoilSecondarySwellingFactor{}, SoilUnloadingStressRatio{}, SoilXCoorSoilPc{}, SoilYCoorSoilPc{};
    bool SoilIsPopCalculated{}, SoilIsOCRCalculated{};
    double SoilPermeabKx{}, SoilPermeabKy{}, SoilCv{}, SoilPermeabilityVer{}, SoilPermeabilityHor{},
        SoilPermeabilityHorFactor{};
    bool SoilPermHorAsFactor{};
    std::int8_t SoilPermType{}, SoilStorageType{};
    double SoilPermeabilityStrainFactor{}, SoilPermeabilityStrainModulus{};
    bool SoilIsAquifer{};
    double SoilBeddingAngle{}, SoilWhitesConstant{};
    bool SoilUseProbDefaults{};
    double SoilStdCohesion{}, SoilStdPhi{}, SoilStdRatioCuPc{}, SoilStdRatioCuPcPassive{},
        SoilStdRatioCuPcActive{}, SoilStdCu{}, SoilStdCuTop{}, SoilStdCuGradient{}, SoilStdPn{};
    // Not parallel to the SoilStd group above: SoilDistStressTable stands third and has no SoilStd
    // partner, so pairing the two groups by position would go wrong from there on.
    std::int8_t SoilDistCohesion{}, SoilDistPhi{}, SoilDistStressTable{}, SoilDistRatioCuPc{},
        SoilDistRatioCuPcPassive{}, SoilDistRatioCuPcActive{}, SoilDistCu{}, SoilDistCuTop{},
        SoilDistCuGradient{}, SoilDistPn{};
    double SoilCorrelationCPhi{}, SoilRatioCuPcPassive{}, SoilRatioCuPcActive{}, SoilCuPassiveTop{},
        SoilCuPassiveBottom{}, SoilCuActiveTop{}, SoilCuActiveBottom{};
    bool SoilUniformRatioCuPc{}, SoilUniformCu{};
    // Partial and Std alternate for each quantity here. They start at 0 like the rest, so a
    // Partial member that was never assigned is 0 and not a neutral 1.
    double SoilDesignPartialCohesion{}, SoilDesignStdCohesion{}, SoilDesignPartialPhi{}, SoilDesignStdPhi{},
        SoilDesignPartialStressTable{}, SoilDesignStdStressTable{}, SoilDesignPartialRatioCuPc{},
        SoilDesignStdRatioCuPc{}, SoilDesignPartialCu{}, SoilDesignStdCu{}, SoilDesignPartialPOP{},
        SoilDesignStdPOP{}, SoilDesignPartialRRatio{}, SoilDesignStdRRatio{};
    std::int8_t SoilDistribution{};
    std::int32_t SoilSoilGroup{};
    double SoilStdGamDry{}, SoilStdGamWet{}, SoilStdCv{}, SoilStdPc{}, SoilStdPriCompIndex{},
        SoilStdSecCompIndex{}, SoilStdSecCompRate{}, SoilStdOCR{}, SoilStdPermeabilityVer{}, SoilStdPOP{},
        SoilStdPermeabilityHor{}, SoilStdPermeabilityHorFactor{}, SoilStdPorosity{}, SoilStdCapillaryHeight{},
        SoilStdInitialVoidRatio{}, SoilStdPermeabilityStrainFactor{}, SoilStdPermeabilityStrainModulus{},
        SoilStdLimitStress{}, SoilStdC{}, SoilStdCp{}, SoilStdCp1{}, SoilStdCs{}, SoilStdCs1{}, SoilStdAp{},
        SoilStdAsec{}, SoilStdCar{}, SoilStdCa{}, SoilStdRRatio{}, SoilStdCRatio{}, SoilStdSRatio{},
        SoilStdCrIndex{}, SoilStdCcIndex{}, SoilStdCswIndex{};
    // Names cannot be derived from the SoilStd group by swapping Std for Dist: SoilStdPc stands
    // beside SoilDistdPc, with an extra "d", and SoilStdC has no counterpart here.
    std::int8_t SoilDistGamDry{}, SoilDistGamWet{}, SoilDistCv{}, SoilDistdPc{}, SoilDistPriCompIndex{},
        SoilDistSecCompIndex{}, SoilDistSecCompRate{}, SoilDistOCR{}, SoilDistPermeabilityVer{},
        SoilDistPOP{}, SoilDistPermeabilityHor{}, SoilDistPermeabilityHorFactor{}, SoilDistPorosity{},
        SoilDistCapillaryHeight{}, SoilDistInitialVoidRatio{}, SoilDistPermeabilityStrainFactor{},
        SoilDistPermeabilityStrainModulus{}, SoilDistLimitStress{}, SoilDistCp{}, SoilDistCp1{}, SoilDistCs{},
        SoilDistCs1{}, SoilDistAp{}, SoilDistAsec{}, SoilDistCar{}, SoilDistCa{}, SoilDistRRatio{},
        SoilDistCRatio{}, SoilDistSRatio{}, SoilDistCrIndex{}, SoilDistCcIndex{}, SoilDistCswIndex{};
    double SoilCorCpCp1{}, SoilCorCsCp1{}, SoilCorCs1Cp1{}, SoilCorApCp1{}, SoilCorASecCp1{},
        SoilCorCrIndexCcIndex{}, SoilCorRRatioCRatio{}, SoilCorCaCcIndexOrCRatio{},
        SoilCorPriCompIndexSecCompIndex{}, SoilCorSecCompRateSecCompIndex{}, SoilHorFluctScaleCoh{},
        SoilVertFluctScaleCoh{};
    std::int32_t SoilNumberOfTestsCoh{};
    double SoilVarianceRatioCoh{}, SoilHorFluctScalePhi{}, SoilVertFluctScalePhi{};
    std::int32_t SoilNumberOfTestsPhi{};
    double SoilVarianceRatioPhi{}, SoilC{}, SoilCp{}, SoilCp1{}, SoilCs{}, SoilCs1{}, SoilAp{}, SoilAsec{},
        SoilCar{}, SoilCa{};
    bool SoilCompRatio{};
    double SoilRRatio{}, SoilCRatio{}, SoilSRatio{}, SoilCrIndex{}, SoilCcIndex{}, SoilCswIndex{},
        SoilPriCompIndex{}, SoilSecCompIndex{}, SoilSecCompRate{}, SoilLa{}, SoilLn{}, SoilLp{};
    bool SoilUseFormulas{}, SoilUseMenard{}, SoilUseBrinchHansen{};
    double SoilShellFactor{};
    std::int8_t SoilLambdaType{};
    // SoilKb and SoilKo run from 0 to 4, but SoilCurKb, SoilCurKo and SoilLam only from 1 to 3, so
    // code that handles them by number cannot use one range for all.
    double SoilLam1{}, SoilLam2{}, SoilLam3{}, SoilKb0{}, SoilKb1{}, SoilKb2{}, SoilKb3{}, SoilKb4{},
        SoilKo0{}, SoilKo1{}, SoilKo2{}, SoilKo3{}, SoilKo4{}, SoilCurKb1{}, SoilCurKb2{}, SoilCurKb3{},
        SoilCurKo1{}, SoilCurKo2{}, SoilCurKo3{};
    std::int8_t SoilHorizontalBehaviourType{};
    double SoilElasticity{};
    bool SoilDefaultElasticity{};
    std::int8_t SoilDistDiameterD70{};
    double SoilStdDiameterD70{};
    std::int8_t SoilDistPermeabKx{};
    double SoilStdPermeabKx{};
    std::int8_t SoilDistWhitesConstant{};
    double SoilStdWhitesConstant{};
    std::int8_t SoilDistBeddingAngle{};
    double SoilStdBeddingAngle{}, SoilLinearPriCompIndex{}, SoilLinearSecCompIndex{}, SoilLinearSecCompRate{};
    // Stored apart from the two table names: assigning a number here does not change the name, nor
    // the other way round, so code that changes one has to keep the other in step.
    std::int32_t SoilStressTableNr{}, SoilBondStressTableNr{};
};

// The value kind of a parameter field.
enum class TSoilFieldKind { Double, Boolean, Enumeration, Integer, Text };

// One parameter field reachable by name: its name and the member that holds it.
struct TSoilField {
    // Not owned, so the text must outlive the entry, as a string literal does.
    const char* Name;
    // Tells which of the member pointers below applies. Test it before using one: the pointers
    // left out of an entry stay null, and reading through a null member pointer is undefined
    // behaviour.
    TSoilFieldKind Kind;
    // A pointer to member names a place in the struct, not in one soil, so a single table serves
    // all soils. With DoubleField set to &TKSoilFields::SoilCohesion, soil.*field.DoubleField
    // reads or writes that soil's cohesion. The pointer's type must match the member's, so
    // changing a field from double to another type also means changing its entry's kind and
    // pointer.
    double TKSoilFields::*DoubleField = nullptr;
    bool TKSoilFields::*BooleanField = nullptr;
    // Reaches the stored value, which is the option code minus 1: a caller that needs the code
    // adds 1, and one that stores a code subtracts 1.
    std::int8_t TKSoilFields::*EnumerationField = nullptr;
    std::int32_t TKSoilFields::*IntegerField = nullptr;
    // Can only point to one of the two table names, the struct's only strings. The lookups for
    // setting and reading values by name leave both out, so they are reached through the line
    // fields.
    std::string TKSoilFields::*TextField = nullptr;
};

// The 291 fields that have a parameter line, in the order of the lines of a "[SOIL]" block.
std::span<const TSoilField> SoilLineFields();

// The field of a parameter line by its exact name; nullptr for any other name.
const TSoilField* FindSoilLineField(std::string_view name);

// The field that SetValueByName sets for Name (exact comparison): every line field except the two
// table names, and the alternative names of a few fields ("xCoorSoilPc", "IsPopCalculated",
// "SoilHorizontalBehaviour", ...). nullptr for any other name.
const TSoilField* FindSoilValueField(std::string_view name);
// The field that GetValueByName reads for Name: as FindSoilValueField without the alternative names.
const TSoilField* FindSoilReadableField(std::string_view name);
