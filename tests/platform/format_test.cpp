/*
 * Checks the two picture formatters: FormatFloat lays a number out by a digit picture, and
 * FormatDateTime spells a serial DateTime by pattern letters; both take separators and names from
 * the QLocale passed in. Numbers round half away from zero on the decimal the picture shows, and
 * dates are rounded to the millisecond before any field is printed, so a carry reaches day, month
 * and year.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace senvora {
namespace {

// One picture, the value fed to it and the exact string expected under the C locale.
struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST(FormatFloatTest, CLocalePictures) {
    // In these pictures '0' always prints a digit and '#' only a significant one, so "#.##0" drops
    // the zero before the point (0.98 gives ".980"); ',' turns on grouping by thousands, quoted
    // text is copied as is, and characters after the digits such as a tab or blank are kept.
    const FloatCase cases[] = {
        {"#.##0", 230.5, "230.500"},
        {"#.##0", 0.98, ".980"},
        {"#.##0", 0, ".000"},
        {"#.##0\t", 12, "12.000\t"},
        {"0.###", 2.5, "2.5"},
        {"0.###", 3, "3"},
        {"0.###", 0, "0"},
        {"0.###", 0.0004, "0"},
        {"0.###", 0.0005, "0.001"},
        {"0.###", 1.99951, "2"},
        {"0.###", 999.9996, "1000"},
        {"0.#", 49.96, "50"},
        {"0.#", 0.05, "0.1"},
        {"0.00 ", 7, "7.00 "},
        {"0.00", 2.675, "2.68"},   // the decimal the user sees, not the binary below it
        {"0.00", 0.125, "0.13"},   // half away from zero
        {"0.00", -0.125, "-0.13"}, // likewise below zero
        {"0.####", -3.14159265, "-3.1416"},
        {"#,##0.####", 1234567.125, "1,234,567.125"},
        {"#,##0.####", 999, "999"},
        {"#,##0.####", 1000, "1,000"},
        {"#,##0.####", -1234.5, "-1,234.5"},
        {"#,##0.####", 0, "0"},
        {"#.## ", 0, " "}, // no significant digit at all
        {"#.## ", 0.5, ".5 "},
        {"#.## ", 12345.678, "12345.68 "},
        {"#.###0", 0.00015625, ".0002"},
        {"#.###0", 3, "3.0000"},
        {"0.###", -0.0001, "0"}, // rounds to zero: no minus sign
        {"0", 1e20, "100000000000000000000"},
        {"000.0", 5.25, "005.3"},
        {"0.0 \"kV\"", 1.25, "1.3 kV"},
        {"0.0 'x'", 1, "1.0 x"},
        {"0.###", NAN, "NAN"},
        {"0.###", INFINITY, "INF"},
        {"0.###", -INFINITY, "-INF"},
    };
    const QLocale c = QLocale::c();
    for (const auto& fc : cases) {
        SCOPED_TRACE(testing::Message() << fc.pattern << " " << fc.value);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(fc.pattern), fc.value, c),
                  QString::fromUtf8(fc.expected));
    }
}

// The '.' and ',' of a picture stand for the locale's decimal and group separators, so the same
// picture gives "1.234.567,125" in German; the French group separator is read from the locale
// rather than written out.
TEST(FormatFloatTest, LocaleSeparators) {
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatFloat("0.###", 2.5, de), "2,5");
    EXPECT_EQ(FormatFloat("#,##0.####", 1234567.125, de), "1.234.567,125");
    EXPECT_EQ(FormatFloat("#.##0", 0.98, de), ",980");
    const QLocale fr(QLocale::French, QLocale::France);
    EXPECT_EQ(FormatFloat("#,##0.0", 1234.5, fr),
              QStringLiteral("1") + fr.groupSeparator() + QStringLiteral("234,5"));
}

struct DateCase {
    const char* pattern;
    const char* expected;
};

// The cases show that 'm' after an hour field means minutes and 'n' always does, 'ddddd' and 'tt'
// are the locale's short date and long time, 'c' joins them, quoted text is literal, letters match
// in either case, and brackets print as they stand.
TEST(FormatDateTimeTest, PatternLetters) {
    // Friday 2026-03-06 14:05:07.045, English (UK): short date dd/MM/yyyy, long time HH:mm:ss.
    const DateTime t = EncodeDate(2026, 3, 6) + EncodeTime(14, 5, 7, 45);
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    const DateCase cases[] = {
        {"dd/mm/yyyy\thh:mm:ss", "06/03/2026\t14:05:07"}, // mm after hh is minutes
        {"dd/mm/yyyy h:nn:ss", "06/03/2026 14:05:07"},
        {"d/m/yy", "6/3/26"},
        {"ddddd tt ", "06/03/2026 14:05:07 "},
        {" c ", " 06/03/2026 14:05:07 "},
        {"t", "14:05"},
        {"n:ss", "5:07"},
        {"h'h' n'm' s's' ", "14h 5m 7s "},
        {"n\"m\":s\"s\"", "5m:7s"},
        {"z zzz", "45 045"},
        {"ddd dddd", "Fri Friday"},
        {"mmm mmmm", "Mar March"},
        {"HH:NN DD/MM/YYYY", "14:05 06/03/2026"},
        {"yyyy-mm-dd", "2026-03-06"},
        {"[hh]", "[14]"},
    };
    for (const auto& dc : cases) {
        SCOPED_TRACE(dc.pattern);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(dc.pattern), t, gb),
                  QString::fromUtf8(dc.expected));
    }
}

TEST(FormatDateTimeTest, WholeDayOmitsTimeInC) {
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    // At exactly midnight 'c' prints only the date; one second later it adds the time.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 3, 6), gb), "06/03/2026");
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 3, 6) + EncodeTime(0, 0, 1, 0), gb),
              "06/03/2026 00:00:01");
}

TEST(FormatDateTimeTest, RoundsToMillisecondFirst) {
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    // 0.9 ms past 23:59:59.999 rounds up a whole millisecond, carrying through day, month and year
    // to 01/01/2027 00:00:00.000.
    const DateTime hair_below =
        EncodeDate(2026, 12, 31) + EncodeTime(23, 59, 59, 999) + 0.9 / kMsPerDay;
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", hair_below, gb), "01/01/2027 00:00:00.000");
    const DateTime ten = EncodeDate(2026, 1, 2) + EncodeTime(10, 0, 0, 0) - 1e-10;
    EXPECT_EQ(FormatDateTime("tt z", ten, gb), "10:00:00 0");
}

TEST(FormatDateTimeTest, LocaleSeparatorsAndForms) {
    const DateTime t = EncodeDate(2026, 12, 3) + EncodeTime(9, 5, 33, 0);
    const QLocale de(QLocale::German, QLocale::Germany);
    // '/' and ':' in a pattern are replaced by the locale's separators: German dates take '.', and
    // below, Finnish times take '.' as well.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", t, de), "03.12.2026 09:05:33");
    EXPECT_EQ(FormatDateTime("ddddd tt", t, de), "03.12.26 09:05:33");
    const QLocale fi(QLocale::Finnish, QLocale::Finland);
    EXPECT_EQ(FormatDateTime("hh:nn", t, fi), "09.05");
    EXPECT_EQ(FormatDateTime("tt", t, fi), "9.05.33");
    // A 12-hour locale still shows the 24-hour clock: there is no am/pm in the long time.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Adding 0.5 moves 09:05:33 to 21:05:33, shown on the 24-hour clock although the US locale
    // uses am/pm.
    EXPECT_EQ(FormatDateTime("ddddd tt", t + 0.5, us), "12/3/26 21:05:33");
    EXPECT_EQ(DateSeparator(us), "/");
    EXPECT_EQ(TimeSeparator(us), ":");
    // The C locale writes its short date with blanks; '/' still has a separator to stand for.
    EXPECT_EQ(DateSeparator(QLocale::c()), "/");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", t, QLocale::c()), "03/12/2026");
}

TEST(FormatDateTimeTest, ValueOutsideCalendarDoesNotCrash) {
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    // A value outside the calendar prints zeros for every numeric field.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", 1e300, gb), "00/00/0000 00:00");
    // With NaN the short date, day name and month name all come out empty, leaving only the two
    // blanks between them.
    EXPECT_EQ(FormatDateTime("ddddd dddd mmmm", NAN, gb), "  ");
}

} // namespace
} // namespace senvora
