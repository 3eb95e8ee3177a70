/*
 * Keeps the input of one pile calculation: the trajectory, the chosen profiles and pile types, and
 * the CPT test level. A choice of several items is a pair of lists, selected and unselected, that
 * hold copies of the owner project's items, while a single pile type is kept by number. The
 * owner's calculation type and foundation model decide which values are written, read and
 * validated, so the results depend on Owner, which Assign clears. When the project's items change,
 * the methods at the end bring the copies and the number back in step.
 */
#include "PLCalculationControl.h"

#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKTextFile.h"
#include "PLBearingPileTypeList.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProjectValidation.h"
#include "PLTypeTPList.h"
#include "PLValidation.h"

namespace {

// Two decimals, so trajectory values are kept to the centimetre.
std::string Real8(double Value)
{
    return StrReal(Value, 8, 2);
}

// The CPT test level is a level: kept to the millimetre.
std::string Level8(double Value)
{
    return StrReal(Value, 8, 3);
}

// WriteToFile writes this text and ReadFromFile looks for it where the line is optional; with
// another text, the level lines of files already written would go unrecognised there.
constexpr const char* kCPTTestLevelLabel = "CPT Test Level [m]";

// Whether the next line's label (after " : ") begins with Label; the position stays where it was.
bool NextLineHas(TKTextReader& F, const char* Label)
{
    // Taken before SeekEof and ReadLine, which may move the position, and restored below on both
    // paths, end of file included.
    const TKTextReader::Mark before = F.Tell();
    bool found = false;
    if (!F.SeekEof()) {
        const std::string line = F.ReadLine();
        const std::size_t at = line.find(" : ");
        // at + 3 steps over the three characters of the separator. In "0.000 : CPT Test Level [m]"
        // the separator is at 5 and the label has to start at 8; the same words further along the
        // line do not count.
        found = at != std::string::npos && line.find(Label, at + 3) == at + 3;
    }
    F.Seek(before);
    return found;
}

// The owner's model; none for a control without an owner.
std::optional<TPLModel> OwnerModel(const TPLGlobals* Owner)
{
    // An empty optional compares unequal to every TPLModel value, so without an owner the callers'
    // tests on M fail and they take their path without pile types.
    if (!Owner || !Owner->FoundationModel) return std::nullopt;
    return Owner->FoundationModel->Model;
}

// Moves the copy numbered Number from Unselected to Selected.
template <class List> void MoveTypeByNumber(List& Unselected, List& Selected, int Number)
{
    // A number that is unknown, or that an earlier line already moved, finds nothing here and is
    // passed over.
    TPLBearingPileType* type = Unselected.FindByNumber(Number);
    if (!type) return;
    // The copy comes first because RemoveAndFreeItem destroys the object that type points to.
    Selected.AddItem(TPLBearingPileType::CreateCopy(type));
    Unselected.RemoveAndFreeItem(type);
}

} // namespace

TPLCalcControlBPandTP::TPLCalcControlBPandTP()
{
    // The six lists have to exist before anything else is done with the control: the methods below
    // dereference them without a null check.
    SelectedProfiles = std::make_unique<TPLGeometry1DWithCPTList>();
    UnselectedProfiles = std::make_unique<TPLGeometry1DWithCPTList>();
    SelectedBearingPileTypes = std::make_unique<TPLBearingPileTypeList>();
    UnselectedBearingPileTypes = std::make_unique<TPLBearingPileTypeList>();
    SelectedTensionPileTypes = std::make_unique<TPLTypeTPList>();
    UnselectedTensionPileTypes = std::make_unique<TPLTypeTPList>();
    SetDefaults();
}

TPLCalcControlBPandTP::~TPLCalcControlBPandTP() = default;

// Resets the single values and the owner but leaves the lists alone. The trajectory runs
// downwards, from 0 to -1 m in steps of 0.25 m, and -1 as a type number means that no type is
// chosen.
void TPLCalcControlBPandTP::SetDefaults()
{
    TrajectoryBegin = 0.0;
    TrajectoryEnd = -1.0;
    TrajectoryInterval = 0.25;
    NetBearingCapacity = 0;
    BearingPileTypeNumber = -1;
    TensionPileTypeNumber = -1;
    CPTTestLevel = 0.0;
    Owner = GlobalProjectRoot;
}

