/*
 * Builds the project tree as plain data and answers the questions its windows ask about a node.
 * TreeContentOf copies the model and item names out of the project, BuildProjectTree turns that
 * copy into nodes, and FlattenTree numbers them by position. After that a node is known by its own
 * caption and its parent's: the parent marks profiles, types and loads, the caption marks the
 * fixed nodes. AllowTreeAction, TreeContextMenu and DecideTreeEffect share these tests, so a new
 * fixed node has to be considered in each of them. The functions keep no state between calls, and
 * those that take a project only read it.
 */
#include "PLProjectTree.h"

#include <algorithm>

#include "MKUtils.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLTypeTPList.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLPositionList.h"
#include "PLWindowStrings.h"

namespace C = PLTreeCaption;

namespace {

// A missing list counts as an empty one. The names keep the list's order, which becomes the order
// of the tree's items.
std::vector<std::string> NamesOf(const TKList* List)
{
    std::vector<std::string> names;
    if (!List)
        return names;
    for (const auto& item : List->Items())
        names.push_back(item->GetName());
    return names;
}

TPLTreeNode Leaf(const char* Caption)
{
    return TPLTreeNode{Caption, {}};
}

// The group node is made even when Items is empty; its missing children are what DecideTreeEffect
// later sees as a ChildCount of 0.
TPLTreeNode WithItems(const char* Caption, const std::vector<std::string>& Items)
{
    TPLTreeNode node{Caption, {}};
    for (const std::string& name : Items)
        node.Children.push_back(TPLTreeNode{name, {}});
    return node;
}

// Writes a node before its children, depth first: Soil holding Materials and Profiles gives Soil,
// Materials, Profiles, then the next top-level node. ClampTreeIndex works on positions in this
// order.
void Flatten(const std::vector<TPLTreeNode>& Nodes, std::vector<std::string>& Out)
{
    for (const TPLTreeNode& node : Nodes) {
        Out.push_back(node.Caption);
        Flatten(node.Children, Out);
    }
}

// The byte length of the first Count code points of S (all of S when it is shorter).
std::size_t CodePointPrefix(const std::string& S, std::size_t Count)
{
    std::size_t i = 0;
    while (i < S.size() && Count > 0) {
        ++i;
        // In UTF-8 the bytes after a character's first one have the bit form 10xxxxxx. Skipping
        // them keeps a cut from landing inside a character: a two-byte é is passed whole, for a
        // Count of 1 and a result of 2.
        while (i < S.size() && (static_cast<unsigned char>(S[i]) & 0xC0) == 0x80)
            ++i;
        --Count;
    }
    return i;
}

// Counts the bytes that begin a character, so "é" counts as 1 though it takes two bytes.
std::size_t CodePointCount(const std::string& S)
{
    std::size_t n = 0;
    for (const char c : S)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}


} // namespace

TPLTreeContent TreeContentOf(const TPLGlobals* Project, bool HasInputFile)
{
    TPLTreeContent c;
    // An input file without a project counts as no project, so the pointer may be used after the
    // early return.
    c.HasInputFile = HasInputFile && Project != nullptr;
    if (!c.HasInputFile)
        return c;
    // A project without a foundation model is treated as bearing piles; TreeNodePrerequisite makes
    // the same choice, and the two must agree.
    c.Model = Project->FoundationModel ? Project->FoundationModel->GetModel() : TPLModel::BearingPiles;
    c.Profiles = NamesOf(Project->Profiles.get());
    c.Types = NamesOf(Project->GetTypeList());
    c.Loads = NamesOf(Project->Loads.get());
    return c;
}

