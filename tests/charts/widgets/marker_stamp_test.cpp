// A stamped marker sets the very pixels drawing it would, wherever it is stamped.
#include "charts/widgets/marker_stamp.h"

#include <QImage>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <random>
#include <vector>

namespace senvora {
namespace {

constexpr QSize kPicture(120, 90);
// The clip lies inside the picture with a margin on each side. Points between the clip and the
// picture's edges show whether stamps and drawn shapes are cut off alike.
const QRect kClip(10, 5, 100, 70);

QImage Blank() {
    QImage image(kPicture, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Markers spread over the picture and beyond its clip, drawn or stamped where the stamp has
// room; `stamped` is false when no marker was stamped.
QImage Markers(const QCPScatterStyle& style, const QPen& pen, const std::vector<QPoint>& at,
               bool stamp, bool& stamped) {
    QImage image = Blank();
    QCPPainter painter(&image);
    painter.setAntialiasing(false);
    painter.setClipRect(kClip);
    style.applyTo(&painter, pen);
    // Without a stamp, each place is a null rect, which QRect::contains rejects. Every point is
    // then drawn, and that image is the reference.
    const QImage marker = stamp ? MarkerStamp(painter, style, pen) : QImage();
    const QRect room = StampRoom(painter);
    stamped = false;
    for (const QPoint& p : at) {
        const QRect place = marker.isNull() ? QRect() : StampAt(marker, p);
        // A stamp is copied only when its whole rectangle lies in the room StampRoom reports. Any
        // other point is drawn instead.
        if (room.contains(place)) {
            painter.drawImage(place.topLeft(), marker);
            stamped = true;
        } else {
            // Shapes are drawn at the pixel's centre, p + 0.5. The test expects this to match the
            // stamp StampAt places for p.
            style.drawShape(&painter, p.x() + 0.5, p.y() + 0.5);
        }
    }
    return image;
}

TEST(MarkerStamp, StampedMarkersSetThePixelsDrawnMarkersSet) {
    // The fixed seed gives the same points on every run. They reach five pixels past each edge of
    // the picture, and one more lies far outside it.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(-5, kPicture.width() + 5);
    std::uniform_int_distribution<int> y(-5, kPicture.height() + 5);
    std::vector<QPoint> at;
    for (int i = 0; i < 60; ++i)
        at.emplace_back(x(random), y(random));
    at.emplace_back(3000, 2000); // far outside the picture
    for (const auto shape :
         {QCPScatterStyle::ssTriangle, QCPScatterStyle::ssTriangleInverted, QCPScatterStyle::ssDisc,
          QCPScatterStyle::ssCircle, QCPScatterStyle::ssSquare, QCPScatterStyle::ssDiamond,
          QCPScatterStyle::ssCross, QCPScatterStyle::ssPlus, QCPScatterStyle::ssStar,
          QCPScatterStyle::ssDot})
        for (const double size : {5.0, 7.0, 8.0, 12.0}) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << ", size " << size);
            // Fill, outline and pen colours all differ, so a pixel taken from the wrong one shows.
            const QCPScatterStyle style(shape, QColor(200, 30, 40), QColor(20, 90, 200), size);
            const QPen pen(QColor(10, 120, 30), 1);
            bool stamped = false;
            bool drawn = true;
            const QImage stamps = Markers(style, pen, at, true, stamped);
            const QImage drawing = Markers(style, pen, at, false, drawn);
            // At least one point must fit the room, or the drawn image would only be compared with
            // itself.
            ASSERT_TRUE(stamped);
            EXPECT_TRUE(stamps == drawing);
            EXPECT_FALSE(stamps == Blank());
        }
}

TEST(MarkerStamp, NoStampWherePixelsAreBlendedOrScaled) {
    const QCPScatterStyle triangle(QCPScatterStyle::ssTriangle, Qt::red, 7);
    const QPen pen(Qt::red, 1);
    QImage image = Blank();
    QCPPainter painter(&image);
    painter.setAntialiasing(false);
    triangle.applyTo(&painter, pen);
    // An opaque, unscaled painter without antialiasing gets a stamp. Each check below changes one
    // thing and then restores it, so each null result has a single cause.
    EXPECT_FALSE(MarkerStamp(painter, triangle, pen).isNull());

    painter.setAntialiasing(true);
    EXPECT_TRUE(MarkerStamp(painter, triangle, pen).isNull());
    painter.setAntialiasing(false);

    const QCPScatterStyle veiled(QCPScatterStyle::ssDisc, QColor(255, 0, 0, 128), 7);
    veiled.applyTo(&painter, pen);
    EXPECT_TRUE(MarkerStamp(painter, veiled, pen).isNull());

    triangle.applyTo(&painter, pen);
    painter.scale(2, 2);
    EXPECT_TRUE(MarkerStamp(painter, triangle, pen).isNull());
}

} // namespace
} // namespace senvora
