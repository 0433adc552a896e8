// The main window's view commands: which page, channels and traces the active data window
// shows, which toolbars are up, the trace colours, and the chart pop-up's scale and picture
// commands.

#include "charts/sample_rate.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/scale_dialog.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "presentation/data_set_classification.h"
#include "presentation/trace_boxes.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/page_controls.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"
#include "ui/main_window/toolbar_tick.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolBar>
#include <qcustomplot.h>

#include <array>

namespace senvora {

namespace {

// The window's own layout rule for the page's panel, so the strips stay under the page's
// controls.
void LayOutPage(TVen1& window, int page) {
    if (const int panel = PanelOfPage(page); panel >= 0)
        window.LayoutPanel(panel);
}

void SetStripShown(TVen1& window, int page, int channel, bool shown) {
    window.Panels[PanelOfPage(page)].Shown[channel] = shown ? 1 : 0;
}

QCheckBox* TraceBoxWidget(TVP& mainWindow, TraceBox box) {
    switch (box) {
    case TraceBox::Maximum:
        return mainWindow.Maximum;
    case TraceBox::Average:
        return mainWindow.Average;
    case TraceBox::Minimum:
        return mainWindow.Minimum;
    }
    return nullptr;
}

// At least one trace stays shown; ticking the box runs its own handler.
void KeepOneTrace(TVP& mainWindow, TVen1& window, TraceBox changed) {
    const TraceTicks ticks{mainWindow.Maximum->isChecked(), mainWindow.Average->isChecked(),
                           mainWindow.Minimum->isChecked()};
    const auto retick =
        TraceBoxToRetick(ticks, changed, window.Config.Tipo, window.HojaPestanyas->currentIndex());
    if (retick)
        TraceBoxWidget(mainWindow, *retick)->setChecked(true);
}

} // namespace

void RebuildProfileStrips(TVen1& window, std::int32_t previousProfile) {
    GraficosPanel& panel = window.Panels[kPanelProfiles];
    const auto profileAt = [&window](std::int32_t index) -> const PerfilRMS* {
        if (index < 0 || static_cast<std::size_t>(index) >= window.Records.size())
            return nullptr;
        return dynamic_cast<const PerfilRMS*>(window.Records[index].get());
    };
    if (const PerfilRMS* old = profileAt(previousProfile)) {
        for (int j = 0; j < kChannels; ++j)
            if (old->ProfilePresent[j])
                panel.DeleteChart(j);
    }
    const PerfilRMS* profile = profileAt(window.Cursors.ProfileIndex);
    for (int j = 0; j < kChannels; ++j) {
        if (profile != nullptr && profile->ProfilePresent[j] && window.EventChannelShown[j]) {
            panel.CreateChart(j, window.HojaPerfiles);
            panel.Created[j] = 1;
            panel.Shown[j] = 1;
            window.BuildEventProfileChart(panel.Charts[j], j, window.Cursors.ProfileIndex);
        } else {
            panel.Created[j] = 0;
            panel.Shown[j] = 0;
        }
    }
    LayOutPage(window, kPageProfiles);
}

void TVP::ConnectViewCommands() {
    const std::array<std::pair<QAction*, int>, 14> pages{{
        {Summary2, kPageSummary},
        {Spreadsheet2, kPageSpreadsheet},
        {Graphics2, kPageVoltageAmps},
        {Statistics1, kPageStatistics},
        {DipsOvervoltages1, kPageDips},
        {Transients1, kPageTransients},
        {Harmonics1, kPageHarmonics},
        {Frequency1, kPageFrequency},
        {Power1, kPagePower},
        {Flicker1, kPageFlicker},
        {Screens1, kPageScreens},
        {Energy1, kPageEnergy},
        {MainsSignaling1, kPageMainsSignaling},
        {PowerHarmonics1, kPagePowerHarmonics},
    }};
    for (const auto& [item, page] : pages)
        connect(item, &QAction::triggered, this,
                Guarded([this, p = page] { SelectPageFromMenu(p); }));
    connect(PreviousPage1, &QAction::triggered, this, Guarded([this] { StepPage(-1); }));
    connect(NextPage1, &QAction::triggered, this, Guarded([this] { StepPage(1); }));

    const std::array<QAction*, 8> channelItems{N11, N21, N31, N41, N51, N61, N71, N81};
    const std::array<QCheckBox*, 8> channelBoxes{CheckCanal1, CheckCanal2, CheckCanal3,
                                                 CheckCanal4, CheckCanal5, CheckCanal6,
                                                 CheckCanal7, CheckCanal8};
    for (int i = 0; i < 8; ++i) {
        connect(channelItems[i], &QAction::triggered, this,
                Guarded([this, i] { ChannelItemClick(i); }));
        QCheckBox* box = channelBoxes[i];
        // The item's mark follows its box however the box changes, so the two never disagree
        // and one click on either changes the channel. Setting a box from code runs the
        // handler too, as a click does.
        connect(box, &QCheckBox::toggled, this, Guarded([this, box, item = channelItems[i]] {
                    item->setChecked(box->isChecked());
                    CheckCanalClick(box);
                }));
    }

    connect(Maximum, &QCheckBox::toggled, this, Guarded([this] { MaximumClick(); }));
    connect(Average, &QCheckBox::toggled, this, Guarded([this] { AverageClick(); }));
    connect(Minimum, &QCheckBox::toggled, this, Guarded([this] { MinimumClick(); }));
    connect(Eventos, &QCheckBox::toggled, this, Guarded([this] { EventosClick(); }));

    const std::array<std::pair<QAction*, QToolBar*>, 5> toolbars{{
        {Comms1, Comms},
        {Main1, Main},
        {Eve1, Events},
        {Channels1, BarraCanales},
        {Graphic1, BarraGraficos},
    }};
    for (const auto& [item, toolbar] : toolbars) {
        connect(item, &QAction::triggered, this,
                Guarded([this, i = item, t = toolbar] { ToolbarItemClick(i, t); }));
        // No toolbar carries a close button of its own: beside working buttons one slip hid the
        // port selector. The toolbar area's menu closes one, and the View menu brings it back.
        new ToolbarTick(*item, *toolbar);
    }

    connect(EditPreferences, &QAction::triggered, this,
            Guarded([this] { EditPreferencesClick(); }));
    connect(Preferences2, &QAction::triggered, this, Guarded([this] { EditPreferencesClick(); }));
    connect(LeftVerticalScale, &QAction::triggered, this,
            Guarded([this] { LeftVerticalScaleClick(); }));
    connect(RightVerticalScale, &QAction::triggered, this,
            Guarded([this] { RightVerticalScaleClick(); }));
    connect(SaveChartAsEMF2, &QAction::triggered, this,
            Guarded([this] { SaveChartAsEMF2Click(); }));
    connect(SaveChartAsEMF1, &QAction::triggered, this,
            Guarded([this] { SaveChartAsEMF2Click(); }));

    // The area also changes its active window while the frame is being torn down, when this
    // is no longer a TVP: the cast tells.
    QObject* self = this;
    connect(MdiArea, &QMdiArea::subWindowActivated, this, Guarded([self] {
                if (auto* mainWindow = qobject_cast<TVP*>(self)) {
                    mainWindow->SyncPageItems();
                    mainWindow->MarkActiveWindowItem();
                }
            }));
}

void TVP::SelectPageFromMenu(int page) {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    // The page switch runs as for its tab, so the toolbars follow the page; a page whose tab
    // is hidden is shown all the same.
    window->HojaPestanyas->setCurrentIndex(page);
}

void TVP::StepPage(int step) {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    QTabWidget* tabs = window->HojaPestanyas;
    const int count = tabs->count();
    for (int i = 1; i < count; ++i) {
        const int page = ((tabs->currentIndex() + step * i) % count + count) % count;
        if (tabs->isTabVisible(page) && tabs->isTabEnabled(page)) {
            tabs->setCurrentIndex(page);
            return;
        }
    }
}

void TVP::ChannelItemClick(int channel) {
    static_assert(kChannels == 8);
    const std::array<QCheckBox*, 8> boxes{CheckCanal1, CheckCanal2, CheckCanal3, CheckCanal4,
                                          CheckCanal5, CheckCanal6, CheckCanal7, CheckCanal8};
    if (channel < 0 || channel >= kChannels)
        return;
    // The box changes from what it shows, whatever mark the item had; its change sets the
    // item's mark again.
    QCheckBox* box = boxes[channel];
    box->setChecked(!box->isChecked());
}

void TVP::CheckCanalClick(QCheckBox* box) {
    if (box == nullptr || PrinterIsPrinting())
        return;
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    const int i = ChannelOfBoxName(box->objectName());
    const bool s = box->isChecked();
    const std::uint8_t flag = s ? 1 : 0;
    const int page = window->HojaPestanyas->currentIndex();
    switch (page) {
    case kPageSpreadsheet:
        // The choice made here carries over to every chart page that has the channel.
        if (window->ChannelPresent[i]) {
            window->Panels[kPanelVoltageAmps].Shown[i] = flag;
            for (int panel : {kPanelHarmonics, kPanelFlicker, kPanelPower, kPanelThd}) {
                if (window->Panels[panel].Created[i])
                    window->Panels[panel].Shown[i] = flag;
            }
            window->EventChannelShown[i] = flag;
        }
        break;
    case kPageVoltageAmps:
    case kPagePower:
    case kPageFlicker:
    case kPageEnergy:
    case kPageMainsSignaling:
    case kPageHarmonics:
    case kPagePowerHarmonics:
        // A control of the page like its own boxes: the page is built again, its legend on its
        // first shown strip and its time labels under its last.
        SetStripShown(*window, page, i, s);
        if (CheckHandlersEnabled)
            RedrawPageOfControl(*window, page);
        break;
    case kPageThd:
        SetStripShown(*window, page, i, s);
        if (CheckHandlersEnabled)
            LayOutPage(*window, page);
        break;
    case kPageDips:
    case kPageProfiles:
        window->EventChannelShown[i] = flag;
        if (CheckHandlersEnabled)
            RedrawPageOfControl(*window, page);
        break;
    case kPageTransients:
        window->TransientChannelShown[i] = flag;
        if (CheckHandlersEnabled && window->Cursors.TransientIndex >= 0 &&
            static_cast<std::size_t>(window->Cursors.TransientIndex) < window->Records.size()) {
            const int k = window->Cursors.TransientIndex;
            window->BuildTransientChart(window->GrTrans, k,
                                        ChooseSampleRate(FindLastFrequency(window->Records, k)));
        }
        break;
    default:
        break;
    }
}

void TVP::MaximumClick() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    KeepOneTrace(*this, *window, TraceBox::Maximum);
    window->ShowMax = Maximum->isChecked() ? 1 : 0;
    if (CheckHandlersEnabled)
        window->RedrawCharts();
}

