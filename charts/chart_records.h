#pragma once
// A chart's read-only look at a data window's record list: the times and tags of every record
// in compact arrays, the positions of each tag, and a running maximum of the times, so that a
// reduction finds its window by binary search and walks it without touching records of other
// kinds. Events are listed when they end but stamped at their start, so the times are not
// sorted; the running maximum is, and every record before the first running maximum at or
// after a time lies before that time.

#include "model/records.h"
#include "platform/datetime.h"
#include "platform/large_blocks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace senvora {

// The class family a record belongs to, read once so that the walks can cast without a
// dynamic cast per record.
enum class RecordFamily : std::uint8_t {
    kOther,
    kMedida,
    kDesequilibrio,
    kVrt,
    kDip,
    kInterrupcion,
    kTransitorio,
    kPst,
    kEspectro,
};

// One channel's values of a measurement record; not present for a record of another family.
// Made without values it is left unset, as a number is: the index writes every entry of its
// lists, several threads at once, and zeroing them first would touch every page twice.
struct ChannelReading {
    float Min;
    float Max;
    float Avg;
    bool Present;
};

// A list with an entry per record (or per record of a tag): as long as the recording, so kept in
// large blocks.
template <class T> using RecordColumn = std::vector<T, LargeBlockAllocator<T>>;
using PositionList = RecordColumn<std::uint32_t>;
using ReadingList = RecordColumn<ChannelReading>;

class ChartRecords {
public:
    ChartRecords() = default;
    explicit ChartRecords(const RecordList& records) { Rebuild(records); }

    void Rebuild(const RecordList& records);
    // The same index, made (and its readings read) in `parts` parts at once whatever the list's
    // length; the result does not depend on their number.
    void Rebuild(const RecordList& records, std::size_t parts);
    // True while the list is the one the index was built from (same storage and length).
    bool Describes(const RecordList& records) const {
        return records_ == &records && built_size_ == records.size() &&
               built_data_ == records.data();
    }

    std::size_t Size() const { return times_.size(); }
    DateTime Time(std::size_t i) const { return times_[i]; }
    char Tag(std::size_t i) const { return tags_[i]; }
    RecordFamily Family(std::size_t i) const { return families_[i]; }
    const BaseEvent& Record(std::size_t i) const { return *(*records_)[i]; }
    // The record at i as its family's class; null when it is of another family.
    template <class T> const T* As(std::size_t i) const;
    // The positions of the records of one tag, in list order.
    const PositionList& Positions(char tag) const {
        return by_tag_[static_cast<unsigned char>(tag)];
    }

    // Channel c's values of every record of one tag, in the order of Positions(tag): read from
    // the records on first use and kept with the index, so a redraw walks compact values
    // instead of visiting every record. Empty when no record of the tag has a value on that
    // channel. The first use reads every channel of the tag in one walk: the records lie
    // scattered in memory, and each visit costs a cache miss.
    const ReadingList& Readings(char tag, int channel) const;

    // The records of one tag on one channel (`kEveryChannel`: every record of the tag, whatever
    // its channel) in the order of the times they are stamped with, of equal times in list
    // order; records without a time, which no window holds, are left out. Made on first use and
    // kept with the index: a window's events are then a binary search away, whatever the
    // recording holds before and after it, and a strip reads its own channel's alone. Beside
    // each record, what the charts draw of an event, read from compact columns instead of from
    // records scattered in memory.
    struct StampOrder {
        RecordColumn<DateTime> Times;   // ascending
        PositionList Positions;         // the records', in the same order
        RecordColumn<float> Values;     // a dip's, a swell's or a rapid change's; else 0
        RecordColumn<double> Durations; // a dip's, a swell's or an interruption's; else 0
    };
    static constexpr int kEveryChannel = -1;
    const StampOrder& Stamped(char tag, int channel) const;

    // The first position from which a record can have a time at or after `from`.
    std::size_t FirstCandidate(DateTime from) const;
    // The first position at or after `start` whose record's time lies after `to` (Size() when
    // none): where a walk that began at `start` ends.
    std::size_t WalkEnd(std::size_t start, DateTime from, DateTime to) const;
    // The first position in [start, end) whose record's time is at or after `t`; `end` when
    // there is none. Found by a galloping search, so a bucket walk skips the records between
    // its bucket ends instead of reading each. `guess`, when it is the answer, is taken after
    // two reads: a walk over evenly spaced records guesses right nearly every time.
    std::size_t NextAtOrAfter(std::size_t start, std::size_t end, DateTime t,
                              std::size_t guess = 0) const;

    // The parts a walk over n entries is split into, run at once, one thread each.
    std::size_t PartsOf(std::size_t n) const;

private:
    void Build(const RecordList& records, std::size_t parts);
    // The channel of the event at i; -1 for a record of a family without one.
    int ChannelOf(std::size_t i) const;
    // The records of the tag whose rank among its positions `take` accepts, in stamp order.
    template <class Take> StampOrder StampOrderOf(char tag, Take take) const;

    const RecordList* records_ = nullptr;
    // The parts every walk is split into when the caller chose them; 0 to choose by length.
    std::size_t chosen_parts_ = 0;
    std::size_t built_size_ = 0;
    const void* built_data_ = nullptr;
    RecordColumn<DateTime> times_;
    RecordColumn<DateTime> running_max_;
    RecordColumn<char> tags_;
    RecordColumn<RecordFamily> families_;
    std::array<PositionList, 256> by_tag_;
    // A record without a time ends every walk that reaches it; the searches over the running
    // maximum do not see it, so they give way to a plain walk.
    bool nan_times_ = false;
    using TagReadings = std::array<ReadingList, kChannels>;
    mutable std::map<char, TagReadings> readings_;
    // By tag: slot 0 for every channel, slot c + 1 for channel c.
    using TagStamps = std::array<std::optional<StampOrder>, kChannels + 1>;
    mutable std::map<char, TagStamps> stamped_;
    // Every reduction of one redraw asks for the same window.
    mutable DateTime cached_from_ = 0;
    mutable DateTime cached_to_ = 0;
    mutable std::size_t cached_begin_ = 0;
    mutable std::size_t cached_end_ = 0;
    mutable bool cache_valid_ = false;
};

template <class T> constexpr RecordFamily kFamilyOf = RecordFamily::kOther;
template <> inline constexpr RecordFamily kFamilyOf<Medida> = RecordFamily::kMedida;
template <> inline constexpr RecordFamily kFamilyOf<Desequilibrio> = RecordFamily::kDesequilibrio;
template <> inline constexpr RecordFamily kFamilyOf<VRT> = RecordFamily::kVrt;
template <> inline constexpr RecordFamily kFamilyOf<Dip> = RecordFamily::kDip;
template <> inline constexpr RecordFamily kFamilyOf<Interrupcion> = RecordFamily::kInterrupcion;
template <> inline constexpr RecordFamily kFamilyOf<Transitorio> = RecordFamily::kTransitorio;
template <> inline constexpr RecordFamily kFamilyOf<Pst> = RecordFamily::kPst;
template <> inline constexpr RecordFamily kFamilyOf<Espectro> = RecordFamily::kEspectro;

template <class T> const T* ChartRecords::As(std::size_t i) const {
    static_assert(kFamilyOf<T> != RecordFamily::kOther);
    return families_[i] == kFamilyOf<T> ? static_cast<const T*>((*records_)[i].get()) : nullptr;
}

} // namespace senvora
