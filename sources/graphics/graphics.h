#pragma once
// The graphics layer between the screen layouts and the display driver: drawing state (colours
// as RGB values mapped to the palette, pen width, end caps, line style), lines with dash
// patterns, thick lines, circles, even-odd polygon fill, rectangles and bitmap blits, and the
// text state with the text operations. All arithmetic is integer; nothing allocates.

#include "sources/graphics/display_driver.h"
#include "sources/graphics/display_string.h"
#include "sources/graphics/fixed_trig.h"
#include "sources/graphics/fonts.h"
#include "sources/graphics/screen_palette.h"

#include <cstdint>
#include <span>

namespace senvora::graphics {

struct Point {
    std::int16_t X = 0;
    std::int16_t Y = 0;
};

// Text alignment flags (bits 0 and 1).
namespace align {
inline constexpr std::uint16_t kLeft = 0;
inline constexpr std::uint16_t kRight = 1;
inline constexpr std::uint16_t kCentre = 2;
} // namespace align

// Glyph modes: the driver mode while glyphs are drawn.
namespace glyph_mode {
inline constexpr std::uint16_t kOpaque = 0;      // the whole cell, clear bits in the background
inline constexpr std::uint16_t kTransparent = 2; // set bits only
} // namespace glyph_mode

// Everything `SaveState`/`RestoreState` carry: the drawing and the text state.
struct DrawingState {
    std::uint8_t BackgroundIndex = 0;
    std::uint8_t ForegroundIndex = 0;
    std::uint8_t PenWidth = 0;
    std::uint8_t EndCapsOff = 0;
    std::uint8_t LineStyle = 0;
    const FontDescriptor* Font = &TextFont16;
    int CursorX = 0;
    int CursorY = 0;
    int LeftMargin = 0;
    std::uint16_t GlyphMode = glyph_mode::kOpaque;
    std::uint16_t Alignment = align::kLeft;
    Point Pen{};
};

// Largest polygon `FillPolygon` takes; thick lines need four points.
inline constexpr int kMaxPolygonPoints = 64;

class Graphics {
public:
    explicit Graphics(DisplayDriver& driver) : driver_(driver) {}
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    DisplayDriver& Driver() { return driver_; }

    // Per screen: foreground white, background black, `TextFont16`, both colours handed to the
    // driver, then a white screen with a whole-screen clip. Pen width, end caps, line style,
    // alignment and glyph mode keep what the previous screen left.
    void InitGraphicsState();
    // Background black, foreground white, pen width 1, `TextFont16`, line style 0.
    void ResetDrawingDefaults();
    const DrawingState& SaveState() const { return state_; }
    // Restores a saved state whole and hands its colours to the driver again.
    void RestoreState(const DrawingState& state);

    // --- colours and pen
    void SetBackgroundRgb(RgbColour colour);
    void SetForegroundRgb(RgbColour colour);
    std::uint8_t BackgroundIndex() const { return state_.BackgroundIndex; }
    std::uint8_t ForegroundIndex() const { return state_.ForegroundIndex; }
    RgbColour BackgroundRgb() const { return ScreenPalette[state_.BackgroundIndex & 15]; }
    RgbColour ForegroundRgb() const { return ScreenPalette[state_.ForegroundIndex & 15]; }
    std::uint8_t SetPenWidth(std::uint8_t width);
    std::uint8_t SetLineStyle(std::uint8_t style); // 0 solid, 1..4 dashed, others solid
    std::uint8_t SetEndCaps(std::uint8_t off);     // nonzero: thick lines without round ends
    std::uint8_t PenWidth() const { return state_.PenWidth; }
    std::uint8_t LineStyle() const { return state_.LineStyle; }
    std::uint8_t EndCapsOff() const { return state_.EndCapsOff; }

