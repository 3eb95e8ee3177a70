// The grid pages driven offscreen in the input editor on copies of the examples: positions pasted
// from the clipboard survive save and reopen, pile names after a paste, the pile-grid dialogs
// (limit, append, replace, edit all), the tension piles' locked loads, the foundation plan, the
// slope table keeping footings on their slopes, and the load page's ranges.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKTableGrid.h"
#include "MKUtils.h"
#include "PLAddMatrixDlg.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGridPageRules.h"
#include "PLGridPages.h"
#include "PLInputForm.h"
#include "PLLoadDlg.h"
#include "PLLoads.h"
#include "PLPilePropertiesTableDlg.h"
#include "PLPositionList.h"
#include "PLPositionsTableDlg.h"
#include "PLSlopeTableDlg.h"
#include "PLSoilTableDlg.h"
#include "PLNEN9997TableDlg.h"
#include "PLMaterialsTableRules.h"
#include "MKMatchMaterialDlg.h"
#include "PLGeometry1D.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilParameters.h"
#include "PLSlopes.h"
#include "PyloraQtTest.h"
#include "PyloraWindowsTest.h"
#include "PyloraLayoutCheck.h"
#include "PyloraTest.h"

PYLORA_QT_TEST_APPLICATION("pylora_gridpages_ui_tests");

namespace {

// A number as the program shows and takes it: with its decimal separator (the user's, a comma
// under a Dutch locale).
std::string Num(std::string Text)
{
    std::replace(Text.begin(), Text.end(), '.', GetDecimalSeparator());
    return Text;
}

class GridPages : public pylora::testing::TExampleProjectTest {
protected:
    GridPages() : TExampleProjectTest({"BearingPiles.pli", "ShallowFoundations.pli", "TensionPiles.pli"}) {}
    void SetUp() override
    {
        TExampleProjectTest::SetUp();
        RegisterGridPages();
    }
    // The input editor on the project, without the tree: the tests show its pages themselves.
    void Open(const char* Example)
    {
        delete input_;
        input_ = nullptr;
        ASSERT_TRUE(core_.OpenProject((root_ / Example).string()));
        input_ = new TPLInputForm;
        input_->SetProject(core_.Project());
        input_->resize(900, 500);
        input_->show();
    }
    // What the main window does before a save: the page checked and stored.
    bool Commit()
    {
        const bool valid = input_->ValidateInput();
        input_->FormToData();
        return valid;
    }
    template <class T> T* Page() { return dynamic_cast<T*>(input_->CurrentPage()); }
    static void Paste(TKTableDlg& Table, const std::string& Text, int Column, int Row)
    {
        QApplication::clipboard()->setText(QString::fromStdString(Text));
        Table.TableTopGrid()->clearSelection();
        Table.SetCurrentCell(Column, Row);
        Table.Paste();
    }
    // Types Text into an edit as the user would.
    static void Type(TNumEdit* Edit, const char* Text)
    {
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, QString::fromStdString(Num(Text)));
    }
};

} // namespace

TEST_F(GridPages, FiftyPastedPositionsSurviveSaveAndReopen)
{
    Open("BearingPiles.pli");
    input_->ShowPileProperties(TPLModel::BearingPiles);
    auto* page = Page<TPLPilePropertiesBPTableDlg>();
    ASSERT_TRUE(page);
    std::string text;
    for (int i = 1; i <= 50; ++i)
        text += std::to_string(i) + "\t" + std::to_string(i * 1.5) + "\t" + std::to_string(100 - i) + "\t-0.5\t0\t" +
                std::to_string(400 + i) + "\t300\r\n";
    Paste(*page, text, 1, 1);
    EXPECT_EQ(page->Grid().RowCount(), 50);
    ASSERT_TRUE(Commit()) << (boxes_.Messages().empty() ? "" : boxes_.Messages().front());
    EXPECT_TRUE(core_.IsProjectModified());
    ASSERT_TRUE(Commit()) << (boxes_.Messages().empty() ? "" : boxes_.Messages().front());
    ASSERT_TRUE(core_.SaveProject());

    Open("BearingPiles.pli");
    const TPLPositionPilesList& plan = *core_.Project()->BearingPilePositions;
    ASSERT_EQ(plan.Count(), 50);
    EXPECT_EQ(plan.GetPosition(49).GetName(), "50");
    EXPECT_DOUBLE_EQ(plan.GetPosition(49).X, 75.0);
    EXPECT_DOUBLE_EQ(plan.GetPosition(49).Y, 50.0);
    EXPECT_DOUBLE_EQ(plan.GetPosition(0).PileHeadLevel, -0.5);
    EXPECT_DOUBLE_EQ(plan.GetPosition(9).DesignLoadULS, 410.0);
    EXPECT_TRUE(boxes_.Requests.empty());
}

