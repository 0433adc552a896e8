/*
 * Turns what a QPainter draws into Enhanced Metafile records through an emf::RecordWriter.
 * EmfDevice owns one EmfPaintEngine and reports 96-dpi metrics, so Qt paints with it as the
 * device's engine. Each painter begin gets a fresh writer that first records the map, background,
 * fill and text-align modes. Every draw call then maps its points through the painter's combined
 * transform. It selects a pen, brush or font only when one differs from the last selected,
 * alternating between two handle slots per kind. The painter's end writes the header and keeps the
 * bytes, which Data returns until the next begin.
 */
#include "platform/emf/emf_device.h"

#include "platform/emf/emf_records.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace senvora {

namespace {

// Used both to turn font points into pixels and to report millimetres, so one logical unit is one
// pixel at this resolution.
constexpr int kDpi = 96;
constexpr std::uint32_t kMapModeText = 1;
constexpr std::uint32_t kTransparent = 1;
constexpr std::uint32_t kWinding = 2;
constexpr std::uint32_t kAlignBaselineLeft = 24;
// Object slots: two per kind, so a new object is made before the old one is let go.
constexpr std::uint32_t kPenSlots[2] = {1, 2};
constexpr std::uint32_t kBrushSlots[2] = {3, 4};
constexpr std::uint32_t kFontSlots[2] = {5, 6};
// Slots run from 1 to 6, so seven entries let live_ be indexed by slot directly; the same count
// goes into the header as the handle count.
constexpr std::uint32_t kHandles = 7;

// Packs red into the low byte, then green, then blue, dropping alpha: QColor(255, 128, 0) gives
// 0x000080FF.
emf::ColorRef ToColorRef(const QColor& c) {
    const QColor rgb = c.toRgb();
    return static_cast<emf::ColorRef>(rgb.red()) | (static_cast<emf::ColorRef>(rgb.green()) << 8) |
           (static_cast<emf::ColorRef>(rgb.blue()) << 16);
}

// A gradient with no stops falls back to the brush's own colour.
QColor BrushColour(const QBrush& brush) {
    if (const QGradient* g = brush.gradient(); g != nullptr && !g->stops().isEmpty())
        return g->stops().first().second;
    return brush.color();
}

} // namespace

class EmfPaintEngine : public QPaintEngine {
public:
    explicit EmfPaintEngine(QSize size) : QPaintEngine(AllFeatures), size_(size) {}

    // Clearing the cached pen, brush, font and clip makes the first selection of each emit its
    // record into the new writer.
    bool begin(QPaintDevice*) override {
        writer_.emplace();
        result_.clear();
        pen_ = {};
        brush_ = {};
        font_ = {};
        clip_.reset();
        live_ = {};
        writer_->SetMapMode(kMapModeText);
        writer_->SetBkMode(kTransparent);
        writer_->SetPolyFillMode(kWinding);
        writer_->SetTextAlign(kAlignBaselineLeft);
        return true;
    }

    // Resetting the writer makes a second end without a begin return false and keep the earlier
    // result.
    bool end() override {
        if (!writer_)
            return false;
        result_ = writer_->Finish(size_, kHandles);
        writer_.reset();
        return true;
    }

    Type type() const override { return User; }

