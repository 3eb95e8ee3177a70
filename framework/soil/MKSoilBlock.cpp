// The "[SOIL]" text block of a soil and its hint text.
#include <string>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilDefinition.h"
#include "MKSoilParameters.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace {

constexpr const char* kSoilHeader = "[SOIL]";
constexpr const char* kSoilEnd = "[END OF SOIL]";

// Kind says which member pointer of the row is set; the others are null, so reading through one
// that does not match Kind would be undefined behaviour.
TSoilLineValue FieldValue(const TKSoilFields& fields, const TSoilField& f)
{
    switch (f.Kind) {
    case TSoilFieldKind::Double:
        return fields.*f.DoubleField;
    case TSoilFieldKind::Boolean:
        return fields.*f.BooleanField;
    case TSoilFieldKind::Enumeration:
        // Widened from 8 bits so that an enumeration travels as the same 32-bit type as an Integer
        // field.
        return static_cast<std::int32_t>(fields.*f.EnumerationField);
    case TSoilFieldKind::Integer:
        return fields.*f.IntegerField;
    case TSoilFieldKind::Text:
        // A table name is kept to the length the reader takes, so that it reads back as written.
        return TKSoil::CutTableName(fields.*f.TextField);
    }
    return 0.0;
}

} // namespace

void TKSoil::WriteParameterLine(TKTextWriter& F, const std::string& name, const TSoilLineValue& value) const
{
    // A soil without a definition writes no parameter lines at all; its block holds just the
    // header, what TKObject writes and the end line.
    if (definition_ == nullptr || !definition_->Contains(name)) return;
    F.WriteLine(SoilParameters().LineText(name, value));
}

void TKSoil::WriteToFile(TKTextWriter& F, int Version)
{
    F.WriteLine(kSoilHeader);
    TKObject::WriteToFile(F, Version);
    // The line order is that of the field table, not the order in which names joined the
    // definition.
    for (const TSoilField& f : SoilLineFields())
        WriteParameterLine(F, f.Name, FieldValue(*this, f));
    F.WriteLine(kSoilEnd);
}

void TKSoil::ReadFromFile(TKTextReader& F, int Version)
{
    // On a wrong header the line has been consumed, the parameter fields stay as they were, and
    // readError_ names the header that was expected.
    if (Trim(F.ReadLine()) != kSoilHeader) {
        readError_ = kSoilHeader;
        return;
    }
    TKObject::ReadFromFile(F, Version);
    readError_.clear();
    // The block ends at its end line; input that ends before it ends the block as well.
    while (!F.Eof()) {
        const std::string line = F.ReadLine();
        if (Trim(line) == kSoilEnd) break;
        if (line.empty()) continue;
        std::string name;
        std::string value;
        TKUtils::SplitNameValue(line, name, value);
        // Table names are text and must be taken before the general branch, which turns the value
        // into a number.
        if (name == "SoilStressTableName")
            SoilStressTableName = CutTableName(value);
        else if (name == "SoilBondStressTableName")
            SoilBondStressTableName = CutTableName(value);
        else
            SetValueByName(name, Version, StrToFloatAnySeparator(value));
    }
}

std::string TKSoil::GetParameterSummary(bool shortSummary) const
{
    std::string text;
    if (definition_ == nullptr) return text;
    const TKSoilParameters& p = SoilParameters();
    const int language = GetInterfaceLanguage();
    const int count = definition_->Count();
    int lines = 0;
    for (int i = 0; i < count; ++i) {
        const std::string& name = definition_->Name(i);
        // Skipped names do not count towards the six lines of a short summary.
        if (name == "SoilColor" || name == "SoilName" || p.IsHidden(name)) continue;
        std::string caption = RemoveChar(RemoveChar(p.GetCaption(name, language), '&'), '@');
        std::string unit = p.GetUnit(name, language);
        if (unit == "-") unit.clear();
        std::string value;
        if (name == "SoilSoilType")
            value = GetSoilTypeName();
        else if (name == "SoilHorizontalBehaviourType")
            value = GetHorizontalBehaviourName();
        else if (name == "SoilGrainType")
            value = GetGrainTypeName();
        else if (name == "SoilStressTableName")
            value = SoilStressTableName;
        else if (name == "SoilBondStressTableName")
            value = SoilBondStressTableName;
        else if (p.IsEnumeration(name))
            value = p.OptionCaption(name, static_cast<int>(GetValueByName(name, true)), language);
        else
            value = p.FormatValue(name, GetValueByName(name, false));
        // The separator goes before each line but the first, so the text does not end in one.
        if (lines > 0) text += '\r';
        text += caption + " = " + value + " " + unit;
        ++lines;
        if (shortSummary && lines == 6) {
            // Tests for names left in the definition: a sixth line at i = 7 adds the dots when
            // count is 9, but not when it is 8.
            if (i + 1 < count) text += "\r...";
            break;
        }
    }
    return text;
}
