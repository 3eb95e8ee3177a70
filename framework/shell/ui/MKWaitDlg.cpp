/*
 * Builds the wait window and turns both ways of cancelling, the button and Escape, into one flag,
 * Cancelled. Nothing here closes the window or clears the flag; the code that runs the calculation
 * polls it and works the progress bar through the public members.
 */
#include "MKWaitDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKCommandTable.h"
#include "MKMainFormStrings.h"
#include "MKProgramWork.h"

TKWaitDlg::TKWaitDlg(QWidget* parent) : TKForm(parent)
{
    setObjectName("WaitDlg");
    // CustomizeWindowHint turns off the default title-bar buttons and no close-button hint is
    // added, so the title bar offers no way to close the window mid-run.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // It owns the program while it shows: nothing behind it takes input.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    PhaseLabel = new QLabel(this);
    PhaseLabel->setObjectName("PhaseLabel");
    IterationLabel = new QLabel(this);
    CalculationProgressBar = new QProgressBar(this);
    CalculationProgressBar->setRange(0, 100);
    CalculationProgressBar->setValue(0);
    CalculationProgressBar->setMinimumWidth(320);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName("CancelButton");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(CancelButton);
    row->addStretch();
    layout->addWidget(PhaseLabel);
    layout->addWidget(IterationLabel);
    layout->addWidget(CalculationProgressBar);
    layout->addLayout(row);
    TKCommandTable::Own(this).Add(CancelButton, TKProgramWork::kCancelCommand, TKPageEffect::None,
                                  [this] { CancelButtonClick(); });
    // Comes after the widgets are made, as it writes to IterationLabel and CancelButton, which are
    // null until then.
    SetLanguageTexts();
}

TKWaitDlg::~TKWaitDlg() = default;

void TKWaitDlg::SetLanguageTexts()
{
    setWindowTitle(QString::fromStdString(UIText(SKWaitCaption)));
    IterationLabel->setText(QString::fromStdString(UIText(SKWaitIteration)));
    CancelButton->setText(QString::fromStdString(UIText(SKCancel)));
}

void TKWaitDlg::CancelButtonClick()
{
    Cancelled = true;
}

void TKWaitDlg::reject()
{
    // Escape presses Cancel; the calculation closes the window when it has stopped.
    CancelButtonClick();
}
