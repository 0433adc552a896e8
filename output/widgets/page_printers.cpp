/*
 * Draws the printed pages onto a PrintJob's painter: the summary, the chart panels, statistics,
 * dips and swells, fast voltage changes, transients and screen captures. Each page function first
 * draws the page header through PrintPageHeader and lays out below it, mostly in fractions of the
 * job's page width and height. Chart pages place QCustomPlot pictures in GraphCell boxes and erase
 * the frame edges after drawing. Only the summary page can run onto further pages, through
 * SummaryLines, which starts a new page with a header when the next line would cross its bottom
 * limit.
 */
#include "output/widgets/page_printers.h"

#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/strip_legend.h"
#include "output/summary_counts.h"
#include "platform/format.h"
#include "platform/widgets/wait_cursor.h"
#include "presentation/print_plans.h"

#include <QApplication>
#include <QPainter>
#include <qcustomplot.h>

#include <vector>

namespace senvora {

namespace {

// Positions here are truncated toward zero, never rounded: 0.27 × 1001 = 270.27 becomes 270.
int Trunc(double value) {
    return static_cast<int>(value);
}

// The summary's lines, continued on a new page (with its header) when the next line would
// cross the frame's bottom edge.
class SummaryLines {
public:
    SummaryLines(PrintJob& job, const QString& file_name, int y)
        : job_(job), file_name_(file_name), y_(y),
          bottom_(Trunc(0.98 * job.PageHeight()) - job.PageHeight() / 100) {}

    // Room for one line of the current font at y; false when the job failed.
    bool Room() {
        QPainter& painter = job_.Painter();
        // A line fits while its top plus the current font's height stays within the limit.
        if (y_ + TextHeight(painter) <= bottom_)
            return true;
        // The caller's font is saved and set again after the new header, so continued lines keep
        // their size whatever font the header leaves set.
        const QFont font = painter.font();
        if (!job_.NewPage())
            return false;
        y_ = PrintPageHeader(job_, QString(), file_name_);
        painter.setFont(font);
        return true;
    }

    int& Y() { return y_; }

private:
    PrintJob& job_;
    // Only a reference is held, so the file name passed in must outlive this object.
    const QString& file_name_;
    int y_;
    int bottom_;
};

// A text in lines no wider than `width` in the painter's font: broken between words, and
// inside a word that is wider than a line on its own.
QStringList WrapToWidth(const QPainter& painter, const QString& text, int width) {
    const QFontMetrics metrics = painter.fontMetrics();
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& candidate) {
        return metrics.horizontalAdvance(candidate) <= width;
    };
    // Splitting on single spaces turns doubled spaces into empty words, which come back as extra
    // spaces when joined.
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        // A word that overflows ends the current line; the word then starts a fresh line and is
        // broken character by character only where it is wider than a whole line.
        if (!line.isEmpty())
            lines << line;
        line.clear();
        for (const QChar c : word) {
            // The first character always goes in, so no line comes out empty, even when one
            // character is wider than width.
            if (!line.isEmpty() && !fits(line + c)) {
                lines << line;
                line.clear();
            }
            line += c;
        }
    }
    // The last line is always appended, so an empty text gives one empty line rather than none.
    lines << line;
    return lines;
}

// Leaves the painter at the given size and returns a pitch of 1.2 text heights; a height of 50
// gives 60.
int Step(QPainter& painter, int points) {
    SetFontSize(painter, points);
    return Trunc(1.2 * TextHeight(painter));
}

// The strips of a panel that exist and are shown, in strip order, among the first `strips`.
std::vector<QCustomPlot*> ShownCharts(const GraficosPanel& panel, int strips) {
    std::vector<QCustomPlot*> charts;
    for (int i = 0; i < strips; ++i)
        if (panel.ShownStrip(i))
            charts.push_back(panel.Charts[static_cast<std::size_t>(i)]);
    return charts;
}

