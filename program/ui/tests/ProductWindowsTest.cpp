// The product's windows driven offscreen: the project tree with its actions on an opened example
// (walk, rename, add and delete a pile type, refusals), the item list panel's buttons, the input
// editor's caption and tabs, the project description page, the model, location map and project
// settings dialogs.
#include <filesystem>
#include <fstream>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "MKLocationMap.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKProjectSettings.h"
#include "MKRegistry.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLDefaultForm.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGraphSettings.h"
#include "PLInputForm.h"
#include "PLLocationMapDlg.h"
#include "PLModelDlg.h"
#include "PLProjectDescriptionForm.h"
#include "PLProjectSettingsPagedDlg.h"
#include "PLRunIdentification.h"
#include "PyloraQtTest.h"
#include "PyloraWindowsTest.h"
#include "PyloraTest.h"

// Drives the project tree with the input editor through one fixture, and three dialogs each on
// their own. In the tree tests Open loads an example, a selection or RequestAction goes in through
// tree_, and the outcome is read from core_'s project, from the editor input_ and from two
// recorders: boxes_ for message boxes and ui_ for what the data module says. Recorded messages
// pile up, so a test clears them before a step whose messages it compares. Deleting or rebuilding
// replaces nodes, so they are looked up again afterwards. The dialog tests fill in a dialog, call
// its OK handler and check what was stored.
PYLORA_QT_TEST_APPLICATION("pylora_program_ui_tests");

namespace fs = std::filesystem;

namespace {

// A page whose check fails while Valid is false.
class CheckedPage : public TKForm {
public:
    explicit CheckedPage(QWidget* Parent) : TKForm(Parent) {}
    bool ValidateInput() override { return Valid; }
    // Static because the page is made by a factory inside the editor and the test holds no pointer
    // to it. The value outlives a test, so one that sets it to false has to set it back.
    static inline bool Valid = true;
};

class ProductWindows : public pylora::testing::TTreeInputTest {
protected:
    // The examples handed to the base; the names the tests pass to Open are among them.
    ProductWindows() : TTreeInputTest({"BearingPiles.pli", "ShallowFoundations.pli", "TensionPiles.pli"}) {}
};

} // namespace

TEST_F(ProductWindows, WalkingTheTreeShowsEveryPageWithItsPath)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    ASSERT_GE(p.Profiles->Count(), 1);
    const int count = tree_.NodeCount();
    // Keeps the two loops below from passing on a nearly empty tree.
    ASSERT_GT(count, 15);
    // Every branch is open as the tree is built.
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* n = tree_.NodeAt(i);
        // A node without children has nothing to open, so its expanded state is not asked.
        EXPECT_TRUE(n->childCount() == 0 || n->isExpanded()) << TPLProjectTreeViewForm::Caption(n);
    }
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* n = tree_.NodeAt(i);
        tree_.SelectNode(n);
        // A refused selection would leave another node selected, as the test of the invalid page
        // below shows.
        EXPECT_EQ(tree_.SelectedNode(), n) << TPLProjectTreeViewForm::Caption(n);
    }
    // The text after << is evaluated when the check fails, and then there is at least one message,
    // so front() is not called on an empty list.
    EXPECT_TRUE(boxes_.Requests.empty()) << boxes_.Messages().front();

    const std::string profile = p.Profiles->GetItem(0)->GetName();
    // Searched below "Profiles" alone, so the same caption elsewhere in the tree cannot be taken
    // for it.
    tree_.SelectNode(tree_.FindChild(Node("Profiles"), profile));
    ASSERT_TRUE(input_);
    // The caption is the path of the node: its branch, its group and its own name, joined by " -
    // ".
    EXPECT_EQ(input_->windowTitle().toStdString(), "Soil - Profiles - " + profile);
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::Layers);
    EXPECT_TRUE(input_->MainPageControl()->isVisible());
    EXPECT_EQ(input_->MainPageControl()->tabText(0).toStdString(), "Layers");
    EXPECT_EQ(input_->CurrentProfileItem(), p.Profiles->GetItem(0));

    tree_.SelectNode(Node("Description"));
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::Description);
    // The tabs belong to a profile's pages; for Description the tab control is hidden, not just
    // left on another tab.
    EXPECT_FALSE(input_->MainPageControl()->isVisible());
    EXPECT_EQ(input_->windowTitle().toStdString(), "Project Properties - Description");

    // A kind whose page is not installed here (the program installs every page) is an empty page.
    tree_.SelectNode(Node("Materials"));
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::Materials);
    EXPECT_TRUE(input_->CurrentPage()->findChildren<QLabel*>().isEmpty());
}

