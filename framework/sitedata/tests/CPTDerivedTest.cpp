// Values derived from the CPT rows: friction numbers, extent, maxima, averaged intervals,
// default pile tip level and the clean-up of imported CPTs.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MKCPTData.h"
#include "PyloraTest.h"

namespace {

constexpr double kLevelTol = 1e-9;
constexpr double kQcTol = 1e-9;

TEST(CPTDerived, FrictionNumber)
{
    TKCPTData c;
    c.SetColumnCount(3);
    c.AddRow(-1.0, 2.5, 0.05, 0, 0);
    c.AddRow(-1.1, 0.00005, 0.05, 0, 0);
    EXPECT_NEAR(c.CalcFrictionNumber(1), 2.0, kQcTol);
    EXPECT_EQ(c.CalcFrictionNumber(2), c.FrictionNumberVoid);

    c.SetColumnCount(5);
    c.SetFrictionNumber(1, 3.5);
    c.SetFrictionNumber(2, c.FrictionNumberVoid);
    c.SetQc(2, 1.0);
    EXPECT_NEAR(c.CalcFrictionNumber(1), 3.5, kQcTol);
    EXPECT_NEAR(c.CalcFrictionNumber(2), 5.0, kQcTol); // stored one void: computed
}

TEST(CPTDerived, EmptyCPT)
{
    TKCPTData c;
    EXPECT_EQ(c.GetBottomLevel(), 1e9);
    EXPECT_EQ(c.GetTopLevel(), -1e9);
    EXPECT_EQ(c.GetMaxQc(), 1e-9);
    EXPECT_EQ(c.GetMaxFrictionNumber(), 1e-9);
    EXPECT_EQ(c.FirstValidRow(), 0);
    EXPECT_EQ(c.LastValidRow(), 0);
    EXPECT_EQ(c.RowIndexAtLevel(-1.0), 0);
    EXPECT_NEAR(c.GetDefaultPileTipLevel(), 1e9 + 1.0, kLevelTol);
    c.UseFixedMaxQc = true;
    EXPECT_EQ(c.GetMaxQc(), 30.0);
}

TEST(CPTDerived, ExtentAndRowAtLevel)
{
    TKCPTData c;
    c.SetColumnCount(2);
    c.AddRowLevelQc(CPTVoidValue, 1.0);
    c.AddRowLevelQc(-1.0, CPTVoidValue);
    c.AddRowLevelQc(-2.0, 4.0);
    c.AddRowLevelQc(-3.0, 3.0);
    c.AddRowLevelQc(CPTVoidValue, 9.0);
    EXPECT_EQ(c.FirstValidRow(), 2);
    EXPECT_EQ(c.LastValidRow(), 4);
    EXPECT_EQ(c.FirstValidQcRow(), 3);
    EXPECT_DOUBLE_EQ(c.GetTopLevel(), -1.0);
    EXPECT_DOUBLE_EQ(c.GetBottomLevel(), -3.0);
    EXPECT_DOUBLE_EQ(c.GetMaxQc(), 9.0);

    EXPECT_EQ(c.RowIndexAtLevel(0.5), 1);  // above the first valid row: the row before it
    EXPECT_EQ(c.RowIndexAtLevel(-1.5), 2); // level(2) >= -1.5 > level(3)
    EXPECT_EQ(c.RowIndexAtLevel(-2.0), 3);
    EXPECT_EQ(c.RowIndexAtLevel(-3.5), 4); // below the last valid row
}

TEST(CPTDerived, AveragedIntervals)
{
    TKCPTData c;
    c.SetColumnCount(3);
    c.AddRow(0.0, 1.0, 0.01, 0, 0);   // fr 1
    c.AddRow(-0.05, 3.0, 0.09, 0, 0); // fr 3
    c.AddRow(-0.10, 2.0, CPTVoidValue, 0, 0);
    c.AddRow(-0.15, 4.0, CPTVoidValue, 0, 0);
    c.AddRow(-0.20, CPTVoidValue, 0.1, 0, 0);
    c.BuildAveragedLayers(0.1);

    ASSERT_EQ(c.LayerCount, 3);
    const double bounds[] = {0.0, 0.0, -0.10, -0.20, -0.20};
    for (int k = 0; k <= 4; ++k)
        EXPECT_NEAR(c.GetLayerBoundary(k), bounds[k], kLevelTol) << k;
    EXPECT_NEAR(c.GetLayerMeanQc(1), 2.0, kQcTol);
    EXPECT_NEAR(c.GetLayerMeanFrictionNumber(1), 2.0, kQcTol);
    EXPECT_NEAR(c.GetLayerMeanQc(2), 3.0, kQcTol);
    EXPECT_EQ(c.GetLayerMeanFrictionNumber(2), 99.0); // valid qc, no friction number
    EXPECT_EQ(c.GetLayerMeanQc(3), 0.0);
    EXPECT_EQ(c.GetLayerMeanFrictionNumber(3), -1.0); // no valid qc at all
    EXPECT_EQ(c.GetLayerMeanFrictionNumber(4), -1.0); // repeats the last interval
    EXPECT_EQ(c.GetLayerMeanQc(0), 0.0);

    // Smoothing counts intervals with a positive mean friction number; element 0 never counts.
    EXPECT_NEAR(c.GetSmoothedMeanQc(1), (2.0 + 3.0) / 2, kQcTol);
    EXPECT_NEAR(c.GetSmoothedMeanQc(2), (2.0 + 3.0) / 2, kQcTol);
    EXPECT_NEAR(c.GetSmoothedMeanQc(3), 3.0, kQcTol);
    EXPECT_NEAR(c.GetSmoothedMeanFrictionNumber(1), (2.0 + 99.0) / 2, kQcTol);
    EXPECT_NEAR(c.GetSmoothedMeanFrictionNumber(3), 99.0, kQcTol);
}

TEST(CPTDerived, AveragedIntervalsOfAnEmptyCPT)
{
    TKCPTData c;
    c.BuildAveragedLayers(0.1);
    EXPECT_EQ(c.LayerCount, 1);
    EXPECT_EQ(c.GetLayerMeanFrictionNumber(1), -1.0);
    EXPECT_EQ(c.GetSmoothedMeanQc(1), -1.0);
}

TEST(CPTDerived, DefaultPileTipLevel)
{
    TKCPTData c;
    c.SetColumnCount(2);
    const double qc[] = {1, 5, 3, 5};
    for (int i = 0; i < 4; ++i)
        c.AddRowLevelQc(-10.0 - i, qc[i]);
    // Search from row 2; the first of the equal maxima (row 2, level -11) + 0.8.
    EXPECT_NEAR(c.GetDefaultPileTipLevel(), -10.2, kLevelTol);
    c.SetLevel(2, -13.5); // now the bottom: its level + 0.8 lies below the bottom + 1.0
    EXPECT_NEAR(c.GetDefaultPileTipLevel(), -13.5 + 1.0, kLevelTol);

    TKCPTData one;
    one.SetColumnCount(2);
    one.AddRowLevelQc(-4.0, 2.0);
    EXPECT_NEAR(one.GetDefaultPileTipLevel(), -3.0, kLevelTol);

    // A void qc is no resistance, and a row with a void level has no place: neither is the maximum.
    TKCPTData voids;
    voids.SetColumnCount(2);
    const double qcs[] = {1.0, 2.0, 5.0, CPTVoidValue, 3.0, 4.0};
    for (int i = 0; i < 6; ++i)
        voids.AddRowLevelQc(-10.0 - i, qcs[i]);
    EXPECT_NEAR(voids.GetDefaultPileTipLevel(), -12.0 + 0.8, kLevelTol); // search from row 3: qc 5
    voids.SetQc(3, 1.0);
    EXPECT_NEAR(voids.GetDefaultPileTipLevel(), -15.0 + 1.0, kLevelTol); // qc 4, lifted to bottom + 1
    voids.SetLevel(6, CPTVoidValue);
    EXPECT_NEAR(voids.GetDefaultPileTipLevel(), -14.0 + 1.0, kLevelTol); // qc 3 at -14, the bottom now
}

TEST(CPTDerived, CleanUp)
{
    TKCPTData c;
    c.SetColumnCount(2);
    c.AddRowLevelQc(-3.14159, 1.0);
    c.AddRowLevelQc(-3.2, -CPTVoidValue);
    c.AddRowLevelQc(CPTVoidValue, 1.0);
    c.AddRowLevelQc(-0.0125, 2.0);
    c.RoundLevels();
    EXPECT_DOUBLE_EQ(c.GetLevel(1), -3.142);
    EXPECT_EQ(c.GetLevel(3), CPTVoidValue);
    EXPECT_DOUBLE_EQ(c.GetLevel(4), -0.012); // halves to even
    c.RemoveVoidRows();
    ASSERT_EQ(c.GetRowCount(), 2);
    EXPECT_DOUBLE_EQ(c.GetLevel(2), -0.012);
}

// The extents are worked out once for the rows they came from: every kind of change to the rows
// or to their void values gives the extents of the rows as they are now.
struct TExtents {
    double Top, Bottom, MaxQc, MaxWaterPressure;
    bool operator==(const TExtents&) const = default;
};

TExtents AsAnswered(const TKCPTData& c)
{
    return {c.GetTopLevel(), c.GetBottomLevel(), c.GetMaxQc(), c.GetMaxWaterPressure()};
}

TExtents AsScanned(const TKCPTData& c)
{
    TExtents e{-1e9, 1e9, 1e-9, 1e-9};
    for (int i = 1; i <= c.GetRowCount(); ++i) {
        const TCPTRec& r = c.GetRows()[static_cast<std::size_t>(i)];
        if (TKCPTData::IsValidValue(r.Level, c.LevelVoid)) {
            e.Top = std::max(e.Top, r.Level);
            e.Bottom = std::min(e.Bottom, r.Level);
        }
        if (TKCPTData::IsValidValue(r.Qc, c.QcVoid)) e.MaxQc = std::max(e.MaxQc, r.Qc);
        if (TKCPTData::IsValidValue(r.WaterPressure, c.WaterPressureVoid))
            e.MaxWaterPressure = std::max(e.MaxWaterPressure, r.WaterPressure);
    }
    return e;
}

void FourRows(TKCPTData& c)
{
    c.SetColumnCount(4);
    c.AddRow(-1.0, 2.0, 0.01, 0.1, 0);
    c.AddRow(-2.0, 5.0, 0.01, 0.3, 0);
    c.AddRow(-3.0, 9.0, 0.01, 0.2, 0); // the highest qc
    c.AddRow(-4.0, 4.0, 0.01, 0.6, 0); // the highest pore pressure, the bottom
}

TEST(CPTDerived, TheExtentsFollowEveryChangeOfTheRows)
{
    TKCPTData other;
    other.SetColumnCount(4);
    other.AddRow(5.0, 40.0, 0.01, 3.0, 0);
    other.AddRow(-30.0, 1.0, 0.01, 0.1, 0);
    const std::vector<std::pair<std::string, std::function<void(TKCPTData&)>>> changes = {
        {"a qc", [](TKCPTData& c) { c.SetQc(2, 50.0); }},
        {"a pore pressure", [](TKCPTData& c) { c.SetWaterPressure(1, 7.0); }},
        {"a level", [](TKCPTData& c) { c.SetLevel(1, 3.0); }},
        {"a row added", [](TKCPTData& c) { c.AddRow(-9.0, 60.0, 0.01, 9.0, 0); }},
        {"a row inserted", [](TKCPTData& c) { c.InsertRow(1, 0.5, 1.0, 0.01, 0.05, 0); }},
        {"a row deleted", [](TKCPTData& c) { c.DeleteRow(3); }},
        {"the row count", [](TKCPTData& c) { c.SetRowCount(2); }},
        {"the rows cleared", [](TKCPTData& c) { c.ClearRows(); }},
        {"the qc void", [](TKCPTData& c) { c.QcVoid = 9.0; }},
        {"the level void", [](TKCPTData& c) { c.LevelVoid = -4.0; }},
        {"the pore pressure void", [](TKCPTData& c) { c.WaterPressureVoid = 0.6; }},
        {"void rows removed",
         [](TKCPTData& c) {
             c.QcVoid = 9.0;
             c.RemoveVoidRows();
             c.QcVoid = CPTVoidValue;
         }},
        {"another CPT assigned", [&other](TKCPTData& c) { c.Assign(other); }},
        {"another CPT's rows taken",
         [&other](TKCPTData& c) {
             std::unique_ptr<TKCPTData> copy = TKCPTData::CreateCopy(&other);
             c.AssignTakingRows(*copy);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        TKCPTData c;
        FourRows(c);
        const TExtents before = AsAnswered(c);
        ASSERT_EQ(before, AsScanned(c));
        change(c);
        EXPECT_EQ(AsAnswered(c), AsScanned(c));
        EXPECT_NE(AsAnswered(c), before);
    }
    // Rows lent (or shared) for a loan: the owner answers for what it holds while the loan lasts
    // and for its own rows again after it.
    TKCPTData owner;
    FourRows(owner);
    owner.SetWaterPressure(0, -1.0); // element 0 unlike a copy's: the rows are lent
    const TExtents own = AsAnswered(owner);
    {
        TKCPTData::TRowLoan loan(owner);
        EXPECT_EQ(AsAnswered(loan.Copy()), own);
        EXPECT_EQ(AsAnswered(owner), AsScanned(owner));
    }
    EXPECT_EQ(AsAnswered(owner), own);
    // A fixed qc maximum stands whatever the rows are.
    owner.UseFixedMaxQc = true;
    EXPECT_EQ(owner.GetMaxQc(), owner.FixedMaxQc);
}

} // namespace
