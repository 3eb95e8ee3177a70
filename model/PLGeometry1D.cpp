/*
 * Keeps one soil profile: its levels, excavation and settlement values, and its layers from the
 * top down. Layer data lives in two parallel arrays, Layers_ of the base class and LayerData here,
 * so whatever adds, removes or moves a layer must treat both alike. A layer refers to its soil by
 * name; the pointer beside it is a looked-up copy that has to be refreshed when the name or the
 * collection changes. The text block has no tags between its values: writer, reader and
 * RoundToStoredDecimals must agree on order and decimals. Validate reports on the stored values
 * and changes none of them.
 */
#include "PLGeometry1D.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "MKLayers.h"
#include "MKFixedReadBack.h"
#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "PLCountLimits.h"
#include "PLGlobals.h"
#include "PLParameters.h"
#include "PLValidation.h"

namespace {

// Two decimals, so 0.114 is written as 0.11. A value written through this function belongs in the
// two-decimal group of RoundToStoredDecimals as well.
std::string Real12(double Value)
{
    return StrReal(Value, 12, 2);
}

// A level in the profile block: to the millimetre, as the layer tops and the CPT's ground level
// are kept, so that a level taken from them (the excavation at the surface, the tension zone a
// metre below the ground) reads back as the level it was taken from.
std::string Level12(double Value)
{
    return StrReal(Value, 12, TPLGeometry1D::kStoredLevelDecimals);
}

std::string Int(int Value, int Width)
{
    return FormatPoint("%*d", {Width, Value});
}

// The limits of a product parameter, or the given ones while the table does not exist.
void ParameterLimits(const char* Name, double& Min, double& Max)
{
    if (!HasProductParameters()) return;
    Min = ProductParameters().GetMinimumFloat(Name);
    Max = ProductParameters().GetMaximumFloat(Name);
}

} // namespace

TPLGeometry1D::TPLGeometry1D()
{
    SetDefaults();
}

TPLGeometry1D::~TPLGeometry1D() = default;

std::unique_ptr<TKObject> TPLGeometry1D::NewInstance() const
{
    return std::make_unique<TPLGeometry1D>();
}

void TPLGeometry1D::SetName(const std::string& Name)
{
    // Trimming comes after the fitting to width, so that blanks the fitting leaves at either end
    // do not become part of the name.
    TKObject::SetName(Trim(FitToWidth(Name, kProfileNameWidth)));
}

void TPLGeometry1D::SetDefaults()
{
    // The base class goes first, because the next line sizes LayerData by the layer count it
    // leaves behind.
    TKGeometry1D::SetDefaults();
    LayerData.assign(static_cast<std::size_t>(GetLayerCount()), TPLLayerData{});
    SetName("Profile (1)");
    QcReductionType = 0;
    // No CPT: WriteProfileBlock tests for exactly this value and then writes no CPT name.
    MatchingCPTIndex = -1;
    ConcentrationValue = 3;
    ExcavationWidthInfinite = true;
    ExcavationLengthInfinite = true;
    X = 0.0;
    Y = 0.0;
    PhreaticLevel = 1000.0;
    PileTipLevel = 0.0;
    OCRBearingLayer = 1.0;
    TopPositiveSkinFriction = 0.0;
    BottomNegativeSkinFriction = 0.0;
    ExpectedGroundSettlement = 0.11;
    TopTensionZone = 0.0;
    PlacementDepth = 0.0;
    ExcavationLevel = 0.0;
    ExcavationWidth = 0.0;
    ExcavationLength = 0.0;
    DistanceEdgePileToExcavation = 0.0;
    MatchingCPTName.clear();
    // Null while the soil collection does not exist yet. Every lookup through Soils() therefore
    // tests for null before using it.
    SoilList = SoilSingletonsCreated() ? &SoilCollection() : nullptr;
    Owner = GlobalProjectRoot;
}

void TPLGeometry1D::SetLayerCount(int N)
{
    TKGeometry1D::SetLayerCount(N);
    // Sized by the count the base class now reports, not by N, so both arrays agree whatever the
    // base made of N. Layers that remain keep their reduction; added ones start with the defaults
    // of TPLLayerData.
    LayerData.resize(static_cast<std::size_t>(GetLayerCount()));
}

