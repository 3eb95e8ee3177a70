/*
 * Stateless helpers for text, lists, numbered names, version strings and a few system queries; the
 * one piece of shared data is a CRC table that is filled once and then only read. Letter case is
 * folded without the locale: most routines touch ASCII letters alone, while the name comparison
 * decodes UTF-8 and folds some accented letters too. The escaping and the list splitting share one
 * set of backslash codes, so a change to one needs the matching change in the other. The name
 * suffix routines all build on the position one finder returns, and the version routines on a
 * parser that marks a missing part with -1. Lengths and widths count bytes, not characters.
 */
#include "MKUtils.h"

#include <array>
#include <cctype>
#include <sstream>
#include <cstdint>
#include <cstring>

#include "MKFileLimits.h"
#include "MKNumbers.h"

namespace {

char LowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsControlOrBlank(char c)
{
    // The cast matters where char is signed: bytes of a UTF-8 sequence (0x80 and up) would be
    // negative there and be trimmed as if they were blanks.
    return static_cast<unsigned char>(c) <= ' ';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every occurrence of `from` (compared ignoring letter case) replaced by `to`.
std::string ReplaceAllIgnoreCase(const std::string& s, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    // One pass from left to right: a replacement goes to the output and is not searched again, so
    // text that a replacement happens to form is left alone.
    while (i < s.size()) {
        // The length test comes first and guards the indexing below. An empty from matches here
        // but is turned down below, since it would never advance i.
        bool match = i + from.size() <= s.size();
        for (std::size_t k = 0; match && k < from.size(); ++k)
            match = LowerChar(s[i + k]) == LowerChar(from[k]);
        if (match && !from.empty()) {
            out.append(to);
            i += from.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::string ReplaceAll(std::string_view s, char from, std::string_view to)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == from)
            out.append(to);
        else
            out += c;
    }
    return out;
}

std::array<std::uint16_t, 256> MakeCrc16Table()
{
    std::array<std::uint16_t, 256> table{};
    // Each entry is the effect of one byte shifted out lowest bit first. Entry 1 goes 0x0001,
    // 0x8408, 0x4204, 0x2102, 0x1081, 0x8C48, 0x4624, 0x2312 and ends as 0x1189.
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0x8408)
                            : static_cast<std::uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

// Filled while this unit's statics are initialised, so UpdateCrc16 must not be called from the
// static initialisers of another unit, which may run earlier.
const std::array<std::uint16_t, 256> kCrc16Table = MakeCrc16Table();

} // namespace

// ---- Text routines -----------------------------------------------------------------------------------

std::string RemoveChar(std::string_view s, char ch)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ch) out += c;
    return out;
}

std::string LowerFirstChar(std::string_view s)
{
    std::string out(s);
    if (!out.empty()) out[0] = LowerChar(out[0]);
    return out;
}

std::string CapitalizeFirst(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        out += LowerChar(c);
    // Taken from s, though out[0] would do as well; the rest is already lowered, so "hELLO wORLD"
    // becomes "Hello world".
    if (!out.empty()) out[0] = UpperChar(s[0]);
    return out;
}

std::string RemoveSpaces(std::string_view s)
{
    return RemoveChar(s, ' ');
}

