/*
 * Collects facts about the computer and the program into a support report, takes the user's
 * description of the problem beside it, and mails, prints or saves the result. BuildSystemReport
 * fills report_, which sending and saving then use as it was last built, together with the lines
 * typed on the problem page. Sending first goes through TKSupportMailDlg, which explains the steps
 * and asks whether to open the folder of the input file. Static hooks can take the place of the
 * mail dialog, the file dialog, the opening of addresses and the printing.
 */
#include "MKSupportDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "MKAboutDlg.h"
#include "MKFileUtils.h"
#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKPrintReport.h"
#include "MKWindowUtils.h"
#include "MKProjectSettings.h"
#include "MKSupportReport.h"
#include "MKSupportStrings.h"

#ifndef PYLORA_SUPPORT_COMPANY
// The build can define this text and the address lines below itself; an address line defined as
// empty is left out of the label.
#define PYLORA_SUPPORT_COMPANY "Quenlar Systems"
#endif
#ifndef PYLORA_SUPPORT_ADDRESS1
#define PYLORA_SUPPORT_ADDRESS1 "Postbus 0000"
#endif
#ifndef PYLORA_SUPPORT_ADDRESS2
#define PYLORA_SUPPORT_ADDRESS2 "0000 AA Voorbeeldstad"
#endif
#ifndef PYLORA_SUPPORT_ADDRESS3
#define PYLORA_SUPPORT_ADDRESS3 "The Netherlands"
#endif

std::function<int(TKSupportMailDlg&)> TKSupportDlg::MailDialogHook;
std::function<std::string(const std::string&)> TKSupportDlg::SaveFileNameHook;
std::function<bool(const QUrl&)> TKSupportDlg::OpenUrlHook;
// In milliseconds, counted from the moment the mail address has been opened.
int TKSupportDlg::LocationDelay = 2000;
std::function<bool(const std::vector<std::string>&, const std::string&)> TKSupportDlg::PrintHook;

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The Dutch text takes the first of the five places and the English one fills the other four, so a
// text needs only two versions here.
TSL NlEn(const char* Dutch, const char* English)
{
    return TSL{Dutch, English, English, English, English};
}

const TSL SCaption = NlEn("Support", "Support");
const TSL SSystemInfo = NlEn("Systeeminformatie", "System Info");
const TSL SProblem = NlEn("Probleembeschrijving", "Problem Description");
const TSL SSend = NlEn("Verzenden...", "Send...");
const TSL SPrint = NlEn("Afdrukken...", "Print...");
const TSL SSaveAs = NlEn("Opslaan als...", "Save As...");
const TSL SClose = NlEn("Sluiten", "Close");
const TSL SPhone = NlEn("Tel.: ", "Phone: ");
const TSL SEmail = NlEn("E-mail: ", "E-mail: ");
const TSL SMacBox = NlEn("Netwerkadressen (MAC) van deze computer opnemen; zij identificeren de computer",
                         "Include the network (MAC) addresses of this computer; they identify it");
const TSL SProblemHint = NlEn("Beschrijf hier wat u deed, wat u verwachtte en wat er gebeurde.",
                              "Describe here what you did, what you expected and what happened.");
const TSL SPrintTitle = NlEn("Help Support Rapport", "Help Support Report");
const TSL SPrintFooter = NlEn("%DATE%@RPagina %PAGE%", "%DATE%@RPage %PAGE%");
const TSL SMailCaption = NlEn("Support e-mail verzenden", "Send Support E-Mail");
const TSL SOpenLocation = NlEn("Open locatie van huidig bestand in verkenner",
                               "Open location of current file in explorer");
// The first %s takes the file and the second the mail address; both versions must keep that order,
// because Fill goes by position.
const TSL SNoMailProgram = NlEn(
    "Er kon geen mailprogramma worden geopend. Het supportrapport is opgeslagen als \"%s\"; "
    "stuur dat bestand naar %s.",
    "No mail program could be opened. The support report has been saved as \"%s\"; "
    "please send that file to %s.");
