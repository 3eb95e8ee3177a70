// The type editors driven offscreen: the pile type list of a shape and its refusal, the wall
// thickness checks, the standard factors shown, the shapes keeping their own dimensions, the
// program-defined name, the tension side, the shallow foundation editor, and a pile type of the
// example edited through the input editor, saved and read again.
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKNumEdit.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLTypeBPDlg.h"
#include "PLTypeEditorRules.h"
#include "PLTypePages.h"
#include "PLTypeSFDlg.h"
#include "PLTypeSFList.h"
#include "PLTypeShapeView.h"
#include "PLTypeTPList.h"
#include "PyloraQtTest.h"
#include "PyloraWindowsTest.h"
#include "PyloraTest.h"

PYLORA_QT_TEST_APPLICATION("pylora_typepages_ui_tests");

namespace {

// Factors such as 0.006 have no exact binary form, so they are compared within this margin.
constexpr double kFactorTolerance = 1e-9;

// A number as the user types it: with the program's decimal separator (a comma under a Dutch
// locale).
QString Typed(const char* Number)
{
    return QString(Number).replace('.', QChar(GetDecimalSeparator()));
}

// A project of one model with one type in its list, and the editor of that type on screen.
class TypePage : public ::testing::Test {
protected:
    // Puts the project and the page on the same model before anything is shown. The form is filled
    // last, after the pending show and layout events, so each test starts from the type's stored
    // values. A test that changes the type directly afterwards has to call DataToForm again.
    void Bind(TPLTypeDlg& Dlg, TPLBearingPileType* Type, int Model)
    {
        project_.FoundationModel->SetModel(ModelFromDigit(Model));
        Dlg.BindToProject(&project_, Type, ModelFromDigit(Model));
        Dlg.resize(900, 640);
        Dlg.show();
        QCoreApplication::processEvents();
        Dlg.DataToForm();
    }
    // Adds a type with a fixed user-defined name, so changes of shape or dimension leave "Edited"
    // alone. The type stays in the list, and the reference is valid as long as the list keeps it.
    TPLBearingPileType& AddType(TPLTypeListBase& List, int Shape)
    {
        TPLBearingPileType* t = List.AddNewType(-1);
        t->Shape = static_cast<std::uint8_t>(Shape);
        t->UserDefinedName = true;
        t->SetName("Edited");
        return *t;
    }
    // Types Text into an edit and leaves it, as the user does.
    static void Type(TNumEdit* Edit, const QString& Text)
    {
        // The edit can take the keyboard focus only in an active window. Selecting everything lets
        // the keys replace the old number, and Tab leaves the edit, so the entry is finished as it
        // is for a user.
        Edit->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Edit->window()));
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
        QTest::keyClick(Edit, Qt::Key_Tab);
    }
    static void Choose(QComboBox* Combo, int Index)
    {
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand.
        Combo->setCurrentIndex(Index);
        emit Combo->activated(Index);
    }

    // Declared before the project, so it is constructed first and destroyed after it.
    TPLProgramStartup modules_;
    TPLGlobals project_;
    TKMessageDialogRecorder boxes_;
};

} // namespace

// The stored code is kept while the list shows a prompt in its place, so the refusal must come
// from ValidateInput and not from a silent correction.
TEST_F(TypePage, AStoredCodeTheShapeDoesNotOfferShowsSelectTypeAndIsRefused)
{
    TPLBearingPileType& t = AddType(*project_.BearingPileTypes, psRect);
    t.PileType = 2; // a round pile type on the rectangular shape
    t.RectWidth = t.RectLength = 0.3;
    TPLTypeBPDlg dlg;
    Bind(dlg, &t, 0);
    EXPECT_EQ(dlg.MainTypeComboBox()->currentText().toStdString(), "Select type...");
    ASSERT_EQ(dlg.MainTypeComboBox()->count(), 5);
    EXPECT_EQ(dlg.MainTypeComboBox()->itemText(2).toStdString(), "Bored pile (drilling mud, uncased borehole)");
    EXPECT_EQ(dlg.MainTypeComboBox()->itemText(4).toStdString(), "User defined (low vibrating)");
    EXPECT_FALSE(dlg.ValidateInput());
    EXPECT_EQ(boxes_.Messages(), std::vector<std::string>{"A pile type must be selected."});
    EXPECT_EQ(t.PileType, 2); // a check changes nothing

    // A position in the list is not the pile type code: entry 1 stores code 0 here.
    Choose(dlg.MainTypeComboBox(), 1);
    EXPECT_EQ(t.PileType, 0);
    // The recorder collects the boxes of the whole test, so it is emptied before checking that no
    // new one appears.
    boxes_.Requests.clear();
    EXPECT_TRUE(dlg.ValidateInput());
    EXPECT_TRUE(boxes_.Requests.empty());
    // Code 8 carries its note.
    t.Shape = psHollow;
    t.PileType = 8;
    t.HollowExternalDiameter = 0.4;
    dlg.DataToForm();
    EXPECT_NE(dlg.MainTypeComboBox()->toolTip().toStdString().find("no longer part of the NEN"), std::string::npos);
}

