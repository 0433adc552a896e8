// Event recordings: each 22-byte record is one phase's transition into a dip, a swell or an
// interruption, or back to normal, with where the logger's RMS curve memory stood. The curve
// area holds one sample a second of each phase's minimum and maximum RMS around the events.
// A small state machine per phase pairs the transitions into events; each event that ends gets
// an RMS profile of its curve, shared with the other phases' events that began at the same
// place.
#include "decoders/6290/records_6290.h"
#include "decoders/6290/scales_6290.h"
#include "model/record_searches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace senvora::decoders {
namespace {

struct EventMember {
    int Phases;
    std::int64_t SampleSize;
    std::int64_t Window; // how far past an event's end its profile reaches: 240 samples
};

constexpr EventMember kEvents3{3, 16, 3840};
constexpr EventMember kEvents2{2, 12, 2880};
constexpr EventMember kEvents1{1, 8, 1920};

// Samples searched past the event's own span for its extreme value.
constexpr std::int64_t kValueSearchSlack = 20;
// Every profile reaches a window past its event's end, which may well hold the next events'
// samples, so profiles overlap; beyond their windows, the spans of all profiles together reading
// more than a few times the curve slots of the image would repeat the same slots over and over.
// Only a damaged image asks for that.
constexpr std::uint64_t kSpanPointsPerSlot = 4;

enum class EventKind { Dip, Swell, Interruption };

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}

class EventDecoder {
public:
    EventDecoder(const RecordArea6290& area, const EventMember& member)
        : area_(area), member_(member) {
        const SettingWords6290& s = area.Config.Settings;
        factor_ = EventVoltageScale6290(s);
        const auto nominal = NominalVoltageTable6290(s.Wiring, s.VoltageRange).value_or(0);
        over_range_ = static_cast<float>(static_cast<double>(nominal) * 1.34);
        curve_offset_ = area.Header.CurveOffset;
        image_length_ = static_cast<std::int64_t>(area.Image.Size());
        points_left_ = kSpanPointsPerSlot *
                       (area.Image.Size() / static_cast<std::uint64_t>(member.SampleSize));
    }

    void Run() {
        const auto count = static_cast<std::uint64_t>(area_.Header.RecordCount);
        std::int64_t reference = 0; // the curve word of record 0
        for (std::uint64_t n = 0; n < count; ++n) {
            std::uint64_t position = 0;
            if (!RecordPosition6290(area_, kEventRecordSize6290, n, position)) {
                break;
            }
            EventRecord6290 record;
            ReadEventRecord6290(area_.Image, position, record);
            if (n == 0) {
                reference = record.CurveWord;
            }
            if (record.Phase < 1 || record.Phase > 3) {
                continue;
            }
            const int ms = EventMilliseconds6290(record.Steps, record.HalfCycles,
                                                 area_.Config.Settings.Frequency);
            DateTime with_ms = 0;
            DateTime whole = 0;
            if (!StampTime6290(record.Stamp, ms, with_ms) ||
                !StampTime6290(record.Stamp, 0, whole)) {
                area_.Report.Add(DecodeIssue::EventBadTimeStamp);
                continue;
            }
            const std::int64_t e = curve_offset_ + reference - record.CurveWord;
            Transition(static_cast<int>(record.Phase), record.Code, with_ms, whole, e);
        }
        if (cut_points_ > 0) {
            area_.Report.Add(DecodeIssue::ProfilePointsCut, cut_points_);
        }
    }

private:
    struct Phase {
        char State = 'N';
        DateTime Start = 0;
        std::int64_t StartPosition = 0;
    };

    struct SharedProfile {
        PerfilRMS* Profile = nullptr;
        std::int64_t StartPosition = 0;
        std::int64_t To = 0;   // the profile covers the slots below this position
        std::int64_t Next = 0; // the first slot not yet read
    };