// The order of the push_back calls is the order on screen and also decides the absolute indexes.
// Each parent receives its children before it is moved into nodes, because it must not be used
// after the move.
std::vector<TPLTreeNode> BuildProjectTree(const TPLTreeContent& Content)
{
    std::vector<TPLTreeNode> nodes;
    if (!Content.HasInputFile) {
        nodes.push_back(Leaf(C::NoProject));
        return nodes;
    }
    const TPLModel model = Content.Model;
    const bool piles = IsPileModel(model);

    TPLTreeNode properties = Leaf(C::ProjectProperties);
    properties.Children.push_back(Leaf(C::Description));
    if (piles)
        properties.Children.push_back(Leaf(C::ConstructionSequence));
    nodes.push_back(std::move(properties));

    TPLTreeNode soil = Leaf(C::Soil);
    soil.Children.push_back(Leaf(C::Materials));
    soil.Children.push_back(WithItems(C::Profiles, Content.Profiles));
    if (model == TPLModel::ShallowFoundations)
        soil.Children.push_back(Leaf(C::Slopes));
    nodes.push_back(std::move(soil));

    TPLTreeNode foundation = Leaf(C::Foundation);
    // The type group has a different caption per kind of model, so code that looks for it has to
    // test both PileTypes and Types, as IsTypeNode does.
    if (piles) {
        foundation.Children.push_back(WithItems(C::PileTypes, Content.Types));
        foundation.Children.push_back(Leaf(C::PileProperties));
    } else {
        foundation.Children.push_back(WithItems(C::Types, Content.Types));
        foundation.Children.push_back(WithItems(C::Loads, Content.Loads));
        foundation.Children.push_back(Leaf(C::FoundationPlan));
    }
    foundation.Children.push_back(Leaf(C::TopViewFoundation));
    nodes.push_back(std::move(foundation));

    if (piles)
        nodes.push_back(Leaf(C::Excavation));
    nodes.push_back(Leaf(C::Calculation));

    // Bearing piles get the settlement curve and tension piles the rise curve; shallow foundations
    // get neither. Intermediate is left out for tension piles, while Report is present for every
    // model.
    TPLTreeNode results = Leaf(C::Results);
    if (model == TPLModel::BearingPiles)
        results.Children.push_back(Leaf(C::LoadSettlementCurve));
    if (model == TPLModel::TensionPiles)
        results.Children.push_back(Leaf(C::LoadRiseCurve));
    if (piles)
        results.Children.push_back(Leaf(C::Design));
    if (model == TPLModel::BearingPiles || model == TPLModel::ShallowFoundations)
        results.Children.push_back(Leaf(C::Intermediate));
    results.Children.push_back(Leaf(C::Report));
    nodes.push_back(std::move(results));
    return nodes;
}

std::vector<std::string> FlattenTree(const std::vector<TPLTreeNode>& Nodes)
{
    std::vector<std::string> out;
    Flatten(Nodes, out);
    return out;
}

// With index 7 remembered and 5 nodes left the result is 4, the last node; index 3 stays 3.
int ClampTreeIndex(int RememberedIndex, int NodeCount)
{
    if (RememberedIndex < 0 || NodeCount <= 0)
        return -1;
    return std::min(RememberedIndex, NodeCount - 1);
}

bool IsTreeCaption(const std::string& Caption, const char* Fixed)
{
    return SameTextAscii(Caption, Fixed);
}

// Looks at the parent alone, since the item's own caption is a name from the project and can be
// any text.
bool IsProfileNode(const TPLTreeNodeRef& Node)
{
    return IsTreeCaption(Node.ParentCaption, C::Profiles);
}

bool IsTypeNode(const TPLTreeNodeRef& Node)
{
    return IsTreeCaption(Node.ParentCaption, C::PileTypes) || IsTreeCaption(Node.ParentCaption, C::Types);
}

bool IsLoadNode(const TPLTreeNodeRef& Node)
{
    return IsTreeCaption(Node.ParentCaption, C::Loads);
}

namespace {
bool IsItemNode(const TPLTreeNodeRef& Node)
{
    return IsProfileNode(Node) || IsTypeNode(Node) || IsLoadNode(Node);
}
// Ruling out items first keeps a profile that happens to be named "Soil" or "Report" from being
// taken for the fixed node of that caption.
bool Is(const TPLTreeNodeRef& Node, const char* Fixed)
{
    return !IsItemNode(Node) && IsTreeCaption(Node.Caption, Fixed);
}
} // namespace