// The page shows a wall thickness in millimetres while the type stores the internal diameter in
// metres, so the checks work on a converted value.
TEST_F(TypePage, WallThicknessAndTheMinimumDiameterOfGroutedScrewedPipes)
{
    TPLBearingPileType& t = AddType(*project_.BearingPileTypes, psHollow);
    t.PileType = 1;
    t.HollowExternalDiameter = 0.5;
    t.HollowInternalDiameter = 0.48;
    TPLTypeBPDlg dlg;
    Bind(dlg, &t, 0);
    EXPECT_EQ(dlg.MeasLabel(1)->text().toStdString(), "Wall thickness (t)");
    EXPECT_EQ(dlg.MeasUnitLabel(1)->text().toStdString(), "[mm]");
    // (0.5 - 0.48) / 2 = 0.01 m, shown as 10 mm.
    EXPECT_NEAR(dlg.MeasNumEdit(1)->Value(), 10.0, 1e-6);

    // Half of 0.5 m is 250 mm, and the limit itself is refused because the wall must be smaller
    // than that.
    Type(dlg.MeasNumEdit(1), Typed("250"));
    EXPECT_FALSE(dlg.ValidateInput());
    EXPECT_EQ(boxes_.Messages(),
              std::vector<std::string>{"Wall thickness (t) must be smaller than half of external diameter (Deq)."});
    // A refused value gets the focus back, so the user lands on the edit to correct.
    EXPECT_TRUE(dlg.MeasNumEdit(1)->hasFocus());
    Type(dlg.MeasNumEdit(1), Typed("249.9"));
    EXPECT_TRUE(dlg.ValidateInput());
    // Two walls of 249.9 mm take 0.4998 m, which leaves an internal diameter of 0.0002 m.
    EXPECT_NEAR(t.HollowInternalDiameter, 0.5 - 0.4998, 1e-9);

    // Pile type 24 needs 300 mm, even with a valid wall.
    Choose(dlg.MainTypeComboBox(), 5);
    ASSERT_EQ(t.PileType, 24);
    // 299 mm is just under the minimum, while a 20 mm wall is far below half of it (149.5 mm), so
    // the diameter rule alone can refuse.
    Type(dlg.MeasNumEdit(0), Typed("0.299"));
    Type(dlg.MeasNumEdit(1), Typed("20"));
    boxes_.Requests.clear();
    EXPECT_FALSE(dlg.ValidateInput());
    EXPECT_EQ(boxes_.Messages(), std::vector<std::string>{"The (outer) diameter for this pile type must be at least 300 mm"});
    // Exactly 300 mm passes: this minimum is inclusive, unlike the wall limit.
    Type(dlg.MeasNumEdit(0), Typed("0.3"));
    EXPECT_TRUE(dlg.ValidateInput());
}

TEST_F(TypePage, EveryNumberAndLabelIsReadableAtTheMainWindowsSize)
{
    // The page as the main window of 1100 x 720 shows it beside the project tree; a steel pipe
    // shows every factor field of the bearing and the tension group.
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        // The two lists have different classes, so both branches are cast to the common base to
        // give the conditional one type.
        TPLTypeListBase& list = model == 0 ? static_cast<TPLTypeListBase&>(*project_.BearingPileTypes)
                                           : static_cast<TPLTypeListBase&>(*project_.TensionPileTypes);
        TPLBearingPileType& t = AddType(list, psHolOpen);
        t.HolOpenExternalDiameter = 0.457;
        t.HolOpenInternalDiameter = 0.432;
        TPLTypeBPDlg dlg;
        Bind(dlg, &t, model);
        dlg.resize(860, 610);
        // Lets the layout react to the smaller size before any width is measured.
        QCoreApplication::processEvents();
        int checked = 0;
        for (QLineEdit* e : dlg.findChildren<QLineEdit*>()) {
            // Fields hidden for this model and blank ones have no text that could be cut off.
            if (!e->isVisibleTo(&dlg) || e->text().isEmpty()) continue;
            ++checked;
            // Six pixels are held back, so a number has to fit with a little room to spare.
            const int room = e->contentsRect().width() - 6;
            EXPECT_GE(room, e->fontMetrics().horizontalAdvance(e->text()))
                << e->objectName().toStdString() << " \"" << e->text().toStdString() << "\"";
        }
        // Without a minimum count the loop would also pass if it had skipped every edit.
        EXPECT_GE(checked, 5);
        for (QLabel* l : dlg.findChildren<QLabel*>()) {
            // A label that carries a picture is not measured as text.
            if (!l->isVisibleTo(&dlg) || l->text().isEmpty() || l->pixmap().isNull() == false) continue;
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
                << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
        }
    }
}

