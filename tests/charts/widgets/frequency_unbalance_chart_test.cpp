// The Frequency/Unbalance strips read back from the chart objects.
#include "charts/reduction.h"
#include "charts/widgets/frequency_unbalance_chart.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"
#include "tests/charts/widgets/strip_view.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using test::At;

// Appends one record of type T at time t, with channel 0 marked present and its minimum, maximum
// and average set.
template <class T>
void AddTriple(RecordList& records, DateTime t, float min, float max, float avg) {
    auto r = std::make_unique<T>();
    r->Time = t;
    r->Present[0] = 1;
    r->Min = min;
    r->Max = max;
    r->Avg = avg;
    records.push_back(std::move(r));
}

// Ten-minute frequency, unbalance and sequence components over two hours, a dip and an
// interruption.
class FrequencyUnbalance : public test::StripFixture {
protected:
    // Thirteen samples ten minutes apart from 10:00 to 12:00: frequency near 50 Hz, unbalance
    // around 1 %, and positive sequence volts and amps. A dip at 10:35 and a five-minute
    // interruption at 11:00 are added.
    void SetUp() override {
        for (int i = 0; i <= 12; ++i) {
            const DateTime t = At(10, 0) + i * 10 * kOneMinute;
            AddTriple<Frecuencia>(records, t, 49.9f, 50.1f, 50.0f);
            AddTriple<Desequilibrio>(records, t, 0.5f, 1.5f, 1.0f);
            AddTriple<SequencePosVolt>(records, t, 228, 232, 230);
            AddTriple<SequencePosAmp>(records, t, 8, 12, 10);
        }
        test::AddDip(records, At(10, 35));
        test::AddGap(records, At(11, 0), 5 * kOneMinute);
        Bind();
        config.Interval = 10 * kOneMinute;
        // Each box's minimum gets its own colour, 0x10 plus the box index, so a series can be
        // traced to its box; maxima are green and averages 0xFF0000.
        for (std::size_t b = 0; b < style.Colours.size(); ++b)
            style.Colours[b] = {static_cast<ColourRef>(0x10 + b), 0x00FF00, 0xFF0000};
        // Every box is given 13 records before the controls are derived from the counts.
        counts[kBoxFrecuencia] = counts[kBoxDesequilibrio] = 13;
        counts[kBoxUnbVpos] = counts[kBoxUnbApos] = 13;
        UpdateFrequencyUnbalanceControls(controls, counts);
    }

    // Mode 0 draws frequency and unbalance, mode 1 the sequence components, both over 10:00 to
    // 12:00.
    void Build(int mode) {
        BuildFrequencyUnbalanceStrip(chart, context, style, controls, counts, mode, At(10, 0),
                                     At(12, 0));
    }

    FrequencyUnbalanceStyle style;
    FrequencyUnbalanceControls controls;
    FrequencyUnbalanceCounts counts{};
};

TEST_F(FrequencyUnbalance, FrequencyLeftAndUnbalanceRightWithRectanglesOnBoth) {
    Build(0);
    const ChartRegistry& r = ChartRegistry::Of(chart);
    // The average series must match, point for point, what ReduceUnbalanceSeries gives for the
    // same window and interval.
    const auto reduced =
        ReduceUnbalanceSeries(index, At(10, 0), At(12, 0), tag::kFrecuencia, config.Interval);
    ASSERT_GE(r.Count(), 6);
    EXPECT_EQ(r.At(0).Graph->name().toStdString(), "Frequency  Min");
    EXPECT_EQ(r.At(0).ValueAxis, chart.yAxis);
    // The frequency minimum carries 0x10, the colour given to box 0.
    EXPECT_EQ(r.At(0).Graph->pen().color(), ToQColor(0x10));
    ASSERT_EQ(r.At(2).Graph->data()->size(), static_cast<int>(reduced.size()));
    for (int k = 0; k < r.At(2).Graph->data()->size(); ++k)
        EXPECT_FLOAT_EQ(static_cast<float>((r.At(2).Graph->data()->constBegin() + k)->value),
                        reduced[static_cast<std::size_t>(k)].Avg);
    EXPECT_EQ(r.At(3).Graph->name().toStdString(), "Unbalance Vn Min");
    EXPECT_EQ(r.At(3).ValueAxis, chart.yAxis2);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "Frequency (Hz)");
    EXPECT_EQ(chart.yAxis2->label().toStdString(), "Unbalance (%)");
    EXPECT_TRUE(chart.yAxis2->tickLabels());
    // Scaled to the trends only: the hidden 180 V dip does not stretch either axis.
    EXPECT_LT(chart.yAxis->range().upper, 60);
    EXPECT_LT(chart.yAxis2->range().upper, 10);
    const ChartSeries* gap = test::FirstRectangle(chart);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->Rect->brush().color(), QColor(0xC0, 0xC0, 0xC0));
    // The dip stays on the chart for the read-out, without a marker.
    bool hidden_dip = false;
    for (int s = 0; s < r.Count(); ++s)
        if (r.At(s).Graph && r.At(s).Kind == SeriesKind::kPoints &&
            r.At(s).Graph->data()->size() == 1 && r.At(s).Graph->data()->constBegin()->value == 180)
            hidden_dip = r.At(s).Graph->scatterStyle().shape() == QCPScatterStyle::ssNone;
    EXPECT_TRUE(hidden_dip);
}

