/*
 * Converts text between UTF-8, Unicode code points and Windows-1252 bytes. UTF-8 is first decoded
 * to code points, and each of these is then looked up as a single byte; bytes that do not form
 * valid UTF-8 are read as Windows-1252, so decoding never fails.
 */
#include "MKCodePage1252.h"

namespace pylora::cp1252 {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the five unassigned bytes.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The lead byte gives the length and the top bits, and each following byte adds six more:
        // E2 82 AC starts as 2, becomes 0x82, then 0x20AC, the euro sign.
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        }
        // len stays 0 for a byte that cannot start a sequence; the length test keeps the loop
        // inside the text when a sequence is cut off at the end.
        bool valid = len > 0 && i + len <= text.size();
        for (int k = 1; valid && k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Reject overlong forms, surrogates and values beyond Unicode.
        if (valid) {
            // Smallest value allowed per length, indexed by len: C0 80 decodes to 0, below 0x80,
            // and is refused.
            static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) valid = false;
        }
        if (valid) {
            out.push_back(cp);
            i += len;
        } else {
            // Only the one byte is consumed, so decoding starts afresh at the next: E9 followed by
            // "s" gives é and s.
            out.push_back(ToCodePoint(b));
            ++i;
        }
    }
    return out;
}

// Returns the byte, or -1 when the code page has no place for the character.
int FromCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] != 0 && kHigh[k] == cp) return 0x80 + k;
    return -1;
}

char32_t ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80] != 0 ? kHigh[byte - 0x80] : byte;
    return byte;
}

// Each code point yields exactly one byte, so an unmappable character becomes one replacement
// however many UTF-8 bytes it took.
std::string FromUtf8(std::string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : DecodeUtf8(text)) {
        const int b = FromCodePoint(cp);
        out.push_back(b >= 0 ? static_cast<char>(b) : replacement);
    }
    return out;
}

// The caller must pass a valid code point, as neither surrogates nor values above 0x10FFFF are
// checked here.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace pylora::cp1252