void TPLGeometry1D::CheckLayerIndex(int Index) const
{
    // Guards LayerData, the array the callers index next. With three layers, index 3 raises "Layer
    // index 3 out of range 0..2"; a profile without layers refuses every index.
    if (Index < 0 || Index >= static_cast<int>(LayerData.size()))
        throw EPLGeometryRangeError("Layer index " + std::to_string(Index) + " out of range 0.." +
                                    std::to_string(static_cast<int>(LayerData.size()) - 1));
}

double TPLGeometry1D::GetQcReduction(int Index) const
{
    CheckLayerIndex(Index);
    return LayerData[static_cast<std::size_t>(Index)].QcReduction;
}

void TPLGeometry1D::SetQcReduction(int Index, double Value)
{
    CheckLayerIndex(Index);
    LayerData[static_cast<std::size_t>(Index)].QcReduction = Value;
}

TKSoilList* TPLGeometry1D::Soils() const
{
    // Not through Owner: a profile may outlive the root it was made under.
    return SoilList;
}

const TKSoil* TPLGeometry1D::GetLayerMaterial(int Index) const
{
    CheckLayerIndex(Index);
    const TKSoilList* soils = Soils();
    // Looked up by name on every call instead of returning the stored pointer, so a renamed layer
    // or a changed collection is followed. The result is null when there is no collection.
    const TKSoil* soil = soils ? soils->FindSoil(GetMaterialName(Index)) : nullptr;
    // Stored even though the method is const: the pointer is only a cache of the lookup. A null
    // result is stored too, so no earlier soil lingers.
    LayerData[static_cast<std::size_t>(Index)].Material = soil;
    return soil;
}

void TPLGeometry1D::RefreshLayerMaterials()
{
    // A profile's layers share a few materials: each name is looked up in the collection once.
    const TKSoilList* soils = Soils();
    // Names met so far with their soils. Thirty layers of three materials cost three lookups in
    // the collection; a name that yields null is remembered as well and not searched again.
    std::vector<std::pair<std::string, const TKSoil*>> found;
    for (int i = 0; i < GetLayerCount(); ++i) {
        CheckLayerIndex(i);
        std::string name = GetMaterialName(i);
        auto known = std::find_if(found.begin(), found.end(), [&name](const auto& f) { return f.first == name; });
        if (known == found.end()) {
            const TKSoil* soil = soils ? soils->FindSoil(name) : nullptr;
            // The name is moved only after FindSoil has used it. The iterator is taken anew from
            // emplace, since growing the vector invalidates the old one.
            known = found.emplace(found.end(), std::move(name), soil);
        }
        LayerData[static_cast<std::size_t>(i)].Material = known->second;
    }
}

