// The data window's chart redraw over a year of data holding the quantities of every chart
// page, against one linear pass over all records reading tag, time and one channel. The year
// holds 10-minute values (about 1.2 million records) unless SENVORA_BENCH_MINUTES names another
// interval in minutes (1: about 12 million records). One row per page: that page's redraw
// while it is the page on screen (builders, then the replot and paint of its charts). Then
// every page rebuilt while the Voltage and Amps page is on screen. Then, per page, its first
// visit: a window that has just shown the year switches from its Summary to that page, so the
// chart index is made from nothing. Every redraw is set against the pass on one thread; a
// first visit also against the same pass split into the parts, one thread each, that the chart
// index is built in (up to eight, as the processors allow), so that its figure does not follow
// the processors free. Targets printed at the end, beside each figure: no page above 5 passes,
// the whole redraw within 20, no first visit above 10 passes on one thread.

#include "bench/interval_minutes.h"
#include "bench/linear_pass.h"
#include "bench/program_application.h"
#include "bench/ratio_reporter.h"
#include "charts/chart_records.h"
#include "platform/datetime.h"
#include "ui/data_window/data_window.h"

#include <QMdiArea>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace senvora {
namespace {

const int kMinutes = BenchIntervalMinutes();
const int kIntervals = 365 * 1440 / kMinutes;
// Voltage and Amps, power, energy, mains signalling, THD: the measurement family.
const char kMeasurementKinds[] = "MGQJdmWVC123wvNnOoH";

// A page of the data window and what it is called in the table.
struct PageRow {
    const char* Name;
    int Page;
};
const PageRow kPageRows[] = {
    {"VoltageAmps", kPageVoltageAmps},
    {"Statistics", kPageStatistics},
    {"Harmonics", kPageHarmonics},
    {"Power", kPagePower},
    {"Energy", kPageEnergy},
    {"Flicker", kPageFlicker},
    {"Frequency", kPageFrequency},
    {"MainsSignaling", kPageMainsSignaling},
    {"FastVoltageChanges", kPageFastVoltageChanges},
    {"Profiles", kPageProfiles},
    {"Dips", kPageDips},
};

void AddInterval(RecordList& records, int i, DateTime t) {
    for (char kind : std::string_view(kMeasurementKinds)) {
        auto r = CreateRecord(kind);
        auto& m = static_cast<Medida&>(*r);
        m.Time = t;
        const bool four = std::string_view("WVC123wvNnOo").find(kind) != std::string_view::npos;
        for (int c = 0; c < (four ? 4 : kChannels); ++c) {
            m.Present[c] = 1;
            const float base = kind == 'w' || kind == 'v' ? 10.0f * static_cast<float>(i)
                               : kind == 'H'              ? 10
                                                          : 230;
            m.Min[c] = base - static_cast<float>(i % 7);
            m.Max[c] = base + static_cast<float>(i % 5);
            m.Avg[c] = base + static_cast<float>(i % 3);
        }
        records.push_back(std::move(r));
    }
    // A harmonic spectrum of every channel each hour, as the instruments record them.
    if (i % std::max(1, 60 / kMinutes) == 0) {
        auto r = CreateRecord('A');
        auto& spectrum = static_cast<Espectro&>(*r);
        spectrum.Time = t;
        for (int c = 0; c < kChannels; ++c) {
            spectrum.Present[static_cast<std::size_t>(c)] = 1;
            FloatSeries& orders = spectrum.Orders[static_cast<std::size_t>(c)];
            orders.assign(std::size_t{51}, 0.5f);
            orders[1] = 100;
            orders[3] = 2.0f + 0.1f * static_cast<float>(i % 13);
            orders[5] = 1.5f + 0.1f * static_cast<float>(i % 7);
        }
        records.push_back(std::move(r));
    }
    for (char kind : {'K', 'L'}) {
        auto r = CreateRecord(kind);
        auto& p = static_cast<Pst&>(*r);
        p.Time = t;
        for (int c = 0; c < 4; ++c) {
            p.Present[c] = 1;
            p.Value[c] = 0.5f + 0.01f * static_cast<float>(i % 11);
        }
        records.push_back(std::move(r));
    }
    for (char kind : {'F', 'U'}) {
        auto r = CreateRecord(kind);
        auto& u = static_cast<Desequilibrio&>(*r);
        u.Time = t;
        u.Present[0] = 1;
        const float base = kind == 'F' ? 50.0f : 1.0f;
        u.Min = base - 0.1f;
        u.Max = base + 0.1f;
        u.Avg = base;
        records.push_back(std::move(r));
    }
    // Now and then a dip or a swell of channel 0..3, listed when it ended.
    if (i % 97 == 0) {
        auto d = CreateRecord(i % 2 == 0 ? 'D' : 'P');
        auto& dip = static_cast<Dip&>(*d);
        dip.Time = t - kOneMinute;
        dip.Channel = static_cast<std::uint8_t>(i % 4);
        dip.Value = i % 2 == 0 ? 180 : 260;
        dip.Duration = 0.5 * kOneSecond;
        records.push_back(std::move(d));
    }
    if (i == kIntervals / 2) {
        auto r = CreateRecord('R');
        auto& profile = static_cast<PerfilRMS&>(*r);
        profile.Time = t;
        for (int c = 0; c < 4; ++c) {
            profile.ProfilePresent[c] = 1;
            profile.Present[c] = 1;
            auto& series = profile.AvgSeries[static_cast<std::size_t>(c)];
            series.assign(std::size_t{600}, 230.0f);
            profile.MaxSeries[static_cast<std::size_t>(c)] = series;
            profile.MinSeries[static_cast<std::size_t>(c)] = series;
        }
        records.push_back(std::move(r));
    }
}

struct Fixture {
    QMdiArea area;
    TVen1* window = nullptr;

