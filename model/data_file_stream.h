#pragma once
// Little-endian byte streams of the data file. The writer collects bytes in a buffer and hands
// full buffers to a sink (or keeps them all when it has none); the reader walks a block of bytes
// and never reads past its end: a read that does not fit fails, and every later read fails too.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/float_series.h"

namespace senvora {

namespace detail {

template <typename T> inline void StoreLittleEndian(char* out, T value) {
    std::memcpy(out, &value, sizeof value);
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof value / 2; ++i)
            std::swap(out[i], out[sizeof value - 1 - i]);
    }
}

template <typename T> inline T LoadLittleEndian(const std::uint8_t* in) {
    T value;
    if constexpr (std::endian::native == std::endian::big) {
        std::uint8_t swapped[sizeof value];
        for (std::size_t i = 0; i < sizeof value; ++i)
            swapped[i] = in[sizeof value - 1 - i];
        std::memcpy(&value, swapped, sizeof value);
    } else {
        std::memcpy(&value, in, sizeof value);
    }
    return value;
}

} // namespace detail

class DataFileWriter {
public:
    // Receives a run of bytes; false when they could not be written.
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    // Keeps every byte in memory (see Bytes()).
    DataFileWriter();
    // Hands the bytes to the sink in large blocks; call Flush() at the end.
    explicit DataFileWriter(Sink sink);

    DataFileWriter(const DataFileWriter&) = delete;
    DataFileWriter& operator=(const DataFileWriter&) = delete;

    void WriteU8(std::uint8_t value) { Put(&value, 1); }
    void WriteI32(std::int32_t value) { PutNumber(value); }
    void WriteU32(std::uint32_t value) { PutNumber(value); }
    void WriteF32(float value) { PutNumber(value); }
    void WriteF64(double value) { PutNumber(value); }
    void WriteBytes(const void* data, std::size_t size) { Put(data, size); }
    // A count the file stores as i32, or a size it stores as u32. One that does not fit fails
    // the writer (see Failed()) rather than write a file that reads back wrong.
    void WriteCount(std::size_t count) {
        if (count > countLimit_) {
            failed_ = true;
            count = 0;
        }
        WriteI32(static_cast<std::int32_t>(count));
    }
    void WriteSize(std::size_t size) {
        if (size > sizeLimit_) {
            failed_ = true;
            size = 0;
        }
        WriteU32(static_cast<std::uint32_t>(size));
    }
    // Lowers the largest count and size the writer accepts, so tests can reach them.
    void LimitCounts(std::size_t count_limit, std::size_t size_limit) {
        countLimit_ = count_limit;
        sizeLimit_ = size_limit;
    }
    // An i32 byte count, then the bytes, no terminator.
    void WriteText(std::string_view text);
    // An i32 count, then the values as f32.
    void WriteFloats(const FloatSeries& values);

    // Room for size bytes that the caller fills itself, then hands back with Commit(); size
    // must not exceed the room taken.
    char* Reserve(std::size_t size) {
        if (buffer_.size() - used_ < size)
            MakeRoom(size);
        return buffer_.data() + used_;
    }
    void Commit(std::size_t size) { used_ += size; }

    // Hands what is buffered to the sink. False when the sink refused any block so far, or a
    // count did not fit.
    bool Flush();
    bool Failed() const { return failed_; }

    // Everything written, for a writer without a sink.
    std::string_view Bytes() const { return {buffer_.data(), used_}; }

private:
    template <typename T> void PutNumber(T value) {
        if (buffer_.size() - used_ < sizeof value) {
            MakeRoom(sizeof value);
        }
        detail::StoreLittleEndian(buffer_.data() + used_, value);
        used_ += sizeof value;
    }
    void Put(const void* data, std::size_t size) {
        if (size == 0)
            return; // an empty vector's data may be null
        if (buffer_.size() - used_ < size) {
            PutSlow(data, size);
            return;
        }
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
    }
    void PutSlow(const void* data, std::size_t size);
    void MakeRoom(std::size_t size);

    Sink sink_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
    std::size_t countLimit_ = static_cast<std::size_t>(INT32_MAX);
    std::size_t sizeLimit_ = static_cast<std::size_t>(UINT32_MAX);
};

class DataFileReader {
public:
    // Fills a buffer with the next bytes of the input; returns how many it gave, 0 at the end.
    using Source = std::function<std::size_t(void* buffer, std::size_t size)>;

    // Over bytes already in memory.
    DataFileReader(const void* data, std::size_t size)
        : pos_(static_cast<const std::uint8_t*>(data)),
          end_(static_cast<const std::uint8_t*>(data) + size), window_(pos_) {}
    // Over an input of a known size read piece by piece through a small buffer, so a large
    // file is never held whole. An input that ends before its size fails like a short file.
    DataFileReader(Source source, std::uint64_t size, std::size_t buffer_size = 1 << 18);

    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    bool ReadU8(std::uint8_t& value) { return Get(value); }
    bool ReadI32(std::int32_t& value) { return Get(value); }
    bool ReadU32(std::uint32_t& value) { return Get(value); }
    bool ReadF32(float& value) { return Get(value); }
    bool ReadF64(double& value) { return Get(value); }
    bool ReadBytes(void* out, std::size_t size);
    // An i32 byte count, then that many bytes; a negative count or one beyond the end fails.
    bool ReadText(std::string& text);
    // Appends count f32 values; a negative count or one beyond the end fails.
    bool ReadFloats(FloatSeries& values, std::int32_t count);

    // The next size bytes for a caller that decodes them itself, or null when they are not at
    // hand in one piece (the caller then reads field by field); nothing is consumed until
    // Advance().
    const std::uint8_t* Peek(std::size_t size) {
        if (Buffered() >= size || Refill(size))
            return pos_;
        return nullptr;
    }
    // Consumes bytes a successful Peek() covered.
    void Advance(std::size_t size) { pos_ += size; }

    // Marks the stream as unusable (an impossible value was read); always false.
    bool Fail();
    // Bytes left in the whole input.
    std::uint64_t Remaining() const { return Buffered() + source_left_; }
    std::uint64_t Position() const { return consumed_ + static_cast<std::size_t>(pos_ - window_); }

private:
    template <typename T> bool Get(T& value) {
        if (Buffered() < sizeof value && !Refill(sizeof value))
            return Fail();
        value = detail::LoadLittleEndian<T>(pos_);
        pos_ += sizeof value;
        return true;
    }
    std::size_t Buffered() const { return static_cast<std::size_t>(end_ - pos_); }
    // Makes at least size bytes contiguous at pos_ when the input still holds them and they fit
    // the buffer.
    bool Refill(std::size_t size);

    const std::uint8_t* pos_;
    const std::uint8_t* end_;
    const std::uint8_t* window_; // start of the bytes at hand
    std::uint64_t consumed_ = 0; // input bytes before window_
    std::uint64_t source_left_ = 0;
    Source source_;
    std::vector<std::uint8_t> buffer_;
};

} // namespace senvora
