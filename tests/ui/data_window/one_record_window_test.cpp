// The bundled sample with From set to its last day, which holds the records of one time stamp
// (0:00): every chart page shows their values where the user sees them, each value's marker
// whole inside the plot, and the time axis around them has labels that differ.
#include "charts/widgets/chart_registry.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QSet>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace senvora {
namespace {

class OneRecordWindow : public SampleShownTest {
protected:
    void SetUp() override {
        SampleShownTest::SetUp();
        if (HasFatalFailure())
            return;
        window.SelectorDiaInicChange(window.SelectorDiaInic->count() - 1);
        QCoreApplication::processEvents();
    }

    // The charts the page shows.
    std::vector<QCustomPlot*> ChartsOf(int page) const {
        if (page == kPageStatistics)
            return {data->Histograma};
        std::vector<QCustomPlot*> charts;
        const GraficosPanel& panel = data->Panels[static_cast<std::size_t>(PanelOfPage(page))];
        for (int i = 0; i < kStrips; ++i)
            if (panel.ShownStrip(i))
                charts.push_back(panel.Charts[static_cast<std::size_t>(i)]);
        return charts;
    }

    // Every value the chart shows is painted where it belongs: a bar half-way up; a point of a line
    // with a marker that reaches to the left of it, where neither its line nor the grid go (and
    // above the axis line along the bottom). Returns how many values were looked at.
    static int ExpectValuesPainted(QCustomPlot& chart, const std::string& where) {
        chart.legend->setVisible(false); // what it covers is not what is tested here
        chart.setNotAntialiasedElements(QCP::aeAll);
        chart.replot();
        const QImage image = chart.toPixmap(chart.width(), chart.height()).toImage();
        QSet<QRgb> colours;
        for (int i = 0; i < chart.plottableCount(); ++i)
            colours.insert(chart.plottable(i)->pen().color().rgb());
        const QCPRange keys = chart.xAxis->range();
        const QRect plot = chart.axisRect()->rect();
        int values = 0;
        for (int i = 0; i < chart.plottableCount(); ++i) {
            QCPAbstractPlottable* p = chart.plottable(i);
            if (!p->visible())
                continue;
            if (auto* bars = qobject_cast<QCPBars*>(p)) {
                for (auto it = bars->data()->constBegin(); it != bars->data()->constEnd(); ++it) {
                    if (it->value <= 0 || !keys.contains(it->key))
                        continue;
                    // Half-way up from zero, and clear of the axis line and the bar's outline
                    // along the plot's bottom, however short the bar.
                    const double top = p->valueAxis()->coordToPixel(it->value);
                    const double base =
                        std::min(p->valueAxis()->coordToPixel(0), plot.bottom() - 3.0);
                    const QPoint at(static_cast<int>(chart.xAxis->coordToPixel(it->key)),
                                    static_cast<int>(std::min((top + base) / 2, base)));
                    EXPECT_NE(image.pixelColor(at), QColor(Qt::white)) << where;
                    ++values;
                }
            } else if (auto* graph = qobject_cast<QCPGraph*>(p);
                       graph != nullptr && graph->lineStyle() != QCPGraph::lsNone) {
                for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
                    if (!keys.contains(it->key))
                        continue;
                    const int y = static_cast<int>(p->valueAxis()->coordToPixel(it->value));
                    const QPoint at(static_cast<int>(chart.xAxis->coordToPixel(it->key)) - 2,
                                    std::clamp(y, plot.top() + 2, plot.bottom() - 2));
                    EXPECT_TRUE(colours.contains(image.pixel(at)))
                        << where << " " << graph->name().toStdString();
                    ++values;
                }
            }
        }
        return values;
    }

