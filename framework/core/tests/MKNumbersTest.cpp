/*
 * Tables of values and expected results for the number routines: writing floats, filling format
 * patterns, reading numbers back, rounding, tick values and some plane geometry. Fixed notation is
 * the common thread: it rounds the shortest decimal of a value half away from zero, and other
 * routes to the same result are compared with the text route, character for character or bit for
 * bit. Some routines follow the process-wide decimal separator and others do not, so the tests
 * switch it with a scope object that puts it back. Random values come from fixed seeds, so a
 * failure can be repeated.
 */
#include "MKFixedReadBack.h"
#include "MKNumbers.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kExact = 1e-12;   // values that the text states exactly
constexpr double kTick = 1e-9;     // accumulated tick steps
constexpr double kGeometry = 1e-9; // crossing points and distances

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The meaning of digits depends on the format: the number of decimals for ffFixed, and the least
// number of exponent digits for ffExponent and ffGeneral. So 2.0e7 with precision 4 and digits 4
// reads 2.000E+0007, while digits 0 lets 0.00012 end in E-4.
struct FloatCase {
    double value;
    TFloatFormat format;
    int precision;
    int digits;
    const char* expected;
};

// Precision caps the significant digits before decimals are filled in: 3.14159 with precision 3
// becomes 3.14 and then 3.1400. When the integer part needs more digits than Precision, fixed
// falls back to the exponent form; 999999999.996 gets there only by rounding up to ten digits.
// General notation turns to an exponent at 1E15 for precision 15 and below 0.00001, writes no plus
// sign and drops trailing zeros.
const FloatCase kFloatCases[] = {
    // fixed
    {-1.236, ffFixed, 9, 2, "-1.24"},
    {1.5, ffFixed, 12, 2, "1.50"},
    {17.5, ffFixed, 12, 2, "17.50"},
    {1.0, ffFixed, 12, 7, "1.0000000"},
    {2.675, ffFixed, 15, 2, "2.68"}, // rounded as it reads, halves away from zero
    {0.125, ffFixed, 15, 2, "0.13"},
    {-2.5, ffFixed, 15, 0, "-3"},
    {-0.001, ffFixed, 15, 2, "0.00"}, // no "-0.00"
    {0.0, ffFixed, 15, 3, "0.000"},
    {0.0004, ffFixed, 15, 3, "0.000"},
    {0.0005, ffFixed, 15, 3, "0.001"},
    {9.995, ffFixed, 15, 2, "10.00"},
    {987000000.0, ffFixed, 12, 3, "987000000.000"},
    {3.14159, ffFixed, 3, 4, "3.1400"}, // at most Precision significant digits
    {12345678.9, ffFixed, 9, 2, "12345678.90"},
    {1234567890.0, ffFixed, 9, 2, "1.23456789E+09"},  // more integer digits than Precision
    {999999999.996, ffFixed, 9, 2, "1.00000000E+09"}, // rounding carries into a tenth digit
    {123.456, ffFixed, 2, 1, "1.2E+2"},
    {1.0, ffFixed, 6, 25, "1.000000000000000000"}, // Digits limited to 18
    // exponent
    {1.0, ffExponent, 15, 4, "1.00000000000000E+0000"},
    {-12345.678, ffExponent, 5, 2, "-1.2346E+04"},
    {0.00012, ffExponent, 3, 0, "1.20E-4"},
    {0.0, ffExponent, 3, 2, "0.00E+00"},
    {9.99996, ffExponent, 5, 1, "1.0000E+1"},
    {2.0e7, ffExponent, 4, 4, "2.000E+0007"},
    {1e-300, ffExponent, 2, 3, "1.0E-300"},
    {7.0, ffExponent, 1, 2, "7E+00"},
    {1.0, ffExponent, 30, 0, "1.00000000000000000E+0"}, // Precision above 18 counts as 18
    // general
    {12.5, ffGeneral, 15, 0, "12.5"},
    {10.0, ffGeneral, 15, 0, "10"},
    {-0.5, ffGeneral, 15, 0, "-0.5"},
    {0.1 + 0.2, ffGeneral, 15, 0, "0.3"},
    {1e20, ffGeneral, 15, 0, "1E20"},
    {1e-5, ffGeneral, 15, 0, "0.00001"},
    {9.9e-6, ffGeneral, 15, 0, "9.9E-6"},
    {1.5e-7, ffGeneral, 15, 2, "1.5E-07"},
    {999999999999999.0, ffGeneral, 15, 0, "999999999999999"},
    {1e15, ffGeneral, 15, 0, "1E15"},
    {123456.0, ffGeneral, 4, 2, "1.235E05"},
    {0.0, ffGeneral, 15, 0, "0"},
    // not finite
    {kNaN, ffFixed, 9, 2, "NAN"},
    {kNaN, ffGeneral, 15, 0, "NAN"},
    {kInf, ffExponent, 15, 4, "INF"},
    {-kInf, ffFixed, 9, 2, "-INF"},
};

TEST(FloatToStrFPoint, WritesEachNotationWithPoint)
{
    for (const FloatCase& c : kFloatCases)
        EXPECT_EQ(FloatToStrFPoint(c.value, c.format, c.precision, c.digits), c.expected)
            << c.value << " format " << c.format << " precision " << c.precision << " digits " << c.digits;
}

