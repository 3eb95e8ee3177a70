// The owning list of soil profiles paired with their CPTs: the project's profiles and the
// calculation control's selected and unselected profiles. It writes the bodies of the sections
// "[CPT LIST]" and "[PROFILES]", reads "[PROFILES]", validates CPTs and profiles, gives the
// extents that graphs and the calculation trajectory use and draws the CPT locations.
//
//   TPLGeometry1DWithCPTList profiles;
//   profiles.AddNew(-1);                                  // a default item
//   profiles.WriteCPTList(F); profiles.WriteProfiles(F);  // section bodies
//   double begin = CalcMaxTrajectoryBegin(0, profiles, false, 0.3, -1.0);
#pragma once

#include <memory>
#include <string>

#include "MKException.h"
#include "MKList.h"
#include "PLCountLimits.h"
#include "PLGeometry1DWithCPT.h"
#include "PLFoundationModel.h"

// The validation's limits of a project's CPTs and profiles (bearing and tension piles).
inline constexpr int kMaxProjectCPTs = count_limits::ProjectCPTs.Max;
inline constexpr int kMaxConeMeasurements = count_limits::ConeMeasurements.Max;
inline constexpr int kMaxProjectProfiles = count_limits::ProjectProfiles.Max;

class TKSoil;
class TKSoilList;
class TKGraphSurface;

PYLORA_EXCEPTION(EPLGeometry1DWithCPTListException, Exception);

class TPLGeometry1DWithCPTList : public TKList {
public:
    TPLGeometry1DWithCPTList();
    ~TPLGeometry1DWithCPTList() override;

    bool DrawCPTLocations = true;
    double UnitWeightWater = 0.0; // handed to every item that enters the list

    // The item at Index; null outside the list.
    TPLGeometry1DWithCPT* GetItem(int Index) const;
    TPLGeometry1D* GetProfile(int Index) const;
    TPLCPTData* GetCPT(int Index) const;
    // The first item named Name (letter case ignored); null when none.
    TPLGeometry1DWithCPT* FindProfileItem(const std::string& Name) const;

    // Appends Item with the list's unit weight of water. An item whose number is negative or
    // already used is numbered GetNextIndex() and the new number returned; otherwise its position.
    int AddItem(std::unique_ptr<TPLGeometry1DWithCPT> Item);
    // Inserts Item at Index; the item there gets GetNextIndex().
    void InsertItemAt(int Index, std::unique_ptr<TPLGeometry1DWithCPT> Item);
    // -1: a new default item; otherwise a copy of item SourceIndex (nothing when there is none).
    void AddNew(int SourceIndex) override;
    void InsertCopy(int Index) override;
    // A copy of Item added through AddItem.
    int AddCopyOf(const TPLGeometry1DWithCPT& Item);
    // Every item freed, then a copy of every item of Source (nothing for null).
    void Assign(const TPLGeometry1DWithCPTList* Source);
    void SetUnitWeightWater(double Value);
    // Every profile takes its materials from Soils (a root with a soil collection of its own);
    // the cached materials are looked up again.
    void SetSoilList(TKSoilList* Soils);
    int CountProfilesUsingMaterial(const TKSoil& Soil) const;

    // ---- extents (the start value is the result for an empty list) ----
    double GetMaxCPTBottomLevel() const;
    double GetMinCPTBottomLevel() const;
    double GetMaxCPTTopLevel() const;
    double GetMaxWaterPressure() const;
    double GetMaxQc() const;
    double GetMaxCPTX() const;
    double GetMinCPTX() const;
    double GetMaxCPTY() const;
    double GetMinCPTY() const;
    double GetMaxPhreaticLevel() const;
    double GetMinPhreaticLevel() const;
    double GetMaxPileTipLevel() const;
    double GetMinPileTipLevel() const;
    double GetMinTopTensionZone() const;
    double GetMaxLayerTopLevel() const;
    double GetMinLayerTopLevel() const;
    // These two sort the layers of every profile by top level first.
    double GetMinGroundLevel();
    double GetMinGroundOrExcavationLevel();

    // ---- section bodies ----
    void WriteCPTList(TKTextWriter& F);
    void WriteProfiles(TKTextWriter& F);
    // The count line and that many items (items beyond it stay), then the items are renumbered.
    // On a failure the list is as it was.
    void ReadProfiles(TKTextReader& F, int& Version, TPLModel Model);

    // ---- validation ----
    void ValidateCPTs(TPLModel Model, std::string& Messages) const;
    void ValidateProfiles(TPLModel Model, std::string& Messages) const;
    static void ValidateCPT(const TKCPTData& CPT, std::string& Messages);

    // Mode 0: the symbols; mode 1: with their names below them; mode 2 raises
    // EPLGeometry1DWithCPTListException.
    void DrawAllCPTLocations(TKGraphSurface& Graph, int Mode) const;
};

// The highest level at which the trajectory of pile tip levels may begin (model 0 bearing piles,
// 1 tension piles; -1.7e308 for another model). Profiles is not changed.
double CalcMaxTrajectoryBegin(TPLModel Model, const TPLGeometry1DWithCPTList& Profiles, bool OverruleExcavation,
                              double PileDiameter, double LowestPileHeadLevel);
// The lowest level at which it may end (1.7e308 for a model other than 0 and 1).
double CalcMinTrajectoryEnd(TPLModel Model, const TPLGeometry1DWithCPTList& Profiles, double PileDiameter);
