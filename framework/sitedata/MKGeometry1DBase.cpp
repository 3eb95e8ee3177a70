// The one-dimensional soil profile.
#include "MKGeometry1DBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "MKCPTTextUtils.h"
#include "MKNumbers.h"
#include "MKUtils.h"

const TSL SGeometryUndetermined = {"Onbepaald", "Undetermined", "Undetermined", "Indéterminé",
                                   "Undetermined"};

namespace {

// The level tolerance shared by profiles, layer sets and CPT interpretation.
constexpr double kLevelTolerance = 0.001;

} // namespace

TKGeometry1DBase::TKGeometry1DBase()
{
    SetDefaults();
}

TKGeometry1DBase::~TKGeometry1DBase() = default;

std::unique_ptr<TKObject> TKGeometry1DBase::NewInstance() const
{
    return std::make_unique<TKGeometry1DBase>();
}

// Range-checked access to one layer: a bad index throws instead of touching the array. In an empty
// profile every index fails.
TLayerData& TKGeometry1DBase::Layer(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Layers_.size()))
        throw EGeometryRangeError("Layer index " + std::to_string(Index) + " out of range 0.." +
                                  std::to_string(static_cast<int>(Layers_.size()) - 1));
    return Layers_[static_cast<std::size_t>(Index)];
}

const TLayerData& TKGeometry1DBase::Layer(int Index) const
{
    return const_cast<TKGeometry1DBase*>(this)->Layer(Index);
}

void TKGeometry1DBase::Assign(const TKObject& Source)
{
    TKObject::Assign(Source);
    const auto* src = dynamic_cast<const TKGeometry1DBase*>(&Source);
    if (!src || src == this) return;
    SetLayerCount(src->GetLayerCount());
    for (int i = 0; i < src->GetLayerCount(); ++i) {
        const TLayerData& from = src->Layer(i);
        // SetTopLevel may lower BottomLevel on the way, so the source's bottom is copied after
        // this loop. Identifiers stay with their index; layers added by the resize start with an
        // empty one.
        SetTopLevel(i, from.TopLevel);
        TLayerData& to = Layer(i);
        to.MaterialName = from.MaterialName;
        to.PlAtTop = from.PlAtTop;
        to.PlAtBottom = from.PlAtBottom;
        to.ExcessPorePressureAtTop = from.ExcessPorePressureAtTop;
        to.ExcessPorePressureAtBottom = from.ExcessPorePressureAtBottom;
        to.OCRValue = from.OCRValue;
    }
    LowerLimit = src->LowerLimit;
    UpperLimit = src->UpperLimit;
    PhreaticLevel = src->PhreaticLevel;
    HasPhreaticLevel = src->HasPhreaticLevel;
    BottomLevel = src->BottomLevel;
    XCoordinate = src->XCoordinate;
    YCoordinate = src->YCoordinate;
    ColumnLeft = src->ColumnLeft;
    ColumnRight = src->ColumnRight;
    InBetweenSandLayerId = src->InBetweenSandLayerId;
    InfiltrationLayerId = src->InfiltrationLayerId;
    BottomSandLayerId = src->BottomSandLayerId;
}

double TKGeometry1DBase::GetTopLevel(int Index) const
{
    return Layer(Index).TopLevel;
}

void TKGeometry1DBase::SetTopLevel(int Index, double Level)
{
    Layer(Index).TopLevel = Level;
    // Keeps the bottom from lying above the top just set: with the bottom at -10, a top of -12
    // pulls the bottom down to -12.
    if (BottomLevel >= Level) BottomLevel = Level;
}

double TKGeometry1DBase::GetLayerBottom(int Index) const
{
    // The last layer has no successor, so BottomLevel closes it. Indexes past the end get that
    // level too instead of an exception.
    if (Index >= GetLayerCount() - 1) return BottomLevel;
    return Layer(Index + 1).TopLevel;
}

// Adjoining layers share one stored level, so above the last layer this moves the top of the layer
// below.
void TKGeometry1DBase::SetLayerBottom(int Index, double Level)
{
    if (Index >= GetLayerCount() - 1)
        BottomLevel = Level;
    else
        Layer(Index + 1).TopLevel = Level;
}

std::string TKGeometry1DBase::GetMaterialName(int Index) const
{
    return Layer(Index).MaterialName;
}

void TKGeometry1DBase::SetMaterialName(int Index, const std::string& Name)
{
    Layer(Index).MaterialName = Name;
}

int TKGeometry1DBase::GetPlAtTop(int Index) const
{
    return Layer(Index).PlAtTop;
}