const TSL SNoMailProgramUnsaved = NlEn("Er kon geen mailprogramma worden geopend.", "No mail program could be opened.");
// SMail1 to SMail6 end in a blank because ExplanationLines joins them directly into paragraphs.
const TSL SMail1 = NlEn("Dit rapport zal naar \"%s\" gezonden worden. ", "This support report will be sent to \"%s\". ");
const TSL SMail2 = NlEn("Als u de <OK> knop indrukt wordt uw default mail programma geopend ",
                        "If you press <OK> your default mail application will be opened ");
const TSL SMail3 = NlEn("met een nieuwe mail die de tekst van het rapport bevat. ",
                        "with a new mail containing the text of the support report. ");
const TSL SMail4 = NlEn("Als u het huidige bestand ook mee wilt sturen kunt u het hokje hieronder aanvinken. ",
                        "If you also want to send the current project file you can check the checkbox below. ");
const TSL SMail5 = NlEn("Dan wordt tevens de Windows verkenner geopend met de locatie van het huidige bestand. ",
                        "Then the Windows Explorer will also be opened with the file location. ");
const TSL SMail6 = NlEn("U kunt het bestand naar de mail slepen om het als aanhangsel mee te sturen. ",
                        "You can drag the file to the mail to send it as attachment. ");
const TSL SMail7 = NlEn("Druk op de <Verzenden> knop in uw mail programma om uw support vraag te versturen.",
                        "Press the <Send> button in your mail application to send your support request.");

// Replaces each %s in turn by the next value. The search goes on behind the inserted value, so a
// %s inside a value stays: "%s to %s" with "a%s" and "b" gives "a%s to b". Values without a place
// are ignored, and places without a value remain as they are.
std::string Fill(const std::string& text, const std::vector<std::string>& values)
{
    std::string out = text;
    std::size_t from = 0;
    for (const auto& v : values) {
        const auto at = out.find("%s", from);
        if (at == std::string::npos)
            break;
        out.replace(at, 2, v);
        from = at + v.size();
    }
    return out;
}

QFont ReportFont()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A size in pixels replaces the size the system font came with.
    f.setPixelSize(12);
    return f;
}

// Qt has two codes for the key: Key_Return for the main keyboard and Key_Enter for the keypad.
bool IsEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

// ---- TKSupportMailDlg -----------------------------------------------------------------------

TKSupportMailDlg::TKSupportMailDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("KSupportMailDlg");
    auto* layout = new QVBoxLayout(ClientPanel());
    memo_ = new QPlainTextEdit;
    memo_->setObjectName("SupportMemo");
    memo_->setReadOnly(true);
    memo_->setMinimumSize(394, 145);
    layout->addWidget(memo_);
    openLocation_ = new QCheckBox;
    openLocation_->setObjectName("OpenFileLocationCheckBox");
    layout->addWidget(openLocation_);
    // Stays disabled until FormShow knows from FileExists whether there is a file to show.
    openLocation_->setEnabled(false);
}

TKSupportMailDlg::~TKSupportMailDlg() = default;

void TKSupportMailDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    setWindowTitle(Q(UIText(SMailCaption)));
    openLocation_->setText(Q(UIText(SOpenLocation)));
}

// Gives three paragraphs with an empty line between them. The address goes into the %s of the
// first one.
std::vector<std::string> TKSupportMailDlg::ExplanationLines(const std::string& Address)
{
    return {Fill(UIText(SMail1) + UIText(SMail2) + UIText(SMail3), {Address}), "",
            UIText(SMail4) + UIText(SMail5) + UIText(SMail6), "", UIText(SMail7)};
}

// Takes Address, OpenLocation and FileExists over into the controls, so the caller must set them
// before the dialog is shown.
void TKSupportMailDlg::FormShow()
{
    TKDialog::FormShow();
    QStringList lines;
    for (const auto& l : ExplanationLines(Address))
        lines << Q(l);
    memo_->setPlainText(lines.join('\n'));
    openLocation_->setChecked(OpenLocation);
    openLocation_->setEnabled(FileExists);
}

