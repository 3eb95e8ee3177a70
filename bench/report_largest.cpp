// The report of the largest project the program accepts, by every road of the desktop program:
// the tree's Results > Report, File > Export Report (PDF, text, RTF), Copy Active Window to the
// clipboard (the report's RTF), File > Print into a PDF file and File > Print Preview, and the batch's report step (PDF, text) of the same project, each timed
// with its peak memory above the open project ("above_open_MB")
// and the whole reads of the results dump it made ("dump_reads"); a click on a profile in the tree with
// the report window open against the same click without it.
//
// The project is made by the benchmark through the model from the bearing-pile example: as many
// CPTs as a project may hold (350), each of the most rows a CPT may hold (25,000), calculated
// with the stand-in kernel from the calculation page as the user starts it. Argument 0 is the
// example itself, 1 the largest project with the example's selection, 2 the same with every CPT
// selected. PYLORA_BENCH_CPTS and PYLORA_BENCH_CPT_ROWS make a smaller project of the same kind.
// One project is open at a time (a project of another kind is made afresh): run one kind at a
// time, its roads interleaved.
//
//   prlimit --as=14000000000 build/release/bench/bench_report_largest --benchmark_filter='project:1'
//       --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true     (one command line)
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "BenchLargest.h"
#include "MKDialogUserInterface.h"
#include "MKWaitDlg.h"

#include "MKFileLimits.h"
#include "MKGlobals.h"
#include "MKFrameForm.h"
#include "MKReportDumpFile.h"
#include "MKReportOutputs.h"
#include "MKReportPageView.h"
#include "MKReportPreviewDlg.h"
#include "MKReportStatusForm.h"
#include "MKStatusDlg.h"
#include "MKReportViewForm.h"
#include "PLCalculationControl.h"
#include "PLEndToEndRoad.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProductPages.h"
#include "PLProjectValidation.h"
#include "PLReportExport.h"
#include "PLReportPictures.h"
#include "PLResultCommands.h"
#include "UIPrintDialog.h"
#include "MKCPTData.h"
#include "MKTextView.h"
#include "MKTextLinesView.h"

#include <cstdio>
#include <unistd.h>
#include <QKeyEvent>
#include <QScrollBar>

namespace fs = std::filesystem;

