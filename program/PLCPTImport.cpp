#include "PLCPTImport.h"

#include "MKFileUtils.h"
#include "MKProjectFiles.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "MKCPTClassification.h"
#include "MKCPTData.h"
#include "MKCPTLayers.h"
#include "MKException.h"
#include "MKFileUtils.h"
#include "MKGEFImport.h"
#include "MKGeometry1DBase.h"
#include "MKGlobals.h"
#include "MKTempFiles.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "MPKCalculationWarnings.h"
#include "PLCPTData.h"
#include "PLDataModule.h"
#include "PLDataModuleStrings.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLProgramSettings.h"

namespace {

// X and Y of a CPT are defined below the undefined value less 1.
bool IsDefinedCoordinate(double Value)
{
    return Value < CPTVoidValue - 1.0;
}

// The water level must differ from the undefined value by more than 0.001 and lie below it.
bool IsDefinedWaterLevel(double Value)
{
    return std::fabs(Value - CPTVoidValue) > 0.001 && Value < CPTVoidValue;
}

bool Equal(double A, double B)
{
    return std::fabs(A - B) <= TPLCPTImport::kLevelTolerance;
}

bool AutomaticCopyOfInterpretation()
{
    if (!HasProgramSettings()) return true;
    const auto* settings = dynamic_cast<const TPLProgramSettings*>(&ProgramSettings());
    return settings ? settings->AutomaticCopyOfInterpretation : true;
}

// The level of the first row (the ground level when the CPT has no rows).
double FirstLevel(const TKCPTData& CPT)
{
    return CPT.GetRowCount() >= 1 ? CPT.GetLevel(1) : CPT.GroundLevel;
}

// Top of the tension zone: ground level - 1, with layers at most the excavation level - 1.
double TensionZoneTop(const TPLGeometry1D& Profile, const TKCPTData& CPT)
{
    double top = CPT.GroundLevel - 1.0;
    if (Profile.GetLayerCount() > 0) top = std::min(top, Profile.ExcavationLevel - 1.0);
    return top;
}

// Removes layer Index. The profile's DeleteLayer only blanks the material of the last layer, so
// the last one goes by shortening the layer count.
void RemoveLayer(TPLGeometry1D& Profile, int Index)
{
    if (Index == Profile.GetLayerCount() - 1)
        Profile.SetLayerCount(Index);
    else
        Profile.DeleteLayer(Index);
}

// Whether Soils lacks one of the standard materials of the table (other than "Undetermined",
// which the completion never adds). Their names are read from the table once per process: the
// shipped table does not change while the program runs.
bool LacksStandardSoil(const TKSoilList& Soils)
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        TKSoilNenTableHelper::GetStandardSoilNames(found);
        return found;
    }();
    const std::string undetermined = TKSoilList::UndeterminedSoilName();
    for (const std::string& name : names)
        if (name != undetermined && !Soils.FindSoil(name)) return true;
    return false;
}

} // namespace

TPLCPTImport::TPLCPTImport(TPLGlobals& Project, TKUserInterface& UI) : project_(Project), ui_(UI) {}

// ---- The import dialog -------------------------------------------------------------------------

TPLFileRequest TPLCPTImport::ImportDialogRequest()
{
    TPLFileRequest request;
    request.Mode = TPLFileRequest::TMode::Open;
    request.Title = UIText(SPLImportCPTsTitle);
    request.Filter = UIText(SPLCPTFileFilter);
    request.MustExist = true;
    request.MultiSelect = true;
    return request;
}

std::string TPLCPTImport::TooManyCPTsText(int ExistingProfiles, const std::vector<std::string>& Files)
{
    long long sum = 0;
    for (const std::string& file : Files) {
        // A file whose count cannot be read counts nothing here; its import reports it.
        try {
            sum += std::max(0, GetCPTCountOfFile(file));
        } catch (const Exception&) {
        }
    }
    const long long total = ExistingProfiles + sum;
    if (total <= kMaxCPTs) return {};
    const bool one = Files.size() == 1;
    const char* fileEnding = one ? "" : "s";
    const char* verbEnding = one ? "s" : "";
    return FormatPoint(UIText(SPLTooManyCPTs), {static_cast<int>(Files.size()), fileEnding, verbEnding, sum,
                                                 fileEnding, total, kMaxCPTs});
}

bool TPLCPTImport::CPTOpenDialogCanClose(const std::vector<std::string>& Files)
{
    const std::string text = TooManyCPTsText(project_.Profiles->Count(), Files);
    if (text.empty()) return true;
    ui_.ShowWarning(text);
    return false;
}

namespace {

// Reads the chosen files on threads of its own, in their order and a few files ahead of the one
// the import takes, each as the data module would read it; the import takes them in order.
class TReadsAhead {
public:
    TReadsAhead(const std::vector<std::string>& Files, int Threads)
        : files_(Files), reads_(Files.size()), done_(Files.size(), 0), errors_(Files.size())
    {
        const std::size_t threads = static_cast<std::size_t>(std::max(Threads, 0));
        window_ = 2 * threads + 1;
        try {
            for (std::size_t i = 0; i < threads && i < Files.size(); ++i)
                threads_.emplace_back([this] { Work(); });
        } catch (...) {
            // Fewer threads than asked, or none: the import reads what is not read ahead.
            Stop();
        }
    }
    ~TReadsAhead() { Stop(); }
    TReadsAhead(const TReadsAhead&) = delete;
    TReadsAhead& operator=(const TReadsAhead&) = delete;

    // File Index as read ahead (waiting for it); null where the import reads it itself. A
    // failure of the read that is no error of the file is thrown here, as the import's own read
    // would throw it.
    std::unique_ptr<TPLCPTFileRead> Take(std::size_t Index)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        taken_ = Index + 1;
        changed_.notify_all();
        if (threads_.empty() || Index >= next_) {
            // Not begun: nobody reads it now.
            if (Index >= next_) next_ = Index + 1;
            return nullptr;
        }
        changed_.wait(lock, [&] { return done_[Index] != 0; });
        if (errors_[Index]) std::rethrow_exception(errors_[Index]);
        return std::move(reads_[Index]);
    }

private:
    void Work()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stop_ || (next_ < files_.size() && next_ < taken_ + window_); });
            if (stop_) return;
            const std::size_t i = next_++;
            lock.unlock();
            std::unique_ptr<TPLCPTFileRead> read;
            std::exception_ptr error;
            try {
                read = TPLDataModule::ReadCPTFileAhead(files_[i]);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            reads_[i] = std::move(read);
            errors_[i] = error;
            done_[i] = 1;
            changed_.notify_all();
        }
    }

    void Stop()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

    const std::vector<std::string>& files_;
    std::vector<std::unique_ptr<TPLCPTFileRead>> reads_;
    std::vector<char> done_;
    std::vector<std::exception_ptr> errors_;
    std::size_t next_ = 0;  // the next file a thread begins
    std::size_t taken_ = 0; // the files the import has taken
    std::size_t window_ = 1;
    bool stop_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
};

