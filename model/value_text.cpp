/*
 * Formats a channel value as text with a decimal prefix letter. FormatWithPrefix chooses the
 * letter by magnitude. The three per-field functions pick Avg, Min or Max and return an empty text
 * for a channel outside 0 to 7 instead of indexing.
 */
#include "model/value_text.h"

#include "platform/format.h"

#include <cmath>

namespace senvora {

namespace {

QString FormatChannel(const ChannelValues& values, int channel, const QLocale& locale) {
    if (channel < 0 || channel >= kChannels)
        return QString();
    return FormatWithPrefix(values[static_cast<std::size_t>(channel)], locale);
}

} // namespace

QString FormatWithPrefix(double value, const QLocale& locale) {
    const double magnitude = std::fabs(value);
    double shown = value;
    char letter = ' ';
    // The bounds are strict, so exactly 1 and exactly 1000 take no prefix, as do 0 and NaN, for
    // which every comparison is false. Examples: -0.25 shows "-250.00 m", 1500 shows "1.50 k" and
    // 2e9 shows "2.00 G".
    if (magnitude > 0 && magnitude < 1) {
        shown = value * 1000;
        letter = 'm';
    } else if (magnitude > 1e9) {
        shown = value * 1e-9;
        letter = 'G';
    } else if (magnitude > 1e6) {
        shown = value * 1e-6;
        letter = 'M';
    } else if (magnitude > 1000) {
        shown = value * 0.001;
        letter = 'k';
    }
    return FormatFloat(QStringLiteral("0.00 "), shown, locale) + QLatin1Char(letter);
}

QString FormatAvgWithPrefix(const Medida& record, int channel, const QLocale& locale) {
    return FormatChannel(record.Avg, channel, locale);
}

QString FormatMinWithPrefix(const Medida& record, int channel, const QLocale& locale) {
    return FormatChannel(record.Min, channel, locale);
}

QString FormatMaxWithPrefix(const Medida& record, int channel, const QLocale& locale) {
    return FormatChannel(record.Max, channel, locale);
}

} // namespace senvora
