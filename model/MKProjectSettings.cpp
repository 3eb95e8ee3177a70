/*
 * Keeps the project's frame texts and the print setup of two pages, and moves them between memory,
 * an ini file and the registry. TKProjectIniFile parses text lines into ordered sections and
 * entries, answers reads with a caller's default, and writes the lines back through Text() or
 * UpdateFile(). TKProjectSettings fills itself from such an ini object or from the registry and
 * stores itself the same way, with page key names built by PageKey and page access checked by
 * PageOf. The free functions at the end manage one shared instance, which must be created or
 * replaced before ProjectSettings() is called.
 */
#include "MKProjectSettings.h"

#include <ctime>

#include "MKNumbers.h"
#include "MKRegistry.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"

namespace {

// Strips spaces and tabs from both ends and leaves other characters alone. For two spaces, "a b"
// and a tab, first is 2 and the last kept index is 4, so 4 - 2 + 1 = 3 characters remain.
std::string TrimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    // A blank string must leave here, because substr with npos as its start would throw.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Folds A to Z and nothing else, whatever the locale. Bytes of accented letters pass unchanged, so
// names holding them match on exact bytes.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

const char* const kFrame = "Frame";
const char* const kPage = "Page";

} // namespace

// ---- TKProjectIniFile --------------------------------------------------------------------------------

TKProjectIniFile::TKProjectIniFile(std::filesystem::path FileName) : fileName_(std::move(FileName))
{
    // With the error code, exists() reports a failed lookup as false instead of throwing. The
    // object then stays empty but keeps fileName_, which UpdateFile writes to.
    std::error_code ec;
    if (!std::filesystem::exists(fileName_, ec)) return;
    TKTextReader reader = TKTextReader::OpenFile(fileName_);
    std::vector<std::string> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    Parse(lines);
}

// Goes through the same Parse as the file constructor, so text and file follow the same rules.
TKProjectIniFile TKProjectIniFile::FromText(const std::string& Text)
{
    TKProjectIniFile ini;
    TKTextReader reader = TKTextReader::FromString(Text);
    std::vector<std::string> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    ini.Parse(lines);
    return ini;
}

void TKProjectIniFile::Parse(const std::vector<std::string>& Lines)
{
    // Points to the section that receives entries and is null until the first header. It is set
    // anew at each header, the one place where parsing can add a section, so growth of sections_
    // leaves no old pointer in use.
    TSection* current = nullptr;
    for (const std::string& line : Lines) {
        const std::string t = TrimBlanks(line);
        // Blank lines are dropped. On output one blank line follows each section instead.
        if (t.empty()) continue;
        // The two tests need different characters, so a lone "[" is no header and t.size() - 2
        // cannot go below zero. A header that repeats an earlier name continues that section, and
        // its entries are merged there.
        if (t.front() == '[' && t.back() == ']') {
            current = &FindOrAdd(TrimBlanks(t.substr(1, t.size() - 2)));
            continue;
        }
        const auto eq = line.find('=');
        // The ';' test looks at the trimmed line, so an indented comment that contains '=' is
        // still kept as a comment and not read as a key.
        if (t.front() == ';' || eq == std::string::npos) {
            // Comments and other lines stay where they are.
            if (current)
                current->Entries.push_back({"", line, true});
            else
                leading_.push_back(line);
            continue;
        }
        // A key ahead of the first header belongs to no section. It is written back in place but
        // cannot be found by the Read methods.
        if (!current) {
            leading_.push_back(line);
            continue;
        }
        // The key is trimmed but the value keeps its blanks: "Width = 5" is stored as "Width" and
        // " 5" and written back as "Width= 5". Splitting at the first '=' lets a value contain
        // further ones.
        const std::string key = TrimBlanks(line.substr(0, eq));
        const std::string value = line.substr(eq + 1);
        bool replaced = false;
        for (TEntry& e : current->Entries)
            if (!e.Raw && SameIgnoringCase(e.Key, key)) {
                e.Value = value; // the last of duplicate keys counts
                replaced = true;
            }
        if (!replaced) current->Entries.push_back({key, value, false});
    }
}

const TKProjectIniFile::TSection* TKProjectIniFile::Find(const std::string& Section) const
{
    for (const TSection& s : sections_)
        if (SameIgnoringCase(s.Name, Section)) return &s;
    return nullptr;
}

