/*
 * Lays plain text out on a QPrinter, sheet by sheet, between a header and a footer. Print takes
 * the shared printer, runs the dialog or its hook and hands over to PrintOn, which turns
 * millimetre margins into device units, wraps the lines and draws them. For each sheet StartPage
 * sets topPos_ and bottomPos_, then the header and footer narrow that span, so the body loop reads
 * its limits after StartPage. Header and footer texts are split into parts first; their codes are
 * expanded afterwards, with PageNumber as it stands then.
 */
#include "MKPrintReport.h"

#include <cmath>
#include <ctime>
#include <memory>

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "MKCompanyData.h"
#include "MKFrameUIStrings.h"
#include "MKNumbers.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "MKReportDate.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"
#include "UIPrintDialog.h"

std::function<bool(QPrinter&)> TKPrintReport::PrintDialogHook;

namespace {

constexpr double kInchPerMM = 0.039370079;
std::unique_ptr<TKPrintReport> gPrintReport;

std::string Trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Both texts come from one clock reading, so a date and time taken together cannot straddle
// midnight.
void LocalDateTime(std::string& date, std::string& time)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buffer[32];
    date = ReportShortDate(tm);
    std::strftime(buffer, sizeof buffer, "%H:%M:%S", &tm);
    time = buffer;
}

} // namespace

TKPrintReport::TKPrintReport()
    : BodyFont(QStringLiteral("Liberation Mono"), 9), HeaderFont(QStringLiteral("Liberation Sans"), 10),
      FooterFont(QStringLiteral("Liberation Sans"), 10)
{
    BodyFont.setStyleHint(QFont::Monospace);
    HeaderFont.setStyleHint(QFont::SansSerif);
    FooterFont.setStyleHint(QFont::SansSerif);
}

// The offset comes off after rounding: 30 mm at 600 dpi is 708.66, so 709, and an offset of 100
// leaves 609. A margin smaller than the offset turns negative.
int TKPrintReport::MarginToDevice(double mm, double dpi, int offset)
{
    return static_cast<int>(std::lround(mm * kInchPerMM * dpi)) - offset;
}

// In "Block A@CPage %PAGE%@R%DATE%" the markers are at 7 and 20, so Left is "Block A", Centre
// takes 20 - 7 - 2 = 11 characters, "Page %PAGE%", and Right is "%DATE%". Without markers the
// whole text is Left, as both finds give npos.
TKAlignedParts TKPrintReport::SplitAlignment(const std::string& text)
{
    TKAlignedParts parts;
    const auto c = text.find("@C");
    const auto r = text.find("@R");
    const auto firstMarker = std::min(c, r);
    parts.Left = text.substr(0, firstMarker);
    if (r != std::string::npos) parts.Right = text.substr(r + 2);
    if (c != std::string::npos) {
        const auto end = (r != std::string::npos && r > c) ? r : std::string::npos;
        parts.Centre = text.substr(c + 2, end == std::string::npos ? std::string::npos : end - c - 2);
    }
    return parts;
}

