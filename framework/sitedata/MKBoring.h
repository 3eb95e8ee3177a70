// A borehole ("boring"): a layer column whose layers come from a GEF-BORE file, with per layer
// the soil code after NEN 5104 and its description, up to ten soil components, three measured
// quantities and further texts, and for the whole borehole the file's header data, location,
// samples and drilling method.
//
//   TKBoring b;
//   if (b.ReadGEFBoreFile("B25D0598.gef")) { ... b.GetLayerCount(), b.GetLayerDescription(1) ... }
//   for (const TKBoringMessage& m : b.Messages) ...   // the messages the read gave (show them)
//   b.LastError                                       // why a read failed ("" after success)
//
// Levels are in metres, positive upwards; depths in the file are positive downwards. The
// undefined value of the doubles is BoringVoidValue.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKBoringSample.h"
#include "MKCPTData.h"
#include "MKLayers.h"

class TGefFile;

inline constexpr double BoringVoidValue = 987000000.0;

// One soil component of a layer: its kind (see GetComponentKind) and its share in percent.
struct TKBoringComponent {
    std::uint8_t Kind = 0;
    std::int32_t Percentage = 0;
};

// A message of a borehole read, to be shown with its kind of dialog.
struct TKBoringMessage {
    enum class Kind { Plain, Information, Warning };
    Kind Of = Kind::Plain;
    std::string Text;
};

class TKBoring : public TKLayers {
public:
    static constexpr int kComponentCount = 10;
    static constexpr int kBoringMethodCount = 48; // the index of "no or another method"

    // The layer set, the empty samples and header lists, SetDefaults and a new top-view item.
    TKBoring();
    ~TKBoring() override;
    TKBoring(const TKBoring&) = delete;
    TKBoring& operator=(const TKBoring&) = delete;
    // A new borehole; the layers of Source copied, and for a borehole Source everything else.
    static std::unique_ptr<TKBoring> CreateCopy(const TKLayers* Source);
    std::unique_ptr<TKObject> NewInstance() const override;

    void SetDefaults();
    // Copies the layers and every field; the samples and lists become copies of the source's;
    // TopView stays this borehole's own. Null Source changes nothing.
    void AssignBoring(const TKBoring* Source);

    // Kind by the material index of the layer (see the source); layer 1..500, else ESoilRangeError.
    TColor GetLayerColor(int Layer) const override;

    // Layer 1..500 and component 1..10, else ESoilRangeError.
    std::uint8_t GetComponentKind(int Layer, int Component) const;
    void SetComponentKind(int Layer, int Component, std::uint8_t Kind);
    std::int32_t GetComponentPercentage(int Layer, int Component) const;
    void SetComponentPercentage(int Layer, int Component, std::int32_t Percentage);
    // Layer 1..500, else ESoilRangeError.
    double GetQuantity8(int Index) const;
    double GetQuantity14(int Index) const;
    double GetQuantity15(int Index) const;
    // Empty outside 1..layer count (and, for the last two, for a borehole not read from a file).
    std::string GetSoilDescription(int Index) const;
    std::string GetField2Description(int Index) const;
    // What the profile editor shows: the soil description with its first part in capitals, and
    // "; " and the field-2 description when there is one.
    std::string GetLayerDescription(int Index) const;

    void SetBoringMethod(const std::string& Code);
    bool IsPulseMethod() const;
    bool IsNoSampleLayer(int Index) const;
    TColor GetStateColor() const;
    std::string GetLabel(int Kind) const;

    // ---- GEF-BORE import (MKBoringGEF.cpp) -------------------------------------------------
    // Reads a GEF-BORE file into a borehole as Create leaves it; true on success. Messages gets
    // the messages to show, LastError the reason of a failure.
    virtual bool ReadGEFBoreFile(const std::string& FileName);
    virtual bool ReadGEFHeaderValues(TGefFile& Gef);
    bool HasBoreCodes(TGefFile& Gef);
    bool ReadGEFHeader(TGefFile& Gef);
    bool ReadGEFRecords(TGefFile& Gef);
    bool ReadGEFSamples(TGefFile& Gef);
    bool FindGEFColumns(TGefFile& Gef, int& Top, int& Bottom, int& Col8, int& Col14, int& Col15);
    bool ReadGEFColumnVoids(TGefFile& Gef, int Top, int Bottom, int Col8, int Col14, int Col15);
    bool ReadGEFData(TGefFile& Gef, int Top, int Bottom, int Col8, int Col14, int Col15);
    // The soil components of a layer from its text field 1.
    void SetComponentsFromCode(int Layer, const std::string& Field1);

