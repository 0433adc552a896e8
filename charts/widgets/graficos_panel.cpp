#include "charts/widgets/graficos_panel.h"

#include "charts/widgets/replot.h"
#include "charts/widgets/strip_legend.h"
#include "charts/widgets/strip_module.h"
#include "charts/widgets/strip_style.h"

#include <qcustomplot.h>

namespace senvora {

namespace {

bool ValidStrip(int strip) {
    return strip >= 0 && strip < kStrips;
}

void DisposeChart(QCustomPlot* chart) {
    if (chart == nullptr)
        return;
    ForgetStripStateOn(*chart, true);
    // A strip can be deleted from inside one of its own mouse handlers (a zoom that redraws a
    // page whose strips are made anew); the chart goes once that handler has ended, and until
    // then none of its handlers may reach the panel. They are bound with the chart as their
    // context; only those go. Others watch the chart's end: the accessibility cache keeps an
    // entry for every widget shown until it hears of its end, so cutting every connection kept
    // one for each chart ever made.
    chart->hide();
    QObject::disconnect(chart, nullptr, chart, nullptr);
    if (chart->parent() != nullptr)
        chart->deleteLater();
    else
        delete chart;
}

} // namespace

GraficosPanel::GraficosPanel() = default;

GraficosPanel::~GraficosPanel() {
    for (int i = 0; i < kStrips; ++i)
        DeleteChart(i);
    StripModuleState& module = StripModule();
    module.CurrentChart = nullptr;
    module.ReadoutMarker = nullptr;
    module.ZoomShape = nullptr;
    if (module.ZoomPanel == this)
        module.ZoomPanel = nullptr;
}

void GraficosPanel::CreateChart(int strip, QWidget* parent) {
    if (!ValidStrip(strip))
        return;
    DisposeChart(Charts[strip]);
    auto* chart = new QCustomPlot(parent);
    StyleStripChart(*chart);
    BindStripEvents(*this, *chart);
    FollowReplotRules(*chart);
    chart->setVisible(false);
    Charts[strip] = chart;
}

void GraficosPanel::DeleteChart(int strip) {
    if (!ValidStrip(strip))
        return;
    DisposeChart(Charts[strip]);
    Charts[strip] = nullptr;
    Shown[strip] = 0;
    Created[strip] = 0;
}

int GraficosPanel::ShownCount() const {
    int n = 0;
    for (int i = 0; i < kStrips; ++i)
        if (Charts[i] && Created[i] && Shown[i])
            ++n;
    return n;
}

void GraficosPanel::LayoutCharts(int width, int height, int top) {
    int extra = 0;
    for (int i = 0; i < kStrips; ++i) {
        if (!Charts[i] || !Created[i])
            continue;
        Charts[i]->setVisible(Shown[i] != 0);
        if (!Charts[i]->xAxis->label().isEmpty())
            extra = 10;
    }
    // A strip with a legend is taller by the legend's row, so that every plot keeps its share.
    std::array<int, kStrips> legend_room{};
    int rooms = 0;
    int n = 0;
    int last = -1;
    for (int i = 0; i < kStrips; ++i) {
        if (!ShownStrip(i))
            continue;
        legend_room[i] = LegendRoom(*Charts[i], width);
        rooms += legend_room[i];
        ++n;
        last = i;
    }
    if (n == 0)
        return;
    const int h = (height - top - extra - rooms - 9) / n;
    // Each strip overlaps the one above it by a pixel, so that their frames make one line.
    int y = top;
    for (int i = 0; i < kStrips; ++i) {
        if (!ShownStrip(i))
            continue;
        QCustomPlot* chart = Charts[i];
        const int strip_height = i == last ? height - y : h + legend_room[i];
        chart->setGeometry(0, y, width, strip_height);
        chart->xAxis->setTickLabels(i == last);
        if (i != last)
            chart->xAxis->setLabel(QString());
        y += strip_height - 1;
    }
}

} // namespace senvora
