// The page printers on small fixtures, printed to PDF at 300 dpi and read back with poppler:
// which strips of a panel reach paper, the statistics figures and their Greek letters, the
// summary's lines and its notes continuing on a following page.

#include "charts/widgets/graficos_panel.h"
#include "model/record_tags.h"
#include "output/widgets/page_printers.h"
#include "presentation/print_plans.h"
#include "tests/support/print_fixture.h"

#include <QApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using testing::DarkPixels;
using testing::FindWord;
using testing::PdfPageSizes;
using testing::PdfWords;
using testing::RasterisePage;

const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

// A chart with a thick black diagonal, so its cell on paper is plainly not empty.
void DrawDiagonal(QCustomPlot& chart) {
    chart.resize(800, 150);
    chart.xAxis->setRange(0, 1);
    chart.yAxis->setRange(0, 1);
    QCPGraph* graph = chart.addGraph();
    graph->setPen(QPen(Qt::black, 4));
    graph->setData({0, 1}, {0, 1});
}

class PagePrintersTest : public testing::PrintToPdfTest {
protected:
    // Opens a PDF job on A4 at 300 dpi; the test draws and ends it.
    std::unique_ptr<PrintJob> Open(const QString& name, bool landscape) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        testing::SetUpPdf(*printer_, Path(name), landscape);
        auto job = std::make_unique<PrintJob>(*printer_, PrintWords{}, kBritish);
        EXPECT_TRUE(job->Begin());
        return job;
    }

    std::unique_ptr<QPrinter> printer_;
};

TEST_F(PagePrintersTest, APanelPrintsItsCreatedShownStripsWithChartsInOrder) {
    QWidget page;
    GraficosPanel panel;
    for (int strip : {0, 2, 5, 6}) {
        panel.CreateChart(strip, &page);
        panel.Created[strip] = 1;
        DrawDiagonal(*panel.Charts[strip]);
    }
    panel.Shown = {1, 0, 1, 0, 0, 1, 0, 1}; // 2 made but hidden, 7 shown but never made
    panel.Charts[6]->yAxis->setLabel("Hidden strip");
    panel.Charts[5]->yAxis->setLabel("Last strip");
    panel.Created[3] = 1; // created without a chart: nothing to print
    panel.Shown[3] = 1;

    auto job = Open("panel.pdf", true);
    PrintGraphPanel(*job, panel, "Power. From  x to y", "power.qrn");
    ASSERT_TRUE(job->End());

    // Three strips sharing the page below the header, strips 0, 2 and 5 from the top.
    const auto words = PdfWords(Path("panel.pdf"));
    EXPECT_EQ(FindWord(words, 1, "Hidden"), nullptr);
    const auto* last = FindWord(words, 1, "Last");
    ASSERT_NE(last, nullptr);
    const std::vector<QRect> cells = PrintedStripCells(3, QSize(3508, 2480), 0);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_GT(last->Top, cells[2].top());
    EXPECT_LT(last->Bottom, cells[2].bottom());
    const QImage image = RasterisePage(Path("panel.pdf"), 1, 50);
    for (int i = 0; i < 3; ++i) {
        const QRect cell = cells[static_cast<std::size_t>(i)];
        const QRect pixels(cell.left() / 6, cell.top() / 6, cell.width() / 6, cell.height() / 6);
        EXPECT_GT(DarkPixels(image, pixels), 300) << i;
    }

    // No strip shown: the header alone.
    GraficosPanel empty;
    auto alone = Open("empty.pdf", true);
    PrintGraphPanel(*alone, empty, "Flicker", "power.qrn");
    ASSERT_TRUE(alone->End());
    const QImage header_only = RasterisePage(Path("empty.pdf"), 1, 50);
    EXPECT_EQ(DarkPixels(header_only, QRect(20, 80, 540, 300)), 0);
}

TEST_F(PagePrintersTest, FrequencyPagePrintsItsFirstTwoStripsOnly) {
    QWidget page;
    GraficosPanel panel;
    for (int strip : {1, 4}) {
        panel.CreateChart(strip, &page);
        panel.Created[strip] = 1;
        panel.Shown[strip] = 1;
        DrawDiagonal(*panel.Charts[strip]);
    }
    panel.Charts[4]->yAxis->setLabel("Unbalance");
    auto job = Open("frequency.pdf", true);
    PrintFrequencyPage(*job, panel, "Frequency/Unbalance", "f.qrn");
    ASSERT_TRUE(job->End());
    EXPECT_EQ(FindWord(PdfWords(Path("frequency.pdf")), 1, "Unbalance"), nullptr);
    // One strip: the 1 x 1 cell holds it.
    const QImage image = RasterisePage(Path("frequency.pdf"), 1, 50);
    EXPECT_GT(DarkPixels(image, QRect(30, 80, 520, 300)), 1000);
}

