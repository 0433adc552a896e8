// The Event Profiles strip read back from the chart.
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/event_profile_chart.h"
#include "charts/widgets/graficos_panel.h"
#include "tests/charts/widgets/strip_view.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <qcustomplot.h>

namespace senvora {
namespace {

// A profile of channel 5 alone with `points` samples and no minimum series: the average flat at 10
// and the maximum at 12, except one sample of 20 at index 60, which exists only when there are
// more than 60 points.
PerfilRMS MakeProfile(int points) {
    PerfilRMS p;
    p.Time = EncodeDate(2024, 5, 6) + EncodeTime(10, 0, 0, 0);
    p.ProfilePresent[5] = 1;
    p.HasMax = p.HasAvg = 1; // no minimum series
    for (int i = 0; i < points; ++i) {
        p.MaxSeries[5].push_back(12.0f + (i == 60 ? 8.0f : 0.0f));
        p.AvgSeries[5].push_back(10.0f);
    }
    return p;
}

// Minutes keep counting past the hour instead of rolling over into hours: 3600 s reads 60:00, and
// 4505 s (75 min 5 s) reads 75:05.
TEST(EventProfileChart, ElapsedLabelsStayInMinutesPastAnHour) {
    struct Case {
        double seconds;
        const char* label;
    } cases[] = {{0, "0:00"}, {179, "2:59"}, {3600, "60:00"}, {4505, "75:05"}};
    for (const Case& c : cases)
        EXPECT_EQ(ElapsedLabel(c.seconds * kOneSecond).toStdString(), c.label);
}

// The maximum takes the second of the three colours and reads back as green; the average is built
// but hidden because the view's ShowAvg is turned off below.
TEST(EventProfileChart, CurrentChannelInAmpsWithMaxAndAvgOnly) {
    QCustomPlot chart;
    GraficosPanel panel;
    Configuration config;
    config.NomFa = 'E';
    const RecordList records;
    test::StripView view(records, config);
    StripContext context;
    context.View = &view.View;
    context.Panel = &panel;
    view.View.ShowAvg = false;
    const PerfilRMS profile = MakeProfile(180);
    BuildEventProfileStrip(chart, context, {0x0000FF, 0x00FF00, 0xFF0000}, &profile, 5,
                           "minutes.seconds");
    EXPECT_EQ(chart.yAxis->label().toStdString(), "L2 (A)");
    EXPECT_EQ(chart.xAxis->label().toStdString(), "minutes.seconds");
    const ChartRegistry& r = ChartRegistry::Of(chart);
    // Two series, not three, because the profile sets HasMax and HasAvg but no minimum.
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.At(0).Graph->name().toStdString(), "Max");
    EXPECT_EQ(r.At(0).Graph->pen().color(), QColor(0, 0xFF, 0));
    EXPECT_EQ(r.At(1).Graph->name().toStdString(), "Avg");
    EXPECT_FALSE(r.At(1).Graph->visible());
    ASSERT_EQ(r.At(0).Graph->data()->size(), 180);
    // The 180 samples lie one second apart from zero, so the last key and the time axis both end
    // at 179 s, and the value axis must reach the spike of 20.
    EXPECT_NEAR((r.At(0).Graph->data()->constEnd() - 1)->key / kOneSecond, 179, 1e-6);
    EXPECT_NEAR(chart.xAxis->range().upper / kOneSecond, 179, 1e-6);
    EXPECT_GE(chart.yAxis->range().upper, 20);

