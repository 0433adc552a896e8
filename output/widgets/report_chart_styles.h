#pragma once
// The looks a report gives its one hidden chart before a section's builder fills it: white
// chart, left and bottom axes with 10-point labels, the top and right axes hidden, and per
// section the legend, grids and axis titles. The section's builder comes after and may change
// any of it. Styles only set properties; they add and remove nothing.
//
// The plot area is left unfilled on paper (a black area would hide black traces). A 3-D view
// and label widths taken from a sample text have no counterpart in the chart component and are
// not set.

#include <QString>

class QCustomPlot;

namespace senvora {

// The axis titles of the transient section, translated by the caller.
struct ReportChartWords {
    QString Volts = QStringLiteral("Volts");
    QString Amps = QStringLiteral("Amps");
    QString Msec = QStringLiteral("msec");
};

void StyleChartAxes(QCustomPlot& chart);
void StyleReportChart(QCustomPlot& chart);
void StyleTransientChart(QCustomPlot& chart, const ReportChartWords& words = {});
void StyleStatisticsChart(QCustomPlot& chart);
// dips_left_title: the left-axis title of the data window's dips chart.
void StyleDipsChart(QCustomPlot& chart, const QString& dips_left_title);

} // namespace senvora
