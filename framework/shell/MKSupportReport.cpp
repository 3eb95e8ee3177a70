/*
 * Collects facts about the program, the machine and the settings, and turns them into a support
 * report that can be mailed or saved. GatherSupportFacts reads the system into a TKSupportFacts,
 * and BuildSystemReport then formats that structure into lines, touching the disk itself only to
 * look at the logo file. The resulting lines go to SupportMailBody, whose output suits
 * BuildSupportMailUrl, or to SaveSupportReport. Facts that cannot be read stay empty, so the
 * report is still produced with what is known. Setting names that look secret are filtered while
 * gathering, so the formatting step never sees them.
 */
#include "MKSupportReport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>

#include <jpeglib.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <zlib.h>

#include "MKCompanyData.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKProgramSettings.h"
#include "MKRegistry.h"
#include "MKReportDate.h"
#include "MKSupportStrings.h"
#include "MKFileLimits.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"
#include "MKWinUtils.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsBlank(const std::string& s)
{
    // An empty string also gives npos and so counts as blank.
    return s.find_first_not_of(" \t") == std::string::npos;
}

std::string Fill(const TSL& Format, const std::string& Value)
{
    std::string text = UIText(Format);
    // Only the first "%s" is replaced and the inserted value is not searched again, so a path that
    // itself contains "%s" comes through unchanged. A text without the mark is returned as it is.
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, Value);
    return text;
}

// Digits in groups of three with Separator between them.
std::string Grouped(std::uint64_t Value, const std::string& Separator)
{
    std::string digits = std::to_string(Value);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before a digit when the number of digits left, this one included, is a
        // multiple of three. For 1234567 that is at i = 1 (six left) and i = 4 (three left),
        // giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += Separator;
        out += digits[i];
    }
    return out;
}

std::string Rounded(double Value)
{
    // Adds a half and cuts off the fraction, which rounds correctly for values of zero and up
    // only: 296.97 becomes "297".
    return std::to_string(static_cast<long long>(Value + 0.5));
}

std::optional<TKSupportDisk> DiskOf(const std::string& Path)
{
    struct statvfs s {};
    // No answer for an empty path or a failed call; AddDiskLines then leaves the disk lines out.
    if (Path.empty() || ::statvfs(Path.c_str(), &s) != 0)
        return std::nullopt;
    // statvfs counts in units of f_frsize. The cast comes before the multiplication so that the
    // product is computed in 64 bits. f_bavail is the space available to ordinary users, without
    // the blocks reserved for root.
    return TKSupportDisk{static_cast<std::uint64_t>(s.f_blocks) * s.f_frsize,
                         static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize};
}

TKSupportFolder FolderOf(const std::string& Path)
{
    return TKSupportFolder{Path, DiskOf(Path)};
}

std::optional<TKSupportMemory> ReadMemory()
{
    std::istringstream in;
    try {
        in.str(ReadFileBytes("/proc/meminfo", file_kinds::DataFile));
    } catch (const ETextFileError&) {
        return std::nullopt;
    }
    TKSupportMemory m;
    bool total = false, avail = false;
    std::string name;
    std::uint64_t kb = 0;
    std::string unit;
    // Each line is a name, a number and usually a unit, such as "MemTotal: 16384 kB", which
    // becomes 16777216 bytes. The getline takes the rest of the line, so the next extraction
    // starts at a name whether or not a unit was there.
    while (in >> name >> kb) {
        std::getline(in, unit);
        if (name == "MemTotal:") { m.PhysicalTotal = kb * 1024; total = true; }
        else if (name == "MemAvailable:") { m.PhysicalFree = kb * 1024; avail = true; }
        else if (name == "SwapTotal:") m.SwapTotal = kb * 1024;
        else if (name == "SwapFree:") m.SwapFree = kb * 1024;
    }
    // Both physical figures are required, since the report prints them together; the swap figures
    // may be absent and then keep their initial values.
    if (!total || !avail)
        return std::nullopt;
    return m;
}

