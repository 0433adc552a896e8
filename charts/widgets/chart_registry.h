#pragma once
// The thin layer over QCustomPlot that the chart builders draw through. A chart's registry
// lists what the builders put on it, in the order they added it: trend lines, point series
// with their marks, label series, rectangles, the read-out marker and the zoom rectangle. That
// list is what "the chart's series" means to clearing, scaling, the read-out and the series
// count, whatever else the chart holds (its frame, its axes).

#include "charts/axis_scaling.h"
#include "platform/datetime.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qcustomplot.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace senvora {

// 0xBBGGRR, as the trace colour table and the Parts give colours.
using ColourRef = std::uint32_t;
QColor ToQColor(ColourRef colour);

// A graph that can also label its points ("marks"), close a stair line over its last bucket
// and show a lone point as a dot.
class ChartGraph : public QCPGraph {
    Q_OBJECT
public:
    ChartGraph(QCPAxis* key_axis, QCPAxis* value_axis);

    // Marks: a white box with the point's value (or its own label) above each point.
    void SetMarksVisible(bool on) { marks_visible_ = on; }
    bool MarksVisible() const { return marks_visible_; }
    void SetMarkFont(const QFont& font) { mark_font_ = font; }
    const QFont& MarkFont() const { return mark_font_; }
    // The strip's labeller places and draws the marks, together with those of the strip's other
    // series, instead of this graph (see strip_labels.h).
    void SetMarksPlacedByStrip(bool on) { marks_placed_by_strip_ = on; }
    bool MarksPlacedByStrip() const { return marks_placed_by_strip_; }
    // What makes one of the marked events more extreme than another, where their marks would
    // overlap: a dip lies further below the strip's level, a swell further above it, a rapid
    // change is larger; a gap's duration always wins.
    enum class MarkRank { kBelowLevel, kAboveLevel, kMagnitude, kFirst };
    void SetMarkRank(MarkRank rank) { mark_rank_ = rank; }
    MarkRank Rank() const { return mark_rank_; }
    // Pixels between a point and its mark; negative puts the mark below the point.
    void SetArrowLength(int pixels) { arrow_length_ = pixels; }
    int ArrowLength() const { return arrow_length_; }
    void SetLabels(std::vector<QString> labels) {
        labels_ = std::move(labels);
        NewMarkTexts();
    }
    const std::vector<QString>& Labels() const { return labels_; }
    // The text of point i's mark.
    QString MarkText(int i) const;
    // The lines of point i's mark, told without making its text.
    int MarkLineCount(int i) const;
    // Changes whenever the points or their marks' texts are set (through SetPoints, SetLabels,
    // SetLocale), and differs between any two graphs: an unchanged number is the same graph
    // with the same marks.
    std::uint64_t MarksVersion() const { return marks_version_; }
    // The boxes of the marks this graph drew itself at the last replot, in chart pixels.
    const std::vector<QRectF>& DrawnMarks() const { return drawn_marks_; }
    // A stair line's last value holds for this long after its last point.
    void SetClosingWidth(DateTime width) { closing_width_ = width; }
    DateTime ClosingWidth() const { return closing_width_; }
    void SetLocale(const QLocale& locale) {
        locale_ = locale;
        NewMarkTexts();
    }
    const QLocale& Locale() const { return locale_; }
    // Replaces the points and keeps their value range, which scaling and the markers ask for
    // more than once per redraw.
    void SetPoints(const QVector<QCPGraphData>& points, bool sorted);
    // The same with the values' range the caller already has.
    void SetPoints(const QVector<QCPGraphData>& points, bool sorted, const AxisData& values);
    // The values' range when the points were set through SetPoints and not changed since.
    bool CachedValues(AxisData& values) const;

protected:
    void draw(QCPPainter* painter) override;
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override;
    void drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                         const QCPScatterStyle& style) const override;

