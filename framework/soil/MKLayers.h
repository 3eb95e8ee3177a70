// A vertical column of soil layers: up to 500 layers with top level, bottom level and a material
// (by index or by name), the place and look of the column in a drawing and its position in plan.
// The base of the layers a CPT interpretation produces and of a borehole.
//
// Layers are numbered from 1. The used layers are the leading ones: the first layer whose
// material index is -1 and whose material name is empty ends them; layers after it are ignored
// by every operation. A layer number outside 1..500 raises ESoilRangeError "Range check error".
// Levels are elevations in metres (up is positive).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MKCountLimits.h"
#include "MKObject.h"
#include "MKUtils.h"

class TKLayers : public TKObject {
public:
    static constexpr int kMaxLayers = count_limits::ProfileLayers.Max;
    // The level tolerance shared with the soil profiles and the CPT interpretation; adjacent
    // layers may overlap by half of it.
    static constexpr double kLevelTolerance = 0.001;

    // A cleared layering.
    TKLayers();
    // A layering equal to Source (through AssignLayers); a cleared one when Source is null.
    static std::unique_ptr<TKLayers> CreateCopy(const TKLayers* source);

    std::unique_ptr<TKObject> NewInstance() const override;

    // Every layer slot cleared and the drawing state set to its defaults.
    void Clear();
    // Every one of the 500 slots: top 0, bottom 0, material index -1, material name empty.
    void ClearLayers();

    int GetLayerCount() const;

    // The stored level rounded to the nearest multiple of 0.001 (halves to even).
    double GetTopLevel(int layer) const;
    double GetBottomLevel(int layer) const;
    // Store the level unchanged.
    void SetTopLevel(int layer, double level);
    void SetBottomLevel(int layer, double level);
    // The stored levels, not rounded.
    double GetStoredTopLevel(int layer) const { return At(layer).Top; }
    double GetStoredBottomLevel(int layer) const { return At(layer).Bottom; }

    std::int32_t GetMaterialIndex(int layer) const { return At(layer).MaterialIndex; }
    void SetMaterialIndex(int layer, std::int32_t index) { At(layer).MaterialIndex = index; }
    const std::string& GetMaterialName(int layer) const { return At(layer).MaterialName; }
    void SetMaterialName(int layer, const std::string& name) { At(layer).MaterialName = name; }

    // The stored top of layer 1, not rounded.
    double GetTopOfLayers() const { return layers_[0].Top; }
    // The stored bottom of the last used layer, not rounded; ESoilRangeError without used layers.
    double GetBottomOfLayers() const;

    // Whether (X, Level) lies in the column's drawing rectangle (ends included).
    bool ContainsPoint(double x, double level) const;
    // The first used layer with bottom <= Level <= top (stored levels); -1 outside the column or
    // in a gap between layers. A level on the boundary of two touching layers is the upper one's.
    int LayerAtLevel(double level) const;
    // The material name of LayerAtLevel; the "Undetermined" text of the interface language when
    // no layer holds the level.
    std::string GetMaterialNameAtLevel(double level) const;

    // The colour of the layer: the colour of the soil of the
    // process-wide soil collection with the layer's material name (letter case ignored), else an
    // entry of the fallback palette chosen by the material index.
    virtual TColor GetLayerColor(int layer) const;
    // Clear, then copy the used layers of Source (levels rounded to 0.001) and its drawing
    // state and plan position; the name and index are not copied. Null Source: stays cleared.
    virtual void AssignLayers(const TKLayers* source);
    // Euclidean distance from (WorldX, WorldY) to (X, Y).
    virtual double DistanceTo(double x, double y) const;
    // Every used layer has top > bottom, its top more than 0.001 below the top above, at most
    // 0.0005 above the bottom above, and a material (index >= 0 or a name). Empty is valid.
    virtual bool IsValid() const;
    // Some used layer has a material name that is not empty and not the "Undetermined" text of
    // the interface language (exact comparison).
    virtual bool HasDeterminedMaterial() const;

    // The fallback palette: index -1, 0, 1, 2, 9, 10 gray; 3, 11 red; ... 8, 16 fuchsia.
    static TColor FallbackLayerColor(std::int32_t materialIndex);

    // Drawing and plan position.
    double GetColumnX() const; // rounded to 0.001
    void SetColumnX(double x) { columnX_ = x; }
    double GetStoredColumnX() const { return columnX_; }
    double ColumnWidth = 10.0; // may be negative: the column then extends to the left of ColumnX
    std::int32_t OutlineWidth = 1;
    TColor OutlineColor = 0;
    bool Grayed = false;
    bool Highlighted = false;
    double WorldX = 0.0;
    double WorldY = 0.0;

private:
    struct TLayer {
        double Top = 0.0;
        double Bottom = 0.0;
        std::int32_t MaterialIndex = -1;
        std::string MaterialName;
    };
    TLayer& At(int layer);
    const TLayer& At(int layer) const;

    std::vector<TLayer> layers_;
    double columnX_ = 0.0;
};