TEST_F(GridPages, PastedAndTypedPileNamesBecomeDistinctNumbers)
{
    Open("BearingPiles.pli");
    input_->ShowPileProperties(TPLModel::BearingPiles);
    auto* page = Page<TPLPilePropertiesBPTableDlg>();
    ASSERT_TRUE(page);
    const int rows = page->Grid().RowCount();
    ASSERT_GE(rows, 1);
    page->SetCurrentCell(1, rows);
    page->AddRow();
    Paste(*page, "1\t1\t1\t0\t0\t1\t1\n1\t2\t2\t0\t0\t1\t1\n1\t3\t3\t0\t0\t1\t1\n", 1, rows + 1);
    ASSERT_EQ(page->Grid().RowCount(), rows + 3);
    std::set<std::string> names;
    for (int r = 1; r <= page->Grid().RowCount(); ++r)
        names.insert(page->Grid().Cell(1, r));
    EXPECT_EQ(static_cast<int>(names.size()), rows + 3);

    // A name typed as text becomes a number no other row has.
    QAbstractItemModel* m = page->TableTopGrid()->model();
    m->setData(m->index(rows, 0), "A", Qt::EditRole);
    int id = 0;
    EXPECT_TRUE(TryStrToInt(page->Grid().Cell(1, rows + 1), id));
    names.clear();
    for (int r = 1; r <= page->Grid().RowCount(); ++r)
        names.insert(page->Grid().Cell(1, r));
    EXPECT_EQ(static_cast<int>(names.size()), rows + 3);
}

TEST_F(GridPages, ThePileGridDialogAppendsReplacesAndRefusesTooManyPiles)
{
    Open("BearingPiles.pli");
    TPLPositionPilesList& plan = *core_.Project()->BearingPilePositions;
    plan.FreeAllItems();
    input_->ShowPileProperties(TPLModel::BearingPiles);
    auto* page = Page<TPLPilePropertiesBPTableDlg>();
    ASSERT_TRUE(page);
    ASSERT_EQ(plan.Count(), 1); // an empty table shows one pile beside the CPTs
    EXPECT_EQ(plan.GetPosition(0).GetName(), "1");
    EXPECT_DOUBLE_EQ(plan.GetPosition(0).X, core_.Project()->Profiles->GetMinCPTX() - 5);
    page->AddRow();
    Paste(*page, "2\t1\t0\t-1\t0\t0\t0\n", 1, 2);

    int asked = 0;
    auto answer = [&](int NX, int NY, bool Replace) {
        page->RunDialog = [&, NX, NY, Replace](TPLAddMatrixDlg& d) {
            ++asked;
            d.show();
            EXPECT_EQ(d.windowTitle().toStdString(), "Pile Grid");
            Type(d.StartXNumEdit, "10");
            Type(d.StartYNumEdit, "20");
            Type(d.DistanceXNumEdit, "2");
            Type(d.DistanceYNumEdit, "1.5");
            Type(d.NumberXNumEdit, std::to_string(NX).c_str());
            Type(d.NumberYNumEdit, std::to_string(NY).c_str());
            d.ReplaceCheckBox->setChecked(Replace);
            d.OkButton()->setFocus();
            d.OkButtonClick();
            return d.result();
        };
    };
    answer(10, 20, false);
    page->GeneratePileGridButtonClick();
    EXPECT_EQ(boxes_.Messages(), std::vector<std::string>{"Too many piles! The maximum number of piles allowed is 200."});
    EXPECT_EQ(plan.Count(), 2);

    // The grid proposes the last row's values, wherever the current cell stands.
    page->SetCurrentCell(1, 1);
    ASSERT_NE(plan.GetPosition(0).PileHeadLevel, -1);
    answer(3, 2, false);
    page->GeneratePileGridButtonClick();
    ASSERT_EQ(plan.Count(), 8);
    EXPECT_EQ(page->Grid().RowCount(), 8);
    EXPECT_EQ(plan.GetPosition(2).GetName(), "3");
    EXPECT_DOUBLE_EQ(plan.GetPosition(3).Y, 21.5);
    EXPECT_DOUBLE_EQ(plan.GetPosition(7).X, 14);
    EXPECT_DOUBLE_EQ(plan.GetPosition(7).PileHeadLevel, -1); // the last row's head level
    // The settings went to the project's ".plm" file.
    TPLAddMatrix stored;
    std::string error;
    stored.ReadSettings((root_ / "BearingPiles").string(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(stored.NumberX, 3);
    EXPECT_DOUBLE_EQ(stored.DistanceY, 1.5);

    answer(3, 2, true);
    page->GeneratePileGridButtonClick();
    ASSERT_EQ(plan.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(plan.GetPosition(i).GetName(), std::to_string(i + 1));
    answer(1, 1, false);
    page->GeneratePileGridButtonClick();
    ASSERT_EQ(plan.Count(), 7);

    // Edit all: the properties only, for every pile.
    page->RunDialog = [&](TPLAddMatrixDlg& d) {
        d.show();
        EXPECT_EQ(d.windowTitle().toStdString(), "Edit properties for all positions");
        EXPECT_FALSE(d.NumberXNumEdit->isVisible());
        Type(d.PileHeadNumEdit, "-3.25");
        Type(d.Fsd1NumEdit, "750");
        d.OkButton()->setFocus();
        d.OkButtonClick();
        return d.result();
    };
    page->PilepropertiesButtonClick();
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(plan.GetPosition(i).PileHeadLevel, -3.25);
        EXPECT_DOUBLE_EQ(plan.GetPosition(i).DesignLoadULS, 750);
    }
    EXPECT_FALSE(page->Settings().Replace); // edit-all leaves the grid's own choice
}

// A row emptied with Cut, or a blank row, is dropped before the checks: the other piles are
// stored as they stand, and no "Empty cells" message keeps the page. A value typed out of its
// range is named and kept; the page does not store it.
TEST_F(GridPages, BlankAndCutRowsAreDroppedAndOutOfRangeCellsNamed)
{
    for (const char* example : {"BearingPiles.pli", "TensionPiles.pli"}) {
        SCOPED_TRACE(example);
        Open(example);
        const bool tension = std::string(example) == "TensionPiles.pli";
        input_->ShowPileProperties(tension ? TPLModel::TensionPiles : TPLModel::BearingPiles);
        auto* page = Page<TPLPilePropertiesTableBase>();
        ASSERT_TRUE(page);
        TPLPositionPilesList& plan = *page->Positions();
        const int count = plan.Count();
        ASSERT_GE(count, 3);
        const std::string third = plan.GetPosition(2).GetName();
        const double lastX = plan.GetPosition(count - 1).X;

        // The second row cut with the keyboard: every cell of the row selected, then Ctrl+X.
        QTableView* view = page->TableTopGrid();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(1, 0));
        view->selectionModel()->select(QItemSelection(view->model()->index(1, 0),
                                                      view->model()->index(1, view->model()->columnCount() - 1)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Trim(page->Grid().Cell(bpName, 2)), "");
        EXPECT_EQ(Trim(page->Grid().Cell(bpX, 2)), "");
        // A blank row at the end, as a paste of empty fields leaves it.
        page->Grid().InsertRow(page->Grid().RowCount() + 1);
        boxes_.Requests.clear();
        ASSERT_TRUE(Commit()) << (boxes_.Messages().empty() ? "" : boxes_.Messages().front());
        EXPECT_TRUE(boxes_.Requests.empty());
        ASSERT_EQ(plan.Count(), count - 1);
        EXPECT_EQ(plan.GetPosition(1).GetName(), third);
        EXPECT_DOUBLE_EQ(plan.GetPosition(count - 2).X, lastX);
        EXPECT_EQ(page->Grid().RowCount(), count - 1);

        // A head level of 2000 m typed into the first row: named, kept, and not stored.
        const double head = plan.GetPosition(0).PileHeadLevel;
        const std::string held = page->Grid().Cell(bpPileHead, 1);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, bpPileHead - 1));
        QTest::keyClick(view, Qt::Key_F2);
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "2000");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(page->Grid().Cell(bpPileHead, 1), "2000");
        ASSERT_EQ(boxes_.Messages().size(), 1u);
        EXPECT_NE(boxes_.Messages().front().find(
                      "The value 2000 in column \"Pile head level\" row 1 lies outside the range"),
                  std::string::npos)
            << boxes_.Messages().front();
        EXPECT_FALSE(Commit());
        EXPECT_EQ(page->Grid().Cell(bpPileHead, 1), "2000");
        EXPECT_DOUBLE_EQ(plan.GetPosition(0).PileHeadLevel, head);
        // Escape in the refused cell puts back what it held; the table is whole again.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, bpPileHead - 1));
        QTest::keyClick(view, Qt::Key_Escape);
        EXPECT_EQ(page->Grid().Cell(bpPileHead, 1), held);
        boxes_.Requests.clear();
        EXPECT_TRUE(Commit()) << (boxes_.Messages().empty() ? "" : boxes_.Messages().front());
        EXPECT_DOUBLE_EQ(plan.GetPosition(0).PileHeadLevel, head);
    }
}

