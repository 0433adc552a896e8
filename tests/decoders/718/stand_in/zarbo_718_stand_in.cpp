// The test stand-in of the 718 vendor library: one fixed picture per screen, a 320 x 240
// 16-colour screen image filled with the colour the screen data names, and failures on cue.

#include "tools/decoder_fixtures/bmp_file.h"
#include "tools/decoder_fixtures/image_718.h"

#include <cstring>

using namespace senvora::fixtures;

extern "C" __attribute__((visibility("default"))) int
_SCRN_GetScreenBmp(int zero, unsigned char* screen, unsigned char* image) {
    if (zero != 0)
        return 9;
    constexpr std::size_t kDataAt = 8; // the screen data's offset inside its entry
    const unsigned colour = screen[kStandInColourAt718 - kDataAt] & 0x0F;
    const unsigned script = screen[kStandInScriptAt718 - kDataAt];
    if (script == kFailUntouched)
        return 1;
    const Bytes picture = MakeBmp(320, 240, 4, [&](std::size_t, int) {
        return static_cast<std::uint8_t>(colour << 4 | colour);
    });
    if (script == kFailHalfWritten) {
        std::memcpy(image, picture.data(), picture.size() / 2);
        return 2;
    }
    std::memcpy(image, picture.data(), picture.size());
    return 0;
}
