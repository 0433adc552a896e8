// The strip panel's own bookkeeping: creating and deleting strips, stacking the shown ones, and
// where the read-out's label lands on a short strip.
#include "charts/widgets/graficos_panel.h"

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/readout_label.h"
#include "charts/widgets/strip_legend.h"
#include "charts/widgets/strip_module.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

// Where a strip lies on its page.
QRect OnPage(const QWidget& page, const QCustomPlot* chart) {
    return {chart->mapTo(&page, QPoint(0, 0)), chart->size()};
}

TEST(GraficosPanel, StartsEmptyAndDeleteClearsTheStrip) {
    QWidget page;
    GraficosPanel panel;
    EXPECT_EQ(panel.Charts[0], nullptr);
    EXPECT_EQ(panel.UnitExponent[4][7], 0);
    panel.CreateChart(2, &page);
    ASSERT_NE(panel.Charts[2], nullptr);
    EXPECT_TRUE(page.isAncestorOf(panel.Charts[2]));
    EXPECT_EQ(panel.Shown[2], 0); // left to the caller
    panel.Shown[2] = panel.Created[2] = 1;
    panel.DeleteChart(2);
    EXPECT_EQ(panel.Charts[2], nullptr);
    EXPECT_EQ(panel.Shown[2], 0);
    EXPECT_EQ(panel.Created[2], 0);
    // The chart goes once control is back in the event loop (it may be deleted from inside
    // one of its own handlers).
    EXPECT_TRUE(page.findChildren<QCustomPlot*>().first()->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.findChildren<QCustomPlot*>().isEmpty());
    panel.CreateChart(8, &page); // no such strip
    panel.DeleteChart(-1);
}

// A deleted strip's chart lingers until the event loop runs again: its own handlers must no
// longer reach the panel, yet whatever else watches it must still hear of its end (the
// accessibility cache keeps an entry for each chart it never hears of again).
TEST(GraficosPanel, ADeletedChartIsSilentToThePanelButStillAnnouncesItsEnd) {
    QWidget page;
    GraficosPanel panel;
    panel.CreateChart(1, &page);
    QCustomPlot* chart = panel.Charts[1];
    StripModuleState& module = StripModule();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    emit chart->mousePress(&press);
    EXPECT_EQ(module.CurrentChart, chart);
    module.CurrentChart = nullptr;

    bool ended = false;
    QObject watcher;
    QObject::connect(chart, &QObject::destroyed, &watcher, [&ended] { ended = true; });
    panel.DeleteChart(1);
    emit chart->mousePress(&press);
    EXPECT_EQ(module.CurrentChart, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ended);
}

TEST(GraficosPanel, StacksTheShownStripsWithOnePixelOverlap) {
    QWidget page;
    page.resize(800, 600);
    page.show();
    GraficosPanel panel;
    for (int strip : {0, 2, 3, 5}) {
        panel.CreateChart(strip, &page);
        panel.Created[strip] = 1;
        panel.Shown[strip] = strip != 3;
    }
    panel.LayoutCharts(800, 600, 22);
    // h = (600 - 22 - 9) div 3 = 189
    EXPECT_EQ(OnPage(page, panel.Charts[0]), QRect(0, 22, 800, 189));
    EXPECT_EQ(OnPage(page, panel.Charts[2]), QRect(0, 210, 800, 189));
    EXPECT_EQ(OnPage(page, panel.Charts[5]), QRect(0, 398, 800, 202));
    EXPECT_TRUE(panel.Charts[3]->isHidden());
    EXPECT_FALSE(panel.Charts[0]->xAxis->tickLabels());
    EXPECT_TRUE(panel.Charts[5]->xAxis->tickLabels());

    // A strip that shows a legend is taller by the legend's row; the plots keep equal shares.
    QCustomPlot& first = *panel.Charts[0];
    ChartGraph& graph = *ChartRegistry::Of(first).AddGraph(SeriesKind::kLine, first.yAxis).Graph;
    graph.setName(QStringLiteral("Normal Period Avg"));
    AddToLegend(graph);
    first.legend->setVisible(true);
    const int room = LegendRoom(first, 800);
    ASSERT_GT(room, 0);
    panel.LayoutCharts(800, 600, 22);
    const int h = (600 - 22 - room - 9) / 3;
    EXPECT_EQ(OnPage(page, panel.Charts[0]), QRect(0, 22, 800, h + room));
    EXPECT_EQ(OnPage(page, panel.Charts[2]), QRect(0, 22 + h + room - 1, 800, h));
    EXPECT_EQ(OnPage(page, panel.Charts[5]).bottom(), 599);

    const QRect before = panel.Charts[0]->geometry();
    for (int strip : {0, 2, 5})
        panel.Shown[strip] = 0;
    panel.LayoutCharts(300, 300, 0); // nothing shown: hidden, nothing moved
    EXPECT_TRUE(panel.Charts[0]->isHidden());
    EXPECT_EQ(panel.Charts[0]->geometry(), before);
}