// Copies the values and lists but not the owner: the target ends without one, and the caller has
// to set Owner before the type lookups or Validate give a result. A null source, or the control
// itself, changes nothing, the owner included.
void TPLCalcControlBPandTP::Assign(const TPLCalcControlBPandTP* Source)
{
    if (!Source || Source == this) return;
    TrajectoryBegin = Source->TrajectoryBegin;
    TrajectoryEnd = Source->TrajectoryEnd;
    TrajectoryInterval = Source->TrajectoryInterval;
    NetBearingCapacity = Source->NetBearingCapacity;
    CPTTestLevel = Source->CPTTestLevel;
    SelectedProfiles->Assign(Source->SelectedProfiles.get());
    UnselectedProfiles->Assign(Source->UnselectedProfiles.get());
    SelectedBearingPileTypes->Assign(Source->SelectedBearingPileTypes.get());
    UnselectedBearingPileTypes->Assign(Source->UnselectedBearingPileTypes.get());
    SelectedTensionPileTypes->Assign(Source->SelectedTensionPileTypes.get());
    UnselectedTensionPileTypes->Assign(Source->UnselectedTensionPileTypes.get());
    BearingPileTypeNumber = Source->BearingPileTypeNumber;
    TensionPileTypeNumber = Source->TensionPileTypeNumber;
    Owner = nullptr;
}

void TPLCalcControlBPandTP::SetBearingPileType(const TPLBearingPileType* PileType)
{
    // The index is stored rather than the pointer, so GetBearingPileType looks the type up afresh
    // and no pointer is left behind when the project drops it.
    BearingPileTypeNumber = PileType ? PileType->GetIndex() : -1;
}

void TPLCalcControlBPandTP::SetTensionPileType(const TPLBearingPileType* PileType)
{
    TensionPileTypeNumber = PileType ? PileType->GetIndex() : -1;
}

TPLBearingPileType* TPLCalcControlBPandTP::GetBearingPileType() const
{
    // Searches the owner's list, not the selected copies, so the caller gets the project's own
    // object and changes to it reach the project.
    return Owner ? Owner->BearingPileTypes->FindByNumber(BearingPileTypeNumber) : nullptr;
}

TPLBearingPileType* TPLCalcControlBPandTP::GetTensionPileType() const
{
    return Owner ? Owner->TensionPileTypes->FindByNumber(TensionPileTypeNumber) : nullptr;
}

// ---- text form -------------------------------------------------------------------------------

