#include "PLMainForm.h"
#include "MKWindowUtils.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "MKCPTClassification.h"
#include "MKDialogTypes.h"
#include "MKDialogUserInterface.h"
#include "MKFileVersion.h"
#include "MKGlobals.h"
#include "MKProgramWork.h"
#include "MKLanguage.h"
#include "MKLocationMap.h"
#include "MKSaveFileDialog.h"
#include "MKCommandTable.h"
#include "MKMainFormCore.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKProjectSettings.h"
#include "MKRegistry.h"
#include "MKReportOutputs.h"
#include "MKReportViewForm.h"
#include "MKShellStrings.h"
#include "MKStandardIcons.h"
#include "MKTextView.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTImport.h"
#include "MPLReportDumpFile.h"
#include "MPLReportPreparation.h"
#include "PLDataModuleStrings.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLCPTData.h"
#include "PLGlobals.h"
#include "PLPositionList.h"
#include "PLTypeTPList.h"
#include "PLWindowStrings.h"
#include "UIGraphForm.h"
#include "PLLocationMapDlg.h"
#include "PLMainDialogRules.h"
#include "PLMainFormCore.h"
#include "PLMenuState.h"
#include "PLModelDlg.h"
#include "PLProgramOptionsDlg.h"
#include "PLProgramSettings.h"
#include "PLProjectSettingsPagedDlg.h"
#include "PLProjectTreeViewForm.h"
#include "PLSelectExcavationLevelDlg.h"
#include "PLToolboxForm.h"
#include "PLTreeActions.h"

namespace {

// The product core with its window hooks: the framework's link, then the product's own.
class TPLMainFormLink : public TKMainFormCoreLink<TPLMainFormCore> {
public:
    using TKMainFormCoreLink<TPLMainFormCore>::TKMainFormCoreLink;
    TPLMainForm& Window() const { return static_cast<TPLMainForm&>(Form()); }

    void OpenProjectFile(const std::string& FileName) override
    {
        TPLMainFormCore::OpenProjectFile(FileName);
        if (ProjectOpen && !IsBatchProcessing())
            Window().ProjectOpened();
    }
    bool FileNew() override
    {
        const bool created = TPLMainFormCore::FileNew();
        if (created && !IsBatchProcessing())
            Window().ProjectCreated();
        return created;
    }
    void ClearProjectData() override
    {
        Window().ProjectGoing();
        TPLMainFormCore::ClearProjectData();
    }
    bool CloseProject() override
    {
        const bool closed = TKMainFormCoreLink<TPLMainFormCore>::CloseProject();
        // A refused close (the page, the save question) leaves the project and its tree as they
        // are.
        if (closed && !IsBatchProcessing())
            Window().ProjectClosed();
        return closed;
    }
    bool SaveProject() override
    {
        const bool saved = TKMainFormCoreLink<TPLMainFormCore>::SaveProject();
        if (saved && !IsBatchProcessing())
            Window().ProjectSaved();
        return saved;
    }
    bool SaveProjectFileAs(const std::string& NewName) override
    {
        const std::string previous = HasGlobals() ? Globals().InputFileName : std::string();
        const bool saved = TKMainFormCoreLink<TPLMainFormCore>::SaveProjectFileAs(NewName);
        if (saved && !IsBatchProcessing())
            Window().ProjectSaved(previous);
        return saved;
    }
    std::optional<double> ChooseExcavationLevel(const std::vector<double>&) override
    {
        return Window().ChooseExcavationLevel();
    }
    void SelectCalculationNode() override { Window().SelectCalculationNode(); }
    void ShowRunResults() override { Window().ShowRunResults(); }
    void RunResultsShown() override { Window().RunResultsShown(); }
};

// The hourglass while files are read.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace

TPLMainForm::TFileDialogHook TPLMainForm::FileDialogHook;

TPLMainForm::TPLMainForm(const TKCommandLine& CommandLine, QWidget* parent)
    : TKMainForm(CommandLine,
                 [](TKMainForm& Form, TKUserInterface& UI) -> std::unique_ptr<TKMainFormCore> {
                     return std::make_unique<TPLMainFormLink>(Form, UI);
                 },
                 parent)
{
    setObjectName("MainForm");
    Heading.Lines.push_back("Pylorix");
    Core().AddCompanionExtension(".cpt");
    Core().AddCompanionExtension(".plr");
    Core().ChangeTrackingByComparison = true;

    // The left panel: the project tree above the materials toolbox, beside the MDI area.
    auto* panelLayout = new QVBoxLayout(ProjectSizePanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Vertical, ProjectSizePanel);
    splitter_->setObjectName("ProjectSplitter");
    tree_ = new TPLProjectTreeViewForm(splitter_);
    toolbox_ = new TPLToolboxForm(splitter_);
    splitter_->addWidget(tree_);
    splitter_->addWidget(toolbox_);
    panelLayout->addWidget(splitter_);
    ProjectSizePanel->setMinimumWidth(193);
    QWidget* mdi = takeCentralWidget();
    mainSplitter_ = new QSplitter(Qt::Horizontal, this);
    mainSplitter_->setObjectName("MainSplitter");
    mainSplitter_->addWidget(ProjectSizePanel);
    mainSplitter_->addWidget(mdi);
    mainSplitter_->setStretchFactor(1, 1);
    mainSplitter_->setSizes({220, 800});
    setCentralWidget(mainSplitter_);
    ShowProjectSizePanel(true);
    // The position is kept only while the toolbox is open (a collapsed toolbox has no height).
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int Pos, int) {
        if (!toolbox_->isHidden() && toolbox_->height() > 0)
            toolboxPosition_ = Pos;
    });

    actions_ = std::make_unique<TPLTreeActions>(*tree_);
    ConnectTree();
    CreateProductMenus();
    if (HasDataModule()) {
        DataModule().ChooseFile = [this](const TPLFileRequest& Request) -> std::optional<std::string> {
            const std::vector<std::string> files = ChooseFiles(Request);
            if (files.empty())
                return std::nullopt;
            return files.front();
        };
    }
    if (!IsBatchProcessing())
        LoadTreeViewLayout();
    actions_->RebuildTree();
    UpdateToolboxSplitter();
    if (OnCreated) OnCreated(*this);
    // The menus' texts and states, and the window's place, as the window first shows them, set
    // while it is not shown: once it shows, each menu that changes lays the whole menu bar out
    // again, and a new size the whole window.
    SetLanguageTexts();
    UpdateMenuState();
    if (!IsBatchProcessing()) {
        ApplyWindowSizeLimits();
        PlaceWindow();
    }
}

