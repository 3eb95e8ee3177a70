/*
 * Holds the rows of one stress curve and carries them through a text block and back. The writer
 * gives each value with its column name; the reader splits each line and hands name and value to
 * SetPointValue, which picks the field. A value whose column name or flag differs on reading is
 * therefore ignored. SetDefaults sets names and flags, and Assign copies them along with the rows.
 */
#include "MKStressCurve.h"

#include <cmath>
#include <limits>

#include "MKNumbers.h"
#include "MKParameters.h"
#include "MKSoilErrors.h"
#include "MKSoilParameters.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace {

constexpr const char* kCurveHeader = "[STRESS CURVE]";
constexpr const char* kCurveEnd = "[END OF STRESS CURVE]";
constexpr const char* kPointHeader = "[POINT]";
constexpr const char* kPointEnd = "[END OF POINT]";

} // namespace

TKStressCurve::TKStressCurve()
{
    SetDefaults();
}

// The copy starts as a default curve and is then overwritten by Assign, so it is a plain
// TKStressCurve even when the source is of a derived class.
std::unique_ptr<TKStressCurve> TKStressCurve::CreateCopy(const TKStressCurve* source)
{
    auto curve = std::make_unique<TKStressCurve>();
    if (source != nullptr) curve->Assign(*source);
    return curve;
}

std::unique_ptr<TKObject> TKStressCurve::NewInstance() const
{
    return std::make_unique<TKStressCurve>();
}

void TKStressCurve::SetDefaults()
{
    SetName("Curve (1)");
    UseCharacteristicAndMean = true;
    UseNumberOfTests = true;
    // SoilParameters() raises ESoilStartupError once the soil start-up has ended, so making a
    // curve needs a running start-up.
    Parameters = &SoilParameters();
    SigmaName = "SoilStressTableSigma";
    TauName = "SoilStressTableTau";
    TauCharacteristicName = "SoilStressTableTauCharacteristic";
    TauMeanName = "SoilStressTableTauMean";
    NumberOfTestsName = "SoilStressTableNumberOfTests";
    NumberOfTests = 0;
    // Resizing keeps the rows that are there; without this clearing a reused curve would keep old
    // stresses in its first two rows.
    points_.clear();
    SetMinPointCount(2);
    SetPointCount(2);
}

void TKStressCurve::Assign(const TKObject& source)
{
    // The cast is checked before anything changes, so a source of another class leaves this curve
    // as it was.
    const auto* curve = dynamic_cast<const TKStressCurve*>(&source);
    if (curve == nullptr) throw ESoilInvalidCast(kSoilInvalidCastText);
    if (curve == this) return;
    TKObject::Assign(source);
    points_ = curve->points_;
    UseCharacteristicAndMean = curve->UseCharacteristicAndMean;
    UseNumberOfTests = curve->UseNumberOfTests;
    Parameters = curve->Parameters;
    SigmaName = curve->SigmaName;
    TauName = curve->TauName;
    TauCharacteristicName = curve->TauCharacteristicName;
    TauMeanName = curve->TauMeanName;
    NumberOfTestsName = curve->NumberOfTestsName;
    minPointCount_ = curve->minPointCount_;
    NumberOfTests = curve->NumberOfTests;
}

const TStressPoint& TKStressCurve::GetPoint(int index) const
{
    if (index < 0 || index >= GetPointCount()) throw ESoilRangeError(kSoilRangeErrorText);
    return points_[static_cast<std::size_t>(index)];
}

void TKStressCurve::SetPoint(int index, const TStressPoint& point)
{
    if (index < 0 || index >= GetPointCount()) throw ESoilRangeError(kSoilRangeErrorText);
    points_[static_cast<std::size_t>(index)] = point;
}

void TKStressCurve::SetPointCount(int n)
{
    if (n < 0) throw ESoilRangeError(kSoilRangeErrorText);
    points_.resize(static_cast<std::size_t>(n));
}

