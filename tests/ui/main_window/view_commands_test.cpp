#include "tests/support/add_record.h"
#include "tests/ui/main_window/commands_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <qcustomplot.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace senvora {
namespace {

using ViewCommandsTest = CommandsTest;

TEST_F(ViewCommandsTest, UntickingTheLastTraceTicksOneAgain) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    window.CheckHandlersEnabled = false; // store only; the rule is the same with redraws
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    for (QCheckBox* box : {window.Maximum, window.Average, window.Minimum})
        box->setChecked(true);

    window.Maximum->setChecked(false);
    window.Minimum->setChecked(false);
    EXPECT_TRUE(window.Average->isChecked());
    window.Average->setChecked(false);
    EXPECT_TRUE(window.Average->isChecked());
    EXPECT_EQ(data->ShowAvg, 1);
    EXPECT_EQ(data->ShowMax, 0);
    EXPECT_EQ(data->ShowMin, 0);

    // 6290 event profiles have no average trace: the other extreme comes back instead.
    data->Config.Tipo = 'F';
    data->HojaPestanyas->setCurrentIndex(kPageProfiles);
    window.Maximum->setChecked(true);
    window.Average->setChecked(false);
    window.Maximum->setChecked(false);
    EXPECT_TRUE(window.Minimum->isChecked());
    EXPECT_EQ(data->ShowMin, 1);
    window.Minimum->setChecked(false);
    EXPECT_TRUE(window.Maximum->isChecked());
    EXPECT_EQ(data->ShowMax, 1);
    EXPECT_EQ(data->ShowMin, 0);
}

TEST_F(ViewCommandsTest, ChannelBoxesOnTheSpreadsheetPageStoreForEveryPage) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageSpreadsheet);
    const int c = 2; // CheckCanal3
    data->ChannelPresent[c] = 1;
    data->EventChannelShown[c] = 1;
    data->Panels[kPanelVoltageAmps].Shown[c] = 1;
    data->Panels[kPanelHarmonics].Created[c] = 1;
    data->Panels[kPanelHarmonics].Shown[c] = 1;
    data->Panels[kPanelFlicker].Created[c] = 0; // no strip there: its flag stays
    data->Panels[kPanelFlicker].Shown[c] = 1;
    window.CheckCanal3->setChecked(true);

    window.CheckCanal3->setChecked(false);
    EXPECT_EQ(data->Panels[kPanelVoltageAmps].Shown[c], 0);
    EXPECT_EQ(data->Panels[kPanelHarmonics].Shown[c], 0);
    EXPECT_EQ(data->Panels[kPanelFlicker].Shown[c], 1);
    EXPECT_EQ(data->EventChannelShown[c], 0);

    // A channel the data set does not have changes nothing.
    const int absent = 5;
    data->ChannelPresent[absent] = 0;
    data->Panels[kPanelVoltageAmps].Shown[absent] = 1;
    data->EventChannelShown[absent] = 1;
    window.CheckCanal6->setChecked(true);
    window.CheckCanal6->setChecked(false);
    EXPECT_EQ(data->Panels[kPanelVoltageAmps].Shown[absent], 1);
    EXPECT_EQ(data->EventChannelShown[absent], 1);

    // The View > Channels item sets the box of its number, which stores as a click does.
    window.N31->setChecked(false);
    window.N31->trigger(); // inverts the mark: ticked again
    EXPECT_TRUE(window.CheckCanal3->isChecked());
    EXPECT_EQ(data->Panels[kPanelVoltageAmps].Shown[c], 1);
    EXPECT_EQ(data->EventChannelShown[c], 1);
}

