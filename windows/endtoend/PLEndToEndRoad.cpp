/*
 * Drives the program's main form through a complete project as a user would: open an example or
 * run the wizard, import CPTs, add types, loads and positions, calculate, then preview, export,
 * save and reopen. TPLEndToEndProgram prepares the temporary folder and settings, and the form's
 * steps then work on the project that is open at that moment. The steps mix real clicks and typing
 * with direct calls on the project's lists. A step that cannot go on throws EPLEndToEndError.
 * Order matters: a first footing needs a profile and a type, and takes a load only if one is
 * there.
 */
#include "PLEndToEndRoad.h"

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "MKDialogUserInterface.h"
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
#include "MPLReportExport.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTImport.h"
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

// Joins step and reason into one text, such as "Close: the project did not close". It never
// returns, so callers can use a pointer right after the check that calls it.
[[noreturn]] void Fail(const std::string& Step, const std::string& What)
{
    throw EPLEndToEndError(Step + ": " + What);
}

// A number as the user types it: with the program's decimal separator.
QString Typed(const char* Number)
{
    // Where the decimal separator is a comma, "12.5" becomes "12,5"; with a point the text stays
    // as it is.
    return QString(Number).replace('.', QChar(GetDecimalSeparator()));
}

// Types Text into an edit and leaves it with Tab, as the user does.
void TypeInto(TNumEdit* Edit, const QString& Text)
{
    // A widget gets keyboard focus only in an active window, so activation is awaited first.
    // Selecting all makes the typed text replace the old number instead of being added to it.
    Edit->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(Edit->window())) Fail("Typing", "the window did not become active");
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
    QTest::keyClick(Edit, Qt::Key_Tab);
}

// Moves the item named Name from one list of the calculation control to the other.
template <class TItem, class TList>
void MoveByName(TList& From, TList& To, const std::string& Name)
{
    // A name that is not in From is passed over without an error, so asking again for an item that
    // has already moved does nothing.
    TKObject* item = From.FindByName(Name);
    if (!item) return;
    std::unique_ptr<TKObject> taken = From.RemoveItem(item);
    auto* typed = dynamic_cast<TItem*>(taken.get());
    if (!typed) return;
    // The untyped pointer lets go before the typed one takes over, so the object has one owner at
    // a time and is deleted once.
    taken.release();
    To.AddItem(std::unique_ptr<TItem>(typed));
}

} // namespace

// The name is also a file stem: OpenExample looks for BearingPiles.pli, and AskSaveFileName falls
// back on the same name. Renaming a text here means renaming the example.
std::string EndToEndModelName(TPLEndToEndModel Model)
{
    switch (Model) {
    case TPLEndToEndModel::BearingPiles: return "BearingPiles";
    case TPLEndToEndModel::TensionPiles: return "TensionPiles";
    case TPLEndToEndModel::ShallowFoundations: return "ShallowFoundations";
    }
    return "BearingPiles";
}