void TKGeometry1DBase::SetPlAtTop(int Index, int Value)
{
    Layer(Index).PlAtTop = Value;
}

int TKGeometry1DBase::GetPlAtBottom(int Index) const
{
    return Layer(Index).PlAtBottom;
}

void TKGeometry1DBase::SetPlAtBottom(int Index, int Value)
{
    Layer(Index).PlAtBottom = Value;
}

int TKGeometry1DBase::GetBoundaryCount() const
{
    return GetLayerCount() + 1;
}

void TKGeometry1DBase::SetBoundaryCount(int N)
{
    SetLayerCount(N - 1);
}

double TKGeometry1DBase::GetBoundaryLevel(int Index) const
{
    if (Index == GetLayerCount()) return BottomLevel;
    return Layer(Index).TopLevel;
}

// Stores the level without adjusting the neighbours or, as SetTopLevel does, BottomLevel.
// MoveBoundary limits the level first and then stores it here.
void TKGeometry1DBase::SetBoundaryLevel(int Index, double Level)
{
    if (Index == GetLayerCount())
        BottomLevel = Level;
    else
        Layer(Index).TopLevel = Level;
}

double TKGeometry1DBase::GetHighestLevel() const
{
    // All tops are compared, not just that of layer 0, because falling order is not enforced. An
    // empty profile gives BottomLevel.
    double result = BottomLevel;
    for (const TLayerData& l : Layers_)
        result = std::max(result, l.TopLevel);
    return result;
}

double TKGeometry1DBase::GetLowestLevel() const
{
    double result = BottomLevel;
    for (const TLayerData& l : Layers_)
        result = std::min(result, l.TopLevel);
    return result;
}

int TKGeometry1DBase::GetLayerCount() const
{
    return static_cast<int>(Layers_.size());
}

void TKGeometry1DBase::SetLayerCount(int N)
{
    if (N < 0) throw EGeometryRangeError("Layer count " + std::to_string(N) + " is negative");
    // A profile never holds more layers than its reader takes back.
    if (N > kMaxProfileLayers) throw EGeometryRangeError(TooManyText(count_limits::ProfileLayers, N));
    // Shrinking drops layers from the deep end. Growing may move the array, so references obtained
    // from Layer before this call must not be used afterwards.
    Layers_.resize(static_cast<std::size_t>(N));
}

int TKGeometry1DBase::GetLayerSoilKind(int Index) const
{
    return SoilKindOfName(Layer(Index).MaterialName);
}

int TKGeometry1DBase::SoilKindOfName(const std::string& Name) const
{
    struct Keyword {
        std::string_view Text;
        int Kind;
    };
    static constexpr std::array<Keyword, 10> keywords = {{{"SAND", 0},
                                                          {"ZAND", 0},
                                                          {"CLAY", 1},
                                                          {"KLEI", 1},
                                                          {"GRAVEL", 3},
                                                          {"GRIND", 3},
                                                          {"PEAT", 2},
                                                          {"VEEN", 2},
                                                          {"LEEM", 4},
                                                          {"LOAM", 4}}};
    const std::string upper = cpttext::UpperAscii(Name);
    int kind = -1;
    std::size_t best = std::string::npos;
    // The earliest position wins, not the table order: in "Clay, sandy" CLAY stands at 0 and SAND
    // at 6, giving kind 1. Matches inside longer words count too, so "Sandstone" gives 0.
    for (const Keyword& k : keywords) {
        std::size_t p = upper.find(k.Text);
        if (p != std::string::npos && (best == std::string::npos || p < best)) {
            best = p;
            kind = k.Kind;
        }
    }
    return kind;
}

int TKGeometry1DBase::GetLayerSoilCode(int Index) const
{
    return SoilCodeOfName(Layer(Index).MaterialName);
}

// The codes number the soils differently from the kinds: peat goes from 2 to 3, loam from 4 to 2.
// A name without a keyword gets 4.
int TKGeometry1DBase::SoilCodeOfName(const std::string& Name) const
{
    switch (SoilKindOfName(Name)) {
    case 0:
        return 5;
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 6;
    case 4:
        return 2;
    default:
        return 4;
    }
}

TColor TKGeometry1DBase::MaterialColor(const std::string& Name) const
{
    switch (SoilKindOfName(Name)) {
    case 0:
        return 0x0CFFEF;
    case 1:
        return 0xA9FFA1;
    case 2:
        return 0x6BFFF5;
    case 3:
        return 0x5007D9;
    case 4:
        return 0xCC947C;
    default:
        return 0xFFFFFF;
    }
}

