// Layout of a report of about 200 pages of tables into pages (one pass, and the two passes of a
// report with table-of-contents page numbers). Reports pages per second.
#include <benchmark/benchmark.h>

#include "BenchCold.h"

#include <string>
#include <vector>

#include "MKLanguage.h"
#include "MKReportDataModule.h"
#include "MKReportSettings.h"

namespace {

// A synthetic table report is built once, lent to a layout module and rendered in full on each
// iteration. TTableReport owns the sections, formats and row texts; Wire hands the module pointers
// to the first two and callbacks that capture this, so the report has to outlive the module and
// stay at one address. The benchmark argument, 0 or 1, switches HasTOCPageNumbers.
struct TTableReport {
    TKReportSectionList sections;
    TKReportFormatList formats;
    std::vector<std::string> header{"\tPosition\tType\t<b>Rc;d</b>\tFs;d\tUnit", "\t\t\t[kN]\t[kN]\t"};
    std::vector<std::string> rows;

    explicit TTableReport(int tables, int rowsPerTable)
    {
        TKReportFormat* f = formats.AddNewFormat(-1);
        f->Id = "Table";
        // Five columns match the five tab-led fields of each header and body line, so a column
        // added here needs a field in both.
        for (int c = 0; c < 5; ++c)
            f->AddColumn(0, c < 2 ? 1 : 2, c == 0 ? 4.0 : -32768.0, c == 0 ? 40.0 : 30.0, 1.0, 10, 0);
        f->AddMergedCells(0, 0, 0, 1, 0);
        for (int i = 0; i < rowsPerTable; ++i)
            rows.push_back("\tP" + std::to_string(i) + "\tPrefab concrete pile 290 x 290 mm\t" +
                           std::to_string(1000 + i) + ".25\t<r>" + std::to_string(800 + i) + ".10</r>\tkN");
        for (int t = 0; t < tables; ++t)
            sections.AddSection(t == 0 ? 1 : 2, "T" + std::to_string(t), "Results table " + std::to_string(t),
                                2, "Table");
    }

    void Wire(TKReportDataModule& dm)
    {
        dm.Sections = &sections;
        dm.Formats = &formats;
        dm.HeaderLines = {"%LOGO%@C%COMPANY%@R%PROGRAM%"};
        dm.FooterLines = {"%REPORTDATE%@C%FILENAME%@RPage %PAGE%"};
        // Every section reports the same rows: 20 tables of 640 make 12,800 rows per pass.
        dm.Events.PrepareSection = [this](const TKReportSection&) { return static_cast<int>(rows.size()); };
        dm.Events.GetTableHeaderLines = [this](const TKReportSection&, std::vector<std::string>& l) {
            l = header;
        };
        // Row numbers start at 0; one outside the list returns false and leaves l untouched.
        dm.Events.GetRowLine = [this](const TKReportSection&, int i, std::vector<std::string>& l) {
            if (i < 0 || i >= static_cast<int>(rows.size())) return false;
            l.push_back(rows[static_cast<std::size_t>(i)]);
            return true;
        };
    }
};

void BM_LayOut200Pages(benchmark::State& state)
{
    SetOutputLanguageCell(lnEnglish);
    SetInterfaceLanguageCell(lnEnglish);
    TTableReport report(20, 640);
    TKReportDataModule dm;
    report.Wire(dm);
    TKReportSettings settings;
    settings.HasTOCPageNumbers = state.range(0) != 0;
    dm.ReportSettings = &settings;
    std::size_t pages = 0;
    for (auto _ : state) {
        TColdIteration cold(state, __func__, state.range(0));
        TReportPages laidOut = dm.RenderPages();
        pages = laidOut.Pages.size();
        benchmark::DoNotOptimize(laidOut);
    }
    state.counters["pages"] = static_cast<double>(pages);
    // Pages of the last layout times the iterations, divided by elapsed time: 200 pages in 10
    // iterations over 2 s gives 1000.
    state.counters["pages/s"] = benchmark::Counter(
        static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayOut200Pages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