// Choosing a standard pile type fixes the factors, so the lists are disabled and the values are
// shown as results. The second half changes the project's CPT to show that the end bearing factor
// depends on more than the type.
TEST_F(TypePage, StandardFactorsOfAContinuousFlightAugerPile)
{
    TPLBearingPileType& t = AddType(*project_.BearingPileTypes, psRound);
    t.RoundDiameter = 0.4;
    t.PileType = 11;
    TPLTypeBPDlg dlg;
    Bind(dlg, &t, 0);
    EXPECT_EQ(dlg.MainTypeComboBox()->currentText().toStdString(), "Continuous flight auger pile");
    for (QComboBox* c : {dlg.AlphaSSandComboBox(), dlg.AlphaSClayComboBox(), dlg.AlphaPComboBox(),
                         dlg.LSCurveComboBox(), dlg.MaterialBPComboBox()})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(dlg.AlphaSSandComboBox()->currentIndex(), 11);
    EXPECT_NEAR(dlg.AlphaSSandCVNumEdit()->Value(), 0.006, kFactorTolerance);
    // The text is compared as well as the value, because the factor is shown with four decimals
    // and the locale's separator.
    EXPECT_EQ(dlg.AlphaSSandCVNumEdit()->text(), Typed("0.0060"));
    EXPECT_EQ(dlg.AlphaSClayCVEdit()->text().toStdString(), "N.A.");
    EXPECT_NEAR(dlg.AlphaPCVNumEdit()->Value(), 0.56, kFactorTolerance);
    EXPECT_EQ(dlg.LSCurveComboBox()->currentText().toStdString(), "2");
    EXPECT_EQ(dlg.MaterialBPComboBox()->currentText().toStdString(), "Concrete");
    EXPECT_EQ(dlg.EPMatDCVNumEdit()->Value(), 2e7);
    EXPECT_FALSE(dlg.DeltaTypeCheckBox()->isVisibleTo(&dlg));
    // The tick swaps 0.56 for 0.8, a ratio of 0.7, and is stored in the type at once; a second
    // click brings 0.56 back.
    dlg.Pre2016CheckBox()->click();
    EXPECT_NEAR(dlg.AlphaPCVNumEdit()->Value(), 0.8, kFactorTolerance);
    EXPECT_TRUE(t.UsePre2016AlphaP);
    dlg.Pre2016CheckBox()->click();
    EXPECT_NEAR(dlg.AlphaPCVNumEdit()->Value(), 0.56, kFactorTolerance);

    // The first profile's CPT made before and after installation: 1.0 for 11, 12 and 13.
    project_.Profiles->AddNew(-1);
    // The CPT is changed in the project without the page being told, so each case below refills
    // the form before reading it.
    project_.Profiles->GetCPT(0)->TimeOrderType = toBeforeAndAfter;
    for (int code : {11, 12, 13}) {
        t.PileType = static_cast<std::uint8_t>(code);
        // Both settings of the pre-2016 tick must give 1.0, so the moment of the CPT takes
        // precedence over the tick.
        for (bool pre : {false, true}) {
            t.UsePre2016AlphaP = pre;
            dlg.DataToForm();
            EXPECT_NEAR(dlg.AlphaPCVNumEdit()->Value(), 1.0, kFactorTolerance) << code << " " << pre;
        }
    }
    // Code 7 under the same CPT still shows 0.63, so the 1.0 does not spread to this other type.
    t.PileType = 7;
    t.UsePre2016AlphaP = false;
    dlg.DataToForm();
    EXPECT_NEAR(dlg.AlphaPCVNumEdit()->Value(), 0.63, kFactorTolerance);
}