std::string TKPrintReport::ReplaceAll(const std::string& text, const std::string& code, const std::string& value)
{
    // An empty code would match at the same place for ever, as from would not advance.
    if (code.empty()) return text;
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(code, from);
        if (at == std::string::npos) break;
        out.append(text, from, at - from).append(value);
        from = at + code.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Codes are replaced one after another, so a code inside an earlier value is expanded too: a
// program name holding "%PAGE%" shows the page number. The company text comes last, so codes
// inside it stay as they are.
std::string TKPrintReport::ExpandCodes(const std::string& text) const
{
    std::string program = ProgramText;
    if (program.empty() && HasVersionInfo())
        program = VersionInfo().GetProductName() + " " + VersionInfo().GetMajorMinorText();
    std::string date = DateText, time = TimeText;
    if (date.empty() || time.empty()) {
        std::string d, t;
        LocalDateTime(d, t);
        if (date.empty()) date = d;
        if (time.empty()) time = t;
    }
    std::string reportDate = ReportDateText;
    if (reportDate.empty()) reportDate = HasProjectSettings() ? ProjectSettings().GetDateText() : date;
    std::string company = CompanyText;
    if (company.empty() && HasCompanyData()) {
        company = CompanyData().Name1;
        if (!Trimmed(CompanyData().Name2).empty()) company += " " + CompanyData().Name2;
    }
    std::string s = text;
    s = ReplaceAll(s, "%PROGRAM%", program);
    s = ReplaceAll(s, "%PAGE%", std::to_string(PageNumber));
    s = ReplaceAll(s, "%DATE%", date);
    s = ReplaceAll(s, "%REPORTDATE%", reportDate);
    s = ReplaceAll(s, "%TIME%", time);
    s = ReplaceAll(s, "%COMPANY%", company);
    // Any run of two or more "@" becomes one.
    while (s.find("@@") != std::string::npos)
        s = ReplaceAll(s, "@@", "@");
    // One pass turns "@@@@" into "@@", hence the loop. It works on the expanded text, so a doubled
    // "@" in a company name shrinks as well.
    return s;
}

bool TKPrintReport::Print(QWidget* sender, const std::vector<std::string>& lines)
{
    // The program's one printer, as framed drawings print on it; its orientation comes back
    // afterwards.
    QPrinter& printer = TKPrinterHelper::Printer();
    const int savedOrientation = TKPrinterHelper::GetOrientation();
    TKPrinterHelper::SetOrientation(Orientation);
    // Made before the PDF target, so it is destroyed after it, also when an exception passes.
    // Caller stays null until the dialog is over; a cancelled print therefore puts back just the
    // orientation.
    struct TRestore {
        int Orientation;
        QWidget* Caller = nullptr;
        ~TRestore()
        {
            TKPrinterHelper::SetOrientation(Orientation);
            if (Caller) {
                Caller->setEnabled(true);
                Caller->setFocus();
            }
        }
    } restore{savedOrientation};
    if (UsePrintDialog) {
        bool ok = false;
        if (PrintDialogHook) {
            ok = PrintDialogHook(printer);
        } else {
            // The program's print dialog, as for drawings and the report: a printer, or a PDF file
            // named after the window, which is not replaced without asking.
            TUIPrintDialog dialog;
            dialog.DrawingOptionsVisible = false;
            dialog.ProposedFileName = DrawingPdfFileName(sender ? sender->windowTitle().toStdString() : PrintTitle);
            ok = dialog.Execute(sender);
        }
        if (!ok) return false;
    } else if (PrintDialogHook && !PrintDialogHook(printer)) {
        // The hook is asked even when no dialog is wanted, and can cancel here too.
        return false;
    }
    restore.Caller = sender ? sender->window() : nullptr;
    if (restore.Caller) restore.Caller->setEnabled(false);
    printer.setDocName(Q(PrintTitle));
    TKPdfPrintTarget target(printer);
    PrintOn(printer, lines);
    target.Commit();
    return true;
}

// With a fixed-pitch font and room for 7 characters, "abc def ghi" gives fit 7. The search for a
// blank starts at index 7, the first character that does not fit, and finds one there: "abc def"
// and "ghi", the blank dropped. An empty line yields one empty piece and so keeps its row; a width
// of 0 or less turns wrapping off.
std::vector<std::string> TKPrintReport::WrapLine(const std::string& line, const QFontMetrics& metrics, int width)
{
    std::vector<std::string> pieces;
    QString rest = Q(line);
    while (width > 0 && metrics.horizontalAdvance(rest) > width) {
        // Starting at 1 makes each round consume something, so the loop ends even when no
        // character fits.
        int fit = 1;
        while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= width) ++fit;
        // After the last blank that fits; a word wider than the line is cut where it must be.
        const int blank = rest.lastIndexOf(' ', fit);
        const int cut = blank > 0 ? blank : fit;
        pieces.push_back(rest.left(cut).toStdString());
        rest = rest.mid(blank > 0 ? cut + 1 : cut);
    }
    pieces.push_back(rest.toStdString());
    return pieces;
}

