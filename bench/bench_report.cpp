// The printed report over a year of 10-minute data (eight voltage and current channels, a dip
// now and then): four Voltage and Amps graphs for each weekly group interval, printed to PDF,
// against the baseline of redrawing the same charts once each (the same builder over the same
// windows into a chart of the picture's size, replotted offscreen). A second ratio sets the
// report against printing the same charts to PDF without it: the same drawing and the same PDF
// engine (which compresses every page's drawing), so that ratio alone shows what the report
// adds, and it has the target, within 3: finding the windows must not grow with the data set.
// Each figure is the median of five repetitions unless --benchmark_repetitions names another
// number.

#include "bench/default_flags.h"
#include "bench/offscreen.h"
#include "bench/ratio_reporter.h"
#include "charts/voltage_amps_controls.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/strip_style.h"
#include "charts/widgets/voltage_amps_chart.h"
#include "output/widgets/report_print.h"
#include "platform/datetime.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <cstdio>

namespace senvora {
namespace {

constexpr int kIntervals = 365 * 144;
constexpr int kWeek = 0; // the group interval's position

class YearSource : public ReportSource {
public:
    YearSource() {
        first = EncodeDate(2025, 1, 1);
        records.reserve(static_cast<std::size_t>(kIntervals) + kIntervals / 97 + 1);
        for (int i = 0; i < kIntervals; ++i) {
            const DateTime t = first + i * (10.0 / 1440);
            auto m = std::make_unique<Medida>();
            m->Time = t;
            for (int c = 0; c < kChannels; ++c) {
                m->Present[c] = 1;
                m->Min[c] = 220.0f + static_cast<float>(i % 7);
                m->Max[c] = 240.0f + static_cast<float>(i % 5);
                m->Avg[c] = 230.0f + static_cast<float>(i % 3);
            }
            records.push_back(std::move(m));
            if (i % 97 == 0) { // an event, listed when it ended
                auto d = std::make_unique<Dip>();
                d->Time = t - kOneMinute;
                d->Channel = static_cast<std::uint8_t>(i % 8);
                d->Value = 180;
                records.push_back(std::move(d));
            }
        }
        index.Rebuild(records);
        config.Interval = 10.0 / 1440;
        context.Records = &index;
        context.View = &view;
        context.Panel = &panel;
        counts.MV = counts.MA = kIntervals;
        UpdateVoltageAmpsControls(controls, counts);
        strips.VoltageAmps = {1, 1, 0, 0, 1, 1, 0, 0};
    }

    const RecordList& Records() const override { return records; }
    const ChartRecords& Index() override { return index; }
    QString FileCaption() const override { return QStringLiteral("year.qrn"); }
    ReportStrips ShownStrips() const override { return strips; }
    ReportTitles Titles() const override { return {}; }
    PrintWords Words() const override { return {}; }
    ReportChartWords ChartWords() const override { return {}; }
    std::shared_ptr<void> KeepPageControls() override { return nullptr; }
    void ShowAllTransientChannels() override {}
    void BuildGraph(QCustomPlot& chart, const ReportGraphJob& job, bool, DateTime from,
                    DateTime to) override {
        BuildVoltageAmpsStrip(chart, context, controls, counts, job.channel, from, to, job.legend);
    }
    void PrintSummaryPage(PrintJob&, DateTime, DateTime) override {}

