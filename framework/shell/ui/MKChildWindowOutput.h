// What a child window of the main window can do with its content, for the File menu's
// active-window commands: a child form that also derives from this interface receives them
// (the TKForm Can... queries enable the menu items), and the system colours when they change.
// The main window routes File > Copy, Export, Print and Print Preview to it in one place.
//
//   class TKGraphForm : public TKForm, public TKChildWindowOutput { ... };
#pragma once

#include <functional>

class TKChildWindowOutput {
public:
    virtual ~TKChildWindowOutput() = default;
    virtual void ExportClipboardActionExecute() {}
    virtual void ExportActionExecute() {}
    virtual void PrintActionExecute() {}
    virtual void PreviewActionExecute() {}
    virtual void ApplySystemColours() {}
    // The main window's page setup, offered by the window's print preview (null: none).
    virtual void SetPreviewPageSetup(std::function<void()> pageSetup) { (void)pageSetup; }
    // Whether the window's print preview offers printing: not for a preview opened from its
    // own print dialog (its Print would open a second print dialog over the first).
    virtual void SetPrintFromPreview(bool allowed) { (void)allowed; }
};
