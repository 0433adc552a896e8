/*
 * Exercises the main window's event-stepping and zoom commands on a sample data set opened in a
 * TVen1 window, checking both the data window's time range and which buttons and menu items are
 * enabled. Event steps walk the records whose tag is an event letter, or the transients when the
 * transients page is showing. The zoom buttons step through a fixed ladder of widths between the
 * whole recording and one minute. The transient-chart test drives QCustomPlot with synthetic mouse
 * events and compares every axis range before and after undoing the zoom.
 */
#include "model/record_searches.h"
#include "presentation/time_window.h"
#include "presentation/zoom_steps.h"
#include "tests/ui/main_window/commands_fixture.h"

#include <qcustomplot.h>

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

namespace senvora {
namespace {

using EventWindowTest = CommandsTest;

TEST_F(EventWindowTest, NextStepsThroughEveryEventAndPreviousComesBack) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    window.BotonZoomMas->click(); // narrower than the recording, so the start can follow
    window.BotonZoomMas->click();
    // Refreshes the enabled state after the zooms; at this point the first-event button is off and
    // next is on.
    window.UpdateEventButtons();
    EXPECT_FALSE(window.BotonPrimerEvento->isEnabled());
    EXPECT_TRUE(window.BotonSiguienteEvento->isEnabled());

    std::vector<int> events;
    // The expected visiting order: the index of every record whose tag is an event letter.
    for (std::size_t i = 0; i < data->Records.size(); ++i)
        if (IsEventLetter(data->Records[i]->Tag))
            events.push_back(static_cast<int>(i));
    ASSERT_GT(events.size(), 2u);

    std::vector<int> visited;
    // The size bound ends the loop even if the next button never disables, and then the comparison
    // of visited with events fails.
    while (window.BotonSiguienteEvento->isEnabled() && visited.size() <= events.size()) {
        window.BotonSiguienteEvento->click();
        visited.push_back(data->Cursors.EventIndex);
        const double time = data->Records[data->Cursors.EventIndex]->Time;
        // The window starts at the event unless that would reach past the last record.
        if (time + data->WindowWidth <= data->Records.back()->Time)
            EXPECT_DOUBLE_EQ(data->WindowStart, time);
        else
            EXPECT_DOUBLE_EQ(data->WindowEnd, data->Records.back()->Time);
        // Whether the start follows the event or the end is pinned to the last record, the width
        // stays the same.
        EXPECT_NEAR(data->WindowEnd - data->WindowStart, data->WindowWidth, 1e-9);
        EXPECT_EQ(window.Nextevent1->isEnabled(), window.BotonSiguienteEvento->isEnabled());
        EXPECT_EQ(window.FirstEvent1->isEnabled(),
                  data->Cursors.EventIndex > data->Cursors.FirstEventIndex);
    }
    EXPECT_EQ(visited, events);
    EXPECT_EQ(data->Cursors.EventIndex, data->Cursors.LastEventIndex);

    window.BotonEventoPrevio->click();
    // One step back from the last event lands on the one before it.
    EXPECT_EQ(data->Cursors.EventIndex, events[events.size() - 2]);
    window.FirstEvent1->trigger();
    EXPECT_EQ(data->Cursors.EventIndex, data->Cursors.FirstEventIndex);
    EXPECT_FALSE(window.BotonEventoPrevio->isEnabled());
}

// With no window left nothing can step: every event button and item is disabled, and a window
// with events enables them again.
TEST_F(EventWindowTest, CloseAllDisablesTheEventCommandsAndAWindowWithEventsEnablesThem) {
    // Names of the enabled event buttons and items, joined by spaces; an empty string means all
    // are disabled.
    const auto enabled = [this] {
        QStringList on;
        for (QToolButton* button : {window.BotonPrimerEvento, window.BotonEventoPrevio,
                                    window.BotonSiguienteEvento, window.BotonUltimoEvento})
            if (button->isEnabled())
                on << button->objectName();
        for (QAction* item :
             {window.FirstEvent1, window.PreviousEvent1, window.Nextevent1, window.LastEvent1})
            if (item->isEnabled())
                on << item->objectName();
        return on.join(' ').toStdString();
    };
    // A freshly opened sample starts at its first event, so only next and last are enabled.
    const std::string next_last = "BotonSiguienteEvento BotonUltimoEvento Nextevent1 LastEvent1";
    // Two rounds show that a window opened after Close All enables the commands again.
    for (int round = 0; round < 2; ++round) {
        TVen1* data = OpenSample();
        ASSERT_NE(data, nullptr);
        data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
        EXPECT_EQ(enabled(), next_last) << "round " << round;
        window.FileCloseAllClick();
        ASSERT_EQ(Windows(), 0);
        EXPECT_EQ(enabled(), "") << "round " << round;
    }
}

TEST_F(EventWindowTest, ZoomStepsDownToOneMinuteAndBackToTheWholeRecording) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    // Uses the first and last measurement records, not the first and last records, as the
    // recording's bounds.
    const double first = data->Records[FirstMeasurementIndex(data->Records)]->Time;
    const double last = data->Records[LastMeasurementIndex(data->Records)]->Time;

