#include "MKReportStatusForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "MKLanguage.h"
#include "MKReportUIStrings.h"

TKReportStatusForm::TKReportStatusForm(QWidget* parent) : TKForm(parent)
{
    setObjectName(kComponentName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setMinimumWidth(240);
    layout->addWidget(StatusLabel);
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
}

void TKReportStatusForm::ShowStep(TReportStatusStep Step, int Page)
{
    StatusLabel->setText(QString::fromStdString(StatusText(Step, Page)));
    if (!isVisible()) {
        adjustSize();
        show();
    }
    // Painted now: the layout or the printing keeps the event loop busy until it ends.
    repaint();
}

TKReportStatusForm* FindReportStatusForm(QWidget* Owner)
{
    if (!Owner) return nullptr;
    for (QObject* child : Owner->children())
        if (auto* form = dynamic_cast<TKReportStatusForm*>(child))
            if (form->objectName() == TKReportStatusForm::kComponentName) return form;
    return nullptr;
}

void ShowReportStatusStep(QWidget* Owner, TReportStatusStep Step, int Page)
{
    try {
        TKReportStatusForm* form = FindReportStatusForm(Owner);
        if (Step == TReportStatusStep::Done) {
            delete form;
            return;
        }
        if (!Owner) return;
        if (!form) form = new TKReportStatusForm(Owner);
        form->ShowStep(Step, Page);
    } catch (...) {
        // The status is a courtesy: a failure to show it never stops the report.
    }
}