void TVP::AverageClick() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    KeepOneTrace(*this, *window, TraceBox::Average);
    window->ShowAvg = Average->isChecked() ? 1 : 0;
    if (CheckHandlersEnabled)
        window->RedrawCharts();
}

void TVP::MinimumClick() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    KeepOneTrace(*this, *window, TraceBox::Minimum);
    window->ShowMin = Minimum->isChecked() ? 1 : 0;
    if (CheckHandlersEnabled)
        window->RedrawCharts();
}

void TVP::EventosClick() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    window->ShowEvents = Eventos->isChecked() ? 1 : 0;
    window->RedrawCharts();
}

void TVP::ToolbarItemClick(QAction* item, QToolBar* toolbar) {
    // The item has already inverted its own mark.
    toolbar->setVisible(item->isChecked());
}

void TVP::EditPreferencesClick() {
    if (DialPreferences != nullptr)
        CurrentCommandDialogs().runModal(*DialPreferences);
    if (TVen1* window = ActiveDataWindow())
        window->RedrawCurrentPage();
}

namespace {

// The vertical-scale dialog for the chart and panel of the last right press on a strip.
void ScaleRememberedChart(bool right) {
    TDialogoGraficos* dialog = DialogoGraficos;
    if (dialog == nullptr || dialog->PanelGraficos == nullptr)
        return;
    QCustomPlot* chart = dialog->Grafico;
    if (chart == nullptr || dialog->PanelGraficos->StripOf(chart) < 0)
        return;
    dialog->PanelGraficos->ShowScaleDialog(chart, right ? chart->yAxis2 : chart->yAxis);
}

} // namespace

