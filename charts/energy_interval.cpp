/*
 * Parses the two edit texts, trimmed, into one bucket length in days.
 */
#include "charts/energy_interval.h"

#include <cmath>

namespace senvora {

DateTime EnergyAggregationInterval(const QString& minutes, const QString& seconds,
                                   DateTime recording_interval) {
    bool ok = false;
    int m = minutes.trimmed().toInt(&ok);
    if (!ok)
        m = 15;
    double s = seconds.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(s))
        s = 0;
    const DateTime length = m * kOneMinute + s * kOneSecond;
    // For example, "0" and "0" give zero, so the recording interval is returned.
    return length > 0 ? length : recording_interval;
}

} // namespace senvora
