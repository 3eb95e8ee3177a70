// The main window of the end-to-end tests opened on a copy of an example, and the gestures the
// tests make on it as a user does: a click on a tree node, typing into a table cell.
#pragma once

#include <string>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "MKTableDlg.h"
#include "PLEndToEndRoad.h"
#include "PLGeometry1DInputGraph.h"
#include "PLInputForm.h"
#include "PLProjectTreeViewForm.h"
#include "PyloraMessageBoxes.h"

// The main window on a copy of an example, active, with the input editor maximised.
class TOpenedExample {
public:
    explicit TOpenedExample(TPLEndToEndModel Model) : Form(Model, PYLORA_STANDIN_KERNEL)
    {
        Form.show();
        TPLEndToEndMainForm::Settle();
        Form.OpenExample();
        Form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
        for (QMdiSubWindow* sub : Form.MdiArea()->subWindowList())
            if (Form.InputForm() && sub->widget() == Form.InputForm()) sub->showMaximized();
        TPLEndToEndMainForm::Settle();
        Form.Boxes().Requests.clear();
    }
    TPLProjectTreeViewForm& Tree() { return *Form.ProjectTree(); }
    QTreeWidgetItem* Node(const std::string& Caption, const std::string& Parent = {})
    {
        return Parent.empty() ? Tree().FindNode(Caption) : Tree().FindChild(Tree().FindNode(Parent), Caption);
    }
    // A left click on the node's text.
    void Click(QTreeWidgetItem* Node)
    {
        QTreeWidget* view = Tree().ProjectTreeView();
        view->scrollToItem(Node);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(Node).center());
        TPLEndToEndMainForm::Settle();
    }
    // The visible action Text of the tree's context menu on Node (clicked first); nullptr when none.
    QAction* ContextAction(QTreeWidgetItem* Node, const QString& Text)
    {
        Click(Node);
        Tree().ContextPopupMenuPopup();
        for (QAction* a : Tree().ContextPopupMenu()->actions())
            if (a->text() == Text && a->isVisible()) return a;
        return nullptr;
    }
    std::string Selected() { return TPLProjectTreeViewForm::Caption(Tree().SelectedNode()); }
    std::string Current() { return TPLProjectTreeViewForm::Caption(Tree().ProjectTreeView()->currentItem()); }
    std::vector<std::string> Messages() { return Form.Boxes().Messages(); }
    template <class TPage> TPage* Page()
    {
        return Form.InputForm() ? dynamic_cast<TPage*>(Form.InputForm()->CurrentPage()) : nullptr;
    }
    TPLGeometry1DInputGraph* LayersPage() { return Page<TPLGeometry1DInputGraph>(); }

    TPLEndToEndMainForm Form;
};

// Opens the cell's editor and types Text into it, leaving the editor open.
inline QLineEdit* TypeIntoCell(TKTableDlg& Table, int Column, int Row, const QString& Text)
{
    QTableView* view = Table.TableTopGrid();
    Table.SetCurrentCell(Column, Row);
    view->setFocus(Qt::MouseFocusReason);
    view->edit(view->currentIndex());
    QLineEdit* editor = nullptr;
    for (QWidget* w : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* line = qobject_cast<QLineEdit*>(w); line && line->isVisible()) editor = line;
    if (!editor) return nullptr;
    editor->setFocus(Qt::MouseFocusReason);
    editor->selectAll();
    QTest::keyClicks(editor, Text);
    return editor;
}
