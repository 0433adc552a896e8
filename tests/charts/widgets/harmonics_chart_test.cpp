// The Harmonics and Power Harmonics strips read back from the chart objects.
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/harmonics_chart.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_module.h"
#include "tests/charts/widgets/strip_view.h"

#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using test::At;

// Returns the chart's first plottable that is a QCPBars, or nullptr when there is none, so a test
// can check that bars were made or removed.
QCPBars* BarsOf(QCustomPlot& chart) {
    for (int i = 0; i < chart.plottableCount(); ++i)
        if (auto* bars = qobject_cast<QCPBars*>(chart.plottable(i)))
            return bars;
    return nullptr;
}

// Ten-minute spectra and THD of channels 0 and 4 from 10:00 to 11:00, power spectra of channel
// 0, on the page's strips 0 and 4.
class HarmonicsStrips : public test::StripPanelFixture {
protected:
    // Seven records of each kind, at 10:00, 10:10 and so on to 11:00 (i from 0 to 6), so a
    // one-hour window holds both ends. Only channel 0 gets power spectra, and no power THD records
    // are made.
    void SetUp() override {
        for (int i = 0; i <= 6; ++i) {
            const DateTime t = At(10, 0) + i * 10 * kOneMinute;
            auto spectrum = std::make_unique<Espectro>();
            spectrum->Time = t;
            auto power = std::make_unique<EspectroW>();
            power->Time = t;
            auto thd = std::make_unique<Distorsion>();
            thd->Time = t;
            for (int c : {0, 4}) {
                std::vector<float> orders(51, 0.5f);
                orders[1] = 100;
                orders[3] = 4.0f + static_cast<float>(i % 2); // 4 and 5, mean 4.43
                orders[5] = 2.0f;
                spectrum->Present[c] = 1;
                spectrum->Orders[c] = orders;
                thd->Present[c] = 1;
                // THD is 3 in every record, so its mean, lowest and highest are all 3.
                thd->Avg[c] = 3.0f;
            }
            power->Present[0] = 1;
            // In the power orders, index 3 holds 6 and index 5 holds 3 in every record, so the
            // power strips show order 3 at 6.
            power->Orders[0] = {0, 50, 1, 6, 1, 3};
            records.push_back(std::move(spectrum));
            records.push_back(std::move(power));
            records.push_back(std::move(thd));
        }
        Bind();
        // The records are ten minutes apart, the same as this interval.
        config.Interval = 10 * kOneMinute;
        config.NomFa = 'E';
        strip.Selection.Thd = true;
        // With THD and orders 3 and 5 chosen, the histogram has three bars and the evolution has
        // three lines.
        strip.Selection.Orders[3] = strip.Selection.Orders[5] = true;
        for (int c : {0, 4}) {
            panel.CreateChart(c, &page);
            panel.Created[c] = panel.Shown[c] = 1;
            panel.Charts[c]->resize(600, 300);
        }
    }

    // Only channels 0 and 4 have charts made in SetUp.
    QCustomPlot& Strip(int c) { return *panel.Charts[static_cast<std::size_t>(c)]; }

    HarmonicsStrip strip;
};

