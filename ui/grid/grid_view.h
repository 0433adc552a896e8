#pragma once
// The spreadsheet grid on screen: the words and the data window's state the grid model reads,
// the cells copied into the table widget, and columns 0 and 1 kept in place while the grid
// scrolls sideways.

#include "presentation/grid_cells.h"
#include "presentation/row_formats.h"

class QTableWidget;

namespace senvora {

class TVP;
class TVen1;

// Data rows the table shows completely.
int FullyVisibleRows(const QTableWidget& grid);

// Rows 1 on of the cells into the table's rows 0 on (the table's header is row 0 of the cells).
void ShowGridCells(QTableWidget& grid, const GridCells& cells);

// Lays a second view over the table's first two columns that shows them whatever the sideways
// scroll; it shares the table's model and selection. Does nothing when already done.
void FreezeFirstColumns(QTableWidget& grid);

// Sends the grid's keys and wheel to the data window's handlers (once per window).
void InstallGridInput(TVen1& window);

} // namespace senvora