// A pile-grid settings file the page cannot take is reported with its reason when the page
// reads it; the grid then starts from the defaults.
TEST_F(GridPages, ARefusedPileGridSettingsFileIsReported)
{
    std::ofstream(root_ / "BearingPiles.plm", std::ios::binary)
        << "[Matrix settings]\r\n       10.00 : StartX\r\n       20.00 : StartY\r\n        2.00 : DistanceX\r\n"
           "        1.50 : DistanceY\r\n           0 : NumberX\r\n";
    Open("BearingPiles.pli");
    boxes_.Requests.clear();
    input_->ShowPileProperties(TPLModel::BearingPiles);
    auto* page = Page<TPLPilePropertiesBPTableDlg>();
    ASSERT_TRUE(page);
    ASSERT_EQ(boxes_.Requests.size(), 1u);
    EXPECT_EQ(boxes_.Requests[0].DlgType, TMsgDlgType::mtWarning);
    const std::string& text = boxes_.Requests[0].Msg;
    EXPECT_EQ(text.rfind("The pile grid settings could not be read:\r", 0), 0u) << text;
    EXPECT_NE(text.find("line 6"), std::string::npos) << text;
    EXPECT_EQ(page->Settings().NumberX, 1);
    EXPECT_DOUBLE_EQ(page->Settings().DistanceX, 1.0);
}

