// The check of a classification method's borderlines: each borderline must rise in both friction
// ratio and qc from point to point, and of two neighbouring rules the upper borderline must lie
// above the lower one everywhere in the chart (0..10 % friction ratio, 0.1..100 MPa), without
// touching or crossing it.
//
//   if (!ValidateRules(rules)) ShowMessageDialog(UIText(kBorderlineMessage), ...);
//
// Rules loaded from the settings store or a project file pass the per-rule part of the check
// (CheckLoadedRules): the borderline interpolation divides by the differences of neighbouring
// points and takes logarithms of qc, so rules with fewer than two points, equal or falling
// points or a qc that is not positive cannot be used.
#pragma once
#include "MKException.h"
#include "MKLanguage.h"
#include <string>

class TKCPTSoilType;
class TKCPTSoilTypeList;

// A set of rules refused by the rule check; the message is the borderline message.
PYLORA_EXCEPTION(ECPTRuleCheckError, Exception);

// "The borderlines for a rule must monotonically\rincrease. They should not intersect.\r\r
// You must correct the input before you can continue."
extern const TSL kBorderlineMessage;

// Point 1 with friction ratio > -1e-7 and qc > 1e-7, every further point more than 1e-7 above
// the previous one in both coordinates, and at least two points.
bool RuleRisesMonotonically(const TKCPTSoilType& Rule);

// The whole check of the rule editor: every rule rises monotonically and every pair of
// neighbouring borderlines is separated (the upper one extended to 0.1 and 100 MPa).
bool ValidateRules(const TKCPTSoilTypeList& Rules);

// The check applied to loaded rules: every rule rises monotonically. False with Reason set to
// the borderline message (interface language) when a rule fails.
bool CheckLoadedRules(const TKCPTSoilTypeList& Rules, std::string& Reason);