// PRETTY_NAME of /etc/os-release, unquoted; '' when there is none.
std::string DistributionName()
{
    std::istringstream in;
    try {
        in.str(ReadFileBytes("/etc/os-release", file_kinds::DataFile));
    } catch (const ETextFileError&) {
        return {};
    }
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line. The 12 below is the length
        // of "PRETTY_NAME=".
        if (line.rfind("PRETTY_NAME=", 0) != 0)
            continue;
        std::string v = line.substr(12);
        // Quotes are removed only as a matching pair. The size test keeps a value of one lone
        // quote from being taken as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

void ReadLocale(TKSupportFacts& F)
{
    // Builds a separate locale object from the environment, so the locale the rest of the process
    // uses is not changed. If the environment names a locale that is not installed, the "C" locale
    // takes its place.
    locale_t loc = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    const bool own = loc != static_cast<locale_t>(nullptr);
    if (!own)
        loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // Without any locale the function stops here, and the date and time texts stay unset as well.
    if (loc == static_cast<locale_t>(nullptr))
        return;
    F.ThousandsSeparator = ::nl_langinfo_l(THOUSEP, loc);
    F.DecimalSeparator = ::nl_langinfo_l(RADIXCHAR, loc);
    F.ShortDateFormat = ::nl_langinfo_l(D_FMT, loc);
    F.LongDateFormat = ::nl_langinfo_l(D_T_FMT, loc);
    F.ShortTimeFormat = ::nl_langinfo_l(T_FMT, loc);
    F.LongTimeFormat = ::nl_langinfo_l(T_FMT_AMPM, loc);
    // The first character of the short date that is no conversion.
    const std::string& d = F.ShortDateFormat;
    // A '%' and the character after it are skipped together. For "%d-%m-%Y" the loop passes "%d"
    // and stops at the '-', which becomes the separator.
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] == '%') { ++i; continue; }
        F.DateSeparator = d.substr(i, 1);
        break;
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char buf[128];
    // The date in the form the reports print theirs.
    F.DateText = ReportShortDate(tm);
    // strftime_l returns 0 when the text does not fit or is empty; buf may not be used then, and
    // TimeText is left as it was.
    if (std::size_t n = ::strftime_l(buf, sizeof buf, "%X", &tm, loc))
        F.TimeText.assign(buf, n);
    ::freelocale(loc);
}

std::string ProgramPath()
{
    std::error_code ec;
    // On Linux this link points to the running executable. When it cannot be read the path is
    // empty, and the program folder then has no path and no disk figures.
    const fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string JpegVersion()
{
#ifdef LIBJPEG_TURBO_VERSION
// Two steps are needed because # does not expand its argument: PYLORA_STR expands the version
// macro first and PYLORA_STR2 quotes the result. With one step the report would show the macro's
// name.
#define PYLORA_STR2(x) #x
#define PYLORA_STR(x) PYLORA_STR2(x)
    return std::to_string(JPEG_LIB_VERSION) + " (turbo " PYLORA_STR(LIBJPEG_TURBO_VERSION) ")";
#else
    return std::to_string(JPEG_LIB_VERSION);
#endif
}

void AddFileLines(std::vector<std::string>& L, const std::vector<TKSupportFile>& Files)
{
    for (const auto& f : Files) {
        L.push_back("  " + f.Path);
        L.push_back(UIText(SKSupFileVersion) + f.FileVersion);
        L.push_back(UIText(SKSupProductVersion) + f.ProductVersion);
    }
}

void AddDiskLines(std::vector<std::string>& L, const TKSupportFolder& F)
{
    if (!F.Disk)
        return;
    // 1048576 bytes count as one MB, rounded to whole numbers: 1572864 bytes are 1.5 and print as
    // "2 MB".
    L.push_back(Fill(SKSupTotalDisk, F.Path) + Rounded(double(F.Disk->Total) / 1048576.0) + " MB");
    L.push_back(Fill(SKSupFreeDisk, F.Path) + Rounded(double(F.Disk->Free) / 1048576.0) + " MB");
}

std::string Mm(double Pixels, double Millimetres)
{
    return std::to_string(static_cast<long long>(Pixels + 0.5)) + " pixels, " + Rounded(Millimetres) + " mm";
}

} // namespace

