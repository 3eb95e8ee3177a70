// Soil profiles with their CPTs: dense sampling, stresses, the profile block, layer bookkeeping,
// the "[PROFILES]" body, extents, trajectory bounds and validation.
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"

namespace {

// For levels that went through text and back; a looser value would hide lost decimals.
constexpr double kLevelTol = 1e-9;
constexpr double kStressTol = 1e-9; // kN/m2

// Row i, counted from 0, lies at top - i * step with qc 1 + i and friction 0.01 * i, so the
// expected values in the tests follow from the row number. Water pressure and friction number stay
// void. The bottom is at top - (n - 1) * step: 11 rows of 0.1 m from 0 end at -1.0.
void AddRows(TKCPTData& cpt, int n, double top, double step)
{
    for (int i = 0; i < n; ++i)
        cpt.AddRow(top - i * step, 1.0 + i, 0.01 * i, cpt.WaterPressureVoid, cpt.FrictionNumberVoid);
}

// Gives the profile tests one soil list with two soils and a fixed English interface, because many
// expectations compare literal texts. Profiles refer to soils_ by pointer, so objects that a test
// makes must not outlive the fixture.
class Profiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetInterfaceLanguage();
        SetInterfaceLanguageCell(lnEnglish);
        soils_.AddNew(-1);
        soils_.GetSoil(0).SetName("Sand");
        soils_.GetSoil(0).SoilGamDry = 17;
        soils_.GetSoil(0).SoilGamWet = 19;
        soils_.AddNew(-1);
        // This name starts with the other soil's name and contains a comma, so a lookup that
        // matched a prefix or a reader that stopped at the comma would end up at "Sand".
        soils_.GetSoil(1).SetName("Sand, loose");
    }
    // The language is global state; without putting it back, tests that run later would inherit
    // English.
    void TearDown() override { SetInterfaceLanguageCell(saved_); }

    // An item with one layer of "Sand" from 0 down, phreatic level at PhreaticLevel.
    std::unique_ptr<TPLGeometry1DWithCPT> SandItem(double PhreaticLevel, double Gw)
    {
        auto item = std::make_unique<TPLGeometry1DWithCPT>();
        TPLGeometry1D& p = *item->Profile;
        // The list is set before the material name and the refresh, so that "Sand" can be found
        // when the layer's soil is looked up. The item holds a pointer to the fixture's list, not
        // a copy.
        p.SoilList = &soils_;
        p.SetMaterialName(0, "Sand");
        p.SetTopLevel(0, 0.0);
        p.RefreshLayerMaterials();
        p.PhreaticLevel = PhreaticLevel;
        item->UnitWeightWater = Gw;
        return item;
    }

    // Members are constructed in the order of declaration and destroyed in reverse, so the soil
    // modules exist before soils_ and until after it is gone. Keep this order.
    TKSoilStartup soilModules_;
    TKSoilList soils_;
    int saved_ = 0;
};

} // namespace

TEST(DenseSampling, RowsPerMetreAndSteps)
{
    // Both enough rows and small enough steps are needed: 10 rows of 0.01 m are too few. The limit
    // itself is not dense: steps of 0.02 m give 50 per metre and false, 0.019 m gives 52.6 and
    // true. With step 0 the CPT has no length, and the answer must be false rather than the result
    // of a division by zero.
    struct Case {
        int Rows;
        double Step;
        bool Dense;
    } cases[] = {
        {11, 0.1, false}, {200, 0.019, true}, {10, 0.01, false}, {200, 0.02, false}, {15, 0.0, false}};
    for (const Case& c : cases) {
        TPLCPTData cpt;
        AddRows(cpt, c.Rows, 0.0, c.Step);
        EXPECT_EQ(TPLCPTData::HasDenseSampling(cpt), c.Dense) << c.Rows << " rows, step " << c.Step;
    }
}

