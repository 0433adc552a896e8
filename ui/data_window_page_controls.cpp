// The data window's page controls: the radio buttons, check boxes and edits that choose what a
// chart page draws, the Transients chart's rectangle zoom, and the spreadsheet grid's keys and
// mouse wheel. None of them changes the data set.

#include "ui/data_window.h"

#include "ui/forms.h"
#include "ui/grid_view.h"
#include "ui/guarded.h"
#include "ui/main_window.h"
#include "ui/page_control_rules.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <qcustomplot.h>

namespace senvora {

namespace {

// Handlers that only redraw when the user, not the program, set the main window's boxes.
bool UserChange() {
    // With no main window every change counts as the user's. Otherwise the flag decides:
    // SyncChannelChecks clears it while it sets the channel boxes and menu items itself, so
    // handlers that test this skip redrawing during that sync.
    return VP == nullptr || VP->CheckHandlersEnabled;
}

// Stops at the first listed counter that is non-zero. For example, if kCountW is 0 and kCount1 is
// 3, it returns true on the second counter. An empty list returns false.
bool Any(const TypeCountArray& n, std::initializer_list<TypeCounter> counters) {
    for (TypeCounter c : counters)
        if (n[c] != 0)
            return true;
    return false;
}

// A magnifying glass, the pointer of a zoom drag.
const QCursor& MagnifierCursor() {
    // Built once, on the first call, and then shared by every drag.
    static const QCursor cursor = [] {
        QPixmap picture(32, 32);
        // A QPixmap made from a size has undefined contents, so it is cleared first to keep
        // everything but the glass see-through.
        picture.fill(Qt::transparent);
        QPainter paint(&picture);
        paint.setRenderHint(QPainter::Antialiasing);
        // The glass is drawn twice: a wide white stroke, then a narrow black one over it. The
        // outline then shows on both dark and light charts.
        paint.setPen(QPen(Qt::white, 4));
        paint.drawEllipse(QPointF(12, 12), 8, 8);
        paint.drawLine(QPointF(18, 18), QPointF(28, 28));
        paint.setPen(QPen(Qt::black, 2));
        paint.drawEllipse(QPointF(12, 12), 8, 8);
        paint.drawLine(QPointF(18, 18), QPointF(28, 28));
        paint.end();
        // The hotspot is the lens centre, so the point that selects is the middle of the circle.
        return QCursor(picture, 12, 12);
    }();
    return cursor;
}

// Keys and wheel of the spreadsheet grid (and of the view over its first columns).
class GridInput : public QObject {
public:
    // Parented to the grid, so the filter goes away with the grid. Keys reach the grid itself,
    // while wheel events arrive at the viewports, so it watches both.
    GridInput(TVen1* window, QTableWidget* grid) : QObject(grid), window_(window) {
        grid->setTabKeyNavigation(false); // Tab leaves the grid as from any other control
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        for (QTableView* view : grid->findChildren<QTableView*>())
            view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Returning false lets the grid's normal handling take Tab and Backtab; with tab
            // navigation off, that moves the focus on.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            bool consumed = false;
            // True from RejillaKeyDown stops the grid from also moving its own current cell. If
            // the call never sets the flag, the key goes on to the grid.
            RunGuarded([&] { consumed = window_->RejillaKeyDown(key->key()); });
            return consumed;
        }
        if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            // Only the vertical part counts, because records move up and down.
            const int delta = wheel->angleDelta().y();
            if (delta == 0)
                return false; // sideways wheels scroll the columns
            // One record per notch; fine-grained wheels add up to a notch first.
            pending_ += delta;
            while (pending_ <= -QWheelEvent::DefaultDeltasPerStep) {
                pending_ += QWheelEvent::DefaultDeltasPerStep;
                RunGuarded([this] { window_->RejillaMouseWheelDown(); });
            }
            while (pending_ >= QWheelEvent::DefaultDeltasPerStep) {
                pending_ -= QWheelEvent::DefaultDeltasPerStep;
                RunGuarded([this] { window_->RejillaMouseWheelUp(); });
            }
            // Swallowed even below a notch, so the grid's own scrolling never moves the listing.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TVen1* window_;
    // Signed remainder smaller than one notch, kept across wheel events.
    int pending_ = 0;
};

} // namespace

// ---- Binding -------------------------------------------------------------------------------

void InstallGridInput(TVen1& window) {
    QTableWidget* grid = window.Rejilla;
    // The object name marks an existing filter, so binding again does not install a second one
    // that would scroll twice for each key or notch.
    if (!grid->findChild<QObject*>(QStringLiteral("RejillaInput"), Qt::FindDirectChildrenOnly))
        (new GridInput(&window, grid))->setObjectName(QStringLiteral("RejillaInput"));
}

void TVen1::ConnectPageControls() {
    // Runs the handler only when a button becomes checked. Switching within a radio group unchecks
    // one button and checks another, so the redraw happens once, not twice.
    auto onChecked = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on)
                RunGuarded([this, handler] { (this->*handler)(); });
        });
    };
    // Runs on both checking and unchecking, which suits independent check boxes.
    auto onToggled = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::toggled, this,
                Guarded([this, handler] { (this->*handler)(); }));
    };

    // Each button passes itself, so SelCanal1Click can tell the channel apart by the button's
    // object name.
    for (QRadioButton* button : SelCanal)
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                RunGuarded([this, button] { SelCanal1Click(button); });
        });
    for (QRadioButton* button : {SelMaximo, SelMedia, SelMinimo})
        onChecked(button, &TVen1::SelMaximoClick);

    for (QRadioButton* button : {RadioButtonPeriodoNormal, RadioButtonMedioCiclo, RadioButtonPico,
                                 RadioButtonDC, RadioButtonFund})
        onChecked(button, &TVen1::RadioButtonPeriodoNormalClick);
    // The crest factor box is a check box, so it is toggled, but it shares the quantity buttons'
    // redraw.
    onToggled(CheckFactorCresta, &TVen1::RadioButtonPeriodoNormalClick);

    for (QCheckBox* box : CheckIntervalo)
        onToggled(box, &TVen1::IntervaloDipsClick);

    // Histogram and time are one radio pair; the harmonic boxes around them are independent.
    onChecked(ArmHistograma, &TVen1::Arm2Click);
    onChecked(ArmTiempo, &TVen1::Arm2Click);
    onToggled(Armdistorsion, &TVen1::Arm2Click);
    for (QCheckBox* box : Arm)
        onToggled(box, &TVen1::Arm2Click);
    onToggled(Armresto, &TVen1::Arm2Click);
    onToggled(CheckInterArmonicos, &TVen1::Arm2Click);

    onChecked(ArmHistogramaW, &TVen1::Arm0WClick);
    onChecked(ArmTiempoW, &TVen1::Arm0WClick);
    onToggled(ArmdistorsionW, &TVen1::Arm0WClick);
    for (QCheckBox* box : ArmW)
        onToggled(box, &TVen1::Arm0WClick);
    onToggled(ArmrestoW, &TVen1::Arm0WClick);

    for (QCheckBox* box : {CheckFrecuencia, CheckDesequilibrio, CheckDesequilibrioAneg})
        onToggled(box, &TVen1::CheckFrecDeseqClick);
    for (QCheckBox* box :
         {CheckUnbVpos, CheckUnbVneg, CheckUnbVzero, CheckUnbApos, CheckUnbAneg, CheckUnbAzero})
        onToggled(box, &TVen1::CheckDeseqAVClick);
    for (QCheckBox* box : {CheckPActiva, CheckPReactiva, CheckPAparente, CheckFactorPotencia,
                           CheckDFactorPotencia, CheckCosenoPhi})
        onToggled(box, &TVen1::CheckPActivaClick);
    for (QCheckBox* box : {CheckPst, CheckPlt, CheckPst1min, CheckPF5})
        onToggled(box, &TVen1::CheckPstClick);
    for (QCheckBox* box : {CheckMains1V, CheckMains2V, CheckMains1, CheckMains2})
        onToggled(box, &TVen1::CheckMains1Click);

    onToggled(CheckEActiva, &TVen1::CheckEActivaClick);
    onToggled(CheckEReactiva, &TVen1::CheckEReactivaClick);
    onToggled(CheckAcum, &TVen1::CheckAcumClick);
    // editingFinished comes on Return or when focus leaves. Each edit's handler may rewrite both
    // edits.
    connect(MinAgregarE, &QLineEdit::editingFinished, this, Guarded([this] { MinAgregarEExit(); }));
    connect(SecAgregarE, &QLineEdit::editingFinished, this, Guarded([this] { SecAgregarEExit(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));

    // The event is taken by reference; this works because RunGuarded runs the lambda before the
    // signal returns.
    connect(GrTrans, &QCustomPlot::mousePress, this,
            [this](QMouseEvent* event) { RunGuarded([&] { GrTransMouseDown(event); }); });
    connect(GrTrans, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* event) { RunGuarded([&] { GrTransMouseMove(event); }); });
    connect(GrTrans, &QCustomPlot::mouseRelease, this,
            [this](QMouseEvent* event) { RunGuarded([&] { GrTransMouseUp(event); }); });
}

