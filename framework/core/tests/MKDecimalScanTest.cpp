/*
 * Holds ScanDecimal to the behaviour of std::from_chars, which serves as the reference for error
 * code, end position and value. One helper runs both on the same text, and three tests feed it: a
 * fixed list of ordinary and awkward texts, random mixes of number characters, and doubles printed
 * by std::to_chars. The random tests use fixed seeds and stop at the first text that differs, so a
 * failure can be repeated and is reported without a flood of others.
 */
#include "MKDecimalScan.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// ScanDecimal must agree with std::from_chars in every part of its result, to the bit.
void ExpectSameAsFromChars(const std::string& text)
{
    // Both outputs start from the same value, though they are compared only after a successful
    // read.
    double expected = -12345.0, actual = -12345.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto want = std::from_chars(first, last, expected);
    const auto got = ScanDecimal(first, last, actual);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    // The end position counts on failure as well. For "1.5e+" from_chars stops before the
    // incomplete exponent, at offset 3; for "1e309" it reports out of range but still passes the
    // whole text, offset 5.
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
    if (want.ec == std::errc()) {
        // Comparing bits tells -0.0 from 0.0, which == treats as equal, and shows a difference in
        // the last bit.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
            << '"' << text << '"' << " gives " << actual << " where from_chars gives " << expected;
    }
}

TEST(DecimalScan, AgreesWithFromCharsOnTheTextsOfTheFiles)
{
    const char* cases[] = {
        // the usual numbers of GEF, geometry and project files
        "0", "-0", "0.0", "-0.000", "12.3456", "-0.05", "1.25", "100000.00", "987000000.0", "-9999",
        "1.23456789012345E+0003", "-4.50000000000000E-0001", "0.00000000000000E+0000", "7e3", "7E-3",
        // the ends from_chars finds
        "1.", ".5", "-.5", "5.;", "1.5e", "1.5e+", "1.5E-;", "2e+x", "0x1A", "12,5", "1..2", "3-4",
        "1.5 2.5", "12!", "\t1",
        // no number, or none the short way reads
        "", "-", ".", "-.", "+1", "e5", "inf", "-infinity", "nan", "NaN(1)",
        // beyond the short way: many digits, large exponents, mantissas above 2^53
        "12345678901234567890", "1234567890123456789", "9007199254740993", "9007199254740992",
        "0.1000000000000000055511151231257827", "1e22", "1e23", "1e-22", "1e-23", "123e-30",
        "1e308", "1e309", "-1e400", "4.9e-324", "2.4e-324", "1e-400", "0e99999", "0.0e-99999",
        "00000000000000000000000012.5", "0.000000000000000000000000125", "1e00000000005",
        "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000",
    };
    for (const char* text : cases)
        ExpectSameAsFromChars(text);
}

TEST(DecimalScan, AgreesWithFromCharsOnRandomDecimalTexts)
{
    // Digits, points, signs and exponents in every mix, many of them near the limits of the
    // short way (19 digits, 2^53, 10^22).
    std::mt19937_64 random(20261217);
    const std::string alphabet = "0123456789.-+eE;x ";
    for (int n = 0; n < 100000; ++n) {
        std::string text;
        // About a quarter of the texts are 0 to 11 characters drawn blindly from the alphabet,
        // mostly malformed; the rest are built in the order of a number.
        if (random() % 4 == 0) {
            const int length = static_cast<int>(random() % 12);
            for (int i = 0; i < length; ++i)
                text += alphabet[random() % alphabet.size()];
        } else {
            if (random() % 3 == 0) text += '-';
            // Zero digits are possible here and after the point, so this branch also yields texts
            // such as "-", "." and "e5". Twenty digits on each side go well past 19.
            const int intDigits = static_cast<int>(random() % 21);
            for (int i = 0; i < intDigits; ++i)
                text += static_cast<char>('0' + random() % 10);
            if (random() % 2 == 0) {
                text += '.';
                const int fracDigits = static_cast<int>(random() % 21);
                for (int i = 0; i < fracDigits; ++i)
                    text += static_cast<char>('0' + random() % 10);
            }
            if (random() % 3 == 0) {
                text += random() % 2 == 0 ? 'e' : 'E';
                if (random() % 2 == 0) text += random() % 2 == 0 ? '-' : '+';
                // Exponents run from 0 to 39, on both sides of 22.
                text += std::to_string(random() % 40);
            }
        }
        ExpectSameAsFromChars(text);
        if (HasFailure()) break;
    }
}

TEST(DecimalScan, ReadsEveryDoubleWrittenShortestOrFixed)
{
    // What the writers of this system produce reads back to the same bits.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> span(-1e6, 1e6);
    char buffer[64];
    for (int n = 0; n < 20000; ++n) {
        const double v = span(random);
        // -1 selects the shortest form that reads back exactly; the others are counts of fixed
        // decimals. The longest text, a sign, seven digits, a point and 14 decimals, takes 23
        // characters of the buffer.
        for (int decimals : {-1, 2, 4, 14}) {
            auto r = decimals < 0 ? std::to_chars(buffer, buffer + sizeof buffer, v)
                                  : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
            // std::to_chars writes no terminating null, so r.ptr has to mark the end of the text.
            ExpectSameAsFromChars(std::string(buffer, r.ptr));
        }
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
        ExpectSameAsFromChars(std::string(buffer, r.ptr));
        if (HasFailure()) break;
    }
}

} // namespace