TEST(DenseSampling, FillingPutsARowOnEveryTwoCentimetres)
{
    TPLCPTData cpt;
    AddRows(cpt, 11, 0.0, 0.1);
    // Row numbers count from 1, so row 2 is the second one that AddRows made.
    cpt.SetFriction(2, cpt.FrictionVoid); // row at -0.1 has no friction
    // Ten gaps of 0.1 m take four new rows each, at 0.02, 0.04, 0.06 and 0.08 below the upper row:
    // 40 inserted, and 11 + 40 = 51 in total.
    EXPECT_EQ(TPLCPTData::FillSamplingGaps(cpt), 40);
    ASSERT_EQ(cpt.GetRowCount(), 51);
    for (int i = 1; i <= 51; ++i)
        EXPECT_NEAR(cpt.GetLevel(i), -(i - 1) * 0.02, 1e-9) << i;
    // qc interpolated between 1 at 0 and 2 at -0.1.
    EXPECT_NEAR(cpt.GetQc(2), 1.2, 1e-9);
    // Next to the void friction the new rows take the void value, their qc still interpolated.
    EXPECT_EQ(cpt.GetFriction(5), cpt.FrictionVoid);
    // The void row has become row 6, at -0.1. Rows 5 and 7 lie in the gaps above and below it, so
    // one void friction spreads to both sides.
    EXPECT_EQ(cpt.GetFriction(7), cpt.FrictionVoid);
    // Row 7 lies at -0.12, one fifth of the way from qc 2 at -0.1 to qc 3 at -0.2. A void friction
    // must not stop the interpolation of qc.
    EXPECT_NEAR(cpt.GetQc(7), 2.2, 1e-9);
    // Between two valid frictions they are interpolated.
    EXPECT_NEAR(cpt.GetFriction(12), 0.02 + 0.01 * 0.2, 1e-9);
}

TEST(DenseSampling, IrregularAndLongCPTsGetEveryTwoCentimetres)
{
    // Steps of 7 mm to 9 cm over 60 m (the long-CPT search), and the same with a void level in the
    // middle (the row-by-row search): the same rows either way.
    auto make = [](bool voidRow) {
        auto made = std::make_unique<TPLCPTData>();
        TPLCPTData& cpt = *made;
        double z = 0.0;
        for (int i = 0; z > -60.0; ++i) {
            cpt.AddRowLevelQc(z, 1.0 + (i % 7));
            // (i * 37) % 11 runs through 0, 4, 8, 1, 5 and so on, which makes the step jump
            // between 0.007 and 0.09 m instead of growing evenly. The result is the same in each
            // run, so the two CPTs have equal levels.
            z -= 0.007 + 0.083 * ((i * 37) % 11) / 10.0;
        }
        // The average step is 0.0485 m, which gives over 1200 rows in 60 m, so row 200 lies well
        // inside the CPT and has valid levels on both sides.
        if (voidRow) cpt.InsertRow(200, cpt.LevelVoid, 3.0, 0, 0, 0);
        return made;
    };
    const std::unique_ptr<TPLCPTData> made = make(false);
    TPLCPTData& plain = *made;
    const std::unique_ptr<TPLCPTData> withVoid = make(true);
    const int inserted = TPLCPTData::FillSamplingGaps(plain);
    EXPECT_GT(inserted, 1000);
    EXPECT_EQ(TPLCPTData::FillSamplingGaps(*withVoid), inserted);
    // Strictly descending levels also rule out a doubled level where a step of 0.02 m coincides
    // with a row that was already there.
    for (int i = 2; i <= plain.GetRowCount(); ++i)
        ASSERT_LT(plain.GetLevel(i), plain.GetLevel(i - 1)) << i;
    // The steps are counted from the top at 0 and computed as -0.02 * k, not by repeated addition,
    // so no rounding builds up over 60 m. The loop ends above the last row, since filling does not
    // extend the CPT.
    for (int k = 1; -0.02 * k > plain.GetLevel(plain.GetRowCount()); ++k) {
        const double z = -0.02 * k;
        // The step may lie just above or just below the row that is found, so the next row is
        // tried as well. A row within 1 mm of a step counts as the row of that step.
        const int i = plain.RowIndexAtLevel(z);
        ASSERT_TRUE(std::fabs(plain.GetLevel(i) - z) < 0.001 || std::fabs(plain.GetLevel(i + 1) - z) < 0.001) << z;
    }
}

