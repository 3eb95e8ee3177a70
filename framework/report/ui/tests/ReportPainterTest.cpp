// The QPainter back end: pages drawn offscreen against reference pictures, the fit of the
// screen font, the watermark over the content, printing through QPrinter and the clipboard.
#include <cerrno>
#include <cstring>
#include <regex>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>

#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKLanguage.h"
#include "MKPrinterHelper.h"
#include "MKReportErrors.h"
#include "MKReportOutputs.h"
#include "MKReportPainter.h"
#include "MKReportPrinting.h"
#include "MKReportPdf.h"
#include "MKReportRtf.h"
#include "PyloraReaders.h"
#include "PyloraTest.h"

using namespace pylora::testing;

// QApplication sets the C locale from the environment once more; under a locale from LOCPATH
// glibc keeps a 40-byte locale path list for the rest of the process, which LeakSanitizer
// would report at exit. That allocation is the C library's, not ours.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}

namespace {

// The window tests need one application object for the whole run.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "pylora_report_ui_tests";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

constexpr double kReferenceDpi = 50.0;
// A pixel counts as different when a channel differs by more than this; at most this share
// of the inked pixels (not white in either picture) may differ: font rasterising varies a
// little between library versions.
constexpr int kPixelChannelTol = 48;
constexpr double kAllowedMismatch = 0.03;

double Mismatch(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    long differ = 0, inked = 0;
    auto white = [](QRgb p) { return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250; };
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (!white(p) || !white(q)) ++inked;
            if (std::abs(qRed(p) - qRed(q)) > kPixelChannelTol ||
                std::abs(qGreen(p) - qGreen(q)) > kPixelChannelTol ||
                std::abs(qBlue(p) - qBlue(q)) > kPixelChannelTol)
                ++differ;
        }
    return static_cast<double>(differ) / static_cast<double>(std::max(1L, inked));
}

// Compares with tests/data/<name>; PYLORA_UPDATE_GOLDEN=1 rewrites the reference.
void CompareWithReference(const QImage& image, const std::string& name)
{
    const auto file = DataDir() / name;
    if (std::getenv("PYLORA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
        GTEST_SKIP() << "reference rewritten: " << file;
    }
    const QImage reference(QString::fromStdString(file.string()));
    ASSERT_FALSE(reference.isNull()) << file;
    const double mismatch = Mismatch(image, reference);
    if (mismatch > kAllowedMismatch) {
        const auto actual = std::filesystem::temp_directory_path() / ("actual-" + name);
        image.save(QString::fromStdString(actual.string()));
        ADD_FAILURE() << name << " differs in " << mismatch * 100 << " % of its inked pixels; see " << actual;
    }
}

} // namespace

TEST(ReportPainter, FrontPageMatchesTheReference)
{
    const TReportPages report = BuildSampleReport();
    TKReportPagePainter painter(report);
    const QImage page = painter.Render(0, kReferenceDpi);
    EXPECT_EQ(page.width(), 413);
    EXPECT_EQ(page.height(), 585);
    CompareWithReference(page, "ReportPainter_front.png");
}

TEST(ReportPainter, DecoratedPageWithWatermarkMatchesTheReference)
{
    TReportPages report = BuildSampleReport();
    report.Decoration.WatermarkKind = 2;
    report.Decoration.PageFrame = true;
    TKReportPagePainter painter(report);
    CompareWithReference(painter.Render(2, kReferenceDpi), "ReportPainter_page3.png");
}

// Liberation Sans has the advance widths of the layout's metrics: every run fits.
TEST(ReportPainter, ScreenFontFitsTheLayoutWidths)
{
    ASSERT_TRUE(EnsureReportScreenFont());
    constexpr double kFitTol = 0.005; // relative width
    const TReportPages report = BuildSampleReport();
    int checked = 0;
    for (const TReportPage& page : report.Pages)
        for (const TReportItem& item : page.Items)
            if (const auto* t = std::get_if<TReportTextItem>(&item); t && t->Width > 0 && checked < 400) {
                EXPECT_NEAR(TKReportPagePainter::ScreenTextWidth(*t) / t->Width, 1.0, kFitTol) << t->Text;
                ++checked;
            }
    EXPECT_GT(checked, 100);
}

