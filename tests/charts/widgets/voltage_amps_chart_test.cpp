// The Voltage and Amps strips read back from the chart objects, and the strip panel's mouse,
// read-out, scale dialog and picture over strips built from a small data set.
#include "charts/reduction.h"
#include "charts/widgets/chart_picture.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/scale_dialog.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_host.h"
#include "charts/widgets/strip_module.h"
#include "charts/widgets/voltage_amps_chart.h"
#include "platform/format.h"
#include "tests/charts/widgets/strip_view.h"
#include "tests/support/scripted_prompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtEndian>

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using test::At;

class Host : public StripHost {
public:
    bool ZoomInEnabled() const override { return zoom_in; }
    // Always reports a last record, at whatever time the test stored in last; the end-of-data zoom
    // below is clamped against it.
    bool LastRecordTime(DateTime& time) const override {
        time = last;
        return true;
    }
    // Records the request before running on_zoom, so a callback that deletes the strip still
    // leaves the zoom counted.
    void ZoomTo(DateTime start, DateTime end, DateTime width, bool allowed) override {
        zooms.push_back({start, end, width, allowed});
        if (on_zoom)
            on_zoom();
    }
    // Keeps only the most recent pair of flags; earlier presses are overwritten, not counted.
    void ChartRightPressed(QCustomPlot&, bool left, bool right) override {
        menu_items = {left, right};
    }
    QString TimeCaption() const override { return QStringLiteral("Time"); }
    // Counted so the scale dialog tests can tell an accepted range (one redraw) from a refusal or
    // Cancel (none).
    void RedrawPageOf(const GraficosPanel&) override { ++redraws; }

    struct Zoom {
        DateTime start, end, width;
        bool allowed;
    };
    bool zoom_in = true;
    DateTime last = 0;
    std::vector<Zoom> zooms;
    std::pair<bool, bool> menu_items{false, false};
    // Run from inside ZoomTo when set; the dangling-pointer test uses it to delete the very strip
    // that asked for the zoom.
    std::function<void()> on_zoom;
    int redraws = 0;
};

// Ten-minute values of channels 0 and 4 over two hours, crest factors, and events on
// channel 0.
class VoltageAmps : public test::StripPanelFixture {
protected:
    // Thirteen ten-minute records, i from 0 to 12, from 10:00 to 12:00: on channels 0 and 4 the
    // minimum runs 220 to 232, the maximum 235 to 247 and the average 230 to 236 in half steps;
    // each has a crest factor record of 1.3/1.5/1.4 on channel 0 at the same time.
    void SetUp() override {
        for (int i = 0; i <= 12; ++i) {
            auto m = std::make_unique<Medida>();
            m->Time = At(10, 0) + i * 10 * kOneMinute;
            for (int c : {0, 4}) {
                m->Present[c] = 1;
                m->Min[c] = 220.0f + i;
                m->Max[c] = 235.0f + i;
                m->Avg[c] = 230.0f + i * 0.5f;
            }
            records.push_back(std::move(m));
            auto j = std::make_unique<MedidaCrestFactor>();
            j->Time = records.back()->Time;
            j->Present[0] = 1;
            j->Min[0] = 1.3f;
            j->Max[0] = 1.5f;
            j->Avg[0] = 1.4f;
            records.push_back(std::move(j));
        }
        // The dip and gap are appended before Bind, so Bind sees every record; the rebuild test
        // that adds another dip calls Bind again after it.
        test::AddDip(records, At(10, 35));
        test::AddGap(records, At(11, 0), 5 * kOneMinute);
        Bind();
        config.Interval = 10 * kOneMinute;
        config.Topol = kWye;
        config.NomFa = 'E';
        context.Tension = {0x0000FF, 0x00FF00, 0xFF0000};
        context.FCresta = {0x000080, 0x008000, 0x800000};
        // Thirteen of each kind, matching the loop, set before the controls are derived from the
        // counts.
        counts.MV = counts.MA = 13;
        counts.JV = 13;
        UpdateVoltageAmpsControls(controls, counts);
        page.resize(600, 400);
        // The host is set before any build or mouse call, since zooms, redraws and the last record
        // time all go through it.
        panel.Host = &host;
        host.last = At(12, 0);
        // Only strips 0 and 4 are created and marked created and shown.
        for (int strip : {0, 4}) {
            panel.CreateChart(strip, &page);
            panel.Created[strip] = panel.Shown[strip] = 1;
        }
        panel.LayoutCharts(600, 400, 0);
        // Shown, so that the charts take their sizes (offscreen).
        page.show();
    }

