// The product's main window: the framework's MDI main window with the project tree and the
// materials toolbox in the left panel, the product's menus (model, location map, calculation)
// and the one input editor that the tree's nodes open.
//
//   TKCommandLine cl = TKCommandLine::FromMain(argc, argv);
//   auto form = std::make_unique<TPLMainForm>(cl);
//   form->show();
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>

#include "MKMainForm.h"
#include "PLDataModule.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QSplitter;

class TKGraphForm;
class TKSoilList;
class TPLInputForm;
class TPLMainFormCore;
class TPLProjectTreeViewForm;
class TPLToolboxForm;
class TPLTreeActions;

class TPLMainForm : public TKMainForm {
public:
    explicit TPLMainForm(const TKCommandLine& CommandLine, QWidget* parent = nullptr);
    ~TPLMainForm() override;

    TPLMainFormCore& ProductCore() const;
    TPLProjectTreeViewForm* ProjectTree() const { return tree_; }
    TPLToolboxForm* Toolbox() const { return toolbox_; }
    TPLTreeActions& TreeActions() const { return *actions_; }
    // The input editor when it is open.
    TPLInputForm* InputForm() const;
    // The input editor, made on first use and brought forward.
    TPLInputForm* ShowInputForm();

    QAction* NewWizardItem = nullptr;
    QAction* ProjectModelItem = nullptr;
    QAction* LocationMap1 = nullptr;
    // The Soil and Foundations menus stay hidden (their items have no command of their own);
    // each item is visible for the models it belongs to.
    QMenu* SoilMenu = nullptr;
    QAction* SoilCPTsItem = nullptr;
    QAction* SoilMaterialsItem = nullptr;
    QAction* SoilProfilesItem = nullptr;
    QAction* SoilSlopesItem = nullptr;
    QMenu* FoundationsMenu = nullptr;
    QAction* FoundationsTypesItem = nullptr;
    QAction* FoundationsLoadsItem = nullptr;
    QAction* FoundationsPositionsItem = nullptr;
    QMenu* CalculationMenu = nullptr;
    QAction* CalculationStartItem = nullptr;
    QAction* CPTClassificationParametersItem = nullptr;
    // The tool bar's "Open calculation window" and the drop-down of its New button.
    QAction* CalculateButton = nullptr;
    QMenu* NewPopupMenu = nullptr;

    // ---- Called by the core (through the window's core link) ----
    void ProjectOpened();
    void ProjectCreated();
    void ProjectClosed();
    // The project is about to be freed: an input editor still open lets go of its pages and of
    // the project, so that no page, edit or menu reaches the freed project.
    void ProjectGoing();
    // After the project was written to its file (PreviousName: its name before a Save As): the
    // summary of an import into the project before it had a file goes beside it now, and one
    // beside the previous name goes along to the new name.
    void ProjectSaved(const std::string& PreviousName = std::string());
    std::optional<double> ChooseExcavationLevel();
    void SelectCalculationNode();
    // After an interactive run that left no log: the design results when the design item is
    // enabled and the dump holds them, else the report (its page number focused on the next
    // tree refresh). The nodes are reselected, so a window already open is brought forward.
    void ShowRunResults();
    void RunResultsShown();
    // The report view takes the focus on its page number at the next tree refresh.
    bool FocusReportPage = false;

    // ---- File dialogs ----
    // The window's file dialog (open, several files, save): the chosen files, none when the user
    // cancelled. Tests replace FileDialogHook, which then answers in place of the dialog.
    using TFileDialogHook = std::function<std::vector<std::string>(const TPLFileRequest& Request)>;
    static TFileDialogHook FileDialogHook;
    std::vector<std::string> ChooseFiles(const TPLFileRequest& Request);
    // "Desc|*.a; *.b|Desc|mask" as Qt name filters ("Desc (*.a *.b)").
    static QStringList FileDialogFilters(const std::string& Filter);

    // ---- CPT import and pile-type files ----
    // The CPT import dialog (kept open while its files hold too many CPTs), then the import into
    // completed profiles: the number of profiles added (0 when cancelled). ForWizard: the New
    // Wizard's import, whose summary also says where the wizard's pile will stand.
    int ImportCPTs(bool ForWizard = false);
    // The tree's "New" on "Profiles": an empty profile completed like an imported one.
    bool AddEmptyProfile();
    // The CPT values editor of a profile; after OK the profile follows its changed CPT (new top
    // or bottom). True when the editor was closed with OK.
    bool EditCPTValues(TKObject& Profile);
    // The data module's before-import check of a pile-type file: its version block is the
    // program's (a newer file is opened only when the user agrees); else the error is shown.
    bool CheckPileTypeFileVersion(const std::string& FileName);
    void ImportPileTypes();
    void ExportPileTypes();

