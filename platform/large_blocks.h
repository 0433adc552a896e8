#pragma once
// Memory for arrays of many megabytes (the chart index of a year, its compact readings). The
// system maps fresh memory a 4 KB page at a time, zeroing each on its first touch; a year's
// index touched that way cost more than reading the records it describes, most of all on a
// virtual machine. Blocks from 2 MB up are aligned to and advised for huge pages, which the
// system gives where it can: one fault per 2 MB. All come from the heap, which keeps what a
// closed index let go for the next one.

#include <cstddef>
#include <new>
#include <utility>

namespace senvora {

// Raw blocks. AllocateLargeBlock throws std::bad_alloc when the system has no room.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

template <class T> struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }

    // Entries made without a value are left as their type leaves them (numbers unset): a list
    // is sized and then written whole, and zeroing it first would touch every page twice.
    template <class U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace senvora
