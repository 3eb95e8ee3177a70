/*
 * Owns the profile and CPT pairs, keeps their numbers and unit weight of water consistent, and
 * turns them into file sections, validation messages and extents. New items enter through AddItem
 * or InsertItemAt, which hand over the list's unit weight of water and settle the number. The
 * extents all run through Highest or Lowest, and the two trajectory functions combine them into
 * limits for the pile tip level. ReadProfiles overwrites only profile data and names, so the CPTs
 * already in the list survive it.
 */
#include "PLGeometry1DWithCPTList.h"

#include <algorithm>
#include <vector>

#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKGraphSurface.h"
#include "MKGraphSurfaceSymbols.h"
#include "PLGlobals.h"
#include "PLValidation.h"

namespace {

// Start value of the extents. It is finite, and adding a few pile diameters to it changes nothing
// at double precision, so an empty list still yields exactly this magnitude from the trajectory
// functions.
constexpr double kHuge = 1.7e308;

} // namespace

TPLGeometry1DWithCPTList::TPLGeometry1DWithCPTList()
{
    ItemClass = [] { return std::make_unique<TPLGeometry1DWithCPT>(); };
}

TPLGeometry1DWithCPTList::~TPLGeometry1DWithCPTList() = default;

// The range check gives callers null instead of whatever the base list does with a bad index.
// AddNew, InsertCopy and ReadProfiles depend on that null to recognise a missing item.
TPLGeometry1DWithCPT* TPLGeometry1DWithCPTList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count()) return nullptr;
    return dynamic_cast<TPLGeometry1DWithCPT*>(TKList::GetItem(Index));
}

TPLGeometry1D* TPLGeometry1DWithCPTList::GetProfile(int Index) const
{
    TPLGeometry1DWithCPT* item = GetItem(Index);
    return item ? item->Profile.get() : nullptr;
}

TPLCPTData* TPLGeometry1DWithCPTList::GetCPT(int Index) const
{
    TPLGeometry1DWithCPT* item = GetItem(Index);
    return item ? item->CPT.get() : nullptr;
}

TPLGeometry1DWithCPT* TPLGeometry1DWithCPTList::FindProfileItem(const std::string& Name) const
{
    return dynamic_cast<TPLGeometry1DWithCPT*>(FindByName(Name));
}

// The number is an identity separate from the position: a copy numbered 1 keeps 1 if it is free
// here, and otherwise gets a new number. Callers must not use the result as a position, since in
// the renumbering case it is the number.
int TPLGeometry1DWithCPTList::AddItem(std::unique_ptr<TPLGeometry1DWithCPT> Item)
{
    Item->UnitWeightWater = UnitWeightWater;
    const int number = Item->GetIndex();
    if (number < 0 || FindByIndex(number)) {
        // Taken before the item joins the list, so that its own negative or duplicate number has
        // no part in the choice. The raw pointer is needed because Item is empty after the move.
        const int next = GetNextIndex();
        TPLGeometry1DWithCPT* added = Item.get();
        TKList::AddItem(std::move(Item));
        added->SetIndex(next);
        return next;
    }
    return TKList::AddItem(std::move(Item));
}

// Unlike AddItem, this gives the inserted item a fresh number even when its own is free.
void TPLGeometry1DWithCPTList::InsertItemAt(int Index, std::unique_ptr<TPLGeometry1DWithCPT> Item)
{
    Item->UnitWeightWater = UnitWeightWater;
    TPLGeometry1DWithCPT* inserted = Item.get();
    const int next = GetNextIndex();
    TKList::InsertItem(Index, std::move(Item));
    inserted->SetIndex(next);
}

void TPLGeometry1DWithCPTList::AddNew(int SourceIndex)
{
    if (SourceIndex == -1) {
        AddItem(std::make_unique<TPLGeometry1DWithCPT>());
        return;
    }
    const TPLGeometry1DWithCPT* source = GetItem(SourceIndex);
    if (!source) return;
    auto item = std::make_unique<TPLGeometry1DWithCPT>();
    item->Assign(*source);
    // Assign copied the source's number as well; with a fresh one AddItem finds no duplicate.
    item->SetIndex(GetNextIndex());
    AddItem(std::move(item));
}