// The shown strips fill the page below the header, the first one's legend above its plot.
void PrintStrips(PrintJob& job, const GraficosPanel& panel, int strips, const QString& title,
                 const QString& file_name) {
    WaitCursor busy;
    PrintPageHeader(job, title, file_name);
    const std::vector<QCustomPlot*> charts = ShownCharts(panel, strips);
    const int rows = static_cast<int>(charts.size());
    if (rows == 0)
        return;
    const QSize page(job.PageWidth(), job.PageHeight());
    // A one-row layout with no legend room gives the largest cell; it is used only to measure the
    // legend.
    const QRect whole = PrintedStripCells(1, page, 0).front();
    // The legend's row as the first picture lays it out, in the page's units.
    const QSize picture = ChartPictureSize(GraphCell{0, 0, whole.width(), whole.height()});
    // The legend room measured at the picture's width is scaled to page units by whole.width() /
    // picture.width(). A 40-pixel legend on an 800-pixel picture printed 4000 units wide takes 200
    // units. Multiplying before dividing keeps the integer result from losing precision.
    const int legend = picture.width() > 0 ? LegendRoom(*charts.front(), picture.width()) *
                                                 whole.width() / picture.width()
                                           : 0;
    const std::vector<QRect> cells = PrintedStripCells(rows, page, legend);
    // Stops at whichever is shorter, the strips or the cells returned.
    for (int i = 0; i < rows && i < static_cast<int>(cells.size()); ++i) {
        const QRect& r = cells[static_cast<std::size_t>(i)];
        // QRect's right and bottom are the last pixel inside, so one is added to reach the edge
        // past it.
        const GraphCell cell{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        PrintChartPicture(job, *charts[static_cast<std::size_t>(i)], cell);
        EraseFrameEdges(job.Painter(), cell);
    }
}

// A single chart below the header, its frame edges erased.
void PrintSingleChart(PrintJob& job, QCustomPlot& chart, const GraphCell& cell) {
    PrintChartPicture(job, chart, cell);
    EraseFrameEdges(job.Painter(), cell);
}

// On screen the mean and the deviation are written "m = " and "s = " for a font of Greek
// letters; paper has no such font, so the letters themselves are printed.
QString OrdinaryFontFigure(const QString& figure) {
    // Only the prefix is replaced; the rest of the figure is kept from its fifth character on.
    if (figure.startsWith(QLatin1String("m = ")))
        return QStringLiteral("\u03bc = ") + figure.mid(4);
    if (figure.startsWith(QLatin1String("s = ")))
        return QStringLiteral("\u03c3 = ") + figure.mid(4);
    return figure;
}

} // namespace

QString ChartPageTitle(const QString& page_caption, DateTime start, DateTime end,
                       const PrintWords& words, const QLocale& locale) {
    return page_caption + QStringLiteral(". ") + FormatDateRange(start, end, words, locale);
}

void PrintSummaryPage(PrintJob& job, const SummaryPrint& summary, const RecordList& records,
                      DateTime from, DateTime to, const QString& file_name) {
    QPainter& painter = job.Painter();
    const double w = job.PageWidth();
    const int label_x = Trunc(0.04 * w);
    const int text_x = Trunc(0.27 * w);
    SummaryLines lines(job, file_name, PrintPageHeader(job, QString(), file_name));
    int& y = lines.Y();

    // The texts the user typed run to the frame's right edge, and on in further lines.
    const int text_width = Trunc(0.96 * w) - text_x;
    // step is not const because it is measured again after the notes, where Step also sets the
    // 12-point font back for the count grid.
    int step = Step(painter, 12);
    const int text_step = Step(painter, 11);
    // Writes a label in 12 points and its text wrapped in 11 points. It moves down text_step
    // between wrapped lines and step after the last one. It returns false when a new page could
    // not be started, which ends the whole page.
    const auto pair = [&](const QString& label, const QString& text) {
        SetFontSize(painter, 12);
        if (!lines.Room())
            return false;
        TextOut(painter, label_x, y, label);
        SetFontSize(painter, 11);
        const QStringList wrapped = WrapToWidth(painter, text, text_width);
        for (int i = 0; i < wrapped.size(); ++i) {
            if (i > 0) {
                y += text_step;
                if (!lines.Room())
                    return false;
            }
            TextOut(painter, text_x, y, wrapped[i]);
        }
        y += step;
        return true;
    };
    if (!pair(summary.LocationLabel, summary.Location) ||
        !pair(summary.ClientLabel, summary.Client))
        return;

    SetFontSize(painter, 12);
    if (!lines.Room())
        return;
    TextOut(painter, label_x, y, summary.NotesLabel);
    const int note_step = Step(painter, 11);
    // Notes start on the label's own line, and each wrapped line moves down by the 11-point pitch
    // that Step at the line above left set.
    for (const QString& note : summary.Notes) {
        for (const QString& line : WrapToWidth(painter, note, text_width)) {
            if (!lines.Room())
                return;
            TextOut(painter, text_x, y, line);
            y += note_step;
        }
    }
    step = Step(painter, 12);
    // With no notes, the grid follows directly below the label line; after notes, one 12-point
    // step leaves a gap below the last note.
    y += step;

    const SummaryCounts counts = CountSummary(records, from, to);
    const QLocale& locale = job.Locale();
    const auto stamp = [&locale](DateTime value) {
        return FormatDateTime(QStringLiteral("ddddd tt"), value, locale);
    };
    // The fifteen values pair by index with GridTitles; a missing title prints empty through
    // value().
    const QString values[15] = {
        stamp(counts.First),
        stamp(counts.Last),
        summary.RecordingInterval,
        QString::number(counts.Rms),
        QString::number(counts.Dc),
        QString::number(counts.Frequency),
        QString::number(counts.Harmonics),
        QString::number(counts.Dips),
        QString::number(counts.Swells),
        QString::number(counts.Interruptions),
        QString::number(counts.Transients),
        QString::number(counts.Profiles),
        QString::number(counts.ActiveEnergy),
        QString::number(counts.ReactiveEnergy),
        QString::number(counts.RapidVoltageChanges),
    };
    const int value_x = Trunc(0.48 * w);
    for (int r = 0; r < 15; ++r) {
        if (!lines.Room())
            return;
        TextOut(painter, label_x, y, summary.GridTitles.value(r));
        TextOut(painter, value_x, y, values[r]);
        y += step;
    }
    if (!summary.ChannelSettings)
        return;
    const int setting_x = Trunc(0.29 * w);
    // The step before each line leaves one blank line between the count grid and the first channel
    // line.
    for (const auto& [name, value] : summary.ChannelLines) {
        y += step;
        if (!lines.Room())
            return;
        TextOut(painter, label_x, y, name);
        TextOut(painter, setting_x, y, value);
    }
}

