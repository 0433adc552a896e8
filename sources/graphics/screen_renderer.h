#pragma once
// The 6290 logger's display code: draws one saved screen into a 320 x 240 frame buffer of 16
// colours, as the instrument drew it, and writes the frame buffer out as the screen image, a
// 38,518-byte 4-bit BMP file image.
//
// One renderer per decoding: a new renderer starts from the same state, so a picture never
// depends on a screen or a download drawn before by another renderer. Within one renderer each
// screen starts from a white frame buffer, a whole-screen clip, `TextFont16` and the default
// colours, while pen width, end caps, line style, alignment and glyph mode carry over from the
// previous screen (every layout sets those it relies on). Not thread-safe; it allocates nothing
// while it draws. Hold it on the heap: the frame buffer is 38,400 bytes.
//
// Per screen:
//     renderer.SetScreenImageBuffer(buffer);   // once, at least kScreenImageSize bytes
//     renderer.RenderSavedScreen(screen_data); // the 708 bytes from byte 4 of the record
//     renderer.WriteScreenBitmap();            // 0, or kNoImageBuffer
// and copy the image before the next screen overwrites it.

#include "sources/graphics/display_driver.h"
#include "sources/graphics/frame_buffer.h"
#include "sources/graphics/graphics.h"
#include "sources/graphics/screen_data.h"
#include "sources/graphics/screen_text.h"

#include <array>
#include <cstdint>
#include <span>

namespace senvora::graphics {

constexpr std::size_t kBmpHeaderSize = 118;
constexpr std::size_t kScreenImageSize = kBmpHeaderSize + kFrameBufferBytes; // 38,518

// Result codes of `WriteScreenBitmap`.
constexpr std::uint32_t kImageWritten = 0;
constexpr std::uint32_t kNoImageBuffer = 205;

// The constant header of every screen image: file and information headers of a 320 x 240,
// 4-bit, bottom-up BMP with 11811 pixels per metre, then `ScreenPalette` as blue, green, red, 0.
extern const std::array<std::uint8_t, kBmpHeaderSize> BmpHeaderTemplate;

class ScreenRenderer {
public:
    ScreenRenderer() = default;
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // Draws one screen into the frame buffer. The renderer reads the data and rewrites only
    // the display strings it normalises (the title, the event message), inside their fields;
    // it keeps pointing at the data until the next screen, so the data must outlive the
    // drawing.
    void RenderSavedScreen(std::span<std::uint8_t, kScreenDataSize> screen);

    // Where `WriteScreenBitmap` writes; an empty span means no buffer.
    void SetScreenImageBuffer(std::span<std::uint8_t> buffer) { image_buffer_ = buffer; }
    // Writes the 118-byte header and the frame buffer's rows 239 down to 0, exactly
    // kScreenImageSize bytes. kNoImageBuffer, writing nothing, when there is no buffer or it is
    // shorter than an image.
    std::uint32_t WriteScreenBitmap() const;

    // The screen being drawn (the last one after `RenderSavedScreen`).
    const ScreenData& CurrentScreen() const { return current_; }
    // The display string of a row of `ScreenTextTable` in the screen language.
    DisplayString ScreenText(int row) const { return graphics::ScreenText(row, ScreenLanguage()); }
    // Nothing sets the language: every screen shows the English column.
    std::uint16_t ScreenLanguage() const { return language::kEnglish; }

    Graphics& Gfx() { return graphics_; }
    DisplayDriver& Driver() { return driver_; }
    const FrameBuffer& Frame() const { return frame_; }

private:
    FrameBuffer frame_{};
    DisplayDriver driver_{frame_};
    Graphics graphics_{driver_};
    ScreenData current_{};
    std::span<std::uint8_t> image_buffer_{};
};

} // namespace senvora::graphics
