#include "MKDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "MKManual.h"
#include "MKMessageDialog.h"
#include "MKProgramSettings.h"
#include "MKStrings.h"
#include "MKWindowUtils.h"

namespace {

// A press on OK that an edit refused (its value was rejected and it took the focus back) is no
// click: the dialog stays open with the edit focused, with the mouse as with the keyboard. Qt
// gives the button the focus before the press reaches it; the edit that lost it may have taken it
// back, and the press then ends there.
class TOkPressFilter : public QObject {
public:
    TOkPressFilter(QWidget* dialog, QPushButton* ok) : QObject(dialog), dialog_(dialog), ok_(ok) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == ok_ && event->type() == QEvent::MouseButtonPress && event->spontaneous() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && (ok_->focusPolicy() & Qt::ClickFocus)) {
            const QWidget* focus = dialog_->focusWidget();
            if (focus && focus != ok_) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* dialog_;
    QPushButton* ok_;
};

}  // namespace

TKDialog::TKDialog(QWidget* parent) : TKForm(parent)
{
    setObjectName("KDialog");
    setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    clientPanel_ = new QWidget(this);
    clientPanel_->setObjectName("ClientPanel");
    layout->addWidget(clientPanel_, 1);

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName("ButtonPanel");
    auto* row = new QHBoxLayout(buttonPanel_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* box = new QDialogButtonBox(buttonPanel_);
    box->setObjectName("AlignPanel");
    okButton_ = box->addButton(QString(), QDialogButtonBox::AcceptRole);
    cancelButton_ = box->addButton(QString(), QDialogButtonBox::RejectRole);
    helpButton_ = box->addButton(QString(), QDialogButtonBox::HelpRole);
    okButton_->setObjectName("OkButton");
    cancelButton_->setObjectName("CancelButton");
    helpButton_->setObjectName("HelpButton");
    row->addWidget(box);
    layout->addWidget(buttonPanel_);
    for (QPushButton* b : {okButton_, cancelButton_, helpButton_}) b->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
    cancelRole_ = cancelButton_;
    okButton_->installEventFilter(new TOkPressFilter(this, okButton_));

    okButton_->setDefault(WindowsStyleEnterKey());
    SetLanguageTexts();
    if (QWidget* main = TKWindowUtils::MainWindow(); main && !parent) TKWindowUtils::CenterWindowOnWindow(main, this);
}

TKDialog::~TKDialog() = default;

bool TKDialog::WindowsStyleEnterKey()
{
    return !HasProgramSettings() || ProgramSettings().WindowsStyleEnterKey;
}

void TKDialog::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    okButton_->setText(QString::fromStdString(UIText(SKButtonOK)));
    cancelButton_->setText(QString::fromStdString(UIText(SKButtonCancel)));
    helpButton_->setText(QString::fromStdString(UIText(SKButtonHelp)));
}

void TKDialog::FormShow()
{
    TKForm::FormShow();
    helpButton_->setEnabled(TKDialogUtils::HelpEnabled(!TKManual::FindProgramManual().empty()));
    TakeFocusOnFirstInput();
}

void TKDialog::TakeFocusOnFirstInput()
{
    // A dialog embedded as a page of another window (no buttons, no frame) leaves the focus to
    // that window.
    if (!isWindow() || !IsButtonPanelVisible()) return;
    // The buttons are made before a descendant adds its controls, so they come first in the
    // order of creation: they go to the end of the tab order, after the dialog's own controls.
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w != buttonPanel_ && !buttonPanel_->isAncestorOf(w)) last = w;
    if (last) {
        QWidget* previous = last;
        for (QPushButton* b : {okButton_, cancelButton_, helpButton_}) {
            setTabOrder(previous, b);
            previous = b;
        }
    }
    // The first control that takes the keyboard has the focus when the dialog opens, unless the
    // dialog chose one of its own.
    QWidget* focus = focusWidget();
    if (focus && focus != okButton_ && focus != cancelButton_ && focus != helpButton_) return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (buttonPanel_->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TKDialog::FormKeyDown(QKeyEvent* event)
{
    if (TKForm::FormKeyDown(event)) return true;
    const int key = event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !EnterAsTab || WindowsStyleEnterKey()) return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Enter on a button presses that button.
    if (dynamic_cast<QAbstractButton*>(QApplication::focusWidget())) return false;
    if (mods == Qt::NoModifier)
        QMetaObject::invokeMethod(this, [this] { focusNextPrevChild(true); }, Qt::QueuedConnection);
    else if (mods == Qt::ShiftModifier)
        QMetaObject::invokeMethod(this, [this] { focusNextPrevChild(false); }, Qt::QueuedConnection);
    return false;
}

bool TKDialog::FormKeyPress(QKeyEvent* event)
{
    if (TKForm::FormKeyPress(event)) return true;
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The Enter character never reaches a control; it presses the focused button, or the default
    // button when Enter does not act as Tab.
    if (auto* button = dynamic_cast<QAbstractButton*>(QApplication::focusWidget()); button && isAncestorOf(button)) {
        if (button->isEnabled()) button->click();
    } else if (!EnterAsTab || WindowsStyleEnterKey()) {
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                b->click();
                break;
            }
    }
    return true;
}

void TKDialog::OkButtonClick()
{
    okButton_->setFocus(Qt::OtherFocusReason);
    SetModalResult(QApplication::focusWidget() == okButton_ || (!isActiveWindow() && focusWidget() == okButton_)
                       ? mrOk
                       : mrNone);
}

void TKDialog::CancelButtonClick()
{
    SetModalResult(mrCancel);
}

void TKDialog::HelpButtonClick()
{
    if (!TKManual::FindProgramManual().empty()) TKWindowUtils::OpenManual(this);
}

void TKDialog::SetButtonPanelVisible(bool value)
{
    buttonPanel_->setVisible(value);
    if (!value && isWindow()) {
        const bool wasVisible = isVisible();
        setWindowFlags(Qt::Widget);
        if (wasVisible) show();
    }
}

bool TKDialog::IsButtonPanelVisible() const
{
    return buttonPanel_->isVisibleTo(const_cast<TKDialog*>(this));
}

void TKDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelRole_ && cancelRole_->isVisible() && cancelRole_->isEnabled()) cancelRole_->click();
        event->accept();
        return;
    }
    TKForm::keyPressEvent(event);
}

void TKDialog::reject()
{
    // Escape and the window's close button answer like Cancel.
    CancelButtonClick();
}

bool TKDialogUtils::HelpEnabled(bool value)
{
    return TKUIUtils::IsDebugging() || value;
}