TEST(FloatToStrF, UsesTheGivenSeparatorOnly)
{
    EXPECT_EQ(FloatToStrF(-1.236, ffFixed, 9, 2, ','), "-1,24");
    EXPECT_EQ(FloatToStrF(1.0, ffExponent, 3, 2, ','), "1,00E+00");
    EXPECT_EQ(FloatToStrF(12.5, ffGeneral, 15, 0, ','), "12,5");
    // The process separator does not reach the point routines.
    TDecimalSeparatorScope comma(',');
    EXPECT_EQ(FloatToStrFPoint(12.5, ffGeneral, 15, 0), "12.5");
    EXPECT_EQ(FloatToStrPoint(1e20), "1E20");
}

// Precision does double duty as the field width: 3.14 is padded to nine characters. With 6, the
// value 123456.789 keeps six digits, 123457, gets .00 added, and its nine characters overrun the
// field uncut.
TEST(FormatFloatPointWidth, RightAlignsInPrecisionCharacters)
{
    EXPECT_EQ(FormatFloatPointWidth(3.14159, ffFixed, 9, 2), "     3.14");
    EXPECT_EQ(FormatFloatPointWidth(-12.5, ffFixed, 12, 3), "     -12.500");
    EXPECT_EQ(FormatFloatPointWidth(1.0, ffFixed, 6, 0), "     1");
    // six significant digits, longer than the field: the text stays whole
    EXPECT_EQ(FormatFloatPointWidth(123456.789, ffFixed, 6, 2), "123457.00");
}

