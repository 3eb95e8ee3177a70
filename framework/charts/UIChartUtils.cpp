/*
 * Rounds doubles into int without overflow, compares and limits numbers, and counts, splits and
 * measures multi-line UTF-8 chart texts. CeilInt and FloorInt start from RoundToInt and correct
 * its result by one, so they share its limits and its 0 for NaN. The height and width helpers take
 * their lines from CountTextLines and SplitFirstLine, which search for the same separator. Nothing
 * is kept between calls.
 */
#include "UIChartUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

bool NearlyEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) < std::fabs(tolerance);
}

int RoundToInt(double x)
{
    // NaN must leave first: clamp would pass it through, and casting it or an out-of-range double
    // to int is undefined.
    if (std::isnan(x))
        return 0;
    const double r = std::nearbyint(std::clamp(x, double(INT_MIN), double(INT_MAX)));
    return static_cast<int>(r);
}

int CeilInt(double x)
{
    const int r = RoundToInt(x);
    return (r < x && r < INT_MAX) ? r + 1 : r;
}

int FloorInt(double x)
{
    const int r = RoundToInt(x);
    // The 1e-12 margin absorbs calculation noise: 2.9999999999999 gives 3, while 2.7 rounds to 3
    // and steps back to 2.
    return (r > x && std::fabs(r - x) > 1e-12 && r > INT_MIN) ? r - 1 : r;
}

void ClampToDrawRange(int& x, int& y)
{
    x = std::clamp(x, -30000, 30000);
    y = std::clamp(y, -30000, 30000);
}

bool InRange(double a, double b, double v)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

int CountTextLines(std::string_view text)
{
    int count = 1;
    for (std::size_t at = text.find(kChartLineSeparator); at != std::string_view::npos;
         at = text.find(kChartLineSeparator, at + kChartLineSeparator.size()))
        ++count;
    return count;
}

void SplitFirstLine(std::string& text, std::string& line)
{
    const std::size_t at = text.find(kChartLineSeparator);
    if (at == std::string::npos) {
        line = text;
        text.clear();
        return;
    }
    line = text.substr(0, at);
    text.erase(0, at + kChartLineSeparator.size());
}

int MultiLineTextHeight(const TUIFontMetrics& metrics, std::string_view text)
{
    return metrics.TextHeight(std::string(text)) * CountTextLines(text);
}

int MultiLineTextWidth(const TUIFontMetrics& metrics, std::string_view text)
{
    std::string rest(text), line;
    int width = 0;
    // The body runs before the test, so an empty text is still measured once.
    do {
        SplitFirstLine(rest, line);
        width = std::max(width, metrics.TextWidth(line));
    } while (!rest.empty());
    return width;
}

std::string ApplyScaleInscript(const std::string& label, std::string_view inscript)
{
    if (label.empty())
        return label;
    // The cut comes before the search, so an "&" beyond the 15th character has no effect. "a&b"
    // around "5" gives "a5b".
    const std::string limited = Utf8Left(inscript, 15);
    const std::size_t amp = limited.find('&');
    if (amp == std::string::npos)
        return limited + label;
    return limited.substr(0, amp) + label + limited.substr(amp + 1);
}

std::size_t Utf8Length(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Utf8Left(std::string_view text, std::size_t count)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the next character, so the last kept one retains all its
            // continuation bytes.
            if (chars == count)
                return std::string(text.substr(0, i));
            ++chars;
        }
    }
    return std::string(text);
}
