/*
 * Holds the company's name, address details and logo for use in reports, read from an ini file.
 * The constructor clears the record and looks for that file through the registry, first for the
 * current user and then for the machine, with the personal folder as fallback. Reading fills the
 * text fields and the logo's file name; the picture itself is loaded by a separate call that
 * depends on that name and throws when it fails. One shared instance serves the whole process and
 * must be created before it is asked for.
 */
#include "MKCompanyData.h"

#include <filesystem>

#include "MKFileUtils.h"
#include "MKIniFile.h"
#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKRegistry.h"
#include "MKReportExport.h"
#include "MKUtils.h"

namespace {

const TSL SKLogoCannotBeLoaded = {"Logo (%s) kan niet worden geladen.", "The logo (%s) could not be loaded.",
                                  "The logo (%s) could not be loaded.", "The logo (%s) could not be loaded.",
                                  "The logo (%s) could not be loaded."};
const TSL SKUseCompanyDataProgram = {
    "Gebruik het programma CompanyData om een logo te selecteren.",
    "Use program CompanyData to select a logo file.", "Use program CompanyData to select a logo file.",
    "Use program CompanyData to select a logo file.", "Use program CompanyData to select a logo file."};

const char* const kSection = "Company Data";

// The error_code form keeps the file system test from throwing; an empty name, a folder or an
// unreachable path gives false.
bool IsExistingFile(const std::string& name)
{
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

// The value "inifilename" of the company-data key of a root, trimmed; '' when there is none.
std::string RegisteredFileName(TKRegistryRoot root)
{
    // A registry error counts as "no name", so the search goes on with the next place.
    try {
        TKRegistry reg(root);
        if (!reg.OpenKeyReadOnly(TKCompanyData::kRegistryKey)) return {};
        std::string name = Trim(reg.ReadString("inifilename"));
        reg.CloseKey();
        return name;
    } catch (const ERegistryException&) {
        return {};
    }
}

} // namespace

TKCompanyData::TKCompanyData()
{
    Clear();
    FindDataFile();
}

TKCompanyData::~TKCompanyData() = default;

// The texts become one space, not empty. DataFileName and LogoFileName keep their values.
void TKCompanyData::Clear()
{
    Name1 = " ";
    Name2 = " ";
    Address = " ";
    PostalCode = " ";
    City = " ";
    Telephone = " ";
    Email = " ";
    LogoLoaded = false;
    Logo = {};
}

// The machine's entry is used only when the user's is empty. If the user's entry names a file that
// does not exist, the search goes straight to the personal folder.
void TKCompanyData::FindDataFile()
{
    DataFileName = RegisteredFileName(TKRegistryRoot::CurrentUser);
    if (DataFileName.empty()) DataFileName = RegisteredFileName(TKRegistryRoot::LocalMachine);
    if (!IsExistingFile(DataFileName)) DataFileName = GetPersonalFolder() + "/" + kFileName;
}

void TKCompanyData::ReadFromFile()
{
    if (!IsExistingFile(DataFileName)) return;
    const TKIniFile ini(DataFileName);
    // The present value serves as default, so a missing key leaves the field as it was; only the
    // logo name falls back to empty.
    Name1 = ini.ReadString(kSection, "Name1", Name1);
    Name2 = ini.ReadString(kSection, "Name2", Name2);
    Address = ini.ReadString(kSection, "Address", Address);
    PostalCode = ini.ReadString(kSection, "PostalCode", PostalCode);
    City = ini.ReadString(kSection, "City", City);
    Telephone = ini.ReadString(kSection, "Telephone", Telephone);
    Email = ini.ReadString(kSection, "Email", Email);
    LogoFileName = ini.ReadString(kSection, "LogoFileName", "");
}

// Unlike CreateCompanyData, this lets a read error reach the caller. It resets the flag but not
// the picture, which LoadLogo replaces.
void TKCompanyData::Load()
{
    LogoLoaded = false;
    if (IsExistingFile(DataFileName)) ReadFromFile();
}

void TKCompanyData::LoadLogo()
{
    LogoLoaded = false;
    Logo = {};
    const std::string name = Trim(LogoFileName);
    // No logo name is a normal case and gives no error.
    if (name.empty()) return;
    // It throws each time it is called, so nothing after a call to it runs; the flag is set only
    // once the picture has been read.
    const auto fail = [&] {
        throw ECompanyDataError(FormatPoint(UIText(SKLogoCannotBeLoaded), {LogoFileName}) +
                                UIText(SKUseCompanyDataProgram));
    };
    if (!IsExistingFile(name)) fail();
    try {
        Logo = ReadReportPictureFile(name);
    } catch (const Exception&) {
        fail();
    }
    LogoLoaded = true;
}

// ---- The process-wide instance ---------------------------------------------------------------------------

namespace {
std::unique_ptr<TKCompanyData>& GlobalCompanyData()
{
    static std::unique_ptr<TKCompanyData> instance;
    return instance;
}
} // namespace

void CreateCompanyData()
{
    auto data = std::make_unique<TKCompanyData>();
    try {
        data->ReadFromFile();
    } catch (const Exception&) {
        // An unreadable company data file leaves the cleared record; Load reports it later.
    }
    // A second call replaces the earlier instance, which ends the life of references obtained from
    // CompanyData.
    GlobalCompanyData() = std::move(data);
}

void FreeCompanyData()
{
    GlobalCompanyData().reset();
}

bool HasCompanyData()
{
    return GlobalCompanyData() != nullptr;
}

TKCompanyData& CompanyData()
{
    if (!GlobalCompanyData()) throw Exception("The company data have not been created");
    return *GlobalCompanyData();
}
