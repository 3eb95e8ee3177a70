// The layers page and the interpretation model dialog driven offscreen on the bearing-pile
// example: the page through the project tree, the stress-dependent NEN rule stored and shown
// again, the profile's bottom fitted to its CPT, ">" taking the interpretation over.
#include <filesystem>

#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include "MKCPTClassification.h"
#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKCPTLayers.h"
#include "PLCPTViewDlg.h"
#include "PLSummaryPressuresPage.h"
#include "MKDialogTypes.h"
#include "MKGraphSurface.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "PLCPTClassificationMethodDialog.h"
#include "PLCPTPages.h"
#include "PLGeometry1DInputGraph.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGraphSettings.h"
#include "PLInterpretationChoices.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLMainForm.h"
#include "PyloraQtTest.h"
#include "UIGraphCanvas.h"
#include "PyloraWindowsTest.h"
#include "PyloraTest.h"

namespace {

class LayersPage : public pylora::testing::TTreeInputTest {
protected:
    LayersPage() : TTreeInputTest({"BearingPiles.pli"}, QSize(1100, 700)) {}
    void SetUp() override
    {
        TTreeInputTest::SetUp();
        RegisterCPTPages();
        ASSERT_NO_FATAL_FAILURE(Open("BearingPiles.pli"));
    }
    TPLGeometry1DInputGraph* ShowProfile(int Index)
    {
        TPLGlobals& p = *core_.Project();
        tree_.SelectNode(tree_.FindChild(tree_.FindNode("Profiles"), p.Profiles->GetItem(Index)->GetName()));
        QCoreApplication::processEvents();
        return input_ ? dynamic_cast<TPLGeometry1DInputGraph*>(input_->CurrentPage()) : nullptr;
    }

    TDecimalSeparatorScope point_{'.'};
};

} // namespace

TEST_F(LayersPage, ThePageShowsTheProfileAndStoresTheStressDependentRule)
{
    TPLGeometry1DWithCPT& item = *Project().Profiles->GetItem(0);
    item.Profile->SetX(12.5);
    TPLGeometry1DInputGraph* page = ShowProfile(0);
    ASSERT_NE(page, nullptr);
    // The example's CPT has no model: the default model's layers drawn, and the list names it.
    EXPECT_EQ(item.CPT->InterpretationModel, 5);
    const int shownDefault = InterpretationChoiceOfModel(CPTClassification().DefaultMethod, false);
    ASSERT_GE(shownDefault, 0);
    EXPECT_EQ(page->InterpretationComboBox->currentIndex(), shownDefault);
    EXPECT_FALSE(page->InterpretationComboBox->currentText().isEmpty());
    ASSERT_NE(page->InterpretedLayers(), nullptr);
    EXPECT_GT(page->InterpretedLayers()->GetLayerCount(), 0);
    EXPECT_EQ(page->GetItem(), &item);
    EXPECT_EQ(page->windowTitle().toStdString(), "Profile: " + item.GetName());
    EXPECT_EQ(page->InterpretationComboBox->count(), 6);
    EXPECT_EQ(page->InterpretationComboBox->itemText(1), "NEN rule (stress dep.)");
    EXPECT_DOUBLE_EQ(page->XNumEdit->Value(), 12.5);

    page->InterpretationComboBox->setCurrentIndex(1);
    page->Reinterpret();
    page->XNumEdit->SetValue(3.25);
    input_->FormToData();
    EXPECT_EQ(item.CPT->InterpretationModel, 0);
    EXPECT_TRUE(item.CPT->IsInterpretationModelStressDependent);
    EXPECT_DOUBLE_EQ(item.Profile->X, 3.25);

    // Shown again: the same entry.
    CPTClassification().StressDependent = false;
    page->DataToForm();
    EXPECT_EQ(page->InterpretationComboBox->currentIndex(), 1);

    // An undefined model shows the default's entry, and storing keeps it undefined, also after a
    // new interpretation of another thickness; a user's choice of that entry is stored.
    item.CPT->InterpretationModel = 5;
    item.CPT->IsInterpretationModelStressDependent = false;
    page->DataToForm();
    EXPECT_EQ(page->InterpretationComboBox->currentIndex(), shownDefault);
    page->MinLayerThicknessEdit->SetValue(item.CPT->DepthRange + 0.05);
    page->Reinterpret();
    EXPECT_EQ(page->InterpretationComboBox->currentIndex(), shownDefault);
    input_->FormToData();
    EXPECT_EQ(item.CPT->InterpretationModel, 5);
    page->DataToForm();
    page->InterpretationComboBox->setFocus();
    QTest::keyClick(page->InterpretationComboBox, Qt::Key_Down);
    QTest::keyClick(page->InterpretationComboBox, Qt::Key_Up);
    EXPECT_EQ(page->InterpretationComboBox->currentIndex(), shownDefault);
    input_->FormToData();
    EXPECT_EQ(item.CPT->InterpretationModel, CPTClassification().DefaultMethod);
}

// The page draws no horizontal ruler, grid or origin over the CPT and profile columns, whatever
// the settings held before it showed.
TEST_F(LayersPage, ThePageDrawsNoHorizontalRulerGridOrOrigin)
{
    TKGraphSettings& settings = LayersGraphSettings();
    settings.HorizontalRuler = settings.Grid = settings.Origin = true;
    TPLGeometry1DInputGraph* page = ShowProfile(0);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(settings.HorizontalRuler);
    EXPECT_FALSE(settings.Grid);
    EXPECT_FALSE(settings.Origin);
    for (TKGraphCanvas* canvas : {page->Canvas(), page->CPTArea()}) {
        ASSERT_NE(canvas, nullptr);
        EXPECT_FALSE(canvas->Surface().IsGridOn);
        EXPECT_FALSE(canvas->Surface().HasHRuler);
    }
}

