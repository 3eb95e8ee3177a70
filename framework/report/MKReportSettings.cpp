/*
 * Holds the report options, gives them defaults and moves them to and from a section of an ini
 * file. The constructor sets the defaults first, and reading then replaces values for which the
 * section has a key. The deselection list is stored as numbered keys, and only while
 * IsTotalContentSelected is off. A single process-wide instance has to be created or set before
 * GlobalReportSettings is called, which throws otherwise.
 */
#include "MKReportSettings.h"

#include "MKIniFile.h"
#include "MKRegistry.h"
#include "MKReportParameters.h"
#include "MKReportStrings.h"
#include "MKVersionInfo.h"

namespace {

std::unique_ptr<TKReportSettings> gSettings;

std::string DeselectionKey(std::size_t index)
{
    std::string digits = std::to_string(index);
    // Index 7 gives "Deselection0007". The size test keeps the unsigned subtraction from wrapping
    // for indexes of five or more digits, which are used unpadded.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "Deselection" + digits;
}

std::string PreferencesKey(const std::string& subKey)
{
    const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
    std::string key = "Software\\Quenlar\\" + product + "\\Preferences";
    // An empty subKey addresses the preferences key itself, without a trailing backslash.
    if (!subKey.empty()) key += "\\" + subKey;
    return key;
}

} // namespace

TKReportSettings::TKReportSettings()
{
    // The qualified name fixes the call to this class's own version, since a constructor does not
    // dispatch to a derived class.
    TKReportSettings::SetDefaults();
}

TKReportSettings::~TKReportSettings() = default;

void TKReportSettings::SetDefaults()
{
    // The resolution and quality below equal what PdfPicturePreset gives for preset 0, so keep
    // these values in step.
    PDFPictureQuality = 0;
    PDFImageQuality = 100;
    PDFImageResolution = 300;
    IsUseCompression = false;
    IsTotalContentSelected = true;
    StartPageNumber = 1;
    // The text is looked up in the output language in force at the time of this call.
    PageText = ReportStringTable(kRsPageText, GetOutputLanguage());
    IsUserDefinedPageText = false;
    IsShowDate = true;
    HasTOCPageNumbers = true;
}

void TKReportSettings::Assign(const TKReportSettings&) {}

bool TKReportSettings::OpenRegistryKey(TKRegistry& registry, const std::string& subKey)
{
    return registry.OpenKeyReadOnly(PreferencesKey(subKey));
}

bool TKReportSettings::OpenRegistryKeyForWrite(TKRegistry& registry, const std::string& subKey)
{
    return registry.OpenKey(PreferencesKey(subKey), true);
}

void TKReportSettings::ReadFromRegistry()
{
    TKRegistry registry(TKRegistryRoot::CurrentUser);
    if (OpenRegistryKey(registry, {})) registry.CloseKey();
}

void TKReportSettings::WriteToRegistry()
{
    TKRegistry registry(TKRegistryRoot::CurrentUser);
    if (OpenRegistryKeyForWrite(registry, {})) registry.CloseKey();
}

void TKReportSettings::ReadFromFile(const std::string& section, const std::string& fileName)
{
    const TKIniFile ini(fileName);
    ReadFromIni(section, ini);
}

