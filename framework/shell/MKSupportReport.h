// The support information of Help > Support: the report about the program and the computer, the
// request text around the user's problem description, the "mailto:" address that hands both to
// the user's mail program, and the text file they are saved as. No window code: the support
// dialog gathers what only the window layer knows (screens, printers, the Qt version) into
// TKSupportFacts and calls these.
//
//   TKSupportFacts f;
//   GatherSupportFacts(f, {.ListMacAddresses = userAgreed, .InputFileName = current});
//   f.Screens = ...; f.Printers = ...;            // from the window layer
//   std::vector<std::string> report; BuildSystemReport(f, report);
//   std::string url = BuildSupportMailUrl(address, SupportMailSubject(), body);
//   SaveSupportReport(path, report, problemLines); // ESupportReportWriteError
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MKException.h"

// The saved report could not be written ("OutputFile WriteError"); the file it would replace
// is left as it was.
PYLORA_EXCEPTION(ESupportReportWriteError, Exception);

// The space of the file system holding a folder, in bytes.
struct TKSupportDisk {
    std::uint64_t Total = 0;
    std::uint64_t Free = 0;
};

// A folder of the report with the space of its file system (none when it cannot be read).
struct TKSupportFolder {
    std::string Path;
    std::optional<TKSupportDisk> Disk;
};

// Memory in bytes, from /proc/meminfo.
struct TKSupportMemory {
    std::uint64_t PhysicalTotal = 0;
    std::uint64_t PhysicalFree = 0;  // available to programs
    std::uint64_t SwapTotal = 0;
    std::uint64_t SwapFree = 0;
};

struct TKSupportScreen {
    std::string Name;
    int Width = 0, Height = 0, BitsPerPixel = 0, DpiX = 0, DpiY = 0;
};

struct TKSupportPrinter {
    std::string Name;
    int DpiX = 0, DpiY = 0;
    // The paper and its printable area, in millimetres.
    double PaperWidth = 0, PaperHeight = 0;
    double PrintableWidth = 0, PrintableHeight = 0;
    double MarginLeft = 0, MarginTop = 0;
    bool Colour = false;
    bool Duplex = false;
};

// A program or library file of the report with its versions ("" when unknown).
struct TKSupportFile {
    std::string Path;
    std::string FileVersion;
    std::string ProductVersion;
};

struct TKSupportFacts {
    // General information.
    std::string ApplicationFile, FileVersion, ProductVersion, InputFileName, DateText, TimeText;
    // Company data (the record's texts; LogoFileName as stored).
    std::string CompanyName1, CompanyName2, CompanyAddress, CompanyPostalCode, CompanyCity,
        CompanyPhone, CompanyEmail, LogoFileName;
    // The operating system: false when uname failed ("Unable to read system info").
    bool SystemKnown = false;
    std::string ComputerName;
    std::optional<TKSupportMemory> Memory;
    std::string SystemName;     // the distribution's name, else the kernel name
    bool Is64Bit = false;
    std::string KernelName, KernelRelease, KernelVersion, Machine;
    TKSupportFolder ProgramFolder, CurrentFolder, TempFolder;
    // The regional settings in force.
    std::string ThousandsSeparator, DecimalSeparator, DateSeparator, ShortDateFormat,
        LongDateFormat, ShortTimeFormat, LongTimeFormat;
    // Filled by the window layer.
    std::vector<TKSupportScreen> Screens;
    std::optional<TKSupportPrinter> DefaultPrinter;
    std::vector<std::string> Printers;
    // Program files (the program, the calculation kernel, files the main window adds) and the
    // system libraries.
    std::vector<TKSupportFile> ProgramFiles, SystemFiles;
    // Listed only when the user agreed: the addresses identify the machine.
    bool ListMacAddresses = false;
    std::vector<std::string> MacAddresses;
    // The company data file when it exists, with its lines.
    std::string CompanyDataFileName;
    bool CompanyDataFileExists = false;
    std::vector<std::string> CompanyDataLines;
    // "  key" / "    name value" lines of the settings store, and "  key = value" lines of the
    // program settings; values whose names suggest a secret are already left out.
    std::vector<std::string> RegistryLines, SettingsLines;
};

struct TKSupportOptions {
    bool ListMacAddresses = false;
    std::string InputFileName;
};

// The facts the core can read: program identity and files, company data, uname, /proc/meminfo,
// folder spaces, the locale's formats, the kernel library, zlib, the settings store and program
// settings, and the network addresses when Options agree. Never fails: what cannot be read is
// left out.
void GatherSupportFacts(TKSupportFacts& Facts, const TKSupportOptions& Options);

// True for a setting name that may hold a secret (password, token, secret, credential, ...).
bool IsSecretSettingName(const std::string& Name);

// Appends the settings-store lines of Key and its direct subkeys (current user's root) in the
// report's form; nothing when Key does not open. Secret-looking values are left out.
void AddRegistryStrings(const std::string& Key, std::vector<std::string>& Lines);

// The report lines in the interface language, sections in their fixed order.
void BuildSystemReport(const TKSupportFacts& Facts, std::vector<std::string>& Lines);

// Title line, empty line, the problem description (when it has lines) and the end-of-report
// line.
void BuildRequestText(const std::vector<std::string>& Problem, std::vector<std::string>& Lines);

// "Supportrequest for <product> <major.minor>" in the interface language.
std::string SupportMailSubject();

// Percent-encoding of RFC 3986/6068: every byte but the unreserved letters, digits and "-._~"
// becomes %XX; CR LF stays encoded, so outside text adds no header field.
std::string PercentEncode(const std::string& Text);

// "mailto:<address>?Subject=<subject>&Body=<lines joined by CR LF>", each part percent-encoded
// ("@" of the address kept).
std::string BuildSupportMailUrl(const std::string& Address, const std::string& Subject,
                                const std::vector<std::string>& BodyLines);

// The mail body: the request text followed by the system report.
std::vector<std::string> SupportMailBody(const std::vector<std::string>& SystemReport,
                                         const std::vector<std::string>& Problem);

// "<product> <major.minor> Support": the proposed name of the saved report.
std::string SupportReportFileName();

// Writes the system report, the problem description (header and lines, when it has lines) and
// the end-of-report line through a temporary file renamed into place (UTF-8 when a line holds a
// character Windows-1252 cannot, so nothing typed is lost). ESupportReportWriteError
// "OutputFile WriteError: <reason>" on any failure; the old file stays intact.
void SaveSupportReport(const std::string& FileName, const std::vector<std::string>& SystemReport,
                       const std::vector<std::string>& Problem);
