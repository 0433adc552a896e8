// The Power and Energy strips read back from the chart objects.
#include "charts/reduction.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/power_energy_chart.h"
#include "charts/widgets/series.h"
#include "tests/charts/widgets/strip_view.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using test::At;

// Appends one record of type T at time t, marking only the given channel present. Its minimum is
// 90% and its maximum 110% of the average; for v = 2000 that gives Min 1800, Max 2200, Avg 2000.
template <class T> void AddValue(RecordList& records, DateTime t, int channel, float v) {
    auto r = std::make_unique<T>();
    r->Time = t;
    r->Present[static_cast<std::size_t>(channel)] = 1;
    r->Min[static_cast<std::size_t>(channel)] = v * 0.9f;
    r->Max[static_cast<std::size_t>(channel)] = v * 1.1f;
    r->Avg[static_cast<std::size_t>(channel)] = v;
    records.push_back(std::move(r));
}

// One-minute power, power factor and energy counters on channels 0 and 3 over an hour, a
// 180 V dip and an interruption.
class PowerEnergy : public test::StripFixture {
protected:
    // i runs from 0 to 60, so there are 61 minutes from 10:00 to 11:00 inclusive, each adding five
    // records on each of channels 0 and 3.
    void SetUp() override {
        for (int i = 0; i <= 60; ++i) {
            const DateTime t = At(10, 0) + i * kOneMinute;
            for (int c : {0, 3}) {
                AddValue<PActiva>(records, t, c, 2000.0f);
                AddValue<PReactiva>(records, t, c, 500.0f);
                AddValue<FactorPotencia>(records, t, c, 0.9f);
                // A counter rising 100 Wh and 10 VARh a minute.
                AddValue<EActiva>(records, t, c, 1000.0f + 100.0f * i);
                // The reactive counter starts at 0, so it reads 600 at 11:00.
                AddValue<EReactiva>(records, t, c, 10.0f * i);
            }
        }
        test::AddDip(records, At(10, 20));
        // The two-minute gap starts at 10:40 and is put on both charted channels.
        for (int c : {0, 3})
            test::AddGap(records, At(10, 40), 2 * kOneMinute, c);
        // Bind comes after every record is added; the long-recording test refills the records and
        // calls it again for the same reason.
        Bind();
        config.Interval = kOneMinute;
        config.NomFa = 'U';
        // Only the first, second and fourth of the six entries are checked. Their counts are 61,
        // one per minute, and the unchecked entries count 0.
        power.Checked = {true, true, false, true, false, false};
        power.Counts = {61, 61, 0, 61, 0, 0};
        // The first colour is expected on the "Active Power Min" pen, and the third is the one the
        // average is painted in.
        power.Colours[kPowerActive] = {0x000011, 0x000022, 0x000033};
    }

    // Scans every registered series for one of kind kRectangle bound to the given value axis. An
    // empty registry gives false.
    bool HasRectangleOn(const QCPAxis* axis) {
        const ChartRegistry& r = ChartRegistry::Of(chart);
        for (int s = 0; s < r.Count(); ++s)
            if (r.At(s).Kind == SeriesKind::kRectangle && r.At(s).ValueAxis == axis)
                return true;
        return false;
    }

    PowerStrip power;
    EnergyStrip energy;
};

TEST_F(PowerEnergy, PowersLeftFactorsRightWithTitlesInKilo) {
    // An exponent of 3 puts the titles in kW and kVAR and scales the values read back.
    panel.UnitExponent[0][0] = 3;
    const AxesInUse axes = BuildPowerStrip(chart, context, power, 0, At(10, 0), At(11, 0), true);
    EXPECT_TRUE(axes.Left);
    EXPECT_TRUE(axes.Right);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "A ( kW, kVAR)");
    EXPECT_EQ(chart.yAxis2->label().toStdString(), "A(PF)");
    const ChartRegistry& r = ChartRegistry::Of(chart);
    ASSERT_GE(r.Count(), 9);
    EXPECT_EQ(r.At(0).Graph->name().toStdString(), "Active Power Min");
    EXPECT_EQ(r.At(0).Graph->pen().color(), ToQColor(0x000011));
    // The graph at position 2 reads 2000 W scaled by the exponent of 3: 2000 / 10^3 = 2.0.
    EXPECT_NEAR((r.At(2).Graph->data()->constBegin())->value, 2.0, 1e-6);
    EXPECT_EQ(r.At(6).Graph->name().toStdString(), "PF Min");
    EXPECT_EQ(r.At(6).ValueAxis, chart.yAxis2);
    // The hidden 180 V dip does not stretch the kilowatt axis.
    EXPECT_LT(chart.yAxis->range().upper, 10);
    EXPECT_TRUE(HasRectangleOn(chart.yAxis) || HasRectangleOn(chart.yAxis2));
    EXPECT_TRUE(chart.legend->visible());
}