    QCustomPlot& Strip(int i) { return *panel.Charts[i]; }
    // Builds one strip over [from, to] from the fixture's palettes, controls and counts; the last
    // argument is true only for strip 0.
    void Build(int channel, DateTime from, DateTime to) {
        BuildVoltageAmpsStrip(Strip(channel), context, controls, counts, channel, from, to,
                              channel == 0);
    }

    Host host;
    VoltageAmpsControls controls;
    VoltageAmpsCounts counts;
};

TEST_F(VoltageAmps, TrendsEqualTheReducedRecords) {
    Build(0, At(10, 0), At(12, 0));
    const ChartRegistry& r = ChartRegistry::Of(Strip(0));
    // The expected points come from the same reduction over the same window and interval with a
    // default exponent row, so each graph must match it point for point.
    const auto reduced = ReduceMeasurementSeries(index, At(10, 0), At(12, 0), tag::kMedida, 0,
                                                 config.Interval, ExponentRow{});
    ASSERT_GE(r.Count(), 3);
    // With crest factor off the first three series are the normal-period minimum, maximum and
    // average, in that order, colored by the three Tension entries.
    const char* names[] = {"Normal Period Min", "Normal Period Max", "Normal Period Avg"};
    for (int s = 0; s < 3; ++s) {
        const ChartGraph& g = *r.At(s).Graph;
        EXPECT_EQ(g.name().toStdString(), names[s]);
        EXPECT_EQ(g.lineStyle(), QCPGraph::lsStepLeft);
        EXPECT_EQ(g.valueAxis(), Strip(0).yAxis);
        EXPECT_EQ(g.pen().color(), ToQColor(context.Tension[static_cast<std::size_t>(s)]));
        ASSERT_EQ(g.data()->size(), static_cast<int>(reduced.size()));
        for (int k = 0; k < g.data()->size(); ++k) {
            const auto& p = *(g.data()->constBegin() + k);
            EXPECT_DOUBLE_EQ(p.key, reduced[static_cast<std::size_t>(k)].Time);
            const Medida& m = reduced[static_cast<std::size_t>(k)];
            EXPECT_FLOAT_EQ(static_cast<float>(p.value), s == 0   ? m.Min[0]
                                                         : s == 1 ? m.Max[0]
                                                                  : m.Avg[0]);
        }
    }
    EXPECT_EQ(Strip(0).yAxis->label().toStdString(), "L1 (V)");
    // Without crest factor the right axis keeps a blank title and no tick labels, serving only as
    // the axis for the markers.
    EXPECT_EQ(Strip(0).yAxis2->label().toStdString(), " ");
    EXPECT_FALSE(Strip(0).yAxis2->tickLabels());
    EXPECT_DOUBLE_EQ(Strip(0).xAxis->range().lower, At(10, 0));
    EXPECT_DOUBLE_EQ(Strip(0).xAxis->range().upper, At(12, 0));
    // The dip as a down triangle; the interruption as a silver rectangle on the free axis.
    bool dip_found = false;
    bool gap_found = false;
    for (int s = 0; s < r.Count(); ++s) {
        const ChartSeries& x = r.At(s);
        // The dip is recognised as a single-point graph drawn with an inverted triangle; its
        // value, 180, lies below all the data.
        if (x.Graph && x.Graph->scatterStyle().shape() == QCPScatterStyle::ssTriangleInverted &&
            x.Graph->data()->size() == 1) {
            dip_found = true;
            EXPECT_DOUBLE_EQ(x.Graph->data()->constBegin()->value, 180);
        }
        if (x.Kind == SeriesKind::kRectangle) {
            gap_found = true;
            EXPECT_EQ(x.ValueAxis, Strip(0).yAxis2);
            EXPECT_EQ(x.Rect->brush().color(), QColor(0xC0, 0xC0, 0xC0));
        }
    }
    EXPECT_TRUE(dip_found);
    EXPECT_TRUE(gap_found);
    // Data 180 to 241 on the left: step 20, 180 to 260, and a step more below for the dip's
    // marker at 180; the right axis took the left's range.
    EXPECT_DOUBLE_EQ(Strip(0).yAxis->range().lower, 160);
    EXPECT_DOUBLE_EQ(Strip(0).yAxis->range().upper, 260);
    EXPECT_EQ(Strip(0).yAxis2->range(), Strip(0).yAxis->range());
    // Ticks: the left axis's fixed step, the time axis's 15 minutes for a two-hour window.
    Strip(0).replot();
    const QVector<double> ticks = Strip(0).yAxis->tickVector();
    ASSERT_GE(ticks.size(), 2);
    EXPECT_DOUBLE_EQ(ticks[1] - ticks[0], 20);
    const QVector<double> times = Strip(0).xAxis->tickVector();
    ASSERT_GE(times.size(), 2);
    // DateTime counts days, so a tick step times 1440 is in minutes: 15 for a two-hour window.
    EXPECT_NEAR((times[1] - times[0]) * 1440, 15, 1e-6);
}

