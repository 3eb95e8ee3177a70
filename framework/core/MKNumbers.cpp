/*
 * Converts numbers to text and back without regard to the C locale, and adds rounding,
 * Pascal-style formatting and a few geometric helpers. Formatting goes through AppendFloat, which
 * tries the quick integer road of FixedDirectUnits for fixed notation and otherwise rounds the
 * shortest decimal digits from MakeDecimal with RoundAt before laying them out. Parsing ends in
 * ParseFloatExact, which takes a whole text or nothing; the functions around it deal with blanks
 * and with the separator. The decimal separator is shared by the process, while the functions with
 * "Point" in their names use "." regardless of it.
 */
#include "MKNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "MKFixedReadBack.h"

namespace {

// Shared state of the process: a change through SetDecimalSeparator or a TDecimalSeparatorScope
// reaches every function below that asks GetDecimalSeparator.
char gDecimalSeparator = '.';

// A finite double as decimal digits: value = 0.D1D2...Dn x 10^exp10, n = len (0 for zero), no trailing
// zeros. The digits are the shortest text that reads back as the same double.
struct TDecimal {
    char digits[24];
    int len = 0;
    int exp10 = 0;
    bool negative = false;
};

// Splits the text of to_chars into digits and exponent. The value must be finite, so callers run
// AppendNonFinite first. 1234.5 is written as "1.2345e+03", which gives the digits 12345 and exp10
// = 4, that is 0.12345 x 10^4.
TDecimal MakeDecimal(double value)
{
    TDecimal d;
    d.negative = std::signbit(value);
    // Zero has no digits; negative may still be set for -0.0, so the sign is written where len > 0
    // as well.
    if (value == 0.0) return d;
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const char* p = buf;
    const char* end = res.ptr;
    while (p < end && *p != 'e') {
        if (*p != '.') d.digits[d.len++] = *p;
        ++p;
    }
    int exponent = 0;
    if (p < end) {
        ++p; // 'e'
        bool neg = false;
        // from_chars for integers does not accept a "+", so the sign is taken off by hand.
        if (*p == '+' || *p == '-') {
            neg = *p == '-';
            ++p;
        }
        std::from_chars(p, end, exponent);
        if (neg) exponent = -exponent;
    }
    // The scientific form has one digit before the point and TDecimal has none, hence one more.
    d.exp10 = exponent + 1;
    while (d.len > 0 && d.digits[d.len - 1] == '0')
        --d.len;
    return d;
}

// Keeps n significant digits, rounding halves away from zero.
void RoundAt(TDecimal& d, int n)
{
    if (n >= d.len) return;
    // The rounding place lies more than one position before the first digit, so the value is below
    // a tenth of the last unit kept: 0.004 with one decimal arrives with n = -1 and becomes zero.
    if (n < 0) {
        d.len = 0;
        return;
    }
    // Looks at the first digit dropped. As the digits are the shortest decimal and not the binary
    // value, 1.005 rounds to 1.01 with two decimals although the double lies just under 1.005.
    // With n = 0 the first digit itself decides: 0.7 becomes 1 and 0.4 becomes 0.
    bool up = d.digits[n] >= '5';
    d.len = n;
    if (up) {
        int i = n - 1;
        while (i >= 0 && d.digits[i] == '9')
            --i;
        // The carry ran through all digits kept: 9.996 at n = 3 becomes the single digit 1 with
        // exp10 raised from 1 to 2, which is 10.
        if (i < 0) {
            d.digits[0] = '1';
            d.len = 1;
            ++d.exp10;
        } else {
            ++d.digits[i];
            d.len = i + 1;
        }
    }
    // Restores the rule that the digits have no trailing zeros; a value that lost all its digits
    // ends as len = 0.
    while (d.len > 0 && d.digits[d.len - 1] == '0')
        --d.len;
}

// Positions before the first digit and after the last read as '0'. The fixed and exponent layouts
// rely on this for zeros after the separator and for padding at the end.
char DigitAt(const TDecimal& d, int index)
{
    return index >= 0 && index < d.len ? d.digits[index] : '0';
}

// The text of one number, built without allocating: the longest form (18 integer digits, 18 decimals,
// sign and separator, or a 17-digit mantissa with its exponent) fits easily.
struct TNumText {
    // Nothing checks this bound while writing. It holds because AppendFloat clamps precision and
    // digits to 18 at most, so a new caller must keep its counts within such limits.
    char buf[80];
    std::size_t len = 0;
    void operator+=(char c) { buf[len++] = c; }
    void append(const char* first, const char* last)
    {
        std::memcpy(buf + len, first, static_cast<std::size_t>(last - first));
        len += static_cast<std::size_t>(last - first);
    }
    void append(const char* first, std::size_t n) { append(first, first + n); }
    void append(std::string_view t) { append(t.data(), t.size()); }
};

// Pads with zeros up to minDigits and writes longer numbers whole; zero or a negative minDigits
// asks for no padding. Out may be a TNumText or a std::string, as both offer the operations used
// here.
template <typename Out> void AppendUnsigned(Out& out, std::uint64_t v, int minDigits)
{
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    int n = static_cast<int>(res.ptr - buf);
    for (int i = n; i < minDigits; ++i)
        out += '0';
    out.append(buf, res.ptr);
}

// Fixed notation of an already rounded decimal with exactly `decimals` decimals.
template <typename Out> void AppendFixed(Out& out, const TDecimal& d, int decimals, char separator)
{
    // A value rounded to zero loses its sign, so -0.001 with two decimals gives "0.00".
    if (d.negative && d.len > 0) out += '-';
    if (d.len == 0 || d.exp10 <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.exp10; ++i)
            out += DigitAt(d, i);
    }
    // The decimals start at index exp10, which may be negative: 0.05 has the digit 5 and exp10 =
    // -1, so index -1 gives '0' and index 0 gives '5'.
    if (decimals > 0) {
        out += separator;
        for (int j = 0; j < decimals; ++j)
            out += d.len == 0 ? '0' : DigitAt(d, d.exp10 + j);
    }
}

