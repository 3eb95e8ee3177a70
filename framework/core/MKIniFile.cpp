/*
 * Parses ini text into an ordered list of sections, each with its ordered entries, and writes that
 * list back as text. Reads and writes work on memory alone; the disk is touched by the constructor
 * and by UpdateFile. Lines that are no key=value pair travel along as raw entries, which the key
 * searches skip. Parse and the write methods add sections through FindOrAdd, so no two sections
 * have names that differ in letter case alone.
 */
#include "MKIniFile.h"

#include "MKFileLimits.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace {

std::string TrimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

// Stores the name even when the file is missing, so a later UpdateFile can create it.
TKIniFile::TKIniFile(std::filesystem::path FileName, const TKFileKind& Kind) : fileName_(std::move(FileName))
{
    std::optional<TKBoundedFile> file = TKBoundedFile::OpenIfExists(fileName_, Kind);
    if (!file) return;
    TKTextReader reader = file->TextReader();
    std::vector<std::string> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    Parse(lines);
}

// The result has an empty fileName_, so it serves for reading values and for Text rather than for
// UpdateFile.
TKIniFile TKIniFile::FromText(const std::string& Text)
{
    TKIniFile ini;
    TKTextReader reader = TKTextReader::FromString(Text);
    std::vector<std::string> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    ini.Parse(lines);
    return ini;
}

void TKIniFile::Parse(const std::vector<std::string>& Lines)
{
    // Points into sections_, whose growth may move its elements. It stays valid because the vector
    // grows only in FindOrAdd below, whose result replaces it at once.
    TSection* current = nullptr;
    for (const std::string& line : Lines) {
        const std::string t = TrimBlanks(line);
        // Empty lines are dropped; WriteTo puts one after each section, so repeated saving does
        // not pile them up.
        if (t.empty()) continue;
        // Tested before "=", so "[a=b]" is a section. A repeated header leads back to the first
        // section of that name, and its entries are merged there.
        if (t.front() == '[' && t.back() == ']') {
            current = &FindOrAdd(TrimBlanks(t.substr(1, t.size() - 2)));
            continue;
        }
        const auto eq = line.find('=');
        // A line such as ";Key=5" is a comment in spite of its "=".
        if (t.front() == ';' || eq == std::string::npos) {
            // Comments and other lines stay where they are.
            if (current)
                current->Entries.push_back({"", line, true});
            else
                leading_.push_back(line);
            continue;
        }
        // A pair before the first section is written back but cannot be found by any read.
        if (!current) {
            leading_.push_back(line);
            continue;
        }
        // Splits at the first "=", so "Path=a=b" has the value "a=b". The key is trimmed but the
        // value keeps its blanks: "Key = 5" is written back as "Key= 5".
        const std::string key = TrimBlanks(line.substr(0, eq));
        const std::string value = line.substr(eq + 1);
        bool replaced = false;
        for (TEntry& e : current->Entries)
            if (!e.Raw && SameTextAscii(e.Key, key)) {
                // The value changes in the place of the first occurrence: A=1, B=2, A=3 becomes
                // A=3, B=2.
                e.Value = value; // the last of duplicate keys counts
                replaced = true;
            }
        if (!replaced) current->Entries.push_back({key, value, false});
    }
}

const TKIniFile::TSection* TKIniFile::Find(const std::string& Section) const
{
    for (const TSection& s : sections_)
        if (SameTextAscii(s.Name, Section)) return &s;
    return nullptr;
}

// The reference holds only until sections_ next grows or loses a section.
TKIniFile::TSection& TKIniFile::FindOrAdd(const std::string& Section)
{
    for (TSection& s : sections_)
        if (SameTextAscii(s.Name, Section)) return s;
    sections_.push_back({Section, {}});
    return sections_.back();
}

