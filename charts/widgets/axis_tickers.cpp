/*
 * Makes tick labels fit the length their axis has on screen. Each ticker lets the chart library
 * make its ticks and labels, then hands them to LabelFitting::Fit. Fit either staggers the labels
 * over two rows (categories on a horizontal axis) or blanks those off a stride (numbers, days).
 * FitLabelsOf binds a ticker to its axis and lays the chart out again whenever the axis length
 * differs from the one last fitted. The number and day tickers remember the step they last used,
 * so that Fit can number their ticks along the sequence.
 */
#include "charts/widgets/axis_tickers.h"

#include "charts/axis_label_fit.h"
#include "platform/format.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace senvora {

namespace {

// With range 0..1000 and a step of 1 there would be 1000 ticks, more than this, so the library's
// own step is used.
constexpr double kMaxTicks = 200;
// An axis property marking that its afterLayout handler is already connected, so repeated calls
// connect only once.
const char kFittedProperty[] = "senvoraLabelsFitted";

bool Horizontal(const QCPAxis& axis) {
    return axis.orientation() == Qt::Horizontal;
}

int AxisLength(const QCPAxis& axis) {
    const QRect rect = axis.axisRect()->rect();
    return Horizontal(axis) ? rect.width() : rect.height();
}

// Each tick's count of steps from the origin: its place in the axis's sequence.
std::vector<long long> StepCounts(const QVector<double>& ticks, double origin, double step) {
    // Origin 0, step 0.5, ticks 1.0 and 1.5 give 2 and 3; llround absorbs the floating error in
    // the ticks.
    std::vector<long long> numbers;
    numbers.reserve(static_cast<std::size_t>(ticks.size()));
    for (double tick : ticks)
        numbers.push_back(std::llround((tick - origin) / step));
    return numbers;
}

} // namespace

void LabelFitting::Fit(const QCPRange& range, const QVector<double>& ticks,
                       QVector<QString>& labels, const std::vector<long long>& numbers,
                       bool stagger) {
    // The QPointer is null once the axis is gone.
    if (axis_.isNull() || labels.isEmpty() || range.size() <= 0)
        return;
    // Recorded before the check below, so the afterLayout handler compares against it even when
    // the length is not positive.
    fitted_length_ = AxisLength(*axis_);
    if (fitted_length_ <= 0)
        return;
    const QFontMetrics metrics(axis_->tickLabelFont());
    const bool horizontal = Horizontal(*axis_);
    std::vector<LabelSpan> spans;
    spans.reserve(static_cast<std::size_t>(labels.size()));
    for (qsizetype i = 0; i < labels.size() && i < ticks.size(); ++i) {
        const QSize size = metrics.size(0, labels[i]);
        // Range 0..10 on 400 pixels puts a tick at 5 on pixel 200; the extent is the label's width
        // on a horizontal axis, its height on a vertical one.
        spans.push_back({(ticks[i] - range.lower) / range.size() * fitted_length_,
                         static_cast<double>(horizontal ? size.width() : size.height())});
    }
    // A blank's width apart, and never closer than a few pixels.
    const double gap = std::max(4, metrics.horizontalAdvance(QLatin1Char(' ')));
    constexpr int kRows = 2;
    const int rows = stagger && horizontal ? StaggerRows(spans, gap, kRows) : 1;
    if (rows > 1) {
        // The second row's labels start a line lower.
        for (qsizetype i = 1; i < labels.size(); i += rows)
            labels[i].prepend(QLatin1Char('\n'));
        // Staggered labels all stay; nothing is blanked.
        return;
    }
    const int stride = LabelStride(spans, numbers, gap);
    // Only the labels are cleared; their ticks and grid lines stay. With stride 2, numbers 3..6
    // keep 4 and 6, and negative multiples also give remainder 0.
    for (qsizetype i = 0; i < labels.size() && i < static_cast<qsizetype>(numbers.size()); ++i)
        if (numbers[static_cast<std::size_t>(i)] % stride != 0)
            labels[i].clear();
}