// Writes "E" and the exponent with at least minDigits digits. General notation leaves out the plus
// sign (1E20), exponent notation sets it (1.0E+20).
template <typename Out> void AppendExponentPart(Out& out, int exponent, int minDigits, bool plusSign)
{
    out += 'E';
    if (exponent < 0)
        out += '-';
    else if (plusSign)
        out += '+';
    AppendUnsigned(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), minDigits);
}

// Exponent notation of an already rounded decimal: one digit, the separator and mantissaDigits - 1 further
// digits (no separator when there are none), "E", the exponent sign and at least expDigits digits.
template <typename Out>
void AppendExponent(Out& out, const TDecimal& d, int mantissaDigits, int expDigits, char separator)
{
    if (d.negative && d.len > 0) out += '-';
    out += d.len == 0 ? '0' : d.digits[0];
    if (mantissaDigits > 1) {
        out += separator;
        for (int j = 1; j < mantissaDigits; ++j)
            out += DigitAt(d, j);
    }
    // TDecimal counts from before the first digit, so the printed exponent is one less than exp10.
    // Zero has no such digit and gets exponent 0.
    AppendExponentPart(out, d.len == 0 ? 0 : d.exp10 - 1, expDigits, true);
}

// Writes NaN and the infinities as fixed words; false means that nothing was written and the value
// is finite.
template <typename Out> bool AppendNonFinite(Out& out, double value)
{
    if (std::isnan(value)) {
        out.append(std::string_view("NAN"));
        return true;
    }
    if (std::isinf(value)) {
        out.append(std::string_view(value < 0 ? "-INF" : "INF"));
        return true;
    }
    return false;
}

// Fixed notation straight from the binary value where that gives the same text as the rounding
// of the shortest decimal below: the value times 10^digits is a whole number of at most 31 bits
// plus a fraction that is not within 1e-6 of a half (the shortest decimal lies closer to the value
// than that, so both round alike), and the result has no more significant digits than the
// precision allows. Files hold millions of such numbers (a CPT's rows); false leaves the rest to
// the general road. Units is the value times 10^digits, rounded, without its sign.
bool FixedDirectUnits(double value, int precision, int digits, std::uint32_t& Units)
{
    using numbers_detail::kPowers;
    using numbers_detail::kSpans;
    // A precision smaller than the number of decimals is left to the general road, which keeps
    // just the first significant digits.
    if (digits < 0 || digits > 9 || precision - digits < 0) return false;
    const double a = std::fabs(value);
    const double scale = kPowers[digits];
    const int integerDigits = precision - digits;
    // From ten integer digits up no test is needed, because the limit of 2^31 below already keeps
    // the value to ten digits.
    if (integerDigits <= 9 && !(a < kSpans[integerDigits])) return false;
    const double x = a * scale;
    // Written as a negated comparison so that NaN is refused as well.
    if (!(x < 2147483648.0)) return false;
    const double whole = std::floor(x);
    // The product x may itself have been rounded, even up to the next whole number. Working out
    // the remainder from a and scale again shows the true distance, which may then come out
    // slightly negative.
    const double fraction = std::fma(a, scale, -whole); // a x scale - whole, rounded once
    // Near a half the binary value and its shortest decimal could round apart. 1.005 with two
    // decimals gives a remainder just below 0.5 and is therefore refused here.
    if (std::fabs(fraction - 0.5) < 1e-6 || std::fabs(fraction + 0.5) < 1e-6) return false;
    std::uint32_t r = static_cast<std::uint32_t>(whole);
    if (fraction > 0.5)
        ++r;
    else if (fraction < -0.5 && r > 0)
        --r;
    // At most 2^31, which still fits 32 bits without a sign. For 12.346 with two decimals x is
    // 1234.6 and Units becomes 1235.
    Units = r;
    return true;
}

