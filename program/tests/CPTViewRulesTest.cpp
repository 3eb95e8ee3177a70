// The CPT view's rules without a window: the axis step and the axes, the qc reduced for an
// excavation on a small fixture computed by hand, the lowest excavation level, and the view drawn
// into a recording surface.
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "MKCPTData.h"
#include "MKNumbers.h"
#include "MKScriptedUserInterface.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "PLCPTData.h"
#include "PLCPTViewDrawing.h"
#include "PLCPTViewRules.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInterpretationChoices.h"
#include "PLLayersPageRules.h"
#include "MKCPTLayers.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLQcReduction.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

// Far below the smallest expected step, 0.00025, so a neighbouring step cannot pass as the right
// one.
constexpr double kStepTolerance = 1e-12;
constexpr double kStressTolerance = 1e-9;  // kN/m2
constexpr double kQcTolerance = 1e-4;      // MPa

} // namespace

// Checks fixed ranges first and then the general rule that the range, slightly widened, spans 3 to
// 8 steps. The widening depends on the number of decimals and keeps a range of zero width from
// having no step.
TEST(CPTViewRules, ChooseAxisStepPicksTheSmallestStepOfThreeToEight)
{
    struct Case {
        int Decimals;
        double Upper, Lower, Step;
    };
    // With 3 decimals the range is widened by 0.002. For 8 to 0 that gives 8.002, just too long
    // for eight steps of 1, so the step is 2.5. Equal limits leave only the widening: 0.002 / 8 =
    // 0.00025, and with 1 decimal 0.2 / 8 = 0.025. An upper limit below the lower one gives step
    // 0.
    const Case cases[] = {
        {3, 20.0, 0.0, 5.0},   {3, 8.0, 0.0, 2.5},     {3, 0.5, -25.0, 5.0}, {3, 1.0, 1.0, 0.00025},
        {3, 100.0, 0.0, 25.0}, {1, 250.0, 0.0, 50.0},  {1, 0.0, 0.0, 0.025}, {3, 0.0, 5.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ChooseAxisStep(c.Decimals, c.Upper, c.Lower), c.Step, kStepTolerance)
            << c.Decimals << " " << c.Upper << " " << c.Lower;
    // Whatever the range, the widened range holds 3 to 8 steps.
    for (double upper : {0.001, 0.7, 3.3, 12.0, 47.5, 99.9, 1234.5, 98765.0}) {
        // A lower limit of minus a third of the upper puts zero inside the range, which is then
        // 4/3 of the upper limit.
        const double step = ChooseAxisStep(3, upper, -upper / 3);
        // The 2e-3 is the widening that goes with 3 decimals and must follow the first argument of
        // the call above.
        const double steps = (upper + upper / 3 + 2e-3) / step;
        // The slack lets a quotient that is exactly 3 or 8 pass in spite of rounding.
        EXPECT_GE(steps, 3.0 - 1e-9) << upper;
        EXPECT_LE(steps, 8.0 + 1e-9) << upper;
    }
    // A NaN fails every ordered comparison, so it needs its own check: the answer is step 0, as
    // for a reversed range.
    EXPECT_EQ(ChooseAxisStep(3, std::nan(""), 0.0), 0.0);
}

// An axis ends one step past the last whole step within its value, so a curve does not end on the
// frame even when its extreme is a multiple of the step.
TEST(CPTViewRules, AxesAreMovedOneStepBeyondTheirValues)
{
    const TPLValueAxis qc20 = ComputeValueAxis(20.0);
    EXPECT_DOUBLE_EQ(qc20.Step, 5.0);
    // 20 / 5 is exactly 4 steps, and one more gives 25.
    EXPECT_DOUBLE_EQ(qc20.End, 25.0);
    const TPLValueAxis qc8 = ComputeValueAxis(8.0);
    EXPECT_DOUBLE_EQ(qc8.Step, 2.5);
    // 8 / 2.5 is 3.2: three whole steps reach 7.5, and one more gives 10.
    EXPECT_DOUBLE_EQ(qc8.End, 10.0);

    TPLGeometry1DWithCPTList list;
    auto item = std::make_unique<TPLGeometry1DWithCPT>();
    item->CPT->AddRowLevelQc(0.5, 1.0);
    item->CPT->AddRowLevelQc(-25.0, 8.0);
    item->Profile->SetLayerCount(2);
    item->Profile->SetTopLevel(0, 0.0);
    // Both layer tops and the phreatic level lie between the CPT's 0.5 and -25, so the CPT's rows
    // set the extremes here.
    item->Profile->SetTopLevel(1, -10.0);
    item->Profile->PhreaticLevel = -1.0;
    list.AddItem(std::move(item));
    const TPLDepthAxis depth = ComputeDepthAxis(&list);
    EXPECT_DOUBLE_EQ(depth.Step, 5.0);
    // With step 5 the top 0.5 lies above 0 whole steps and moves to 5, while the bottom -25 is
    // exactly 5 steps down and moves to -30.
    EXPECT_DOUBLE_EQ(depth.Top, 5.0);
    EXPECT_DOUBLE_EQ(depth.Bottom, -30.0);
    // A missing list is accepted and answered with step 0, so a caller can recognise that there is
    // no axis.
    const TPLDepthAxis none = ComputeDepthAxis(nullptr);
    EXPECT_EQ(none.Step, 0.0);
}

TEST(CPTViewRules, InstalledBeforeTheExcavationByTheNamedOrder)
{
    // Indexed by the time order: 1, 4 and 5 count as installed before the excavation. The
    // reduction cases below use 1 and 5 for that branch and 0 for the other.
    const bool expected[] = {false, true, false, false, true, true, false};
    for (int order = 0; order <= 6; ++order)
        EXPECT_EQ(IsInstalledBeforeExcavation(order), expected[order]) << order;
}

namespace {

// One layer from 0 down, dry 18 and wet 20 kN/m3, the phreatic level at 0 and water of 10 kN/m3:
// the effective stress is 10 x depth. A CPT of four rows; the excavation at -2 lies on row 2.
struct TExcavationFixture {
    // Members are built in this order and destroyed in reverse, so the startup object outlives the
    // soils and the item.
    TPLProgramStartup modules;
    // The profile keeps a plain pointer to this list, so it must be declared before the item. A
    // copied fixture would still point at the list of the original.
    TKSoilList soils;
    TPLGeometry1DWithCPT item;
    // Type is the reduction method: 0 standard, 1 Begemann, 2 manual. TimeOrder chooses between
    // the ratio and its square root for the first two.
    TExcavationFixture(int Type, int TimeOrder)
    {
        auto soil = std::make_unique<TKSoil>();
        soil->SetName("Sand");
        soil->SoilGamDry = 18.0;
        soil->SoilGamWet = 20.0;
        soils.AddSoil(soil);
        TPLGeometry1D& p = *item.Profile;
        p.SoilList = &soils;
        p.SetLayerCount(1);
        p.SetTopLevel(0, 0.0);
        p.SetMaterialName(0, "Sand");
        // With the water at ground level all soil is wet, so each metre adds 20 - 10 = 10 kN/m2
        // and the dry weight plays no part.
        p.PhreaticLevel = 0.0;
        p.ExcavationLevel = -2.0;
        p.QcReductionType = static_cast<std::uint8_t>(Type);
        // The 30 % counts for the manual method only; the expected values of the other two do not
        // contain it.
        p.SetQcReduction(0, 30.0);
        // This is the B = 2 of the Begemann formula in the test below.
        p.DistanceEdgePileToExcavation = 2.0;
        item.UnitWeightWater = 10.0;
        // Five columns for the five values of each row. The reduced copy reuses the columns after
        // qc for its stresses and the unreduced qc.
        item.CPT->SetColumnCount(5);
        item.CPT->TimeOrderType = static_cast<std::uint8_t>(TimeOrder);
        // Naming std::pair in the first element fixes the type of the list, so the other elements
        // can be plain braces.
        for (auto [level, qc] : {std::pair{0.0, 5.0}, {-2.0, 10.0}, {-3.0, 12.0}, {-4.0, 16.0}})
            item.CPT->AddRow(level, qc, 0.1, 0.0, 1.0);
    }
};

} // namespace

// With s0 the stress before and s1 the stress after the excavation, qc is multiplied by s1 / s0,
// or by the root of that ratio when the piles were installed before the excavation. The manual
// method uses the plain ratio in both situations.
TEST(CPTViewRules, ComputeReducedValuesByMethodAgainstHandComputedStresses)
{
    // Begemann, B = 2: theta = atan(B / h), s1 = s0 - (2 theta + sin 2 theta) x 20 / pi.
    const double s1Bem3 = 30.0 - (2 * std::atan(2.0) + 0.8) * 20.0 / std::numbers::pi;  // 10.81018
    // Row 4 lies h = 2 below the excavation, so theta = pi / 4 and sin 2 theta = 1. The 20 is the
    // stress removed by 2 m of excavation: 40 - 16.366 = 23.634.
    const double s1Bem4 = 40.0 - (std::numbers::pi / 2 + 1.0) * 20.0 / std::numbers::pi; // 23.63380
    struct Case {
        const char* Name;
        int Type, TimeOrder;
        double S1[3];   // rows 2..4
        double Qc[3];   // reduced qc of rows 2..4
    };
    // Standard method, row 3: s0 = 30 and s1 = 10 x (3 - 2) = 10, so qc 12 becomes 12 x 10 / 30 =
    // 4, or 6.93 with the root. Manual, row 2: s1 = 20 x 0.7 = 14, so qc 10 becomes 7 although the
    // time order is 1.
    const Case cases[] = {
        {"Standard, CPT before installation", 0, 0, {0.0, 10.0, 20.0}, {0.0, 4.0, 8.0}},
        {"Standard, installed before the excavation", 0, 1, {0.0, 10.0, 20.0},
         {0.0, 12.0 * std::sqrt(1.0 / 3.0), 16.0 * std::sqrt(0.5)}},
        {"Manual 30 %, installed before (always the ratio)", 2, 1, {14.0, 21.0, 28.0}, {7.0, 8.4, 11.2}},
        {"Begemann B = 2 m", 1, 0, {0.0, s1Bem3, s1Bem4}, {0.0, 12.0 * s1Bem3 / 30.0, 16.0 * s1Bem4 / 40.0}},
        {"Begemann B = 2 m, installed before", 1, 5, {0.0, s1Bem3, s1Bem4},
         {0.0, 12.0 * std::sqrt(s1Bem3 / 30.0), 16.0 * std::sqrt(s1Bem4 / 40.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TExcavationFixture f(c.Type, c.TimeOrder);
        TPLCPTData reduced;
        // The reduction works in place on this copy. The item's own CPT stays as measured and
        // serves as the reference in the checks below.
        reduced.Assign(*f.item.CPT);
        ComputeReducedValues(f.item, TPLModel::BearingPiles, reduced);
        ASSERT_EQ(reduced.GetRowCount(), 4); // the excavation lies on a row: nothing inserted
        // Above the excavation: void qc, the initial stress in the pore-pressure column.
        EXPECT_FALSE(TKCPTData::IsValidValue(reduced.GetQc(1), reduced.QcVoid));
        EXPECT_NEAR(reduced.GetWaterPressure(1), 0.0, kStressTolerance);
        // Rows count from 1 and the expected arrays from 0 for row 2, hence r - 2. In the result
        // the pore-pressure column holds s0 and the friction column s1.
        for (int r = 2; r <= 4; ++r) {
            const double s0 = 10.0 * (-reduced.GetLevel(r));
            EXPECT_NEAR(reduced.GetWaterPressure(r), s0, kStressTolerance) << r;
            EXPECT_NEAR(reduced.GetFriction(r), c.S1[r - 2], 1e-5) << r;
            EXPECT_NEAR(reduced.GetQc(r), c.Qc[r - 2], kQcTolerance) << r;
            EXPECT_DOUBLE_EQ(reduced.GetFrictionNumber(r), f.item.CPT->GetQc(r)) << r; // the unreduced qc
            EXPECT_LE(reduced.GetQc(r), f.item.CPT->GetQc(r) + 1e-4) << r;
        }
    }
}

TEST(CPTViewRules, ReducedQcNeverExceedsQcAndEdgeCases)
{
    // A negative manual percentage would raise the stress: the reduced qc stays qc.
    {
        TExcavationFixture f(2, 0);
        // At -10 % s1 would be 1.1 x s0 and qc 10 would become 11, so the limit to the measured qc
        // must take effect.
        f.item.Profile->SetQcReduction(0, -10.0);
        TPLCPTData reduced;
        reduced.Assign(*f.item.CPT);
        ComputeReducedValues(f.item, TPLModel::BearingPiles, reduced);
        for (int r = 2; r <= 4; ++r)
            EXPECT_DOUBLE_EQ(reduced.GetQc(r), f.item.CPT->GetQc(r)) << r;
    }
    // No excavation (less than 0.0001 below the ground): qc stays, both stress columns equal.
    {
        TExcavationFixture f(0, 0);
        f.item.Profile->ExcavationLevel = -0.00005;
        TPLCPTData reduced;
        reduced.Assign(*f.item.CPT);
        ComputeReducedValues(f.item, TPLModel::BearingPiles, reduced);
        // The loop starts at row 1 because without an excavation no row lies above it, so the
        // first row keeps a valid qc.
        for (int r = 1; r <= 4; ++r) {
            EXPECT_DOUBLE_EQ(reduced.GetQc(r), f.item.CPT->GetQc(r));
            EXPECT_DOUBLE_EQ(reduced.GetFrictionNumber(r), f.item.CPT->GetQc(r));
            EXPECT_DOUBLE_EQ(reduced.GetWaterPressure(r), reduced.GetFriction(r));
        }
    }
    // An excavation between rows gets two rows: qc 0 at the level, the interpolated qc 0.01 lower.
    {
        TExcavationFixture f(0, 0);
        f.item.Profile->ExcavationLevel = -1.0;
        TPLCPTData reduced;
        reduced.Assign(*f.item.CPT);
        ComputeReducedValues(f.item, TPLModel::BearingPiles, reduced);
        // Fatal on purpose: the checks below read rows 2 and 3, which are the inserted ones only
        // when there are 6 rows.
        ASSERT_EQ(reduced.GetRowCount(), 6);
        EXPECT_DOUBLE_EQ(reduced.GetLevel(2), -1.0);
        EXPECT_DOUBLE_EQ(reduced.GetFrictionNumber(2), 0.0);
        EXPECT_NEAR(reduced.GetLevel(3), -1.01, 1e-12);
        // 7.5 is halfway between qc 5 at 0 and 10 at -2, so the value is interpolated at -1.0
        // itself; at -1.01 it would be 7.525.
        EXPECT_NEAR(reduced.GetFrictionNumber(3), 7.5, 1e-9);
    }
    // A CPT above the excavation level.
    {
        TExcavationFixture f(0, 0);
        // The last row is at -4, so no row lies at or below this excavation and there is no qc to
        // reduce.
        f.item.Profile->ExcavationLevel = -8.0;
        TPLCPTData reduced;
        reduced.Assign(*f.item.CPT);
        EXPECT_THROW(ComputeReducedValues(f.item, TPLModel::BearingPiles, reduced), EExcavationLevelError);
    }
}

// The limit stays some distance above the shallowest CPT bottom in the list, and the correction
// then moves a level up to a whole metre.
TEST(CPTViewRules, ExcavationLowerLimitAndItsCorrection)
{
    TPLGeometry1DWithCPTList list;
    auto item = std::make_unique<TPLGeometry1DWithCPT>();
    item->CPT->AddRowLevelQc(0.0, 1.0);
    item->CPT->AddRowLevelQc(-25.0, 8.0);
    list.AddItem(std::move(item));
    auto deeper = std::make_unique<TPLGeometry1DWithCPT>();
    deeper->CPT->AddRowLevelQc(0.0, 1.0);
    deeper->CPT->AddRowLevelQc(-30.0, 8.0);
    list.AddItem(std::move(deeper));
    // The CPT ending at -25 governs, not the deeper one at -30. The limit lies 1.6 m higher, 4 x
    // the pile size of 0.4.
    EXPECT_NEAR(ExcavationLowerLimit(TPLModel::BearingPiles, list, 0.4), -23.4, 1e-9);
    EXPECT_NEAR(ExcavationLowerLimit(TPLModel::BearingPiles, list, -1e9), -25.0, 1e-9); // no types
    EXPECT_DOUBLE_EQ(CorrectedExcavationLevel(-23.4), -23.0);

    TPLGeometry1DWithCPTList tension;
    auto t = std::make_unique<TPLGeometry1DWithCPT>();
    t->CPT->AddRowLevelQc(0.0, 1.0);
    t->CPT->AddRowLevelQc(-18.5, 8.0);
    tension.AddItem(std::move(t));
    // For tension piles the limit lies 2 m above the CPT's bottom: -18.5 + 2 = -16.5.
    EXPECT_NEAR(ExcavationLowerLimit(TPLModel::TensionPiles, tension, 0.4), -16.5, 1e-9);
    EXPECT_DOUBLE_EQ(CorrectedExcavationLevel(-16.5), -16.0);
    // A positive level moves up a metre even when it is whole already, while 0 stays 0.
    EXPECT_DOUBLE_EQ(CorrectedExcavationLevel(3.0), 4.0);
    EXPECT_DOUBLE_EQ(CorrectedExcavationLevel(0.0), 0.0);
    EXPECT_EQ(ExcavationLevelTooLowMessage(-23.4),
              "The excavation level lies too low to perform a valid calculation! \r The lowest level allowed is : "
              "-23.40 [m] \r The level will be set above that level");
}

namespace {

// Opens a copy of an example project and points a view at its first profile. A test changes that
// profile, calls Draw and looks in the recorded primitives for what was drawn.
class CPTViewDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A copy in the temporary directory, so nothing a test does to the project reaches the
        // example in the source tree.
        const fs::path file = fs::canonical(dir_.path()) / "Site.pli";
        fs::copy_file(pylora::testing::SourceDir() / "examples" / "BearingPiles.pli", file);
        // A fatal failure in SetUp skips the test body, which would otherwise work with an unset
        // project and view.
        ASSERT_TRUE(core_.OpenProject(file.string()));
        project_ = core_.Project();
        view_.Project = project_;
        view_.Profiles = project_->Profiles.get();
        view_.Item = project_->Profiles->GetItem(0);
    }
    // Draws the view on a surface of the hidden view's size; the recording stays in g_.
    void Draw(int Kind)
    {
        // The kind is set before the axis and limits are computed, and the surface takes its
        // limits from the view afterwards. Painting comes last, on an emptied recording, so a
        // search finds only the latest drawing.
        view_.ViewKind = Kind;
        view_.ComputeDepthAxis();
        view_.CalculateLimits();
        g_.Clear();
        g_.SetCanvasSize(501, 434);
        g_.Limits = view_.SurfaceLimits();
        g_.SetViewOnly(g_.Limits);
        view_.Paint(g_);
    }
    // Returns the first text, in drawing order, that starts with Prefix, or null. The pointer
    // refers to the recording and must not be used after the next Draw, which clears it.
    const TKPrimitive* FindText(const std::string& Prefix) const
    {
        for (const TKPrimitive& p : g_.Primitives())
            if (p.Kind == TKPrimitiveKind::Text && p.Text.rfind(Prefix, 0) == 0)
                return &p;
        return nullptr;
    }
    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    TKScriptedUserInterface ui_;
    // Keeps a reference to ui_, which must therefore be declared first. project_ and the pointers
    // in view_ refer to objects this core owns.
    TPLMainFormCore core_{ui_};
    TPLGlobals* project_ = nullptr;
    TPLCPTViewDrawing view_;
    TKGraphSurface g_;
};

} // namespace

TEST_F(CPTViewDrawingTest, TheHiddenViewWritesItsTextsAtTheirPositions)
{
    TDecimalSeparatorScope point('.');
    TPLGeometry1D& profile = *view_.Item->Profile;
    profile.ExcavationLevel = -3.0;
    Draw(2);
    // The height of the view in its own units; the offsets of the texts are fractions of it.
    const double V = view_.LimitTop - view_.LimitBottom;
    const TKPrimitive* title = FindText("Profile: ");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text, "Profile: " + view_.Item->GetName());
    EXPECT_EQ(title->State.Align, 6);
    EXPECT_NEAR(g_.Point(*title, 0).X, view_.ColumnX(57), 1e-9);
    EXPECT_NEAR(g_.Point(*title, 0).Y, view_.LimitTop - 0.03 * V, 1e-9);

    const TKPrimitive* pl = FindText("PL (Phreatic Level) = ");
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->Text, "PL (Phreatic Level) = -1.00 [m]");
    EXPECT_NEAR(g_.Point(*pl, 0).X, view_.ColumnX(16.8), 1e-9);
    // Centred on legend row 1.
    EXPECT_NEAR(g_.Point(*pl, 0).Y + pl->Size / 2, view_.LimitTop - 0.902 * V, 1e-9);

    // FindText would also accept the legend's "EL (Excavation Level)", so the label is sought by
    // its exact text.
    const TKPrimitive* el = nullptr;
    for (const TKPrimitive& p : g_.Primitives())
        if (p.Kind == TKPrimitiveKind::Text && p.Text == "EL")
            el = &p;
    ASSERT_NE(el, nullptr);
    EXPECT_NEAR(g_.Point(*el, 0).X, view_.ColumnX(96), 1e-9);
    EXPECT_NEAR(g_.Point(*el, 0).Y, -3.0 - 0.005 * V, 1e-9);
    EXPECT_EQ(el->State.Pen, kCPTViewOlive);
    {
        // The picture's numbers take the program's decimal separator, as the report's tables.
        TDecimalSeparatorScope point('.');
        // This Draw clears the recording, so title, pl and el are not to be used from here on.
        Draw(2);
        ASSERT_NE(FindText("EL (Excavation Level) = -3.00 [m]"), nullptr);
        TDecimalSeparatorScope comma(',');
        Draw(2);
        ASSERT_NE(FindText("EL (Excavation Level) = -3,00 [m]"), nullptr);
    }
    ASSERT_NE(FindText("due to safe reduction method"), nullptr);
    // The reduced copy holds the excavation values.
    ASSERT_NE(view_.ReducedCPT, nullptr);
    EXPECT_TRUE(view_.TakeMessages().empty());

    // A long name is fitted to 30 characters.
    view_.Item->SetName("A profile name of forty characters long!");
    Draw(0);
    ASSERT_NE(FindText("Profile: "), nullptr);
    EXPECT_EQ(FindText("Profile: ")->Text, "Profile: A profile name of forty char..");
}

