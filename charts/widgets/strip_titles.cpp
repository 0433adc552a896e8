#include "charts/widgets/strip_titles.h"

#include "charts/axis_titles.h"

#include <QFontMetricsF>
#include <qcustomplot.h>

namespace senvora {

namespace {

// A blank title keeps a strip's plot aligned with the others and says the axis is not in use.
bool Blank(const QString& title) {
    return title.trimmed().isEmpty();
}

} // namespace

StripTitles::StripTitles(QCustomPlot& chart) : QObject(&chart), chart_(&chart) {
    // After the layout, when the plot's height is known; the titles' length takes no margin.
    connect(&chart, &QCustomPlot::afterLayout, this, &StripTitles::FitAll);
}

void StripTitles::Fit(QCustomPlot& chart) {
    if (chart.findChild<StripTitles*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new StripTitles(chart);
}

QString StripTitles::Whole(const QCPAxis& axis) {
    QCustomPlot* chart = axis.parentPlot();
    const auto* titles = chart != nullptr
                             ? chart->findChild<StripTitles*>(QString(), Qt::FindDirectChildrenOnly)
                             : nullptr;
    if (titles != nullptr) {
        const std::size_t i = &axis == chart->yAxis2 ? 1 : 0;
        const Title& title = titles->titles_[i];
        if ((&axis == chart->yAxis || &axis == chart->yAxis2) && axis.label() == title.Drawn &&
            !title.Whole.isEmpty())
            return title.Whole;
    }
    return axis.label();
}

void StripTitles::FitAll() {
    QCPAxis* axes[] = {chart_->yAxis, chart_->yAxis2};
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        QCPAxis* axis = axes[i];
        Title& title = titles_[i];
        const QString label = axis->label();
        if (label != title.Drawn || title.Whole.isEmpty()) {
            // A builder has set a title since the last fitting.
            title = Title{label, label, -1, QFont()};
        }
        if (!axis->visible() || Blank(title.Whole))
            continue;
        const int room = axis->axisRect()->height();
        if (room == title.Room && axis->labelFont() == title.Font)
            continue;
        title.Room = room;
        title.Font = axis->labelFont();
        const QFontMetricsF metrics(title.Font);
        title.Drawn = FitAxisTitle(title.Whole, room, [&metrics](const QString& text) {
            return metrics.horizontalAdvance(text);
        });
        axis->setLabel(title.Drawn);
    }
}

} // namespace senvora