// Writes the units of FixedDirectUnits from the back and sets the separator after the decimals.
// False means that Out is untouched, so the caller can still use the general road.
template <typename Out>
bool AppendFixedDirect(Out& out, double value, int precision, int digits, char separator)
{
    std::uint32_t r = 0;
    if (!FixedDirectUnits(value, precision, digits, r)) return false;
    // The digits from the last decimal back.
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end;
    std::uint32_t rest = r;
    for (int k = 0; k < digits; ++k) {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    // The loop before ran for the full number of decimals even when rest was already 0, and the
    // one below runs at least once. So 5 units with two decimals become "0.05".
    if (digits > 0) *--p = separator;
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // Tests the rounded units, so a small negative number that rounds to zero shows no minus, as
    // on the general road.
    if (r != 0 && std::signbit(value)) *--p = '-';
    out.append(p, end);
    return true;
}

// The common road of the float formatting. The meaning of digits depends on the format: decimals
// for ffFixed, the least number of exponent digits for the others.
template <typename Out>
void AppendFloat(Out& out, double value, TFloatFormat format, int precision, int digits, char separator)
{
    if (AppendNonFinite(out, value)) return;
    // Keeps the text within TNumText and leaves at least one significant digit.
    precision = std::clamp(precision, 1, 18);
    if (format == ffFixed && AppendFixedDirect(out, value, precision, std::clamp(digits, 0, 18), separator))
        return;
    TDecimal d = MakeDecimal(value);
    switch (format) {
    case ffFixed: {
        digits = std::clamp(digits, 0, 18);
        // exp10 + digits is the number of digits up to the last decimal; precision caps it, and
        // decimals beyond the cap print as zeros. With precision 4 and two decimals 123.456
        // becomes 123.50.
        RoundAt(d, std::min(precision, d.exp10 + digits));
        // The integer part needs more digits than the precision vouches for, so exponent notation
        // takes over: 1234567 with precision 5 and two digits gives "1.2346E+06". The test follows
        // RoundAt, as a carry can raise exp10.
        if (d.len > 0 && d.exp10 > precision)
            AppendExponent(out, d, precision, std::min(digits, 4), separator);
        else
            AppendFixed(out, d, digits, separator);
        break;
    }
    case ffExponent:
        RoundAt(d, precision);
        AppendExponent(out, d, precision, std::clamp(digits, 0, 4), separator);
        break;
    case ffGeneral:
    default: {
        RoundAt(d, precision);
        if (d.len == 0) {
            // 0.00001 has exp10 = -4 and stays in fixed notation; 0.000001 has -5 and becomes
            // "1E-6" when digits is 0.
            out += '0';
        } else if (d.exp10 > precision || d.exp10 < -4) {
            if (d.negative) out += '-';
            out += d.digits[0];
            if (d.len > 1) {
                out += separator;
                out.append(d.digits + 1, d.len - 1);
            }
            AppendExponentPart(out, d.exp10 - 1, std::clamp(digits, 0, 4), false);
        } else {
            // Shows just the decimals that hold digits: 12.5 has three digits and exp10 = 2, so
            // one decimal; for 1200 the difference is negative and none is shown.
            AppendFixed(out, d, std::max(0, d.len - d.exp10), separator);
        }
        break;
    }
    }
}

// The text right-aligned with leading blanks in a field of Width characters (longer texts stay whole).
std::string PadLeft(const TNumText& t, int width)
{
    const std::size_t pad = width > 0 && t.len < static_cast<std::size_t>(width) ? width - t.len : 0;
    std::string s(pad, ' ');
    s.append(t.buf, t.len);
    return s;
}

bool IsBlank(char c)
{
    return c == ' ';
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Takes off tabs, line ends and other control characters along with blanks. The cast keeps bytes
// from 128 up, which a signed char holds as negative values, from being taken for control
// characters.
std::string_view TrimControl(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters built on the stack for the usual short number text, on the heap beyond that.
class TCharBuffer {
public:
    // The capacity is fixed here: Push and Append do not check it, so it must cover everything the
    // caller will add.
    explicit TCharBuffer(std::size_t capacity)
    {
        if (capacity > sizeof local_) {
            heap_.resize(capacity);
            data_ = heap_.data();
        }
    }
    // data_ may point into the object's own local_, and a plain copy would point into the other
    // object's buffer.
    TCharBuffer(const TCharBuffer&) = delete;
    TCharBuffer& operator=(const TCharBuffer&) = delete;
    void Push(char c) { data_[size_++] = c; }
    void Append(std::string_view s)
    {
        if (!s.empty()) std::memcpy(data_ + size_, s.data(), s.size());
        size_ += s.size();
    }
    char* Data() { return data_; }
    std::size_t Size() const { return size_; }
    std::string_view View() const { return std::string_view(data_, size_); }

private:
    char local_[96];
    std::string heap_;
    char* data_ = local_;
    std::size_t size_ = 0;
};

} // namespace

// ---- Process decimal separator -----------------------------------------------------------------------

char GetDecimalSeparator()
{
    return gDecimalSeparator;
}
void SetDecimalSeparator(char separator)
{
    gDecimalSeparator = separator;
}

// Sets the separator for the life of the object. Scopes have to end in the reverse order of their
// creation, since each puts back the value it found.
TDecimalSeparatorScope::TDecimalSeparatorScope(char separator) : saved_(gDecimalSeparator)
{
    gDecimalSeparator = separator;
}
TDecimalSeparatorScope::~TDecimalSeparatorScope()
{
    gDecimalSeparator = saved_;
}

// ---- Formatting --------------------------------------------------------------------------------------

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, char separator)
{
    TNumText out;
    AppendFloat(out, value, format, precision, digits, separator);
    return std::string(out.buf, out.len);
}

std::string FloatToStrFPoint(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, '.');
}

