// The main window's commands that bring a data set in or take one out: download and its two
// hand-overs, Open, Save As, Copy, Print, the report, the printer setup and the KQ6480 settings
// (the exports are in ui/main_window/export_commands.cpp). Services that later parts of the program
// provide (the download conversation, the 718, 6290 and 91x decoders) are
// reached through named calls below that say so while they are missing.

#include "charts/widgets/chart_picture.h"
#include "decoders/91x/log_file_91x.h"
#include "decoders/91x/screen_bitmap_91x.h"
#include "link/widgets/download_dialog.h"
#include "link/widgets/settings6480_dialog.h"
#include "model/data_file.h"
#include "output/report_plan.h"
#include "output/widgets/page_printers.h"
#include "output/widgets/print_page.h"
#include "output/widgets/report_print.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "platform/widgets/wait_cursor.h"
#include "presentation/data_file_messages.h"
#include "presentation/download_handover.h"
#include "presentation/file_kinds.h"
#include "presentation/print_plans.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/report_source.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/main_window/instrument_decoding.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"
#include "ui/main_window/open_progress.h"
#include "ui/main_window/work_progress.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QToolButton>
#include <qcustomplot.h>

#include <memory>
#include <optional>

namespace senvora {

namespace {

// Caption of every message box this file shows, and of the error prompt in SaveDataSetAs.
const char* const kCaption = "Senvora";

// ---- Dialog seams -----------------------------------------------------------------------

CommandDialogs& DefaultDialogs() {
    // Built once, on the first call. The three lambdas fill, in order, the seam that runs a modal
    // dialog and returns its result code, the printer chooser (true only when the user accepts),
    // and the page setup, whose outcome is not reported.
    static CommandDialogs dialogs{
        [](QDialog& dialog) { return dialog.exec(); },
        [](QPrinter& printer) {
            // Parented to whichever window is active, so the print dialog opens over the window
            // the user is working in.
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            return dialog.exec() == QDialog::Accepted;
        },
        [](QPrinter& printer) {
            QPageSetupDialog dialog(&printer, QApplication::activeWindow());
            dialog.exec();
        },
    };
    return dialogs;
}

// When set, CurrentCommandDialogs hands out these dialogs instead of the defaults. The pointer is
// only stored, never owned. Installing nullptr brings the defaults back.
CommandDialogs* g_installedDialogs = nullptr;
// True only while a PrintingScope lives. PrinterIsPrinting reads it to refuse a second print job,
// and CheckCanalClick reads it to ignore channel changes during printing.
bool g_printing = false;

// Marks the printer busy for the length of one print job.
class PrintingScope {
public:
    // The destructor clears the flag however the scope is left, including by an exception out of a
    // page printer. The class cannot be copied, so no copy can clear the flag while the job still
    // runs.
    PrintingScope() { g_printing = true; }
    ~PrintingScope() { g_printing = false; }
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;
};

// ---- Services still to come ----------------------------------------------------------

// The 91x log reader and, for a download, its screen reader (no screen file on Open). A log
// that cannot be read has said why and opens no window; a missing screen picture has said so
// and the window opens without it.
bool Read91xFiles(const QString& dataFile, const QString& screenFile, DataSet& data) {
    {
        // The wait cursor covers only the log read. It is gone before the screen reader runs.
        WaitCursor busy;
        // A count of zero is the only failure here. Any other count goes on with the records and
        // header the reader filled.
        if (decoders::ReadLogFile91x(dataFile, data.Records, data.Header) == 0)
            return false;
    }
    // An empty screen name is the Open path. The screen reader's result is not checked, so a
    // missing picture never stops the window.
    if (!screenFile.isEmpty())
        decoders::LoadScreenBitmap91x(screenFile, data.Screens);
    return true;
}

// The chart panel's picture of its shown strips.
void CopyPanelCharts(TVen1& window, int panel) {
    // plan.panel comes from CopyPlanForPage and picks which chart panel copies its shown strips.
    window.Panels[static_cast<std::size_t>(panel)].CopyChartsAsMetafile();
}

// ---- Helpers ---------------------------------------------------------------------------

// What became of a cancelled job: a file is never written, while a printer that cannot abort
// may already hold the pages drawn before the cancel.
void SayPrintingCancelled(bool withdrawn) {
    // withdrawn selects the first message: the job was taken back before anything reached the
    // printer.
    ShowMessage(withdrawn
                    ? Translate("Printing was cancelled: nothing was printed.")
                    : Translate("Printing was cancelled: the printer may still print the pages "
                                "prepared before that."),
                kCaption);
}

// Sets both the window's flag and the main window's zoom controls, so the two agree.
void EnableZoomIn(TVP& mainWindow, TVen1& window) {
    window.ZoomInAllowed = 1;
    mainWindow.SetZoomInControls(true);
}

// Only these three pages have one chart. For every other page this returns nullptr, and the
// callers then copy or save nothing.
QCustomPlot* SingleChartOfPage(TVen1& window, int page) {
    switch (page) {
    case kPageStatistics:
        return window.Histograma;
    case kPageDips:
        return window.GrDips;
    case kPageTransients:
        return window.GrTrans;
    default:
        return nullptr;
    }
}

// The current screen over the middle half of the page, under the page's header; the header
// alone when the window has no screen to show.
void PrintScreenPage(TVen1& window, PrintJob& job) {
    // Stays a null image when the cursor points at no bitmap or the bytes do not load as BMP. That
    // null image is what makes the printed page carry only the header.
    QImage image;
    const int index = window.Cursors.BitmapIndex;
    // A negative index, for example -1, means no screen is selected.
    if (index >= 0 && static_cast<std::size_t>(index) < window.Bitmaps.size()) {
        const std::vector<std::uint8_t>& data = window.Bitmaps[index]->Data;
        image.loadFromData(data.data(), static_cast<int>(data.size()), "BMP");
    }
    const QTabWidget* pages = window.HojaPestanyas;
    // The title joins the current tab's text with the window's shown time range, written in the
    // job's words and locale.
    const QString title = ChartPageTitle(pages->tabText(pages->currentIndex()), window.WindowStart,
                                         window.WindowEnd, job.Words(), job.Locale());
    // Calls the PrintScreenPage overload that takes the job first, not this function.
    PrintScreenPage(job, image, title, window.windowTitle());
}

// The summary covers the records; a data set of screens alone, its screens.
std::pair<DateTime, DateTime> SummaryRange(const TVen1& window) {
    // For example, records stored from 10:00 to 12:00 give the range 10:00 to 12:00, read off the
    // first and last stored records.
    if (!window.Records.empty())
        return {window.Records.front()->Time, window.Records.back()->Time};
    if (!window.Bitmaps.empty())
        return {window.Bitmaps.front()->Time, window.Bitmaps.back()->Time};
    // With neither records nor screens, the summary uses the window's shown range.
    return {window.WindowStart, window.WindowEnd};
}

// Draws the page the plan names on the open job.
void PrintPageOnJob(TVen1& window, TDlgInforme& printers, PrintJob& job, const PrintPlan& plan) {
    // The page printers draw on whatever job Job points to. It is set only for this one page and
    // cleared afterwards, so no later call draws on a job that is already gone.
    printers.Job = &job;
    switch (plan.printer) {
    case PagePrinter::Summary: {
        const auto [from, to] = SummaryRange(window);
        printers.PrintSummaryPage(from, to);
        break;
    }
    case PagePrinter::GraphPanel:
        // plan.panel picks the chart panel for this page.
        printers.PrintGraphPanel(window.Panels[static_cast<std::size_t>(plan.panel)]);
        break;
    case PagePrinter::Statistics:
        printers.PrintStatisticsPage();
        break;
    case PagePrinter::DipsSwells:
        printers.PrintDipsSwellsPage();
        break;
    case PagePrinter::Transient:
        printers.PrintTransientPage();
        break;
    case PagePrinter::Frequency:
        printers.PrintFrequencyPage();
        break;
    case PagePrinter::FastVoltageChanges:
        printers.PrintFastVoltageChangesPage();
        break;
    case PagePrinter::Screen:
        PrintScreenPage(window, job);
        break;
    case PagePrinter::Spreadsheet:
        printers.PrintSpreadsheet();
        break;
    // FilePrintClick returns before reaching here when the plan is None. This case covers any
    // other caller.
    case PagePrinter::None:
        break;
    }
    printers.Job = nullptr;
}

} // namespace

CommandDialogs& CurrentCommandDialogs() {
    // Installed dialogs win over the defaults.
    return g_installedDialogs != nullptr ? *g_installedDialogs : DefaultDialogs();
}

void InstallCommandDialogs(CommandDialogs* dialogs) {
    g_installedDialogs = dialogs;
}

QPrinter& SharedPrinter() {
    // One high-resolution printer for the whole program. Print Setup, Print and the report all use
    // it, so choices made in one carry over to the others.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool PrinterIsPrinting() {
    return g_printing;
}

bool CloseDataWindow(TVen1* window) {
    // No window counts as closed.
    if (window == nullptr)
        return true;
    // A data window inside the MDI area is closed through its frame. The window can refuse the
    // close, and this then returns false.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return frame->close();
    // A window without an MDI frame closes directly.
    return window->close();
}

bool SaveDataSetAs(TVen1& window, const QString& name) {
    // A name that the data-file check rejects fails here without any message.
    if (!IsDataFileName(name))
        return false;
    window.MemoExit(); // notes typed and not yet taken into the header
    QString reason;
    // Any status other than Saved is a failure, and reason then says why.
    if (WriteRecording(name, window.Records, window.Bitmaps, window.Config, &reason) !=
        SaveStatus::Saved) {
        // The data set keeps its name and stays unsaved, so closing it still asks.
        CurrentPrompts().Message(Translate("Cannot save file ") + name + u'\n' + reason, kCaption,
                                 PromptIcon::Error, {PromptButton::Ok});
        return false;
    }
    // Only a successful write clears Modified and gives the window the new name.
    window.Modified = 0;
    window.setWindowTitle(name);
    return true;
}

ExportBoxes PrepareExportDialog(const TVP* mainWindow) {
    // With no main window or no active data window, the result is default, empty boxes.
    const TVen1* window = mainWindow != nullptr ? mainWindow->ActiveDataWindow() : nullptr;
    if (window == nullptr)
        return {};
    return PrepareExportBoxes(window->TypeCounts, window->Config.Tipo);
}

void TVP::ConnectFileCommands() {
    // Each command is wrapped in Guarded once. The same wrapper serves both the menu item and the
    // toolbar button, so the two behave alike. Either of them may be null and is then skipped.
    const auto bind = [this](QAction* item, QToolButton* button, void (TVP::*command)()) {
        const auto run = Guarded([this, command] { (this->*command)(); });
        if (item != nullptr)
            connect(item, &QAction::triggered, this, run);
        if (button != nullptr)
            connect(button, &QToolButton::clicked, this, run);
    };
    bind(FileDown, BotonDownload2, &TVP::FileDownClick);
    bind(FileOpen, BotonLoad, &TVP::FileOpenClick);
    bind(FileSaveas, BotonGrabar, &TVP::FileSaveasClick);
    bind(EditCopy, nullptr, &TVP::EditCopyClick);
    bind(FileExport, BotonExportar, &TVP::BotonExportarClick);
    // The menu item ExportTransient1 runs ExportTransient3Click.
    bind(ExportTransient1, nullptr, &TVP::ExportTransient3Click);
    bind(FilePrint, BotonImprimir, &TVP::FilePrintClick);
    bind(PrintReport, nullptr, &TVP::imprime_informe);
    bind(FilePrintSetup, nullptr, &TVP::FilePrintSetupClick);
    // The 6480 settings have a toolbar button but no menu item.
    bind(nullptr, ButtonSettings6480, &TVP::ButtonSettings6480Click);
}

void TVP::FileDownClick() {
    // A download already running keeps the port; a second one would share it.
    if (DialDescarga == nullptr || DialDescarga->IsBusy())
        return;
    // The dialog opens without its modem, phone-number and Cancel controls. It then asks the
    // instrument to identify itself.
    DialDescarga->InicModem->hide();
    DialDescarga->NumeroTelefono->hide();
    DialDescarga->Cancelar->hide();
    DialDescarga->show();
    DialDescarga->IdentificaEquipo();
}

bool TVP::OpenDownloadedData(Configuration header) {
    // The window exists before decoding, because decoding writes into window->Data.
    TVen1* window = TVen1::CreateInArea(MdiArea);
    // The header is taken by value and moved in, so the caller's copy is left untouched.
    window->Config.Assign(std::move(header));
    // The number is used up even when decoding fails below.
    ++DataSetCount;
    // For example, a count of 2 becomes 3, and the window's caption carries 3.
    window->setWindowTitle(RecordedDataCaption(DataSetCount));

    const DecodeOutcome outcome = DecodeDownloadedImage(window->Data, RawDownload, ClockOffset,
                                                        DecodeRecordStream, DecodeInstrumentImage);
    if (!outcome.message.isEmpty())
        ShowMessage(outcome.message, kCaption);
    switch (outcome.result) {
    case HandOverDecode::Decoded:
        // A decoded download is shown and marked modified, so closing it asks to save.
        window->ShowDataSet();
        window->Modified = 1;
        break;
    // The window stays open, unshown and unmodified. The data commands are still turned on, and
    // the call reports success.
    case HandOverDecode::NotDecoded:
        break;
    case HandOverDecode::NothingDecoded:
    case HandOverDecode::Failed:
        // Not modified yet, so it closes without asking and takes what was decoded with it.
        CloseDataWindow(window);
        return false;
    }
    // Reached only for Decoded and NotDecoded.
    EnableDataCommands(true);
    RefreshActiveChild();
    return true;
}

void TVP::OpenDatFilePair(const QString& dataFile, const QString& screenFile,
                          const QString& caption) {
    DataSet loaded;
    // The files are read into a local set first, so a failed read leaves no empty window behind.
    if (!Read91xFiles(dataFile, screenFile, loaded))
        return;
    TVen1* window = TVen1::CreateInArea(MdiArea);
    window->Data = std::move(loaded);
    EnableZoomIn(*this, *window);
    // With no caption given, the data file's name becomes the title.
    window->setWindowTitle(caption.isEmpty() ? dataFile : caption);
    EnableDataCommands(true);
    // Unlike a file opened from disk, a download opened from a file pair counts as unsaved.
    window->Modified = 1;
    window->ShowDataSet();
}

void TVP::FileOpenClick() {
    const std::optional<QString> chosen = CurrentPrompts().OpenFile(OpenDialog1);
    // nullopt means the user cancelled the dialog.
    if (!chosen)
        return;
    // The next Open starts in the folder just used.
    OpenDialog1.folder = QFileInfo(*chosen).absolutePath();
    // The result is not checked. A file of unknown kind opens nothing and shows no message.
    OpenFileInNewWindow(*this, *chosen, OpenKindOf(*chosen));
}

bool OpenFileInNewWindow(TVP& mainWindow, const QString& name, FileKind kind) {
    if (kind == FileKind::Unknown)
        return false;
    DataSet loaded;
    OpenProgress progress(&mainWindow, name);
    if (kind == FileKind::Log91x) {
        if (!Read91xFiles(name, QString(), loaded))
            return false;
    } else {
        // Stays CannotOpen if the read callback never runs, so the status message reports that the
        // file could not be opened.
        DataFileStatus status = DataFileStatus::CannotOpen;
        progress.Read([&] { status = ReadRecording(name, loaded); });
        // For any status other than Opened, the progress display is finished before a message can
        // appear.
        if (status != DataFileStatus::Opened)
            progress.Finish();
        // May be empty for statuses that need no message.
        const QString message = DataFileStatusMessage(status, name);
        if (!message.isEmpty())
            ShowMessage(message, kCaption);
        // A file that gave nothing opens no window.
        if (!DataFileHasData(status))
            return false;
    }

    // A window is only created once there is data that opens one.
    TVen1* window = TVen1::CreateInArea(mainWindow.MdiArea);
    window->Data = std::move(loaded);
    window->setWindowTitle(name);
    EnableZoomIn(mainWindow, *window);
    mainWindow.EnableDataCommands(true);
    window->ShowDataSet();
    // The Tools event items follow the events the data set has, not the data commands.
    mainWindow.UpdateEventButtons();
    return true;
}

void TVP::FileSaveasClick() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    // Save As only works on the active data window.
    const std::optional<QString> chosen = CurrentPrompts().SaveFile(SaveDialog1);
    if (!chosen)
        return;
    // The next Save As starts in the folder just used.
    SaveDialog1.folder = QFileInfo(*chosen).absolutePath();
    // The result is not checked. Write failures have already been reported by SaveDataSetAs.
    SaveDataSetAs(*window, *chosen);
}