TEST(ReportPainter, WatermarkLiesOverTheContent)
{
    SampleReportBuilder b(true);
    b.NewPage();
    TReportBoxItem black;
    black.Box = b.Report.Body;
    black.Filled = true;
    black.FillColor = 0x000000;
    b.Page().Items.emplace_back(black);
    b.Report.Decoration.WatermarkKind = 2;
    TKReportPagePainter painter(b.Report);
    const QImage with = painter.Render(1, 72);
    b.Report.Decoration.WatermarkKind = 0;
    TKReportPagePainter plain(b.Report);
    const QImage without = plain.Render(1, 72);
    // Over the black body the watermark's letters show as grey.
    long lighter = 0;
    const QRect body(static_cast<int>(b.Report.Body.X) + 2, static_cast<int>(b.Report.Body.Y) + 2,
                     static_cast<int>(b.Report.Body.Width) - 4, static_cast<int>(b.Report.Body.Height) - 4);
    for (int y = body.top(); y < body.bottom(); ++y)
        for (int x = body.left(); x < body.right(); ++x) {
            EXPECT_EQ(qGray(without.pixel(x, y)), 0);
            if (qGray(with.pixel(x, y)) > 40) ++lighter;
        }
    EXPECT_GT(lighter, body.width() * body.height() / 50);
}

TEST(ReportPainter, PrintsARangeOfPagesWithCopies)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    const TReportPages report = BuildSampleReport();
    TempDir dir;
    struct Case {
        TKPrintRange Range;
        int Pages;
    } cases[] = {{{2, 4, 2}, 6}, {{1, 9999, 1}, static_cast<int>(report.Pages.size())}, {{9, 3, 1}, 0}};
    int k = 0;
    for (const Case& c : cases) {
        const auto file = dir / ("print" + std::to_string(k++) + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        EXPECT_EQ(PrintReport(report, printer, c.Range), c.Pages);
        if (c.Pages == 0) {
            EXPECT_FALSE(std::filesystem::exists(file));
            continue;
        }
        EXPECT_EQ(RunCommand("qpdf --check " + Quoted(file)).ExitCode, 0);
        const CommandResult n = RunCommand("qpdf --show-npages " + Quoted(file));
        EXPECT_EQ(std::stoi(n.Output), c.Pages);
    }
    // The printed range 2..4, twice: page 2 holds the table of contents.
    const std::string text = RunCommand("pdftotext " + Quoted(dir / "print0.pdf") + " -").Output;
    size_t found = 0;
    for (size_t p = text.find("Table of Contents"); p != std::string::npos;
         p = text.find("Table of Contents", p + 1))
        ++found;
    EXPECT_EQ(found, 2u);
}

// "All pages" are all pages, also of a report longer than the 9999 pages a range can name.
TEST(ReportPainter, AllPagesOfAReportOfMoreThan9999Pages)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    TReportPages report;
    report.Pages.resize(10003);
    for (std::size_t i = 0; i < report.Pages.size(); ++i) {
        report.Pages[i].PageNumber = static_cast<int>(i) + 1;
        report.Pages[i].Decorated = false;
    }
    TempDir dir;
    const auto file = dir / "all.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    // From page 10001 to "the last" (printing all ten thousand would take long).
    std::vector<int> heard;
    EXPECT_EQ(PrintReport(report, printer, {10001, kPrintToLastPage, 1}, [&](int page) { heard.push_back(page); }),
              3);
    EXPECT_EQ(heard, (std::vector<int>{10001, 10002, 10003}));
    EXPECT_EQ(std::stoi(RunCommand("qpdf --show-npages " + Quoted(file)).Output), 3);
}

