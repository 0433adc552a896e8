/*
 * Turns doubles and date-times into text by walking a pattern one character at a time. For
 * numbers, ScanPicture first measures the pattern's digit places, ToDecimal rounds the magnitude
 * to that many decimals as digit strings, and FormatFloat walks the pattern again, filling integer
 * places right-aligned and fraction places left-aligned. Date-time patterns are read as runs of
 * one repeated character, and each run becomes a field. The locale supplies names, the short date
 * and the separators, and LongTimeForms reads the hour width and the time separator from the
 * locale's long time format.
 */
#include "platform/format.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <string>

namespace senvora {

namespace {

// ---- Numbers ----

// The layout of a picture pattern's digit places.
struct NumberPicture {
    int integerPlaces = 0;    // '0' and '#' before the point
    int minIntegerDigits = 0; // from the first '0' before the point on
    int decimalPlaces = 0;    // '0' and '#' after the point
    int minDecimals = 0;      // up to the last '0' after the point
    bool grouping = false;
    bool hasPoint = false;
};

// Quotes are skipped exactly as FormatFloat skips them, so both passes agree on which characters
// are places. For "#,##0.0#" it gives 4 integer places with the first '0' at index 3, so 1 minimum
// integer digit, 2 decimal places, 1 minimum decimal, and grouping on.
NumberPicture ScanPicture(const QString& pattern) {
    NumberPicture pic;
    int firstZero = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // An unclosed quote runs to the end of the pattern, and the loop's ++i then ends the scan.
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            i = close < 0 ? pattern.size() : close;
        } else if (c == u'.' && !pic.hasPoint) {
            pic.hasPoint = true;
        } else if (c == u'0' || c == u'#') {
            if (pic.hasPoint) {
                ++pic.decimalPlaces;
                if (c == u'0')
                    pic.minDecimals = pic.decimalPlaces;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = pic.integerPlaces;
                ++pic.integerPlaces;
            }
        } else if (c == u',' && !pic.hasPoint) {
            // Commas after the point are not grouping marks; FormatFloat copies them as literals.
            pic.grouping = true;
        }
    }
    // Every place from the first '0' on is forced, even a '#' to its right: "#0#" yields 2 minimum
    // digits.
    if (firstZero >= 0)
        pic.minIntegerDigits = pic.integerPlaces - firstZero;
    return pic;
}

// The magnitude of a value as decimal digits, rounded half away from zero to `decimals` places.
// Rounding works on the shortest decimal form that reads back as the same double, so 2.675 with
// two places is 2.68, as the user reading "2.675" expects.
struct DecimalDigits {
    std::string integer;  // no leading zeros; empty below 1
    std::string fraction; // exactly `decimals` digits
};

// The shortest scientific form supplies the significant digits and the exponent. For example,
// 2.675 prints "2.675e+00", giving digits "2675" and point 1. These are laid out as one string of
// integer digits followed by fraction digits, cut after integer_len + decimals, and rounded up
// when the first dropped digit is 5 or more.
DecimalDigits ToDecimal(double magnitude, int decimals) {
    char buf[64];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string text(buf, result.ptr);
    const auto e_pos = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e_pos; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exponent = std::stoi(text.substr(e_pos + 1));
    const long point = static_cast<long>(exponent) + 1; // digits before the decimal point

    std::string all; // integer digits followed by the fraction digits
    long integer_len = 0;
    // Below 1 the point lies left of the first digit: 0.05 is "5e-02", point -1, so all becomes
    // "05" with no integer digits.
    if (point <= 0) {
        all = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        all = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
        integer_len = point;
    } else {
        all = digits;
        integer_len = point;
    }
    const std::size_t keep = static_cast<std::size_t>(integer_len + decimals);
    if (all.size() > keep) {
        // Only the first dropped digit decides. Because the magnitude is positive and the sign is
        // written elsewhere, this rounds half away from zero.
        const bool round_up = all[keep] >= '5';
        all.resize(keep);
        if (round_up) {
            std::size_t i = all.size();
            // A carry turns trailing nines into zeros. If it runs off the front, a new leading 1
            // lengthens the integer part: 999.6 with no decimals becomes "1000".
            while (i > 0 && all[i - 1] == '9')
                all[--i] = '0';
            if (i == 0) {
                all.insert(all.begin(), '1');
                ++integer_len;
            } else {
                ++all[i - 1];
            }
        }
    } else {
        // With too few digits, zeros fill the fraction up to exactly `decimals`.
        all.append(keep - all.size(), '0');
    }
    DecimalDigits out;
    out.integer = all.substr(0, static_cast<std::size_t>(integer_len));
    out.fraction = all.substr(static_cast<std::size_t>(integer_len));
    // Zero prints "0e+00", so its integer "0" is erased here to empty, like every value below 1.
    const auto first = out.integer.find_first_not_of('0');
    out.integer.erase(0, first == std::string::npos ? out.integer.size() : first);
    return out;
}