std::string FormatFloatPointWidth(double value, TFloatFormat format, int precision, int digits)
{
    std::string text;
    AppendFloatPointWidth(text, value, format, precision, digits);
    return text;
}

// Appends to Out without clearing it. precision is the field width too: shorter texts get leading
// blanks, longer ones stay whole.
void AppendFloatPointWidth(std::string& Out, double value, TFloatFormat format, int precision, int digits)
{
    TNumText text;
    AppendFloat(text, value, format, precision, digits, '.');
    if (precision > 0 && text.len < static_cast<std::size_t>(precision))
        Out.append(static_cast<std::size_t>(precision) - text.len, ' ');
    Out.append(text.buf, text.len);
}

namespace numbers_detail {
// The pairs of decimal digits "00" .. "99", two characters at a time.
const char kDigitPairs[201] = {"0001020304050607080910111213141516171819"
                               "2021222324252627282930313233343536373839"
                               "4041424344454647484950515253545556575859"
                               "6061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899"};
} // namespace numbers_detail

// Writes straight into the caller's buffer without a closing zero character and returns the
// position after the last character. The buffer must hold the longer of width and the text itself,
// as a long number is not cut. width also serves as the precision.
char* FormatFixedPointWidth(char* Out, double value, int width, int digits)
{
    const int decimals = std::clamp(digits, 0, 18);
    std::uint32_t units = 0;
    // The quick road accepts at most 9 decimals and 2^31 units, so the 16 characters of buf are
    // enough further down. The rest goes through AppendFloat and is padded here.
    if (!std::isfinite(value) || !FixedDirectUnits(value, std::clamp(width, 1, 18), decimals, units)) {
        TNumText text;
        AppendFloat(text, value, ffFixed, width, digits, '.');
        if (width > 0 && text.len < static_cast<std::size_t>(width)) {
            std::memset(Out, ' ', static_cast<std::size_t>(width) - text.len);
            Out += static_cast<std::size_t>(width) - text.len;
        }
        std::memcpy(Out, text.buf, text.len);
        return Out + text.len;
    }
    // The digits of units, two at a time from the back, then zeros up to one before the separator.
    char buf[16];
    char* const end = buf + sizeof buf;
    char* p = end;
    std::uint32_t rest = units;
    while (rest >= 100) {
        p -= 2;
        // For 1234 units the first round copies the pair "34" from offset 68, and 12 is left for
        // the step after the loop.
        std::memcpy(p, numbers_detail::kDigitPairs + 2 * (rest % 100), 2);
        rest /= 100;
    }
    if (rest >= 10) {
        p -= 2;
        std::memcpy(p, numbers_detail::kDigitPairs + 2 * rest, 2);
    } else {
        *--p = static_cast<char>('0' + rest);
    }
    // 5 units with two decimals become "005", so that one digit stands before the separator.
    while (end - p < decimals + 1)
        *--p = '0';
    const int count = static_cast<int>(end - p);
    const bool minus = units != 0 && std::signbit(value);
    // The sign and the separator are counted before they are written, since the blanks go out
    // first and the text then follows in one pass.
    const int length = count + (minus ? 1 : 0) + (decimals > 0 ? 1 : 0);
    if (width > length) {
        std::memset(Out, ' ', static_cast<std::size_t>(width - length));
        Out += width - length;
    }
    if (minus) *Out++ = '-';
    const int whole = count - decimals;
    std::memcpy(Out, p, static_cast<std::size_t>(whole));
    Out += whole;
    if (decimals > 0) {
        *Out++ = '.';
        std::memcpy(Out, p + whole, static_cast<std::size_t>(decimals));
        Out += decimals;
    }
    return Out;
}

std::string FloatToStrPoint(double value)
{
    // Fifteen digits hide the noise of binary arithmetic (0.1 + 0.2 gives "0.3"), so the text need
    // not read back as the same double.
    return FloatToStrF(value, ffGeneral, 15, 0, '.');
}

// Lays a number out in a field of width characters: fixed notation when decimals is zero or more,
// exponent notation when it is negative. Texts longer than the field are not cut.
std::string StrReal(double value, int width, int decimals)
{
    TNumText out;
    if (AppendNonFinite(out, value)) return PadLeft(out, width);
    if (decimals >= 0) {
        AppendFloat(out, value, ffFixed, 18, decimals, '.');
        return PadLeft(out, width);
    }
    // Nine characters go to the sign, first digit, separator, "E", exponent sign and four exponent
    // digits; the rest are decimals. Width 12 leaves three, so 1234.5 becomes " 1.235E+0003".
    int mantissaDigits = std::clamp(width - 9, 1, 16) + 1;
    TDecimal d = MakeDecimal(value);
    RoundAt(d, mantissaDigits);
    out += d.negative && d.len > 0 ? '-' : ' ';
    // The sign or its blank is already out; without this AppendExponent would write a second
    // minus.
    d.negative = false;
    AppendExponent(out, d, mantissaDigits, 4, '.');
    return PadLeft(out, width);
}

