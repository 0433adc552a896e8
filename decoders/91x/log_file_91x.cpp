/*
 * Decodes a 91x log file into records and a configuration header. ReadLogFile91x loads the file
 * and passes its bytes to ReadLogBytes91x, which reads the header block through ReadLogHeader91x,
 * then interval records, then event records, and merges the events into the records by time. Every
 * read goes through LogFile91x: Take advances the position and, at the first read that does not
 * fit, ends the file for good, so each later read yields nothing. Mode, start and scale pairs live
 * in one program-wide state that ReaderState91x returns, and ReadLogBytes91x takes the first
 * interval from its LastElapsed.
 */
#include "decoders/91x/log_file_91x.h"
#include "model/instrument_codes.h"

#include "platform/i18n.h"
#include "platform/prompts.h"

#include <QFile>
#include <QStringList>

namespace senvora::decoders {

namespace {

// Header tags are the upper 11 bits of a tag word: 256 opens the mode item, 257 the date, 258 the
// time, and 265 ends the block.
constexpr int kModeTag = 256;
constexpr int kDateTag = 257;
constexpr int kTimeTag = 258;
constexpr int kEndTag = 265;
// Passed to Skip after the end tag, which counts it in bytes.
constexpr std::uint64_t kEndWords = 6;

constexpr char kConfigBlockText[] = "Error decoding config block";
constexpr char kDateText[] = "Error decoding date";
constexpr char kTimeText[] = "Error decoding time";

// For these tags one pair serves every channel, so the pair is stored and looked up at channel 0.
bool HasSingleScale(int tag) {
    return tag == 272 || (tag >= 720 && tag <= 725);
}

// The tags whose items carry values; scale items of any other tag are read and ignored.
bool CarriesValues(int tag) {
    return (tag >= 266 && tag <= 270) || (tag >= 272 && tag <= 277) || (tag >= 279 && tag <= 283) ||
           (tag >= 285 && tag <= 290) || (tag >= 294 && tag <= 548) || (tag >= 702 && tag <= 704) ||
           (tag >= 707 && tag <= 712) || (tag >= 720 && tag <= 725);
}

} // namespace

// Example: word 0x2003 gives tag 256 and channel 3. An 11-bit tag can never exceed kMaxTag91x,
// 2047.
TagWord91x SplitTagWord91x(std::uint16_t word) {
    return {word >> 5, word & 0x1F};
}

// A tag outside 0..2047 gives a zeroed pair. A single-scale tag ignores channel, and any other tag
// needs a channel in 0..7, or it also gets a zeroed pair.
ScalePair91x LogReaderState91x::Scale(int tag, int channel) const {
    if (tag < 0 || tag > kMaxTag91x)
        return {};
    if (HasSingleScale(tag))
        return Scales[tag][0];
    if (channel < 0 || channel >= kScaleChannels91x)
        return {};
    return Scales[tag][channel];
}

// Built on the first call and kept until the program ends, so the scale pairs of one file still
// apply to the next.
LogReaderState91x& ReaderState91x() {
    static LogReaderState91x state;
    return state;
}

void ResetLogReaderState91x() {
    // Sets every pair to zeros and Mode, Start and LastElapsed to 0.
    ReaderState91x() = LogReaderState91x{};
}

bool IsTotalOnlyMode91x(int mode) {
    // Modes the table leaves open take every channel, so no power value is lost.
    switch (mode) {
    case 3:
    case 5:
    case 6:
    case 7:
    case 12:
        return true;
    default:
        return false;
    }
}

// Modes 8 to 11, and any other unlisted mode, give nothing. ReadLogBytes91x then leaves the
// header's wiring as it was handed in.
std::optional<std::int32_t> WiringOfMode91x(int mode) {
    switch (mode) {
    case 0:
        return kSinglePhaseNeutral;
    case 1:
        return kSinglePhaseNoNeutral;
    case 2:
        return kSplitPhase;
    case 3:
        return kWyeNoNeutral;
    case 4:
        return kWye;
    case 5:
        return kThreeElementDelta;
    case 6:
        return kDeltaHighLeg;
    case 7:
        return kDeltaOpenLeg;
    case 12:
        return kTwoElementDelta;
    case 13:
        return kWyeTwoAndHalf;
    default:
        return std::nullopt;
    }
}

// Once a read finds too few bytes, each later read returns nothing and does not move. A caller can
// therefore issue several reads in a row and test only the last one.
template <typename T>
std::optional<T> LogFile91x::Take(std::optional<T> value, std::uint64_t width) {
    if (ended_)
        return std::nullopt;
    if (!value) {
        // A clean end falls between items; bytes left over that do not make a field are a cut.
        if (!AtEnd())
            truncated_ = true;
        // Jumping to the end makes AtEnd true as well, so loops that test either AtEnd or Ended
        // stop.
        ended_ = true;
        position_ = reader_.Size();
        return std::nullopt;
    }
    position_ += width;
    return value;
}

std::optional<TagWord91x> LogFile91x::ReadTag() {
    const std::optional<std::uint16_t> word = ReadU16();
    if (!word)
        return std::nullopt;
    return SplitTagWord91x(*word);
}

std::optional<std::uint8_t> LogFile91x::ReadU8() {
    return Take(reader_.U8(position_), 1);
}

std::optional<std::uint16_t> LogFile91x::ReadU16() {
    return Take(reader_.U16(position_), 2);
}

std::optional<std::uint32_t> LogFile91x::ReadU32() {
    return Take(reader_.U32(position_), 4);
}

std::optional<float> LogFile91x::ReadF32() {
    return Take(reader_.F32(position_), 4);
}

std::optional<DateTime> LogFile91x::ReadElapsed() {
    const std::span<const std::uint8_t> bytes = reader_.Bytes(position_, 6);
    std::optional<std::uint64_t> count;
    // An empty span means the six bytes are not all there. count then stays empty, so Take ends
    // the file.
    if (!bytes.empty()) {
        count = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            *count |= std::uint64_t{bytes[i]} << (8 * i);
    }
    const std::optional<std::uint64_t> taken = Take(count, 6);
    if (!taken)
        return std::nullopt;
    // Example: 90061001 ms is 1 whole day, and the remaining 3661001 ms give 1 h 1 min 1 s 1 ms,
    // which EncodeTime adds as a day fraction.
    const std::uint64_t ms_per_day = 86400000;
    const std::uint64_t rest = *taken % ms_per_day;
    const auto hours = static_cast<int>(rest / 3600000);
    const auto minutes = static_cast<int>(rest / 60000 % 60);
    const auto seconds = static_cast<int>(rest / 1000 % 60);
    const auto msec = static_cast<int>(rest % 1000);
    return static_cast<double>(*taken / ms_per_day) + EncodeTime(hours, minutes, seconds, msec);
}

std::span<const std::uint8_t> LogFile91x::ReadBytes(std::uint64_t width) {
    const std::span<const std::uint8_t> bytes = reader_.Bytes(position_, width);
    // A zero width yields an empty span that still counts as a successful read. Only a missing
    // nonzero run ends the file.
    const auto taken =
        Take(bytes.empty() && width > 0 ? std::nullopt : std::optional(bytes), width);
    return taken.value_or(std::span<const std::uint8_t>{});
}

bool LogFile91x::Skip(std::uint64_t count) {
    if (ended_)
        return false;
    // Fits compares count against the bytes left, so a huge count cannot overflow position_.
    if (!reader_.Fits(position_, count)) {
        // Ends the file the same way a failed read does, marking it cut unless position_ already
        // sat at the end.
        Take<std::uint8_t>(std::nullopt, 0);
        return false;
    }
    position_ += count;
    return true;
}

// Each header item is a tag word followed by its fields. modeRead reports whether state.Mode was
// set before any later error.
LogHeader91x ReadLogHeader91x(LogFile91x& file, bool& modeRead) {
    LogReaderState91x& state = ReaderState91x();
    modeRead = false;

    std::optional<TagWord91x> tag = file.ReadTag();
    if (!tag || tag->Tag != kModeTag)
        return LogHeader91x::ConfigBlockError;
    const std::optional<std::uint8_t> mode = file.ReadU8();
    if (!mode)
        return LogHeader91x::ConfigBlockError;
    state.Mode = *mode;
    modeRead = true;

    tag = file.ReadTag();
    if (!tag || tag->Tag != kDateTag)
        return LogHeader91x::DateError;
    // Only day is tested below: if year or month ran out, the file has ended and day is empty too.
    const std::optional<std::uint16_t> year = file.ReadU16();
    const std::optional<std::uint8_t> month = file.ReadU8();
    const std::optional<std::uint8_t> day = file.ReadU8();
    DateTime date = 0;
    if (!day || !TryEncodeDate(*year, *month, *day, date))
        return LogHeader91x::DateError;

    tag = file.ReadTag();
    if (!tag || tag->Tag != kTimeTag)
        return LogHeader91x::TimeError;
    const std::optional<std::uint8_t> hour = file.ReadU8();
    const std::optional<std::uint8_t> minute = file.ReadU8();
    const std::optional<std::uint8_t> second = file.ReadU8();
    // As with the date, an earlier field that ran out leaves msec empty, so that one test covers
    // all four fields.
    const std::optional<std::uint16_t> msec = file.ReadU16();
    DateTime time = 0;
    if (!msec || !TryEncodeTime(*hour, *minute, *second, *msec, time))
        return LogHeader91x::TimeError;
    state.Start = date + time;

    // Scale items repeat until the end tag, each a tag word, a gain float and an offset float: 10
    // bytes. A block cut short still counts as read, with Truncated set.
    for (;;) {
        tag = file.ReadTag();
        if (!tag) {
            file.MarkTruncated(); // the block's end tag never came
            return LogHeader91x::Read;
        }
        if (tag->Tag == kEndTag) {
            if (!file.Skip(kEndWords))
                file.MarkTruncated();
            return LogHeader91x::Read;
        }
        const std::optional<float> gain = file.ReadF32();
        const std::optional<float> offset = file.ReadF32();
        if (!offset) {
            file.MarkTruncated();
            return LogHeader91x::Read;
        }
        // Items of tags without values, or of channels 8 to 31, are consumed but not stored.
        if (!CarriesValues(tag->Tag) || tag->Channel >= kScaleChannels91x)
            continue;
        state.Scales[tag->Tag][HasSingleScale(tag->Tag) ? 0 : tag->Channel] = {*gain, *offset};
    }
}

LogRead91x ReadLogBytes91x(std::span<const std::uint8_t> bytes, RecordList& records,
                           Configuration& header) {
    LogRead91x read;
    LogFile91x file(bytes);
    bool mode_read = false;
    const LogHeader91x header_result = ReadLogHeader91x(file, mode_read);

    // These are set before the header result is checked, so even on a header error the caller's
    // header gets the type and, if the mode was read, its wiring.
    header.Tipo = instrument::kAnalyser91x;
    if (mode_read) {
        if (const std::optional<std::int32_t> wiring = WiringOfMode91x(ReaderState91x().Mode))
            header.Topol = *wiring;
    }
    header.Interval = 0;

    switch (header_result) {
    case LogHeader91x::Read:
        break;
    case LogHeader91x::ConfigBlockError:
        read.Result = LogRead91x::Status::HeaderError;
        read.Message = QString::fromLatin1(kConfigBlockText);
        return read;
    case LogHeader91x::DateError:
        read.Result = LogRead91x::Status::HeaderError;
        read.Message = QString::fromLatin1(kDateText);
        return read;
    case LogHeader91x::TimeError:
        read.Result = LogRead91x::Status::HeaderError;
        read.Message = QString::fromLatin1(kTimeText);
        return read;
    }

    const DateTime start = ReaderState91x().Start;
    // An Interval of 0 marks it as unset: the first record whose reading leaves a nonzero
    // LastElapsed sets it.
    while (ReadIntervalRecord91x(file, records, start) == 1) {
        if (header.Interval == 0)
            header.Interval = ReaderState91x().LastElapsed;
    }
    // If the interval loop stopped without the file ending, it read a word that did not open an
    // interval record. Stepping back 2 bytes, one tag word, lets the event reader see that word.
    if (!file.Ended())
        file.StepBack(2);

    RecordList events;
    // Events are gathered apart and merged once, so the interval records keep their file order.
    while (!file.Ended() && !file.AtEnd())
        ReadEventRecord91x(file, events, start);
    InsertEventsByTime91x(records, std::move(events));

    read.SkippedItems = file.SkippedItems;
    read.Truncated = file.Truncated();
    return read;
}

QString SkippedText91x(const LogRead91x& read) {
    QStringList lines;
    if (read.SkippedItems > 0)
        lines << Translate("%1 items for channels the data set cannot hold were skipped.")
                     .arg(read.SkippedItems);
    if (read.Truncated)
        lines << Translate("The file ends inside a record; what came before it was kept.");
    return lines.join(QLatin1Char('\n'));
}

// Returns 0 after showing the open failure or the header error. Otherwise returns 1, with a second
// message only when items were skipped or the file was cut.
int ReadLogFile91x(const QString& path, RecordList& records, Configuration& header) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(Translate("Cannot open file ") + path);
        return 0;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const LogRead91x read =
        ReadLogBytes91x(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())),
                        records, header);
    if (read.Result == LogRead91x::Status::HeaderError) {
        ShowMessage(read.Message);
        return 0;
    }
    const QString skipped = SkippedText91x(read);
    if (!skipped.isEmpty())
        ShowMessage(path + QStringLiteral(":\n") + skipped);
    return 1;
}

} // namespace senvora::decoders
