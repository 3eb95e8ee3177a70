/*
 * Drives the program's main window through a whole project: a project is opened or made, CPTs,
 * types, loads and positions are added, the calculation runs, and results, reports and the saved
 * file are checked. A typical step selects a tree node, takes the page the input form then shows,
 * types into it with synthesized keys and mouse clicks, commits the edits and compares the project
 * data with what was expected. Failures become an EPLEndToEndError that names the step. The
 * TPLEndToEndProgram constructor prepares the temporary folder, the settings and the recorder of
 * message boxes on which the main form's steps rely. Modal dialogs block their opener, so their
 * answer is arranged before the click that shows them.
 */
#include "PLEndToEndRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <unistd.h>

#include <QApplication>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "MKDialogUserInterface.h"
#include "MKFileLimits.h"
#include "MKProjectFiles.h"
#include "MKGeometry1DTableDlg.h"
#include "MKUtils.h"
#include "MKGeometry1DBase.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKReportPreviewDlg.h"
#include "MKReportSettings.h"
#include "MKSettingsStore.h"
#include "MKWaitDlg.h"
#include "MPLReportDumpFile.h"
#include "MPLReportPreparation.h"
#include "MPLReportExport.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLAddMatrixDlg.h"
#include "PLCPTImport.h"
#include "PLCalcControlBPandTPDlg.h"
#include "PLCalcControlSFDlg.h"
#include "PLCalculationForm.h"
#include "PLCalculationPageRules.h"
#include "PLDesignResultsDlg.h"
#include "PLGeometry1DInputGraph.h"
#include "PLGridPageRules.h"
#include "PLLoadDlg.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLPilePropertiesTableDlg.h"
#include "PLPositionsTableDlg.h"
#include "PLRadioGroup.h"
#include "PLCalculationControl.h"
#include "PLDataModule.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoads.h"
#include "PLModelDlg.h"
#include "PLPileGrid.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLProjectTreeViewForm.h"
#include "PLToolboxForm.h"
#include "PLTreeActions.h"
#include "PLTypeBPDlg.h"
#include "PLTypeSFDlg.h"
#include "PLTypeSFList.h"
#include "PLTypeShapeView.h"
#include "PLTypeTPList.h"

namespace fs = std::filesystem;

namespace {

// Being noreturn, it lets callers use a pointer straight after the check that calls it. Thrown
// inside a dialog's answer, the error does not reach the step directly: TDialogAnswer catches it
// and keeps its text.
[[noreturn]] void Fail(const std::string& Step, const std::string& What)
{
    throw EPLEndToEndError(Step + ": " + What);
}

// A number as the user types it: with the program's decimal separator.
QString Typed(const char* Number)
{
    // With a comma as separator "2.5" becomes "2,5"; text without a point, such as "250", passes
    // unchanged.
    return QString(Number).replace('.', QChar(GetDecimalSeparator()));
}

// Types Text into an edit and leaves it with Tab, as the user does.
void TypeInto(TNumEdit* Edit, const QString& Text)
{
    // Key events follow the focus, and an edit gets the focus only in an active window, so the
    // activation is waited for before typing starts.
    Edit->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(Edit->window())) Fail("Typing", "the window did not become active");
    Edit->setFocus();
    // The selection makes the first key replace the old value: "2.5" typed over "10" gives "2.5",
    // not a mix of both.
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
    QTest::keyClick(Edit, Qt::Key_Tab);
}

// Opens the editor of the table's cell (Column, Row from 1), types Text into it or chooses Text in
// its drop-down, and ends the edit with Return, as the user does.
void EditCell(TKTableDlg& Table, int Column, int Row, const QString& Text)
{
    // Works on the view for the editing and on the table's grid for the check afterwards. The cell
    // must be current before the view is asked to edit, because the editor is opened on the view's
    // current index.
    QTableView* view = Table.TableTopGrid();
    Table.SetCurrentCell(Column, Row);
    view->setFocus();
    view->edit(view->currentIndex());
    QWidget* editor = nullptr;
    // An item view parents its cell editor to the viewport. Looking at direct children only keeps
    // the line edit inside an editable drop-down from being taken for the editor itself.
    for (QWidget* w : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w))) editor = w;
    const std::string where = "cell " + std::to_string(Column) + " of row " + std::to_string(Row);
    if (!editor) Fail("Table", "no editor opens on " + where);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The text has to match an entry exactly, including case; a missing entry is reported here
        // rather than leaving the old choice in the cell.
        const int entry = combo->findText(Text);
        if (entry < 0) Fail("Table", "the drop-down of " + where + " offers no \"" + Text.toStdString() + "\"");
        combo->setCurrentIndex(entry);
    } else {
        auto* line = qobject_cast<QLineEdit*>(editor);
        line->selectAll();
        QTest::keyClicks(line, Text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // Return does not have to finish the edit at once: closing the editor and storing its text can
    // be queued, so the event loop gets three passes before the cell is read back.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The comparison is on text, so Text must be written the way the grid shows it. A number shown
    // as "4.00" has to be passed as "4.00"; "4" would fail although the value is equal.
    if (Table.Grid().Cell(Column, Row) != Text.toStdString())
        Fail("Table", where + " shows \"" + Table.Grid().Cell(Column, Row) + "\" after \"" + Text.toStdString() + "\"");
}

// Clicks a button with the mouse; a radio button or check box on its indicator, where a click
// counts (the widget may be wider than its text).
void Click(QAbstractButton* Button)
{
    if (!Button) Fail("Click", "no such button");
    QPoint at = Button->rect().center();
    QStyleOptionButton option;
    // The option takes over the button's rectangle and state, from which the style works out where
    // the indicator lies for this widget's actual size.
    option.initFrom(Button);
    if (qobject_cast<QRadioButton*>(Button))
        at = Button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, Button).center();
    else if (qobject_cast<QCheckBox*>(Button))
        at = Button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, Button).center();
    QTest::mouseClick(Button, Qt::LeftButton, {}, at);
}

