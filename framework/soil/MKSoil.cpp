/*
 * Fills a soil's parameters with defaults, gives access to them by name and derives porosity and
 * void ratio. Field descriptions link a name to a member pointer and a kind; the default filling
 * and the by-name methods switch on that kind, so a new kind needs a case in each of them.
 * Registry defaults are read once per generation of the soil modules into a shared set, from which
 * each new soil is filled. The numbered groups are separate fields chosen by a switch, not arrays.
 */
#include "MKSoil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKSoilDefinition.h"
#include "MKSoilErrors.h"
#include "MKSoilParameters.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace {

constexpr double kUnitWeightWater = 9.81; // kN/m3

// The position in this list is the code stored in SoilSoilType, so reordering or inserting names
// changes the meaning of stored soils. The two lists below work the same way.
const char* const kSoilTypeNames[] = {"Gravel", "Sand",         "Loam",       "Clay",
                                      "Peat",   "Tertiaryclay", "Sandy Loam", "Clayey Sand"};
const char* const kHorizontalBehaviourNames[] = {"Surface", "Stiff", "Elastic", "Foundation"};
const char* const kGrainTypeNames[] = {"Fine", "Coarse"};

std::int32_t RoundToInt32(double value)
{
    // NaN compares false with both limits below and would reach the cast, so it has to be stopped
    // first.
    if (!std::isfinite(value)) throw ESoilRangeError(kSoilRangeErrorText);
    const double r = std::nearbyint(value); // halves to even
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        throw ESoilRangeError(kSoilRangeErrorText);
    return static_cast<std::int32_t>(r);
}

// The fields without a parameter line: they take their registry defaults and are copied along.
double TKSoilFields::*const kDoublesWithoutLine[] = {&TKSoilFields::SoilLinearPriCompIndex,
                                                     &TKSoilFields::SoilLinearSecCompIndex,
                                                     &TKSoilFields::SoilLinearSecCompRate};
// Paired by position with the member pointers above; both lists must keep the same order and
// length.
const char* const kDoublesWithoutLineNames[] = {"SoilLinearPriCompIndex", "SoilLinearSecCompIndex",
                                                "SoilLinearSecCompRate"};

} // namespace

