// The report's chart looks on paper: the plot area stays unfilled whatever the chart had, so a
// black trace stays visible, and each section's axes carry their titles.

#include "output/widgets/print_page.h"
#include "output/widgets/report_chart_styles.h"
#include "tests/support/print_fixture.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <functional>

namespace senvora {
namespace {

// A chart as a screen page may leave it: a black plot area, the top and right axes on.
void DarkChart(QCustomPlot& chart) {
    chart.resize(600, 300);
    chart.axisRect()->setBackground(Qt::black);
    chart.xAxis2->setVisible(true);
    chart.yAxis2->setVisible(true);
    chart.xAxis->setRange(0, 10);
    chart.yAxis->setRange(0, 10);
    QCPGraph* graph = chart.addGraph();
    graph->setPen(QPen(Qt::black, 1));
    graph->setData({0, 10}, {5, 5});
}

TEST(ReportChartStyles, EveryStyleLeavesThePlotAreaUnfilledOnPaper) {
    const std::pair<const char*, std::function<void(QCustomPlot&)>> styles[] = {
        {"report", [](QCustomPlot& c) { StyleReportChart(c); }},
        {"transient", [](QCustomPlot& c) { StyleTransientChart(c); }},
        {"statistics", [](QCustomPlot& c) { StyleStatisticsChart(c); }},
        {"dips", [](QCustomPlot& c) { StyleDipsChart(c, "%Un"); }},
    };
    QTemporaryDir dir;
    for (const auto& [name, style] : styles) {
        QCustomPlot chart;
        DarkChart(chart);
        style(chart);
        const QString path = dir.filePath(QString::fromLatin1(name) + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        testing::SetUpPdf(printer, path, true);
        PrintJob job(printer);
        ASSERT_TRUE(job.Begin());
        const GraphCell cell = GetGraphCellRect(0, 1, 1, job.PageWidth(), job.PageHeight());
        PrintChartPicture(job, chart, cell);
        ASSERT_TRUE(job.End());
        // 30 dpi: the cell is about 331 x 220 pixels; a filled plot area would darken most of
        // it, while axes, grid, labels and the trace darken a small part.
        const QImage page = testing::RasterisePage(path, 1, 30);
        const QRect area(cell.Left / 10, cell.Top / 10, cell.Width() / 10, cell.Height() / 10);
        const int dark = testing::DarkPixels(page, area);
        EXPECT_GT(dark, 200) << name; // something was drawn
        EXPECT_LT(dark, area.width() * area.height() / 10) << name;
        // Only the dips look keeps the axes the chart had.
        const bool dips = std::string(name) == "dips";
        EXPECT_EQ(chart.xAxis2->visible(), dips) << name;
        EXPECT_EQ(chart.yAxis2->visible(), dips) << name;
    }
}

// The report draws every section on one chart, and a section's builder may show an axis its
// style hid (the transients' amps on the right): every axis drawn with ticks draws its line,
// also on the dips section that follows.
TEST(ReportChartStyles, EveryDrawnAxisHasItsLine) {
    QCustomPlot chart;
    for (const auto& style : std::initializer_list<std::function<void(QCustomPlot&)>>{
             [](QCustomPlot& c) { StyleReportChart(c); },
             [](QCustomPlot& c) { StyleTransientChart(c); },
             [](QCustomPlot& c) { StyleStatisticsChart(c); },
             [](QCustomPlot& c) { StyleDipsChart(c, "%Un"); }}) {
        style(chart);
        chart.yAxis2->setVisible(true); // as the transients' builder does
        chart.yAxis2->setTickLabels(true);
        for (QCPAxis* axis : chart.axisRect()->axes()) {
            if (axis->visible() && axis->ticks()) {
                EXPECT_NE(axis->basePen().style(), Qt::NoPen) << axis->axisType();
            }
        }
    }
}

TEST(ReportChartStyles, SectionAxesCarryTheirTitles) {
    QCustomPlot chart;
    chart.legend->setVisible(true);
    StyleReportChart(chart);
    EXPECT_FALSE(chart.legend->visible());
    EXPECT_TRUE(chart.xAxis->label().isEmpty());

    ReportChartWords words;
    words.Volts = "Voltios";
    StyleTransientChart(chart, words);
    EXPECT_TRUE(chart.legend->visible());
    EXPECT_EQ(chart.yAxis->label(), "Voltios");
    EXPECT_EQ(chart.xAxis->label(), "msec");
    EXPECT_EQ(chart.yAxis2->label(), "Amps");
    EXPECT_EQ(chart.yAxis2->labelFont().pointSize(), 8);
    EXPECT_EQ(chart.yAxis->tickLabelFont().pointSize(), 10);

    StyleDipsChart(chart, "Duration");
    EXPECT_EQ(chart.yAxis->label(), "Duration");
    EXPECT_EQ(chart.xAxis->tickLabelFont().pointSize(), 8);
}

} // namespace
} // namespace senvora
