// The rules of the calculation page for bearing and tension piles that need no window: fitting
// the trajectory when the page is shown, the CPT test-level check of Start, the main type and
// sub type state of the two "Calculation" radio groups, and moving highlighted entries between
// the available and the selected lists. The page calls them; tests reach them directly.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// The trajectory edits of the page.
struct TPLTrajectoryEdits {
    double Begin = 0.0;    // [m R.L.]
    double End = 0.0;      // [m R.L.]
    double Interval = 0.0; // [m]
    double CPTTestLevel = 0.0;
};

// Whether the trajectory is in use for Model (0 bearing, 1 tension) with the given types.
bool IsTrajectoryUsed(int Model, int MainType, int SubType);

// The page's fit on showing: a begin above the highest allowed begin HighestBegin becomes
// Trunc(HighestBegin - 1); an end below the lowest allowed end LowestEnd, or not below the begin,
// becomes Trunc(LowestEnd); in a verification of bearing piles the CPT test level is kept between
// the two the same way; more than 151 levels widen the interval to the next 0.1 m above
// (Begin - End) / 151. Only the edits change.
void FitTrajectory(int Model, int MainType, int SubType, double HighestBegin, double LowestEnd,
                   TPLTrajectoryEdits& Edits);

// The message of a CPT test level outside HighestBegin .. LowestEnd ('' when it is valid); a level
// equal to either limit is valid.
std::string CheckCPTTestLevelMessage(double Level, double HighestBegin, double LowestEnd);

// The main type (0 preliminary design, 1 verification) and sub type of the page, with the sub
// type last used under each main type: changing the main type restores it.
class TPLCalculationTypeState {
public:
    // A project's stored types; the other main type starts on its first entry (sub type 0 for
    // verification, 2 for preliminary design).
    TPLCalculationTypeState(int MainType, int SubType);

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
};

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
