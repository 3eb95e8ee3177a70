#include "MKForm.h"

#include <QPushButton>

#include "MKFileLimits.h"
#include "MKNumbers.h"
#include "MKUtils.h"

#include <sstream>
#include <string>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>

TKValueEdit::~TKValueEdit() = default;

namespace {
int quietValueChecks = 0;
}

TKQuietValueChecks::TKQuietValueChecks()
{
    ++quietValueChecks;
}

TKQuietValueChecks::~TKQuietValueChecks()
{
    --quietValueChecks;
}

bool TKQuietValueChecks::Active()
{
    return quietValueChecks > 0;
}

// One application-wide filter gives every form its key preview: a key pressed in a control is
// offered to the forms that hold it, innermost first, before the control sees it.
class TKKeyPreview : public QObject {
public:
    static void Install()
    {
        static TKKeyPreview* instance = nullptr;
        if (!instance && qApp) {
            instance = new TKKeyPreview(qApp);
            qApp->installEventFilter(instance);
        }
    }

protected:
    explicit TKKeyPreview(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A key the receiver ignored travels on to its parent; the forms have seen it already.
        if (event == lastEvent_ && lastReceiver_ && lastReceiver_->parentWidget() == widget) {
            lastReceiver_ = widget;
            return false;
        }
        lastEvent_ = event;
        lastReceiver_ = widget;
        auto* key = static_cast<QKeyEvent*>(event);
        const QPointer<QWidget> outer = receiver_;
        receiver_ = widget;
        bool taken = false;
        // Only the forms of the key's own window (a pop-up list belongs to the window it opens
        // from): a file dialog or message box that a form opens is a window of its own, whose
        // keys the form never takes.
        for (QWidget* w = widget; w && !taken; w = w->parentWidget()) {
            if (auto* form = dynamic_cast<TKForm*>(w)) taken = form->PreviewKey(key);
            if (w->isWindow() && w->windowType() != Qt::Popup) break;
        }
        receiver_ = outer;
        return taken;
    }

public:
    static inline QPointer<QWidget> receiver_;

private:
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

QWidget* TKForm::KeyPreviewReceiver()
{
    return TKKeyPreview::receiver_;
}

TKForm::TKForm(QWidget* parent) : QDialog(parent)
{
    TKKeyPreview::Install();
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kAfterCreateEvent)));
}

TKForm::~TKForm()
{
    // A window that goes while one of its edits has the focus hands the focus on as its children
    // are destroyed, after this destructor: the edit's editingFinished would then run a handler
    // of a window whose members are gone. Every connection from the controls to the window is cut
    // here; a window whose handlers reach members of its own cuts them first thing in its own
    // destructor as well.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void TKForm::AfterShow()
{
    isShown_ = true;
}

bool TKForm::ValidateInput()
{
    for (QWidget* child : findChildren<QWidget*>()) {
        auto* edit = dynamic_cast<TKValueEdit*>(child);
        if (!edit || !child->isEnabled() || !child->isVisibleTo(this) || child->focusPolicy() == Qt::NoFocus)
            continue;
        if (!edit->ValidateValue()) {
            child->setFocus(Qt::OtherFocusReason);
            if (auto* line = dynamic_cast<QLineEdit*>(child)) line->selectAll();
            return false;
        }
    }
    return true;
}

void TKForm::FormToData()
{
    for (QWidget* child : findChildren<QWidget*>()) {
        auto* edit = dynamic_cast<TKValueEdit*>(child);
        if (edit && edit->HasUncheckedInput()) edit->ValidateValue();
    }
}

void TKForm::FormShow()
{
    SetLanguageTexts();
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kAfterShowEvent)));
}

void TKForm::FormClose()
{
    SetHintText("");
}

void TKForm::FormDeactivate()
{
    SetHintText("");
}

bool TKForm::FormKeyDown(QKeyEvent* event)
{
    if (!ArrowNavigation) return false;
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up) return false;
    QWidget* active = QApplication::focusWidget();
    if (!active || !isAncestorOf(active) || !IsEditControl(active) || !(active->focusPolicy() & Qt::TabFocus))
        return false;
    if (QWidget* next = FindNextEdit(event->key() == Qt::Key_Down)) next->setFocus(Qt::TabFocusReason);
    return false;  // the key goes on to the control
}

