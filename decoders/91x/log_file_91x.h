#pragma once
// The 91x analyser's log file (*.DAT), as its vendor library writes it: tagged little-endian
// items, a header block with the recording mode, start and scale items, then interval records,
// then event records. The file is untrusted: every read is bounded by its length.

#include "decoders/byte_reader.h"
#include "model/configuration.h"
#include "model/records.h"
#include "platform/datetime.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace senvora::decoders {

struct TagWord91x {
    int Tag = 0;     // the word's upper 11 bits
    int Channel = 0; // its low 5 bits
};

TagWord91x SplitTagWord91x(std::uint16_t word);

struct ScalePair91x {
    float Gain = 0.0f;
    float Offset = 0.0f;
};

inline constexpr int kMaxTag91x = 2047;
inline constexpr int kScaleChannels91x = 8;

// What the reader keeps between files. A later file of the same recording may lack scale items
// and relies on the pairs of an earlier one, so this lives as long as the program and nothing
// clears it when another file is read.
struct LogReaderState91x {
    std::vector<std::array<ScalePair91x, kScaleChannels91x>> Scales =
        std::vector<std::array<ScalePair91x, kScaleChannels91x>>(kMaxTag91x + 1);
    int Mode = 0;
    DateTime Start = 0;
    DateTime LastElapsed = 0;

    // The pair an item of this tag and channel is scaled with.
    ScalePair91x Scale(int tag, int channel) const;
};

// The program-wide state of the reader.
LogReaderState91x& ReaderState91x();
// A fresh state, for tests that need to start from the program's first file.
void ResetLogReaderState91x();

// True for the modes whose power items count only from channel 3, the total.
bool IsTotalOnlyMode91x(int mode);
// The wiring code a recording mode sets, or nothing for a mode the table does not know.
std::optional<std::int32_t> WiringOfMode91x(int mode);

// The open log file: a position in its bytes and what the reading met on the way.
class LogFile91x {
public:
    explicit LogFile91x(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

    std::optional<TagWord91x> ReadTag();
    std::optional<std::uint8_t> ReadU8();
    std::optional<std::uint16_t> ReadU16();
    std::optional<std::uint32_t> ReadU32();
    std::optional<float> ReadF32();
    // A 48-bit count of milliseconds as a date-time span.
    std::optional<DateTime> ReadElapsed();
    // The next width bytes, or an empty span when they are not all there.
    std::span<const std::uint8_t> ReadBytes(std::uint64_t width);
    // Reads count bytes and drops them; false when they are not all there.
    bool Skip(std::uint64_t count);
    void StepBack(std::uint64_t count) { position_ = count > position_ ? 0 : position_ - count; }

    bool AtEnd() const { return position_ >= reader_.Size(); }
    // True once a read found too few bytes: nothing further is read.
    bool Ended() const { return ended_; }
    // The file ended inside an item or a record.
    bool Truncated() const { return truncated_; }
    void MarkTruncated() { truncated_ = true; }

    // Items dropped because their channel does not fit the eight record channels.
    int SkippedItems = 0;

private:
    template <typename T> std::optional<T> Take(std::optional<T> value, std::uint64_t width);

    ByteReader reader_;
    std::uint64_t position_ = 0;
    bool ended_ = false;
    bool truncated_ = false;
};

enum class LogHeader91x { Read, ConfigBlockError, DateError, TimeError };

// Reads the header block into the reader state. Date and time fields out of range are errors
// of the date or the time item like a wrong tag.
LogHeader91x ReadLogHeader91x(LogFile91x& file, bool& modeRead);

// Reads one interval record into records: 1 after a complete record, 0 when the next word does
// not open one (or the file ended).
int ReadIntervalRecord91x(LogFile91x& file, RecordList& records, DateTime start);

// Reads one event record if the next word opens one; its events are added to events in file
// order, for InsertEventsByTime91x.
void ReadEventRecord91x(LogFile91x& file, RecordList& events, DateTime start);

// Places each event before the first record later than it: records of the same time stay
// before it, and events of equal time keep their order.
void InsertEventsByTime91x(RecordList& records, RecordList events);

struct LogRead91x {
    enum class Status { Read, CannotOpen, HeaderError };
    Status Result = Status::Read;
    QString Message; // the header error's text
    int SkippedItems = 0;
    bool Truncated = false;
};

// Reads a log file's bytes into records and header, without any message.
LogRead91x ReadLogBytes91x(std::span<const std::uint8_t> bytes, RecordList& records,
                           Configuration& header);

// The one text for the user about what the reading skipped; empty when nothing was.
QString SkippedText91x(const LogRead91x& read);

// Reads the log file at path into records and header and says what went wrong. 0 when the file
// could not be opened or its header was wrong: then nothing is to be shown.
int ReadLogFile91x(const QString& path, RecordList& records, Configuration& header);

} // namespace senvora::decoders
