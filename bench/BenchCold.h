// The first iteration of a benchmark in the process, as a user meets it who opens a file once
// (nothing cached, nothing yet decoded or laid out): timed on its own and reported beside the
// warm figures as the counter "cold_ms" on every run of that benchmark.
//
//     for (auto _ : state) {
//         TColdIteration cold(state, __func__);   // the key names the benchmark (and its argument)
//         ...
//     }
#pragma once

#include <chrono>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

class TColdIteration {
public:
    TColdIteration(benchmark::State& State, std::string Key) : state_(State)
    {
        auto [it, first] = Record().try_emplace(std::move(Key), -1.0);
        cold_ = &it->second;
        if (first) start_ = std::chrono::steady_clock::now();
        timing_ = first;
    }
    TColdIteration(benchmark::State& State, const std::string& Key, std::int64_t Argument)
        : TColdIteration(State, Key + "/" + std::to_string(Argument))
    {
    }
    TColdIteration(const TColdIteration&) = delete;
    TColdIteration& operator=(const TColdIteration&) = delete;
    ~TColdIteration()
    {
        if (timing_)
            *cold_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        state_.counters["cold_ms"] = *cold_;
    }

private:
    static std::map<std::string, double>& Record()
    {
        static std::map<std::string, double> record;
        return record;
    }

    benchmark::State& state_;
    double* cold_ = nullptr;
    bool timing_ = false;
    std::chrono::steady_clock::time_point start_;
};
