// The interval records of a 91x log: one record object per quantity class and interval, filled
// channel by channel from the value items that name it.

#include "decoders/91x/log_file_91x.h"

#include "decoders/float_range.h"
#include "model/record_tags.h"

#include <array>

namespace senvora::decoders {

namespace {

// Tag 259 opens an interval record, and tag 265 closes it; six words follow the closing tag.
constexpr int kIntervalTag = 259;
constexpr int kEndTag = 265;
constexpr std::uint64_t kEndWords = 6;
// Tags 294 to 548 form five blocks of 51. Tag 400 lies in block (400 - 294) / 51 = 2, a kEspectro,
// and is entry 106 % 51 = 4 of it.
constexpr int kSpectrumFirstTag = 294;
constexpr int kSpectrumBlock = 51;
constexpr int kSpectrumLastTag = kSpectrumFirstTag + 5 * kSpectrumBlock - 1; // 548

enum class Fill : std::uint8_t {
    None,      // the tag carries nothing a record holds: the item is passed over
    Triple,    // minimum, maximum and average of one channel of a Medida-family record
    Average,   // the one value of one channel of a Pst-family record
    Single,    // the one triple of a Desequilibrio-family record, whatever the channel
    Unbalance, // tag 279: the channel picks the unbalance class
    Spectrum,  // one entry of one channel's series of a spectrum record
};

// A default row is Fill::None, so any tag left out of the table is passed over.
struct TagRow {
    Fill fill = Fill::None;
    char type = 0;
    int channelOffset = 0; // added to the item's channel to give the record channel
    bool powerFilter = false;
};

using TagTable = std::array<TagRow, kMaxTag91x + 1>;

// The table is indexed directly by tag, so every tag set here, up to 725, must be at most
// kMaxTag91x. Tag 703 shares 702's type but adds 4 to the channel, so its item channel 2 lands on
// record channel 6. Power-flagged rows are filtered in total-only mode.
TagTable BuildTagTable() {
    TagTable table{};
    const auto set = [&](int tag, Fill fill, char type, bool power = false, int offset = 0) {
        table[tag] = {fill, type, offset, power};
    };
    set(266, Fill::Triple, tag::kMedida);
    set(267, Fill::Triple, tag::kMedidaHalfCycle);
    set(268, Fill::Triple, tag::kMedidaPeak);
    set(269, Fill::Triple, tag::kMedidaFund);
    set(270, Fill::Triple, tag::kMedidaCrestFactor);
    set(272, Fill::Single, tag::kFrecuencia);
    set(273, Fill::Triple, tag::kMedida);
    set(274, Fill::Triple, tag::kMedidaHalfCycle);
    set(275, Fill::Triple, tag::kMedidaPeak);
    set(276, Fill::Triple, tag::kMedidaFund);
    set(277, Fill::Triple, tag::kMedidaCrestFactor);
    set(279, Fill::Unbalance, tag::kDesequilibrio);
    set(280, Fill::Triple, tag::kPActiva, true);
    set(281, Fill::Triple, tag::kSPower, true);
    set(282, Fill::Triple, tag::kPReactiva, true);
    set(283, Fill::Triple, tag::kEActiva, true);
    set(285, Fill::Triple, tag::kEReactiva, true);
    set(286, Fill::Triple, tag::kFactorPotencia, true);
    set(287, Fill::Triple, tag::kDFactorPotencia, true);
    set(288, Fill::Average, tag::kPst1min);
    set(289, Fill::Average, tag::kPst);
    set(290, Fill::Average, tag::kPlt);
    constexpr std::array<char, 5> kBlockTypes = {
        tag::kEspectro, tag::kInterEspectro, tag::kEspectro, tag::kInterEspectro, tag::kEspectroW};
    for (int tag = kSpectrumFirstTag; tag <= kSpectrumLastTag; ++tag)
        set(tag, Fill::Spectrum, kBlockTypes[(tag - kSpectrumFirstTag) / kSpectrumBlock]);
    set(702, Fill::Triple, tag::kDistorsion);
    set(703, Fill::Triple, tag::kDistorsion, false, 4);
    set(704, Fill::Triple, tag::kDistorsionW);
    set(707, Fill::Triple, tag::kMains1);
    set(708, Fill::Triple, tag::kMains2);
    set(709, Fill::Triple, tag::kMains1V);
    set(710, Fill::Triple, tag::kMains2V);
    set(711, Fill::Average, tag::kPF5);
    set(712, Fill::Triple, tag::kCosenoPhi, true);
    set(720, Fill::Single, tag::kSequenceZeroVolt);
    set(721, Fill::Single, tag::kSequencePosVolt);
    set(722, Fill::Single, tag::kSequenceNegVolt);
    set(723, Fill::Single, tag::kSequenceZeroAmp);
    set(724, Fill::Single, tag::kSequencePosAmp);
    set(725, Fill::Single, tag::kSequenceNegAmp);
    return table;
}

// Built once, on the first call, as a function-local static.
const TagTable& Tags() {
    static const TagTable table = BuildTagTable();
    return table;
}

// The item channel of tag 279 picks one of these four classes; a higher channel is dropped without
// being counted.
constexpr std::array<char, 4> kUnbalanceTypes = {tag::kDesequilibrio, tag::kDesequilibrioVzero,
                                                 tag::kDesequilibrioAneg, tag::kDesequilibrioAzero};

struct ValueItem {
    std::int16_t min = 0;
    std::int16_t max = 0;
    std::int16_t avg = 0;
};

// The record objects of one interval record, by type code.
class IntervalObjects {
public:
    IntervalObjects(RecordList& records, DateTime time) : records_(records), time_(time) {}

