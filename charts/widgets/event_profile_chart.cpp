/*
 * Builds the Event Profiles strip of one channel. It resets the strip, puts an elapsed-time ticker
 * on the bottom axis, titles the chart with the profile's time, and then adds a stair line through
 * the chart's registry for each of the minimum, maximum and average series the profile has. A
 * point's key is its index times the profile's step, so the bottom axis runs from zero to the last
 * key. ElapsedLabel turns those day-fraction keys into minutes and seconds.
 */
#include "charts/widgets/event_profile_chart.h"

#include "charts/axis_titles.h"
#include "charts/elapsed_ticks.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/strip_setup.h"
#include "charts/widgets/transient_chart.h"
#include "platform/format.h"

#include <qcustomplot.h>

#include <cmath>

namespace senvora {

namespace {

// Ticks on whole seconds (or tenths), so that each label tells its tick's time exactly.
class ElapsedTicker : public QCPAxisTicker {
protected:
    // The step is kept so that getTickLabel, which runs after it for the same range, knows whether
    // the ticks need tenths. The range is converted from days to seconds and the chosen step back
    // into axis units.
    double getTickStep(const QCPRange& range) override {
        step_seconds_ = ElapsedTickSeconds(range.size() * 86400.0, tickCount());
        return step_seconds_ * kOneSecond;
    }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        return ElapsedLabel(tick, step_seconds_ < 1);
    }

private:
    double step_seconds_ = 1;
};

} // namespace

// The time is rounded to whole units (seconds, or tenths) before it is split, so 59.96 s with
// tenths gives 600 units and "1:00.0", not "0:60.0". 4500 s gives "75:00".
QString ElapsedLabel(DateTime elapsed, bool tenths) {
    if (!std::isfinite(elapsed))
        return QString();
    const int per_second = tenths ? 10 : 1;
    const auto units =
        static_cast<long long>(std::llround(std::fabs(elapsed) * 86400.0 * per_second));
    const long long seconds = units / per_second;
    // The minus sign appears only when something is left after rounding, so -0.2 s without tenths
    // reads "0:00".
    QString label = QStringLiteral("%1%2:%3")
                        .arg(elapsed < 0 && units != 0 ? QStringLiteral("-") : QString())
                        .arg(seconds / 60)
                        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (tenths)
        label += u'.' + QString::number(units % 10);
    return label;
}

void BuildEventProfileStrip(QCustomPlot& chart, const StripContext& context,
                            const ColourTriple& colours, const PerfilRMS* profile, int channel,
                            const QString& axis_title) {
    ResetStrip(chart, AxisLook::kGridAndLabels, AxisLook::kBare);
    chart.xAxis->setLabel(axis_title);
    // The ticker is replaced only when it is not already an ElapsedTicker, so redraws keep the
    // same ticker.
    if (!chart.xAxis->ticker().dynamicCast<ElapsedTicker>())
        chart.xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ElapsedTicker));
    SetChartTitle(chart, profile != nullptr
                             ? QStringLiteral(" ") + FormatDateTime(QStringLiteral(" c "),
                                                                    profile->Time, context.Locale)
                             : QString());
    // This return leaves the strip empty but with its title and axes already set.
    if (profile == nullptr || channel < 0 || channel >= kChannels || context.View == nullptr)
        return;
    const auto c = static_cast<std::size_t>(channel);
    chart.yAxis->setLabel(PhaseName(channel, context.View->Header, context.Words) +
                          (channel >= 4 ? QStringLiteral(" (A)") : QStringLiteral(" (V)")));
    if (profile->ProfilePresent[c]) {
        const Words& w = context.Words;
        struct Line {
            bool present;
            const FloatSeries* values;
            bool shown;
            const QString* title;
        } lines[3] = {
            {profile->HasMin != 0, &profile->MinSeries[c], context.View->ShowMin, &w.CadenaMin},
            {profile->HasMax != 0, &profile->MaxSeries[c], context.View->ShowMax, &w.CadenaMax},
            {profile->HasAvg != 0, &profile->AvgSeries[c], context.View->ShowAvg, &w.CadenaAvg},
        };
        // This holds the largest key over all the lines. It stays 0 when every line is empty or
        // holds a single point, which selects the range of one step either side of zero.
        double last = 0;
        for (int l = 0; l < 3; ++l) {
            if (!lines[l].present)
                continue;
            ChartSeries& s = ChartRegistry::Of(chart).AddGraph(SeriesKind::kLine, chart.yAxis);
            ChartGraph& g = *s.Graph;
            g.setName(*lines[l].title);
            g.setPen(QPen(ToQColor(colours[static_cast<std::size_t>(l)]), 1));
            g.setLineStyle(QCPGraph::lsStepRight);
            g.setVisible(lines[l].shown);
            if (lines[l].shown)
                AddToLegend(g);
            QVector<QCPGraphData> points;
            points.reserve(static_cast<qsizetype>(lines[l].values->size()));
            for (std::size_t i = 0; i < lines[l].values->size(); ++i)
                points.push_back({static_cast<double>(i) * profile->Step, (*lines[l].values)[i]});
            if (!points.isEmpty())
                last = std::max(last, points.back().key);
            // The data is marked sorted because the keys rise with the index.
            g.data()->set(points, true);
        }
        // A profile of one value shows it in the middle, one step either side.
        const double step = profile->Step > 0 ? profile->Step : kOneSecond;
        if (last > 0)
            chart.xAxis->setRange(0, last);
        else
            chart.xAxis->setRange(-step, step);
    }
    // This scaling also runs when the channel has no profile.
    if (context.Panel != nullptr)
        ScaleUnfixedAxes(chart, *context.Panel, channel);
}

} // namespace senvora
