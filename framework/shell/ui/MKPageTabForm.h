// The base of multi-page windows (the input editor): a page control that derived forms add
// their pages to, a "View Preferences" command that the owner handles, and a close callback
// through which the owner may veto or take over closing.
#pragma once

#include <functional>

#include "MKForm.h"

class QAction;
class QTabWidget;

class TKPageTabForm : public TKForm {
public:
    // The owner's close callback: it may close the window itself or set Accept to let it close.
    using TCloseQuery = std::function<void(TKPageTabForm& form, bool& accept)>;
    using TViewPreferences = std::function<void(TKPageTabForm& form)>;

    explicit TKPageTabForm(QWidget* parent = nullptr);
    ~TKPageTabForm() override;

    QTabWidget* MainPageControl() const { return pages_; }
    QAction* ViewPreferencesItem() const { return viewPreferences_; }

    TCloseQuery OnCloseQuery;
    void SetViewPreferencesCallback(TViewPreferences callback) { onViewPreferences_ = std::move(callback); }
    void DoViewPreferences();
    // Set while the close callback runs.
    bool Closing() const { return closing_; }
    // Closes the window; called from inside the close callback it closes it for good (the
    // callback is not asked again).
    void Close();

    void FormShow() override;
    void SetLanguageTexts() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* pages_ = nullptr;
    QAction* viewPreferences_ = nullptr;
    TViewPreferences onViewPreferences_;
    bool closing_ = false;
    bool closeRequested_ = false;
};
