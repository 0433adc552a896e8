#include "charts/event_labels.h"

#include <QtMath>

#include <algorithm>
#include <numeric>

namespace senvora {

namespace {

constexpr int kRowsPerWord = 64;
// The most words the pixel grid may take; a larger strip keeps its boxes in a list alone.
constexpr long long kMostWords = 1LL << 24;
// Narrower than any float error in a strip's coordinates, far wider than their last digits.
constexpr double kSliver = 1e-6;

// The top of a label's box: above its marker, below it where the strip's top cuts it, moved
// inside the strip.
double TopOf(double y, double gap, double height, const QRectF& strip) {
    double top = y - gap - height;
    if (top < strip.top())
        top = y + gap;
    return std::clamp(top, strip.top(), strip.bottom() - height);
}

// The label's box above its marker, or below where the strip's top cuts it, moved inside the
// strip; nothing when the strip cannot hold it.
std::optional<QRectF> BoxInside(const EventLabel& label, const QRectF& strip) {
    const QSizeF size = label.Size;
    if (size.width() > strip.width() || size.height() > strip.height())
        return std::nullopt;
    const double top = TopOf(label.At.y(), label.Gap, size.height(), strip);
    const double left =
        std::clamp(label.At.x() - size.width() / 2, strip.left(), strip.right() - size.width());
    return QRectF(QPointF(left, top), size);
}

// std::floor and std::ceil of a pixel coordinate, as ints, without a call into the library:
// the label pass takes them for every mark of a year.
inline int FloorOf(double x) {
    const int i = static_cast<int>(x);
    return i > x ? i - 1 : i;
}
inline int CeilOf(double x) {
    const int i = static_cast<int>(x);
    return i < x ? i + 1 : i;
}

// The rows of one column's words that [top, bottom] (grid rows, inclusive) covers.
struct RowSpan {
    int FirstWord;
    int LastWord;
    std::uint64_t FirstMask;
    std::uint64_t LastMask;

    RowSpan(int top, int bottom)
        : FirstWord(top / kRowsPerWord), LastWord(bottom / kRowsPerWord),
          FirstMask(~std::uint64_t{0} << (top % kRowsPerWord)),
          LastMask(~std::uint64_t{0} >> (kRowsPerWord - 1 - bottom % kRowsPerWord)) {}

