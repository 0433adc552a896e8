// Replots of charts on pages behind another wait until the chart is shown.
#include "charts/widgets/replot.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

TEST(ReplotWhenVisible, AHiddenChartIsReplottedWhenShownAndAVisibleOneOnTheNextTurn) {
    QWidget page;
    auto* chart = new QCustomPlot(&page);
    int replots = 0;
    QObject::connect(chart, &QCustomPlot::afterReplot, [&] { ++replots; });
    chart->addGraph()->setData({1, 2}, {3, 4});
    page.show(); // laid out once, as a page that was on screen before
    QCoreApplication::processEvents();
    page.hide();
    const int before = replots;

    ReplotWhenVisible(*chart); // the page is behind another
    QCoreApplication::processEvents();
    EXPECT_EQ(replots, before);
    page.show();
    EXPECT_EQ(replots, before + 1); // inside show(), before the page's first paint
    QCoreApplication::processEvents();

    // Nothing pending: showing again draws the buffers the chart has.
    const int shown = replots;
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(replots, shown);

    ReplotWhenVisible(*chart);
    EXPECT_EQ(replots, shown);
    QCoreApplication::processEvents();
    EXPECT_EQ(replots, shown + 1);
}

} // namespace
} // namespace senvora
