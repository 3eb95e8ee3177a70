/*
 * Gathers the messages of the model's parts into one text and decides from it whether a project
 * passes: an empty text means that it does. ValidateProject collects the text and, when there is
 * any, writes the log and answers false. The pile models add two checks that look across several
 * parts, the rigid superstructure and the stored trajectory. The latter picks a pile diameter and
 * hands over to TrajectoryMessage, which holds the levels against limits derived from the profiles
 * and then counts them. The TPLGlobals methods at the end only pass on to these functions. CR ends
 * the lines of the texts.
 */
#include "PLProjectValidation.h"

#include <cmath>

#include "MKGlobals.h"
#include "MKLogFile.h"
#include "MKNumbers.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLPositionList.h"
#include "PLValidation.h"

// The count comes from the pile plan of the current model alone, so positions stored for the other
// pile model do not help. One pile gives the message, two pass.
std::string RigidSuperstructureMessage(const TPLGlobals& Project)
{
    const TPLModel M = Project.FoundationModel->Model;
    const int count =
        M == TPLModel::BearingPiles ? Project.BearingPilePositions->Count() : (M == TPLModel::TensionPiles ? Project.TensionPilePositions->Count() : 0);
    if (Project.MainCalculationType == ctVerification && Project.CalculationOptions->SuperstructureRigidity == 1 &&
        count < 2)
        return "In order to use a rigid superstructure, at least two piles are needed in the pile plan.\r";
    return std::string();
}

// The variable m is reused from part to part. This relies on each Validate leaving only its own
// text there: text left over from the part before would be added a second time. The order of the
// calls is the order of the messages in the log.
std::string CollectValidationMessages(const TPLGlobals& Project)
{
    const TPLModel M = Project.FoundationModel->Model;
    std::string all, m;
    Project.FoundationModel->Validate(m);
    all += m;
    // Every profile of the project counts, selected for the calculation or not: the project file
    // holds them all.
    if (const int profiles = Project.Profiles->Count(); profiles > kMaxProjectProfiles) {
        CheckIntegerRange(profiles, "Number of profiles in the project", "", kMaxProjectProfiles, 0, m);
        all += "PROFILES\r" + m + "\r";
    }
    if (M == TPLModel::BearingPiles || M == TPLModel::TensionPiles) {
        Project.CalcControl->SelectedProfiles->ValidateCPTs(M, m);
        all += m;
    }
    // Here all profiles of the project are checked, where the pile models above check only the
    // selected ones.
    if (M == TPLModel::ShallowFoundations)
        for (int i = 0; i < Project.Profiles->Count(); ++i) {
            Project.Profiles->GetProfile(i)->Validate(M, m);
            all += m;
        }
    if (M == TPLModel::BearingPiles) {
        Project.BearingPilePositions->Validate(0, m);
        all += m;
    } else if (M == TPLModel::TensionPiles) {
        Project.TensionPilePositions->Validate(1, m);
        all += m;
    } else if (M == TPLModel::ShallowFoundations) {
        Project.ShallowFoundationPositions->Validate(2, m);
        all += m;
    }
    Project.CalculationOptions->Validate(M, m);
    all += m;
    if (M == TPLModel::BearingPiles || M == TPLModel::TensionPiles) {
        Project.CalcControl->Validate(m);
        all += m;
        all += RigidSuperstructureMessage(Project);
        all += StoredTrajectoryMessage(Project);
    }
    if (M == TPLModel::ShallowFoundations) {
        Project.Loads->Validate(m);
        all += m;
    }
    return all;
}

// The verdict rests on the collected text alone. A passing project returns before the log is
// touched, so a log of an earlier run stays on disk.
bool ValidateProject(const TPLGlobals& Project, const std::string& LogFileName, std::string& Messages)
{
    Messages = CollectValidationMessages(Project);
    if (Messages.empty()) return true;
    if (LogFileName.empty()) return false;
    // A failed write must not end the validation: it becomes one more message, and the result is
    // false anyway because messages were there already.
    try {
        TKLogFile::WriteLogFile(LogFileName, Messages, std::string(), false, false);
    } catch (const ELogFileWriteError& e) {
        Messages += std::string("The log file could not be written: ") + e.what() + "\r";
    }
    return false;
}

