/*
 * Turns a click or command on the project tree into work on the project and a page of the input
 * editor. ExecuteTreeAction first lets the page on view check and store its input, then has
 * DecideTreeEffect choose an effect from the node, the action and the current state, and carries
 * it out. Changes to a list end in a rebuilt tree, which invalidates every node pointer held
 * before. ProfilesBusy, TreeActionsSuppressed and quietShow_ keep selection changes made by the
 * program from starting actions of their own.
 */
#include "PLTreeActions.h"

#include <QTreeWidget>

#include "MKList.h"
#include "MKMessageDialog.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLDataModule.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoads.h"
#include "PLPositionList.h"
#include "PLProjectTreeViewForm.h"
#include "PLTypeSFList.h"
#include "PLTypeEditorRules.h"
#include "PLTypeTPList.h"

namespace {

using E = TPLTreeEffect;
// The kind tells Rename which references in the calculation control must follow the new name; a
// load has none there to follow.
enum { kProfile = 0, kType = 1, kLoad = 2 };

// The list commands of the data module, on the open project.
TPLDataModule& Module(TPLGlobals* Project)
{
    // The project is set on every call, so a command cannot run on a project that was open
    // earlier.
    TPLDataModule& dm = DataModule();
    dm.SetProject(Project);
    return dm;
}

} // namespace

TPLTreeActions::TPLTreeActions(TPLProjectTreeViewForm& Tree) : tree_(Tree) {}

void TPLTreeActions::Connect()
{
    // The callbacks capture this object, so it must live as long as the tree can call them.
    tree_.OnAllowAction = [this](TPLTreeAction a, const TPLTreeNodeRef* n) { return AllowTreeAction(a, n); };
    tree_.OnSelectionChanging = [this](QTreeWidgetItem* n) { return TreeSelectionChanging(n); };
    tree_.OnAction = [this](TPLTreeAction a, const std::string& t, QTreeWidgetItem* n) {
        return ExecuteTreeAction(a, t, n);
    };
    tree_.OnRefresh = [this] { Refresh(); };
}

TPLModel TPLTreeActions::Model() const
{
    // Without a project or a foundation model the answer is bearing piles, so callers need no null
    // check.
    TPLGlobals* p = Project ? Project() : nullptr;
    return p && p->FoundationModel ? p->FoundationModel->GetModel() : TPLModel::BearingPiles;
}

bool TPLTreeActions::Open() const
{
    // A HasInputFile that was not plugged in counts as yes; a project is required in either case.
    return Project && Project() && (!HasInputFile || HasInputFile());
}

TKList* TPLTreeActions::TypeList() const
{
    TPLGlobals* p = Project ? Project() : nullptr;
    return p ? p->GetTypeList() : nullptr;
}

TPLInputForm* TPLTreeActions::Input()
{
    // ExecuteTreeAction calls this after Open() has held, which is why Project() is used
    // unchecked. The two callbacks are set again on each call, so the editor's own item list runs
    // through the same permission and action code as the tree.
    TPLInputForm* input = EnsureInputForm ? EnsureInputForm() : nullptr;
    if (input) {
        input->SetProject(Project());
        input->OnAllowTreeAction = [this](TPLTreeAction a, const TPLTreeNodeRef* n) { return AllowTreeAction(a, n); };
        input->OnTreeAction = [this](TPLTreeAction a, const std::string& t, QTreeWidgetItem* n) {
            return ExecuteTreeAction(a, t, n);
        };
    }
    return input;
}

bool TPLTreeActions::AllowTreeAction(TPLTreeAction Action, const TPLTreeNodeRef* Node) const
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no model.
    return ::AllowTreeAction(Action, Node, Model());
}

bool TPLTreeActions::AskPage()
{
    // When LeavePage is plugged in its answer is final. Otherwise an editor that does not exist or
    // is not the active window has nothing to ask, and input is stored only after it passed
    // validation.
    if (LeavePage)
        return LeavePage();
    TPLInputForm* input = InputForm ? InputForm() : nullptr;
    if (!input || (InputFormActive && !InputFormActive()))
        return true;
    if (!input->ValidateInput())
        return false;
    input->FormToData();
    return true;
}

