// The foundation type record: defaults, copying, names of the coded values, program-defined
// labels and the properties that follow from the pile type codes.
#include "PLBearingPileType.h"

#include <array>
#include <cmath>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "PLBearingPileTypeTables.h"
#include "PLStrings.h"

namespace {

// A five-language text of this record: Dutch in slot 0, English in slot 1, the rest empty.
TSL DutchEnglish(const char* dutch, const char* english)
{
    return TSL{dutch, english, "", "", ""};
}

// The language is checked before the code, so a bad language raises an error even when the code is
// outside the table. count bounds the access and must not exceed the length of table.
std::string NameFromTable(const PLTypeTables::TNamePair* table, int count, int code, int language)
{
    CheckLanguage(language);
    if (code < 0 || code >= count) return {};
    const TSL text = DutchEnglish(table[code].Dutch, table[code].English);
    return SLText(text, language);
}

// Millimetres of a length in metres, rounded to the nearest integer.
long long Millimetres(double metres)
{
    const double mm = metres * 1000.0;
    // NaN, infinities and values near the limit of long long (about 9.22e18) give 0, because
    // converting them would be undefined. Otherwise a tie goes to the even neighbour: 0.2205 m is
    // 220.5 mm and becomes 220.
    if (!std::isfinite(mm) || std::fabs(mm) > 9.0e18) return 0;
    return RoundHalfEven(mm);
}

std::string OneValue(const std::string& keyword, double a)
{
    // The keyword is joined outside the format string, so its characters are not read as format
    // codes.
    return keyword + FormatPoint(" %d", {Millimetres(a)});
}

std::string TwoValues(const std::string& keyword, double a, double b)
{
    return keyword + FormatPoint(" %dx%d", {Millimetres(a), Millimetres(b)});
}

// For these two codes the record's own fields replace the table values. Code 27 is not among them.
bool IsUserCode(int code)
{
    return code == kPileTypeUserVibrating || code == kPileTypeUserLowVibrating;
}

} // namespace

// The name goes straight to the base class, past the encoding check and the cut in SetName, which
// a short ASCII constant does not need.
TPLBearingPileType::TPLBearingPileType()
{
    // The member initialisers hold the defaults of the record.
    TKObject::SetName(kDefaultName);
}

TPLBearingPileType::~TPLBearingPileType() = default;

// Assign keeps the events of its target, and a fresh record has none, so the copy does not call
// back into the owner of Source.
std::unique_ptr<TPLBearingPileType> TPLBearingPileType::CreateCopy(const TPLBearingPileType* Source)
{
    auto copy = std::make_unique<TPLBearingPileType>();
    if (Source) copy->Assign(*Source);
    return copy;
}

// Gives code that holds just a TKObject an empty record of the right type; nothing is copied from
// this one.
std::unique_ptr<TKObject> TPLBearingPileType::NewInstance() const
{
    return std::make_unique<TPLBearingPileType>();
}

void TPLBearingPileType::SetDefaults()
{
    // A default record; the index, the text-output flag and the events of this one stay.
    TNameChangedEvent nameChanged = std::move(OnNameChanged);
    // The events are moved out first, because the assignment below replaces them with the empty
    // ones of a new record.
    TMakeUniqueNameEvent makeUnique = std::move(OnMakeUniqueName);
    const int index = GetIndex();
    const bool skip = GetSkipTextIO();
    *this = TPLBearingPileType();
    SetIndex(index);
    SetSkipTextIO(skip);
    OnNameChanged = std::move(nameChanged);
    OnMakeUniqueName = std::move(makeUnique);
}

// Takes the index from Source, whereas SetDefaults keeps its own. The text-output flag and the
// events stay those of the target.
void TPLBearingPileType::Assign(const TKObject& Source)
{
    // The pointer form of the cast gives null for another type, so the error is raised before any
    // field has changed.
    const auto* source = dynamic_cast<const TPLBearingPileType*>(&Source);
    if (!source)
        throw EPLBearingPileTypeError("A foundation type can only be assigned from a foundation type");
    if (source == this) return;
    TNameChangedEvent nameChanged = std::move(OnNameChanged);
    TMakeUniqueNameEvent makeUnique = std::move(OnMakeUniqueName);
    const bool skip = GetSkipTextIO();
    *this = *source; // every field, the name and the index
    // The assignment has also copied the flag and events of Source; these lines put the target's
    // own back.
    SetSkipTextIO(skip);
    OnNameChanged = std::move(nameChanged);
    OnMakeUniqueName = std::move(makeUnique);
}

