/*
 * Builds every pictogram at compile time as a 2-bit `Canvas`, four pixels per byte, painted with
 * frames, fills, discs and triangles. Each canvas is then paired with a four-colour
 * `BitmapPalette` to make a `Bitmap`. Pixel values 0 to 3 index that palette's colours, so one
 * canvas can serve both header colourings by swapping the palette. The exported bitmaps and the
 * accessors return references to namespace-scope constants. The accessor arrays are indexed by
 * enum value, so their order must follow `HeaderSymbol`, `MarkerCut` and the bar counts.
 */
#include "sources/graphics/screen_pictograms.h"

#include <array>
#include <cstdint>

namespace senvora::graphics::pictogram {
namespace {

// A 2-bit picture drawn at compile time from a few shapes.
template <int W, int H> struct Canvas {
    // Bytes per row, rounded up: 30 pixels need 60 bits, so (60 + 7) / 8 = 8 bytes, and 5 pixels
    // need 2 bytes.
    static constexpr int kStride = (W * 2 + 7) / 8;
    std::array<std::uint8_t, static_cast<std::size_t>(kStride* H)> Bits{};

    // Points outside the canvas are ignored, so discs and triangles can run past the edges without
    // guards.
    constexpr void Set(int x, int y, int v) {
        if (x < 0 || y < 0 || x >= W || y >= H) {
            return;
        }
        const auto at = static_cast<std::size_t>(y * kStride + x / 4);
        // The leftmost pixel of a byte takes its top two bits: x = 5 lands in byte 1 of the row
        // with shift 6 - 2 = 4.
        const int shift = 6 - 2 * (x % 4);
        Bits[at] = static_cast<std::uint8_t>((Bits[at] & ~(3 << shift)) | ((v & 3) << shift));
    }
    constexpr int Get(int x, int y) const {
        const auto at = static_cast<std::size_t>(y * kStride + x / 4);
        return (Bits[at] >> (6 - 2 * (x % 4))) & 3;
    }
    // Both corners are inclusive; with x1 < x0 or y1 < y0 nothing is drawn.
    constexpr void Fill(int x0, int y0, int x1, int y1, int v) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                Set(x, y, v);
            }
        }
    }
    // Draws a one-pixel outline along the four edges; each corner is set twice.
    constexpr void Frame(int x0, int y0, int x1, int y1, int v) {
        Fill(x0, y0, x1, y0, v);
        Fill(x0, y1, x1, y1, v);
        Fill(x0, y0, x0, y1, v);
        Fill(x1, y0, x1, y1, v);
    }
    constexpr void Disc(int cx, int cy, int r, int v) {
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                // The extra r rounds the edge outward: for r = 2 the limit is 6, so (1, 2) with 5
                // is inside but (2, 2) with 8 is not.
                if (x * x + y * y <= r * r + r) {
                    Set(cx + x, cy + y, v);
                }
            }
        }
    }
    // A filled triangle whose tip points right (dir 1) or left (-1), half-height h, from x0.
    constexpr void TriangleX(int x0, int cy, int h, int dir, int v) {
        // Column k sits k pixels from x0 toward dir and spans cy ± (h - k). For h = 6 the base
        // column at x0 is 13 pixels tall and the tip at x0 + 6 is one pixel.
        for (int k = 0; k <= h; ++k) {
            const int x = x0 + dir * k;
            Fill(x, cy - (h - k), x, cy + (h - k), v);
        }
    }
    // A filled triangle whose tip points up (dir -1) or down (1), half-width h, from y0.
    constexpr void TriangleY(int cx, int y0, int h, int dir, int v) {
        // Works like TriangleX but with rows: row k is 2(h - k) + 1 pixels wide, so the tip is at
        // y0 + dir * h.
        for (int k = 0; k <= h; ++k) {
            const int y = y0 + dir * k;
            Fill(cx - (h - k), y, cx + (h - k), y, v);
        }
    }
};

// These are the canvas values for drawn pixels; value 0 is the untouched face or transparent
// background.
constexpr int kBlack = 1;
constexpr int kShade = 2;
constexpr int kLight = 3;

