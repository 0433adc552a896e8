#pragma once
// The one reader of instrument images: little-endian fields at absolute offsets, each read
// checked against the end of the image first. Offsets arrive from untrusted headers, so they
// are 64-bit and a field that does not fit whole yields nothing rather than a partial value.

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace senvora::decoders {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t Size() const { return bytes_.size(); }

    // True when [offset, offset + width) lies inside the image, without overflow.
    bool Fits(std::uint64_t offset, std::uint64_t width) const {
        return offset <= bytes_.size() && width <= bytes_.size() - offset;
    }

    // The bytes [offset, offset + width), or an empty span when they do not fit.
    std::span<const std::uint8_t> Bytes(std::uint64_t offset, std::uint64_t width) const {
        if (!Fits(offset, width)) {
            return {};
        }
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
    }

    std::optional<std::uint8_t> U8(std::uint64_t offset) const {
        return Read<std::uint8_t>(offset);
    }
    std::optional<std::uint16_t> U16(std::uint64_t offset) const {
        return Read<std::uint16_t>(offset);
    }
    std::optional<std::uint32_t> U32(std::uint64_t offset) const {
        return Read<std::uint32_t>(offset);
    }
    std::optional<std::int8_t> I8(std::uint64_t offset) const { return Read<std::int8_t>(offset); }
    std::optional<std::int16_t> I16(std::uint64_t offset) const {
        return Read<std::int16_t>(offset);
    }
    std::optional<std::int32_t> I32(std::uint64_t offset) const {
        return Read<std::int32_t>(offset);
    }
    std::optional<float> F32(std::uint64_t offset) const {
        const auto raw = Read<std::uint32_t>(offset);
        if (!raw) {
            return std::nullopt;
        }
        return std::bit_cast<float>(*raw);
    }

private:
    template <typename T> std::optional<T> Read(std::uint64_t offset) const {
        if (!Fits(offset, sizeof(T))) {
            return std::nullopt;
        }
        // Assembled byte by byte so the result does not depend on the host's byte order.
        using Unsigned = std::make_unsigned_t<T>;
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value = static_cast<Unsigned>(
                value |
                static_cast<Unsigned>(static_cast<Unsigned>(bytes_[offset + i]) << (8 * i)));
        }
        return static_cast<T>(value);
    }

    std::span<const std::uint8_t> bytes_;
};

} // namespace senvora::decoders