void TPLCalcControlBPandTP::WriteToFile(TKTextWriter& F) const
{
    // Without an owner the design form is written: T is 0, M is empty, and both selections come
    // out with a count of 0.
    const int T = Owner ? Owner->MainCalculationType : 0;
    const std::optional<TPLModel> M = OwnerModel(Owner);
    F.WriteLine(Real8(TrajectoryBegin) + " : Trajectory begin [m]");
    F.WriteLine(Real8(TrajectoryEnd) + " : Trajectory end [m]");
    F.WriteLine(Real8(TrajectoryInterval) + " : Trajectory interval [m]");
    if (T == 0) F.WriteLine(FormatPoint("%8d", {NetBearingCapacity}) + " : Net bearing capacity [kN]");
    // The selection lines name the project's items by their position in its lists, the number
    // each item gets when the file is read again; a selected item the project no longer holds is
    // left out.
    auto writeSelection = [&F](const TKList& selected, const TKList* model, const char* what) {
        // Collected before anything is written because the count line comes first and must match
        // the lines after it: three selected items of which the project still holds two give a
        // count of 2.
        std::vector<std::string> lines;
        for (int i = 0; i < selected.Count(); ++i) {
            const TKObject* item = selected.GetItem(i);
            // The copy's index finds the project's own object, whose place is then written: a copy
            // with index 7 whose original stands third in the project's list becomes 2.
            const int place = model ? model->IndexOfItem(model->FindByIndex(item->GetIndex())) : -1;
            if (place >= 0) lines.push_back(std::to_string(place) + " : " + item->GetName());
        }
        F.WriteLine(std::to_string(lines.size()) + what);
        for (const std::string& line : lines)
            F.WriteLine(line);
    };
    writeSelection(*SelectedProfiles, Owner ? Owner->Profiles.get() : nullptr,
                   " : Number of Profiles selected for calculation");
    auto writeTypes = [&](const TPLTypeListBase& list, const TKList* model) {
        writeSelection(list, model, " : Number of PileTypes selected for calculation");
    };
    if (T == 0) {
        if (M == TPLModel::BearingPiles)
            writeTypes(*SelectedBearingPileTypes, Owner ? Owner->BearingPileTypes.get() : nullptr);
        else if (M == TPLModel::TensionPiles)
            writeTypes(*SelectedTensionPileTypes, Owner ? Owner->TensionPileTypes.get() : nullptr);
        else
            F.WriteLine("0 : Number of PileTypes selected for calculation");
        // The kernel document carries the CPT test level for a design too; a file without
        // this line reads 0, as before it was kept.
        F.WriteLine(Level8(CPTTestLevel) + " : " + kCPTTestLevelLabel);
    } else if (T == 1) {
        // Writes a line in each case, with -1 when there is no type, because the reader takes one
        // integer at this place and would otherwise fall out of step.
        auto writeType = [&F](int number, const TPLTypeListBase* list) {
            const TPLBearingPileType* type = list && number != -1 ? list->FindByNumber(number) : nullptr;
            if (number == -1 || !type) {
                // A number that names no type any more is written as no type.
                F.WriteLine(FormatPoint("%5d", {-1}) + " : No pile type selected");
            } else {
                F.WriteLine(FormatPoint("%5d", {list->IndexOfItem(type)}) +
                            " : Pile type = " + type->GetName());
            }
        };
        if (M == TPLModel::BearingPiles)
            writeType(BearingPileTypeNumber, Owner ? Owner->BearingPileTypes.get() : nullptr);
        else if (M == TPLModel::TensionPiles)
            writeType(TensionPileTypeNumber, Owner ? Owner->TensionPileTypes.get() : nullptr);
        else
            F.WriteLine("   -1 : No pile type selected");
        F.WriteLine(Level8(CPTTestLevel) + " : " + kCPTTestLevelLabel);
    }
}

void TPLCalcControlBPandTP::ReadFromFile(TKTextReader& F, TPLGlobals* NewOwner, int /*FileVersion*/)
{
    // Read into a scratch control first: a failure leaves this one as it was.
    TPLCalcControlBPandTP read;
    // Values that the file does not hold keep this control's present ones, such as the test level
    // when its line is absent. The copy also clears the owner, hence the assignment that follows.
    read.Assign(this);
    read.Owner = NewOwner;
    const int T = NewOwner ? NewOwner->MainCalculationType : 0;
    const std::optional<TPLModel> M = OwnerModel(NewOwner);
    // Values are taken by line order, not by label, except for the optional lines tested with
    // NextLineHas. A read added or left out here shifts those after it and needs the same change
    // in WriteToFile.
    read.TrajectoryBegin = F.ReadlnDouble();
    read.TrajectoryEnd = F.ReadlnDouble();
    read.TrajectoryInterval = F.ReadlnDouble();
    if (T == 0) read.NetBearingCapacity = F.ReadlnInteger();

    const int n = F.ReadlnInteger();
    // The project's profiles all start as unselected, and each number from the file then moves one
    // across, so that a profile ends in one of the two lists.
    read.UnselectedProfiles->Assign(NewOwner ? NewOwner->Profiles.get() : nullptr);
    read.SelectedProfiles->Assign(nullptr);
    for (int i = 0; i < n; ++i) {
        const int k = F.ReadlnInteger();
        auto* item = dynamic_cast<TPLGeometry1DWithCPT*>(read.UnselectedProfiles->FindByIndex(k));
        // The line is already consumed, so an unknown or repeated number is dropped without
        // disturbing the next read.
        if (!item) continue;
        read.SelectedProfiles->AddCopyOf(*item);
        read.UnselectedProfiles->RemoveAndFreeItem(item);
    }
    if (T == 0) {
        // Read before the model is looked at, since WriteToFile writes a count of 0 even for a
        // model without piles.
        const int count = F.ReadlnInteger();
        // Both pairs of type lists are refilled from the project whatever the model; only the pair
        // of the current model then has types moved to its selected side.
        read.UnselectedBearingPileTypes->AssignItems(NewOwner ? NewOwner->BearingPileTypes.get() : nullptr);
        read.SelectedBearingPileTypes->AssignItems(nullptr);
        if (M == TPLModel::BearingPiles)
            for (int i = 0; i < count; ++i)
                MoveTypeByNumber(*read.UnselectedBearingPileTypes, *read.SelectedBearingPileTypes,
                                 F.ReadlnInteger());
        read.UnselectedTensionPileTypes->AssignItems(NewOwner ? NewOwner->TensionPileTypes.get() : nullptr);
        read.SelectedTensionPileTypes->AssignItems(nullptr);
        if (M == TPLModel::TensionPiles)
            for (int i = 0; i < count; ++i)
                MoveTypeByNumber(*read.UnselectedTensionPileTypes, *read.SelectedTensionPileTypes,
                                 F.ReadlnInteger());
        // The CPT test level, where the file keeps it for a design.
        if (NextLineHas(F, kCPTTestLevelLabel)) read.CPTTestLevel = F.ReadlnDouble();
    } else if (M == TPLModel::BearingPiles || M == TPLModel::TensionPiles) {
        (M == TPLModel::BearingPiles ? read.BearingPileTypeNumber : read.TensionPileTypeNumber) = F.ReadlnInteger();
        // Taken without a look at the label, so for the two pile models this line has to follow
        // the pile type line.
        read.CPTTestLevel = F.ReadlnDouble();
    } else if (T == 1) {
        // Shallow foundations: no pile type, and the CPT test level the kernel document carries.
        if (NextLineHas(F, "No pile type selected")) F.SkipLine();
        if (NextLineHas(F, kCPTTestLevelLabel)) read.CPTTestLevel = F.ReadlnDouble();
    }
    // Reached only when none of the reads threw. Assign clears the owner, so NewOwner has to be
    // set after it.
    Assign(&read);
    Owner = NewOwner;
}