void FitLabelsOf(QCPAxis& axis) {
    // Axes whose ticker does no label fitting are left as they are.
    auto* fitting = dynamic_cast<LabelFitting*>(axis.ticker().data());
    if (fitting == nullptr)
        return;
    // Runs on every call, so a ticker newly set on the axis is bound as well.
    fitting->SetAxis(&axis);
    if (axis.property(kFittedProperty).toBool())
        return;
    axis.setProperty(kFittedProperty, true);
    QCustomPlot* chart = axis.parentPlot();
    // The axis is the connection's context, so the handler goes away with the axis; it looks the
    // ticker up afresh because it can be replaced.
    QObject::connect(chart, &QCustomPlot::afterLayout, &axis, [chart, target = &axis] {
        const auto* fitted = dynamic_cast<const LabelFitting*>(target->ticker().data());
        // Skipped before any fit (-1) and when the lengths match; that match is what ends the
        // extra layout passes.
        if (fitted == nullptr || fitted->FittedLength() < 0 ||
            fitted->FittedLength() == AxisLength(*target))
            return;
        // What the chart's own layout does, once more with the axis's length now known.
        QCPLayoutGrid* layout = chart->plotLayout();
        // The chart's three layout passes, in the order it runs them.
        layout->update(QCPLayoutElement::upPreparation);
        layout->update(QCPLayoutElement::upMargins);
        layout->update(QCPLayoutElement::upLayout);
    });
}

void CategoryTicker::generate(const QCPRange& range, const QLocale& locale, QChar format_char,
                              int precision, QVector<double>& ticks, QVector<double>* sub_ticks,
                              QVector<QString>* tick_labels) {
    QCPAxisTickerText::generate(range, locale, format_char, precision, ticks, sub_ticks,
                                tick_labels);
    if (tick_labels == nullptr)
        return;
    // Categories are numbered 0, 1, 2… by their place, so a stride keeps every stride-th one
    // counted from the first.
    std::vector<long long> numbers(static_cast<std::size_t>(ticks.size()));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<long long>(i);
    Fit(range, ticks, *tick_labels, numbers, true);
}

bool StepFitsRange(double step, const QCPRange& range) {
    // Rejects zero, negative and non-finite steps; range 0..100 with step 0.25 makes 400 ticks and
    // is rejected too.
    return step > 0 && std::isfinite(step) && range.size() / step <= kMaxTicks;
}

NumberTicker::NumberTicker(QString pattern) : pattern_(std::move(pattern)) {}

double NumberTicker::getTickStep(const QCPRange& range) {
    // Kept so that generate numbers the ticks by the step actually used, not the one requested.
    used_step_ = StepFitsRange(step_, range) ? step_ : QCPAxisTicker::getTickStep(range);
    return used_step_;
}

void NumberTicker::generate(const QCPRange& range, const QLocale& locale, QChar format_char,
                            int precision, QVector<double>& ticks, QVector<double>* sub_ticks,
                            QVector<QString>* tick_labels) {
    QCPAxisTicker::generate(range, locale, format_char, precision, ticks, sub_ticks, tick_labels);
    // Without a positive step the ticks cannot be numbered, so their labels stay as made.
    if (tick_labels != nullptr && used_step_ > 0)
        Fit(range, ticks, *tick_labels, StepCounts(ticks, tickOrigin(), used_step_), false);
}

// No sub ticks between the main ones.
int NumberTicker::getSubTickCount(double) {
    return 0;
}

QString NumberTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    // Ticks computed as multiples of the step land a hair off zero.
    if (step_ > 0 && std::abs(tick) < step_ * 1e-9)
        tick = 0;
    // The pattern and the locale given to SetLocale are used; the chart's locale and format
    // arguments are ignored.
    return FormatFloat(pattern_, tick, locale_);
}

DayTicker::DayTicker() {
    // Origin 0 puts the ticks on multiples of the step counted from day number 0, which StepCounts
    // numbers from.
    setTickOrigin(0);
}

void DayTicker::SetFormat(const QString& pattern, DateTime step) {
    pattern_ = pattern;
    step_ = step;
}

double DayTicker::getTickStep(const QCPRange& range) {
    // The same fall-back as NumberTicker::getTickStep.
    used_step_ = StepFitsRange(step_, range) ? step_ : QCPAxisTicker::getTickStep(range);
    return used_step_;
}

void DayTicker::generate(const QCPRange& range, const QLocale& locale, QChar format_char,
                         int precision, QVector<double>& ticks, QVector<double>* sub_ticks,
                         QVector<QString>* tick_labels) {
    QCPAxisTicker::generate(range, locale, format_char, precision, ticks, sub_ticks, tick_labels);
    if (tick_labels != nullptr && used_step_ > 0)
        Fit(range, ticks, *tick_labels, StepCounts(ticks, tickOrigin(), used_step_), false);
}

int DayTicker::getSubTickCount(double) {
    return 0;
}

QString DayTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    // Written from the day number itself through locale_, with no time zone involved.
    return FormatDateTime(pattern_, tick, locale_);
}

} // namespace senvora
