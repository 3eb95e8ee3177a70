/*
 * Builds a window around one tab control and decides in closeEvent whether it may go. A close
 * request runs the owner's callback, and the window closes if that sets accept or calls Close
 * meanwhile; otherwise it stays open. An accepted close also deletes the object, because of
 * WA_DeleteOnClose.
 */
#include "MKPageTabForm.h"
#include "MKCommandTable.h"

#include <QAction>
#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MKShellUIStrings.h"

TKPageTabForm::TKPageTabForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("KPageTabForm");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("MainPageControl");
    layout->addWidget(pages_);
    viewPreferences_ = new QAction(this);
    viewPreferences_->setObjectName("ViewPreferencesItem");
    TKCommandTable::Own(this).Add(viewPreferences_, "ViewPreferences", TKPageEffect::None, [this] { DoViewPreferences(); });
    addAction(viewPreferences_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    SetLanguageTexts();
}

TKPageTabForm::~TKPageTabForm() = default;

void TKPageTabForm::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    viewPreferences_->setText(QString::fromStdString(UIText(SKViewPreferences)));
}

void TKPageTabForm::FormShow()
{
    TKForm::FormShow();
    FillOwnerClientArea();
}

void TKPageTabForm::DoViewPreferences()
{
    if (onViewPreferences_) onViewPreferences_(*this);
}

// While the callback runs, only a flag is set; the closeEvent already under way reads it
// afterwards and accepts.
void TKPageTabForm::Close()
{
    if (closing_)
        closeRequested_ = true;
    else
        close();
}

void TKPageTabForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    // Without a callback, or when the callback closes the window again, the window goes.
    if (closing_ || !OnCloseQuery) {
        event->accept();
        QWidget::closeEvent(event);
        return;
    }
    closing_ = true;
    closeRequested_ = false;
    bool accept = false;
    // The callback may delete this form, so the guarded pointer is tested before closing_ or the
    // event is touched again.
    const QPointer<TKPageTabForm> self(this);
    OnCloseQuery(*this, accept);
    if (!self) return;
    closing_ = false;
    if (accept || closeRequested_)
        event->accept();
    else
        event->ignore();
}
