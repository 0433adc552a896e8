#include "output/widgets/report_chart_styles.h"

#include "output/widgets/print_page.h"

#include <qcustomplot.h>

namespace senvora {

namespace {

const QColor kGrey(128, 128, 128);

QFont Sized(QFont font, int points) {
    font.setFamily(PrintFontFamily(font.family()));
    font.setPointSize(points);
    return font;
}

void SetFonts(QCPAxis* axis, int label_points, int title_points) {
    axis->setTickLabelFont(Sized(axis->tickLabelFont(), label_points));
    axis->setLabelFont(Sized(axis->labelFont(), title_points));
}

void DottedGrid(QCPAxis* axis, const QColor& colour) {
    axis->grid()->setVisible(true);
    axis->grid()->setPen(QPen(colour, 0, Qt::DotLine));
}

// The chart's title, when it has one: the text element above the plot.
QCPTextElement* Title(QCustomPlot& chart) {
    for (QCPLayoutElement* element : chart.plotLayout()->elements(false))
        if (auto* text = qobject_cast<QCPTextElement*>(element))
            return text;
    return nullptr;
}

void BlackTitle(QCustomPlot& chart) {
    if (QCPTextElement* title = Title(chart))
        title->setTextColor(Qt::black);
}

void WhiteChart(QCustomPlot& chart) {
    chart.setBackground(Qt::white);
}

// One chart serves every section of a report, and a section's builder may show an axis that a
// style hid: whichever axes end up drawn, each draws its line beside its ticks.
void AxisLines(QCustomPlot& chart) {
    for (QCPAxis* axis : chart.axisRect()->axes())
        axis->setBasePen(QPen(Qt::black, 1));
}

} // namespace

void StyleChartAxes(QCustomPlot& chart) {
    AxisLines(chart);
    for (QCPAxis* axis : {chart.xAxis, chart.yAxis}) {
        axis->setVisible(true);
        SetFonts(axis, 10, 10);
    }
    for (QCPAxis* axis : {chart.xAxis2, chart.yAxis2})
        axis->setVisible(false);
    if (QCPAxisRect* rect = chart.axisRect())
        rect->setBackground(Qt::NoBrush);
}

void StyleReportChart(QCustomPlot& chart) {
    StyleChartAxes(chart);
    WhiteChart(chart);
    chart.legend->setVisible(false);
    DottedGrid(chart.yAxis, kGrey);
    DottedGrid(chart.xAxis, kGrey);
    chart.xAxis->setLabel(QString());
    // Every graph of a report stands alone: each shows its own times (a strip on screen leaves
    // them to the strip below it), and the margins make room for the larger labels.
    chart.xAxis->setTickLabels(true);
    if (QCPAxisRect* rect = chart.axisRect())
        rect->setAutoMargins(QCP::msAll);
    chart.yAxis2->grid()->setVisible(false);
    BlackTitle(chart);
}

void StyleTransientChart(QCustomPlot& chart, const ReportChartWords& words) {
    StyleChartAxes(chart);
    WhiteChart(chart);
    chart.legend->setVisible(true);
    chart.legend->setFont(Sized(chart.legend->font(), 10));
    DottedGrid(chart.yAxis, kGrey);
    chart.yAxis->setLabel(words.Volts);
    DottedGrid(chart.xAxis, kGrey);
    chart.xAxis->setLabel(words.Msec);
    chart.yAxis2->grid()->setVisible(false);
    chart.yAxis2->setLabel(words.Amps);
    SetFonts(chart.yAxis2, 10, 8);
    BlackTitle(chart);
}

void StyleStatisticsChart(QCustomPlot& chart) {
    StyleChartAxes(chart);
    WhiteChart(chart);
    chart.legend->setVisible(false);
    DottedGrid(chart.yAxis, Qt::black);
    chart.xAxis->grid()->setVisible(true);
    QPen bottom_grid = chart.xAxis->grid()->pen();
    bottom_grid.setStyle(Qt::DotLine);
    chart.xAxis->grid()->setPen(bottom_grid);
    BlackTitle(chart);
}

void StyleDipsChart(QCustomPlot& chart, const QString& dips_left_title) {
    WhiteChart(chart);
    AxisLines(chart);
    if (QCPAxisRect* rect = chart.axisRect())
        rect->setBackground(Qt::NoBrush);
    chart.legend->setVisible(true);
    SetFonts(chart.yAxis, 8, 8);
    chart.yAxis->setLabel(dips_left_title);
    DottedGrid(chart.yAxis, kGrey);
    SetFonts(chart.xAxis, 8, 8);
    DottedGrid(chart.xAxis, kGrey);
    if (QCPTextElement* title = Title(chart)) {
        title->setVisible(true);
        title->setTextFlags(Qt::AlignRight | Qt::AlignVCenter);
        title->setTextColor(Qt::black);
    }
}

} // namespace senvora