std::string TrimSpaces(std::string_view s)
{
    // Only the blank itself counts here; tabs and line ends stay, unlike in Trim.
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::string_view TrimView(std::string_view s)
{
    // The result points into the caller's text and must not outlive it; Trim makes the copy. Text
    // of nothing but blanks and control characters ends up empty, which the second loop tests
    // again before it calls back().
    while (!s.empty() && IsControlOrBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsControlOrBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Trim(std::string_view s)
{
    return std::string(TrimView(s));
}

std::string LowerCaseAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

// Folds the capitals of ASCII and Latin-1 and four more letters; any other code point, and the
// marked bytes of invalid UTF-8, come back unchanged.
std::uint32_t LowerNameCodePoint(std::uint32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    // 0xD7 is the multiplication sign: adding 0x20 would make it equal to the division sign at
    // 0xF7.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    switch (cp) {
    case 0x0152: // Œ
    case 0x0160: // Š
    case 0x017D: // Ž
        return cp + 1;
    case 0x0178: // Ÿ
        return 0xFF;
    default:
        return cp;
    }
}

// The next character of S from K on: a code point of a valid UTF-8 sequence, else the byte
// itself marked so that it never equals a code point.
std::uint32_t NextNameCodePoint(std::string_view s, std::size_t& k)
{
    const auto c0 = static_cast<unsigned char>(s[k]);
    int length = 0;
    std::uint32_t cp = 0;
    if (c0 < 0x80) {
        ++k;
        return c0;
    }
    // 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
    // character.
    if (c0 >= 0xC2 && c0 <= 0xDF) {
        length = 2;
        cp = c0 & 0x1Fu;
    } else if (c0 >= 0xE0 && c0 <= 0xEF) {
        length = 3;
        cp = c0 & 0x0Fu;
    } else if (c0 >= 0xF0 && c0 <= 0xF4) {
        length = 4;
        cp = c0 & 0x07u;
    }
    // A stray continuation byte, an impossible lead byte or a sequence cut off by the end uses up
    // one byte only, so that reading resumes at the very next byte. The high bit lies far above
    // the code points, so such bytes sort after all real characters.
    if (length == 0 || k + static_cast<std::size_t>(length) > s.size()) {
        ++k;
        return 0x80000000u | c0;
    }
    for (int i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(s[k + static_cast<std::size_t>(i)]);
        if ((c & 0xC0) != 0x80) {
            ++k;
            return 0x80000000u | c0;
        }
        // Six bits come from each continuation byte: C3 84 gives 3, then 3 * 64 + 4 = 0xC4, which
        // the folding turns into 0xE4.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    k += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

// Orders by folded code point, not by the rules of a language: -1, 0 or 1. The two positions
// advance separately, because characters that compare equal may differ in their number of bytes
// when one is ASCII and the other is not.
int CompareNamesIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        std::uint32_t x;
        std::uint32_t y;
        if ((ca | cb) < 0x80) {
            // Both plain ASCII: the code points are the bytes.
            x = ca >= 'A' && ca <= 'Z' ? ca + 0x20u : ca;
            y = cb >= 'A' && cb <= 'Z' ? cb + 0x20u : cb;
            ++i;
            ++j;
        } else {
            x = LowerNameCodePoint(NextNameCodePoint(a, i));
            y = LowerNameCodePoint(NextNameCodePoint(b, j));
        }
        if (x != y) return x < y ? -1 : 1;
    }
    // No difference so far: the name that ends first is the prefix and sorts first.
    if (i == a.size() && j == b.size()) return 0;
    return i == a.size() ? -1 : 1;
}

bool SameTextAscii(std::string_view a, std::string_view b)
{
    // Folding ASCII letters never changes the length, so texts of different sizes cannot match.
    // Bytes above 0x7F must be identical, so accented letters that differ in case are equal for
    // CompareNamesIgnoringCase but not here.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

std::string PadRight(std::string_view s, int width)
{
    std::string out(s);
    // The test for width > 0 must come before the cast, which would turn a negative width into a
    // huge padding.
    if (width > 0 && out.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

std::string FitToWidth(std::string_view s, int width)
{
    if (width >= 0 && s.size() > static_cast<std::size_t>(width)) {
        // Two places are kept for the dots: "abcdefgh" at width 6 becomes "abcd..". Blanks before
        // the cut are dropped, so "abc defg" gives "abc..", which is shorter than the width and is
        // not padded.
        std::size_t keep = width >= 2 ? static_cast<std::size_t>(width - 2) : 0;
        return TrimSpaces(s.substr(0, keep)) + "..";
    }
    return PadRight(s, width);
}

std::string DoubleAmpersands(std::string_view s)
{
    return ReplaceAll(s, '&', "&&");
}

void ReplaceChar(std::string& s, char oldChar, char newChar)
{
    for (char& c : s)
        if (c == oldChar) c = newChar;
}

void TakeFirstToken(std::string_view delimiter, std::string& s, std::string& token)
{
    // Works on a trimmed copy without ampersands, so what is left in s has lost them too, not just
    // the token.
    std::string work = RemoveChar(Trim(s), '&');
    std::size_t pos = delimiter.empty() ? std::string::npos : work.find(delimiter);
    if (pos != std::string::npos) {
        token = work.substr(0, pos);
        s = work.substr(pos + 1);
    } else {
        // Without a delimiter the whole text is the token and s becomes empty, which tells the
        // caller that this was the last one.
        token = work;
        s.clear();
    }
}

// ---- List routines -----------------------------------------------------------------------------------

void SplitWords(std::string_view s, std::vector<std::string>& list)
{
    // Cleared before s is read, so s must not point into a string of this list.
    list.clear();
    std::string rest = Trim(s);
    std::string_view r = rest;
    while (!r.empty()) {
        // Only a blank ends a word: "a\tb" stays one word. Control characters are dropped at the
        // start of the rest after each cut, so a run of blanks yields no empty words.
        std::size_t pos = r.find(' ');
        if (pos == std::string_view::npos) {
            list.emplace_back(r);
            break;
        }
        list.emplace_back(r.substr(0, pos));
        r.remove_prefix(pos + 1);
        while (!r.empty() && IsControlOrBlank(r.front()))
            r.remove_prefix(1);
        while (!r.empty() && IsControlOrBlank(r.back()))
            r.remove_suffix(1);
    }
}

std::vector<std::string> SplitWords(std::string_view s)
{
    std::vector<std::string> list;
    SplitWords(s, list);
    return list;
}

void SplitEscapedList(std::string_view s, char delimiter, std::vector<std::string>& list)
{
    // Delimited text with strict delimiters: only the delimiter separates; an item that starts with a
    // double quote runs to the closing quote, a doubled quote inside it standing for one.
    std::vector<std::string> items;
    // Items are collected apart from list, which is cleared only once s has been read to its end.
    // Empty input gives an empty list.
    const char quote = '"';
    std::size_t p = 0;
    const std::size_t n = s.size();
    while (p < n) {
        std::string item;
        if (s[p] == quote) {
            ++p;
            while (p < n) {
                if (s[p] == quote) {
                    ++p;
                    // At a quote p already stands one further: a second quote there is added below
                    // as a single one, anything else ends the item.
                    if (p >= n || s[p] != quote) break;
                }
                item += s[p++];
            }
        } else {
            std::size_t start = p;
            while (p < n && s[p] != delimiter)
                ++p;
            item.assign(s.substr(start, p - start));
        }
        items.push_back(std::move(item));
        if (p < n && s[p] == delimiter) {
            // A delimiter at the very end still has an empty item after it: "a," gives "a" and "".
            // The loop would stop without adding it.
            if (p + 1 >= n) items.emplace_back();
            ++p;
        }
    }
    list.clear();
    list.reserve(items.size());
    for (const std::string& raw : items) {
        // The backslash code is undone last, so that a text holding "\d " or "\q " itself comes back
        // as written (decoding it before the others would turn an escaped "\d " into a double quote).
        std::string item = ReplaceAllIgnoreCase(raw, "\\q ", "'");
        item = ReplaceAllIgnoreCase(item, "\\d ", "\"");
        item = ReplaceAllIgnoreCase(item, "\\b ", "\\");
        // Trimmed after decoding, so blanks at the edges of an item are lost even when they were
        // inside the double quotes.
        list.push_back(Trim(item));
    }
}

int TKUtils::CountChar(std::string_view s, char ch)
{
    int count = 0;
    for (char c : s)
        if (c == ch) ++count;
    return count;
}

void TKUtils::SplitNameValue(std::string_view line, std::string& name, std::string& value)
{
    // The first '=' separates: "a=b=c" gives "a" and "b=c". A line without one is all value with
    // an empty name. name is written before the value is read, so line must not point into name.
    std::size_t pos = line.find('=');
    if (pos == std::string_view::npos) {
        name.clear();
        value.assign(line);
        return;
    }
    name.assign(line.substr(0, pos));
    value.assign(line.substr(pos + 1));
}

std::string TKUtils::QuoteEscaped(std::string_view s)
{
    // The backslash has to go first, or those added by the next two codes would be encoded again.
    // The blank belongs to each code: it's becomes 'it\q s'.
    std::string out = ReplaceAll(s, '\\', "\\b ");
    out = ReplaceAll(out, '\'', "\\q ");
    out = ReplaceAll(out, '"', "\\d ");
    return "'" + out + "'";
}

// ---- Name suffix routines ----------------------------------------------------------------------------

void FindNameSuffix(std::string_view name, int& openPos, int& length)
{
    // length is the size of the whole name and is set even when no suffix is found; openPos stays
    // -1 then.
    length = static_cast<int>(name.size());
    openPos = -1;
    if (name.size() < 4 || name.back() != ')') return;
    std::size_t i = name.size() - 1; // at ')'
    std::size_t digitsEnd = i;
    while (i > 0 && IsDigit(name[i - 1]))
        --i;
    if (i == digitsEnd || i == 0) return; // no digits, or nothing before them
    std::size_t open = i - 1;
    if (name[open] != '(' || open < 1 || name[open - 1] != ' ') return;
    // The position of '(' counted from 1, which is also the index of the first digit counted from
    // 0. In "Part (12)" the '(' has index 5 and openPos is 6. GetNameSuffixNumber and
    // RemoveNameSuffix both rely on this.
    openPos = static_cast<int>(open) + 1;
}

int GetNameSuffixNumber(std::string_view name)
{
    int openPos = -1, length = 0;
    FindNameSuffix(name, openPos, length);
    // 0 stands for no suffix, for a number that cannot be converted and for a real "(0)" alike.
    if (openPos < 0) return 0;
    // Leaves out the closing parenthesis: for "Part (12)" it takes 9 - 6 - 1 = 2 characters from
    // index 6.
    std::string_view digits = name.substr(static_cast<std::size_t>(openPos), name.size() - openPos - 1);
    int value = 0;
    return TryStrToInt(digits, value) ? value : 0;
}

std::string RemoveNameSuffix(std::string_view name)
{
    int openPos = -1, length = 0;
    FindNameSuffix(name, openPos, length);
    if (openPos < 0) return std::string(name);
    // Steps back over '(' and the blank before it: 6 - 2 keeps the 4 characters of "Part".
    return std::string(name.substr(0, static_cast<std::size_t>(openPos) - 2));
}

// ---- Version routines --------------------------------------------------------------------------------

int TakeVersionPart(std::string& s)
{
    std::size_t pos = s.find('.');
    // Nothing is removed on -1, so after an empty part the later calls fail as well: "1..3" gives
    // 1, -1, -1, -1.
    if (pos == std::string::npos || pos == 0) return -1;
    int value = StrToInt(std::string_view(s).substr(0, pos));
    s.erase(0, pos + 1);
    return value;
}

void ParseVersion(std::string_view version, int& major, int& minor, int& release, int& build)
{
    std::string s(version);
    // The added dot closes the last part, which TakeVersionPart would otherwise not see. "2.10"
    // gives 2 and 10, then -1 twice.
    s += '.';
    // The order of the four calls matters, as each one cuts its part off the front of s.
    major = TakeVersionPart(s);
    minor = TakeVersionPart(s);
    release = TakeVersionPart(s);
    build = TakeVersionPart(s);
}

bool IsVersionLower(std::string_view v1, std::string_view v2, bool orEqual)
{
    int major1, minor1, release1, build1;
    int major2, minor2, release2, build2;
    ParseVersion(v1, major1, minor1, release1, build1);
    ParseVersion(v2, major2, minor2, release2, build2);
    // A version without a major part cannot be compared, so the answer is false whichever side it
    // is on.
    if (major1 == -1 || major2 == -1) return false;
    if (major1 != major2) return major1 < major2;
    if (minor2 == -1) return false;
    // A part missing in v1 is -1 and counts as lower than any number: "2" is lower than "2.1".
    if (minor1 != minor2) return minor1 < minor2;
    // A v2 that stops here stands for all its releases: "2.1.5" against "2.1" is true with orEqual
    // and false without.
    if (release2 == -1) return orEqual;
    if (release1 != release2) return release1 < release2;
    if (build2 == -1) return orEqual;
    return orEqual ? build1 <= build2 : build1 < build2;
}

std::string GetMajorMinorVersion(std::string_view version)
{
    int major, minor, release, build;
    ParseVersion(version, major, minor, release, build);
    if (minor == -1) return IntToStr(major);
    return IntToStr(major) + "." + IntToStr(minor);
}

// ---- Other routines ----------------------------------------------------------------------------------

TColor GetDefaultColor(int index)
{
    static constexpr TColor kPalette[16] = {
        RGBColor(125, 182, 116), RGBColor(245, 255, 148), RGBColor(218, 215, 90),  RGBColor(164, 255, 166),
        RGBColor(255, 197, 138), RGBColor(255, 183, 185), RGBColor(234, 141, 141), RGBColor(140, 140, 140),
        RGBColor(172, 172, 172), RGBColor(188, 196, 151), RGBColor(153, 165, 105), RGBColor(221, 132, 89),
        RGBColor(237, 173, 109), RGBColor(123, 253, 210), RGBColor(0, 165, 145),   RGBColor(175, 175, 95),
    };
    const int remainder = index % 16; // takes the sign of index
    // The palette repeats, so 17 gives entry 1; a negative remainder, as for -1, must not reach
    // the array.
    return remainder < 0 ? clNone : kPalette[remainder];
}

std::string GetWin32ErrorText(int code)
{
    const std::string unknown = "An unknown error has occurred (error: " + IntToStr(code) + ").";
    if (code < 0) return unknown;
    // The English text whatever the user's locale (strerror would follow LC_MESSAGES).
    const char* description = ::strerrordesc_np(code);
    if (description == nullptr || *description == '\0') return unknown;
    std::string text = description;
    if (text.size() > 512) text.resize(512);
    return text;
}

std::uint16_t UpdateCrc16(std::uint16_t crc, std::uint8_t b)
{
    // Takes one byte; the caller picks the start value and passes each result into the next call.
    // The low byte of crc combined with b selects the entry: crc 0 and b 1 give 0x1189.
    return static_cast<std::uint16_t>(kCrc16Table[(crc ^ b) & 0xFF] ^ (crc >> 8));
}

bool IsDebuggerAttached()
{
    std::istringstream status;
    try {
        // Linux reports the process that traces this one in its status file. If that cannot be
        // read, the answer is that no debugger is attached.
        status.str(ReadFileBytes("/proc/self/status", file_kinds::DataFile));
    } catch (const ETextFileError&) {
        return false;
    }
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) {
            // Starts after the 10 characters of "TracerPid:" and skips the white space. The first
            // digit is enough, since a process number has no leading zeros: 0 means no tracer.
            for (std::size_t i = 10; i < line.size(); ++i)
                if (std::isdigit(static_cast<unsigned char>(line[i]))) return line[i] != '0';
            return false;
        }
    return false;
}
