// Reading and writing a ".geo" planar geometry of 10,000 points and 2,000 curves (twenty
// boundaries of 100 curves each), next to reading and writing the same lines through the
// text-file layer alone (the floor).
#include <benchmark/benchmark.h>

#include "BenchCold.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "MKGeometry.h"
#include "MKTextFile.h"
#include "MKFileLimits.h"

namespace {

// Fill builds one geometry that serves both directions: the fixture writes it to a file for the
// read benchmarks, and BM_WriteGeometry writes it again to a scratch file. The fixture also keeps
// the written file's lines in memory, so the write floor puts out the same text without reading it
// during the timing. Each benchmark fetches the shared fixture before its loop, which keeps the
// set-up out of the measurement.
constexpr int kPoints = 10000;
constexpr int kLines = 20;
constexpr int kCurvesPerLine = 100;

void Fill(TKGeometry& g)
{
    // The boundaries' joints first (101 per boundary), then free points up to 10,000.
    for (int b = 0; b < kLines; ++b)
        for (int i = 0; i <= kCurvesPerLine; ++i) g.AddPointXYZ(i * 1.0, -b * 0.5 + 0.01 * (i % 7), 0.0);
    // The joints take 20 x 101 = 2,020 points, so 7,980 free points follow. They lie at a second
    // coordinate above 3, clear of the boundaries, which stay below 0.1.
    for (int i = g.PointCount(); i < kPoints; ++i) g.AddPointXYZ(0.37 * i, 3.0 + 0.001 * i, 0.0);
    for (int b = 0; b < kLines; ++b) {
        TKGeometryBoundary line;
        // Points are numbered from 1. For b = 0 this gives 19 x 101 + 1 = 1920, the start of the
        // lowest row; for b = 19 it gives 1, the top row.
        const int first = (kLines - 1 - b) * (kCurvesPerLine + 1) + 1; // from the bottom up
        for (int i = 0; i < kCurvesPerLine; ++i) {
            TKGeometryCurve c;
            c.AddPoint(g.Points(first + i));
            // The next curve starts at this same point, so 100 curves need 101 joints.
            c.AddPoint(g.Points(first + i + 1));
            g.AddCurve(&c);
            // The boundary gets the curve as the geometry holds it, at the last 1-based index, and
            // not the local c, which ends with this pass.
            line.AddCurve(g.Curves(g.CurveCount()));
        }
        g.AddBoundary(&line);
    }
    // Twenty boundaries enclose nineteen layers, hence 1 to 19.
    for (int i = 1; i < kLines; ++i) g.SetLayerMaterial(i, "Layer " + std::to_string(i));
}

struct Fixture {
    std::filesystem::path folder;
    std::string file;    // written by the geometry writer
    std::string scratch; // rewritten by the benchmarks
    std::vector<std::string> lines;

    Fixture()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "pylora-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and templ
        // holds the real folder name afterwards.
        if (!::mkdtemp(templ.data())) throw std::runtime_error("no temporary folder");
        folder = templ;
        file = (folder / "bench.geo").string();
        scratch = (folder / "scratch.geo").string();
        TKGeometry g;
        Fill(g);
        if (g.PointCount() != kPoints || g.CurveCount() != kLines * kCurvesPerLine)
            throw std::runtime_error("unexpected geometry");
        if (!g.WriteToFile(file, "Bench")) throw std::runtime_error("cannot write the geometry");
        TKTextReader r = OpenTextFile(file, file_kinds::Text);
        while (!r.Eof()) lines.push_back(r.ReadLine());
    }
    ~Fixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReadGeometry(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TKGeometry g;
        TKTextReader r = OpenTextFile(f.file, file_kinds::Text);
        g.ReadBlock(r);
        // An incomplete read would look like a fast one, so it is reported as an error.
        if (g.PointCount() != kPoints || g.BoundaryCount() != kLines) state.SkipWithError("incomplete read");
        benchmark::DoNotOptimize(g.CurveCount());
    }
}
BENCHMARK(BM_ReadGeometry)->Unit(benchmark::kMillisecond);

void BM_ReadLinesFloor(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TKTextReader r = OpenTextFile(f.file, file_kinds::Text);
        std::size_t n = 0;
        while (!r.Eof()) n += r.ReadLine().size();
        // Using the summed lengths keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReadLinesFloor)->Unit(benchmark::kMillisecond);

void BM_WriteGeometry(benchmark::State& state)
{
    Fixture& f = Data();
    TKGeometry g;
    Fill(g);
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        // Writing to the scratch file leaves the file used by the read benchmarks unchanged.
        if (!g.WriteToFile(f.scratch, "Bench")) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteGeometry)->Unit(benchmark::kMillisecond);

void BM_WriteLinesFloor(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TKTextWriter w = TKTextWriter::CreateFile(f.scratch);
        for (const std::string& line : f.lines) w.WriteLine(line);
        w.Commit();
    }
}
BENCHMARK(BM_WriteLinesFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
