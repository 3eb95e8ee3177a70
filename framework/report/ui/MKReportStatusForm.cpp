#include "MKReportStatusForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKCommandTable.h"
#include "MKLanguage.h"
#include "MKProgramWork.h"
#include "MKReportUIStrings.h"

TKReportStatusForm::TKReportStatusForm(QWidget* parent) : TKForm(parent)
{
    setObjectName(kComponentName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    // Not modal, but the work's own: it takes its clicks while the program works.
    setProperty(TKProgramWork::kWindowProperty, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setMinimumWidth(240);
    layout->addWidget(StatusLabel);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName("CancelButton");
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    TKCommandTable::Own(this).Add(CancelButton, TKProgramWork::kCancelCommand, TKPageEffect::None, [this] { Cancel(); });
    SetLanguageTexts();
}

TKReportStatusForm::~TKReportStatusForm() = default;

std::string TKReportStatusForm::StatusText(TReportStatusStep Step, int Page)
{
    if (Step == TReportStatusStep::Done) return {};
    const std::string pattern = UIText(Step == TReportStatusStep::Printing ? SKRsPrintingPage : SKRsGeneratingPage);
    std::string text = pattern;
    const std::size_t at = text.find("%p");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(Page));
    return text;
}

void TKReportStatusForm::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    setWindowTitle(QString::fromStdString(UIText(SKRsCaption)));
    CancelButton->setText(QString::fromStdString(UIText(SKRsCancel)));
}

void TKReportStatusForm::Cancel()
{
    cancelled_ = true;
    CancelButton->setEnabled(false);
}

bool TKReportStatusForm::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    return TKForm::FormKeyDown(event);
}

void TKReportStatusForm::closeEvent(QCloseEvent* event)
{
    // The window goes with its step; closing it asks to cancel.
    event->ignore();
    Cancel();
}

void TKReportStatusForm::ShowStep(TReportStatusStep Step, int Page)
{
    StatusLabel->setText(QString::fromStdString(StatusText(Step, Page)));
    if (!isVisible()) {
        adjustSize();
        show();
        CancelButton->setFocus(Qt::OtherFocusReason);
    }
    // The work keeps the event loop busy until it ends: the window paints and takes its clicks
    // here, between the pages. Not from an event handled here (a nested step waits for the next).
    static bool processing = false;
    if (processing) return;
    processing = true;
    struct TEnd {
        ~TEnd() { processing = false; }
    } end;
    QPointer<TKReportStatusForm> self(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (self) self->repaint();
}

TKReportStatusForm* FindReportStatusForm(QWidget* Owner)
{
    if (!Owner) return nullptr;
    for (QObject* child : Owner->children())
        if (auto* form = dynamic_cast<TKReportStatusForm*>(child))
            if (form->objectName() == TKReportStatusForm::kComponentName) return form;
    return nullptr;
}

bool ShowReportStatusStep(QWidget* Owner, TReportStatusStep Step, int Page)
{
    try {
        TKReportStatusForm* form = FindReportStatusForm(Owner);
        if (Step == TReportStatusStep::Done) {
            delete form;
            return true;
        }
        if (!Owner) return true;
        if (!form) form = new TKReportStatusForm(Owner);
        QPointer<TKReportStatusForm> shown(form);
        form->ShowStep(Step, Page);
        return !shown || !shown->Cancelled();
    } catch (...) {
        // The status is a courtesy: a failure to show it never stops the report.
        return true;
    }
}