bool IsGroupNode(const TPLTreeNodeRef& Node)
{
    for (const char* group : {C::ProjectProperties, C::Soil, C::Foundation, C::Results, C::Profiles, C::PileTypes,
                              C::Types, C::Loads})
        if (Is(Node, group))
            return true;
    return false;
}

// The tests run from items to fixed nodes, and whatever no branch names is refused. Show is
// accepted for any existing node before its kind is looked at.
bool AllowTreeAction(TPLTreeAction Action, const TPLTreeNodeRef* Node, TPLModel Model)
{
    using A = TPLTreeAction;
    if (!Node)
        return false;
    if (Action == A::Show)
        return true;
    if (IsProfileNode(*Node))
        return Action == A::Delete || Action == A::Rename || Action == A::EditCPTValues || Action == A::Copy;
    if (IsTypeNode(*Node) || IsLoadNode(*Node))
        return Action == A::Delete || Action == A::Rename;
    if (Is(*Node, C::Profiles))
        return Action == A::New || Action == A::Import;
    if (Is(*Node, C::PileTypes) || Is(*Node, C::Types)) {
        if (Action == A::New)
            return true;
        // Types can be exchanged with a file for pile models only, though New is offered for every
        // model.
        if (Action == A::Import || Action == A::Export)
            return IsPileModel(Model);
        return false;
    }
    if (Is(*Node, C::Loads))
        return Action == A::New;
    if (Is(*Node, C::TopViewFoundation))
        return Action == A::Import;
    return false;
}

// Returns the full set of entries each time and marks the unavailable ones as not visible, so
// positions in the menu stay the same for every node. Without a node none is visible.
std::vector<TPLTreeMenuItem> TreeContextMenu(const TPLTreeNodeRef* Node, TPLModel Model)
{
    using A = TPLTreeAction;
    const std::pair<A, const TSL*> items[] = {
        {A::View, &SPLMenuView},         {A::New, &SPLMenuNew},       {A::Import, &SPLMenuImport},
        {A::Export, &SPLMenuExport},     {A::Properties, &SPLMenuProperties}, {A::Delete, &SPLMenuDelete},
        {A::Rename, &SPLMenuRename},     {A::EditCPTValues, &SPLMenuEditCPTValues}, {A::Copy, &SPLMenuCopy},
    };
    std::vector<TPLTreeMenuItem> menu;
    for (const auto& [action, caption] : items)
        menu.push_back(TPLTreeMenuItem{action, UIText(*caption), AllowTreeAction(action, Node, Model)});
    return menu;
}

TPLRenameText PrepareRenameText(const std::string& Edited)
{
    TPLRenameText r;
    std::string text = TrimSpaces(Edited);
    if (text.empty()) {
        r.Refused = true;
        r.Message = UIText(SPLEmptyName);
        return r;
    }
    // The trimmed copy served the emptiness test; the length is measured on the text as typed, so
    // outer blanks count towards the 99.
    text = Edited;
    // Exactly 99 characters pass unchanged. A name of 120 letters is cut to 97 and gets "..",
    // which makes 99 again. Counting code points instead of bytes gives accented names the same
    // limit.
    if (CodePointCount(text) > 99) {
        text.resize(CodePointPrefix(text, 97));
        // Drops blanks at the cut so the dots follow a visible character. If the first 97
        // characters are all blanks nothing remains, hence the empty check before back().
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        text += "..";
    }
    r.Text = TrimSpaces(text);
    return r;
}