// The import copies a CPT for the filling only where MayFillSamplingGaps says it may insert rows:
// it never says no where the filling inserts one. CPTs on the 0.02 m steps below their top (of
// any top, as GEF files are) need no copy; off the steps, with gaps, with rising levels or a
// void level they may.
TEST(DenseSampling, MayFillIsNeverNoWhereTheFillingInsertsARow)
{
    struct TCase {
        const char* What;
        double Top, Step;
        int Rows;
        // Used for two checks: the answer expected from MayFillSamplingGaps and whether the
        // filling really inserts rows. In these cases the two agree exactly; in general a "may"
        // without any insertion is allowed.
        bool May;
    };
    // The steps count from the CPT's own top, so 1.25 and -3.117 need no filling although they are
    // no multiples of 0.02. Rows at 0.01 m include each step of 0.02. Rows at 0.025 m miss the
    // steps at 0.02 and 0.04 below the top. The 2000 rows reach almost 40 m down, where rounding
    // in the levels must not be taken for a gap.
    const TCase cases[] = {{"steps of 0.02 below 1.25", 1.25, 0.02, 2000, false},
                           {"steps of 0.02 below -3.117", -3.117, 0.02, 500, false},
                           {"steps of 0.01", 0.4, 0.01, 300, false},
                           {"steps of 0.025", 0.0, 0.025, 100, true},
                           {"steps of 0.05", 2.0, 0.05, 100, true}};
    for (const TCase& c : cases) {
        TPLCPTData cpt;
        AddRows(cpt, c.Rows, c.Top, c.Step);
        TPLCPTData filled;
        // The filling changes the CPT it is given, so it works on a copy and the question is put
        // to the untouched original.
        filled.Assign(cpt);
        const int inserted = TPLCPTData::FillSamplingGaps(filled);
        EXPECT_EQ(TPLCPTData::MayFillSamplingGaps(cpt), c.May) << c.What;
        EXPECT_EQ(inserted > 0, c.May) << c.What;
    }
    // One step of 3 cm among 0.02 m, a rise, a void level, a single row.
    {
        TPLCPTData gap;
        AddRows(gap, 50, 0.0, 0.02);
        // Lowering row 30 by 1 cm makes the step above it 3 cm and the one below it 1 cm; the rest
        // stays on the steps.
        gap.SetLevel(30, gap.GetLevel(30) - 0.01);
        EXPECT_TRUE(TPLCPTData::MayFillSamplingGaps(gap));
        TPLCPTData rise;
        AddRows(rise, 50, 0.0, 0.02);
        rise.SetLevel(20, 0.5);
        EXPECT_TRUE(TPLCPTData::MayFillSamplingGaps(rise));
        TPLCPTData voidLevel;
        AddRows(voidLevel, 50, 0.0, 0.02);
        // The void is put in the first row, the level from which the steps are counted.
        voidLevel.SetLevel(1, voidLevel.LevelVoid);
        EXPECT_TRUE(TPLCPTData::MayFillSamplingGaps(voidLevel));
        TPLCPTData one;
        one.AddRowLevelQc(-1.0, 5.0);
        EXPECT_FALSE(TPLCPTData::MayFillSamplingGaps(one));
    }
    // Random CPTs near the steps: tops, steps within a few millimetres of 0.02 m, an odd level
    // moved by up to 2 mm; wherever the filling inserts a row the answer was "may".
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Counts of both answers. A function that answered "may" to everything would pass the
    // one-sided check in the loop, so the end of the test asks for more than 100 of each.
    int may = 0, no = 0;
    for (int n = 0; n < 3000; ++n) {
        TPLCPTData cpt;
        const double top = std::round((unit(rng) * 20.0 - 10.0) * 1000.0) / 1000.0;
        // One case in three keeps exactly 0.02 m; the others get a step between 0.018 and 0.022 m.
        const double step = 0.02 + (n % 3 == 0 ? 0.0 : (unit(rng) - 0.5) * 0.004);
        AddRows(cpt, 60, top, step);
        if (n % 4 == 1) {
            // Gives rows 2 to 58 of the 60, so the top that the steps count from and the bottom
            // stay where they are.
            const int row = 2 + static_cast<int>(unit(rng) * 57.0);
            cpt.SetLevel(row, cpt.GetLevel(row) + (unit(rng) - 0.5) * 0.004);
        }
        TPLCPTData filled;
        filled.Assign(cpt);
        const bool inserts = TPLCPTData::FillSamplingGaps(filled) > 0;
        const bool answer = TPLCPTData::MayFillSamplingGaps(cpt);
        // One-sided on purpose: a needless "may" costs a copy, while a wrong "no" would let the
        // filling change a CPT of which no copy was made.
        ASSERT_TRUE(answer || !inserts) << "top " << top << " step " << step << " case " << n;
        (answer ? may : no)++;
    }
    // Both answers were given.
    EXPECT_GT(may, 100);
    EXPECT_GT(no, 100);
}