// The wait window of an import of several files (none for one file): the file being read, then
// the profile being completed, above a bar that moves per file (the reading is most of an import)
// and per profile, and Cancel.
class TImportWait {
public:
    // The bar's share of the reading; the completion has the rest.
    static constexpr int kReadingShare = 80;

    TImportWait(TKUserInterface& UI, std::size_t Files) : ui_(Files > 1 ? &UI : nullptr), files_(Files)
    {
        if (ui_) ui_->BeginWorkWait(UIText(SPLImportWaitCaption));
    }
    ~TImportWait() { End(); }
    TImportWait(const TImportWait&) = delete;
    TImportWait& operator=(const TImportWait&) = delete;

    // File Index (0-based) is read next; false when the user cancelled the import.
    bool Reading(std::size_t Index, const std::string& FileName)
    {
        if (!ui_) return true;
        const std::string name = std::filesystem::path(FileName).filename().string();
        ui_->SetWaitText(FormatPoint(UIText(SPLImportWaitReading),
                                     {name, static_cast<int>(Index + 1), static_cast<int>(files_)}));
        ui_->SetWaitProgress(static_cast<int>(kReadingShare * Index / files_));
        return !ui_->IsWaitCancelled();
    }
    // Profile Done of Count new profiles is completed next; false when the user cancelled.
    bool Completing(int Done, int Count)
    {
        if (!ui_ || Count <= 0) return true;
        ui_->SetWaitText(FormatPoint(UIText(SPLImportWaitCompleting), {Done + 1, Count}));
        ui_->SetWaitProgress(kReadingShare + (100 - kReadingShare) * Done / Count);
        return !ui_->IsWaitCancelled();
    }
    void End()
    {
        if (ui_) ui_->EndWait();
        ui_ = nullptr;
    }

private:
    TKUserInterface* ui_;
    std::size_t files_;
};

std::vector<std::string> SoilNames(const TKSoilList* Soils)
{
    std::vector<std::string> names;
    if (Soils)
        for (int i = 0; i < Soils->Count(); ++i)
            names.push_back(Soils->GetSoil(i).GetName());
    return names;
}

int ReadAheadThreadsFor(int Asked, std::size_t Files)
{
    if (Files < 2) return 0;
    if (Asked >= 0) return Asked;
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 1 ? static_cast<int>(std::min(processors - 1, 4u)) : 0;
}

} // namespace

int TPLCPTImport::ImportCPTs(TPLDataModule& Module, const std::vector<std::string>& Files)
{
    LastSummary.clear();
    LastSummaryFile.clear();
    ProfileRemarks.clear();
    ProjectRemarks.clear();
    Cancelled = false;
    if (Files.empty()) return 0;
    TPLGeometry1DWithCPTList& profiles = *project_.Profiles;
    const int before = profiles.Count();
    const std::vector<std::string> soils = SoilNames(project_.SoilList);
    std::vector<TPLCPTFileReport> reports;
    TImportWait wait(ui_, Files.size());
    try {
        {
            TReadsAhead ahead(Files, ReadAheadThreadsFor(ReadAheadThreads, Files.size()));
            for (std::size_t i = 0; i < Files.size() && !Cancelled; ++i) {
                if (!wait.Reading(i, Files[i])) {
                    Cancelled = true;
                    break;
                }
                reports.emplace_back();
                const std::unique_ptr<TPLCPTFileRead> read = ahead.Take(i);
                Module.ImportCPTFile(Files[i], reports.back(), read.get());
            }
        }
        if (!Cancelled && profiles.Count() > before) {
            completing_ = [&wait](int Done, int Count) { return wait.Completing(Done, Count); };
            completionCancelled_ = false;
            struct TEnd {
                TPLCPTImport& Import;
                ~TEnd() { Import.completing_ = nullptr; }
            } end{*this};
            CreateProfilesFromCPTs(before);
            Cancelled = completionCancelled_;
            if (!Cancelled) {
                project_.AddNewProfilesToCalcControl();
                RemarkOnWizardPile();
            }
        }
    } catch (...) {
        TakeBack(before, soils);
        throw;
    }
    if (Cancelled) {
        TakeBack(before, soils);
        return 0;
    }
    wait.End();
    const int added = profiles.Count() - before;
    const bool tell = !ProfileRemarks.empty() || !ProjectRemarks.empty() ||
                      std::any_of(reports.begin(), reports.end(), [](const TPLCPTFileReport& r) {
                          return r.Refused || !r.Remarks.empty();
                      });
    if (!tell) return added;
    LastSummary = Summary(reports, before);
    // The same lines beside the project's file, when it has one on disk (an untitled project's
    // name is no file).
    // A new project (a CPT file opened, not yet saved) owns no file: the file of its name, when
    // one stands, is another project's.
    const std::string input =
        HasGlobals() && GlobalProjectRoot == &project_ && !Globals().IsNewFile ? Globals().InputFileName : "";
    std::error_code ec;
    if (!input.empty() && std::filesystem::is_regular_file(input, ec))
        LastSummaryFile = WriteSummaryFile(input, LastSummary);
    ui_.ShowLog(LastSummary, LastSummaryFile, UIText(SPLImportSummaryCaption));
    return added;
}

void TPLCPTImport::TakeBack(int Count, const std::vector<std::string>& Soils)
{
    ProfileRemarks.clear();
    ProjectRemarks.clear();
    TPLGeometry1DWithCPTList& profiles = *project_.Profiles;
    while (profiles.Count() > Count)
        profiles.DeleteItem(profiles.Count() - 1);
    // The new profiles took the standard materials only; no other profile uses them yet.
    if (TKSoilList* list = project_.SoilList; list && static_cast<int>(Soils.size()) < list->Count()) {
        for (int i = list->Count() - 1; i >= 0; --i)
            if (std::find(Soils.begin(), Soils.end(), list->GetSoil(i).GetName()) == Soils.end())
                list->DeleteItem(i);
        if (OnSoilListChanged) OnSoilListChanged();
    }
}

