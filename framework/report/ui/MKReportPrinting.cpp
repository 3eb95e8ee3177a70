#include "MKReportPrinting.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKPrinterHelper.h"
#include "MKReportErrors.h"
#include "MKReportPagePositions.h"
#include "MKReportPainter.h"
#include "MKReportRtf.h"
#include "MKReportStrings.h"
#include "UIPrintDialog.h"

namespace {

std::function<QByteArray(const std::string&)>& BufferFactory()
{
    static std::function<QByteArray(const std::string&)> factory;
    return factory;
}

QByteArray MakeBuffer(const std::string& rtf)
{
    if (BufferFactory()) return BufferFactory()(rtf);
    return QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size()));
}

// Prints the pages of the range as the layout hands them over; begins the printing with the
// first page of the range.
class TPrintSink : public TReportPageSink {
public:
    // Thrown when the printer cannot begin, and after the last page of the range.
    struct TCannotBegin {};
    struct TRangeDone {};

    TPrintSink(QPrinter& printer, QPainter& painter, const TKPrintRange& range,
               const std::function<void(int)>& OnPage, int& printed)
        : printer_(printer), painter_(painter), range_(range), onPage_(OnPage), printed_(printed)
    {
    }

    void AddPage(const TReportPages& report, const TReportPage& page) override
    {
        ++position_;
        if (PastRange(page)) throw TRangeDone{};
        if (!InRange(page)) return;
        if (!painter_.isActive()) Begin(report);
        // Each pass lays the report out into a list of its own.
        if (!pages_ || &pages_->Report() != &report) pages_ = std::make_unique<TKReportPagePainter>(report);
        if (onPage_) onPage_(page.PageNumber);
        if (printed_ > 0) printer_.newPage();
        const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
        pages_->Paint(painter_, page, QRectF(0, 0, paper.width(), paper.height()));
        pages_->ReleasePictures();
        ++printed_;
        if (range_.PrintedNumbers && page.PageNumber == range_.ToPage) lastTaken_ = true;
    }

private:
    bool InRange(const TReportPage& page) const
    {
        if (!range_.PrintedNumbers) return position_ >= std::max(1, range_.FromPage) && position_ <= LastPosition();
        // The first page that carries the last number ends the range (numbers held at the largest
        // an int holds repeat).
        return page.PageNumber >= range_.FromPage && page.PageNumber <= range_.ToPage && !lastTaken_;
    }
    bool PastRange(const TReportPage& page) const
    {
        if (!range_.PrintedNumbers) return position_ > LastPosition();
        return page.PageNumber > range_.ToPage || lastTaken_;
    }
    int LastPosition() const
    {
        return range_.ToPage >= kPrintToLastPage ? std::numeric_limits<int>::max() : range_.ToPage;
    }
    void Begin(const TReportPages& report)
    {
        if (!(report.PageWidth > 0) || !(report.PageHeight > 0)) throw TCannotBegin{};
        const bool landscape = report.PageWidth > report.PageHeight;
        const QSizeF portrait(std::min(report.PageWidth, report.PageHeight),
                              std::max(report.PageWidth, report.PageHeight));
        printer_.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                           QMarginsF()));
        printer_.setFullPage(true);
        if (!report.Title.empty()) printer_.setDocName(QString::fromStdString(report.Title));
        if (!painter_.begin(&printer_)) throw TCannotBegin{};
    }

    QPrinter& printer_;
    QPainter& painter_;
    const TKPrintRange& range_;
    const std::function<void(int)>& onPage_;
    int& printed_;
    std::unique_ptr<TKReportPagePainter> pages_;
    int position_ = 0;
    bool lastTaken_ = false;
};

} // namespace

TReportPageSource PageSourceOf(const TReportPages& report)
{
    return [&report](TReportPageSink& sink) {
        for (const TReportPage& page : report.Pages)
            sink.AddPage(report, page);
        TReportPages outline = report;
        outline.Pages.clear();
        return outline;
    };
}

int PrintReport(const TReportPages& report, QPrinter& printer, const TKPrintRange& range,
                const std::function<void(int printedNumber)>& OnPage)
{
    return PrintReport(PageSourceOf(report), printer, range, OnPage);
}

int PrintReport(const TReportPageSource& layOut, QPrinter& printer, const TKPrintRange& range,
                const std::function<void(int printedNumber)>& OnPage)
{
    const int copies = std::max(1, range.Copies);
    const int last = range.PrintedNumbers || range.ToPage < kPrintToLastPage ? range.ToPage
                                                                             : std::numeric_limits<int>::max();
    if ((range.PrintedNumbers ? range.FromPage : std::max(1, range.FromPage)) > last) return 0;
    // Copies the printer makes itself; otherwise (a PDF file, a printer without the feature)
    // every copy is laid out and printed in turn.
    int passes = copies;
    printer.setCopyCount(copies);
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.supportsMultipleCopies() &&
        printer.copyCount() == copies)
        passes = 1;
    else
        printer.setCopyCount(1);

    QPainter painter;
    int printed = 0;
    try {
        for (int pass = 0; pass < passes; ++pass) {
            TPrintSink sink(printer, painter, range, OnPage, printed);
            try {
                layOut(sink);
            } catch (const TPrintSink::TRangeDone&) {
            }
            if (printed == 0) break; // the range holds no page
        }
    } catch (const TPrintSink::TCannotBegin&) {
        return 0;
    }
    if (painter.isActive()) painter.end();
    return printed / passes * copies;
}

