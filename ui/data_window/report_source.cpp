/*
 * Lets a printed report draw from a data window. The accessors read the window's records, strip
 * panels, tab captions and words. BuildGraph hands the report's own chart to the window's page
 * builders, after copying any axis range the user fixed on the matching strip. KeepPageControls
 * returns an object that, when its last copy is released, puts back the enabled and checked states
 * of the buttons and actions under the data window and the main window, plus the two window flags
 * the builders change. PrintSummaryPage lends the dialog's summary printer to one job and then
 * gives it back its previous job.
 */
#include "ui/data_window/report_source.h"

#include "charts/sample_rate.h"
#include "presentation/words.h"
#include "ui/data_window/data_window.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <qcustomplot.h>

#include <utility>
#include <vector>

namespace senvora {

namespace {

// A strip counts as shown only when it was both created and shown. The loop stops at the lesser of
// kStrips and kChannels, and any flag past that stays at its zero start.
ChannelFlags ShownOf(const GraficosPanel& panel) {
    ChannelFlags shown{};
    for (int i = 0; i < kStrips && i < kChannels; ++i)
        shown[static_cast<std::size_t>(i)] = panel.Created[i] != 0 && panel.Shown[i] != 0;
    return shown;
}

// The buttons' and actions' states as the report found them. Only what the report changed is
// set back, quietly, so that no handler redraws a page and no exclusive group is disturbed.
class PageControlsKept {
public:
    // Only records here: each button under the data window and, when a main window exists, each
    // button and action under it, plus the two flags. Nothing is changed.
    explicit PageControlsKept(TVen1& window) : window_(&window) {
        Keep(window);
        if (TVP* vp = VP) {
            Keep(*vp);
            for (QAction* action : vp->findChildren<QAction*>())
                actions_.push_back({action, action->isEnabled(), action->isChecked()});
        }
        transient_channels_ = window.TransientChannelShown;
        dips_chart_built_ = window.DipsChartBuilt;
    }

    // Does nothing once the data window is gone. Check handlers are switched off while the states
    // are put back, then set to what they were, so no restored check sets off a handler.
    ~PageControlsKept() {
        if (window_.isNull())
            return;
        TVP* vp = VP;
        // The saved value only matters when vp exists, since only then are the handlers switched
        // off and set back.
        const bool handlers = vp == nullptr || vp->CheckHandlersEnabled;
        if (vp != nullptr)
            vp->CheckHandlersEnabled = false;
        for (const Button& b : buttons_) {
            if (b.button.isNull())
                continue;
            // The blocker is per button, so neither clicked nor toggled fires while its state is
            // put back.
            const QSignalBlocker quiet(b.button);
            // The button's own flag: one greyed by its parent keeps following the parent.
            if (b.button->testAttribute(Qt::WA_ForceDisabled) == b.enabled)
                b.button->setEnabled(b.enabled);
            // Auto-exclusivity is lifted around setChecked so that a checked radio button can be
            // unchecked, then restored. The group's other buttons are set back through their own
            // entries.
            if (b.button->isChecked() != b.checked) {
                const bool exclusive = b.button->autoExclusive();
                b.button->setAutoExclusive(false);
                b.button->setChecked(b.checked);
                b.button->setAutoExclusive(exclusive);
            }
        }
        for (const Action& a : actions_) {
            if (a.action.isNull())
                continue;
            const QSignalBlocker quiet(a.action);
            if (a.action->isEnabled() != a.enabled)
                a.action->setEnabled(a.enabled);
            // Actions in an action group keep their current check, which leaves the group's one
            // checked choice as it is.
            if (a.action->isChecked() != a.checked && a.action->actionGroup() == nullptr)
                a.action->setChecked(a.checked);
        }
        if (vp != nullptr)
            vp->CheckHandlersEnabled = handlers;
        // Set back from the copy taken when the states were kept.
        window_->TransientChannelShown = transient_channels_;
        // The builders marked the page's dips chart as drawn; it was not, the report's was.
        window_->DipsChartBuilt = dips_chart_built_;
    }

    // Not copyable: a second copy would put the states back a second time.
    PageControlsKept(const PageControlsKept&) = delete;
    PageControlsKept& operator=(const PageControlsKept&) = delete;

private:
    // The guarded pointer lets a button deleted while the report ran be skipped instead of
    // touched.
    struct Button {
        QPointer<QAbstractButton> button;
        bool enabled;
        bool checked;
    };
    struct Action {
        QPointer<QAction> action;
        bool enabled;
        bool checked;
    };

    // Keeps each button's own enabled flag (not isEnabled, which also follows its parent) and its
    // checked state.
    void Keep(QWidget& root) {
        for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
            buttons_.push_back(
                {button, !button->testAttribute(Qt::WA_ForceDisabled), button->isChecked()});
    }

