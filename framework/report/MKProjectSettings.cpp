/*
 * Keeps the title block and two page layouts in memory and moves them to and from an ini file, and
 * the layouts alone to and from the registry. Each reader and writer goes through PageOf for the
 * page and PageKey for the value name, so both stores share the same key names and the same
 * crossed margins. Orientation is read before the margins because their defaults depend on it. One
 * process-wide instance sits behind GlobalProjectSettings; it has to be created before
 * ProjectSettings is called.
 */
#include "MKProjectSettings.h"

#include <cmath>

#include <ctime>

#include "MKNumbers.h"
#include "MKRegistry.h"
#include "MKReportDate.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"

namespace {

// The ini section names, shared by reading and writing so that the two cannot drift apart.
const char* const kFrame = "Frame";
const char* const kPage = "Page";

} // namespace

// ---- TKProjectSettings -------------------------------------------------------------------------------

TKProjectSettings::TKProjectSettings()
{
    // The member initialisers of TPage leave margins of 0 and both pages portrait; this call puts
    // the real defaults in place.
    SetDefaults();
}

TKProjectSettings::~TKProjectSettings() = default;

// The wide 30 mm margin is on the left in portrait and at the top in landscape. RimsFromMargins
// turns both into a left rim of 300, so the wide edge stays on the same side of the sheet. Any
// orientation other than kLandscape counts as portrait.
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
    // Must be set before the margins, which are derived from it: page 1 gets left 10 and top 30,
    // page 2 left 30 and top 10.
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
    // The array counts from 0 while page numbers count from 1, so both are passed.
    SetPageDefaults(pages_[0], 1);
    SetPageDefaults(pages_[1], 2);
}

std::string TKProjectSettings::PageKey(const char* Base, int Page)
{
    // The precision pads the page number to two digits, so page 2 gives a name ending in "02".
    // Changing the format would orphan the values already stored.
    return FormatPoint("%s%.2d", {Base, Page});
}

void TKProjectSettings::ReadFromFile(const std::filesystem::path& FileName)
{
    ReadFromIni(TKIniFile(FileName));
}

void TKProjectSettings::ReadFromIni(const TKIniFile& Ini)
{
    // An absent text becomes "-", unlike SetDefaults, which leaves it empty. The three titles are
    // not read here and keep their values.
    ProjectId = Ini.ReadString(kFrame, "ProjectId", "-");
    AnnexNum = Ini.ReadString(kFrame, "AnnexNum", "-");
    DrawnBy = Ini.ReadString(kFrame, "DrawnBy", "-");
    DateStamp = Ini.ReadString(kFrame, "DateStamp", "-");
    UseCurrentDate = Ini.ReadBool(kFrame, "UseCurrentDate", true);
    for (int page = 1; page <= 2; ++page) {
        TPage& p = PageOf(page);
        p.PrintAxes = Ini.ReadInteger(kPage, PageKey("PagePrintAxes", page), 0);
        // Serves both a missing key and a number that is no orientation: a stored 7 for page 1
        // ends as landscape, and the margin defaults below then follow landscape.
        const int defaultOrientation = page == 1 ? kLandscape : kPortrait;
        p.Orientation = Ini.ReadInteger(kPage, PageKey("PageOrientation", page), defaultOrientation);
        // A page is portrait or landscape; any other number in the file leaves the default.
        if (p.Orientation != kPortrait && p.Orientation != kLandscape) p.Orientation = defaultOrientation;
        // A margin that is no finite number leaves its default too.
        auto margin = [&](const char* Key, double Default) {
            const double v = Ini.ReadFloat(kPage, PageKey(Key, page), Default);
            return std::isfinite(v) ? v : Default;
        };
        // From here p.Orientation must be final, since the left and top defaults are chosen by it.
        p.MarginLeft = margin("PageMarginLeft", DefaultMarginLeft(p.Orientation));
        // The crossed keys of the stored files: "PageMarginRight" holds the top margin.
        p.MarginTop = margin("PageMarginRight", DefaultMarginTop(p.Orientation));
        p.MarginRight = margin("PageMarginTop", kDefaultMarginRight);
        p.MarginBottom = margin("PageMarginBottom", kDefaultMarginBottom);
    }
}

// Mirrors ReadFromIni key by key, so a key added or renamed in one has to change in the other. The
// titles are not written.
void TKProjectSettings::WriteToIni(TKIniFile& Ini) const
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
        // Crossed as in the reader: a top margin of 30 on page 1 is stored under
        // "PageMarginRight01". Uncrossing only one side would swap top and right on each save and
        // load.
        Ini.WriteFloat(kPage, PageKey("PageMarginRight", page), p.MarginTop);
        Ini.WriteFloat(kPage, PageKey("PageMarginTop", page), p.MarginRight);
        Ini.WriteFloat(kPage, PageKey("PageMarginBottom", page), p.MarginBottom);
    }
}

