// The profile editor beside a CPT offscreen: interpreting the CPT by a rule set, the soils the
// rules add, an unusable rule set, and when a typed thickness interprets again.
#include <string>

#include <QComboBox>

#include "MKCPTClassification.h"
#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKCPTGeometry1DInputGraph.h"
#include "MKCPTLayers.h"
#include "MKCPTSoilType.h"
#include "MKCPTSoilTypeList.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "SiteDataUiTestSupport.h"
#include "UIGraphCanvas.h"

namespace {

using sitedataui::AddSoils;
using sitedataui::ThreeLayers;

// Sand (qc 15 MPa, friction number 0.6 %) over clay (qc 0.8 MPa, 4 %), 0 to -10 m.
void FillCPT(TKCPTData& cpt)
{
    // The five values of a row are level, qc, sleeve friction, a zero and the friction number. The
    // friction follows from the other two: 15 * 0.6 / 100 = 0.09 in the sand and 0.8 * 4 / 100 =
    // 0.032 in the clay.
    cpt.SetColumnCount(5);
    for (int i = 0; i <= 100; ++i) {
        const double level = -0.1 * i;
        // The comparison is strict, so the row at -4.0 is already clay: rows 0 to 39 are sand, 40
        // to 100 clay.
        const bool sand = level > -4.0;
        const double qc = sand ? 15.0 : 0.8, fn = sand ? 0.6 : 4.0;
        cpt.AddRow(level, qc, qc * fn / 100.0, 0.0, fn);
    }
    cpt.GroundLevel = 0.0;
    // The thickness edit is expected to show this 0.5, and the last test enters the same number
    // again.
    cpt.DepthRange = 0.5;
    cpt.SetName("CPT-01");
    // The CPT's column runs from x = 0 to 10; the positions in the first test follow from this.
    cpt.LocalXCrossSection = 0.0;
    cpt.GraphWidth = 10.0;
}

class CPTGeometry1DInputGraphTest : public sitedataui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        AddSoils(soils);
        ThreeLayers(profile);
        profile.SoilList = &soils;
        // The classification is shared by the whole process, so rules and method left by an
        // earlier test have to be reset before the editor reads them.
        CPTClassification().UserRules().ClearRules();
        CPTClassification().Method = 0;
        editor = std::make_unique<TKCPTGeometry1DInputGraph>();
        // FirstCPT is dereferenced on the next line, so the list must have an entry first.
        editor->CPTList().AddNew(-1);
        FillCPT(*editor->FirstCPT());
        editor->SetSoilList(&soils);
        editor->SetProfile(&profile);
        sitedataui::Show(*editor);
        editor->DataToForm();
    }
    void TearDown() override
    {
        // The editor works on the soils and profile of this fixture, so it goes while they still
        // exist and before the base class cleans up.
        editor.reset();
        WindowTest::TearDown();
    }

    // The editor is declared after the soils and the profile, so it is also destroyed before them
    // if TearDown didn't run.
    TKSoilList soils;
    TKGeometry1D profile;
    std::unique_ptr<TKCPTGeometry1DInputGraph> editor;
};

TEST_F(CPTGeometry1DInputGraphTest, ShowingDoesNotInterpretAndARuleSetDrawsLayersBesideTheCPT)
{
    EXPECT_EQ(editor->InterpretedLayers(), nullptr);
    EXPECT_EQ(editor->InterpretationComboBox->currentIndex(), 0);  // the classification's method
    EXPECT_DOUBLE_EQ(editor->MinLayerThicknessEdit->Value(), 0.5);
    const int before = soils.Count();
    editor->SetInterpretationModel(TKCPTClassification::kNENRule);
    TKCPTLayers* layers = editor->InterpretedLayers();
    ASSERT_NE(layers, nullptr);
    EXPECT_GE(layers->GetLayerCount(), 2);
    // Left edge 0 plus width 10 plus a tenth of 10 gives 11.
    EXPECT_DOUBLE_EQ(layers->GetStoredColumnX(), 11.0);  // right of the column, a tenth of its width away
    EXPECT_EQ(editor->FirstCPT()->InterpretationModel, TKCPTClassification::kNENRule);
    // The rules' soils joined the collection, a table soil with the table's properties.
    EXPECT_GT(soils.Count(), before);
    for (int i = 0; i < layers->GetLayerCount(); ++i)
        EXPECT_GE(soils.IndexOfName(layers->GetMaterialName(i + 1)), 0) << layers->GetMaterialName(i + 1);
    const TKSoil* table = editor->TableSoils().FindSoil(layers->GetMaterialName(1));
    const TKSoil* added = soils.FindSoil(layers->GetMaterialName(1));
    ASSERT_NE(added, nullptr);
    // The editor's soil table may not know the rule's soil; its properties are compared only when
    // it does.
    if (table) {
        EXPECT_DOUBLE_EQ(added->GetValueByName("SoilGamWet", false), table->GetValueByName("SoilGamWet", false));
    }
    // The hint over the layers names their material, over the CPT its values.
    EXPECT_EQ(editor->CPTAreaHint(15.0, -1.0).rfind(layers->GetMaterialNameAtLevel(-1.0), 0), 0u);
    // x = 5 lies within the CPT's column, 0 to 10, and -1 m is in the sand, hence qc 15. The x =
    // 15 above lies to the right, over the layers.
    EXPECT_NE(editor->CPTAreaHint(5.0, -1.0).find("qc: 15"), std::string::npos);
}

