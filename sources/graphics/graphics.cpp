/*
 * Turns drawing calls into the driver's pixels, runs and rectangles, keeping a drawing state of
 * colour indexes, pen width, line style, end caps, font and pen position. The colour setters store
 * the nearest palette index and also write it to the driver, so RestoreState can replay a saved
 * state. One-pixel lines go through DrawLine, which clips and applies the dash style. Wider pens
 * fill a four-cornered polygon with FillPolygon and add round caps with PenDot. Pen-position calls
 * draw through DrawThickLine, and the calls that change the driver's mode put the previous mode
 * back.
 */
#include "sources/graphics/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace senvora::graphics {

void Graphics::InitGraphicsState() {
    // This also clears the frame buffer, which resets the clip to the whole screen; pen width,
    // line style and end caps keep their values.
    SetForegroundRgb(colour::kWhite);
    SetBackgroundRgb(colour::kBlack);
    state_.Font = &TextFont16;
    driver_.ClearFrameBuffer();
}

void Graphics::ResetDrawingDefaults() {
    SetBackgroundRgb(colour::kBlack);
    SetForegroundRgb(colour::kWhite);
    state_.PenWidth = 1;
    state_.Font = &TextFont16;
    state_.LineStyle = 0;
}

void Graphics::RestoreState(const DrawingState& state) {
    // The driver's registers are not part of the copied state, so they are written again from its
    // indexes.
    state_ = state;
    driver_.SetBackground(state_.BackgroundIndex);
    driver_.SetForeground(state_.ForegroundIndex);
}

void Graphics::SetBackgroundRgb(RgbColour colour) {
    state_.BackgroundIndex = NearestPaletteIndex(colour);
    driver_.SetBackground(state_.BackgroundIndex);
}

void Graphics::SetForegroundRgb(RgbColour colour) {
    state_.ForegroundIndex = NearestPaletteIndex(colour);
    driver_.SetForeground(state_.ForegroundIndex);
}

std::uint8_t Graphics::SetPenWidth(std::uint8_t width) {
    // Returns the previous width so that it can be restored; the line style and end-cap setters
    // below work the same way.
    return std::exchange(state_.PenWidth, width);
}

std::uint8_t Graphics::SetLineStyle(std::uint8_t style) {
    return std::exchange(state_.LineStyle, style);
}

std::uint8_t Graphics::SetEndCaps(std::uint8_t off) {
    return std::exchange(state_.EndCapsOff, off);
}

void Graphics::DrawHorizontalLine(int y, int x0, int x1) {
    driver_.DrawHLine(x0, y, x1);
}

void Graphics::DrawVerticalLine(int x, int y0, int y1) {
    driver_.DrawVLine(x, y0, y1);
}

void Graphics::PlotPoint(int x, int y) {
    driver_.DrawPixel(x, y);
}

bool Graphics::DashGap(std::int64_t step) const {
    // True skips the step. Style 1 draws steps 6..9 of every 16, and style 2 draws steps 2..3 of
    // every 4. Style 3 draws 12..15 and 18..19 of every 20, and style 4 draws 12..15, 18..19 and
    // 22..23 of every 24. Any other style is solid.
    switch (state_.LineStyle) {
    case 1:
        return (step + 6) % 16 < 12;
    case 2:
        return step % 4 < 2;
    case 3: {
        const std::int64_t m = step % 20;
        return !((m >= 12 && m <= 15) || m >= 18);
    }
    case 4: {
        const std::int64_t m = step % 24;
        return !((m >= 12 && m <= 15) || m == 18 || m == 19 || m >= 22);
    }
    default:
        return false;
    }
}

namespace {

// (bias + i x dy) / dx, truncated, for 0 <= i <= dx and |dy| <= dx. The product needs more
// than 64 bits only when the ends lie more than 2^31 apart.
std::int64_t StepOffset(std::int64_t bias, std::int64_t i, std::int64_t dy, std::int64_t dx) {
    // With |dy| <= dx and i <= dx, the product stays within 2^62 for dx up to 2^31; longer spans
    // use 128 bits.
    if (dx <= (std::int64_t{1} << 31)) {
        return (bias + i * dy) / dx;
    }
    return static_cast<std::int64_t>((static_cast<__int128>(i) * dy + bias) / dx);
}

} // namespace

