/*
 * Writes and reads one soil as the attributes of an XML element, driven by a fixed parameter
 * table. The soil definition, filled for one module code, decides which rows of the table are in
 * use, and the required flags decide which of those must be present. Both are worked into the
 * field records by InitFields, which has to run again after a change of the flags. WriteToNode and
 * ReadFromNode then walk the same rows in the same order, and the form of each row picks the way
 * to the soil: its name, its soil type, a plain field or a code with a text table.
 */
#include "MKSoilSerializeXML.h"

#include <cmath>

#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilDefinition.h"
#include "MKSoilFields.h"

namespace {

// How a parameter's value reaches the soil.
enum TValueForm { vfField, vfName, vfSoilType, vfIsotache, vfKoppejan, vfStorage, vfHorizontal, vfMaxCone };

// One row per attribute. The row number also indexes fields_ and used_, and the row order is the
// order in which attributes are written and read.
struct TSoilXmlParameter {
    const char* Parameter;
    TXMLFieldType Type;
    // Plain fields go through FieldValue and StoreFieldValue, names and soil types through methods
    // of the soil, and the remaining forms through a table chosen by EnumTable.
    TValueForm Form;
};

// clang-format off
constexpr TSoilXmlParameter kParameters[kSoilXmlParameterCount] = {
    {"SoilName", xfString, vfName}, {"SoilColor", xfInteger, vfField}, {"SoilGamDry", xfFloat, vfField},
    {"SoilGamWet", xfFloat, vfField}, {"SoilPreconIsotacheType", xfString, vfIsotache},
    {"SoilPreconKoppejanType", xfString, vfKoppejan}, {"SoilUseEquivalentAge", xfBoolean, vfField},
    {"SoilEquivalentAge", xfFloat, vfField}, {"SoilPc", xfFloat, vfField}, {"SoilOCR", xfFloat, vfField},
    {"SoilPOP", xfFloat, vfField}, {"SoilLimitStress", xfFloat, vfField}, {"SoilDrained", xfBoolean, vfField},
    {"SoilApAsApproximationByCpCs", xfBoolean, vfField}, {"SoilCv", xfFloat, vfField},
    {"SoilPermeabilityVer", xfFloat, vfField}, {"SoilPermeabilityHorFactor", xfFloat, vfField},
    {"SoilStorageType", xfString, vfStorage}, {"SoilPermeabilityStrainModulus", xfFloat, vfField},
    {"SoilCp", xfFloat, vfField}, {"SoilCp1", xfFloat, vfField}, {"SoilCs", xfFloat, vfField},
    {"SoilCs1", xfFloat, vfField}, {"SoilAp", xfFloat, vfField}, {"SoilAsec", xfFloat, vfField},
    {"SoilCar", xfFloat, vfField}, {"SoilCa", xfFloat, vfField}, {"SoilCompRatio", xfFloat, vfField},
    {"SoilRRatio", xfFloat, vfField}, {"SoilCRatio", xfFloat, vfField}, {"SoilSRatio", xfFloat, vfField},
    {"SoilCrIndex", xfFloat, vfField}, {"SoilCcIndex", xfFloat, vfField}, {"SoilCswIndex", xfFloat, vfField},
    {"SoilPriCompIndex", xfFloat, vfField}, {"SoilSecCompIndex", xfFloat, vfField},
    {"SoilSecCompRate", xfFloat, vfField}, {"SoilHorizontalBehaviourType", xfString, vfHorizontal},
    {"SoilElasticity", xfFloat, vfField}, {"SoilDefaultElasticity", xfBoolean, vfField},
    {"SoilCohesion", xfFloat, vfField}, {"SoilPhi", xfFloat, vfField},
    {"SoilMaxConeResistType", xfString, vfMaxCone}, {"SoilMaxConeResist", xfFloat, vfField},
    {"SoilSoilType", xfString, vfSoilType}, {"SoilInitialVoidRatio", xfFloat, vfField},
    {"SoilMinVoidRatio", xfFloat, vfField}, {"SoilMaxVoidRatio", xfFloat, vfField}, {"SoilCu", xfFloat, vfField},
    {"SoilCuTop", xfFloat, vfField}, {"SoilCuBottom", xfFloat, vfField}, {"SoilDiameterD50", xfFloat, vfField},
    {"SoilUseTension", xfBoolean, vfField}, {"SoilAdhesion", xfFloat, vfField}, {"SoilEModSoil", xfFloat, vfField},
    {"SoilEModSoilBottom", xfFloat, vfField}, {"SoilDelta", xfFloat, vfField}, {"SoilNu", xfFloat, vfField},
};
// clang-format on

const std::vector<std::string> kIsotacheTexts = {"OCR", "Pc", "POP"};
// Same texts as the isotache table but a separate one, so a change to either leaves the other
// alone.
const std::vector<std::string> kKoppejanTexts = {"OCR", "Pc", "POP"};
// The position of a text is the code kept in the soil, so "Constant" is 1. Reordering or inserting
// in these tables changes the meaning of stored codes.
const std::vector<std::string> kStorageTexts = {"Cv", "Constant", "StrainDependent"};
const std::vector<std::string> kHorizontalTexts = {"Surface", "Stiff", "Elastic", "Foundation"};
const std::vector<std::string> kMaxConeTexts = {"Standard", "Manual"};

// The first matching entry wins. A text that matches none gives 0, the same as the first entry:
// with the storage table "StrainDependent" gives 2 and an unknown word gives 0, as "Cv" does.
int TextToCode(const std::vector<std::string>& Table, const std::string& Text)
{
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (XmlSameText(Table[i], Text)) return static_cast<int>(i);
    return 0;
}

// A code outside the table gives an empty text and no exception; for the storage table that is
// anything below 0 or above 2.
void CodeToText(const std::vector<std::string>& Table, int Code, std::string& Text)
{
    Text = (Code >= 0 && Code < static_cast<int>(Table.size())) ? Table[static_cast<std::size_t>(Code)] : "";
}

const std::vector<std::string>& EnumTable(TValueForm Form)
{
    switch (Form) {
    case vfIsotache:
        return kIsotacheTexts;
    case vfKoppejan:
        return kKoppejanTexts;
    case vfStorage:
        return kStorageTexts;
    case vfHorizontal:
        return kHorizontalTexts;
    // Takes vfMaxCone and every form without a case above. A new enumerated form needs its own
    // case, or it would use the cone texts.
    default:
        return kMaxConeTexts;
    }
}

// The soil field of a parameter; every parameter of the table has one, except the name.
const TSoilField& FieldOf(const char* Parameter)
{
    const TSoilField* f = FindSoilLineField(Parameter);
    // InitFields looks names up in the soil definition, this function in the soil field table. A
    // name known only to the first is therefore noticed here, on writing or reading, and not at
    // construction.
    if (!f) throw EKSerializerXMLBase(std::string("Unknown soil parameter ") + Parameter);
    return *f;
}

// Kind tells which of the member pointers in F applies to the soil, so it has to be tested before
// one is used.
TXMLValue FieldValue(const TKSoil& Soil, const TSoilField& F)
{
    switch (F.Kind) {
    case TSoilFieldKind::Double:
        return Soil.*F.DoubleField;
    case TSoilFieldKind::Boolean:
        return Soil.*F.BooleanField;
    case TSoilFieldKind::Enumeration:
        // Enumerations and integers are both widened to the one integer type TXMLValue has.
        return std::int64_t{Soil.*F.EnumerationField};
    case TSoilFieldKind::Integer:
        return std::int64_t{Soil.*F.IntegerField};
    case TSoilFieldKind::Text:
    default:
        return Soil.*F.TextField;
    }
}

// Numbers and Booleans first become one double, which is then fitted to the kind of the field. An
// empty value or a text counts as 0, so it stores 0 or false in the numeric and Boolean kinds.
void StoreFieldValue(TKSoil& Soil, const TSoilField& F, const TXMLValue& Value)
{
    double number = 0.0;
    if (auto* d = std::get_if<double>(&Value))
        number = *d;
    else if (auto* i = std::get_if<std::int64_t>(&Value))
        number = static_cast<double>(*i);
    else if (auto* b = std::get_if<bool>(&Value))
        number = *b ? 1.0 : 0.0;
    switch (F.Kind) {
    case TSoilFieldKind::Double:
        Soil.*F.DoubleField = number;
        break;
    case TSoilFieldKind::Boolean:
        Soil.*F.BooleanField = number != 0.0;
        break;
    case TSoilFieldKind::Enumeration:
        // Casting a double that does not fit the target type is undefined, so the range is tested
        // first. A value such as 200 leaves the field as it was, and a fraction is cut off: 3.7 is
        // stored as 3.
        if (std::isfinite(number) && number >= -128 && number <= 127)
            Soil.*F.EnumerationField = static_cast<std::int8_t>(number);
        break;
    case TSoilFieldKind::Integer:
        // Same rule for 32 bits: 4294967295 is above the limit and leaves the field unchanged.
        if (std::isfinite(number) && number >= -2147483648.0 && number <= 2147483647.0)
            Soil.*F.IntegerField = static_cast<std::int32_t>(number);
        break;
    case TSoilFieldKind::Text:
        // Uses the value itself rather than the number, so a Boolean would be stored as "True" or
        // "False".
        Soil.*F.TextField = XmlValueText(Value);
        break;
    }
}

} // namespace

