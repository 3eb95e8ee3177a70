// Printing a laid-out report through QPrinter: a range of pages, a number of copies, with the
// system print dialog or without it; and the report on the clipboard as rich text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <QByteArray>

#include "MKReportPages.h"
#include "MKReportPdf.h"

class QClipboard;
class QPrinter;
class QWidget;

// Page positions: 1 for the first page of the list, whatever its printed number; 1 to 9999
// means all pages (a ToPage of 9999 or more runs to the last page, however long the report).
// With PrintedNumbers, FromPage and ToPage are the numbers printed on the pages (as the user
// types them), taken as PrintRangeFromPrintedNumbers takes them.
inline constexpr int kPrintToLastPage = 9999;
struct TKPrintRange {
    int FromPage = 1;
    int ToPage = 9999;
    int Copies = 1;
    bool PrintedNumbers = false;
};

// Prints the pages of the range (clamped to the report), every copy complete in turn. The
// printer's page size and orientation are set from the report; each page fills the paper. A
// printer that writes a PDF file (no printer installed, or "Print to file") gets the file from
// the report's own PDF writer, as the export makes it with the PDF options `pdf`; a file that
// cannot be written raises EKFrameFormError "Could not create ...".
// Returns the number of pages sent to the printer (0 when the range holds none). OnPage, when
// given, hears the printed number of each page before it is printed.
int PrintReport(const TReportPages& report, QPrinter& printer, const TKPrintRange& range = {},
                const std::function<void(int printedNumber)>& OnPage = {}, const TKPdfExportSettings& pdf = {});
// The same for the report `layOut` lays out: each page goes to the printer as it is laid out,
// and is then let go, so that a long report is never held whole. The layout stops after the
// range; a copy the printer does not make itself is laid out again.
int PrintReport(const TReportPageSource& layOut, QPrinter& printer, const TKPrintRange& range = {},
                const std::function<void(int printedNumber)>& OnPage = {}, const TKPdfExportSettings& pdf = {});

// The pages of a report held whole, handed out as a layout would.
TReportPageSource PageSourceOf(const TReportPages& report);

// The positions of a range the user gave in printed page numbers (the start page number of
// the report shifts them); a range outside the report holds no page (FromPage > ToPage).
TKPrintRange PrintRangeFromPrintedNumbers(const TReportPages& report, int fromNumber, int toNumber, int copies = 1);

// The program's print dialog (that of drawings, without their options) on `printer`, with all
// pages and one copy; when confirmed, the chosen copies and range (printed page numbers) are
// printed. Without an installed printer, or with "Print to file", the report goes to a PDF file,
// proposed as pdfFileName (empty: the project's name with ".pdf") and written with the PDF
// options `pdf`. Cancelling prints nothing; returns whether it printed.
bool PrintReportWithDialog(const TReportPages& report, QPrinter& printer, QWidget* parent = nullptr,
                           const std::function<void(int printedNumber)>& OnPage = {},
                           const std::string& pdfFileName = {}, const TKPdfExportSettings& pdf = {});
// The same for the report `layOut` lays out: the dialog comes first, then the pages are laid out
// and printed one by one. WrittenFile, when given, receives the PDF file written ('' when the
// report went to a printer or nothing was printed).
bool PrintReportWithDialog(const TReportPageSource& layOut, QPrinter& printer, QWidget* parent = nullptr,
                           const std::function<void(int printedNumber)>& OnPage = {},
                           const std::string& pdfFileName = {}, const TKPdfExportSettings& pdf = {},
                           std::string* WrittenFile = nullptr);

// The clipboard formats the report's rich text is offered in.
inline constexpr const char* kRtfMimeType = "text/rtf";
inline constexpr const char* kRtfMimeTypeAlt = "application/rtf";

// Puts RTF text on the clipboard (replacing its contents) as "text/rtf" and
// "application/rtf". Raises EReportError "Memory allocation for clipboard failed" (interface
// language) when the buffer cannot be allocated; the clipboard then stays as it was.
void CopyRtfToClipboard(const std::string& rtf, QClipboard* clipboard = nullptr);

// The report's RTF (without header and footer lines) on the clipboard.
void CopyReportToClipboard(const TReportPages& report, QClipboard* clipboard = nullptr);
// The same for the report `layOut` lays out: its pages go into the RTF one by one, so that only
// the RTF text is held whole. A text that grows beyond kClipboardRtfLimit bytes stops the layout
// with EReportError (the clipboard stays as it was): such a report goes to a file instead.
void CopyReportToClipboard(const TReportPageSource& layOut, QClipboard* clipboard = nullptr);
inline constexpr std::size_t kClipboardRtfLimit = 256u << 20;
void CopyReportToClipboard(const TReportPageSource& layOut, QClipboard* clipboard, std::size_t limit);

// For tests: replaces the allocation of the clipboard buffer (nullptr restores the normal one).
void SetClipboardBufferFactory(std::function<QByteArray(const std::string&)> factory);
