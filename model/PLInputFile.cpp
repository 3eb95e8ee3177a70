// The project input file ".pli": section table, reader with its dispatch, writer, fix-ups.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "MKCPTClassification.h"
#include "MKCPTDataList.h"
#include "MKCPTSoilTypeList.h"
#include "MKCompanyData.h"
#include "MKDllErrors.h"
#include "MKProjectFiles.h"
#include "MKFileBlock.h"
#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKFileVersion.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKLocationMap.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKSoil.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKStorableText.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFileLimits.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputFileEvents.h"
#include "PLLocationMapPicture.h"
#include "PLLoads.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLRunIdentification.h"
#include "PLSlopes.h"
#include "PLStrings.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

namespace {

const char* const kSectionTable[kSectionCount] = {
    "",
    "[INPUT DATA]",
    "[SOIL COLLECTION]",
    "",
    "[RUN IDENTIFICATION]",
    "[MODEL]",
    "[PROFILES]",
    "[USER CLASSIFICATION METHOD]",
    "[SLOPES]",
    "[TYPES - BEARING PILES]",
    "[TYPES - TENSION PILES (CUR)]",
    "[TYPES - SHALLOW FOUNDATIONS]",
    "[LOADS]",
    "[POSITIONS - BEARING PILES]",
    "[POSITIONS - TENSION PILES (CUR)]",
    "[POSITIONS - SHALLOW FOUNDATIONS]",
    "[CALCULATION OPTIONS]",
    "[CALCULATIONTYPE]",
    "[PRELIMINARY DESIGN]",
    "[CPT LIST]",
    "[END OF RUN IDENTIFICATION]",
    "[END OF MODEL]",
    "[END OF PROFILES]",
    "[END OF USER CLASSIFICATION METHOD]",
    "[END OF SLOPES]",
    "[END OF TYPES - BEARING PILES]",
    "[END OF TYPES - TENSION PILES (CUR)]",
    "[END OF TYPES - SHALLOW FOUNDATIONS]",
    "[END OF LOADS]",
    "[END OF POSITIONS - BEARING PILES]",
    "[END OF POSITIONS - TENSION PILES (CUR)]",
    "[END OF POSITIONS - SHALLOW FOUNDATIONS]",
    "[END OF CALCULATION OPTIONS]",
    "[END OF CALCULATIONTYPE]",
    "[END OF PRELIMINARY DESIGN]",
    "[END OF CPT LIST]",
    "[LOCATION MAP]",
    "[END OF LOCATION MAP]",
    "[END OF INPUT DATA]",
    "",
};

constexpr const char* kInputFileTitle = "INPUT FILE FOR PYLORA";
constexpr const char* kEndOfInputData = "[END OF INPUT DATA]";

// The end line of the section named Name: "[POSITIONS - BEARING PILES]" ends with
// "[END OF POSITIONS - BEARING PILES]".
std::string SectionEndName(const std::string& Name)
{
    return "[END OF " + Name.substr(Name.empty() ? 0 : 1);
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Where each character of a name begins (UTF-8 lead bytes): a stored name holds Windows-1252
// characters, one each.
std::vector<std::size_t> CharacterStarts(const std::string& Name)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < Name.size(); ++i)
        if ((static_cast<unsigned char>(Name[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// The first Count characters of Name (all of it when it has no more).
std::string FirstCharacters(const std::string& Name, std::size_t Count)
{
    const std::vector<std::size_t> starts = CharacterStarts(Name);
    return Count < starts.size() ? Name.substr(0, starts[Count]) : Name;
}

// The message of an exception and of the exceptions nested in it, joined by ": ".
std::string DescribeException(const std::exception& e)
{
    std::string text = e.what();
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        text += ": " + DescribeException(inner);
    } catch (...) {
    }
    return text;
}

// The section structure as the file's main loop meets it: each section ends with its own end
// line before another section begins, and no end line stands without its section. A damaged or
// missing begin or end line is so refused where it shows, instead of a section's reader running
// on into the next section (or the next section being skipped as the rest of this one).
class TSectionOrder {
public:
    explicit TSectionOrder(const TKTextReader& F) : f_(F) {}

    // The section table's index of a trimmed '[' line; the soil collection's end line, which
    // the table leaves out, as kSoilCollectionEnd; -1 for any other line.
    static int IndexOf(const std::array<std::string, kSectionCount>& Names, const std::string& Line)
    {
        for (int i = 1; i < kSectionCount; ++i) {
            // Names of another length cannot match: no trimmed copy is made for them.
            const std::string_view entry = TrimView(Names[static_cast<std::size_t>(i)]);
            if (!entry.empty() && entry.size() == Line.size() && SameTextIgnoringCase(std::string(entry), Line))
                return i;
        }
        return SameTextIgnoringCase(Line, kSoilCollectionEndLine) ? kSoilCollectionEnd : -1;
    }

    // Line (at line At) is the section line of Index. Empty when it may stand there, else why not.
    std::string Meet(int Index, const std::string& Line, std::size_t At)
    {
        if (Index < 0 || Index == 1) return {};
        if (!open_.empty()) {
            if (SameTextIgnoringCase(Line, open_)) {
                open_.clear();
                return {};
            }
            return Unended(Line, At);
        }
        if (IsEnd(Index) || Index == kSoilCollectionEnd)
            return TKFileBlock::GetReadErrorMessage(
                BeginOf(Index), "the end line " + Line + " (" + f_.WhereLine(At) +
                                    ") stands without its section: its begin line is missing or damaged");
        return {};
    }
    // The section of Index, begun at line At, has been read; its end line comes next.
    void Read(int Index, std::size_t At)
    {
        if (Index == siSoilCollection)
            open_ = kSoilCollectionEndLine;
        else if ((Index >= siRunIdentification && Index <= siCPTList) || Index == siLocationMap)
            open_ = kSectionTable[Index == siLocationMap ? siEndOfLocationMap : Index + 16];
        else
            return;
        openName_ = kSectionTable[Index];
        openLine_ = At;
    }
    // The input data end (at line At, or at the end of the file): no section may be open.
    std::string End(const std::string& Line, std::size_t At) const
    {
        return open_.empty() ? std::string() : Unended(Line, At);
    }

private:
    static constexpr int kSoilCollectionEnd = 1000;
    static constexpr const char* kSoilCollectionEndLine = "[END OF SOIL COLLECTION]";

    static bool IsEnd(int Index)
    {
        return (Index >= siEndOfRunIdentification && Index < siLocationMap) || Index == siEndOfLocationMap;
    }
    // The begin line that belongs to an end line's index.
    static std::string BeginOf(int Index)
    {
        if (Index == kSoilCollectionEnd) return kSectionTable[siSoilCollection];
        if (Index == siEndOfLocationMap) return kSectionTable[siLocationMap];
        return kSectionTable[Index - 16];
    }
    std::string Unended(const std::string& Line, std::size_t At) const
    {
        const std::string before = Line.empty() ? "the end of the file (" + f_.Name() + ")"
                                                : Line + " (" + f_.WhereLine(At) + ")";
        return TKFileBlock::GetReadErrorMessage(openName_, "the section begun in line " + std::to_string(openLine_) +
                                                               " has no end line " + open_ + " before " + before +
                                                               ": its end line is missing or damaged");
    }

    const TKTextReader& f_;
    std::string open_;     // the end line expected next
    std::string openName_; // the section it ends
    std::size_t openLine_ = 0;
};

// What reading a project replaces process-wide (the title-block texts, the user-defined
// classification rules), put back unless the read is kept.
class TProcessStateGuard {
public:
    TProcessStateGuard()
        : title1_(TPLRunIdentification::GetTitle1()), title2_(TPLRunIdentification::GetTitle2()),
          projectId_(TPLRunIdentification::GetProjectID())
    {
        if (HasCPTClassification()) rules_ = TKCPTSoilTypeList::CreateCopy(&CPTClassification().UserRules());
    }
    ~TProcessStateGuard()
    {
        if (kept_) return;
        TPLRunIdentification::SetTitle1(title1_);
        TPLRunIdentification::SetTitle2(title2_);
        TPLRunIdentification::SetProjectID(projectId_);
        if (rules_ && HasCPTClassification()) CPTClassification().UserRules().AssignRules(rules_.get());
    }
    TProcessStateGuard(const TProcessStateGuard&) = delete;
    TProcessStateGuard& operator=(const TProcessStateGuard&) = delete;
    void Keep() { kept_ = true; }

private:
    std::string title1_, title2_, projectId_;
    std::unique_ptr<TKCPTSoilTypeList> rules_;
    bool kept_ = false;
};

// The company name of the file header: the process-wide company data, empty without them.
std::string CompanyName()
{
    return HasCompanyData() ? CompanyData().GetCompanyName() : std::string();
}

} // namespace

// ---- Section table and bookkeeping -------------------------------------------------------------

void TPLGlobals::InitSectionNames()
{
    for (int i = 0; i < kSectionCount; ++i)
        SectionNames[static_cast<std::size_t>(i)] = kSectionTable[i];
}

void TPLGlobals::InitMissingSections()
{
    ReadRepairedValues = false;
    MissingSections = {"[SOIL COLLECTION]",    "[MODEL]",    "[PROFILES]",       "[CALCULATION OPTIONS]",
                       "[PRELIMINARY DESIGN]", "[CPT LIST]", "[CALCULATIONTYPE]"};
}

void TPLGlobals::RemoveMissingSection(const std::string& Name)
{
    auto it = std::find(MissingSections.begin(), MissingSections.end(), Name);
    if (it != MissingSections.end()) MissingSections.erase(it);
}

// ---- Reading -----------------------------------------------------------------------------------

bool TPLGlobals::ReadInputFile()
{
    if (!HasGlobals()) throw EPLInputFileError("No input file name: the process globals do not exist");
    return ReadInputFileNamed(Globals().GetInputFileName());
}

bool TPLGlobals::ReadInputFileNamed(const std::string& FileName)
{
    InitSectionNames();
    std::optional<TKTextReader> opened;
    try {
        // The input echo of a results dump is read from the dump, results and all. A piece of the
        // file at a time: the project's rows are all the memory its read takes.
        opened.emplace(OpenTextFileInPieces(FileName, EndsWith(FileName, ".pld") ? file_kinds::ResultsDump
                                                                                 : file_kinds::ProjectInput));
    } catch (const ETextFileError& e) {
        ReadErrorText = e.what();
        return false;
    }
    return ReadInputFrom(*opened, FileName);
}

bool TPLGlobals::ReadInputText(std::string_view Text, const std::string& FileName)
{
    TKTextReader F = TKTextReader::FromString(Text, FileName);
    return ReadInputFrom(F, FileName);
}

bool TPLGlobals::ReadInputFrom(TKTextReader& F, const std::string& FileName)
{
    InitSectionNames();
    InitMissingSections();

    try {
        FileVersion->ReadFromFile(F);
        ReadFileVersion = FileVersion->GetVersion("Pylora");
    } catch (const std::exception& e) {
        ReadErrorText = TKFileBlock::GetReadErrorMessage(FileVersion->Header, e.what());
        ReadErrorDetail = DescribeException(e);
        return false;
    }
    F.Rewind();

    bool result = true;
    bool atEnd = false;
    if (ReadFileVersion > 1022) {
        MissingSections.push_back("[INPUT DATA]");
        if (TKFileBlock::FindInputDataBlock(F, atEnd))
            RemoveMissingSection("[INPUT DATA]");
        else
            result = false;
    }

    std::string lastLine;
    std::string line; // reused from line to line
    TSectionOrder order(F);
    // A section out of order refuses the file with its own message.
    auto refuse = [&](std::string Why) {
        if (Why.empty()) return false;
        if (ReadErrorText.empty()) ReadErrorText = std::move(Why);
        MissingSections.clear();
        result = false;
        return true;
    };
    bool ended = false; // at "[END OF INPUT DATA]"
    while (result && !atEnd) {
        if (F.Eof()) break;
        const std::size_t at = F.LineNumber();
        line.assign(TrimView(F.ReadLineView()));
        lastLine = line;
        if (line == kEndOfInputData) {
            ended = true;
            refuse(order.End(line, at));
            break;
        }
        if (!line.empty() && line[0] == '[') {
            const int index = TSectionOrder::IndexOf(SectionNames, line);
            if (refuse(order.Meet(index, line, at))) break;
            result = ReadSection(F, line, ReadFileVersion);
            if (result) order.Read(index, at);
        }
        if (F.Eof()) atEnd = true;
    }
    if (result && !ended) refuse(order.End(std::string(), F.LineNumber()));

    if (result) result = MissingSections.empty();
    if (!MissingSections.empty()) {
        ReadErrorText = UIText(SPLRequiredBlocksMissing);
        for (const std::string& name : MissingSections)
            ReadErrorText += "\r\n" + name;
    }
    if (EndsWith(FileName, ".pli") && lastLine != kEndOfInputData) {
        if (result && ReadErrorText.empty())
            ReadErrorText = TKFileBlock::GetReadErrorMessage(
                kSectionTable[siInputData], "End of block not found. Expected: " + std::string(kEndOfInputData) +
                                                "; the file \"" + F.Name() + "\" ends after line " +
                                                std::to_string(F.LineNumber() - 1));
        result = false;
    }
    if (result) AfterRead();
    return result;
}

void TPLGlobals::ReadDumpFileInput()
{
    if (!HasGlobals()) throw EPLInputFileError("No input file name: the process globals do not exist");
    TKGlobals& globals = Globals();
    const std::string saved = globals.InputFileName;
    struct TRestore {
        TKGlobals& g;
        const std::string& name;
        ~TRestore() { g.InputFileName = name; }
    } restore{globals, saved};
    globals.InputFileName = TKProjectFiles(saved).Dump().string();
    ReadInputFileNamed(globals.InputFileName);
}

bool TPLGlobals::ReadPrivateInputFileNamed(const std::string& FileName, TPLEchoTitleBlock* EchoTitles)
{
    TProcessStateGuard shared;
    const bool read = ReadInputFileNamed(FileName);
    if (EchoTitles)
        *EchoTitles = TPLEchoTitleBlock{TPLRunIdentification::GetTitle1(), TPLRunIdentification::GetTitle2(),
                                        TPLRunIdentification::GetProjectID()};
    return read;
}

bool TPLGlobals::ReadPrivateInputFrom(TKTextReader& Text, const std::string& FileName, TPLEchoTitleBlock* EchoTitles)
{
    TProcessStateGuard shared;
    InitSectionNames();
    Text.Rewind();
    const bool read = ReadInputFrom(Text, FileName);
    if (EchoTitles)
        *EchoTitles = TPLEchoTitleBlock{TPLRunIdentification::GetTitle1(), TPLRunIdentification::GetTitle2(),
                                        TPLRunIdentification::GetProjectID()};
    return read;
}

std::unique_ptr<TPLGlobals> TPLGlobals::ReadProjectFile(const std::string& FileName, TKSoilList& SharedSoils,
                                                        std::string& ErrorText)
{
    return ReadProject(FileName, nullptr, SharedSoils, ErrorText);
}

std::unique_ptr<TPLGlobals> TPLGlobals::ReadProjectText(std::string_view Text, const std::string& FileName,
                                                        TKSoilList& SharedSoils, std::string& ErrorText)
{
    return ReadProject(FileName, &Text, SharedSoils, ErrorText);
}

std::unique_ptr<TPLGlobals> TPLGlobals::ReadProject(const std::string& FileName, const std::string_view* Text,
                                                    TKSoilList& SharedSoils, std::string& ErrorText)
{
    ErrorText.clear();
    auto root = std::make_unique<TPLGlobals>();
    TKSoilList soils;
    soils.SetSoilDefinition(SharedSoils.GetSoilDefinition());
    root->SoilList = &soils;
    TProcessStateGuard processState;
    const bool read = Text ? root->ReadInputText(*Text, FileName) : root->ReadInputFileNamed(FileName);
    if (!read) {
        ErrorText = root->ReadErrorText;
        // Where the file is broken (file, line, cause) goes with the message.
        const std::string& detail = root->ReadErrorDetail;
        if (!detail.empty() && ErrorText.find(detail) == std::string::npos)
            ErrorText += (ErrorText.empty() ? "" : "\r\n") + detail;
        if (ErrorText.empty())
            ErrorText = "The selected inputfile " + std::filesystem::path(FileName).filename().string() +
                        " could not be read.";
        return nullptr;
    }
    // The read is kept: the shared collection receives the soils read.
    SharedSoils.FreeAllItems();
    while (!soils.Empty())
        SharedSoils.AddItem(soils.DeleteItem(0));
    SharedSoils.SelectedIndex = soils.SelectedIndex;
    root->SoilList = &SharedSoils;
    // The layers found their soils in the private list the file was read into.
    root->BindProfilesToSoilList();
    processState.Keep();
    return root;
}

bool TPLGlobals::ReadSection(TKTextReader& F, const std::string& Line, int FileVersion)
{
    bool result = true;
    for (int i = 1; i < kSectionCount && result; ++i) {
        const std::string_view trimmed = TrimView(SectionNames[static_cast<std::size_t>(i)]);
        if (trimmed.empty() || trimmed.size() != Line.size()) continue;
        const std::string entry(trimmed);
        if (!SameTextIgnoringCase(entry, Line)) continue;
        try {
            ReadSectionBody(F, i, FileVersion, result);
        } catch (const EDllBelgianModelError&) {
            MissingSections.clear();
            throw;
        } catch (const ECPTProfileReadError&) {
            MissingSections.clear();
            throw;
        } catch (const std::exception& e) {
            if (ReadErrorText.empty()) {
                ReadErrorText = TKFileBlock::GetReadErrorMessage(entry, e.what());
                ReadErrorDetail = DescribeException(e);
            }
            MissingSections.clear();
            result = false;
        }
        break; // section names are unique
    }
    return result;
}

void TPLGlobals::ReadSectionBody(TKTextReader& F, int Index, int FileVersion, bool& Result)
{
    const std::string& name = SectionNames[static_cast<std::size_t>(Index)];
    switch (Index) {
    case siSoilCollection: {
        if (!SoilList) throw EPLInputFileError("The project has no soil collection to read into");
        SoilList->ReadFromFile(F, this->FileVersion->GetVersion("Soil"));
        RemoveMissingSection(name);
        const std::string error = SoilList->GetReadError();
        if (!error.empty()) {
            MissingSections.clear();
            MissingSections.push_back(error);
            Result = false;
        }
        break;
    }
    case siRunIdentification:
        RunIdentification->ReadFromFile(F);
        break;
    case siModel: {
        FoundationModel->ReadFromFile(F);
        RemoveMissingSection(name);
        switch (FoundationModel->Model) {
        case TPLModel::BearingPiles:
            MissingSections.push_back("[TYPES - BEARING PILES]");
            MissingSections.push_back("[POSITIONS - BEARING PILES]");
            break;
        case TPLModel::TensionPiles:
            MissingSections.push_back("[TYPES - TENSION PILES (CUR)]");
            MissingSections.push_back("[POSITIONS - TENSION PILES (CUR)]");
            break;
        case TPLModel::ShallowFoundations:
            MissingSections.push_back("[TYPES - SHALLOW FOUNDATIONS]");
            MissingSections.push_back("[POSITIONS - SHALLOW FOUNDATIONS]");
            break;
        default:
            break;
        }
        break;
    }
    case siProfiles: {
        int version = FileVersion;
        Profiles->ReadProfiles(F, version, FoundationModel->Model);
        // The layers take their materials from the soils this root read, also in a private root
        // (the calculation control's copies of these profiles follow them).
        if (SoilList) Profiles->SetSoilList(SoilList);
        if (std::find(MissingSections.begin(), MissingSections.end(), "[CPT LIST]") == MissingSections.end())
            LinkProfilesToCPTs();
        RemoveMissingSection(name);
        break;
    }
    case siUserClassification: {
        // The rules are process-wide: every read replaces the user-defined rules of the program.
        // Without the classification engine (private readers, tools) they are checked and dropped.
        // The section is not required: a rule the classification cannot use is left out, and
        // lines that are not rules leave the method empty; either is said, and the project opens
        // so that the method can be corrected.
        TKCPTSoilTypeList rules;
        const TKTextReader::Mark start = F.Tell();
        try {
            for (const TKCPTSoilTypeList::TDroppedRule& rule : rules.ReadKeepingUsableRules(F))
            {
                ReportReadMessage(FormatPoint(UIText(SPLUserRuleLeftOut), {rule.Name, name, rule.Reason}));
                ReadRepairedValues = true;
            }
        } catch (const std::exception& e) {
            // The main loop passes over the section's lines to its end line.
            F.Seek(start);
            rules.ClearRules();
            ReportReadMessage(FormatPoint(UIText(SPLUserRulesLeftOut), {name, DescribeException(e)}));
            ReadRepairedValues = true;
        }
        if (HasCPTClassification()) CPTClassification().UserRules().AssignRules(&rules);
        break;
    }
    case siSlopes:
        Slopes->ReadFromFile(F, FileVersion);
        break;
    case siTypesBearingPiles:
        BearingPileTypes->ReadFromSection(F, FileVersion);
        RemoveMissingSection(name);
        break;
    case siTypesTensionPiles:
        TensionPileTypes->ReadFromSection(F, FileVersion);
        RemoveMissingSection(name);
        break;
    case siTypesShallowFoundations:
        ShallowFoundationTypes->ReadFromFile(F, FileVersion);
        RemoveMissingSection(name);
        break;
    case siLoads:
        Loads->ReadFromFile(F, FileVersion);
        break;
    case siPositionsBearingPiles:
    case siPositionsTensionPiles: {
        // Below version 1013 (and without product line) the fixed-line form, else the table.
        const bool bearing = Index == siPositionsBearingPiles;
        TPLPositionPilesList& plan = bearing ? *BearingPilePositions : *TensionPilePositions;
        if (FileVersion < 1013)
            plan.ReadFixedLines(F, FileVersion, this, bearing ? 0 : 1);
        else
            plan.ReadTable(F, FileVersion, this, SectionEndName(name));
        RemoveMissingSection(name);
        break;
    }
    case siPositionsShallowFoundations:
        if (FileVersion < 1013)
            ShallowFoundationPositions->ReadFixedLines(F, FileVersion, this);
        else
            ShallowFoundationPositions->ReadTable(F, FileVersion, this, SectionEndName(name));
        RemoveMissingSection(name);
        break;
    case siCalculationOptions:
        CalculationOptions->ReadFromFile(F, FileVersion);
        RemoveMissingSection(name);
        break;
    case siCalculationType:
        MainCalculationType = F.ReadlnByte("main calculation type", 1);
        SubCalculationType = F.ReadlnByte("sub calculation type");
        RemoveMissingSection(name);
        break;
    case siPreliminaryDesign:
        CalcControl->ReadFromFile(F, this, FileVersion);
        RemoveMissingSection(name);
        break;
    case siCPTList:
        Result = CPTList->ReadCPTBlock(F, FileVersion);
        if (Result) {
            if (!CPTList->Empty()) CPTTimeOrderType = CPTList->GetCPT(0)->TimeOrderType;
            RemoveMissingSection(name);
            for (const std::string& message : CPTList->ReadMessages) {
                ReportReadMessage(message); // texts made storable
                ReadRepairedValues = true;
            }
            // The profiles came first: they get their CPTs now.
            if (std::find(MissingSections.begin(), MissingSections.end(), "[PROFILES]") == MissingSections.end())
                LinkProfilesToCPTs();
        } else if (!CPTList->ErrorText.empty()) {
            MissingSections.clear();
            ReadErrorText = CPTList->ErrorText;
        } else if (!CPTList->ReadMessages.empty()) {
            MissingSections = CPTList->ReadMessages;
            // The tags a CPT's block lacks are named with that CPT (a project holds many).
            if (!CPTList->FailedCPTName.empty())
                for (std::string& missing : MissingSections)
                    if (missing.size() > 1 && missing.front() == '[' && missing.back() == ']')
                        missing += " (CPT '" + CPTList->FailedCPTName + "')";
        }
        break;
    case siLocationMap:
        LocationMap = std::make_unique<TKLocationMap>();
        LocationMap->ReadFromText(F);
        break;
    default:
        break; // end markers and the input-data markers have no handler
    }
}

void TPLGlobals::LinkProfilesToCPTs()
{
    PairingsByPlace.clear();
    const int cptCount = CPTList->Count();
    const int profileCount = Profiles->Count();
    if (cptCount != profileCount)
        throw ECPTProfileReadError(FormatPoint("The number of CPT's defined in the [CPT LIST]-block (%d) "
                                               "differs from the number of soil profiles "
                                               "defined in the [PROFILES]-block (%d).\rThis is not allowed.",
                                               {cptCount, profileCount}));
    std::vector<bool> used(static_cast<std::size_t>(cptCount), false);
    for (int i = 0; i < profileCount; ++i) {
        TPLGeometry1DWithCPT* item = Profiles->GetItem(i);
        const int k = item && item->Profile ? item->Profile->MatchingCPTIndex : -1;
        if (k < 0 || k >= cptCount)
            throw ECPTProfileReadError(TKFileBlock::GetReadErrorMessage(
                "[PROFILES]", FormatPoint("The index of the CPT connected to soil profile '%s' is incorrect.",
                                          {item ? item->GetName() : std::string()})));
        TKCPTData* cpt = CPTList->GetCPT(k);
        if (used[static_cast<std::size_t>(k)])
            throw ECPTProfileReadError(TKFileBlock::GetReadErrorMessage(
                "[PROFILES]", FormatPoint("The CPT '%s' is connected to several soil profiles, this is not "
                                          "allowed.\rEach CPT must be connected to a unique soil profile.",
                                          {cpt->GetName()})));
        used[static_cast<std::size_t>(k)] = true;
        // The pairing goes by place; a profile whose saved CPT name is not that CPT's (a CPT
        // renamed in the file, CPTs moved) is named, and keeps the CPT at its place.
        std::string saved = item->Profile->MatchingCPTName;
        MakeStorable(saved);
        if (!saved.empty() && !SameTextIgnoringCase(saved, Trim(cpt->GetName()))) {
            PairingsByPlace.push_back({item->GetName(), saved, cpt->GetName()});
            ReportReadMessage(FormatPoint(UIText(SPLProfileCPTNameDiffers),
                                          {item->GetName(), saved, cpt->GetName()}));
        }
        item->Profile->MatchingCPTName = cpt->GetName();
        if (!item->CPT) item->CPT = std::make_unique<TPLCPTData>();
        item->CPT->Assign(*cpt);
    }
    // Copies of the profiles the calculation control made before the CPTs were read.
    for (TPLGeometry1DWithCPTList* list : {CalcControl->SelectedProfiles.get(), CalcControl->UnselectedProfiles.get()})
        for (int i = 0; i < list->Count(); ++i) {
            TPLGeometry1DWithCPT* copy = list->GetItem(i);
            const auto* from = dynamic_cast<const TPLGeometry1DWithCPT*>(Profiles->FindByIndex(copy->GetIndex()));
            if (!from || !from->CPT) continue;
            if (!copy->CPT) copy->CPT = std::make_unique<TPLCPTData>();
            copy->CPT->Assign(*from->CPT);
        }
}

std::string TPLGlobals::TrimPositionName(const std::string& Name)
{
    std::vector<std::size_t> starts = CharacterStarts(Name);
    std::string result = Name;
    while (starts.size() > static_cast<std::size_t>(count_limits::PositionNameCharacters.Max)) {
        // Remove characters 4 .. 8 (from 1), i.e. indexes 3 .. 7.
        const std::size_t from = starts[3];
        const std::size_t to = starts[8];
        const std::size_t removed = to - from;
        result.erase(from, removed);
        starts.erase(starts.begin() + 3, starts.begin() + 8);
        for (std::size_t k = 3; k < starts.size(); ++k)
            starts[k] -= removed;
    }
    return result;
}

void TPLGlobals::TrimPositionNames(TKList& PositionList)
{
    constexpr auto kMaxCharacters = static_cast<std::size_t>(count_limits::PositionNameCharacters.Max);
    const int count = PositionList.Count();
    for (int i = 0; i < count; ++i) {
        TKObject* item = PositionList.GetItem(i);
        const std::string old = item->GetName();
        std::string trimmed = TrimPositionName(old);
        if (trimmed == old) continue;
        // The names the shortened one must differ from: the earlier items' as they now stand, and
        // the later items' that keep theirs (a longer one is shortened at its own turn).
        std::vector<std::string> taken;
        for (int j = 0; j < count; ++j) {
            if (j == i) continue;
            const std::string other = PositionList.GetItem(j)->GetName();
            if (j < i || CharacterStarts(other).size() <= kMaxCharacters) taken.push_back(other);
        }
        auto isTaken = [&taken](const std::string& name) {
            return std::any_of(taken.begin(), taken.end(),
                               [&name](const std::string& t) { return SameNameIgnoringCase(t, name); });
        };
        if (isTaken(trimmed)) {
            // As the tables make a name unique: base + " (n)", n one above the highest of the
            // names with the same base; here the base is cut so that the whole keeps 10 characters.
            const std::string base = RemoveNameSuffix(trimmed);
            int highest = 0;
            for (const std::string& t : taken)
                if (SameNameIgnoringCase(RemoveNameSuffix(t), base))
                    highest = std::max(highest, GetNameSuffixNumber(t));
            for (int n = highest + 1;; ++n) {
                const std::string suffix = " (" + std::to_string(n) + ")";
                const std::string candidate =
                    Trim(FirstCharacters(base, kMaxCharacters > suffix.size() ? kMaxCharacters - suffix.size()
                                                                              : 0)) +
                    suffix;
                if (!isTaken(candidate)) {
                    trimmed = candidate;
                    break;
                }
            }
        }
        item->SetName(trimmed);
        ReportReadMessage(FormatPoint(UIText(SPLPositionNameShortened), {old, trimmed}));
        ReadRepairedValues = true;
    }
}

void TPLGlobals::AfterRead()
{
    SetOwnerReferences(); // the items read were made before this root was theirs
    if (LocationMap && !Trim(LocationMap->FileName).empty()) {
        std::string why;
        const std::string picture = LocateLocationMapPicture(*this, why);
        if (!why.empty())
            ReportReadMessage("The picture of the location map '" + picture + "' is left out: " + why);
    }
    TrimPositionNames(*BearingPilePositions);
    TrimPositionNames(*TensionPilePositions);
    TrimPositionNames(*ShallowFoundationPositions);
    FitProfileBottomsToCPTs();
    PlaceCPTsAtProfiles();
    if (FoundationModel->Model == TPLModel::BearingPiles) {
        BearingPileTypes->Renumber();
        CalcControl->AddMissingTypes();
        // Older files may lack the main-graph choice; a file of this version holds the one the
        // user had, "none" (-1) included, so that a saved project opens as it was saved.
        if (!BearingPileTypes->Empty() && BearingPileTypes->MainGraphType == -1 &&
            ReadFileVersion < GetInputFileVersion())
            BearingPileTypes->SetMainGraphType(0);
    }
}

// ---- Writing -----------------------------------------------------------------------------------

bool TPLGlobals::WriteInputFile()
{
    if (!HasGlobals()) throw EPLInputFileError("No input file name: the process globals do not exist");
    return WriteInputFileNamed(Globals().GetInputFileName());
}

bool TPLGlobals::WriteInputFileNamed(const std::string& FileName)
{
    InitSectionNames();
    WriteErrorText.clear();
    WriteErrorDetail.clear();
    try {
        TKTextWriter F = TKTextWriter::CreateFile(FileName);
        const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
        const std::string version = HasVersionInfo() ? VersionInfo().GetFileVersion() : std::string();
        WriteFileHeader(F, FileName, kInputFileTitle, CompanyName(), product, version);
        // A project larger than the reader takes is refused before it replaces the file.
        F.SetMaxBytes(kMaxProjectFileBytes);
        WriteInputData(F);
        F.Commit();
        return true;
    } catch (const ETextFileError& e) {
        WriteErrorText = "Error writing file: " + FileName;
        WriteErrorDetail = DescribeException(e);
    } catch (const EKObjectFileError& e) {
        WriteErrorText = "Error writing file: " + FileName;
        WriteErrorDetail = DescribeException(e);
    }
    return false;
}

template <class Body> void TPLGlobals::WriteSection(TKTextWriter& F, int Index, Body&& body)
{
    F.WriteLine(SectionNames[static_cast<std::size_t>(Index)]);
    body();
    F.WriteLine(SectionNames[static_cast<std::size_t>(Index + 16)]);
}

void TPLGlobals::WriteInputData(TKTextWriter& F)
{
    InitSectionNames();
    const int version = GetInputFileVersion();
    F.WriteLine(SectionNames[siInputData]);
    // The program's block once the product has filled it; before that (or without one) the
    // project's own versions, never an empty block that no reader accepts.
    if (HasProgramFileVersion() && ProgramFileVersion().GetCount() > 0) {
        ProgramFileVersion().WriteToFile(F);
    } else {
        TKFileVersion own;
        own.SetVersion("Soil", TKSoilList::GetSoilVersion());
        own.SetVersion("Pylora", version);
        own.WriteToFile(F);
    }
    if (HasProgramSettings()) {
        ProgramSettings().ExternalsVersion.WriteToFile(F);
    } else {
        TKFileVersion externals;
        externals.Header = "[VERSION EXTERNALS]";
        externals.Footer = "[END OF VERSION EXTERNALS]";
        externals.WriteToFile(F);
    }
    F.WriteLine(SectionNames[siModel]);
    FoundationModel->WriteToFile(F);
    F.WriteLine(SectionNames[siModel + 16]);

    if (SoilList) {
        if (SoilList->Empty()) AddDefaultSoils();
        SoilList->WriteToFile(F, TKSoilList::GetSoilVersion());
    } else {
        TKSoilList defaults;
        TKSoilNenTableHelper::AddTableSoils(defaults, GlobalProjectRoot &&
                                                          GlobalProjectRoot->FoundationModel->Model != TPLModel::BearingPiles);
        defaults.WriteToFile(F, TKSoilList::GetSoilVersion());
    }
    F.WriteLine();

    WriteSection(F, siRunIdentification, [&] { RunIdentification->WriteToFile(F); });
    WriteSection(F, siCPTList, [&] { Profiles->WriteCPTList(F); });
    F.WriteLine();
    WriteSection(F, siProfiles, [&] { Profiles->WriteProfiles(F); });
    WriteSection(F, siUserClassification, [&] {
        if (HasCPTClassification())
            CPTClassification().UserRules().WriteRules(F);
        else
            TKCPTSoilTypeList().WriteRules(F);
    });
    WriteSection(F, siSlopes, [&] { Slopes->WriteToFile(F, version); });
    WriteSection(F, siTypesBearingPiles, [&] { BearingPileTypes->Write(F); });
    WriteSection(F, siTypesTensionPiles, [&] { TensionPileTypes->Write(F, 1); });
    WriteSection(F, siTypesShallowFoundations, [&] { ShallowFoundationTypes->WriteToFile(F); });
    WriteSection(F, siLoads, [&] { Loads->WriteToFile(F, version); });
    WriteBearingPilePositions(F);
    WriteTensionPilePositions(F);
    WriteShallowFoundationPositions(F);
    WriteSection(F, siCalculationOptions, [&] { CalculationOptions->WriteToFile(F); });
    WriteSection(F, siCalculationType, [&] {
        F.WriteLine(FormatPoint("%2d", {MainCalculationType}) + " : Main calculationtype");
        F.WriteLine(FormatPoint("%2d", {SubCalculationType}) + " : Sub calculationtype");
    });
    WriteSection(F, siPreliminaryDesign, [&] { CalcControl->WriteToFile(F); });
    if (LocationMap) {
        F.WriteLine(SectionNames[siLocationMap]);
        LocationMap->WriteToText(F);
        F.WriteLine(SectionNames[siEndOfLocationMap]);
    }
    F.WriteLine();
    F.WriteLine(SectionNames[siEndOfInputData]);
}

void TPLGlobals::WriteBearingPilePositions(TKTextWriter& F)
{
    WriteSection(F, siPositionsBearingPiles, [&] { BearingPilePositions->WriteTable(F, 0); });
}

void TPLGlobals::WriteTensionPilePositions(TKTextWriter& F)
{
    WriteSection(F, siPositionsTensionPiles, [&] { TensionPilePositions->WriteTable(F, 1); });
}

void TPLGlobals::WriteShallowFoundationPositions(TKTextWriter& F)
{
    WriteSection(F, siPositionsShallowFoundations, [&] { ShallowFoundationPositions->WriteTable(F, this); });
}

void TPLGlobals::AddDefaultSoils()
{
    if (!SoilList) return;
    TKSoilList standard;
    const bool firstColumn = GlobalProjectRoot && (GlobalProjectRoot->FoundationModel->Model == TPLModel::TensionPiles ||
                                                   GlobalProjectRoot->FoundationModel->Model == TPLModel::ShallowFoundations);
    TKSoilNenTableHelper::AddTableSoils(standard, firstColumn);
    SoilList->AddMissingSoils(standard);
}
