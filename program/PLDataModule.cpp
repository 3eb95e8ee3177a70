#include "PLDataModule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "GEFFile.h"
#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKList.h"
#include "MKNumbers.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "PLBearingPileTypeListBase.h"
#include "PLCPTData.h"
#include "PLDataModuleStrings.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"

namespace {

// The fixed English captions of the node kinds 0..21 (kind 17 has a second caption).
const std::array<const char*, TPLDataModule::kNodeKindCount> kNodeCaptions = {
    "Project Properties", "Construction Sequence", "Soil", "Materials", "Profiles",
    "Calculation", "Excavation", "Profiles", "Slopes", "Foundation",
    "Pile Types", "Types", "Foundation Plan", "Pile Properties", "Loads",
    "Top View Foundation", "Results", "Load-Settlement Curve", "Design", "Intermediate",
    "Report", "Description",
};
constexpr const char* kLoadRiseCurveCaption = "Load-Rise Curve";

// The lower-case extension of FileName with its dot.
std::string LowerExtension(const std::string& FileName)
{
    return LowerCaseAscii(std::filesystem::path(FileName).extension().string());
}

// The rows a CPT's editor refuses, left out on import: their levels, in order.
struct TRemovedLevels {
    std::vector<double> Repeated; // at the level of the row kept above them
    std::vector<double> Risen;    // above that level
};

// Removes the rows that do not lie below the row kept above them (levels as rounded to
// millimetres), so that a CPT whose levels fall keeps falling strictly, as its editor requires.
// The first scan of a level is kept; a scan that lies higher than the one above it is left out.
TRemovedLevels RemoveLevelsNotFalling(TKCPTData& CPT)
{
    TRemovedLevels removed;
    for (int i = 2; i <= CPT.GetRowCount();) {
        const double step = CPT.GetLevel(i) - CPT.GetLevel(i - 1);
        if (step < -0.0005) {
            ++i;
            continue;
        }
        (step > 0.0005 ? removed.Risen : removed.Repeated).push_back(CPT.GetLevel(i));
        CPT.DeleteRow(i);
    }
    return removed;
}

// "-12.340 m, -12.340 m and 2 more": the first few levels of a list.
std::string LevelList(const std::vector<double>& Levels)
{
    constexpr std::size_t kShown = 5;
    std::string text;
    for (std::size_t k = 0; k < Levels.size() && k < kShown; ++k)
        text += (k == 0 ? "" : ", ") + FloatToStrFPoint(Levels[k], ffFixed, 15, 3) + " m";
    if (Levels.size() > kShown) text += FormatPoint(UIText(SPLAndMore), {static_cast<int>(Levels.size() - kShown)});
    return text;
}

// Gives a type the kind of the type list it entered.
void TakeListKind(TKList& List, TKObject& Item)
{
    auto* types = dynamic_cast<TPLTypeListBase*>(&List);
    auto* type = dynamic_cast<TPLBearingPileType*>(&Item);
    if (types && type) type->Kind = static_cast<std::uint8_t>(types->ListKind());
}

std::unique_ptr<TPLDataModule> gDataModule;

} // namespace

TPLDataModule::TPLDataModule(TKUserInterface* UI) : ui_(UI) {}

TPLDataModule::~TPLDataModule() = default;

TPLGlobals& TPLDataModule::Project() const
{
    TPLGlobals* project = project_ ? project_ : GlobalProjectRoot;
    if (!project) throw EPLDataModuleError("The data module has no project to work on");
    return *project;
}

TKUserInterface& TPLDataModule::UI() const
{
    return ui_ ? *ui_ : UserInterface();
}

// ---- The node-kind test ------------------------------------------------------------------------

bool TPLDataModule::IsNodeKind(const std::string* Caption, int Kind)
{
    if (!Caption || Kind < 0 || Kind >= kNodeKindCount) return false;
    if (Kind == nkLoadSettlementCurve && *Caption == kLoadRiseCurveCaption) return true;
    return *Caption == kNodeCaptions[static_cast<std::size_t>(Kind)];
}

int TPLDataModule::NodeKindOf(const std::string& Caption)
{
    for (int kind = 0; kind < kNodeKindCount; ++kind)
        if (IsNodeKind(&Caption, kind)) return kind;
    return -1;
}

// ---- List items --------------------------------------------------------------------------------

TKObject* TPLDataModule::AddListItem(TKList& List)
{
    return AddListItem(List.ItemClass, List);
}

TKObject* TPLDataModule::AddListItem(const std::function<std::unique_ptr<TKObject>()>& ItemClass, TKList& List)
{
    if (!ItemClass) throw EKList("The list has no item class");
    std::unique_ptr<TKObject> created = ItemClass();
    TKObject* item = created.get();
    const int index = List.AddItem(std::move(created));
    if (List.Count() > 1) item->Assign(*List.GetItem(index - 1));
    TakeListKind(List, *item);
    List.MakeNameUnique(index);
    item->SetIndex(-1);
    item->SetIndex(List.GetNextIndex());
    return item;
}

