/*
 * Builds, copies and tears down the project root and keeps the parts it owns consistent with one
 * another. The constructor creates the parts, ties the options' change handler to the profiles and
 * makes the root the owner of its items; copying fills such a fresh root from a source and sets
 * the owners again. Profiles is the master list: the calculation control's selected and unselected
 * lists hold copies matched by name, which the add, rename and sync methods keep in step.
 * Rounding, bottom fitting and CPT placement run in that order, each on the result of the one
 * before.
 */
#include "PLGlobals.h"

#include <filesystem>

#include "MKCPTDataList.h"
#include "MKFileLimits.h"
#include "PLFileLimits.h"
#include "MKLocationMap.h"
#include "MKStoredNames.h"
#include "MKFileVersion.h"
#include "MKGlobals.h"
#include "MKSoilList.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLLocationMapPicture.h"
#include "PLLoads.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLRunIdentification.h"
#include "PLSlopes.h"
#include "PLTensionExcavation.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

TPLGlobals* GlobalProjectRoot = nullptr;

int GetInputFileVersion()
{
    return 1024;
}

TPLGlobals::TPLGlobals()
{
    // The framework's readers of the project's files take the same limits.
    SetProjectFileLimits(kMaxProjectFileBytes, kMaxDumpFileBytes);
    RunIdentification = std::make_unique<TPLRunIdentification>();
    FileVersion = std::make_unique<TKFileVersion>();
    FoundationModel = std::make_unique<TPLFoundationModel>();
    // Sets only the root's main and sub type, here 0 and 2; the model itself is held by
    // FoundationModel and is not touched.
    SetDefaultCalculationType(TPLModel::BearingPiles);
    CPTList = std::make_unique<TKCPTDataList>();
    Profiles = std::make_unique<TPLGeometry1DWithCPTList>();
    Slopes = std::make_unique<TPLSlopeList>();
    BearingPileTypes = std::make_unique<TPLBearingPileTypeList>();
    TensionPileTypes = std::make_unique<TPLTypeTPList>();
    ShallowFoundationTypes = std::make_unique<TPLTypeSFList>();
    Loads = std::make_unique<TPLLoadList>();
    BearingPilePositions = std::make_unique<TPLPositionPilesList>();
    TensionPilePositions = std::make_unique<TPLPositionPilesList>();
    ShallowFoundationPositions = std::make_unique<TPLPositionSFList>();
    CalculationOptions = std::make_unique<TPLCalculationOptions>();
    // The handler keeps the address of this root, which stays valid because the root can be
    // neither copied nor moved.
    CalculationOptions->SetOnChange([this](TPLCalculationOptions&) { CalculationOptionsChanged(); });
    CalcControl = std::make_unique<TPLCalcControlBPandTP>();
    TensionExcavation = std::make_unique<TPLTensionExcavation>();
    LocationMap = std::make_unique<TKLocationMap>();
    InitSectionNames();
    // Comes after the parts exist, since it dereferences the profiles, the three position lists
    // and CalcControl. SoilList is still null here, so no soils are bound yet; that takes another
    // call once SoilList is set.
    SetOwnerReferences();
}

// Left to the language, the members would go in the reverse order of their declaration; the
// explicit resets fix the order instead. The destructor lives here because the header only
// forward-declares the owned classes, and unique_ptr needs the complete type to delete.
TPLGlobals::~TPLGlobals()
{
    // The owned parts go in the order the project was built; SoilList is never freed here.
    RunIdentification.reset();
    FileVersion.reset();
    FoundationModel.reset();
    CPTList.reset();
    Profiles.reset();
    Slopes.reset();
    BearingPileTypes.reset();
    TensionPileTypes.reset();
    ShallowFoundationTypes.reset();
    Loads.reset();
    BearingPilePositions.reset();
    TensionPilePositions.reset();
    ShallowFoundationPositions.reset();
    CalculationOptions.reset();
    CalcControl.reset();
    TensionExcavation.reset();
    MissingSections.clear();
    LocationMap.reset();
}