bool IsSecretSettingName(const std::string& Name)
{
    // Matches any of the words anywhere in the name, without regard to case, so "UserToken" is
    // caught. A harmless name that contains one of them is left out too.
    const std::string n = Lower(Name);
    for (const char* word : {"password", "passwd", "secret", "token", "credential", "apikey", "api key", "api_key", "licensekey", "license key"})
        if (n.find(word) != std::string::npos)
            return true;
    return false;
}

void AddRegistryStrings(const std::string& Key, std::vector<std::string>& Lines)
{
    TKRegistry reg(TKRegistryRoot::CurrentUser);
    if (!reg.OpenKeyReadOnly(Key))
        return;
    // Reads whichever key reg has open at the moment of the call, so it serves both the main key
    // and each subkey. Only string values are listed.
    auto values = [&reg, &Lines]() {
        for (const auto& name : reg.GetValueNames()) {
            if (reg.GetDataType(name) != TKRegDataType::rdString || IsSecretSettingName(name))
                continue;
            Lines.push_back("    " + name + " " + reg.ReadString(name));
        }
    };
    Lines.push_back("  " + Key);
    values();
    // The subkey names are fetched while the main key is still open, because reg is reused to open
    // the subkeys one after another. Only one level is followed.
    const std::vector<std::string> subkeys = reg.GetKeyNames();
    reg.CloseKey();
    for (const auto& sub : subkeys) {
        std::string path = Key;
        // Adds the backslash only when Key does not end in one, so both spellings of a key give
        // the same subkey paths.
        if (!path.empty() && path.back() != '\\')
            path += '\\';
        path += sub;
        if (!reg.OpenKeyReadOnly(path))
            continue;
        Lines.push_back("  " + sub);
        values();
        reg.CloseKey();
    }
}

