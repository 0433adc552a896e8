#include "model/record_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SENVORA_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SENVORA_POOL_POISONS 1
#endif
#endif

#ifdef SENVORA_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace senvora {

namespace {

constexpr std::size_t kGrain = 8;            // every record holds 8-byte fields
constexpr std::size_t kLargestPooled = 1024; // larger records take a heap block of their own
constexpr std::size_t kRunBytes = 64 * 1024;

// Under AddressSanitizer the room that holds no record is poisoned, so a record used after it
// was deleted, or beyond its end, is still caught.
void Poison(void* room, std::size_t size) {
#ifdef SENVORA_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(room, size);
#else
    (void)room;
    (void)size;
#endif
}

void Unpoison(void* room, std::size_t size) {
#ifdef SENVORA_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(room, size);
#else
    (void)room;
    (void)size;
#endif
}

struct FreeRoom {
    FreeRoom* next;
};

struct SizeClass {
    FreeRoom* free = nullptr;
    char* next = nullptr; // unused room of the current run
    char* end = nullptr;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kLargestPooled / kGrain + 1> classes{};
    std::vector<void*> runs; // kept so the blocks stay reachable
};

Pool& ThePool() {
    // Never destroyed: records may be deleted while the program's statics are torn down.
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t Rounded(std::size_t size) {
    return (size + kGrain - 1) / kGrain * kGrain;
}

} // namespace

void* AllocateRecordRoom(std::size_t size) {
    const std::size_t rounded = Rounded(size == 0 ? 1 : size);
    if (rounded > kLargestPooled)
        return ::operator new(size);
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    SizeClass& sizes = pool.classes[rounded / kGrain];
    if (FreeRoom* room = sizes.free) {
        Unpoison(room, rounded);
        sizes.free = room->next;
        return room;
    }
    if (static_cast<std::size_t>(sizes.end - sizes.next) < rounded) {
        pool.runs.push_back(nullptr); // room for its address first, so a failure loses nothing
        char* run = nullptr;
        try {
            run = static_cast<char*>(::operator new(kRunBytes));
        } catch (...) {
            pool.runs.pop_back();
            throw;
        }
        pool.runs.back() = run;
        Poison(run, kRunBytes);
        sizes.next = run;
        sizes.end = run + kRunBytes;
    }
    void* room = sizes.next;
    sizes.next += rounded;
    Unpoison(room, rounded);
    return room;
}

void ReleaseRecordRoom(void* room, std::size_t size) noexcept {
    if (room == nullptr)
        return;
    const std::size_t rounded = Rounded(size == 0 ? 1 : size);
    if (rounded > kLargestPooled) {
        ::operator delete(room);
        return;
    }
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    SizeClass& sizes = pool.classes[rounded / kGrain];
    auto* free_room = static_cast<FreeRoom*>(room);
    free_room->next = sizes.free;
    sizes.free = free_room;
    Poison(room, rounded);
}

} // namespace senvora