void TPLGeometry1D::AssignProfile(const TKGeometry1DBase* Source)
{
    // A null source, or the profile itself, copies nothing; the owner is still cleared and the
    // materials are still looked up again at the end.
    if (Source && Source != this) {
        SetName(Source->GetName());
        SetIndex(Source->GetIndex());
        // The source may be another kind of geometry. It then has none of the foundation values:
        // those of this profile stay as they are, and the cone resistance reduction of each layer
        // becomes 0.
        const auto* src = dynamic_cast<const TPLGeometry1D*>(Source);
        if (src) {
            QcReductionType = src->QcReductionType;
            ConcentrationValue = src->ConcentrationValue;
            ExcavationWidthInfinite = src->ExcavationWidthInfinite;
            ExcavationLengthInfinite = src->ExcavationLengthInfinite;
            X = src->X;
            Y = src->Y;
            PileTipLevel = src->PileTipLevel;
            OCRBearingLayer = src->OCRBearingLayer;
            TopPositiveSkinFriction = src->TopPositiveSkinFriction;
            BottomNegativeSkinFriction = src->BottomNegativeSkinFriction;
            ExpectedGroundSettlement = src->ExpectedGroundSettlement;
            TopTensionZone = src->TopTensionZone;
            PlacementDepth = src->PlacementDepth;
            ExcavationLevel = src->ExcavationLevel;
            ExcavationWidth = src->ExcavationWidth;
            ExcavationLength = src->ExcavationLength;
            DistanceEdgePileToExcavation = src->DistanceEdgePileToExcavation;
            MatchingCPTName = src->MatchingCPTName;
            // Taken over before the refresh at the end, so that the copied material names are
            // looked up in the source's collection.
            SoilList = src->SoilList;
        }
        PhreaticLevel = Source->PhreaticLevel;
        HasPhreaticLevel = Source->HasPhreaticLevel;
        const int n = Source->GetLayerCount();
        // Gives both layer arrays n entries before the loop below indexes them without a check.
        SetLayerCount(n);
        for (int i = 0; i < n; ++i) {
            // The fields are copied one at a time and the ID is left out, so the layers here keep
            // their own identifiers.
            TLayerData& to = Layers_[static_cast<std::size_t>(i)];
            const TLayerData& from = Source->Layers()[static_cast<std::size_t>(i)];
            to.TopLevel = from.TopLevel;
            to.MaterialName = from.MaterialName;
            to.ExcessPorePressureAtTop = from.ExcessPorePressureAtTop;
            to.ExcessPorePressureAtBottom = from.ExcessPorePressureAtBottom;
            to.OCRValue = from.OCRValue;
            to.PlAtTop = from.PlAtTop;
            to.PlAtBottom = from.PlAtBottom;
            TPLLayerData& data = LayerData[static_cast<std::size_t>(i)];
            data.QcReduction = src ? src->LayerData[static_cast<std::size_t>(i)].QcReduction : 0.0;
            // Cleared because the layer has just received another name; RefreshLayerMaterials
            // fills it once all names are in place.
            data.Material = nullptr;
        }
        BottomLevel = Source->BottomLevel;
    }
    // The copy does not belong to the source's root. Lookups keep working without an owner because
    // Soils() uses SoilList.
    Owner = nullptr;
    RefreshLayerMaterials();
}

void TPLGeometry1D::SetFromLayers(const TKLayers* Layers)
{
    if (!Layers) return;
    const int n = Layers->GetLayerCount();
    SetLayerCount(n);
    for (int i = 0; i < n; ++i) {
        ClearLayerData(i);
        // TKLayers counts its layers from 1 and the profile from 0: its layer 1 lands at index 0.
        Layers_[static_cast<std::size_t>(i)].TopLevel = Layers->GetTopLevel(i + 1);
        Layers_[static_cast<std::size_t>(i)].MaterialName = Layers->GetMaterialName(i + 1);
    }
    // Without layers there is no last layer to ask for a bottom, and the old level stays.
    if (n > 0) BottomLevel = Layers->GetBottomLevel(n);
    // Each layer's soil looked up once, now that every layer has its name.
    RefreshLayerMaterials();
}

void TPLGeometry1D::DeleteLayer(int Index)
{
    CheckLayerIndex(Index);
    const int count = GetLayerCount();
    // Moves the data of the layers below up one place. Deleting index 1 of four copies 2 to 1 and
    // 3 to 2; the resize at the end then drops the leftover last entry. The count is taken before
    // the base class deletes its layer.
    for (int k = Index; k + 1 < count; ++k)
        LayerData[static_cast<std::size_t>(k)] = LayerData[static_cast<std::size_t>(k + 1)];
    TKGeometry1DBase::DeleteLayer(Index);
    LayerData.resize(static_cast<std::size_t>(GetLayerCount()));
}