std::unique_ptr<TPLGlobals> TPLGlobals::CreateCopy(const TPLGlobals* Source)
{
    auto copy = std::make_unique<TPLGlobals>();
    if (!Source) return copy;
    // Only the pointer is shared, so both roots work on the same soils and the collection must
    // outlive both.
    copy->SoilList = Source->SoilList;
    copy->RunIdentification->Assign(Source->RunIdentification.get());
    copy->FoundationModel->Assign(Source->FoundationModel.get());
    copy->Profiles->Assign(Source->Profiles.get());
    copy->Slopes->Assign(Source->Slopes.get());
    copy->BearingPileTypes->Assign(Source->BearingPileTypes.get());
    copy->TensionPileTypes->Assign(Source->TensionPileTypes.get());
    copy->ShallowFoundationTypes->Assign(Source->ShallowFoundationTypes.get());
    copy->Loads->Assign(Source->Loads.get());
    copy->BearingPilePositions->Assign(Source->BearingPilePositions.get());
    copy->TensionPilePositions->Assign(Source->TensionPilePositions.get());
    copy->ShallowFoundationPositions->Assign(Source->ShallowFoundationPositions.get());
    // The handler must hold the copy's address, not Source's, or changed options in the copy would
    // alter the source's profiles. Returning the unique_ptr moves the pointer, not the object, so
    // the raw address stays good.
    TPLGlobals* target = copy.get();
    copy->CalculationOptions->SetOnChange(
        [target](TPLCalculationOptions&) { target->CalculationOptionsChanged(); });
    copy->CalculationOptions->Assign(Source->CalculationOptions.get());
    copy->CalcControl->Assign(Source->CalcControl.get());
    copy->TensionExcavation->Assign(Source->TensionExcavation.get());
    copy->ReadFileVersion = Source->ReadFileVersion;
    copy->PairingsByPlace = Source->PairingsByPlace;
    copy->CPTTimeOrderType = Source->CPTTimeOrderType;
    copy->MainCalculationType = Source->MainCalculationType;
    copy->SubCalculationType = Source->SubCalculationType;
    // The copy was constructed with an empty map, so a source without one has to remove it,
    // otherwise null would turn into an empty map.
    if (Source->LocationMap) {
        if (!copy->LocationMap) copy->LocationMap = std::make_unique<TKLocationMap>();
        copy->LocationMap->Assign(*Source->LocationMap);
    } else {
        copy->LocationMap.reset();
    }
    // Runs after the lists are filled because it walks their items; with SoilList now set it also
    // binds the profiles to the soils.
    copy->SetOwnerReferences();
    return copy;
}

// The pointer is a view on a list the root still owns; callers must not delete it or keep it
// beyond the root.
TKList* TPLGlobals::GetTypeList() const
{
    switch (FoundationModel->Model) {
    case TPLModel::BearingPiles:
        return BearingPileTypes.get();
    case TPLModel::TensionPiles:
        return TensionPileTypes.get();
    case TPLModel::ShallowFoundations:
        return ShallowFoundationTypes.get();
    default:
        return nullptr;
    }
}

// All three lists get the kind of the current model, including those belonging to the other
// models, so this has to run again when the model changes. The casts give the braced list one
// common element type.
void TPLGlobals::SetTypeKinds()
{
    const TPLModel kind = FoundationModel->Model;
    for (TPLTypeListBase* list : {static_cast<TPLTypeListBase*>(BearingPileTypes.get()),
                                  static_cast<TPLTypeListBase*>(TensionPileTypes.get()),
                                  static_cast<TPLTypeListBase*>(ShallowFoundationTypes.get())})
        for (int i = 0; i < list->Count(); ++i)
            list->GetType(i).Kind = TypeKindOfModel(kind);
}

void TPLGlobals::SetDefaultCalculationType(TPLModel Model)
{
    MainCalculationType = 0;
    if (Model == TPLModel::BearingPiles || Model == TPLModel::TensionPiles)
        SubCalculationType = 2;
    else if (Model == TPLModel::ShallowFoundations)
        SubCalculationType = 5;
}

double TPLGlobals::GetLowestPileHeadLevel(TPLModel Model) const
{
    if (Model == TPLModel::BearingPiles) return BearingPilePositions->GetLowestPileHeadLevel();
    if (Model == TPLModel::TensionPiles) return TensionPilePositions->GetLowestPileHeadLevel();
    // Close to the largest double, so a caller looking for a minimum sees it as higher than every
    // realistic level.
    return 1.7e308;
}

