/*
 * Turns a laid-out report into a PDF, RTF or text file, and picture files into report pictures. A
 * finished report goes through WriteReportExport; StreamReportExport instead hands a sink to a
 * layout function, which feeds it pages and gives back the report without them. Bytes that are
 * encoded already go through WriteReportFile. The streaming and byte routes test the target first,
 * write, and commit last, turning errors of the text layer into EReportFileError.
 */
#include "MKFileLimits.h"
#include "MKReportExport.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "MKLanguage.h"
#include "MKPdfWriter.h"
#include "MKPictureCodec.h"
#include "MKReportErrors.h"
#include "MKReportRtf.h"
#include "MKReportSnapshot.h"
#include "MKReportStrings.h"
#include "MKReportText.h"
#include "MKStrings.h"
#include "MKTextFile.h"

std::string GetExportExtension(int exportMode)
{
    if (exportMode == 1) return ".txt";
    if (exportMode == 2) return ".pdf";
    return {};
}

// Only the ASCII letters A to Z are shifted, by 32, so the locale has no say: ".PDF" becomes
// ".pdf". A name without an extension falls through to the exception, and so does ".pdf" while
// formats.Pdf is false.
TKExportFormat ExportFormatOf(const std::filesystem::path& file, const TKExportFormats& formats)
{
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (ext == ".pdf" && formats.Pdf) return TKExportFormat::Pdf;
    if (ext == ".rtf" && formats.Rtf) return TKExportFormat::Rtf;
    if (ext == ".txt" && formats.Text) return TKExportFormat::Text;
    throw EReportError(ReportStringTable(kRsUnknownExportFormat, GetInterfaceLanguage()));
}

std::string ExportDialogTitle()
{
    return ReportStringTable(kRsExportReport, GetInterfaceLanguage());
}

std::string ExportDialogFilter(const TKExportFormats& formats)
{
    const int ui = GetInterfaceLanguage();
    std::string filter;
    if (formats.Pdf) filter += ReportStringTable(kRsFilterPdf, ui);
    if (formats.Rtf) filter += ReportStringTable(kRsFilterRtf, ui);
    if (formats.Text) filter += ReportStringTable(kRsFilterText, ui);
    filter += ReportStringTable(kRsFilterAll, ui);
    // Whichever row comes first may bring a leading "|", depending on the enabled formats, so it
    // is cut once after joining. The row for all files is added even with every format off.
    if (!filter.empty() && filter.front() == '|') filter.erase(0, 1);
    return filter;
}

void WriteReportExport(const TReportPages& report, TKExportFormat format, const std::filesystem::path& file,
                       const TKPdfExportSettings& pdf)
{
    switch (format) {
    case TKExportFormat::Pdf:
        WriteReportPdf(report, pdf, file);
        break;
    case TKExportFormat::Rtf:
        WriteReportRtf(report, file);
        break;
    case TKExportFormat::Text:
        WriteReportText(report, file);
        break;
    }
}

void StreamReportExport(TKExportFormat format, const std::filesystem::path& file, const TKPdfExportSettings& pdf,
                        const std::function<TReportPages(TReportPageSink&)>& layOut)
{
    // The file grows page by page in temporary files; a failure leaves the old file as it was.
    const std::string failed = ReportText(kReportMsgWriteError, GetInterfaceLanguage());
    // Stands before the layout starts, so a refused target costs no layout work. Its
    // EReportFileError is raised outside the try block and needs no translation.
    CheckReportFileTarget(file);
    try {
        switch (format) {
        case TKExportFormat::Pdf: {
            // The stream's callback holds a reference to `out`, so the writer must be declared
            // first and thus be destroyed last. Finish needs the report that layOut returns and
            // may still write, so it comes after the layout and before Commit. An exception on the
            // way skips Commit.
            TKTextWriter out = TKTextWriter::CreateFile(file);
            TKReportPdfStream stream(pdf, [&out](std::string_view bytes) { out.WriteBytes(bytes); });
            const TReportPages report = layOut(stream);
            stream.Finish(report);
            out.Commit();
            break;
        }
        case TKExportFormat::Rtf: {
            TKReportRtfStream stream(file);
            // The argument is evaluated first: layOut sends its pages into the stream, and only
            // then does Commit run, with the returned report.
            stream.Commit(layOut(stream));
            break;
        }
        case TKExportFormat::Text: {
            TKReportTextStream stream(file);
            stream.Commit(layOut(stream));
            break;
        }
        }
    } catch (const ETextFileError& e) {
        throw EReportFileError(failed + "\n" + e.what());
    }
}

void ExportReportToFile(const TReportPages& report, const std::filesystem::path& file,
                        const TKPdfExportSettings& pdf, const TKExportFormats& formats)
{
    WriteReportExport(report, ExportFormatOf(file, formats), file, pdf);
}

TReportPicture ReadReportPictureFile(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(file, file_kinds::Picture);
    } catch (const ETextFileOpenError& e) {
        // Only a failure to open becomes EPdfError here; other errors of the read pass on with
        // their own type.
        throw EPdfError("The picture \"" + file.string() + "\" cannot be opened: " + e.Message());
    }
    TReportPicture pic;
    // The leading bytes decide, not the extension: a JPEG named "x.png" is taken as a JPEG. An
    // empty file fails all three tests and is refused.
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0)
        pic.Format = TReportPictureFormat::Png;
    else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0)
        pic.Format = TReportPictureFormat::Jpeg;
    else if (bytes.size() >= 2 && bytes.compare(0, 2, "BM") == 0)
        pic.Format = TReportPictureFormat::Bmp;
    else
        throw EPdfError("The file \"" + file.string() + "\" is no PNG, JPEG or BMP picture");
    pic.Data.assign(bytes.begin(), bytes.end());
    try {
        // Decoded to learn the size and to refuse damaged pictures early. The pixels are dropped;
        // pic.Data keeps the file's encoded bytes. The decoder gets no file name, so the handler
        // adds it to the message.
        const TKRgbImage rgb = DecodeReportPicture(pic);
        pic.Width = rgb.Width;
        pic.Height = rgb.Height;
    } catch (const EPdfError& e) {
        throw EPdfError("\"" + file.string() + "\": " + e.Message());
    }
    return pic;
}

void CheckReportFileTarget(const std::filesystem::path& path)
{
    const std::string failed = ReportText(kReportMsgWriteError, GetInterfaceLanguage());
    // The new file is renamed into place, which the folder allows even over a file that is
    // read-only: such a file, or a folder of that name, is refused and left as it is.
    struct stat st {};
    // A failing stat, as for a file that does not exist yet, lets the target pass.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw EReportFileError(failed + "\n'" + path.string() + "' is a folder");
        // Both tests are needed. Mode 0444 has no write bit and is refused even for root, for whom
        // access would succeed; mode 0644 owned by another user has a write bit, but access fails.
        if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
            throw EReportFileError(failed + "\n'" + path.string() + "'\n" + UIText(SKReadOnlyFile));
    }
}

void WriteReportFile(const std::filesystem::path& path, std::string_view bytes)
{
    const std::string failed = ReportText(kReportMsgWriteError, GetInterfaceLanguage());
    CheckReportFileTarget(path);
    try {
        TKTextWriter file = TKTextWriter::CreateFile(path);
        file.WriteBytes(bytes);
        file.Commit();
    } catch (const ETextFileError& e) {
        throw EReportFileError(failed + "\n" + e.what());
    }
}
