/*
 * Shows a read-out label and arrow for a marker graph. ShowReadoutLabel creates a ReadoutItems
 * owned by the marker, which adds a framed text item and a line item to the marker's chart on the
 * overlay layer. It places both again after each chart layout, from the marker's first point, the
 * measured frame and the axis rectangle. The items are found again by object name, and when the
 * marker is destroyed its ReadoutItems is destroyed with it and removes them from the chart.
 */
#include "charts/widgets/readout_label.h"

#include "charts/readout_place.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/strip_style.h"

#include <QFontMetrics>
#include <QPointer>
#include <qcustomplot.h>

namespace senvora {

namespace {

const char kLabelName[] = "ReadoutLabel";
const char kArrowName[] = "ReadoutArrow";

// Lives as the marker's child, so that the marker's end takes the items with it.
class ReadoutItems : public QObject {
public:
    // The marker is asked for its chart before the items are created on that chart, so the marker
    // must already belong to a chart.
    explicit ReadoutItems(ChartGraph& marker)
        : QObject(&marker), marker_(marker), chart_(marker.parentPlot()),
          label_(new QCPItemText(chart_)), arrow_(new QCPItemLine(chart_)) {
        // Above the series, the event labels and the legend.
        const QString layer = QStringLiteral("overlay");
        label_->setObjectName(QString::fromLatin1(kLabelName));
        label_->setLayer(layer);
        label_->setClipToAxisRect(false);
        label_->setAntialiased(false);
        label_->setFont(StripFont(7));
        label_->setColor(Qt::black);
        // The frame takes the marker's pen colour at width 0, a cosmetic pen one pixel wide.
        label_->setPen(QPen(marker.pen().color(), 0));
        label_->setBrush(Qt::white);
        label_->setPadding(QMargins(2, 1, 2, 1));
        label_->setTextAlignment(Qt::AlignCenter);
        // Aligned at the top left because Place sets the position to the computed rectangle's
        // top-left corner.
        label_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->position->setType(QCPItemPosition::ptAbsolute);
        label_->setText(marker.MarkText(0));
        arrow_->setObjectName(QString::fromLatin1(kArrowName));
        arrow_->setLayer(layer);
        arrow_->setClipToAxisRect(false);
        arrow_->setAntialiased(false);
        arrow_->setPen(QPen(Qt::black, 0));
        arrow_->start->setType(QCPItemPosition::ptAbsolute);
        arrow_->end->setType(QCPItemPosition::ptAbsolute);
        // After the layout, before the drawing: where the plot lies at the chart's size now.
        connect(chart_, &QCustomPlot::afterLayout, this, &ReadoutItems::Place);
        Place();
    }

    // The guarded pointers skip the removal when the chart, or an item, has already been deleted
    // elsewhere.
    ~ReadoutItems() override {
        if (chart_.isNull())
            return;
        if (label_)
            chart_->removeItem(label_);
        if (arrow_)
            chart_->removeItem(arrow_);
    }

    ReadoutItems(const ReadoutItems&) = delete;
    ReadoutItems& operator=(const ReadoutItems&) = delete;

private:
    // Does nothing when an item is gone or the marker has no points; otherwise it anchors the
    // arrow's start at the first point's pixel.
    void Place() {
        if (!label_ || !arrow_ || marker_.data()->isEmpty())
            return;
        const QCPGraphData& point = *marker_.data()->constBegin();
        const QPoint at = marker_.coordsToPixels(point.key, point.value).toPoint();
        const QRect text =
            QFontMetrics(label_->font())
                .boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignCenter, label_->text());
        // The frame's outline is drawn a pixel outside the padded text, right and below.
        const QSize frame = text.size().grownBy(label_->padding()) + QSize(1, 1);
        const ReadoutPlace place = PlaceReadout(at, frame, chart_->axisRect()->rect());
        label_->position->setCoords(place.Label.topLeft());
        arrow_->start->setCoords(at);
        arrow_->end->setCoords(place.ArrowEnd);
    }

    ChartGraph& marker_;
    QPointer<QCustomPlot> chart_;
    QPointer<QCPItemText> label_;
    QPointer<QCPItemLine> arrow_;
};

// Returns the first item of type Item with this name, in the chart's item order.
template <class Item> Item* NamedItem(const QCustomPlot& chart, const char* name) {
    for (int i = 0; i < chart.itemCount(); ++i)
        if (auto* item = qobject_cast<Item*>(chart.item(i)))
            if (item->objectName() == QLatin1String(name))
                return item;
    return nullptr;
}

} // namespace

void ShowReadoutLabel(ChartGraph& marker) {
    // With no chart or no data, no items are made and the lookups below return null.
    if (marker.parentPlot() == nullptr || marker.data()->isEmpty())
        return;
    // No delete is needed here: the marker, as the QObject parent, owns the new object.
    new ReadoutItems(marker);
}

QCPItemText* ReadoutLabelOf(const QCustomPlot& chart) {
    return NamedItem<QCPItemText>(chart, kLabelName);
}

QCPItemLine* ReadoutArrowOf(const QCustomPlot& chart) {
    return NamedItem<QCPItemLine>(chart, kArrowName);
}

} // namespace senvora
