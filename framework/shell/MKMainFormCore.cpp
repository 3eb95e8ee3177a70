// Start-up switches, the project file commands, the calculation frame, change tracking and
// recent files of the main window core. The batch runner is in MKMainFormBatch.cpp.
#include "MKMainFormCore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string_view>

#include <unistd.h>

#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKIniFile.h"
#include "MKLogFile.h"
#include "MKMainFormUtils.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKProjectFiles.h"
#include "MKLockedTempFiles.h"
#include "MKProjectLock.h"
#include "MKRegistry.h"
#include "MKReportSettings.h"
#include "MKShellStrings.h"
#include "MKTempFiles.h"
#include "MKTextFile.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& Name)
{
    std::error_code ec;
    return !Name.empty() && fs::exists(Name, ec);
}

// Opening a file that is not there says so, before anything reads it.
void RequireExistingFile(const std::string& FileName)
{
    if (!Exists(FileName)) throw Exception(FormatPoint(UIText(SKFileDoesNotExist), {"'" + FileName + "'"}));
}

} // namespace

bool IsProtectedFile(const std::string& FileName)
{
    std::error_code ec;
    const fs::file_status st = fs::status(FileName, ec);
    if (ec || !fs::exists(st)) return false;
    if (fs::is_directory(st)) return true;
    // The write bits are the file's read-only attribute: they bind root as well, whom access(2)
    // lets write anything.
    if ((st.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                                   fs::perms::others_write)) == fs::perms::none)
        return true;
    if (::access(FileName.c_str(), W_OK) != 0) return true;
    return fs::path(FileName).filename().string().rfind('.', 0) == 0; // hidden
}