TEST_F(ProductWindows, LeavingAnInvalidLayersPageIsRefused)
{
    // Set before the project is opened, so that the editor gets a CheckedPage as its Layers page
    // when it comes to make one.
    TPLInputForm::SetPageFactory(TPLInputPageKind::Layers, [](QWidget* w) { return new CheckedPage(w); });
    Open("BearingPiles.pli");
    const std::string profile = core_.Project()->Profiles->GetItem(0)->GetName();
    QTreeWidgetItem* node = tree_.FindChild(Node("Profiles"), profile);
    tree_.SelectNode(node);
    // Made invalid after the page is shown, so that it is the leaving that gets refused and not
    // the arriving.
    CheckedPage::Valid = false;
    tree_.SelectNode(Node("Materials"));
    // The tree goes back to the profile's node, so the highlighted node and the page shown still
    // belong together.
    EXPECT_EQ(tree_.SelectedNode(), node);
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::Layers);
    // The other tabs are refused too; from them any tab may be chosen.
    input_->MainPageControl()->setCurrentIndex(1);
    // Tab 0 is Layers: the tab control was told to go to 1 and has returned.
    EXPECT_EQ(input_->MainPageControl()->currentIndex(), 0);
    // Valid again for the moves below, and for later tests as well, since the flag is shared by
    // every CheckedPage.
    CheckedPage::Valid = true;
    input_->MainPageControl()->setCurrentIndex(1);
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::AdditionalData);
    input_->MainPageControl()->setCurrentIndex(2);
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::SummaryPressures);
    tree_.SelectNode(Node("Materials"));
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::Materials);
}

