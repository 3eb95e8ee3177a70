/*
 * Holds one classification rule: a soil name and a borderline of up to kMaxPoints points,
 * interpolated linearly in friction ratio against log10 of qc. The rule answers in both
 * directions, qc for a friction ratio and friction ratio for a qc, and prolongs its end segments
 * beyond the outer points. TKCPTBorderline is a snapshot of a rule with the logarithms computed
 * beforehand, for repeated queries that must agree with the rule's own results. Rules are also
 * copied and stored as text or registry values, where reading replaces the contents only after
 * everything has been read.
 */
#include "MKCPTSoilType.h"

#include <cmath>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKRegistry.h"
#include "MKSoilErrors.h"
#include "MKSoilList.h"
#include "MKTextFile.h"

namespace {

// log10 of the largest value a borderline qc takes.
const double kLogMaxQc = std::log10(3.4e38);

// Index is checked against the array capacity, not PointsCount, so slots past the used points can
// be read and set.
void CheckPoint(int Kind, int Index)
{
    if (Kind < 1 || Kind > 2 || Index < 1 || Index > TKCPTSoilType::kMaxPoints)
        throw ESoilRangeError(kSoilRangeErrorText);
}

// The borderline segment [i, i+1] (points counted from 1) that holds friction ratio R, of n >= 2
// points whose friction ratios F gives: the last segment beyond the last point, else the segment
// below the lowest point whose ratio is not above R (points that do not rise could leave the search
// on the last point).
template <class TFriction>
int BorderlineSegment(const TFriction& F, int n, double R)
{
    if (R > F(n - 1)) return n - 1;
    int i = n;
    // The 1e-5 margin gives a ratio lying on a point to the segment below it: with ratios 0, 2, 5
    // and R = 2 the walk passes 3 and 2 and stops at 1. An R below the first point also ends at 1,
    // so the first segment is extrapolated.
    while (F(i) > R - 1e-5 && i > 1)
        --i;
    return i > n - 1 ? n - 1 : i;
}

} // namespace

TKCPTSoilType::TKCPTSoilType()
{
    SetDefaults();
}

std::unique_ptr<TKCPTSoilType> TKCPTSoilType::CreateCopy(const TKCPTSoilType* Source)
{
    // A null Source yields a rule with the default values, because CopyFrom then does nothing.
    auto rule = std::make_unique<TKCPTSoilType>();
    rule->CopyFrom(Source);
    return rule;
}

std::unique_ptr<TKObject> TKCPTSoilType::NewInstance() const
{
    return std::make_unique<TKCPTSoilType>();
}

void TKCPTSoilType::Assign(const TKObject& Source)
{
    if (const auto* rule = dynamic_cast<const TKCPTSoilType*>(&Source))
        CopyFrom(rule);
    else
        TKObject::Assign(Source);
}

void TKCPTSoilType::SetDefaults()
{
    SoilName = TKSoilList::UndeterminedSoilName();
    PointsCount = 0;
    PointsFriction.fill(0.0);
    // A qc of 1 has the finite logarithm 0, which a zero would not have.
    PointsCPT.fill(1.0);
}

void TKCPTSoilType::CopyFrom(const TKCPTSoilType* Source)
{
    if (Source == nullptr) return;
    SetName(Source->GetName());
    SoilName = Source->SoilName;
    PointsCount = Source->PointsCount;
    PointsFriction = Source->PointsFriction;
    PointsCPT = Source->PointsCPT;
}

double TKCPTSoilType::GetPoint(int Kind, int Index) const
{
    CheckPoint(Kind, Index);
    return Kind == 1 ? F(Index) : Q(Index);
}

void TKCPTSoilType::SetPoint(int Kind, int Index, double Value)
{
    CheckPoint(Kind, Index);
    (Kind == 1 ? PointsFriction : PointsCPT)[static_cast<std::size_t>(Index - 1)] = Value;
}

// PointsCount can be set from outside without a check, so loops and interpolation use this clamped
// value to stay inside the arrays.
int TKCPTSoilType::UsedPoints() const
{
    return PointsCount < 0 ? 0 : (PointsCount > kMaxPoints ? kMaxPoints : PointsCount);
}