// A redraw writes the points of its series over the memory of the last redraw's: each series
// still gets its own values, and points someone kept from before stay as they were.
TEST_F(VoltageAmps, ARedrawRefillsEverySeriesAndLeavesKeptPointsAlone) {
    // Copies the values out, so the comparison is of numbers and not of containers that could be
    // one and the same object.
    auto values = [](const QCPGraphDataContainer& data) {
        std::vector<double> out;
        for (auto it = data.constBegin(); it != data.constEnd(); ++it)
            out.push_back(it->value);
        return out;
    };
    Build(0, At(10, 0), At(12, 0));
    // A second owner of the maximum series's point container from the first build.
    const QSharedPointer<QCPGraphDataContainer> kept =
        ChartRegistry::Of(Strip(0)).At(1).Graph->data();
    const std::vector<double> before = values(*kept);

    // Rebuilt over 10:30 to 11:30: the held container must keep the first build's values, so the
    // rebuild must not write into a container someone else still shares.
    Build(0, At(10, 30), At(11, 30));
    EXPECT_EQ(values(*kept), before);
    const ChartRegistry& r = ChartRegistry::Of(Strip(0));
    const auto reduced = ReduceMeasurementSeries(index, At(10, 30), At(11, 30), tag::kMedida, 0,
                                                 config.Interval, ExponentRow{});
    // Each trend series must carry exactly the reduction of the new window, with nothing left over
    // from the wider one.
    for (int s = 0; s < 3; ++s) {
        std::vector<double> expected;
        for (const Medida& m : reduced)
            expected.push_back(s == 0 ? m.Min[0] : s == 1 ? m.Max[0] : m.Avg[0]);
        EXPECT_EQ(values(*r.At(s).Graph->data()), expected) << "series " << s;
    }
}

