// The data window inside a main window: showing data sets, the pages and main-window controls
// that follow, the time window's selectors and scroll bars, the summary edits, layout, and the
// close prompt with the release of everything the window owns.
#include "model/data_file.h"
#include "tests/support/add_record.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/toolbar_icons.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using test::AddRecord;

// DateTime counts days, so kMay4 is kMay3 + 1 and the tests add fractions of a day to these.
const DateTime kMay3 = EncodeDate(2026, 5, 3);
const DateTime kMay4 = EncodeDate(2026, 5, 4);

// Records that count how many of them are alive, to see that a closed window releases them.
struct CountedRms : Medida {
    // Each type keeps one static counter, shared by every test in the process.
    static inline int alive = 0;
    CountedRms() { ++alive; }
    ~CountedRms() override { --alive; }
};
struct CountedScreen : MapaDeBits {
    static inline int alive = 0;
    CountedScreen() { ++alive; }
    ~CountedScreen() override { --alive; }
};

// Marks each listed channel present and gives Max, Avg and Min the same 230. T lets the same
// helper make derived types such as MedidaDC, PActiva or CountedRms.
template <class T = Medida>
void AddRms(RecordList& records, DateTime time, std::initializer_list<int> channels) {
    auto record = std::make_unique<T>();
    record->Time = time;
    for (int c : channels) {
        record->Present[c] = 1;
        record->Max[c] = record->Avg[c] = record->Min[c] = 230.0f;
    }
    records.push_back(std::move(record));
}

// A screen gets only a time; its Data stays empty unless the test fills it.
void AddScreen(BitmapList& screens, DateTime time) {
    screens.push_back(std::make_unique<MapaDeBits>());
    screens.back()->Time = time;
}

// A week of hourly RMS values on channels 0 and 4.
RecordList HourlyRms(int count, DateTime start = kMay3) {
    // Record i lies i hours after start (i / 24 days), so 48 records run from start to start + 47
    // / 24.
    RecordList records;
    for (int i = 0; i < count; ++i)
        AddRms(records, start + i / 24.0, {0, 4});
    return records;
}

class DataWindowTest : public ShownMainWindowTest {
protected:
    // Creates the window in the main window's MDI area, moves the lists and configuration in, sets
    // the title and calls ShowDataSet. processEvents then lets posted layout and show events run
    // before the test looks at widgets.
    TVen1* Show(RecordList records, BitmapList screens = {}, Configuration config = {},
                const QString& caption = "/data/sample.qrn") {
        TVen1* data = TVen1::CreateInArea(window.MdiArea);
        data->Records = std::move(records);
        data->Bitmaps = std::move(screens);
        data->Config = std::move(config);
        data->setWindowTitle(caption);
        data->ShowDataSet();
        QCoreApplication::processEvents();
        return data;
    }

    // Collects, in page order, every page whose tab is visible, for comparison with an expected
    // list.
    static std::vector<int> VisibleTabs(const TVen1* data) {
        std::vector<int> tabs;
        for (int page = 0; page < kDataWindowPages; ++page)
            if (data->HojaPestanyas->isTabVisible(page))
                tabs.push_back(page);
        return tabs;
    }
};

// The view below the windows sees the window's own data and state, not a copy: a change the
// user makes afterwards shows through it.
TEST_F(DataWindowTest, ViewShowsTheWindowsDataAndState) {
    BitmapList screens;
    AddScreen(screens, kMay3);
    TVen1* data = Show(HourlyRms(48), std::move(screens));
    const DataSetView view = data->View();
    EXPECT_EQ(&view.Records, &data->Records);
    EXPECT_EQ(&view.Screens, &data->Bitmaps);
    EXPECT_EQ(&view.Header, &data->Config);
    EXPECT_EQ(view.WindowStart, data->WindowStart);
    EXPECT_EQ(view.WindowEnd, data->WindowEnd);
    // Each of the 48 hourly records counts under kCountMV.
    EXPECT_EQ(view.TypeCounts[kCountMV], 48);
    for (int p = 0; p < kPanels; ++p)
        EXPECT_EQ(view.Marks[p], &data->Panels[p].Marks()) << p;
    // HourlyRms fills channels 0 and 4, so channel 0 has a voltage strip and channel 1 does not.
    EXPECT_TRUE(view.PanelMarksOf(kPanelVoltageAmps).Created[0]);
    EXPECT_FALSE(view.PanelMarksOf(kPanelVoltageAmps).Created[1]);
    data->Panels[kPanelVoltageAmps].Shown[0] = 0;
    EXPECT_FALSE(view.PanelMarksOf(kPanelVoltageAmps).Shown[0]);

    // Only ShowMin and ShowEvents are switched off; the new view still reads ShowMax and ShowAvg
    // as on.
    data->ShowMin = 0;
    data->ShowEvents = 0;
    const DataSetView toggled = data->View();
    EXPECT_FALSE(toggled.ShowMin);
    EXPECT_TRUE(toggled.ShowMax);
    EXPECT_TRUE(toggled.ShowAvg);
    EXPECT_FALSE(toggled.ShowEvents);
}

