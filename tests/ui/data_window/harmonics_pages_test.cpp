// The bundled sample's Harmonics and Power Harmonics pages: the histogram takes the zoom
// controls and the chart scroll bar away, the time evolution gives them back, and the boxes
// follow what the sample holds.
#include "platform/settings.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include "charts/widgets/chart_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

// Returns the first bar plottable of the chart, or nullptr when it has none. The tests use a null
// result to tell that the strip shows lines, as in the time-evolution view, and not a histogram.
QCPBars* BarsOf(QCustomPlot& chart) {
    for (int i = 0; i < chart.plottableCount(); ++i)
        if (auto* bars = qobject_cast<QCPBars*>(chart.plottable(i)))
            return bars;
    return nullptr;
}

// Works on the sample that SampleShownTest has already loaded and shown. Each test reads the
// charts through FirstStrip.
class HarmonicsPages : public SampleShownTest {
protected:
    // The first shown strip of a panel.
    QCustomPlot* FirstStrip(int panel_index) const {
        // Panels is indexed by std::size_t, so the page's int panel index is cast first.
        const GraficosPanel& panel = data->Panels[static_cast<std::size_t>(panel_index)];
        // Strips are searched from index 0, so the lowest shown strip wins. If no strip among
        // kStrips is shown, the result is nullptr.
        for (int i = 0; i < kStrips; ++i)
            if (panel.ShownStrip(i))
                return panel.Charts[i];
        return nullptr;
    }
};

TEST_F(HarmonicsPages, HistogramAndTimeEvolutionOnTheHarmonicsPage) {
    ShowPage(kPageHarmonics);
    QCustomPlot* chart = FirstStrip(kPanelHarmonics);
    ASSERT_NE(chart, nullptr);
    // THD and order 3, checked at creation.
    QCPBars* bars = BarsOf(*chart);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->data()->size(), 2);
    EXPECT_EQ(bars->data()->constBegin()->key, 1);
    EXPECT_EQ((bars->data()->constBegin() + 1)->key, 5);
    // A positive first bar shows that the sample holds values for it, not just empty slots.
    EXPECT_GT(bars->data()->constBegin()->value, 0);
    // The sample's analyser: no interharmonics, orders 0 and 1 offered.
    EXPECT_FALSE(data->CheckInterArmonicos->isEnabled());
    EXPECT_TRUE(data->Arm[0]->isEnabled());
    // In the histogram view, zooming in and out is disabled and the chart scroll bar is hidden.
    EXPECT_FALSE(window.BotonZoomMas->isEnabled());
    EXPECT_FALSE(window.Zoomout1->isEnabled());
    EXPECT_TRUE(data->BarraDesplGrafico->isHidden());
    Keep("harmonics_histogram.png");

    data->ZoomInAllowed = 1;
    data->ArmTiempo->setChecked(true);
    // Lets the redraw that follows the view change run before the charts are read.
    QCoreApplication::processEvents();
    // Fetched again, since the view change may make another strip the first shown one.
    chart = FirstStrip(kPanelHarmonics);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(BarsOf(*chart), nullptr);
    // The registry lists the series in the order drawn: THD first, then order 3.
    const ChartRegistry& r = ChartRegistry::Of(*chart);
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.At(0).Title().toStdString(), "THD %");
    EXPECT_EQ(r.At(1).Title().toStdString(), "Order 3");
    EXPECT_GT(r.At(1).PointCount(), 0);
    EXPECT_TRUE(window.BotonZoomMas->isEnabled());
    EXPECT_FALSE(data->BarraDesplGrafico->isHidden());
    Keep("harmonics_evolution.png");

    // Rest adds orders 12 to 50.
    data->Armresto->setChecked(true);
    QCoreApplication::processEvents();
    // Orders 12 to 50 inclusive are 39 series, added to the 2 already drawn, which makes 41.
    EXPECT_EQ(ChartRegistry::Of(*FirstStrip(kPanelHarmonics)).Count(), 2 + 39);
}

// An order box redraws the page's strips at once, on either page and in either view.
TEST_F(HarmonicsPages, OrderBoxesRedrawAtOnce) {
    // Each case names a page and its panel, the radio button that picks the view (as a pointer to
    // a TVen1 member), and the order box to flip.
    struct Case {
        int page;
        int panel;
        QRadioButton* TVen1::*view;
        QCheckBox* box;
    } const cases[] = {
        {kPageHarmonics, kPanelHarmonics, &TVen1::ArmHistograma, data->Arm[5]},
        {kPageHarmonics, kPanelHarmonics, &TVen1::ArmTiempo, data->Armresto},
        {kPagePowerHarmonics, kPanelPowerHarmonics, &TVen1::ArmHistogramaW, data->ArmW[9]},
        {kPagePowerHarmonics, kPanelPowerHarmonics, &TVen1::ArmTiempoW, data->ArmW[3]},
    };
    for (const Case& c : cases) {
        const std::string name = c.box->objectName().toStdString();
        ShowPage(c.page);
        (data->*c.view)->setChecked(true);
        QCoreApplication::processEvents();
        QCustomPlot* chart = FirstStrip(c.panel);
        ASSERT_NE(chart, nullptr) << name;
        ASSERT_TRUE(c.box->isEnabled()) << name;
        // The counter counts replots caused by flipping the box.
        int replots = 0;
        const auto counting =
            QObject::connect(chart, &QCustomPlot::afterReplot, [&replots] { ++replots; });
        // Series count and bar count are taken before the flip. A change in either shows that the
        // strip was built again, not just repainted.
        const int series = chart->plottableCount();
        const int bars = BarsOf(*chart) ? BarsOf(*chart)->data()->size() : 0;
        // Flipping the current state works whether the box starts checked or not.
        c.box->setChecked(!c.box->isChecked());
        QCoreApplication::processEvents();
        EXPECT_GE(replots, 1) << name;
        EXPECT_TRUE(chart->plottableCount() != series ||
                    (BarsOf(*chart) && BarsOf(*chart)->data()->size() != bars))
            << name << ": the strip was not built again";
        // The lambda holds a reference to replots, which goes out of scope at the end of this
        // iteration. It must be disconnected before later replots could call it.
        QObject::disconnect(counting);
    }
}

TEST_F(HarmonicsPages, ThePowerHarmonicsPageDrawsTheSamplesPowerSpectra) {
    ShowPage(kPagePowerHarmonics);
    QCustomPlot* chart = FirstStrip(kPanelPowerHarmonics);
    ASSERT_NE(chart, nullptr);
    // THD, orders 3, 5 and 7.
    QCPBars* bars = BarsOf(*chart);
    ASSERT_NE(bars, nullptr);
    // Four bars: THD and orders 3, 5 and 7.
    EXPECT_EQ(bars->data()->size(), 4);
    // The value axis label ends with the unit " (W)", as expected on the power page.
    EXPECT_TRUE(chart->yAxis->label().endsWith(" (W)"));
    Keep("power_harmonics_histogram.png");

    data->ArmTiempoW->setChecked(true);
    QCoreApplication::processEvents();
    chart = FirstStrip(kPanelPowerHarmonics);
    ASSERT_NE(chart, nullptr);
    const ChartRegistry& r = ChartRegistry::Of(*chart);
    // Order 7 is the last of the four series, at index 3.
    ASSERT_EQ(r.Count(), 4);
    EXPECT_EQ(r.At(3).Title().toStdString(), "Order 7");
    EXPECT_GT(r.At(3).PointCount(), 0);
    Keep("power_harmonics_evolution.png");
}

} // namespace
} // namespace senvora
