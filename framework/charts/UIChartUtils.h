// Small numeric and text helpers shared by the chart's transforms, axes and plot drawing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "UIChartTypes.h"

// True when |a - b| < |tolerance|.
bool NearlyEqual(double a, double b, double tolerance);
// x rounded to the nearest integer, halves to even, limited to the int range (NaN gives 0).
int RoundToInt(double x);
// r = x rounded (halves to even); r + 1 when r < x, else r.
int CeilInt(double x);
// r = x rounded (halves to even); r - 1 when r > x by more than 1e-12, else r.
int FloorInt(double x);
// Limits both to -30000..30000, the range every drawing call accepts.
void ClampToDrawRange(int& x, int& y);
// True when v lies in the closed interval between a and b, whichever is larger.
bool InRange(double a, double b, double v);

// Axis titles and legend texts hold several lines separated by "@N".
inline constexpr std::string_view kChartLineSeparator = "@N";
// 1 plus the number of "@N" in text.
int CountTextLines(std::string_view text);
// line = the part before the first "@N", text = the part after it; without "@N" line = text and
// text becomes empty.
void SplitFirstLine(std::string& text, std::string& line);
// The height of text times its number of lines.
int MultiLineTextHeight(const TUIFontMetrics& metrics, std::string_view text);
// The largest width of its lines.
int MultiLineTextWidth(const TUIFontMetrics& metrics, std::string_view text);

// The scale inscription (at most 15 characters) around a tick label: split at its first "&" into
// the part before, the label and the part after; without "&" it goes in front. An empty label stays empty.
std::string ApplyScaleInscript(const std::string& label, std::string_view inscript);

// The number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view text);
// The first `count` characters of a UTF-8 text.
std::string Utf8Left(std::string_view text, std::size_t count);
