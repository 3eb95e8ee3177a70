// A walk over each example, through the main window as a user goes: for every kind of tree item
// a page is opened, the item is deleted or replaced (the tree's Del, the item list's Import, a
// model change) and then every node of the tree is selected and every link of every item list
// clicked, with the input editor resized on each list. Under the address sanitizer a window that
// kept a freed item or tree node fails here. The same for windows closed while an edit has the
// focus.
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "MKCPTGeometry1DInputGraph.h"
#include "MKNumEdit.h"
#include "PLBearingPileTypeList.h"
#include "PLDefaultForm.h"
#include "PLEndToEndRoad.h"
#include "PLExcavationForm.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoads.h"
#include "PLModelDlg.h"
#include "PLProductPages.h"
#include "PLProjectTree.h"
#include "PLProjectTreeViewForm.h"
#include "PyloraTest.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PLCPTViewDlg.h"

namespace fs = std::filesystem;

namespace {

using M = TPLEndToEndModel;

class FreedItems : public ::testing::TestWithParam<TPLEndToEndModel> {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
    void SetUp() override
    {
        previousHook_ = TPLMainForm::FileDialogHook;
        // A file dialog the walk does not answer is cancelled (selecting an empty "Profiles" asks
        // for CPT files).
        TPLMainForm::FileDialogHook = [this](const TPLFileRequest&) { return Files; };
    }
    void TearDown() override { TPLMainForm::FileDialogHook = previousHook_; }
    std::vector<std::string> Files;

private:
    TPLMainForm::TFileDialogHook previousHook_;
};

void SettleAll() { TPLEndToEndMainForm::Settle(); }

TKList* TypeList(TPLGlobals& p)
{
    switch (p.FoundationModel->GetModel()) {
    case TPLModel::BearingPiles: return p.BearingPileTypes.get();
    case TPLModel::TensionPiles: return p.TensionPileTypes.get();
    default: return p.ShallowFoundationTypes.get();
    }
}

// The Del key on the tree with Node selected, as the user presses it.
void PressDelete(TPLEndToEndMainForm& Form, QTreeWidgetItem* Node)
{
    QTreeWidget* tree = Form.ProjectTree()->ProjectTreeView();
    Form.ProjectTree()->SelectNode(Node);
    SettleAll();
    tree->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(tree, Qt::Key_Delete);
    SettleAll();
}

// A click on the link text of an item list label.
void ClickLink(QLabel* Label)
{
    QTest::mouseClick(Label, Qt::LeftButton, {}, QPoint(4, Label->height() / 2));
}

// Every node of the tree selected in turn; on every item list each link clicked (the list shown
// again and the editor resized before each). Every list names the children its node has.
void VisitEverything(TPLEndToEndMainForm& Form)
{
    TPLProjectTreeViewForm& tree = *Form.ProjectTree();
    for (int i = 0; i < tree.NodeCount(); ++i) {
        QTreeWidgetItem* node = tree.NodeAt(i);
        const std::string caption = TPLProjectTreeViewForm::Caption(node);
        SCOPED_TRACE("node " + caption);
        tree.SelectNode(node);
        SettleAll();
        TPLInputForm* input = Form.InputForm();
        node = tree.NodeAt(i);
        if (!input || !node || !IsGroupNode(TPLProjectTreeViewForm::RefOf(node))) continue;
        TPLDefaultForm* list = input->ItemList();
        if (!list || !list->isVisible()) continue;
        const int count = node->childCount();
        EXPECT_EQ(static_cast<int>(list->VisibleItemLabels().size()), count);
        for (int k = 0; k < count; ++k) {
            tree.SelectNode(tree.NodeAt(i));
            SettleAll();
            if (QWidget* window = input->parentWidget()) window->resize(window->width() - 1 + 2 * (k % 2), window->height());
            SettleAll();
            std::vector<QLabel*> labels = list->VisibleItemLabels();
            ASSERT_LT(k, static_cast<int>(labels.size()));
            const std::string child = TPLProjectTreeViewForm::Caption(tree.NodeAt(i)->child(k));
            ClickLink(labels[static_cast<std::size_t>(k)]);
            SettleAll();
            EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree.SelectedNode()), child) << "the link leads to its item";
        }
    }
}