// Tries the name as stored, then that name with its lost letters recovered, then its last part in
// the input file's folder. The first existing candidate ends the search even if it is unusable.
// The caller must therefore check both results: an empty return means nothing was found, while a
// name with Why filled means a file was found that cannot serve as the picture.
std::string LocateLocationMapPicture(const TPLGlobals& Project, std::string& Why)
{
    Why.clear();
    const TKLocationMap* map = Project.LocationMap.get();
    if (!map) return {};
    namespace fs = std::filesystem;
    // With an error code, exists does not throw: a path that cannot be examined counts as not
    // found and the search goes on.
    std::error_code ec;
    // Any kind of file counts as found; only a regular file of a picture's size is used.
    auto found = [&](const std::string& Name) {
        if (Name.empty() || !fs::exists(Name, ec)) return false;
        Why = PictureFileProblem(Name);
        return true;
    };
    if (found(map->FileName)) return map->FileName;
    // A name stored with "?" for letters the input file could not hold finds its file again.
    const std::string stored = FindStoredFileName(map->FileName);
    if (found(stored)) return stored;
    std::string name = map->FileName;
    // Both separators are cut, whatever the platform: "C:\maps\site.bmp" and "maps/site.bmp" both
    // leave "site.bmp".
    const std::size_t cut = name.find_last_of("/\\");
    if (cut != std::string::npos) name = name.substr(cut + 1);
    // A stored name ending in a separator leaves nothing here; joined to the folder it would give
    // the folder itself, which exists and would count as found.
    if (name.empty() || !HasGlobals()) return {};
    // An input file name without a folder gives an empty parent path, so the candidate is then
    // looked up relative to the working directory.
    const fs::path folder = fs::path(Globals().GetInputFileName()).parent_path();
    const std::string candidate = FindStoredFileName((folder / name).string());
    if (found(candidate)) return candidate;
    return {};
}

bool TPLGlobals::FindLocationMapPicture()
{
    std::string why;
    const std::string found = LocateLocationMapPicture(*this, why);
    // A root without a location map gets an empty name and returns here, which protects the
    // dereference below. A picture that exists but has a problem also gives false and leaves the
    // stored name alone.
    if (found.empty() || !why.empty()) return false;
    LocationMap->FileName = found;
    return true;
}

void TPLGlobals::ConvertModelData(TPLModel NewModel, TPLModel OldModel)
{
    if (NewModel == OldModel || NewModel == TPLModel::ShallowFoundations || OldModel == TPLModel::ShallowFoundations) return;
    auto typesOf = [this](TPLModel model) -> TPLTypeListBase* {
        if (model == TPLModel::BearingPiles) return BearingPileTypes.get();
        if (model == TPLModel::TensionPiles) return TensionPileTypes.get();
        return nullptr;
    };
    TPLTypeListBase* target = typesOf(NewModel);
    TPLTypeListBase* source = typesOf(OldModel);
    // Types are converted only into an empty list, so types already entered for the new model are
    // kept. The position list is tested separately below: one can be filled while the other is
    // left as it is.
    if (target && source && target->Empty()) {
        for (int i = 0; i < source->Count(); ++i) {
            try {
                const TPLBearingPileType& from = source->GetType(i);
                auto type = TPLBearingPileType::CreateCopy(&from);
                std::string message;
                type->ConvertKind(TypeKindOfModel(OldModel), TypeKindOfModel(NewModel), message);
                // A message means the conversion did not work out; the copy has not been handed to
                // the list yet and is destroyed at the end of this pass.
                if (!message.empty()) continue;
                // The raw pointer is taken before the move empties the unique_ptr; the list owns
                // the type from then on.
                TKObject* added = type.get();
                target->AddItem(std::move(type));
                added->SetName(from.GetName());
            } catch (const std::exception&) {
                // A type that cannot be converted is left out.
            }
        }
    }
    TPLPositionPilesList* targetPlan =
        NewModel == TPLModel::BearingPiles ? BearingPilePositions.get() : TensionPilePositions.get();
    TPLPositionPilesList* sourcePlan =
        OldModel == TPLModel::BearingPiles ? BearingPilePositions.get() : TensionPilePositions.get();
    if (targetPlan->Empty()) {
        for (int i = 0; i < sourcePlan->Count(); ++i) {
            const TPLPosition& from = sourcePlan->GetPosition(i);
            auto position = std::make_unique<TPLPosition>();
            TPLPosition* added = position.get();
            targetPlan->AddItem(std::move(position));
            added->Owner = this;
            // Defaults come first so that the source's coordinates, head level and name overwrite
            // them; whatever else a position holds is not carried over.
            added->SetDefaultsFromProfiles(*Profiles);
            added->X = from.X;
            added->Y = from.Y;
            added->PileHeadLevel = from.PileHeadLevel;
            added->SetName(from.GetName());
        }
    }
}

