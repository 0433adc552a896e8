/*
 * Chooses how an axis's labels avoid running into each other: StaggerRows tries one row, then
 * more, testing each label against the one `rows` places on; LabelStride tries strides 1, 2, 3, 4,
 * 6, 12, then doubles from 24, testing each kept label only against the previous kept one.
 */
#include "charts/axis_label_fit.h"

#include <cstddef>

namespace senvora {

namespace {

bool Clear(const LabelSpan& first, const LabelSpan& next, double gap) {
    return first.Centre + first.Length / 2 + gap <= next.Centre - next.Length / 2;
}

// A negative number also passes when it is a multiple, since -24 % 12 is 0.
bool Shown(long long number, int stride) {
    return number % stride == 0;
}

} // namespace

int StaggerRows(const std::vector<LabelSpan>& spans, double gap, int most_rows) {
    for (int rows = 1; rows <= most_rows; ++rows) {
        bool clear = true;
        const auto step = static_cast<std::size_t>(rows);
        // A single label, or none, fits on one row, as no pair is tested.
        for (std::size_t i = 0; clear && i + step < spans.size(); ++i)
            clear = Clear(spans[i], spans[i + step], gap);
        if (clear)
            return rows;
    }
    return 0;
}

int LabelStride(const std::vector<LabelSpan>& spans, const std::vector<long long>& numbers,
                double gap) {
    // Beyond twelve, doubling: any more labels than pixels are never asked for.
    constexpr int kFirstStrides[] = {1, 2, 3, 4, 6, 12};
    constexpr int kLargest = 1 << 24;
    const auto fits = [&](int stride) {
        const LabelSpan* last = nullptr;
        // Labels past the end of the shorter vector are left out.
        for (std::size_t i = 0; i < spans.size() && i < numbers.size(); ++i) {
            if (!Shown(numbers[i], stride))
                continue;
            if (last != nullptr && !Clear(*last, spans[i], gap))
                return false;
            last = &spans[i];
        }
        return true;
    };
    for (int stride : kFirstStrides)
        if (fits(stride))
            return stride;
    int stride = 24;
    // At 1 << 24 the loop stops and returns that stride whether or not it fits.
    while (stride < kLargest && !fits(stride))
        stride *= 2;
    return stride;
}

} // namespace senvora
