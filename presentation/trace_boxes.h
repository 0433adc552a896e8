#pragma once
// Rules of the main window's channel and trace check boxes that need no window.

#include <QString>
#include <optional>

namespace senvora {

enum class TraceBox { Maximum, Average, Minimum };

struct TraceTicks {
    bool maximum = true;
    bool average = true;
    bool minimum = true;
};

// At least one of the minimum, maximum and average traces stays shown: after `changed` was
// clicked, the box to tick again when all three are now unticked, else nothing. 6290 data on
// the event profile page has no average trace, so there the opposite extreme comes back.
std::optional<TraceBox> TraceBoxToRetick(const TraceTicks& now, TraceBox changed,
                                         char instrumentCode, int page);

// The channel index 0..7 of a channel box from its name ("CheckCanal3" gives 2); a name
// without a digit in that place counts as the first channel.
int ChannelOfBoxName(const QString& name);

} // namespace senvora
