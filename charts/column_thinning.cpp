/*
 * Takes time-ordered points and writes a thinned copy to out_ one pixel column at a time. Add
 * tracks the current column's first, lowest, highest and last points, each with its rank, and
 * Flush writes them when a point lands in another column. Finish must run after the last Add, or
 * the last column is lost.
 */
#include "charts/column_thinning.h"

#include <algorithm>
#include <cmath>

namespace senvora {

ColumnThinning::ColumnThinning(DateTime from, DateTime to, int columns,
                               std::vector<TrendPoint>& out)
    : from_(from), columns_per_day_(0), columns_(columns), out_(out) {
    const double width = to - from;
    // An empty, reversed or infinite window, or no columns, sets columns_ to 0, and Add then keeps
    // every point.
    if (columns > 0 && std::isfinite(width) && width > 0)
        columns_per_day_ = columns / width;
    else
        columns_ = 0;
}

long ColumnThinning::Column(DateTime t) const {
    const double at = std::floor((t - from_) * columns_per_day_);
    // For example, from 0, to 10 and 5 columns give 0.5 columns per day, so t = 7 falls in column
    // floor(3.5) = 3; times before from clamp to column 0, and times from to onward clamp to the
    // last column.
    if (!(at > 0)) // NaN too
        return 0;
    return at >= static_cast<double>(columns_) ? columns_ - 1 : static_cast<long>(at);
}

void ColumnThinning::Add(const TrendPoint& point) {
    if (columns_ == 0) {
        out_.push_back(point);
        return;
    }
    const long column = Column(point.Time);
    if (count_ != 0 && column != column_)
        Flush();
    column_ = column;
    const Ranked ranked{point, count_};
    if (count_ == 0) {
        first_ = lowest_ = highest_ = ranked;
    } else {
        if (point.Max < lowest_.Point.Max)
            lowest_ = ranked;
        if (point.Max > highest_.Point.Max)
            highest_ = ranked;
    }
    last_ = ranked;
    ++count_;
}

void ColumnThinning::Finish() {
    if (count_ != 0)
        Flush();
}

void ColumnThinning::Flush() {
    std::array<const Ranked*, 4> kept{&first_, &lowest_, &highest_, &last_};
    std::sort(kept.begin(), kept.end(),
              [](const Ranked* a, const Ranked* b) { return a->Rank < b->Rank; });
    // Ranks run from 0 to count_ - 1, so count_ matches none of them; a point kept in two roles,
    // such as both first and lowest, is written once.
    std::size_t previous = count_; // no rank
    for (const Ranked* k : kept) {
        if (k->Rank != previous)
            out_.push_back(k->Point);
        previous = k->Rank;
    }
    count_ = 0;
}

} // namespace senvora
