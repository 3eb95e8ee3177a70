// The input editor: the one window in which the input of a project is edited. It shows one page
// at a time, chosen by the project tree; its caption is the node's path ("Soil - Profiles -
// CPT 1"). The three pages of a profile share the tabs "Layers", "Additional Data" and "Summary
// Pressures"; every other page fills the window. The host passes the load, store and check steps
// (DataToForm, FormToData, ValidateInput) on to the page on view.
//
// Pages are made on first use by the factory of their kind and kept until the window closes. The
// program installs the factory of every kind at start-up (SetPageFactory) before the main window
// is made; the description page and the item list are the input editor's own.
//
//   auto* input = new TPLInputForm(mdiArea);
//   input->SetProject(project);
//   input->ShowProfile(&profile);                 // tab "Layers"
//   input->setWindowTitle("Soil - Profiles - CPT 1");
#pragma once

#include <array>
#include <functional>
#include <string>

#include "MKChildWindowOutput.h"
#include "MKItemRef.h"
#include "MKPageTabForm.h"
#include "PLProjectTree.h"
#include "PLFoundationModel.h"

class QLabel;
class QStackedWidget;
class QTreeWidgetItem;
class QWidget;
class TKGraphForm;
class TKObject;
class TPLGlobals;
class TPLDefaultForm;
class TPLGeometry1DWithCPT;
class TPLProjectDescriptionForm;

enum class TPLInputPageKind : int {
    Layers,
    AdditionalData,
    SummaryPressures,
    Materials,
    ConstructionSequence,
    Slopes,
    PilePropertiesBP,
    PilePropertiesTP,
    FoundationPlan,
    PileType,
    FoundationType,
    Load,
    Calculation,
    TopView,
    Excavation,
    ItemList,
    Description,
};
inline constexpr int kInputPageKindCount = 17;

// What a page gets before it loads: the project, the item it edits (profile, type or load;
// null for the others) and the model.
//
// A page never keeps a raw pointer to a model item (nor to a part of one) across a change it did
// not make: it holds the item by a TKItemRef, and after every change of the project's lists (a
// deletion, an import, a copy, a model change: the tree is rebuilt after each) the editor calls
// ItemsChanged on every page made, so that a page whose item was freed lets go of it and of
// everything it reached through it.
class TPLInputPageBinding {
public:
    virtual ~TPLInputPageBinding() = default;
    virtual void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) = 0;
    virtual void ItemsChanged() {}
};

// A page that shows a drawing of its own (a CPT view, the top view): the main window's copy,
// print, preview and export act on it while the page is on view.
//
//   class TMyPage : public TKForm, public TPLPrintableGraphPage {
//       TKGraphForm* GetPrintableGraph() override { return view_; }   // null: nothing to print
//   };
class TPLPrintableGraphPage {
public:
    virtual ~TPLPrintableGraphPage() = default;
    virtual TKGraphForm* GetPrintableGraph() = 0;
};

class TPLInputForm : public TKPageTabForm, public TKChildWindowOutput {
public:
    using TPageFactory = std::function<TKForm*(QWidget* Parent)>;

    explicit TPLInputForm(QWidget* parent = nullptr);
    ~TPLInputForm() override;

    // The page of a kind from now on (a page already made stays until the window closes).
    static void SetPageFactory(TPLInputPageKind Kind, TPageFactory Factory);
    static void ResetPageFactories();

    void SetProject(TPLGlobals* Project) { project_ = Project; }
    TPLGlobals* Project() const { return project_; }

    TKForm* CurrentPage() const { return currentPage_; }
    TPLInputPageKind CurrentKind() const { return currentKind_; }
    // The page of a kind when it was made, else null.
    TKForm* Page(TPLInputPageKind Kind) const { return pages_[static_cast<std::size_t>(Kind)]; }
    TPLGeometry1DWithCPT* CurrentProfileItem() const { return currentProfile_.Get(); }
    TKObject* CurrentItem() const { return currentItem_.Get(); }
    TPLDefaultForm* ItemList() const;
    TPLProjectDescriptionForm* Description() const;

    bool SuspendCommit = false;
    std::function<void()> OnPageChanged;
    std::function<void()> OnClosed;
    std::function<void()> OnStartCalculation;
    // The main window's gate for the page's own tabs: the page on view stores its input, or
    // refuses (one box said why, false) and its tab stays in front. Without one the page checks
    // its input itself.
    std::function<bool()> OnLeavePage;
    // The description page changed a text of the project's title block.
    std::function<void()> OnTitleBlockChanged;
    std::function<bool(TPLTreeAction, const TPLTreeNodeRef* Node)> OnAllowTreeAction;
    std::function<bool(TPLTreeAction, const std::string& Text, QTreeWidgetItem* Node)> OnTreeAction;

