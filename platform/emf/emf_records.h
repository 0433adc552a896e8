#pragma once
// Builders of Enhanced Metafile records: each call appends one record, little-endian, padded
// to four bytes, and counts it. Coordinates are logical units (pixels).

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace senvora::emf {

// Record types used here.
enum RecordType : std::uint32_t {
    kHeader = 1,
    kPolygon = 3,
    kPolyline = 4,
    kEof = 14,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kRectangle = 43,
    kExtSelectClipRgn = 75,
    kExtCreateFontIndirectW = 82,
    kExtTextOutW = 84,
};

constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kHeaderSize = 108;
constexpr std::uint32_t kStockNullBrush = 0x80000005;
constexpr std::uint32_t kStockNullPen = 0x80000008;

// 0x00BBGGRR
using ColorRef = std::uint32_t;

struct LogPen {
    std::uint32_t Style = 0; // PS_SOLID 0, PS_DASH 1, PS_DOT 2, PS_DASHDOT 3, PS_DASHDOTDOT 4,
                             // PS_NULL 5
    std::int32_t Width = 1;
    ColorRef Color = 0;
    bool operator==(const LogPen&) const = default;
};

struct LogBrush {
    std::uint32_t Style = 0; // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2
    ColorRef Color = 0;
    std::uint32_t Hatch = 0; // HS_HORIZONTAL 0 ... HS_DIAGCROSS 5
    bool operator==(const LogBrush&) const = default;
};

struct LogFont {
    std::int32_t Height = -12; // negative: the character height in logical units
    std::int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QString Face;
    bool operator==(const LogFont&) const = default;
};

class RecordWriter {
public:
    // Starts with a header to be completed by Finish.
    RecordWriter();

    void SetMapMode(std::uint32_t mode);
    void SetBkMode(std::uint32_t mode);
    void SetPolyFillMode(std::uint32_t mode);
    void SetTextAlign(std::uint32_t align);
    void SetTextColor(ColorRef color);
    void CreatePen(std::uint32_t handle, const LogPen& pen);
    void CreateBrush(std::uint32_t handle, const LogBrush& brush);
    void CreateFont(std::uint32_t handle, const LogFont& font);
    void SelectObject(std::uint32_t handle);
    void DeleteObject(std::uint32_t handle);
    void Polyline(const std::vector<QPoint>& points);
    void Polygon(const std::vector<QPoint>& points);
    // Inclusive-exclusive box as GDI draws it: left, top, right, bottom.
    void Rectangle(const QRect& box);
    // Replaces the clip by one rectangle, or removes it when the rectangle is null.
    void ClipToRect(const QRect& rect);
    // Text at a reference point with the current alignment; advances of each character.
    void TextOut(QPoint reference, const QString& text, const std::vector<std::int32_t>& advances);

    // Appends the end record, completes the header and returns the file.
    QByteArray Finish(QSize size, std::uint32_t handles);

private:
    void Begin(std::uint32_t type);
    void End();
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U16(std::uint16_t v);
    void Rect(const QRect& r); // RECTL, inclusive
    void Poly(std::uint32_t type, const std::vector<QPoint>& points);

    QByteArray data_;
    int record_start_ = 0;
    std::uint32_t records_ = 0;
};

} // namespace senvora::emf
