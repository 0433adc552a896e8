#pragma once
// Date-time values: days since 1899-12-30 with the time of day as the fraction. Never through
// local time: the values are the instruments' wall-clock readings as they stand.

#include <stdexcept>
#include <string>

namespace senvora {

using DateTime = double;

constexpr double kMsPerDay = 86400000.0;
constexpr double kOneSecond = 1.0 / 86400.0;
constexpr double kOneMinute = 1.0 / 1440.0;

// An out-of-range field in an encode call.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DateFields {
    int year = 1899;
    int month = 12;
    int day = 30;
};

struct TimeFields {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

// Throws ConversionError for a year outside 1..9999, a month outside 1..12 or a day outside
// the month.
DateTime EncodeDate(int year, int month, int day);
// Throws ConversionError for hour >= 24, minute >= 60, second >= 60 or msec >= 1000 (or any
// negative field). The result is the fraction of a day.
DateTime EncodeTime(int hour, int minute, int second, int msec);
// Non-throwing forms: false when a field is out of range.
bool TryEncodeDate(int year, int month, int day, DateTime& out);
bool TryEncodeTime(int hour, int minute, int second, int msec, DateTime& out);

// Decoded fields, rounded to the nearest millisecond first, so a value a hair below a whole
// second decodes as that second. A negative value keeps the classic convention: its integer
// part is the day and the fraction's absolute value the time of day (-1.25 is 1899-12-29 06:00).
// A value outside the years 1 to 9999, or not a number, decodes as all-zero fields (year 0,
// month 0, day 0; 00:00:00.000) and day of week 0.
DateFields DecodeDate(DateTime value);
TimeFields DecodeTime(DateTime value);
// Day of week 1 (Sunday) to 7 (Saturday).
int DayOfWeek(DateTime value);

// True for a value that decodes to a date: finite and within the years 1 to 9999. A record
// whose time is not (NaN or 1e308 in a damaged file) has no place in time: the spans, day lists
// and windows of a data set pass it by, and no window ever holds it.
bool HasPlaceInTime(DateTime value);

// The whole part of a number as an int, saturated at the int range, 0 for NaN: for widths,
// counts of minutes and scroll positions computed from times that come from a file.
int TruncatedToInt(double value);

} // namespace senvora
