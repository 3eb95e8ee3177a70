// The project tree's rules: the nodes of each model in their order, the actions each node offers
// (context menu and item list buttons), renames, the nodes that need profiles or pile types
// first, refused deletions, what choosing a node does, the item list's caption and height rules.
#include <filesystem>

#include <gtest/gtest.h>

#include "MKScriptedUserInterface.h"
#include "PLBearingPileTypeList.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLMainFormCore.h"
#include "PLPositionList.h"
#include "PLProgramStartup.h"
#include "PLProjectTree.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;
using A = TPLTreeAction;
using E = TPLTreeEffect;

namespace {

// Builds the same small project for the model digit given: two profiles, one type and one load.
// The load is filled in for the pile models too, so the node lists of models 0 and 1 also prove
// that loads stay out of their trees.
TPLTreeContent Content(int Model)
{
    TPLTreeContent c;
    c.HasInputFile = true;
    c.Model = ModelFromDigit(Model);
    c.Profiles = {"CPT 1", "CPT 2"};
    c.Types = {"T1"};
    c.Loads = {"L1"};
    return c;
}

} // namespace

TEST(ProjectTree, NodesOfEachModelInTheirOrder)
{
    // Nodes is the flattened tree, with a parent before its children: "Profiles", then "CPT 1" and
    // "CPT 2", then the next node at a higher level. Flattening loses the depth, so the nesting
    // needs its own check below.
    struct Case {
        int Model;
        std::vector<std::string> Nodes;
    };
    // The models differ in more than captions. Model 1 has no "Intermediate" under its results.
    // Model 2 drops the construction sequence, pile properties and excavation, and adds slopes,
    // loads and the foundation plan.
    const Case cases[] = {
        {0,
         {"Project Properties", "Description", "Construction Sequence", "Soil", "Materials", "Profiles", "CPT 1",
          "CPT 2", "Foundation", "Pile Types", "T1", "Pile Properties", "Top View Foundation", "Excavation",
          "Calculation", "Results", "Load-Settlement Curve", "Design", "Intermediate", "Report"}},
        {1,
         {"Project Properties", "Description", "Construction Sequence", "Soil", "Materials", "Profiles", "CPT 1",
          "CPT 2", "Foundation", "Pile Types", "T1", "Pile Properties", "Top View Foundation", "Excavation",
          "Calculation", "Results", "Load-Rise Curve", "Design", "Report"}},
        {2,
         {"Project Properties", "Description", "Soil", "Materials", "Profiles", "CPT 1", "CPT 2", "Slopes",
          "Foundation", "Types", "T1", "Loads", "L1", "Foundation Plan", "Top View Foundation", "Calculation",
          "Results", "Intermediate", "Report"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlattenTree(BuildProjectTree(Content(c.Model))), c.Nodes) << "model " << c.Model;

    // A default content has no project, and the tree is then a single placeholder node and not an
    // empty list.
    EXPECT_EQ(FlattenTree(BuildProjectTree(TPLTreeContent{})), std::vector<std::string>{"No project selected"});
    // Items keep their list order and the top level holds the six groups of a pile model.
    const auto top = BuildProjectTree(Content(0));
    // This has to be an ASSERT, because the next line indexes into the list and a shorter one
    // would be read out of range.
    ASSERT_EQ(top.size(), 6u);
    // The path is Soil (1), then Profiles (1, after Materials), then the second profile (1).
    EXPECT_EQ(top[1].Children[1].Children[1].Caption, "CPT 2");
}

TEST(ProjectTree, TheSelectionIndexIsClampedAfterAModelChange)
{
    // With the content above, the shallow tree has 19 nodes and the bearing pile tree 20. The last
    // bearing index, 19, thus lies just past the end of the shallow tree and must come back as 18.
    const int shallow = static_cast<int>(FlattenTree(BuildProjectTree(Content(2))).size());
    const int bearing = static_cast<int>(FlattenTree(BuildProjectTree(Content(0))).size());
    EXPECT_EQ(ClampTreeIndex(bearing - 1, shallow), shallow - 1);
    EXPECT_EQ(ClampTreeIndex(3, shallow), 3);
    // -1 stands for no selection and must stay that way. Raising it to 0 would select the first
    // node unasked.
    EXPECT_EQ(ClampTreeIndex(-1, shallow), -1);
    // An empty tree has no valid index, so the result is "no selection" and not 0.
    EXPECT_EQ(ClampTreeIndex(5, 0), -1);
}

TEST(ProjectTree, AllowTreeActionTable)
{
    // A node is known by its caption together with its parent's caption. The caption alone is not
    // enough, since users name their own profiles, types and loads.
    struct Case {
        TPLTreeNodeRef Node;
        int Model;
        std::vector<A> Allowed; // besides Show
    };
    // The last row shows that fixed captions are matched without regard to case. Import and Export
    // belong to the pile types of models 0 and 1, while the "Types" node of model 2 offers New
    // alone.
    const Case cases[] = {
        {{"Profiles", "Soil"}, 0, {A::New, A::Import}},
        {{"CPT 1", "Profiles"}, 0, {A::Delete, A::Rename, A::EditCPTValues, A::Copy}},
        {{"Pile Types", "Foundation"}, 0, {A::New, A::Import, A::Export}},
        {{"Pile Types", "Foundation"}, 1, {A::New, A::Import, A::Export}},
        {{"Types", "Foundation"}, 2, {A::New}},
        {{"T1", "Pile Types"}, 0, {A::Delete, A::Rename}},
        {{"T1", "Types"}, 2, {A::Delete, A::Rename}},
        {{"Loads", "Foundation"}, 2, {A::New}},
        {{"L1", "Loads"}, 2, {A::Delete, A::Rename}},
        {{"Top View Foundation", "Foundation"}, 0, {A::Import}},
        {{"Materials", "Soil"}, 0, {}},
        {{"Soil", ""}, 0, {}},
        {{"Report", "Results"}, 0, {}},
        // A profile named like a fixed node is still a profile.
        {{"Profiles", "Profiles"}, 0, {A::Delete, A::Rename, A::EditCPTValues, A::Copy}},
        {{"pile types", "foundation"}, 0, {A::New, A::Import, A::Export}},
    };
    // The actions tried on each node. Show is left out because it is allowed for every row and is
    // checked on its own in the loop. An action that is missing here is not tested at all, so a
    // new one must be added.
    const A all[] = {A::View, A::New, A::Delete, A::Import, A::Export, A::Properties, A::Rename, A::EditCPTValues,
                     A::Copy};
    for (const Case& c : cases) {
        EXPECT_TRUE(AllowTreeAction(A::Show, &c.Node, ModelFromDigit(c.Model)));
        for (const A a : all) {
            // Both directions are checked: an action in the row must be allowed, and one that is
            // not in the row must be refused. View and Properties are in no row, so they must be
            // refused for all these nodes.
            const bool expected = std::find(c.Allowed.begin(), c.Allowed.end(), a) != c.Allowed.end();
            EXPECT_EQ(AllowTreeAction(a, &c.Node, ModelFromDigit(c.Model)), expected)
                << c.Node.Caption << " under " << c.Node.ParentCaption << " action " << static_cast<int>(a);
        }
    }
    // Without a node even Show is refused, and the call must cope with a null pointer.
    EXPECT_FALSE(AllowTreeAction(A::Show, nullptr, TPLModel::BearingPiles));

    // The context menu shows exactly the allowed items, in menu order.
    const TPLTreeNodeRef profile{"CPT 1", "Profiles"};
    std::vector<std::string> visible;
    for (const TPLTreeMenuItem& item : TreeContextMenu(&profile, TPLModel::BearingPiles))
        if (item.Visible) visible.push_back(item.Caption);
    // The captions carry the "&" that marks the access key, so the comparison fails when a key
    // moves as well as when a text changes.
    EXPECT_EQ(visible, (std::vector<std::string>{"&Delete", "&Rename", "&Edit CPT Values", "&Copy"}));
    // The menu keeps its nine items when there is no node and only marks them invisible. Callers
    // must therefore look at Visible and not at the size of the list.
    ASSERT_EQ(TreeContextMenu(nullptr, TPLModel::BearingPiles).size(), 9u);
    for (const TPLTreeMenuItem& item : TreeContextMenu(nullptr, TPLModel::BearingPiles)) EXPECT_FALSE(item.Visible);
}

TEST(ProjectTree, RenameTexts)
{
    // Blanks are trimmed before the test for emptiness, so a name of three blanks counts as empty.
    // The refusal is reported in the result along with the text to show.
    const TPLRenameText empty = PrepareRenameText("   ");
    EXPECT_TRUE(empty.Refused);
    EXPECT_EQ(empty.Message, "Empty names are not allowed");
    EXPECT_EQ(PrepareRenameText("  Pile A ").Text, "Pile A");

    const std::string long120(120, 'x');
    // A name that is too long keeps its first 97 characters and gets two dots, 99 characters in
    // all. The next line shows that a name of exactly 99 is left whole.
    EXPECT_EQ(PrepareRenameText(long120).Text, std::string(97, 'x') + "..");
    EXPECT_EQ(PrepareRenameText(std::string(99, 'y')).Text, std::string(99, 'y'));
    // Blanks before the cut go before ".." is added.
    std::string blanks = std::string(95, 'a') + "    " + std::string(10, 'b');
    // The text has 95 letters, 4 blanks and 10 more letters, 109 characters. The cut at 97 leaves
    // 95 letters and 2 blanks. The blanks are then dropped, so the result is 97 characters long
    // and not 99.
    EXPECT_EQ(PrepareRenameText(blanks).Text, std::string(95, 'a') + "..");
    // Characters are cut, not bytes: 100 two-byte letters become 97 of them.
    std::string umlauts;
    // Each letter takes two bytes in UTF-8. A cut after 97 bytes would fall in the middle of the
    // 49th letter and leave invalid text.
    for (int i = 0; i < 100; ++i) umlauts += "\xC3\xA9";
    std::string expected;
    for (int i = 0; i < 97; ++i) expected += "\xC3\xA9";
    EXPECT_EQ(PrepareRenameText(umlauts).Text, expected + "..");
}

TEST(ProjectTree, WhatChoosingANodeDoes)
{
    // Children is the number of items below the node and Right tells a right click from a left
    // one. Both matter for the list nodes, where a left click on an empty list goes straight to
    // adding something.
    struct Case {
        TPLTreeNodeRef Node;
        A Action;
        int Children;
        bool Right;
        E Effect;
    };
    // For Show on an empty list the effect depends on the list: profiles are imported, pile types
    // open the first type, and loads start a new one. A right click must not start any of these,
    // and an explicit New or Import works whatever the number of children or the button. Both
    // curve captions lead to one effect, so "Load-Rise Curve" needs no effect of its own.
    const Case cases[] = {
        {{"Profiles", "Soil"}, A::Show, 0, false, E::ImportCPTs},   // empty, left click: import
        {{"Profiles", "Soil"}, A::Show, 0, true, E::ItemList},      // right click: only the menu
        {{"Profiles", "Soil"}, A::Show, 2, false, E::ItemList},
        {{"Profiles", "Soil"}, A::New, 0, false, E::NewProfile},
        {{"Profiles", "Soil"}, A::Import, 2, true, E::ImportCPTs},
        {{"Pile Types", "Foundation"}, A::Show, 0, false, E::FirstType},
        {{"Pile Types", "Foundation"}, A::Show, 0, true, E::ItemList},
        {{"Pile Types", "Foundation"}, A::Export, 1, false, E::ExportTypes},
        {{"Loads", "Foundation"}, A::Show, 0, false, E::NewLoad},
        {{"Loads", "Foundation"}, A::Show, 1, false, E::ItemList},
        {{"CPT 1", "Profiles"}, A::Rename, 0, false, E::RenameProfile},
        {{"CPT 1", "Profiles"}, A::Copy, 0, false, E::CopyProfile},
        {{"T1", "Pile Types"}, A::Show, 0, false, E::ShowType},
        {{"L1", "Loads"}, A::Delete, 0, false, E::DeleteLoad},
        {{"Top View Foundation", "Foundation"}, A::Import, 0, false, E::LocationMap},
        {{"Top View Foundation", "Foundation"}, A::Show, 0, false, E::TopView},
        {{"Load-Rise Curve", "Results"}, A::Show, 0, false, E::LoadSettlementCurve},
        {{"Soil", ""}, A::Show, 3, false, E::ItemList},
        {{"Description", "Project Properties"}, A::Show, 0, false, E::Description},
        {{"Calculation", ""}, A::Show, 0, false, E::Calculation},
    };
    for (const Case& c : cases) {
        // The last member is the busy flag, which is off for the whole table.
        TPLTreeEffectQuery q{c.Node, c.Action, c.Children, c.Right, false};
        EXPECT_EQ(DecideTreeEffect(q), c.Effect) << c.Node.Caption << " " << static_cast<int>(c.Action);
    }
    // This is the query that gives NewProfile in the table, with the busy flag set. The flag thus
    // wins over an action that would otherwise be carried out.
    TPLTreeEffectQuery busy{{"Profiles", "Soil"}, A::New, 0, false, true};
    EXPECT_EQ(DecideTreeEffect(busy), E::Nothing);
}

TEST(ProjectTree, ItemListCaptionsAndHeight)
{
    // A fixed 7 pixels per character stands in for a real font, so the expected cuts can be
    // counted by hand.
    const auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
    EXPECT_EQ(FitItemCaption("Short", 100, width), "Short");
    // The front of the caption is cut and its end kept. Three dots and 17 characters make 20
    // characters, 20 x 7 = 140 pixels, which shows that a caption exactly as wide as the room
    // still fits.
    const std::string fitted = FitItemCaption("A very long profile name from a CPT file", 140, width);
    EXPECT_EQ(fitted, "...e from a CPT file"); // 20 characters: 140 pixels
    EXPECT_LE(width(fitted), 140);
    // The result is 28 pixels wide although only 1 is available. Callers cannot rely on the fitted
    // text being within the width when the room is very small.
    EXPECT_EQ(FitItemCaption("ABCDEF", 1, width), "...F"); // never loses its last character
    // Three items would need 24 x 3 + 28 = 100, which is raised to the minimum.
    EXPECT_EQ(ItemListGroupHeight(600, 80, 3), 172);   // at least 172
    EXPECT_EQ(ItemListGroupHeight(600, 80, 10), 268);  // 24 x 10 + 28
    // A hundred items would need 24 x 100 + 28 = 2428, far more than the window of 600 has room
    // for.
    EXPECT_EQ(ItemListGroupHeight(600, 80, 100), 496); // the window limits it
    EXPECT_EQ(JoinNodePath({"Soil", "Profiles", "CPT 1"}), "Soil - Profiles - CPT 1");
}

namespace {

// Runs the rules on real example projects. A test calls Open first, because core_ holds no project
// until then, and may change the project freely since it works on a copy in its own temporary
// folder.
class ProjectTreeOnProject : public ::testing::Test {
protected:
    void Open(const char* Example)
    {
        root_ = fs::canonical(dir_.path());
        // The example is copied first, so nothing a test does to the opened project can reach the
        // source folder.
        fs::copy_file(pylora::testing::SourceDir() / "examples" / Example, root_ / Example);
        ASSERT_TRUE(core_.OpenProject((root_ / Example).string()));
    }
    // Members are constructed in the order they are declared and destroyed in reverse. This one
    // comes first so that it exists before core_ and outlives it.
    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    fs::path root_;
    TKScriptedUserInterface ui_;
    // Built from ui_, so it must stay declared after it.
    TPLMainFormCore core_{ui_};
};

} // namespace

TEST_F(ProjectTreeOnProject, TheTreeOfAnOpenedProjectNamesItsItems)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    // The second argument tells whether there is an input file. The checks at the end of this test
    // pass false with the same project and get no profiles, so the flag alone decides.
    const TPLTreeContent c = TreeContentOf(&p, true);
    EXPECT_EQ(c.Model, TPLModel::BearingPiles);
    ASSERT_EQ(static_cast<int>(c.Profiles.size()), p.Profiles->Count());
    // Guards the index 0 on the next line, which would be out of range if the example had no
    // profiles.
    ASSERT_FALSE(c.Profiles.empty());
    EXPECT_EQ(c.Profiles[0], p.Profiles->GetItem(0)->GetName());
    EXPECT_EQ(static_cast<int>(c.Types.size()), p.BearingPileTypes->Count());
    // With no input file or no project the content is empty. The caller gets something it can
    // still build a tree from, not an error.
    EXPECT_TRUE(TreeContentOf(&p, false).Profiles.empty());
    EXPECT_TRUE(TreeContentOf(nullptr, true).Profiles.empty());
}

TEST_F(ProjectTreeOnProject, ExcavationAndCalculationNeedProfilesAndPileTypes)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    // An empty text means that nothing is missing and the node may be opened. Any other text is
    // the message for the user.
    EXPECT_EQ(TreeNodePrerequisite("Calculation", &p), "");
    EXPECT_EQ(TreeNodePrerequisite("Materials", &p), "");

    // The steps from here on change the opened project and build on each other, so their order
    // matters: first the pile types go, then the model changes twice, and last the profiles go.
    p.BearingPileTypes->FreeAllItems();
    EXPECT_EQ(TreeNodePrerequisite("Excavation", &p), "Please add Pile Types first.");
    // The tension piles' own types count in their model.
    p.FoundationModel->Model = TPLModel::TensionPiles;
    // Whether the example has tension pile types is not fixed here, so the expected text is worked
    // out from the list itself. The bearing pile types are already gone and must not influence the
    // answer.
    EXPECT_EQ(TreeNodePrerequisite("Calculation", &p),
              p.TensionPileTypes->Empty() ? "Please add Pile Types first." : "");
    p.FoundationModel->Model = TPLModel::ShallowFoundations;
    // The bearing pile types are still missing, but a shallow foundation does not ask for them.
    EXPECT_EQ(TreeNodePrerequisite("Calculation", &p), "");
    p.Profiles->FreeAllItems();
    // Profiles are needed in the shallow model too. This is the first check after they were
    // removed, so the message must now name them.
    EXPECT_EQ(TreeNodePrerequisite("Calculation", &p), "Please add Profiles first.");
    // With no project there is no message, so a caller that needs a project has to check for that
    // itself.
    EXPECT_EQ(TreeNodePrerequisite("Calculation", nullptr), "");
}

