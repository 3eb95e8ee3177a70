// The largest count of each kind of datum the framework holds, in one table that the models, the
// editors, the readers and the writers all take their limit from: a count accepted anywhere is
// one that is written, read back, drawn and reported everywhere. A count over its limit is
// refused where it enters, with a message that names the limit.
//
//   if (n > count_limits::ProfileLayers.Max) throw EGeometryRangeError(TooManyText(count_limits::ProfileLayers, n));
//   // "The number of layers of a profile (501) is over its limit of 500."
#pragma once

#include <string>

struct TKCountLimit {
    const char* What; // "layers of a profile"
    int Max;
    constexpr bool Allows(long long Count) const { return Count >= 0 && Count <= Max; }
};

// "The number of " + What + " (" + Count + ") is over its limit of " + Max + "."
inline std::string TooManyText(const TKCountLimit& Limit, long long Count)
{
    return "The number of " + std::string(Limit.What) + " (" + std::to_string(Count) + ") is over its limit of " +
           std::to_string(Limit.Max) + ".";
}

namespace count_limits {
// A soil profile: as many layers as a layer set holds (a CPT interpretation gives at most this
// many), so that every profile the model holds is one its reader takes back.
inline constexpr TKCountLimit ProfileLayers{"layers of a profile", 500};
// A classification rule's borderline.
inline constexpr TKCountLimit RulePoints{"points of a classification rule", 10};
// The rules of one classification method. Every rule is an item of the rule list, a borderline
// of the method's one chart (0..10 % by 0.1..100 MPa, where borderlines may not cross) and, for
// the user-defined method, a key of the settings file and some 0.6 KB of the project file (two
// names and up to 10 points). The built-in methods hold 3 to 14 rules; 100 lies far above any
// method a user can draw apart in that chart, keeps the method's part of a project file under
// 64 KB and of the settings file under 256 KB. The list refuses a rule past it, and the readers
// (project file, settings store, rule file) refuse a count past it before a rule is made.
inline constexpr TKCountLimit ClassificationRules{"rules of a classification method", 100};
// The rows of one CPT in the text form of a CPT (old row layout's count line).
inline constexpr TKCountLimit CPTFileRows{"rows of a CPT", 1000000};
} // namespace count_limits