// The pile tables show every column at the editor's usual size; a narrower editor scrolls them.
TEST_F(GridPages, PileTablesShowEveryColumnAtTheUsualSize)
{
    for (const auto& [example, kind] : {std::pair{"BearingPiles.pli", 0}, std::pair{"TensionPiles.pli", 1}}) {
        Open(example);
        input_->ShowPileProperties(ModelFromDigit(kind));
        QCoreApplication::processEvents();
        auto* page = Page<TKTableDlg>();
        ASSERT_TRUE(page) << example;
        EXPECT_EQ(pylora::testing::TablesWithHiddenColumns(*input_), std::vector<std::string>{}) << example;
        EXPECT_EQ(pylora::testing::ClippedControls(*input_), std::vector<std::string>{}) << example;
    }
}

TEST_F(GridPages, TensionPilesLockTheirLoadsWithoutAlternatingLoads)
{
    Open("TensionPiles.pli");
    input_->ShowPileProperties(TPLModel::TensionPiles);
    auto* page = Page<TPLPilePropertiesTPCURTableDlg>();
    ASSERT_TRUE(page);
    ASSERT_GE(page->Grid().RowCount(), 1);
    QAbstractItemModel* m = page->TableTopGrid()->model();
    m->setData(m->index(0, tpAlternating - 1), "No", Qt::EditRole);
    EXPECT_FALSE(m->flags(m->index(0, tpMaxForce - 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, tpMinForce - 1)) & Qt::ItemIsEditable);
    m->setData(m->index(0, tpAlternating - 1), "Yes", Qt::EditRole);
    EXPECT_TRUE(m->flags(m->index(0, tpMaxForce - 1)) & Qt::ItemIsEditable);

    page->RunDialog = [&](TPLAddMatrixDlg& d) {
        d.show();
        EXPECT_EQ(d.windowTitle().toStdString(), "Pile Grid Tension Piles (EC7-NL)");
        EXPECT_TRUE(d.RepresentativeLoadsGroupBox->isEnabled());
        d.UseAlternatingLoadsCheckBox->setChecked(false);
        EXPECT_FALSE(d.RepresentativeLoadsGroupBox->isEnabled());
        return int(QDialog::Rejected);
    };
    const int before = core_.Project()->TensionPilePositions->Count();
    page->GeneratePileGridButtonClick();
    EXPECT_EQ(core_.Project()->TensionPilePositions->Count(), before);
}

TEST_F(GridPages, TheFoundationPlanAndItsSlopes)
{
    Open("ShallowFoundations.pli");
    TPLGlobals& p = *core_.Project();
    // Three slopes through the slope page.
    input_->ShowSlopes();
    auto* slopes = Page<TPLSlopeTableDlg>();
    ASSERT_TRUE(slopes);
    ASSERT_EQ(slopes->Grid().RowCount(), 0);
    slopes->AddRow();
    EXPECT_EQ(slopes->Grid().Cell(slName, 1), "New Slope");
    EXPECT_EQ(slopes->Grid().Cell(slHeight, 1), Num("0.00"));
    slopes->AddRow();
    EXPECT_EQ(slopes->Grid().Cell(slName, 2), "New Slope (1)");
    slopes->AddRow();
    ASSERT_TRUE(Commit());
    ASSERT_EQ(p.Slopes->Count(), 3);

    // Every footing near the second slope but the first, which is near the third.
    TPLPositionSFList& plan = *p.ShallowFoundationPositions;
    ASSERT_GE(plan.Count(), 2);
    for (int i = 0; i < plan.Count(); ++i)
        plan.GetPosition(i).SlopeNumber = i == 0 ? 2 : 1;
    input_->ShowFoundationPlan();
    auto* page = Page<TPLPositionsTableDlg>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Grid().Cell(fpSlope, 1), "New Slope (2)");
    EXPECT_EQ(page->Grid().Cell(fpSlope, 2), "New Slope (1)");
    // An empty number is refused and the plan stays.
    page->Grid().SetCell(fpY, 2, "");
    EXPECT_FALSE(Commit());
    EXPECT_EQ(boxes_.Messages().back(), "Empty cells are not allowed.");
    page->DataToForm();
    ASSERT_TRUE(Commit());

    // The slope that was second goes: its footings lose it, the others keep theirs.
    input_->ShowSlopes();
    slopes->SetCurrentCell(slName, 2);
    slopes->TableTopGrid()->clearSelection();
    slopes->DeleteRows();
    boxes_.Requests.clear();
    ASSERT_TRUE(Commit());
    ASSERT_EQ(p.Slopes->Count(), 2);
    EXPECT_EQ(plan.GetPosition(0).GetSlope()->GetName(), "New Slope (2)");
    EXPECT_EQ(plan.GetPosition(1).SlopeNumber, -1);
    ASSERT_FALSE(boxes_.Messages().empty());
    EXPECT_NE(boxes_.Messages().front().find("Slope \"New Slope (1)\" was deleted"), std::string::npos);

    ASSERT_TRUE(core_.SaveProject());
    Open("ShallowFoundations.pli");
    const TPLPositionSFList& again = *core_.Project()->ShallowFoundationPositions;
    ASSERT_EQ(core_.Project()->Slopes->Count(), 2);
    ASSERT_TRUE(again.GetPosition(0).GetSlope());
    EXPECT_EQ(again.GetPosition(0).GetSlope()->GetName(), "New Slope (2)");
    EXPECT_EQ(again.GetPosition(1).GetSlope(), nullptr);
}

