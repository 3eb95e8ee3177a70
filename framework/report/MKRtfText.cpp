#include "MKRtfText.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace {

void AppendUtf8(std::string& Out, std::uint32_t Code)
{
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (Code >> 18));
        Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
}

// Windows-1252 0x80..0x9F; the rest of the upper half is Latin-1.
std::uint32_t FromCp1252(unsigned char c)
{
    static const std::uint16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    if (c >= 0x80 && c < 0xA0) return high[c - 0x80];
    return c;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSkippedDestination(const std::string& Word)
{
    for (const char* d : {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl",
                          "headerr", "footerl", "footerr", "listtable", "listoverridetable", "rsidtbl",
                          "generator", "xmlnstbl", "themedata", "datastore", "latentstyles", "object"})
        if (Word == d) return true;
    return false;
}

} // namespace

std::string RtfToPlainText(std::string_view Rtf)
{
    struct TGroup {
        bool Skip = false;
        int UnicodeSkip = 1;
    };
    std::vector<TGroup> groups{TGroup{}};
    std::string out;
    int pendingSkip = 0; // fallback characters still to drop after "\uN"
    std::size_t i = 0;
    auto emit = [&](auto&& append) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!groups.back().Skip) append();
    };
    while (i < Rtf.size()) {
        const char c = Rtf[i];
        if (c == '{') {
            groups.push_back(groups.back());
            ++i;
        } else if (c == '}') {
            if (groups.size() > 1) groups.pop_back();
            pendingSkip = 0;
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= Rtf.size()) break;
            const char n = Rtf[i];
            if (std::isalpha(static_cast<unsigned char>(n))) {
                std::string word;
                while (i < Rtf.size() && std::isalpha(static_cast<unsigned char>(Rtf[i])))
                    word += Rtf[i++];
                bool hasNumber = false;
                bool negative = false;
                long number = 0;
                if (i < Rtf.size() && (Rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(Rtf[i])))) {
                    if (Rtf[i] == '-') {
                        negative = true;
                        ++i;
                    }
                    while (i < Rtf.size() && std::isdigit(static_cast<unsigned char>(Rtf[i]))) {
                        if (number < 10000000) number = number * 10 + (Rtf[i] - '0');
                        hasNumber = true;
                        ++i;
                    }
                    if (negative) number = -number;
                }
                if (i < Rtf.size() && Rtf[i] == ' ') ++i; // the delimiter belongs to the word
                if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
                    emit([&] { out += '\n'; });
                } else if (word == "tab" || word == "cell") {
                    emit([&] { out += '\t'; });
                } else if (word == "u" && hasNumber) {
                    const long code = number < 0 ? number + 65536 : number;
                    if (!groups.back().Skip) AppendUtf8(out, static_cast<std::uint32_t>(code));
                    pendingSkip = groups.back().UnicodeSkip;
                } else if (word == "uc" && hasNumber) {
                    groups.back().UnicodeSkip = static_cast<int>(number < 0 ? 0 : number);
                } else if (word == "emdash") {
                    emit([&] { AppendUtf8(out, 0x2014); });
                } else if (word == "endash") {
                    emit([&] { AppendUtf8(out, 0x2013); });
                } else if (word == "bullet") {
                    emit([&] { AppendUtf8(out, 0x2022); });
                } else if (word == "lquote" || word == "rquote") {
                    emit([&] { AppendUtf8(out, word == "lquote" ? 0x2018 : 0x2019); });
                } else if (word == "ldblquote" || word == "rdblquote") {
                    emit([&] { AppendUtf8(out, word == "ldblquote" ? 0x201C : 0x201D); });
                } else if (IsSkippedDestination(word)) {
                    groups.back().Skip = true;
                }
            } else if (n == '\'') {
                if (i + 2 < Rtf.size() + 0 && HexValue(Rtf[i + 1]) >= 0 && HexValue(Rtf[i + 2]) >= 0) {
                    const unsigned char byte = static_cast<unsigned char>(HexValue(Rtf[i + 1]) * 16 + HexValue(Rtf[i + 2]));
                    emit([&] { AppendUtf8(out, FromCp1252(byte)); });
                    i += 3;
                } else {
                    ++i;
                }
            } else if (n == '*') {
                groups.back().Skip = true;
                ++i;
            } else if (n == '~') {
                emit([&] { AppendUtf8(out, 0xA0); });
                ++i;
            } else if (n == '\n' || n == '\r') {
                emit([&] { out += '\n'; });
                ++i;
            } else {
                // "\\", "\{", "\}" and any other escaped character stand for themselves.
                if (n == '\\' || n == '{' || n == '}') emit([&] { out += n; });
                ++i;
            }
        } else if (c == '\r' || c == '\n') {
            ++i; // line ends in the source are not text
        } else {
            emit([&] { out += c; });
            ++i;
        }
    }
    return out;
}