// Gives the double a reader would get from the fixed text of value. Where the text does not read
// back as a finite number, as with "NAN" and "INF", value itself is returned.
double fixed_read_back::ByText(double value, int precision, int digits)
{
    TNumText out;
    AppendFloat(out, value, ffFixed, precision, digits, '.');
    double v = 0.0;
    const auto [end, ec] = std::from_chars(out.buf, out.buf + out.len, v);
    return ec == std::errc() && end == out.buf + out.len && std::isfinite(v) ? v : value;
}

// A text that is no number counts as 0, so "abc" with two digits gives "0.00" in the separator in
// force.
std::string NormalizeFloatText(std::string_view text, int digits)
{
    double value = 0.0;
    if (!TryStrToFloatAnySeparator(text, value)) value = 0.0;
    return FloatToStrF(value, ffFixed, 15, digits, GetDecimalSeparator());
}

std::int64_t RoundHalfEven(double value)
{
    // The limit lies a little below 2^63, so the cast at the end cannot overflow.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw EConvertError("Invalid floating point operation");
    double r = std::floor(value);
    double frac = value - r;
    // On an exact half r moves up when it is odd: 2.5 gives 2, 3.5 gives 4. This holds below zero
    // too: -2.5 has r = -3 and gives -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<std::int64_t>(r);
}

std::int64_t RoundHalfAway(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw EConvertError("Invalid floating point operation");
    double r = std::floor(std::fabs(value));
    // Compares the fraction instead of adding 0.5 first, because that sum can round up to the next
    // whole number for a value just below a half. Working on the magnitude sends -2.5 to -3.
    if (std::fabs(value) - r >= 0.5) r += 1.0;
    return static_cast<std::int64_t>(value < 0 ? -r : r);
}

