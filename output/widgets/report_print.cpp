#include "output/widgets/report_print.h"

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/strip_legend.h"
#include "charts/widgets/strip_style.h"
#include "charts/widgets/transient_chart.h"

#include <qcustomplot.h>

namespace senvora {

namespace {

// One graph of the report and the range it covers.
struct PlannedGraph {
    ReportGraphJob graph;
    QString caption;
    DateTime from = 0;
    DateTime to = 0;
};

// Graphs go into the cells of one column of three on every page.
constexpr int kColumns = 1;
constexpr int kRows = 3;
// A graph whose legend would leave its plot lower than this takes the next cells down as well,
// as many as it needs, up to a page of its own.
constexpr double kLeastPlotMillimetres = 25;

// One report run: the job, the hidden chart and the page's graph count.
class ReportRun {
public:
    ReportRun(PrintJob& job, ReportSource& source, const ReportRequest& request)
        : job_(job), source_(source), request_(request), titles_(source.Titles()),
          file_(source.FileCaption()) {
        // The chart never shows: it only lays itself out for each picture.
        chart_.setAttribute(Qt::WA_DontShowOnScreen);
        picture_ = ChartPictureSize(Cell(0));
    }

    void Graph(const ReportGraphJob& graph, const QString& caption, DateTime from, DateTime to);
    bool Failed() const { return job_.Failed(); }

private:
    GraphCell Cell(int index) const {
        return GetGraphCellRect(index, kColumns, kRows, job_.PageWidth(), job_.PageHeight());
    }
    // Cells `first` to `first + count - 1` as one.
    GraphCell Cells(int first, int count) const {
        GraphCell cell = Cell(first);
        cell.Bottom = Cell(first + count - 1).Bottom;
        return cell;
    }
    int CellsNeeded();
    void Prepare(ReportGraph graph);
    void Style(ReportGraph graph);
    QString TitleLine(ReportGraph graph, const QString& caption) const;
    void Finish(ReportGraph graph);

