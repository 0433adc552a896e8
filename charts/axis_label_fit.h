#pragma once
// How an axis's labels are set so that none runs into the next: all on one row, staggered over
// a few rows, or only every k-th of them shown, k chosen among round multiples.

#include <vector>

namespace senvora {

// A label along its axis, in pixels: where its middle lies and how long it is.
struct LabelSpan {
    double Centre = 0;
    double Length = 0;
};

// The fewest rows, up to `most_rows`, over which the labels (in the order of their centres)
// are staggered, label i on row i mod rows, so that each stands `gap` clear of the next one on
// its row; 0 when even that many rows are not enough.
int StaggerRows(const std::vector<LabelSpan>& spans, double gap, int most_rows);

// The least k of 1, 2, 3, 4, 6, 12, 24, 48 ... such that the labels whose numbers are whole
// multiples of k stand `gap` clear of each other on one row. A label's number is its place in
// the axis's sequence: a category's index, a tick's count of steps from the axis's origin, so
// that the labels kept fall on round values.
int LabelStride(const std::vector<LabelSpan>& spans, const std::vector<long long>& numbers,
                double gap);

} // namespace senvora