namespace {

std::string LowerExt(const std::string& FileName)
{
    return LowerCaseAscii(ExtractFileExt(FileName));
}

// Puts the process globals' input (or settings) file name back when it goes, also on an exception.
class TNameRestorer {
public:
    explicit TNameRestorer(std::string& Name) : name_(Name), saved_(Name) {}
    ~TNameRestorer() { name_ = saved_; }
    TNameRestorer(const TNameRestorer&) = delete;
    TNameRestorer& operator=(const TNameRestorer&) = delete;

private:
    std::string& name_;
    std::string saved_;
};

// The lines of Text (UTF-8) as a reader of the file they would be written into reads them: in
// Windows-1252, a letter the file cannot hold stored as "?", the way a file writer stores names.
std::vector<std::string> LinesAsStored(const std::string& Text, const std::string& Name)
{
    TKTextReader F = TKTextReader::FromString(TKTextEncoding::Utf8ToWindows1252(Text, true), Name);
    std::vector<std::string> lines;
    while (!F.Eof())
        lines.push_back(F.ReadLine());
    return lines;
}

// Removes a temporary file when it goes.
class TTempFile {
public:
    explicit TTempFile(std::string Name) : name_(std::move(Name)) {}
    ~TTempFile() { RemoveFile(name_); }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

} // namespace

std::vector<std::string> ReadTextLines(const std::string& FileName, const TKFileKind& Kind)
{
    return ReadTextFileLines(FileName, Kind);
}

bool DumpInputMatches(TKBoundedFile& Dump, const std::vector<std::string>& Current)
{
    if (Current.empty()) return false;
    // The header's rule line that leads to the data, within the header.
    std::string line;
    bool found = false;
    while (!found && Dump.BytesTaken() <= kVersionBlockSearchBytes && Dump.ReadLine(line, 4096))
        found = !Dump.LineIsContinuation() && line.find(kBeginningOfDataMarker) != std::string::npos;
    if (!found) return false;
    // The line after it differs (it names the file); the others of the echo, up to the first
    // "[END OF INPUT DATA]", stand as the writer writes them now, and the end line is compared
    // as the writer's own. A line longer than any of the writer's cannot be one of them.
    if (!Dump.ReadLine(line, 4096) || SameTextAscii(line, kEndOfInputDataLine)) return false;
    std::size_t longest = 64;
    for (const std::string& l : Current)
        longest = std::max(longest, l.size());
    for (std::size_t i = 1;; ++i) {
        if (!Dump.ReadLine(line, longest)) return false;
        if (SameTextAscii(line, kEndOfInputDataLine)) return i + 1 == Current.size();
        if (i + 1 >= Current.size() || line.size() > longest) return false;
        if (TKTextEncoding::DecodeText(std::move(line)) != Current[i]) return false;
    }
}

TKMainFormCore::TKMainFormCore(TKUserInterface& UI) : ui_(UI)
{
    if (HasVersionInfo()) ProductName = VersionInfo().GetProductName();
    if (ProductName.empty()) ProductName = "Pylora";
    RecentFiles.assign(kRecentFileCount, std::string());
    BatchLog.OnFailure = [this](const std::string& Line, const std::string& InputFileName) {
        pendingFailures_.push_back({Line, InputFileName});
    };
}

TKMainFormCore::~TKMainFormCore() = default;

// ---- Start-up ----------------------------------------------------------------------------------

void TKMainFormCore::ParseCommandLine(const TKCommandLine& CommandLine)
{
    commandLine_ = CommandLine;
    SetBatchProcessing(false);
    if (commandLine_.IsBatch()) {
        if (commandLine_.IsBatchWithArgument())
            batchWithArgument_ = true;
        else
            batchWithoutArgument_ = true;
    }
    if (HasProgramSettings()) {
        // The process-wide separator of numbers shown to the user follows the option from here on.
        ProgramSettings().DecimalSeparatorOption = commandLine_.DecimalSeparatorOption();
        SetDecimalSeparator(ProgramSettings().GetDecimalSeparator());
    }
    ReportExportKind = commandLine_.ReportExportKind();
    SaveBeforeCalculationAllowed = !batchWithArgument_;
    ShowProgressWindow = commandLine_.ShowProgress() || !IsBatchProcessing();
}

void TKMainFormCore::SetBatchProcessing(bool Value)
{
    if (Value) throw EKMainFormException(UIText(SKInternalBatchFlag));
    batchWithoutArgument_ = false;
    batchWithArgument_ = false;
}

void TKMainFormCore::RegisterCompanionExtensions()
{
    std::string ext = LowerCaseAscii(DefaultExtension);
    AddCompanionExtension(ext);
    if (ext.size() == 4) {
        ext[3] = 'o';
        AddCompanionExtension(ext);
    }
    AddCompanionExtension(".log");
}

void TKMainFormCore::AddCompanionExtension(const std::string& Ext)
{
    const std::string ext = LowerCaseAscii(Trim(Ext));
    if (ext.size() != 4 || ext[0] != '.') return;
    for (std::size_t i = 1; i < 4; ++i) {
        const unsigned char c = static_cast<unsigned char>(ext[i]);
        const bool ok = std::isalpha(c) || c == '_' || (i > 1 && std::isdigit(c));
        if (!ok) return;
    }
    std::erase_if(companionExtensions_, [&](const std::string& e) { return SameTextAscii(e, ext); });
    companionExtensions_.insert(companionExtensions_.begin(), ext);
}

bool TKMainFormCore::IsCompanionFile(const std::string& FileName) const
{
    const std::string ext = ExtractFileExt(FileName);
    return std::any_of(companionExtensions_.begin(), companionExtensions_.end(),
                       [&](const std::string& e) { return SameTextAscii(e, ext); });
}

// ---- Project file commands ---------------------------------------------------------------------

bool TKMainFormCore::WriteInputFile()
{
    return false;
}

bool TKMainFormCore::WriteSettingsFile()
{
    // The file holds the settings of now and nothing older; its old content is replaced by
    // rename, never deleted first.
    WriteSettingsFileTo(Globals().SettingsFileName);
    return true;
}

void TKMainFormCore::WriteSettingsFileTo(const std::string& FileName)
{
    TKIniFile ini = TKIniFile::FromText(std::string());
    WriteSettingsToIni(ini);
    TKTextWriter F = TKTextWriter::CreateFile(FileName);
    F.SetMaxBytes(kMaxSettingsFileBytes); // no file its reader refuses
    F.Write(ini.Text());
    F.Commit();
}

void TKMainFormCore::WriteSettingsToIni(TKIniFile& Ini)
{
    if (HasReportDocument && HasGlobalReportSettings()) GlobalReportSettings().WriteToIni("Report", Ini);
}

bool TKMainFormCore::WriteProjectFiles(const std::string& CopiedFrom)
{
    TKGlobals& g = Globals();
    // No file of another project is written: a project is not saved under a name that differs
    // from another's in letter case only (their input and settings files are one on many file
    // systems), nor under a new name whose results and companions would be another's.
    const bool renamed = !CopiedFrom.empty() && CopiedFrom != g.InputFileName;
    if (const std::string clash = ResultsClash(g.InputFileName, nullptr, "the project is not saved.", !renamed);
        !clash.empty())
        throw EKMainFormException(clash);
    // One save or run of a project at a time: another program's save between our renames would
    // leave one program's input file beside the other's settings file. A batch run shares the
    // lock it holds for the project it calculates.
    TKProjectLock lock;
    if (!fs::path(g.InputFileName).filename().empty() && !lock.Acquire(g.InputFileName, TKLockPurpose::Save, this))
        throw EProjectLockError(lock.BusyMessage());
    CleanUpProjectTempFiles();
    // The input file and its settings file are replaced together: both, or neither.
    if (g.SettingsFileName.empty()) g.UpdateSettingsFileName();
    std::vector<fs::path> members{g.InputFileName, g.SettingsFileName};
    const TKProjectFiles target(g.InputFileName);
    // Save As onto another project's name: that name's results and companions are the set's too.
    const bool replacesAnother = !CopiedFrom.empty() && !TKProjectFiles(CopiedFrom).SharesResultsWith(target);
    if (replacesAnother) {
        std::vector<fs::path> others;
        try {
            others = target.Results();
        } catch (const EFileNameError&) {
        }
        for (const TKFileRole role : SaveAsCompanions)
            others.push_back(target.Of(role));
        for (const fs::path& f : others)
            if (std::find(members.begin(), members.end(), f) == members.end()) members.push_back(f);
    }
    TKFileSet files(members);
    if (replacesAnother) files.RemoveUnwritten();
    if (!WriteInputFile()) return false;
    WriteSettingsFile();
    if (replacesAnother) TKProjectFiles(CopiedFrom).CopyCompanionsInto(files, target, SaveAsCompanions);
    files.Commit();
    if (replacesAnother) AfterCompanionsCopied(TKProjectFiles(CopiedFrom), target);
    return true;
}

void TKMainFormCore::AfterCompanionsCopied(const TKProjectFiles&, const TKProjectFiles&) {}

void TKMainFormCore::CleanUpProjectTempFiles() const
{
    const std::string& input = Globals().InputFileName;
    if (fs::path(input).filename().empty()) return;
    std::vector<fs::path> others{MakeSettingsFileName(input)};
    const std::string base = fs::path(input).replace_extension().string();
    for (const std::string& ext : companionExtensions_)
        others.emplace_back(base + ext);
    try {
        for (const fs::path& f : TKProjectFiles(input).OwnFiles())
            if (std::find(others.begin(), others.end(), f) == others.end()) others.push_back(f);
    } catch (const EFileNameError&) {
        // An extension too short to derive names from: its registered companions only.
    }
    CleanUpTempFiles(input, others);
    // The lock files that killed saves and runs of projects in this folder left: each goes with
    // the lock taken and given up here, unless its project is busy now.
    const std::string lockTail = LowerCaseAscii(DefaultExtension) + ".lock";
    std::error_code ec;
    const fs::path folder = fs::path(input).has_parent_path() ? fs::path(input).parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= lockTail.size() + 1 || name[0] != '.' ||
            LowerCaseAscii(name.substr(name.size() - lockTail.size())) != lockTail)
            continue;
        const fs::path project = it->path().parent_path() / name.substr(1, name.size() - 6);
        if (fs::path(TKProjectLock::LockFileName(project.string())).filename() != name) continue;
        TKProjectLock stale;
        if (stale.Acquire(project.string())) stale.Release();
    }
}

