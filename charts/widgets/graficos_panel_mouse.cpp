// The strip panel's mouse behaviour: the zoom rectangle, the read-out under the cursor, the
// right press that prepares the vertical-scale menu, the axis click that opens the dialog, and
// the picture of the shown strips.

#include "charts/widgets/chart_picture.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/readout_label.h"
#include "charts/widgets/scale_dialog.h"
#include "charts/widgets/strip_host.h"
#include "charts/widgets/strip_module.h"
#include "charts/widgets/strip_style.h"
#include "platform/format.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <qcustomplot.h>

#include <algorithm>

namespace senvora {

// A lens with a handle, the cursor of a zoom drag.
QCursor MagnifierCursor() {
    // A 32 by 32 transparent pixmap is drawn twice: first a 4 px white stroke, then a 2 px black
    // one on top. The result is a black lens with a white rim.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.drawLine(QPointF(18, 18), QPointF(29, 29));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.drawLine(QPointF(18, 18), QPointF(29, 29));
    painter.end();
    // The hotspot at (12, 12) is the lens's centre.
    return QCursor(picture, 12, 12);
}

namespace {

// The override cursor of a drag, set once and taken back once.
void SetDragCursor(bool on) {
    // The flag makes repeated move events set the override cursor only once. Qt stacks override
    // cursors, and each set needs exactly one restore.
    static bool set = false;
    if (on && !set) {
        QApplication::setOverrideCursor(MagnifierCursor());
        set = true;
    } else if (!on && set) {
        QApplication::restoreOverrideCursor();
        set = false;
    }
}

bool AxisMenuItem(const QCPAxis* axis) {
    // An axis is offered in the menu only when it is visible with tick labels. The strip builders
    // turn labels on only for axes that carry series.
    return axis->visible() && axis->tickLabels();
}

} // namespace

int GraficosPanel::StripOf(const QCustomPlot* chart) const {
    if (chart == nullptr)
        return -1;
    // The chart must also be marked Created, so a pointer left in an uncreated slot still yields
    // -1.
    for (int i = 0; i < kStrips; ++i)
        if (Charts[i] == chart && Created[i])
            return i;
    return -1;
}

bool GraficosPanel::CreatedStrip(int strip) const {
    return strip >= 0 && strip < kStrips && Charts[strip] != nullptr && Created[strip];
}

bool GraficosPanel::ShownStrip(int strip) const {
    return CreatedStrip(strip) && Shown[strip];
}

void GraficosPanel::ChartMouseDown(QCustomPlot* chart, Qt::MouseButton button, int x, int y) {
    if (chart == nullptr)
        return;
    StripModuleState& module = StripModule();
    // A right press points the scale dialog singleton at this panel and chart. It also tells the
    // host which value axes the menu may offer.
    if (button == Qt::RightButton) {
        if (TDialogoGraficos* dialog = TDialogoGraficos::Instance()) {
            dialog->PanelGraficos = this;
            dialog->Grafico = chart;
        }
        if (Host != nullptr)
            Host->ChartRightPressed(*chart, AxisMenuItem(chart->yAxis),
                                    AxisMenuItem(chart->yAxis2));
    }
    // The pressed chart becomes current even when no zoom is armed.
    module.CurrentChart = chart;
    const QRect plot = chart->axisRect()->rect();
    // Only a left press inside the plot's horizontal extent arms a zoom, and only while the host
    // allows zooming in; y is not checked.
    const bool arms = button == Qt::LeftButton && x >= plot.left() && x <= plot.right() &&
                      Host != nullptr && Host->ZoomInEnabled();
    if (!arms) {
        // A press that starts nothing leaves nothing armed from before.
        ZoomArmed = false;
        ZoomDragging = false;
        return;
    }
    ChartRegistry& registry = ChartRegistry::Of(*chart);
    const double t = chart->xAxis->pixelToCoord(x);
    ZoomDragging = false;
    ZoomArmed = true;
    // ReadoutSeries takes the registry's size before the rectangle is added.
    ReadoutSeries = registry.Count();
    ChartSeries& shape = registry.AddRectangle(chart->yAxis, 0);
    shape.Kind = SeriesKind::kZoom;
    shape.Rect->setPen(QPen(Qt::black));
    shape.Rect->setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    // The rectangle starts hidden and zero-wide at the pressed time, spanning the whole value
    // range. Moves stretch only its right edge.
    shape.Rect->setVisible(false);
    shape.Rect->topLeft->setCoords(t, chart->yAxis->range().upper);
    shape.Rect->bottomRight->setCoords(t, chart->yAxis->range().lower);
    module.ZoomShape = shape.Rect;
    module.ZoomPanel = this;
    (void)y;
}

void GraficosPanel::ChartMouseMove(QCustomPlot* chart, Qt::MouseButtons held, int x, int y) {
    if (chart == nullptr)
        return;
    StripModuleState& module = StripModule();
    if ((held & Qt::LeftButton) && ZoomArmed) {
        QCustomPlot* target = module.CurrentChart;
        // A move is ignored unless the zoom rectangle still belongs to the chart that armed it.
        if (target == nullptr || !module.ZoomShape || module.ZoomShape->parentPlot() != target)
            return;
        SetDragCursor(true);
        ZoomDragging = true;
        const QCPRange window = target->xAxis->range();
        // The time is clamped to the visible window, so the rectangle never leaves the axis. For
        // example, with window [10, 20] a pointer at 23 gives 20.
        const double t = std::clamp(target->xAxis->pixelToCoord(x), window.lower, window.upper);
        module.ZoomShape->bottomRight->setCoords(t, module.ZoomShape->bottomRight->value());
        module.ZoomShape->setVisible(true);
        // Queued replots merge a burst of moves into one redraw.
        target->replot(QCustomPlot::rpQueuedReplot);
        return;
    }

    // The read-out: the marker moves to this chart, onto the first series near the cursor.
    if (module.ReadoutMarker && module.CurrentChart) {
        // The previous marker is looked up by its graph pointer in the previous chart's registry.
        // The loop breaks right after Remove, since the entries have changed.
        ChartRegistry& old = ChartRegistry::Of(*module.CurrentChart);
        for (int i = 0; i < old.Count(); ++i) {
            if (old.At(i).Graph == module.ReadoutMarker) {
                old.Remove(&old.At(i));
                break;
            }
        }
        module.CurrentChart->replot(QCustomPlot::rpQueuedReplot);
    }
    // The marker pointer is cleared even if nothing is found below, so no stale pointer survives.
    module.ReadoutMarker = nullptr;
    module.CurrentChart = chart;
    ChartRegistry& registry = ChartRegistry::Of(*chart);
    ReadoutSeries = registry.Count();
    const double t = chart->xAxis->pixelToCoord(x);
    const ChartSeries* found = nullptr;
    // The first visible, non-empty, non-readout series within tolerance in registry order wins.
    for (int i = 0; i < registry.Count() && found == nullptr; ++i) {
        const ChartSeries& s = registry.At(i);
        if (s.Graph == nullptr || s.Kind == SeriesKind::kReadout || !s.Graph->visible() ||
            s.Graph->data()->isEmpty())
            continue;
        const double distance = s.Graph->selectTest(QPointF(x, y), false);
        // selectTest gives a negative distance when the point misses; a hit must also lie within
        // the chart's selection tolerance in pixels.
        if (distance >= 0 && distance <= chart->selectionTolerance())
            found = &s;
    }
    if (found == nullptr)
        return;
    const QString title = found->Title();
    QCPAxis* axis = found->ValueAxis;
    ChartSeries& marker = registry.AddGraph(SeriesKind::kReadout, axis);
    ChartGraph& graph = *marker.Graph;
    graph.setLineStyle(QCPGraph::lsNone);
    graph.setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    graph.setPen(QPen(QColor(0x00, 0x80, 0x00)));
    module.ReadoutMarker = &graph;
    if (!title.isEmpty()) {
        // The value under the cursor on the axis of the series found.
        const double value = axis->pixelToCoord(y);
        const QString caption = Host != nullptr ? Host->TimeCaption() : QStringLiteral("Time");
        const QLocale locale;
        graph.data()->add(QCPGraphData(t, value));
        // The label has two lines: the time caption and time, then the series title and value.
        graph.SetLabels({caption + QStringLiteral(": ") +
                         FormatDateTime(QStringLiteral("tt"), t, locale) + QLatin1Char('\n') +
                         title + QStringLiteral(": ") +
                         FormatFloat(QStringLiteral("0.####"), value, locale)});
        ShowReadoutLabel(graph);
    }
    chart->replot(QCustomPlot::rpQueuedReplot);
}

void GraficosPanel::ChartMouseUp(QCustomPlot* chart, Qt::MouseButton button, int, int) {
    // Only a press that armed and then moved finishes a zoom here.
    if (chart == nullptr || button != Qt::LeftButton || !ZoomDragging || !ZoomArmed)
        return;
    SetDragCursor(false);
    ZoomDragging = false;
    ZoomArmed = false;
    StripModuleState& module = StripModule();
    if (!module.ZoomShape)
        return;
    const double a = module.ZoomShape->topLeft->key();
    const double b = module.ZoomShape->bottomRight->key();
    // Sorting the two corner keys lets a drag run right to left as well as left to right.
    DateTime start = std::min(a, b);
    DateTime end = std::max(a, b);
    DateTime width = end - start;
    bool zoom_in_allowed = true;
    // Rounded to the millisecond, so that a drag of exactly one minute is one minute.
    if (std::round(width * kMsPerDay) < 60000) {
        width = kOneMinute;
        end = start + kOneMinute;
        DateTime last = 0;
        // If that minute would run past the last record, it is shifted back to end at the last
        // record.
        if (Host != nullptr && Host->LastRecordTime(last) && end > last) {
            end = last;
            start = end - kOneMinute;
        }
        // A widened drag reaches ZoomTo with zoom-in not allowed.
        zoom_in_allowed = false;
    }
    if (Host != nullptr)
        Host->ZoomTo(start, end, width, zoom_in_allowed);
}

void GraficosPanel::ChartClickAxis(QCustomPlot* chart, QCPAxis* axis, Qt::MouseButton button) {
    if (chart == nullptr || axis == nullptr || button != Qt::LeftButton)
        return;
    // Horizontal axes and axes labelled with a single space open no dialog.
    if (axis->orientation() == Qt::Horizontal || axis->label() == QStringLiteral(" "))
        return;
    ShowScaleDialog(chart, axis);
}

void GraficosPanel::ShowScaleDialog(QCustomPlot* chart, QCPAxis* axis) {
    TDialogoGraficos* dialog = TDialogoGraficos::Instance();
    const int strip = StripOf(chart);
    // StripOf rejects charts that are not this panel's, and the axis must belong to the same
    // chart.
    if (dialog == nullptr || strip < 0 || axis == nullptr || axis->parentPlot() != chart)
        return;
    dialog->Open(*this, strip, axis);
}

QByteArray GraficosPanel::ChartsMetafile() const {
    // The shown strips are collected in strip index order, top to bottom.
    std::vector<QCustomPlot*> shown;
    for (int i = 0; i < kStrips; ++i)
        if (ShownStrip(i))
            shown.push_back(Charts[i]);
    return ChartsAsMetafile(shown);
}

bool GraficosPanel::CopyChartsAsMetafile() {
    std::vector<QCustomPlot*> shown;
    for (int i = 0; i < kStrips; ++i)
        if (ShownStrip(i))
            shown.push_back(Charts[i]);
    // With no strip shown, the clipboard is left untouched.
    if (shown.empty())
        return false;
    PutChartsOnClipboard(shown);
    return true;
}

} // namespace senvora
