#pragma once
// The baseline of the chart benchmarks: one pass over every record, reading its tag, its time
// and channel 0's average of the measurement kinds named; on one thread, or split into parts
// that run at once as the chart index splits its walks.

#include "model/records.h"
#include "platform/parts.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string_view>
#include <vector>

// The first redraw after a load reads each quantity's values into the index once; the chart
// benchmarks warm up for this long to keep that one-time cost out of the figure of a redraw.
inline constexpr double kRedrawWarmUpSeconds = 0.3;

inline double SumOfPass(const senvora::RecordList& records, std::size_t begin, std::size_t end,
                        std::string_view measurement_kinds) {
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const senvora::BaseEvent& r = *records[i];
        sum += r.Time;
        if (measurement_kinds.find(r.Tag) != std::string_view::npos)
            sum += static_cast<const senvora::Medida&>(r).Avg[0];
    }
    return sum;
}

inline void RunLinearPass(benchmark::State& state, const senvora::RecordList& records,
                          std::string_view measurement_kinds) {
    for (auto _ : state) {
        const double sum = SumOfPass(records, 0, records.size(), measurement_kinds);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records"] = static_cast<double>(records.size());
}

// The same pass in `parts` parts at once, threads started afresh each time as the index's
// build starts them. Register it with UseRealTime: the other threads' work is not the calling
// thread's time.
inline void RunLinearPassInParts(benchmark::State& state, const senvora::RecordList& records,
                                 std::string_view measurement_kinds, std::size_t parts) {
    std::vector<double> sums(parts);
    for (auto _ : state) {
        senvora::RunParts(records.size(), parts,
                          [&](std::size_t part, std::size_t begin, std::size_t end) {
                              sums[part] = SumOfPass(records, begin, end, measurement_kinds);
                          });
        benchmark::DoNotOptimize(sums.data());
    }
    state.counters["records"] = static_cast<double>(records.size());
    state.counters["threads"] = static_cast<double>(parts);
}