void TKStressCurve::SetMinPointCount(int n)
{
    minPointCount_ = n;
    if (GetPointCount() < n) SetPointCount(n);
}

void TKStressCurve::SetPointValue(std::string_view name, int index, double value)
{
    // The index is checked only when a column matches. An ignored name or the number of tests thus
    // passes with an index that has no row, such as the -1 ReadFromFile starts with.
    auto row = [&]() -> TStressPoint& {
        if (index < 0 || index >= GetPointCount()) throw ESoilRangeError(kSoilRangeErrorText);
        return points_[static_cast<std::size_t>(index)];
    };
    if (SameTextAscii(name, SigmaName)) row().Sigma = value;
    if (SameTextAscii(name, TauName)) row().Tau = value;
    if (UseCharacteristicAndMean) {
        if (SameTextAscii(name, TauCharacteristicName)) row().TauCharacteristic = value;
        if (SameTextAscii(name, TauMeanName)) row().TauMean = value;
    }
    if (UseNumberOfTests && SameTextAscii(name, NumberOfTestsName)) {
        // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
        // The range is tested before the cast, because converting a double that does not fit is
        // undefined.
        const double r = std::isfinite(value) ? std::nearbyint(value) : 0.0;
        if (!std::isfinite(value) || r < std::numeric_limits<std::int32_t>::min() ||
            r > std::numeric_limits<std::int32_t>::max())
            throw ESoilRangeError(kSoilRangeErrorText);
        NumberOfTests = static_cast<std::int32_t>(r);
    }
}

void TKStressCurve::WriteToFile(TKTextWriter& F, int Version)
{
    const TKParameters& p = Parameters ? *Parameters : SoilParameters();
    F.WriteLine(kCurveHeader);
    TKObject::WriteToFile(F, Version);
    F.WriteLine(IntToStr(GetPointCount()));
    for (const TStressPoint& point : points_) {
        F.WriteLine(kPointHeader);
        F.WriteLine(p.ValueToText(SigmaName, point.Sigma));
        F.WriteLine(p.ValueToText(TauName, point.Tau));
        if (UseCharacteristicAndMean) {
            F.WriteLine(p.ValueToText(TauCharacteristicName, point.TauCharacteristic));
            F.WriteLine(p.ValueToText(TauMeanName, point.TauMean));
        }
        F.WriteLine(kPointEnd);
    }
    if (UseNumberOfTests) F.WriteLine(p.ValueToText(NumberOfTestsName, NumberOfTests));
    F.WriteLine(kCurveEnd);
}

void TKStressCurve::ReadFromFile(TKTextReader& F, int Version)
{
    F.ReadLine(); // the block header
    TKObject::ReadFromFile(F, Version);
    const int count = StrToInt(F.ReadLine());
    // Tested before the resize, so that a wrong count cannot ask for a huge allocation.
    if (count < 0 || count > kMaxPointCount) throw ESoilRangeError(kSoilRangeErrorText);
    SetPointCount(count);

    auto valueLine = [&](const std::string& line, int point) {
        std::string name;
        std::string value;
        TKUtils::SplitNameValue(line, name, value);
        // The text is converted before the name is looked at, so a non-numeric value raises
        // EConvertError even under a name that would be ignored.
        SetPointValue(name, point, StrToFloatAnySeparator(value));
    };
    // Each "[POINT]" moves to the next row. With a count of 2, a third group gets index 2 and its
    // first known column raises ESoilRangeError.
    int current = -1;
    std::string line = F.ReadLine();
    while (Trim(line) != kCurveEnd) {
        if (Trim(line) == kPointHeader) {
            ++current;
            for (line = F.ReadLine(); Trim(line) != kPointEnd; line = F.ReadLine())
                valueLine(line, current);
        } else {
            valueLine(line, current);
        }
        line = F.ReadLine();
    }
}