TEST_F(ViewCommandsTest, ProfileStripsNeedTheProfilesChannelAndItsBox) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->Cursors.ProfileIndex, 0);
    const auto& profile =
        dynamic_cast<const PerfilRMS&>(*data->Records[data->Cursors.ProfileIndex]);
    ASSERT_TRUE(profile.ProfilePresent[1]);
    ASSERT_FALSE(profile.ProfilePresent[5]);
    data->HojaPestanyas->setCurrentIndex(kPageProfiles);
    GraficosPanel& panel = data->Panels[kPanelProfiles];

    window.CheckCanal2->setChecked(true);
    window.CheckCanal2->setChecked(false);
    EXPECT_EQ(data->EventChannelShown[1], 0);
    EXPECT_EQ(panel.Created[1], 0);
    EXPECT_EQ(panel.Charts[1], nullptr);
    window.CheckCanal2->setChecked(true);
    EXPECT_EQ(panel.Created[1], 1);
    EXPECT_EQ(panel.Shown[1], 1);
    EXPECT_NE(panel.Charts[1], nullptr);

    // A channel the profile does not have gets no strip, ticked or not.
    data->EventChannelShown[5] = 0;
    window.CheckCanal6->setChecked(false);
    window.CheckCanal6->setChecked(true);
    EXPECT_EQ(data->EventChannelShown[5], 1);
    EXPECT_EQ(panel.Created[5], 0);
    EXPECT_EQ(panel.Charts[5], nullptr);
}

TEST_F(ViewCommandsTest, PageItemsShowTheirPageEvenWhenItsTabIsHidden) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->Bitmaps.clear(); // a recording without screens hides the Screens tab
    data->ShowDataSet();
    ASSERT_FALSE(data->HojaPestanyas->isTabVisible(kPageScreens));
    window.SelectPageFromMenu(kPageScreens);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageScreens);
    window.Summary2->trigger();
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageSummary);
}

TEST_F(ViewCommandsTest, TheSamplesScreensPageShowsTheDrawnLoggerScreens) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Bitmaps.size(), 7u);
    EXPECT_TRUE(data->HojaPestanyas->isTabVisible(kPageScreens));
    window.SelectPageFromMenu(kPageScreens);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageScreens);
    const QImage shown = data->BitmapPantalla->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(320, 240));
    EXPECT_EQ(shown.pixelColor(250, 0), QColor(255, 255, 0)) << "the yellow header bar";
    EXPECT_EQ(shown.pixelColor(34, 100), QColor(105, 105, 105)) << "the trend panel's frame";
    shown.save(QDir::temp().filePath("senvora_sample_screen.png"));
}

// The page items leave the page's own drawing alone, but the event buttons step through what the
// page shows, as they do when the page is chosen by its tab.
TEST_F(ViewCommandsTest, EventButtonsFollowThePageChosenFromTheMenu) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Bitmaps.size(), 7u);
    const auto buttons = [this] {
        return std::array<bool, 8>{
            window.BotonPrimerEvento->isEnabled(),    window.BotonEventoPrevio->isEnabled(),
            window.BotonSiguienteEvento->isEnabled(), window.BotonUltimoEvento->isEnabled(),
            window.FirstEvent1->isEnabled(),          window.PreviousEvent1->isEnabled(),
            window.Nextevent1->isEnabled(),           window.LastEvent1->isEnabled()};
    };
    using Shown = std::array<bool, 8>;
    window.Summary2->trigger();
    EXPECT_EQ(buttons(), Shown{}) << "the Summary has nothing to step through";

    window.Screens1->trigger(); // at the first of the seven screens
    EXPECT_EQ(buttons(), (Shown{false, false, true, true, false, false, true, true}));
    window.BotonSiguienteEvento->click();
    EXPECT_EQ(data->Cursors.BitmapIndex, 1);
    EXPECT_EQ(buttons(), (Shown{true, true, true, true, true, true, true, true}));
    window.BotonUltimoEvento->click();
    EXPECT_EQ(data->Cursors.BitmapIndex, 6);
    EXPECT_EQ(buttons(), (Shown{true, true, false, false, true, true, false, false}));

    window.Summary2->trigger();
    EXPECT_EQ(buttons(), Shown{});
}

