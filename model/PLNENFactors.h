// Factors after NEN 9997-1 that the bearing-pile type dialog shows as defaults: the pile class
// factor alpha_p and the execution factor alpha_s (sand/gravel) of a pile type, and the qc of the
// CPT view reduced for an excavation.
//
//   TPKNEN9097_1 nen;
//   double alphaP = 0;
//   nen.GetAlphaP(TPKGlobals::GetTimeOrderClass(order), TPKCalcSupportBP::GetAlphaPClass(code), alphaP,
//   false);
#pragma once

#include "MKCalculation.h"

class TPKNEN9097_1 : public TKCalculation {
public:
    TPKNEN9097_1() = default;

    // The pile class factor of PileClass (0 .. 8); 1.0 for the classes 5, 6 and 7 with time-order
    // class 2; otherwise, unless UsePre2016, the table value times 0.7. False (Value 0) for a class
    // outside the table.
    bool GetAlphaP(int TimeOrderClass, int PileClass, double& Value, bool UsePre2016) const;
    // The execution factor of ShaftClass (0 .. 16); false (Value 0) outside the table.
    bool GetAlphaS(int ShaftClass, double& Value) const;
    // qc reduced for an excavation by the stresses before and after it: -1 when StressBefore is 0;
    // a negative StressAfter counts (and becomes) 0; never more than Qc.
    double ReduceQcForExcavation(double& StressAfter, bool Flag1, int Method, bool Flag2, double Qc,
                                 double StressBefore) const;
};
