// The printed page's furniture and charts in cells, printed to PDF at 300 dpi on A4 and read
// back with poppler: header words where the layout puts them, the page number counting on, the
// frame on the paper, and a chart drawn into its cell at the size of its picture.

#include "output/widgets/print_page.h"
#include "tests/support/print_fixture.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using testing::DarkPixels;
using testing::FindWord;
using testing::PdfWords;
using testing::RasterisePage;

const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

using PrintPageTest = testing::PrintToPdfTest;
using testing::SetUpPdf;

TEST(GraphCells, GridBelowTheTopBand) {
    struct Case {
        int index, columns, rows, w, h;
        GraphCell cell;
    } cases[] = {
        {0, 1, 3, 3508, 2480, {105, 318, 3402, 958}},
        {1, 1, 3, 3508, 2480, {105, 1045, 3402, 1685}},
        {2, 1, 3, 3508, 2480, {105, 1772, 3402, 2413}},
        // Two columns: the right cell starts at half the width plus the side margin.
        {3, 2, 2, 3508, 2480, {1859, 1409, 3402, 2413}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGraphCellRect(c.index, c.columns, c.rows, c.w, c.h), c.cell) << c.index;
    EXPECT_EQ(ChartPictureSize({105, 318, 3402, 958}), QSize(1000, 194));
    EXPECT_TRUE(ChartPictureSize({10, 10, 10, 100}).isEmpty());
}

TEST(PrintTexts, RangeCaptionRepeatsTheDateOnTheSameDay) {
    const DateTime from = EncodeDate(2026, 3, 14) + EncodeTime(8, 5, 0, 0);
    const DateTime to = EncodeDate(2026, 3, 14) + EncodeTime(17, 30, 15, 0);
    EXPECT_EQ(FormatDateRange(from, to, PrintWords{}, kBritish),
              "From  14/03/2026 08:05:00 to 14/03/2026 17:30:15");
    EXPECT_EQ(PrintFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(PrintFontFamily("Arial Narrow"), "Liberation Sans Narrow");
}

TEST_F(PrintPageTest, HeaderBoxesDateNumberNameTitleAndFrame) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, Path("header.pdf"), true);
    PrintJob job(printer, PrintWords{}, kBritish);
    ASSERT_TRUE(job.Begin());
    ASSERT_EQ(job.PageWidth(), 3508);
    ASSERT_NEAR(job.PageHeight(), 2480, 1);
    const int top = PrintPageHeader(job, "Voltage and Amps", "/data/site/short.qrn");
    ASSERT_TRUE(job.NewPage());
    // Second page: a name of 19 characters still sizes the boxes by the sample.
    PrintPageHeader(job, QString(), "/data/abcdefghijklmno.qrn");
    ASSERT_TRUE(job.NewPage());
    // Third page: a name of 20 characters or more widens the boxes leftwards.
    PrintPageHeader(job, QString(), "/data/abcdefghijklmnopqrstuvwxyz.qrn");
    ASSERT_TRUE(job.End());
    EXPECT_FALSE(job.Failed());
    EXPECT_GT(top, int(0.03 * 2480));
    EXPECT_LT(top, int(0.12 * 2480)); // content starts above the graph cells' band

    const auto words = PdfWords(Path("header.pdf"));
    const auto* date_label = FindWord(words, 1, "Date:");
    const auto* date = FindWord(words, 1, "14/03/2026");
    const auto* page = FindWord(words, 1, "Page");
    const auto* number = FindWord(words, 1, "1");
    const auto* name_label = FindWord(words, 1, "Filename:");
    const auto* name = FindWord(words, 1, "short.qrn");
    ASSERT_TRUE(date_label && date && page && number && name_label && name);
    // One column of texts at the top right, top to bottom in the boxes' order.
    for (const auto* word : {date, page, name_label, name})
        EXPECT_NEAR(word->Left, date_label->Left, 3) << word->Text.toStdString();
    EXPECT_GT(date_label->Left, 3508 * 0.75);
    EXPECT_LT(date_label->Top, date->Top);
    EXPECT_LT(date->Top, page->Top);
    EXPECT_LT(page->Top, name_label->Top);
    EXPECT_LT(name_label->Top, name->Top);
    EXPECT_LT(date_label->Height(), 0.7 * date->Height()); // labels at 5 points, values at 9
    const auto* title = FindWord(words, 1, "Voltage");
    const auto* title_end = FindWord(words, 1, "Amps");
    ASSERT_TRUE(title && title_end);
    EXPECT_NEAR((title->Left + title_end->Right) / 2, 3508 / 2, 6);
    EXPECT_NEAR(title->Top, 0.06 * 2480, 25);

    ASSERT_NE(FindWord(words, 2, "2"), nullptr); // the job's own page count goes on
    ASSERT_NE(FindWord(words, 3, "3"), nullptr);
    const auto* sample_sized = FindWord(words, 2, "Filename:");
    const auto* long_sized = FindWord(words, 3, "Filename:");
    ASSERT_TRUE(sample_sized && long_sized);
    EXPECT_NEAR(sample_sized->Left, name_label->Left, 1);
    EXPECT_LT(long_sized->Left, sample_sized->Left - 50);

    // The frame at 2 % and 98 % of the page, nothing outside it (50 dpi: 584 x 413 pixels).
    const QImage image = RasterisePage(Path("header.pdf"), 1, 50);
    ASSERT_EQ(image.width(), 585);
    EXPECT_GT(DarkPixels(image, QRect(100, 8, 300, 2)), 250);   // top edge at y 8.3
    EXPECT_GT(DarkPixels(image, QRect(100, 403, 300, 3)), 250); // bottom edge at y 405
    EXPECT_GT(DarkPixels(image, QRect(10, 100, 3, 200)), 180);  // left edge at x 11.7
    EXPECT_EQ(DarkPixels(image, QRect(0, 0, 585, 6)), 0);       // margin above the frame
    EXPECT_EQ(DarkPixels(image, QRect(0, 100, 9, 200)), 0);     // margin left of it
    EXPECT_GT(DarkPixels(image, QRect(440, 10, 135, 30)), 100); // the boxes and their texts
    EXPECT_EQ(DarkPixels(image, QRect(30, 100, 520, 280)), 0);  // an empty page inside
}