void TPLGeometry1DWithCPTList::InsertCopy(int Index)
{
    const TPLGeometry1DWithCPT* source = GetItem(Index);
    if (!source) return;
    auto item = std::make_unique<TPLGeometry1DWithCPT>();
    item->Assign(*source);
    // The copy takes the position of its source, and InsertItemAt replaces the number it
    // inherited.
    InsertItemAt(Index, std::move(item));
}

int TPLGeometry1DWithCPTList::AddCopyOf(const TPLGeometry1DWithCPT& Item)
{
    auto item = std::make_unique<TPLGeometry1DWithCPT>();
    item->Assign(Item);
    return AddItem(std::move(item));
}

void TPLGeometry1DWithCPTList::Assign(const TPLGeometry1DWithCPTList* Source)
{
    FreeAllItems();
    if (!Source || Source == this) return;
    // The unit weight of water is not taken over: AddItem gives each copy the value of this list.
    // Numbers do carry over as long as they are unique and not negative. AssignProfile leaves the
    // copied profiles without Owner and without the source's MatchingCPTIndex.
    DrawCPTLocations = Source->DrawCPTLocations;
    for (int i = 0; i < Source->Count(); ++i)
        AddCopyOf(*Source->GetItem(i));
}

void TPLGeometry1DWithCPTList::SetUnitWeightWater(double Value)
{
    UnitWeightWater = Value;
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->UnitWeightWater = Value;
}

// The collection is set before the refresh, because the lookup reads it; cached materials would
// otherwise still point into the old one. Only items present now are reached, as AddItem does not
// pass a collection on.
void TPLGeometry1DWithCPTList::SetSoilList(TKSoilList* Soils)
{
    for (int i = 0; i < Count(); ++i) {
        GetProfile(i)->SoilList = Soils;
        GetProfile(i)->RefreshLayerMaterials();
    }
}

int TPLGeometry1DWithCPTList::CountProfilesUsingMaterial(const TKSoil& Soil) const
{
    int n = 0;
    // A profile counts once, however many of its layers have the material.
    for (int i = 0; i < Count(); ++i)
        if (GetProfile(i)->CountLayersWithMaterial(Soil) > 0) ++n;
    return n;
}

// ---- extents ---------------------------------------------------------------------------------

namespace {

// Folds value over the items, starting from the lowest bound so that the first real value replaces
// it. A NaN is passed over, because std::max keeps its first argument when the comparison is
// false; Lowest behaves alike.
template <class F> double Highest(const TPLGeometry1DWithCPTList& L, F value)
{
    double r = -kHuge;
    for (int i = 0; i < L.Count(); ++i)
        r = std::max(r, value(*L.GetItem(i)));
    return r;
}

template <class F> double Lowest(const TPLGeometry1DWithCPTList& L, F value)
{
    double r = kHuge;
    for (int i = 0; i < L.Count(); ++i)
        r = std::min(r, value(*L.GetItem(i)));
    return r;
}

using Item = TPLGeometry1DWithCPT;

} // namespace