    // The first Get of a type code creates its record with the interval's time and appends it to
    // the list right away. Later Gets of that code return the same object, through a pointer into
    // the object the list owns.
    BaseEvent& Get(char type) {
        // Slots are indexed by the code's low seven bits.
        BaseEvent*& slot = objects_[static_cast<unsigned char>(type) & 0x7F];
        if (slot == nullptr) {
            std::unique_ptr<BaseEvent> record = CreateRecord(type);
            record->Time = time_;
            slot = record.get();
            records_.push_back(std::move(record));
        }
        return *slot;
    }

private:
    RecordList& records_;
    DateTime time_;
    std::array<BaseEvent*, 128> objects_{};
};

// Single and Unbalance write channel 0 only, so they return before the channel limit and the power
// filter apply.
void FillItem(const LogReaderState91x& state, const TagTable& tags, bool totalOnly,
              LogFile91x& file, IntervalObjects& objects, const TagWord91x& word,
              const ValueItem& item) {
    const TagRow& row = tags[word.Tag];
    const ScalePair91x pair = state.Scale(word.Tag, word.Channel);
    const auto scaled = [&](std::int16_t raw) {
        // Raw x gain + offset, with the pair looked up by tag and item channel, then narrowed
        // through SaturateToFloat.
        return SaturateToFloat(static_cast<double>(raw) * pair.Gain + pair.Offset);
    };

    switch (row.fill) {
    case Fill::None:
        return;
    case Fill::Single: {
        // The casts rely on CreateRecord making the type that the row's code names.
        auto& record = static_cast<Desequilibrio&>(objects.Get(row.type));
        record.Min = scaled(item.min);
        record.Max = scaled(item.max);
        record.Avg = scaled(item.avg);
        record.Present[0] = 1;
        return;
    }
    case Fill::Unbalance: {
        if (word.Channel >= static_cast<int>(kUnbalanceTypes.size()))
            return;
        auto& record = static_cast<Desequilibrio&>(objects.Get(kUnbalanceTypes[word.Channel]));
        record.Min = scaled(item.min);
        record.Max = scaled(item.max);
        record.Avg = scaled(item.avg);
        record.Present[0] = 1;
        return;
    }
    default:
        break;
    }

    const int channel = word.Channel + row.channelOffset;
    // A channel that does not fit counts as a skipped item.
    if (channel >= kChannels) {
        ++file.SkippedItems;
        return;
    }
    // In total-only mode a power row keeps only item channel 3; other channels are dropped without
    // being counted.
    if (row.powerFilter && totalOnly && word.Channel != 3)
        return;

    switch (row.fill) {
    case Fill::Triple: {
        auto& record = static_cast<Medida&>(objects.Get(row.type));
        record.Min[channel] = scaled(item.min);
        record.Max[channel] = scaled(item.max);
        record.Avg[channel] = scaled(item.avg);
        record.Present[channel] = 1;
        return;
    }
    case Fill::Average: {
        auto& record = static_cast<Pst&>(objects.Get(row.type));
        record.Value[channel] = scaled(item.avg);
        record.Present[channel] = 1;
        return;
    }
    case Fill::Spectrum: {
        auto& record = static_cast<Espectro&>(objects.Get(row.type));
        FloatSeries& series = record.Orders[channel];
        // The series grows to 51 zeros on its first entry, so entries never given stay 0.
        if (series.empty())
            series.assign(kSpectrumBlock, 0.0f);
        series[(word.Tag - kSpectrumFirstTag) % kSpectrumBlock] = scaled(item.avg);
        record.Present[channel] = 1;
        return;
    }
    default:
        return;
    }
}

} // namespace

// Returns 1 only when the closing tag and its six words were read. Records already appended by Get
// stay in the list even when it returns 0.
int ReadIntervalRecord91x(LogFile91x& file, RecordList& records, DateTime start) {
    const std::optional<TagWord91x> opening = file.ReadTag();
    if (!opening || opening->Tag != kIntervalTag)
        return 0;
    const std::optional<DateTime> elapsed = file.ReadElapsed();
    if (!elapsed) {
        file.MarkTruncated();
        return 0;
    }
    // The elapsed time goes into the shared reader state before any item is read.
    ReaderState91x().LastElapsed = *elapsed;

    IntervalObjects objects(records, start + *elapsed);
    const LogReaderState91x& state = ReaderState91x();
    const TagTable& tags = Tags();
    // The mode is read once, so one filter holds for the whole record.
    const bool total_only = IsTotalOnlyMode91x(state.Mode);
    for (;;) {
        const std::optional<TagWord91x> word = file.ReadTag();
        if (!word) {
            file.MarkTruncated();
            return 0;
        }
        if (word->Tag == kEndTag) {
            if (!file.Skip(kEndWords)) {
                file.MarkTruncated();
                return 0;
            }
            return 1;
        }
        // The spare word, then minimum, maximum and average.
        const std::span<const std::uint8_t> words = file.ReadBytes(8);
        if (words.empty()) {
            file.MarkTruncated();
            return 0;
        }
        const auto word_at = [&](std::size_t i) {
            // Little-endian: bytes 0x38, 0xFF give 0xFF38, which reads as -200.
            return static_cast<std::int16_t>(words[i] | words[i + 1] << 8);
        };
        FillItem(state, tags, total_only, file, objects, *word,
                 {word_at(2), word_at(4), word_at(6)});
    }
}

} // namespace senvora::decoders
