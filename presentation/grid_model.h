#pragma once
// The spreadsheet grid as plain data: its header, the column-group switches, the fill of the
// visible rows from the scroll position, and the scroll step that also moves the time window.
// A fill only reads the records from the scroll position on, as many as fit, so its cost does
// not depend on the size of the data set.

#include "model/configuration.h"
#include "model/records.h"
#include "presentation/grid_cells.h"
#include "presentation/row_formats.h"

#include <QString>
#include <array>

namespace senvora {

constexpr int kDurationWidth = 100;
constexpr int kGroupWidth = 80;

// The boxes above the grid: Duration, then the five column groups.
enum GridBox { kBoxDuration, kBoxPhase1, kBoxPhase2, kBoxPhase3, kBoxNeutral, kBoxTotal };
constexpr int kGridBoxes = 6;

struct GridBoxState {
    QString caption;
    bool checked = true;
    bool enabled = true;
};

struct GridHeader {
    std::array<QString, kGridColumns> titles;
    std::array<int, kGridColumns> widths{};
    std::array<GridBoxState, kGridBoxes> boxes;
};

// Titles, widths and the boxes' captions and states for a data set's wiring and instrument.
// Widths already follow the boxes (a box left unchecked hides its columns).
GridHeader BuildGridHeader(const Configuration& config, const Words& words);

// The columns a box switches and the width each gets: its width when checked, else 0.
struct ColumnSpan {
    int first = 0;
    int count = 0;
    int width = 0;
};
ColumnSpan ColumnsOfBox(GridBox box, bool checked);

// Fills the grid rows from record `first` on, for a grid that shows `visibleRows` data rows
// completely. Row 0 (the header) is left alone; rows under the listing up to the one below
// the last fully visible row are emptied.
void FillGridRows(const RecordList& records, int first, int visibleRows, const RowContext& context,
                  GridCells& cells);

// The outcome of a request to start the listing at another record.
struct GridScroll {
    bool moved = false; // false: nothing changes, neither position nor time window
    int position = 0;   // the scroll bar's new position, clamped to its range
    double windowStart = 0;
    double windowEnd = 0;
};

// requested: the index asked for; position and maximum: the scroll bar's (minimum 0).
GridScroll ScrollGrid(const RecordList& records, int requested, int position, int maximum,
                      int visibleRows, double windowStart, double windowWidth);

} // namespace senvora