double TPLGeometry1DWithCPTList::GetMaxCPTBottomLevel() const
{
    return Highest(*this, [](const Item& i) { return i.CPT->GetBottomLevel(); });
}
double TPLGeometry1DWithCPTList::GetMinCPTBottomLevel() const
{
    return Lowest(*this, [](const Item& i) { return i.CPT->GetBottomLevel(); });
}
double TPLGeometry1DWithCPTList::GetMaxCPTTopLevel() const
{
    return Highest(*this, [](const Item& i) { return i.CPT->GetTopLevel(); });
}
double TPLGeometry1DWithCPTList::GetMaxWaterPressure() const
{
    return Highest(*this, [](const Item& i) { return i.CPT->GetMaxWaterPressure(); });
}
double TPLGeometry1DWithCPTList::GetMaxQc() const
{
    return Highest(*this, [](const Item& i) { return i.CPT->GetMaxQc(); });
}
double TPLGeometry1DWithCPTList::GetMaxCPTX() const
{
    // An item without a CPT returns the start value, which leaves the extent unchanged.
    return Highest(*this, [](const Item& i) { return i.CPT ? i.CPT->XLocal : -kHuge; });
}
double TPLGeometry1DWithCPTList::GetMinCPTX() const
{
    return Lowest(*this, [](const Item& i) { return i.CPT ? i.CPT->XLocal : kHuge; });
}
double TPLGeometry1DWithCPTList::GetMaxCPTY() const
{
    return Highest(*this, [](const Item& i) { return i.CPT ? i.CPT->YLocal : -kHuge; });
}
double TPLGeometry1DWithCPTList::GetMinCPTY() const
{
    return Lowest(*this, [](const Item& i) { return i.CPT ? i.CPT->YLocal : kHuge; });
}
double TPLGeometry1DWithCPTList::GetMaxPhreaticLevel() const
{
    return Highest(*this, [](const Item& i) { return i.Profile->PhreaticLevel; });
}
double TPLGeometry1DWithCPTList::GetMinPhreaticLevel() const
{
    return Lowest(*this, [](const Item& i) { return i.Profile->PhreaticLevel; });
}
double TPLGeometry1DWithCPTList::GetMaxPileTipLevel() const
{
    return Highest(*this, [](const Item& i) { return i.Profile->PileTipLevel; });
}
double TPLGeometry1DWithCPTList::GetMinPileTipLevel() const
{
    return Lowest(*this, [](const Item& i) { return i.Profile->PileTipLevel; });
}
double TPLGeometry1DWithCPTList::GetMinTopTensionZone() const
{
    return Lowest(*this, [](const Item& i) { return i.Profile->TopTensionZone; });
}
// Looks at every layer rather than the first, so the order of the layers does not matter and
// nothing has to be sorted. A profile without layers contributes nothing.
double TPLGeometry1DWithCPTList::GetMaxLayerTopLevel() const
{
    return Highest(*this, [](const Item& i) {
        double r = -kHuge;
        for (int k = 0; k < i.Profile->GetLayerCount(); ++k)
            r = std::max(r, i.Profile->GetTopLevel(k));
        return r;
    });
}
double TPLGeometry1DWithCPTList::GetMinLayerTopLevel() const
{
    return Lowest(*this, [](const Item& i) {
        double r = kHuge;
        for (int k = 0; k < i.Profile->GetLayerCount(); ++k)
            r = std::min(r, i.Profile->GetTopLevel(k));
        return r;
    });
}
// The ground level is the top of layer 0, which holds only after sorting. The item is const in the
// lambda, but its Profile pointer still gives write access, so the layers in the list really are
// reordered. Grounds at 1.0 and -0.5 give -0.5.
double TPLGeometry1DWithCPTList::GetMinGroundLevel()
{
    return Lowest(*this, [](const Item& i) {
        i.Profile->SortLayersByTopLevel();
        return i.Profile->GetLayerCount() > 0 ? i.Profile->GetTopLevel(0) : kHuge;
    });
}
double TPLGeometry1DWithCPTList::GetMinGroundOrExcavationLevel()
{
    return Lowest(*this, [](const Item& i) {
        i.Profile->SortLayersByTopLevel();
        const double ground = i.Profile->GetLayerCount() > 0 ? i.Profile->GetTopLevel(0) : kHuge;
        // ExcavationLevel counts even for a profile without layers, and its default of 0 lowers
        // the result for ground above 0: ground 1.5 gives 0.
        return std::min(ground, i.Profile->ExcavationLevel);
    });
}

