// Small text routines shared by the CPT, ".SON" and profile readers and writers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cpttext {

// Without leading and trailing blanks (the space character only).
inline std::string TrimBlanks(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

// Without leading and trailing characters of code 32 or below.
inline std::string TrimControl(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return std::string(s.substr(b, e - b));
}

// Letters a..z to A..Z; nothing else changes.
inline std::string UpperAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

inline bool SameTextAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Byte offsets of the characters of a UTF-8 text (a stray byte counts as one character).
inline std::vector<std::size_t> CharOffsets(std::string_view s)
{
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 || offsets.empty()) offsets.push_back(i);
    return offsets;
}

inline std::size_t CharCount(std::string_view s)
{
    return CharOffsets(s).size();
}

// The characters [first, first + count) of a UTF-8 text, counted in characters.
inline std::string CharSub(std::string_view s, std::size_t first, std::size_t count = std::string::npos)
{
    std::vector<std::size_t> off = CharOffsets(s);
    if (first >= off.size()) return {};
    std::size_t b = off[first];
    std::size_t last = count == std::string::npos || first + count >= off.size() ? off.size() : first + count;
    std::size_t e = last >= off.size() ? s.size() : off[last];
    return std::string(s.substr(b, e - b));
}

// A text longer than Width characters becomes its first Width - 2 characters, blanks trimmed,
// followed by ".."; a shorter one is padded with blanks to Width.
inline std::string FitToWidth(std::string_view s, std::size_t width)
{
    std::size_t n = CharCount(s);
    if (n > width) return TrimBlanks(CharSub(s, 0, width >= 2 ? width - 2 : 0)) + "..";
    return std::string(s) + std::string(width - n, ' ');
}

// The blank-separated words of a text (runs of blanks count as one separator).
inline std::vector<std::string> SplitWords(std::string_view s)
{
    std::vector<std::string> words;
    std::string rest = TrimBlanks(s);
    while (!rest.empty()) {
        std::size_t p = rest.find(' ');
        if (p == std::string::npos) {
            words.push_back(rest);
            break;
        }
        words.push_back(rest.substr(0, p));
        rest = TrimBlanks(std::string_view(rest).substr(p + 1));
    }
    return words;
}

} // namespace cpttext