std::string RoundedIntegerText(double value)
{
    std::string out;
    if (AppendNonFinite(out, value)) return out;
    // Larger values do not fit RoundHalfEven and are written digit by digit; the largest double
    // has 309 digits, so buf is long enough.
    if (std::fabs(value) < 9.2e18) return IntToStr(RoundHalfEven(value));
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

std::string IntToStr(std::int64_t value)
{
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// ---- Pascal-style Format -----------------------------------------------------------------------------

namespace {

[[noreturn]] void ThrowBadFormat(std::string_view format)
{
    throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

[[noreturn]] void ThrowNoArgument(std::string_view format)
{
    throw EConvertError("No argument for format '" + std::string(format) + "'");
}

// Groups the integer digits after an optional minus and stops at the separator, so decimals are
// left alone.
void InsertThousands(std::string& s, char thousands)
{
    std::size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    std::size_t end = start;
    while (end < s.size() && IsDigit(s[end]))
        ++end;
    // Goes from right to left, so an insertion does not move the places still to come.
    // "-1234567.89" first gets its mark before 567, then before 234.
    for (std::size_t pos = end; pos > start + 3; pos -= 3)
        s.insert(pos - 3, 1, thousands);
}

} // namespace

// Reads each specifier as "%", an optional index and ":", an optional "-", width, "." and
// precision, then a type letter of either case. Arguments are checked against the letter: a wrong
// kind or a missing argument throws EConvertError. Arguments left over are ignored.
std::string FormatSep(char decimalSeparator, std::string_view format, std::initializer_list<TFormatArg> args)
{
    const TFormatArg* argv = args.begin();
    const std::size_t argc = args.size();
    std::size_t argIndex = 0;
    std::string out;
    const std::size_t n = format.size();
    std::size_t i = 0;

    auto nextArg = [&]() -> const TFormatArg& {
        if (argIndex >= argc) ThrowNoArgument(format);
        return argv[argIndex++];
    };
    // A number or "*" (an integer argument); -1 when neither is there.
    auto readNumber = [&]() -> long long {
        if (i < n && format[i] == '*') {
            ++i;
            const TFormatArg& a = nextArg();
            if (a.Kind() != TFormatArg::kInteger) ThrowBadFormat(format);
            // A negative value from "*" counts as 0, because -1 is reserved for a number that is
            // not there.
            return a.Integer() < 0 ? 0 : a.Integer();
        }
        if (i >= n || !IsDigit(format[i])) return -1;
        long long v = 0;
        while (i < n && IsDigit(format[i])) {
            v = v * 10 + (format[i] - '0');
            // Checked after every digit, so v cannot overflow however long the run of digits is.
            if (v > 100000) ThrowBadFormat(format);
            ++i;
        }
        return v;
    };

    while (i < n) {
        char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i >= n) ThrowBadFormat(format);
        if (format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        bool left = false;
        long long width = -1;
        long long prec = -1;
        long long first = readNumber();
        // A number is an index when ":" follows and the width otherwise. Later specifiers without
        // an index go on from there: "%1:s %s" takes arguments 1 and 2, counted from 0.
        if (first >= 0 && i < n && format[i] == ':') {
            ++i;
            argIndex = static_cast<std::size_t>(first);
            first = -1;
        }
        if (first >= 0) {
            width = first;
        } else {
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            width = readNumber();
        }
        if (i < n && format[i] == '.') {
            ++i;
            prec = readNumber();
            // A point without a number means precision 0, unlike no point at all, which leaves -1
            // and so the default of the type.
            if (prec < 0) prec = 0;
        }
        if (i >= n) ThrowBadFormat(format);
        char type = format[i++];
        if (type >= 'a' && type <= 'z') type = static_cast<char>(type - 'a' + 'A');
        const TFormatArg& arg = nextArg();
        std::string s;
        switch (type) {
        case 'D': {
            if (arg.Kind() != TFormatArg::kInteger && arg.Kind() != TFormatArg::kUnsigned)
                ThrowBadFormat(format);
            bool neg = arg.Kind() == TFormatArg::kInteger && arg.Integer() < 0;
            // Subtracting from 0 without a sign gives the right magnitude for the smallest 64-bit
            // integer too, which has no positive counterpart.
            std::uint64_t mag = arg.Kind() == TFormatArg::kUnsigned ? arg.Unsigned()
                                : neg ? 0 - static_cast<std::uint64_t>(arg.Integer())
                                      : static_cast<std::uint64_t>(arg.Integer());
            if (neg) s += '-';
            AppendUnsigned(s, mag, static_cast<int>(prec));
            break;
        }
        case 'U':
        case 'X': {
            std::uint64_t v = 0;
            if (arg.Kind() == TFormatArg::kUnsigned)
                v = arg.Unsigned();
            else if (arg.Kind() == TFormatArg::kInteger) {
                std::int64_t iv = arg.Integer();
                // Negative numbers that fit 32 bits are shown as 32-bit patterns: -1 gives
                // FFFFFFFF with X and 4294967295 with U. Those below that range keep all 64 bits.
                v = (iv < 0 && iv >= std::numeric_limits<std::int32_t>::min())
                        ? static_cast<std::uint32_t>(static_cast<std::int32_t>(iv))
                        : static_cast<std::uint64_t>(iv);
            } else
                ThrowBadFormat(format);
            if (type == 'U') {
                AppendUnsigned(s, v, static_cast<int>(prec));
            } else {
                char buf[24];
                auto res = std::to_chars(buf, buf + sizeof buf, v, 16);
                for (long long k = res.ptr - buf; k < prec; ++k)
                    s += '0';
                for (char* p = buf; p < res.ptr; ++p)
                    s += (*p >= 'a' && *p <= 'f') ? static_cast<char>(*p - 'a' + 'A') : *p;
            }
            break;
        }
        case 'E':
        case 'F':
        case 'G':
        case 'N': {
            if (arg.Kind() != TFormatArg::kFloat) ThrowBadFormat(format);
            double v = arg.Float();
            // For E and G the precision counts significant digits, not decimals: "%.3e" of 1234.5
            // gives "1.23E+003".
            if (type == 'E')
                AppendFloat(s, v, ffExponent, prec < 0 ? 15 : static_cast<int>(std::min(prec, 18LL)), 3,
                            decimalSeparator);
            else if (type == 'G')
                AppendFloat(s, v, ffGeneral, prec < 0 ? 15 : static_cast<int>(std::min(prec, 18LL)), 3,
                            decimalSeparator);
            else {
                // F and N take the precision as decimals, two by default. Text with more than 18
                // integer digits comes back in exponent notation.
                AppendFloat(s, v, ffFixed, 18, prec < 0 ? 2 : static_cast<int>(std::min(prec, 18LL)),
                            decimalSeparator);
                // Exponent notation and the words for non-finite values have no integer part to
                // group. The mark is "." when "," is the decimal separator, so the two cannot be
                // confused.
                if (type == 'N' && std::isfinite(v) && s.find('E') == std::string::npos)
                    InsertThousands(s, decimalSeparator == ',' ? '.' : ',');
            }
            break;
        }
        case 'S': {
            if (arg.Kind() != TFormatArg::kText) ThrowBadFormat(format);
            std::string_view t = arg.Text();
            // The precision cuts the text and is counted in chars, as is the width below.
            if (prec >= 0 && static_cast<std::size_t>(prec) < t.size())
                t = t.substr(0, static_cast<std::size_t>(prec));
            s.assign(t);
            break;
        }
        default:
            ThrowBadFormat(format);
        }
        if (width > 0 && static_cast<long long>(s.size()) < width) {
            std::size_t pad = static_cast<std::size_t>(width) - s.size();
            if (left)
                s.append(pad, ' ');
            else
                s.insert(0, pad, ' ');
        }
        out += s;
    }
    return out;
}

std::string FormatPoint(std::string_view format, std::initializer_list<TFormatArg> args)
{
    return FormatSep('.', format, args);
}

// ---- Parsing -----------------------------------------------------------------------------------------

std::optional<double> ParseFloatExact(std::string_view text, char separator)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t intStart = i;
    while (i < n && IsDigit(text[i]))
        ++i;
    std::string_view intPart = text.substr(intStart, i - intStart);
    std::string_view fracPart;
    if (i < n && text[i] == separator) {
        ++i;
        std::size_t fracStart = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        fracPart = text.substr(fracStart, i - fracStart);
    }
    // One side of the separator may be empty, so "5." and ".5" are numbers and "." alone is not.
    if (intPart.empty() && fracPart.empty()) return std::nullopt;
    bool expNegative = false;
    std::string_view expPart;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        std::size_t expStart = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        expPart = text.substr(expStart, i - expStart);
        // An "E" without digits after it makes the whole text invalid, which is stricter than
        // from_chars, as that would stop before the "E".
        if (expPart.empty()) return std::nullopt;
    }
    // Anything left over, blanks included, makes the text invalid; callers trim beforehand where
    // they allow blanks.
    if (i != n) return std::nullopt;

    double value = 0.0;
    // A text in the form from_chars reads already is converted where it stands.
    if (separator == '.' && text[0] != '+' && !intPart.empty()) {
        // A result out of range falls through to the code below, which tells overflow from
        // underflow.
        auto direct = std::from_chars(text.data(), text.data() + n, value, std::chars_format::general);
        if (direct.ec == std::errc() && direct.ptr == text.data() + n) return value;
    }
    // Otherwise the same number in that form: digits, ".", digits, "e", sign, digits.
    TCharBuffer buf(n + 8);
    // The buffer has room for the text and a few characters more; the one character added that the
    // text need not contain is the "0" before a bare fraction.
    if (negative) buf.Push('-');
    buf.Append(intPart.empty() ? std::string_view("0") : intPart);
    if (!fracPart.empty()) {
        buf.Push('.');
        buf.Append(fracPart);
    }
    if (!expPart.empty()) {
        buf.Push('e');
        if (expNegative) buf.Push('-');
        buf.Append(expPart);
    }
    auto res = std::from_chars(buf.Data(), buf.Data() + buf.Size(), value, std::chars_format::general);
    // The sign of the decimal magnitude tells the two cases apart. "1e400" has magnitude 1 + 400
    // and is refused; "1e-400" has 1 - 400 and becomes 0 with the sign of the text.
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the double range either way: decide by the decimal magnitude of the text.
        long long magnitude = 0;
        std::size_t firstNonZero = intPart.find_first_not_of('0');
        if (firstNonZero != std::string_view::npos)
            magnitude = static_cast<long long>(intPart.size() - firstNonZero);
        else {
            std::size_t f = fracPart.find_first_not_of('0');
            if (f == std::string_view::npos) return negative ? -0.0 : 0.0;
            // Zeros after the separator lower the magnitude: a fraction "001" starts at -2.
            magnitude = -static_cast<long long>(f);
        }
        long long e = 0;
        for (char ch : expPart) {
            e = e * 10 + (ch - '0');
            // Stops long before the sum could overflow, whatever the number of exponent digits.
            if (e > 1000000) break;
        }
        magnitude += expNegative ? -e : e;
        if (magnitude > 0) return std::nullopt; // overflow: no representable number
        return negative ? -0.0 : 0.0;
    }
    if (res.ec != std::errc() || res.ptr != buf.Data() + buf.Size()) return std::nullopt;
    return value;
}

