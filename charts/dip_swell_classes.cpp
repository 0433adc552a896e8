/*
 * Sorts a window's dip, swell and interruption events into a grid of voltage classes by duration
 * classes and counts each cell and the largest count. The voltage bounds are scaled by the
 * header's ratio and labelled in volts or kilovolts. It also gives the titles and colours of the
 * duration classes.
 */
#include "charts/dip_swell_classes.h"

#include <cmath>

namespace senvora {

namespace {
// Bounds run downward, one more than the classes: class h lies between bounds h and h + 1.
constexpr double kBoundVolts[kVoltageClasses + 1] = {1000, 460, 345, 276, 253, 207,
                                                     195,  161, 92,  2,   0};
} // namespace

const std::array<QString, kDurationClasses>& DurationClassTitles() {
    static const std::array<QString, kDurationClasses> titles{
        QStringLiteral("t < 100 ms"),    QStringLiteral("100ms < t < 0.5s"),
        QStringLiteral("0.5s < t < 1s"), QStringLiteral("1s < t < 3s"),
        QStringLiteral("3s < t < 20s"),  QStringLiteral("20s < t < 60s"),
        QStringLiteral("60s < t")};
    return titles;
}

std::uint32_t DurationClassColour(int duration_class) {
    // Class 0 gives 0xFFFF, class 3 gives 0x7FFF and class 6 gives 0x00FF; the masked byte falls
    // in equal steps as the class rises.
    return static_cast<std::uint32_t>((((6 - duration_class) * 65280) / 6) & 0xFF00) + 0xFF;
}

int VoltageClassOf(double value, const std::array<float, kVoltageClasses + 1>& bounds) {
    if (std::isnan(value))
        return -1;
    // The first class whose lower bound the value exceeds: with no scaling, 300 is not above 460
    // or 345 but is above 276, so it gets class 2. Values above the top bound also land in class
    // 0, and values at or below the second-to-last bound land in the last class.
    for (int h = 0; h < kVoltageClasses - 1; ++h)
        if (value > bounds[static_cast<std::size_t>(h + 1)])
            return h;
    return kVoltageClasses - 1;
}

int DurationClassOf(DateTime duration) {
    if (std::isnan(duration))
        return -1;
    static const DateTime kThresholds[kDurationClasses - 1] = {
        100 * kOneSecond / 1000, 500 * kOneSecond / 1000, kOneSecond,
        3 * kOneSecond,          20 * kOneSecond,         kOneMinute};
    int i = 0;
    // Counts the thresholds the duration reaches: 2 s passes 0.1 s, 0.5 s and 1 s, so it gets
    // class 3 ("1s < t < 3s"); exactly 1 s also gets class 3.
    while (i < kDurationClasses - 1 && !(duration < kThresholds[i]))
        ++i;
    return i;
}

DipSwellClasses CountDipSwellClasses(const ChartRecords& records, DateTime from, DateTime to,
                                     const Configuration& config, const ChannelFlags& shown) {
    DipSwellClasses out;
    // A header without a usable ratio is read as a direct connection.
    const double f =
        config.ST > 0 && config.PT > 0 ? static_cast<double>(config.PT) * 1000.0 / config.ST : 1.0;
    // With a ratio of 100 or more the bounds reach into thousands of volts, so the labels show
    // kilovolts.
    out.Kilovolts = f >= 100;
    for (std::size_t h = 0; h < out.Bounds.size(); ++h)
        out.Bounds[h] = static_cast<float>(kBoundVolts[h] * f);
    auto number = [&](float bound) {
        const double v = out.Kilovolts ? bound * 0.001 : static_cast<double>(bound);
        return QString::number(v, 'g', 15);
    };
    for (std::size_t h = 0; h < out.Labels.size(); ++h)
        out.Labels[h] = QStringLiteral("[") + number(out.Bounds[h]) + QStringLiteral(",") +
                        number(out.Bounds[h + 1]) + QStringLiteral("]");

    auto inside = [&](std::size_t i) { return records.Time(i) >= from && records.Time(i) <= to; };
    auto count = [&](int h, int d) {
        // A NaN value or duration gives class -1, and the event is left uncounted.
        if (h < 0 || d < 0)
            return;
        int& n = out.Counts[static_cast<std::size_t>(h)][static_cast<std::size_t>(d)];
        ++n;
        out.Largest = std::max(out.Largest, n);
    };
    // Interruptions take the lowest voltage class whatever their channel, and the shown flags do
    // not filter them.
    for (std::uint32_t i : records.Positions(tag::kInterrupcion))
        if (const auto* gap = records.As<Interrupcion>(i); gap != nullptr && inside(i))
            count(kVoltageClasses - 1, DurationClassOf(gap->Duration));
    for (char tag : {tag::kDip, tag::kPico})
        for (std::uint32_t i : records.Positions(tag)) {
            const auto* dip = records.As<Dip>(i);
            // Dips and tag::kPico records share the Dip class; only channels marked in shown are
            // counted.
            if (dip == nullptr || !inside(i) || dip->Channel >= kChannels || !shown[dip->Channel])
                continue;
            count(VoltageClassOf(dip->Value, out.Bounds), DurationClassOf(dip->Duration));
        }
    return out;
}

} // namespace senvora
