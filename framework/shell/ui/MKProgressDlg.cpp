/*
 * Shows how far a run over several files has come, with one bar for the files, one for the current
 * file, and a log. The code doing the work drives it from outside: Reset and SetFileCount prepare
 * a run, then positions and log lines follow. The position setters process waiting events, which
 * lets a click on Abort through during the work; its outcome stands in AbortFlag for the running
 * code to read. Enter and Escape pass from Abort to Close when the major position reaches its
 * maximum or ShowCloseButton is called.
 */
#include "MKProgressDlg.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKMainFormStrings.h"
#include "MKNumbers.h"

TKProgressDlg::TKProgressDlg(QWidget* parent) : TKForm(parent)
{
    setObjectName("ProgressDlg");
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    ProgressBarPanel = new QWidget(this);
    auto* bars = new QVBoxLayout(ProgressBarPanel);
    bars->setContentsMargins(0, 0, 0, 0);
    MajorProgressPanel = new QWidget(ProgressBarPanel);
    auto* major = new QVBoxLayout(MajorProgressPanel);
    major->setContentsMargins(0, 0, 0, 0);
    MajorProgressbarLabel = new QLabel(MajorProgressPanel);
    MajorProgressBar = new QProgressBar(MajorProgressPanel);
    MajorProgressBar->setTextVisible(false);
    major->addWidget(MajorProgressbarLabel);
    major->addWidget(MajorProgressBar);
    MinorProgressPanel = new QWidget(ProgressBarPanel);
    auto* minor = new QVBoxLayout(MinorProgressPanel);
    minor->setContentsMargins(0, 0, 0, 0);
    MinorProgressbarLabel = new QLabel(MinorProgressPanel);
    MinorProgressBar = new QProgressBar(MinorProgressPanel);
    MinorProgressBar->setRange(0, 100);
    MinorProgressBar->setTextVisible(false);
    minor->addWidget(MinorProgressbarLabel);
    minor->addWidget(MinorProgressBar);
    bars->addWidget(MajorProgressPanel);
    bars->addWidget(MinorProgressPanel);
    LogRichEdit = new QPlainTextEdit(this);
    LogRichEdit->setReadOnly(true);
    LogRichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    LogRichEdit->setMinimumSize(460, 160);
    ButtonPanel = new QWidget(this);
    auto* buttons = new QHBoxLayout(ButtonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    AbortButton = new QPushButton(ButtonPanel);
    AbortButton->setObjectName("AbortButton");
    CloseButton = new QPushButton(ButtonPanel);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setVisible(false);
    // Abort and Close share the centre of the button panel.
    buttons->addStretch();
    buttons->addWidget(AbortButton);
    buttons->addWidget(CloseButton);
    buttons->addStretch();
    layout->addWidget(ProgressBarPanel);
    layout->addWidget(LogRichEdit, 1);
    layout->addWidget(ButtonPanel);
    AbortButton->setDefault(true);
    // Abort is the default and the cancel button while the run goes, Close once it is done.
    SetEnterButton(AbortButton);
    SetEscapeButton(AbortButton);
    connect(AbortButton, &QPushButton::clicked, this, [this] { AbortButtonClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
    // Needs the labels, bars and buttons made above. Called from a constructor, it runs this
    // class's version and not an override in a subclass.
    SetLanguageTexts();
}

TKProgressDlg::~TKProgressDlg() = default;

// Builds both labels afresh from the major bar and currentFile_. SetCurrentFileName only stores
// the name, so a new name shows at the next call of this method, for instance through
// SetMajorPosition.
void TKProgressDlg::UpdateLabels()
{
    MajorProgressbarLabel->setText(QString::fromStdString(
        FormatPoint(UIText(SKProgressProcessed), {MajorProgressBar->value(), MajorProgressBar->maximum()})));
    MinorProgressbarLabel->setText(QString::fromStdString(UIText(SKProgressCurrentFile) + currentFile_));
}

void TKProgressDlg::SetLanguageTexts()
{
    setWindowTitle(QString::fromStdString(caption_.empty() ? UIText(SKProgressCaption) : caption_));
    UpdateLabels();
    CloseButton->setText(QString::fromStdString(UIText(SKClose)));
    AbortButton->setText(QString::fromStdString(UIText(SKAbort)));
}

void TKProgressDlg::SetCaption(const std::string& Caption)
{
    caption_ = Caption;
    setWindowTitle(QString::fromStdString(caption_.empty() ? UIText(SKProgressCaption) : caption_));
}

void TKProgressDlg::FormShow()
{
    TKForm::FormShow();
    LogRichEdit->setFocus();
}

void TKProgressDlg::SetMajorPosition(int Value)
{
    // The bar ignores a value outside its range, while the test below looks at the value passed:
    // with 5 files, 5 brings Close forward and 6 moves nothing. With a count of 0, position 0 is
    // already the end.
    MajorProgressBar->setValue(Value);
    UpdateLabels();
    // The run is done: Close shows and takes Enter and Escape, as a finished window's button.
    if (Value == MajorProgressBar->maximum()) {
        CloseButton->setVisible(true);
        AbortButton->setDefault(false);
        CloseButton->setDefault(true);
        SetEnterButton(CloseButton);
        SetEscapeButton(CloseButton);
    }
    // Lets the window repaint and Abort's handler run while the caller's work holds the thread, so
    // AbortFlag may have changed when this returns.
    QCoreApplication::processEvents();
}

void TKProgressDlg::SetMinorPosition(int Value)
{
    MinorProgressBar->setValue(Value);
    QCoreApplication::processEvents();
}

void TKProgressDlg::SetPositions(double Major, double Minor)
{
    // Rounds to the nearest whole step, halves away from zero: 2.4 becomes 2 and 2.5 becomes 3.
    SetMajorPosition(static_cast<int>(std::lround(Major)));
    SetMinorPosition(static_cast<int>(std::lround(Minor)));
}

void TKProgressDlg::AddLogLine(const std::string& Line)
{
    LogRichEdit->appendPlainText(QString::fromStdString(Line));
}

void TKProgressDlg::AddLogLines(const std::vector<std::string>& Lines)
{
    for (const std::string& line : Lines)
        AddLogLine(line);
}

void TKProgressDlg::ShowCloseButton()
{
    // Waiting events are handled before the buttons change roles, so a key pressed earlier still
    // finds Abort as the Enter and Escape button.
    QCoreApplication::processEvents();
    CloseButton->setVisible(true);
    AbortButton->setDefault(false);
    CloseButton->setDefault(true);
    SetEnterButton(CloseButton);
    SetEscapeButton(CloseButton);
    CloseButton->setFocus();
}

int TKProgressDlg::GetMinorMax() const
{
    return MinorProgressBar->maximum();
}

void TKProgressDlg::SetFileCount(int Value)
{
    // A negative count becomes 0. A bar whose range is 0 to 0 is drawn as busy, not as empty or
    // full.
    MajorProgressBar->setMaximum(std::max(Value, 0));
    UpdateLabels();
}

void TKProgressDlg::SetMajorVisible(bool Value)
{
    MajorProgressPanel->setVisible(Value);
}

void TKProgressDlg::SetMinorVisible(bool Value)
{
    MinorProgressPanel->setVisible(Value);
}

void TKProgressDlg::AbortButtonClick()
{
    // The handler gets the flag by reference and decides; without a handler the flag stays as it
    // was. The button is disabled only once the flag is set, so a user who declines can press
    // Abort again.
    if (OnAbort) OnAbort(AbortFlag);
    if (AbortFlag) AbortButton->setEnabled(false);
}

void TKProgressDlg::CloseButtonClick()
{
    close();
}

void TKProgressDlg::Reset()
{
    AbortFlag = false;
    AbortButton->setEnabled(true);
    AbortButton->setDefault(true);
    CloseButton->setVisible(false);
    CloseButton->setDefault(false);
    SetEnterButton(AbortButton);
    SetEscapeButton(AbortButton);
    LogRichEdit->clear();
    // Set on the bars directly: SetMajorPosition would process events and, with a maximum of 0,
    // bring Close back. The caption and the file count are kept, so a run with another number of
    // files needs SetFileCount as well.
    MajorProgressBar->setValue(0);
    MinorProgressBar->setValue(0);
    currentFile_.clear();
    UpdateLabels();
}
