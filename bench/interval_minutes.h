#pragma once
// The recording interval of the year a benchmark makes, so one environment variable picks the
// year for every benchmark that makes one.

#include <cstdlib>

namespace senvora {

// SENVORA_BENCH_MINUTES, or 10 unless it names a whole number of minutes from 1 to a day.
inline int BenchIntervalMinutes() {
    const char* text = std::getenv("SENVORA_BENCH_MINUTES");
    if (text == nullptr)
        return 10;
    char* end = nullptr;
    const long minutes = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && minutes >= 1 && minutes <= 1440
               ? static_cast<int>(minutes)
               : 10;
}

} // namespace senvora