TEST_F(GridPages, TheLoadPageRefusesValuesOutOfRange)
{
    Open("ShallowFoundations.pli");
    TPLLoadList& loads = *core_.Project()->Loads;
    ASSERT_GE(loads.Count(), 1);
    loads.AddNew(-1);
    TPLLoad& fresh = loads.GetLoad(loads.Count() - 1);
    input_->ShowLoad(&fresh);
    auto* page = Page<TPLLoadDlg>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->windowTitle().toStdString(), fresh.GetName());
    EXPECT_EQ(page->KappaNumEdit->text().toStdString(), Num("90.00"));
    EXPECT_EQ(page->Fsvd1NumEdit->text().toStdString(), Num("0.00"));

    struct Case {
        TNumEdit* Edit;
        const char* Text;
        bool Valid;
    };
    const Case cases[] = {{page->KappaNumEdit, "95", false},       {page->KappaNumEdit, "90", true},
                          {page->Fsvd1NumEdit, "10000001", false}, {page->Fsvd1NumEdit, "10000000", true},
                          {page->El2NumEdit, "-100.5", false},     {page->Eh1NumEdit, "-12.5", true}};
    for (const Case& c : cases) {
        boxes_.Requests.clear();
        Type(c.Edit, c.Text);
        EXPECT_EQ(page->ValidateInput(), c.Valid) << c.Text;
        // A value beyond the range takes the bound, and the page says so.
        EXPECT_EQ(boxes_.Requests.size(), c.Valid ? 0u : 1u) << c.Text;
        if (!c.Valid && !boxes_.Requests.empty()) {
            EXPECT_NE(boxes_.Messages().front().find("has been changed to"), std::string::npos)
                << boxes_.Messages().front();
        }
        // The gesture is over (the event loop runs between a person's gestures).
        QCoreApplication::processEvents();
    }
    // Choosing another load stores the values into the first one.
    input_->FormToData();
    input_->ShowLoad(&loads.GetLoad(0));
    EXPECT_DOUBLE_EQ(fresh.VerticalLoadULS, 10000000);
    EXPECT_DOUBLE_EQ(fresh.EccentricityToFoundationLevelULS, -12.5);
    EXPECT_DOUBLE_EQ(fresh.AngleOfLoad, 90);
    EXPECT_EQ(page->Load(), &loads.GetLoad(0));
}

TEST_F(GridPages, TheMaterialsTableGuardsUsedAndStandardMaterials)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    input_->ShowMaterials();
    auto* page = Page<TPLSoilTableDlg>();
    ASSERT_TRUE(page);
    const TKTableGrid& g = page->Grid();
    const int name = page->ColumnOf("SoilName");
    ASSERT_GT(g.RowCount(), 2);
    EXPECT_EQ(page->FilterModule(), 8); // bearing piles

    // A material the first profile uses, and its row.
    TPLGeometry1D& first = *p.Profiles->GetProfile(0);
    ASSERT_GT(first.GetLayerCount(), 0);
    const std::string used = first.GetMaterialName(0);
    int usedRow = 0;
    for (int r = 1; r <= g.RowCount(); ++r)
        if (g.Cell(name, r) == used)
            usedRow = r;
    ASSERT_GT(usedRow, 0) << used;
    page->TableTopGrid()->clearSelection();
    page->SetCurrentCell(name, usedRow);
    const int rows = g.RowCount();
    if (!page->SelectionHasStandardMaterial()) {
        page->DeleteRows();
        EXPECT_EQ(g.RowCount(), rows);
        ASSERT_FALSE(boxes_.Messages().empty());
        EXPECT_NE(boxes_.Messages().back().find("Material '" + used + "' is in use by"), std::string::npos);
    } else {
        EXPECT_FALSE(page->DeleteRowAction()->isEnabled());
    }

    // A new material: renamed, then its soil type changed; the profiles' layers follow a rename.
    page->SetCurrentCell(name, g.RowCount());
    page->AddRow();
    const int added = g.RowCount();
    QAbstractItemModel* m = page->TableTopGrid()->model();
    m->setData(m->index(added - 1, name - 1), "Site clay", Qt::EditRole);
    m->setData(m->index(added - 1, page->ColumnOf("SoilSoilType") - 1), "Clay", Qt::EditRole);
    EXPECT_EQ(g.Cell(page->ColumnOf("SoilDiameterD50"), added), "N.A.");
    ASSERT_TRUE(Commit());
    ASSERT_TRUE(p.SoilList->FindSoil("Site clay"));
    EXPECT_EQ(p.SoilList->FindSoil("Site clay")->SoilSoilType, 3);
    first.SetLayerCount(std::max(first.GetLayerCount(), 1));
    first.SetMaterialName(0, "Site clay");
    page->DataToForm();
    int row = 0;
    for (int r = 1; r <= g.RowCount(); ++r)
        if (g.Cell(name, r) == "Site clay")
            row = r;
    ASSERT_GT(row, 0);
    m->setData(m->index(row - 1, name - 1), "Dike clay", Qt::EditRole);
    ASSERT_TRUE(Commit());
    EXPECT_EQ(first.GetMaterialName(0), "Dike clay");
    EXPECT_TRUE(p.SoilList->FindSoil("Dike clay"));
    EXPECT_FALSE(p.SoilList->FindSoil("Site clay"));

    // Only the used materials: nothing can be added, removed or taken from the NEN table.
    page->UsedMaterialsRadio->setChecked(true);
    EXPECT_EQ(page->ShowMode(), 1);
    int shown = 0;
    for (int r = 1; r <= g.RowCount(); ++r)
        if (!page->TableTopGrid()->isRowHidden(r - 1)) {
            ++shown;
            EXPECT_GT(CountProfilesUsing(p.Profiles.get(), g.Cell(name, r)), 0) << g.Cell(name, r);
        }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, rows + 1);
    EXPECT_FALSE(page->AddRowAction()->isEnabled());
    EXPECT_FALSE(page->PasteAction()->isEnabled());
    EXPECT_FALSE(page->DeleteRowAction()->isEnabled());
    EXPECT_FALSE(page->NEN9997Button->isEnabled());
    page->AllMaterialsRadio->setChecked(true);
    EXPECT_TRUE(page->NEN9997Button->isEnabled());
    EXPECT_TRUE(p.SoilList->FindSoil("Dike clay")); // the hidden rows were not lost
}