    // --- primitives
    void DrawHorizontalLine(int y, int x0, int x1); // solid, ignores pen and style
    void DrawVerticalLine(int x, int y0, int y1);   // solid, ignores pen and style
    void PlotPoint(int x, int y);
    void DrawLine(int x0, int y0, int x1, int y1); // one pixel wide, with the line style
    void DrawThickLine(int x0, int y0, int x1, int y1);
    void PenDot(int x, int y);
    void DrawCircle(int cx, int cy, int r);
    void FillCircle(int cx, int cy, int r);
    void FillEllipse(int cx, int cy, int a, int b);
    void DrawEllipse(int cx, int cy, int a, int b);
    // Even-odd fill of the polygon moved by (dx, dy); outlines are part of it. Polygons of more
    // than kMaxPolygonPoints points draw nothing.
    void FillPolygon(std::span<const Point> points, int dx, int dy);
    void DrawPolyline(std::span<const Point> points, int dx, int dy);
    void DrawPolygonOutline(std::span<const Point> points, int dx, int dy);
    void FillRectangle(int x0, int y0, int x1, int y1);
    void FillRectangleXor(int x0, int y0, int x1, int y1);
    void ClearRectangle(int x0, int y0, int x1, int y1); // in the background colour
    void DrawRectangleOutline(int x0, int y0, int x1, int y1);
    void ClearScreen();
    void BlitBitmap(const Bitmap& bitmap, int x, int y);
    void BlitBitmapScaled(const Bitmap& bitmap, int x, int y, int x_scale, int y_scale);
    void MoveTo(int x, int y);
    void MoveRel(int dx, int dy);
    void LineTo(int x, int y);
    void LineRel(int dx, int dy);
    void LineToStay(int x, int y);
    void LineRelStay(int dx, int dy);

    // --- text
    const FontDescriptor* SelectFont(const FontDescriptor& font); // returns the previous one
    const FontDescriptor& CurrentFont() const { return *state_.Font; }
    std::uint16_t SetTextAlign(std::uint16_t flags);
    std::uint16_t SetGlyphMode(std::uint16_t mode);
    std::uint16_t TextAlign() const { return state_.Alignment; }
    std::uint16_t GlyphMode() const { return state_.GlyphMode; }
    int SetLeftMargin(int x);
    void SetTextCursor(int x, int y);
    int CursorX() const { return state_.CursorX; }
    int CursorY() const { return state_.CursorY; }

    // The string at (x, y): left-aligned from x, right-aligned ending at x, or centred on x.
    void DrawString(DisplayString text, int x, int y);
    // The string from the cursor, which advances; code 10 starts a new line at the left margin.
    void DrawTextAtCursor(DisplayString text);
    // Sum of the glyph widths of its codes in the current font (codes without glyph count 0).
    int TextWidth(DisplayString text) const;
    void PutChar(std::uint16_t code);
    void PutCharAt(std::uint16_t code, int x, int y);
    // The glyph at the cursor, which advances by its advance; a code without glyph draws
    // nothing and leaves the cursor. Null font: the current one.
    bool DrawGlyph(std::uint16_t code) { return DrawGlyphWith(nullptr, code); }
    bool DrawGlyphWith(const FontDescriptor* font, std::uint16_t code);
    bool HasGlyphIn(const FontDescriptor* font, std::uint16_t code) const;
    // Codes up to a 0 (or the end of the span).
    void DrawCodes(std::span<const std::uint16_t> codes);
    void RepeatChar(std::uint16_t code, int count);
    // At most n codes of the string, then blanks up to n.
    void DrawFixedWidth(DisplayString text, int n);
    void ClearToLineEnd();
    void DrawStringClearLine(DisplayString text, int x, int y);
    void DrawStringCentred(DisplayString text, int x, int y);
    void DrawTextCentred(DisplayString text);

private:
    bool DashGap(std::int64_t step) const;

    DisplayDriver& driver_;
    DrawingState state_{};
};

} // namespace senvora::graphics
