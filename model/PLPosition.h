// One place in the foundation plan: a bearing pile, a tension pile or a shallow foundation. Which
// values count depends on the list that holds it (kind 0, 1 or 2). References to the type, load,
// profile item and slope are numbers, resolved through the owning project root.
//
//   TPLPosition p;                     // named "0", all references -1
//   p.Owner = &project;                // the root sets it for its positions
//   std::string msg; p.Validate(2, msg);
#pragma once

#include <cstdint>
#include <optional>
#include <memory>
#include <string>

#include "MKObject.h"
#include "MKUtils.h"
#include "PLFoundationModel.h"

class TKTextReader;
class TPLGlobals;
class TPLBearingPileType;
class TPLLoad;
class TPLSlope;
class TPLGeometry1DWithCPT;
class TPLGeometry1DWithCPTList;
class TKGraphSurface;

class TPLPosition : public TKObject {
public:
    TPLPosition();
    ~TPLPosition() override;
    static std::unique_ptr<TPLPosition> CreateCopy(const TPLPosition* Source);
    std::unique_ptr<TKObject> NewInstance() const override;

    void SetDefaults();
    // The name without leading and trailing blanks: the project file keeps no more of it.
    void SetName(const std::string& value) override;
    // Name, number and every field but Owner, which becomes null.
    void Assign(const TKObject& Source) override;

    double RowSpacing = -1.0;
    double X = 0.0;
    double Y = 0.0;
    double PileHeadLevel = 0.0;
    double DesignLoadULS = 0.0;
    double DesignLoadSLS = 0.0;
    double Surcharge = 0.0;
    double MaxForce = 0.0;
    double MinForce = 0.0;
    bool UseAlternatingLoads = false;
    bool IsEdgePile = true;
    double FoundationX = 0.0;
    double FoundationY = 0.0;
    std::int32_t FoundationTypeNumber = -1;
    double Angle = 0.0;
    std::int32_t LoadNumber = -1;
    std::int32_t ProfileNumber = -1;
    std::int32_t SlopeNumber = -1;
    TPLGlobals* Owner = nullptr; // not owned

    void SetX(double Value) { X = Value; }
    void SetY(double Value) { Y = Value; }
    void SetPileHeadLevel(double Value) { PileHeadLevel = Value; }
    void SetDesignLoadULS(double Value) { DesignLoadULS = Value; }
    void SetDesignLoadSLS(double Value) { DesignLoadSLS = Value; }
    void SetSurcharge(double Value) { Surcharge = Value; }
    void SetFoundationX(double Value) { FoundationX = Value; }
    void SetFoundationY(double Value) { FoundationY = Value; }
    void SetAngle(double Value) { Angle = Value; }

    // The type of the owner's current model with FoundationTypeNumber; null when none.
    TPLBearingPileType* GetFoundationType() const;
    void SetFoundationType(const TPLBearingPileType* Type);
    TPLLoad* GetLoad() const;
    TPLGeometry1DWithCPT* GetProfile() const;
    TPLSlope* GetSlope() const;
    void SetLoad(const TPLLoad* Load);
    void SetProfile(const TPLGeometry1DWithCPT* Item);
    void SetSlope(const TPLSlope* Slope);
    // Every reference set to the number of what it finds now, -1 when nothing.
    void UpdateReferences();
    // X, Y 5 m beside the smallest CPT coordinates, head level the highest layer top; name "1".
    void SetDefaultsFromProfiles(const TPLGeometry1DWithCPTList& Profiles);
    // The type's equivalent base diameter for the pile models; 0 otherwise.
    double GetEquivalentBaseDiameter() const;

    // One position of the fixed-line form of old files (Kind 0, 1 or 2).
    bool ReadOld(TKTextReader& F, int Kind, int Version);

    void Validate(int Kind, std::string& Messages) const;
    void Draw(TKGraphSurface& Graph, bool ShowLabel, const std::string& Label, TColor Colour,
              bool LimitSize) const;

private:
    std::optional<TPLModel> OwnerModel() const;
};