void TPLGeometry1D::MoveLayer(int From, int To)
{
    CheckLayerIndex(From);
    CheckLayerIndex(To);
    // Layers move only towards the top. A target at or below the present place leaves the profile
    // unchanged.
    if (To >= From) return;
    const TLayerData saved = Layers_[static_cast<std::size_t>(From)];
    const TPLLayerData savedData = LayerData[static_cast<std::size_t>(From)];
    // Identifiers stay at their positions.
    std::vector<std::string> ids;
    for (const TLayerData& l : Layers_)
        ids.push_back(l.ID);
    // Runs from the bottom up so that each entry is copied before it is overwritten. Moving 3 to 1
    // copies 2 to 3, then 1 to 2, and finally puts the saved layer at 1.
    for (int k = From - 1; k >= To; --k) {
        Layers_[static_cast<std::size_t>(k + 1)] = Layers_[static_cast<std::size_t>(k)];
        LayerData[static_cast<std::size_t>(k + 1)] = LayerData[static_cast<std::size_t>(k)];
    }
    Layers_[static_cast<std::size_t>(To)] = saved;
    LayerData[static_cast<std::size_t>(To)] = savedData;
    // The loop above carried the identifiers along with the layers; this puts each back at its
    // position.
    for (std::size_t k = 0; k < Layers_.size(); ++k)
        Layers_[k].ID = ids[k];
}

void TPLGeometry1D::SortLayersByTopLevel()
{
    const int count = GetLayerCount();
    // Insertion sort, highest top first. Tops 1, 3, 2 become 3, 1, 2 at i = 1 and 3, 2, 1 at i =
    // 2. After a move, place i holds the lowest of the sorted part, so the rest of the inner loop
    // moves nothing. The strict comparison keeps layers with equal tops in their order.
    for (int i = 1; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (GetTopLevel(j) < GetTopLevel(i)) MoveLayer(i, j);
}

bool TPLGeometry1D::AreLayersDescending() const
{
    for (int i = 1; i < GetLayerCount(); ++i)
        if (GetTopLevel(i) > GetTopLevel(i - 1)) return false;
    return true;
}

int TPLGeometry1D::LayerIndexAtLevel(double Level) const
{
    const int count = GetLayerCount();
    // A level exactly on a boundary belongs to the layer below it: with tops 0, -2 and -5, level
    // -2 gives index 1 and -1.9 gives 0. A level above the first top gives 0, and one below the
    // bottom gives the last layer, as BottomLevel is not consulted.
    for (int k = 0; k < count; ++k)
        if (k == count - 1 || Level > GetTopLevel(k + 1)) return k;
    // Reached only when there are no layers, where 0 is no valid index; a caller must check the
    // layer count first.
    return 0;
}

int TPLGeometry1D::CountLayersWithMaterial(const TKSoil& Soil) const
{
    int n = 0;
    for (int i = 0; i < GetLayerCount(); ++i)
        if (GetMaterialName(i) == Soil.GetName()) ++n;
    return n;
}

void TPLGeometry1D::RenameMaterial(const std::string& OldName, const std::string& NewName)
{
    for (int i = 0; i < GetLayerCount(); ++i)
        if (GetMaterialName(i) == OldName) {
            Layers_[static_cast<std::size_t>(i)].MaterialName = NewName;
            // Called for its side effect of storing the soil of the new name. The collection must
            // already know that name, or the lookup does not find the renamed soil.
            GetLayerMaterial(i);
        }
}

void TPLGeometry1D::GetQcReductionTypeText(std::string& Text) const
{
    switch (QcReductionType) {
    case 0:
        Text = "Standard";
        break;
    case 1:
        Text = "Begemann";
        break;
    case 2:
        Text = "Manual";
        break;
    // An unknown type leaves Text as the caller passed it; WriteProfileBlock passes an empty
    // string.
    default:
        break;
    }
}

std::uint8_t TPLGeometry1D::QcReductionTypeFromText(const std::string& Text)
{
    auto same = [&Text](const char* other) {
        const std::string o(other);
        if (o.size() != Text.size()) return false;
        // Compares without regard to case. The casts are needed because tolower is undefined for
        // negative char values, which letters outside ASCII can have.
        for (std::size_t i = 0; i < o.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(o[i])) !=
                std::tolower(static_cast<unsigned char>(Text[i])))
                return false;
        return true;
    };
    if (same("Begemann")) return 1;
    if (same("Manual")) return 2;
    // Any other text, "Standard" included, counts as the standard reduction.
    return 0;
}

// ---- text form -------------------------------------------------------------------------------

