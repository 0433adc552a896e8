// The KQ6480 memory image is a flat run of 6-byte stream records, b0 to b5; b0 AND 0x1F is the
// type. Nothing frames or checks them: the type byte alone says how to read the other five.
//
//   06 32 4F 51 20 00   block at 2025-02-15 10:09:00: the time base becomes that minus the
//                       recording interval
//   12 0F A0 FA 0F A0   half-cycle RMS of channel 0 (type 18, N = 0): F1 = F2 = F3 = 4000,
//                       500 V with the default transformer ratio, stamped one interval after
//                       the time base
//
// Interval values of several channels collect in one record until a channel repeats. Events
// carry only their minute and second and take the hour from the time base; interruptions,
// profiles and transients carry a full date-time. Until the first block nothing but those
// full-time records can be placed, so the others are dropped.

#include "model/record_stream.h"
#include "model/record_tags.h"

#include "model/stream_decoders.h"
#include "platform/datetime.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace senvora {

namespace {

constexpr std::size_t kFlickerRingSize = 12;
// A transient channel holds 1280 samples; the 427th sample record brings one too many.
constexpr std::size_t kTransientOverflow = 1281;
constexpr std::size_t kTransientReserve = 256;
constexpr std::size_t kIntervalChunk = 512;
constexpr std::size_t kFrequencyChunk = 256;
constexpr std::uint8_t kGapChannel = 99;

bool IsUnusedType(int type) {
    switch (type) {
    case kHarmonicsType:
    case kVoltageChangeType:
    case kUnbalanceType:
    case kDipType:
    case kActivePowerType:
    case kBlockType:
    case kReactivePowerType:
    case kCosPhiType:
    case kInterruptionStartType:
    case kInterruptionEndType:
    case kFlickerType:
    case kProfileStartType:
    case kProfilePointsType:
    case kSwellType:
    case kHalfCycleType:
    case kTransientSamplesType:
    case kTransientStartType:
    case kFrequencyType:
        return false;
    default:
        return true;
    }
}

// The types whose time comes from the time base, which only a block sets.
bool NeedsTimeBase(int type) {
    switch (type) {
    case kBlockType:
    case kInterruptionStartType:
    case kInterruptionEndType:
    case kProfileStartType:
    case kProfilePointsType:
    case kTransientSamplesType:
    case kTransientStartType:
        return false;
    default:
        return true;
    }
}

// Two date-times compared at the millisecond, the resolution of every time in the stream, so
// the rounding of the arithmetic on them cannot make equal spans differ.
long long InMilliseconds(double days) {
    return std::llround(days * kMsPerDay);
}

template <class T> T* LastAs(RecordList& records, char tag) {
    if (records.empty() || records.back()->Tag != tag)
        return nullptr;
    return dynamic_cast<T*>(records.back().get());
}

class StreamDecoder {
public:
    StreamDecoder(Configuration& config, RecordList& records)
        : config_(config), records_(records) {}

    void Decode(StreamBytes b);

    bool Started() const { return started_; }
    const std::array<std::size_t, kStreamSkipReasons>& Skipped() const { return skipped_; }

private:
    void Skip(StreamSkip reason) { ++skipped_[static_cast<std::size_t>(reason)]; }
    std::size_t SkippedTotal() const {
        std::size_t total = 0;
        for (const std::size_t n : skipped_)
            total += n;
        return total;
    }
    void Handle(int type, StreamBytes b, int channel);

    template <class T> T& Append() {
        records_.push_back(std::make_unique<T>());
        return static_cast<T&>(*records_.back());
    }
    void Append(std::unique_ptr<BaseEvent> record) { records_.push_back(std::move(record)); }

    // The list's last record when it is of this kind and channel c is still free in it, else
    // a new record.
    template <class T> T& FillOrStart(char tag, int channel) {
        T* last = LastAs<T>(records_, tag);
        if (last != nullptr && last->Present[static_cast<std::size_t>(channel)] == 0)
            return *last;
        return Append<T>();
    }

    // Long recordings append many interval records; grow the list in large steps.
    void GrowIfFull(std::size_t chunk) {
        if (records_.size() == records_.capacity())
            records_.reserve(records_.size() + std::max(chunk, records_.size() / 2));
    }