TEST_F(DataWindowTest, PagesAndMenuItemsFollowTheDataSet) {
    struct Case {
        const char* name;
        std::function<void(RecordList&, BitmapList&)> fill;
        std::vector<int> tabs;
    };
    // Each case lists the pages expected visible. Pages 0 and 1 appear even for an empty data set;
    // screens add 10, events add 4 and 5, and RMS values add 2 and 3. DC values alone add nothing.
    const Case cases[] = {
        {"screens only", [](RecordList&, BitmapList& s) { AddScreen(s, kMay3); }, {0, 1, 10}},
        {"dc only",
         [](RecordList& r, BitmapList&) {
             AddRms<MedidaDC>(r, kMay3, {0, 4});
         },
         {0, 1}},
        {"events only",
         [](RecordList& r, BitmapList&) {
             // A dip on channel 1 and a transient bring pages 4 and 5.
             AddRecord<Dip>(r, kMay3).Channel = 1;
             AddRecord<Transitorio>(r, kMay3 + 0.1);
         },
         {0, 1, 4, 5}},
        {"rms", [](RecordList& r, BitmapList&) { AddRms(r, kMay3, {0}); }, {0, 1, 2, 3}},
        {"empty", [](RecordList&, BitmapList&) {}, {0, 1}},
    };
    // Each case closes its window and processes events before the next one, so the main window's
    // items reflect that case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordList records;
        BitmapList screens;
        c.fill(records, screens);
        TVen1* data = Show(std::move(records), std::move(screens));
        EXPECT_EQ(VisibleTabs(data), c.tabs);
        // shown(p) tells whether page p is in the expected list; each menu item's enabled state
        // must match its page.
        const auto shown = [&](int page) {
            return std::find(c.tabs.begin(), c.tabs.end(), page) != c.tabs.end();
        };
        EXPECT_EQ(window.Graphics2->isEnabled(), shown(2));
        EXPECT_EQ(window.Statistics1->isEnabled(), shown(3));
        EXPECT_EQ(window.DipsOvervoltages1->isEnabled(), shown(4));
        EXPECT_EQ(window.Transients1->isEnabled(), shown(5));
        EXPECT_EQ(window.Screens1->isEnabled(), shown(10));
        data->parentWidget()->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(DataWindowTest, ArrowKeysAndWheelOnTheTabsSkipThePagesNotOffered) {
    RecordList records = HourlyRms(3);            // pages 0 to 3
    AddRecord<Transitorio>(records, kMay3 + 0.2); // and 5
    TVen1* data = Show(std::move(records));
    QTabBar* tabs = data->HojaPestanyas->tabBar();

    // From Statistics (page 3) the next offered page is Transients (5), because page 4 is not
    // offered.
    data->HojaPestanyas->setCurrentIndex(kPageStatistics);
    // An angle delta of -120, one notch downward, moves forward along the offered pages.
    QWheelEvent down(QPointF(5, 5), tabs->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(tabs, &down);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageTransients);

    data->HojaPestanyas->setCurrentIndex(kPageStatistics);
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageTransients);
    QTest::keyClick(tabs, Qt::Key_Right); // the last page offered
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageTransients);
    // Going left from Transients skips the missing page 4 as well.
    QTest::keyClick(tabs, Qt::Key_Left);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageStatistics);
}

