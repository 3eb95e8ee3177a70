// The calculation report of the largest bearing-pile design dump (350 CPTs, 151 pile tip levels,
// 20 pile types, preliminary design with an indication of the bearing capacity) built from the
// dump, laid out and written as PDF, next to the layout and PDF writing of the same sections and
// lines handed over ready-made (the floor: the report engine alone); then previewed page by
// page and printed to a PDF file (the peak memory of each run as "peak_MB").
#include <benchmark/benchmark.h>

#include "BenchCold.h"
#include "PyloraReportRoads.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#ifdef PYLORA_BENCH_PRINT
#include <QGuiApplication>
#include <QPrinter>

#include "MKReportErrors.h"
#include "MKReportPrinting.h"
#endif

#include "KernelDocProjects.h"
#include "MKReportSnapshot.h"
#include "MKLanguage.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"
#include "MPLDumpFile.h"
#include "MPLDumpSectionWriter.h"
#include "MPLReportDumpFile.h"
#include "MPLReportPreparation.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCPTs = 350;
constexpr int kLevels = 151;
constexpr int kPileTypes = 20;

// The project and its dump in a folder of its own, written once.
struct Fixture {
    fs::path Dir = fs::temp_directory_path() / ("pylora_bench_report_" + std::to_string(::getpid()));
    std::string Input = (Dir / "largest.pli").string();
    TKSoilStartup SoilModules;
    TKSoilList Soils;

    Fixture()
    {
        if (!HasVersionInfo()) CreateVersionInfo();
        SetOutputLanguageCell(lnEnglish);
        SetInterfaceLanguageCell(lnEnglish);
        fs::create_directories(Dir);
        TPLGlobals p;
        p.SoilList = &Soils;
        TKSoilNenTableHelper::AddTableSoils(Soils, false);
        p.FoundationModel->Model = TPLModel::BearingPiles;
        p.MainCalculationType = 0;
        p.SubCalculationType = 2;
        for (int i = 0; i < kCPTs; ++i) {
            kdoc::AddProfile(p, "CPT-" + std::to_string(1000 + i), 10.0 * (i % 20), 10.0 * (i / 20), i % 5);
            p.CalcControl->SelectedProfiles->AddCopyOf(*p.Profiles->GetItem(i));
        }
        p.BearingPileTypes->AddDefaultTypes();
        for (int t = 0; t < kPileTypes; ++t)
            p.CalcControl->SelectedBearingPileTypes->AddItem(TPLBearingPileType::CreateCopy(
                &p.BearingPileTypes->GetType(t % p.BearingPileTypes->Count())));

        TPLDumpFile frame;
        frame.FileName = (Dir / "largest.pld").string();
        frame.CompanyName = "Bench";
        frame.Open(TKDumpOpenMode::Rewrite);
        frame.WriteHeader();
        frame.WriteInputEcho(p);
        frame.Close();
        TPLDumpPrelSection s;
        s.PileTypeCount = kPileTypes;
        s.LevelCount = kLevels;
        s.RowCount = kCPTs;
        for (int t = 1; t <= kPileTypes; ++t) {
            TPLDumpPrelPile pile;
            pile.Intro = {"Type " + std::to_string(t), 1.0, 1.0};
            for (int lv = 1; lv <= kLevels; ++lv)
                for (int c = 1; c <= kCPTs; ++c) {
                    TPLDumpPrelRow r;
                    r.LevelIndex = lv;
                    r.CPTIndex = c;
                    r.LevelText = TPLDumpSectionWriter::NumberText(-10.0 - 0.1 * lv);
                    r.Rb = 1000 + lv + t;
                    r.Rs = 500 + c;
                    r.RcCalMax = r.Rb + r.Rs;
                    r.RcD = r.RcCalMax * 2 / 3;
                    r.FnsfK = 40;
                    r.FnsfD = 50;
                    r.RcNetD = r.RcD - r.FnsfD;
                    r.GroundLevel = 0.5;
                    r.CPTName = "CPT-" + std::to_string(999 + c);
                    pile.Rows.push_back(r);
                }
            s.Piles.push_back(std::move(pile));
        }
        TKTextWriter a = TKTextWriter::AppendFile(frame.FileName);
        TPLDumpSectionWriter w(a);
        w.WriteIterationSection(s);
        a.Commit();
        frame.WriteEndMarker();
    }
    ~Fixture()
    {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
};

Fixture& TheFixture()
{
    static Fixture f;
    return f;
}

// The peak resident memory of a run, as the counter "peak_MB" (the largest of the runs):
// the kernel's high-water mark is reset before the run and read after it. Where the reset is
// not allowed, the process's peak so far (getrusage) stands in, which includes the fixture.
class TPeakMemory {
public:
    TPeakMemory(benchmark::State& State, const std::string& Key) : state_(State), peak_(Peaks()[Key])
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        reset_ = static_cast<bool>(clear);
    }
    TPeakMemory(const TPeakMemory&) = delete;
    TPeakMemory& operator=(const TPeakMemory&) = delete;
    ~TPeakMemory()
    {
        double mb = reset_ ? HighWaterMarkMB() : -1.0;
        if (mb < 0) {
            rusage usage{};
            ::getrusage(RUSAGE_SELF, &usage);
            mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        }
        peak_ = std::max(peak_, mb);
        state_.counters["peak_MB"] = peak_;
    }

private:
    static double HighWaterMarkMB()
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0; // kB
        return -1.0;
    }
    static std::map<std::string, double>& Peaks()
    {
        static std::map<std::string, double> peaks;
        return peaks;
    }
    benchmark::State& state_;
    double& peak_;
    bool reset_ = false;
};

