// One rule over every chart page of the sample: no text a chart draws (axis titles, tick labels,
// legend entries, chart titles, event, gap and value labels, the read-out) is cut by its chart
// or overlaps another. It is read from the boxes the charts' own layout computed, in every window
// state a user meets (maximised wide and at the narrowest main window, restored in a small main
// window, opened into a main window already at its narrowest), in four languages, with the
// read-out on a trace near each corner and the centre of the first and the last strip.
#include "charts/widgets/graficos_panel.h"
#include "tests/ui/main_window/chart_page_walk.h"
#include "tests/ui/main_window/chart_text_boxes.h"
#include "tests/ui/main_window/page_charts.h"
#include "tests/ui/main_window/translated_window_fixture.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace senvora {
namespace {

// The pixel of a shown trace nearest to `target`; none on a chart without one.
std::optional<QPoint> NearestTracePoint(QCustomPlot& chart, QPointF target) {
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    std::optional<QPoint> nearest;
    double best = std::numeric_limits<double>::infinity();
    const QRect plot = chart.axisRect()->rect();
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        if (s.Graph == nullptr || s.Kind == SeriesKind::kReadout || s.Title().isEmpty() ||
            !s.Graph->visible())
            continue;
        const QCPRange keys = chart.xAxis->range();
        const auto end = s.Graph->data()->findEnd(keys.upper);
        for (auto it = s.Graph->data()->findBegin(keys.lower); it != end; ++it) {
            if (!std::isfinite(it->value))
                continue;
            const QPointF at = s.Graph->coordsToPixels(it->key, it->value);
            if (!plot.contains(at.toPoint()))
                continue;
            const double distance = std::hypot(at.x() - target.x(), at.y() - target.y());
            if (distance < best) {
                best = distance;
                nearest = at.toPoint();
            }
        }
    }
    return nearest;
}

using Case = std::tuple<const char*, const char*>; // window state, language

class ChartTextTest : public TranslatedWindowTest, public ::testing::WithParamInterface<Case> {};

// The texts of a page's charts, inside what the page shows of them, then with the read-out near
// each corner and the centre of its first and last strip.
QStringList PageFaults(TVen1& data, const PageView& view, const QString& where) {
    QStringList faults;
    const std::vector<QCustomPlot*> charts = PageCharts(data, view.page);
    if (charts.empty())
        faults << where + ": no chart shown";
    for (QCustomPlot* chart : charts) {
        chart->replot();
        const QString strip = QStringLiteral("%1, chart at y %2").arg(where).arg(chart->y());
        faults << TextFaults(ChartTexts(*chart, chart->rect()), SeenArea(*chart), strip);
    }
    const int panel_index = PanelOfPage(view.page);
    if (panel_index < 0 || charts.empty())
        return faults;
    GraficosPanel& panel = data.Panels[static_cast<std::size_t>(panel_index)];
    for (QCustomPlot* chart : {charts.front(), charts.back()}) {
        const QRectF plot = chart->axisRect()->rect();
        for (const QPointF target : {plot.topLeft(), plot.topRight(), plot.bottomLeft(),
                                     plot.bottomRight(), plot.center()}) {
            const std::optional<QPoint> at = NearestTracePoint(*chart, target);
            if (!at)
                continue;
            panel.ChartMouseMove(chart, Qt::NoButton, at->x(), at->y());
            chart->replot();
            faults << TextFaults(ChartTexts(*chart, chart->rect()), SeenArea(*chart),
                                 QStringLiteral("%1, the read-out at %2,%3 of the chart at y %4")
                                     .arg(where)
                                     .arg(at->x())
                                     .arg(at->y())
                                     .arg(chart->y()),
                                 true);
        }
    }
    return faults;
}

TEST_P(ChartTextTest, NoTextOfAChartPageIsCutOrOverlapsAnother) {
    const auto [state, language] = GetParam();
    UseLanguage(language);
    NoSerialDevices noPorts;
    TVP translated(noPorts, [](int) {});
    TVen1* data =
        OpenInState(translated, state, QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn");
    if (data == nullptr || HasFatalFailure())
        return;
    int pages = 0;
    QStringList faults;
    for (const PageView& view : PageViews()) {
        if (!data->HojaPestanyas->isTabVisible(view.page))
            continue;
        data->HojaPestanyas->setCurrentIndex(view.page);
        view.choose(*data);
        QCoreApplication::processEvents();
        KeepPicture(translated, QStringLiteral("%1_%2_%3").arg(state, language, view.name));
        faults << PageFaults(*data, view,
                             QStringLiteral("%1, %2, %3").arg(state, language, view.name));
        ++pages;
    }
    EXPECT_GE(pages, 14) << "the sample's chart pages";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n"
                                  << faults.join('\n').toStdString();
    Close(translated);
}

INSTANTIATE_TEST_SUITE_P(EveryStateAndLanguage, ChartTextTest,
                         ::testing::Combine(::testing::ValuesIn(kWindowStates),
                                            ::testing::Values("en", "de", "ru", "zh")),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return std::string(std::get<0>(row.param)) + "_" +
                                    std::get<1>(row.param);
                         });

} // namespace
} // namespace senvora
