// The data window's chart operations: the page redraw that calls every chart page's builder,
// the adapters that hand the builders a view of this window, and the strips' host. Builders of
// pages still to come are the empty members at the end; RedrawCharts already calls each where
// its page needs it.

#include "charts/voltage_amps_controls.h"
#include "charts/widgets/voltage_amps_chart.h"
#include "platform/widgets/wait_cursor.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>
#include <qcustomplot.h>

namespace senvora {

namespace {

QString Caption(const QLabel* label, const QString& fallback) {
    return label != nullptr ? label->text() : fallback;
}

QStringList Lines(const HiddenList* list, const QStringList& fallback) {
    return list != nullptr ? list->Lines() : fallback;
}

VoltageAmpsCounts VoltageAmpsCountsOf(const TypeCountArray& n) {
    VoltageAmpsCounts c;
    c.MV = n[kCountMV];
    c.MA = n[kCountMA];
    c.GV = n[kCountGV];
    c.GA = n[kCountGA];
    c.QV = n[kCountQV];
    c.QA = n[kCountQA];
    c.mV = n[kCountmV];
    c.mA = n[kCountmA];
    c.dV = n[kCountdV];
    c.dA = n[kCountdA];
    c.JV = n[kCountJV];
    c.JA = n[kCountJA];
    return c;
}

bool AnyCount(const TypeCountArray& n, std::initializer_list<TypeCounter> counters) {
    for (TypeCounter c : counters)
        if (n[c] != 0)
            return true;
    return false;
}

void ReplotShown(GraficosPanel& panel) {
    for (int i = 0; i < kStrips; ++i)
        if (panel.ShownStrip(i))
            panel.Charts[i]->replot(QCustomPlot::rpQueuedReplot);
}

} // namespace

const ChartRecords& TVen1::ChartIndex() {
    if (!chart_index_.Describes(Records))
        chart_index_.Rebuild(Records);
    return chart_index_;
}

StripContext TVen1::MakeStripContext(int panel) {
    StripContext context;
    context.Records = &ChartIndex();
    context.Config = &Config;
    context.Panel = &Panels[static_cast<std::size_t>(panel)];
    context.Flags = {ShowMin != 0, ShowMax != 0, ShowAvg != 0, ShowEvents != 0};
    if (const TVP* vp = VP) {
        StripWords& w = context.Words;
        w.CadenaMin = Caption(vp->CadenaMin, w.CadenaMin);
        w.CadenaMax = Caption(vp->CadenaMax, w.CadenaMax);
        w.CadenaAvg = Caption(vp->CadenaAvg, w.CadenaAvg);
        w.CadenaTime = Caption(vp->CadenaTime, w.CadenaTime);
        w.CadenaFactorCresta = Caption(vp->CadenaFactorCresta, w.CadenaFactorCresta);
        w.CadenaCrestFactor = Caption(vp->CadenaCrestFactor, w.CadenaCrestFactor);
        w.CadenaDC = Caption(vp->CadenaDC, w.CadenaDC);
        w.CadenaFundamental = Caption(vp->CadenaFundamental, w.CadenaFundamental);
        w.Fases_Euro = Lines(vp->Fases_Euro, w.Fases_Euro);
        w.Fases_US = Lines(vp->Fases_US, w.Fases_US);
        w.Fases_Euro_Delta = Lines(vp->Fases_Euro_Delta, w.Fases_Euro_Delta);
        w.Fases_US_Delta = Lines(vp->Fases_US_Delta, w.Fases_US_Delta);
        auto triple = [&](int group) {
            const TraceColourGroup& g = vp->TraceColours[static_cast<std::size_t>(group)];
            return ColourTriple{g[kTraceMin], g[kTraceMax], g[kTraceAvg]};
        };
        context.Tension = triple(kColourTension);
        context.Corriente = triple(kColourCorriente);
        context.FCresta = triple(kColourFCresta);
    }
    context.Words.PeriodoNormal = RadioButtonPeriodoNormal->text();
    context.Words.MedioCiclo = RadioButtonMedioCiclo->text();
    context.Words.Pico = RadioButtonPico->text();
    context.Locale = QLocale();
    return context;
}

void TVen1::BuildVoltageAmpsChart(QCustomPlot* chart, int channel, DateTime from, DateTime to,
                                  bool legend) {
    if (chart == nullptr)
        return;
    const std::array<QRadioButton*, kVoltageAmpsQuantities> buttons{
        RadioButtonPeriodoNormal, RadioButtonMedioCiclo, RadioButtonPico, RadioButtonDC,
        RadioButtonFund};
    VoltageAmpsControls controls;
    for (int q = 0; q < kVoltageAmpsQuantities; ++q)
        controls.Quantity[q] = {buttons[q]->isEnabled(), buttons[q]->isChecked()};
    controls.CrestFactor = {CheckFactorCresta->isEnabled(), CheckFactorCresta->isChecked()};
    const VoltageAmpsCounts counts = VoltageAmpsCountsOf(TypeCounts);
    const VoltageAmpsControls before = controls;
    UpdateVoltageAmpsControls(controls, counts);
    if (!(controls == before)) {
        // Set with the main window's handlers quiet, so that no second redraw starts.
        TVP* vp = VP;
        const bool handlers = vp == nullptr || vp->CheckHandlersEnabled;
        if (vp != nullptr)
            vp->CheckHandlersEnabled = false;
        for (int q = 0; q < kVoltageAmpsQuantities; ++q) {
            // An exclusive group cannot be left with nothing checked otherwise.
            buttons[q]->setAutoExclusive(false);
            buttons[q]->setEnabled(controls.Quantity[q].Enabled);
            buttons[q]->setChecked(controls.Quantity[q].Checked);
        }
        for (QRadioButton* button : buttons)
            button->setAutoExclusive(true);
        CheckFactorCresta->setEnabled(controls.CrestFactor.Enabled);
        CheckFactorCresta->setChecked(controls.CrestFactor.Checked);
        if (vp != nullptr)
            vp->CheckHandlersEnabled = handlers;
    }
    BuildVoltageAmpsStrip(*chart, MakeStripContext(kPanelVoltageAmps), controls, counts, channel,
                          from, to, legend);
}

void TVen1::RedrawCharts() {
    if (Records.empty())
        return;
    const WaitCursor busy;
    const TypeCountArray& n = TypeCounts;
    const DateTime from = WindowStart;
    const DateTime to = WindowEnd;

    // Strip pages. A page's legend goes on its first strip drawn in this pass.
    {
        GraficosPanel& panel = Panels[kPanelVoltageAmps];
        if (panel.ShownCount() > 0 &&
            AnyCount(n, {kCountMV, kCountMA, kCountGV, kCountGA, kCountQV, kCountQA, kCountJV,
                         kCountJA, kCountdV, kCountdA, kCountmV, kCountmA})) {
            bool legend = true;
            for (int i = 0; i < kStrips; ++i) {
                if (!panel.CreatedStrip(i))
                    continue;
                const bool shown = panel.Shown[i] != 0;
                BuildVoltageAmpsChart(panel.Charts[i], i, from, to, shown && legend);
                legend = legend && !shown;
            }
        }
    }
    {
        GraficosPanel& panel = Panels[kPanelHarmonics];
        if (AnyCount(n, {kCountA, kCounti, kCountH}))
            for (int i = 0; i < kStrips; ++i)
                if (panel.ShownStrip(i))
                    ShowHarmonicsPage(panel.Charts[i], i, from, to);
    }
    {
        GraficosPanel& panel = Panels[kPanelPowerHarmonics];
        if (AnyCount(n, {kCounta, kCounth}))
            for (int i = 0; i < kStrips; ++i)
                if (panel.ShownStrip(i))
                    ShowPowerHarmonicsPage(panel.Charts[i], i, from, to);
    }
    // The pages whose strips are drawn for every created strip, with the legend rule.
    auto each_created = [&](int panel_index, auto build) {
        GraficosPanel& panel = Panels[static_cast<std::size_t>(panel_index)];
        bool legend = true;
        for (int i = 0; i < 4; ++i) {
            if (!panel.CreatedStrip(i))
                continue;
            const bool shown = panel.Shown[i] != 0;
            build(panel.Charts[i], i, shown && legend);
            legend = legend && !shown;
        }
    };
    if (AnyCount(n, {kCountW, kCountV, kCount1, kCount2, kCountC, kCount3}))
        each_created(kPanelPower, [&](QCustomPlot* chart, int i, bool legend) {
            BuildPowerChart(chart, i, from, to, legend);
        });
    if (AnyCount(n, {kCountw, kCountv})) {
        bool drawn = false;
        each_created(kPanelEnergy, [&](QCustomPlot* chart, int i, bool) {
            BuildEnergyChart(chart, i, from, to, drawn);
            drawn = true;
        });
    }
    if (AnyCount(n, {kCountK, kCountL, kCountk, kCount5}))
        each_created(kPanelFlicker, [&](QCustomPlot* chart, int i, bool legend) {
            BuildFlickerChart(chart, i, from, to, legend);
        });
    {
        GraficosPanel& panel = Panels[kPanelFrequency];
        if (panel.ShownStrip(0) && AnyCount(n, {kCountF, kCountU, kCountx}))
            BuildFrequencyUnbalanceChart(panel.Charts[0], 0, from, to);
        if (panel.ShownStrip(1) &&
            AnyCount(n, {kCountY, kCountZ, kCountX, kCounty, kCountz, kCount9}))
            BuildFrequencyUnbalanceChart(panel.Charts[1], 1, from, to);
    }
    if (AnyCount(n, {kCountN, kCountn, kCountO, kCounto}))
        each_created(kPanelMainsSignaling, [&](QCustomPlot* chart, int i, bool legend) {
            BuildMainsSignalingChart(chart, i, from, to, legend);
        });

    // Event Profiles: the strips of the profile's channels are made anew.
    if (n[kCountR] > 0 && ProfileIndex >= 0 && ProfileIndex < static_cast<int>(Records.size())) {
        if (const auto* profile = dynamic_cast<const PerfilRMS*>(
                Records[static_cast<std::size_t>(ProfileIndex)].get())) {
            GraficosPanel& panel = Panels[kPanelProfiles];
            for (int e = 0; e < kChannels; ++e)
                if (profile->ProfilePresent[e])
                    panel.DeleteChart(e);
            for (int e = 0; e < kChannels; ++e) {
                if (!profile->ProfilePresent[e] || !EventChannelShown[e])
                    continue;
                panel.CreateChart(e, HojaPerfiles);
                panel.Created[e] = 1;
                panel.Shown[e] = 1;
                BuildEventProfileChart(panel.Charts[e], e, ProfileIndex);
            }
            panel.LayoutCharts(HojaPerfiles->width(), HojaPerfiles->height(), 0, false);
        }
    }

    DrawStatisticsPage(Histograma, StatisticsChannel, from, to);
    BuildDipSwellClassChart(GrDips, from, to);
    BuildFastVoltageChangesChart(GraficoVRT, from, to);

    for (GraficosPanel& panel : Panels)
        ReplotShown(panel);
}

// ---- The strips' host ------------------------------------------------------------------

bool TVen1::ZoomInEnabled() const {
    return VP != nullptr && VP->BotonZoomMas->isEnabled();
}

bool TVen1::LastRecordTime(DateTime& time) const {
    if (Records.empty())
        return false;
    time = Records.back()->Time;
    return true;
}

void TVen1::ZoomTo(DateTime start, DateTime end, DateTime width, bool zoom_in_allowed) {
    if (!zoom_in_allowed)
        ZoomInAllowed = 0;
    WindowWidth = width;
    WindowStart = start;
    WindowEnd = end;
    ZoomOutAllowed = 1;
    if (TVP* vp = VP) {
        vp->BotonZoomMenos->setEnabled(true);
        for (QAction* item : {vp->Zoomout1, vp->ZoomOut2, vp->RestoreZoom1})
            item->setEnabled(ZoomOutAllowed != 0);
        vp->BotonZoomMas->setEnabled(ZoomInAllowed != 0);
        for (QAction* item : {vp->Zoomin1, vp->ZoomIn2})
            item->setEnabled(ZoomInAllowed != 0);
    }
    SyncChartScrollBar();
    SyncDaySelectors();
    RedrawCurrentPage();
}

void TVen1::ChartRightPressed(QCustomPlot& chart, bool left_axis_item, bool right_axis_item) {
    TVP* vp = VP;
    if (vp == nullptr)
        return;
    vp->LeftVerticalScale->setEnabled(left_axis_item);
    vp->RightVerticalScale->setEnabled(right_axis_item);
    vp->PopupMenuChart->popup(QCursor::pos());
}

QString TVen1::TimeCaption() const {
    return VP != nullptr ? Caption(VP->CadenaTime, QStringLiteral("Time")) : QStringLiteral("Time");
}

// ---- Pages whose builders come with their own work ---------------------------------------

// Both builders end by refreshing the event buttons for the record they showed, so stepping
// through transients and profiles works even while the drawing itself is still missing.
namespace {
void RefreshEventButtonsFor(const RecordList& records, int index, char tag) {
    if (index >= 0 && index < static_cast<int>(records.size()) && records[index]->Tag == tag &&
        VP != nullptr)
        VP->UpdateEventButtons();
}
} // namespace

void TVen1::BuildTransientChart(QCustomPlot*, int index, int) {
    RefreshEventButtonsFor(Records, index, 'T');
}

void TVen1::BuildEventProfileChart(QCustomPlot*, int, int index) {
    RefreshEventButtonsFor(Records, index, 'R');
}
void TVen1::ShowHarmonicsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::ShowPowerHarmonicsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildDipSwellClassChart(QCustomPlot*, DateTime, DateTime) {}
void TVen1::DrawStatisticsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildFrequencyUnbalanceChart(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildPowerChart(QCustomPlot*, int, DateTime, DateTime, bool) {}
void TVen1::BuildFlickerChart(QCustomPlot*, int, DateTime, DateTime, bool) {}
void TVen1::BuildEnergyChart(QCustomPlot*, int, DateTime, DateTime, bool) {}
void TVen1::BuildMainsSignalingChart(QCustomPlot*, int, DateTime, DateTime, bool) {}
void TVen1::BuildFastVoltageChangesChart(QCustomPlot*, DateTime, DateTime) {}

void TVen1::ShowScreenBitmap(const MapaDeBits& screen) {
    QPixmap picture;
    if (!screen.Data.empty() &&
        picture.loadFromData(screen.Data.data(), static_cast<uint>(screen.Data.size()), "BMP"))
        BitmapPantalla->setPixmap(picture);
    else
        BitmapPantalla->clear();
}

} // namespace senvora
