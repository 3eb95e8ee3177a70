// The code texts of GEF-BORE files: descriptions of soil codes after NEN 5104 (main soil,
// admixtures and their degree) and of the further codes of a borehole description (colours,
// "not described", "no sample", ...), loaded from a code-text file "GEFBORE" + language + ".DAT".
//
// The code-text file is a text file (Windows-1252 or UTF-8) of sections and "CODE=text" lines;
// lines starting with ";" are comments:
//
//   [Main]          the main soil of a NEN 5104 code:  Z=zand
//   [Admixture]     the letter of an admixture:        g=grindig
//   [Degree]        the digit after an admixture:      1=zwak
//   [Codes]         whole codes:                       GM=geen monster
//
// A NEN 5104 code such as "Kz3g2" reads as "klei, sterk zandig, matig grindig".
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

class TGefCodeTexts {
public:
    // Reads a code-text file; ETextFileError when it cannot be read, EGefError when a line is
    // neither a section, a comment nor "CODE=text".
    void Load(const std::filesystem::path& path);
    // The same from text in memory.
    void LoadFromText(std::string_view text, const std::string& name = "<text>");
    bool Empty() const { return main_.empty() && codes_.empty(); }

    // The description of every item of `codeText` (items separated by blanks or apostrophes),
    // the parts joined with `separator`. An item is, in this order: a whole code of [Codes]
    // (exact letter case), a NEN 5104 code, a whole code of [Codes] in any letter case; anything
    // else is kept as written.
    std::string Describe(std::string_view codeText, std::string_view separator) const;

    // "Kz3g2" -> "K z3 g2": the leading capitals are the main soil, then every letter with the
    // digits after it is one admixture. Blanks and quotes in the code are dropped first.
    static std::string SplitNen5104(std::string_view code);

private:
    bool DescribeNen5104(const std::string& item, std::string_view separator, std::string& out) const;

    std::map<std::string, std::string> main_, admixture_, degree_, codes_;
    std::map<std::string, std::string> codesUpper_;
};