// ---- validation ------------------------------------------------------------------------------

void TPLCalcControlBPandTP::ValidateTrajectory(std::string& Msg) const
{
    std::string m;
    Msg.clear();
    CheckRealRange("Trajectory begin", "m", m, TrajectoryBegin, 1000, -1000);
    Msg += m;
    CheckRealRange("Trajectory end", "m", m, TrajectoryEnd, 1000, -1000);
    Msg += m;
    CheckRealRange("Trajectory interval", "m", m, TrajectoryInterval, 1000, 0.01);
    Msg += m;
    // Within the limits, the levels are counted as the calculation page's Start counts them: a
    // kernel calculates no more than the limit, and a report must not name levels it lacks.
    if (!Msg.empty() || !(TrajectoryBegin > TrajectoryEnd)) return;
    // The range checks have to come first: with levels within 1000 m either way and an interval of
    // at least 0.01 m, the count covers at most 2000 / 0.01 = 200000 steps and the interval cannot
    // be zero.
    const long long levels = TrajectoryLevelCount(TrajectoryBegin, TrajectoryEnd, TrajectoryInterval);
    if (levels <= kMaxTrajectoryLevels) return;
    Msg = " - Trajectory (" + ValidationRealText(TrajectoryBegin) + " m to " + ValidationRealText(TrajectoryEnd) +
          " m at " + ValidationRealText(TrajectoryInterval) + " m) has " + std::to_string(levels) +
          " levels, more than the " + std::to_string(kMaxTrajectoryLevels) +
          " allowed: increase the interval (to at least " +
          ValidationRealText(LeastTrajectoryInterval(TrajectoryBegin, TrajectoryEnd)) + " m)\r";
}

