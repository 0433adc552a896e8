#include "charts/widgets/dip_swell_class_chart.h"

#include "charts/widgets/axis_tickers.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/count_axis.h"
#include "charts/widgets/strip_legend.h"

#include <qcustomplot.h>

namespace senvora {

void BuildDipSwellBars(QCustomPlot& chart, const DipSwellClasses& classes,
                       const std::array<bool, kDurationClasses>& shown,
                       const QString& bottom_title) {
    ClearChart(chart);
    chart.clearPlottables(); // the bars are not registry series
    // The bars' group belongs to the chart; one is made anew with every drawing.
    for (QCPBarsGroup* old : chart.findChildren<QCPBarsGroup*>(Qt::FindDirectChildrenOnly))
        delete old;
    // Where the chart shows its legend (on paper), the classes stand above the bars.
    PlaceLegendAbove(chart);
    // A bar's icon fills two thirds of its box, centred: the first entry stands that far inside
    // the frame's left edge, and the last one's text gets as much room before its right edge.
    QMargins margins = chart.legend->margins();
    margins.setRight(margins.left() + chart.legend->iconSize().width() / 6);
    chart.legend->setMargins(margins);
    auto* group = new QCPBarsGroup(&chart);
    group->setSpacingType(QCPBarsGroup::stAbsolute);
    group->setSpacing(0);

    auto ticker = QSharedPointer<CategoryTicker>::create();
    for (int h = 0; h < kVoltageClasses; ++h)
        ticker->addTick(h, classes.Labels[static_cast<std::size_t>(h)]);
    chart.xAxis->setTicker(ticker);
    FitLabelsOf(*chart.xAxis);
    chart.xAxis->setRange(-0.5, kVoltageClasses - 0.5);
    QString title = bottom_title;
    if (classes.Kilovolts && !title.contains(QStringLiteral("(kV)")))
        title += QStringLiteral(" (kV)");
    chart.xAxis->setLabel(title);

    QVector<double> keys(kVoltageClasses);
    for (int h = 0; h < kVoltageClasses; ++h)
        keys[h] = h;
    for (int i = 0; i < kDurationClasses; ++i) {
        auto* bars = new QCPBars(chart.xAxis, chart.yAxis);
        bars->setName(DurationClassTitles()[static_cast<std::size_t>(i)]);
        const QColor colour = ToQColor(DurationClassColour(i));
        bars->setBrush(colour);
        bars->setPen(QPen(colour.darker(130)));
        bars->setWidth(0.9 / kDurationClasses);
        bars->setBarsGroup(group);
        QVector<double> values(kVoltageClasses);
        for (int h = 0; h < kVoltageClasses; ++h)
            values[h] = classes.Counts[static_cast<std::size_t>(h)][static_cast<std::size_t>(i)];
        bars->setData(keys, values, true);
        // The chart adds no plottable to its legend by itself: the shown classes join it here.
        bars->setVisible(shown[static_cast<std::size_t>(i)]);
        if (shown[static_cast<std::size_t>(i)])
            bars->addToLegend();
    }
    UseWholeNumberTicks(*chart.yAxis);
    chart.yAxis->setRange(0, classes.Largest + 1);
}

} // namespace senvora
