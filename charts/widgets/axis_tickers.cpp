#include "charts/widgets/axis_tickers.h"

#include "platform/format.h"

#include <cmath>

namespace senvora {

namespace {
constexpr double kMaxTicks = 200;
}

bool StepFitsRange(double step, const QCPRange& range) {
    return step > 0 && std::isfinite(step) && range.size() / step <= kMaxTicks;
}

NumberTicker::NumberTicker(QString pattern) : pattern_(std::move(pattern)) {}

double NumberTicker::getTickStep(const QCPRange& range) {
    return StepFitsRange(step_, range) ? step_ : QCPAxisTicker::getTickStep(range);
}

int NumberTicker::getSubTickCount(double) {
    return 0;
}

QString NumberTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    // Ticks computed as multiples of the step land a hair off zero.
    if (step_ > 0 && std::abs(tick) < step_ * 1e-9)
        tick = 0;
    return FormatFloat(pattern_, tick, locale_);
}

DayTicker::DayTicker() {
    setTickOrigin(0);
}

void DayTicker::SetFormat(const QString& pattern, DateTime step) {
    pattern_ = pattern;
    step_ = step;
}

double DayTicker::getTickStep(const QCPRange& range) {
    return StepFitsRange(step_, range) ? step_ : QCPAxisTicker::getTickStep(range);
}

int DayTicker::getSubTickCount(double) {
    return 0;
}

QString DayTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return FormatDateTime(pattern_, tick, locale_);
}

} // namespace senvora