bool TKForm::FormKeyPress(QKeyEvent*)
{
    return false;
}

bool TKForm::PreviewKey(QKeyEvent* event)
{
    if (FormKeyDown(event)) return true;
    const int key = event->key();
    const bool typesCharacter = !event->text().isEmpty() || key == Qt::Key_Return || key == Qt::Key_Enter ||
                                key == Qt::Key_Escape;
    return typesCharacter && FormKeyPress(event);
}

void TKForm::SetHintControl(QWidget* control)
{
    if (hintControl_) hintControl_->removeEventFilter(this);
    hintControl_ = control;
    if (hintControl_ && !hintText_.empty()) hintControl_->installEventFilter(this);
}

void TKForm::SetHintText(const std::string& text)
{
    hintText_ = text;
    if (!hintControl_) return;
    hintControl_->removeEventFilter(this);
    if (!hintText_.empty()) hintControl_->installEventFilter(this);
}

bool TKForm::DoShowHint(QHelpEvent* event)
{
    if (!hintControl_ || hintText_.empty()) return false;
    const QPoint local = event->pos();
    if (!hintControl_->rect().contains(local)) return false;
    QToolTip::showText(event->globalPos(), QString::fromStdString(hintText_), hintControl_, QRect(), 500);
    return true;
}

bool TKForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == hintControl_.data() && event->type() == QEvent::ToolTip)
        return DoShowHint(static_cast<QHelpEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool TKForm::IsEditControl(const QWidget* widget)
{
    return dynamic_cast<const QLineEdit*>(widget) || dynamic_cast<const QPlainTextEdit*>(widget) ||
           dynamic_cast<const QTextEdit*>(widget) || dynamic_cast<const QAbstractSpinBox*>(widget);
}

QWidget* TKForm::FindNextEdit(bool forward) const
{
    QWidget* active = QApplication::focusWidget();
    if (!active || !isAncestorOf(active)) return nullptr;
    auto qualifies = [this](QWidget* w) {
        return w && isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
               IsEditControl(w);
    };
    QWidget* w = active;
    // The focus chain is circular; one full round at most.
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == active) break;
        if (qualifies(w)) return w;
    }
    return active;
}

void TKForm::FillOwnerClientArea()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = dynamic_cast<QMdiArea*>(w)) {
            QWidget* frame = parentWidget();
            if (auto* sub = dynamic_cast<QMdiSubWindow*>(frame)) {
                sub->setGeometry(area->viewport()->rect());
                return;
            }
            break;
        }
    if (QWidget* owner = parentWidget(); owner && !isWindow()) setGeometry(owner->contentsRect());
}

void TKForm::ShowOrRestore()
{
    if (isMinimized())
        showNormal();
    else
        show();
}

void TKForm::CloseWindow()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TKForm::DisableOwnerForm(bool value)
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return;
    owner->setEnabled(!value);
    // A disabled window disables the windows it owns too: this one stays usable.
    if (value && isWindow()) setEnabled(true);
}

void TKForm::SetModalResult(int value)
{
    setResult(value);
    if (value != 0) done(value);
}

bool TKForm::event(QEvent* event)
{
    if (event->type() == static_cast<QEvent::Type>(kAfterCreateEvent)) {
        AfterCreate();
        return true;
    }
    if (event->type() == static_cast<QEvent::Type>(kAfterShowEvent)) {
        AfterShow();
        return true;
    }
    return QDialog::event(event);
}

void TKForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TKForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TKForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) FormDeactivate();
}

void TKForm::SetEnterButton(QPushButton* button)
{
    enterButton_ = button;
}

void TKForm::SetEscapeButton(QPushButton* button)
{
    escapeButton_ = button;
}

void TKForm::keyPressEvent(QKeyEvent* event)
{
    // A plain window neither closes on Escape nor presses a default button on Enter unless it
    // names the buttons; the base dialog decides those itself.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    QPushButton* button = nullptr;
    if (mods == Qt::NoModifier && event->key() == Qt::Key_Escape) button = escapeButton_;
    if (mods == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        button = enterButton_;
    if (button && button->isVisible() && button->isEnabled()) {
        button->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TKUIUtils::IsDebugging()
{
    return IsDebuggerAttached();
}
