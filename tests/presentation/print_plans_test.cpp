/*
 * Tests the plans used to print or copy each page. PrintPlanForPage gives the printer kind, the
 * panel index and the orientation, and CopyPlanForPage gives what to copy and from which panel.
 * ScreenPrintRect places a screen picture in the middle of the page, and PrintedStripCells lays
 * out the rectangles of the printed strips. All are pure functions checked on literal inputs.
 */
#include "presentation/print_plans.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Panel -1 marks a printer that does not draw a panel. Graph pages map to panels that do not
// follow the page number, for example page 16 to panel 5.
TEST(PrintDispatch, EachPageHasItsPrinterAndOnlyTheSummaryIsUpright) {
    struct Case {
        int page;
        PagePrinter printer;
        int panel;
    } cases[] = {
        {0, PagePrinter::Summary, -1},
        {1, PagePrinter::Spreadsheet, -1},
        {2, PagePrinter::GraphPanel, 0},
        {3, PagePrinter::Statistics, -1},
        {4, PagePrinter::DipsSwells, -1},
        {5, PagePrinter::Transient, -1},
        {6, PagePrinter::GraphPanel, 1},
        {7, PagePrinter::Frequency, -1},
        {8, PagePrinter::GraphPanel, 2},
        {9, PagePrinter::GraphPanel, 3},
        {10, PagePrinter::Screen, -1},
        {11, PagePrinter::GraphPanel, 6},
        {12, PagePrinter::GraphPanel, 7},
        {13, PagePrinter::GraphPanel, 8},
        {14, PagePrinter::FastVoltageChanges, -1},
        {15, PagePrinter::GraphPanel, 9},
        {16, PagePrinter::GraphPanel, 5},
    };
    for (const Case& c : cases) {
        const PrintPlan plan = PrintPlanForPage(c.page);
        EXPECT_EQ(plan.printer, c.printer) << "page " << c.page;
        EXPECT_EQ(plan.panel, c.panel) << "page " << c.page;
        // Page 0 is printed portrait; every other page in range is printed landscape.
        EXPECT_EQ(plan.portrait, c.page == 0) << "page " << c.page;
    }
    // Pages past 16 or below 0 have no printer.
    EXPECT_EQ(PrintPlanForPage(17).printer, PagePrinter::None);
    EXPECT_EQ(PrintPlanForPage(-1).printer, PagePrinter::None);
}

// Page 7 copies panel 10 although it prints with the Frequency printer. Pages 0, 1 and 14 have
// nothing to copy.
TEST(PrintDispatch, CopyTakesThePanelTheSingleChartOrTheScreen) {
    struct Case {
        int page;
        CopySource source;
        int panel;
    } cases[] = {
        {0, CopySource::Nothing, -1},        {1, CopySource::Nothing, -1},
        {2, CopySource::PanelCharts, 0},     {3, CopySource::SingleChart, -1},
        {4, CopySource::SingleChart, -1},    {5, CopySource::SingleChart, -1},
        {6, CopySource::PanelCharts, 1},     {7, CopySource::PanelCharts, 10},
        {8, CopySource::PanelCharts, 2},     {9, CopySource::PanelCharts, 3},
        {10, CopySource::ScreenPicture, -1}, {11, CopySource::PanelCharts, 6},
        {12, CopySource::PanelCharts, 7},    {13, CopySource::PanelCharts, 8},
        {14, CopySource::Nothing, -1},       {15, CopySource::PanelCharts, 9},
        {16, CopySource::PanelCharts, 5},
    };
    for (const Case& c : cases) {
        const CopyPlan plan = CopyPlanForPage(c.page);
        EXPECT_EQ(plan.source, c.source) << "page " << c.page;
        EXPECT_EQ(plan.panel, c.panel) << "page " << c.page;
    }
}

TEST(PrintDispatch, ScreenFillsTheMiddleHalfOfThePage) {
    // An 800-by-600 page gives a rectangle offset by a quarter of each side and sized to half of
    // it.
    EXPECT_EQ(ScreenPrintRect(QSize(800, 600)), QRect(200, 150, 400, 300));
    // For odd sizes the result is not exactly half: a page 603 high gives a rectangle 302 high
    // starting at 150.
    EXPECT_EQ(ScreenPrintRect(QSize(801, 603)), QRect(200, 150, 400, 302));
}

// An A4 page across at 300 dpi: eight strips share the page below the header band with gaps of
// 7 dots, the first 120 dots taller for its legend; together they take nine tenths of the
// height from the band to the frame.
TEST(PrintDispatch, PrintedStripsShareThePageHeightWithSmallGaps) {
    const QSize page(3508, 2480);
    const std::vector<QRect> cells = PrintedStripCells(8, page, 120);
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells.front().top(), 297);
    // QRect's bottom() and right() are inclusive, so adding 1 gives the edge just past the strip.
    EXPECT_EQ(cells.back().bottom() + 1, 2405);
    int covered = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].left(), 105);
        EXPECT_EQ(cells[i].right() + 1, 3402);
        covered += cells[i].height();
        if (i > 0) {
            // The gap is the next top minus the previous bottom minus 1, again because bottom() is
            // inclusive.
            EXPECT_EQ(cells[i].top() - cells[i - 1].bottom() - 1, 7) << i;
            if (i < cells.size() - 1) {
                // Only the first and last strips may differ in height; the middle ones are equal.
                EXPECT_EQ(cells[i].height(), cells[1].height()) << i;
            }
        }
    }
    EXPECT_EQ(cells[0].height(), cells[1].height() + 120);
    EXPECT_GE(covered, 0.9 * (0.98 * 2480 - 297));
    // A lone strip with no legend fills everything from the band to the bottom edge.
    EXPECT_EQ(PrintedStripCells(1, page, 0).front().height(), 2405 - 297);
    // Zero strips, or a page too small to hold them, give no cells rather than rectangles of
    // negative size.
    EXPECT_TRUE(PrintedStripCells(0, page, 0).empty());
    EXPECT_TRUE(PrintedStripCells(8, QSize(100, 5), 0).empty());
}

} // namespace
} // namespace senvora
