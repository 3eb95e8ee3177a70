// A one-dimensional soil profile: a vertical stack of layers, each with a top level and a
// material name, closed by a bottom level, with an optional phreatic level and the position of
// the profile. Levels are in metres, positive upwards; layer 0 is the uppermost.
//
// Layer i reaches from its top down to the top of layer i + 1; the last layer reaches down to
// the bottom level. Boundary i (0 <= i < count) is the top of layer i, boundary count the bottom.
// The editors keep the tops falling strictly with the index; the class does not enforce it.
//
// Text form (ReadFromText / WriteToText): the layer count, per layer the top and the material
// name, a format code (4, or 5 with a phreatic level), phreatic level, bottom, X and Y, then per
// layer the two piezometric line numbers, the two excess pore pressures and the OCR.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MKCountLimits.h"
#include "MKException.h"
#include "MKLanguage.h"
#include "MKObject.h"
#include "MKTextFile.h"
#include "MKUtils.h"

// A failure of a soil profile ("Duplicate Layer Id ...").
PYLORA_EXCEPTION(EGeometryError, Exception);

// The most layers a profile holds, announces in a file or is given by an editor.
inline constexpr int kMaxProfileLayers = count_limits::ProfileLayers.Max;
// A layer index outside the layer array.
PYLORA_EXCEPTION(EGeometryRangeError, EGeometryError);

// One layer of a profile.
struct TLayerData {
    std::string ID;
    double TopLevel = 0.0;
    std::string MaterialName;
    int PlAtTop = 0;
    int PlAtBottom = 0;
    double ExcessPorePressureAtTop = 0.0;    // kN/m2
    double ExcessPorePressureAtBottom = 0.0; // kN/m2
    double OCRValue = 0.0;
};
using TLayerDataArray = std::vector<TLayerData>;

// The material name of a new profile's layer: "Undetermined" in five languages.
extern const TSL SGeometryUndetermined;

class TKGeometry1DBase : public TKObject {
public:
    TKGeometry1DBase();
    ~TKGeometry1DBase() override;

    std::unique_ptr<TKObject> NewInstance() const override;
    // Copies everything but the layer identifiers (from another profile; the name otherwise).
    void Assign(const TKObject& Source) override;

    // ---- layers ---------------------------------------------------------------------------
    virtual double GetTopLevel(int Index) const;
    // Stores the top; a bottom level at or above it is moved up to it.
    virtual void SetTopLevel(int Index, double Level);
    virtual double GetLayerBottom(int Index) const;
    virtual void SetLayerBottom(int Index, double Level);
    virtual std::string GetMaterialName(int Index) const;
    virtual void SetMaterialName(int Index, const std::string& Name);
    virtual int GetPlAtTop(int Index) const;
    virtual void SetPlAtTop(int Index, int Value);
    virtual int GetPlAtBottom(int Index) const;
    virtual void SetPlAtBottom(int Index, int Value);
    virtual int GetBoundaryCount() const;
    virtual void SetBoundaryCount(int N);
    virtual double GetBoundaryLevel(int Index) const;
    virtual void SetBoundaryLevel(int Index, double Level);
    virtual double GetHighestLevel() const;
    virtual double GetLowestLevel() const;
    virtual int GetLayerCount() const;
    // Existing layers keep their data; new ones are all zero (empty ID and material, OCR 0.0).
    // More than kMaxProfileLayers raises EGeometryRangeError naming the limit.
    virtual void SetLayerCount(int N);
    virtual int GetLayerSoilKind(int Index) const;
    // 0 sand, 1 clay, 2 peat, 3 gravel, 4 loam, -1 none: the keyword found first in the name.
    virtual int SoilKindOfName(const std::string& Name) const;
    virtual int GetLayerSoilCode(int Index) const;
    virtual void CopyLayerData(int From, int To);
    virtual void ClearLayerData(int Index);
    virtual void SetDefaults();
    virtual void ReadFromText(TKTextReader& F);
    virtual void WriteToText(TKTextWriter& F);
    // Colour ($00BBGGRR) of a material, by its soil kind.
    virtual TColor MaterialColor(const std::string& Name) const;
    virtual int SoilCodeOfName(const std::string& Name) const;

    // ---- non-virtual ----------------------------------------------------------------------
    double GetBottomLevel() const { return BottomLevel; }
    void SetBottomLevel(double Level) { BottomLevel = Level; }
    double GetExcessPorePressureAtTop(int Index) const;
    void SetExcessPorePressureAtTop(int Index, double Value);
    double GetExcessPorePressureAtBottom(int Index) const;
    void SetExcessPorePressureAtBottom(int Index, double Value);
    double GetOCRValue(int Index) const;
    void SetOCRValue(int Index, double Value);
    int GetInfiltrationLayerIndex() const { return InfiltrationLayerId; }
    void SetInfiltrationLayerIndex(int Value) { InfiltrationLayerId = Value; }
    int GetBottomSandLayerIndex() const { return BottomSandLayerId; }
    void SetBottomSandLayerIndex(int Value) { BottomSandLayerId = Value; }
    int GetInBetweenSandLayerIndex() const { return InBetweenSandLayerId; }
    void SetInBetweenSandLayerIndex(int Value) { InBetweenSandLayerId = Value; }
    void SetLayerId(int Index, const std::string& Id);
    // Empty for an index outside the layers.
    std::string GetLayerId(int Index) const;
    // Index of the layer with that identifier (ignoring case), -1 when none; EGeometryError
    // "Duplicate Layer Id "<id>"" when two layers have it.
    int IndexOfLayerId(const std::string& Id) const;
    // "L0", "L1", ... by position.
    void RenumberLayerIds();
    TColor GetLayerColor(int Index) const;
    // Layer at a point of the drawing column, -1 outside it.
    int LayerAtPoint(double X, double Level) const;
    // Splits the profile at Level; the index of the layer that begins there.
    int InsertBoundary(const std::string& MaterialName, const std::string& Id, double Level);
    int AddBoundary(const std::string& MaterialName, double Level)
    {
        return InsertBoundary(MaterialName, "", Level);
    }
    // Moves boundary Index (-2: the phreatic level) to Level, kept 0.001 short of its neighbours
    // and within the limits; Level returns the value used. False when nothing changed.
    bool MoveBoundary(int Index, double& Level);
    void DeleteLayer(int Index);
    void InsertLayer(int Index, const std::string& MaterialName, double TopLevel,
                     double ExcessPorePressureAtTop, double ExcessPorePressureAtBottom, double OCRValue);

    const TLayerDataArray& Layers() const { return Layers_; }

    // ---- fields ---------------------------------------------------------------------------
    double LowerLimit = -99999999.999;
    double UpperLimit = 99999999.999;
    double PhreaticLevel = 0.0;
    bool HasPhreaticLevel = false;
    double BottomLevel = -10.0;
    double XCoordinate = 0.0;
    double YCoordinate = 0.0;
    double ColumnLeft = -1.0;
    double ColumnRight = 1.0;
    int InBetweenSandLayerId = 0;
    int InfiltrationLayerId = 0;
    int BottomSandLayerId = 0;

protected:
    TLayerData& Layer(int Index);
    const TLayerData& Layer(int Index) const;
    // Moves top, material and layer data (not the identifier) of layer From into layer To.
    void ShiftLayer(int From, int To);

    TLayerDataArray Layers_;
};