// ---- Statistics page -----------------------------------------------------------------------

void TVen1::SelCanal1Click(QObject* sender) {
    // A null sender gives an empty name to StatisticsChannelOfButton.
    const QString name = sender ? sender->objectName() : QString();
    // The channel depends on the button's name, the configured type and whether the fourth channel
    // button is checked.
    StatisticsChannel = StatisticsChannelOfButton(name, Config.Tipo, SelCanal[3]->isChecked());
    DrawStatisticsPage(Histograma, StatisticsChannel, WindowStart, WindowEnd);
}

void TVen1::SelMaximoClick() {
    RedrawCharts();
}

// ---- Voltage and Amps, Mains Signaling and Dips pages ----------------------------------------

void TVen1::RadioButtonPeriodoNormalClick() {
    // Skips redrawing while the program itself sets the main window's boxes.
    if (UserChange())
        RedrawCurrentPage();
}

// Unlike the quantity buttons, this redraws even when the program makes the change.
void TVen1::CheckMains1Click() {
    RedrawCurrentPage();
}

void TVen1::IntervaloDipsClick() {
    BuildDipSwellClassChart(GrDips, WindowStart, WindowEnd);
}

// ---- Harmonics pages -----------------------------------------------------------------------

void TVen1::Arm2Click() {
    // Only strips that are shown and have a chart are rebuilt. The panel is laid out afterwards so
    // strip heights follow the Shown flags.
    GraficosPanel& panel = Panels[kPanelHarmonics];
    for (int s = 0; s < kStrips; ++s)
        if (panel.Shown[s] && panel.Charts[s])
            ShowHarmonicsPage(panel.Charts[s], s, WindowStart, WindowEnd);
    LayoutPanel(kPanelHarmonics);
}