void TPLGeometry1D::ReadFromFile(TKTextReader& F, int Version)
{
    TKObject::ReadFromFile(F, Version);
    // The base class has read the name; passing it through SetName applies the width limit to
    // names from a file as well.
    SetName(GetName());
    ReadProfileBlock(F, Version, TPLModel::BearingPiles);
}

void TPLGeometry1D::WriteToFile(TKTextWriter& F, int Version)
{
    TKObject::WriteToFile(F, Version);
    WriteProfileBlock(F, GetName(), MatchingCPTIndex);
}

int TPLGeometry1D::SoilCount() const
{
    const TKSoilList* soils = Soils();
    return soils ? soils->Count() : 0;
}

int TPLGeometry1D::MaterialIndex(int Index) const
{
    const TKSoilList* soils = Soils();
    // The -1 without a collection falls below the range ValidateLayer allows, so such a layer is
    // reported.
    return soils ? soils->IndexOfName(GetMaterialName(Index)) : -1;
}

void TPLGeometry1D::WriteProfileBlock(TKTextWriter& F, const std::string& CPTName, int CPTIndex)
{
    std::string type;
    GetQcReductionTypeText(type);
    // The reader searches this line for "Matching CPT = " to recover the name, so that wording is
    // part of the format. The text for -1 lacks it and reads back as an empty name.
    F.WriteLine(Int(CPTIndex, 5) +
                (CPTIndex == -1 ? std::string(" : No CPT selected") : " : Matching CPT = " + CPTName));
    F.WriteLine(Real12(X) + " : X coordinate [m]");
    F.WriteLine(Real12(Y) + " : Y coordinate [m]");
    F.WriteLine(Level12(PhreaticLevel) + " : Phreatic level [m]");
    F.WriteLine(Level12(PileTipLevel) + " : Pile tip level [m]");
    F.WriteLine(Real12(OCRBearingLayer) + " : Overconsolidation ratio of bearing layer [m]");
    F.WriteLine(Level12(TopPositiveSkinFriction) + " : Top of positive skin friction zone [m]");
    F.WriteLine(Level12(BottomNegativeSkinFriction) + " : Bottom of negative skin friction zone [m]");
    F.WriteLine(Real12(ExpectedGroundSettlement) + " : Expected ground level settlement [m]");
    F.WriteLine(Real12(PlacementDepth) + " : Placement depth of foundation element [m]");
    F.WriteLine(Int(ConcentrationValue, 12) + " : Concentration value according to Frohlich [-]");
    F.WriteLine(Level12(TopTensionZone) + " : Top of tension zone [m]");
    F.WriteLine(Int(QcReductionType, 12) + " : Reduction type of cone resistance = " + type);
    F.WriteLine(Level12(ExcavationLevel) + " : Excavation level [m]");
    F.WriteLine(std::string(ExcavationWidthInfinite ? "1" : "0") +
                " : Excavation width infinite = " + (ExcavationWidthInfinite ? "TRUE" : "FALSE"));
    // Written only for a finite width. The reader uses the flag on the line before to decide
    // whether this line exists; writing it under another condition would shift every value after
    // it.
    if (!ExcavationWidthInfinite) F.WriteLine(Real12(ExcavationWidth) + " : Excavation width [m]");
    F.WriteLine(std::string(ExcavationLengthInfinite ? "1" : "0") +
                " : Excavation length infinite = " + (ExcavationLengthInfinite ? "TRUE" : "FALSE"));
    if (!ExcavationLengthInfinite) F.WriteLine(Real12(ExcavationLength) + " : Excavation length [m]");
    F.WriteLine(Real12(DistanceEdgePileToExcavation) + " : Distance edge pile to excavation boundary [m]");
    const int n = GetLayerCount();
    F.WriteLine(Int(n, 5) + " : Number of layers");
    for (int i = 0; i < n; ++i) {
        F.WriteLine("Layer (" + std::to_string(i + 1) + ")");
        // The reader uses only the name after "Material = ". The index is not read back, so
        // reordering the soil collection does not change a saved profile's materials.
        F.WriteLine(Int(MaterialIndex(i), 5) + " : Material = " + GetMaterialName(i));
        F.WriteLine(Level12(GetTopLevel(i)) + " : Top level [m]");
        F.WriteLine(Real12(GetExcessPorePressureAtTop(i)) + " : Excess pore pressure at top [kN/m3]");
        F.WriteLine(Real12(GetExcessPorePressureAtBottom(i)) + " : Excess pore pressure at bottom [kN/m3]");
        F.WriteLine(Real12(GetOCRValue(i)) + " : OCR value [-]");
        F.WriteLine(Real12(GetQcReduction(i)) + " : Reduction of cone resistance [%]");
    }
}

