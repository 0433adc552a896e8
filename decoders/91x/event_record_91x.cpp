// The event records of a 91x log: dips, swells, interruptions and rapid voltage changes, placed
// among the interval records by their time.

#include "decoders/91x/log_file_91x.h"

#include <algorithm>
#include <iterator>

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

bool InTimeOrder(const RecordList& records) {
    return std::is_sorted(records.begin(), records.end(),
                          [](const auto& a, const auto& b) { return a->Time < b->Time; });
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
    if (!InTimeOrder(records)) {
        // Each event before the first record later than it, counted from the head.
        for (auto& event : events) {
            const auto later = std::find_if(records.begin(), records.end(),
                                            [&](const auto& r) { return r->Time > event->Time; });
            records.insert(later, std::move(event));
        }
        return;
    }
    // With the records in time order every insertion above keeps that order, so the result is
    // the merge of the records with the events sorted stably by time, records first on ties.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a->Time < b->Time; });
    RecordList merged;
    merged.reserve(records.size() + events.size());
    auto record = records.begin();
    auto event = events.begin();
    while (record != records.end() && event != events.end()) {
        if ((*event)->Time < (*record)->Time)
            merged.push_back(std::move(*event++));
        else
            merged.push_back(std::move(*record++));
    }
    std::move(record, records.end(), std::back_inserter(merged));
    std::move(event, events.end(), std::back_inserter(merged));
    records = std::move(merged);
}

} // namespace senvora::decoders
