/*
 * Keeps a list of "name=value" version lines in memory, reads and writes it as a block between a
 * header and a footer line in text files, and compares two such lists. Lookups and changes go
 * through IndexOf, so module names match without regard to letter case. Reading replaces the list
 * and then renames old module names through the alias table that the constructor fills. One shared
 * instance serves the whole program and must be created before ProgramFileVersion is called.
 */
#include "MKFileVersion.h"

#include <algorithm>
#include <filesystem>

#include "MKDllErrors.h"
#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace {

const char* const kBlockReadError = "Error in reading Fileversion section";

// The name part of a "name=value" line: the text before the first "="; '' without one.
std::string NamePart(const std::string& line)
{
    std::size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

// Cuts at the first "=", so later ones stay in the value: "A=1=2" gives "1=2".
std::string ValuePart(const std::string& line)
{
    std::size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// Every occurrence of What in S replaced by With, ignoring letter case.
std::string ReplaceAllIgnoringCase(const std::string& S, const std::string& What, const std::string& With)
{
    // An empty What would be found at pos again and again without advancing, so the loop below
    // would never end.
    if (What.empty()) return S;
    std::string lower = LowerCaseAscii(S);
    std::string lowerWhat = LowerCaseAscii(What);
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        // Hits are found in the lowered copy but cut from S, which works because lowering ASCII
        // letters keeps every position.
        std::size_t hit = lower.find(lowerWhat, pos);
        if (hit == std::string::npos) break;
        out.append(S, pos, hit - pos);
        out += With;
        pos = hit + What.size();
    }
    out.append(S, pos, std::string::npos);
    return out;
}

// Owns the program-wide object; it stays null until CreateProgramFileVersion runs and is null
// again after FreeProgramFileVersion.
std::unique_ptr<TKFileVersion>& Instance()
{
    static std::unique_ptr<TKFileVersion> instance;
    return instance;
}

} // namespace

TKFileVersion::TKFileVersion()
{
    InitAliases();
}

// Returns the first match, so of two lines with the same name the later one is never reached.
// Lines without "=" are skipped.
int TKFileVersion::IndexOf(const std::string& Module) const
{
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        std::size_t eq = Lines[i].find('=');
        if (eq != std::string::npos && SameTextAscii(Lines[i].substr(0, eq), Module))
            return static_cast<int>(i);
    }
    return -1;
}

bool TKFileVersion::HasModule(const std::string& Module) const
{
    return IndexOf(Module) >= 0;
}

// Gives -1 for an unknown module, which Compare relies on to rank a missing module below any
// version from 0 up.
int TKFileVersion::GetVersion(const std::string& Module) const
{
    int i = IndexOf(Module);
    if (i < 0) return -1;
    return StrToInt(ValuePart(Lines[static_cast<std::size_t>(i)]));
}

std::string TKFileVersion::GetVersionText(const std::string& Module) const
{
    int i = IndexOf(Module);
    return i < 0 ? std::string() : ValuePart(Lines[static_cast<std::size_t>(i)]);
}

void TKFileVersion::SetVersion(const std::string& Module, int Number)
{
    SetVersionText(Module, std::to_string(Number));
}

// An empty Text removes the module's line. An existing line keeps its place and the spelling of
// its name; a new module goes to the end.
void TKFileVersion::SetVersionText(const std::string& Module, const std::string& Text)
{
    int i = IndexOf(Module);
    if (Text.empty()) {
        if (i >= 0) Lines.erase(Lines.begin() + i);
        return;
    }
    if (i >= 0)
        Lines[static_cast<std::size_t>(i)] = NamePart(Lines[static_cast<std::size_t>(i)]) + "=" + Text;
    else
        Lines.push_back(Module + "=" + Text);
}

// Expects the reader to stand just after the header line. Collects lines up to the footer or the
// end of the file; a line at which the file ends is not kept.
void TKFileVersion::ReadBlock(TKTextReader& F)
{
    std::vector<std::string> lines;
    if (!F.Eof()) {
        std::string line = F.ReadLine();
        while (Trim(line) != Footer && !F.Eof()) {
            lines.push_back(line);
            line = F.ReadLine();
        }
    }
    // The list is replaced before the check for an empty block, so after the exception the old
    // lines are gone.
    Lines = std::move(lines);
    ApplyAliases();
    if (Lines.empty()) throw EFileVersionError(kBlockReadError);
}

void TKFileVersion::WriteToFile(TKTextWriter& F) const
{
    F.WriteLine(Header);
    for (const auto& line : Lines)
        F.WriteLine(line);
    F.WriteLine(Footer);
    F.WriteLine();
}