namespace {

double StatusMB(const char* Field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(Field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0; // kB
    return -1.0;
}

// The peak resident memory of one output above what was resident before it: the kernel's
// high-water mark is reset at the start and read at the end. The heap gives its free memory back
// first, so that what was resident before is the open project, not the free memory an earlier
// step left that the output would fill again unseen.
class TPeakAbove {
public:
    TPeakAbove()
    {
        ::malloc_trim(0);
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        before_ = StatusMB("VmRSS");
    }
    double MB() const { return StatusMB("VmHWM") - before_; }
    // What stays resident after the output (its free memory given back), above what was before.
    double KeptMB() const
    {
        ::malloc_trim(0);
        return StatusMB("VmRSS") - before_;
    }

private:
    double before_ = 0;
};

// The whole reads of one file while it lives.
class TOpens {
public:
    explicit TOpens(std::string File) : file_(std::move(File))
    {
        SetFileReadObserver([this](const std::string& Name) {
            if (Name == file_) ++Count;
        });
    }
    ~TOpens() { SetFileReadObserver({}); }
    TOpens(const TOpens&) = delete;
    TOpens& operator=(const TOpens&) = delete;
    int Count = 0;

private:
    std::string file_;
};

// The longest stretch the program went without processing its events (no repaint, no Cancel or
// Abort) while it lives: a timer of 5 ms fires only when the program processes them.
class TTurnGaps {
public:
    // Where, when asked: what the program shows at a turn (the step of its wait window).
    std::function<std::string()> Where;
    std::string LongestFrom;
    TTurnGaps()
    {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(5);
    }
    double LongestSeconds()
    {
        Tick();
        return static_cast<double>(longest_) / 1000.0;
    }

private:
    void Tick()
    {
        const qint64 now = clock_.elapsed();
        if (now - last_ > longest_)
            longest_ = now - last_, LongestFrom = from_ + " to " + (Where ? Where() : "");
        last_ = now;
        if (Where) from_ = Where();
    }
    std::string from_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
};

// The desktop program on one of the three projects, calculated; made once per kind.
class TProgram {
public:
    explicit TProgram(int Kind) : Form(TPLEndToEndModel::BearingPiles, PYLORA_STANDIN_KERNEL)
    {
        Form.resize(1100, 800);
        Form.show();
        Form.OpenExample();
        if (Kind > 0) MakeLargest(Kind == 2);
        const TPLRunOutcome run = Form.CalculateProject();
        if (run.Failed) Error = "the calculation failed: " + run.ErrorText;
        TPLEndToEndMainForm::Settle();
        if (std::getenv("PYLORA_BENCH_RUN_GAPS")) {
            // A run of the saved project again, from the calculation page's Start to its results
            // window shown.
            TTurnGaps gaps;
            gaps.Where = [this] {
                const TKWaitDlg* wait = Form.DialogUI().WaitWindow();
                return wait && wait->isVisible() ? "\"" + wait->PhaseLabel->text().toStdString() + "\""
                                                 : std::string("no wait window");
            };
            const TPLRunOutcome again = Form.CalculateProject();
            TPLEndToEndMainForm::Settle();
            const double longest = gaps.LongestSeconds();
            std::fprintf(stderr, "a calculation%s, longest stretch without a turn: %.2f s from %s\n",
                         again.Failed ? " (failed)" : "", longest, gaps.LongestFrom.c_str());
        }
        Dump = fs::path(Globals().InputFileName).replace_extension(".pld").string();
        // The print dialog prints into a PDF file, the preview and the export-complete dialog
        // close at once.
        TUIPrintDialog::SetExecHook([this](QDialog& d) {
            auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
            w.OutputFileEdit->setText(QString::fromStdString(PrintFile()));
            return int(QDialog::Accepted);
        });
        TKExportCompleteForm::SetExecHook([](QDialog&) { return int(QDialog::Accepted); });
        ReportPreviewShowHook = [this](TKReportPreviewDlg& d) { PreviewPages = d.View()->PageCount(); };
    }
    ~TProgram()
    {
        ReportPreviewShowHook = nullptr;
        TKExportCompleteForm::SetExecHook({});
        TUIPrintDialog::SetExecHook({});
    }
    std::string PrintFile() const { return (Form.Folder() / "Printed.pdf").string(); }
    std::string ExportFile(const char* Extension = ".pdf") const
    {
        return (Form.Folder() / "Exported").string() + Extension;
    }
    std::string BatchFile(const char* Extension) const { return (Form.Folder() / "Batch").string() + Extension; }
    // Two profiles to click between in the tree.
    std::string Profile(int I) const { return Form.Project().Profiles->GetItem(I)->GetName(); }

    TPLEndToEndMainForm Form;
    std::string Dump, Error;
    int PreviewPages = 0;

private:
    void MakeLargest(bool SelectAll)
    {
        TPLGlobals& p = Form.Project();
        bench_largest::MakeLargestProject(p, SelectAll);
        std::string messages;
        if (!ValidateProject(p, std::string(), messages)) Error = "the largest project does not validate: " + messages;
        if (!Form.ProductCore().SaveProjectFileAs((Form.Folder() / (SelectAll ? "LargestAll" : "Largest")).string()))
            Error = "the largest project was not saved";
        if (!Form.Core().CloseProject() && Error.empty()) Error = "the largest project was not closed";
        TPLEndToEndMainForm::Settle();
        const fs::path file = Form.Folder() / (SelectAll ? "LargestAll.pli" : "Largest.pli");
        // PYLORA_BENCH_KEEP names a folder that gets a copy of the project, for a batch run of it.
        if (const char* keep = std::getenv("PYLORA_BENCH_KEEP"); keep && *keep)
            fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
        if (!Form.Core().OpenProject(file.string())) Error = "the largest project did not open again";
        TPLEndToEndMainForm::Settle();
    }
};

std::map<int, std::unique_ptr<TProgram>> programs;

TProgram& Program(int Kind)
{
    static bool registered = [] {
        RegisterProductPages();
        return true;
    }();
    (void)registered;
    // One project open at a time: the memory of the others is given back first.
    for (auto it = programs.begin(); it != programs.end();)
        it = it->first == Kind ? std::next(it) : programs.erase(it);
    std::unique_ptr<TProgram>& p = programs[Kind];
    if (!p) p = std::make_unique<TProgram>(Kind);
    return *p;
}

// The counters every output reports: its peak above the open project, the dump's opens, pages.
void Report(benchmark::State& State, double PeakMB, int Opens, int Pages)
{
    State.counters["above_open_MB"] = benchmark::Counter(PeakMB, benchmark::Counter::kAvgIterations);
    State.counters["dump_reads"] = benchmark::Counter(Opens, benchmark::Counter::kAvgIterations);
    State.counters["pages"] = Pages;
}

int PdfPageCount(const std::string& File)
{
    std::ifstream in(File, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

void CloseReportWindow(TPLEndToEndMainForm& Form)
{
    if (TKReportViewForm* view = FindReportViewForm(&Form)) view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TPLEndToEndMainForm::Settle();
}

// The paints of the two status windows ("Report Status", "Processing Report Content") while it
// lives, and the time of the first after it began.
class TStatusPaints : public QObject {
public:
    TStatusPaints()
    {
        clock_.start();
        qApp->installEventFilter(this);
    }
    ~TStatusPaints() override { qApp->removeEventFilter(this); }
    int Count = 0;
    double FirstMs = -1;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && Watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(Watched)->window();
            if (dynamic_cast<TKReportStatusForm*>(window) || dynamic_cast<TKStatusDlg*>(window)) {
                if (Count++ == 0) FirstMs = static_cast<double>(clock_.elapsed());
            }
        }
        return false;
    }

private:
    QElapsedTimer clock_;
};

// The roads a report goes out by; the batch's report step (its PDF with its picture renderers, and
// its text) of the project as it is open.
enum class TRoad { ReportNode, Export, ExportText, ExportRtf, Clipboard, Print, Preview, BatchPdf, BatchText };

// One output by Road; false when the report window did not open.
bool RunRoad(TProgram& P, TRoad Road)
{
    switch (Road) {
    case TRoad::ReportNode:
        P.Form.SelectNode("Report", "Results");
        break;
    case TRoad::Export: {
        TKReportDumpFile& doc = *P.Form.ReportDocument();
        P.Form.PrepareReportDocument(TReportRoad::DesktopExport);
        doc.ExportToFile(P.ExportFile());
        break;
    }
    case TRoad::ExportText:
    case TRoad::ExportRtf: {
        TKReportDumpFile& doc = *P.Form.ReportDocument();
        P.Form.PrepareReportDocument(TReportRoad::DesktopExport);
        doc.ExportToFile(P.ExportFile(Road == TRoad::ExportText ? ".txt" : ".rtf"));
        break;
    }
    case TRoad::Clipboard: {
        TKReportDumpFile& doc = *P.Form.ReportDocument();
        P.Form.PrepareReportDocument(TReportRoad::DesktopClipboard);
        doc.CopyToClipboard();
        break;
    }
    case TRoad::Print:
        P.Form.HandleFilePrintReport();
        break;
    case TRoad::Preview:
        P.Form.HandleFilePrintPreviewReport();
        break;
    case TRoad::BatchPdf: {
        const TPLBatchReportPictures pictures;
        ExportProjectReport(Globals().InputFileName, 2, {}, P.BatchFile(".pdf"));
        break;
    }
    case TRoad::BatchText:
        ExportProjectReport(Globals().InputFileName, 1, {}, P.BatchFile(".txt"));
        break;
    }
    TPLEndToEndMainForm::Settle();
    return Road != TRoad::ReportNode || FindReportViewForm(&P.Form);
}

// PYLORA_BENCH_KEEP also gets the batch's last report, to compare outputs of two builds.
void KeepOutput(const std::string& File)
{
    if (const char* keep = std::getenv("PYLORA_BENCH_KEEP"); keep && *keep)
        fs::copy_file(File, fs::path(keep) / fs::path(File).filename(), fs::copy_options::overwrite_existing);
}

// The pages of the last output by Road.
int PagesOf(TProgram& P, TRoad Road)
{
    switch (Road) {
    case TRoad::ReportNode: {
        TKReportViewForm* view = FindReportViewForm(&P.Form);
        return view ? view->View()->PageCount() : 0;
    }
    case TRoad::Export:
        return PdfPageCount(P.ExportFile());
    case TRoad::Print:
        return PdfPageCount(P.PrintFile());
    case TRoad::Preview:
        return P.PreviewPages;
    case TRoad::BatchPdf:
        KeepOutput(P.BatchFile(".pdf"));
        return PdfPageCount(P.BatchFile(".pdf"));
    case TRoad::ExportText:
    case TRoad::ExportRtf:
    case TRoad::Clipboard:
    case TRoad::BatchText:
        if (Road == TRoad::BatchText) KeepOutput(P.BatchFile(".txt"));
        return 0;
    }
    return 0;
}

// Each output by Road timed, with its peak above the open project and the dump's whole reads.
void BM_Output(benchmark::State& State, TRoad Road)
{
    TProgram& p = Program(static_cast<int>(State.range(0)));
    if (!p.Error.empty()) return State.SkipWithError(p.Error.c_str());
    double peak = 0, kept = 0;
    int opens = 0;
    int paints = 0;
    double firstPaint = -1, gap = 0;
    for (auto _ : State) {
        if (Road == TRoad::ReportNode) {
            // From another node, as a click on "Report" opens the report only when it is not chosen.
            State.PauseTiming();
            CloseReportWindow(p.Form);
            p.Form.SelectNode(p.Profile(0), "Profiles");
            State.ResumeTiming();
        }
        TOpens count(p.Dump);
        TPeakAbove above;
        TStatusPaints status;
        TTurnGaps gaps;
        gaps.Where = [&p] {
            std::string where;
            if (const TKStatusDlg* status = p.Form.StatusWindow(); status && status->isVisible())
                where = "\"" + status->StatusText->text().toStdString() + "\"";
            if (const TKReportStatusForm* pages = FindReportStatusForm(&p.Form))
                where += " \"" + pages->StatusLabel->text().toStdString() + "\"";
            return where.empty() ? std::string("no status window") : where;
        };
        const bool shown = RunRoad(p, Road);
        gap = std::max(gap, gaps.LongestSeconds());
        if (std::getenv("PYLORA_BENCH_RUN_GAPS"))
            std::fprintf(stderr, "longest stretch without a turn: %.2f s from %s\n", gaps.LongestSeconds(),
                         gaps.LongestFrom.c_str());
        peak += above.MB();
        kept += above.KeptMB();
        opens += count.Count;
        paints += status.Count;
        firstPaint = std::max(firstPaint, status.FirstMs);
        if (!shown) return State.SkipWithError("no report window");
    }
    Report(State, peak, opens, PagesOf(p, Road));
    State.counters["kept_MB"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
    State.counters["status_paints"] = paints;
    State.counters["first_status_paint_ms"] = firstPaint;
    // The longest the program went without a turn of its status window (no repaint, no Abort).
    State.counters["longest_gap_s"] = gap;
}

// A click on one profile, then on another, in the tree; range(1) 1: with the report window open.
void BM_TreeClick(benchmark::State& State)
{
    TProgram& p = Program(static_cast<int>(State.range(0)));
    if (!p.Error.empty()) return State.SkipWithError(p.Error.c_str());
    CloseReportWindow(p.Form);
    p.Form.SelectNode(p.Profile(1), "Profiles");
    if (State.range(1) == 1) {
        p.Form.SelectNode("Report", "Results");
        TPLEndToEndMainForm::Settle();
        if (!FindReportViewForm(&p.Form)) return State.SkipWithError("no report window");
    }
    int i = 0;
    for (auto _ : State) {
        p.Form.SelectNode(p.Profile(i++ % 2), "Profiles");
        TPLEndToEndMainForm::Settle();
    }
    State.counters["report_open"] = FindReportViewForm(&p.Form) ? 1 : 0;
    CloseReportWindow(p.Form);
}

void Kinds(benchmark::internal::Benchmark* B)
{
    B->ArgName("project")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

BENCHMARK_CAPTURE(BM_Output, ReportNode, TRoad::ReportNode)->Apply(Kinds);
BENCHMARK_CAPTURE(BM_Output, ExportReport, TRoad::Export)->Apply(Kinds);
BENCHMARK_CAPTURE(BM_Output, ExportReportText, TRoad::ExportText)->Apply(Kinds);
BENCHMARK_CAPTURE(BM_Output, ExportReportRtf, TRoad::ExportRtf)->Apply(Kinds);
BENCHMARK_CAPTURE(BM_Output, CopyToClipboard, TRoad::Clipboard)->Apply(Kinds);
BENCHMARK_CAPTURE(BM_Output, PrintToPdfFile, TRoad::Print)->Apply(Kinds);
BENCHMARK_CAPTURE(BM_Output, PrintPreview, TRoad::Preview)->Apply(Kinds);
BENCHMARK_CAPTURE(BM_Output, BatchPdf, TRoad::BatchPdf)->Apply(Kinds);
BENCHMARK_CAPTURE(BM_Output, BatchText, TRoad::BatchText)->Apply(Kinds);
BENCHMARK(BM_TreeClick)
    ->ArgNames({"project", "report_open"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);

// ---- Save, Save As and the text views of the same project ----------------------------------

// The plain write of Bytes bytes into File, a piece of 4 MB at a time, synced: the floor of a save.
void PlainWrite(const std::string& File, std::uint64_t Bytes)
{
    const std::string piece(std::size_t(4) << 20, 'x');
    std::FILE* f = std::fopen(File.c_str(), "wb");
    if (!f) return;
    for (std::uint64_t left = Bytes; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
        std::fwrite(piece.data(), 1, n, f);
        left -= n;
    }
    std::fflush(f);
    ::fsync(::fileno(f));
    std::fclose(f);
}

double ResidentMB()
{
    ::malloc_trim(0);
    return StatusMB("VmRSS");
}

// File > Save of the open project (range(1) 0), or Save As onto another name and back (1), against
// the plain write of the project's bytes (2) and of them and a copy of the dump (3) in the same
// run; "kept_MB" is what stays resident after it.
void BM_Save(benchmark::State& State)
{
    TProgram& p = Program(static_cast<int>(State.range(0)));
    if (!p.Error.empty()) return State.SkipWithError(p.Error.c_str());
    const int mode = static_cast<int>(State.range(1));
    const std::string input = Globals().InputFileName;
    const std::uint64_t bytes = fs::file_size(input);
    double peak = 0, kept = 0;
    int opens = 0;
    int i = 0;
    for (auto _ : State) {
        const double before = ResidentMB();
        TOpens count(Globals().InputFileName);
        TPeakAbove above;
        bool ok = true;
        switch (mode) {
        case 0: ok = p.Form.Core().SaveProjectFile(); break;
        case 1: {
            const fs::path name = p.Form.Folder() / (i++ % 2 ? "SavedA.pli" : "SavedB.pli");
            ok = p.Form.Core().SaveProjectFileAs(name.string());
            break;
        }
        case 2: PlainWrite((p.Form.Folder() / "Plain.pli").string(), bytes); break;
        default:
            PlainWrite((p.Form.Folder() / "Plain.pli").string(), bytes);
            fs::copy_file(p.Dump, p.Form.Folder() / "Plain.pld", fs::copy_options::overwrite_existing);
            break;
        }
        TPLEndToEndMainForm::Settle();
        peak += above.MB();
        opens += count.Count;
        kept += ResidentMB() - before;
        if (!ok) return State.SkipWithError("the save failed");
    }
    State.counters["above_open_MB"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
    State.counters["kept_MB"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
    State.counters["input_reads"] = benchmark::Counter(opens, benchmark::Counter::kAvgIterations);
    State.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
}

// A text view of the project's input file (range(1) 0) and of its results dump (1): opened and its
// first page painted, then moved to its end and painted, against reading the file once (2, 3).
void BM_TextView(benchmark::State& State)
{
    TProgram& p = Program(static_cast<int>(State.range(0)));
    if (!p.Error.empty()) return State.SkipWithError(p.Error.c_str());
    const int mode = static_cast<int>(State.range(1));
    const std::string file = mode % 2 == 0 ? Globals().InputFileName : p.Dump;
    double peak = 0, firstMs = 0, endMs = 0;
    for (auto _ : State) {
        TPeakAbove above;
        QElapsedTimer clock;
        clock.start();
        if (mode >= 2) {
            std::FILE* f = std::fopen(file.c_str(), "rb");
            std::string piece(std::size_t(4) << 20, '\0');
            std::size_t lines = 0;
            while (f) {
                const std::size_t n = std::fread(piece.data(), 1, piece.size(), f);
                if (n == 0) break;
                lines += static_cast<std::size_t>(std::count(piece.begin(), piece.begin() + static_cast<long>(n), '\n'));
            }
            if (f) std::fclose(f);
            benchmark::DoNotOptimize(lines);
            firstMs += static_cast<double>(clock.elapsed());
        } else {
            TKTextView view;
            view.setAttribute(Qt::WA_DeleteOnClose, false);
            view.resize(900, 700);
            view.show();
            view.LoadFile(file);
            view.RichEdit()->viewport()->repaint();
            firstMs += static_cast<double>(clock.elapsed());
            clock.restart();
            view.RichEdit()->setFocus();
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(view.RichEdit(), &end);
            view.RichEdit()->viewport()->repaint();
            endMs += static_cast<double>(clock.elapsed());
            State.counters["lines"] = static_cast<double>(view.LineCount());
        }
        peak += above.MB();
    }
    State.counters["above_open_MB"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
    State.counters["first_page_ms"] = benchmark::Counter(firstMs, benchmark::Counter::kAvgIterations);
    State.counters["to_end_ms"] = benchmark::Counter(endMs, benchmark::Counter::kAvgIterations);
    State.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
}

BENCHMARK(BM_Save)
    ->ArgNames({"project", "road"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_TextView)
    ->ArgNames({"project", "view"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    programs.clear();
    return 0;
}
