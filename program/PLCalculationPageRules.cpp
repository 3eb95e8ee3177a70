/*
 * Holds the decisions of the calculation page apart from any window: it fits and checks the
 * trajectory, tracks the main and sub type, moves list entries and converts units. The limits come
 * from the project's profiles, pile heads and pile diameter; the fit changes only the edits passed
 * in, while the Start check reads the same edits and returns a message, empty when nothing is
 * refused. The excavation check repeats the rounding of the fit, so a change to one must be made
 * in the other. The project functions dereference the project's parts without a null test, so the
 * project must be fully built before they are called.
 */
#include "PLCalculationPageRules.h"

#include <cmath>
#include <filesystem>

#include "MKLanguage.h"
#include "MKList.h"
#include "MKNumbers.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLTypeTPList.h"
#include "MKProjectFiles.h"

const TSL SPLNoVerificationPileType = {
    "Kies een paaltype voor de verificatie.", "Please choose a pile type for the verification.",
    "Please choose a pile type for the verification.", "Please choose a pile type for the verification.",
    "Please choose a pile type for the verification."};

namespace {

// Upper bound on the number of pile tip levels, both ends counted: 151 levels are 150 intervals.
constexpr int kMaxLevels = 151;

// Cuts towards zero, so levels below zero move up: -4.5 becomes -4. The fit depends on this
// direction.
double Trunc(double Value)
{
    return std::trunc(Value);
}

std::string Level(double Value)
{
    return FloatToStrF(Value, ffFixed, 8, 2, GetDecimalSeparator());
}

} // namespace

bool IsTrajectoryUsed(TPLModel Model, int MainType, int SubType)
{
    if (Model == TPLModel::BearingPiles) return (MainType == ctPreliminaryDesign && SubType != stFixedPileTipLevels) || (MainType == ctVerification && SubType != stCompleteCalculation);
    if (Model == TPLModel::TensionPiles) return MainType == ctPreliminaryDesign && SubType != stFixedPileTipLevels;
    return false;
}

// The steps build on each other: the end is compared with the begin already fitted, and the
// interval with the span that results. The interval is widened even where the trajectory is not in
// use.
void FitTrajectory(TPLModel Model, int MainType, int SubType, double HighestBegin, double LowestEnd,
                   TPLTrajectoryEdits& Edits)
{
    if (IsTrajectoryUsed(Model, MainType, SubType)) {
        // The 1 m is taken off first because truncation raises a negative level: a limit of -3.5
        // gives -4.5 and then -4, still below the limit, where truncating -3.5 itself would give
        // -3, above it.
        if (Edits.Begin > HighestBegin) Edits.Begin = Trunc(HighestBegin - 1.0);
        // An end that was valid can fail once the begin has dropped: with the begin fitted to -4,
        // an end of -3 is no longer below it and goes to the lowest end, -20 for a limit of -20.7.
        if (Edits.End < LowestEnd || Edits.Begin <= Edits.End) Edits.End = Trunc(LowestEnd);
    }
    if (Model == TPLModel::BearingPiles && MainType == ctVerification) {
        if (Edits.CPTTestLevel > HighestBegin) Edits.CPTTestLevel = Trunc(HighestBegin - 1.0);
        if (Edits.CPTTestLevel < LowestEnd) Edits.CPTTestLevel = Trunc(LowestEnd);
    }
    // An interval of 0 or less counts no levels (the check of Start reports it).
    if (Edits.Interval <= 0.0 || !std::isfinite(Edits.Interval)) return;
    const double span = Edits.Begin - Edits.End;
    const double levels = Trunc(span / Edits.Interval) + 1.0;
    // Adding 1 after the truncation makes the interval larger than span / 151, which keeps the
    // count at 151 or less. A span of 40 m at 0.25 m gives 161 levels; 40 / 151 x 10 = 2.65 is cut
    // to 2, raised to 3 and gives 0.3 m, so 134 levels.
    if (levels > kMaxLevels) Edits.Interval = (Trunc(span / kMaxLevels * 10.0) + 1.0) / 10.0;
}

