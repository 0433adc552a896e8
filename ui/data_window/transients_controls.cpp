// The Transients chart's rectangle zoom.

#include "ui/data_window/data_window.h"

#include "charts/widgets/transient_chart.h"
#include "presentation/page_control_rules.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"
#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <qcustomplot.h>

namespace senvora {

namespace {

// The chart's builder may have cleared its items since the shape was made.
QCPItemRect* LiveTransientZoomShape(TVen1& w) {
    if (w.TransientZoomShape && !w.GrTrans->hasItem(w.TransientZoomShape))
        w.TransientZoomShape = nullptr;
    return w.TransientZoomShape;
}

} // namespace

void TVen1::GrTransMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || TransientZoomed)
        return;
    const QPointF at = event->position();
    const QRect plot = GrTrans->axisRect()->rect();
    if (at.x() < plot.left() || at.x() > plot.right())
        return;
    QCPAxis* bottom = GrTrans->xAxis;
    QCPAxis* left = GrTrans->yAxis;
    TransientZoomDragging = 0;
    TransientZoomArmed = 1;
    if (QCPItemRect* stale = LiveTransientZoomShape(*this))
        GrTrans->removeItem(stale);
    auto* shape = new QCPItemRect(GrTrans);
    shape->setPen(QPen(Qt::black));
    shape->setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    shape->setVisible(false);
    shape->topLeft->setCoords(bottom->pixelToCoord(at.x()), left->pixelToCoord(at.y()));
    shape->bottomRight->setCoords(bottom->range().upper, left->range().lower);
    TransientZoomShape = shape;
}

void TVen1::GrTransMouseMove(QMouseEvent* event) {
    QCPItemRect* shape = LiveTransientZoomShape(*this);
    if (!(event->buttons() & Qt::LeftButton) || !TransientZoomArmed || !shape)
        return;
    GrTrans->setCursor(MagnifierCursor());
    TransientZoomDragging = 1;
    const QCPRange x = GrTrans->xAxis->range();
    const QCPRange y = GrTrans->yAxis->range();
    shape->bottomRight->setCoords(
        std::clamp(GrTrans->xAxis->pixelToCoord(event->position().x()), x.lower, x.upper),
        std::clamp(GrTrans->yAxis->pixelToCoord(event->position().y()), y.lower, y.upper));
    shape->setVisible(true);
    GrTrans->replot(QCustomPlot::rpQueuedReplot);
}

void TVen1::GrTransMouseUp(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !TransientZoomDragging || !TransientZoomArmed)
        return;
    GrTrans->unsetCursor();
    TransientZoomDragging = 0;
    TransientZoomArmed = 0;
    QCPItemRect* shape = LiveTransientZoomShape(*this);
    if (!shape)
        return;
    const QRect zoom =
        TransientZoomRect(shape->topLeft->pixelPosition().toPoint(), event->position().toPoint());
    TransientAxesBeforeZoom = TransientAxesOf(*GrTrans);
    SetTransientAxes(*GrTrans, ZoomedTransientAxes(*GrTrans, zoom));
    TransientZoomed = 1;
    if (VP) {
        VP->BotonZoomMenos->setEnabled(true);
        VP->Zoomout1->setEnabled(true);
        VP->RestoreZoomTransient1->setEnabled(true);
    }
    GrTrans->removeItem(shape);
    TransientZoomShape = nullptr;
    GrTrans->replot();
}

} // namespace senvora
