// The user's choices about a report: deselected sections, table-of-contents page numbers, the
// first page number, the word before the page number, dates, and the PDF export options.
#pragma once

#include <memory>
#include <string>

#include "MKReportSection.h"

class TKIniFile;
class TKRegistry;

class TKReportSettings {
public:
    TKReportSettings();
    virtual ~TKReportSettings();

    virtual void SetDefaults();
    virtual void Assign(const TKReportSettings& source);
    virtual void Reset() { SetDefaults(); }
    virtual void ReadFromRegistry();
    // Opens the current user's key "Software\Quenlar\<product>\Preferences[\SubKey]" for reading
    // (not created) or writing (created); the base stores no values there.
    virtual bool OpenRegistryKey(TKRegistry& registry, const std::string& subKey);
    virtual void WriteToRegistry();
    virtual bool OpenRegistryKeyForWrite(TKRegistry& registry, const std::string& subKey);
    // Reads the keys of `section` of an ini file (the project settings file).
    virtual void ReadFromFile(const std::string& section, const std::string& fileName);
    virtual void ReadFromIni(const std::string& section, const TKIniFile& ini);
    // Writes `section` of the file anew, through a temporary file.
    virtual void WriteToFile(const std::string& section, const std::string& fileName);
    virtual void WriteToIni(const std::string& section, TKIniFile& ini);

    // AlternativeSelectionList when UseAlternativeSelection, else SelectionList.
    TReportIdList& GetSelectionList()
    {
        return UseAlternativeSelection ? AlternativeSelectionList : SelectionList;
    }
    const TReportIdList& GetSelectionList() const
    {
        return UseAlternativeSelection ? AlternativeSelectionList : SelectionList;
    }

    TReportIdList SelectionList;
    TReportIdList DeselectionList;
    TReportIdList AlternativeSelectionList;
    bool UseAlternativeSelection = false;
    int PDFPictureQuality = 0; // 0 High, 1 Medium, 2 Low, 3 Custom
    int PDFImageQuality = 100;
    int PDFImageResolution = 300;
    bool IsUseCompression = false;
    bool IsTotalContentSelected = true;
    int StartPageNumber = 1;
    std::string PageText;
    bool IsUserDefinedPageText = false;
    bool IsShowDate = true;
    bool HasTOCPageNumbers = true;
};

// The process-wide report settings, created and freed by the start-up object; a product puts
// its subclass in their place with SetGlobalReportSettings.
void CreateGlobalReportSettings();
void SetGlobalReportSettings(std::unique_ptr<TKReportSettings> settings);
void FreeGlobalReportSettings();
bool HasGlobalReportSettings();
// Raises Exception when they have not been created.
TKReportSettings& GlobalReportSettings();

// The export presets of the PDF picture quality: resolution (dpi) and quality (%) of presets
// 0 High, 1 Medium and 2 Low; false for Custom (3) and anything else.
bool PdfPicturePreset(int preset, int& resolution, int& quality);
