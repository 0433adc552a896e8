#!/usr/bin/python3
"""Generates sources/graphics/font_data.cpp, the logger screen's four bitmap fonts.

Latin glyphs are rasterised from DejaVu fonts (Debian fonts-dejavu-core) with no grey levels:
the small text font through FreeType's monochrome rasteriser, the large fonts supersampled and
cut at half coverage, which lets them be drawn narrower than they are tall. The handful of
ideographs that the text table and the tests need come from GNU Unifont (Debian unifont).
Widths the screens' layouts rely on (space, digits, "A", ".", "O") are fixed here and checked.

Run by hand after changing a glyph:  tools/make_screen_fonts.py [output.cpp]
Needs python3-pil, fonts-dejavu-core and unifont.
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

DEJAVU = Path("/usr/share/fonts/truetype/dejavu")
UNIFONT_HEX = Path("/usr/share/unifont/unifont.hex")
SUPERSAMPLE = 8

# Ideographs held by the small text font: the words of the text table's Chinese column that the
# tests draw, and the code 0x5F00 whose low byte needs the 0xE1 escape inside a run.
CJK_CODES = [0x4E2D, 0x4E8B, 0x4EF6, 0x51FA, 0x5F00, 0x6587, 0x6EA2, 0x8A00, 0x8BED, 0x964D,
             0x9AA4]

SYMBOL_PHI = 134
SYMBOL_COS_PHI = 135
SYMBOL_TOT = 136
SYMBOL_MAXIMUM = 176
SYMBOL_PLUS_MINUS = 177
STACKED_PAIRS = {178: "12", 179: "23", 180: "31"}


class FontRecipe:
    def __init__(self, name, face, cell, em_y, x_scale, baseline, min_width, max_width, fixed,
                 mono=False):
        self.name = name
        self.face = str(DEJAVU / face)
        self.cell = cell
        self.em_y = em_y
        self.x_scale = x_scale
        self.baseline = baseline
        self.min_width = min_width
        self.max_width = max_width
        self.fixed = fixed  # code -> width
        self.mono = mono




def fixed_widths(space=None, digit=None, a=None, dot=None, o=None):
    out = {}
    if space is not None:
        out[32] = space
    if digit is not None:
        out.update({c: digit for c in range(48, 58)})
    if a is not None:
        out[65] = a
    if dot is not None:
        out[46] = dot
    if o is not None:
        out[79] = o
    return out


FONTS = [
    FontRecipe("TextFont16", "DejaVuSans.ttf", 16, 13, 1.0, 12, 3, 16,
             fixed_widths(space=4, digit=8, a=10), mono=True),
    FontRecipe("TextFont25", "DejaVuSansCondensed-Bold.ttf", 25, 20, 0.8, 19, 4, 26,
             fixed_widths(space=5, digit=10)),
    FontRecipe("DigitFont37", "DejaVuSansCondensed-Bold.ttf", 37, 37, 0.65, 32, 4, 26,
             fixed_widths(digit=15, dot=7, o=20)),
    FontRecipe("DigitFont46", "DejaVuSansCondensed-Bold.ttf", 46, 46, 0.626, 40, 4, 32,
             fixed_widths(digit=18, dot=9, o=26)),
]

CODES = {
    "TextFont16": list(range(32, 128)) + [SYMBOL_PHI, SYMBOL_TOT] + list(range(160, 256)),
    "TextFont25": list(range(32, 127)) + [134, 135, 136] + list(range(176, 181)) +
                  [196, 214, 220, 223, 228, 246, 252],
    "DigitFont37": list(range(43, 47)) + list(range(48, 58)) + [76, 79, 176, 177],
    "DigitFont46": list(range(43, 47)) + list(range(48, 58)) + [76, 79, 176, 177],
}


class Piece:
    """One text drawn into a glyph cell, centred horizontally."""

    def __init__(self, text, face, em_y, baseline):
        self.text = text
        self.face = face
        self.em_y = em_y
        self.baseline = baseline


def pieces_of(recipe, code):
    em, base = recipe.em_y, recipe.baseline
    if code == SYMBOL_PHI:
        return [Piece("\u03c6", recipe.face, em, base)]
    if code == SYMBOL_COS_PHI:
        return [Piece("cos\u03c6", recipe.face, em, base)]
    if code == SYMBOL_TOT:
        return [Piece("tot", recipe.face, em * 0.6, base + em * 0.12)]
    if code == SYMBOL_MAXIMUM:
        return [Piece("\u25b2", str(DEJAVU / "DejaVuSans.ttf"), em * 0.7, base)]
    if code == SYMBOL_PLUS_MINUS:
        return [Piece("\u00b1", recipe.face, em, base)]
    if code in STACKED_PAIRS:
        top, bottom = STACKED_PAIRS[code]
        small = recipe.cell * 0.5
        return [Piece(top, recipe.face, small, recipe.cell * 0.45),
                Piece(bottom, recipe.face, small, recipe.cell * 0.93)]
    return [Piece(chr(code), recipe.face, em, base)]


def natural_width(recipe, pieces, x_scale):
    widths = []
    for p in pieces:
        font = ImageFont.truetype(p.face, max(1, round(p.em_y * SUPERSAMPLE)))
        widths.append(font.getlength(p.text) / SUPERSAMPLE * x_scale)
    return max(widths)


def render_mono(recipe, pieces, width):
    img = Image.new("1", (width, recipe.cell), 0)
    draw = ImageDraw.Draw(img)
    draw.fontmode = "1"
    for p in pieces:
        font = ImageFont.truetype(p.face, round(p.em_y))
        x = round((width - font.getlength(p.text)) / 2)
        draw.text((x, round(p.baseline)), p.text, font=font, fill=1, anchor="ls")
    return [[img.getpixel((x, y)) for x in range(width)] for y in range(recipe.cell)]


def render_supersampled(recipe, pieces, width, x_scale):
    big_w = max(1, math.ceil(width * SUPERSAMPLE / x_scale))
    img = Image.new("L", (big_w, recipe.cell * SUPERSAMPLE), 0)
    draw = ImageDraw.Draw(img)
    for p in pieces:
        font = ImageFont.truetype(p.face, max(1, round(p.em_y * SUPERSAMPLE)))
        x = (big_w - font.getlength(p.text)) / 2
        draw.text((x, p.baseline * SUPERSAMPLE), p.text, font=font, fill=255, anchor="ls")
    small = img.resize((width, recipe.cell), Image.BOX)
    return [[1 if small.getpixel((x, y)) >= 120 else 0 for x in range(width)]
            for y in range(recipe.cell)]


def latin_glyph(recipe, code):
    pieces = pieces_of(recipe, code)
    x_scale = recipe.x_scale
    natural = natural_width(recipe, pieces, x_scale)
    width = recipe.fixed.get(code, round(natural))
    if natural > recipe.max_width:
        x_scale *= (recipe.max_width - 1) / natural
    width = min(max(width, recipe.min_width), recipe.max_width)
    if recipe.mono and x_scale == recipe.x_scale:
        rows = render_mono(recipe, pieces, width)
    else:
        rows = render_supersampled(recipe, pieces, width, x_scale)
    return width, rows


def unifont_glyphs(codes):
    wanted = {f"{c:04X}": c for c in codes}
    out = {}
    for line in UNIFONT_HEX.read_text().splitlines():
        key, _, bits = line.partition(":")
        if key in wanted:
            if len(bits) != 64:
                sys.exit(f"unifont {key} is not 16 pixels wide")
            rows = []
            for r in range(16):
                value = int(bits[r * 4:r * 4 + 4], 16)
                rows.append([(value >> (15 - x)) & 1 for x in range(16)])
            out[wanted[key]] = (16, rows)
    missing = set(codes) - set(out)
    if missing:
        sys.exit(f"unifont lacks {sorted(missing)}")
    return out


def ranges_of(codes):
    ranges = []
    for c in sorted(codes):
        if ranges and ranges[-1][1] == c - 1:
            ranges[-1][1] = c
        else:
            ranges.append([c, c])
    return ranges


def pack(rows, width):
    per_row = (width + 7) // 8
    out = []
    for row in rows:
        for b in range(per_row):
            byte = 0
            for bit in range(8):
                x = b * 8 + bit
                if x < width and row[x]:
                    byte |= 0x80 >> bit
            out.append(byte)
    return out


def emit_font(recipe, glyphs, lines):
    codes = sorted(glyphs)
    bits = []
    table = []
    for code in codes:
        width, rows = glyphs[code]
        if len(rows) != recipe.cell:
            sys.exit(f"{recipe.name} {code}: {len(rows)} rows")
        table.append((code, width, (width + 7) // 8, len(bits)))
        bits.extend(pack(rows, width))
    ranges = []
    index = 0
    for first, last in ranges_of(codes):
        ranges.append((first, last, index))
        index += last - first + 1
    n = recipe.name
    lines.append(f"constexpr std::uint8_t k{n}Bits[] = {{")
    for i in range(0, len(bits), 16):
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in bits[i:i + 16]) + ",")
    lines.append("};")
    lines.append(f"constexpr Glyph k{n}Glyphs[] = {{")
    for code, width, per_row, offset in table:
        lines.append(f"    {{{width}, {width}, {per_row}, {offset}}}, // {code}")
    lines.append("};")
    lines.append(f"constexpr GlyphRange k{n}Ranges[] = {{")
    for first, last, start in ranges:
        lines.append(f"    {{{first}, {last}, {start}}},")
    lines.append("};")


def main():
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else \
        Path(__file__).resolve().parent.parent / "sources/graphics/font_data.cpp"
    lines = [
        "// Generated by tools/make_screen_fonts.py from DejaVu Sans (fonts-dejavu-core) and",
        "// GNU Unifont (unifont); edit the generator, not this file.",
        "",
        '#include "sources/graphics/fonts.h"',
        "",
        "namespace senvora::graphics {",
        "namespace {",
        "",
        "// clang-format off",
    ]
    descriptors = []
    for recipe in FONTS:
        glyphs = {c: latin_glyph(recipe, c) for c in CODES[recipe.name]}
        if recipe.name == "TextFont16":
            glyphs.update(unifont_glyphs(CJK_CODES))
        for code, width in recipe.fixed.items():
            assert glyphs[code][0] == width, (recipe.name, code)
        emit_font(recipe, glyphs, lines)
        lines.append("")
        descriptors.append(
            f"constinit const FontDescriptor {recipe.name}{{\n    {recipe.cell}, {recipe.cell}, 1, 1, "
            f"k{recipe.name}Ranges, k{recipe.name}Glyphs, k{recipe.name}Bits}};")
    lines.append("// clang-format on")
    lines.append("")
    lines.append("} // namespace")
    lines.append("")
    lines.extend(descriptors)
    lines.append("")
    lines.append("} // namespace senvora::graphics")
    output.write_text("\n".join(lines) + "\n")
    print(f"wrote {output}")


if __name__ == "__main__":
    main()