bool TKMainFormCore::SaveProject()
{
    if (!WriteProjectFiles()) return false;
    if (ChangeTrackingByComparison) StoreSavedStateLines();
    Globals().SetModified(false);
    Globals().IsNewFile = false;
    return true;
}

void TKMainFormCore::GetProjectExtensions(std::vector<std::string>& List) const
{
    List.clear();
    List.push_back(LowerCaseAscii(DefaultExtension));
}

bool TKMainFormCore::ImportsWithoutVersionBlock(const std::string&) const
{
    return false;
}

bool TKMainFormCore::QuerySaveProject()
{
    if (ClosingAll) return true;
    if (!Globals().InputFileName.empty() && IsProjectModified() && !IsBatchProcessing()) {
        switch (ui_.Ask(SaveQuestionText(), TKMessageKind::Confirmation, TKAnswers::YesNoCancel, TKAnswer::Yes)) {
        case TKAnswer::Yes:
            SaveProjectFile();
            return !IsProjectModified();
        case TKAnswer::No:
            return true;
        default:
            return false;
        }
    }
    return true;
}

std::string TKMainFormCore::SaveQuestionText() const
{
    const std::string name = fs::path(Globals().InputFileName).stem().string();
    return FormatPoint(UIText(SKSaveChanges), {DoubleAmpersands(name)});
}

bool TKMainFormCore::FileNew()
{
    if (ProjectOpen && !CloseProject()) {
        UpdateCaption();
        return false;
    }
    ui_.ProcessEvents();
    if (!ProjectOpen) CreateNewProject();
    bool result = false;
    if (ProjectOpen) {
        AfterProjectOpened();
        result = true;
    }
    UpdateCaption();
    return result;
}