QByteArray CurrentPageMetafile(TVen1& window) {
    // The current tab's index is the page number that CopyPlanForPage decides on.
    const int page = window.HojaPestanyas->currentIndex();
    const CopyPlan plan = CopyPlanForPage(page);
    // Panel pages give their panel's picture and single-chart pages give that chart's picture.
    // Every other page, including the screen page, gives an empty array.
    if (plan.source == CopySource::PanelCharts)
        return window.Panels[static_cast<std::size_t>(plan.panel)].ChartsMetafile();
    if (plan.source == CopySource::SingleChart)
        if (QCustomPlot* chart = SingleChartOfPage(window, page))
            return ChartsAsMetafile({chart});
    return {};
}

void TVP::EditCopyClick() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    // Uses the same plan as CurrentPageMetafile, so Copy and the chart-saving command agree on
    // what each page holds.
    const int page = window->HojaPestanyas->currentIndex();
    const CopyPlan plan = CopyPlanForPage(page);
    switch (plan.source) {
    case CopySource::Nothing:
        return;
    case CopySource::PanelCharts:
        CopyPanelCharts(*window, plan.panel);
        return;
    case CopySource::SingleChart:
        if (QCustomPlot* chart = SingleChartOfPage(*window, page))
            PutChartsOnClipboard({chart});
        return;
    case CopySource::ScreenPicture: {
        // The pixmap is null when no screen is shown, and the clipboard is then left alone.
        const QPixmap picture = window->BitmapPantalla->pixmap();
        if (!picture.isNull())
            QApplication::clipboard()->setPixmap(picture);
        return;
    }
    }
}

