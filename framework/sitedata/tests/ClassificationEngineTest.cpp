// The classification engine: classes of intervals, the interpretation of a CPT into layers, the
// effective stress and the stress-dependent pass.
#include <cmath>

#include "ClassificationTestSupport.h"
#include "MKCPTClassification.h"
#include "MKCPTLayers.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"

using namespace classification_test;

namespace {

constexpr double kLevelTolerance = 1e-9;
constexpr double kStressTolerance = 1e-9;
constexpr double kQcRelTolerance = 1e-12;

// Four rows 0.25 m apart, averaged per row: interval 1 has the given smoothed values.
std::unique_ptr<TKCPTData> UniformCPT(double qc, double frictionRatio)
{
    return MakeCPT({{0, qc, frictionRatio},
                    {-0.25, qc, frictionRatio},
                    {-0.5, qc, frictionRatio},
                    {-0.75, qc, frictionRatio}},
                   0.1, 0.0);
}

// 24 rows from -0.5 to -6.25 m, two rows per 0.5 m interval: 8 rows of qc 10 MPa at 0.5 %, then
// 16 rows of 0.5 MPa at 5 %. Ground level 0.
std::unique_ptr<TKCPTData> TwoZoneCPT(double GroundLevel = 0.0)
{
    std::vector<TRowSpec> rows;
    for (int j = 0; j < 24; ++j)
        rows.push_back({-0.5 - 0.25 * j, j < 8 ? 10.0 : 0.5, j < 8 ? 0.5 : 5.0});
    return MakeCPT(rows, 0.5, GroundLevel);
}

struct TLayerRow {
    double Top, Bottom;
    int MaterialIndex;
    const char* Name; // nullptr: "Undetermined"
};

void ExpectLayers(const TKLayers& layers, const std::vector<TLayerRow>& expected)
{
    ASSERT_EQ(layers.GetLayerCount(), static_cast<int>(expected.size()));
    for (int i = 1; i <= layers.GetLayerCount(); ++i) {
        const TLayerRow& e = expected[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_NEAR(layers.GetStoredTopLevel(i), e.Top, kLevelTolerance);
        EXPECT_NEAR(layers.GetStoredBottomLevel(i), e.Bottom, kLevelTolerance);
        EXPECT_EQ(layers.GetMaterialIndex(i), e.MaterialIndex);
        EXPECT_EQ(layers.GetMaterialName(i), e.Name ? e.Name : TKSoilList::UndeterminedSoilName());
    }
}

class ClassificationEngine : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        engine_ = std::make_unique<TKCPTClassification>(ShippedTable());
        TKSoilNenTableHelper::AddTableSoilsFromFile(soils_, ShippedTable(), false);
    }
    std::unique_ptr<TKCPTClassification> engine_;
    TKSoilList soils_;
};

TEST_F(ClassificationEngine, ClassOfAnInterval)
{
    ASSERT_TRUE(engine_->TableFound);
    struct Case {
        int Method;
        double Qc, FrictionRatio;
        int Class;
    };
    const Case cases[] = {
        {0, 10, 0.5, 3},    // below Rule 1..3 (39.5, 20.8, 13.6 MPa), above Rule 4 (7.30)
        {0, 7.2, 0.5, 4},   // just below Rule 4
        {0, 100, 0.5, 0},   //
        {0, 0.5, 5, 11},    // Rule 12 at 0.396 MPa
        {0, 0.0005, 5, -1}, // below the lowest borderline (0.0008 MPa)
        {1, 8, 1.2, 0},     // CUR Rule 1 passes (1.2 %, 7.7 MPa)
        {1, 7, 1.2, 1},     // CUR Rule 2 at 2.15 MPa
        {2, 1, 5, 1},       // 3-type: clay
        {3, 5, 3, 0},       // qc only
        {3, 2, 8, 1},       //
        {3, 0.05, 1, -1},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Method) + ": qc " + std::to_string(c.Qc) + " Rf " +
                     std::to_string(c.FrictionRatio));
        engine_->SetMethod(static_cast<std::uint8_t>(c.Method));
        EXPECT_EQ(engine_->Classify(*UniformCPT(c.Qc, c.FrictionRatio), 1), c.Class);
    }
    EXPECT_EQ(engine_->GetRuleList(0).GetRule(3)->SoilName, "Sand, ve sil, loose");
    // An interval without data lies below every borderline.
    engine_->SetMethod(0);
    auto empty = UniformCPT(CPTVoidValue, 1.0);
    EXPECT_EQ(engine_->Classify(*empty, 1), -1);
}