// A missing section and a missing key both give nullptr, so the read methods need a single test
// for Default.
const TKIniFile::TEntry* TKIniFile::FindEntry(const std::string& Section, const std::string& Key) const
{
    if (const TSection* s = Find(Section))
        for (const TEntry& e : s->Entries)
            if (!e.Raw && SameTextAscii(e.Key, Key)) return &e;
    return nullptr;
}

bool TKIniFile::SectionExists(const std::string& Section) const
{
    return Find(Section) != nullptr;
}

bool TKIniFile::ValueExists(const std::string& Section, const std::string& Key) const
{
    return FindEntry(Section, Key) != nullptr;
}

std::string TKIniFile::ReadString(const std::string& Section, const std::string& Key,
                                  const std::string& Default) const
{
    const TEntry* e = FindEntry(Section, Key);
    // A key that is present with an empty value gives the empty text, not Default.
    return e ? TrimBlanks(e->Value) : Default;
}

std::int32_t TKIniFile::ReadInteger(const std::string& Section, const std::string& Key,
                                    std::int32_t Default) const
{
    const TEntry* e = FindEntry(Section, Key);
    int value = 0;
    if (!e || !TryStrToInt(e->Value, value)) return Default;
    return value;
}

bool TKIniFile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const
{
    const TEntry* e = FindEntry(Section, Key);
    int value = 0;
    // "2" and "-1" read as true, while a word such as "true" is no integer and gives Default.
    if (!e || !TryStrToInt(e->Value, value)) return Default;
    return value != 0;
}

double TKIniFile::ReadFloat(const std::string& Section, const std::string& Key, double Default) const
{
    const TEntry* e = FindEntry(Section, Key);
    double value = 0.0;
    if (!e || !TryStrToFloatPoint(e->Value, value)) return Default;
    return value;
}

// An existing key keeps its place and its spelling; a new one goes to the end of the section,
// behind any comments there. A missing section is created at the end of the file.
void TKIniFile::WriteString(const std::string& Section, const std::string& Key, const std::string& Value)
{
    TSection& s = FindOrAdd(Section);
    for (TEntry& e : s.Entries)
        if (!e.Raw && SameTextAscii(e.Key, Key)) {
            e.Value = Value;
            return;
        }
    s.Entries.push_back({Key, Value, false});
}

void TKIniFile::WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value)
{
    WriteString(Section, Key, IntToStr(Value));
}

void TKIniFile::WriteBool(const std::string& Section, const std::string& Key, bool Value)
{
    WriteString(Section, Key, Value ? "1" : "0");
}

void TKIniFile::WriteFloat(const std::string& Section, const std::string& Key, double Value)
{
    WriteString(Section, Key, FloatToStrPoint(Value));
}

// Comments inside the section go with it. Writing to the same section afterwards creates it anew
// as the last one.
void TKIniFile::EraseSection(const std::string& Section)
{
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
        if (SameTextAscii(it->Name, Section)) {
            sections_.erase(it);
            // Returning at once matters, as erase invalidates the iterator; one match is enough
            // because section names are unique.
            return;
        }
}

template <class Writer> void TKIniFile::WriteTo(Writer& W) const
{
    for (const std::string& line : leading_)
        W.WriteLine(line);
    for (const TSection& s : sections_) {
        W.WriteLine("[" + s.Name + "]");
        // Raw entries hold the whole original line in Value, so no "=" may be put in front of
        // them.
        for (const TEntry& e : s.Entries)
            W.WriteLine(e.Raw ? e.Value : e.Key + "=" + e.Value);
        W.WriteLine();
    }
}

std::string TKIniFile::Text() const
{
    TKTextWriter w = TKTextWriter::ToMemory();
    WriteTo(w);
    return w.Text();
}

void TKIniFile::UpdateFile() const
{
    TKTextWriter writer = TKTextWriter::CreateFile(fileName_);
    // A file its reader would refuse is not made.
    writer.SetMaxBytes(kMaxSettingsFileBytes);
    WriteTo(writer);
    // Must come last: the old file is replaced only here, so an exception while writing leaves it
    // as it was.
    writer.Commit();
}