// Fills F in an order that matters in places: the program path and versions come first because the
// program folder and the ProgramFiles entry are built from them. Version info, company data and
// program settings are used only when their objects exist.
void GatherSupportFacts(TKSupportFacts& F, const TKSupportOptions& Options)
{
    F.InputFileName = Options.InputFileName;
    F.ApplicationFile = ProgramPath();
    if (HasVersionInfo()) {
        F.FileVersion = VersionInfo().GetFileVersion();
        F.ProductVersion = VersionInfo().GetFileVersion();
    }
    if (HasCompanyData()) {
        const TKCompanyData& c = CompanyData();
        F.CompanyName1 = c.Name1;
        F.CompanyName2 = c.Name2;
        F.CompanyAddress = c.Address;
        F.CompanyPostalCode = c.PostalCode;
        F.CompanyCity = c.City;
        F.CompanyPhone = c.Telephone;
        F.CompanyEmail = c.Email;
        F.LogoFileName = c.LogoFileName;
        F.CompanyDataFileName = c.DataFileName;
        std::error_code ec;
        if (!c.DataFileName.empty() && fs::is_regular_file(c.DataFileName, ec)) {
            try {
                TKTextReader r = OpenTextFile(c.DataFileName, file_kinds::Settings);
                while (!r.Eof()) {
                    // A line without '=' is tested whole, because find then returns npos and
                    // substr takes everything.
                    std::string line = r.ReadLine();
                    // The company file holds no secret by design; a key that looks like one is
                    // still left out.
                    if (IsSecretSettingName(line.substr(0, line.find('='))))
                        continue;
                    F.CompanyDataLines.push_back(std::move(line));
                }
                // Set only after the whole file was read. If reading fails halfway, the lines
                // gathered so far remain in F, but the false flag keeps BuildSystemReport from
                // printing them.
                F.CompanyDataFileExists = true;
            } catch (const Exception&) {
                F.CompanyDataFileExists = false;
            }
        }
    }

    struct utsname u {};
    F.SystemKnown = ::uname(&u) == 0;
    // The buffer is zeroed and one byte is held back from the call, so the name ends in a zero
    // even if it had to be cut.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        F.ComputerName = host;
    if (F.SystemKnown) {
        F.KernelName = u.sysname;
        F.KernelRelease = u.release;
        F.KernelVersion = u.version;
        F.Machine = u.machine;
        F.SystemName = DistributionName();
        // Falls back to the kernel name so that the system line in the report is not empty.
        if (F.SystemName.empty())
            F.SystemName = F.KernelName;
        // Tells the pointer size of this program's build, not that of the kernel.
        F.Is64Bit = sizeof(void*) == 8;
    }
    F.Memory = ReadMemory();
    const std::string program = F.ApplicationFile;
    F.ProgramFolder = FolderOf(program.empty() ? std::string() : fs::path(program).parent_path().string());
    std::error_code ec;
    // With an error code, current_path returns an empty path instead of throwing, for instance
    // when the directory was removed.
    F.CurrentFolder = FolderOf(fs::current_path(ec).string());
    F.TempFolder = FolderOf(GetTempDirectory());
    ReadLocale(F);

    F.ProgramFiles.push_back({F.ApplicationFile, F.FileVersion, F.ProductVersion});
    // The first value is the version of the zlib loaded at run time, the second that of the header
    // compiled against; they can differ when the system library was updated.
    F.SystemFiles.push_back({"zlib", zlibVersion(), ZLIB_VERSION});
    F.SystemFiles.push_back({"libjpeg", JpegVersion(), JpegVersion()});

    F.ListMacAddresses = Options.ListMacAddresses;
    // The addresses are not even read unless the option asks for them.
    if (F.ListMacAddresses)
        GetMacAddresses(F.MacAddresses);

    AddRegistryStrings("Software\\Quenlar\\", F.RegistryLines);
    if (HasProgramSettings()) {
        std::vector<std::string> lines;
        ProgramSettings().WriteToStrings(lines, "  ");
        // The name is the part before " = ", still with its indent, which does not disturb the
        // word search. Accepted lines are moved out, as the temporary list is not used again.
        for (auto& l : lines)
            if (!IsSecretSettingName(l.substr(0, l.find(" = "))))
                F.SettingsLines.push_back(std::move(l));
    }
}

