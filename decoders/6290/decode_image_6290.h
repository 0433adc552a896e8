#pragma once
// Decoding of one downloaded 6290 memory image into the content of a new data window.

#include "decoders/decode_report.h"
#include "model/configuration.h"
#include "model/records.h"

#include <cstdint>
#include <span>

namespace senvora::decoders {

enum class Image6290Status {
    Decoded,    // the image's header was recognised; see Count for what it yielded
    NotAnImage, // wrong magic or version, or too short for a header: nothing touched
};

struct Image6290Result {
    Image6290Status Status = Image6290Status::NotAnImage;
    // Records plus screens in the lists afterwards; 0 leaves nothing to show.
    std::uint64_t Count = 0;
    // Thumbnail and saved-screen blocks that lie inside the image.
    std::uint64_t ScreenBlocks = 0;
    DecodeReport Report;
};

// What the screen records of one decoding may hold in all. Each 712-byte block grows into a
// 38,519-byte picture, so an image made of blocks would otherwise ask 54 times its own size.
inline constexpr std::uint64_t kScreenMemoryBound6290 = std::uint64_t{1} << 30;

// Appends the image's records and screens to the (empty) lists and maps its configuration
// block onto config. Damage never ends the decoding early without keeping what was good: it
// is counted in the report. Screens whose pictures would take the screen records past
// screen_memory_bound bytes are left out and counted.
Image6290Result DecodeImage6290(Configuration& config, RecordList& records,
                                std::span<const std::uint8_t> image, BitmapList& screens,
                                std::uint64_t screen_memory_bound = kScreenMemoryBound6290);

} // namespace senvora::decoders