std::string TPLCPTImport::SummaryFileName(const std::string& InputFileName)
{
    if (InputFileName.empty()) return {};
    try {
        return TKProjectFiles(InputFileName).ImportSummary().string();
    } catch (const EFileNameError&) {
        return {};
    }
}

std::string TPLCPTImport::WriteSummaryFile(const std::string& InputFileName, const std::vector<std::string>& Lines)
{
    const std::string log = SummaryFileName(InputFileName);
    if (log.empty()) return {};
    try {
        // What a killed import left of its summary goes first.
        CleanUpTempFiles(log, {});
        TKTextWriter w = TKTextWriter::CreateFile(log);
        for (const std::string& line : Lines) w.WriteLine(line);
        w.Commit();
        return log;
    } catch (const std::exception&) {
        // The window shows the summary all the same.
        return {};
    }
}

std::vector<std::string> TPLCPTImport::Summary(const std::vector<TPLCPTFileReport>& Reports, int FirstNew) const
{
    std::vector<std::string> lines;
    int imported = 0, added = 0;
    for (const TPLCPTFileReport& r : Reports)
        if (!r.Refused) {
            ++imported;
            added += r.Added;
        }
    lines.push_back(FormatPoint(UIText(SPLImportSummaryHead),
                                {imported, static_cast<int>(Reports.size()), added}));
    int profile = FirstNew;
    for (const TPLCPTFileReport& r : Reports) {
        const std::string file = std::filesystem::path(r.FileName).filename().string();
        lines.emplace_back();
        if (r.Refused) {
            lines.push_back(FormatPoint(UIText(SPLImportSummaryRefused), {file}));
            for (const std::string& reason : r.Reasons)
                lines.push_back(FormatPoint(UIText(SPLImportSummaryReason), {reason}));
        } else {
            std::string names;
            for (const std::string& name : r.Names) names += (names.empty() ? "" : ", ") + name;
            lines.push_back(FormatPoint(UIText(SPLImportSummaryImported), {file, names}));
        }
        for (const std::string& remark : r.Remarks)
            lines.push_back(FormatPoint(UIText(SPLImportSummaryRemark), {remark}));
        if (r.Placeholders > 0) lines.push_back(FormatPoint(UIText(SPLImportSummaryPlaceholders), {r.Placeholders}));
        for (int k = 0; k < r.Added; ++k, ++profile)
            for (const auto& [index, remark] : ProfileRemarks)
                if (index == profile) lines.push_back(FormatPoint(UIText(SPLImportSummaryRemark), {remark}));
    }
    if (!ProjectRemarks.empty()) lines.emplace_back();
    for (const std::string& remark : ProjectRemarks) lines.push_back(remark);
    return lines;
}

TPLGeometry1DWithCPT* TPLCPTImport::AddEmptyProfile(TPLDataModule& Module)
{
    TPLGeometry1DWithCPT* item = Module.AddEmptyProfile();
    if (!item) {
        if (!Module.LastRefusal.empty()) ui_.ShowWarning(Module.LastRefusal);
        return nullptr;
    }
    // No import: a classification that cannot interpret is said at once.
    if (!CreateProfilesFromCPTs(project_.Profiles->Count() - 1) && !StopMessage.empty()) ui_.ShowError(StopMessage);
    project_.AddNewProfilesToCalcControl();
    return item;
}

// ---- Completion of new profiles ----------------------------------------------------------------

