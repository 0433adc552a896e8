// Turning the pages of a data window: the main window's toolbars and controls follow the page,
// the page control and the chart strips follow the window's size, and the current page is
// drawn again whenever what it shows changes.

#include "charts/sample_rate.h"
#include "model/instrument_codes.h"
#include "presentation/page_table.h"
#include "presentation/time_window.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/page_bar_layout.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <algorithm>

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

std::array<QCheckBox*, kChannels> ChannelBoxes(TVP* vp) {
    return {vp->CheckCanal1, vp->CheckCanal2, vp->CheckCanal3, vp->CheckCanal4,
            vp->CheckCanal5, vp->CheckCanal6, vp->CheckCanal7, vp->CheckCanal8};
}

std::array<QAction*, kChannels> ChannelItems(TVP* vp) {
    return {vp->N11, vp->N21, vp->N31, vp->N41, vp->N51, vp->N61, vp->N71, vp->N81};
}

// The main window's check-box handlers store without redrawing while the window sets them.
class QuietChecks {
public:
    explicit QuietChecks(TVP* vp) : vp_(vp) { vp_->CheckHandlersEnabled = false; }
    ~QuietChecks() { vp_->CheckHandlersEnabled = true; }
    QuietChecks(const QuietChecks&) = delete;
    QuietChecks& operator=(const QuietChecks&) = delete;

private:
    TVP* vp_;
};

void SetChannel(TVP* vp, int n, bool enabled, bool checked) {
    ChannelItems(vp)[n]->setEnabled(enabled);
    ChannelItems(vp)[n]->setChecked(checked);
    ChannelBoxes(vp)[n]->setEnabled(enabled);
    ChannelBoxes(vp)[n]->setChecked(checked);
}

bool Resolve(Setting setting, bool zoom_in, bool zoom_out, bool current) {
    switch (setting) {
    case Setting::Off:
        return false;
    case Setting::On:
        return true;
    case Setting::ZoomIn:
        return zoom_in;
    case Setting::ZoomOut:
        return zoom_out;
    case Setting::Keep:
        break;
    }
    return current;
}

template <class Control>
void ApplyEnabled(Control* control, Setting setting, bool zoom_in, bool zoom_out) {
    if (control && setting != Setting::Keep)
        control->setEnabled(Resolve(setting, zoom_in, zoom_out, control->isEnabled()));
}

void ApplyVisible(QWidget* widget, Setting setting) {
    if (widget && setting != Setting::Keep)
        widget->setVisible(setting == Setting::On);
}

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

void TVen1::SetPageQuietly(int page) {
    {
        const QSignalBlocker quiet(HojaPestanyas);
        HojaPestanyas->setCurrentIndex(page);
    }
    // Without the page switch, but never showing charts drawn for other data or settings.
    RedrawChartPageIfStale(page);
}

void TVen1::ShowChartControls() {
    BarraDesplGrafico->show();
    TVP* vp = VP;
    if (!vp)
        return;
    vp->BarraCanales->show();
    vp->BarraCanales->setEnabled(true);
    if (vp->BarraCanales->isFloating())
        vp->addToolBar(Qt::TopToolBarArea, vp->BarraCanales);
    vp->SetZoomInControls(ZoomInAllowed != 0);
    vp->SetZoomOutControls(ZoomOutAllowed != 0);
    vp->UpdateEventButtons();
    vp->BarraGraficos->show();
}

void TVen1::SyncChannelControls(const ChannelFlags& present, const GraficosPanel& panel) {
    TVP* vp = VP;
    if (!vp)
        return;
    const QuietChecks quiet(vp);
    for (int n = 0; n < kChannels; ++n)
        SetChannel(vp, n, present[n], panel.Shown[n]);
}

void TVen1::SyncStatisticsChannels(const ChannelFlags& present) {
    if (TVP* vp = VP)
        for (int n = 0; n < kChannels; ++n)
            ChannelItems(vp)[n]->setEnabled(present[n]);
    for (int n = 0; n < 4; ++n)
        SelCanal[n]->setEnabled(present[n]);
    if (Config.Tipo == instrument::kRecorder6480) {
        // The recorder's second voltage input is shown on the fourth button ("N").
        SelCanal[1]->setEnabled(false);
        SelCanal[3]->setEnabled(true);
    }
}

void TVen1::SyncChannelControlsAllPages() {
    TVP* vp = VP;
    if (!vp)
        return;
    const QuietChecks quiet(vp);
    for (int n = 0; n < kChannels; ++n) {
        bool shown = EventChannelShown[n];
        for (int panel :
             {kPanelVoltageAmps, kPanelHarmonics, kPanelPower, kPanelFlicker, kPanelThd})
            shown = shown || Panels[panel].Shown[n];
        SetChannel(vp, n, ChannelPresent[n], shown);
    }
}

