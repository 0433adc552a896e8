// The labels of a Voltage and Amps strip as the time window changes (zoom in, zoom out, the
// next and the previous event), the strip is resized, the locale or the marks' font change,
// held to the label rule in its plainest form: every mark given its text and box afresh and
// placed by the reference placer. What the labeller keeps from one placement to the next (its
// ranked marks, its texts) changes no text, box or ranking.
#include "charts/voltage_amps_controls.h"
#include "charts/widgets/strip_labels.h"
#include "charts/widgets/voltage_amps_chart.h"
#include "presentation/zoom_steps.h"
#include "tests/charts/widgets/strip_view.h"
#include "tests/support/event_labels_reference.h"

#include <QFontMetricsF>
#include <QStringList>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace senvora {
namespace {

using test::At;

// The labels the rule gives the chart as it stands, the most extreme first.
struct Labels {
    // Boxes and Texts run in parallel: entry i of each belongs to the same label. Only labels the
    // reference placer found room for appear, in the reference order.
    std::vector<QRectF> Boxes;
    std::vector<QString> Texts;
};

// Gives the mean of every line series on `axis`, weighted by point count: the sum of the series'
// sums over the sum of their counts. For example, sums 2300 over 10 points and 4600 over 20 give
// 6900 / 30 = 230. With no line series on the axis the level is 0, so marks are then measured from
// zero.
double LevelOf(const ChartRegistry& registry, const QCPAxis* axis) {
    double sum = 0;
    long long count = 0;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        if (s.Kind == SeriesKind::kLine && s.Graph != nullptr && s.ValueAxis == axis) {
            sum += s.Values().Sum;
            count += s.Values().Count;
        }
    }
    return count > 0 ? sum / static_cast<double>(count) : 0;
}

// Gives a mark's distance from the level in the direction its graph ranks by: level 230 with a dip
// at 226 gives 4, and a swell at 233.5 gives 3.5. kFirst, and any value the switch does not list,
// falls through to infinity, the largest rank a mark can have.
double RankOf(const ChartGraph& graph, double value, double level) {
    switch (graph.Rank()) {
    case ChartGraph::MarkRank::kBelowLevel:
        return level - value;
    case ChartGraph::MarkRank::kAboveLevel:
        return value - level;
    case ChartGraph::MarkRank::kMagnitude:
        return std::fabs(value);
    case ChartGraph::MarkRank::kFirst:
        break;
    }
    return std::numeric_limits<double>::infinity();
}

// Rebuilds the labels from nothing. Each finite point of each visible, strip-placed graph with
// visible marks gets its text and size afresh. The reference placer then places them all inside
// the axis rect, and only the placed ones are kept, in the reference order.
Labels ByTheRule(QCustomPlot& chart) {
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    std::vector<EventLabel> labels;
    std::vector<QString> texts;
    for (int s = 0; s < registry.Count(); ++s) {
        const ChartGraph* graph = registry.At(s).Graph;
        if (graph == nullptr || !graph->MarksPlacedByStrip() || !graph->MarksVisible() ||
            !graph->visible())
            continue;
        const double level = LevelOf(registry, registry.At(s).ValueAxis);
        const QFontMetricsF metrics(graph->MarkFont());
        // Iterates by index so that MarkText(i) and the point stay paired. A skipped point still
        // uses up its index.
        for (int i = 0; i < graph->data()->size(); ++i) {
            const QCPGraphData& point = *(graph->data()->constBegin() + i);
            if (!std::isfinite(point.key) || !std::isfinite(point.value))
                continue;
            const QString text = graph->MarkText(i);
            // The box is as wide as the widest line plus 4, and one line height per line plus 2. A
            // one-line "45m:5s" is therefore its advance + 4 wide and height() + 2 high.
            const QStringList lines = text.split(QLatin1Char('\n'));
            double width = 0;
            for (const QString& line : lines)
                width = std::max(width, metrics.horizontalAdvance(line));
            EventLabel label;
            label.At = graph->coordsToPixels(point.key, point.value);
            label.Size =
                QSizeF(width + 4, metrics.height() * static_cast<double>(lines.size()) + 2);
            // A negative arrow length is clamped to no gap.
            label.Gap = std::max(0, graph->ArrowLength());
            label.Rank = RankOf(*graph, point.value, level);
            labels.push_back(label);
            texts.push_back(text);
        }
    }
    // placed is indexed like labels, and an entry that tests false is a label that found no room.
    // ReferenceOrder only reorders, so texts[i] still matches placed[i].
    const auto placed = test::ReferencePlaceAll(labels, QRectF(chart.axisRect()->rect()));
    Labels out;
    for (std::size_t i : test::ReferenceOrder(labels))
        if (placed[i]) {
            out.Boxes.push_back(*placed[i]);
            out.Texts.push_back(texts[i]);
        }
    return out;
}

