#pragma once
// An axis's coordinate to pixel, as the axis itself computes it, without a call into the chart
// library for each value: the label pass maps a year's marks, two coordinates each, at every
// resize. A logarithmic axis is left to the axis.

#include <qcustomplot.h>

namespace senvora {

class AxisPixels {
public:
    explicit AxisPixels(const QCPAxis& axis)
        : axis_(&axis), linear_(axis.scaleType() == QCPAxis::stLinear),
          horizontal_(axis.orientation() == Qt::Horizontal), reversed_(axis.rangeReversed()),
          range_(axis.range()),
          start_(horizontal_ ? axis.axisRect()->left() : axis.axisRect()->bottom()),
          length_(horizontal_ ? axis.axisRect()->width() : axis.axisRect()->height()) {}

    double operator()(double value) const {
        if (!linear_)
            return axis_->coordToPixel(value);
        const double share =
            (reversed_ ? range_.upper - value : value - range_.lower) / range_.size();
        return horizontal_ ? share * length_ + start_ : start_ - share * length_;
    }

private:
    const QCPAxis* axis_;
    bool linear_;
    bool horizontal_;
    bool reversed_;
    QCPRange range_;
    int start_;  // the pixel of the range's start: left, or bottom
    int length_; // the pixels the range spans
};

} // namespace senvora
