// A data window restored, maximised again, tiled: whichever state it is in, it shows its page at
// a usable size, and the main window keeps the toolbars and menus of its window and page.
#include "model/data_file.h"
#include "platform/settings.h"
#include "presentation/cascade_places.h"
#include "tests/support/no_serial_devices.h"
#include "tests/ui/main_window/chart_page_walk.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "tests/ui/main_window/tab_reach.h"
#include "tools/sample_recording.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <functional>

namespace senvora {
namespace {

// A plot lower than this is squeezed to nothing: no trace or tick label in it can be made out.
constexpr int kLeastPlot = 24;

// The main window as the program starts it: the file named on the command line opens while the
// main window is still hidden, and the window shows afterwards.
class WindowStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        VP = &window;
        window.resize(1100, 750);
        OpenCommandLineFile(&window, {sample});
        window.show();
        // Active, so that the keyboard focus can be followed.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        data = window.ActiveDataWindow();
        ASSERT_NE(data, nullptr);
        ShowPage(data, kPageVoltageAmps);
    }
    void TearDown() override {
        window.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VP = nullptr;
    }

    static void ShowPage(TVen1* window, int page) {
        window->HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }

    static QMdiSubWindow* FrameOf(const TVen1* window) {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }

    TVen1* Open() {
        OpenCommandLineFile(&window, {sample});
        QCoreApplication::processEvents();
        return window.ActiveDataWindow();
    }

    // The window is at least its least size and lies whole inside the area; its Voltage and Amps
    // strips fill the page under the page's row of controls, each with a plot of some height.
    void ExpectUsable(const TVen1* shown, const char* state) {
        const QMdiSubWindow* frame = FrameOf(shown);
        EXPECT_GE(shown->width(), TVen1::kLeastPageWidth) << state;
        EXPECT_GE(shown->height(), TVen1::kLeastPageHeight) << state;
        EXPECT_TRUE(window.MdiArea->viewport()->rect().contains(frame->geometry()))
            << state << ": the area is " << window.MdiArea->viewport()->width() << " x "
            << window.MdiArea->viewport()->height();
        const GraficosPanel& panel = shown->Panels[kPanelVoltageAmps];
        ASSERT_GT(panel.ShownCount(), 0) << state;
        int strips_height = 0;
        for (int strip = 0; strip < kStrips; ++strip)
            if (panel.ShownStrip(strip)) {
                EXPECT_TRUE(panel.Charts[strip]->isVisible()) << state << ", strip " << strip;
                EXPECT_GE(panel.Charts[strip]->axisRect()->height(), kLeastPlot)
                    << state << ", strip " << strip;
                strips_height += panel.Charts[strip]->height();
            }
        EXPECT_GE(strips_height, shown->PageSheet(kPageVoltageAmps)->height() / 2) << state;
    }

    // Every window's row of tabs brings each of its shown pages within reach; the window that
    // was active is active again afterwards.
    void ExpectTabsReachable(const char* state) {
        QMdiSubWindow* active = window.MdiArea->activeSubWindow();
        QStringList faults;
        for (TVen1* shown : window.DataWindows())
            faults << TabReachFaults(
                *shown->HojaPestanyas,
                QStringLiteral("%1, window %2")
                    .arg(QLatin1String(state))
                    .arg(window.MdiArea->subWindowList().indexOf(FrameOf(shown))));
        window.MdiArea->setActiveSubWindow(active);
        QCoreApplication::processEvents();
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }

