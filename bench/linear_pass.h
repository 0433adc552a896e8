#pragma once
// The baseline of the chart benchmarks: one pass over every record, reading its tag, its time
// and channel 0's average of the measurement kinds named.

#include "model/records.h"

#include <benchmark/benchmark.h>

#include <string_view>

// The first redraw after a load reads each quantity's values into the index once; the chart
// benchmarks warm up for this long to keep that one-time cost out of the figure of a redraw.
inline constexpr double kRedrawWarmUpSeconds = 0.3;

inline void RunLinearPass(benchmark::State& state, const senvora::RecordList& records,
                          std::string_view measurement_kinds) {
    for (auto _ : state) {
        double sum = 0;
        for (const auto& r : records) {
            sum += r->Time;
            if (measurement_kinds.find(r->Tag) != std::string_view::npos)
                sum += static_cast<const senvora::Medida&>(*r).Avg[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records"] = static_cast<double>(records.size());
}
