// The rules of the calculation page that need no window: fitting the trajectory when the page is
// shown, the checks of Start (trajectory and CPT test level, with the limits that follow from the
// profiles, the pile positions and the pile dimensions), the main type and sub type state of the
// two "Calculation" radio groups, moving highlighted entries between the available and the
// selected lists, the shallow-foundation calculation choice and the conversions between the
// page's units and the model's. The pages call them; tests reach them directly.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "PLFoundationModel.h"

class TKList;
class TPLGlobals;

// The trajectory edits of the page.
struct TPLTrajectoryEdits {
    double Begin = 0.0;    // [m R.L.]
    double End = 0.0;      // [m R.L.]
    double Interval = 0.0; // [m]
    double CPTTestLevel = 0.0;
};

// Whether the trajectory is in use for Model (0 bearing, 1 tension) with the given types.
bool IsTrajectoryUsed(TPLModel Model, int MainType, int SubType);

// The page's fit on showing: a begin above the highest allowed begin HighestBegin becomes
// Trunc(HighestBegin - 1); an end below the lowest allowed end LowestEnd, or not below the begin,
// becomes Trunc(LowestEnd); in a verification of bearing piles the CPT test level is kept between
// the two the same way; more than 151 levels widen the interval to the next 0.1 m above
// (Begin - End) / 151. Only the edits change.
void FitTrajectory(TPLModel Model, int MainType, int SubType, double HighestBegin, double LowestEnd,
                   TPLTrajectoryEdits& Edits);

// What the page says of a fit before it is taken (Applied false: what each changed value would
// become; nothing is stored until the user takes it) and after (Applied true: what each was and
// became). '' when the fit changes nothing.
std::string TrajectoryFitMessage(const TPLTrajectoryEdits& Stored, const TPLTrajectoryEdits& Fitted, bool Applied);

// The message of a CPT test level outside HighestBegin .. LowestEnd ('' when it is valid); a level
// equal to either limit is valid.
std::string CheckCPTTestLevelMessage(double Level, double HighestBegin, double LowestEnd);

// The main type (0 preliminary design, 1 verification) and sub type of the page, with the sub
// type last used under each main type: changing the main type restores it.
class TPLCalculationTypeState {
public:
    // A project's stored types. The other main type starts with "Complete calculation" (sub type
    // 1) for verification and "Indication bearing capacity" (2) for preliminary design.
    // Without verification entries (tension piles) a verification always has sub type 2.
    TPLCalculationTypeState(int MainType, int SubType, bool VerificationEntries = true);

    int MainType() const { return main_; }
    int SubType() const { return sub_; }
    void SetMainType(int MainType);
    void SetSubType(int SubType);

    // What the page enables for these types.
    bool TrajectoryEnabled() const;
    bool NetBearingCapacityEnabled() const;
    bool CPTTestLevelEnabled() const { return main_ == 1; }

private:
    void Update();
    int main_;
    int sub_;
    int lastShown_;
    std::array<int, 2> remembered_;
    bool verificationEntries_;
};

// The sub type of an entry of the preliminary-design "Calculation" group (second 3, third 4,
// anything else 2) and of the verification group (first 0, second 1, anything else 2).
int DesignSubTypeOfEntry(int Entry);
int VerificationSubTypeOfEntry(int Entry);
// The entry a sub type selects in the group of its main type (-1: none).
int EntryOfSubType(int MainType, int SubType);

// Moves the highlighted entries of From (positions, any order) to the end of To, from the last
// highlighted position to the first, as "<" and ">" do: several arrive in reverse order.
template <class T>
void MoveHighlighted(std::vector<T>& From, std::vector<T>& To, std::vector<int> Highlighted)
{
    std::sort(Highlighted.begin(), Highlighted.end());
    Highlighted.erase(std::unique(Highlighted.begin(), Highlighted.end()), Highlighted.end());
    for (auto it = Highlighted.rbegin(); it != Highlighted.rend(); ++it) {
        if (*it < 0 || *it >= static_cast<int>(From.size())) continue;
        To.push_back(std::move(From[static_cast<std::size_t>(*it)]));
        From.erase(From.begin() + *it);
    }
}

// As MoveHighlighted for the items of two model lists (profiles or pile types of one kind): the
// items keep their numbers.
void MoveHighlightedItems(TKList& From, TKList& To, std::vector<int> Highlighted);
// Every item of From appended to To in list order ("<<" and ">>").
void MoveAllItems(TKList& From, TKList& To);

// ---- Limits of the trajectory and the CPT test level ----

