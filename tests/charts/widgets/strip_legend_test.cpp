// A strip's legend in its row above the plot: inside the strip at every width, its entries
// wrapped onto more rows as the strip narrows, and taking no room while hidden.
#include "charts/widgets/strip_legend.h"

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"

#include <QScrollArea>
#include <QWidget>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

class StripLegendTest : public ::testing::Test {
protected:
    StripLegendTest() {
        page.resize(1300, 300);
        page.show();
        panel.CreateChart(0, &page);
        chart = panel.Charts[0];
        panel.Area->show();
        chart->show();
    }

    // A legend of the longest titles a strip carries.
    void FillLegend() {
        for (const char* name :
             {"Нормальный период Мин", "Нормальный период Макс", "Нормальный период Средн",
              "Пик-фактор Мин", "Пик-фактор Макс", "Пик-фактор Средн"}) {
            ChartGraph& graph =
                *ChartRegistry::Of(*chart).AddGraph(SeriesKind::kLine, chart->yAxis).Graph;
            graph.setName(QString::fromUtf8(name));
            AddToLegend(graph);
        }
        chart->legend->setVisible(true);
    }

    // The chart laid out at the width; the legend's height.
    int LayOut(int width) {
        chart->resize(width, 220);
        chart->replot();
        return chart->legend->outerRect().height();
    }

    QWidget page;
    GraficosPanel panel;
    QCustomPlot* chart = nullptr;
};

TEST_F(StripLegendTest, StandsAboveThePlotAndWrapsToTheStripsWidth) {
    FillLegend();
    int previous = 0;
    for (int width : {1200, 520, 260}) {
        const int height = LayOut(width);
        const QRect legend = chart->legend->outerRect();
        EXPECT_TRUE(chart->rect().contains(legend)) << width;
        for (int i = 0; i < chart->legend->itemCount(); ++i)
            if (QCPAbstractLegendItem* entry = chart->legend->item(i)) {
                EXPECT_TRUE(chart->rect().contains(entry->outerRect())) << width << " entry " << i;
            }
        // Everything the axes draw (tick labels, titles) lies below the legend's row, which is
        // the room the strip's layout gives it.
        EXPECT_LE(legend.bottom(), chart->axisRect()->outerRect().top()) << width;
        EXPECT_EQ(LegendRoom(*chart, width), chart->axisRect()->outerRect().top()) << width;
        EXPECT_GE(height, previous) << width;
        previous = height;
    }
    EXPECT_GT(previous, LayOut(1200)) << "the narrow strip's legend takes more rows";
}

TEST_F(StripLegendTest, TakesNoRoomWhileHiddenOrEmpty) {
    chart->legend->setVisible(true); // but no entries
    LayOut(600);
    EXPECT_EQ(LegendRoom(*chart, 600), 0);
    const int plot_top = chart->axisRect()->outerRect().top();
    EXPECT_EQ(plot_top, 0);
    FillLegend();
    chart->legend->setVisible(false);
    LayOut(600);
    EXPECT_EQ(LegendRoom(*chart, 600), 0);
    EXPECT_EQ(chart->axisRect()->outerRect().top(), plot_top);
}

} // namespace
} // namespace senvora
