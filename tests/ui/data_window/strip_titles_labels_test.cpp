// What the strips of the sample's pages show of their titles, labels and legends where room is
// short: no two strips of the Harmonics page carry the same title in a small main window, every
// value label that has room on Voltage and Amps is drawn at the narrowest main window (or gives
// way to one it overlaps), and the Dips and Swells legend frames its entries with their margin,
// and is not there at all without them.
#include "charts/event_labels.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/strip_labels.h"
#include "charts/widgets/strip_titles.h"
#include "tests/support/legend_margins.h"
#include "tests/ui/main_window/page_charts.h"
#include "tests/ui/main_window/translated_window_fixture.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QMdiSubWindow>

#include <cmath>

namespace senvora {
namespace {

class StripsWhereRoomIsShort : public TranslatedWindowTest,
                               public ::testing::WithParamInterface<const char*> {
protected:
    // The sample in a main window `width` x `height`, its data window restored or maximised;
    // with `narrowest`, the main window then made as narrow as it goes.
    TVen1* Open(TVP& main, int width, int height, bool restored, bool narrowest = false) {
        VP = &main;
        main.resize(width, height);
        main.show();
        QCoreApplication::processEvents();
        OpenCommandLineFile(&main, {QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn"});
        QCoreApplication::processEvents();
        TVen1* data = main.ActiveDataWindow();
        auto* frame =
            data != nullptr ? qobject_cast<QMdiSubWindow*>(data->parentWidget()) : nullptr;
        if (frame == nullptr) {
            ADD_FAILURE() << "no data window";
            return nullptr;
        }
        if (restored)
            frame->showNormal();
        if (narrowest)
            main.resize(main.minimumSizeHint().width(), height);
        QCoreApplication::processEvents();
        return data;
    }

    // Turns to the page and lets every strip lay itself out and fit its titles.
    static std::vector<QCustomPlot*> Show(TVen1& data, int page) {
        data.HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        std::vector<QCustomPlot*> charts = PageCharts(data, page);
        for (QCustomPlot* chart : charts)
            chart->replot();
        QCoreApplication::processEvents();
        return charts;
    }
};

bool Blank(const QString& text) {
    return text.trimmed().isEmpty();
}

TEST_F(StripsWhereRoomIsShort, NoTwoHarmonicsStripsShowTheSameTitleRestoredIn800x560) {
    for (const char* language : {"de", "ru", "fr"}) {
        UseLanguage(language);
        NoSerialDevices no_ports;
        TVP translated(no_ports, [](int) {});
        TVen1* data = Open(translated, 800, 560, true);
        if (data == nullptr)
            return;
        const std::vector<QCustomPlot*> charts = Show(*data, kPageHarmonics);
        ASSERT_GE(charts.size(), 2u);
        QStringList titles;
        int shortened = 0;
        for (QCustomPlot* chart : charts)
            for (const QCPAxis* axis : {chart->yAxis, chart->yAxis2}) {
                if (!axis->visible() || Blank(axis->label()))
                    continue;
                EXPECT_FALSE(titles.contains(axis->label()))
                    << language << ": " << axis->label().toStdString() << " on two strips";
                titles << axis->label();
                shortened += axis->label() != StripTitles::Whole(*axis) ? 1 : 0;
            }
        EXPECT_GE(titles.size(), 2) << language << ": titles drawn";
        EXPECT_GT(shortened, 0) << language << ": the strips too low for their whole titles";
        Close(translated);
    }
}

// A mark's label alone on its strip: where it goes, or nothing when the plot cannot hold it.
std::optional<QRectF> AloneBox(const ChartGraph& graph, int index, QPointF at, const QRectF& plot) {
    const QFontMetricsF metrics(graph.MarkFont());
    const QStringList lines = graph.MarkText(index).split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    EventLabel label;
    label.At = at;
    label.Size = QSizeF(width + 4, metrics.height() * static_cast<double>(lines.size()) + 2);
    label.Gap = std::max(0, graph.ArrowLength());
    return PlaceEventLabels({label}, plot).front();
}

TEST_P(StripsWhereRoomIsShort, AValueLabelThatFitsIsDrawnOnVoltageAndAmpsAtTheNarrowestWindow) {
    UseLanguage(GetParam());
    NoSerialDevices no_ports;
    TVP translated(no_ports, [](int) {});
    TVen1* data = Open(translated, 1280, 900, false, true);
    if (data == nullptr)
        return;
    const std::vector<QCustomPlot*> charts = Show(*data, kPageVoltageAmps);
    ASSERT_FALSE(charts.empty());
    int fitting = 0;
    for (QCustomPlot* chart : charts) {
        const std::vector<QRectF>& drawn = StripLabels::Of(*chart).Drawn();
        const QRectF plot = chart->axisRect()->rect();
        const ChartRegistry& registry = ChartRegistry::Of(*chart);
        for (int s = 0; s < registry.Count(); ++s) {
            const ChartGraph* graph = registry.At(s).Graph;
            if (graph == nullptr || !graph->MarksPlacedByStrip() || !graph->MarksVisible() ||
                !graph->visible())
                continue;
            int index = 0;
            for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd();
                 ++it, ++index) {
                if (!std::isfinite(it->value))
                    continue;
                const std::optional<QRectF> alone =
                    AloneBox(*graph, index, graph->coordsToPixels(it->key, it->value), plot);
                if (!alone)
                    continue;
                ++fitting;
                // Drawn, or given way to a label it would overlap.
                EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                        [&alone](const QRectF& box) {
                                            return box.intersects(*alone) || box == *alone;
                                        }))
                    << GetParam() << ": " << graph->MarkText(index).toStdString()
                    << " on the strip at y " << chart->y();
            }
        }
    }
    EXPECT_GT(fitting, 0) << "labels with room";
    Close(translated);
}

TEST_F(StripsWhereRoomIsShort, TheDipsLegendFramesItsEntriesWithTheirMarginAndGoesWithThem) {
    for (const int width : {1280, 700}) {
        NoSerialDevices no_ports;
        TVP main(no_ports, [](int) {});
        TVen1* data = Open(main, width, 900, false);
        if (data == nullptr)
            return;
        QCustomPlot& chart = *Show(*data, kPageDips).front();
        for (QCheckBox* box : data->CheckIntervalo)
            ASSERT_TRUE(box->isChecked());
        chart.replot();
        const QRect frame = chart.legend->outerRect();
        const auto [left, right] = MarginsInside(chart.toPixmap().toImage(), frame);
        EXPECT_GE(left, 4) << width;
        // The same room after the last entry as before the first, give or take the pixel a
        // text's last letter may stop short of its advance.
        EXPECT_NEAR(right, left, 1) << width << ": " << left << " before the first entry";

        for (QCheckBox* box : data->CheckIntervalo)
            box->click();
        QCoreApplication::processEvents();
        chart.replot();
        const QImage image = chart.toPixmap().toImage();
        int drawn = 0;
        for (int y = 0; y < chart.axisRect()->top() - 1; ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixelColor(x, y) != Qt::white ? 1 : 0;
        EXPECT_EQ(drawn, 0) << width << ": nothing above the plot";
        Close(main);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StripsWhereRoomIsShort,
                         ::testing::Values("en", "cs", "de", "es", "fr", "it", "pl", "pt", "ro",
                                           "ru", "tr", "zh"));

} // namespace
} // namespace senvora
