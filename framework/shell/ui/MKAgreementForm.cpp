/*
 * Builds the dialog that shows the licence agreement and lets the user accept, refuse or print it.
 * The constructor creates the widgets, fills in the agreement with the product name and ties the
 * OK button to the check box; the captions are set last, by the same method that serves a change
 * of language. The outcome leaves the form only through accept or reject, so storing it is up to
 * the caller. Printing leaves the dialog open and does not affect the outcome.
 */
#include "MKAgreementForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKVersionInfo.h"

namespace {

// These captions give one text per interface language, Dutch first; a language without a
// translation of its own repeats the English text, so that no entry is empty.
const TSL SKEulaCaption{"Licentieovereenkomst", "Licence Agreement", "Licence Agreement", "Licence Agreement",
                        "Licence Agreement"};
const TSL SKEulaAccept{"Ik ga akkoord met de voorwaarden van deze overeenkomst",
                       "I accept the terms of this agreement", "I accept the terms of this agreement",
                       "I accept the terms of this agreement", "I accept the terms of this agreement"};
const TSL SKEulaOk{"OK", "OK", "OK", "OK", "OK"};
const TSL SKEulaCancel{"Annuleren", "Cancel", "Cancel", "Annuler", "Cancel"};
const TSL SKEulaPrint{"Afdrukken...", "Print...", "Print...", "Imprimer...", "Print..."};

// Serves as a format text with a single argument, the product name. A second placeholder would
// have no value to go with it.
const char* kAgreement =
    "LICENCE AGREEMENT FOR %s\n"
    "\n"
    "Please read this agreement before you use the program. By ticking the box below and choosing OK "
    "you accept its terms; if you do not accept them, choose Cancel and the program ends.\n"
    "\n"
    "1. Use. You may install and use the program on the computers your licence names, for the design "
    "and verification of foundations in your own work.\n"
    "\n"
    "2. Results. The program helps a qualified engineer; it does not replace one. Check every input and "
    "every result before you use it in a design, a report or advice. The figures of a calculation are "
    "only as good as the data and the calculation library it was given.\n"
    "\n"
    "3. No warranty. The program is supplied as it is, without any warranty that it is free of faults or "
    "fit for a particular purpose, within the limits the law allows.\n"
    "\n"
    "4. Liability. The maker is not liable for loss or damage that comes from the use of the program or "
    "of its results, within the limits the law allows.\n"
    "\n"
    "5. Copies. You may make copies for backup. You may not sell, rent or pass the program on without the "
    "maker's written consent.\n"
    "\n"
    "6. This agreement is shown again at the first start of every new version of the program.\n";

} // namespace

std::string TKEulaForm::AgreementTextFor(const std::string& ProductName)
{
    return FormatPoint(kAgreement, {ProductName});
}

TKEulaForm::TKEulaForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("EulaForm");
    auto* layout = new QVBoxLayout(this);
    AgreementText = new QPlainTextEdit(this);
    AgreementText->setReadOnly(true);
    AgreementText->setMinimumSize(560, 360);
    // Without installed version information the name comes from a default object. That object is a
    // temporary, so the name is kept in a string of its own and not as a reference into it.
    const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : TKVersionInfo().GetProductName();
    AgreementText->setPlainText(QString::fromStdString(AgreementTextFor(product)));
    AcceptCheckBox = new QCheckBox(this);
    auto* buttons = new QHBoxLayout;
    PrintButton = new QPushButton(this);
    OkButton = new QPushButton(this);
    CancelButton = new QPushButton(this);
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    // The stretch of 1 gives the extra height of an enlarged window to the agreement text.
    layout->addWidget(AgreementText, 1);
    layout->addWidget(AcceptCheckBox);
    layout->addLayout(buttons);
    // Has to be set by hand: toggled is sent only when the box changes, and the box starts
    // unticked. After that the signal's value drives the button, so unticking disables it again.
    OkButton->setEnabled(false);
    OkButton->setDefault(true);
    connect(AcceptCheckBox, &QCheckBox::toggled, OkButton, &QPushButton::setEnabled);
    connect(OkButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    // Comes after all widgets have been made, because the method uses the pointers to the box and
    // buttons, which are null until then.
    SetLanguageTexts();
}

TKEulaForm::~TKEulaForm() = default;

// Renews the captions only; the agreement itself exists in one language and stays as the
// constructor set it.
void TKEulaForm::SetLanguageTexts()
{
    setWindowTitle(QString::fromStdString(UIText(SKEulaCaption)));
    AcceptCheckBox->setText(QString::fromStdString(UIText(SKEulaAccept)));
    OkButton->setText(QString::fromStdString(UIText(SKEulaOk)));
    CancelButton->setText(QString::fromStdString(UIText(SKEulaCancel)));
    PrintButton->setText(QString::fromStdString(UIText(SKEulaPrint)));
}

void TKEulaForm::PrintButtonClick()
{
    QPrinter printer;
    // The dialog stores the user's choices in the printer it is given, so the same object must be
    // used for printing. If the dialog is cancelled, nothing is printed.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) AgreementText->print(&printer);
}
