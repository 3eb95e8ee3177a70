// The soil table and match material dialogs offscreen: rows and the collection, the filter, names,
// copying and pasting whole materials, refused deletions and matching with the table of
// characteristic values.
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

#include "MKMatchMaterialDlg.h"
#include "MKMessageDialog.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSettingsStore.h"
#include "MKSiteDataStartup.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKSoilSingletons.h"
#include "MKSoilTableDlg.h"
#include "MKNumbers.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"

// Drives the soil table dialog through its actions, its Qt model and typed keys, then checks both
// the grid and the collection behind it. The fixture gives every test the grid rows Clay, Peat and
// Sand, with "Undetermined" in the collection only. Rows and columns of the grid count from 1,
// those of the Qt model and the collection from 0, hence the - 1 in several calls. CheckTable
// stores the grid into the collection and throws on bad names; adding, pasting, cutting and
// deleting rows store by themselves, so tests read the collection straight after a trigger.
PYLORA_QT_TEST_APPLICATION("pylora_soil_ui_tests");

namespace {

class SoilTableDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the start-up objects are made, so that settings are looked for in the
        // temporary folder and not in the user's own.
        TKSettingsStore::SetFolders(settings_.path() / "user", settings_.path() / "machine");
        TKSiteDataStartupOptions options;
        options.TableFileName = TableFile();
        modules_ = std::make_unique<TKSiteDataStartup>(options);
        SetInterfaceLanguageCell(lnEnglish);
        soils.SetSoilDefinition(&AllModulesSoilDefinition());
        const struct {
            const char* name;
            double phi, cohesion;
        } rows[] = {{"Sand", 32.5, 0.0}, {"Clay", 17.5, 5.0}, {"Peat", 15.0, 2.0}};
        for (const auto& row : rows) {
            TKSoil* soil = soils.AddNewSoil(-1);
            soil->SetName(row.name);
            soil->SoilPhi = row.phi;
            soil->SoilCohesion = row.cohesion;
        }
        // Added last, which is the place the tests expect it to keep: index 3 of 4.
        soils.AddUndeterminedSoil();
        // A recognisable value: a test can tell this material from one made afresh under the same
        // name.
        soils.FindSoil("Undetermined")->SoilGamDry = 0.01;
        dialog = std::make_unique<TKSoilTableDlg>();
        dialog->SoilList = &soils;
        dialog->TableFileName = TableFile();
        dialog->show();
        // Lets the show events be handled; the tests read the filled grid without loading it
        // themselves.
        QCoreApplication::processEvents();
    }
    // The dialog goes first, as it points to the collection and was made while the start-up
    // objects existed. The folder override is dropped last, before the members' destruction
    // removes the temporary folder.
    void TearDown() override
    {
        dialog.reset();
        modules_.reset();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    static std::string TableFile()
    {
        return TKNEN9997TableCharacValuesSoilProperties::FindTableFile(pylora::testing::SourceDir() / "data");
    }
    int Column(const char* parameter) const { return dialog->ColumnOf(parameter); }
    std::string Cell(const char* parameter, int row) const { return dialog->Grid().Cell(Column(parameter), row); }
    // Selects whole rows first to last, both included and counted from 1, replacing any earlier
    // selection. SelectRows(2, 3) selects model rows 1 and 2, which are Peat and Sand at the
    // start.
    void SelectRows(int first, int last)
    {
        QTableView* view = dialog->TableTopGrid();
        view->clearSelection();
        for (int r = first; r <= last; ++r)
            view->selectionModel()->select(view->model()->index(r - 1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    pylora::testing::TempDir settings_;
    std::unique_ptr<TKSiteDataStartup> modules_;
    // No test blocks on a message box.
    TKMessageDialogRecorder quiet_;
    // Declared before the dialog and so destroyed after it: the dialog keeps a pointer to this
    // list.
    TKSoilList soils;
    std::unique_ptr<TKSoilTableDlg> dialog;
};

TEST_F(SoilTableDlgTest, UndeterminedHasNoRowAndStaysLastAsItWas)
{
    // Three rows for four materials: the fourth is held outside the grid and has to come back when
    // the table is stored.
    ASSERT_EQ(dialog->Grid().RowCount(), 3);
    EXPECT_EQ(Cell("SoilName", 1), "Clay");  // sorted by name
    EXPECT_TRUE(dialog->HadUndetermined());
    dialog->CheckTable();
    ASSERT_EQ(soils.Count(), 4);
    EXPECT_EQ(soils.GetSoil(3).GetName(), "Undetermined");
    EXPECT_DOUBLE_EQ(soils.GetSoil(3).SoilGamDry, 0.01);
}

TEST_F(SoilTableDlgTest, TheCollectionKeepsItsOrderAndOnlyTheListTheTableCameFromIsStored)
{
    // Rows in name order, the collection as it was (Sand, Clay, Peat): showing changed nothing.
    EXPECT_EQ(Cell("SoilName", 1), "Clay");
    const std::vector<std::string> order{"Sand", "Clay", "Peat", "Undetermined"};
    auto names = [this] {
        std::vector<std::string> v;
        for (int i = 0; i < soils.Count(); ++i) v.push_back(soils.GetSoil(i).GetName());
        return v;
    };
    dialog->CheckTable();
    EXPECT_EQ(names(), order);
    // A new row goes after the others, before "Undetermined".
    dialog->SetCurrentCell(Column("SoilPhi"), 3);
    dialog->AddRowAction()->trigger();
    ASSERT_EQ(soils.Count(), 5);
    EXPECT_EQ(soils.GetSoil(3).GetName(), "New Soil");
    EXPECT_EQ(soils.GetSoil(4).GetName(), "Undetermined");

    // Pointed at another collection before it was filled from it, the table leaves that one be.
    TKSoilList other;
    other.SetSoilDefinition(&AllModulesSoilDefinition());
    other.AddNewSoil(-1)->SetName("Loam");
    dialog->SoilList = &other;
    dialog->CheckTable();
    ASSERT_EQ(other.Count(), 1);
    EXPECT_EQ(other.GetSoil(0).GetName(), "Loam");
    // The other list ends with this test body, before TearDown destroys the dialog, so the pointer
    // must not stay on it.
    dialog->SoilList = &soils;
}

TEST_F(SoilTableDlgTest, TwoRowsOfOneNameAreRefusedBeforeAnyMaterialIsLost)
{
    // Each name is bad in its own way: "clay" equals row 1 but for case, "" is empty, and
    // "undetermined" clashes with the material that has no row.
    for (const char* name : {"clay", "", "undetermined"}) {
        SCOPED_TRACE(name);
        // Writes straight into the grid, without the check that an edit through the model gets, so
        // that CheckTable itself has to find the name. Row 3 is Sand, and each pass overwrites the
        // same cell.
        dialog->Grid().SetCell(Column("SoilName"), 3, name);
        EXPECT_THROW(dialog->CheckTable(), EKTableError);
        // Sand is still found under its old name and the count is unchanged, so the names are
        // checked before the collection is touched.
        EXPECT_EQ(soils.Count(), 4);
        EXPECT_NE(soils.FindSoil("Sand"), nullptr);
    }
}

TEST_F(SoilTableDlgTest, ParametersWithoutAColumnKeepTheirValues)
{
    soils.FindSoil("Clay")->SoilStressTableName.clear();
    TKSoil* clay = soils.FindSoil("Clay");
    ASSERT_NE(clay, nullptr);
    // A value of a hidden parameter survives every store of the table.
    const auto hidden = std::find_if(AllModulesSoilDefinition().Names().begin(), AllModulesSoilDefinition().Names().end(),
                                     [](const std::string& n) { return SoilParameters().IsHidden(n) && SoilParameters().GetValueType(n) == ptFixed; });
    if (hidden == AllModulesSoilDefinition().Names().end()) GTEST_SKIP() << "no hidden numeric parameter";
    clay->SetValueByName(*hidden, 9999, 0.75);
    // Loads the grid again and stores it. The hidden value has no cell to travel through, so it
    // survives only if the store leaves it on the material.
    dialog->DataToForm();
    dialog->CheckTable();
    EXPECT_DOUBLE_EQ(soils.FindSoil("Clay")->GetValueByName(*hidden, false), 0.75) << *hidden;
}

TEST_F(SoilTableDlgTest, TheFilterShowsTheParametersOfOneModule)
{
    const int entries = dialog->SoilModuleComboBox()->count();
    ASSERT_GT(entries, 2);
    for (int e = 0; e < entries; ++e) EXPECT_NE(dialog->ModuleCodeOfEntry(e), 1);
    dialog->SoilModuleComboBox()->setCurrentIndex(1);
    // Called directly, so the filter is applied whether or not an index set from code reaches the
    // dialog.
    dialog->ApplyModule();
    QTableView* view = dialog->TableTopGrid();
    int visible = 0;
    for (const std::string& name : dialog->ParameterNames()) {
        const bool shown = !view->isColumnHidden(dialog->ColumnOf(name) - 1);
        const bool wanted = std::find(dialog->VisibleParameters().begin(), dialog->VisibleParameters().end(), name) !=
                            dialog->VisibleParameters().end();
        EXPECT_EQ(shown, wanted) << name;
        visible += shown;
    }
    // Without this, a filter that lists and shows every parameter would pass the comparison above.
    EXPECT_LT(visible, static_cast<int>(dialog->ParameterNames().size()));
}

TEST_F(SoilTableDlgTest, CopyingWholeRowsGivesASoilCollectionThatPastesAsNewRows)
{
    // Peat and Sand, whole rows, which makes the copy a soil collection instead of plain cell
    // text.
    SelectRows(2, 3);
    dialog->CopyAction()->trigger();
    const std::string text = QApplication::clipboard()->text().toStdString();
    // rfind with position 0 matches only at the beginning, so this tests for a prefix.
    ASSERT_EQ(text.rfind("[SOIL COLLECTION]", 0), 0u) << text.substr(0, 40);
    TKSoilList copied;
    copied.SetSoilDefinition(&AllModulesSoilDefinition());
    ASSERT_TRUE(copied.ReadFromText(text, TKSoilList::GetSoilVersion()));
    ASSERT_EQ(copied.Count(), 2);
    EXPECT_EQ(copied.GetSoil(0).GetName(), "Peat");
    EXPECT_EQ(copied.GetSoil(1).GetName(), "Sand");

    dialog->TableTopGrid()->clearSelection();
    // The current cell is in row 1, yet whole materials must not overwrite from there: they are
    // appended as rows 4 and 5. Both names exist already, so each gets " (1)".
    dialog->SetCurrentCell(Column("SoilPhi"), 1);
    dialog->PasteAction()->trigger();
    ASSERT_EQ(dialog->Grid().RowCount(), 5);
    EXPECT_EQ(Cell("SoilName", 4), "Peat (1)");
    EXPECT_EQ(Cell("SoilName", 5), "Sand (1)");
    ASSERT_NE(soils.FindSoil("Sand (1)"), nullptr);
    EXPECT_DOUBLE_EQ(soils.FindSoil("Sand (1)")->SoilPhi, 32.5);
    EXPECT_EQ(soils.GetSoil(soils.Count() - 1).GetName(), "Undetermined");
}

TEST_F(SoilTableDlgTest, CuttingWholeRowsMovesThemToTheClipboardUnlessInUse)
{
    // The hook returns whether the named material is in use and gives the number of profiles
    // through its second argument.
    dialog->FindMaterialInUseHook = [](std::string& name, int& profiles) {
        profiles = 1;
        return name == "Peat";
    };
    SelectRows(1, 2);
    dialog->CutAction()->trigger();
    EXPECT_EQ(quiet_.Messages(), std::vector<std::string>{"Material 'Peat' is in use by 1 profile(s)."});
    // Peat alone is in use, but the cut is refused as a whole: Clay stays too.
    EXPECT_EQ(dialog->Grid().RowCount(), 3);

    dialog->FindMaterialInUseHook = nullptr;
    SelectRows(1, 2);
    dialog->CutAction()->trigger();
    EXPECT_EQ(dialog->Grid().RowCount(), 1);
    EXPECT_EQ(soils.FindSoil("Clay"), nullptr);
    EXPECT_NE(soils.FindSoil("Sand"), nullptr);
    TKSoilList cut;
    cut.SetSoilDefinition(&AllModulesSoilDefinition());
    ASSERT_TRUE(cut.ReadFromText(QApplication::clipboard()->text().toStdString(), TKSoilList::GetSoilVersion()));
    EXPECT_EQ(cut.Count(), 2);
}

TEST_F(SoilTableDlgTest, PlainTableTextPastesCellByCell)
{
    // Two lines pasted from row 2 down: 27.5 goes to Peat and 28.5 to Sand. The line end after the
    // last value must not add a row.
    QApplication::clipboard()->setText("27.5\r\n28.5\r\n");
    dialog->TableTopGrid()->clearSelection();
    dialog->SetCurrentCell(Column("SoilPhi"), 2);
    dialog->PasteAction()->trigger();
    // A message would otherwise go unnoticed in the recorder; here its text becomes the failure.
    for (const auto& m : quiet_.Messages()) ADD_FAILURE() << m;
    EXPECT_EQ(dialog->Grid().RowCount(), 3);
    EXPECT_DOUBLE_EQ(soils.FindSoil("Peat")->SoilPhi, 27.5);
    EXPECT_DOUBLE_EQ(soils.FindSoil("Sand")->SoilPhi, 28.5);
}

TEST_F(SoilTableDlgTest, ANameThatDiffersOnlyInCaseIsRefused)
{
    TKMessageDialogRecorder recorder;
    QAbstractItemModel* model = dialog->TableTopGrid()->model();
    // Model row 2 is grid row 3, Sand. Setting the edit role takes the path of a user's edit, so
    // the clash with "Clay" is reported at once and the cell keeps its name.
    model->setData(model->index(2, Column("SoilName") - 1), "clay", Qt::EditRole);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].rfind("Names must be unique. Name 'clay' already exists in column ", 0), 0u)
        << recorder.Messages()[0];
    EXPECT_EQ(Cell("SoilName", 3), "Sand");
    EXPECT_NE(soils.FindSoil("Sand"), nullptr);
}

namespace {

// Types Text into the focused widget key by key, accented letters as their characters.
void Type(const QString& text)
{
    for (const QChar ch : text) {
        // Looked up anew for each character, as a key may move the focus. Some widget must have
        // it.
        QWidget* focus = QApplication::focusWidget();
        // Only characters below 0x80 get a key code of their own; for others the event's text
        // carries the letter.
        QKeyEvent press(QEvent::KeyPress, ch.unicode() < 0x80 ? QKeySequence(QString(ch))[0].key() : Qt::Key_unknown,
                        Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(focus, &release);
    }
}

}  // namespace

// Names typed into the grid as a user does, compared as the collection compares them: a name
// that the collection would take for another material's is refused at once, and no material
// goes missing from the collection.
TEST_F(SoilTableDlgTest, TypedNamesWithAccentsAreComparedAsTheCollectionDoes)
{
    TKMessageDialogRecorder recorder;
    dialog->activateWindow();
    QTableView* view = dialog->TableTopGrid();
    struct Case {
        int row;  // Clay, Peat, Sand
        const char* typed;
        bool refused;
    };
    // The cases build on each other, so their order matters. Row 1 becomes "Éoliet", which refuses
    // "éOLIET" in row 2; row 2 then takes "kleiïg zand", which refuses its capitals in row 3.
    // "STRASSE" is accepted beside "Straße": the comparison ignores case but does not equate ß
    // with SS.
    const Case cases[] = {
        {1, "\u00C9oliet", false},
        {2, "\u00E9OLIET", true},
        {2, "klei\u00EFg zand", false},
        {3, "KLEI\u00CFG ZAND", true},
        {3, "Stra\u00DFe", false},
        {2, "STRASSE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so that the count below is that of this name alone.
        recorder.Requests.clear();
        const std::string before = Cell("SoilName", c.row);
        dialog->SetCurrentCell(Column("SoilName"), c.row);
        view->setFocus();
        // F2 opens the cell's editor, which takes the focus and is fetched as the focus widget.
        QTest::keyClick(view, Qt::Key_F2);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        Type(QString::fromUtf8(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(recorder.Messages().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(Cell("SoilName", c.row), c.refused ? before : std::string(c.typed));
        EXPECT_EQ(soils.Count(), 4);
        // Whether the name was taken or refused, the grid and the collection must agree on it.
        EXPECT_NE(soils.FindSoil(Cell("SoilName", c.row)), nullptr);
    }

    // Pasted beside a material whose name differs only in the accent's case, the name is made unique.
    QApplication::clipboard()->setText("\u00E9oliet\r\n");
    dialog->TableTopGrid()->clearSelection();
    dialog->SetCurrentCell(Column("SoilName"), 2);
    dialog->PasteAction()->trigger();
    // Row 1 still holds "Éoliet". A pasted clash is renamed, where a typed one is refused.
    EXPECT_EQ(Cell("SoilName", 2), "\u00E9oliet (1)");
}

TEST_F(SoilTableDlgTest, MaterialsInUseAreNotDeleted)
{
    TKMessageDialogRecorder recorder;
    dialog->FindMaterialInUseHook = [](std::string& name, int& profiles) {
        profiles = 2;
        return name == "Clay";
    };
    dialog->SetCurrentCell(Column("SoilName"), 1);
    dialog->DeleteRowAction()->trigger();
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0], "Material 'Clay' is in use by 2 profile(s).");
    EXPECT_EQ(dialog->Grid().RowCount(), 3);

    dialog->FindMaterialInUseHook = nullptr;
    // A second, separate bar to deletion: names in this list are refused with a message of their
    // own, even without a hook.
    dialog->MaterialsInUse = {"Clay"};
    dialog->DeleteRowAction()->trigger();
    EXPECT_EQ(recorder.Messages().back(), "Cannot delete soil material \"Clay\", because it is used in a geometry.");
    EXPECT_EQ(dialog->Grid().RowCount(), 3);

    // Peat is not in the list, so the same action now removes it from grid and collection.
    dialog->SetCurrentCell(Column("SoilName"), 2);
    dialog->DeleteRowAction()->trigger();
    EXPECT_EQ(dialog->Grid().RowCount(), 2);
    EXPECT_EQ(soils.FindSoil("Peat"), nullptr);
}

TEST_F(SoilTableDlgTest, BooleansAndEnumerationsShowTheirStoredValues)
{
    const TKSoilParameters& p = SoilParameters();
    std::string boolean, enumeration;
    for (const std::string& name : dialog->ParameterNames()) {
        if (boolean.empty() && p.GetValueType(name) == ptBoolean) boolean = name;
        if (enumeration.empty() && p.GetValueType(name) == ptEnumeration && p.GetSetInfo(name) &&
            p.GetSetInfo(name)->Items.size() >= 3)
            enumeration = name;
    }
    ASSERT_FALSE(boolean.empty());
    ASSERT_FALSE(enumeration.empty());
    const int b = dialog->ColumnOf(boolean), e = dialog->ColumnOf(enumeration);
    // Row comes before column here, whereas Grid().Cell takes the column first. Any stored value
    // other than 0 should show as "1", which 0.5 tests.
    dialog->SetCellFromSoilValue(1, b, 0.5, boolean);
    EXPECT_EQ(dialog->Grid().Cell(b, 1), "1");
    // Stored values count from 0 and item values from 1: a stored 2.0 shows the caption of item 3,
    // and reading the cell gives 2.0 again.
    dialog->SetCellFromSoilValue(1, e, 2.0, enumeration);
    std::string option3;
    for (const auto& item : p.GetSetInfo(enumeration)->Items)
        if (item.Value == 3) option3 = UIText(item.Captions);
    EXPECT_EQ(dialog->Grid().Cell(e, 1), option3);
    EXPECT_DOUBLE_EQ(dialog->GetCellSoilValue(1, e, enumeration), 2.0);
}

TEST_F(SoilTableDlgTest, MatchingKeepsOrCopiesTheTableValues)
{
    const double phiBefore = soils.FindSoil("Sand")->SoilPhi;
    std::string firstMatch;
    // Stands in for running the dialog modally: it inspects the dialog, presses OK from code and
    // returns the result that the table acts on.
    dialog->RunMatchDialog = [&](TKMatchMaterialDlg& match) {
        match.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(match.windowTitle().toStdString(), "Match Material: Sand");
        std::string expected = "This material has a cohesion of 0 kN/m2 and a friction angle of 32.5 degrees.";
        // Puts the current decimal separator in place of the point, two characters into "32.5".
        expected[expected.find("32.5") + 2] = GetDecimalSeparator();
        EXPECT_EQ(match.CPhiLabel->text().toStdString(), expected);
        EXPECT_TRUE(match.KeepParametersRadioButton->isChecked());
        EXPECT_GT(match.NENTable1SoiltypeComboBox->count(), 0);
        // Kept for the second run, where the values copied are looked up under this description.
        firstMatch = match.NENTable1SoiltypeComboBox->currentText().toStdString();
        match.OkButtonClick();
        return int(QDialog::Accepted);
    };
    dialog->SetCurrentCell(Column("SoilName"), 3);
    dialog->MatchMaterialToolButton()->trigger();
    EXPECT_DOUBLE_EQ(soils.FindSoil("Sand")->SoilPhi, phiBefore);  // kept

    dialog->RunMatchDialog = [&](TKMatchMaterialDlg& match) {
        match.show();
        QCoreApplication::processEvents();
        match.CopyParametersRadioButton->setChecked(true);
        match.OkButtonClick();
        return int(QDialog::Accepted);
    };
    // Read before the copying run, to be compared after it.
    const TColor colour = static_cast<TColor>(soils.FindSoil("Sand")->SoilColor);
    dialog->MatchMaterialToolButton()->trigger();
    const TKNEN9997TableCharacValuesSoilProperties table(TableFile());
    int main = 0, sub = 0, consistency = 0;
    // Splits the description into the three keys by which the table is read, so the expected angle
    // comes from the same data file as the dialog's.
    TKNEN9997TableCharacValuesSoilProperties::ParseSoilDescription(firstMatch, main, sub, consistency);
    const TKSoil* sand = soils.FindSoil("Sand");
    ASSERT_NE(sand, nullptr);
    EXPECT_DOUBLE_EQ(sand->SoilPhi, table.GetValue(main, sub, consistency, 1, TKNEN9997TableCharacValuesSoilProperties::tpPhi));
    EXPECT_EQ(sand->SoilSoilType, TKNEN9997TableCharacValuesSoilProperties::MainTypeToSoilType(main));
    // What the match does not set stays.
    EXPECT_EQ(static_cast<TColor>(sand->SoilColor), colour);
}

TEST_F(SoilTableDlgTest, MatchingWithoutARowAsksForOne)
{
    TKMessageDialogRecorder recorder;
    // An invalid index leaves the view without a current cell, so matching has no material to work
    // on and must stop at the message.
    dialog->TableTopGrid()->setCurrentIndex(QModelIndex());
    dialog->MatchMaterial();
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0], "Please select row first.");
}

}  // namespace