void Graphics::DrawLine(int x0, int y0, int x1, int y1) {
    // The ends may lie anywhere in the int range: the arithmetic is 64-bit, and the steps run
    // only where the long axis crosses the clip rectangle. Steps keep their count from the
    // first end, so a dash pattern does not shift when the start lies off the screen.
    std::int64_t ax = x0;
    std::int64_t ay = y0;
    std::int64_t bx = x1;
    std::int64_t by = y1;
    std::int64_t dx = bx - ax;
    std::int64_t dy = by - ay;
    // A zero-length line becomes one pen dot, so a wide pen still leaves a mark.
    if (dx == 0 && dy == 0) {
        PenDot(x0, y0);
        return;
    }
    const bool steep = std::abs(dx) < std::abs(dy);
    // Swapping makes x the long axis, so each step moves exactly one pixel along it.
    if (steep) {
        std::swap(dx, dy);
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    // From here on, ax is the end with the smaller long-axis coordinate, and steps and dashes
    // count from that end.
    if (dx < 0) {
        dx = -dx;
        dy = -dy;
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const ClipRectangle& clip = driver_.Clip();
    // Only the long axis is cut to the clip here; the driver clips each pixel across. E.g. with ax
    // = -100 and clip.Left = 0, drawing starts at step 100.
    const std::int64_t first = std::max<std::int64_t>(0, (steep ? clip.Top : clip.Left) - ax);
    const std::int64_t last = std::min<std::int64_t>(dx, (steep ? clip.Bottom : clip.Right) - ax);
    // Half of dx, signed like dy, makes the truncating division round to nearest: with dx = 4 and
    // dy = 1, the offset is 0 at step 1 and 1 at step 2.
    const std::int64_t bias = dy < 0 ? -(dx / 2) : dx / 2;
    for (std::int64_t i = first; i <= last; ++i) {
        if (DashGap(i)) {
            continue;
        }
        // Both lie between the ends, so they fit an int.
        const auto u = static_cast<int>(ax + i);
        const auto v = static_cast<int>(ay + StepOffset(bias, i, dy, dx));
        if (steep) {
            PlotPoint(v, u);
        } else {
            PlotPoint(u, v);
        }
    }
}

void Graphics::PenDot(int x, int y) {
    // A width w gives a filled circle of radius (w - 1) / 2, so widths 4 and 5 give radii 1 and 2.
    if (state_.PenWidth == 1) {
        PlotPoint(x, y);
    } else {
        FillCircle(x, y, (state_.PenWidth - 1) / 2);
    }
}

void Graphics::FillCircle(int cx, int cy, int r) {
    // Row j gets half-width i, and i shrinks once j^2 + i^2 exceeds r^2 + r/2. While i is still
    // above n (about r/sqrt 2 + 1), rows cy ± i get half-width j - 1. E.g. for r = 5: n = 4 and
    // limit = 27; at j = 2, rows cy ± 5 span cx - 1..cx + 1.
    const int n = r * 70 / 100 + 1;
    const int limit = r * r + r / 2;
    int i = r;
    driver_.DrawHLine(cx - r, cy, cx + r);
    for (int j = 1; j <= n; ++j) {
        if (limit < j * j + i * i) {
            if (n < i) {
                driver_.DrawHLine(cx - j + 1, cy + i, cx + j - 1);
                driver_.DrawHLine(cx - j + 1, cy - i, cx + j - 1);
            }
            --i;
        }
        driver_.DrawHLine(cx - i, cy + j, cx + i);
        driver_.DrawHLine(cx - i, cy - j, cx + i);
    }
}

void Graphics::DrawCircle(int cx, int cy, int r) {
    // With b = 0 the last four points would repeat the first four, so they are skipped.
    auto plot8 = [&](int a, int b) {
        PlotPoint(cx + a, cy + b);
        PlotPoint(cx - a, cy + b);
        PlotPoint(cx + b, cy + a);
        PlotPoint(cx + b, cy - a);
        if (b != 0) {
            PlotPoint(cx + a, cy - b);
            PlotPoint(cx - a, cy - b);
            PlotPoint(cx - b, cy + a);
            PlotPoint(cx - b, cy - a);
        }
    };
    const int last = r * 70 / 100 + 1;
    const int limit = r * r + r / 2;
    int i = 1;
    int d = r;
    int e = r;
    int f = 0;
    // Each pass plots the previous (e, f). When (i, d) lies outside r^2 + r/2, it plots that point
    // too and moves d one row in.
    for (;;) {
        plot8(e, f);
        if (last < i) {
            return;
        }
        if (limit < i * i + d * d) {
            plot8(i, d);
            --d;
        }
        e = i;
        ++i;
        f = d;
    }
}

namespace {

// Integer square root, rounded down.
int ISqrt(long long v) {
    if (v <= 0) {
        return 0;
    }
    long long r = 0;
    while ((r + 1) * (r + 1) <= v) {
        ++r;
    }
    return static_cast<int>(r);
}

} // namespace

void Graphics::FillEllipse(int cx, int cy, int a, int b) {
    // Negative radii draw nothing; b = 0 gives one row of width 2a + 1.
    if (a < 0 || b < 0) {
        return;
    }
    for (int dy = 0; dy <= b; ++dy) {
        // The half-width is floor(a sqrt(1 - dy^2/b^2)): a = 4, b = 2 and dy = 1 give ISqrt(12) =
        // 3.
        const int half =
            b == 0 ? a : ISqrt(static_cast<long long>(a) * a * (b * b - dy * dy) / (b * b));
        for (const int y : {cy - dy, cy + dy}) {
            // Each row is split at cx, and row cy is drawn only once, so no pixel is drawn twice.
            driver_.DrawHLine(cx, y, cx + half);
            driver_.DrawHLine(cx - half, y, cx - 1);
            if (dy == 0) {
                break;
            }
        }
    }
}

void Graphics::DrawEllipse(int cx, int cy, int a, int b) {
    // Sixteen segments per quadrant, each a short line between points of the outline.
    constexpr int kSteps = 64;
    int px = cx + a;
    int py = cy;
    for (int k = 1; k <= kSteps; ++k) {
        const int angle = k * 4096 / kSteps;
        // Adding ±512 makes the truncating division round to nearest. Angle 4096 returns to the
        // first point, which closes the outline. Each segment is a one-pixel DrawLine, so pen
        // width does not apply.
        const int x = cx + (a * Cos(angle) + (Cos(angle) >= 0 ? 512 : -512)) / 1024;
        const int y = cy + (b * Sin(angle) + (Sin(angle) >= 0 ? 512 : -512)) / 1024;
        DrawLine(px, py, x, y);
        px = x;
        py = y;
    }
}

void Graphics::FillPolygon(std::span<const Point> points, int dx, int dy) {
    const int n = static_cast<int>(points.size());
    // The crossing array holds one entry per edge and one per vertex; empty or larger polygons
    // draw nothing.
    if (n == 0 || n > kMaxPolygonPoints) {
        return;
    }
    int min_y = 4095;
    int max_y = -4095;
    for (const Point& p : points) {
        min_y = std::min<int>(min_y, p.Y);
        max_y = std::max<int>(max_y, p.Y);
    }
    const ClipRectangle& clip = driver_.Clip();
    // Only rows that land inside the clip after the dy shift are scanned.
    min_y = std::max(min_y, clip.Top - dy);
    max_y = std::min(max_y, clip.Bottom - dy);

    struct Crossing {
        int X;
        int Toggles;
    };
    std::array<Crossing, 2 * kMaxPolygonPoints> crossings{};
    auto at = [&](int k) -> const Point& { return points[static_cast<std::size_t>((k + n) % n)]; };

    for (int y = min_y; y <= max_y; ++y) {
        int count = 0;
        for (int k = 0; k < n; ++k) {
            const Point& a = at(k);
            const Point& b = at(k + 1);
            if (a.Y == b.Y) {
                if (a.Y == y) { // a horizontal edge on the row is drawn whole
                    driver_.DrawHLine(std::min(a.X, b.X) + dx, y + dy, std::max(a.X, b.X) + dx);
                }
                continue;
            }
            const Point& lower = a.Y < b.Y ? a : b;
            const Point& upper = a.Y < b.Y ? b : a;
            // Edge ends are left to the vertex pass below; X is rounded to nearest, with halves
            // away from zero.
            if (y > lower.Y && y < upper.Y) {
                const long long h = upper.Y - lower.Y;
                const long long num = static_cast<long long>(upper.X - lower.X) * (y - lower.Y);
                const long long x = lower.X + (num >= 0 ? (num + h / 2) / h : (num - h / 2) / h);
                crossings[count++] = {static_cast<int>(x), 1};
            }
        }
        // Vertices on the row. A run of them joined by horizontal edges counts as one vertex:
        // a crossing when the edges leaving it lead to opposite sides of the row.
        for (int k = 0; k < n; ++k) {
            if (at(k).Y != y) {
                continue;
            }
            int toggles = 0;
            if (at(k - 1).Y != y) {
                int next = k + 1;
                while (next < k + n && at(next).Y == y) {
                    ++next;
                }
                // Only the first vertex of a run can toggle. A peak whose neighbours lie on the
                // same side toggles 0, so it adds a lone pixel without opening a span.
                toggles = (at(k - 1).Y < y) != (at(next).Y < y) ? 1 : 0;
            }
            crossings[count++] = {at(k).X, toggles};
        }
        std::sort(crossings.begin(), crossings.begin() + count,
                  [](const Crossing& l, const Crossing& r) { return l.X < r.X; });
        bool inside = false;
        int previous = 0;
        for (int i = 0; i < count;) {
            const int x = crossings[i].X;
            int toggles = 0;
            // Crossings at one X merge, and their toggles are summed.
            while (i < count && crossings[i].X == x) {
                toggles += crossings[i++].Toggles;
            }
            // Inside, the span since the last crossing is filled; outside, only the crossing's own
            // pixel is drawn.
            if (inside) {
                driver_.DrawHLine(previous + dx, y + dy, x + dx);
            } else {
                driver_.DrawPixel(x + dx, y + dy);
            }
            if (toggles & 1) {
                inside = !inside;
            }
            previous = x;
        }
    }
}

namespace {

// Ends within this reach keep the thick line's polygon, pen included, inside 16-bit points.
constexpr int kThickLineReach = 16384;
// Beyond the clip rectangle a cut end stays out of sight: wider than any pen and its end cap.
constexpr int kThickLineMargin = 256;

// Cuts the line to the clip rectangle widened by the margin when an end lies beyond the reach
// (Liang-Barsky); false when nothing of it comes that near.
bool BringEndsNear(int& x0, int& y0, int& x1, int& y1, const ClipRectangle& clip) {
    const auto near = [](int v) { return v >= -kThickLineReach && v <= kThickLineReach; };
    // Ends within the reach are left untouched.
    if (near(x0) && near(y0) && near(x1) && near(y1)) {
        return true;
    }
    const double dx = static_cast<double>(x1) - x0;
    const double dy = static_cast<double>(y1) - y0;
    double enter = 0.0;
    double leave = 1.0;
    // Each side as p x t <= q: the part of the line on the rectangle's side of it.
    const std::array<std::pair<double, double>, 4> sides{{
        {-dx, static_cast<double>(x0) - (clip.Left - kThickLineMargin)},
        {dx, static_cast<double>(clip.Right + kThickLineMargin) - x0},
        {-dy, static_cast<double>(y0) - (clip.Top - kThickLineMargin)},
        {dy, static_cast<double>(clip.Bottom + kThickLineMargin) - y0},
    }};
    for (const auto& [p, q] : sides) {
        // With p = 0 the line runs parallel to this side and is lost if it starts beyond it. p < 0
        // raises the entry parameter and p > 0 lowers the exit.
        if (p == 0.0) {
            if (q < 0.0) {
                return false;
            }
        } else if (p < 0.0) {
            enter = std::max(enter, q / p);
        } else {
            leave = std::min(leave, q / p);
        }
    }
    if (enter > leave) {
        return false;
    }
    const int ax = x0;
    const int ay = y0;
    // E.g. (-100000, 100) to (300, 100) with a clip of 0..319: enter is about 0.9945, so x0
    // becomes -256.
    x0 = static_cast<int>(std::lround(ax + enter * dx));
    y0 = static_cast<int>(std::lround(ay + enter * dy));
    x1 = static_cast<int>(std::lround(ax + leave * dx));
    y1 = static_cast<int>(std::lround(ay + leave * dy));
    return true;
}

} // namespace

void Graphics::DrawThickLine(int x0, int y0, int x1, int y1) {
    // A one-pixel pen keeps the dash style; thicker lines are drawn solid.
    if (state_.PenWidth == 1) {
        DrawLine(x0, y0, x1, y1);
        return;
    }
    // A line that comes nowhere near the clip, or whose ends meet, draws nothing, caps included.
    if (!BringEndsNear(x0, y0, x1, y1, driver_.Clip()) || (x0 == x1 && y0 == y1)) {
        return;
    }
    // o is the perpendicular of length width - 1, split into floor(o/2) and the rest. E.g. width 4
    // from (0, 5) to (10, 5): o = (0, -3), lo_y = -2 and hi_y = -1, which fills rows 4..7.
    const Offset o = PolarToCartesian(x0 - x1, y0 - y1, state_.PenWidth - 1);
    auto floor_half = [](int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); };
    const int lo_x = floor_half(o.X);
    const int lo_y = floor_half(o.Y);
    const int hi_x = o.X - lo_x;
    const int hi_y = o.Y - lo_y;
    auto point = [](int x, int y) {
        return Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
    const std::array<Point, 4> quad{point(x0 + hi_x, y0 + hi_y), point(x0 - lo_x, y0 - lo_y),
                                    point(x1 - lo_x, y1 - lo_y), point(x1 + hi_x, y1 + hi_y)};
    FillPolygon(quad, 0, 0);
    // Round caps cover the square ends unless they are turned off.
    if (state_.EndCapsOff == 0) {
        PenDot(x0, y0);
        PenDot(x1, y1);
    }
}

void Graphics::DrawPolyline(std::span<const Point> points, int dx, int dy) {
    if (points.empty()) {
        return;
    }
    MoveTo(points[0].X + dx, points[0].Y + dy);
    for (std::size_t i = 1; i < points.size(); ++i) {
        LineTo(points[i].X + dx, points[i].Y + dy);
    }
}

void Graphics::DrawPolygonOutline(std::span<const Point> points, int dx, int dy) {
    DrawPolyline(points, dx, dy);
    // A list that already ends on its first point gets no extra segment.
    if (points.size() > 1 && (points.back().X != points[0].X || points.back().Y != points[0].Y)) {
        LineTo(points[0].X + dx, points[0].Y + dy);
    }
}

void Graphics::FillRectangle(int x0, int y0, int x1, int y1) {
    driver_.FillRect(x0, y0, x1, y1);
}

void Graphics::FillRectangleXor(int x0, int y0, int x1, int y1) {
    // Setting only kXor also drops the transparent and swapped flags for this fill.
    const std::uint8_t previous = driver_.SetMode(mode::kXor);
    driver_.FillRect(x0, y0, x1, y1);
    driver_.SetMode(previous);
}

void Graphics::ClearRectangle(int x0, int y0, int x1, int y1) {
    // kSwapped exchanges the registers, so the fill takes the background colour.
    const std::uint8_t previous = driver_.SetMode(mode::kSwapped);
    driver_.FillRect(x0, y0, x1, y1);
    driver_.SetMode(previous);
}

void Graphics::DrawRectangleOutline(int x0, int y0, int x1, int y1) {
    DrawThickLine(x0, y0, x1, y0);
    DrawThickLine(x1, y0, x1, y1);
    DrawThickLine(x1, y1, x0, y1);
    DrawThickLine(x0, y1, x0, y0);
}

void Graphics::ClearScreen() {
    // The driver clips this rectangle, so only the current clip area is cleared.
    ClearRectangle(-4095, -4095, 4095, 4095);
    SetTextCursor(0, 0);
}

void Graphics::BlitBitmap(const Bitmap& bitmap, int x, int y) {
    BlitBitmapScaled(bitmap, x, y, 1, 1);
}

void Graphics::BlitBitmapScaled(const Bitmap& bitmap, int x, int y, int x_scale, int y_scale) {
    const bool transparent = bitmap.Palette != nullptr && bitmap.Palette->Transparent;
    const std::uint8_t previous = driver_.SetMode(transparent ? mode::kTransparent : 0);
    driver_.DrawBitmap(x, y, bitmap.Width, bitmap.Height, x_scale, y_scale, bitmap.BitsPerPixel,
                       bitmap.Stride, bitmap.Bits, bitmap.Palette);
    driver_.SetMode(previous);
}

void Graphics::MoveTo(int x, int y) {
    state_.Pen = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

void Graphics::MoveRel(int dx, int dy) {
    MoveTo(state_.Pen.X + dx, state_.Pen.Y + dy);
}

void Graphics::LineTo(int x, int y) {
    // Draws from the pen and then moves the pen to the end, so consecutive calls join.
    LineToStay(x, y);
    MoveTo(x, y);
}

void Graphics::LineRel(int dx, int dy) {
    LineTo(state_.Pen.X + dx, state_.Pen.Y + dy);
}

void Graphics::LineToStay(int x, int y) {
    DrawThickLine(state_.Pen.X, state_.Pen.Y, x, y);
}

void Graphics::LineRelStay(int dx, int dy) {
    LineToStay(state_.Pen.X + dx, state_.Pen.Y + dy);
}

} // namespace senvora::graphics
