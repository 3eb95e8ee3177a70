/*
 * Shows the agreement in a modal text window and turns the user's answer into a modal result. The
 * constructor adds the tick box and buttons below the inherited view and looks up the agreement's
 * path. FormShow then reads that path, reduces the RTF to plain lines and loads them. The OK
 * button follows the tick box through UpdateOkButton. When there is no agreement file, FormShow
 * reports it and ends the program instead of offering a choice.
 */
#include "MKEulaForm.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKReportUIStrings.h"
#include "MKRtfText.h"
#include "MKTextFile.h"
#include "MKTextLinesView.h"

std::function<void()> TTKEulaForm::TerminateHook;

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

// Text "a\nb\n" gives "a" and "b" without an empty third line, because the loop stops once start
// reaches the end; "a\n\nb" keeps its empty middle line. Empty text gives an empty vector.
std::vector<std::string> RtfToLines(const std::string& rtf)
{
    // The lines of the plain text; a last paragraph mark ends the last line.
    const std::string text = RtfToPlainText(rtf);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TTKEulaForm::TTKEulaForm(QWidget* owner) : TKTextView(owner)
{
    setObjectName("TKEulaForm");
    // Closing must not delete the object: its owner may still hold it, or it may stand on the
    // stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(true);
    FillClientArea = false;
    // The agreement is wrapped at the window's width: it never scrolls sideways, and scrolls down
    // only where it is longer than the window (a rich edit shows the bars its text needs).
    RichEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    // Enter accepts once the box is ticked (OK is enabled only then); Escape declines.
    ok_->setDefault(true);
    SetEnterButton(ok_);
    SetEscapeButton(cancel_);
    connect(accept_, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
    connect(ok_, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel_, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(print_, &QPushButton::clicked, this, [this] { PrintActionExecute(); });
    // The path is found once, here. The field is public, so a caller can put another path in
    // before the form is shown.
    AgreementFileName = FindAgreementFile();
}

std::string TTKEulaForm::FindAgreementFile()
{
    // The program's data folder (where the program's other data files are found) after the
    // common files folder.
    std::vector<std::filesystem::path> folders{GetProgramFolder()};
    const std::string common = TKGlobals::GetCommonFilesFolder();
    if (!common.empty()) folders.emplace_back(common);
    folders.push_back(GetProgramDataFolder());
    folders.push_back(GetProgramFolder() / ".." / "..");
    std::error_code ec;
    // The first regular file wins, so the order of the folders is their priority. With the error
    // code a folder that cannot be reached counts as no match instead of throwing.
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
    // The toggled signal comes only with a change, so the starting state of OK has to be set by
    // hand.
    UpdateOkButton();
    SetWordWrap(true);
    std::error_code ec;
    if (!AgreementFileName.empty() && std::filesystem::is_regular_file(AgreementFileName, ec)) {
        try {
            // The file is joined into one string before conversion, because an RTF group may run
            // across line ends.
            TKTextReader reader = OpenTextFile(AgreementFileName, file_kinds::DataFile);
            std::string text;
            while (!reader.Eof())
                text += reader.ReadLine() + "\n";
            LoadLines(RtfToLines(text));
        } catch (const Exception&) {
            // A failed read leaves the view empty, so it ends like an agreement without text: the
            // form is cancelled below.
            Clear();
        }
        // The result is queued for the event loop, since the form is still in the middle of being
        // shown here.
        if (LineCount() == 0) QTimer::singleShot(0, this, [this] { SetModalResult(mrCancel); });
        accept_->setFocus();
        return;
    }
    ShowInformation(MissingAgreementMessage());
    if (TerminateHook)
        TerminateHook();
    else
        std::exit(EXIT_FAILURE);
}