// Decimals of -1 selects the scientific form, where the width sets the mantissa: sign place,
// digit, point and the six characters of the exponent take nine, the rest are decimals. Width 23
// leaves 14, width 12 leaves 3, and width 5 still gets one decimal, so that text is ten characters
// long. Zero or more decimals gives fixed notation, right-aligned in the width.
TEST(StrReal, WritesTheScientificAndFixedRealForms)
{
    struct Case {
        double value;
        int width;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {1.0, 23, -1, " 1.00000000000000E+0000"},
        {-2.5e-7, 23, -1, "-2.50000000000000E-0007"},
        {0.0, 23, -1, " 0.00000000000000E+0000"},
        {987000000.0, 23, -1, " 9.87000000000000E+0008"},
        {1.0 / 3.0, 23, -1, " 3.33333333333333E-0001"},
        {2.0e7, 12, -1, " 2.000E+0007"},
        {-2.0e7, 12, -1, "-2.000E+0007"},
        {1.23456e12, 10, -1, " 1.2E+0012"},
        {1.5, 5, -1, " 1.5E+0000"}, // at least one decimal
        {1.25, 13, 3, "        1.250"},
        {-1.0005, 13, 3, "       -1.001"},
        {12.0, 0, 0, "12"},
        {kNaN, 23, -1, "                    NAN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrReal(c.value, c.width, c.decimals), c.expected) << c.value;
    EXPECT_EQ(StrReal(1.0), " 1.00000000000000E+0000");
}

TEST(StrReal, ScientificFormReadsBackTo15SignificantDigits)
{
    const double values[] = {1.0 / 3.0, -987654.321987654, 6.02214076e23, 1e-300, 12.75};
    for (double v : values) {
        double back = StrToFloatPoint(StrReal(v));
        // Fifteen significant digits leave a relative error of at most about 5e-15, so 1e-14 of
        // the value is enough room; the tolerance has to scale, as the values run from 1e-300 to
        // 6e23.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}

// For e patterns the precision counts significant digits, so %.3e of -0.0015 is -1.50E-003; for d
// and x it is a minimum number of digits, for s a maximum length. An asterisk takes the width from
// the arguments, and 1: or 0: in front of the type picks an argument by position. %u shows -1 as
// its unsigned 32-bit value.
TEST(FormatPoint, FollowsTheFormatPatternRules)
{
    struct Case {
        const char* expected;
        std::string actual;
    };
    const Case cases[] = {
        {"  12 = number of items", FormatPoint("%4d = number of items", {12})},
        {"0007", FormatPoint("%.4d", {7})},
        {"-005", FormatPoint("%.3d", {-5})},
        {"PagePrintAxes01", FormatPoint("%s%.2d", {"PagePrintAxes", 1})},
        {"Deselection0012", FormatPoint("%s%.4d", {std::string("Deselection"), 12})},
        {"1 /  250 [--]", FormatPoint("%s%4d [--]", {"1 / ", 250})},
        {"1.235", FormatPoint("%0.3f", {1.2345})},
        {"0.150", FormatPoint("%5.3f", {0.15})},
        {"-1.000", FormatPoint("%6.3f", {-1.0})},
        {"10.0mm", FormatPoint("%.1fmm", {10.0})},
        {"2.3   |", FormatPoint("%-6.1f|", {2.25})},
        {"1 : 250", FormatPoint("1 : %.0f", {249.5})},
        {"3.14", FormatPoint("%f", {3.14159})},
        {"1.00000000000000E+000", FormatPoint("%e", {1.0})},
        {"  1.00000000000000E+000", FormatPoint("%23.15E", {1.0})},
        {"-1.50E-003", FormatPoint("%.3e", {-0.0015})},
        {"12.5", FormatPoint("%g", {12.5})},
        {"1E020", FormatPoint("%g", {1e20})},
        {"1,234,567.89", FormatPoint("%n", {1234567.891})},
        {"-123.00", FormatPoint("%n", {-123.0})},
        {"FF", FormatPoint("%x", {255})},
        {"00FF", FormatPoint("%.4x", {255})},
        {"4294967295", FormatPoint("%u", {-1})},
        {"100%", FormatPoint("%d%%", {100})},
        {"b a", FormatPoint("%1:s %0:s", {"a", "b"})},
        {"   42", FormatPoint("%*d", {5, 42})},
        {"abc", FormatPoint("%.3s", {"abcdef"})},
        {"x  |", FormatPoint("%-3s|", {'x'})},
        {"Fc;d =\t\t12.000 [kN]", FormatPoint("Fc;d =%s%0.3f [kN]", {"\t\t", 12.0})},
        {"NAN", FormatPoint("%0.3f", {kNaN})},
        {"1,50", FormatSep(',', "%0.2f", {1.5})},
        {"1.234.567,89", FormatSep(',', "%n", {1234567.891})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// An argument is supplied each time, so in the table the pattern alone is to blame. The types are
// checked as strictly as the pattern: 1 is not accepted for %f, nor 1.5 for %d.
TEST(FormatPoint, RejectsMalformedPatternsAndWrongArguments)
{
    struct Case {
        const char* format;
        const char* message;
    };
    const Case bad[] = {
        {"%q", "Format '%q' invalid or incompatible with argument"},
        {"abc%", "Format 'abc%' invalid or incompatible with argument"},
        {"%5", "Format '%5' invalid or incompatible with argument"},
    };
    for (const Case& c : bad) {
        try {
            FormatPoint(c.format, {1});
            ADD_FAILURE() << c.format;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_THROW(FormatPoint("%d", {1.5}), EConvertError); // a float for an integer pattern
    EXPECT_THROW(FormatPoint("%f", {1}), EConvertError);   // an integer for a float pattern
    EXPECT_THROW(FormatPoint("%s", {1}), EConvertError);
    try {
        FormatPoint("%d %d", {1});
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "No argument for format '%d %d'");
    }
}

// separator is the process separator in force during the parse, not one handed to the function.
// expected counts only where valid is true.
struct ParseCase {
    const char* text;
    char separator;
    bool valid;
    double expected;
};

// One separator of the other kind is exchanged for the one in force; two separators are too many,
// so 1,000.5 is refused and not read as a thousand and a half. Too small a number such as 1e-400
// becomes 0, while 1e400 is an error. Words and hexadecimal forms that standard parsers may
// accept, such as inf and 0x10, are refused.
const ParseCase kParseCases[] = {
    {"1.5", '.', true, 1.5},
    {"1,5", '.', true, 1.5},
    {"2,5", '.', true, 2.5},
    {" 2.5 ", '.', true, 2.5},
    {"-3", '.', true, -3.0},
    {"+4.25e2", '.', true, 425.0},
    {"1E-3", '.', true, 0.001},
    {"-1,5E+2", '.', true, -150.0},
    {".5", '.', true, 0.5},
    {"5.", '.', true, 5.0},
    {"12.75", '.', true, 12.75},
    {"987000000.0", '.', true, 987000000.0},
    {"1e-400", '.', true, 0.0}, // below the double range
    {"1,000.5", '.', false, 0},
    {"2,5,1", '.', false, 0},
    {"abc", '.', false, 0},
    {"", '.', false, 0},
    {"   ", '.', false, 0},
    {"-", '.', false, 0},
    {".", '.', false, 0},
    {"1e", '.', false, 0},
    {"e5", '.', false, 0},
    {"1e400", '.', false, 0}, // beyond the double range
    {"inf", '.', false, 0},
    {"nan", '.', false, 0},
    {"0x10", '.', false, 0},
    {"1 000", '.', false, 0},
    {"1.5x", '.', false, 0},
    {"--1", '.', false, 0},
    {"-.5", '.', true, -0.5},
    {"-inf", '.', false, 0},
    {"1.5 ", '.', true, 1.5},
    // "," as process separator
    {"2.5", ',', true, 2.5},
    {"2,5", ',', true, 2.5},
    {"-0,125", ',', true, -0.125},
    {"1.000,5", ',', false, 0},
    {"-1.5e3", ',', true, -1500.0},
    {"1.5.3", ',', false, 0},
};

TEST(StrToFloatAnySeparator, AcceptsEitherSeparator)
{
    for (const ParseCase& c : kParseCases) {
        TDecimalSeparatorScope scope(c.separator);
        double value = -99.0;
        EXPECT_EQ(TryStrToFloatAnySeparator(c.text, value), c.valid) << "'" << c.text << "' " << c.separator;
        if (c.valid) {
            EXPECT_NEAR(value, c.expected, kExact) << c.text;
            EXPECT_NEAR(StrToFloatAnySeparator(c.text), c.expected, kExact) << c.text;
        } else {
            EXPECT_EQ(value, -99.0) << "value untouched for '" << c.text << "'";
            EXPECT_THROW(StrToFloatAnySeparator(c.text), EConvertError) << c.text;
        }
    }
}

TEST(StrToFloatAnySeparator, NamesTheTextAfterTheReplacement)
{
    try {
        // Only the first comma is replaced, so the message shows 2.5,1 and not the text as it was
        // passed in. With the comma in force the exchange runs the other way, a.b to a,b.
        StrToFloatAnySeparator("2,5,1");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'2.5,1' is not a valid floating point value");
    }
    TDecimalSeparatorScope comma(',');
    try {
        StrToFloatAnySeparator("a.b");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'a,b' is not a valid floating point value");
    }
}

TEST(StrToFloatPoint, AcceptsOnlyThePoint)
{
    EXPECT_EQ(ParseFloatPoint("12.75"), 12.75);
    EXPECT_EQ(ParseFloatPoint(" -1e3 "), -1000.0);
    EXPECT_FALSE(ParseFloatPoint("12,75"));
    EXPECT_FALSE(ParseFloatExact(" 1.5", '.')); // no blanks in the exact form
    EXPECT_EQ(ParseFloatExact("1,5", ','), 1.5);
    double v = 7.0;
    EXPECT_FALSE(TryStrToFloatPoint("x", v));
    EXPECT_EQ(v, 7.0);
    EXPECT_THROW(StrToFloatPoint("1,5"), EConvertError);
    TDecimalSeparatorScope comma(',');
    EXPECT_EQ(StrToFloatPoint("12.75"), 12.75); // independent of the process separator
}

TEST(StrToFloatPoint, ReadsBackWhatTheWritersWrite)
{
    // Seventeen significant digits identify a double, so 18 must bring back the very same value,
    // also for the smallest one, 5e-324, and the largest. Hence equality and no tolerance.
    const double values[] = {0.1, -1.0 / 3.0, 6.02214076e23, 5e-324, 1.7976931348623157e308, 987000000.0};
    for (double v : values) {
        EXPECT_EQ(StrToFloatPoint(FloatToStrFPoint(v, ffExponent, 18, 0)), v) << v;
        EXPECT_EQ(StrToFloatPoint(FloatToStrFPoint(v, ffGeneral, 18, 0)), v) << v;
    }
}

// The value the reader gets back from the fixed text the writers write.
double TextReadBack(double v, int precision, int digits)
{
    const std::string text = FloatToStrFPoint(v, ffFixed, precision, digits);
    double r = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), r);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(r) ? r : v;
}

constexpr double CPTVoid = 987000000.0; // the undefined value the CPT files write

// Comparing bit patterns tells -0.0 from 0.0, which == takes as equal, and so catches a sign that
// the fixed text would have dropped.
std::uint64_t Bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// Both functions are held to the same hand-written results, so the reference used by the random
// test below is checked as well. With precision 12, 1234567890.1234 has ten integer digits and
// keeps two decimals instead of three; 1.23456789012345e15 has sixteen and is cut to twelve
// significant digits.
TEST(FixedReadBack, RoundsAsTheFixedTextReadsBack)
{
    struct Case {
        double value;
        int precision, digits;
        double expected;
    };
    const Case cases[] = {
        {1.005, 12, 2, 1.01},  // the shortest form "1.005" rounds up, though the double lies below
        {0.125, 12, 2, 0.13},  // halves away from zero
        {-0.125, 12, 2, -0.13},
        {2.675, 15, 2, 2.68},
        {-0.0004, 12, 3, 0.0}, // rounds to +0: the text has no sign
        {-0.0005, 12, 3, -0.001},
        {0.0006, 12, 3, 0.001},
        {0.00006, 12, 3, 0.0},
        {999.9996, 12, 3, 1000.0},
        {123456789.123456, 12, 3, 123456789.123}, // 12 significant digits
        {1234567890.1234, 12, 3, 1234567890.12},  // the precision takes a decimal
        {1.23456789012345e15, 12, 3, 1.23456789012e15}, // exponent form
        {987000000.0, 15, 6, 987000000.0},
        {100123.456789, 18, 3, 100123.457},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.precision << " " << c.digits);
        EXPECT_EQ(Bits(FixedReadBack(c.value, c.precision, c.digits)), Bits(c.expected));
        EXPECT_EQ(Bits(TextReadBack(c.value, c.precision, c.digits)), Bits(c.expected));
    }
    EXPECT_TRUE(std::isnan(FixedReadBack(kNaN, 12, 3)));
    EXPECT_EQ(FixedReadBack(-kInf, 15, 6), -kInf);
    EXPECT_EQ(Bits(FixedReadBack(-0.0, 12, 3)), Bits(0.0));
}

// Bit for bit the text's result on values at and beside the rounding halves, where binary rounding
// is most likely to part from the text, beside the powers of ten where the integer digits grow, and
// on values of every magnitude.
TEST(FixedReadBack, IsTheTextResultAtTheRoundingBoundaries)
{
    std::mt19937_64 rng(56);
    const int layouts[][2] = {{12, 3}, {15, 6}, {18, 2}, {18, 3}, {18, 5}, {12, 0}, {18, 18}, {4, 6}};
    for (const auto& layout : layouts) {
        const int precision = layout[0], digits = layout[1];
        SCOPED_TRACE(testing::Message() << precision << " " << digits);
        const double scale = std::pow(10.0, digits);
        // The integer part gets only as many digits as the precision leaves over, 9 for {12, 3},
        // and at most 15. The lower limit of 1 matters for {18, 18} and {4, 6}: 4 - 6 is negative,
        // and a distribution from 0 to -2 is undefined.
        std::uniform_int_distribution<int> magnitude(0, std::max(1, std::min(precision - digits, 15)));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::uniform_real_distribution<double> exponent(-20.0, 20.0);
        for (int m = 0; m <= 18; ++m)
            for (double base : {std::pow(10.0, m), std::pow(10.0, m) - 0.5 / scale, CPTVoid}) {
                // Starts eight doubles below the base and visits 17 neighbours, so the base sits
                // in the middle with eight on either side. A base is a power of ten, the same less
                // half a unit of the last decimal (999.9995 with three decimals), or the void
                // value.
                double v = base;
                for (int step = 0; step < 8; ++step)
                    v = std::nextafter(v, -kInf);
                for (int step = 0; step < 17; ++step, v = std::nextafter(v, kInf))
                    for (double s : {v, -v})
                        ASSERT_EQ(Bits(FixedReadBack(s, precision, digits)), Bits(TextReadBack(s, precision, digits)))
                            << std::setprecision(17) << s;
            }
        for (int i = 0; i < 20000; ++i) {
            // k + 0.5 units of the last decimal is a rounding half: with three decimals, k = 2674
            // gives 2.6745. The nearest double may lie on either side of it, so four neighbours
            // below and four above are tried too.
            const double k = std::floor(unit(rng) * std::pow(10.0, magnitude(rng)));
            const double half = (k + 0.5) / scale;
            double v = half;
            for (int step = 0; step < 4; ++step)
                v = std::nextafter(v, -kInf);
            for (int step = 0; step < 9; ++step) {
                for (double s : {v, -v})
                    ASSERT_EQ(Bits(FixedReadBack(s, precision, digits)), Bits(TextReadBack(s, precision, digits)))
                        << std::setprecision(17) << s;
                v = std::nextafter(v, kInf);
            }
            const double any = (unit(rng) - 0.5) * std::pow(10.0, exponent(rng));
            ASSERT_EQ(Bits(FixedReadBack(any, precision, digits)), Bits(TextReadBack(any, precision, digits)))
                << std::setprecision(17) << any;
        }
    }
}

// Two neighbouring values rounded at once are each what FixedReadBack gives, bit for bit: both
// the binary way, one near a half (the text decides for that one), and values with no plain text.
TEST(FixedReadBack, APairIsRoundedAsEachValueAlone)
{
    std::mt19937_64 rng(57);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> exponent(-12.0, 14.0);
    std::vector<double> values = {0.0, -0.0, kNaN, kInf, -kInf, 1.005, -0.125, 0.0005, -0.0005, 999.9996, CPTVoid,
                                  -CPTVoid, 1.23456789012345e15, 5e-324};
    for (int i = 0; i < 4000; ++i) {
        values.push_back((unit(rng) - 0.5) * std::pow(10.0, exponent(rng)));
        values.push_back((std::floor(unit(rng) * 1e6) + 0.5) / 1000.0); // a half of the millimetres
    }
    for (const auto& layout : {std::pair{12, 3}, std::pair{15, 6}, std::pair{18, 18}, std::pair{4, 6}}) {
        const auto [precision, digits] = layout;
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            // The multiplier pairs a value with one from elsewhere in the list, so the two often
            // differ in size and kind. 7919 has no factor in common with the 8014 values, so
            // different i get different partners.
            double pair[2] = {values[i], values[(i * 7919 + 1) % values.size()]};
            // Worked out first, because FixedReadBackPair overwrites the pair with its results.
            const double expected[2] = {FixedReadBack(pair[0], precision, digits), FixedReadBack(pair[1], precision, digits)};
            FixedReadBackPair(pair, precision, digits);
            ASSERT_EQ(Bits(pair[0]), Bits(expected[0])) << std::setprecision(17) << values[i] << " " << precision << " " << digits;
            ASSERT_EQ(Bits(pair[1]), Bits(expected[1])) << std::setprecision(17) << values[i] << " " << precision << " " << digits;
        }
    }
}

// Text that is no number counts as 0 and is still written with the asked decimals. Either
// separator is read; the one in force is written.
TEST(NormalizeFloatText, RewritesWithProcessSeparator)
{
    EXPECT_EQ(NormalizeFloatText("abc", 2), "0.00");
    EXPECT_EQ(NormalizeFloatText("1,236", 2), "1.24");
    EXPECT_EQ(NormalizeFloatText("-7", 1), "-7.0");
    TDecimalSeparatorScope comma(',');
    EXPECT_EQ(NormalizeFloatText("1.5", 1), "1,5");
    EXPECT_EQ(NormalizeFloatText("", 3), "0,000");
}

// The first check relies on earlier tests having left the point in force. The inner scope must
// bring back the comma it found, not the default, and the throw checks that unwinding the stack
// restores as well.
TEST(DecimalSeparatorScope, RestoresOnEveryExit)
{
    EXPECT_EQ(GetDecimalSeparator(), '.');
    try {
        TDecimalSeparatorScope comma(',');
        EXPECT_EQ(GetDecimalSeparator(), ',');
        {
            TDecimalSeparatorScope point('.');
            EXPECT_EQ(GetDecimalSeparator(), '.');
        }
        EXPECT_EQ(GetDecimalSeparator(), ',');
        throw EConvertError("stop");
    } catch (const EConvertError&) {
    }
    EXPECT_EQ(GetDecimalSeparator(), '.');
}

// Blanks around the number and a plus sign are accepted. Values beyond 32 bits are refused rather
// than wrapped, one past INT32_MAX as well as one that fits no 64-bit integer.
TEST(StrToInt, ReadsDecimal32BitIntegers)
{
    struct Case {
        const char* text;
        bool valid;
        int expected;
    };
    const Case cases[] = {
        {"42", true, 42},
        {" 42 ", true, 42},
        {"+7", true, 7},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"4.5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1a", false, 0},
    };
    for (const Case& c : cases) {
        int v = -1;
        EXPECT_EQ(TryStrToInt(c.text, v), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(v, c.expected) << c.text;
        }
    }
    try {
        StrToInt("23.x");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'23.x' is not a valid integer value");
    }
}

TEST(Rounding, HalfEvenAndHalfAway)
{
    struct Case {
        double value;
        std::int64_t even;
        std::int64_t away;
    };
    // Two rows catch rounding done by adding 0.5 and cutting off: 0.49999999999999994 + 0.5 comes
    // out as 1.0 in binary, and 4503599627370497 + 0.5 as 4503599627370498. In the other rows the
    // functions part only on ties: 2.5 gives 2 or 3, but 3.5 gives 4 both ways.
    const Case cases[] = {
        {2.5, 2, 3},
        {3.5, 4, 4},
        {-2.5, -2, -3},
        {-3.5, -4, -4},
        {0.49999999999999994, 0, 0},
        {1.4, 1, 1},
        {-1.6, -2, -2},
        {0.0, 0, 0},
        {4503599627370497.0, 4503599627370497, 4503599627370497},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.even) << c.value;
        EXPECT_EQ(RoundHalfAway(c.value), c.away) << c.value;
    }
    EXPECT_THROW(RoundHalfEven(kNaN), EConvertError);
    EXPECT_THROW(RoundHalfAway(1e300), EConvertError);
    // The text form rounds ties to even like RoundHalfEven, yet has no 64-bit limit: 1e20 is
    // written in full and NaN gives a word, where the integer functions throw on NaN and on 1e300.
    EXPECT_EQ(RoundedIntegerText(2.5), "2");
    EXPECT_EQ(RoundedIntegerText(-7.5), "-8");
    EXPECT_EQ(RoundedIntegerText(1e20), "100000000000000000000");
    EXPECT_EQ(RoundedIntegerText(kNaN), "NAN");
}

// The step follows from d = (max - min) / count. For 0 to 100 and 5, d is 20 and the step 10; for
// 0 to 30 and 4, d is 7.5 and the step 5. The ticks may reach past the range: 0 to 6 with step 5
// ends at 10, and -100 to 100 starts at -110. So the number of ticks is not simply count + 1.
TEST(GetNiceTickValues, ChoosesStepsOfOneOrFiveTimesAPowerOfTen)
{
    struct Case {
        int count;
        double min, max;
        double first, step;
        std::size_t n;
    };
    const Case cases[] = {
        {5, 0, 100, 0, 10, 11},       {4, 0, 30, 0, 5, 7}, {5, 0.3, 2.9, 0.3, 0.1, 27},
        {2, 0, 1.2, 0, 0.1, 13}, // d = 0.6: the factor 5 is never applied below 1
        {1, 0, 6, 0, 5, 3},      // d = 6: step 5
        {5, -100, 100, -110, 10, 22},
    };
    for (const Case& c : cases) {
        std::vector<double> v;
        GetNiceTickValues(c.count, v, c.min, c.max);
        ASSERT_EQ(v.size(), c.n) << c.min << ".." << c.max << " / " << c.count;
        for (std::size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.first + static_cast<double>(i) * c.step, kTick) << i;
    }
}

TEST(GetNiceTickValues, DegenerateRangesGiveOneTick)
{
    struct Case {
        int count;
        double min, max;
    };
    // Equal or reversed ends, a count of zero or less, and ends that are not finite would give no
    // usable step. The result is then one tick at min, replacing what the vector held.
    const Case cases[] = {{5, 3, 3}, {0, 0, 10}, {5, 10, 0}, {-2, 0, 10}, {5, kNaN, 1}, {5, 0, kInf}};
    for (const Case& c : cases) {
        std::vector<double> v{1, 2, 3};
        GetNiceTickValues(c.count, v, c.min, c.max);
        ASSERT_EQ(v.size(), 1u) << c.count << " " << c.min << " " << c.max;
        if (!std::isnan(c.min)) {
            EXPECT_EQ(v[0], c.min);
        }
    }
}

TEST(InterpolateLinear, InterpolatesAndAveragesForEqualX)
{
    // Both points have x = 1, where the slope would divide by zero; the mean of 10 and 20 is
    // returned, although the x asked for is 5.
    EXPECT_NEAR(InterpolateLinear(1, 10, 1, 20, 5), 15.0, kExact);
    EXPECT_NEAR(InterpolateLinear(0, 0, 10, 100, 2.5), 25.0, kExact);
    EXPECT_NEAR(InterpolateLinear(0, 0, 10, 100, 20), 200.0, kExact); // extrapolates
}

TEST(IntersectSegments, CrossingTouchingParallel)
{
    struct Case {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool crosses;
        double x, y;
    };
    // Touching at an end point counts as a crossing, sharing a whole stretch does not. In the
    // fifth row the lines y = x and x + y = 3 meet at (1.5, 1.5), outside both segments.
    const Case cases[] = {
        {0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1},  {0, 0, 2, 2, 2, 2, 4, 0, true, 2, 2}, // touch at an end point
        {0, 0, 2, 2, 1, 1, 3, 3, false, 0, 0},                                       // collinear overlap
        {0, 0, 2, 0, 0, 1, 2, 1, false, 0, 0},                                       // parallel
        {0, 0, 1, 1, 3, 0, 2, 1, false, 0, 0}, // lines cross outside the segments
        {0, 0, 4, 0, 1, -1, 1, 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        double x = 5, y = 5;
        EXPECT_EQ(IntersectSegments(x, y, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.crosses);
        if (c.crosses) {
            EXPECT_NEAR(x, c.x, kGeometry);
            EXPECT_NEAR(y, c.y, kGeometry);
        }
    }
}

TEST(PointDistanceAndSameValueWithin, Basics)
{
    EXPECT_NEAR(PointDistance(0, 0, 3, 4), 5.0, kGeometry);
    // The sign of the tolerance is ignored: 0.05 apart is within 0.1. As the bound is strict, a
    // tolerance of 0 makes even equal values count as different.
    EXPECT_TRUE(SameValueWithin(1.0, 1.05, -0.1));
    EXPECT_FALSE(SameValueWithin(1.0, 1.5, 0.5)); // strict bound
    EXPECT_FALSE(SameValueWithin(1.0, 1.0, 0.0));
}

TEST(SplitNameValueTrimmed, TrimsBothParts)
{
    struct Case {
        const char* line;
        const char* name;
        const char* value;
    };
    // The split is at the first =, so a later one stays in the value. A line without = gives an
    // empty name and goes whole into the value.
    const Case cases[] = {
        {" a = b ", "a", "b"},  {"a=b=c", "a", "b=c"}, {"\tSoilColor=\t123\r", "SoilColor", "123"},
        {"  abc  ", "", "abc"}, {"=", "", ""},
    };
    for (const Case& c : cases) {
        std::string name = "x", value = "y";
        SplitNameValueTrimmed(c.line, name, value);
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

} // namespace

namespace {

// The fixed text of Value with Digits decimals as the shortest decimal that reads back as Value,
// rounded half away from zero at the last decimal.
std::string ShortestRounded(double Value, int Digits)
{
    // Room for any double in fixed notation: the largest has 309 digits, and the smallest takes
    // 326 characters.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(Value), std::chars_format::fixed);
    std::string whole(buf, res.ptr), fraction;
    if (const std::size_t dot = whole.find('.'); dot != std::string::npos) {
        fraction = whole.substr(dot + 1);
        whole.resize(dot);
    }
    fraction.resize(std::max<std::size_t>(fraction.size(), static_cast<std::size_t>(Digits) + 1), '0');
    std::string digits = whole + fraction.substr(0, static_cast<std::size_t>(Digits));
    if (fraction[static_cast<std::size_t>(Digits)] >= '5') {
        // The carry turns trailing nines into zeros. For 9.995 with 2 decimals 999 becomes 000, i
        // runs below 0 and a 1 goes in front: 1000, read as 10.00.
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            digits.insert(0, "1");
        else
            ++digits[static_cast<std::size_t>(i)];
    }
    std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(Digits));
    if (text.empty()) text = "0";
    if (Digits > 0) text += "." + digits.substr(digits.size() - static_cast<std::size_t>(Digits));
    // A minus sign needs a digit other than zero: -0.0004 with 3 decimals is 0.000.
    if (std::signbit(Value) && text.find_first_not_of("0.") != std::string::npos) text.insert(0, "-");
    return text;
}

} // namespace

// Fixed notation rounds the shortest decimal of the value, halves away from zero: values on and
// next to a half of the last decimal (2.675 is 2.67499.. in binary and gives 2.68), values of
// every size a file holds, signs and zeros.
TEST(FormatFloatPointWidth, FixedNotationRoundsTheShortestDecimal)
{
    std::vector<double> values = {0.0,    -0.0, 0.125, -0.125, 2.675,   1.0005, 0.0005, -0.0004, 1e-7,
                                  9.9995, 99.5, -1.5,  0.5,    123.456, 1e8,    -4.35,  0.045,   1.115};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, i % 9 - 3);
        values.push_back(unit(random) * scale);
        // A multiple of 0.001, and for odd i 0.0005 more, which is a tie at three decimals.
        values.push_back(std::round(unit(random) * 1e6) / 1e3 + (i % 2 ? 5e-4 : 0.0)); // on a half
    }
    for (const double v : values) {
        for (const int digits : {0, 1, 2, 3, 4, 6, 9}) {
            const int precision = 18;
            // Below 1e8 there are at most eight integer digits, and with nine decimals that makes
            // 17, so the precision of 18 does not cut a digit. ShortestRounded knows no precision
            // and would differ where one is cut.
            if (std::fabs(v) >= 1e8) continue;
            EXPECT_EQ(FloatToStrFPoint(v, ffFixed, precision, digits), ShortestRounded(v, digits))
                << std::setprecision(17) << v << " with " << digits << " decimals";
        }
    }
    EXPECT_EQ(FormatFloatPointWidth(2.675, ffFixed, 9, 2), "     2.68");
    EXPECT_EQ(FormatFloatPointWidth(-0.0004, ffFixed, 9, 3), "    0.000");
    EXPECT_EQ(FormatFloatPointWidth(123456.7, ffFixed, 6, 2), "123457.00"); // six significant digits
}

// The rows' formatter gives exactly the text of the general one, field for field: negatives, both
// zeros, tiny and huge magnitudes, the halves of the last decimal (0.0005, 0.0015, 2.6745 at three
// decimals, their neighbours, 2.675 at six), the edges of the fast road (0.99 x 10^N, 2^31 units),
// the void marker 987000000, NaN and the infinities; in the C locale, in nl_NL and with the
// process separator ",".
TEST(FormatFixedPointWidth, GivesTheTextOfTheGeneralFormatter)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.0005,
                                  -0.0005,
                                  0.0015,
                                  -0.0015,
                                  2.6745,
                                  -2.6745,
                                  2.675,
                                  0.05,
                                  0.15,
                                  -0.15,
                                  0.0000005,
                                  -0.0000005,
                                  1.0000005,
                                  2.0000015,
                                  1e-300,
                                  -1e-300,
                                  5e-324,
                                  1e-7,
                                  0.99,
                                  9.9995,
                                  99.9995,
                                  -99.9995,
                                  0.99e6,
                                  989999.9995,
                                  990000.0,
                                  2147.4836475,
                                  2147.483648,
                                  2147483.6475,
                                  2147483.648,
                                  987000000.0,
                                  -987000000.0,
                                  1e9,
                                  1e15,
                                  -1e15,
                                  1e20,
                                  1.7976931348623157e308,
                                  -1.7976931348623157e308,
                                  kNaN,
                                  kInf,
                                  -kInf,
                                  123.456,
                                  -4.35,
                                  0.045,
                                  1.115,
                                  -0.0004};
    // Loops over a copy, because adding to values could move its storage and invalidate the loop's
    // iterators.
    for (const double v : std::vector<double>(values)) {
        values.push_back(std::nextafter(v, kInf));
        values.push_back(std::nextafter(v, -kInf));
    }
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(unit(random) * std::pow(10.0, i % 14 - 6));
        // Multiples of 0.0001 with 5e-7 added are ties at six decimals, such as 1.2345005; adding
        // 5e-4 instead can hit ties at three.
        values.push_back(std::round(unit(random) * 1e7) / 1e4 + (i % 2 ? 5e-4 : 5e-7)); // on halves
    }
    // Captured by reference, so the same values run under each setting; where names that setting
    // in a failure. ASSERT leaves only the lambda, so the locale is put back below even after a
    // mismatch.
    const auto check = [&values](const char* where) {
        for (const double v : values) {
            char field[2 * kFixedFieldRoom];
            const auto text = [&field](char* end) { return std::string(field, end); };
            ASSERT_EQ(text(FormatFixedPointWidthOf<12, 3>(field, v)),
                      FormatFloatPointWidth(v, ffFixed, 12, 3))
                << where << std::setprecision(17) << " " << v;
            ASSERT_EQ(text(FormatFixedPointWidthOf<15, 6>(field, v)),
                      FormatFloatPointWidth(v, ffFixed, 15, 6))
                << where << std::setprecision(17) << " " << v;
            ASSERT_EQ(text(FormatFixedPointWidthOf<10, 2>(field, v)),
                      FormatFloatPointWidth(v, ffFixed, 10, 2))
                << where << std::setprecision(17) << " " << v;
            for (const auto& [width, digits] :
                 {std::pair{12, 3}, {15, 6}, {9, 2}, {4, 3}, {18, 9}, {20, 0}, {30, 12}})
                ASSERT_EQ(text(FormatFixedPointWidth(field, v, width, digits)),
                          FormatFloatPointWidth(v, ffFixed, width, digits))
                    << where << std::setprecision(17) << " " << v << " in " << width << "." << digits;
        }
    };
    check("C");
    {
        TDecimalSeparatorScope comma(',');
        check("separator ,");
    }
    // Copied into a string because later setlocale calls may overwrite the storage the pointer
    // refers to. The nl_NL run is left out where neither name is installed.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "nl_NL.UTF-8") || std::setlocale(LC_ALL, "nl_NL.utf8")) {
        check("nl_NL");
        std::setlocale(LC_ALL, saved.c_str());
    }
    // The row fields as the files hold them.
    char field[2 * kFixedFieldRoom];
    const auto text = [&field](char* end) { return std::string(field, end); };
    EXPECT_EQ(text(FormatFixedPointWidthOf<12, 3>(field, 0.0005)), "       0.001");
    EXPECT_EQ(text(FormatFixedPointWidthOf<12, 3>(field, -0.0015)), "      -0.002");
    EXPECT_EQ(text(FormatFixedPointWidthOf<12, 3>(field, 2.6745)), "       2.675");
    EXPECT_EQ(text(FormatFixedPointWidthOf<12, 3>(field, -0.0)), "       0.000");
    EXPECT_EQ(text(FormatFixedPointWidthOf<12, 3>(field, -0.0004)), "       0.000");
    EXPECT_EQ(text(FormatFixedPointWidthOf<12, 3>(field, 987000000.0)), "987000000.000");
    EXPECT_EQ(text(FormatFixedPointWidthOf<15, 6>(field, 0.0000005)), "       0.000001");
    EXPECT_EQ(text(FormatFixedPointWidthOf<15, 6>(field, 2.675)), "       2.675000");
    EXPECT_EQ(text(FormatFixedPointWidthOf<15, 6>(field, 987000000.0)), "987000000.000000");
    EXPECT_EQ(text(FormatFixedPointWidthOf<15, 6>(field, kNaN)), "            NAN");
    EXPECT_EQ(text(FormatFixedPointWidthOf<15, 6>(field, -kInf)), "           -INF");
}
