/*
 * Fills four text windows from files: the dump, the report output, the input file and the program
 * status notes. The first three ask the globals for their file name each time they are shown, so
 * they follow the current project. The status view instead takes StatusFileName, which must be set
 * before showing, turns RTF into plain lines, and closes itself when it has no lines to show.
 */
#include "MKFileLimits.h"
#include "MKReportTextViews.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QHBoxLayout>
#include "MKTextLinesView.h"
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKGlobals.h"
#include "MKReportUIStrings.h"
#include "MKRtfText.h"
#include "MKUtils.h"

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
// Takes the getter as a member pointer so the check for existing globals sits in one place;
// without globals the name is empty.
std::string GlobalFile(std::string (TKGlobals::*get)() const)
{
    return HasGlobals() ? (Globals().*get)() : std::string();
}
} // namespace

TKDumpFileForm::TKDumpFileForm(QWidget* owner) : TKTextView(owner)
{
    // FindTextView recognises an open window by this name, so it has to remain kComponentName.
    setObjectName(kComponentName);
    setWindowTitle(QStringLiteral("Dumpfile"));
}

void TKDumpFileForm::FormShow()
{
    TKTextView::FormShow();
    // Set before LoadFile so that the kind is already in place when the file is read.
    FileKind = ResultsFileKind();
    LoadFile(GlobalFile(&TKGlobals::GetDumpFileName));
}

void TKDumpFileForm::SetLanguageTexts()
{
    TKTextView::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKTvDumpFile)));
}

TKReportForm::TKReportForm(QWidget* owner) : TKTextView(owner)
{
    setObjectName(kComponentName);
    setWindowTitle(QStringLiteral("Report"));
}

void TKReportForm::FormShow()
{
    TKTextView::FormShow();
    LoadFile(GlobalFile(&TKGlobals::GetOutputFileName));
}

void TKReportForm::SetLanguageTexts()
{
    TKTextView::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKTvReport)));
}

TKViewInputFileForm::TKViewInputFileForm(QWidget* owner) : TKTextView(owner)
{
    setObjectName(kComponentName);
    setWindowTitle(QStringLiteral("Input File"));
}

void TKViewInputFileForm::FormShow()
{
    TKTextView::FormShow();
    FileKind = InputFileKind();
    LoadFile(HasGlobals() ? Globals().GetInputFileName() : std::string());
}

void TKViewInputFileForm::SetLanguageTexts()
{
    TKTextView::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKTvInputFile)));
}

TKProgramStatusTextView::TKProgramStatusTextView(QWidget* owner) : TKTextView(owner)
{
    setObjectName("KProgramStatusTextView");
    FileKind = file_kinds::DataFile;
    // Qt must not delete the view on closing, so the object is still there for its creator
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(true);
    FillClientArea = false;
    RichEdit()->setFrameShape(QFrame::NoFrame);
    auto* bottom = new QWidget(this);
    bottom->setObjectName("BottomPanel");
    auto* row = new QHBoxLayout(bottom);
    row->addStretch(1);
    ok_ = new QPushButton(bottom);
    ok_->setObjectName("OkButton");
    ok_->setDefault(true);
    row->addWidget(ok_);
    // The cast is unchecked: it relies on the base class having installed a QVBoxLayout, and the
    // button row goes below what that already holds.
    static_cast<QVBoxLayout*>(layout())->addWidget(bottom);
    connect(ok_, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

void TKProgramStatusTextView::SetLanguageTexts()
{
    TKTextView::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKTvProgramInfo)));
    ok_->setText(Q(UIText(SKTvOk)));
}

void TKProgramStatusTextView::FormShow()
{
    TKTextView::FormShow();
    SetWordWrap(true);
    if (!StatusFileName.empty()) LoadStatusFile(StatusFileName);
    // No lines, whether from a missing name, a failed load or an empty file, means nothing to
    // read. The close is queued so that it comes after FormShow has returned.
    if (LineCount() == 0) QTimer::singleShot(0, this, [this] { close(); });
    ok_->setFocus();
}

bool TKProgramStatusTextView::LoadStatusFile(const std::string& FileName)
{
    // The status text is written as RTF: shown as the text it holds, not as its markup.
    if (!SameTextAscii(std::filesystem::path(FileName).extension().string(), ".rtf")) return LoadFile(FileName);
    std::string bytes;
    try {
        // Read before Clear, so a file that cannot be opened leaves the shown text alone. Other
        // exceptions pass on to the caller.
        bytes = ReadFileBytes(FileName, file_kinds::DataFile);
    } catch (const ETextFileOpenError&) {
        return false;
    }
    Clear();
    std::vector<std::string> lines;
    std::istringstream text(RtfToPlainText(bytes));
    // getline removes only the line feed, so the carriage return of a CRLF ending is cut here:
    // "A\r\n\r\nB" gives "A", an empty line and "B".
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    LoadLines(lines);
    return true;
}
