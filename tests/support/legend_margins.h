#pragma once
// How evenly a legend frames what it holds, read off a picture of the chart.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <utility>

namespace senvora {

// The columns between the legend's frame and the nearest pixel drawn inside it, left and right.
inline std::pair<int, int> MarginsInside(const QImage& image, const QRect& frame) {
    int left = frame.width();
    int right = frame.width();
    for (int y = frame.top() + 1; y < frame.bottom(); ++y)
        for (int x = frame.left() + 1; x < frame.right(); ++x)
            if (image.pixelColor(x, y) != Qt::white) {
                left = std::min(left, x - frame.left() - 1);
                right = std::min(right, frame.right() - x - 1);
            }
    return {left, right};
}

} // namespace senvora
