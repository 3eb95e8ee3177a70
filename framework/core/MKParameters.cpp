/*
 * Keeps parameter definitions as text and interprets them at each query, parsing limits and format
 * strings afresh. Registration fills the next slot of items_, enters the name in positions_ and
 * then checks the definition through the same by-name getters that callers use. Find and Data turn
 * a name into its record and throw when it is unknown, so texts can be set only after
 * registration. The first count_ slots are in use; the rest, up to capacity_, are blank spares.
 */
#include "MKParameters.h"

#include <cmath>
#include <optional>

#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace {

// Doubles quotes inside the name, so a'b comes out as 'a''b'.
std::string QuotedName(std::string_view name)
{
    std::string out = "'";
    for (char c : name) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

[[noreturn]] void ThrowNotFound(std::string_view name)
{
    throw EParameterError("Parameter name " + QuotedName(name) + " not found");
}

[[noreturn]] void ThrowRange()
{
    throw EParameterRangeError("Range check error");
}

double ParseLimit(const std::string& text)
{
    // The point is fixed here, so definitions read the same whatever decimal separator FormatValue
    // uses for display.
    std::optional<double> v = ParseFloatExact(text, '.');
    if (!v) throw EParameterError("Invalid floating point value");
    return *v;
}

} // namespace

// ---- TParameterValue ---------------------------------------------------------------------------------

double TParameterValue::AsFloat() const
{
    // get_if gives null unless the variant holds that type, so by the last line only the string
    // alternative is left.
    if (const double* d = std::get_if<double>(&value_)) return *d;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*i);
    if (const bool* b = std::get_if<bool>(&value_)) return *b ? 1.0 : 0.0;
    return StrToFloatPoint(std::get<std::string>(value_));
}

bool TParameterValue::AsBoolean() const
{
    if (const bool* b = std::get_if<bool>(&value_)) return *b;
    if (const double* d = std::get_if<double>(&value_)) return *d != 0.0;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value_)) return *i != 0;
    // Trimming and lower-casing make " TRUE " count as true. Any other text is read as a number,
    // so "2" is true and "0" false.
    const std::string t = LowerCaseAscii(Trim(std::get<std::string>(value_)));
    if (t == "true") return true;
    if (t == "false") return false;
    return StrToFloatPoint(t) != 0.0;
}

std::string TParameterValue::AsText() const
{
    if (const std::string* s = std::get_if<std::string>(&value_)) return *s;
    if (const bool* b = std::get_if<bool>(&value_)) return *b ? "True" : "False";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value_)) return IntToStr(*i);
    return FloatToStrPoint(std::get<double>(value_));
}

std::int64_t TParameterValue::AsInteger() const
{
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value_)) return *i;
    if (const bool* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (const double* d = std::get_if<double>(&value_)) return RoundHalfEven(*d);
    return StrToInt(std::get<std::string>(value_));
}

// ---- TKParameters ------------------------------------------------------------------------------------

TKParameters::TKParameters()
{
    // Virtual dispatch does not reach descendants during construction, so an overriding Init does
    // not run here; a descendant that needs its own must call it from its own constructor.
    TKParameters::Init();
}

TKParameters::~TKParameters() = default;

void TKParameters::Init()
{
    // Both counters are zeroed before Grow, which resizes only when capacity_ is below the
    // request. With an old capacity of 20, Grow(10) would leave items_ empty.
    count_ = 0;
    capacity_ = 0;
    items_.clear();
    positions_.clear();
    Grow(10);
    keepAmpersands_ = true;
}

int TKParameters::Grow(int minCapacity)
{
    if (capacity_ < minCapacity) {
        // Capacity rises in steps of ten and is never lowered here: from 10, a request for 11
        // gives 20 and one for 25 gives 30. The resize may move the records, so references
        // obtained from Item or Data do not outlive it.
        while (capacity_ < minCapacity)
            capacity_ += 10;
        items_.resize(static_cast<std::size_t>(capacity_));
    }
    return capacity_;
}

