#include "decoders/6290/saved_screens_6290.h"

namespace senvora::decoders {
namespace {

std::uint64_t BlocksInside(const ByteReader& image, std::int64_t offset, std::int64_t count) {
    std::uint64_t first = 0;
    if (!ImagePosition6290(offset, first)) {
        return 0;
    }
    std::uint64_t inside = 0;
    while (inside < static_cast<std::uint64_t>(count) &&
           image.Fits(first + inside * kSavedScreenSize6290, kSavedScreenSize6290)) {
        ++inside;
    }
    return inside;
}

} // namespace

std::uint64_t DecodeSavedScreens6290(const ByteReader& image, const ImageHeader6290& header,
                                     BitmapList& screens) {
    // The blocks are rendered here, each into a screen image appended to `screens`, once the
    // logger screen renderer is part of the program; until then they are only counted.
    (void)screens;
    return BlocksInside(image, header.ThumbnailOffset, header.ThumbnailCount) +
           BlocksInside(image, header.ScreenOffset, header.ScreenCount);
}

} // namespace senvora::decoders