// Appends the report to L section by section, without clearing what is already there. Most
// sections end with an empty line that separates them from the next.
void BuildSystemReport(const TKSupportFacts& F, std::vector<std::string>& L)
{
    // 1. General information.
    L.push_back(UIText(SKSupHdrGeneral));
    L.push_back("  Application = " + F.ApplicationFile);
    L.push_back(UIText(SKSupFileVersion) + F.FileVersion);
    L.push_back(UIText(SKSupProductVersion) + F.ProductVersion);
    L.push_back("  Filename = " + F.InputFileName);
    L.push_back(UIText(SKSupDate) + F.DateText);
    L.push_back(UIText(SKSupTime) + F.TimeText);
    L.push_back("");

    // 2. Company data.
    L.push_back(UIText(SKSupHdrCompany));
    L.push_back("  Company:     " + F.CompanyName1);
    if (!IsBlank(F.CompanyName2))
        L.push_back("               " + F.CompanyName2);
    L.push_back("  Address:     " + F.CompanyAddress);
    L.push_back("  Postal Code: " + F.CompanyPostalCode);
    L.push_back("  City:        " + F.CompanyCity);
    L.push_back("  Phone:       " + F.CompanyPhone);
    L.push_back("  Email:       " + F.CompanyEmail);
    L.push_back("  Logo:        " + F.LogoFileName);
    if (!IsBlank(F.LogoFileName)) {
        std::error_code ec;
        if (fs::exists(F.LogoFileName, ec)) {
            // The size is asked through ec and judged further down together with the opening, so
            // either failure gives the same "could not open" line.
            const auto size = fs::file_size(F.LogoFileName, ec);
            // Opened as a picture is (not waiting on a pipe), not read.
            bool opened = false;
            try {
                opened = TKBoundedFile::OpenIfExists(F.LogoFileName, file_kinds::Picture).has_value();
            } catch (const ETextFileOpenError&) {
                opened = false;
            }
            if (ec || !opened)
                L.push_back("     Could not open logo file");
            else
                L.push_back("               Filesize = " + Grouped(size, F.ThousandsSeparator.empty() ? "," : F.ThousandsSeparator) + " bytes");
        } else {
            L.push_back("     Logo file not found");
        }
    }
    L.push_back("");

    // 3. Current project data: a header only.
    L.push_back(UIText(SKSupHdrProject));
    L.push_back("");

    // 4 and 5. The operating system.
    L.push_back(UIText(SKSupHdrSystem));
    // Some locales, "C" among them, have no thousands separator; a comma then keeps large numbers
    // readable. The regional section below still prints the real, empty setting.
    const std::string sep = F.ThousandsSeparator.empty() ? "," : F.ThousandsSeparator;
    L.push_back("  Computer name = " + F.ComputerName);
    if (F.Memory) {
        // Cuts down to whole kB: 16777216 bytes print as "16,384 kB" with a comma as separator.
        auto kb = [&sep](std::uint64_t b) { return Grouped(b / 1024, sep) + " kB"; };
        L.push_back("  Total physical memory            = " + kb(F.Memory->PhysicalTotal));
        L.push_back("  Total physical free memory       = " + kb(F.Memory->PhysicalFree));
        // Virtual memory is counted here as physical memory plus swap, both for the total and for
        // the free amount.
        L.push_back("  Total memory (including virtual) = " + kb(F.Memory->PhysicalTotal + F.Memory->SwapTotal));
        L.push_back("  Free memory (including virtual)  = " + kb(F.Memory->PhysicalFree + F.Memory->SwapFree));
    }
    if (!F.SystemKnown) {
        L.push_back(UIText(SKSupNoSystemInfo));
    } else {
        L.push_back("  " + F.SystemName + (F.Is64Bit ? " 64-bits" : " 32-bits"));
        L.push_back("    " + F.KernelName + " kernel");
        L.push_back("    Version " + F.KernelRelease);
        L.push_back("    Build = " + F.KernelVersion + (F.Machine.empty() ? "" : " " + F.Machine));
        L.push_back("  Program directory = " + F.ProgramFolder.Path);
        AddDiskLines(L, F.ProgramFolder);
        L.push_back("  Current directory = " + F.CurrentFolder.Path);
        AddDiskLines(L, F.CurrentFolder);
        L.push_back("  Temp directory = " + F.TempFolder.Path);
        AddDiskLines(L, F.TempFolder);
    }

    // 6. Regional settings.
    L.push_back("  Thousands separator = " + F.ThousandsSeparator);
    L.push_back("  Decimal separator = " + F.DecimalSeparator);
    L.push_back("  Date separator = " + F.DateSeparator);
    L.push_back("  Short date format = " + F.ShortDateFormat);
    L.push_back("  Long date format = " + F.LongDateFormat);
    L.push_back("  Short time format = " + F.ShortTimeFormat);
    L.push_back("  Long time format = " + F.LongTimeFormat);
    L.push_back("");

    // 7. Display.
    L.push_back(UIText(SKSupHdrDisplay));
    if (F.Screens.empty())
        L.push_back(UIText(SKSupNoDisplay));
    for (std::size_t i = 0; i < F.Screens.size(); ++i) {
        const auto& s = F.Screens[i];
        // A single screen without a name gets no heading; with several screens each one is
        // numbered from 1.
        if (F.Screens.size() > 1 || !s.Name.empty())
            L.push_back("  Screen " + std::to_string(i + 1) + (s.Name.empty() ? "" : " (" + s.Name + ")"));
        L.push_back("  Horizontal resolution = " + std::to_string(s.Width));
        L.push_back("  Vertical resolution =  " + std::to_string(s.Height));
        L.push_back("  Bits per pixel = " + std::to_string(s.BitsPerPixel));
        L.push_back("  Pixels per inch X = " + std::to_string(s.DpiX));
        L.push_back("  Pixels per inch Y = " + std::to_string(s.DpiY));
    }
    if (!F.Screens.empty())
        L.push_back("  (Typical values: small fonts: 96, large fonts: 120.)");
    L.push_back("");

    // 8. Printers.
    L.push_back(UIText(SKSupHdrPrinter));
    if (!F.DefaultPrinter && F.Printers.empty()) {
        L.push_back(UIText(SKSupNoPrinters));
    } else {
        if (F.DefaultPrinter) {
            const auto& p = *F.DefaultPrinter;
            // There are 25.4 mm in an inch. A paper width of 210 mm at 600 dpi gives 4960.6,
            // printed by Mm as "4961 pixels, 210 mm". Heights and the top margin use DpiY, widths
            // and the left margin DpiX.
            auto px = [](double mm, int dpi) { return mm * dpi / 25.4; };
            L.push_back("  Default printer: " + p.Name);
            L.push_back("    Pixels per inch X = " + std::to_string(p.DpiX));
            L.push_back("    Pixels per inch Y = " + std::to_string(p.DpiY));
            L.push_back("    Physical height paper   = " + Mm(px(p.PaperHeight, p.DpiY), p.PaperHeight));
            L.push_back("    Physical width paper    = " + Mm(px(p.PaperWidth, p.DpiX), p.PaperWidth));
            L.push_back("    Printable area height   = " + Mm(px(p.PrintableHeight, p.DpiY), p.PrintableHeight));
            L.push_back("    Printable area width    = " + Mm(px(p.PrintableWidth, p.DpiX), p.PrintableWidth));
            L.push_back("    Nonprintable space left = " + Mm(px(p.MarginLeft, p.DpiX), p.MarginLeft));
            L.push_back("    Nonprintable space top  = " + Mm(px(p.MarginTop, p.DpiY), p.MarginTop));
            L.push_back("    This printer driver has the following capabilities:");
            L.push_back(std::string("      ") + (p.Colour ? "Colour" : "Monochrome"));
            if (p.Duplex)
                L.push_back("      Double-sided printing");
        }
        L.push_back("  Available printers:");
        for (const auto& name : F.Printers)
            L.push_back("    " + name);
    }
    L.push_back("");

    // 9 and 10. File versions.
    L.push_back(UIText(SKSupHdrProgramFiles));
    AddFileLines(L, F.ProgramFiles);
    L.push_back("");
    L.push_back(UIText(SKSupHdrSystemFiles));
    AddFileLines(L, F.SystemFiles);
    L.push_back("");

    // 11. Network addresses, only with the user's consent.
    if (F.ListMacAddresses) {
        // The singular heading also serves when the list is empty, which shows that the addresses
        // were asked for but none was found.
        L.push_back(UIText(F.MacAddresses.size() < 2 ? SKSupHdrMacAddress : SKSupHdrMacAddresses));
        for (const auto& a : F.MacAddresses)
            L.push_back("  " + a);
        L.push_back("");
    }

    // 12. The company data file.
    if (F.CompanyDataFileExists) {
        L.push_back("[" + F.CompanyDataFileName + "]");
        for (const auto& line : F.CompanyDataLines)
            L.push_back("  " + line);
        L.push_back("");
    }

    // 13 and 14. The settings store and the program settings.
    L.push_back(UIText(SKSupHdrRegistry));
    L.insert(L.end(), F.RegistryLines.begin(), F.RegistryLines.end());
    L.push_back("");
    L.push_back(UIText(SKSupHdrSettings));
    L.insert(L.end(), F.SettingsLines.begin(), F.SettingsLines.end());
}