bool TPLCPTImport::CreateProfilesFromCPTs(int FirstNew)
{
    TPLGeometry1DWithCPTList& profiles = *project_.Profiles;
    const int count = profiles.Count();
    if (FirstNew < 0) FirstNew = 0;
    const TPLModel model = project_.FoundationModel->Model;

    double reference = -std::numeric_limits<double>::max();
    if (FirstNew > 0 && profiles.GetProfile(0)) reference = profiles.GetProfile(0)->ExcavationLevel;
    bool referenceFound = FirstNew > 0;

    if (FirstNew < count && project_.SoilList) {
        // The standard materials are built only when the project's soils lack one of them.
        if (LacksStandardSoil(*project_.SoilList)) {
            TKSoilList standard;
            if (SoilSingletonsCreated()) standard.SetSoilDefinition(&ProgramSoilDefinition());
            TKSoilNenTableHelper::AddTableSoils(standard, model != TPLModel::BearingPiles);
            project_.SoilList->AddMissingSoils(standard);
        }
        if (OnSoilListChanged) OnSoilListChanged();
    }

    assumedPhreatic_.clear();
    implausible_.clear();
    kept_.clear();
    StopMessage.clear();
    StoppedAt = -1;
    // The bottom levels of the new CPTs, taken with their implausible rows.
    std::vector<double> bottoms;
    TKCPTClassification& classification = CPTClassification();
    const bool automaticCopy = AutomaticCopyOfInterpretation();
    int completed = FirstNew;
    bool ok = true;
    for (int i = FirstNew; i < count; ++i) {
        if (completing_ && !completing_(i - FirstNew, count - FirstNew)) {
            // Cancelled: the import takes the new profiles back; nothing below touches the others.
            completionCancelled_ = true;
            return false;
        }
        TPLGeometry1DWithCPT& item = *profiles.GetItem(i);
        TPLGeometry1D& profile = *item.Profile;
        TKCPTData& cpt = *item.CPT;
        TKCPTLayers layers;
        TKeptLayers kept;
        try {
            implausible_.push_back(cpt.FindImplausibleRows());
            bottoms.push_back(cpt.GetBottomLevel());
            // The classification works on a copy with its sampling gaps filled and its averaged
            // intervals built; where the filling inserts nothing the copy reads the CPT's own rows.
            const bool dense = TPLCPTData::HasDenseSampling(cpt);
            if (!dense) RemarkOnSamplingGaps(i, cpt);
            std::unique_ptr<TKCPTData> filled;
            std::optional<TKCPTData::TRowLoan> loan;
            if (!dense && TPLCPTData::MayFillSamplingGaps(cpt)) {
                filled = TKCPTData::CreateCopy(&cpt);
                TPLCPTData::FillSamplingGaps(*filled);
            } else {
                loan.emplace(cpt);
            }
            TKCPTData& copy = filled ? *filled : loan->Copy();
            copy.BuildAveragedLayers(copy.DepthRange);
            layers.CPT = &copy;
            classification.SetMethod(classification.DefaultMethod);
            method_ = classification.Method;
            std::vector<std::string> names;
            classification.InterpretCPTCollectSoilNames(copy, layers, names);
            if (classification.Method == TKCPTClassification::kNENRule && classification.StressDependent &&
                project_.SoilList)
                classification.InterpretCPT(copy, layers, *project_.SoilList);
            layers.CPT = nullptr;
            // Fewer than two averaged intervals: the classification gives the CPT no layer.
            if (copy.LayerCount < 2) kept.Kind = TKeptLayers::kTooShort;
        } catch (const ECPTClassificationError& e) {
            StopMessage = e.Message();
            ok = false;
        } catch (const ECPTClassificationMaterialError& e) {
            StopMessage = e.Message();
            ok = false;
        }
        if (!ok) {
            StoppedAt = i;
            break;
        }
        layers.FillUndeterminedEnds();

        if (IsDefinedCoordinate(cpt.XWorld)) profile.SetX(cpt.XWorld);
        if (IsDefinedCoordinate(cpt.YWorld)) profile.SetY(cpt.YWorld);

        // The profile keeps its own layers where it takes none of the interpretation; the summary
        // says why (the import is not stopped by a message box).
        if (!automaticCopy) {
            kept.Kind = TKeptLayers::kNotCopied;
        } else if (layers.GetLayerCount() <= kMaxInterpretedLayers) {
            profile.AssignLayers(&layers);
        } else {
            kept.Kind = TKeptLayers::kTooMany;
            kept.Interpreted = layers.GetLayerCount();
        }
        kept_.push_back(kept);
        // A layer of its own covers the CPT: from its ground (or its first scan when that lies
        // higher) to its bottom, so that the surface, the phreatic level assumed below it and the
        // excavation level go by the file's levels, not by the layer's defaults.
        if (kept.Kind != TKeptLayers::kNone && profile.GetLayerCount() == 1 && cpt.GetRowCount() >= 1) {
            const double top = cpt.GetGraphTop();
            profile.SetBottomLevel(std::min(cpt.GetBottomLevel(), top));
            profile.SetTopLevel(0, top);
        }
        // The levels below are taken from the layers as the project file keeps them, so that
        // they read back from the file as the levels they were taken from.
        profile.RoundToStoredDecimals();

        if (profile.GetLayerCount() > 0) {
            const double surface = profile.GetTopLevel(0);
            if (FirstNew <= 0) {
                reference = std::max(reference, surface);
                referenceFound = true;
            }
            if (IsDefinedWaterLevel(cpt.WaterLevel)) profile.PhreaticLevel = cpt.WaterLevel;
            if (std::fabs(profile.PhreaticLevel - kPhreaticLevelNotSet) <= 0.001) {
                profile.PhreaticLevel = surface - 0.5;
                assumedPhreatic_.push_back(i);
            }
            profile.SetPileTipLevel(cpt.GetDefaultPileTipLevel());
        }
        completed = i + 1;
    }

    // Without a surface to go by the highest first CPT level of the new profiles stands in.
    if (!referenceFound) {
        bool any = false;
        for (int i = FirstNew; i < completed; ++i) {
            const TKCPTData& cpt = *profiles.GetCPT(i);
            if (cpt.GetRowCount() < 1) continue;
            reference = any ? std::max(reference, FirstLevel(cpt)) : FirstLevel(cpt);
            any = true;
        }
        if (!any) reference = 0.0;
    }
    if (completed > FirstNew || FirstNew > 0)
        for (int i = 0; i < profiles.Count(); ++i)
            profiles.GetProfile(i)->SetExcavationLevel(reference);

    for (int i = FirstNew; i < completed; ++i) {
        TPLGeometry1D& profile = *profiles.GetProfile(i);
        const TKCPTData& cpt = *profiles.GetCPT(i);
        if (model == TPLModel::BearingPiles) {
            if (profile.GetLayerCount() > 0) {
                profile.SetBottomNegativeSkinFriction(profile.GetTopLevel(0));
                profile.SetTopPositiveSkinFriction(profile.PileTipLevel);
            }
        } else if (model == TPLModel::TensionPiles) {
            profile.SetTopTensionZone(TensionZoneTop(profile, cpt));
        }
    }
    // Held as the project file holds them, so that they calculate the same after a save (the new
    // CPTs were rounded so as they entered the list, and have not changed since).
    project_.RoundProfilesToStoredDecimals(FirstNew, count, &bottoms);
    RemarkOnLevels(FirstNew, completed);
    return ok;
}

namespace {

std::string LevelText(double Level)
{
    return FloatToStrFPoint(Level, ffFixed, 15, 3);
}

bool IsUndeterminedName(const std::string& Name)
{
    return SameTextAscii(Name, TKSoilList::UndeterminedSoilName()) || SameTextAscii(Name, UIText(SGeometryUndetermined));
}

} // namespace

void TPLCPTImport::RemarkOnSamplingGaps(int Index, const TKCPTData& CPT)
{
    // The gaps the filling interpolates: wider than the sampling step by more than the millimetre
    // within which the filling takes a scan as present.
    struct TGap {
        double Top, Bottom;
    };
    std::vector<TGap> gaps;
    const TCPTRecArr& rows = CPT.GetRows();
    const int n = std::min(CPT.GetRowCount(), static_cast<int>(rows.size()) - 1);
    for (int r = 2; r <= n; ++r) {
        const double above = rows[static_cast<std::size_t>(r - 1)].Level, level = rows[static_cast<std::size_t>(r)].Level;
        if (above - level > TPLCPTData::kSamplingStep + 0.001) gaps.push_back({above, level});
    }
    if (gaps.empty()) return;
    std::stable_sort(gaps.begin(), gaps.end(),
                     [](const TGap& A, const TGap& B) { return A.Top - A.Bottom > B.Top - B.Bottom; });
    constexpr std::size_t kShown = 3;
    std::string widest;
    for (std::size_t k = 0; k < gaps.size() && k < kShown; ++k)
        widest += (k == 0 ? "" : ", ") + FormatPoint(UIText(SPLRemarkGap), {LevelText(gaps[k].Top), LevelText(gaps[k].Bottom),
                                                                             LevelText(gaps[k].Top - gaps[k].Bottom)});
    ProfileRemarks.emplace_back(Index, FormatPoint(UIText(SPLRemarkSamplingGaps),
                                                   {project_.Profiles->GetItem(Index)->GetName(),
                                                    static_cast<int>(gaps.size()),
                                                    LevelText(TPLCPTData::kSamplingStep), widest}));
}

