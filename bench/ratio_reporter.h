#pragma once
// Keeps each benchmark's real time per iteration, by function name (`times`) and by its full
// name with its arguments (`run_times`), so a program can print its ratio against the baseline
// measured in the same run after the table. With
// --benchmark_repetitions it keeps the median of the repetitions, as the table's own median
// row does, so one slow or fast repetition does not decide the ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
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
    std::map<std::string, std::vector<double>> repetitions_;
};
