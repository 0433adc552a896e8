#include "charts/axis_label_fit.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// `count` labels of one length, `spacing` pixels apart.
std::vector<LabelSpan> Row(int count, double spacing, double length) {
    std::vector<LabelSpan> spans;
    for (int i = 0; i < count; ++i)
        spans.push_back({i * spacing, length});
    return spans;
}

TEST(AxisLabelFit, LabelsTooLongForOneRowAreStaggeredOverTwoOrNone) {
    struct Case {
        double spacing, length;
        int rows;
    };
    const Case cases[] = {
        {70, 60, 1}, // 10 pixels between neighbours: one row
        {64, 60, 1}, // exactly the gap between neighbours: still one row
        {60, 60, 2}, // touching: every other one a row lower
        {43, 60, 2}, // the voltage classes at the narrowest window
        {25, 60, 0}, // two rows are not enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        EXPECT_EQ(StaggerRows(Row(10, c.spacing, c.length), 4, 2), c.rows);
    }
    EXPECT_EQ(StaggerRows({}, 4, 2), 1);
}

TEST(AxisLabelFit, FewerLabelsFallOnRoundMultiplesOfTheStep) {
    // Thirty-one minutes 12 pixels apart, 33-pixel labels and a 4-pixel gap: every third one
    // (36 pixels apart) is too close, every fourth fits.
    const std::vector<LabelSpan> spans = Row(31, 12, 33);
    std::vector<long long> numbers;
    for (long long minute = 600; minute < 631; ++minute)
        numbers.push_back(minute);
    EXPECT_EQ(LabelStride(spans, numbers, 4), 4);
    // Every third one exactly the gap apart: every third, not every fourth.
    EXPECT_EQ(LabelStride(Row(31, 12, 32), numbers, 4), 3);
    // Room for all: every one.
    EXPECT_EQ(LabelStride(Row(31, 40, 33), numbers, 4), 1);
    // Thousands of ticks on a few pixels: a stride past the table's, doubling from 24.
    std::vector<long long> many;
    for (long long i = 0; i < 5000; ++i)
        many.push_back(i);
    EXPECT_EQ(LabelStride(Row(5000, 0.1, 30), many, 4), 384);
}

} // namespace
} // namespace senvora
