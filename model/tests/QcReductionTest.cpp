// The qc pipeline of the CPT view: crossings, the 1 m window minimum, cuts between levels, layer
// factors, the excavation level in a CPT and the record of a profile.
#include <gtest/gtest.h>

#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLQcReduction.h"

namespace {

constexpr double kLevelTol = 1e-9; // m
constexpr double kQcTol = 1e-9;    // MPa
using R = TPKReduceqcValuesBP;

// A size mismatch ends this helper before the loop, so Got[i] and Expected[i] stay within both
// lists. ASSERT only returns from the helper, so the calling test runs on with its next step. The
// index printed after a failure tells which point differs.
void ExpectPoints(const TqcValues& Got, const TqcValues& Expected)
{
    ASSERT_EQ(Got.size(), Expected.size());
    for (std::size_t i = 0; i < Got.size(); ++i) {
        EXPECT_NEAR(Got[i].Level, Expected[i].Level, kLevelTol) << i;
        EXPECT_NEAR(Got[i].Qc, Expected[i].Qc, kQcTol) << i;
    }
}

} // namespace

// The same three points go through both limits. A limit that falls between two points adds a point
// at the crossing, so the straight line between the points keeps its shape up to the limit: from
// 10 at 0 m to 14 at -0.25 m, 12 is reached halfway, at -0.125 m.
TEST(QcReduction, WorkedExampleOfTheLowLimit)
{
    const TqcValues values = {{0.0, 10.0}, {-0.25, 14.0}, {-0.5, 10.0}};
    TqcValues limited;
    R::LimitQc(values, limited, 15.0);
    ExpectPoints(limited, values); // nothing reaches 15
    TqcValues low;
    R::ApplyLowLimit(limited, low, 12.0);
    // Crossings at -0.125 and -0.375; the peak's window reaches 10 MPa before it spans 1 m.
    ExpectPoints(low, {{0.0, 10.0}, {-0.125, 12.0}, {-0.25, 12.0}, {-0.375, 12.0}, {-0.5, 10.0}});

    TqcValues high;
    // Here the cap of 12 itself cuts the peak of 14, so LimitQc gives the same five points that
    // ApplyLowLimit gave above for another reason.
    R::LimitQc(values, high, 12.0);
    ExpectPoints(high, {{0.0, 10.0}, {-0.125, 12.0}, {-0.25, 12.0}, {-0.375, 12.0}, {-0.5, 10.0}});
}

TEST(QcReduction, WindowMinimumGrowsTowardsTheLargerNeighbour)
{
    // A plateau of 20 MPa over 1.2 m with 8 MPa far below: the window spans 1 m inside it.
    TqcValues values;
    for (int i = 0; i <= 12; ++i)
        values.push_back({-0.1 * i, i == 12 ? 8.0 : 20.0 - i * 0.1});
    // Starting at 0 m the window can only grow downwards. It spans 1 m at the point at -1.0 m (i =
    // 10), whose 19 MPa is the minimum; the 8 MPa at -1.2 m is not reached.
    EXPECT_NEAR(R::WindowMinimum(values, 0), 20.0 - 1.0, kQcTol);
    EXPECT_NEAR(R::WindowMinimum(values, 12), 8.0, kQcTol); // the last point: no window to grow
}

// The same result list is passed to each call, so CutBetweenLevels has to replace what the list
// holds and not add to it.
TEST(QcReduction, CutBetweenLevels)
{
    const TqcValues values = {{0.0, 2.0}, {-1.0, 4.0}, {-2.0, 6.0}};
    TqcValues cut;
    // Both cut levels lie between the first two points, so both ends are interpolated and no
    // original point is left: 2 + 0.2 * 2 = 2.4 and 2 + 0.6 * 2 = 3.2.
    R::CutBetweenLevels(values, cut, -0.2, -0.6);
    ExpectPoints(cut, {{-0.2, 2.4}, {-0.6, 3.2}});
    // The top falls on an existing point, which must appear once and not again as an interpolated
    // one.
    R::CutBetweenLevels(values, cut, -1.0, -1.5);
    ExpectPoints(cut, {{-1.0, 4.0}, {-1.5, 5.0}});
    // A top above the first point is not extrapolated: the result starts at the first point, at 0
    // m.
    R::CutBetweenLevels(values, cut, 1.0, -2.0);
    ExpectPoints(cut, values);
    R::CutBetweenLevels(values, cut, -2.0, -1.0); // top below bottom
    EXPECT_TRUE(cut.empty());
}