    // The places, in the area's viewport, of the window's title bar buttons: minimise,
    // maximise and close.
    static QList<QRect> TitleButtons(const QMdiSubWindow* frame) {
        QStyleOptionTitleBar title;
        title.initFrom(frame);
        title.rect = QRect(0, 0, frame->width(),
                           frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame));
        title.titleBarFlags = frame->windowFlags();
        title.titleBarState = frame->windowState();
        title.subControls = QStyle::SC_All;
        QList<QRect> places;
        for (const QStyle::SubControl button :
             {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton,
              QStyle::SC_TitleBarCloseButton})
            places << frame->style()
                          ->subControlRect(QStyle::CC_TitleBar, &title, button, frame)
                          .translated(frame->pos());
        return places;
    }

    // The places, in the area's viewport, of the arrows of the window's tab row.
    static QList<QRect> TabArrows(const QMdiSubWindow* frame) {
        const TabRowSight row(*frame->findChild<QTabWidget*>());
        QList<QRect> places;
        for (const QToolButton* arrow : {row.Left(), row.Right()})
            if (arrow != nullptr)
                places << QRect(arrow->mapTo(frame, QPoint(0, 0)) + frame->pos(), arrow->size());
        return places;
    }

    // Says where a button at `place` is out of the mouse's reach: outside the area's viewport
    // (the area has no scroll bars), or, when `uncovered`, under another window.
    QStringList OutOfReach(const QMdiSubWindow* frame, const QRect& place, bool uncovered) const {
        const QWidget* viewport = window.MdiArea->viewport();
        const QString where = QStringLiteral("a button at %1,%2 of the window at %3,%4")
                                  .arg(place.x())
                                  .arg(place.y())
                                  .arg(frame->x())
                                  .arg(frame->y());
        if (!place.isValid())
            return {QStringLiteral("a button without a place")};
        if (!viewport->rect().contains(place))
            return {QStringLiteral("%1 is outside the area of %2 x %3")
                        .arg(where)
                        .arg(viewport->width())
                        .arg(viewport->height())};
        const QWidget* under_mouse = viewport->childAt(place.center());
        if (uncovered && under_mouse != frame && !frame->isAncestorOf(under_mouse))
            return {where + QStringLiteral(" is under another window")};
        return {};
    }

    // Every window's title bar buttons are where the mouse reaches them, when `uncovered` with
    // no other window over them; the tab arrows of every window lie inside the area, and those of
    // the window in front are uncovered too.
    void ExpectButtonsWithinReach(const char* state, bool uncovered) {
        QStringList faults;
        for (const QMdiSubWindow* frame : window.MdiArea->subWindowList()) {
            const QList<QRect> buttons = TitleButtons(frame);
            const QList<QRect> arrows = TabArrows(frame);
            EXPECT_EQ(arrows.size(), 2) << state << ": the tab row needs its arrows";
            for (const QRect& place : buttons)
                faults << OutOfReach(frame, place, uncovered);
            for (const QRect& place : arrows)
                faults << OutOfReach(frame, place, frame == window.MdiArea->activeSubWindow());
        }
        EXPECT_TRUE(faults.isEmpty()) << state << ":\n" << faults.join('\n').toStdString();
    }

    // What the main window's toolbars and menus show: each bar's visibility, each control's
    // and each named item's enabled and ticked state.
    QStringList Controls() const {
        QStringList states;
        for (const QToolBar* bar : window.findChildren<QToolBar*>())
            states << bar->objectName() + (bar->isVisible() ? " shown" : " hidden");
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (!button->objectName().isEmpty() && !button->objectName().startsWith("qt_"))
                states << QString("%1 %2 %3")
                              .arg(button->objectName())
                              .arg(button->isEnabled())
                              .arg(button->isChecked());
        for (const QComboBox* box : window.findChildren<QComboBox*>())
            states << box->objectName() + " " + box->currentText();
        for (const QAction* item : window.findChildren<QAction*>())
            if (!item->objectName().isEmpty() && !item->objectName().startsWith("qt_"))
                states << QString("%1 %2 %3")
                              .arg(item->objectName())
                              .arg(item->isEnabled())
                              .arg(item->isChecked());
        return states;
    }

    // The page as drawn: its index, the time window and each strip's place and visibility.
    QStringList Page(const TVen1* shown) const {
        QStringList states{QString::number(shown->HojaPestanyas->currentIndex()),
                           QString::number(shown->WindowStart, 'f', 8),
                           QString::number(shown->WindowEnd, 'f', 8)};
        const GraficosPanel& panel = shown->Panels[kPanelVoltageAmps];
        for (int strip = 0; strip < kStrips; ++strip)
            if (panel.Charts[strip] != nullptr) {
                const QRect place = panel.Charts[strip]->geometry();
                states << QString("%1 %2 %3,%4 %5x%6")
                              .arg(strip)
                              .arg(panel.Charts[strip]->isVisible())
                              .arg(place.x())
                              .arg(place.y())
                              .arg(place.width())
                              .arg(place.height());
            }
        return states;
    }

    const QString sample = QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn";
    NoSerialDevices devices;
    TVP window{devices, [](int) {}};
    TVen1* data = nullptr;
};

