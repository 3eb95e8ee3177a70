// The registry of named parameter definitions: for every parameter name its limits, default, display
// format and five-language caption, unit and description. Each parameter family (soil, CPT tip, geometry,
// report, product) derives a registry and fills one process-wide instance at start-up; everything else
// asks it by name.
//
//   TKParameters p;
//   p.Add("SoilGamDry", "0.01", "100.00", "0.01", "12.2f");
//   p.SetTexts("SoilGamDry", captions, units, descriptions);
//   p.GetMaximumFloat("SoilGamDry");               // 100.0
//   p.ValueToText("SoilGamDry", 17.5);             // "SoilGamDry=17.50"
//   p.GetDisplayLength("SoilGamDry");              // 15
//
// Format strings: [width]["." decimals][letter], blanks ignored; letters d integer, f fixed, e exponent,
// g general, b boolean, s text, t enumeration (no letter: d). Lookup is by exact name (letter case
// counts), a linear scan in registration order.
//
// Failures: EParameterError for lookup, registration and format errors, EParameters for the range and
// precision checks of fixed-point definitions, EParameterRangeError for widths, decimals and positions out
// of range, ELanguageRangeError (MKLanguage.h) for a language slot outside 0..4. A registration that
// fails leaves the registry as it was before the call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "MKException.h"
#include "MKLanguage.h"

class TKTextWriter;

PYLORA_EXCEPTION(EParameterError, Exception);
PYLORA_EXCEPTION(EParameters, Exception);
PYLORA_EXCEPTION(EParameterRangeError, Exception);

// The value type of a format, by its letter; the numbers are the codes GetValueType returns.
enum TParameterValueType : int {
    ptInteger = 0,     // d
    ptFixed = 1,       // f
    ptExponent = 2,    // e
    ptGeneral = 3,     // g
    ptBoolean = 4,     // b, stored as "0" or "1"
    ptString = 5,      // s
    ptEnumeration = 6, // t, an integer code out of the item table
};

// One selectable item of an enumerated parameter.
struct TParameterSetInfoTypeItem {
    std::int32_t Value = 0;
    TSL Captions;
};

// The item table of an enumerated parameter; static data owned by the module that registers it.
struct TParameterSetInfoType {
    std::vector<TParameterSetInfoTypeItem> Items;
};

// One definition.
struct TParameterData {
    std::string Name;
    std::string Minimum; // empty for booleans, texts and enumerations
    std::string Maximum;
    std::string Default;
    std::string Format;
    bool HasTexts = false;
    TSL Captions;
    TSL Units;
    TSL Descriptions;
    std::string Text1, Text2, Text3; // stored by SetPlainTexts, read by nothing
    bool Hidden = false;
    const TParameterSetInfoType* SetInfo = nullptr;
};

// A value for ValueToText / WriteValue: a number, a boolean, a text or an integer.
class TParameterValue {
public:
    TParameterValue(double v) : value_(v) {}
    TParameterValue(int v) : value_(static_cast<std::int64_t>(v)) {}
    TParameterValue(long v) : value_(static_cast<std::int64_t>(v)) {}
    TParameterValue(long long v) : value_(static_cast<std::int64_t>(v)) {}
    TParameterValue(bool v) : value_(v) {}
    TParameterValue(const char* v) : value_(std::string(v ? v : "")) {}
    TParameterValue(std::string v) : value_(std::move(v)) {}

    // The value as a number (a text is read with "."; EConvertError when it is no number).
    double AsFloat() const;
    // The value as a boolean (a number is true when not 0; a text "0", "1", "true" or "false").
    bool AsBoolean() const;
    // The value as text ("True"/"False" for a boolean, general notation with "." for a number).
    std::string AsText() const;
    // The value as an integer (a number rounded halves to even; a boolean 1 or 0).
    std::int64_t AsInteger() const;

private:
    std::variant<double, bool, std::string, std::int64_t> value_;
};

class TKParameters {
public:
    TKParameters();
    virtual ~TKParameters();
    TKParameters(const TKParameters&) = delete;
    TKParameters& operator=(const TKParameters&) = delete;

    // ---- Registration ----
    void Add(std::string_view name, std::string_view minimum, std::string_view maximum, std::string_view def,
             std::string_view format);
    void AddBoolean(std::string_view name, std::string_view def, std::string_view format);
    void AddEnumeration(std::string_view name, std::string_view def, std::string_view format,
                        const TParameterSetInfoType* setInfo);
    void AddDefinition(std::string_view name, std::string_view minimum, std::string_view maximum,
                       std::string_view def, std::string_view format, bool hidden,
                       const TParameterSetInfoType* setInfo);

