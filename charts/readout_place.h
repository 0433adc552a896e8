#pragma once
// Where the read-out's label goes: above the point under the cursor in the lower half of a strip
// and below it in the upper half, so that it stays inside the strip. A strip too short for that
// takes the side with room, and with no room at full length the arrow shortens until the label
// fits.

namespace senvora {

// The read-out's usual arrow lengths: a positive length puts the label above the point.
inline constexpr int kReadoutArrowAbove = 20;
inline constexpr int kReadoutArrowBelow = -46;

// The arrow length that keeps a label of label_height pixels (its frame included) inside a chart
// of chart_height pixels, for a point y pixels from the chart's top.
int ReadoutArrowLength(int y, int chart_height, int label_height);

} // namespace senvora