void TPLCPTImport::RemarkOnLevels(int FirstNew, int Completed)
{
    TPLGeometry1DWithCPTList& profiles = *project_.Profiles;
    for (int i = FirstNew; i < Completed; ++i) {
        const TPLGeometry1D& profile = *profiles.GetProfile(i);
        const TKCPTData& cpt = *profiles.GetCPT(i);
        const std::string name = profiles.GetItem(i)->GetName();
        auto remark = [&](const TSL& Text, std::initializer_list<TFormatArg> Args) {
            ProfileRemarks.emplace_back(i, FormatPoint(UIText(Text), Args));
        };
        if (cpt.GroundLevelNotMeasured) remark(SPLRemarkNoGroundLevel, {name});
        if (!IsDefinedCoordinate(cpt.XWorld) || !IsDefinedCoordinate(cpt.YWorld))
            remark(SPLRemarkNoCoordinates, {name, LevelText(profile.XCoordinate), LevelText(profile.YCoordinate)});
        if (IsDefinedWaterLevel(cpt.WaterLevel)) {
            std::string quantity, value;
            try {
                quantity = TKCPTData::GetRecordField(cpt.MeasurementVars, 14, 4);
                value = TKCPTData::GetRecordField(cpt.MeasurementVars, 14, 2);
            } catch (const Exception&) {
                // A record list with a line that has no number: no quantity to go by.
            }
            // The reader took it as a depth below the ground level.
            if (GEFQuantityNamesADepth(quantity))
                remark(SPLRemarkWaterLevelAsDepth,
                       {name, quantity, value, LevelText(cpt.GroundLevel), LevelText(cpt.WaterLevel)});
            const double surface = profile.GetLayerCount() > 0 ? profile.GetTopLevel(0) : cpt.GroundLevel;
            if (cpt.WaterLevel > surface + 0.001)
                remark(SPLRemarkPhreaticAboveGround, {name, LevelText(cpt.WaterLevel), LevelText(surface)});
            // A water level of exactly nought (not named a depth) is what a file holds where the
            // field was filled in without a measurement.
            const std::optional<double> raw = ParseFloatExact(value, '.');
            if (!GEFQuantityNamesADepth(quantity) && raw && *raw == 0.0 && std::fabs(cpt.WaterLevel) < 0.0005 &&
                surface - profile.PhreaticLevel > 0.0005)
                remark(SPLRemarkWaterLevelZero, {name, LevelText(profile.PhreaticLevel),
                                                 LevelText(surface - profile.PhreaticLevel), LevelText(surface)});
        }
        // A pre-excavation the scans do not follow: they start above its bottom.
        if (cpt.PreExcavation > 0.0005 && cpt.PreExcavation < CPTVoidValue - 1.0 && cpt.GetRowCount() >= 1 &&
            !cpt.GroundLevelNotMeasured) {
            const double excavated = cpt.GroundLevel - cpt.PreExcavation;
            if (FirstLevel(cpt) > excavated + 0.0005) {
                int above = 0;
                for (int l = 0; l < profile.GetLayerCount(); ++l)
                    if (profile.GetTopLevel(l) > excavated + 0.0005) ++above;
                remark(SPLRemarkPreExcavationAboveScans,
                       {name, LevelText(cpt.PreExcavation), LevelText(excavated), LevelText(FirstLevel(cpt)), above,
                        LevelText(excavated)});
            }
        }
        if (std::find(assumedPhreatic_.begin(), assumedPhreatic_.end(), i) != assumedPhreatic_.end()) {
            const double surface = profile.GetLayerCount() > 0 ? profile.GetTopLevel(0) : cpt.GroundLevel;
            if (cpt.IsMadeInOpenWater()) {
                // What shows the water: the bed the levels refer to, the depth of the water.
                std::vector<std::string> signs;
                const std::string reference = cpt.GetFixedHorizontalLevelText();
                if (reference != "-" && !reference.empty())
                    signs.push_back(FormatPoint(UIText(SPLRemarkWaterBedReference), {reference}));
                const double depth = cpt.OpenWaterDepth();
                if (TKCPTData::IsValidValue(depth, CPTVoidValue))
                    signs.push_back(FormatPoint(UIText(SPLRemarkWaterDepth),
                                                {LevelText(depth), LevelText(surface + depth)}));
                std::string where;
                for (const std::string& sign : signs)
                    where += (where.empty() ? " (" : "; ") + sign;
                if (!where.empty()) where += ")";
                remark(SPLRemarkPhreaticAssumedInWater,
                       {name, where, LevelText(profile.PhreaticLevel), LevelText(surface)});
            } else {
                remark(SPLRemarkPhreaticAssumed,
                       {name, LevelText(profile.PhreaticLevel), LevelText(surface)});
            }
        }
        RemarkOnRows(i, cpt, implausible_[static_cast<std::size_t>(i - FirstNew)]);
        RemarkOnThinLayers(i);
        for (int l = 0; l < profile.GetLayerCount(); ++l)
            if (IsUndeterminedName(profile.GetMaterialName(l))) {
                const double bottom = l + 1 < profile.GetLayerCount() ? profile.GetTopLevel(l + 1) : profile.GetBottomLevel();
                RemarkOnUndeterminedLayer(i, l, profile.GetTopLevel(l), bottom, kept_[static_cast<std::size_t>(i - FirstNew)]);
            }
    }
    // The profiles the classification did not reach have no layers of their CPTs.
    if (!StopMessage.empty() && StoppedAt >= 0 && StoppedAt < profiles.Count()) {
        std::string message = StopMessage;
        for (char& c : message)
            if (c == '\r' || c == '\n') c = ' ';
        ProjectRemarks.push_back(FormatPoint(UIText(SPLRemarkInterpretationStopped),
                                             {profiles.GetItem(StoppedAt)->GetName(),
                                              profiles.Count() - StoppedAt - 1, Trim(message)}));
    }
    RemarkOnUndeterminedLayers(FirstNew, Completed);
    RemarkOnDistances(FirstNew, Completed);
    if (Completed > FirstNew) RemarkOnExcavationLevel(FirstNew);
}