void TKSupportMailDlg::FormClose()
{
    TKDialog::FormClose();
    // A tick counts only when the file exists, so the caller can test OpenLocation alone.
    OpenLocation = openLocation_->isChecked() && FileExists;
}

// ---- TKSupportDlg ---------------------------------------------------------------------------

TKSupportDlg::TKSupportDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("KSupportDlg");
    ArrowNavigation = false;  // Up and Down belong to the text pages
    SupportAddress = TKAboutDlg::SupportEmail();

    auto* layout = new QVBoxLayout(ClientPanel());
    auto* logo = new QWidget;
    logo->setObjectName("LogoPanel");
    auto* logoLayout = new QVBoxLayout(logo);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    logoLayout->setSpacing(2);
    company_ = new QLabel;
    company_->setObjectName("CompanyLabel");
    QFont bold = company_->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    company_->setFont(bold);
    address_ = new QLabel;
    address_->setObjectName("AdressLabel");
    phone_ = new QLabel;
    phone_->setObjectName("PhoneLabel");
    email_ = new QLabel;
    email_->setObjectName("EmailLabel");
    email_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* l : {company_, address_, phone_, email_})
        logoLayout->addWidget(l);
    layout->addWidget(logo);

    pages_ = new QTabWidget;
    pages_->setObjectName("SupportPageControl");
    auto* sysPage = new QWidget;
    sysPage->setObjectName("SystemTabSheet");
    auto* sysLayout = new QVBoxLayout(sysPage);
    sysInfo_ = new QPlainTextEdit;
    sysInfo_->setObjectName("SysInfoRichEdit");
    sysInfo_->setReadOnly(true);
    sysInfo_->setFont(ReportFont());
    // Long lines of the report stay whole and are reached by scrolling sideways.
    sysInfo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    sysInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sysLayout->addWidget(sysInfo_);
    macBox_ = new QCheckBox;
    macBox_->setObjectName("MacAddressCheckBox");
    sysLayout->addWidget(macBox_);
    // The report is built anew at each change of the box, so that the text shown, and with it what
    // is sent or saved, follows the choice.
    connect(macBox_, &QCheckBox::toggled, this, [this] { BuildSystemReport(); });
    // The tabs get their titles in SetLanguageTexts, which, like FormShow, goes by position: 0 is
    // the system page and 1 the problem page. Adding the pages in another order would mix them up.
    pages_->addTab(sysPage, QString());

    auto* problemPage = new QWidget;
    problemPage->setObjectName("ProblemTabSheet");
    auto* problemLayout = new QVBoxLayout(problemPage);
    problem_ = new QPlainTextEdit;
    problem_->setObjectName("ProblemRichEdit");
    problem_->setFont(ReportFont());
    problemLayout->addWidget(problem_);
    pages_->addTab(problemPage, QString());
    layout->addWidget(pages_, 1);

    auto* buttons = ButtonPanel()->layout();
    sendTo_ = new QPushButton;
    sendTo_->setObjectName("SendToButton");
    print_ = new QPushButton;
    print_->setObjectName("PrintButton");
    save_ = new QPushButton;
    save_->setObjectName("SaveButton");
    // Each button goes in at position 0 and pushes the earlier ones along, so inserting Save,
    // Print and Send gives Send, Print, Save. The stretch at position 3 then separates them from
    // the buttons the panel already had.
    if (auto* box = qobject_cast<QBoxLayout*>(buttons)) {
        box->insertWidget(0, save_);
        box->insertWidget(0, print_);
        box->insertWidget(0, sendTo_);
        box->insertStretch(3);
    } else if (buttons) {
        buttons->addWidget(sendTo_);
        buttons->addWidget(print_);
        buttons->addWidget(save_);
    }
    // Push buttons in a dialog are auto-default in Qt and would otherwise react to Enter when they
    // have the focus.
    for (QPushButton* b : {sendTo_, print_, save_})
        b->setAutoDefault(false);
    connect(sendTo_, &QPushButton::clicked, this, [this] { SendToButtonClick(); });
    connect(print_, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(save_, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    // Close does what Cancel does; one button says it.
    CancelButton()->hide();
    resize(640, 560);
}

TKSupportDlg::~TKSupportDlg() = default;

void TKSupportDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    setWindowTitle(Q(UIText(SCaption)));
    company_->setText(PYLORA_SUPPORT_COMPANY);
    QStringList address;
    // Only address lines with text are shown; when none has any, the label is hidden so that it
    // leaves no gap.
    for (const char* l : {PYLORA_SUPPORT_ADDRESS1, PYLORA_SUPPORT_ADDRESS2, PYLORA_SUPPORT_ADDRESS3})
        if (*l)
            address << QString::fromUtf8(l);
    address_->setText(address.join('\n'));
    address_->setVisible(!address.isEmpty());
    phone_->setText(Q(UIText(SPhone) + TKAboutDlg::SupportPhone()));
    email_->setText(Q(UIText(SEmail) + SupportAddress));
    pages_->setTabText(0, Q(UIText(SSystemInfo)));
    pages_->setTabText(1, Q(UIText(SProblem)));
    problem_->setPlaceholderText(Q(UIText(SProblemHint)));
    macBox_->setText(Q(UIText(SMacBox)));
    sendTo_->setText(Q(UIText(SSend)));
    print_->setText(Q(UIText(SPrint)));
    save_->setText(Q(UIText(SSaveAs)));
    // The dialog's OK button serves as Close here, as there is nothing to confirm.
    OkButton()->setText(Q(UIText(SClose)));
}

