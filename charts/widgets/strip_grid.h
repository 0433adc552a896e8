#pragma once
// The grid lines of a strip, drawn by one layerable in place of the axes' own grids. The axes
// keep their grid objects (visibility, pens) as the builders set them; this draws what they
// would draw, in the same order, with two differences that leave the picture as it was: a line
// another grid already drew with the same pen is not drawn again (the right axis mirrors the
// left one on most strips), and on screen a level or upright line is copied from a picture
// of it made once, instead of being stroked dot by dot.

#include <QImage>
#include <QLine>
#include <QPen>
#include <QPointer>
#include <qcustomplot.h>

#include <vector>

namespace senvora {

class StripGrid : public QCPLayerable {
    Q_OBJECT
public:
    // Takes over the grids of the chart's axis rectangle: they move to a layer that is never
    // drawn, and this joins the grid layer in their place, below what is already there.
    explicit StripGrid(QCustomPlot& chart);

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    struct Drawn {
        QLine Line;
        QPen Pen;
    };
    struct Picture {
        QPen Pen;
        QLine Line; // from the picture's origin
        QImage Image;
    };

    struct Grid {
        QPointer<QCPAxis> Axis;
        QPointer<QCPGrid> Lines;
    };

    void DrawGrid(QCPPainter* painter, QCPAxis& axis, const QCPGrid& grid);
    void DrawLine(QCPPainter* painter, const QLineF& line, const QPen& pen);
    bool AlreadyDrawn(const QLine& line, const QPen& pen) const;
    const QImage& PictureOf(const QLine& line, const QPen& pen);

    std::vector<Grid> grids_;  // in the order the chart drew them
    std::vector<Drawn> drawn_; // this pass's lines, in the order drawn
    std::vector<Picture> pictures_;
};

} // namespace senvora