void TPLBearingPileType::SetName(const std::string& Value)
{
    // Checked before anything is stored, so a refused name leaves the old one in place.
    if (auto bad = TKTextEncoding::FindUnencodable(Value))
        throw EPLBearingPileTypeError(
            FormatPoint(UIText(SPLNameNotStorable), {"\"" + Value + "\"", TKTextEncoding::Describe(*bad)}));
    // Cut by characters, not by UTF-8 bytes: in Windows-1252 every character is one byte.
    const std::string single = TKTextEncoding::Utf8ToWindows1252(Value);
    // Sixty accented letters take 120 bytes in UTF-8 but 60 here, so they are not cut. Trimming
    // comes last, which means leading blanks still count towards the 99.
    TKObject::SetName(Trim(TKTextEncoding::Windows1252ToUtf8(FitToWidth(single, 99))));
}

void TPLBearingPileType::DoNameChanged(const std::string& NewName)
{
    // Calling an empty std::function would throw, hence the test.
    if (OnNameChanged) OnNameChanged(this, NewName);
}

// The handler may rewrite Name in place. Without a handler the name comes back unchanged.
void TPLBearingPileType::DoMakeNameUnique(std::string& Name)
{
    if (OnMakeUniqueName) OnMakeUniqueName(this, Name);
}

// ---- Names -----------------------------------------------------------------------------------------------

std::string TPLBearingPileType::GetPileTypeName(int Code, int Language)
{
    // Follows the rules of NameFromTable, but reads the pile type table, whose rows also hold the
    // curve, the material and the tension factor.
    CheckLanguage(Language);
    if (Code < 0 || Code >= kPileTypeCodeCount) return {};
    return SLText(
        DutchEnglish(PLTypeTables::kPileTypeCodes[Code].Dutch, PLTypeTables::kPileTypeCodes[Code].English),
        Language);
}

std::string TPLBearingPileType::GetShapeName(int Shape, int Language)
{
    return NameFromTable(PLTypeTables::kShapeNames, kPileShapeCount, Shape, Language);
}

std::string TPLBearingPileType::GetMaterialName(int Material, int Language)
{
    // The count covers materials 0 to 3. A new material needs a row in the table and a higher
    // count here; the same holds for the other literal counts below.
    return NameFromTable(PLTypeTables::kMaterialNames, 4, Material, Language);
}

std::string TPLBearingPileType::GetSlipLayerName(int SlipLayer, int Language)
{
    return NameFromTable(PLTypeTables::kSlipLayerNames, 5, SlipLayer, Language);
}

std::string TPLBearingPileType::GetLoadSettlementCurveName(int Curve, int Language)
{
    return NameFromTable(PLTypeTables::kCurveNames, 3, Curve, Language);
}

std::string TPLBearingPileType::GetClayExecutionChoiceName(int Choice, int Language)
{
    return NameFromTable(PLTypeTables::kClayExecutionChoiceNames, 2, Choice, Language);
}

std::string TPLBearingPileType::GetClayExecutionKindName(int Kind, int Language)
{
    return NameFromTable(PLTypeTables::kClayExecutionKindNames, 2, Kind, Language);
}

std::string TPLBearingPileType::GetFoundationShapeName(int Shape, int Language)
{
    return NameFromTable(PLTypeTables::kFoundationShapeNames, 3, Shape, Language);
}

std::string TPLBearingPileType::GetFoundationKindName(int FoundationKind, int Language)
{
    return NameFromTable(PLTypeTables::kFoundationKindNames, 2, FoundationKind, Language);
}

