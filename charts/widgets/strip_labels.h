#pragma once
// The value labels of a strip's event markers, placed together: the marks of every series the
// strip hands over (dips, swells, rapid voltage changes, gap durations) are laid out by
// PlaceEventLabel, the most extreme first, and drawn by one layerable above the series, so that
// they stay inside the plotting rectangle and never cover each other; a crowd is thinned to the
// labels that have room, never emptied of them.

#include <QRectF>
#include <qcustomplot.h>

#include <vector>

namespace senvora {

class StripLabels : public QCPLayerable {
    Q_OBJECT
public:
    // The chart's labeller, made on first use.
    static StripLabels& Of(QCustomPlot& chart);

    // The boxes drawn by the last replot, in chart pixels.
    const std::vector<QRectF>& Drawn() const { return drawn_; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    explicit StripLabels(QCustomPlot& chart);

    std::vector<QRectF> drawn_;
};

// Hands the marks of every series on the chart that shows marks to the chart's labeller.
void PlaceMarksTogether(QCustomPlot& chart);

} // namespace senvora