void TVen1::Arm0WClick() {
    GraficosPanel& panel = Panels[kPanelPowerHarmonics];
    for (int s = 0; s < kStrips; ++s)
        if (panel.Shown[s] && panel.Charts[s])
            ShowPowerHarmonicsPage(panel.Charts[s], s, WindowStart, WindowEnd);
    LayoutPanel(kPanelPowerHarmonics);
}

// ---- Frequency/Unbalance page --------------------------------------------------------------

namespace {

// Strip 0 (frequency and negative-sequence unbalance) or 1 (sequence components).
void ShowFrequencyStrip(TVen1& w, int strip, bool shown) {
    GraficosPanel& panel = w.Panels[kPanelFrequency];
    // A strip asked to show but without a chart is marked hidden, so the layout never makes room
    // for an empty strip.
    if (shown && panel.Charts[strip]) {
        panel.Shown[strip] = 1;
        w.BuildFrequencyUnbalanceChart(panel.Charts[strip], strip, w.WindowStart, w.WindowEnd);
    } else {
        panel.Shown[strip] = 0;
    }
    // Programmatic changes update Shown but leave the layout to whoever made them.
    if (UserChange())
        w.LayoutPanel(kPanelFrequency);
}

} // namespace

void TVen1::CheckFrecDeseqClick() {
    const TypeCountArray& n = TypeCounts;
    // Strip 0 shows when a checked box has data of its type. For example, if only Frecuencia is
    // checked and n[kCountF] is 0, the strip is hidden.
    ShowFrequencyStrip(*this, 0,
                       (CheckFrecuencia->isChecked() && n[kCountF]) ||
                           (CheckDesequilibrio->isChecked() && n[kCountU]) ||
                           (CheckDesequilibrioAneg->isChecked() && n[kCountx]));
}

