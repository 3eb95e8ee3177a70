// Small routines the framework and the product use everywhere: caption and column text clean-up, the
// numbered name suffix " (n)", word and escaped-list splitting, dotted version numbers, the default
// colour palette of new materials, system error texts and the CRC-16 step.
//
// Texts are byte strings. "Blank" is the space character only; "trim" removes every character of code 32
// or below at both ends. Letter-case changes touch A-Z and a-z only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A colour as the drawing code stores it: red in the low byte, then green, then blue.
using TColor = std::uint32_t;
// The special colour value meaning "no colour".
inline constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor RGBColor(int red, int green, int blue)
{
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// ---- Text routines -----------------------------------------------------------------------------------

// S without any occurrence of Ch.
std::string RemoveChar(std::string_view s, char ch);
// S with its first character in lower case.
std::string LowerFirstChar(std::string_view s);
// S in lower case with its first character in upper case.
std::string CapitalizeFirst(std::string_view s);
// S without any blank.
std::string RemoveSpaces(std::string_view s);
// S without leading and trailing blanks (tabs stay).
std::string TrimSpaces(std::string_view s);
// S without leading and trailing characters of code 32 or below.
std::string Trim(std::string_view s);
// The same as a view into S.
std::string_view TrimView(std::string_view s);
// S with the letters A-Z in lower case; other bytes (UTF-8 sequences included) stay.
std::string LowerCaseAscii(std::string_view s);
// Whether A and B are equal when the letters A-Z are compared ignoring case.
bool SameTextAscii(std::string_view a, std::string_view b);
// The comparison of item names ignoring letter case, one rule for every list of the model: the
// letters of Windows-1252 (A-Z, the accented Latin-1 letters, Š, Œ, Ž, Ÿ) fold to lower case, so
// "Ébène" and "ébène" name one item; other characters compare by code point, bytes that are no
// UTF-8 compare exactly. CompareNamesIgnoringCase orders like strcmp (<0, 0, >0).
int CompareNamesIgnoringCase(std::string_view a, std::string_view b);
// Every letter folds to one of the same UTF-8 length, so names of different lengths never match.
inline bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNamesIgnoringCase(a, b) == 0;
}
// S followed by blanks up to Width characters.
std::string PadRight(std::string_view s, int width);
// For fixed-width columns: a text longer than Width becomes its first Width - 2 characters, blanks
// trimmed, followed by ".."; a shorter one is padded with blanks to Width.
std::string FitToWidth(std::string_view s, int width);
// Every "&" doubled, so that a caption shows a literal ampersand.
std::string DoubleAmpersands(std::string_view s);
// Every OldChar in S replaced by NewChar.
void ReplaceChar(std::string& s, char oldChar, char newChar);
// S is trimmed and loses its "&" characters; when Delimiter occurs in it, Token becomes the text before
// its first occurrence and S the text after the first character of that occurrence; otherwise Token
// becomes all of S and S becomes empty.
void TakeFirstToken(std::string_view delimiter, std::string& s, std::string& token);
inline bool IntToBool(int value)
{
    return value != 0;
}

// ---- List routines -----------------------------------------------------------------------------------

// List cleared and filled with the blank-separated words of S (runs of blanks count as one).
void SplitWords(std::string_view s, std::vector<std::string>& list);
std::vector<std::string> SplitWords(std::string_view s);

// List cleared and filled with the items of S separated by Delimiter (only the delimiter separates; an
// item may be enclosed in double quotes, a doubled double quote inside standing for one); in every item
// the escape codes of TKUtils::QuoteEscaped are undone (ignoring letter case), then it is trimmed.
void SplitEscapedList(std::string_view s, char delimiter, std::vector<std::string>& list);

class TKUtils {
public:
    TKUtils() = delete;
    // Number of occurrences of Ch in S.
    static int CountChar(std::string_view s, char ch);
    // Line split at its first "=", nothing trimmed; without "=" Name is empty and Value all of Line.
    static void SplitNameValue(std::string_view line, std::string& name, std::string& value);
    // S as a quoted list item: "\" becomes "\b ", then "'" becomes "\q ", then '"' becomes "\d ", and the
    // result is enclosed in single quotes.
    static std::string QuoteEscaped(std::string_view s);
};

// ---- Name suffix routines ----------------------------------------------------------------------------

// Length = the characters of Name; OpenPos = the position (from 1) of the "(" of a suffix " (digits)" at
// the end of Name, -1 when there is none. The "(" must be preceded by a blank and not be first.
void FindNameSuffix(std::string_view name, int& openPos, int& length);
// The number of the suffix, 0 without one (or when it does not fit in 32 bits).
int GetNameSuffixNumber(std::string_view name);
// Name without the blank and the suffix.
std::string RemoveNameSuffix(std::string_view name);

// ---- Version routines --------------------------------------------------------------------------------

// When S holds a "." at position 2 or later (from 1): the decimal value of the text before it, and S
// loses that text and the dot; otherwise -1 and S unchanged. A part that is no number raises
// EConvertError.
int TakeVersionPart(std::string& s);
// The four parts of a dotted version; a missing part is -1, an empty part makes it and every later one -1.
void ParseVersion(std::string_view version, int& major, int& minor, int& release, int& build);
// Part-by-part comparison: true when V1 is lower than V2 (or equal, with OrEqual). A missing part of V1
// counts as lower than any part of V2; a missing release or build of V2 gives OrEqual.
bool IsVersionLower(std::string_view v1, std::string_view v2, bool orEqual);
inline bool IsVersionOlder(std::string_view v1, std::string_view v2)
{
    return IsVersionLower(v1, v2, false);
}
// "major.minor", or the major part alone when there is no minor part.
std::string GetMajorMinorVersion(std::string_view version);

// ---- Other routines ----------------------------------------------------------------------------------

// A colour of the 16-colour default palette, chosen by Index mod 16 (the remainder taking the sign of
// Index); clNone for a negative remainder.
TColor GetDefaultColor(int index);

// The operating system's message text for an error code (at most 512 characters); "An unknown error has
// occurred (error: <code>)." when Code is negative or the system has no text for it.
std::string GetWin32ErrorText(int code);

// The next CRC-16 value (reflected CCITT polynomial 0x8408; from 0 without final inversion this is
// CRC-16/KERMIT: "123456789" gives 0x2189).
std::uint16_t UpdateCrc16(std::uint16_t crc, std::uint8_t b);

// True when a debugger (a tracer) is attached to the process.
bool IsDebuggerAttached();
