/*
 * Ties the project core, the project tree, the materials toolbox and the single input editor
 * together in one MDI window. The core holds the project; a link subclass lets each core operation
 * run first and then calls the window, which rebuilds the tree, hands the toolbox the soil list
 * and selects a starting node. Batch runs skip these updates for open, new and close. Tree nodes
 * open the editor through callbacks, and commands such as Save, Model and Start first have its
 * current page write its input back to the project. Closing the editor closes the project.
 */
#include "PLMainForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "MKCPTClassification.h"
#include "MKMessageDialog.h"
#include "MKProgramSettings.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLInputFileLocationMap.h"
#include "PLLocationMapDlg.h"
#include "PLMainDialogRules.h"
#include "PLMainFormCore.h"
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
    // The cast holds because the TPLMainForm constructor is what creates this link and passes its
    // own form. The link is made while the base class is still being constructed, so Window() may
    // not be used until the constructor body has set up the tree and toolbox.
    TPLMainForm& Window() const { return static_cast<TPLMainForm&>(Form()); }

    void OpenProjectFile(const std::string& FileName) override
    {
        // The core loads first, because ProjectOpened reads the new project. If no project is open
        // afterwards, the tree and toolbox are left as they were.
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
    bool CloseProject() override
    {
        // Goes through the framework's link rather than straight to the core, so the link's own
        // close handling still runs. The window is refreshed whatever the result is.
        const bool closed = TKMainFormCoreLink<TPLMainFormCore>::CloseProject();
        if (!IsBatchProcessing())
            Window().ProjectClosed();
        return closed;
    }
    // The list of levels passed in is ignored: the dialog is built from the project itself.
    std::optional<double> ChooseExcavationLevel(const std::vector<double>&) override
    {
        return Window().ChooseExcavationLevel();
    }
    void SelectCalculationNode() override { Window().SelectCalculationNode(); }
};

} // namespace

TPLMainForm::TPLMainForm(const TKCommandLine& CommandLine, QWidget* parent)
    : TKMainForm(CommandLine,
                 [](TKMainForm& Form, TKUserInterface& UI) -> std::unique_ptr<TKMainFormCore> {
                     return std::make_unique<TPLMainFormLink>(Form, UI);
                 },
                 parent)
{
    setObjectName("MainForm");
    HeadingLines.push_back("Pylorix");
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
    // takeCentralWidget hands the MDI area over without deleting it. Calling setCentralWidget
    // while it was still the central widget would destroy it, so it is taken out before it moves
    // into the splitter.
    QWidget* mdi = takeCentralWidget();
    auto* central = new QSplitter(Qt::Horizontal, this);
    central->setObjectName("MainSplitter");
    central->addWidget(ProjectSizePanel);
    central->addWidget(mdi);
    // Index 1 is the MDI area: it takes the extra width when the window grows, while the left
    // panel keeps its size.
    central->setStretchFactor(1, 1);
    central->setSizes({220, 800});
    setCentralWidget(central);
    ShowProjectSizePanel(true);
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int Pos, int) {
        // Remembers a dragged position only while the toolbox is visible with some height, so a
        // collapsed toolbox does not overwrite the place to restore.
        if (!toolbox_->isHidden() && toolbox_->height() > 0)
            toolboxPosition_ = Pos;
    });

    // The order matters: ConnectTree needs actions_, and RebuildTree comes after the callbacks
    // that it may call are in place.
    actions_ = std::make_unique<TPLTreeActions>(*tree_);
    ConnectTree();
    CreateProductMenus();
    actions_->RebuildTree();
    UpdateToolboxSplitter();
}