void TPLGlobals::CalculationOptionsChanged()
{
    // Profiles can be null while the root is being torn down, as it is released before the
    // options.
    if (Profiles && CalculationOptions) Profiles->SetUnitWeightWater(CalculationOptions->UnitWeightWater);
}

// Must be repeated after items are replaced or added by a route that does not set their owner.
void TPLGlobals::SetOwnerReferences()
{
    for (int i = 0; i < Profiles->Count(); ++i)
        if (TPLGeometry1D* profile = Profiles->GetProfile(i)) profile->Owner = this;
    BearingPilePositions->SetOwner(this);
    TensionPilePositions->SetOwner(this);
    ShallowFoundationPositions->SetOwner(this);
    CalcControl->Owner = this;
    BindProfilesToSoilList();
}

void TPLGlobals::BindProfilesToSoilList()
{
    // Without a soil list the profiles keep the one they were made with.
    if (!SoilList) return;
    for (TPLGeometry1DWithCPTList* list :
         {Profiles.get(), CalcControl ? CalcControl->SelectedProfiles.get() : nullptr,
          CalcControl ? CalcControl->UnselectedProfiles.get() : nullptr})
        if (list) list->SetSoilList(SoilList);
}

void TPLGlobals::ApplyTimeOrderToCPTs()
{
    for (int i = 0; i < Profiles->Count(); ++i)
        if (TPLCPTData* cpt = Profiles->GetCPT(i)) cpt->TimeOrderType = CPTTimeOrderType;
    // The profiles' own CPTs are stamped for every model, the calculation control's copies only
    // for the pile models.
    if (FoundationModel->Model != TPLModel::BearingPiles && FoundationModel->Model != TPLModel::TensionPiles) return;
    for (TPLGeometry1DWithCPTList* list :
         {CalcControl->SelectedProfiles.get(), CalcControl->UnselectedProfiles.get()})
        for (int i = 0; i < list->Count(); ++i)
            if (TPLCPTData* cpt = list->GetCPT(i)) cpt->TimeOrderType = CPTTimeOrderType;
}

void TPLGlobals::AddNewProfilesToCalcControl()
{
    for (int i = 0; i < Profiles->Count(); ++i) {
        const TPLGeometry1DWithCPT* item = Profiles->GetItem(i);
        if (!item) continue;
        if (CalcControl->SelectedProfiles->FindByName(item->GetName()) ||
            CalcControl->UnselectedProfiles->FindByName(item->GetName()))
            continue;
        // The selection is never widened: with A selected, B unselected and C new, only C is
        // copied, as unselected. A second model profile named C then finds that copy and is
        // skipped.
        CalcControl->UnselectedProfiles->AddCopyOf(*item);
    }
}

void TPLGlobals::RoundProfilesToStoredDecimals()
{
    // An empty range exempts nothing: for every i, i >= 0 holds, so each CPT is rounded.
    RoundProfilesToStoredDecimals(0, 0);
}

void TPLGlobals::RoundProfilesToStoredDecimals(int FirstRoundedCPT, int EndRoundedCPT,
                                               const std::vector<double>* BottomLevels)
{
    for (int i = 0; i < Profiles->Count(); ++i) {
        TPLGeometry1D* profile = Profiles->GetProfile(i);
        TPLCPTData* cpt = Profiles->GetCPT(i);
        if (profile) profile->RoundToStoredDecimals();
        // With a range of 3 to 5, CPTs 3 and 4 are skipped, while their profiles are still rounded
        // above.
        if (cpt && (i < FirstRoundedCPT || i >= EndRoundedCPT)) cpt->RoundToStoredDecimals();
    }
    // Follows the rounding so that the bottoms are fitted to the stored values, not to the more
    // precise ones.
    FitProfileBottomsToCPTs(FirstRoundedCPT, BottomLevels);
    PlaceCPTsAtProfiles();
}

