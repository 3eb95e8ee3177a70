// Small text routines shared by the CPT, ".SON" and profile readers and writers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "MKUtils.h"

namespace cpttext {

// Letters a..z to A..Z; nothing else changes.
inline std::string UpperAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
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
    if (n > width) return TrimSpaces(CharSub(s, 0, width >= 2 ? width - 2 : 0)) + "..";
    return std::string(s) + std::string(width - n, ' ');
}

} // namespace cpttext