// Puts the messages under one heading and leaves Msg empty when there are none. Msg also stays
// empty without an owner or for a model without piles, so there an empty text means that nothing
// was checked.
void TPLCalcControlBPandTP::Validate(std::string& Msg) const
{
    Msg.clear();
    if (!Owner) return;
    const int T = Owner->MainCalculationType;
    const int S = Owner->SubCalculationType;
    const std::optional<TPLModel> M = OwnerModel(Owner);
    std::string messages, m;
    if (T == 0 && (M == TPLModel::BearingPiles || M == TPLModel::TensionPiles)) {
        // For S equal to 3 the trajectory goes unchecked and values out of range are not reported;
        // the net bearing capacity is looked at for 4 alone.
        if (S != 3) {
            ValidateTrajectory(m);
            messages += m;
        }
        if (S == 4) {
            CheckIntegerRange(NetBearingCapacity, "Net bearing capacity", "kN", 10000000, 0, m);
            messages += m;
        }
        if (SelectedProfiles->Empty()) messages += "At least one CPT has to be selected!\r";
        if (M == TPLModel::BearingPiles) {
            if (SelectedBearingPileTypes->Empty()) {
                messages += "At least one pile type has to be selected!\r";
            } else {
                // Kind is set before the types are validated. The write lands in the control's
                // selected copies although the method is const, because constness does not pass
                // through the pointers that hold the lists.
                for (int i = 0; i < SelectedBearingPileTypes->Count(); ++i)
                    SelectedBearingPileTypes->GetType(i).Kind = 0;
                SelectedBearingPileTypes->Validate(m);
                messages += m;
            }
        } else {
            if (SelectedTensionPileTypes->Empty()) {
                messages += "At least one pile type has to be selected!\r";
            } else {
                SelectedTensionPileTypes->Validate(m);
                messages += m;
            }
        }
        if (!messages.empty()) Msg = "PRELIMINARY DESIGN\r" + messages + "\r";
    } else if (T == 1 && (M == TPLModel::BearingPiles || M == TPLModel::TensionPiles)) {
        if (M == TPLModel::BearingPiles && S == 0) {
            ValidateTrajectory(m);
            messages += m;
        }
        if (SelectedProfiles->Empty()) messages += "At least one CPT has to be selected!\r";
        const int number = M == TPLModel::BearingPiles ? BearingPileTypeNumber : TensionPileTypeNumber;
        // The casts give the conditional operator one common type for two different list classes;
        // the result refers to the project's list and copies nothing.
        const TPLTypeListBase& types = M == TPLModel::BearingPiles ? static_cast<const TPLTypeListBase&>(*Owner->BearingPileTypes)
                                              : static_cast<const TPLTypeListBase&>(*Owner->TensionPileTypes);
        if (number == -1) {
            messages += "A piletype has to be selected\r";
        } else {
            // Type numbers count from 0, so with three types 0 to 2 are in range. A number that
            // finds no type in the next step brings no further type messages.
            CheckIntegerRange(number, "Matching pile type", "", types.Count() - 1, 0, m);
            messages += m;
            if (TPLBearingPileType* type = types.FindByNumber(number)) {
                // Unlike the design branch, this writes to the project's own type and not to a
                // copy. M has a value here because the branch condition found it equal to a model.
                type->Kind = TypeKindOfModel(*M);
                type->Validate(m);
                messages += m;
            }
        }
        CheckRealRange("CPT test level", "m", m, CPTTestLevel, 1000, -1000);
        messages += m;
        if (!messages.empty()) Msg = "VERIFICATION\r" + messages + "\r";
    }
}

// ---- keeping the lists in step ---------------------------------------------------------------

namespace {

// The lists and the type number that belong to the current model, so that the methods below need
// no branch per model. Nothing is owned: Number points into the control, and a write through it
// changes the control. The pointers are set together, which is why testing Model for null is
// enough.
struct TTypeLists {
    TPLTypeListBase* Selected = nullptr;
    TPLTypeListBase* Unselected = nullptr;
    TPLTypeListBase* Model = nullptr;
    std::int32_t* Number = nullptr;
    bool ByName = false;
};

TTypeLists CurrentTypeLists(TPLCalcControlBPandTP& C)
{
    TTypeLists l;
    const std::optional<TPLModel> M = OwnerModel(C.Owner);
    if (M == TPLModel::BearingPiles) {
        // M has a value only when the owner exists, so C.Owner can be dereferenced in both
        // branches.
        l = {C.SelectedBearingPileTypes.get(), C.UnselectedBearingPileTypes.get(),
             C.Owner->BearingPileTypes.get(), &C.BearingPileTypeNumber, true};
    } else if (M == TPLModel::TensionPiles) {
        l = {C.SelectedTensionPileTypes.get(), C.UnselectedTensionPileTypes.get(),
             C.Owner->TensionPileTypes.get(), &C.TensionPileTypeNumber, false};
    }
    return l;
}

} // namespace

