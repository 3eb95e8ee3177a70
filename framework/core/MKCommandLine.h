// The program's command line: switches ("/b", compared ignoring case), name=value switches
// ("/MW=800", the name compared with case) and the file argument. Only the program's own switches
// (the list below) are switches. Since an absolute path begins with "/" too, any other argument
// is a path when it does not begin with "/", names an existing file or folder, or holds a second
// "/" ("/data/site"); what is left ("/xyz") is an unknown switch, except when it is the only
// argument besides the switches: then it is the file argument, a missing path right below "/".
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
    // One of the program's switches (the list above; "/MW=" and "/MH=" with a value).
    static bool IsSwitch(const std::string& Argument);
    // The file argument (see above); '' when none.
    std::string GetFileName() const;
    // The arguments that look like switches but are none of the program's, in order.
    std::vector<std::string> UnknownSwitches() const;
    // "Unknown switch "/xyz"." and the list of the program's switches; '' when there is none.
    std::string UnknownSwitchMessage() const;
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