void TPLCPTImport::RemarkOnExcavationLevel(int FirstNew)
{
    // The common excavation level above the surfaces of most profiles: an excavation nobody meant.
    const TPLGeometry1DWithCPTList& profiles = *project_.Profiles;
    if (profiles.Count() == 0) return;
    const double excavation = profiles.GetProfile(0)->ExcavationLevel;
    int withLayers = 0, below = 0;
    for (int i = 0; i < profiles.Count(); ++i) {
        const TPLGeometry1D& p = *profiles.GetProfile(i);
        if (p.GetLayerCount() == 0) continue;
        ++withLayers;
        if (p.GetTopLevel(0) < excavation - 0.001) ++below;
    }
    if (withLayers < 2 || 2 * below <= withLayers) return;
    // Where the level comes from: into a project without profiles, the highest surface of the new
    // ones; into one with profiles, the level they had, which is a profile's surface only where one
    // stands at it (the profiles from before first).
    int source = -1;
    for (int i = 0; i < profiles.Count() && source < 0; ++i) {
        const TPLGeometry1D& p = *profiles.GetProfile(i);
        if (p.GetLayerCount() > 0 && std::fabs(p.GetTopLevel(0) - excavation) <= 0.0005) source = i;
    }
    if (FirstNew <= 0 && source >= 0) {
        ProjectRemarks.push_back(FormatPoint(UIText(SPLRemarkExcavationAboveSurfaces),
                                             {LevelText(excavation), below, withLayers,
                                              profiles.GetItem(source)->GetName()}));
        return;
    }
    const std::string surfaceOf =
        source >= 0 ? FormatPoint(UIText(SPLRemarkExcavationSurfaceOf), {profiles.GetItem(source)->GetName()}) : "";
    ProjectRemarks.push_back(FormatPoint(UIText(SPLRemarkExcavationKeptAboveSurfaces),
                                         {LevelText(excavation), below, withLayers, surfaceOf}));
}

void TPLCPTImport::RemarkOnRows(int Index, const TKCPTData& CPT, const std::vector<TKCPTData::TImplausibleRows>& Rows)
{
    const TSL* texts[TKCPTData::ikImplausibleKinds] = {&SPLRemarkNegativeQc, &SPLRemarkNegativeFriction,
                                                       &SPLRemarkFrictionAboveQc,
                                                       &SPLRemarkFrictionNumberMismatch};
    for (int k = 0; k < TKCPTData::ikImplausibleKinds; ++k) {
        const TKCPTData::TImplausibleRows& r = Rows[static_cast<std::size_t>(k)];
        if (r.Count == 0) continue;
        const std::string levels =
            std::fabs(r.Top - r.Bottom) < 0.0005
                ? FormatPoint(UIText(SPLRemarkAtLevel), {LevelText(r.Top)})
                : FormatPoint(UIText(SPLRemarkFromLevelToLevel), {LevelText(r.Top), LevelText(r.Bottom)});
        ProfileRemarks.emplace_back(Index, FormatPoint(UIText(*texts[k]), {CPT.GetName(), r.Count, levels}));
    }
}

void TPLCPTImport::RemarkOnThinLayers(int Index)
{
    const TPLGeometry1D& profile = *project_.Profiles->GetProfile(Index);
    const TKCPTData& cpt = *project_.Profiles->GetCPT(Index);
    const std::string name = project_.Profiles->GetItem(Index)->GetName();
    const int n = profile.GetLayerCount();
    const double minimum = cpt.DepthRange;
    if (n < 2 || cpt.GetRowCount() < 1 || !(minimum > 0.0)) return;
    for (int l = 0; l < n; ++l) {
        const double top = profile.GetTopLevel(l);
        const double bottom = l + 1 < n ? profile.GetTopLevel(l + 1) : profile.GetBottomLevel();
        const double thickness = top - bottom;
        if (thickness >= minimum - 0.0005) continue;
        std::string text;
        // The interpretation makes these two: the span above the first scan, and the CPT below
        // the top of its last averaged interval.
        if (l == 0 && std::fabs(bottom - FirstLevel(cpt)) <= 0.001)
            text = FormatPoint(UIText(SPLRemarkThinFirstLayer),
                               {name, LevelText(top), LevelText(bottom), LevelText(thickness),
                                LevelText(minimum), profile.GetMaterialName(l)});
        else if (l == n - 1)
            text = FormatPoint(UIText(SPLRemarkThinLastLayer),
                               {name, l + 1, LevelText(top), LevelText(bottom), LevelText(thickness),
                                LevelText(minimum), profile.GetMaterialName(l)});
        else
            text = FormatPoint(UIText(SPLRemarkThinLayer), {name, l + 1, LevelText(top), LevelText(bottom),
                                                            LevelText(thickness), LevelText(minimum)});
        ProfileRemarks.emplace_back(Index, text);
    }
}

void TPLCPTImport::RemarkOnUndeterminedLayer(int Index, int Layer, double Top, double Bottom, const TKeptLayers& Kept)
{
    const TPLGeometry1DWithCPT& item = *project_.Profiles->GetItem(Index);
    const TKCPTData& cpt = *item.CPT;
    const std::string name = item.GetName();
    auto remark = [&](const TSL& Text, std::initializer_list<TFormatArg> Args) {
        ProfileRemarks.emplace_back(Index, FormatPoint(UIText(Text), Args));
    };
    const std::string top = LevelText(Top), bottom = LevelText(Bottom);
    switch (Kept.Kind) {
    case TKeptLayers::kTooMany:
        remark(SPLRemarkUndeterminedTooManyLayers, {name, Layer + 1, top, bottom, Kept.Interpreted,
                                                    LevelText(cpt.DepthRange), kMaxInterpretedLayers});
        return;
    case TKeptLayers::kNotCopied:
        remark(SPLRemarkUndeterminedNotCopied, {name, Layer + 1, top, bottom});
        return;
    case TKeptLayers::kTooShort: {
        const double span = cpt.GetRowCount() > 0 ? FirstLevel(cpt) - cpt.GetBottomLevel() : 0.0;
        remark(SPLRemarkUndeterminedTooShort,
               {name, Layer + 1, top, bottom, LevelText(span), LevelText(cpt.DepthRange)});
        return;
    }
    case TKeptLayers::kNone:
        break;
    }
    // The interpretation found no class for these levels: what its CPT gives there tells why.
    int scans = 0, withFriction = 0;
    double qcSum = 0.0, ratioSum = 0.0;
    const TCPTRecArr& rows = cpt.GetRows();
    const int n = std::min(cpt.GetRowCount(), static_cast<int>(rows.size()) - 1);
    for (int r = 1; r <= n; ++r) {
        const TCPTRec& row = rows[static_cast<std::size_t>(r)];
        if (!TKCPTData::IsValidValue(row.Level, cpt.LevelVoid) || !TKCPTData::IsValidValue(row.Qc, cpt.QcVoid)) continue;
        if (row.Level > Top + 0.0005 || row.Level < Bottom - 0.0005) continue;
        ++scans;
        qcSum += row.Qc;
        const double ratio = cpt.FrictionNumberOf(row);
        if (ratio > 0.0 && TKCPTData::IsValidValue(ratio, cpt.FrictionNumberVoid)) {
            ++withFriction;
            ratioSum += ratio;
        }
    }
    const std::vector<TSL>& methods = TKCPTClassification::MethodNames();
    const std::string method = method_ < methods.size() ? UIText(methods[method_]) : std::string();
    const bool qcOnly = method_ == TKCPTClassification::kQcOnlyRule;
    if (scans == 0)
        remark(SPLRemarkUndeterminedNoScans, {name, Layer + 1, top, bottom});
    else if (!qcOnly && withFriction == 0)
        remark(SPLRemarkUndeterminedNoFriction, {name, Layer + 1, top, bottom, scans, method});
    else if (!qcOnly && 2 * withFriction < scans)
        remark(SPLRemarkUndeterminedLittleFriction, {name, Layer + 1, top, bottom, withFriction, scans, method});
    else if (qcOnly)
        remark(SPLRemarkUndeterminedOutsideQcOnly,
               {name, Layer + 1, top, bottom, FloatToStrFPoint(qcSum / scans, ffFixed, 15, 3), method});
    else
        remark(SPLRemarkUndeterminedOutsideRules,
               {name, Layer + 1, top, bottom, FloatToStrFPoint(qcSum / scans, ffFixed, 15, 3),
                FloatToStrFPoint(ratioSum / withFriction, ffFixed, 15, 2), method});
}