TEST_F(CPTViewDrawingTest, KindsDrawTheirOwnPartsAndRestoreTheUnitWeightOfWater)
{
    TPLGeometry1DWithCPT& item = *view_.Item;
    // Read before the first drawing, as the reference for the checks after kinds 1 and 2. The item
    // belongs to the project, so a value left behind by the view would stay in the project's data.
    const double water = item.UnitWeightWater;
    TDecimalSeparatorScope point('.');
    Draw(0);
    EXPECT_NE(FindText("Material"), nullptr);
    EXPECT_NE(FindText("PTL (Pile Tip Level) = -14.00 [m]"), nullptr);
    EXPECT_EQ(FindText("EL (Excavation Level)"), nullptr); // the excavation is at the ground
    Draw(1);
    EXPECT_NE(FindText("[kN/m2]"), nullptr);
    EXPECT_NE(FindText(" = Total Stress"), nullptr);
    EXPECT_DOUBLE_EQ(item.UnitWeightWater, water);
    Draw(2);
    EXPECT_DOUBLE_EQ(item.UnitWeightWater, water);
}

TEST_F(CPTViewDrawingTest, FailuresAreDrawnOrReportedOnce)
{
    TPLGeometry1DWithCPT& item = *view_.Item;
    // The excavation below the CPT: reported once per view, drawing goes on.
    item.Profile->ExcavationLevel = -40.0;
    Draw(2);
    // Taking the messages also empties the list, so the second drawing shows whether the view
    // reports the same failure again.
    std::vector<std::string> messages = view_.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The excavation level lies below the depth of the CPT!\rThe reduced values can not be "
                           "displayed!");
    Draw(2);
    EXPECT_TRUE(view_.TakeMessages().empty());
    EXPECT_NE(FindText("Profile: "), nullptr);

    // A CPT of void rows only: the message once, no qc line, the axes and the column drawn.
    item.Profile->ExcavationLevel = -0.5;
    for (int r = 1; r <= item.CPT->GetRowCount(); ++r)
        item.CPT->SetQc(r, item.CPT->QcVoid);
    Draw(0);
    messages = view_.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kCPTVoidDataMessage);
    Draw(0);
    EXPECT_TRUE(view_.TakeMessages().empty());
    EXPECT_NE(FindText("Depth [m]"), nullptr);
    EXPECT_NE(FindText("Material"), nullptr);

    // Layers that rise downwards, and a profile without layers.
    item.Profile->SetTopLevel(2, 5.0);
    Draw(0);
    EXPECT_NE(FindText("Top Levels are not decreasing"), nullptr);
    item.Profile->SetLayerCount(0);
    Draw(0);
    EXPECT_NE(FindText("No materials in profile."), nullptr);
    EXPECT_NE(FindText("Profile cannot be shown."), nullptr);

    // An item without a CPT.
    TPLGeometry1DWithCPT bare;
    bare.CPT.reset();
    view_.Item = &bare;
    Draw(0);
    EXPECT_NE(FindText("Matching CPT is missing in profile."), nullptr);
}