// Two days of one-minute values on channel 0 with a dip or a swell every minute or two, of
// values written with and without decimals and thousands, and two gaps labelled with their
// durations.
class StripLabelsOverWindows : public test::StripFixture {
protected:
    // Builds 2880 one-minute values. Where i % 3 is 0 a dip is added, where it is 1 a swell, and
    // where it is 2 nothing. Without few_values a dip lands at 1234.5 wherever i % 150 is 0, to
    // exercise thousands; otherwise dips take steps of 1.5, such as i = 3 giving 154.5.
    void SetUp() override {
        first = At(0, 0);
        for (int i = 0; i < 2 * 1440; ++i) {
            const DateTime t = first + i * kOneMinute;
            auto m = std::make_unique<Medida>();
            m->Time = t;
            m->Present[0] = 1;
            m->Min[0] = 220.0f + static_cast<float>(i % 7);
            m->Max[0] = 240.0f + static_cast<float>(i % 5);
            m->Avg[0] = 230.0f + static_cast<float>(i % 3);
            records.push_back(std::move(m));
            if (i % 3 == 2)
                continue;
            auto event = std::make_unique<Dip>();
            if (i % 3 == 1) {
                // The swell replaces the dip just made and is held through the dip pointer, so the
                // Value and Time code below serves both.
                event = std::make_unique<Pico>();
                event->Value = few_values ? 260.25f + static_cast<float>(i % 2) * 5
                                          : 250.0f + static_cast<float>(i % 23) + (i % 4) * 0.25f;
            } else if (few_values) {
                event->Value = 150.0f + static_cast<float>(i % 3) * 10.5f;
            } else {
                event->Value = i % 50 == 0 ? 1234.5f : 150.0f + static_cast<float>(i % 37) * 1.5f;
            }
            // Each event is stamped half a minute before its value. Because i only grows, stamps
            // stays ascending, which the binary searches in EventAfter and EventBefore need.
            event->Time = t - 0.5 * kOneMinute;
            stamps.push_back(event->Time);
            records.push_back(std::move(event));
        }
        test::AddGap(records, first + 300 * kOneMinute, 7 * kOneMinute);
        test::AddGap(records, first + 2000 * kOneMinute, 95 * kOneMinute);
        // The gaps are pushed after the loop, so `last` is the second gap's time, first + 2000
        // minutes, not the final value.
        last = records.back()->Time;
        Bind();
        // Interval and counts must be set before UpdateVoltageAmpsControls reads them.
        config.Interval = kOneMinute;
        counts.MV = 2 * 1440;
        UpdateVoltageAmpsControls(controls, counts);
        chart.resize(1200, 260);
        chart.show();
    }
    // Restores the C locale so that the German step cannot leak into later tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    using Steps = std::vector<std::pair<std::string, std::function<void()>>>;

    // After each step, the labels drawn are those the rule gives, in its order.
    void ExpectTheRuleAfter(const Steps& steps, int least_shown) {
        // A size mismatch is an ASSERT, so it ends the whole walk through the steps, not just the
        // current one. Every step must show more than 3 labels, and the steps together more than
        // least_shown.
        int shown = 0;
        for (const auto& [what, step] : steps) {
            SCOPED_TRACE(what);
            step();
            const StripLabels& labels = StripLabels::Of(chart);
            const Labels expected = ByTheRule(chart);
            ASSERT_EQ(labels.Drawn().size(), expected.Boxes.size());
            for (std::size_t i = 0; i < expected.Boxes.size(); ++i) {
                const QRectF& box = labels.Drawn()[i];
                const QRectF& rule = expected.Boxes[i];
                // Compared field by field with ==, so a box off by any fraction of a pixel fails.
                EXPECT_TRUE(box.x() == rule.x() && box.y() == rule.y() &&
                            box.width() == rule.width() && box.height() == rule.height())
                    << "label " << i << ": " << labels.DrawnTexts()[i].toStdString();
                EXPECT_EQ(labels.DrawnTexts()[i], expected.Texts[i]) << "label " << i;
            }
            shown += static_cast<int>(expected.Boxes.size());
            EXPECT_GT(expected.Boxes.size(), 3u);
        }
        EXPECT_GT(shown, least_shown);
    }

