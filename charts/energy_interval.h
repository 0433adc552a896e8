#pragma once
// The length of the Energy page's aggregation buckets from its minutes and seconds edits.

#include "platform/datetime.h"

#include <QString>

namespace senvora {

// Minutes are whole (15 when the text is not a whole number); seconds may carry decimals
// (0 when the text is no number). A length that comes out not positive falls back to the
// recording interval, since a zero bucket would never end.
DateTime EnergyAggregationInterval(const QString& minutes, const QString& seconds,
                                   DateTime recording_interval);

} // namespace senvora