TEST_F(HarmonicsStrips, HistogramBarsAndTrianglesPerChosenOrder) {
    QCustomPlot& chart = Strip(0);
    BuildHarmonicsHistogramStrip(chart, context, strip, 0, At(10, 0), At(11, 0), &panel);
    QCPBars* bars = BarsOf(chart);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->data()->size(), 3);
    // THD sits at key 1, order 3 at key 5 and order 5 at key 7. Their means are 3, 31/7 (four 4s
    // and three 5s) and 2.
    const double keys[] = {1, 5, 7};
    const double means[] = {3.0, 31.0 / 7, 2.0};
    int i = 0;
    for (auto it = bars->data()->constBegin(); it != bars->data()->constEnd(); ++it, ++i) {
        EXPECT_EQ(it->key, keys[i]);
        EXPECT_NEAR(it->value, means[i], 1e-6);
    }
    EXPECT_EQ(bars->brush().color(), QColor(0, 0, 0xFF));
    // There are two graphs besides the bars. The first marks each chosen series' lowest value with
    // an inverted triangle, and the second marks the highest. The second point of each graph is
    // order 3's, since THD's comes first.
    const ChartRegistry& r = ChartRegistry::Of(chart);
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.At(0).Graph->scatterStyle().shape(), QCPScatterStyle::ssTriangleInverted);
    EXPECT_NEAR((r.At(0).Graph->data()->constBegin() + 1)->value, 4, 1e-6); // order 3's lowest
    EXPECT_NEAR((r.At(1).Graph->data()->constBegin() + 1)->value, 5, 1e-6); // and highest
    // The x axis labels its bar positions through a text ticker: key 1 reads THD and key 5 reads
    // 3.
    auto* ticker = dynamic_cast<QCPAxisTickerText*>(chart.xAxis->ticker().data());
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->ticks().value(1).toStdString(), "THD");
    EXPECT_EQ(ticker->ticks().value(5).toStdString(), "3");
    EXPECT_EQ(chart.yAxis->label().toStdString(), "%H1L1 (V)");
    EXPECT_EQ(chart.xAxis->label().toStdString(), "Harmonic Order");
    EXPECT_FALSE(chart.legend->visible());
    EXPECT_LE(chart.yAxis->range().lower, 0); // the bars stand on zero

    // A current channel: red bars, amps in the title; the power page: watts.
    BuildHarmonicsHistogramStrip(Strip(4), context, strip, 4, At(10, 0), At(11, 0), &panel);
    EXPECT_EQ(BarsOf(Strip(4))->brush().color(), QColor(0xFF, 0, 0));
    EXPECT_EQ(Strip(4).yAxis->label().toStdString(), "%H1L1 (A)");
    // The same strip and chart are rebuilt for the power page.
    strip.Page = HarmonicsPage::kPowerHarmonics;
    BuildHarmonicsHistogramStrip(chart, context, strip, 0, At(10, 0), At(11, 0), &panel);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "%H1L1 (W)");
    // No power THD records: bars of orders 3 and 5 only, the THD's place kept so that the
    // strips line up.
    ASSERT_EQ(BarsOf(chart)->data()->size(), 2);
    // Order 3's power is 6 in all seven records. The x axis still starts at 0, and key 1 stays
    // empty.
    EXPECT_NEAR(BarsOf(chart)->data()->constBegin()->value, 6, 1e-6);
    EXPECT_DOUBLE_EQ(chart.xAxis->range().lower, 0);
}

TEST_F(HarmonicsStrips, EvolutionLinesTitledColouredAndScaled) {
    QCustomPlot& chart = Strip(0);
    // Building the histogram first shows that the evolution build clears what the histogram left
    // on the same chart.
    BuildHarmonicsHistogramStrip(chart, context, strip, 0, At(10, 0), At(11, 0), &panel);
    BuildHarmonicsEvolutionStrip(chart, context, strip, 0, At(10, 0), At(11, 0), &panel);
    EXPECT_EQ(BarsOf(chart), nullptr); // the histogram's bars are gone
    const ChartRegistry& r = ChartRegistry::Of(chart);
    ASSERT_EQ(r.Count(), 3);
    const struct {
        const char* title;
        QColor colour;
        int width;
    } lines[] = {{"THD %", QColor(0, 0, 0), 2},
                 {"Order 3", QColor(0, 0, 0xFF), 2},
                 {"Order 5", QColor(0xFF, 0, 0), 2}};
    for (int s = 0; s < 3; ++s) {
        const ChartGraph& g = *r.At(s).Graph;
        EXPECT_EQ(g.name().toStdString(), lines[s].title);
        EXPECT_EQ(g.pen().color(), lines[s].colour);
        EXPECT_EQ(g.pen().width(), lines[s].width);
        EXPECT_EQ(g.data()->size(), 7);
    }
    // The second point is 10:10, where i is 1, so order 3 reads 5.
    EXPECT_EQ((r.At(1).Graph->data()->constBegin() + 1)->value, 5);
    EXPECT_TRUE(chart.legend->visible());
    EXPECT_DOUBLE_EQ(chart.xAxis->range().lower, At(10, 0));
    EXPECT_TRUE(chart.yAxis->range().contains(5));
    EXPECT_TRUE(chart.xAxis->label().isEmpty());

    // A window without records: empty lines, the vertical scale left as it was.
    chart.yAxis->setRange(-7, 77);
    BuildHarmonicsEvolutionStrip(chart, context, strip, 0, At(13, 0), At(14, 0), &panel);
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r.At(0).Graph->data()->size(), 0);
    EXPECT_EQ(chart.yAxis->range(), QCPRange(-7, 77));
    // The power page rescales all the same.
    strip.Page = HarmonicsPage::kPowerHarmonics;
    // The window is still empty, yet the power page moves the range off -7..77.
    BuildHarmonicsEvolutionStrip(chart, context, strip, 0, At(13, 0), At(14, 0), &panel);
    EXPECT_NE(chart.yAxis->range(), QCPRange(-7, 77));
}

