#pragma once
// What the page-bound output commands (Print, Copy) do for each page of a data window; the
// chart pages use the panel the data window draws them with.

#include <QRect>
#include <QSize>

#include <vector>

namespace senvora {

inline constexpr const char* kPrintJobTitle = "Power Quality Monitor report";

enum class PagePrinter {
    None,
    Summary,
    Spreadsheet,
    GraphPanel,
    Statistics,
    DipsSwells,
    Transient,
    Frequency,
    Screen,
    FastVoltageChanges,
};

struct PrintPlan {
    PagePrinter printer = PagePrinter::None;
    int panel = -1; // for GraphPanel
    bool portrait = false;
};

// The summary prints upright, every other page across.
PrintPlan PrintPlanForPage(int page);

enum class CopySource {
    Nothing,
    PanelCharts,  // the shown strips of the page's chart panel as one picture
    SingleChart,  // the page's one chart (histogram, dips chart, transient chart)
    ScreenPicture // the screen picture shown on the page
};

struct CopyPlan {
    CopySource source = CopySource::Nothing;
    int panel = -1;
};

CopyPlan CopyPlanForPage(int page);

// A screen is printed stretched over the middle half of the page in both directions.
QRect ScreenPrintRect(const QSize& page);

// The cells of a chart page's strips on paper, one below the other: they share the page from
// below the header band to the frame's bottom, with the graph cells' side margins and a small
// gap between strips; the first is `first_extra` taller, for the legend above its plot.
std::vector<QRect> PrintedStripCells(int strips, const QSize& page, int first_extra);

} // namespace senvora
