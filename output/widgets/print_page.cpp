/*
 * Carries out the page furniture and chart printing declared in print_page.h. A `PrintJob` wraps
 * one `QCPPainter` on the device, and every helper below draws through it, so the pages only
 * appear between `Begin` and `End`. A `PrintFile` made in `Begin` redirects a file printer before
 * painting starts; `End` either commits it or drops it. Charts reach the page through a temporary
 * swap of all their fonts (`PixelFontScope`), and each is undone before the function returns. Page
 * numbers and today's date are fixed per job, the date when the job is constructed.
 */
#include "output/widgets/print_page.h"

#include "charts/widgets/chart_registry.h"
#include "output/widgets/print_file.h"
#include "platform/format.h"

#include <QDate>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <qcustomplot.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace senvora {

namespace {

// Read only by the `PrintJob` constructor, so setting it affects jobs made afterwards, not one
// already made.
std::optional<DateTime> g_today;

// Cuts toward zero, not down: 12.9 gives 12 and -0.5 gives 0.
int Trunc(double value) {
    return static_cast<int>(value);
}

DateTime SystemToday() {
    const QDate today = QDate::currentDate();
    return EncodeDate(today.year(), today.month(), today.day());
}

// A chart laid out as a picture 1000 pixels wide must keep the sizes its fonts have on a 96-dpi
// screen: in points they would be resolved at the printer's resolution and then stretched
// again with the picture. Each font of the chart is swapped for its pixel size while it draws.
class PixelFontScope {
public:
    // Each `Swap` below records its own undo, so every font reached here, on axes, text elements,
    // legends, marked graphs and text items, is given back by the destructor.
    explicit PixelFontScope(QCustomPlot& chart) {
        for (QCPAxisRect* rect : chart.axisRects()) {
            for (QCPAxis* axis : rect->axes()) {
                Swap([axis] { return axis->labelFont(); },
                     [axis](const QFont& f) { axis->setLabelFont(f); });
                Swap([axis] { return axis->tickLabelFont(); },
                     [axis](const QFont& f) { axis->setTickLabelFont(f); });
                Swap([axis] { return axis->selectedLabelFont(); },
                     [axis](const QFont& f) { axis->setSelectedLabelFont(f); });
                Swap([axis] { return axis->selectedTickLabelFont(); },
                     [axis](const QFont& f) { axis->setSelectedTickLabelFont(f); });
            }
        }
        for (QCPLayoutElement* element : chart.plotLayout()->elements(true)) {
            if (auto* text = qobject_cast<QCPTextElement*>(element)) {
                Swap([text] { return text->font(); }, [text](const QFont& f) { text->setFont(f); });
                Swap([text] { return text->selectedFont(); },
                     [text](const QFont& f) { text->setSelectedFont(f); });
            } else if (auto* legend = qobject_cast<QCPLegend*>(element)) {
                SwapLegend(*legend);
            }
        }
        for (int i = 0; i < chart.plottableCount(); ++i) {
            // Only plottables of this type carry a mark font; other graphs keep theirs untouched.
            if (auto* graph = qobject_cast<ChartGraph*>(chart.plottable(i)))
                Swap([graph] { return graph->MarkFont(); },
                     [graph](const QFont& f) { graph->SetMarkFont(f); });
        }
        for (int i = 0; i < chart.itemCount(); ++i) {
            if (auto* text = qobject_cast<QCPItemText*>(chart.item(i))) {
                Swap([text] { return text->font(); }, [text](const QFont& f) { text->setFont(f); });
                Swap([text] { return text->selectedFont(); },
                     [text](const QFont& f) { text->setSelectedFont(f); });
            }
        }
    }

    // Undone newest first: if one font was reached twice, its second record holds the pixel font,
    // and running the first record last puts the true original back.
    ~PixelFontScope() {
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
            (*it)();
    }

    PixelFontScope(const PixelFontScope&) = delete;
    PixelFontScope& operator=(const PixelFontScope&) = delete;

private:
    void SwapLegend(QCPLegend& legend) {
        Swap([&legend] { return legend.font(); }, [&legend](const QFont& f) { legend.setFont(f); });
        Swap([&legend] { return legend.selectedFont(); },
             [&legend](const QFont& f) { legend.setSelectedFont(f); });
        for (int i = 0; i < legend.itemCount(); ++i) {
            QCPAbstractLegendItem* item = legend.item(i);
            // Such cells are skipped, because they have no font to change.
            if (item == nullptr) // an empty cell of the legend's grid
                continue;
            Swap([item] { return item->font(); }, [item](const QFont& f) { item->setFont(f); });
            Swap([item] { return item->selectedFont(); },
                 [item](const QFont& f) { item->setSelectedFont(f); });
        }
    }

