// The text windows of the current project and of the program: the results dump, the output
// file, the input file, and the program status notes (modal, with OK).
#pragma once

#include <string>

#include "MKTextView.h"

class QPushButton;

class TKDumpFileForm : public TKTextView {
public:
    static constexpr const char* kComponentName = "KDumpFileForm";
    explicit TKDumpFileForm(QWidget* owner = nullptr);
    void FormShow() override;
    void SetLanguageTexts() override;
};

class TKReportForm : public TKTextView {
public:
    static constexpr const char* kComponentName = "KReportForm";
    explicit TKReportForm(QWidget* owner = nullptr);
    void FormShow() override;
    void SetLanguageTexts() override;
};

class TKViewInputFileForm : public TKTextView {
public:
    static constexpr const char* kComponentName = "KViewInputFileForm";
    explicit TKViewInputFileForm(QWidget* owner = nullptr);
    void FormShow() override;
    void SetLanguageTexts() override;
};

class TKProgramStatusTextView : public TKTextView {
public:
    explicit TKProgramStatusTextView(QWidget* owner = nullptr);
    std::string StatusFileName;
    // Shows a status file; an ".rtf" file as the plain text it holds.
    bool LoadStatusFile(const std::string& FileName);
    void FormShow() override;
    void SetLanguageTexts() override;
    QPushButton* OkButton() const { return ok_; }

private:
    QPushButton* ok_ = nullptr;
};

// The window of `kind` that `owner` holds already, brought forward; nullptr when there is none.
// A new one is made by the caller.
template <class TView> TView* FindTextView(QWidget* owner)
{
    if (!owner) return nullptr;
    for (QObject* child : owner->children())
        if (auto* view = dynamic_cast<TView*>(child))
            if (view->objectName() == TView::kComponentName) {
                view->ShowOrRestore();
                view->raise();
                view->activateWindow();
                return view;
            }
    return nullptr;
}