void TPLDataModule::DeleteListItem(TKList* List, const std::string& Name)
{
    if (!List) return;
    if (TKObject* item = List->FindByName(Name)) List->RemoveAndFreeItem(item);
}

bool TPLDataModule::RenameListItem(TKList& List, const std::string& OldName, const std::string& NewName)
{
    if (Trim(NewName).empty()) {
        UI().ShowWarning(UIText(SPLEmptyNamesNotAllowed));
        return false;
    }
    // Only the letter case changes: the item itself holds the name, which is no clash.
    if (SameNameIgnoringCase(OldName, NewName)) {
        for (const auto& item : List.Items())
            if (SameNameIgnoringCase(item->GetName(), OldName)) item->SetName(NewName);
        return true;
    }
    try {
        List.RenameItems(OldName, NewName);
    } catch (const EKList& e) {
        UI().ShowWarning(e.Message());
        return false;
    }
    return true;
}

TKObject* TPLDataModule::CopyListItem(TKList& List, const std::string& Name)
{
    TKObject* source = List.FindByName(Name);
    if (!source) return nullptr;
    const std::string unique = List.GetUniqueName(source->GetName());
    const int before = List.Count();
    List.AddNew(List.IndexOfItem(source));
    if (List.Count() != before + 1) return nullptr;
    TKObject* item = List.GetItem(List.Count() - 1);
    item->SetName(unique);
    TakeListKind(List, *item);
    // The copy's number must be one no other item has.
    for (int i = 0; i < List.Count() - 1; ++i)
        if (List.GetItem(i)->GetIndex() == item->GetIndex()) {
            item->SetIndex(-1);
            item->SetIndex(List.GetNextIndex());
            break;
        }
    return item;
}

// ---- Profiles from CPT files -------------------------------------------------------------------

int TPLDataModule::ImportCPTFile(const std::string& FileName)
{
    TPLCPTFileReport report;
    const int added = ImportCPTFile(FileName, report);
    if (report.Refused && !LastRefusal.empty()) {
        // A file read whole whose CPTs the project cannot hold: the limit, not a damaged file.
        UI().ShowWarning(FormatPoint(UIText(SPLCPTsNotAdded), {FileName}) + "\r" + LastRefusal);
    } else if (report.Refused) {
        if (report.KnownKind) ShowCPTImportError(FileName, report.Failure);
    } else if (std::any_of(LastImportMessages.begin(), LastImportMessages.end(),
                           [](const std::string& Line) { return Line.rfind("Note: ", 0) != 0; })) {
        // Notes alone (the levels are the penetration lengths) need no box: the summary keeps them.
        std::string text = FormatPoint(UIText(SPLCPTImportRemarks), {FileName});
        for (const std::string& line : LastImportMessages) text += "\r" + line;
        UI().ShowInformation(text);
    }
    return added;
}

namespace {

// Sorts the reader's messages of a file into the report: placeholder records counted, errors
// among the reasons when the file was refused, the rest as remarks.
void SortMessages(const std::vector<std::string>& Lines, bool Refused, TPLCPTFileReport& Report)
{
    for (const std::string& line : Lines) {
        if (line.empty()) continue;
        if (TGefFile::IsPlaceholderMessage(line)) {
            ++Report.Placeholders;
            continue;
        }
        std::vector<std::string>& to = Refused && line.rfind("Error", 0) == 0 ? Report.Reasons : Report.Remarks;
        if (std::find(to.begin(), to.end(), line) == to.end()) to.push_back(line);
    }
}

} // namespace

TPLCPTFileRead::TPLCPTFileRead() : CPTs(std::make_unique<TKCPTDataList>()) {}
TPLCPTFileRead::~TPLCPTFileRead() = default;

namespace {

// The GEF check and the reader, into Into.
void ReadGEFInto(const std::string& FileName, TPLCPTFileRead& Into)
{
    try {
        Into.Read = Into.CPTs->CheckAndReadGEFFile(FileName, true, true);
        Into.Failure = Into.CPTs->GEFMessages;
    } catch (const std::exception& e) {
        Into.Read = false;
        Into.Failure.push_back(e.what());
    }
}

} // namespace

std::unique_ptr<TPLCPTFileRead> TPLDataModule::ReadCPTFileAhead(const std::string& FileName)
{
    if (LowerExtension(FileName) != ".gef") return nullptr;
    auto read = std::make_unique<TPLCPTFileRead>();
    ReadGEFInto(FileName, *read);
    return read;
}