// A page too short for its strips keeps each at its least height and scrolls them; one that
// holds them shows no scroll bar.
TEST(GraficosPanel, StripsKeepTheirLeastHeightAndScrollOnAShortPage) {
    QWidget page;
    GraficosPanel panel;
    for (int strip = 0; strip < kStrips; ++strip) {
        panel.CreateChart(strip, &page);
        panel.Created[strip] = panel.Shown[strip] = 1;
    }
    page.resize(600, 300);
    page.show();
    panel.LayoutCharts(600, 300, 22);
    QScrollArea& area = *panel.Area;
    EXPECT_EQ(area.geometry(), QRect(0, 22, 600, 278));
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCoreApplication::processEvents();
    QScrollBar& bar = *area.verticalScrollBar();
    EXPECT_GT(bar.maximum(), 0);
    for (int strip = 0; strip < kStrips; ++strip) {
        EXPECT_GE(panel.Charts[strip]->height(), kLeastStripHeight) << strip;
        EXPECT_LE(panel.Charts[strip]->geometry().right(), area.viewport()->width() - 1);
    }
    bar.setValue(bar.maximum());
    const QRect last(panel.Charts[7]->mapTo(area.viewport(), QPoint(0, 0)),
                     panel.Charts[7]->size());
    EXPECT_TRUE(area.viewport()->rect().contains(last)) << "the last strip whole at the end";

    page.resize(600, 800);
    panel.LayoutCharts(600, 800, 22);
    QCoreApplication::processEvents();
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(bar.maximum(), 0);
    EXPECT_EQ(OnPage(page, panel.Charts[0]).top(), 22);
    EXPECT_EQ(OnPage(page, panel.Charts[7]).bottom(), 799);
}

// Two strips as short as a page of many at the narrowest window makes them: the first under its
// legend, the last over its time labels. Wherever the cursor finds a series (a plot's corners,
// its centre), the read-out's label lies whole inside the plot, so over no tick label and under
// no legend, and its arrow runs from the point to the label's edge, never through its text.
TEST(GraficosPanel, TheReadOutLabelStaysInsideTheShortPlotClearOfItsArrow) {
    QWidget page;
    page.resize(520, 160);
    page.show();
    GraficosPanel panel;
    for (int strip : {0, 1}) {
        panel.CreateChart(strip, &page);
        panel.Created[strip] = panel.Shown[strip] = 1;
    }
    const auto series_of = [&](int strip) -> ChartGraph& {
        QCustomPlot& chart = *panel.Charts[strip];
        ChartGraph& graph =
            *ChartRegistry::Of(chart).AddGraph(SeriesKind::kPoints, chart.yAxis).Graph;
        graph.setName(QStringLiteral("Harmonic 15 L1 Avg (%)"));
        graph.setLineStyle(QCPGraph::lsNone);
        graph.setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
        chart.xAxis->setRange(45417.0, 45418.0);
        chart.yAxis->setRange(0, 100);
        return graph;
    };
    ChartGraph& first = series_of(0);
    series_of(1);
    AddToLegend(first);
    panel.Charts[0]->legend->setVisible(true);
    panel.LayoutCharts(520, 160, 22);
    QCoreApplication::processEvents();

    for (int strip : {0, 1}) {
        QCustomPlot& chart = *panel.Charts[strip];
        chart.replot();
        const QRect plot = chart.axisRect()->rect();
        ASSERT_LT(plot.height(), 60) << "a short strip";
        const QPoint spots[] = {{plot.left() + 1, plot.top() + 1},
                                {plot.right() - 1, plot.top() + 1},
                                {plot.left() + 1, plot.bottom() - 1},
                                {plot.right() - 1, plot.bottom() - 1},
                                plot.center()};
        ChartGraph& graph = *ChartRegistry::Of(chart).At(0).Graph;
        graph.data()->clear();
        for (const QPoint& spot : spots)
            graph.addData(chart.xAxis->pixelToCoord(spot.x()), chart.yAxis->pixelToCoord(spot.y()));
        for (const QPoint& spot : spots) {
            const std::string where = "strip " + std::to_string(strip) + " at " +
                                      std::to_string(spot.x()) + ", " + std::to_string(spot.y());
            panel.ChartMouseMove(&chart, Qt::NoButton, spot.x(), spot.y());
            chart.replot();
            const QCPItemText* label = ReadoutLabelOf(chart);
            const QCPItemLine* arrow = ReadoutArrowOf(chart);
            ASSERT_NE(label, nullptr) << where;
            ASSERT_NE(arrow, nullptr) << where;
            // The frame's outline covers the pixels of both corners.
            const QRect box(label->topLeft->pixelPosition().toPoint(),
                            label->bottomRight->pixelPosition().toPoint());
            EXPECT_TRUE(plot.contains(box)) << where << ": the label inside the plot";
            const QPoint start = arrow->start->pixelPosition().toPoint();
            const QPoint end = arrow->end->pixelPosition().toPoint();
            EXPECT_LE((start - spot).manhattanLength(), 1) << where << ": the arrow at the point";
            EXPECT_TRUE(box.contains(end)) << where << ": the arrow reaches the label";
            const QRect inside = box.adjusted(1, 1, -1, -1);
            const int steps = std::max((end - start).manhattanLength(), 1);
            for (int i = 0; i <= steps; ++i) {
                const QPoint on = start + (end - start) * i / steps;
                EXPECT_FALSE(inside.contains(on)) << where << ": the arrow crosses the label";
            }
        }
    }
    // The label goes with its marker, to the next chart the cursor reads.
    EXPECT_EQ(ReadoutLabelOf(*panel.Charts[0]), nullptr);
    ClearChart(*panel.Charts[1]);
    EXPECT_EQ(ReadoutLabelOf(*panel.Charts[1]), nullptr);
    EXPECT_EQ(ReadoutArrowOf(*panel.Charts[1]), nullptr);
}

} // namespace
} // namespace senvora