// Compares by index with both lists, so a type already chosen is not offered again. With project
// types 0, 1 and 2, of which 0 is selected and 1 unselected, only a copy of 2 is added, as
// unselected.
void TPLCalcControlBPandTP::AddMissingTypes()
{
    TTypeLists l = CurrentTypeLists(*this);
    if (!l.Model) return;
    for (int i = 0; i < l.Model->Count(); ++i) {
        const TPLBearingPileType& type = l.Model->GetType(i);
        if (l.Selected->FindByNumber(type.GetIndex()) || l.Unselected->FindByNumber(type.GetIndex()))
            continue;
        l.Unselected->AddItem(TPLBearingPileType::CreateCopy(&type));
    }
}

// Updates the copies in place from the project type with the same index, so each stays in its list
// and position. A copy without a counterpart is left as it is; RemoveObsoleteTypes deals with
// those.
void TPLCalcControlBPandTP::RefreshTypes()
{
    TTypeLists l = CurrentTypeLists(*this);
    if (!l.Model) return;
    for (TPLTypeListBase* list : {l.Selected, l.Unselected})
        for (int i = 0; i < list->Count(); ++i)
            if (const TPLBearingPileType* from = l.Model->FindByNumber(list->GetType(i).GetIndex()))
                list->GetType(i).Assign(*from);
}

void TPLCalcControlBPandTP::RemoveObsoleteItems()
{
    RemoveObsoleteProfiles();
    RemoveObsoleteTypes();
}

// Profiles are matched by name alone. After a rename in the project, RenameProfiles has to run
// first, or the copies under the old name are removed and the selection is lost.
void TPLCalcControlBPandTP::RemoveObsoleteProfiles()
{
    if (!Owner || !Owner->Profiles) return;
    // Counts down because a removal shifts the items behind it: removing item 1 of three moves
    // item 2 to place 1, and an upward loop would then skip it.
    for (TPLGeometry1DWithCPTList* list : {SelectedProfiles.get(), UnselectedProfiles.get()})
        for (int i = list->Count() - 1; i >= 0; --i)
            if (!Owner->Profiles->FindByName(list->GetItem(i)->GetName()))
                list->RemoveAndFreeItem(list->GetItem(i));
}

// Bearing pile types are matched by name and tension pile types by index, so a renamed bearing
// pile type needs RenameTypes before this call to keep its copies.
void TPLCalcControlBPandTP::RemoveObsoleteTypes()
{
    TTypeLists l = CurrentTypeLists(*this);
    if (!l.Model) return;
    for (TPLTypeListBase* list : {l.Selected, l.Unselected})
        for (int i = list->Count() - 1; i >= 0; --i) {
            const TPLBearingPileType& type = list->GetType(i);
            const bool known = l.ByName ? l.Model->FindType(type.GetName()) != nullptr
                                        : l.Model->FindByNumber(type.GetIndex()) != nullptr;
            // The reference type dangles after this call, so nothing may use it further down in
            // the loop.
            if (!known) list->RemoveAndFreeItem(&type);
        }
    // Done even when no copy was removed, as the number refers to the project's list and not to
    // the copies. The number kept for the other pile model is not touched.
    if (!l.Model->FindByNumber(*l.Number)) *l.Number = -1;
}

// Goes through both lists because a profile's copy may be in either, and keeps the names that
// RemoveObsoleteProfiles searches by equal to the project's.
void TPLCalcControlBPandTP::RenameProfiles(const std::string& OldName, const std::string& NewName)
{
    SelectedProfiles->RenameItems(OldName, NewName);
    UnselectedProfiles->RenameItems(OldName, NewName);
}

// Covers both pile models whatever the current one is, so the lists not in use keep up with the
// project too. No owner is needed.
void TPLCalcControlBPandTP::RenameTypes(const std::string& OldName, const std::string& NewName)
{
    SelectedBearingPileTypes->RenameItems(OldName, NewName);
    UnselectedBearingPileTypes->RenameItems(OldName, NewName);
    SelectedTensionPileTypes->RenameItems(OldName, NewName);
    UnselectedTensionPileTypes->RenameItems(OldName, NewName);
}