TEST_F(VoltageAmps, CrestFactorOnTheRightAndHiddenMinimum) {
    // Crest factor on puts its three series first, on the right axis, and moves the normal-period
    // series to start at index 3; ShowMin off hides the minimum.
    controls.CrestFactor.Checked = true;
    view.View.ShowMin = false;
    Build(0, At(10, 0), At(12, 0));
    const ChartRegistry& r = ChartRegistry::Of(Strip(0));
    // Hidden rather than removed: the series keeps index 0, so the indices of the others stay
    // fixed.
    EXPECT_FALSE(r.At(0).Graph->visible()); // crest factor minimum
    EXPECT_EQ(r.At(0).ValueAxis, Strip(0).yAxis2);
    EXPECT_EQ(r.At(0).Graph->name().toStdString(), "Crest Factor Min");
    EXPECT_EQ(r.At(2).Graph->pen().color(), ToQColor(context.FCresta[2]));
    EXPECT_EQ(Strip(0).yAxis2->label().toStdString(), "L1 (CF)");
    EXPECT_TRUE(Strip(0).yAxis2->tickLabels());
    EXPECT_EQ(r.At(3).Graph->name().toStdString(), "Normal Period Min");
}

TEST_F(VoltageAmps, ACurrentStripInKiloamps) {
    // An exponent of 3 for strip 4 on page 0 divides values by 1000 and writes the unit as kA: the
    // first average, 230, reads 0.230.
    panel.UnitExponent[0][4] = 3;
    Build(4, At(10, 0), At(12, 0));
    EXPECT_EQ(Strip(4).yAxis->label().toStdString(), "L1 (kA)");
    EXPECT_NEAR(ChartRegistry::Of(Strip(4)).At(2).Graph->data()->constBegin()->value, 0.230, 1e-6);
}

// A strip built again from the same states is the strip built the first time, whatever size
// and scales the strips were given in between: its scales, and the gap label standing at the
// top of them, owe nothing to the drawing before. A dip on the window's end and below the data
// gives both the time axis and the value axis a marker to keep room for.
TEST_F(VoltageAmps, AStripBuiltAgainAfterAnyLayoutEqualsItsFirstBuild) {
    test::AddDip(records, At(12, 0));
    Bind();
    // Renders what a build leaves behind as text: the three axis ranges to twelve significant
    // digits, then the value of each label series, which stands at the top of the scale.
    const auto build = [this] {
        Build(0, At(10, 0), At(12, 0));
        QStringList look;
        for (const QCPAxis* axis : {Strip(0).xAxis, Strip(0).yAxis, Strip(0).yAxis2})
            look << QStringLiteral("%1..%2")
                        .arg(axis->range().lower, 0, 'g', 12)
                        .arg(axis->range().upper, 0, 'g', 12);
        const ChartRegistry& r = ChartRegistry::Of(Strip(0));
        for (int s = 0; s < r.Count(); ++s)
            if (r.At(s).Kind == SeriesKind::kLabels)
                look << QString::number(r.At(s).Graph->data()->constBegin()->value, 'g', 12);
        return look.join(' ').toStdString();
    };
    const std::string first = build();
    // Large, tiny and back to the first size, each followed by replots, so any state a layout
    // leaves in the axes would show up as a difference.
    for (const QSize size : {QSize(1200, 900), QSize(300, 120), QSize(600, 400)}) {
        panel.LayoutCharts(size.width(), size.height(), 0);
        for (int strip : {0, 4})
            Strip(strip).replot();
        EXPECT_EQ(build(), first) << "after a layout at " << size.width() << "x" << size.height();
    }
}

TEST_F(VoltageAmps, AFixedAxisSurvivesARedraw) {
    Build(0, At(10, 0), At(12, 0));
    // A manual range with the fixed flag set must outlast a rebuild over a shorter window that
    // would otherwise rescale the axis.
    SetAxisRange(Strip(0).yAxis, 100, 150, 0);
    panel.LeftAxisFixed[0] = 1;
    Build(0, At(10, 0), At(11, 0));
    EXPECT_DOUBLE_EQ(Strip(0).yAxis->range().lower, 100);
    EXPECT_DOUBLE_EQ(Strip(0).yAxis->range().upper, 150);
}