    // ---- Commands ----
    bool ChangeModel(bool Wizard);
    // New project, model, CPTs (asked again until one was imported or the user stops), then the
    // default pile types, one pile position and the calculation trajectory of the pile models.
    bool RunNewWizard();
    // The summary of the import that has just ended in front of the pages it opened (the user
    // closes it); nothing when no import showed one.
    void BringImportSummaryToFront();
    // The location map dialog on a copy of the project's map: true after OK (the copy is stored).
    bool EditLocationMap();
    // The input editor on the top view page (after an opened project, a new location map).
    void ShowStartPage();
    // A menu about to open: the page on view stores what it holds when that is valid, with no
    // word either way (a refusal is for the command chosen next). Nothing while a cell editor is
    // open on it or when it shows no project that is open.
    void StoreInputPageQuietly();
    // The calculation page's Start: the gate, then the run.
    void StartCalculation();
    // Tools > "CPT Interpretation Model ...": the interpretation model dialog on the project's
    // materials (OnEditCPTInterpretationModel); after OK the project is modified.
    void CPTClassificationParametersItemClick();
    // The dialog of the interpretation model (Parent, the project's materials, the foundation
    // model): true after OK. Installed by the CPT pages' library; null: the item does nothing.
    using TEditCPTInterpretationModel = std::function<bool(QWidget* Parent, TKSoilList& Soils, TPLModel Model)>;
    static inline TEditCPTInterpretationModel OnEditCPTInterpretationModel;

    void UpdateMenuState() override;
    void UpdateCaption() override;
    // The gate of every command that leaves the page, changes the project or closes it (New,
    // Open, a recent file, Close, Exit and the window's close, Save, Save As, Start, Model,
    // Properties, the interpretation model, the location map, Import, the Wizard, the tree's
    // actions): an open cell editor of the page ends, the page checks its input and, when it
    // passes, stores it; then the other windows store theirs. False (the command stops) when the
    // page refused: one box said why, the page keeps its typed values in front, nothing of them
    // reached the project.
    [[nodiscard]] bool CommitChildEdits() override;
    void CloseResultWindows() override;
    void ActiveFormChanged() override;
    // Ctrl+Tab on a profile: its own tabs first ("Layers", "Additional Data", ...), else the next
    // child window.
    void StepChildWindow(int Step) override;
    // The input editor's child window while it shows a page of the open project.
    bool ChildHoldsPage(QMdiSubWindow* Child) const override;
    void HandleFileSave() override;
    void HandleFileSaveAs() override;
    // The product's report, prepared for every output by PrepareCalculationReport.
    int PrepareReportDocument(TReportRoad Road) override;
    // Help > Log Messages: the project's log, then the summary of the project's last CPT import.
    void HandleLogMessages() override;
    // The summary of the project's last CPT import: the one still waiting for the project's file,
    // else the one beside the project's file; empty when there is none.
    std::vector<std::string> ImportSummaryLines() const;
    bool HasImportSummary() const;
    bool ExecuteProjectPropertiesDialog() override;
    // After OK every graph window and the input editor's drawings apply the graph settings the
    // dialog edited, besides what the framework does (modified, labels, title blocks).
    void HandleProjectProperties() override;
    // The title panel, then every graph window is drawn anew (its printed frame reads the titles).
    void UpdateProjectLabels() override;
    bool ExecuteOptionsDialog() override;
    void GetSupportFileList(std::vector<std::string>& List) override;
    // The printable graph of the input editor when it is the active window, else null.
    TKGraphForm* ActivePrintableGraph() const;
    // Without the table of characteristic soil values the program says so and ends.
    void FormShow() override;

    // The result windows' commands (the Results menu, the tree's result nodes, the report) are
    // installed by their own library: OnCreated runs at the end of the constructor, the window's
    // OnMenuStateUpdated at the end of every menu update.
    static inline std::function<void(TPLMainForm&)> OnCreated;
    std::function<void()> OnMenuStateUpdated;

    // The toolbox opens when the input editor shows the layers page.
    void UpdateToolboxSplitter();
    QSplitter* ProjectSplitter() const { return splitter_; }
    QSplitter* MainSplitter() const { return mainSplitter_; }
    // The toolbox splitter position while the toolbox was open (-1: none yet).
    int ToolboxSplitterPosition() const { return toolboxPosition_; }
    // "Tree View" under the product's key: "Project splitter position" and "Width" (of the left
    // panel). Read at creation, written when the window goes.
    std::string TreeViewRegistryKey() const;
    void LoadTreeViewLayout();
    void SaveTreeViewLayout() const;
    // The width of the left panel (the project tree and the toolbox).
    int PanelWidth() const;

private:
    // The gate's part for the input editor: its open cell editor ends, its page checks its input
    // and, when it passes, stores it; false (in front, one box said why) when it refused.
    [[nodiscard]] bool CommitInputPage();
    void CreateHiddenMenus();
    void UpdateHiddenMenus(bool Open, std::optional<TPLModel> Model);
    void CreateProductMenus();
    void ConnectTree();

    TPLProjectTreeViewForm* tree_ = nullptr;
    TPLToolboxForm* toolbox_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    std::unique_ptr<TPLTreeActions> actions_;
    QPointer<TPLInputForm> input_;
    // The child window a run showed its results in: active again once the wait window is gone
    // (the focus going back to the page's Start would otherwise make the page active).
    QPointer<QMdiSubWindow> runResultsWindow_;
    bool closingProject_ = false;
    bool propertiesAccepted_ = false;
    // The summary of the last CPT import into a project that had no file yet (the New Wizard's,
    // an untitled project's); written beside the project when it is saved.
    std::vector<std::string> pendingImportSummary_;
    // The folder of the last CPT import's files: the import dialog opens there next.
    std::string lastCPTImportFolder_;
    // An import showed its summary since the last time it was brought to the front.
    bool importSummaryShown_ = false;
    int toolboxPosition_ = -1;
    int storedPanelWidth_ = -1;
};