// A section as the product report filled it.
struct Captured {
    std::unique_ptr<TKReportSection> Section;
    std::vector<std::string> Header, Rows;
};

// The report engine with every section's lines ready: building copies the sections and formats,
// preparing a section copies its lines.
class ReplayReport : public TKReportDumpFile {
public:
    std::vector<Captured> Sections_;
    std::vector<std::unique_ptr<TKReportFormat>> Formats_;

    void BuildReport() override
    {
        TKReportDumpFile::BuildReport();
        for (const auto& f : Formats_) {
            TKReportFormat* copy = Formats.AddNewFormat(-1);
            copy->Assign(*f);
        }
        for (const Captured& c : Sections_) {
            TKReportSection* s = Sections.AddSection(c.Section->LevelCount(), c.Section->Id, c.Section->Title,
                                                     c.Section->Kind, c.Section->FormatId);
            s->Numbering = c.Section->Numbering;
        }
    }
    int PrepareSection(const TKReportSection& Section) override
    {
        TKReportDumpFile::PrepareSection(Section);
        for (const Captured& c : Sections_)
            if (c.Section->Id == Section.Id) {
                HeaderBuffer = c.Header;
                RowBuffer = c.Rows;
                return static_cast<int>(RowBuffer.size());
            }
        HeaderBuffer.clear();
        RowBuffer.clear();
        return 0;
    }
};

// The product report's sections, formats and lines, captured once.
ReplayReport& Replay()
{
    static ReplayReport replay;
    static bool captured = [] {
        ReplayReport& r = replay;
        TPLReportDumpFile report;
        TestDoc::InputFileName(report) = TheFixture().Input;
        report.BuildReport();
        for (int i = 0; i < report.Formats.Count(); ++i) {
            const TKReportFormat* f = report.Formats.GetFormat(i);
            if (f->Id == "TableOfContentsFormatId" || f->Id == "TextFormatId") continue;
            auto copy = std::make_unique<TKReportFormat>();
            copy->Assign(*f);
            r.Formats_.push_back(std::move(copy));
        }
        for (int i = 0; i < report.Sections.Count(); ++i) {
            const TKReportSection* s = report.Sections.GetSection(i);
            if (s->IsTOC) continue;
            Captured c;
            c.Section = std::make_unique<TKReportSection>();
            c.Section->Id = s->Id;
            c.Section->FormatId = s->FormatId;
            c.Section->Title = s->Title;
            c.Section->Kind = s->Kind;
            c.Section->Numbering = s->Numbering;
            report.PrepareSection(*s);
            c.Header = report.HeaderBuffer;
            c.Rows = report.RowBuffer;
            r.Sections_.push_back(std::move(c));
        }
        report.FinishReport();
        TestDoc::InputFileName(r) = TheFixture().Input;
        return true;
    }();
    (void)captured;
    return replay;
}