    // The clip is stored in device pixels, so a transform change alone must recompute it.
    void updateState(const QPaintEngineState& new_state) override {
        if (new_state.state() &
            (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled | DirtyTransform))
            UpdateClip();
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count <= 0)
            return;
        std::vector<QPoint> device = Map(points, count);
        // A polyline is never filled, so the null brush is selected for it.
        if (mode == PolylineMode) {
            if (!SelectPen(false))
                return;
            SelectBrush(true);
            writer_->Polyline(device);
        } else {
            const bool has_pen = SelectPen(false);
            const bool has_brush = SelectBrush(false);
            if (!has_pen && !has_brush)
                return;
            writer_->Polygon(device);
        }
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        std::vector<QPointF> f(points, points + count);
        drawPolygon(f.data(), count, mode);
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPointF ends[2] = {lines[i].p1(), lines[i].p2()};
            drawPolygon(ends, 2, PolylineMode);
        }
    }

    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    // With only scaling and translation the rectangle stays axis-aligned and gets one Rectangle
    // record. A rotated or sheared one becomes a four-point polygon.
    void drawRects(const QRectF* rects, int count) override {
        const QTransform& t = painter()->combinedTransform();
        for (int i = 0; i < count; ++i) {
            if (t.type() <= QTransform::TxScale) {
                const bool has_pen = SelectPen(false);
                const bool has_brush = SelectBrush(false);
                if (!has_pen && !has_brush)
                    continue;
                writer_->Rectangle(t.mapRect(rects[i]).toRect());
            } else {
                const QPolygonF poly(rects[i]);
                drawPolygon(poly.constData(), 4, OddEvenMode);
            }
        }
    }

    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawEllipse(const QRectF& rect) override {
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
    }

    // Curves are flattened by toSubpathPolygons, so an ellipse ends up as a filled polygon. A
    // subpath of two points or an open one is drawn as a line only.
    void drawPath(const QPainterPath& path) override {
        const QList<QPolygonF> parts = path.toSubpathPolygons();
        for (const QPolygonF& part : parts) {
            const bool closed = part.size() > 2 && part.isClosed();
            drawPolygon(part.constData(), static_cast<int>(part.size()),
                        closed ? WindingMode : PolylineMode);
        }
    }

    // Each point is a segment half a logical unit long, so readers draw at least one pixel for it.
    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPointF dot[2] = {points[i], points[i] + QPointF(0.5, 0)};
            drawPolygon(dot, 2, PolylineMode);
        }
    }

    // The height is written negative, the character-height form of a logical font. A 9 pt font is
    // 9 × 96 / 72 = 12 pixels, and under a transform scaling by 2 it becomes 24, written as −24.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QTransform& t = painter()->combinedTransform();
        const double scale = std::sqrt(std::abs(t.determinant()));
        QFont font = item.font();
        double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDpi / 72.0;
        pixels *= scale > 0 ? scale : 1;
        emf::LogFont f;
        f.Height = -std::max(1, static_cast<int>(std::lround(pixels)));
        f.Weight = font.bold() ? 700 : 400;
        f.Italic = font.italic();
        f.Underline = font.underline();
        f.StrikeOut = font.strikeOut();
        f.Face = font.family();
        SelectFont(f);
        writer_->SetTextColor(ToColorRef(painter()->pen().color()));
        // Advances from the font as it is drawn on this device, so that readers place each
        // character where Qt would.
        QFont device_font = font;
        device_font.setPixelSize(-f.Height);
        const QFontMetricsF metrics(device_font);
        std::vector<std::int32_t> advances;
        advances.reserve(static_cast<std::size_t>(text.size()));
        // Advances come from rounding the running total rather than each width, so rounding errors
        // do not add up. Widths of 6.4 give totals 6, 13 and 19, hence advances 6, 7 and 6.
        double x = 0;
        int placed = 0;
        for (QChar c : text) {
            x += metrics.horizontalAdvance(c);
            const int next = static_cast<int>(std::lround(x));
            advances.push_back(next - placed);
            placed = next;
        }
        writer_->TextOut(t.map(p).toPoint(), text, advances);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }

    QByteArray Result() const { return result_; }