    void Transition(int p, std::int64_t code, DateTime with_ms, DateTime whole, std::int64_t e) {
        Phase& phase = phases_[static_cast<std::size_t>(p - 1)];
        switch (phase.State) {
        case 'N':
            phase.Start = with_ms;
            phase.StartPosition = e;
            phase.State = code == 0 ? 'D' : code == 1 ? 'P' : code == 2 ? 'I' : 'N';
            break;
        case 'D':
            if (code == 1) {
                End(p, EventKind::Dip, with_ms, e);
                phase.Start = with_ms;
                phase.State = 'P';
            } else if (code == 3) {
                End(p, EventKind::Dip, with_ms, e);
                phase.State = 'N';
            } else if (code == 2) {
                phase.Start = with_ms;
                phase.State = 'I';
            }
            break;
        case 'P':
            if (code == 0) {
                End(p, EventKind::Swell, whole, e);
                phase.Start = whole;
                phase.State = 'D';
            } else if (code == 3) {
                End(p, EventKind::Swell, whole, e);
                phase.State = 'N';
            }
            break;
        case 'I':
            if (code == 1) {
                End(p, EventKind::Interruption, whole, e);
                phase.Start = whole;
                phase.State = 'P';
            } else if (code == 3) {
                End(p, EventKind::Interruption, whole, e);
                phase.State = 'N';
            }
            break;
        default:
            break;
        }
    }

    void End(int p, EventKind kind, DateTime end, std::int64_t e) {
        Phase& phase = phases_[static_cast<std::size_t>(p - 1)];
        const std::int64_t to = e + member_.Window;
        if (shared_.Profile == nullptr || phase.StartPosition != shared_.StartPosition) {
            BuildProfile(phase.Start, phase.StartPosition, to);
        } else if (to > shared_.To) {
            // A later event of the same start reaches further than the one the profile was
            // built for: its window must be there to be searched and shown.
            points_left_ += WindowPoints();
            shared_.Next = AppendSamples(*shared_.Profile, shared_.Next, to);
            shared_.To = to;
        }

        const int channel = p - 1;
        std::unique_ptr<BaseEvent> event;
        if (kind == EventKind::Interruption) {
            auto interruption = std::make_unique<Interrupcion>();
            interruption->Duration = end - phase.Start;
            interruption->Channel = static_cast<std::uint8_t>(channel);
            event = std::move(interruption);
        } else {
            std::unique_ptr<Dip> dip =
                kind == EventKind::Dip ? std::make_unique<Dip>() : std::make_unique<Pico>();
            dip->Duration = end - phase.Start;
            dip->Channel = static_cast<std::uint8_t>(channel);
            SetValue(*dip, kind, channel, e - phase.StartPosition);
            event = std::move(dip);
        }
        event->Time = phase.Start;
        phase.StartPosition = e;
        area_.Records.push_back(std::move(event));
    }

    // The extreme of the event's span plus a little after it. A span without one sample keeps
    // the event with its "no value".
    void SetValue(Dip& dip, EventKind kind, int channel, std::int64_t span) {
        const PerfilRMS& profile = *shared_.Profile;
        const auto c = static_cast<std::size_t>(channel);
        const bool has_samples = profile.ProfilePresent[c] != 0 && !profile.MinSeries[c].empty();
        if (!has_samples) {
            area_.Report.Add(DecodeIssue::EventWithoutSamples);
            return;
        }
        constexpr std::int64_t kAll = std::numeric_limits<std::int32_t>::max();
        // A span that runs backwards in curve memory searches the whole profile.
        const std::int64_t last =
            span < 0 ? kAll : std::min(kAll, span / member_.SampleSize + kValueSearchSlack);
        const auto last32 = static_cast<std::int32_t>(last);
        dip.Value = kind == EventKind::Dip ? PerfilRMSMinOverRange(profile, channel, 0, last32)
                                           : PerfilRMSMaxOverRange(profile, channel, 0, last32);
    }

    void BuildProfile(DateTime start, std::int64_t from, std::int64_t to) {
        auto profile = std::make_unique<PerfilRMS>();
        profile->Time = start;
        profile->Step = kOneSecond;
        for (int c = 0; c < member_.Phases; ++c) {
            profile->ProfilePresent[static_cast<std::size_t>(c)] = 1;
        }
        profile->HasMin = 1;
        profile->HasMax = 1;
        points_left_ += WindowPoints();
        shared_.Next = AppendSamples(*profile, from, to);
        shared_.Profile = profile.get();
        shared_.StartPosition = from;
        shared_.To = to;
        area_.Records.push_back(std::move(profile));
    }