bool TryStrToFloatAnySeparator(std::string_view text, double& value)
{
    // The usual text first: a digit or "-" and a digit up front and nothing from_chars leaves. Such
    // a text holds only digits, one ".", "e" and signs, and reads the same under either separator
    // ("." stands in for "," when "," is the separator); blanks, a "+", a ",", "inf", "nan" and
    // texts beyond the double range take the full rules below.
    if (!text.empty()) {
        const char* first = text.data();
        const char* last = first + text.size();
        const char lead = *first == '-' && text.size() > 1 ? first[1] : *first;
        if (IsDigit(lead)) {
            double v = 0.0;
            const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
            if (ec == std::errc() && end == last) {
                value = v;
                return true;
            }
        }
    }
    const char separator = GetDecimalSeparator();
    const char other = separator == '.' ? ',' : '.';
    std::optional<double> v;
    // Just the first occurrence is replaced, so a text with a thousands mark is refused: with "."
    // in force "1,234.5" turns into "1.234.5", which is no number.
    const std::size_t pos = text.find(other);
    if (pos == std::string_view::npos) {
        v = ParseFloatExact(TrimBlanks(text), separator);
    } else {
        TCharBuffer replaced(text.size());
        replaced.Append(text);
        replaced.Data()[pos] = separator;
        v = ParseFloatExact(TrimBlanks(replaced.View()), separator);
    }
    // On failure value keeps what the caller had in it.
    if (!v) return false;
    value = *v;
    return true;
}

double StrToFloatAnySeparator(std::string_view text)
{
    double value = 0.0;
    if (TryStrToFloatAnySeparator(text, value)) return value;
    // The message shows the text as it was tried, with the first foreign separator replaced:
    // "1,2,3" is reported as '1.2,3' when "." is in force.
    const char separator = GetDecimalSeparator();
    const char other = separator == '.' ? ',' : '.';
    std::string replaced(text);
    std::size_t pos = replaced.find(other);
    if (pos != std::string::npos) replaced[pos] = separator;
    throw EConvertError("'" + replaced + "' is not a valid floating point value");
}

