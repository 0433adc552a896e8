// Showing a data set: classifying its records once, creating the chart strips that hold data,
// choosing the pages and filling the first one. Chart pages are drawn when first shown.

#include "charts/sample_rate.h"
#include "model/instrument_codes.h"
#include "platform/windows1252.h"
#include "presentation/page_control_rules.h"
#include "presentation/time_window.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>

namespace senvora {

namespace {

// Unchecks and disables a box without running its handler.
void SwitchOff(QAbstractButton* button) {
    const QSignalBlocker quiet(button);
    button->setChecked(false);
    button->setEnabled(false);
}

// Checks a box without running its click handler and leaves its enabled state as it was.
void CheckQuietly(QAbstractButton* button) {
    const QSignalBlocker quiet(button);
    button->setChecked(true);
}

} // namespace

// Copies the counts, panel marks, channel flags and event bounds from a classification;
// ShowDataSet has already moved Days out of the same result, and Days is not read here.
void TVen1::ApplyClassification(const DataSetClassification& result) {
    TypeCounts = result.Counts;
    for (int p = 0; p < kPanels; ++p)
        Panels[p].SetMarks(result.Panels[p]);
    ChannelPresent = result.ChannelPresent;
    EventChannelShown = result.EventChannelShown;
    // Only the members Cursors inherits from EventBounds are replaced; its other members keep
    // their values.
    static_cast<EventBounds&>(Cursors) = result.Bounds;
}

// The strips are drawn when their page is first shown.
void TVen1::CreateProfileStrips() {
    GraficosPanel& panel = Panels[kPanelProfiles];
    // A profile is used only when ProfileIndex names a record inside Records and that record is a
    // PerfilRMS; otherwise profile is null and no strip is created.
    const auto* profile =
        Cursors.ProfileIndex >= 0 && Cursors.ProfileIndex < static_cast<int>(Records.size())
            ? dynamic_cast<const PerfilRMS*>(
                  Records[static_cast<std::size_t>(Cursors.ProfileIndex)].get())
            : nullptr;
    for (int c = 0; c < kChannels; ++c) {
        if (profile && profile->ProfilePresent[c]) {
            panel.Created[c] = 1;
            panel.CreateChart(c, HojaPerfiles);
        } else {
            panel.Created[c] = 0;
        }
        // Every created strip starts out shown and every uncreated one hidden.
        panel.Shown[c] = panel.Created[c];
    }
}

void TVen1::ApplyPageDecisions() {
    // DecidePages turns the type counts into the tabs on offer and the main-window actions and
    // boxes that stay usable.
    const PageDecisions pages = DecidePages(TypeCounts);
    {
        // A hidden tab stays selectable by the tab bar's arrow keys and wheel unless it is
        // disabled too.
        const QSignalBlocker quiet(HojaPestanyas);
        // Signals are blocked so that hiding or disabling the current tab does not run the
        // tab-change handler partway through this update.
        for (int page = 0; page < kDataWindowPages; ++page) {
            const bool offered = pages.Visible[static_cast<std::size_t>(page)];
            HojaPestanyas->setTabVisible(page, offered);
            HojaPestanyas->setTabEnabled(page, offered);
        }
    }
    if (pages.Visible[kPageVoltageAmps])
        StatisticsChannel = FirstVoltageAmpsChannel(Panels[kPanelVoltageAmps].Created);
    // The power-factor boxes are switched off only while the Power action is enabled; otherwise
    // they are left as they are.
    if (pages.Power1) {
        if (pages.DisablePowerFactor)
            SwitchOff(CheckFactorPotencia);
        if (pages.DisableDPF)
            SwitchOff(CheckDFactorPotencia);
        if (pages.DisableCosPhi)
            SwitchOff(CheckCosenoPhi);
    }
    if (pages.Visible[kPageEnergy]) {
        // The aggregation edits start from the recording interval, formatted in this window's
        // locale.
        const AggregationEdits edits = IntervalAggregationEdits(Config.Interval, locale(), true);
        MinAgregarE->setText(edits.minutes);
        SecAgregarE->setText(edits.seconds);
    }
    // Without a main window, only this window's tabs and controls change.
    if (TVP* vp = VP) {
        vp->Graphics2->setEnabled(pages.Graphics2);
        vp->Statistics1->setEnabled(pages.Statistics1);
        vp->DipsOvervoltages1->setEnabled(pages.DipsOvervoltages1);
        vp->MainsSignaling1->setEnabled(pages.MainsSignaling1);
        vp->Transients1->setEnabled(pages.Transients1);
        vp->Harmonics1->setEnabled(pages.Harmonics1);
        vp->PowerHarmonics1->setEnabled(pages.PowerHarmonics1);
        vp->Frequency1->setEnabled(pages.Frequency1);
        vp->Power1->setEnabled(pages.Power1);
        vp->Flicker1->setEnabled(pages.Flicker1);
        vp->Screens1->setEnabled(pages.Screens1);
        vp->Energy1->setEnabled(pages.Energy1);
    }
}

void TVen1::ShowDataSet() {
    TVP* vp = VP;
    if (vp)
        vp->AddWindowMenuItem(QFileInfo(windowTitle()).fileName(), WindowMenuItem);
    // The records are classified once. Days is moved out first so FillDaySelectors can list it,
    // and the rest is applied after the memo is filled.
    DataSetClassification classification = ClassifyDataSet(Records, Config, Bitmaps.size());
    Days = std::move(classification.Days);
    FillDaySelectors();
    Cliente->setText(FromWindows1252(Config.Client));
    LugarMedida->setText(FromWindows1252(Config.Location));

    if (vp) {
        const Words words = WordsFrom(vp, this);
        const QStringList* names = nullptr;
        int count = 0;
        // Non-'E' naming without line-to-line wiring gets the four US captions, line-to-line
        // wiring gets three delta captions (US or Euro by NomFa), and 'E' naming without
        // line-to-line wiring changes no caption.
        if (Config.NomFa != 'E' && !IsLineToLineWiring(Config)) {
            names = &words.Fases_US;
            count = 4;
        } else if (IsLineToLineWiring(Config)) {
            names = Config.NomFa != 'E' ? &words.Fases_US_Delta : &words.Fases_Euro_Delta;
            count = 3;
        }
        // QStringList::value gives an empty string past the list's end, so a short list yields a
        // bare "(V)" caption rather than a crash.
        for (int i = 0; i < count && names; ++i)
            SelCanal[static_cast<std::size_t>(i)]->setText(names->value(i) + QStringLiteral("(V)"));
    }

    {
        // One text for the whole memo: a line at a time lays the memo out again for each.
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(Config.Notes.size()));
        for (const std::string& note : Config.Notes)
            lines.append(FromWindows1252(note));
        // Blocked so that filling the memo does not count as an edit.
        const QSignalBlocker quiet(Memo);
        Memo->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // Connected only after the text is in place, so MemoChanged runs for later edits only.
    connect(Memo, &QPlainTextEdit::textChanged, this, Guarded([this] { MemoChanged(); }));

    // The Created marks must be set before the loops below create charts from them.
    ApplyClassification(classification);

    // Per channel in the panel order of the form, then the four-strip panels.
    for (int c = 0; c < kChannels; ++c)
        for (int panel :
             {kPanelVoltageAmps, kPanelHarmonics, kPanelPowerHarmonics, kPanelFlicker, kPanelThd})
            if (Panels[panel].Created[c])
                Panels[panel].CreateChart(c, PageSheet(PageOfPanel(panel)));
    // These panels hold four strips, so only channels 0 to 3 are checked.
    for (int c = 0; c < 4; ++c)
        for (int panel : {kPanelPower, kPanelEnergy, kPanelMainsSignaling})
            if (Panels[panel].Created[c])
                Panels[panel].CreateChart(c, PageSheet(PageOfPanel(panel)));

    CheckQuietly(SelMedia);
    // No event is selected, and the time window spans the whole recording before any chart is
    // built.
    Cursors.EventIndex = -1;
    ResetTimeWindow();

    // The first transient is drawn only when T records exist and a first transient was found; its
    // sample rate is chosen from the last frequency found for that record.
    if (TypeCounts[kCountT] > 0 && Cursors.FirstTransientIndex >= 0) {
        Cursors.TransientIndex = Cursors.FirstTransientIndex;
        BuildTransientChart(GrTrans, Cursors.TransientIndex,
                            ChooseSampleRate(FindLastFrequency(Records, Cursors.TransientIndex)));
    }
    if (!Bitmaps.empty()) {
        Cursors.BitmapIndex = 0;
        ShowScreenBitmap(*Bitmaps.front());
    }
    // Profile strips exist only when R records exist and a first profile was found.
    if (TypeCounts[kCountR] > 0 && Cursors.FirstProfileIndex >= 0) {
        Cursors.ProfileIndex = Cursors.FirstProfileIndex;
        CreateProfileStrips();
    }

    const TypeCountArray& n = TypeCounts;
    GraficosPanel& frequency = Panels[kPanelFrequency];
    // Strip 0 is created when frequency, unbalance or kCountx data exist; a kCountx count alone
    // creates the strip without checking any box.
    if (n[kCountF] || n[kCountU] || n[kCountx]) {
        if (n[kCountF])
            CheckQuietly(CheckFrecuencia);
        if (n[kCountU])
            CheckQuietly(CheckDesequilibrio);
        // The chained assignment sets Created and then Shown to 1.
        frequency.Shown[0] = frequency.Created[0] = 1;
        frequency.CreateChart(0, HojaFrecuencia);
    }
    // Strip 1 follows the same rule for the six sequence-component counts, but only the Y and y
    // boxes are checked.
    if (n[kCountY] || n[kCountZ] || n[kCountX] || n[kCounty] || n[kCountz] || n[kCount9]) {
        if (n[kCountY])
            CheckQuietly(CheckUnbVpos);
        if (n[kCounty])
            CheckQuietly(CheckUnbApos);
        frequency.Shown[1] = frequency.Created[1] = 1;
        frequency.CreateChart(1, HojaFrecuencia);
    }

    FillSummaryPage();
    VentanaActivada();
    if (vp) {
        vp->BarraCanales->show();
        vp->BarraGraficos->hide();
    }
    SyncDaySelectors();

    // Comes after chart creation because StatisticsChannel is read from the created
    // voltage/current strips.
    ApplyPageDecisions();

    BuildGridHeader();
    // The grid restarts at record 0. The scroll bar is reset under a blocker so its handler does
    // not run, and the rows are then filled once.
    GridRowsSeen = 0;
    UpdateGridScrollRange();
    {
        const QSignalBlocker quiet(BarraRejilla);
        BarraRejilla->setValue(0);
    }
    FillGridRows(0);

    if (Config.Tipo == instrument::kLogger6290 && n[kCountW] > 0) {
        // The logger records power as averages only.
        if (vp) {
            SwitchOff(vp->Maximum);
            SwitchOff(vp->Minimum);
        }
        // ShowMax and ShowMin are cleared together with the boxes, before RedrawCharts runs.
        ShowMax = 0;
        ShowMin = 0;
        SwitchOff(SelMaximo);
        SwitchOff(SelMinimo);
    }

    // Drawing and the page-change handler run last, once every strip, box and time window is set.
    RedrawCharts();
    CambioPaginaPestanyas();
}

} // namespace senvora
