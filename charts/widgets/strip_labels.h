#pragma once
// The value labels of a strip's event markers, placed together: the marks of every series the
// strip hands over (dips, swells, rapid voltage changes, gap durations) are laid out by an
// EventLabelPlacer, the most extreme first, and drawn by one layerable above the series, so that
// they stay inside the plotting rectangle and never cover each other; a crowd is thinned to the
// labels that have room, never emptied of them. The placement is kept until what decides it
// changes: a paint for the read-out or the cursor draws the same labels again unplaced.

#include "charts/widgets/mark_texts.h"

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <qcustomplot.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace senvora {

class ChartGraph;

// Everything that decides where a strip's labels go and what they read: the plot's rectangle
// and, for each series whose marks the strip places, in the strip's order, its points and
// texts, whether they are shown, the axes' ranges, the level its ranks are taken from, its font
// and its arrow. Two equal keys place the same labels.
struct LabelPlacementKey {
    struct Marks {
        std::uint64_t Version = 0; // ChartGraph::MarksVersion
        const void* Points = nullptr;
        int Count = 0;
        bool Shown = false;
        QCPRange Keys;
        QCPRange Values;
        double Level = 0;
        QFont Font;
        int Arrow = 0;
        int Rank = 0;
        bool operator==(const Marks&) const = default;
    };
    QRect Plot;
    std::vector<Marks> Series;
    bool operator==(const LabelPlacementKey&) const = default;
};

LabelPlacementKey LabelPlacementKeyOf(QCustomPlot& chart);

// True when two keys rank the same marks alike: the same points of the same series shown, in the
// same window of time, ranked from the same levels. Their order holds whatever the pixels.
bool SameRanks(const LabelPlacementKey& a, const LabelPlacementKey& b);

// A mark of a strip's time window, its point kept with it: a resize places a year of marks
// again, visiting them in the order of their ranks, not of their points.
struct WindowMark {
    const ChartGraph* Graph;
    int Index;
    double Key;
    double Value;
};

class StripLabels : public QCPLayerable {
    Q_OBJECT
public:
    // The chart's labeller, made on first use.
    static StripLabels& Of(QCustomPlot& chart);

    // The boxes drawn by the last replot, in chart pixels, and their texts, the most extreme
    // first.
    const std::vector<QRectF>& Drawn() const { return drawn_; }
    const std::vector<QString>& DrawnTexts() const { return drawn_texts_; }
    // How many times this strip's labels have been placed.
    int Placements() const { return placements_; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    explicit StripLabels(QCustomPlot& chart);
    void Place(QCustomPlot& chart, const LabelPlacementKey& key);

    struct Label {
        QRectF Box;
        QString Text;
        const ChartGraph* Graph;
    };
    // What the labels were last placed for; nothing before the first placement.
    std::optional<LabelPlacementKey> key_;
    // The marks of the time axis's window, the most extreme first, kept while their ranks hold.
    std::vector<WindowMark> ranked_marks_;
    // Their keys, a crowd's marks mostly read for their keys alone, and where each run of marks
    // of one graph and one value ends among them.
    std::vector<double> ranked_keys_;
    std::vector<std::uint32_t> run_ends_;
    // The marks as the strip's series hold them, their ranks (the higher, the more extreme; a
    // rank that is not a number is taken as the lowest) and the ranks' order: their room kept
    // from one window to the next.
    std::vector<WindowMark> collected_;
    std::vector<double> ranks_;
    std::vector<std::uint32_t> order_;
    // The texts measured so far: a resize places the same marks again at other pixels, and a
    // window change mostly marks values labelled before.
    MarkTexts texts_;
    std::vector<Label> labels_;
    std::vector<QRectF> drawn_;
    std::vector<QString> drawn_texts_;
    int placements_ = 0;
};

// Hands the marks of every series on the chart that shows marks to the chart's labeller.
void PlaceMarksTogether(QCustomPlot& chart);

} // namespace senvora