TKSoilSerializeXML::TKSoilSerializeXML(int ModuleCode, const std::string& NamespaceSuffix)
    : SoilDefinition(std::make_unique<TKSoilDefinition>())
{
    ElementName = "Soil";
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/" + NamespaceSuffix;
    // The order matters: AddModule fills the definition, its Count then sizes RequiredFlags, and
    // SetRequiredFlags ends with InitFields, which reads both.
    AddModule(ModuleCode);
    RequiredFlags.assign(static_cast<std::size_t>(SoilDefinition->Count()), false);
    ClearRequiredFlags();
    SetRequiredFlags(ModuleCode);
}

TKSoilSerializeXML::~TKSoilSerializeXML() = default;

// Changes the definition only. RequiredFlags keeps its size and the field records their content,
// which is why the constructor calls this before it sets up either.
void TKSoilSerializeXML::AddModule(int ModuleCode)
{
    SoilDefinition->AddModule(static_cast<std::uint8_t>(ModuleCode));
}

// The field records keep their Required value until InitFields runs again.
void TKSoilSerializeXML::ClearRequiredFlags()
{
    std::fill(RequiredFlags.begin(), RequiredFlags.end(), false);
}

// Adds to the flags already set and clears none, so calls for two codes without ClearRequiredFlags
// between them require the parameters of both. A code without a case adds nothing, yet the field
// records are still rebuilt.
void TKSoilSerializeXML::SetRequiredFlags(int ModuleCode)
{
    std::vector<const char*> required;
    switch (ModuleCode) {
    case 7:
        required = {"SoilName",     "SoilColor", "SoilGamDry",  "SoilGamWet",
                    "SoilCohesion", "SoilPhi",   "SoilSoilType"};
        break;
    case 14:
        required = {"SoilName", "SoilGamDry", "SoilGamWet", "SoilSoilType"};
        break;
    case 3:
        required = {"SoilName", "SoilGamDry", "SoilGamWet"};
        break;
    case 6:
        required = {"SoilName",  "SoilGamDry",   "SoilGamWet",   "SoilCohesion",       "SoilPhi",
                    "SoilCuTop", "SoilCuBottom", "SoilEModSoil", "SoilEModSoilBottom", "SoilNu"};
        break;
    default:
        break;
    }
    for (const char* name : required) {
        const int index = SoilDefinition->IndexOf(name);
        // The index is a position in the soil definition, not a row of kParameters. A name the
        // definition lacks is passed over.
        if (index >= 0 && index < static_cast<int>(RequiredFlags.size()))
            RequiredFlags[static_cast<std::size_t>(index)] = true;
    }
    InitFields();
}

