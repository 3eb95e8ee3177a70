/*
 * Parses ini text into sections and entries kept in their order, answers typed reads from them and
 * writes them back. Names are matched without regard to case, and both parsing and writing reuse
 * an existing section or key, so neither creates duplicates. Comments, blank lines and lines that
 * fit no section or have no "=" are dropped while parsing and do not come back on writing. Changes
 * stay in memory until UpdateFile.
 */
#include "MKReportIniFile.h"

#include <charconv>

#include "MKReportSection.h"
#include "MKTextFile.h"

namespace {

// Strips blanks and tabs only. A string of nothing else must return early, since substr would
// throw on npos. For "  a b " the first kept position is 2 and the last 4, giving three
// characters.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

TKReportIniFile::TKReportIniFile(std::filesystem::path fileName) : fileName_(std::move(fileName))
{
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    std::error_code ec;
    if (std::filesystem::exists(fileName_, ec)) {
        TKTextReader reader = TKTextReader::OpenFile(fileName_);
        std::string text;
        while (!reader.Eof()) {
            text += reader.ReadLine();
            text += '\n';
        }
        Parse(text);
    }
}

TKReportIniFile TKReportIniFile::FromText(const std::string& text)
{
    // FileName() stays empty for such an object; its contents are fetched with Text().
    TKReportIniFile ini;
    ini.Parse(text);
    return ini;
}

void TKReportIniFile::Parse(const std::string& text)
{
    // Points into sections_, which may move its elements when a section is added. That happens
    // only in FindOrAdd, whose result replaces the pointer at once.
    TSection* current = nullptr;
    std::size_t from = 0;
    // With "<=" a last line without a line end is still taken; `from` then becomes size + 1 and
    // ends the loop.
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';') continue;
        // A lone "[" fails the second test, so the length minus 2 cannot go below zero. A repeated
        // header continues the section that exists already.
        if (t.front() == '[' && t.back() == ']') {
            current = &FindOrAdd(t.substr(1, t.size() - 2));
            continue;
        }
        // The first "=" splits the line. The key is trimmed but the value keeps its blanks: "Name
        // = x=1" gives the key "Name" and the value " x=1".
        const auto eq = line.find('=');
        if (!current || eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = line.substr(eq + 1);
        bool replaced = false;
        // A repeated key keeps the place and spelling of its first occurrence.
        for (TEntry& e : current->Entries)
            if (SameTextIgnoringCase(e.Key, key)) {
                e.Value = value; // the last of duplicate keys wins
                replaced = true;
            }
        if (!replaced) current->Entries.push_back({key, value});
    }
}

const TKReportIniFile::TSection* TKReportIniFile::Find(const std::string& section) const
{
    for (const TSection& s : sections_)
        if (SameTextIgnoringCase(s.Name, section)) return &s;
    return nullptr;
}

// The reference holds only until the next section is added or erased.
TKReportIniFile::TSection& TKReportIniFile::FindOrAdd(const std::string& section)
{
    for (TSection& s : sections_)
        if (SameTextIgnoringCase(s.Name, section)) return s;
    sections_.push_back({section, {}});
    return sections_.back();
}

// A missing section and a missing key both give nullptr.
const TKReportIniFile::TEntry* TKReportIniFile::FindEntry(const std::string& section,
                                                          const std::string& key) const
{
    if (const TSection* s = Find(section))
        for (const TEntry& e : s->Entries)
            if (SameTextIgnoringCase(e.Key, key)) return &e;
    return nullptr;
}

bool TKReportIniFile::SectionExists(const std::string& section) const
{
    return Find(section) != nullptr;
}

bool TKReportIniFile::ValueExists(const std::string& section, const std::string& key) const
{
    return FindEntry(section, key) != nullptr;
}

std::string TKReportIniFile::ReadString(const std::string& section, const std::string& key,
                                        const std::string& def) const
{
    const TEntry* e = FindEntry(section, key);
    return e ? e->Value : def;
}

std::int32_t TKReportIniFile::ReadInteger(const std::string& section, const std::string& key,
                                          std::int32_t def) const
{
    const TEntry* e = FindEntry(section, key);
    if (!e) return def;
    // from_chars skips no leading blanks, so they are trimmed first. The whole text must be used
    // up: " 42 " reads as 42, while "42x", "+5", an empty value and the overflowing "3000000000"
    // give the default.
    const std::string t = Trim(e->Value);
    std::int32_t value = 0;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, value);
    return (t.empty() || ec != std::errc() || ptr != end) ? def : value;
}

bool TKReportIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    if (!FindEntry(section, key)) return def;
    // ReadInteger does not tell whether it fell back, so a marker passed as its default shows it:
    // "yes" returns the marker and so `def`, while "2" gives true.
    const std::int32_t sentinel = 0x7F3A5C1B;
    const std::int32_t v = ReadInteger(section, key, sentinel);
    return v == sentinel ? def : v != 0;
}

void TKReportIniFile::WriteString(const std::string& section, const std::string& key,
                                  const std::string& value)
{
    // Creates the section when it is missing. An existing key keeps its spelling and place, and
    // only its value changes.
    TSection& s = FindOrAdd(section);
    for (TEntry& e : s.Entries)
        if (SameTextIgnoringCase(e.Key, key)) {
            e.Value = value;
            return;
        }
    s.Entries.push_back({key, value});
}

void TKReportIniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TKReportIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TKReportIniFile::EraseSection(const std::string& section)
{
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
        if (SameTextIgnoringCase(it->Name, section)) {
            // The erase invalidates the iterator, so the loop must end here. One removal is
            // enough, as section names are unique in the list.
            sections_.erase(it);
            return;
        }
}

std::string TKReportIniFile::Text() const
{
    std::string out;
    for (const TSection& s : sections_) {
        out += "[" + s.Name + "]\r\n";
        for (const TEntry& e : s.Entries)
            out += e.Key + "=" + e.Value + "\r\n";
        out += "\r\n";
    }
    return out;
}

// Writes the same layout as Text(). The blank line after each section is skipped when the file is
// parsed again.
void TKReportIniFile::UpdateFile() const
{
    TKTextWriter writer = TKTextWriter::CreateFile(fileName_, TKEncodingPolicy::Replace);
    for (const TSection& s : sections_) {
        writer.WriteLine("[" + s.Name + "]");
        for (const TEntry& e : s.Entries)
            writer.WriteLine(e.Key + "=" + e.Value);
        writer.WriteLine();
    }
    // Without this call the lines written above do not reach the target file.
    writer.Commit();
}
