// The label pass maps marks to pixels without asking the axis each time: the pixels must be
// the axis's own to the last bit, or a label could fall a pixel off its marker's.
#include "charts/widgets/axis_pixels.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(AxisPixels, EveryValueFallsOnTheAxissOwnPixel) {
    QCustomPlot chart;
    chart.resize(733, 291);
    chart.xAxis2->setVisible(true);
    chart.yAxis2->setVisible(true);
    chart.replot(); // laid out: the axes have their rectangle
    QRandomGenerator random(11);
    for (QCPAxis* axis : {chart.xAxis, chart.yAxis, chart.xAxis2, chart.yAxis2})
        for (bool reversed : {false, true})
            for (bool logarithmic : {false, true}) {
                axis->setRangeReversed(reversed);
                axis->setScaleType(logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
                for (int round = 0; round < 50; ++round) {
                    const double lower = logarithmic ? 0.01 + random.generateDouble() * 10
                                                     : random.generateDouble() * 2e9 - 1e9;
                    axis->setRange(lower, lower + 1e-3 + random.generateDouble() * 1e7);
                    const AxisPixels pixels(*axis);
                    for (int i = 0; i < 20; ++i) {
                        const double value =
                            axis->range().lower +
                            (random.generateDouble() * 1.4 - 0.2) * axis->range().size();
                        EXPECT_EQ(pixels(value), axis->coordToPixel(value))
                            << axis->axisType() << (reversed ? " reversed " : " ") << value;
                    }
                }
            }
}

} // namespace
} // namespace senvora
