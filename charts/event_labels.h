#pragma once
// Where the value labels of a strip's event markers (dips, swells, rapid voltage changes,
// interruptions) go, in the strip's pixels. A label sits above its point, or below it where the
// strip's top edge would cut it, always inside the strip; of two labels that would overlap only
// the more extreme one is shown (the read-out still gives the other), and above a density at
// which labels cannot be read none is shown, only the markers.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstddef>
#include <optional>
#include <vector>

namespace senvora {

struct EventLabel {
    QPointF At;      // the marker
    QSizeF Size;     // the label's box
    double Gap = 4;  // between the marker and the box
    double Rank = 0; // how extreme the event is: the higher rank wins an overlap
};

// Fewer than one label per this many pixels of the strip's width can be read.
inline constexpr double kLabelSpacing = 40;

// Whether this many labels with their markers inside the strip's width are too many to read.
bool TooManyToLabel(std::size_t count, const QRectF& strip, double spacing = kLabelSpacing);

// One entry per label, in the same order: its box, or nothing when it is not shown. Labels
// whose marker lies outside the strip's width are not shown and do not count for the density.
std::vector<std::optional<QRectF>> PlaceEventLabels(const std::vector<EventLabel>& labels,
                                                    const QRectF& strip,
                                                    double spacing = kLabelSpacing);

} // namespace senvora
