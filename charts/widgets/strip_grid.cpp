#include "charts/widgets/strip_grid.h"

#include "charts/widgets/pixel_runs.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace senvora {

namespace {

const char kGridLayer[] = "grid";
const char kUndrawnLayer[] = "axis grids";
// Room around a line's picture for the pixels its caps add.
constexpr int kPictureMargin = 2;
constexpr std::size_t kMostPictures = 16;

// A line whose pixels move with it by whole pixels: level or upright, and painted onto whole
// pixels.
bool CopiesFromPicture(const QCPPainter& painter, const QLine& line, const QPen& pen) {
    return (line.x1() == line.x2() || line.y1() == line.y2()) && PaintsWholePixels(painter, pen);
}

bool Crosses(const QLine& a, const QLine& b) {
    const QRect ra = QRect(a.p1(), a.p2()).normalized().adjusted(-1, -1, 1, 1);
    const QRect rb = QRect(b.p1(), b.p2()).normalized().adjusted(-1, -1, 1, 1);
    return ra.intersects(rb);
}

} // namespace

StripGrid::StripGrid(QCustomPlot& chart) : QCPLayerable(&chart, QString::fromLatin1(kGridLayer)) {
    QCPLayer* grid_layer = chart.layer(QString::fromLatin1(kGridLayer));
    QCPLayer* undrawn = chart.layer(QString::fromLatin1(kUndrawnLayer));
    if (undrawn == nullptr && grid_layer != nullptr &&
        chart.addLayer(QString::fromLatin1(kUndrawnLayer), grid_layer, QCustomPlot::limBelow)) {
        undrawn = chart.layer(QString::fromLatin1(kUndrawnLayer));
        undrawn->setVisible(false);
    }
    if (grid_layer == nullptr || undrawn == nullptr)
        return;
    const QList<QCPAxis*> axes = chart.axisRect()->axes();
    for (QCPLayerable* child : grid_layer->children()) {
        auto* grid = qobject_cast<QCPGrid*>(child);
        if (grid == nullptr)
            continue;
        for (QCPAxis* axis : axes)
            if (axis->grid() == grid)
                grids_.push_back({axis, grid});
    }
    for (const Grid& g : grids_)
        g.Lines->setLayer(undrawn);
    // Below the frame and whatever else the grid layer holds, as the grids were.
    moveToLayer(grid_layer, true);
}

void StripGrid::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    applyAntialiasingHint(painter, false, QCP::aeGrid);
}

void StripGrid::draw(QCPPainter* painter) {
    drawn_.clear();
    for (const Grid& g : grids_)
        if (g.Axis != nullptr && g.Lines != nullptr && g.Lines->visible() &&
            g.Axis->realVisibility())
            DrawGrid(painter, *g.Axis, *g.Lines);
}

// The lines the axis's grid draws: the zero line first when the range spans zero, then a line
// at every other tick. The strips' axes have no sub-ticks, so there is no sub-grid.
void StripGrid::DrawGrid(QCPPainter* painter, QCPAxis& axis, const QCPGrid& grid) {
    const QVector<double> ticks = axis.tickVector();
    const QCPAxisRect& rect = *axis.axisRect();
    const bool upright = axis.orientation() == Qt::Horizontal;
    auto line_at = [&](double tick) {
        const double t = axis.coordToPixel(tick);
        return upright ? QLineF(t, rect.bottom(), t, rect.top())
                       : QLineF(rect.left(), t, rect.right(), t);
    };
    qsizetype zero = -1;
    const QCPRange range = axis.range();
    if (grid.zeroLinePen().style() != Qt::NoPen && range.lower < 0 && range.upper > 0) {
        applyAntialiasingHint(painter, grid.antialiasedZeroLine(), QCP::aeZeroLine);
        const double epsilon = range.size() * 1e-6;
        for (qsizetype i = 0; i < ticks.size(); ++i) {
            if (std::abs(ticks[i]) < epsilon) {
                zero = i;
                DrawLine(painter, line_at(ticks[i]), grid.zeroLinePen());
                break;
            }
        }
    }
    applyAntialiasingHint(painter, grid.antialiased(), QCP::aeGrid);
    for (qsizetype i = 0; i < ticks.size(); ++i)
        if (i != zero)
            DrawLine(painter, line_at(ticks[i]), grid.pen());
}

void StripGrid::DrawLine(QCPPainter* painter, const QLineF& line, const QPen& pen) {
    const QLine whole = line.toLine();
    if (!CopiesFromPicture(*painter, whole, pen)) {
        painter->setPen(pen);
        painter->drawLine(line);
        // An antialiased or translucent line drawn twice is darker: nothing is skipped after it.
        drawn_.push_back({whole, QPen(Qt::NoPen)});
        return;
    }
    if (AlreadyDrawn(whole, pen))
        return;
    const QPoint origin(std::min(whole.x1(), whole.x2()) - kPictureMargin,
                        std::min(whole.y1(), whole.y2()) - kPictureMargin);
    painter->drawImage(origin, PictureOf(whole.translated(-origin), pen));
    drawn_.push_back({whole, pen});
}

// True when the same pixels are already there: the same line with the same pen, and no line of
// another pen drawn across it since.
bool StripGrid::AlreadyDrawn(const QLine& line, const QPen& pen) const {
    for (std::size_t j = drawn_.size(); j-- > 0;) {
        if (drawn_[j].Line != line || drawn_[j].Pen != pen)
            continue;
        for (std::size_t k = j + 1; k < drawn_.size(); ++k)
            if (drawn_[k].Pen != pen && Crosses(drawn_[k].Line, line))
                return false;
        return true;
    }
    return false;
}

// The line as the painter strokes it, on a transparent picture; the stroke of a line at whole
// pixels is the same wherever it lies, so the picture serves every line of its length.
const QImage& StripGrid::PictureOf(const QLine& line, const QPen& pen) {
    for (const Picture& p : pictures_)
        if (p.Line == line && p.Pen == pen)
            return p.Image;
    if (pictures_.size() >= kMostPictures)
        pictures_.clear();
    QImage image(std::max(line.x1(), line.x2()) + 1 + kPictureMargin,
                 std::max(line.y1(), line.y2()) + 1 + kPictureMargin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter stroke(&image);
        stroke.setClipRect(image.rect());
        stroke.setPen(pen);
        stroke.drawLine(line);
    }
    pictures_.push_back({pen, line, std::move(image)});
    return pictures_.back().Image;
}

} // namespace senvora
