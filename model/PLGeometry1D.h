// The soil profile of the foundation model: the framework's one-dimensional profile with the
// foundation data of one profile (its place in the foundation plan, pile tip level, skin-friction
// zones, settlement, tension zone, placement depth, Frohlich value, qc reduction with the
// excavation) and per layer a qc reduction in percent and the cached material.
//
// Profile block (inside "[PROFILES]", after the name line): one value per line followed by a
// label that the reader skips; see WriteProfileBlock.
//
//   TPLGeometry1D profile;                        // "Profile (1)", one "Undetermined" layer
//   profile.SetLayerCount(2);                     // LayerData follows the layer count
//   std::string msg; profile.Validate(0, msg);    // "" when the profile is valid
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MKException.h"
#include "MKGeometry1D.h"
#include "PLFoundationModel.h"

class TKSoil;
class TKSoilList;
class TPLGlobals;

// An index outside the layers of a profile.
PYLORA_EXCEPTION(EPLGeometryRangeError, Exception);

struct TPLLayerData {
    double QcReduction = 0.0;                 // reduction of cone resistance of the layer [%]
    mutable const TKSoil* Material = nullptr; // the soil named like the layer (a cache; not owned)
};
using TPLLayerDataArray = std::vector<TPLLayerData>;

class TPLGeometry1D : public TKGeometry1D {
public:
    TPLGeometry1D();
    ~TPLGeometry1D() override;
    std::unique_ptr<TKObject> NewInstance() const override;

    // The name cut to 99 characters (FitToWidth) and trimmed.
    void SetName(const std::string& Name) override;
    void SetDefaults() override;
    // The framework layer count, then LayerData resized (kept entries keep their values).
    void SetLayerCount(int N) override;

    // ---- product values ----
    TPLLayerDataArray LayerData;
    std::uint8_t QcReductionType = 0; // 0 Standard, 1 Begemann, 2 Manual
    std::int32_t MatchingCPTIndex = -1;
    std::int32_t ConcentrationValue = 3;
    bool ExcavationWidthInfinite = true;
    bool ExcavationLengthInfinite = true;
    double X = 0.0;
    double Y = 0.0;
    double PileTipLevel = 0.0;
    double OCRBearingLayer = 1.0;
    double TopPositiveSkinFriction = 0.0;
    double BottomNegativeSkinFriction = 0.0;
    double ExpectedGroundSettlement = 0.11;
    double TopTensionZone = 0.0;
    double PlacementDepth = 0.0;
    double ExcavationLevel = 0.0;
    double ExcavationWidth = 0.0;
    double ExcavationLength = 0.0;
    double DistanceEdgePileToExcavation = 0.0;
    TPLGlobals* Owner = nullptr; // not owned; null after a copy until the root sets it
    std::string MatchingCPTName;

    void SetQcReductionType(std::uint8_t Value) { QcReductionType = Value; }
    void SetConcentrationValue(std::int32_t Value) { ConcentrationValue = Value; }
    // The profile's place; the framework's XCoordinate and YCoordinate (which the kernel
    // document carries) follow it, as the file keeps X and Y only.
    void SetX(double Value) { X = XCoordinate = Value; }
    void SetY(double Value) { Y = YCoordinate = Value; }
    void SetPileTipLevel(double Value) { PileTipLevel = Value; }
    void SetOCRBearingLayer(double Value) { OCRBearingLayer = Value; }
    void SetTopPositiveSkinFriction(double Value) { TopPositiveSkinFriction = Value; }
    void SetBottomNegativeSkinFriction(double Value) { BottomNegativeSkinFriction = Value; }
    void SetExpectedGroundSettlement(double Value) { ExpectedGroundSettlement = Value; }
    void SetTopTensionZone(double Value) { TopTensionZone = Value; }
    void SetPlacementDepth(double Value) { PlacementDepth = Value; }
    void SetExcavationLevel(double Value) { ExcavationLevel = Value; }
    void SetDistanceEdgePileToExcavation(double Value) { DistanceEdgePileToExcavation = Value; }

    // Per-layer values; EPLGeometryRangeError outside 0 .. layer count - 1.
    double GetQcReduction(int Index) const;
    void SetQcReduction(int Index, double Value);
    // The soil of the layer's material, looked up anew in the profile's soil collection (and
    // cached in LayerData), so that a replaced collection never leaves a stale soil behind.
    const TKSoil* GetLayerMaterial(int Index) const;
    // Every layer's Material looked up again in the soil collection.
    void RefreshLayerMaterials();
    // The soil collection the materials come from (SoilList; the process collection by default).
    TKSoilList* Soils() const;

    // A full copy of Source's profile data (not MatchingCPTIndex); Owner becomes null.
    void AssignProfile(const TKGeometry1DBase* Source);
    // The layers of an interpreted layering (counted from 1 there); nothing for null.
    void SetFromLayers(const TKLayers* Layers);
    void AssignLayers(const TKLayers* Layers) override { SetFromLayers(Layers); }

    // ---- layer bookkeeping ----
    void DeleteLayer(int Index);
    // Layer From moves to To (To < From); the layers between move one place down.
    void MoveLayer(int From, int To);
    // Highest top first; equal tops keep their order.
    void SortLayersByTopLevel();
    bool AreLayersDescending() const;
    // The layer holding Level (a level on the top of a layer belongs to it); 0 above the first.
    int LayerIndexAtLevel(double Level) const;
    int CountLayersWithMaterial(const TKSoil& Soil) const;
    void RenameMaterial(const std::string& OldName, const std::string& NewName);

    // "Standard", "Begemann", "Manual"; Text unchanged for another value.
    void GetQcReductionTypeText(std::string& Text) const;
    static std::uint8_t QcReductionTypeFromText(const std::string& Text);

    // ---- text form ----
    // The name line, then the profile block.
    void ReadFromFile(TKTextReader& F, int Version) override;
    void WriteToFile(TKTextWriter& F, int Version) override;
    void WriteProfileBlock(TKTextWriter& F, const std::string& CPTName, int CPTIndex);
    // Reads the block written by WriteProfileBlock; a line without its number raises the
    // text-file error. A negative layer count raises EPLGeometryRangeError.
    void ReadProfileBlock(TKTextReader& F, int& Version, TPLModel Model);
    // Every real of the profile block rounded to the decimals WriteProfileBlock writes it with:
    // the profile then equals the one read back from the file.
    void RoundToStoredDecimals();
    // The decimals of every level of the profile block (the layer tops, the phreatic, pile tip,
    // skin friction, tension zone and excavation levels): millimetres, as the CPT's levels.
    static constexpr int kStoredLevelDecimals = 3;
    // Everything after the first "Material = " of a material line; empty without it.
    static std::string ExtractMaterialName(const std::string& Line);

    // ---- validation ----
    void Validate(TPLModel Model, std::string& Messages) const;
    void ValidateLayer(int Index, bool IsManual, std::string& Messages, TPLModel Model) const;

private:
    void CheckLayerIndex(int Index) const;
    int MaterialIndex(int Index) const;
    int SoilCount() const;
};

// The largest number of characters of a profile name.
inline constexpr int kProfileNameWidth = 99;