// A gap needs two rows, so with none or one the filling returns 0 and adds nothing.
TEST(DenseSampling, TooFewRowsToFillAreLeftAsTheyAre)
{
    TPLCPTData none;
    EXPECT_EQ(TPLCPTData::FillSamplingGaps(none), 0);
    TPLCPTData one;
    one.AddRowLevelQc(-1.0, 5.0);
    EXPECT_EQ(TPLCPTData::FillSamplingGaps(one), 0);
    EXPECT_EQ(one.GetRowCount(), 1);
}

TEST_F(Profiles, StressesOfOneLayerBelowThePhreaticLevel)
{
    auto item = SandItem(-1.0, 10.0);
    // One metre of dry sand and one of wet sand: 1 * 17 + 1 * 19 = 36. The water pressure at -2 is
    // 1 * 10, which leaves 26 as effective stress.
    EXPECT_NEAR(item->GetTotalStress(-2.0), 36.0, kStressTol);
    EXPECT_NEAR(item->GetPoreWaterPressure(false, -2.0), 10.0, kStressTol);
    EXPECT_NEAR(item->GetEffectiveStress(false, -2.0), 26.0, kStressTol);
    // Above the phreatic level the pressure stops at 0; carrying the line on upwards would give
    // -5.
    EXPECT_NEAR(item->GetPoreWaterPressure(false, -0.5), 0.0, kStressTol);
}

TEST_F(Profiles, WaterAboveTheGroundAddsItsWeight)
{
    auto item = SandItem(0.5, 10.0);
    // Half a metre of free water on the ground gives 5, and two metres of sand count as wet from
    // the top, 38, together 43. The dry weight of 17 plays no part here.
    EXPECT_NEAR(item->GetTotalStress(-2.0), 0.5 * 10 + 2 * 19, kStressTol);
}

TEST_F(Profiles, NoUnitWeightOfWaterGivesNoPorePressureInsteadOfNaN)
{
    auto item = SandItem(-1.0, 0.0);
    // With an excess pressure of 0 as well, a division by the unit weight of water would be 0 / 0,
    // which is NaN.
    item->Profile->SetExcessPorePressureAtTop(0, 0.0);
    const double u = item->GetPoreWaterPressure(true, -2.0);
    EXPECT_FALSE(std::isnan(u));
    EXPECT_EQ(u, 0.0);
}

TEST_F(Profiles, NewProfileBlockAndReadBack)
{
    TPLGeometry1D p;
    p.SoilList = &soils_;
    TKTextWriter w = TKTextWriter::ToMemory();
    // Index -1 decides the first line: it reads "No CPT selected" although a name is passed.
    p.WriteProfileBlock(w, "CPT-1", -1);
    const std::vector<std::string> lines = w.Lines();
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], "   -1 : No CPT selected");
    EXPECT_EQ(lines[10], "           3 : Concentration value according to Frohlich [-]");
    EXPECT_EQ(lines[14], "1 : Excavation width infinite = TRUE");
    EXPECT_EQ(lines[15], "1 : Excavation length infinite = TRUE");
    EXPECT_EQ(lines[17], "    1 : Number of layers");
    // A new profile has one layer: 18 lines come before the layers and a layer takes 7. A change
    // in the number of lines shifts the fixed indices used above.
    EXPECT_EQ(lines.size(), 18u + 7u);

    p.ExcavationWidthInfinite = false;
    p.ExcavationWidth = 12.5;
    p.SetLayerCount(2);
    p.SetMaterialName(1, "Sand, loose");
    // Three decimals, compared after reading within 1e-9, so a top level written with two decimals
    // would fail here.
    p.SetTopLevel(1, -3.125);
    p.SetQcReduction(1, 25);
    TKTextWriter w2 = TKTextWriter::ToMemory();
    p.WriteProfileBlock(w2, "CPT-1", 4);
    EXPECT_EQ(w2.Lines()[0], "    4 : Matching CPT = CPT-1");

    TKTextReader r = TKTextReader::FromString(w2.Text());
    TPLGeometry1D q;
    // The list is set before reading, so that the material names in the block can be matched to
    // soils.
    q.SoilList = &soils_;
    int version = 1024;
    q.ReadProfileBlock(r, version, TPLModel::BearingPiles);
    EXPECT_EQ(q.MatchingCPTIndex, 4);
    EXPECT_FALSE(q.ExcavationWidthInfinite);
    EXPECT_NEAR(q.ExcavationWidth, 12.5, kLevelTol);
    ASSERT_EQ(q.GetLayerCount(), 2);
    EXPECT_EQ(q.GetMaterialName(1), "Sand, loose");
    EXPECT_NEAR(q.GetTopLevel(1), -3.125, kLevelTol);
    EXPECT_NEAR(q.GetQcReduction(1), 25, kLevelTol);
    // Compared by address: the layer refers to the soil in the list, not to a copy of it.
    EXPECT_EQ(q.GetLayerMaterial(1), &soils_.GetSoil(1));
}