std::string TPLBearingPileType::GetShapeKeyword(int Shape)
{
    if (Shape < 0 || Shape >= kPileShapeCount) return {};
    return PLTypeTables::kShapeKeywords[Shape];
}

// ---- Labels ----------------------------------------------------------------------------------------------

std::string TPLBearingPileType::GetShapeLabel(int Shape) const
{
    // An unknown shape has an empty keyword and ends in the default branch, so its label is empty
    // too.
    const std::string key = GetShapeKeyword(Shape);
    switch (Shape) {
    case psRound:
        return OneValue(key, RoundDiameter);
    case psRect:
        return TwoValues(key, RectWidth, RectLength);
    case psRoundEnl:
        // Shapes with a widened foot are labelled by the base, not by the narrower shaft.
        return OneValue(key, RoundEnlBaseDiameter);
    case psRectEnl:
        return TwoValues(key, RectEnlBaseWidth, RectEnlBaseLength);
    case psTaper:
        return OneValue(key, TaperDiameter);
    case psHollow:
        return OneValue(key, HollowExternalDiameter);
    case psHolOpen:
        return OneValue(key, HolOpenExternalDiameter);
    case psLostTip:
        return OneValue(key, LostTipBaseDiameter);
    case psDrivenBase:
        return OneValue(key, DrivenBaseBaseDiameter);
    case psSection:
        return TwoValues(key, SectionWidth, SectionLength);
    case psHShaped:
        return TwoValues(key, HShapedWidth, HShapedHeight);
    case psUser:
        // This number is a circumference, not a diameter: 1.2 m appears as 1200.
        return OneValue(key, UserCircumference);
    default:
        return {};
    }
}

std::string TPLBearingPileType::GetFoundationShapeLabel(int Shape) const
{
    switch (Shape) {
    case fsRound:
        return OneValue("Round", FoundationDiameter);
    case fsRect:
        return TwoValues("Rect", FoundationWidth, FoundationLength);
    case fsStrip:
        return OneValue("Strip", StripWidth);
    default:
        return {};
    }
}

// ---- Properties of the codes -----------------------------------------------------------------------------

int TPLBearingPileType::GetSandExecutionPileType() const
{
    // With PileType 25 and SandExecutionPileType 27 the result is 27. With PileType 3 it is 3,
    // whatever the other field holds.
    return IsUserCode(PileType) ? SandExecutionPileType : PileType;
}

int TPLBearingPileType::GetClayExecutionPileType() const
{
    // The stored clay choice counts for the two user codes; other pile types give 0.
    return IsUserCode(PileType) ? ClayExecutionKind : 0;
}

int TPLBearingPileType::GetPileClassFactorPileType() const
{
    return IsUserCode(PileType) ? PileClassPileType : PileType;
}

int TPLBearingPileType::GetLoadSettlementCurveOfPileType(int Code) const
{
    // A tension pile with a user code gets curve 0 rather than the stored field, which
    // UpdateLoadSettlementCurveTP overwrites with this very result.
    if (IsUserCode(Code)) return Kind == tkTensionPile ? 0 : LoadSettlementCurve;
    if (Code < 0 || Code >= kPileTypeCodeCount) return 0;
    return PLTypeTables::kPileTypeCodes[Code].Curve;
}

int TPLBearingPileType::GetMaterialKindOfCode(int Code) const
{
    if (IsUserCode(Code)) return Material;
    // Codes outside the table count as concrete instead of raising an error.
    if (Code < 0 || Code >= kPileTypeCodeCount) return pmConcrete;
    return PLTypeTables::kPileTypeCodes[Code].Material;
}

int TPLBearingPileType::GetMaterialKind() const
{
    return GetMaterialKindOfCode(PileType);
}

int TPLBearingPileType::GetMaterialKindTP() const
{
    if (IsUserCode(TensionPileType)) return TensionMaterial;
    // TensionPileType is an unsigned byte and cannot be negative, so the upper bound is the one
    // check needed.
    if (TensionPileType >= kPileTypeCodeCount) return pmConcrete;
    return PLTypeTables::kPileTypeCodes[TensionPileType].Material;
}