bool TKMainFormCore::CloseProject()
{
    // A page that refuses its input keeps the project open (and the page its typed values);
    // otherwise the question sees what the pages hold.
    if (!CommitChildEdits()) return false;
    if (!QuerySaveProject()) return false;
    ClosingAll = true;
    try {
        CloseChildWindows();
    } catch (...) {
        ClosingAll = false;
        throw;
    }
    ClosingAll = false;
    ClearProjectData();
    ++projectGeneration_;
    Globals().ClearInputFileName();
    Globals().SettingsFileName.clear();
    Globals().SetModified(false);
    ResultsOutdated = false;
    ProjectOpen = false;
    Globals().IsNewFile = false;
    ResetProjectSettings();
    UpdateProjectLabels();
    UpdateCaption();
    return true;
}

bool TKMainFormCore::ResetProject()
{
    ClearProjectData();
    return true;
}

void TKMainFormCore::ResetProjectSettings()
{
    if (HasGlobalReportSettings()) {
        GlobalReportSettings().Reset();
        try {
            GlobalReportSettings().ReadFromRegistry();
        } catch (const ERegistryException&) {
            // The user's settings file cannot be read: the report keeps its default settings, as
            // every preference does, and the start of the program has said so once.
            GlobalReportSettings().Reset();
        }
    }
    UpdateProjectLabels();
}

void TKMainFormCore::OpenProjectFile(const std::string& FileName)
{
    RequireExistingFile(FileName);
    // A project open until now goes with the reset: opened or not, the window holds another.
    if (ProjectOpen) ++projectGeneration_;
    if (!ResetProject()) return;
    ResetProjectSettings();
    std::string name = FileName;
    if (fs::path(name).parent_path().empty()) name = (fs::current_path() / name).string();
    TKGlobals& g = Globals();
    g.SetInputFileName(name);
    g.UpdateSettingsFileName();
    // A save that a kill cut short is finished or undone before the project is read. While
    // another program saves or calculates the project its own files are left to it; a lock file
    // that a killed one left goes with the lock taken here.
    // What a run killed before its commit left under its hidden names goes too. The project's
    // log stays: it belongs to the results beside it. A file whose files would be another
    // project's (TKProjectFiles::ClashingProject) is read and nothing beside it is touched.
    // An import owns no files: it touches none.
    if (!openingImport_ && ResultsClash(name).empty()) {
        TKProjectLock lock;
        const bool held = lock.Acquire(name, TKLockPurpose::Save, this);
        CleanUpProjectTempFiles();
        if (held) {
            try {
                RemoveRunFiles(TKProjectFiles(name));
            } catch (const EFileNameError&) {
            }
        }
    }
    if (ReadInputFile()) {
        g.Opening = true;
        try {
            g.UpdateSettingsFileName();
            SettingsReadError.clear();
            // A settings file that is refused is said: the project opens with the defaults.
            if (!ReadSettingsFile()) {
                const std::string text = FormatPoint(UIText(SKSettingsFileNotRead), {SettingsReadError});
                if (IsBatchProcessing())
                    AddReadMessage(text);
                else
                    ui_.ShowWarning(text);
            }
        } catch (...) {
            g.Opening = false;
            throw;
        }
        g.Opening = false;
        // The project as read is the saved state; what the open then changes is a change.
        if (ChangeTrackingByComparison) StoreSavedState();
        AfterProjectRead();
        UpdateProjectLabels();
        if (!IsBatchProcessing()) {
            AfterProjectOpened();
            AddRecentFile(g.InputFileName);
        }
        ProjectOpen = true;
        ++projectGeneration_;
    } else {
        ProjectOpen = false;
        g.ClearInputFileName();
        ClearProjectData();
    }
    if (!IsBatchProcessing()) {
        UpdateMenuState();
        UpdateCaption();
    }
}

bool TKMainFormCore::CheckInputFileVersion(const std::string& FileName, bool Interactive)
{
    TKVersionBlockInputRec in;
    in.FileName = FileName;
    in.Module = VersionModule;
    in.AlternativeModule = VersionAlternativeModule;
    in.AllowAlternative = VersionAllowAlternative;
    TKVersionBlockOutputRec out;
    bool result = TKGlobals::CheckVersionBlock(in, out);
    UsedAlternativeModule = out.UsedAlternative;
    if (result && !out.IsNewer) return true;
    if (result && out.IsNewer) {
        if (Interactive)
            return ui_.Ask(UIText(SKNewerVersion) + UIText(SKOpenAnyway), TKMessageKind::Confirmation,
                           TKAnswers::YesNo, TKAnswer::No) == TKAnswer::Yes;
        out.ErrorText = UIText(SKNewerVersion);
        result = false;
    }
    if (Interactive || IsBatchProcessing()) ReportReadProblem(FileName, Interactive, out.WarningText, out.ErrorText);
    return false;
}