TEST_F(HarmonicsStrips, TheHistogramHasNoReadOutAndEmptyStripsTakeTheMouse) {
    QCustomPlot& chart = Strip(0);
    chart.show();
    BuildHarmonicsEvolutionStrip(chart, context, strip, 0, At(10, 0), At(11, 0), &panel);
    // Replotting lays the axes out, so coordToPixel gives the pixels where the THD line, at 3, is
    // drawn.
    chart.replot();
    const int registered = ChartRegistry::Of(chart).Count();
    const QPointF over_line(chart.xAxis->coordToPixel(At(10, 15)), chart.yAxis->coordToPixel(3));
    QMouseEvent move(QEvent::MouseMove, over_line, over_line, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    emit chart.mouseMove(&move);
    EXPECT_EQ(ChartRegistry::Of(chart).Count(), registered + 1); // the read-out marker

    BuildHarmonicsHistogramStrip(chart, context, strip, 0, At(10, 0), At(11, 0), &panel);
    chart.replot();
    const int histogram = ChartRegistry::Of(chart).Count();
    // The point is over the THD bar (key 1, mean 3). The histogram adds nothing to the registry.
    const QPointF over_thd(chart.xAxis->coordToPixel(1), chart.yAxis->coordToPixel(3));
    QMouseEvent on_bar(QEvent::MouseMove, over_thd, over_thd, Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    emit chart.mouseMove(&on_bar);
    EXPECT_EQ(ChartRegistry::Of(chart).Count(), histogram);

    // Strips without any series: every handler runs without harm.
    for (bool evolution : {false, true}) {
        if (evolution)
            BuildHarmonicsEvolutionStrip(chart, context, HarmonicsStrip{}, 0, At(13, 0), At(14, 0),
                                         &panel);
        else
            BuildHarmonicsHistogramStrip(chart, context, strip, 0, At(13, 0), At(14, 0), &panel);
        EXPECT_EQ(ChartRegistry::Of(chart).Count(), 0);
        chart.replot();
        panel.ChartMouseDown(&chart, Qt::LeftButton, 100, 100);
        panel.ChartMouseMove(&chart, Qt::NoButton, 120, 100);
        panel.ChartMouseMove(&chart, Qt::LeftButton, 150, 100);
        panel.ChartMouseUp(&chart, Qt::LeftButton, 150, 100);
        panel.ChartMouseDown(&chart, Qt::RightButton, 100, 100);
        EXPECT_FALSE(StripModule().ReadoutMarker);
    }
}

TEST_F(HarmonicsStrips, TheMeanBarIsPaintedInBlue) {
    QCustomPlot& chart = Strip(0);
    // With antialiasing off, the sampled pixel holds the brush's exact colour rather than a blend.
    chart.setNotAntialiasedElements(QCP::aeAll);
    BuildHarmonicsHistogramStrip(chart, context, strip, 0, At(10, 0), At(11, 0), &panel);
    chart.show();
    chart.replot();
    const QImage image = chart.toPixmap(600, 300).toImage();
    // Halfway up order 5's bar (mean 2), at its centre.
    const int x = static_cast<int>(chart.xAxis->coordToPixel(7));
    const int y = static_cast<int>(chart.yAxis->coordToPixel(1));
    EXPECT_EQ(image.pixelColor(x, y), QColor(0, 0, 0xFF));
}

TEST_F(HarmonicsStrips, ThePowerEvolutionLineIsPaintedAtItsValue) {
    QCustomPlot& chart = Strip(0);
    chart.setNotAntialiasedElements(QCP::aeAll);
    strip.Page = HarmonicsPage::kPowerHarmonics;
    // A default selection drops THD and order 5, so the only line is order 3's.
    strip.Selection = HarmonicsSelection{};
    strip.Selection.Orders[3] = true;
    BuildHarmonicsEvolutionStrip(chart, context, strip, 0, At(10, 0), At(11, 0), &panel);
    // Order 3 (blue, two pixels wide) holds 6 between 10:00 and 10:10.
    EXPECT_TRUE(test::PaintedNear(chart, At(10, 5), 6, QColor(0, 0, 0xFF)));
}

} // namespace
} // namespace senvora