// Cuts the first four characters without looking at them: "SoilGamDry" becomes "GamDry" and
// "SoilSoilType" becomes "SoilType". A name of four characters or fewer gives an empty text.
void TKSoilSerializeXML::XmlNameOf(const std::string& ParameterName, std::string& Name)
{
    Name = ParameterName.size() > 4 ? ParameterName.substr(4) : std::string();
}

void TKSoilSerializeXML::InitFields()
{
    for (int i = 0; i < kSoilXmlParameterCount; ++i) {
        const TSoilXmlParameter& p = kParameters[i];
        const int index = SoilDefinition->IndexOf(p.Parameter);
        // A row whose parameter the module does not have is switched off; its field record is not
        // filled, so used_ must be tested before fields_ is read.
        used_[static_cast<std::size_t>(i)] = index >= 0;
        if (index < 0) continue;
        std::string name;
        XmlNameOf(p.Parameter, name);
        // No default is given, so an absent optional attribute reads as an empty value. The flag
        // is looked up by definition index, and at() throws if RequiredFlags is shorter than the
        // definition.
        AddField(fields_[static_cast<std::size_t>(i)], name, p.Type, xkAttribute,
                 RequiredFlags.at(static_cast<std::size_t>(index)));
    }
}

// The attribute names in use, in table order and without the four leading characters.
std::vector<std::string> TKSoilSerializeXML::FieldNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < kSoilXmlParameterCount; ++i)
        if (used_[static_cast<std::size_t>(i)]) names.push_back(fields_[static_cast<std::size_t>(i)].Name);
    return names;
}

