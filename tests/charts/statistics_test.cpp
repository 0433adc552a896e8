/*
 * Tests the statistics chart helpers. They cover bin widths taken from a table and
 * SummariseStatistics, which turns a list of values and a nominal into a count, extremes, mean,
 * deviation, 5 and 95 percentiles, the shares inside 85–110 % and 90–110 % of the nominal, and a
 * histogram. StatisticsLabelTexts turns that summary into label texts. The tests also cover the
 * nominal derived from a configuration, CollectStatisticsValues, which reads one channel of
 * records in a time window through a ChartRecords index, and FormatGeneral number texts.
 */
#include "charts/statistics.h"

#include "model/instrument_codes.h"
#include "model/record_tags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace senvora {
namespace {

// Records are placed at fractions of a day from kDay, so the window from kDay to kDay + 1 holds
// those at +0.1 to +0.4 and not those at −0.1 or +1.5.
const DateTime kDay = EncodeDate(2024, 5, 6);

struct Value {
    DateTime t;
    float v;
    char code = tag::kMedida;
    int channel = 0;
};

// Only the given channel is marked present, and Max and Min are one above and one below the
// average, so the kMaximum and kMinimum cases can be told apart from kAverage.
RecordList Records(std::initializer_list<Value> values) {
    RecordList records;
    for (const Value& x : values) {
        std::unique_ptr<Medida> m = x.code == tag::kMedidaHalfCycle
                                        ? std::make_unique<MedidaHalfCycle>()
                                        : std::make_unique<Medida>();
        m->Time = x.t;
        const auto c = static_cast<std::size_t>(x.channel);
        m->Present[c] = 1;
        m->Avg[c] = x.v;
        m->Max[c] = x.v + 1;
        m->Min[c] = x.v - 1;
        records.push_back(std::move(m));
    }
    return records;
}

// Values under 0.005 give 0.005, and anything past the table's top, infinity included, gives
// 20000.
TEST(Statistics, BinWidthsFromTheTable) {
    struct Case {
        double w0;
        double w;
    } cases[] = {{1, 1},         {3, 2},         {7, 5},           {0.01, 0.01},
                 {1.0 / 3, 0.5}, {0, 0.005},     {0.004, 0.005},   {0.006, 0.01},
                 {1e6, 20000},   {1e300, 20000}, {INFINITY, 20000}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StatisticsBinWidth(c.w0), c.w) << c.w0;
}

TEST(Statistics, SummaryOfThreeValuesAroundTheNominal) {
    // The deviation is 5 because the squares 0, 25 and 25 sum to 50, divided by n − 1 = 2, giving
    // 25; dividing by 3 would give about 4.08.
    const StatisticsSummary s = SummariseStatistics({230, 235, 225}, 230);
    EXPECT_EQ(s.Count, 3);
    EXPECT_DOUBLE_EQ(s.Minimum, 225);
    EXPECT_DOUBLE_EQ(s.Maximum, 235);
    EXPECT_DOUBLE_EQ(s.Width, 0.5);
    EXPECT_DOUBLE_EQ(s.Mean, 230);
    EXPECT_DOUBLE_EQ(s.Deviation, 5);
    EXPECT_DOUBLE_EQ(s.Percentile5, 225);
    EXPECT_DOUBLE_EQ(s.Percentile95, 235);
    EXPECT_TRUE(s.BandsKnown);
    // All three values lie between 195.5 and 253, so both bands hold 100 % of them.
    EXPECT_DOUBLE_EQ(s.Band85, 100);
    EXPECT_DOUBLE_EQ(s.Band90, 100);
    // 21 bins from 225, each bar at its bin's centre; the values sit in the first, the
    // eleventh and the last.
    ASSERT_EQ(s.Bars.size(), 21u);
    // The range of 10 at width 0.5 gives 21 bins; the first spans 225 to 225.5, and 235 falls into
    // the last, which spans 235 to 235.5.
    EXPECT_DOUBLE_EQ(s.Bars.front().X, 225.25);
    EXPECT_DOUBLE_EQ(s.Bars.back().X, 235.25);
    for (std::size_t b = 0; b < s.Bars.size(); ++b)
        EXPECT_EQ(s.Bars[b].Count, b == 0 || b == 10 || b == 20 ? 1 : 0) << b;

    // The Max and Min texts end in a space, and the 5 % text starts with one, so it lines up with
    // the 95 % text.
    const StatisticsTexts t = StatisticsLabelTexts(s, 0, StatisticsWords{}, QLocale::c());
    EXPECT_EQ(t.Maximo.toStdString(), "Max = 235 ");
    EXPECT_EQ(t.Minimo.toStdString(), "Min = 225 ");
    EXPECT_EQ(t.MediaMuestral.toStdString(), "m = 230");
    EXPECT_EQ(t.DesviacionTipica.toStdString(), "s = 5");
    EXPECT_EQ(t.Percentil5.toStdString(), " 5% percentile = 225 Volts");
    EXPECT_EQ(t.Percentil95.toStdString(), "95% percentile = 235 Volts");
    EXPECT_EQ(t.De85a110.toStdString(), "% [85% - 110%] = 100");
    EXPECT_EQ(t.De90a110.toStdString(), "% [90% - 110%] = 100");
}

TEST(Statistics, OneValueAllEqualAndNoValue) {
    // With one value the deviation is 0 rather than a division by n − 1 = 0, and both percentiles
    // are that value.
    const StatisticsSummary one = SummariseStatistics({231.5}, 230);
    EXPECT_DOUBLE_EQ(one.Deviation, 0);
    EXPECT_DOUBLE_EQ(one.Percentile5, 231.5);
    EXPECT_DOUBLE_EQ(one.Percentile95, 231.5);
    ASSERT_EQ(one.Bars.size(), 1u);
    EXPECT_EQ(one.Bars[0].Count, 1);

    // Equal values have no range, so the width falls to the table's smallest, 0.005, and the
    // single bar is centred at 7 + 0.0025; 7 is below 85 % of 230, so Band85 is 0.
    const StatisticsSummary equal = SummariseStatistics({7, 7, 7, 7}, 230);
    EXPECT_DOUBLE_EQ(equal.Width, 0.005);
    ASSERT_EQ(equal.Bars.size(), 1u);
    EXPECT_EQ(equal.Bars[0].Count, 4);
    EXPECT_DOUBLE_EQ(equal.Bars[0].X, 7.0025);
    EXPECT_DOUBLE_EQ(equal.Band85, 0);

    // With no values there is nothing to plot, and every label text is left empty.
    const StatisticsSummary none = SummariseStatistics({}, 230);
    EXPECT_EQ(none.Count, 0);
    EXPECT_TRUE(none.Bars.empty());
    const StatisticsTexts t = StatisticsLabelTexts(none, 0, StatisticsWords{}, QLocale::c());
    EXPECT_TRUE(t.Maximo.isEmpty());
    EXPECT_TRUE(t.De85a110.isEmpty());
}

TEST(Statistics, BandEdgesCountInsideAndAnUnknownNominalHidesTheBands) {
    // 195.5 is 85 %, 207 is 90 % and 253 is 110 % of 230.
    const StatisticsSummary s = SummariseStatistics({195.5, 195.49, 207, 206.99, 253, 253.01}, 230);
    // Inside 85-110 %: 195.5, 206.99, 207 and 253; inside 90-110 %: 207 and 253.
    EXPECT_NEAR(s.Band85, 100.0 * 4 / 6, 1e-9);
    EXPECT_NEAR(s.Band90, 100.0 * 2 / 6, 1e-9);

    // The nominal is 230 for this configuration; a zero PT, a negative ST or a zero VNom each
    // makes it 0.
    Configuration config;
    config.PT = 1;
    config.ST = 1000;
    config.VNom = 230;
    EXPECT_DOUBLE_EQ(StatisticsNominal(config), 230);
    for (auto change : {+[](Configuration& c) { c.PT = 0; }, +[](Configuration& c) { c.ST = -1; },
                        +[](Configuration& c) { c.VNom = 0; }}) {
        Configuration bad = config;
        change(bad);
        EXPECT_EQ(StatisticsNominal(bad), 0);
    }
    // A nominal of 0 marks the bands unknown, so only their texts are empty and the rest are still
    // written.
    const StatisticsSummary unknown = SummariseStatistics({230}, 0);
    EXPECT_FALSE(unknown.BandsKnown);
    const StatisticsTexts t = StatisticsLabelTexts(unknown, 0, StatisticsWords{}, QLocale::c());
    EXPECT_TRUE(t.De85a110.isEmpty());
    EXPECT_TRUE(t.De90a110.isEmpty());
    EXPECT_FALSE(t.MediaMuestral.isEmpty());
}

TEST(Statistics, AWideRangeKeepsItsTopValueInTheHistogram) {
    // 220 to 270 V: w0 = 5/3 gives bins of 1 V, fifty-one of them.
    std::vector<double> values;
    for (int v = 220; v <= 270; ++v)
        values.push_back(v);
    // The total of 51 proves that 270, at the top edge of the range, lands in the last bin, 270 to
    // 271, instead of being dropped.
    const StatisticsSummary s = SummariseStatistics(values, 230);
    EXPECT_DOUBLE_EQ(s.Width, 1);
    ASSERT_EQ(s.Bars.size(), 51u);
    EXPECT_DOUBLE_EQ(s.Bars.back().X, 270.5);
    int total = 0;
    for (const StatisticsBin& b : s.Bars)
        total += b.Count;
    EXPECT_EQ(total, 51);
    EXPECT_DOUBLE_EQ(s.Maximum, 270);
}

TEST(Statistics, ValuesOfTheWindowChannelAndRecordKinds) {
    // The window keeps the first four records; the NaN average at +0.4 must yield no value.
    const RecordList records = Records({{kDay + 0.1, 230},
                                        {kDay + 0.2, 231, tag::kMedidaHalfCycle},
                                        {kDay + 0.3, 232, tag::kMedida, 2}, // another channel
                                        {kDay + 0.4, std::nanf(""), tag::kMedida},
                                        {kDay - 0.1, 200},   // before the window
                                        {kDay + 1.5, 240}}); // after it
    const ChartRecords index(records);
    // The tipo argument is an instrument code, which decides whether half-cycle records count.
    auto values = [&](char tipo, StatisticsValue which, int channel = 0) {
        return CollectStatisticsValues(index, channel, which, kDay, kDay + 1, tipo);
    };
    // The single-phase recorder's half-cycle values count; the logger's do not.
    EXPECT_EQ(values(instrument::kRecorder6480, StatisticsValue::kAverage),
              (std::vector<double>{230, 231}));
    // For the logger only the plain record at +0.1 on channel 0 counts; its Max and Min give 231
    // and 229.
    EXPECT_EQ(values(instrument::kLogger6290, StatisticsValue::kAverage),
              (std::vector<double>{230}));
    EXPECT_EQ(values(instrument::kLogger6290, StatisticsValue::kMaximum),
              (std::vector<double>{231}));
    EXPECT_EQ(values(instrument::kLogger6290, StatisticsValue::kMinimum),
              (std::vector<double>{229}));
    EXPECT_EQ(values(instrument::kLogger6290, StatisticsValue::kAverage, 2),
              (std::vector<double>{232}));
    // No record is present on channel 4, and no record lies in the window from kDay + 2 to kDay +
    // 3.
    EXPECT_TRUE(values(instrument::kLogger6290, StatisticsValue::kAverage, 4).empty());
    EXPECT_TRUE(CollectStatisticsValues(index, 0, StatisticsValue::kAverage, kDay + 2, kDay + 3,
                                        instrument::kLogger6290)
                    .empty());
}

// In these cases p is the count of significant digits and d the fewest exponent digits; trailing
// zeros are dropped, and 99.999 rounds to 100 at four digits.
TEST(Statistics, GeneralNumberTexts) {
    struct Case {
        double v;
        int p;
        int d;
        const char* text;
    } cases[] = {
        {230, 6, 2, "230"},        {66.66666666, 6, 2, "66.6667"}, {0.5, 4, 2, "0.5"},
        {-1.25, 6, 2, "-1.25"},    {1234567, 6, 2, "1.23457E+06"}, {0.000001234, 4, 1, "1.234E-6"},
        {99.999, 4, 2, "100"},     {12345, 4, 1, "1.235E+4"},      {0, 6, 2, "0"},
        {0.00012, 6, 2, "0.00012"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral(c.v, c.p, c.d, QLocale::c()).toStdString(), c.text) << c.v;
    EXPECT_EQ(FormatGeneral(0.5, 4, 2, QLocale(QLocale::German)).toStdString(), "0,5");
}

} // namespace
} // namespace senvora
