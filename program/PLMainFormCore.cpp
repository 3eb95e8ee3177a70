#include "PLMainFormCore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

#include <unistd.h>

#include "MKCPTClassification.h"
#include "MKDllErrors.h"
#include "MKFileUtils.h"
#include "MKFileVersion.h"
#include "MKProgramSettings.h"
#include "MKGlobals.h"
#include "MKIniFile.h"
#include "MKLogFile.h"
#include "MKTextFile.h"
#include "MKProjectSettings.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilSingletons.h"
#include "MKStorableText.h"
#include "MKTempFiles.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "PLFileLimits.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLFoundationModel.h"
#include "PLCPTImport.h"
#include "PLDataModule.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGraphSettings.h"
#include "PLInputFileEvents.h"

namespace fs = std::filesystem;

namespace {

bool FileExists(const std::string& Name)
{
    std::error_code ec;
    return !Name.empty() && fs::is_regular_file(Name, ec);
}

} // namespace

TPLMainFormCore::TPLMainFormCore(TKUserInterface& UI) : TKMainFormCore(UI)
{
    DefaultExtension = ".pli";
    VersionModule = "Pylora";
    RegisterCompanionExtensions();
    AddCompanionExtension(".cpt");
    AddCompanionExtension(".plr");
    // Save As takes the results, the log, the pile-type file and the grid settings along.
    SaveAsCompanions = {TKFileRole::Intermediate, TKFileRole::Log, TKFileRole::PileTypes,
                        TKFileRole::PileGrid};
    HasReportDocument = true;
    ChangeTrackingByComparison = true;
    // The version block written into input files and the results dump's echo.
    if (HasProgramFileVersion()) {
        TKFileVersion& version = ProgramFileVersion();
        version.Clear();
        version.SetVersion("Soil", TKSoilList::GetSoilVersion());
        version.SetVersion("Pylora", GetInputFileVersion());
    }
    if (SoilSingletonsCreated()) {
        ProgramSoilDefinition().Clear();
        ProgramSoilDefinition().AddFoundationModule();
        SoilCollection().SetSoilDefinition(&ProgramSoilDefinition());
    }
}

TPLMainFormCore::~TPLMainFormCore()
{
    if (GlobalProjectRoot == project_.get()) GlobalProjectRoot = nullptr;
}

// ---- Project files -----------------------------------------------------------------------------

void TPLMainFormCore::CreateProjectRoot()
{
    project_ = std::make_unique<TPLGlobals>();
    SoilCollection().FreeAllItems();
    project_->SoilList = &SoilCollection();
    ProgramSoilDefinition().Clear();
    ProgramSoilDefinition().AddFoundationModule();
    SoilCollection().SetSoilDefinition(&ProgramSoilDefinition());
    project_->FoundationModel->OnChange = [this](TPLFoundationModel&, TPLModel NewModel, TPLModel OldModel,
                                                 std::uint8_t Review) { ModelChanged(NewModel, OldModel, Review != 0); };
    GlobalProjectRoot = project_.get();
}

bool TPLMainFormCore::ResetProject()
{
    TKMainFormCore::ResetProject();
    // A project root that cannot be made is a failure of the open, said by its caller; it never
    // ends the open without a word.
    CreateProjectRoot();
    if (HasProductGraphSettings()) ResetProjectGraphSettings();
    return true;
}

void TPLMainFormCore::ClearProjectData()
{
    if (GlobalProjectRoot == project_.get()) GlobalProjectRoot = nullptr;
    project_.reset();
}

void TPLMainFormCore::ResetProjectSettings()
{
    if (HasProjectSettings()) {
        ProjectSettings().Reset();
        ProjectSettings().LoadDefaults();
    }
    TKMainFormCore::ResetProjectSettings();
}

