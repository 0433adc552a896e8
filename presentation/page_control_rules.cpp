/*
 * Rules for the data window's page controls that need no window. The aggregation helpers share one
 * conversion: an interval in days becomes whole milliseconds capped at a week, and each edit
 * change is compared in milliseconds against that interval before texts are returned.
 * SwitchEnergyScale stores into one half of the scale memory and returns the other.
 */
#include "presentation/page_control_rules.h"

#include "model/instrument_codes.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace senvora {

int StatisticsChannelOfButton(const QString& name, char tipo, bool selCanal4Checked) {
    int digit = 1;
    // Index 8 is the character after the eight letters of "SelCanal". "SelCanal3" gives 2, and a
    // name without a digit there gives 0.
    if (name.size() > 8 && name.at(8).isDigit())
        digit = name.at(8).digitValue();
    // On this instrument a checked fourth button overrides the name and gives channel index 1.
    if (tipo == instrument::kRecorder6480 && selCanal4Checked)
        return 1;
    return digit - 1;
}

namespace {

constexpr std::int64_t kMsPerMinute = 60000;
constexpr std::int64_t kMsPerSecond = 1000;
// A week of minutes: far above any recording interval, it keeps a damaged header's interval
// from producing absurd numbers.
constexpr std::int64_t kLongestIntervalMs = 7LL * 24 * 60 * kMsPerMinute;

std::int64_t IntervalMs(double interval) {
    // The negated test also turns NaN into 0. The interval is in days, so 1/1440 gives 60000 ms.
    if (!(interval > 0))
        return 0;
    return std::llround(std::min(interval * 86400000.0, double(kLongestIntervalMs)));
}

// The whole number an edit holds; 0 for anything else and for a negative number.
std::int64_t WholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Text such as "1.5" fails the whole-number parse and gives 0.
    return ok && value > 0 ? std::min<qlonglong>(value, kLongestIntervalMs) : 0;
}

std::int64_t MinutesCap(std::int64_t intervalMs) {
    // Example: a two-hour interval allows 120 minutes, while anything under an hour still allows
    // 59.
    return std::max<std::int64_t>(59, intervalMs / kMsPerMinute);
}

std::int64_t SpanMs(std::int64_t minutes, std::int64_t seconds) {
    return minutes * kMsPerMinute + seconds * kMsPerSecond;
}

} // namespace

AggregationEdits IntervalAggregationEdits(double interval, const QLocale& locale, bool halfSecond) {
    const std::int64_t ms = IntervalMs(interval);
    AggregationEdits edits;
    edits.minutes = QString::number(ms / kMsPerMinute);
    // Example: an interval of 0.2 s gives minutes "0" and, with halfSecond set, seconds "0.5"
    // instead of "0".
    if (halfSecond && ms % kMsPerSecond != 0)
        edits.seconds = locale.toString(0.5, 'f', 1);
    else
        edits.seconds = QString::number((ms / kMsPerSecond) % 60);
    return edits;
}

AggregationEdits MinutesEditLeft(const QString& minutes, const QString& seconds, double interval,
                                 const QLocale& locale) {
    const std::int64_t intervalMs = IntervalMs(interval);
    const std::int64_t m = std::min(WholeNumber(minutes), MinutesCap(intervalMs));
    const std::int64_t s = std::min<std::int64_t>(WholeNumber(seconds), 59);
    // The half second keeps an interval below one second from becoming an aggregation of 0.
    if (SpanMs(m, s) < intervalMs)
        return IntervalAggregationEdits(interval, locale, true);
    return {QString::number(m), seconds};
}

AggregationEdits SecondsEditLeft(const QString& minutes, const QString& seconds, double interval,
                                 const QLocale& locale) {
    const std::int64_t intervalMs = IntervalMs(interval);
    const std::int64_t s = std::min<std::int64_t>(WholeNumber(seconds), 59);
    const std::int64_t m = std::min(WholeNumber(minutes), MinutesCap(intervalMs));
    if (SpanMs(m, s) < intervalMs)
        return IntervalAggregationEdits(interval, locale, true);
    // Seconds above 59 are written back as 59, and the minutes text stays as typed.
    return {minutes, QString::number(s)};
}

double AggregationSpan(const QString& minutes, const QString& seconds, const QLocale& locale) {
    bool ok = false;
    double s = locale.toDouble(seconds.trimmed(), &ok);
    if (!ok || !(s > 0) || !std::isfinite(s))
        s = 0;
    return (double(WholeNumber(minutes)) * 60.0 + s) / 86400.0;
}

EnergyScaleMemory& RememberedEnergyScales() {
    // The function-local static is built on first call and lives until the program exits, so every
    // caller shares it.
    static EnergyScaleMemory memory;
    return memory;
}

namespace {

int Truncated(double value) {
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    // Clamping before the cast keeps it defined for values outside int. Truncation goes toward
    // zero, so -3.7 gives -3.
    return static_cast<int>(std::clamp(t, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

} // namespace

AxisScale SwitchEnergyScale(EnergyScaleMemory& memory, int strip, bool aggregatedNow,
                            bool currentAutomatic, double currentMaximum, double currentMinimum) {
    // A strip out of range remembers nothing and returns an automatic scale.
    if (strip < 0 || strip >= kEnergyStrips)
        return {};
    AxisScale& leaving = aggregatedNow ? memory.plain[strip] : memory.aggregated[strip];
    leaving.automatic = currentAutomatic;
    // An automatic axis leaves that side's last fixed range remembered.
    if (!currentAutomatic) {
        leaving.maximum = Truncated(currentMaximum);
        leaving.minimum = Truncated(currentMinimum);
    }
    return aggregatedNow ? memory.aggregated[strip] : memory.plain[strip];
}

QRect TransientZoomRect(QPoint press, QPoint release) {
    constexpr int kSmallest = 50;
    const int left = std::min(press.x(), release.x());
    const int top = std::min(press.y(), release.y());
    // Example: a press at (100,100) and a release at (80,130) give left 80, top 100 and a 50 by 50
    // rectangle.
    const int width = std::max(std::abs(release.x() - press.x()), kSmallest);
    const int height = std::max(std::abs(release.y() - press.y()), kSmallest);
    return QRect(left, top, width, height);
}

GridKey GridKeyAction(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        return GridKey::PassToGrid;
    case Qt::Key_Up:
        return GridKey::ScrollUp;
    case Qt::Key_Down:
        return GridKey::ScrollDown;
    default:
        return GridKey::Swallow;
    }
}

} // namespace senvora
