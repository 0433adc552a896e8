// The event records of a 91x log: dips, swells, interruptions and rapid voltage changes, placed
// among the interval records by their time.

#include "decoders/91x/log_file_91x.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace senvora::decoders {

namespace {

constexpr int kEventTag = 260;
constexpr int kEndTag = 265;
constexpr std::uint64_t kEndWords = 6;

DateTime Duration(std::uint32_t ms) {
    const std::uint32_t ms_per_day = 86400000;
    const std::uint32_t rest = ms % ms_per_day;
    return static_cast<double>(ms / ms_per_day) +
           EncodeTime(static_cast<int>(rest / 3600000), static_cast<int>(rest / 60000 % 60),
                      static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000));
}

std::unique_ptr<BaseEvent> MakeEvent(int tag, std::uint8_t channel, float value,
                                     std::uint32_t duration, DateTime time) {
    std::unique_ptr<BaseEvent> event;
    switch (tag) {
    case 261:
    case 262: {
        std::unique_ptr<Dip> dip = tag == 261 ? std::make_unique<Dip>() : std::make_unique<Pico>();
        dip->Duration = Duration(duration);
        dip->Value = value;
        dip->Channel = channel;
        event = std::move(dip);
        break;
    }
    case 263: {
        auto interruption = std::make_unique<Interrupcion>();
        interruption->Duration = Duration(duration);
        interruption->Channel = channel;
        event = std::move(interruption);
        break;
    }
    case 264: {
        auto change = std::make_unique<VRT>();
        change->Value = value;
        change->Channel = channel;
        event = std::move(change);
        break;
    }
    default:
        return nullptr;
    }
    event->Time = time;
    return event;
}

} // namespace

void ReadEventRecord91x(LogFile91x& file, RecordList& events, DateTime start) {
    const std::optional<TagWord91x> opening = file.ReadTag();
    if (!opening || opening->Tag != kEventTag)
        return;
    const std::optional<DateTime> elapsed = file.ReadElapsed();
    if (!elapsed) {
        file.MarkTruncated();
        return;
    }
    const DateTime time = start + *elapsed;
    for (;;) {
        const std::optional<TagWord91x> word = file.ReadTag();
        if (!word) {
            file.MarkTruncated();
            return;
        }
        if (word->Tag == kEndTag) {
            if (!file.Skip(kEndWords))
                file.MarkTruncated();
            return;
        }
        const std::optional<float> value = file.ReadF32();
        const std::optional<std::uint32_t> duration = file.ReadU32();
        if (!duration) {
            file.MarkTruncated();
            return;
        }
        if (word->Tag < 261 || word->Tag > 264)
            continue;
        // A channel byte above 7 could not be saved into a data file and read back.
        if (word->Channel >= kChannels) {
            ++file.SkippedItems;
            continue;
        }
        events.push_back(MakeEvent(word->Tag, static_cast<std::uint8_t>(word->Channel), *value,
                                   *duration, time));
    }
}

void InsertEventsByTime91x(RecordList& records, RecordList events) {
    if (events.empty())
        return;
    // Inserting each event before the first record later than it, counted from the head, puts
    // it right before the first original record later than it: every record before that one is
    // not later, and every event already placed before it is earlier. Among the events that
    // share that record they end in time order, file order on ties. So one sort and one merge
    // give the same list in O((n + m) log m), sorted records or not, where inserting one by one
    // would take O(n m).
    std::vector<DateTime> running_max(records.size());
    DateTime highest = -std::numeric_limits<DateTime>::infinity();
    for (std::size_t i = 0; i < records.size(); ++i) {
        highest = std::max(highest, records[i]->Time);
        running_max[i] = highest;
    }
    struct Placed {
        std::size_t before; // index of the original record the event goes before
        std::unique_ptr<BaseEvent> event;
    };
    std::vector<Placed> placed;
    placed.reserve(events.size());
    for (auto& event : events) {
        const auto later = std::upper_bound(running_max.begin(), running_max.end(), event->Time);
        placed.push_back({static_cast<std::size_t>(later - running_max.begin()), std::move(event)});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.before != b.before ? a.before < b.before : a.event->Time < b.event->Time;
    });

    RecordList merged;
    merged.reserve(records.size() + placed.size());
    auto next = placed.begin();
    for (std::size_t i = 0; i <= records.size(); ++i) {
        for (; next != placed.end() && next->before == i; ++next)
            merged.push_back(std::move(next->event));
        if (i < records.size())
            merged.push_back(std::move(records[i]));
    }
    records = std::move(merged);
}

} // namespace senvora::decoders
