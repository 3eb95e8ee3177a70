/*
 * Keeps the process-wide record of the open project and derives the names of its companion files
 * from the input file's name. Output, dump and log names are computed on every call, whereas
 * SettingsFileName is stored and follows a new input name here only through
 * UpdateSettingsFileName. It must therefore be up to date before LoadInputAndSettingsLines reads
 * both files. CreateGlobals has to run before Globals, which raises an exception otherwise. The
 * static functions examine the installation or a file's version block without using the instance.
 */
#include "MKGlobals.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fnmatch.h>

#include "MKFileUtils.h"
#include "MKFileVersion.h"
#include "MKLanguage.h"
#include "MKProjectFiles.h"
#include "MKNumbers.h"
#include "MKRegistry.h"
#include "MKStrings.h"
#include "MKFileLimits.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"

namespace fs = std::filesystem;

namespace {

const char* const KnownProducts[] = {"Talusor", "Zakform", "Conduvar", "Wandrel", "Pylora", "Grovara"};

// Cuts the extension off by its length, dot included: "Case 1.PLI" loses four characters and
// becomes "Case 1" plus Ext. A name without extension loses nothing and just gets Ext appended.
std::string ChangeExtension(const std::string& FileName, const std::string& Ext)
{
    std::string ext = ExtractFileExt(FileName);
    return FileName.substr(0, FileName.size() - ext.size()) + Ext;
}

std::vector<std::string> ReadAllLines(const std::string& FileName, const TKFileKind& Kind)
{
    TKTextReader F = OpenTextFile(FileName, Kind);
    std::vector<std::string> lines;
    while (!F.Eof())
        lines.push_back(F.ReadLine());
    return lines;
}

bool FileExists(const std::string& FileName)
{
    // With the error_code overload an unreadable path counts as missing instead of raising; a
    // directory does not count as a file either.
    std::error_code ec;
    return !FileName.empty() && fs::is_regular_file(FileName, ec);
}

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of other source files.
std::unique_ptr<TKGlobals>& Instance()
{
    static std::unique_ptr<TKGlobals> instance;
    return instance;
}

} // namespace

void TKGlobals::SetInputFileName(const std::string& FileName)
{
    // A refused name leaves the previous input file in place.
    if (LowerCaseAscii(ExtractFileExt(FileName)) == ".geo")
        return; // planar geometry files are never the input
    InputFileName = FileName;
}

std::string TKGlobals::GetBaseFileName() const
{
    if (InputFileName.empty()) return {};
    return ChangeExtension(InputFileName, "");
}

std::string TKGlobals::GetOutputFileName() const
{
    if (InputFileName.empty()) return {};
    return TKProjectFiles(InputFileName).Output().string();
}

std::string TKGlobals::GetDumpFileName() const
{
    if (InputFileName.empty()) return {};
    return TKProjectFiles(InputFileName).Dump().string();
}

void TKGlobals::UpdateSettingsFileName()
{
    std::string name = MakeSettingsFileName(InputFileName);
    // The disk is searched only while opening; otherwise the derived name stands even though no
    // such file exists yet.
    if (Opening && !name.empty() && !FileExists(name)) {
        // Written on a system that ignores letter case, the file may differ from the derived
        // name in case only.
        fs::path path(name);
        if (auto same = FindFileIgnoringCase(path.parent_path().empty() ? "." : path.parent_path(),
                                             path.filename().string());
            same && FileExists(same->string())) {
            // A name given without a folder was searched for in ".", and is stored without a
            // folder again.
            name = path.parent_path().empty() ? same->filename().string() : same->string();
        } else {
            // Tried only after the case-insensitive search has failed, so "Case 1.pls" wins over
            // "Case 1.set" when both exist. If this finds nothing either, the derived name is
            // kept.
            fs::path old(GetBaseFileName() + ".set");
            if (auto set = FindFileIgnoringCase(old.parent_path().empty() ? "." : old.parent_path(),
                                                old.filename().string());
                set && FileExists(set->string()))
                name = old.parent_path().empty() ? set->filename().string() : set->string();
        }
    }
    SettingsFileName = name;
}

std::string TKGlobals::GetLogFileName() const
{
    // Unlike the other derived names this one is not empty without an input file.
    if (InputFileName.empty()) return ".log";
    return ProjectLogOf(InputFileName).string();
}

std::string TKGlobals::GetProjectFileName(TKFileRole Role) const
{
    if (InputFileName.empty()) return {};
    return TKProjectFiles(InputFileName).Of(Role).string();
}

void TKGlobals::SetModified(bool Value)
{
    Modified = Value;
    // Clearing Modified leaves this flag set, so it still tells that something changed earlier.
    if (Value) ChangedSinceOpened = true;
}

