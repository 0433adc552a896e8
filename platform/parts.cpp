/*
 * Splits index ranges across threads. PartsFor limits the part count by processors, by n/least and
 * by eight; RunParts turns it into contiguous ranges through PartStart, starts one thread per
 * later part, and runs part 0 and any part whose thread failed to start on the caller before
 * joining.
 */
#include "platform/parts.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace senvora {

namespace {

// More threads than this gain nothing on the memory they share.
constexpr std::size_t kMostParts = 8;

// The first n % parts parts take one extra entry: n=10, parts=3 gives starts 0, 4, 7, 10.
std::size_t PartStart(std::size_t n, std::size_t parts, std::size_t p) {
    return n / parts * p + std::min(p, n % parts);
}

} // namespace

std::size_t PartsFor(std::size_t n, std::size_t least) {
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t by_size = least == 0 ? n : n / least;
    return std::max<std::size_t>(1, std::min({processors, by_size, kMostParts}));
}

void RunParts(std::size_t n, std::size_t parts,
              const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    if (parts == 0)
        return;
    auto run = [&](std::size_t p) { work(p, PartStart(n, parts, p), PartStart(n, parts, p + 1)); };
    std::vector<std::thread> threads;
    std::vector<std::size_t> here{0};
    threads.reserve(parts - 1);
    for (std::size_t p = 1; p < parts; ++p) {
        try {
            threads.emplace_back(run, p);
        } catch (const std::system_error&) {
            // No thread to be had: the part runs here instead.
            here.push_back(p);
        }
    }
    for (std::size_t p : here)
        run(p);
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace senvora
