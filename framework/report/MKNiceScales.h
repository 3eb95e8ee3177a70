// The round drawing scales the print dialog offers ("1 : 500", "1 : 1000", ...): lists made from
// the base values of one decade (1, 2, 5), their texts, and which entry is the first one the page
// can hold.
//
//   std::vector<double> s = MakeNiceScales({1, 2, 5}, 10, 230);   // 500, 1000, 2000, 5000, ...
//   ScaleText(s[0]);                                               // "1 : 500"
//   PageFitIndex(s, 230);                                          // 1 (1-based)
#pragma once

#include <string>
#include <vector>

// The base values of a decade extended by their sentinel: 1, multiplied by 10 until it is not
// below the last base value (1, 2, 5 gives 1, 2, 5, 10).
std::vector<double> WithScaleSentinel(const std::vector<double>& base);

// Count round scales from Start upwards out of the base values b1..bn of one decade (ascending,
// positive): P is the smallest power of ten not below bn; the decade multiplier M of Start is
// found; the list starts at the first b_i x M not below Start and steps through the base values,
// the next decade (M x P) after bn. A value that would repeat the one before it (a start above
// bn lands on the sentinel P x M, and b1 = 1 then gives the same value again) is left out, so
// the list is strictly ascending. Empty for an empty or non-ascending base, a start that is not a
// positive finite number, or a count below 1.
std::vector<double> MakeNiceScales(const std::vector<double>& base, int count, double start);

// The text of a scale value: "1 : %.0f" from 10 up; from 1 to 10 "1 : %.0f" when the value lies
// within 0.01 of its integer part, else "1 : %.1f"; below 1 "1 : %.4f". Always with ".".
std::string ScaleText(double value);

// The 1-based index of the first value not below PageFit, at most the list's size (the last
// entry when every value is below it); 0 for an empty list.
int PageFitIndex(const std::vector<double>& scales, double pageFit);