// Builds the report afresh each time the dialog is shown, so InputFileName and OnGetSupportFiles
// should be set before that. The system page is put at its start first, and then the problem page
// comes to the front with the focus, ready for typing.
void TKSupportDlg::FormShow()
{
    TKDialog::FormShow();
    BuildSystemReport();
    pages_->setCurrentIndex(0);
    sysInfo_->moveCursor(QTextCursor::Start);
    pages_->setCurrentIndex(1);
    problem_->setFocus();
    sendTo_->setEnabled(true);
}

bool TKSupportDlg::FormKeyDown(QKeyEvent* event)
{
    // Enter belongs to the text pages: the dialog's own Enter handling is skipped.
    if (IsEnter(event))
        return TKForm::FormKeyDown(event);
    return TKDialog::FormKeyDown(event);
}

// The key press has to take the same way past TKDialog as the key down, or Enter would still get
// the dialog's handling here.
bool TKSupportDlg::FormKeyPress(QKeyEvent* event)
{
    if (IsEnter(event))
        return TKForm::FormKeyPress(event);
    return TKDialog::FormKeyPress(event);
}

// Adds what only the window system knows: the screens, the printers and the Qt version. It appends
// to the lists in F and leaves the facts already there in place.
void TKSupportDlg::GatherWindowFacts(TKSupportFacts& F)
{
    for (QScreen* s : QGuiApplication::screens()) {
        F.Screens.push_back({s->name().toStdString(), s->geometry().width(), s->geometry().height(), s->depth(),
                             qRound(s->logicalDotsPerInchX()), qRound(s->logicalDotsPerInchY())});
    }
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    // Without a default printer F.DefaultPrinter stays as it was.
    if (!def.isNull()) {
        QPrinter printer(def, QPrinter::HighResolution);
        const QPageLayout page = printer.pageLayout();
        const QRectF full = page.fullRect(QPageLayout::Millimeter);
        // Both rectangles are in millimetres, and the printable one is measured from the edge of
        // the paper, so its left and top are the margins. On paper 210 wide with margins of 5 at
        // both sides the printable width is 200 and the left margin 5.
        const QRectF paint = page.paintRect(QPageLayout::Millimeter);
        TKSupportPrinter p;
        p.Name = def.printerName().toStdString();
        p.DpiX = printer.logicalDpiX();
        p.DpiY = printer.logicalDpiY();
        p.PaperWidth = full.width();
        p.PaperHeight = full.height();
        p.PrintableWidth = paint.width();
        p.PrintableHeight = paint.height();
        p.MarginLeft = paint.left();
        p.MarginTop = paint.top();
        p.Colour = printer.colorMode() == QPrinter::Color;
        // A list with a single mode offers no choice between one-sided and two-sided printing and
        // counts as no duplex.
        p.Duplex = def.supportedDuplexModes().size() > 1;
        F.DefaultPrinter = p;
    }
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        F.Printers.push_back(name.toStdString());
    // Put in front so that Qt leads the list. qVersion() is the version running, QT_VERSION_STR
    // the one the program was compiled with.
    F.SystemFiles.insert(F.SystemFiles.begin(), TKSupportFile{"Qt", qVersion(), QT_VERSION_STR});
}

