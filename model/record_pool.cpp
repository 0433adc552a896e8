#include "model/record_pool.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// A block carved into rooms of one size.
struct Run {
    char* start = nullptr;
    std::size_t rounded = 0; // the size of its rooms
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kLargestPooled / kGrain + 1> classes{};
    std::vector<Run> runs; // kept so the blocks stay reachable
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
        pool.runs.push_back({}); // room for its address first, so a failure loses nothing
        char* run = nullptr;
        try {
            run = static_cast<char*>(::operator new(kRunBytes));
        } catch (...) {
            pool.runs.pop_back();
            throw;
        }
        pool.runs.back() = {run, rounded};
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

namespace {

FreeRoom* NextFree(FreeRoom* room, std::size_t rounded) {
    Unpoison(room, rounded);
    FreeRoom* next = room->next;
    Poison(room, rounded);
    return next;
}

void LinkFree(FreeRoom* room, FreeRoom* next, std::size_t rounded) {
    Unpoison(room, rounded);
    room->next = next;
    Poison(room, rounded);
}

} // namespace

std::size_t ReleaseIdleRecordRoom() {
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    std::vector<Run>& runs = pool.runs;
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return std::less<>()(a.start, b.start); });
    auto run_of = [&](const void* room) {
        const auto after = std::upper_bound(
            runs.begin(), runs.end(), static_cast<const char*>(room),
            [](const char* at, const Run& run) { return std::less<>()(at, run.start); });
        return static_cast<std::size_t>(after - runs.begin()) - 1;
    };
    // Free rooms per run. A run is idle when all the rooms carved from it are free; the run a
    // class carves from now is never idle, as its rest is not carved yet.
    std::vector<std::uint32_t> free_rooms(runs.size(), 0);
    for (std::size_t k = 0; k < pool.classes.size(); ++k)
        for (FreeRoom* room = pool.classes[k].free; room != nullptr;
             room = NextFree(room, k * kGrain))
            ++free_rooms[run_of(room)];
    std::vector<bool> idle(runs.size(), false);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const SizeClass& sizes = pool.classes[runs[r].rounded / kGrain];
        const bool carving = sizes.end == runs[r].start + kRunBytes;
        idle[r] = !carving && free_rooms[r] == kRunBytes / runs[r].rounded;
    }
    // The free lists keep the rooms of the runs that stay, in their order.
    for (std::size_t k = 0; k < pool.classes.size(); ++k) {
        FreeRoom* kept = nullptr;
        FreeRoom* tail = nullptr;
        for (FreeRoom* room = pool.classes[k].free; room != nullptr;) {
            FreeRoom* next = NextFree(room, k * kGrain);
            if (!idle[run_of(room)]) {
                if (tail == nullptr)
                    kept = room;
                else
                    LinkFree(tail, room, k * kGrain);
                tail = room;
            }
            room = next;
        }
        if (tail != nullptr)
            LinkFree(tail, nullptr, k * kGrain);
        pool.classes[k].free = kept;
    }
    std::size_t freed = 0;
    std::size_t kept_runs = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (idle[r]) {
            Unpoison(runs[r].start, kRunBytes);
            ::operator delete(runs[r].start);
            freed += kRunBytes;
        } else {
            runs[kept_runs++] = runs[r];
        }
    }
    runs.resize(kept_runs);
    return freed;
}

} // namespace senvora