// Each user value has a pair of fields: one that shows the standard value and one that can be
// edited. A choice in a list swaps which of the two is visible, while the stored user value waits
// in the type.
TEST_F(TypePage, AUserDefinedPileTypeFreesTheFactorLists)
{
    TPLBearingPileType& t = AddType(*project_.BearingPileTypes, psRound);
    t.RoundDiameter = 0.4;
    t.PileType = 25;
    // User values are stored beforehand, to show that they appear once the matching list is set to
    // user defined.
    t.PileClassFactor = 0.66;
    t.SlipLayer = slBitumen;
    t.CharacteristicAdhesion = 33;
    TPLTypeBPDlg dlg;
    Bind(dlg, &t, 0);
    EXPECT_TRUE(dlg.AlphaPComboBox()->isEnabled());
    EXPECT_TRUE(dlg.DeltaTypeCheckBox()->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.ManualRedqcIIICheckBox()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.ManualRedqcIIINumEdit()->isEnabled());
    // The last entry is the user-defined factor. It stores code 27, and the editable field takes
    // the place of the read-only one with the stored 0.66.
    Choose(dlg.AlphaPComboBox(), dlg.AlphaPComboBox()->count() - 1);
    EXPECT_EQ(t.PileClassPileType, 27);
    EXPECT_TRUE(dlg.AlphaPNumEdit()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.AlphaPCVNumEdit()->isVisibleTo(&dlg));
    EXPECT_NEAR(dlg.AlphaPNumEdit()->Value(), 0.66, kFactorTolerance);
    // With a typed factor there is no standard value left for the pre-2016 tick to change.
    EXPECT_FALSE(dlg.Pre2016CheckBox()->isEnabled());
    // Bitumen shows 10; user defined the stored adhesion.
    EXPECT_EQ(dlg.AIRepCVNumEdit()->Value(), 10);
    // The 33 was kept in the type while bitumen showed its own 10, so it comes back here.
    Choose(dlg.SlipLayerComboBox(), 4);
    EXPECT_TRUE(dlg.AIRepNumEdit()->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.AIRepNumEdit()->Value(), 33);
    // Leaving the edit with Tab already stores the value; no FormToData call is needed.
    Type(dlg.AIRepNumEdit(), Typed("44"));
    EXPECT_EQ(t.CharacteristicAdhesion, 44);
    // Overruling s shows its edit in place of "N.A.".
    EXPECT_EQ(dlg.FactorSEdit()->text().toStdString(), "N.A.");
    dlg.FactorSCheckBox()->click();
    EXPECT_TRUE(t.OverruleS);
    EXPECT_TRUE(dlg.FactorSNumEdit()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.FactorSEdit()->isVisibleTo(&dlg));
    Type(dlg.FactorSNumEdit(), Typed("0.85"));
    EXPECT_NEAR(t.FactorS, 0.85, 1e-12);
    // The qc;III percentage counts only while its box is ticked.
    dlg.ManualRedqcIIICheckBox()->click();
    EXPECT_TRUE(dlg.ManualRedqcIIINumEdit()->isEnabled());
    Type(dlg.ManualRedqcIIINumEdit(), Typed("40"));
    EXPECT_TRUE(t.UseManualQc3Reduction);
    EXPECT_EQ(t.Qc3ReductionPercentage, 40);
}

// Walks one type through several shapes by mouse and keyboard. Each shape has its own dimension
// fields in the type, so a change of shape shows other numbers without converting or clearing the
// earlier ones.
TEST_F(TypePage, ShapesKeepTheirOwnDimensionsAndTheProgramDefinedNameFollows)
{
    TPLBearingPileTypeList& list = *project_.BearingPileTypes;
    list.AddDefaultTypes();
    TPLBearingPileType& t = list.GetType(0); // Rect 220x220, program-defined name
    TPLTypeBPDlg dlg;
    Bind(dlg, &t, 0);
    EXPECT_EQ(dlg.GetSelectedShapePanel(), dlg.ShapePanel(0));
    EXPECT_EQ(dlg.MeasLabel(0)->text().toStdString(), "Base width (a)");
    EXPECT_FALSE(dlg.MeasNumEdit(2)->isVisibleTo(&dlg));

    // The name gives millimetres: 0.22 m by 0.3 m becomes "Rect 220x300", and the window title
    // follows it.
    Type(dlg.MeasNumEdit(1), Typed("0.3"));
    EXPECT_EQ(t.RectLength, 0.3);
    EXPECT_EQ(t.GetName(), "Rect 220x300");
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Rect 220x300");

    // Round, then back: the rectangle is as it was.
    QTest::mouseClick(dlg.ShapePanel(3)->Image(), Qt::LeftButton);
    EXPECT_EQ(t.Shape, psRound);
    EXPECT_EQ(dlg.GetSelectedShapePanel(), dlg.ShapePanel(3));
    EXPECT_EQ(dlg.MeasLabel(0)->text().toStdString(), "Diameter (Deq)");
    EXPECT_FALSE(dlg.MeasNumEdit(1)->isVisibleTo(&dlg));
    // The pile type that fitted the rectangle is not offered for a round pile, so the prompt
    // appears until one is chosen.
    EXPECT_EQ(dlg.MainTypeComboBox()->currentText().toStdString(), "Select type...");
    Type(dlg.MeasNumEdit(0), Typed("0.25"));
    EXPECT_EQ(t.GetName(), "Round 250");
    QTest::mouseClick(dlg.ShapePanel(0)->Image(), Qt::LeftButton);
    EXPECT_EQ(t.Shape, psRect);
    // The 0.25 typed for the round pile has left both sides of the rectangle alone.
    EXPECT_EQ(dlg.MeasNumEdit(0)->Value(), 0.22);
    EXPECT_EQ(dlg.MeasNumEdit(1)->Value(), 0.3);
    EXPECT_EQ(dlg.MainTypeComboBox()->currentIndex(), 1); // prefabricated concrete again
    // Clicking the selected picture keeps the frame on it.
    QTest::mouseClick(dlg.ShapePanel(0)->Image(), Qt::LeftButton);
    EXPECT_EQ(dlg.GetSelectedShapePanel(), dlg.ShapePanel(0));
    // From the keyboard: Space on a picture chooses its shape.
    QTest::keyClick(dlg.ShapePanel(4), Qt::Key_Space);
    EXPECT_EQ(t.Shape, psTaper);
    EXPECT_EQ(dlg.MeasUnitLabel(1)->text().toStdString(), "[m/m']");
    QTest::keyClick(dlg.ShapePanel(0), Qt::Key_Space);
    EXPECT_EQ(t.Shape, psRect);

    // A name equal to another type's is made unique; the calculation control follows.
    Type(dlg.MeasNumEdit(1), Typed("0.25"));
    Type(dlg.MeasNumEdit(0), Typed("0.25"));
    EXPECT_EQ(t.GetName(), "Rect 250x250 (1)");

    // The lost tip: its base height is shown as a disabled 0 and never stored.
    QTest::mouseClick(dlg.ShapePanel(7)->Image(), Qt::LeftButton);
    EXPECT_EQ(t.Shape, psLostTip);
    EXPECT_FALSE(dlg.MeasNumEdit(2)->isEnabled());
    EXPECT_EQ(dlg.MeasNumEdit(2)->Value(), 0);

    // A user-defined name stays.
    t.UserDefinedName = true;
    t.SetName("My pile");
    QTest::mouseClick(dlg.ShapePanel(3)->Image(), Qt::LeftButton);
    Type(dlg.MeasNumEdit(0), Typed("0.5"));
    EXPECT_EQ(t.GetName(), "My pile");
    // The large picture shows the type as entered.
    EXPECT_EQ(dlg.PileShapeView()->Shape(), psRound);
    EXPECT_EQ(dlg.PileShapeLabel()->text().toStdString(), "Round pile");
}