TEST_F(PrintPageTest, ChartFillsItsCellAtThePicturesProportions) {
    QCustomPlot chart;
    chart.resize(600, 200);
    QFont font(PrintFontFamily("Arial"));
    font.setPointSize(10);
    chart.xAxis->setTickLabelFont(font);
    chart.yAxis->setTickLabelFont(font);
    chart.xAxis->setRange(0, 100);
    chart.yAxis->setRange(0, 10);
    QCPGraph* graph = chart.addGraph();
    graph->setPen(QPen(Qt::black, 2));
    graph->setData({0, 50, 100}, {1, 9, 1});

    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, Path("chart.pdf"), true);
    PrintJob job(printer);
    ASSERT_TRUE(job.Begin());
    const GraphCell cell = GetGraphCellRect(0, 1, 3, job.PageWidth(), job.PageHeight());
    PrintChartPicture(job, chart, cell);
    EraseFrameEdges(job.Painter(), cell);
    // Nothing for a cell without area.
    PrintChartPicture(job, chart, GraphCell{100, 2000, 100, 2400});
    ASSERT_TRUE(job.End());
    // The screen's fonts are given back.
    EXPECT_EQ(chart.xAxis->tickLabelFont().pointSize(), 10);
    EXPECT_EQ(chart.xAxis->tickLabelFont().pixelSize(), -1);

    // A 10-point tick label of a picture 1000 wide stays about 10 points high on paper once the
    // picture is stretched to the cell (3297 units of 300 dpi); resolved at the printer's
    // resolution it would come out three times as high.
    const auto words = PdfWords(Path("chart.pdf"));
    const auto* tick = FindWord(words, 1, "40");
    ASSERT_NE(tick, nullptr);
    const double stretch = cell.Width() / 1000.0;
    EXPECT_NEAR(tick->Height(), 13.3 * 1.15 * stretch, 0.35 * 13.3 * stretch);
    EXPECT_GT(tick->Top, cell.Top);
    EXPECT_LT(tick->Bottom, cell.Bottom);

    // 100 dpi: the cell is (35, 106)..(1134, 319) in pixels of the page.
    const QImage image = RasterisePage(Path("chart.pdf"), 1, 100);
    EXPECT_GT(DarkPixels(image, QRect(60, 110, 1060, 190)), 1000); // trace, axes, labels
    EXPECT_EQ(DarkPixels(image, QRect(0, 340, 1169, 480)), 0);     // nothing below the cell
}

TEST_F(PrintPageTest, FullPageClosesWithAHeaderAndStartsAnother) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, Path("full.pdf"), true);
    PrintJob job(printer);
    ASSERT_TRUE(job.Begin());
    for (int graphs : {0, 1, 2})
        EXPECT_EQ(FinishPageIfFull(job, graphs, "a.qrn"), graphs);
    EXPECT_EQ(job.PageNumber(), 1);
    EXPECT_EQ(FinishPageIfFull(job, 3, "a.qrn"), 0);
    EXPECT_EQ(job.PageNumber(), 2);
    ASSERT_TRUE(job.End());
    const auto words = PdfWords(Path("full.pdf"));
    EXPECT_NE(FindWord(words, 1, "a.qrn"), nullptr);
    EXPECT_EQ(FindWord(words, 2, "a.qrn"), nullptr);
    EXPECT_EQ(testing::PdfPageSizes(Path("full.pdf")).size(), 2u);
}

TEST_F(PrintPageTest, ADeviceThatRefusesFailsTheJob) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, Path("no/such/folder/x.pdf"), true);
    PrintJob job(printer);
    EXPECT_FALSE(job.Begin());
    EXPECT_TRUE(job.Failed());
    EXPECT_FALSE(job.NewPage());
    EXPECT_FALSE(job.End());
}

} // namespace
} // namespace senvora