// A profile of 103 to 500 layers lost its reduced-qc line without a word: the calculation record
// held 102 layers and the view swallowed the refusal.
TEST_F(CPTViewDrawingTest, EveryLayerCountAProfileHoldsHasItsReducedQcLine)
{
    TPLGeometry1D& profile = *view_.Item->Profile;
    const std::string line = "Reduced qc for alpha_s [MPa]";
    Draw(0);
    ASSERT_NE(FindText(line), nullptr) << "the example draws the line";
    // The layers split into thin ones, as many as a profile holds, each of its layer's soil.
    const int most = count_limits::ProfileLayers.Max;
    const double top = profile.GetTopLevel(0), bottom = profile.GetBottomLevel();
    // All soils are looked up before the profile is changed, because the new layers overwrite the
    // ones being read.
    std::vector<std::string> soils;
    for (int k = 0; k < most; ++k) {
        const double level = top - (top - bottom) * k / most;
        // Searches upwards from the deepest layer to the first whose top is at or above the level.
        // With tops 0 and -5, level -3 falls in layer 0. The 1e-9 keeps a level equal to a top in
        // that layer.
        int layer = profile.GetLayerCount() - 1;
        while (layer > 0 && profile.GetTopLevel(layer) < level - 1e-9) --layer;
        soils.push_back(profile.GetMaterialName(layer));
    }
    profile.SetLayerCount(most);
    for (int k = 0; k < most; ++k) {
        profile.SetTopLevel(k, top - (top - bottom) * k / most);
        profile.SetMaterialName(k, soils[static_cast<std::size_t>(k)]);
    }
    // Set again after the new layers, so the stack keeps its original extent.
    profile.SetBottomLevel(bottom);
    Draw(0);
    EXPECT_NE(FindText(line), nullptr);
    EXPECT_TRUE(view_.TakeMessages().empty());
}

