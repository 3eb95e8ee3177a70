// The product's report settings: the framework's report settings and whether the result tables
// number the CPTs ("UseNumberingForCPTs", on by default).
//
//   InstallProductReportSettings();                 // at start-up, once
//   ProductReportSettings().UseNumberingForCPTs = false;
//   report.SetReportSettings(&ProductReportSettings());
//
// The value is stored beside the framework's values: in the settings store under
// "Software\Quenlar\<product>\Preferences[\SubKey]" and in a section of the project settings
// file (section "Report").
#pragma once

#include <string>

#include "MKException.h"
#include "MKReportSettings.h"

// Assign from report settings of another class.
PYLORA_EXCEPTION(EInvalidCast, Exception);

class TPLReportSettings : public TKReportSettings {
public:
    TPLReportSettings();

    void SetDefaults() override;
    // EInvalidCast when Source is not a TPLReportSettings.
    void Assign(const TKReportSettings& Source) override;
    // Opens the key and reads "UseNumberingForCPTs" (true when missing or unreadable).
    bool OpenRegistryKey(TKRegistry& Registry, const std::string& SubKey) override;
    // Opens (creates) the key and writes "UseNumberingForCPTs".
    bool OpenRegistryKeyForWrite(TKRegistry& Registry, const std::string& SubKey) override;
    void ReadFromIni(const std::string& Section, const TKIniFile& Ini) override;
    void WriteToIni(const std::string& Section, TKIniFile& Ini) override;

    bool UseNumberingForCPTs = true;
};

// Puts a TPLReportSettings in place of the process-wide report settings unless they already are
// one (a second call changes nothing).
void InstallProductReportSettings();
// The process-wide report settings as the product's; Exception when they are not installed.
TPLReportSettings& ProductReportSettings();
