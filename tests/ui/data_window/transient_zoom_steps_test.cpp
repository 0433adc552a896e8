// The Transients chart's zoom controls after the chart is drawn anew: stepping to another
// transient, or leaving the page and coming back, shows the transient whole, so the controls
// that undo a zoom are off and a new rectangle zooms from the whole view.
#include "charts/widgets/transient_chart.h"
#include "tests/ui/main_window/commands_fixture.h"

#include <qcustomplot.h>

#include <QAction>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

namespace senvora {
namespace {

class TransientZoomStepsTest : public CommandsTest {
protected:
    // The sample opened on its Transients page, its chart given a size (the window is not
    // painted) and zoomed by a dragged rectangle.
    TVen1* OpenZoomed() {
        TVen1* data = OpenSample();
        if (data == nullptr)
            return nullptr;
        data->HojaPestanyas->setCurrentIndex(kPageTransients);
        Zoom(*data);
        return data;
    }
    void Zoom(TVen1& data) {
        QCustomPlot& chart = *data.GrTrans;
        chart.resize(640, 400);
        chart.setViewport(chart.rect());
        chart.replot();
        const QRect plot = chart.axisRect()->rect();
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                              Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), chart.mapToGlobal(QPointF(at)), button, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&chart, &event);
        };
        send(QEvent::MouseButtonPress, plot.topLeft() + QPoint(40, 30), Qt::LeftButton,
             Qt::LeftButton);
        send(QEvent::MouseMove, plot.center(), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, plot.center(), Qt::LeftButton, Qt::NoButton);
    }
    void ExpectDrawnWhole(const TVen1& data) {
        EXPECT_EQ(data.TransientZoomed, 0);
        EXPECT_FALSE(window.BotonZoomMenos->isEnabled());
        EXPECT_FALSE(window.Zoomout1->isEnabled());
        EXPECT_FALSE(window.RestoreZoomTransient1->isEnabled());
        EXPECT_EQ(TransientAxesOf(*data.GrTrans), data.TransientAxesBeforeZoom);
    }
};

TEST_F(TransientZoomStepsTest, SteppingFromAZoomedTransientShowsTheNextOneWhole) {
    TVen1* data = OpenZoomed();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->TransientZoomed, 1);
    ASSERT_TRUE(window.RestoreZoomTransient1->isEnabled());
    const int first = data->Cursors.TransientIndex;
    ASSERT_TRUE(window.BotonSiguienteEvento->isEnabled()) << "the sample has two transients";

    window.BotonSiguienteEvento->click();
    ASSERT_NE(data->Cursors.TransientIndex, first);
    ExpectDrawnWhole(*data);

    // Back again, zoomed in between: Previous draws the first one whole as well.
    Zoom(*data);
    ASSERT_EQ(data->TransientZoomed, 1);
    window.BotonEventoPrevio->click();
    EXPECT_EQ(data->Cursors.TransientIndex, first);
    ExpectDrawnWhole(*data);
}

TEST_F(TransientZoomStepsTest, ComingBackFromAnotherPageShowsTheTransientWhole) {
    TVen1* data = OpenZoomed();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->TransientZoomed, 1);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    data->HojaPestanyas->setCurrentIndex(kPageTransients);
    ExpectDrawnWhole(*data);
}

} // namespace
} // namespace senvora