double CalcMaxTrajectoryBegin(TPLModel Model, const TPLGeometry1DWithCPTList& Profiles, bool OverruleExcavation,
                              double PileDiameter, double LowestPileHeadLevel)
{
    // A private copy: the two ground-level extents sort the layers.
    TPLGeometry1DWithCPTList copy;
    copy.Assign(&Profiles);
    if (Model == TPLModel::BearingPiles) {
        const double ground =
            OverruleExcavation ? copy.GetMinGroundLevel() : copy.GetMinGroundOrExcavationLevel();
        // Pile head -1, ground 0.5, excavation -2 and diameter 0.3 give -2 - 1.5 = -3.5, or -1 -
        // 1.5 = -2.5 when the excavation is overruled. Without profiles the ground is 1.7e308 and
        // the pile head alone decides.
        return std::min(LowestPileHeadLevel, ground) - 5.0 * PileDiameter;
    }
    // Tension piles get no diameter margin: the lowest of pile head, tension zone top, ground and,
    // unless overruled, excavation decides. Head -1, excavation -2 and zone top -3 give -3.
    if (Model == TPLModel::TensionPiles) {
        double level = LowestPileHeadLevel;
        if (!OverruleExcavation) level = std::min(level, copy.GetMinGroundOrExcavationLevel());
        level = std::min(level, copy.GetMinTopTensionZone());
        return std::min(level, copy.GetMinGroundLevel());
    }
    return -kHuge;
}

// The highest CPT bottom belongs to the CPT that ends first, so every CPT still reaches the level
// returned. For bearing piles each one also has at least four diameters below it: bottoms -20 and
// -25 with diameter 0.3 give -18.8, against -20 for tension piles.
double CalcMinTrajectoryEnd(TPLModel Model, const TPLGeometry1DWithCPTList& Profiles, double PileDiameter)
{
    if (Model == TPLModel::BearingPiles) return Profiles.GetMaxCPTBottomLevel() + 4.0 * PileDiameter;
    if (Model == TPLModel::TensionPiles) return Profiles.GetMaxCPTBottomLevel();
    return kHuge;
}

// ---- section bodies --------------------------------------------------------------------------

void TPLGeometry1DWithCPTList::WriteCPTList(TKTextWriter& F)
{
    F.WriteLine("[NUMBER OF CPTS]");
    F.WriteLine(IntToStr(Count()));
    F.WriteLine(std::string(38, '-'));
    for (int i = 0; i < Count(); ++i) {
        // A separator stands only between CPTs, so three CPTs have two; the end line follows even
        // when there are none.
        if (i > 0) F.WriteLine("[NEXT OF NUMBER OF CPTS]");
        // A CPT that cannot be written fails the whole file: the block would not read back.
        TPLGeometry1DWithCPT* item = GetItem(i);
        if (!item->WriteCPT(F))
            throw ETextFileWriteError(FormatPoint("[CPT LIST], CPT %d of %d: %s",
                                                  {i + 1, Count(), item->CPT->WriteError}));
    }
    F.WriteLine("[END OF NUMBER OF CPTS]");
}

void TPLGeometry1DWithCPTList::WriteProfiles(TKTextWriter& F)
{
    F.WriteLine(FormatPoint("%4d = number of items", {Count()}));
    // The position passed on counts from 0 and is written as the CPT's index in the profile block.
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->WriteItem(F, i);
}