// A printer that writes a PDF file gets the file the export writes with the same PDF options,
// but for its date; a file that cannot be written is said, naming it.
TEST(ReportPainter, APdfFilePrinterGetsTheExportersFile)
{
    const TReportPages report = BuildSampleReport();
    TempDir dir;
    const auto file = dir / "printed.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    TKPdfExportSettings settings;
    settings.PictureQuality = 2;
    ApplyPdfPreset(settings);
    settings.Compression = true;
    ASSERT_EQ(PrintReport(report, printer, {}, {}, settings), static_cast<int>(report.Pages.size()));
    const std::regex date(R"(/CreationDate \(D:[^)]*\))");
    const auto undated = [&](const std::string& pdf) { return std::regex_replace(pdf, date, "/CreationDate ()"); };
    const std::string printed = ReadAll(file);
    ASSERT_NE(printed.find("/CreationDate (D:"), std::string::npos);
    std::string exported;
    TKReportPdfStream stream(settings, [&](std::string_view bytes) { exported.append(bytes); });
    for (const TReportPage& page : report.Pages)
        stream.AddPage(report, page);
    stream.Finish(report);
    EXPECT_TRUE(undated(printed) == undated(exported));

    QPrinter full(QPrinter::HighResolution);
    full.setOutputFormat(QPrinter::PdfFormat);
    full.setOutputFileName("/dev/full");
    try {
        PrintReport(report, full);
        ADD_FAILURE() << "a full disk printed";
    } catch (const EKFrameFormError& e) {
        EXPECT_NE(std::string(e.what()).find("\"/dev/full\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::strerror(ENOSPC)), std::string::npos) << e.what();
    }
}

TEST(ReportPainter, ClipboardGetsOnlyTheRtfWithoutHeaderAndFooter)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const TReportPages report = BuildSampleReport(false);
    CopyReportToClipboard(report, clipboard);
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    QStringList formats = data->formats();
    formats.sort();
    EXPECT_EQ(formats, QStringList({"application/rtf", "text/rtf"}));
    const QByteArray rtf = data->data("text/rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("Table of Contents"));
    EXPECT_FALSE(rtf.contains("Page 2"));
    EXPECT_EQ(data->data("application/rtf"), rtf);
}

// A report whose RTF outgrows the clipboard's limit stops being laid out at the page that passes
// it; the clipboard keeps what it held.
TEST(ReportPainter, AReportTooLargeForTheClipboardStopsWithAMessage)
{
    const int saved = GetInterfaceLanguage();
    SetInterfaceLanguageCell(lnEnglish);
    QClipboard* clipboard = QGuiApplication::clipboard();
    CopyRtfToClipboard("{\\rtf1 before}", clipboard);
    const TReportPages report = BuildSampleReport();
    ASSERT_GE(report.Pages.size(), 3u);
    std::size_t laidOut = 0;
    const TReportPageSource counted = [&](TReportPageSink& sink) {
        for (const TReportPage& page : report.Pages) {
            ++laidOut;
            sink.AddPage(report, page);
        }
        return report;
    };
    const std::size_t whole = RenderReportRtf(report).size();
    try {
        CopyReportToClipboard(counted, clipboard, 100);
        ADD_FAILURE() << "no error";
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), "The report is too large for the clipboard (more than 0 MB). Export it to an RTF "
                               "file instead.");
    }
    EXPECT_EQ(laidOut, 1u);
    EXPECT_EQ(clipboard->mimeData()->data("text/rtf"), QByteArray("{\\rtf1 before}"));
    // Within the limit the whole text goes.
    laidOut = 0;
    CopyReportToClipboard(counted, clipboard, whole);
    EXPECT_EQ(laidOut, report.Pages.size());
    EXPECT_EQ(clipboard->mimeData()->data("text/rtf").toStdString(), RenderReportRtf(report));
    SetInterfaceLanguageCell(saved);
}

TEST(ReportPainter, ClipboardAllocationFailureIsReported)
{
    const int saved = GetInterfaceLanguage();
    SetInterfaceLanguageCell(lnEnglish);
    QClipboard* clipboard = QGuiApplication::clipboard();
    CopyRtfToClipboard("{\\rtf1 before}", clipboard);
    SetClipboardBufferFactory([](const std::string&) -> QByteArray { throw std::bad_alloc(); });
    try {
        CopyRtfToClipboard("{\\rtf1 after}", clipboard);
        ADD_FAILURE() << "no error";
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), "Memory allocation for clipboard failed");
    }
    SetClipboardBufferFactory(nullptr);
    SetInterfaceLanguageCell(saved);
    EXPECT_EQ(clipboard->mimeData()->data("text/rtf"), QByteArray("{\\rtf1 before}"));
}

TEST(ReportPainter, OutputsOfTheDocumentAreConnected)
{
    TReportOutputs outputs;
    ConnectReportOutputs(outputs);
    ASSERT_TRUE(outputs.PrinterAvailable && outputs.Print && outputs.CopyToClipboard);
    // A PDF file is a printer where none is installed.
    EXPECT_TRUE(outputs.PrinterAvailable());
    SampleReportBuilder b(false);
    b.NewPage();
    b.Text(0, "Copied through the document");
    outputs.CopyToClipboard(PageSourceOf(b.Report));
    EXPECT_TRUE(
        QGuiApplication::clipboard()->mimeData()->data("text/rtf").contains("Copied through the document"));
}