// Clicks the tool button of Action (its action when the bar shows none).
void ClickAction(QToolBar* Bar, QAction* Action)
{
    if (!Action) Fail("Tool bar", "no such tool button");
    // widgetForAction gives null for an action that is not on this bar. Neither a click nor
    // trigger() does anything for a disabled action, so callers check the effect afterwards.
    QWidget* button = Bar ? Bar->widgetForAction(Action) : nullptr;
    if (button && button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
    else
        Action->trigger();
}

// Answers a modal dialog of class TDialog from the event loop once it shows (while this lives).
class TDialogAnswer {
public:
    // Call this before the code that opens the dialog. That code blocks until the dialog closes,
    // but the dialog's own event loop keeps the timer running, and the timer finds and answers it.
    // The connection uses this object, which therefore has to stay alive until the dialog has
    // closed. Answer is stored as a copy, so what it captures by value remains valid.
    template <class TDialog, class TAnswer>
    void Watch(TAnswer Answer)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, Answer] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<TDialog*>(w);
                if (!dialog || !dialog->isVisible()) continue;
                // Stopped before answering, because typing and clicking in Answer process events
                // themselves; a timer still running could fire inside the answer and start it a
                // second time.
                timer_.stop();
                // Set before Answer runs, so the caller can tell the two failures apart: false
                // means the dialog did not show, true with a text in Error means it showed but
                // could not be filled in.
                Answered = true;
                try {
                    Answer(*dialog);
                } catch (const std::exception& e) {
                    // An exception must not travel through Qt's event handling. Its text is kept
                    // for the caller, and rejecting the dialog ends the modal loop that the caller
                    // is still waiting in.
                    Error = e.what();
                    static_cast<QDialog*>(dialog)->reject();
                }
                // One Watch answers one dialog. The list of windows was taken before the answer
                // and may now hold widgets that are gone, so the loop is not continued.
                return;
            }
        });
        timer_.start();
    }
    bool Answered = false;
    std::string Error;

private:
    // As a member, the timer goes with this object, and its connection with it, so no dialog is
    // answered after the step has ended.
    QTimer timer_;
};

} // namespace

// The name doubles as a file name: TensionPiles opens the example "TensionPiles.pli" and is also
// the name proposed for an untitled project. The last return covers a value outside the
// enumeration.
std::string EndToEndModelName(TPLEndToEndModel Model)
{
    switch (Model) {
    case TPLEndToEndModel::BearingPiles: return "BearingPiles";
    case TPLEndToEndModel::TensionPiles: return "TensionPiles";
    case TPLEndToEndModel::ShallowFoundations: return "ShallowFoundations";
    }
    return "BearingPiles";
}

