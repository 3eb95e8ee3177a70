// The product's main window: the framework's MDI main window with the project tree and the
// materials toolbox in the left panel, the product's menus (model, location map, calculation)
// and the one input editor that the tree's nodes open.
//
//   TKCommandLine cl = TKCommandLine::FromMain(argc, argv);
//   auto form = std::make_unique<TPLMainForm>(cl);
//   form->show();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>

#include "MKMainForm.h"
#include "PLInputForm.h"

class QSplitter;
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
    QMenu* CalculationMenu = nullptr;
    QAction* CalculationStartItem = nullptr;

    // ---- Called by the core (through the window's core link) ----
    void ProjectOpened();
    void ProjectCreated();
    void ProjectClosed();
    std::optional<double> ChooseExcavationLevel();
    void SelectCalculationNode();

    // ---- Commands ----
    bool ChangeModel(bool Wizard);
    bool RunNewWizard();
    void EditLocationMap();
    // The input editor's page stores its input (before menus, Save and the properties).
    void CommitInputPage();
    void StartCalculation();

    void UpdateMenuState() override;
    void UpdateCaption() override;
    bool CommitChildEdits() override;
    void CloseResultWindows() override;
    void ActiveFormChanged() override;
    void HandleFileSave() override;
    void HandleFileSaveAs() override;
    bool ExecuteProjectPropertiesDialog() override;
    bool ExecuteOptionsDialog() override;
    void GetSupportFileList(std::vector<std::string>& List) override;
    // Without the table of characteristic soil values the program says so and ends.
    void FormShow() override;

    // The toolbox opens when the input editor shows the layers page.
    void UpdateToolboxSplitter();
    QSplitter* ProjectSplitter() const { return splitter_; }

private:
    void CreateProductMenus();
    void ConnectTree();

    TPLProjectTreeViewForm* tree_ = nullptr;
    TPLToolboxForm* toolbox_ = nullptr;
    QSplitter* splitter_ = nullptr;
    std::unique_ptr<TPLTreeActions> actions_;
    QPointer<TPLInputForm> input_;
    bool closingProject_ = false;
    int toolboxPosition_ = -1;
};