bool TPLMainFormCore::ReadInputFile()
{
    TKGlobals& g = Globals();
    const std::string name = g.InputFileName;
    if (name.empty()) return false;
    const bool batch = IsBatchProcessing();
    const std::string logFile = g.GetLogFileName();
    auto writeLog = [&](const std::string& Errors) {
        try {
            TKLogFile::WriteLogFile(logFile, Errors, std::string(), false, false);
            LogWritten = true;
        } catch (const ELogFileWriteError& e) {
            BatchLog.Add(e.what());
        }
    };
    // A file that cannot be read: a batch run logs it and sets the exit code, a window says it.
    auto refuseFile = [&](const std::string& Message) {
        if (batch) {
            LogBatchFileFailure(name, true);
            ExitCode = kExitReadFailed;
        } else {
            UI().ShowError(Message);
        }
        writeLog(Message);
        return false;
    };
    if (!HasCPTClassification() || !CPTClassification().TableFound) {
        // Nothing can be read without the table of characteristic soil values; a batch run says
        // so for the file instead of passing over it in silence.
        const std::string table = HasCPTClassification() ? CPTClassification().TableFileName : "NEN6740Table1.dat";
        const std::string message = "File " + table + " is not found. The selected inputfile " +
                                    fs::path(name).filename().string() + " could not be read.";
        return refuseFile(message);
    }

    bool result = false;
    std::string readError;
    std::vector<std::string> messages;
    try {
        TPLFoundationReadEventsScope events;
        const std::string ext = LowerCaseAscii(ExtractFileExt(name));
        auto readProject = [&](const std::string& FileName) {
            std::unique_ptr<TPLGlobals> root = TPLGlobals::ReadProjectFile(FileName, SoilCollection(), readError);
            if (root) {
                project_ = std::move(root);
                project_->SoilList = &SoilCollection();
                project_->FoundationModel->OnChange = [this](TPLFoundationModel&, TPLModel NewModel,
                                                             TPLModel OldModel, std::uint8_t Review) {
                    ModelChanged(NewModel, OldModel, Review != 0);
                };
                GlobalProjectRoot = project_.get();
                result = true;
            }
        };
        if (ext == ".pli" || ext == ".pld") {
            readProject(name);
        } else if (ext == ".cpt") {
            result = ImportCPTFileAsProject(name, readError);
        } else if (ext == ".plr") {
            // Intermediate results are no project of their own: the project they came from, beside
            // them, is taken as a new one.
            const std::string project = fs::path(name).replace_extension(".pli").string();
            std::error_code ec;
            if (fs::is_regular_file(project, ec))
                readProject(project);
            else
                readError = "The file " + fs::path(name).filename().string() +
                            " holds the intermediate results of a calculation, not a project, and the project "
                            "file " + fs::path(project).filename().string() +
                            " it belongs to is not beside it: nothing could be opened.";
        }
        if (!result && batch) ExitCode = kExitReadFailed;
        messages = events.Messages();
    } catch (const EDllBelgianModelError& e) {
        if (batch) {
            writeLog(e.what());
            LogBatchFileFailure(name, true);
            ExitCode = kExitReadFailed;
        } else {
            const std::string text = "In the selected inputfile (" + name +
                                     ") the model \"Bearing Piles EC7-B\" was selected. "
                                     "This model is no longer available, therefore this project can not be "
                                     "opened. If you want to switch to model \"Bearing Piles EC7-NL\" you can "
                                     "do this in Pylora version 21.1.";
            UI().ShowError(text);
            writeLog(text);
        }
        return false;
    } catch (const ECPTProfileReadError& e) {
        return refuseFile(e.what());
    } catch (const EDllStandardError& e) {
        return refuseFile(e.what());
    }

    if (!messages.empty()) {
        std::string text;
        for (const std::string& m : messages)
            text += m + "\r\n";
        if (batch)
            AddReadMessage(text.substr(0, text.size() - 2));
        else
            UI().ShowWarning(text);
    }
    if (result) return true;
    const std::string message = !readError.empty() ? readError
                                                    : "The selected inputfile " +
                                                          fs::path(name).filename().string() + " could not be read.";
    // The log receives the message also when the reader gave no text of its own, so that the
    // batch log's "see ....log" always names a file that says what went wrong.
    if (batch)
        LogBatchFileFailure(name, true);
    else
        UI().ShowError(message);
    writeLog(message);
    return false;
}

bool TPLMainFormCore::ImportsWithoutVersionBlock(const std::string& FileName) const
{
    const std::string ext = LowerCaseAscii(ExtractFileExt(FileName));
    return ext == ".cpt" || ext == ".plr";
}

bool TPLMainFormCore::ImportCPTFileAsProject(const std::string& FileName, std::string& Error)
{
    // The CPTs become the profiles of the fresh project through the import the tree's Import
    // runs: the same completion, the same summary (beside the file, and in the log window).
    if (!project_) CreateProjectRoot();
    TPLDataModule module(&UI());
    module.SetProject(project_.get());
    TPLCPTImport import(*project_, UI());
    if (import.ImportCPTs(module, {FileName}) > 0) return true;
    Error = "No CPT of " + fs::path(FileName).filename().string() + " could be imported, so no project was made.";
    for (const std::string& line : import.LastSummary)
        if (!Trim(line).empty()) Error += "\r" + Trim(line);
    return false;
}

bool TPLMainFormCore::ReadSettingsFile()
{
    if (HasProjectSettings()) {
        // The project number is a line of the input file's run identification as well: a settings
        // file without it (none copied with the input file, an older one) keeps the input file's
        // number rather than putting the settings' "-" in its place.
        TKProjectSettings& settings = ProjectSettings();
        const std::string projectId = settings.ProjectId;
        try {
            const TKIniFile ini(Globals().SettingsFileName);
            settings.ReadFromIni(ini);
            if (!ini.ValueExists("Frame", "ProjectId")) settings.ProjectId = projectId;
        } catch (const std::exception& e) {
            SettingsReadError = e.what();
            return false;
        }
    }
    if (HasProductGraphSettings()) {
        try {
            ReadProjectGraphSettings(TKIniFile(Globals().SettingsFileName));
        } catch (const ETextFileError& e) {
            SettingsReadError = e.what();
            return false;
        }
    }
    return TKMainFormCore::ReadSettingsFile();
}