TEST_F(ClassificationEngine, InterpretationIntoLayers)
{
    engine_->SetMethod(0);
    auto cpt = TwoZoneCPT();
    ASSERT_EQ(cpt->LayerCount, 12);
    TKCPTLayers layers;
    layers.CPT = cpt.get();
    EXPECT_FALSE(engine_->InterpretCPT(*cpt, layers, soils_));
    // Interval 4 mixes both zones (6.83 MPa, 2 %), interval 5 (3.67 MPa, 3.5 %).
    ExpectLayers(layers, {
                             {0.0, -0.5, 2, nullptr},
                             {-0.5, -2.0, 6, "Sand, ve sil, loose"},
                             {-2.0, -2.5, 9, "Clay, ve san, stiff"},
                             {-2.5, -3.0, 11, "Clay, clean, stiff"},
                             {-3.0, -6.0, 14, "Clay, organ, weak"},
                             {-6.0, -6.25, -1, nullptr},
                         });
    EXPECT_FALSE(cpt->IsInterpretationModelStressDependent);

    // Collecting names gives the same layers and every rule's soil.
    TKCPTLayers collected;
    std::vector<std::string> names{"first"};
    EXPECT_FALSE(engine_->InterpretCPTCollectSoilNames(*cpt, collected, names));
    EXPECT_EQ(names.size(), 15u);
    EXPECT_EQ(names[1], "Gravel, sl sil, moderate");
    EXPECT_EQ(collected.GetLayerCount(), 6);

    // Without a ground level there is no layer above the first measurement.
    auto noGround = TwoZoneCPT(CPTVoidValue);
    TKCPTLayers plain;
    engine_->InterpretCPT(*noGround, plain, soils_);
    ASSERT_EQ(plain.GetLayerCount(), 5);
    EXPECT_NEAR(plain.GetStoredTopLevel(1), -0.5, kLevelTolerance);
}

TEST_F(ClassificationEngine, OneClassAndShortCPTs)
{
    engine_->SetMethod(0);
    // All intervals in one class: one layer to the top of the last interval, then the fit.
    auto uniform = MakeCPT({{-1, 10, 0.5}, {-1.5, 10, 0.5}, {-2, 10, 0.5}, {-2.5, 10, 0.5}}, 0.1, -1.0);
    TKCPTLayers layers;
    engine_->InterpretCPT(*uniform, layers, soils_);
    ExpectLayers(layers, {{-1, -2.5, 6, "Sand, ve sil, loose"}});
    auto withTail = MakeCPT({{-1, 10, 0.5}, {-1.5, 10, 0.5}, {-2, 10, 0.5}, {-2.2, 10, 0.5}}, 0.3, -1.0);
    TKCPTLayers tail;
    engine_->InterpretCPT(*withTail, tail, soils_);
    ExpectLayers(tail, {{-1, -2.0, 6, "Sand, ve sil, loose"}, {-2.0, -2.2, -1, nullptr}});

    // A single averaged interval: InterpretCPT makes no layers; collecting covers the CPT.
    auto single = MakeCPT({{-1, 10, 0.5}, {-1.05, 10, 0.5}}, 0.5, 0.0);
    ASSERT_EQ(single->LayerCount, 1);
    TKCPTLayers none;
    EXPECT_FALSE(engine_->InterpretCPT(*single, none, soils_));
    EXPECT_EQ(none.GetLayerCount(), 0);
    std::vector<std::string> names;
    TKCPTLayers fit;
    engine_->InterpretCPTCollectSoilNames(*single, fit, names);
    ExpectLayers(fit, {{-1, -1.05, -1, nullptr}});
    // A CPT never averaged gives nothing either.
    TKCPTData raw;
    TKCPTLayers rawLayers;
    EXPECT_FALSE(engine_->InterpretCPT(raw, rawLayers, soils_));
    EXPECT_EQ(rawLayers.GetLayerCount(), 0);
}

TEST_F(ClassificationEngine, LayerLimit)
{
    engine_->SetMethod(3);
    // 1800 intervals in blocks of three at 20 and 0.5 MPa: two layers per six intervals.
    std::vector<TRowSpec> rows;
    for (int j = 0; j < 1800; ++j)
        rows.push_back({-0.01 * j, (j / 3) % 2 ? 0.5 : 20.0, 1.0});
    auto cpt = MakeCPT(rows, 0.005, 0.0);
    ASSERT_EQ(cpt->LayerCount, 1800);
    TKCPTLayers layers;
    EXPECT_TRUE(engine_->InterpretCPT(*cpt, layers, soils_));
    EXPECT_EQ(layers.GetLayerCount(), 500); // 499 classified, one fitted
    EXPECT_EQ(layers.GetMaterialIndex(500), -1);
    EXPECT_NEAR(layers.GetStoredBottomLevel(500), cpt->GetBottomLevel(), kLevelTolerance);
}

