/*
 * Turns the thumbnail and saved-screen blocks of a 6290 image into screen bitmaps. Each list's
 * header offset and count are first clipped to the blocks that lie whole inside the image. The
 * total is then cut to what memory_bound allows. One renderer and one image buffer draw every
 * block, and each picture is copied out of that buffer into its own record, together with the
 * block's time.
 */
#include "decoders/6290/saved_screens_6290.h"

#include "decoders/6290/records_6290.h"
#include "sources/graphics/screen_renderer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace senvora::decoders {
namespace {

constexpr std::uint64_t kScreenDataAt = 4; // the renderer's data starts after 4 unused bytes
constexpr std::uint64_t kTimeAt = 36;      // year - 2000, month, day, hour, minute, second

struct BlockList {
    std::uint64_t First = 0;
    std::uint64_t Inside = 0; // blocks that lie whole inside the image
    std::uint64_t Beyond = 0; // blocks the header counts past its end
};

// A negative count counts as 0. An offset that gives no position, or that starts past the end,
// makes every counted block Beyond. For example, an image of 10,000 bytes with First 1,000 and
// count 20 gives 9,000 / 712 = 12 blocks inside and 8 beyond.
BlockList Blocks(const ByteReader& image, std::int64_t offset, std::int64_t count) {
    BlockList list;
    const std::uint64_t counted = count > 0 ? static_cast<std::uint64_t>(count) : 0;
    if (ImagePosition6290(offset, list.First) && list.First <= image.Size()) {
        list.Inside = std::min(counted, (image.Size() - list.First) / kSavedScreenSize6290);
    }
    list.Beyond = counted - list.Inside;
    return list;
}

// The six time bytes start at kTimeAt and are read in the order year, month, day, hour, minute,
// second.
DateTime BlockTime(std::span<const std::uint8_t> block) {
    TimeStamp6290 stamp;
    stamp.Year = block[kTimeAt];
    stamp.Month = block[kTimeAt + 1];
    stamp.Day = block[kTimeAt + 2];
    stamp.Hour = block[kTimeAt + 3];
    stamp.Minute = block[kTimeAt + 4];
    stamp.Second = block[kTimeAt + 5];
    DateTime time = 0;
    if (!StampTime6290(stamp, 0, time)) {
        return 0; // the picture is worth keeping without its time
    }
    return time;
}

} // namespace

std::uint64_t DecodeSavedScreens6290(const ByteReader& image, const ImageHeader6290& header,
                                     BitmapList& screens, DecodeReport& report,
                                     std::uint64_t memory_bound) {
    const std::array<BlockList, 2> lists{
        Blocks(image, header.ThumbnailOffset, header.ThumbnailCount),
        Blocks(image, header.ScreenOffset, header.ScreenCount)};
    const std::uint64_t beyond = lists[0].Beyond + lists[1].Beyond;
    if (beyond > 0) {
        report.Add(DecodeIssue::ScreensPastEnd, beyond);
    }
    const std::uint64_t inside = lists[0].Inside + lists[1].Inside;
    // Every drawn record costs 38,519 bytes, so a bound of 1,000,000 allows 25 pictures.
    const std::uint64_t drawn = std::min(inside, memory_bound / kScreenRecordSize6290);
    if (drawn < inside) {
        report.Add(DecodeIssue::ScreensOverMemoryBound, inside - drawn);
    }
    // The return value counts the blocks inside the image, even when none of them are drawn.
    if (drawn == 0) {
        return inside;
    }
    auto renderer = std::make_unique<graphics::ScreenRenderer>();
    std::vector<std::uint8_t> image_buffer(kScreenRecordSize6290, 0);
    // The renderer is handed image_buffer, and each picture is copied from that buffer after
    // WriteScreenBitmap.
    renderer->SetScreenImageBuffer(image_buffer);
    // The renderer normalises display strings in place: it draws from a copy of each block.
    std::array<std::uint8_t, kSavedScreenSize6290> work{};
    screens.reserve(screens.size() + drawn);
    std::uint64_t left = drawn;
    for (const BlockList& list : lists) {
        // left counts down across both lists, so thumbnails are drawn first and the memory bound
        // cuts the saved screens first.
        for (std::uint64_t i = 0; i < list.Inside && left > 0; ++i, --left) {
            const auto block =
                image.Bytes(list.First + i * kSavedScreenSize6290, kSavedScreenSize6290);
            // Working on a copy keeps the image bytes unchanged while the renderer edits the
            // strings.
            std::copy(block.begin(), block.end(), work.begin());
            renderer->RenderSavedScreen(std::span<std::uint8_t, graphics::kScreenDataSize>(
                work.data() + kScreenDataAt, graphics::kScreenDataSize));
            renderer->WriteScreenBitmap();
            auto record = std::make_unique<MapaDeBits>();
            record->Time = BlockTime(block);
            // Sized once: the picture and its final byte 0, with no room to spare.
            record->Data.assign(kScreenRecordSize6290, 0);
            // Only the picture bytes are copied, so any byte after them in Data stays 0.
            std::copy_n(image_buffer.begin(), graphics::kScreenImageSize, record->Data.begin());
            screens.push_back(std::move(record));
        }
    }
    return inside;
}

} // namespace senvora::decoders