    Fixture() {
        area.resize(1400, 1000);
        area.show();
        window = TVen1::CreateInArea(&area);
        RecordList& records = window->Records;
        records.reserve(static_cast<std::size_t>(kIntervals) * 25);
        const DateTime first = EncodeDate(2025, 1, 1);
        const DateTime interval = kMinutes * kOneMinute;
        for (int i = 0; i < kIntervals; ++i)
            AddInterval(records, i, first + i * interval);
        window->Config.Tipo = '4';
        window->Config.Interval = interval;
        ShowYear();
    }
    ~Fixture() {
        window->Modified = 0;
        delete window->parentWidget();
    }

    // Runs the queued replots and paints, and frees the strips a redraw made anew.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Show(int page) {
        window->HojaPestanyas->setCurrentIndex(page);
        Settle();
    }
    // The year in a new window, as an open leaves it: on its Summary, no chart drawn or
    // indexed yet.
    void Reopen() {
        TVen1* before = window;
        window = TVen1::CreateInArea(&area);
        window->Records = std::move(before->Records);
        window->Config = before->Config;
        before->Modified = 0;
        delete before->parentWidget();
        ShowYear();
    }

private:
    void ShowYear() {
        window->ShowDataSet();
        window->showMaximized();
        Settle();
    }
};

Fixture* g_fixture = nullptr;
Fixture& Data() {
    if (g_fixture == nullptr)
        g_fixture = new Fixture;
    return *g_fixture;
}

void BM_LinearPass(benchmark::State& state) {
    RunLinearPass(state, Data().window->Records, kMeasurementKinds);
}
BENCHMARK(BM_LinearPass)->Unit(benchmark::kMillisecond);

// The parts the chart index splits the year into.
std::size_t IndexParts() {
    return ChartRecords().PartsOf(Data().window->Records.size());
}

void BM_LinearPassInParts(benchmark::State& state) {
    RunLinearPassInParts(state, Data().window->Records, kMeasurementKinds, IndexParts());
}
BENCHMARK(BM_LinearPassInParts)->Unit(benchmark::kMillisecond)->UseRealTime();

void RedrawPage(benchmark::State& state, int page) {
    Fixture& f = Data();
    f.Show(page);
    for (auto _ : state) {
        f.window->RedrawChartPage(page);
        Fixture::Settle();
    }
}

// The program now redraws a page when it is shown; this is the cost of bringing every page up
// to date, as one redraw used to do.
void BM_RedrawEveryPage(benchmark::State& state) {
    Fixture& f = Data();
    f.Show(kPageVoltageAmps);
    for (auto _ : state) {
        for (const PageRow& row : kPageRows)
            f.window->RedrawChartPage(row.Page);
        Fixture::Settle();
    }
}

// Every timed iteration meets a new window; the warm-up only keeps the process's very first
// chart paint (fonts, the chart toolkit's caches) out of the figure.
void FirstVisit(benchmark::State& state, int page) {
    Fixture& f = Data();
    for (auto _ : state) {
        state.PauseTiming();
        f.Reopen();
        state.ResumeTiming();
        f.Show(page);
    }
}

// Every figure in passes over the year, after the table.
void PrintPasses(const std::map<std::string, double>& times) {
    const auto time = [&](const std::string& name) {
        const auto it = times.find(name);
        return it != times.end() ? it->second : 0.0;
    };
    const double pass = time("BM_LinearPass");
    const double in_parts = time("BM_LinearPassInParts");
    if (pass <= 0)
        return;
    std::printf("\npasses per redraw on a year of %d-minute values, a pass on one thread %.1f ms\n",
                kMinutes, pass);
    const auto print = [&](const std::string& name, const std::string& run, int target) {
        if (const double t = time(run); t > 0)
            std::printf("  %-23s %6.2f  (target within %d)\n", name.c_str(), t / pass, target);
    };
    for (const PageRow& row : kPageRows)
        print(row.Name, std::string("BM_Page") + row.Name, 5);
    print("every page", "BM_RedrawEveryPage", 20);
    // A first visit builds the index on as many threads as the pass in parts runs on.
    std::printf("\nfirst visits, which build the chart index in %zu parts at once, one thread each",
                IndexParts());
    if (in_parts > 0)
        std::printf("; a pass in as many parts %.1f ms", in_parts);
    std::printf("\n");
    std::printf("  %-23s %8s %29s %19s\n", "", "ms", "passes on one thread", "passes in parts");
    for (const PageRow& row : kPageRows) {
        const double t = time(std::string("BM_First") + row.Name);
        if (t <= 0)
            continue;
        std::printf("  %-23s %8.1f %10.2f  (target within 10)",
                    ("First" + std::string(row.Name)).c_str(), t, t / pass);
        if (in_parts > 0)
            std::printf(" %19.2f", t / in_parts);
        std::printf("\n");
    }
}

} // namespace
} // namespace senvora

int main(int argc, char** argv) {
    using namespace senvora;
    ProgramApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const PageRow& row : kPageRows)
        benchmark::RegisterBenchmark((std::string("BM_Page") + row.Name).c_str(), RedrawPage,
                                     row.Page)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(kRedrawWarmUpSeconds);
    benchmark::RegisterBenchmark("BM_RedrawEveryPage", BM_RedrawEveryPage)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(kRedrawWarmUpSeconds);
    for (const PageRow& row : kPageRows)
        benchmark::RegisterBenchmark((std::string("BM_First") + row.Name).c_str(), FirstVisit,
                                     row.Page)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(kRedrawWarmUpSeconds);
    std::printf("year of %d-minute values\n", kMinutes);
    std::fflush(stdout);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintPasses(reporter.times);
    delete g_fixture;
    benchmark::Shutdown();
    return 0;
}