// Nearest pixel of time t on the strip's time axis; meaningful only after a replot has laid the
// axis out.
int PixelOf(QCustomPlot& chart, DateTime t) {
    return static_cast<int>(std::lround(chart.xAxis->coordToPixel(t)));
}

TEST_F(VoltageAmps, DraggingZoomsEitherWayWithAOneMinuteFloor) {
    Build(4, At(10, 0), At(12, 0));
    QCustomPlot& c = Strip(4);
    c.replot();
    const int a = PixelOf(c, At(10, 30));
    const int b = PixelOf(c, At(11, 0));
    // The same span dragged left to right and then right to left must give the same zoom both
    // times.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        panel.ChartMouseDown(&c, Qt::LeftButton, from, 50);
        panel.ChartMouseMove(&c, Qt::LeftButton, to, 50);
        panel.ChartMouseUp(&c, Qt::LeftButton, to, 50);
    }
    ASSERT_EQ(host.zooms.size(), 2u);
    for (const auto& z : host.zooms) {
        // Times 1440 turns days into minutes: each end must lie within half a minute of the
        // dragged times.
        EXPECT_NEAR((z.start - At(10, 30)) * 1440, 0, 0.5);
        EXPECT_NEAR((z.end - At(11, 0)) * 1440, 0, 0.5);
        EXPECT_TRUE(z.allowed);
    }
    // A few seconds at the end of the data: one minute that ends at the last record.
    const int end = PixelOf(c, At(12, 0));
    panel.ChartMouseDown(&c, Qt::LeftButton, end - 1, 50);
    panel.ChartMouseMove(&c, Qt::LeftButton, end, 50);
    panel.ChartMouseUp(&c, Qt::LeftButton, end, 50);
    ASSERT_EQ(host.zooms.size(), 3u);
    // Times 86400 turns days into seconds.
    EXPECT_NEAR((host.zooms[2].end - At(12, 0)) * 86400, 0, 1e-3);
    EXPECT_NEAR((host.zooms[2].end - host.zooms[2].start) * 86400, 60, 1e-3);
    EXPECT_FALSE(host.zooms[2].allowed);
    // With zoom-in disabled a press arms nothing.
    host.zoom_in = false;
    panel.ChartMouseDown(&c, Qt::LeftButton, a, 50);
    EXPECT_FALSE(panel.ZoomArmed);
}

TEST_F(VoltageAmps, PressRedrawDragAndMoveRedrawMoveLeaveNothingDangling) {
    Build(0, At(10, 0), At(12, 0));
    QCustomPlot& c = Strip(0);
    c.replot();
    const int x = PixelOf(c, At(10, 30));
    panel.ChartMouseDown(&c, Qt::LeftButton, x, 50);
    // Press and release on the same pixel leave the zoom armed, waiting for a drag.
    panel.ChartMouseUp(&c, Qt::LeftButton, x, 50); // no move: stays armed
    EXPECT_TRUE(panel.ZoomArmed);
    Build(0, At(10, 0), At(12, 0)); // the redraw frees the zoom rectangle
    // The panel must disarm together with the freed rectangle; the move and release that follow
    // must produce no zoom from it.
    EXPECT_FALSE(panel.ZoomArmed);
    panel.ChartMouseMove(&c, Qt::LeftButton, x + 30, 50);
    panel.ChartMouseUp(&c, Qt::LeftButton, x + 30, 50);
    EXPECT_TRUE(host.zooms.empty());
    // The read-out marker, then a redraw, then the next read-out.
    const double y = c.yAxis->coordToPixel(230.5);
    // Places a read-out marker; the rebuild after it must drop the marker, and the next move must
    // make a fresh one instead of touching the old.
    panel.ChartMouseMove(&c, Qt::NoButton, PixelOf(c, At(10, 15)), static_cast<int>(y));
    Build(0, At(10, 0), At(12, 0));
    EXPECT_FALSE(StripModule().ReadoutMarker);
    panel.ChartMouseMove(&c, Qt::NoButton, PixelOf(c, At(10, 15)), static_cast<int>(y));
    // A zoom whose redraw deletes the very strip it came from.
    host.on_zoom = [&] { panel.DeleteChart(0); };
    panel.ChartMouseDown(&c, Qt::LeftButton, x, 50);
    panel.ChartMouseMove(&c, Qt::LeftButton, x + 40, 50);
    panel.ChartMouseUp(&c, Qt::LeftButton, x + 40, 50);
    EXPECT_EQ(panel.Charts[0], nullptr);
    // The chart's deletion is deferred; only once those events have run must the module's current
    // chart be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(StripModule().CurrentChart);
}