TEST_F(ProjectTreeOnProject, TheLastPileTypeCannotBeDeleted)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    TPLBearingPileTypeList& types = *p.BearingPileTypes;
    // The loop below removes types from the end until one is left, so it needs at least one to
    // start with. The first type survives and is the one asked about.
    ASSERT_GE(types.Count(), 1);
    while (types.Count() > 1) types.RemoveAndFreeItem(types.GetItem(types.Count() - 1));
    // The refusal is a text, empty when the deletion may go ahead. The item is looked up by its
    // name and not by a pointer.
    EXPECT_EQ(TypeDeletionRefusal(p, types.GetItem(0)->GetName()),
              "At least one pile type is required so this cannot be deleted.");
    // With a second type in the list, the same first type may go. The rule thus depends on the
    // number of types and not on which one is chosen.
    types.AddNew(0);
    EXPECT_EQ(TypeDeletionRefusal(p, types.GetItem(0)->GetName()), "");
    // Profiles and loads of a pile model are never held by a foundation plan.
    EXPECT_EQ(ProfileDeletionRefusal(p, p.Profiles->GetItem(0)->GetName()), "");
}

TEST_F(ProjectTreeOnProject, ItemsOfTheFoundationPlanCannotBeDeleted)
{
    Open("ShallowFoundations.pli");
    TPLGlobals& p = *core_.Project();
    // The refusals below come from the foundation plan, so the example must be a shallow
    // foundation project that has positions. Otherwise the counts would stay at zero for the wrong
    // reason.
    ASSERT_EQ(p.FoundationModel->GetModel(), TPLModel::ShallowFoundations);
    ASSERT_FALSE(p.ShallowFoundationPositions->Empty());
    int usedProfiles = 0, usedTypes = 0, usedLoads = 0;
    // For profiles any refusal must carry the foundation plan's text. Types and loads are counted
    // by that exact text, so a refusal for another reason neither counts nor fails the test.
    for (const auto& item : p.Profiles->Items())
        if (!ProfileDeletionRefusal(p, item->GetName()).empty()) {
            ++usedProfiles;
            EXPECT_EQ(ProfileDeletionRefusal(p, item->GetName()),
                      "The selected profile is being used in the foundation plan so it cannot be deleted.");
        }
    for (const auto& item : p.ShallowFoundationTypes->Items())
        if (TypeDeletionRefusal(p, item->GetName()) ==
            "The selected type is being used in the foundation plan so it cannot be deleted.")
            ++usedTypes;
    for (const auto& item : p.Loads->Items())
        if (LoadDeletionRefusal(p, item->GetName()) ==
            "The selected load is being used in the foundation plan so it cannot be deleted.")
            ++usedLoads;
    // At least one of each must be in use. The exact numbers depend on the example file, so they
    // are not fixed here and the example may gain positions without breaking the test.
    EXPECT_GE(usedProfiles, 1);
    EXPECT_GE(usedTypes, 1);
    EXPECT_GE(usedLoads, 1);
    // A shallow-foundation type that no position uses may go, even when it is the only other one.
    EXPECT_EQ(TypeDeletionRefusal(p, "no such type"), "");
}