TEST_F(PagePrintersTest, StatisticsFiguresPrintGreekLettersInTheOrdinaryFont) {
    QCustomPlot histogram;
    DrawDiagonal(histogram);
    auto job = Open("statistics.pdf", true);
    PrintStatisticsPage(*job, {"m = 230,12", "s = 1,5", "P5 = 228"}, histogram,
                        "Statistics. From  a to b", "s.qrn");
    ASSERT_TRUE(job->End());
    const auto words = PdfWords(Path("statistics.pdf"));
    const auto* mean = FindWord(words, 1, QStringLiteral("\u03bc"));
    const auto* deviation = FindWord(words, 1, QStringLiteral("\u03c3"));
    const auto* percentile = FindWord(words, 1, "P5");
    ASSERT_TRUE(mean && deviation && percentile);
    // One below the other from three 25ths of the height, at a 25th of the width.
    EXPECT_NEAR(mean->Left, 3508 / 25, 6);
    EXPECT_NEAR(mean->Top, 3 * (2480 / 25), 15);
    EXPECT_LT(mean->Top, deviation->Top);
    EXPECT_LT(deviation->Top, percentile->Top);
    EXPECT_NE(FindWord(words, 1, "230,12"), nullptr);
    // The histogram starts below the figures.
    const QImage image = RasterisePage(Path("statistics.pdf"), 1, 50);
    const int figures_top = int(mean->Top / 6);
    const int figures_bottom = int(percentile->Bottom / 6);
    EXPECT_EQ(DarkPixels(image, QRect(150, figures_top, 400, figures_bottom - figures_top)), 0);
    EXPECT_GT(DarkPixels(image, QRect(20, 150, 540, 240)), 1000);
}

TEST_F(PagePrintersTest, SummaryListsCountsAndContinuesLongNotesOnANewPage) {
    RecordList records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(CreateRecord(tag::kDip));
        records.back()->Time = EncodeDate(2026, 3, 2) + EncodeTime(10 + i, 0, 0, 0);
    }
    SummaryPrint summary;
    summary.LocationLabel = "Recording location: ";
    summary.Location = "Substation";
    summary.ClientLabel = "Client:";
    summary.Client = "Works";
    summary.NotesLabel = "Notes:";
    for (int i = 1; i <= 60; ++i)
        summary.Notes << QStringLiteral("Note%1").arg(i);
    const char* titles[] = {"First Recording",
                            "Last Recording",
                            "Recording interval",
                            "RMS",
                            "DC",
                            "Frequency",
                            "Harmonic",
                            "Dips",
                            "Swells",
                            "Interruptions",
                            "Transients",
                            "Profiles",
                            "Active",
                            "Reactive",
                            "Rapid"};
    for (const char* title : titles)
        summary.GridTitles << title;
    summary.RecordingInterval = "10 min";

    auto job = Open("summary.pdf", false);
    PrintSummaryPage(*job, summary, records, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 3),
                     "/data/site.qrn");
    ASSERT_TRUE(job->End());

    const auto pages = PdfPageSizes(Path("summary.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_LT(pages[0].WidthPt, pages[0].HeightPt); // portrait
    const auto words = PdfWords(Path("summary.pdf"));
    // Every note printed once, none below the frame; the second page has its own header.
    const auto* first_note = FindWord(words, 1, "Note1");
    const auto* location = FindWord(words, 1, "Substation");
    ASSERT_TRUE(first_note && location);
    EXPECT_NEAR(location->Left, 0.27 * 2480, 4);
    for (int i = 1; i <= 60; ++i) {
        const QString note = QStringLiteral("Note%1").arg(i);
        const auto* on_first = FindWord(words, 1, note);
        const auto* on_second = FindWord(words, 2, note);
        EXPECT_TRUE((on_first != nullptr) != (on_second != nullptr)) << i;
        for (const auto* word : {on_first, on_second}) {
            if (word != nullptr) {
                EXPECT_LT(word->Bottom, 0.98 * 3508) << i;
            }
        }
    }
    EXPECT_NE(FindWord(words, 2, "2"), nullptr);
    EXPECT_NE(FindWord(words, 2, "site.qrn"), nullptr);
    // The counts follow the notes: the first record's time, not the range's start.
    const auto value_of = [&words](const QString& title) {
        const auto* label = FindWord(words, 2, title);
        QStringList value;
        for (const auto& word : words)
            if (label != nullptr && word.Page == 2 && std::abs(word.Top - label->Top) < 5 &&
                word.Left > 0.47 * 2480)
                value << word.Text;
        return value.join(' ');
    };
    EXPECT_EQ(value_of("First"), "02/03/2026 10:00:00");
    EXPECT_EQ(value_of("Last"), "02/03/2026 12:00:00");
    EXPECT_EQ(value_of("interval"), "10 min");
    EXPECT_EQ(value_of("Dips"), "3");
    EXPECT_EQ(value_of("Swells"), "0");
}

// Texts longer than their cell wrap inside the frame, each word printed once, in order.
TEST_F(PagePrintersTest, LongNotesAndPlacesWrapInsideTheFrame) {
    SummaryPrint summary;
    summary.LocationLabel = "Recording location: ";
    QStringList place;
    for (int i = 1; i <= 20; ++i)
        place << QStringLiteral("Place%1").arg(i);
    summary.Location = place.join(' ');
    summary.NotesLabel = "Notes:";
    QStringList note;
    for (int i = 1; i <= 60; ++i)
        note << QStringLiteral("Word%1").arg(i);
    summary.Notes << note.join(' ') << QString(120, QLatin1Char('x'));
    auto job = Open("wrapped.pdf", false);
    PrintSummaryPage(*job, summary, RecordList{}, 0, 1, "a.qrn");
    ASSERT_TRUE(job->End());

    const auto words = PdfWords(Path("wrapped.pdf"));
    double frame_right = 0.98 * 2480;
    double last_top = 0;
    for (const QStringList& texts : {place, note}) {
        last_top = 0;
        for (const QString& text : texts) {
            const auto* word = FindWord(words, 1, text);
            ASSERT_NE(word, nullptr) << text.toStdString();
            EXPECT_LT(word->Right, frame_right) << text.toStdString();
            EXPECT_GE(word->Top, last_top - 1) << text.toStdString();
            last_top = word->Top;
        }
    }
    // The words took more than one line, and the unbroken word was cut to fit as well.
    EXPECT_GT(FindWord(words, 1, "Word60")->Top, FindWord(words, 1, "Word1")->Top);
    EXPECT_GT(FindWord(words, 1, "Place20")->Top, FindWord(words, 1, "Place1")->Top);
    for (const auto& word : words) {
        if (word.Text.startsWith("xxx")) {
            EXPECT_LT(word.Right, frame_right);
        }
    }
}

// A device that cannot start a second page.
class OnePagePdf : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override { return false; }
};

