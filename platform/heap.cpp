#include "platform/heap.h"

#include <cstdlib> // defines __GLIBC__ on the C library that has the setting

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace senvora {

void SetUpHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    // Lists up to 32 MB (a redraw's points, an index's columns) come from the heap; larger
    // blocks (a year's records, a file read whole) are still mapped on their own and handed
    // back when freed.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // Small blocks freed go back among the free room at once, merged with their free
    // neighbours, instead of waiting in lists by size that hand each out again wherever it lies.
    mallopt(M_MXFAST, 0);
#endif
}

void GiveFreeHeapBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace senvora
