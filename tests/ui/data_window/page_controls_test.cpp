// The data window's page controls on a window: the Statistics channel buttons, the
// Frequency/Unbalance boxes, the Energy page's aggregation edits and the Transients chart's
// rectangle zoom.
#include "charts/widgets/transient_chart.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

// Each test gets a freshly built window and starts with VP null; the main-window zoom test points
// VP at a local window and clears it again before that window goes out of scope.
class PageControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VP = nullptr;
        window_ = std::make_unique<TVen1>();
    }
    std::unique_ptr<TVen1> window_;
};

// With Tipo 'F', button 2 picks channel 2. With Tipo '1', button 3 maps to channel 1, so the
// channel does not simply follow the button's index.
TEST_F(PageControlsTest, StatisticsButtonsChooseTheChannel) {
    TVen1& w = *window_;
    w.Config.Tipo = 'F';
    w.SelCanal[2]->setChecked(true);
    EXPECT_EQ(w.StatisticsChannel, 2);
    w.Config.Tipo = '1';
    w.SelCanal[3]->setChecked(true); // the recorder's "N" button
    EXPECT_EQ(w.StatisticsChannel, 1);
}

// The strip is created and marked shown and created by hand, and only the frequency count is set.
// Both unbalance boxes are unticked first so that Shown[0] depends on the frequency box alone.
TEST_F(PageControlsTest, FrequencyStripFollowsItsBoxesAndCounters) {
    TVen1& w = *window_;
    GraficosPanel& panel = w.Panels[kPanelFrequency];
    panel.CreateChart(0, w.HojaFrecuencia);
    panel.Shown[0] = panel.Created[0] = 1;
    w.TypeCounts[kCountF] = 12;
    w.CheckDesequilibrio->setChecked(false);
    w.CheckDesequilibrioAneg->setChecked(false);
    ASSERT_TRUE(w.CheckFrecuencia->isChecked());
    w.CheckFrecuencia->setChecked(false);
    EXPECT_EQ(panel.Shown[0], 0);
    w.CheckFrecuencia->setChecked(true);
    EXPECT_EQ(panel.Shown[0], 1);
    // A box whose quantity the data set lacks shows nothing.
    w.CheckFrecuencia->setChecked(false);
    w.CheckDesequilibrioAneg->setChecked(true);
    EXPECT_EQ(panel.Shown[0], 0);
}

// With a 10-minute interval, 75 minutes is cut to 59 when the minutes edit is left. 0 min 5 s is
// raised to the interval itself, 10 min 0 s.
TEST_F(PageControlsTest, AggregationEditsOnLeaving) {
    TVen1& w = *window_;
    w.Config.Interval = 10 * kOneMinute;
    w.MinAgregarE->setText("75");
    w.SecAgregarE->setText("0");
    w.MinAgregarEExit();
    EXPECT_EQ(w.MinAgregarE->text(), "59");
    w.MinAgregarE->setText("0");
    w.SecAgregarE->setText("5");
    w.SecAgregarEExit();
    EXPECT_EQ(w.MinAgregarE->text(), "10");
    EXPECT_EQ(w.SecAgregarE->text(), "0");

    // Here 60 minutes is kept, so the 59-minute cap applies only to shorter intervals.
    w.Config.Interval = 1.0 / 24; // an hourly recording can be aggregated at all
    w.MinAgregarE->setText("60");
    w.MinAgregarEExit();
    EXPECT_EQ(w.MinAgregarE->text(), "60");
}

// The chart is sized and given a viewport by hand, then replotted so that its axis rectangle and
// pixelToCoord work on the 0..100 by -10..10 view.
class TransientZoomTest : public PageControlsTest {
protected:
    void SetUp() override {
        PageControlsTest::SetUp();
        chart_ = window_->GrTrans;
        chart_->resize(600, 300);
        chart_->setViewport(chart_->rect()); // the window is never shown
        chart_->xAxis->setRange(0, 100);
        chart_->yAxis->setRange(-10, 10);
        chart_->replot();
    }
    // sendEvent delivers the event synchronously, so the checks that follow already see its
    // effect.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), chart_->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(chart_, &event);
    }
    // The drag is a press, a single move to the end point and a release.
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    QCustomPlot* chart_ = nullptr;
};