namespace {

// Fixed moduli in kN/m2; concrete at 2.0E7 equals 20000 N/mm2. Material codes other than these
// three give the user's value.
double ElasticityOfMaterial(int material, double userValue)
{
    switch (material) {
    case pmConcrete:
        return 2.0E7;
    case pmSteel:
        return 2.0E8;
    case pmTimber:
        return 3.6E6;
    default:
        return userValue;
    }
}

} // namespace

double TPLBearingPileType::GetElasticityModulus() const
{
    // Follows the Material field, not the material listed for the pile type. For concrete the
    // result is 2.0E7 even when ElasticityModulus holds another number.
    return ElasticityOfMaterial(Material, ElasticityModulus);
}

double TPLBearingPileType::GetElasticityModulusTP() const
{
    return ElasticityOfMaterial(TensionMaterial, ElasticityModulusTP);
}

// Adhesion in kN/m2. The stored field counts for a user-defined layer or an unknown code; without
// a slip layer the result is 0 even if the field is filled.
double TPLBearingPileType::GetCharacteristicAdhesion() const
{
    switch (SlipLayer) {
    case slNone:
        return 0.0;
    case slSynthetic:
        return 50.0;
    case slBentonite:
        return 20.0;
    case slBitumen:
        return 10.0;
    default:
        return CharacteristicAdhesion;
    }
}

// Unit weight in kN/m3, chosen by the tension material. The stored field is used when the material
// is none of the three named ones.
double TPLBearingPileType::GetUnitWeightPileMaterial() const
{
    switch (TensionMaterial) {
    case pmConcrete:
        return 24.0;
    case pmSteel:
        return 78.5;
    case pmTimber:
        return 4.6;
    default:
        return UnitWeightPileMaterial;
    }
}

double TPLBearingPileType::GetExecutionFactorSandTPOfCode(int Code) const
{
    // The limit is lower than the table size: 25, 26 and 27 all take the factor entered by the
    // user, as do higher codes. Table reads therefore stay within 0 to 24.
    if (Code > 24) return TensionSandExecutionFactor;
    if (Code < 0) return 0.0;
    return PLTypeTables::kPileTypeCodes[Code].AlphaT;
}

double TPLBearingPileType::GetExecutionFactorSandTP() const
{
    return GetExecutionFactorSandTPOfCode(TensionPileType);
}

// Lists the codes that are not low-vibration, so a code missing from the list gives true, even one
// outside the table. The user codes differ: 25 gives false and 26 gives true.
bool TPLBearingPileType::IsLowVibrationCode(int Code)
{
    switch (Code) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 15:
    case 22:
    case 23:
    case 25:
        return false;
    default:
        return true;
    }
}

// Kind decides which of the two pile type codes is tested; a shallow foundation has no pile and
// gives false.
bool TPLBearingPileType::IsLowVibrationPileType() const
{
    switch (Kind) {
    case tkBearingPile:
        return IsLowVibrationCode(PileType);
    case tkTensionPile:
        return IsLowVibrationCode(TensionPileType);
    default:
        return false;
    }
}

// Overwrites the stored curve, then reports on the new value. For a tension pile with code 25 the
// curve becomes 0 and the result is true.
bool TPLBearingPileType::UpdateLoadSettlementCurveTP()
{
    LoadSettlementCurve = static_cast<std::uint8_t>(GetLoadSettlementCurveOfPileType(TensionPileType));
    return LoadSettlementCurve == 0;
}

void TPLBearingPileType::ConvertKind(int FromKind, int ToKind, std::string& Message)
{
    // Cleared before the early return, so the caller does not see an old text when both kinds are
    // equal.
    Message.clear();
    if (FromKind == ToKind) return;
    // Just the code moves across; material, factors and shape stay as they are. A conversion to or
    // from a shallow foundation matches neither branch and changes nothing.
    if (FromKind == tkBearingPile && ToKind == tkTensionPile)
        TensionPileType = PileType;
    else if (FromKind == tkTensionPile && ToKind == tkBearingPile)
        PileType = TensionPileType;
}