TEST_F(Profiles, WidthFlagOtherThanZeroReadsAsInfiniteAndMaterialLines)
{
    TPLGeometry1D p;
    TKTextWriter w = TKTextWriter::ToMemory();
    p.WriteProfileBlock(w, "", -1);
    std::string text = w.Text();
    // Replaces just the digit in front of the text, so the rest of the line stays as it was
    // written.
    text.replace(text.find("1 : Excavation width"), 1, "5");
    TKTextReader r = TKTextReader::FromString(text);
    TPLGeometry1D q;
    int version = 1024;
    // Set to false first, so that the true expected below can come from nothing but the line that
    // is read.
    q.ExcavationWidthInfinite = false;
    q.ReadProfileBlock(r, version, TPLModel::BearingPiles);
    EXPECT_TRUE(q.ExcavationWidthInfinite);

    // The name is all that follows "Material = ", including the comma. Without that key the result
    // is empty, even if the line ends in the name of a known soil.
    EXPECT_EQ(TPLGeometry1D::ExtractMaterialName("    2 : Material = Sand, loose"), "Sand, loose");
    EXPECT_EQ(TPLGeometry1D::ExtractMaterialName("    2 : Sand"), "");
}

TEST_F(Profiles, BlockWithoutItsNumberOrWithNegativeLayerCountFails)
{
    TPLGeometry1D p;
    TKTextWriter w = TKTextWriter::ToMemory();
    p.WriteProfileBlock(w, "", -1);
    std::string text = w.Text();
    std::string bad = text;
    // Old and new text are both 16 characters long, so the block keeps its layout and the
    // unreadable number is the one difference.
    bad.replace(bad.find("        0.00 : Y"), 16, "        abc : Y ");
    TKTextReader r = TKTextReader::FromString(bad);
    int version = 1024;
    TPLGeometry1D q;
    EXPECT_THROW(q.ReadProfileBlock(r, version, TPLModel::BearingPiles), ETextFileFormatError);

    std::string negative = text;
    negative.replace(negative.find("    1 : Number of layers"), 5, "   -2");
    TKTextReader r2 = TKTextReader::FromString(negative);
    // The text -2 is a readable number, so this is a range error and not the format error of the
    // case above.
    EXPECT_THROW(q.ReadProfileBlock(r2, version, TPLModel::BearingPiles), EPLGeometryRangeError);
}

TEST_F(Profiles, NamesAreCutToNinetyNineCharacters)
{
    TPLGeometry1D p;
    // The name has 120 characters. The result has 98 and not 99, because the blank at the cut is
    // dropped before the two dots are added.
    p.SetName(std::string(96, 'a') + "  " + std::string(22, 'b'));
    EXPECT_EQ(p.GetName(), std::string(96, 'a') + "..");
    p.SetName("  short  ");
    EXPECT_EQ(p.GetName(), "short");
}

