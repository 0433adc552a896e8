#include "tests/ui/main_window/commands_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <qcustomplot.h>

#include <array>
#include <vector>

namespace senvora {
namespace {

using ViewCommandsTest = CommandsTest;

TEST_F(ViewCommandsTest, UntickingTheLastTraceTicksOneAgain) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    window.CheckHandlersEnabled = false; // store only; the rule is the same with redraws
    data->SetPageQuietly(kPageVoltageAmps);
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
    data->SetPageQuietly(kPageProfiles);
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
    data->SetPageQuietly(kPageSpreadsheet);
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
    data->SetPageQuietly(kPageProfiles);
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

// The Screens page shows neither the graphic control nor the channels toolbar, the Voltage and
// Amps page both, whether the page is reached by its tab, its View > Pages item or the
// Next/Previous Page items.
TEST_F(ViewCommandsTest, APagesToolbarsFollowItHoweverItIsReached) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    QTabWidget& tabs = *data->HojaPestanyas;
    ASSERT_TRUE(tabs.isTabVisible(kPageScreens));
    const int before_screens = NeighbourPage(tabs, kPageScreens, -1);
    const int after_voltage = NeighbourPage(tabs, kPageVoltageAmps, 1);
    ASSERT_GE(before_screens, 0);
    ASSERT_GE(after_voltage, 0);
    const auto click_tab = [&](int page) {
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(page).center());
    };
    enum class Route { Tab, Menu, NextPrevious };
    // Reaches `page` by the route; the Next/Previous step starts from the page `beside` it, left
    // without the page switch so the toolbars are still those of the page before.
    const auto reach = [&](Route route, int page, QAction& item, int beside, QAction& step) {
        switch (route) {
        case Route::Tab:
            click_tab(page);
            break;
        case Route::Menu:
            item.trigger();
            break;
        case Route::NextPrevious:
            data->SetPageQuietly(beside);
            step.trigger();
            break;
        }
    };
    for (const Route route : {Route::Tab, Route::Menu, Route::NextPrevious}) {
        const int r = static_cast<int>(route);
        click_tab(kPageVoltageAmps);
        ASSERT_FALSE(window.BarraGraficos->isHidden());
        ASSERT_FALSE(window.BarraCanales->isHidden());
        reach(route, kPageScreens, *window.Screens1, before_screens, *window.NextPage1);
        ASSERT_EQ(tabs.currentIndex(), kPageScreens) << "route " << r;
        EXPECT_TRUE(window.BarraGraficos->isHidden()) << "route " << r;
        EXPECT_TRUE(window.BarraCanales->isHidden()) << "route " << r;
        EXPECT_FALSE(window.BarraCanales->isEnabled()) << "route " << r;

        reach(route, kPageVoltageAmps, *window.Graphics2, after_voltage, *window.PreviousPage1);
        ASSERT_EQ(tabs.currentIndex(), kPageVoltageAmps) << "route " << r;
        EXPECT_FALSE(window.BarraGraficos->isHidden()) << "route " << r;
        EXPECT_FALSE(window.BarraCanales->isHidden()) << "route " << r;
        EXPECT_TRUE(window.BarraCanales->isEnabled()) << "route " << r;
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

} // namespace
} // namespace senvora
