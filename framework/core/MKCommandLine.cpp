/*
 * Interprets the stored arguments anew at each query, so nothing is cached. GetFileName and
 * UnknownSwitches sort them by the same two tests, IsSwitch and then IsPathLike, and
 * UnknownSwitches asks GetFileName which leftover was taken as the file. The option getters at the
 * end rest on HasSwitch, so the order of the switches does not matter to them.
 */
#include "MKCommandLine.h"

#include <filesystem>

#include "MKUtils.h"
#include "MKWinUtils.h"

TKCommandLine::TKCommandLine(std::vector<std::string> Arguments) : arguments_(std::move(Arguments)) {}

TKCommandLine TKCommandLine::FromMain(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    // Starts behind the program name; a null entry becomes an empty argument, which the sorting
    // skips.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i] ? argv[i] : "");
    return TKCommandLine(std::move(args));
}

TKCommandLine TKCommandLine::FromProcess()
{
    const std::vector<std::string>& args = GetCommandLineArguments();
    // Without this check, begin() + 1 would step past the end of an empty list.
    if (args.empty()) return TKCommandLine();
    return TKCommandLine(std::vector<std::string>(args.begin() + 1, args.end()));
}

namespace {

// An argument beginning with "/" that is no switch is a path when it exists or holds a second "/".
bool IsPathLike(const std::string& Argument)
{
    if (Argument.empty() || Argument[0] != '/') return true;
    // Cut at the "=", so a "/" in a value does not count: "/xyz=a/b" is tested as "/xyz".
    const std::string name = Argument.substr(0, Argument.find('='));
    if (name.find('/', 1) != std::string::npos) return true;
    // With an error code, a failing lookup counts as not existing instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(Argument, ec);
}

} // namespace

bool TKCommandLine::IsSwitch(const std::string& Argument)
{
    static const char* const plain[] = {"/b", "/p", "/rt", "/rp", "/cmi", "/dsp", "/dsc", "/NS"};
    for (const char* s : plain)
        if (SameTextAscii(Argument, s)) return true;
    for (const char* s : {"/MW=", "/MH="})
        if (Argument.size() > 4 && Argument.compare(0, 4, s) == 0) return true;
    return false;
}

std::string TKCommandLine::GetFileName() const
{
    std::vector<const std::string*> others;
    for (const std::string& a : arguments_) {
        if (a.empty() || IsSwitch(a)) continue;
        if (IsPathLike(a)) return a;
        others.push_back(&a);
    }
    // Two or more leftovers are ambiguous, so none of them is taken as the file.
    return others.size() == 1 ? *others.front() : std::string();
}

std::vector<std::string> TKCommandLine::UnknownSwitches() const
{
    const std::string file = GetFileName();
    std::vector<std::string> unknown;
    bool fileSeen = false;
    for (const std::string& a : arguments_) {
        if (a.empty() || IsSwitch(a) || IsPathLike(a)) continue;
        // True only for a sole leftover that GetFileName took as the file; a path never gets this
        // far.
        if (!fileSeen && a == file) {
            fileSeen = true;
            continue;
        }
        unknown.push_back(a);
    }
    return unknown;
}

std::string TKCommandLine::UnknownSwitchMessage() const
{
    const std::vector<std::string> unknown = UnknownSwitches();
    if (unknown.empty()) return std::string();
    std::string names;
    for (const std::string& u : unknown)
        names += (names.empty() ? "\"" : ", \"") + u + "\"";
    return std::string(unknown.size() == 1 ? "Unknown switch " : "Unknown switches ") + names +
           ". The switches are /b, /p, /rt, /rp, /cmi, /dsp, /dsc, /NS, /MW=n and /MH=n.";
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
    // "/MW=" alone gives an empty text, not nullopt.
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
