/*
 * Turns a data window's page and state into the main window's control states in two steps.
 * PageSwitchFor reads only the page number, the histogram button and the instrument type. It
 * records what the page asks for, leaving the zoom controls as symbolic Settings and the channel
 * row as a source to read from later. MainWindowControlsFor then resolves those Settings against
 * the window's zoom flags, copies the trace flags from the view, and builds the channel row with
 * ChannelRowFor from the records, panel marks and event flags. The page helpers build on one
 * another, so a strip page is the common base that the harmonics and other pages adjust
 * afterwards.
 */
#include "presentation/page_table.h"

#include "model/instrument_codes.h"

namespace senvora {

namespace {

// Gives all three controls of each zoom direction (button, menu, pop-up) the same Setting; a page
// that needs them to differ overwrites single members after this call.
void Zoom(PageSwitchStates& s, Setting in, Setting out) {
    s.zoom_in = {in, in, in};
    s.zoom_out = {out, out, out};
}

// Zoom in and out follow the window's ZoomInAllowed / ZoomOutAllowed flags once Resolve reads them
// in MainWindowControlsFor.
void ZoomFromWindow(PageSwitchStates& s) {
    Zoom(s, Setting::ZoomIn, Setting::ZoomOut);
}

// ChannelRowFor will read the row from this panel's Created and Shown marks.
void RowFromPanel(PageSwitchStates& s, int panel) {
    s.channel_row = ChannelRowSource::Panel;
    s.row_panel = panel;
}

// The strip pages with a toolbar of their own above the strips.
void StripPage(PageSwitchStates& s, int panel) {
    s.chart_scroll_visible = true;
    s.channels_bar_visible = true;
    ZoomFromWindow(s);
    RowFromPanel(s, panel);
    // The chart scroll bar shown here takes its height from the page control, so it goes with
    // full_height false; HarmonicsPage restores both together in histogram mode.
    s.full_height = false;
}

// Harmonics pages start as strip pages; with the histogram button down they drop zoom and the
// scroll bar and take the full height, while the channels bar and the panel row set by StripPage
// stay.
void HarmonicsPage(PageSwitchStates& s, int panel, bool histogram) {
    StripPage(s, panel);
    if (histogram) {
        // Overrides the window-following Settings that StripPage set, so no zoom control works on
        // the histogram.
        Zoom(s, Setting::Off, Setting::Off);
        s.chart_scroll_visible = false;
        s.full_height = true;
    }
}

} // namespace

// Starts from the defaults of PageSwitchStates (no bars, zoom off, full height, no channel row,
// nothing drawn) and sets only what each page changes, so a page with no case keeps those
// defaults. tipo matters only on the Profiles page.
PageSwitchStates PageSwitchFor(int page, bool histogram, char tipo) {
    PageSwitchStates s;
    switch (page) {
    case kPageSummary:
        // The Summary shows no time window, but the zoom commands set the window that the other
        // pages show, as on opening: the controls follow the window.
        ZoomFromWindow(s);
        break;
    case kPageSpreadsheet:
        s.grid_scroll_range = true;
        // Hidden with its toolbar, the row still works from View > Channels.
        s.channel_row = ChannelRowSource::AnyPage;
        s.drawing = PageDrawing::Grid;
        break;
    case kPageVoltageAmps:
        StripPage(s, kPanelVoltageAmps);
        s.graphics_bar_visible = true;
        break;
    case kPageStatistics:
        // Only zoom in by button and menu is on; the zoom-in pop-up and every zoom-out control
        // stay off, whatever the window allows.
        s.zoom_in.button = s.zoom_in.menu = Setting::On;
        s.statistics_buttons = true;
        // The Statistics page has no panel of its own and takes its channel row from the Voltage
        // and Amps panel's marks.
        RowFromPanel(s, kPanelVoltageAmps);
        s.drawing = PageDrawing::Statistics;
        break;
    case kPageDips:
        s.channels_bar_visible = true;
        s.channel_row = ChannelRowSource::EventChannels;
        // Here zooming works unconditionally, but only from the menu; the toolbar buttons and the
        // pop-up stay off.
        s.zoom_in.menu = s.zoom_out.menu = Setting::On;
        s.drawing = PageDrawing::Dips;
        break;
    case kPageTransients:
        s.channels_bar_visible = true;
        s.channel_row = ChannelRowSource::Transient;
        // Zooming out undoes the transient chart's own zoom.
        s.zoom_out.button = s.zoom_out.menu = Setting::TransientZoomed;
        s.drawing = PageDrawing::Transient;
        break;
    case kPageHarmonics:
        HarmonicsPage(s, kPanelHarmonics, histogram);
        break;
    case kPageFrequency:
        // Like a strip page but with no channels bar and channel_row left at None, so
        // ChannelRowFor gives an empty row with every box disabled.
        s.chart_scroll_visible = true;
        s.graphics_bar_visible = true;
        ZoomFromWindow(s);
        s.full_height = false;
        s.drawing = PageDrawing::FrequencyStrips;
        break;
    case kPagePower:
        StripPage(s, kPanelPower);
        s.graphics_bar_visible = true;
        break;
    case kPageFlicker:
        StripPage(s, kPanelFlicker);
        break;
    case kPageProfiles:
        s.graphics_bar_visible = true;
        s.channels_bar_visible = true;
        s.channel_row = ChannelRowSource::Profile;
        // Only for the logger type does the Profiles page clear and disable the average trace box;
        // other instrument types keep it enabled and ticked as the window has it.
        if (tipo == instrument::kLogger6290) {
            // The logger's profiles have no average trace.
            s.average_cleared = true;
            s.average_enabled = false;
        }
        // Events are disabled on the Profiles page for every instrument type.
        s.events_enabled = false;
        s.drawing = PageDrawing::Profiles;
        break;
    case kPageEnergy:
        StripPage(s, kPanelEnergy);
        // Energy is the only page that ticks the maximum trace box.
        s.maximum_ticked = true;
        break;
    case kPageMainsSignaling:
        StripPage(s, kPanelMainsSignaling);
        s.graphics_bar_visible = true;
        break;
    case kPagePowerHarmonics:
        HarmonicsPage(s, kPanelPowerHarmonics, histogram);
        break;
    default:
        break; // the Screens page, and pages 11 and 14, which are never offered
    }
    return s;
}

namespace {

// Off and On are fixed; the other Settings read the matching flag of the window. The final return
// is reached only for a value outside the enum.
bool Resolve(Setting setting, const WindowControlInput& in) {
    switch (setting) {
    case Setting::Off:
        return false;
    case Setting::On:
        return true;
    case Setting::ZoomIn:
        return in.zoom_in_allowed;
    case Setting::ZoomOut:
        return in.zoom_out_allowed;
    case Setting::TransientZoomed:
        return in.transient_zoomed;
    }
    return false;
}

ZoomControls Resolve(const ZoomSettings& zoom, const WindowControlInput& in) {
    // Resolves the three controls in the order button, menu, pop-up, matching the member order of
    // ZoomControls.
    return {Resolve(zoom.button, in), Resolve(zoom.menu, in), Resolve(zoom.popup, in)};
}

template <class Record> const Record* RecordAt(const RecordList& records, int index) {
    // A negative or out-of-range index, or a record of another type, gives nullptr, so the caller
    // falls back to an empty row.
    if (index < 0 || static_cast<std::size_t>(index) >= records.size())
        return nullptr;
    return dynamic_cast<const Record*>(records[static_cast<std::size_t>(index)].get());
}

ChannelRow Row(const ChannelFlags& enabled, const ChannelFlags& ticked) {
    ChannelRow row;
    for (int n = 0; n < kChannels; ++n) {
        row.enabled[n] = enabled[n] != 0;
        // A tick needs the channel enabled too: enabled 0 with ticked 1 gives a box that is
        // disabled and unticked.
        row.ticked[n] = enabled[n] != 0 && ticked[n] != 0;
    }
    return row;
}

} // namespace

// Any case that finds nothing (source None, an invalid panel, a panel without marks, no record at
// the cursor) falls through to an empty row with every box disabled and unticked.
ChannelRow ChannelRowFor(ChannelRowSource source, int panel, const WindowControlInput& in) {
    const DataSetView& view = in.view;
    switch (source) {
    case ChannelRowSource::None:
        break;
    case ChannelRowSource::Panel:
        if (panel >= 0 && panel < kPanels && view.Marks[panel] != nullptr)
            return Row(view.Marks[panel]->Created, view.Marks[panel]->Shown);
        break;
    case ChannelRowSource::AnyPage: {
        // Starts from the event flags and ORs in the Shown marks of the five listed strip panels,
        // so a channel shown on any of them or in the events is ticked; panels without marks are
        // skipped.
        ChannelFlags shown = view.EventChannelShown;
        for (int p : {kPanelVoltageAmps, kPanelHarmonics, kPanelPower, kPanelFlicker, kPanelThd})
            if (view.Marks[p] != nullptr)
                for (int n = 0; n < kChannels; ++n)
                    shown[n] |= view.Marks[p]->Shown[n];
        // Enabled follows the channels present in the window, not any panel's Created marks.
        return Row(in.channel_present, shown);
    }
    case ChannelRowSource::EventChannels:
        return Row(in.channel_present, view.EventChannelShown);
    case ChannelRowSource::Transient:
        if (const auto* transient = RecordAt<Transitorio>(view.Records, in.cursors.TransientIndex))
            return Row(transient->Present, in.transient_shown);
        break;
    case ChannelRowSource::Profile:
        if (const auto* profile = RecordAt<PerfilRMS>(view.Records, in.cursors.ProfileIndex))
            return Row(profile->ProfilePresent, view.EventChannelShown);
        break;
    }
    return {};
}

MainWindowControls MainWindowControlsFor(const WindowControlInput& in) {
    MainWindowControls c;
    // The page states come first, because the zoom Settings and the channel row source resolved
    // below are read from them.
    c.page = PageSwitchFor(in.page, in.histogram, in.view.Header.Tipo);
    c.zoom_in = Resolve(c.page.zoom_in, in);
    c.zoom_out = Resolve(c.page.zoom_out, in);
    // Restore Zoom follows the zoom-out pop-up, so on the Transients page it tracks whether the
    // transient chart is zoomed, and on strip pages whether zooming out is allowed.
    c.restore_zoom = c.zoom_out.popup;
    // The logger records power as averages only.
    const bool averages_only =
        in.view.Header.Tipo == instrument::kLogger6290 && in.view.TypeCounts[kCountW] > 0;
    // Maximum and minimum boxes are disabled only for a logger data set with at least one record
    // counted under kCountW; their ticks below are copied from the view either way.
    c.maximum_enabled = c.minimum_enabled = !averages_only;
    c.maximum = in.view.ShowMax;
    c.average = in.view.ShowAvg;
    c.minimum = in.view.ShowMin;
    c.events = in.view.ShowEvents;
    c.event_buttons =
        EventButtonsFor(in.page, in.cursors, static_cast<int>(in.view.Screens.size()));
    // The row is read from the source and panel that PageSwitchFor chose; row_panel matters only
    // for the Panel source.
    c.channels = ChannelRowFor(c.page.channel_row, c.page.row_panel, in);
    return c;
}

} // namespace senvora