// Profiles are checked before pile types, so when both are missing the profiles message comes
// first. Other models than the two pile models need profiles only.
std::string TreeNodePrerequisite(const std::string& Caption, const TPLGlobals* Project)
{
    if (!Project || !(IsTreeCaption(Caption, C::Excavation) || IsTreeCaption(Caption, C::Calculation)))
        return {};
    if (!Project->Profiles || Project->Profiles->Empty())
        return UIText(SPLAddProfilesFirst);
    const TPLModel model = Project->FoundationModel ? Project->FoundationModel->GetModel() : TPLModel::BearingPiles;
    const TKList* types = nullptr;
    if (model == TPLModel::BearingPiles)
        types = Project->BearingPileTypes.get();
    else if (model == TPLModel::TensionPiles)
        types = Project->TensionPileTypes.get();
    else
        return {};
    if (!types || types->Empty())
        return UIText(SPLAddPileTypesFirst);
    return {};
}


std::string ProfileDeletionRefusal(const TPLGlobals& Project, const std::string& ProfileName)
{
    if (ModelOf(Project) != TPLModel::ShallowFoundations || !Project.Profiles || !Project.ShallowFoundationPositions)
        return {};
    // A name that isn't found gives a null item, as dynamic_cast passes null through, and the
    // deletion is then not refused here.
    const auto* item = dynamic_cast<const TPLGeometry1DWithCPT*>(Project.Profiles->FindByName(ProfileName));
    if (item && Project.ShallowFoundationPositions->UsesProfile(item))
        return UIText(SPLProfileInPlan);
    return {};
}

// The rule depends on the model. For shallow foundations a type is held back while a position in
// the plan uses it, and the last type may go. For the pile models the name plays no part: the
// deletion is refused when one type or none is left.
std::string TypeDeletionRefusal(const TPLGlobals& Project, const std::string& TypeName)
{
    const TKList* types = Project.GetTypeList();
    if (ModelOf(Project) == TPLModel::ShallowFoundations) {
        const auto* type = types ? dynamic_cast<const TPLBearingPileType*>(types->FindByName(TypeName)) : nullptr;
        if (type && Project.ShallowFoundationPositions && Project.ShallowFoundationPositions->UsesType(type))
            return UIText(SPLTypeInPlan);
        return {};
    }
    if (!types || types->Count() <= 1)
        return UIText(SPLLastPileType);
    return {};
}

std::string LoadDeletionRefusal(const TPLGlobals& Project, const std::string& LoadName)
{
    if (ModelOf(Project) != TPLModel::ShallowFoundations || !Project.Loads || !Project.ShallowFoundationPositions)
        return {};
    const auto* load = dynamic_cast<const TPLLoad*>(Project.Loads->FindByName(LoadName));
    if (load && Project.ShallowFoundationPositions->UsesLoad(load))
        return UIText(SPLLoadInPlan);
    return {};
}

std::string JoinNodePath(const std::vector<std::string>& Captions)
{
    std::string path;
    for (const std::string& c : Captions) {
        // The separator goes in front of each caption after the first, so Soil and Profiles give
        // "Soil - Profiles" and a single caption stays bare.
        if (!path.empty())
            path += " - ";
        path += c;
    }
    return path;
}