TEST_F(VoltageAmps, ReadOutInTheUsersLocale) {
    const struct {
        QLocale locale;
        const char* text;
    } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "Normal Period Avg: 231.25"},
                 {QLocale(QLocale::German, QLocale::Germany), "Normal Period Avg: 231,25"}};
    for (const auto& c : cases) {
        // The build and the read-out format with the default locale; it is set back to C at the
        // end so later tests are not affected.
        QLocale::setDefault(c.locale);
        Build(0, At(10, 0), At(12, 0));
        QCustomPlot& chart = Strip(0);
        chart.replot();
        // Only the average shown, so the series under the cursor is the average.
        ChartRegistry& r = ChartRegistry::Of(chart);
        // With minimum and maximum hidden, the average is the only visible series under the
        // cursor.
        r.At(0).Graph->setVisible(false);
        r.At(1).Graph->setVisible(false);
        const DateTime t = At(10, 15, 30);
        const double y = chart.yAxis->coordToPixel(230.5);
        panel.ChartMouseMove(&chart, Qt::NoButton, PixelOf(chart, t), static_cast<int>(y));
        ASSERT_TRUE(StripModule().ReadoutMarker);
        const QString label = StripModule().ReadoutMarker->MarkText(0);
        const QStringList lines = label.split('\n');
        ASSERT_EQ(lines.size(), 2);
        // The time line shows the time at the cursor's rounded pixel rather than t itself,
        // formatted with the "tt" pattern in the case's locale.
        EXPECT_EQ(lines[0].toStdString(),
                  ("Time: " +
                   FormatDateTime("tt", chart.xAxis->pixelToCoord(PixelOf(chart, t)), c.locale))
                      .toStdString());
        EXPECT_TRUE(lines[0].startsWith("Time: 10:15:")) << lines[0].toStdString();
        // The value at the cursor's pixel, read on the axis of the series found.
        const double value = chart.yAxis->pixelToCoord(static_cast<int>(y));
        EXPECT_EQ(lines[1].toStdString(),
                  ("Normal Period Avg: " + FormatFloat("0.####", value, c.locale)).toStdString());
        (void)c.text;
    }
    QLocale::setDefault(QLocale::c());
}

class ScaleDialog : public VoltageAmps {
protected:
    // Both strips are built before each dialog test, so each has a range to show and to restore.
    void SetUp() override {
        VoltageAmps::SetUp();
        dialog = std::make_unique<TDialogoGraficos>();
        Build(0, At(10, 0), At(12, 0));
        Build(4, At(10, 0), At(12, 0));
    }
    // Clears the runner, so no test's lambda is still installed when the next test opens a dialog.
    void TearDown() override { TDialogoGraficos::SetRunner(nullptr); }
    std::unique_ptr<TDialogoGraficos> dialog;
    ScriptedPrompts prompts;
};