TPLMainForm::~TPLMainForm()
{
    if (!IsBatchProcessing()) {
        try {
            SaveTreeViewLayout();
        } catch (...) {
            // The layout stays as it was stored.
        }
    }
    if (HasDataModule()) {
        DataModule().ChooseFile = nullptr;
        DataModule().OnBeforeImport = nullptr;
    }
    // The editor's pages refer to the project, which goes with the core: the editor goes first.
    if (input_) {
        input_->OnClosed = nullptr;
        input_->OnCloseQuery = nullptr;
        QWidget* sub = input_->parentWidget();
        if (qobject_cast<QMdiSubWindow*>(sub))
            delete sub;
        else
            delete input_.data();
    }
}

TPLMainFormCore& TPLMainForm::ProductCore() const
{
    return static_cast<TPLMainFormCore&>(Core());
}

void TPLMainForm::ConnectTree()
{
    TPLTreeActions& a = *actions_;
    a.Project = [this] { return ProductCore().Project(); };
    a.HasInputFile = [this] { return Core().ProjectOpen; };
    a.EnsureInputForm = [this] { return ShowInputForm(); };
    a.InputForm = [this] { return InputForm(); };
    a.InputFormActive = [this] { return input_ && ActiveChildForm() == input_.data(); };
    a.LeavePage = [this] { return CommitChildEdits(); };
    a.EditLocationMap = [this] { EditLocationMap(); };
    a.ImportCPTs = [this] { return ImportCPTs(); };
    a.ImportEnded = [this] { BringImportSummaryToFront(); };
    a.AddEmptyProfile = [this] { return AddEmptyProfile(); };
    a.EditCPTValues = [this](TKObject& Profile) { return EditCPTValues(Profile); };
    a.ImportPileTypes = [this] { ImportPileTypes(); };
    a.ExportPileTypes = [this] { ExportPileTypes(); };
    a.Connect();
    const auto refresh = tree_->OnRefresh;
    tree_->OnRefresh = [this, refresh] {
        if (refresh) refresh();
        UpdateToolboxSplitter();
        if (FocusReportPage) {
            if (TKReportViewForm* view = FindReportViewForm(this)) view->FocusPageNumber();
            FocusReportPage = false;
        }
        UpdateMenuState();
    };
}