TEST_F(ProductWindows, RenameAddAndDeleteThroughTheTree)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    const std::string old = p.Profiles->GetItem(0)->GetName();
    QTreeWidgetItem* node = tree_.FindChild(Node("Profiles"), old);
    tree_.SelectNode(node);
    EXPECT_TRUE(tree_.RequestAction(TPLTreeAction::Rename, "Site north", node));
    EXPECT_EQ(p.Profiles->GetItem(0)->GetName(), "Site north");
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(node), "Site north");

    // A taken name is refused and the caption stays.
    if (p.Profiles->Count() > 1) {
        const std::string other = p.Profiles->GetItem(1)->GetName();
        // The result is true here too although the name is refused, so it does not tell whether
        // the rename took place; the name and the message do.
        EXPECT_TRUE(tree_.RequestAction(TPLTreeAction::Rename, other, node));
        EXPECT_EQ(p.Profiles->GetItem(0)->GetName(), "Site north");
        EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree_.SelectedNode()), "Site north");
        // This refusal arrives in ui_, whereas the one for an empty name further down arrives in
        // boxes_.
        ASSERT_EQ(ui_.Messages().size(), 1u); // the data module's refusal
        EXPECT_NE(ui_.Messages()[0].Text.find("already exists"), std::string::npos);
    }

    // Editing in place: an empty name is refused at once, a long one cut.
    auto typeName = [&](const QString& Text) {
        // StartRename opens the edit in the tree, and EndRename then hands over the text as if it
        // had been typed there. Events are processed afterwards so that posted work is done before
        // the checks.
        tree_.StartRename();
        ASSERT_TRUE(tree_.ProjectTreeView()->findChild<QLineEdit*>()); // the editor is open
        tree_.EndRename(Text.toStdString());
        QCoreApplication::processEvents();
    };
    // Blanks alone count as an empty name.
    typeName("   ");
    ASSERT_EQ(boxes_.Messages(), std::vector<std::string>{"Empty names are not allowed"});
    EXPECT_EQ(p.Profiles->GetItem(0)->GetName(), "Site north");
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree_.SelectedNode()), "Site north");
    typeName(QString(120, 'x'));
    // 120 characters are cut to 97 with two dots after them, 99 in total; the project and the tree
    // must hold the same cut name.
    EXPECT_EQ(p.Profiles->GetItem(0)->GetName(), std::string(97, 'x') + "..");
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree_.SelectedNode()), std::string(97, 'x') + "..");

    // A new pile type is a copy of the last one with a unique name; it can be deleted again,
    // but the last one cannot.
    TPLBearingPileTypeList& types = *p.BearingPileTypes;
    // The new type is added at the end, so the old count is also its index: with 3 types before,
    // GetItem(3) is the new one.
    const int before = types.Count();
    QTreeWidgetItem* group = Node("Pile Types");
    tree_.SelectNode(group);
    EXPECT_TRUE(tree_.RequestAction(TPLTreeAction::New, "", group));
    ASSERT_EQ(types.Count(), before + 1);
    const std::string added = types.GetItem(before)->GetName();
    // The tree selects the new node itself, and the editor follows with its page and caption.
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree_.SelectedNode()), added);
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::PileType);
    EXPECT_EQ(input_->windowTitle().toStdString(), "Foundation - Pile Types - " + added);
    EXPECT_TRUE(tree_.RequestAction(TPLTreeAction::Delete, "", tree_.SelectedNode()));
    EXPECT_EQ(types.Count(), before);
    EXPECT_FALSE(types.FindByName(added));
    // The tree built again after the deletion has its branches open.
    EXPECT_TRUE(Node("Pile Types")->isExpanded());
    EXPECT_TRUE(Node("Foundation")->isExpanded());
    while (types.Count() > 1) types.RemoveAndFreeItem(types.GetItem(types.Count() - 1));
    // The types above were removed from the list directly, past the tree, so its nodes are out of
    // date until it is built again.
    actions_.RebuildTree();
    // Drops the message about empty names recorded earlier, as the list is compared as a whole
    // below.
    boxes_.Requests.clear();
    QTreeWidgetItem* last = Node("Pile Types")->child(0);
    tree_.SelectNode(last);
    // The result is not looked at: the unchanged count and the message show the refusal.
    tree_.RequestAction(TPLTreeAction::Delete, "", last);
    EXPECT_EQ(types.Count(), 1);
    EXPECT_EQ(boxes_.Messages(),
              std::vector<std::string>{"At least one pile type is required so this cannot be deleted."});
}