// The same dialog class serves tension piles; the model it is bound to decides which factor group
// is visible. Shape, pile type and material are then changed in turn, and each step relies on the
// state left by the one before.
TEST_F(TypePage, TensionSideFillingAndMaterial)
{
    TPLBearingPileType& t = AddType(*project_.TensionPileTypes, psHollow);
    t.HollowExternalDiameter = 0.4;
    t.HollowInternalDiameter = 0.38;
    t.TensionPileType = 1;
    t.TensionMaterial = pmSteel;
    t.UnitWeightFillingMaterial = 20;
    TPLTypeBPDlg dlg;
    Bind(dlg, &t, 1);
    EXPECT_TRUE(dlg.TensionPiles);
    EXPECT_TRUE(dlg.TensionGroup()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.BearingGroup()->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.AlphaTSandComboBox()->currentText().toStdString(), "Closed-ended steel pipe pile");
    EXPECT_TRUE(dlg.FillingMaterialCURNumEdit()->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.FillingMaterialCURNumEdit()->isEnabled());
    EXPECT_EQ(dlg.MaterialTPComboBox()->currentText().toStdString(), "Steel");
    EXPECT_EQ(dlg.MaterialCURCVNumEdit()->Value(), 78.5);
    Type(dlg.FillingMaterialCURNumEdit(), Typed("18"));
    EXPECT_EQ(t.UnitWeightFillingMaterial, 18);

    // Pile type 8 on the same shape: the filling is shown but disabled, the material follows.
    Choose(dlg.AlphaTSandComboBox(), 2);
    EXPECT_EQ(t.TensionPileType, 8);
    EXPECT_EQ(t.TensionMaterial, pmConcrete);
    EXPECT_TRUE(dlg.FillingMaterialCURNumEdit()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.FillingMaterialCURNumEdit()->isEnabled());
    EXPECT_NEAR(dlg.AlphaTSandCVNumEdit()->Value(), 0.009, kFactorTolerance);
    EXPECT_FALSE(dlg.NoteLabel()->isVisibleTo(&dlg));
    // A user-defined material shows both user values.
    Choose(dlg.MaterialTPComboBox(), 3);
    EXPECT_TRUE(dlg.MaterialCURNumEdit()->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.EPMatDTPNumEdit()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.MaterialCURCVNumEdit()->isVisibleTo(&dlg));
    // The section's picture is the user-defined shape here, with its own list.
    QTest::mouseClick(dlg.ShapePanel(2)->Image(), Qt::LeftButton);
    EXPECT_EQ(t.Shape, psUser);
    EXPECT_EQ(dlg.AlphaTSandComboBox()->itemText(2).toStdString(), "MV pile");
    EXPECT_EQ(dlg.MeasLabel(1)->text().toStdString(), "Cross-section of pile (CS)");
    EXPECT_FALSE(dlg.FillingMaterialCURNumEdit()->isVisibleTo(&dlg));
    // This refusal adds the one message that is read again further down.
    EXPECT_FALSE(dlg.ValidateInput()); // the stored code 8 is not offered by this shape
    // A continuous flight auger pile (curve "2") on the round shape carries the note on Rt;d.
    QTest::mouseClick(dlg.ShapePanel(3)->Image(), Qt::LeftButton);
    // The index is looked up from code 11, because the position of a code differs between shapes
    // and between the two sides.
    Choose(dlg.AlphaTSandComboBox(), ListIndexOfPileTypeCode(3, true, 11));
    EXPECT_EQ(t.TensionPileType, 11);
    EXPECT_TRUE(dlg.NoteLabel()->isVisibleTo(&dlg));
    EXPECT_NEAR(dlg.AlphaTSandCVNumEdit()->Value(), 0.0045, kFactorTolerance);
    // The last box is still the refusal above, so the choices made since then have raised none.
    EXPECT_EQ(boxes_.Messages().back(), "A pile type must be selected.");
    dlg.FormToData();
    EXPECT_EQ(t.Kind, tkTensionPile);
}