    // No profile: the axes are set up and nothing is drawn.
    BuildEventProfileStrip(chart, context, {}, nullptr, 5, "minutes.seconds");
    // Rebuilding the same chart without a profile removes the earlier series and leaves the value
    // axis label as a single space.
    EXPECT_EQ(ChartRegistry::Of(chart).Count(), 0);
    EXPECT_EQ(chart.yAxis->label().toStdString(), " ");
}

// A profile of one value per channel: each value marked in the middle of an axis of a step
// either side, whose ticks are labelled apart.
TEST(EventProfileChart, AProfileOfOneValueIsMarkedInTheMiddle) {
    const RecordList records;
    const Configuration config;
    test::StripView view(records, config);
    GraficosPanel panel;
    StripContext context;
    context.View = &view.View;
    context.Panel = &panel;
    const PerfilRMS profile = MakeProfile(1);
    QCustomPlot chart;
    chart.resize(600, 200);
    // No antialiasing, so painted pixels carry the series colours exactly and can be compared with
    // ==.
    chart.setNotAntialiasedElements(QCP::aeAll);
    BuildEventProfileStrip(chart, context, {0x0000FF, 0x00FF00, 0xFF0000}, &profile, 5,
                           "minutes.seconds");
    chart.replot();
    EXPECT_DOUBLE_EQ(chart.xAxis->range().lower, -kOneSecond);
    EXPECT_DOUBLE_EQ(chart.xAxis->range().upper, kOneSecond);
    const QVector<QString> labels = chart.xAxis->tickVectorLabels();
    EXPECT_GE(labels.size(), 3);
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
    const QImage image = chart.toPixmap(600, 200).toImage();
    // Left of the point, where its line does not go; off the axis line along the bottom.
    const QRect plot = chart.axisRect()->rect();
    // Reads the pixel two columns left of the point's x, where the single sample's line does not
    // reach. The row is clamped two pixels inside the plot, so a value near the edge does not land
    // on the frame.
    const auto painted = [&](double value) {
        const int y = static_cast<int>(chart.yAxis->coordToPixel(value));
        return image.pixelColor(static_cast<int>(chart.xAxis->coordToPixel(0)) - 2,
                                std::clamp(y, plot.top() + 2, plot.bottom() - 2));
    };
    // The maximum, 12, shows the second colour as green. The average, 10, shows the third colour,
    // 0xFF0000, as blue, so colours are read as 0xBBGGRR.
    EXPECT_EQ(painted(12), QColor(0, 0xFF, 0));
    EXPECT_EQ(painted(10), QColor(0, 0, 0xFF));
}

// Every tick lies on a whole second, or a whole tenth for a window of a few seconds, so its
// label tells its time exactly, however many points the profile has and whatever its step.
TEST(EventProfileChart, TicksLieWhereTheirLabelsSay) {
    // Each case gives the sample count, the step between samples in seconds, the unit every tick
    // must fall on, and the labels expected from zero onwards.
    struct Case {
        int points;
        double step_seconds;
        double tick_unit; // seconds
        const char* first_labels;
    } cases[] = {
        {8, 1.0, 1.0, "0:00 0:02 0:04 0:06"}, // 7 s: once ticks every 1.75 s
        {180, 1.0, 1.0, "0:00 1:00 2:00"},
        {21, 0.1, 0.1, "0:00.0 0:00.5 0:01.0 0:01.5 0:02.0"},
        {30, 0.5, 1.0, "0:00 0:05 0:10"},
    };
    const RecordList records;
    const Configuration config;
    test::StripView view(records, config);
    StripContext context;
    context.View = &view.View;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_labels);
        PerfilRMS profile = MakeProfile(c.points);
        // Step is in chart time units, so the seconds are scaled by kOneSecond; it replaces
        // whatever step MakeProfile leaves.
        profile.Step = c.step_seconds * kOneSecond;
        QCustomPlot chart;
        chart.resize(600, 200);
        BuildEventProfileStrip(chart, context, {}, &profile, 5, "minutes.seconds");
        chart.replot();
        const QVector<double> ticks = chart.xAxis->tickVector();
        const QVector<QString> labels = chart.xAxis->tickVectorLabels();
        ASSERT_EQ(ticks.size(), labels.size());
        ASSERT_GE(ticks.size(), 2);
        QStringList shown;
        for (int i = 0; i < ticks.size(); ++i) {
            // The tick's time in tick units must be whole: in the tenths case, a tick at 1.5 s is
            // 15 units.
            const double units = ticks[i] / kOneSecond / c.tick_unit;
            EXPECT_NEAR(units, std::round(units), 1e-6) << ticks[i] / kOneSecond;
            const double seconds = std::round(units) * c.tick_unit;
            const int whole = static_cast<int>(seconds);
            char text[32];
            // Rebuilds the label the tick should carry. For tenths, 1.5 s gives whole 1 and
            // lround(15) % 10 = 5, so 0:01.5; otherwise 75 s gives 1:15.
            if (c.tick_unit < 1)
                std::snprintf(text, sizeof text, "%d:%02d.%d", whole / 60, whole % 60,
                              static_cast<int>(std::lround(seconds * 10)) % 10);
            else
                std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
            EXPECT_EQ(labels[i].toStdString(), text);
            // Only ticks from zero on are matched against first_labels, since the axis may start
            // before the first sample.
            if (ticks[i] >= 0)
                shown << labels[i];
        }
        EXPECT_TRUE(shown.join(' ').startsWith(c.first_labels)) << shown.join(' ').toStdString();
    }
}

} // namespace
} // namespace senvora