std::string TKProjectSettings::RegistryKey()
{
    // The product name comes from the version information, so a changed name leads to a different
    // key and the layouts stored under the old one are no longer found.
    return "Software\\Quenlar\\" + VersionInfo().GetProductName() + "\\Project settings";
}

namespace {

// A stored value, or Default when it is missing or of another type.
template <class TRead> auto ReadOrDefault(TRead read, decltype(read()) Default)
{
    try {
        return read();
    } catch (const ERegistryException&) {
        return Default;
    }
}

} // namespace

void TKProjectSettings::ReadFromRegistry()
{
    TKRegistry reg;
    // Without the key the present layouts stay as they are; they are not reset to defaults.
    if (!reg.OpenKeyReadOnly(RegistryKey())) return;
    for (int page = 1; page <= 2; ++page) {
        TPage& p = PageOf(page);
        // A missing value takes the default a missing key of the project settings file has
        // (not 0, which would give pages without margins).
        const auto integer = [&](const char* base, int def) {
            return ReadOrDefault([&] { return reg.ReadIntegerDefault(PageKey(base, page), def); }, def);
        };
        const auto real = [&](const char* base, double def) {
            return ReadOrDefault([&] { return reg.ReadFloatDefault(PageKey(base, page), def); }, def);
        };
        p.PrintAxes = integer("PagePrintAxes", 0);
        // Read ahead of the margins, because the left and top defaults below use it.
        p.Orientation = integer("PageOrientation", page == 1 ? kLandscape : kPortrait);
        p.MarginLeft = real("PageMarginLeft", DefaultMarginLeft(p.Orientation));
        // The registry uses the same crossing as the ini file: this name holds the top margin, and
        // "PageMarginTop" the right one.
        p.MarginTop = real("PageMarginRight", DefaultMarginTop(p.Orientation));
        p.MarginRight = real("PageMarginTop", kDefaultMarginRight);
        p.MarginBottom = real("PageMarginBottom", kDefaultMarginBottom);
    }
    reg.CloseKey();
}

void TKProjectSettings::WriteToRegistry() const
{
    TKRegistry reg;
    // If the key cannot be opened, the method returns without writing a value.
    if (!reg.OpenKey(RegistryKey(), true)) return;
    for (int page = 1; page <= 2; ++page) {
        const TPage& p = PageOf(page);
        reg.WriteInteger(PageKey("PagePrintAxes", page), p.PrintAxes);
        reg.WriteInteger(PageKey("PageOrientation", page), p.Orientation);
        reg.WriteFloat(PageKey("PageMarginLeft", page), p.MarginLeft);
        // Crossed to match ReadFromRegistry; change the two together.
        reg.WriteFloat(PageKey("PageMarginRight", page), p.MarginTop);
        reg.WriteFloat(PageKey("PageMarginTop", page), p.MarginRight);
        reg.WriteFloat(PageKey("PageMarginBottom", page), p.MarginBottom);
    }
    reg.CloseKey();
}

TKProjectSettings::TPage& TKProjectSettings::PageOf(int Page)
{
    // The check comes before the subtraction, as page 0 would otherwise become a huge index once
    // converted to size_t.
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
// Changes the orientation alone. The margins keep their values and do not move to the defaults of
// the new orientation.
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
    // The fixed stamp is used only if it is wanted and not empty; otherwise the date is worked out
    // anew on each call.
    if (!UseCurrentDate && !DateStamp.empty()) return DateStamp;
    // Today in the report's short date format, the one the report's cover prints too.
    return ReportShortDateToday();
}

// ---- The process-wide instance ---------------------------------------------------------------------------

namespace {
// Returns the pointer by reference so that the functions below can fill, replace or empty it in
// place. The function-local static is constructed on first use, which avoids depending on
// initialisation order between source files.
std::unique_ptr<TKProjectSettings>& GlobalProjectSettings()
{
    static std::unique_ptr<TKProjectSettings> instance;
    return instance;
}
} // namespace

void CreateProjectSettings()
{
    // A second call discards the existing instance, and references obtained earlier from
    // ProjectSettings then dangle.
    GlobalProjectSettings() = std::make_unique<TKProjectSettings>();
}

void FreeProjectSettings()
{
    // Harmless when nothing was created, because reset on an empty pointer does nothing.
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

void ReplaceProjectSettings(const TKProjectSettings& Source)
{
    // The copy is finished before the old instance is destroyed, so Source may be the current
    // instance itself. The new object is a plain TKProjectSettings, so anything a derived Source
    // adds is not carried over, and earlier references to the old instance become invalid.
    auto fresh = std::make_unique<TKProjectSettings>();
    fresh->Assign(Source);
    GlobalProjectSettings() = std::move(fresh);
}