constexpr Canvas<30, 18> Button(HeaderSymbol symbol) {
    Canvas<30, 18> c;
    // Draws a raised button: a black outline, highlight on the top and left inner edges, and shade
    // on the bottom and right.
    c.Frame(0, 0, 29, 17, kBlack);
    c.Fill(1, 1, 28, 1, kLight);
    c.Fill(1, 1, 1, 16, kLight);
    c.Fill(2, 16, 28, 16, kShade);
    c.Fill(28, 2, 28, 16, kShade);
    switch (symbol) {
    case HeaderSymbol::Camera:
        c.Fill(11, 4, 15, 5, kBlack);
        c.Fill(8, 6, 21, 13, kBlack);
        c.Disc(15, 9, 2, kLight);
        break;
    case HeaderSymbol::FramedBox:
        c.Frame(9, 4, 20, 13, kBlack);
        c.Fill(11, 6, 18, 11, kShade);
        break;
    case HeaderSymbol::Sheet:
        c.Frame(10, 3, 19, 14, kBlack);
        for (int y = 6; y <= 12; y += 2) {
            c.Fill(12, y, 17, y, kBlack);
        }
        break;
    case HeaderSymbol::Disc:
        c.Disc(15, 9, 5, kBlack);
        break;
    // The hold variants move the symbol left and add two bars, each two pixels wide, at columns
    // 19–20 and 23–24.
    case HeaderSymbol::DiscHold:
        c.Disc(11, 9, 5, kBlack);
        c.Fill(19, 4, 20, 13, kBlack);
        c.Fill(23, 4, 24, 13, kBlack);
        break;
    case HeaderSymbol::Triangle:
        c.TriangleX(11, 9, 6, 1, kBlack);
        break;
    case HeaderSymbol::TriangleHold:
        c.TriangleX(6, 9, 6, 1, kBlack);
        c.Fill(19, 4, 20, 13, kBlack);
        c.Fill(23, 4, 24, 13, kBlack);
        break;
    }
    return c;
}

constexpr Canvas<26, 16> Battery(int bars) {
    Canvas<26, 16> c;
    // Draws the outline with the terminal nub at columns 23–24, then a shaded interior that the
    // bars cover.
    c.Frame(1, 3, 22, 12, kBlack);
    c.Fill(23, 6, 24, 9, kBlack);
    c.Fill(2, 4, 21, 11, kShade);
    // Each bar is four pixels wide at a five-pixel pitch: the fourth bar (k = 3) spans 18 to 21,
    // the last interior column.
    for (int k = 0; k < bars; ++k) {
        c.Fill(3 + 5 * k, 5, 6 + 5 * k, 10, kBlack);
    }
    return c;
}

constexpr Canvas<26, 16> Plug() {
    Canvas<26, 16> c;
    // Draws two prongs, then a body filled with the highlight value and outlined in black, then
    // the cable to the right.
    c.Fill(2, 5, 7, 6, kBlack);
    c.Fill(2, 9, 7, 10, kBlack);
    c.Fill(8, 3, 16, 12, kLight);
    c.Frame(8, 3, 16, 12, kBlack);
    c.Fill(17, 7, 24, 8, kBlack);
    return c;
}

constexpr Canvas<15, 15> LeftRight() {
    Canvas<15, 15> c;
    // Places two triangles with bases at columns 6 and 8 and tips at 0 and 14, leaving column 7
    // blank between them.
    c.TriangleX(6, 7, 6, -1, kBlack);
    c.TriangleX(8, 7, 6, 1, kBlack);
    return c;
}

constexpr Canvas<15, 15> UpDown() {
    Canvas<15, 15> c;
    c.TriangleY(7, 6, 6, -1, kBlack);
    c.TriangleY(7, 8, 6, 1, kBlack);
    return c;
}

constexpr Canvas<11, 11> Delta() {
    Canvas<11, 11> c;
    // Row y sets the two sides y / 2 pixels from column 5, so the sides reach columns 0 and 10 at
    // row 10, where the base is filled.
    for (int y = 0; y <= 10; ++y) {
        const int half = y / 2;
        c.Set(5 - half, y, kBlack);
        c.Set(5 + half, y, kBlack);
    }
    c.Fill(0, 10, 10, 10, kBlack);
    return c;
}

constexpr Canvas<5, 6> Marker(bool up) {
    Canvas<5, 6> c;
    for (int y = 0; y < 6; ++y) {
        // Row widths run 1, 1, 3, 3, 5, 5 from the tip; the min marker flips the rows so its tip
        // is at the bottom.
        const int row = up ? y : 5 - y;
        const int half = row / 2;
        c.Fill(2 - half, y, 2 + half, y, kBlack);
    }
    return c;
}

// Copies columns first to first + W - 1 of the full marker. first + W must not exceed 5, because
// Get does no bounds check.
template <int W> constexpr Canvas<W, 6> Columns(const Canvas<5, 6>& full, int first) {
    Canvas<W, 6> c;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < W; ++x) {
            c.Set(x, y, full.Get(first + x, y));
        }
    }
    return c;
}

constexpr Canvas<26, 10> Capacitive() {
    Canvas<26, 10> c;
    // Draws two vertical plates with a one-column gap, with a lead on either side.
    c.Fill(0, 4, 10, 5, kBlack);
    c.Fill(11, 0, 12, 9, kBlack);
    c.Fill(14, 0, 15, 9, kBlack);
    c.Fill(16, 4, 25, 5, kBlack);
    return c;
}