// Radio buttons and pictures are two ways to the same choice, so each must move the other.
// Rectangle and strip keep separate widths in the type.
TEST_F(TypePage, ShallowFoundationShapesKeepTheirOwnDimensions)
{
    TPLBearingPileType& t = AddType(*project_.ShallowFoundationTypes, psRect);
    // This page works with FoundationShape and its own constants; the shape passed to AddType goes
    // into a different field.
    t.FoundationShape = fsRect;
    t.FoundationWidth = 2;
    t.FoundationLength = 3;
    // A strip width that differs from the foundation width shows which field the edit is reading.
    t.StripWidth = 0.8;
    TPLTypeSFDlg dlg;
    Bind(dlg, &t, 2);
    EXPECT_TRUE(dlg.ShapeButton(fsRect)->isChecked());
    EXPECT_EQ(dlg.Meas1SFNumEdit()->Value(), 2);
    EXPECT_EQ(dlg.Meas2SFNumEdit()->Value(), 3);
    EXPECT_EQ(dlg.GetSelectedShapePanel(), dlg.ShapePanel(fsRect));

    dlg.ShapeButton(fsStrip)->click();
    EXPECT_EQ(t.FoundationShape, fsStrip);
    // The first edit now shows the strip's 0.8; the rectangle's 2 stays stored and returns below.
    EXPECT_EQ(dlg.Meas1SFNumEdit()->Value(), 0.8);
    EXPECT_FALSE(dlg.Meas2SFNumEdit()->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.Meas1SFLabel()->text().toStdString(), "Width (W)");
    dlg.ShapeButton(fsRect)->click();
    EXPECT_EQ(dlg.Meas1SFNumEdit()->Value(), 2);
    EXPECT_EQ(dlg.Meas2SFNumEdit()->Value(), 3);

    // The strip picture selects "Strip" and shows only "Width (W)".
    QTest::mouseClick(dlg.ShapePanel(fsStrip)->Image(), Qt::LeftButton);
    EXPECT_TRUE(dlg.ShapeButton(fsStrip)->isChecked());
    EXPECT_EQ(dlg.GetSelectedShapePanel(), dlg.ShapePanel(fsStrip));
    EXPECT_TRUE(dlg.Meas1SFNumEdit()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.Meas2SFLabel()->isVisibleTo(&dlg));

    // 1000 is accepted, 1000.001 refused by the edit's own range check.
    Type(dlg.Meas1SFNumEdit(), Typed("1000"));
    EXPECT_EQ(t.StripWidth, 1000);
    EXPECT_TRUE(dlg.ValidateInput());
    // Setting the text directly skips leaving the edit, so ValidateInput is the first to meet the
    // number. After the refusal the edit falls back to the last accepted 1000.
    dlg.Meas1SFNumEdit()->setText(Typed("1000.001"));
    EXPECT_FALSE(dlg.ValidateInput());
    EXPECT_EQ(dlg.Meas1SFNumEdit()->Value(), 1000);

    dlg.TypeButton(1)->click();
    EXPECT_EQ(t.FoundationKind, 1);
    EXPECT_EQ(t.Kind, tkShallowFoundation);
    EXPECT_EQ(t.GetName(), "Edited");
    // Clearing the flag alone does not rename the type. The name is generated by the changes that
    // follow, and 1.5 m ends up as "Round 1500".
    t.UserDefinedName = false;
    dlg.ShapeButton(fsRound)->click();
    Type(dlg.Meas1SFNumEdit(), Typed("1.5"));
    EXPECT_EQ(t.GetName(), "Round 1500");
}

