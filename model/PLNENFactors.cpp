/*
 * Looks up pile factors in two steps, from pile type code to class and from class to factor, and
 * reduces a qc value for an excavation. A type code outside the class tables gets a class one past
 * the end of the factor table, which the factor lookup then answers with false and 0.
 */
#include "PLNENFactors.h"

#include <array>
#include <cmath>

#include "PLQcReduction.h"

namespace {

constexpr std::array<double, 9> kAlphaP = {1.0, 1.0, 0.9, 0.8, 1.0, 0.8, 0.5, 0.5, 0.5};
constexpr std::array<double, 17> kAlphaS = {0.010, 0.010, 0.006, 0.014, 0.012, 0.012, 0.009, 0.009, 0.009,
                                            0.006, 0.006, 0.006, 0.006, 0.005, 0.011, 0.008, 0.006};
// Pile type code 0 .. 24 -> class.
constexpr std::array<int, 25> kAlphaPClass = {0, 0, 1, 1, 0, 0, 2, 2, 3, 3, 4, 5, 6,
                                              7, 4, 1, 8, 8, 8, 8, 8, 8, 8, 1, 2};
constexpr std::array<int, 25> kAlphaSClass = {0,  1, 3, 4,  5,  1,  7,  6,  8,  9,  10, 11, 12,
                                              13, 2, 3, 14, 15, 14, 15, 15, 15, 16, 3,  6};

} // namespace

bool TPKNEN9097_1::GetAlphaP(int TimeOrderClass, int PileClass, double& Value, bool UsePre2016) const
{
    Value = 0.0;
    if (PileClass < 0 || PileClass >= static_cast<int>(kAlphaP.size())) return false;
    Value = kAlphaP[static_cast<std::size_t>(PileClass)];
    // Type code 12 has class 6 with table value 0.5: time-order class 2 gives 1.0, another one 0.5
    // * 0.7 = 0.35, or 0.5 with UsePre2016.
    if ((PileClass == 5 || PileClass == 6 || PileClass == 7) && TimeOrderClass == 2)
        Value = 1.0;
    else if (!UsePre2016)
        Value *= 0.7;
    return true;
}

bool TPKNEN9097_1::GetAlphaS(int ShaftClass, double& Value) const
{
    Value = 0.0;
    if (ShaftClass < 0 || ShaftClass >= static_cast<int>(kAlphaS.size())) return false;
    Value = kAlphaS[static_cast<std::size_t>(ShaftClass)];
    return true;
}

double TPKNEN9097_1::ReduceQcForExcavation(double& StressAfter, bool Flag1, int Method, bool Flag2, double Qc,
                                           double StressBefore) const
{
    if (StressAfter < 0) StressAfter = 0.0;
    // Avoids dividing by a stress of about zero; StressAfter has already been raised to 0 for the
    // caller by then.
    if (std::fabs(StressBefore) <= 0.0001) return -1.0;
    double f;
    // With Qc 10 and a stress falling from 100 to 25, the linear form gives 2.5 and the root form
    // 5.
    if (Method == 1 || (!Flag1 && !Flag2))
        f = Qc * StressAfter / StressBefore;
    else
        f = Qc * std::sqrt(StressAfter / StressBefore);
    // If the stress rises from 100 to 200, the linear form gives 20 for Qc 10, and 10 is returned.
    return f - Qc < 0.0001 ? f : Qc;
}

int TPKCalcSupportBP::GetAlphaPClass(int PileType)
{
    if (PileType < 0) return 9;
    if (PileType >= static_cast<int>(kAlphaPClass.size())) return 9;
    return kAlphaPClass[static_cast<std::size_t>(PileType)];
}

int TPKCalcSupportBP::GetAlphaSClass(int PileType)
{
    if (PileType < 0) return 17;
    if (PileType >= static_cast<int>(kAlphaSClass.size())) return 17;
    return kAlphaSClass[static_cast<std::size_t>(PileType)];
}
