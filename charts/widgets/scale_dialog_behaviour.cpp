// What the vertical-scale dialog does: automatic or fixed ranges for one axis of a strip, or of
// the group of four strips it belongs to, with the fixed flags that keep a chosen range over
// every later redraw.

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/scale_dialog.h"
#include "charts/widgets/strip_host.h"
#include "charts/widgets/strip_titles.h"
#include "platform/format.h"
#include "platform/i18n.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <qcustomplot.h>

#include <cmath>

namespace senvora {

namespace {

TDialogoGraficos* g_instance = nullptr;

TDialogoGraficos::Runner& CurrentRunner() {
    static TDialogoGraficos::Runner runner;
    return runner;
}

// Selects a field's whole text whenever it takes the focus, so what is typed replaces the
// bound; for a click only afterwards, since the press places the cursor once the focus has come.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field != nullptr && event->type() == QEvent::FocusIn) {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, field, &QLineEdit::selectAll);
            else
                field->selectAll();
        }
        return QObject::eventFilter(watched, event);
    }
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
    auto* select = new SelectOnFocus(this);
    EscalaInf->installEventFilter(select);
    EscalaSup->installEventFilter(select);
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
    // Such a chart is scaled afresh on every redraw, so it opens at Automatic.
    Run(true);
}

void TDialogoGraficos::Run(bool automatic) {
    QCPAxis* axis = Eje;
    CheckTodosGraficos->setChecked(false);
    EscalaAutomatica->setChecked(automatic);
    EscalaManual->setChecked(!automatic);
    ShowAxisBounds(!automatic);
    // The whole title, even where the strip is too low to draw it whole.
    QString name = StripTitles::Whole(*axis);
    if (name.isEmpty())
        name = IsRightAxis(axis) ? Translate("Right Axis") : Translate("Left Axis");
    LabelChannel->setText(name);
    (automatic ? static_cast<QWidget*>(EscalaAutomatica) : EscalaInf)->setFocus();
    if (CurrentRunner())
        CurrentRunner()(*this);
    else
        exec();
}

void TDialogoGraficos::ShowAxisBounds(bool editable) {
    EscalaInf->setEnabled(editable);
    EscalaSup->setEnabled(editable);
    if (Eje == nullptr)
        return;
    EscalaInf->setText(Bound(Eje->range().lower));
    EscalaSup->setText(Bound(Eje->range().upper));
}

void TDialogoGraficos::EscalaAutomaticaClick() {
    // The fields show what automatic scaling chose, and take no typing meanwhile.
    ShowAxisBounds(false);
    if (Eje == nullptr)
        return;
    const int strip = PanelGraficos ? PanelGraficos->StripOf(Eje->parentPlot()) : -1;
    if (std::uint8_t* fixed = FixedFlag(strip, IsRightAxis(Eje)))
        *fixed = 0;
}

void TDialogoGraficos::EscalaManualClick() {
    ShowAxisBounds(true);
    // Once the button itself is done taking the focus (an arrow key moves it there after the
    // click), the minimum takes it, so that typing replaces the bound.
    QTimer::singleShot(0, EscalaInf,
                       [field = EscalaInf] { field->setFocus(Qt::OtherFocusReason); });
}

bool TDialogoGraficos::ReadFields(double& low, double& high) {
    QLabel* message = nullptr;
    QLineEdit* field = nullptr;
    if (!ReadNumber(EscalaInf, low)) {
        message = LabelMinInvFormat;
        field = EscalaInf;
    } else if (!ReadNumber(EscalaSup, high)) {
        message = LabelMaxInvFormat;
        field = EscalaSup;
    } else if (!(high > low)) {
        message = LabelMaxMustBe;
        field = EscalaSup;
    }
    if (message == nullptr)
        return true;
    CurrentPrompts().Message(message->text(), windowTitle(), PromptIcon::Warning,
                             {PromptButton::Ok});
    // The fields keep what was typed; the offending one is selected for the correction.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    return false;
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
    if (!automatic && !ReadFields(low, high))
        return;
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
    // The strips' builders scale them by what they hold when they scale, not by what they add
    // afterwards (the interruption rectangles span the axis): the page is built again, so that
    // an automatic scale is the page's own, as a fresh build draws it.
    if (strip >= 0 && PanelGraficos->Host != nullptr)
        PanelGraficos->Host->RedrawPageOf(*PanelGraficos);
    accept();
}

void TDialogoGraficos::BotonCancelarDlgGrafClick() {
    reject();
}

} // namespace senvora