// ---- Through the input editor of the desktop program -------------------------------------------------

namespace {

// Runs the pages inside the real input editor, with the project tree beside it and example
// projects opened from the test's root folder.
class TypeEditing : public pylora::testing::TTreeInputTest {
protected:
    TypeEditing() : TTreeInputTest({"BearingPiles.pli", "ShallowFoundations.pli"}, QSize(1000, 700)) {}
    void SetUp() override
    {
        TTreeInputTest::SetUp();
        // The type pages are registered before a test selects a type in the tree, so the editor
        // can find them.
        RegisterTypePages();
    }
};

// Does the same as the helper of the first fixture, which is a protected member there and out of
// reach of this one.
void TypeInto(TNumEdit* Edit, const QString& Text)
{
    Edit->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Edit->window()));
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
    QTest::keyClick(Edit, Qt::Key_Tab);
}

} // namespace

// Covers the whole way of an edit: from the page to the type, the tree caption, the saved file and
// the selection in the calculation control, which refers to types by name.
TEST_F(TypeEditing, APileTypeOfTheExampleEditedSavedAndReopened)
{
    Open(root_ / "BearingPiles.pli");
    // The name is copied because the type is renamed below, and the old name is needed at the end
    // to show that it is gone from the selection.
    const std::string name = core_.Project()->BearingPileTypes->GetType(1).GetName();
    tree_.SelectNode(tree_.FindChild(tree_.FindNode("Pile Types"), name));
    ASSERT_TRUE(input_);
    ASSERT_EQ(input_->CurrentKind(), TPLInputPageKind::PileType);
    auto* dlg = dynamic_cast<TPLTypeBPDlg*>(input_->CurrentPage());
    ASSERT_TRUE(dlg);
    TPLBearingPileType* type = dlg->PileType();
    // The page works on the project's own type and not on a copy, so the checks below can read the
    // type directly.
    ASSERT_EQ(type, &core_.Project()->BearingPileTypes->GetType(1));

    // A round open-ended steel pipe: picture, dimensions, pile type.
    QTest::mouseClick(dlg->ShapePanel(9)->Image(), Qt::LeftButton);
    ASSERT_EQ(dlg->MainTypeComboBox()->count(), 4);
    // Setting the index does not count as a user's choice in Qt, so activated is emitted
    // separately.
    dlg->MainTypeComboBox()->setCurrentIndex(1);
    emit dlg->MainTypeComboBox()->activated(1);
    TypeInto(dlg->MeasNumEdit(0), Typed("0.457"));
    // A wall of 12.5 mm on both sides gives 0.457 - 0.025 = 0.432 m for the internal diameter,
    // which is checked after reopening.
    TypeInto(dlg->MeasNumEdit(1), Typed("12.5"));
    EXPECT_EQ(type->GetName(), "HolOpen 457");
    // The tree node and the editor's caption follow the program-defined name.
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree_.SelectedNode()), "HolOpen 457");
    EXPECT_EQ(input_->windowTitle().toStdString(), "Foundation - Pile Types - HolOpen 457");
    EXPECT_TRUE(input_->ValidateInput());
    input_->FormToData();
    // The first message is fetched only when the check fails, and then the list is not empty.
    ASSERT_TRUE(boxes_.Requests.empty()) << boxes_.Messages().front();
    // The name is passed without an extension and the project is opened again as "Edited.pli".
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Edited").string()));

    TKScriptedUserInterface ui;
    // A second program core reads the file, so the values below come from disk and not from the
    // project still in memory.
    TPLMainFormCore reopened(ui);
    ASSERT_TRUE(reopened.OpenProject((root_ / "Edited.pli").string()));
    const TPLBearingPileType& t = reopened.Project()->BearingPileTypes->GetType(1);
    EXPECT_EQ(t.GetName(), "HolOpen 457");
    EXPECT_EQ(t.Shape, psHolOpen);
    // Code 14 belongs to entry 1 of the list for this shape, chosen above by its position.
    EXPECT_EQ(t.PileType, 14);
    EXPECT_NEAR(t.HolOpenExternalDiameter, 0.457, 1e-9);
    EXPECT_NEAR(t.HolOpenInternalDiameter, 0.432, 1e-6);
    EXPECT_FALSE(t.UserDefinedName);
    // The calculation control's selection followed the new name (it was "Rect 250x250").
    const TPLBearingPileTypeList& selected = *reopened.Project()->CalcControl->SelectedBearingPileTypes;
    EXPECT_TRUE(selected.FindByName("HolOpen 457"));
    EXPECT_FALSE(selected.FindByName(name));
    // The other types are untouched.
    EXPECT_EQ(reopened.Project()->BearingPileTypes->GetType(0).GetName(), "Rect 220x220");
}

