// The user's company data: name, address, phone, e-mail and logo, shown in the title block of
// drawings and in reports. They are read from the company data file "CompanyData.set" (section
// [Company Data]), which a separate company-data program maintains; this program only reads it.
//
//   CreateCompanyData();                         // cleared, file located, file read
//   TKCompanyData& c = CompanyData();
//   c.Load();                                    // read again
//   try { c.LoadLogo(); } catch (const ECompanyDataError& e) { show e.Message() }
//   c.Logo                                       // the picture, for the report and the windows
//
// The file is found through the settings-store value "inifilename" of the key
// "Software\Quenlar\CompanyData" (the current user's root first, then the machine-wide one);
// without a usable name it is "CompanyData.set" in the user's documents folder.
#pragma once

#include <memory>
#include <string>

#include "MKException.h"
#include "MKReportPages.h"

// The company logo file named in the company data does not exist or is no picture this system
// reads (the message names the file and what to do).
PYLORA_EXCEPTION(ECompanyDataError, Exception);

class TKCompanyData {
public:
    // Clear, then FindDataFile.
    TKCompanyData();
    virtual ~TKCompanyData();

    // The seven texts a single blank " ", LogoLoaded false and no Logo; LogoFileName is kept.
    void Clear();
    // Sets DataFileName (see above).
    void FindDataFile();
    // Section [Company Data] of DataFileName when that file exists: a missing key keeps the
    // current text, a missing LogoFileName becomes empty. ETextFileOpenError when the file exists
    // but cannot be read.
    void ReadFromFile();
    // LogoLoaded false, then ReadFromFile when DataFileName names an existing file.
    void Load();
    // LogoLoaded false and no Logo; nothing more for an empty (blank) LogoFileName;
    // ECompanyDataError "The logo (<name>) could not be loaded." + "Use program CompanyData to
    // select a logo file." (interface language) when the file does not exist or is no PNG, JPEG
    // or BMP picture; otherwise Logo holds the picture and LogoLoaded becomes true.
    void LoadLogo();

    // Name1 + " " + Name2.
    std::string GetCompanyName() const { return Name1 + " " + Name2; }

    // The registry key of the file location and the file's default name.
    static constexpr const char* kRegistryKey = "Software\\Quenlar\\CompanyData";
    static constexpr const char* kFileName = "CompanyData.set";

    std::string Name1;
    std::string Name2;
    std::string Address;
    std::string PostalCode;
    std::string City;
    std::string Telephone;
    std::string Email;
    std::string LogoFileName;
    // The full name of the company data file.
    std::string DataFileName;
    bool LogoLoaded = false;
    // The loaded logo picture (empty until LoadLogo succeeds).
    TReportPicture Logo;
};

// The process-wide company data: created at start-up (cleared, located and read at once; a file
// that cannot be read leaves the cleared record) and freed at shutdown.
void CreateCompanyData();
void FreeCompanyData();
bool HasCompanyData();
// The process-wide instance; Exception when it has not been created.
TKCompanyData& CompanyData();
