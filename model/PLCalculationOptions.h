// The user's calculation options of one project: rigidity of the superstructure, allowed
// settlements and rotations, model switches and, for many factors of the standard, an
// overrule flag with a user value.
//
// Stored as the lines of "[CALCULATION OPTIONS]" (the project reader writes the header and end
// marker): one value per line followed by a label that the reader skips; flags as 0/1 with
// "TRUE"/"FALSE" after the label. Older files lack lines or hold obsolete ones; ReadFromFile
// follows the file's product version (the current one is 1024).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "MKException.h"
#include "PLFoundationModel.h"

class TKTextReader;
class TKTextWriter;

// A value of the section that cannot be taken (a rotation whose reciprocal leaves 32 bits).
PYLORA_EXCEPTION(ECalculationOptionsError, Exception);

class TPLCalculationOptions {
public:
    using TChangeEvent = std::function<void(TPLCalculationOptions& Sender)>;

    TPLCalculationOptions();
    TPLCalculationOptions(const TPLCalculationOptions&) = delete;

    std::uint8_t SuperstructureRigidity = 0; // 0 Non-rigid, 1 Rigid
    double MaxSettlementULS = 0.15;
    std::int32_t ReciprocalRotationULS = 100;
    double MaxSettlementSLS = 0.15;
    std::int32_t ReciprocalRotationSLS = 300;
    bool IsXi3Overruled = false;
    bool IsXi4Overruled = false;
    bool IsGammaBOverruled = false;
    bool IsGammaSOverruled = false;
    bool IsGammaFnkOverruled = false;
    bool IsEeaGemOverruled = false;
    bool IsAreaOverruled = false;
    double Xi3 = 1.0;
    double Xi4 = 1.0;
    double GammaB = 1.0;
    double GammaS = 1.0;
    double GammaFnk = 1.0;
    double EeaGem = 50000.0;
    double Area = 1.0;
    bool IsQbMaxOverruled = false;
    double QbMax = 15.0;
    bool IsQczaLowOverruled = false;
    double QczaLow = 12.0;
    bool IsQczaHighOverruled = false;
    double QczaHigh = 15.0;
    bool SuppressQcIIIReduction = false;
    bool OverruleExcavation = false;
    bool UsePileGroup = true;
    bool WriteIntermediateResults = false;
    bool UseInteractionModel = false;
    bool IsGammaCohOverruled = false;
    double GammaCoh = 1.0;
    bool IsGammaPhiOverruled = false;
    double GammaPhi = 1.0;
    bool IsGammaGammaULSOverruled = false;
    double GammaGammaULS = 1.0;
    bool IsGammaGammaSLSOverruled = false;
    double GammaGammaSLS = 1.0;
    bool IsGammaFundrOverruled = false;
    double GammaFundr = 1.0;
    bool IsGammaCcOverruled = false;
    double GammaCc = 1.0;
    bool IsGammaCaOverruled = false;
    double GammaCa = 1.0;
    bool RectangularBothSides = false;
    bool UseFivePercentLimit = false;
    double LoadFactorULSToSLS = 0.833;
    double UnitWeightWater = 9.81;
    bool UseCompaction = false;
    bool IsGammaVarOverruled = false;
    double GammaVar = 1.0;
    bool IsGammaStOverruled = false;
    double GammaSt = 1.0;
    bool IsGammaGammaTPOverruled = false;
    double GammaGammaTP = 1.0;
    double Surcharge = 0.0;
    bool UsePiezometricLevels = true;
    bool UseAlmereRules = false;
    bool UseExtraAlmereRules = false;

    // Fired after the unit weight of water changes.
    TChangeEvent OnChange;

    // Every field to its default; OnChange cleared.
    void SetDefaults();
    // Every option field of Source; UnitWeightWater through SetUnitWeightWater (so OnChange
    // fires); OnChange itself is not copied. A null Source changes nothing.
    void Assign(const TPLCalculationOptions* Source);

    void SetSuperstructureRigidity(std::uint8_t Value) { SuperstructureRigidity = Value; }
    void SetMaxSettlementULS(double Value) { MaxSettlementULS = Value; }
    void SetMaxSettlementSLS(double Value) { MaxSettlementSLS = Value; }
    void SetXi3Overruled(bool Value) { IsXi3Overruled = Value; }
    void SetXi4Overruled(bool Value) { IsXi4Overruled = Value; }
    void SetGammaBOverruled(bool Value) { IsGammaBOverruled = Value; }
    void SetGammaSOverruled(bool Value) { IsGammaSOverruled = Value; }
    void SetGammaFnkOverruled(bool Value) { IsGammaFnkOverruled = Value; }
    void SetAreaOverruled(bool Value) { IsAreaOverruled = Value; }
    void SetXi3(double Value) { Xi3 = Value; }
    void SetXi4(double Value) { Xi4 = Value; }
    void SetGammaB(double Value) { GammaB = Value; }
    void SetGammaS(double Value) { GammaS = Value; }
    void SetGammaFnk(double Value) { GammaFnk = Value; }
    void SetArea(double Value) { Area = Value; }
    void SetSuppressQcIIIReduction(bool Value) { SuppressQcIIIReduction = Value; }
    void SetOverruleExcavation(bool Value) { OverruleExcavation = Value; }
    void SetUsePileGroup(bool Value) { UsePileGroup = Value; }
    void SetWriteIntermediateResults(bool Value) { WriteIntermediateResults = Value; }
    void SetUseInteractionModel(bool Value) { UseInteractionModel = Value; }
    void SetUseCompaction(bool Value) { UseCompaction = Value; }
    // Stores the value, then DoChange.
    void SetUnitWeightWater(double Value);
    // Stores the handler, then DoChange at once.
    void SetOnChange(TChangeEvent Handler);
    void DoChange();

    // "Non-rigid" for 0, "Rigid" for 1; Text unchanged for any other value.
    void GetRigidityText(std::string& Text) const;

    // The section lines (without header and end marker).
    void WriteToFile(TKTextWriter& F) const;
    // The section lines of a file of product version Version (-1: no product line). A line that
    // is no number raises the text-file error; fields the version lacks keep their values.
    void ReadFromFile(TKTextReader& F, int Version);

    // Model 0 bearing piles, 1 tension piles, 2 shallow foundations; empty when all is well.
    void Validate(TPLModel Model, std::string& Messages) const;

private:
    struct TMemberDefaults {};
    // The member defaults only (SetDefaults builds one).
    explicit TPLCalculationOptions(TMemberDefaults) {}
    // Copies every member, OnChange included; Assign puts its own handler back.
    TPLCalculationOptions& operator=(const TPLCalculationOptions&) = default;
};
