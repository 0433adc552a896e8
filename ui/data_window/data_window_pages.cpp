// Turning the pages of a data window: the main window's toolbars and controls follow the page,
// the page control and the chart strips follow the window's size, and the current page is
// drawn again whenever what it shows changes.

#include "charts/sample_rate.h"
#include "charts/widgets/replot.h"
#include "model/instrument_codes.h"
#include "platform/widgets/wait_cursor.h"
#include "presentation/page_table.h"
#include "presentation/time_window.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/page_bar_layout.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <qcustomplot.h>

namespace senvora {

namespace {

constexpr int kChartScrollHeight = 14;

} // namespace

int TVen1::FullHeight() const {
    return height();
}

void TVen1::UpdateGridScrollRange() {
    // Always records minus visible rows: a range left from another count would let the listing
    // start past its end or stop short of it.
    const int visible = GridVisibleRows();
    GridRowsSeen = visible;
    BarraRejilla->setMaximum(GridScrollMaximum(Records.size(), visible));
}

bool TVen1::HistogramShown(int page) const {
    return page == kPageHarmonics        ? ArmHistograma->isChecked()
           : page == kPagePowerHarmonics ? ArmHistogramaW->isChecked()
                                         : false;
}

MainWindowControls TVen1::MainWindowControlsNow() const {
    const int page = HojaPestanyas->currentIndex();
    const DataSetView view = View();
    return MainWindowControlsFor({view, page, HistogramShown(page), Cursors, ChannelPresent,
                                  TransientChannelShown, ZoomInAllowed != 0, ZoomOutAllowed != 0,
                                  TransientZoomed != 0});
}

PageSwitchStates TVen1::SyncMainWindowControls() {
    const MainWindowControls controls = MainWindowControlsNow();
    BarraDesplGrafico->setVisible(controls.page.chart_scroll_visible);
    if (controls.page.statistics_buttons)
        SyncStatisticsChannels(Panels[kPanelVoltageAmps].Created);
    if (TVP* vp = VP)
        vp->ApplyPageControls(controls);
    return controls.page;
}

void TVen1::SyncStatisticsChannels(const ChannelFlags& present) {
    for (int n = 0; n < 4; ++n)
        SelCanal[n]->setEnabled(present[n]);
    if (Config.Tipo == instrument::kRecorder6480) {
        // The recorder's second voltage input is shown on the fourth button ("N").
        SelCanal[1]->setEnabled(false);
        SelCanal[3]->setEnabled(true);
    }
}

void TVen1::SyncChannelChecks() {
    if (TVP* vp = VP)
        vp->SetChannelRow(MainWindowControlsNow().channels);
}

void TVen1::ShowAllTransientChannels() {
    TransientChannelShown.fill(1);
    SyncChannelChecks();
}

void TVen1::ShowCurrentTransient() {
    if (Cursors.TransientIndex < 0 || Cursors.TransientIndex >= static_cast<int>(Records.size()))
        return;
    BuildTransientChart(GrTrans, Cursors.TransientIndex,
                        ChooseSampleRate(FindLastFrequency(Records, Cursors.TransientIndex)));
}

void TVen1::VentanaActivada() {
    if (TVP* vp = VP)
        vp->RefreshActiveChild();
}

void TVen1::CambioPaginaPestanyas() {
    const int page = HojaPestanyas->currentIndex();
    // The busy cursor outlives the hold below, so the drawing at its end is covered too. The
    // Transients page draws its waveform afresh at every visit.
    std::optional<WaitCursor> busy;
    if (page == kPageTransients || (page >= 0 && page < kDataWindowPages &&
                                    StaleChartPages.test(static_cast<std::size_t>(page))))
        busy.emplace();
    // A page shown for the first time has its strips built and then laid out twice: they are
    // drawn once, at the end.
    const ChartDrawingHold hold;
    // Before the layout: the strips are laid out by what their build put in them.
    const bool redrawn = RedrawChartPageIfStale(page);
    AjustaTamanoHojaP();
    const PageSwitchStates s = SyncMainWindowControls();
    if (s.grid_scroll_range)
        UpdateGridScrollRange();
    if (TVP* vp = VP) {
        // Through the boxes' handlers: the window's trace flags follow.
        if (s.average_cleared)
            vp->Average->setChecked(false);
        if (s.maximum_ticked)
            vp->Maximum->setChecked(true);
    }

    // These page drawings build what the redraw above has just built.
    const bool drawn_again = redrawn && (s.drawing == PageDrawing::Statistics ||
                                         s.drawing == PageDrawing::FrequencyStrips ||
                                         s.drawing == PageDrawing::Profiles);
    switch (drawn_again ? PageDrawing::None : s.drawing) {
    case PageDrawing::Grid:
        FillGridRows(0);
        break;
    case PageDrawing::Statistics:
        DrawStatisticsPage(Histograma, StatisticsChannel, WindowStart, WindowEnd);
        break;
    case PageDrawing::Dips:
        if (!DipsChartBuilt)
            BuildDipSwellClassChart(GrDips, WindowStart, WindowEnd);
        break;
    case PageDrawing::Transient:
        if (TypeCounts[kCountT] > 0) {
            ShowAllTransientChannels();
            ShowCurrentTransient();
        }
        break;
    case PageDrawing::FrequencyStrips: {
        GraficosPanel& panel = Panels[kPanelFrequency];
        for (int strip = 0; strip < 2; ++strip)
            if (panel.Shown[strip] && panel.Charts[strip])
                BuildFrequencyUnbalanceChart(panel.Charts[strip], strip, WindowStart, WindowEnd);
        break;
    }
    case PageDrawing::Profiles:
        // The strips of the profile's shown channels are made anew.
        RedrawChartPage(kPageProfiles);
        break;
    case PageDrawing::None:
        break;
    }
    HojaPestanyas->setFocus();
}

void TVen1::RedrawCurrentPage() {
    // Every chart page shows the time window, also those not on screen: each is redrawn when
    // next shown, whichever page the window was changed on.
    RedrawCharts();
    switch (HojaPestanyas->currentIndex()) {
    case kPageSpreadsheet:
        FillGridRows(0);
        break;
    case kPageTransients:
        ShowCurrentTransient();
        break;
    default:
        break; // the chart pages were drawn above; the Summary and the Screens show what they hold
    }
}

void TVen1::AjustaTamanoHojaP() {
    // The page control fills the window (less the chart scroll bar's strip on the pages that
    // show it) before the spreadsheet counts its visible rows.
    const int page = HojaPestanyas->currentIndex();
    const int full = FullHeight();
    const int client_width = width();
    bool full_height = true;
    if (page == kPageThd)
        full_height = false;
    else if (page != kPageSummary)
        full_height = PageSwitchFor(page, HistogramShown(page), Config.Tipo).full_height;
    const int page_height = full_height ? full : full - kChartScrollHeight;
    HojaPestanyas->setGeometry(0, 0, std::max(client_width, kLeastPageWidth), page_height);

    UpdateGridScrollRange();
    if (Records.empty())
        return;
    HojaPestanyas->setUpdatesEnabled(false);
    if (page == kPageSummary) {
        RejillaSumario->resize(RejillaSumario->width(), full > 338 ? full - 174 : 160);
        FitSummaryContent();
    }
    Histograma->resize(client_width <= kLeastPageWidth ? 360 : client_width - 160,
                       Histograma->height());
    LayoutPages();
    FillGridRows(0);
    BarraDesplGrafico->setGeometry(0, full - kChartScrollHeight, client_width, kChartScrollHeight);
    BarraDesplGrafico->raise();
    HojaPestanyas->setUpdatesEnabled(true);
}

void TVen1::LayoutPanel(int panel) {
    QWidget* sheet = PageSheet(PageOfPanel(panel));
    if (!sheet)
        return;
    // The strips start under the page's row of controls; the THD and profile pages have none.
    const int top = panel == kPanelThd || panel == kPanelProfiles ? 0 : PageBarBottom(*sheet);
    Panels[static_cast<std::size_t>(panel)].LayoutCharts(sheet->width(), sheet->height(), top);
}

void TVen1::LayoutPages() {
    for (int page = 0; page < kDataWindowPages; ++page)
        LayoutSheet(page);
}

void TVen1::FitSummaryContent() {
    // The edits give the width (the table follows the page's), the table's bottom the height.
    int width = 0;
    for (const QWidget* edit : {static_cast<QWidget*>(LugarMedida), static_cast<QWidget*>(Cliente),
                                static_cast<QWidget*>(Memo)})
        width = std::max(width, edit->geometry().right() + 1);
    int columns = 0;
    for (int column = 0; column < RejillaSumario->columnCount(); ++column)
        if (RejillaSumario->item(0, column) || RejillaSumario->item(1, column))
            columns = RejillaSumario->columnViewportPosition(column) +
                      RejillaSumario->columnWidth(column) + RejillaSumario->frameWidth() * 2;
    width = std::max(width, RejillaSumario->x() + columns);
    Summary->setMinimumSize(width + kSummaryMargin,
                            RejillaSumario->geometry().bottom() + 1 + kSummaryMargin);
}

void TVen1::LayoutSheet(int page) {
    QWidget* sheet = PageSheet(page);
    if (!sheet)
        return;
    if (QWidget* bar = PageBar(*sheet))
        bar->resize(sheet->width(), PageBarHeight(*bar, sheet->width()));
    if (const int panel = PanelOfPage(page); panel >= 0)
        LayoutPanel(panel);
    switch (page) {
    case kPageSummary:
        RejillaSumario->resize(Summary->width(), RejillaSumario->height());
        FitSummaryContent();
        break;
    case kPageStatistics:
        Histograma->resize(Histograma->width(), Statistics->height());
        if (QWidget* side = Statistics->findChild<QWidget*>(QStringLiteral("StatisticsSide")))
            side->setGeometry(Histograma->width() + 4, 0, 156, Statistics->height());
        break;
    case kPageDips:
        GrDips->setGeometry(0, PageBarBottom(*Dips), Dips->width(),
                            std::max(Dips->height() - PageBarBottom(*Dips), 0));
        break;
    case kPageTransients:
        GrTrans->setGeometry(0, 0, Transients->width(), Transients->height());
        break;
    case kPageFastVoltageChanges:
        GraficoVRT->setGeometry(0, 0, TabSheet1->width(), TabSheet1->height());
        break;
    default:
        break;
    }
}

} // namespace senvora
