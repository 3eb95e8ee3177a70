// The product's main window end to end, offscreen: open the bearing-pile example, walk every node
// of the tree, rename a profile, add and delete a pile type, save as, reopen and compare; closing
// the project empties the tree.
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "MKEulaForm.h"
#include "MKMessageDialog.h"
#include "MKProgramSettings.h"
#include "MKRegistry.h"
#include "PLBearingPileTypeList.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLMainFormCore.h"
#include "PLProjectTree.h"
#include "PLProjectTreeViewForm.h"
#include "PLTreeActions.h"
#include "PyloraTest.h"
#include "PyloraWindowsTest.h"

namespace {

using pylora::testing::Settle;
using TestMainForm = pylora::testing::TTestMainForm;

class ProductMainForm : public pylora::testing::TMainFormTest {
protected:
    void SetUp() override
    {
        TMainFormTest::SetUp();
        CopyExample("BearingPiles.pli", "Site.pli");
    }
};

} // namespace

TEST_F(ProductMainForm, OpenWalkEditSaveAsReopen)
{
    TKMessageDialogRecorder boxes;
    {
        TestMainForm form;
        form.show();
        Settle();
        TPLProjectTreeViewForm& tree = *form.ProjectTree();
        EXPECT_EQ(tree.NodeCount(), 1);
        EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree.NodeAt(0)), "No project selected");
        QStringList menus;
        for (QAction* a : form.menuBar()->actions())
            menus << a->text();
        EXPECT_TRUE(menus.contains("&Calculation"));

        ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
        Settle();
        TPLGlobals& p = *form.ProductCore().Project();
        EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree.SelectedNode()), "Top View Foundation");
        ASSERT_TRUE(form.InputForm());
        EXPECT_EQ(form.InputForm()->windowTitle().toStdString(), "Foundation - Top View Foundation");
        const TPLTreeContent before = TreeContentOf(&p, true);

        // Every node except the result nodes, which open windows of their own.
        for (int i = 0; i < tree.NodeCount(); ++i) {
            QTreeWidgetItem* n = tree.NodeAt(i);
            if (n->parent() && TPLProjectTreeViewForm::Caption(n->parent()) == "Results")
                continue;
            tree.SelectNode(n);
            Settle();
            EXPECT_EQ(tree.SelectedNode(), n) << TPLProjectTreeViewForm::Caption(n);
        }
        EXPECT_TRUE(boxes.Requests.empty()) << boxes.Messages().front();

        QTreeWidgetItem* profile = tree.FindNode("Profiles")->child(0);
        tree.SelectNode(profile);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Rename, "North", profile));
        EXPECT_EQ(form.InputForm()->windowTitle().toStdString(), "Soil - Profiles - North");
        QTreeWidgetItem* types = tree.FindNode("Pile Types");
        tree.SelectNode(types);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::New, "", types));
        const std::string added = TPLProjectTreeViewForm::Caption(tree.SelectedNode());
        QTreeWidgetItem* first = tree.FindNode("Pile Types")->child(0);
        tree.SelectNode(first);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Delete, "", first));
        EXPECT_TRUE(form.Core().IsProjectModified());

        ASSERT_TRUE(form.ProductCore().SaveProjectFileAs((root_ / "Edited").string()));
        EXPECT_FALSE(form.Core().IsProjectModified());
        ASSERT_TRUE(form.Core().OpenProject((root_ / "Edited.pli").string()));
        Settle();
        TPLTreeContent expected = before;
        expected.Profiles[0] = "North";
        expected.Types.erase(expected.Types.begin());
        expected.Types.push_back(added);
        const TPLTreeContent after = TreeContentOf(form.ProductCore().Project(), true);
        EXPECT_EQ(after.Profiles, expected.Profiles);
        EXPECT_EQ(after.Types, expected.Types);
        EXPECT_EQ(FlattenTree(BuildProjectTree(after)), FlattenTree(BuildProjectTree(expected)));

        // Closing the project closes the editor and empties the tree.
        ASSERT_TRUE(form.Core().CloseProject());
        Settle();
        EXPECT_FALSE(form.InputForm());
        EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree.NodeAt(0)), "No project selected");
    }
    Settle();
}

// The program's first start, as it starts: no agreement accepted yet and a preference in the
// settings that cannot be read. The agreement comes first; the settings warning follows it once
// it is accepted (it never lies behind the agreement window).
TEST_F(ProductMainForm, AtAFirstStartTheSettingsWarningFollowsTheAgreement)
{
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TKProgramSettings::PreferencesKey(), true));
        reg.WriteString("Toolbar", "yes");
        reg.WriteBool("IsEulaAccepted", false);
        reg.CloseKey();
    }
    class FirstStartForm : public TPLMainForm {
    public:
        FirstStartForm() : TPLMainForm(TKCommandLine(std::vector<std::string>{})) {}
        void TerminateApplication(int) override { Terminated = true; }
        bool IsAnotherInstanceRunning() override { return false; }
        bool Terminated = false;
    };
    TKMessageDialogRecorder boxes;
    FirstStartForm form;
    ASSERT_FALSE(ProgramSettings().IsEulaAccepted);
    ASSERT_FALSE(ProgramSettings().ReadProblems().empty());
    ProgramSettings().ProjectOnStartup = 0;
    // The agreement window, answered from the event loop: what was said before it is kept.
    bool seen = false;
    std::size_t saidBefore = 0;
    int tries = 0;
    std::function<void()> answer = [&] {
        auto* eula = dynamic_cast<TTKEulaForm*>(QApplication::activeModalWidget());
        if (!eula) {
            if (++tries < 200) QTimer::singleShot(0, answer);
            return;
        }
        seen = true;
        saidBefore = boxes.Requests.size();
        // As a person answers it: the box ticked with the mouse, then OK clicked.
        QTest::mouseClick(eula->AcceptCheckBox(), Qt::LeftButton, {},
                          QPoint(8, eula->AcceptCheckBox()->height() / 2));
        QTest::mouseClick(eula->OkButton(), Qt::LeftButton);
    };
    QTimer::singleShot(0, answer);
    form.show();
    Settle();
    ASSERT_TRUE(seen);
    EXPECT_EQ(saidBefore, 0u);
    EXPECT_TRUE(ProgramSettings().IsEulaAccepted);
    EXPECT_FALSE(form.Terminated);
    const std::vector<std::string> said = boxes.Messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Some of the program's settings", 0), 0u) << said[0];
}
