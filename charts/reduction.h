#pragma once
// Chart data reduction: the records of one kind and channel inside the visible window, either
// one point per time bucket (the reducers) or a copy of every matching event or value (the
// collectors). A reduced list is a vector of new records that the caller moves into the
// series routine that plots it. No routine keeps state between calls.

#include "charts/chart_records.h"
#include "model/records.h"
#include "platform/datetime.h"

#include <array>
#include <cstdint>
#include <vector>

namespace senvora {

// The powers of ten (0, 3 or 6) a channel's values are divided by.
using ExponentRow = std::array<std::int32_t, kChannels>;

// One display step of a measurement trend.
struct TrendPoint {
    DateTime Time = 0;
    float Min = 0;
    float Max = 0;
    float Avg = 0;
};

// min, max and avg of channel c per display step; the voltage, current, power, energy and
// mains-signalling voltage codes are divided by 10^row[c], the others stay as recorded.
std::vector<TrendPoint> ReduceMeasurementTrend(const ChartRecords& records, DateTime from,
                                               DateTime to, char code, int channel,
                                               DateTime interval, const ExponentRow& row);
// The same steps as records whose channel c holds them.
std::vector<Medida> ReduceMeasurementSeries(const ChartRecords& records, DateTime from, DateTime to,
                                            char code, int channel, DateTime interval,
                                            const ExponentRow& row);
// min, max and avg of an unbalance-family record per display step; tagged with `code`.
std::vector<Desequilibrio> ReduceUnbalanceSeries(const ChartRecords& records, DateTime from,
                                                 DateTime to, char code, DateTime interval);
// The rise of channel c's cumulative energy counter per aggregation interval, as a trend (min =
// max = avg = a bucket's energy); the first bucket has no start reading and is dropped. As few
// as a chart `columns` pixels wide shows apart (every bucket when `columns` is not positive): of
// the buckets stamped in one column of [from, to], the first, the lowest, the highest and the
// last, each still the rise of its own bucket. A year of one-minute buckets thus costs a chart a
// few points per pixel, not one per bucket.
std::vector<TrendPoint> AggregateEnergyTrend(const ChartRecords& records, DateTime from,
                                             DateTime to, char code, int channel,
                                             DateTime aggregation, const ExponentRow& row,
                                             int columns);
// One marker per display step holding the lowest rapid-change value of channel c.
std::vector<VRT> ReduceRapidChanges(const ChartRecords& records, DateTime from, DateTime to,
                                    int channel, DateTime interval, const ExponentRow& row);
// One marker per display step, stamped with the last transient of channel c counted in it.
std::vector<Transitorio> ReduceTransients(const ChartRecords& records, DateTime from, DateTime to,
                                          int channel, DateTime interval);
// Every dip ('D') and swell (tag 'P') of channel c stamped in [from, to], wherever it is listed
// (events are listed when they end); values divided by 10^row[c].
std::vector<Dip> CollectDipsAndSwells(const ChartRecords& records, DateTime from, DateTime to,
                                      int channel, const ExponentRow& row);
// Every interruption of channel c and every period without measurements (tag 'j'), whatever
// its channel, stamped in [from, to] wherever it is listed.
std::vector<Interrupcion> CollectInterruptions(const ChartRecords& records, DateTime from,
                                               DateTime to, int channel);
// The value of channel c of every flicker record of `code` that has it, as a trend (min = max =
// avg = the value), thinned to a chart `columns` pixels wide as AggregateEnergyTrend thins its
// buckets.
std::vector<TrendPoint> CollectFlickerTrend(const ChartRecords& records, DateTime from, DateTime to,
                                            char code, int channel, int columns);

} // namespace senvora