    // ---- Texts ----
    void SetCaptions(std::string_view name, const TSL& captions);
    void SetTexts(std::string_view name, const TSL& captions, const TSL& units, const TSL& descriptions);
    void SetPlainTexts(std::string_view name, std::string_view text1, std::string_view text2,
                       std::string_view text3);
    std::string GetCaption(std::string_view name, int language) const
    {
        return GetCaptionText(name, language);
    }
    // The unit in slot Language; "U??" + name + "??" when no texts were set.
    std::string GetUnit(std::string_view name, int language) const;
    // "[" + unit + "]", or the empty text when the unit is empty or only blanks.
    std::string GetUnitInBrackets(std::string_view name, int language) const;

    // ---- Lookup and structure ----
    // Position of the definition named exactly Name, -1 when none; EParameterError for an empty Name.
    int IndexOf(std::string_view name) const;
    static void ParseFormat(std::string_view format, TParameterValueType& valueType, int& width,
                            int& decimals);
    TParameterValueType GetValueType(std::string_view name) const;
    int Grow(int minCapacity);
    bool HasTextsAt(int position) const;
    // Line split at its first "=", nothing trimmed; without "=" Name is empty and Value the whole line.
    static void SplitParameterLine(std::string_view line, std::string& name, std::string& value);

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    // The definition at Position (0..Count-1), in registration order.
    const TParameterData& Item(int position) const;
    bool KeepAmpersands() const { return keepAmpersands_; }
    void SetKeepAmpersands(bool keep) { keepAmpersands_ = keep; }

    // ---- Virtual operations ----
    virtual std::string GetMinimum(std::string_view name) const;
    virtual std::string GetMaximum(std::string_view name) const;
    // The caption in slot Language; "N??" + name + "??" when no texts were set.
    virtual std::string GetCaptionText(std::string_view name, int language) const;
    virtual void CheckParameter(std::string_view name) const;
    virtual void CheckFixedParameter(std::string_view name) const;
    virtual void CheckEnumeration(std::string_view name) const;
    virtual void Init();
    virtual int GetMinimumInteger(std::string_view name) const;
    virtual int GetMaximumInteger(std::string_view name) const;
    virtual double GetMinimumFloat(std::string_view name) const;
    virtual double GetMaximumFloat(std::string_view name) const;
    virtual int GetDefaultInteger(std::string_view name) const;
    virtual double GetDefaultFloat(std::string_view name) const;
    virtual std::string GetDefault(std::string_view name) const;
    virtual bool GetDefaultBoolean(std::string_view name) const;
    virtual int GetWidth(std::string_view name) const;
    virtual int GetDisplayLength(std::string_view name) const;
    virtual int GetDecimals(std::string_view name) const;
    virtual std::string GetFormat(std::string_view name) const;
    // The number by the format with the process decimal separator.
    virtual std::string FormatValue(std::string_view name, double value) const;
    // The number by the format with "." (the form files carry); "NAN" for b, s and t.
    virtual std::string FormatValueWithPoint(std::string_view name, double value) const;
    // The caption without "@" markers (and without "&" unless KeepAmpersands).
    virtual std::string GetDisplayCaption(std::string_view name, int language) const;
    // The caption without "@" and "&".
    virtual std::string GetPlainCaption(std::string_view name, int language) const;
    // The description without "@" markers.
    virtual std::string GetDescription(std::string_view name, int language) const;
    virtual const TParameterSetInfoType* GetSetInfo(std::string_view name) const;
    virtual bool IsHidden(std::string_view name) const;
    virtual void SetHidden(std::string_view name, bool value);
    // The "name=value" line of a value.
    virtual std::string ValueToText(std::string_view name, const TParameterValue& value) const;
    // Writes ValueToText as one line.
    virtual void WriteValue(TKTextWriter& f, std::string_view name, const TParameterValue& value) const;

protected:
    // The position of Name; EParameterError "Parameter name '<name>' not found" when unknown.
    int Find(std::string_view name) const;
    const TParameterData& Data(std::string_view name) const
    {
        return items_[static_cast<std::size_t>(Find(name))];
    }
    TParameterData& Data(std::string_view name) { return items_[static_cast<std::size_t>(Find(name))]; }

private:
    int count_ = 0;
    int capacity_ = 0;
    std::vector<TParameterData> items_; // its size is capacity_
    std::map<std::string, int, std::less<>> positions_; // each registered name's position in items_
    bool keepAmpersands_ = true;
};