TEST_F(CPTGeometry1DInputGraphTest, UserRulesThatDoNotExistShowTheEnginesErrorAndRestoreTheCombo)
{
    std::string engineError;
    // The engine is run directly on the empty user rules to obtain its own message, so the test
    // needs no copy of the wording.
    try {
        TKCPTLayers layers;
        std::vector<std::string> names;
        CPTClassification().SetMethod(TKCPTClassification::kUserDefined);
        CPTClassification().InterpretCPTCollectSoilNames(*editor->FirstCPT(), layers, names);
    } catch (const ECPTClassificationError& e) {
        engineError = e.what();
    }
    ASSERT_FALSE(engineError.empty());
    TKMessageDialogRecorder recorder;
    // setCurrentIndex doesn't emit activated, which Qt keeps for choices made by the user, so the
    // signal is emitted by hand.
    editor->InterpretationComboBox->setCurrentIndex(4);
    emit editor->InterpretationComboBox->activated(4);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0], engineError);
    EXPECT_EQ(editor->InterpretationComboBox->currentIndex(), 0);
}

TEST_F(CPTGeometry1DInputGraphTest, ARuleSoilTheTableDoesNotKnowGetsDefaultProperties)
{
    // SetUp cleared the user rules, so the rule added here has index 0.
    TKCPTSoilTypeList& user = CPTClassification().UserRules();
    user.AddNewRule(-1);
    TKCPTSoilType& rule = *user.GetRule(0);
    rule.SoilName = "Site clay A";
    rule.PointsCount = 2;
    rule.SetPoint(1, 1, 0.0);
    rule.SetPoint(2, 1, 0.001);
    rule.SetPoint(1, 2, 10.0);
    rule.SetPoint(2, 2, 100000000.0);
    ASSERT_EQ(soils.FindSoil("Site clay A"), nullptr);
    editor->SetInterpretationModel(TKCPTClassification::kUserDefined);
    const TKSoil* added = soils.FindSoil("Site clay A");
    ASSERT_NE(added, nullptr);
    const TKSoil defaults;
    EXPECT_DOUBLE_EQ(added->SoilGamWet, defaults.SoilGamWet);
    EXPECT_DOUBLE_EQ(added->SoilPhi, defaults.SoilPhi);
    // The new soil is not the last one: "Undetermined" closes the collection.
    EXPECT_EQ(soils.GetSoil(soils.Count() - 1).GetName(), "Undetermined");
}

TEST_F(CPTGeometry1DInputGraphTest, TheSameThicknessAgainDoesNotInterpret)
{
    // Equal to the CPT's DepthRange, so the entry counts as unchanged and no layers appear.
    editor->MinLayerThicknessEdit->SetValue(0.5);
    EXPECT_FALSE(editor->ThicknessEntered());
    EXPECT_EQ(editor->InterpretedLayers(), nullptr);
    editor->MinLayerThicknessEdit->SetValue(0.25);
    EXPECT_TRUE(editor->ThicknessEntered());
    EXPECT_DOUBLE_EQ(editor->FirstCPT()->DepthRange, 0.25);
    ASSERT_NE(editor->InterpretedLayers(), nullptr);
    // A CPT without rows: nothing happens.
    editor->FirstCPT()->SetRowCount(0);
    // 1.0 differs from the current 0.25, so the missing rows are what stops the interpretation,
    // and DepthRange keeps its old value.
    editor->MinLayerThicknessEdit->SetValue(1.0);
    EXPECT_FALSE(editor->ThicknessEntered());
    EXPECT_DOUBLE_EQ(editor->FirstCPT()->DepthRange, 0.25);
}

}  // namespace
