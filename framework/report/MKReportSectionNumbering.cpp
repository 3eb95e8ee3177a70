/*
 * Checks, splits, joins, increments and compares dotted paragraph numbers. The text is the only
 * stored state; arithmetic and comparison split it into five integers and work on those. SetNumber
 * checks what it stores, while SetFirstNumber and IncrementLevel write the text directly.
 */
#include "MKReportSectionNumbering.h"

#include <charconv>

#include "MKReportStrings.h"
#include "MKUtils.h"

namespace {

int ToInteger(const std::string& part)
{
    const std::string t = Trim(part);
    int value = 0;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so "12a" is caught by
    // comparing ptr with end. An overflowing value is caught through ec.
    if (t.empty() || ec != std::errc() || ptr != end)
        throw EReportSectionNumberingError("'" + part + "' is not a valid integer value");
    return value;
}

} // namespace

void TKReportSectionNumbering::SetNumber(const std::string& text)
{
    // The match is on the text, so "1.05" is refused as well as "1.0", while "1.10" passes.
    if (text.find(".0") != std::string::npos)
        throw EReportSectionNumberingError(ReportText(kReportMsgZeroNumber, GetInterfaceLanguage()));
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.')
            throw EReportSectionNumberingError(ReportText(kReportMsgIllegalChar, GetInterfaceLanguage()));
    // A first level of 0 ("0", "0.1", "00") would sort before the table of contents and can
    // never be a printed paragraph number.
    if (!text.empty() && text.front() != '.') {
        const auto dot = text.find('.');
        // Without a dot, find returns npos and substr takes the whole text, so "00" is caught too.
        const std::string first = text.substr(0, dot);
        if (first.find_first_not_of('0') == std::string::npos)
            throw EReportSectionNumberingError(ReportText(kReportMsgZeroNumber, GetInterfaceLanguage()));
    }
    text_ = text;
}

void TKReportSectionNumbering::Assign(const TKReportSectionNumbering* source)
{
    if (source) SetNumber(source->text_);
}

int TKReportSectionNumbering::LevelCount(const std::string& text)
{
    const std::string t = Trim(text);
    if (t.empty()) return 0;
    int dots = 0;
    for (char c : t)
        if (c == '.') ++dots;
    return dots + 1;
}

int TKReportSectionNumbering::GetLevelValue(int level, const std::string& text)
{
    if (text.empty()) return 0;
    std::string rest = text;
    // The closing dot gives every level a terminator. For level 2 of "1.2", "1.2." loses "1." and
    // the remaining "2." yields 2; for level 3 nothing is left and the result is 0.
    if (rest.back() != '.') rest.push_back('.');
    for (int k = 1; k <= level; ++k) {
        if (rest.empty()) return 0;
        const auto dot = rest.find('.');
        const std::string part = rest.substr(0, dot);
        if (k == level) return ToInteger(part);
        rest.erase(0, dot + 1);
    }
    return 0;
}

// Levels after the fifth are ignored, so "1.1.1.1.1.2" compares equal to "1.1.1.1.1".
TKReportSectionNumbering::TLevels TKReportSectionNumbering::SplitNumber(const std::string& text)
{
    TLevels values{};
    for (int i = 0; i < 5; ++i)
        values[i] = GetLevelValue(i + 1, text);
    return values;
}

std::string TKReportSectionNumbering::JoinNumber(const TLevels& values)
{
    std::string out = std::to_string(values[0]);
    for (int i = 1; i < 5 && values[i] != 0; ++i)
        out.append(1, '.').append(std::to_string(values[i]));
    return out;
}

std::string TKReportSectionNumbering::IncrementNumber(const std::string& text, int level)
{
    if (level < 1 || level > 5)
        throw EReportRangeError("Paragraph level " + std::to_string(level) + " out of range 1..5");
    TLevels values = SplitNumber(text);
    values[level - 1] += 1;
    // Raising level 2 of "1.2.3" turns 1, 2, 3 into 1, 3, 0, which joins to "1.3".
    for (int i = level; i < 5; ++i)
        values[i] = 0;
    return JoinNumber(values);
}

void TKReportSectionNumbering::SetFirstNumber(int levels)
{
    std::string text(1, '1');
    for (int i = 1; i < levels; ++i)
        text.append(".1");
    text_ = std::move(text);
}

int TKReportSectionNumbering::Compare(const TKReportSectionNumbering& other) const
{
    const TLevels a = SplitNumber(text_);
    const TLevels b = SplitNumber(other.text_);
    // A missing level counts as 0, which places "1" before "1.1".
    for (int i = 0; i < 5; ++i) {
        if (a[i] < b[i]) return 1;
        if (a[i] > b[i]) return -1;
    }
    return 0;
}