    void Swap(const std::function<QFont()>& get, const std::function<void(const QFont&)>& set) {
        const QFont original = get();
        QFont pixel = original;
        pixel.setFamily(PrintFontFamily(original.family()));
        // A point-sized font becomes pixels at 96 dpi: 10 pt gives qRound(13.33) = 13 px. A font
        // already in pixels keeps its size, and `max` keeps the result at least 1.
        if (original.pixelSize() <= 0)
            pixel.setPixelSize(std::max(1, qRound(original.pointSizeF() * 96.0 / 72.0)));
        set(pixel);
        restore_.push_back([set, original] { set(original); });
    }

    std::vector<std::function<void()>> restore_;
};

} // namespace

QString PrintFontFamily(const QString& name) {
    // The match ignores case, so "ARIAL" maps as well.
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans Narrow");
    return name;
}

void SetPrintTodayForTests(const DateTime* today) {
    g_today = today != nullptr ? std::optional<DateTime>(*today) : std::nullopt;
}

// ---- PrintJob -------------------------------------------------------------------------------

PrintJob::PrintJob(QPagedPaintDevice& device, PrintWords words, QLocale locale)
    : device_(device), painter_(std::make_unique<QCPPainter>()), words_(std::move(words)),
      locale_(std::move(locale)), today_(g_today ? *g_today : SystemToday()) {}

// Any result is discarded here; the file or printer is still settled by `End`.
PrintJob::~PrintJob() {
    if (painter_->isActive())
        End();
}

bool PrintJob::Begin() {
    // The printer must be pointed at the temporary file before the painter opens, because the
    // output name is read when printing starts.
    file_ = std::make_unique<PrintFile>(device_);
    if (!painter_->begin(&device_)) {
        failed_ = true;
        // Dropping the `PrintFile` points the printer back at the chosen name after a refused
        // start.
        file_.reset();
        return false;
    }
    // Each call turns on one more mode and keeps the ones already set.
    painter_->setMode(QCPPainter::pmVectorized);
    painter_->setMode(QCPPainter::pmNoCaching);
    painter_->setMode(QCPPainter::pmNonCosmetic);
    QFont font(PrintFontFamily(QStringLiteral("Arial")));
    font.setPointSize(9);
    painter_->setFont(font);
    // A job begun again restarts its numbering at 1.
    page_ = 1;
    return true;
}

bool PrintJob::NewPage() {
    // Calling it before `Begin` or after `End` counts as a failure too.
    if (!painter_->isActive() || !device_.newPage()) {
        failed_ = true;
        return false;
    }
    ++page_;
    return true;
}

bool PrintJob::End() {
    if (!painter_->isActive()) {
        failed_ = true;
        return false;
    }
    if (cancelled_) {
        auto* printer = dynamic_cast<QPrinter*>(&device_);
        // A file is withdrawn by never taking its place; a printer only by its abort.
        withdrawn_ = printer == nullptr || !printer->outputFileName().isEmpty() || printer->abort();
        painter_->end();
        file_.reset(); // the temporary file goes
        // Cancellation returns false without setting `failed_`, so `Failed` still only reports
        // device trouble.
        return false;
    }
    // Commit runs only after the painter has ended cleanly, so a failed end leaves the temporary
    // file to be removed. A failure from an earlier `NewPage` also makes this return false.
    if (!painter_->end() || (file_ && !file_->Commit()))
        failed_ = true;
    file_.reset();
    return !failed_;
}

bool PrintJob::Step(std::int64_t done, std::int64_t total) {
    // Once cancelled, the progress callback is not asked again.
    if (!cancelled_ && !GoOn(progress_, done, total))
        cancelled_ = true;
    return !cancelled_;
}

bool PrintJob::Active() const {
    return painter_->isActive();
}

QPainter& PrintJob::Painter() {
    return *painter_;
}

QCPPainter& PrintJob::ChartPainter() {
    return *painter_;
}

int PrintJob::PageWidth() const {
    return device_.width();
}

int PrintJob::PageHeight() const {
    return device_.height();
}

double PrintJob::UnitsPerMillimetre() const {
    // At 600 dpi this gives 600 / 25.4 ≈ 23.6 units per millimetre.
    return device_.logicalDpiY() / 25.4;
}

// ---- Text -----------------------------------------------------------------------------------

