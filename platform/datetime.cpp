#include "platform/datetime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace senvora {

namespace {

constexpr std::int64_t kMsPerDayInt = 86400000;

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr DateFields CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return DateFields{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);
constexpr std::int64_t kFirstDay = DaysFromCivil(1, 1, 1) - kEpochOffset;
constexpr std::int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kEpochOffset;

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(1900, 1, 1) - kEpochOffset == 2);

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A value split into its day and its milliseconds into that day, after rounding to the nearest
// millisecond. Negative values keep the classic convention: the integer part is the day and the
// fraction's absolute value the time of day, so -1.25 is 1899-12-29 06:00. A value outside the
// years 1 to 9999 (or not a number) has no day.
struct SplitValue {
    bool valid = false;
    std::int64_t day = 0;
    std::int64_t ms = 0;
};

SplitValue Split(DateTime value) {
    SplitValue out;
    if (!std::isfinite(value) || value < static_cast<double>(kFirstDay - 1) ||
        value > static_cast<double>(kLastDay + 1))
        return out;
    const std::int64_t total = std::llround(std::fabs(value) * kMsPerDay);
    out.day = total / kMsPerDayInt;
    out.ms = total % kMsPerDayInt;
    if (value < 0)
        out.day = -out.day;
    out.valid = out.day >= kFirstDay && out.day <= kLastDay;
    return out;
}

} // namespace

bool TryEncodeDate(int year, int month, int day, DateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    out = static_cast<DateTime>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kEpochOffset);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, DateTime& out) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 ||
        msec < 0 || msec >= 1000)
        return false;
    const std::int64_t ms =
        ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    out = static_cast<DateTime>(ms) / kMsPerDay;
    return true;
}

DateTime EncodeDate(int year, int month, int day) {
    DateTime out = 0;
    if (!TryEncodeDate(year, month, day, out))
        throw ConversionError("Invalid argument to date encode");
    return out;
}

DateTime EncodeTime(int hour, int minute, int second, int msec) {
    DateTime out = 0;
    if (!TryEncodeTime(hour, minute, second, msec, out))
        throw ConversionError("Invalid argument to time encode");
    return out;
}

DateFields DecodeDate(DateTime value) {
    const SplitValue split = Split(value);
    if (!split.valid)
        return DateFields{0, 0, 0};
    return CivilFromDays(split.day + kEpochOffset);
}

TimeFields DecodeTime(DateTime value) {
    const SplitValue split = Split(value);
    if (!split.valid)
        return TimeFields{};
    TimeFields out;
    out.msec = static_cast<int>(split.ms % 1000);
    out.second = static_cast<int>(split.ms / 1000 % 60);
    out.minute = static_cast<int>(split.ms / 60000 % 60);
    out.hour = static_cast<int>(split.ms / 3600000);
    return out;
}

bool HasPlaceInTime(DateTime value) {
    // Asked of every record of a long recording: a value a day inside the calendar's ends is
    // valid however it rounds, and only those near the ends (or not finite) need the split.
    if (value > static_cast<double>(kFirstDay + 1) && value < static_cast<double>(kLastDay - 1))
        return true;
    return Split(value).valid;
}

int TruncatedToInt(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = -2147483648.0;
    constexpr double kHighest = 2147483647.0;
    return static_cast<int>(std::clamp(std::trunc(value), kLowest, kHighest));
}

int DayOfWeek(DateTime value) {
    const SplitValue split = Split(value);
    if (!split.valid)
        return 0;
    // Day 0 (1899-12-30) was a Saturday.
    return static_cast<int>(((split.day + 6) % 7 + 7) % 7) + 1;
}

} // namespace senvora
