#include "charts/mark_glyphs.h"

#include "platform/format.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace senvora {
namespace {

// The characters of each kind the mark's text holds.
MarkGlyphs Written(double value, const QLocale& locale) {
    const QString text = FormatFloat(QStringLiteral("#,##0.###"), value, locale);
    MarkGlyphs glyphs;
    for (const QChar c : text) {
        glyphs.Digits += c.isDigit() ? 1 : 0;
        glyphs.Minus += c == u'-' ? 1 : 0;
    }
    glyphs.Groups = static_cast<int>(text.count(locale.groupSeparator()));
    glyphs.Points = static_cast<int>(text.count(locale.decimalPoint()));
    return glyphs;
}

// Never more of a kind than the text holds, values near every rounding edge included; and the
// count is not empty, or it would spare no text.
TEST(LeastMarkGlyphs, NeverMoreThanTheMarkIsWrittenWith) {
    std::vector<double> values{0,        -0.0,    0.0004, 0.0005,    0.0015, -0.0005, -0.0015,
                               0.9985,   0.99949, 0.9995, 0.99951,   1,      9.9995,  99.9996,
                               999.9995, 999.999, 1000,   -999.9996, 1234.5, 1e6,     123456789.125,
                               1e17,     1e18,    1e19,   1e300,     -1e300, 5e-324,  230.25};
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double magnitude =
            std::pow(10.0, std::uniform_real_distribution<double>(-4, 9)(random));
        values.push_back(i % 2 == 0 ? magnitude : -magnitude);
        // On a rounding edge of the last decimal, give or take a little.
        const double edge = std::round(magnitude * 1000) / 1000 + 0.0005;
        values.push_back(std::nextafter(edge, 0.0));
        values.push_back(edge);
    }
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::French, QLocale::France)};
    for (const QLocale& locale : locales)
        for (const double value : values) {
            const MarkGlyphs least = LeastMarkGlyphs(value);
            const MarkGlyphs written = Written(value, locale);
            EXPECT_LE(least.Digits, written.Digits) << value;
            EXPECT_LE(least.Groups, written.Groups) << value;
            EXPECT_LE(least.Points, written.Points) << value;
            EXPECT_LE(least.Minus, written.Minus) << value;
        }
    const MarkGlyphs volts = LeastMarkGlyphs(-1234.5);
    EXPECT_EQ(volts.Digits, 5);
    EXPECT_EQ(volts.Groups, 1);
    EXPECT_EQ(volts.Points, 1);
    EXPECT_EQ(volts.Minus, 1);
    EXPECT_EQ(LeastMarkGlyphs(std::numeric_limits<double>::quiet_NaN()).Digits, 0);
}

} // namespace
} // namespace senvora
