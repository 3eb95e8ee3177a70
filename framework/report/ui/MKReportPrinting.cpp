#include "MKReportPrinting.h"

#include <algorithm>
#include <new>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "MKLanguage.h"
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

} // namespace

int PrintReport(const TReportPages& report, QPrinter& printer, const TKPrintRange& range,
                const std::function<void(int printedNumber)>& OnPage)
{
    const int count = static_cast<int>(report.Pages.size());
    const int from = std::max(1, range.FromPage);
    const int to = std::min(count, range.ToPage);
    const int copies = std::max(1, range.Copies);
    if (from > to || !(report.PageWidth > 0) || !(report.PageHeight > 0)) return 0;

    const bool landscape = report.PageWidth > report.PageHeight;
    const QSizeF portrait(std::min(report.PageWidth, report.PageHeight),
                          std::max(report.PageWidth, report.PageHeight));
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF()));
    printer.setFullPage(true);
    if (!report.Title.empty()) printer.setDocName(QString::fromStdString(report.Title));
    // Copies the printer makes itself; otherwise (a PDF file, a printer without the feature)
    // every copy is printed in turn.
    int passes = copies;
    printer.setCopyCount(copies);
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.supportsMultipleCopies() &&
        printer.copyCount() == copies)
        passes = 1;
    else
        printer.setCopyCount(1);

    TKReportPagePainter pages(report);
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    int printed = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (int page = from; page <= to; ++page) {
            if (OnPage) OnPage(report.Pages[static_cast<size_t>(page - 1)].PageNumber);
            if (printed > 0) printer.newPage();
            const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
            pages.Paint(painter, static_cast<size_t>(page - 1), QRectF(0, 0, paper.width(), paper.height()));
            ++printed;
        }
    }
    painter.end();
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
    if (dialog.FromPage > 0)
        range = PrintRangeFromPrintedNumbers(report, dialog.FromPage, std::max(dialog.FromPage, dialog.ToPage),
                                             range.Copies);
    // A PDF file is written beside the old one and replaces it only when complete.
    TKPdfPrintTarget target(printer);
    if (PrintReport(report, printer, range, OnPage) > 0) target.Commit();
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

void SetClipboardBufferFactory(std::function<QByteArray(const std::string&)> factory)
{
    BufferFactory() = std::move(factory);
}
