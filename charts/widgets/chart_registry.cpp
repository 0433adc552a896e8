#include "charts/widgets/chart_registry.h"

#include "charts/widgets/axis_tickers.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/marker_stamps.h"
#include "charts/widgets/pixel_runs.h"
#include "charts/widgets/strip_module.h"
#include "platform/format.h"

#include <cmath>
#include <unordered_set>
#include <vector>

namespace senvora {

QColor ToQColor(ColourRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// ---- ChartGraph ------------------------------------------------------------------------

namespace {

// Pixels across the marker of a lone point, the size of the event markers.
constexpr double kLoneMarkerSize = 7;

// The graph's only point inside its time axis's range, when that point has a value.
const QCPGraphData* LonePoint(const QCPGraph& graph) {
    const QCPRange keys = graph.keyAxis()->range();
    const auto begin = graph.data()->findBegin(keys.lower, false);
    const auto end = graph.data()->findEnd(keys.upper, false);
    if (end - begin != 1 || !std::isfinite(begin->value))
        return nullptr;
    return &*begin;
}

} // namespace

ChartGraph::ChartGraph(QCPAxis* key_axis, QCPAxis* value_axis) : QCPGraph(key_axis, value_axis) {
    mark_font_ = QFont(QStringLiteral("Liberation Sans"));
    mark_font_.setPointSize(7);
    NewMarkTexts();
}

void ChartGraph::NewMarkTexts() {
    // Charts are drawn on the interface's thread alone.
    static std::uint64_t last_version = 0;
    marks_version_ = ++last_version;
}

int ChartGraph::MarkLineCount(int i) const {
    if (labels_.empty() || i < 0 || i >= static_cast<int>(labels_.size()))
        return 1; // a number, or nothing
    return static_cast<int>(labels_[static_cast<std::size_t>(i)].count(QLatin1Char('\n'))) + 1;
}

QString ChartGraph::MarkText(int i) const {
    if (!labels_.empty())
        return i >= 0 && i < static_cast<int>(labels_.size()) ? labels_[static_cast<std::size_t>(i)]
                                                              : QString();
    if (i < 0 || i >= data()->size())
        return QString();
    return FormatFloat(QStringLiteral("#,##0.###"), (data()->constBegin() + i)->value, locale_);
}

void ChartGraph::SetPoints(const QVector<QCPGraphData>& points, bool sorted) {
    data()->set(points, sorted);
    NewMarkTexts();
    values_ = AxisData{};
    for (const QCPGraphData& p : points)
        values_.Add(p.value);
    values_count_ = static_cast<int>(points.size());
}

void ChartGraph::SetPoints(const QVector<QCPGraphData>& points, bool sorted,
                           const AxisData& values) {
    data()->set(points, sorted);
    NewMarkTexts();
    values_ = values;
    values_count_ = static_cast<int>(points.size());
}

bool ChartGraph::CachedValues(AxisData& values) const {
    if (values_count_ < 0 || values_count_ != data()->size())
        return false;
    values = values_;
    return true;
}

void ChartGraph::draw(QCPPainter* painter) {
    drawn_marks_.clear();
    QCPGraph::draw(painter);
    if (data()->isEmpty() || !mKeyAxis || !mValueAxis)
        return;
    const QCPGraphData& last = *(data()->constEnd() - 1);
    if (lineStyle() != lsNone && pen().style() != Qt::NoPen) {
        painter->setPen(pen());
        painter->setBrush(Qt::NoBrush);
        // The last bucket holds its value for one bucket more; the chart would end the stair
        // at its last point.
        if (closing_width_ > 0 && std::isfinite(last.value))
            painter->drawLine(QLineF(coordsToPixels(last.key, last.value),
                                     coordsToPixels(last.key + closing_width_, last.value)));
        // A line shows a point only as the end of a segment: its only point inside the chart
        // (the window of one record) is marked, so that its value is seen.
        if (scatterStyle().isNone())
            if (const QCPGraphData* lone = LonePoint(*this)) {
                QCPScatterStyle marker(QCPScatterStyle::ssDisc, pen().color(), kLoneMarkerSize);
                marker.applyTo(painter, pen());
                marker.drawShape(painter, coordsToPixels(lone->key, lone->value));
            }
    }
    if (marks_visible_ && !marks_placed_by_strip_)
        DrawMarks(painter);
}

// Stairs and other level and upright lines of a solid pen are filled as the pixel runs they
// cover on screen; everything else, and every vector output, is stroked as the toolkit does.
void ChartGraph::drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const {
    const QPen pen = painter->pen();
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0)
        return;
    applyDefaultAntialiasingHint(painter);
    std::vector<QRect> runs;
    if (pen.style() != Qt::SolidLine || pen.capStyle() == Qt::FlatCap ||
        !PaintsWholePixels(*painter, pen) || !AppendLevelAndUprightRuns(lines, runs)) {
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen.color());
    painter->drawRects(runs.data(), static_cast<int>(runs.size()));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
}

namespace {

// The largest clip whose pixels drawn on by markers are kept a bit each: 8 MiB.
constexpr long long kMostMarkerBits = 1LL << 26;

} // namespace

// A year's markers fall thousands to a pixel column: each is drawn on its pixel's centre, and
// once per pixel, the first of those there.
void ChartGraph::drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                                 const QCPScatterStyle& style) const {
    applyScattersAntialiasingHint(painter);
    style.applyTo(painter, mPen);
    // The pixels drawn on: for a crowd, a bit each inside the clip, where nearly all of them
    // fall, and a set beyond it.
    const QRect clip = clipRect();
    const long long area = static_cast<long long>(clip.width()) * clip.height();
    // A few markers are cheaper to look up than a clip's bits to clear.
    const bool bits = !clip.isEmpty() && area <= kMostMarkerBits &&
                      static_cast<long long>(scatters.size()) * 64 >= area;
    std::vector<bool> drawn_inside(bits ? static_cast<std::size_t>(clip.width()) *
                                              static_cast<std::size_t>(clip.height())
                                        : 0);
    std::unordered_set<std::uint64_t> drawn;
    const auto first_at = [&](int column, int row) {
        if (bits && clip.contains(column, row)) {
            auto bit = drawn_inside[static_cast<std::size_t>(row - clip.top()) *
                                        static_cast<std::size_t>(clip.width()) +
                                    static_cast<std::size_t>(column - clip.left())];
            const bool first = !bit;
            bit = true;
            return first;
        }
        return drawn
            .insert((std::uint64_t{static_cast<std::uint32_t>(column)} << 32) |
                    static_cast<std::uint32_t>(row))
            .second;
    };
    std::vector<QPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(scatters.size()));
    for (const QPointF& at : scatters) {
        if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
            continue;
        const double x = std::floor(at.x());
        const double y = std::floor(at.y());
        // Far outside any chart: as QPainter would take it, left alone.
        if (std::fabs(x) > 1e9 || std::fabs(y) > 1e9) {
            style.drawShape(painter, at);
            continue;
        }
        if (first_at(static_cast<int>(x), static_cast<int>(y)))
            pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    if (CanStampMarkers(*painter) && StampingPays(pixels.size(), area) &&
        StampMarkers(*painter, style, mPen, pixels))
        return;
    for (const QPoint& at : pixels)
        style.drawShape(painter, at.x() + 0.5, at.y() + 0.5);
}

