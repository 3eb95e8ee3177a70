#include "MKCommandLine.h"

#include <filesystem>

#include "MKUtils.h"
#include "MKWinUtils.h"

TKCommandLine::TKCommandLine(std::vector<std::string> Arguments) : arguments_(std::move(Arguments)) {}

TKCommandLine TKCommandLine::FromMain(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i] ? argv[i] : "");
    return TKCommandLine(std::move(args));
}

TKCommandLine TKCommandLine::FromProcess()
{
    const std::vector<std::string>& args = GetCommandLineArguments();
    if (args.empty()) return TKCommandLine();
    return TKCommandLine(std::vector<std::string>(args.begin() + 1, args.end()));
}

bool TKCommandLine::IsSwitch(const std::string& Argument)
{
    if (Argument.size() < 2 || Argument[0] != '/') return false;
    // An absolute path also begins with "/": a switch holds no second "/" (before a "=" value)
    // and does not name an existing file or folder.
    const std::string name = Argument.substr(0, Argument.find('='));
    if (name.find('/', 1) != std::string::npos) return false;
    std::error_code ec;
    return !std::filesystem::exists(Argument, ec);
}

std::string TKCommandLine::GetFileName() const
{
    for (const std::string& a : arguments_)
        if (!a.empty() && !IsSwitch(a)) return a;
    return std::string();
}

bool TKCommandLine::HasSwitch(const std::string& Switch) const
{
    for (const std::string& a : arguments_)
        if (SameTextAscii(a, Switch)) return true;
    return false;
}

std::optional<std::string> TKCommandLine::GetValue(const std::string& Name) const
{
    const std::string prefix = Name + "=";
    for (const std::string& a : arguments_)
        if (a.compare(0, prefix.size(), prefix) == 0) return a.substr(prefix.size());
    return std::nullopt;
}

std::uint8_t TKCommandLine::DecimalSeparatorOption() const
{
    std::uint8_t option = 0;
    if (HasSwitch("/dsp")) option = 1;
    if (HasSwitch("/dsc")) option = 2;
    return option;
}

std::uint8_t TKCommandLine::ReportExportKind() const
{
    if (!IsBatch()) return 0;
    if (ExportText()) return 1;
    if (ExportPdf()) return 2;
    return 0;
}