void PrintGraphPanel(PrintJob& job, const GraficosPanel& panel, const QString& title,
                     const QString& file_name) {
    PrintStrips(job, panel, kStrips, title, file_name);
}

void PrintFrequencyPage(PrintJob& job, const GraficosPanel& panel, const QString& title,
                        const QString& file_name) {
    PrintStrips(job, panel, 2, title, file_name);
}

void PrintStatisticsPage(PrintJob& job, const QStringList& figures, QCustomPlot& histogram,
                         const QString& title, const QString& file_name) {
    WaitCursor busy;
    PrintPageHeader(job, title, file_name);
    QPainter& painter = job.Painter();
    const int w = job.PageWidth();
    const int h = job.PageHeight();
    // Figures start three twenty-fifths of the page height down, one twenty-fifth of the width in,
    // each line one text height plus a hundred-twentieth of the height below the last.
    const int m = h / 25;
    const int x = w / 25;
    const int gap = h / 120;
    int y = 3 * m;
    for (const QString& figure : figures) {
        TextOut(painter, x, y, OrdinaryFontFigure(figure));
        y += TextHeight(painter) + gap;
    }
    // The histogram starts right below the last figure, inset a twenty-fifth of the page height on
    // both sides, and is two-thirds of the page height tall; for h = 6000 that is 4000 units.
    GraphCell cell{h / 25, y, w - h / 25, 0};
    cell.Bottom = Trunc(2.0 / 3.0 * h + cell.Top);
    PrintSingleChart(job, histogram, cell);
}

void PrintDipsSwellsPage(PrintJob& job, QCustomPlot& dips, const QString& title,
                         const QString& file_name) {
    WaitCursor busy;
    PrintPageHeader(job, title, file_name);
    const int w = job.PageWidth();
    const int h = job.PageHeight();
    GraphCell cell{h / 25, Trunc(0.2 * h), w - h / 25, 0};
    cell.Bottom = Trunc(2.0 / 3.0 * h + cell.Top);
    // The background is white only for the printed picture. It is then set back to the palette's
    // window colour and replotted through the queue, so the screen chart shows its usual
    // background again.
    dips.setBackground(Qt::white);
    PrintChartPicture(job, dips, cell);
    dips.setBackground(QApplication::palette().color(QPalette::Window));
    dips.replot(QCustomPlot::rpQueuedReplot);
    EraseFrameEdges(job.Painter(), cell);
}

namespace {

void PrintChartBelowHeader(PrintJob& job, QCustomPlot& chart, const QString& title,
                           const QString& file_name) {
    WaitCursor busy;
    const int y0 = PrintPageHeader(job, title, file_name);
    const int w = job.PageWidth();
    const int h = job.PageHeight();
    // The chart's top is 1.1 times the y the header returns, and the chart is five-sixths of the
    // page height tall.
    GraphCell cell{h / 25, Trunc(1.1 * y0), w - h / 25, 0};
    cell.Bottom = Trunc(5.0 / 6.0 * h + cell.Top);
    PrintSingleChart(job, chart, cell);
}

} // namespace

void PrintFastVoltageChangesPage(PrintJob& job, QCustomPlot& chart, const QString& title,
                                 const QString& file_name) {
    PrintChartBelowHeader(job, chart, title, file_name);
}

void PrintTransientPage(PrintJob& job, QCustomPlot& chart, const QString& file_name) {
    PrintChartBelowHeader(job, chart, QString(), file_name);
}

void PrintScreenPage(PrintJob& job, const QImage& screen, const QString& title,
                     const QString& file_name) {
    PrintPageHeader(job, title, file_name);
    // A null image leaves the page with its header only.
    if (screen.isNull())
        return;
    job.Painter().drawImage(ScreenPrintRect(QSize(job.PageWidth(), job.PageHeight())), screen);
}

} // namespace senvora
