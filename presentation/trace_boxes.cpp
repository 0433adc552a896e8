/*
 * Picks the trace check box to tick again when the last ticked one is cleared, and maps a channel
 * check box's name to a channel index.
 */
#include "presentation/trace_boxes.h"

#include "model/instrument_codes.h"

#include "presentation/pages.h"

namespace senvora {

namespace {
constexpr int kDigitPosition = 10; // after "CheckCanal"
} // namespace

std::optional<TraceBox> TraceBoxToRetick(const TraceTicks& now, TraceBox changed,
                                         char instrumentCode, int page) {
    // While any box is still ticked there is nothing to restore.
    if (now.maximum || now.average || now.minimum)
        return std::nullopt;
    const bool noAverageTrace = instrumentCode == instrument::kLogger6290 && page == kPageProfiles;
    switch (changed) {
    case TraceBox::Maximum:
        return noAverageTrace ? TraceBox::Minimum : TraceBox::Average;
    case TraceBox::Minimum:
        return noAverageTrace ? TraceBox::Maximum : TraceBox::Average;
    case TraceBox::Average:
        break;
    }
    // Clearing Average brings Average itself back.
    return TraceBox::Average;
}

int ChannelOfBoxName(const QString& name) {
    // The length test keeps at() inside the string before the character is read.
    if (name.size() <= kDigitPosition || !name.at(kDigitPosition).isDigit())
        return 0;
    const int number = name.at(kDigitPosition).digitValue();
    // "CheckCanal0" or "CheckCanal9" would name no channel; the first is the safe choice.
    if (number < 1 || number > 8)
        return 0;
    return number - 1;
}

} // namespace senvora