TEST_F(GridPages, TheNENTableAddsTheSelectedRows)
{
    Open("ShallowFoundations.pli");
    TPLGlobals& p = *core_.Project();
    input_->ShowMaterials();
    auto* page = Page<TPLSoilTableDlg>();
    ASSERT_TRUE(page);
    bool shown = false;
    page->RunDialog = [&](TPLNEN9997TableDlg& d) {
        d.show();
        shown = true;
        EXPECT_EQ(d.windowTitle().toStdString(), "NEN 9997-1 Table 2.b");
        EXPECT_EQ(d.Grid().RowCount(), 26);
        EXPECT_FALSE(d.TableTopGrid()->isColumnHidden(6)); // c [kPa]: shallow foundations
        EXPECT_EQ(d.Grid().Cell(1, 15), "Loam");
        EXPECT_EQ(d.Grid().Cell(2, 15), "very sandy");
        d.SelectRows({7});
        d.InvertSelectionItemClick();
        EXPECT_EQ(d.SelectedRows().size(), 25u);
        d.SelectAllItemClick();
        EXPECT_EQ(d.SelectedRows().size(), 26u);
        d.SelectRows({15, 7});
        d.OkButtonClick();
        return d.result();
    };
    const bool hadSand = p.SoilList->FindSoil("Sand, clean, loose") != nullptr;
    page->NEN9997ButtonClick();
    ASSERT_TRUE(shown);
    const TKSoil* loam = p.SoilList->FindSoil("Loam, ve san, stiff (1)");
    ASSERT_TRUE(loam); // the standard material of that name exists already
    EXPECT_EQ(loam->SoilSoilType, 6);
    EXPECT_EQ(loam->SoilColor, 0x74B67D);
    EXPECT_TRUE(p.SoilList->FindSoil(hadSand ? "Sand, clean, loose (1)" : "Sand, clean, loose"));
    // The table shows them at once.
    bool listed = false;
    for (int r = 1; r <= page->Grid().RowCount(); ++r)
        listed = listed || page->Grid().Cell(page->ColumnOf("SoilName"), r) == "Loam, ve san, stiff (1)";
    EXPECT_TRUE(listed);
}

// Mouse selection in the NEN table: Ctrl toggles a row and makes it the anchor, Shift selects
// the rows from the anchor to the clicked row and nothing else, in either direction.
TEST_F(GridPages, TheNENTableSelectsByClickCtrlAndShiftFromTheAnchor)
{
    Open("BearingPiles.pli");
    TPLNEN9997TableDlg d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QTableView* view = d.TableTopGrid();
    auto click = [&](int Row, Qt::KeyboardModifiers Modifiers) {
        view->scrollTo(view->model()->index(Row - 1, 1));
        const QRect cell = view->visualRect(view->model()->index(Row - 1, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Modifiers, cell.center());
    };
    auto range = [](int From, int To) {
        std::vector<int> rows;
        for (int r = From; r <= To; ++r)
            rows.push_back(r);
        return rows;
    };
    click(5, Qt::NoModifier);
    click(8, Qt::ShiftModifier);
    EXPECT_EQ(d.SelectedRows(), range(5, 8));
    click(3, Qt::ControlModifier);
    click(10, Qt::ControlModifier);
    EXPECT_EQ(d.SelectedRows(), (std::vector<int>{3, 5, 6, 7, 8, 10}));
    click(20, Qt::ShiftModifier);
    EXPECT_EQ(d.SelectedRows(), range(10, 20));
    click(2, Qt::ShiftModifier); // above the anchor: the same rule
    EXPECT_EQ(d.SelectedRows(), range(2, 10));
    click(6, Qt::ControlModifier); // toggled off, and the anchor
    EXPECT_EQ(d.SelectedRows(), (std::vector<int>{2, 3, 4, 5, 7, 8, 9, 10}));
    click(4, Qt::ShiftModifier);
    EXPECT_EQ(d.SelectedRows(), range(4, 6));
    click(12, Qt::NoModifier);
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{12});
}