void TKMainFormCore::ReportReadProblem(const std::string& FileName, bool Interactive, const std::string& Warning,
                                       const std::string& Error)
{
    Globals().SetInputFileName(FileName);
    std::string error = Error;
    if (Warning.empty() && error.empty()) error = UIText(SKUnexpectedReadError) + FileName;
    if (!error.empty()) {
        if (Interactive) {
            ui_.ShowError(error);
        } else {
            LogBatchFileFailure(FileName, true);
            ExitCode = kExitReadFailed;
        }
    } else if (Interactive) {
        ui_.ShowWarning(Warning);
    }
    try {
        TKLogFile::WriteLogFile(Globals().GetLogFileName(), error, Warning, false, false);
        LogWritten = true;
    } catch (const ELogFileWriteError& e) {
        if (Interactive) ui_.ShowError(e.what());
        BatchLog.Add(e.what());
    }
}

bool TKMainFormCore::ReadSettingsFile()
{
    if (HasReportDocument && HasGlobalReportSettings()) {
        try {
            GlobalReportSettings().ReadFromFile("Report", Globals().SettingsFileName);
        } catch (const std::exception& e) {
            SettingsReadError = e.what();
            return false;
        }
    }
    return true;
}

bool TKMainFormCore::CanSaveInPlace()
{
    if (Globals().IsNewFile) return false;
    const std::string base = Globals().GetBaseFileName();
    for (const std::string& ext : companionExtensions_)
        if (IsProtectedFile(base + ext)) return false;
    return true;
}

std::string TKMainFormCore::AskSaveFileName(const std::string&)
{
    return std::string();
}

bool TKMainFormCore::SaveProjectFileAs(const std::string& NewName)
{
    TKGlobals& g = Globals();
    std::string name = NewName.empty() ? AskSaveFileName(g.InputFileName) : NewName;
    if (name.empty()) return false;
    std::string ext = DefaultExtension;
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    name = EnsureExtension(name, ext);
    const std::string previous = g.InputFileName;
    g.SetInputFileName(name);
    std::string reason;
    if (!CheckFileWritable(name, reason)) {
        ui_.ShowError(reason);
        g.SetInputFileName(previous);
        return false;
    }
    const std::string previousSettings = g.SettingsFileName;
    g.UpdateSettingsFileName();
    bool written = false;
    try {
        written = WriteProjectFiles(previous);
    } catch (const std::exception& e) {
        ui_.ShowError(e.what());
        written = false;
    }
    if (written) {
        RefreshInputFileView();
        if (ChangeTrackingByComparison) StoreSavedStateLines();
        AddRecentFile(g.InputFileName);
        g.SetModified(false);
        g.IsNewFile = false;
    } else {
        // Nothing was written under the new name: the project keeps its old name.
        g.SetInputFileName(previous);
        g.SettingsFileName = previousSettings;
    }
    UpdateMenuState();
    UpdateCaption();
    return written;
}

bool TKMainFormCore::OpenProject(const std::string& FileName)
{
    LogWritten = false;
    HasReportWarnings = false;
    HasReportErrors = false;
    ReadMessages.clear();
    if (ProjectOpen && !CloseProject()) return false;
    ui_.ProcessEvents();
    if (ProjectOpen || FileName.empty()) return false;
    // A missing file is no damaged version block: the version check would read it first.
    RequireExistingFile(FileName);
    std::vector<std::string> extensions;
    GetProjectExtensions(extensions);
    const bool import =
        std::find(extensions.begin(), extensions.end(), LowerExt(FileName)) == extensions.end();
    // A file the product imports without a version block (CPT files) is not checked for one: its
    // reader says what it cannot take.
    if (!(import && ImportsWithoutVersionBlock(FileName)) && !CheckInputFileVersion(FileName, !IsBatchProcessing()))
        return false;
    if (import) Globals().IsNewFile = true;
    openingImport_ = import;
    try {
        OpenProjectFile(FileName);
    } catch (...) {
        openingImport_ = false;
        throw;
    }
    openingImport_ = false;
    if (import && ProjectOpen && !extensions.empty())
        Globals().SetInputFileName(fs::path(Globals().InputFileName).replace_extension(extensions[0]).string());
    return ProjectOpen;
}

void TKMainFormCore::CreateNewProject()
{
    if (!ResetProject()) return;
    ResetProjectSettings();
    EnsureCurrentDirectory((GetProgramFolder() / "x").string());
    TKGlobals& g = Globals();
    g.SetInputFileName(MakeNewProjectFileName());
    g.UpdateSettingsFileName();
    ProjectOpen = true;
    ++projectGeneration_;
    g.IsNewFile = true;
    if (ChangeTrackingByComparison) StoreSavedState();
}