TPLEndToEndProgram::TPLEndToEndProgram()
{
    // mkdtemp writes the unique name over the six X characters in place, so it needs this writable
    // string and not a constant.
    std::string templ = (fs::temp_directory_path() / "pylora-endtoend-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw EPLEndToEndError("No temporary folder for the project");
    // The temporary directory can be reached through a symbolic link; the canonical form gives
    // folder_ one resolved spelling to compare paths with.
    folder_ = fs::canonical(templ);
    // The settings folders are redirected before the startup object is made, so settings read or
    // stored from then on stay inside the temporary folder.
    TKSettingsStore::SetFolders(folder_ / "user", folder_ / "machine");
    modules_ = std::make_unique<TPLProgramStartup>();
    boxes_ = std::make_unique<TKMessageDialogRecorder>();
    ProgramSettings().IsEulaAccepted = true;
    ProgramSettings().ProjectOnStartup = 0;
    ProgramSettings().ShowTitlepanel = true;
    ProgramSettings().WindowWidth = 0;
}

TPLEndToEndProgram::~TPLEndToEndProgram()
{
    // Taken down in the reverse order of construction. The settings store lets go of the folder
    // before it is deleted, and the error code keeps a failed removal from throwing out of a
    // destructor.
    boxes_.reset();
    modules_.reset();
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

TPLEndToEndMainForm::TPLEndToEndMainForm(TPLEndToEndModel Model, const std::string& KernelLibrary)
    : TPLMainForm(TKCommandLine(std::vector<std::string>{})), model_(Model)
{
    ProductCore().KernelLibraryPath = KernelLibrary;
    resize(1100, 720);
}

TPLEndToEndMainForm::~TPLEndToEndMainForm()
{
    // Undoes the constructor's choice of kernel, so that a form made later in the same process
    // does not start with this one's library.
    UnloadKernelLibrary();
    SetKernelLibraryPath("");
}

// Looks the project up on each call, because opening, closing or creating one can replace the
// object. Do not keep the reference across such a step; ask again.
TPLGlobals& TPLEndToEndMainForm::Project() const
{
    TPLGlobals* p = ProductCore().Project();
    if (!p) throw EPLEndToEndError("No project is open");
    return *p;
}

void TPLEndToEndMainForm::Settle()
{
    // Handling an event can post new ones, so several passes are made. The fixed count also ends
    // when a repeating timer keeps the queue busy. Nothing here waits for a timer that is not yet
    // due.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QTreeWidgetItem* TPLEndToEndMainForm::SelectNode(const std::string& Caption, const std::string& Parent)
{
    TPLProjectTreeViewForm& tree = *ProjectTree();
    // A caption can occur under more than one node, so a given Parent limits the search to its
    // children, as for a profile under "Profiles". Without a Parent the whole tree is searched.
    QTreeWidgetItem* node = Parent.empty() ? tree.FindNode(Caption) : tree.FindChild(tree.FindNode(Parent), Caption);
    if (!node) Fail("Select", "no tree node \"" + Caption + "\"");
    tree.SelectNode(node);
    Settle();
    return node;
}

// Answers with a name instead of a dialog. Only the stem of the current name is kept, so a project
// from another folder is still saved in folder_: "other/Pier.pli" becomes Pier.pli there.
std::string TPLEndToEndMainForm::AskSaveFileName(const std::string& CurrentName)
{
    const std::string base = CurrentName.empty() ? EndToEndModelName(model_) : fs::path(CurrentName).stem().string();
    return (folder_ / (base + ".pli")).string();
}

// ---- The steps ---------------------------------------------------------------------------------

void TPLEndToEndMainForm::OpenExample()
{
    const std::string name = EndToEndModelName(model_) + ".pli";
    const fs::path file = folder_ / name;
    // The example is opened as a copy, so that saving and calculating write beside the copy and
    // leave the source tree alone. Overwriting lets the same example be opened again.
    fs::copy_file(fs::path(PYLORA_SOURCE_DIR) / "examples" / name, file, fs::copy_options::overwrite_existing);
    if (!Core().OpenProject(file.string())) Fail("Open", "the example " + name + " did not open");
    Settle();
}

void TPLEndToEndMainForm::NewProjectThroughWizard(const std::vector<std::string>& CPTFiles)
{
    // The wizard's CPT import dialog takes the files; any other file dialog is cancelled.
    const TFileDialogHook previousHook = FileDialogHook;
    FileDialogHook = [CPTFiles](const TPLFileRequest& Request) {
        return Request.MultiSelect ? CPTFiles : std::vector<std::string>{};
    };
    // The hook is global, so it is put back by a destructor, which also runs when one of the
    // checks below throws.
    struct TRestore {
        TFileDialogHook Hook;
        ~TRestore() { FileDialogHook = Hook; }
    } restore{previousHook};
    // The wizard's model dialog is modal: answered from the event loop once it shows.
    auto answered = std::make_shared<bool>(false);
    // The number serves twice: it picks the radio button (0 bearing, 1 tension, otherwise shallow)
    // and is compared with the model the wizard stored. The enumerators must therefore keep the
    // order of the model numbers.
    const int model = static_cast<int>(model_);
    std::function<void()> answer;
    answer = [answered, model, &answer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = dynamic_cast<TPLModelDlg*>(w);
            if (!dlg || !dlg->isVisible()) continue;
            QRadioButton* choice = model == 0   ? dlg->BearingPilesNLRadioButton()
                                   : model == 1 ? dlg->TensionPilesNLRadioButton()
                                                : dlg->ShallowFoundationsNLRadioButton();
            choice->click();
            dlg->OkButtonClick();
            *answered = true;
            return;
        }
        QTimer::singleShot(10, answer);
    };
    // Must be armed before RunNewWizard, which does not come back while the modal dialog is open.
    // Timers still fire inside the dialog's own event loop.
    QTimer::singleShot(0, answer);
    const bool created = RunNewWizard();
    // Checked before the project itself, so that a dialog that never came is not reported as a
    // project that was not made.
    if (!*answered) Fail("New project", "the wizard showed no model dialog");
    if (!created || !ProductCore().Project()) Fail("New project", "File New made no project");
    if (Project().FoundationModel->GetModel() != model) Fail("New project", "the wizard did not set the model");
    TPLGlobals& p = Project();
    TPLCalcControlBPandTP& control = *p.CalcControl;
    // Moves the new project's profiles to the selected side of the calculation control; one that
    // is already there is skipped by MoveByName.
    for (int i = 0; i < p.Profiles->Count(); ++i)
        MoveByName<TPLGeometry1DWithCPT>(*control.UnselectedProfiles, *control.SelectedProfiles,
                                         p.Profiles->GetItem(i)->GetName());
    Settle();
}

int TPLEndToEndMainForm::ImportCPTFiles(const std::vector<std::string>& Files)
{
    TPLGlobals& p = Project();
    // The count before the import is the index of the first new profile, as new ones are expected
    // at the end. With 2 profiles and 3 imported, indexes 2 to 4 are selected and the tree goes to
    // index 2.
    const int before = p.Profiles->Count();
    DataModule().SetProject(&p);
    TPLCPTImport import(p, DialogUI());
    import.OnSoilListChanged = [this] { Toolbox()->FillMaterials(); };
    // The files pass the check meant for closing the open dialog first, so a selection refused
    // there never reaches the import.
    if (!import.CPTOpenDialogCanClose(Files)) Fail("Import", "the CPT selection was refused");
    const int added = import.ImportCPTs(DataModule(), Files);
    TPLCalcControlBPandTP& control = *p.CalcControl;
    for (int i = before; i < p.Profiles->Count(); ++i)
        MoveByName<TPLGeometry1DWithCPT>(*control.UnselectedProfiles, *control.SelectedProfiles,
                                         p.Profiles->GetItem(i)->GetName());
    // The tree must be rebuilt before the selection below, which looks for the new profile by its
    // caption.
    TreeActions().RebuildTree();
    Settle();
    // With nothing added, index before lies past the end of the list, so the selection is skipped.
    if (added > 0) SelectNode(p.Profiles->GetItem(before)->GetName(), "Profiles");
    return added;
}

// Gives each undetermined layer the material of the nearest determined layer above it or, if there
// is none, below it. For undetermined, Sand, undetermined, Clay the first layer takes Sand from
// below and the third takes Sand from above. Names are written at once, so a filled layer counts
// as determined for the next one. Returns the number of layers filled.
int TPLEndToEndMainForm::CompleteUndeterminedLayers(int FirstProfile)
{
    TPLGlobals& p = Project();
    // The mark is a text from the language table stored as a material name, so it is fetched here
    // and not written out as a constant.
    const std::string undetermined = UIText(SGeometryUndetermined);
    int completed = 0;
    for (int i = std::max(FirstProfile, 0); i < p.Profiles->Count(); ++i) {
        TPLGeometry1D& profile = *p.Profiles->GetProfile(i);
        const int n = profile.GetLayerCount();
        for (int l = 0; l < n; ++l) {
            if (profile.GetMaterialName(l) != undetermined) continue;
            std::string material;
            for (int k = l - 1; k >= 0 && material.empty(); --k)
                if (profile.GetMaterialName(k) != undetermined) material = profile.GetMaterialName(k);
            for (int k = l + 1; k < n && material.empty(); ++k)
                if (profile.GetMaterialName(k) != undetermined) material = profile.GetMaterialName(k);
            // Reached only when no layer of the profile has a determined material. Profiles
            // handled earlier keep their changes.
            if (material.empty()) Fail("Layers", profile.GetName() + " has no determined layer");
            profile.SetMaterialName(l, material);
            ++completed;
        }
    }
    // An open page still shows the old names; refilling it keeps a later FormToData from writing
    // them back.
    if (InputForm() && InputForm()->CurrentPage()) InputForm()->DataToForm();
    return completed;
}

TPLBearingPileType& TPLEndToEndMainForm::AddAndEditType()
{
    const bool shallow = model_ == TPLEndToEndModel::ShallowFoundations;
    // The lists have different types, so each is cast to the common base for the conditional to
    // have one type.
    TKList& list = shallow ? static_cast<TKList&>(*Project().ShallowFoundationTypes)
                   : model_ == TPLEndToEndModel::TensionPiles ? static_cast<TKList&>(*Project().TensionPileTypes)
                                                              : static_cast<TKList&>(*Project().BearingPileTypes);
    // Counted before the node is selected, because selecting can already add a type. From 0 the
    // selection gives 1 and New is skipped; from 2 the count stays 2 and New is requested.
    const int before = list.Count();
    // Choosing an empty type node makes its first type; otherwise New adds one.
    QTreeWidgetItem* types = SelectNode(shallow ? "Types" : "Pile Types");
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
        sf->ShapeButton(fsRound)->click();
        TypeInto(sf->Meas1SFNumEdit(), Typed("2.5"));
    } else {
        auto* bp = dynamic_cast<TPLTypeBPDlg*>(page);
        if (!bp) Fail("Type", "no pile type page");
        // A round open-ended steel pipe: its picture, the pile type, the dimensions.
        if (TPLShapePanel* pipe = bp->ShapePanel(psHolOpen)) QTest::mouseClick(pipe->Image(), Qt::LeftButton);
        QComboBox* kind = model_ == TPLEndToEndModel::TensionPiles ? bp->AlphaTSandComboBox() : bp->MainTypeComboBox();
        // Takes the second entry, so that the choice differs from the first one in the list; a
        // list with a single entry leaves only index 0.
        const int choice = kind->count() > 1 ? 1 : 0;
        kind->setCurrentIndex(choice);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it
        // is emitted by hand for the page's slots.
        emit kind->activated(choice);
        TypeInto(bp->MeasNumEdit(0), Typed("0.457"));
        // Typing needs a visible edit that can take the focus, so the second dimension is entered
        // only when the chosen shape shows it.
        if (bp->MeasNumEdit(1)->isVisible()) TypeInto(bp->MeasNumEdit(1), Typed("12.5"));
    }
    Settle();
    // Validation comes before FormToData, so refused input ends the step before this explicit
    // store.
    if (!input->ValidateInput()) Fail("Type", "the page refused the entered type \"" + type.GetName() + "\"");
    input->FormToData();
    TPLCalcControlBPandTP& control = *Project().CalcControl;
    // Pile types are moved to the selected side for the calculation. A shallow type is not moved
    // here; PlacePositions attaches it to the first footing instead.
    if (model_ == TPLEndToEndModel::BearingPiles)
        MoveByName<TPLBearingPileType>(*control.UnselectedBearingPileTypes, *control.SelectedBearingPileTypes,
                                       type.GetName());
    else if (model_ == TPLEndToEndModel::TensionPiles)
        MoveByName<TPLBearingPileType>(*control.UnselectedTensionPileTypes, *control.SelectedTensionPileTypes,
                                       type.GetName());
    return type;
}

// Adds one footing per call in the shallow model, or lays a grid of six piles in the pile models.
// Returns the size of the position list, not the number added.
int TPLEndToEndMainForm::PlacePositions()
{
    TPLGlobals& p = Project();
    if (model_ == TPLEndToEndModel::ShallowFoundations) {
        TPLPositionSFList& positions = *p.ShallowFoundationPositions;
        // Noted before AddNew, since the list is no longer empty afterwards. It decides both the
        // index passed on and whether the defaults are filled in.
        const bool first = positions.Count() == 0;
        positions.AddNew(first ? -1 : positions.Count() - 1);
        positions.SetOwner(&p);
        TPLPosition& added = positions.GetPosition(positions.Count() - 1);
        if (first) {
            // The first footing: beside the CPTs, on the last type, load and the first profile.
            if (p.Profiles->Count() == 0 || p.ShallowFoundationTypes->Count() == 0)
                Fail("Positions", "a footing needs a profile and a type");
            added.SetDefaultsFromProfiles(*p.Profiles);
            // The last type and the last load are the ones most recently added at the end of their
            // lists, so call AddAndEditType and AddLoad before the first footing.
            added.SetFoundationType(&p.ShallowFoundationTypes->GetType(p.ShallowFoundationTypes->Count() - 1));
            added.SetProfile(p.Profiles->GetItem(0));
            if (p.Loads->Count()) added.SetLoad(&p.Loads->GetLoad(p.Loads->Count() - 1));
        } else {
            added.X += 4.0;
        }
        // Copied after X is settled in either branch, so the foundation's own coordinates follow
        // the shift as well.
        added.FoundationX = added.X;
        added.FoundationY = added.Y;
        // The count already includes the new footing, so the first one is F1.
        added.SetName("F" + std::to_string(positions.Count()));
        positions.UpdateReferences();
        TreeActions().RebuildTree();
        SelectNode("Foundation Plan");
        return positions.Count();
    }
    // The pile models place their positions under "Pile Properties".
    const bool tension = model_ == TPLEndToEndModel::TensionPiles;
    TPLPositionPilesList& positions = tension ? *p.TensionPilePositions : *p.BearingPilePositions;
    TPLAddMatrix grid;
    grid.SetDefaults();
    grid.SetStartFromProfiles(&p);
    grid.DistanceX = 2.5;
    grid.DistanceY = 2.5;
    grid.NumberX = 3;
    grid.NumberY = 2;
    grid.Replace = true;
    // Read before Generate, which is told to replace the positions. An existing pile's head level
    // comes first, then the top of the first profile, and 0 when there is neither.
    grid.PileHead = positions.Count()         ? positions.GetPosition(0).PileHeadLevel
                    : p.Profiles->Count() ? p.Profiles->GetProfile(0)->GetTopLevel(0)
                                          : 0.0;
    grid.SuperLoad = 10.0;
    grid.LoadGT1 = 400.0;
    grid.LoadGT2 = 300.0;
    grid.MaxLoad = 250.0;
    grid.MinLoad = 0.0;
    const int added = grid.Generate(positions, *p.Profiles, tension);
    // NumberX 3 times NumberY 2 makes 6; change this check along with the grid.
    if (added != 6) Fail("Positions", "the grid made " + std::to_string(added) + " positions");
    if (!tension)
        for (int i = 0; i < positions.Count(); ++i) {
            // The same 400 and 300 as the grid's LoadGT1 and LoadGT2, written to the design load
            // fields of the bearing piles.
            positions.GetPosition(i).DesignLoadULS = 400.0;
            positions.GetPosition(i).DesignLoadSLS = 300.0;
        }
    TreeActions().RebuildTree();
    SelectNode("Pile Properties");
    return positions.Count();
}

// Returns null for the pile models, which get their loads in PlacePositions. For footings, call it
// before the first PlacePositions, which attaches the last load in the list.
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
    TPLLoad& load = list.GetLoad(list.Count() - 1);
    load.VerticalLoadULS = 900.0;
    load.VerticalLoadSLS = 700.0;
    return &load;
}

