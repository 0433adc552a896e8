#pragma once
// The texts of the spreadsheet grid: a fixed number of rows of 18 cells, row 0 the header.
// Writes outside the grid are dropped, so a record whose channel points past the last column,
// or a second row past the last grid row, simply does not appear.

#include <QString>
#include <array>
#include <vector>

namespace senvora {

constexpr int kGridRows = 60;    // the header row included
constexpr int kGridColumns = 18; // Date, Function, Duration, five groups of Min Avg Max

class GridCells {
public:
    explicit GridCells(int rows = kGridRows) : rows_(rows > 0 ? rows : 0) {}

    int RowCount() const { return static_cast<int>(rows_.size()); }
    bool HasRow(int row) const { return row >= 0 && row < RowCount(); }

    const QString& Cell(int row, int column) const {
        static const QString empty;
        if (!HasRow(row) || column < 0 || column >= kGridColumns)
            return empty;
        return rows_[row][column];
    }
    void Set(int row, int column, const QString& text) {
        if (HasRow(row) && column >= 0 && column < kGridColumns)
            rows_[row][column] = text;
    }
    void ClearRow(int row) {
        if (HasRow(row))
            rows_[row].fill(QString());
    }

private:
    std::vector<std::array<QString, kGridColumns>> rows_;
};

} // namespace senvora
