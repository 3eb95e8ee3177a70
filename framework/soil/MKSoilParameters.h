// The soil parameter registry: the 310 named quantities a soil material can carry, with their
// limits, defaults, display formats, hidden flags, five-language texts and option lists. One
// process-wide instance (SoilParameters()) is filled at start-up and read-only afterwards.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MKParameters.h"
#include "MKSoil.h"

class TKSoilParameters : public TKParameters {
public:
    // An empty registry; RegisterSoilParameters fills it.
    TKSoilParameters();
    ~TKSoilParameters() override;

    // Registers every soil parameter in its order, marks the hidden ones and sets the texts.
    void RegisterSoilParameters();

    // The inherited check, then EParameters "Parameter %s of type set must have an infopointer"
    // when Name has no option table.
    void CheckEnumeration(std::string_view name) const override;

    // Items set to exactly the options 1 "None", 3 "Normal", 4 "Log normal".
    static void FillDistributionItems(TParameterSetInfoType& items);
    // FillDistributionItems on Items, then AddEnumeration (Name, Default, "t", Items).
    void AddDistribution(TParameterSetInfoType& items, std::string_view name, std::string_view def);

    // The "Name=Value" line of a soil parameter.
    std::string LineText(std::string_view name, const TSoilLineValue& value) const;
    bool IsEnumeration(std::string_view name) const { return GetValueType(name) == ptEnumeration; }
    // The caption of option Code of the enumeration Name in a language slot; empty when the
    // enumeration has no such option.
    std::string OptionCaption(std::string_view name, int code, int language) const;

    // The number of option tables the registry owns.
    int OptionTableCount() const { return static_cast<int>(optionTables_.size()); }

private:
    TParameterSetInfoType& NewOptionTable();
    std::vector<std::unique_ptr<TParameterSetInfoType>> optionTables_;
};

// The process-wide soil parameter registry (created by TKSoilStartup); ESoilStartupError when it
// does not exist.
const TKSoilParameters& SoilParameters();
