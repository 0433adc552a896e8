// The report dialog's spreadsheet printer: it reads the active data window's view and grid titles
// and hands them to the listing in output/widgets.

#include "output/widgets/spreadsheet_print.h"
#include "ui/data_window/data_window.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/main_window/main_window.h"

#include <QTableWidget>

namespace senvora {

void TDlgInforme::PrintSpreadsheet() {
    TVen1* window = PrintedWindow();
    if (window == nullptr)
        return;
    const DataSetView view = window->View();
    std::array<QString, kListingColumns> titles;
    for (int c = 0; c < kListingColumns && c < window->Rejilla->columnCount(); ++c) {
        if (const QTableWidgetItem* item = window->Rejilla->horizontalHeaderItem(c))
            titles[c] = item->text();
    }
    // A page that cannot be started fails the job, which File > Print reports as it ends it.
    senvora::PrintSpreadsheet(*Job, SpreadsheetSourceOf(view), WordsFrom(main_window_, window),
                              titles, window->windowTitle());
}

} // namespace senvora
