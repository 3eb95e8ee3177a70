/*
 * Shows a finished report from its snapshot file, with a tool bar, a close button and a band that
 * warns when the project has changed since. The creator sets the public fields, then calls
 * LoadReport, which opens the file and hands its pages to the view; AfterShow fits the zoom once
 * the window has its size. Page changes come from the buttons, the page edit or the keys, and the
 * view's OnPageChange brings the tool bar up to date. The flag closing_ stops late focus, resize
 * and activation events once the window is on its way out.
 */
#include "MKReportViewForm.h"
#include "MKCommandTable.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include <QAction>
#include <QMdiSubWindow>
#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "MKNumEdit.h"
#include "MKReportErrors.h"
#include "MKReportPageView.h"
#include "MKReportSnapshot.h"
#include "MKReportToolbar.h"
#include "MKLanguage.h"
#include "MKReportUIStrings.h"
#include "MKProjectFiles.h"

namespace {
// Also written as text in the message of GoToPage, so both have to change together.
constexpr int kMaxPage = 65535;
}

namespace {

const TSL SKRvRefresh{"&Vernieuwen", "&Refresh", "&Refresh", "&Refresh", "&Refresh"};
const TSL SKRvRefreshHint{"Het rapport opnieuw opbouwen", "Build the report again", "Build the report again",
                          "Build the report again", "Build the report again"};
const TSL SKRvStaleUnknown{
    "Het project kan niet met dit rapport worden vergeleken; het rapport kan verouderd zijn.",
    "The project cannot be compared with this report; the report may be out of date.",
    "The project cannot be compared with this report; the report may be out of date.",
    "The project cannot be compared with this report; the report may be out of date.",
    "The project cannot be compared with this report; the report may be out of date."};

}  // namespace

