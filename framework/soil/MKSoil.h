// A soil material: a named model object with its geotechnical parameters, each reachable by its
// registry name. The soil's definition decides which parameters it writes to its "[SOIL]" block
// and shows in its summary; it keeps every parameter whatever the definition.
//
//   auto soil = std::make_unique<TKSoil>();          // registry defaults (needs TKSoilStartup)
//   soil->SetName("Clay");
//   soil->SoilGamDry = 17.5;                          // fields carry the parameter names
//   soil->SetValueByName("SoilPhi", GetSoilVersion(), 30.0);
//   soil->SetDefinition(&definition);                 // not owned
//   soil->WriteToFile(writer, GetSoilVersion());      // the "[SOIL]" block
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "MKObject.h"
#include "MKSoilFields.h"

class TKSoilDefinition;
class TKTextReader;
class TKTextWriter;

// The value of one parameter line: an integer, a boolean, a double or a short text.
using TSoilLineValue = std::variant<std::int32_t, bool, double, std::string>;

class TKSoil : public TKObject, public TKSoilFields {
public:
    // A soil with the registry defaults.
    TKSoil();
    // A copy of Source (through Assign); a soil with defaults when Source is null.
    static std::unique_ptr<TKSoil> CreateCopy(const TKSoil* source);

    std::unique_ptr<TKObject> NewInstance() const override;

    // Name empty, no definition, no read error, SoilColor GetDefaultColor(1) and every other
    // parameter its registry default (enumerations as their stored value).
    void SetDefaults();

    // Copies the name, the definition and every parameter; not the index, the text switch or the
    // read error. Source must be a soil (ESoilInvalidCast otherwise).
    void Assign(const TKObject& source) override;

    // The "[SOIL]" block: header, name line, one "Name=Value" line for every parameter of the
    // definition (in the fixed line order), "[END OF SOIL]".
    void WriteToFile(TKTextWriter& F, int Version) override;
    // Reads one "[SOIL]" block. A first line other than "[SOIL]" is consumed, leaves the soil as
    // it was and sets the read error "[SOIL]". A value that is no number raises EConvertError.
    // Version is the soil data version of the file (it matters for SoilPreconIsotacheType).
    void ReadFromFile(TKTextReader& F, int Version) override;
    // The registry's "Name=Value" line when the definition contains Name; nothing otherwise.
    void WriteParameterLine(TKTextWriter& F, const std::string& name, const TSoilLineValue& value) const;

    // Stores Value in the parameter Name (exact name; alternative names accepted); unknown names
    // change nothing. Booleans and enumerations take the value rounded (halves to even),
    // enumerations its low 8 bits; 32-bit fields raise ESoilRangeError beyond their range.
    void SetValueByName(std::string_view name, int version, double value);
    // The parameter Name as a number; 0.0 for an unknown name. Enumerations give their stored
    // value, plus 1 with OneBased (SoilPreconIsotacheType gives its option code 1, 3 or 2).
    double GetValueByName(std::string_view name, bool oneBased) const;

    // "Gravel", "Sand", "Loam", "Clay", "Peat", "Tertiaryclay", "Sandy Loam", "Clayey Sand" for
    // SoilSoilType 0..7; empty otherwise.
    std::string GetSoilTypeName() const;
    // Sets SoilSoilType from one of those names (exact comparison); other texts change nothing.
    void SetSoilTypeByName(std::string_view text);
    // "Surface", "Stiff", "Elastic", "Foundation" for 0..3; empty otherwise.
    std::string GetHorizontalBehaviourName() const;
    // "Fine" for 0, "Coarse" for 1; empty otherwise.
    std::string GetGrainTypeName() const;

    // The hint text: one line "caption = value unit" per visible parameter of the definition,
    // lines joined by a carriage return; Short keeps six lines and then "...".
    std::string GetParameterSummary(bool shortSummary) const;

    // SoilPorosity from the unit weights ((wet - dry) / 9.81) and SoilInitialVoidRatio from the
    // porosity, both clamped to their registry limits.
    void CalculatePorosityAndVoidRatio();

    // The indexed groups; a get outside the range gives 0.0, a set outside it does nothing.
    double GetLam(int i) const; // 1..3
    void SetLam(int i, double v);
    double GetKb(int i) const; // 0..4
    void SetKb(int i, double v);
    double GetKo(int i) const; // 0..4
    void SetKo(int i, double v);
    double GetCurKb(int i) const; // 1..3
    void SetCurKb(int i, double v);
    double GetCurKo(int i) const; // 1..3
    void SetCurKo(int i, double v);

    const TKSoilDefinition* GetDefinition() const { return definition_; }
    void SetDefinition(const TKSoilDefinition* definition) { definition_ = definition; }

    // Empty, or "[SOIL]" when the last block read did not start with "[SOIL]".
    const std::string& GetReadError() const { return readError_; }

    // The longest table name a soil keeps, in characters.
    static constexpr int kTableNameLength = 25;
    // The first kTableNameLength characters of Text.
    static std::string CutTableName(std::string_view text);

private:
    const TKSoilDefinition* definition_ = nullptr;
    std::string readError_;
};

// The soil data version written now (the "Soil" entry of an input file's version block).
constexpr int GetSoilVersion()
{
    return 1010;
}