// One node and its page always together: a click on the node already selected shows its page
// again, and after a deletion the page is the one of the node the tree highlights.
TEST_F(ProductWindows, TheHighlightedNodeAndThePageShownStayTogether)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    // Two profiles are deleted below. With three, one is still left at the end, so the group is
    // not highlighted merely because it became empty.
    ASSERT_GE(p.Profiles->Count(), 3);
    // A real mouse click, sent to the viewport because that is the widget of an item view that
    // receives the mouse. visualItemRect is in viewport co-ordinates, so the item is scrolled into
    // view first. Inside the lambda Node is the parameter and hides the fixture's Node function.
    auto click = [&](QTreeWidgetItem* Node) {
        QTreeWidget* view = tree_.ProjectTreeView();
        view->scrollToItem(Node);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(Node).center());
        QCoreApplication::processEvents();
    };
    QTreeWidgetItem* description = Node("Description");
    click(description);
    ASSERT_TRUE(input_);
    EXPECT_EQ(tree_.SelectedNode(), description);
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::Description);
    // This changes the page and leaves the tree's selection where it was. The next click therefore
    // changes no current item, and a handler of that change alone would not bring the page back.
    input_->ShowMaterials(); // another page came in front (as from a link or a window)
    click(description);
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::Description);
    EXPECT_EQ(input_->windowTitle().toStdString(), "Project Properties - Description");

    // Deleting the second profile highlights the first, and shows the first's pages.
    QTreeWidgetItem* second = tree_.FindChild(Node("Profiles"), p.Profiles->GetItem(1)->GetName());
    click(second);
    EXPECT_EQ(input_->CurrentProfileItem(), p.Profiles->GetItem(1));
    // Taken before the deletion, to compare with the node highlighted after it.
    const std::string first = p.Profiles->GetItem(0)->GetName();
    EXPECT_TRUE(tree_.RequestAction(TPLTreeAction::Delete, "", second));
    QCoreApplication::processEvents();
    // second is gone with its profile, so the node is asked from the tree again. Of the profiles
    // A, B and C, deleting B highlights A, and deleting A then highlights the group although C is
    // left.
    ASSERT_EQ(TPLProjectTreeViewForm::Caption(tree_.SelectedNode()), first);
    EXPECT_EQ(input_->CurrentKind(), TPLInputPageKind::Layers);
    EXPECT_EQ(input_->CurrentProfileItem(), p.Profiles->GetItem(0));
    EXPECT_EQ(input_->windowTitle().toStdString(), "Soil - Profiles - " + first);
    // The first profile deleted: the group is highlighted and its list shown.
    EXPECT_TRUE(tree_.RequestAction(TPLTreeAction::Delete, "", tree_.SelectedNode()));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree_.SelectedNode(), Node("Profiles"));
    EXPECT_EQ(input_->CurrentPage(), input_->ItemList());
}

TEST_F(ProductWindows, ExcavationAndCalculationWaitForPileTypes)
{
    Open("BearingPiles.pli");
    // Emptied directly in the list, since the tree refuses to delete the last pile type; the
    // rebuild then brings the tree into line.
    core_.Project()->BearingPileTypes->FreeAllItems();
    actions_.RebuildTree();
    // A known starting node, to which the refused selection must return.
    tree_.SelectNode(Node("Description"));
    boxes_.Requests.clear();
    tree_.SelectNode(Node("Calculation"));
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree_.SelectedNode()), "Description");
    EXPECT_EQ(boxes_.Messages(), std::vector<std::string>{"Please add Pile Types first."});
}

TEST_F(ProductWindows, ItemListButtonsFollowTheNode)
{
    struct Case {
        const char* Example;
        const char* Node;
        // Whether each button is expected to show for the node.
        bool New, Import, Export;
    };
    const Case cases[] = {
        {"BearingPiles.pli", "Profiles", true, true, false},
        {"BearingPiles.pli", "Pile Types", true, true, true},
        {"BearingPiles.pli", "Soil", false, false, false},
        {"ShallowFoundations.pli", "Types", true, false, false},
        {"ShallowFoundations.pli", "Loads", true, false, false},
    };
    for (const Case& c : cases) {
        // Each case opens its project anew, so the node and the list are fetched after this and
        // not kept between cases.
        Open(c.Example);
        QTreeWidgetItem* node = Node(c.Node);
        ASSERT_TRUE(node) << c.Node;
        ASSERT_GT(node->childCount(), 0) << c.Node; // a click on an empty group would add an item
        tree_.SelectNode(node);
        TPLDefaultForm* list = input_->ItemList();
        ASSERT_TRUE(list);
        EXPECT_EQ(input_->CurrentPage(), list);
        // isHidden tells whether the button itself was hidden; isVisible would also be false when
        // a window around it is not shown.
        EXPECT_EQ(!list->NewSpeedButton()->isHidden(), c.New) << c.Node;
        EXPECT_EQ(!list->ImportSpeedButton()->isHidden(), c.Import) << c.Node;
        EXPECT_EQ(!list->ExportSpeedButton()->isHidden(), c.Export) << c.Node;
        // With none of the three buttons, as for "Soil", the box around them is hidden too.
        EXPECT_EQ(!list->ButtonGroupBox()->isHidden(), c.New || c.Import || c.Export);
        // One link for each direct child; deeper nodes are not listed.
        EXPECT_EQ(static_cast<int>(list->VisibleItemLabels().size()), node->childCount());
        // A click on a link selects that child in the tree.
        list->ItemClick(0);
        EXPECT_EQ(tree_.SelectedNode(), node->child(0));
    }
}