std::string TrajectoryFitMessage(const TPLTrajectoryEdits& Stored, const TPLTrajectoryEdits& Fitted, bool Applied)
{
    const struct {
        const char* Name;
        double Was;
        double Becomes;
    } values[] = {{"begin", Stored.Begin, Fitted.Begin},
                  {"end", Stored.End, Fitted.End},
                  {"interval", Stored.Interval, Fitted.Interval},
                  {"CPT test level", Stored.CPTTestLevel, Fitted.CPTTestLevel}};
    std::string changes;
    for (const auto& v : values) {
        // NaN is unequal to itself, so without the second test a value that is NaN before and
        // after would be listed as a change.
        if (v.Was == v.Becomes || (std::isnan(v.Was) && std::isnan(v.Becomes))) continue;
        if (!changes.empty()) changes += ", ";
        changes += std::string(v.Name) + " " + Level(v.Was) + (Applied ? " became " : " would become ") + Level(v.Becomes);
    }
    if (changes.empty()) return {};
    if (Applied) return "Fitted to the profiles: " + changes + ".";
    return "The trajectory does not fit the profiles: " + changes +
           " when fitted. Nothing changes until you press Fit; Start checks the values as they stand.";
}

std::string CheckCPTTestLevelMessage(double Level_, double HighestBegin, double LowestEnd)
{
    // Must come first: with crossed limits every level breaks at least one of them, and the
    // messages below would name a limit that cannot help the user.
    if (LowestEnd > HighestBegin)
        return "A valid CPT test level is not possible. Either your CPT's are not deep enough or\r"
               "your pile types have very large dimensions which require very deep CPT's.";
    if (Level_ > HighestBegin)
        return "The CPT test level is too high (at " + Level(Level_) + " m).\rThe maximum allowed level is " +
               Level(HighestBegin) + " m.";
    if (Level_ < LowestEnd)
        return "The CPT test level is too deep (at " + Level(Level_) + " m).\rThe minimum allowed level is " +
               Level(LowestEnd) + " m.";
    return {};
}

// Any main type other than verification counts as preliminary design. lastShown_ starts equal to
// main_, so that the first SetSubType is remembered and not overwritten; this relies on main_
// being declared before it.
TPLCalculationTypeState::TPLCalculationTypeState(int MainType, int SubType, bool VerificationEntries)
    : main_(MainType == ctVerification ? 1 : 0), sub_(SubType), lastShown_(main_), remembered_{2, 1},
      verificationEntries_(VerificationEntries)
{
    if (main_ == 1 && !verificationEntries_) sub_ = 2;
    remembered_[static_cast<std::size_t>(main_)] = sub_;
}

void TPLCalculationTypeState::SetMainType(int MainType)
{
    main_ = MainType == ctVerification ? 1 : 0;
    Update();
}

void TPLCalculationTypeState::SetSubType(int SubType)
{
    sub_ = SubType;
    Update();
}

// Tells the two setters apart by comparing main_ with lastShown_: equal means the sub type was set
// and is remembered, different means the main type changed and its remembered sub type comes back.
// From 0/4, switching to verification gives 1/1; choosing sub type 0 there and switching back
// gives 0/4 again, and a later return to verification gives 1/0.
void TPLCalculationTypeState::Update()
{
    if (main_ == lastShown_)
        remembered_[static_cast<std::size_t>(main_)] = sub_;
    else
        sub_ = remembered_[static_cast<std::size_t>(main_)];
    // Comes after the restore, so that neither a remembered nor a newly set sub type gets past it.
    if (main_ == 1 && !verificationEntries_) sub_ = 2;
    lastShown_ = main_;
}

