#pragma once
// Points of a stair line thinned to what a chart of a given width can show. Inside one pixel
// column a stair line covers the values from the one it enters with to every value in the
// column, joined by its risers, and leaves with the column's last value: the column's first,
// lowest, highest and last points draw the same pixels as all of them.

#include "charts/reduction.h"
#include "platform/datetime.h"

#include <array>
#include <cstddef>
#include <vector>

namespace senvora {

// Takes points in time order and keeps, per column of [from, to] split into `columns` equal
// parts, the first, the lowest, the highest and the last by their Max, in time order. Where no
// column holds more than two points, or `columns` is not positive, every point is kept.
class ColumnThinning {
public:
    ColumnThinning(DateTime from, DateTime to, int columns, std::vector<TrendPoint>& out);
    ColumnThinning(const ColumnThinning&) = delete;
    ColumnThinning& operator=(const ColumnThinning&) = delete;

    void Add(const TrendPoint& point);
    // Hands over the last column's points; call once after the last Add.
    void Finish();

private:
    long Column(DateTime t) const;
    void Flush();

    // A point and its rank among the column's points, which orders the kept ones in time.
    struct Ranked {
        TrendPoint Point;
        std::size_t Rank = 0;
    };

    DateTime from_;
    double columns_per_day_;
    long columns_;
    std::vector<TrendPoint>& out_;
    long column_ = 0;
    std::size_t count_ = 0; // points in the current column
    Ranked first_;
    Ranked lowest_;
    Ranked highest_;
    Ranked last_;
};

} // namespace senvora