// Counts characters but cuts at a byte position, so a multi-byte character is never split. A text
// of 30 two-byte letters keeps 25 letters, which are 50 bytes.
std::string TKSoil::CutTableName(std::string_view text)
{
    std::size_t pos = 0;
    for (int n = 0; n < kTableNameLength && pos < text.size(); ++n) {
        ++pos; // whole UTF-8 characters: continuation bytes go with their lead byte
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return std::string(text.substr(0, pos));
}

TKSoil::TKSoil()
{
    SetDefaults();
}

std::unique_ptr<TKSoil> TKSoil::CreateCopy(const TKSoil* source)
{
    auto soil = std::make_unique<TKSoil>();
    if (source != nullptr) soil->Assign(*source);
    return soil;
}

std::unique_ptr<TKObject> TKSoil::NewInstance() const
{
    return std::make_unique<TKSoil>();
}

namespace {

// Calls Visit(member, name) for every field a new soil takes from the registry.
template <class TVisit> void ForEachDefaultField(TVisit&& Visit)
{
    // Both passes of SetDefaults, reading the registry and filling the soil, use this one walk, so
    // they cover the same fields. The visitor must be generic because the member pointer's type
    // changes with the kind.
    for (const TSoilField& f : SoilLineFields()) {
        switch (f.Kind) {
        case TSoilFieldKind::Double:
            Visit(f.DoubleField, f.Name);
            break;
        case TSoilFieldKind::Boolean:
            Visit(f.BooleanField, f.Name);
            break;
        case TSoilFieldKind::Enumeration:
            Visit(f.EnumerationField, f.Name);
            break;
        case TSoilFieldKind::Integer:
            Visit(f.IntegerField, f.Name);
            break;
        case TSoilFieldKind::Text:
            Visit(f.TextField, f.Name);
            break;
        }
    }
    for (std::size_t i = 0; i < std::size(kDoublesWithoutLine); ++i)
        Visit(kDoublesWithoutLine[i], kDoublesWithoutLineNames[i]);
    Visit(&TKSoilFields::SoilStressTableNr, "SoilStressTableNr");
    Visit(&TKSoilFields::SoilBondStressTableNr, "SoilBondStressTableNr");
}

// The registry's default of a field of each kind.
double DefaultOf(const TKSoilParameters& P, double TKSoilFields::*, const char* Name)
{
    return P.GetDefaultFloat(Name);
}
// The unnamed member pointer only selects the overload, so the field's type decides which registry
// getter is used.
bool DefaultOf(const TKSoilParameters& P, bool TKSoilFields::*, const char* Name)
{
    return P.GetDefaultBoolean(Name);
}
std::int8_t DefaultOf(const TKSoilParameters& P, std::int8_t TKSoilFields::*, const char* Name)
{
    return static_cast<std::int8_t>(P.GetDefaultInteger(Name));
}
std::int32_t DefaultOf(const TKSoilParameters& P, std::int32_t TKSoilFields::*, const char* Name)
{
    return P.GetDefaultInteger(Name);
}
std::string DefaultOf(const TKSoilParameters& P, std::string TKSoilFields::*, const char* Name)
{
    // Cut here as well, so that a default table name obeys the same length limit.
    return TKSoil::CutTableName(P.GetDefault(Name));
}

} // namespace

void TKSoil::SetDefaults()
{
    const TKSoilParameters& p = SoilParameters();
    SetName("");
    definition_ = nullptr;
    readError_.clear();
    // Each default looked up by its name costs far more than a copy (a standard soil table of a
    // few hundred soils is made at every CPT import): the registry's defaults are read once per
    // start of the soil modules, whose registry does not change while they run.
    static std::mutex mutex;
    // Zero stands for "nothing read yet", so this relies on the generation number being other than
    // 0 once the modules run.
    static std::uint64_t readFor = 0;
    static TKSoilFields defaults;
    const std::uint64_t generation = SoilSingletonsGeneration();
    // Held to the end of the method, because the copy out of the shared defaults also needs
    // protection: another thread could be replacing their strings.
    const std::lock_guard<std::mutex> lock(mutex);
    if (readFor != generation) {
        // Read into a local set first. If a lookup throws, the shared defaults and readFor stay as
        // they were and the next soil tries again.
        TKSoilFields fresh;
        ForEachDefaultField([&](auto Member, const char* Name) { fresh.*Member = DefaultOf(p, Member, Name); });
        defaults = fresh;
        readFor = generation;
    }
    TKSoilFields& fields = *this;
    ForEachDefaultField([&](auto Member, const char*) { fields.*Member = defaults.*Member; });
    // Set after the loop so that this colour wins over a registry default for the same field.
    SoilColor = static_cast<std::int32_t>(GetDefaultColor(1));
}

void TKSoil::Assign(const TKObject& source)
{
    // The cast on a pointer gives null for another type, so the error is raised before this soil
    // is changed.
    const auto* soil = dynamic_cast<const TKSoil*>(&source);
    if (soil == nullptr) throw ESoilInvalidCast(kSoilInvalidCastText);
    if (soil == this) return;
    TKObject::Assign(source);
    definition_ = soil->definition_;
    // Copies the whole parameter base in one assignment, so a field added to TKSoilFields is
    // copied without a change here.
    static_cast<TKSoilFields&>(*this) = static_cast<const TKSoilFields&>(*soil);
}

// ---- By-name access ------------------------------------------------------------------------------------

void TKSoil::SetValueByName(std::string_view name, int version, double value)
{
    // Writing and reading look names up through different functions, so a name accepted by one
    // need not be accepted by the other.
    const TSoilField* f = FindSoilValueField(name);
    if (f == nullptr) return;
    TKSoilFields& fields = *this;
    switch (f->Kind) {
    case TSoilFieldKind::Double:
        fields.*f->DoubleField = value;
        break;
    case TSoilFieldKind::Boolean:
        // NaN and infinity have no rounded truth value and raise the error before the field
        // changes.
        if (!std::isfinite(value)) throw EConvertError("Invalid floating point operation");
        fields.*f->BooleanField = std::nearbyint(value) != 0.0; // rounded halves to even
        // The rounding decides: 0.5 becomes 0 and gives false, while 0.6, 2 and -1 give true.
        break;
    case TSoilFieldKind::Enumeration: {
        std::int64_t rounded = RoundHalfEven(value);
        if (f->EnumerationField == &TKSoilFields::SoilPreconIsotacheType && version <= 1000 && rounded == 1)
            rounded = 2; // files before version 1001 had the codes of POP and Pc the other way round
        // Masking replaces a range error here: 256 is stored as 0, 300 as 44 and 255 as -1. The
        // names of codes must therefore cope with values outside their lists.
        fields.*f->EnumerationField = static_cast<std::int8_t>(static_cast<std::uint8_t>(rounded & 0xFF));
        break;
    }
    case TSoilFieldKind::Integer:
        // The conversion throws before the assignment, so the old value survives an out-of-range
        // input.
        fields.*f->IntegerField = RoundToInt32(value);
        break;
    case TSoilFieldKind::Text:
        break; // the table names have no numeric access
    }
}

double TKSoil::GetValueByName(std::string_view name, bool oneBased) const
{
    const TSoilField* f = FindSoilReadableField(name);
    if (f == nullptr) return 0.0;
    const TKSoilFields& fields = *this;
    switch (f->Kind) {
    case TSoilFieldKind::Double:
        return fields.*f->DoubleField;
    case TSoilFieldKind::Boolean:
        return fields.*f->BooleanField ? 1.0 : 0.0;
    case TSoilFieldKind::Integer:
        return fields.*f->IntegerField;
    case TSoilFieldKind::Enumeration: {
        const std::int8_t stored = fields.*f->EnumerationField;
        // This field returns an option code whatever oneBased says. The code is not the stored
        // value: stored 0 reads as 1 and stored 1 as 3, so a result from here must not be passed
        // back to SetValueByName unchanged.
        if (f->EnumerationField == &TKSoilFields::SoilPreconIsotacheType) {
            switch (stored) {
            case 0:
                return 1.0;
            case 1:
                return 3.0;
            case 2:
                return 2.0;
            default:
                return 0.0;
            }
        }
        // A stored 3 reads as 3, or as 4 with oneBased, which suits lists numbered from 1.
        return stored + (oneBased ? 1.0 : 0.0);
    }
    case TSoilFieldKind::Text:
        break;
    }
    return 0.0;
}

// ---- Names of codes ------------------------------------------------------------------------------------

std::string TKSoil::GetSoilTypeName() const
{
    // Both bounds are needed because the stored code is a signed byte and can be negative.
    if (SoilSoilType < 0 || SoilSoilType >= static_cast<int>(std::size(kSoilTypeNames))) return {};
    return kSoilTypeNames[SoilSoilType];
}

void TKSoil::SetSoilTypeByName(std::string_view text)
{
    // The names are all different, so at most one matches although the loop runs on. Case and
    // spaces count: "sand" leaves the type unchanged.
    for (std::size_t i = 0; i < std::size(kSoilTypeNames); ++i)
        if (text == kSoilTypeNames[i]) SoilSoilType = static_cast<std::int8_t>(i);
}

std::string TKSoil::GetHorizontalBehaviourName() const
{
    const int v = SoilHorizontalBehaviourType;
    if (v < 0 || v >= static_cast<int>(std::size(kHorizontalBehaviourNames))) return {};
    return kHorizontalBehaviourNames[v];
}

std::string TKSoil::GetGrainTypeName() const
{
    const int v = SoilGrainType;
    if (v < 0 || v >= static_cast<int>(std::size(kGrainTypeNames))) return {};
    return kGrainTypeNames[v];
}

// ---- Derived values ------------------------------------------------------------------------------------

void TKSoil::CalculatePorosityAndVoidRatio()
{
    const TKSoilParameters& p = SoilParameters();
    // With wet 20 and dry 17 the porosity is 3 / 9.81 = 0.306 and the void ratio 0.306 / 0.694 =
    // 0.441, if the limits allow both.
    SoilPorosity = (SoilGamWet - SoilGamDry) / kUnitWeightWater;
    // Clamped before the void ratio is derived, so the ratio follows from the limited porosity. A
    // dry weight above the wet one gives a negative value, which is raised to the minimum.
    SoilPorosity = std::max(SoilPorosity, p.GetMinimumFloat("SoilPorosity"));
    SoilPorosity = std::min(SoilPorosity, p.GetMaximumFloat("SoilPorosity"));
    // For a porosity within 1e-8 of 1 the division is skipped; the void ratio then keeps its
    // earlier value and is only clamped below.
    if (std::fabs(1.0 - SoilPorosity) > 1e-8) SoilInitialVoidRatio = SoilPorosity / (1.0 - SoilPorosity);
    SoilInitialVoidRatio = std::max(SoilInitialVoidRatio, p.GetMinimumFloat("SoilInitialVoidRatio"));
    SoilInitialVoidRatio = std::min(SoilInitialVoidRatio, p.GetMaximumFloat("SoilInitialVoidRatio"));
}

// ---- Indexed groups ------------------------------------------------------------------------------------

double TKSoil::GetLam(int i) const
{
    // Numbering starts at 1 here. The 0.0 for another index looks the same as a stored 0.0, so
    // callers must keep to the range themselves.
    switch (i) {
    case 1:
        return SoilLam1;
    case 2:
        return SoilLam2;
    case 3:
        return SoilLam3;
    default:
        return 0.0;
    }
}

// Must map numbers to fields exactly as GetLam does; the same holds for each get and set pair
// below.
void TKSoil::SetLam(int i, double v)
{
    switch (i) {
    case 1:
        SoilLam1 = v;
        break;
    case 2:
        SoilLam2 = v;
        break;
    case 3:
        SoilLam3 = v;
        break;
    default:
        break;
    }
}

double TKSoil::GetKb(int i) const
{
    // This group starts at 0 and has five entries, unlike the Lam group.
    switch (i) {
    case 0:
        return SoilKb0;
    case 1:
        return SoilKb1;
    case 2:
        return SoilKb2;
    case 3:
        return SoilKb3;
    case 4:
        return SoilKb4;
    default:
        return 0.0;
    }
}

void TKSoil::SetKb(int i, double v)
{
    switch (i) {
    case 0:
        SoilKb0 = v;
        break;
    case 1:
        SoilKb1 = v;
        break;
    case 2:
        SoilKb2 = v;
        break;
    case 3:
        SoilKb3 = v;
        break;
    case 4:
        SoilKb4 = v;
        break;
    default:
        break;
    }
}

double TKSoil::GetKo(int i) const
{
    // Same numbering as the Kb group, so one index from 0 to 4 can address both.
    switch (i) {
    case 0:
        return SoilKo0;
    case 1:
        return SoilKo1;
    case 2:
        return SoilKo2;
    case 3:
        return SoilKo3;
    case 4:
        return SoilKo4;
    default:
        return 0.0;
    }
}

void TKSoil::SetKo(int i, double v)
{
    switch (i) {
    case 0:
        SoilKo0 = v;
        break;
    case 1:
        SoilKo1 = v;
        break;
    case 2:
        SoilKo2 = v;
        break;
    case 3:
        SoilKo3 = v;
        break;
    case 4:
        SoilKo4 = v;
        break;
    default:
        break;
    }
}

double TKSoil::GetCurKb(int i) const
{
    // Only 1 to 3 exist here. A loop over 0 to 4 that suits GetKb would read 0.0 at both ends.
    switch (i) {
    case 1:
        return SoilCurKb1;
    case 2:
        return SoilCurKb2;
    case 3:
        return SoilCurKb3;
    default:
        return 0.0;
    }
}

void TKSoil::SetCurKb(int i, double v)
{
    // Indexes 0 and 4, valid for SetKb, are dropped here without an error.
    switch (i) {
    case 1:
        SoilCurKb1 = v;
        break;
    case 2:
        SoilCurKb2 = v;
        break;
    case 3:
        SoilCurKb3 = v;
        break;
    default:
        break;
    }
}

double TKSoil::GetCurKo(int i) const
{
    // Numbered like the CurKb group, so an index from 1 to 3 fits both.
    switch (i) {
    case 1:
        return SoilCurKo1;
    case 2:
        return SoilCurKo2;
    case 3:
        return SoilCurKo3;
    default:
        return 0.0;
    }
}

void TKSoil::SetCurKo(int i, double v)
{
    // The value is stored as given, without a check against the registry limits, as in the other
    // indexed setters.
    switch (i) {
    case 1:
        SoilCurKo1 = v;
        break;
    case 2:
        SoilCurKo2 = v;
        break;
    case 3:
        SoilCurKo3 = v;
        break;
    default:
        break;
    }
}
