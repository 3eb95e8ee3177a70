/*
 * Brings CPTs into the project as profiles and keeps a profile in step with its CPT after an edit.
 * An import lets the data module append the raw profiles, then completes them from the first new
 * index on: materials, classification into layers, coordinates, water level and pile tip. The
 * excavation level comes next, because the profiles share it and the tension zone is derived from
 * it. The calculation control hears of new profiles only after this completion. Completing and
 * adjusting both round the profiles to the decimals of the project file.
 */
#include "PLCPTImport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "MKCPTClassification.h"
#include "MKCPTData.h"
#include "MKCPTLayers.h"
#include "MKException.h"
#include "MKFileUtils.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilSingletons.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "PLCPTData.h"
#include "PLDataModule.h"
#include "PLDataModuleStrings.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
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
    // A difference of exactly the tolerance still counts as equal.
    return std::fabs(A - B) <= TPLCPTImport::kLevelTolerance;
}

bool AutomaticCopyOfInterpretation()
{
    // Without program settings, or with settings of another type, the copy is on, so new profiles
    // still receive layers.
    if (!HasProgramSettings()) return true;
    const auto* settings = dynamic_cast<const TPLProgramSettings*>(&ProgramSettings());
    return settings ? settings->AutomaticCopyOfInterpretation : true;
}

// The level of the first row (the ground level when the CPT has no rows).
double FirstLevel(const TKCPTData& CPT)
{
    // CPT rows count from 1, while profiles and layers count from 0.
    return CPT.GetRowCount() >= 1 ? CPT.GetLevel(1) : CPT.GroundLevel;
}

