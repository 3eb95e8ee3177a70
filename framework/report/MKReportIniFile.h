// An in-memory ini file (sections of key=value lines), as the project settings file uses it:
// read whole, changed in memory, written back as a whole through a temporary file. Section and
// key names compare without regard to letter case; booleans are written as 0 and 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TKReportIniFile {
public:
    // Reads the file when it exists (a missing file is an empty ini file).
    explicit TKReportIniFile(std::filesystem::path fileName);
    static TKReportIniFile FromText(const std::string& text);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // A value that is no integer reads as the default, as ini files do.
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    // "0" is false, any other integer true; anything else reads as the default.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void EraseSection(const std::string& section);

    // The whole text (CR LF line ends).
    std::string Text() const;
    // Writes the file (Windows-1252, CR LF) through a temporary file in its folder.
    void UpdateFile() const;
    const std::filesystem::path& FileName() const { return fileName_; }

private:
    TKReportIniFile() = default;
    void Parse(const std::string& text);
    struct TEntry {
        std::string Key;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };
    const TSection* Find(const std::string& section) const;
    TSection& FindOrAdd(const std::string& section);
    const TEntry* FindEntry(const std::string& section, const std::string& key) const;

    std::filesystem::path fileName_;
    std::vector<TSection> sections_;
};