void TPLGlobals::FitProfileBottomsToCPTs(int FirstKnown, const std::vector<double>* BottomLevels)
{
    for (TPLGeometry1DWithCPTList* list :
         {Profiles.get(), CalcControl->SelectedProfiles.get(), CalcControl->UnselectedProfiles.get()})
        for (int i = 0; i < list->Count(); ++i) {
            TPLGeometry1DWithCPT* item = list->GetItem(i);
            if (!item || !item->Profile || !item->CPT) continue;
            // Below FirstKnown the cast wraps to a huge number, which does no harm because i >=
            // FirstKnown is tested before the value is used.
            const std::size_t known = static_cast<std::size_t>(i - FirstKnown);
            // The levels go by position in Profiles, so the other two lists, which number their
            // entries differently, never use them. With FirstKnown 3 and two levels, profiles 3
            // and 4 take levels 0 and 1; profile 5 gives known = 2 and has its bottom derived from
            // the CPT.
            if (list == Profiles.get() && BottomLevels && i >= FirstKnown && known < BottomLevels->size())
                FitProfileBottomToCPT(*item->Profile, *item->CPT, (*BottomLevels)[known]);
            else
                FitProfileBottomToCPT(*item->Profile, *item->CPT);
        }
}

void TPLGlobals::PlaceCPTsAtProfiles()
{
    if (FoundationModel->Model != TPLModel::BearingPiles && FoundationModel->Model != TPLModel::TensionPiles) return;
    for (int i = 0; i < Profiles->Count(); ++i) {
        TPLGeometry1D* profile = Profiles->GetProfile(i);
        TPLCPTData* cpt = Profiles->GetCPT(i);
        if (!profile || !cpt) continue;
        // The profile's position wins; in the shallow foundation model the early return leaves the
        // CPT's own local position.
        cpt->XLocal = profile->X;
        cpt->YLocal = profile->Y;
    }
}

void TPLGlobals::SyncProfileList(TPLGeometry1DWithCPTList& List,
                                 const TPLGeometry1DWithCPTList& ModelProfiles)
{
    // Entries are updated where they stand, so a profile stays selected or unselected; model
    // profiles missing from List are not added here.
    for (int i = 0; i < ModelProfiles.Count(); ++i) {
        const TPLGeometry1DWithCPT* model = ModelProfiles.GetItem(i);
        if (!model) continue;
        if (TKObject* entry = List.FindByName(model->GetName())) entry->Assign(*model);
    }
    // Goes backwards because a deletion moves the later entries down one place; a forward loop
    // would skip the entry after each deleted one.
    for (int i = List.Count() - 1; i >= 0; --i)
        if (!ModelProfiles.FindByName(List.TKList::GetItem(i)->GetName())) List.DeleteItem(i);
}

void TPLGlobals::SyncCalcControlProfiles()
{
    SyncProfileList(*CalcControl->SelectedProfiles, *Profiles);
    SyncProfileList(*CalcControl->UnselectedProfiles, *Profiles);
}

void TPLGlobals::RenameCalcControlTypes(const std::string& OldName, const std::string& NewName)
{
    CalcControl->RenameTypes(OldName, NewName);
}

// Has to precede a sync after a profile is renamed: the sync matches by name and would delete the
// entry still carrying the old one, losing its place in the selection.
void TPLGlobals::RenameCalcControlProfiles(const std::string& OldName, const std::string& NewName)
{
    CalcControl->RenameProfiles(OldName, NewName);
}

void TPLGlobals::CopyCPTNamesToProfiles()
{
    for (int i = 0; i < Profiles->Count(); ++i) {
        TPLGeometry1D* profile = Profiles->GetProfile(i);
        TPLCPTData* cpt = Profiles->GetCPT(i);
        // A profile without a CPT keeps the name it was last matched with.
        if (profile && cpt) profile->MatchingCPTName = cpt->GetName();
    }
}

TPLModel ModelOf(const TPLGlobals& Project)
{
    return Project.FoundationModel ? Project.FoundationModel->GetModel() : TPLModel::BearingPiles;
}

TPLModel ModelOf(const TPLGlobals* Project)
{
    return Project ? ModelOf(*Project) : TPLModel::BearingPiles;
}