TEST_F(Profiles, LayerBookkeeping)
{
    TPLGeometry1D p;
    p.SetLayerCount(3);
    // With QC reductions of 0, 10 and 20 the sorted order is 1 (20), 0 (0), -2 (10), so the
    // reduction shows which layer ended up where.
    const double tops[] = {0, -2, 1};
    for (int i = 0; i < 3; ++i) {
        p.SetTopLevel(i, tops[i]);
        p.SetQcReduction(i, i * 10);
    }
    EXPECT_FALSE(p.AreLayersDescending());
    p.SortLayersByTopLevel();
    EXPECT_EQ(p.GetTopLevel(0), 1);
    EXPECT_EQ(p.GetTopLevel(1), 0);
    EXPECT_EQ(p.GetTopLevel(2), -2);
    EXPECT_EQ(p.GetQcReduction(0), 20); // LayerData travels with its layer
    EXPECT_TRUE(p.AreLayersDescending());

    // A level equal to a top belongs to the layer that starts there, so 0.0 gives layer 1. Levels
    // above the first top fall in layer 0 and levels below the last top in the last layer; there
    // is no "not found".
    struct Case {
        double Level;
        int Layer;
    } cases[] = {{5, 0}, {0.5, 0}, {0.0, 1}, {-1, 1}, {-2, 2}, {-50, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(p.LayerIndexAtLevel(c.Level), c.Layer) << c.Level;
    EXPECT_THROW(p.GetQcReduction(3), EPLGeometryRangeError);

    // Removes the layer with top 1 and reduction 20. The layer with top 0 and reduction 0 moves up
    // to index 0, and LayerData shrinks along with the layers.
    p.DeleteLayer(0);
    EXPECT_EQ(p.GetLayerCount(), 2);
    EXPECT_EQ(p.GetQcReduction(0), 0);
    EXPECT_EQ(p.LayerData.size(), 2u);
}

TEST_F(Profiles, ReadingFewerProfilesKeepsTheRestAndRenumbers)
{
    TPLGeometry1DWithCPTList list;
    // Three items against two in the text: the first two must be overwritten and the third must
    // survive the reading.
    for (int i = 0; i < 3; ++i) {
        list.AddNew(-1);
        list.GetItem(i)->SetName("Old " + std::to_string(i));
        list.GetItem(i)->Profile->SoilList = &soils_;
    }
    TPLGeometry1DWithCPTList source;
    source.AddNew(-1);
    source.AddNew(-1);
    source.GetItem(0)->SetName("First");
    source.GetItem(1)->SetName("Second");
    source.GetItem(1)->Profile->PileTipLevel = -12.5;
    TKTextWriter w = TKTextWriter::ToMemory();
    source.WriteProfiles(w);
    EXPECT_EQ(w.Lines()[0], "   2 = number of items");

    TKTextReader r = TKTextReader::FromString(w.Text());
    int version = 1024;
    list.ReadProfiles(r, version, TPLModel::BearingPiles);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->GetName(), "First");
    // The name was set on the item, and here it is found on the profile inside the item, so the
    // two names must stay equal.
    EXPECT_EQ(list.GetItem(1)->Profile->GetName(), "Second");
    // No matching index was set in this test; the 1 follows from the item's place in the list.
    EXPECT_EQ(list.GetItem(1)->Profile->MatchingCPTIndex, 1);
    EXPECT_NEAR(list.GetItem(1)->Profile->PileTipLevel, -12.5, kLevelTol);
    EXPECT_EQ(list.GetItem(2)->GetName(), "Old 2");
    // The kept third item is included: index and place must agree throughout the list after
    // reading.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.GetItem(i)->GetIndex(), i);
}

TEST_F(Profiles, CPTListBodySeparatesTheCPTs)
{
    TPLGeometry1DWithCPTList list;
    list.AddNew(-1);
    list.AddNew(-1);
    list.GetItem(0)->SetName("A");
    list.GetItem(1)->SetName("B");
    TKTextWriter w = TKTextWriter::ToMemory();
    list.WriteCPTList(w);
    const std::vector<std::string> lines = w.Lines();
    EXPECT_EQ(lines[0], "[NUMBER OF CPTS]");
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], std::string(38, '-'));
    // The separator stands between CPTs and not after the last one, so two CPTs have one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[NEXT OF NUMBER OF CPTS]"), 1);
    EXPECT_EQ(lines.back(), "[END OF NUMBER OF CPTS]");
}