int TKPrintReport::PrintOn(QPrinter& printer, const std::vector<std::string>& lines)
{
    Drawn.clear();
    // Set before the layout is read, as the sheet's width and height swap with it.
    printer.setPageOrientation(Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const double rx = printer.resolution();
    const double ry = printer.resolution();
    dpiY_ = ry;
    // The unprintable offsets: where the printable area starts on the paper.
    const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    // For a printer in full-page mode Qt's paint rectangle is the whole sheet, so both offsets are
    // 0.
    const int ox = paint.left() - paper.left();
    const int oy = paint.top() - paper.top();
    left_ = MarginToDevice(MarginLeft, rx, ox);
    right_ = MarginToDevice(MarginRight, rx, ox);
    top_ = MarginToDevice(MarginTop, ry, oy);
    bottom_ = MarginToDevice(MarginBottom, ry, oy);
    QPainter p;
    auto failed = [&printer] {
        const std::string name = printer.printerName().isEmpty() ? printer.outputFileName().toStdString()
                                                                 : printer.printerName().toStdString();
        return EKFrameFormError(FormatPoint(UIText(SKFrPrintFailed), {name}));
    };
    if (!p.begin(&printer)) throw failed();
    bodyWidth_ = paint.width() - left_ - right_;
    bodyHeight_ = paint.height() - top_ - bottom_;
    p.setFont(BodyFont);
    const QFontMetrics metrics(BodyFont, &printer);
    lineHeight_ = std::max(1, metrics.boundingRect(QStringLiteral("Xq90")).height());
    PageNumber = 1;
    StartPage(p);
    int y = topPos_;
    // Every line wraps at the body's width; a new sheet begins only for a line that needs one, so
    // a text that fills its last page exactly gets no empty sheet after it.
    for (const std::string& line : lines)
        for (const std::string& piece : WrapLine(line, metrics, bodyWidth_)) {
            if (y + lineHeight_ > bottomPos_ && y > topPos_) {
                // Raised before StartPage, whose header and footer may print the number.
                ++PageNumber;
                if (!printer.newPage()) {
                    p.end();
                    throw failed();
                }
                StartPage(p);
                y = topPos_;
            }
            DrawText(p, left_, y + metrics.ascent(), piece);
            y += lineHeight_;
        }
    if (!p.end()) throw failed();
    return PageNumber;
}

void TKPrintReport::StartPage(QPainter& p)
{
    topPos_ = top_;
    bottomPos_ = top_ + bodyHeight_;
    PrintHeader(p);
    PrintFooter(p);
    p.setFont(BodyFont);
}

void TKPrintReport::DrawText(QPainter& p, int x, int baseline, const std::string& text)
{
    p.drawText(x, baseline, Q(text));
    Drawn.push_back({PageNumber, x, baseline, text});
}

// Positions refer to the body, not the sheet: with left_ 709, bodyWidth_ 4000 and a text 600 wide,
// the centre part starts at 709 + 1700 = 2409 and the right one at 4109. Nothing wraps here, so
// long parts can overlap.
void TKPrintReport::DrawParts(QPainter& p, const TKAlignedParts& parts, int y, int)
{
    const QFontMetrics fm(p.font(), p.device());
    const int baseline = y + fm.ascent();
    const std::string left = ExpandCodes(parts.Left);
    const std::string centre = ExpandCodes(parts.Centre);
    const std::string right = ExpandCodes(parts.Right);
    if (!left.empty()) DrawText(p, left_, baseline, left);
    if (!centre.empty())
        DrawText(p, left_ + (bodyWidth_ - fm.horizontalAdvance(Q(centre))) / 2, baseline, centre);
    if (!right.empty()) DrawText(p, left_ + bodyWidth_ - fm.horizontalAdvance(Q(right)), baseline, right);
}

// A blank header prints nothing, not even its rule, and leaves topPos_ at the margin.
void TKPrintReport::PrintHeader(QPainter& p)
{
    if (Trimmed(HeaderText).empty()) return;
    p.setFont(HeaderFont);
    const int h = QFontMetrics(HeaderFont, p.device()).boundingRect(QStringLiteral("Xq90")).height();
    DrawParts(p, SplitAlignment(HeaderText), topPos_, h);
    topPos_ += h;
    if (RuleUnderHeader) {
        p.drawLine(left_, topPos_, left_ + bodyWidth_, topPos_);
        topPos_ += static_cast<int>(std::lround(2.0 * kInchPerMM * dpiY_));
    }
}

// Works upwards. From bottomPos_ 6000 with h 100 at 600 dpi, the text row starts at 5900, the rule
// lies 2 mm (47 units) higher at 5853, and one more row stays free, so the body ends at 5753. With
// neither text nor rule one row is still taken: 5900.
void TKPrintReport::PrintFooter(QPainter& p)
{
    p.setFont(FooterFont);
    const int h = QFontMetrics(FooterFont, p.device()).boundingRect(QStringLiteral("Xq90")).height();
    bottomPos_ -= h;
    bool printed = false;
    if (!Trimmed(FooterText).empty()) {
        DrawParts(p, SplitAlignment(FooterText), bottomPos_, h);
        printed = true;
    }
    if (RuleAboveFooter) {
        bottomPos_ -= static_cast<int>(std::lround(2.0 * kInchPerMM * dpiY_));
        p.drawLine(left_, bottomPos_, left_ + bodyWidth_, bottomPos_);
        printed = true;
    }
    if (printed) bottomPos_ -= h;
}

TKPrintReport& GlobalPrintReport()
{
    if (!gPrintReport) gPrintReport = std::make_unique<TKPrintReport>();
    return *gPrintReport;
}

// References from GlobalPrintReport dangle after this; its next call makes a new instance with
// default settings.
void FreeGlobalPrintReport()
{
    gPrintReport.reset();
}
