// File > Print on every page of the sample, printed to PDF at 300 dpi through the print dialog's
// seam and read back with poppler: one page, upright for the summary and across for every other,
// the header with the data set's name, the page's title, the strips the page shows; and a
// printer that will not start says so.

#include "charts/widgets/graficos_panel.h"
#include "output/widgets/print_page.h"
#include "platform/format.h"
#include "presentation/pages.h"
#include "presentation/print_plans.h"
#include "tests/support/print_fixture.h"
#include "tests/ui/main_window/print_commands_fixture.h"

#include <QFile>
#include <QPrinter>
#include <QTabWidget>

#include <utility>
#include <vector>

namespace senvora {
namespace {

using testing::DarkPixels;
using testing::FindWord;
using testing::PdfPageSizes;
using testing::PdfWords;
using testing::RasterisePage;

// The plotting rectangles of printed strips, read from the page: the runs of the most inked
// upright line in the left fifth of the page (the strips' left edges), between the header band
// and the frame's bottom, as (top, length) in the image's pixels.
std::vector<std::pair<int, int>> StripRuns(const QImage& image) {
    const int top = static_cast<int>(0.12 * image.height());
    const int bottom = static_cast<int>(0.98 * image.height()) - 2;
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    int best = 0;
    int best_count = -1;
    for (int x = image.width() / 40; x < image.width() / 5; ++x) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            count += dark(x, y);
        if (count > best_count) {
            best_count = count;
            best = x;
        }
    }
    std::vector<std::pair<int, int>> runs;
    for (int y = top; y < bottom; ++y) {
        if (!dark(best, y))
            continue;
        int end = y;
        // A pixel or two of an erased edge does not split a strip.
        while (end + 1 < bottom &&
               (dark(best, end + 1) || (end + 2 < bottom && dark(best, end + 2))))
            ++end;
        if (end - y >= 10)
            runs.emplace_back(y, end - y + 1);
        y = end;
    }
    return runs;
}

class PrintCommandsTest : public PrintingCommandsTest {
protected:
    QString Output(const QString& name) const { return testing::PrintPath(dir, name); }
};

// One page of the sample a test: each test is a process of its own.
class PrintSamplePageTest : public PrintCommandsTest, public ::testing::WithParamInterface<int> {};

TEST_P(PrintSamplePageTest, PrintsOnePageWithItsHeaderTitleAndCharts) {
    const int page = GetParam();
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    QTabWidget* pages = data->HojaPestanyas;
    if (!pages->isTabVisible(page))
        GTEST_SKIP() << "the sample has no data for this page";
    pages->setCurrentIndex(page);
    ASSERT_EQ(pages->currentIndex(), page);
    const QString caption = pages->tabText(page);
    pdf = Output(QStringLiteral("page%1.pdf").arg(page));
    QFile::remove(pdf);
    window.FilePrintClick();
    ASSERT_EQ(asked, 1);
    ASSERT_TRUE(QFile::exists(pdf));

    const auto sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].WidthPt < sizes[0].HeightPt, page == kPageSummary);
    const auto words = PdfWords(pdf);
    EXPECT_NE(FindWord(words, 1, "sample.qrn"), nullptr);
    EXPECT_TRUE(testing::PageText(words, 1).contains(
        FormatDateTime("ddddd", EncodeDate(2026, 3, 14), QLocale())));
    EXPECT_NE(FindWord(words, 1, "Page"), nullptr);

    // The chart pages' title: the page's caption, then the visible time window.
    const bool titled = page != kPageSummary && page != kPageTransients;
    const QString first_word = caption.section(QLatin1Char(' '), 0, 0);
    const testing::PdfWord* title = nullptr;
    for (const auto& word : words)
        if (title == nullptr && word.Page == 1 && word.Text.startsWith(first_word))
            title = &word;
    if (titled) {
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->Top, 0.06 * 2480, 30);
        EXPECT_NE(FindWord(words, 1, "From"), nullptr);
    }

    const PrintPlan plan = PrintPlanForPage(page);
    if (plan.printer == PagePrinter::GraphPanel || plan.printer == PagePrinter::Frequency) {
        const GraficosPanel& strips = data->Panels[static_cast<std::size_t>(PanelOfPage(page))];
        const int limit = plan.printer == PagePrinter::Frequency ? 2 : kStrips;
        int shown = 0;
        for (int i = 0; i < limit; ++i)
            shown += strips.ShownStrip(i);
        const QImage image = RasterisePage(pdf, 1, 50);
        if (shown == 0) { // the header alone
            EXPECT_EQ(DarkPixels(image, QRect(20, 80, 540, 300)), 0);
        } else {
            // The strips share the page below the header: each its own plotting rectangle,
            // together more than three quarters of the height from the band to the frame, the
            // rest being each strip's room for its top value label (and for a title line of
            // its own where it carries one, as the profiles do).
            const double share = page == kPageProfiles ? 0.75 : 0.77;
            const QImage fine = RasterisePage(pdf, 1, 100);
            const auto runs = StripRuns(fine);
            EXPECT_EQ(static_cast<int>(runs.size()), shown);
            int covered = 0;
            for (const auto& run : runs)
                covered += run.second;
            EXPECT_GE(covered, share * (0.98 - 0.12) * fine.height()) << "of " << fine.height();
        }
    }
    if (page == kPageSummary) {
        EXPECT_NE(FindWord(words, 1, "Recording"), nullptr);
        EXPECT_NE(FindWord(words, 1, "Notes:"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPageButTheSpreadsheet, PrintSamplePageTest,
                         ::testing::Values(kPageSummary, kPageVoltageAmps, kPageStatistics,
                                           kPageDips, kPageTransients, kPageHarmonics,
                                           kPageFrequency, kPagePower, kPageFlicker, kPageScreens,
                                           kPageThd, kPageProfiles, kPageEnergy,
                                           kPageFastVoltageChanges, kPageMainsSignaling,
                                           kPagePowerHarmonics));

TEST_F(PrintCommandsTest, APrinterThatWillNotStartSaysSoAndPrintsNothing) {
    ASSERT_NE(OpenSample(), nullptr);
    window.ActiveDataWindow()->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    pdf = dir.filePath("no/such/folder/page.pdf");
    prompts.ExpectMessage(PromptButton::Ok);
    window.FilePrint->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(LastMessage(), "The page could not be printed.");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(PrinterIsPrinting());
}

TEST_F(PrintCommandsTest, TheScreensPagePrintsTheScreenShownAcrossThePage) {
    TVen1* data = TVen1::CreateInArea(window.MdiArea);
    data->Bitmaps.push_back(ScreenRecord(Qt::red, 45000));
    data->Bitmaps.push_back(ScreenRecord(Qt::blue, 45001));
    data->Cursors.BitmapIndex = 1;
    data->HojaPestanyas->setCurrentIndex(kPageScreens);
    SharedPrinter().setPageOrientation(QPageLayout::Portrait);
    pdf = dir.filePath("screen.pdf");
    window.FilePrintClick();
    ASSERT_TRUE(QFile::exists(pdf));
    // Landscape for every page but the summary; the printer's own orientation comes back.
    EXPECT_EQ(SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    QImage page = RasterisePage(pdf, 1, 20);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    // A grey rendering: the blue screen is dark in the middle, the red one would be lighter.
    const int centre = qGray(page.pixel(page.width() / 2, page.height() / 2));
    EXPECT_LT(centre, 60);
    // Outside the middle half only the header and the frame are printed.
    EXPECT_EQ(qGray(page.pixel(page.width() / 8, page.height() / 3)), 255);
    EXPECT_NE(FindWord(PdfWords(pdf), 1, "Page"), nullptr);
}

} // namespace
} // namespace senvora
