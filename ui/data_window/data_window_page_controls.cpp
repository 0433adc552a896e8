// The data window's page controls: the radio buttons, check boxes and edits that choose what a
// chart page draws, the Transients chart's rectangle zoom, and the spreadsheet grid's keys and
// mouse wheel. None of them changes the data set. Each page's handlers are in its own file
// (statistics_controls.cpp, energy_controls.cpp, ...); this one binds them all and holds the
// one redraw they share, so that no page's control can leave its picture behind.

#include "ui/data_window/data_window.h"

#include "charts/widgets/scale_dialog.h"
#include "ui/data_window/page_controls.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <qcustomplot.h>

namespace senvora {

// Binds every page control's signal to its handler, each handler run through RunGuarded or
// Guarded. Radio buttons react only when they become checked, and check boxes react on every
// toggle. A page is redrawn by marking it stale and drawing it only if it is the current tab, so
// hidden pages are drawn when next shown. A vertical-axis click on the fast voltage changes chart
// opens the shared scale dialog. UserChange is true when there is no main window, or when that
// window's CheckHandlersEnabled flag is set.
bool UserChange() {
    return VP == nullptr || VP->CheckHandlersEnabled;
}

// Marks the page stale first so it is never missed: with page 3 marked while tab 1 is current,
// only bit 3 is set and nothing is drawn until page 3 is shown.
void RedrawPageOfControl(TVen1& w, int page) {
    w.StaleChartPages.set(static_cast<std::size_t>(page));
    if (w.HojaPestanyas->currentIndex() == page)
        w.RedrawChartPageIfStale(page);
}

void TVen1::ConnectPageControls() {
    // When a selection moves within a radio group, one button toggles off and another on;
    // filtering on true runs the handler once per choice.
    auto onChecked = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on)
                RunGuarded([this, handler] { (this->*handler)(); });
        });
    };
    // Check boxes run their handler on both ticking and unticking, since either changes what the
    // page draws.
    auto onToggled = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::toggled, this,
                Guarded([this, handler] { (this->*handler)(); }));
    };

    // Each channel button passes itself, so the one handler can tell which channel was chosen.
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
    // The crest factor box shares the period handler because it changes the same drawing.
    onToggled(CheckFactorCresta, &TVen1::RadioButtonPeriodoNormalClick);

    for (QCheckBox* box : CheckIntervalo)
        onToggled(box, &TVen1::IntervaloDipsClick);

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
    connect(MinAgregarE, &QLineEdit::editingFinished, this, Guarded([this] { MinAgregarEExit(); }));
    connect(SecAgregarE, &QLineEdit::editingFinished, this, Guarded([this] { SecAgregarEExit(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));

    // Press, move and release together drive the Transients chart's rectangle zoom, each step run
    // through RunGuarded.
    connect(GrTrans, &QCustomPlot::mousePress, this,
            [this](QMouseEvent* event) { RunGuarded([&] { GrTransMouseDown(event); }); });
    connect(GrTrans, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* event) { RunGuarded([&] { GrTransMouseMove(event); }); });
    connect(GrTrans, &QCustomPlot::mouseRelease, this,
            [this](QMouseEvent* event) { RunGuarded([&] { GrTransMouseUp(event); }); });
    connect(GraficoVRT, &QCustomPlot::axisClick, this,
            [this](QCPAxis* axis, QCPAxis::SelectablePart, QMouseEvent* event) {
                RunGuarded([&] { GraficoFrecuenciasClickAxis(axis, event); });
            });
    // Without a main window there is no Transients menu to show, so the right click does nothing.
    connect(GrTrans, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (VP != nullptr)
            VP->PopupMenuTransients->popup(GrTrans->mapToGlobal(at));
    });
}

// Returns early unless the scale dialog exists, the axis is vertical and the click came from the
// left button.
void TVen1::GraficoFrecuenciasClickAxis(QCPAxis* axis, QMouseEvent* event) {
    TDialogoGraficos* dialog = TDialogoGraficos::Instance();
    // As on the strips, only the left button opens the scale dialog.
    if (dialog == nullptr || axis == nullptr || axis->orientation() != Qt::Vertical ||
        (event != nullptr && event->button() != Qt::LeftButton))
        return;
    // A missing event falls back to the cursor position, so the dialog still opens near the
    // pointer.
    const QPoint at = event != nullptr ? event->globalPosition().toPoint() : QCursor::pos();
    dialog->OpenForAxis(axis, at);
}

} // namespace senvora