    RecordList records;
    ChartRecords index;
    Configuration config;
    BitmapList screens;
    TypeCountArray type_counts{};
    ChannelFlags event_channels{};
    DataSetView view{records, screens, config, 0, 0, 0, type_counts, {}, event_channels};
    GraficosPanel panel;
    StripContext context;
    VoltageAmpsControls controls;
    VoltageAmpsCounts counts;
    ReportStrips strips;
    DateTime first = 0;
};

YearSource* g_source = nullptr;
YearSource& Source() {
    if (g_source == nullptr)
        g_source = new YearSource;
    return *g_source;
}

ReportRequest YearRequest() {
    ReportRequest request;
    request.Summary = false;
    request.Choice.begin_day = Source().first;
    request.Choice.end_day = Source().first + 365;
    request.Choice.end_hour = 23;
    request.Choice.interval_index = kWeek;
    Set(request.Sections, ReportSection::VoltageAmps, true);
    return request;
}

void SetUpPrinter(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(300);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
}

struct Graph {
    ReportGraphJob job;
    DateTime from, to;
};

// The report's graphs and their ranges, listed before anything is measured.
std::vector<Graph> ReportGraphs() {
    YearSource& source = Source();
    const ReportRequest request = YearRequest();
    const ReportRange range =
        ComputeReportRange(request.Choice, *MeasuredRecordSpan(source.records));
    std::vector<Graph> graphs;
    ReportWindows windows(source.index, range, GroupIntervalSpans()[kWeek]);
    while (const std::optional<ReportWindow> w = windows.Next())
        for (const ReportGraphJob& job :
             WindowGraphs(request.Sections, source.strips, source.index, *w))
            graphs.push_back({job, source.index.Time(w->first), source.index.Time(w->last)});
    return graphs;
}

// The baseline: each graph of the report built once and replotted, at the picture's size.
void BM_RedrawTheSameCharts(benchmark::State& state) {
    YearSource& source = Source();
    const std::vector<Graph> graphs = ReportGraphs();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, QStringLiteral("/dev/null"));
    const QSize picture =
        ChartPictureSize(GetGraphCellRect(0, 1, 3, printer.width(), printer.height()));
    QCustomPlot chart;
    StyleStripChart(chart);
    chart.resize(picture);
    chart.show();
    for (auto _ : state) {
        for (const Graph& g : graphs) {
            source.BuildGraph(chart, g.job, true, g.from, g.to);
            chart.replot(QCustomPlot::rpImmediateRefresh);
        }
    }
    state.counters["graphs"] = static_cast<double>(graphs.size());
}
BENCHMARK(BM_RedrawTheSameCharts)->Unit(benchmark::kMillisecond);

// What the printing alone costs: the same graphs built and drawn into the cells of PDF pages,
// three to a page under a header, without the report's windows, titles or chart preparation.
void BM_PrintTheSameCharts(benchmark::State& state) {
    YearSource& source = Source();
    const std::vector<Graph> graphs = ReportGraphs();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("charts.pdf"));
    QCustomPlot chart;
    StyleStripChart(chart);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, path);
        PrintJob job(printer);
        job.Begin();
        int on_page = 0;
        for (const Graph& g : graphs) {
            on_page = FinishPageIfFull(job, on_page, QStringLiteral("year.qrn"));
            source.BuildGraph(chart, g.job, true, g.from, g.to);
            PrintChartPicture(job, chart,
                              GetGraphCellRect(on_page++, 1, 3, job.PageWidth(), job.PageHeight()));
        }
        PrintPageHeader(job, QString(), QStringLiteral("year.qrn"));
        job.End();
    }
}
BENCHMARK(BM_PrintTheSameCharts)->Unit(benchmark::kMillisecond);

void BM_ReportOfAYear(benchmark::State& state) {
    YearSource& source = Source();
    const ReportRequest request = YearRequest();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("year.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, path);
        PrintJob job(printer);
        if (PrintReport(job, source, request) != ReportOutcome::Printed)
            state.SkipWithError("the report was not printed");
    }
}
BENCHMARK(BM_ReportOfAYear)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace senvora

int main(int argc, char** argv) {
    senvora::DrawOffscreenUnlessAPlatformIsChosen();
    QApplication app(argc, argv);
    InitializeWithDefaults(argc, argv, {"--benchmark_repetitions=5"});
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double redraw = reporter.times["BM_RedrawTheSameCharts"];
    const double printing = reporter.times["BM_PrintTheSameCharts"];
    const double report = reporter.times["BM_ReportOfAYear"];
    if (redraw > 0 && report > 0 && printing > 0)
        std::printf("report of a year: %.2f times redrawing its charts once each; %.2f times "
                    "printing the same charts without the report around them (target within 3)\n",
                    report / redraw, report / printing);
    delete senvora::g_source;
    benchmark::Shutdown();
    return 0;
}
