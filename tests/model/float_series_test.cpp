// The compact series the records hold: it must behave as the vector it replaces.
#include "model/float_series.h"

#include <gtest/gtest.h>

#include <utility>

namespace senvora {
namespace {

// The series must fit in one pointer, so an empty one allocates nothing and reports capacity 0.
TEST(FloatSeries, EmptyTakesOnePointerAndNoBlock) {
    EXPECT_EQ(sizeof(FloatSeries), sizeof(void*));
    FloatSeries empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.capacity(), 0u);
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_EQ(empty, std::vector<float>{});
}

TEST(FloatSeries, GrowsShrinksAndKeepsItsValues) {
    FloatSeries s;
    for (int i = 0; i < 1000; ++i)
        s.push_back(static_cast<float>(i));
    ASSERT_EQ(s.size(), 1000u);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 999.0f);
    EXPECT_EQ(s[500], 500.0f);
    s.pop_back();
    // pop_back leaves 999 values, so the resize fills indices 999 through 1001 with 7.
    s.resize(1002, 7.0f);
    EXPECT_EQ(s[998], 998.0f);
    EXPECT_EQ(s[999], 7.0f);
    EXPECT_EQ(s[1001], 7.0f);
    s.resize(3);
    s.shrink_to_fit();
    // shrink_to_fit must bring capacity down to exactly the size, with no spare room.
    EXPECT_EQ(s.capacity(), 3u);
    EXPECT_EQ(s, (std::vector<float>{0, 1, 2}));
    // Appending an empty range taken from the series itself must change nothing.
    s.append(s.begin(), s.begin()); // nothing
    const std::vector<float> more{8, 9};
    s.append(more.begin(), more.end());
    EXPECT_EQ(s, (std::vector<float>{0, 1, 2, 8, 9}));
    s.clear();
    s.shrink_to_fit();
    EXPECT_EQ(s.capacity(), 0u);
    s.reserve(256);
    EXPECT_EQ(s.capacity(), 256u);
    EXPECT_TRUE(s.empty());
    s.assign(4, 1.5f);
    EXPECT_EQ(s, (std::vector<float>{1.5f, 1.5f, 1.5f, 1.5f}));
}

TEST(FloatSeries, CopiesAreDeepAndMovesTakeTheBlock) {
    FloatSeries a{1, 2, 3};
    FloatSeries b = a;
    b[0] = 9;
    EXPECT_EQ(a, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(b, (std::vector<float>{9, 2, 3}));
    a = b;
    EXPECT_EQ(a, b);
    const FloatSeries& same = a;
    // Self-assignment through a const reference must keep the contents.
    a = same;
    EXPECT_EQ(a, b);
    const float* values = b.data();
    FloatSeries c = std::move(b);
    // A move must hand over the same block, which is why the data pointer is unchanged and the
    // source is left empty.
    EXPECT_EQ(c.data(), values);
    EXPECT_TRUE(b.empty());
    // Assigning from a std::vector must copy in its 51 values.
    b = std::vector<float>(51, 0.5f);
    EXPECT_EQ(b.size(), 51u);

    EXPECT_EQ(c.ToVector(), (std::vector<float>{9, 2, 3}));
}

} // namespace
} // namespace senvora