// FindLayer reports through its return value whether a layer was found and fills the pointer
// passed to it. ASSERT guards the calls whose pointer is read afterwards, since it is still null
// before the first success.
TEST(QcReduction, LayersOfARecordAndTheirFactors)
{
    SondRec record;
    const SondLayerRec* layer = nullptr;
    EXPECT_FALSE(TPKSoilProfileUtils::FindLayer(record, layer, -1.0)); // no layers
    record.LayerCount = 2;
    record.SurfaceLevel = 0.0;
    record.Layers[0] = {1, 0.0, -3.0, 17, 19, 30, 1, 1, 0.7};
    record.Layers[1] = {2, 0.0, -103.0, 18, 20, 32.5, 0, 0, 2.0};
    EXPECT_FALSE(TPKSoilProfileUtils::FindLayer(record, layer, 0.5)); // above the surface
    ASSERT_TRUE(TPKSoilProfileUtils::FindLayer(record, layer, -1.0));
    EXPECT_EQ(layer->Number, 1);
    // A level 0.00005 m below the bottom of layer 1 still counts as layer 1, so a rounded level on
    // a boundary does not slip into the layer below.
    ASSERT_TRUE(TPKSoilProfileUtils::FindLayer(record, layer, -3.00005));
    EXPECT_EQ(layer->Number, 1);
    ASSERT_TRUE(TPKSoilProfileUtils::FindLayer(record, layer, -5.0));
    EXPECT_EQ(layer->Number, 2);

    TqcValues factored;
    // The point at -1 m lies in layer 1 and gets 0.85, the one at -5 m lies in layer 2 and gets
    // 0.75. The point at 1 m is above the surface, has no layer and keeps its 10 MPa. The order of
    // the points is kept.
    R::ApplyLayerFactors({{-1.0, 10.0}, {-5.0, 10.0}, {1.0, 10.0}}, record, factored, 0, true);
    ExpectPoints(factored, {{-1.0, 8.5}, {-5.0, 7.5}, {1.0, 10.0}});
    EXPECT_EQ(R::GetCoarsenessFactor(1, 2, false, 0.6), 0.8);
    EXPECT_EQ(R::GetCoarsenessFactor(1, 3, true, 0.6), 1.0);
    EXPECT_EQ(R::GetCoarsenessFactor(0, 2, true, 1.9), 1.0);
}

TEST(QcReduction, ExcavationLevelInACPT)
{
    TPLCPTData cpt;
    cpt.AddRowLevelQc(0.0, 2.0);
    cpt.AddRowLevelQc(-1.0, 4.0);
    cpt.AddRowLevelQc(-2.0, 6.0);
    // Row numbers start at 1, so 2 is the row at -1 m. The row above the excavation level then
    // loses its cone resistance and holds the void value.
    EXPECT_EQ(TPKCalcSupportBP::InsertExcavationLevel(cpt, -1.0), 2); // a row lies there
    EXPECT_EQ(cpt.GetQc(1), cpt.QcVoid);

    TPLCPTData other;
    other.AddRowLevelQc(0.0, 2.0);
    other.AddRowLevelQc(-1.0, 4.0);
    // No row lies at -0.5 m, so two rows are added: one at the level itself with 0 MPa and one
    // 0.01 m lower with the value interpolated at the excavation level, (2 + 4) / 2 = 3. The old
    // second row at -1 m moves to row 4.
    EXPECT_EQ(TPKCalcSupportBP::InsertExcavationLevel(other, -0.5), 2);
    ASSERT_EQ(other.GetRowCount(), 4);
    EXPECT_NEAR(other.GetLevel(2), -0.5, kLevelTol);
    EXPECT_EQ(other.GetQc(2), 0.0);
    EXPECT_NEAR(other.GetLevel(3), -0.51, kLevelTol);
    EXPECT_NEAR(other.GetQc(3), 3.0, kQcTol);
    EXPECT_NEAR(other.GetLevel(4), -1.0, kLevelTol);

    TPLCPTData shallow;
    shallow.AddRowLevelQc(0.0, 2.0);
    // The text of the exception is checked too, which EXPECT_THROW alone does not do. FAIL returns
    // from the test without throwing, so it cannot end up in the handler.
    try {
        TPKCalcSupportBP::InsertExcavationLevel(shallow, -3.0);
        FAIL() << "no error";
    } catch (const EExcavationLevelError& e) {
        EXPECT_STREQ(e.what(), "The excavation level lies below the depth of the CPT!");
    }
}

