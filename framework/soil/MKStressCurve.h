// A stress curve: a named table of measured shear stress against normal stress (sigma, tau and
// the characteristic and mean tau) by which a soil's shear strength can be given instead of c and
// phi, with its "[STRESS CURVE]" text block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MKObject.h"

class TKParameters;

// One row of a stress curve (stresses in kN/m2).
struct TStressPoint {
    double Sigma = 0.0;
    double Tau = 0.0;
    double TauCharacteristic = 0.0;
    double TauMean = 0.0;
    bool operator==(const TStressPoint&) const = default;
};
using TStressPointArray = std::vector<TStressPoint>;

class TKStressCurve : public TKObject {
public:
    // The most rows a curve read from a file may announce.
    static constexpr int kMaxPointCount = 100000;

    TKStressCurve();
    // A copy of Source; a default curve when Source is null.
    static std::unique_ptr<TKStressCurve> CreateCopy(const TKStressCurve* source);
    std::unique_ptr<TKObject> NewInstance() const override;

    // Name "Curve (1)", both flags on, the soil parameter registry and its column names, no tests,
    // two rows of zeros.
    virtual void SetDefaults();
    // The name, the rows, the flags, the registry, the column names, MinPointCount and
    // NumberOfTests of Source, which must be a stress curve (ESoilInvalidCast otherwise).
    void Assign(const TKObject& source) override;

    void WriteToFile(TKTextWriter& F, int Version) override;
    // Reads one block. A count that is no integer or a value that is no number raises
    // EConvertError; more "[POINT]" groups than rows, or a column line before the first group,
    // raise ESoilRangeError.
    void ReadFromFile(TKTextReader& F, int Version) override;

    int GetPointCount() const { return static_cast<int>(points_.size()); }
    // ESoilRangeError outside 0..PointCount-1.
    const TStressPoint& GetPoint(int index) const;
    void SetPoint(int index, const TStressPoint& point);
    // Resizes the rows: new rows are zeros, rows beyond N are dropped (ESoilRangeError for N < 0).
    void SetPointCount(int n);
    int GetMinPointCount() const { return minPointCount_; }
    // MinPointCount = N; grows the rows to N when there are fewer.
    void SetMinPointCount(int n);
    // Sets the column Name (compared ignoring case with the column names) of row Index, or the
    // number of tests; other names are ignored.
    void SetPointValue(std::string_view name, int index, double value);

    const TStressPointArray& Points() const { return points_; }

    bool UseCharacteristicAndMean = true;
    bool UseNumberOfTests = true;
    std::int32_t NumberOfTests = 0;
    const TKParameters* Parameters = nullptr; // not owned
    std::string SigmaName;
    std::string TauName;
    std::string TauCharacteristicName;
    std::string TauMeanName;
    std::string NumberOfTestsName;

private:
    TStressPointArray points_;
    int minPointCount_ = 2;
};