// Gathers the facts, turns them into the lines of report_ and shows these on the system page. The
// wait cursor set at the start is an override and needs the matching restore at the end, so a
// return added in between must restore it too.
void TKSupportDlg::BuildSystemReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TKSupportFacts facts;
    // The box decides whether the network addresses are asked for at all, rather than being
    // removed from the text later.
    GatherSupportFacts(facts, {macBox_->isChecked(), InputFileName});
    // The callback is optional. It gives only file names, so the other two fields of each entry
    // are left empty here.
    if (OnGetSupportFiles) {
        std::vector<std::string> files;
        OnGetSupportFiles(files);
        for (const auto& f : files)
            facts.ProgramFiles.push_back({f, "", ""});
    }
    GatherWindowFacts(facts);
    // The member has the same name as the free function called next, which is why that call needs
    // the leading colons.
    report_.clear();
    ::BuildSystemReport(facts, report_);
    QStringList lines;
    for (const auto& l : report_)
        lines << Q(l);
    sysInfo_->setPlainText(lines.join('\n'));
    sysInfo_->moveCursor(QTextCursor::Start);
    QApplication::restoreOverrideCursor();
}

std::vector<std::string> TKSupportDlg::ProblemLines() const
{
    std::vector<std::string> lines;
    const QString text = problem_->toPlainText();
    // Splitting an empty text would give one empty line; returning here makes an untouched page
    // count as no lines. Empty lines inside a text are kept: "a", an empty line and "b" give three
    // entries.
    if (text.isEmpty())
        return lines;
    for (const QString& l : text.split('\n'))
        lines.push_back(l.toStdString());
    return lines;
}

// Opens both the mail address and the folder of the input file; false means that nothing could be
// opened.
bool TKSupportDlg::OpenUrl(const QUrl& url)
{
    return OpenUrlHook ? OpenUrlHook(url) : QDesktopServices::openUrl(url);
}

// Asks through the mail dialog, then opens a new mail holding the report and the problem text. If
// that fails, the same content is saved to a file and the user is told which file to send and to
// what address.
void TKSupportDlg::SendToButtonClick()
{
    TKSupportMailDlg mail(this);
    std::error_code ec;
    mail.OpenLocation = false;
    // The error code keeps a path that cannot be examined from throwing; the file then counts as
    // missing.
    mail.FileExists = !InputFileName.empty() && std::filesystem::exists(InputFileName, ec);
    mail.Address = SupportAddress;
    int result = mrCancel;
    // The hook stands in for exec, so FormShow is called by hand to fill the controls before the
    // hook looks at them.
    if (MailDialogHook) {
        mail.FormShow();
        result = MailDialogHook(mail);
    } else {
        result = mail.exec();
    }
    // Closing through OK or Cancel ends the modal loop without a close event: take the choice here.
    mail.FormClose();
    if (result != mrOk)
        return;

    const std::vector<std::string> body = SupportMailBody(report_, ProblemLines());
    const std::string url = BuildSupportMailUrl(SupportAddress, SupportMailSubject(), body);
    // The address is percent-encoded already: taken as it stands, never through a command line.
    if (!OpenUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode))) {
        // No mail program: the report is kept in the documents folder and the user told where.
        std::string folder = GetPersonalFolder();
        // The temporary directory is used when no personal folder is known.
        if (folder.empty())
            folder = GetTempDirectory();
        const std::string file = (std::filesystem::path(folder) / (SupportReportFileName() + ".txt")).string();
        try {
            SaveSupportReport(file, report_, ProblemLines());
            ShowMessageDialog(Fill(UIText(SNoMailProgram), {file, SupportAddress}), TMsgDlgType::mtWarning, mbOK);
        } catch (const ESupportReportWriteError& e) {
            ShowMessageDialog(UIText(SNoMailProgramUnsaved) + "\n" + e.Message(), TMsgDlgType::mtError, mbOK);
        }
        // Without a mail there is nothing to drag the file into, so the folder is not opened.
        return;
    }
    if (mail.OpenLocation) {
        // The folder of the input file, a little later so that it opens beside the new mail.
        const QUrl folder = QUrl::fromLocalFile(QFileInfo(Q(InputFileName)).absolutePath());
        // With this dialog as its context the timer drops the call if the dialog is destroyed
        // within the delay. The folder is captured by value because the local variable is gone by
        // then.
        QTimer::singleShot(LocationDelay, this, [this, folder] { OpenUrl(folder); });
    }
}

