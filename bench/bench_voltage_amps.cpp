// The Voltage and Amps page redraw (reductions, series and replot of eight strips, offscreen)
// over a year of 10-minute data of twenty kinds (about a million records), against one linear
// pass over all records reading tag, time and one channel. Target printed at the end: the
// whole year within 5 passes. A one-day window costs mostly what eight strips cost to draw
// whatever they hold, which no pass over the data set measures, so the day's figure is printed
// beside that fixed part and the rest, with no target.
//
// Then a year of one-minute values dense with events (a dip or a swell every 5 intervals, about
// 105,000 marks) against the same year with one every 97 intervals (about 5,400): a replot of
// the eight strips, a read-out move over a strip, a Display channels box (a strip hidden or
// shown and the page built again) and a resize of the page. A strip's drawing follows its
// pixels, not its marks: each dense figure is printed against the plain one, target within 2.
// The resize and the changes of the time window (zoom in from the whole year, zoom out back to
// it, the next event on a day's window) also run on the densest year, an event at every
// interval (about 526,000 marks); their dense figures are held within 1.5 of the plain ones,
// the densest within 2.

#include "bench/linear_pass.h"
#include "bench/offscreen.h"
#include "bench/ratio_reporter.h"
#include "charts/chart_records.h"
#include "charts/voltage_amps_controls.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/readout_label.h"
#include "charts/widgets/replot.h"
#include "charts/widgets/voltage_amps_chart.h"
#include "platform/datetime.h"
#include "presentation/event_navigation.h"
#include "presentation/zoom_steps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace senvora {
namespace {

constexpr int kIntervals = 365 * 144;
const char kKinds[] = "MGQJdmWVC123wvHhNnOo"; // twenty periodic kinds of the Medida family

// A year of records: its interval, the measurement kinds of each interval, how many intervals
// apart its events fall and the page's size.
struct YearShape {
    int Minutes = 10;
    const char* Kinds = kKinds;
    int EventEvery = 97;
    bool DipsAndSwells = false; // both kinds, of varied depth, else the same dip every time
    int Width = 1200;
};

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
    std::vector<DateTime> event_stamps; // in list order

    int width = 1200;

