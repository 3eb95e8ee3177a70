// One CPT classification rule: a borderline in the chart of friction ratio (%, horizontal)
// against cone resistance qc (MPa, logarithmic), with the soil it stands for.
//
// The borderline is a polyline of PointsCount (at most 10) points, straight on the logarithmic
// qc axis between them and extended beyond the first and last point along the first and last
// segment. Points are numbered 1..10; only the first PointsCount are used, and they rise in both
// coordinates (the rule check in MKCPTRuleCheck.h refuses rules where they do not).
//
// Line form (project file), one value per line: rule name, soil name, PointsCount, then for each
// point its friction ratio and its qc in the 23-character scientific form.
// Settings-store form: the key KeyPath with "RuleName", "SoilName", "PointsCount" and the
// 8-byte floats "PointsFriction<i>" and "PointsCPT<i>".
#pragma once
#include "MKCountLimits.h"
#include "MKObject.h"
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TKRegistry;
class TKTextReader;
class TKTextWriter;

class TKCPTSoilType : public TKObject {
public:
    static constexpr int kMaxPoints = count_limits::RulePoints.Max;

    TKCPTSoilType();
    static std::unique_ptr<TKCPTSoilType> CreateCopy(const TKCPTSoilType* Source);
    std::unique_ptr<TKObject> NewInstance() const override;
    // CopyFrom when Source is a rule.
    void Assign(const TKObject& Source) override;

    // Soil name "Undetermined" (interface language), no points, friction ratios 0.0, qc 1.0.
    void SetDefaults();
    // Name, soil name, count and all ten points of Source; nothing when Source is null.
    void CopyFrom(const TKCPTSoilType* Source);

    // Kind 1 friction ratio, Kind 2 qc; Index 1..10. ESoilRangeError otherwise.
    double GetPoint(int Kind, int Index) const;
    void SetPoint(int Kind, int Index, double Value);

    // qc of the borderline at friction ratio R; 0.01 for R <= -1e-5.
    double QcAtFrictionRatio(double R) const;
    // Friction ratio of the borderline at Q; -1.0 for Q <= 1e-5.
    double FrictionRatioAtQc(double Q) const;

    // The line form. A PointsCount outside 0..10 raises ETextFileFormatError naming the line.
    void ReadFromText(TKTextReader& F);
    void WriteToText(TKTextWriter& F) const;

    // The settings-store form. A key that cannot be opened leaves the rule unchanged. A missing
    // or wrongly typed "PointsCount" or point value, or a "PointsCount" outside 0..10, raises
    // ERegistryException; the rule is unchanged then.
    void ReadFromRegistry(TKRegistry& Registry, const std::string& KeyPath);
    void WriteToRegistry(TKRegistry& Registry, const std::string& KeyPath) const;

    std::string SoilName;
    std::int32_t PointsCount = 0;
    std::array<double, kMaxPoints> PointsFriction{};
    std::array<double, kMaxPoints> PointsCPT{};

private:
    // Friction ratio / qc of point i (1-based).
    double F(int i) const { return PointsFriction[static_cast<std::size_t>(i - 1)]; }
    double Q(int i) const { return PointsCPT[static_cast<std::size_t>(i - 1)]; }
    // PointsCount limited to 0..10.
    int UsedPoints() const;
};

// A rule's borderline prepared for many look-ups, as the classification of a CPT makes them: the
// logarithms of its points are taken once. Its values are those of the rule's QcAtFrictionRatio,
// to the bit. A snapshot: later changes of the rule do not reach it.
class TKCPTBorderline {
public:
    explicit TKCPTBorderline(const TKCPTSoilType& Rule);

    // The rule's QcAtFrictionRatio(R).
    double QcAtFrictionRatio(double R) const;

    // How QcAtFrictionRatio(R) compares with Qv, LogQv being std::log10(Qv). The power is taken
    // only where the logarithms lie too close for them to decide.
    enum class TOrder { AtMost, Above, Unordered };
    TOrder CompareQc(double R, double Qv, double LogQv) const;

private:
    // The log10 of the borderline's qc at R (R > -1e-5, two points or more).
    double LogQc(double R) const;
    double PowerOf(double L) const;

    int n_ = 0;         // points used
    double constant_ = 0.01; // the qc of a borderline of fewer than two points
    std::array<double, TKCPTSoilType::kMaxPoints> f_{}, q_{};
    // Per segment i (from point i to i + 1, 1-based as the points): log10 of qc at its upper
    // point and log10 of the ratio of the qc at its ends.
    std::array<double, TKCPTSoilType::kMaxPoints> logUpper_{}, logRatio_{};
};