    void Block(StreamBytes b);
    void IntervalValues(int type, StreamBytes b, int channel);
    void Unbalance(StreamBytes b);
    void Frequency(StreamBytes b);
    void Harmonics(StreamBytes b, int channel);
    void Flicker(StreamBytes b, int channel);
    void Event(int type, StreamBytes b, int channel);
    void InterruptionStart(StreamBytes b, int channel);
    void InterruptionEnd(StreamBytes b, int channel);
    void ProfileStart(StreamBytes b, int channel);
    void ProfilePoints(StreamBytes b);
    void TransientStart(StreamBytes b, int channel);
    void TransientSamples(StreamBytes b);

    Configuration& config_;
    RecordList& records_;
    std::array<DateTime, kChannels> timeBase_{};
    std::array<DateTime, kChannels> pendingStart_{}; // 0 = none
    std::array<float, kFlickerRingSize> flickerRing_{};
    std::size_t flickerPosition_ = 0;
    bool started_ = false;
    bool blockSeen_ = false;
    int channel_ = 0; // of the last record that carried one; for profile points and samples
    // A start record that was skipped: its points or samples must not land in the record
    // before it.
    bool profileLost_ = false;
    bool transientLost_ = false;
    std::array<std::size_t, kStreamSkipReasons> skipped_{};
};

void StreamDecoder::Decode(StreamBytes b) {
    const int type = StreamRecordType(b);
    if (IsUnusedType(type)) {
        Skip(StreamSkip::UnusedType);
        return;
    }
    // An interruption end can start the recording before any block; the records that take
    // their time from the time base still wait for a block, since until then it is unknown.
    if (!blockSeen_ && NeedsTimeBase(type)) {
        Skip(StreamSkip::BeforeFirstBlock);
        return;
    }
    const int channel = StreamRecordChannel(b);
    if (channel >= 0 && !ChannelFitsLayout(type, channel)) {
        Skip(StreamSkip::ChannelOutOfRange);
        return;
    }
    const std::size_t skipped_before = SkippedTotal();
    Handle(type, b, channel);
    // Only a record that was used names the channel of the points and samples that follow.
    if (channel >= 0 && SkippedTotal() == skipped_before)
        channel_ = channel;
}

void StreamDecoder::Handle(int type, StreamBytes b, int channel) {
    switch (type) {
    case kBlockType:
        Block(b);
        break;
    case kActivePowerType:
    case kReactivePowerType:
    case kCosPhiType:
    case kHalfCycleType:
        IntervalValues(type, b, channel);
        break;
    case kUnbalanceType:
        Unbalance(b);
        break;
    case kFrequencyType:
        Frequency(b);
        break;
    case kHarmonicsType:
        Harmonics(b, channel);
        break;
    case kFlickerType:
        Flicker(b, channel);
        break;
    case kVoltageChangeType:
    case kDipType:
    case kSwellType:
        Event(type, b, channel);
        break;
    case kInterruptionStartType:
        InterruptionStart(b, channel);
        break;
    case kInterruptionEndType:
        InterruptionEnd(b, channel);
        break;
    case kProfileStartType:
        ProfileStart(b, channel);
        break;
    case kProfilePointsType:
        ProfilePoints(b);
        break;
    case kTransientStartType:
        TransientStart(b, channel);
        break;
    case kTransientSamplesType:
        TransientSamples(b);
        break;
    default:
        break;
    }
}

void StreamDecoder::Block(StreamBytes b) {
    const DateTime old = timeBase_[0];
    std::array<DateTime, kChannels> base{};
    if (!DecodeBlockTime(b, config_, base)) {
        Skip(StreamSkip::InvalidDateTime);
        return;
    }
    timeBase_ = base;
    const DateTime gap = timeBase_[0] - old;
    // A missed block means the instrument recorded nothing meanwhile, unless an interruption
    // already accounts for it. The first block has no block before it to measure from, also
    // when an interruption started the recording.
    if (blockSeen_ && InMilliseconds(gap) > InMilliseconds(config_.Interval) && !records_.empty() &&
        records_.back()->Tag != tag::kInterrupcion) {
        auto& none = Append<SinMedidas>();
        none.Time = old;
        none.Duration = gap;
        none.Channel = kGapChannel;
    }
    blockSeen_ = true;
    started_ = true;
}

void StreamDecoder::IntervalValues(int type, StreamBytes b, int channel) {
    Medida* record = nullptr;
    switch (type) {
    case kActivePowerType:
        record = &FillOrStart<PActiva>(tag::kPActiva, channel);
        DecodeActivePowerRecord(*record, b, channel, config_);
        break;
    case kReactivePowerType:
        record = &FillOrStart<PReactiva>(tag::kPReactiva, channel);
        DecodeReactivePowerRecord(*record, b, channel, config_);
        break;
    case kCosPhiType:
        record = &FillOrStart<CosenoPhi>(tag::kCosenoPhi, channel);
        DecodeCosPhiRecord(*record, b, channel);
        break;
    default:
        record = &FillOrStart<MedidaHalfCycle>(tag::kMedidaHalfCycle, channel);
        DecodeMeasurementRecord(*record, b, channel, config_);
        break;
    }
    auto& base = timeBase_[static_cast<std::size_t>(channel)];
    base += config_.Interval;
    record->Time = base;
    GrowIfFull(kIntervalChunk);
}

void StreamDecoder::Unbalance(StreamBytes b) {
    auto& record = FillOrStart<Desequilibrio>(tag::kDesequilibrio, 0);
    record.Time = timeBase_[0];
    DecodeUnbalanceRecord(record, b);
    GrowIfFull(kIntervalChunk);
}

void StreamDecoder::Frequency(StreamBytes b) {
    auto& record = FillOrStart<Frecuencia>(tag::kFrecuencia, 0);
    record.Time = timeBase_[0];
    DecodeFrequencyRecord(record, b);
    config_.FNom = NominalFrequency(b);
    GrowIfFull(kFrequencyChunk);
}

void StreamDecoder::Harmonics(StreamBytes b, int channel) {
    // Every channel's harmonic records of one interval collect in one spectrum.
    Espectro* record = LastAs<Espectro>(records_, tag::kEspectro);
    if (record == nullptr) {
        record = &Append<Espectro>();
        record->Time = timeBase_[static_cast<std::size_t>(channel)];
    }
    DecodeHarmonicRecord(*record, b, channel);
}

void StreamDecoder::Flicker(StreamBytes b, int channel) {
    const auto c = static_cast<std::size_t>(channel);
    const float pst = PstValue(b);
    auto& shortTerm = FillOrStart<Pst>(tag::kPst, channel);
    shortTerm.Time = timeBase_[c];
    shortTerm.Present[c] = 1;
    shortTerm.Value[c] = pst;

    // Plt is the cubic mean of the last twelve Pst values, of whichever channels sent them.
    flickerRing_[flickerPosition_] = static_cast<float>(static_cast<double>(pst) * pst * pst);
    flickerPosition_ = (flickerPosition_ + 1) % kFlickerRingSize;
    double sum = 0;
    for (const float cube : flickerRing_)
        sum += cube;
    auto& longTerm = Append<Plt>();
    longTerm.Time = timeBase_[c];
    longTerm.Present[c] = 1;
    longTerm.Value[c] = static_cast<float>(std::cbrt(sum / kFlickerRingSize));
}

void StreamDecoder::Event(int type, StreamBytes b, int channel) {
    const DateTime base = timeBase_[static_cast<std::size_t>(channel)];
    bool decoded = false;
    std::unique_ptr<BaseEvent> record;
    if (type == kVoltageChangeType) {
        auto change = std::make_unique<VRT>();
        decoded = DecodeVrtRecord(*change, b, channel, config_, base);
        record = std::move(change);
    } else {
        std::unique_ptr<Dip> event =
            type == kDipType ? std::make_unique<Dip>() : std::make_unique<Pico>();
        decoded = DecodeEventRecord(*event, b, channel, config_, base);
        record = std::move(event);
    }
    if (!decoded) {
        Skip(StreamSkip::InvalidDateTime);
        return;
    }
    Append(std::move(record));
}

void StreamDecoder::InterruptionStart(StreamBytes b, int channel) {
    DateTime& pending = pendingStart_[static_cast<std::size_t>(channel)];
    DateTime start = 0;
    if (!DecodeRecordTime(b, start)) {
        // The interruption's start is unknown; an end must not close an older start instead.
        pending = 0;
        Skip(StreamSkip::InvalidDateTime);
        return;
    }
    pending = start;
}

void StreamDecoder::InterruptionEnd(StreamBytes b, int channel) {
    DateTime& pending = pendingStart_[static_cast<std::size_t>(channel)];
    if (pending == 0) {
        Skip(StreamSkip::Unmatched);
        return;
    }
    auto first = std::make_unique<Interrupcion>();
    if (!DecodeInterruptionRecord(*first, b, channel, pending)) {
        pending = 0;
        Skip(StreamSkip::InvalidDateTime);
        return;
    }
    // The instrument reports every interruption twice, the second time on channel 1.
    auto second = std::make_unique<Interrupcion>(*first);
    second->Channel = 1;
    Append(std::move(first));
    Append(std::move(second));
    started_ = true;
}

void StreamDecoder::ProfileStart(StreamBytes b, int channel) {
    DateTime start = 0;
    if (!DecodeRecordTime(b, start)) {
        profileLost_ = true;
        Skip(StreamSkip::InvalidDateTime);
        return;
    }
    profileLost_ = false;
    // Starts of the same time are further channels of one profile.
    PerfilRMS* record = LastAs<PerfilRMS>(records_, tag::kPerfilRMS);
    if (record == nullptr || record->Time != start)
        record = &Append<PerfilRMS>();
    record->Time = start;
    record->HasAvg = 1;
}

void StreamDecoder::ProfilePoints(StreamBytes b) {
    PerfilRMS* record = LastAs<PerfilRMS>(records_, tag::kPerfilRMS);
    if (record == nullptr || profileLost_) {
        Skip(StreamSkip::Unmatched);
        return;
    }
    DecodeProfileDeltas(*record, b, channel_);
    record->ProfilePresent[static_cast<std::size_t>(channel_)] = 1;
}

void StreamDecoder::TransientStart(StreamBytes b, int channel) {
    DateTime start = 0;
    if (!DecodeRecordTime(b, start)) {
        transientLost_ = true;
        Skip(StreamSkip::InvalidDateTime);
        return;
    }
    transientLost_ = false;
    const auto c = static_cast<std::size_t>(channel);
    auto& record = Append<Transitorio>();
    record.Time = start;
    record.Present[c] = 1;
    record.Samples[c].reserve(kTransientReserve);
}

void StreamDecoder::TransientSamples(StreamBytes b) {
    Transitorio* record = LastAs<Transitorio>(records_, tag::kTransitorio);
    if (record == nullptr || transientLost_) {
        Skip(StreamSkip::Unmatched);
        return;
    }
    DecodeTransientSamples(*record, b, channel_, config_);
    FloatSeries& samples = record->Samples[static_cast<std::size_t>(channel_)];
    if (samples.size() == kTransientOverflow)
        samples.pop_back();
}

} // namespace

RecordStreamResult DecodeRecordStream(DataSet& data, std::span<const std::uint8_t> image) {
    RecordList& records = data.Records;
    const std::size_t before = records.size();
    StreamDecoder decoder(data.Header, records);
    const std::size_t whole = image.size() / kStreamRecordSize * kStreamRecordSize;
    for (std::size_t offset = 0; offset < whole; offset += kStreamRecordSize)
        decoder.Decode(image.subspan(offset).first<kStreamRecordSize>());
    // Transients reserve room for a full waveform and profiles grow as their points come: the
    // room no value took is given back.
    for (std::size_t i = before; i < records.size(); ++i) {
        BaseEvent& record = *records[i];
        if (auto* transient = dynamic_cast<Transitorio*>(&record)) {
            for (FloatSeries& samples : transient->Samples)
                samples.shrink_to_fit();
        } else if (auto* profile = dynamic_cast<PerfilRMS*>(&record)) {
            for (FloatSeries& points : profile->AvgSeries)
                points.shrink_to_fit();
        }
    }

    RecordStreamResult result;
    result.Started = decoder.Started();
    result.RecordsAdded = records.size() - before;
    result.Skipped = decoder.Skipped();
    return result;
}

} // namespace senvora