    PrintJob& job_;
    ReportSource& source_;
    const ReportRequest& request_;
    const ReportTitles titles_;
    const QString file_;
    QCustomPlot chart_;
    QSize picture_;
    int graphs_on_page_ = 0;
    bool transient_channels_shown_ = false;
};

// The chart as the data window's own chart of the section starts out: a strip chart for the
// strip pages, a plain one for the transient, statistics and dips charts. Nothing of the
// previous graph may show in this one (series, items, titles, ranges, tickers), whatever its
// builder resets itself.
void ReportRun::Prepare(ReportGraph graph) {
    ClearChart(chart_);
    chart_.clearPlottables();
    chart_.clearItems();
    SetChartTitle(chart_, QString());
    for (QCPAxis* axis : chart_.axisRect()->axes()) {
        axis->setLabel(QString());
        axis->setRange(0, 5); // the component's own start
        axis->setRangeReversed(false);
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    }
    switch (graph) {
    case ReportGraph::Transient:
    case ReportGraph::Statistics:
    case ReportGraph::DipsSwells:
        chart_.setBackground(Qt::white);
        chart_.axisRect()->setAutoMargins(QCP::msAll);
        chart_.axisRect()->setMinimumMargins(QMargins());
        // Every graph's legend stands in its row above the plot, as on the screen.
        PlaceLegendAbove(chart_);
        chart_.legend->setVisible(false);
        return;
    default:
        StyleStripChart(chart_);
        return;
    }
}

void ReportRun::Style(ReportGraph graph) {
    switch (graph) {
    case ReportGraph::Transient:
        StyleTransientChart(chart_, source_.ChartWords());
        return;
    case ReportGraph::Statistics:
        StyleStatisticsChart(chart_);
        return;
    case ReportGraph::DipsSwells:
        StyleDipsChart(chart_, titles_.DipsAxis);
        return;
    default:
        StyleReportChart(chart_);
        return;
    }
}

QString ReportRun::TitleLine(ReportGraph graph, const QString& caption) const {
    const QString dot = QStringLiteral(". ");
    switch (graph) {
    case ReportGraph::VoltageAmps:
        return titles_.VoltageAmps + dot + caption;
    case ReportGraph::Harmonics:
        return titles_.Harmonics + dot + caption;
    case ReportGraph::Frequency:
        return titles_.Frequency + QStringLiteral("%. ") + caption;
    case ReportGraph::Unbalance:
        return titles_.Unbalance + QStringLiteral(" V/A. ") + caption;
    case ReportGraph::Flicker:
        return titles_.Flicker + dot + caption;
    case ReportGraph::Power:
        return titles_.Power + dot + caption;
    case ReportGraph::Energy:
        if (titles_.EnergyAggregation.isEmpty())
            return titles_.Energy + dot + caption;
        return titles_.Energy + dot + caption + QLatin1Char('\n') + titles_.EnergyAggregation;
    case ReportGraph::MainsSignaling:
        return titles_.MainsSignaling + dot + caption;
    case ReportGraph::Statistics:
        return titles_.Statistics + dot + caption;
    case ReportGraph::DipsSwells:
        return titles_.DipsSwells + dot + caption;
    case ReportGraph::Transient:
    case ReportGraph::EventProfile:
        break;
    }
    return {}; // the builder's own title
}

// What the report sets after the builder of a whole-range graph.
void ReportRun::Finish(ReportGraph graph) {
    if (graph == ReportGraph::Statistics) {
        chart_.yAxis->rescale(true);
        const QCPRange range = chart_.yAxis->range();
        QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
        ticker->setTickStep(StatisticsIncrement(range.lower, range.upper));
        // The step is the smallest between labels: a small cell takes a multiple of it.
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
        chart_.yAxis->setTicker(ticker);
    }
}

// The cells the chart as built takes: one, unless its legend would leave its plot too low in one.
int ReportRun::CellsNeeded() {
    if (!chart_.legend->visible() || chart_.legend->itemCount() == 0)
        return 1;
    for (int count = 1; count < kRows; ++count) {
        const GraphCell cell = Cells(0, count);
        const QSize picture = count == 1 ? picture_ : ChartPictureSize(cell);
        if (picture.height() <= 0)
            return 1;
        const double plot = double(PicturePlotHeight(chart_, picture)) * cell.Height() /
                            picture.height() / job_.UnitsPerMillimetre();
        if (plot >= kLeastPlotMillimetres)
            return count;
    }
    return kRows;
}

void ReportRun::Graph(const ReportGraphJob& graph, const QString& caption, DateTime from,
                      DateTime to) {
    if (graph.graph == ReportGraph::Transient && !transient_channels_shown_) {
        source_.ShowAllTransientChannels();
        transient_channels_shown_ = true;
    }
    Prepare(graph.graph);
    Style(graph.graph);
    source_.BuildGraph(chart_, graph, request_.Histogram, from, to);
    const QString title = TitleLine(graph.graph, caption);
    if (!title.isEmpty())
        SetChartTitle(chart_, title);
    Finish(graph.graph);
    const int count = CellsNeeded();
    // A page without room for all of them is finished first.
    graphs_on_page_ =
        FinishPageIfFull(job_, graphs_on_page_ + count > kRows ? kRows : graphs_on_page_, file_);
    const GraphCell cell = Cells(graphs_on_page_, count);
    PrintChartPicture(job_, chart_, cell, count == 1 ? picture_ : ChartPictureSize(cell));
    // A transient's frame is kept.
    if (graph.graph != ReportGraph::Transient)
        EraseFrameEdges(job_.Painter(), cell);
    graphs_on_page_ += count;
}

} // namespace

ReportOutcome PrintReport(PrintJob& job, ReportSource& source, const ReportRequest& request) {
    const std::optional<RecordSpan> span = MeasuredRecordSpan(source.Records());
    if (!span)
        return ReportOutcome::NoRecords;
    const ChartRecords& index = source.Index();
    const ReportRange range = ComputeReportRange(request.Choice, *span);
    if (!ReportRangeHoldsRecords(index, range))
        return ReportOutcome::EmptyPeriod;
    if (!job.Begin())
        return ReportOutcome::CouldNotBegin;
    const std::shared_ptr<void> restore = source.KeepPageControls();
    const PrintWords words = source.Words();
    const int position = request.Choice.interval_index;
    const DateTime interval = position >= 0 && position < kGroupIntervalCount
                                  ? GroupIntervalSpans()[static_cast<std::size_t>(position)]
                                  : 0.0;

    // Every graph is planned first, so that the progress counts them.
    const ReportStrips strips = source.ShownStrips();
    std::vector<PlannedGraph> graphs;
    std::optional<DateTime> first_time;
    DateTime last_caption_end = 0;
    ReportWindows windows(index, range, interval);
    while (const std::optional<ReportWindow> window = windows.Next()) {
        if (!first_time)
            first_time = index.Time(window->first);
        last_caption_end = window->caption_end;
        const QString caption =
            FormatDateRange(window->caption_start, window->caption_end, words, job.Locale());
        const DateTime from = index.Time(window->first);
        const DateTime to = index.Time(window->last);
        for (const ReportGraphJob& graph : WindowGraphs(request.Sections, strips, index, *window))
            graphs.push_back({graph, caption, from, to});
    }
    // Without a window the whole range holds no record: its sections print nothing.
    if (first_time) {
        const QString caption = FormatDateRange(*first_time, last_caption_end, words, job.Locale());
        for (const ReportGraphJob& graph : WholeRangeGraphs(request.Sections, strips))
            graphs.push_back({graph, caption, *first_time, last_caption_end});
    }

    const auto total = static_cast<std::int64_t>(graphs.size()) + 1;
    if (job.Step(0, total) && request.Summary) {
        source.PrintSummaryPage(job, range.start, range.end);
        job.NewPage();
    }
    ReportRun run(job, source, request);
    for (std::size_t i = 0; i < graphs.size() && !run.Failed(); ++i) {
        if (!job.Step(static_cast<std::int64_t>(i) + 1, total))
            break;
        run.Graph(graphs[i].graph, graphs[i].caption, graphs[i].from, graphs[i].to);
    }
    if (job.Cancelled()) {
        job.End();
        return ReportOutcome::Cancelled;
    }
    PrintPageHeader(job, QString(), source.FileCaption());
    job.End();
    return job.Failed() ? ReportOutcome::Failed : ReportOutcome::Printed;
}

} // namespace senvora