void TVen1::CheckDeseqAVClick() {
    const TypeCountArray& n = TypeCounts;
    // Same rule as strip 0, over the six sequence-component boxes and their counters.
    ShowFrequencyStrip(*this, 1,
                       (CheckUnbVpos->isChecked() && n[kCountY]) ||
                           (CheckUnbVneg->isChecked() && n[kCountZ]) ||
                           (CheckUnbVzero->isChecked() && n[kCountX]) ||
                           (CheckUnbApos->isChecked() && n[kCounty]) ||
                           (CheckUnbAneg->isChecked() && n[kCountz]) ||
                           (CheckUnbAzero->isChecked() && n[kCount9]));
}

// ---- Power, Flicker and Energy pages -------------------------------------------------------

namespace {

using StripBuilder = void (TVen1::*)(QCustomPlot*, int, DateTime, DateTime, bool);

// Rebuilds the existing strips 0 to 3 of a panel; the first shown one carries the legend.
void RebuildStripsWithLegend(TVen1& w, int panelIndex, StripBuilder build) {
    GraficosPanel& panel = w.Panels[panelIndex];
    bool legendGiven = false;
    // Only strips 0 to 3 are visited, whatever the panel's size.
    for (int s = 0; s < 4; ++s) {
        if (!panel.Created[s] || !panel.Charts[s])
            continue;
        // The legend goes to the first shown strip, not the first created one. With Shown
        // {0,1,1,0}, strip 1 gets the legend; strips 0, 2 and 3 are rebuilt without it.
        const bool legend = panel.Shown[s] && !legendGiven;
        legendGiven = legendGiven || legend;
        (w.*build)(panel.Charts[s], s, w.WindowStart, w.WindowEnd, legend);
        // Replotted at once, since the builder's changes alone are not drawn.
        panel.Charts[s]->replot();
    }
}

} // namespace

void TVen1::CheckPActivaClick() {
    // Rebuilds only when the data set has some of the quantities these boxes choose.
    if (Any(TypeCounts, {kCountW, kCount1, kCountV, kCountC, kCount2, kCount3}))
        RebuildStripsWithLegend(*this, kPanelPower, &TVen1::BuildPowerChart);
}

void TVen1::CheckPstClick() {
    // Besides needing flicker data, this skips the rebuild while the program sets the boxes.
    if (UserChange() && Any(TypeCounts, {kCountK, kCountL, kCountk, kCount5}))
        RebuildStripsWithLegend(*this, kPanelFlicker, &TVen1::BuildFlickerChart);
}

namespace {

// Rebuilds every energy strip that exists, the legend on the first only.
void RebuildEnergyStrips(TVen1& w, const std::function<void(int, QCustomPlot*)>& beforeBuild) {
    GraficosPanel& panel = w.Panels[kPanelEnergy];
    bool first = true;
    for (int s = 0; s < kEnergyStrips; ++s) {
        if (!panel.Created[s] || !panel.Charts[s])
            continue;
        // The hook runs before the builder, so axis state it sets (for example LeftAxisFixed) is
        // already in place when the builder reads it.
        if (beforeBuild)
            beforeBuild(s, panel.Charts[s]);
        w.BuildEnergyChart(panel.Charts[s], s, w.WindowStart, w.WindowEnd, !first);
        // first drops after the first strip that exists, whether shown or not.
        first = false;
        panel.Charts[s]->replot();
    }
}

// Aggregation and refresh act on any energy data set.
bool HasEnergy(const TVen1& w) {
    // Either energy counter is enough.
    return w.TypeCounts[kCountw] != 0 || w.TypeCounts[kCountv] != 0;
}

// The chart's builder may have cleared its items since the shape was made.
QCPItemRect* LiveTransientZoomShape(TVen1& w) {
    // Dropping the pointer once the chart no longer holds the item keeps a deleted shape from
    // being used or removed again.
    if (w.TransientZoomShape && !w.GrTrans->hasItem(w.TransientZoomShape))
        w.TransientZoomShape = nullptr;
    return w.TransientZoomShape;
}

} // namespace