// Restore, at the size the main window was started with and at its least size: the window
// takes its place of a cascade and shows its page, never shrinking to its title bar.
TEST_F(WindowStatesTest, RestoredFromMaximisedTheWindowTakesItsCascadePlaceAndShowsItsPage) {
    QMdiSubWindow* frame = FrameOf(data);
    ASSERT_TRUE(frame->isMaximized());
    frame->showNormal();
    QCoreApplication::processEvents();
    // The first place of a cascade; the area may have grown by the pixel or two that the
    // maximised window's buttons took from it.
    const QRect place = CascadePlace(window.MdiArea->viewport()->size(), 0, 0);
    EXPECT_EQ(frame->pos(), place.topLeft());
    EXPECT_NEAR(frame->width(), place.width(), 2);
    EXPECT_NEAR(frame->height(), place.height(), 2);
    ExpectUsable(data, "restored");
    ExpectTabsReachable("restored");

    // The narrowest main window: maximised, then restored again, the window still shows its
    // page, even where the area is smaller than a cascade's least size.
    frame->showMaximized();
    window.resize(window.minimumSizeHint());
    QCoreApplication::processEvents();
    ExpectUsable(data, "maximised in the least main window");
    ExpectTabsReachable("maximised in the least main window");
    frame->showNormal();
    QCoreApplication::processEvents();
    ExpectUsable(data, "restored in the least main window");
    ExpectTabsReachable("restored in the least main window");
}

// Maximise, restore and maximise again, and cascade from the Windows menu (which the keyboard
// reaches): the page is drawn as it was, the keyboard focus stays where it was, and the main
// window shows the same toolbars and menus throughout.
TEST_F(WindowStatesTest, MaximiseRestoreMaximiseLeavesThePageAndTheControlsAsTheyWere) {
    QMdiSubWindow* frame = FrameOf(data);
    data->ZoomTo(data->WindowStart, data->WindowStart + 1, 1, true);
    QCoreApplication::processEvents();
    const QStringList controls = Controls();
    const QStringList page = Page(data);
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_FALSE(controls.isEmpty());
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(data->isAncestorOf(focus));

    const struct {
        const char* state;
        std::function<void()> change;
    } steps[] = {
        {"restored", [frame] { frame->showNormal(); }},
        {"maximised again", [frame] { frame->showMaximized(); }},
        {"cascaded", [this] { window.Cascade1->trigger(); }},
    };
    for (const auto& step : steps) {
        step.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(Controls(), controls) << step.state;
        EXPECT_EQ(QApplication::focusWidget(), focus) << step.state;
    }
    frame->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(Page(data), page);
    ExpectTabsReachable("maximised again");
}