int TKParameters::IndexOf(std::string_view name) const
{
    if (name.empty()) throw EParameterError("Empty search string");
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto found = positions_.find(name);
    return found == positions_.end() ? -1 : found->second;
}

int TKParameters::Find(std::string_view name) const
{
    int index = IndexOf(name);
    if (index < 0) ThrowNotFound(name);
    return index;
}

const TParameterData& TKParameters::Item(int position) const
{
    // Tested against count_, not the size of items_, which keeps the spare slots out of reach.
    if (position < 0 || position >= count_) ThrowRange();
    return items_[static_cast<std::size_t>(position)];
}

bool TKParameters::HasTextsAt(int position) const
{
    return Item(position).HasTexts;
}

// ---- Registration ------------------------------------------------------------------------------------

void TKParameters::Add(std::string_view name, std::string_view minimum, std::string_view maximum,
                       std::string_view def, std::string_view format)
{
    AddDefinition(name, minimum, maximum, def, format, false, nullptr);
}

void TKParameters::AddBoolean(std::string_view name, std::string_view def, std::string_view format)
{
    // The empty limits pass registration because CheckParameter looks at limits only for the fixed
    // format.
    AddDefinition(name, "", "", def, format, false, nullptr);
}

void TKParameters::AddEnumeration(std::string_view name, std::string_view def, std::string_view format,
                                  const TParameterSetInfoType* setInfo)
{
    AddDefinition(name, "", "", def, format, false, setInfo);
}

void TKParameters::AddDefinition(std::string_view name, std::string_view minimum, std::string_view maximum,
                                 std::string_view def, std::string_view format, bool hidden,
                                 const TParameterSetInfoType* setInfo)
{
    // Tested before IndexOf, which has its own error for an empty name. Names of blanks only are
    // refused as well, while blanks around other names are stored and count in lookups.
    if (Trim(name).empty()) ThrowNotFound(name);
    if (IndexOf(name) >= 0) throw EParameterError("Parameter already exists");
    // Taken before Grow, so that a failed check can also undo the growth.
    const int savedCapacity = capacity_;
    if (count_ == capacity_) Grow(count_ + 1);
    TParameterData& d = items_[static_cast<std::size_t>(count_)];
    d = TParameterData{};
    d.Name.assign(name);
    d.Minimum.assign(minimum);
    d.Maximum.assign(maximum);
    d.Default.assign(def);
    d.Format.assign(format);
    d.HasTexts = false;
    d.Hidden = hidden;
    d.SetInfo = setInfo;
    positions_.emplace(std::string(name), count_);
    ++count_;
    try {
        // The check finds the definition by name, so the entry in positions_ must already exist.
        CheckParameter(name);
    } catch (...) {
        // A definition that fails its check is not kept: the registry stays as it was.
        positions_.erase(positions_.find(name));
        // After this step count_ is the index of the failed slot. If an eleventh definition fails,
        // count_ returns to 10 and items_ shrinks from 20 to 10. Without growth the slot survives
        // the resize, which is why it is blanked first.
        --count_;
        items_[static_cast<std::size_t>(count_)] = TParameterData{};
        capacity_ = savedCapacity;
        items_.resize(static_cast<std::size_t>(capacity_));
        throw;
    }
}

// The format is parsed for every type, so a malformed one is refused at registration even where no
// further check follows.
void TKParameters::CheckParameter(std::string_view name) const
{
    TParameterValueType type;
    int width, decimals;
    ParseFormat(Data(name).Format, type, width, decimals);
    if (type == ptFixed)
        CheckFixedParameter(name);
    else if (type == ptEnumeration)
        CheckEnumeration(name);
}

