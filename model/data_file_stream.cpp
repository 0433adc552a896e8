#include "model/data_file_stream.h"

#include <algorithm>

namespace senvora {

namespace {
// Large enough that the sink sees few calls, small enough to stay in cache.
constexpr std::size_t kBlockSize = 1 << 16;
} // namespace

DataFileWriter::DataFileWriter() : buffer_(kBlockSize) {}

DataFileWriter::DataFileWriter(Sink sink) : sink_(std::move(sink)), buffer_(kBlockSize) {}

void DataFileWriter::WriteText(std::string_view text) {
    WriteI32(static_cast<std::int32_t>(text.size()));
    Put(text.data(), text.size());
}

void DataFileWriter::WriteFloats(const std::vector<float>& values) {
    WriteI32(static_cast<std::int32_t>(values.size()));
    if constexpr (std::endian::native == std::endian::little) {
        Put(values.data(), values.size() * sizeof(float));
    } else {
        for (float v : values)
            WriteF32(v);
    }
}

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

bool DataFileWriter::Flush() {
    if (sink_ && used_ > 0) {
        if (!failed_ && !sink_(buffer_.data(), used_))
            failed_ = true;
        used_ = 0;
    }
    return !failed_;
}

bool DataFileReader::ReadBytes(void* out, std::size_t size) {
    if (Remaining() < size)
        return Fail();
    if (size > 0)
        std::memcpy(out, pos_, size);
    pos_ += size;
    return true;
}

bool DataFileReader::Skip(std::size_t size) {
    if (Remaining() < size)
        return Fail();
    pos_ += size;
    return true;
}

bool DataFileReader::ReadText(std::string& text) {
    std::int32_t count = 0;
    if (!ReadI32(count))
        return false;
    if (count < 0 || static_cast<std::size_t>(count) > Remaining())
        return Fail();
    text.assign(reinterpret_cast<const char*>(pos_), static_cast<std::size_t>(count));
    pos_ += count;
    return true;
}

bool DataFileReader::ReadFloats(std::vector<float>& values, std::int32_t count) {
    if (count < 0 || static_cast<std::size_t>(count) > Remaining() / sizeof(float))
        return Fail();
    const std::size_t old_size = values.size();
    values.resize(old_size + static_cast<std::size_t>(count));
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0)
            std::memcpy(values.data() + old_size, pos_, count * sizeof(float));
        pos_ += count * sizeof(float);
    } else {
        for (std::size_t i = old_size; i < values.size(); ++i)
            Get(values[i]);
    }
    return true;
}

} // namespace senvora