void TVen1::CheckEActivaClick() {
    // Each energy box rebuilds only when its own data type is present.
    if (TypeCounts[kCountw] != 0)
        RebuildEnergyStrips(*this, {});
}

void TVen1::CheckEReactivaClick() {
    if (TypeCounts[kCountv] != 0)
        RebuildEnergyStrips(*this, {});
}

void TVen1::CheckAcumClick() {
    if (!HasEnergy(*this))
        return;
    GraficosPanel& panel = Panels[kPanelEnergy];
    // Read once, so every strip switches in the same direction.
    const bool aggregated = CheckAcum->isChecked();
    RebuildEnergyStrips(*this, [&](int s, QCustomPlot* chart) {
        const QCPRange range = chart->yAxis->range();
        // SwitchEnergyScale receives whether the axis was automatic until now and its current
        // range. It returns the scale for the new mode, drawing on the remembered scales.
        const AxisScale scale =
            SwitchEnergyScale(RememberedEnergyScales(), s, aggregated, !panel.LeftAxisFixed[s],
                              range.upper, range.lower);
        // Recorded before the build, so the builder keeps a fixed range instead of rescaling.
        panel.LeftAxisFixed[s] = scale.automatic ? 0 : 1;
        if (!scale.automatic)
            chart->yAxis->setRange(scale.minimum, scale.maximum);
    });
}

void TVen1::SpeedButton1Click() {
    if (!HasEnergy(*this))
        return;
    GraficosPanel& panel = Panels[kPanelEnergy];
    // Clears every fixed flag so each strip is rebuilt with an automatic scale.
    RebuildEnergyStrips(*this, [&](int s, QCustomPlot*) { panel.LeftAxisFixed[s] = 0; });
}

void TVen1::MinAgregarEExit() {
    // The minutes edit was left; the rules in MinutesEditLeft may correct either edit against
    // Config.Interval, read in the current locale.
    const AggregationEdits edits =
        MinutesEditLeft(MinAgregarE->text(), SecAgregarE->text(), Config.Interval, QLocale());
    // Texts are written back only when they differ, so accepted input stays exactly as typed.
    if (MinAgregarE->text() != edits.minutes)
        MinAgregarE->setText(edits.minutes);
    if (SecAgregarE->text() != edits.seconds)
        SecAgregarE->setText(edits.seconds);
}

void TVen1::SecAgregarEExit() {
    const AggregationEdits edits =
        SecondsEditLeft(MinAgregarE->text(), SecAgregarE->text(), Config.Interval, QLocale());
    if (MinAgregarE->text() != edits.minutes)
        MinAgregarE->setText(edits.minutes);
    if (SecAgregarE->text() != edits.seconds)
        SecAgregarE->setText(edits.seconds);
}

// ---- Transients chart zoom -----------------------------------------------------------------

void TVen1::GrTransMouseDown(QMouseEvent* event) {
    // A new drag cannot start while the chart is zoomed; the zoom-out controls undo it first.
    if (event->button() != Qt::LeftButton || TransientZoomed)
        return;
    const QPointF at = event->position();
    const QRect plot = GrTrans->axisRect()->rect();
    // Only the horizontal position is checked against the plot area.
    if (at.x() < plot.left() || at.x() > plot.right())
        return;
    QCPAxis* bottom = GrTrans->xAxis;
    QCPAxis* left = GrTrans->yAxis;
    // Armed but not yet dragging. A release without a move therefore changes nothing.
    TransientZoomDragging = 0;
    TransientZoomArmed = 1;
    // Removes a shape left from a drag that never finished.
    if (QCPItemRect* stale = LiveTransientZoomShape(*this))
        GrTrans->removeItem(stale);
    auto* shape = new QCPItemRect(GrTrans);
    shape->setPen(QPen(Qt::black));
    shape->setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    // Hidden until the first move, so a plain click draws nothing.
    shape->setVisible(false);
    shape->topLeft->setCoords(bottom->pixelToCoord(at.x()), left->pixelToCoord(at.y()));
    // Until the pointer moves, the opposite corner is the bottom right of the visible ranges.
    shape->bottomRight->setCoords(bottom->range().upper, left->range().lower);
    TransientZoomShape = shape;
}