void TKSupportDlg::PrintButtonClick()
{
    // The lines to print are built from the problem text as it stands now; report_ is not passed
    // along.
    std::vector<std::string> lines;
    BuildRequestText(ProblemLines(), lines);
    const std::string title = UIText(SPrintTitle);
    if (PrintHook) {
        PrintHook(lines, title);
        return;
    }
    // The plain-text page printer, with the header and footer of the support report in the
    // output language and the page layout of the reports.
    TKPrintReport& pr = GlobalPrintReport();
    // The report object is reached by reference and keeps what is set on it, so header, footer and
    // title are set again before each print.
    ConfigureSupportPrint(pr);
    pr.PrintTitle = title;
    try {
        pr.Print(this, lines);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TKSupportDlg::ConfigureSupportPrint(TKPrintReport& pr)
{
    pr.HeaderText = "%PROGRAM%@R%COMPANY%";
    pr.FooterText = OutputText(SPrintFooter);
    pr.RuleUnderHeader = true;
    pr.RuleAboveFooter = true;
    pr.UsePrintDialog = true;
    // Without project settings the orientation and the margins stay as the report object has them.
    if (HasProjectSettings()) {
        const TKProjectSettings& ps = ProjectSettings();
        pr.Orientation = ps.GetPageOrientation(2);
        pr.MarginLeft = ps.GetPageMarginLeft(2);
        pr.MarginRight = ps.GetPageMarginRight(2);
        pr.MarginTop = ps.GetPageMarginTop(2);
        pr.MarginBottom = ps.GetPageMarginBottom(2);
    }
}

// Asks for a file name, completes it, asks before replacing a file and then writes the report with
// the problem text. Cancelling at either question leaves everything as it was.
void TKSupportDlg::SaveButtonClick()
{
    const std::string proposed = SupportReportFileName() + ".txt";
    std::string file;
    if (SaveFileNameHook) {
        file = SaveFileNameHook(proposed);
    } else {
        // The file dialog does not ask about overwriting, because the name can still change below;
        // ConfirmReplaceFile asks about the final one.
        file = QFileDialog::getSaveFileName(this, QString(), Q(proposed), "Text files (*.txt);;All files (*)",
                                            nullptr, QFileDialog::DontConfirmOverwrite)
                   .toStdString();
    }
    if (file.empty())
        return;
    // Only a name without an extension is completed: "report" becomes "report.txt", while
    // "report.log" stays.
    if (std::filesystem::path(file).extension().empty())
        file += ".txt";
    if (!ConfirmReplaceFile(file))
        return;
    try {
        SaveSupportReport(file, report_, ProblemLines());
    } catch (const ESupportReportWriteError& e) {
        ShowMessageDialog(e.Message(), TMsgDlgType::mtError, mbOK);
    }
}