void TPLMainFormCore::NoteKernelVersion()
{
    if (!HasProgramSettings()) return;
    const std::string path = KernelLibraryPath.empty() ? GetKernelLibraryPath() : KernelLibraryPath;
    if (path == versionedKernel_) return;
    versionedKernel_ = path;
    // The line keeps the library's name on the platform the files come from.
    ProgramSettings().ExternalsVersion.AddFileVersion("ZentraFoundationCalc.dll", path);
}

bool TPLMainFormCore::WriteInputFile()
{
    if (!project_) return false;
    NoteKernelVersion();
    // The writer's reason goes with its message, so that the window says why the save failed.
    if (!project_->WriteInputFile())
        throw EInOutError(project_->WriteErrorDetail.empty() ? project_->WriteErrorText
                                                            : project_->WriteErrorText + ": " +
                                                                  project_->WriteErrorDetail);
    return true;
}

bool TPLMainFormCore::WriteInputFileTo(TKTextWriter& F)
{
    if (!project_) return false;
    NoteKernelVersion();
    // Change tracking compares from the data marker on: the header's texts do not matter.
    WriteFileHeader(F, Globals().GetInputFileName(), std::string(), std::string(), std::string(), std::string());
    project_->WriteInputData(F);
    return true;
}

void TPLMainFormCore::WriteSettingsToIni(TKIniFile& Ini)
{
    if (HasProjectSettings()) ProjectSettings().WriteToIni(Ini);
    if (HasProductGraphSettings()) WriteProjectGraphSettings(Ini);
    TKMainFormCore::WriteSettingsToIni(Ini);
}

void TPLMainFormCore::SetTitle3()
{
    if (!HasProjectSettings()) return;
    // The file's name goes into the project's files: letters they cannot hold become "?".
    std::string name = fs::path(Globals().InputFileName).stem().string();
    MakeStorable(name);
    ProjectSettings().Title3 = ProductName + " " + name;
}

void TPLMainFormCore::OpenProjectFile(const std::string& FileName)
{
    TKMainFormCore::OpenProjectFile(FileName);
    if (ProjectOpen) SetTitle3();
}

bool TPLMainFormCore::QuerySaveProject()
{
    // A batch run, whatever started it, calculates the projects as they stand and writes none.
    if (!IsBatchProcessing()) return TKMainFormCore::QuerySaveProject();
    return true;
}

bool TPLMainFormCore::FileNew()
{
    const bool result = TKMainFormCore::FileNew();
    if (result) SetTitle3();
    return result;
}

bool TPLMainFormCore::SaveProjectFileAs(const std::string& NewName)
{
    // The companions (SaveAsCompanions) are copied in the set that writes the new name's input.
    if (!TKMainFormCore::SaveProjectFileAs(NewName)) return false;
    SetTitle3();
    return true;
}

bool TPLMainFormCore::IsProjectModified()
{
    return project_ && TKMainFormCore::IsProjectModified();
}

std::optional<double> TPLMainFormCore::ChooseExcavationLevel(const std::vector<double>& Levels)
{
    if (Levels.empty()) return std::nullopt;
    return Levels.front();
}

void TPLMainFormCore::SelectExcavationLevel()
{
    if (!project_) return;
    TPLGeometry1DWithCPTList& profiles = *project_->Profiles;
    const int n = profiles.Count();
    if (n <= 1) return;
    std::vector<double> levels;
    for (int i = 0; i < n; ++i)
        levels.push_back(profiles.GetProfile(i)->ExcavationLevel);
    bool differ = false;
    for (int i = 1; i < n; ++i)
        if (std::abs(levels[i] - levels[0]) >= 1e-8) differ = true;
    if (!differ) return;
    std::optional<double> level;
    if (IsBatchProcessing()) {
        level = levels[0];
        AddReadMessage("The profiles have different excavation levels; the level of the first profile, " +
                       FloatToStrF(*level, ffFixed, 8, 2, GetDecimalSeparator()) + " m, is taken for every profile.");
    } else {
        level = ChooseExcavationLevel(levels);
    }
    if (!level) return;
    for (int i = 0; i < n; ++i)
        profiles.GetProfile(i)->SetExcavationLevel(*level);
    // A change to the project as read: Close asks, Save stores it.
    Globals().SetModified(true);
}