void TVen1::GrTransMouseMove(QMouseEvent* event) {
    QCPItemRect* shape = LiveTransientZoomShape(*this);
    // buttons() gives the buttons held during the move; button() would be none.
    if (!(event->buttons() & Qt::LeftButton) || !TransientZoomArmed || !shape)
        return;
    GrTrans->setCursor(MagnifierCursor());
    TransientZoomDragging = 1;
    const QCPRange x = GrTrans->xAxis->range();
    const QCPRange y = GrTrans->yAxis->range();
    // Clamped to the visible ranges. Dragging past the right edge, for example, pins x at x.upper.
    shape->bottomRight->setCoords(
        std::clamp(GrTrans->xAxis->pixelToCoord(event->position().x()), x.lower, x.upper),
        std::clamp(GrTrans->yAxis->pixelToCoord(event->position().y()), y.lower, y.upper));
    shape->setVisible(true);
    // Queued, so a burst of moves costs one replot.
    GrTrans->replot(QCustomPlot::rpQueuedReplot);
}

void TVen1::GrTransMouseUp(QMouseEvent* event) {
    // Both flags must be set, so a release without a drag, or one not begun on the plot, zooms
    // nothing.
    if (event->button() != Qt::LeftButton || !TransientZoomDragging || !TransientZoomArmed)
        return;
    GrTrans->unsetCursor();
    TransientZoomDragging = 0;
    TransientZoomArmed = 0;
    QCPItemRect* shape = LiveTransientZoomShape(*this);
    if (!shape)
        return;
    const QRect zoom =
        TransientZoomRect(shape->topLeft->pixelPosition().toPoint(), event->position().toPoint());
    QCPAxis* bottom = GrTrans->xAxis;
    QCPAxis* left = GrTrans->yAxis;
    const QCPRange x(bottom->pixelToCoord(zoom.left()),
                     bottom->pixelToCoord(zoom.left() + zoom.width()));
    // Pixel rows grow downward, so the rectangle's bottom edge gives the lower value of the y
    // range.
    const QCPRange y(left->pixelToCoord(zoom.top() + zoom.height()),
                     left->pixelToCoord(zoom.top()));
    bottom->setRange(x);
    left->setRange(y);
    TransientZoomed = 1;
    // The main window's zoom-out button and menu items are enabled only while it exists.
    if (VP) {
        VP->BotonZoomMenos->setEnabled(true);
        VP->Zoomout1->setEnabled(true);
        VP->RestoreZoomTransient1->setEnabled(true);
    }
    // The shape goes once the ranges are set, so the zoomed chart shows no rectangle.
    GrTrans->removeItem(shape);
    TransientZoomShape = nullptr;
    GrTrans->replot();
}

// ---- Spreadsheet scrolling -----------------------------------------------------------------
// The wheel and the arrow keys move the listing by one record; the grid itself never scrolls
// down, so its highlighted line stays where it was.

void TVen1::RejillaMouseWheelDown() {
    // The bar's value is the first record listed; one notch moves it by one.
    BarraRejillaScroll(BarraRejilla->value() + 1);
}

void TVen1::RejillaMouseWheelUp() {
    BarraRejillaScroll(BarraRejilla->value() - 1);
}

bool TVen1::RejillaKeyDown(int key) {
    // GridKeyAction sorts the key. Only PassToGrid leaves the key to the grid; the other outcomes
    // consume it.
    switch (GridKeyAction(key)) {
    case GridKey::PassToGrid:
        return false;
    case GridKey::ScrollUp:
        BarraRejillaScroll(BarraRejilla->value() - 1);
        return true;
    case GridKey::ScrollDown:
        BarraRejillaScroll(BarraRejilla->value() + 1);
        return true;
    case GridKey::Swallow:
        return true;
    }
    // A value outside the listed cases is consumed as well.
    return true;
}

} // namespace senvora