TEST_F(Profiles, TrajectoryBounds)
{
    TPLGeometry1DWithCPTList list;
    list.AddNew(-1);
    list.AddNew(-1);
    AddRows(*list.GetCPT(0), 5, 0.0, 5.0); // bottom -20
    AddRows(*list.GetCPT(1), 4, 0.0, 6.0); // bottom -18
    // The shallowest CPT bottom decides, since the trajectory has to stay inside all CPTs: -18 + 4
    // * 0.4 = -16.4. Tension piles need no such margin below the tip and may go down to -18.
    EXPECT_NEAR(CalcMinTrajectoryEnd(TPLModel::BearingPiles, list, 0.4), -16.4, 1e-9);
    EXPECT_NEAR(CalcMinTrajectoryEnd(TPLModel::TensionPiles, list, 0.4), -18.0, 1e-9);
    // No trajectory applies to this model, so the result stays at the start value of a search for
    // a minimum.
    EXPECT_EQ(CalcMinTrajectoryEnd(TPLModel::ShallowFoundations, list, 0.4), 1.7e308);

    list.GetProfile(0)->SetTopLevel(0, 0.0);
    list.GetProfile(1)->SetTopLevel(0, -0.5);
    list.GetProfile(0)->ExcavationLevel = -2.0;
    list.GetProfile(1)->ExcavationLevel = 0.0;
    // The lowest of ground, excavation and pile head is the excavation at -2; less 5 * 0.3 this
    // gives -3.5.
    EXPECT_NEAR(CalcMaxTrajectoryBegin(TPLModel::BearingPiles, list, false, 0.3, -1.0), -3.5, 1e-9);
    // With the flag set, the excavation at -2 no longer bounds the result: the pile head at -1
    // less 1.5 gives -2.5.
    EXPECT_NEAR(CalcMaxTrajectoryBegin(TPLModel::BearingPiles, list, true, 0.3, -1.0), -2.5, 1e-9);
    EXPECT_EQ(CalcMaxTrajectoryBegin(TPLModel::ShallowFoundations, list, true, 0.3, -1.0), -1.7e308);

    TPLGeometry1DWithCPTList empty;
    // An empty list returns the start values of the searches: the lowest number for a maximum, the
    // highest for a minimum. Callers must not take them for levels.
    EXPECT_EQ(empty.GetMaxCPTBottomLevel(), -1.7e308);
    EXPECT_EQ(empty.GetMinGroundLevel(), 1.7e308);
}

TEST_F(Profiles, ValidationMessages)
{
    TPLGeometry1D p;
    p.SoilList = &soils_;
    std::string m;
    p.Validate(TPLModel::BearingPiles, m);
    EXPECT_EQ(m, "Profile (1): \rLayer (1): \rThere is no real material assigned to this layer (Material = "
                 "Undetermined).\r");

    p.SetMaterialName(0, "Sand");
    p.SetTopLevel(0, 2000); // out of range, but checked only for a real material
    p.PileTipLevel = -5000;
    p.QcReductionType = 1;
    p.ExcavationWidthInfinite = false;
    p.ExcavationWidth = -1;
    // The shallow model skips the pile tip and the excavation width, both wrong here, but still
    // checks the top level of the layers.
    p.Validate(TPLModel::ShallowFoundations, m);
    EXPECT_EQ(m.find("Pile tip level"), std::string::npos);
    EXPECT_EQ(m.find("Excavation"), std::string::npos);
    EXPECT_NE(m.find("Top level"), std::string::npos);
    p.Validate(TPLModel::TensionPiles, m);
    EXPECT_NE(m.find("Pile tip level"), std::string::npos);
    EXPECT_EQ(m.find("Excavation width"), std::string::npos); // Begemann checks the width only for model 0
    p.Validate(TPLModel::BearingPiles, m);
    EXPECT_NE(m.find("Excavation width"), std::string::npos);

    p.SetName("");
    p.Validate(TPLModel::BearingPiles, m);
    // The top level, pile tip and width are still wrong, yet the missing name is the one message:
    // the check stops there. The equality also shows that Validate replaces the text in m instead
    // of adding to it.
    EXPECT_EQ(m, "Each profile must have a name!\r");
}