// Without unbalance records the right axis is left free, with no label text and no tick labels,
// yet the rectangles still use it.
TEST_F(FrequencyUnbalance, FrequencyAloneLeavesTheRightAxisBlankWithTheRectangles) {
    counts[kBoxDesequilibrio] = 0;
    UpdateFrequencyUnbalanceControls(controls, counts);
    Build(0);
    EXPECT_EQ(chart.yAxis2->label().toStdString(), " ");
    EXPECT_FALSE(chart.yAxis2->tickLabels());
    const ChartSeries* gap = test::FirstRectangle(chart);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->ValueAxis, chart.yAxis2);
    // The free axis took the frequency range, so the rectangle spans the data's height.
    EXPECT_EQ(chart.yAxis2->range(), chart.yAxis->range());
}

// Every box unchecked: no line series may be both present and visible, and no rectangle is drawn.
TEST_F(FrequencyUnbalance, NothingCheckedDrawsNoTrendAndNoRectangle) {
    for (BoxState& b : controls.Box)
        b.Checked = false;
    Build(0);
    EXPECT_EQ(test::FirstRectangle(chart), nullptr);
    const ChartRegistry& r = ChartRegistry::Of(chart);
    for (int s = 0; s < r.Count(); ++s)
        EXPECT_FALSE(r.At(s).Graph && r.At(s).Graph->visible() &&
                     r.At(s).Kind == SeriesKind::kLine);
}

TEST_F(FrequencyUnbalance, SequenceStripVoltsRightAmpsLeft) {
    // In the sequence strip, positive sequence volts go right and amps go left, the reverse of the
    // frequency and unbalance layout.
    Build(1);
    const ChartRegistry& r = ChartRegistry::Of(chart);
    ASSERT_GE(r.Count(), 6);
    EXPECT_EQ(r.At(0).Graph->name().toStdString(), "Unbalance Vpos Min");
    EXPECT_EQ(r.At(0).ValueAxis, chart.yAxis2);
    EXPECT_EQ(r.At(3).Graph->name().toStdString(), "Unbalance Apos Min");
    EXPECT_EQ(r.At(3).ValueAxis, chart.yAxis);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "Unbalance (A)");
    EXPECT_EQ(chart.yAxis2->label().toStdString(), "Unbalance (V)");

    // Only the current components: the rectangles go on the right, free axis.
    controls.Box[kBoxUnbVpos].Checked = false;
    // With volts unchecked only the amps remain, on the left, so the right axis is the free one
    // that takes the rectangles.
    Build(1);
    const ChartSeries* gap = test::FirstRectangle(chart);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->ValueAxis, chart.yAxis2);
}

TEST_F(FrequencyUnbalance, TheFrequencyTrendIsPaintedWhereItsAxisPutsIt) {
    // A zero unbalance count leaves frequency alone on the chart before it is painted.
    counts[kBoxDesequilibrio] = 0;
    UpdateFrequencyUnbalanceControls(controls, counts);
    chart.setNotAntialiasedElements(QCP::aeAll);
    Build(0);
    const QColor avg(0x00, 0x00, 0xFF); // 0xFF0000 as 0xBBGGRR
    // The average stays at 50 Hz: find its colour on the column a quarter into the window.
    EXPECT_TRUE(test::PaintedNear(chart, At(10, 30), 50.0, avg));
}

} // namespace
} // namespace senvora