void TVP::FilePrintClick() {
    TVen1* window = ActiveDataWindow();
    // Refuses to start while another job holds the shared printer.
    if (window == nullptr || PrinterIsPrinting())
        return;
    const PrintPlan plan = PrintPlanForPage(window->HojaPestanyas->currentIndex());
    // Pages that have nothing to print never open the printer dialog.
    if (plan.printer == PagePrinter::None || DlgInforme == nullptr)
        return;
    QPrinter& printer = SharedPrinter();
    // A cancelled printer choice returns before the orientation is touched.
    if (!CurrentCommandDialogs().choosePrinter(printer))
        return;
    // The orientation set up by the user is kept and restored after the job. For example, a
    // landscape setup prints a portrait page in portrait and is back to landscape afterwards.
    const QPageLayout::Orientation remembered = printer.pageLayout().orientation();
    printer.setPageOrientation(plan.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setDocName(kPrintJobTitle);
    bool printed = false;
    bool cancelled = false;
    bool withdrawn = false;
    {
        // This block ends before any message is shown, so the job, the progress display and the
        // printing flag are all gone by the time the user sees one.
        PrintingScope printing;
        WorkProgress progress(this, Translate("Printing..."));
        PrintJob job(printer, DlgInforme->Words(*window));
        job.SetProgress(progress.Step());
        // If Begin fails, printed stays false, and the user is told the page could not be printed
        // unless the job was cancelled.
        if (job.Begin()) {
            PrintPageOnJob(*window, *DlgInforme, job, plan);
            printed = job.End();
        }
        cancelled = job.Cancelled();
        withdrawn = job.Withdrawn();
    }
    printer.setPageOrientation(remembered);
    // A cancelled job gets the cancel message rather than the failure message.
    if (cancelled)
        SayPrintingCancelled(withdrawn);
    else if (!printed)
        ShowMessage(Translate("The page could not be printed."), kCaption);
}

void TVP::imprime_informe() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr || DlgInforme == nullptr)
        return;
    // The dialog is filled with this window's records, type counts and interval before it runs as
    // a modal dialog.
    DlgInforme->FormShow(window->Records, window->TypeCounts, window->Config.Interval);
    CurrentCommandDialogs().runModal(*DlgInforme);
}