    // Every marker a graph draws in view (its points' shapes, or a line's only point) lies whole
    // inside the plot, off its frame. Returns how many markers were looked at.
    static int ExpectMarkersWhole(QCustomPlot& chart, const std::string& where) {
        chart.replot();
        const QRect plot = chart.axisRect()->rect();
        const QCPRange keys = chart.xAxis->range();
        int markers = 0;
        for (int i = 0; i < chart.plottableCount(); ++i) {
            auto* graph = qobject_cast<QCPGraph*>(chart.plottable(i));
            if (graph == nullptr || !graph->visible())
                continue;
            const auto first = graph->data()->findBegin(keys.lower, false);
            const auto end = graph->data()->findEnd(keys.upper, false);
            const bool lone = graph->lineStyle() != QCPGraph::lsNone && end - first == 1;
            if (graph->scatterStyle().isNone() && !lone)
                continue;
            // The lone point's dot is 7 pixels across; every outline adds one.
            const double half =
                (graph->scatterStyle().isNone() ? 7 : graph->scatterStyle().size()) / 2 + 1;
            for (auto it = first; it != end; ++it) {
                const QPointF at(chart.xAxis->coordToPixel(it->key),
                                 graph->valueAxis()->coordToPixel(it->value));
                const QRectF box(at.x() - half, at.y() - half, 2 * half, 2 * half);
                EXPECT_TRUE(QRectF(plot).contains(box))
                    << where << " " << graph->name().toStdString() << " at " << it->value;
                ++markers;
            }
        }
        return markers;
    }

    // The time axis holds the records' time stamp inside it, with ticks labelled apart.
    void ExpectTimeAxisAroundTheRecords(QCustomPlot& chart, const std::string& where) const {
        const QCPRange keys = chart.xAxis->range();
        EXPECT_LT(keys.lower, data->WindowStart) << where;
        EXPECT_GT(keys.upper, data->WindowEnd) << where;
        EXPECT_GE(chart.xAxis->tickVector().size(), 3) << where;
        // Stacked strips label the time only along the lowest one.
        if (!chart.xAxis->tickLabels())
            return;
        const QVector<QString> labels = chart.xAxis->tickVectorLabels();
        EXPECT_EQ(labels.size(), chart.xAxis->tickVector().size()) << where;
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size()) << where;
    }
};

TEST_F(OneRecordWindow, EveryChartPageShowsTheRecordsWholeOnADistinctlyLabelledTimeAxis) {
    ASSERT_EQ(data->WindowStart, data->WindowEnd);
    ASSERT_EQ(data->WindowEnd, data->Records.back()->Time);

    const struct {
        const char* name;
        int page;
        bool time_axis;
        // The button that turns the page to the view looked at, when not the first one.
        std::function<QAbstractButton*(TVen1&)> view;
    } pages[] = {
        {"Voltage and Amps", kPageVoltageAmps, true, {}},
        {"Frequency/Unbalance", kPageFrequency, true, {}},
        {"Power", kPagePower, true, {}},
        // One counter reading; aggregated intervals need two.
        {"Energy", kPageEnergy, true, [](TVen1& d) { return d.CheckAcum; }},
        {"Flicker", kPageFlicker, true, {}},
        {"Harmonics histogram", kPageHarmonics, false, {}},
        {"Harmonics time evolution", kPageHarmonics, true, [](TVen1& d) { return d.ArmTiempo; }},
        {"Power harmonics histogram", kPagePowerHarmonics, false, {}},
        {"Power harmonics time evolution", kPagePowerHarmonics, true,
         [](TVen1& d) { return d.ArmTiempoW; }},
        {"Statistics", kPageStatistics, false, {}},
    };
    for (const auto& p : pages) {
        ShowPage(p.page);
        if (p.view) {
            p.view(*data)->click();
            QCoreApplication::processEvents();
        }
        const std::vector<QCustomPlot*> charts = ChartsOf(p.page);
        ASSERT_FALSE(charts.empty()) << p.name;
        int values = 0;
        int markers = 0;
        for (std::size_t i = 0; i < charts.size(); ++i) {
            const std::string where = std::string(p.name) + " chart " + std::to_string(i);
            values += ExpectValuesPainted(*charts[i], where);
            markers += ExpectMarkersWhole(*charts[i], where);
            if (p.time_axis)
                ExpectTimeAxisAroundTheRecords(*charts[i], where);
        }
        EXPECT_GT(values, 0) << p.name;
        // The histogram of the statistics draws bars only.
        if (p.page != kPageStatistics) {
            EXPECT_GT(markers, 0) << p.name << ": a value of one record is drawn as a marker";
        }
        Keep(QStringLiteral("one_record_window_%1.png").arg(&p - pages));
    }
}

} // namespace
} // namespace senvora