void TKParameters::CheckFixedParameter(std::string_view name) const
{
    const double minimum = GetMinimumFloat(name);
    const double maximum = GetMaximumFloat(name);
    const double def = GetDefaultFloat(name);
    // t is one step of the last decimal and e a thousandth of it, the tolerance for binary
    // rounding. For "12.2f" t is 0.01 and e is 0.00001, so with a maximum of 100 a default of
    // 100.000005 still passes.
    const double t = std::pow(10.0, -GetDecimals(name));
    const double e = t / 1000.0;
    const std::string n(name);
    if (def < minimum - e || def > maximum + e)
        throw EParameters("Default value of parameter " + n + " is out of range");
    const double p = t - e;
    auto tooFine = [p](double v) {
        // Compares the fraction with just under one step, p = 0.00999 for two decimals. A fraction
        // of 0.005 is refused, 0.01 passes, and whole numbers pass because their fraction is zero.
        // The absolute value treats negative limits alike.
        const double frac = std::fabs(v - std::trunc(v));
        return frac > 0.0 && frac < p;
    };
    if (tooFine(minimum)) throw EParameters("Precision of minimum value of parameter " + n + " is too high");
    if (tooFine(maximum)) throw EParameters("Precision of maximum value of parameter " + n + " is too high");
    if (tooFine(def)) throw EParameters("Precision of default value of parameter " + n + " is too high");
}

// Accepts every enumeration; a descendant can override it to refuse some, and a throw from there
// undoes the registration.
void TKParameters::CheckEnumeration(std::string_view name) const
{
    (void)name;
}

// ---- Texts -------------------------------------------------------------------------------------------

void TKParameters::SetCaptions(std::string_view name, const TSL& captions)
{
    TParameterData& d = Data(name);
    d.Captions = captions;
    d.HasTexts = true;
}

void TKParameters::SetTexts(std::string_view name, const TSL& captions, const TSL& units,
                            const TSL& descriptions)
{
    TParameterData& d = Data(name);
    d.Captions = captions;
    d.Units = units;
    d.Descriptions = descriptions;
    d.HasTexts = true;
}

void TKParameters::SetPlainTexts(std::string_view name, std::string_view text1, std::string_view text2,
                                 std::string_view text3)
{
    TParameterData& d = Data(name);
    d.Text1.assign(text1);
    d.Text2.assign(text2);
    d.Text3.assign(text3);
    d.HasTexts = true;
}

std::string TKParameters::GetCaptionText(std::string_view name, int language) const
{
    const TParameterData& d = Data(name);
    // Checked before the flag, so a bad language throws even when no texts are set.
    CheckLanguage(language);
    if (!d.HasTexts) return "N??" + d.Name + "??";
    return d.Captions[static_cast<std::size_t>(language)];
}

std::string TKParameters::GetUnit(std::string_view name, int language) const
{
    const TParameterData& d = Data(name);
    CheckLanguage(language);
    if (!d.HasTexts) return "U??" + d.Name + "??";
    return d.Units[static_cast<std::size_t>(language)];
}

std::string TKParameters::GetUnitInBrackets(std::string_view name, int language) const
{
    std::string unit = GetUnit(name, language);
    // Only the test uses the trimmed copy; the brackets enclose the unit with its own blanks.
    if (TrimSpaces(unit).empty()) return {};
    return "[" + unit + "]";
}

std::string TKParameters::GetDisplayCaption(std::string_view name, int language) const
{
    // Starts from the virtual GetCaptionText, so an overridden caption is stripped in the same
    // way.
    std::string caption = RemoveChar(GetCaptionText(name, language), '@');
    if (!keepAmpersands_) caption = RemoveChar(caption, '&');
    return caption;
}

std::string TKParameters::GetPlainCaption(std::string_view name, int language) const
{
    // Removes "&" whatever keepAmpersands_ says: "@Dry &weight" becomes "Dry weight" here, but
    // "Dry &weight" in GetDisplayCaption while ampersands are kept.
    return RemoveChar(GetDisplayCaption(name, language), '&');
}

std::string TKParameters::GetDescription(std::string_view name, int language) const
{
    const TParameterData& d = Data(name);
    CheckLanguage(language);
    return RemoveChar(d.Descriptions[static_cast<std::size_t>(language)], '@');
}

// ---- Formats -----------------------------------------------------------------------------------------