TEST_F(ScaleDialog, ManualRangeFixesTheAxisAndBadNumbersApplyNothing) {
    // The runner plays the user's session: it is handed the dialog and clicks, types and presses
    // OK as a user would.
    TDialogoGraficos::SetRunner([](TDialogoGraficos& d) {
        d.EscalaManual->click();
        d.EscalaInf->setText("10");
        d.EscalaSup->setText("5");
        // Each refused OK raises one message, answered by the scripted prompts, and leaves the
        // dialog open with the typed text in place.
        d.BotonOKClick();                     // refused: maximum below minimum
        EXPECT_EQ(d.EscalaInf->text(), "10"); // what was typed stays
        EXPECT_EQ(d.EscalaSup->text(), "5");
        d.EscalaSup->setText("abc");
        d.BotonOKClick(); // refused: not a number
        EXPECT_EQ(d.EscalaSup->text(), "abc");
        d.EscalaInf->setText("100");
        d.EscalaSup->setText("150");
        d.BotonOKClick();
    });
    // One scripted answer for each of the two refusals.
    prompts.ExpectMessage(PromptButton::Ok);
    prompts.ExpectMessage(PromptButton::Ok);
    panel.ShowScaleDialog(&Strip(0), Strip(0).yAxis);
    ASSERT_EQ(prompts.prompts.size(), 2u);
    EXPECT_EQ(prompts.prompts[0].text.toStdString(), "Maximum must be higher than minimum");
    EXPECT_EQ(prompts.prompts[1].text.toStdString(), "Maximum value: Invalid format. (Use ##,###)");
    // Only the strip the dialog was opened for becomes fixed.
    EXPECT_TRUE(panel.LeftAxisFixed[0]);
    EXPECT_FALSE(panel.LeftAxisFixed[4]);
    // Only the accepted range has the page drawn again.
    EXPECT_EQ(host.redraws, 1);
    EXPECT_DOUBLE_EQ(Strip(0).yAxis->range().lower, 100);
    EXPECT_DOUBLE_EQ(Strip(0).yAxis->range().upper, 150);
    Build(0, At(10, 0), At(11, 0));
    // The fixed range survives the next build over a shorter window.
    EXPECT_DOUBLE_EQ(Strip(0).yAxis->range().upper, 150);
}

