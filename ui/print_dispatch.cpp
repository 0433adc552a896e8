/*
 * Maps a data window's page index to what printing and copying do with that page. It uses a fixed
 * table of chart panels per page and a switch over the pages that have printers of their own.
 */
#include "ui/print_dispatch.h"

#include <array>

namespace senvora {

namespace {
constexpr int kPages = 17;
}

int ChartPanelOfPage(int page) {
    // Indexed by page, giving that page's chart panel or -1: page 6 gives panel 1.
    static constexpr std::array<int, kPages> kPanels{-1, -1, 0, -1, -1, -1, 1, 10, 2,
                                                     3,  -1, 6, 7,  8,  -1, 9, 5};
    if (page < 0 || page >= kPages)
        return -1;
    return kPanels[static_cast<std::size_t>(page)];
}

PrintPlan PrintPlanForPage(int page) {
    PrintPlan plan;
    plan.portrait = page == 0;
    switch (page) {
    case 0:
        plan.printer = PagePrinter::Summary;
        break;
    case 1:
        plan.printer = PagePrinter::Spreadsheet;
        break;
    case 3:
        plan.printer = PagePrinter::Statistics;
        break;
    case 4:
        plan.printer = PagePrinter::DipsSwells;
        break;
    case 5:
        plan.printer = PagePrinter::Transient;
        break;
    case 7:
        // The frequency page has a panel, but its printout is a page of its own.
        plan.printer = PagePrinter::Frequency;
        break;
    case 10:
        plan.printer = PagePrinter::Screen;
        break;
    case 14:
        plan.printer = PagePrinter::FastVoltageChanges;
        break;
    // Pages with a panel in the table print it as a graph panel; the rest keep the plan's
    // defaults.
    default:
        plan.panel = ChartPanelOfPage(page);
        if (plan.panel >= 0)
            plan.printer = PagePrinter::GraphPanel;
        break;
    }
    return plan;
}

CopyPlan CopyPlanForPage(int page) {
    switch (page) {
    case 3:
    case 4:
    case 5:
        // These pages copy one chart even though the table gives them no panel.
        return {CopySource::SingleChart, -1};
    case 10:
        return {CopySource::ScreenPicture, -1};
    default:
        break;
    }
    const int panel = ChartPanelOfPage(page);
    if (panel >= 0)
        return {CopySource::PanelCharts, panel};
    return {};
}

// The middle half of the page: 800 by 600 gives x 200, y 150, and a size of 400 by 300.
QRect ScreenPrintRect(const QSize& page) {
    const int left = page.width() / 4;
    const int top = page.height() / 4;
    return QRect(left, top, page.width() * 3 / 4 - left, page.height() * 3 / 4 - top);
}

} // namespace senvora