// Opening draws no chart page; each is drawn when it is shown, by its tab or by the menu, with
// the settings of that moment.
TEST_F(ViewCommandsTest, ChartPagesAreDrawnWhenShownWithTheSettingsOfThatMoment) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->HojaPestanyas->currentIndex(), kPageSummary);
    // The traces a chart draws: its graphs that are visible and hold points.
    const auto traces = [](const QCustomPlot* chart) {
        int drawn = 0;
        for (int g = 0; g < chart->graphCount(); ++g)
            drawn += chart->graph(g)->visible() && !chart->graph(g)->data()->isEmpty();
        return drawn;
    };
    QCustomPlot* power = data->Panels[kPanelPower].Charts[0];
    QCustomPlot* voltage = data->Panels[kPanelVoltageAmps].Charts[0];
    ASSERT_NE(power, nullptr);
    ASSERT_NE(voltage, nullptr);
    EXPECT_EQ(traces(power), 0);
    EXPECT_EQ(traces(voltage), 0);

    window.SelectPageFromMenu(kPagePower);
    EXPECT_GT(traces(power), 0);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    QCoreApplication::processEvents();
    const int with_maximum = traces(voltage);
    EXPECT_GT(with_maximum, 0);

    // Changed on one page, the trace choice reaches the other page when it is shown again.
    data->HojaPestanyas->setCurrentIndex(kPagePower);
    window.Maximum->setChecked(false);
    ASSERT_EQ(data->ShowMax, 0);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    QCoreApplication::processEvents();
    EXPECT_LT(traces(voltage), with_maximum);
}

TEST_F(ViewCommandsTest, ToolbarItemsShowAndHideTheirToolbars) {
    window.Comms1->trigger();
    EXPECT_FALSE(window.Comms1->isChecked());
    EXPECT_TRUE(window.Comms->isHidden());
    window.Comms1->trigger();
    EXPECT_TRUE(window.Comms1->isChecked());
    EXPECT_FALSE(window.Comms->isHidden());
    // The user closing the toolbar unticks its item.
    window.Events->toggleViewAction()->trigger();
    EXPECT_TRUE(window.Events->isHidden());
    EXPECT_FALSE(window.Eve1->isChecked());
    // The item shows it again.
    window.Eve1->trigger();
    EXPECT_FALSE(window.Events->isHidden());
}

// Each toolbar's View > Toolbars item and its entry in the toolbar area's own menu are ticked
// exactly while the toolbar is shown: on every page, by either page route, whichever of the two
// menus hid or showed it, and once the last window has closed.
TEST_F(ViewCommandsTest, BothMenusTickExactlyTheToolbarsShown) {
    const std::array<std::pair<QAction*, QToolBar*>, 5> toolbars{{
        {window.Comms1, window.Comms},
        {window.Main1, window.Main},
        {window.Eve1, window.Events},
        {window.Channels1, window.BarraCanales},
        {window.Graphic1, window.BarraGraficos},
    }};
    // The ticks that disagree with what is shown, by menu and toolbar; empty when all agree.
    const auto disagreeing = [&] {
        const std::unique_ptr<QMenu> area_menu(window.createPopupMenu());
        std::string wrong;
        for (const auto& [item, toolbar] : toolbars) {
            const bool shown = toolbar->isVisible();
            const std::string name = toolbar->objectName().toStdString();
            if (item->isChecked() != shown)
                wrong += " View:" + name;
            if (!area_menu->actions().contains(toolbar->toggleViewAction()) ||
                toolbar->toggleViewAction()->isChecked() != shown)
                wrong += " area:" + name;
        }
        return wrong;
    };
    EXPECT_EQ(disagreeing(), "") << "before a file is opened";
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(disagreeing(), "") << "as opened";
    const std::map<int, QAction*> items{
        {kPageSummary, window.Summary2},      {kPageSpreadsheet, window.Spreadsheet2},
        {kPageVoltageAmps, window.Graphics2}, {kPageStatistics, window.Statistics1},
        {kPagePower, window.Power1},          {kPageScreens, window.Screens1}};
    QTabBar& bar = *data->HojaPestanyas->tabBar();
    for (int page = 0; page < bar.count(); ++page) {
        if (!bar.isTabVisible(page))
            continue;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(page).center());
        ASSERT_EQ(data->HojaPestanyas->currentIndex(), page);
        EXPECT_EQ(disagreeing(), "") << "page " << page << " by its tab";
        if (items.count(page)) {
            window.Summary2->trigger();
            items.at(page)->trigger();
            EXPECT_EQ(disagreeing(), "") << "page " << page << " from the View menu";
        }
    }

    const struct {
        const char* step;
        std::function<void()> act;
        bool graphics_shown;
    } steps[] = {
        {"Voltage and Amps", [&] { window.Graphics2->trigger(); }, true},
        {"hidden from the area menu", [&] { window.BarraGraficos->toggleViewAction()->trigger(); },
         false},
        {"Power shows it again", [&] { window.Power1->trigger(); }, true},
        {"Summary hides it", [&] { window.Summary2->trigger(); }, false},
        {"shown from the View menu on the Summary", [&] { window.Graphic1->trigger(); }, true},
        {"hidden from the View menu", [&] { window.Graphic1->trigger(); }, false},
        {"Comms hidden from the area menu", [&] { window.Comms->toggleViewAction()->trigger(); },
         false},
        {"the last window closed",
         [&] {
             window.FileCloseClick();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         false},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(window.BarraGraficos->isVisible(), s.graphics_shown) << s.step;
        EXPECT_EQ(disagreeing(), "") << s.step;
    }
    EXPECT_FALSE(window.Comms1->isChecked()) << "the user's choice lasts";
}

