/*
 * Chooses for each page the printer and panel used by Print and the source used by Copy, and lays
 * screens and chart strips out on a page of paper. Both plan functions handle the listed pages
 * first and fall back on PanelOfPage, so a page with a chart panel and no case of its own prints
 * or copies that panel. A page with neither keeps the empty plan. PrintedStripCells works in the
 * units of the given page size and splits the height by integer division.
 */
#include "presentation/print_plans.h"

#include <algorithm>

#include "presentation/pages.h"

namespace senvora {

PrintPlan PrintPlanForPage(int page) {
    PrintPlan plan;
    // Set before the switch, so every page, including those with no printer, gets its orientation.
    plan.portrait = page == kPageSummary;
    switch (page) {
    case kPageSummary:
        plan.printer = PagePrinter::Summary;
        break;
    case kPageSpreadsheet:
        plan.printer = PagePrinter::Spreadsheet;
        break;
    case kPageStatistics:
        plan.printer = PagePrinter::Statistics;
        break;
    case kPageDips:
        plan.printer = PagePrinter::DipsSwells;
        break;
    case kPageTransients:
        plan.printer = PagePrinter::Transient;
        break;
    case kPageFrequency:
        // The frequency page has a panel, but its printout is a page of its own.
        plan.printer = PagePrinter::Frequency;
        break;
    case kPageScreens:
        plan.printer = PagePrinter::Screen;
        break;
    case kPageFastVoltageChanges:
        plan.printer = PagePrinter::FastVoltageChanges;
        break;
    default:
        // A page with neither a case nor a panel keeps PagePrinter::None and panel -1.
        plan.panel = PanelOfPage(page);
        if (plan.panel >= 0)
            plan.printer = PagePrinter::GraphPanel;
        break;
    }
    return plan;
}

CopyPlan CopyPlanForPage(int page) {
    switch (page) {
    case kPageStatistics:
    case kPageDips:
    case kPageTransients:
        return {CopySource::SingleChart, -1};
    case kPageScreens:
        return {CopySource::ScreenPicture, -1};
    default:
        break;
    }
    const int panel = PanelOfPage(page);
    if (panel >= 0)
        return {CopySource::PanelCharts, panel};
    // Pages with no panel and no case copy nothing.
    return {};
}

QRect ScreenPrintRect(const QSize& page) {
    // For a 2000 by 1000 page the rectangle starts at (500, 250) and is 1000 wide and 500 high.
    const int left = page.width() / 4;
    const int top = page.height() / 4;
    return QRect(left, top, page.width() * 3 / 4 - left, page.height() * 3 / 4 - top);
}

std::vector<QRect> PrintedStripCells(int strips, const QSize& page, int first_extra) {
    std::vector<QRect> cells;
    if (strips <= 0)
        return cells;
    const int w = page.width();
    const int h = page.height();
    // Each margin is a fraction of the page, truncated toward zero.
    const auto trunc = [](double value) { return static_cast<int>(value); };
    const int left = trunc(0.03 * w);
    const int right = trunc(0.97 * w);
    const int top = trunc(0.12 * h);    // below the header band, as the graph cells
    const int bottom = trunc(0.97 * h); // clear of the frame at 98 %
    const int gap = trunc(0.003 * h);
    const int extra = std::max(0, first_extra);
    // For a 1000 by 1000 page with 3 strips and first_extra 20: top 120, bottom 970, gap 3, height
    // (970 - 120 - 20 - 6) / 3 = 274. A negative first_extra counts as 0.
    const int height = (bottom - top - extra - gap * (strips - 1)) / strips;
    // Too many strips for the page give no cells rather than empty or inverted ones.
    if (height <= 0)
        return cells;
    int y = top;
    for (int i = 0; i < strips; ++i) {
        const int own = i == 0 ? height + extra : height;
        // The last takes what the division left.
        const int end = i == strips - 1 ? bottom : y + own;
        // A QRect built from two points includes both corners, hence the -1 on the right and
        // bottom edges.
        cells.emplace_back(QPoint(left, y), QPoint(right - 1, end - 1));
        // In the example the cells span rows 120 to 413, 417 to 690 and 694 to 969.
        y = end + gap;
    }
    return cells;
}

} // namespace senvora
