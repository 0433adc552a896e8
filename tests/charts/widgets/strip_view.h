#pragma once
// A data window's view over a test's records and header, with no screens, counts or event
// channels: what a strip context points at when a builder runs without a window. Beside it, what
// the strip builders' tests share: their day, a fixture over one chart and a look at its pixels.

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/strip_context.h"
#include "presentation/data_set_view.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora::test {

struct StripView {
    StripView(const RecordList& records, const Configuration& header)
        : View{records, screens, header, 0, 0, 0, counts, {}, events} {}

    BitmapList screens;
    TypeCountArray counts{};
    ChannelFlags events{};
    DataSetView View;
};

inline const DateTime kDay = EncodeDate(2024, 5, 6);
inline DateTime At(int h, int m, int s = 0) {
    return kDay + EncodeTime(h, m, s, 0);
}

// The chart's first gap rectangle, or null when it has none.
inline const ChartSeries* FirstRectangle(QCustomPlot& chart) {
    const ChartRegistry& r = ChartRegistry::Of(chart);
    for (int s = 0; s < r.Count(); ++s)
        if (r.At(s).Kind == SeriesKind::kRectangle)
            return &r.At(s);
    return nullptr;
}

// Paints the chart at its size (shown, so that it lays itself out offscreen) and tells whether
// `colour` lies at (key, value) of the bottom and left axes, give or take a pixel up or down.
inline bool PaintedNear(QCustomPlot& chart, double key, double value, const QColor& colour) {
    const QSize size = chart.size();
    chart.show();
    chart.replot();
    const QImage image = chart.toPixmap(size.width(), size.height()).toImage();
    const int x = static_cast<int>(chart.xAxis->coordToPixel(key));
    const int y = static_cast<int>(chart.yAxis->coordToPixel(value));
    for (int dy = -1; dy <= 1; ++dy)
        if (image.pixelColor(x, y + dy) == colour)
            return true;
    return false;
}

// A 180 V dip.
inline void AddDip(RecordList& records, DateTime time) {
    auto dip = std::make_unique<Dip>();
    dip->Time = time;
    dip->Value = 180;
    records.push_back(std::move(dip));
}

inline void AddGap(RecordList& records, DateTime time, DateTime duration, int channel = 0) {
    auto gap = std::make_unique<Interrupcion>();
    gap->Time = time;
    gap->Duration = duration;
    gap->Channel = static_cast<std::uint8_t>(channel);
    records.push_back(std::move(gap));
}

// The records, their index, header and view, a panel whose charts `page` holds, and the context
// of a builder's test: the fixture fills `records` and `config`, then calls Bind() to index the
// records and point the context at them.
class StripPanelFixture : public ::testing::Test {
protected:
    void Bind() {
        index.Rebuild(records);
        context.Records = &index;
        context.View = &view.View;
        context.Panel = &panel;
    }

    RecordList records;
    ChartRecords index;
    Configuration config;
    StripView view{records, config};
    QWidget page;
    GraficosPanel panel;
    StripContext context;
};

// The same with one 600 x 300 chart outside the panel.
class StripFixture : public StripPanelFixture {
protected:
    StripFixture() { chart.resize(600, 300); }

    QCustomPlot chart;
};

} // namespace senvora::test