void TPLGeometry1D::RoundToStoredDecimals()
{
    // The value the reader gets back from the text the block holds (StrReal, 12 wide).
    auto stored = [](double Value, int Decimals) { return FixedReadBack(Value, 18, Decimals); };
    // These are the fields WriteProfileBlock writes with two decimals: an X of 12.3456 becomes
    // 12.35, as it would after saving and reopening.
    for (double* v : {&X, &Y, &OCRBearingLayer, &ExpectedGroundSettlement, &PlacementDepth,
                      &DistanceEdgePileToExcavation})
        *v = stored(*v, 2);
    // The coordinates are held twice; both copies must take the rounded value.
    XCoordinate = X;
    YCoordinate = Y;
    for (double* v : {&PhreaticLevel, &PileTipLevel, &TopPositiveSkinFriction, &BottomNegativeSkinFriction,
                      &TopTensionZone, &ExcavationLevel})
        *v = stored(*v, kStoredLevelDecimals);
    // An infinite excavation has no width line in the file, so there is no stored form to round
    // to.
    if (!ExcavationWidthInfinite) ExcavationWidth = stored(ExcavationWidth, 2);
    if (!ExcavationLengthInfinite) ExcavationLength = stored(ExcavationLength, 2);
    for (int i = 0; i < GetLayerCount(); ++i) {
        // Through the level rule, as the reader sets it.
        SetTopLevel(i, stored(GetTopLevel(i), kStoredLevelDecimals));
        SetExcessPorePressureAtTop(i, stored(GetExcessPorePressureAtTop(i), 2));
        SetExcessPorePressureAtBottom(i, stored(GetExcessPorePressureAtBottom(i), 2));
        SetOCRValue(i, stored(GetOCRValue(i), 2));
        SetQcReduction(i, stored(GetQcReduction(i), 2));
    }
}

std::string TPLGeometry1D::ExtractMaterialName(const std::string& Line)
{
    static const std::string key = "Material = ";
    const std::size_t at = Line.find(key);
    if (at == std::string::npos) return std::string();
    // "    3 : Material = Sand" gives "Sand". Nothing is trimmed, so the rest of the line has to
    // match the soil's name exactly.
    return Line.substr(at + key.size());
}

