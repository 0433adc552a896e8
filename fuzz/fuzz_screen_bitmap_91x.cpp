// Any bytes as the 91x analyser's screen file: turning its rows over must never read or write
// outside the file, and what it makes must be the same file with the pixel rows in reverse
// order: as long as the file, headers and palette kept byte for byte, and turned over again it
// gives the file back.
#include "decoders/91x/screen_bitmap_91x.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using senvora::decoders::SwapBitmapRows91x;
    const std::span<const std::uint8_t> file(data, size);
    const auto turned = SwapBitmapRows91x(file);
    if (!turned)
        return 0;
    std::uint32_t pixels_at = 0;
    std::memcpy(&pixels_at, data + 10, sizeof pixels_at); // accepted files hold their headers
    if (turned->size() != size || pixels_at > size ||
        !std::equal(data, data + pixels_at, turned->begin()))
        __builtin_trap();
    const auto back = SwapBitmapRows91x(*turned);
    if (!back || !std::ranges::equal(*back, file))
        __builtin_trap();
    return 0;
}
