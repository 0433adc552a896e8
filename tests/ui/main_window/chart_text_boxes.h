#pragma once
// Where a chart draws its texts, in its own pixels, read from the boxes its layout computed and
// placed as QCustomPlot places them: tick labels beside their ticks, axis titles beyond the
// tick labels, legend entries, the chart's title, and the marks (event, gap and value labels,
// the read-out) that the chart's graphs and its strip labeller drew at its last replot.

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/strip_labels.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <qcustomplot.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace senvora {

// The boxes of an axis's tick labels in its chart's pixels, as the axis sets them beside its
// ticks; none while it shows no labels. Under a horizontal axis, a box for each written line of
// a label (a label of two lines stands a line lower when its first is empty). A blank label
// has none.
inline std::vector<QRect> TickLabelBoxes(const QCPAxis& axis) {
    std::vector<QRect> boxes;
    if (!axis.visible() || !axis.tickLabels())
        return boxes;
    const QFontMetrics metrics(axis.tickLabelFont());
    const QRect plot = axis.axisRect()->rect();
    const int gap = axis.offset() + std::max(axis.tickLengthOut(), 0) + axis.tickLabelPadding();
    const QVector<double> ticks = axis.tickVector();
    const QVector<QString> labels = axis.tickVectorLabels();
    for (qsizetype i = 0; i < ticks.size() && i < labels.size(); ++i) {
        if (labels[i].trimmed().isEmpty())
            continue;
        const QSize size = metrics.size(0, labels[i]);
        const int at = qRound(axis.coordToPixel(ticks[i]));
        switch (axis.axisType()) {
        case QCPAxis::atLeft:
            boxes.emplace_back(plot.left() - gap - size.width(), at - size.height() / 2,
                               size.width(), size.height());
            break;
        case QCPAxis::atRight:
            boxes.emplace_back(plot.right() + 1 + gap, at - size.height() / 2, size.width(),
                               size.height());
            break;
        default: {
            const QStringList lines = labels[i].split(QLatin1Char('\n'));
            for (qsizetype line = 0; line < lines.size(); ++line) {
                if (lines[line].isEmpty())
                    continue;
                const int width = metrics.horizontalAdvance(lines[line]);
                boxes.emplace_back(at - width / 2,
                                   plot.bottom() + 1 + gap +
                                       static_cast<int>(line) * metrics.lineSpacing(),
                                   width, metrics.height());
            }
            break;
        }
        }
    }
    return boxes;
}

// The tick labels the chart draws: it leaves out those that its edge would cut along the axis.
// Each is the box of its ink, on the line the label's box sets it on: two labels whose lines
// only share their leading do not run into each other.
inline std::vector<QRect> DrawnTickLabelBoxes(const QCPAxis& axis, const QRect& chart) {
    std::vector<QRect> drawn;
    const bool upright = axis.orientation() == Qt::Vertical;
    const QFontMetrics metrics(axis.tickLabelFont());
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("0123456789"));
    for (const QRect& box : TickLabelBoxes(axis))
        if (upright ? box.top() >= chart.top() && box.bottom() <= chart.bottom()
                    : box.left() >= chart.left() && box.right() <= chart.right())
            drawn.emplace_back(box.left(), box.top() + metrics.ascent() + ink.top(), box.width(),
                               ink.height());
    return drawn;
}

// The box of an axis's title: beyond its ticks and tick labels, centred along the plot, upright
// beside a vertical axis; nothing for a hidden axis or a blank title.
inline std::optional<QRect> AxisTitleBox(const QCPAxis& axis) {
    if (!axis.visible() || axis.label().trimmed().isEmpty())
        return std::nullopt;
    const QRect plot = axis.axisRect()->rect();
    const bool upright = axis.orientation() == Qt::Vertical;
    int margin = std::max({0, axis.tickLengthOut(), axis.subTickLengthOut()});
    if (axis.tickLabels() && !axis.tickVectorLabels().isEmpty()) {
        const QFontMetrics metrics(axis.tickLabelFont());
        int extent = 0;
        for (const QString& label : axis.tickVectorLabels()) {
            const QSize size = metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip, label).size();
            extent = std::max(extent, upright ? size.width() : size.height());
        }
        margin += axis.tickLabelPadding() + extent;
    }
    margin += axis.labelPadding();
    const QRect text =
        QFontMetrics(axis.labelFont()).boundingRect(0, 0, 0, 0, Qt::TextDontClip, axis.label());
    const int along = text.width();
    const int across = text.height();
    switch (axis.axisType()) {
    case QCPAxis::atLeft:
        return QRect(plot.left() - axis.offset() - margin - across,
                     plot.top() + (plot.height() - along) / 2, across, along);
    case QCPAxis::atRight:
        return QRect(plot.right() + axis.offset() + margin,
                     plot.top() + (plot.height() - along) / 2, across, along);
    case QCPAxis::atTop:
        return QRect(plot.left() + (plot.width() - along) / 2,
                     plot.top() - axis.offset() - margin - across, along, across);
    case QCPAxis::atBottom:
        break;
    }
    return QRect(plot.left() + (plot.width() - along) / 2, plot.bottom() + axis.offset() + margin,
                 along, across);
}

