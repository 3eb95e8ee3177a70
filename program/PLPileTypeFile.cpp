// The pile-type file ".plp" of the data module: writing, the two readers and the Import and
// Export commands of the pile-type node.
//
//   PILE TYPE FILE FOR PYLORA                      the nine lines of the ASCII file header
//   ...
//   [VERSION]
//   Pylora=1024
//   [END OF VERSION]
//   (empty line)
//   [TYPES - BEARING PILES]
//   0 : pile type shown in main graph
//       2 = number of items
//   <type records, written as bearing piles>
//   [END OF TYPES - BEARING PILES]
//   [TYPES - TENSION PILES (CUR)]
//   -1 : pile type shown in main graph
//       0 = number of items
//   [END OF TYPES - TENSION PILES (CUR)]
//   [END OF PILE TYPE FILE]
//
// Files of version 1018 and older have no sections: after the version block and its empty line
// follow one bearing-pile list header (main-graph line and count line, or the count line alone)
// and its records.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "MKCompanyData.h"
#include "MKFileUtils.h"
#include "MKFileVersion.h"
#include "MKNumbers.h"
#include "MKObject.h"
#include "MKFileLimits.h"
#include "MKTextFile.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"
#include "PLBearingPileTypeList.h"
#include "PLDataModule.h"
#include "PLDataModuleStrings.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLTypeTPList.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProductModule = "Pylora";
constexpr const char* kBearingSection = "[TYPES - BEARING PILES]";
constexpr const char* kBearingSectionEnd = "[END OF TYPES - BEARING PILES]";
constexpr const char* kTensionSection = "[TYPES - TENSION PILES (CUR)]";
constexpr const char* kTensionSectionEnd = "[END OF TYPES - TENSION PILES (CUR)]";
constexpr const char* kEndOfFile = "[END OF PILE TYPE FILE]";
// Files of this version and later have the two type sections.
constexpr int kFirstSectionedVersion = 1019;

std::string ProductName()
{
    return HasVersionInfo() ? VersionInfo().GetProductName() : std::string(kProductModule);
}