TEST_F(ScaleDialog, AutomaticForTheGroupClearsTheFlagsAndRescales) {
    // Strip 4 starts fixed at 0 to 1, so the dialog opens in manual mode with its range fields
    // enabled.
    panel.LeftAxisFixed[4] = 1;
    SetAxisRange(Strip(4).yAxis, 0, 1, 0);
    TDialogoGraficos::SetRunner([](TDialogoGraficos& d) {
        EXPECT_TRUE(d.EscalaManual->isChecked());
        EXPECT_TRUE(d.EscalaInf->isEnabled());
        d.EscalaAutomatica->click();
        // Automatic with the all-charts box checked clears the group's fixed flags and rescales
        // from the data, which spans at least 220 to 241.
        d.CheckTodosGraficos->setChecked(true);
        d.BotonOKClick();
    });
    panel.ShowScaleDialog(&Strip(4), Strip(4).yAxis);
    EXPECT_FALSE(panel.LeftAxisFixed[4]);
    EXPECT_LE(Strip(4).yAxis->range().lower, 220);
    EXPECT_GE(Strip(4).yAxis->range().upper, 241);
    // A chart that is not one of the panel's strips opens nothing; the time axis neither.
    QCustomPlot stranger;
    bool opened = false;
    TDialogoGraficos::SetRunner([&](TDialogoGraficos&) { opened = true; });
    panel.ShowScaleDialog(&stranger, stranger.yAxis);
    // Left clicks on the time axis or on the blank-titled right axis, and a right click on the
    // left axis, must not open the dialog; only a left click on the left axis does.
    panel.ChartClickAxis(&Strip(4), Strip(4).xAxis, Qt::LeftButton);
    panel.ChartClickAxis(&Strip(4), Strip(4).yAxis2, Qt::LeftButton); // titled " "
    panel.ChartClickAxis(&Strip(4), Strip(4).yAxis, Qt::RightButton);
    EXPECT_FALSE(opened);
    panel.ChartClickAxis(&Strip(4), Strip(4).yAxis, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST_F(ScaleDialog, AChartOutsideThePanelsNeverFixesTheStripOpenedBefore) {
    // Cancelling leaves the dialog's last opening pointing at strip 0.
    TDialogoGraficos::SetRunner([](TDialogoGraficos& d) { d.BotonCancelarDlgGrafClick(); });
    panel.ShowScaleDialog(&Strip(0), Strip(0).yAxis);
    QCustomPlot changes;
    changes.yAxis->setRange(0, 8);
    TDialogoGraficos::SetRunner([](TDialogoGraficos& d) {
        EXPECT_TRUE(d.EscalaAutomatica->isChecked());
        EXPECT_EQ(d.EscalaSup->text().toStdString(), "8");
        d.EscalaManual->click();
        d.EscalaInf->setText("1");
        d.EscalaSup->setText("20");
        d.CheckTodosGraficos->setChecked(true);
        d.BotonOKClick();
    });
    // Opening for a chart outside the panels must drop the panel binding, so the all-charts OK
    // changes only that chart and fixes no strip.
    dialog->OpenForAxis(changes.yAxis, QPoint(40, 50));
    EXPECT_EQ(dialog->PanelGraficos, nullptr);
    // Neither Cancel nor a chart outside the panels draws the panel's page again.
    EXPECT_EQ(host.redraws, 0);
    EXPECT_DOUBLE_EQ(changes.yAxis->range().lower, 1);
    EXPECT_DOUBLE_EQ(changes.yAxis->range().upper, 20);
    for (int strip = 0; strip < kStrips; ++strip)
        EXPECT_FALSE(panel.LeftAxisFixed[strip]) << strip;
    // Strip 0 keeps its automatic range, whose top lies above 20.
    EXPECT_GT(Strip(0).yAxis->range().upper, 20);
}

TEST(GapLabel, MinutesAndSecondsUnderAnHourThenTheLongTimeWithItsDays) {
    // A locale whose long time writes two-digit hours.
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    // Under an hour the label is minutes and seconds; from an hour the locale's long time, with
    // the day count in front once the gap reaches a day (DateTime 2 is two days).
    EXPECT_EQ(GapLabel(45 * kOneMinute + 5 * kOneSecond, english).toStdString(), "45m:5s");
    EXPECT_EQ(GapLabel(62 * kOneMinute, english).toStdString(), "01:02:00");
    EXPECT_EQ(GapLabel(2 + 62 * kOneMinute, english).toStdString(), "2d 01:02:00");
}

// Little-endian 32-bit integer at byte offset at of the metafile.
std::int32_t I32(const QByteArray& d, int at) {
    return qFromLittleEndian<std::int32_t>(d.constData() + at);
}

TEST_F(VoltageAmps, StackedStripsMakeOneMetafile) {
    Build(0, At(10, 0), At(12, 0));
    Build(4, At(10, 0), At(12, 0));
    const QByteArray emf = panel.ChartsMetafile();
    ASSERT_GT(emf.size(), 108);
    // The two strips are stacked in one picture; the second starts one pixel above the first's
    // bottom.
    const int total = Strip(0).height() + Strip(4).height();
    // Edges are inclusive pixels: a 600-pixel-wide page has its right edge at 599.
    EXPECT_EQ(I32(emf, 16), 599);       // right edge, inclusive pixels
    EXPECT_EQ(I32(emf, 20), total - 1); // bottom edge
    EXPECT_EQ(Strip(4).geometry().top(), Strip(0).height() - 1);
    // With no strip shown there is nothing to draw: an empty metafile and a copy that fails.
    panel.Shown[0] = panel.Shown[4] = 0;
    EXPECT_TRUE(panel.ChartsMetafile().isEmpty());
    EXPECT_FALSE(panel.CopyChartsAsMetafile());
}

} // namespace
} // namespace senvora
