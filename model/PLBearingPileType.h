// A foundation type of a project: a bearing-pile type, a tension-pile type or a shallow-foundation
// type. One record serves all three; `Kind` says which part of it counts (0 bearing pile, 1 tension
// pile, 2 shallow foundation). The three type lists own the types (PLBearingPileTypeList.h,
// PLTypeTPList.h, PLTypeSFList.h) and give them their kind and their number (the TKObject index,
// by which positions and the calculation control refer to a type).
//
// A type block in the ".pli" and ".plp" files is one value per line followed by a label:
//
//   TKTextWriter W = TKTextWriter::ToMemory();
//   type.WriteItem(W, tkBearingPile);                  // the lines of a bearing-pile type
//   TKTextReader R = TKTextReader::FromString(W.Text());
//   other.ReadItem(R, tkBearingPile, GetInputFileVersion());   // any file version back to 500
//
// The reader converts the pile type codes of older file versions and resets a pile type whose
// code no longer allows its shape (the message goes to the read-message relay,
// PLInputFileEvents.h). Malformed numbers raise the text layer's ETextFileError naming file and
// line; a value that does not fit its byte field and a name that Windows-1252 cannot hold raise
// EPLBearingPileTypeError. The section readers of the lists turn either into a failed section.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "MKException.h"
#include "PLFoundationModel.h"
#include "MKObject.h"
#include "MKUtils.h"

class TKTextReader;
class TKTextWriter;

// A type name or a value that cannot be stored.
PYLORA_EXCEPTION(EPLBearingPileTypeError, Exception);

// The kind of a type (the lists' kind, the `Kind` field).
enum TPLTypeKind : std::uint8_t {
    tkBearingPile = 0,
    tkTensionPile = 1,
    tkShallowFoundation = 2,
};

// The type kind that serves a calculation model (the same digits).
constexpr TPLTypeKind TypeKindOfModel(TPLModel Model) { return static_cast<TPLTypeKind>(ModelDigit(Model)); }

// Pile shapes (`Shape`).
enum TPLPileShape : std::uint8_t {
    psRound = 0,
    psRect = 1,
    psRoundEnl = 2,
    psRectEnl = 3,
    psTaper = 4,
    psHollow = 5,
    psLostTip = 6,
    psDrivenBase = 7,
    psSection = 8,
    psHolOpen = 9,
    psHShaped = 10,
    psUser = 11,
};
inline constexpr int kPileShapeCount = 12;

// Shallow-foundation shapes (`FoundationShape`).
enum TPLFoundationShape : std::uint8_t {
    fsRound = 0,
    fsRect = 1,
    fsStrip = 2,
};

// Materials (`Material`, `TensionMaterial`).
enum TPLPileMaterial : std::uint8_t {
    pmConcrete = 0,
    pmSteel = 1,
    pmTimber = 2,
    pmUserDefined = 3,
};

// Slip layers (`SlipLayer`).
enum TPLSlipLayer : std::uint8_t {
    slNone = 0,
    slSynthetic = 1,
    slBentonite = 2,
    slBitumen = 3,
    slUserDefined = 4,
};

// Pile type codes 0..27 with a meaning of their own.
inline constexpr int kPileTypeUserVibrating = 25;
inline constexpr int kPileTypeUserLowVibrating = 26;
inline constexpr int kPileTypeUserValue = 27; // the user value in SandExecutionPileType / PileClassPileType
inline constexpr int kPileTypeCodeCount = 28;

class TPLBearingPileType : public TKObject {
public:
    using TNameChangedEvent = std::function<void(TPLBearingPileType* Sender, const std::string& NewName)>;
    using TMakeUniqueNameEvent = std::function<void(TPLBearingPileType* Sender, std::string& Name)>;

    // A type with every default (SetDefaults).
    TPLBearingPileType();
    ~TPLBearingPileType() override;
    TPLBearingPileType(const TPLBearingPileType&) = default;
    TPLBearingPileType& operator=(const TPLBearingPileType&) = default;

    // A new type assigned from Source (defaults when Source is null); the events stay unassigned.
    static std::unique_ptr<TPLBearingPileType> CreateCopy(const TPLBearingPileType* Source);
    std::unique_ptr<TKObject> NewInstance() const override;

    // Name "Type (1)" and every default of the record.
    void SetDefaults();
    // The name, every field but the two events, and the index. Source must be a type.
    void Assign(const TKObject& Source) override;
    void AssignFrom(const TPLBearingPileType& Source) { Assign(Source); }

