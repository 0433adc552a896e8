/*
 * Checks that EnergyAggregationInterval adds minutes and seconds read from text, trimming blanks
 * and accepting decimals, into a DateTime.
 */
#include "charts/energy_interval.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(EnergyAggregationInterval, MinutesAndSecondsIncludingDecimalsAndFallbacks) {
    const DateTime recording = 10 * kOneSecond;
    struct Case {
        const char* minutes;
        const char* seconds;
        double expected_seconds;
    } cases[] = {
        {"0", "25", 25},  {"2", "30", 150},    {"0", "2.5", 2.5},
        {"x", "0", 900},  {"1", "abc", 60},    {"0", "0", 10}, // zero: the recording interval
        {"0", "nan", 10}, {" 3 ", " 4 ", 184},
    };
    // Unreadable minutes give 900 s outright, unreadable seconds count as zero, and a zero or NaN
    // total falls back to the 10 s recording interval.
    for (const Case& c : cases)
        EXPECT_NEAR(EnergyAggregationInterval(c.minutes, c.seconds, recording) / kOneSecond,
                    c.expected_seconds, 1e-6)
            << c.minutes << " " << c.seconds;
}

} // namespace
} // namespace senvora