bool TKMainFormCore::SaveProjectFile()
{
    if (IsBatchProcessing()) {
        if (CanSaveInPlace()) SaveProject();
        return true;
    }
    if (CanSaveInPlace()) {
        std::string reason;
        if (!CheckFileWritable(Globals().InputFileName, reason)) {
            ui_.ShowError(reason);
            return false;
        }
        const bool saved = SaveProject();
        if (saved) RefreshInputFileView();
        return saved;
    }
    Globals().SetModified(true);
    return SaveProjectFileAs();
}

std::string TKMainFormCore::MakeNewProjectFileName() const
{
    const std::string word = UIText(SKNewProjectName);
    for (int n = 1;; ++n) {
        const std::string name = word + std::to_string(n) + DefaultExtension;
        if (!Exists(name)) return name;
    }
}

bool TKMainFormCore::ConfirmOverwrite(const std::string& FileName)
{
    std::string ext = DefaultExtension;
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    const std::string name = EnsureExtension(FileName, ext);
    const std::string settings = MakeSettingsFileName(name);
    auto ask = [&](const std::string& Name) {
        return ui_.Ask(FormatPoint(UIText(SKReplaceFile), {DoubleAmpersands(Name)}), TKMessageKind::Warning,
                       TKAnswers::YesNo, TKAnswer::No) == TKAnswer::Yes;
    };
    if (AskOverwrite && Exists(name)) return ask(name);
    if (Exists(settings)) return ask(settings);
    return true;
}

std::string TKMainFormCore::GetCaption() const
{
    std::string caption = ProductName;
    const std::string& input = Globals().InputFileName;
    if (!input.empty()) {
        if (!CaptionModelText.empty()) caption += " *" + CaptionModelText + "*";
        caption += " - " + fs::path(ShortenPath(input, 40)).replace_extension().string();
    }
    return caption;
}

// ---- Calculation frame -------------------------------------------------------------------------

bool TKMainFormCore::PrepareCalculation()
{
    if (!CommitChildEdits()) return false;
    return SaveBeforeCalculation();
}

bool TKMainFormCore::SaveBeforeCalculation()
{
    if (!IsProjectModified()) return true;
    const int option = HasProgramSettings() ? ProgramSettings().SaveOnCalculation : 0;
    switch (option) {
    case 0:
        return SaveProjectFile();
    case 1: {
        AskOverwrite = false;
        bool saved = false;
        try {
            saved = SaveProjectFileAs();
        } catch (...) {
            AskOverwrite = true;
            throw;
        }
        AskOverwrite = true;
        return saved;
    }
    case 2:
        return true;
    default:
        return false;
    }
}

void TKMainFormCore::AddReadMessage(const std::string& Line)
{
    if (ReadMessages.empty())
        ReadMessages = Line;
    else
        ReadMessages += "\r\n" + Line;
}

// ---- Change tracking ---------------------------------------------------------------------------

std::vector<std::string> TKMainFormCore::LinesFromDataMarker(std::vector<std::string> Lines)
{
    RemoveLinesBeforeData(Lines);
    return Lines;
}

std::optional<std::uint64_t> TKMainFormCore::InputFingerprint()
{
    TKTextWriter print = TKTextWriter::ForFingerprint(Globals().InputFileName);
    if (!WriteInputFileTo(print)) return std::nullopt;
    // From the line of the data marker on: the header's date and time are left out.
    const std::string_view text = print.Text();
    std::size_t from = text.find(kBeginningOfDataMarker);
    if (from == std::string_view::npos) {
        from = 0;
    } else {
        const std::size_t lineStart = text.rfind('\n', from);
        from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    }
    // As the file stores it: letters its code page lacks are "?" there.
    const std::string data = TKTextEncoding::Utf8ToWindows1252(text.substr(from), true);
    return static_cast<std::uint64_t>(std::hash<std::string_view>{}(data)) ^ (static_cast<std::uint64_t>(data.size()) << 1);
}

std::vector<std::string> TKMainFormCore::CurrentInputLines()
{
    TKGlobals& g = Globals();
    // What the input file would hold, made in memory: a full temporary folder changes nothing.
    TKTextWriter image = TKTextWriter::ToMemory(g.InputFileName);
    if (WriteInputFileTo(image)) return LinesFromDataMarker(LinesAsStored(image.Text(), g.InputFileName));
    TTempFile temp(GetTempFileNameWithPrefix(fs::path(g.InputFileName).filename().string()));
    TNameRestorer restore(g.InputFileName);
    g.InputFileName = temp.Name();
    if (!WriteInputFile()) return {};
    return LinesFromDataMarker(ReadTextLines(temp.Name(), InputFileKind()));
}

std::vector<std::string> TKMainFormCore::CurrentSettingsLines()
{
    TKIniFile ini = TKIniFile::FromText(std::string());
    WriteSettingsToIni(ini);
    return LinesAsStored(ini.Text(), Globals().SettingsFileName);
}

