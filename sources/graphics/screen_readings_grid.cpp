/*
 * Draws and clears the panel shared by the readings screens. DrawReadingsGrid frames two or three
 * row bands, with optional coloured tabs at their left, and DrawMinMaxHeads centres the min and
 * max headings above the right-hand columns. The Clear functions blank chosen columns of every
 * band listed in kRowBands, all through the renderer's Graphics.
 */
#include "sources/graphics/screen_readings_grid.h"

#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_renderer.h"

#include <array>
#include <utility>

namespace senvora::graphics {
namespace {

// Top and bottom y of each row's clearable band, just inside the lines at 71, 124, 177 and 230
// that DrawReadingsGrid draws; every Clear function walks all three bands, even when only two rows
// are framed.
constexpr std::array<std::pair<int, int>, 3> kRowBands{{{73, 122}, {126, 175}, {179, 228}}};

} // namespace

void DrawReadingsGrid(ScreenRenderer& r, bool three_rows, bool tabs) {
    Graphics& g = r.Gfx();
    // Each tab starts at a row's top line and is 25 pixels high: brown at 71, black at 124 and dim
    // grey at 177 for the third row.
    if (tabs) {
        g.SetForegroundRgb(colour::kBrown);
        DrawTab(r, 1, 71, 32, 96, 3);
        g.SetForegroundRgb(colour::kBlack);
        DrawTab(r, 1, 124, 32, 149, 3);
        if (three_rows) {
            g.SetForegroundRgb(colour::kDimGrey);
            DrawTab(r, 1, 177, 32, 202, 3);
        }
    }
    // The frame ends at 230 with three rows or at 177 with two, and the separator at 177 exists
    // only when there is a third row.
    if (three_rows) {
        DrawPanelFrame(r, 32, 71, 317, 230);
        g.DrawHorizontalLine(177, 32, 317);
    } else {
        DrawPanelFrame(r, 32, 71, 317, 177);
    }
    // The line between the first and second rows is drawn in both layouts.
    g.DrawHorizontalLine(124, 32, 317);
}

void DrawMinMaxHeads(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kCentre);
    g.SetForegroundRgb(colour::kBlack);
    g.DrawString(r.ScreenText(text_row::kMin), 218, 49);
    g.DrawString(r.ScreenText(text_row::kMax), 280, 49);
}

void ClearValueBoxes(ScreenRenderer& r) {
    for (const auto& [y0, y1] : kRowBands) {
        r.Gfx().ClearRectangle(34, y0, 134, y1);
    }
}

// With wide set, the value columns end at 184 instead of 178; ClearMinMaxColumn with the same flag
// starts at 188 instead of 182, so a 3-pixel gap stays between them either way.
void ClearValueColumns(ScreenRenderer& r, bool wide) {
    for (const auto& [y0, y1] : kRowBands) {
        r.Gfx().ClearRectangle(34, y0, wide ? 184 : 178, y1);
    }
}

void ClearMinMaxColumn(ScreenRenderer& r, bool wide) {
    for (const auto& [y0, y1] : kRowBands) {
        r.Gfx().ClearRectangle(wide ? 188 : 182, y0, 316, y1);
    }
}

// Three 92-pixel boxes per band: 34..125, 129..220 and 224..315.
void ClearThreeColumns(ScreenRenderer& r) {
    for (const auto& [y0, y1] : kRowBands) {
        for (const int x0 : {34, 129, 224}) {
            r.Gfx().ClearRectangle(x0, y0, x0 + 91, y1);
        }
    }
}

} // namespace senvora::graphics
