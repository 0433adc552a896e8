#include "presentation/print_plans.h"

#include "presentation/pages.h"

namespace senvora {

PrintPlan PrintPlanForPage(int page) {
    PrintPlan plan;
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
    return {};
}

QRect ScreenPrintRect(const QSize& page) {
    const int left = page.width() / 4;
    const int top = page.height() / 4;
    return QRect(left, top, page.width() * 3 / 4 - left, page.height() * 3 / 4 - top);
}

} // namespace senvora