// Writes a complete block holding a single module. The lookup comes first, so an unknown module
// raises before anything is written.
void TKFileVersion::WriteModuleToFile(TKTextWriter& F, const std::string& Module) const
{
    int i = IndexOf(Module);
    if (i < 0)
        throw EFileVersionError("List index out of range: the version block has no line for \"" + Module +
                                "\"");
    F.WriteLine(Header);
    F.WriteLine(Lines[static_cast<std::size_t>(i)]);
    F.WriteLine(Footer);
    F.WriteLine();
}

void TKFileVersion::LoadFromFile(const std::string& FileName)
{
    // The block stands at the top: its first part tells, however large the file is.
    TKTextReader F = OpenTextFileLimited(FileName, kVersionBlockSearchBytes, true);
    ReadFromFile(F);
}

// Starts from the top wherever the reader stood. Without a header the list is left empty and
// nothing is raised; a header followed by no lines raises EFileVersionError in ReadBlock.
void TKFileVersion::ReadFromFile(TKTextReader& F)
{
    Lines.clear();
    F.Rewind();
    bool found = false;
    while (!F.Eof()) {
        std::string line = F.ReadLine();
        if (F.Eof()) break; // the line at which the file ended is not examined
        if (Trim(line) == Header) {
            found = true;
            break;
        }
    }
    if (found && !F.Eof()) ReadBlock(F);
}

// Returns 1 when Other is newer in at least one module, even if it is older in others; else -1
// when this list is newer somewhere, else 0. With A=720, B=100 here and only A=730 in Other, B
// counts as newer here (100 against -1), yet the result is 1. Modules found only in Other are not
// looked at.
int TKFileVersion::Compare(const TKFileVersion& Other) const
{
    bool otherNewer = false;
    bool thisNewer = false;
    for (const auto& line : Lines) {
        int v = StrToInt(ValuePart(line));
        int w = Other.GetVersion(NamePart(line));
        if (v < w) otherNewer = true;
        if (v > w) thisNewer = true;
    }
    if (otherNewer) return 1;
    if (thisNewer) return -1;
    return 0;
}

void TKFileVersion::AddFileVersion(const std::string& FileName)
{
    AddFileVersion(FileName, FileName);
}

void TKFileVersion::AddFileVersion(const std::string& Module, const std::string& FileName)
{
    std::string ext = LowerCaseAscii(ExtractFileExt(FileName));
    std::string text;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The running program is also recognised by its resolved path, since its file need not end in
    // ".exe". When the link cannot be read, the extension alone decides.
    bool isProgram = ext == ".exe" || (!ec && std::filesystem::weakly_canonical(FileName, ec) ==
                                                  std::filesystem::weakly_canonical(self));
    if (isProgram) {
        text = GetProductVersionText(FileName);
    } else if (ext == ".dll" || ext == ".so" || LowerCaseAscii(FileName).find(".so.") != std::string::npos) {
        try {
            text = GetDllFileVersion(FileName);
        } catch (const EDllWindowsError&) {
            text.clear(); // a library without version information
        }
    }
    // Text is still empty for other file types and for files without a version, and then this call
    // removes any line the module had.
    SetVersionText(Module, text);
}

void TKFileVersion::AddAlias(const std::string& Module, const std::string& Alias)
{
    Aliases.push_back(TAlias{Module, Alias});
}

// Clears first, so a repeated call does not double the entries, but it also drops aliases added
// since.
void TKFileVersion::InitAliases()
{
    Aliases.clear();
    AddAlias("Talusix", "Talusor");
    AddAlias("Zakix", "Zakform");
    AddAlias("Kolvix", "Conduvar");
    AddAlias("Wandix", "Wandrel");
    AddAlias("Tressix", "Grovara");
    AddAlias("Pylorix", "Pylora");
}

std::string TKFileVersion::GetAlias(const std::string& Module) const
{
    std::string alias;
    // The loop runs on after a match, so a later entry for the same module overrides an earlier
    // one.
    for (const auto& a : Aliases)
        if (SameTextAscii(a.Module, Module)) alias = a.Alias;
    return alias;
}

void TKFileVersion::ApplyAliases()
{
    if (Lines.empty() || Aliases.empty()) return;
    for (auto& line : Lines) {
        std::string name = NamePart(line);
        std::string alias = GetAlias(name);
        // The "=" is part of the searched text, so the name is replaced and the value kept:
        // "talusix=720" becomes "Talusor=720".
        if (!alias.empty()) line = ReplaceAllIgnoringCase(line, name + "=", alias + "=");
    }
}

// Replaces and destroys an existing instance, so references obtained earlier from
// ProgramFileVersion become invalid.
void CreateProgramFileVersion()
{
    Instance() = std::make_unique<TKFileVersion>();
}

void FreeProgramFileVersion()
{
    Instance().reset();
}

bool HasProgramFileVersion()
{
    return Instance() != nullptr;
}

TKFileVersion& ProgramFileVersion()
{
    if (!Instance()) throw Exception("The program's version block has not been created.");
    return *Instance();
}
