// The profile's layer table offscreen: showing a profile, the order checks with their messages,
// adding, inserting and deleting rows, editing cells and dropping materials.
#include <string>
#include <vector>

#include <QAction>
#include <QItemSelectionModel>
#include <QTabBar>
#include <QTableView>

#include "MKGeometry1DTableDlg.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "PyloraQtTest.h"
#include "SiteDataUiTestSupport.h"

// Exercises the layer table as a user would, by editing cells through the Qt model, triggering its
// actions and dropping materials, and checks the grid, the profile and the callbacks. The grid is
// a copy of the profile: DataToForm fills it, and edits reach the profile through FormToData, or
// immediately when ApplyEditsToProfile is set. The callbacks report changes in either case. Grid
// rows and columns count from 1, whereas layer and boundary indices in the profile and the
// callbacks count from 0, so row 3 is layer 2.
PYLORA_QT_TEST_APPLICATION("pylora_sitedata_ui_tests");

namespace {

using sitedataui::AddSoils;
using sitedataui::ThreeLayers;

// Each test starts with a shown table of three layers: Sand, Clay from -2 and Peat from -5, with
// the bottom at -10. Callbacks are attached in the tests, after the table is filled, so the
// initial fill isn't recorded.
class Geometry1DTableDlgTest : public sitedataui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        AddSoils(soils);
        ThreeLayers(profile);
        profile.SoilList = &soils;
        table = std::make_unique<TKGeometry1DTableDlg>();
        table->SetSoilList(&soils);
        table->SetProfile(&profile);
        table->resize(420, 300);
        sitedataui::Show(*table);
        table->DataToForm();
    }
    // The table holds pointers to the fixture's profile and soils, so it is destroyed before the
    // base class cleans up.
    void TearDown() override
    {
        table.reset();
        WindowTest::TearDown();
    }
    std::string Cell(int column, int row) const { return table->Grid().Cell(column, row); }
    // Writes through the model with the edit role, the route a cell editor takes, so the table
    // handles the text as user input. The model counts from 0, hence the subtraction: row 3
    // becomes model row 2.
    void Edit(int column, int row, const std::string& text)
    {
        QAbstractItemModel* model = table->TableTopGrid()->model();
        model->setData(model->index(row - 1, column - 1), QString::fromStdString(text), Qt::EditRole);
    }

    TKSoilList soils;
    TKGeometry1D profile;
    std::unique_ptr<TKGeometry1DTableDlg> table;
};

TEST_F(Geometry1DTableDlgTest, ShowsOneRowPerLayerAndOffersTheSoilsSortedWithoutReorderingThem)
{
    ASSERT_EQ(table->Grid().RowCount(), 3);
    EXPECT_EQ(Cell(TKGeometry1DTableDlg::kTopColumn, 2), sitedataui::Sep("-2.000"));
    EXPECT_EQ(Cell(TKGeometry1DTableDlg::kMaterialColumn, 3), "Peat");
    EXPECT_EQ(table->BottomLevelEdit()->Value(), -10.0);
    const auto& items = table->Grid().Column(TKGeometry1DTableDlg::kMaterialColumn).ComboItems;
    EXPECT_EQ(items, (std::vector<std::string>{"Clay", "Peat", "Sand"}));
    EXPECT_EQ(soils.GetSoil(0).GetName(), "Sand");  // the collection keeps its order
    // The default is the first name in the sorted list, although Sand comes first in the
    // collection.
    EXPECT_EQ(table->DefaultMaterial(), "Clay");
    TColor colour = 0;
    ASSERT_TRUE(table->GetCellColor(TKGeometry1DTableDlg::kSwatchColumn, 1, colour));
    EXPECT_EQ(colour, 0x00FFFFu);
    EXPECT_FALSE(table->GetCellHint(TKGeometry1DTableDlg::kMaterialColumn, 2).empty());
    EXPECT_TRUE(table->GetCellHint(TKGeometry1DTableDlg::kTopColumn, 2).empty());
}