void TextOut(QPainter& painter, int x, int y, const QString& text) {
    if (text.isEmpty())
        return;
    // The metrics are taken on the device, so they match the printer's resolution and not the
    // screen's.
    const QFontMetrics metrics(painter.font(), painter.device());
    // `drawText` places the baseline at the point, so adding the ascent puts the text's top at y.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

int TextWidth(const QPainter& painter, const QString& text) {
    return QFontMetrics(painter.font(), painter.device()).horizontalAdvance(text);
}

int TextHeight(const QPainter& painter) {
    return QFontMetrics(painter.font(), painter.device()).height();
}

void SetFontSize(QPainter& painter, int points) {
    QFont font = painter.font();
    font.setPointSize(points);
    painter.setFont(font);
}

// ---- Page header ----------------------------------------------------------------------------

int PrintPageHeader(PrintJob& job, const QString& title, const QString& file_name) {
    QPainter& painter = job.Painter();
    // Whatever a chart left on the painter, the header stands on the page itself.
    painter.resetTransform();
    const double w = job.PageWidth();
    const double h = job.PageHeight();
    // Line widths follow the page diagonal. For a page of 4960 × 7016 units, d ≈ 8592, which gives
    // an 8-unit box pen and a 17-unit frame pen.
    const int d = Trunc(std::sqrt(w * w + h * h));

    // The file part of the name; a short one sizes the boxes by a 23-character sample so that
    // every page's boxes have the same width.
    const QString file_part = QFileInfo(file_name).fileName();
    // Names of 20 characters or more size the boxes by themselves, so a long name widens them.
    const QString sample =
        file_part.size() >= 20 ? file_part : QStringLiteral("Hola, este es un nombre");

    SetFontSize(painter, 10);
    QPen pen(Qt::black);
    pen.setWidth(d / 1000);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const int hl = TextHeight(painter);
    const int wn = TextWidth(painter, sample);
    SetFontSize(painter, 5);
    const int hs = TextHeight(painter);

    // The text starts 0.01 × wn inside the boxes' left edge, which lies at 1.11 × wn.
    const int x = Trunc(0.98 * w - 1.1 * wn);
    // Each box is a 5-point line over a 9-point line. The page box (the second) leaves its label
    // line empty.
    TextOut(painter, x, Trunc(0.021 * h + 2 * (hl + hs)), job.Words().FileNameLabel);
    SetFontSize(painter, 9);
    TextOut(painter, x, Trunc(0.021 * h + 3 * hs + 2 * hl), file_part);
    SetFontSize(painter, 5);
    TextOut(painter, x, Trunc(0.021 * h), job.Words().DateLabel);
    SetFontSize(painter, 9);
    TextOut(painter, x, Trunc(0.021 * h + hs),
            FormatDateTime(QStringLiteral("ddddd"), job.Today(), job.Locale()));
    TextOut(painter, x, Trunc(0.021 * h + 2 * hs + hl),
            job.Words().PagePrefix + QString::number(job.PageNumber()));

    painter.setBrush(Qt::NoBrush);
    const int x1 = Trunc(0.98 * w - 1.11 * wn);
    // The boxes' right edge falls on the frame's right edge.
    const int x2 = Trunc(0.98 * w);
    for (int k = 0; k < 3; ++k) {
        const int y1 = Trunc(0.02 * h + k * (hs + hl));
        const int y2 = Trunc(0.02 * h + (k + 1) * (hs + hl));
        painter.drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
    }

    // The title is measured and drawn in the 9-point font set last.
    TextOut(painter, Trunc(0.5 * w - 0.5 * TextWidth(painter, title)), Trunc(0.06 * h), title);

    pen.setWidth(d / 500);
    painter.setPen(pen);
    const int left = Trunc(0.02 * w);
    const int top = Trunc(0.02 * h);
    painter.drawRect(QRect(left, top, Trunc(0.98 * w) - left, Trunc(0.98 * h) - top));
    // This lies 0.01 × h below the third box, whose bottom is at 0.02 × h + 3 × (hs + hl).
    return Trunc(3 * (hl + hs) + 0.03 * h);
}

// ---- Graph cells and chart pictures ---------------------------------------------------------

GraphCell GetGraphCellRect(int index, int columns, int rows, int page_width, int page_height) {
    // An empty cell results, which `PrintChartPicture` then skips.
    if (columns <= 0 || rows <= 0)
        return {};
    const int col = index % columns;
    const int row = index / columns;
    const double w = page_width;
    const int band = Trunc(0.12 * page_height);
    const int usable = Trunc(0.88 * page_height);
    GraphCell cell;
    // `col * page_width / columns` is integer division before the margin is added. Index 4 in 2
    // columns × 3 rows on 1000 × 1400 gives col 0 and row 2. With band 168 and usable 1232, the
    // cell is Left 30, Right 470, Top trunc(821 + 12.32 + 168) = 1001 and Bottom trunc(1232 −
    // 36.96 + 168) = 1363.
    cell.Left = Trunc(col * page_width / columns + 0.03 * w);
    cell.Right = Trunc((col + 1) * page_width / columns - 0.03 * w);
    cell.Top = Trunc(row * usable / rows + 0.01 * usable + band);
    cell.Bottom = Trunc((row + 1) * usable / rows - 0.03 * usable + band);
    return cell;
}

QSize ChartPictureSize(const GraphCell& cell) {
    if (cell.Width() <= 0 || cell.Height() <= 0)
        return {};
    // A cell of 440 × 362 gives a picture of 1000 × trunc(822.7) = 822.
    return QSize(1000, Trunc(1000.0 * cell.Height() / cell.Width()));
}

void PrintChartPicture(PrintJob& job, QCustomPlot& chart, const GraphCell& cell, QSize picture) {
    if (cell.Width() <= 0 || cell.Height() <= 0 || picture.width() <= 0 || picture.height() <= 0 ||
        !job.Active())
        return;
    QCPPainter& painter = job.ChartPainter();
    painter.save();
    painter.translate(cell.Left, cell.Top);
    // After the translate, this scale maps the picture's full width and height onto the cell.
    painter.scale(double(cell.Width()) / picture.width(), double(cell.Height()) / picture.height());
    // The clip is in picture coordinates, so anything the chart draws past its picture stays
    // inside the cell.
    painter.setClipRect(QRect(QPoint(0, 0), picture));
    {
        // The scope ends before the painter is restored, so the chart's own fonts are back before
        // the replot.
        PixelFontScope fonts(chart);
        chart.toPainter(&painter, picture.width(), picture.height());
    }
    painter.restore();
    // The layout above was made for the picture; the chart on the screen lays itself out again.
    chart.replot(QCustomPlot::rpQueuedReplot);
}

void PrintChartPicture(PrintJob& job, QCustomPlot& chart, const GraphCell& cell) {
    PrintChartPicture(job, chart, cell, ChartPictureSize(cell));
}

int PicturePlotHeight(QCustomPlot& chart, QSize picture) {
    const QRect screen = chart.viewport();
    {
        PixelFontScope fonts(chart);
        // Only the layout passes run here, without drawing, at the picture's size with pixel
        // fonts.
        chart.setViewport(QRect(QPoint(0, 0), picture));
        for (const auto phase : {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins,
                                 QCPLayoutElement::upLayout})
            chart.plotLayout()->update(phase);
    }
    // The height is read after the fonts come back. No layout pass runs in between, so it still
    // reflects the picture's layout.
    const int height = chart.axisRect()->height();
    // Only the viewport is reset; the layout keeps the picture's sizes until the chart is laid out
    // again.
    chart.setViewport(screen);
    return height;
}

void EraseFrameEdges(QPainter& painter, const GraphCell& cell) {
    // The white brush stays on the painter afterwards.
    painter.setBrush(Qt::white);
    // Each band is 10 units across, centred on its edge, from 5 inside to 5 outside.
    painter.fillRect(QRect(cell.Left, cell.Bottom - 5, cell.Width(), 10), Qt::white);
    painter.fillRect(QRect(cell.Right - 5, cell.Top, 10, cell.Height()), Qt::white);
}

// ---- Report pages ---------------------------------------------------------------------------

int FinishPageIfFull(PrintJob& job, int graphs_on_page, const QString& file_name) {
    if (graphs_on_page != 3)
        return graphs_on_page;
    // The header is drawn on the full page, with that page's number, before the next one starts. A
    // refused new page shows only in `Failed`.
    PrintPageHeader(job, QString(), file_name);
    job.NewPage();
    return 0;
}

QString FormatDateRange(DateTime from, DateTime to, const PrintWords& words,
                        const QLocale& locale) {
    const auto stamp = [&locale](DateTime value) {
        return FormatDateTime(QStringLiteral("ddddd"), value, locale) + QLatin1Char(' ') +
               FormatDateTime(QStringLiteral("tt"), value, locale);
    };
    // The two words carry their own spacing; only the date and time of each stamp are joined here,
    // by a single space.
    return words.From + stamp(from) + words.To + stamp(to);
}

} // namespace senvora