bool TKMainFormCore::WriteInputFileTo(TKTextWriter&)
{
    return false;
}

bool TKMainFormCore::IsInputChangedSinceSave()
{
    // A state that cannot be compared counts as changed: the save question comes.
    try {
        // Asked again for the same input (Start, then Close): the answer stands, and the project
        // is not written whole again (seconds for a large one) where its fingerprint is the same.
        const std::optional<std::uint64_t> print = InputFingerprint();
        if (print && savedPrint_) return *print != *savedPrint_;
        if (print && savedCheck_.Known && savedCheck_.Print == *print) return savedCheck_.Changed;
        const bool changed = CurrentInputLines() != SavedInputLines;
        if (print) savedCheck_ = {true, *print, changed};
        return changed;
    } catch (const std::exception&) {
        return true;
    }
}

bool TKMainFormCore::AreSettingsChangedSinceSave()
{
    try {
        return CurrentSettingsLines() != SavedSettingsLines;
    } catch (const std::exception&) {
        return true;
    }
}

bool TKMainFormCore::IsProjectModified()
{
    if (ChangeTrackingByComparison) return IsInputChangedSinceSave() || AreSettingsChangedSinceSave();
    return Globals().Modified;
}

bool TKMainFormCore::AreResultsOutdated()
{
    if (ChangeTrackingByComparison) return !IsResultInputCurrent();
    return ResultsOutdated;
}

bool TKMainFormCore::IsResultFileVersionCurrent()
{
    const std::string version = HasVersionInfo() ? VersionInfo().GetFileVersion() : std::string();
    return TKMainFormUtils::IsResultFileVersionCurrent(GetResultsFileName(), version);
}

std::string TKMainFormCore::GetResultsFileName() const
{
    return Globals().InputFileName.empty() ? std::string() : Globals().GetDumpFileName();
}

bool TKMainFormCore::IsResultInputCurrent()
{
    const std::string results = GetResultsFileName();
    if (results.empty()) return false;
    // Asked again for the same dump and the same input (a click in the tree): the answer stands,
    // and neither the dump nor the input is read or written whole. The input is known by its
    // fingerprint where the product writes one, else by its lines.
    const std::optional<std::uint64_t> print = InputFingerprint();
    std::optional<std::vector<std::string>> current;
    auto sameInput = [&] {
        if (print) return resultCheck_.Print == print;
        if (!current) current = CurrentInputLines();
        return resultCheck_.Input == *current;
    };
    if (resultCheck_.Known && resultCheck_.File == results) {
        const std::optional<TKFileStamp> stamp = TKBoundedFile::StampOf(results);
        if (stamp && *stamp == resultCheck_.Stamp && sameInput()) return resultCheck_.Current;
    }
    // The dump is opened as every results dump is (a link refused, its size within its limit),
    // and only its input echo is read, line by line, up to the first line that differs.
    std::optional<TKBoundedFile> dump;
    try {
        dump = TKBoundedFile::OpenIfExists(results, ResultsFileKind());
    } catch (const std::exception&) {
        dump.reset();
    }
    if (!dump) {
        resultCheck_ = {};
        return false;
    }
    if (resultCheck_.Known && resultCheck_.File == results && resultCheck_.Stamp == dump->Stamp() && sameInput())
        return resultCheck_.Current;
    if (!current) current = CurrentInputLines();
    bool same = false;
    try {
        same = DumpInputMatches(*dump, *current);
    } catch (const std::exception&) {
        same = false;
    }
    // With a fingerprint the lines are not kept: they are as large as the project's file.
    if (print) current->clear();
    resultCheck_ = {true, results, dump->Stamp(), std::move(*current), print, same};
    return same;
}

void TKMainFormCore::NoteResultsOfCurrentInput()
{
    resultCheck_ = {};
    const std::string results = GetResultsFileName();
    if (results.empty()) return;
    std::optional<std::uint64_t> print;
    try {
        print = InputFingerprint();
    } catch (const std::exception&) {
        return;
    }
    const std::optional<TKFileStamp> stamp = TKBoundedFile::StampOf(results);
    if (!print || !stamp) return;
    resultCheck_ = {true, results, *stamp, {}, print, true};
}

bool TKMainFormCore::StoreSavedFingerprint()
{
    savedCheck_ = {};
    savedPrint_.reset();
    SavedInputLines.clear();
    std::optional<std::uint64_t> print;
    try {
        print = InputFingerprint();
        if (!print) return false;
        SavedSettingsLines = CurrentSettingsLines();
    } catch (const std::exception&) {
        SavedSettingsLines.clear();
        return false;
    }
    savedPrint_ = print;
    savedCheck_ = {true, *print, false};
    return true;
}