TKPrintRange PrintRangeFromPrintedNumbers(const TReportPages& report, int fromNumber, int toNumber, int copies)
{
    TKPrintRange range;
    range.Copies = copies;
    const int count = static_cast<int>(report.Pages.size());
    if (count == 0 || fromNumber > PrintedPageNumberAt(report, count) ||
        toNumber < PrintedPageNumberAt(report, 1) || fromNumber > toNumber) {
        range.FromPage = 1;
        range.ToPage = 0;
        return range;
    }
    range.FromPage = PagePositionOfNumber(report, fromNumber);
    range.ToPage = PagePositionOfNumber(report, toNumber);
    return range;
}

bool PrintReportWithDialog(const TReportPages& report, QPrinter& printer, QWidget* parent,
                           const std::function<void(int printedNumber)>& OnPage, const std::string& pdfFileName)
{
    return PrintReportWithDialog(PageSourceOf(report), printer, parent, OnPage, pdfFileName);
}

bool PrintReportWithDialog(const TReportPageSource& layOut, QPrinter& printer, QWidget* parent,
                           const std::function<void(int printedNumber)>& OnPage, const std::string& pdfFileName)
{
    // The program's print dialog on this printer: an installed printer or, where there is none
    // (or the user ticks "Print to file"), a PDF file, which is not replaced without asking.
    struct TCurrentPrinter {
        QPrinter* Previous;
        explicit TCurrentPrinter(QPrinter& p) : Previous(TKPrinterHelper::SetPrinter(&p)) {}
        ~TCurrentPrinter() { TKPrinterHelper::SetPrinter(Previous); }
        TCurrentPrinter(const TCurrentPrinter&) = delete;
        TCurrentPrinter& operator=(const TCurrentPrinter&) = delete;
    } current(printer);
    TUIPrintDialog dialog;
    dialog.DrawingOptionsVisible = false;
    dialog.ProposedFileName = pdfFileName;
    if (!dialog.Execute(parent)) return false;
    TKPrintRange range;
    range.Copies = std::max(1, dialog.Copies);
    // The user types the numbers printed on the pages.
    if (dialog.FromPage > 0) {
        range.PrintedNumbers = true;
        range.FromPage = dialog.FromPage;
        range.ToPage = std::max(dialog.FromPage, dialog.ToPage);
    }
    // A PDF file is written beside the old one and replaces it only when complete.
    TKPdfPrintTarget target(printer);
    if (PrintReport(layOut, printer, range, OnPage) > 0) target.Commit();
    return true;
}

void CopyRtfToClipboard(const std::string& rtf, QClipboard* clipboard)
{
    if (!clipboard) clipboard = QGuiApplication::clipboard();
    if (!clipboard) throw EReportError("The clipboard is not available");
    auto data = std::make_unique<QMimeData>();
    try {
        const QByteArray bytes = MakeBuffer(rtf);
        if (bytes.size() != static_cast<qsizetype>(rtf.size())) throw std::bad_alloc();
        data->setData(QString::fromLatin1(kRtfMimeType), bytes);
        data->setData(QString::fromLatin1(kRtfMimeTypeAlt), bytes);
    } catch (const std::bad_alloc&) {
        throw EReportError(ReportStringTable(kRsClipboardMemory, GetInterfaceLanguage()));
    }
    clipboard->setMimeData(data.release()); // the clipboard takes the data over
}

void CopyReportToClipboard(const TReportPages& report, QClipboard* clipboard)
{
    // The RTF output never carries the page decoration.
    CopyRtfToClipboard(RenderReportRtf(report), clipboard);
}

void CopyReportToClipboard(const TReportPageSource& layOut, QClipboard* clipboard, std::size_t limit)
{
    // The RTF grows page by page; a report too large for the clipboard stops at the page that
    // passes the limit.
    class TLimitedRtf : public TReportPageSink {
    public:
        explicit TLimitedRtf(std::size_t limit) : limit_(limit) {}
        void AddPage(const TReportPages& report, const TReportPage& page) override
        {
            Rtf.AddPage(report, page);
            if (Rtf.Size() > limit_)
                throw EReportError(FormatPoint(
                    UIText(TSL{"Het rapport is te groot voor het klembord (meer dan %s MB). Exporteer het naar een "
                               "RTF-bestand.",
                               "The report is too large for the clipboard (more than %s MB). Export it to an RTF "
                               "file instead.",
                               "The report is too large for the clipboard (more than %s MB). Export it to an RTF "
                               "file instead.",
                               "Le rapport est trop grand pour le presse-papiers (plus de %s Mo). Exportez-le "
                               "dans un fichier RTF.",
                               "The report is too large for the clipboard (more than %s MB). Export it to an RTF "
                               "file instead."}),
                    {std::to_string(limit_ >> 20)}));
        }
        TKReportRtfStream Rtf;

    private:
        std::size_t limit_;
    } sink(limit);
    const TReportPages report = layOut(sink);
    CopyRtfToClipboard(sink.Rtf.Finish(report), clipboard);
}

void CopyReportToClipboard(const TReportPageSource& layOut, QClipboard* clipboard)
{
    CopyReportToClipboard(layOut, clipboard, kClipboardRtfLimit);
}

void SetClipboardBufferFactory(std::function<QByteArray(const std::string&)> factory)
{
    BufferFactory() = std::move(factory);
}
