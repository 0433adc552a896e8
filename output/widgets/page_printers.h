#pragma once
// The printers of a data window's pages: each draws one page of an open print job (see
// output/widgets/print_page.h) with the page frame and header, from what the window shows. None
// begins, ends or restarts the job; only the summary starts a page of its own, when its notes
// and counts run past the frame's bottom. The chart printers show the hour-glass while they run.

#include "model/records.h"
#include "output/widgets/print_page.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

class QCustomPlot;

namespace senvora {

class GraficosPanel;

// What the summary page prints besides the counts, read from the window's summary page.
struct SummaryPrint {
    QString LocationLabel; // "Recording location: "
    QString Location;
    QString ClientLabel; // "Client:"
    QString Client;
    QString NotesLabel; // "Notes:"
    QStringList Notes;  // the memo's lines
    // The summary grid's column 0, rows 0..14 (the lines' titles), and its column 1, row 2
    // (the recording interval).
    QStringList GridTitles;
    QString RecordingInterval;
    // A data set that keeps two channels' settings in the grid's columns 2 and 3 (rows 0..5).
    bool ChannelSettings = false;
    std::array<std::pair<QString, QString>, 6> ChannelLines;
};

// The title of a chart page: its caption, ". " and the range of the visible time window.
QString ChartPageTitle(const QString& page_caption, DateTime start, DateTime end,
                       const PrintWords& words, const QLocale& locale = {});

// The summary of the records between the two times (portrait page).
void PrintSummaryPage(PrintJob& job, const SummaryPrint& summary, const RecordList& records,
                      DateTime from, DateTime to, const QString& file_name);

// The panel's strips that exist and are shown, one below the other; the header alone when
// there is none.
void PrintGraphPanel(PrintJob& job, const GraficosPanel& panel, const QString& title,
                     const QString& file_name);
// The same for the Frequency/Unbalance panel's first two strips.
void PrintFrequencyPage(PrintJob& job, const GraficosPanel& panel, const QString& title,
                        const QString& file_name);

// figures: the statistics page's visible figures in their order (mean, deviation, percentiles,
// ranges); the mean's and deviation's Greek letters are printed in the ordinary font.
void PrintStatisticsPage(PrintJob& job, const QStringList& figures, QCustomPlot& histogram,
                         const QString& title, const QString& file_name);
// The dips chart is printed on white and is left with the system's menu colour.
void PrintDipsSwellsPage(PrintJob& job, QCustomPlot& dips, const QString& title,
                         const QString& file_name);
void PrintFastVoltageChangesPage(PrintJob& job, QCustomPlot& chart, const QString& title,
                                 const QString& file_name);
void PrintTransientPage(PrintJob& job, QCustomPlot& chart, const QString& file_name);
// The screen over the middle half of the page; the header alone without a screen.
void PrintScreenPage(PrintJob& job, const QImage& screen, const QString& title,
                     const QString& file_name);

} // namespace senvora
