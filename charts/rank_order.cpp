#include "charts/rank_order.h"

#include <array>
#include <cmath>
#include <cstring>

namespace senvora {

namespace {

constexpr int kBytes = 8;
constexpr int kBuckets = 256;
constexpr std::uint64_t kSign = std::uint64_t{1} << 63;

struct Entry {
    std::uint64_t Key; // ascending as the ranks descend
    std::uint32_t At;
};

// A key whose unsigned order is the ranks' order reversed: the highest rank the lowest key.
std::uint64_t DescendingKey(double rank) {
    if (std::isnan(rank))
        return ~std::uint64_t{0};
    if (rank == 0)
        rank = 0; // negative zero ranks with zero
    std::uint64_t bits = 0;
    std::memcpy(&bits, &rank, sizeof bits);
    // Negative values order by their bits reversed, positive ones above every negative one.
    const std::uint64_t ascending = (bits & kSign) != 0 ? ~bits : bits | kSign;
    // Every number's key lies below a NaN's: the bits of neither infinity are all ones.
    return ~ascending;
}

} // namespace

void OrderMostExtremeFirst(const std::vector<double>& ranks, std::vector<std::uint32_t>& order) {
    const std::size_t count = ranks.size();
    std::vector<Entry> from(count);
    std::vector<Entry> to(count);
    std::array<std::array<std::uint32_t, kBuckets>, kBytes> buckets{};
    for (std::size_t i = 0; i < count; ++i) {
        from[i] = {DescendingKey(ranks[i]), static_cast<std::uint32_t>(i)};
        for (int b = 0; b < kBytes; ++b)
            ++buckets[b][(from[i].Key >> (8 * b)) & 0xff];
    }
    // From the lowest byte to the highest, each pass keeping the order of equal bytes: the
    // earlier of equal ranks stays first. A byte every key shares moves nothing.
    for (int b = 0; b < kBytes; ++b) {
        std::array<std::uint32_t, kBuckets>& starts = buckets[b];
        if (count == 0 || starts[(from[0].Key >> (8 * b)) & 0xff] == count)
            continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : starts) {
            const std::uint32_t size = bucket;
            bucket = start;
            start += size;
        }
        for (const Entry& entry : from)
            to[starts[(entry.Key >> (8 * b)) & 0xff]++] = entry;
        from.swap(to);
    }
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = from[i].At;
}

} // namespace senvora