// The view comes first because the tool bar is built on it, and the callbacks come last because
// they use both. No report is loaded here.
TKReportViewForm::TKReportViewForm(QWidget* owner) : TKForm(owner)
{
    setObjectName(kComponentName);
    // Closing deletes the object, so a pointer to this window must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without this flag a form with an owner would be embedded in it as a child widget.
    setWindowFlag(Qt::Window);
    ArrowNavigation = false;
    view_ = new TKReportPageView(this);
    toolbar_ = new TKReportToolbar(view_, this);
    // The window closes by its own button and by Ctrl+F4, as the result windows in the main
    // window do: it needs no window manager's title bar.
    closeButton_ = new QToolButton(this);
    closeButton_->setObjectName("CloseButton");
    closeButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    closeButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    closeButton_->setAutoRaise(true);
    closeAction_ = new QAction(this);
    closeAction_->setObjectName("CloseAction");
    closeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    // A shortcut works only when its action belongs to a widget.
    addAction(closeAction_);
    // Among a main window's child windows the child window closes, and the window with it.
    TKCommandTable::Own(this).Add(closeAction_, "ReportViewCloseAction", TKPageEffect::None, [this] {
        // The parent is looked up when the command runs, since the form may be put into a child
        // window after it was built.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    TKCommandTable::Own(this).Bind(closeButton_, "ReportViewCloseAction");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 4, 0);
    row->addWidget(toolbar_, 1);
    row->addWidget(closeButton_);
    // The stale mark: a plain band in the warning colours above the pages, hidden while the
    // report agrees with the project.
    staleBanner_ = new QFrame(this);
    staleBanner_->setObjectName("StaleBanner");
    // A child widget does not paint its own background by default, and the band colour set below
    // would not show.
    staleBanner_->setAutoFillBackground(true);
    {
        QPalette pal = staleBanner_->palette();
        pal.setColor(QPalette::Window, QColor(255, 243, 205));
        pal.setColor(QPalette::WindowText, QColor(102, 77, 3));
        staleBanner_->setPalette(pal);
    }
    auto* band = new QHBoxLayout(staleBanner_);
    band->setContentsMargins(8, 4, 8, 4);
    auto* icon = new QLabel(staleBanner_);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    band->addWidget(icon);
    staleLabel_ = new QLabel(staleBanner_);
    staleLabel_->setObjectName("StaleLabel");
    staleLabel_->setWordWrap(true);
    band->addWidget(staleLabel_, 1);
    refreshButton_ = new QPushButton(staleBanner_);
    refreshButton_->setObjectName("RefreshButton");
    // In a dialog, Enter can press an auto-default button; here Enter belongs to the page number
    // edit.
    refreshButton_->setAutoDefault(false);
    band->addWidget(refreshButton_);
    // Hidden explicitly, since isVisibleTo would otherwise report the band as visible and IsStale
    // would start out true.
    staleBanner_->hide();
    // Refresh builds the report again: a command of the window, refused while the program works.
    TKCommandTable::Own(this).Add(refreshButton_, "ReportViewRefreshButton", TKPageEffect::None, [this] {
        // Calling an empty std::function throws, hence the test.
        if (OnRefresh) OnRefresh();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addWidget(staleBanner_);
    layout->addWidget(view_, 1);
    resize(820, 900);

    view_->OnPageChange = [this] {
        toolbar_->ShowPageNumbers();
        UpdateNavigation();
    };
    TKCommandTable::Own(this).Add(toolbar_->FirstPageButton, "ReportViewFirstPageButton", TKPageEffect::None, [this] { GoToPage(1); });
    // The page count is read at the click, because the report is loaded after the constructor.
    TKCommandTable::Own(this).Add(toolbar_->LastPageButton, "ReportViewLastPageButton", TKPageEffect::None, [this] { GoToPage(view_->PageCount()); });
    TKCommandTable::Own(this).Add(toolbar_->PreviousPageButton, "ReportViewPreviousPageButton", TKPageEffect::None, [this] { view_->PreviousPage(); });
    TKCommandTable::Own(this).Add(toolbar_->NextPageButton, "ReportViewNextPageButton", TKPageEffect::None, [this] { view_->NextPage(); });
    // Sent on Enter and when the edit loses the focus, so leaving the edit also goes to the page
    // typed.
    connect(toolbar_->PageNumEdit, &QLineEdit::editingFinished, this, [this] { PageNumEditExit(); });
    UpdateNavigation();
}

TKReportViewForm::~TKReportViewForm()
{
    // The edit loses the focus while the window goes: no page change any more.
    closing_ = true;
    // The child widgets are destroyed after this object's own members, and a late editingFinished
    // would run the lambda on a half-destroyed form.
    toolbar_->PageNumEdit->disconnect(this);
    // A window freed without closing (its owner went first) still removes its snapshot.
    DeleteSnapshot();
}

void TKReportViewForm::DeleteSnapshot()
{
    // Reached from both FormClose and the destructor; the second time the file is normally gone
    // and nothing happens.
    if (SnapshotFileName.empty()) return;
    std::error_code ec;
    // The error code version does not throw, which matters in the destructor. An error counts as
    // no file.
    if (std::filesystem::exists(SnapshotFileName, ec)) RemoveFile(SnapshotFileName);
}

void TKReportViewForm::LoadReport()
{
    if (!SnapshotFileName.empty()) {
        // Opened into a local pointer first: if this throws, the view and the old snapshot are
        // unchanged.
        std::unique_ptr<TReportPageProvider> snapshot = OpenReportSnapshot(SnapshotFileName);
        view_->SetReport(*snapshot);
        // The view was given a reference. Moving the pointer leaves the object where it is, and a
        // previous snapshot is freed only now, after the view has switched to the new one.
        snapshot_ = std::move(snapshot);
        // A starting value; AfterShow replaces it with the page width factor.
        view_->SetZoomFactor(100);
        loaded_ = true;
    }
    if (!ReportCaption.empty()) setWindowTitle(QString::fromStdString(ReportCaption));
    toolbar_->ShowPageNumbers();
    UpdateNavigation();
}

void TKReportViewForm::GoToPage(int position)
{
    // 0 is let through although positions count from 1, so the last page button does not raise
    // when PageCount() is 0.
    if (position < 0 || position > kMaxPage)
        throw EReportRangeError("Page " + std::to_string(position) + " is out of range 0 to 65535");
    view_->ShowPage(position);
    UpdateNavigation();
}

void TKReportViewForm::SetStale(const std::string& Text)
{
    staleLabel_->setText(QString::fromStdString(Text));
    // An empty text hides the band, so text and visibility stay in step.
    staleBanner_->setVisible(!Text.empty());
}

std::string TKReportViewForm::StaleText() const
{
    // isVisibleTo asks whether the band would show if the window did, so the answer also holds
    // while the window itself is hidden; isVisible would then say false.
    return staleBanner_->isVisibleTo(this) ? staleLabel_->text().toStdString() : std::string();
}

bool TKReportViewForm::IsStale() const
{
    return staleBanner_->isVisibleTo(this);
}

void TKReportViewForm::CheckStale()
{
    // Without a StaleCheck the present mark stays as it is.
    if (closing_ || !StaleCheck) return;
    try {
        SetStale(StaleCheck());
    } catch (const std::exception&) {
        // A project that cannot be compared is no longer the report's.
        SetStale(UIText(SKRvStaleUnknown));
    }
}

void TKReportViewForm::changeEvent(QEvent* event)
{
    TKForm::changeEvent(event);
    // This event comes both when the window becomes active and when it stops being so; only the
    // first asks again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) CheckStale();
}

void TKReportViewForm::FocusPageNumber()
{
    // setFocus on an edit that already has the focus does nothing. The detour through the view
    // makes it lose and regain the focus, and a number typed but not yet entered is applied on the
    // way.
    view_->setFocus();
    toolbar_->PageNumEdit->setFocus();
}

void TKReportViewForm::UpdateNavigation()
{
    toolbar_->UpdateNavigation();
}

void TKReportViewForm::AfterShow()
{
    TKForm::AfterShow();
    FillOwnerClientArea();
    // After the window has taken its place in the owner, because the factor depends on the width
    // available.
    if (loaded_) view_->SetZoomFactor(view_->PageWidthFactor());
    UpdateNavigation();
    activateWindow();
}

void TKReportViewForm::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    // A caption of the report's own survives a change of language; only the general title is
    // translated.
    if (ReportCaption.empty()) setWindowTitle(QString::fromStdString(UIText(SKRvCaption)));
    toolbar_->SetLanguageTexts();
    closeButton_->setText(QString::fromStdString(UIText(SKRvClose)));
    closeButton_->setToolTip(QString::fromStdString(UIText(SKRvCloseHint)));
    closeAction_->setText(QString::fromStdString(UIText(SKRvClose)));
    refreshButton_->setText(QString::fromStdString(UIText(SKRvRefresh)));
    refreshButton_->setToolTip(QString::fromStdString(UIText(SKRvRefreshHint)));
}

void TKReportViewForm::FormClose()
{
    // Set before the file goes, so that no later event asks the view for a page of a deleted
    // snapshot.
    closing_ = true;
    DeleteSnapshot();
    TKForm::FormClose();
}

void TKReportViewForm::resizeEvent(QResizeEvent* event)
{
    TKForm::resizeEvent(event);
    // Each resize fits the page width again, so a zoom chosen by hand lasts until the next one.
    // Before the window is shown this is left to AfterShow.
    if (loaded_ && !closing_ && IsShown()) view_->SetZoomFactor(view_->PageWidthFactor());
}

void TKReportViewForm::PageNumEditExit()
{
    if (closing_ || !view_->HasReport()) return;
    // A number beyond the report is clamped by the edit to its last page.
    toolbar_->PageNumEdit->CheckRange();
    // The edit holds a printed number, GoToPage takes a position: if the first page is printed as
    // 5 and the numbers run on, 7 means position 3.
    GoToPage(toolbar_->EnteredPosition());
}

bool TKReportViewForm::FormKeyDown(QKeyEvent* event)
{
    // Enter in the page number edit: that page, and the number selected for the next one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == toolbar_->PageNumEdit) {
        // Needed besides the check in PageNumEditExit, which returns before its own when no report
        // is loaded.
        toolbar_->PageNumEdit->CheckRange();
        PageNumEditExit();
        toolbar_->PageNumEdit->selectAll();
        return true;
    }
    // The base form gets the key before the window's own table.
    if (TKForm::FormKeyDown(event)) return true;
    return DoKeyDown(event);
}

bool TKReportViewForm::DoKeyDown(QKeyEvent* event)
{
    // Keys on the numeric pad carry an extra modifier; without removing it they would not count as
    // plain.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl counts as plain too, so PageUp and Ctrl+PageUp do the same, while Shift+PageUp is left
    // to others.
    const bool plain = mods == Qt::NoModifier || mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    QScrollBar* h = view_->horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (!plain) return false;
        view_->ScrollPageUp();
        break;
    case Qt::Key_PageDown:
        if (!plain) return false;
        view_->ScrollPageDown();
        break;
    case Qt::Key_End:
        if (!plain) return false;
        view_->ScrollToBottom();
        break;
    case Qt::Key_Home:
        if (!plain) return false;
        view_->ScrollToTop();
        break;
    case Qt::Key_Up:
        if (plain) {
            view_->ScrollUp(1);
            break;
        }
        // With other modifiers such as Shift, Up turns to the previous page when the view is at
        // its top. The key is still reported as not handled and passes on.
        if (view_->Position() == 0) view_->PreviousPage();
        UpdateNavigation();
        return false;
    case Qt::Key_Down:
        if (plain) {
            view_->ScrollDown(1);
            break;
        }
        // The counterpart at the lower end: Range() is the last scroll position.
        if (view_->Position() == view_->Range()) view_->NextPage();
        UpdateNavigation();
        return false;
    case Qt::Key_Left:
        // Ctrl moves one step, Ctrl+Shift the visible width: from 30 with a width of 800 the
        // result is max(0, -770) = 0. Left without Ctrl is not handled.
        if (mods == Qt::ControlModifier)
            h->setValue(std::max(0, h->value() - h->singleStep()));
        else if (ctrlShift)
            h->setValue(std::max(0, h->value() - view_->viewport()->width()));
        else
            return false;
        break;
    case Qt::Key_Right:
        // No upper limit is needed, as the scroll bar cuts a value off at its maximum.
        if (mods == Qt::ControlModifier)
            h->setValue(h->value() + h->singleStep());
        else if (ctrlShift)
            h->setValue(h->value() + view_->viewport()->width());
        else
            return false;
        break;
    default:
        return false;
    }
    UpdateNavigation();
    return true;
}
