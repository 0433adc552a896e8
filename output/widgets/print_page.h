#pragma once
// The furniture of every printed page and the way a chart reaches paper. Every printout of the
// program (File > Print of a page, the report, the spreadsheet listing) is drawn through these.
//
// - `PrintJob` is one print job on a paged device (a `QPrinter`, or a `QPdfWriter` in tests):
//   `Begin` opens its painter, `NewPage` starts the next page, `End` closes the job; each says
//   whether it worked, and `Failed` stays true after any of them failed, so a caller can say so
//   and never report as printed what was not. The job numbers its pages from 1 itself (the
//   number printed in the header), holds the date printed as today's (settable for tests, see
//   `SetPrintTodayForTests`), the page size in device units, and the texts of the header.
//   Its painter starts with the family of "Arial" (`PrintFontFamily`) at size 9.
//   A job to a file writes a temporary file that takes the file's place when the job ends well
//   (output/widgets/print_file.h). A long printout reports its progress through `Step`; once a
//   step is answered "stop" the job is cancelled: `End` withdraws it (a file is not written, a
//   printer's job is aborted where the printer allows it) and returns false.
// - `PrintPageHeader(job, title, file name)` prints on the current page the header block at the
//   top right (date, page number and file name in three framed boxes, 5-point labels over
//   9-point values), the title centred at 6 % of the height and the frame at 2 % / 98 % of the
//   page. It returns the y at which content may begin. The painter is left at size 9, with a
//   clear brush and the frame's pen.
// - `GetGraphCellRect(index, columns, rows, W, H)` is cell `index` (row by row) of a grid that
//   fills the page below a band of 12 % of its height. `GraphCell` holds the four edges as
//   printed (Right and Bottom are edges, not the last pixel).
// - `ChartPictureSize(cell)` is the chart picture's logical size for a cell: 1000 wide and
//   trunc(1000 × height / width) high (empty for a cell without area). `PrintChartPicture`
//   lays the chart out as a 1000-pixel-wide picture at 96 dpi and draws it straight onto the
//   job's painter, scaled to the cell; the chart's fonts are used at their pixel sizes at 96
//   dpi for the drawing and given back afterwards, so the chart's proportions on paper are those
//   of the picture. A picture or cell without area draws nothing. `EraseFrameEdges` paints a
//   10-unit white band over the cell's bottom and right edges. `PicturePlotHeight` is the height
//   the chart's plot takes in such a picture.
// - `FinishPageIfFull(job, graphs, file name)`: with 3 graphs on the page prints the page
//   header (empty title), starts a new page and returns 0; otherwise returns `graphs`.
// - `FormatDateRange(from, to, words)`: "From  " date time " to " date time.
// - `TextOut`, `TextWidth`, `TextHeight`: text placed by its top-left corner and measured in
//   the painter's current font on the job's device.
//
// All coordinates are device units of the job's page; fractions are truncated toward zero.

#include "output/progress_step.h"
#include "platform/datetime.h"

#include <QLocale>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QCPPainter;
class QCustomPlot;
class QPagedPaintDevice;
class QPainter;

namespace senvora {

class PrintFile;

// The texts that the furniture prints, translated by the caller (untranslated by default).
struct PrintWords {
    QString FileNameLabel = QStringLiteral("Filename:");
    QString DateLabel = QStringLiteral("Date:");
    QString PagePrefix = QStringLiteral("Page ");
    QString From = QStringLiteral("From  ");
    QString To = QStringLiteral(" to ");
};

// The installed font family that stands for a font name of the printouts: "Arial" is
// Liberation Sans, "Arial Narrow" Liberation Sans Narrow; other names are kept.
QString PrintFontFamily(const QString& name);

// Today's date for every job made from now on (the header's date); nullptr returns to the
// system's clock.
void SetPrintTodayForTests(const DateTime* today);

class PrintJob {
public:
    // The device is not owned and must outlive the job. Nothing is drawn before Begin.
    explicit PrintJob(QPagedPaintDevice& device, PrintWords words = {}, QLocale locale = {});
    // Ends a job still open (its result is lost: call End to learn it).
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Opens the painter on the device; false when the device refuses.
    bool Begin();
    // The next page; false (and Failed) when the device cannot start it.
    bool NewPage();
    // Closes the job; false (and Failed) when the device reports a failure, and false when the
    // job was cancelled.
    bool End();

    bool Active() const;
    bool Failed() const { return failed_; }

    // Whoever hears how far a long printout has come; none by default.
    void SetProgress(ProgressStep step) { progress_ = std::move(step); }
    // `done` of `total`; false once the job is cancelled, and the printer then stops drawing.
    bool Step(std::int64_t done, std::int64_t total);
    bool Cancelled() const { return cancelled_; }
    // After End of a cancelled job: nothing of it is printed. False when a printer took pages
    // that it could not take back.
    bool Withdrawn() const { return withdrawn_; }

    // The painter of the open job (a chart painter, so charts draw on it as well).
    QPainter& Painter();
    QCPPainter& ChartPainter();

    int PageWidth() const;
    int PageHeight() const;
    // Device units in a millimetre of paper, down the page.
    double UnitsPerMillimetre() const;
    // 1 on the first page, one more after each NewPage.
    int PageNumber() const { return page_; }
    DateTime Today() const { return today_; }
    const PrintWords& Words() const { return words_; }
    const QLocale& Locale() const { return locale_; }

private:
    QPagedPaintDevice& device_;
    std::unique_ptr<PrintFile> file_;
    std::unique_ptr<QCPPainter> painter_;
    PrintWords words_;
    QLocale locale_;
    DateTime today_ = 0;
    int page_ = 1;
    bool failed_ = false;
    ProgressStep progress_;
    bool cancelled_ = false;
    bool withdrawn_ = false;
};

// One cell of a page's grid, or any rectangle a picture is drawn into.
struct GraphCell {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect Rect() const { return QRect(Left, Top, Width(), Height()); }
    bool operator==(const GraphCell&) const = default;
};

int PrintPageHeader(PrintJob& job, const QString& title, const QString& file_name);

GraphCell GetGraphCellRect(int index, int columns, int rows, int page_width, int page_height);

QSize ChartPictureSize(const GraphCell& cell);
// Draws the chart as a picture of `picture` size stretched into the cell; the painter's state is
// saved and restored around it.
void PrintChartPicture(PrintJob& job, QCustomPlot& chart, const GraphCell& cell, QSize picture);
// The usual case: the picture sized from the cell itself.
void PrintChartPicture(PrintJob& job, QCustomPlot& chart, const GraphCell& cell);
// The height of the chart's plotting rectangle when it is laid out as `picture`, in the
// picture's pixels, as PrintChartPicture would draw it.
int PicturePlotHeight(QCustomPlot& chart, QSize picture);
void EraseFrameEdges(QPainter& painter, const GraphCell& cell);

int FinishPageIfFull(PrintJob& job, int graphs_on_page, const QString& file_name);

QString FormatDateRange(DateTime from, DateTime to, const PrintWords& words,
                        const QLocale& locale = {});

void TextOut(QPainter& painter, int x, int y, const QString& text);
int TextWidth(const QPainter& painter, const QString& text);
int TextHeight(const QPainter& painter);
// The painter's font at another point size (the family kept).
void SetFontSize(QPainter& painter, int points);

} // namespace senvora