// The pile diameter and the two limits of the page: the highest allowed begin (over the
// project's profiles) and the lowest allowed end (over the calculation control's selected
// profiles).
struct TPLTrajectoryLimits {
    double Diameter = 0.0;
    double HighestBegin = 0.0;
    double LowestEnd = 0.0;
};
// Bearing piles in verification: the equivalent base diameter of the calculation control's
// verification type (0 when it has none); in preliminary design the largest of the selected
// bearing-pile types (-1e9 for none). Tension piles: 0.
TPLTrajectoryLimits GetTrajectoryLimits(const TPLGlobals& Project, int MainType);
// The same with the given diameter.
TPLTrajectoryLimits GetTrajectoryLimitsFor(const TPLGlobals& Project, double Diameter);

// The diameter with which Start checks the trajectory, or nothing when it is not checked:
// bearing piles in preliminary design with sub type 3, in verification with sub type 1 or
// without a chosen pile type (VerificationType, the position in the project's bearing-pile
// types; -1 none), tension piles in verification or with sub type 3.
std::optional<double> TrajectoryCheckDiameter(const TPLGlobals& Project, int MainType, int SubType,
                                              int VerificationType);

// What Start refuses, in the order of Start: the trajectory message of the project's
// CheckTrajectory, then (verification of a pile model) the CPT test-level message. '' when the
// calculation may start. A verification of a pile model without a pile type is refused with
// NoVerificationPileTypeMessage. The decimal separator in force formats the numbers.
std::string CheckStartMessage(const TPLGlobals& Project, int MainType, int SubType, int VerificationType,
                              const TPLTrajectoryEdits& Edits);
// "Please choose a pile type for the verification." (the interface language).
std::string NoVerificationPileTypeMessage();

// A run of a preliminary design that the Start began (its checks passed): the stale file
// "TestKof.txt" in the folder of the project file ProjectFileName goes (never one in the current
// directory). Nothing without a project file. True when a file was deleted.
bool DeleteStaleTestKof(const std::string& ProjectFileName);

// ---- The excavation level against the trajectory it leaves ----

// An excavation level of every profile checked against the trajectory it leaves: the highest
// begin with that level (the profiles, the pile heads and Diameter as the trajectory limits take
// them) and the lowest end over the project's profiles. The level leaves a trajectory when the
// calculation page's fit makes one below it (a begin below the end). Leaves is false only where
// the level itself takes the room: a level higher up would leave one. LowestLevel is the lowest
// whole level that leaves one (Level itself when it leaves one, or when none would).
struct TPLExcavationTrajectory {
    double HighestBegin = 0.0;
    double LowestEnd = 0.0;
    bool Leaves = true;
    double LowestLevel = 0.0;
};
TPLExcavationTrajectory ExcavationTrajectory(const TPLGlobals& Project, double Level, double Diameter);
// The refusal of a level that leaves no trajectory: the level typed, the begin and end it leaves
// and the level proposed.
std::string ExcavationLeavesNoTrajectoryMessage(double Level, const TPLExcavationTrajectory& Trajectory);

// ---- Shallow foundations ----

// The entries of the shallow-foundation "Calculation" group.
enum TPLShallowCalculation : int { scOptimizeDimensions = 0, scMaximizeVerticalLoads = 1, scVerification = 2 };
// The entry of a project's types: main 1 "Verification"; main 0 with sub 6 "Maximize Vertical
// Loads", with any other sub type "Optimize Dimensions".
TPLShallowCalculation ShallowCalculationOf(int MainType, int SubType);
// What Start stores: 0/5, 0/6 or 1/1.
void ShallowCalculationTypes(TPLShallowCalculation Entry, std::uint8_t& MainType, std::uint8_t& SubType);
struct TPLShallowOptionsEnabling {
    bool LoadFactor = false;   // "Maximize Vertical Loads" only
    bool KeepLength = false;   // "Optimize Dimensions" only
    bool FivePercent = false;  // every entry but "Verification"
};
TPLShallowOptionsEnabling ShallowOptionsEnabling(TPLShallowCalculation Entry);
// The load factor the page shows: a stored factor below 0.5 shows 0.8333.
double ShownLoadFactor(double Stored);

// ---- Units of the options pages ----

// A settlement [m] in the page's whole millimetres (rounded, halves to even).
double SettlementToMillimetres(double Metres);
// The page's millimetres back to metres: the edit rounded to whole millimetres, divided by 1000.
double MillimetresToSettlement(double Millimetres);