TEST_F(ViewCommandsTest, PageItemsFollowTheActiveWindowsDataSet) {
    TVen1* recording = OpenSample();
    ASSERT_NE(recording, nullptr);
    recording->Bitmaps.clear(); // records only
    recording->ShowDataSet();
    TVen1* screens = TVen1::CreateInArea(window.MdiArea);
    screens->Bitmaps.push_back(ScreenRecord(Qt::gray, 45000));
    screens->ShowDataSet();

    window.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(recording->parentWidget()));
    ASSERT_EQ(window.ActiveDataWindow(), recording);
    EXPECT_TRUE(window.Graphics2->isEnabled());
    EXPECT_FALSE(window.Screens1->isEnabled());

    window.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screens->parentWidget()));
    ASSERT_EQ(window.ActiveDataWindow(), screens);
    EXPECT_FALSE(window.Graphics2->isEnabled());
    EXPECT_TRUE(window.Screens1->isEnabled());
}

// The channel box and its View > Channels item always show the same mark, whichever is used, and
// one click on either changes the channel.
TEST_F(ViewCommandsTest, ChannelBoxAndMenuItemAgreeAndEachClickChangesTheChannel) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    const int c = 1; // channel 2
    ASSERT_TRUE(data->ChannelPresent[c]);
    ASSERT_TRUE(window.CheckCanal2->isChecked());
    ASSERT_TRUE(window.N21->isChecked());
    enum class Click { Box, Item };
    const struct {
        Click click;
        bool shown;
    } clicks[] = {
        {Click::Box, false}, {Click::Item, true}, {Click::Item, false},
        {Click::Box, true},  {Click::Box, false}, {Click::Item, true},
    };
    int step = 0;
    for (const auto& row : clicks) {
        if (row.click == Click::Box)
            window.CheckCanal2->click();
        else
            window.N21->trigger();
        ++step;
        EXPECT_EQ(window.CheckCanal2->isChecked(), row.shown) << "click " << step;
        EXPECT_EQ(window.N21->isChecked(), row.shown) << "click " << step;
        EXPECT_EQ(data->Panels[kPanelVoltageAmps].Shown[c] != 0, row.shown) << "click " << step;
    }
}

// The visible page next to `page` in the row of tabs, `step` +1 after it, -1 before it.
int NeighbourPage(const QTabWidget& tabs, int page, int step) {
    for (int p = page + step; p >= 0 && p < tabs.count(); p += step)
        if (tabs.isTabVisible(p) && tabs.isTabEnabled(p))
            return p;
    return -1;
}