double TKCPTSoilType::QcAtFrictionRatio(double R) const
{
    if (R <= -1e-5) return 0.01;
    const int n = UsedPoints();
    // A borderline needs two points; a single point is a level line, none lies below everything.
    if (n == 0) return 0.01;
    if (n == 1) return Q(1);
    const int i = BorderlineSegment([this](int k) { return F(k); }, n, R);
    // Interpolates back from the upper point of the segment. With points (0, 1) and (2, 100), R =
    // 1 gives 2 + (1 - 2) * 2 / 2 = 1, so qc is 10. Equal friction ratios would divide by zero.
    const double L = std::log10(Q(i + 1)) + (R - F(i + 1)) * std::log10(Q(i + 1) / Q(i)) / (F(i + 1) - F(i));
    // Steep extrapolation can exceed the largest qc; capping here keeps the power from growing
    // towards infinity.
    if (L >= kLogMaxQc) return 3.4e38;
    return std::pow(10.0, L);
}

// Copies the points and computes the logarithms once per segment; later changes to Rule do not
// reach this object. Entry i - 1 belongs to the segment from point i to i + 1.
TKCPTBorderline::TKCPTBorderline(const TKCPTSoilType& Rule)
{
    n_ = Rule.PointsCount < 0 ? 0 : (Rule.PointsCount > TKCPTSoilType::kMaxPoints ? TKCPTSoilType::kMaxPoints
                                                                                    : Rule.PointsCount);
    f_ = Rule.PointsFriction;
    q_ = Rule.PointsCPT;
    if (n_ == 1) constant_ = q_[0];
    // The same expressions as QcAtFrictionRatio, so the same doubles.
    for (int i = 1; i < n_; ++i) {
        const double lower = q_[static_cast<std::size_t>(i - 1)];
        const double upper = q_[static_cast<std::size_t>(i)];
        logUpper_[static_cast<std::size_t>(i - 1)] = std::log10(upper);
        logRatio_[static_cast<std::size_t>(i - 1)] = std::log10(upper / lower);
    }
}

// Needs at least two points, since the segment search reads point n_ - 1; both callers deal with
// fewer beforehand.
double TKCPTBorderline::LogQc(double R) const
{
    const auto F = [this](int i) { return f_[static_cast<std::size_t>(i - 1)]; };
    const int i = BorderlineSegment(F, n_, R);
    const std::size_t s = static_cast<std::size_t>(i - 1);
    return logUpper_[s] + (R - F(i + 1)) * logRatio_[s] / (F(i + 1) - F(i));
}

double TKCPTBorderline::PowerOf(double L) const
{
    if (L >= kLogMaxQc) return 3.4e38;
    return std::pow(10.0, L);
}

double TKCPTBorderline::QcAtFrictionRatio(double R) const
{
    if (R <= -1e-5 || n_ == 0) return 0.01;
    if (n_ == 1) return constant_;
    return PowerOf(LogQc(R));
}

// Tells whether the borderline lies above Qv at ratio R, mostly without computing a power. LogQv
// must be log10 of Qv, as the shortcut relies on it alone. For a borderline qc of 10 and Qv = 20,
// L = 1 is clearly below 1.301, so the answer is AtMost.
TKCPTBorderline::TOrder TKCPTBorderline::CompareQc(double R, double Qv, double LogQv) const
{
    const auto order = [](double value, double Qv) {
        // Equality counts as AtMost; a NaN on either side fails both comparisons and gives
        // Unordered.
        return value > Qv ? TOrder::Above : value <= Qv ? TOrder::AtMost : TOrder::Unordered;
    };
    if (R <= -1e-5 || n_ < 2) return order(QcAtFrictionRatio(R), Qv);
    const double L = LogQc(R);
    // Both logarithms are within 1e-13 of the true ones and the power within a unit of its last
    // place of 10^L, so a gap of 1e-9 between them decides as the power would. Outside the range
    // of normal numbers (and for NaN) the power decides.
    constexpr double kGap = 1e-9;
    if (L > -300.0 && L < kLogMaxQc && LogQv > -300.0 && LogQv < 300.0) {
        if (L > LogQv + kGap) return TOrder::Above;
        if (L < LogQv - kGap) return TOrder::AtMost;
    }
    return order(PowerOf(L), Qv);
}