TEST_F(GridPages, ResettingTheStandardMaterialsTakesTheModelsColumnOfTheTable)
{
    // The table's two value columns, and a standard material whose unit weight differs in them.
    TKSoilList firstColumn, secondColumn;
    TKSoilNenTableHelper::AddTableSoils(firstColumn, true);
    TKSoilNenTableHelper::AddTableSoils(secondColumn, false);
    std::string material;
    for (int i = 0; i < firstColumn.Count() && material.empty(); ++i) {
        const TKSoil& s = firstColumn.GetSoil(i);
        const TKSoil* other = secondColumn.FindSoil(s.GetName());
        if (other && other->SoilGamDry != s.SoilGamDry)
            material = s.GetName();
    }
    ASSERT_FALSE(material.empty());

    struct Case {
        const char* Example;
        const TKSoilList& Expected;
    } const cases[] = {{"BearingPiles.pli", secondColumn}, {"TensionPiles.pli", firstColumn},
                       {"ShallowFoundations.pli", firstColumn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Example);
        Open(c.Example);
        TKSoilList& soils = *core_.Project()->SoilList;
        input_->ShowMaterials();
        auto* page = Page<TPLSoilTableDlg>();
        ASSERT_TRUE(page);
        ASSERT_TRUE(soils.FindSoil(material));
        soils.FindSoil(material)->SoilGamDry = 1.5;
        page->DataToForm();

        boxes_.Answers = {mrNo};
        page->AdaptMaterialsForModelButton->click();
        ASSERT_EQ(boxes_.Requests.size(), 1u);
        EXPECT_EQ(boxes_.Messages().back(), "This will change the parameter values of all the standard materials.\r\r"
                                            "Are you sure you want to continue?");
        EXPECT_EQ(soils.FindSoil(material)->SoilGamDry, 1.5) << "declined";

        boxes_.Answers = {mrYes};
        page->AdaptMaterialsForModelButton->click();
        EXPECT_DOUBLE_EQ(soils.FindSoil(material)->SoilGamDry, c.Expected.FindSoil(material)->SoilGamDry);
        boxes_.Requests.clear();
    }
}

