// Filling one screen of the spreadsheet grid from the middle of a large data set against the
// same from a small one: a fill reads only the records from the scroll position on, so the two
// must cost about the same. Both screens list the same rows past the same records; the ratios
// printed at the end (target within 2x) set equal work side by side.

#include "presentation/grid_model.h"

#include "bench/ratio_reporter.h"
#include "platform/datetime.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace senvora {
namespace {

constexpr int kVisibleRows = 40;

// A recording-like mix: RMS values with voltage and current (two rows), frequency, power,
// now and then a harmonic spectrum (no row) and a dip.
RecordList MakeRecords(int count) {
    RecordList records;
    records.reserve(static_cast<std::size_t>(count));
    const double start = EncodeDate(2026, 1, 1);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<BaseEvent> record;
        switch (i % 8) {
        case 0:
        case 4: {
            auto m = std::make_unique<Medida>();
            for (int c : {0, 1, 2, 4, 5, 6}) {
                m->Present[c] = 1;
                m->Min[c] = 228.5f;
                m->Avg[c] = 230.125f;
                m->Max[c] = 232.75f;
            }
            record = std::move(m);
            break;
        }
        case 1: {
            auto f = std::make_unique<Frecuencia>();
            f->Present[0] = 1;
            f->Min = 49.98f;
            f->Avg = 50.0f;
            f->Max = 50.02f;
            record = std::move(f);
            break;
        }
        case 2: {
            auto p = std::make_unique<PActiva>();
            for (int c = 0; c < 4; ++c) {
                p->Present[c] = 1;
                p->Min[c] = 11000;
                p->Avg[c] = 12500;
                p->Max[c] = 14000;
            }
            record = std::move(p);
            break;
        }
        case 3: {
            auto a = std::make_unique<Espectro>();
            a->Present[0] = 1;
            record = std::move(a);
            break;
        }
        case 5: {
            auto d = std::make_unique<Dip>();
            d->Duration = 0.25 * kOneSecond;
            d->Value = 180.5f;
            record = std::move(d);
            break;
        }
        default: {
            auto h = std::make_unique<Distorsion>();
            h->Present[0] = h->Present[4] = 1;
            record = std::move(h);
            break;
        }
        }
        record->Time = start + i * kOneMinute;
        records.push_back(std::move(record));
    }
    return records;
}

// The rows a fill listed, counted from what it wrote, so the summary can show that the screens
// it sets side by side did the same work.
void CountListedRows(benchmark::State& state, const GridCells& cells) {
    int rows = 0;
    for (int row = 1; row <= kVisibleRows; ++row)
        rows += cells.Cell(row, 0).isEmpty() ? 0 : 1;
    state.counters["rows"] = rows;
}

void BM_FillGridScreen(benchmark::State& state) {
    const RecordList records = MakeRecords(static_cast<int>(state.range(0)));
    const Words& words = EnglishWords();
    RowContext context;
    context.Words = &words;
    context.Locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    context.PowerExponents[0] = 3;
    GridCells cells;
    const int first = static_cast<int>(records.size() / 2);
    for (auto _ : state) {
        FillGridRows(records, first, kVisibleRows, context, cells);
        benchmark::DoNotOptimize(cells.Cell(1, 0).size());
    }
    CountListedRows(state, cells);
}
BENCHMARK(BM_FillGridScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Spectra take no row: a data set of spectra with an RMS record after every thousand. A screen
// from the middle lists forty rows past forty thousand spectra whatever the size of the set, so
// the fill must cost the same from 80,000 records as from 1,000,000 (the smallest set whose
// second half still holds forty rows).
RecordList MakeSpectra(int count, int listed_every) {
    RecordList records;
    records.reserve(static_cast<std::size_t>(count));
    const double start = EncodeDate(2026, 1, 1);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<BaseEvent> record;
        if (listed_every > 0 && i % listed_every == listed_every - 1) {
            auto m = std::make_unique<Medida>();
            m->Present[0] = 1;
            m->Avg[0] = 230.125f;
            record = std::move(m);
        } else {
            auto a = std::make_unique<Espectro>();
            a->Present[0] = 1;
            record = std::move(a);
        }
        record->Time = start + i * kOneSecond;
        records.push_back(std::move(record));
    }
    return records;
}

void FillFrom(benchmark::State& state, const RecordList& records, int first) {
    const Words& words = EnglishWords();
    RowContext context;
    context.Words = &words;
    context.Locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    GridCells cells;
    for (auto _ : state) {
        FillGridRows(records, first, kVisibleRows, context, cells);
        benchmark::DoNotOptimize(cells.Cell(1, 0).size());
    }
    CountListedRows(state, cells);
}

void BM_FillGridOverSpectra(benchmark::State& state) {
    const RecordList records = MakeSpectra(static_cast<int>(state.range(0)), 1000);
    FillFrom(state, records, static_cast<int>(records.size() / 2));
}
BENCHMARK(BM_FillGridOverSpectra)->Arg(80000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The worst case: the page opened on a million spectra and nothing else, every one of them
// passed; the time per spectrum passed is printed at the end.
void BM_FillGridOnlySpectra(benchmark::State& state) {
    const RecordList records = MakeSpectra(static_cast<int>(state.range(0)), 0);
    FillFrom(state, records, 0);
}
BENCHMARK(BM_FillGridOnlySpectra)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A screen over the small set and one over the large, listing the same rows past the same
// records: the large one's time over the small one's.
void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& small_name,
                const std::string& large_name) {
    const auto small = reporter.run_times.find(small_name);
    const auto large = reporter.run_times.find(large_name);
    if (small == reporter.run_times.end() || large == reporter.run_times.end() ||
        small->second <= 0)
        return;
    std::printf("%s: one screen from the small set %.2f us, from the large set %.2f us; ratio "
                "%.2f (target within 2)\n",
                what, small->second, large->second, large->second / small->second);
}

void PrintRatios(const RatioReporter& reporter) {
    PrintRatio(reporter, "periodic records", "BM_FillGridScreen/1000", "BM_FillGridScreen/1000000");
    PrintRatio(reporter, "40,000 spectra between", "BM_FillGridOverSpectra/80000",
               "BM_FillGridOverSpectra/1000000");
    const auto only = reporter.run_times.find("BM_FillGridOnlySpectra/1000000");
    if (only != reporter.run_times.end())
        std::printf("a screen over 1,000,000 spectra alone: %.2f ms, %.1f ns per spectrum\n",
                    only->second, only->second * 1e6 / 1000000);
}

} // namespace
} // namespace senvora

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    senvora::PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