void TPLCPTImport::RemarkOnUndeterminedLayers(int FirstNew, int Completed)
{
    int layers = 0, withThem = 0;
    for (int i = FirstNew; i < Completed; ++i) {
        const TPLGeometry1D& profile = *project_.Profiles->GetProfile(i);
        int here = 0;
        for (int l = 0; l < profile.GetLayerCount(); ++l)
            if (IsUndeterminedName(profile.GetMaterialName(l))) ++here;
        layers += here;
        if (here > 0) ++withThem;
    }
    if (layers > 0)
        ProjectRemarks.push_back(FormatPoint(UIText(SPLRemarkUndeterminedProject), {layers, withThem}));
}

void TPLCPTImport::RemarkOnDistances(int FirstNew, int Completed)
{
    // Each CPT of the import that has its coordinates from the file, to its nearest other one.
    struct TPlace {
        int Index;
        double X, Y;
    };
    std::vector<TPlace> placed;
    for (int i = FirstNew; i < Completed; ++i) {
        const TKCPTData& cpt = *project_.Profiles->GetCPT(i);
        if (IsDefinedCoordinate(cpt.XWorld) && IsDefinedCoordinate(cpt.YWorld))
            placed.push_back({i, project_.Profiles->GetProfile(i)->X, project_.Profiles->GetProfile(i)->Y});
    }
    const std::size_t count = placed.size() >= 2 ? placed.size() : 0;
    std::vector<std::size_t> nearest(count);
    std::vector<double> distance(count, std::numeric_limits<double>::max());
    for (std::size_t a = 0; a < count; ++a)
        for (std::size_t b = 0; b < count; ++b) {
            if (a == b) continue;
            const double d = std::hypot(placed[a].X - placed[b].X, placed[a].Y - placed[b].Y);
            if (d < distance[a]) {
                distance[a] = d;
                nearest[a] = b;
            }
        }
    for (std::size_t a = 0; a < count; ++a) {
        if (distance[a] <= kCPTPlanLargestDistance + 1e-9) continue;
        // Two CPTs that are each other's nearest are named once.
        const std::size_t b = nearest[a];
        if (b < a && nearest[b] == a) continue;
        ProjectRemarks.push_back(
            FormatPoint(UIText(SPLRemarkCPTsFarApart),
                        {project_.Profiles->GetItem(placed[a].Index)->GetName(), LevelText(distance[a]),
                         project_.Profiles->GetItem(placed[b].Index)->GetName(), kCPTPlanLargestDistance}));
    }

    // The same distance between the new CPTs and the plan the project had: its positions of the
    // model and the CPTs of its profiles from before the import.
    struct TPlanPlace {
        std::string Name;
        double X, Y;
    };
    std::vector<TPlanPlace> plan;
    for (int i = 0; i < FirstNew && i < project_.Profiles->Count(); ++i)
        plan.push_back({FormatPoint(UIText(SPLRemarkNearestCPT), {project_.Profiles->GetItem(i)->GetName()}),
                        project_.Profiles->GetProfile(i)->X, project_.Profiles->GetProfile(i)->Y});
    const TPLModel model = project_.FoundationModel->Model;
    const TPLPositionListBase* positions = nullptr;
    if (model == TPLModel::BearingPiles) positions = project_.BearingPilePositions.get();
    if (model == TPLModel::TensionPiles) positions = project_.TensionPilePositions.get();
    if (model == TPLModel::ShallowFoundations) positions = project_.ShallowFoundationPositions.get();
    for (int i = 0; positions && i < positions->Count(); ++i) {
        const TPLPosition& p = positions->GetPosition(i);
        plan.push_back({FormatPoint(UIText(SPLRemarkNearestPosition), {p.GetName()}), p.X, p.Y});
    }
    if (plan.empty()) return;
    struct TFar {
        int Index;
        double Distance;
        std::size_t Nearest;
    };
    std::vector<TFar> far;
    for (const TPlace& place : placed) {
        TFar f{place.Index, std::numeric_limits<double>::max(), 0};
        for (std::size_t k = 0; k < plan.size(); ++k) {
            const double d = std::hypot(place.X - plan[k].X, place.Y - plan[k].Y);
            if (d < f.Distance) {
                f.Distance = d;
                f.Nearest = k;
            }
        }
        if (f.Distance > kCPTPlanLargestDistance + 1e-9) far.push_back(f);
    }
    if (far.empty()) return;
    auto cpt = [&](const TFar& f) { return project_.Profiles->GetItem(f.Index)->GetName(); };
    if (far.size() == 1) {
        ProjectRemarks.push_back(FormatPoint(UIText(SPLRemarkCPTFarFromPlan),
                                             {cpt(far[0]), LevelText(far[0].Distance), plan[far[0].Nearest].Name,
                                              kCPTPlanLargestDistance}));
        return;
    }
    constexpr std::size_t kShown = 3;
    std::string which;
    for (std::size_t k = 0; k < far.size() && k < kShown; ++k)
        which += (k == 0 ? "" : ", ") + FormatPoint(UIText(SPLRemarkFarCPT), {cpt(far[k]), LevelText(far[k].Distance),
                                                                             plan[far[k].Nearest].Name});
    if (far.size() > kShown) which += FormatPoint(UIText(SPLAndMore), {static_cast<int>(far.size() - kShown)});
    ProjectRemarks.push_back(FormatPoint(UIText(SPLRemarkCPTsFarFromPlan),
                                         {static_cast<int>(far.size()), kCPTPlanLargestDistance, which}));
}

