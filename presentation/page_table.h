#pragma once
// The main window's toolbars and controls for a data window on one of its pages, as data: which
// toolbars are up, which zoom and event controls work, what the trace boxes and the channel row
// (the channel boxes and the View > Channels items) show, the page control's height and what is
// drawn. Every control has one state per window and page, so a page switch and a window
// becoming active apply the same state, whichever page, tab, menu item or key led there.

#include "presentation/data_set_view.h"
#include "presentation/event_navigation.h"
#include "presentation/pages.h"

#include <array>

namespace senvora {

// A zoom control off, on, as the window's ZoomInAllowed / ZoomOutAllowed, or as whether the
// transient chart is zoomed (its zoom is undone by zooming out).
enum class Setting { Off, On, ZoomIn, ZoomOut, TransientZoomed };

// Where the channel row takes its marks. A box is enabled for a channel the page can show and
// ticked when the page shows it; a disabled box is never ticked.
enum class ChannelRowSource {
    None,          // no channel choice on the page
    Panel,         // the page's strips: those that exist, ticked when shown
    AnyPage,       // the spreadsheet, whose choice carries to every page: present channels,
                   // ticked when shown on any strip page or in the events
    EventChannels, // the dips chart: present channels, ticked by their event flags
    Transient,     // the current transient's channels, ticked by their transient flags
    Profile,       // the current profile's channels, ticked by their event flags
};

enum class PageDrawing { None, Grid, Statistics, Dips, Transient, FrequencyStrips, Profiles };

struct ZoomSettings {
    Setting button = Setting::Off; // BotonZoomMas / BotonZoomMenos
    Setting menu = Setting::Off;   // Zoomin1 / Zoomout1
    Setting popup = Setting::Off;  // ZoomIn2 / ZoomOut2 (the chart pop-up's "Restore Zoom" too)
};

// What a page asks of the controls, before the window's own state is read.
struct PageSwitchStates {
    bool chart_scroll_visible = false; // BarraDesplGrafico
    bool graphics_bar_visible = false; // BarraGraficos
    bool channels_bar_visible = false; // BarraCanales, enabled and docked when visible
    ZoomSettings zoom_in;
    ZoomSettings zoom_out;
    bool average_enabled = true;
    bool events_enabled = true; // Eventos
    // Ticks the page sets through the boxes' own handlers, so the window's flags follow.
    bool average_cleared = false;
    bool maximum_ticked = false;
    bool grid_scroll_range = false;
    bool statistics_buttons = false; // the Statistics page's channel buttons
    ChannelRowSource channel_row = ChannelRowSource::None;
    int row_panel = -1;      // for ChannelRowSource::Panel
    bool full_height = true; // else 14 pixels less, for the chart scroll bar
    PageDrawing drawing = PageDrawing::None;
};

// `histogram` is the state of the page's histogram button (pages 6 and 16); `tipo` the
// instrument type of the data set.
PageSwitchStates PageSwitchFor(int page, bool histogram, char tipo);

struct ChannelRow {
    std::array<bool, kChannels> enabled{};
    std::array<bool, kChannels> ticked{};
    bool operator==(const ChannelRow&) const = default;
};

struct ZoomControls {
    bool button = false;
    bool menu = false;
    bool popup = false;
    bool operator==(const ZoomControls&) const = default;
};

// What of a data window the main window's controls follow.
struct WindowControlInput {
    const DataSetView& view; // records, header, counts, panel marks, event flags, trace flags
    int page = kPageSummary;
    bool histogram = false; // the page's histogram button, on pages 6 and 16
    EventCursors cursors;
    ChannelFlags channel_present{};
    ChannelFlags transient_shown{};
    bool zoom_in_allowed = false;
    bool zoom_out_allowed = false;
    bool transient_zoomed = false;
};

// The whole state of the main window's page-dependent controls for a window on its page.
struct MainWindowControls {
    PageSwitchStates page;
    ZoomControls zoom_in;
    ZoomControls zoom_out;
    bool restore_zoom = false; // the chart pop-up's "Restore Zoom"
    bool maximum_enabled = true;
    bool minimum_enabled = true;
    // The trace boxes' ticks: the window's display flags.
    bool maximum = true;
    bool average = true;
    bool minimum = true;
    bool events = true;
    EventButtonsState event_buttons;
    ChannelRow channels;
};

ChannelRow ChannelRowFor(ChannelRowSource source, int panel, const WindowControlInput& input);
MainWindowControls MainWindowControlsFor(const WindowControlInput& input);

} // namespace senvora