TEST_F(PowerEnergy, TitlesOfTheTotalAndOfEmptyOrOneSidedStrips) {
    // With only the fourth entry checked on channel 3, the left axis has nothing of its own. Its
    // title is a single space and its tick labels are hidden, while the right axis carries
    // Total(PF).
    power.Checked = {false, false, false, true, false, false};
    BuildPowerStrip(chart, context, power, 3, At(10, 0), At(11, 0), false);
    EXPECT_EQ(chart.yAxis->label().toStdString(), " "); // US naming, yet "Total" below
    EXPECT_FALSE(chart.yAxis->tickLabels());
    EXPECT_EQ(chart.yAxis2->label().toStdString(), "Total(PF)");
    EXPECT_TRUE(HasRectangleOn(chart.yAxis));
    EXPECT_FALSE(HasRectangleOn(chart.yAxis2));

    // The same chart is rebuilt with nothing checked. No rectangle is left from the build before,
    // and the titles keep their prefix with empty units.
    power.Checked = {};
    const AxesInUse none = BuildPowerStrip(chart, context, power, 3, At(10, 0), At(11, 0), false);
    EXPECT_FALSE(none.Left || none.Right);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "Total ()");
    EXPECT_EQ(chart.yAxis2->label().toStdString(), "Total()");
    EXPECT_FALSE(HasRectangleOn(chart.yAxis) || HasRectangleOn(chart.yAxis2));
}

TEST_F(PowerEnergy, EnergyInFixedIntervalsIsTheConsumptionPerBucket) {
    // Ten-minute buckets over the hour are compared one by one against AggregateEnergyTrend,
    // computed on the same index, channel 0 and an empty exponent row.
    energy.Aggregation = 10 * kOneMinute;
    BuildEnergyStrip(chart, context, energy, 0, At(10, 0), At(11, 0), true);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "A ( Wh, VARh)");
    const ChartRegistry& r = ChartRegistry::Of(chart);
    ASSERT_GE(r.Count(), 2);
    EXPECT_EQ(r.At(0).Graph->name().toStdString(), "Active Energy Max");
    const auto expected = AggregateEnergyTrend(index, At(10, 0), At(11, 0), tag::kEActiva, 0,
                                               10 * kOneMinute, ExponentRow{}, 0);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(r.At(0).Graph->data()->size(), static_cast<int>(expected.size()));
    // What the counter rose in each bucket.
    for (int k = 0; k < r.At(0).Graph->data()->size(); ++k) {
        const double v = (r.At(0).Graph->data()->constBegin() + k)->value;
        EXPECT_FLOAT_EQ(static_cast<float>(v), expected[static_cast<std::size_t>(k)].Max);
        // The counter only rises, so every bucket's consumption is positive.
        EXPECT_GT(v, 0);
    }
    EXPECT_TRUE(HasRectangleOn(chart.yAxis2));

    // Without aggregation: the counter's trend.
    energy.Aggregate = false;
    // With aggregation and active energy both off, only the reactive counter's own trend remains.
    // The title loses Wh, and more than 30 of its readings are drawn. Built with false as the last
    // argument, the chart hides its legend.
    energy.Active = false;
    BuildEnergyStrip(chart, context, energy, 0, At(10, 0), At(11, 0), false);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "A ( VARh)");
    EXPECT_GT(ChartRegistry::Of(chart).At(0).Graph->data()->size(), 30);
    EXPECT_FALSE(chart.legend->visible());
}

TEST_F(PowerEnergy, EnergyBucketsOfALongRecordingAreBoundedByTheChartWidth) {
    // Two weeks of one-minute counters: far more buckets than the chart has pixels.
    records.clear();
    // 14 × 1440 = 20160 minutes; 20161 readings give 20160 one-minute buckets. The term (i * 7919)
    // % 50 adds 0 to 49 to each reading, so consumption varies from bucket to bucket, between 51
    // and 149.
    constexpr int kMinutes = 14 * 1440;
    for (int i = 0; i <= kMinutes; ++i)
        AddValue<EActiva>(records, At(0, 0) + i * kOneMinute, 0,
                          static_cast<float>(100.0 * i + (i * 7919) % 50));
    Bind();
    energy.Reactive = false;
    energy.Aggregation = kOneMinute;
    const DateTime to = At(0, 0) + kMinutes * kOneMinute;
    BuildEnergyStrip(chart, context, energy, 0, At(0, 0), to, true);
    const auto all =
        AggregateEnergyTrend(index, At(0, 0), to, tag::kEActiva, 0, kOneMinute, ExponentRow{}, 0);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kMinutes));

    const auto& points = *ChartRegistry::Of(chart).At(0).Graph->data();
    // A few points per pixel column, whatever the length of the recording.
    EXPECT_LE(points.size(), 4 * ChartColumns(chart));
    EXPECT_LT(points.size(), kMinutes / 2);
    // The highest and lowest bucket are still drawn at their own energies.
    float high = 0;
    float low = 1e30f;
    for (const TrendPoint& m : all) {
        high = std::max(high, m.Max);
        low = std::min(low, m.Max);
    }
    double drawn_high = 0;
    double drawn_low = 1e30;
    for (auto p = points.constBegin(); p != points.constEnd(); ++p) {
        drawn_high = std::max(drawn_high, p->value);
        drawn_low = std::min(drawn_low, p->value);
    }
    EXPECT_EQ(drawn_high, high);
    EXPECT_EQ(drawn_low, low);
}

TEST_F(PowerEnergy, TheActivePowerAverageIsPaintedAtItsValue) {
    power.Checked = {true, false, false, false, false, false};
    power.Colours[kPowerActive] = {0x000011, 0x000022, 0xFF0000};
    // Antialiasing is off for every element, so the painted pixel carries the average's colour
    // exactly. 0xFF0000 is expected on screen as pure blue.
    chart.setNotAntialiasedElements(QCP::aeAll);
    BuildPowerStrip(chart, context, power, 0, At(10, 0), At(11, 0), false);
    EXPECT_TRUE(test::PaintedNear(chart, At(10, 15), 2000.0, QColor(0, 0, 0xFF)));
}

} // namespace
} // namespace senvora