// Returns the existing section under its first spelling, or appends an empty one. The reference
// should not be held across another call that may add or erase a section.
TKProjectIniFile::TSection& TKProjectIniFile::FindOrAdd(const std::string& Section)
{
    for (TSection& s : sections_)
        if (SameIgnoringCase(s.Name, Section)) return s;
    sections_.push_back({Section, {}});
    return sections_.back();
}

// Raw entries are passed over because they have an empty key, which would otherwise match a search
// for an empty name.
const TKProjectIniFile::TEntry* TKProjectIniFile::FindEntry(const std::string& Section,
                                                            const std::string& Key) const
{
    if (const TSection* s = Find(Section))
        for (const TEntry& e : s->Entries)
            if (!e.Raw && SameIgnoringCase(e.Key, Key)) return &e;
    return nullptr;
}

bool TKProjectIniFile::SectionExists(const std::string& Section) const
{
    return Find(Section) != nullptr;
}

bool TKProjectIniFile::ValueExists(const std::string& Section, const std::string& Key) const
{
    return FindEntry(Section, Key) != nullptr;
}

// Default stands for a missing key, not for an empty value: "Key=" gives an empty string.
std::string TKProjectIniFile::ReadString(const std::string& Section, const std::string& Key,
                                         const std::string& Default) const
{
    const TEntry* e = FindEntry(Section, Key);
    return e ? TrimBlanks(e->Value) : Default;
}

// Text that is not an integer counts like a missing key and gives Default, without an error.
std::int32_t TKProjectIniFile::ReadInteger(const std::string& Section, const std::string& Key,
                                           std::int32_t Default) const
{
    const TEntry* e = FindEntry(Section, Key);
    int value = 0;
    if (!e || !TryStrToInt(e->Value, value)) return Default;
    return value;
}

// Reads the number that WriteBool stores. Nonzero values such as 2 or -1 are true, and text that
// is no integer gives Default.
bool TKProjectIniFile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const
{
    const TEntry* e = FindEntry(Section, Key);
    int value = 0;
    if (!e || !TryStrToInt(e->Value, value)) return Default;
    return value != 0;
}

double TKProjectIniFile::ReadFloat(const std::string& Section, const std::string& Key, double Default) const
{
    const TEntry* e = FindEntry(Section, Key);
    double value = 0.0;
    if (!e || !TryStrToFloatPoint(e->Value, value)) return Default;
    return value;
}

// Changes an existing entry where it stands and keeps its stored spelling. A new key goes to the
// end of its section, after any comment lines there, and a missing section is created. The change
// stays in memory until UpdateFile.
void TKProjectIniFile::WriteString(const std::string& Section, const std::string& Key,
                                   const std::string& Value)
{
    TSection& s = FindOrAdd(Section);
    for (TEntry& e : s.Entries)
        if (!e.Raw && SameIgnoringCase(e.Key, Key)) {
            e.Value = Value;
            return;
        }
    s.Entries.push_back({Key, Value, false});
}

void TKProjectIniFile::WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value)
{
    WriteString(Section, Key, IntToStr(Value));
}

void TKProjectIniFile::WriteBool(const std::string& Section, const std::string& Key, bool Value)
{
    WriteString(Section, Key, Value ? "1" : "0");
}

void TKProjectIniFile::WriteFloat(const std::string& Section, const std::string& Key, double Value)
{
    WriteString(Section, Key, FloatToStrPoint(Value));
}

// One match is enough, since FindOrAdd does not let two sections share a name. The return must
// follow erase at once, because erase invalidates the iterator. Comments inside the section go
// with it.
void TKProjectIniFile::EraseSection(const std::string& Section)
{
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
        if (SameIgnoringCase(it->Name, Section)) {
            sections_.erase(it);
            return;
        }
}

// Lines from before the first header come first, then the sections in the order they were met.
// UpdateFile writes the same layout, so a change to the format has to be made in both.
std::string TKProjectIniFile::Text() const
{
    TKTextWriter w = TKTextWriter::ToMemory();
    for (const std::string& line : leading_)
        w.WriteLine(line);
    for (const TSection& s : sections_) {
        w.WriteLine("[" + s.Name + "]");
        for (const TEntry& e : s.Entries)
            w.WriteLine(e.Raw ? e.Value : e.Key + "=" + e.Value);
        w.WriteLine();
    }
    return w.Text();
}