void TKReportSettings::ReadFromIni(const std::string& section, const TKIniFile& ini)
{
    // The present value serves as the fallback, so a missing key leaves the member as it was.
    // StartPageNumber and PageText differ: they fall back to 1 and to the text for the current
    // output language.
    PDFPictureQuality = ini.ReadInteger(section, "PDFPictureQuality", PDFPictureQuality);
    PDFImageResolution = ini.ReadInteger(section, "PDFImageResolution", PDFImageResolution);
    PDFImageQuality = ini.ReadInteger(section, "PDFImageQuality", PDFImageQuality);
    HasTOCPageNumbers = ini.ReadBool(section, "HasTOCPageNumbers", HasTOCPageNumbers);
    IsTotalContentSelected = ini.ReadBool(section, "IsTotalContentSelected", IsTotalContentSelected);
    // A number outside what the report options dialog takes is clamped as the dialog clamps it.
    StartPageNumber = ClampStartPageNumber(ini.ReadInteger(section, "StartPageNumber", 1));
    PageText = ini.ReadString(section, "PageText", ReportStringTable(kRsPageText, GetOutputLanguage()));
    IsUserDefinedPageText = ini.ReadBool(section, "IsUserDefinedPageText", IsUserDefinedPageText);
    IsShowDate = ini.ReadBool(section, "IsShowDate", IsShowDate);
    IsUseCompression = ini.ReadBool(section, "IsUseCompression", IsUseCompression);
    // Clearing first keeps a repeated read from adding to the entries of the previous one.
    SelectionList.clear();
    DeselectionList.clear();
    // This tests the flag read above, so that read has to come first. The loop ends at the first
    // missing key: with 0000, 0001 and 0003 present, only the first two are loaded.
    if (!IsTotalContentSelected)
        for (std::size_t i = 0; ini.ValueExists(section, DeselectionKey(i)); ++i)
            DeselectionList.push_back(ini.ReadString(section, DeselectionKey(i), {}));
}

void TKReportSettings::WriteToIni(const std::string& section, TKIniFile& ini)
{
    // Erasing the section removes numbered keys left by a longer list. If five entries were stored
    // and two are written now, the old 0002 to 0004 would otherwise be read back as well.
    ini.EraseSection(section);
    ini.WriteInteger(section, "PDFPictureQuality", PDFPictureQuality);
    ini.WriteInteger(section, "PDFImageResolution", PDFImageResolution);
    ini.WriteInteger(section, "PDFImageQuality", PDFImageQuality);
    ini.WriteBool(section, "HasTOCPageNumbers", HasTOCPageNumbers);
    ini.WriteBool(section, "IsTotalContentSelected", IsTotalContentSelected);
    ini.WriteInteger(section, "StartPageNumber", StartPageNumber);
    ini.WriteString(section, "PageText", PageText);
    ini.WriteBool(section, "IsUserDefinedPageText", IsUserDefinedPageText);
    ini.WriteBool(section, "IsShowDate", IsShowDate);
    ini.WriteBool(section, "IsUseCompression", IsUseCompression);
    if (!IsTotalContentSelected)
        for (std::size_t i = 0; i < DeselectionList.size(); ++i)
            ini.WriteString(section, DeselectionKey(i), DeselectionList[i]);
}

void TKReportSettings::WriteToFile(const std::string& section, const std::string& fileName)
{
    TKIniFile ini(fileName);
    WriteToIni(section, ini);
    // WriteToIni leaves this call to its caller.
    ini.UpdateFile();
}

void CreateGlobalReportSettings()
{
    // A second call keeps the existing object and its values.
    if (!gSettings) gSettings = std::make_unique<TKReportSettings>();
}

bool HasGlobalReportSettings()
{
    return gSettings != nullptr;
}

TKReportSettings& GlobalReportSettings()
{
    if (!gSettings) throw Exception("The report settings have not been created");
    return *gSettings;
}

void SetGlobalReportSettings(std::unique_ptr<TKReportSettings> settings)
{
    // The previous object is destroyed here, so references and pointers obtained from
    // GlobalReportSettings before this call become invalid. Passing null leaves no settings, as
    // FreeGlobalReportSettings does.
    gSettings = std::move(settings);
}

void FreeGlobalReportSettings()
{
    gSettings.reset();
}

bool PdfPicturePreset(int preset, int& resolution, int& quality)
{
    switch (preset) {
    case 0:
        resolution = 300;
        quality = 100;
        return true;
    case 1:
        resolution = 150;
        quality = 70;
        return true;
    case 2:
        resolution = 75;
        quality = 40;
        return true;
    default:
        // An unknown preset leaves resolution and quality untouched, so the caller's own values
        // stay in place.
        return false;
    }
}