    explicit Fixture(const YearShape& shape = {}) : width(shape.Width) {
        first = EncodeDate(2025, 1, 1);
        const int intervals = 365 * 1440 / shape.Minutes;
        const std::string_view kinds(shape.Kinds);
        records.reserve(static_cast<std::size_t>(intervals) * (kinds.size() + 1));
        for (int i = 0; i < intervals; ++i) {
            const DateTime t = first + i * (shape.Minutes / 1440.0);
            for (char kind : kinds) {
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
            if (i % shape.EventEvery == 0) {
                const int n = i / shape.EventEvery;
                const bool swell = shape.DipsAndSwells && n % 2 == 1;
                auto d = CreateRecord(swell ? tag::kPico : tag::kDip);
                auto& event = static_cast<Dip&>(*d);
                event.Time = t - kOneMinute;
                event.Channel = static_cast<std::uint8_t>(i % 8);
                event.Value = !shape.DipsAndSwells ? 180
                              : swell              ? 250 + static_cast<float>(n % 23)
                                                   : 150 + static_cast<float>(n % 37);
                event_stamps.push_back(event.Time);
                records.push_back(std::move(d));
            }
        }
        last = records.back()->Time;
        index.Rebuild(records);
        config.Interval = shape.Minutes / 1440.0;
        context.Records = &index;
        context.View = &view;
        context.Panel = &panel;
        counts.MV = counts.MA = counts.GV = counts.GA = counts.QV = counts.QA = intervals;
        counts.JV = counts.JA = counts.dV = counts.dA = counts.mV = counts.mA = intervals;
        UpdateVoltageAmpsControls(controls, counts);
        page.resize(width, 900);
        for (int i = 0; i < kStrips; ++i) {
            panel.CreateChart(i, &page);
            panel.Created[i] = panel.Shown[i] = 1;
            FollowReplotRules(*panel.Charts[i]);
        }
        panel.LayoutCharts(width, 900, 22);
        page.show();
    }

    // The shown strips, built for [from, to] with the legend on the first.
    void Build(DateTime from, DateTime to) {
        bool legend = true;
        for (int i = 0; i < kStrips; ++i)
            if (panel.Shown[i] != 0) {
                BuildVoltageAmpsStrip(*panel.Charts[i], context, controls, counts, i, from, to,
                                      legend);
                legend = false;
            }
    }
    void Replot() {
        for (int i = 0; i < kStrips; ++i)
            if (panel.Shown[i] != 0)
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

// The years of one-minute values of the Voltage and Amps quantity, one dense with events, one
// with an event at every interval and one plain, on a page 1,280 pixels wide. Made on
// first use.
constexpr int kDense = 0;
constexpr int kPlain = 1;
constexpr int kDensest = 2;
Fixture* g_minute_years[3] = {nullptr, nullptr, nullptr};
Fixture& MinuteYear(int which) {
    if (g_minute_years[which] == nullptr) {
        YearShape shape;
        shape.Minutes = 1;
        shape.Kinds = "M";
        shape.EventEvery = which == kDense ? 5 : which == kDensest ? 1 : 97;
        shape.DipsAndSwells = true;
        shape.Width = 1280;
        g_minute_years[which] = new Fixture(shape);
        Fixture& f = *g_minute_years[which];
        f.Redraw(f.first, f.last);
    }
    return *g_minute_years[which];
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

// Counts a chart's replots, so that a row can wait for the one it queued.
class ReplotCount : public QObject {
public:
    explicit ReplotCount(QCustomPlot& chart) {
        connect(&chart, &QCustomPlot::afterReplot, this, [this] { ++count; });
    }
    int count = 0;
};

// Runs the event loop until `counter` has seen one more replot than `before`; false when none
// came.
bool WaitForReplot(const ReplotCount& counter, int before) {
    for (int round = 0; round < 100 && counter.count == before; ++round)
        QCoreApplication::processEvents();
    return counter.count > before;
}

// The eight strips of the year drawn again as they are.
void BM_MinuteYearReplot(benchmark::State& state) {
    Fixture& f = MinuteYear(static_cast<int>(state.range(0)));
    for (auto _ : state)
        f.Replot();
}
BENCHMARK(BM_MinuteYearReplot)->Arg(kDense)->Arg(kPlain)->Unit(benchmark::kMillisecond);

// The pointer moving over the average trend of the second strip, one pixel to the side at each
// move: the read-out follows it, and the strip is drawn again.
void BM_MinuteYearReadoutMove(benchmark::State& state) {
    Fixture& f = MinuteYear(static_cast<int>(state.range(0)));
    QCustomPlot& chart = *f.panel.Charts[1];
    const ReplotCount replots(chart);
    const QRect plot = chart.axisRect()->rect();
    int x = plot.center().x();
    for (auto _ : state) {
        x = x == plot.center().x() ? x + 1 : plot.center().x();
        const double t = chart.xAxis->pixelToCoord(x);
        const ChartGraph* average = ChartRegistry::Of(chart).At(2).Graph;
        const auto point = average->data()->findBegin(t);
        const int y = static_cast<int>(std::lround(chart.yAxis->coordToPixel(point->value)));
        const int before = replots.count;
        f.panel.ChartMouseMove(&chart, Qt::NoButton, x, y);
        if (!WaitForReplot(replots, before) || ReadoutLabelOf(chart) == nullptr) {
            state.SkipWithError("the move showed no read-out");
            break;
        }
    }
}
BENCHMARK(BM_MinuteYearReadoutMove)->Arg(kDense)->Arg(kPlain)->Unit(benchmark::kMillisecond);

// The last strip's Display channels box, clicked: the strip hidden or shown again, and the page
// laid out and built anew, each strip drawn once when the hold on drawing ends, as the window
// does it.
void BM_MinuteYearChannelsBox(benchmark::State& state) {
    Fixture& f = MinuteYear(static_cast<int>(state.range(0)));
    const auto click = [&f] {
        ChartDrawingHold hold;
        f.panel.Shown[kStrips - 1] = f.panel.Shown[kStrips - 1] != 0 ? 0 : 1;
        f.panel.LayoutCharts(f.width, 900, 22);
        f.Build(f.first, f.last);
        for (int i = 0; i < kStrips; ++i)
            if (f.panel.Shown[i] != 0)
                ReplotWhenVisible(*f.panel.Charts[i]);
    };
    const ReplotCount replots(*f.panel.Charts[0]);
    for (auto _ : state) {
        const int before = replots.count;
        click();
        if (replots.count != before + 1) {
            state.SkipWithError("a strip was not drawn once");
            break;
        }
    }
    if (f.panel.Shown[kStrips - 1] == 0)
        click();
}
BENCHMARK(BM_MinuteYearChannelsBox)
    ->Arg(kDense)
    ->Arg(kPlain)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kRedrawWarmUpSeconds);

// The page made 40 pixels narrower, or wider again: every strip laid out, and drawn at its size
// as a chart draws itself when resized.
void BM_MinuteYearResize(benchmark::State& state) {
    Fixture& f = MinuteYear(static_cast<int>(state.range(0)));
    const ReplotCount replots(*f.panel.Charts[0]);
    int width = f.width;
    const auto resize = [&f](int to) {
        f.page.resize(to, 900);
        f.panel.LayoutCharts(to, 900, 22);
        QCoreApplication::processEvents();
    };
    // A drawing the year's first build left queued lands here, not in the first resize.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        width = width == f.width ? f.width - 40 : f.width;
        const int before = replots.count;
        resize(width);
        if (replots.count != before + 1) {
            state.SkipWithError("a strip was not drawn once at its new size");
            break;
        }
    }
    resize(f.width);
}
BENCHMARK(BM_MinuteYearResize)
    ->Arg(kDense)
    ->Arg(kPlain)
    ->Arg(kDensest)
    ->Unit(benchmark::kMillisecond);

// The width Zoom In gives the whole year: a day narrower, from the same start.
DateTime ZoomedIn(const Fixture& f) {
    return ZoomInWidth(f.last - f.first).width;
}

// Zoom In on the whole year: every strip built for the new window and drawn.
void BM_MinuteYearZoomIn(benchmark::State& state) {
    Fixture& f = MinuteYear(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.Redraw(f.first, f.last);
        state.ResumeTiming();
        f.Redraw(f.first, f.first + ZoomedIn(f));
    }
}
BENCHMARK(BM_MinuteYearZoomIn)
    ->Arg(kDense)
    ->Arg(kPlain)
    ->Arg(kDensest)
    ->Unit(benchmark::kMillisecond);

// Zoom Out from there, back to the whole year, placed as the button places it.
void BM_MinuteYearZoomOut(benchmark::State& state) {
    Fixture& f = MinuteYear(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const DateTime width = ZoomedIn(f);
        f.Redraw(f.first, f.first + width);
        state.ResumeTiming();
        const ZoomOutResult out =
            PlaceZoomedOutWindow(f.first, ZoomOutWidth(width).width, f.first, f.last);
        f.Redraw(out.window.start, out.window.end);
    }
    f.Redraw(f.first, f.last);
}
BENCHMARK(BM_MinuteYearZoomOut)
    ->Arg(kDense)
    ->Arg(kPlain)
    ->Arg(kDensest)
    ->Unit(benchmark::kMillisecond);

// Next Event on a day's window, from the year's first event on: the window starts at the next
// event, its width kept, and every strip is built for it and drawn.
void BM_MinuteYearNextEvent(benchmark::State& state) {
    Fixture& f = MinuteYear(static_cast<int>(state.range(0)));
    const DateTime width = 1;
    std::size_t event = 0;
    for (auto _ : state) {
        event = (event + 1) % f.event_stamps.size();
        const StepWindow after = WindowAfterStep(f.event_stamps[event], width, f.records);
        f.Redraw(after.window.start, after.window.end);
    }
    f.Redraw(f.first, f.last);
}
BENCHMARK(BM_MinuteYearNextEvent)
    ->Arg(kDense)
    ->Arg(kPlain)
    ->Arg(kDensest)
    ->Unit(benchmark::kMillisecond);

// A run's time by its function and argument, whatever else its name holds (a warm-up time).
double RunTime(const std::map<std::string, double>& run_times, const std::string& name,
               int argument) {
    const std::string run = name + "/" + std::to_string(argument);
    for (const auto& [full_name, time] : run_times)
        if (full_name == run || full_name.rfind(run + "/", 0) == 0)
            return time;
    return 0;
}

// Each row of the one-minute years, dense against plain.
void PrintDenseAgainstPlain(const std::map<std::string, double>& run_times) {
    std::printf("\na year of one-minute values, an event every 5 intervals against one every 97\n");
    for (const char* row : {"Replot", "ReadoutMove", "ChannelsBox"}) {
        const std::string name = std::string("BM_MinuteYear") + row;
        const double dense = RunTime(run_times, name, kDense);
        const double plain = RunTime(run_times, name, kPlain);
        if (dense <= 0 || plain <= 0)
            continue;
        std::printf("  %-12s dense %8.2f ms, plain %8.2f ms: %5.2f (target within 2)\n", row, dense,
                    plain, dense / plain);
    }
    std::printf("a resize and the window's changes; the densest year has an event at every "
                "interval\n");
    for (const char* row : {"Resize", "ZoomIn", "ZoomOut", "NextEvent"}) {
        const std::string name = std::string("BM_MinuteYear") + row;
        const double plain = RunTime(run_times, name, kPlain);
        if (plain <= 0)
            continue;
        for (const auto& [which, label, target] :
             {std::tuple{kDense, "dense", 1.5}, std::tuple{kDensest, "densest", 2.0}}) {
            const double time = RunTime(run_times, name, which);
            if (time > 0)
                std::printf("  %-12s %-7s %8.2f ms, plain %8.2f ms: %5.2f (target within %.1f)\n",
                            row, label, time, plain, time / plain, target);
        }
    }
}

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
    senvora::PrintDenseAgainstPlain(reporter.run_times);
    delete senvora::g_fixture;
    for (senvora::Fixture* year : senvora::g_minute_years)
        delete year;
    benchmark::Shutdown();
    return 0;
}