// Replaces the content with the state in memory, not a merge with what the file holds now. Commit
// comes after the last line has been written.
void TKProjectIniFile::UpdateFile() const
{
    TKTextWriter writer = TKTextWriter::CreateFile(fileName_);
    for (const std::string& line : leading_)
        writer.WriteLine(line);
    for (const TSection& s : sections_) {
        writer.WriteLine("[" + s.Name + "]");
        for (const TEntry& e : s.Entries)
            writer.WriteLine(e.Raw ? e.Value : e.Key + "=" + e.Value);
        writer.WriteLine();
    }
    writer.Commit();
}

// ---- TKProjectSettings -------------------------------------------------------------------------------

TKProjectSettings::TKProjectSettings()
{
    SetDefaults();
}

TKProjectSettings::~TKProjectSettings() = default;

// Left and top defaults swap with the orientation: landscape has left 10 and top 30, portrait left
// 30 and top 10. Any value other than kLandscape counts as portrait.
double TKProjectSettings::DefaultMarginLeft(int Orientation)
{
    return Orientation == kLandscape ? 10.0 : 30.0;
}

double TKProjectSettings::DefaultMarginTop(int Orientation)
{
    return Orientation == kLandscape ? 30.0 : 10.0;
}

void TKProjectSettings::SetPageDefaults(TPage& P, int Page)
{
    P.PrintAxes = 0;
    // The orientation must be set before the margins, which are derived from it. Page 1 starts as
    // landscape and page 2 as portrait.
    P.Orientation = Page == 1 ? kLandscape : kPortrait;
    P.MarginLeft = DefaultMarginLeft(P.Orientation);
    P.MarginRight = kDefaultMarginRight;
    P.MarginTop = DefaultMarginTop(P.Orientation);
    P.MarginBottom = kDefaultMarginBottom;
}

void TKProjectSettings::SetDefaults()
{
    Title1.clear();
    Title2.clear();
    Title3.clear();
    ProjectId.clear();
    AnnexNum.clear();
    DrawnBy.clear();
    DateStamp.clear();
    UseCurrentDate = true;
    SetPageDefaults(pages_[0], 1);
    SetPageDefaults(pages_[1], 2);
}

// Appends the page number in two digits, so "PageMarginLeft" and page 1 give "PageMarginLeft01".
// File and registry share these names.
std::string TKProjectSettings::PageKey(const char* Base, int Page)
{
    return FormatPoint("%s%.2d", {Base, Page});
}

// A missing file yields an empty ini object, so the fields read here take their defaults and no
// error is raised.
void TKProjectSettings::ReadFromFile(const std::filesystem::path& FileName)
{
    ReadFromIni(TKProjectIniFile(FileName));
}

// A missing text becomes "-", unlike the empty text of SetDefaults, while a key stored with an
// empty value stays empty. Title1 to Title3 are not touched.
void TKProjectSettings::ReadFromIni(const TKProjectIniFile& Ini)
{
    ProjectId = Ini.ReadString(kFrame, "ProjectId", "-");
    AnnexNum = Ini.ReadString(kFrame, "AnnexNum", "-");
    DrawnBy = Ini.ReadString(kFrame, "DrawnBy", "-");
    DateStamp = Ini.ReadString(kFrame, "DateStamp", "-");
    UseCurrentDate = Ini.ReadBool(kFrame, "UseCurrentDate", true);
    for (int page = 1; page <= 2; ++page) {
        TPage& p = PageOf(page);
        p.PrintAxes = Ini.ReadInteger(kPage, PageKey("PagePrintAxes", page), 0);
        // Read before the margins, because the left and top defaults depend on the orientation
        // found. Page 2 stored as landscape without margin keys gets left 10 and top 30.
        p.Orientation =
            Ini.ReadInteger(kPage, PageKey("PageOrientation", page), page == 1 ? kLandscape : kPortrait);
        p.MarginLeft =
            Ini.ReadFloat(kPage, PageKey("PageMarginLeft", page), DefaultMarginLeft(p.Orientation));
        // The crossed keys of the stored files: "PageMarginRight" holds the top margin.
        p.MarginTop = Ini.ReadFloat(kPage, PageKey("PageMarginRight", page), DefaultMarginTop(p.Orientation));
        p.MarginRight = Ini.ReadFloat(kPage, PageKey("PageMarginTop", page), kDefaultMarginRight);
        p.MarginBottom = Ini.ReadFloat(kPage, PageKey("PageMarginBottom", page), kDefaultMarginBottom);
    }
}

