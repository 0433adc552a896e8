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

// A chart drawn when the hold ends may ask for another to be drawn (a strip that fits its title
// against its neighbours'): that one is drawn before the hold's end returns, not on a later turn
// of the event loop, where the busy cursor around the hold would be gone.
TEST(ChartDrawingHold, ChartsAskedForWhileTheHeldOnesAreDrawnAreDrawnBeforeItsEnd) {
    QWidget page;
    page.resize(400, 300);
    auto* first = new QCustomPlot(&page);
    auto* second = new QCustomPlot(&page);
    page.show();
    QCoreApplication::processEvents();
    int first_replots = 0;
    int second_replots = 0;
    QObject::connect(first, &QCustomPlot::afterReplot, [&] {
        if (++first_replots == 1)
            ReplotWhenVisible(*second);
    });
    QObject::connect(second, &QCustomPlot::afterReplot, [&] { ++second_replots; });
    {
        const ChartDrawingHold hold;
        ReplotWhenVisible(*first);
        EXPECT_EQ(first_replots, 0);
    }
    EXPECT_EQ(first_replots, 1);
    EXPECT_EQ(second_replots, 1) << "left to a later turn of the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(second_replots, 1) << "drawn twice";
}

} // namespace
} // namespace senvora