    // ---- Show operations (the tree's dispatcher calls them) ----
    void ShowProfile(TPLGeometry1DWithCPT* Item);
    void ShowMaterials();
    void ShowConstructionSequence();
    void ShowSlopes();
    // Model 0 bearing-pile properties, 1 tension-pile properties, 2 nothing happens.
    void ShowPileProperties(TPLModel Model);
    void ShowFoundationPlan();
    // Models 0 and 1 the pile type page, 2 the foundation type page.
    void ShowType(TKObject* Type, TPLModel Model);
    void ShowLoad(TKObject* Load);
    void ShowCalculation();
    void ShowTopView();
    void ShowExcavation();
    void ShowItemList(QTreeWidgetItem* Node, const std::string& Text);
    void ShowDescription();

    // ---- The steps of the page on view ----
    void DataToForm() override;
    void FormToData() override;
    bool ValidateInput() override;

    bool IsLayersPageVisible() const;
    // Every drawing of the pages made so far (the top view, the layers page, the CPT views of the
    // profile pages) applies its graph settings again and is drawn anew: after the project
    // properties changed them.
    void ApplyGraphSettings();
    // The drawing that copy, print, preview and export act on: the graph of the page on view
    // when it offers one (TPLPrintableGraphPage), else null.
    TKGraphForm* GetPrintableGraph() const;
    bool CanCopyToClipboard() override { return GetPrintableGraph() != nullptr; }
    bool CanPrint() override { return GetPrintableGraph() != nullptr; }
    bool CanPrintPreview() override { return GetPrintableGraph() != nullptr; }
    bool CanExport() override { return GetPrintableGraph() != nullptr; }
    // The main window's copy, export, print and preview go to the printable graph; the system
    // colours to every drawing of the pages made so far.
    void ExportClipboardActionExecute() override;
    void ExportActionExecute() override;
    void PrintActionExecute() override;
    void PreviewActionExecute() override;
    void SetPreviewPageSetup(std::function<void()> pageSetup) override;
    void SetPrintFromPreview(bool allowed) override;
    void ApplySystemColours() override;
    // Every page made takes the project's lists again (after the project root was replaced).
    void RebindToProject(TPLGlobals* Project);
    // The project's lists changed (the tree was rebuilt): when the item on view was freed the
    // editor lets go of it and goes to its first tab, and every page made lets go of a freed item.
    void ItemsChanged();
    void ReleasePages();
    // The tab control's change: leaving "Layers" is refused when its page does not validate.
    bool MainPageControlChanging(int NewIndex);
    // A click, key or wheel about to bring another of the page's own tabs forward: the page is
    // asked first; false (the gesture goes no further) when it refused.
    bool TabGestureAllowed(QObject* Watched, QEvent* Event);
    // The page on view asked to let its tab go (the main window's gate, else its own check).
    bool AskToLeaveTab();
    // The next (Step 1) or previous (-1) enabled tab, once the page let its tab go. False when
    // the page has no tabs to step through (its tabs hidden, or one tab).
    bool StepTab(int Step);
    void ShowPage(TKForm* Page, TPLInputPageKind Kind);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A page's caption changed: the caption line follows.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TKForm* Ensure(TPLInputPageKind Kind);
    void Bind(TKForm* Page, TKObject* Item);
    void ShowHostPage(TPLInputPageKind Kind, TKObject* Item = nullptr);
    // The caption line above a page that edits one item (a type, a load) names it.
    void UpdatePageCaption();
    void TabChanged(int Index);
    TPLModel Model() const;

    TPLGlobals* project_ = nullptr;
    QStackedWidget* host_ = nullptr;
    QLabel* pageCaption_ = nullptr;
    std::array<QWidget*, 3> tabSheets_{};
    std::array<TKForm*, kInputPageKindCount> pages_{};
    TKForm* currentPage_ = nullptr;
    TPLInputPageKind currentKind_ = TPLInputPageKind::ItemList;
    TKItemRef<TPLGeometry1DWithCPT> currentProfile_;
    TKItemRef<TKObject> currentItem_;
    int lastTab_ = 0;
    bool tabReverting_ = false;
    bool closedForGood_ = false;
};
