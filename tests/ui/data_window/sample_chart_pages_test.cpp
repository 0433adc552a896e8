// The bundled sample's Statistics, Dips and Swells, Fast voltage changes and Transients pages
// as the data window draws them.
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/scale_dialog.h"
#include "platform/settings.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <array>
#include <cmath>
#include <vector>

namespace senvora {
namespace {

class SampleChartPages : public SampleShownTest {
protected:
    // The chart as painted at its own size, antialiasing off so that fills keep their colour.
    static QImage Painted(QCustomPlot& chart) {
        chart.setNotAntialiasedElements(QCP::aeAll);
        chart.replot();
        return chart.toPixmap(chart.width(), chart.height()).toImage();
    }

    static void ExpectWholeTicks(QCPAxis* axis) {
        ASSERT_FALSE(axis->tickVector().isEmpty());
        for (double t : axis->tickVector())
            EXPECT_DOUBLE_EQ(t, std::round(t));
    }
};

TEST_F(SampleChartPages, StatisticsOfTheFirstPhaseWithItsLabels) {
    ShowPage(kPageStatistics);
    QCustomPlot& chart = *data->Histograma;
    ASSERT_EQ(chart.plottableCount(), 1);
    auto* bars = qobject_cast<QCPBars*>(chart.plottable(0));
    ASSERT_NE(bars, nullptr);
    double total = 0;
    double highest = 0;
    double at = 0;
    for (auto it = bars->data()->constBegin(); it != bars->data()->constEnd(); ++it) {
        total += it->value;
        if (it->value > highest) {
            highest = it->value;
            at = it->key;
        }
    }
    // A week of 10-minute averages of phase 1, every one in the histogram.
    EXPECT_EQ(total, 7 * 144);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "L1");
    EXPECT_EQ(chart.xAxis->label().toStdString(), "Volts Average");
    EXPECT_TRUE(data->LabelFechaInicial->text().size() > 0);
    EXPECT_TRUE(data->Maximo->text().startsWith("Max = "));
    EXPECT_TRUE(data->MediaMuestral->text().startsWith("m = 23"));
    // Phase 1 stays within 228 to 237 V: everything is inside both bands of 230 V.
    EXPECT_EQ(data->de85a110->text().toStdString(), "% [85% - 110%] = 100");
    EXPECT_EQ(data->de90a110->text().toStdString(), "% [90% - 110%] = 100");
    EXPECT_FALSE(data->de90a110->isHidden());

    // The tallest bar is yellow half-way up, in its middle.
    const QImage image = Painted(chart);
    EXPECT_EQ(image.pixelColor(static_cast<int>(chart.xAxis->coordToPixel(at)),
                               static_cast<int>(chart.yAxis->coordToPixel(highest / 2))),
              ToQColor(0x00FFFF));
    ExpectWholeTicks(chart.yAxis);

    // The neutral's volt or so is far outside the bands.
    data->SelCanal[3]->setChecked(true);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "N");
    EXPECT_EQ(data->de85a110->text().toStdString(), "% [85% - 110%] = 0");

    // Another chart (the report's) leaves the page's labels alone.
    const QString mean = data->MediaMuestral->text();
    QCustomPlot report;
    data->DrawStatisticsPage(&report, 0, data->WindowStart, data->WindowEnd);
    EXPECT_EQ(report.plottableCount(), 1);
    EXPECT_EQ(data->MediaMuestral->text(), mean);

    // A window without values empties the chart and clears and hides the figures.
    data->DrawStatisticsPage(data->Histograma, 0, data->WindowEnd + 10, data->WindowEnd + 11);
    EXPECT_EQ(chart.plottableCount(), 0);
    for (QLabel* label : {data->Maximo, data->Minimo, data->MediaMuestral, data->DesviacionTipica,
                          data->Percentil5, data->Percentil95, data->de85a110, data->de90a110}) {
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
        EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
    }
}

TEST_F(SampleChartPages, DipsAndSwellsListTheirClassesInTheLegend) {
    ShowPage(kPageDips);
    QCustomPlot& chart = *data->GrDips;
    ASSERT_EQ(chart.plottableCount(), 7);
    EXPECT_TRUE(chart.legend->visible());
    ASSERT_EQ(chart.legend->itemCount(), 7);
    auto* last = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(6));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->plottable()->name().toStdString(), "60s < t");
    Painted(chart);
    ExpectWholeTicks(chart.yAxis);
}