// Items are settled first and return from their own switch, so the caption tests below deal with
// fixed nodes alone. Permission is not checked here: Export on a type node gives ExportTypes
// whatever the model, while AllowTreeAction decides whether it is offered.
TPLTreeEffect DecideTreeEffect(const TPLTreeEffectQuery& Q)
{
    using A = TPLTreeAction;
    using E = TPLTreeEffect;
    const TPLTreeNodeRef& n = Q.Node;
    // True when a childless node was chosen without the right button. Such a choice leads straight
    // to making or importing a first item, since an item list would be empty.
    const bool leftChoice = Q.ChildCount == 0 && !Q.RightButton;
    if (IsProfileNode(n)) {
        switch (Q.Action) {
        case A::Show: return E::ShowProfile;
        case A::Delete: return E::DeleteProfile;
        case A::Rename: return E::RenameProfile;
        case A::EditCPTValues: return E::EditCPTValues;
        case A::Copy: return E::CopyProfile;
        default: return E::Nothing;
        }
    }
    if (IsTypeNode(n)) {
        switch (Q.Action) {
        case A::Show: return E::ShowType;
        case A::Delete: return E::DeleteType;
        case A::Rename: return E::RenameType;
        default: return E::Nothing;
        }
    }
    if (IsLoadNode(n)) {
        switch (Q.Action) {
        case A::Show: return E::ShowLoad;
        case A::Delete: return E::DeleteLoad;
        case A::Rename: return E::RenameLoad;
        default: return E::Nothing;
        }
    }
    if (Is(n, C::Description)) return E::Description;
    if (Is(n, C::ConstructionSequence)) return E::ConstructionSequence;
    if (Is(n, C::Materials)) return E::Materials;
    if (Is(n, C::Profiles)) {
        if (Q.ProfilesBusy)
            return E::Nothing;
        // On an empty Profiles node a left choice turns every action except New into Import, so a
        // plain Show gives ImportCPTs. With profiles present, or after a right press, Show gives
        // the item list.
        A action = Q.Action;
        if (leftChoice && action != A::New)
            action = A::Import;
        if (action == A::New) return E::NewProfile;
        if (action == A::Import) return E::ImportCPTs;
        return E::ItemList;
    }
    if (Is(n, C::Slopes)) return Q.Action == A::Show ? E::Slopes : E::Nothing;
    if (Is(n, C::PileTypes) || Is(n, C::Types)) {
        // Explicit actions are tested before leftChoice; otherwise Import on an empty type node
        // would end as FirstType.
        if (Q.Action == A::New) return E::NewType;
        if (Q.Action == A::Import) return E::ImportTypes;
        if (Q.Action == A::Export) return E::ExportTypes;
        if (leftChoice) return E::FirstType;
        return E::ItemList;
    }
    if (Is(n, C::Excavation)) return E::Excavation;
    if (Is(n, C::PileProperties)) return E::PileProperties;
    if (Is(n, C::FoundationPlan)) return E::FoundationPlan;
    if (Is(n, C::Loads)) {
        if (Q.Action == A::New || leftChoice) return E::NewLoad;
        return E::ItemList;
    }
    if (Is(n, C::Calculation)) return E::Calculation;
    if (Is(n, C::TopViewFoundation)) return Q.Action == A::Import ? E::LocationMap : E::TopView;
    if (Is(n, C::LoadSettlementCurve) || Is(n, C::LoadRiseCurve)) return E::LoadSettlementCurve;
    if (Is(n, C::Design)) return E::Design;
    if (Is(n, C::Intermediate)) return E::Intermediate;
    if (Is(n, C::Report)) return E::Report;
    // Comes after the groups with rules of their own, so it serves Project Properties, Soil,
    // Foundation and Results.
    if (IsGroupNode(n)) return E::ItemList;
    return E::Nothing;
}

// Tries the full caption first, then drops one leading character per round. With a width of 1 per
// character and MaxWidth 6, "Foundation" ends as "...ion". The loop stops at one remaining
// character, so the result can still be wider than MaxWidth.
std::string FitItemCaption(const std::string& Caption, int MaxWidth,
                           const std::function<int(const std::string&)>& Width)
{
    std::string rest = Caption;
    std::string shown = Caption;
    while (Width(shown) > MaxWidth && CodePointCount(rest) > 1) {
        rest.erase(0, CodePointPrefix(rest, 1));
        shown = "..." + rest;
    }
    return shown;
}

int ItemListGroupHeight(int ParentClientHeight, int GroupTop, int ChildCount)
{
    // Takes the smaller of the room below GroupTop and the height the children need. Ten children
    // need 24 * 10 + 28 = 268; with a parent of 600 and a top of 100 there is room for 476, so 268
    // is used.
    const int height = std::min(ParentClientHeight - GroupTop - 24, 24 * ChildCount + 28);
    // The minimum wins over the available room too. Up to six children give 172, as 24 * 6 + 28 is
    // exactly that.
    return std::max(height, 172);
}