std::optional<double> ParseFloatPoint(std::string_view text)
{
    // The process separator plays no part here, so "1,5" is refused even where "," is in force.
    return ParseFloatExact(TrimBlanks(text), '.');
}

bool TryStrToFloatPoint(std::string_view text, double& value)
{
    std::optional<double> v = ParseFloatPoint(text);
    if (!v) return false;
    value = *v;
    return true;
}

double StrToFloatPoint(std::string_view text)
{
    std::optional<double> v = ParseFloatPoint(text);
    if (!v) throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return *v;
}

bool TryStrToInt(std::string_view text, int& value)
{
    std::string_view t = TrimBlanks(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    // Rejects a second sign and a sign without digits, as the first sign is already gone.
    if (t.empty() || !std::all_of(t.begin(), t.end(), IsDigit)) return false;
    std::uint64_t mag = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), mag);
    // Fails when the digits do not fit 64 bits; the limit below then narrows the rest to an int.
    if (res.ec != std::errc()) return false;
    const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    if (mag > limit) return false;
    // The negation is done in 64 bits, because 2147483648 does not fit an int before it gets its
    // minus.
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(mag)) : static_cast<int>(mag);
    return true;
}

int StrToInt(std::string_view text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

// ---- Numeric routines --------------------------------------------------------------------------------

void GetNiceTickValues(int count, std::vector<double>& values, double min, double max)
{
    values.clear();
    // A range without a positive interval has no scale to divide: one tick at its start.
    const double d = count != 0 ? (max - min) / count : 0.0;
    if (count == 0 || max == min || !std::isfinite(min) || !std::isfinite(max) || !std::isfinite(d) ||
        !(d > 0.0)) {
        values.push_back(min);
        return;
    }
    const double l = std::log10(d);
    const double f = l - std::trunc(l);
    // The step is the power of ten at or below the interval d, raised to five times that when the
    // fraction allows. From 0 to 300 with count 5, d is 60, so the step is 50 and the ticks run
    // from 0 to 300.
    double step = std::pow(10.0, std::floor(l));
    if (f >= std::log10(5.0)) step *= 5.0;
    // Moves positive bounds inwards by a trace, so that a bound lying on a tick does not gain an
    // extra one through rounding: 300 / 50 becomes just under 6 and ceil still gives 6.
    const double k = 1.0000000001;
    const double first = std::floor(min * k / step);
    const double last = std::ceil(max / k / step);
    const double n = last - first + 1.0;
    // Bounds far apart from their interval size (or lost precision) give no sensible axis.
    if (!(n >= 1.0) || n > 10000000.0) {
        values.push_back(min);
        return;
    }
    const std::size_t size = static_cast<std::size_t>(n);
    values.reserve(size);
    double v = step * first;
    for (std::size_t i = 0; i < size; ++i) {
        values.push_back(v);
        v += step;
    }
}

double InterpolateLinear(double x1, double y1, double x2, double y2, double x)
{
    // x outside x1..x2 is not held back but extrapolated: through (0, 10) and (4, 20), x = 6 gives
    // 25.
    const long double dx = static_cast<long double>(x2) - x1;
    // The two points share their x, so the slope is undefined and the mean of both y values stands
    // in.
    if (std::fabs(dx) < 1e-15L) return static_cast<double>((static_cast<long double>(y1) + y2) / 2.0L);
    return static_cast<double>(y1 +
                               (static_cast<long double>(x) - x1) / dx * (static_cast<long double>(y2) - y1));
}

bool IntersectSegments(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4)
{
    x = 0.0;
    y = 0.0;
    // The cross product of the two directions. Near zero the segments are parallel or one has no
    // length; segments lying on top of each other therefore report no intersection either.
    const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (std::fabs(d) <= 1e-10) return false;
    const double t = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
    const double u = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
    // t and u are the positions along the first and second segment, from 0 to 1. The ends count,
    // so segments that merely touch do intersect. For (0,0)-(2,2) and (0,2)-(2,0) both are 0.5 and
    // the point is (1,1).
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) return false;
    x = x1 + t * (x2 - x1);
    y = y1 + t * (y2 - y1);
    return true;
}

double PointDistance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

bool SameValueWithin(double a, double b, double tolerance)
{
    // The comparison is strict: with tolerance 0 even equal values are not the same. The sign of
    // the tolerance does not matter, and NaN matches nothing.
    return std::fabs(a - b) < std::fabs(tolerance);
}

// Splits at the first "=", so "a=b=c" gives the name "a" and the value "b=c". Without one the
// whole line becomes the value and the name is empty. line must not view the string passed as
// name, which is written before the value is read.
void SplitNameValueTrimmed(std::string_view line, std::string& name, std::string& value)
{
    std::size_t pos = line.find('=');
    if (pos == std::string_view::npos) {
        name.clear();
        value.assign(TrimControl(line));
        return;
    }
    name.assign(TrimControl(line.substr(0, pos)));
    value.assign(TrimControl(line.substr(pos + 1)));
}