bool TPLCalculationTypeState::TrajectoryEnabled() const
{
    return (main_ == 0 && (sub_ == 2 || sub_ == 4)) || (main_ == 1 && sub_ == 0);
}

bool TPLCalculationTypeState::NetBearingCapacityEnabled() const
{
    return main_ == 0 && sub_ == 4;
}

int DesignSubTypeOfEntry(int Entry)
{
    return Entry == 1 ? 3 : Entry == 2 ? 4 : 2;
}

int VerificationSubTypeOfEntry(int Entry)
{
    return Entry == 0 ? 0 : Entry == 1 ? 1 : 2;
}

// Reverse of the two functions above. For preliminary design, sub types 2, 3 and 4 are entries 0,
// 1 and 2; a verification sub type is its own entry number.
int EntryOfSubType(int MainType, int SubType)
{
    if (MainType == ctVerification) return SubType == stDesignCalculation || SubType == stCompleteCalculation ? SubType : -1;
    return SubType >= 2 && SubType <= 4 ? SubType - 2 : -1;
}

void MoveHighlightedItems(TKList& From, TKList& To, std::vector<int> Highlighted)
{
    // Sorting is needed before unique, which drops only neighbouring duplicates. A position left
    // in twice would move a second, unhighlighted item.
    std::sort(Highlighted.begin(), Highlighted.end());
    Highlighted.erase(std::unique(Highlighted.begin(), Highlighted.end()), Highlighted.end());
    // Going from the back keeps the smaller positions valid while items leave: positions 1 and 3
    // of A, B, C, D move D and then B.
    for (auto it = Highlighted.rbegin(); it != Highlighted.rend(); ++it) {
        if (*it < 0 || *it >= From.Count()) continue;
        To.AddItem(From.RemoveItem(From.GetItem(*it)));
    }
}

// From and To must be different lists: the loop ends only when From runs empty.
void MoveAllItems(TKList& From, TKList& To)
{
    while (!From.Empty())
        To.AddItem(From.RemoveItem(From.GetItem(0)));
}

TPLTrajectoryLimits GetTrajectoryLimitsFor(const TPLGlobals& Project, double Diameter)
{
    const TPLModel model = Project.FoundationModel->GetModel();
    TPLTrajectoryLimits l;
    l.Diameter = Diameter;
    l.HighestBegin = CalcMaxTrajectoryBegin(model, *Project.Profiles, Project.CalculationOptions->OverruleExcavation,
                                            Diameter, Project.GetLowestPileHeadLevel(model));
    l.LowestEnd = CalcMinTrajectoryEnd(model, *Project.CalcControl->SelectedProfiles, Diameter);
    return l;
}

// Takes the verification type from the calculation control, whereas CheckStartMessage uses the
// position passed to it; the two agree only once the page's choice has been stored.
TPLTrajectoryLimits GetTrajectoryLimits(const TPLGlobals& Project, int MainType)
{
    double d = 0.0;
    if (Project.FoundationModel->GetModel() == TPLModel::BearingPiles) {
        if (MainType == ctVerification) {
            const TPLBearingPileType* type = Project.CalcControl->GetBearingPileType();
            d = type ? type->GetEquivalentBaseDiameter() : 0.0;
        } else {
            d = Project.CalcControl->SelectedBearingPileTypes->GetMaxEquivalentDiameter();
        }
    }
    return GetTrajectoryLimitsFor(Project, d);
}

// An empty result and 0.0 differ: empty skips the trajectory check, while 0.0, for tension piles,
// runs it without any room for a pile base.
std::optional<double> TrajectoryCheckDiameter(const TPLGlobals& Project, int MainType, int SubType,
                                              int VerificationType)
{
    const TPLModel model = Project.FoundationModel->GetModel();
    if (model == TPLModel::BearingPiles) {
        if (MainType == ctPreliminaryDesign) {
            if (SubType == stFixedPileTipLevels) return std::nullopt;
            return Project.CalcControl->SelectedBearingPileTypes->GetMaxEquivalentDiameter();
        }
        if (SubType == stCompleteCalculation || VerificationType < 0 || VerificationType >= Project.BearingPileTypes->Count())
            return std::nullopt;
        return Project.BearingPileTypes->GetType(VerificationType).GetEquivalentBaseDiameter();
    }
    if (model == TPLModel::TensionPiles) {
        if (MainType == ctVerification || SubType == stFixedPileTipLevels) return std::nullopt;
        return 0.0;
    }
    return std::nullopt;
}