void TKGeometry1DBase::CopyLayerData(int From, int To)
{
    const TLayerData& from = Layer(From);
    TLayerData& to = Layer(To);
    to.PlAtTop = from.PlAtTop;
    to.PlAtBottom = from.PlAtBottom;
    to.ExcessPorePressureAtTop = from.ExcessPorePressureAtTop;
    to.ExcessPorePressureAtBottom = from.ExcessPorePressureAtBottom;
    to.OCRValue = from.OCRValue;
}

void TKGeometry1DBase::ClearLayerData(int Index)
{
    TLayerData& l = Layer(Index);
    l.PlAtTop = 0;
    l.PlAtBottom = 0;
    l.ExcessPorePressureAtTop = 0.0;
    l.ExcessPorePressureAtBottom = 0.0;
    // A cleared layer has an OCR of 1, while one freshly made by SetLayerCount has 0, so the
    // inserting methods call ClearLayerData as well.
    l.OCRValue = 1.0;
}

void TKGeometry1DBase::SetDefaults()
{
    LowerLimit = -99999999.999;
    UpperLimit = 99999999.999;
    // Emptying first makes the resize build a fresh layer; otherwise the old layer 0 would survive
    // with its fields.
    Layers_.clear();
    SetLayerCount(1);
    BottomLevel = -10.0;
    TLayerData& l = Layers_[0];
    l.ID = "L0";
    l.TopLevel = 0.0;
    l.MaterialName = UIText(SGeometryUndetermined);
    ClearLayerData(0);
    ColumnLeft = -1.0;
    ColumnRight = 1.0;
    TKObject::SetName("New Profile");
}

double TKGeometry1DBase::GetExcessPorePressureAtTop(int Index) const
{
    return Layer(Index).ExcessPorePressureAtTop;
}

void TKGeometry1DBase::SetExcessPorePressureAtTop(int Index, double Value)
{
    Layer(Index).ExcessPorePressureAtTop = Value;
}

double TKGeometry1DBase::GetExcessPorePressureAtBottom(int Index) const
{
    return Layer(Index).ExcessPorePressureAtBottom;
}

void TKGeometry1DBase::SetExcessPorePressureAtBottom(int Index, double Value)
{
    Layer(Index).ExcessPorePressureAtBottom = Value;
}

double TKGeometry1DBase::GetOCRValue(int Index) const
{
    return Layer(Index).OCRValue;
}

void TKGeometry1DBase::SetOCRValue(int Index, double Value)
{
    Layer(Index).OCRValue = Value;
}

void TKGeometry1DBase::SetLayerId(int Index, const std::string& Id)
{
    Layer(Index).ID = Id;
}

std::string TKGeometry1DBase::GetLayerId(int Index) const
{
    if (Index < 0 || Index >= GetLayerCount()) return {};
    return Layers_[static_cast<std::size_t>(Index)].ID;
}

int TKGeometry1DBase::IndexOfLayerId(const std::string& Id) const
{
    int result = -1;
    for (int i = 0; i < GetLayerCount(); ++i) {
        if (!SameTextAscii(Layers_[static_cast<std::size_t>(i)].ID, Id)) continue;
        // The search runs on after a hit so that a second layer with the same identifier is
        // noticed.
        if (result >= 0) throw EGeometryError("Duplicate Layer Id \"" + Id + "\"");
        result = i;
    }
    return result;
}

// Inserting and deleting move layer contents between indexes but not their identifiers; this makes
// identifiers match the positions again.
void TKGeometry1DBase::RenumberLayerIds()
{
    for (int i = 0; i < GetLayerCount(); ++i)
        Layers_[static_cast<std::size_t>(i)].ID = "L" + std::to_string(i);
}

TColor TKGeometry1DBase::GetLayerColor(int Index) const
{
    return MaterialColor(Layer(Index).MaterialName);
}

int TKGeometry1DBase::LayerAtPoint(double X, double Level) const
{
    const int count = GetLayerCount();
    if (count == 0 || X <= ColumnLeft || X >= ColumnRight || Level <= BottomLevel ||
        Level >= Layers_[0].TopLevel)
        return -1;
    // The last layer is the answer unless a pair of tops encloses the level. With tops 0, -2, -5
    // and bottom -10, level -3 lies between tops 1 and 2 and gives 1, while -7 matches no pair and
    // gives 2.
    int result = count - 1;
    for (int i = 1; i < count; ++i)
        if (Layers_[static_cast<std::size_t>(i)].TopLevel < Level &&
            Level < Layers_[static_cast<std::size_t>(i - 1)].TopLevel)
            result = i - 1;
    return result;
}