private:
    void DrawMarks(QCPPainter* painter) const;
    void NewMarkTexts();

    bool marks_visible_ = false;
    bool marks_placed_by_strip_ = false;
    MarkRank mark_rank_ = MarkRank::kMagnitude;
    QFont mark_font_;
    int arrow_length_ = 4;
    std::vector<QString> labels_;
    DateTime closing_width_ = 0;
    QLocale locale_;
    AxisData values_;
    mutable std::vector<QRectF> drawn_marks_;
    int values_count_ = -1; // the point count values_ describes; -1 when none
    std::uint64_t marks_version_ = 0;
};

enum class SeriesKind {
    kLine,      // a trend drawn as stairs
    kPoints,    // markers, optionally with marks
    kLabels,    // a point series that only shows labels
    kRectangle, // an interruption or a period without measurements
    kReadout,   // the read-out marker
    kZoom,      // the zoom rectangle
};

struct ChartSeries {
    SeriesKind Kind = SeriesKind::kLine;
    ChartGraph* Graph = nullptr;  // every kind but the rectangles
    QCPItemRect* Rect = nullptr;  // rectangles and the zoom rectangle
    QCPAxis* ValueAxis = nullptr; // the vertical axis the series is bound to
    char Code = 0;                // 'I' or 'j' for rectangles

    QString Title() const;
    int PointCount() const;
    bool Visible() const;
    // The series' values (a rectangle's two edges) on its value axis.
    AxisData Values() const;
};

class ChartRegistry : public QObject {
    Q_OBJECT
public:
    // The registry of a chart, made on first use; it lives as the chart's child.
    static ChartRegistry& Of(QCustomPlot& chart);

    QCustomPlot& Chart() const { return *chart_; }
    int Count() const { return static_cast<int>(series_.size()); }
    const ChartSeries& At(int i) const { return *series_[static_cast<std::size_t>(i)]; }
    ChartSeries& At(int i) { return *series_[static_cast<std::size_t>(i)]; }

    // A new graph on the bottom axis and `value_axis`, out of the legend.
    ChartSeries& AddGraph(SeriesKind kind, QCPAxis* value_axis);
    ChartSeries& AddRectangle(QCPAxis* value_axis, char code);
    // Removes one series (the read-out marker, the zoom rectangle) from the chart.
    void Remove(const ChartSeries* series);
    // Removes every series, the last first.
    void Clear();

    // Room for the points of one series a builder fills, sized to `size` points. The
    // buffers stay with the chart: once Clear has freed the series that shared them, the next
    // redraw writes over memory it already has instead of touching fresh pages, which costs
    // more than the writing on a year of data. A buffer is handed out once between Clears.
    QVector<QCPGraphData>& PointBuffer(qsizetype size);

private:
    explicit ChartRegistry(QCustomPlot& chart);

    QCustomPlot* chart_;
    std::vector<std::unique_ptr<ChartSeries>> series_;
    std::deque<QVector<QCPGraphData>> buffers_; // a deque: handed-out references stay valid
    std::size_t buffers_taken_ = 0;
};

// Lists a plottable in its chart's legend (once). Every replot lays out the legend, shown or
// not, and measuring a text runs the whole text layout: the entries measure a text in a font
// once, for every chart.
void AddToLegend(QCPAbstractPlottable& plottable);

// The vertical axis that carries index 0 (left) or 1 (right).
QCPAxis* ValueAxisOf(QCustomPlot& chart, int axis);

// Frees every series of the chart, from the last to the first, and forgets the read-out
// marker and the zoom rectangle when they were on it.
void ClearChart(QCustomPlot& chart);

// The share of an axis's length to keep between the data's extremes and the frame, so that a
// marker on an extreme (a lone value's, an event's) is drawn whole on a plot of a short strip's
// height or more, and of the narrowest window's width or more. The same whatever the chart's
// size, so that a strip's scales follow from its states alone.
double MarkerRoom(const QCPAxis& axis);

// Scales the right and the left axis (in that order of flags) from the series on them, with
// room for the markers.
void ScaleBothAxes(QCustomPlot& chart, bool scale_right, bool scale_left);

// Sets an axis's range to [minimum, maximum] with a fixed tick step (0: automatic), whatever
// its previous range.
void SetAxisRange(QCPAxis* axis, double minimum, double maximum, double step);

} // namespace senvora
