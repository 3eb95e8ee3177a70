// The tree's and the item list's actions as commands of the main window's table: each action's
// name (the command's id after "Tree" or "ItemList") and what it does to the page on view.
#pragma once

#include "MKCommandTable.h"
#include "PLProjectTree.h"

inline const char* TreeActionName(TPLTreeAction Action)
{
    switch (Action) {
    case TPLTreeAction::View: return "View";
    case TPLTreeAction::Show: return "Show";
    case TPLTreeAction::New: return "New";
    case TPLTreeAction::Delete: return "Delete";
    case TPLTreeAction::Import: return "Import";
    case TPLTreeAction::Export: return "Export";
    case TPLTreeAction::Properties: return "Properties";
    case TPLTreeAction::Rename: return "Rename";
    case TPLTreeAction::EditCPTValues: return "EditCPTValues";
    case TPLTreeAction::Copy: return "Copy";
    }
    return "Action";
}

inline TKPageEffect TreeActionEffect(TPLTreeAction Action)
{
    switch (Action) {
    // Another page comes, or a file is written from what the pages hold.
    case TPLTreeAction::View:
    case TPLTreeAction::Show:
    case TPLTreeAction::Export: return TKPageEffect::Leaves;
    default: return TKPageEffect::Writes;
    }
}