    std::uint64_t MaskOf(int word) const {
        std::uint64_t mask = ~std::uint64_t{0};
        if (word == FirstWord)
            mask &= FirstMask;
        if (word == LastWord)
            mask &= LastMask;
        return mask;
    }
};

// Whether one of a column's words has a row of the span taken.
bool AnyRowTaken(const std::uint64_t* words, const RowSpan& rows) {
    for (int w = rows.FirstWord; w <= rows.LastWord; ++w)
        if ((words[w] & rows.MaskOf(w)) != 0)
            return true;
    return false;
}

} // namespace

EventLabelPlacer::EventLabelPlacer(const QRectF& strip)
    : strip_(strip), grid_(strip.toAlignedRect().adjusted(-1, -1, 1, 1)) {
    if (grid_.width() <= 0 || grid_.height() <= 0)
        return;
    const int words = (grid_.height() + kRowsPerWord - 1) / kRowsPerWord;
    if (static_cast<long long>(grid_.width()) * words > kMostWords)
        return;
    words_ = words;
    taken_.assign(static_cast<std::size_t>(grid_.width()) * static_cast<std::size_t>(words_), 0);
}

bool EventLabelPlacer::InGrid(const QRect& box) const {
    // As the grid's contains() tells it, without the call: a box with pixels inside its edges.
    return words_ > 0 && box.width() > 0 && box.height() > 0 && box.left() >= grid_.left() &&
           box.right() <= grid_.right() && box.top() >= grid_.top() &&
           box.bottom() <= grid_.bottom();
}

bool EventLabelPlacer::AnyTaken(int left, int right, int top, int bottom, int first) const {
    const RowSpan rows(top - grid_.top(), bottom - grid_.top());
    const auto taken = [&](int column) {
        return AnyRowTaken(&taken_[static_cast<std::size_t>(column - grid_.left()) *
                                   static_cast<std::size_t>(words_)],
                           rows);
    };
    if (taken(first))
        return true;
    for (int column = left; column <= right; ++column)
        if (column != first && taken(column))
            return true;
    return false;
}

// Two boxes that each cover a pixel overlap exactly when they share one; a box that covers none
// (of no width or height) is told apart as the rectangles themselves tell it.
bool EventLabelPlacer::Overlaps(const QRect& box) const {
    const auto meets = [&box](const QRect& other) { return other.intersects(box); };
    if (!InGrid(box))
        return std::any_of(placed_.begin(), placed_.end(), meets);
    return AnyTaken(box.left(), box.right(), box.top(), box.bottom(), box.left()) ||
           std::any_of(apart_.begin(), apart_.end(), meets);
}

bool EventLabelPlacer::SurelyLeftOut(QPointF at, double gap, double height,
                                     double least_width) const {
    if (at.x() < strip_.left() || at.x() > strip_.right() || height > strip_.height())
        return true;
    if (!(least_width > 0) || !(height > 0))
        return false;
    // Whatever its width, the box spans its marker's x and at least half its least width on
    // each side of it, as far as the strip's edges allow.
    const double left = std::max(strip_.left(), at.x() - least_width / 2) + kSliver;
    const double right = std::min(strip_.right(), at.x() + least_width / 2) - kSliver;
    if (!(right > left))
        return false;
    // The box's pixel rows, as its aligned rectangle has them.
    const double top = TopOf(at.y(), gap, height, strip_);
    const QRect core(QPoint(FloorOf(left), FloorOf(top)),
                     QPoint(CeilOf(right) - 1, CeilOf(top + height) - 1));
    // A crowd's marks are mostly turned down by the labels over their own column: it is looked
    // at first.
    return InGrid(core) && AnyTaken(core.left(), core.right(), core.top(), core.bottom(),
                                    std::clamp(FloorOf(at.x()), core.left(), core.right()));
}

const EventLabelPlacer::BoxRows& EventLabelPlacer::RowsOf(double y, double gap, double height) {
    if (rows_.Known && rows_.Y == y && rows_.Gap == gap && rows_.Height == height)
        return rows_;
    const double top = TopOf(y, gap, height, strip_);
    // As the box's aligned rectangle has them.
    rows_ = {y,   gap, height, FloorOf(top) - grid_.top(), CeilOf(top + height) - 1 - grid_.top(),
             true};
    return rows_;
}

bool EventLabelPlacer::TakenIn(int column, int first, int last) const {
    return AnyRowTaken(&taken_[static_cast<std::size_t>(column) * static_cast<std::size_t>(words_)],
                       RowSpan(first, last));
}

bool EventLabelPlacer::ColumnTaken(QPointF at, double gap, double height) {
    // A box at least a pixel wide covers the column of a marker strictly inside the strip's
    // width, whether it is centred on the marker or pushed inside the strip's edge.
    if (words_ == 0 || !(at.x() > strip_.left() && at.x() < strip_.right()) ||
        !(height > 0 && height <= strip_.height()))
        return false;
    // The column and rows in the grid. A year's marks are mostly turned down here: the grid is
    // read without a rectangle made.
    const int column = FloorOf(at.x()) - grid_.left();
    const BoxRows& rows = RowsOf(at.y(), gap, height);
    if (column < 0 || column >= grid_.width() || rows.First < 0 || rows.Last < rows.First ||
        rows.Last >= grid_.height())
        return false;
    return TakenIn(column, rows.First, rows.Last);
}

bool EventLabelPlacer::StartRun(double y, double gap, double height) {
    run_taken_.clear();
    // As ColumnTaken tells it for a marker strictly inside the strip's width.
    if (words_ == 0 || !(height > 0 && height <= strip_.height()))
        return false;
    const BoxRows& rows = RowsOf(y, gap, height);
    if (rows.First < 0 || rows.Last < rows.First || rows.Last >= grid_.height())
        return false;
    run_taken_.resize(static_cast<std::size_t>(grid_.width()));
    run_first_ = rows.First;
    run_last_ = rows.Last;
    const RowSpan span(rows.First, rows.Last);
    const std::uint64_t* words = taken_.data();
    if (span.FirstWord == span.LastWord) {
        // A label's rows mostly lie within one word of a column's.
        const std::uint64_t mask = span.MaskOf(span.FirstWord);
        words += span.FirstWord;
        for (std::uint8_t& taken : run_taken_) {
            taken = (*words & mask) != 0;
            words += words_;
        }
        return true;
    }
    for (std::uint8_t& taken : run_taken_) {
        taken = AnyRowTaken(words, span);
        words += words_;
    }
    return true;
}

std::optional<QRectF> EventLabelPlacer::Place(const EventLabel& label) {
    if (label.At.x() < strip_.left() || label.At.x() > strip_.right())
        return std::nullopt;
    const std::optional<QRectF> box = BoxInside(label, strip_);
    if (!box)
        return std::nullopt;
    const QRect pixels = box->toAlignedRect();
    if (Overlaps(pixels))
        return std::nullopt;
    placed_.push_back(pixels);
    if (!InGrid(pixels)) {
        apart_.push_back(pixels);
        return box;
    }
    const int top = pixels.top() - grid_.top();
    const int bottom = pixels.bottom() - grid_.top();
    const RowSpan rows(top, bottom);
    // The run's rows meet the new box's in all its columns or in none.
    const bool meets_run = !run_taken_.empty() && top <= run_last_ && run_first_ <= bottom;
    for (int column = pixels.left() - grid_.left(); column <= pixels.right() - grid_.left();
         ++column) {
        std::uint64_t* words =
            &taken_[static_cast<std::size_t>(column) * static_cast<std::size_t>(words_)];
        for (int w = rows.FirstWord; w <= rows.LastWord; ++w)
            words[w] |= rows.MaskOf(w);
        if (meets_run)
            run_taken_[static_cast<std::size_t>(column)] = 1;
    }
    return box;
}

std::vector<std::optional<QRectF>> PlaceEventLabels(const std::vector<EventLabel>& labels,
                                                    const QRectF& strip) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The most extreme first; of equals, the earlier.
    std::stable_sort(order.begin(), order.end(), [&labels](std::size_t a, std::size_t b) {
        return labels[a].Rank > labels[b].Rank;
    });
    std::vector<std::optional<QRectF>> placed(labels.size());
    EventLabelPlacer placer(strip);
    for (std::size_t i : order)
        placed[i] = placer.Place(labels[i]);
    return placed;
}

} // namespace senvora
