// The data window's visible time window: its start over the whole recording, the main
// window's day selectors, the two scroll bars and the zoom availability.

#include "platform/format.h"
#include "presentation/time_window.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace senvora {

// When WholeRecording finds no span, the previous start and end stay and only the width is
// recomputed from them.
void TVen1::ResetTimeWindow() {
    if (const std::optional<TimeWindow> whole = WholeRecording(Records, Bitmaps)) {
        WindowStart = whole->start;
        WindowEnd = whole->end;
    }
    WindowWidth = WindowEnd - WindowStart;
}

// Both selectors are cleared first, even when there are no records, so entries from an earlier
// data set never remain.
void TVen1::FillDaySelectors() {
    TVP* vp = VP;
    if (vp) {
        const QSignalBlocker quiet_from(vp->SelectorDiaInic);
        const QSignalBlocker quiet_to(vp->SelectorDiaFin);
        vp->SelectorDiaInic->clear();
        vp->SelectorDiaFin->clear();
    }
    // Without records the window falls back to the span of the bitmaps, or stays unchanged if
    // there are none; in both cases the selectors stay empty.
    if (Records.empty()) {
        if (!Bitmaps.empty()) {
            WindowStart = Bitmaps.front()->Time;
            WindowEnd = Bitmaps.back()->Time;
            WindowWidth = WindowEnd - WindowStart;
        }
        return;
    }
    if (!vp)
        return;
    // Blocked again because the earlier blockers ended with their scope.
    const QSignalBlocker quiet_from(vp->SelectorDiaInic);
    const QSignalBlocker quiet_to(vp->SelectorDiaFin);
    // Each entry carries its day as data, so a selection never depends on reading the text
    // back in the user's date format.
    for (DateTime day : Days) {
        const QString text = FormatDateTime(QStringLiteral("ddddd"), day, locale());
        vp->SelectorDiaInic->addItem(text, day);
        vp->SelectorDiaFin->addItem(text, day);
    }
    // Both selectors start on the first day; SyncDaySelectors later moves them to the window's
    // ends.
    vp->SelectorDiaInic->setCurrentIndex(0);
    vp->SelectorDiaFin->setCurrentIndex(0);
}

namespace {

// Reads back the day values stored as item data, in list order.
std::vector<DateTime> SelectorDays(const QComboBox* selector) {
    std::vector<DateTime> days;
    for (int i = 0; i < selector->count(); ++i)
        days.push_back(selector->itemData(i).toDouble());
    return days;
}

// A time that DaySelectorIndex cannot place leaves the selector where it was.
void SelectDay(QComboBox* selector, DateTime time) {
    const int index = DaySelectorIndex(SelectorDays(selector), time);
    if (index < 0)
        return;
    const QSignalBlocker quiet(selector);
    selector->setCurrentIndex(index);
}

} // namespace

void TVen1::SyncDaySelectors() {
    if (TVP* vp = VP) {
        SelectDay(vp->SelectorDiaInic, WindowStart);
        SelectDay(vp->SelectorDiaFin, WindowEnd);
    }
}

void TVen1::SyncGridScrollBar() {
    // When FirstRecordFrom yields nothing, the bar stays where it is.
    if (const std::optional<int> index = FirstRecordFrom(Records, WindowStart)) {
        const QSignalBlocker quiet(BarraRejilla);
        BarraRejilla->setValue(*index);
    }
}

void TVen1::SyncChartScrollBar() {
    if (const std::optional<int> position =
            ChartScrollPosition(Records, WindowStart, WindowWidth)) {
        const QSignalBlocker quiet(BarraDesplGrafico);
        BarraDesplGrafico->setValue(*position);
    }
}

// Both flags keep their values when ZoomAvailabilityFor yields nothing; the current ZoomInAllowed
// is passed in, so the result can depend on it.
void TVen1::UpdateZoomAvailability() {
    const std::optional<ZoomAvailability> zoom =
        ZoomAvailabilityFor(Records, WindowWidth, ZoomInAllowed);
    if (!zoom)
        return;
    ZoomInAllowed = zoom->zoom_in;
    ZoomOutAllowed = zoom->zoom_out;
    // The controls as the page has them for these flags.
    SyncMainWindowControls();
}

// A position equal to the bar's value is ignored. The window keeps its width and only its start
// moves: with a width of 1.0 and a new start of 10.0, the end becomes 11.0.
void TVen1::BarraDesplGraficoScroll(int position) {
    if (position == BarraDesplGrafico->value())
        return;
    const std::optional<TimeWindow> window = ScrolledWindow(Records, WindowWidth, position);
    if (!window)
        return;
    WindowStart = window->start;
    WindowEnd = WindowStart + WindowWidth;
    {
        // Set under a blocker, so setting the value emits no signal.
        const QSignalBlocker quiet(BarraDesplGrafico);
        BarraDesplGrafico->setValue(position);
    }
    // The grid bar, the day selectors and the page in front then follow the new window.
    SyncGridScrollBar();
    SyncDaySelectors();
    RedrawCurrentPage();
}

DateTime TVen1::LastTimeOfDay(DateTime day) const {
    return senvora::LastTimeOfDay(Records, day);
}

DateTime TVen1::FirstTimeOfDay(DateTime day) const {
    return senvora::FirstTimeOfDay(Records, day);
}

} // namespace senvora
