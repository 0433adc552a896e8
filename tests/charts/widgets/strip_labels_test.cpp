// The strip's labeller over a trend and its dips and swells: which mark wins an overlap, which
// marks count at all, and when the labels are placed again.
#include "charts/widgets/readout_label.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_labels.h"
#include "tests/charts/widgets/strip_view.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>
#include <functional>
#include <utility>

namespace senvora {
namespace {

using test::At;

class StripLabelsTest : public test::StripFixture {
protected:
    // A trend around 230 V from 10:00 to 12:00, then the events, every mark placed together.
    void Build(std::vector<Dip> events) {
        Bind();
        std::vector<TrendPoint> trend;
        for (int i = 0; i <= 12; ++i)
            trend.push_back({At(10, 0) + i * 10 * kOneMinute, 220, 240, 230});
        AddMinMaxAvgSeries(chart, context, context.Tension, std::move(trend), 0,
                           QStringLiteral("V"));
        AddDipSwellMarkers(chart, context, {0x00FF00, 0x0000FF}, std::move(events), true);
        PlaceMarksTogether(chart);
    }
    const std::vector<QRectF>& Replot(DateTime from, DateTime to) {
        chart.xAxis->setRange(from, to);
        chart.show();
        chart.replot();
        return StripLabels::Of(chart).Drawn();
    }