// The order matters: the folder comes first, then the settings store is pointed into it, and only
// then are the program's modules made, so that what they read or write through the store stays out
// of the user's own settings.
TPLEndToEndProgram::TPLEndToEndProgram()
{
    // mkdtemp replaces the six X characters in place, which is why the template is a writable
    // string and not a constant.
    std::string templ = (fs::temp_directory_path() / "pylora-endtoend-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw EPLEndToEndError("No temporary folder for the project");
    // Symbolic links are resolved, so folder_ holds the real path even where the system's
    // temporary folder is itself a link.
    folder_ = fs::canonical(templ);
    std::error_code ec;
    // If the current folder cannot be read, startFolder_ stays empty and the destructor leaves the
    // working folder alone.
    startFolder_ = fs::current_path(ec);
    TKSettingsStore::SetFolders(folder_ / "user", folder_ / "machine");
    modules_ = std::make_unique<TPLProgramStartup>();
    // Collects the message boxes in Requests; CalculateProject later picks the errors of a run out
    // of that list.
    boxes_ = std::make_unique<TKMessageDialogRecorder>();
    ProgramSettings().IsEulaAccepted = true;
    ProgramSettings().ProjectOnStartup = 0;
    ProgramSettings().ShowTitlepanel = true;
    ProgramSettings().WindowWidth = 0;
}

// Undoes the constructor backwards. The working folder is left first, as it may be the temporary
// folder that is about to be deleted. The settings folders are reset after the modules are gone,
// so anything these still store on their way out lands in the temporary folder.
TPLEndToEndProgram::~TPLEndToEndProgram()
{
    std::error_code ec;
    if (!startFolder_.empty()) fs::current_path(startFolder_, ec);
    boxes_.reset();
    modules_.reset();
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    RemoveFolderTree(folder_);
}

TPLEndToEndMainForm::TPLEndToEndMainForm(TPLEndToEndModel Model, const std::string& KernelLibrary,
                                         const std::vector<std::string>& Arguments)
    : TPLMainForm(TKCommandLine(Arguments)), model_(Model)
{
    ProductCore().KernelLibraryPath = KernelLibrary;
    // The window keeps the size given here when it shows: the settings read by the main window
    // would place it over the whole (offscreen) screen.
    ProgramSettings().WindowWidth = 0;
    resize(1100, 720);
    // The program's working folder, as its setting makes it: files of an untitled project (the
    // pile grid's "Project1.plm") go there, not into the folder the test was started from.
    std::error_code ec;
    // With the error code a failure does not throw, and the working folder then stays as it was.
    // The destructor of TPLEndToEndProgram switches back to the folder noted at the start.
    fs::current_path(folder_, ec);
}

TPLEndToEndMainForm::~TPLEndToEndMainForm()
{
    // The library is let go before its path is emptied, so a later window in the same process can
    // be given a different library.
    UnloadKernelLibrary();
    SetKernelLibraryPath("");
}

TPLGlobals& TPLEndToEndMainForm::Project() const
{
    // Throws instead of returning null, so steps can use the result directly. The project is
    // looked up on each call because opening, creating and reopening replace it; don't keep the
    // reference across those steps.
    TPLGlobals* p = ProductCore().Project();
    if (!p) throw EPLEndToEndError("No project is open");
    return *p;
}

void TPLEndToEndMainForm::Settle()
{
    // Handling one event can post others, for instance when a selection builds a page that then
    // lays itself out, hence several passes. This is not a wait: timers that are not yet due are
    // left for later.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Parent narrows the search to the children of one node, as for "Design" below "Results"; without
// it the caption is looked up in the whole tree. On return the events of the selection have been
// handled, so the caller can take the input form's current page.
QTreeWidgetItem* TPLEndToEndMainForm::SelectNode(const std::string& Caption, const std::string& Parent)
{
    TPLProjectTreeViewForm& tree = *ProjectTree();
    QTreeWidgetItem* node = Parent.empty() ? tree.FindNode(Caption) : tree.FindChild(tree.FindNode(Parent), Caption);
    if (!node) Fail("Select", "no tree node \"" + Caption + "\"");
    tree.SelectNode(node);
    Settle();
    return node;
}

// Gives an answer without showing a file dialog and keeps the file inside the temporary folder
// whatever folder CurrentName has. An empty name in the tension pile model gives
// "TensionPiles.pli"; "/some/where/a.pli" gives "a.pli" in folder_.
std::string TPLEndToEndMainForm::AskSaveFileName(const std::string& CurrentName)
{
    const std::string base = CurrentName.empty() ? EndToEndModelName(model_) : fs::path(CurrentName).stem().string();
    return (folder_ / (base + ".pli")).string();
}

// ---- The steps ---------------------------------------------------------------------------------

void TPLEndToEndMainForm::OpenExample()
{
    // The example is copied and the copy opened, so saving cannot change the original. A copy left
    // by an earlier call is removed first, which lets the step run again in the same folder.
    const std::string name = EndToEndModelName(model_) + ".pli";
    const fs::path file = folder_ / name;
    RemoveFile(file);
    if (!CopyToNewName(fs::path(PYLORA_SOURCE_DIR) / "examples" / name, file)) Fail("Open", "the example " + name + " was not copied");
    if (!Core().OpenProject(file.string())) Fail("Open", "the example " + name + " did not open");
    Settle();
}

void TPLEndToEndMainForm::NewProjectThroughWizard(const std::vector<std::string>& CPTFiles)
{
    // The wizard's CPT import dialog takes the files; any other file dialog is cancelled.
    const TFileDialogHook previousHook = FileDialogHook;
    // The request that allows several files is taken as the CPT import; an empty list is the
    // answer that cancels. The files are captured by value, so the hook does not depend on the
    // argument.
    FileDialogHook = [CPTFiles](const TPLFileRequest& Request) {
        return Request.MultiSelect ? CPTFiles : std::vector<std::string>{};
    };
    // The hook is shared by the whole program. Restoring it in a destructor also covers the ways
    // out through Fail.
    struct TRestore {
        TFileDialogHook Hook;
        ~TRestore() { FileDialogHook = Hook; }
    } restore{previousHook};
    // The wizard's model dialog is modal: answered from the event loop once it shows.
    TDialogAnswer answer;
    const TPLEndToEndModel model = model_;
    // Set up before RunNewWizard, which does not return until the model dialog has been closed.
    answer.Watch<TPLModelDlg>([model](TPLModelDlg& Dialog) {
        QRadioButton* choice = model == TPLEndToEndModel::BearingPiles   ? Dialog.BearingPilesNLRadioButton()
                               : model == TPLEndToEndModel::TensionPiles ? Dialog.TensionPilesNLRadioButton()
                                                                         : Dialog.ShallowFoundationsNLRadioButton();
        Click(choice);
        Click(Dialog.OkButton());
    });
    const bool created = RunNewWizard();
    // The most telling cause is checked first: a dialog that was rejected after an error also
    // leaves no project, and would otherwise be reported merely as "File New made no project".
    if (!answer.Answered) Fail("New project", "the wizard showed no model dialog");
    if (!answer.Error.empty()) Fail("New project", answer.Error);
    if (!created || !ProductCore().Project()) Fail("New project", "File New made no project");
    // Relies on the numeric values of TPLEndToEndModel being the digits that ModelFromDigit
    // understands; renumbering the enumeration would break this check.
    if (Project().FoundationModel->GetModel() != ModelFromDigit(static_cast<int>(model_)))
        Fail("New project", "the wizard did not set the model");
    Settle();
}

// Returns the number of profiles added. The count taken beforehand is also the index of the first
// new one: with 3 profiles present and 2 files imported, the new ones are items 3 and 4, and item
// 3 is selected. That same index can be passed to CompleteUndeterminedLayers.
int TPLEndToEndMainForm::ImportCPTFiles(const std::vector<std::string>& Files)
{
    TPLGlobals& p = Project();
    const int before = p.Profiles->Count();
    DataModule().SetProject(&p);
    TPLCPTImport import(p, DialogUI());
    import.OnSoilListChanged = [this] { Toolbox()->FillMaterials(); };
    // The selection passes the same check as in the open dialog before anything is imported.
    if (!import.CPTOpenDialogCanClose(Files)) Fail("Import", "the CPT selection was refused");
    const int added = import.ImportCPTs(DataModule(), Files);
    // The import changes the project's data directly, so the tree has to be rebuilt before the
    // node of a new profile can be found.
    TreeActions().RebuildTree();
    Settle();
    if (added > 0) SelectNode(p.Profiles->GetItem(before)->GetName(), "Profiles");
    return added;
}

// Goes through the profiles from FirstProfile on, counted from 0 with a negative value taken as 0,
// and replaces each undetermined material in the layers table. Returns the number of cells filled
// in over all those profiles, which is 0 when nothing was undetermined.
int TPLEndToEndMainForm::CompleteUndeterminedLayers(int FirstProfile)
{
    TPLGlobals& p = Project();
    // The cells show the caption in the language of the interface, so the comparison uses that
    // text and not a fixed word.
    const std::string undetermined = UIText(SGeometryUndetermined);
    int completed = 0;
    for (int i = std::max(FirstProfile, 0); i < p.Profiles->Count(); ++i) {
        const std::string name = p.Profiles->GetItem(i)->GetName();
        SelectNode(name, "Profiles");
        auto* page = InputForm() ? dynamic_cast<TPLGeometry1DInputGraph*>(InputForm()->CurrentPage()) : nullptr;
        if (!page || !page->Table()) Fail("Layers", name + " shows no layers page");
        TKGeometry1DTableDlg& table = *page->Table();
        const int column = TKGeometry1DTableDlg::kMaterialColumn;
        const int rows = table.Grid().RowCount();
        for (int r = 1; r <= rows; ++r) {
            if (table.Grid().Cell(column, r) != undetermined) continue;
            // The material of the nearest determined layer, above first.
            std::string material;
            // Rows filled earlier count as determined. For Sand, undetermined, undetermined, Clay,
            // row 2 takes Sand from row 1 and row 3 takes Sand from row 2.
            for (int k = r - 1; k >= 1 && material.empty(); --k)
                if (table.Grid().Cell(column, k) != undetermined) material = table.Grid().Cell(column, k);
            // Reached with an empty material only if nothing above was determined: for
            // undetermined, Clay the first row takes Clay from below.
            for (int k = r + 1; k <= rows && material.empty(); ++k)
                if (table.Grid().Cell(column, k) != undetermined) material = table.Grid().Cell(column, k);
            if (material.empty()) Fail("Layers", name + " has no determined layer");
            EditCell(table, column, r, QString::fromStdString(material));
            ++completed;
        }
        // Committed before the profile is checked, because the check reads the project's data and
        // not the table. Layers count from 0 there, so the message adds 1 to match the rows on
        // screen.
        if (!CommitChildEdits()) Fail("Layers", "the page refused what was typed");
        const TPLGeometry1D& profile = *p.Profiles->GetProfile(i);
        for (int l = 0; l < profile.GetLayerCount(); ++l)
            if (profile.GetMaterialName(l) == undetermined)
                Fail("Layers", name + ": layer " + std::to_string(l + 1) + " is still " + undetermined);
    }
    return completed;
}

// Returns the type that the page edits, which remains owned by the project's list. The three lists
// are handled through their common base, as only the count is needed here.
TPLBearingPileType& TPLEndToEndMainForm::AddAndEditType()
{
    const bool shallow = model_ == TPLEndToEndModel::ShallowFoundations;
    TKList& list = shallow ? static_cast<TKList&>(*Project().ShallowFoundationTypes)
                   : model_ == TPLEndToEndModel::TensionPiles ? static_cast<TKList&>(*Project().TensionPileTypes)
                                                              : static_cast<TKList&>(*Project().BearingPileTypes);
    const int before = list.Count();
    // Choosing an empty type node makes its first type; otherwise New adds one.
    QTreeWidgetItem* types = SelectNode(shallow ? "Types" : "Pile Types");
    // An unchanged count shows that the selection made nothing. With 2 types present it stays 2
    // and New is requested; with none it has already become 1 and New is skipped, so one type is
    // added either way.
    if (list.Count() == before && !ProjectTree()->RequestAction(TPLTreeAction::New, "", types))
        Fail("Type", "New was refused");
    Settle();
    TPLInputForm* input = InputForm();
    if (!input) Fail("Type", "no input editor");
    auto* page = dynamic_cast<TPLTypeDlg*>(input->CurrentPage());
    if (!page || !page->PileType()) Fail("Type", "the new type shows no type page");
    TPLBearingPileType& type = *page->PileType();
    if (shallow) {
        auto* sf = dynamic_cast<TPLTypeSFDlg*>(page);
        if (!sf) Fail("Type", "no foundation type page");
        Click(sf->ShapeButton(fsRound));
        TypeInto(sf->Meas1SFNumEdit(), Typed("2.5"));
    } else {
        auto* bp = dynamic_cast<TPLTypeBPDlg*>(page);
        if (!bp) Fail("Type", "no pile type page");
        // A round open-ended steel pipe: its picture, the pile type, the dimensions.
        if (TPLShapePanel* pipe = bp->ShapePanel(psHolOpen)) QTest::mouseClick(pipe->Image(), Qt::LeftButton);
        QComboBox* kind = model_ == TPLEndToEndModel::TensionPiles ? bp->AlphaTSandComboBox() : bp->MainTypeComboBox();
        // Takes the second entry where there is one, otherwise the first.
        const int choice = kind->count() > 1 ? 1 : 0;
        kind->setCurrentIndex(choice);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand for the handlers that listen to it.
        emit kind->activated(choice);
        TypeInto(bp->MeasNumEdit(0), Typed("0.457"));
        // The second dimension is typed only when the chosen shape shows its field; a hidden edit
        // cannot take the focus that TypeInto needs.
        if (bp->MeasNumEdit(1)->isVisible()) TypeInto(bp->MeasNumEdit(1), Typed("12.5"));
    }
    Settle();
    // Validated first, so that refused input is reported before FormToData transfers the page to
    // the type.
    if (!input->ValidateInput()) Fail("Type", "the page refused the entered type \"" + type.GetName() + "\"");
    input->FormToData();
    return type;
}

// Returns the number of positions in the plan afterwards. A foundation plan gains one footing per
// call, while the pile models end up with the 6 piles of a new grid. A footing takes the last type
// and the last load, so AddAndEditType and AddLoad belong before this step.
int TPLEndToEndMainForm::PlacePositions()
{
    TPLGlobals& p = Project();
    if (model_ == TPLEndToEndModel::ShallowFoundations) {
        // The foundation plan's table: a row added with the tool button, placed beside the last
        // footing and given the last type and load.
        SelectNode("Foundation Plan");
        auto* page = InputForm() ? dynamic_cast<TPLPositionsTableDlg*>(InputForm()->CurrentPage()) : nullptr;
        if (!page) Fail("Positions", "\"Foundation Plan\" shows no foundation plan");
        if (p.ShallowFoundationTypes->Count() == 0 || p.Profiles->Count() == 0)
            Fail("Positions", "a footing needs a type and a profile");
        const int filled = page->Grid().RowCount();
        const bool first = p.ShallowFoundationPositions->Count() == 0;
        // An empty plan may show the first footing's row already; else a row is added.
        const bool useShown = first && filled == 1;
        if (!useShown) {
            // The last filled row is made current before the button is used, since the code below
            // treats the table's last row as the new one.
            if (filled) page->SetCurrentCell(fpName, filled);
            ClickAction(page->TableToolbar(), page->AddRowAction());
        }
        const int row = page->Grid().RowCount();
        // With 2 rows filled the table must now have 3; when the row already shown is used, it
        // must still have 1.
        if (row != (useShown ? 1 : filled + 1)) Fail("Positions", "the foundation plan added no row");
        double x = 0.0;
        // An X that cannot be read counts as 0. After a footing at 8.00 the new one goes to 12.00;
        // the first footing goes to 0.00.
        if (row > 1 && !TryStrToFloatAnySeparator(page->Grid().Cell(fpX, row - 1), x)) x = 0.0;
        // FormatPoint writes a decimal point, which Typed turns into the program's separator. The
        // two decimals matter too, as EditCell compares the typed text with what the cell shows.
        EditCell(*page, fpX, row, Typed(FormatPoint("%0.2f", {row > 1 ? x + 4.0 : x}).c_str()));
        EditCell(*page, fpType, row,
                 QString::fromStdString(p.ShallowFoundationTypes->GetType(p.ShallowFoundationTypes->Count() - 1).GetName()));
        // The load is optional here: without one in the project the cell keeps what the new row
        // gave it.
        if (p.Loads->Count())
            EditCell(*page, fpLoad, row, QString::fromStdString(p.Loads->GetLoad(p.Loads->Count() - 1).GetName()));
        if (!CommitChildEdits()) Fail("Positions", "the page refused what was typed");
        return p.ShallowFoundationPositions->Count();
    }
    // The pile models: the pile grid dialog of the pile properties table, replacing the piles.
    const bool tension = model_ == TPLEndToEndModel::TensionPiles;
    TPLPositionPilesList& positions = tension ? *p.TensionPilePositions : *p.BearingPilePositions;
    SelectNode("Pile Properties");
    auto* page = InputForm() ? dynamic_cast<TPLPilePropertiesTableBase*>(InputForm()->CurrentPage()) : nullptr;
    if (!page) Fail("Positions", "\"Pile Properties\" shows no pile properties table");
    TDialogAnswer answer;
    // A grid of 3 by 2 piles, 2.5 apart in both directions. The answer is set up before the button
    // is clicked, because the click does not return while the dialog is open.
    answer.Watch<TPLAddMatrixDlg>([tension](TPLAddMatrixDlg& Dialog) {
        TypeInto(Dialog.DistanceXNumEdit, Typed("2.5"));
        TypeInto(Dialog.DistanceYNumEdit, Typed("2.5"));
        TypeInto(Dialog.NumberXNumEdit, "3");
        TypeInto(Dialog.NumberYNumEdit, "2");
        if (tension) {
            if (Dialog.MaxForceNumEdit->isEnabled()) TypeInto(Dialog.MaxForceNumEdit, Typed("250"));
        } else {
            TypeInto(Dialog.PNulNumEdit, Typed("10"));
            TypeInto(Dialog.Fsd1NumEdit, Typed("400"));
            TypeInto(Dialog.Fsd2NumEdit, Typed("300"));
        }
        // A click toggles the box, so it is clicked only when it is off; otherwise the existing
        // piles would be kept.
        if (!Dialog.ReplaceCheckBox->isChecked()) Click(Dialog.ReplaceCheckBox);
        Click(Dialog.OkButton());
    });
    ClickAction(page->TableToolbar(), page->GeneratePileGridButton());
    Settle();
    if (!answer.Answered) Fail("Positions", "the pile grid button showed no pile grid dialog");
    // 3 times 2 piles make 6. Since the grid replaces the old piles, a higher count would mean
    // that some of them were left.
    if (positions.Count() != 6) Fail("Positions", "the grid made " + std::to_string(positions.Count()) + " positions");
    if (!CommitChildEdits()) Fail("Positions", "the page refused what was typed");
    return positions.Count();
}

// The pile models have no such step, so null there means nothing to do and is not an error.
// Otherwise the result points to the new load, the last in the list, which keeps its ownership.
TKObject* TPLEndToEndMainForm::AddLoad()
{
    if (model_ != TPLEndToEndModel::ShallowFoundations) return nullptr;
    TPLLoadList& list = *Project().Loads;
    const int before = list.Count();
    // Choosing an empty "Loads" node makes its first load; otherwise New adds one.
    QTreeWidgetItem* loads = SelectNode("Loads");
    if (list.Count() == before && !ProjectTree()->RequestAction(TPLTreeAction::New, "", loads))
        Fail("Loads", "New was refused");
    Settle();
    // Checks both ways of adding at once: neither the selection alone nor New may leave more or
    // less than one extra load.
    if (list.Count() != before + 1) Fail("Loads", "no load was added");
    auto* page = InputForm() ? dynamic_cast<TPLLoadDlg*>(InputForm()->CurrentPage()) : nullptr;
    if (!page) Fail("Loads", "the new load shows no load page");
    TypeInto(page->Fsvd1NumEdit, Typed("900"));
    TypeInto(page->Fsvd2NumEdit, Typed("700"));
    if (!CommitChildEdits()) Fail("Loads", "the page refused what was typed");
    return &list.GetLoad(list.Count() - 1);
}

TPLCalculationForm* TPLEndToEndMainForm::ShowCalculationPage()
{
    SelectNode("Calculation");
    auto* page = InputForm() ? dynamic_cast<TPLCalculationForm*>(InputForm()->CurrentPage()) : nullptr;
    if (!page) Fail("Calculation", "\"Calculation\" shows no calculation page");
    return page;
}

// Chooses what a pile design run calculates. For shallow foundations it just shows the page, and
// both arguments are ignored.
void TPLEndToEndMainForm::SetCalculationOptions(const std::vector<std::string>& Profiles, const std::string& Type)
{
    TPLCalculationForm* page = ShowCalculationPage();
    if (model_ == TPLEndToEndModel::ShallowFoundations) return;
    TPLCalcControlBPandTPDlg& control = *page->CalcControlBPandTPDlg;
    // The profiles and the type highlighted among the available ones and moved with ">".
    auto select = [](QListWidget* Available, QPushButton* Move, const std::string& Name) {
        const QList<QListWidgetItem*> found = Available->findItems(QString::fromStdString(Name), Qt::MatchExactly);
        // A name that is not among the available ones, such as a profile already moved across, is
        // passed over without an error.
        if (found.isEmpty()) return;
        // Clearing the old selection keeps the button from moving other entries along. Scrolling
        // then brings the item into the viewport, without which its rectangle could lie outside
        // and the click would miss it.
        Available->clearSelection();
        Available->scrollToItem(found.front());
        QTest::mouseClick(Available->viewport(), Qt::LeftButton, {}, Available->visualItemRect(found.front()).center());
        Click(Move);
    };
    for (const std::string& name : Profiles)
        select(control.AvailableCPTListBox, control.SelectCPTButton, name);
    if (!Type.empty()) select(control.AvailablePileTypeListBox, control.SelectPileTypeButton, Type);
    TypeInto(control.TrajectIntervalNumEdit, Typed("0.5"));
    // The new CPTs are shorter than the example's: the trajectory typed within them, as the checks
    // of Start ask ("The end of the trajectory is too deep...").
    const TPLTrajectoryLimits limits = GetTrajectoryLimits(Project(), 0);
    const double begin = control.TrajectBeginNumEdit->Value(), end = control.TrajectEndNumEdit->Value();
    // Levels run downwards, so the begin has to lie above the end. If one of the three conditions
    // is broken, both values are typed anew.
    if (begin > limits.HighestBegin || end < limits.LowestEnd || begin <= end) {
        // Rounded towards the inside of the limits: a highest begin of 1.37 gives 1.00 and a
        // lowest end of -18.62 gives -18.00. Rounding the other way would leave the range of the
        // CPTs.
        TypeInto(control.TrajectBeginNumEdit, Typed(FormatPoint("%0.2f", {std::floor(limits.HighestBegin)}).c_str()));
        TypeInto(control.TrajectEndNumEdit, Typed(FormatPoint("%0.2f", {std::ceil(limits.LowestEnd)}).c_str()));
    }
    Settle();
}

// Switches the pile calculation to verification and picks the pile type for it. Unlike in
// SetCalculationOptions, a type that is not offered is an error here.
void TPLEndToEndMainForm::ChooseVerification(const std::string& Type)
{
    TPLCalculationForm* page = ShowCalculationPage();
    if (model_ == TPLEndToEndModel::ShallowFoundations) return;
    TPLCalcControlBPandTPDlg& control = *page->CalcControlBPandTPDlg;
    Click(control.CalculationMainTypeRadioGroup->Button(1));
    // The page gets time to react to the switch before the drop-down is searched.
    Settle();
    const int entry = control.PileTypeComboBox->findText(QString::fromStdString(Type));
    if (entry < 0) Fail("Verification", "the verification offers no pile type \"" + Type + "\"");
    control.PileTypeComboBox->setCurrentIndex(entry);
    emit control.PileTypeComboBox->activated(entry);
    Settle();
    // The CPT test level within the new CPTs, as Start asks ("The CPT test level is too high").
    const TPLTrajectoryLimits limits = GetTrajectoryLimits(Project(), 1);
    // A level that already fits is left alone. Rounding down keeps the new one below the limit:
    // 1.37 gives 1.00 and -0.40 gives -1.00.
    if (control.CPTTestLevelNumEdit->Value() > limits.HighestBegin)
        TypeInto(control.CPTTestLevelNumEdit, Typed(FormatPoint("%0.2f", {std::floor(limits.HighestBegin)}).c_str()));
    Settle();
}

// Runs the calculation with the page's start button and gathers what it left. The click returns
// when the run is over, so the progress has to be picked up by a timer while the run processes
// events. A failed run is returned in the outcome and not thrown.
TPLRunOutcome TPLEndToEndMainForm::CalculateProject()
{
    TPLCalculationForm* page = ShowCalculationPage();
    QPushButton* start = page->Model() == TPLModel::ShallowFoundations ? page->CalcControlSFDlg->StartButton
                                            : page->CalcControlBPandTPDlg->StartDesignButton;
    WaitCaption.clear();
    // A value of -1 afterwards means that no progress was seen; 0 would be a reported value.
    WaitProgress = -1;
    // Marks where this run's message boxes begin, so errors from earlier steps are not counted.
    const std::size_t boxesBefore = boxes_->Requests.size();
    // The wait window is made at the run's start: its progress is followed from the event loop.
    QMetaObject::Connection follow;
    auto watch = std::make_shared<QTimer>();
    // An interval of 0 fires on each pass of the event loop, which catches the wait window soon
    // after it is made. Until then the handler returns and is called again.
    watch->setInterval(0);
    QObject::connect(watch.get(), &QTimer::timeout, this, [this, watch, &follow] {
        TKWaitDlg* wait = DialogUI().WaitWindow();
        if (!wait) return;
        watch->stop();
        WaitCaption = wait->windowTitle().toStdString();
        follow = QObject::connect(wait->CalculationProgressBar, &QProgressBar::valueChanged, this,
                                  [this](int Value) { WaitProgress = std::max(WaitProgress, Value); });
    });
    watch->start();
    Click(start);
    // The handler writes to the local variable follow, so the timer must not run on after this
    // function, which it would if no wait window had appeared.
    watch->stop();
    // Cuts the link to the progress bar, so a later run does not report through this one. Without
    // a connection this does nothing.
    QObject::disconnect(follow);
    // Covers a run that gave the timer no chance: caption and progress are then read from the
    // window if it still exists. Taking the maximum keeps the highest value seen.
    if (TKWaitDlg* wait = DialogUI().WaitWindow()) {
        if (WaitCaption.empty()) WaitCaption = wait->windowTitle().toStdString();
        WaitProgress = std::max(WaitProgress, wait->CalculationProgressBar->value());
    }
    Settle();
    // What the run left: results, or the errors it showed and logged.
    TPLRunOutcome outcome;
    // Success is judged by the results alone. ErrorText can hold log text even when Failed is
    // false.
    outcome.Failed = !ProductCore().AreResultsAvailable();
    for (std::size_t i = boxesBefore; i < boxes_->Requests.size(); ++i)
        if (boxes_->Requests[i].DlgType == TMsgDlgType::mtError) outcome.ErrorText += boxes_->Requests[i].Msg + "\n";
    try {
        std::error_code ec;
        if (fs::exists(Globals().GetLogFileName(), ec)) outcome.ErrorText += ReadFileBytes(Globals().GetLogFileName(), file_kinds::Log);
    } catch (const std::exception& e) {
        // An unreadable log becomes part of the text, so it cannot hide the outcome of the run
        // itself.
        outcome.ErrorText += std::string("the log could not be read: ") + e.what() + "\n";
    }
    // Guarantees that a failed outcome has a text to show.
    if (outcome.Failed && outcome.ErrorText.empty()) outcome.ErrorText = "the run left no results and no message";
    return outcome;
}

TPLDesignResultsDlg* TPLEndToEndMainForm::OpenDesignResults()
{
    SelectNode("Design", "Results");
    auto* window = ResultWindow<TPLDesignResultsDlg>();
    if (!window) Fail("Design results", "\"Design\" opened no design results window");
    // The text tab is brought to the front, whichever tab the window opened with.
    window->DesignResultsPageControl->setCurrentWidget(window->TextTabSheet);
    Settle();
    return window;
}

TPLLoadSettlementCurveGraph* TPLEndToEndMainForm::OpenLoadSettlementCurve()
{
    SelectNode("Load-Settlement Curve", "Results");
    // ResultWindow gives the inner widget; the frame to maximise is the MDI subwindow around it,
    // found below by comparing widgets.
    auto* window = ResultWindow<TPLLoadSettlementCurveGraph>();
    if (!window) Fail("Load-settlement curve", "\"Load-Settlement Curve\" opened no curve window");
    // Maximised, as the other windows of the main window show.
    for (QMdiSubWindow* sub : MdiArea()->subWindowList())
        if (sub->widget() == window) sub->showMaximized();
    Settle();
    return window;
}

// Returns a dialog that the caller owns and has to delete. It is shown without a modal loop, so
// the call returns while the preview is open.
TKReportPreviewDlg* TPLEndToEndMainForm::PreviewReport()
{
    TPLReportDumpFile report;
    PrepareCalculationReport(report, {Globals().InputFileName, {}}, TReportRoad::DesktopPreview);
    auto dlg = std::make_unique<TKReportPreviewDlg>();
    dlg->Pages = report.PreviewPages();
    dlg->SetSaveEnabled(true);
    dlg->StartPreview();
    dlg->resize(820, 760);
    dlg->show();
    Settle();
    // Until this point the unique_ptr deletes the dialog if a step before it throws.
    return dlg.release();
}

// Saves the preview in the format that the extension of FileName asks for, and returns the path in
// the temporary folder.
fs::path TPLEndToEndMainForm::SaveReportAs(TKReportPreviewDlg& Preview, const std::string& FileName)
{
    const fs::path file = folder_ / FileName;
    const std::string ext = file.extension().string();
    // The filter's entries are "description|pattern" pairs: the snapshot first, then the formats.
    const std::string filter = Preview.SaveFilter();
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(filter.substr(start, bar - start));
    // The last pattern has no bar behind it, so the loop leaves it over.
    parts.push_back(filter.substr(start));
    int index = 0;
    // Patterns stand at the odd places, after their descriptions, and the first one that contains
    // the extension wins.
    for (std::size_t i = 1; i < parts.size(); i += 2)
        if (parts[i].find("*" + ext) != std::string::npos) {
            // The filter index counts pairs from 1, which leaves 0 for not found. For
            // "A|*.a|B|*.b" and the extension ".b" the match is at i = 3, giving 3 / 2 + 1 = 2.
            index = static_cast<int>(i / 2) + 1;
            break;
        }
    if (index == 0) Fail("Report", "the preview offers no " + ext + " in \"" + filter + "\"");
    Preview.SaveAs(file.string(), index);
    if (!fs::exists(file)) Fail("Report", "the preview wrote no " + file.string());
    return file;
}

fs::path TPLEndToEndMainForm::ExportReportText()
{
    return ExportCalculationReport(Globals().InputFileName, kReportExportText);
}

// Saves under a new name, closes and opens the file again, so what the following steps see comes
// from the file. Types, loads and other objects obtained earlier belong to the closed project and
// have to be fetched anew.
fs::path TPLEndToEndMainForm::SaveCloseReopen(const std::string& Name)
{
    // Values still being typed on the page would otherwise be missing from the file.
    if (!CommitChildEdits()) Fail("Save", "the page refused what was typed");
    const fs::path file = folder_ / (Name + ".pli");
    // The name goes in without extension, while the reopening below uses the one with ".pli"; it
    // therefore also checks that saving adds the extension.
    if (!ProductCore().SaveProjectFileAs((folder_ / Name).string())) Fail("Save", "Save As failed");
    // Checked before closing, because a project still marked as modified would mean that saving
    // did not settle its state.
    if (Core().IsProjectModified()) Fail("Save", "the project is still modified after Save As");
    if (!Core().CloseProject()) Fail("Close", "the project did not close");
    Settle();
    if (!Core().OpenProject(file.string())) Fail("Reopen", file.string() + " did not open");
    Settle();
    return file;
}