// Inverse of QcAtFrictionRatio: points (0, 1) and (2, 100) with Qv = 10 give 2 + 2 * (-1) / 2 = 1.
// The result is -1 when Qv is too small for a logarithm or there are no points, but extrapolation
// can produce negative ratios too.
double TKCPTSoilType::FrictionRatioAtQc(double Qv) const
{
    if (Qv <= 1e-5) return -1.0;
    const int n = UsedPoints();
    if (n == 0) return -1.0;
    if (n == 1) return F(1);
    int i;
    // Same search as BorderlineSegment, run over qc instead of friction ratio.
    if (Qv > Q(n - 1)) {
        i = n - 1;
    } else {
        i = n;
        while (Q(i) > Qv - 1e-5 && i > 1)
            --i;
        if (i > n - 1) i = n - 1;
    }
    return F(i + 1) + (F(i + 1) - F(i)) * std::log10(Qv / Q(i + 1)) / std::log10(Q(i + 1) / Q(i));
}

void TKCPTSoilType::ReadFromText(TKTextReader& Reader)
{
    const std::string name = Reader.ReadLine();
    const std::string soilName = Reader.ReadLine();
    const std::size_t countLine = Reader.LineNumber();
    const std::int32_t count = Reader.ReadlnInteger();
    // Must come before the loop, because count bounds the writes into the fixed arrays.
    if (count < 0 || count > kMaxPoints)
        throw ETextFileFormatError("Number of borderline points " + std::to_string(count) +
                                   " outside 0..10 in file \"" + Reader.Name() + "\", line " +
                                   std::to_string(countLine));
    // Values go into local copies first, so a read that throws leaves the rule unchanged. Slots
    // beyond count keep their earlier values.
    std::array<double, kMaxPoints> friction = PointsFriction, cpt = PointsCPT;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        friction[i] = Reader.ReadlnDouble();
        cpt[i] = Reader.ReadlnDouble();
    }
    SetName(name);
    SoilName = soilName;
    PointsCount = count;
    PointsFriction = friction;
    PointsCPT = cpt;
}

// The line order, with friction ratio before qc for each point, must match ReadFromText.
void TKCPTSoilType::WriteToText(TKTextWriter& W) const
{
    W.WriteLine(GetName());
    W.WriteLine(SoilName);
    W.WriteLine(std::to_string(UsedPoints()));
    for (int i = 1; i <= UsedPoints(); ++i) {
        W.WriteLine(StrReal(F(i)));
        W.WriteLine(StrReal(Q(i)));
    }
}

void TKCPTSoilType::ReadFromRegistry(TKRegistry& Registry, const std::string& KeyPath)
{
    if (!Registry.OpenKey(KeyPath, true)) return;
    // Closes the key on every exit, including a throw from the reads below. The destructor has to
    // swallow exceptions, as one escaping it would terminate the program.
    struct TCloser {
        TKRegistry& Reg;
        ~TCloser()
        {
            try {
                Reg.CloseKey();
            } catch (...) {
                // Nothing was written: a failed close loses nothing.
            }
        }
    } closer{Registry};
    const std::string name = Registry.ReadString("RuleName");
    const std::string soilName = Registry.ReadString("SoilName");
    const std::int32_t count = Registry.ReadInteger("PointsCount");
    if (count < 0 || count > kMaxPoints)
        throw ERegistryException("Invalid value " + std::to_string(count) + " for 'PointsCount' in key '" +
                                 KeyPath + "' (0..10 points)");
    std::array<double, kMaxPoints> friction = PointsFriction, cpt = PointsCPT;
    for (int i = count; i >= 1; --i) {
        friction[static_cast<std::size_t>(i - 1)] = Registry.ReadFloat("PointsFriction" + std::to_string(i));
        cpt[static_cast<std::size_t>(i - 1)] = Registry.ReadFloat("PointsCPT" + std::to_string(i));
    }
    SetName(name);
    SoilName = soilName;
    PointsCount = count;
    PointsFriction = friction;
    PointsCPT = cpt;
}

void TKCPTSoilType::WriteToRegistry(TKRegistry& Registry, const std::string& KeyPath) const
{
    if (!Registry.OpenKey(KeyPath, true)) return;
    Registry.WriteString("RuleName", GetName());
    Registry.WriteString("SoilName", SoilName);
    // Entries of a longer rule stored earlier are not deleted; the count makes the reader ignore
    // them.
    Registry.WriteInteger("PointsCount", UsedPoints());
    for (int i = 1; i <= UsedPoints(); ++i) {
        Registry.WriteFloat("PointsFriction" + std::to_string(i), F(i));
        Registry.WriteFloat("PointsCPT" + std::to_string(i), Q(i));
    }
    Registry.CloseKey();
}
