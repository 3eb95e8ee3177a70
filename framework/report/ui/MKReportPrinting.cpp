#include "MKReportPrinting.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "MKFrameUIStrings.h"
#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKPrinterHelper.h"
#include "MKReportErrors.h"
#include "MKReportPagePositions.h"
#include "MKReportPainter.h"
#include "MKReportPdf.h"
#include "MKReportRtf.h"
#include "MKReportStrings.h"
#include "MKTempFiles.h"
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

// Where the pages of a print go: the printer's painter, or the PDF file of a printer that writes
// one. Begin comes before the first page of the range.
class TPrintOutput {
public:
    // Thrown when the output cannot begin.
    struct TCannotBegin {};
    virtual ~TPrintOutput() = default;
    virtual bool Begun() const = 0;
    virtual void Begin(const TReportPages& report) = 0;
    virtual void Page(const TReportPages& report, const TReportPage& page, bool first) = 0;
    // After the last pass; nothing when nothing was begun.
    virtual void End() = 0;
};

// The printer's page size and orientation from the report; each page fills the paper.
void SetUpPrinterForReport(QPrinter& printer, const TReportPages& report)
{
    if (!(report.PageWidth > 0) || !(report.PageHeight > 0)) throw TPrintOutput::TCannotBegin{};
    const bool landscape = report.PageWidth > report.PageHeight;
    const QSizeF portrait(std::min(report.PageWidth, report.PageHeight), std::max(report.PageWidth, report.PageHeight));
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
    if (!report.Title.empty()) printer.setDocName(QString::fromStdString(report.Title));
}

class TPainterOutput : public TPrintOutput {
public:
    explicit TPainterOutput(QPrinter& printer) : printer_(printer) {}
    bool Begun() const override { return painter_.isActive(); }
    void Begin(const TReportPages& report) override
    {
        SetUpPrinterForReport(printer_, report);
        if (!painter_.begin(&printer_)) throw TCannotBegin{};
    }
    void Page(const TReportPages& report, const TReportPage& page, bool first) override
    {
        // Each pass lays the report out into a list of its own.
        if (!pages_ || &pages_->Report() != &report) pages_ = std::make_unique<TKReportPagePainter>(report);
        if (!first) printer_.newPage();
        const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
        pages_->Paint(painter_, page, QRectF(0, 0, paper.width(), paper.height()));
        pages_->ReleasePictures();
    }
    void End() override
    {
        if (painter_.isActive()) painter_.end();
    }

private:
    QPrinter& printer_;
    QPainter painter_;
    std::unique_ptr<TKReportPagePainter> pages_;
};

// A printer that writes a PDF file (no printer installed, or "Print to file") gets the file the
// report's own PDF writer makes, as the export does: the same pages, at a fraction of the time
// the printer's drawing takes. The file is the printer's output file (when printed through the
// dialog, the locked part-file that replaces the chosen file once complete); it is made at the
// first page of the range, so that a range without pages leaves no file.
class TPdfFileOutput : public TPrintOutput {
public:
    TPdfFileOutput(QPrinter& printer, const TKPdfExportSettings& settings)
        : printer_(printer), settings_(settings), path_(printer.outputFileName().toStdString())
    {
    }
    ~TPdfFileOutput() override
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Begun() const override { return stream_ != nullptr; }
    void Begin(const TReportPages& report) override
    {
        SetUpPrinterForReport(printer_, report);
        fd_ = OpenPartFile(path_);
        if (fd_ < 0) Failed();
        title_ = report.Title;
        stream_ = std::make_unique<TKReportPdfStream>(settings_, [this](std::string_view bytes) { Write(bytes); });
    }
    void Page(const TReportPages& report, const TReportPage& page, bool) override
    {
        stream_->AddPage(report, page);
    }
    void End() override
    {
        if (!stream_) return;
        TReportPages outline;
        outline.Title = title_;
        stream_->Finish(outline);
        Flush();
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) Failed();
    }

private:
    void Write(std::string_view bytes)
    {
        if (buffer_.size() + bytes.size() > kBuffer) Flush();
        if (bytes.size() >= kBuffer)
            WriteAll(bytes);
        else
            buffer_.append(bytes);
    }
    void Flush()
    {
        WriteAll(buffer_);
        buffer_.clear();
    }
    void WriteAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Failed();
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    [[noreturn]] void Failed() const
    {
        const std::string reason = std::strerror(errno);
        throw EKFrameFormError(FormatPoint(UIText(SKFrNotWritten), {TKPdfPrintTarget::ChosenFileName(path_)}) +
                               "\n" + reason);
    }

    static constexpr std::size_t kBuffer = 1u << 20;
    QPrinter& printer_;
    const TKPdfExportSettings& settings_;
    std::string path_, title_, buffer_;
    int fd_ = -1;
    std::unique_ptr<TKReportPdfStream> stream_;
};

// Hands the pages of the range, as the layout lays them out, to the output; begins the output
// with the first page of the range.
class TPrintSink : public TReportPageSink {
public:
    // Thrown after the last page of the range.
    struct TRangeDone {};

    TPrintSink(TPrintOutput& output, const TKPrintRange& range, const std::function<void(int)>& OnPage, int& printed)
        : output_(output), range_(range), onPage_(OnPage), printed_(printed)
    {
    }

