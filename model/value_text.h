#pragma once
// The text of one interval value with a decimal prefix letter, as the spreadsheet shows it:
// "230.00  ", "500.00 m", "1.50 k". Every text ends in a blank and the letter (blank when the
// value takes no prefix); decimals follow the locale passed in.

#include "model/records.h"

#include <QLocale>
#include <QString>

namespace senvora {

// The value scaled to its prefix ('m', blank, 'k', 'M' or 'G') and written with "0.00 ".
QString FormatWithPrefix(double value, const QLocale& locale);

// Avg[channel], Min[channel] or Max[channel] of the record; the caller checks Present[channel]
// first. Empty for a channel outside 0 to 7.
QString FormatAvgWithPrefix(const Medida& record, int channel, const QLocale& locale);
QString FormatMinWithPrefix(const Medida& record, int channel, const QLocale& locale);
QString FormatMaxWithPrefix(const Medida& record, int channel, const QLocale& locale);

} // namespace senvora