// Builds a clay and sand profile, turns it into a calculation record and runs a CPT through the
// whole chain of layer factors, high limit, low limit and cut. The record number 1 ties the steps
// together: FillCPTRecord fills that record and GetReducedqcValues looks it up again.
TEST(QcReduction, PipelineOfAProfile)
{
    TKSoilStartup soilModules;
    TKSoilList soils;
    soils.AddNew(-1);
    soils.GetSoil(0).SetName("Clay");
    soils.GetSoil(0).SoilSoilType = 3;
    soils.AddNew(-1);
    soils.GetSoil(1).SetName("Coarse sand");
    soils.GetSoil(1).SoilSoilType = 1;
    soils.GetSoil(1).SoilDiameterD50 = 0.8;
    TPLGeometry1D profile;
    // The profile keeps a pointer to the soils, so the soils must outlive it; they are declared
    // first and thus destroyed later. The layers refer to the soils by name.
    profile.SoilList = &soils;
    profile.SetLayerCount(2);
    profile.SetMaterialName(0, "Clay");
    profile.SetTopLevel(0, 0.0);
    profile.SetMaterialName(1, "Coarse sand");
    profile.SetTopLevel(1, -2.0);
    profile.QcReductionType = 1;
    profile.ExcavationLevel = -1.0;

    TPKGlobalsBP globals;
    TPKCalculationContainerSupport::FillCPTRecord(TPLModel::BearingPiles, profile, globals.NewCPTRecord(1), 0, false);
    const SondRec& r = globals.GetCPTRecord(1);
    EXPECT_EQ(r.ReductionMode, 2);
    EXPECT_EQ(r.ExcavationLevel, -1.0);
    EXPECT_EQ(r.Layers[0].BottomLevel, -2.0);
    // The last layer has no next top to end at, so its bottom is set 100 m below its own top: -2 -
    // 100 = -102.
    EXPECT_EQ(r.Layers[1].BottomLevel, -102.0);
    EXPECT_EQ(r.Layers[1].CoarsenessClass, 1);
    EXPECT_EQ(r.Layers[0].CoarsenessClass, 3);
    SondRec none;
    // With 2 as the fourth argument the same profile gives mode -1, and the excavation level of -1
    // m set in the profile is not taken over.
    TPKCalculationContainerSupport::FillCPTRecord(TPLModel::BearingPiles, profile, none, 2, false);
    EXPECT_EQ(none.ReductionMode, -1);
    EXPECT_EQ(none.ExcavationLevel, 0.0); // the surface level

    TPLCPTData cpt;
    for (int i = 0; i <= 8; ++i)
        cpt.AddRowLevelQc(-0.5 * i, i < 4 ? 1.0 : 20.0);
    TPKCalcSupportBP support;
    support.SetGlobals(&globals);
    std::vector<double> steps, qcs;
    int count = 0;
    // The row at -2 m belongs to the clay (20 stays 20), the sand below gives 20 * 0.85 = 17;
    // limited to 15 with a crossing at -1.5 - 0.5 * 14 / 19, the low limit 12 adds a crossing at
    // -1.5 - (0.5 * 14 / 19) * 11 / 14; every window above 12 holds only 15; cut from -1 to -3.5.
    support.GetReducedqcValues(1, cpt, -1.0, -3.5, true, 0, steps, qcs, count);
    ASSERT_EQ(count, 8);
    // The arrays have a fixed size whatever the profile; only the first count entries hold points
    // and the rest stay zero.
    EXPECT_EQ(steps.size(), 25000u);
    const double high = -1.5 - 0.5 * 14.0 / 19.0;
    const double low = -1.5 - (0.5 * 14.0 / 19.0) * 11.0 / 14.0;
    const double expectedQc[] = {1, 1, 12, 15, 15, 15, 15, 15};
    // Each step is the distance to the point above, and the first is 0. With the crossings at
    // about -1.7895 and -1.8684 m, the three steps between -1.5 and -2 m are about 0.2895, 0.0789
    // and 0.1316 m, together 0.5 m.
    const double expectedStep[] = {0, 0.5, -1.5 - low, low - high, high + 2.0, 0.5, 0.5, 0.5};
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(qcs[k], expectedQc[k], kQcTol) << k;
        EXPECT_NEAR(steps[k], expectedStep[k], kLevelTol) << k;
    }
    EXPECT_EQ(qcs[8], 0.0);
}

TEST(QcReduction, MoreThanTheArraysHoldIsARangeError)
{
    // One point more than the limit must throw; exactly kMaxQcPoints, tried next, must still fit.
    TqcValues values(kMaxQcPoints + 1);
    std::vector<double> steps, qcs;
    int count = 0;
    EXPECT_THROW(TPKCalcSupportBP::ConvertToArrays(values, steps, qcs, count), EPKRangeError);
    values.resize(kMaxQcPoints);
    TPKCalcSupportBP::ConvertToArrays(values, steps, qcs, count);
    EXPECT_EQ(count, kMaxQcPoints);
    TPKCalcSupportBP support; // without globals
    TPLCPTData cpt;
    // A support object that was not given globals has no record to look up, and reports this with
    // the same exception type.
    EXPECT_THROW(support.GetReducedqcValues(1, cpt, 0, -1, true, 0, steps, qcs, count), EPKRangeError);
}
