// The report dialog's page printers: they read the active data window's page and hand it to
// the printers in output/widgets.

#include "charts/widgets/graficos_panel.h"
#include "model/instrument_codes.h"
#include "output/widgets/page_printers.h"
#include "presentation/pages.h"
#include "presentation/words.h"
#include "ui/data_window/data_window.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/main_window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace senvora {

namespace {

// The summary grid rows read as titles on the summary page.
constexpr int kSummaryLines = 15;
// The summary grid rows read as channel lines, from columns 2 and 3.
constexpr int kChannelLines = 6;

// Gives an empty string for a null grid or an empty cell, so short grids print blanks instead of
// failing.
QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid != nullptr ? grid->item(row, column) : nullptr;
    return item != nullptr ? item->text() : QString();
}

// The printed file name is the data window's title.
QString FileName(const TVen1& window) {
    return window.windowTitle();
}

} // namespace

// Takes the file and date labels from the dialog's hidden labels, and the range words from the
// words for this window.
PrintWords TDlgInforme::Words(const TVen1& window) const {
    const senvora::Words words = WordsFrom(main_window_, &window);
    PrintWords print;
    print.FileNameLabel = CadenaNombreFichero->text();
    print.DateLabel = CadenaFecha->text();
    print.From = words.CadenaDesde;
    print.To = words.CadenaHasta;
    return print;
}

// Returns null when there is no job, the job is inactive or there is no main window; the active
// data window may also be null. Every page printer checks this first, so the methods after it can
// dereference Job.
TVen1* TDlgInforme::PrintedWindow() const {
    if (Job == nullptr || !Job->Active() || main_window_ == nullptr)
        return nullptr;
    return main_window_->ActiveDataWindow();
}

// Builds the title from the current tab's text, the window's time range and the job's words and
// locale. It assumes Job is set, which PrintedWindow has already checked.
QString TDlgInforme::PageTitle(const TVen1& window) const {
    const QTabWidget* pages = window.HojaPestanyas;
    return ChartPageTitle(pages->tabText(pages->currentIndex()), window.WindowStart,
                          window.WindowEnd, Job->Words(), Job->Locale());
}

void TDlgInforme::PrintSummaryPage(DateTime from, DateTime to) {
    TVen1* window = PrintedWindow();
    if (window == nullptr)
        return;
    SummaryPrint summary;
    summary.LocationLabel = window->Lugar->text();
    summary.Location = window->LugarMedida->text();
    summary.ClientLabel = window->EtiquetaCliente->text();
    summary.Client = window->Cliente->text();
    summary.NotesLabel = window->Notas->text();
    const QString notes = window->Memo->toPlainText();
    // Splitting an empty string would give one empty line, so an empty memo leaves Notes empty
    // instead.
    if (!notes.isEmpty())
        summary.Notes = notes.split(QLatin1Char('\n'));
    for (int r = 0; r < kSummaryLines; ++r)
        summary.GridTitles << Cell(window->RejillaSumario, r, 0);
    // The recording interval is read from column 1 of summary row 2.
    summary.RecordingInterval = Cell(window->RejillaSumario, 2, 1);
    // Per-channel settings are printed only for windows of the kTorvikH instrument type.
    summary.ChannelSettings = window->Config.Tipo == instrument::kTorvikH;
    for (int r = 0; r < kChannelLines; ++r)
        summary.ChannelLines[static_cast<std::size_t>(r)] = {Cell(window->RejillaSumario, r, 2),
                                                             Cell(window->RejillaSumario, r, 3)};
    senvora::PrintSummaryPage(*Job, summary, window->Records, from, to, FileName(*window));
}

void TDlgInforme::PrintGraphPanel(const GraficosPanel& panel) {
    if (TVen1* window = PrintedWindow())
        senvora::PrintGraphPanel(*Job, panel, PageTitle(*window), FileName(*window));
}

void TDlgInforme::PrintFrequencyPage() {
    if (TVen1* window = PrintedWindow())
        senvora::PrintFrequencyPage(
            *Job, window->Panels[static_cast<std::size_t>(PanelOfPage(kPageFrequency))],
            PageTitle(*window), FileName(*window));
}

void TDlgInforme::PrintStatisticsPage() {
    TVen1* window = PrintedWindow();
    // The statistics page needs a histogram, so a window without one prints nothing.
    if (window == nullptr || window->Histograma == nullptr)
        return;
    // Only the figures the page shows: a channel without values hides them.
    QStringList figures;
    for (const QLabel* label : {window->MediaMuestral, window->DesviacionTipica, window->Percentil5,
                                window->Percentil95, window->de85a110, window->de90a110})
        if (label != nullptr && !label->isHidden() && !label->text().isEmpty())
            figures << label->text();
    senvora::PrintStatisticsPage(*Job, figures, *window->Histograma, PageTitle(*window),
                                 FileName(*window));
}

void TDlgInforme::PrintDipsSwellsPage() {
    TVen1* window = PrintedWindow();
    // Each chart page below prints nothing when its chart object is missing.
    if (window != nullptr && window->GrDips != nullptr)
        senvora::PrintDipsSwellsPage(*Job, *window->GrDips, PageTitle(*window), FileName(*window));
}

void TDlgInforme::PrintFastVoltageChangesPage() {
    TVen1* window = PrintedWindow();
    if (window != nullptr && window->GraficoVRT != nullptr)
        senvora::PrintFastVoltageChangesPage(*Job, *window->GraficoVRT, PageTitle(*window),
                                             FileName(*window));
}

void TDlgInforme::PrintTransientPage() {
    TVen1* window = PrintedWindow();
    // The transient page is printed without a page title.
    if (window != nullptr && window->GrTrans != nullptr)
        senvora::PrintTransientPage(*Job, *window->GrTrans, FileName(*window));
}

} // namespace senvora
