/*
 * Creates, clears and copies borehole samples, and turns their date and time texts into chrono
 * values. Both converters cut the text with SplitNumbers, which takes whole numbers alone, then
 * check the parts themselves; a text they turn down ends in EConvertError, so no caller has to
 * test for a special value.
 */
#include "MKBoringSample.h"

#include <charconv>
#include <vector>

#include "MKNumbers.h"

TKBoringSample::TKBoringSample()
{
    Clear();
}

std::unique_ptr<TKBoringSample> TKBoringSample::CreateCopy(const TKBoringSample* Source)
{
    auto copy = std::make_unique<TKBoringSample>();
    // A null Source gives a cleared sample, not a null pointer.
    if (Source != nullptr) {
        // The qualified call runs TKObject's own Assign for the base part. The fields below are
        // copied by hand, so a new field needs its own line here.
        copy->TKObject::Assign(*Source);
        copy->TopLevel = Source->TopLevel;
        copy->BottomLevel = Source->BottomLevel;
        copy->Value3 = Source->Value3;
        copy->Value4 = Source->Value4;
        copy->Text1 = Source->Text1;
        copy->Date = Source->Date;
        copy->Time = Source->Time;
        copy->FlagG = Source->FlagG;
        copy->Text5 = Source->Text5;
        copy->FlagDik = Source->FlagDik;
        copy->Text7 = Source->Text7;
    }
    return copy;
}

std::unique_ptr<TKObject> TKBoringSample::NewInstance() const
{
    return std::make_unique<TKBoringSample>();
}

void TKBoringSample::Clear()
{
    TopLevel = BottomLevel = Value3 = Value4 = 0.0;
    Text1.clear();
    Text5.clear();
    Text7.clear();
    FlagG = false;
    FlagDik = false;
}

namespace {

// The whole numbers of a text split at `sep`; false when a part is empty or no number.
bool SplitNumbers(const std::string& text, char sep, std::vector<int>& parts)
{
    parts.clear();
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    std::size_t pos = b;
    while (true) {
        std::size_t next = text.find(sep, pos);
        if (next == std::string::npos || next > e) next = e;
        int v = 0;
        auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + next, v);
        // from_chars must use up the whole part: "6x" stops at the x and fails, and so does an
        // empty part as in "10::50".
        if (next == pos || ec != std::errc() || ptr != text.data() + next) return false;
        parts.push_back(v);
        if (next == e) return true;
        pos = next + 1;
    }
}

} // namespace

std::chrono::year_month_day StrToSampleDate(const std::string& Text)
{
    std::vector<int> p;
    if (SplitNumbers(Text, '-', p) && p.size() == 3) {
        std::chrono::year_month_day d{std::chrono::year(p[0]),
                                      std::chrono::month(static_cast<unsigned>(p[1])),
                                      std::chrono::day(static_cast<unsigned>(p[2]))};
        if (p[1] >= 1 && p[2] >= 1 && d.ok()) return d;
    }
    throw EConvertError("'" + Text + "' is not a valid date");
}

std::chrono::seconds StrToSampleTime(const std::string& Text)
{
    std::vector<int> p;
    if (SplitNumbers(Text, ':', p) && (p.size() == 2 || p.size() == 3)) {
        // Missing seconds count as 0: "10:43" gives 36000 + 2580 = 38580 seconds. With ':' as
        // separator a part can be negative, hence the lower bounds below.
        const int h = p[0], m = p[1], s = p.size() == 3 ? p[2] : 0;
        if (h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60)
            return std::chrono::seconds(h * 3600 + m * 60 + s);
    }
    throw EConvertError("'" + Text + "' is not a valid time");
}