// Top of the tension zone: ground level - 1, with layers at most the excavation level - 1.
double TensionZoneTop(const TPLGeometry1D& Profile, const TKCPTData& CPT)
{
    // With ground level 0.5 and excavation level -1.0 the candidates are -0.5 and -2.0, and the
    // lower one, -2.0, is the result.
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

// Returns an empty text when the total fits; a total of exactly kMaxCPTs still does. The two
// endings are opposites, as a plural noun takes a verb without "s": one file gives "" and "s",
// several give "s" and "".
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

// Returns the number of profiles added, not of files read. With 3 profiles present and files that
// bring 2, 0 and 1 CPTs, before is 3, the items 3 to 5 are completed, the warning counts 1 file
// and the result is 3. This relies on new profiles being appended at the end of the list.
int TPLCPTImport::ImportCPTs(TPLDataModule& Module, const std::vector<std::string>& Files)
{
    if (Files.empty()) return 0;
    TPLGeometry1DWithCPTList& profiles = *project_.Profiles;
    const int before = profiles.Count();
    int withoutProfile = 0;
    for (const std::string& file : Files)
        if (Module.ImportCPTFile(file) == 0) ++withoutProfile;
    const int added = profiles.Count() - before;
    if (added > 0) {
        CreateProfilesFromCPTs(before);
        project_.AddNewProfilesToCalcControl();
        if (withoutProfile > 0) ui_.ShowWarning(FormatPoint(UIText(SPLFilesWithoutCPT), {withoutProfile}));
    } else if (Files.size() == 1) {
        // A GEF file's import error said it all already.
        if (LowerCaseAscii(std::filesystem::path(Files[0]).extension().string()) != ".gef")
            ui_.ShowWarning(FormatPoint(UIText(SPLFileWithoutCPT), {Files[0]}));
    } else {
        ui_.ShowWarning(FormatPoint(UIText(SPLFilesWithoutAnyCPT), {static_cast<int>(Files.size())}));
    }
    return added;
}

// Completes the new last item along the same path as an imported one. Returns null, with nothing
// completed, when the module adds no profile.
TPLGeometry1DWithCPT* TPLCPTImport::AddEmptyProfile(TPLDataModule& Module)
{
    TPLGeometry1DWithCPT* item = Module.AddEmptyProfile();
    if (!item) return nullptr;
    CreateProfilesFromCPTs(project_.Profiles->Count() - 1);
    project_.AddNewProfilesToCalcControl();
    return item;
}

// ---- Completion of new profiles ----------------------------------------------------------------

bool TPLCPTImport::CreateProfilesFromCPTs(int FirstNew)
{
    // FirstNew is the index of the first profile to complete; 0 or less treats the whole list as
    // new. Returns false when a classification error stopped the work.
    TPLGeometry1DWithCPTList& profiles = *project_.Profiles;
    const int count = profiles.Count();
    if (FirstNew < 0) FirstNew = 0;
    const int model = project_.FoundationModel->Model;

    // Profiles already present dictate the excavation level through the first of them. In a
    // project with only new profiles the highest surface decides: surfaces 0.4 and 1.2 give 1.2.
    // The start value lies below any real level, so the first surface replaces it.
    double reference = -std::numeric_limits<double>::max();
    if (FirstNew > 0 && profiles.GetProfile(0)) reference = profiles.GetProfile(0)->ExcavationLevel;
    bool referenceFound = FirstNew > 0;

    if (FirstNew < count && project_.SoilList) {
        // The standard materials are built only when the project's soils lack one of them.
        if (LacksStandardSoil(*project_.SoilList)) {
            TKSoilList standard;
            if (SoilSingletonsCreated()) standard.SetSoilDefinition(&ProgramSoilDefinition());
            TKSoilNenTableHelper::AddTableSoils(standard, model != 0);
            project_.SoilList->AddMissingSoils(standard);
        }
        // Called even when no material was missing, so a listener must not take it as proof of a
        // change.
        if (OnSoilListChanged) OnSoilListChanged();
    }

    TKCPTClassification& classification = CPTClassification();
    const bool automaticCopy = AutomaticCopyOfInterpretation();
    // One past the last completed profile. If profile 5 fails in an import that starts at 3, this
    // stays 5, and the later loops over the new profiles handle 3 and 4 only.
    int completed = FirstNew;
    bool ok = true;
    for (int i = FirstNew; i < count; ++i) {
        TPLGeometry1DWithCPT& item = *profiles.GetItem(i);
        TPLGeometry1D& profile = *item.Profile;
        const TKCPTData& cpt = *item.CPT;
        TKCPTLayers layers;
        try {
            // Filling gaps and averaging alter the data, so they work on a copy and the project
            // keeps the CPT as it was read.
            std::unique_ptr<TKCPTData> copy = TKCPTData::CreateCopy(&cpt);
            if (!TPLCPTData::HasDenseSampling(*copy)) TPLCPTData::FillSamplingGaps(*copy);
            copy->BuildAveragedLayers(copy->DepthRange);
            layers.CPT = copy.get();
            // One classification object serves all CPTs, so each starts again from the default
            // method.
            classification.SetMethod(classification.DefaultMethod);
            std::vector<std::string> names;
            classification.InterpretCPTCollectSoilNames(*copy, layers, names);
            // The stress dependent NEN rule needs the project's soils and therefore gets a second
            // pass, which is why missing materials were added before this loop.
            if (classification.Method == TKCPTClassification::kNENRule && classification.StressDependent &&
                project_.SoilList)
                classification.InterpretCPT(*copy, layers, *project_.SoilList);
            // The copy is freed at the end of this block while the layers are still needed below,
            // so they must let go of it here.
            layers.CPT = nullptr;
        } catch (const ECPTClassificationError& e) {
            ui_.ShowError(e.Message());
            ok = false;
        } catch (const ECPTClassificationMaterialError& e) {
            ui_.ShowError(e.Message());
            ok = false;
        }
        // The first error ends the loop, so the CPTs after it are not classified either.
        if (!ok) break;
        layers.FillUndeterminedEnds();

        if (IsDefinedCoordinate(cpt.XWorld)) {
            profile.XCoordinate = cpt.XWorld;
            profile.SetX(cpt.XWorld);
        }
        if (IsDefinedCoordinate(cpt.YWorld)) {
            profile.YCoordinate = cpt.YWorld;
            profile.SetY(cpt.YWorld);
        }

        // Too many layers means none are assigned, not a shortened list; the rest of the
        // completion still runs.
        if (automaticCopy) {
            if (layers.GetLayerCount() <= kMaxInterpretedLayers)
                profile.AssignLayers(&layers);
            else
                ui_.ShowWarning(FormatPoint(UIText(SPLTooManyLayers), {cpt.GetName()}));
        }

        if (profile.GetLayerCount() > 0) {
            const double surface = profile.GetTopLevel(0);
            if (FirstNew <= 0) {
                reference = std::max(reference, surface);
                referenceFound = true;
            }
            // The water level of the CPT goes first. Only a level that is still not set afterwards
            // becomes 0.5 below the surface, so surface 1.2 gives 0.7.
            if (IsDefinedWaterLevel(cpt.WaterLevel)) profile.PhreaticLevel = cpt.WaterLevel;
            if (std::fabs(profile.PhreaticLevel - kPhreaticLevelNotSet) <= 0.001)
                profile.PhreaticLevel = surface - 0.5;
            profile.SetPileTipLevel(cpt.GetDefaultPileTipLevel());
        }
        completed = i + 1;
    }

    // Without a surface to go by the highest first CPT level of the new profiles stands in.
    if (!referenceFound) {
        // Reached when no new profile has layers, for example with the automatic copy off. CPTs
        // without rows are passed over, and if none has rows the level is 0.
        bool any = false;
        for (int i = FirstNew; i < completed; ++i) {
            const TKCPTData& cpt = *profiles.GetCPT(i);
            if (cpt.GetRowCount() < 1) continue;
            reference = any ? std::max(reference, FirstLevel(cpt)) : FirstLevel(cpt);
            any = true;
        }
        if (!any) reference = 0.0;
    }
    // Goes over the old profiles too, as all share one excavation level. It must precede the next
    // loop, where TensionZoneTop reads that level.
    if (completed > FirstNew || FirstNew > 0)
        for (int i = 0; i < profiles.Count(); ++i)
            profiles.GetProfile(i)->SetExcavationLevel(reference);

    for (int i = FirstNew; i < completed; ++i) {
        TPLGeometry1D& profile = *profiles.GetProfile(i);
        const TKCPTData& cpt = *profiles.GetCPT(i);
        if (model == 0) {
            if (profile.GetLayerCount() > 0) {
                profile.SetBottomNegativeSkinFriction(profile.GetTopLevel(0));
                // Uses the pile tip level set in the completion loop above.
                profile.SetTopPositiveSkinFriction(profile.PileTipLevel);
            }
        } else if (model == 1) {
            profile.SetTopTensionZone(TensionZoneTop(profile, cpt));
        }
    }
    // Held as the project file holds them, so that they calculate the same after a save.
    project_.RoundProfilesToStoredDecimals();
    return ok;
}

// ---- After the CPT editor ----------------------------------------------------------------------

void TPLCPTImport::AdjustProfileToEditedCPT(TPLGeometry1DWithCPT& Item, double OldGroundLevel, double OldBottomLevel)
{
    // The CPT already holds the edited data, so the old levels come in as arguments. A level that
    // still equals its old derived value moves along; another value counts as chosen by the user
    // and stays. With old ground level 1.0 and new surface 1.3, a phreatic level of 0.5 becomes
    // 0.8, but one of 0.2 is kept.
    TPLGeometry1D& profile = *Item.Profile;
    const TKCPTData& cpt = *Item.CPT;
    const int model = project_.FoundationModel->Model;
    const double G = OldGroundLevel;
    const bool topChanged = !Equal(FirstLevel(cpt), G);
    const bool bottomChanged = !Equal(cpt.GetBottomLevel(), OldBottomLevel);
    const double oldExcavation = profile.ExcavationLevel;

    if (bottomChanged) {
        const double bottom = cpt.GetBottomLevel();
        profile.SetBottomLevel(bottom);
        // Works upwards from the deepest layer and never removes layer 0. Tops 0, -5, -12 and -20
        // with a new bottom of -10 lose the last two.
        for (int i = profile.GetLayerCount() - 1; i >= 1; --i) {
            if (profile.GetTopLevel(i) < bottom)
                RemoveLayer(profile, i);
            else
                break;
        }
    }
    if (topChanged && profile.GetLayerCount() > 0) {
        profile.SetTopLevel(0, cpt.GroundLevel);
        // Layer 1 is tested again after each removal, because the next layer takes its place.
        while (profile.GetLayerCount() > 1 && profile.GetTopLevel(1) > cpt.GroundLevel)
            RemoveLayer(profile, 1);
    }
    const bool hasLayers = profile.GetLayerCount() > 0;
    const double surface = hasLayers ? profile.GetTopLevel(0) : cpt.GroundLevel;

    if (model == 0 && hasLayers) {
        if (topChanged && Equal(profile.BottomNegativeSkinFriction, G))
            profile.SetBottomNegativeSkinFriction(surface);
        // Compares with the old pile tip level, so it has to come before the pile tip is moved
        // below.
        if (bottomChanged && Equal(profile.TopPositiveSkinFriction, profile.PileTipLevel))
            profile.SetTopPositiveSkinFriction(cpt.GetDefaultPileTipLevel());
    }
    if (model == 1 && topChanged && Equal(profile.TopTensionZone, profile.PileTipLevel))
        profile.SetTopTensionZone(TensionZoneTop(profile, cpt));
    if (hasLayers) {
        if (topChanged && Equal(profile.PhreaticLevel, G - 0.5)) profile.PhreaticLevel = surface - 0.5;
        // Keeps the tip at least 1 m above the bottom: with bottom -20, a tip at -19.5 is replaced
        // and one at -19 stays.
        if (bottomChanged && cpt.GetBottomLevel() + 1.0 > profile.PileTipLevel)
            profile.SetPileTipLevel(cpt.GetDefaultPileTipLevel());
    }
    // Only an excavation level at or above the old ground level follows a rising surface, and then
    // in all profiles. A deeper excavation is left alone.
    if (oldExcavation >= G && topChanged && surface > G)
        for (int i = 0; i < project_.Profiles->Count(); ++i)
            project_.Profiles->GetProfile(i)->SetExcavationLevel(surface);
    project_.RoundProfilesToStoredDecimals();
    // Comes last, after the levels are adjusted and rounded.
    project_.SyncCalcControlProfiles();
}
