#include "platform/heap.h"

#include <cstdlib> // defines __GLIBC__ on the C library that has the setting

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace senvora {

void ShareOneHeapBetweenThreads() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void GiveFreeHeapBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace senvora
