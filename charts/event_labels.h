#pragma once
// Where the value labels of a strip's event markers (dips, swells, rapid voltage changes,
// interruptions) go, in the strip's pixels. A label sits above its point, or below it where the
// strip's top edge would cut it, always inside the strip; of two labels that would overlap only
// the more extreme one is shown (the read-out still gives the other). However many the markers,
// a label that has room is shown: only an overlap, or a strip too small for it, drops one.
//
// Two labels overlap when they share a pixel: boxes a fraction of a pixel apart are drawn into
// the same column or row, their frames over each other. The placer keeps the pixels its labels
// cover, so that a label costs the pixels it spans, not the labels placed before it, and a
// label whose place is surely taken is turned down before its text is made.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <optional>
#include <vector>

namespace senvora {

struct EventLabel {
    QPointF At;      // the marker
    QSizeF Size;     // the label's box
    double Gap = 4;  // between the marker and the box
    double Rank = 0; // how extreme the event is: the higher rank wins an overlap
};

// The labels of one strip, placed one after another, the most extreme first.
class EventLabelPlacer {
public:
    explicit EventLabelPlacer(const QRectF& strip);

    // True when a label at `at`, `gap` from it, with a box `height` high (exactly the height
    // Place will be given) and at least `least_width` wide cannot be placed, whatever its width:
    // its marker lies outside the strip's width, the strip is too low for it, or a pixel its box
    // covers at every width is taken. False says nothing: Place decides.
    bool SurelyLeftOut(QPointF at, double gap, double height, double least_width) const;

    // True when a label at `at`, `gap` from it, with a box `height` high (exactly the height
    // Place will be given) cannot be placed, whatever its width, because a pixel of its
    // marker's own column that the box would cover is taken: the first thing a crowd's marks
    // are turned down by, told without their texts' widths. False says nothing.
    bool ColumnTaken(QPointF at, double gap, double height);

    // A run of markers on one height of the strip, their boxes of one height at one gap, all on
    // the same pixel rows: RunColumnTaken then tells ColumnTaken for each of them from its x
    // alone, the columns told once as the run starts and kept as labels are placed. False, and
    // every column free, when ColumnTaken cannot hold for any of them.
    bool StartRun(double y, double gap, double height);
    // ColumnTaken for a marker of the run at x.
    bool RunColumnTaken(double x) const {
        // Asked for each of a year's marks: inline, the floor taken without a call.
        if (!(x > strip_.left() && x < strip_.right()))
            return false;
        const int whole = static_cast<int>(x);
        const int column = (whole > x ? whole - 1 : whole) - grid_.left();
        return column >= 0 && column < static_cast<int>(run_taken_.size()) &&
               run_taken_[static_cast<std::size_t>(column)] != 0;
    }

    // Places one more label, which the labels placed after it must keep clear of: nothing when
    // its marker lies outside the strip's width, the strip cannot hold it, or it would overlap
    // one placed before it.
    std::optional<QRectF> Place(const EventLabel& label);

private:
    bool Overlaps(const QRect& box) const;
    bool InGrid(const QRect& box) const;
    // Whether a pixel of columns [left, right] and rows [top, bottom] is taken, looking at
    // column `first` (one of them) before the others.
    bool AnyTaken(int left, int right, int top, int bottom, int first) const;

    // The grid rows a box covers, for the marker's height, gap and box height they were worked
    // out for: a crowd's marks come most extreme first, so runs of them share a value, and their
    // rows.
    struct BoxRows {
        double Y = 0;
        double Gap = 0;
        double Height = 0;
        int First = 0;
        int Last = -1;
        bool Known = false;
    };
    const BoxRows& RowsOf(double y, double gap, double height);
    // Whether a pixel of the column's grid rows [first, last] is taken.
    bool TakenIn(int column, int first, int last) const;

    QRectF strip_;
    QRect grid_;    // the pixels kept, the strip's and a pixel's margin round them
    int words_ = 0; // 64-row words per column
    std::vector<std::uint64_t> taken_; // per column of grid_, its rows covered by a label
    std::vector<QRect> placed_;        // every box placed, in whole pixels
    std::vector<QRect> apart_;         // boxes placed that cover no pixel of the grid (empty ones)
    BoxRows rows_;
    // Per column of grid_, whether ColumnTaken holds for the run's rows, [run_first_,
    // run_last_] of the grid; empty when it cannot hold.
    std::vector<std::uint8_t> run_taken_;
    int run_first_ = 0;
    int run_last_ = -1;
};

// One entry per label, in the same order: its box, or nothing when it is not shown. Labels are
// placed the most extreme first; of equals, the earlier.
std::vector<std::optional<QRectF>> PlaceEventLabels(const std::vector<EventLabel>& labels,
                                                    const QRectF& strip);

} // namespace senvora
