// What the vertical-scale dialog does: automatic or fixed ranges for one axis of a strip, or of
// the group of four strips it belongs to, with the fixed flags that keep a chosen range over
// every later redraw.

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/scale_dialog.h"
#include "platform/format.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <qcustomplot.h>

#include <cmath>

namespace senvora {

namespace {

TDialogoGraficos* g_instance = nullptr;

TDialogoGraficos::Runner& CurrentRunner() {
    static TDialogoGraficos::Runner runner;
    return runner;
}

// Calls `run` when the watched field loses the focus.
class FocusOutWatcher : public QObject {
public:
    FocusOutWatcher(QObject* parent, std::function<void()> run)
        : QObject(parent), run_(std::move(run)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            run_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> run_;
};

bool IsRightAxis(const QCPAxis* axis) {
    return axis != nullptr && axis->axisType() == QCPAxis::atRight;
}

QString Bound(double value) {
    return FormatFloat(QStringLiteral("0.###"), value, QLocale());
}

// A field's number in the user's locale; false for anything else, infinities included.
bool ReadNumber(const QLineEdit* field, double& value) {
    bool ok = false;
    value = QLocale().toDouble(field->text().trimmed(), &ok);
    return ok && std::isfinite(value);
}

} // namespace

TDialogoGraficos::~TDialogoGraficos() {
    if (g_instance == this)
        g_instance = nullptr;
}

TDialogoGraficos* TDialogoGraficos::Instance() {
    return g_instance;
}

void TDialogoGraficos::SetRunner(Runner runner) {
    CurrentRunner() = std::move(runner);
}

void TDialogoGraficos::ConnectBehaviour() {
    g_instance = this;
    connect(EscalaAutomatica, &QRadioButton::clicked, this, [this] { EscalaAutomaticaClick(); });
    connect(EscalaManual, &QRadioButton::clicked, this, [this] { EscalaManualClick(); });
    EscalaInf->installEventFilter(new FocusOutWatcher(this, [this] { EscalaInfExit(); }));
    EscalaSup->installEventFilter(new FocusOutWatcher(this, [this] { EscalaSupExit(); }));
    connect(BotonOK, &QPushButton::clicked, this, [this] { BotonOKClick(); });
    connect(BotonCancelarDlgGraf, &QPushButton::clicked, this,
            [this] { BotonCancelarDlgGrafClick(); });
}

std::uint8_t* TDialogoGraficos::FixedFlag(int strip, bool right) const {
    if (PanelGraficos == nullptr || strip < 0 || strip >= kStrips)
        return nullptr;
    return &(right ? PanelGraficos->RightAxisFixed : PanelGraficos->LeftAxisFixed)[strip];
}

void TDialogoGraficos::Open(GraficosPanel& panel, int strip, QCPAxis* axis) {
    Eje = axis;
    Grafico = axis->parentPlot();
    PanelGraficos = &panel;
    IndiceGrafico = strip;
    const std::uint8_t* fixed = FixedFlag(strip, IsRightAxis(axis));
    Run(fixed == nullptr || *fixed == 0);
}

void TDialogoGraficos::OpenForAxis(QCPAxis* axis, const QPoint& at) {
    if (axis == nullptr)
        return;
    // Forget the strip of an earlier opening, so that O.K. cannot fix that strip's range.
    Eje = axis;
    Grafico = axis->parentPlot();
    PanelGraficos = nullptr;
    IndiceGrafico = -1;
    move(at);
    // Such a chart is scaled afresh on every redraw; the fields still offer its bounds.
    EscalaInf->setText(Bound(axis->range().lower));
    EscalaSup->setText(Bound(axis->range().upper));
    Run(true);
}

void TDialogoGraficos::Run(bool automatic) {
    QCPAxis* axis = Eje;
    CheckTodosGraficos->setChecked(false);
    EscalaAutomatica->setChecked(automatic);
    EscalaManual->setChecked(!automatic);
    EscalaInf->setEnabled(!automatic);
    EscalaSup->setEnabled(!automatic);
    if (!automatic) {
        EscalaInf->setText(Bound(axis->range().lower));
        EscalaSup->setText(Bound(axis->range().upper));
    }
    QString name = axis->label();
    if (name.isEmpty())
        name = IsRightAxis(axis) ? QStringLiteral("Right Axis") : QStringLiteral("Left Axis");
    LabelChannel->setText(name);
    if (CurrentRunner())
        CurrentRunner()(*this);
    else
        exec();
}

void TDialogoGraficos::EscalaAutomaticaClick() {
    if (Eje == nullptr)
        return;
    const int strip = PanelGraficos ? PanelGraficos->StripOf(Eje->parentPlot()) : -1;
    if (std::uint8_t* fixed = FixedFlag(strip, IsRightAxis(Eje)))
        *fixed = 0;
}

void TDialogoGraficos::EscalaManualClick() {
    EscalaInf->setEnabled(true);
    EscalaSup->setEnabled(true);
    if (Eje == nullptr)
        return;
    EscalaInf->setText(Bound(Eje->range().lower));
    EscalaSup->setText(Bound(Eje->range().upper));
}

bool TDialogoGraficos::ValidateFields(bool leaving_minimum) {
    if (Eje == nullptr)
        return false;
    QLineEdit* field = leaving_minimum ? EscalaInf : EscalaSup;
    const double reset = leaving_minimum ? Eje->range().lower : Eje->range().upper;
    double low = 0;
    double high = 0;
    QLabel* message = nullptr;
    if (!ReadNumber(EscalaInf, low) || !ReadNumber(EscalaSup, high))
        message = leaving_minimum ? LabelMinInvFormat : LabelMaxInvFormat;
    else if (!(high > low))
        message = LabelMaxMustBe;
    if (message == nullptr)
        return true;
    CurrentPrompts().Message(message->text(), windowTitle(), PromptIcon::Warning,
                             {PromptButton::Ok});
    field->setText(Bound(reset));
    return false;
}

void TDialogoGraficos::EscalaInfExit() {
    if (EscalaInf->isEnabled())
        ValidateFields(true);
}

void TDialogoGraficos::EscalaSupExit() {
    if (EscalaSup->isEnabled())
        ValidateFields(false);
}

void TDialogoGraficos::BotonOKClick() {
    if (Eje == nullptr) {
        accept();
        return;
    }
    QCustomPlot* chart = Eje->parentPlot();
    const bool right = IsRightAxis(Eje);
    const bool automatic = EscalaAutomatica->isChecked();
    double low = 0;
    double high = 0;
    if (!automatic) {
        // Both fields once more: focus changes do not catch every way of reaching O.K.
        QLabel* message = nullptr;
        if (!ReadNumber(EscalaInf, low))
            message = LabelMinInvFormat;
        else if (!ReadNumber(EscalaSup, high))
            message = LabelMaxInvFormat;
        else if (!(high > low))
            message = LabelMaxMustBe;
        if (message != nullptr) {
            CurrentPrompts().Message(message->text(), windowTitle(), PromptIcon::Warning,
                                     {PromptButton::Ok});
            return;
        }
    }
    Grafico = chart;
    const int strip = PanelGraficos ? PanelGraficos->StripOf(chart) : -1;
    auto apply = [&](QCustomPlot& target, int target_strip) {
        std::uint8_t* fixed = FixedFlag(target_strip, right);
        if (automatic) {
            if (fixed != nullptr)
                *fixed = 0;
            ScaleBothAxes(target, right, !right);
        } else {
            SetAxisRange(right ? target.yAxis2 : target.yAxis, low, high, 0);
            if (fixed != nullptr)
                *fixed = 1;
        }
        target.replot();
    };
    if (CheckTodosGraficos->isChecked() && strip >= 0) {
        const int first = strip / 4 * 4;
        for (int i = first; i < first + 4; ++i)
            if (PanelGraficos->CreatedStrip(i))
                apply(*PanelGraficos->Charts[i], i);
    } else {
        apply(*chart, strip);
    }
    accept();
}

void TDialogoGraficos::BotonCancelarDlgGrafClick() {
    reject();
}

} // namespace senvora