TEST_F(PagePrintersTest, NotesThatCannotGoOnANewPageFailTheJob) {
    OnePagePdf device(Path("one_page.pdf"));
    device.setResolution(300);
    PrintJob job(device);
    ASSERT_TRUE(job.Begin());
    SummaryPrint summary;
    for (int i = 0; i < 200; ++i)
        summary.Notes << QStringLiteral("Note%1").arg(i);
    PrintSummaryPage(job, summary, RecordList{}, 0, 1, "a.qrn");
    EXPECT_TRUE(job.Failed());
    EXPECT_FALSE(job.End()); // so the command says the page was not printed
}

TEST_F(PagePrintersTest, ChartPagesPlaceTheirChartAndTheDipsChartGetsItsColourBack) {
    QCustomPlot chart;
    DrawDiagonal(chart);
    chart.setBackground(Qt::black);
    auto job = Open("singles.pdf", true);
    PrintDipsSwellsPage(*job, chart, "Dips and Swells", "d.qrn");
    const QImage after = chart.toPixmap(40, 40).toImage();
    EXPECT_EQ(after.pixelColor(1, 1), QApplication::palette().color(QPalette::Window));
    ASSERT_TRUE(job->NewPage());
    PrintTransientPage(*job, chart, "t.qrn");
    ASSERT_TRUE(job->NewPage());
    PrintScreenPage(*job, QImage(), "Screens", "s.qrn");
    ASSERT_TRUE(job->End());

    ASSERT_EQ(PdfPageSizes(Path("singles.pdf")).size(), 3u);
    // Dips: from a fifth of the height down, on white (a chart printed on black would be
    // dark all over).
    const QImage dips = RasterisePage(Path("singles.pdf"), 1, 50);
    const int area = 500 * 240;
    const int dark = DarkPixels(dips, QRect(40, 90, 500, 240));
    EXPECT_GT(dark, 500);
    EXPECT_LT(dark, area / 5);
    EXPECT_EQ(DarkPixels(dips, QRect(20, 60, 400, 20)), 0); // the band above the chart
    // Transients: an empty title, the chart from just below the header.
    const auto words = PdfWords(Path("singles.pdf"));
    EXPECT_EQ(FindWord(words, 2, "Dips"), nullptr);
    const QImage transient = RasterisePage(Path("singles.pdf"), 2, 50);
    EXPECT_GT(DarkPixels(transient, QRect(40, 70, 500, 300)), 500);
    // A Screens page without a screen: its header alone.
    EXPECT_NE(FindWord(words, 3, "Screens"), nullptr);
    const QImage screens = RasterisePage(Path("singles.pdf"), 3, 50);
    EXPECT_EQ(DarkPixels(screens, QRect(20, 80, 540, 300)), 0);
}

} // namespace
} // namespace senvora