TEST_F(LayersPage, LoadingFitsTheBottomAndTheArrowTakesTheInterpretationOver)
{
    TPLGeometry1DWithCPT& item = *Project().Profiles->GetItem(0);
    const double cptBottom = item.CPT->GetBottomLevel();
    item.Profile->SetBottomLevel(item.Profile->GetTopLevel(item.Profile->GetLayerCount() - 1) - 0.5);
    ASSERT_GT(item.Profile->GetBottomLevel(), cptBottom);
    TPLGeometry1DInputGraph* page = ShowProfile(0);
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(item.Profile->GetBottomLevel(), cptBottom);

    page->InterpretationComboBox->setCurrentIndex(0);
    page->Reinterpret();
    ASSERT_NE(page->InterpretedLayers(), nullptr);
    page->CopyFromCPTBoringSpeedButtonClick();
    const int layers = item.Profile->GetLayerCount();
    EXPECT_GT(layers, 0);
    EXPECT_LE(layers, 100);
    EXPECT_TRUE(item.Profile->AreLayersDescending());
    EXPECT_TRUE(boxes_.Messages().empty());
}

// The CPT column beside the profile: its thickness edit says its unit, and its view runs from a
// fifth of the column's width left of it to twice its right edge and a quarter width, so the
// interpreted layers beside it stand whole; also for a column left of the origin.
TEST_F(LayersPage, TheCPTColumnShowsItsLayersWholeAndItsThicknessInMetres)
{
    TPLGeometry1DInputGraph* page = ShowProfile(0);
    ASSERT_NE(page, nullptr);
    bool labelled = false;
    for (QLabel* l : page->findChildren<QLabel*>())
        labelled = labelled || (l->text() == "Min. layer thickness   [m]" && l->isVisible());
    EXPECT_TRUE(labelled);
    struct Case {
        double X, LeftWidth, Width, Left, Right;
    } cases[] = {
        {0.0, 0.0, 10.0, -2.0, 22.5},   // 2 x 10 + 2.5
        {5.0, 1.0, 10.0, 1.8, 32.75},   // L 4, R 15, w 11
        {-20.0, 0.0, 10.0, -22.0, 2.5}, // R -10: at least R + 5 w / 4
    };
    for (const Case& c : cases) {
        TKCPTData* cpt = page->CPTList().GetCPT(0);
        ASSERT_NE(cpt, nullptr);
        cpt->LocalXCrossSection = c.X;
        cpt->GraphLeftWidth = c.LeftWidth;
        cpt->GraphWidth = c.Width;
        page->RefreshLimits();
        const TKGraphSurface& g = page->CPTArea()->Surface();
        EXPECT_NEAR(std::min(g.WViewLeft(), g.WViewRight()), c.Left, 1e-9) << c.X;
        EXPECT_NEAR(std::max(g.WViewLeft(), g.WViewRight()), c.Right, 1e-9) << c.X;
    }
}

TEST(InterpretationModelDialog, TheStressDependentNENRuleIsAnEntryOfItsOwn)
{
    TPLProgramStartup modules;
    struct Case {
        int Model;
        bool Stress;
        int Entry;
        int ChosenModel;
        bool ChosenStress;
    };
    const Case cases[] = {{0, true, 1, 0, true}, {2, true, 3, 2, false}, {0, false, 0, 0, false}, {4, false, 5, 4, false}};
    for (const Case& c : cases) {
        TPLCPTClassificationMethodDialog dialog;
        dialog.Rules = &CPTClassification().UserRules();
        dialog.DefaultModelIndex = c.Model;
        dialog.StressDependent = c.Stress;
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.DefaultModelComboBox->count(), 6);
        EXPECT_EQ(dialog.DefaultModelComboBox->currentIndex(), c.Entry) << c.Model;
        dialog.OkButtonClick();
        ASSERT_EQ(dialog.ModalResult(), mrOk) << c.Model;
        EXPECT_EQ(dialog.DefaultModelIndex, c.ChosenModel);
        EXPECT_EQ(dialog.StressDependent, c.ChosenStress);
    }
    TPLCPTClassificationMethodDialog dialog;
    dialog.DefaultModelIndex = 1;
    dialog.StressDependent = false;
    dialog.show();
    QCoreApplication::processEvents();
    dialog.DefaultModelComboBox->setCurrentIndex(1);
    dialog.CancelButtonClick();
    EXPECT_EQ(dialog.DefaultModelIndex, 1);
    EXPECT_FALSE(dialog.StressDependent);
}

TEST_F(LayersPage, TheSummaryPressuresTabShowsThePressuresViewOfTheProfile)
{
    ShowProfile(1);
    ASSERT_NE(input_, nullptr);
    input_->MainPageControl()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    auto* page = dynamic_cast<TPLSummaryPressuresPage*>(input_->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CPTView()->ViewKind(), 1);
    EXPECT_EQ(page->CPTView()->ProfileItem(), Project().Profiles->GetItem(1));
    EXPECT_EQ(page->GetPrintableGraph(), page->CPTView());
    EXPECT_TRUE(page->CPTView()->isVisible());
    EXPECT_FALSE(page->isWindow());
    // Another profile: the tab stays and follows it.
    ShowProfile(0);
    auto* again = dynamic_cast<TPLSummaryPressuresPage*>(input_->CurrentPage());
    ASSERT_EQ(again, page);
    EXPECT_EQ(page->CPTView()->ProfileItem(), Project().Profiles->GetItem(0));
    EXPECT_TRUE(boxes_.Messages().empty());
}
