#include "platform/emf/emf_records.h"

#include <QtEndian>

#include <algorithm>

namespace senvora::emf {

RecordWriter::RecordWriter() {
    // The header's fields are written by Finish, when the sizes are known.
    data_.fill('\0', kHeaderSize);
    records_ = 1;
}

void RecordWriter::U32(std::uint32_t v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    data_.append(bytes, 4);
}

void RecordWriter::U16(std::uint16_t v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    data_.append(bytes, 2);
}

void RecordWriter::Rect(const QRect& r) {
    I32(r.left());
    I32(r.top());
    I32(r.right());
    I32(r.bottom());
}

void RecordWriter::Begin(std::uint32_t type) {
    record_start_ = static_cast<int>(data_.size());
    U32(type);
    U32(0); // size, set by End
}

void RecordWriter::End() {
    while (data_.size() % 4 != 0)
        data_.append('\0');
    const auto size = static_cast<std::uint32_t>(data_.size() - record_start_);
    qToLittleEndian(size, data_.data() + record_start_ + 4);
    ++records_;
}

void RecordWriter::SetMapMode(std::uint32_t mode) {
    Begin(kSetMapMode);
    U32(mode);
    End();
}

void RecordWriter::SetBkMode(std::uint32_t mode) {
    Begin(kSetBkMode);
    U32(mode);
    End();
}

void RecordWriter::SetPolyFillMode(std::uint32_t mode) {
    Begin(kSetPolyFillMode);
    U32(mode);
    End();
}

void RecordWriter::SetTextAlign(std::uint32_t align) {
    Begin(kSetTextAlign);
    U32(align);
    End();
}

void RecordWriter::SetTextColor(ColorRef color) {
    Begin(kSetTextColor);
    U32(color);
    End();
}

void RecordWriter::CreatePen(std::uint32_t handle, const LogPen& pen) {
    Begin(kCreatePen);
    U32(handle);
    U32(pen.Style);
    I32(pen.Width); // POINTL: x is the width, y unused
    I32(0);
    U32(pen.Color);
    End();
}

void RecordWriter::CreateBrush(std::uint32_t handle, const LogBrush& brush) {
    Begin(kCreateBrushIndirect);
    U32(handle);
    U32(brush.Style);
    U32(brush.Color);
    U32(brush.Hatch);
    End();
}

void RecordWriter::CreateFont(std::uint32_t handle, const LogFont& font) {
    Begin(kExtCreateFontIndirectW);
    U32(handle);
    I32(font.Height);
    I32(0); // width: from the height
    I32(0); // escapement
    I32(0); // orientation
    I32(font.Weight);
    data_.append(static_cast<char>(font.Italic ? 1 : 0));
    data_.append(static_cast<char>(font.Underline ? 1 : 0));
    data_.append(static_cast<char>(font.StrikeOut ? 1 : 0));
    data_.append(static_cast<char>(1)); // DEFAULT_CHARSET
    data_.append(static_cast<char>(0)); // OUT_DEFAULT_PRECIS
    data_.append(static_cast<char>(0)); // CLIP_DEFAULT_PRECIS
    data_.append(static_cast<char>(0)); // DEFAULT_QUALITY
    data_.append(static_cast<char>(0)); // DEFAULT_PITCH | FF_DONTCARE
    // A face name of at most 31 UTF-16 units and its terminator in 32 units.
    const QString face = font.Face.left(31);
    for (int i = 0; i < 32; ++i)
        U16(i < face.size() ? face[i].unicode() : 0);
    End();
}

void RecordWriter::SelectObject(std::uint32_t handle) {
    Begin(kSelectObject);
    U32(handle);
    End();
}

void RecordWriter::DeleteObject(std::uint32_t handle) {
    Begin(kDeleteObject);
    U32(handle);
    End();
}

void RecordWriter::Poly(std::uint32_t type, const std::vector<QPoint>& points) {
    if (points.empty())
        return;
    int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPoint& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    Begin(type);
    Rect(QRect(QPoint(left, top), QPoint(right, bottom)));
    U32(static_cast<std::uint32_t>(points.size()));
    for (const QPoint& p : points) {
        I32(p.x());
        I32(p.y());
    }
    End();
}

void RecordWriter::Polyline(const std::vector<QPoint>& points) {
    Poly(kPolyline, points);
}

void RecordWriter::Polygon(const std::vector<QPoint>& points) {
    Poly(kPolygon, points);
}

void RecordWriter::Rectangle(const QRect& box) {
    Begin(kRectangle);
    I32(box.left());
    I32(box.top());
    I32(box.left() + box.width());
    I32(box.top() + box.height());
    End();
}

void RecordWriter::ClipToRect(const QRect& rect) {
    constexpr std::uint32_t kRgnCopy = 5;
    Begin(kExtSelectClipRgn);
    if (rect.isNull()) {
        U32(0); // no region data: the clip is removed
        U32(kRgnCopy);
    } else {
        constexpr std::uint32_t kRgnHeader = 32;
        U32(kRgnHeader + 16);
        U32(kRgnCopy);
        U32(kRgnHeader); // RegionDataHeader: size, type RDH_RECTANGLES, count, bytes, bounds
        U32(1);
        U32(1);
        U32(16);
        I32(rect.left());
        I32(rect.top());
        I32(rect.left() + rect.width());
        I32(rect.top() + rect.height());
        I32(rect.left()); // the rectangle, exclusive of its right and bottom edges
        I32(rect.top());
        I32(rect.left() + rect.width());
        I32(rect.top() + rect.height());
    }
    End();
}

void RecordWriter::TextOut(QPoint reference, const QString& text,
                           const std::vector<std::int32_t>& advances) {
    constexpr std::uint32_t kGraphicsModeCompatible = 1;
    constexpr std::uint32_t kFixedPart = 76; // up to the string
    const auto chars = static_cast<std::uint32_t>(text.size());
    const std::uint32_t string_bytes = (chars * 2 + 3) / 4 * 4;
    Begin(kExtTextOutW);
    // Bounds are optional in text records; leaving them empty lets readers work them out.
    Rect(QRect(QPoint(0, 0), QPoint(-1, -1)));
    U32(kGraphicsModeCompatible);
    U32(0); // exScale and eyScale, unused in the compatible mode
    U32(0);
    I32(reference.x());
    I32(reference.y());
    U32(chars);
    U32(kFixedPart);
    U32(0); // options
    Rect(QRect(QPoint(0, 0), QPoint(-1, -1)));
    U32(kFixedPart + string_bytes); // offDx
    for (QChar c : text)
        U16(c.unicode());
    while ((data_.size() - record_start_) % 4 != 0)
        data_.append('\0');
    for (std::uint32_t i = 0; i < chars; ++i)
        I32(i < advances.size() ? advances[i] : 0);
    End();
}

QByteArray RecordWriter::Finish(QSize size, std::uint32_t handles) {
    Begin(kEof);
    U32(0); // no palette
    U32(16);
    U32(20); // this record's size
    End();

    // The header, now that the sizes are known. The frame is in hundredths of a millimetre
    // at 96 pixels per inch; the reference device is 1920 x 960 pixels, 508 x 254 mm.
    QByteArray header;
    auto u32 = [&header](std::uint32_t v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        header.append(bytes, 4);
    };
    auto i32 = [&u32](std::int32_t v) { u32(static_cast<std::uint32_t>(v)); };
    const int w = std::max(size.width(), 1);
    const int h = std::max(size.height(), 1);
    u32(kHeader);
    u32(kHeaderSize);
    i32(0); // bounds in pixels, inclusive
    i32(0);
    i32(w - 1);
    i32(h - 1);
    i32(0); // frame in 0.01 mm, inclusive
    i32(0);
    i32((w * 2540 + 48) / 96 - 1);
    i32((h * 2540 + 48) / 96 - 1);
    u32(kSignature);
    u32(0x00010000);
    u32(static_cast<std::uint32_t>(data_.size()));
    u32(records_);
    u32(handles & 0xFFFF); // handles (16 bits) and the reserved 16 bits
    u32(0);                // no description
    u32(0);
    u32(0); // no palette entries
    i32(1920);
    i32(960);
    i32(508);
    i32(254);
    u32(0); // no pixel format
    u32(0);
    u32(0); // not OpenGL
    i32(508000);
    i32(254000);
    data_.replace(0, kHeaderSize, header);
    return data_;
}

} // namespace senvora::emf