TEST_F(ProductWindows, TheDescriptionPageStoresEachField)
{
    Open("BearingPiles.pli");
    TPLGlobals& p = *core_.Project();
    // Set before the node is selected, because showing the page reads them: an empty date without
    // the "use current" choice is filled with today's, as checked below.
    ProjectSettings().UseCurrentDate = false;
    ProjectSettings().DateStamp.clear();
    tree_.SelectNode(Node("Description"));
    TPLProjectDescriptionForm* page = input_->Description();
    ASSERT_TRUE(page);
    EXPECT_EQ(ProjectSettings().DateStamp, TPLProjectDescriptionForm::Today());
    EXPECT_TRUE(page->DateStampEdit()->isEnabled());
    EXPECT_EQ(page->DrawnByEdit()->maxLength(), 4);
    // setText does not emit editingFinished, and no signal is sent for this edit. The one sent for
    // the principal below must store the title as well, so one finished edit stores the whole
    // page.
    page->ProjectTitle2Edit()->setText("Second title");
    page->PrincipalEdit()->setText("The principal");
    emit page->PrincipalEdit()->editingFinished();
    EXPECT_EQ(ProjectSettings().Title2, "Second title");
    // The fields have two homes: the titles and the date are in ProjectSettings, the principal in
    // the project's RunIdentification.
    EXPECT_EQ(p.RunIdentification->Principal, "The principal");
    page->DateStampEdit()->setText("01-02-2025");
    page->DateUseCurrentCheckBox()->click();
    EXPECT_TRUE(ProjectSettings().UseCurrentDate);
    // While the current date is used the date edit is disabled; the second click below undoes the
    // choice.
    EXPECT_FALSE(page->DateStampEdit()->isEnabled());
    page->DateUseCurrentCheckBox()->click();
    EXPECT_FALSE(ProjectSettings().UseCurrentDate);
}

TEST_F(ProductWindows, TheDescriptionPageKeepsAStoredTextLongerThanItsEdit)
{
    // Save As makes Title 3 of the product name and the file name, which may pass the 50 characters
    // a title edit takes when typed into: leaving the page must store every field as it was.
    Open("BearingPiles.pli");
    // 7 + 80 + 4 = 91 characters, well over the 50 of a title edit. DrawnBy below has 7 where its
    // edit takes 4.
    const std::string longTitle = "Pylora " + std::string(80, 'n') + ".pli";
    // Stored before the page is shown, so that the page loads the long texts.
    ProjectSettings().Title3 = longTitle;
    ProjectSettings().DrawnBy = "ABCDEFG";
    ProjectSettings().AnnexNum = "Annex-12345";
    tree_.SelectNode(Node("Description"));
    TPLProjectDescriptionForm* page = input_->Description();
    ASSERT_TRUE(page);
    // A QLineEdit cuts a text set in code to its maxLength, so the full text here means that the
    // limit gave way to the stored one.
    EXPECT_EQ(page->ProjectTitle3Edit()->text().toStdString(), longTitle);
    page->PrincipalEdit()->setText("The principal");
    // Finishing one edit stores every field, which is where a text cut in its edit would overwrite
    // the stored one.
    emit page->PrincipalEdit()->editingFinished();
    EXPECT_EQ(ProjectSettings().Title3, longTitle);
    EXPECT_EQ(ProjectSettings().DrawnBy, "ABCDEFG");
    EXPECT_EQ(ProjectSettings().AnnexNum, "Annex-12345");
    // A field whose stored text fits still takes at most its length when typed into.
    ASSERT_LE(ProjectSettings().Title1.size(), 50u);
    EXPECT_EQ(page->ProjectTitle1Edit()->maxLength(), 50);
}

