/*
 * Tests two tables that set up the main window for a page. PageSwitchFor gives, for a page index,
 * a histogram flag and a logger type, the toolbar visibility, zoom settings, channel row source,
 * full-height flag and drawing. Each result is rendered by Describe into one text line, and the
 * whole line is compared, so a wrong field shows as a text difference. MainWindowControlsFor
 * derives the channel row, the zoom boxes and the extremes boxes from a data set view and the
 * window's flags. The WindowControls fixture builds a small record list with panel marks and then
 * calls Controls once per page. Some tests change fixture fields between calls to see the result
 * change.
 */
#include "presentation/page_table.h"

#include <gtest/gtest.h>

#include <string>

namespace senvora {
namespace {

// One line per page, so a wrong cell shows as a readable difference. A zoom setting is '0'
// (off), '1' (on), 'i' / 'o' (as the window's zoom-in / zoom-out flag), 't' (as the transient
// chart's zoom); "zoom" is BotonZoomMas, Zoomin1, ZoomIn2 / BotonZoomMenos, Zoomout1, ZoomOut2.
std::string Describe(const PageSwitchStates& s) {
    // One character per Setting; the '?' after the switch is returned only for a value outside the
    // listed enumerators.
    auto c = [](Setting setting) {
        switch (setting) {
        case Setting::Off:
            return '0';
        case Setting::On:
            return '1';
        case Setting::ZoomIn:
            return 'i';
        case Setting::ZoomOut:
            return 'o';
        case Setting::TransientZoomed:
            return 't';
        }
        return '?';
    };
    const auto b = [](bool on) { return on ? '1' : '0'; };
    // The order of fields here must match the expected strings in the table below; reordering them
    // changes every row.
    std::string text = std::string("scroll:") + b(s.chart_scroll_visible) +
                       " graphics:" + b(s.graphics_bar_visible) +
                       " channels:" + b(s.channels_bar_visible) + " zoom:" + c(s.zoom_in.button) +
                       c(s.zoom_in.menu) + c(s.zoom_in.popup) + "/" + c(s.zoom_out.button) +
                       c(s.zoom_out.menu) + c(s.zoom_out.popup) + " avg:" + b(s.average_enabled) +
                       " events:" + b(s.events_enabled);
    // Optional flags are appended only when set, so most rows stay short.
    if (s.average_cleared)
        text += " clear-avg";
    if (s.maximum_ticked)
        text += " tick-max";
    if (s.grid_scroll_range)
        text += " gridrange";
    if (s.statistics_buttons)
        text += " statistics-buttons";
    // This is indexed by the enumerator's integer value, so the entries must follow
    // ChannelRowSource's order; the first value prints nothing.
    const char* rows[] = {
        "", " row:panel", " row:anypage", " row:events", " row:transient", " row:profile"};
    text += rows[static_cast<int>(s.channel_row)];
    // Panel rows add the panel number, so panel 1 prints "row:panel1".
    if (s.channel_row == ChannelRowSource::Panel)
        text += std::to_string(s.row_panel);
    // A page that is not full height prints "full-14".
    text += s.full_height ? " full" : " full-14";
    // Indexed by the drawing's integer value, like rows above; the first value prints nothing.
    const char* drawings[] = {"",
                              " draw:grid",
                              " draw:statistics",
                              " draw:dips",
                              " draw:transient",
                              " draw:frequency",
                              " draw:profiles"};
    return text + drawings[static_cast<int>(s.drawing)];
}

// Each row fixes the page, the histogram flag and the logger type, and gives the expected Describe
// text.
TEST(PageTable, ToolbarsAndControlsOfEveryPage) {
    struct Row {
        int page;
        bool histogram;
        char tipo;
        const char* states;
    };
    // Pages 6 and 16 with the histogram hide the scroll bar and the zoom and take the full height;
    // without it they behave like the other strip pages. Page 12 for type 'F' disables and clears
    // the average, which it keeps for type '1'. Pages 1 and 10 have no zoom at all.
    const Row rows[] = {
        {0, false, '1', "scroll:0 graphics:0 channels:0 zoom:iii/ooo avg:1 events:1 full"},
        {1, false, '1',
         "scroll:0 graphics:0 channels:0 zoom:000/000 avg:1 events:1 gridrange row:anypage full "
         "draw:grid"},
        {2, false, '1',
         "scroll:1 graphics:1 channels:1 zoom:iii/ooo avg:1 events:1 row:panel0 full-14"},
        {3, false, '1',
         "scroll:0 graphics:0 channels:0 zoom:110/000 avg:1 events:1 statistics-buttons row:panel0 "
         "full draw:statistics"},
        {4, false, '1',
         "scroll:0 graphics:0 channels:1 zoom:010/010 avg:1 events:1 row:events full draw:dips"},
        {5, false, '1',
         "scroll:0 graphics:0 channels:1 zoom:000/tt0 avg:1 events:1 row:transient full "
         "draw:transient"},
        {6, true, '1',
         "scroll:0 graphics:0 channels:1 zoom:000/000 avg:1 events:1 row:panel1 full"},
        {6, false, '1',
         "scroll:1 graphics:0 channels:1 zoom:iii/ooo avg:1 events:1 row:panel1 full-14"},
        {7, false, '1',
         "scroll:1 graphics:1 channels:0 zoom:iii/ooo avg:1 events:1 full-14 draw:frequency"},
        {8, false, '1',
         "scroll:1 graphics:1 channels:1 zoom:iii/ooo avg:1 events:1 row:panel2 full-14"},
        // The Flicker page shows its channel row as the other strip pages do.
        {9, false, '1',
         "scroll:1 graphics:0 channels:1 zoom:iii/ooo avg:1 events:1 row:panel3 full-14"},
        {10, false, '1', "scroll:0 graphics:0 channels:0 zoom:000/000 avg:1 events:1 full"},
        {12, false, '1',
         "scroll:0 graphics:1 channels:1 zoom:000/000 avg:1 events:0 row:profile full "
         "draw:profiles"},
        {12, false, 'F',
         "scroll:0 graphics:1 channels:1 zoom:000/000 avg:0 events:0 clear-avg row:profile full "
         "draw:profiles"},
        {13, false, '1',
         "scroll:1 graphics:0 channels:1 zoom:iii/ooo avg:1 events:1 tick-max row:panel8 full-14"},
        {15, false, '1',
         "scroll:1 graphics:1 channels:1 zoom:iii/ooo avg:1 events:1 row:panel9 full-14"},
        {16, true, '1',
         "scroll:0 graphics:0 channels:1 zoom:000/000 avg:1 events:1 row:panel5 full"},
        {16, false, '1',
         "scroll:1 graphics:0 channels:1 zoom:iii/ooo avg:1 events:1 row:panel5 full-14"},
    };
    // The message names the page, the histogram flag and the type, since several rows share a
    // page.
    for (const Row& row : rows)
        EXPECT_EQ(Describe(PageSwitchFor(row.page, row.histogram, row.tipo)), row.states)
            << "page " << row.page << (row.histogram ? " with the histogram" : "") << ", type "
            << row.tipo;
}

// A data set of a 6290 logger: RMS values on channels 0 to 2 and 4, one profile of channels 0
// to 2, one transient of channels 0 and 4, power records.
class WindowControls : public ::testing::Test {
protected:
    // Record 1 is the profile and record 2 the transient; Controls points its cursors at exactly
    // these indices. The nonzero power count and type 'F' are what the extremes test relies on.
    // The voltage panel has channels 0, 1, 2 and 4 created and 0, 2 and 4 shown, while the flicker
    // panel creates and shows 0 to 2.
    void SetUp() override {
        header.Tipo = 'F';
        records.push_back(std::make_unique<Medida>());
        auto profile = std::make_unique<PerfilRMS>();
        profile->ProfilePresent = {1, 1, 1, 0, 0, 0, 0, 0};
        records.push_back(std::move(profile));
        auto transient = std::make_unique<Transitorio>();
        transient->Present = {1, 0, 0, 0, 1, 0, 0, 0};
        records.push_back(std::move(transient));
        counts[kCountW] = 4;
        voltage.Created = {1, 1, 1, 0, 1, 0, 0, 0};
        voltage.Shown = {1, 0, 1, 0, 1, 0, 0, 0};
        flicker.Created = {1, 1, 1, 0, 0, 0, 0, 0};
        flicker.Shown = {1, 1, 1, 0, 0, 0, 0, 0};
        // Every panel first gets the empty marks, so no pointer in marks is null when a page other
        // than the two set up here is looked up.
        for (int p = 0; p < kPanels; ++p)
            marks[p] = &empty;
        marks[kPanelVoltageAmps] = &voltage;
        marks[kPanelFlicker] = &flicker;
        events = {1, 1, 0, 0, 0, 1, 0, 0};
    }