void TKSoilSerializeXML::WriteToNode(pugi::xml_node Node)
{
    // A missing soil is an error here, whereas the soil list serializer quietly writes nothing
    // without its list.
    if (!Soil) throw EKSerializerXMLBase("No soil to write");
    for (int i = 0; i < kSoilXmlParameterCount; ++i) {
        if (!used_[static_cast<std::size_t>(i)]) continue;
        const TSoilXmlParameter& p = kParameters[i];
        const TXMLSerializerField& field = fields_[static_cast<std::size_t>(i)];
        std::string text;
        switch (p.Form) {
        case vfName:
            WriteField(Node, field, Soil->GetName());
            break;
        case vfSoilType:
            // The soil type travels as a name that the soil itself supplies and resolves, so it
            // has no text table here.
            WriteField(Node, field, Soil->GetSoilTypeName());
            break;
        case vfField:
            WriteField(Node, field, FieldValue(*Soil, FieldOf(p.Parameter)));
            break;
        default:
            // The member access binds tighter than ->*, so the field is looked up first and then
            // applied to the soil. A storage code of 1 is written as "Constant".
            CodeToText(EnumTable(p.Form), Soil->*FieldOf(p.Parameter).EnumerationField, text);
            WriteField(Node, field, text);
            break;
        }
    }
}

// Values are stored one by one, so an exception from a required field leaves the earlier ones
// already changed. The list serializer avoids a half-read entry by reading into a new soil.
void TKSoilSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!Soil) throw EKSerializerXMLBase("No soil to read into");
    for (int i = 0; i < kSoilXmlParameterCount; ++i) {
        if (!used_[static_cast<std::size_t>(i)]) continue;
        const TSoilXmlParameter& p = kParameters[i];
        const TXMLSerializerField& field = fields_[static_cast<std::size_t>(i)];
        switch (p.Form) {
        case vfName:
            Soil->SetName(ReadString(Node, field));
            break;
        case vfSoilType:
            Soil->SetSoilTypeByName(ReadString(Node, field));
            break;
        case vfField:
            StoreFieldValue(*Soil, FieldOf(p.Parameter), ReadField(Node, field));
            break;
        default:
            // The cast loses nothing, as the largest table has four entries and the codes run from
            // 0 to 3.
            Soil->*FieldOf(p.Parameter).EnumerationField =
                static_cast<std::int8_t>(TextToCode(EnumTable(p.Form), ReadString(Node, field)));
            break;
        }
    }
}

// "OCR" gives 0, "Pc" 1 and "POP" 2. This method and those below open the private tables to other
// code with the same fallbacks as reading and writing.
int TKSoilSerializeXML::TextToIsotacheType(const std::string& Text)
{
    return TextToCode(kIsotacheTexts, Text);
}
int TKSoilSerializeXML::TextToKoppejanType(const std::string& Text)
{
    return TextToCode(kKoppejanTexts, Text);
}
int TKSoilSerializeXML::TextToStorageType(const std::string& Text)
{
    return TextToCode(kStorageTexts, Text);
}
// "Elastic" gives 2; an unknown text gives 0, which is also the code of "Surface".
int TKSoilSerializeXML::TextToHorizontalBehaviourType(const std::string& Text)
{
    return TextToCode(kHorizontalTexts, Text);
}
// An unknown text gives 0 and so counts as "Standard".
int TKSoilSerializeXML::TextToMaxConeResistType(const std::string& Text)
{
    return TextToCode(kMaxConeTexts, Text);
}
// Text is overwritten in each case, with an empty text for a code outside 0 to 2.
void TKSoilSerializeXML::IsotacheTypeToText(int Code, std::string& Text)
{
    CodeToText(kIsotacheTexts, Code, Text);
}
void TKSoilSerializeXML::KoppejanTypeToText(int Code, std::string& Text)
{
    CodeToText(kKoppejanTexts, Code, Text);
}
void TKSoilSerializeXML::StorageTypeToText(int Code, std::string& Text)
{
    CodeToText(kStorageTexts, Code, Text);
}
// Codes 0 to 3 have a text, 3 being "Foundation".
void TKSoilSerializeXML::HorizontalBehaviourTypeToText(int Code, std::string& Text)
{
    CodeToText(kHorizontalTexts, Code, Text);
}
// Only 0 and 1 have a text; a code of 2 empties Text.
void TKSoilSerializeXML::MaxConeResistTypeToText(int Code, std::string& Text)
{
    CodeToText(kMaxConeTexts, Code, Text);
}