void TPLGeometry1D::ReadProfileBlock(TKTextReader& F, int& /*Version*/, TPLModel /*Model*/)
{
    // The label names the CPT the profile was saved with; the project root compares it with the
    // CPT at the profile's place in the CPT list.
    MatchingCPTIndex = F.ReadInteger();
    {
        static const std::string key = "Matching CPT = ";
        // Only the integer has been taken from this line so far; the label is the rest of it, and
        // SkipLine then moves on to the X coordinate.
        const std::string label = F.ReadToEoln();
        F.SkipLine();
        const std::size_t at = label.find(key);
        MatchingCPTName = at == std::string::npos ? std::string() : Trim(label.substr(at + key.size()));
    }
    SetX(F.ReadlnDouble());
    SetY(F.ReadlnDouble());
    PhreaticLevel = F.ReadlnDouble();
    PileTipLevel = F.ReadlnDouble();
    OCRBearingLayer = F.ReadlnDouble();
    TopPositiveSkinFriction = F.ReadlnDouble();
    BottomNegativeSkinFriction = F.ReadlnDouble();
    ExpectedGroundSettlement = F.ReadlnDouble();
    PlacementDepth = F.ReadlnDouble();
    ConcentrationValue = F.ReadlnInteger();
    TopTensionZone = F.ReadlnDouble();
    QcReductionType = F.ReadlnByte("reduction type of cone resistance", 2);
    ExcavationLevel = F.ReadlnDouble();
    // Any value but 0 means infinite, and then no width line follows.
    ExcavationWidthInfinite = F.ReadlnInteger() != 0;
    if (!ExcavationWidthInfinite) ExcavationWidth = F.ReadlnDouble();
    ExcavationLengthInfinite = F.ReadlnInteger() != 0;
    if (!ExcavationLengthInfinite) ExcavationLength = F.ReadlnDouble();
    DistanceEdgePileToExcavation = F.ReadlnDouble();
    const int n = F.ReadlnInteger();
    // Checked before SetLayerCount, so a damaged count cannot make the arrays grow without bound.
    // Zero layers are accepted here and refused later by Validate, which asks for at least one.
    if (n < 0 || n > kMaxProfileLayers)
        throw EPLGeometryRangeError("Profile '" + GetName() + "': the number of layers (" + std::to_string(n) +
                                    ") lies outside 0.." + std::to_string(kMaxProfileLayers) + " (" + F.Where() +
                                    ")");
    SetLayerCount(n);
    for (int i = 0; i < n; ++i) {
        // Skips the "Layer (1)" heading; a layer's place follows from the order in the file, not
        // from that number.
        F.ReadLine();
        SetMaterialName(i, ExtractMaterialName(F.ReadLine()));
        // Through the level rule: a bottom above the last layer's top moves down to it.
        SetTopLevel(i, F.ReadlnDouble());
        SetExcessPorePressureAtTop(i, F.ReadlnDouble());
        SetExcessPorePressureAtBottom(i, F.ReadlnDouble());
        SetOCRValue(i, F.ReadlnDouble());
        // Needs the material name set above; it stores the soil pointer for this layer.
        GetLayerMaterial(i);
        SetQcReduction(i, F.ReadlnDouble());
    }
}

// ---- validation ------------------------------------------------------------------------------