TEST_F(Geometry1DTableDlgTest, RefusesTopsThatDoNotFallAndABottomAboveTheLastTop)
{
    // The recorder collects the messages that validation would show, so their texts can be
    // compared.
    TKMessageDialogRecorder recorder;
    // Row 2 also starts at -2, so this tests equality: a top must be strictly lower than the one
    // above it. The failed check also moves the current cell to the offending top.
    Edit(TKGeometry1DTableDlg::kTopColumn, 3, "-2");
    EXPECT_FALSE(table->ValidateInput());
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0],
              "Each layer boundary should have a lower level than the boundary above it.(Layer 3)");
    EXPECT_EQ(table->CurrentRow(), 3);
    EXPECT_EQ(table->CurrentColumn(), TKGeometry1DTableDlg::kTopColumn);

    Edit(TKGeometry1DTableDlg::kTopColumn, 3, "-5");
    // The tops are in order again, so only the bottom is wrong now: -4 lies above the last top of
    // -5.
    table->BottomLevelEdit()->SetValue(-4.0);
    EXPECT_FALSE(table->ValidateInput());
    EXPECT_EQ(recorder.Messages().back(), "Each layer boundary should be above the bottom level.");

    table->BottomLevelEdit()->SetValue(-6.0);
    EXPECT_TRUE(table->ValidateInput());
}

TEST_F(Geometry1DTableDlgTest, WithTheBottomPanelHiddenABottomAtOrAboveTheLastTopMovesBelowIt)
{
    // With the panel hidden the user can't correct the bottom, so the order check moves it instead
    // of raising an error.
    table->SetBottomPanelVisible(false);
    std::vector<std::pair<int, double>> boundaries;
    table->OnBoundaryChanged = [&](TKGeometry1DTableDlg&, int index, double level) {
        boundaries.push_back({index, level});
    };
    Edit(TKGeometry1DTableDlg::kTopColumn, 3, "-2.5");
    // Drops the report of the edited top, so the one report left must come from the correction.
    // That puts the bottom one metre below the last top: -2.5 - 1 = -3.5, reported as boundary 3,
    // the index after the last layer.
    boundaries.clear();
    table->BottomLevelEdit()->SetValue(-2.0);
    EXPECT_NO_THROW(table->CheckLayerOrder());
    EXPECT_DOUBLE_EQ(table->BottomLevelValue(), -3.5);
    ASSERT_EQ(boundaries.size(), 1u);
    EXPECT_EQ(boundaries[0].first, 3);
    EXPECT_DOUBLE_EQ(boundaries[0].second, -3.5);
    // A bottom below the last top stays.
    table->BottomLevelEdit()->SetValue(-3.0);
    table->CheckLayerOrder();
    EXPECT_DOUBLE_EQ(table->BottomLevelValue(), -3.0);
}

TEST_F(Geometry1DTableDlgTest, AddingARowContinuesOneMetreBelowTheLastWithItsMaterial)
{
    // Makes the new row reach the profile without a call to FormToData.
    table->ApplyEditsToProfile = true;
    int changes = 0;
    table->OnChanged = [&] { ++changes; };
    std::string insertedMaterial;
    int insertedAt = -1;
    double insertedTop = 0;
    table->OnLayerInserted = [&](TKGeometry1DTableDlg&, int index, const std::string& m, double top, double, double,
                                 double) {
        insertedAt = index;
        insertedMaterial = m;
        insertedTop = top;
    };
    // The new row follows the last one, whose top is -5, so its top becomes -5 - 1 = -6. The
    // callback gets index 3 for grid row 4.
    table->SetCurrentCell(TKGeometry1DTableDlg::kTopColumn, 3);
    table->AddRowAction()->trigger();
    ASSERT_EQ(table->Grid().RowCount(), 4);
    EXPECT_EQ(Cell(TKGeometry1DTableDlg::kTopColumn, 4), sitedataui::Sep("-6.000"));
    EXPECT_EQ(Cell(TKGeometry1DTableDlg::kMaterialColumn, 4), "Peat");
    EXPECT_EQ(insertedAt, 3);
    EXPECT_EQ(insertedMaterial, "Peat");
    EXPECT_DOUBLE_EQ(insertedTop, -6.0);
    ASSERT_EQ(profile.GetLayerCount(), 4);
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(3), -6.0);
    EXPECT_GE(changes, 1);
}

TEST_F(Geometry1DTableDlgTest, InsertingCopiesTheCurrentRowAboveItAndDeletingFollowsTheProfile)
{
    table->ApplyEditsToProfile = true;
    table->SetCurrentCell(TKGeometry1DTableDlg::kTopColumn, 2);
    // The copy takes row 2 and the old row moves to row 3, so both hold Clay and Peat moves to row
    // 4. In the profile, layer 2 turns from Peat into Clay.
    table->InsertRow();
    ASSERT_EQ(table->Grid().RowCount(), 4);
    EXPECT_EQ(Cell(TKGeometry1DTableDlg::kMaterialColumn, 2), "Clay");
    EXPECT_EQ(Cell(TKGeometry1DTableDlg::kMaterialColumn, 3), "Clay");
    ASSERT_EQ(profile.GetLayerCount(), 4);
    EXPECT_EQ(profile.GetMaterialName(2), "Clay");

    std::vector<int> deleted;
    table->OnLayerDeleted = [&](TKGeometry1DTableDlg&, int index) { deleted.push_back(index); };
    table->SetCurrentCell(TKGeometry1DTableDlg::kTopColumn, 4);
    table->DeleteRowAction()->trigger();
    EXPECT_EQ(deleted, std::vector<int>{3});
    EXPECT_EQ(table->Grid().RowCount(), 3);
    // The last layer goes from the profile too, so grid and profile keep one layer per row.
    EXPECT_EQ(profile.GetLayerCount(), 3);
}

