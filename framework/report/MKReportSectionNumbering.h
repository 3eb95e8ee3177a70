// Paragraph numbers of report sections: 1, 1.2, 1.2.3 ... with at most five significant levels.
#pragma once

#include <array>
#include <string>

#include "MKObject.h"
#include "MKReportErrors.h"

class TKReportSectionNumbering : public TKObject {
public:
    using TLevels = std::array<int, 5>;

    // The number as text, levels separated by ".".
    const std::string& Text() const { return text_; }

    // Checks and stores a number; raises EReportSectionNumberingError and keeps the previous
    // number when the text holds ".0", a character other than a digit or ".", or a first level
    // of 0.
    void SetNumber(const std::string& text);
    using TKObject::Assign;
    void Assign(const TKReportSectionNumbering* source);

    // 0 for an empty (trimmed) text, else the number of "." plus one.
    int GetLevelCount() const { return LevelCount(text_); }
    static int LevelCount(const std::string& text);
    // The value of level `level` (1-based); 0 when the text has fewer levels or is empty. A part
    // that is no integer raises EReportSectionNumberingError.
    static int GetLevelValue(int level, const std::string& text);
    static TLevels SplitNumber(const std::string& text);
    // Level 1 as "%d", then ".%d" for each following level up to the first level that is 0.
    static std::string JoinNumber(const TLevels& values);
    // Adds 1 at `level` (1 to 5; else EReportRangeError), zeroes the deeper levels and joins.
    static std::string IncrementNumber(const std::string& text, int level);

    void IncrementLevel(int level) { text_ = IncrementNumber(text_, level); }
    // "1" followed by ".1" for each further level; stored without the checks of SetNumber.
    void SetFirstNumber(int levels);
    void Clear() { text_.clear(); }

    // 1 when this number is the smaller, -1 when it is the larger, 0 when equal (five levels).
    int Compare(const TKReportSectionNumbering& other) const;

private:
    std::string text_;
};
