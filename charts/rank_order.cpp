#include "charts/rank_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace senvora {

namespace {

// Eleven bits at a time: six passes over the marks, each bucket count kept in the first cache.
constexpr int kDigitBits = 11;
constexpr int kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr int kBuckets = 1 << kDigitBits;
constexpr std::uint64_t kDigitMask = kBuckets - 1;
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

// The most distinct ranks ordered as groups, and the slots of the table that finds them: a
// year's marks share the few values an instrument's resolution gives.
constexpr std::size_t kMostGroups = 4096;
constexpr int kSlotBits = 13;

// The order by groups of equal ranks, each in the order of its marks; false, leaving `order`
// to the caller, when the ranks hold more than kMostGroups distinct values.
bool OrderByGroups(const std::vector<double>& ranks, std::vector<std::uint32_t>& order) {
    const std::size_t count = ranks.size();
    std::vector<std::uint64_t> keys; // of each group
    keys.reserve(kMostGroups);
    std::vector<std::int32_t> slots(std::size_t{1} << kSlotBits, -1);
    std::vector<std::uint16_t> group_of(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t key = DescendingKey(ranks[i]);
        std::size_t slot = (key * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits);
        while (slots[slot] >= 0 && keys[static_cast<std::size_t>(slots[slot])] != key)
            slot = (slot + 1) & ((std::size_t{1} << kSlotBits) - 1);
        if (slots[slot] < 0) {
            if (keys.size() == kMostGroups)
                return false;
            slots[slot] = static_cast<std::int32_t>(keys.size());
            keys.push_back(key);
        }
        group_of[i] = static_cast<std::uint16_t>(slots[slot]);
    }
    // The groups by their keys, and where each group's marks start in the order.
    std::vector<std::uint16_t> by_key(keys.size());
    for (std::size_t g = 0; g < keys.size(); ++g)
        by_key[g] = static_cast<std::uint16_t>(g);
    std::sort(by_key.begin(), by_key.end(),
              [&keys](std::uint16_t a, std::uint16_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> starts(keys.size(), 0);
    for (const std::uint16_t g : group_of)
        ++starts[g];
    std::uint32_t start = 0;
    for (const std::uint16_t g : by_key) {
        const std::uint32_t size = starts[g];
        starts[g] = start;
        start += size;
    }
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        order[starts[group_of[i]]++] = static_cast<std::uint32_t>(i);
    return true;
}

} // namespace

void OrderMostExtremeFirst(const std::vector<double>& ranks, std::vector<std::uint32_t>& order) {
    if (OrderByGroups(ranks, order))
        return;
    const std::size_t count = ranks.size();
    std::vector<Entry> from(count);
    std::vector<Entry> to(count);
    std::vector<std::array<std::uint32_t, kBuckets>> buckets(kDigits);
    for (std::size_t i = 0; i < count; ++i) {
        from[i] = {DescendingKey(ranks[i]), static_cast<std::uint32_t>(i)};
        for (int d = 0; d < kDigits; ++d)
            ++buckets[d][(from[i].Key >> (kDigitBits * d)) & kDigitMask];
    }
    // From the lowest digit to the highest, each pass keeping the order of equal digits: the
    // earlier of equal ranks stays first. A digit every key shares moves nothing.
    for (int d = 0; d < kDigits; ++d) {
        const int shift = kDigitBits * d;
        std::array<std::uint32_t, kBuckets>& starts = buckets[d];
        if (count == 0 || starts[(from[0].Key >> shift) & kDigitMask] == count)
            continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : starts) {
            const std::uint32_t size = bucket;
            bucket = start;
            start += size;
        }
        for (const Entry& entry : from)
            to[starts[(entry.Key >> shift) & kDigitMask]++] = entry;
        from.swap(to);
    }
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = from[i].At;
}

} // namespace senvora
