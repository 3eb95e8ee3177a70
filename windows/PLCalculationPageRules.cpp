/*
 * Decides on plain numbers what the calculation page corrects, reports and enables. The fit
 * settles the levels before the interval, since the interval depends on their distance. The type
 * state sends both setters through one update, which either remembers or restores the sub type.
 */
#include "PLCalculationPageRules.h"

#include <cmath>

#include "MKNumbers.h"

namespace {

constexpr int kMaxLevels = 151;

double Trunc(double Value)
{
    // Cuts towards zero, so -11.5 becomes -11.
    return std::trunc(Value);
}

std::string Level(double Value)
{
    return FloatToStrF(Value, ffFixed, 8, 2, GetDecimalSeparator());
}

} // namespace

bool IsTrajectoryUsed(int Model, int MainType, int SubType)
{
    if (Model == 0) return (MainType == 0 && SubType != 3) || (MainType == 1 && SubType != 1);
    if (Model == 1) return MainType == 0 && SubType != 3;
    return false;
}

void FitTrajectory(int Model, int MainType, int SubType, double HighestBegin, double LowestEnd,
                   TPLTrajectoryEdits& Edits)
{
    if (IsTrajectoryUsed(Model, MainType, SubType)) {
        // Subtracting 1 before cutting keeps the result below a negative limit: -10.5 gives -11.
        if (Edits.Begin > HighestBegin) Edits.Begin = Trunc(HighestBegin - 1.0);
        if (Edits.End < LowestEnd || Edits.Begin <= Edits.End) Edits.End = Trunc(LowestEnd);
    }
    // Also applies to sub type 1, which uses no trajectory.
    if (Model == 0 && MainType == 1) {
        if (Edits.CPTTestLevel > HighestBegin) Edits.CPTTestLevel = Trunc(HighestBegin - 1.0);
        if (Edits.CPTTestLevel < LowestEnd) Edits.CPTTestLevel = Trunc(LowestEnd);
    }
    // An interval of 0 or less counts no levels (the check of Start reports it).
    if (Edits.Interval <= 0.0 || !std::isfinite(Edits.Interval)) return;
    const double span = Edits.Begin - Edits.End;
    const double levels = Trunc(span / Edits.Interval) + 1.0;
    // Span 30 at interval 0.1 gives 301 levels; 30 / 151 * 10 is cut to 1, plus 1 makes 0.2, which
    // gives 151.
    if (levels > kMaxLevels) Edits.Interval = (Trunc(span / kMaxLevels * 10.0) + 1.0) / 10.0;
}

std::string CheckCPTTestLevelMessage(double Level_, double HighestBegin, double LowestEnd)
{
    // Tested first, because with crossed limits no level could pass.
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

// Types 1 and 1 remember {2, 1}, so switching to main type 0 shows sub type 2.
TPLCalculationTypeState::TPLCalculationTypeState(int MainType, int SubType)
    : main_(MainType == 1 ? 1 : 0), sub_(SubType), lastShown_(main_), remembered_{2, 0}
{
    remembered_[static_cast<std::size_t>(main_)] = sub_;
}

void TPLCalculationTypeState::SetMainType(int MainType)
{
    main_ = MainType == 1 ? 1 : 0;
    Update();
}

void TPLCalculationTypeState::SetSubType(int SubType)
{
    sub_ = SubType;
    Update();
}

void TPLCalculationTypeState::Update()
{
    // An unchanged main type means the sub type was set, so it is remembered; lastShown_ may
    // change only after this comparison.
    if (main_ == lastShown_)
        remembered_[static_cast<std::size_t>(main_)] = sub_;
    else
        sub_ = remembered_[static_cast<std::size_t>(main_)];
    lastShown_ = main_;
}

bool TPLCalculationTypeState::TrajectoryEnabled() const
{
    // Narrower than IsTrajectoryUsed, which also accepts sub type 0 under main type 0.
    return (main_ == 0 && (sub_ == 2 || sub_ == 4)) || (main_ == 1 && sub_ == 0);
}

bool TPLCalculationTypeState::NetBearingCapacityEnabled() const
{
    return main_ == 0 && sub_ == 4;
}
