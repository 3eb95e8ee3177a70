// Formatting and parsing one million numbers with the core's number routines, against
// std::to_chars / std::from_chars alone (the floor: the same digits with no notation rules).
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchCold.h"
#include "MKNumbers.h"

namespace {

// Measures the core's number routines in pairs with the standard conversions, on one shared set of
// values. Values makes the numbers and Texts derives the parsing input from them; both are built
// once and kept for the process. Every benchmark fetches its input before its loop, so generating
// it is not timed. Each loop sums lengths or parsed values and hands the sum to DoNotOptimize,
// which keeps the conversions from being optimised away.
constexpr std::size_t kCount = 1000000;

// Levels, loads and moduli as files carry them: mostly a few metres to a few thousand, some wide.
const std::vector<double>& Values()
{
    static const std::vector<double> values = [] {
        // The fixed seed makes runs comparable: with the same standard library every run gets the
        // same values. Both distributions draw from this one engine, so changing the order of
        // draws changes all values after it.
        std::mt19937_64 rng(20261216);
        std::uniform_real_distribution<double> level(-60.0, 20.0);
        std::uniform_real_distribution<double> exponent(-8.0, 9.0);
        std::vector<double> v;
        v.reserve(kCount);
        // Every fourth value is wide, 10 to a power between -8 and 9; the other three of four lie
        // between -60 and 20.
        for (std::size_t i = 0; i < kCount; ++i)
            v.push_back(i % 4 == 3 ? std::pow(10.0, exponent(rng)) : level(rng));
        return v;
    }();
    return values;
}

// The values as fixed texts with 3 decimals, "." as separator.
const std::vector<std::string>& Texts()
{
    // Three decimals drop the small values' digits: 0.00002 becomes "0.000". The parsing
    // benchmarks therefore read short plain texts, without exponents.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        t.reserve(kCount);
        char buf[64];
        for (double v : Values()) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
            // to_chars writes no terminating zero, so the text is bounded by r.ptr.
            t.emplace_back(buf, r.ptr);
        }
        return t;
    }();
    return texts;
}

void BM_FormatFixed_Core(benchmark::State& state)
{
    const auto& values = Values();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::size_t bytes = 0;
        for (double v : values) {
            // Three decimals, as in the to_chars counterpart, so that both produce the same
            // precision.
            std::string s = FormatFloatPointWidth(v, ffFixed, 12, 3);
            bytes += s.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    // The product is unsigned because kCount is a std::size_t; the cast gives the signed count the
    // library takes. Ten iterations count as ten million items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_FormatFixed_ToChars(benchmark::State& state)
{
    const auto& values = Values();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::size_t bytes = 0;
        char buf[64];
        for (double v : values) {
            // Values up to 10^9 with three decimals take about 14 characters, far below 64, so the
            // result's error code is not consulted.
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
            // A string is built here too, so that the floor also pays for making one per number,
            // as the core's routine does by returning it.
            std::string s(buf, r.ptr);
            bytes += s.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_FormatScientific_Core(benchmark::State& state)
{
    const auto& values = Values();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::size_t bytes = 0;
        for (double v : values) {
            std::string s = StrReal(v);
            bytes += s.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_FormatScientific_ToChars(benchmark::State& state)
{
    const auto& values = Values();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::size_t bytes = 0;
        char buf[64];
        for (double v : values) {
            // One digit before the point and 14 after it: -1.25 becomes "-1.25000000000000e+00",
            // 21 characters. That is longer than the fixed texts, so building the string can cost
            // a heap allocation as well.
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
            std::string s(buf, r.ptr);
            bytes += s.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_FormatGeneral_Core(benchmark::State& state)
{
    const auto& values = Values();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::size_t bytes = 0;
        for (double v : values) {
            std::string s = FloatToStrPoint(v);
            bytes += s.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_FormatGeneral_ToChars(benchmark::State& state)
{
    const auto& values = Values();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::size_t bytes = 0;
        char buf[64];
        for (double v : values) {
            // Here 15 counts significant digits, not decimals. Trailing zeros are dropped, and
            // values below 0.0001 turn to exponent form, so text lengths vary more than in the
            // other two formats.
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
            std::string s(buf, r.ptr);
            bytes += s.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_Parse_Core(benchmark::State& state)
{
    // The first call builds the texts, and the values if no earlier benchmark did, as when a
    // filter selects parsing alone.
    const auto& texts = Texts();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        double sum = 0;
        for (const std::string& t : texts)
            sum += StrToFloatAnySeparator(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_Parse_FromChars(benchmark::State& state)
{
    const auto& texts = Texts();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        double sum = 0;
        for (const std::string& t : texts) {
            // from_chars leaves v untouched when it fails, so the zero keeps an unparsed text from
            // adding an indeterminate value to the sum.
            double v = 0;
            // Takes "." whatever the locale and skips no leading spaces, which suits the texts
            // that to_chars wrote.
            std::from_chars(t.data(), t.data() + t.size(), v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

} // namespace

// Each core routine is registered just before its floor, so the two figures stand next to each
// other in the report.
BENCHMARK(BM_FormatFixed_Core)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatFixed_ToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatScientific_Core)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatScientific_ToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatGeneral_Core)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatGeneral_ToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse_Core)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse_FromChars)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
