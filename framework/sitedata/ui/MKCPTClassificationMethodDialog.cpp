/*
 * Puts the classification settings editor in a dialog together with a choice of the default method
 * and a button that prints the chart. The caller fills the public fields, FormShow hands them to
 * the editor and the combo box, and OkButtonClick copies the results back. Fields changed after
 * FormShow do not reach the controls. OK depends on the editor: its ApplyRules checks and stores
 * the rules first, and a refusal keeps the dialog open.
 */
#include "MKCPTClassificationMethodDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKCPTClassificationSettingsListDlg.h"
#include "MKCPTSoilTypeChart.h"
#include "MKPrinterHelper.h"
#include "MKCPTSoilTypeList.h"
#include "MKSiteDataUIStrings.h"
#include "MKWinPrinter.h"
#include "MKWindowUtils.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

bool SystemPrinterAvailable()
{
    // An installed printer or a PDF file.
    return TKPrinterHelper::IsPrinterAvailable();
}

}  // namespace

// One pointer shared by all dialogs of this type. A replacement stays in force until it is set
// back, and null counts as having no printer.
bool (*TKCPTClassificationMethodDialog::PrinterAvailable)() = &SystemPrinterAvailable;

TKCPTClassificationMethodDialog::TKCPTClassificationMethodDialog(QWidget* parent) : TKDialog(parent)
{
    setObjectName("KCPTClassificationMethodDialog");
    auto* column = new QVBoxLayout(ClientPanel());
    SettingsGroup = new QGroupBox(ClientPanel());
    SettingsGroup->setObjectName("ClassificationSettingsGroupBox");
    auto* settings = new QVBoxLayout(SettingsGroup);
    settings->setContentsMargins(2, 2, 2, 2);
    editor_ = new TKCPTClassificationSettingsListDlg(SettingsGroup);
    // The editor is a dialog with buttons of its own. They are hidden because this dialog's OK
    // button does their work through ApplyRules.
    editor_->SetButtonPanelVisible(false);
    settings->addWidget(editor_);
    column->addWidget(SettingsGroup, 1);

    InterpretationGroup = new QGroupBox(ClientPanel());
    InterpretationGroup->setObjectName("InterpretationSettingsGroupBox");
    auto* interpretation = new QHBoxLayout(InterpretationGroup);
    DefaultModelLabel = new QLabel(InterpretationGroup);
    DefaultModelComboBox = new QComboBox(InterpretationGroup);
    DefaultModelComboBox->setObjectName("DefaultModelComboBox");
    DefaultModelLabel->setBuddy(DefaultModelComboBox);
    // The position in the list is the method index, so the combo box index can be used as
    // DefaultModelIndex without a conversion.
    for (const TSL& name : SClassModelNames) DefaultModelComboBox->addItem(Q(UIText(name)));
    interpretation->addWidget(DefaultModelLabel);
    interpretation->addWidget(DefaultModelComboBox);
    interpretation->addStretch(1);
    column->addWidget(InterpretationGroup);

    PrintButton = new QPushButton(ButtonPanel());
    PrintButton->setObjectName("PrintButton");
    // Qt makes push buttons in a dialog auto-default, so the Enter key could otherwise start a
    // print.
    PrintButton->setAutoDefault(false);
    if (auto* row = qobject_cast<QBoxLayout*>(ButtonPanel()->layout())) row->insertWidget(0, PrintButton);
    // An exception must not travel through Qt's event loop. This is where the missing-printer
    // error from PrintButtonClick becomes a message.
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        try {
            PrintButtonClick();
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    });
    resize(540, 646);
}

TKCPTClassificationMethodDialog::~TKCPTClassificationMethodDialog() = default;

void TKCPTClassificationMethodDialog::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    setWindowTitle(Q(UIText(SClassMethodCaption)));
    SettingsGroup->setTitle(Q(UIText(SClassSettingsGroup)));
    InterpretationGroup->setTitle(Q(UIText(SClassInterpretationGroup)));
    DefaultModelLabel->setText(Q(UIText(SClassDefaultModel)));
    PrintButton->setText(Q(UIText(SClassPrintChart)));
}

void TKCPTClassificationMethodDialog::FormShow()
{
    TKDialog::FormShow();
    editor_->SetRules(Rules);
    editor_->SetSoilNames(&SoilNames);
    editor_->SelectSoilName(SelectedSoilName);
    // Model and ReadOnly have to be set before the editor's FormShow, which loads the rules of
    // that method and enables its controls from these two fields.
    editor_->Model = ModelIndex;
    editor_->ReadOnly = ReadOnly;
    editor_->FormShow();
    // An index outside 0 to 4 shows an empty choice. With 7, for example, the box stands at -1,
    // and OK returns -1 unless the user picks a method.
    DefaultModelComboBox->setCurrentIndex(DefaultModelIndex >= 0 && DefaultModelIndex <= 4 ? DefaultModelIndex : -1);
    DefaultModelComboBox->setEnabled(!ReadOnly);
    DefaultModelLabel->setEnabled(!ReadOnly);
    OkButton()->setEnabled(!ReadOnly);
}

// Leaves all result fields untouched when ApplyRules refuses, after the editor has shown its
// warning. The base class handler comes last so that the results are in place before the dialog is
// accepted.
void TKCPTClassificationMethodDialog::OkButtonClick()
{
    if (!editor_->ApplyRules()) return;
    Rules = &editor_->GetRules();
    ModelIndex = editor_->Model;
    DefaultModelIndex = DefaultModelComboBox->currentIndex();
    TKDialog::OkButtonClick();
}

void TKCPTClassificationMethodDialog::PrintButtonClick()
{
    // Tested before the dialog is disabled; the click handler shows the exception.
    if (!PrinterAvailable || !PrinterAvailable()) throw EKPrinterError(UIText(SClassNoPrinter));
    setEnabled(false);
    // The destructor enables the dialog again on each way out, also when printing throws. Without
    // it an error would leave a dialog that no longer responds.
    struct Enable {
        QWidget* w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    // The chart's framed print; the print dialog's Preview shows the chart's print preview,
    // which does not print itself.
    TKCPTSoilTypeChart& chart = *editor_->Chart();
    chart.PreviewInPrintDialog = true;
    chart.PrintActionExecute();
}