// ---- Date-times ----

struct TimeForms {
    QString separator;
    bool twoDigitHour = true;
};

// Takes the first run of h or H in the locale's long time format. Two or more letters mean a
// two-digit hour, and the non-letter characters that follow, up to a quote, are the separator.
// With no hour, or a letter right after it, ":" is kept; "h.mm.ss" gives "." with a one-digit
// hour.
TimeForms LongTimeForms(const QLocale& locale) {
    TimeForms forms{QStringLiteral(":"), true};
    const QString format = locale.timeFormat(QLocale::LongFormat);
    qsizetype i = 0;
    while (i < format.size() && format[i] != u'h' && format[i] != u'H')
        ++i;
    if (i == format.size())
        return forms;
    const qsizetype hour_start = i;
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    forms.twoDigitHour = i - hour_start >= 2;
    const qsizetype sep_start = i;
    while (i < format.size() && !format[i].isLetter() && format[i] != u'\'')
        ++i;
    if (i > sep_start)
        forms.separator = format.mid(sep_start, i - sep_start);
    return forms;
}

// Pads with leading zeros up to width digits; longer numbers are not cut.
QString Padded(int number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

QString TimeText(const TimeFields& t, const TimeForms& forms, bool with_seconds) {
    QString text =
        Padded(t.hour, forms.twoDigitHour ? 2 : 1) + forms.separator + Padded(t.minute, 2);
    if (with_seconds)
        text += forms.separator + Padded(t.second, 2);
    return text;
}

QString ShortDateText(const DateFields& d, const QLocale& locale) {
    return locale.toString(QDate(d.year, d.month, d.day), QLocale::ShortFormat);
}

} // namespace

QString FormatFloat(const QString& pattern, double value, const QLocale& locale) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const NumberPicture pic = ScanPicture(pattern);
    // Rounds to every decimal place the pattern has; the lines below decide which of those digits
    // are shown.
    const DecimalDigits digits = ToDecimal(std::fabs(value), pic.decimalPlaces);

    std::string integer = digits.integer;
    // A '0' integer place forces a digit: 0.5 with "0.#" gets integer "0", while "#.#" leaves it
    // empty.
    if (static_cast<int>(integer.size()) < pic.minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(pic.minIntegerDigits) - integer.size(), '0');
    std::string fraction = digits.fraction;
    // Trailing zeros beyond the last '0' place are dropped: 1.50 with "0.0#" keeps just "5".
    while (static_cast<int>(fraction.size()) > pic.minDecimals && fraction.back() == '0')
        fraction.pop_back();

    // This is tested on the rounded digits, so -0.004 with "0.00" is written without a minus sign.
    const bool is_zero =
        digits.integer.empty() && digits.fraction.find_first_not_of('0') == std::string::npos;
    const QString group = locale.groupSeparator();
    const int n = static_cast<int>(integer.size());

    QString out;
    if (value < 0 && !is_zero)
        out += u'-';
    // Digit p of the integer counts from the right, 0 being the units.
    auto put_integer_digit = [&](int p) {
        out += QChar::fromLatin1(integer[static_cast<std::size_t>(n - 1 - p)]);
        // A group separator follows each digit whose place is a nonzero multiple of three, so
        // 1234567 comes out as 1,234,567.
        if (pic.grouping && p > 0 && p % 3 == 0)
            out += group;
    };
    auto put_all_integer_digits = [&] {
        for (int p = n - 1; p >= 0; --p)
            put_integer_digit(p);
    };

    int integer_place = 0;
    int decimal_place = 0;
    bool after_point = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end;
        } else if ((c == u'0' || c == u'#') && !after_point) {
            // The first place also takes the digits the pattern has no place for.
            const int p = pic.integerPlaces - 1 - integer_place;
            // Places are matched from the right. With 4 places and n = 7, the first place stands
            // for p = 3, so digits 6 to 4 go out ahead of it, and the pattern's own places then
            // write 3 down to 0.
            if (integer_place == 0) {
                for (int q = n - 1; q > p; --q)
                    put_integer_digit(q);
            }
            // Places to the left of the number's digits write nothing; the forced zeros are
            // already in integer.
            if (p < n)
                put_integer_digit(p);
            ++integer_place;
        } else if (c == u'.' && !after_point) {
            after_point = true;
            // When no digit place precedes the point (as in ".##"), the integer digits, if any, go
            // just before it.
            if (pic.integerPlaces == 0)
                put_all_integer_digits();
            // When no decimal survives rounding and trimming, the separator is left out.
            if (!fraction.empty())
                out += locale.decimalPoint();
        } else if ((c == u'0' || c == u'#') && after_point) {
            // Fraction digits fill the places left to right; places beyond the trimmed fraction
            // write nothing.
            if (decimal_place < static_cast<int>(fraction.size()))
                out += QChar::fromLatin1(fraction[static_cast<std::size_t>(decimal_place)]);
            ++decimal_place;
        } else if (c == u',' && !after_point) {
            // Grouping is on; the comma itself is not written.
        } else {
            // A second '.' and any comma after the point land here and are copied.
            out += c;
        }
    }
    // A pattern with no digit places and no point still writes the number, after all its other
    // text.
    if (pic.integerPlaces == 0 && !pic.hasPoint)
        put_all_integer_digits();
    return out;
}

