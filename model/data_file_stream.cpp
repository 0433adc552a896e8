/*
 * Holds the out-of-line paths of the byte streams: the writer's buffer growth and its hand-off to
 * the sink, and the reader's refill of its window from the source. The inline paths in the header
 * copy straight into or out of the buffer and come here only when it lacks room or bytes. Every
 * reader failure goes through Fail(), which empties the window and zeroes what the source has
 * left, so every later read fails too.
 */
#include "model/data_file_stream.h"

#include <algorithm>

namespace senvora {

namespace {
// Large enough that the sink sees few calls, small enough to stay in cache.
constexpr std::size_t kBlockSize = 1 << 16;
// Room for any one field, so a field is always read in one piece.
constexpr std::size_t kSmallestBuffer = 16;
} // namespace

DataFileWriter::DataFileWriter() : buffer_(kBlockSize) {}

DataFileWriter::DataFileWriter(Sink sink) : sink_(std::move(sink)), buffer_(kBlockSize) {}

void DataFileWriter::WriteText(std::string_view text) {
    WriteCount(text.size());
    Put(text.data(), text.size());
}

void DataFileWriter::WriteFloats(const FloatSeries& values) {
    WriteCount(values.size());
    if constexpr (std::endian::native == std::endian::little) {
        Put(values.data(), values.size() * sizeof(float));
    } else {
        for (float v : values)
            WriteF32(v);
    }
}

// With a sink, flushing empties the buffer, so it grows only for a request larger than the whole
// buffer. Without one it doubles, or grows to the exact need when that is larger: 65536 bytes with
// 65530 used and 10 asked gives max(131072, 65540) = 131072.
void DataFileWriter::MakeRoom(std::size_t size) {
    if (sink_) {
        Flush();
        if (buffer_.size() - used_ >= size)
            return;
    }
    buffer_.resize(std::max(buffer_.size() * 2, used_ + size));
}

void DataFileWriter::PutSlow(const void* data, std::size_t size) {
    if (!sink_) {
        MakeRoom(size);
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
        return;
    }
    // After this flush used_ is 0, so a run smaller than the buffer always fits in it.
    Flush();
    if (size >= buffer_.size()) {
        // A large run (a screen image) goes to the sink as it stands.
        if (!failed_ && !sink_(static_cast<const char*>(data), size))
            failed_ = true;
        return;
    }
    std::memcpy(buffer_.data() + used_, data, size);
    used_ += size;
}

// used_ is reset even when the sink refuses, so a failed writer drops its bytes instead of
// growing; once failed, the sink is never called again.
bool DataFileWriter::Flush() {
    if (sink_ && used_ > 0) {
        if (!failed_ && !sink_(buffer_.data(), used_))
            failed_ = true;
        used_ = 0;
    }
    return !failed_;
}

// The buffer never falls below kSmallestBuffer, so Refill() can always gather a single field in
// one piece.
DataFileReader::DataFileReader(Source source, std::uint64_t size, std::size_t buffer_size)
    : pos_(nullptr), end_(nullptr), window_(nullptr), source_left_(size),
      source_(std::move(source)), buffer_(std::max(buffer_size, kSmallestBuffer)) {
    pos_ = end_ = window_ = buffer_.data();
}

bool DataFileReader::Fail() {
    // Counts the whole window as consumed, so Position() afterwards stands at the end of the bytes
    // that were at hand.
    consumed_ += static_cast<std::size_t>(end_ - window_);
    pos_ = window_ = end_;
    source_left_ = 0;
    return false;
}

bool DataFileReader::Refill(std::size_t size) {
    // When the source is spent or the request exceeds the buffer, only bytes already buffered can
    // answer.
    if (source_left_ == 0 || size > buffer_.size())
        return Buffered() >= size;
    // Keep the bytes still at hand and read behind them.
    const std::size_t kept = Buffered();
    consumed_ += static_cast<std::size_t>(pos_ - window_);
    // With a 16-byte buffer, 3 bytes left and 8 wanted, the 3 move to the front and up to 13 more
    // are read behind them.
    std::memmove(buffer_.data(), pos_, kept);
    std::size_t filled = kept;
    while (filled < buffer_.size() && source_left_ > 0) {
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::uint64_t>(buffer_.size() - filled, source_left_));
        const std::size_t got = source_(buffer_.data() + filled, want);
        // A source claiming more than it was asked for is treated like an early end.
        if (got == 0 || got > want) {
            source_left_ = 0; // the input ended before its size: what is missing reads as the end
            break;
        }
        filled += got;
        source_left_ -= got;
    }
    window_ = pos_ = buffer_.data();
    end_ = buffer_.data() + filled;
    return filled >= size;
}

bool DataFileReader::ReadBytes(void* out, std::size_t size) {
    // Checked before any copy, so a read that exceeds the input fails without filling part of out.
    if (Remaining() < size)
        return Fail();
    auto* to = static_cast<std::uint8_t*>(out);
    while (size > 0) {
        if (Buffered() == 0 && !Refill(1))
            return Fail();
        const std::size_t part = std::min(size, Buffered());
        std::memcpy(to, pos_, part);
        pos_ += part;
        to += part;
        size -= part;
    }
    return true;
}

bool DataFileReader::ReadText(std::string& text) {
    std::int32_t count = 0;
    if (!ReadI32(count))
        return false;
    // The count is checked against the bytes left before resize, so a damaged count cannot ask for
    // a huge allocation.
    if (count < 0 || static_cast<std::uint64_t>(count) > Remaining())
        return Fail();
    text.resize(static_cast<std::size_t>(count));
    return ReadBytes(text.data(), text.size());
}

bool DataFileReader::ReadFloats(FloatSeries& values, std::int32_t count) {
    if (count < 0 || static_cast<std::uint64_t>(count) > Remaining() / sizeof(float))
        return Fail();
    const std::size_t old_size = values.size();
    values.resize(old_size + static_cast<std::size_t>(count));
    if constexpr (std::endian::native == std::endian::little) {
        return ReadBytes(values.data() + old_size, static_cast<std::size_t>(count) * sizeof(float));
    } else {
        for (std::size_t i = old_size; i < values.size(); ++i)
            if (!Get(values[i]))
                return false;
        return true;
    }
}

} // namespace senvora
