/*
 * Manages FloatSeries storage: one heap block holds a size and capacity header followed by the
 * values. Each change of capacity allocates a new block, copies the kept values and frees the old
 * one.
 */
#include "model/float_series.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace senvora {

namespace {
constexpr std::size_t kLargest = std::numeric_limits<std::uint32_t>::max();
}

void FloatSeries::resize(std::size_t count, float value) {
    const std::size_t old_size = size();
    // Shrinking lowers only the size and keeps the capacity; resizing an empty series to 0
    // allocates no block.
    if (count > old_size) {
        reserve(count);
        std::fill(Values() + old_size, Values() + count, value);
    }
    if (block_)
        block_->size = static_cast<std::uint32_t>(count);
}

void FloatSeries::shrink_to_fit() {
    if (!block_ || block_->size == block_->capacity)
        return;
    if (block_->size == 0) {
        Release();
        return;
    }
    Reallocate(block_->size);
}

bool FloatSeries::Equal(const float* a, std::size_t na, const float* b, std::size_t nb) noexcept {
    return na == nb && std::equal(a, a + na, b);
}

void FloatSeries::Grow(std::size_t needed) {
    const std::size_t now = capacity();
    // Grows by half again, at least to 4: capacity 10 needing 11 becomes 15, and 0 becomes 4.
    Reallocate(std::max({needed, now + now / 2, std::size_t{4}}));
}

void FloatSeries::Reallocate(std::size_t count) {
    // Size and capacity are stored as u32, so no larger count can be kept.
    if (count > kLargest)
        throw std::length_error("FloatSeries: more values than a series holds");
    auto* fresh = static_cast<Block*>(::operator new(sizeof(Block) + count * sizeof(float)));
    const std::size_t kept = std::min(size(), count);
    fresh->size = static_cast<std::uint32_t>(kept);
    fresh->capacity = static_cast<std::uint32_t>(count);
    if (kept > 0)
        std::memcpy(reinterpret_cast<float*>(fresh + 1), Values(), kept * sizeof(float));
    Release();
    block_ = fresh;
}

void FloatSeries::Release() noexcept {
    ::operator delete(block_);
    block_ = nullptr;
}

} // namespace senvora
