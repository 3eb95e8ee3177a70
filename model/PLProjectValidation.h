// Whether a project is complete and within its limits before it is calculated, and whether a
// trajectory of pile tip levels fits the profiles and the pile plan.
//
//   std::string messages;
//   if (!ValidateProject(project, "case.log", messages)) ... // the messages are in the log
//
// The root's own TPLGlobals::Validate, CheckRigidSuperstructure and CheckTrajectory are defined
// here too (the log beside the current input file).
#pragma once

#include <string>

class TPLGlobals;
class TPLGeometry1DWithCPTList;

// The messages of every part of the model, in the fixed order; empty when the model passes.
std::string CollectValidationMessages(const TPLGlobals& Project);
// CollectValidationMessages; when there are messages they are written as the errors of the log
// file LogFileName (nothing is written for an empty name) and the result is false. Messages
// receives them either way.
bool ValidateProject(const TPLGlobals& Project, const std::string& LogFileName, std::string& Messages);

// "In order to use a rigid superstructure, ..." for a verification with a rigid superstructure and
// fewer than two piles; empty otherwise.
std::string RigidSuperstructureMessage(const TPLGlobals& Project);
// The trajectory check; empty when the trajectory is acceptable. An interval below 0.01 m (or one
// that is no number) is refused with the interval's range message before anything is divided.
std::string TrajectoryMessage(const TPLGlobals& Project, const TPLGeometry1DWithCPTList& Profiles,
                              double Begin, double End, double Interval, double PileDiameter);

// The trajectory check of the project as it is stored, as the calculation page's Start makes it
// (TrajectoryMessage with the selected profiles and the diameter of the types the calculation
// type uses), for the calculation types that use a trajectory: batch runs calculate what they
// name or say why not. Empty when it passes, is not used, or the control's own checks refuse it.
std::string StoredTrajectoryMessage(const TPLGlobals& Project);

// The largest number of trajectory levels a calculation may have.
inline constexpr int kMaxTrajectoryLevels = 151;

// The number of pile tip levels of a trajectory from Begin down to End at Interval, as every check
// counts them: the steps rounded to the nearest whole number (halves to even), plus one. A span
// that no finite number of levels covers (an interval of 0, not a number) counts as far more than
// allowed. The same count refuses a trajectory at the calculation page's Start and in the
// validation of every run, batch runs too.
long long TrajectoryLevelCount(double Begin, double End, double Interval);
// The least interval [m] (in whole centimetres) that keeps the span Begin - End within the limit.
double LeastTrajectoryInterval(double Begin, double End);