// Updates the caller's ini object and leaves its other sections and keys alone. Nothing reaches
// the disk until the caller runs UpdateFile.
void TKProjectSettings::WriteToIni(TKProjectIniFile& Ini) const
{
    Ini.WriteString(kFrame, "ProjectId", ProjectId);
    Ini.WriteString(kFrame, "AnnexNum", AnnexNum);
    Ini.WriteString(kFrame, "DrawnBy", DrawnBy);
    Ini.WriteString(kFrame, "DateStamp", DateStamp);
    Ini.WriteBool(kFrame, "UseCurrentDate", UseCurrentDate);
    for (int page = 1; page <= 2; ++page) {
        const TPage& p = PageOf(page);
        Ini.WriteInteger(kPage, PageKey("PagePrintAxes", page), p.PrintAxes);
        Ini.WriteInteger(kPage, PageKey("PageOrientation", page), p.Orientation);
        Ini.WriteFloat(kPage, PageKey("PageMarginLeft", page), p.MarginLeft);
        // The right and top keys are crossed as in ReadFromIni. Both sides must change together,
        // or a saved project would come back with these margins swapped.
        Ini.WriteFloat(kPage, PageKey("PageMarginRight", page), p.MarginTop);
        Ini.WriteFloat(kPage, PageKey("PageMarginTop", page), p.MarginRight);
        Ini.WriteFloat(kPage, PageKey("PageMarginBottom", page), p.MarginBottom);
    }
}

// The product name is part of the path, so products with different names keep separate settings.
std::string TKProjectSettings::RegistryKey()
{
    return "Software\\Quenlar\\" + VersionInfo().GetProductName() + "\\Project settings";
}

namespace {

// A stored value, or Default when it is missing or of another type.
template <class TRead> auto ReadOrDefault(TRead read, decltype(read()) Default)
{
    // Catches the registry's own exception and nothing else; other errors still reach the caller.
    try {
        return read();
    } catch (const ERegistryException&) {
        return Default;
    }
}

} // namespace

// Restores the page setup and leaves the frame texts as they are.
void TKProjectSettings::ReadFromRegistry()
{
    TKRegistry reg;
    // When the key cannot be opened, the pages keep their present values and are not reset to
    // defaults.
    if (!reg.OpenKeyReadOnly(RegistryKey())) return;
    for (int page = 1; page <= 2; ++page) {
        TPage& p = PageOf(page);
        // A missing value takes the default a missing key of the project settings file has
        // (not 0, which would give pages without margins).
        const auto integer = [&](const char* base, int def) {
            // The default is given twice for two cases: the inner one serves a missing value, the
            // outer one a value whose read throws.
            return ReadOrDefault([&] { return reg.ReadIntegerDefault(PageKey(base, page), def); }, def);
        };
        const auto real = [&](const char* base, double def) {
            return ReadOrDefault([&] { return reg.ReadFloatDefault(PageKey(base, page), def); }, def);
        };
        p.PrintAxes = integer("PagePrintAxes", 0);
        p.Orientation = integer("PageOrientation", page == 1 ? kLandscape : kPortrait);
        p.MarginLeft = real("PageMarginLeft", DefaultMarginLeft(p.Orientation));
        // The registry uses the same crossed names as the ini file.
        p.MarginTop = real("PageMarginRight", DefaultMarginTop(p.Orientation));
        p.MarginRight = real("PageMarginTop", kDefaultMarginRight);
        p.MarginBottom = real("PageMarginBottom", kDefaultMarginBottom);
    }
    reg.CloseKey();
}

// Stores the page setup without the frame texts. When the key cannot be opened it returns without
// writing and without an error.
void TKProjectSettings::WriteToRegistry() const
{
    TKRegistry reg;
    if (!reg.OpenKey(RegistryKey(), true)) return;
    for (int page = 1; page <= 2; ++page) {
        const TPage& p = PageOf(page);
        reg.WriteInteger(PageKey("PagePrintAxes", page), p.PrintAxes);
        reg.WriteInteger(PageKey("PageOrientation", page), p.Orientation);
        reg.WriteFloat(PageKey("PageMarginLeft", page), p.MarginLeft);
        reg.WriteFloat(PageKey("PageMarginRight", page), p.MarginTop);
        reg.WriteFloat(PageKey("PageMarginTop", page), p.MarginRight);
        reg.WriteFloat(PageKey("PageMarginBottom", page), p.MarginBottom);
    }
    reg.CloseKey();
}

