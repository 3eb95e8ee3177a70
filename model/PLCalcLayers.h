// The globals of the in-program calculation layer: the container that the CPT view creates to
// compute the qc values of one profile (PLQcReduction.h). TPKGlobals holds the run identification
// and the common options; TPKGlobalsBPBase adds 350 CPT record slots (numbered 1 to 350) and 200
// named working items; TPKGlobalsBP adds the bearing-pile options, the output and 99 pile records.
//
//   TPKGlobalsBP globals;
//   SondRec& record = globals.NewCPTRecord(1);
//   TPKCalculationContainerSupport::FillCPTRecord(0, profile, record, timeOrder, false);
//
// The warning flags of the "[CALCULATION WARNINGS]" dump section are TPKCalculationWarnings of the
// results library (MPKCalculationWarnings.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MKCountLimits.h"
#include "MKException.h"
#include "PLKernelOptions.h"

class TPLRunIdentification;
class TPLOutput;

// A record slot outside 1 .. 350, more layers or points than a record holds.
PYLORA_EXCEPTION(EPKRangeError, Exception);
PYLORA_EXCEPTION(EBPCalculationError, Exception);

inline constexpr int kMaxCPTRecords = 350;
// A record takes every layer a profile may hold.
inline constexpr int kMaxRecordLayers = count_limits::ProfileLayers.Max;
inline constexpr int kWorkingItemCount = 200;
inline constexpr int kPileRecordCount = 99;

// One layer of a CPT record.
struct SondLayerRec {
    std::int32_t Number = 0;            // from 1
    double QcReduction = 0.0;           // [%]
    double BottomLevel = 0.0;           // the next layer's top; the last layer's own top - 100
    double GamDry = 0.0;                // SoilGamDry
    double GamWet = 0.0;                // SoilGamWet
    double Phi = 0.0;                   // SoilPhi
    std::uint8_t SoilType = 0;          // SoilSoilType
    std::uint8_t CoarsenessClass = 255; // 0 gravel, 1 sand, 2 loam, 3 clay, 4 peat; 255 none
    double D50 = 0.0;                   // SoilDiameterD50 of gravel and sand
};

// One profile with its CPT, as the calculation layer works with it.
struct SondRec {
    std::int32_t LayerCount = 0;
    double OCR = 1.0;
    double ExpectedGroundSettlement = 0.0;
    double SurfaceLevel = 0.0;
    double PhreaticLevel = 0.0;
    double DistanceEdgePileToExcavation = 0.0;
    double ExcavationLevel = 0.0;
    std::int32_t ReductionMode = -1;                     // -1 none, 0 standard, 1 manual, 2 Begemann
    std::array<SondLayerRec, kMaxRecordLayers> Layers{}; // layers 1..LayerCount at [0..LayerCount-1]
};

// One pile of the older calculation.
struct PaalRec {
    std::string Name;
    double X = 0.0;
    double Y = 0.0;
    double PileHeadLevel = 0.0;
    double PileTipLevel = 0.0;
    double DesignLoad = 0.0;
};

class TPKGlobals {
public:
    TPKGlobals();
    virtual ~TPKGlobals();
    TPKGlobals(const TPKGlobals&) = delete;
    TPKGlobals& operator=(const TPKGlobals&) = delete;

    virtual void Reset();

    std::unique_ptr<TPLRunIdentification> RunIdentification;
    std::unique_ptr<TPLCalculationOptionsCommon> CommonOptions;
    double WorkValue1 = 0.0;
    double WorkValue2 = 0.0;
    double WorkValue3 = 0.0;

    // The class of a CPT time-order type: 1 for types 1, 3 and 4, 2 for type 6, else 0.
    static int GetTimeOrderClass(int TimeOrderType);
};

class TPKGlobalsBPBase : public TPKGlobals {
public:
    TPKGlobalsBPBase();
    ~TPKGlobalsBPBase() override;

    void Reset() override;

    // The record in slot Index (1 .. 350); EPKRangeError outside, also for an empty slot.
    SondRec& GetCPTRecord(int Index) const;
    bool HasCPTRecord(int Index) const;
    // A new record in slot Index (replacing one that was there).
    SondRec& NewCPTRecord(int Index);

    struct TWorkingItem {
        std::string Name;
        double Value = 0.0;
    };
    std::array<TWorkingItem, kWorkingItemCount> WorkingItems;
    std::int32_t Counter1 = 0;
    std::int32_t Counter2 = 0;

private:
    static void CheckSlot(int Index);
    std::array<std::unique_ptr<SondRec>, kMaxCPTRecords> records_;
};

class TPKGlobalsBP : public TPKGlobalsBPBase {
public:
    TPKGlobalsBP();
    ~TPKGlobalsBP() override;

    void Reset() override;

    std::unique_ptr<TPLOutput> Output;
    std::unique_ptr<TPLCalculationOptionsBP> OptionsBP;
    std::vector<PaalRec> PileRecords;

private:
    void CreatePileRecords();
};