// Project > Model... answered with Model (and Yes to adapting the standard materials).
void ChangeModelThroughTheMenu(TPLEndToEndMainForm& Form, M Model)
{
    QTimer answer;
    bool answered = false;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<TPLModelDlg*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            answer.stop();
            answered = true;
            QRadioButton* choice = Model == M::BearingPiles   ? dialog->BearingPilesNLRadioButton()
                                   : Model == M::TensionPiles ? dialog->TensionPilesNLRadioButton()
                                                              : dialog->ShallowFoundationsNLRadioButton();
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            return;
        }
    });
    answer.start();
    Form.Boxes().Answers.push_back(6); // Yes: adapt the standard materials
    Form.ProjectModelItem->trigger();
    SettleAll();
    EXPECT_TRUE(answered) << "Project > Model... shows the model dialog";
    Form.Boxes().Answers.clear();
}

// The first enabled, visible text edit of Page.
QLineEdit* FirstEdit(QWidget* Page)
{
    for (QLineEdit* edit : Page->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) return edit;
    return nullptr;
}

void FocusForReal(QWidget* Edit)
{
    Edit->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Edit->window()));
    QTest::mouseClick(Edit, Qt::LeftButton);
    SettleAll();
    ASSERT_TRUE(Edit->hasFocus());
}

} // namespace

