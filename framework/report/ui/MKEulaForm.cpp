#include "MKEulaForm.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKReportUIStrings.h"
#include "MKTextFile.h"

std::function<void()> TTKEulaForm::TerminateHook;

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

std::vector<std::string> RtfToLines(const std::string& rtf)
{
    std::vector<std::string> lines;
    std::string line;
    int depth = 0;
    int skipDepth = -1; // inside a destination group ({\* ...}, fonts, colours, info)
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            continue;
        }
        if (c == '}') {
            if (depth == skipDepth) skipDepth = -1;
            --depth;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < rtf.size() && (rtf[i + 1] == '\\' || rtf[i + 1] == '{' || rtf[i + 1] == '}')) {
                if (skipDepth < 0) line += rtf[i + 1];
                ++i;
                continue;
            }
            if (i + 1 < rtf.size() && rtf[i + 1] == '*') {
                if (skipDepth < 0) skipDepth = depth;
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const std::string word = rtf.substr(i + 1, j - i - 1);
            while (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j]))))
                ++j;
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            i = j - 1;
            if ((word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info") && skipDepth < 0)
                skipDepth = depth;
            if (skipDepth >= 0) continue;
            if (word == "par" || word == "line") {
                lines.push_back(line);
                line.clear();
            } else if (word == "tab") {
                line += '\t';
            }
            continue;
        }
        if (c == '\r' || c == '\n' || skipDepth >= 0) continue;
        line += c;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

TTKEulaForm::TTKEulaForm(QWidget* owner) : TKTextView(owner)
{
    setObjectName("TKEulaForm");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(true);
    FillClientArea = false;
    auto* bottom = new QWidget(this);
    auto* row = new QHBoxLayout(bottom);
    accept_ = new QCheckBox(bottom);
    accept_->setObjectName("AcceptCheckBox");
    print_ = new QPushButton(bottom);
    print_->setObjectName("PrintButton");
    ok_ = new QPushButton(bottom);
    ok_->setObjectName("OkButton");
    cancel_ = new QPushButton(bottom);
    cancel_->setObjectName("CancelButton");
    row->addWidget(accept_, 1);
    row->addWidget(print_);
    row->addWidget(ok_);
    row->addWidget(cancel_);
    static_cast<QVBoxLayout*>(layout())->addWidget(bottom);
    connect(accept_, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
    connect(ok_, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel_, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(print_, &QPushButton::clicked, this, [this] { PrintActionExecute(); });
    AgreementFileName = FindAgreementFile();
}

std::string TTKEulaForm::FindAgreementFile()
{
    std::vector<std::filesystem::path> folders{GetProgramFolder()};
    const std::string common = TKGlobals::GetCommonFilesFolder();
    if (!common.empty()) folders.emplace_back(common);
    folders.push_back(GetProgramFolder() / ".." / "..");
    std::error_code ec;
    for (const auto& f : folders) {
        const auto p = f / kAgreementFile;
        if (std::filesystem::is_regular_file(p, ec)) return p.lexically_normal().string();
    }
    return {};
}

std::string TTKEulaForm::MissingAgreementMessage()
{
    return std::string("This program is not installed correctly.\r") + "Could not find end users license agreement (\"" +
           kAgreementFile + "\").\r" + "Program will be aborted.";
}

void TTKEulaForm::SetLanguageTexts()
{
    TKTextView::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKEulaCaption)));
    accept_->setText(Q(UIText(SKEulaAccept)));
    ok_->setText(Q(UIText(SKTvOk)));
    cancel_->setText(Q(UIText(SKEulaCancel)));
    print_->setText(Q(UIText(SKEulaPrint)));
}

void TTKEulaForm::UpdateOkButton()
{
    ok_->setEnabled(accept_->isChecked());
}

void TTKEulaForm::FormShow()
{
    TKTextView::FormShow();
    UpdateOkButton();
    SetWordWrap(true);
    std::error_code ec;
    if (!AgreementFileName.empty() && std::filesystem::is_regular_file(AgreementFileName, ec)) {
        try {
            TKTextReader reader = TKTextReader::OpenFile(AgreementFileName);
            std::string text;
            while (!reader.Eof())
                text += reader.ReadLine() + "\n";
            LoadLines(RtfToLines(text));
        } catch (const Exception&) {
            Clear();
        }
        if (Lines().empty()) QTimer::singleShot(0, this, [this] { SetModalResult(mrCancel); });
        accept_->setFocus();
        return;
    }
    ShowInformation(MissingAgreementMessage());
    if (TerminateHook)
        TerminateHook();
    else
        std::exit(EXIT_FAILURE);
}
