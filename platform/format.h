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
// locale's group separator; 'E+00'/'e-00' scientific forms; literal text (e.g. a trailing blank,
// "..." or '...' quoted) is kept; ';' separates the positive, negative and zero sections.
QString FormatFloat(const QString& pattern, double value, const QLocale& locale);

// Date-time patterns with the locale's date and time separators ('/' and ':' in the pattern
// stand for them) and its short date / long time forms for "ddddd", "tt", "c".
QString FormatDateTime(const QString& pattern, DateTime value, const QLocale& locale);

} // namespace senvora
