/*
 * Fills a read-only text box from a file or from lines handed in, with a newline after each line,
 * and copies its whole text to the clipboard; either way of filling replaces the text shown
 * before.
 */
#include "MKFileTextForm.h"

#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "MKMainFormCore.h"

TKFileTextForm::TKFileTextForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("FileTextForm");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text_);
    resize(620, 420);
}

TKFileTextForm::~TKFileTextForm() = default;

void TKFileTextForm::LoadFile(const std::string& FileName)
{
    // The name and the title are set before the read, so a failed read still names the file that
    // was asked for.
    fileName_ = FileName;
    setWindowTitle(QString::fromStdString(std::filesystem::path(FileName).filename().string()));
    QString text;
    try {
        for (const std::string& line : ReadTextLines(FileName))
            text += QString::fromStdString(line) + '\n';
    } catch (const std::exception& e) {
        // The lines read before the exception are dropped; the window shows the reason alone.
        text = QString::fromStdString(e.what());
    }
    text_->setPlainText(text);
}

void TKFileTextForm::ExportClipboardActionExecute()
{
    QApplication::clipboard()->setText(text_->toPlainText());
}

void TKFileTextForm::SetLines(const std::vector<std::string>& Lines)
{
    QString text;
    for (const std::string& line : Lines)
        text += QString::fromStdString(line) + '\n';
    text_->setPlainText(text);
}
