// The Voltage and Amps page redraw (reductions, series and replot of eight strips, offscreen)
// over a year of 10-minute data of twenty kinds (about a million records), against one linear
// pass over all records reading tag, time and one channel. Target printed at the end: the
// whole year within 5 passes. A one-day window costs mostly what eight strips cost to draw
// whatever they hold, which no pass over the data set measures, so the day's figure is printed
// beside that fixed part and the rest, with no target.

#include "bench/linear_pass.h"
#include "bench/offscreen.h"
#include "bench/ratio_reporter.h"
#include "charts/chart_records.h"
#include "charts/voltage_amps_controls.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/voltage_amps_chart.h"
#include "platform/datetime.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <cstdio>
#include <map>
#include <string_view>

namespace senvora {
namespace {

constexpr int kIntervals = 365 * 144;
const char kKinds[] = "MGQJdmWVC123wvHhNnOo"; // twenty periodic kinds of the Medida family

struct Fixture {
    RecordList records;
    ChartRecords index;
    Configuration config;
    BitmapList screens;
    TypeCountArray type_counts{};
    ChannelFlags event_channels{};
    DataSetView view{records, screens, config, 0, 0, 0, type_counts, {}, event_channels};
    QWidget page;
    GraficosPanel panel;
    StripContext context;
    VoltageAmpsControls controls;
    VoltageAmpsCounts counts;
    DateTime first = 0;
    DateTime last = 0;

    Fixture() {
        first = EncodeDate(2025, 1, 1);
        records.reserve(static_cast<std::size_t>(kIntervals) * 21);
        for (int i = 0; i < kIntervals; ++i) {
            const DateTime t = first + i * (10.0 / 1440);
            for (char kind : std::string_view(kKinds)) {
                auto r = CreateRecord(kind);
                auto& m = static_cast<Medida&>(*r);
                m.Time = t;
                for (int c = 0; c < kChannels; ++c) {
                    m.Present[c] = 1;
                    m.Min[c] = 220.0f + static_cast<float>(i % 7);
                    m.Max[c] = 240.0f + static_cast<float>(i % 5);
                    m.Avg[c] = 230.0f + static_cast<float>(i % 3);
                }
                records.push_back(std::move(r));
            }
            // Now and then an event of channel 0..7, listed when it ended.
            if (i % 97 == 0) {
                auto d = std::make_unique<Dip>();
                d->Time = t - kOneMinute;
                d->Channel = static_cast<std::uint8_t>(i % 8);
                d->Value = 180;
                records.push_back(std::move(d));
            }
        }
        last = records.back()->Time;
        index.Rebuild(records);
        config.Interval = 10.0 / 1440;
        context.Records = &index;
        context.View = &view;
        context.Panel = &panel;
        counts.MV = counts.MA = counts.GV = counts.GA = counts.QV = counts.QA = kIntervals;
        counts.JV = counts.JA = counts.dV = counts.dA = counts.mV = counts.mA = kIntervals;
        UpdateVoltageAmpsControls(controls, counts);
        page.resize(1200, 900);
        for (int i = 0; i < kStrips; ++i) {
            panel.CreateChart(i, &page);
            panel.Created[i] = panel.Shown[i] = 1;
        }
        panel.LayoutCharts(1200, 900, 22);
        page.show();
    }

    void Build(DateTime from, DateTime to) {
        for (int i = 0; i < kStrips; ++i)
            BuildVoltageAmpsStrip(*panel.Charts[i], context, controls, counts, i, from, to, i == 0);
    }
    void Replot() {
        for (int i = 0; i < kStrips; ++i)
            panel.Charts[i]->replot(QCustomPlot::rpImmediateRefresh);
    }
    void Redraw(DateTime from, DateTime to) {
        Build(from, to);
        Replot();
    }
    // The day every one-day figure shows.
    DateTime DayStart() const { return first + 180; }
};

// Made on first use, freed by main while the application still exists.
Fixture* g_fixture = nullptr;
Fixture& Data() {
    if (g_fixture == nullptr)
        g_fixture = new Fixture;
    return *g_fixture;
}

// The baseline: one pass over every record, reading its tag, time and channel 0's average.
void BM_LinearPass(benchmark::State& state) {
    RunLinearPass(state, Data().records, kKinds);
}
BENCHMARK(BM_LinearPass)->Unit(benchmark::kMillisecond);

void BM_RedrawYear(benchmark::State& state) {
    Fixture& f = Data();
    for (auto _ : state)
        f.Redraw(f.first, f.last);
}
BENCHMARK(BM_RedrawYear)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kRedrawWarmUpSeconds);

void BM_RedrawDay(benchmark::State& state) {
    Fixture& f = Data();
    const DateTime from = f.DayStart();
    for (auto _ : state)
        f.Redraw(from, from + 1);
}
BENCHMARK(BM_RedrawDay)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kRedrawWarmUpSeconds);

