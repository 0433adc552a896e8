#pragma once
// Where the value labels of a strip's event markers (dips, swells, rapid voltage changes,
// interruptions) go, in the strip's pixels. A label sits above its point, or below it where the
// strip's top edge would cut it, always inside the strip; of two labels that would overlap only
// the more extreme one is shown (the read-out still gives the other). However many the markers,
// a label that has room is shown: only an overlap, or a strip too small for it, drops one.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace senvora {

struct EventLabel {
    QPointF At;      // the marker
    QSizeF Size;     // the label's box
    double Gap = 4;  // between the marker and the box
    double Rank = 0; // how extreme the event is: the higher rank wins an overlap
};

// Places one more label among those placed before it (`taken`, which its box joins): nothing
// when its marker lies outside the strip's width, the strip cannot hold it, or it would overlap
// one of them. Labels placed most extreme first thin a crowd by rank.
std::optional<QRectF> PlaceEventLabel(const EventLabel& label, const QRectF& strip,
                                      std::vector<QRectF>& taken);

// One entry per label, in the same order: its box, or nothing when it is not shown.
std::vector<std::optional<QRectF>> PlaceEventLabels(const std::vector<EventLabel>& labels,
                                                    const QRectF& strip);

} // namespace senvora
