/*
 * Fills the soil parameter registry from constant row and text tables and answers questions about
 * its lines and option captions. RegisterSoilParameters first adds every row as an enumeration, a
 * boolean or a ranged value, chosen by its option table and format, and then attaches captions,
 * units and descriptions by parameter name. The option lists are copied into tables the registry
 * owns and the enumerations point to these, which is how OptionCaption later finds a caption
 * through GetSetInfo.
 */
#include "MKSoilParameters.h"

#include <span>

#include "MKSoilParameterTable.h"
#include "MKSoilStrings.h"

namespace {

TSL FiveLanguages(const char* dutch, const char* english)
{
    // Slot 0 is Dutch and the other four take the English text: "Zand" and "Sand" give Zand, Sand,
    // Sand, Sand, Sand.
    return {dutch, english, english, english, english};
}

void FillItems(TParameterSetInfoType& items, std::span<const TSoilOptionText> options)
{
    // Clearing first makes a second call replace the options instead of doubling them.
    items.Items.clear();
    for (const TSoilOptionText& o : options)
        items.Items.push_back({o.Code, FiveLanguages(o.CaptionNl, o.CaptionEn)});
}

std::span<const TSoilOptionText> OptionTexts(TSoilOptionTable table)
{
    switch (table) {
    case TSoilOptionTable::SoilType:
        return SoilOptions::SoilType();
    case TSoilOptionTable::GrainType:
        return SoilOptions::GrainType();
    case TSoilOptionTable::RestSlope:
        return SoilOptions::RestSlope();
    case TSoilOptionTable::MatStrengthType:
        return SoilOptions::MatStrengthType();
    case TSoilOptionTable::ProbInputValues:
        return SoilOptions::ProbInputValues();
    case TSoilOptionTable::MaxConeResistType:
        return SoilOptions::MaxConeResistType();
    case TSoilOptionTable::Preconsolidation:
        return SoilOptions::Preconsolidation();
    case TSoilOptionTable::PreconIsotache:
        return SoilOptions::PreconIsotache();
    case TSoilOptionTable::MatType:
        return SoilOptions::MatType();
    case TSoilOptionTable::PermType:
        return SoilOptions::PermType();
    case TSoilOptionTable::StorageType:
        return SoilOptions::StorageType();
    case TSoilOptionTable::LambdaType:
        return SoilOptions::LambdaType();
    case TSoilOptionTable::HorizontalBehaviour:
        return SoilOptions::HorizontalBehaviour();
    // Both kinds have the same options; they differ only in whether RegisterSoilParameters reuses
    // one table or makes a new one per row.
    case TSoilOptionTable::SharedDistribution:
    case TSoilOptionTable::OwnDistribution:
        return SoilOptions::Distribution();
    case TSoilOptionTable::None:
        break;
    }
    return {};
}

} // namespace

TKSoilParameters::TKSoilParameters() = default;
TKSoilParameters::~TKSoilParameters() = default;

// Each table has its own heap allocation, so a reference handed out stays valid when the vector
// grows; tables stored by value would move and leave the enumerations pointing at freed memory.
TParameterSetInfoType& TKSoilParameters::NewOptionTable()
{
    optionTables_.push_back(std::make_unique<TParameterSetInfoType>());
    return *optionTables_.back();
}

void TKSoilParameters::CheckEnumeration(std::string_view name) const
{
    TKParameters::CheckEnumeration(name);
    if (GetSetInfo(name) == nullptr)
        throw EParameters("Parameter " + std::string(name) + " of type set must have an infopointer");
}

void TKSoilParameters::FillDistributionItems(TParameterSetInfoType& items)
{
    FillItems(items, SoilOptions::Distribution());
}

void TKSoilParameters::AddDistribution(TParameterSetInfoType& items, std::string_view name,
                                       std::string_view def)
{
    FillDistributionItems(items);
    AddEnumeration(name, def, "t", &items);
}

void TKSoilParameters::RegisterSoilParameters()
{
    TParameterSetInfoType* sharedDistribution = nullptr;
    for (const TSoilParameterRow& row : SoilParameterRows()) {
        const std::string_view format = row.Format;
        // AddDistribution passes "t" itself, so the row's Format has no effect here.
        if (row.Options == TSoilOptionTable::OwnDistribution) {
            AddDistribution(NewOptionTable(), row.Name, row.Default);
        } else if (row.Options != TSoilOptionTable::None) {
            TParameterSetInfoType* items = nullptr;
            // Three shared rows and two own rows would make 1 + 2 = 3 tables; a change to the
            // shared one shows in all its parameters.
            if (row.Options == TSoilOptionTable::SharedDistribution && sharedDistribution != nullptr) {
                items = sharedDistribution;
            } else {
                items = &NewOptionTable();
                FillItems(*items, OptionTexts(row.Options));
                if (row.Options == TSoilOptionTable::SharedDistribution) sharedDistribution = items;
            }
            AddEnumeration(row.Name, row.Default, format, items);
        } else if (format == "b") {
            AddBoolean(row.Name, row.Default, format);
        } else if (format == "25s") {
            AddEnumeration(row.Name, "", format, nullptr); // a table name of at most 25 characters
        } else {
            Add(row.Name, row.Minimum, row.Maximum, row.Default, format);
        }
        if (row.Hidden) SetHidden(row.Name, true);
    }
    for (const TSoilParameterText& t : SoilParameterTextTable()) {
        TSL units;
        // Units are translated per slot where captions fall back to English: "degree" becomes
        // graden, degree, grad, degré, degree.
        for (int language = 0; language < kLanguageCount; ++language)
            units[static_cast<std::size_t>(language)] = SoilUnitInLanguage(t.Unit, language);
        SetTexts(t.Name, FiveLanguages(t.CaptionNl, t.CaptionEn), units,
                 FiveLanguages(t.DescriptionNl, t.DescriptionEn));
    }
}

std::string TKSoilParameters::LineText(std::string_view name, const TSoilLineValue& value) const
{
    return std::visit([&](const auto& v) { return ValueToText(name, TParameterValue(v)); }, value);
}

std::string TKSoilParameters::OptionCaption(std::string_view name, int code, int language) const
{
    // Checked before the lookup, because language indexes Captions directly.
    CheckLanguage(language);
    if (const TParameterSetInfoType* items = GetSetInfo(name))
        for (const TParameterSetInfoTypeItem& item : items->Items)
            if (item.Value == code) return item.Captions[static_cast<std::size_t>(language)];
    // Reached for a name without an option table as well as for an unknown code.
    return {};
}
