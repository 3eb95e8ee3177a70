/*
 * Tests values against limits and puts any refusal into Msg as text, while a text that cannot be
 * stored raises an exception instead. The range and comparison checks share ValidationRealText, so
 * a value and its limits are shown in the same notation.
 */
#include "PLValidation.h"

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PLStrings.h"

std::string ValidationRealText(double Value)
{
    return FloatToStrF(Value, ffGeneral, 15, 0, GetDecimalSeparator());
}

void CheckRealRange(const std::string& Name, const std::string& UnitText, std::string& Msg, double Value,
                    double Max, double Min)
{
    // Msg must not be the same string as Name or UnitText, because it is emptied before they are
    // read. Max comes before Min in the parameters; swapped limits would refuse every value.
    Msg.clear();
    // Written as the accepting test, so a NaN, for which both comparisons are false, is reported.
    if (Min <= Value && Value <= Max) return;
    Msg = " - " + Name + " (" + ValidationRealText(Value) + " " + UnitText + ") is outside its limits (" +
          ValidationRealText(Min) + " - " + ValidationRealText(Max) + ")\r";
}

void CheckIntegerRange(std::int32_t Value, const std::string& Name, const std::string& UnitText,
                       std::int32_t Max, std::int32_t Min, std::string& Msg)
{
    Msg.clear();
    if (Min <= Value && Value <= Max) return;
    Msg = " - " + Name + " (" + IntToStr(Value) + " " + UnitText + ") is outside its limits (" +
          IntToStr(Min) + " - " + IntToStr(Max) + ")\r";
}

void CheckNotZero(const std::string& Name, std::string& Msg, double Value)
{
    Msg.clear();
    // Both bounds are exclusive: 0.000001 is reported, 1e-5 itself passes.
    if (Value > -1e-5 && Value < 1e-5) Msg = " - " + Name + " can not be zero!\r";
}

void CheckLargerThan(const std::string& Name, const std::string& OtherName, std::string& Msg, double Value,
                     double OtherValue)
{
    Msg.clear();
    // Equal values are refused too.
    if (Value > OtherValue) return;
    Msg = " - " + Name + " (" + ValidationRealText(Value) + ") must be larger than " + OtherName + " (" +
          ValidationRealText(OtherValue) + ").\r";
}

void CheckStorableText(const std::string& What, const std::string& Text)
{
    const auto bad = TKTextEncoding::FindUnencodable(Text);
    if (bad)
        throw EPLTextNotStorable(
            FormatPoint(UIText(SPLNameNotStorable), {What, TKTextEncoding::Describe(*bad)}));
}

void CheckStorableName(const char* Kind, const std::string& Name)
{
    if (TKTextEncoding::CanEncodeWindows1252(Name)) return;
    CheckStorableText("The name of " + std::string(Kind) + " \"" + Name + "\"", Name);
}
