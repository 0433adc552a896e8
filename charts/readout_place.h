#pragma once
// Where the read-out's label goes, in a strip's pixels. It stands above the point under the
// cursor in the lower half of the plot and below it in the upper half; where that side has no
// room it takes the other, then the roomier side with its arrow shortened, and in a plot too low
// for it above or below the point, beside the point. Across, it is centred on the point and moved
// inside the plot. Kept inside the plot, it covers no tick label, axis title or legend; the arrow
// runs from the point to the label's near edge and never through its text.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace senvora {

// Above the point, the label's near edge lies this far from it.
inline constexpr int kReadoutArrowAbove = 20;
// Below the point, the label's far edge lies this far from it (as the chart component measured
// its marks' negative arrows), so that a label of two lines clears the mouse pointer.
inline constexpr int kReadoutReachBelow = 46;
// The shortest arrow above or below the point; with less room the label goes beside it.
inline constexpr int kReadoutLeastArrow = 4;

struct ReadoutPlace {
    QRect Label;     // the label's frame
    QPoint ArrowEnd; // where the arrow from the point meets the frame; the point when it is on it
};

// `plot` is the plotting rectangle; a label larger than it is centred on it.
ReadoutPlace PlaceReadout(QPoint point, QSize label, const QRect& plot);

} // namespace senvora