void TPLGeometry1D::Validate(TPLModel Model, std::string& Messages) const
{
    Messages.clear();
    // Returns at once, because the name heads all other messages of the profile.
    if (GetName().empty()) {
        Messages = "Each profile must have a name!\r";
        return;
    }
    std::string m;
    auto real = [&](const char* caption, const char* unit, double value, double min, double max) {
        // The check takes the maximum before the minimum, the reverse of this lambda's own
        // parameters. Since m is appended without a test, it must come back empty for a value in
        // range.
        CheckRealRange(caption, unit, m, value, max, min);
        Messages += m;
    };
    auto integer = [&](const char* caption, int value, int min, int max) {
        CheckIntegerRange(value, caption, "", max, min, m);
        Messages += m;
    };
    real("X coordinate", "m", X, -1000000, 1000000);
    real("Y coordinate", "m", Y, -1000000, 1000000);
    real("Phreatic level", "m", PhreaticLevel, -1000, 1000);
    // Values a model has no use for are not checked: a pile tip level of 5000 m is reported for
    // both pile models and passes for shallow foundations.
    if (Model != TPLModel::ShallowFoundations) real("Pile tip level", "m", PileTipLevel, -1000, 1000);
    if (Model == TPLModel::BearingPiles) {
        real("Overconsolidation ratio of bearing layer", "m", OCRBearingLayer, 1, 15);
        real("Top of positive skin friction zone", "m", TopPositiveSkinFriction, -1000, 1000);
        real("Bottom of negative skin friction zone", "m", BottomNegativeSkinFriction, -1000, 1000);
        real("Expected ground level settlement", "m", ExpectedGroundSettlement, -1000, 1000);
    }
    if (Model == TPLModel::TensionPiles) real("Top of tension zone", "m", TopTensionZone, -1000, 1000);
    if (Model == TPLModel::ShallowFoundations) {
        real("Placement depth of foundation element", "m", PlacementDepth, -1000, 1000);
        integer("Concentration value according to Frohlich", ConcentrationValue, 1, 4);
    }
    if (Model != TPLModel::ShallowFoundations) {
        integer("Reduction type of cone resistance", QcReductionType, 0, 2);
        // These limits hold until the product parameter table exists; ParameterLimits then
        // replaces both.
        double min = -1000, max = 1000;
        ParameterLimits("ExcavationDepth", min, max);
        real("Excavation level", "m", ExcavationLevel, min, max);
        // The excavation's size and distance are checked only for bearing piles with a reduction
        // other than standard (0).
        if (QcReductionType != 0 && Model == TPLModel::BearingPiles) {
            integer("Excavation width infinite", ExcavationWidthInfinite ? 1 : 0, 0, 1);
            if (!ExcavationWidthInfinite) real("Excavation width", "m", ExcavationWidth, 0, 10000);
            integer("Excavation length infinite", ExcavationLengthInfinite ? 1 : 0, 0, 1);
            if (!ExcavationLengthInfinite) real("Excavation length", "m", ExcavationLength, 0, 10000);
            double dmin = 0, dmax = 1000;
            ParameterLimits("DistanceEdgePile", dmin, dmax);
            real("Distance edge pile to excavation boundary", "m", DistanceEdgePileToExcavation, dmin, dmax);
        }
    }
    const int n = GetLayerCount();
    integer("Number of Layers", n, 1, count_limits::CalculationLayers.Max);
    if (n > 1 && !AreLayersDescending()) Messages += "Top level of layers must be strict decreasing!\r";
    // With a count outside the limits the layers are not checked one by one, so an oversized
    // profile yields one message on its count instead of one for each layer.
    if (count_limits::CalculationLayers.Allows(n) && n >= 1)
        for (int i = 0; i < n; ++i) {
            // Type 2 is the manual reduction, the only one for which the percentages entered per
            // layer are checked.
            ValidateLayer(i, QcReductionType == 2, m, Model);
            Messages += m;
        }
    // The heading is added last and only to an existing message, so an empty result still means a
    // valid profile.
    if (!Messages.empty()) Messages = GetName() + ": \r" + Messages;
}

void TPLGeometry1D::ValidateLayer(int Index, bool IsManual, std::string& Messages, TPLModel Model) const
{
    Messages.clear();
    const std::string undetermined = UIText(SGeometryUndetermined);
    // A layer still carrying the placeholder name gets this one message; its levels and other
    // values are not checked until it has a soil.
    if (GetMaterialName(Index) == undetermined) {
        Messages = "There is no real material assigned to this layer (Material = " + undetermined + ").\r";
    } else {
        std::string m;
        // With 12 soils the index must lie in 0..11. A name missing from the collection has no
        // index in that range and is reported here.
        CheckIntegerRange(MaterialIndex(Index), "Material", "", SoilCount() - 1, 0, m);
        Messages += m;
        CheckRealRange("Top level", "m", m, GetTopLevel(Index), 1000, -1000);
        Messages += m;
        if (Model != TPLModel::ShallowFoundations && IsManual) {
            CheckRealRange("Reduction of cone resistance", "%", m, GetQcReduction(Index), 100, 0);
            Messages += m;
        }
        // Excess pore pressures and the layer's OCR are checked for tension piles only; bearing
        // piles have the one OCR of the bearing layer, checked in Validate.
        if (Model == TPLModel::TensionPiles) {
            CheckRealRange("Excess pore pressure at top", "kN/m3", m, GetExcessPorePressureAtTop(Index), 1000,
                           -1000);
            Messages += m;
            CheckRealRange("Excess pore pressure at bottom", "kN/m3", m, GetExcessPorePressureAtBottom(Index),
                           1000, -1000);
            Messages += m;
            CheckRealRange("OCR value", "-", m, GetOCRValue(Index), 15, 1);
            Messages += m;
        }
    }
    // Counted from 1, like the layer headings in the file: index 0 is reported as "Layer (1)".
    if (!Messages.empty()) Messages = "Layer (" + std::to_string(Index + 1) + "): \r" + Messages;
}