// Both widths must survive switching back and forth, and the shape chosen last must be the one in
// the saved file.
TEST_F(TypeEditing, AFoundationTypeOfTheExampleSwitchedToStripAndBack)
{
    Open(root_ / "ShallowFoundations.pli");
    TPLBearingPileType& first = core_.Project()->ShallowFoundationTypes->GetType(0);
    tree_.SelectNode(tree_.FindChild(tree_.FindNode("Types"), first.GetName()));
    ASSERT_TRUE(input_);
    auto* dlg = dynamic_cast<TPLTypeSFDlg*>(input_->CurrentPage());
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->PileType(), &first);
    EXPECT_EQ(dlg->Meas1SFNumEdit()->Value(), 3);
    QTest::mouseClick(dlg->ShapePanel(fsStrip)->Image(), Qt::LeftButton);
    TypeInto(dlg->Meas1SFNumEdit(), Typed("1.25"));
    // The rectangle still shows 3, so the 1.25 went into the strip's width alone.
    dlg->ShapeButton(fsRect)->click();
    EXPECT_EQ(dlg->Meas1SFNumEdit()->Value(), 3);
    dlg->ShapeButton(fsStrip)->click();
    EXPECT_EQ(dlg->Meas1SFNumEdit()->Value(), 1.25);
    input_->FormToData();
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "EditedSF").string()));
    TKScriptedUserInterface ui;
    TPLMainFormCore reopened(ui);
    ASSERT_TRUE(reopened.OpenProject((root_ / "EditedSF.pli").string()));
    const TPLBearingPileType& t = reopened.Project()->ShallowFoundationTypes->GetType(0);
    EXPECT_EQ(t.FoundationShape, fsStrip);
    // An exact comparison is possible because 1.25 has an exact binary form.
    EXPECT_EQ(t.StripWidth, 1.25);
}

// The page holds a pointer to a type it does not own. The test removes that type in two ways,
// through the tree and directly from the list, and then swaps the whole project under the page.
TEST_F(TypeEditing, TheShownTypeDeletedOrItsProjectReplaced)
{
    Open(root_ / "BearingPiles.pli");
    TPLBearingPileTypeList& types = *core_.Project()->BearingPileTypes;
    // A copy of the name, since the type itself is freed before the name is looked up again.
    const std::string shown = types.GetType(1).GetName();
    tree_.SelectNode(tree_.FindChild(tree_.FindNode("Pile Types"), shown));
    auto* dlg = dynamic_cast<TPLTypeBPDlg*>(input_->CurrentPage());
    ASSERT_TRUE(dlg);
    QTreeWidgetItem* node = tree_.SelectedNode();
    ASSERT_TRUE(tree_.RequestAction(TPLTreeAction::Delete, "", node));
    ASSERT_FALSE(types.FindByName(shown));
    // The tree shows the type before it; a type freed behind the page's back is never written.
    ASSERT_EQ(dlg->PileType(), &types.GetType(0));
    // The list is changed without the tree or the page taking part, and the page's pointer must
    // still become null.
    types.RemoveAndFreeItem(&types.GetType(0));
    EXPECT_EQ(dlg->PileType(), nullptr);
    // With no type bound, storing and showing have nothing to work on, and validation passes so
    // that an empty page does not hold the user back.
    dlg->FormToData();
    dlg->DataToForm();
    EXPECT_TRUE(dlg->ValidateInput());
    // The tree did not take part in the direct removal, so it is rebuilt before nodes are looked
    // up again.
    actions_.RebuildTree();

    // The project root replaced by a copy (as after a report): the page edits the copy's type
    // of the same name.
    const std::string other = types.GetType(0).GetName();
    // Going to another node first makes the next selection a real change, which binds the page to
    // a type again.
    tree_.SelectNode(tree_.FindNode("Description"));
    tree_.SelectNode(tree_.FindChild(tree_.FindNode("Pile Types"), other));
    // The same page object is used again, so the dialog pointer from the start of the test remains
    // usable.
    ASSERT_EQ(input_->CurrentPage(), dlg);
    std::unique_ptr<TPLGlobals> copy = TPLGlobals::CreateCopy(core_.Project());
    input_->RebindToProject(copy.get());
    ASSERT_TRUE(dlg->PileType());
    // Types are matched by name across projects: the copy has its own objects, so the old pointer
    // would not do.
    EXPECT_EQ(dlg->PileType(), copy->BearingPileTypes->FindByName(other));
    // The copy is destroyed when the test body ends, so the page is first returned to the project
    // that lives on.
    input_->RebindToProject(core_.Project());
    EXPECT_EQ(dlg->PileType(), types.FindByName(other));
}
