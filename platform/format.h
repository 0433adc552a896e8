#pragma once
// Numbers and date-times as the user sees them: picture patterns such as "0.###" or
// "#,##0.####" and date patterns such as "ddddd" or "dd/mm/yyyy hh:nn:ss", written with the
// separators of the locale passed in.

#include "platform/datetime.h"

#include <QLocale>
#include <QString>

namespace senvora {

// Float picture patterns: '0' digit always shown, '#' digit shown when significant, '.' the
// locale's decimal separator, ',' anywhere before the point turns on thousands grouping with the
// locale's group separator. The value is rounded half away from zero to as many decimals as the
// pattern has digit places after the point; decimals up to the last '0' are always written, the
// others only when not trailing zeros, and the separator only when a decimal follows it. No digit
// stands before the separator for a value below 1 unless the pattern has a '0' there (so "#.##"
// writes 0 as nothing). A minus sign leads a negative number that does not round to zero. Any
// other character, and text quoted with "..." or '...', is copied where it stands. Not a number
// and the infinities are written "NAN", "INF", "-INF".
QString FormatFloat(const QString& pattern, double value, const QLocale& locale);

// Date-time patterns with the locale's date and time separators ('/' and ':' in the pattern
// stand for them) and its short date / long time forms for "ddddd", "tt", "c". Letters, in
// either case: d dd (day), ddd dddd (day names), ddddd (short date), m mm (month, or minutes
// right after an hour), mmm mmmm (month names), yy yyyy, h hh (hour 0-23), n nn (minutes),
// s ss, z zzz (milliseconds), t (short time), tt (long time), c (short date, then a blank and
// the long time unless hours, minutes and seconds are all zero); "..." and '...' are literals,
// every other character is copied. The value is rounded to the millisecond first.
// The short date is the locale's QLocale::ShortFormat date; the long time is hours, minutes and
// seconds on the 24-hour clock joined by the locale's time separator (the hour with two digits
// when the locale's own long time format writes it so), the short time hours and minutes.
QString FormatDateTime(const QString& pattern, DateTime value, const QLocale& locale);

// The separators that '/' and ':' stand for: the first separator of the locale's short date
// format ('/' when it has none but blanks) and the one after the hour in its long time format.
QString DateSeparator(const QLocale& locale);
QString TimeSeparator(const QLocale& locale);

} // namespace senvora