TEST_F(DataWindowTest, TransientsPageShowsEveryChannelAndTheBoxesMirrorTheFlags) {
    RecordList records = HourlyRms(3);
    // The first seven channels are present and the eighth is not.
    AddRecord<Transitorio>(records, kMay3 + 0.05).Present = {1, 1, 1, 1, 1, 1, 1, 0};
    TVen1* data = Show(std::move(records));
    // The transient is the fourth record, after three hourly RMS records, hence index 3.
    EXPECT_EQ(data->Cursors.TransientIndex, 3);
    // The box is unticked before the page switch, so the switch must turn every channel flag back
    // on and tick the box again.
    window.CheckCanal3->setChecked(false);
    data->HojaPestanyas->setCurrentIndex(kPageTransients);
    EXPECT_EQ(data->TransientChannelShown, (ChannelFlags{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(window.CheckCanal3->isChecked());
    EXPECT_TRUE(window.N31->isChecked());
    // The transient has no channel 8: its box cannot be ticked.
    EXPECT_FALSE(window.CheckCanal8->isEnabled());
    EXPECT_FALSE(window.CheckCanal8->isChecked());

    // SyncChannelChecks copies the flags onto the boxes: clearing flag 2 unticks the third
    // channel's box and its menu item.
    data->TransientChannelShown[2] = 0;
    data->SyncChannelChecks();
    EXPECT_FALSE(window.CheckCanal3->isChecked());
    EXPECT_FALSE(window.N31->isChecked());
    EXPECT_TRUE(window.CheckHandlersEnabled);

    // Without transients the page changes the toolbars and shows nothing.
    TVen1* plain = Show(HourlyRms(3));
    // The chart scroll bar is shown by hand so that the page change is seen hiding it.
    plain->BarraDesplGrafico->show();
    plain->HojaPestanyas->setCurrentIndex(kPageTransients);
    plain->CambioPaginaPestanyas();
    EXPECT_EQ(plain->TransientChannelShown, ChannelFlags{});
    EXPECT_EQ(plain->Cursors.TransientIndex, -1);
    EXPECT_TRUE(plain->BarraDesplGrafico->isHidden());
    EXPECT_FALSE(window.BotonZoomMas->isEnabled());
}

TEST_F(DataWindowTest, RecorderStatisticsOffersItsSecondInputOnTheFourthButton) {
    Configuration config;
    config.Tipo = '1';
    RecordList records;
    AddRms(records, kMay3, {0, 1});
    TVen1* data = Show(std::move(records), {}, config);
    data->HojaPestanyas->setCurrentIndex(kPageStatistics);
    // With Tipo '1' and RMS values on channels 0 and 1, the statistics page enables only the first
    // and the fourth channel buttons.
    EXPECT_TRUE(data->SelCanal[0]->isEnabled());
    EXPECT_FALSE(data->SelCanal[1]->isEnabled());
    EXPECT_FALSE(data->SelCanal[2]->isEnabled());
    EXPECT_TRUE(data->SelCanal[3]->isEnabled());
    EXPECT_TRUE(window.N21->isEnabled()); // the View item follows the channel itself
    EXPECT_FALSE(window.N41->isEnabled());
}

TEST_F(DataWindowTest, RmsChannelsMakeTheirStripsOnTheVoltagePage) {
    RecordList records;
    // The one record carries channels 0 and 5 and counts once under kCountMV and once under
    // kCountMA.
    AddRms(records, kMay3, {0, 5});
    TVen1* data = Show(std::move(records));
    EXPECT_EQ(data->TypeCounts[kCountMV], 1);
    EXPECT_EQ(data->TypeCounts[kCountMA], 1);
    const GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
    // Only channels 0 and 5 are created, shown and charted; the other six stay empty.
    for (int c = 0; c < 8; ++c) {
        const bool expected = c == 0 || c == 5;
        EXPECT_EQ(panel.Created[c], expected) << c;
        EXPECT_EQ(panel.Shown[c], expected) << c;
        EXPECT_EQ(panel.Charts[c] != nullptr, expected) << c;
    }
    EXPECT_TRUE(data->HojaTension->isAncestorOf(panel.Charts[5]));
    EXPECT_EQ(data->ChannelPresent, (ChannelFlags{1, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(data->StatisticsChannel, 0);
    EXPECT_TRUE(data->SelMedia->isChecked());
    // The menu item drops the folder from the title: /data/sample.qrn becomes sample.qrn.
    EXPECT_EQ(data->WindowMenuItem->text(), "sample.qrn");
}

TEST_F(DataWindowTest, ShowingPreparesProfileFrequencyPowerEnergyAndStatisticsPages) {
    Configuration config;
    config.Tipo = '1';
    config.Topol = 4;
    config.NomFa = 'E';
    config.Interval = 10 * kOneMinute;
    RecordList records;
    AddRms(records, kMay3, {2});
    auto& first = AddRecord<PerfilRMS>(records, kMay3 + 0.01);
    first.ProfilePresent[1] = first.ProfilePresent[2] = 1;
    AddRecord<PerfilRMS>(records, kMay3 + 0.02).ProfilePresent[5] = 1;
    AddRecord<Frecuencia>(records, kMay3 + 0.03);
    AddRecord<SequencePosAmp>(records, kMay3 + 0.04);
    AddRms<PActiva>(records, kMay3 + 0.05, {0});
    AddRms<EActiva>(records, kMay3 + 0.06, {0});

    // The window is built by hand instead of through Show, so that three frequency-page boxes can
    // be unticked with their signals blocked before ShowDataSet. The checks below then show which
    // boxes ShowDataSet ticks again from the records.
    TVen1* data = TVen1::CreateInArea(window.MdiArea);
    data->Records = std::move(records);
    data->Config = config;
    for (QCheckBox* box : {data->CheckFrecuencia, data->CheckDesequilibrio, data->CheckUnbApos}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    data->ShowDataSet();

    // The first profile's channels get strips; a later profile's channel only its events.
    const GraficosPanel& profiles = data->Panels[kPanelProfiles];
    // The first PerfilRMS comes right after the single RMS record, hence ProfileIndex 1.
    EXPECT_EQ(data->Cursors.ProfileIndex, 1);
    EXPECT_EQ(profiles.Created, (ChannelFlags{0, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(profiles.Shown, profiles.Created);
    ASSERT_NE(profiles.Charts[1], nullptr);
    EXPECT_TRUE(data->HojaPerfiles->isAncestorOf(profiles.Charts[1]));
    EXPECT_EQ(profiles.Charts[5], nullptr);
    // Event channels gather every profile's channels: 1 and 2 from the first profile and 5 from
    // the second.
    EXPECT_EQ(data->EventChannelShown, (ChannelFlags{0, 1, 1, 0, 0, 1, 0, 0}));

    const GraficosPanel& frequency = data->Panels[kPanelFrequency];
    for (int strip : {0, 1})
        EXPECT_TRUE(frequency.Created[strip] && frequency.Shown[strip] && frequency.Charts[strip])
            << strip;
    EXPECT_TRUE(data->CheckFrecuencia->isChecked());
    EXPECT_FALSE(data->CheckDesequilibrio->isChecked()); // no unbalance records
    EXPECT_TRUE(data->CheckUnbApos->isChecked());

    EXPECT_TRUE(window.Power1->isEnabled());
    // With only PActiva and EActiva records the three power-factor boxes stay unticked and
    // disabled.
    for (QCheckBox* box :
         {data->CheckFactorPotencia, data->CheckDFactorPotencia, data->CheckCosenoPhi}) {
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    // An Interval of 10 * kOneMinute shows as 10 minutes and 0 seconds in the energy aggregation
    // edits.
    EXPECT_EQ(data->MinAgregarE->text(), "10");
    EXPECT_EQ(data->SecAgregarE->text(), "0");

    // The only RMS record is on channel 2, so statistics start there; with this Topol and NomFa
    // the buttons read L12(V), L31(V) and N.
    EXPECT_EQ(data->StatisticsChannel, 2);
    EXPECT_EQ(data->SelCanal[0]->text(), "L12(V)");
    EXPECT_EQ(data->SelCanal[2]->text(), "L31(V)");
    EXPECT_EQ(data->SelCanal[3]->text(), "N");
}

TEST_F(DataWindowTest, LoggerPowerDataTakesAwayMaximumAndMinimum) {
    Configuration config;
    config.Tipo = 'F';
    RecordList records;
    AddRms<PActiva>(records, kMay3, {0});
    AddRms(records, kMay3 + 0.1, {0});
    // For Tipo 'F' with power records, the main window's Maximum and Minimum items and the
    // window's own selectors are all unticked and disabled.
    TVen1* data = Show(std::move(records), {}, config);
    EXPECT_FALSE(window.Maximum->isChecked());
    EXPECT_FALSE(window.Maximum->isEnabled());
    EXPECT_FALSE(window.Minimum->isChecked());
    EXPECT_FALSE(window.Minimum->isEnabled());
    EXPECT_EQ(data->ShowMax, 0);
    EXPECT_EQ(data->ShowMin, 0);
    EXPECT_FALSE(data->SelMaximo->isEnabled());
    EXPECT_FALSE(data->SelMinimo->isEnabled());
}

TEST_F(DataWindowTest, EventChannelsFromAFileOutsideTheEightAreIgnored) {
    RecordList records;
    AddRms(records, kMay3, {0});
    // Channels 250 and 8 both lie outside 0 to 7. The dip still counts under kCountD, but neither
    // record sets an event channel.
    AddRecord<Dip>(records, kMay3 + 0.1).Channel = 250;
    AddRecord<VRT>(records, kMay3 + 0.2).Channel = 8;
    TVen1* data = Show(std::move(records));
    EXPECT_EQ(data->TypeCounts[kCountD], 1);
    EXPECT_EQ(data->EventChannelShown, ChannelFlags{});
    // The dips page stays reachable although no event channel is set.
    data->HojaPestanyas->setCurrentIndex(kPageDips);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageDips);
}

TEST_F(DataWindowTest, WindowWithoutRecordsTakesItsTimeFromTheScreens) {
    BitmapList screens;
    AddScreen(screens, kMay3 + 0.25);
    AddScreen(screens, kMay4 + 0.5);
    TVen1* data = Show({}, std::move(screens));
    // With no records the window runs from the first screen's time to the last screen's time.
    EXPECT_DOUBLE_EQ(data->WindowStart, kMay3 + 0.25);
    EXPECT_DOUBLE_EQ(data->WindowEnd, kMay4 + 0.5);
    EXPECT_DOUBLE_EQ(data->WindowWidth, data->WindowEnd - data->WindowStart);
    // Without records the day selectors stay empty.
    EXPECT_EQ(window.SelectorDiaInic->count(), 0);
    EXPECT_EQ(data->Cursors.BitmapIndex, 0);
    // Time-window operations have nothing to work on and leave the window alone.
    data->ZoomInAllowed = 1;
    data->UpdateZoomAvailability();
    data->BarraDesplGraficoScroll(1000);
    data->SyncChartScrollBar();
    data->SyncGridScrollBar();
    EXPECT_EQ(data->ZoomInAllowed, 1);
    EXPECT_DOUBLE_EQ(data->WindowStart, kMay3 + 0.25);
}

TEST_F(DataWindowTest, FirstScreenIsShownOnTheScreensPage) {
    // A red 320 x 240 image, saved as BMP bytes, becomes the first screen's Data.
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    BitmapList screens;
    AddScreen(screens, kMay3);
    screens.back()->Data.assign(bmp.begin(), bmp.end());
    AddScreen(screens, kMay3 + 0.1); // no picture bytes at all
    TVen1* data = Show({}, std::move(screens));
    EXPECT_EQ(data->Cursors.BitmapIndex, 0);
    const QPixmap shown = data->BitmapPantalla->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.toImage().pixelColor(10, 10), QColor(Qt::red));
    // Showing the screen with no bytes clears the picture instead of keeping the earlier one.
    data->ShowScreenBitmap(*data->Bitmaps[1]);
    EXPECT_TRUE(data->BitmapPantalla->pixmap().isNull());
}

TEST_F(DataWindowTest, DaySelectorsListEachRunOfDaysAndFollowTheWindow) {
    RecordList records;
    AddRms(records, kMay3 + 0.2, {0});
    AddRms(records, kMay4 + 0.3, {0});
    AddRms(records, kMay3 + 0.9, {0}); // the instrument's clock went back
    TVen1* data = Show(std::move(records));
    QComboBox* from = window.SelectorDiaInic;
    QComboBox* to = window.SelectorDiaFin;
    // Three entries for three runs of days: May 3, May 4, then May 3 again after the clock went
    // back. A day that comes back is listed as a new run, not merged with the first.
    ASSERT_EQ(from->count(), 3);
    ASSERT_EQ(to->count(), 3);
    // Each entry holds the time of its run's first record, kMay4 + 0.3 for the second run.
    EXPECT_DOUBLE_EQ(from->itemData(1).toDouble(), kMay4 + 0.3);
    EXPECT_EQ(from->currentIndex(), 0);
    // A start of kMay4 + 0.5 selects run 1; an end past every listed day selects the last run,
    // index 2.
    data->WindowStart = kMay4 + 0.5;
    data->WindowEnd = kMay4 + 30; // after every listed day
    data->SyncDaySelectors();
    EXPECT_EQ(from->currentIndex(), 1);
    EXPECT_EQ(to->currentIndex(), 2);
}

TEST_F(DataWindowTest, ChartScrollBarMovesTheWindowOverTheRecording) {
    // 49 hourly records run from kMay3 to exactly kMay3 + 2.
    TVen1* data = Show(HourlyRms(49)); // two days
    data->WindowWidth = 0.5;
    // Both scroll checks agree on one scale, 0.75 days of start per 250000. So 500000 gives a
    // start of kMay3 + 1.5 and, with width 0.5, an end at kMay3 + 2. The first record in that
    // window is hour 36, on the second day.
    data->BarraDesplGraficoScroll(500000);
    EXPECT_NEAR(data->WindowEnd, kMay3 + 2.0, 1e-9);
    EXPECT_NEAR(data->WindowEnd - data->WindowStart, 0.5, 1e-9);
    EXPECT_EQ(data->BarraDesplGrafico->value(), 500000);
    EXPECT_EQ(data->BarraRejilla->value(), 36); // first record of the window, 1.5 days in
    EXPECT_EQ(window.SelectorDiaInic->currentIndex(), 1);
    // A value of 0 puts the start back at the first record.
    data->BarraDesplGraficoScroll(0);
    EXPECT_DOUBLE_EQ(data->WindowStart, kMay3);
    // Setting the start by hand and syncing maps it back onto the bar: 0.75 days gives 250000.
    data->WindowStart = kMay3 + 0.75;
    data->SyncChartScrollBar();
    EXPECT_EQ(data->BarraDesplGrafico->value(), 250000);
}

TEST_F(DataWindowTest, ZoomAvailabilitySetsTheMainWindowControls) {
    TVen1* data = Show(HourlyRms(25));
    data->UpdateZoomAvailability(); // whole recording shown
    EXPECT_TRUE(data->ZoomInAllowed);
    EXPECT_FALSE(data->ZoomOutAllowed);
    EXPECT_TRUE(window.BotonZoomMas->isEnabled());
    EXPECT_FALSE(window.BotonZoomMenos->isEnabled());
    EXPECT_FALSE(window.ZoomOut2->isEnabled());
    // A quarter-day width is narrower than the recording, so zoom out opens. ZoomInAllowed was
    // cleared by hand first.
    data->WindowWidth = 0.25;
    data->ZoomInAllowed = 0;
    data->UpdateZoomAvailability();
    EXPECT_TRUE(data->ZoomOutAllowed);
    EXPECT_TRUE(window.Zoomout1->isEnabled());
    EXPECT_FALSE(data->ZoomInAllowed); // zoom in keeps its state
    EXPECT_FALSE(window.BotonZoomMas->isEnabled());
}

TEST_F(DataWindowTest, PageSwitchSetsTheMainWindowControls) {
    RecordList records = HourlyRms(25);
    TVen1* data = Show(std::move(records));
    data->ZoomInAllowed = 1;
    data->ZoomOutAllowed = 0;

    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    EXPECT_TRUE(data->BarraDesplGrafico->isVisible());
    EXPECT_TRUE(window.BarraGraficos->isVisible());
    EXPECT_TRUE(window.BarraCanales->isVisible());
    EXPECT_TRUE(window.BarraCanales->isEnabled());
    EXPECT_TRUE(window.BotonZoomMas->isEnabled());
    EXPECT_FALSE(window.BotonZoomMenos->isEnabled());
    EXPECT_TRUE(window.Average->isEnabled());
    EXPECT_TRUE(window.CheckCanal1->isEnabled());
    EXPECT_TRUE(window.CheckCanal1->isChecked());
    EXPECT_FALSE(window.CheckCanal2->isEnabled());
    EXPECT_TRUE(window.CheckHandlersEnabled);
    // On a chart page the page control leaves 14 pixels at the bottom for the chart scroll bar; on
    // statistics it takes the full height.
    EXPECT_EQ(data->HojaPestanyas->height(), data->height() - 14);

    data->HojaPestanyas->setCurrentIndex(kPageStatistics);
    EXPECT_FALSE(data->BarraDesplGrafico->isVisible());
    EXPECT_FALSE(window.BarraGraficos->isVisible());
    EXPECT_FALSE(window.BarraCanales->isVisible());
    EXPECT_TRUE(window.BotonZoomMas->isEnabled());
    EXPECT_TRUE(window.Zoomin1->isEnabled());
    EXPECT_FALSE(window.ZoomIn2->isEnabled());
    EXPECT_FALSE(window.Zoomout1->isEnabled());
    EXPECT_TRUE(data->SelCanal[0]->isEnabled());
    EXPECT_FALSE(data->SelCanal[1]->isEnabled());
    EXPECT_EQ(data->HojaPestanyas->height(), data->height());

    // On the spreadsheet both zoom buttons and the zoom-in menu items are disabled.
    data->HojaPestanyas->setCurrentIndex(kPageSpreadsheet);
    for (QWidget* zoom :
         {static_cast<QWidget*>(window.BotonZoomMas), static_cast<QWidget*>(window.BotonZoomMenos)})
        EXPECT_FALSE(zoom->isEnabled());
    EXPECT_FALSE(window.Zoomin1->isEnabled());
    EXPECT_FALSE(window.ZoomIn2->isEnabled());

    data->HojaPestanyas->setCurrentIndex(kPageSummary);
    EXPECT_FALSE(data->BarraDesplGrafico->isVisible());
    EXPECT_FALSE(window.BarraCanales->isVisible());
}

TEST_F(DataWindowTest, SpreadsheetScrollRangeIsRecordsMinusVisibleRowsPerWindow) {
    TVen1* big = Show(HourlyRms(100));
    big->HojaPestanyas->setCurrentIndex(kPageSpreadsheet);
    QCoreApplication::processEvents();
    // GridVisibleRows depends on the table's height after layout, hence processEvents before it is
    // read.
    const int visible = big->GridVisibleRows();
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, 100);
    // The maximum counts the rows that do not fit: 100 records minus the rows visible.
    EXPECT_EQ(big->BarraRejilla->maximum(), 100 - visible);
    EXPECT_EQ(big->GridRowsSeen, visible);

    // visible + 3 records leave exactly three rows to scroll.
    TVen1* small = Show(HourlyRms(visible + 3));
    small->HojaPestanyas->setCurrentIndex(kPageSpreadsheet);
    QCoreApplication::processEvents();
    EXPECT_EQ(small->BarraRejilla->maximum(), 3);
    QCoreApplication::processEvents();
    // Showing the small window leaves the big window's range at its own count.
    EXPECT_EQ(big->BarraRejilla->maximum(), 100 - big->GridVisibleRows());
}

TEST_F(DataWindowTest, PageControlWidthFollowsTheWindow) {
    // Made without CreateInArea and owned by the unique_ptr, so the test controls its size
    // directly.
    auto data = std::make_unique<TVen1>();
    data->Records = HourlyRms(5);
    data->resize(500, 400);
    data->show();
    QCoreApplication::processEvents();
    // Called by hand at 500 wide, the page control comes out 520 and the histogram 360, 160 less.
    // After the resize to 800 the two become 800 and 640 with no call, so resizing runs the
    // adjustment itself.
    data->AjustaTamanoHojaP();
    EXPECT_EQ(data->HojaPestanyas->width(), 520);
    EXPECT_EQ(data->Histograma->width(), 360);
    data->resize(800, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(data->HojaPestanyas->width(), 800);
    EXPECT_EQ(data->Histograma->width(), 640);
    // The chart scroll bar spans the full width along the bottom 14 pixels: 386 = 400 - 14.
    EXPECT_EQ(data->BarraDesplGrafico->geometry(), QRect(0, 386, 800, 14));
}

TEST_F(DataWindowTest, SummaryPageIsFilledAndItsEditsMarkTheDataSetModified) {
    Configuration config;
    config.Tipo = '3';
    config.Topol = 5;
    config.Client = "ACME";
    config.Location = "Substation 4";
    config.Notes = {"one", "two", "three"};
    TVen1* data = Show(HourlyRms(3), {}, config);
    // Column 2 of the summary table names the model from Tipo '3' and the mode from Topol 5.
    EXPECT_EQ(data->RejillaSumario->item(0, 2)->text(), "ZARBO 718");
    EXPECT_EQ(data->RejillaSumario->item(1, 2)->text(), "Single phase without neutral mode");
    EXPECT_EQ(data->RejillaSumario->item(3, 1)->text(), "6");
    EXPECT_EQ(data->Cliente->text(), "ACME");
    EXPECT_EQ(data->LugarMedida->text(), "Substation 4");
    EXPECT_EQ(data->Memo->toPlainText(), "one\ntwo\nthree");
    EXPECT_EQ(data->Modified, 0); // the filling itself changes nothing

    // Each edit writes straight into Config and sets Modified.
    data->Cliente->setText("ACMEx");
    EXPECT_EQ(data->Modified, 1);
    EXPECT_EQ(data->Config.Client, "ACMEx");
    data->Cliente->setText("ACME");
    EXPECT_EQ(data->Modified, 1); // retyping the earlier text does not clear the mark

    // A change in the notes marks the data set at once; the notes follow when they are needed.
    data->Modified = 0;
    // Modified is cleared by hand first, so this 1 comes from the notes edit alone. Config.Notes
    // changes only at MemoExit, split at line breaks into one string per line.
    data->Memo->setPlainText("one\nthree");
    EXPECT_EQ(data->Modified, 1);
    data->MemoExit();
    EXPECT_EQ(data->Config.Notes, (std::vector<std::string>{"one", "three"}));
}

// In a window smaller than the Summary page's controls (one the user made small) the
// page scrolls, so the texts, the notes and the whole table can be reached.
TEST_F(DataWindowTest, SummaryPageScrollsInASmallWindow) {
    Configuration config;
    config.Tipo = '3';
    config.Notes = {"one", "two"};
    TVen1* data = Show(HourlyRms(3), {}, config);
    data->parentWidget()->showNormal();
    // At 600 x 386 the window is smaller than the Summary controls, so the page has to scroll.
    data->parentWidget()->resize(600, 386);
    data->HojaPestanyas->setCurrentIndex(kPageSummary);
    QCoreApplication::processEvents();
    auto* scroll = qobject_cast<QScrollArea*>(data->PageSheet(kPageSummary));
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(scroll->widget(), data->Summary);
    const QRect viewport = scroll->viewport()->rect();
    // Each control is scrolled to with no margin and must then overlap the viewport.
    for (QWidget* control : std::initializer_list<QWidget*>{data->LugarMedida, data->Cliente,
                                                            data->Memo, data->RejillaSumario}) {
        scroll->ensureWidgetVisible(control, 0, 0);
        QCoreApplication::processEvents();
        const QRect shown(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(viewport.intersects(shown)) << control->objectName().toStdString();
    }
    // The far corner of the page can be scrolled to.
    EXPECT_GE(scroll->horizontalScrollBar()->maximum() + viewport.width(),
              data->Cliente->geometry().right());
    // The range plus the viewport must reach the table's bottom edge, just as the horizontal range
    // must reach the client edit's right edge.
    EXPECT_GE(scroll->verticalScrollBar()->maximum() + viewport.height(),
              data->RejillaSumario->geometry().bottom());
    // The table's own rows scroll when it is shorter than they are.
    const int rows_shown = data->RejillaSumario->viewport()->height() / 18;
    EXPECT_EQ(data->RejillaSumario->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_LT(rows_shown, data->RejillaSumario->rowCount());
}

// Data windows carry the program's picture in their title bars, as the main window does.
TEST_F(DataWindowTest, DataWindowsShowTheProgramsIcon) {
    TVen1* data = Show(HourlyRms(3));
    const QIcon icon = data->parentWidget()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The icons are compared as 16-pixel images, against both the main window's icon and
    // ProgramIcon.
    EXPECT_EQ(icon.pixmap(16).toImage(), window.windowIcon().pixmap(16).toImage());
    EXPECT_EQ(icon.pixmap(16).toImage(), ProgramIcon().pixmap(16).toImage());
}

TEST_F(DataWindowTest, SummaryOfADataSetWithoutRecordsShowsOnlyTheModel) {
    Configuration config;
    config.Tipo = '1';
    BitmapList screens;
    AddScreen(screens, kMay3);
    TVen1* data = Show({}, std::move(screens), config);
    // Without records only the model cell is filled; the other cells have no item at all, so
    // item() returns nullptr.
    EXPECT_EQ(data->RejillaSumario->item(0, 2)->text(), "ZARBO KQ6480");
    EXPECT_EQ(data->RejillaSumario->item(0, 0), nullptr);
    EXPECT_EQ(data->RejillaSumario->item(1, 2), nullptr);
}

class DataWindowCloseTest : public DataWindowTest {
protected:
    // Titled "Recorded data1" with Modified set, so a close must ask first.
    TVen1* ShowModified() {
        TVen1* data = Show(HourlyRms(3), {}, {}, "Recorded data1");
        data->Modified = 1;
        return data;
    }
    // Returns whether the frame was destroyed. The close is followed by delivery of the deferred
    // deletes, and the QPointer goes null only if the frame was deleted; a refused close leaves it
    // alive.
    static bool Close(TVen1* data) {
        QPointer<QWidget> frame = data->parentWidget();
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame.isNull();
    }
    // The tests' save targets live in this folder, which is removed with the fixture.
    QTemporaryDir dir_;
};

TEST_F(DataWindowCloseTest, UnmodifiedWindowClosesWithoutAsking) {
    // Made before the window and given no script, so any prompt the close raised would fail the
    // test.
    ScriptedPrompts prompts;
    TVen1* data = Show(HourlyRms(3));
    EXPECT_TRUE(Close(data));
    EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(DataWindowCloseTest, CancelAndNo) {
    ScriptedPrompts prompts;
    TVen1* data = ShowModified();
    // Cancel keeps the window; the recorded prompt offers Yes, No and Cancel in that order.
    prompts.ExpectMessage(PromptButton::Cancel);
    EXPECT_FALSE(Close(data));
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text, "Save changes to Recorded data1?");
    EXPECT_EQ(
        prompts.prompts[0].buttons,
        (std::vector<PromptButton>{PromptButton::Yes, PromptButton::No, PromptButton::Cancel}));
    // No closes the window without saving.
    prompts.ExpectMessage(PromptButton::No);
    EXPECT_TRUE(Close(data));
}

TEST_F(DataWindowCloseTest, YesWithACancelledOrForeignNameKeepsTheWindow) {
    ScriptedPrompts prompts;
    TVen1* data = ShowModified();
    prompts.ExpectMessage(PromptButton::Yes);
    // A nullopt name is a cancelled save dialog, and the window stays open.
    prompts.ExpectSaveFile(std::nullopt);
    EXPECT_FALSE(Close(data));
    const QString text_name = dir_.filePath("data.txt");
    prompts.ExpectMessage(PromptButton::Yes);
    // A .txt name is refused: nothing is written, and the data set stays modified under its old
    // title.
    prompts.ExpectSaveFile(text_name);
    EXPECT_FALSE(Close(data));
    EXPECT_FALSE(QFile::exists(text_name));
    EXPECT_EQ(data->Modified, 1);
    EXPECT_EQ(data->windowTitle(), "Recorded data1");
}

TEST_F(DataWindowCloseTest, YesSavesKeepsTheWindowOpenAndTheNextCloseIsSilent) {
    ScriptedPrompts prompts;
    TVen1* data = ShowModified();
    const QString path = dir_.filePath("saved.QRN");
    prompts.ExpectMessage(PromptButton::Yes);
    // Saving on Yes clears Modified and retitles the window with the path, yet this close still
    // returns false.
    prompts.ExpectSaveFile(path);
    EXPECT_FALSE(Close(data));
    EXPECT_EQ(data->Modified, 0);
    EXPECT_EQ(data->windowTitle(), path);
    DataSet saved;
    // The saved file reads back with its three records.
    EXPECT_EQ(ReadRecording(path, saved), DataFileStatus::Opened);
    EXPECT_EQ(saved.Records.size(), 3u);
    // The second close asks nothing, so only the first two prompts are recorded.
    EXPECT_TRUE(Close(data));
    EXPECT_EQ(prompts.prompts.size(), 2u);
}

// Notes typed and never left are taken into the data set when it is saved.
TEST_F(DataWindowCloseTest, NotesTypedBeforeTheSaveAreSaved) {
    ScriptedPrompts prompts;
    TVen1* data = Show(HourlyRms(3));
    // Setting the notes marks Modified without MemoExit being called, and the save still takes the
    // new lines in.
    data->Memo->setPlainText("first\nsecond");
    EXPECT_EQ(data->Modified, 1);
    const QString path = dir_.filePath("notes.qrn");
    prompts.ExpectMessage(PromptButton::Yes);
    prompts.ExpectSaveFile(path);
    EXPECT_FALSE(Close(data));
    DataSet saved;
    ASSERT_EQ(ReadRecording(path, saved), DataFileStatus::Opened);
    EXPECT_EQ(saved.Header.Notes, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Close(data));
}

TEST_F(DataWindowCloseTest, FailedSaveSaysSoAndKeepsTheChanges) {
    ScriptedPrompts prompts;
    TVen1* data = ShowModified();
    // The folder does not exist, so the save fails; a third prompt, answered Ok, reports the
    // failure and names the path.
    const QString path = dir_.filePath("missing-folder/saved.qrn");
    prompts.ExpectMessage(PromptButton::Yes);
    prompts.ExpectSaveFile(path);
    prompts.ExpectMessage(PromptButton::Ok);
    EXPECT_FALSE(Close(data));
    ASSERT_EQ(prompts.prompts.size(), 3u);
    EXPECT_TRUE(prompts.prompts[2].text.contains(path));
    EXPECT_EQ(data->Modified, 1);
    EXPECT_EQ(data->windowTitle(), "Recorded data1");
}

TEST_F(DataWindowCloseTest, EveryRecordAndScreenIsReleasedOnClose) {
    RecordList records;
    for (int i = 0; i < 5; ++i)
        AddRms<CountedRms>(records, kMay3 + i / 24.0, {0});
    BitmapList screens;
    for (int i = 0; i < 3; ++i) {
        screens.push_back(std::make_unique<CountedScreen>());
        screens.back()->Time = kMay3;
    }
    TVen1* data = Show(std::move(records), std::move(screens));
    EXPECT_EQ(CountedRms::alive, 5);
    EXPECT_EQ(CountedScreen::alive, 3);
    // Watches the data window itself, which must be deleted along with its frame.
    QPointer<TVen1> alive = data;
    EXPECT_TRUE(Close(data));
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(CountedRms::alive, 0);
    EXPECT_EQ(CountedScreen::alive, 0);
    // The main window no longer lists any data window.
    EXPECT_TRUE(window.DataWindows().isEmpty());
}

} // namespace
} // namespace senvora
