// The main window's commands that move the active data window's visible time window: the four
// event buttons, zoom in and out, restore zoom, and the "From" and "To" day selectors.

#include "charts/sample_rate.h"
#include "presentation/event_navigation.h"
#include "presentation/time_window.h"
#include "presentation/zoom_steps.h"
#include "ui/data_window/data_window.h"
#include "ui/guarded.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <qcustomplot.h>

namespace senvora {

namespace {

// Moves the active data window's visible time window in answer to the event buttons, the zoom
// controls and the day selectors. Each command takes the window from ActiveDataWindow and has the
// presentation helpers work out the new start, end and width. It stores them in WindowStart,
// WindowEnd and WindowWidth, then resyncs the window's scroll bars, day selectors and main-window
// controls before redrawing its page. Zoom availability is kept in the window's ZoomInAllowed and
// ZoomOutAllowed flags, which are set here and read back through SyncMainWindowControls. On the
// Transients page, zooming out and restoring undo the transient chart's own zoom instead.
int ScreenCount(const TVen1& w) {
    return static_cast<int>(w.Bitmaps.size());
}

void DrawTransient(TVen1& w, int index) {
    // The sample rate comes from the last frequency FindLastFrequency finds in the records for
    // this transient index.
    w.BuildTransientChart(w.GrTrans, index, ChooseSampleRate(FindLastFrequency(w.Records, index)));
}

void ApplyWindow(TVen1& w, const ZoomedWindow& window) {
    // All three fields are copied together, so start, end and width always come from one helper
    // result.
    w.WindowStart = window.start;
    w.WindowEnd = window.end;
    w.WindowWidth = window.width;
}

// The transient chart's own zoom undone: back to the view it had before.
void UndoTransientZoom(TVP& m, TVen1& w) {
    // The axes are put back only when a chart exists and was zoomed, but the controls are switched
    // off and the flag cleared in every case, so no zoomed state survives.
    if (w.GrTrans != nullptr && w.TransientZoomed) {
        SetTransientAxes(*w.GrTrans, w.TransientAxesBeforeZoom);
        w.GrTrans->replot();
    }
    m.RestoreZoomTransient1->setEnabled(false);
    m.Zoomout1->setEnabled(false);
    m.BotonZoomMenos->setEnabled(false);
    w.TransientZoomed = 0;
}

// The day an entry of a day selector stands for: the selectors list one entry per run of
// records on the same day, in record order.
std::optional<DateTime> SelectedDay(const TVen1& w, int index) {
    // A negative or too-large index gives no day; the callers leave the window as it is and still
    // resync.
    if (index < 0 || static_cast<std::size_t>(index) >= w.Days.size())
        return std::nullopt;
    return w.Days[static_cast<std::size_t>(index)];
}

void StepEvent(TVP& m, EventCommand command) {
    TVen1* w = m.ActiveDataWindow();
    if (w == nullptr)
        return;
    // PlanEventStep decides everything from the page, the command, the records, the screen count
    // and the current cursors; when it returns move false, nothing at all changes.
    const EventStep step = PlanEventStep(w->HojaPestanyas->currentIndex(), command, w->Records,
                                         ScreenCount(*w), w->Cursors);
    if (!step.move)
        return;
    // The cursors are stored before drawing, because the draws below read the new transient and
    // bitmap indices from them.
    w->Cursors = step.cursors;
    switch (step.draw) {
    case StepDraw::Nothing:
        break;
    case StepDraw::Transient:
        if (step.allTransientChannels)
            w->ShowAllTransientChannels();
        DrawTransient(*w, w->Cursors.TransientIndex);
        break;
    case StepDraw::Screen:
        w->ShowScreenBitmap(*w->Bitmaps[w->Cursors.BitmapIndex]);
        break;
    case StepDraw::Profile:
        // The previous profile is passed on so that its strips can be removed before the new
        // profile's strips are built.
        RebuildProfileStrips(*w, step.previousProfile);
        break;
    }
    if (step.windowStart)
        w->WindowStart = *step.windowStart;
    if (step.gridPosition) {
        // Only the position: the grid follows with the page's redraw below.
        const QSignalBlocker quiet(w->BarraRejilla);
        // The value is clamped to the bar's maximum, and the blocker keeps the bar's own handler
        // from redrawing early.
        w->BarraRejilla->setValue(std::min(*step.gridPosition, w->BarraRejilla->maximum()));
    }

    // WindowAfterStep re-derives start and end from the unchanged width, which may shift a start
    // the step set near the end of the records.
    const StepWindow after = WindowAfterStep(w->WindowStart, w->WindowWidth, w->Records);
    w->WindowStart = after.window.start;
    w->WindowEnd = after.window.end;
    if (ChartScrollFollowsStep(command, after.moved, w->Records))
        w->SyncChartScrollBar();
    // The buttons are updated after the cursors move, so the first/previous and next/last pairs
    // match the new position.
    m.UpdateEventButtons();
    // The row shows the channels of the transient or profile now shown.
    w->SyncChannelChecks();
    w->SyncDaySelectors();
    w->RedrawCurrentPage();
}

void AfterDayChosen(TVen1& w) {
    w.SyncGridScrollBar();
    w.SyncChartScrollBar();
    w.SyncDaySelectors();
    w.UpdateZoomAvailability();
    w.RedrawCurrentPage();
}

} // namespace

void TVP::SetZoomInControls(bool on) {
    BotonZoomMas->setEnabled(on);
    Zoomin1->setEnabled(on);
    ZoomIn2->setEnabled(on);
}

void TVP::SetZoomOutControls(bool on) {
    BotonZoomMenos->setEnabled(on);
    Zoomout1->setEnabled(on);
    ZoomOut2->setEnabled(on);
}

void TVP::ConnectEventCommands() {
    const auto bind = [this](QToolButton* button, QAction* item, void (TVP::*command)()) {
        // One guarded callable serves both the button and its menu item; when the item is null,
        // only the button is bound.
        const auto run = Guarded([this, command] { (this->*command)(); });
        connect(button, &QToolButton::clicked, this, run);
        if (item != nullptr)
            connect(item, &QAction::triggered, this, run);
    };
    bind(BotonPrimerEvento, FirstEvent1, &TVP::BotonPrimerEventoClick);
    bind(BotonEventoPrevio, PreviousEvent1, &TVP::BotonEventoPrevioClick);
    bind(BotonSiguienteEvento, Nextevent1, &TVP::BotonSiguienteEventoClick);
    bind(BotonUltimoEvento, LastEvent1, &TVP::BotonUltimoEventoClick);
    bind(BotonZoomMas, Zoomin1, &TVP::BotonZoomMasClick);
    bind(BotonZoomMenos, Zoomout1, &TVP::BotonZoomMenosClick);
    // The pop-up items run their buttons' click.
    connect(ZoomIn2, &QAction::triggered, BotonZoomMas, &QToolButton::click);
    connect(ZoomOut2, &QAction::triggered, BotonZoomMenos, &QToolButton::click);
    connect(RestoreZoom1, &QAction::triggered, this, Guarded([this] { RestoreZoom1Click(); }));
    connect(RestoreZoomTransient1, &QAction::triggered, this,
            Guarded([this] { RestoreZoomTransient(); }));
    // Only the user's choice moves the window; the window's own sync of the selectors does not.
    connect(SelectorDiaInic, &QComboBox::activated, this,
            [this](int index) { RunGuarded([this, index] { SelectorDiaInicChange(index); }); });
    connect(SelectorDiaFin, &QComboBox::activated, this,
            [this](int index) { RunGuarded([this, index] { SelectorDiaFinChange(index); }); });
}

void TVP::UpdateEventButtons() {
    if (TVen1* window = ActiveDataWindow())
        SetEventButtons(window->MainWindowControlsNow().event_buttons);
}

void TVP::BotonPrimerEventoClick() {
    StepEvent(*this, EventCommand::First);
}
void TVP::BotonEventoPrevioClick() {
    StepEvent(*this, EventCommand::Previous);
}
void TVP::BotonSiguienteEventoClick() {
    StepEvent(*this, EventCommand::Next);
}
void TVP::BotonUltimoEventoClick() {
    StepEvent(*this, EventCommand::Last);
}

void TVP::BotonZoomMasClick() {
    TVen1* w = ActiveDataWindow();
    if (w == nullptr || w->Records.empty())
        return;
    // The narrower width keeps the left edge where it is, because the end is recomputed from the
    // unchanged start. Zooming out is always possible after a step in, and zooming in is turned
    // off once the helper reports there is no further step.
    const ZoomStep step = ZoomInWidth(w->WindowWidth);
    w->WindowWidth = step.width;
    w->WindowEnd = w->WindowStart + step.width;
    w->ZoomOutAllowed = 1;
    if (!ZoomInStillAllowed(step))
        w->ZoomInAllowed = 0;
    w->SyncMainWindowControls();
    w->SyncChartScrollBar();
    w->SyncDaySelectors();
    w->RedrawCurrentPage();
}

void TVP::BotonZoomMenosClick() {
    TVen1* w = ActiveDataWindow();
    if (w == nullptr)
        return;
    // On the Transients page, zoom out only undoes the transient chart's zoom; the time window is
    // left untouched.
    if (w->HojaPestanyas->currentIndex() == kPageTransients) {
        UndoTransientZoom(*this, *w);
        return;
    }
    const std::optional<ZoomedWindow> span = MeasurementSpan(w->Records);
    if (!span)
        return;
    const ZoomStep step = ZoomOutWidth(w->WindowWidth);
    // PlaceZoomedOutWindow fits the wider window inside the measurement span; wholeSpan means it
    // now covers all of it, so zooming out is turned off.
    const ZoomOutResult placed =
        PlaceZoomedOutWindow(w->WindowStart, step.width, span->start, span->end);
    ApplyWindow(*w, placed.window);
    if (placed.wholeSpan)
        w->ZoomOutAllowed = 0;
    w->ZoomInAllowed = 1;
    w->SyncMainWindowControls();
    w->SyncChartScrollBar();
    w->SyncDaySelectors();
    w->RedrawCurrentPage();
}

void TVP::RestoreZoom1Click() {
    TVen1* w = ActiveDataWindow();
    if (w == nullptr)
        return;
    const std::optional<ZoomedWindow> span = MeasurementSpan(w->Records);
    if (!span)
        return;
    // Restoring shows the whole measurement span, which leaves nothing to zoom out and allows
    // zooming in again.
    ApplyWindow(*w, *span);
    w->ZoomOutAllowed = 0;
    w->ZoomInAllowed = 1;
    w->SyncMainWindowControls();
    w->SyncChartScrollBar();
    w->SyncDaySelectors();
    w->RedrawCurrentPage();
}

void TVP::RestoreZoomTransient() {
    if (TVen1* w = ActiveDataWindow())
        UndoTransientZoom(*this, *w);
}

void TVP::SelectorDiaInicChange(int index) {
    TVen1* w = ActiveDataWindow();
    if (w == nullptr)
        return;
    // When the day is unknown or WindowFromDay gives nothing, the window keeps its place, but
    // AfterDayChosen still resyncs, so the selectors return to the current window.
    if (const std::optional<DateTime> day = SelectedDay(*w, index)) {
        const ZoomedWindow now{w->WindowStart, w->WindowEnd, w->WindowWidth};
        if (const auto moved = WindowFromDay(w->Records, *day, now))
            ApplyWindow(*w, *moved);
    }
    AfterDayChosen(*w);
}

void TVP::SelectorDiaFinChange(int index) {
    TVen1* w = ActiveDataWindow();
    if (w == nullptr)
        return;
    if (const std::optional<DateTime> day = SelectedDay(*w, index)) {
        const ZoomedWindow now{w->WindowStart, w->WindowEnd, w->WindowWidth};
        // Works like the From selector, but WindowToDay places the window relative to the chosen
        // day as its end.
        if (const auto moved = WindowToDay(w->Records, *day, now))
            ApplyWindow(*w, *moved);
    }
    AfterDayChosen(*w);
}

} // namespace senvora
