/*
 * Keeps a soil column in a fixed block of slots, where the leading run of slots with a material is
 * the column and its length is not stored. The length is counted again at each query, so giving or
 * removing one material can lengthen or shorten the column at once. Setters keep levels exactly as
 * given and rounding happens on reading, while the hit tests and the validity check work on the
 * stored values.
 */
#include "MKLayers.h"

#include <cmath>

#include "MKLanguage.h"
#include "MKSoilErrors.h"
#include "MKSoilSingletons.h"
#include "MKSoilStrings.h"

namespace {

double RoundToMillimetre(double value)
{
    return std::nearbyint(value * 1000.0) / 1000.0; // the default rounding mode: halves to even
}

} // namespace

TKLayers::TKLayers() : layers_(kMaxLayers) {}

std::unique_ptr<TKLayers> TKLayers::CreateCopy(const TKLayers* source)
{
    auto copy = std::make_unique<TKLayers>();
    copy->AssignLayers(source);
    return copy;
}

std::unique_ptr<TKObject> TKLayers::NewInstance() const
{
    return std::make_unique<TKLayers>();
}

TKLayers::TLayer& TKLayers::At(int layer)
{
    // The check must come before the subtraction and cast: layer 0 would otherwise become a huge
    // unsigned index.
    if (layer < 1 || layer > kMaxLayers) throw ESoilRangeError(kSoilRangeErrorText);
    return layers_[static_cast<std::size_t>(layer - 1)];
}

const TKLayers::TLayer& TKLayers::At(int layer) const
{
    if (layer < 1 || layer > kMaxLayers) throw ESoilRangeError(kSoilRangeErrorText);
    return layers_[static_cast<std::size_t>(layer - 1)];
}

void TKLayers::Clear()
{
    ClearLayers();
    columnX_ = 0.0;
    ColumnWidth = 10.0;
    OutlineWidth = 1;
    OutlineColor = 0;
    Grayed = false;
    Highlighted = false;
    WorldX = 0.0;
    WorldY = 0.0;
}

void TKLayers::ClearLayers()
{
    // The slots are overwritten, not removed, because At relies on the vector keeping kMaxLayers
    // elements.
    for (TLayer& l : layers_)
        l = TLayer{};
}

int TKLayers::GetLayerCount() const
{
    int n = 0;
    while (n < kMaxLayers) {
        const TLayer& l = layers_[static_cast<std::size_t>(n)];
        // Either an index or a name keeps a slot in use. With slots 1, 2 and 4 filled and 3 clear
        // the count is 2, so layer 4 stays stored but unused until slot 3 gets a material.
        if (l.MaterialIndex == -1 && l.MaterialName.empty()) break;
        ++n;
    }
    return n;
}

double TKLayers::GetTopLevel(int layer) const
{
    return RoundToMillimetre(At(layer).Top);
}

double TKLayers::GetBottomLevel(int layer) const
{
    return RoundToMillimetre(At(layer).Bottom);
}

void TKLayers::SetTopLevel(int layer, double level)
{
    At(layer).Top = level;
}

void TKLayers::SetBottomLevel(int layer, double level)
{
    At(layer).Bottom = level;
}

double TKLayers::GetColumnX() const
{
    return RoundToMillimetre(columnX_);
}

double TKLayers::GetBottomOfLayers() const
{
    return At(GetLayerCount()).Bottom; // layer 0 without used layers: the range error
}

bool TKLayers::ContainsPoint(double x, double level) const
{
    const int n = GetLayerCount();
    if (n == 0) return false;
    // The edges are swapped for a negative width so that left <= right: columnX_ 5 with width -10
    // spans -5 to 5.
    const double left = ColumnWidth >= 0 ? columnX_ : columnX_ + ColumnWidth;
    const double right = ColumnWidth >= 0 ? columnX_ + ColumnWidth : columnX_;
    if (x < left || x > right) return false;
    return level >= At(n).Bottom && level <= At(1).Top;
}