void TKGlobals::LoadInputAndSettingsLines()
{
    // Both files are read into locals and moved to the members last, so an exception from either
    // read leaves the old pair of lists intact.
    std::vector<std::string> input = ReadAllLines(InputFileName, InputFileKind());
    if (!RemoveLinesBeforeData(input))
        throw EGlobalsError("The input file \"" + InputFileName + "\" has no line \"" +
                            std::string(kBeginningOfDataMarker) + "\" before its data.");
    std::vector<std::string> settings = ReadAllLines(SettingsFileName, file_kinds::Settings);
    InputLines = std::move(input);
    SettingsLines = std::move(settings);
}

std::string TKGlobals::FindTutorialFile(const std::string& Folder, const std::string& Extension)
{
    std::string folder = Folder;
    // The size test keeps a lone "/" from being stripped to nothing; "/data/app//" becomes
    // "/data/app".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::string P = folder + "/Tutorials/";
    for (const std::string& first : {"demo-1." + Extension, "tutorial-1." + Extension})
        if (auto found = FindFileIgnoringCase(P, first); found && FileExists(found->string()))
            return P + found->filename().string();

    std::error_code ec;
    std::vector<std::string> names;
    fs::directory_iterator it(P, ec);
    if (ec) return {};
    for (const auto& entry : it) {
        std::error_code sec;
        if (entry.is_regular_file(sec)) names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting makes the choice repeatable. The order is by
    // character code: "demo-10" comes before "demo-2".
    std::sort(names.begin(), names.end());
    // The pattern is the outer loop, so a "demo*" file wins over a "tutorial*" file wherever their
    // names sort.
    for (const std::string& pattern : {"demo*." + Extension, "tutorial*." + Extension, "*." + Extension})
        for (const auto& name : names)
            if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return P + name;
    return {};
}

std::string TKGlobals::GetCommonFilesFolder()
{
    try {
        TKRegistry reg(TKRegistryRoot::LocalMachine);
        if (!reg.OpenKeyReadOnly("Software\\Quenlar\\Path")) return {};
        std::string root = reg.ReadStringDefault("Last Root folder", "");
        reg.CloseKey();
        // Adds the separator only when it is missing: "/data" and "/data/" both give "/data/Common
        // Files".
        if (root.empty() || root.back() != '/') root += '/';
        return root + "Common Files";
    } catch (const ERegistryException&) {
        return {};
    }
}

std::string TKGlobals::GetSplashFileName(const std::string& ExeName)
{
    return ChangeExtension(ExeName, "") + "Splash.jpg";
}

bool TKGlobals::IsKnownProduct()
{
    std::string product = LowerCaseAscii(VersionInfo().GetProductName());
    // rfind with position 0 can match at the start only, which makes it a prefix test; both sides
    // are lower-cased first.
    return std::any_of(std::begin(KnownProducts), std::end(KnownProducts),
                       [&](const char* name) { return product.rfind(LowerCaseAscii(name), 0) == 0; });
}

// Accepts a file by its own module's line, or by the alternative module's line when Input allows
// that. Output is reset first, so nothing from an earlier check remains. IsNewer is determined
// only for the program's own files; an accepted alternative gets a warning instead.
bool TKGlobals::CheckVersionBlock(const TKVersionBlockInputRec& Input, TKVersionBlockOutputRec& Output)
{
    Output = TKVersionBlockOutputRec{};
    bool result = false;
    try {
        TKFileVersion block;
        block.LoadFromFile(Input.FileName);
        if (block.GetCount() == 0) {
            Output.ErrorText = UIText(SKVersionBlockMissing);
        } else if (block.GetVersion(Input.Module) >= 0) {
            Output.IsNewer = ProgramFileVersion().Compare(block) > 0;
            result = true;
        } else if (!Input.AllowAlternative) {
            // No specific reason is given here; ErrorText will hold just the general "not valid"
            // message.
            result = false;
        } else if (block.GetVersion(Input.AlternativeModule) < 0) {
            Output.ErrorText = FormatPoint(UIText(SKVersionWrongModule), {Input.Module});
        } else {
            Output.UsedAlternative = true;
            Output.WarningText = FormatPoint(UIText(SKVersionOtherApplication), {Input.FileName});
            result = true;
        }
        // The general message follows any specific one, separated by a blank.
        if (!result) {
            if (!Output.ErrorText.empty()) Output.ErrorText += ' ';
            Output.ErrorText += FormatPoint(UIText(SKVersionFileNotValid), {Input.FileName});
        }
    } catch (const std::exception& e) {
        Output.ErrorText = UIText(SKVersionBlockIncorrect) + e.what();
        result = false;
    }
    return result;
}

void CreateGlobals()
{
    // A second call destroys the earlier instance, so references obtained from Globals before it
    // must not be used any more.
    Instance() = std::make_unique<TKGlobals>();
}

void FreeGlobals()
{
    Instance().reset();
}

bool HasGlobals()
{
    return Instance() != nullptr;
}

TKGlobals& Globals()
{
    if (!Instance()) throw Exception("The process globals have not been created.");
    return *Instance();
}
