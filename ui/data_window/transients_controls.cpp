// The Transients chart's rectangle zoom, and the zoom controls that follow the chart as drawn.

#include "ui/data_window/transient_zoom.h"

#include "ui/data_window/data_window.h"

#include "charts/widgets/transient_chart.h"
#include "presentation/page_control_rules.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"
#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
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

void TransientDrawnWhole(TVen1& w) {
    w.TransientZoomed = 0;
    w.TransientZoomArmed = 0;
    w.TransientZoomDragging = 0;
    w.TransientAxesBeforeZoom = TransientAxesOf(*w.GrTrans);
    // The main window's controls belong to the active window; another window's chart drawn in
    // the background leaves them alone.
    TVP* vp = VP;
    if (vp == nullptr || vp->ActiveDataWindow() != &w)
        return;
    vp->RestoreZoomTransient1->setEnabled(false);
    if (w.HojaPestanyas->currentIndex() == kPageTransients) {
        vp->BotonZoomMenos->setEnabled(false);
        vp->Zoomout1->setEnabled(false);
    }
}

// A press on a zoomed chart starts a rectangle too: it zooms further into the view shown.
void TVen1::GrTransMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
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
    // Undoing goes back to the whole transient, however many zooms led here.
    if (!TransientZoomed)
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