    static Dip Event(char tag, DateTime time, float value) {
        Dip event;
        event.Tag = tag;
        event.Time = time;
        event.Value = value;
        return event;
    }
};

// 4 V below the trends' level of 230 V beats 3.5 V above it; measured from 0 instead, the
// swell would win. The boxes tell the two apart by their texts' widths.
TEST_F(StripLabelsTest, OfTwoOverlappingMarksTheOneFurtherFromTheLevelIsShown) {
    Build({Event(tag::kDip, At(11, 0), 226), Event(tag::kPico, At(11, 0), 233.5f)});
    chart.yAxis->setRange(0, 2000); // the two marks a pixel apart
    const std::vector<QRectF>& drawn = Replot(At(10, 0), At(12, 0));
    ASSERT_EQ(drawn.size(), 1u);
    const QFontMetricsF metrics(ChartRegistry::Of(chart).At(3).Graph->MarkFont());
    EXPECT_DOUBLE_EQ(drawn[0].width(), metrics.horizontalAdvance(QStringLiteral("226")) + 4);
}

// A hundred dips before the window would crowd every label out if they counted.
TEST_F(StripLabelsTest, MarksOutsideTheWindowNeitherShowNorCrowdOut) {
    std::vector<Dip> events;
    for (int i = 0; i < 100; ++i)
        events.push_back(Event(tag::kDip, At(10, 0) + i * 20 * kOneSecond, 200));
    events.push_back(Event(tag::kDip, At(11, 0), 190));
    events.push_back(Event(tag::kPico, At(11, 30), 260));
    Build(std::move(events));
    const std::vector<QRectF>& drawn = Replot(At(10, 50), At(11, 50));
    ASSERT_EQ(drawn.size(), 2u);
    for (const QRectF& box : drawn) {
        const double x = chart.xAxis->pixelToCoord(box.center().x());
        EXPECT_TRUE(std::abs(x - At(11, 0)) < kOneMinute || std::abs(x - At(11, 30)) < kOneMinute)
            << "a label at " << x;
    }
    // The hundred alone: thinned to the labels that have room, none over another.
    const std::vector<QRectF> crowd = Replot(At(10, 0), At(10, 40));
    EXPECT_GE(crowd.size(), 2u);
    EXPECT_LT(crowd.size(), 100u);
    for (std::size_t i = 0; i < crowd.size(); ++i)
        for (std::size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_FALSE(crowd[i].intersects(crowd[j])) << i << " and " << j;
}

// Two hours of dips and swells every three seconds crowd the strip. The pointer moving over it
// (the read-out following, the strip drawn again) places no label again; what decides the
// placement does, each change once.
TEST_F(StripLabelsTest, PointerMovesKeepThePlacementWhatDecidesItPlacesAgain) {
    std::vector<Dip> events;
    for (int i = 0; i < 2400; ++i)
        events.push_back(Event(i % 3 == 0 ? tag::kPico : tag::kDip, At(10, 0) + i * 3 * kOneSecond,
                               i % 3 == 0 ? 250.0f + static_cast<float>(i % 11)
                                          : 200.0f - static_cast<float>(i % 17)));
    Build(std::move(events));
    chart.yAxis->setRange(150, 300);
    const std::vector<QRectF> first = Replot(At(10, 0), At(12, 0));
    const StripLabels& labels = StripLabels::Of(chart);
    ASSERT_GT(first.size(), 3u);
    const int placements = labels.Placements();
    const QRect plot = chart.axisRect()->rect();
    const int y = static_cast<int>(std::lround(chart.yAxis->coordToPixel(230)));
    for (int x = plot.left() + 3; x < plot.right(); x += 41) {
        panel.ChartMouseMove(&chart, Qt::NoButton, x, y);
        chart.replot();
        ASSERT_NE(ReadoutLabelOf(chart), nullptr) << x;
        EXPECT_EQ(labels.Placements(), placements) << x;
        EXPECT_EQ(labels.Drawn(), first) << x;
    }

    ChartGraph& dips = *ChartRegistry::Of(chart).At(3).Graph;
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"the time window", [&] { chart.xAxis->setRange(At(10, 30), At(11, 30)); }},
        {"the value axis", [&] { chart.yAxis->setRange(140, 310); }},
        {"the plot's size", [&] { chart.resize(520, 260); }},
        {"the dips hidden", [&] { dips.setVisible(false); }},
        {"the dips shown", [&] { dips.setVisible(true); }},
        {"the dips' font",
         [&] {
             QFont font = dips.MarkFont();
             font.setPointSize(9);
             dips.SetMarkFont(font);
         }},
        {"the dips' points",
         [&] {
             QVector<QCPGraphData> points;
             for (int i = 0; i < 40; ++i)
                 points.append(QCPGraphData(At(10, 30) + i * kOneMinute, 190));
             dips.SetPoints(points, true);
         }},
        // The key sees the same container and count: only the marks' version tells these.
        {"the dips' values, the same count",
         [&] {
             QVector<QCPGraphData> points;
             for (int i = 0; i < 40; ++i)
                 points.append(QCPGraphData(At(10, 30) + i * kOneMinute,
                                            150 + static_cast<double>((i * 7) % 40)));
             dips.SetPoints(points, true);
         }},
        {"the dips' labels",
         [&] {
             std::vector<QString> texts;
             for (int i = 0; i < 40; ++i)
                 texts.push_back(QStringLiteral("dip %1").arg(i));
             dips.SetLabels(std::move(texts));
         }},
        {"new labels, the same count",
         [&] {
             std::vector<QString> texts;
             for (int i = 0; i < 40; ++i)
                 texts.push_back(i % 2 == 0 ? QStringLiteral("a much longer label %1").arg(i)
                                            : QStringLiteral("%1").arg(i));
             dips.SetLabels(std::move(texts));
         }},
    };
    for (const auto& [what, change] : changes) {
        StripLabels& kept = StripLabels::Of(chart);
        const int before = kept.Placements();
        const std::vector<QRectF> placed_before = kept.Drawn();
        change();
        chart.replot();
        EXPECT_EQ(kept.Placements(), before + 1) << what;
        chart.replot();
        EXPECT_EQ(kept.Placements(), before + 1) << what << ", then nothing";
        // What the labeller kept from its earlier placements leaves the labels as a labeller
        // that never placed any puts them.
        const std::vector<QRectF> placed_again = kept.Drawn();
        EXPECT_NE(placed_again, placed_before) << what << ": the change is seen in the labels";
        delete &kept;
        StripLabels::Of(chart);
        chart.replot();
        EXPECT_EQ(StripLabels::Of(chart).Drawn(), placed_again) << what;
    }
}

// A strip taller than a gap's one-line duration label, but lower than two lines, keeps the label.
TEST_F(StripLabelsTest, AStripLowerThanTwoLinesKeepsItsGapDurationLabel) {
    Build({});
    Interrupcion gap;
    gap.Time = At(11, 0);
    gap.Duration = 45 * kOneMinute + 5 * kOneSecond;
    AddGapShapes(chart, context, {gap});
    PlaceMarksTogether(chart);
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    const ChartGraph& labels = *registry.At(registry.Count() - 2).Graph;
    ASSERT_EQ(registry.At(registry.Count() - 2).Kind, SeriesKind::kLabels);
    const QFontMetricsF metrics(labels.MarkFont());
    const int plot_height = static_cast<int>(std::ceil(metrics.height())) + 4;
    ASSERT_LT(plot_height, 2 * metrics.height() + 2) << "lower than two lines";
    chart.axisRect()->setAutoMargins(QCP::msNone);
    chart.axisRect()->setMargins(QMargins(40, 10, 10, 10));
    chart.axisRect()->setMinimumSize(0, 0);
    chart.resize(600, plot_height + 20);
    chart.yAxis->setRange(215, 245);
    const std::vector<QRectF>& drawn = Replot(At(10, 0), At(12, 0));
    ASSERT_EQ(chart.axisRect()->rect().height(), plot_height);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_DOUBLE_EQ(drawn[0].width(), metrics.horizontalAdvance(QStringLiteral("45m:5s")) + 4);
}

} // namespace
} // namespace senvora