    // Guarded so the destructor can tell whether the window was closed meanwhile.
    QPointer<TVen1> window_;
    std::vector<Button> buttons_;
    std::vector<Action> actions_;
    ChannelFlags transient_channels_{};
    std::uint8_t dips_chart_built_ = 0;
};

// The page and strip whose chart a report graph stands for; no panel for the graphs that have
// no strip of their own.
std::pair<const GraficosPanel*, int> StripOf(const TVen1& window, const ReportGraphJob& job) {
    const auto& panels = window.Panels;
    switch (job.graph) {
    case ReportGraph::VoltageAmps:
        return {&panels[kPanelVoltageAmps], job.channel};
    case ReportGraph::Harmonics:
        return {&panels[kPanelHarmonics], job.channel};
    // Frequency and unbalance share the frequency panel as strips 0 and 1. The other graphs use
    // the job's channel as the strip.
    case ReportGraph::Frequency:
        return {&panels[kPanelFrequency], 0};
    case ReportGraph::Unbalance:
        return {&panels[kPanelFrequency], 1};
    case ReportGraph::Flicker:
        return {&panels[kPanelFlicker], job.channel};
    case ReportGraph::Power:
        return {&panels[kPanelPower], job.channel};
    case ReportGraph::Energy:
        return {&panels[kPanelEnergy], job.channel};
    case ReportGraph::MainsSignaling:
        return {&panels[kPanelMainsSignaling], job.channel};
    // Transient, event profile, statistics and dips graphs land here, so no fixed scale is taken
    // for them.
    default:
        return {nullptr, 0};
    }
}

// A scale the user fixed on a strip lives in that strip's axis, and the builders leave a fixed
// axis alone: the report's chart takes the strip's range first, so that it draws its points on
// the same scale as the screen.
void TakeFixedScales(QCustomPlot& chart, const TVen1& window, const ReportGraphJob& job) {
    const auto [panel, strip] = StripOf(window, job);
    // Leaves the chart alone when there is no panel, or the strip is out of range or was never
    // created, so the builder picks the scale itself.
    if (panel == nullptr || strip < 0 || strip >= kStrips || !panel->CreatedStrip(strip))
        return;
    const QCustomPlot& shown = *panel->Charts[static_cast<std::size_t>(strip)];
    const auto s = static_cast<std::size_t>(strip);
    // Each side is copied only when that side is fixed. For example, a fixed left axis and a free
    // right axis copy only the yAxis range.
    if (panel->LeftAxisFixed[s])
        chart.yAxis->setRange(shown.yAxis->range());
    if (panel->RightAxisFixed[s])
        chart.yAxis2->setRange(shown.yAxis2->range());
}

} // namespace

const RecordList& DataWindowReport::Records() const {
    return window_.Records;
}

const ChartRecords& DataWindowReport::Index() {
    return window_.ChartIndex();
}

QString DataWindowReport::FileCaption() const {
    return window_.windowTitle();
}

// Frequency and unbalance are strips 0 and 1 of one panel, so each comes out as a single flag
// rather than a set per channel.
ReportStrips DataWindowReport::ShownStrips() const {
    const auto& panels = window_.Panels;
    ReportStrips strips;
    strips.VoltageAmps = ShownOf(panels[kPanelVoltageAmps]);
    strips.Harmonics = ShownOf(panels[kPanelHarmonics]);
    const ChannelFlags frequency = ShownOf(panels[kPanelFrequency]);
    strips.Frequency = frequency[0] != 0;
    strips.Unbalance = frequency[1] != 0;
    strips.Flicker = ShownOf(panels[kPanelFlicker]);
    strips.Power = ShownOf(panels[kPanelPower]);
    strips.Energy = ShownOf(panels[kPanelEnergy]);
    strips.MainsSignaling = ShownOf(panels[kPanelMainsSignaling]);
    return strips;
}

// Page titles come from the tab captions, so they follow whatever the tabs show. Unbalance has no
// page of its own and takes its word from the main window, staying at its default without one.
ReportTitles DataWindowReport::Titles() const {
    const QTabWidget& tabs = *window_.HojaPestanyas;
    ReportTitles t;
    t.VoltageAmps = tabs.tabText(kPageVoltageAmps);
    t.Harmonics = tabs.tabText(kPageHarmonics);
    t.Frequency = tabs.tabText(kPageFrequency);
    t.Flicker = tabs.tabText(kPageFlicker);
    t.Power = tabs.tabText(kPagePower);
    t.Energy = tabs.tabText(kPageEnergy);
    t.MainsSignaling = tabs.tabText(kPageMainsSignaling);
    t.Statistics = tabs.tabText(kPageStatistics);
    t.DipsSwells = tabs.tabText(kPageDips);
    if (const TVP* vp = VP)
        t.Unbalance = WordsFrom(vp, &window_).CadenaDesequilibrio;
    // Set only when accumulation is checked. For example, boxes reading 15 and 0 give "Aggregation
    // interval:15m. 0s.".
    if (window_.CheckAcum->isChecked())
        // A fixed English line in every language, as reports have always printed it.
        t.EnergyAggregation = QStringLiteral("Aggregation interval:") +
                              window_.MinAgregarE->text() + QStringLiteral("m. ") +
                              window_.SecAgregarE->text() + QStringLiteral("s.");
    // Taken from the page's dips chart, as its axis reads now.
    t.DipsAxis = window_.GrDips->yAxis->label();
    return t;
}

PrintWords DataWindowReport::Words() const {
    return printers_.Words(window_);
}

ReportChartWords DataWindowReport::ChartWords() const {
    ReportChartWords words;
    // Without a main window the chart words stay at their defaults.
    if (const TVP* vp = VP) {
        const senvora::Words w = WordsFrom(vp, &window_);
        words.Volts = w.CadenaVolts;
        words.Amps = w.CadenaAmps;
        words.Msec = w.CadenaMsec;
    }
    return words;
}

// make_shared records the real type's deleter, so releasing this shared_ptr<void> still runs
// PageControlsKept's destructor and puts the states back.
std::shared_ptr<void> DataWindowReport::KeepPageControls() {
    return std::make_shared<PageControlsKept>(window_);
}

void DataWindowReport::ShowAllTransientChannels() {
    window_.ShowAllTransientChannels();
}

// TakeFixedScales runs before the builder, so a fixed axis already carries the strip's range when
// the builder sees it. Each graph then goes to its page's builder with the report's chart in place
// of the page's.
void DataWindowReport::BuildGraph(QCustomPlot& chart, const ReportGraphJob& job, bool histogram,
                                  DateTime from, DateTime to) {
    TVen1& w = window_;
    TakeFixedScales(chart, w, job);
    switch (job.graph) {
    case ReportGraph::VoltageAmps:
        w.BuildVoltageAmpsChart(&chart, job.channel, from, to, job.legend);
        return;
    case ReportGraph::Harmonics: {
        // The harmonics builder draws what the page's own choice names.
        const QSignalBlocker quiet_histogram(w.ArmHistograma);
        const QSignalBlocker quiet_time(w.ArmTiempo);
        (histogram ? w.ArmHistograma : w.ArmTiempo)->setChecked(true);
        w.ShowHarmonicsPage(&chart, job.channel, from, to);
        // This builder takes no legend flag, so the legend is hidden afterwards when the job wants
        // none.
        if (!job.legend)
            chart.legend->setVisible(false);
        return;
    }
    case ReportGraph::Frequency:
        w.BuildFrequencyUnbalanceChart(&chart, 0, from, to);
        return;
    case ReportGraph::Unbalance:
        w.BuildFrequencyUnbalanceChart(&chart, 1, from, to);
        return;
    case ReportGraph::Flicker:
        w.BuildFlickerChart(&chart, job.channel, from, to, job.legend);
        return;
    case ReportGraph::Power:
        w.BuildPowerChart(&chart, job.channel, from, to, job.legend);
        return;
    case ReportGraph::Energy:
        // The energy builder takes the opposite flag, so the legend choice is passed negated.
        w.BuildEnergyChart(&chart, job.channel, from, to, !job.legend);
        return;
    case ReportGraph::MainsSignaling:
        w.BuildMainsSignalingChart(&chart, job.channel, from, to, job.legend);
        return;
    case ReportGraph::Transient: {
        // The sample rate follows the last frequency the chart index holds at the transient's
        // record.
        const double frequency =
            LastFrequencyAt(w.ChartIndex(), static_cast<std::size_t>(job.record));
        w.BuildTransientChart(&chart, job.record, ChooseSampleRate(frequency));
        return;
    }
    case ReportGraph::EventProfile:
        w.BuildEventProfileChart(&chart, job.channel, job.record);
        return;
    case ReportGraph::Statistics:
        w.DrawStatisticsPage(&chart, job.channel, from, to);
        return;
    case ReportGraph::DipsSwells:
        w.BuildDipSwellClassChart(&chart, from, to);
        return;
    }
}

// The dialog's current job is saved and put back afterwards, so the dialog's own printing keeps
// its job once the summary page is printed.
void DataWindowReport::PrintSummaryPage(PrintJob& job, DateTime from, DateTime to) {
    PrintJob* before = printers_.Job;
    printers_.Job = &job;
    printers_.PrintSummaryPage(from, to);
    printers_.Job = before;
}

} // namespace senvora