TEST_F(Geometry1DTableDlgTest, DeletingIsImpossibleWithEveryRowSelected)
{
    // Deleting the whole selection would leave a profile without layers, so the action is
    // disabled. UpdateToolButtons is called after each change of selection to bring its state up
    // to date.
    table->TableTopGrid()->selectAll();
    table->UpdateToolButtons();
    EXPECT_FALSE(table->DeleteRowAction()->isEnabled());
    table->TableTopGrid()->selectionModel()->clearSelection();
    table->SetCurrentCell(TKGeometry1DTableDlg::kTopColumn, 2);
    table->UpdateToolButtons();
    EXPECT_TRUE(table->DeleteRowAction()->isEnabled());
}

TEST_F(Geometry1DTableDlgTest, EditedCellsAreReportedAndStoredInTheProfile)
{
    std::vector<std::string> events;
    table->OnMaterialChanged = [&](TKGeometry1DTableDlg&, int index, const std::string& name) {
        events.push_back("material " + std::to_string(index) + " " + name);
    };
    table->OnBoundaryChanged = [&](TKGeometry1DTableDlg&, int index, double level) {
        events.push_back("boundary " + std::to_string(index) + " " + FormatPoint("%0.3f", {level}));
    };
    Edit(TKGeometry1DTableDlg::kMaterialColumn, 1, "Peat");
    Edit(TKGeometry1DTableDlg::kTopColumn, 2, "-1,5");  // either separator
    // Comparing the whole list also shows that each edit is reported just once and in order, with
    // layer indices from 0.
    EXPECT_EQ(events, (std::vector<std::string>{"material 0 Peat", "boundary 1 -1.500"}));
    // Without ApplyEditsToProfile the profile takes the grid when the data are stored.
    EXPECT_EQ(profile.GetMaterialName(0), "Sand");
    table->FormToData();
    EXPECT_EQ(profile.GetMaterialName(0), "Peat");
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(1), -1.5);
}

TEST_F(Geometry1DTableDlgTest, MaterialsDropOnDataCellsOnly)
{
    std::string dropped;
    table->OnMaterialChanged = [&](TKGeometry1DTableDlg&, int, const std::string& name) { dropped = name; };
    // Column 1 takes no material, and the refused drop leaves the cell as it was. The swatch
    // column does accept one and passes it on to the material cell of the same row.
    EXPECT_FALSE(table->DropMaterial(1, 2, "Peat"));
    EXPECT_EQ(Cell(TKGeometry1DTableDlg::kMaterialColumn, 2), "Clay");
    EXPECT_TRUE(table->DropMaterial(TKGeometry1DTableDlg::kSwatchColumn, 2, "Peat"));
    EXPECT_EQ(Cell(TKGeometry1DTableDlg::kMaterialColumn, 2), "Peat");
    EXPECT_EQ(dropped, "Peat");
    // The grid has three rows, so row 9 lies outside it and is refused.
    EXPECT_FALSE(table->DropMaterial(TKGeometry1DTableDlg::kTopColumn, 9, "Peat"));
}

TEST_F(Geometry1DTableDlgTest, ThePorePressureTabShowsItsOwnColumns)
{
    table->SetShowPorePressureTab(true);
    table->FormShow();
    ASSERT_EQ(table->TableTabControl()->count(), 2);
    table->TableTabControl()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QTableView* view = table->TableTopGrid();
    // Both tabs share one view and differ in which columns are hidden. The column constants count
    // from 1 and the view from 0, hence the subtraction.
    EXPECT_TRUE(view->isColumnHidden(TKGeometry1DTableDlg::kTopColumn - 1));
    EXPECT_FALSE(view->isColumnHidden(TKGeometry1DTableDlg::kOCRColumn - 1));
    // Switching back must reverse both columns, so the first tab doesn't keep the pore pressure
    // columns.
    table->TableTabControl()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isColumnHidden(TKGeometry1DTableDlg::kTopColumn - 1));
    EXPECT_TRUE(view->isColumnHidden(TKGeometry1DTableDlg::kOCRColumn - 1));
}

}  // namespace