TEST(InterpretationChoices, ModelsAndTheStressDependentNENRuleMapBothWays)
{
    struct Case {
        int Model;
        bool Stress;
        int Choice;
        int BackModel;
        bool BackStress;
    };
    // Model 0 has two choices, without and with stress dependence, so models 1 to 4 move up by
    // one. The flag is lost for the other models: {2, true} comes back as false. Model 5 has no
    // choice, and -1 leads back to it.
    const Case cases[] = {
        {0, false, 0, 0, false}, {0, true, 1, 0, true},  {1, false, 2, 1, false}, {2, true, 3, 2, false},
        {3, false, 4, 3, false}, {4, false, 5, 4, false}, {5, false, -1, 5, false}, {5, true, -1, 5, false},
    };
    for (const Case& c : cases) {
        const int choice = InterpretationChoiceOfModel(c.Model, c.Stress);
        EXPECT_EQ(choice, c.Choice) << c.Model << " " << c.Stress;
        // Both outputs start at a wrong value, so a mapping that leaves one unset fails.
        int model = -7;
        bool stress = !c.BackStress;
        ModelOfInterpretationChoice(choice, model, stress);
        EXPECT_EQ(model, c.BackModel) << c.Model;
        EXPECT_EQ(stress, c.BackStress) << c.Model;
    }
    EXPECT_STREQ(kInterpretationChoiceTexts[1], "NEN rule (stress dep.)");
    EXPECT_STREQ(kInterpretationChoiceTexts[3], "3-type rule");
}

