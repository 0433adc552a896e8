#include "presentation/tile_places.h"

#include <algorithm>
#include <cmath>

namespace senvora {

namespace {

// The place of the k-th of `depth` windows that share `cell`: the first at its top left, the
// last at its bottom right, each as large as the steps leave room for but never below `least`.
QRect StackPlace(const QRect& cell, int depth, int k, int step, QSize least) {
    const int spread = (depth - 1) * step;
    const QSize size = (cell.size() - QSize(spread, spread)).expandedTo(least);
    const auto step_along = [&](int room) {
        return depth > 1 ? std::clamp(room / (depth - 1), 0, step) : 0;
    };
    const QPoint offset(k * step_along(cell.width() - size.width()),
                        k * step_along(cell.height() - size.height()));
    return {cell.topLeft() + offset, size};
}

} // namespace

std::vector<QRect> TilePlaces(QSize area, int count, QSize least, int step) {
    std::vector<QRect> places;
    if (count <= 0)
        return places;
    least = least.expandedTo({1, 1});
    // A square-ish grid, as few columns and rows as the least size asks; when the rows that fit
    // are too few, as many columns as fit.
    const int columns_fit = std::max(area.width() / least.width(), 1);
    const int rows_fit = std::max(area.height() / least.height(), 1);
    int columns = std::min(static_cast<int>(std::ceil(std::sqrt(count))), columns_fit);
    int rows = (count + columns - 1) / columns;
    if (rows > rows_fit) {
        rows = rows_fit;
        columns = std::min((count + rows - 1) / rows, columns_fit);
    }
    const int cells = columns * rows;
    places.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int c = i % cells;
        const int column = c % columns;
        const int row = c / columns;
        const QPoint corner(column * area.width() / columns, row * area.height() / rows);
        const QPoint end((column + 1) * area.width() / columns, (row + 1) * area.height() / rows);
        const int depth = count / cells + (c < count % cells ? 1 : 0);
        places.push_back(
            StackPlace(QRect(corner, end - QPoint(1, 1)), depth, i / cells, step, least));
    }
    return places;
}

} // namespace senvora