private:
    // The combined transform already includes the painter's own transforms, so the points come out
    // in the metafile's pixel units.
    std::vector<QPoint> Map(const QPointF* points, int count) const {
        const QTransform& t = painter()->combinedTransform();
        std::vector<QPoint> out;
        out.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const QPointF d = t.map(points[i]);
            // Points far outside the picture are clamped so that they stay in 32 bits.
            constexpr double kFar = 1e8;
            out.emplace_back(static_cast<int>(std::lround(std::clamp(d.x(), -kFar, kFar))),
                             static_cast<int>(std::lround(std::clamp(d.y(), -kFar, kFar))));
        }
        return out;
    }

    // Selects the painter's pen, or the null pen when `none` or the pen draws nothing. False
    // when nothing would be drawn.
    bool SelectPen(bool none) {
        const QPen pen = painter()->pen();
        emf::LogPen p;
        const bool visible = !none && pen.style() != Qt::NoPen && pen.color().alpha() != 0 &&
                             pen.brush().style() != Qt::NoBrush;
        if (!visible) {
            // Style 5 marks the invisible pen; the selection below writes the stock null pen for
            // it instead of creating an object.
            p.Style = 5;
        } else {
            switch (pen.style()) {
            case Qt::DashLine:
                p.Style = 1;
                break;
            case Qt::DotLine:
                p.Style = 2;
                break;
            case Qt::DashDotLine:
                p.Style = 3;
                break;
            case Qt::DashDotDotLine:
                p.Style = 4;
                break;
            default:
                p.Style = 0;
            }
            // A cosmetic pen keeps its width whatever the transform; any other is scaled like the
            // text, and neither drops below one unit.
            const double scale =
                pen.isCosmetic()
                    ? 1.0
                    : std::sqrt(std::abs(painter()->combinedTransform().determinant()));
            p.Width = std::max(1, static_cast<int>(std::lround(pen.widthF() * scale)));
            p.Color = ToColorRef(pen.color());
        }
        // The new pen goes into the other slot and is selected before the previous slot is
        // deleted, so the selected object is never the one deleted. On the first pen, slot 2 is
        // made and slot 1, never live, sends no delete.
        if (!pen_.has_value() || !(*pen_ == p)) {
            if (p.Style == 5) {
                writer_->SelectObject(emf::kStockNullPen);
            } else {
                const std::uint32_t slot = kPenSlots[pen_slot_ ^= 1];
                live_[slot] = true;
                writer_->CreatePen(slot, p);
                writer_->SelectObject(slot);
                Release(kPenSlots[pen_slot_ ^ 1]);
            }
            pen_ = p;
        }
        return visible;
    }

    bool SelectBrush(bool none) {
        const QBrush brush = painter()->brush();
        emf::LogBrush b;
        const QColor colour = BrushColour(brush);
        const bool visible = !none && brush.style() != Qt::NoBrush && colour.alpha() != 0;
        if (!visible) {
            b.Style = 1;
        } else {
            b.Color = ToColorRef(colour);
            // The six hatch styles map to hatch indices 0 to 5. Every other visible style,
            // gradients and textures included, is written as a solid brush of the chosen colour.
            switch (brush.style()) {
            case Qt::HorPattern:
                b.Style = 2;
                b.Hatch = 0;
                break;
            case Qt::VerPattern:
                b.Style = 2;
                b.Hatch = 1;
                break;
            case Qt::FDiagPattern:
                b.Style = 2;
                b.Hatch = 2;
                break;
            case Qt::BDiagPattern:
                b.Style = 2;
                b.Hatch = 3;
                break;
            case Qt::CrossPattern:
                b.Style = 2;
                b.Hatch = 4;
                break;
            case Qt::DiagCrossPattern:
                b.Style = 2;
                b.Hatch = 5;
                break;
            default:
                b.Style = 0;
            }
        }
        if (!brush_.has_value() || !(*brush_ == b)) {
            if (b.Style == 1) {
                writer_->SelectObject(emf::kStockNullBrush);
            } else {
                const std::uint32_t slot = kBrushSlots[brush_slot_ ^= 1];
                live_[slot] = true;
                writer_->CreateBrush(slot, b);
                writer_->SelectObject(slot);
                Release(kBrushSlots[brush_slot_ ^ 1]);
            }
            brush_ = b;
        }
        return visible;
    }

    // Fonts are compared field by field, so text runs in the same font and size emit no font
    // records between them.
    void SelectFont(const emf::LogFont& f) {
        if (font_.has_value() && *font_ == f)
            return;
        const std::uint32_t slot = kFontSlots[font_slot_ ^= 1];
        live_[slot] = true;
        writer_->CreateFont(slot, f);
        writer_->SelectObject(slot);
        Release(kFontSlots[font_slot_ ^ 1]);
        font_ = f;
    }

    // Only a slot that holds a created object gets a DeleteObject record.
    void Release(std::uint32_t slot) {
        if (live_[slot])
            writer_->DeleteObject(slot);
        live_[slot] = false;
    }

    // A painter without clipping leaves the rectangle null, which the writer records as removing
    // the clip.
    void UpdateClip() {
        QRect rect;
        if (painter()->hasClipping()) {
            const QRectF logical = painter()->clipBoundingRect();
            rect = painter()->combinedTransform().mapRect(logical).toAlignedRect();
            // A clip that maps to nothing becomes a one-pixel rectangle outside the picture, so a
            // null rectangle is never mistaken for no clip at all.
            if (rect.isNull())
                rect = QRect(-2, -2, 1, 1); // an empty clip: nothing of the picture is drawn
        }
        // Skipping an unchanged clip avoids a record on every transform change that leaves the
        // clip where it was.
        if (clip_.has_value() && *clip_ == rect)
            return;
        writer_->ClipToRect(rect);
        clip_ = rect;
    }

    QSize size_;
    std::optional<emf::RecordWriter> writer_;
    QByteArray result_;
    std::optional<emf::LogPen> pen_;
    std::optional<emf::LogBrush> brush_;
    std::optional<emf::LogFont> font_;
    std::optional<QRect> clip_;
    // Which handle slots currently hold a created object, indexed by slot number.
    std::array<bool, kHandles> live_{};
    // Each is 0 or 1, indexing its kind's two slots; toggling it picks the slot not in use.
    unsigned pen_slot_ = 0;
    unsigned brush_slot_ = 0;
    unsigned font_slot_ = 0;
};

// A zero or negative size is raised to one pixel, so the metrics and header never describe an
// empty picture.
EmfDevice::EmfDevice(QSize size)
    : size_(size.expandedTo(QSize(1, 1))), engine_(std::make_unique<EmfPaintEngine>(size_)) {}

EmfDevice::~EmfDevice() = default;

QPaintEngine* EmfDevice::paintEngine() const {
    return engine_.get();
}

QByteArray EmfDevice::Data() const {
    return engine_->Result();
}

// Millimetres are pixels × 25.4 / 96, rounded down: a width of 960 pixels reports 254 mm.
int EmfDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        return size_.width() * 254 / (kDpi * 10);
    case PdmHeightMM:
        return size_.height() * 254 / (kDpi * 10);
    case PdmNumColors:
        return 0xFFFFFF;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace senvora
