// The option records that carry the calculation options to the calculation kernel: one common
// record and one per model ("CalculationOptions", "CalculationOptionsBP", "CalculationOptionsSF",
// "CalculationOptionsTP" of the kernel document). Plain records with their defaults; the kernel
// document fills them from the user's options just before it is written.
#pragma once

#include <cstdint>
#include <string>

// The section of the results dump that the program writes before the kernel appends its own: which
// kernel calculates. Its lines are "Name=" + the kernel's product name and, for a stand-in kernel
// (one that says so in its version information), "StandIn=1".
inline constexpr const char* kDumpKernelSection = "[CALCULATION KERNEL]";
inline constexpr const char* kDumpKernelSectionEnd = "[END OF CALCULATION KERNEL]";

struct TPLCalculationOptionsCommon {
    std::string FilenameResults;             // the base name with ".pld"
    std::string FilenameIntermediateResults; // the base name with ".plr"
    bool IsWriteDumpfile = false;
    bool IsWriteIntermediateResults = false;
};

struct TPLCalculationOptionsBP {
    std::uint8_t SuperstructureRigidity = 0; // 0 non-rigid, 1 rigid
    double WReqULS = 0.15;                   // [m]
    double WReqSLS = 0.15;                   // [m]
    std::int32_t BetaReqULS = 100;
    std::int32_t BetaReqSLS = 300;
    bool UsePileGroup = true;
    // The qc;III reduction is applied (the kernel element carries the negation).
    bool ApplyQcIIIReduction = true;
    bool IsAreaOverruled = false;
    double OverrulingArea = 1.0; // [m2]
    bool IsGamma_bOverruled = false;
    double OverrulingGamma_b = 1.0;
    bool IsUseAlmereExtraRules = false;
    bool IsUseAlmereRules = false;
    bool IsEeagemOverruled = false;
    double OverrulingEeagem = 1.0; // [kN/m2]
    bool IsGammaFnkOverruled = false;
    double OverrulingGammaFnk = 1.0;
    bool IsKsi3Overruled = false;
    double OverrulingKsi3 = 1.0;
    bool IsKsi4Overruled = false;
    double OverrulingKsi4 = 1.0;
    bool IsGamma_sOverruled = false;
    double OverrulingGamma_s = 1.0;
    bool IsQbmaxOverruled = false;
    double OverrulingQbmax = 15.0; // [MPa]
    bool IsQczaLowOverruled = false;
    double OverrulingQczaLow = 12.0; // [MPa]
    bool IsQczaHighOverruled = false;
    double OverrulingQczaHigh = 15.0; // [MPa]
    bool IsExcavationOverruled = false;
    double CPTTestLevel = 0.0; // [m]
};

struct TPLCalculationOptionsSF {
    std::uint8_t SuperstructureRigidity = 0;
    double WReqULS = 0.15;
    double WReqSLS = 0.15;
    std::int32_t BetaReqULS = 100;
    std::int32_t BetaReqSLS = 300;
    bool IsGD5PercentTest = false;
    bool IsRectangularBothSides = false;
    bool IsUseInteractionModel = false;
    double ULSToSLSFactorSF = 0.833;
    bool IsGamma_M_CohOverruled = false;
    double Gamma_M_CohOverruled = 1.0;
    bool IsGamma_M_PhiOverruled = false;
    double Gamma_M_PhiOverruled = 1.0;
    bool IsGamma_M_GT1ABOverruled = false;
    double Gamma_M_GT1ABOverruled = 1.0;
    bool IsGamma_M_GT2Overruled = false;
    double Gamma_M_GT2Overruled = 1.0;
    bool IsGamma_M_FundrOverruled = false;
    double Gamma_M_FundrOverruled = 1.0;
    bool IsGamma_M_CcOverruled = false;
    double Gamma_M_CcOverruled = 1.0;
    bool IsGamma_M_CaOverruled = false;
    double Gamma_M_CaOverruled = 1.0;
};

struct TPLCalculationOptionsTP {
    std::uint8_t SuperstructureRigidity = 1; // rigid by default
    double UnitWeightWater = 9.81;           // [kN/m3]
    double Surcharge = 0.0;                  // [kN/m2]
    bool IsKsi3Overruled = false;
    double OverrulingKsi3 = 1.0;
    bool IsKsi4Overruled = false;
    double OverrulingKsi4 = 1.0;
    bool IsGammaSTOverruled = false;
    double OverrulingGammaST = 1.0;
    bool IsGammaVarOverruled = false;
    double OverrulingGammaVar = 1.0;
    bool IsGammaGammaOverruled = false;
    double OverrulingGammaGamma = 1.0;
    bool IsEeagemOverruled = false;
    double OverrulingEeagem = 0.0;
    bool UseCompaction = true;
    bool IsExcavationOverruled = false;
    bool IsExcessPorePressureOverruled = true; // from the options' piezometric levels
    double WReqULS = 0.15;
    double WReqSLS = 0.15;
    std::int32_t BetaReqULS = 100;
    std::int32_t BetaReqSLS = 300;
    double CPTTestLevel = 0.0;
};