void BM_ProductReportToPdf(benchmark::State& state)
{
    const std::string out = (TheFixture().Dir / "product.pdf").string();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPeakMemory memory(state, __func__);
        TPLReportDumpFile report;
        PrepareCalculationReport(report, {TheFixture().Input, {}}, TReportRoad::BatchPdf);
        benchmark::DoNotOptimize(report.ExportToFile(out));
    }
}
BENCHMARK(BM_ProductReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same report exported to RTF and to text, each written as its pages come (the RTF file is
// some GB: it is removed after each run).
void ExportProductReport(benchmark::State& state, const char* func, int mode, const char* name)
{
    const std::filesystem::path out = TheFixture().Dir / name;
    for (auto _ : state) {
        TColdIteration cold(state, func);
        TPeakMemory memory(state, func);
        TPLReportDumpFile report;
        PrepareCalculationReport(report, {TheFixture().Input, {}}, mode == 1 ? TReportRoad::BatchText : TReportRoad::BatchPdf);
        benchmark::DoNotOptimize(report.ExportToFile(out.string()));
        std::error_code ec;
        state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(out, ec)) / (1 << 20);
        std::filesystem::remove(out, ec);
    }
}
void BM_ProductReportToRtf(benchmark::State& state)
{
    ExportProductReport(state, __func__, 2, "product.rtf");
}
BENCHMARK(BM_ProductReportToRtf)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_ProductReportToText(benchmark::State& state)
{
    ExportProductReport(state, __func__, 1, "product.txt");
}
BENCHMARK(BM_ProductReportToText)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Floor_SameSectionsToPdf(benchmark::State& state)
{
    ReplayReport& replay = Replay();
    const std::string out = (TheFixture().Dir / "floor.pdf").string();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPeakMemory memory(state, __func__);
        PrepareReportForOutput(replay, TReportRoad::BatchPdf);
        benchmark::DoNotOptimize(replay.ExportToFile(out));
    }
}
BENCHMARK(BM_Floor_SameSectionsToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The preview of the same report: its pages counted, then every page laid out again as paging
// through the preview does.
void BM_ProductReportPreviewAllPages(benchmark::State& state)
{
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPeakMemory memory(state, __func__);
        TPLReportDumpFile report;
        PrepareCalculationReport(report, {TheFixture().Input, {}}, TReportRoad::DesktopPreview);
        report.Outputs.PrinterAvailable = [] { return true; };
        std::size_t items = 0, pages = 0;
        report.Outputs.Preview = [&](TReportPageProvider& provider) {
            pages = provider.Outline().Pages.size();
            for (std::size_t i = 0; i < pages; ++i)
                items += provider.Page(i).Items.size();
        };
        report.Preview();
        benchmark::DoNotOptimize(items);
        state.counters["pages"] = static_cast<double>(pages);
    }
}
BENCHMARK(BM_ProductReportPreviewAllPages)->Unit(benchmark::kMillisecond)->Iterations(1);

// The results window of the same report: its snapshot file written page by page, then every
// page read from the file as paging through the window does.
void BM_ProductReportResultsWindowAllPages(benchmark::State& state)
{
    const fs::path file = TheFixture().Dir / "window.ndr";
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPeakMemory memory(state, __func__);
        TPLReportDumpFile report;
        PrepareCalculationReport(report, {TheFixture().Input, {}}, TReportRoad::ResultsWindow);
        std::size_t items = 0, pages = 0;
        report.Outputs.ShowInResultsWindow = [&](TReportPageProvider& provider, const std::string&, int) {
            WriteReportSnapshot(provider, file);
            std::error_code ec;
            state.counters["snapshot_MB"] = static_cast<double>(fs::file_size(file, ec)) / (1 << 20);
            state.counters["dump_MB"] = static_cast<double>(fs::file_size(TheFixture().Dir / "largest.pld", ec)) / (1 << 20);
            const std::unique_ptr<TReportPageProvider> shown = OpenReportSnapshot(file);
            pages = shown->Outline().Pages.size();
            for (std::size_t i = 0; i < pages; ++i)
                items += shown->Page(i).Items.size();
        };
        report.ShowInResultsWindow("", "Results");
        benchmark::DoNotOptimize(items);
        state.counters["pages"] = static_cast<double>(pages);
    }
}
BENCHMARK(BM_ProductReportResultsWindowAllPages)->Unit(benchmark::kMillisecond)->Iterations(1);