// The first check that fails gives the only message, so the order matters: the two limits are
// compared with each other before Begin and End are held against them, and the interval is checked
// before it divides. Levels are in metres and a deeper level is a smaller number.
std::string TrajectoryMessage(const TPLGlobals& Project, const TPLGeometry1DWithCPTList& Profiles,
                              double Begin, double End, double Interval, double PileDiameter)
{
    const TPLModel M = Project.FoundationModel->Model;
    const char sep = GetDecimalSeparator();
    if (End >= Begin)
        return "The end of the trajectory lies above the beginning.\rThe trajectory must however be defined "
               "from "
               "top to bottom!";
    const double maxBegin =
        CalcMaxTrajectoryBegin(M, Profiles, Project.CalculationOptions->OverruleExcavation, PileDiameter,
                               Project.GetLowestPileHeadLevel(M));
    const double minEnd = CalcMinTrajectoryEnd(M, Profiles, PileDiameter);
    // When the limits cross, no Begin and End could satisfy both, so neither level is blamed. A
    // highest begin of -6 with a lowest end of -5.5 is such a case.
    if (maxBegin <= minEnd)
        return "A proper trajectory can not be defined. \r\rEither the dimensions of (one of) the pile(s) is "
               "too "
               "large (this should be\rgiven in meters, not in millimeters) or (one of) the CPT(s) is very "
               "shallow.\rThis can also be caused by one or more (relatively) deep pile head "
               "levels.\rFinally, the "
               "excavation level may be too deep.";
    if (Begin > maxBegin) {
        const std::string level = FloatToStrF(maxBegin, ffFixed, 8, 2, sep);
        if (M == TPLModel::BearingPiles)
            return "The beginning of the trajectory is too high.\rIt must be at least 5 * the pilediameter "
                   "lower\rthan the lowest groundlevel and the lowest piletoplevel.\rThis allowed maximum "
                   "level for "
                   "begin is " +
                   level + " m.";
        if (M == TPLModel::TensionPiles)
            return "The beginning of the trajectory is too high.\rIt must be at least as low  as the "
                   "lowest\rgroundlevel, the lowest piletoplevel and the\rlowest Top of Tension zone.\rThis "
                   "allowed "
                   "maximum level for begin is " +
                   level + " m.";
        return std::string();
    }
    if (End < minEnd) {
        const std::string level = FloatToStrF(minEnd, ffFixed, 8, 2, sep);
        if (M == TPLModel::BearingPiles)
            return "The end of the trajectory is too deep.\rIt must be at least 4 * the pilediameter\rabove "
                   "the "
                   "least deepest CPT .\rThis allowed minimum level for end is " +
                   level + " m.";
        if (M == TPLModel::TensionPiles)
            return "The end of the trajectory is too deep.\rIt may not be deeper than the least deepest "
                   "CPT.\rThis "
                   "allowed minimum level for end is " +
                   level + " m.";
        return std::string();
    }
    // The number of levels divides by the interval: an interval below the control's minimum is
    // refused with the control's own range message first.
    if (!(Interval >= 0.01)) {
        // The negated comparison brings NaN here as well, since comparing with NaN is false.
        std::string msg;
        CheckRealRange("Trajectory interval", "m", msg, Interval, 1000, 0.01);
        // Callers read an empty text as acceptance, so a refused interval needs a text even when
        // the range check gives none.
        if (msg.empty()) msg = " - Trajectory interval is no number\r";
        return msg;
    }
    // From -10 to -26 at 0.1 there are 160 steps and so 161 levels, which is over 151; the
    // suggested interval is then 0.11. Down to -25 there are 151 levels, which is still accepted.
    const long long n = TrajectoryLevelCount(Begin, End, Interval);
    const double suggested = LeastTrajectoryInterval(Begin, End);
    std::string msg;
    if (n > kMaxTrajectoryLevels) {
        const std::string first =
            M == TPLModel::TensionPiles ? "The number of iterations to be performed with  the given trajectory is "
                     "too large.\rAllowed number of intervals is "
                   : "The number of iterations to be performed with the given trajectory is "
                     "too large.\rAllowed number of intervals is ";
        if (M == TPLModel::BearingPiles || M == TPLModel::TensionPiles)
            msg = first + std::to_string(kMaxTrajectoryLevels) + "\r" +
                  "Please increase the interval (to at least " + FloatToStrF(suggested, ffFixed, 5, 2, sep) +
                  ") or change begin/end values.";
    }
    // Begin lies above End and the interval is positive by now, so the count is at least 1.
    // Exactly 1 means that the steps rounded to 0: a span of 0.04 at an interval of 0.1 is 0.4
    // step.
    if (n == 1)
        msg = "The number of iterations to be performed with the given trajectory is (less than) 1.\rPlease "
              "decrease the interval or change begin/end values.";
    return msg;
}