// A frame (the legend's) holds texts: it is only kept inside the chart.
// The frame of a text item as it draws it: its text padded, set by its alignment against its
// position, the outline a pixel beyond the right and lower edges.
inline QRect TextItemBox(const QCPItemText& item) {
    const QRect text =
        QFontMetrics(item.font())
            .boundingRect(0, 0, 0, 0, Qt::TextDontClip | item.textAlignment(), item.text());
    const QSize size = text.size().grownBy(item.padding()) + QSize(1, 1);
    const QPointF at = item.position->pixelPosition();
    const Qt::Alignment align = item.positionAlignment();
    const double x = align & Qt::AlignHCenter ? at.x() - size.width() / 2.0
                     : align & Qt::AlignRight ? at.x() - size.width()
                                              : at.x();
    const double y = align & Qt::AlignVCenter  ? at.y() - size.height() / 2.0
                     : align & Qt::AlignBottom ? at.y() - size.height()
                                               : at.y();
    return QRect(QPointF(x, y).toPoint(), size);
}

enum class TextKind { kTitle, kTick, kLegend, kMark, kReadout, kFrame };

// One text a chart draws.
struct ChartText {
    QRect Box; // in the chart's pixels
    TextKind Kind;
    QString What;
};

// Every text the chart drew at its last layout and replot, its read-out included; `chart` is
// the rectangle it was drawn in (a printed picture's, or the widget's own).
inline std::vector<ChartText> ChartTexts(QCustomPlot& chart, const QRect& area) {
    std::vector<ChartText> texts;
    for (QCPAxis* axis : chart.axisRect()->axes()) {
        const QString name = axis == chart.yAxis    ? QStringLiteral("left")
                             : axis == chart.yAxis2 ? QStringLiteral("right")
                             : axis == chart.xAxis  ? QStringLiteral("bottom")
                                                    : QStringLiteral("top");
        if (const std::optional<QRect> title = AxisTitleBox(*axis))
            texts.push_back({*title, TextKind::kTitle,
                             QStringLiteral("the %1 title \"%2\"").arg(name, axis->label())});
        for (const QRect& box : DrawnTickLabelBoxes(*axis, area))
            texts.push_back({box, TextKind::kTick, QStringLiteral("a %1 tick label").arg(name)});
    }
    for (QCPLayoutElement* element : chart.plotLayout()->elements(true))
        if (auto* title = qobject_cast<QCPTextElement*>(element))
            if (title->visible() && !title->text().trimmed().isEmpty())
                texts.push_back(
                    {QFontMetrics(title->font())
                         .boundingRect(title->rect(), title->textFlags(), title->text()),
                     TextKind::kTitle,
                     QStringLiteral("the chart title \"%1\"").arg(title->text())});
    const QCPLegend& legend = *chart.legend;
    if (legend.visible() && legend.itemCount() > 0)
        texts.push_back({legend.outerRect(), TextKind::kFrame, QStringLiteral("the legend")});
    if (legend.visible())
        for (int i = 0; i < legend.itemCount(); ++i)
            if (const QCPAbstractLegendItem* entry = legend.item(i))
                texts.push_back({entry->outerRect(), TextKind::kLegend,
                                 QStringLiteral("legend entry %1").arg(i)});
    if (const auto* labels = chart.findChild<StripLabels*>(QString(), Qt::FindDirectChildrenOnly))
        for (const QRectF& box : labels->Drawn())
            texts.push_back(
                {box.toAlignedRect(), TextKind::kMark, QStringLiteral("an event label")});
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& series = registry.At(i);
        if (series.Graph == nullptr || !series.Graph->realVisibility())
            continue;
        const bool readout = series.Kind == SeriesKind::kReadout;
        for (const QRectF& box : series.Graph->DrawnMarks())
            texts.push_back(
                {box.toAlignedRect(), readout ? TextKind::kReadout : TextKind::kMark,
                 readout ? QStringLiteral("the read-out") : QStringLiteral("a value label")});
    }
    for (int i = 0; i < chart.itemCount(); ++i) {
        const auto* item = qobject_cast<const QCPItemText*>(chart.item(i));
        if (item == nullptr || !item->realVisibility() || item->text().isEmpty())
            continue;
        const bool readout = item->objectName().contains(QStringLiteral("Readout"));
        texts.push_back({TextItemBox(*item), readout ? TextKind::kReadout : TextKind::kMark,
                         readout ? QStringLiteral("the read-out")
                                 : QStringLiteral("the text \"%1\"").arg(item->text())});
    }
    return texts;
}

// Where a box lies, for a failure message.
inline QString Place(const QRect& box) {
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

// A text cut by its chart's edge, and two texts that overlap, as lines of a failure message;
// with `readout_only`, only what concerns the read-out. Marks lie on the plot, where the read-out
// passes over them as the cursor does.
inline QStringList TextFaults(const std::vector<ChartText>& texts, const QRect& area,
                              const QString& where, bool readout_only = false) {
    QStringList faults;
    const auto checked = [readout_only](const ChartText& text) {
        return !readout_only || text.Kind == TextKind::kReadout;
    };
    for (const ChartText& text : texts)
        if (checked(text) && !area.contains(text.Box))
            faults << QStringLiteral("%1: %2 %3 is cut by its chart (%4 x %5)")
                          .arg(where, text.What, Place(text.Box))
                          .arg(area.width())
                          .arg(area.height());
    const auto mark = [](TextKind kind) {
        return kind == TextKind::kMark || kind == TextKind::kReadout;
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const ChartText& a = texts[i];
            const ChartText& b = texts[j];
            if ((!checked(a) && !checked(b)) || a.Kind == TextKind::kFrame ||
                b.Kind == TextKind::kFrame || (mark(a.Kind) && mark(b.Kind) && a.Kind != b.Kind))
                continue;
            if (a.Box.intersects(b.Box))
                faults << QStringLiteral("%1: %2 %3 overlaps %4 %5")
                              .arg(where, a.What, Place(a.Box), b.What, Place(b.Box));
        }
    return faults;
}

} // namespace senvora
