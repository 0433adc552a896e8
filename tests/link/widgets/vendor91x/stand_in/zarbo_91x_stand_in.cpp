// Stands in for the 91x maker's library: the same entry points and calling contract, over a
// script the test sets, or serving the bytes of a recorded pair of files. The export is slow and
// counts its bytes, so the caller's poll sees the transfer grow; the counters may be read from any
// thread. A test that must see the export under way holds it halfway until it lets it go on.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

namespace {

struct Script {
    std::int32_t init = 0;
    std::int32_t connect = 0;
    std::int32_t log_store = 0;
    std::int32_t bmp = 0;
    std::uint32_t store_size = 1000;
    std::int32_t export_ms = 1200;
    bool fill_message = false; // leaves 128 bytes without a NUL
};

std::mutex mutex;
Script script;
// The hold: set by the test; halfway is true while an export waits on it.
std::condition_variable released;
bool hold = false;
bool halfway = false;
std::string last_folder;
// Recorded files whose bytes the exports write (empty: the scripted contents).
std::string served_log;
std::string served_bmp;
std::atomic<std::uint32_t> received{0};
std::atomic<std::uint32_t> size{0};
std::atomic<int> init_port{-1};
std::atomic<int> calls_init{0}, calls_connect{0}, calls_log{0}, calls_bmp{0}, calls_disconnect{0};

Script Current() {
    std::lock_guard lock(mutex);
    return script;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void
StandIn91x_Script(std::int32_t init, std::int32_t connect, std::int32_t log_store, std::int32_t bmp,
                  std::uint32_t store_size, std::int32_t export_ms, bool fill_message) {
    std::lock_guard lock(mutex);
    script = Script{init, connect, log_store, bmp, store_size, export_ms, fill_message};
    hold = false;
    received = 0;
    size = 0;
    init_port = -1;
    calls_init = calls_connect = calls_log = calls_bmp = calls_disconnect = 0;
}

// The exports write these files' bytes from now on; empty names return to the script's.
__attribute__((visibility("default"))) void StandIn91x_Serve(const char* log_file,
                                                             const char* bmp_file) {
    std::lock_guard lock(mutex);
    served_log = log_file;
    served_bmp = bmp_file;
}

// While on, a log export stops once it has counted half its bytes, until the hold is off.
__attribute__((visibility("default"))) void StandIn91x_Hold(bool on) {
    {
        std::lock_guard lock(mutex);
        hold = on;
    }
    released.notify_all();
}

// Whether an export is stopped halfway by the hold.
__attribute__((visibility("default"))) bool StandIn91x_Halfway() {
    std::lock_guard lock(mutex);
    return halfway;
}

// init, connect, log store, bmp, disconnect calls, and the port of the last init.
__attribute__((visibility("default"))) void StandIn91x_Calls(int* counts) {
    counts[0] = calls_init;
    counts[1] = calls_connect;
    counts[2] = calls_log;
    counts[3] = calls_bmp;
    counts[4] = calls_disconnect;
    counts[5] = init_port;
}

__attribute__((visibility("default"))) std::int32_t
Zarbo91x_InitCommunication(std::int32_t port, std::int32_t, char* message) {
    ++calls_init;
    init_port = port;
    const Script s = Current();
    if (s.fill_message)
        std::memset(message, 'M', 128);
    else
        std::strcpy(message, "91x stand-in ready");
    return s.init;
}

__attribute__((visibility("default"))) std::int32_t Zarbo91x_Connect(std::int32_t, std::int32_t,
                                                                     char*) {
    ++calls_connect;
    return Current().connect;
}

__attribute__((visibility("default"))) std::int32_t Zarbo91x_GetLogStore(const char* folder,
                                                                         const char* file) {
    ++calls_log;
    const Script s = Current();
    std::string served;
    {
        std::lock_guard lock(mutex);
        last_folder = folder;
        if (!served_log.empty())
            served = FileBytes(served_log);
    }
    const std::uint32_t store_size = served.empty() ? s.store_size : std::uint32_t(served.size());
    size = store_size;
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(s.export_ms / steps));
        received = std::uint32_t(std::uint64_t(store_size) * std::uint64_t(i) / steps);
        if (i == steps / 2) {
            // A test that never lets go fails on what it then reads, not on a hang.
            std::unique_lock lock(mutex);
            halfway = hold;
            released.wait_for(lock, std::chrono::minutes(1), [] { return !hold; });
            halfway = false;
        }
    }
    if (s.log_store != 0)
        return s.log_store;
    std::ofstream(std::string(folder) + file, std::ios::binary)
        << (served.empty() ? std::string(s.store_size, 'L') : served);
    return 0;
}

__attribute__((visibility("default"))) std::int32_t Zarbo91x_QueryBMP(const char* folder,
                                                                      const char* file) {
    ++calls_bmp;
    const Script s = Current();
    if (s.bmp != 0)
        return s.bmp;
    std::string served;
    {
        std::lock_guard lock(mutex);
        if (!served_bmp.empty())
            served = FileBytes(served_bmp);
    }
    std::ofstream(std::string(folder) + file, std::ios::binary)
        << (served.empty() ? std::string("BM stand-in") : served);
    return 0;
}

__attribute__((visibility("default"))) std::uint32_t Zarbo91x_QueryStoreSize() {
    return size;
}

__attribute__((visibility("default"))) std::uint32_t Zarbo91x_QueryBytesReceived() {
    return received;
}

__attribute__((visibility("default"))) void Zarbo91x_Disconnect() {
    ++calls_disconnect;
}
}