    // The view is built from the fixture's fields on each call, so a change to records, counts or
    // header made before a call takes effect. As the page cases show, the first channel array acts
    // as the spreadsheet's channel choice and the second as the transient flags.
    MainWindowControls Controls(int page) {
        const DataSetView view{records, screens, header, 0, 0, 0, counts, marks, events};
        EventCursors cursors;
        cursors.ProfileIndex = 1;
        cursors.TransientIndex = 2;
        return MainWindowControlsFor({view,
                                      page,
                                      false,
                                      cursors,
                                      {1, 1, 1, 0, 1, 1, 0, 0},
                                      {1, 1, 1, 1, 0, 1, 1, 1},
                                      true,
                                      false,
                                      false});
    }

    Configuration header;
    RecordList records;
    BitmapList screens;
    TypeCountArray counts{};
    PanelMarks voltage, flicker, empty;
    std::array<const PanelMarks*, kPanels> marks{};
    ChannelFlags events{};
};

// Builds a ChannelRow from its enabled and ticked boxes.
ChannelRow Row(std::array<bool, kChannels> enabled, std::array<bool, kChannels> ticked) {
    return {enabled, ticked};
}

// Each page's boxes say which channels it can show and which it shows; a box that cannot be
// used is never ticked.
TEST_F(WindowControls, ChannelRowShowsWhatThePageShows) {
    // On the statistics and voltage pages the boxes are the voltage panel's created and shown
    // channels. On the flicker page they are the flicker panel's. The summary and screens pages
    // have an empty row.
    struct Case {
        int page;
        ChannelRow row;
    } cases[] = {
        {kPageSummary, {}},
        {kPageScreens, {}},
        {kPageStatistics, Row({1, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 1, 0, 1, 0, 0, 0})},
        {kPageVoltageAmps, Row({1, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 1, 0, 1, 0, 0, 0})},
        {kPageFlicker, Row({1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0})},
        // The spreadsheet's choice carries to every page: shown anywhere counts.
        {kPageSpreadsheet, Row({1, 1, 1, 0, 1, 1, 0, 0}, {1, 1, 1, 0, 1, 1, 0, 0})},
        {kPageDips, Row({1, 1, 1, 0, 1, 1, 0, 0}, {1, 1, 0, 0, 0, 1, 0, 0})},
        // The profile's channels, ticked by their event flags.
        {kPageProfiles, Row({1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0})},
        // The transient's channels, ticked by their transient flags.
        {kPageTransients, Row({1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0})},
    };
    // The message names the page whose row differs.
    for (const Case& c : cases)
        EXPECT_EQ(Controls(c.page).channels, c.row) << "page " << c.page;

    // Without a profile or transient at the cursor nothing can be chosen.
    records.resize(1);
    // After records is cut to one entry, the profile cursor at 1 and the transient cursor at 2
    // find no record, so both rows come out empty.
    EXPECT_EQ(Controls(kPageProfiles).channels, ChannelRow{});
    EXPECT_EQ(Controls(kPageTransients).channels, ChannelRow{});
}

// On the summary every zoom-in box is on and every zoom-out box off; the spreadsheet has no zoom
// at all.
TEST_F(WindowControls, ZoomAndTraceBoxesFollowTheWindow) {
    const MainWindowControls summary = Controls(kPageSummary);
    EXPECT_EQ(summary.zoom_in, (ZoomControls{true, true, true}));
    EXPECT_EQ(summary.zoom_out, ZoomControls{});
    EXPECT_FALSE(summary.restore_zoom);
    EXPECT_EQ(Controls(kPageSpreadsheet).zoom_in, ZoomControls{});

    // The logger records power as averages only: its extremes cannot be chosen.
    EXPECT_FALSE(summary.maximum_enabled);
    EXPECT_FALSE(summary.minimum_enabled);
    // With no power records, the maximum box becomes usable again.
    counts[kCountW] = 0;
    EXPECT_TRUE(Controls(kPageSummary).maximum_enabled);
    // With the power count back at 4 but the type changed from 'F', the minimum is usable too.
    // Disabling the extremes needs both the type and the power records.
    header.Tipo = '3';
    counts[kCountW] = 4;
    EXPECT_TRUE(Controls(kPageSummary).minimum_enabled);
}

} // namespace
} // namespace senvora