std::string UpperAscii(std::string Text)
{
    for (char& c : Text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Text;
}

// 'name' with quote characters inside doubled.
std::string SingleQuoted(const std::string& Text)
{
    std::string result = "'";
    for (char c : Text) {
        result += c;
        if (c == '\'') result += '\'';
    }
    return result + "'";
}

// Skips to the line after the first one whose trimmed text is Line; False at the end.
bool SkipPastLine(TKTextReader& F, const std::string& Line)
{
    while (!F.Eof())
        if (Trim(F.ReadLine()) == Line) return true;
    return false;
}

// An existing file the export must not replace: a folder, or a file without write permission.
bool IsProtected(const std::string& FileName)
{
    std::error_code ec;
    const fs::file_status status = fs::status(FileName, ec);
    if (ec || !fs::exists(status)) return false;
    if (fs::is_directory(status)) return true;
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// The hourglass while a file is written, off again in every case.
class TBusyScope {
public:
    explicit TBusyScope(const std::function<void(bool)>& Busy) : busy_(Busy)
    {
        if (busy_) busy_(true);
    }
    ~TBusyScope()
    {
        try {
            if (busy_) busy_(false);
        } catch (...) {
        }
    }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    const std::function<void(bool)>& busy_;
};

} // namespace

// ---- Writing -----------------------------------------------------------------------------------

bool TPLDataModule::WritePileTypeFile()
{
    TPLGlobals& project = Project();
    const std::string fileName = project.PileTypeFileName;
    writeRefused_ = false;
    if (IsProtected(fileName)) return false;
    std::string reason;
    if (!CheckFileWritable(fileName, reason)) {
        writeRefused_ = true;
        UI().ShowError(reason);
        return true;
    }
    try {
        TKTextWriter F = TKTextWriter::CreateFile(fileName);
        F.SetMaxBytes(kMaxPileTypeFileBytes); // no file its reader refuses
        const std::string product = ProductName();
        const std::string version = HasVersionInfo() ? VersionInfo().GetFileVersion() : std::string();
        const std::string company = HasCompanyData() ? CompanyData().GetCompanyName() : std::string();
        WriteFileHeader(F, fileName, FormatPoint(UIText(SPLPileTypeFileTitle), {UpperAscii(product)}), company,
                        product, version);
        TKFileVersion own;
        const bool hasProgramLine = HasProgramFileVersion() && ProgramFileVersion().HasModule(kProductModule);
        if (hasProgramLine)
            ProgramFileVersion().WriteModuleToFile(F, kProductModule);
        else {
            own.SetVersion(kProductModule, GetInputFileVersion());
            own.WriteModuleToFile(F, kProductModule);
        }
        F.WriteLine(kBearingSection);
        project.BearingPileTypes->Write(F);
        F.WriteLine(kBearingSectionEnd);
        F.WriteLine(kTensionSection);
        project.TensionPileTypes->Write(F, tkTensionPile);
        F.WriteLine(kTensionSectionEnd);
        F.WriteLine(kEndOfFile);
        F.Commit();
        return true;
    } catch (const ETextFileError&) {
    } catch (const EKObjectFileError&) {
    }
    UI().ShowError(UIText(SPLErrorWritingPileTypeFile));
    return false;
}

// ---- Reading -----------------------------------------------------------------------------------

bool TPLDataModule::ReadPileTypeFile()
{
    TPLGlobals& project = Project();
    readFileName_ = project.PileTypeFileName;
    try {
        TKTextReader F = OpenTextFile(readFileName_, file_kinds::PileTypeFile);
        TKFileVersion version;
        version.ReadFromFile(F);
        const int V = version.GetVersion(kProductModule);
        F.Rewind();
        const int count = V >= kFirstSectionedVersion ? ReadPileTypesSectioned(F, V) : ReadPileTypesOld(F, V);
        return count >= 0;
    } catch (const Exception& e) {
        // Every reader's error (the text file, a number, the version block, a type's own values)
        // is a corrupted file; its reason names the line.
        UI().ShowError(UIText(SPLPileTypeFileCorrupted) + "\r" + e.what());
    }
    return false;
}

namespace {

// The count line of a type list; 0 at the end of the file. A negative count is no count.
template <class List> int ReadCount(TKTextReader& F, List& Types)
{
    if (F.SeekEof()) return 0;
    int count = 0;
    Types.ReadHeader(F, count);
    if (count < 0)
        throw ETextFileFormatError("A negative number of pile types (" + std::to_string(count) + ") in " +
                                   F.Where());
    return count;
}

template <class List>
int ReadTypesInto(TPLDataModule& Module, TKTextReader& F, List& Types, int Version, const std::string& FileName)
{
    int count = ReadCount(F, Types);
    if (count + Types.Count() > TPLDataModule::kMaxTypeCount) Module.LimitImportCount(count, Types.Count(), FileName);
    if (count > 0) {
        const int before = Types.Count();
        Types.ReadItemsOfVersion(F, count, Version);
        std::vector<std::string> read;
        for (int i = before; i < Types.Count(); ++i)
            read.push_back(Types.GetType(i).GetName());
        Types.MakeNamesUnique();
        for (int i = before; i < Types.Count(); ++i) {
            const std::string& was = read[static_cast<std::size_t>(i - before)];
            if (Types.GetType(i).GetName() != was)
                Module.LastImportMessages.push_back(
                    FormatPoint(UIText(SPLPileTypeRenamed), {was, Types.GetType(i).GetName()}));
        }
    }
    return count;
}

} // namespace

int TPLDataModule::ReadPileTypesSectioned(TKTextReader& F, int Version)
{
    TPLGlobals& project = Project();
    const bool bearing = project.FoundationModel->Model == TPLModel::BearingPiles;
    if (!SkipPastLine(F, bearing ? kBearingSection : kTensionSection)) return 0;
    if (F.Eof()) return 0;
    F.ReadLine(); // the main-graph line: the project keeps its own choice
    if (bearing) return ReadTypesInto(*this, F, *project.BearingPileTypes, Version, readFileName_);
    return ReadTypesInto(*this, F, *project.TensionPileTypes, Version, readFileName_);
}

int TPLDataModule::ReadPileTypesOld(TKTextReader& F, int Version)
{
    TPLGlobals& project = Project();
    if (!SkipPastLine(F, "[END OF VERSION]")) return 0;
    if (F.Eof()) return 0;
    F.ReadLine(); // the version block's empty line
    return ReadTypesInto(*this, F, *project.BearingPileTypes, Version, readFileName_);
}

void TPLDataModule::LimitImportCount(int& FileCount, int Existing, const std::string& FileName)
{
    const std::string name = fs::path(FileName).filename().string();
    const std::string text = FormatPoint(UIText(SPLPileTypeLimitQuestion),
                                         {FileCount, SingleQuoted(name), FileCount + Existing, kMaxTypeCount,
                                          FileCount + Existing - kMaxTypeCount});
    const TKAnswer answer = UI().Ask(text, TKMessageKind::Warning, TKAnswers::OkCancel, TKAnswer::Ok);
    FileCount = answer == TKAnswer::Ok ? std::max(0, kMaxTypeCount - Existing) : -1;
}

// ---- The commands ------------------------------------------------------------------------------

TPLCommandResult TPLDataModule::ImportPileTypes()
{
    if (!ChooseFile) return TPLCommandResult::Cancelled;
    TPLFileRequest request;
    request.Mode = TPLFileRequest::TMode::Open;
    request.Filter = UIText(SPLPileTypeFilter);
    request.FileName = Project().PileTypeFileName;
    request.DefaultExt = "plp";
    request.MustExist = true;
    const std::optional<std::string> chosen = ChooseFile(request);
    if (!chosen) return TPLCommandResult::Cancelled;
    return ImportPileTypesFrom(*chosen);
}

TPLCommandResult TPLDataModule::ImportPileTypesFrom(const std::string& FileName)
{
    TPLGlobals& project = Project();
    TPLBearingPileTypeList& bearing = *project.BearingPileTypes;
    TPLTypeTPList& tension = *project.TensionPileTypes;
    const int bearingCount = bearing.Count();
    const int tensionCount = tension.Count();
    const int bearingMainGraph = bearing.MainGraphType;
    const int tensionMainGraph = tension.MainGraphType;
    LastImportMessages.clear();
    if (OnBeforeImport && !OnBeforeImport(FileName)) return TPLCommandResult::Cancelled;
    project.PileTypeFileName = FileName;
    if (ReadPileTypeFile()) {
        if (!LastImportMessages.empty()) {
            std::string text = FormatPoint(UIText(SPLPileTypeImportRemarks), {FileName});
            for (const std::string& line : LastImportMessages)
                text += "\r" + line;
            UI().ShowInformation(text);
        }
        return TPLCommandResult::Done;
    }
    LastImportMessages.clear();
    // Nothing of the attempt stays: both lists as they were before it.
    while (bearing.Count() > bearingCount)
        bearing.DeleteItem(bearing.Count() - 1);
    while (tension.Count() > tensionCount)
        tension.DeleteItem(tension.Count() - 1);
    bearing.MainGraphType = bearingMainGraph;
    tension.MainGraphType = tensionMainGraph;
    UI().ShowError(UIText(SPLFileCouldNotBeRead));
    return TPLCommandResult::Failed;
}

TPLCommandResult TPLDataModule::ExportPileTypes()
{
    if (!ChooseFile) return TPLCommandResult::Cancelled;
    TPLFileRequest request;
    request.Mode = TPLFileRequest::TMode::Save;
    request.Filter = UIText(SPLPileTypeFilter);
    request.FileName = Project().PileTypeFileName;
    request.DefaultExt = "plp";
    request.AskOverwrite = true;
    // "a.txt" is written as "a.txt.plp", and that is the name the dialog asks about.
    request.TypeNamesFile = true;
    const std::optional<std::string> chosen = ChooseFile(request);
    if (!chosen) return TPLCommandResult::Cancelled;
    return ExportPileTypesTo(*chosen);
}

TPLCommandResult TPLDataModule::ExportPileTypesTo(const std::string& FileName)
{
    TPLGlobals& project = Project();
    project.PileTypeFileName = FileName;
    if (LowerCaseAscii(fs::path(FileName).extension().string()) != ".plp") project.PileTypeFileName += ".plp";
    bool written = false;
    {
        TBusyScope busy(OnBusy);
        written = WritePileTypeFile();
    }
    if (!written) {
        UI().ShowError(UIText(SPLFileCouldNotBeSaved));
        return TPLCommandResult::Failed;
    }
    // The folder check showed its reason already.
    return writeRefused_ ? TPLCommandResult::Failed : TPLCommandResult::Done;
}