// An empty result does not prove that the trajectory fits: it also comes back when no pile type or
// profile is selected.
std::string StoredTrajectoryMessage(const TPLGlobals& Project)
{
    const TPLModel M = Project.FoundationModel->GetModel();
    const int T = Project.MainCalculationType, S = Project.SubCalculationType;
    const TPLCalcControlBPandTP& c = *Project.CalcControl;
    // The control's own checks (ranges, the level count) come first and say it once.
    std::string m;
    c.ValidateTrajectory(m);
    if (!m.empty()) return {};
    double diameter = 0.0;
    // One trajectory serves all selected types, so the largest diameter sets the limits. For
    // bearing piles the message texts speak of 5 diameters at the top and 4 at the bottom, so 0.5
    // m takes 2.5 m and 2 m.
    if (M == TPLModel::BearingPiles && T == 0 && S != 3) {
        if (c.SelectedBearingPileTypes->Empty()) return {};
        diameter = c.SelectedBearingPileTypes->GetMaxEquivalentDiameter();
    } else if (M == TPLModel::BearingPiles && T == 1 && S == 0) {
        const TPLBearingPileType* type = c.GetBearingPileType();
        if (!type) return {};
        diameter = type->GetEquivalentBaseDiameter();
    } else if (!(M == TPLModel::TensionPiles && T == 0 && S != 3)) {
        // Tension piles with T 0 and S other than 3 skip this return and go on with diameter 0;
        // the remaining combinations end here unchecked.
        return {};
    }
    if (c.SelectedProfiles->Empty()) return {};
    const std::string msg = TrajectoryMessage(Project, *c.SelectedProfiles, c.TrajectoryBegin, c.TrajectoryEnd,
                                              c.TrajectoryInterval, diameter);
    return msg.empty() ? msg : "TRAJECTORY\r" + msg + "\r\r";
}

long long TrajectoryLevelCount(double Begin, double End, double Interval)
{
    // An interval of 0 gives infinity, or NaN when Begin equals End, and neither is finite. The
    // 1e9 bound keeps the rounded value well inside the result type. From -10 to -12 at 0.5 there
    // are 4 steps and 5 levels, as both ends count.
    const double steps = (Begin - End) / Interval;
    // Far more levels than allowed (or no finite number of them) counts as too many.
    return std::isfinite(steps) && std::fabs(steps) < 1e9 ? RoundHalfEven(steps) + 1 : 1000000000LL;
}

// Works in centimetres: a span of 16 gives 16 / 151 * 100 = 10.6, cut to 10, plus 1, so 0.11. The
// added 1 keeps the result of a positive span from falling below 0.01, the smallest interval
// TrajectoryMessage accepts.
double LeastTrajectoryInterval(double Begin, double End)
{
    return (std::trunc((Begin - End) / kMaxTrajectoryLevels * 100.0) + 1.0) / 100.0;
}

// ---- the root's own operations ---------------------------------------------------------------

bool TPLGlobals::Validate()
{
    // The texts stay local: the caller gets only the verdict, and the log is the one place to read
    // them.
    std::string messages;
    // The log lies beside the input file; without one (no process globals, a project not yet
    // saved) the messages are not written anywhere, least of all into the working folder.
    const std::string log = HasGlobals() && !Globals().GetInputFileName().empty() ? Globals().GetLogFileName()
                                                                                  : std::string();
    return ValidateProject(*this, log, messages);
}

// Msg is replaced, not extended, so text the caller had in it is lost and empty means passed.
void TPLGlobals::CheckRigidSuperstructure(std::string& Msg) const
{
    Msg = RigidSuperstructureMessage(*this);
}

// Checks the levels passed in, not those stored in the project, so values can be tried before they
// are stored. Msg is replaced here too.
void TPLGlobals::CheckTrajectory(const TPLGeometry1DWithCPTList& Profiles, std::string& Msg, double Begin,
                                 double End, double Interval, double PileDiameter) const
{
    Msg = TrajectoryMessage(*this, Profiles, Begin, End, Interval, PileDiameter);
}