int TPLDataModule::ImportCPTFile(const std::string& FileName, TPLCPTFileReport& Report, TPLCPTFileRead* ReadAhead)
{
    LastImportMessages.clear();
    LastRefusal.clear();
    Report = TPLCPTFileReport{};
    Report.FileName = FileName;
    const std::string ext = LowerExtension(FileName);
    if (ext != ".cpt" && ext != ".son" && ext != ".gef") {
        Report.Refused = true;
        Report.KnownKind = false;
        Report.Reasons.push_back(UIText(SPLNotACPTFileKind));
        return 0;
    }

    TPLCPTFileRead own;
    if (ext != ".gef") ReadAhead = nullptr;
    TPLCPTFileRead& file = ReadAhead ? *ReadAhead : own;
    TKCPTDataList& cpts = *file.CPTs;
    bool read = false;
    std::vector<std::string> failure;
    if (ReadAhead) {
        read = file.Read;
        failure = file.Failure;
    } else if (ext == ".gef") {
        ReadGEFInto(FileName, file);
        read = file.Read;
        failure = file.Failure;
    } else {
        try {
            cpts.FileName = FileName;
            if (ext == ".cpt") {
                read = cpts.ReadCPTFile();
                if (read) {
                    for (int i = 0; i < cpts.Count(); ++i) {
                        TKCPTData& cpt = *cpts.GetCPT(i);
                        if (cpt.XWorld >= CPTVoidValue) cpt.XWorld = cpt.XLocal;
                        if (cpt.YWorld >= CPTVoidValue) cpt.YWorld = cpt.YLocal;
                    }
                }
            } else {
                read = cpts.ReadSONFile(FileName);
            }
        } catch (const std::exception& e) {
            read = false;
            failure.push_back(e.what());
        }
    }
    if (read && cpts.Count() == 0) read = false;
    if (!read) {
        // The reader's reason follows the check messages, so that the user sees where it failed.
        const std::size_t checked = failure.size();
        if (!cpts.ErrorText.empty()) failure.push_back(cpts.ErrorText);
        for (const std::string& line : cpts.ReadMessages)
            if (std::find(failure.begin(), failure.end(), line) == failure.end()) failure.push_back(line);
        Report.Refused = true;
        Report.Failure = failure;
        // The reason of a refused read is its last message (or the list's error text); it comes
        // first, before the errors of the check.
        std::vector<std::string> rest(failure.begin(), failure.begin() + static_cast<std::ptrdiff_t>(checked));
        if (!cpts.ErrorText.empty()) Report.Reasons.push_back(cpts.ErrorText);
        if (!cpts.ReadMessages.empty()) {
            if (TGefFile::IsPlaceholderMessage(cpts.ReadMessages.back()))
                ++Report.Placeholders;
            else
                Report.Reasons.push_back(cpts.ReadMessages.back());
            rest.insert(rest.end(), cpts.ReadMessages.begin(), cpts.ReadMessages.end() - 1);
        }
        SortMessages(rest, true, Report);
        if (Report.Reasons.empty()) Report.Reasons.push_back(FormatPoint(UIText(SPLCPTImportError), {FileName}));
        return 0;
    }
    LastImportMessages = cpts.ReadMessages;
    const int before = Project().Profiles->Count();
    const int added = AddProfiles(cpts, &LastImportMessages);
    if (!LastRefusal.empty()) {
        Report.Refused = true;
        Report.Reasons.push_back(LastRefusal);
        Report.Failure = {LastRefusal};
        LastImportMessages.clear();
        return 0;
    }
    Report.Added = added;
    for (int i = before; i < Project().Profiles->Count(); ++i)
        Report.Names.push_back(Project().Profiles->GetItem(i)->GetName());
    SortMessages(LastImportMessages, false, Report);
    return added;
}

int TPLDataModule::AddProfilesFromCPTs(TKCPTDataList& CPTs)
{
    return AddProfiles(CPTs, nullptr);
}