constexpr Canvas<26, 10> Inductive() {
    Canvas<26, 10> c;
    c.Fill(0, 4, 8, 5, kBlack);
    c.Fill(9, 2, 17, 7, kBlack);
    c.Fill(18, 4, 25, 5, kBlack);
    return c;
}

constexpr Canvas<7, 7> Trigger() {
    Canvas<7, 7> c;
    // Draws a black square with a T in the highlight value.
    c.Fill(0, 0, 6, 6, kBlack);
    c.Fill(1, 1, 5, 1, kLight);
    c.Fill(3, 2, 3, 5, kLight);
    return c;
}

// Values: 0 face or transparent, 1 black, 2 shade or fill, 3 highlight.
constexpr std::array<RgbColour, 4> kYellowButton{colour::kYellow, colour::kBlack, colour::kDimGrey,
                                                 colour::kWhite};
constexpr std::array<RgbColour, 4> kBlueButton{colour::kLightBlue, colour::kBlack, colour::kDimGrey,
                                               colour::kWhite};
constexpr std::array<RgbColour, 4> kBlueBattery{colour::kWhite, colour::kBlack, colour::kLightBlue,
                                                colour::kGreen};
// On the yellow header the shade value maps to white, so the battery interior stays white; the
// blue set fills it light blue.
constexpr std::array<RgbColour, 4> kYellowBattery{colour::kWhite, colour::kBlack, colour::kWhite,
                                                  colour::kGreen};
// Every value except black is light blue, so the plug body blends with the blue header.
constexpr std::array<RgbColour, 4> kBluePlug{colour::kLightBlue, colour::kBlack, colour::kLightBlue,
                                             colour::kLightBlue};
constexpr std::array<RgbColour, 4> kYellowPlug{colour::kWhite, colour::kBlack, colour::kWhite,
                                               colour::kGreen};
constexpr std::array<RgbColour, 4> kBlackInk{colour::kWhite, colour::kBlack, colour::kDimGrey,
                                             colour::kWhite};
constexpr std::array<RgbColour, 4> kGreyInk{colour::kWhite, colour::kDimGrey, colour::kDimGrey,
                                            colour::kWhite};

// The first member is true for the bitmaps the header lists as transparent and false for the
// opaque ones.
constexpr BitmapPalette kYellowButtonPalette{false, kYellowButton};
constexpr BitmapPalette kBlueButtonPalette{false, kBlueButton};
constexpr BitmapPalette kBlueBatteryPalette{true, kBlueBattery};
constexpr BitmapPalette kYellowBatteryPalette{true, kYellowBattery};
constexpr BitmapPalette kBluePlugPalette{false, kBluePlug};
constexpr BitmapPalette kYellowPlugPalette{true, kYellowPlug};
constexpr BitmapPalette kBlackTransparent{true, kBlackInk};
constexpr BitmapPalette kBlackOpaque{false, kBlackInk};
constexpr BitmapPalette kGreyTransparent{true, kGreyInk};

// The 2 matches the canvas's two bits per pixel. The palette is passed by address, so it needs
// static storage like these constants.
template <int W, int H>
constexpr Bitmap MakeBitmap(const Canvas<W, H>& canvas, const BitmapPalette& palette) {
    return Bitmap{W, H, Canvas<W, H>::kStride, 2, canvas.Bits, &palette};
}

// Ordered as HeaderSymbol, because HeaderButton indexes by the enum's value.
constexpr std::array<Canvas<30, 18>, 7> kButtons{
    Button(HeaderSymbol::Camera),      Button(HeaderSymbol::FramedBox),
    Button(HeaderSymbol::Sheet),       Button(HeaderSymbol::Disc),
    Button(HeaderSymbol::DiscHold),    Button(HeaderSymbol::Triangle),
    Button(HeaderSymbol::TriangleHold)};
// The index is the bar count 0 to 4; index 5 is the plug.
constexpr std::array<Canvas<26, 16>, 6> kSupplies{Battery(0), Battery(1), Battery(2),
                                                  Battery(3), Battery(4), Plug()};