namespace {
std::string ProductAndVersion()
{
    // Without version info the result is empty, and the title, subject and file name are then
    // built without a product.
    if (!HasVersionInfo())
        return {};
    return VersionInfo().GetProductName() + " " + VersionInfo().GetMajorMinorText();
}
} // namespace

void BuildRequestText(const std::vector<std::string>& Problem, std::vector<std::string>& L)
{
    L.push_back(Fill(SKSupRequestTitle, ProductAndVersion()));
    L.push_back("");
    // The problem section, heading included, is left out when the user described nothing.
    if (!Problem.empty()) {
        L.push_back(UIText(SKSupHdrProblem));
        L.insert(L.end(), Problem.begin(), Problem.end());
        L.push_back("");
    }
    L.push_back(UIText(SKSupEndOfReport));
}

std::string SupportMailSubject()
{
    return UIText(SKSupMailSubject) + ProductAndVersion();
}

std::string SupportReportFileName()
{
    return ProductAndVersion() + " Support";
}

std::string PercentEncode(const std::string& Text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the most the encoding can need, so the string does not have to
    // grow in the loop.
    out.reserve(Text.size() * 3);
    for (unsigned char c : Text) {
        // isalnum follows the current locale and may accept bytes above 127; the second test
        // limits it to ASCII. An "é" in UTF-8 is therefore encoded byte by byte as "%C3%A9".
        if (std::isalnum(c) && c < 0x80)
            out += static_cast<char>(c);
        else if (c == '-' || c == '.' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else {
            out += '%';
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string BuildSupportMailUrl(const std::string& Address, const std::string& Subject,
                                const std::vector<std::string>& BodyLines)
{
    std::string body;
    for (std::size_t i = 0; i < BodyLines.size(); ++i) {
        // Line ends go between the lines and not after the last one; PercentEncode later turns
        // each into "%0D%0A".
        if (i > 0)
            body += "\r\n";
        body += BodyLines[i];
    }
    // The address keeps its "@"; everything else of it is encoded like the fields.
    std::string to = PercentEncode(Address);
    // Only an encoded "@" can match here. A literal "%40" in the address has already become
    // "%2540", which does not contain "%40".
    for (std::size_t at = to.find("%40"); at != std::string::npos; at = to.find("%40", at + 1))
        to.replace(at, 3, "@");
    return "mailto:" + to + "?Subject=" + PercentEncode(Subject) + "&Body=" + PercentEncode(body);
}

std::vector<std::string> SupportMailBody(const std::vector<std::string>& SystemReport,
                                         const std::vector<std::string>& Problem)
{
    std::vector<std::string> lines;
    // In the mail the request and the problem come first and the system report follows;
    // SaveSupportReport puts the system report first.
    BuildRequestText(Problem, lines);
    lines.insert(lines.end(), SystemReport.begin(), SystemReport.end());
    return lines;
}

void SaveSupportReport(const std::string& FileName, const std::vector<std::string>& SystemReport,
                       const std::vector<std::string>& Problem)
{
    // Works on a copy, since the problem and the closing line are added to it.
    std::vector<std::string> lines = SystemReport;
    if (!Problem.empty()) {
        lines.push_back(UIText(SKSupHdrProblem));
        lines.insert(lines.end(), Problem.begin(), Problem.end());
    }
    lines.push_back(UIText(SKSupEndOfReport));
    bool plain = true;
    // One line that the text encoding cannot express is enough to switch the whole file to the
    // other form, so a file never mixes two encodings.
    for (const auto& l : lines)
        if (TKTextEncoding::FindUnencodable(l)) {
            plain = false;
            break;
        }
    try {
        TKTextWriter w = TKTextWriter::CreateFile(FileName);
        if (plain) {
            for (const auto& l : lines)
                w.WriteLine(l);
        } else {
            // These three bytes are the UTF-8 byte order mark, by which editors recognise the
            // encoding. WriteBytes gets the complete text, so the line ends are added by hand.
            std::string text = "\xEF\xBB\xBF";
            for (const auto& l : lines)
                text += l + "\r\n";
            w.WriteBytes(text);
        }
        // Commit is inside the try block, so a failure at this last step reaches the caller as
        // ESupportReportWriteError, just like a failure to create or write the file.
        w.Commit();
    } catch (const Exception& e) {
        throw ESupportReportWriteError(UIText(SKSupWriteError) + ": " + e.Message());
    } catch (const std::exception& e) {
        throw ESupportReportWriteError(UIText(SKSupWriteError) + ": " + e.what());
    }
}