std::string CheckStartMessage(const TPLGlobals& Project, int MainType, int SubType, int VerificationType,
                              const TPLTrajectoryEdits& Edits)
{
    const TPLModel model = Project.FoundationModel->GetModel();
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) return {};
    const int types = model == TPLModel::BearingPiles ? Project.BearingPileTypes->Count() : Project.TensionPileTypes->Count();
    // Also protects the GetType call further down, which relies on VerificationType being a valid
    // position.
    if (MainType == ctVerification && (VerificationType < 0 || VerificationType >= types)) return UIText(SPLNoVerificationPileType);
    if (const std::optional<double> d = TrajectoryCheckDiameter(Project, MainType, SubType, VerificationType)) {
        std::string message;
        Project.CheckTrajectory(*Project.CalcControl->SelectedProfiles, message, Edits.Begin, Edits.End,
                                Edits.Interval, *d);
        if (!message.empty()) return message;
    }
    if (MainType != ctVerification) return {};
    const double d = model == TPLModel::BearingPiles ? Project.BearingPileTypes->GetType(VerificationType).GetEquivalentBaseDiameter() : 0.0;
    const TPLTrajectoryLimits l = GetTrajectoryLimitsFor(Project, d);
    return CheckCPTTestLevelMessage(Edits.CPTTestLevel, l.HighestBegin, l.LowestEnd);
}

std::string NoVerificationPileTypeMessage()
{
    return UIText(SPLNoVerificationPileType);
}

bool DeleteStaleTestKof(const std::string& ProjectFileName)
{
    if (ProjectFileName.empty()) return false;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(ProjectFileName).parent_path();
    const std::filesystem::path stale = (folder.empty() ? std::filesystem::path(".") : folder) / "TestKof.txt";
    // The overload with an error code does not throw: a missing file or an unreadable folder just
    // gives false. A directory of that name is left alone.
    if (!std::filesystem::is_regular_file(stale, ec)) return false;
    return RemoveFile(stale);
}

TPLExcavationTrajectory ExcavationTrajectory(const TPLGlobals& Project, double Level, double Diameter)
{
    TPLExcavationTrajectory t;
    // Set before the early returns, so that each of them hands back the level itself with Leaves
    // still true.
    t.LowestLevel = Level;
    const TPLModel model = Project.FoundationModel->GetModel();
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) return t;
    // Without selected types the largest diameter is a large negative number, which would turn the
    // room below the excavation into a huge height.
    const double d = std::max(0.0, Diameter);
    // The highest begin without the excavation; an excavation lowers it to the level less the
    // room the pile's base takes below it (five diameters for bearing piles, none for tension).
    const double withoutExcavation = CalcMaxTrajectoryBegin(model, *Project.Profiles, true, d,
                                                            Project.GetLowestPileHeadLevel(model));
    const double room = model == TPLModel::BearingPiles ? 5.0 * d : 0.0;
    t.LowestEnd = CalcMinTrajectoryEnd(model, *Project.Profiles, d);
    if (Project.CalculationOptions->OverruleExcavation) {
        t.HighestBegin = withoutExcavation;
        return t;
    }
    t.HighestBegin = std::min(withoutExcavation, Level - room);
    // A trajectory is left when the fit of the calculation page makes one of it: its begin
    // (Trunc(HighestBegin - 1)) below its end (Trunc(LowestEnd)).
    const auto leaves = [&](double HighestBegin) { return Trunc(HighestBegin - 1.0) > Trunc(t.LowestEnd); };
    // No level leaves one (the profiles or the pile heads take the room, not the level), or no
    // profile or pile head bounds the trajectory.
    const auto bounded = [](double Value) { return std::fabs(Value) < 1e6; };
    // Also turns away NaN, for which the comparison is false, and keeps the values small enough
    // for the search below to advance in steps of 1 m.
    if (!bounded(t.LowestEnd) || !bounded(withoutExcavation) || !bounded(Level)) return t;
    if (leaves(t.HighestBegin) || !leaves(withoutExcavation)) return t;
    t.Leaves = false;
    double level = std::floor(t.LowestEnd + room) + 1.0;
    // Ends because the begin without excavation is known to leave a trajectory, and min returns
    // that begin once the level is high enough. With a lowest end of -20.5 and a room of 2 m the
    // search starts at -18; -18 and -17 give begins of -21 and -20, not above the end of -20, and
    // -16 gives -19, which is.
    while (!leaves(std::min(withoutExcavation, level - room)))
        level += 1.0;
    t.LowestLevel = level;
    return t;
}