void TPLGeometry1DWithCPTList::ReadProfiles(TKTextReader& F, int& Version, TPLModel Model)
{
    const int n = F.ReadlnInteger();
    // Without this check a negative count would skip both loops and pass for an empty section.
    if (n < 0)
        throw EPLGeometry1DWithCPTListException("The number of profiles (" + std::to_string(n) +
                                                ") is negative (" + F.Where() + ")");
    // Read into copies first, so that a failure leaves the list as it was.
    std::vector<std::unique_ptr<TPLGeometry1DWithCPT>> read;
    for (int i = 0; i < n; ++i) {
        auto item = std::make_unique<TPLGeometry1DWithCPT>();
        // The profile block holds no CPT measurements and no unit weight of water. Starting from
        // the present item keeps them through the Assign back into the list below.
        if (const TPLGeometry1DWithCPT* present = GetItem(i)) item->Assign(*present);
        item->ReadItem(F, Version, Model);
        read.push_back(std::move(item));
    }
    for (int i = 0; i < n; ++i) {
        // Present items are overwritten in place, so pointers to them stay valid. With three items
        // and a count of two, the third remains as it is.
        if (i < Count()) {
            TPLGeometry1DWithCPT& target = *GetItem(i);
            const TPLGeometry1D& from = *read[static_cast<std::size_t>(i)]->Profile;
            // AssignProfile clears Owner and skips MatchingCPTIndex, so the owner is saved
            // beforehand and the index copied separately.
            TPLGlobals* owner = target.Profile->Owner;
            target.Assign(*read[static_cast<std::size_t>(i)]);
            target.Profile->MatchingCPTIndex = from.MatchingCPTIndex;
            target.Profile->Owner = owner;
        } else {
            AddItem(std::move(read[static_cast<std::size_t>(i)]));
        }
    }
    Renumber();
}

// ---- validation ------------------------------------------------------------------------------

void TPLGeometry1DWithCPTList::ValidateCPT(const TKCPTData& CPT, std::string& Messages)
{
    Messages.clear();
    if (CPT.GetName().empty()) {
        Messages = "Each CPT must have a name!\r";
        return;
    }
    // CheckIntegerRange takes the largest allowed value before the smallest.
    CheckIntegerRange(CPT.GetRowCount(), "Number of cone measurements", "", kMaxConeMeasurements, 1, Messages);
    if (!Messages.empty()) Messages = CPT.GetName() + ": \r" + Messages;
}

void TPLGeometry1DWithCPTList::ValidateCPTs(TPLModel Model, std::string& Messages) const
{
    Messages.clear();
    if (Model == TPLModel::BearingPiles || Model == TPLModel::TensionPiles) {
        CheckIntegerRange(Count(), "Number of CPTs", "", kMaxProjectCPTs, 1, Messages);
        // Items are checked only when their number is within the limits; otherwise the count
        // message stands alone.
        if (Count() >= 1 && Count() <= kMaxProjectCPTs)
            for (int i = 0; i < Count(); ++i) {
                std::string m;
                ValidateCPT(*GetCPT(i), m);
                Messages += m;
            }
        // Errors in the CPTs end the validation here, so profile messages appear only once the
        // CPTs have none. Other models go straight to the profiles.
        if (!Messages.empty()) {
            Messages = "CPTS\r" + Messages + "\r";
            return;
        }
    }
    ValidateProfiles(Model, Messages);
}

void TPLGeometry1DWithCPTList::ValidateProfiles(TPLModel Model, std::string& Messages) const
{
    Messages.clear();
    CheckIntegerRange(Count(), "Number of profiles", "", kMaxProjectProfiles, 1, Messages);
    if (Count() >= 1 && Count() <= kMaxProjectProfiles)
        for (int i = 0; i < Count(); ++i) {
            std::string m;
            GetProfile(i)->Validate(Model, m);
            Messages += m;
        }
    if (!Messages.empty()) Messages = "PROFILES\r" + Messages + "\r";
}

void TPLGeometry1DWithCPTList::DrawAllCPTLocations(TKGraphSurface& Graph, int Mode) const
{
    // This comes before the mode check, so an unsupported mode raises only while the locations are
    // shown.
    if (!DrawCPTLocations) return;
    if (Mode != 0 && Mode != 1)
        throw EPLGeometry1DWithCPTListException("Option not implemented in DrawAllCPTLocations");
    for (int i = 0; i < Count(); ++i) {
        const TPLCPTData* cpt = GetCPT(i);
        // The name below the symbol: a pile standing at the CPT has its own label above it.
        DrawCPTSymbolAt(Graph, cpt->XLocal, cpt->YLocal, cpt->Selected, clBlack,
                        Mode == 1 ? cpt->GetName() : std::string(), TKSymbolLabel::Below);
    }
}
