#include "charts/rank_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace senvora {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// The order a stable sort by descending rank gives, a NaN taken as the lowest.
std::vector<std::uint32_t> StableOrder(const std::vector<double>& ranks) {
    std::vector<std::uint32_t> order(ranks.size());
    std::iota(order.begin(), order.end(), 0U);
    const auto lowered = [](double rank) { return std::isnan(rank) ? -kInf : rank; };
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const bool nan_a = std::isnan(ranks[a]);
        const bool nan_b = std::isnan(ranks[b]);
        if (nan_a || nan_b)
            return !nan_a && nan_b;
        return lowered(ranks[a]) > lowered(ranks[b]);
    });
    return order;
}

std::vector<std::uint32_t> OrderOf(const std::vector<double>& ranks) {
    std::vector<std::uint32_t> order{99, 98}; // what a previous window left
    OrderMostExtremeFirst(ranks, order);
    return order;
}

TEST(OrderMostExtremeFirst, IsTheStableDescendingOrder) {
    const std::vector<std::vector<double>> tables{
        {},
        {5},
        {1, 2, 3},
        {3, 2, 1},
        {2, 2, 2, 2},                              // equals keep their order
        {0.0, -0.0, 0.0, -0.0, 1e-300, -1e-300},   // the zeros are equal
        {-kInf, kInf, 0, kNaN, -kInf, kInf, kNaN}, // the infinities, a NaN below them
        {-1.5, -2.5, 1.5, 2.5, -1.5, 2.5, -1e300, 1e300, 5e-324, -5e-324},
        {230.25, 230.25 + 1e-13, 230.25 - 1e-13, 230.25}, // differing in the last bytes alone
    };
    for (const std::vector<double>& ranks : tables)
        EXPECT_EQ(OrderOf(ranks), StableOrder(ranks)) << ranks.size() << " ranks";
}

// A strip's crowd: ranks of a few levels and of every magnitude, ties many.
TEST(OrderMostExtremeFirst, IsTheStableDescendingOrderOfACrowd) {
    std::mt19937 random(11);
    std::vector<double> ranks;
    for (int i = 0; i < 50000; ++i) {
        switch (i % 3) {
        case 0:
            ranks.push_back(static_cast<double>(random() % 37) - 18);
            break;
        case 1:
            ranks.push_back(std::uniform_real_distribution<double>(-1e6, 1e6)(random));
            break;
        default:
            ranks.push_back(std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000) *
                            (random() % 2 == 0 ? 1 : -1));
        }
    }
    EXPECT_EQ(OrderOf(ranks), StableOrder(ranks));
}

// A year's crowd takes few values, as an instrument's resolution gives: so many distinct ranks,
// or one more, each taken by several marks in a shuffled order, with zeros of both signs, the
// infinities and NaNs among them.
TEST(OrderMostExtremeFirst, IsTheStableDescendingOrderOfACrowdOfFewValues) {
    for (const int values : {3, 60, 4095, 4096, 4097}) {
        std::mt19937 random(static_cast<unsigned>(values));
        std::vector<double> ranks;
        for (int i = 0; i < 12 * values; ++i) {
            const int v = static_cast<int>(random() % static_cast<unsigned>(values));
            ranks.push_back(v == 0   ? (i % 2 == 0 ? 0.0 : -0.0)
                            : v == 1 ? kNaN
                            : v == 2 ? (i % 2 == 0 ? kInf : -kInf)
                                     : 230.1 - 0.25 * v);
        }
        EXPECT_EQ(OrderOf(ranks), StableOrder(ranks)) << values << " values";
    }
}

} // namespace
} // namespace senvora