    // The name cut to 99 characters (first 97, trailing blanks removed, ".." appended) and
    // trimmed. EPLBearingPileTypeError when the name holds a character Windows-1252 cannot
    // store (the name is then left as it was).
    void SetName(const std::string& Value) override;

    // Fires OnNameChanged / OnMakeUniqueName when assigned.
    void DoNameChanged(const std::string& NewName);
    void DoMakeNameUnique(std::string& Name);

    // ---- Names of coded values (Language 0..4, ELanguageRangeError otherwise; '' outside the table) --
    static std::string GetPileTypeName(int Code, int Language);
    static std::string GetShapeName(int Shape, int Language);
    static std::string GetMaterialName(int Material, int Language);
    static std::string GetSlipLayerName(int SlipLayer, int Language);
    static std::string GetLoadSettlementCurveName(int Curve, int Language);
    // Bearing pile: ClayExecutionKind.
    static std::string GetClayExecutionChoiceName(int Choice, int Language);
    // Tension pile: TensionClayExecutionKind.
    static std::string GetClayExecutionKindName(int Kind, int Language);
    static std::string GetFoundationShapeName(int Shape, int Language);
    static std::string GetFoundationKindName(int FoundationKind, int Language);
    // The keyword of a shape in program-defined names ("Rect"); '' outside 0..11.
    static std::string GetShapeKeyword(int Shape);

    // ---- Program-defined labels ----------------------------------------------------------------------
    // "Rect 220x220": the keyword and the principal dimensions of Shape in whole millimetres.
    std::string GetShapeLabel(int Shape) const;
    // "Round 2000", "Rect 1500x2000", "Strip 800".
    std::string GetFoundationShapeLabel(int Shape) const;

    // ---- Properties that follow from the codes -------------------------------------------------------
    int GetSandExecutionPileType() const;
    int GetClayExecutionPileType() const;
    int GetPileClassFactorPileType() const;
    int GetLoadSettlementCurveOfPileType(int Code) const;
    int GetMaterialKindOfCode(int Code) const;
    int GetMaterialKind() const;
    int GetMaterialKindTP() const;
    double GetElasticityModulus() const;
    double GetElasticityModulusTP() const;
    double GetCharacteristicAdhesion() const;
    double GetUnitWeightPileMaterial() const;
    double GetExecutionFactorSandTPOfCode(int Code) const;
    double GetExecutionFactorSandTP() const;
    static bool IsLowVibrationCode(int Code);
    bool IsLowVibrationPileType() const;
    // LoadSettlementCurve := the curve of TensionPileType; True when that is curve "1" (index 0).
    bool UpdateLoadSettlementCurveTP();

    // Copies the pile type code between the bearing-pile (0) and tension-pile (1) kinds; Message
    // is returned empty. Nothing else changes, `Kind` included.
    void ConvertKind(int FromKind, int ToKind, std::string& Message);

    // ---- Text input and output (PLBearingPileTypeIO.cpp) ---------------------------------------------
    using TKObject::ReadFromFile;
    using TKObject::WriteToFile;
    // Writes the block of the given kind (the list's kind, not the `Kind` field).
    void WriteToFile(TKTextWriter& F, TPLTypeKind Kind);
    bool WriteItem(TKTextWriter& F, int Kind);
    // `Kind` := Kind, then reads the block written by a program of product version FileVersion.
    void ReadFromFile(TKTextReader& F, int Kind, int FileVersion);
    bool ReadItem(TKTextReader& F, int Kind, int FileVersion);
    void WriteShape(TKTextWriter& F) const;
    void ReadShape(TKTextReader& F);
    // Empty when the pile type code allows the shape; always empty for shallow foundations.
    void CheckShapeCombination(std::string& Message) const;
    // Whether a pile type code allows a shape (codes and shapes outside their tables: no).
    static bool IsShapeAllowed(int Code, int Shape);
    static std::string FormatCombinationMessage(const std::string& PileTypeName,
                                                const std::string& ShapeName);

    // ---- Validation and derived values (PLBearingPileTypeValidate.cpp) -------------------------------
    // The validation text of the type: one line (ending in CR) per problem, headed by
    // "Foundation Type : " + name; empty when the type is valid.
    void Validate(std::string& Messages) const;
    void ValidateShape(std::string& Messages) const;
    double GetEquivalentBaseDiameter() const;
    double GetEquivalentShaftDiameter() const;
    double GetBaseHeight() const;
    double GetFoundationWidth() const;
    double GetFoundationLength() const;
    // The world length of a number of screen pixels on the drawing surface of the top view.
    using TPixelsToWorld = std::function<double(double Pixels)>;
    // Half the footprint in the plan directions [m]; 0 and 0 for a shallow foundation.
    void GetHalfExtents(const TPixelsToWorld& PixelsToWorld, double& HalfX, double& HalfY) const;
    void GetPileHalfExtents(const TPixelsToWorld& PixelsToWorld, double& HalfX, double& HalfY) const;