TEST(ProductDialogs, ModelDialogAsksOnlyBetweenPilesAndTheOthers)
{
    TKMessageDialogRecorder boxes;
    struct Case {
        // Model digits, also used as indexes into the buttons below: 0 bearing piles, 1 tension
        // piles, 2 shallow foundations.
        int From, To;
        bool Wizard;
        bool Asked;
        bool Notified;
    };
    // The question comes when shallow foundations are on one side or bearing piles change to
    // tension piles, as the rows give it: 0 to 1 and 2 to 0 ask, 1 to 2 does not. The wizard never
    // asks in these rows and reports even an unchanged model (0 to 0), whereas outside it 1 to 1
    // reports nothing.
    const Case cases[] = {
        {0, 1, false, true, true}, {1, 2, false, false, true}, {2, 0, false, true, true},
        {1, 1, false, false, false}, {0, 2, true, false, true}, {0, 0, true, false, true},
    };
    for (const Case& c : cases) {
        TPLFoundationModel model;
        model.Model = ModelFromDigit(c.From);
        // No model has the digit -1, so it still stands at the end when OnChange was not called.
        int notified = -1;
        bool review = false;
        model.OnChange = [&](TPLFoundationModel&, TPLModel n, TPLModel, std::uint8_t r) {
            notified = ModelDigit(n);
            review = r != 0;
        };
        boxes.Requests.clear();
        // Used up only in the rows that ask. The answer is Yes throughout, so a change that is
        // asked about goes on.
        boxes.Answers = {mrYes};
        TPLModelDlg dlg(model, c.Wizard);
        QRadioButton* buttons[] = {dlg.BearingPilesNLRadioButton(), dlg.TensionPilesNLRadioButton(),
                                   dlg.ShallowFoundationsNLRadioButton()};
        EXPECT_TRUE(buttons[c.From]->isChecked());
        EXPECT_EQ(buttons[2]->text().toStdString(), "Shallow Foundations (EC7-NL)");
        buttons[c.To]->setChecked(true);
        dlg.OkButtonClick();
        EXPECT_EQ(boxes.Requests.size(), c.Asked ? 1u : 0u) << c.From << "->" << c.To;
        EXPECT_EQ(notified, c.Notified ? c.To : -1);
        // The last argument of OnChange is set exactly in the rows where the question was asked
        // and answered Yes.
        EXPECT_EQ(review, c.Asked);
        // OK on an unchanged model outside the wizard does not end as accepted, so a caller can
        // tell that nothing was changed.
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.Notified);
    }
}

TEST(ProductDialogs, LocationMapTakesTheSideFileAndChecksTheEdges)
{
    pylora::testing::TempDir dir;
    TKMessageDialogRecorder boxes;
    // The file holds a single letter and no image: choosing it here does not depend on a readable
    // picture.
    const fs::path picture = dir.path() / "Site.jpg";
    { std::ofstream(picture) << "x"; }
    { std::ofstream(dir.path() / "Site.vmx") << "100 200\r\n300\t400 extra words"; }
    TKLocationMap map;
    TPLLocationMapDlg dlg(map);
    EXPECT_FALSE(dlg.LeftNumEdit()->isEnabled());
    // Looks for the side file with the picture's base name, Site.vmx. Its numbers are taken in the
    // order left, bottom, right, top; blanks, tabs and line ends separate them, and the words
    // after the fourth are ignored.
    dlg.PictureChosen(picture.string());
    EXPECT_TRUE(dlg.LeftNumEdit()->isEnabled());
    EXPECT_EQ(dlg.LeftNumEdit()->Value(), 100);
    EXPECT_EQ(dlg.BottomNumEdit()->Value(), 200);
    EXPECT_EQ(dlg.RightNumEdit()->Value(), 300);
    EXPECT_EQ(dlg.TopNumEdit()->Value(), 400);
    EXPECT_TRUE(map.FileName.empty()); // nothing reaches the map before OK

    // Left is 100, and a Right of 100.004 is still refused while 100.006 is accepted further down:
    // a difference of a few thousandths does not count as smaller.
    dlg.RightNumEdit()->SetValue(100.004);
    dlg.TopNumEdit()->SetValue(100);
    dlg.OkButtonClick();
    // One click reports both edges, so the checks go on after the first failure, and nothing is
    // stored.
    EXPECT_EQ(boxes.Messages(),
              (std::vector<std::string>{"Left must be smaller than Right.", "Bottom must be smaller than Top."}));
    EXPECT_TRUE(map.FileName.empty());
    dlg.RightNumEdit()->SetValue(100.006);
    dlg.TopNumEdit()->SetValue(400);
    dlg.OkButtonClick();
    EXPECT_EQ(map.FileName, picture.string());
    EXPECT_EQ(map.Right, 100.006);

    // A side file without four numbers says so and changes nothing.
    { std::ofstream(dir.path() / "Site.vmx") << "1 2 three"; }
    boxes.Requests.clear();
    dlg.PictureChosen(picture.string());
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_NE(boxes.Messages()[0].find("Site.vmx"), std::string::npos);
    // "1 2 three" starts with two good numbers, yet Left stays 100 and does not become 1: the side
    // file is taken as a whole or not at all.
    EXPECT_EQ(dlg.LeftNumEdit()->Value(), 100);
}

