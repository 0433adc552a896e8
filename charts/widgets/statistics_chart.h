#pragma once
// The Statistics page's histogram: one yellow bar per bin, at the bin's centre and as wide as
// the bin, from the lowest to the highest bin that holds a value.

#include "charts/statistics.h"

#include <QString>

class QCustomPlot;

namespace senvora {

void BuildStatisticsHistogram(QCustomPlot& chart, const StatisticsSummary& summary,
                              const QString& left_title, const QString& bottom_title);

} // namespace senvora
