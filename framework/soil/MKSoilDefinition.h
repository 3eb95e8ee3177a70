// Soil definitions: which of the soil parameters belong to one or more program modules. A soil
// keeps every parameter; its definition decides which of them it writes, shows and summarises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "MKLanguage.h"

// One entry of the soil module table: the module's identifier and its caption.
struct TSSoilModuleInfo {
    const char* Identifier;
    const char* CaptionNl;
    const char* CaptionEn;
    // The caption in a language slot (0 Dutch, 1 English, 2 German, 3 French, 4 spare); the
    // German, French and spare slots repeat the English caption.
    const char* Caption(int language) const { return language == 0 ? CaptionNl : CaptionEn; }
    // The caption as a five-language text.
    TSL Captions() const { return {CaptionNl, CaptionEn, CaptionEn, CaptionEn, CaptionEn}; }
};

// The soil modules, by their codes.
constexpr int kSoilModuleCount = 18;
constexpr int kSoilModuleFoundation = 7; // this program: bearing piles, tension piles, shallow foundations
// The entry of module Code (0..17); an std::out_of_range error for any other code.
const TSSoilModuleInfo& SoilModuleInfo(int code);

// The parameter names of one or more soil modules, in the order they were first added, each once.
// Membership ignores letter case (the parameter registry itself compares names exactly).
class TKSoilDefinition {
public:
    TKSoilDefinition() = default;

    // Appends Name unless the definition already holds it (letter case ignored).
    void AddName(std::string_view name);
    bool Contains(std::string_view name) const { return IndexOf(name) >= 0; }
    // Position of Name (letter case ignored), -1 when absent.
    int IndexOf(std::string_view name) const;
    void Clear()
    {
        names_.clear();
        positions_.clear();
    }

    // Adds the names of soil module Code. Only the low seven bits count; codes above 17 add
    // nothing; code 0 adds every module, code 15 modules 16 and 17.
    void AddModule(std::uint8_t code);
    // The names of the foundation module (module 7).
    void AddFoundationModule() { AddModule(kSoilModuleFoundation); }

    int Count() const { return static_cast<int>(names_.size()); }
    // The name at Position (0..Count-1); std::out_of_range otherwise.
    const std::string& Name(int position) const { return names_.at(static_cast<std::size_t>(position)); }
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
    // The position of every name, by its letters in lower case (a definition holds hundreds).
    std::unordered_map<std::string, int> positions_;
};
