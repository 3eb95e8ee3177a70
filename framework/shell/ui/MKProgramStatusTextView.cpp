/*
 * Shows a text document read-only in a window with a single Close button. The constructor leaves
 * the view empty; the caller then passes a path, such as the one StatusFileName builds, to
 * LoadFile, which turns the RTF into plain text.
 */
#include "MKProgramStatusTextView.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKFileUtils.h"
#include "MKLanguage.h"
#include "MKRtfText.h"

namespace {

const TSL SKProgramInfo{"Programma-informatie", "Program Info", "Program Info", "Program Info", "Program Info"};

} // namespace

TKProgramStatusTextView::TKProgramStatusTextView(QWidget* parent) : TKForm(parent)
{
    setObjectName("ProgramStatusTextView");
    setWindowTitle(QString::fromStdString(UIText(SKProgramInfo)));
    auto* layout = new QVBoxLayout(this);
    Text = new QPlainTextEdit(this);
    Text->setReadOnly(true);
    Text->setMinimumSize(560, 360);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(Text, 1);
    layout->addWidget(buttons);
    // Close has the reject role in a button box, so its click arrives as rejected and not as
    // accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
}

TKProgramStatusTextView::~TKProgramStatusTextView() = default;

std::string TKProgramStatusTextView::StatusFileName()
{
    return (GetProgramFolder() / "Status.rtf").string();
}

// The view is touched only after the file has opened, so a failed call leaves the earlier text
// standing.
bool TKProgramStatusTextView::LoadFile(const std::string& FileName)
{
    std::ifstream in(FileName, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    Text->setPlainText(QString::fromStdString(RtfToPlainText(buffer.str())));
    return true;
}