void TVen1::SyncGraphicControlChecks() {
    TVP* vp = VP;
    if (!vp)
        return;
    const QuietChecks quiet(vp);
    vp->Average->setChecked(ShowAvg);
    vp->Eventos->setChecked(ShowEvents);
    if (!(Config.Tipo == instrument::kLogger6290 && TypeCounts[kCount1] != 0)) {
        vp->Maximum->setChecked(ShowMax);
        vp->Minimum->setChecked(ShowMin);
    }
}

void TVen1::SyncChannelChecks() {
    TVP* vp = VP;
    if (!vp)
        return;
    const QuietChecks quiet(vp);
    for (int n = 0; n < kChannels; ++n) {
        ChannelBoxes(vp)[n]->setChecked(TransientChannelShown[n]);
        ChannelItems(vp)[n]->setChecked(TransientChannelShown[n]);
    }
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
    TVP* vp = VP;
    if (!vp)
        return;
    vp->UpdateEventButtons();
    if (HojaPestanyas->currentIndex() == kPageTransients)
        SyncChannelChecks();
    vp->RefreshActiveChild();
}

void TVen1::CambioPaginaPestanyas() {
    const int page = HojaPestanyas->currentIndex();
    // Before the layout: the strips are laid out by what their build put in them.
    const bool redrawn = RedrawChartPageIfStale(page);
    AjustaTamanoHojaP();
    const bool histogram = page == kPageHarmonics        ? ArmHistograma->isChecked()
                           : page == kPagePowerHarmonics ? ArmHistogramaW->isChecked()
                                                         : false;
    const PageSwitchStates s = PageSwitchFor(page, histogram, Config.Tipo);
    const bool in = ZoomInAllowed;
    const bool out = ZoomOutAllowed;

    if (s.chart_scroll_visible != Setting::Keep)
        BarraDesplGrafico->setVisible(s.chart_scroll_visible == Setting::On);
    if (s.grid_scroll_range)
        UpdateGridScrollRange();

    if (TVP* vp = VP) {
        ApplyVisible(vp->BarraGraficos, s.graphics_bar_visible);
        ApplyVisible(vp->BarraCanales, s.channels_bar_visible);
        ApplyEnabled(vp->BarraCanales, s.channels_bar_enabled, in, out);
        if (s.channels_bar_docked && vp->BarraCanales->isFloating())
            vp->addToolBar(Qt::TopToolBarArea, vp->BarraCanales);
        ApplyEnabled(vp->BotonZoomMas, s.zoom_in_button, in, out);
        ApplyEnabled(vp->Zoomin1, s.zoom_in_menu, in, out);
        ApplyEnabled(vp->ZoomIn2, s.zoom_in_popup, in, out);
        ApplyEnabled(vp->BotonZoomMenos, s.zoom_out_button, in, out);
        ApplyEnabled(vp->Zoomout1, s.zoom_out_menu, in, out);
        ApplyEnabled(vp->ZoomOut2, s.zoom_out_popup, in, out);
        ApplyEnabled(vp->RestoreZoom1, s.restore_zoom, in, out);
        if (s.average_checked != Setting::Keep)
            vp->Average->setChecked(s.average_checked == Setting::On);
        ApplyEnabled(vp->Average, s.average_enabled, in, out);
        ApplyEnabled(vp->Eventos, s.events_enabled, in, out);
        if (s.maximum_checked != Setting::Keep)
            vp->Maximum->setChecked(s.maximum_checked == Setting::On);
        if (s.event_buttons)
            vp->UpdateEventButtons();
    }

    switch (s.channel_sync) {
    case ChannelSync::Panel: {
        const GraficosPanel& panel = Panels[static_cast<std::size_t>(s.sync_panel)];
        SyncChannelControls(panel.Created, panel);
        break;
    }
    case ChannelSync::Statistics:
        SyncStatisticsChannels(Panels[kPanelVoltageAmps].Created);
        break;
    case ChannelSync::AllPages:
        SyncChannelControlsAllPages();
        break;
    case ChannelSync::None:
        break;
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
        full_height = PageSwitchFor(page,
                                    page == kPageHarmonics ? ArmHistograma->isChecked()
                                                           : ArmHistogramaW->isChecked(),
                                    Config.Tipo)
                          .full_height;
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
    const bool title_room =
        panel == kPanelPower || panel == kPanelEnergy || panel == kPanelFrequency;
    Panels[static_cast<std::size_t>(panel)].LayoutCharts(sheet->width(), sheet->height(), top,
                                                         title_room);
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