TEST_P(FreedItems, DeletingAProfileThatTheExcavationPageAndTheProfilePagesShowed)
{
    const M model = GetParam();
    TPLEndToEndMainForm form(model, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    TPLGlobals* p = &form.Project();
    const std::string first = p->Profiles->GetItem(0)->GetName();
    const int profiles = p->Profiles->Count();
    if (model != M::ShallowFoundations) {
        // The excavation page shows the first profile in its view and its table.
        form.SelectNode("Excavation");
        auto* excavation = dynamic_cast<TPLExcavationForm*>(form.InputForm()->CurrentPage());
        ASSERT_TRUE(excavation);
        ASSERT_TRUE(excavation->CPTView());
        EXPECT_EQ(excavation->CPTView()->ProfileItem(), p->Profiles->GetItem(0));
    }
    // Its pages, on the second tab, then Del on its node.
    form.SelectNode(first, "Profiles");
    form.InputForm()->MainPageControl()->setCurrentIndex(1);
    SettleAll();
    form.InputForm()->MainPageControl()->setCurrentIndex(0);
    SettleAll();
    PressDelete(form, form.ProjectTree()->FindChild(form.ProjectTree()->FindNode("Profiles"), first));
    if (model == M::ShallowFoundations && p->Profiles->Count() == profiles)
        GTEST_SKIP() << "the foundation plan uses the profile: " << ::testing::PrintToString(form.Boxes().Messages());
    ASSERT_EQ(p->Profiles->Count(), profiles - 1) << ::testing::PrintToString(form.Boxes().Messages());
    EXPECT_EQ(form.InputForm()->CurrentProfileItem(), nullptr);
    if (model != M::ShallowFoundations) {
        form.SelectNode("Excavation");
        auto* excavation = dynamic_cast<TPLExcavationForm*>(form.InputForm()->CurrentPage());
        ASSERT_TRUE(excavation);
        EXPECT_EQ(excavation->CPTView()->ProfileItem(), p->Profiles->GetItem(0)) << "the view shows a profile that is";
        EXPECT_EQ(excavation->ProfilesListBox->count(), profiles - 1);
    }
    VisitEverything(form);
}

TEST_P(FreedItems, DeletingATypeOrALoadThatItsPageShowed)
{
    const M model = GetParam();
    TPLEndToEndMainForm form(model, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    TPLGlobals& p = form.Project();
    TPLProjectTreeViewForm& tree = *form.ProjectTree();
    const char* group = model == M::ShallowFoundations ? "Types" : "Pile Types";
    // A second type through the list's New, shown on its page, then deleted with Del.
    form.SelectNode(group);
    QTest::mouseClick(form.InputForm()->ItemList()->NewSpeedButton(), Qt::LeftButton);
    SettleAll();
    TKList& types = *TypeList(p);
    const int count = types.Count();
    const std::string last = types.GetItem(count - 1)->GetName();
    form.SelectNode(last, group);
    PressDelete(form, tree.FindChild(tree.FindNode(group), last));
    EXPECT_EQ(types.Count(), count - 1) << ::testing::PrintToString(form.Boxes().Messages());
    if (model == M::ShallowFoundations) {
        form.SelectNode("Loads");
        QTest::mouseClick(form.InputForm()->ItemList()->NewSpeedButton(), Qt::LeftButton);
        SettleAll();
        const int loads = p.Loads->Count();
        const std::string load = p.Loads->GetItem(loads - 1)->GetName();
        form.SelectNode(load, "Loads");
        PressDelete(form, tree.FindChild(tree.FindNode("Loads"), load));
        EXPECT_EQ(p.Loads->Count(), loads - 1) << ::testing::PrintToString(form.Boxes().Messages());
    }
    VisitEverything(form);
}

TEST_P(FreedItems, ImportingPileTypesThroughTheItemList)
{
    const M model = GetParam();
    if (model == M::ShallowFoundations) GTEST_SKIP() << "shallow foundations have no pile-type file";
    TPLEndToEndMainForm form(model, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    TPLGlobals& p = form.Project();
    TKList& types = *TypeList(p);
    const int count = types.Count();
    form.SelectNode("Pile Types");
    TPLDefaultForm* list = form.InputForm()->ItemList();
    ASSERT_TRUE(list->isVisible());
    // The types exported through the list's Export and imported again through its Import.
    Files = {(form.Folder() / "types.plp").string()};
    QTest::mouseClick(list->ExportSpeedButton(), Qt::LeftButton);
    SettleAll();
    ASSERT_TRUE(fs::exists(Files.front())) << ::testing::PrintToString(form.Boxes().Messages());
    QTest::mouseClick(list->ImportSpeedButton(), Qt::LeftButton);
    SettleAll();
    Files.clear();
    ASSERT_EQ(types.Count(), 2 * count) << ::testing::PrintToString(form.Boxes().Messages());
    // The list names the types the project has now, and each link leads to its type.
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(static_cast<int>(list->VisibleItemLabels().size()), types.Count());
    list->resize(list->width() + 10, list->height() + 10);
    ClickLink(list->VisibleItemLabels().back());
    SettleAll();
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()), types.GetItem(types.Count() - 1)->GetName());
    VisitEverything(form);
}

TEST_P(FreedItems, ImportingCPTsThroughTheItemListAndDeletingOneOfThem)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    TPLEndToEndMainForm form(GetParam(), PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    TPLGlobals& p = form.Project();
    const int before = p.Profiles->Count();
    form.SelectNode("Profiles");
    TPLDefaultForm* list = form.InputForm()->ItemList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_FALSE(list->ImportSpeedButton()->isHidden());
    // Four GEF files chosen at once: they are read ahead on the import's threads and become
    // profiles in the order chosen.
    const char* const names[] = {"cpt.gef", "cpt2.gef", "cpt4.gef", "example.gef"};
    for (const char* name : names)
        Files.push_back((pylora::testing::SharedDir() / "testdata/gef/pygef" / name).string());
    QTest::mouseClick(list->ImportSpeedButton(), Qt::LeftButton);
    SettleAll();
    Files.clear();
    ASSERT_EQ(p.Profiles->Count(), before + 4) << ::testing::PrintToString(form.Boxes().Messages());
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(p.Profiles->GetProfile(before + i)->GetLayerCount(), 2) << names[i];
    // The tree names every profile.
    EXPECT_EQ(form.ProjectTree()->FindNode("Profiles")->childCount(), p.Profiles->Count());
    // One of them deleted through the tree while its page was last shown.
    const std::string second = p.Profiles->GetItem(before + 1)->GetName();
    form.SelectNode(second, "Profiles");
    PressDelete(form, form.ProjectTree()->FindChild(form.ProjectTree()->FindNode("Profiles"), second));
    EXPECT_EQ(p.Profiles->Count(), before + 3) << ::testing::PrintToString(form.Boxes().Messages());
    EXPECT_EQ(form.ProjectTree()->FindChild(form.ProjectTree()->FindNode("Profiles"), second), nullptr);
    VisitEverything(form);
}

TEST_P(FreedItems, ChangingTheModelWhileAPageShowsAnItem)
{
    const M model = GetParam();
    TPLEndToEndMainForm form(model, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    TPLGlobals& p = form.Project();
    const M other = model == M::BearingPiles ? M::ShallowFoundations : M::BearingPiles;
    // A profile and a type shown on their pages, then the model changed from the menu, twice.
    form.SelectNode(p.Profiles->GetItem(0)->GetName(), "Profiles");
    ChangeModelThroughTheMenu(form, other);
    EXPECT_EQ(ModelDigit(p.FoundationModel->GetModel()), static_cast<int>(other));
    VisitEverything(form);
    QTreeWidgetItem* types = form.ProjectTree()->FindNode(other == M::ShallowFoundations ? "Types" : "Pile Types");
    ASSERT_TRUE(types);
    if (types->childCount() > 0) {
        form.ProjectTree()->SelectNode(types->child(0));
        SettleAll();
    }
    ChangeModelThroughTheMenu(form, model);
    EXPECT_EQ(ModelDigit(p.FoundationModel->GetModel()), static_cast<int>(model));
    VisitEverything(form);
}

TEST_P(FreedItems, ClosingTheEditorWhileAnEditOfItsPageHasTheFocus)
{
    const M model = GetParam();
    TPLEndToEndMainForm form(model, PYLORA_STANDIN_KERNEL);
    form.show();
    SettleAll();
    ASSERT_NO_THROW(form.OpenExample());
    // Each page with an edit: the edit clicked, then the editor's window closed (which closes the
    // project; it is opened again for the next page, with a new project root).
    const std::string profile = form.Project().Profiles->GetItem(0)->GetName();
    std::vector<std::pair<std::string, std::string>> nodes = {
        {profile, "Profiles"}, {"Description", ""}, {"Top View Foundation", ""}};
    if (model != M::ShallowFoundations) nodes.push_back({"Excavation", ""});
    if (!TypeList(form.Project())->Empty())
        nodes.push_back({TypeList(form.Project())->GetItem(0)->GetName(), model == M::ShallowFoundations ? "Types" : "Pile Types"});
    for (const auto& [caption, parent] : nodes) {
        SCOPED_TRACE(caption);
        if (!form.InputForm()) {
            ASSERT_NO_THROW(form.OpenExample());
        }
        form.SelectNode(caption, parent);
        TPLInputForm* input = form.InputForm();
        ASSERT_TRUE(input);
        QWidget* page = input->CurrentPage();
        // On a profile the CPT editor's minimum layer thickness, else the page's first edit.
        QLineEdit* edit = nullptr;
        if (auto* layers = dynamic_cast<TKCPTGeometry1DInputGraph*>(page)) edit = layers->MinLayerThicknessEdit;
        if (!edit || !edit->isVisible()) edit = FirstEdit(page);
        if (!edit) continue;
        FocusForReal(edit);
        QMdiSubWindow* sub = nullptr;
        for (QMdiSubWindow* s : form.MdiArea()->subWindowList())
            if (s->widget() == input) sub = s;
        ASSERT_TRUE(sub);
        sub->close();
        SettleAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettleAll();
    }
    // The program ends while an edit of a page has the focus.
    if (!form.InputForm()) {
        ASSERT_NO_THROW(form.OpenExample());
    }
    form.SelectNode(profile, "Profiles");
    if (QLineEdit* edit = FirstEdit(form.InputForm()->CurrentPage())) FocusForReal(edit);
}

INSTANTIATE_TEST_SUITE_P(Examples, FreedItems,
                         ::testing::Values(M::BearingPiles, M::TensionPiles, M::ShallowFoundations),
                         [](const ::testing::TestParamInfo<M>& info) { return EndToEndModelName(info.param); });