TEST(ProductDialogs, LocationMapHasOneRuleForANameAndKeepsWhatItShows)
{
    pylora::testing::TempDir dir;
    TKMessageDialogRecorder boxes;
    // A name of one pasted tab names no picture: the co-ordinates stay off, as OK's checks do.
    {
        TKLocationMap map;
        TPLLocationMapDlg dlg(map);
        dlg.show();
        // Pasted because a typed Tab would normally move the focus instead of entering the edit.
        QApplication::clipboard()->setText("\t");
        auto* name = dlg.findChild<QLineEdit*>("FileNameEdit");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        // Makes sure that the paste worked; with an empty name the checks below would pass for
        // another reason.
        ASSERT_EQ(name->text(), "\t");
        for (const char* edit : {"LeftNumEdit", "RightNumEdit", "TopNumEdit", "BottomNumEdit"})
            EXPECT_FALSE(dlg.findChild<QWidget*>(edit)->isEnabled()) << edit;
    }
    // A side file's fourth decimal is not kept behind an edit that shows three.
    const fs::path picture = dir.path() / "Fine.jpg";
    { std::ofstream(picture) << "x"; }
    { std::ofstream(dir.path() / "Fine.vmx") << "0.0004 -1.2346 2.0006 3.1234"; }
    TKLocationMap map;
    TPLLocationMapDlg dlg(map);
    // The four values come out with three decimals: 0.0004 as 0.000, -1.2346 as -1.235, 2.0006 as
    // 2.001 and 3.1234 as 3.123.
    dlg.PictureChosen(picture.string());
    // The decimal sign may be a comma, depending on the locale, so it is made a point before
    // comparing.
    EXPECT_EQ(dlg.LeftNumEdit()->text().replace(',', '.'), "0.000");
    dlg.OkButtonClick();
    ASSERT_EQ(map.FileName, picture.string()) << ::testing::PrintToString(boxes.Messages());
    // What OK stores is the number shown, exactly 0 and not the 0.0004 of the file.
    EXPECT_EQ(map.Left, 0.0);
    EXPECT_DOUBLE_EQ(map.Bottom, -1.235);
    EXPECT_DOUBLE_EQ(map.Right, 2.001);
    EXPECT_DOUBLE_EQ(map.Top, 3.123);
}