TEST_F(ClassificationEngine, RuleErrorsComeBeforeAnyLayerIsTouched)
{
    auto cpt = TwoZoneCPT();
    TKCPTLayers layers;
    layers.SetTopLevel(1, 5.0);
    layers.SetMaterialName(1, "kept");
    engine_->SetMethod(4);
    try {
        engine_->InterpretCPT(*cpt, layers, soils_);
        ADD_FAILURE();
    } catch (const ECPTClassificationError& e) {
        EXPECT_EQ(e.Message(), "The CPT Classification Parameters are empty.\r\n"
                               "Use Tools|CPT Interpretation Model dialog to provide them.");
    }
    std::vector<std::string> names;
    try {
        engine_->InterpretCPTCollectSoilNames(*cpt, layers, names);
        ADD_FAILURE();
    } catch (const ECPTClassificationError& e) {
        EXPECT_EQ(e.Message(),
                  "The CPT Classification Parameters are empty.\r\n"
                  "Use Tools|CPT Interpretation Model dialog to provide the user defined rules.");
    }
    engine_->UserRules().AssignRules(&engine_->GetRuleList(2));
    engine_->UserRules().GetRule(1)->SoilName = "Basalt";
    try {
        engine_->InterpretCPT(*cpt, layers, soils_);
        ADD_FAILURE();
    } catch (const ECPTClassificationMaterialError& e) {
        EXPECT_EQ(e.Message(),
                  "The CPT Classification Parameters contains an invalid soil name for rule 2 (Basalt).\r\n"
                  "Use Tools|CPT Interpretation Model dialog to provide them.");
    }
    engine_->UserRules().GetRule(0)->SoilName = "";
    engine_->SetMethod(4);
    EXPECT_THROW(engine_->InterpretCPTCollectSoilNames(*cpt, layers, names), ECPTClassificationMaterialError);
    EXPECT_EQ(layers.GetMaterialName(1), "kept");
    EXPECT_EQ(layers.GetStoredTopLevel(1), 5.0);
}

class EffectiveStress : public ClassificationEngine {
protected:
    void AddSoil(const std::string& name, double dry, double wet, int type)
    {
        auto soil = std::make_unique<TKSoil>();
        soil->SetName(name);
        soil->SoilGamDry = dry;
        soil->SoilGamWet = wet;
        soil->SoilSoilType = static_cast<std::int8_t>(type);
        soils_.AddSoil(soil);
    }
    static void SetLayer(TKLayers& l, int i, double top, double bottom, const std::string& name)
    {
        l.SetTopLevel(i, top);
        l.SetBottomLevel(i, bottom);
        l.SetMaterialIndex(i, 3);
        l.SetMaterialName(i, name);
    }
};

TEST_F(EffectiveStress, FromTheLayersAndTheWaterLevel)
{
    AddSoil("S17", 17, 19, 1);
    AddSoil("S16", 16, 18, 1);
    TKCPTData cpt;
    cpt.WaterLevel = -1.0;
    TKCPTLayers one;
    one.CPT = &cpt;
    SetLayer(one, 1, 0.0, -3.0, "S17");
    TKCPTLayers two;
    two.CPT = &cpt;
    SetLayer(two, 1, 0.0, -2.0, "S16");
    SetLayer(two, 2, -2.0, -5.0, "S17");
    TKCPTLayers missing;
    missing.CPT = &cpt;
    SetLayer(missing, 1, 0.0, -2.0, "absent");
    SetLayer(missing, 2, -2.0, -5.0, "S17");
    struct Case {
        const TKCPTLayers* Layers;
        double WaterLevel, Level, Stress;
    };
    const Case cases[] = {
        {&one, -1.0, -2.0, 17 * 1 + (19 - 9.81) * 1}, // 26.19
        {&one, -1.0, -1.0, 17},
        {&one, -1.0, -0.5, 8.5},
        {&one, -1.0, 0.0, 0},
        {&one, -1.0, -3.0, 17 + 2 * 9.19},
        {&one, -1.0, -3.01, -1},
        {&one, -1.0, 0.01, -1},
        {&one, 0.0, -1.5, 1.5 * 9.19}, // water level at the top
        {&one, -3.0, -2.0, 34},        // water level at the bottom
        {&two, -2.5, -4.0, 32 + 8.5 + 0.6 * 2.5 * 9.19},
        {&two, -2.5, -1.0, 16},               // dry layer above the water
        {&two, -1.0, -3.0, 16 + 8.19 + 9.19}, // wet layer below
        {&missing, -1.0, -3.0, -1},           // a soil above is missing
        {&missing, -1.0, -1.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Level) + " / water " + std::to_string(c.WaterLevel));
        cpt.WaterLevel = c.WaterLevel;
        EXPECT_NEAR(engine_->GetVerticalEffectiveStress(*c.Layers, soils_, c.Level), c.Stress,
                    kStressTolerance);
    }
    TKCPTLayers noCPT;
    SetLayer(noCPT, 1, 0.0, -3.0, "S17");
    EXPECT_EQ(engine_->GetVerticalEffectiveStress(noCPT, soils_, -1.0), -1.0);
}