// Turns page number 1 or 2 into index 0 or 1. The check comes first, so page 0 throws and never
// becomes an index.
TKProjectSettings::TPage& TKProjectSettings::PageOf(int Page)
{
    if (Page != 1 && Page != 2)
        throw EKProjectSettingsError("Page number " + std::to_string(Page) + " is out of range (1..2)");
    return pages_[static_cast<std::size_t>(Page - 1)];
}

const TKProjectSettings::TPage& TKProjectSettings::PageOf(int Page) const
{
    if (Page != 1 && Page != 2)
        throw EKProjectSettingsError("Page number " + std::to_string(Page) + " is out of range (1..2)");
    return pages_[static_cast<std::size_t>(Page - 1)];
}

// This accessor and those below go through PageOf, so a page other than 1 or 2 throws. The setters
// store the value without a range check.
int TKProjectSettings::GetPagePrintAxes(int Page) const
{
    return PageOf(Page).PrintAxes;
}
void TKProjectSettings::SetPagePrintAxes(int Page, int Value)
{
    PageOf(Page).PrintAxes = Value;
}
int TKProjectSettings::GetPageOrientation(int Page) const
{
    return PageOf(Page).Orientation;
}
// The margins stay as they were; the defaults for the new orientation are not applied.
void TKProjectSettings::SetPageOrientation(int Page, int Value)
{
    PageOf(Page).Orientation = Value;
}
double TKProjectSettings::GetPageMarginLeft(int Page) const
{
    return PageOf(Page).MarginLeft;
}
void TKProjectSettings::SetPageMarginLeft(int Page, double Value)
{
    PageOf(Page).MarginLeft = Value;
}
double TKProjectSettings::GetPageMarginRight(int Page) const
{
    return PageOf(Page).MarginRight;
}
void TKProjectSettings::SetPageMarginRight(int Page, double Value)
{
    PageOf(Page).MarginRight = Value;
}
double TKProjectSettings::GetPageMarginTop(int Page) const
{
    return PageOf(Page).MarginTop;
}
void TKProjectSettings::SetPageMarginTop(int Page, double Value)
{
    PageOf(Page).MarginTop = Value;
}
double TKProjectSettings::GetPageMarginBottom(int Page) const
{
    return PageOf(Page).MarginBottom;
}
void TKProjectSettings::SetPageMarginBottom(int Page, double Value)
{
    PageOf(Page).MarginBottom = Value;
}

std::string TKProjectSettings::GetDateText() const
{
    // The stamp needs both conditions. With UseCurrentDate off and an empty stamp, today's date is
    // still shown, whereas the "-" that ReadFromIni gives for a missing stamp is returned as it
    // is.
    if (!UseCurrentDate && !DateStamp.empty()) return DateStamp;
    // Today in the user's short date format (a display text, so the user's locale applies).
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[64];
    // strftime returns 0 when the text does not fit, and the result is then an empty string, not
    // undefined buffer content.
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%x", &local);
    return std::string(buffer, n);
}

// ---- The process-wide instance ---------------------------------------------------------------------------

namespace {
// The static is built on first use, so it is ready even when called during start-up of other
// globals. Returning the pointer by reference lets the functions below replace or clear it.
std::unique_ptr<TKProjectSettings>& GlobalProjectSettings()
{
    static std::unique_ptr<TKProjectSettings> instance;
    return instance;
}
} // namespace

// A second call destroys the earlier instance and its changes, and references taken from
// ProjectSettings() become invalid.
void CreateProjectSettings()
{
    GlobalProjectSettings() = std::make_unique<TKProjectSettings>();
}

void FreeProjectSettings()
{
    GlobalProjectSettings().reset();
}

bool HasProjectSettings()
{
    return GlobalProjectSettings() != nullptr;
}

TKProjectSettings& ProjectSettings()
{
    if (!GlobalProjectSettings()) throw Exception("The project settings have not been created");
    return *GlobalProjectSettings();
}

// The copy is completed before the old instance is released. Source may therefore be the current
// instance, and an exception while copying leaves the old settings in place.
void ReplaceProjectSettings(const TKProjectSettings& Source)
{
    auto fresh = std::make_unique<TKProjectSettings>();
    fresh->Assign(Source);
    GlobalProjectSettings() = std::move(fresh);
}