#ifdef PYLORA_BENCH_PRINT
// The same report printed to a PDF file through the printer, as File > Print Report does
// without an installed printer.
void BM_ProductReportPrintToPdf(benchmark::State& state)
{
    const std::string out = (TheFixture().Dir / "printed.pdf").string();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPeakMemory memory(state, __func__);
        TPLReportDumpFile report;
        PrepareCalculationReport(report, {TheFixture().Input, {}}, TReportRoad::DesktopPrint);
        report.Outputs.PrinterAvailable = [] { return true; };
        int printed = 0;
        report.Outputs.Print = [&](const TReportPageSource& layOut, const TKPdfExportSettings& pdf) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(out));
            printed = PrintReport(layOut, printer, {}, {}, pdf);
        };
        report.Print();
        state.counters["pages"] = printed;
    }
}
BENCHMARK(BM_ProductReportPrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// For comparison, and only when PYLORA_BENCH_WHOLE_LIST is set (it takes gigabytes): the report's
// whole page list laid out and then printed, as the printer took it before it took pages as they
// were laid out. The preview held that list three times (the output's, the dialog's and the
// view's copy), so its figure is at least three times the list's.
void BM_WholeList_ProductReportPrintToPdf(benchmark::State& state)
{
    const std::string out = (TheFixture().Dir / "whole.pdf").string();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPeakMemory memory(state, __func__);
        TPLReportDumpFile report;
        TestDoc::InputFileName(report) = TheFixture().Input;
        const TReportPages pages = TestDoc::RenderPages(report);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(out));
        state.counters["pages"] = PrintReport(pages, printer);
    }
}
#endif

// For comparison, with PYLORA_BENCH_WHOLE_LIST: the whole page list alone, as the preview, the
// results window and the clipboard took it before (each held it at least once).
void BM_WholeList_ProductReportPages(benchmark::State& state)
{
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPeakMemory memory(state, __func__);
        TPLReportDumpFile report;
        TestDoc::InputFileName(report) = TheFixture().Input;
        const TReportPages pages = TestDoc::RenderPages(report);
        state.counters["pages"] = static_cast<double>(pages.Pages.size());
    }
}

#ifdef PYLORA_BENCH_PRINT
// The clipboard's copy of the same report, as File > Copy does: its RTF text made page by page,
// refused once it passes the clipboard's limit ("refused" 1).
void BM_ProductReportClipboard(benchmark::State& state)
{
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPeakMemory memory(state, __func__);
        TPLReportDumpFile report;
        PrepareCalculationReport(report, {TheFixture().Input, {}}, TReportRoad::DesktopClipboard);
        bool refused = false;
        report.Outputs.CopyToClipboard = [&](const TReportPageSource& layOut) {
            try {
                CopyReportToClipboard(layOut);
            } catch (const EReportError&) {
                refused = true;
            }
        };
        report.CopyToClipboard();
        state.counters["refused"] = refused ? 1 : 0;
    }
}
BENCHMARK(BM_ProductReportClipboard)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

} // namespace

#ifdef PYLORA_BENCH_PRINT
int main(int argc, char** argv)
{
    // The printer draws with the report's screen font: a GUI application without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!qEnvironmentVariableIsEmpty("PYLORA_BENCH_WHOLE_LIST")) {
        benchmark::RegisterBenchmark("BM_WholeList_ProductReportPages", BM_WholeList_ProductReportPages)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark("BM_WholeList_ProductReportPrintToPdf", BM_WholeList_ProductReportPrintToPdf)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#else
BENCHMARK_MAIN();
#endif