int TKLayers::LayerAtLevel(double level) const
{
    const int n = GetLayerCount();
    if (n == 0) return -1;
    if (level < At(n).Bottom || level > At(1).Top) return -1;
    // Searching from the top down is what gives a shared boundary to the upper layer.
    for (int i = 1; i <= n; ++i) {
        const TLayer& l = At(i);
        if (l.Bottom <= level && level <= l.Top) return i;
    }
    return -1;
}

std::string TKLayers::GetMaterialNameAtLevel(double level) const
{
    const int i = LayerAtLevel(level);
    if (i == -1) return UIText(SKSoilUndetermined);
    return At(i).MaterialName;
}

TColor TKLayers::FallbackLayerColor(std::int32_t materialIndex)
{
    static constexpr TColor kPalette[7] = {
        RGBColor(128, 128, 128), RGBColor(255, 0, 0),   RGBColor(255, 255, 0), RGBColor(0, 255, 0),
        RGBColor(0, 128, 0),     RGBColor(128, 128, 0), RGBColor(255, 0, 255)};
    std::int32_t i = materialIndex;
    // Index 11 becomes 10 % 8 + 1 = 3 and picks entry 1, red; index 9 becomes 1, which the next
    // line raises to 2, gray. That raise also keeps -1 and 0 from indexing before the palette.
    if (i > 8) i = (i - 1) % 8 + 1; // subtract 8 while above 8
    if (i < 2) i = 2;
    return kPalette[i - 2];
}

TColor TKLayers::GetLayerColor(int layer) const
{
    const TLayer& l = At(layer);
    TColor color = 0;
    if (!l.MaterialName.empty() && FindSoilCollectionColor(l.MaterialName, color)) return color;
    return FallbackLayerColor(l.MaterialIndex);
}

void TKLayers::AssignLayers(const TKLayers* source)
{
    Clear();
    if (source == nullptr) return;
    const int n = source->GetLayerCount();
    for (int i = 1; i <= n; ++i) {
        TLayer& l = At(i);
        // The rounding getters are used on purpose here, so a copied level can differ from the
        // stored source level by up to half a millimetre.
        l.Top = source->GetTopLevel(i);
        l.Bottom = source->GetBottomLevel(i);
        l.MaterialIndex = source->GetMaterialIndex(i);
        l.MaterialName = source->GetMaterialName(i);
    }
    WorldX = source->WorldX;
    WorldY = source->WorldY;
    ColumnWidth = source->ColumnWidth;
    OutlineWidth = source->OutlineWidth;
    OutlineColor = source->OutlineColor;
    Grayed = source->Grayed;
    Highlighted = source->Highlighted;
    columnX_ = source->GetColumnX();
}

double TKLayers::DistanceTo(double x, double y) const
{
    return std::hypot(WorldX - x, WorldY - y);
}

bool TKLayers::IsValid() const
{
    const int n = GetLayerCount();
    for (int i = 1; i <= n; ++i) {
        const TLayer& l = At(i);
        // The comparisons are written as negated conditions so that a NaN level makes the column
        // invalid.
        if (!(l.Top > l.Bottom)) return false;
        if (i >= 2) {
            const TLayer& above = At(i - 1);
            if (!(above.Top - kLevelTolerance > l.Top)) return false;
            // Only overlap is limited, so a gap is accepted. Below a bottom of -2, a top of -2 or
            // -3 passes, but -1.999 fails because -1.9995 is lower.
            if (!(above.Bottom + kLevelTolerance / 2 >= l.Top)) return false;
        }
        // An index below -1 without a name still counts as a used layer in GetLayerCount, so it is
        // rejected here.
        if (l.MaterialIndex < 0 && l.MaterialName.empty()) return false;
    }
    return true;
}

bool TKLayers::HasDeterminedMaterial() const
{
    const std::string& undetermined = UIText(SKSoilUndetermined);
    const int n = GetLayerCount();
    for (int i = 1; i <= n; ++i) {
        const std::string& name = At(i).MaterialName;
        if (!name.empty() && name != undetermined) return true;
    }
    return false;
}
