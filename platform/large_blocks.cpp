#include "platform/large_blocks.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#define SENVORA_HUGE_PAGES 1
#endif

namespace senvora {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

#if defined(SENVORA_HUGE_PAGES)
// Whole small pages: the aligned huge pages inside take huge pages, the rest small ones, so a
// block a little over a huge page does not fault in two.
std::size_t MappedSize(std::size_t bytes) {
    constexpr std::size_t kPage = 4096;
    return (bytes + kPage - 1) / kPage * kPage;
}
#endif

} // namespace

void* AllocateLargeBlock(std::size_t bytes) {
#if defined(SENVORA_HUGE_PAGES)
    if (bytes >= kHugePage) {
        const std::size_t size = MappedSize(bytes);
        // Mapped one huge page larger, then trimmed to a huge page's alignment at both ends:
        // the system backs only aligned ranges with huge pages.
        void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
        if (aligned > start)
            munmap(mapped, aligned - start);
        const std::uintptr_t tail = start + size + kHugePage - (aligned + size);
        if (tail > 0)
            munmap(reinterpret_cast<void*>(aligned + size), tail);
        void* block = reinterpret_cast<void*>(aligned);
        // Without huge pages (switched off, or none free) the block is plain memory.
        madvise(block, size, MADV_HUGEPAGE);
        return block;
    }
#endif
    return ::operator new(bytes);
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
    if (block == nullptr)
        return;
#if defined(SENVORA_HUGE_PAGES)
    if (bytes >= kHugePage) {
        munmap(block, MappedSize(bytes));
        return;
    }
#endif
    ::operator delete(block);
}

} // namespace senvora