void TPLMainForm::CreateProductMenus()
{
    NewWizardItem = new QAction("New &Wizard", this);
    NewWizardItem->setObjectName("New1");
    NewWizardItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    SetActionHint(NewWizardItem, "Create a new file using the wizard");
    TKCommandTable& c = Commands();
    using E = TKPageEffect;
    c.Declare("NewWizard", E::Frees, [this] { RunNewWizard(); });
    c.Bind(NewWizardItem, "NewWizard");
    FileMenu->insertAction(FileOpenItem, NewWizardItem);
    // The File menu does not offer copying the active window. The command stays with the window
    // (its short cut, and enabled as the active window allows): a hidden action would be a
    // disabled one.
    if (FileCopyActiveWindowToClipboardItem) {
        FileMenu->removeAction(FileCopyActiveWindowToClipboardItem);
        addAction(FileCopyActiveWindowToClipboardItem);
    }

    // The tool bar's New drops down "New" (the default) and "New Wizard...".
    NewPopupMenu = new QMenu(this);
    NewPopupMenu->setObjectName("NewPopupMenu");
    QAction* newItem = NewPopupMenu->addAction("New");
    newItem->setObjectName("NewPopupNewItem");
    c.Bind(newItem, "FileNew");
    NewPopupMenu->setDefaultAction(newItem);
    QAction* wizardItem = NewPopupMenu->addAction("New Wizard...");
    wizardItem->setObjectName("NewPopupWizardItem");
    c.Bind(wizardItem, "NewWizard");
    if (auto* button = MainToolbar ? qobject_cast<QToolButton*>(MainToolbar->widgetForAction(NewButton)) : nullptr) {
        button->setMenu(NewPopupMenu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }

    ProjectModelItem = new QAction("&Model...", this);
    ProjectModelItem->setObjectName("ProjectModelItem");
    ProjectModelItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    SetActionHint(ProjectModelItem, "Select required model");
    c.Declare("ProjectModel", E::Writes, [this] { ChangeModel(false); });
    c.Bind(ProjectModelItem, "ProjectModel");
    LocationMap1 = new QAction("&Location Map...", this);
    LocationMap1->setObjectName("LocationMap1");
    SetActionHint(LocationMap1, "Select a location map");
    c.Declare("LocationMap", E::Writes, [this] {
        if (EditLocationMap())
            ShowStartPage();
    });
    c.Bind(LocationMap1, "LocationMap");
    QAction* first = ProjectMenu->actions().isEmpty() ? nullptr : ProjectMenu->actions().first();
    ProjectMenu->insertAction(first, ProjectModelItem);
    ProjectMenu->insertAction(first, LocationMap1);
    ProjectMenu->insertSeparator(first);
    CreateHiddenMenus();

    CalculationMenu = new QMenu("&Calculation", this);
    CalculationMenu->setObjectName("CalculationMenu");
    CalculationStartItem = CalculationMenu->addAction("&Start...");
    CalculationStartItem->setObjectName("CalculationStartItem");
    CalculationStartItem->setShortcut(QKeySequence(Qt::Key_F9));
    SetActionHint(CalculationStartItem, "Open calculation window");
    c.Declare("CalculationStart", E::Leaves, [this] { SelectCalculationNode(); });
    c.Bind(CalculationStartItem, "CalculationStart");
    menuBar()->insertMenu(ToolsMenu->menuAction(), CalculationMenu);
    CalculateButton = new QAction(StandardToolIcon(*style(), QStyle::SP_MediaPlay), QString(), this);
    CalculateButton->setObjectName("CalculateButton");
    SetActionHint(CalculateButton, "Open calculation window");
    c.Bind(CalculateButton, "CalculationStart");
    if (MainToolbar) {
        MainToolbar->insertAction(HelpButton, CalculateButton);
        MainToolbar->insertSeparator(HelpButton);
    }

    CPTClassificationParametersItem = new QAction("&CPT Interpretation Model ...", this);
    CPTClassificationParametersItem->setObjectName("CPTClassificationParametersItem");
    SetActionHint(CPTClassificationParametersItem, "Open CPT interpretation model");
    c.Declare("CPTInterpretationModel", E::Writes, [this] { CPTClassificationParametersItemClick(); });
    c.Bind(CPTClassificationParametersItem, "CPTInterpretationModel");
    ToolsMenu->insertAction(ToolsOptionsItem, CPTClassificationParametersItem);
    ToolsMenu->insertSeparator(ToolsOptionsItem);
    for (QMenu* menu : {FileMenu, ProjectMenu, CalculationMenu, ToolsMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { StoreInputPageQuietly(); });
}

TPLInputForm* TPLMainForm::InputForm() const
{
    return input_.data();
}

TPLInputForm* TPLMainForm::ShowInputForm()
{
    if (!input_) {
        input_ = new TPLInputForm;
        input_->OnStartCalculation = [this] { StartCalculation(); };
        input_->OnLeavePage = [this] { return CommitInputPage(); };
        input_->OnTitleBlockChanged = [this] {
            UpdateProjectLabels();
            RefillTitleBlocks();
        };
        input_->OnCloseQuery = [this](TKPageTabForm&, bool& Accept) {
            // Closing the editor closes the project: the gate asks the page, then the save
            // question; that closes the editor for good. While the project closes its windows
            // (Close, Open, New, the end of the program) the command's gate has asked already
            // and the editor just closes: closing the project from here as well asked the save
            // question twice and freed the project before the editor's pages had stored their
            // last edit into it.
            if (closingProject_ || Core().ClosingAll) {
                Accept = true;
                return;
            }
            closingProject_ = true;
            bool closed = false;
            try {
                closed = Core().CloseProject();
            } catch (...) {
                closingProject_ = false;
                throw;
            }
            closingProject_ = false;
            Accept = closed && !Core().ProjectOpen;
        };
        input_->OnClosed = [this] {
            input_ = nullptr;
            tree_->ClearSelection();
            UpdateToolboxSplitter();
        };
        QMdiSubWindow* sub = AddChildWindow(input_);
        sub->showMaximized();
    }
    // The page of the node the user chose is in front, whatever window covered it.
    TKWindowUtils::BringToFront(input_);
    input_->SetProject(ProductCore().Project());
    return input_;
}

void TPLMainForm::ProjectSaved(const std::string& PreviousName)
{
    if (!HasGlobals())
        return;
    // Under a new name the summary beside the old one goes with the project.
    if (pendingImportSummary_.empty() && !PreviousName.empty() && PreviousName != Globals().InputFileName) {
        const std::string old = TPLCPTImport::SummaryFileName(PreviousName);
        std::error_code ec;
        if (std::filesystem::is_regular_file(old, ec)) {
            try {
                pendingImportSummary_ = ReadTextLines(old, file_kinds::Log);
            } catch (const std::exception&) {
                pendingImportSummary_.clear();
            }
        }
    }
    if (pendingImportSummary_.empty())
        return;
    if (!TPLCPTImport::WriteSummaryFile(Globals().InputFileName, pendingImportSummary_).empty())
        pendingImportSummary_.clear();
    UpdateMenuState();
}

bool TPLMainForm::HasImportSummary() const
{
    if (!pendingImportSummary_.empty())
        return true;
    if (!Core().ProjectOpen || !HasGlobals())
        return false;
    const std::string file = TPLCPTImport::SummaryFileName(Globals().InputFileName);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0;
}

std::vector<std::string> TPLMainForm::ImportSummaryLines() const
{
    if (!pendingImportSummary_.empty() || !Core().ProjectOpen || !HasGlobals())
        return pendingImportSummary_;
    const std::string file = TPLCPTImport::SummaryFileName(Globals().InputFileName);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        return {};
    try {
        return ReadTextLines(file, file_kinds::Log);
    } catch (const std::exception&) {
        return {};
    }
}

int TPLMainForm::PrepareReportDocument(TReportRoad Road)
{
    auto* report = dynamic_cast<TPLReportDumpFile*>(ReportDocument());
    if (!report) return TKMainForm::PrepareReportDocument(Road);
    // The open project's report, of the results beside it.
    return PrepareCalculationReport(*report, {}, Road).GetWatermarkKind();
}

void TPLMainForm::HandleLogMessages()
{
    const std::vector<std::string> summary = ImportSummaryLines();
    if (summary.empty()) {
        TKMainForm::HandleLogMessages();
        return;
    }
    std::vector<std::string> lines;
    std::string log;
    if (Core().ProjectOpen && HasGlobals() && !Globals().InputFileName.empty()) {
        log = Globals().GetLogFileName();
        std::error_code ec;
        if (std::filesystem::is_regular_file(log, ec)) {
            try {
                lines = ReadTextLines(log, file_kinds::Log);
            } catch (const std::exception&) {
                lines.clear();
            }
        }
    }
    const bool both = !lines.empty();
    if (both)
        lines.emplace_back();
    lines.insert(lines.end(), summary.begin(), summary.end());
    ShowLogWindow(lines, log, both ? std::string() : UIText(SPLImportSummaryCaption));
}

void TPLMainForm::ProjectOpened()
{
    pendingImportSummary_.clear();
    actions_->RebuildTree();
    toolbox_->SetSoilList(ProductCore().Project() ? ProductCore().Project()->SoilList : nullptr);
    toolbox_->FillMaterials();
    tree_->SelectNodeByCaption("Top View Foundation");
    UpdateMenuState();
}

void TPLMainForm::ProjectCreated()
{
    pendingImportSummary_.clear();
    actions_->RebuildTree();
    toolbox_->SetSoilList(ProductCore().Project() ? ProductCore().Project()->SoilList : nullptr);
    toolbox_->FillMaterials();
    tree_->SelectNodeByCaption("Description");
    UpdateMenuState();
}

void TPLMainForm::ProjectGoing()
{
    // The project's closing closed the editor first; one still open (a close that did not go
    // through the windows) lets go now.
    if (!input_)
        return;
    input_->ReleasePages();
    input_->SetProject(nullptr);
}

void TPLMainForm::ProjectClosed()
{
    pendingImportSummary_.clear();
    actions_->RebuildTree();
    toolbox_->SetSoilList(nullptr);
    UpdateMenuState();
}

std::optional<double> TPLMainForm::ChooseExcavationLevel()
{
    TPLGlobals* project = ProductCore().Project();
    if (!project)
        return std::nullopt;
    TPLSelectExcavationLevelDlg dlg(*project, this);
    dlg.exec();
    return dlg.SelectedLevel();
}

void TPLMainForm::SelectCalculationNode()
{
    QTreeWidgetItem* node = tree_->FindNode(PLTreeCaption::Calculation);
    if (!node)
        return;
    // Selected already: its page again. Otherwise the tree's own road, which asks the page on
    // view to be left: a refusal keeps the tree on that page's node.
    if (tree_->SelectedNode() == node)
        tree_->RequestAction(TPLTreeAction::Show, std::string(), node);
    else
        tree_->SelectNode(node);
}

void TPLMainForm::ShowRunResults()
{
    const auto enabled = [this](const char* Name) {
        const QAction* item = findChild<QAction*>(Name);
        return item && item->isEnabled();
    };
    // The node is deselected first, so that selecting it again opens its window.
    bool report = false;
    if (enabled("ResultsDesignItem") && HasDesignResults(Globals().GetDumpFileName())) {
        tree_->ClearSelection();
        tree_->SelectNodeByCaption(PLTreeCaption::Design);
    } else if (enabled("ResultsReportItem")) {
        FocusReportPage = true;
        report = true;
        tree_->ClearSelection();
        tree_->SelectNodeByCaption(PLTreeCaption::Report);
    }
    runResultsWindow_ = MdiArea() ? MdiArea()->currentSubWindow() : nullptr;
    if (TKReportViewForm* view = report ? FindReportViewForm(this) : nullptr)
        for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                runResultsWindow_ = sub;
                break;
            }
}

void TPLMainForm::RunResultsShown()
{
    // The focus going back to the page's Start as the wait window went made the page active.
    if (runResultsWindow_ && MdiArea()) {
        MdiArea()->setActiveSubWindow(nullptr);
        MdiArea()->setActiveSubWindow(runResultsWindow_);
        if (QWidget* shown = runResultsWindow_->widget()) shown->setFocus();
    }
    runResultsWindow_ = nullptr;
}

bool TPLMainForm::ChangeModel(bool Wizard)
{
    TPLGlobals* project = ProductCore().Project();
    if (!project || !project->FoundationModel)
        return false;
    TPLModelDlg dlg(*project->FoundationModel, Wizard, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    CloseResultWindows();
    actions_->SyncCalcControlTypes();
    // The converted types of the new model were never chosen for the top view: it draws the
    // first of them.
    if (TPLBearingPileTypeList* bearing = project->BearingPileTypes.get();
        bearing && project->FoundationModel->GetModel() == TPLModel::BearingPiles && !bearing->Empty() && bearing->MainGraphType < 0)
        bearing->SetMainGraphType(0);
    if (TPLTypeTPList* tension = project->TensionPileTypes.get();
        tension && project->FoundationModel->GetModel() == TPLModel::TensionPiles && !tension->Empty() && tension->MainGraphType < 0)
        tension->SetMainGraphType(0);
    UpdateMenuState();
    UpdateCaption();
    // The page on view stored its input before the dialog (the menu commits it); what it still
    // shows predates the change (the adapted standard materials, the converted data) and must
    // not be stored over it when the tree moves on.
    {
        struct TSuspend {
            QPointer<TPLInputForm> Input;
            explicit TSuspend(TPLInputForm* In) : Input(In) { if (Input) Input->SuspendCommit = true; }
            ~TSuspend() { if (Input) Input->SuspendCommit = false; }
        } suspend(input_.data());
        tree_->ClearSelection();
        actions_->RebuildTree();
        UpdateVersionLabel();
        tree_->SelectFirstChild();
    }
    project->SetDefaultCalculationType(project->FoundationModel->GetModel());
    if (input_ && ActiveChildForm() == input_.data() && input_->CurrentPage())
        input_->DataToForm();
    return true;
}

void TPLMainForm::BringImportSummaryToFront()
{
    if (!importSummaryShown_)
        return;
    importSummaryShown_ = false;
    if (TKLogMessagesForm* log = LogMessagesForm())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(log->parentWidget())) {
            if (sub->isMinimized())
                sub->showNormal();
            MdiArea()->setActiveSubWindow(sub);
            sub->raise();
        }
}

bool TPLMainForm::RunNewWizard()
{
    // However the wizard ends, the summary of its imports is what the user sees first.
    struct TSummaryToFront {
        TPLMainForm& Form;
        ~TSummaryToFront() { Form.BringImportSummaryToFront(); }
    } toFront{*this};
    importSummaryShown_ = false;
    if (!CommitChildEdits() || !Core().FileNew())
        return false;
    if (!ChangeModel(true))
        return true;
    TPLGlobals* project = ProductCore().Project();
    if (!project)
        return true;
    const int first = project->Profiles->Count();
    while (ImportCPTs(true) == 0) {
        if (ShowMessageDialog(UIText(SPLWizardNeedsCPT), TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
            return true;
    }
    actions_->RebuildTree();
    if (QTreeWidgetItem* group = tree_->FindNode(PLTreeCaption::Profiles); group && first < group->childCount())
        tree_->SelectNode(group->child(first));

    const TPLModel model = project->FoundationModel->GetModel();
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles)
        return true;
    TPLInputForm* input = InputForm();
    if (input)
        input->SuspendCommit = true;
    if (model == TPLModel::BearingPiles)
        project->BearingPileTypes->AddDefaultTypes();
    else
        project->TensionPileTypes->AddDefaultTypes();
    actions_->RebuildTree();
    if (input)
        input->SuspendCommit = false;
    actions_->SyncCalcControlTypes();
    TPLPositionPilesList* positions =
        model == TPLModel::BearingPiles ? project->BearingPilePositions.get() : project->TensionPilePositions.get();
    if (positions)
        positions->AddDefaultPosition(*project->Profiles);

    // The trajectory of pile tip levels: whole metres within the levels the profiles allow.
    const double diameter = model == TPLModel::BearingPiles ? project->BearingPileTypes->GetMaxEquivalentDiameter() : 0.0;
    const bool overrule = project->CalculationOptions && project->CalculationOptions->OverruleExcavation;
    const double begin = CalcMaxTrajectoryBegin(model, *project->Profiles, overrule, diameter,
                                                project->GetLowestPileHeadLevel(model));
    const double end = CalcMinTrajectoryEnd(model, *project->Profiles, diameter);
    if (project->CalcControl) {
        double first = 0.0, last = 0.0;
        TPLCPTImport::WizardTrajectory(begin, end, first, last);
        project->CalcControl->SetTrajectoryBegin(first);
        project->CalcControl->SetTrajectoryEnd(last);
        // A trajectory that cannot be calculated is told in the import's summary, with its cause;
        // a summary already written beside the project gets it in a box of its own.
        const std::string remark = TPLCPTImport::WizardTrajectoryRemark(*project, first, last);
        if (!remark.empty() && !pendingImportSummary_.empty()) {
            pendingImportSummary_.push_back(remark);
            HandleLogMessages();
        } else if (!remark.empty()) {
            ShowMessageDialog(remark, TMsgDlgType::mtWarning, mbOK);
        }
    }
    tree_->ClearSelection();
    tree_->SelectCalculation();
    return true;
}

// ---- File dialogs --------------------------------------------------------------------------------

QStringList TPLMainForm::FileDialogFilters(const std::string& Filter)
{
    const QStringList parts = QString::fromStdString(Filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString& mask : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!mask.trimmed().isEmpty())
                masks << mask.trimmed();
        const QString patterns = QStringLiteral("(") + masks.join(QLatin1Char(' ')) + QStringLiteral(")");
        // Qt takes the masks from the last brackets of a filter: a description naming fewer masks
        // than the filter has still gets them all.
        const QString name = parts[i].trimmed();
        filters << (name.endsWith(patterns) ? name : name + QLatin1Char(' ') + patterns);
    }
    if (filters.isEmpty())
        filters << QStringLiteral("All files (*)");
    return filters;
}

std::vector<std::string> TPLMainForm::ChooseFiles(const TPLFileRequest& Request)
{
    if (FileDialogHook)
        return FileDialogHook(Request);
    const bool save = Request.Mode == TPLFileRequest::TMode::Save;
    if (save) {
        // Every save dialog: its types, its suffix and the question before a file is replaced.
        TKSaveFileDialog dialog(this, Request.Title, Request.Filter);
        if (Request.TypeNamesFile) dialog.SuffixRule = TKSaveFileDialog::TSuffixRule::Always;
        if (!Request.AskOverwrite) dialog.Confirm = [](const std::string&) { return true; };
        if (!Request.FileName.empty()) dialog.selectFile(QString::fromStdString(Request.FileName));
        const std::string name = dialog.Choose();
        return name.empty() ? std::vector<std::string>{} : std::vector<std::string>{name};
    }
    QFileDialog dialog(this, QString::fromStdString(Request.Title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(Request.MultiSelect ? QFileDialog::ExistingFiles
                       : Request.MustExist ? QFileDialog::ExistingFile
                                           : QFileDialog::AnyFile);
    dialog.setNameFilters(FileDialogFilters(Request.Filter));
    if (!Request.DefaultExt.empty())
        dialog.setDefaultSuffix(QString::fromStdString(Request.DefaultExt));
    if (!Request.Folder.empty()) dialog.setDirectory(QString::fromStdString(Request.Folder));
    if (!Request.FileName.empty())
        dialog.selectFile(QString::fromStdString(Request.FileName));
    std::vector<std::string> files;
    if (dialog.exec() != QDialog::Accepted)
        return files;
    for (const QString& file : dialog.selectedFiles())
        files.push_back(file.toStdString());
    return files;
}

// ---- CPT import and pile-type files ----------------------------------------------------------

int TPLMainForm::ImportCPTs(bool ForWizard)
{
    TPLGlobals* project = ProductCore().Project();
    if (!project || !HasDataModule())
        return 0;
    TPLDataModule& module = DataModule();
    module.SetProject(project);
    TPLCPTImport import(*project, DialogUI());
    import.WizardPlacesPile = ForWizard;
    import.OnSoilListChanged = [this, project] {
        toolbox_->SetSoilList(project->SoilList);
        toolbox_->FillMaterials();
    };
    // The dialog opens in the folder of the last import (of this run).
    TPLFileRequest request = TPLCPTImport::ImportDialogRequest();
    request.Folder = lastCPTImportFolder_;
    std::vector<std::string> files;
    // The dialog stays open while its files would give the project too many CPTs.
    for (;;) {
        files = ChooseFiles(request);
        if (files.empty())
            return 0;
        request.Folder = lastCPTImportFolder_ = std::filesystem::path(files.front()).parent_path().string();
        if (import.CPTOpenDialogCanClose(files))
            break;
    }
    int added = 0;
    {
        // The import owns the program: a box it asks lets events through, never a command. Several
        // files are read under the import's wait window, which takes its Cancel; one file under
        // the busy cursor.
        const TKProgramWork work(TKWorkKind::Import, Globals().InputFileName);
        if (work.Refused())
            return 0;
        std::optional<TBusyCursor> busy;
        if (files.size() == 1) busy.emplace();
        added = import.ImportCPTs(module, files);
    }
    // A project without a file keeps the summary until it is saved; one with a file has it beside.
    if (!import.LastSummary.empty()) {
        pendingImportSummary_ = import.LastSummaryFile.empty() ? import.LastSummary : std::vector<std::string>{};
        importSummaryShown_ = true;
    }
    UpdateMenuState();
    toolbox_->SetSoilList(project->SoilList);
    toolbox_->FillMaterials();
    return added;
}

bool TPLMainForm::AddEmptyProfile()
{
    TPLGlobals* project = ProductCore().Project();
    if (!project || !HasDataModule())
        return false;
    TPLDataModule& module = DataModule();
    module.SetProject(project);
    TPLCPTImport import(*project, DialogUI());
    import.OnSoilListChanged = [this, project] {
        toolbox_->SetSoilList(project->SoilList);
        toolbox_->FillMaterials();
    };
    return import.AddEmptyProfile(module) != nullptr;
}

bool TPLMainForm::EditCPTValues(TKObject& Profile)
{
    TPLGlobals* project = ProductCore().Project();
    auto* item = dynamic_cast<TPLGeometry1DWithCPT*>(&Profile);
    if (!project || !item || !item->CPT || !HasDataModule())
        return false;
    const TKCPTData& cpt = *item->CPT;
    const double ground = cpt.GetRowCount() >= 1 ? cpt.GetLevel(1) : cpt.GroundLevel;
    const double bottom = cpt.GetBottomLevel();
    TPLDataModule& module = DataModule();
    module.SetProject(project);
    if (!module.EditCPTValues(*item))
        return false;
    TPLCPTImport import(*project, DialogUI());
    import.AdjustProfileToEditedCPT(*item, ground, bottom);
    return true;
}

bool TPLMainForm::CheckPileTypeFileVersion(const std::string& FileName)
{
    TKVersionBlockInputRec in;
    in.FileName = FileName;
    in.Module = Core().VersionModule;
    in.AlternativeModule = Core().VersionAlternativeModule;
    in.AllowAlternative = Core().VersionAllowAlternative;
    TKVersionBlockOutputRec out;
    const bool valid = TKGlobals::CheckVersionBlock(in, out);
    if (valid && !out.IsNewer)
        return true;
    if (IsBatchProcessing())
        return false;
    if (valid)
        return ShowMessageDialog(UIText(SKNewerVersion) + UIText(SKOpenAnyway), TMsgDlgType::mtConfirmation,
                                 mbYes | mbNo) == mrYes;
    ShowMessageDialog(FormatPoint(UIText(SPLPileTypeFileInvalid), {FileName}), TMsgDlgType::mtError, mbOK);
    return false;
}

void TPLMainForm::ImportPileTypes()
{
    TPLGlobals* project = ProductCore().Project();
    if (!project || !HasDataModule())
        return;
    TPLDataModule& module = DataModule();
    module.SetProject(project);
    module.OnBeforeImport = [this](const std::string& FileName) { return CheckPileTypeFileVersion(FileName); };
    module.ImportPileTypes();
}

void TPLMainForm::ExportPileTypes()
{
    TPLGlobals* project = ProductCore().Project();
    if (!project || !HasDataModule())
        return;
    TPLDataModule& module = DataModule();
    module.SetProject(project);
    module.OnBusy = [](bool Busy) {
        if (Busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    module.ExportPileTypes();
    module.OnBusy = nullptr;
}

bool TPLMainForm::EditLocationMap()
{
    TPLGlobals* project = ProductCore().Project();
    if (!project)
        return false;
    if (!project->LocationMap)
        project->LocationMap = std::make_unique<TKLocationMap>();
    TKLocationMap copy;
    copy.Assign(*project->LocationMap);
    TPLLocationMapDlg dlg(copy, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    project->LocationMap->Assign(copy);
    return true;
}

void TPLMainForm::ShowStartPage()
{
    if (!ProductCore().Project())
        return;
    QTreeWidgetItem* node = tree_->FindNode(PLTreeCaption::TopViewFoundation);
    if (node && tree_->SelectedNode() != node) {
        // The tree's own route: the page on view stores its input, the top view loads.
        tree_->SelectNode(node);
        return;
    }
    TPLInputForm* input = ShowInputForm();
    input->FormToData();
    input->ShowTopView();
    if (node)
        input->setWindowTitle(QString::fromStdString(TPLProjectTreeViewForm::NodePath(node)));
}

bool TPLMainForm::CommitChildEdits()
{
    if (!CommitInputPage())
        return false;
    return TKMainForm::CommitChildEdits();
}

bool TPLMainForm::CommitInputPage()
{
    // Only the page of the open project is asked: an editor left over from a project that went
    // holds nothing to store.
    TPLGlobals* project = ProductCore().Project();
    if (!input_ || !input_->CurrentPage() || !project || input_->Project() != project)
        return true;
    // The page tells one refusal, whichever of its parts finds it first (the cell being left,
    // then the page's own check of the same value).
    TKOneMessageBox oneBox;
    if (!input_->SuspendCommit)
        EndOpenCellEditor(input_);
    // A refused value stays in the page, in front, never in the project.
    if (!input_ || !input_->ValidateInput()) {
        if (input_)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(input_->parentWidget()))
                MdiArea()->setActiveSubWindow(sub);
        return false;
    }
    input_->FormToData();
    return true;
}

void TPLMainForm::StoreInputPageQuietly()
{
    TPLGlobals* project = ProductCore().Project();
    if (!Core().ProjectOpen || !project || !input_ || !input_->CurrentPage() || input_->Project() != project)
        return;
    // A cell being edited stays as it is: its text is the command's to take, through the gate.
    if (QWidget* focus = input_->window()->focusWidget(); focus && input_->isAncestorOf(focus))
        for (QWidget* w = focus; w && w != input_.data(); w = w->parentWidget())
            if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view != focus)
                return;
    // A refusal is for the command the user then chooses to show.
    TKMessageDialogHook previous = SetMessageDialogHook([](TKMessageRequest&) { return mrOk; });
    // A value beyond its range waits, unchanged, for the command's own check to say so.
    const TKQuietValueChecks quietEdits;
    bool valid = false;
    try {
        valid = input_->ValidateInput();
    } catch (...) {
        SetMessageDialogHook(std::move(previous));
        throw;
    }
    SetMessageDialogHook(std::move(previous));
    if (valid && input_)
        input_->FormToData();
}

void TPLMainForm::StartCalculation()
{
    // The Start buttons of the calculation page: the run itself (Calculate only opens the page),
    // once every page has stored what it holds.
    RunCommand([this] {
        if (CommitChildEdits()) ProductCore().RunCalculation();
    });
}

void TPLMainForm::UpdateMenuState()
{
    TKMainForm::UpdateMenuState();
    const bool open = Core().ProjectOpen && ProductCore().Project();
    if (ProjectModelItem) ProjectModelItem->setEnabled(open);
    UpdateHiddenMenus(open, open ? std::optional<TPLModel>(ModelOf(ProductCore().Project())) : std::nullopt);
    if (LocationMap1) LocationMap1->setEnabled(open);
    if (CPTClassificationParametersItem) CPTClassificationParametersItem->setEnabled(open);
    // The rest as the menu-state rule gives it (the Results menu applies its own part of it).
    const TPLMenuState m = ComputeMenuState(GetAvailability(ProductCore()));
    if (CalculationMenu) {
        CalculationMenu->setEnabled(m.CalculationMenu);
        CalculationMenu->menuAction()->setEnabled(m.CalculationMenu);
    }
    if (CalculateButton) CalculateButton->setEnabled(m.CalculationMenu);
    if (HelpLogMessagesItem) HelpLogMessagesItem->setEnabled(m.LogMessages || (open && HasImportSummary()));
    if (WindowMenu) {
        WindowMenu->setEnabled(m.WindowMenu);
        WindowMenu->menuAction()->setEnabled(m.WindowMenu);
    }
    const std::string modelText = open ? m.ModelNameText : std::string();
    if (Core().CaptionModelText != modelText) {
        Core().CaptionModelText = modelText;
        UpdateCaption();
    }
    if (OnMenuStateUpdated) OnMenuStateUpdated();
}

void TPLMainForm::CPTClassificationParametersItemClick()
{
    if (!CommitChildEdits())
        return;
    TPLGlobals* project = ProductCore().Project();
    if (!Core().ProjectOpen || !project || !project->SoilList || !OnEditCPTInterpretationModel) return;
    const TPLModel model = ModelOf(*project);
    const bool accepted = OnEditCPTInterpretationModel(this, *project->SoilList, model);
    // The table's standard materials may have joined the project's materials.
    toolbox_->FillMaterials();
    if (!accepted) return;
    if (HasGlobals()) Globals().SetModified(true);
    UpdateCaption();
    UpdateMenuState();
}

void TPLMainForm::UpdateCaption()
{
    TKMainForm::UpdateCaption();
}

void TPLMainForm::CloseResultWindows()
{
    for (QMdiSubWindow* sub : MdiArea()->subWindowList())
        if (!input_ || sub->widget() != input_.data())
            sub->close();
}

void TPLMainForm::ActiveFormChanged()
{
    TKMainForm::ActiveFormChanged();
    UpdateToolboxSplitter();
}

bool TPLMainForm::ChildHoldsPage(QMdiSubWindow* Child) const
{
    return input_ && Child && Child->widget() == input_.data() && input_->CurrentPage() && ProductCore().Project() &&
           input_->Project() == ProductCore().Project();
}

void TPLMainForm::StepChildWindow(int Step)
{
    if (input_ && ActiveChildForm() == input_.data() && input_->StepTab(Step))
        return;
    TKMainForm::StepChildWindow(Step);
}

void TPLMainForm::HandleFileSave()
{
    TKMainForm::HandleFileSave();
}

void TPLMainForm::HandleFileSaveAs()
{
    // The gate stores the page on view (the description page among them) before the new name.
    if (!CommitChildEdits())
        return;
    const bool description = input_ && input_->CurrentKind() == TPLInputPageKind::Description;
    TKMainForm::HandleFileSaveAs();
    if (description)
        input_->DataToForm();
}

bool TPLMainForm::ExecuteProjectPropertiesDialog()
{
    // HandleProjectProperties asked the gate before the dialog.
    if (!HasProjectSettings())
        return false;
    TPLProjectSettingsPagedDlg dlg(ProjectSettings(), this);
    propertiesAccepted_ = dlg.exec() == QDialog::Accepted;
    return propertiesAccepted_;
}

void TPLMainForm::HandleProjectProperties()
{
    propertiesAccepted_ = false;
    TKMainForm::HandleProjectProperties();
    if (!propertiesAccepted_)
        return;
    propertiesAccepted_ = false;
    for (TKForm* child : ChildForms())
        if (auto* graph = dynamic_cast<TKGraphForm*>(child)) {
            graph->ApplySettings();
            graph->RefreshDrawing();
        }
    if (input_)
        input_->ApplyGraphSettings();
}

void TPLMainForm::UpdateProjectLabels()
{
    TKMainForm::UpdateProjectLabels();
    for (TKForm* child : ChildForms())
        if (auto* graph = dynamic_cast<TKGraphForm*>(child))
            graph->RefreshDrawing();
}

bool TPLMainForm::ExecuteOptionsDialog()
{
    if (!HasProgramSettings())
        return false;
    TPLProgramOptionsDlg dlg(ProgramSettings(), this);
    dlg.SetProgramSettings(dynamic_cast<TPLProgramSettings*>(&ProgramSettings()));
    return dlg.exec() == QDialog::Accepted;
}

void TPLMainForm::GetSupportFileList(std::vector<std::string>& List)
{
    TKMainForm::GetSupportFileList(List);
    List.push_back("ZentraFoundationCalc.dll");
}

TKGraphForm* TPLMainForm::ActivePrintableGraph() const
{
    if (!input_ || ActiveChildForm() != input_.data())
        return nullptr;
    return input_->GetPrintableGraph();
}

std::string TPLMainForm::TreeViewRegistryKey() const
{
    return "Software\\Quenlar\\" + Core().ProductName + "\\Tree View";
}

void TPLMainForm::LoadTreeViewLayout()
{
    TKRegistry reg;
    if (!reg.OpenKeyReadOnly(TreeViewRegistryKey()))
        return;
    const int position = reg.ReadIntegerDefault("Project splitter position", -1);
    const int width = reg.ReadIntegerDefault("Width", -1);
    reg.CloseKey();
    if (position > 0)
        toolboxPosition_ = position;
    if (width > 0 && mainSplitter_) {
        const QList<int> sizes = mainSplitter_->sizes();
        const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
        mainSplitter_->setSizes({width, std::max(total - width, 1)});
        ProjectSizePanel->resize(width, ProjectSizePanel->height());
        storedPanelWidth_ = width;
    }
}

void TPLMainForm::SaveTreeViewLayout() const
{
    TKRegistry reg;
    if (!reg.OpenKey(TreeViewRegistryKey(), true))
        return;
    reg.WriteInteger("Project splitter position", toolboxPosition_ > 0 ? toolboxPosition_ : splitter_->height());
    reg.WriteInteger("Width", PanelWidth());
    reg.CloseKey();
}

int TPLMainForm::PanelWidth() const
{
    // Before the window was laid out the panel has no width of its own yet.
    if (mainSplitter_ && mainSplitter_->isVisible() && !mainSplitter_->sizes().isEmpty())
        return mainSplitter_->sizes().front();
    return storedPanelWidth_ > 0 ? storedPanelWidth_ : ProjectSizePanel->width();
}

void TPLMainForm::UpdateToolboxSplitter()
{
    if (!splitter_)
        return;
    const bool open = input_ && ActiveChildForm() == input_.data() && input_->IsLayersPageVisible();
    const int total = std::max(splitter_->height(), 1);
    if (open) {
        toolbox_->FillMaterials();
        const int pos = toolboxPosition_ > 0 ? toolboxPosition_ : total * 6 / 10;
        splitter_->setSizes({pos, total - pos});
    } else {
        splitter_->setSizes({total, 0});
    }
}

void TPLMainForm::FormShow()
{
    TKMainForm::FormShow();
    if (!CPTClassification().TableFound) {
        ShowMessageDialog(MissingTableFileMessage(CPTClassification().TableFileName), TMsgDlgType::mtError, mbOK);
        TerminateApplication(Core().ExitCode);
    }
}

void TPLMainForm::CreateHiddenMenus()
{
    auto item = [this](QMenu* Menu, const char* Name, const char* Caption, const char* Hint, QKeySequence Keys) {
        QAction* action = Menu->addAction(Caption);
        action->setObjectName(Name);
        action->setShortcut(Keys);
        SetActionHint(action, Hint);
        // A command of the table that does nothing (the tree reaches what the item names).
        Commands().Add(action, Name, TKPageEffect::None, [] {});
        return action;
    };
    SoilMenu = new QMenu("&Soil", this);
    SoilMenu->setObjectName("SoilMenu");
    SoilCPTsItem = item(SoilMenu, "SoilCPTsItem", "&CPTs...", "Add/edit CPT's", {});
    SoilMaterialsItem = item(SoilMenu, "SoilMaterialsItem", "Ma&terials...", "Add/edit materials", QKeySequence(Qt::CTRL | Qt::Key_T));
    SoilProfilesItem = item(SoilMenu, "SoilProfilesItem", "Prof&iles...", "Add/edit profiles", QKeySequence(Qt::CTRL | Qt::Key_I));
    SoilSlopesItem = item(SoilMenu, "SoilSlopesItem", "Sl&opes...", "Add/edit slopes", {});
    FoundationsMenu = new QMenu("&Foundations", this);
    FoundationsMenu->setObjectName("FoundationsMenu");
    FoundationsTypesItem =
        item(FoundationsMenu, "FoundationsTypesItem", "T&ypes...", "Add/edit foundation types", QKeySequence(Qt::CTRL | Qt::Key_Y));
    FoundationsLoadsItem = item(FoundationsMenu, "FoundationsLoadsItem", "&Loads...", "Add/edit loads", {});
    FoundationsPositionsItem = item(FoundationsMenu, "FoundationsPositionsItem", "&Pile Properties...",
                                    "Add/edit positions of foundation elements", {});
    for (QMenu* menu : {SoilMenu, FoundationsMenu}) {
        menuBar()->insertMenu(ToolsMenu->menuAction(), menu);
        menu->menuAction()->setVisible(false);
        // Hidden menus keep their short cuts to themselves: the items do nothing.
        for (QAction* a : menu->actions()) a->setShortcutContext(Qt::WidgetShortcut);
    }
}

void TPLMainForm::UpdateHiddenMenus(bool Open, std::optional<TPLModel> Model)
{
    if (!SoilMenu || !FoundationsMenu) return;
    SoilMenu->setEnabled(Open);
    FoundationsMenu->setEnabled(Open);
    const bool piles = Model == TPLModel::BearingPiles || Model == TPLModel::TensionPiles, shallow = Model == TPLModel::ShallowFoundations;
    SoilCPTsItem->setVisible(piles);
    SoilSlopesItem->setVisible(shallow);
    FoundationsLoadsItem->setVisible(shallow);
}
