#pragma once
// The spreadsheet page on paper: the listing of the visible time window, a page at a time, each
// under the page frame and the grid's column titles. It draws on a job its caller opened and
// ends; a page the device cannot start stops the listing, and so does a cancel of the job (its
// progress is stepped once a page).

#include "output/spreadsheet_listing.h"

#include <QString>

#include <array>

namespace senvora {

class PrintJob;

// `caption`: the data window's caption, printed as the file name of every page. False when a
// new page failed (the job has failed then) or the job was cancelled; nothing more is drawn
// after it.
bool PrintSpreadsheet(PrintJob& job, const SpreadsheetSource& source, const Words& words,
                      const std::array<QString, kListingColumns>& titles, const QString& caption);

} // namespace senvora
