#include "platform/large_blocks.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#define SENVORA_HUGE_PAGES 1
#endif

namespace senvora {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

} // namespace

void* AllocateLargeBlock(std::size_t bytes) {
#if defined(SENVORA_HUGE_PAGES)
    if (bytes >= kHugePage) {
        // From the heap, so that the room of an index let go is taken again without faulting
        // in, but aligned to a huge page: the system backs only aligned ranges with them.
        void* block = nullptr;
        if (posix_memalign(&block, kHugePage, bytes) != 0)
            throw std::bad_alloc();
        // Without huge pages (switched off, or none free) the block is plain memory.
        madvise(block, bytes, MADV_HUGEPAGE);
        return block;
    }
#endif
    return ::operator new(bytes);
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
#if defined(SENVORA_HUGE_PAGES)
    if (bytes >= kHugePage) {
        std::free(block);
        return;
    }
#endif
    ::operator delete(block);
}

} // namespace senvora