void TPLEndToEndMainForm::SetCalculationOptions()
{
    TPLCalcControlBPandTP& control = *Project().CalcControl;
    // Set before the node is selected, so that the page is filled with the new interval when it
    // opens.
    control.SetTrajectoryInterval(0.5);
    SelectNode("Calculation");
}

TPLRunOutcome TPLEndToEndMainForm::CalculateProject()
{
    // Values still standing in the open page go into the project first, so the run uses them.
    CommitInputPage();
    WaitCaption.clear();
    // Minus one means that no progress was seen, which differs from a bar that stood at 0.
    WaitProgress = -1;
    // The wait window is made at the run's start: its progress is followed from the event loop.
    QMetaObject::Connection follow;
    auto watch = std::make_shared<QTimer>();
    watch->setInterval(0);
    // Fires on each pass of the event loop until the wait window exists, then stops itself and
    // leaves the rest to the bar's valueChanged signal.
    QObject::connect(watch.get(), &QTimer::timeout, this, [this, watch, &follow] {
        TKWaitDlg* wait = DialogUI().WaitWindow();
        if (!wait) return;
        watch->stop();
        WaitCaption = wait->windowTitle().toStdString();
        // Keeps the highest value, so a bar that goes back to 0 after 100 still leaves 100.
        follow = QObject::connect(wait->CalculationProgressBar, &QProgressBar::valueChanged, this,
                                  [this](int Value) { WaitProgress = std::max(WaitProgress, Value); });
    });
    watch->start();
    TPLRunOutcome outcome = ProductCore().RunCalculation();
    watch->stop();
    QObject::disconnect(follow);
    // A short run can end before the timer has seen the window. The caption and the bar's last
    // value are then read here.
    if (TKWaitDlg* wait = DialogUI().WaitWindow()) {
        if (WaitCaption.empty()) WaitCaption = wait->windowTitle().toStdString();
        WaitProgress = std::max(WaitProgress, wait->CalculationProgressBar->value());
    }
    Settle();
    return outcome;
}