TEST_F(GridPages, TheMaterialsTableStoresInPlaceAndRefusesAWrongRowWhole)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    TKSoilList& soils = *p.SoilList;
    ASSERT_EQ(soils.GetSoil(0).GetName(), "Undetermined"); // the examples hold it first
    TKSoil* first = soils.AddNewSoil(-1);
    first->SetName("Site clay");
    first->SoilSoilType = 3;
    first->SoilCp = 123.0; // a parameter the table does not show
    input_->ShowMaterials();
    auto* page = Page<TPLSoilTableDlg>();
    ASSERT_TRUE(page);
    // Showing and leaving the page changes nothing in the collection, not even its order.
    const std::string before = soils.WriteToText(TKSoilList::GetSoilVersion());
    ASSERT_TRUE(Commit());
    EXPECT_EQ(soils.WriteToText(TKSoilList::GetSoilVersion()), before);

    const TKTableGrid& g = page->Grid();
    const int name = page->ColumnOf("SoilName"), phi = page->ColumnOf("SoilPhi"), type = page->ColumnOf("SoilSoilType");
    auto rowOf = [&](const std::string& Name) {
        for (int r = 1; r <= g.RowCount(); ++r)
            if (g.Cell(name, r) == Name)
                return r;
        return 0;
    };
    for (int r = 1; r <= g.RowCount(); ++r)
        EXPECT_NE(g.Cell(name, r), "Undetermined");
    // Each column has the kind of its own parameter, though the columns were first built for
    // another set of parameters.
    for (const std::string& n : page->ParameterNames()) {
        const TParameterValueType kind = SoilParameters().GetValueType(n);
        const TKTableColumn& column = g.Column(page->ColumnOf(n));
        EXPECT_EQ(column.ControlType == TKControlType::Check, kind == ptBoolean) << n;
        EXPECT_EQ(!column.ComboItems.empty(), kind == ptEnumeration || n == "SoilStressTableName") << n;
    }
    const int clay = rowOf("Site clay");
    ASSERT_GT(clay, 0);
    EXPECT_EQ(g.Cell(page->ColumnOf("SoilDiameterD50"), clay), "N.A.");
    EXPECT_TRUE(g.IsCellEditable(name, clay));

    // A soil type the table does not offer refuses the whole table: nothing of it is stored.
    page->Grid().SetCell(phi, clay, Num("31"));
    const int other = clay == 1 ? 2 : 1;
    page->Grid().SetCell(type, other, "");
    EXPECT_FALSE(Commit());
    ASSERT_FALSE(boxes_.Messages().empty());
    EXPECT_EQ(boxes_.Messages().back(), "Empty soiltype is not allowed.(row " + std::to_string(other) + ")");
    EXPECT_NE(soils.FindSoil("Site clay")->SoilPhi, 31.0);

    // Mended, stored in place: the hidden parameter stays; a deleted row's material goes.
    page->Grid().SetCell(type, other, "Sand");
    ASSERT_TRUE(Commit());
    EXPECT_DOUBLE_EQ(soils.FindSoil("Site clay")->SoilPhi, 31.0);
    EXPECT_DOUBLE_EQ(soils.FindSoil("Site clay")->SoilCp, 123.0);
    // With a standard material in the selection, not even the user's own one goes.
    QTableView* view = page->TableTopGrid();
    const int rows = g.RowCount();
    for (int r : {rowOf("Site clay"), other}) {
        ASSERT_FALSE(g.IsCellEditable(name, other));
        view->selectionModel()->select(view->model()->index(r - 1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    page->UpdateToolButtons();
    EXPECT_TRUE(page->SelectionHasStandardMaterial());
    EXPECT_FALSE(page->DeleteRowAction()->isEnabled());
    EXPECT_FALSE(page->CutAction()->isEnabled());
    page->DeleteRows();
    EXPECT_EQ(g.RowCount(), rows);
    view->clearSelection();
    page->SetCurrentCell(name, rowOf("Site clay"));
    page->UpdateToolButtons();
    EXPECT_TRUE(page->DeleteRowAction()->isEnabled());
    page->DeleteRows();
    ASSERT_TRUE(Commit());
    EXPECT_FALSE(soils.FindSoil("Site clay"));
    EXPECT_EQ(soils.GetSoil(0).GetName(), TKSoilList::UndeterminedSoilName()) << "it keeps its place";
}

TEST_F(GridPages, TheMaterialsTableCopiesWholeMaterialsAndMatchesOne)
{
    Open("ShallowFoundations.pli");
    TPLGlobals& p = *core_.Project();
    input_->ShowMaterials();
    auto* page = Page<TPLSoilTableDlg>();
    ASSERT_TRUE(page);
    const TKTableGrid& g = page->Grid();
    const int name = page->ColumnOf("SoilName");
    ASSERT_GT(g.RowCount(), 1);
    const std::string copied = g.Cell(name, 1);
    const int rows = g.RowCount();

    // A whole row copies as a soil collection and pastes as a new material with a unique name.
    QTableView* view = page->TableTopGrid();
    view->clearSelection();
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page->CopyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString().rfind("[SOIL COLLECTION]", 0), 0u);
    view->clearSelection();
    page->SetCurrentCell(page->ColumnOf("SoilPhi"), 1);
    page->PasteAction()->trigger();
    ASSERT_EQ(g.RowCount(), rows + 1);
    EXPECT_EQ(g.Cell(name, rows + 1), copied + " (1)");
    ASSERT_TRUE(p.SoilList->FindSoil(copied + " (1)"));
    EXPECT_TRUE(g.IsCellEditable(name, rows + 1)); // a copy of a standard material is the user's own

    // "Match material" on the copy: the table's values copied into its row.
    bool asked = false;
    page->RunMatchDialog = [&](TKMatchMaterialDlg& Match) {
        asked = true;
        Match.show();
        Match.CopyParametersRadioButton->setChecked(true);
        Match.OkButtonClick();
        return int(QDialog::Accepted);
    };
    p.SoilList->FindSoil(copied + " (1)")->SoilPhi = 0.5;
    page->DataToForm();
    int row = 0;
    for (int r = 1; r <= g.RowCount(); ++r)
        if (g.Cell(name, r) == copied + " (1)")
            row = r;
    ASSERT_GT(row, 0);
    page->SetCurrentCell(name, row);
    page->MatchMaterialToolButton()->trigger();
    EXPECT_TRUE(asked);
    EXPECT_GT(p.SoilList->FindSoil(copied + " (1)")->SoilPhi, 0.5);
}

TEST_F(GridPages, ThePileGridDialogWithoutProfiles)
{
    TPLGeometry1DWithCPTList none;
    TPLAddMatrix s;
    s.UseRelative = true;
    s.RelativeProfile = "Gone";
    TPLAddMatrixDlg d(nullptr, &none, true, 0, &s);
    d.show();
    EXPECT_EQ(d.RelativeProfileComboBox->currentText().toStdString(), "None");
    EXPECT_FALSE(d.UseRelativeCheckBox->isEnabled());
    EXPECT_FALSE(d.UseRelativeCheckBox->isChecked());
    EXPECT_EQ(d.GetSettings().RelativeProfile, "None");
    EXPECT_EQ(d.InfoCoordinatesEdit->text().toStdString(), "");
    // Pile counts are whole numbers within 1 .. 200.
    d.SetNumberX(500);
    EXPECT_EQ(d.GetNumberX(), 200);
}