bool TPLTreeActions::TreeSelectionChanging(QTreeWidgetItem* Node)
{
    // Without an editor the selection moves freely, and neither the page nor the node's
    // prerequisite is checked.
    TPLInputForm* input = InputForm ? InputForm() : nullptr;
    if (!input)
        return true;
    if (!AskPage())
        return false;
    // Checked after AskPage, so that input the page has just stored already counts towards the
    // prerequisite.
    const std::string refusal = TreeNodePrerequisite(TPLProjectTreeViewForm::Caption(Node), Project());
    if (!refusal.empty()) {
        ShowMessageDialog(refusal, TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}

QTreeWidgetItem* TPLTreeActions::RebuildTree()
{
    QTreeWidgetItem* selected = tree_.RebuildTree(TreeContentOf(Project ? Project() : nullptr, Open()));
    // Every structural change of the project ends here: the editor's pages let go of the items
    // that went (the nodes they came from are gone too).
    if (TPLInputForm* input = InputForm ? InputForm() : nullptr)
        input->ItemsChanged();
    return selected;
}

void TPLTreeActions::Refresh()
{
    // Rename fills PendingCaption when a new name is refused; the text the user typed is then
    // replaced by the old name, once.
    if (!PendingCaption.empty()) {
        if (QTreeWidgetItem* node = tree_.SelectedNode())
            node->setText(0, QString::fromStdString(PendingCaption));
        PendingCaption.clear();
    }
}

void TPLTreeActions::SyncCalcControlTypes()
{
    TPLGlobals* p = Project ? Project() : nullptr;
    if (!p || !p->CalcControl)
        return;
    TPLCalcControlBPandTP& c = *p->CalcControl;
    // The selected and available lists are brought up to date first, because the choices below are
    // made against the project's type lists as they now stand.
    c.RefreshTypes();
    c.AddMissingTypes();
    c.RemoveObsoleteItems();
    // Finds the chosen type again by name and returns the object now in the list. If the name is
    // gone the last type is taken: with A, B and C and B chosen, B stays; after B is deleted the
    // choice becomes C. An empty or absent list gives null.
    auto choose = [](const TPLBearingPileType* chosen, const TKList* types) -> const TPLBearingPileType* {
        if (!types || types->Empty())
            return nullptr;
        if (chosen && types->FindByName(chosen->GetName()))
            return dynamic_cast<const TPLBearingPileType*>(types->FindByName(chosen->GetName()));
        return dynamic_cast<const TPLBearingPileType*>(types->GetItem(types->Count() - 1));
    };
    c.SetBearingPileType(choose(c.GetBearingPileType(), p->BearingPileTypes.get()));
    c.SetTensionPileType(choose(c.GetTensionPileType(), p->TensionPileTypes.get()));
    // The type the top view draws: none without types, never one beyond the list ("none", -1,
    // is the user's choice and stays).
    auto mainGraph = [](int& Index, int Count) {
        if (Count == 0)
            Index = -1;
        else if (Index >= Count)
            Index = 0;
    };
    if (p->BearingPileTypes)
        mainGraph(p->BearingPileTypes->MainGraphType, p->BearingPileTypes->Count());
    if (p->TensionPileTypes)
        mainGraph(p->TensionPileTypes->MainGraphType, p->TensionPileTypes->Count());
}

void TPLTreeActions::ConnectTypeNames(TPLBearingPileType& Type)
{
    // The type page renames a type whose name follows its shape: unique in the model's list,
    // and the calculation control, the selected node and the editor's caption follow.
    Type.OnMakeUniqueName = [this](TPLBearingPileType* Sender, std::string& Name) {
        if (TKList* list = TypeList()) Name = MakeTypeNameUnique(*list, *Sender, Name);
    };
    // The old name is read before SetName, since the calculation control and the tree node are
    // both found by it. An unchanged name returns at once. The node follows only if it still shows
    // the old name, because the selection may be on another item.
    Type.OnNameChanged = [this](TPLBearingPileType* Sender, const std::string& NewName) {
        const std::string old = Sender->GetName();
        if (NewName == old) return;
        Sender->SetName(NewName);
        if (TPLGlobals* p = Project ? Project() : nullptr) p->RenameCalcControlTypes(old, Sender->GetName());
        QTreeWidgetItem* node = tree_.SelectedNode();
        if (node && TPLProjectTreeViewForm::Caption(node) == old) {
            node->setText(0, QString::fromStdString(Sender->GetName()));
            SetInputCaption(node);
        }
    };
}

void TPLTreeActions::SetInputCaption(QTreeWidgetItem* Node)
{
    TPLInputForm* input = InputForm ? InputForm() : nullptr;
    if (input && Node)
        input->setWindowTitle(QString::fromStdString(TPLProjectTreeViewForm::NodePath(Node)));
}

bool TPLTreeActions::ExecuteTreeAction(TPLTreeAction Action, const std::string& Text, QTreeWidgetItem* Node)
{
    // DeleteProfile raises this flag while it rebuilds the tree, so the selection changes of the
    // rebuild count as handled without showing a page or asking one.
    if (TreeActionsSuppressed)
        return true;
    if (TPLInputForm* input = InputForm ? InputForm() : nullptr) {
        // An action that no selection change asked for (Enter, a command of the context menu or
        // of the item list) asks the page as well; a refusal stops it.
        const TPLInputPageKind kind = input->CurrentKind();
        if (!AskPage())
            return false;
        // Leaving a type page may have stored changes to a type, so the calculation control is
        // brought in line before the next page reads it.
        if (kind == TPLInputPageKind::PileType || kind == TPLInputPageKind::FoundationType)
            SyncCalcControlTypes();
    }
    // From here on a project is known to exist, which the dereference below and the calls of
    // Input() rely on.
    if (!Node || !Open())
        return true;
    TPLGlobals& p = *Project();
    const TPLTreeNodeRef ref = TPLProjectTreeViewForm::RefOf(Node);
    // The caption is a copy, so it stays usable after a rebuild has deleted the node it came from.
    const std::string caption = ref.Caption;
    // A group node shows its item list first; the effect chosen below may then put another page in
    // its place.
    if (IsGroupNode(ref))
        if (TPLInputForm* input = Input())
            input->ShowItemList(Node, std::string());

    TPLTreeEffectQuery q;
    q.Node = ref;
    q.Action = Action;
    q.ChildCount = Node->childCount();
    // A page shown for a selection the program made (after a delete) starts nothing of its own.
    q.RightButton = tree_.LastPressWasRightButton() || quietShow_;
    q.ProfilesBusy = ProfilesBusy;
    const TPLTreeEffect effect = DecideTreeEffect(q);
    // The node whose path becomes the editor's title. Cases that rebuild the tree return early
    // instead, because Node no longer exists then.
    QTreeWidgetItem* shown = Node;
    TKList* types = TypeList();
    switch (effect) {
    case E::Nothing:
    case E::ItemList: break;
    case E::Description: if (auto* in = Input()) in->ShowDescription(); break;
    case E::ConstructionSequence: if (auto* in = Input()) in->ShowConstructionSequence(); break;
    case E::Materials: if (auto* in = Input()) in->ShowMaterials(); break;
    case E::Slopes: if (auto* in = Input()) in->ShowSlopes(); break;
    case E::PileProperties: if (auto* in = Input()) in->ShowPileProperties(Model()); break;
    case E::FoundationPlan: if (auto* in = Input()) in->ShowFoundationPlan(); break;
    case E::Calculation: if (auto* in = Input()) in->ShowCalculation(); break;
    case E::TopView: if (auto* in = Input()) in->ShowTopView(); break;
    case E::Excavation:
        // The excavation page needs at least one profile; without any the page on view stays.
        if (p.Profiles && !p.Profiles->Empty())
            if (auto* in = Input()) in->ShowExcavation();
        break;
    case E::LocationMap:
        if (EditLocationMap) EditLocationMap();
        if (auto* in = Input()) in->ShowTopView();
        break;
    case E::ImportCPTs:
    case E::NewProfile: {
        // The flag goes into the effect query, so an action arriving while profiles are being
        // added is decided with that knowledge. It is cleared on an exception too, or it would
        // stay raised for the rest of the session.
        ProfilesBusy = true;
        // The count before the command shows whether anything was added, so a cancelled import
        // changes nothing in the tree.
        const int before = p.Profiles->Count();
        try {
            if (effect == E::ImportCPTs) {
                if (ImportCPTs) ImportCPTs();
            } else if (AddEmptyProfile) {
                AddEmptyProfile();
            } else {
                Module(&p).AddEmptyProfile();
            }
        } catch (...) {
            ProfilesBusy = false;
            throw;
        }
        ProfilesBusy = false;
        // The destructor calls ImportEnded on both ways out, after the selection has been made,
        // also when the import added nothing. A command that threw never gets this far.
        struct TEnded {
            TPLTreeActions& A;
            bool Import;
            ~TEnded() { if (Import && A.ImportEnded) A.ImportEnded(); }
        } ended{*this, effect == E::ImportCPTs};
        if (p.Profiles->Count() > before) {
            p.AddNewProfilesToCalcControl();
            RebuildTree();
            QTreeWidgetItem* group = tree_.FindNode(PLTreeCaption::Profiles);
            // An import selects its first new profile, a new profile the last in the list. With 3
            // profiles before and 2 imported, child 3 is selected, the fourth in the group.
            const int select = effect == E::ImportCPTs ? before : p.Profiles->Count() - 1;
            if (group && select < group->childCount()) {
                tree_.SelectNode(group->child(select));
                return true;
            }
        }
        break;
    }
    case E::ShowProfile:
        if (auto* item = dynamic_cast<TPLGeometry1DWithCPT*>(p.Profiles->FindByName(caption)))
            if (auto* in = Input()) in->ShowProfile(item);
        break;
    case E::DeleteProfile: DeleteProfile(Node); return true;
    case E::RenameProfile: Rename(*p.Profiles, Node, Text, kProfile); break;
    case E::EditCPTValues:
        if (TKObject* item = p.Profiles->FindByName(caption)) {
            auto* profile = dynamic_cast<TPLGeometry1DWithCPT*>(item);
            // A plugged-in editor gets the item as it is; the data module's own needs a profile
            // with CPT data, so any other item counts as not edited.
            const bool edited = EditCPTValues ? EditCPTValues(*item) : profile && Module(&p).EditCPTValues(*profile);
            if (edited)
                if (auto* in = Input()) in->ShowProfile(profile);
        }
        break;
    case E::CopyProfile: {
        if (!p.Profiles->FindByName(caption)) break;
        Module(&p).CopyListItem(*p.Profiles, caption);
        p.AddNewProfilesToCalcControl();
        RebuildTree();
        QTreeWidgetItem* group = tree_.FindNode(PLTreeCaption::Profiles);
        // The last child of the group is selected as the copy, and that selection brings its page.
        if (group && group->childCount() > 0)
            tree_.SelectNode(group->child(group->childCount() - 1));
        return true;
    }
    case E::NewType:
    case E::FirstType:
        if (types) NewItem(*types, Node, true);
        return true;
    case E::ImportTypes:
        if (ImportPileTypes) ImportPileTypes();
        else Module(&p).ImportPileTypes();
        SyncCalcControlTypes();
        // The rebuilt tree has new nodes: Node is gone, the caption goes to the new selection.
        if (QTreeWidgetItem* selected = RebuildTree()) SetInputCaption(selected);
        return true;
    case E::ExportTypes:
        if (ExportPileTypes) ExportPileTypes();
        else Module(&p).ExportPileTypes();
        break;
    case E::ShowType:
        if (TKObject* type = types ? types->FindByName(caption) : nullptr) {
            if (auto* t = dynamic_cast<TPLBearingPileType*>(type)) ConnectTypeNames(*t);
            if (auto* in = Input()) in->ShowType(type, Model());
        }
        break;
    case E::DeleteType:
        // The refusal text is worked out before the deletion, while the type can still be found by
        // its caption.
        if (types) DeleteItem(*types, Node, TypeDeletionRefusal(p, caption));
        SyncCalcControlTypes();
        return true;
    case E::RenameType: if (types) Rename(*types, Node, Text, kType); break;
    case E::NewLoad: NewItem(*p.Loads, Node, false); return true;
    case E::ShowLoad:
        if (TKObject* load = p.Loads->FindByName(caption))
            if (auto* in = Input()) in->ShowLoad(load);
        break;
    case E::DeleteLoad: DeleteItem(*p.Loads, Node, LoadDeletionRefusal(p, caption)); return true;
    case E::RenameLoad: Rename(*p.Loads, Node, Text, kLoad); break;
    case E::LoadSettlementCurve:
    case E::Design:
    case E::Intermediate:
    case E::Report:
        if (OnResultNode) OnResultNode(effect, Node);
        // Result nodes leave the input editor's title as it is.
        shown = nullptr;
        break;
    }
    if (shown)
        SetInputCaption(shown);
    return true;
}

void TPLTreeActions::Rename(TKList& List, QTreeWidgetItem* Node, const std::string& NewName, int Kind)
{
    const std::string oldName = TPLProjectTreeViewForm::Caption(Node);
    if (NewName.empty() || NewName == oldName)
        return;
    const bool renamed = RenameListItem ? RenameListItem(List, oldName, NewName)
                                   : Module(Project()).RenameListItem(List, oldName, NewName);
    if (!renamed) {
        // The list kept the old name, but the node may still show the typed text; Refresh puts the
        // old caption back.
        PendingCaption = oldName;
        return;
    }
    PendingCaption.clear();
    TPLGlobals& p = *Project();
    // The list item already has its new name here. If the calculation control refuses to follow,
    // the user is told and the node still gets the new caption, so that tree and list agree.
    try {
        if (Kind == kProfile)
            p.RenameCalcControlProfiles(oldName, NewName);
        else if (Kind == kType) {
            p.RenameCalcControlTypes(oldName, NewName);
            if (auto* type = dynamic_cast<TPLBearingPileType*>(List.FindByName(NewName))) {
                // A name the user typed is kept when the shape or its dimensions change.
                type->UserDefinedName = true;
                type->DoNameChanged(NewName);
            }
        }
    } catch (const EKList& e) {
        ShowMessageDialog(e.what(), TMsgDlgType::mtWarning, mbOK);
    }
    Node->setText(0, QString::fromStdString(NewName));
}

void TPLTreeActions::SelectBeforeSelected()
{
    // The rebuild keeps the selection by position, so after a deletion at index 5 the node that
    // moved up to 5 is selected, and this step goes back to 4. The first node stays selected.
    const int index = tree_.AbsoluteIndex(tree_.SelectedNode());
    if (index > 0)
        tree_.KeepSelection(tree_.NodeAt(index - 1));
}

void TPLTreeActions::ShowSelectedQuietly()
{
    QTreeWidgetItem* node = tree_.SelectedNode();
    if (!node)
        return;
    // The flag is passed to the effect query as a right-button press, so the page is shown without
    // starting an import or a new item. It is lowered on an exception as well, or later clicks
    // would be treated the same way.
    quietShow_ = true;
    try {
        ExecuteTreeAction(TPLTreeAction::Show, std::string(), node);
    } catch (...) {
        quietShow_ = false;
        throw;
    }
    quietShow_ = false;
    Refresh();
}

void TPLTreeActions::DeleteProfile(QTreeWidgetItem* Node)
{
    TPLGlobals& p = *Project();
    const std::string name = TPLProjectTreeViewForm::Caption(Node);
    const std::string refusal = ProfileDeletionRefusal(p, name);
    if (!refusal.empty()) {
        ShowMessageDialog(refusal, TMsgDlgType::mtError, mbOK);
        return;
    }
    TPLInputForm* input = InputForm ? InputForm() : nullptr;
    ProfilesBusy = true;
    // The commit is held back because the page on view may belong to the profile about to be
    // freed.
    if (input)
        input->SuspendCommit = true;
    // Lowers all three flags on every way out, exceptions included. On the normal path they are
    // lowered earlier by hand, and doing it again changes nothing.
    struct TClear {
        TPLTreeActions& a;
        TPLInputForm* in;
        ~TClear()
        {
            a.ProfilesBusy = false;
            a.TreeActionsSuppressed = false;
            if (in) in->SuspendCommit = false;
        }
    } clear{*this, input};
    if (TKObject* item = p.Profiles->FindByName(name)) {
        // The page must let go of the profile before RemoveAndFreeItem deletes the object it
        // shows.
        if (input && input->CurrentProfileItem() == item)
            input->ShowItemList(Node->parent(), std::string());
        p.Profiles->RemoveAndFreeItem(item);
        // The references are cleaned after the removal: the control drops what is no longer in the
        // list, then profiles and foundation positions are matched to what remains.
        if (p.CalcControl)
            p.CalcControl->RemoveObsoleteItems();
        p.SyncCalcControlProfiles();
        if (p.ShallowFoundationPositions)
            p.ShallowFoundationPositions->UpdateReferences();
    }
    TreeActionsSuppressed = true;
    RebuildTree();
    SelectBeforeSelected();
    // The selection moved without an action: the node now highlighted gets its page, so that
    // the tree and the editor show the same item (an empty "Profiles" only its list).
    TreeActionsSuppressed = false;
    ProfilesBusy = false;
    if (input)
        input->SuspendCommit = false;
    ShowSelectedQuietly();
}

void TPLTreeActions::DeleteItem(TKList& List, QTreeWidgetItem* Node, const std::string& Refusal)
{
    if (!Refusal.empty()) {
        ShowMessageDialog(Refusal, TMsgDlgType::mtError, mbOK);
        return;
    }
    TPLInputForm* input = InputForm ? InputForm() : nullptr;
    const std::string name = TPLProjectTreeViewForm::Caption(Node);
    if (input) {
        input->SuspendCommit = true;
        // The null test comes first because FindByName may find nothing, and two nulls would
        // otherwise count as the same item. A page showing the item is replaced by the group's
        // list before the item goes.
        if (input->CurrentItem() && input->CurrentItem() == List.FindByName(name))
            input->ShowItemList(Node->parent(), std::string());
    }
    if (DeleteListItem)
        DeleteListItem(List, name);
    else
        Module(Project()).DeleteListItem(&List, name);
    if (input)
        input->SuspendCommit = false;
    RebuildTree();
    SelectBeforeSelected();
    ShowSelectedQuietly();
}

void TPLTreeActions::NewItem(TKList& List, QTreeWidgetItem* GroupNode, bool Type)
{
    // A null item means that nothing was added, so the tree and the calculation control stay
    // untouched.
    TKObject* item = AddListItem ? AddListItem(List) : Module(Project()).AddListItem(List);
    if (!item)
        return;
    if (auto* type = dynamic_cast<TPLBearingPileType*>(item)) {
        // Named from its shape and dimensions at once: the type page renames a type only when
        // they change.
        type->UserDefinedName = false;
        RenameProgramDefinedType(*type, Model() == TPLModel::ShallowFoundations, &List);
    }
    // The node takes its caption from the item, so a pile type must have been given its final name
    // above.
    tree_.AddChildAndSelect(GroupNode, item->GetName());
    if (Type)
        SyncCalcControlTypes();
}