    std::vector<int> widths;
    while (window.BotonZoomMas->isEnabled() && widths.size() < 30) {
        window.BotonZoomMas->click();
        widths.push_back(WholeMinutes(data->WindowWidth));
        EXPECT_TRUE(window.BotonZoomMenos->isEnabled());
        EXPECT_TRUE(window.RestoreZoom1->isEnabled());
    }
    // Five days down to one minute in 14 steps, with widths given in whole minutes and 1440 per
    // day.
    const std::vector<int> expected{5 * 1440, 4 * 1440, 3 * 1440, 2 * 1440, 1440, 720, 360,
                                    180,      60,       30,       15,       5,    2,   1};
    EXPECT_EQ(widths, expected);
    EXPECT_FALSE(data->ZoomInAllowed);
    EXPECT_FALSE(window.Zoomin1->isEnabled());
    EXPECT_FALSE(window.ZoomIn2->isEnabled());

    // Near the end of the data the window is moved back to end at the last measurement.
    data->WindowStart = last - 0.5 * kOneMinute;
    data->WindowEnd = data->WindowStart + data->WindowWidth;
    window.BotonZoomMenos->click();
    // From one minute the next step out is two minutes; placed 30 s before the last measurement,
    // the window would run past it, so its end is pulled back to the last measurement.
    EXPECT_EQ(WholeMinutes(data->WindowWidth), 2);
    EXPECT_DOUBLE_EQ(data->WindowEnd, last);
    EXPECT_TRUE(window.BotonZoomMas->isEnabled());

    int steps = 0;
    // The cap of 30 clicks stops the loop if zoom out never disables.
    while (window.BotonZoomMenos->isEnabled() && ++steps < 30)
        window.BotonZoomMenos->click();
    EXPECT_DOUBLE_EQ(data->WindowStart, first);
    EXPECT_DOUBLE_EQ(data->WindowEnd, last);
    EXPECT_FALSE(data->ZoomOutAllowed);
    EXPECT_FALSE(window.RestoreZoom1->isEnabled());

    window.BotonZoomMas->click();
    window.RestoreZoom1->trigger();
    EXPECT_DOUBLE_EQ(data->WindowStart, first);
    // Restore brings back the full measured span, last minus first, and allows zooming in again.
    EXPECT_DOUBLE_EQ(data->WindowWidth, last - first);
    EXPECT_TRUE(data->ZoomInAllowed);
    EXPECT_FALSE(window.BotonZoomMenos->isEnabled());
}

TEST_F(EventWindowTest, OnTheTransientsPageZoomOutOnlyUndoesTheChartsZoom) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    window.BotonZoomMas->click();
    const double width = data->WindowWidth;
    data->HojaPestanyas->setCurrentIndex(kPageTransients);
    data->TransientZoomed = 1;
    // A disabled button ignores click(), so it is enabled here to let the click reach the handler.
    window.BotonZoomMenos->setEnabled(true);
    window.BotonZoomMenos->click();
    EXPECT_EQ(data->TransientZoomed, 0);
    // On the transients page only the chart zoom is undone; the data window keeps its width.
    EXPECT_DOUBLE_EQ(data->WindowWidth, width);
    EXPECT_FALSE(window.BotonZoomMenos->isEnabled());
    EXPECT_FALSE(window.Zoomout1->isEnabled());
}