// Quoted parts of the short date format are skipped. The first character that is neither a letter
// nor a blank is the separator, so "dd.MM.yy" gives ".".
QString DateSeparator(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            const qsizetype close = format.indexOf(c, i + 1);
            i = close < 0 ? format.size() : close;
        } else if (!c.isLetter() && !c.isSpace()) {
            return QString(c);
        }
    }
    return QStringLiteral("/");
}

QString TimeSeparator(const QLocale& locale) {
    return LongTimeForms(locale).separator;
}

// Each pass reads a run of one repeated character and turns it into a field by its length, so
// "yyyy" is one Y run of 4. Quotes, '/', ':' and 'c' consume only one character, so "//" writes
// the separator twice.
QString FormatDateTime(const QString& pattern, DateTime value, const QLocale& locale) {
    const DateFields date = DecodeDate(value);
    const TimeFields time = DecodeTime(value);
    const TimeForms time_forms = LongTimeForms(locale);

    QString out;
    QChar last_token; // the last letter read, upper case; 'N' for minutes written as "m"
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar starter = pattern[i];
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern[i + count] == starter)
            ++count;
        QChar token = starter.toUpper();
        if (token.isLetter() && token.unicode() < 128) {
            // Because last_token changes only on ASCII letters, an m run after an h run means
            // minutes even with separators between them. In "hh:mm" the m run is minutes; in "hh
            // dd mm" it is a month.
            if (token == u'M' && last_token == u'H')
                token = u'N';
            last_token = token;
        }

        switch (token.unicode()) {
        case u'"':
        case u'\'': {
            // An unclosed quote copies the rest of the pattern, and a doubled quote yields an
            // empty literal.
            const qsizetype close = pattern.indexOf(starter, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        case u'/':
            out += DateSeparator(locale);
            i += 1;
            continue;
        case u':':
            out += time_forms.separator;
            i += 1;
            continue;
        case u'C':
            out += ShortDateText(date, locale);
            // At midnight no time is added, so a date-only value prints as the short date alone.
            if (time.hour != 0 || time.minute != 0 || time.second != 0)
                out += u' ' + TimeText(time, time_forms, true);
            i += 1;
            continue;
        case u'D':
            if (count <= 2)
                out += Padded(date.day, static_cast<int>(count));
            else if (count <= 4) {
                // QLocale counts Monday as 1 and Sunday as 7.
                const int weekday = (DayOfWeek(value) + 5) % 7 + 1;
                // A DayOfWeek of 1 maps to 7 and 2 maps to 1; 0 writes no name.
                if (DayOfWeek(value) != 0)
                    out += locale.dayName(weekday,
                                          count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            } else {
                out += ShortDateText(date, locale);
            }
            break;
        case u'M':
            if (count <= 2)
                out += Padded(date.month, static_cast<int>(count));
            else if (date.month != 0)
                out += locale.monthName(date.month,
                                        count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'Y':
            // Three y's count as four, and yy takes the last two digits, so 2007 gives "07".
            out += count <= 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4);
            break;
        case u'H':
            out += Padded(time.hour, count == 1 ? 1 : 2);
            break;
        case u'N':
            out += Padded(time.minute, count == 1 ? 1 : 2);
            break;
        case u'S':
            out += Padded(time.second, count == 1 ? 1 : 2);
            break;
        case u'Z':
            // z and zz write milliseconds unpadded; zzz and longer pad to three digits.
            out += Padded(time.msec, count <= 2 ? 1 : 3);
            break;
        case u'T':
            // t writes hours and minutes; tt and longer add seconds.
            out += TimeText(time, time_forms, count >= 2);
            break;
        default:
            // Unknown letters and all other characters are copied as the whole run.
            out += pattern.mid(i, count);
            break;
        }
        i += count;
    }
    return out;
}

} // namespace senvora