void PrintActiveWindowReport(TVP& mainWindow, const ReportRequest& request) {
    TVen1* window = mainWindow.ActiveDataWindow();
    if (window == nullptr || DlgInforme == nullptr)
        return;
    // The report is built from measurements; without them no printer is worth choosing.
    const auto sayNothingToPrint = [] {
        ShowMessage(Translate("The data set holds no measurements: there is nothing to print."),
                    kCaption);
    };
    const auto sayEmptyPeriod = [] {
        ShowMessage(Translate("The chosen period holds no records: there is nothing to print."),
                    kCaption);
    };
    // With no measured records, the user is told at once and no printer is chosen.
    const std::optional<RecordSpan> span = MeasuredRecordSpan(window->Records);
    if (!span) {
        sayNothingToPrint();
        return;
    }
    DataWindowReport source(*window, *DlgInforme);
    // The requested choice is turned into a range inside the measured span. A range with no
    // records stops here, before the printer dialog.
    if (!ReportRangeHoldsRecords(source.Index(), ComputeReportRange(request.Choice, *span))) {
        sayEmptyPeriod();
        return;
    }
    ReportOutcome outcome = ReportOutcome::Printed;
    bool withdrawn = false;
    {
        // The wait cursor also covers the printer dialog and the whole report.
        const WaitCursor busy;
        QPrinter& printer = SharedPrinter();
        // A busy printer or a cancelled choice returns without any message.
        if (PrinterIsPrinting() || !CurrentCommandDialogs().choosePrinter(printer))
            return;
        PrintingScope printing;
        // Over the report dialog, which stays on top while it prints.
        WorkProgress progress(DlgInforme, Translate("Printing the report..."));
        PrintJob job(printer, source.Words());
        job.SetProgress(progress.Step());
        // PrintReport can still find no records or an empty period, which the switch below reports
        // with the same messages as the early checks.
        outcome = PrintReport(job, source, request);
        withdrawn = job.Withdrawn();
    }
    switch (outcome) {
    case ReportOutcome::Printed:
        return;
    case ReportOutcome::NoRecords:
        sayNothingToPrint();
        return;
    case ReportOutcome::EmptyPeriod:
        sayEmptyPeriod();
        return;
    case ReportOutcome::Cancelled:
        SayPrintingCancelled(withdrawn);
        return;
    case ReportOutcome::CouldNotBegin:
        ShowMessage(Translate("The report could not be printed: the printer did not accept it."),
                    kCaption);
        return;
    case ReportOutcome::Failed:
        ShowMessage(Translate("Printing the report failed; it may be incomplete."), kCaption);
        return;
    }
}

void TVP::FilePrintSetupClick() {
    // Changes made here stay on the shared printer for the next page and the next report.
    CurrentCommandDialogs().setUpPrinter(SharedPrinter());
}

void TVP::ButtonSettings6480Click() {
    // The settings stay closed while a download is busy.
    if (DialDescarga != nullptr && DialDescarga->IsBusy())
        return;
    if (DlgSettings6480 != nullptr)
        CurrentCommandDialogs().runModal(*DlgSettings6480);
}

} // namespace senvora
