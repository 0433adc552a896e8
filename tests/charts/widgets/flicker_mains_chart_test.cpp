// The Flicker and Mains Signaling strips read back from the chart objects.
#include "charts/widgets/flicker_mains_chart.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"
#include "tests/charts/widgets/strip_view.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using test::At;

// Ten-minute Pst and Plt and mains signalling of channel 2 over two hours, a 180 V dip, a
// transient and an interruption.
class FlickerMains : public test::StripFixture {
protected:
    // Thirteen samples ten minutes apart from 10:00 to 12:00, all on channel 2: Pst climbs 0.05 a
    // step from 0.5 to 1.1, Plt stays at 0.4, and mains signalling holds a minimum of 1, an
    // average of 2 and a maximum of 3.
    void SetUp() override {
        for (int i = 0; i <= 12; ++i) {
            const DateTime t = At(10, 0) + i * 10 * kOneMinute;
            auto pst = std::make_unique<Pst>();
            pst->Time = t;
            pst->Present[2] = 1;
            pst->Value[2] = 0.5f + 0.05f * i;
            records.push_back(std::move(pst));
            auto plt = std::make_unique<Plt>();
            plt->Time = t;
            plt->Present[2] = 1;
            plt->Value[2] = 0.4f;
            records.push_back(std::move(plt));
            auto volts = std::make_unique<Mains1V>();
            volts->Time = t;
            volts->Present[2] = 1;
            volts->Min[2] = 1.0f;
            volts->Max[2] = 3.0f;
            volts->Avg[2] = 2.0f;
            records.push_back(std::move(volts));
        }
        // The dip at 10:20 gives the strips a 180 V value to keep off their scale, and the
        // five-minute interruption at 11:00 gives a gap to draw as a rectangle.
        test::AddDip(records, At(10, 20));
        test::AddGap(records, At(11, 0), 5 * kOneMinute, 2);
        Bind();
        config.Interval = 10 * kOneMinute;
        config.NomFa = 'E';
        // Record counts per box: Pst and Plt have records, the third and fourth boxes have none.
        flicker.Counts = {13, 13, 0, 0};
        flicker.Colours = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};
        mains.Counts = {13, 0, 0, 0};
        mains.Checked = {true, false, true, false};
    }

    FlickerStrip flicker;
    MainsStrip mains;
};

// With no box checked, UpdateFlickerChecks checks those whose count is above zero, here the first
// two.
TEST_F(FlickerMains, NothingCheckedChecksWhatHasRecords) {
    UpdateFlickerChecks(flicker);
    EXPECT_EQ(flicker.Checked, (std::array<bool, 4>{true, true, false, false}));
    // A checked box without records stays checked.
    flicker.Checked = {false, false, false, true};
    UpdateFlickerChecks(flicker);
    EXPECT_EQ(flicker.Checked, (std::array<bool, 4>{false, false, false, true}));
}

TEST_F(FlickerMains, PstAndPltLinesScaledWithoutTheDip) {
    flicker.Checked = {true, true, false, true}; // PF5 without records: an empty series
    // Channel 2 is labelled L3 on the value axis.
    BuildFlickerStrip(chart, context, flicker, 2, At(10, 0), At(12, 0), true);
    const ChartRegistry& r = ChartRegistry::Of(chart);
    ASSERT_GE(r.Count(), 3);
    EXPECT_EQ(r.At(0).Graph->name().toStdString(), "Pst");
    EXPECT_EQ(r.At(0).Graph->data()->size() >= 13, true);
    EXPECT_NEAR(r.At(0).Graph->data()->constBegin()->value, 0.5, 1e-6);
    EXPECT_EQ(r.At(1).Graph->name().toStdString(), "Plt");
    EXPECT_EQ(r.At(2).Graph->name().toStdString(), "PF5");
    EXPECT_EQ(r.At(2).Graph->data()->size(), 0);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "L3");
    // Pst up to 1.1: the axis ends near it, not at a dip's 180 V.
    EXPECT_LT(chart.yAxis->range().upper, 2);
    // The interruption's rectangle goes on the right axis while the traces use the left one.
    const ChartSeries* gap = test::FirstRectangle(chart);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->ValueAxis, chart.yAxis2);
}

TEST_F(FlickerMains, MainsVoltsLeftAndAMissingPercentIsNotDrawn) {
    // Volts take the left axis. The right axis stays blank, with a space for its label and no tick
    // labels, yet still carries the gap's rectangle.
    BuildMainsStrip(chart, context, mains, 2, At(10, 0), At(12, 0), false);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "L3 (V)");
    EXPECT_TRUE(chart.yAxis->tickLabels());
    EXPECT_EQ(chart.yAxis2->label().toStdString(), " ");
    EXPECT_FALSE(chart.yAxis2->tickLabels());
    const ChartRegistry& r = ChartRegistry::Of(chart);
    EXPECT_EQ(r.At(0).Graph->name().toStdString(), "Mains1V3s Min");
    // The third series starts at the average of 2 V.
    EXPECT_NEAR((r.At(2).Graph->data()->constBegin())->value, 2.0, 1e-6);
    const ChartSeries* gap = test::FirstRectangle(chart);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->ValueAxis, chart.yAxis2);
}

TEST_F(FlickerMains, ThePstLineIsPaintedAtItsValue) {
    // Only Pst is drawn and there is no antialiasing, so its first colour, 0x0000FF, shows as
    // exact red at the checked pixel.
    flicker.Checked = {true, false, false, false};
    chart.setNotAntialiasedElements(QCP::aeAll);
    BuildFlickerStrip(chart, context, flicker, 2, At(10, 0), At(12, 0), false);
    // Between 10:00 and 10:10 the first value, 0.5, holds.
    EXPECT_TRUE(test::PaintedNear(chart, At(10, 5), 0.5, QColor(0xFF, 0, 0)));
}

} // namespace
} // namespace senvora