// Tile gives each window at least the size its pages need, each showing its page.
TEST_F(WindowStatesTest, TileGivesEachWindowAtLeastItsLeastSize) {
    QList<TVen1*> windows{data};
    for (int more = 0; more < 3; ++more) {
        TVen1* next = Open();
        ASSERT_NE(next, nullptr);
        ShowPage(next, kPageVoltageAmps);
        windows << next;
    }
    window.Tile1->trigger();
    QCoreApplication::processEvents();
    for (const TVen1* shown : windows) {
        EXPECT_FALSE(FrameOf(shown)->isMaximized());
        ExpectUsable(shown, "tiled");
    }
    ExpectTabsReachable("tiled");
}

// Tile and Cascade in a main window as narrow as it goes, and in a wide one narrowed afterwards:
// the main window keeps its size, and every window shows its page, with its buttons and tab
// arrows whole where the mouse reaches them.
TEST_F(WindowStatesTest, TileAndCascadeKeepTheMainWindowsSizeAndEveryWindowWithinReach) {
    const QSize wide = window.size();
    const QSize narrow(window.minimumSizeHint().width(), wide.height());
    const auto resize = [this](QSize size) {
        window.resize(size);
        QCoreApplication::processEvents();
    };
    // Narrowed with one window open, maximised, and the second file opened then: the least
    // area already holds a restored window, frame and all. (A window manager need not widen the
    // main window when the second opens, and then the restored windows would be cut.)
    resize(narrow);
    TVen1* second = Open();
    ASSERT_NE(second, nullptr);
    ShowPage(second, kPageVoltageAmps);
    ASSERT_EQ(window.size(), narrow);

    const struct {
        const char* state;
        std::function<void()> change;
        bool uncovered;
    } steps[] = {
        {"tiled in the narrowest main window", [this] { window.Tile1->trigger(); }, true},
        {"cascaded in the narrowest main window", [this] { window.Cascade1->trigger(); }, true},
        {"cascaded in a wide main window, then narrowed",
         [&] {
             resize(wide);
             window.Cascade1->trigger();
             resize(narrow);
         },
         true},
        {"tiled in a wide main window, then narrowed",
         [&] {
             resize(wide);
             window.Tile1->trigger();
             resize(narrow);
         },
         true},
        // The area is then no larger than one window: the windows lie over each other.
        {"tiled in the least main window",
         [&] {
             resize(window.minimumSizeHint());
             window.Tile1->trigger();
         },
         false},
    };
    for (const auto& step : steps) {
        step.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.width(), narrow.width()) << step.state;
        ExpectButtonsWithinReach(step.state, step.uncovered);
        for (const TVen1* shown : {data, second})
            ExpectUsable(shown, step.state);
        ExpectTabsReachable(step.state);
    }
}

// A month of 10-minute values without transients, screens or harmonic powers: its Transients,
// Screens and Power Harmonics pages are hidden, and so the last pages of its row.
QString HiddenLastPagesFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        sample::SampleRecording month = sample::MakeSampleRecording(28);
        std::erase_if(month.records, [](const auto& record) {
            return dynamic_cast<const Transitorio*>(record.get()) != nullptr ||
                   dynamic_cast<const EspectroW*>(record.get()) != nullptr ||
                   dynamic_cast<const DistorsionW*>(record.get()) != nullptr;
        });
        month.screens.clear();
        const QString file = dir.path() + "/month.qrn";
        return WriteRecording(file, month.records, month.screens, month.header) == SaveStatus::Saved
                   ? file
                   : QString();
    }();
    return path;
}

class HiddenLastPagesTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        ShownMainWindowTest::SetUp();
        file = HiddenLastPagesFile();
        ASSERT_FALSE(file.isEmpty()) << "the recording was not written";
    }

    // The recording opened in a main window of `width` x `height`, its window restored or
    // maximised, on `page`; null, with the test failed, where its last page is not hidden.
    TVen1* Open(int width, int height, bool restored, int page) {
        window.resize(width, height);
        QCoreApplication::processEvents();
        OpenCommandLineFile(&window, {file});
        QCoreApplication::processEvents();
        TVen1* data = window.ActiveDataWindow();
        if (data == nullptr) {
            ADD_FAILURE() << "no data window";
            return nullptr;
        }
        QTabWidget& tabs = *data->HojaPestanyas;
        EXPECT_FALSE(tabs.isTabVisible(kPagePowerHarmonics)) << "the last page hidden";
        if (restored)
            qobject_cast<QMdiSubWindow*>(data->parentWidget())->showNormal();
        tabs.setCurrentIndex(page);
        QCoreApplication::processEvents();
        return data;
    }

    void Resize(int width, int height) {
        window.resize(width, height);
        QCoreApplication::processEvents();
    }

    void CloseAll() {
        for (TVen1* data : window.DataWindows())
            data->Modified = 0;
        window.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString file;
};