TEST_F(EventWindowTest, AWindowWithoutRecordsIgnoresZoomAndEvents) {
    TVen1* data = TVen1::CreateInArea(window.MdiArea);
    // The window holds only a screen record, so there are no measurement records to zoom or step
    // through.
    data->Bitmaps.push_back(ScreenRecord(Qt::gray, 45000.5));
    data->ShowDataSet();
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    const double start = data->WindowStart;
    const double width = data->WindowWidth;

    // The slots are called directly because the buttons might be disabled and would then swallow
    // the clicks.
    window.BotonZoomMasClick();
    window.BotonZoomMenosClick();
    window.RestoreZoom1Click();
    for (auto command : {&TVP::BotonPrimerEventoClick, &TVP::BotonEventoPrevioClick,
                         &TVP::BotonSiguienteEventoClick, &TVP::BotonUltimoEventoClick})
        (window.*command)();
    EXPECT_DOUBLE_EQ(data->WindowStart, start);
    EXPECT_DOUBLE_EQ(data->WindowWidth, width);
    // -1: no event was ever selected.
    EXPECT_EQ(data->Cursors.EventIndex, -1);
    EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(EventWindowTest, DaySelectorsMoveTheStartAndTheEnd) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    const std::vector<DateTime> days = RecordingDays(data->Records);
    ASSERT_GE(days.size(), 5u);

    // Moves the start to the first record of day 3; the end stays at the last record.
    window.SelectorDiaInicChange(3);
    EXPECT_DOUBLE_EQ(data->WindowStart, FirstTimeOfDay(data->Records, DayOf(days[3])));
    EXPECT_DOUBLE_EQ(data->WindowEnd, data->Records.back()->Time);

    // An end before the start: the start goes to the first record of the end's day.
    window.SelectorDiaFinChange(1);
    EXPECT_DOUBLE_EQ(data->WindowEnd, LastTimeOfDay(data->Records, DayOf(days[1])));
    EXPECT_DOUBLE_EQ(data->WindowStart, FirstTimeOfDay(data->Records, DayOf(days[1])));
    EXPECT_NEAR(data->WindowWidth, data->WindowEnd - data->WindowStart, 1e-12);
    // The end selector keeps the day that was asked for, even though the start had to move.
    EXPECT_EQ(window.SelectorDiaFin->currentIndex(), 1);
}

TEST_F(EventWindowTest, ADayChosenOnTheSummaryReachesTheChartPages) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    QCustomPlot* voltage = data->Panels[kPanelVoltageAmps].Charts[0];
    ASSERT_NE(voltage, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    const QCPRange whole = voltage->xAxis->range();

    data->HojaPestanyas->setCurrentIndex(kPageSummary);
    window.SelectorDiaInicChange(3); // the fourth of seven days
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    const QCPRange later = voltage->xAxis->range();
    // If the seven days are of equal length, the fourth starts 3/7, about 0.43, of the way along,
    // so 0.4 leaves a margin.
    EXPECT_GT(later.lower, whole.lower + 0.4 * whole.size());
    EXPECT_DOUBLE_EQ(later.upper, whole.upper);
}

