#pragma once
// A growable run of 32-bit floats held through one pointer: an empty series takes 8 bytes and no
// heap block, where a std::vector takes 24. A profile record holds 24 series and a transient or
// spectrum 8, most of them empty, so the difference is most of such a record's size. The size
// and capacity live in the heap block, ahead of the values. The interface is the part of
// std::vector that series code uses.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace senvora {

class FloatSeries {
public:
    using value_type = float;
    using size_type = std::size_t;
    using reference = float&;
    using const_reference = const float&;
    using iterator = float*;
    using const_iterator = const float*;

    FloatSeries() noexcept = default;
    FloatSeries(std::size_t count, float value) { assign(count, value); }
    FloatSeries(std::initializer_list<float> values) { assign(values.begin(), values.end()); }
    FloatSeries(const std::vector<float>& values) { assign(values.begin(), values.end()); }
    FloatSeries(const FloatSeries& other) { assign(other.begin(), other.end()); }
    FloatSeries(FloatSeries&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    ~FloatSeries() { Release(); }

    FloatSeries& operator=(const FloatSeries& other) {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    FloatSeries& operator=(FloatSeries&& other) noexcept {
        if (this != &other) {
            Release();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }
    FloatSeries& operator=(std::initializer_list<float> values) {
        assign(values.begin(), values.end());
        return *this;
    }
    FloatSeries& operator=(const std::vector<float>& values) {
        assign(values.begin(), values.end());
        return *this;
    }

    std::size_t size() const noexcept { return block_ ? block_->size : 0; }
    std::size_t capacity() const noexcept { return block_ ? block_->capacity : 0; }
    bool empty() const noexcept { return size() == 0; }

    float* data() noexcept { return block_ ? Values() : nullptr; }
    const float* data() const noexcept { return block_ ? Values() : nullptr; }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + size(); }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }

    float& operator[](std::size_t i) { return Values()[i]; }
    const float& operator[](std::size_t i) const { return Values()[i]; }
    float& front() { return Values()[0]; }
    const float& front() const { return Values()[0]; }
    float& back() { return Values()[size() - 1]; }
    const float& back() const { return Values()[size() - 1]; }

    void push_back(float value) {
        if (size() == capacity())
            Grow(size() + 1);
        Values()[block_->size++] = value;
    }
    void pop_back() { --block_->size; }
    void clear() noexcept {
        if (block_)
            block_->size = 0;
    }
    void reserve(std::size_t count) {
        if (count > capacity())
            Reallocate(count);
    }
    void resize(std::size_t count, float value = 0.0f);
    void assign(std::size_t count, float value) {
        clear();
        resize(count, value);
    }
    template <class It> void assign(It first, It last) {
        clear();
        const auto count = static_cast<std::size_t>(last - first);
        reserve(count);
        for (; first != last; ++first)
            Values()[block_->size++] = static_cast<float>(*first);
    }
    // Appends a run of values at the end, the one place series code inserts.
    template <class It> void append(It first, It last) {
        reserve(size() + static_cast<std::size_t>(last - first));
        for (; first != last; ++first)
            Values()[block_->size++] = static_cast<float>(*first);
    }
    // Gives back the room beyond the values (all of it for an empty series).
    void shrink_to_fit();

    std::vector<float> ToVector() const { return std::vector<float>(begin(), end()); }

    friend bool operator==(const FloatSeries& a, const FloatSeries& b) noexcept {
        return Equal(a.begin(), a.size(), b.begin(), b.size());
    }
    friend bool operator==(const FloatSeries& a, const std::vector<float>& b) noexcept {
        return Equal(a.begin(), a.size(), b.data(), b.size());
    }

private:
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    float* Values() const noexcept { return reinterpret_cast<float*>(block_ + 1); }
    static bool Equal(const float* a, std::size_t na, const float* b, std::size_t nb) noexcept;
    // Room for at least `needed` values, growing by half again so appends stay cheap.
    void Grow(std::size_t needed);
    void Reallocate(std::size_t capacity);
    void Release() noexcept;

    Block* block_ = nullptr;
};

} // namespace senvora