// What the main window shows for the window in front, one readable line: the page toolbars,
// the channel boxes and the View > Channels items ('x' ticked, 'o' clear, '-' disabled and
// clear, '!' disabled but ticked), the trace boxes, the event buttons and items, the zoom
// controls.
std::string Seen(const TVP& w) {
    const auto b = [](bool on) { return on ? '1' : '0'; };
    const auto mark = [](bool enabled, bool checked) {
        return enabled ? (checked ? 'x' : 'o') : (checked ? '!' : '-');
    };
    std::string s = std::string("channels:") + b(!w.BarraCanales->isHidden()) +
                    b(w.BarraCanales->isEnabled()) +
                    " graphics:" + b(!w.BarraGraficos->isHidden()) + " boxes:";
    const std::array<QCheckBox*, 8> boxes{w.CheckCanal1, w.CheckCanal2, w.CheckCanal3,
                                          w.CheckCanal4, w.CheckCanal5, w.CheckCanal6,
                                          w.CheckCanal7, w.CheckCanal8};
    for (const QCheckBox* box : boxes)
        s += mark(box->isEnabled(), box->isChecked());
    s += " items:";
    for (const QAction* item : {w.N11, w.N21, w.N31, w.N41, w.N51, w.N61, w.N71, w.N81})
        s += mark(item->isEnabled(), item->isChecked());
    s += " traces:";
    for (const QCheckBox* box : {w.Maximum, w.Average, w.Minimum, w.Eventos})
        s += mark(box->isEnabled(), box->isChecked());
    s += " events:";
    for (const QWidget* button : std::initializer_list<const QWidget*>{
             w.BotonPrimerEvento, w.BotonEventoPrevio, w.BotonSiguienteEvento, w.BotonUltimoEvento})
        s += b(button->isEnabled());
    for (const QAction* item : {w.FirstEvent1, w.PreviousEvent1, w.Nextevent1, w.LastEvent1})
        s += b(item->isEnabled());
    s += std::string(" zoom:") + b(w.BotonZoomMas->isEnabled()) + b(w.Zoomin1->isEnabled()) +
         b(w.ZoomIn2->isEnabled()) + "/" + b(w.BotonZoomMenos->isEnabled()) +
         b(w.Zoomout1->isEnabled()) + b(w.ZoomOut2->isEnabled()) + b(w.RestoreZoom1->isEnabled());
    return s;
}

