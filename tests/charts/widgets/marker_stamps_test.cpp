// Markers composed from one rasterised stamp set the pixels the rasteriser sets for each
// marker drawn on its own, but for the rounding of a colour: a step or two alone, a few where
// markers overlap.
#include "charts/widgets/marker_stamps.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace senvora {
namespace {

struct Case {
    const char* Name;
    QCPScatterStyle Style;
    QPointF Shift; // the painter's translation before the antialiasing's own half pixel
    QRect Clip;
};

// A background with every shade, so that composing over it is seen at every level.
QImage Background() {
    QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 2) & 0xFF, (y * 3) & 0xFF, (x + y) & 0xFF));
    return image;
}

// Draws the markers onto the background, by stamps or one shape at a time.
QImage Paint(const Case& c, const std::vector<QPoint>& pixels, bool stamped) {
    QImage image = Background();
    QCPPainter painter(&image);
    painter.translate(c.Shift);
    painter.setAntialiasing(true);
    if (!c.Clip.isNull())
        painter.setClipRect(c.Clip);
    const QPen pen(QColor(200, 30, 40), 1);
    if (stamped) {
        EXPECT_TRUE(CanStampMarkers(painter));
        EXPECT_TRUE(StampMarkers(painter, c.Style, pen, pixels));
    } else {
        c.Style.applyTo(&painter, pen);
        for (const QPoint& at : pixels)
            c.Style.drawShape(&painter, at.x() + 0.5, at.y() + 0.5);
    }
    return image;
}

// The largest difference of one colour channel between the two pictures.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

std::vector<Case> Cases() {
    const QCPScatterStyle triangle(QCPScatterStyle::ssTriangle, QColor(200, 30, 40), 7);
    const QCPScatterStyle inverted(QCPScatterStyle::ssTriangleInverted, QColor(20, 30, 240), 7);
    const QCPScatterStyle diamond(QCPScatterStyle::ssDiamond, QPen(Qt::black),
                                  QBrush(QColor(0, 0, 255)), 7);
    const QCPScatterStyle disc(QCPScatterStyle::ssDisc, QColor(0, 140, 0), 8);
    const QCPScatterStyle cross(QCPScatterStyle::ssCross, QColor(90, 0, 90), 8);
    const QCPScatterStyle translucent(QCPScatterStyle::ssCircle, QColor(0, 0, 0, 120), 9);
    return {
        {"triangle", triangle, {}, {}},
        {"inverted, shifted by whole pixels", inverted, {3, 7}, {}},
        {"inverted, shifted by half a pixel", inverted, {0.5, -0.5}, {}},
        {"diamond filled, clipped", diamond, {}, {10, 12, 70, 50}},
        {"disc filled", disc, {2, 1}, {}},
        {"cross, clipped", cross, {}, {0, 0, 60, 90}},
        {"disc, clipped to less than a marker", disc, {}, {40, 30, 3, 2}},
        {"translucent circle", translucent, {}, {}},
        {"triangle, clipped below", triangle, {}, {0, 0, 120, 50}},
    };
}

TEST(MarkerStamps, AMarkerAloneDiffersByARoundingStepAtMost) {
    // Away from the edges, at the edges (the clip cuts it), and outside the picture; and
    // stepped pixel by pixel across a clip's left and lower edges, so that one marker's stamp
    // just reaches past each.
    std::vector<std::vector<QPoint>> places = {
        {{40, 30}}, {{0, 0}}, {{119, 45}}, {{-30, 40}}, {{12, 12}}};
    for (int step = 2; step <= 18; ++step) {
        places.push_back({{step, 40}});
        places.push_back({{60, 38 + step}});
    }
    for (const Case& c : Cases())
        for (const auto& pixels : places)
            EXPECT_LE(LargestDifference(Paint(c, pixels, true), Paint(c, pixels, false)), 2)
                << c.Name << " at " << pixels[0].x() << "," << pixels[0].y();
}

TEST(MarkerStamps, OverlappingMarkersDifferByARoundingStepAtMost) {
    QRandomGenerator random(7);
    std::vector<QPoint> crowd;
    for (int i = 0; i < 400; ++i)
        crowd.emplace_back(random.bounded(8, 112), random.bounded(8, 82));
    for (const Case& c : Cases()) {
        const QImage stamped = Paint(c, crowd, true);
        const QImage drawn = Paint(c, crowd, false);
        EXPECT_LE(LargestDifference(stamped, drawn), 4) << c.Name;
        EXPECT_NE(stamped, Background()) << c.Name << ": nothing drawn";
    }
}

TEST(MarkerStamps, OnlyARasterSurfaceShiftedByTranslationIsStamped) {
    QImage image = Background();
    QCPPainter painter(&image);
    EXPECT_FALSE(CanStampMarkers(painter)) << "aliased";
    painter.setAntialiasing(true);
    EXPECT_TRUE(CanStampMarkers(painter));
    painter.scale(2, 2); // a picture for a screen of twice the pixels, or a printer's
    EXPECT_FALSE(CanStampMarkers(painter));
    painter.setTransform(QTransform::fromTranslate(0.5, 0.5));
    painter.setOpacity(0.5);
    EXPECT_FALSE(CanStampMarkers(painter));
    painter.setOpacity(1);
    painter.setModes(QCPPainter::pmVectorized);
    EXPECT_FALSE(CanStampMarkers(painter));
}

} // namespace
} // namespace senvora
