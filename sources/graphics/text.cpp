// The text operations of the graphics layer: fonts, cursor, alignment and display strings.

#include "sources/graphics/graphics.h"

#include <utility>

namespace senvora::graphics {

// Each setter returns the value it replaces so a caller can restore it, as DrawStringCentred does.
// Only a pointer to the font is kept, so the font must outlive its use.
const FontDescriptor* Graphics::SelectFont(const FontDescriptor& font) {
    return std::exchange(state_.Font, &font);
}

std::uint16_t Graphics::SetTextAlign(std::uint16_t flags) {
    return std::exchange(state_.Alignment, flags);
}

std::uint16_t Graphics::SetGlyphMode(std::uint16_t mode) {
    return std::exchange(state_.GlyphMode, mode);
}

int Graphics::SetLeftMargin(int x) {
    return std::exchange(state_.LeftMargin, x);
}

void Graphics::SetTextCursor(int x, int y) {
    state_.CursorX = x;
    state_.CursorY = y;
}

// Only the two low alignment bits choose the position. Right alignment shifts left by the whole
// width and centre by half of it, rounded down. Example: width 25 centred at x 100 starts at 88.
void Graphics::DrawString(DisplayString text, int x, int y) {
    switch (state_.Alignment & 3) {
    case align::kRight:
        x -= TextWidth(text);
        break;
    case align::kCentre:
        x -= TextWidth(text) / 2;
        break;
    default:
        break;
    }
    SetTextCursor(x, y);
    DrawTextAtCursor(text);
}

void Graphics::DrawTextAtCursor(DisplayString text) {
    ForEachCode(text, [this](std::uint16_t code) { PutChar(code); });
}

int Graphics::TextWidth(DisplayString text) const {
    int width = 0;
    // Adds every code's width, newlines included, so text of several lines is measured as if it
    // were one line.
    ForEachCode(text, [&](std::uint16_t code) { width += state_.Font->GlyphWidth(code); });
    return width;
}

void Graphics::PutChar(std::uint16_t code) {
    // A newline draws nothing; it moves the cursor to the left margin and down one line advance of
    // the current font.
    if (code == kNewLine) {
        state_.CursorX = state_.LeftMargin;
        state_.CursorY += state_.Font->LineAdvance;
        return;
    }
    DrawGlyph(code);
}

void Graphics::PutCharAt(std::uint16_t code, int x, int y) {
    SetTextCursor(x, y);
    PutChar(code);
}

// A null font means the current one. A code with no glyph draws nothing, leaves the cursor in
// place and returns false. Otherwise the glyph mode is set on the driver for this one bitmap and
// then restored.
bool Graphics::DrawGlyphWith(const FontDescriptor* font, std::uint16_t code) {
    const FontDescriptor& f = font != nullptr ? *font : *state_.Font;
    const Glyph* glyph = f.FindGlyph(code);
    if (glyph == nullptr) {
        return false;
    }
    const std::uint8_t previous = driver_.SetMode(static_cast<std::uint8_t>(state_.GlyphMode));
    driver_.DrawBitmap(state_.CursorX, state_.CursorY, glyph->Width, f.CellHeight, f.XScale,
                       f.YScale, 1, glyph->BytesPerRow, f.GlyphBits(*glyph), nullptr);
    driver_.SetMode(previous);
    state_.CursorX += glyph->Advance;
    return true;
}

bool Graphics::HasGlyphIn(const FontDescriptor* font, std::uint16_t code) const {
    return (font != nullptr ? *font : *state_.Font).HasGlyph(code);
}

void Graphics::DrawCodes(std::span<const std::uint16_t> codes) {
    for (const std::uint16_t code : codes) {
        // Stops at the first zero, so a zero-terminated buffer needs no length; a span with no
        // zero is drawn in full.
        if (code == 0) {
            return;
        }
        PutChar(code);
    }
}

void Graphics::RepeatChar(std::uint16_t code, int count) {
    for (int i = 0; i < count; ++i) {
        PutChar(code);
    }
}

// Draws exactly n characters: longer text is cut off and shorter text is padded with spaces.
// Example: abc with n = 5 draws abc and then two spaces.
void Graphics::DrawFixedWidth(DisplayString text, int n) {
    int drawn = 0;
    ForEachCode(text, [&](std::uint16_t code) {
        if (drawn < n) {
            PutChar(code);
            ++drawn;
        }
    });
    RepeatChar(' ', n - drawn);
}

void Graphics::ClearToLineEnd() {
    // Clears from the cursor to x 4000, over one cell height of the current font.
    ClearRectangle(state_.CursorX, state_.CursorY, 4000,
                   state_.CursorY + state_.Font->CellHeight - 1);
}

void Graphics::DrawStringClearLine(DisplayString text, int x, int y) {
    DrawString(text, x, y);
    ClearToLineEnd();
}

void Graphics::DrawStringCentred(DisplayString text, int x, int y) {
    const std::uint16_t previous =
        SetTextAlign(static_cast<std::uint16_t>((state_.Alignment & ~3u) | align::kCentre));
    DrawString(text, x, y);
    SetTextAlign(previous);
}

void Graphics::DrawTextCentred(DisplayString text) {
    const std::uint16_t previous =
        SetTextAlign(static_cast<std::uint16_t>((state_.Alignment & ~3u) | align::kCentre));
    DrawTextAtCursor(text);
    SetTextAlign(previous);
}

} // namespace senvora::graphics