// Every page shows the same toolbars, channel row, trace boxes, event buttons and zoom controls
// whichever page it is reached from and by whichever route: a click on its tab, its View > Pages
// item, Next or Previous Page, the arrow keys on the tabs.
TEST_F(ViewCommandsTest, EveryPageLooksTheSameByEveryRoute) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    QTabWidget& tabs = *data->HojaPestanyas;
    QTabBar& bar = *tabs.tabBar();
    // As opened: the Summary's zoom-in follows the window, which may zoom.
    ASSERT_EQ(tabs.currentIndex(), kPageSummary);
    ASSERT_TRUE(data->ZoomInAllowed);
    EXPECT_TRUE(window.BotonZoomMas->isEnabled());
    const std::string summary_as_opened = Seen(window);

    const std::map<int, QAction*> items{{kPageSummary, window.Summary2},
                                        {kPageSpreadsheet, window.Spreadsheet2},
                                        {kPageVoltageAmps, window.Graphics2},
                                        {kPageStatistics, window.Statistics1},
                                        {kPageDips, window.DipsOvervoltages1},
                                        {kPageTransients, window.Transients1},
                                        {kPageHarmonics, window.Harmonics1},
                                        {kPageFrequency, window.Frequency1},
                                        {kPagePower, window.Power1},
                                        {kPageFlicker, window.Flicker1},
                                        {kPageScreens, window.Screens1},
                                        {kPageEnergy, window.Energy1},
                                        {kPageMainsSignaling, window.MainsSignaling1},
                                        {kPagePowerHarmonics, window.PowerHarmonics1}};
    std::vector<int> pages;
    for (int p = 0; p < tabs.count(); ++p)
        if (tabs.isTabVisible(p))
            pages.push_back(p);
    for (int p : {kPageFlicker, kPageProfiles, kPageScreens, kPagePower, kPageHarmonics,
                  kPageStatistics, kPageTransients})
        ASSERT_TRUE(tabs.isTabVisible(p)) << "the sample shows page " << p;
    const auto click_tab = [&](int page) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(page).center());
        ASSERT_EQ(tabs.currentIndex(), page);
    };

    enum Route { Tab, Menu, Next, Previous, ArrowKey };
    const char* route_names[] = {"tab", "View > Pages", "Next Page", "Previous Page", "arrow key"};
    // Reaches `page` from `from` by the route; false when the route does not lead there.
    const auto reach = [&](Route route, int from, int page) {
        click_tab(from);
        const int before = NeighbourPage(tabs, page, -1);
        const int after = NeighbourPage(tabs, page, 1);
        switch (route) {
        case Tab:
            click_tab(page);
            return true;
        case Menu:
            if (!items.count(page))
                return false;
            items.at(page)->trigger();
            return true;
        case Next:
            if (before < 0)
                return false;
            click_tab(before);
            window.NextPage1->trigger();
            return true;
        case Previous:
            if (after < 0)
                return false;
            click_tab(after);
            window.PreviousPage1->trigger();
            return true;
        case ArrowKey:
            if (before < 0)
                return false;
            click_tab(before);
            QTest::keyClick(&bar, Qt::Key_Right);
            return true;
        }
        return false;
    };
    for (int page : pages) {
        // What the page showed by the first route, and which route that was.
        std::string first;
        std::string first_route;
        for (int from :
             {kPageSummary, kPageSpreadsheet, kPagePower, kPageScreens, kPageTransients}) {
            for (Route route : {Tab, Menu, Next, Previous, ArrowKey}) {
                if (!reach(route, from, page))
                    continue;
                ASSERT_EQ(tabs.currentIndex(), page);
                const std::string how =
                    std::string(route_names[route]) + " from page " + std::to_string(from);
                if (first_route.empty()) {
                    first = Seen(window);
                    first_route = how;
                }
                EXPECT_EQ(Seen(window), first)
                    << "page " << page << " by " << how << ", against " << first_route;
            }
        }
    }
    click_tab(kPageSpreadsheet);
    click_tab(kPageSummary);
    EXPECT_EQ(Seen(window), summary_as_opened);

    // The Flicker page shows its channel row as the other strip pages do; it steps through
    // nothing.
    click_tab(kPageFlicker);
    EXPECT_FALSE(window.BarraCanales->isHidden());
    EXPECT_TRUE(window.BarraCanales->isEnabled());
    EXPECT_FALSE(window.BotonSiguienteEvento->isEnabled());
    EXPECT_FALSE(window.Nextevent1->isEnabled());

    // The Event Profiles page's boxes are the profile's channels, ticked as its strips are shown.
    click_tab(kPageProfiles);
    const auto& profile =
        dynamic_cast<const PerfilRMS&>(*data->Records[data->Cursors.ProfileIndex]);
    const std::array<QCheckBox*, 8> boxes{
        window.CheckCanal1, window.CheckCanal2, window.CheckCanal3, window.CheckCanal4,
        window.CheckCanal5, window.CheckCanal6, window.CheckCanal7, window.CheckCanal8};
    for (int c = 0; c < kChannels; ++c) {
        EXPECT_EQ(boxes[c]->isEnabled(), profile.ProfilePresent[c] != 0) << "box " << c + 1;
        EXPECT_EQ(boxes[c]->isChecked(), data->Panels[kPanelProfiles].Shown[c] != 0)
            << "box " << c + 1;
    }
}

// The page toolbars come and go between the Summary and the Voltage and Amps page; the tab row
// stays where it is whichever toolbars the user has closed.
TEST_F(ViewCommandsTest, TheTabRowKeepsItsPlaceWhateverToolbarsTheUserClosed) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    const auto tab_row_top = [&](int page) {
        data->HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        return data->HojaPestanyas->tabBar()->mapTo(&window, QPoint(0, 0)).y();
    };
    const std::array<std::pair<QAction*, QToolBar*>, 3> lasting{
        {{window.Comms1, window.Comms}, {window.Main1, window.Main}, {window.Eve1, window.Events}}};
    const struct {
        const char* name;
        std::vector<QToolBar*> closed;
    } cases[] = {
        {"none closed", {}},
        {"Events closed", {window.Events}},
        {"Comms and Main closed", {window.Comms, window.Main}},
        {"every lasting toolbar closed", {window.Comms, window.Main, window.Events}},
    };
    for (const auto& c : cases) {
        for (const auto& [item, toolbar] : lasting)
            if (!item->isChecked())
                item->trigger(); // shown again
        for (QToolBar* toolbar : c.closed)
            toolbar->toggleViewAction()->trigger();
        const int on_summary = tab_row_top(kPageSummary);
        ASSERT_TRUE(window.BarraCanales->isHidden()) << c.name;
        const int on_voltage = tab_row_top(kPageVoltageAmps);
        ASSERT_FALSE(window.BarraCanales->isHidden()) << c.name;
        EXPECT_EQ(on_voltage, on_summary) << c.name;
        EXPECT_EQ(tab_row_top(kPageSummary), on_summary) << c.name;
    }
}

