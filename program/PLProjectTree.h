// The rules of the project tree, as plain functions, so that the tree window, the item list
// panel, the main window and the tests read one rule: the nodes of a project per model, which
// actions a node allows, what a rename does with the typed text, which deletions are refused
// and why, which nodes need profiles or pile types first, the node path shown as the input
// editor's caption.
//
//   std::vector<TPLTreeNode> nodes = BuildProjectTree(TreeContentOf(project, hasInputFile));
//   TPLTreeNodeRef node{"Pile Types", "Foundation"};
//   bool canImport = AllowTreeAction(TPLTreeAction::Import, &node, model);
//
// Nodes are recognised by their fixed English captions (compared ignoring case); the items
// below "Profiles", "Pile Types", "Types" and "Loads" carry their list items' names.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include "PLFoundationModel.h"

class TPLGlobals;

// The action codes of the tree, the item list panel and the input editor.
enum class TPLTreeAction : int {
    View = 1,
    Show = 2,
    New = 3,
    Delete = 4,
    Import = 5,
    Export = 6,
    Properties = 7,
    Rename = 10,
    EditCPTValues = 11,
    Copy = 12,
};

// The fixed captions of the tree's nodes.
namespace PLTreeCaption {
inline constexpr const char* NoProject = "No project selected";
inline constexpr const char* ProjectProperties = "Project Properties";
inline constexpr const char* Description = "Description";
inline constexpr const char* ConstructionSequence = "Construction Sequence";
inline constexpr const char* Soil = "Soil";
inline constexpr const char* Materials = "Materials";
inline constexpr const char* Profiles = "Profiles";
inline constexpr const char* Slopes = "Slopes";
inline constexpr const char* Foundation = "Foundation";
inline constexpr const char* PileTypes = "Pile Types";
inline constexpr const char* Types = "Types";
inline constexpr const char* Loads = "Loads";
inline constexpr const char* FoundationPlan = "Foundation Plan";
inline constexpr const char* PileProperties = "Pile Properties";
inline constexpr const char* TopViewFoundation = "Top View Foundation";
inline constexpr const char* Excavation = "Excavation";
inline constexpr const char* Calculation = "Calculation";
inline constexpr const char* Results = "Results";
inline constexpr const char* LoadSettlementCurve = "Load-Settlement Curve";
inline constexpr const char* LoadRiseCurve = "Load-Rise Curve";
inline constexpr const char* Design = "Design";
inline constexpr const char* Intermediate = "Intermediate";
inline constexpr const char* Report = "Report";
} // namespace PLTreeCaption

struct TPLTreeNode {
    std::string Caption;
    std::vector<TPLTreeNode> Children;
};

// What the tree is built from.
struct TPLTreeContent {
    bool HasInputFile = false;
    TPLModel Model = TPLModel::BearingPiles;
    std::vector<std::string> Profiles;
    std::vector<std::string> Types; // the model's type list
    std::vector<std::string> Loads;
};

// The content of an open project (null or without an input file: "No project selected").
TPLTreeContent TreeContentOf(const TPLGlobals* Project, bool HasInputFile);
// The top-level nodes with their children, in the tree's order.
std::vector<TPLTreeNode> BuildProjectTree(const TPLTreeContent& Content);
// Every caption in tree order (the absolute index of a node is its position here).
std::vector<std::string> FlattenTree(const std::vector<TPLTreeNode>& Nodes);
// The node kept selected after a rebuild: the remembered absolute index, the last node when the
// tree became shorter, -1 when nothing was selected or the tree is empty.
int ClampTreeIndex(int RememberedIndex, int NodeCount);

// A node as the rules see it: its caption and its parent's ('' at the top).
struct TPLTreeNodeRef {
    std::string Caption;
    std::string ParentCaption;
};

// Captions compared the way the tree recognises its nodes.
bool IsTreeCaption(const std::string& Caption, const char* Fixed);
// The group nodes whose page is the item list panel.
bool IsGroupNode(const TPLTreeNodeRef& Node);
bool IsProfileNode(const TPLTreeNodeRef& Node);
bool IsTypeNode(const TPLTreeNodeRef& Node);
bool IsLoadNode(const TPLTreeNodeRef& Node);

// Whether the tree offers Action on Node (false for no node; View and Properties never).
bool AllowTreeAction(TPLTreeAction Action, const TPLTreeNodeRef* Node, TPLModel Model);
// The context menu's items, in menu order, and whether each is shown for Node.
struct TPLTreeMenuItem {
    TPLTreeAction Action;
    std::string Caption;
    bool Visible;
};
std::vector<TPLTreeMenuItem> TreeContextMenu(const TPLTreeNodeRef* Node, TPLModel Model);

// The end of an in-place rename: Refused with the message when the trimmed text is empty;
// otherwise the text to rename with (longer than 99 characters: the first 97, trailing blanks
// removed, and ".."; then trimmed).
struct TPLRenameText {
    bool Refused = false;
    std::string Message; // "Empty names are not allowed"
    std::string Text;
};
TPLRenameText PrepareRenameText(const std::string& Edited);

// Entering "Excavation" or "Calculation" needs profiles, and for the pile models pile types of
// the model: the warning, or '' when the node may be entered.
std::string TreeNodePrerequisite(const std::string& Caption, const TPLGlobals* Project);

// Why a deletion is refused, or '' when it may go on.
std::string ProfileDeletionRefusal(const TPLGlobals& Project, const std::string& ProfileName);
std::string TypeDeletionRefusal(const TPLGlobals& Project, const std::string& TypeName);
std::string LoadDeletionRefusal(const TPLGlobals& Project, const std::string& LoadName);

// The captions from the top node down joined by " - " (the input editor's caption).
std::string JoinNodePath(const std::vector<std::string>& Captions);

// What selecting or acting on a node does (the main window carries it out).
enum class TPLTreeEffect {
    Nothing,
    ItemList,            // a group node without a page of its own: the item list panel
    Description,
    ConstructionSequence,
    Materials,
    ImportCPTs,          // "Profiles": import CPTs as profiles
    NewProfile,
    ShowProfile,
    DeleteProfile,
    RenameProfile,
    EditCPTValues,
    CopyProfile,
    Slopes,
    NewType,
    ImportTypes,
    ExportTypes,
    FirstType,           // an empty type node chosen: the first type with defaults
    ShowType,
    DeleteType,
    RenameType,
    Excavation,
    PileProperties,
    FoundationPlan,
    NewLoad,
    ShowLoad,
    DeleteLoad,
    RenameLoad,
    Calculation,
    LocationMap,         // then the top view
    TopView,
    LoadSettlementCurve,
    Design,
    Intermediate,
    Report,
};

// The node's rule: the first matching row. ChildCount is the node's number of children,
// RightButton whether the last press on the tree was the right button, ProfilesBusy whether a
// profile operation runs.
struct TPLTreeEffectQuery {
    TPLTreeNodeRef Node;
    TPLTreeAction Action = TPLTreeAction::Show;
    int ChildCount = 0;
    bool RightButton = false;
    bool ProfilesBusy = false;
};
TPLTreeEffect DecideTreeEffect(const TPLTreeEffectQuery& Query);

// The item list panel: a caption that loses leading characters behind "..." until it fits
// MaxWidth (measured by Width); the height of its items group.
std::string FitItemCaption(const std::string& Caption, int MaxWidth,
                           const std::function<int(const std::string&)>& Width);
int ItemListGroupHeight(int ParentClientHeight, int GroupTop, int ChildCount);
