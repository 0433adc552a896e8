#include "presentation/page_table.h"

#include "model/instrument_codes.h"

namespace senvora {

namespace {

void ZoomAll(PageSwitchStates& s, Setting in, Setting out) {
    s.zoom_in_button = s.zoom_in_menu = s.zoom_in_popup = in;
    s.zoom_out_button = s.zoom_out_menu = s.zoom_out_popup = out;
}

void ZoomFromWindow(PageSwitchStates& s) {
    ZoomAll(s, Setting::ZoomIn, Setting::ZoomOut);
}

// The controls every strip page with a toolbar shares.
void ChartControls(PageSwitchStates& s) {
    s.chart_scroll_visible = Setting::On;
    s.channels_bar_visible = Setting::On;
    s.channels_bar_enabled = Setting::On;
    s.channels_bar_docked = true;
    ZoomFromWindow(s);
    s.event_buttons = true;
    s.graphics_bar_visible = Setting::On;
}

void SyncPanel(PageSwitchStates& s, int panel) {
    s.channel_sync = ChannelSync::Panel;
    s.sync_panel = panel;
}

void HarmonicsPage(PageSwitchStates& s, bool histogram, bool restore_zoom) {
    s.event_buttons = true;
    s.graphics_bar_visible = Setting::Off;
    s.channels_bar_enabled = Setting::On;
    s.channels_bar_visible = Setting::On;
    if (histogram) {
        ZoomAll(s, Setting::Off, Setting::Off);
        if (restore_zoom)
            s.restore_zoom = Setting::Off;
        s.chart_scroll_visible = Setting::Off;
    } else {
        ZoomFromWindow(s);
        s.chart_scroll_visible = Setting::On;
    }
    s.full_height = histogram;
}

} // namespace

PageSwitchStates PageSwitchFor(int page, bool histogram, char tipo) {
    PageSwitchStates s;
    switch (page) {
    case kPageSummary:
        s.chart_scroll_visible = Setting::Off;
        s.graphics_bar_visible = Setting::Off;
        s.channels_bar_visible = Setting::Off;
        s.channels_bar_docked = true;
        s.event_buttons = true;
        break;
    case kPageSpreadsheet:
        s.channels_bar_visible = Setting::Off;
        s.channels_bar_docked = true;
        s.chart_scroll_visible = Setting::Off;
        s.graphics_bar_visible = Setting::Off;
        s.grid_scroll_range = true;
        s.event_buttons = true;
        ZoomAll(s, Setting::Off, Setting::Off);
        s.drawing = PageDrawing::Grid;
        break;
    case kPageVoltageAmps:
        ChartControls(s);
        s.average_enabled = Setting::On;
        s.events_enabled = Setting::On;
        SyncPanel(s, 0);
        s.full_height = false;
        break;
    case kPageStatistics:
        s.channels_bar_visible = Setting::Off;
        s.channels_bar_docked = true;
        s.graphics_bar_visible = Setting::Off;
        s.chart_scroll_visible = Setting::Off;
        s.event_buttons = true;
        s.channel_sync = ChannelSync::Statistics;
        s.zoom_in_button = s.zoom_in_menu = Setting::On;
        s.zoom_in_popup = Setting::Off;
        s.zoom_out_button = s.zoom_out_menu = s.zoom_out_popup = Setting::Off;
        s.drawing = PageDrawing::Statistics;
        break;
    case kPageDips:
        s.channel_sync = ChannelSync::AllPages;
        s.channels_bar_visible = Setting::On;
        s.channels_bar_enabled = Setting::On;
        s.graphics_bar_visible = Setting::Off;
        s.chart_scroll_visible = Setting::Off;
        s.event_buttons = true;
        s.zoom_in_button = s.zoom_in_popup = Setting::Off;
        s.zoom_out_button = s.zoom_out_popup = Setting::Off;
        s.zoom_in_menu = s.zoom_out_menu = Setting::On;
        s.drawing = PageDrawing::Dips;
        break;
    case kPageTransients:
        s.chart_scroll_visible = Setting::Off;
        s.graphics_bar_visible = Setting::Off;
        s.channels_bar_enabled = Setting::On;
        // The event buttons step from transient to transient here, whatever page came before.
        s.event_buttons = true;
        ZoomAll(s, Setting::Off, Setting::Off);
        s.drawing = PageDrawing::Transient;
        break;
    case kPageHarmonics:
        HarmonicsPage(s, histogram, true);
        SyncPanel(s, 1);
        break;
    case kPageFrequency:
        s.chart_scroll_visible = Setting::On;
        s.event_buttons = true;
        s.channels_bar_enabled = Setting::Off;
        s.channels_bar_visible = Setting::Off;
        s.graphics_bar_visible = Setting::On;
        ZoomFromWindow(s);
        s.full_height = false;
        s.drawing = PageDrawing::FrequencyStrips;
        break;
    case kPagePower:
        ChartControls(s);
        SyncPanel(s, 2);
        s.full_height = false;
        break;
    case kPageFlicker:
        s.chart_scroll_visible = Setting::On;
        s.graphics_bar_visible = Setting::Off;
        s.channels_bar_enabled = Setting::On;
        ZoomFromWindow(s);
        SyncPanel(s, 3);
        s.full_height = false;
        break;
    case kPageScreens:
        s.graphics_bar_visible = Setting::Off;
        s.channels_bar_enabled = Setting::Off;
        s.channels_bar_visible = Setting::Off;
        s.zoom_in_button = s.zoom_out_button = Setting::Off;
        s.zoom_in_menu = s.zoom_out_menu = Setting::Off;
        s.event_buttons = true;
        s.chart_scroll_visible = Setting::Off;
        break;
    case kPageProfiles:
        s.graphics_bar_visible = Setting::On;
        if (tipo == instrument::kLogger6290) {
            s.average_checked = Setting::Off;
            s.average_enabled = Setting::Off;
        }
        s.events_enabled = Setting::Off;
        s.channels_bar_enabled = Setting::On;
        s.channels_bar_visible = Setting::On;
        ZoomAll(s, Setting::Off, Setting::Off);
        s.restore_zoom = Setting::Off;
        s.event_buttons = true;
        s.chart_scroll_visible = Setting::Off;
        s.drawing = PageDrawing::Profiles;
        break;
    case kPageEnergy:
        s.maximum_checked = Setting::On;
        ChartControls(s);
        SyncPanel(s, 8);
        s.chart_scroll_visible = Setting::On;
        s.graphics_bar_visible = Setting::Off;
        s.channels_bar_enabled = Setting::On;
        s.full_height = false;
        break;
    case kPageMainsSignaling:
        ChartControls(s);
        s.average_enabled = Setting::On;
        SyncPanel(s, 9);
        s.full_height = false;
        break;
    case kPagePowerHarmonics:
        HarmonicsPage(s, histogram, false);
        SyncPanel(s, 5);
        break;
    default:
        break; // pages 11 and 14 are never offered
    }
    return s;
}

} // namespace senvora