    void AddPage(const TReportPages& report, const TReportPage& page) override
    {
        ++position_;
        if (PastRange(page)) throw TRangeDone{};
        if (!InRange(page)) return;
        if (!output_.Begun()) output_.Begin(report);
        if (onPage_) onPage_(page.PageNumber);
        output_.Page(report, page, printed_ == 0);
        ++printed_;
        if (range_.PrintedNumbers && page.PageNumber == range_.ToPage) lastTaken_ = true;
    }
    // A page is drawn on the printer once it is added.
    bool ReleasesPictures() const override { return true; }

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

    TPrintOutput& output_;
    const TKPrintRange& range_;
    const std::function<void(int)>& onPage_;
    int& printed_;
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
                const std::function<void(int printedNumber)>& OnPage, const TKPdfExportSettings& pdf)
{
    return PrintReport(PageSourceOf(report), printer, range, OnPage, pdf);
}

int PrintReport(const TReportPageSource& layOut, QPrinter& printer, const TKPrintRange& range,
                const std::function<void(int printedNumber)>& OnPage, const TKPdfExportSettings& pdf)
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

    std::unique_ptr<TPrintOutput> output;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        output = std::make_unique<TPdfFileOutput>(printer, pdf);
    else
        output = std::make_unique<TPainterOutput>(printer);
    int printed = 0;
    try {
        for (int pass = 0; pass < passes; ++pass) {
            TPrintSink sink(*output, range, OnPage, printed);
            try {
                layOut(sink);
            } catch (const TPrintSink::TRangeDone&) {
            }
            if (printed == 0) break; // the range holds no page
        }
    } catch (const TPrintOutput::TCannotBegin&) {
        return 0;
    }
    output->End();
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
                           const std::function<void(int printedNumber)>& OnPage, const std::string& pdfFileName,
                           const TKPdfExportSettings& pdf)
{
    return PrintReportWithDialog(PageSourceOf(report), printer, parent, OnPage, pdfFileName, pdf);
}

bool PrintReportWithDialog(const TReportPageSource& layOut, QPrinter& printer, QWidget* parent,
                           const std::function<void(int printedNumber)>& OnPage, const std::string& pdfFileName,
                           const TKPdfExportSettings& pdf, std::string* WrittenFile)
{
    if (WrittenFile) WrittenFile->clear();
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
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const std::string chosen = toFile ? printer.outputFileName().toStdString() : std::string();
    TKPdfPrintTarget target(printer);
    if (PrintReport(layOut, printer, range, OnPage, pdf) > 0) {
        target.Commit();
        if (WrittenFile) *WrittenFile = chosen;
    }
    return true;
}

namespace {

// The RTF text onto the clipboard: made by Make (which raises std::bad_alloc when there is no
// memory for it), under both of its types, one buffer shared.
void PutRtfOnClipboard(const std::function<QByteArray()>& Make, QClipboard* clipboard)
{
    if (!clipboard) clipboard = QGuiApplication::clipboard();
    if (!clipboard) throw EReportError("The clipboard is not available");
    auto data = std::make_unique<QMimeData>();
    try {
        const QByteArray bytes = Make();
        data->setData(QString::fromLatin1(kRtfMimeType), bytes);
        data->setData(QString::fromLatin1(kRtfMimeTypeAlt), bytes);
    } catch (const std::bad_alloc&) {
        throw EReportError(ReportStringTable(kRsClipboardMemory, GetInterfaceLanguage()));
    }
    clipboard->setMimeData(data.release()); // the clipboard takes the data over
}

} // namespace

void CopyRtfToClipboard(const std::string& rtf, QClipboard* clipboard)
{
    PutRtfOnClipboard(
        [&rtf] {
            QByteArray bytes = MakeBuffer(rtf);
            if (bytes.size() != static_cast<qsizetype>(rtf.size())) throw std::bad_alloc();
            return bytes;
        },
        clipboard);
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
        // The page's pictures are in the text once it is added.
        bool ReleasesPictures() const override { return Rtf.ReleasesPictures(); }
        TKReportRtfStream Rtf;

    private:
        std::size_t limit_;
    } sink(limit);
    const TReportPages report = layOut(sink);
    if (BufferFactory()) return CopyRtfToClipboard(sink.Rtf.Finish(report), clipboard);
    // The clipboard's buffer is written from the stream's text: the report's RTF is held twice at
    // most (the text and the buffer), not three times (the text, the file made of it, its copy).
    PutRtfOnClipboard(
        [&] {
            QByteArray bytes;
            sink.Rtf.FinishInto(report, [&bytes](std::size_t n) -> char* {
                bytes = QByteArray(static_cast<qsizetype>(n), Qt::Uninitialized);
                if (bytes.size() != static_cast<qsizetype>(n)) throw std::bad_alloc();
                return bytes.data();
            });
            return bytes;
        },
        clipboard);
}

void CopyReportToClipboard(const TReportPageSource& layOut, QClipboard* clipboard)
{
    CopyReportToClipboard(layOut, clipboard, kClipboardRtfLimit);
}

void SetClipboardBufferFactory(std::function<QByteArray(const std::string&)> factory)
{
    BufferFactory() = std::move(factory);
}