// A data window of `tipo` with RMS values on `channels` and, when `profile` is given, one RMS
// profile of those channels, shown in the main window's area on `page`.
TVen1* ShowWindow(TVP& main, char tipo, std::initializer_list<int> channels,
                  std::initializer_list<int> profile, int page) {
    TVen1* data = TVen1::CreateInArea(main.MdiArea);
    data->Config.Tipo = tipo;
    const DateTime start = EncodeDate(2026, 5, 3);
    for (int i = 0; i < 4; ++i) {
        auto& rms = test::AddRecord<Medida>(data->Records, start + i / 24.0);
        for (int c : channels)
            rms.Present[c] = 1;
    }
    if (profile.size() > 0) {
        auto& r = test::AddRecord<PerfilRMS>(data->Records, start + 0.2);
        for (int c : profile) {
            r.Present[c] = r.ProfilePresent[c] = 1;
            r.MaxSeries[c] = r.MinSeries[c] = r.AvgSeries[c] = {230.0f, 231.0f};
        }
        r.HasMax = r.HasMin = r.HasAvg = 1;
    }
    data->ShowDataSet();
    data->HojaPestanyas->setCurrentIndex(page);
    return data;
}

QMdiSubWindow* FrameOf(TVen1* data) {
    return qobject_cast<QMdiSubWindow*>(data->parentWidget());
}

// Activating a data window sets the main window's controls for that window's page, as a page
// switch does, whichever way it becomes active; the Windows menu marks it.
TEST_F(ViewCommandsTest, ActivatingAWindowSetsTheControlsOfItsPage) {
    TVen1* logger = ShowWindow(window, 'F', {0, 1, 2}, {0, 1, 2}, kPageProfiles);
    const std::string logger_seen = Seen(window);
    EXPECT_NE(logger_seen.find("boxes:xxx-----"), std::string::npos) << logger_seen;
    TVen1* recorder = ShowWindow(window, '3', {0, 1, 2, 3, 4, 5, 6, 7}, {}, kPageVoltageAmps);
    const std::string recorder_seen = Seen(window);
    ASSERT_NE(recorder_seen, logger_seen);
    const auto marks = [&] {
        return std::make_pair(logger->WindowMenuItem->isChecked(),
                              recorder->WindowMenuItem->isChecked());
    };
    EXPECT_EQ(marks(), std::make_pair(false, true));

    enum Route { WindowsMenu, Click, ActiveAgain };
    const struct {
        Route route;
        TVen1* to;
        const std::string& seen;
    } steps[] = {
        {WindowsMenu, logger, logger_seen},     {Click, recorder, recorder_seen},
        {Click, logger, logger_seen},           {WindowsMenu, recorder, recorder_seen},
        {ActiveAgain, recorder, recorder_seen}, {WindowsMenu, logger, logger_seen},
    };
    int step = 0;
    for (const auto& s : steps) {
        ++step;
        if (s.route == Click)
            window.MdiArea->setActiveSubWindow(FrameOf(s.to));
        else
            s.to->WindowMenuItem->trigger(); // ActiveAgain: the entry of the window in front
        ASSERT_EQ(window.ActiveDataWindow(), s.to) << "step " << step;
        EXPECT_EQ(Seen(window), s.seen) << "step " << step;
        EXPECT_EQ(marks(), std::make_pair(s.to == logger, s.to == recorder)) << "step " << step;
    }

    // Closing the window in front activates the one behind, with its controls.
    window.MdiArea->setActiveSubWindow(FrameOf(recorder));
    window.FileCloseClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window.ActiveDataWindow(), logger);
    EXPECT_EQ(Seen(window), logger_seen);
    EXPECT_TRUE(logger->WindowMenuItem->isChecked());
}

} // namespace
} // namespace senvora
