#include "charts/widgets/graficos_panel.h"

#include "charts/widgets/axis_tickers.h"
#include "charts/widgets/replot.h"
#include "charts/widgets/strip_legend.h"
#include "charts/widgets/strip_module.h"
#include "charts/widgets/strip_style.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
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

// The strips' area shows no frame and takes no focus, so that a page that fits looks and tabs
// as a page of strips always has; it scrolls only vertically, and only when it is told to.
QScrollArea* NewStripArea(QWidget* page) {
    auto* area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(new QWidget);
    return area;
}

// The shown strips that count time along their bottom axis take the widest range any of them was
// given: a strip that moved an end of the window out for a marker on it moves it on every strip,
// so that one moment stands at one x down the page.
void OneTimeAxis(const GraficosPanel& panel) {
    std::vector<QCPAxis*> axes;
    for (int i = 0; i < kStrips; ++i)
        if (panel.ShownStrip(i) &&
            dynamic_cast<DayTicker*>(panel.Charts[i]->xAxis->ticker().data()) != nullptr)
            axes.push_back(panel.Charts[i]->xAxis);
    if (axes.size() < 2)
        return;
    QCPRange widest = axes.front()->range();
    for (const QCPAxis* axis : axes) {
        widest.lower = std::min(widest.lower, axis->range().lower);
        widest.upper = std::max(widest.upper, axis->range().upper);
    }
    for (QCPAxis* axis : axes)
        axis->setRange(widest);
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
    if (Area && Area->parent() == nullptr)
        delete Area;
}

void GraficosPanel::CreateChart(int strip, QWidget* parent) {
    if (!ValidStrip(strip))
        return;
    DisposeChart(Charts[strip]);
    if (!Area)
        Area = NewStripArea(parent);
    auto* chart = new QCustomPlot(Area->widget());
    StyleStripChart(*chart);
    BindStripEvents(*this, *chart);
    // The strips take no wheel of their own: over them, it scrolls a page too short for them.
    // Bound with the chart as context, as all its handlers are, so a deleted chart drops it too.
    QObject::connect(chart, &QCustomPlot::mouseWheel, chart,
                     [bar = QPointer<QScrollBar>(Area->verticalScrollBar())](QWheelEvent* event) {
                         if (bar)
                             bar->setValue(bar->value() -
                                           event->angleDelta().y() * bar->singleStep() *
                                               QApplication::wheelScrollLines() / 120);
                     });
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
    int n = 0;
    int last = -1;
    for (int i = 0; i < kStrips; ++i)
        if (ShownStrip(i)) {
            ++n;
            last = i;
        }
    if (n == 0) {
        if (Area)
            Area->hide();
        return;
    }
    OneTimeAxis(*this);
    // A strip with a legend is taller by the legend's row, so that every plot keeps its share.
    std::array<int, kStrips> legend_room{};
    const auto rooms_at = [&](int strips_width) {
        int rooms = 0;
        for (int i = 0; i < kStrips; ++i)
            if (ShownStrip(i)) {
                legend_room[i] = LegendRoom(*Charts[i], strips_width);
                rooms += legend_room[i];
            }
        return rooms;
    };
    // Room for the last strip's time labels and for the frames' overlaps.
    const int fixed = extra + 9;
    const int view = std::max(height - top, 0);
    int strips_width = width;
    int rooms = rooms_at(strips_width);
    const bool scrolls = n * kLeastStripHeight + rooms + fixed > view;
    if (scrolls) {
        // The scroll bar takes its width from the strips, whose legends may wrap once more.
        strips_width = std::max(width - Area->verticalScrollBar()->sizeHint().width(), 0);
        rooms = rooms_at(strips_width);
    }
    const int strips_height = scrolls ? n * kLeastStripHeight + rooms + fixed : view;
    Area->setGeometry(0, top, width, view);
    Area->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Area->widget()->resize(strips_width, strips_height);
    Area->show();

    const int h = (strips_height - fixed - rooms) / n;
    // Each strip overlaps the one above it by a pixel, so that their frames make one line.
    int y = 0;
    for (int i = 0; i < kStrips; ++i) {
        if (!ShownStrip(i))
            continue;
        QCustomPlot* chart = Charts[i];
        const int strip_height = i == last ? strips_height - y : h + legend_room[i];
        chart->setGeometry(0, y, strips_width, strip_height);
        chart->xAxis->setTickLabels(i == last);
        if (i != last)
            chart->xAxis->setLabel(QString());
        y += strip_height - 1;
    }
}

} // namespace senvora