void TVP::LeftVerticalScaleClick() {
    ScaleRememberedChart(false);
}

void TVP::RightVerticalScaleClick() {
    ScaleRememberedChart(true);
}

void TVP::SaveChartAsEMF2Click() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    const std::optional<QString> chosen = CurrentPrompts().SaveFile(SavePictureDialog1);
    if (!chosen)
        return;
    EditCopyClick();
    const QByteArray picture = CurrentPageMetafile(*window);
    if (picture.isEmpty()) {
        ShowMessage(Translate("There is no chart on this page to save."));
        return;
    }
    QSaveFile file(*chosen);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit())
        ShowMessage(Translate("The chart could not be saved as %1.").arg(*chosen));
}

void TVP::SyncPageItems() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    // Each data set offers its own pages: the items follow the active window, not the window
    // whose data set was shown last.
    const PageDecisions d = DecidePages(window->TypeCounts);
    const std::array<std::pair<QAction*, bool>, 12> items{{
        {Graphics2, d.Graphics2},
        {Statistics1, d.Statistics1},
        {DipsOvervoltages1, d.DipsOvervoltages1},
        {MainsSignaling1, d.MainsSignaling1},
        {Transients1, d.Transients1},
        {Harmonics1, d.Harmonics1},
        {PowerHarmonics1, d.PowerHarmonics1},
        {Frequency1, d.Frequency1},
        {Power1, d.Power1},
        {Flicker1, d.Flicker1},
        {Screens1, d.Screens1},
        {Energy1, d.Energy1},
    }};
    for (const auto& [item, enabled] : items)
        item->setEnabled(enabled);
}

} // namespace senvora
