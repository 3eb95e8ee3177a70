// An ini text file held in memory: sections of key=value lines, read whole and written back whole
// through a temporary file in its folder (Windows-1252, CR LF). The project settings file ".pls"
// is one: the project settings, the company data and the report settings each keep their own
// sections in it.
//
//   TKIniFile ini(fileName);                           // a missing file is an empty ini file
//   int n = ini.ReadInteger("Report", "StartPageNumber", 1);
//   ini.EraseSection("Report");
//   ini.WriteString("Report", "PageText", "Page");
//   ini.UpdateFile();                                  // the other sections stay as they were
//
// Section and key names compare without regard to letter case and keep the case they were first
// written with; comment lines (";") and other lines that are no key=value pair are kept where they
// stand. Of duplicate keys in a section the last one counts. Values are read trimmed of blanks;
// booleans are written as "1" and "0", numbers always with ".".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "MKFileLimits.h"
#include <vector>

class TKIniFile {
public:
    // Reads the file when it exists (a missing file is an empty ini file); ETextFileOpenError
    // when it exists but cannot be read, is no regular file or is larger than
    // kMaxSettingsFileBytes (nothing is read then). A settings file is written back by the
    // program: a link in its place is refused, not followed; a batch run's settings file
    // (file_kinds::BatchSettings), which the program only reads, may be one.
    explicit TKIniFile(std::filesystem::path FileName, const TKFileKind& Kind = file_kinds::Settings);
    static TKIniFile FromText(const std::string& Text);

    bool SectionExists(const std::string& Section) const;
    bool ValueExists(const std::string& Section, const std::string& Key) const;
    // The value trimmed of blanks; Default when the key is missing.
    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    // A value that is no decimal integer reads as Default.
    std::int32_t ReadInteger(const std::string& Section, const std::string& Key, std::int32_t Default) const;
    // An integer: 0 false, any other true; anything else reads as Default.
    bool ReadBool(const std::string& Section, const std::string& Key, bool Default) const;
    // A number with "." as decimal separator; anything else reads as Default.
    double ReadFloat(const std::string& Section, const std::string& Key, double Default) const;

    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value);
    // "1" or "0".
    void WriteBool(const std::string& Section, const std::string& Key, bool Value);
    // General notation with up to 15 significant digits and ".".
    void WriteFloat(const std::string& Section, const std::string& Key, double Value);
    void EraseSection(const std::string& Section);

    // The whole text with CR LF line ends.
    std::string Text() const;
    // Writes the file through a temporary file renamed into place; ETextFileError (the file keeps
    // its old content) when that fails or a text cannot be stored in Windows-1252.
    void UpdateFile() const;
    const std::filesystem::path& FileName() const { return fileName_; }

private:
    TKIniFile() = default;
    void Parse(const std::vector<std::string>& Lines);
    struct TEntry {
        std::string Key;
        std::string Value;
        bool Raw = false; // a line that is no key=value pair, kept as it stands in Value
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };
    const TSection* Find(const std::string& Section) const;
    TSection& FindOrAdd(const std::string& Section);
    const TEntry* FindEntry(const std::string& Section, const std::string& Key) const;
    template <class Writer> void WriteTo(Writer& W) const;

    std::filesystem::path fileName_;
    std::vector<std::string> leading_; // lines before the first section
    std::vector<TSection> sections_;
};
