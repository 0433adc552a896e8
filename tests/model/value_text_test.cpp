/*
 * Checks the prefixed min, average and maximum texts of a Medida channel. Each value is scaled to
 * the prefixes m, k, M or G, or left unscaled, and printed with two decimals using the locale's
 * separator, so C and German differ only in point versus comma.
 */
#include "model/value_text.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Expected text for one value under both locales.
struct PrefixCase {
    float value;
    const char* c;     // C locale
    const char* comma; // German locale
};

class ValueTextTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(ValueTextTest, PrefixAndLocale) {
    Medida record;
    record.Avg[5] = GetParam().value;
    EXPECT_EQ(FormatAvgWithPrefix(record, 5, QLocale::c()).toStdString(), GetParam().c);
    EXPECT_EQ(
        FormatAvgWithPrefix(record, 5, QLocale(QLocale::German, QLocale::Germany)).toStdString(),
        GetParam().comma);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueTextTest,
    ::testing::Values(
        PrefixCase{230, "230.00  ", "230,00  "}, PrefixCase{0.5f, "500.00 m", "500,00 m"},
        PrefixCase{0.0004f, "0.40 m", "0,40 m"}, PrefixCase{0.999f, "999.00 m", "999,00 m"},
        PrefixCase{-0.25f, "-250.00 m", "-250,00 m"}, PrefixCase{1, "1.00  ", "1,00  "},
        PrefixCase{1500, "1.50 k", "1,50 k"}, PrefixCase{-2500, "-2.50 k", "-2,50 k"},
        PrefixCase{0, "0.00  ", "0,00  "}, PrefixCase{1000, "1000.00  ", "1000,00  "},
        PrefixCase{1e6f, "1000.00 k", "1000,00 k"}, PrefixCase{2.5e6f, "2.50 M", "2,50 M"},
        PrefixCase{3e9f, "3.00 G", "3,00 G"}));

// Each function must read its own array: Min 1, Max 2000 and Avg 0.003 give three different texts.
// Channels 8 and -1 give an empty string.
TEST(ValueText, EachFunctionReadsItsOwnArray) {
    Medida record;
    record.Min[0] = 1;
    record.Max[0] = 2000;
    record.Avg[0] = 0.003f;
    const QLocale c = QLocale::c();
    EXPECT_EQ(FormatMinWithPrefix(record, 0, c), "1.00  ");
    EXPECT_EQ(FormatMaxWithPrefix(record, 0, c), "2.00 k");
    EXPECT_EQ(FormatAvgWithPrefix(record, 0, c), "3.00 m");
    EXPECT_EQ(FormatAvgWithPrefix(record, 8, c), "");
    EXPECT_EQ(FormatMinWithPrefix(record, -1, c), "");
}

} // namespace
} // namespace senvora
