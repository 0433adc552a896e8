#pragma once
// Keeps each benchmark's real time per iteration, by function name (`times`) and by its full
// name with its arguments (`run_times`), so a program can print its ratio against the baseline
// measured in the same run after the table. With
// --benchmark_repetitions it keeps the median of the repetitions, as the table's own median
// row does, so one slow or fast repetition does not decide the ratio.
//
// The table itself is the library's own display, made as the command line asks for it: no
// colour with --benchmark_color=false or when the output is not a terminal, the format of
// --benchmark_format. Make the reporter after benchmark::Initialize, which reads those flags.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    RatioReporter() : display_(*benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return display_.ReportContext(context); }
    void Finalize() override { display_.Finalize(); }

    void ReportRuns(const std::vector<Run>& runs) override {
        display_.ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string full_name = run.run_name.str();
            double time = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Iteration) {
                std::vector<double>& seen = repetitions_[full_name];
                seen.push_back(time);
                time = Median(seen);
            } else if (run.aggregate_name != "median") {
                continue; // the median alone is reported with --benchmark_report_aggregates_only
            }
            times[run.run_name.function_name] = time;
            run_times[full_name] = time;
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, double> run_times;

private:
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    // The library's own, kept by the library for the whole process.
    benchmark::BenchmarkReporter& display_;
    std::map<std::string, std::vector<double>> repetitions_;
};