TEST_F(SampleChartPages, FastVoltageChangesAreDrawnOnlyWhileThePageIsShown) {
    QCustomPlot& chart = *data->GraficoVRT;
    data->RedrawCharts();
    EXPECT_EQ(chart.plottableCount(), 0);

    data->HojaPestanyas->setTabVisible(kPageFastVoltageChanges, true);
    data->HojaPestanyas->setTabEnabled(kPageFastVoltageChanges, true);
    ShowPage(kPageFastVoltageChanges);
    data->RedrawCharts();
    ASSERT_EQ(chart.plottableCount(), 4);
    auto* counted = qobject_cast<QCPGraph*>(chart.plottable(0));
    auto* large_bars = qobject_cast<QCPBars*>(chart.plottable(3));
    ASSERT_TRUE(counted && large_bars);
    // Six counted steps of the welding afternoon and two around midnight make eight; the count
    // falls once the afternoon's are a day old.
    double highest = 0;
    for (auto it = counted->data()->constBegin(); it != counted->data()->constEnd(); ++it)
        highest = std::max(highest, it->value);
    EXPECT_EQ(highest, 8);
    EXPECT_LT((counted->data()->constEnd() - 1)->value, highest);
    ASSERT_GT(large_bars->dataCount(), 0);

    // A red bar up to 1 at the first large change.
    const QImage image = Painted(chart);
    const double first = large_bars->data()->constBegin()->key;
    EXPECT_EQ(image.pixelColor(static_cast<int>(chart.xAxis->coordToPixel(first)),
                               static_cast<int>(chart.yAxis->coordToPixel(0.5))),
              ToQColor(0x0000FF));
}

TEST_F(SampleChartPages, OnlyALeftClickOnTheFastVoltageChangesAxisOpensTheScaleDialog) {
    QCustomPlot& chart = *data->GraficoVRT;
    data->HojaPestanyas->setTabVisible(kPageFastVoltageChanges, true);
    data->HojaPestanyas->setTabEnabled(kPageFastVoltageChanges, true);
    ShowPage(kPageFastVoltageChanges);
    data->RedrawCharts();
    TDialogoGraficos dialog(nullptr);
    std::vector<QCPAxis*> opened;
    TDialogoGraficos::SetRunner([&](TDialogoGraficos& d) { opened.push_back(d.Eje); });
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 50), QPointF(5, 50), button, button,
                          Qt::NoModifier);
        emit chart.axisClick(chart.yAxis, QCPAxis::spAxis, &click);
    }
    TDialogoGraficos::SetRunner(nullptr);
    EXPECT_EQ(opened, std::vector<QCPAxis*>{chart.yAxis});
}

TEST_F(SampleChartPages, TheTransientChartOpensTheTransientsMenu) {
    ShowPage(kPageTransients);
    QCustomPlot& chart = *data->GrTrans;
    ASSERT_GT(ChartRegistry::Of(chart).Count(), 0);
    EXPECT_EQ(chart.contextMenuPolicy(), Qt::CustomContextMenu);
    emit chart.customContextMenuRequested(QPoint(100, 100));
    EXPECT_TRUE(window.PopupMenuTransients->isVisible());
    window.PopupMenuTransients->hide();
}

// The sample's transients hold three voltages and three currents: each named in the legend by
// its phase and unit, the axes titled with the time and the two units.
TEST_F(SampleChartPages, TheTransientChartNamesItsChannelsAndUnits) {
    ShowPage(kPageTransients);
    QCustomPlot& chart = *data->GrTrans;
    ASSERT_TRUE(chart.legend->visible());
    QStringList names;
    for (int i = 0; i < chart.legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(i)))
            names << item->plottable()->name();
    EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(),
              "L1 (V),L2 (V),L3 (V),L1 (A),L2 (A),L3 (A)");
    EXPECT_EQ(chart.xAxis->label().toStdString(), "msec");
    EXPECT_EQ(chart.yAxis->label().toStdString(), "Volts");
    EXPECT_EQ(chart.yAxis2->label().toStdString(), "Amps");
}

// Energy records hold the instrument's counters: on every channel each record starts where the
// last one ended and rises, so the Energy page's intervals all consume energy.
TEST_F(SampleChartPages, TheSamplesEnergyCountersRiseAndThePageShowsWhatEachIntervalUsed) {
    for (char kind : {'w', 'v'}) {
        std::array<double, 4> last{};
        std::array<int, 4> records{};
        for (const auto& record : data->Records) {
            if (record->Tag != kind)
                continue;
            const auto& energy = static_cast<const Medida&>(*record);
            for (std::size_t c = 0; c < 4; ++c) {
                ASSERT_TRUE(energy.Present[c]);
                EXPECT_FLOAT_EQ(energy.Min[c], static_cast<float>(last[c])) << kind << c;
                EXPECT_GT(energy.Max[c], energy.Min[c]) << kind << c;
                last[c] = energy.Max[c];
                ++records[c];
            }
        }
        EXPECT_EQ(records[0], 7 * 144) << kind;
        // A week of a feeder loaded to some 30 kW: megawatt-hours on the total.
        EXPECT_GT(last[3], 1e6) << kind;
    }

    ShowPage(kPageEnergy);
    const GraficosPanel& panel = data->Panels[kPanelEnergy];
    for (int strip = 0; strip < 4; ++strip) {
        ASSERT_TRUE(panel.ShownStrip(strip));
        QCustomPlot& chart = *panel.Charts[static_cast<std::size_t>(strip)];
        int points = 0;
        for (int g = 0; g < chart.graphCount(); ++g)
            for (auto it = chart.graph(g)->data()->constBegin();
                 it != chart.graph(g)->data()->constEnd(); ++it) {
                EXPECT_GT(it->value, 0) << "strip " << strip;
                ++points;
            }
        EXPECT_GT(points, 0) << "strip " << strip;
    }
}

} // namespace
} // namespace senvora
