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
#include <cstring>
#include <string>
#include <vector>

namespace senvora {
namespace {

// A marker's style, and how far its painter is translated before the antialiasing's own half
// pixel.
struct Marker {
    const char* Name;
    QCPScatterStyle Style;
    QPointF Shift;
    int Width = 0; // of its visible pixels, where the case is about it
};

// The clip a marker is drawn through; a null rect draws unclipped.
struct Clip {
    const char* Name;
    QRect Rect;
};

constexpr QSize kPicture(120, 90);

// A background with every shade, so that composing over it is seen at every level.
const QImage& Background() {
    static const QImage background = [] {
        QImage image(kPicture, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 2) & 0xFF, (y * 3) & 0xFF, (x + y) & 0xFF));
        return image;
    }();
    return background;
}

// Draws the markers onto the background, by stamps or one shape at a time.
QImage Paint(const Marker& m, const Clip& clip, const std::vector<QPoint>& pixels, bool stamped) {
    QImage image = Background();
    QCPPainter painter(&image);
    painter.translate(m.Shift);
    painter.setAntialiasing(true);
    if (!clip.Rect.isNull())
        painter.setClipRect(clip.Rect);
    const QPen pen(QColor(200, 30, 40), 1);
    if (stamped) {
        EXPECT_TRUE(CanStampMarkers(painter));
        EXPECT_TRUE(StampMarkers(painter, m.Style, pen, pixels));
    } else {
        m.Style.applyTo(&painter, pen);
        for (const QPoint& at : pixels)
            m.Style.drawShape(&painter, at.x() + 0.5, at.y() + 0.5);
    }
    return image;
}

// The largest difference of one byte of a pixel between the two pictures.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    const auto bytes = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        // Most rows lie beyond a lone marker.
        if (std::memcmp(p, q, bytes) == 0)
            continue;
        for (std::size_t i = 0; i < bytes; ++i)
            largest = std::max(largest, std::abs(p[i] - q[i]));
    }
    return largest;
}

// The columns a marker drawn alone covers: its stamp's reach across.
int VisibleWidth(const Marker& m) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QCPPainter painter(&image);
        painter.translate(m.Shift);
        painter.setAntialiasing(true);
        m.Style.applyTo(&painter, QPen(Qt::red));
        m.Style.drawShape(&painter, 20.5, 20.5);
    }
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

// The chart's own markers, in one colour (a marker of one opaque colour is composed as alphas
// alone) and in two (its pixels are composed whole); and wider ones around a whole row of 16
// alphas, the widest composed in one pass.
std::vector<Marker> Markers() {
    const QColor red(200, 30, 40);
    const QColor blue(20, 30, 240);
    using S = QCPScatterStyle;
    const S two_colours_14(S::ssTriangle, QPen(Qt::black), QBrush(red), 14);
    return {
        {"dip, triangle down", S(S::ssTriangleInverted, blue, 7), {}},
        {"swell, triangle up", S(S::ssTriangle, red, 7), {}},
        {"rapid change, plus", S(S::ssPlus, red, 7), {}},
        {"rapid change, cross", S(S::ssCross, blue, 7), {}},
        {"transient, diamond black on blue", S(S::ssDiamond, QPen(Qt::black), QBrush(blue), 7), {}},
        {"harmonic, triangle filled in its colour", S(S::ssTriangle, red, red, 8), {}},
        {"lone value, disc", S(S::ssDisc, QColor(0, 140, 0), 7), {}},
        {"translucent circle", S(S::ssCircle, QColor(0, 0, 0, 120), 9), {}},
        {"dip, shifted by whole pixels", S(S::ssTriangleInverted, blue, 7), {3, 7}},
        {"swell, shifted by half a pixel", S(S::ssTriangle, red, 7), {0.5, -0.5}},
        {"transient, shifted by half a pixel",
         S(S::ssDiamond, QPen(Qt::black), QBrush(blue), 7),
         {-0.5, 0.5}},
        {"15 across", S(S::ssTriangle, red, 13), {0.5, 0}, 15},
        {"15 across, two colours",
         S(S::ssTriangle, QPen(Qt::black), QBrush(red), 13),
         {0.5, 0},
         15},
        {"16 across", S(S::ssTriangle, red, 14), {}, 16},
        {"16 across, filled", S(S::ssDiamond, blue, blue, 15), {}, 16},
        {"16 across, two colours", two_colours_14, {}, 16},
        {"17 across", S(S::ssTriangle, red, 14), {0.5, 0}, 17},
        {"17 across, two colours", two_colours_14, {0.5, 0}, 17},
    };
}

// Clips whose every edge lies 20 pixels inside the picture's, room for a marker stepped across
// it: the toolkit's own drawing of a marker cut by the picture's edge is not the one it draws
// inside (a cross lands a pixel off there), and so is no measure of a stamp.
std::vector<Clip> Clips() {
    return {
        {"clipped inside", {24, 22, 72, 46}},
        {"clipped to less than a marker", {58, 43, 3, 2}},
    };
}

TEST(MarkerStamps, AMarkerAloneDiffersByARoundingStepAtMostAcrossEveryEdgeOfAClip) {
    // Stepped pixel by pixel across each edge of the clip, from wholly inside it through cut to
    // wholly outside; the clip's middle along the edge.
    constexpr int kSteps = 11; // past the widest marker's half and its antialiasing
    int pictures = 0;
    std::vector<std::string> differing;
    for (const Marker& m : Markers()) {
        if (m.Width != 0) {
            ASSERT_EQ(VisibleWidth(m), m.Width) << m.Name;
        }
        for (const Clip& clip : Clips()) {
            const QRect& edges = clip.Rect;
            const QPoint middle = edges.center();
            for (int step = -kSteps; step <= kSteps; ++step) {
                const struct {
                    const char* edge;
                    QPoint at;
                } places[] = {{"left", {edges.left() + step, middle.y()}},
                              {"right", {edges.right() + step, middle.y()}},
                              {"top", {middle.x(), edges.top() + step}},
                              {"bottom", {middle.x(), edges.bottom() + step}}};
                for (const auto& [edge, at] : places) {
                    const int difference =
                        LargestDifference(Paint(m, clip, {at}, true), Paint(m, clip, {at}, false));
                    ++pictures;
                    if (difference > 2)
                        differing.push_back(std::string(m.Name) + ", " + clip.Name + ", " + edge +
                                            " edge, step " + std::to_string(step) + ": " +
                                            std::to_string(difference));
                }
            }
        }
    }
    std::string first;
    for (std::size_t i = 0; i < std::min<std::size_t>(differing.size(), 12); ++i)
        first += "\n  " + differing[i];
    EXPECT_TRUE(differing.empty()) << differing.size() << " of " << pictures
                                   << " pictures differ by more than 2, among them:" << first;
}

TEST(MarkerStamps, OverlappingMarkersDifferByARoundingStepAtMost) {
    QRandomGenerator random(7);
    std::vector<QPoint> crowd;
    for (int i = 0; i < 400; ++i)
        crowd.emplace_back(random.bounded(8, 112), random.bounded(8, 82));
    std::vector<Clip> clips = Clips();
    clips.push_back({"unclipped", {}});
    for (const Marker& m : Markers())
        for (const Clip& clip : clips) {
            const QImage stamped = Paint(m, clip, crowd, true);
            const QImage drawn = Paint(m, clip, crowd, false);
            EXPECT_LE(LargestDifference(stamped, drawn), 4) << m.Name << ", " << clip.Name;
            EXPECT_NE(stamped, Background()) << m.Name << ", " << clip.Name << ": nothing drawn";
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
