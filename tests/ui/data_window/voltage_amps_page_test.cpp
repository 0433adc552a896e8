// The bundled sample's Voltage and Amps page drawn by the page redraw, a zoom through the
// strips' host, and the chart page saved as an enhanced metafile.
#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/strip_labels.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

class VoltageAmpsPage : public SampleShownTest {
protected:
    void SetUp() override {
        SampleShownTest::SetUp();
        if (HasFatalFailure())
            return;
        ShowPage(kPageVoltageAmps);
    }

    // Points of the series on the shown strips of panel 0.
    int PlottedPoints() const {
        int points = 0;
        const GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
        for (int i = 0; i < kStrips; ++i) {
            if (!panel.ShownStrip(i))
                continue;
            const ChartRegistry& r = ChartRegistry::Of(*panel.Charts[i]);
            for (int s = 0; s < r.Count(); ++s)
                points += r.At(s).PointCount();
        }
        return points;
    }
};

TEST_F(VoltageAmpsPage, TheSampleShowsItsTrendsAndZoomsThroughTheStrips) {
    const GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
    ASSERT_GT(panel.ShownCount(), 0);
    EXPECT_GT(PlottedPoints(), 0);
    Keep("voltage_amps_unzoomed.png");
    int first = -1;
    for (int i = 0; i < kStrips && first < 0; ++i)
        if (panel.ShownStrip(i))
            first = i;
    EXPECT_TRUE(panel.Charts[first]->legend->visible());
    const DateTime start = data->WindowStart + (data->WindowEnd - data->WindowStart) / 4;
    const DateTime end = start + (data->WindowEnd - data->WindowStart) / 8;
    data->ZoomTo(start, end, end - start, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.BotonZoomMenos->isEnabled());
    for (int i = 0; i < kStrips; ++i) {
        if (!panel.ShownStrip(i))
            continue;
        EXPECT_DOUBLE_EQ(panel.Charts[i]->xAxis->range().lower, start);
        EXPECT_DOUBLE_EQ(panel.Charts[i]->xAxis->range().upper, end);
    }
    Keep("voltage_amps_zoomed.png");
}

// The event labels of every strip after a replot: inside the plotting rectangle, none over
// another; over the whole week (some 60 events a strip) the labels that can be read, around the
// welding shop's afternoon (rapid changes every half hour, dips and swells) more of them.
TEST_F(VoltageAmpsPage, EventLabelsStayInsideTheirStripAndNeverOverlap) {
    const GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
    const auto check = [&](const char* what) {
        int labels = 0;
        for (int i = 0; i < kStrips; ++i) {
            if (!panel.ShownStrip(i))
                continue;
            QCustomPlot& chart = *panel.Charts[static_cast<std::size_t>(i)];
            chart.replot();
            const QRectF strip = chart.axisRect()->rect();
            const std::vector<QRectF>& drawn = StripLabels::Of(chart).Drawn();
            labels += static_cast<int>(drawn.size());
            for (std::size_t a = 0; a < drawn.size(); ++a) {
                EXPECT_TRUE(strip.contains(drawn[a])) << what << " strip " << i << " label " << a;
                for (std::size_t b = a + 1; b < drawn.size(); ++b)
                    EXPECT_FALSE(drawn[a].intersects(drawn[b]))
                        << what << " strip " << i << " labels " << a << " and " << b;
            }
        }
        return labels;
    };
    check("the week");
    // The third day from noon to the following morning.
    const DateTime start = EncodeDate(2024, 3, 6) + 0.5;
    data->ZoomTo(start, start + 0.8, 0.8, true);
    QCoreApplication::processEvents();
    EXPECT_GT(check("the welding afternoon"), 3);
}

TEST_F(VoltageAmpsPage, SaveChartAsEmfWritesTheShownStripsOrSaysThereAreNone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("strips.emf");
    prompts.ExpectSaveFile(path);
    window.SaveChartAsEMF2Click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray emf = file.readAll();
    ASSERT_GT(emf.size(), 108);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(emf.constData() + 40), 0x464D4520u);

    GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
    for (int i = 0; i < kStrips; ++i)
        panel.Shown[i] = 0;
    prompts.ExpectSaveFile(dir.filePath("none.emf"));
    prompts.ExpectMessage(PromptButton::Ok);
    window.SaveChartAsEMF2Click();
    EXPECT_FALSE(QFile::exists(dir.filePath("none.emf")));
    EXPECT_EQ(prompts.prompts.back().text.toStdString(), "There is no chart on this page to save.");
}

} // namespace
} // namespace senvora