TEST_F(EventWindowTest, TheTransientsPageOffersTheStepsFromTheSummaryPage) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    ASSERT_LT(data->Cursors.FirstTransientIndex, data->Cursors.LastTransientIndex)
        << "the sample has transients";
    data->HojaPestanyas->setCurrentIndex(kPageSummary);
    // On the summary page the transients cannot be stepped.
    EXPECT_FALSE(window.BotonSiguienteEvento->isEnabled());

    data->HojaPestanyas->setCurrentIndex(kPageTransients);
    // Switching to the transients page places the cursor on the first transient.
    EXPECT_EQ(data->Cursors.TransientIndex, data->Cursors.FirstTransientIndex);
    EXPECT_TRUE(window.BotonSiguienteEvento->isEnabled());
    EXPECT_TRUE(window.LastEvent1->isEnabled());
    EXPECT_FALSE(window.BotonPrimerEvento->isEnabled());

    window.BotonUltimoEvento->click();
    EXPECT_EQ(data->Cursors.TransientIndex, data->Cursors.LastTransientIndex);
    EXPECT_FALSE(window.BotonSiguienteEvento->isEnabled());
    EXPECT_TRUE(window.BotonEventoPrevio->isEnabled());
}

// True when the record under the transient cursor is a Transitorio with any non-zero Present entry
// from index 4 on.
bool HoldsCurrents(const TVen1& w) {
    const auto* transient =
        dynamic_cast<const Transitorio*>(w.Records[w.Cursors.TransientIndex].get());
    return transient != nullptr &&
           std::any_of(transient->Present.begin() + 4, transient->Present.end(),
                       [](auto held) { return held != 0; });
}

// Press, one move with the left button held, then release: the sequence QCustomPlot reads as a
// rectangle drag.
void Drag(QCustomPlot& chart, QPoint from, QPoint to) {
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), chart.mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// A zoom takes every axis to the dragged rectangle, so 0 A stays on 0 V; both ways of undoing
// it bring back each axis exactly as it was, not a range fitted to the data.
TEST_F(EventWindowTest, UndoingTheTransientZoomRestoresEveryAxis) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageTransients);
    // Steps forward until a transient passes HoldsCurrents or the next button disables.
    while (!HoldsCurrents(*data) && window.BotonSiguienteEvento->isEnabled())
        window.BotonSiguienteEvento->click();
    ASSERT_TRUE(HoldsCurrents(*data)) << "the sample has a transient with currents";
    QCustomPlot& chart = *data->GrTrans;
    // Gives the chart a real pixel size so that the axis rectangle and pixel coordinates exist.
    chart.resize(640, 400);
    chart.setViewport(chart.rect()); // the window is never shown
    chart.replot();
    const TransientAxes before = TransientAxesOf(chart);
    ASSERT_NE(before.Volts, before.Amps) << "the currents have a scale of their own";
    // The pixel distance between 0 on the left axis and 0 on the right one.
    const auto zero_lines_apart = [&] {
        return std::abs(chart.yAxis->coordToPixel(0) - chart.yAxis2->coordToPixel(0));
    };
    const double apart = zero_lines_apart();

    // Each pass zooms again before undoing, so both undo actions start from a zoomed chart.
    for (QAction* undo : {window.RestoreZoomTransient1, window.Zoomout1}) {
        SCOPED_TRACE(undo->objectName().toStdString());
        const QRect plot = chart.axisRect()->rect();
        // The drag starts just inside the plot's top-left corner and ends past its centre, a
        // rectangle smaller than the plot on every axis.
        Drag(chart, plot.topLeft() + QPoint(40, 30), plot.center() + QPoint(60, 40));
        ASSERT_EQ(data->TransientZoomed, 1);
        const TransientAxes zoomed = TransientAxesOf(chart);
        EXPECT_LT(zoomed.Time.Upper - zoomed.Time.Lower, before.Time.Upper - before.Time.Lower);
        EXPECT_LT(zoomed.Amps.Upper - zoomed.Amps.Lower, before.Amps.Upper - before.Amps.Lower);
        // The zoom keeps the two zero lines as far apart as before, within one pixel.
        EXPECT_NEAR(zero_lines_apart(), apart, 1.0);

        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        EXPECT_EQ(data->TransientZoomed, 0);
        const TransientAxes after = TransientAxesOf(chart);
        // Exact equality: undoing restores the saved ranges rather than fitting new ones to the
        // data.
        EXPECT_EQ(after.Time, before.Time);
        EXPECT_EQ(after.Volts, before.Volts);
        EXPECT_EQ(after.Amps, before.Amps);
    }
}

} // namespace
} // namespace senvora
