// The program's command line: switches ("/b", compared ignoring case), name=value switches
// ("/MW=800", the name compared with case) and the file argument (the first argument that is no
// switch). Since an absolute path begins with "/" too, an argument is a switch only when it
// begins with "/", holds no second "/" before a "=" and names no existing file or folder.
//
//   "/b"    batch mode; with a file argument a batch run with argument, else without
//   "/p"    show the batch progress          "/cmi"  ask before running a second instance
//   "/rt"   export each report as text       "/rp"   export each report as PDF
//   "/dsp"  decimal separator "."            "/dsc"  decimal separator "," (wins over /dsp)
//   "/MW=n", "/MH=n"  window size limits     "/NS"   no splash screen
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TKCommandLine {
public:
    TKCommandLine() = default;
    // The arguments without the program name.
    explicit TKCommandLine(std::vector<std::string> Arguments);
    static TKCommandLine FromMain(int argc, const char* const* argv);
    // The program's own arguments (SetCommandLineArguments, MKWinUtils.h).
    static TKCommandLine FromProcess();

    const std::vector<std::string>& Arguments() const { return arguments_; }
    static bool IsSwitch(const std::string& Argument);
    // The first non-empty argument that is no switch; '' when none.
    std::string GetFileName() const;
    bool HasSwitch(const std::string& Switch) const;
    // The text after the first "=" of the first argument beginning with Name + "=".
    std::optional<std::string> GetValue(const std::string& Name) const;

    // ---- What the program reads from it ----
    bool IsBatch() const { return HasSwitch("/b"); }
    bool IsBatchWithArgument() const { return IsBatch() && !GetFileName().empty(); }
    bool ShowProgress() const { return HasSwitch("/p"); }
    bool ExportText() const { return HasSwitch("/rt"); }
    bool ExportPdf() const { return HasSwitch("/rp"); }
    bool AskSecondInstance() const { return HasSwitch("/cmi"); }
    bool NoSplash() const { return HasSwitch("/NS") || IsBatch(); }
    // 0 the system's, 1 "." ("/dsp"), 2 "," ("/dsc", checked last).
    std::uint8_t DecimalSeparatorOption() const;
    // In batch mode 1 for "/rt", else 2 for "/rp", else 0; 0 outside batch mode.
    std::uint8_t ReportExportKind() const;

private:
    std::vector<std::string> arguments_;
};