void TKGeometry1DBase::ShiftLayer(int From, int To)
{
    Layer(To).TopLevel = Layer(From).TopLevel;
    Layer(To).MaterialName = Layer(From).MaterialName;
    CopyLayerData(From, To);
}

// Above the top, or in an empty profile, the new layer becomes layer 0. Below the bottom it is
// appended and the profile deepened to Level. In between it takes the lower part of the layer it
// cuts, and the upper part keeps its material and data.
int TKGeometry1DBase::InsertBoundary(const std::string& MaterialName, const std::string& Id, double Level)
{
    const int count = GetLayerCount();
    int p;
    if (count == 0 || Level > Layers_[0].TopLevel) {
        p = 0;
    } else if (Level < BottomLevel) {
        double top = BottomLevel;
        // If the last layer is thinner than the tolerance, the new one starts 0.01 below the
        // bottom and is at least 0.01 thick. With last top and bottom at -10 and Level -10.005, it
        // runs from -10.01 to -10.02.
        if (std::fabs(top - Layers_[static_cast<std::size_t>(count - 1)].TopLevel) < kLevelTolerance) {
            top = BottomLevel - 0.01;
            Level = std::min(Level, top - 0.01);
        }
        SetLayerCount(count + 1);
        TLayerData& l = Layers_[static_cast<std::size_t>(count)];
        l.TopLevel = top;
        ClearLayerData(count);
        l.MaterialName = MaterialName;
        l.ID = Id;
        BottomLevel = Level;
        return count;
    } else {
        p = count;
        // Climbs past the tops below Level. With tops 0, -2, -5 and Level -3, p goes from 3 to 2
        // and the new layer runs from -3 to -5. A Level equal to a top stops beneath that layer,
        // leaving it without thickness.
        while (p > 0 && Level > Layers_[static_cast<std::size_t>(p - 1)].TopLevel)
            --p;
    }
    SetLayerCount(count + 1);
    // Runs from the deep end upwards so that each layer is copied before its slot is overwritten.
    for (int k = count; k >= p + 1; --k)
        ShiftLayer(k - 1, k);
    TLayerData& l = Layers_[static_cast<std::size_t>(p)];
    l.TopLevel = Level;
    ClearLayerData(p);
    l.MaterialName = MaterialName;
    l.ID = Id;
    return p;
}

bool TKGeometry1DBase::MoveBoundary(int Index, double& Level)
{
    // Handled before the range check, which would reject -2. The phreatic level must lie strictly
    // between the limits but may cross layer boundaries; HasPhreaticLevel is not touched.
    if (Index == -2) {
        if (LowerLimit < Level && Level < UpperLimit) {
            PhreaticLevel = Level;
            return true;
        }
        return false;
    }
    const int count = GetLayerCount();
    if (Index < 0 || Index > count)
        throw EGeometryRangeError("Boundary index " + std::to_string(Index) + " out of range 0.." +
                                  std::to_string(count));
    // A boundary stays 0.001 short of the boundaries above and below it; the bottom stays
    // below the top of the last layer.
    if (Index > 0) Level = std::min(Level, GetBoundaryLevel(Index - 1) - kLevelTolerance);
    if (Index < count) Level = std::max(Level, GetBoundaryLevel(Index + 1) + kLevelTolerance);
    // Where constraints conflict the later step wins: the lower neighbour over the upper, the
    // limits over both. With tops 0, -2, -5, moving boundary 1 to level 1 gives -0.001. LowerLimit
    // must not exceed UpperLimit, as std::clamp requires.
    Level = std::clamp(Level, LowerLimit, UpperLimit);
    if (GetBoundaryLevel(Index) == Level) return false;
    SetBoundaryLevel(Index, Level);
    return true;
}

void TKGeometry1DBase::DeleteLayer(int Index)
{
    const int count = GetLayerCount();
    Layer(Index); // range check
    // The last layer is not removed: it only loses its material name and keeps its levels and
    // data.
    if (Index == count - 1) {
        Layers_[static_cast<std::size_t>(Index)].MaterialName.clear();
        return;
    }
    // Everything below the deleted layer moves up one index, tops included, so the layer above
    // grows into the gap: with tops 0, -2, -5, deleting layer 1 leaves 0 and -5. Deleting layer 0
    // lowers the top of the profile instead.
    for (int k = Index; k <= count - 2; ++k) {
        Layer(k).MaterialName = Layer(k + 1).MaterialName;
        CopyLayerData(k + 1, k);
    }
    Layer(count - 1).MaterialName.clear();
    ClearLayerData(count - 1);
    for (int k = Index; k <= count - 2; ++k)
        Layer(k).TopLevel = Layer(k + 1).TopLevel;
    SetLayerCount(count - 1);
}