TEST_F(Profiles, ValidateCPTsOfTheShallowModelChecksProfilesOnly)
{
    TPLGeometry1DWithCPTList list;
    list.AddNew(-1);
    list.GetItem(0)->Profile->SoilList = &soils_;
    std::string m;
    list.ValidateCPTs(TPLModel::BearingPiles, m);
    // rfind with position 0 tests whether the text starts with the heading.
    EXPECT_EQ(m.rfind("CPTS\r", 0), 0u) << m; // an empty CPT has no rows
    list.ValidateCPTs(TPLModel::ShallowFoundations, m);
    EXPECT_EQ(m.rfind("PROFILES\r", 0), 0u) << m;
    TPLGeometry1DWithCPTList empty;
    // An empty list is an error in itself, reported as a wrong number of profiles.
    empty.ValidateCPTs(TPLModel::ShallowFoundations, m);
    EXPECT_NE(m.find("Number of profiles"), std::string::npos);
}

TEST_F(Profiles, ASoilCollectionOfItsOwn)
{
    TPLGeometry1DWithCPTList list;
    list.AddNew(-1);
    list.GetProfile(0)->SetMaterialName(0, "Sand");
    TKSoilList other;
    other.AddNew(-1);
    other.GetSoil(0).SetName("sand"); // letter case ignored
    // Changing the list looks up the layer's soil again by its name, so the layer now points into
    // other.
    list.SetSoilList(&other);
    EXPECT_EQ(list.GetProfile(0)->GetLayerMaterial(0), &other.GetSoil(0));
    // The layer points at the soil in other, yet it counts as using the fixture's "Sand": the
    // comparison goes by name, ignoring letter case, and not by address.
    EXPECT_EQ(list.CountProfilesUsingMaterial(soils_.GetSoil(0)), 1);
    // other is declared after list and so destroyed before it. After switching back, the layer no
    // longer points into other.
    list.SetSoilList(&soils_);
    EXPECT_EQ(list.GetProfile(0)->GetLayerMaterial(0), &soils_.GetSoil(0));
}

TEST_F(Profiles, CopiesKeepTheProductDataButNotTheCPTIndexOrOwner)
{
    TPLGeometry1D p;
    p.SoilList = &soils_;
    p.SetName("Source");
    p.SetIndex(4);
    p.MatchingCPTIndex = 2;
    p.PileTipLevel = -15.5;
    p.SetLayerCount(2);
    p.SetMaterialName(1, "Sand");
    p.SetTopLevel(1, -4);
    p.SetQcReduction(1, 30);
    p.SetBottomLevel(-25);
    TPLGeometry1D copy;
    copy.AssignProfile(&p);
    EXPECT_EQ(copy.GetName(), "Source");
    EXPECT_EQ(copy.GetIndex(), 4);
    // The profile's own index 4 is copied, but the link to a CPT starts again at -1.
    EXPECT_EQ(copy.MatchingCPTIndex, -1);
    EXPECT_EQ(copy.Owner, nullptr);
    EXPECT_EQ(copy.PileTipLevel, -15.5);
    ASSERT_EQ(copy.GetLayerCount(), 2);
    EXPECT_EQ(copy.GetQcReduction(1), 30);
    // The copy was given no soil list by the test, so it must have taken over the pointer from its
    // source.
    EXPECT_EQ(copy.GetLayerMaterial(1), &soils_.GetSoil(0));
    EXPECT_EQ(copy.GetBottomLevel(), -25);

    TKTextWriter w = TKTextWriter::ToMemory();
    // A single profile is written as its name on a line of its own, followed by the block with the
    // profile's name as the matching CPT. Unlike a copy, the file keeps the matching index.
    p.WriteToFile(w, 1024);
    EXPECT_EQ(w.Lines()[0], "Source");
    EXPECT_EQ(w.Lines()[1], "    2 : Matching CPT = Source");
    TKTextReader r = TKTextReader::FromString(w.Text());
    TPLGeometry1D back;
    back.SoilList = &soils_;
    back.ReadFromFile(r, 1024);
    EXPECT_EQ(back.GetName(), "Source");
    EXPECT_EQ(back.MatchingCPTIndex, 2);
    EXPECT_EQ(back.GetMaterialName(1), "Sand");
}