void ChartGraph::DrawMarks(QCPPainter* painter) const {
    painter->setFont(mark_font_);
    const QFontMetrics metrics(mark_font_);
    const QRect visible = clipRect();
    int i = 0;
    for (auto it = data()->constBegin(); it != data()->constEnd(); ++it, ++i) {
        if (!std::isfinite(it->key) || !std::isfinite(it->value))
            continue;
        const QPointF at = coordsToPixels(it->key, it->value);
        if (!visible.adjusted(-40, -60, 40, 60).contains(at.toPoint()))
            continue;
        const QStringList lines = MarkText(i).split(QLatin1Char('\n'));
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        const int height = metrics.height() * static_cast<int>(lines.size());
        const double anchor_y = at.y() - arrow_length_;
        const QRectF box(at.x() - width / 2.0 - 2,
                         arrow_length_ >= 0 ? anchor_y - height - 2 : anchor_y, width + 4,
                         height + 2);
        painter->setPen(QPen(pen().color(), 0));
        painter->setBrush(Qt::white);
        painter->drawRect(box);
        painter->setPen(Qt::black);
        painter->drawText(box, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
        drawn_marks_.push_back(box);
    }
}

// ---- ChartSeries -----------------------------------------------------------------------

QString ChartSeries::Title() const {
    return Graph != nullptr ? Graph->name() : QString();
}

int ChartSeries::PointCount() const {
    if (Graph != nullptr)
        return Graph->data()->size();
    return Rect != nullptr ? 2 : 0;
}

bool ChartSeries::Visible() const {
    if (Graph != nullptr)
        return Graph->visible();
    return Rect != nullptr && Rect->visible();
}

AxisData ChartSeries::Values() const {
    AxisData values;
    if (Graph != nullptr) {
        if (Graph->CachedValues(values))
            return values;
        for (auto it = Graph->data()->constBegin(); it != Graph->data()->constEnd(); ++it)
            values.Add(it->value);
    } else if (Rect != nullptr) {
        values.Add(Rect->topLeft->value());
        values.Add(Rect->bottomRight->value());
    }
    return values;
}

// ---- ChartRegistry ---------------------------------------------------------------------

ChartRegistry::ChartRegistry(QCustomPlot& chart) : QObject(&chart), chart_(&chart) {
    setObjectName(QStringLiteral("ChartRegistry"));
}

ChartRegistry& ChartRegistry::Of(QCustomPlot& chart) {
    if (auto* registry = chart.findChild<ChartRegistry*>(QString(), Qt::FindDirectChildrenOnly))
        return *registry;
    // Series join the legend only when a routine adds them; removing plottables that the
    // legend lists costs a search of the legend each.
    chart.setAutoAddPlottableToLegend(false);
    return *new ChartRegistry(chart);
}

ChartSeries& ChartRegistry::AddGraph(SeriesKind kind, QCPAxis* value_axis) {
    auto series = std::make_unique<ChartSeries>();
    series->Kind = kind;
    series->ValueAxis = value_axis;
    series->Graph = new ChartGraph(chart_->xAxis, value_axis);
    series->Graph->SetLocale(QLocale());
    series_.push_back(std::move(series));
    return *series_.back();
}

ChartSeries& ChartRegistry::AddRectangle(QCPAxis* value_axis, char code) {
    auto series = std::make_unique<ChartSeries>();
    series->Kind = SeriesKind::kRectangle;
    series->ValueAxis = value_axis;
    series->Code = code;
    series->Rect = new QCPItemRect(chart_);
    series->Rect->topLeft->setAxes(chart_->xAxis, value_axis);
    series->Rect->bottomRight->setAxes(chart_->xAxis, value_axis);
    series_.push_back(std::move(series));
    return *series_.back();
}

void ChartRegistry::Remove(const ChartSeries* series) {
    for (auto it = series_.begin(); it != series_.end(); ++it) {
        if (it->get() != series)
            continue;
        if ((*it)->Graph != nullptr)
            chart_->removePlottable((*it)->Graph);
        if ((*it)->Rect != nullptr)
            chart_->removeItem((*it)->Rect);
        series_.erase(it);
        return;
    }
}

void ChartRegistry::Clear() {
    buffers_taken_ = 0;
    if (series_.empty())
        return;
    chart_->legend->clearItems();
    for (auto it = series_.rbegin(); it != series_.rend(); ++it) {
        if ((*it)->Graph != nullptr)
            chart_->removePlottable((*it)->Graph);
        if ((*it)->Rect != nullptr)
            chart_->removeItem((*it)->Rect);
    }
    series_.clear();
}

QVector<QCPGraphData>& ChartRegistry::PointBuffer(qsizetype size) {
    if (buffers_taken_ == buffers_.size())
        buffers_.emplace_back();
    QVector<QCPGraphData>& buffer = buffers_[buffers_taken_++];
    // Still shared with a series someone kept: writing would copy it first; start afresh.
    // Far larger than needed (a day after a year): give the memory back.
    constexpr qsizetype kSmallBuffer = 4096;
    if (!buffer.isDetached() || (buffer.capacity() > kSmallBuffer && buffer.capacity() / 8 > size))
        buffer = QVector<QCPGraphData>();
    buffer.resize(size);
    return buffer;
}

// ---- Legend entries --------------------------------------------------------------------

namespace {

// The size of a legend entry for a text in a font, kept for every entry of the charts: the
// builders make their entries anew at each redraw.
struct EntrySize {
    QString Name;
    QFont Font;
    QSize Icon;
    int Padding = 0;
    QMargins Margins;
    QSize Size;
};
constexpr std::size_t kMostEntrySizes = 64;

class LegendEntry : public QCPPlottableLegendItem {
public:
    using QCPPlottableLegendItem::QCPPlottableLegendItem;

protected:
    QSize minimumOuterSizeHint() const override {
        if (mPlottable == nullptr)
            return QCPPlottableLegendItem::minimumOuterSizeHint();
        static std::vector<EntrySize> sizes;
        const QFont font = getFont();
        const QString& name = mPlottable->name();
        const QSize icon = mParentLegend->iconSize();
        const int padding = mParentLegend->iconTextPadding();
        for (const EntrySize& e : sizes)
            if (e.Name == name && e.Padding == padding && e.Icon == icon && e.Margins == mMargins &&
                e.Font == font)
                return e.Size;
        if (sizes.size() >= kMostEntrySizes)
            sizes.clear();
        sizes.push_back(
            {name, font, icon, padding, mMargins, QCPPlottableLegendItem::minimumOuterSizeHint()});
        return sizes.back().Size;
    }
};

} // namespace

void AddToLegend(QCPAbstractPlottable& plottable) {
    QCPLegend* legend =
        plottable.parentPlot() != nullptr ? plottable.parentPlot()->legend : nullptr;
    if (legend != nullptr && !legend->hasItemWithPlottable(&plottable))
        legend->addItem(new LegendEntry(legend, &plottable));
}

// ---- Shared routines -------------------------------------------------------------------

QCPAxis* ValueAxisOf(QCustomPlot& chart, int axis) {
    return axis == 1 ? chart.yAxis2 : chart.yAxis;
}

void ClearChart(QCustomPlot& chart) {
    ForgetStripStateOn(chart, false);
    ChartRegistry::Of(chart).Clear();
}

void SetAxisRange(QCPAxis* axis, double minimum, double maximum, double step) {
    if (axis == nullptr || !std::isfinite(minimum) || !std::isfinite(maximum))
        return;
    if (!(maximum > minimum))
        maximum = minimum + (step > 0 ? step : 1);
    axis->setRange(QCPRange(minimum, maximum));
    if (auto* ticker = dynamic_cast<NumberTicker*>(axis->ticker().data()))
        ticker->SetStep(step);
}

double MarkerRoom(const QCPAxis& axis) {
    // Half the largest marker (8 pixels across) and its outline, as a share of a short strip's
    // plot height or of the narrowest window's plot width. Not of the plot's own length: a strip
    // is scaled before it is laid out, so that length is the one its previous drawing left, and
    // a strip built again would take another room, and at times another step, than built anew.
    constexpr double kHalfMarker = 7;
    return kHalfMarker / (axis.orientation() == Qt::Horizontal ? 400 : 80);
}

void ScaleBothAxes(QCustomPlot& chart, bool scale_right, bool scale_left) {
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    if (registry.Count() == 0)
        return;
    AxisData left;
    AxisData right;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        // The read-out marker and the zoom rectangle follow the axes; they never set them.
        if (s.Kind == SeriesKind::kReadout || s.Kind == SeriesKind::kZoom)
            continue;
        (s.ValueAxis == chart.yAxis ? left : right).Add(s.Values());
    }
    const BothAxesScale both = ComputeBothAxes(left, right, MarkerRoom(*chart.yAxis));
    if (scale_left)
        SetAxisRange(chart.yAxis, both.Left.Minimum, both.Left.Maximum, both.Left.Step);
    if (scale_right)
        SetAxisRange(chart.yAxis2, both.Right.Minimum, both.Right.Maximum, both.Right.Step);
}

} // namespace senvora
