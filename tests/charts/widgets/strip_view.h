#pragma once
// A data window's view over a test's records and header, with no screens, counts or event
// channels: what a strip context points at when a builder runs without a window.

#include "charts/widgets/chart_registry.h"
#include "presentation/data_set_view.h"

namespace senvora::test {

struct StripView {
    StripView(const RecordList& records, const Configuration& header)
        : View{records, screens, header, 0, 0, 0, counts, {}, events} {}

    BitmapList screens;
    TypeCountArray counts{};
    ChannelFlags events{};
    DataSetView View;
};

// The chart's first gap rectangle, or null when it has none.
inline const ChartSeries* FirstRectangle(QCustomPlot& chart) {
    const ChartRegistry& r = ChartRegistry::Of(chart);
    for (int s = 0; s < r.Count(); ++s)
        if (r.At(s).Kind == SeriesKind::kRectangle)
            return &r.At(s);
    return nullptr;
}

} // namespace senvora::test