    // ---- The record, in declaration order ------------------------------------------------------------
    double LabelMaxWidth = -1.0;
    TColor ForegroundColor = 0x808000;
    TColor BackgroundColor = 0xC0C0C0;
    TColor LabelColor = 0x000000;
    TColor SelectedLabelColor = 0x0000FF;
    TColor SelectedForegroundColor = 0x0000FF;
    TColor SelectedBackgroundColor = 0xFFFFFF;
    std::int32_t LineWidth = 2;
    std::int32_t LineStyle = 0;
    bool Selected = false;
    std::uint8_t PileType = 0;
    bool UsePre2016AlphaP = false;
    bool UserDefinedAsOverig = true;
    bool UseManualQc3Reduction = false;
    double Qc3ReductionPercentage = 25.0;
    std::uint8_t SandExecutionPileType = 0;
    std::uint8_t ClayExecutionKind = 0;
    std::uint8_t PileClassPileType = 0;
    std::uint8_t LoadSettlementCurve = 0;
    std::uint8_t Material = 0;
    std::uint8_t SlipLayer = 0;
    double SandExecutionFactor = 0.0;
    double ClayExecutionFactor = 0.0;
    double PileClassFactor = 0.0;
    std::uint8_t Shape = psRect;
    // The dimensions of the shapes [m]; each shape keeps its own fields.
    double RoundDiameter = 0.0;
    double RectWidth = 0.0;
    double RectLength = 0.0;
    double RoundEnlBaseDiameter = 0.0;
    double RoundEnlPileDiameter = 0.0;
    double RoundEnlBaseHeight = 0.0;
    double RectEnlBaseWidth = 0.0;
    double RectEnlBaseLength = 0.0;
    double RectEnlBaseHeight = 0.0;
    double RectEnlShaftWidth = 0.0;
    double RectEnlShaftLength = 0.0;
    double TaperDiameter = 0.0;
    double TaperIncrease = 0.0; // [m/m]
    double HollowExternalDiameter = 0.0;
    double HollowInternalDiameter = 0.0;
    double HolOpenExternalDiameter = 0.0;
    double HolOpenInternalDiameter = 0.0;
    double LostTipBaseDiameter = 0.0;
    double LostTipPileDiameter = 0.0;
    double DrivenBaseBaseDiameter = 0.0;
    double DrivenBasePileDiameter = 0.0;
    double DrivenBaseBaseHeight = 0.0;
    double SectionWidth = 0.0;
    double SectionLength = 0.0;
    double CharacteristicAdhesion = 0.0; // [kN/m2]
    double HShapedHeight = 0.0;
    double HShapedWidth = 0.0;
    double HShapedWebThickness = 0.0;
    double HShapedFlangeThickness = 0.0;
    double UserCircumference = 0.0; // [m]
    double UserArea = 0.0;          // [m2]
    std::uint8_t FoundationShape = fsRect;
    std::uint8_t FoundationKind = 0;
    double FoundationDiameter = 0.0;
    double FoundationWidth = 0.0;
    double FoundationLength = 0.0;
    double StripWidth = 0.0;
    std::uint8_t TensionPileType = 0;
    std::uint8_t TensionClayExecutionKind = 0;
    std::uint8_t TensionMaterial = 0;
    double TensionSandExecutionFactor = 0.0;
    double TensionClayExecutionFactor = 0.0;
    double UnitWeightPileMaterial = 0.0;    // [kN/m3]
    double UnitWeightFillingMaterial = 0.0; // [kN/m3]
    std::uint8_t Kind = tkBearingPile;
    double ElasticityModulus = 2.0E7;   // [kN/m2]
    double ElasticityModulusTP = 2.0E7; // [kN/m2]
    TNameChangedEvent OnNameChanged;
    TMakeUniqueNameEvent OnMakeUniqueName;
    bool UserDefinedName = false;
    bool OverruleBeta = false;
    bool OverruleS = false;
    double FactorBeta = 1.0;
    double FactorS = 1.0;

    static constexpr const char* kDefaultName = "Type (1)";
};