// The expected ranges are read before the drag changes the axes. A 10-pixel drag still zooms a
// 50-pixel square from the press point. The top value comes from press.y and the bottom from
// press.y + 50, because pixel y grows downward.
TEST_F(TransientZoomTest, ASmallDragZoomsToFiftyPixelsFromThePressPoint) {
    const QRect plot = chart_->axisRect()->rect();
    const QPoint press = plot.center();
    const double left = chart_->xAxis->pixelToCoord(press.x());
    const double right = chart_->xAxis->pixelToCoord(press.x() + 50);
    const double top = chart_->yAxis->pixelToCoord(press.y());
    const double bottom = chart_->yAxis->pixelToCoord(press.y() + 50);
    Drag(press, press + QPoint(10, 10));
    EXPECT_EQ(window_->TransientZoomed, 1);
    EXPECT_EQ(window_->TransientZoomArmed, 0);
    EXPECT_EQ(window_->TransientZoomShape, nullptr);
    EXPECT_EQ(chart_->itemCount(), 0);
    EXPECT_NEAR(chart_->xAxis->range().lower, left, 1e-9);
    EXPECT_NEAR(chart_->xAxis->range().upper, right, 1e-9);
    EXPECT_NEAR(chart_->yAxis->range().upper, top, 1e-9);
    EXPECT_NEAR(chart_->yAxis->range().lower, bottom, 1e-9);
}

// A rectangle in a zoomed chart zooms further; undoing brings back the whole view, not the
// first zoom.
TEST_F(TransientZoomTest, ASecondDragZoomsFurtherAndUndoingShowsTheWhole) {
    // The whole view is captured before any zoom so that it can be compared with what the chart
    // keeps for undoing.
    const TransientAxes whole = TransientAxesOf(*chart_);
    const QRect plot = chart_->axisRect()->rect();
    Drag(plot.topLeft() + QPoint(20, 20), plot.bottomRight() - QPoint(20, 20));
    ASSERT_EQ(window_->TransientZoomed, 1);
    const QCPRange first = chart_->xAxis->range();
    // The bounds are read after the first zoom, in its coordinates, because the second rectangle
    // is measured on the zoomed axes.
    const double left = chart_->xAxis->pixelToCoord(plot.center().x());
    const double right = chart_->xAxis->pixelToCoord(plot.center().x() + 80);
    Drag(plot.center(), plot.center() + QPoint(80, 60));
    EXPECT_EQ(window_->TransientZoomed, 1);
    EXPECT_EQ(chart_->itemCount(), 0);
    EXPECT_NEAR(chart_->xAxis->range().lower, left, 1e-9);
    EXPECT_NEAR(chart_->xAxis->range().upper, right, 1e-9);
    EXPECT_LT(chart_->xAxis->range().size(), first.size());
    EXPECT_EQ(window_->TransientAxesBeforeZoom, whole);
}

// The three controls are disabled first so that only the drag can have enabled them.
TEST_F(TransientZoomTest, AZoomEnablesTheMainWindowsZoomOutControls) {
    NoSerialDevices devices;
    TVP main(devices, [](int) {});
    VP = &main;
    main.BotonZoomMenos->setEnabled(false);
    main.Zoomout1->setEnabled(false);
    main.RestoreZoomTransient1->setEnabled(false);
    const QPoint press = chart_->axisRect()->rect().center();
    Drag(press, press + QPoint(80, 60));
    EXPECT_TRUE(main.BotonZoomMenos->isEnabled());
    EXPECT_TRUE(main.Zoomout1->isEnabled());
    EXPECT_TRUE(main.RestoreZoomTransient1->isEnabled());
    VP = nullptr;
}

// The first press lies 5 pixels left of the plot and drags into it, yet nothing zooms.
TEST_F(TransientZoomTest, PressOutsideThePlotOrWithoutDragDoesNotZoom) {
    const QRect plot = chart_->axisRect()->rect();
    Drag(QPoint(plot.left() - 5, plot.center().y()), plot.center());
    EXPECT_EQ(window_->TransientZoomed, 0);
    EXPECT_EQ(chart_->itemCount(), 0);

    // A press and release with no move between them leaves the rectangle in place unused and the
    // range at 0..100.
    Mouse(QEvent::MouseButtonPress, plot.center(), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, plot.center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window_->TransientZoomed, 0);
    EXPECT_EQ(chart_->xAxis->range(), QCPRange(0, 100));
    // The next press replaces the unused rectangle instead of piling up another.
    Mouse(QEvent::MouseButtonPress, plot.center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(chart_->itemCount(), 1);
    // A builder that clears the chart's items leaves no dangling rectangle behind.
    chart_->clearItems();
    // After clearItems, a move must not reach the freed rectangle, and the window's pointer to it
    // reads null.
    Mouse(QEvent::MouseMove, plot.center() + QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window_->TransientZoomShape, nullptr);
}

} // namespace
} // namespace senvora
