/*
 * Loads a table of soil and borehole codes and turns a code text into readable words with it.
 * Loading sorts the lines into one map per section and keeps a second copy of the whole codes
 * under capital keys for lookups that ignore case. Describe cuts a text into items and looks each
 * one up; DescribeNen5104 handles the composed codes and relies on SplitNen5104 to take them
 * apart. A new load clears the maps first, so the tables of two files are not mixed.
 */
#include "GEFCodeTexts.h"

#include <cctype>
#include <vector>

#include "GEFFile.h"
#include "MKFileLimits.h"
#include "MKTextFile.h"

namespace {

std::string Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string Upper(std::string s)
{
    // Changes a to z only; other bytes, such as those of an accented letter, stay as they are.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool IsUpperAscii(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLetterAscii(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigitAscii(char c)
{
    return c >= '0' && c <= '9';
}

// The items of a code text: split at blanks, tabs and apostrophes (and double quotes).
std::vector<std::string> Items(std::string_view text)
{
    std::vector<std::string> items;
    std::string cur;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\'' || c == '"') {
            if (!cur.empty()) items.push_back(std::move(cur));
            // A moved-from string has no specified content, so it is cleared before the next item
            // is collected.
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) items.push_back(std::move(cur));
    return items;
}

} // namespace

void TGefCodeTexts::Load(const std::filesystem::path& path)
{
    TKTextReader reader = OpenTextFile(path, file_kinds::DataFile);
    std::string text;
    while (!reader.Eof()) {
        // LoadFromText splits at "\n" alone, so the lines are joined with it here.
        text += reader.ReadLine();
        text += '\n';
    }
    LoadFromText(text, path.string());
}

void TGefCodeTexts::LoadFromText(std::string_view text, const std::string& name)
{
    main_.clear();
    admixture_.clear();
    degree_.clear();
    codes_.clear();
    codesUpper_.clear();
    std::map<std::string, std::string>* section = nullptr;
    int lineNo = 0;
    std::size_t pos = 0;
    // With "<=" a text that ends in a line end gives one more, empty line, which is skipped. After
    // the last line pos is size() + 1, which ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            std::string s = Upper(Trim(std::string_view(line).substr(1, line.size() - 2)));
            if (s == "MAIN")
                section = &main_;
            else if (s == "ADMIXTURE")
                section = &admixture_;
            else if (s == "DEGREE")
                section = &degree_;
            else if (s == "CODES")
                section = &codes_;
            else
                throw EGefError("Unknown section " + line + " in line " + std::to_string(lineNo) +
                                " of the code-text file " + name + ".");
            continue;
        }
        std::size_t eq = line.find('=');
        // A "CODE=text" line before the first section heading is refused as well, because section
        // is still null there.
        if (eq == std::string::npos || eq == 0 || section == nullptr)
            throw EGefError("Line " + std::to_string(lineNo) + " of the code-text file " + name +
                            " is no \"CODE=text\" line of a section: " + line);
        std::string code = Trim(std::string_view(line).substr(0, eq));
        std::string desc = Trim(std::string_view(line).substr(eq + 1));
        // emplace keeps the first text of a code that occurs twice. Codes such as "GM" and "gm"
        // stay apart in codes_ but share one key in codesUpper_, where the first one read counts.
        section->emplace(code, desc);
        if (section == &codes_) codesUpper_.emplace(Upper(code), desc);
    }
}

std::string TGefCodeTexts::SplitNen5104(std::string_view code)
{
    std::string c;
    for (char ch : code)
        if (ch != ' ' && ch != '\t' && ch != '\'' && ch != '"') c += ch;
    std::string out;
    std::size_t i = 0;
    while (i < c.size() && IsUpperAscii(c[i]))
        out += c[i++];
    while (i < c.size()) {
        // A part takes one character and then what follows up to the next letter: after the
        // leading "K" of "Kz3g2" come "z3" and "g2". Taking that first character without a test
        // makes sure that the loop ends.
        std::string part;
        part += c[i++];
        while (i < c.size() && !IsLetterAscii(c[i]))
            part += c[i++];
        if (!out.empty()) out += ' ';
        out += part;
    }
    return out;
}

bool TGefCodeTexts::DescribeNen5104(const std::string& item, std::string_view separator,
                                    std::string& out) const
{
    if (item.empty() || !IsUpperAscii(item[0])) return false;
    std::string split = SplitNen5104(item);
    std::vector<std::string> parts = Items(split);
    if (parts.empty()) return false;
    auto m = main_.find(parts[0]);
    if (m == main_.end()) return false;
    std::string result = m->second;
    for (std::size_t k = 1; k < parts.size(); ++k) {
        const std::string& p = parts[k];
        std::size_t d = 1;
        while (d < p.size() && IsDigitAscii(p[d]))
            ++d;
        // Only digits may follow the letter: a part such as "z3-" makes the whole item no NEN 5104
        // code.
        if (d != p.size()) return false;
        auto a = admixture_.find(p.substr(0, 1));
        if (a == admixture_.end()) return false;
        std::string text = a->second;
        if (p.size() > 1) {
            auto g = degree_.find(p.substr(1));
            if (g == degree_.end()) return false;
            text = g->second + " " + text;
        }
        result += separator;
        result += text;
    }
    // Written only when every part was found, so a failure halfway leaves no partial text behind.
    out = result;
    return true;
}

std::string TGefCodeTexts::Describe(std::string_view codeText, std::string_view separator) const
{
    std::string out;
    for (const std::string& item : Items(codeText)) {
        std::string text;
        auto exact = codes_.find(item);
        if (exact != codes_.end()) {
            text = exact->second;
        } else if (!DescribeNen5104(item, separator, text)) {
            auto any = codesUpper_.find(Upper(item));
            text = any != codesUpper_.end() ? any->second : item;
        }
        // A code whose text is empty in the table ("XX=") is left out, without a stray separator.
        if (text.empty()) continue;
        if (!out.empty()) out += separator;
        out += text;
    }
    return out;
}