// Inserts by index without comparing TopLevel with the neighbours or BottomLevel, so the caller
// must supply a level that keeps the tops falling. The new layer takes over the identifier already
// stored at that index; appended at the end it has none.
void TKGeometry1DBase::InsertLayer(int Index, const std::string& MaterialName, double TopLevel,
                                   double ExcessPorePressureAtTop, double ExcessPorePressureAtBottom,
                                   double OCRValue)
{
    const int count = GetLayerCount();
    if (Index < 0 || Index > count)
        throw EGeometryRangeError("Layer index " + std::to_string(Index) + " out of range 0.." +
                                  std::to_string(count));
    SetLayerCount(count + 1);
    for (int k = count; k >= Index + 1; --k)
        ShiftLayer(k - 1, k);
    ClearLayerData(Index);
    TLayerData& l = Layers_[static_cast<std::size_t>(Index)];
    l.MaterialName = MaterialName;
    l.TopLevel = TopLevel;
    l.ExcessPorePressureAtTop = ExcessPorePressureAtTop;
    l.ExcessPorePressureAtBottom = ExcessPorePressureAtBottom;
    l.OCRValue = OCRValue;
    l.PlAtTop = 0;
    l.PlAtBottom = 0;
}

// ---- text form -------------------------------------------------------------------------------

void TKGeometry1DBase::WriteToText(TKTextWriter& F)
{
    const int count = GetLayerCount();
    F.WriteLine(IntToStr(count));
    for (const TLayerData& l : Layers_) {
        F.WriteLine(StrReal(l.TopLevel, 13, 3));
        F.WriteLine(l.MaterialName);
    }
    // Adding 1 makes the code odd, which ReadFromText takes as a phreatic level being present. The
    // level line is written either way, so the lines after it keep their place.
    F.WriteLine(IntToStr(4 + (HasPhreaticLevel ? 1 : 0)));
    F.WriteLine(StrReal(PhreaticLevel, 13, 3));
    F.WriteLine(StrReal(BottomLevel, 13, 3));
    F.WriteLine(StrReal(XCoordinate, 13, 3));
    F.WriteLine(StrReal(YCoordinate, 13, 3));
    for (const TLayerData& l : Layers_) {
        F.WriteLine(IntToStr(l.PlAtTop));
        F.WriteLine(IntToStr(l.PlAtBottom));
        F.WriteLine(StrReal(l.ExcessPorePressureAtTop));
        F.WriteLine(StrReal(l.ExcessPorePressureAtBottom));
        F.WriteLine(StrReal(l.OCRValue));
    }
}

void TKGeometry1DBase::ReadFromText(TKTextReader& F)
{
    const int count = F.ReadlnInteger();
    // Checked here as well as in SetLayerCount so that the message can say where in the text the
    // count stands.
    if (count < 0 || count > kMaxProfileLayers)
        throw EGeometryError("Number of layers " + std::to_string(count) + " out of range 0.." +
                             std::to_string(kMaxProfileLayers) + " (" + F.Where() + ")");
    // Layers that already exist are reused, so their identifiers survive the read; the text
    // carries none.
    SetLayerCount(count);
    for (int i = 0; i < count; ++i) {
        Layers_[static_cast<std::size_t>(i)].TopLevel = F.ReadlnDouble();
        Layers_[static_cast<std::size_t>(i)].MaterialName = F.ReadLine();
    }
    const int code = F.ReadlnInteger();
    HasPhreaticLevel = code == 1 || code == 3 || code == 5;
    PhreaticLevel = F.ReadlnDouble();
    BottomLevel = F.ReadlnDouble();
    XCoordinate = F.ReadlnDouble();
    YCoordinate = F.ReadlnDouble();
    // Codes up to 1 end with Y. Codes 2 and 3 add the two line numbers per layer, and from 4 on
    // the pressures and the OCR follow as well.
    if (code > 1) {
        for (int i = 0; i < count; ++i) {
            TLayerData& l = Layers_[static_cast<std::size_t>(i)];
            l.PlAtTop = F.ReadlnInteger();
            l.PlAtBottom = F.ReadlnInteger();
            if (code > 3) {
                l.ExcessPorePressureAtTop = F.ReadlnDouble();
                l.ExcessPorePressureAtBottom = F.ReadlnDouble();
                l.OCRValue = F.ReadlnDouble();
            }
        }
    }
}
