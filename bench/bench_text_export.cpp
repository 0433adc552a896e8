// Exporting a year of 10-minute data with every box ticked against formatting the same number
// of values with the same number pattern: the export should cost little beyond its numbers
// (the ratio printed at the end, target within 2x). Each figure is the median of five
// repetitions unless --benchmark_repetitions names another number.

#include "bench/default_flags.h"
#include "bench/ratio_reporter.h"
#include "output/text_export.h"
#include "platform/format.h"
#include "tests/output/export_fixture.h"

#include <QIODevice>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace senvora {
namespace {

constexpr int kYearOfTenMinutes = 365 * 144;

// Counts what it is given and keeps nothing.
class NullDevice : public QIODevice {
public:
    NullDevice() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        written += size;
        return size;
    }
};

const test::ExportData& Year() {
    static const auto* data = [] {
        auto* d = new test::ExportData;
        test::ShowEveryStrip(*d);
        d->view.WindowEnd = test::At(kYearOfTenMinutes * 10);
        for (int row = 0; row < kYearOfTenMinutes; ++row)
            test::AddEveryKind(*d, test::At(row * 10), row);
        return d;
    }();
    return *data;
}

ExportChoice EveryBox() {
    ExportChoice boxes{};
    boxes.fill(true);
    boxes[kExportEventsBox] = false;
    return boxes;
}

// Counts the non-empty fields of an export as it streams by.
class FieldCounter : public QIODevice {
public:
    FieldCounter() { open(QIODevice::WriteOnly); }
    long long fields = 0;
    long long lines = 0;
    long long header_fields = -1; // fields before the first line end

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        for (qint64 i = 0; i < size; ++i) {
            const char c = data[i];
            if (c == '\t') {
                fields += in_field_ ? 1 : 0;
                in_field_ = false;
            } else if (c == '\n') {
                if (header_fields < 0)
                    header_fields = fields;
                ++lines;
            } else if (c != '\r') {
                in_field_ = true;
            }
        }
        return size;
    }

private:
    bool in_field_ = false;
};

// As many values as the year's export writes numbers (its fields but the titles and the date
// and time of each row), taken from the recording's own values.
const std::vector<double>& YearValues() {
    static const auto* values = [] {
        FieldCounter counter;
        WriteTextExport(counter, Year().view, EveryBox(),
                        QLocale(QLocale::English, QLocale::UnitedKingdom), EnglishWords());
        const long long numbers = counter.fields - counter.header_fields - 2 * counter.lines;
        // The stored values of the first day's records, in turn.
        std::vector<double> pool;
        const RecordList& records = Year().records;
        for (std::size_t r = 0; r < records.size() && r < 6000; ++r) {
            const BaseEvent* record = records[r].get();
            if (const auto* m = dynamic_cast<const Medida*>(record)) {
                for (int c = 0; c < kChannels; ++c)
                    if (m->Present[c])
                        pool.insert(pool.end(), {m->Min[c], m->Avg[c], m->Max[c]});
            } else if (const auto* u = dynamic_cast<const Desequilibrio*>(record)) {
                pool.insert(pool.end(), {u->Min, u->Avg, u->Max});
            } else if (const auto* a = dynamic_cast<const Espectro*>(record)) {
                for (int c = 0; c < kChannels; ++c)
                    pool.insert(pool.end(), a->Orders[c].begin() + 2, a->Orders[c].end());
            }
        }
        auto* out = new std::vector<double>;
        out->reserve(static_cast<std::size_t>(numbers));
        for (long long i = 0; i < numbers; ++i)
            out->push_back(pool[static_cast<std::size_t>(i) % pool.size()]);
        return out;
    }();
    return *values;
}

void BM_ExportYear(benchmark::State& state) {
    const test::ExportData& year = Year();
    const ExportChoice boxes = EveryBox();
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    const Words& words = EnglishWords();
    for (auto _ : state) {
        NullDevice out;
        benchmark::DoNotOptimize(WriteTextExport(out, year.view, boxes, locale, words));
        state.counters["bytes"] = static_cast<double>(out.written);
    }
}
BENCHMARK(BM_ExportYear)->Unit(benchmark::kMillisecond);

void BM_FormatSameNumbers(benchmark::State& state) {
    const std::vector<double>& values = YearValues();
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    const QString pattern = QStringLiteral("#.##0");
    for (auto _ : state) {
        qsizetype total = 0;
        for (double v : values)
            total += FormatFloat(pattern, v, locale).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["values"] = static_cast<double>(values.size());
}
BENCHMARK(BM_FormatSameNumbers)->Unit(benchmark::kMillisecond);

void PrintRatio(const RatioReporter& reporter) {
    const auto export_time = reporter.times.find("BM_ExportYear");
    const auto format_time = reporter.times.find("BM_FormatSameNumbers");
    if (export_time == reporter.times.end() || format_time == reporter.times.end() ||
        format_time->second <= 0)
        return;
    std::printf("export of a year: %.0f ms; formatting its numbers: %.0f ms; ratio %.2f "
                "(target within 2)\n",
                export_time->second, format_time->second,
                export_time->second / format_time->second);
}

} // namespace
} // namespace senvora

int main(int argc, char** argv) {
    InitializeWithDefaults(argc, argv, {"--benchmark_repetitions=5"});
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    senvora::PrintRatio(reporter);
    benchmark::Shutdown();
    return 0;
}
