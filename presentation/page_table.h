#pragma once
// What turning to a page of a data window does to the main window's toolbars and controls,
// as data: which are shown, enabled or checked, which channel controls follow which flags, the
// page control's height and what is drawn. The data window applies it.

#include "presentation/pages.h"

namespace senvora {

// Keep leaves a control as it is; ZoomIn / ZoomOut enable it as the window's ZoomInAllowed /
// ZoomOutAllowed.
enum class Setting { Keep, Off, On, ZoomIn, ZoomOut };

enum class ChannelSync {
    None,
    Panel,      // channel controls from a panel's exists and shown flags
    Statistics, // the Statistics page's channel buttons
    AllPages,   // every panel and the event channels
};

enum class PageDrawing { None, Grid, Statistics, Dips, Transient, FrequencyStrips, Profiles };

struct PageSwitchStates {
    Setting chart_scroll_visible = Setting::Keep; // BarraDesplGrafico
    Setting graphics_bar_visible = Setting::Keep; // BarraGraficos
    Setting channels_bar_visible = Setting::Keep; // BarraCanales
    Setting channels_bar_enabled = Setting::Keep;
    bool channels_bar_docked = false;
    Setting zoom_in_button = Setting::Keep;  // BotonZoomMas
    Setting zoom_in_menu = Setting::Keep;    // Zoomin1
    Setting zoom_in_popup = Setting::Keep;   // ZoomIn2
    Setting zoom_out_button = Setting::Keep; // BotonZoomMenos
    Setting zoom_out_menu = Setting::Keep;   // Zoomout1
    Setting zoom_out_popup = Setting::Keep;  // ZoomOut2
    Setting restore_zoom = Setting::Keep;    // the chart pop-up's "Restore Zoom"
    Setting average_enabled = Setting::Keep;
    Setting average_checked = Setting::Keep;
    Setting events_enabled = Setting::Keep; // Eventos
    Setting maximum_checked = Setting::Keep;
    bool event_buttons = false; // the main window's UpdateEventButtons
    bool grid_scroll_range = false;
    ChannelSync channel_sync = ChannelSync::None;
    int sync_panel = -1;
    bool full_height = true; // else 14 pixels less, for the chart scroll bar
    PageDrawing drawing = PageDrawing::None;
};

// `histogram` is the state of the page's histogram button (pages 6 and 16); `tipo` the
// instrument type of the data set.
PageSwitchStates PageSwitchFor(int page, bool histogram, char tipo);

} // namespace senvora
