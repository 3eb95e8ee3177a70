// The project's title block and page layouts, and the ini text file they are stored in.
//
// TKProjectSettings holds the title block of drawings (three title lines, project id, annex number,
// drawn-by, date) and two page layouts: page 1 "Plots" (drawings and graph windows) and page 2
// "Reports" (plain-text prints and the report), each with print axes, orientation and four margins
// in millimetres. It is stored per project in the project settings file ".pls" beside the input
// file (sections [Frame] and [Page]); the page layouts are also the user's defaults for new
// projects, kept in the settings store under "Software\Quenlar\<product>\Project settings".
//
//   TKProjectSettings& s = ProjectSettings();
//   s.ReadFromFile(globals.SettingsFileName);         // a missing file gives every default
//   ...
//   TKIniFile ini(globals.SettingsFileName);   // opened on the existing file
//   s.WriteToIni(ini);                                // [Frame] and [Page]
//   ... the report settings write their section into the same ini ...
//   ini.UpdateFile();                                 // through a temporary file
//
// Wire format kept from stored files: the key formed from "PageMarginRight" holds the TOP margin
// and the key formed from "PageMarginTop" the RIGHT margin, in the file and in the settings store.
// Margins are written in general notation ("10", "12.5"), numbers always with ".".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MKException.h"
#include "MKIniFile.h"

// A page number outside 1..2.
PYLORA_EXCEPTION(EKProjectSettingsError, Exception);

// The project settings file is an ini file of the core; the name stays for its callers.
using TKProjectIniFile = TKIniFile;

class TKProjectSettings {
public:
    // Empty texts and the defaults (SetDefaults).
    TKProjectSettings();
    virtual ~TKProjectSettings();
    TKProjectSettings(const TKProjectSettings&) = default;
    TKProjectSettings& operator=(const TKProjectSettings&) = default;

    // The seven texts empty, UseCurrentDate on, print axes 0, page 1 landscape and page 2 portrait
    // with the margins of their orientation.
    void SetDefaults();
    // The defaults again.
    void Reset() { SetDefaults(); }
    // The user's default page layouts (ReadFromRegistry).
    void LoadDefaults() { ReadFromRegistry(); }
    // Every value of Source.
    void Assign(const TKProjectSettings& Source) { *this = Source; }

    // Sections [Frame] and [Page] of a project settings file; the titles and anything outside the
    // two sections are not touched; a missing file or key gives the key's default.
    // ETextFileOpenError when the file exists but cannot be read.
    void ReadFromFile(const std::filesystem::path& FileName);
    void ReadFromIni(const TKIniFile& Ini);
    // The keys of [Frame] and [Page] into an ini file the caller opened (and later writes).
    virtual void WriteToIni(TKIniFile& Ini) const;

    // The page layouts as the user's defaults. Reading does nothing when the key does not exist;
    // a missing (or unreadable) value takes its default like the file. Writing creates the key and
    // writes all twelve values; ERegistryException when saving the settings store fails.
    void ReadFromRegistry();
    void WriteToRegistry() const;
    // "Software\Quenlar\<product>\Project settings".
    static std::string RegistryKey();

    // Page accessors; EKProjectSettingsError for a page other than 1 or 2.
    int GetPagePrintAxes(int Page) const;
    void SetPagePrintAxes(int Page, int Value);
    int GetPageOrientation(int Page) const;
    void SetPageOrientation(int Page, int Value);
    double GetPageMarginLeft(int Page) const;
    void SetPageMarginLeft(int Page, double Value);
    double GetPageMarginRight(int Page) const;
    void SetPageMarginRight(int Page, double Value);
    double GetPageMarginTop(int Page) const;
    void SetPageMarginTop(int Page, double Value);
    double GetPageMarginBottom(int Page) const;
    void SetPageMarginBottom(int Page, double Value);

    // The date of the title block and of %REPORTDATE%: today's date in the user's short date
    // format when UseCurrentDate is on or DateStamp is empty, else DateStamp.
    std::string GetDateText() const;

    // The ini key of a page value: "%s%.2d" of the base name and the page ("PageMarginTop01").
    static std::string PageKey(const char* Base, int Page);

    std::string Title1;
    std::string Title2;
    std::string Title3;
    std::string ProjectId;
    std::string AnnexNum;
    std::string DrawnBy;
    std::string DateStamp;
    bool UseCurrentDate = true;

    // Page orientations.
    static constexpr int kPortrait = 0;
    static constexpr int kLandscape = 1;
    // The default margins of an orientation [mm].
    static double DefaultMarginLeft(int Orientation);
    static double DefaultMarginTop(int Orientation);
    static constexpr double kDefaultMarginRight = 10.0;
    static constexpr double kDefaultMarginBottom = 10.0;

private:
    struct TPage {
        int PrintAxes = 0;
        int Orientation = 0;
        double MarginLeft = 0.0;
        double MarginRight = 0.0;
        double MarginTop = 0.0;
        double MarginBottom = 0.0;
    };
    TPage& PageOf(int Page);
    const TPage& PageOf(int Page) const;
    static void SetPageDefaults(TPage& P, int Page);
    std::array<TPage, 2> pages_{};
};

// The process-wide project settings, created at start-up (defaults) and freed at shutdown.
void CreateProjectSettings();
void FreeProjectSettings();
bool HasProjectSettings();
// The process-wide instance; Exception when it has not been created.
TKProjectSettings& ProjectSettings();
// Replaces the process-wide instance by a copy of Source (the report builder restores the settings
// it kept while a report was produced).
void ReplaceProjectSettings(const TKProjectSettings& Source);
