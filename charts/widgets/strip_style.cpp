#include "charts/widgets/strip_style.h"

#include "charts/widgets/axis_tickers.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/strip_grid.h"
#include "charts/widgets/strip_legend.h"

#include <QFontMetrics>
#include <qcustomplot.h>

#include <algorithm>

namespace senvora {

namespace {

const QColor kGridColour(0x80, 0x80, 0x80);

void StyleValueAxis(QCPAxis* axis) {
    const QFont small = StripFont(7);
    axis->setTickLabelFont(small);
    axis->setLabelFont(small);
    axis->setBasePen(QPen(Qt::black, 1));
    axis->grid()->setPen(QPen(kGridColour, 0, Qt::DotLine));
    axis->setSubTicks(false);
    axis->setTicker(QSharedPointer<NumberTicker>::create());
    FitLabelsOf(*axis);
}

} // namespace

QFont StripFont(int points) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(points);
    return font;
}

void StyleStripChart(QCustomPlot& chart) {
    chart.setBackground(Qt::white);
    chart.setAutoAddPlottableToLegend(false);
    chart.setInteractions(QCP::Interactions());
    chart.setMouseTracking(true);
    ChartRegistry::Of(chart);
    // Only the read-out's label is drawn on the overlay layer; as a buffered layer it would cost
    // a second buffer cleared and composed at every replot.
    if (QCPLayer* overlay = chart.layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);

    chart.legend->setVisible(false);
    chart.legend->setFont(StripFont(7));
    chart.legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    PlaceLegendAbove(chart);

    chart.xAxis2->setVisible(false);
    StyleValueAxis(chart.yAxis);
    StyleValueAxis(chart.yAxis2);
    chart.yAxis2->setVisible(false);
    chart.yAxis2->grid()->setVisible(false);

    QCPAxis* time = chart.xAxis;
    time->setTickLabelFont(StripFont(7));
    time->setLabelFont(StripFont(7));
    time->grid()->setPen(QPen(kGridColour, 0, Qt::DotLine));
    time->setBasePen(Qt::NoPen);
    time->setTickLabels(false);
    time->setSubTicks(false);
    time->setTicker(QSharedPointer<DayTicker>::create());

    // Left and right margins from the width of a typical value label and the title's height,
    // so that every strip's plotting rectangle starts and ends at the same x.
    const QFontMetrics metrics(StripFont(7));
    const int side = metrics.horizontalAdvance(QStringLiteral("-200,00")) + metrics.height() +
                     chart.yAxis->tickLengthOut() + chart.yAxis->tickLabelPadding() +
                     chart.yAxis->labelPadding() + 4;
    // Above the plotting rectangle, room for the upper half of the top value label: the chart
    // leaves out a label that the strip's edge would cut, and the top of an automatic scale is
    // always a labelled step.
    const int label =
        metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip, QStringLiteral("0123456789")).height();
    const int top = std::max(6, (label + 1) / 2 + 1);
    QCPAxisRect* rect = chart.axisRect();
    rect->setAutoMargins(QCP::msTop | QCP::msBottom);
    rect->setMinimumMargins(QMargins(1, top, 1, 1));
    rect->setMargins(QMargins(side, top, side, 1));

    if (chart.findChild<StripGrid*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new StripGrid(chart);

    // The frame of the plotting rectangle, drawn under the series.
    auto* frame = new QCPItemRect(&chart);
    frame->setLayer(QStringLiteral("grid"));
    frame->setClipToAxisRect(false);
    frame->setSelectable(false);
    frame->topLeft->setType(QCPItemPosition::ptAxisRectRatio);
    frame->bottomRight->setType(QCPItemPosition::ptAxisRectRatio);
    frame->topLeft->setCoords(0, 0);
    frame->bottomRight->setCoords(1, 1);
    frame->setPen(QPen(Qt::black, 1));
    frame->setBrush(Qt::NoBrush);
    // Its edges lie on whole pixels, where an aliased outline sets the same pixels as an
    // antialiased one (bar the two lower corners, now as black as the rest) at a fraction of
    // the cost.
    frame->setAntialiased(false);
}

void BindStripEvents(GraficosPanel& panel, QCustomPlot& chart) {
    GraficosPanel* p = &panel;
    QCustomPlot* c = &chart;
    QObject::connect(c, &QCustomPlot::mousePress, c, [p, c](QMouseEvent* event) {
        p->ChartMouseDown(c, event->button(), event->pos().x(), event->pos().y());
    });
    BindStripTracking(panel, chart, true);
    QObject::connect(c, &QCustomPlot::axisClick, c,
                     [p, c](QCPAxis* axis, QCPAxis::SelectablePart, QMouseEvent* event) {
                         p->ChartClickAxis(c, axis, event->button());
                     });
}

void BindStripTracking(GraficosPanel& panel, QCustomPlot& chart, bool on) {
    GraficosPanel* p = &panel;
    QCustomPlot* c = &chart;
    // Whatever was bound before goes first, so that binding twice never calls a handler twice.
    QObject::disconnect(c, &QCustomPlot::mouseMove, c, nullptr);
    QObject::disconnect(c, &QCustomPlot::mouseRelease, c, nullptr);
    if (!on)
        return;
    QObject::connect(c, &QCustomPlot::mouseMove, c, [p, c](QMouseEvent* event) {
        p->ChartMouseMove(c, event->buttons(), event->pos().x(), event->pos().y());
    });
    QObject::connect(c, &QCustomPlot::mouseRelease, c, [p, c](QMouseEvent* event) {
        p->ChartMouseUp(c, event->button(), event->pos().x(), event->pos().y());
    });
}

} // namespace senvora
