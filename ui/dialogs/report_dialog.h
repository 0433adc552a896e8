#pragma once
// The report dialog: its form and choices (output/widgets/report_dialog.h), the report it prints
// and the page printers File > Print draws with. It is the last form created at start-up; its
// creation opens the data file named on the command line, once every other form exists.

#include "output/widgets/print_page.h"
#include "output/widgets/report_dialog.h"
#include "platform/datetime.h"

#include <QStringList>

namespace senvora {

class GraficosPanel;
class TVP;
class TVen1;

class TDlgInforme : public ReportDialogForm {
    Q_OBJECT
public:
    // arguments: the program's arguments after its name, naming the file to open.
    TDlgInforme(TVP* mainWindow, const QStringList& arguments, QWidget* parent = nullptr);

    // Prints the report of the active data window (ui/main_window) and closes the dialog.
    void BotonInformeOKClick() override;

    // ---- Page printers (ui/dialogs/report_dialog_pages.cpp) ----------------------------------
    // Each draws a page of the active data window on the open job `Job`, which whoever opened
    // the job (File > Print, the report) sets for its length; they do nothing without a job or
    // a data window.
    PrintJob* Job = nullptr;
    // The texts the printed furniture uses for `window`: the dialog's "Filename:" and "Date:"
    // labels and the window's "From  " and " to ", as translated.
    PrintWords Words(const TVen1& window) const;
    void PrintSummaryPage(DateTime from, DateTime to);
    void PrintGraphPanel(const GraficosPanel& panel);
    void PrintStatisticsPage();
    void PrintDipsSwellsPage();
    void PrintFrequencyPage();
    void PrintFastVoltageChangesPage();
    void PrintTransientPage();
    void PrintSpreadsheet();

private:
    // The active data window with a job to print it on; null otherwise.
    TVen1* PrintedWindow() const;
    // The active page's title on a chart printout of `window`.
    QString PageTitle(const TVen1& window) const;

    TVP* main_window_ = nullptr;
};

} // namespace senvora
