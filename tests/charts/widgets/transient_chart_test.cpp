// The transient waveform read back from the chart.
#include "charts/transient_scale.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/transient_chart.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>

namespace senvora {
namespace {

// Voltage of ±400 V on channel 0 and current of ±3 A on channel 4, 640 samples.
Transitorio MakeTransient(bool with_voltage) {
    // Builds one sine period over 640 samples, divided by kTransientSampleScale, so the chart must
    // multiply it back to 400 V and 3 A peaks.
    Transitorio t;
    t.Time = EncodeDate(2024, 5, 6) + EncodeTime(10, 0, 0, 250);
    for (int k = 0; k < 640; ++k) {
        const double phase = std::sin(k * 2 * M_PI / 640);
        if (with_voltage)
            t.Samples[0].push_back(static_cast<float>(400 * phase / kTransientSampleScale));
        t.Samples[4].push_back(static_cast<float>(3 * phase / kTransientSampleScale));
    }
    // Channel 0 is flagged absent when it has no samples, which leads the builder down its
    // currents-only path.
    t.Present[0] = with_voltage ? 1 : 0;
    t.Present[4] = 1;
    return t;
}

TEST(TransientChart, VoltsLeftAmpsRightScaledByTheFactor) {
    QCustomPlot chart;
    TransientView view;
    view.Shown.fill(1);
    view.Locale = QLocale::c();
    // With both volts and amps shown, the factor is 100. The amps axis then spans the volts axis
    // divided by 100, so 400 V and 4 A share a height.
    const double k = BuildTransientWaveform(chart, MakeTransient(true), view);
    EXPECT_DOUBLE_EQ(k, 100);
    const ChartRegistry& r = ChartRegistry::Of(chart);
    ASSERT_EQ(r.Count(), 2);
    const ChartGraph& volts = *r.At(0).Graph;
    EXPECT_EQ(volts.name().toStdString(), "Channel  1");
    EXPECT_EQ(volts.valueAxis(), chart.yAxis);
    EXPECT_EQ(volts.pen().color(), QColor(0, 0, 0xFF));
    // Sample 320 at 10 ms.
    EXPECT_NEAR((volts.data()->constBegin() + 320)->key, 10, 1e-9);
    const ChartGraph& amps = *r.At(1).Graph;
    EXPECT_EQ(amps.valueAxis(), chart.yAxis2);
    EXPECT_EQ(amps.pen().width(), 2);
    EXPECT_NEAR(chart.yAxis2->range().upper, chart.yAxis->range().upper / 100, 1e-9);
    EXPECT_NEAR(chart.yAxis->range().upper, 400, 1e-3);
    EXPECT_NE(chart.plotLayout()->rowCount(), 1); // the title row
}

// The page names its channels in a legend and its axes by their units, as the strips do.
TEST(TransientChart, ALegendOfTheChannelsAndTheUnitsOnTheAxes) {
    QCustomPlot chart;
    TransientView view;
    view.Shown.fill(1);
    view.ChannelNames[0] = QStringLiteral("L1 (V)");
    view.ChannelNames[4] = QStringLiteral("L1 (A)");
    view.TimeTitle = QStringLiteral("ms");
    view.VoltsTitle = QStringLiteral("Volts (V)");
    view.AmpsTitle = QStringLiteral("Amps (A)");
    BuildTransientWaveform(chart, MakeTransient(true), view);
    EXPECT_TRUE(chart.legend->visible());
    ASSERT_EQ(chart.legend->itemCount(), 2);
    const auto entry = [&chart](int i) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(i));
        return item != nullptr ? item->plottable()->name().toStdString() : std::string();
    };
    EXPECT_EQ(entry(0), "L1 (V)");
    EXPECT_EQ(entry(1), "L1 (A)");
    EXPECT_EQ(chart.xAxis->label().toStdString(), "ms");
    EXPECT_EQ(chart.yAxis->label().toStdString(), "Volts (V)");
    EXPECT_EQ(chart.yAxis2->label().toStdString(), "Amps (A)");
}

TEST(TransientChart, CurrentsAloneTakeTheRightAxisAndHiddenChannelsAreSkipped) {
    QCustomPlot chart;
    TransientView view;
    view.Shown.fill(1);
    view.SampleRate = 38400;
    // With currents alone the factor is 1, and the right axis shows the ±3 A peaks unscaled.
    EXPECT_DOUBLE_EQ(BuildTransientWaveform(chart, MakeTransient(false), view), 1);
    EXPECT_NEAR(chart.yAxis2->range().upper, 3, 1e-3);
    EXPECT_NEAR(chart.yAxis2->range().lower, -3, 1e-3);

    // With channel 4 hidden, only the voltage series is built, and the right axis copies the left
    // one's range.
    view.Shown[4] = 0;
    BuildTransientWaveform(chart, MakeTransient(true), view);
    EXPECT_EQ(ChartRegistry::Of(chart).Count(), 1);
    EXPECT_EQ(chart.yAxis2->range(), chart.yAxis->range());
}

} // namespace
} // namespace senvora