void TKMainFormCore::MarkOpenedStateChanged()
{
    savedCheck_ = {};
    savedPrint_.reset();
    SavedInputLines.clear();
    Globals().SetModified(true);
}

void TKMainFormCore::StoreSavedState()
{
    savedCheck_ = {};
    savedPrint_.reset();
    if (!SaveBeforeCalculationAllowed) return;
    if (fs::path(Globals().InputFileName).filename().empty()) return;
    // The input as its fingerprint where the product makes one: nothing of the file is kept.
    if (StoreSavedFingerprint()) return;
    try {
        SavedInputLines = CurrentInputLines();
        SavedSettingsLines = CurrentSettingsLines();
    } catch (const std::exception&) {
        // No state to compare with: the project counts as changed.
        SavedInputLines.clear();
        SavedSettingsLines.clear();
    }
}

void TKMainFormCore::StoreSavedStateLines()
{
    // Just saved: the fingerprint of what was written tells the saved state, and the file is not
    // read back.
    if (StoreSavedFingerprint()) return;
    TKGlobals& g = Globals();
    try {
        g.LoadInputAndSettingsLines();
    } catch (const std::exception&) {
        // A settings file that was not written: compare with what the writer gives now.
        SavedInputLines = LinesFromDataMarker(ReadTextLines(g.InputFileName, InputFileKind()));
        SavedSettingsLines = CurrentSettingsLines();
        return;
    }
    SavedInputLines = std::move(g.InputLines);
    g.InputLines.clear();
    SavedSettingsLines = g.SettingsLines;
}

bool TKMainFormCore::ConfirmOutdatedResults(bool* Outdated)
{
    if (SkipOutdatedQuestion && !Outdated) return true;
    const bool outdated = AreResultsOutdated();
    if (Outdated) *Outdated = outdated;
    if (SkipOutdatedQuestion || !outdated) return true;
    return ui_.Ask(UIText(SKOutdatedResults), TKMessageKind::Confirmation, TKAnswers::YesNo, TKAnswer::No) ==
           TKAnswer::Yes;
}

// ---- Recent files ------------------------------------------------------------------------------

std::string TKMainFormCore::RecentFilesKey() const
{
    return "Software\\Quenlar\\" + ProductName + "\\MRU";
}

void TKMainFormCore::AddRecentFile(const std::string& FileName)
{
    if (FileName.empty() || !Exists(FileName)) return;
    for (int i = static_cast<int>(RecentFiles.size()) - 1; i >= 0; --i)
        if (!Exists(RecentFiles[i])) RecentFiles.erase(RecentFiles.begin() + i);
    std::erase_if(RecentFiles, [&](const std::string& f) { return SameTextAscii(f, FileName); });
    while (RecentFiles.size() > kRecentFileCount - 1)
        RecentFiles.pop_back();
    while (RecentFiles.size() < kRecentFileCount - 1)
        RecentFiles.emplace_back();
    RecentFiles.insert(RecentFiles.begin(), FileName);
}

void TKMainFormCore::PruneRecentFiles()
{
    for (int i = static_cast<int>(RecentFiles.size()) - 1; i >= 0; --i)
        if (!Exists(RecentFiles[i])) RecentFiles.erase(RecentFiles.begin() + i);
    while (RecentFiles.size() < kRecentFileCount)
        RecentFiles.emplace_back();
}

std::vector<std::string> TKMainFormCore::RecentFileCaptions() const
{
    std::vector<std::string> captions;
    for (int k = 0; k < kRecentFileCount; ++k) {
        const std::string entry = k < static_cast<int>(RecentFiles.size()) ? RecentFiles[k] : std::string();
        captions.push_back(!entry.empty() && Exists(entry)
                               ? "&" + std::to_string(k + 1) + " " + DoubleAmpersands(entry)
                               : std::string());
    }
    return captions;
}

void TKMainFormCore::LoadRecentFiles()
{
    TKRegistry reg;
    std::vector<std::string> loaded(kRecentFileCount);
    if (reg.OpenKeyReadOnly(RecentFilesKey())) {
        for (int n = 0; n < kRecentFileCount; ++n)
            if (reg.ValueExists(std::to_string(n))) loaded[n] = reg.ReadString(std::to_string(n));
        reg.CloseKey();
    }
    RecentFiles = loaded;
}

void TKMainFormCore::SaveRecentFiles()
{
    TKRegistry reg;
    if (!reg.OpenKey(RecentFilesKey(), true)) return;
    for (int n = 0; n < kRecentFileCount; ++n)
        reg.WriteString(std::to_string(n), n < static_cast<int>(RecentFiles.size()) ? RecentFiles[n] : "");
    reg.CloseKey();
}