std::string ExcavationLeavesNoTrajectoryMessage(double Level_, const TPLExcavationTrajectory& Trajectory)
{
    return "The excavation level " + Level(Level_) + " m leaves no trajectory of pile tip levels: below it the "
           "trajectory could begin at " + Level(Trajectory.HighestBegin) + " m at the highest and end at " +
           Level(Trajectory.LowestEnd) + " m at the lowest.\rThe level has been set to " +
           Level(Trajectory.LowestLevel) + " m, the lowest that leaves one.";
}

TPLShallowCalculation ShallowCalculationOf(int MainType, int SubType)
{
    if (MainType == ctVerification) return scVerification;
    return SubType == stMaximizeVerticalLoads ? scMaximizeVerticalLoads : scOptimizeDimensions;
}

// Stored types without an entry of their own do not survive a round trip: main 0 with sub type 2
// is shown as "Optimize Dimensions" and written back as 0/5.
void ShallowCalculationTypes(TPLShallowCalculation Entry, std::uint8_t& MainType, std::uint8_t& SubType)
{
    switch (Entry) {
    case scVerification: MainType = 1; SubType = 1; break;
    case scMaximizeVerticalLoads: MainType = 0; SubType = 6; break;
    default: MainType = 0; SubType = 5; break;
    }
}

TPLShallowOptionsEnabling ShallowOptionsEnabling(TPLShallowCalculation Entry)
{
    TPLShallowOptionsEnabling e;
    e.LoadFactor = Entry == scMaximizeVerticalLoads;
    e.KeepLength = Entry == scOptimizeDimensions;
    e.FivePercent = Entry != scVerification;
    return e;
}

// Only the shown value is replaced; exactly 0.5 is shown as stored.
double ShownLoadFactor(double Stored)
{
    return Stored < 0.5 ? 0.8333 : Stored;
}

namespace {
// Whole numbers; a value no edit can hold (a damaged file) is handed on unrounded for the range
// check to refuse, instead of failing the page's load.
double RoundWhole(double Value)
{
    // Below 1e15 a double still holds every whole number exactly, so the conversion back loses
    // nothing.
    if (!std::isfinite(Value) || std::fabs(Value) >= 1e15) return Value;
    return static_cast<double>(RoundHalfEven(Value));
}
} // namespace

double SettlementToMillimetres(double Metres)
{
    // A half goes to the even neighbour: 0.0625 m is 62.5 mm and shows as 62.
    return RoundWhole(Metres * 1000.0);
}

double MillimetresToSettlement(double Millimetres)
{
    // Rounds before dividing, so the stored value matches whole millimetres: 62.4 is stored as
    // 0.062 m.
    return RoundWhole(Millimetres) / 1000.0;
}
