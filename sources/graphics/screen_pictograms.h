#pragma once
// The pictograms of the screen furniture: constant 2-bit bitmaps drawn for this program in the
// sizes and meanings the logger's screens use (header buttons, supply symbols, arrows, the
// delta sign, trend markers, reactance symbols and the trigger marker).

#include "sources/graphics/display_driver.h"

namespace senvora::graphics::pictogram {

// The header button's glyph, by what the screen is.
enum class HeaderSymbol { Camera, FramedBox, Sheet, Disc, DiscHold, Triangle, TriangleHold };

// 30 x 18, opaque; the button face is light blue or yellow to match the header.
const Bitmap& HeaderButton(HeaderSymbol symbol, bool light_blue);
// 26 x 16: a battery with 0..4 bars (transparent) or, for any other value, the mains plug
// (opaque on a light-blue header, transparent with green on a yellow one).
const Bitmap& SupplySymbol(int bars_or_plug, bool light_blue);

extern const Bitmap ArrowsLeftRight;  // 15 x 15, transparent
extern const Bitmap ArrowsUpDown;     // 15 x 15, transparent
extern const Bitmap DeltaSign;        // 11 x 11, transparent
extern const Bitmap CapacitiveSymbol; // 26 x 10, transparent
extern const Bitmap InductiveSymbol;  // 26 x 10, transparent
extern const Bitmap TriggerMarker;    // 7 x 7, opaque

// 5 x 6, dim grey, transparent. Columns: the full marker (5), the marker without its two left
// columns (3) or its left column (4), and without its right column (4) or its two right ones (3).
enum class MarkerCut { Full, Left3, Left4, Right4, Right3 };
const Bitmap& MaxMarker(MarkerCut cut);
const Bitmap& MinMarker(MarkerCut cut);

} // namespace senvora::graphics::pictogram