namespace {

// Builds Count layers of 0.1 m from level 0 down, counted from 1, with the first and the last
// undetermined.
TKCPTLayers MakeLayers(int Count)
{
    TKCPTLayers layers;
    for (int i = 1; i <= Count; ++i) {
        layers.SetMaterialName(i, i == 1 || i == Count ? "Undetermined" : "Sand");
        layers.SetTopLevel(i, -0.1 * (i - 1));
        layers.SetBottomLevel(i, -0.1 * i);
    }
    return layers;
}

} // namespace

TEST(LayersPageRules, AHundredInterpretedLayersAreTakenOverAndMoreAreRefused)
{
    TPLProgramStartup modules;
    TPLGeometry1D profile;
    TKCPTLayers hundred = MakeLayers(100);
    ASSERT_EQ(hundred.GetLayerCount(), 100);
    EXPECT_TRUE(TakeOverInterpretedLayers(profile, hundred));
    EXPECT_EQ(profile.GetLayerCount(), 100);
    // The undetermined ends took the material of their neighbours.
    EXPECT_EQ(profile.GetMaterialName(0), "Sand");
    EXPECT_EQ(profile.GetMaterialName(99), "Sand");
    EXPECT_NEAR(profile.GetBottomLevel(), -10.0, 1e-9);

    // One layer over the limit. The profile still holds the hundred from above, which shows that a
    // refusal changes nothing.
    TKCPTLayers more = MakeLayers(101);
    EXPECT_FALSE(TakeOverInterpretedLayers(profile, more));
    EXPECT_EQ(profile.GetLayerCount(), 100); // unchanged
}

