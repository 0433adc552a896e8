/*
 * Accepts a file image only if it is an uncompressed or bit-field BMP whose whole pixel array lies
 * inside it. It then returns a copy with the pixel rows in reverse order. LoadScreenBitmap91x
 * reads a file, passes it through that check, and either appends the result as a screen or shows
 * one message.
 */
#include "decoders/91x/screen_bitmap_91x.h"

#include "decoders/byte_reader.h"
#include "platform/i18n.h"
#include "platform/prompts.h"

#include <QFile>
#include <algorithm>

namespace senvora::decoders {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40; // the oldest header whose layout we accept
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3; // uncompressed, with colour masks (16 and 32 bits)

bool AcceptedDepth(std::uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

std::optional<std::vector<std::uint8_t>> SwapBitmapRows91x(std::span<const std::uint8_t> file) {
    const ByteReader reader(file);
    if (reader.U8(0) != 'B' || reader.U8(1) != 'M')
        return std::nullopt;
    const std::optional<std::uint32_t> pixels_at = reader.U32(10);
    const std::optional<std::uint32_t> info_size = reader.U32(14);
    const std::optional<std::int32_t> width = reader.I32(18);
    const std::optional<std::int32_t> height = reader.I32(22);
    const std::optional<std::uint16_t> planes = reader.U16(26);
    const std::optional<std::uint16_t> bits = reader.U16(28);
    const std::optional<std::uint32_t> compression = reader.U32(30);
    // Compression sits at bytes 30..33, the highest offset read, so its presence proves every
    // earlier field was read. The info header must be at least 40 bytes and fit after the 14-byte
    // file header.
    if (!compression || *info_size < kInfoHeaderSize || !reader.Fits(kFileHeaderSize, *info_size) ||
        *planes != 1 || !AcceptedDepth(*bits))
        return std::nullopt;
    // Bit fields are accepted only at 16 or 32 bits.
    if (*compression != kUncompressed &&
        !(*compression == kBitFields && (*bits == 16 || *bits == 32)))
        return std::nullopt;
    // Pixels must start after both headers. A zero height or a width of zero or less is rejected.
    if (*width <= 0 || *height == 0 || *pixels_at < kFileHeaderSize + *info_size)
        return std::nullopt;

    // Rows are padded to four bytes; a negative height only says they run top-down.
    const std::uint64_t stride = (static_cast<std::uint64_t>(*width) * *bits + 31) / 32 * 4;
    // Example: width 10 at 24 bits gives a stride of (240 + 31) / 32 * 4 = 32 bytes. A height of
    // -5 gives 5 rows.
    const std::uint64_t rows =
        *height > 0 ? static_cast<std::uint64_t>(*height) : -static_cast<std::int64_t>(*height);
    const std::uint64_t room = file.size() - std::min<std::uint64_t>(*pixels_at, file.size());
    // Dividing room by stride avoids overflowing rows * stride. Stride is at least 4 here, since
    // width is at least 1, so it is never zero.
    if (stride > room || rows > room / stride)
        return std::nullopt;

    std::vector<std::uint8_t> image(file.begin(), file.end());
    std::uint8_t* const first = image.data() + *pixels_at;
    // Row r swaps with row rows - 1 - r. For 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays.
    for (std::uint64_t r = 0; r < rows / 2; ++r) {
        std::uint8_t* const top = first + r * stride;
        std::uint8_t* const bottom = first + (rows - 1 - r) * stride;
        std::swap_ranges(top, top + stride, bottom);
    }
    return image;
}

bool LoadScreenBitmap91x(const QString& path, BitmapList& screens) {
    QFile file(path);
    std::optional<std::vector<std::uint8_t>> image;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        image =
            SwapBitmapRows91x(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
    }
    // A file that will not open and a file that is rejected get the same single message.
    if (!image) {
        ShowMessage(Translate("The screen picture %1 could not be read.").arg(path));
        return false;
    }
    auto screen = std::make_unique<MapaDeBits>();
    screen->Data = std::move(*image);
    screens.push_back(std::move(screen));
    return true;
}

} // namespace senvora::decoders