void TPLMainFormCore::AfterCompanionsCopied(const TKProjectFiles& From, const TKProjectFiles& To)
{
    // The copied dump says what the old one said: the menus do not read it again.
    NoteDesignResultsCopy(From.Dump().string(), To.Dump().string());
}

void TPLMainFormCore::AfterProjectRead()
{
    SelectExcavationLevel();
    // Values the read repaired differ from the file: Close asks, Save stores them.
    if (project_ && project_->ReadRepairedValues) MarkOpenedStateChanged();
}

void TPLMainFormCore::ModelChanged(TPLModel NewModel, TPLModel OldModel, bool AdaptMaterials)
{
    if (NewModel == OldModel || !project_) return;
    if (AdaptMaterials && project_->SoilList)
        TKSoilNenTableHelper::AddTableSoils(*project_->SoilList, NewModel != TPLModel::BearingPiles);
    project_->ConvertModelData(NewModel, OldModel);
}

bool TPLMainFormCore::AreResultsAvailable()
{
    return FileExists(GetResultsFileName()) && IsResultFileVersionCurrent();
}

bool TPLMainFormCore::IsResultFileVersionCurrent()
{
    return TKMainFormCore::IsResultFileVersionCurrent() && IsDumpFileComplete(GetResultsFileName());
}

bool IsDumpFileComplete(const std::string& FileName)
{
    static constexpr std::string_view kEndMarker = "[END OF DUMPFILE]";
    if (!FileExists(FileName)) return false;
    std::optional<TKBoundedFile> in;
    std::string text;
    try {
        in = TKBoundedFile::OpenIfExists(FileName, file_kinds::ResultsDump);
        // Only the tail is read: the marker line and the line breaks and blanks after it.
        if (in) text = in->ReadTail(256);
    } catch (const std::exception&) {
        return false;
    }
    if (!in) return false;
    const std::uint64_t size = in->Size();
    if (size == 0 || text.size() != std::min<std::uint64_t>(size, 256)) return false;
    const std::uint64_t tail = text.size();
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n' || text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    if (end < kEndMarker.size()) return false;
    const std::size_t begin = end - kEndMarker.size();
    if (std::string_view(text).substr(begin, kEndMarker.size()) != kEndMarker) return false;
    // The marker is a line of its own.
    if (begin == 0) return tail == size;
    return text[begin - 1] == '\n' || text[begin - 1] == '\r';
}

void TPLMainFormCore::ShowResultsNotCurrent()
{
    UI().ShowInformation("The results are not current and cannot be used. Please recalculate this project.");
}

namespace {

// The menus ask at every change of state: the answer for one dump is kept while it stays.
struct TDesignResultsAnswer {
    std::mutex Guard;
    std::string Name;
    TKFileStamp Stamp;
    bool Answer = false;
};

TDesignResultsAnswer& LastDesignResultsAnswer()
{
    static TDesignResultsAnswer last;
    return last;
}

} // namespace

bool HasDesignResults(const std::string& FileName)
{
    std::error_code ec;
    if (!FileExists(FileName) || fs::file_size(FileName, ec) == 0 || ec) return false;
    // A dump that a run did not finish holds no results to show: its tail tells, unread.
    if (!IsDumpFileComplete(FileName)) return false;
    TDesignResultsAnswer& last = LastDesignResultsAnswer();
    try {
        // Line by line: the dump is not held whole for two block names.
        std::optional<TKBoundedFile> dump = TKBoundedFile::OpenIfExists(FileName, file_kinds::ResultsDump);
        if (!dump) return false;
        {
            const std::lock_guard<std::mutex> lock(last.Guard);
            if (last.Name == FileName && last.Stamp == dump->Stamp()) return last.Answer;
        }
        bool found = false;
        std::string line;
        // A piece of a long line (its rest after a cut) is no line of its own.
        while (!found && dump->ReadLine(line, 64))
            found = !dump->LineIsContinuation() &&
                    (line == "[PRELIMINARY DESIGN RESULTS]" || line == "[VERIFICATION DESIGN RESULTS]");
        const std::lock_guard<std::mutex> lock(last.Guard);
        last.Name = FileName;
        last.Stamp = dump->Stamp();
        last.Answer = found;
        return found;
    } catch (const std::exception&) {
        return false;
    }
}

void NoteDesignResultsCopy(const std::string& From, const std::string& Copy)
{
    const std::optional<TKFileStamp> from = TKBoundedFile::StampOf(From);
    const std::optional<TKFileStamp> copy = TKBoundedFile::StampOf(Copy);
    if (!from || !copy || from->Size != copy->Size) return;
    TDesignResultsAnswer& last = LastDesignResultsAnswer();
    const std::lock_guard<std::mutex> lock(last.Guard);
    if (last.Name != From || !(last.Stamp == *from)) return;
    last.Name = Copy;
    last.Stamp = *copy;
}