int TPLDataModule::AddProfiles(TKCPTDataList& CPTs, std::vector<std::string>* Messages)
{
    TPLGlobals& project = Project();
    LastRefusal.clear();
    // The counts are checked where the CPTs enter: a project holds what it can save and open again.
    const long long total = static_cast<long long>(project.Profiles->Count()) + CPTs.Count();
    if (!count_limits::ProjectCPTs.Allows(total)) {
        LastRefusal = FormatPoint(UIText(SPLCPTsOverLimit), {CPTs.Count(), total, kMaxProjectCPTs});
        return 0;
    }
    std::vector<int> rowsBefore;
    for (int i = 0; i < CPTs.Count(); ++i)
        rowsBefore.push_back(CPTs.GetCPT(i)->GetRowCount());
    CPTs.RemoveVoidRows();
    CPTs.RoundLevels();
    // Levels rounded to the millimetre the project keeps may meet, and a scan may lie above the
    // one before it: a CPT the import takes is one its editor accepts unchanged, so a repeated
    // level keeps its first scan, a scan that rises is left out, and the user is told.
    std::vector<TRemovedLevels> removed;
    for (int i = 0; i < CPTs.Count(); ++i)
        removed.push_back(RemoveLevelsNotFalling(*CPTs.GetCPT(i)));
    // The project holds its CPTs as its file does: a value with more decimals than the file keeps
    // would be calculated one way now and another way after the project is saved and reopened
    // (the levels are those RoundLevels left).
    for (int i = 0; i < CPTs.Count(); ++i)
        CPTs.GetCPT(i)->RoundToStoredDecimals(/*LevelsRounded=*/true);
    for (int i = 0; i < CPTs.Count(); ++i) {
        const TKCPTData& cpt = *CPTs.GetCPT(i);
        if (!count_limits::ConeMeasurements.Allows(cpt.GetRowCount())) {
            LastRefusal = "CPT '" + cpt.GetName() + "': " + TooManyText(count_limits::ConeMeasurements, cpt.GetRowCount());
            return 0;
        }
    }
    for (int i = 0; i < CPTs.Count(); ++i) {
        const TKCPTData& cpt = *CPTs.GetCPT(i);
        const std::string name = project.Profiles->GetUniqueName(cpt.GetName());
        if (Messages) {
            const std::vector<double>& same = removed[static_cast<std::size_t>(i)].Repeated;
            const std::vector<double>& risen = removed[static_cast<std::size_t>(i)].Risen;
            const int dropped = rowsBefore[static_cast<std::size_t>(i)] - cpt.GetRowCount() -
                                static_cast<int>(same.size() + risen.size());
            if (!same.empty())
                Messages->push_back(FormatPoint(UIText(SPLRowsAtRepeatedLevel),
                                                {cpt.GetName(), static_cast<int>(same.size()), LevelList(same)}));
            if (!risen.empty())
                Messages->push_back(FormatPoint(UIText(SPLRowsAboveLevel),
                                                {cpt.GetName(), static_cast<int>(risen.size()), LevelList(risen)}));
            if (dropped > 0)
                Messages->push_back(FormatPoint(UIText(SPLRowsLeftOut), {cpt.GetName(), dropped}));
            if (name != cpt.GetName())
                Messages->push_back(FormatPoint(UIText(SPLProfileRenamed), {cpt.GetName(), name}));
        }
        auto item = std::make_unique<TPLGeometry1DWithCPT>();
        item->CPT->AssignTakingRows(*CPTs.GetCPT(i));
        item->SetName(name);
        item->SetIndex(-1);
        project.Profiles->AddItem(std::move(item));
    }
    return CPTs.Count();
}

TPLGeometry1DWithCPT* TPLDataModule::AddEmptyProfile()
{
    TKCPTDataList cpts;
    auto placeholder = std::make_unique<TKCPTData>();
    placeholder->SetColumnCount(5);
    placeholder->ClearRows();
    placeholder->GroundLevel = 0.0;
    placeholder->AddRow(0.0, 0.01, 0.0, 0.0, 0.0);
    placeholder->AddRow(-20.0, 0.02, 0.0, 0.0, 0.0);
    placeholder->SetName(UIText(SPLNewProfileName));
    cpts.AddItem(std::move(placeholder));
    if (AddProfilesFromCPTs(cpts) == 0) return nullptr;
    TPLGeometry1DWithCPTList& profiles = *Project().Profiles;
    return profiles.GetItem(profiles.Count() - 1);
}

void TPLDataModule::ShowCPTImportError(const std::string& FileName, const std::vector<std::string>& CheckMessages)
{
    std::string text = FormatPoint(UIText(SPLCPTImportError), {FileName}) + "\r" + UIText(SPLNoCPTsAdded);
    for (const std::string& line : CheckMessages) text += "\r" + line;
    UI().ShowInformation(text);
}

bool TPLDataModule::EditCPTValues(TPLGeometry1DWithCPT& Item)
{
    if (!OnEditCPTValues || !OnEditCPTValues(Item)) return false;
    // Typed values, like imported ones, keep the decimals of the project file.
    if (Item.CPT) Item.CPT->RoundToStoredDecimals();
    return true;
}

// ---- The process-wide instance -----------------------------------------------------------------

void CreateDataModule()
{
    if (!gDataModule) gDataModule = std::make_unique<TPLDataModule>();
}

void FreeDataModule() noexcept
{
    gDataModule.reset();
}

bool HasDataModule()
{
    return gDataModule != nullptr;
}

TPLDataModule& DataModule()
{
    if (!gDataModule) throw EPLDataModuleError("The data module does not exist");
    return *gDataModule;
}