void TKParameters::ParseFormat(std::string_view format, TParameterValueType& valueType, int& width,
                               int& decimals)
{
    const std::string text = Trim(RemoveSpaces(format));
    // These starting values are the result for an empty format: integer, width 0, decimals 0.
    TParameterValueType type = ptInteger;
    int w = 0, dec = 0;
    // Digits go to the width until a point, then to the decimals, and a letter ends the format.
    // "12.2f" builds 1, then 12, moves on at the point, takes 2 and finishes as ptFixed.
    enum { sWidth, sDecimals, sDone } state = sWidth;
    for (char c : text) {
        if (state != sDone && c >= '0' && c <= '9') {
            int& target = state == sWidth ? w : dec;
            target = target * 10 + (c - '0');
            // Testing after each digit also keeps the sum from overflowing, since it can reach at
            // most 2559 before the throw.
            if (target > 255) ThrowRange();
            continue;
        }
        if (state != sDone && c == '.') {
            state = sDecimals;
            continue;
        }
        if (state != sDone) {
            bool letter = true;
            switch (c) {
            case 'd':
                type = ptInteger;
                break;
            case 'f':
                type = ptFixed;
                break;
            case 'e':
                type = ptExponent;
                break;
            case 'g':
                type = ptGeneral;
                break;
            case 'b':
                type = ptBoolean;
                break;
            case 's':
                type = ptString;
                break;
            case 't':
                type = ptEnumeration;
                break;
            default:
                letter = false;
                break;
            }
            if (letter) {
                state = sDone;
                continue;
            }
        }
        // Reached by an unknown character, including a capital letter, and by anything after the
        // type letter.
        throw EParameterError("Illegal character in FormatString");
    }
    // The outputs are set only on success; a throw leaves the caller's variables untouched.
    valueType = type;
    width = w;
    decimals = dec;
}

TParameterValueType TKParameters::GetValueType(std::string_view name) const
{
    TParameterValueType type;
    int width, decimals;
    ParseFormat(Data(name).Format, type, width, decimals);
    return type;
}

int TKParameters::GetWidth(std::string_view name) const
{
    TParameterValueType type;
    int width, decimals;
    ParseFormat(Data(name).Format, type, width, decimals);
    return width;
}

int TKParameters::GetDecimals(std::string_view name) const
{
    TParameterValueType type;
    int width, decimals;
    ParseFormat(Data(name).Format, type, width, decimals);
    return decimals;
}

int TKParameters::GetDisplayLength(std::string_view name) const
{
    TParameterValueType type;
    int width, decimals;
    ParseFormat(Data(name).Format, type, width, decimals);
    // Fixed adds the decimals and 1, exponent the decimals and 3: "10.3e" gives 10 + 3 + 3 = 16.
    // Other types use the width alone.
    int length = width;
    if (type == ptFixed)
        length = width + decimals + 1;
    else if (type == ptExponent)
        length = width + decimals + 3;
    // Width and decimals are each limited to 255, but their sum is not: "250.10f" comes to 261 and
    // throws.
    if (length > 255) ThrowRange();
    return length;
}

std::string TKParameters::GetFormat(std::string_view name) const
{
    return Data(name).Format;
}

std::string TKParameters::FormatValue(std::string_view name, double value) const
{
    TParameterValueType type;
    int width, decimals;
    ParseFormat(Data(name).Format, type, width, decimals);
    const char separator = GetDecimalSeparator();
    switch (type) {
    case ptInteger:
    // Booleans show as a rounded integer here, whereas FormatValueWithPoint answers "NAN" for
    // them.
    case ptBoolean:
        return RoundedIntegerText(value);
    case ptFixed:
        return FloatToStrF(value, ffFixed, width, decimals, separator);
    case ptExponent:
        return FloatToStrF(value, ffExponent, width, decimals, separator);
    case ptGeneral:
        return FloatToStrF(value, ffGeneral, width, decimals, separator);
    default:
        return "NAN";
    }
}