TPLMainForm::~TPLMainForm()
{
    // The editor's pages refer to the project, which goes with the core: the editor goes first.
    if (input_) {
        // Both callbacks are cleared first, so that tearing the editor down cannot start a project
        // close or touch the tree. When a subwindow hosts the editor, deleting the subwindow
        // deletes the editor as its child.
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
    // Valid because the constructor's factory creates a link derived from TPLMainFormCore.
    return static_cast<TPLMainFormCore&>(Core());
}

void TPLMainForm::ConnectTree()
{
    // The callbacks ask the window for the project and the editor at each call instead of keeping
    // pointers, so they stay right after a project is replaced or the editor is closed.
    TPLTreeActions& a = *actions_;
    a.Project = [this] { return ProductCore().Project(); };
    a.HasInputFile = [this] { return Core().ProjectOpen; };
    a.EnsureInputForm = [this] { return ShowInputForm(); };
    a.InputForm = [this] { return InputForm(); };
    a.InputFormActive = [this] { return input_ && ActiveChildForm() == input_.data(); };
    a.EditLocationMap = [this] { EditLocationMap(); };
    a.OnResultNode = [this](TPLTreeEffect, QTreeWidgetItem*) {
        ShowMessageDialog("The result windows come with the result and report windows of the program; the "
                          "results can be exported as a report in a batch run.",
                          TMsgDlgType::mtInformation, mbOK);
    };
    a.Connect();
    // Copied after Connect, so a handler installed by then still runs first and the window's own
    // updates follow it.
    const auto refresh = tree_->OnRefresh;
    tree_->OnRefresh = [this, refresh] {
        if (refresh) refresh();
        UpdateToolboxSplitter();
        UpdateMenuState();
    };
}

void TPLMainForm::CreateProductMenus()
{
    NewWizardItem = new QAction("New &Wizard", this);
    NewWizardItem->setObjectName("New1");
    NewWizardItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    SetActionHint(NewWizardItem, "Create a new file using the wizard");
    connect(NewWizardItem, &QAction::triggered, this, [this] { RunCommand([this] { RunNewWizard(); }); });
    FileMenu->insertAction(FileOpenItem, NewWizardItem);

    ProjectModelItem = new QAction("&Model...", this);
    ProjectModelItem->setObjectName("ProjectModelItem");
    ProjectModelItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    SetActionHint(ProjectModelItem, "Select required model");
    connect(ProjectModelItem, &QAction::triggered, this, [this] {
        RunCommand([this] {
            CommitInputPage();
            ChangeModel(false);
        });
    });
    LocationMap1 = new QAction("&Location Map...", this);
    LocationMap1->setObjectName("LocationMap1");
    SetActionHint(LocationMap1, "Select a location map");
    connect(LocationMap1, &QAction::triggered, this, [this] { RunCommand([this] { EditLocationMap(); }); });
    // All three insertions go before the same action, which gives Model, Location Map, separator,
    // then the former entries. In an empty menu first is null and Qt appends instead.
    QAction* first = ProjectMenu->actions().isEmpty() ? nullptr : ProjectMenu->actions().first();
    ProjectMenu->insertAction(first, ProjectModelItem);
    ProjectMenu->insertAction(first, LocationMap1);
    ProjectMenu->insertSeparator(first);

    CalculationMenu = new QMenu("&Calculation", this);
    CalculationMenu->setObjectName("CalculationMenu");
    CalculationStartItem = CalculationMenu->addAction("&Start...");
    CalculationStartItem->setObjectName("CalculationStartItem");
    CalculationStartItem->setShortcut(QKeySequence(Qt::Key_F9));
    SetActionHint(CalculationStartItem, "Open calculation window");
    connect(CalculationStartItem, &QAction::triggered, this, [this] {
        RunCommand([this] {
            // The F9 shortcut does not open a menu, so the aboutToShow commit below would not
            // happen; the command stores the page itself.
            CommitInputPage();
            SelectCalculationNode();
        });
    });
    menuBar()->insertMenu(ToolsMenu->menuAction(), CalculationMenu);
    for (QMenu* menu : {FileMenu, ProjectMenu, CalculationMenu, ToolsMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { CommitInputPage(); });
}

TPLInputForm* TPLMainForm::InputForm() const
{
    return input_.data();
}

TPLInputForm* TPLMainForm::ShowInputForm()
{
    // An open editor is reused and its subwindow activated; a new one gets its callbacks before it
    // is shown.
    if (!input_) {
        input_ = new TPLInputForm;
        input_->OnStartCalculation = [this] { StartCalculation(); };
        input_->OnCloseQuery = [this](TKPageTabForm&, bool& Accept) {
            // Closing the editor closes the project (with the save question); that closes the
            // editor for good.
            if (closingProject_) {
                Accept = true;
                return;
            }
            // The flag marks a close in progress: a close query arriving during CloseProject is
            // accepted at once instead of starting a second close. It is reset on an exception
            // too, or later queries would be accepted without closing the project.
            closingProject_ = true;
            try {
                Core().CloseProject();
            } catch (...) {
                closingProject_ = false;
                throw;
            }
            closingProject_ = false;
            // Goes by the project's state: if it is still open after the save question, the editor
            // stays open as well.
            Accept = !Core().ProjectOpen;
        };
        input_->OnClosed = [this] {
            // Cleared before the splitter update, which then finds no editor and collapses the
            // toolbox. The next ShowInputForm makes a new editor.
            input_ = nullptr;
            tree_->ClearSelection();
            UpdateToolboxSplitter();
        };
        QMdiSubWindow* sub = AddChildWindow(input_);
        sub->showMaximized();
    } else if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(input_->parentWidget())) {
        MdiArea()->setActiveSubWindow(sub);
    }
    // Set on each call, so a reused editor follows a project that has been replaced.
    input_->SetProject(ProductCore().Project());
    return input_;
}

void TPLMainForm::ProjectOpened()
{
    actions_->RebuildTree();
    toolbox_->SetSoilList(ProductCore().Project() ? ProductCore().Project()->SoilList : nullptr);
    toolbox_->FillMaterials();
    // Selected after the rebuild, since the lookup by caption needs the new nodes.
    tree_->SelectNodeByCaption("Top View Foundation");
    UpdateMenuState();
}

void TPLMainForm::ProjectCreated()
{
    actions_->RebuildTree();
    toolbox_->SetSoilList(ProductCore().Project() ? ProductCore().Project()->SoilList : nullptr);
    toolbox_->FillMaterials();
    tree_->SelectNodeByCaption("Description");
    UpdateMenuState();
}

void TPLMainForm::ProjectClosed()
{
    actions_->RebuildTree();
    // The toolbox lets go of the closed project's soil list.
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
    // The result of exec is not used; the optional from the dialog carries the answer.
    return dlg.SelectedLevel();
}

void TPLMainForm::SelectCalculationNode()
{
    tree_->ClearSelection();
    tree_->SelectCalculation();
}

bool TPLMainForm::ChangeModel(bool Wizard)
{
    // Returns false without refreshing anything when there is no project or model, or when the
    // dialog is not accepted. After acceptance, the windows, tree and menus are brought in line
    // with the chosen model.
    TPLGlobals* project = ProductCore().Project();
    if (!project || !project->FoundationModel)
        return false;
    TPLModelDlg dlg(*project->FoundationModel, Wizard, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    CloseResultWindows();
    actions_->SyncCalcControlTypes();
    UpdateMenuState();
    UpdateCaption();
    tree_->ClearSelection();
    actions_->RebuildTree();
    UpdateVersionLabel();
    tree_->SelectFirstChild();
    project->SetDefaultCalculationType(project->FoundationModel->GetModel());
    // Comes after the default calculation type is set, so the visible page reloads the final
    // values.
    if (input_ && ActiveChildForm() == input_.data() && input_->CurrentPage())
        input_->DataToForm();
    return true;
}

bool TPLMainForm::RunNewWizard()
{
    if (!Core().FileNew())
        return false;
    // The result is ignored on purpose of the return value: cancelling the model dialog keeps the
    // new project, and the method still returns true.
    ChangeModel(true);
    return true;
}

void TPLMainForm::EditLocationMap()
{
    TPLGlobals* project = ProductCore().Project();
    if (!project)
        return;
    if (!project->LocationMap)
        project->LocationMap = std::make_unique<TPLLocationMap>();
    // The dialog edits a copy, so cancelling leaves the project's map unchanged.
    TPLLocationMap copy;
    copy.Assign(*project->LocationMap);
    TPLLocationMapDlg dlg(copy, this);
    if (dlg.exec() == QDialog::Accepted)
        project->LocationMap->Assign(copy);
}

void TPLMainForm::CommitInputPage()
{
    if (input_ && input_->CurrentPage()) {
        // Input is validated before it is stored. Pending events are then handled before the
        // caller goes on, so other handlers can run inside this call.
        input_->ValidateInput();
        input_->FormToData();
        QCoreApplication::processEvents();
    }
}

void TPLMainForm::StartCalculation()
{
    // The Start buttons of the calculation page: the run itself (Calculate only opens the page).
    RunCommand([this] { ProductCore().RunCalculation(); });
}

void TPLMainForm::UpdateMenuState()
{
    TKMainForm::UpdateMenuState();
    const bool open = Core().ProjectOpen && ProductCore().Project();
    // The items stay null until CreateProductMenus has run, and the tree's refresh callback is
    // connected before that.
    if (ProjectModelItem) ProjectModelItem->setEnabled(open);
    if (LocationMap1) LocationMap1->setEnabled(open);
    if (CalculationMenu) CalculationMenu->setEnabled(open);
}

void TPLMainForm::UpdateCaption()
{
    TKMainForm::UpdateCaption();
}

bool TPLMainForm::CommitChildEdits()
{
    CommitInputPage();
    return TKMainForm::CommitChildEdits();
}

void TPLMainForm::CloseResultWindows()
{
    // subWindowList returns a separate list, so closing windows inside the loop is fine. The input
    // editor is spared; without one, every subwindow is asked to close.
    for (QMdiSubWindow* sub : MdiArea()->subWindowList())
        if (!input_ || sub->widget() != input_.data())
            sub->close();
}

void TPLMainForm::ActiveFormChanged()
{
    TKMainForm::ActiveFormChanged();
    // The toolbox depends on which child is active, so it is worked out again on each change.
    UpdateToolboxSplitter();
}

void TPLMainForm::HandleFileSave()
{
    CommitInputPage();
    TKMainForm::HandleFileSave();
}

void TPLMainForm::HandleFileSaveAs()
{
    // Noted before saving, so the same condition governs both steps: the description page is
    // stored first and reloaded afterwards to show the data as the save left it.
    const bool description = input_ && input_->CurrentKind() == TPLInputPageKind::Description;
    if (description)
        input_->FormToData();
    TKMainForm::HandleFileSaveAs();
    if (description)
        input_->DataToForm();
}

bool TPLMainForm::ExecuteProjectPropertiesDialog()
{
    CommitInputPage();
    TPLProjectSettingsPagedDlg dlg(this);
    return dlg.exec() == QDialog::Accepted;
}

bool TPLMainForm::ExecuteOptionsDialog()
{
    TPLProgramOptionsDlg dlg(this);
    // The cast gives null if the settings object is of another type, and the dialog then receives
    // null.
    dlg.SetProgramSettings(dynamic_cast<TPLProgramSettings*>(&ProgramSettings()));
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) ApplyViewOptions();
    return ok;
}

void TPLMainForm::GetSupportFileList(std::vector<std::string>& List)
{
    TKMainForm::GetSupportFileList(List);
    List.push_back("ZentraFoundationCalc.dll");
}

void TPLMainForm::UpdateToolboxSplitter()
{
    if (!splitter_)
        return;
    // The toolbox opens when the editor exists, is the active child and shows the layers page.
    const bool open = input_ && ActiveChildForm() == input_.data() && input_->IsLayersPageVisible();
    const int total = std::max(splitter_->height(), 1);
    if (open) {
        toolbox_->FillMaterials();
        // A position of -1 means no drag yet, so the tree gets six tenths: a height of 500 gives
        // 300 and 200. After a drag to 350 the split is 350 and 150.
        const int pos = toolboxPosition_ > 0 ? toolboxPosition_ : total * 6 / 10;
        splitter_->setSizes({pos, total - pos});
    } else {
        splitter_->setSizes({total, 0});
    }
}

void TPLMainForm::FormShow()
{
    TKMainForm::FormShow();
    // Checked after the base class has handled showing the window; a missing table leads to the
    // message and then to termination with the core's exit code.
    if (!CPTClassification().TableFound) {
        ShowMessageDialog(MissingTableFileMessage(CPTClassification().TableFileName), TMsgDlgType::mtError, mbOK);
        TerminateApplication(Core().ExitCode);
    }
}