// The builders alone (reductions and series, no replot), to tell the data's share of a redraw
// from the drawing's.
void BM_BuildDay(benchmark::State& state) {
    Fixture& f = Data();
    const DateTime from = f.DayStart();
    for (auto _ : state)
        f.Build(from, from + 1);
}
BENCHMARK(BM_BuildDay)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kRedrawWarmUpSeconds);
void BM_BuildYear(benchmark::State& state) {
    Fixture& f = Data();
    for (auto _ : state)
        f.Build(f.first, f.last);
}
BENCHMARK(BM_BuildYear)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kRedrawWarmUpSeconds);

// The replot alone, of a day's strips built once: the drawing's share of a day's redraw.
void BM_ReplotDay(benchmark::State& state) {
    Fixture& f = Data();
    f.Build(f.DayStart(), f.DayStart() + 1);
    for (auto _ : state)
        f.Replot();
}
BENCHMARK(BM_ReplotDay)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kRedrawWarmUpSeconds);
// The same with every series hidden: what the strips cost before they draw any data (axes,
// grid, frame, legend, buffers), the floor under a day's redraw.
void BM_ReplotDayNoSeries(benchmark::State& state) {
    Fixture& f = Data();
    f.Build(f.DayStart(), f.DayStart() + 1);
    for (QCustomPlot* chart : f.panel.Charts)
        for (int g = 0; g < chart->graphCount(); ++g)
            chart->graph(g)->setVisible(false);
    for (auto _ : state)
        f.Replot();
}
BENCHMARK(BM_ReplotDayNoSeries)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kRedrawWarmUpSeconds);
// The same for a year's strips.
void BM_ReplotYear(benchmark::State& state) {
    Fixture& f = Data();
    f.Build(f.first, f.last);
    for (auto _ : state)
        f.Replot();
}
BENCHMARK(BM_ReplotYear)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kRedrawWarmUpSeconds);

// The redraws against the linear pass, printed after the table.
void PrintRatios(const std::map<std::string, double>& times) {
    const auto pass = times.find("BM_LinearPass");
    const auto year = times.find("BM_RedrawYear");
    const auto day = times.find("BM_RedrawDay");
    const auto build_year = times.find("BM_BuildYear");
    const auto build_day = times.find("BM_BuildDay");
    if (pass == times.end() || year == times.end() || day == times.end() || pass->second <= 0)
        return;
    std::printf("redraw of a year: %.2f passes (target within 5); of one day: %.3f passes\n",
                year->second / pass->second, day->second / pass->second);
    if (build_year != times.end() && build_day != times.end())
        std::printf("builders alone, a year: %.2f passes; one day: %.3f passes\n",
                    build_year->second / pass->second, build_day->second / pass->second);
    const auto empty_day = times.find("BM_ReplotDayNoSeries");
    if (build_day != times.end() && empty_day != times.end())
        std::printf("one day's builders and a replot drawing no series: %.3f passes\n",
                    (build_day->second + empty_day->second) / pass->second);
    if (empty_day != times.end())
        std::printf("one day's redraw: the strips drawn with no series %.3f passes, the rest "
                    "%.3f passes\n",
                    empty_day->second / pass->second,
                    (day->second - empty_day->second) / pass->second);
}

} // namespace
} // namespace senvora

int main(int argc, char** argv) {
    senvora::DrawOffscreenUnlessAPlatformIsChosen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    senvora::PrintRatios(reporter.times);
    delete senvora::g_fixture;
    benchmark::Shutdown();
    return 0;
}
