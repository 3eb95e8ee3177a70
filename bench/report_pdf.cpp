// Export of a 200-page report to PDF with compression on, in pages per second, next to the
// time zlib alone needs to compress the same content streams (the floor of the writer); and,
// where the program's windows are built, the same report printed to a PDF file through the
// printer, as printing does without an installed printer (to be set against the export).
#include <benchmark/benchmark.h>

#include "BenchCold.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#ifdef PYLORA_BENCH_PRINT
#include <QGuiApplication>
#include <QPrinter>

#include "MKReportPrinting.h"
#endif

#include "MKFontMetrics.h"
#include "MKPdfWriter.h"
#include "MKReportPdf.h"

namespace {

constexpr int kPages = 200;

TReportPicture Logo()
{
    TReportPicture p;
    p.Format = TReportPictureFormat::Rgb8;
    p.Width = 240;
    p.Height = 80;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
            for (int c : {x, y * 3, 128})
                p.Data.push_back(static_cast<uint8_t>(c));
    return p;
}

// A table report: every page a shaded header row and 60 boxed rows of six cells, with the
// default header and footer and a logo.
TReportPages TableReport()
{
    TReportPages r;
    r.MarginLeft = 20 * kPointsPerMM;
    r.MarginRight = 15 * kPointsPerMM;
    r.MarginTop = 15 * kPointsPerMM;
    r.MarginBottom = 15 * kPointsPerMM;
    r.LineHeight = 9 * kFontLineSpacing;
    r.HeaderArea = {r.MarginLeft, r.MarginTop, r.PageWidth - r.MarginLeft - r.MarginRight, 2 * r.LineHeight};
    r.Body = {r.MarginLeft, r.MarginTop + 2 * r.LineHeight + 14, r.HeaderArea.Width,
              r.PageHeight - r.MarginTop - r.MarginBottom - 4 * r.LineHeight - 14};
    r.FooterArea = {r.MarginLeft, r.Body.Y + r.Body.Height, r.Body.Width, 2 * r.LineHeight};
    r.Decoration.HeaderLines = {"%LOGO%@C%COMPANY%@R%PROGRAM%"};
    r.Decoration.FooterLines = {"%REPORTDATE%@C%FILENAME%@RPage %PAGE%"};
    r.Decoration.HeaderBaselines = {r.Body.Y - 10};
    r.Decoration.FooterBaselines = {r.Body.Y + r.Body.Height + 15};
    r.Decoration.HeaderRule = r.Decoration.FooterRule = 1;
    r.Decoration.CompanyText = "Geo Consult B.V.";
    r.Decoration.ProgramText = "Pylora 1.0";
    r.Decoration.FileNameText = "benchmark";
    r.Decoration.ReportDateText = "16-12-2026";
    r.Pictures.push_back(Logo());
    r.Decoration.LogoPicture = 0;
    const double widths[6] = {80, 70, 70, 70, 70, 70};
    for (int p = 0; p < kPages; ++p) {
        TReportPage page;
        page.PageNumber = p + 1;
        for (int row = 0; row <= 60; ++row) {
            const double base = r.Body.Y + (row + 1) * r.LineHeight;
            const double top = base - 9;
            double x = r.Body.X;
            for (int c = 0; c < 6; ++c) {
                if (row == 0) {
                    TReportBoxItem shade;
                    shade.Box = {x, top, widths[c], r.LineHeight};
                    shade.Filled = true;
                    shade.FillColor = 0xE6E6E6;
                    page.Items.emplace_back(shade);
                }
                const std::string text =
                    row == 0 ? "Column " + std::to_string(c)
                             : std::to_string(p * 1000 + row * 7 + c) + "." + std::to_string(row % 10);
                TReportTextItem t;
                t.X = x + 3;
                t.Y = base;
                t.Text = text;
                t.Font.Bold = row == 0;
                t.Width = TextWidth(text, FontFaceOf(t.Font.Bold, false), 9);
                page.Items.emplace_back(t);
                page.Items.emplace_back(TReportLineItem{x, top, x, top + r.LineHeight, 0.5, 0});
                x += widths[c];
            }
            page.Items.emplace_back(TReportLineItem{x, top, x, top + r.LineHeight, 0.5, 0});
            page.Items.emplace_back(
                TReportLineItem{r.Body.X, top + r.LineHeight, x, top + r.LineHeight, 0.5, 0});
        }
        r.Pages.push_back(std::move(page));
    }
    return r;
}

const TReportPages& Report()
{
    static const TReportPages report = TableReport();
    return report;
}

TKPdfExportSettings Settings()
{
    TKPdfExportSettings s;
    s.Compression = true;
    s.CreationDate = "D:20261216120000+00'00'";
    return s;
}

void BM_ReportPdfExport(benchmark::State& state)
{
    const TReportPages& report = Report(); // built before the timing starts
    size_t bytes = 0;
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        const std::string pdf = RenderReportPdf(report, Settings());
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// The floor: zlib compressing the same page content streams, nothing else.
void BM_ZlibFloor(benchmark::State& state)
{
    const std::vector<std::string> streams = ReportPdfContentStreams(Report(), Settings());
    size_t raw = 0;
    for (const std::string& s : streams)
        raw += s.size();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        for (const std::string& s : streams) {
            const std::string packed = ZlibCompress(s);
            benchmark::DoNotOptimize(packed.data());
        }
    }
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["stream_bytes"] = static_cast<double>(raw);
}

BENCHMARK(BM_ReportPdfExport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZlibFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef PYLORA_BENCH_PRINT
// The same report printed to a PDF file: a QPrinter set to write one, as printing is where no
// printer is installed.
void BM_ReportPrintToPdf(benchmark::State& state)
{
    const TReportPages& report = Report();
    const std::string out =
        (std::filesystem::temp_directory_path() / ("pylora-bench-print-" + std::to_string(::getpid()) + ".pdf"))
            .string();
    int printed = 0;
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(out));
        printed = PrintReport(report, printer, {}, {}, Settings());
    }
    std::error_code ec;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(out, ec));
    std::filesystem::remove(out, ec);
    if (printed != kPages) state.SkipWithError("not every page printed");
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReportPrintToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

} // namespace

#ifdef PYLORA_BENCH_PRINT
int main(int argc, char** argv)
{
    // The printer draws with the report's screen font: a GUI application without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#else
BENCHMARK_MAIN();
#endif