    // The strip built for [from, to] and drawn, as a window change does it.
    void Show(DateTime from, DateTime to) {
        // The window is recorded before the build, because the zoom and event lambdas read their
        // start and width back from it.
        window = {from, to, to - from};
        BuildVoltageAmpsStrip(chart, context, controls, counts, 0, from, to, true);
        chart.replot();
    }
    // The first event stamped after the window's start, or before it.
    DateTime EventAfter(DateTime t) const {
        // upper_bound gives the first stamp strictly after t. There is no end check, so t must lie
        // before the last stamp.
        return *std::upper_bound(stamps.begin(), stamps.end(), t);
    }
    DateTime EventBefore(DateTime t) const {
        // lower_bound less one gives the last stamp strictly before t, so t must lie after the
        // first stamp.
        return *(std::lower_bound(stamps.begin(), stamps.end(), t) - 1);
    }

    // Dips and swells of a few values only, as an instrument's steps of resolution give a
    // crowd: hundreds of marks share each value, and their labels' rows.
    bool few_values = false;
    DateTime first = 0;
    DateTime last = 0;
    std::vector<DateTime> stamps;
    ZoomedWindow window;
    VoltageAmpsControls controls;
    VoltageAmpsCounts counts;
};

TEST_F(StripLabelsOverWindows, EveryChangeShowsTheLabelsTheRuleGives) {
    QLocale::setDefault(QLocale::c());
    // Keeps the start and narrows the width to the next zoom-in step.
    const auto zoom_in = [&] {
        Show(window.start, window.start + ZoomInWidth(window.width).width);
    };
    const auto zoom_out = [&] {
        // The wider window is fitted between first and last by PlaceZoomedOutWindow.
        const ZoomOutResult out =
            PlaceZoomedOutWindow(window.start, ZoomOutWidth(window.width).width, first, last);
        Show(out.window.start, out.window.end);
    };
    const auto next_event = [&] {
        // Moves the window's start onto the next event and keeps its width.
        const DateTime start = EventAfter(window.start);
        Show(start, start + window.width);
    };
    const auto previous_event = [&] {
        const DateTime start = EventBefore(window.start);
        Show(start, start + window.width);
    };
    // Changes the mark font of every graph and only replots, so the labeller must notice the new
    // metrics without a rebuild.
    const auto mark_font = [&](int points) {
        const ChartRegistry& registry = ChartRegistry::Of(chart);
        for (int s = 0; s < registry.Count(); ++s)
            if (ChartGraph* graph = registry.At(s).Graph; graph != nullptr) {
                QFont font = graph->MarkFont();
                font.setPointSize(points);
                graph->SetMarkFont(font);
            }
        chart.replot();
    };
    const Steps steps{
        {"the whole recording", [&] { Show(first, last); }},
        {"zoomed in", zoom_in},
        {"zoomed in again", zoom_in},
        {"zoomed in a third time", zoom_in},
        {"the next event", next_event},
        {"the next event again", next_event},
        {"the previous event", previous_event},
        {"zoomed out", zoom_out},
        {"zoomed out again", zoom_out},
        {"the next event on a wide window", next_event},
        {"resized",
         [&] {
             // Only the size changes; the strip is not rebuilt.
             chart.resize(1100, 240);
             chart.replot();
         }},
        {"the window moved back", [&] { Show(first + 0.25, first + 0.75); }},
        {"a locale writing 1.234,5",
         [&] {
             // Rebuilds under a locale with a comma decimal and dot thousands, so every mark text
             // is written anew.
             QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
             Show(window.start, window.end);
         }},
        {"the marks' font larger", [&] { mark_font(9); }},
        {"the marks' font smaller", [&] { mark_font(6); }},
        {"zoomed out, the strip built anew", zoom_out},
        {"the locale back, the whole recording",
         [&] {
             QLocale::setDefault(QLocale::c());
             Show(first, last);
         }},
    };
    ExpectTheRuleAfter(steps, 200);
}

class StripLabelsOverLongRuns : public StripLabelsOverWindows {
protected:
    // few_values must be set before the base SetUp, which reads it while creating the events.
    void SetUp() override {
        few_values = true;
        StripLabelsOverWindows::SetUp();
    }
};

TEST_F(StripLabelsOverLongRuns, EveryChangeShowsTheLabelsTheRuleGives) {
    QLocale::setDefault(QLocale::c());
    const Steps steps{
        {"the whole recording", [&] { Show(first, last); }},
        {"zoomed in", [&] { Show(first, first + ZoomInWidth(last - first).width); }},
        {"resized narrow",
         [&] {
             chart.resize(700, 200);
             chart.replot();
         }},
        {"the whole recording again", [&] { Show(first, last); }},
        {"resized wide",
         [&] {
             chart.resize(1500, 300);
             chart.replot();
         }},
    };
    // The crowded runs of equal values leave fewer labels, so the floor is lower.
    ExpectTheRuleAfter(steps, 20);
}

} // namespace
} // namespace senvora