std::string TKParameters::FormatValueWithPoint(std::string_view name, double value) const
{
    TParameterValueType type;
    int width, decimals;
    ParseFormat(Data(name).Format, type, width, decimals);
    switch (type) {
    case ptInteger:
        return RoundedIntegerText(value);
    case ptFixed:
        return FloatToStrFPoint(value, ffFixed, width, decimals);
    case ptExponent:
        return FloatToStrFPoint(value, ffExponent, width, decimals);
    case ptGeneral:
        return FloatToStrFPoint(value, ffGeneral, width, decimals);
    default:
        return "NAN";
    }
}

// ---- Values and limits -------------------------------------------------------------------------------

std::string TKParameters::GetMinimum(std::string_view name) const
{
    return Data(name).Minimum;
}
std::string TKParameters::GetMaximum(std::string_view name) const
{
    return Data(name).Maximum;
}
std::string TKParameters::GetDefault(std::string_view name) const
{
    return Data(name).Default;
}

int TKParameters::GetMinimumInteger(std::string_view name) const
{
    return StrToInt(Data(name).Minimum);
}
int TKParameters::GetMaximumInteger(std::string_view name) const
{
    return StrToInt(Data(name).Maximum);
}
int TKParameters::GetDefaultInteger(std::string_view name) const
{
    return StrToInt(Data(name).Default);
}
bool TKParameters::GetDefaultBoolean(std::string_view name) const
{
    // Any non-zero integer means true; the words that AsBoolean accepts are not translated here.
    return StrToInt(Data(name).Default) != 0;
}

// The numeric getters read the stored text directly, not through the virtual GetMinimum,
// GetMaximum or GetDefault. A descendant that overrides a text getter must override its numeric
// partner as well to keep them in agreement. The fixed-point check uses the numeric ones.
double TKParameters::GetMinimumFloat(std::string_view name) const
{
    return ParseLimit(Data(name).Minimum);
}
double TKParameters::GetMaximumFloat(std::string_view name) const
{
    return ParseLimit(Data(name).Maximum);
}
double TKParameters::GetDefaultFloat(std::string_view name) const
{
    return ParseLimit(Data(name).Default);
}

const TParameterSetInfoType* TKParameters::GetSetInfo(std::string_view name) const
{
    // Null unless a table was given at registration. The registry keeps only the pointer, so the
    // table must outlive it.
    return Data(name).SetInfo;
}
bool TKParameters::IsHidden(std::string_view name) const
{
    return Data(name).Hidden;
}
void TKParameters::SetHidden(std::string_view name, bool value)
{
    // Add, AddBoolean and AddEnumeration register visible parameters; hiding one takes this call
    // or AddDefinition.
    Data(name).Hidden = value;
}

// ---- Lines -------------------------------------------------------------------------------------------

std::string TKParameters::ValueToText(std::string_view name, const TParameterValue& value) const
{
    const std::string prefix = std::string(name) + "=";
    // The definition's type, not the value's, picks the conversion. The text "true" for a boolean
    // parameter is written as "1", and 2.5 for an enumeration as "2".
    switch (GetValueType(name)) {
    case ptInteger:
    case ptFixed:
    case ptExponent:
    case ptGeneral:
        return prefix + FormatValueWithPoint(name, value.AsFloat());
    case ptBoolean:
        return prefix + (value.AsBoolean() ? "1" : "0");
    case ptString:
        return prefix + value.AsText();
    case ptEnumeration:
    default:
        return prefix + IntToStr(value.AsInteger());
    }
}

void TKParameters::WriteValue(TKTextWriter& f, std::string_view name, const TParameterValue& value) const
{
    // The line is built completely before the write, so a failed lookup or conversion writes
    // nothing.
    f.WriteLine(ValueToText(name, value));
}

void TKParameters::SplitParameterLine(std::string_view line, std::string& name, std::string& value)
{
    // Undoes ValueToText. Splitting at the first "=" keeps later ones in the value, so "Note=a=b"
    // gives "Note" and "a=b"; a name containing "=" would not come back whole.
    TKUtils::SplitNameValue(line, name, value);
}