TEST(ProductDialogs, SaveAsDefaultWritesOnlyTheActivePage)
{
    pylora::testing::TempDir dir;
    // Sends the settings to a temporary folder before the graph settings are created, so that the
    // test neither reads nor changes those of the user. The last line of the test puts the usual
    // folders back.
    TKSettingsStore::SetFolders(dir.path() / "user", dir.path() / "machine");
    CreateProductGraphSettings();
    {
        TKProjectSettings settings;
        TPLProjectSettingsPagedDlg dlg(settings);
        // Chosen before FormShow, which opens the dialog on that page: tab 1 is current and tab 0
        // is hidden.
        dlg.SetInitialPage(TPLProjectSettingsPagedDlg::TopViewFoundation);
        dlg.FormShow();
        EXPECT_FALSE(dlg.PageControl()->isTabVisible(0));
        EXPECT_EQ(dlg.PageControl()->currentIndex(), 1);
        dlg.Check("MainPileNumberingCheckBox")->setChecked(false);
        // One option of each kind is changed, so that the object in memory and the stored default
        // can be told apart below.
        dlg.NenTypesButton()->setChecked(true);
        dlg.SaveAsDefaultCheckBox->setChecked(true);
        dlg.OkButtonClick();
    }
    EXPECT_FALSE(PlanGraphSettings().PileNumberingOn);
    // OK puts this option into its object in memory, but the registry below still reads true for
    // the same name: saving as default wrote the top view's settings alone.
    EXPECT_FALSE(CPTProfileGraphSettings().UserDefinedMaterialNamesOn); // stored into its object
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(TPLGraphSettings::ProductRegistryKey()));
    EXPECT_FALSE(reg.ReadBool("PileNumberingOn"));
    EXPECT_TRUE(reg.ReadBool("UserDefinedMaterialNamesOn")); // the top view's object was written
    reg.CloseKey();
    FreeProductGraphSettings();
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
}

TEST_F(ProductWindows, EditsThroughTheTreeSurviveSaveAsAndReopen)
{
    Open("BearingPiles.pli");
    // Taken before the edits; the same edits are made to a copy of it below to get the expected
    // tree.
    const TPLTreeContent before = TreeContentOf(core_.Project(), true);
    for (int i = 0; i < tree_.NodeCount(); ++i)
        tree_.SelectNode(tree_.NodeAt(i));
    // Merely showing each page must raise no message.
    ASSERT_TRUE(boxes_.Requests.empty());

    // Rename a profile, add a pile type and delete another.
    QTreeWidgetItem* profile = Node("Profiles")->child(0);
    tree_.SelectNode(profile);
    ASSERT_TRUE(tree_.RequestAction(TPLTreeAction::Rename, "Renamed profile", profile));
    QTreeWidgetItem* types = Node("Pile Types");
    tree_.SelectNode(types);
    ASSERT_TRUE(tree_.RequestAction(TPLTreeAction::New, "", types));
    // Read at once, while the new node is still the selected one.
    const std::string added = TPLProjectTreeViewForm::Caption(tree_.SelectedNode());
    QTreeWidgetItem* first = Node("Pile Types")->child(0);
    const std::string deleted = TPLProjectTreeViewForm::Caption(first);
    tree_.SelectNode(first);
    ASSERT_TRUE(tree_.RequestAction(TPLTreeAction::Delete, "", first));
    // The name has no extension; the file is reopened below as "Edited.pli".
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Edited").string()));

    TKScriptedUserInterface ui;
    // A second core with its own user interface reads the file, so the comparison is with what was
    // saved and not with the project still in memory.
    TPLMainFormCore reopened(ui);
    ASSERT_TRUE(reopened.OpenProject((root_ / "Edited.pli").string()));
    TPLTreeContent expected = before;
    // The edits repeated on the content: types A and B with C added and A deleted must come back
    // as B and C, in that order.
    expected.Profiles[0] = "Renamed profile";
    expected.Types.push_back(added);
    expected.Types.erase(expected.Types.begin());
    const TPLTreeContent after = TreeContentOf(reopened.Project(), true);
    EXPECT_EQ(after.Profiles, expected.Profiles);
    EXPECT_EQ(after.Types, expected.Types);
    EXPECT_EQ(after.Model, TPLModel::BearingPiles);
    EXPECT_EQ(FlattenTree(BuildProjectTree(after)), FlattenTree(BuildProjectTree(expected)));
    // Were the two names equal, a deleted type that had stayed could be mistaken for the new one.
    EXPECT_NE(deleted, added);
    // The calculation control follows the renamed profile.
    const auto& selected = *reopened.Project()->CalcControl->SelectedProfiles;
    // A selection still holding the old name would point to a profile that no longer exists under
    // it.
    for (const auto& item : selected.Items())
        EXPECT_NE(item->GetName(), before.Profiles[0]);
}