void TPLCPTImport::RemarkOnWizardPile()
{
    const TPLModel model = project_.FoundationModel->Model;
    const TPLGeometry1DWithCPTList& profiles = *project_.Profiles;
    if (!WizardPlacesPile || (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) || profiles.Empty()) return;
    // Where the wizard's position will stand: the same defaults it is given.
    TPLPosition pile;
    pile.SetDefaultsFromProfiles(profiles);
    int closest = -1;
    double distance = std::numeric_limits<double>::max();
    for (int i = 0; i < profiles.Count(); ++i) {
        const TPLCPTData* cpt = profiles.GetCPT(i);
        if (!cpt) continue;
        const double d = std::hypot(pile.X - cpt->XLocal, pile.Y - cpt->YLocal);
        if (d < distance) {
            distance = d;
            closest = i;
        }
    }
    if (closest < 0) return;
    ProjectRemarks.push_back(
        FormatPoint(UIText(SPLRemarkWizardPile),
                    {pile.GetName(), LevelText(pile.X), LevelText(pile.Y), LevelText(distance),
                     profiles.GetItem(closest)->GetName(), LevelText(pile.PileHeadLevel)}));
}

std::string TPLCPTImport::WizardTrajectoryRemark(const TPLGlobals& Project, double Begin, double End)
{
    const TPLGeometry1DWithCPTList& profiles = *Project.Profiles;
    if (Begin > End || profiles.Empty()) return {};
    // The CPT that ends highest sets the lowest end.
    int shallowest = -1;
    for (int i = 0; i < profiles.Count(); ++i) {
        const TPLCPTData* cpt = profiles.GetCPT(i);
        if (cpt && (shallowest < 0 || cpt->GetBottomLevel() > profiles.GetCPT(shallowest)->GetBottomLevel()))
            shallowest = i;
    }
    if (shallowest < 0) return {};
    return FormatPoint(UIText(SPLRemarkWizardNoTrajectory),
                       {LevelText(Begin), LevelText(End), profiles.GetItem(shallowest)->GetName(),
                        LevelText(profiles.GetCPT(shallowest)->GetBottomLevel())});
}

bool TPLCPTImport::WizardTrajectory(double MaxBegin, double MinEnd, double& Begin, double& End)
{
    Begin = std::trunc(MaxBegin - 1.0);
    End = std::trunc(MinEnd);
    const auto fits = [&](double B, double E) { return B > E + 1e-9 && B <= MaxBegin + 1e-9 && E >= MinEnd - 1e-9; };
    if (fits(Begin, End)) return true;
    if (fits(std::floor(MaxBegin + 1e-9), std::ceil(MinEnd - 1e-9))) {
        Begin = std::floor(MaxBegin + 1e-9);
        End = std::ceil(MinEnd - 1e-9);
        return true;
    }
    const double begin = std::floor(MaxBegin * 100.0 + 1e-6) / 100.0, end = std::ceil(MinEnd * 100.0 - 1e-6) / 100.0;
    if (fits(begin, end)) {
        Begin = begin;
        End = end;
        return true;
    }
    return false;
}

// ---- After the CPT editor ----------------------------------------------------------------------

void TPLCPTImport::AdjustProfileToEditedCPT(TPLGeometry1DWithCPT& Item, double OldGroundLevel, double OldBottomLevel)
{
    TPLGeometry1D& profile = *Item.Profile;
    const TKCPTData& cpt = *Item.CPT;
    const TPLModel model = project_.FoundationModel->Model;
    const double G = OldGroundLevel;
    const bool topChanged = !Equal(FirstLevel(cpt), G);
    const bool bottomChanged = !Equal(cpt.GetBottomLevel(), OldBottomLevel);
    const double oldExcavation = profile.ExcavationLevel;

    if (bottomChanged) {
        const double bottom = cpt.GetBottomLevel();
        profile.SetBottomLevel(bottom);
        // A layer whose top the new bottom reaches has no thickness left: it goes too, so that
        // the profile is the one reading the project file derives from the CPT.
        for (int i = profile.GetLayerCount() - 1; i >= 1; --i) {
            if (profile.GetTopLevel(i) < bottom + kLevelTolerance)
                RemoveLayer(profile, i);
            else
                break;
        }
    }
    if (topChanged && profile.GetLayerCount() > 0) {
        profile.SetTopLevel(0, cpt.GroundLevel);
        while (profile.GetLayerCount() > 1 && profile.GetTopLevel(1) > cpt.GroundLevel)
            RemoveLayer(profile, 1);
    }
    const bool hasLayers = profile.GetLayerCount() > 0;
    const double surface = hasLayers ? profile.GetTopLevel(0) : cpt.GroundLevel;

    if (model == TPLModel::BearingPiles && hasLayers) {
        if (topChanged && Equal(profile.BottomNegativeSkinFriction, G))
            profile.SetBottomNegativeSkinFriction(surface);
        if (bottomChanged && Equal(profile.TopPositiveSkinFriction, profile.PileTipLevel))
            profile.SetTopPositiveSkinFriction(cpt.GetDefaultPileTipLevel());
    }
    if (model == TPLModel::TensionPiles && topChanged && Equal(profile.TopTensionZone, profile.PileTipLevel))
        profile.SetTopTensionZone(TensionZoneTop(profile, cpt));
    if (hasLayers) {
        if (topChanged && Equal(profile.PhreaticLevel, G - 0.5)) profile.PhreaticLevel = surface - 0.5;
        if (bottomChanged && cpt.GetBottomLevel() + 1.0 > profile.PileTipLevel)
            profile.SetPileTipLevel(cpt.GetDefaultPileTipLevel());
    }
    if (oldExcavation >= G && topChanged && surface > G)
        for (int i = 0; i < project_.Profiles->Count(); ++i)
            project_.Profiles->GetProfile(i)->SetExcavationLevel(surface);
    project_.RoundProfilesToStoredDecimals();
    project_.SyncCalcControlProfiles();
}
