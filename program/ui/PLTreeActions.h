// What the project tree's actions do: the main window's permission, leave-node and action
// callbacks of the tree (AllowTreeAction, TreeSelectionChanging, ExecuteTreeAction) with the
// project's list commands behind them. The main window owns one and plugs in what belongs to it
// (the input editor, the result windows, the CPT import, the location map).
//
//   TPLTreeActions actions(*tree);
//   actions.Project = [&] { return core.Project(); };
//   actions.EnsureInputForm = [&] { return ShowInputForm(); };
//   actions.Connect();                     // the tree's callbacks
#pragma once

#include <functional>
#include <string>

#include "PLProjectTree.h"
#include "PLFoundationModel.h"

class QTreeWidgetItem;
class TKList;
class TKObject;
class TPLGlobals;
class TPLInputForm;
class TPLProjectTreeViewForm;

class TPLTreeActions {
public:
    explicit TPLTreeActions(TPLProjectTreeViewForm& Tree);

    // ---- What the main window provides ----
    std::function<TPLGlobals*()> Project;
    std::function<bool()> HasInputFile;
    // The input editor, made and brought forward on first use.
    std::function<TPLInputForm*()> EnsureInputForm;
    // The input editor when it exists, else null.
    std::function<TPLInputForm*()> InputForm;
    // Whether the input editor is the active window.
    std::function<bool()> InputFormActive;
    // The main window's gate: the page on view checks and stores its input; false when it
    // refused (it said why), and the action does not happen. Without it (a tree without a main
    // window) the editor's page is asked here, when the editor is the active window.
    std::function<bool()> LeavePage;
    // Result nodes, the calculation page's prerequisites and the commands of other parts:
    // true when handled.
    std::function<void(TPLTreeEffect Effect, QTreeWidgetItem* Node)> OnResultNode;
    std::function<int()> ImportCPTs;                    // profiles added
    std::function<void()> ImportEnded;                  // after the import's profile is shown
    std::function<bool()> AddEmptyProfile;              // a new profile from a placeholder CPT
    std::function<bool(TKObject& Profile)> EditCPTValues;
    std::function<void()> ImportPileTypes;
    std::function<void()> ExportPileTypes;
    std::function<void()> EditLocationMap;
    // A list rename; false (with the refusal shown) when the name is taken.
    std::function<bool(TKList& List, const std::string& OldName, const std::string& NewName)> RenameListItem;
    // A new list item: a copy of the last one with a unique name and the next number.
    std::function<TKObject*(TKList& List)> AddListItem;
    std::function<void(TKList& List, const std::string& Name)> DeleteListItem;

    // ---- The tree's callbacks ----
    void Connect();
    bool AllowTreeAction(TPLTreeAction Action, const TPLTreeNodeRef* Node) const;
    bool TreeSelectionChanging(QTreeWidgetItem* Node);
    bool ExecuteTreeAction(TPLTreeAction Action, const std::string& Text, QTreeWidgetItem* Node);
    // The tree from the project again (keeping the selection by position).
    QTreeWidgetItem* RebuildTree();
    // The calculation control's types in line with the model's type lists.
    void SyncCalcControlTypes();
    // The refresh after an action: the pending caption goes back onto the selected node.
    void Refresh();

    std::string PendingCaption;
    bool ProfilesBusy = false;
    bool TreeActionsSuppressed = false;

private:
    TPLModel Model() const;
    bool Open() const;
    TKList* TypeList() const;
    TPLInputForm* Input();
    // The gate (LeavePage), else the editor's own check and store.
    bool AskPage();
    void SetInputCaption(QTreeWidgetItem* Node);
    // The name events of a type shown on the type page.
    void ConnectTypeNames(class TPLBearingPileType& Type);
    void Rename(TKList& List, QTreeWidgetItem* Node, const std::string& NewName, int Kind);
    void DeleteProfile(QTreeWidgetItem* Node);
    void DeleteItem(TKList& List, QTreeWidgetItem* Node, const std::string& Refusal);
    void NewItem(TKList& List, QTreeWidgetItem* GroupNode, bool Type);
    void SelectBeforeSelected();
    // The page of the selected node, as a selection the program made (no import, no new item).
    void ShowSelectedQuietly();
    bool quietShow_ = false;

    TPLProjectTreeViewForm& tree_;
};
