#include "tests/ui/main_window/commands_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QToolBar>
#include <qcustomplot.h>

#include <array>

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

} // namespace
} // namespace senvora
