#pragma once
// What a mark's number is sure to be written with, told from the value without writing it: a
// label whose box that many characters would already not fit costs no text at all. The marks
// write a value with grouped thousands and up to three decimals ("#,##0.###").

namespace senvora {

// The least count of each kind of character in the value's mark. Values within rounding
// distance of a change (a fraction that might round to a whole, a magnitude that might round
// to zero) are counted as the shorter text; a value without a number (NaN, infinite) is
// counted as nothing.
struct MarkGlyphs {
    int Digits = 0;
    int Groups = 0; // thousands separators
    int Points = 0; // decimal points
    int Minus = 0;
};

MarkGlyphs LeastMarkGlyphs(double value);

} // namespace senvora