TKReportPreviewDlg* TPLEndToEndMainForm::PreviewReport()
{
    TPLReportDumpFile report;
    report.InputFileName = Globals().InputFileName;
    // Without global settings the report keeps those it was made with.
    if (HasGlobalReportSettings()) report.SetReportSettings(&GlobalReportSettings());
    auto dlg = std::make_unique<TKReportPreviewDlg>();
    // The pages are handed over before StartPreview, so the preview has something to show when it
    // starts.
    dlg->Pages = report.RenderPages();
    dlg->SetSaveEnabled(true);
    dlg->StartPreview();
    dlg->resize(820, 760);
    dlg->show();
    Settle();
    // The window stays open and the caller now owns it; until this line an exception would still
    // delete it.
    return dlg.release();
}

// Finds the filter entry for the extension and saves through it. For "A|*.a|B|*.b" and a name
// ending in .b the pattern is part 3, and 3 / 2 + 1 gives entry 2. Entries count from 1, so 0 is
// free to mean that none matched.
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
    // The last part has no bar after it, so the loop leaves it for this line.
    parts.push_back(filter.substr(start));
    int index = 0;
    for (std::size_t i = 1; i < parts.size(); i += 2)
        if (parts[i].find("*" + ext) != std::string::npos) {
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
    // Works from the input file's name and not from the project in memory.
    return ExportCalculationReport(Globals().InputFileName, kReportExportText);
}

// Proves that a saved project can be read back. References to the old project or its items must
// not be used afterwards; call Project() again.
fs::path TPLEndToEndMainForm::SaveCloseReopen(const std::string& Name)
{
    CommitInputPage();
    const fs::path file = folder_ / (Name + ".pli");
    // Saved without an extension but reopened with one: "Pier" has to arrive on disk as Pier.pli,
    // or the reopening fails.
    if (!ProductCore().SaveProjectFileAs((folder_ / Name).string())) Fail("Save", "Save As failed");
    // Checked while the project is still open, because after closing the flag no longer tells
    // about this save.
    if (Core().IsProjectModified()) Fail("Save", "the project is still modified after Save As");
    if (!Core().CloseProject()) Fail("Close", "the project did not close");
    Settle();
    if (!Core().OpenProject(file.string())) Fail("Reopen", file.string() + " did not open");
    Settle();
    return file;
}