    // ---- header and location -------------------------------------------------------------
    std::string ProjectName;
    std::string ReportText202, ReportText206;
    std::string MeasurementText1, MeasurementText3, MeasurementText5, MeasurementText9, MeasurementText13,
        MeasurementText16;
    std::string MeasurementText6; // cut to its first 4 characters
    std::string XText, YText;
    double GroundLevel = BoringVoidValue;
    bool GroundLevelMissing = false;
    double GroundLevelAccuracy = BoringVoidValue;
    double XWorldAccuracy = BoringVoidValue, YWorldAccuracy = BoringVoidValue;
    double XAsRead = 0.0, YAsRead = 0.0;
    bool XYMissing = true;
    std::string XYCoordinateSystem;
    std::string HeightSystem;
    double MeasurementVar13 = 0.0, MeasurementVar31 = 0.0;
    double MeasurementVar18 = BoringVoidValue;
    std::int32_t MeasurementVar19 = 0, MeasurementVar32 = 0;
    std::int32_t ObjectId = 0;
    std::string Language = "NL";
    std::string ProjectId, ProjectNumber, ProjectSubNumber;
    std::string FileOwner;
    std::string FileDate;
    std::int32_t GEFRelease = 0, GEFVersionNumber = 0, GEFUpdate = 0;
    std::string GEFVersion;
    std::string CompanyId;
    std::string MeasurementCode;
    std::uint8_t DescriptionStandard = 0; // 1 NEN 5104, 3 another code, 0 none
    std::int32_t ColumnCount = 0;
    double TopDepthVoid = BoringVoidValue, BottomDepthVoid = BoringVoidValue;
    double Quantity8Void = 0.0, Quantity14Void = 0.0, Quantity15Void = 0.0;
    // Which of the columns with quantity numbers 8, 14 and 15 the file has.
    struct {
        bool Q8 = false, Q14 = false, Q15 = false;
    } QuantityColumns;
    std::uint8_t Source = 0;  // 1: read from a GEF-BORE file
    std::uint8_t GEFKind = 0; // kind of the file's report, analysis or procedure code
    std::uint8_t BoringMethod = kBoringMethodCount;
    std::int32_t SampleCount = 0;
    std::vector<std::unique_ptr<TKBoringSample>> Samples;
    std::unique_ptr<TKTopViewObject> TopView;
    std::vector<std::string> MeasurementVars, MeasurementTexts, AnalysisVars, AnalysisTexts, FilingVars,
        FilingTexts, ReportVars, ReportTexts, ColumnInfos, SpecimenTexts, SpecimenVars;

    std::vector<TKBoringMessage> Messages;
    std::string LastError;

    // ---- per layer (1..500) ----------------------------------------------------------------
    struct TLayerData {
        std::string SoilCode;
        std::string SoilDescription;
        std::string Field2Text;
        std::string Field2Description;
        std::optional<std::vector<std::string>> Field3Lines;     // exists only for layers read
        std::optional<std::vector<std::string>> AdditionalLines; // exists only for layers read
        double Quantity8 = 0.0;
        double Quantity14 = 0.0;
        double Quantity15 = 0.0;
        std::array<TKBoringComponent, kComponentCount> Components{};
    };
    const TLayerData& LayerData(int Layer) const;
    TLayerData& LayerData(int Layer);

    // The drilling-method codes in their order (index 0..47).
    static const std::array<const char*, kBoringMethodCount>& BoringMethodCodes();

private:
    std::vector<TLayerData> layerData_; // element 0 is layer 1
};