constexpr Canvas<15, 15> kLeftRight = LeftRight();
constexpr Canvas<15, 15> kUpDown = UpDown();
constexpr Canvas<11, 11> kDelta = Delta();
constexpr Canvas<26, 10> kCapacitive = Capacitive();
constexpr Canvas<26, 10> kInductive = Inductive();
constexpr Canvas<7, 7> kTrigger = Trigger();
constexpr Canvas<5, 6> kMax = Marker(true);
constexpr Canvas<5, 6> kMin = Marker(false);
// Left3 keeps columns 2–4 of the full marker, Left4 columns 1–4, Right4 columns 0–3 and Right3
// columns 0–2.
constexpr Canvas<3, 6> kMaxLeft3 = Columns<3>(kMax, 2);
constexpr Canvas<4, 6> kMaxLeft4 = Columns<4>(kMax, 1);
constexpr Canvas<4, 6> kMaxRight4 = Columns<4>(kMax, 0);
constexpr Canvas<3, 6> kMaxRight3 = Columns<3>(kMax, 0);
constexpr Canvas<3, 6> kMinLeft3 = Columns<3>(kMin, 2);
constexpr Canvas<4, 6> kMinLeft4 = Columns<4>(kMin, 1);
constexpr Canvas<4, 6> kMinRight4 = Columns<4>(kMin, 0);
constexpr Canvas<3, 6> kMinRight3 = Columns<3>(kMin, 0);

template <std::size_t N, int W, int H>
constexpr std::array<Bitmap, N> Bitmaps(const std::array<Canvas<W, H>, N>& canvases,
                                        const BitmapPalette& palette) {
    std::array<Bitmap, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = MakeBitmap(canvases[i], palette);
    }
    return out;
}

constexpr std::array<Bitmap, 7> kYellowButtons = Bitmaps(kButtons, kYellowButtonPalette);
constexpr std::array<Bitmap, 7> kBlueButtons = Bitmaps(kButtons, kBlueButtonPalette);
constexpr std::array<Bitmap, 6> kYellowBatteries = Bitmaps(kSupplies, kYellowBatteryPalette);
constexpr std::array<Bitmap, 6> kBlueBatteries = Bitmaps(kSupplies, kBlueBatteryPalette);
constexpr Bitmap kYellowPlugBitmap = MakeBitmap(kSupplies[5], kYellowPlugPalette);
constexpr Bitmap kBluePlugBitmap = MakeBitmap(kSupplies[5], kBluePlugPalette);

// Ordered as MarkerCut: Full, Left3, Left4, Right4, Right3.
constexpr std::array<Bitmap, 5> kMaxMarkers{
    MakeBitmap(kMax, kGreyTransparent), MakeBitmap(kMaxLeft3, kGreyTransparent),
    MakeBitmap(kMaxLeft4, kGreyTransparent), MakeBitmap(kMaxRight4, kGreyTransparent),
    MakeBitmap(kMaxRight3, kGreyTransparent)};
constexpr std::array<Bitmap, 5> kMinMarkers{
    MakeBitmap(kMin, kGreyTransparent), MakeBitmap(kMinLeft3, kGreyTransparent),
    MakeBitmap(kMinLeft4, kGreyTransparent), MakeBitmap(kMinRight4, kGreyTransparent),
    MakeBitmap(kMinRight3, kGreyTransparent)};

} // namespace

// constinit forces compile-time initialisation, so these are ready before any dynamic initialiser
// in another file reads them.
constinit const Bitmap ArrowsLeftRight = MakeBitmap(kLeftRight, kBlackTransparent);
constinit const Bitmap ArrowsUpDown = MakeBitmap(kUpDown, kBlackTransparent);
constinit const Bitmap DeltaSign = MakeBitmap(kDelta, kBlackTransparent);
constinit const Bitmap CapacitiveSymbol = MakeBitmap(kCapacitive, kBlackTransparent);
constinit const Bitmap InductiveSymbol = MakeBitmap(kInductive, kBlackTransparent);
constinit const Bitmap TriggerMarker = MakeBitmap(kTrigger, kBlackOpaque);

const Bitmap& HeaderButton(HeaderSymbol symbol, bool light_blue) {
    const auto& set = light_blue ? kBlueButtons : kYellowButtons;
    // There is no range check, so symbol must be one of the seven enumerators.
    return set[static_cast<std::size_t>(symbol)];
}

const Bitmap& SupplySymbol(int bars_or_plug, bool light_blue) {
    // Any value outside 0..4, such as 5 or -1, gives the plug bitmap with its own palette rather
    // than a battery entry.
    if (bars_or_plug < 0 || bars_or_plug > 4) {
        return light_blue ? kBluePlugBitmap : kYellowPlugBitmap;
    }
    const auto& set = light_blue ? kBlueBatteries : kYellowBatteries;
    return set[static_cast<std::size_t>(bars_or_plug)];
}

const Bitmap& MaxMarker(MarkerCut cut) {
    return kMaxMarkers[static_cast<std::size_t>(cut)];
}

const Bitmap& MinMarker(MarkerCut cut) {
    return kMinMarkers[static_cast<std::size_t>(cut)];
}

} // namespace senvora::graphics::pictogram