    std::uint64_t WindowPoints() const {
        return static_cast<std::uint64_t>(member_.Window / member_.SampleSize + kValueSearchSlack);
    }

    // Appends the samples of the slots first, first + S, ... below `to`; returns the first slot
    // at or past `to`. Samples exist only from the curve offset to the end of the image, so the
    // loop runs over that part alone, however far the positions stray.
    std::int64_t AppendSamples(PerfilRMS& profile, std::int64_t first, std::int64_t to) {
        const std::int64_t size = member_.SampleSize;
        const std::int64_t next = first + CeilDiv(to - first, size) * size;
        if (curve_offset_ <= 0) {
            return next;
        }
        const std::int64_t from = first + CeilDiv(curve_offset_ - first, size) * size;
        const std::int64_t end = std::min(to, image_length_ - size + 1);
        if (from < end) {
            // At most one point per slot of the range, and the range lies inside the image.
            const auto slots = static_cast<std::size_t>(
                std::min<std::uint64_t>((end - from) / size + 1, points_left_));
            for (int c = 0; c < member_.Phases; ++c) {
                const auto i = static_cast<std::size_t>(c);
                profile.MinSeries[i].reserve(profile.MinSeries[i].size() + slots);
                profile.MaxSeries[i].reserve(profile.MaxSeries[i].size() + slots);
            }
        }
        for (std::int64_t pos = from; pos < end; pos += size) {
            RmsSample6290 sample;
            if (ReadRmsSample6290(area_.Image, static_cast<std::uint64_t>(pos), member_.Phases,
                                  sample) < 0 ||
                sample.Marker != kSampleMarker6290) {
                continue;
            }
            if (points_left_ == 0) {
                ++cut_points_;
                continue;
            }
            --points_left_;
            for (int c = 0; c < member_.Phases; ++c) {
                const auto i = static_cast<std::size_t>(c);
                profile.MinSeries[i].push_back(
                    ScaleSample6290(sample.Min[i], factor_, 0.0f, over_range_));
                profile.MaxSeries[i].push_back(
                    ScaleSample6290(sample.Max[i], factor_, 0.0f, over_range_));
            }
        }
        return next;
    }

    const RecordArea6290& area_;
    const EventMember& member_;
    double factor_ = 0;
    float over_range_ = 0;
    std::int64_t curve_offset_ = 0;
    std::int64_t image_length_ = 0;
    std::uint64_t points_left_ = 0;
    std::uint64_t cut_points_ = 0;
    std::array<Phase, 3> phases_{};
    SharedProfile shared_;
};

} // namespace

int EventMilliseconds6290(std::int64_t steps, std::int64_t half_cycles,
                          std::int64_t frequency_code) {
    const long double half_cycle =
        frequency_code == kFrequency60Hz6290 ? static_cast<long double>(8.33333f) : 10.0L;
    const long double ms = static_cast<long double>(half_cycles) * half_cycle +
                           static_cast<long double>(steps) * 200.0L;
    return static_cast<int>(std::clamp(std::trunc(ms), 0.0L, 999.0L));
}

float ScaleSample6290(std::int16_t raw, double factor, float low, float high) {
    switch (raw) {
    case 32000:
        return high;
    case -32768:
        return 0.0f;
    case -32767:
        return low;
    default:
        return static_cast<float>(raw * factor);
    }
}

void DecodeEventsThreePhase6290(const RecordArea6290& area) {
    EventDecoder(area, kEvents3).Run();
}
void DecodeEventsTwoPhase6290(const RecordArea6290& area) {
    EventDecoder(area, kEvents2).Run();
}
void DecodeEventsSinglePhase6290(const RecordArea6290& area) {
    EventDecoder(area, kEvents1).Run();
}

} // namespace senvora::decoders
