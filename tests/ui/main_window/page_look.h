#pragma once
// A chart page as the user sees it, to set one drawing against another: each chart's place, its
// shown series, its axes with the tick labels last drawn and its legend, in words, and each chart
// as painted on the screen.

#include "tests/ui/main_window/page_charts.h"

#include <QImage>
#include <QStringList>
#include <qcustomplot.h>

#include <ostream>
#include <string>
#include <vector>

namespace senvora {

inline QString RangeText(const QCPRange& range) {
    return QStringLiteral("%1..%2").arg(range.lower, 0, 'g', 8).arg(range.upper, 0, 'g', 8);
}

inline QString Describe(const QCPAxis& axis) {
    if (!axis.visible())
        return QStringLiteral("hidden");
    QString text = QStringLiteral("'%1' %2").arg(axis.label(), RangeText(axis.range()));
    // The labels of the ticks as last drawn: a chart built but not drawn again keeps the old.
    if (axis.tickLabels())
        text += QStringLiteral(" [") + QStringList(axis.tickVectorLabels()).join('|') + ']';
    return text;
}

// What a chart shows, in words: where it lies, its series, axes and legend.
inline QString Describe(QCustomPlot& chart) {
    QStringList lines;
    lines << QStringLiteral("chart at %1,%2 %3x%4, plot at %5 %6 wide")
                 .arg(chart.x())
                 .arg(chart.y())
                 .arg(chart.width())
                 .arg(chart.height())
                 .arg(chart.axisRect()->left())
                 .arg(chart.axisRect()->width());
    for (int i = 0; i < chart.plottableCount(); ++i) {
        QCPAbstractPlottable& series = *chart.plottable(i);
        if (!series.visible())
            continue;
        QString line = QStringLiteral("series '%1'").arg(series.name());
        if (QCPPlottableInterface1D* data = series.interface1D()) {
            bool found = false;
            line += QStringLiteral(" %1 points, keys %2")
                        .arg(data->dataCount())
                        .arg(RangeText(series.getKeyRange(found)));
            line += QStringLiteral(", values %1").arg(RangeText(series.getValueRange(found)));
        }
        lines << line;
    }
    lines << QStringLiteral("bottom ") + Describe(*chart.xAxis)
          << QStringLiteral("left ") + Describe(*chart.yAxis)
          << QStringLiteral("right ") + Describe(*chart.yAxis2);
    if (chart.legend->visible())
        for (int i = 0; i < chart.legend->itemCount(); ++i)
            if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(i)))
                lines << QStringLiteral("legend '%1'").arg(entry->plottable()->name());
    return lines.join('\n');
}

struct PageLook {
    std::string words;
    std::vector<QImage> pictures;
    bool operator==(const PageLook&) const = default;
};

// A failed comparison tells the words; the pictures differ or not.
inline void PrintTo(const PageLook& look, std::ostream* out) {
    *out << '\n' << look.words;
}

inline PageLook LookOf(TVen1& data, int page) {
    PageLook look;
    QString words;
    for (QCustomPlot* chart : PageCharts(data, page)) {
        // What is on the screen: the chart's last drawing, not what its model would draw now.
        look.pictures.push_back(chart->grab().toImage());
        words += Describe(*chart) + '\n';
    }
    look.words = words.toStdString();
    return look;
}

} // namespace senvora
