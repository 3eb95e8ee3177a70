// One sample taken from a borehole, as the specimen records of a GEF-BORE file describe it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "MKObject.h"

class TKBoringSample : public TKObject {
public:
    // TKObject construction, then Clear.
    TKBoringSample();
    // Clear, then every field of Source when it is given.
    static std::unique_ptr<TKBoringSample> CreateCopy(const TKBoringSample* Source);
    std::unique_ptr<TKObject> NewInstance() const override;

    // The four doubles 0.0, the texts empty, both flags false; Date and Time keep their values.
    void Clear();

    double TopLevel = 0.0;
    double BottomLevel = 0.0;
    double Value3 = 0.0;                // the third specimen variable of the sample
    double Value4 = 0.0;                // the fourth
    std::string Text1;                  // the first specimen text
    std::chrono::year_month_day Date{}; // the second specimen text read as a date
    std::chrono::seconds Time{0};       // the third read as a time of day
    bool FlagG = false;                 // the fourth, upper-cased, is "G"
    std::string Text5;                  // the fifth
    bool FlagDik = false;               // the sixth, upper-cased, is "DIK"
    std::string Text7;                  // the seventh
};

// "2000-06-06" (year-month-day, the short date format of the GEF-BORE samples) as a date;
// EConvertError for a text that is no valid date.
std::chrono::year_month_day StrToSampleDate(const std::string& Text);
// "10:43" or "10:43:50" as a time of day; EConvertError for a text that is no valid time.
std::chrono::seconds StrToSampleTime(const std::string& Text);