TEST(LayersPageRules, TheProfileBottomFollowsTheCPT)
{
    TPLProgramStartup modules;
    struct Case {
        const char* Name;
        double LastTop, Bottom, CPTBottom, Expected;
    };
    // The bottom moves to the CPT's last level, up or down, provided that level lies below the
    // last layer's top. At -4 against a top of -5 the last layer would get a negative thickness,
    // so -15 stays.
    const Case cases[] = {
        {"bottom above the CPT: extended down", -5.0, -8.0, -12.0, -12.0},
        {"bottom below the CPT, CPT below the last top: raised", -5.0, -15.0, -12.0, -12.0},
        {"CPT above the last top: unchanged", -5.0, -15.0, -4.0, -15.0},
        {"equal: unchanged", -5.0, -12.0, -12.0, -12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPLGeometry1D profile;
        profile.SetLayerCount(2);
        profile.SetTopLevel(0, 0.0);
        profile.SetTopLevel(1, c.LastTop);
        profile.SetBottomLevel(c.Bottom);
        TKCPTData cpt;
        cpt.AddRowLevelQc(0.0, 1.0);
        cpt.AddRowLevelQc(c.CPTBottom, 2.0);
        FitProfileBottomToCPT(profile, cpt);
        EXPECT_DOUBLE_EQ(profile.GetBottomLevel(), c.Expected);
    }
    // Without layers there is no bottom to move, and the function reports that with false.
    TPLGeometry1D empty;
    empty.SetLayerCount(0);
    TKCPTData cpt;
    cpt.AddRowLevelQc(0.0, 1.0);
    EXPECT_FALSE(FitProfileBottomToCPT(empty, cpt));
}