// Opened wide on a page and narrowed to the least main window, and restored in a small main
// window on that page: every shown page's tab is brought into the row by its arrows and shows
// its page when clicked, after a widening and a narrowing again too.
TEST_F(HiddenLastPagesTest, EveryShownPageIsReachedFromTheTabRowAtEverySize) {
    for (const int page : {kPageVoltageAmps, kPageStatistics, kPageDips, kPageHarmonics}) {
        const QString name = QStringLiteral("on page %1").arg(page);
        if (TVen1* data = Open(1280, 900, false, page)) {
            // As narrow as the main window goes with a data window in it.
            Resize(1, 900);
            const int narrowest = window.width();
            QStringList faults =
                TabReachFaults(*data->HojaPestanyas,
                               QStringLiteral("maximised, narrowed to %1, ").arg(narrowest) + name);
            Resize(1280, 900);
            Resize(narrowest, 900);
            faults << TabReachFaults(*data->HojaPestanyas, "widened, narrowed again, " + name);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
        CloseAll();
        if (TVen1* data = Open(800, 560, true, page)) {
            QStringList faults =
                TabReachFaults(*data->HojaPestanyas, "restored in 800x560, " + name);
            Resize(1280, 900);
            Resize(800, 560);
            faults << TabReachFaults(*data->HojaPestanyas, "widened, back to 800x560, " + name);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
        CloseAll();
    }
}

// In the narrowest main window, wherever the arrows left the row, a page chosen from the View
// menu or as the next or previous page (by their keys) shows its tab in the row.
TEST_F(HiddenLastPagesTest, APageChosenFromTheMenuOrByKeyShowsItsTab) {
    TVen1* data = Open(1280, 900, false, kPageSummary);
    ASSERT_NE(data, nullptr);
    Resize(1, 900);
    QTabWidget& tabs = *data->HojaPestanyas;
    const struct {
        const char* name;
        bool right_end;
        std::function<void()> choose;
    } choices[] = {
        {"the previous page from the first", false, [&] { window.PreviousPage1->trigger(); }},
        {"Summary from the menu", true, [&] { window.Summary2->trigger(); }},
        {"Harmonics from the menu", false, [&] { window.SelectPageFromMenu(kPageHarmonics); }},
        {"the next page from Harmonics", false, [&] { window.NextPage1->trigger(); }},
    };
    QStringList faults;
    for (const auto& c : choices) {
        const int before = tabs.currentIndex();
        EXPECT_TRUE(ArrowToEnd(tabs, c.right_end)) << c.name;
        c.choose();
        QCoreApplication::processEvents();
        EXPECT_NE(tabs.currentIndex(), before) << c.name;
        faults << TabRowSight(tabs).CurrentFaults(QLatin1String(c.name));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Opened in each window state a user meets, the recording's every shown page is within reach.
TEST_F(HiddenLastPagesTest, EveryShownPageIsReachedInEveryWindowState) {
    for (const char* state : kWindowStates) {
        TVen1* data = OpenInState(window, state, file);
        ASSERT_NE(data, nullptr) << state;
        const QStringList faults = TabReachFaults(*data->HojaPestanyas, QLatin1String(state));
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        CloseAll();
    }
}

} // namespace
} // namespace senvora