TEST_F(EffectiveStress, QcCorrectionOnlyWhereItApplies)
{
    AddSoil("Sand 17", 17, 19, 1);
    AddSoil("Clay 18", 18, 18, 3);
    AddSoil("Sandy loam", 18, 19, 6);
    TKCPTData cpt;
    cpt.WaterLevel = -1.0;
    const double levels[] = {-0.5, -0.7, -1.5, -2.5, -3.0, -4.5, -4.8};
    for (double z : levels)
        cpt.AddRowLevelQc(z, 10.0);
    cpt.SetQc(2, cpt.QcVoid);
    TKCPTLayers layers;
    layers.CPT = &cpt;
    SetLayer(layers, 1, 0.0, -1.0, "Sand 17");
    SetLayer(layers, 2, -1.0, -2.0, "Clay 18");
    SetLayer(layers, 3, -2.0, -2.8, "no such soil");
    SetLayer(layers, 4, -2.8, -4.0, "Sandy loam");
    SetLayer(layers, 5, -4.0, -5.0, "Sand 17");
    struct Case {
        int Row;
        double Qc;
    };
    const Case cases[] = {
        {1, 10.0 * std::pow(100.0 / 8.5, 0.67)}, // sand, 17 x 0.5
        {2, CPTVoidValue},                       // void qc
        {3, 10.0},                               // clay
        {4, 10.0},                               // layer without soil
        {5, 10.0},                               // sandy loam below that layer: no stress
        {6, 10.0},                               // sand below it too
        {7, 10.0},                               // the last row keeps its qc
    };
    engine_->CorrectQcForStress(cpt, layers, soils_);
    for (const Case& c : cases)
        EXPECT_NEAR(cpt.GetQc(c.Row), c.Qc, c.Qc * kQcRelTolerance) << "row " << c.Row;

    // With the soil present the sandy loam row is corrected: 17 + 8.19 + 0.8 x 9.19 + 0.2 x 9.19.
    layers.SetMaterialName(3, "Sand 17");
    TKCPTData again;
    again.WaterLevel = -1.0;
    for (double z : levels)
        again.AddRowLevelQc(z, 10.0);
    layers.CPT = &again;
    engine_->CorrectQcForStress(again, layers, soils_);
    const double s = 17 + 8.19 + 0.8 * 9.19 + 0.2 * 9.19;
    EXPECT_NEAR(again.GetQc(5), 10.0 * std::pow(100.0 / s, 0.67), 1e-9);
    EXPECT_NEAR(again.GetQc(3), 10.0, 1e-12);
}

TEST_F(ClassificationEngine, StressDependentSecondPassOnlyForTheNENRule)
{
    engine_->StressDependent = true;
    engine_->SetMethod(1);
    auto cur = TwoZoneCPT();
    cur->WaterLevel = -10.0;
    TKCPTLayers curLayers;
    curLayers.CPT = cur.get();
    engine_->InterpretCPT(*cur, curLayers, soils_);
    EXPECT_FALSE(cur->IsInterpretationModelStressDependent);

    engine_->SetMethod(0);
    auto cpt = TwoZoneCPT();
    cpt->WaterLevel = -10.0; // all dry: the stress at z is 19 |z| in "Sand, ve sil, loose"
    TKCPTLayers layers;
    layers.CPT = cpt.get();
    engine_->InterpretCPT(*cpt, layers, soils_);
    EXPECT_TRUE(cpt->IsInterpretationModelStressDependent);
    EXPECT_EQ(layers.CPT, cpt.get());
    EXPECT_FALSE(engine_->InSecondPass);
    EXPECT_EQ(cpt->GetQc(1), 10.0); // the CPT itself keeps its measurements
    // Sand rows down to -2.0 m corrected: intervals 1..3 become 35.5, 31.0 and 21.6 MPa
    // (Rule 2 at 20.8), interval 4 12.4 MPa at 2 % (Rule 6 at 7.09).
    ExpectLayers(layers, {
                             {0.0, -0.5, 2, nullptr},
                             {-0.5, -2.0, 4, "Sand, clean, stiff"},
                             {-2.0, -2.5, 8, "Loam, sl san, weak"},
                             {-2.5, -3.0, 11, "Clay, clean, stiff"},
                             {-3.0, -6.0, 14, "Clay, organ, weak"},
                             {-6.0, -6.25, -1, nullptr},
                         });
}

} // namespace
